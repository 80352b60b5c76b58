/*
 * Shows a palette next to boxes for red, green, blue and their combined value. The canvas calls
 * hooks that forward painting and mouse input to the model, and the window copies the model's
 * texts back into its boxes. Typed values travel the other way only in accept.
 */
#include "ui/panels/ChangeClrWnd.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "panels/ChangeClrDlg.h"
#include "panels/ColorCode.h"
#include "platform/core/Colour.h"
#include "ui/panels/PaletteCanvas.h"
#include "ui/panels/PanelWidgets.h"

CChangeClrWnd::CChangeClrWnd(CChangeClrDlg& model, QWidget* pParent)
    : QDialog(pParent), m_model(model) {
    setWindowTitle(QString::fromUtf8("改变颜色"));
    // The hooks capture this and not the boxes, which are created further down; m_pCode and m_pRgb
    // are looked up when a hook runs.
    CPaletteCanvas::Hooks hooks;
    hooks.paint = [this](CDC* pDC) { m_model.Paint(pDC); };
    hooks.texts = [this](QPainter& painter) {
        // The inverse of the current colour makes the captions stand out when they lie on that
        // colour.
        painter.setPen(ui::ToQColor(colorcode::Inverted(m_model.m_clrColor)));
        painter.drawText(22, 165 + 10, QString::fromUtf8("快速选定颜色"));
        painter.drawText(42, 185 + 10,
                         ui::ToQString(colorcode::Format(m_model.m_cRow, m_model.m_cCol)));
    };
    hooks.press = [this](CPoint point) {
        m_model.OnLButtonDown(point);
        // A press can change the model's colour texts, so the boxes are refreshed. Typed text that
        // was not yet accepted is overwritten.
        ShowRgb();
    };
    hooks.move = [this](CPoint point) {
        // The model updates m_strHoverCode during this call, so the box is filled afterwards. The
        // result goes back to the canvas.
        const BOOL bOver = m_model.OnMouseMove(point);
        m_pCode->setText(ui::ToQString(m_model.m_strHoverCode));
        return bOver;
    };
    m_pCanvas = new CPaletteCanvas(QSize(160, 225), hooks);

    auto* pCodeBox = new QGroupBox(QString::fromUtf8("颜色代码"));
    m_pCode = new QLineEdit;
    m_pCode->setReadOnly(true);
    (new QVBoxLayout(pCodeBox))->addWidget(m_pCode);

    auto* pTyped = new QGroupBox(QString::fromUtf8("第二种 直接输入颜色值"));
    auto* pForm = new QFormLayout(pTyped);
    const char* labels[] = {"R", "G", "B", "合"};
    for (int i = 0; i < 4; ++i) {
        m_pRgb[i] = new QLineEdit;
        m_pRgb[i]->setObjectName(QStringLiteral("rgb%1").arg(i));
        pForm->addRow(QString::fromUtf8(labels[i]), m_pRgb[i]);
    }
    // The fourth box is display only; accept does not read it.
    m_pRgb[3]->setReadOnly(true);

    auto* pButtons = new QDialogButtonBox;
    pButtons->addButton(QString::fromUtf8("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    pButtons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
    // accept is virtual, so this connection runs the override below, which stores the typed values
    // first.
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pSide = new QVBoxLayout;
    pSide->addWidget(pCodeBox);
    pSide->addWidget(pTyped);
    pSide->addStretch(1);
    pSide->addWidget(pButtons);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->addWidget(m_pCanvas);
    pLayout->addLayout(pSide);
    ShowRgb();
}

// Copies the model's four texts into the boxes in the order R, G, B, sum. They are enabled only
// while m_bRgbEntry is nonzero.
void CChangeClrWnd::ShowRgb() {
    const CString* texts[] = {&m_model.m_strRed, &m_model.m_strGreen, &m_model.m_strBlue,
                              &m_model.m_strSum};
    for (int i = 0; i < 4; ++i) {
        m_pRgb[i]->setText(ui::ToQString(*texts[i]));
        m_pRgb[i]->setEnabled(m_model.m_bRgbEntry != 0);
    }
}

// The texts must reach the model before OnOK, which works on them. Cancel skips this step, so
// typed values are dropped.
void CChangeClrWnd::accept() {
    m_model.m_strRed = CString::FromUtf8(m_pRgb[0]->text().toStdString());
    m_model.m_strGreen = CString::FromUtf8(m_pRgb[1]->text().toStdString());
    m_model.m_strBlue = CString::FromUtf8(m_pRgb[2]->text().toStdString());
    m_model.OnOK();
    QDialog::accept();
}
