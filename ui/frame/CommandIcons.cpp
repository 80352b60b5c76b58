/*
 * Maps command ids to SVG pictures in the Qt resource system and wraps them as QIcon. One constant
 * table pairs an id with a base name; CommandIconPath searches it and falls back to a default
 * picture, and CommandIcon makes the icon from that path. The page and program icons bypass the
 * table and name their file directly. Every path is built by IconPath, which registers the
 * resource first, so callers need no set-up call of their own.
 */
#include "ui/frame/CommandIcons.h"

#include <QtGlobal>

#include "app/CommandIds.h"

// The icons are compiled into the static ui library; naming its resource here keeps the linker
// from dropping it from programs that never mention it. (Q_INIT_RESOURCE must not be used inside
// a namespace.)
static void InitIconResources() {
    // The initialiser of a function-local static runs once, on the first call, even if several
    // threads arrive together. The flag's value carries no meaning; only the lambda's side effect
    // counts.
    static const bool bDone = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(bDone);
}

namespace {

struct CommandIconFile {
    UINT nID;
    const char* pszName;  // resources/icons/<name>.svg
};

// The id is the key: the search stops at the first match, so a second row for the same id would
// never be reached. Names may repeat. A name without a file in the resource still compiles and
// shows up only at run time, as an empty picture.
constexpr CommandIconFile kIcons[] = {
    // Main toolbar.
    {ID_NEW_PROJECT, "project-new"},
    {ID_OPEN_PROJECT, "project-open"},
    {ID_SAVE_PROJECT, "project-save"},
    {ID_PROJECT_SETTINGS, "project-settings"},
    {ID_NEW_PAGE, "page-new"},
    {ID_FILE_NEW, "page-new"},
    {ID_OPEN_PAGE, "page-open"},
    {ID_FILE_SAVE, "page-save"},
    {ID_EXPORT_BIN, "export-bin"},
    {ID_IMPORT_PAGE, "page-import"},
    {ID_DELETE_PAGE, "page-delete"},
    {ID_DELETE_SELECTED, "delete-selected"},
    {ID_EDIT_UNDO, "undo"},
    {ID_EDIT_REDO, "redo"},
    {ID_ALIGN_SMART, "align-smart"},
    {ID_ALIGN_EQUAL_SPACING, "align-equal-spacing"},
    {ID_ALIGN_LEFT_TOP, "align-left-top"},
    {ID_ALIGN_LEFT_TOP_2, "align-left-top"},
    {ID_ALIGN_CENTRE, "align-centre"},
    {ID_ALIGN_RIGHT_BOTTOM, "align-right-bottom"},
    {ID_ALL_SAME_KIND, "all-same-kind"},
    {ID_MOVE_CTRL_DOWN, "move-down"},
    {ID_MOVE_CTRL_UP, "move-up"},
    {ID_SHOW_CURRENT_PAGE, "show-current-page"},
    {ID_SEND_SYSTEM_FONT, "send-system-font"},
    {ID_DOWNLOAD_SOUND, "download-sound"},
    {ID_SEND_FILE, "send-file"},
    {ID_PICTURE_DATA_TOOL, "picture-data-tool"},

    // View toolbar.
    {ID_VIEW_PALETTE, "palette"},
    {ID_TOGGLE_PROPERTY_BAR, "property-bar"},
    {ID_INSTRUCTION_SET, "instruction-set"},
    {ID_VIEW_TOOLBOX, "toolbox"},
    {ID_PREVIEW_MODE, "preview-mode"},

    // Link and download toolbar.
    {ID_TRACE_CONSOLE, "trace-console"},
    {ID_COMM_SETTINGS, "comm-settings"},
    {ID_TROUBLESHOOTING, "troubleshooting"},
    {ID_BOARD_TEST, "board-test"},
    {ID_DISPLAY_SETTINGS, "display-settings"},
    {ID_DOWNLOAD_PROJECT, "download-project"},
    {ID_DOWNLOAD_AND_GENERATE, "download-and-generate"},
    {ID_GENERATE_C_SOURCE, "generate-c-source"},
    {ID_MCU_UPGRADE, "mcu-program"},
    {ID_MCU_PROGRAM, "mcu-program"},
    {ID_DOWNLOAD_SELECTION, "download-selection"},
    {ID_LINK_STATE, "link-state"},
    {ID_HELP_DOC, "help"},
    {ID_HELP, "help"},
    {ID_DOWNLOAD_FONTS, "download-fonts"},

    // Drawing tools.
    {ID_TOOL_SELECT, "tool-select"},
    {ID_TOOL_MOVE_WINDOW, "tool-move-window"},
    {ID_TOOL_MULTI_SELECT, "tool-multi-select"},
    {ID_TOOL_TEXT, "tool-text"},
    {ID_TOOL_BITMAP, "tool-bitmap"},
    {ID_TOOL_BUTTON, "tool-button"},
    {ID_TOOL_EDIT_BOX, "tool-edit-box"},
    {ID_TOOL_NUMBER, "tool-edit-box"},
    {ID_TOOL_DIAL, "tool-dial"},
    {ID_TOOL_BAR_CHART, "tool-bar-chart"},
    {ID_TOOL_CURVE_CHART, "tool-curve-chart"},
    {ID_TOOL_ANIMATION, "tool-animation"},
    {ID_TOOL_ANIMATION_WIDGET, "tool-animation"},
    {ID_TOOL_VIDEO, "tool-video"},
    {ID_TOOL_SLIDER, "tool-slider"},
    {ID_TOOL_TABLE, "tool-table"},
    {ID_TOOL_LIST, "tool-list"},
    {ID_TOOL_MARQUEE, "tool-marquee"},
    {ID_TOOL_MOVING_PICTURE, "tool-moving-picture"},
    {ID_TOOL_CAMERA, "tool-camera"},
    {ID_TOOL_LINE, "tool-line"},
    {ID_TOOL_RECT_HOLLOW, "tool-rect-hollow"},
    {ID_TOOL_RECT_FILLED, "tool-rect-filled"},
    {ID_TOOL_ELLIPSE_HOLLOW, "tool-ellipse-hollow"},
    {ID_TOOL_ELLIPSE_FILLED, "tool-ellipse-filled"},
    {ID_TOOL_CIRCLE_HOLLOW, "tool-circle-hollow"},
    {ID_TOOL_CIRCLE_FILLED, "tool-circle-filled"},
    {ID_TOOL_POLYLINE, "tool-polyline"},
    {ID_TOOL_POLYGON, "tool-polygon"},
    {ID_TOOL_FILL, "tool-fill"},
    {ID_TOOL_SECTOR, "tool-sector"},
    {ID_TOOL_ARC, "tool-arc"},
    {ID_TOOL_159, "tool-159"},
    // The last tool box button has no use and shows nothing.
    {ID_TOOL_UNUSED, "blank"},
};

// pszName is the bare file name, without folder or extension, read as Latin-1: "undo" becomes
// ":/icons/undo.svg".
QString IconPath(const char* pszName) {
    InitIconResources();
    return QStringLiteral(":/icons/") + QLatin1String(pszName) + QStringLiteral(".svg");
}

}  // namespace

QString CommandIconPath(UINT nID) {
    // ID_TOOL_NUMBER, for example, finds the name "tool-edit-box" and returns
    // ":/icons/tool-edit-box.svg", the same file as ID_TOOL_EDIT_BOX.
    for (const CommandIconFile& icon : kIcons)
        if (icon.nID == nID)
            return IconPath(icon.pszName);
    // Reached by an id without a row, so a new command has a visible button before it has a
    // picture. ID_TOOL_UNUSED has a row of its own, which keeps this default off its button.
    return IconPath("command-default");
}

QIcon CommandIcon(UINT nID) {
    return QIcon(CommandIconPath(nID));
}

QIcon PageIcon() {
    return QIcon(IconPath("page"));
}

QIcon ProgramIcon() {
    return QIcon(IconPath("program"));
}
