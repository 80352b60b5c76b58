#pragma once

#include <QDialog>
#include <map>

#include "download/CpuWriteModel.h"

class QComboBox;
class QLineEdit;

// The MCU upgrade window "调试烧写MCU": the firmware file, the baud rate of the upgrade, the
// link settings and "开始烧写", which runs the firmware job. Thin over CCPUWriteModel.
class CCPUWriteWin : public QDialog {
public:
    explicit CCPUWriteWin(QWidget* pParent = nullptr);

    CCPUWriteModel& Model() { return m_model; }
    QWidget* GetDlgItem(int nId) const;

    void OnBrowseFirmware();
    void OnStartMcuUpgrade();

private:
    CCPUWriteModel m_model;
    std::map<int, QWidget*> m_controls;
    QLineEdit* m_pPath = nullptr;
    QComboBox* m_pBaud = nullptr;
};
