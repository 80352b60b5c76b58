/*
 * Wraps panels in dock widgets titled from a fixed table and keeps them in a map by number, so
 * that Bar finds only what Create has made before.
 */
#include "ui/panels/PanelHost.h"

#include <QDockWidget>
#include <QMainWindow>

#include "app/CommandIds.h"

namespace {

// The caption of each bar, named after what it edits.
struct BarCaption {
    UINT nId;
    const char* pszUtf8;
};

constexpr BarCaption kCaptions[] = {
    {IDD_PALETTE_BAR, "调色板"},
    {IDD_PAGE_LIST, "页面导航栏"},
    {IDD_PAGE_PROPERTY, "页面属性"},
    {143, "直线属性"},
    {144, "图形属性"},
    {218, "位图属性"},
    {187, "按钮属性"},
    {148, "文字属性"},
    {191, "编辑框属性"},
    {193, "仪表盘属性"},
    {197, "仪表盘指针属性"},
    {199, "曲线图属性"},
    {202, "多组图属性"},
    {245, "动画属性"},
    {230, "移动控件属性"},
    {215, "滑动条属性"},
    {217, "列表框属性"},
    {220, "滚动框属性"},
    {243, "摄像头控件属性"},
    {216, "网格属性"},
    {221, "表格属性"},
    {1361, "柱状图属性"},
    {145, "圆属性"},
    {146, "扇形与圆弧属性"},
    {178, "数字控件属性"},
    {101, "动画控件属性"},
};

QString BarTitle(UINT nId) {
    for (const BarCaption& caption : kCaptions)
        if (caption.nId == nId)
            return QString::fromUtf8(caption.pszUtf8);
    // A number that is not in the table still gets a usable, general title.
    return QString::fromUtf8("属性");
}

}  // namespace

QDockWidget* CPanelHost::Create(UINT nId, char cArea, QWidget* pPanel) {
    auto* dock = new QDockWidget(BarTitle(nId), m_pWindow);
    // QMainWindow tells docks apart by object name when it saves and restores a layout, so each
    // number gives its own name, such as bar143.
    dock->setObjectName(QStringLiteral("bar%1").arg(nId));
    dock->setWidget(pPanel);
    // Any letter other than 'L' docks on the right.
    m_pWindow->addDockWidget(cArea == 'L' ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, dock);
    dock->hide();
    m_bars[nId] = dock;
    return dock;
}

QDockWidget* CPanelHost::Bar(UINT nId) const {
    auto it = m_bars.find(nId);
    return it == m_bars.end() ? nullptr : it->second;
}
