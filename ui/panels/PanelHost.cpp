#include "ui/panels/PanelHost.h"

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>

#include "app/CommandIds.h"
#include "app/PanelTable.h"

namespace {

constexpr const char* kPlaceholderProperty = "zarnPlaceholder";

QString BarTitle(UINT nId) {
    switch (nId) {
        case IDD_PALETTE_BAR:
            return QString::fromUtf8("调色板");
        case IDD_PAGE_LIST:
            return QString::fromUtf8("页面导航栏");
        case IDD_PAGE_PROPERTY:
            return QString::fromUtf8("页面属性");
        default:
            break;
    }
    if (const PanelRow* row = FindPanelRow(nId))
        return QString::fromUtf8(row->pszClass);
    return QString::number(nId);
}

}  // namespace

QDockWidget* CPanelHost::Create(UINT nId, char cArea) {
    auto* dock = new QDockWidget(BarTitle(nId), m_pWindow);
    dock->setObjectName(QStringLiteral("bar%1").arg(nId));
    auto* placeholder = new QLabel(BarTitle(nId), dock);
    placeholder->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeholder->setMargin(8);
    placeholder->setMinimumWidth(180);
    placeholder->setProperty(kPlaceholderProperty, true);
    dock->setWidget(placeholder);
    m_pWindow->addDockWidget(cArea == 'L' ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, dock);
    dock->hide();
    m_bars[nId] = dock;
    return dock;
}

QDockWidget* CPanelHost::Bar(UINT nId) const {
    auto it = m_bars.find(nId);
    return it == m_bars.end() ? nullptr : it->second;
}

void CPanelHost::SetPanelWidget(UINT nId, QWidget* pPanel) {
    QDockWidget* dock = Bar(nId);
    if (!dock)
        return;
    QWidget* old = dock->widget();
    dock->setWidget(pPanel);
    delete old;
}

bool CPanelHost::IsPlaceholder(UINT nId) const {
    QDockWidget* dock = Bar(nId);
    return dock && dock->widget() && dock->widget()->property(kPlaceholderProperty).toBool();
}
