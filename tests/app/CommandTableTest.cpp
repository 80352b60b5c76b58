// The command texts, toolbar contents and the kind-to-panel table.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/PanelTable.h"

namespace {

// One expected toolbar entry: the command and the tooltip its text record must have.
struct Button {
    UINT nID;  // 0: separator
    const char* pszTip;
};

// Compares a bar with the expected entries position by position, then looks up the text record of
// each command for its tooltip. The bars hold only ids; the texts come from the command table.
void ExpectButtons(std::span<const UINT> actual, const std::vector<Button>& expected) {
    // Ends only this helper, not the calling test, so a wrong size in one bar does not keep the
    // next bar from being checked. It has to come first, as the loop indexes both lists.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Adds the position in the bar to each failure message, since the ids alone do not tell
        // where a separator is misplaced.
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i], expected[i].nID);
        // A separator has no tooltip to compare; its position was already checked by the id above,
        // which must be 0.
        if (expected[i].nID == 0)
            continue;
        // A missing record or tooltip ends the helper here, before the pointer is used.
        const CommandText* pText = FindCommandText(expected[i].nID);
        ASSERT_NE(pText, nullptr);
        ASSERT_NE(pText->pszTip, nullptr);
        EXPECT_STREQ(pText->pszTip, expected[i].pszTip);
    }
}

}  // namespace

TEST(CommandTable, MainToolBarInResourceOrderWithItsTooltips) {
    // Separators count as entries: positions 0 to 4 are commands and position 5 must be 0, so
    // moving a separator fails just as moving a button does.
    ExpectButtons(MainToolBarButtons(), {{32793, "新建工程"},
                                         {32819, "打开工程"},
                                         {32820, "保存工程"},
                                         {32822, "工程设置"},
                                         {32784, "新建"},
                                         {0, nullptr},
                                         {32795, "打开页面"},
                                         {57603, "保存"},
                                         {32815, "导出bin"},
                                         {0, nullptr},
                                         {32823, "导入页面"},
                                         {32824, "删除页面"},
                                         {0, nullptr},
                                         {32811, "删除对象"},
                                         {0, nullptr},
                                         {57643, "撤消"},
                                         {57644, "重新执行"},
                                         {32885, "设置选中控件智能对齐"},
                                         {32883, "设置选中控件的间距等长"},
                                         {32879, "设置选中控件的左或上对齐"},
                                         {32880, "设置选中控件的竖直或水平对齐"},
                                         {32881, "设置选中控件的右或下对齐"},
                                         {32899, "同页面所有同类控件属性都改动"},
                                         {32888, "把选中控件移动到底部图层"},
                                         {32894, "把选中控件移动到顶部图层"},
                                         {32798, "显示当前页面"},
                                         {32804, "传送字库"},
                                         {32835, "下载MP3文件"},
                                         {32827, "发送文件"},
                                         {32814, "提取位图数据"}});
}

TEST(CommandTable, ViewAndLinkToolBarsInResourceOrder) {
    ExpectButtons(ViewToolBarButtons(), {{32794, "显示或者隐藏调色板"},
                                         {32802, "显示或关闭属性页"},
                                         {32803, "查看该页面所有图形的详细信息"},
                                         {32809, "工具箱"},
                                         {32898, "打开\\开发模式"}});
    // Command 32898 is on this bar and on the view bar. Both show the same tooltip because a text
    // is found by id, not by bar, so changing it changes both.
    ExpectButtons(DownloadToolBarButtons(), {{32864, "打开\\关闭控件数据跟踪与调试窗口"},
                                             {32807, "打开\\关闭通信端口"},
                                             {32842, "通讯或界面显示不正常的解决办法"},
                                             {32895, "电路板硬件功能测试"},
                                             {32838, "界面显示功能设置"},
                                             {32878, "下载画面工程到显示屏"},
                                             {32836, "下载控件信息到显示屏并生成C语言源文件"},
                                             {32848, "生成C语言源文件"},
                                             {32860, "下载MCU程序"},
                                             {32871, "下载选中控件或页面背景"},
                                             {32861, "电脑画面软件与显示屏的连接状态"},
                                             {32898, "打开\\开发模式"},
                                             {32868, "帮助文档"}});
}

TEST(CommandTable, ToolBoxHoldsTheToolsInOrderWithTheirKinds) {
    // Each pair is a command and the kind its tool gives, in the order of the buttons. The list
    // has no separators, and 32877 is the one entry with kind -1.
    const std::vector<std::pair<UINT, int>> expected = {
        {32785, 19},  {32851, 108}, {32816, 60},  {32773, 15},  {32791, 16},  {32829, 70},
        {32821, 80},  {32841, 90},  {32844, 92},  {32846, 93},  {32849, 106}, {32892, 205},
        {32855, 126}, {32852, 160}, {32856, 146}, {32857, 156}, {32870, 107}, {32890, 158},
        {32901, 159}, {32774, 11},  {32775, 3},   {32776, 2},   {32771, 5},   {32786, 4},
        {32787, 104}, {32780, 14},  {32789, 18},  {32810, 50},  {32790, 17},  {32781, 30},
        {32782, 40},  {32877, -1}};
    const auto buttons = ToolBoxButtons();
    ASSERT_EQ(buttons.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(buttons[i], expected[i].first);
        EXPECT_EQ(ToolKindOfCommand(buttons[i]), expected[i].second);
    }
    // With two columns the 32 buttons make 16 rows, so inserting one button shifts all later ones
    // to the other column.
    EXPECT_EQ(kToolBoxColumns, 2);
    // One record holds two separate texts, and they may differ: the tooltip here is shorter than
    // the menu text.
    EXPECT_STREQ(FindCommandText(ID_TOOL_LINE)->pszTip, "直线工具");
    EXPECT_STREQ(FindCommandText(ID_TOOL_LINE)->pszMenu, "直线绘制工具");
    EXPECT_STREQ(FindCommandText(ID_TOOL_MULTI_SELECT)->pszTip, "选择多个图形");
    // Kinds 12 and 13 do not occur in the list above, so these two commands have a kind without
    // having a button in the tool box.
    EXPECT_EQ(ToolKindOfCommand(ID_TOOL_NUMBER), 12);
    EXPECT_EQ(ToolKindOfCommand(ID_TOOL_ANIMATION_WIDGET), 13);
}

TEST(CommandTable, EveryCommandOnABarOrMenuHasOneTextRecord) {
    // Collects the ids and finds duplicates at once: insert reports false when the id is already
    // in the set. The set must be complete before expectKnown is used below.
    std::set<UINT> seen;
    for (const CommandText& text : AllCommandTexts())
        EXPECT_TRUE(seen.insert(text.nID).second) << text.nID;
    // Separators (0) and kMenuRecentFiles may stand in a layout without a text record; another id
    // without one fails.
    auto expectKnown = [&](UINT nID) {
        if (nID != 0 && nID != kMenuRecentFiles) {
            EXPECT_TRUE(seen.count(nID)) << nID;
        }
    };
    for (auto bar :
         {MainToolBarButtons(), ToolBoxButtons(), ViewToolBarButtons(), DownloadToolBarButtons()})
        for (UINT nID : bar)
            expectKnown(nID);
    // Only the entries of each menu are looked up.
    for (const MenuDef& menu : MenuBarLayout())
        for (const MenuEntry& entry : menu.entries)
            expectKnown(entry.nID);
}

TEST(CommandTable, MenuTextsOfTheFrameAndApplicationCommands) {
    // The ampersand marks the access key of a menu item on Windows and is part of the stored text.
    // Several commands have a different text here than as a tooltip: 32822 is "工程设置" on the
    // toolbar and "工程管理(&M)" in the menu.
    const std::vector<std::pair<UINT, const char*>> expected = {
        {57664, "关于 lcd(&A)..."}, {32795, "打开页面(&O)"},   {32819, "打开工程(&O)"},
        {32820, "保存工程(&S)"},    {32807, "设置通信方式"},   {32793, "新建工程(&N)"},
        {32784, "新建页面(&N)"},    {32822, "工程管理(&M)"},   {32824, "删除页面(&D)"},
        {32707, "退出(&E)"},        {32799, "关闭工程(&X)"},   {32794, "调色板(&P)"},
        {32809, "控件工具箱(&B)"},  {32866, "页面导航栏(&V)"}, {32801, "设备编辑(&E)"},
        {57670, "帮助(F1)"},        {57603, "保存页面(&S)"},   {32823, "导入页面(&I)"},
        {32815, "导出页面(&E)"},    {32903, "批量导入页面"},   {32872, "页面控件导航列表"}};
    for (const auto& [nID, pszMenu] : expected) {
        SCOPED_TRACE(nID);
        const CommandText* pText = FindCommandText(nID);
        ASSERT_NE(pText, nullptr);
        ASSERT_NE(pText->pszMenu, nullptr);
        EXPECT_STREQ(pText->pszMenu, pszMenu);
    }
}

TEST(CommandTable, StatusBarPanesInOrder) {
    const auto panes = StatusBarPanes();
    ASSERT_EQ(panes.size(), 6u);
    // The texts are std::string so that the comparison below is by content; two plain character
    // pointers would be compared by address.
    const std::vector<std::pair<UINT, std::string>> expected = {
        {0, "就绪"},     {61446, "逻辑坐标"}, {59137, "大写"},
        {59138, "数字"}, {59139, "滚动"},     {61448, "工程标示"}};
    for (size_t i = 0; i < panes.size(); ++i) {
        EXPECT_EQ(panes[i].nID, expected[i].first);
        EXPECT_EQ(panes[i].pszText, expected[i].second);
    }
}

TEST(PanelTable, EveryKindFindsItsPanel) {
    // Several kinds share a panel: 2, 3, 4, 5, 18 and 50 all lead to 144. The values -1, -2, 0 and
    // 65535 lead to 186, the panel of 17, 19 and 60, so the lookup gives a usable panel for them
    // too.
    const std::vector<std::pair<int, UINT>> expected = {
        {2, 144},   {3, 144},   {4, 144},   {5, 144},   {18, 144},  {50, 144},
        {11, 143},  {16, 218},  {70, 187},  {15, 148},  {80, 191},  {90, 193},
        {93, 199},  {106, 202}, {205, 245}, {107, 230}, {126, 215}, {146, 217},
        {156, 220}, {158, 243}, {136, 216}, {160, 221}, {92, 1361}, {14, 145},
        {104, 145}, {30, 146},  {40, 146},  {12, 178},  {13, 101},  {17, 186},
        {19, 186},  {60, 186},  {-1, 186},  {-2, 186},  {0, 186},   {65535, 186}};
    for (const auto& [nKind, nPanel] : expected)
        EXPECT_EQ(PanelForKind(nKind), nPanel) << nKind;
}

TEST(PanelTable, CreationAndPageCloseOrders) {
    // The two orders are separate lists and not the same set: 186 is only among the hidden ones,
    // 243 and 245 only among the created ones.
    const std::vector<UINT> creation = {143, 148, 191, 145, 146, 178, 101, 218, 187, 193, 197, 1361,
                                        199, 202, 245, 217, 220, 243, 215, 216, 221, 230, 144};
    // The function is called once for begin and once for end, so both calls must return a view of
    // the same lasting storage; a container built per call would give iterators of two different
    // objects.
    EXPECT_EQ(std::vector<UINT>(PanelCreationOrder().begin(), PanelCreationOrder().end()),
              creation);
    const std::vector<UINT> hidden = {148, 191, 143, 144, 218, 187, 193, 197, 1361, 199, 202,
                                      215, 217, 220, 216, 221, 230, 145, 146, 186,  178, 101};
    EXPECT_EQ(std::vector<UINT>(PanelsHiddenOnPageClose().begin(), PanelsHiddenOnPageClose().end()),
              hidden);
    // Every panel that is created has a row of the table.
    for (UINT nTemplate : creation)
        EXPECT_NE(FindPanelRow(nTemplate), nullptr) << nTemplate;
}
