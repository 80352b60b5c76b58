/*
 * Builds a four-row block of labelled, read-only line edits inside a grid owned by the caller, and
 * later writes profile values into them as text. Build has to run before Show, because the edit
 * pointers are null until then.
 */
#include "ui/project/ReadOnlyFields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/project/DialogText.h"

namespace {

QLineEdit* ReadOnlyEdit(QWidget* pParent) {
    auto* pEdit = new QLineEdit(pParent);
    pEdit->setReadOnly(true);
    return pEdit;
}

// "X:" a "Y:" b unit, in one cell.
QHBoxLayout* PairRow(QWidget* pParent, QLineEdit* pX, QLineEdit* pY, const char* unit) {
    // The row starts without a parent; addLayout in Build hands it to the grid, while the labels
    // and edits already belong to pParent.
    auto* pRow = new QHBoxLayout;
    pRow->addWidget(new QLabel(QStringLiteral("X:"), pParent));
    pRow->addWidget(pX);
    pRow->addWidget(new QLabel(QStringLiteral("Y:"), pParent));
    pRow->addWidget(pY);
    pRow->addWidget(new QLabel(QString::fromUtf8(unit), pParent));
    return pRow;
}

}  // namespace

// Takes grid rows nRow to nRow + 3 and columns 0 and 1: with nRow = 2 the block fills rows 2 to 5,
// so the next free row is 6.
void CReadOnlyFields::Build(QWidget* pParent, QGridLayout* pGrid, int nRow) {
    m_pPhyWidth = ReadOnlyEdit(pParent);
    m_pPhyHeight = ReadOnlyEdit(pParent);
    m_pWidth = ReadOnlyEdit(pParent);
    m_pHeight = ReadOnlyEdit(pParent);
    m_pColorNum = ReadOnlyEdit(pParent);
    m_pBitmap = ReadOnlyEdit(pParent);
    pGrid->addWidget(new QLabel(QString::fromUtf8("物理尺寸："), pParent), nRow, 0);
    pGrid->addLayout(PairRow(pParent, m_pPhyWidth, m_pPhyHeight, "毫米"), nRow, 1);
    pGrid->addWidget(new QLabel(QString::fromUtf8("逻辑尺寸："), pParent), nRow + 1, 0);
    pGrid->addLayout(PairRow(pParent, m_pWidth, m_pHeight, "像素"), nRow + 1, 1);
    auto* pColorRow = new QHBoxLayout;
    pColorRow->addWidget(m_pColorNum);
    pColorRow->addWidget(new QLabel(QString::fromUtf8("色"), pParent));
    pGrid->addWidget(new QLabel(QString::fromUtf8("颜色数："), pParent), nRow + 2, 0);
    pGrid->addLayout(pColorRow, nRow + 2, 1);
    pGrid->addWidget(new QLabel(QString::fromUtf8("位图支持："), pParent), nRow + 3, 0);
    pGrid->addWidget(m_pBitmap, nRow + 3, 1);
}

void CReadOnlyFields::Show(double dPhyWidth, double dPhyHeight, int nWidth, int nHeight,
                           int nColorNum, const CString& strBitmap) {
    // Up to ten significant digits are shown without trailing zeros, so 154.080 reads "154.08".
    // Read-only blocks typing but not setText.
    m_pPhyWidth->setText(QString::number(dPhyWidth, 'g', 10));
    m_pPhyHeight->setText(QString::number(dPhyHeight, 'g', 10));
    m_pWidth->setText(QString::number(nWidth));
    m_pHeight->setText(QString::number(nHeight));
    m_pColorNum->setText(QString::number(nColorNum));
    m_pBitmap->setText(ui::ToQt(strBitmap));
}
