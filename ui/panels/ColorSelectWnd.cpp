/*
 * Lets the user pick a fill and a border colour from one palette. The canvas hooks send painting,
 * presses and pointer moves to the model, which keeps both choices, and the window adds captions
 * and the code under the pointer. The buttons only set the dialog's result.
 */
#include "ui/panels/ColorSelectWnd.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "panels/ColorCode.h"
#include "panels/ColorSelectDlg.h"
#include "platform/core/Colour.h"
#include "ui/panels/PaletteCanvas.h"
#include "ui/panels/PanelWidgets.h"

CColorSelectWnd::CColorSelectWnd(CColorSelectDlg& model, QWidget* pParent)
    : QDialog(pParent), m_model(model) {
    setWindowTitle(QString::fromUtf8("填充设置"));
    CPaletteCanvas::Hooks hooks;
    hooks.paint = [this](CDC* pDC) { m_model.Paint(pDC); };
    hooks.texts = [this](QPainter& painter) {
        // Each caption and its code use the inverse of their own colour, fill on the left and
        // border on the right. The values are read at each paint, so the codes follow the model.
        painter.setPen(ui::ToQColor(colorcode::Inverted(m_model.m_clrFill)));
        painter.drawText(20, 175, QString::fromUtf8("填充颜色"));
        painter.drawText(35, 195,
                         ui::ToQString(colorcode::Format(m_model.m_cFillRow, m_model.m_cFillCol)));
        painter.setPen(ui::ToQColor(colorcode::Inverted(m_model.m_clrBorder)));
        painter.drawText(98, 175, QString::fromUtf8("边界颜色"));
        painter.drawText(
            108, 195, ui::ToQString(colorcode::Format(m_model.m_cBorderRow, m_model.m_cBorderCol)));
    };
    // The model alone decides from the point what a press means; no box here needs refreshing.
    hooks.press = [this](CPoint point) { m_model.OnLButtonDown(point); };
    hooks.move = [this](CPoint point) {
        const BOOL bOver = m_model.OnMouseMove(point);
        // Read after OnMouseMove, which brings the hover code up to date.
        m_pCode->setText(ui::ToQString(m_model.m_strHoverCode));
        return bOver;
    };
    m_pCanvas = new CPaletteCanvas(QSize(175, 225), hooks);

    auto* pCodeBox = new QGroupBox(QString::fromUtf8("颜色代码"));
    m_pCode = new QLineEdit;
    m_pCode->setReadOnly(true);
    (new QVBoxLayout(pCodeBox))->addWidget(m_pCode);

    auto* pButtons = new QDialogButtonBox;
    pButtons->addButton(QString::fromUtf8("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    pButtons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
    // accept is not overridden here: the model has already received the presses, so OK has nothing
    // left to copy. Cancel likewise undoes nothing in this window.
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pCanvas);
    pLayout->addWidget(pCodeBox);
    pLayout->addWidget(pButtons);
}
