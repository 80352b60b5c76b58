#pragma once

#include <QWidget>

#include "project/PartBmpManageModel.h"

class CFlashMapView;
class QComboBox;
class QGroupBox;
class QLineEdit;

// The partial-bitmap tab "局部位图" over its model: one block's map, the chosen picture's place
// and the block and packing buttons.
class CPartBmpManageDlg : public QWidget {
public:
    explicit CPartBmpManageDlg(QWidget* pParent = nullptr);

    CPartBmpManageModel& Model() { return m_model; }
    void Refresh();
    CFlashMapView* MapView() const { return m_pMap; }

protected:
    // The pages may have been closed and opened since the tab was last shown.
    void showEvent(QShowEvent* pEvent) override;

private:
    CPartBmpManageModel m_model;
    CFlashMapView* m_pMap = nullptr;
    QGroupBox* m_pMapGroup = nullptr;
    QComboBox* m_pName = nullptr;
    QComboBox* m_pBlock = nullptr;
    QComboBox* m_pStartPage = nullptr;
    QLineEdit* m_pLength = nullptr;
    QLineEdit* m_pSize = nullptr;
    QLineEdit* m_pPage = nullptr;
    QLineEdit* m_pUsed = nullptr;
};
