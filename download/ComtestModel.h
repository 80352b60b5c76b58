#pragma once
// The diagnostics window "通讯调试" without its widgets: single display commands, the two page
// display jobs and the Unicode font job, the 485 polling settings, free hex text and command
// files, and the receive side (byte count, hex lines, the screen picture and the log into the
// main frame's receive file). Frames go out at once through the immediate sender, except the
// picture request and the log query, which are written straight to the serial control.

#include <initializer_list>
#include <optional>
#include <string>

#include "link/ComtestDlg.h"
#include "platform/core/Arrays.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CWndTimers;

// What the model needs of its window.
class IComtestView {
public:
    virtual ~IComtestView() = default;
    // TRUE: the controls' values into the model's fields; FALSE: the fields into the controls.
    virtual void UpdateData(BOOL bSaveAndValidate) = 0;
    virtual void SetDlgItemText(int nId, const std::string& textUtf8) = 0;
    // Adds a line at the end of the received-bytes list and scrolls to it.
    virtual void AddRxLine(const CString& strLine) = 0;
    // Shows the month calendar in place of the controls it covers, or hides it, shows them
    // again and takes the focus off the date edit.
    virtual void ShowCalendar(BOOL bShow) = 0;
};

class CComtestModel : public CComtestDlg {
public:
    // Control ids.
    enum : int {
        IDD = 1360,
        IDC_BUZZER_ON = 1329,
        IDC_BUZZER_OFF = 1330,
        IDC_CLOCK_OFF = 1331,
        IDC_CLOCK_ON = 1332,
        IDC_SYNC_PC_TIME = 1333,
        IDC_GET_TIME = 1335,
        IDC_VGA_AV = 1336,
        IDC_ARM = 1337,
        IDC_TOUCH_CALIBRATE = 1338,
        IDC_DOWNLOAD_UNICODE = 1369,
        IDC_VIDEO_TERMINAL = 1372,
        IDC_LIST_SD = 1373,
        IDC_LIST_UDISK = 1374,
        IDC_VIDEO_CHANNEL = 1375,
        IDC_CYCLE_DISPLAY = 1376,
        IDC_INDEPENDENT_DISPLAY = 1377,
        IDC_BRIGHTNESS = 1532,
        IDC_PARAM_TYPE = 1533,
        IDC_SET_BRIGHTNESS = 1558,
        IDC_STRING_FIELD = 1563,
        IDC_SET_PARAM = 1578,
        IDC_PARAM_TEXT = 1579,
        IDC_RECEIVE_CLEAR = 1754,
        IDC_DISPLAY_STATE = 10282,
        IDC_485_CMD1 = 1042,  // to 1047
        IDC_485_BAUD = 1794,
        IDC_SEND_HEX = 1325,
        IDC_HEX_TEXT = 1326,
        IDC_SEND_CMD_FILE = 1327,
        IDC_CLEAR_HEX = 1328,
        IDC_CHECK_TEXT = 1339,
        IDC_SEND_TEST_DATA = 1341,
        IDC_COUNT_TEXT = 1041,
        IDC_CHECK_KIND = 10284,
        IDC_RX_LIST = 1264,
        IDC_RX_TOTAL = 1756,
        IDC_RECEIVE_PICTURE = 1749,
        IDC_BIN_TO_BMP = 1753,
        IDC_START_DATE = 1750,
        IDC_PICTURE_FILE = 1751,
        IDC_END_DATE = 1761,
        IDC_LOG_QUERY = 1802,
        IDC_CALENDAR = 1801,
    };
    // The 485 delay edits, instruction 1 to 6.
    static constexpr int k485DelayIds[6] = {1784, 1785, 1787, 1786, 1788, 1790};
    // The receive watchdog of the log query.
    static constexpr UINT kRxTimer = 6;
    static constexpr UINT kRxTimerMs = 500;
    // The received screen picture and the log.
    static constexpr const char* kPictureFile = "D:\\tbmp.bin";
    static constexpr const char8_t* kLogFile = u8"D:\\日志记录.txt";

    CComtestModel(IComtestView& view, CWndTimers& timers);
    // Leaves CZarnApp::m_pComtestDlg and closes the serial port. A receive that runs stays
    // set in the main frame; the next window's picture button ends it.
    ~CComtestModel() override;
    CComtestModel(const CComtestModel&) = delete;
    CComtestModel& operator=(const CComtestModel&) = delete;

    BOOL OnInitDialog();

    // Single commands (the frame by instruction mode where the display has two forms).
    void OnBuzzerOff();
    void OnBuzzerOn();
    void OnClockSwitchOff();
    void OnClockSwitchOn();
    void OnSyncPcTime();
    void OnGetTime();
    void OnSetBrightness();
    void OnVgaAvScreen();
    void OnArmScreen();
    void OnSelectVideoChannel();
    void OnVideoTerminalChanged();
    // The prompt entry "选显示方式" sends nothing.
    void OnDisplayStateChanged();
    void OnTouchCalibrate();
    void OnListSdFiles();
    void OnListUDiskFiles();
    void OnSetParam();
    void OnReceiveClear();

    // Download jobs through the progress window.
    void OnDownloadUnicode();
    void OnCycleDisplay();
    void OnIndependentDisplay();

    // The 485 settings, stored at every change.
    void On485FieldChanged();
    void On485BaudChanged();

    // Hex text and command files.
    void OnSendHex();
    void OnSendTestData();
    void OnClearHex();
    void OnHexTextChanged();
    void OnSendCmdFile();

    // Receiving.
    void OnReceivePicture();
    void OnBinToBmp();
    void OnLogQuery();
    void OnDateEditFocus(int nEditId);
    void OnDateSelected(int nYear, int nMonth, int nDay);
    void OnRxWatchdogTimer(UINT nIDEvent);
    void AddRxCount(int n) override;
    void AppendRxHexLine(const BYTE* pData, int n) override;

    // Sends through a temporary immediate sender and empties the array.
    static void SendFrame(CByteArray& arr);
    // "%04d%02d%02d%02d%02d%02d" of a date text ("2024-3-5", also with '/' or '.', and an
    // optional time "8:30:15" after a blank). FALSE, *pOut untouched, for a text that is not a
    // valid date and time.
    static BOOL FormatDateTime14(CString* pOut, const CString& strDate);
    // A top-down 24-bit BMP of width x height pixels from the bytes as they are. FALSE when the
    // file cannot be written.
    static BOOL WriteBmp24(const CString& strPath, const BYTE* pData, int nWidth, int nHeight);

    // ---- The dialog's fields (data exchange with the controls) ----
    int m_nSentCount = 0;
    CString m_strHexText;    // edit 1326
    CString m_strCheckText;  // edit 1339
    CString m_strCountText;  // edit 1041
    int m_nClockA = 460;
    int m_nClockB = 2;
    int m_iDisplayState = 0;   // combo 10282
    int m_iVideoTerminal = 0;  // combo 1372
    int m_iBrightness = 0;     // combo 1532
    CString m_strField;        // edit 1563
    CString m_strParamText;    // edit 1579
    int m_iParamType = 0;      // combo 1533
    int m_i485Baud = 0;        // combo 1794
    CString m_strStartDate;    // edit 1750
    CString m_strPicFile;      // edit 1751
    CString m_str485Cmd[6];    // edits 1042-1047
    int m_n485Delay[6] = {};   // edits k485DelayIds, 0.5 s units
    int m_nRxTotal = 0;
    BYTE m_bCmdTextMode = 0;
    // Fields of controls that the data exchange reaches directly.
    CString m_strEndDate;           // edit 1761
    int m_iCheckKind = 1;           // combo 10284: 0 none, 1 sum, 2 CRC-16/MODBUS
    CString m_strRxTotalText;       // edit 1756
    CStringArray m_arr485BaudRows;  // the rows of combo 1794

    // The date edit that has the focus (IDC_START_DATE, IDC_END_DATE), 0 when none.
    int m_nDateFocus = 0;

private:
    // A frame of command byte and parameters in the given form, sent at once.
    static void SendCmd(BYTE byCmd, bool bChecksum, std::initializer_list<BYTE> params);
    // The checksum form in instruction mode 1, the plain form otherwise.
    static bool ModeChecksum();
    // Opens the serial port unless it has been opened in this run; FALSE when it fails.
    static BOOL OpenPortOnce();
    void RunPageShowJob();
    // Starts a receive into the main frame's file: creates it, sets the flag and the button
    // text, reopens the port at 115200; FALSE (nothing left changed) when that fails.
    BOOL StartReceive(const CString& strWindowsPath, int nButtonId, const char* pszButtonUtf8);
    // Ends a receive: closes the file and the port, clears the flag.
    void EndReceive(int nButtonId, const char* pszButtonUtf8);
    // Writes the frame to the serial control (the picture request, the log query).
    static void WriteToSerial(const CByteArray& arr);

    IComtestView& m_view;
    CWndTimers& m_timers;
    int m_nLastShown = 0;
    std::optional<int> m_nLastTickTotal;
    int m_nIdleTicks = 0;
};
