#pragma once
// The read-only profile values that the new-project and new-page dialogs show: "物理尺寸"
// (mm), "逻辑尺寸" (pixels), "颜色数" and "位图支持".

#include <QString>

#include "platform/core/String.h"

class QGridLayout;
class QLineEdit;
class QWidget;

class CReadOnlyFields {
public:
    // Adds the four rows to the grid from row nRow on.
    void Build(QWidget* pParent, QGridLayout* pGrid, int nRow);
    void Show(double dPhyWidth, double dPhyHeight, int nWidth, int nHeight, int nColorNum,
              const CString& strBitmap);

    QLineEdit* m_pPhyWidth = nullptr;
    QLineEdit* m_pPhyHeight = nullptr;
    QLineEdit* m_pWidth = nullptr;
    QLineEdit* m_pHeight = nullptr;
    QLineEdit* m_pColorNum = nullptr;
    QLineEdit* m_pBitmap = nullptr;
};
