#pragma once
// The display settings dialog "软件界面设置" without its widgets: the first page, the page after
// a time without input, the global keys, the input devices, the links to the control board, the
// beeper, clock and vector font, the boot version, the start-up video, the default baud rate and
// the folder of the generated sources. Each change is stored at once (application object and
// "config.properties"); only the first page, the time-out page and the project description
// wait for OK.

#include "platform/core/Arrays.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class WinShowSetModel {
public:
    enum : int {
        IDD = 189,
        IDC_FIRST_PAGE = 1180,
        IDC_OK = 1181,
        IDC_SOURCE_DIR = 1186,
        IDC_CHOOSE_DIR = 1187,
        IDC_PROJ_DESC = 1506,
        IDC_BOOT_VERSION = 1532,
        IDC_DOWN_TO_FILE = 1595,
        IDC_IMPORT_SCALED = 1644,
        IDC_CAPACITIVE = 1645,
        IDC_KEYS = 1646,
        IDC_VECTOR_FONT = 1647,
        IDC_RS485 = 1648,
        IDC_BEEPER = 1649,
        IDC_CLOCK = 1650,
        IDC_KEEP_FLASH_POS = 1651,
        IDC_MATRIX_KEYS = 1680,
        IDC_RESISTIVE = 1681,
        IDC_SERIAL2 = 1682,
        IDC_TIMEOUT_SEC = 1771,
        IDC_VIDEO_PATH = 1774,
        IDC_CHOOSE_VIDEO = 1775,
        IDC_KEY1 = 1791,  // to 1797
        IDC_TSC2046 = 1806,
        IDC_7845 = 1807,
        IDC_NS2009 = 1808,
        IDC_DEFAULT_BAUD = 1811,
        IDC_TIMEOUT_PAGE = 10282,
        IDC_OLD_COMMANDS = 63069,
    };
    static constexpr int kKeys = 7;

    // Fills the members from the application and the open pages.
    BOOL OnInitDialog();

    // The handlers of the controls stored at once; each reads the member its window set.
    void OnDownToFile();
    void OnImportScaled();
    void OnKeepFlashPos();
    void OnKeyboard();
    // A touch check changed (nId one of 1681, 1645, 1806, 1807, 1808): the exclusions, then
    // the stored touch type.
    void OnTouch(int nId);
    void OnCommLinks();
    void OnBeeperClock();
    void OnVectorFont();
    // Edit 1771 holds strText: stored when it is a number of seconds that fits (FALSE, told,
    // when not).
    BOOL OnTimeoutSecChanged(const CString& strText);
    void OnVideoPathChanged();
    void OnBootVersion();
    // Key combo nKey (0 to 6) chose m_keyFuncs[nKey].
    void OnKeyFunc(int nKey);
    // Edit 1811 holds strText: an empty text is no rate; a rate is stored when it is a positive
    // number (FALSE, told, when not).
    BOOL OnDefaultBaudChanged(const CString& strText);
    void OnSourceDirChanged();
    void OnDescChanged() { m_bDescChanged = 1; }
    // "..." 1775: the video file on the SD card.
    void OnChooseVideo();
    // "选择目录" 1187: the folder of the generated sources.
    void OnChooseSourceDir();
    // "确定": the first page, the time-out page and the description.
    void SaveDisplaySettings();

    // The touch type byte of the checks: resistive bit 0, capacitive bit 1, the resistive
    // screen's controller in bits 4-6 (TSC2046 0x10, 7845 0x30, NS2009 0x40).
    BYTE PackTouchType() const;
    // The opposite, for the opening.
    void UnpackTouchType(BYTE byType);

    // Controls.
    CStringArray m_arrFirstPages;    // combo 1180
    CStringArray m_arrTimeoutPages;  // combo 10282, "关闭背光" first
    int m_iFirstPage = -1;
    CString m_strFirstPageText;  // what combo 1180 shows at OK
    int m_iTimeoutPage = 0;
    CString m_strTimeoutPageText;  // what combo 10282 shows (typed or chosen)
    CString m_strProjDesc;
    CString m_strVideoPath;
    CString m_strSourceDir;  // edit 1186
    BYTE m_bDescChanged = 0;
    int m_bDownToFile = 0;
    int m_bImportScaled = 0;
    int m_bKeepFlashPos = 0;
    int m_bKeys = 0;
    int m_bMatrixKeys = 0;
    int m_bRs485 = 0;
    int m_bSerial2 = 0;
    int m_bResistive = 0;
    int m_bCapacitive = 0;
    int m_bTsc2046 = 0;
    int m_b7845 = 0;
    int m_bNs2009 = 0;
    int m_bVectorFont = 0;
    int m_bOldCommands = 0;
    int m_bClock = 0;
    int m_bBeeper = 0;
    int m_nTimeoutSec = 0;
    int m_nDefaultBaud = 0;
    int m_iBootVersion = 0;  // combo 1532: "0", "10" to "30"
    int m_keyFuncs[kKeys] = {};
    // The super-user controls may change their values.
    BOOL m_bSuperUserControls = FALSE;

    // Rows of the fixed combos.
    static void GetKeyFuncRows(CStringArray& arrRows);
    static void GetBootVersionRows(CStringArray& arrRows);
};
