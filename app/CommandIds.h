#pragma once
// Command ids of the designer's menus, toolbars and accelerators. The numbers are the ones the
// program has always used (the class library's standard commands keep their standard numbers).

#include "platform/core/WinTypes.h"

// Application object.
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_FILE_NEW = 57600;   // Ctrl+N: a new page document
constexpr UINT ID_FILE_OPEN = 57601;  // Ctrl+O: swallowed by the main frame
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_OPEN_PAGE = 32795;
constexpr UINT ID_BATCH_IMPORT_PAGES = 32903;
constexpr UINT ID_OPEN_PROJECT = 32819;
constexpr UINT ID_SAVE_PROJECT = 32820;
constexpr UINT ID_COMM_SETTINGS = 32807;
constexpr UINT ID_TROUBLESHOOTING = 32842;
constexpr UINT ID_SEND_SYSTEM_FONT = 32804;
constexpr UINT ID_DOWNLOAD_SOUND = 32835;
constexpr UINT ID_SEND_FILE = 32827;
constexpr UINT ID_DOWNLOAD_AND_GENERATE = 32836;
constexpr UINT ID_DOWNLOAD_PROJECT = 32878;
constexpr UINT ID_GENERATE_C_SOURCE = 32848;
constexpr UINT ID_BOARD_TEST = 32895;
constexpr UINT ID_SHOW_CURRENT_PAGE = 32798;
constexpr UINT ID_DOWNLOAD_SELECTION = 32871;
constexpr UINT ID_MCU_UPGRADE = 32860;
constexpr UINT ID_HELP_DOC = 32868;
constexpr UINT ID_DISPLAY_SETTINGS = 32838;

// Recent-file list entries (the class library's numbers).
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr int kRecentFileCount = 4;

// Main frame.
constexpr UINT ID_NEW_PROJECT = 32793;
constexpr UINT ID_NEW_PAGE = 32784;
constexpr UINT ID_PROJECT_SETTINGS = 32822;
constexpr UINT ID_DELETE_PAGE = 32824;
constexpr UINT ID_EXIT = 32707;
constexpr UINT ID_CLOSE_PROJECT = 32799;
constexpr UINT ID_VIEW_PALETTE = 32794;
constexpr UINT ID_VIEW_TOOLBOX = 32809;
constexpr UINT ID_VIEW_PAGE_BAR = 32866;
constexpr UINT ID_VIEW_PAGE_LIST = 32872;  // same as ID_VIEW_PAGE_BAR
constexpr UINT ID_ALIGN_LEFT_TOP = 32879;
constexpr UINT ID_ALIGN_LEFT_TOP_2 = 32884;  // same as ID_ALIGN_LEFT_TOP
constexpr UINT ID_ALIGN_CENTRE = 32880;
constexpr UINT ID_ALIGN_RIGHT_BOTTOM = 32881;
constexpr UINT ID_ALIGN_EQUAL_SPACING = 32883;
constexpr UINT ID_ALIGN_SMART = 32885;
constexpr UINT ID_DEVICE_EDIT = 32801;
constexpr UINT ID_PICTURE_DATA_TOOL = 32814;
constexpr UINT ID_MCU_PROGRAM = 32828;
constexpr UINT ID_DOWNLOAD_FONTS = 1369;
constexpr UINT ID_TRACE_CONSOLE = 32864;
constexpr UINT ID_PREVIEW_MODE = 32898;
constexpr UINT ID_HELP = 57670;
constexpr UINT ID_LINK_STATE = 32861;

// Page document.
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_DELETE_SELECTED = 32811;
constexpr UINT ID_MOVE_CTRL_DOWN = 32888;
constexpr UINT ID_MOVE_CTRL_UP = 32894;
constexpr UINT ID_ALL_SAME_KIND = 32899;
constexpr UINT ID_IMPORT_PAGE = 32823;
constexpr UINT ID_EXPORT_BIN = 32815;

// Page canvas.
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_TOGGLE_PROPERTY_BAR = 32802;
constexpr UINT ID_INSTRUCTION_SET = 32803;
constexpr UINT ID_FILE_PRINT = 57607;  // Ctrl+P
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;

// Drawing tools of the canvas (tool box buttons).
constexpr UINT ID_TOOL_SELECT = 32785;
constexpr UINT ID_TOOL_MOVE_WINDOW = 32851;
constexpr UINT ID_TOOL_MULTI_SELECT = 32816;
constexpr UINT ID_TOOL_TEXT = 32773;
constexpr UINT ID_TOOL_BITMAP = 32791;
constexpr UINT ID_TOOL_BUTTON = 32829;
constexpr UINT ID_TOOL_EDIT_BOX = 32821;
constexpr UINT ID_TOOL_DIAL = 32841;
constexpr UINT ID_TOOL_BAR_CHART = 32844;
constexpr UINT ID_TOOL_CURVE_CHART = 32846;
constexpr UINT ID_TOOL_ANIMATION = 32849;
constexpr UINT ID_TOOL_VIDEO = 32892;
constexpr UINT ID_TOOL_SLIDER = 32855;
constexpr UINT ID_TOOL_TABLE = 32852;
constexpr UINT ID_TOOL_LIST = 32856;
constexpr UINT ID_TOOL_MARQUEE = 32857;
constexpr UINT ID_TOOL_MOVING_PICTURE = 32870;
constexpr UINT ID_TOOL_CAMERA = 32890;
constexpr UINT ID_TOOL_159 = 32901;
constexpr UINT ID_TOOL_LINE = 32774;
constexpr UINT ID_TOOL_RECT_HOLLOW = 32775;
constexpr UINT ID_TOOL_RECT_FILLED = 32776;
constexpr UINT ID_TOOL_ELLIPSE_HOLLOW = 32771;
constexpr UINT ID_TOOL_ELLIPSE_FILLED = 32786;
constexpr UINT ID_TOOL_CIRCLE_HOLLOW = 32787;
constexpr UINT ID_TOOL_CIRCLE_FILLED = 32780;
constexpr UINT ID_TOOL_POLYLINE = 32789;
constexpr UINT ID_TOOL_POLYGON = 32810;
constexpr UINT ID_TOOL_FILL = 32790;
constexpr UINT ID_TOOL_SECTOR = 32781;
constexpr UINT ID_TOOL_ARC = 32782;
constexpr UINT ID_TOOL_UNUSED = 32877;  // last tool box button; nothing handles it
constexpr UINT ID_TOOL_NUMBER = 32833;
constexpr UINT ID_TOOL_ANIMATION_WIDGET = 32834;
constexpr UINT ID_TOOL_RECT_SELECT = 32772;

// Bars of the main frame (toolbar resources and dialog-bar templates double as bar ids).
constexpr UINT IDR_MAINFRAME_BAR = 133;
constexpr UINT IDR_TOOLBOX = 132;
constexpr UINT IDR_VIEW_BAR = 137;
constexpr UINT IDR_DOWNLOAD_BAR = 164;
constexpr UINT IDD_PALETTE_BAR = 140;
constexpr UINT IDD_PAGE_PROPERTY = 186;
constexpr UINT IDD_PAGE_LIST = 227;

// Status bar indicators.
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_INDICATOR_POINTER = 61446;  // "逻辑坐标"
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
constexpr UINT ID_INDICATOR_PROJECT = 61448;  // "工程标示"

// The alignment mode of an alignment command (the page document's alignment modes 1-5); 0 for
// other ids.
constexpr int AlignMode(UINT nID) {
    switch (nID) {
        case ID_ALIGN_LEFT_TOP:
        case ID_ALIGN_LEFT_TOP_2:
            return 1;
        case ID_ALIGN_CENTRE:
            return 2;
        case ID_ALIGN_RIGHT_BOTTOM:
            return 3;
        case ID_ALIGN_EQUAL_SPACING:
            return 4;
        case ID_ALIGN_SMART:
            return 5;
        default:
            return 0;
    }
}
