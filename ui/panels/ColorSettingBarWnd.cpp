/*
 * Places a palette canvas under a box with the colour code, and forwards painting, presses and
 * pointer moves to the model. There are no confirming buttons, so a press goes to the model at
 * once.
 */
#include "ui/panels/ColorSettingBarWnd.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "panels/ColorSettingDlgBar.h"
#include "ui/panels/PaletteCanvas.h"
#include "ui/panels/PanelWidgets.h"

CColorSettingBarWnd::CColorSettingBarWnd(CColorSettingDlgBar& model, QWidget* pParent)
    : QWidget(pParent), m_model(model) {
    setObjectName(QStringLiteral("paletteBar"));
    m_pCode = new QLineEdit;
    m_pCode->setReadOnly(true);
    // Output only: the move hook below fills it, and it takes no focus.
    m_pCode->setEnabled(false);
    CPaletteCanvas::Hooks hooks;
    // The texts hook stays unset, unlike in the two picker dialogs.
    hooks.paint = [this](CDC* pDC) { m_model.Paint(pDC); };
    hooks.press = [this](CPoint point) { m_model.OnLButtonDown(point); };
    hooks.move = [this](CPoint point) {
        const BOOL bOver = m_model.OnMouseMove(point);
        m_pCode->setText(ui::ToQString(m_model.m_strHoverCode));
        return bOver;
    };
    m_pCanvas = new CPaletteCanvas(QSize(160, 240), hooks);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(QString::fromUtf8("颜色代码：")));
    pLayout->addWidget(m_pCode);
    pLayout->addWidget(m_pCanvas);
    pLayout->addStretch(1);
}
