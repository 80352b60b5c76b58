#pragma once

#include <QWidget>

#include "project/BmpDataModel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The tool window's page "图片数组 ": a picture as panel bytes in a chosen size and depth,
// saved as a binary file or a C array, and the 16-bit batch "BMP转565Bin".
class CBmpData : public QWidget {
public:
    explicit CBmpData(QWidget* pParent = nullptr);

    CBmpDataModel& Model() { return m_model; }

    // The handlers, as the controls call them: each reads the fields first.
    void OnSelectColor();
    void OnCtrlBits();
    void OnBrowsePicture();
    void OnBnClickedExtract();
    void OnBnClickedBmpTo565Bin();

    QComboBox* m_pSize = nullptr;
    QComboBox* m_pColor = nullptr;
    QComboBox* m_pFormat = nullptr;
    QCheckBox* m_pHead = nullptr;
    QCheckBox* m_pCtrlBits = nullptr;
    QLabel* m_pCtrlModeLabel = nullptr;
    QComboBox* m_pCtrlMode = nullptr;
    QLineEdit* m_pBmpFile = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QPushButton* m_pExtract = nullptr;
    QPushButton* m_pBmpTo565Bin = nullptr;

private:
    void Build();
    // Controls into the model (false when the path holds a character the code page cannot
    // hold), or the model into them.
    bool ReadFields();
    void ShowFields();

    CBmpDataModel m_model;
};
