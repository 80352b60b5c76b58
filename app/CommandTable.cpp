/*
 * Holds the command texts, bar contents and menu layout as constant tables, and hands them out
 * through lookups and spans. The command id is the key that joins them: a bar or menu lists ids
 * only, and the wording for an id is then fetched from the text table. The tool table links the
 * same ids to the kind codes of the canvas. The tables have static storage, so the returned
 * pointers and spans stay valid while the program runs. Nothing here changes at run time, so no
 * call has to come before another.
 */
#include "app/CommandTable.h"

#include <algorithm>
#include <array>

#include "app/CommandIds.h"
#include "app/ItemKinds.h"

namespace {

constexpr CommandText kTexts[] = {
    // Application object.
    {ID_APP_ABOUT, "关于 lcd(&A)...", nullptr, nullptr},
    {ID_FILE_NEW, nullptr, "新建", "Ctrl+N"},
    {ID_FILE_OPEN, nullptr, "打开", "Ctrl+O"},
    {ID_FILE_PRINT_SETUP, "打印设置(&R)...", "打印设置", nullptr},
    {ID_OPEN_PAGE, "打开页面(&O)", "打开页面", nullptr},
    {ID_BATCH_IMPORT_PAGES, "批量导入页面", nullptr, nullptr},
    {ID_OPEN_PROJECT, "打开工程(&O)", "打开工程", nullptr},
    {ID_SAVE_PROJECT, "保存工程(&S)", "保存工程", nullptr},
    {ID_COMM_SETTINGS, "设置通信方式", "打开\\关闭通信端口", nullptr},
    {ID_TROUBLESHOOTING, nullptr, "通讯或界面显示不正常的解决办法", nullptr},
    {ID_SEND_SYSTEM_FONT, nullptr, "传送字库", nullptr},
    {ID_DOWNLOAD_SOUND, nullptr, "下载MP3文件", nullptr},
    {ID_SEND_FILE, nullptr, "发送文件", nullptr},
    {ID_DOWNLOAD_AND_GENERATE, nullptr, "下载控件信息到显示屏并生成C语言源文件", nullptr},
    {ID_DOWNLOAD_PROJECT, nullptr, "下载画面工程到显示屏", nullptr},
    {ID_GENERATE_C_SOURCE, nullptr, "生成C语言源文件", nullptr},
    {ID_BOARD_TEST, nullptr, "电路板硬件功能测试", nullptr},
    {ID_SHOW_CURRENT_PAGE, nullptr, "显示当前页面", nullptr},
    {ID_DOWNLOAD_SELECTION, nullptr, "下载选中控件或页面背景", nullptr},
    {ID_MCU_UPGRADE, nullptr, "下载MCU程序", nullptr},
    {ID_HELP_DOC, nullptr, "帮助文档", nullptr},
    {ID_DISPLAY_SETTINGS, nullptr, "界面显示功能设置", nullptr},

    // Main frame.
    {ID_NEW_PROJECT, "新建工程(&N)", "新建工程", nullptr},
    {ID_NEW_PAGE, "新建页面(&N)", "新建", nullptr},
    {ID_PROJECT_SETTINGS, "工程管理(&M)", "工程设置", nullptr},
    {ID_DELETE_PAGE, "删除页面(&D)", "删除页面", nullptr},
    {ID_EXIT, "退出(&E)", nullptr, nullptr},
    {ID_CLOSE_PROJECT, "关闭工程(&X)", nullptr, nullptr},
    {ID_VIEW_PALETTE, "调色板(&P)", "显示或者隐藏调色板", nullptr},
    {ID_VIEW_TOOLBOX, "控件工具箱(&B)", "工具箱", nullptr},
    {ID_VIEW_PAGE_BAR, "页面导航栏(&V)", nullptr, nullptr},
    {ID_VIEW_PAGE_LIST, "页面控件导航列表", nullptr, nullptr},
    {ID_ALIGN_LEFT_TOP, nullptr, "设置选中控件的左或上对齐", nullptr},
    {ID_ALIGN_LEFT_TOP_2, nullptr, "设置选中控件的左或上对齐", nullptr},
    {ID_ALIGN_CENTRE, nullptr, "设置选中控件的竖直或水平对齐", nullptr},
    {ID_ALIGN_RIGHT_BOTTOM, nullptr, "设置选中控件的右或下对齐", nullptr},
    {ID_ALIGN_EQUAL_SPACING, nullptr, "设置选中控件的间距等长", nullptr},
    {ID_ALIGN_SMART, nullptr, "设置选中控件智能对齐", nullptr},
    {ID_DEVICE_EDIT, "设备编辑(&E)", nullptr, nullptr},
    {ID_PICTURE_DATA_TOOL, nullptr, "提取位图数据", nullptr},
    {ID_MCU_PROGRAM, nullptr, "调试烧写MCU", nullptr},
    {ID_DOWNLOAD_FONTS, nullptr, "下载字库", nullptr},
    {ID_TRACE_CONSOLE, nullptr, "打开\\关闭控件数据跟踪与调试窗口", nullptr},
    {ID_PREVIEW_MODE, nullptr, "打开\\开发模式", nullptr},
    {ID_HELP, "帮助(F1)", nullptr, "F1"},
    {ID_LINK_STATE, nullptr, "电脑画面软件与显示屏的连接状态", nullptr},

    // Page document.
    {ID_EDIT_UNDO, nullptr, "撤消", "Ctrl+Z"},
    {ID_EDIT_REDO, nullptr, "重新执行", nullptr},
    {ID_DELETE_SELECTED, nullptr, "删除对象", nullptr},
    {ID_MOVE_CTRL_DOWN, nullptr, "把选中控件移动到底部图层", nullptr},
    {ID_MOVE_CTRL_UP, nullptr, "把选中控件移动到顶部图层", nullptr},
    {ID_ALL_SAME_KIND, nullptr, "同页面所有同类控件属性都改动", nullptr},
    {ID_IMPORT_PAGE, "导入页面(&I)", "导入页面", nullptr},
    {ID_EXPORT_BIN, "导出页面(&E)", "导出bin", nullptr},

    // Page canvas.
    {ID_FILE_SAVE, "保存页面(&S)", "保存", "Ctrl+S"},
    {ID_TOGGLE_PROPERTY_BAR, nullptr, "显示或关闭属性页", nullptr},
    {ID_INSTRUCTION_SET, "指令集", "查看该页面所有图形的详细信息", nullptr},
    {ID_FILE_PRINT, "打印(&P)...", "打印", "Ctrl+P"},
    {ID_FILE_PRINT_PREVIEW, "打印预览(&V)", "打印预览", nullptr},

    // Drawing tools: tooltip, and the short text as the menu text.
    {ID_TOOL_SELECT, "图元选择工具", "图元选择工具", nullptr},
    {ID_TOOL_MULTI_SELECT, "多选", "选择多个图形", nullptr},
    {ID_TOOL_MOVE_WINDOW, "移动窗体", "按下鼠标左键移动窗体到指定位置", nullptr},
    {ID_TOOL_TEXT, "文字工具", "文字工具", nullptr},
    {ID_TOOL_LINE, "直线绘制工具", "直线工具", nullptr},
    {ID_TOOL_RECT_HOLLOW, "空心矩形", "空心矩形", nullptr},
    {ID_TOOL_RECT_FILLED, "实心矩形", "实心矩形", nullptr},
    {ID_TOOL_ELLIPSE_HOLLOW, "空心椭圆", "空心椭圆", nullptr},
    {ID_TOOL_ELLIPSE_FILLED, "实心椭圆", "实心椭圆", nullptr},
    {ID_TOOL_CIRCLE_HOLLOW, "空心圆", "空心圆", nullptr},
    {ID_TOOL_CIRCLE_FILLED, "实心圆", "实心圆", nullptr},
    {ID_TOOL_POLYLINE, "折线", "折线", nullptr},
    {ID_TOOL_POLYGON, " 多边形", " 多边形工具", nullptr},
    {ID_TOOL_FILL, "油漆桶", "油漆桶", nullptr},
    {ID_TOOL_SECTOR, "扇形", "扇形工具", nullptr},
    {ID_TOOL_ARC, "圆弧", "圆弧工具", nullptr},
    {ID_TOOL_BITMAP, "位图", "位图工具", nullptr},
    {ID_TOOL_BUTTON, "按钮", "添加一个按钮", nullptr},
    {ID_TOOL_EDIT_BOX, "编辑框", "添加输入框", nullptr},
    {ID_TOOL_DIAL, "仪表盘", "添加一个仪表盘", nullptr},
    {ID_TOOL_BAR_CHART, "柱状图", "添加一组柱状图", nullptr},
    {ID_TOOL_CURVE_CHART, "曲线图", "添加一组曲线图", nullptr},
    {ID_TOOL_ANIMATION, "多组图", "添加一个多组图", nullptr},
    {ID_TOOL_VIDEO, "动画", "添加连续切换jpg图片", nullptr},
    {ID_TOOL_MOVING_PICTURE, "移动控件", "添加一个移动控件", nullptr},
    {ID_TOOL_SLIDER, "滑动条", "添加滑动条", nullptr},
    {ID_TOOL_LIST, "列表框", "添加列表框", nullptr},
    {ID_TOOL_MARQUEE, "滚动框", "添加滚动框", nullptr},
    {ID_TOOL_CAMERA, "摄像头控件", "添加一组摄像头图像", nullptr},
    {ID_TOOL_TABLE, "表格", "添加表格", nullptr},
    // Two buttons without texts of their own: captions so that no tooltip shows a number.
    {ID_TOOL_159, "未定义控件", "未定义控件", nullptr},
    {ID_TOOL_UNUSED, "空白按钮", "空白按钮", nullptr},
    {ID_TOOL_NUMBER, "编辑框", "数字控件", nullptr},
    {ID_TOOL_ANIMATION_WIDGET, "编辑框", "动画控件", nullptr},
    {ID_TOOL_RECT_SELECT, nullptr, "矩形选择工具", nullptr},
};

// The order here is the order of the buttons, and each 0 starts a new group. The zeros split the
// bar into groups of 5, 3, 2 and 1 buttons, followed by one long group that begins with undo. A
// zero must be skipped before a text is looked up, as no text row has that id.
constexpr UINT kMainToolBar[] = {
    ID_NEW_PROJECT,
    ID_OPEN_PROJECT,
    ID_SAVE_PROJECT,
    ID_PROJECT_SETTINGS,
    ID_NEW_PAGE,
    0,
    ID_OPEN_PAGE,
    ID_FILE_SAVE,
    ID_EXPORT_BIN,
    0,
    ID_IMPORT_PAGE,
    ID_DELETE_PAGE,
    0,
    ID_DELETE_SELECTED,
    0,
    ID_EDIT_UNDO,
    ID_EDIT_REDO,
    ID_ALIGN_SMART,
    ID_ALIGN_EQUAL_SPACING,
    ID_ALIGN_LEFT_TOP,
    ID_ALIGN_CENTRE,
    ID_ALIGN_RIGHT_BOTTOM,
    ID_ALL_SAME_KIND,
    ID_MOVE_CTRL_DOWN,
    ID_MOVE_CTRL_UP,
    ID_SHOW_CURRENT_PAGE,
    ID_SEND_SYSTEM_FONT,
    ID_DOWNLOAD_SOUND,
    ID_SEND_FILE,
    ID_PICTURE_DATA_TOOL,
};

// There are 32 buttons and no separators, which fills 16 full rows at kToolBoxColumns = 2. Adding
// or removing a single button leaves a row half filled. The three ids on each source line are only
// formatting and say nothing about the columns. ID_TOOL_NUMBER and ID_TOOL_ANIMATION_WIDGET have a
// kind and texts but no button here.
constexpr UINT kToolBox[] = {
    ID_TOOL_SELECT,        ID_TOOL_MOVE_WINDOW,    ID_TOOL_MULTI_SELECT,
    ID_TOOL_TEXT,          ID_TOOL_BITMAP,         ID_TOOL_BUTTON,
    ID_TOOL_EDIT_BOX,      ID_TOOL_DIAL,           ID_TOOL_BAR_CHART,
    ID_TOOL_CURVE_CHART,   ID_TOOL_ANIMATION,      ID_TOOL_VIDEO,
    ID_TOOL_SLIDER,        ID_TOOL_TABLE,          ID_TOOL_LIST,
    ID_TOOL_MARQUEE,       ID_TOOL_MOVING_PICTURE, ID_TOOL_CAMERA,
    ID_TOOL_159,           ID_TOOL_LINE,           ID_TOOL_RECT_HOLLOW,
    ID_TOOL_RECT_FILLED,   ID_TOOL_ELLIPSE_HOLLOW, ID_TOOL_ELLIPSE_FILLED,
    ID_TOOL_CIRCLE_HOLLOW, ID_TOOL_CIRCLE_FILLED,  ID_TOOL_POLYLINE,
    ID_TOOL_POLYGON,       ID_TOOL_FILL,           ID_TOOL_SECTOR,
    ID_TOOL_ARC,           ID_TOOL_UNUSED,
};

// ID_PREVIEW_MODE is also in the download bar, so code that goes from an id to its button must
// expect more than one, and a change of its checked state concerns both.
constexpr UINT kViewBar[] = {
    ID_VIEW_PALETTE, ID_TOGGLE_PROPERTY_BAR, ID_INSTRUCTION_SET, ID_VIEW_TOOLBOX, ID_PREVIEW_MODE,
};

constexpr UINT kDownloadBar[] = {
    ID_TRACE_CONSOLE,
    ID_COMM_SETTINGS,
    ID_TROUBLESHOOTING,
    ID_BOARD_TEST,
    ID_DISPLAY_SETTINGS,
    ID_DOWNLOAD_PROJECT,
    ID_DOWNLOAD_AND_GENERATE,
    ID_GENERATE_C_SOURCE,
    ID_MCU_UPGRADE,
    ID_DOWNLOAD_SELECTION,
    ID_LINK_STATE,
    ID_PREVIEW_MODE,
    ID_HELP_DOC,
};

// Pairs a tool command with the kind code that the canvas works with.
struct ToolKind {
    UINT nID;
    int nKind;
};

// Row order does not matter, but an id may appear only once because the first match wins. The
// command numbers and the kind codes are separate numberings, so neither can be worked out from
// the other and a new tool needs its own row. ID_TOOL_UNUSED and ID_TOOL_RECT_SELECT have texts
// but no row here, so they count as commands that select no tool. The kind of ID_TOOL_159 is
// written as a plain number.
constexpr ToolKind kToolKinds[] = {
    {ID_TOOL_SELECT, kind::ToolSelect},
    {ID_TOOL_MULTI_SELECT, kind::ToolMultiSelect},
    {ID_TOOL_MOVE_WINDOW, kind::ToolMoveWindow},
    {ID_TOOL_TEXT, kind::Text},
    {ID_TOOL_LINE, kind::Line},
    {ID_TOOL_RECT_HOLLOW, kind::RectHollow},
    {ID_TOOL_RECT_FILLED, kind::RectFilled},
    {ID_TOOL_ELLIPSE_HOLLOW, kind::EllipseHollow},
    {ID_TOOL_ELLIPSE_FILLED, kind::EllipseFilled},
    {ID_TOOL_CIRCLE_HOLLOW, kind::CircleHollow},
    {ID_TOOL_CIRCLE_FILLED, kind::CircleFilled},
    {ID_TOOL_POLYLINE, kind::Polyline},
    {ID_TOOL_POLYGON, kind::Polygon},
    {ID_TOOL_FILL, kind::Fill},
    {ID_TOOL_SECTOR, kind::Sector},
    {ID_TOOL_ARC, kind::Arc},
    {ID_TOOL_BITMAP, kind::Bitmap},
    {ID_TOOL_BUTTON, kind::Button},
    {ID_TOOL_EDIT_BOX, kind::EditBox},
    {ID_TOOL_DIAL, kind::Dial},
    {ID_TOOL_BAR_CHART, kind::BarChart},
    {ID_TOOL_CURVE_CHART, kind::CurveChart},
    {ID_TOOL_ANIMATION, kind::Animation},
    {ID_TOOL_VIDEO, kind::Video},
    {ID_TOOL_MOVING_PICTURE, kind::MovingPicture},
    {ID_TOOL_SLIDER, kind::Slider},
    {ID_TOOL_LIST, kind::List},
    {ID_TOOL_MARQUEE, kind::Marquee},
    {ID_TOOL_CAMERA, kind::Camera},
    {ID_TOOL_TABLE, kind::Table},
    {ID_TOOL_159, 159},
    {ID_TOOL_NUMBER, kind::Number},
    {ID_TOOL_ANIMATION_WIDGET, kind::AnimationWidget},
};

// Menus. The program had two: one while no page frame is active and one while one is; the
// page menu holds everything of the other plus the entries marked page-only.
constexpr MenuEntry kFileMenu[] = {
    {ID_NEW_PROJECT, false},
    {ID_OPEN_PROJECT, false},
    {ID_SAVE_PROJECT, true},
    {ID_CLOSE_PROJECT, false},
    {0, false},
    {ID_NEW_PAGE, false},
    {ID_OPEN_PAGE, false},
    {ID_FILE_SAVE, true},
    {ID_IMPORT_PAGE, true},
    {ID_BATCH_IMPORT_PAGES, true},
    {ID_EXPORT_BIN, true},
    {ID_DELETE_PAGE, true},
    {0, false},
    {ID_PROJECT_SETTINGS, false},
    {ID_DEVICE_EDIT, false},
    {0, false},
    // The class library's print entries: print and preview act on the active page.
    {ID_FILE_PRINT, true},
    {ID_FILE_PRINT_PREVIEW, true},
    {ID_FILE_PRINT_SETUP, false},
    {0, false},
    {kMenuRecentFiles, false},
    {0, false},
    {ID_EXIT, false},
};

// The separators are marked page-only like the commands around them. With the flag false they
// would be left behind as bare lines when the page-only entries are filtered out. The menu itself
// carries the flag too, in kMenus, so that its title goes as well.
constexpr MenuEntry kEditMenu[] = {
    {ID_EDIT_UNDO, true},          {ID_EDIT_REDO, true},
    {ID_DELETE_SELECTED, true},    {0, true},
    {ID_ALIGN_SMART, true},        {ID_ALIGN_EQUAL_SPACING, true},
    {ID_ALIGN_LEFT_TOP, true},     {ID_ALIGN_CENTRE, true},
    {ID_ALIGN_RIGHT_BOTTOM, true}, {0, true},
    {ID_ALL_SAME_KIND, true},      {ID_MOVE_CTRL_DOWN, true},
    {ID_MOVE_CTRL_UP, true},
};

// The separator is page-only because both entries below it are. While no page frame is active the
// menu thus ends with the page bar entry and not with a dangling line. An entry for both menus
// added below the separator would need the separator's flag changed to false.
constexpr MenuEntry kViewMenu[] = {
    {ID_VIEW_PALETTE, false},
    {ID_VIEW_TOOLBOX, false},
    // 32872 shows and hides the same navigation bar as 32866: one entry for the bar.
    {ID_VIEW_PAGE_BAR, false},
    {0, true},
    {ID_TOGGLE_PROPERTY_BAR, true},
    {ID_INSTRUCTION_SET, true},
};

// No entry is page-only, so this menu is the same with and without an active page frame. Whether a
// command can be used at a given moment is a matter of its enabled state and not of this table.
constexpr MenuEntry kLinkMenu[] = {
    {ID_COMM_SETTINGS, false},     {ID_TROUBLESHOOTING, false},
    {ID_BOARD_TEST, false},        {0, false},
    {ID_SHOW_CURRENT_PAGE, false}, {ID_DOWNLOAD_SELECTION, false},
    {ID_DOWNLOAD_PROJECT, false},  {ID_DOWNLOAD_AND_GENERATE, false},
    {ID_GENERATE_C_SOURCE, false}, {0, false},
    {ID_SEND_SYSTEM_FONT, false},  {ID_DOWNLOAD_FONTS, false},
    {ID_DOWNLOAD_SOUND, false},    {ID_SEND_FILE, false},
    {ID_MCU_UPGRADE, false},       {ID_MCU_PROGRAM, false},
};

constexpr MenuEntry kToolsMenu[] = {
    {ID_DISPLAY_SETTINGS, false}, {ID_PICTURE_DATA_TOOL, false}, {0, false},
    {ID_TRACE_CONSOLE, false},    {ID_PREVIEW_MODE, false},
};

constexpr MenuEntry kHelpMenu[] = {
    {ID_HELP, false},
    {ID_HELP_DOC, false},
    {0, false},
    {ID_APP_ABOUT, false},
};

// The order is that of the menu bar. Each element holds a span over one of the arrays above, so
// those arrays must be defined first and keep static storage. The flag here covers a whole menu
// and the flag in an entry covers one line, so a reader of the layout has to apply both. In the
// file menu, dropping the page-only entries still leaves at least one entry between any two
// separators, and a new separator should keep it that way.
constexpr MenuDef kMenus[] = {
    {"文件(&F)", false, kFileMenu}, {"编辑(&E)", true, kEditMenu},   {"视图(&V)", false, kViewMenu},
    {"通信(&C)", false, kLinkMenu}, {"工具(&T)", false, kToolsMenu}, {"帮助(&H)", false, kHelpMenu},
};

// The first pane has id 0, the value that means a separator in the bars and menus, but here it is
// a real pane with a text of its own. Code that walks this table must not skip it.
constexpr PaneDef kPanes[] = {
    {ID_SEPARATOR, "就绪"},      {ID_INDICATOR_POINTER, "逻辑坐标"},
    {ID_INDICATOR_CAPS, "大写"}, {ID_INDICATOR_NUM, "数字"},
    {ID_INDICATOR_SCRL, "滚动"}, {ID_INDICATOR_PROJECT, "工程标示"},
};

}  // namespace

// The null result is a normal case that callers have to handle. It is what they get for a
// separator (0), for kMenuRecentFiles and for the recent-file ids from ID_FILE_MRU_FILE1 on,
// because none of these has a row.
const CommandText* FindCommandText(UINT nID) {
    // The search is linear and needs no sorting, so rows can stay grouped by the object that
    // handles them. The table is a built-in array, whose iterators are plain pointers, so a match
    // can be returned directly.
    const auto* it = std::find_if(std::begin(kTexts), std::end(kTexts),
                                  [nID](const CommandText& t) { return t.nID == nID; });
    return it == std::end(kTexts) ? nullptr : it;
}

std::span<const CommandText> AllCommandTexts() {
    return kTexts;
}

std::span<const UINT> MainToolBarButtons() {
    return kMainToolBar;
}

std::span<const UINT> ToolBoxButtons() {
    return kToolBox;
}

std::span<const UINT> ViewToolBarButtons() {
    return kViewBar;
}

std::span<const UINT> DownloadToolBarButtons() {
    return kDownloadBar;
}

// Also serves as a test for whether a command is a canvas tool. ID_TOOL_TEXT gives kind::Text,
// while ID_FILE_SAVE matches no row, runs through the loop and gives -1.
int ToolKindOfCommand(UINT nID) {
    for (const ToolKind& t : kToolKinds)
        if (t.nID == nID)
            return t.nKind;
    return -1;
}

std::span<const MenuDef> MenuBarLayout() {
    return kMenus;
}

std::span<const PaneDef> StatusBarPanes() {
    return kPanes;
}
