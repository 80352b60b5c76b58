#pragma once
// The project management dialog's link services: the immediate sender of short display
// commands, the serial rate, the writer of images saved instead of sent, and the CRC verify
// frame of an exported image. Other windows use them through a temporary object of this class
// that is never shown. The dialog's window is built on top of this class.

#include <vector>

#include "platform/core/Arrays.h"
#include "platform/core/File.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// What the project dialog needs of its window and its two tab pages. An object without a window
// has none: no tab reports an overlap, the order list is empty and there are no buttons.
class IProjSettingView {
public:
    virtual ~IProjSettingView() = default;
    // The overlaps of the tabs' maps, worked out afresh: whether the page area has one, and
    // the first flash block of the partial-bitmap area that has one (-1 for none).
    virtual BOOL PageAreaOverlaps() = 0;
    virtual int PartBmpOverlapBlock() = 0;
    // The page names of the page-management tab's order list, in list order (the entries cut
    // by their prefix).
    virtual void GetOrderPageNames(CStringArray& arrNames) const = 0;
    // The buttons 1095, 1096, 1097, 2 and 1098, disabled while a download runs.
    virtual void EnableDownloadButtons(BOOL bEnable) = 0;
    // Pushes the dialog's members into its controls.
    virtual void RefreshControls() = 0;
};

class CProjSettingDlg {
public:
    // Control ids of template 174, also the window's object names.
    enum : int {
        IDD = 174,
        IDC_TAB = 1059,
        IDC_READ_VERSION = 1069,
        IDC_READ_CONFIG = 1070,
        IDC_CHECK_1071 = 1071,
        IDC_PART_BMP_PAGE = 1072,
        IDC_EXPORT_FULL_INFO = 1073,
        IDC_EXPORT_PART_INFO = 1074,
        IDC_CHAR_SWITCH = 1075,
        IDC_COLOR_256 = 1089,
        IDC_COLOR_16 = 1090,
        IDC_COLOR_18 = 1091,
        IDC_COLOR_24 = 1092,
        IDC_DOWNLOAD_PROJECT = 1095,
        IDC_EXPORT_BIN = 1096,
        IDC_SHOW = 1097,
        IDC_COMM_SETTINGS = 1098,
        IDC_BAUD = 1099,
        IDC_CMD_MODE = 1100,
        IDC_DOWNLOAD_FONTS = 1101,
        IDC_SEND_CRC_FILE = 1140,
        IDC_START_VERIFY = 1141,
        IDC_VERIFY_FRAME = 1142,
        IDC_DETECT_BAD_BLOCKS = 1152,
        IDC_STARTUP_LOGO = 1459,
        IDC_FIXTURE_PROJECT = 1505,
        IDC_SYNC_BAUD = 1547,
        IDC_INCLUDE_FULL_BMP = 1552,
        IDC_INCLUDE_PART_BMP = 1553,
        IDC_FIXTURE_FONTS = 1554,
        IDC_FIXTURE_CPU = 1556,
        IDC_GOTO_CPU = 1557,
        IDC_GOTO_PICTURE = 1558,
        IDC_GOTO_FONT = 1559,
        IDC_GOTO_FAULT = 1560,
        IDC_FONT_CHECK = 1682,
        IDC_EXPORT_PAGE_TEXT = 1684,
        IDC_FLASH_PAGE_SIZE = 10282,
    };

    // Bytes the serial writer hands to the control at a time.
    static constexpr int kSerialChunk = 1024;

    // Sends the bytes over the current link and empties the array. Nothing happens while
    // images go to files; nothing is sent on the CAN link or without a link. A link that does
    // not open, and a write that fails, are reported to the user. TRUE when every byte went
    // out; the callers that must say where a send went use it.
    BOOL SendToDisplay(CByteArray& arr);

    // The writers. Serial: 1 sent, -1 failed (reported). Parallel: the bytes sent, 0 when the
    // display stayed busy past the time-out, -1 when the port cannot be had. USB: 1 sent, -1
    // failed.
    int SerialSend(const CByteArray& arr);
    int ParallelSend(const CByteArray& arr);
    int UsbSend(const CByteArray& arr);

    // Shows the picture of the item selected on the page in CZarnApp::m_pDownDoc at the item's
    // place (1B 29, checksum form in every mode). An item without a picture sends nothing.
    // Defined with the downloads (download/ProjSettingDlgShow.cpp), which see the page.
    void ShowSelectedPicture();

    // Waits n microseconds (nothing below 1) on the link's clock.
    static void DelayMicroseconds(int n);

    // Opens the serial control's port if it is closed and sets it to "<rate>,n,8,1", leaving it
    // open. 1 when the port takes the rate, 0 when not (the caller says so).
    int SetSerialSettings(int nBaudRate);

    // Writes an image built at the running index into an open file: allSizeIndex bytes of the
    // array, or the whole array while allSizeIndex is below 4. 1; a write that fails throws
    // CFileException.
    static int WriteStreamToFile(CFile& file, const CByteArray& arr);

    // Appends the string's bytes, without a terminator.
    static void AppendStringBytes(const CString& str, CByteArray& out);

    // CRC-16/XMODEM (polynomial 0x1021, no reflection, no final XOR), a nibble at a time,
    // continuing from wCrc: chaining blocks gives the CRC of their concatenation. "123456789"
    // from 0 gives 0x31C3.
    static WORD Crc16Ccitt(const BYTE* pData, int n, WORD wCrc);

    // Appends the verify frame of an exported image file: the head of the instruction mode,
    // the records' length L (high byte first), then for every data record of the file 1B, its
    // command, its address bytes and the CRC of its data blocks (high byte first). A file that
    // does not open is reported and nothing is appended.
    void BuildCrcVerifyFrame(const CString& strPath, CByteArray& out);

    // Flash blocks of nBlockBytes that one full-screen picture of the page takes: width x
    // height bytes, doubled for 16-bit colour, halved for 8 colours.
    static int FullScreenBlocks(int nWidth, int nHeight, int nColorNum, int b16Bit,
                                int nBlockBytes);

    // Waits until the serial control reports the chunk of nBytes sent; false after the line
    // time of the chunk plus the link's time-out.
    static bool WaitForSendDone(int nBytes);

    // ---- The dialog's display commands (ProjSettingDlgCommands.cpp). Each handler works on
    // the members below, which its window has read from the controls first. ----
    // "读取系统版本" and "读取显示器配置信息": the query goes out and the display's answer is
    // shown, or that none came (the answer comes back over the serial port only).
    void OnReadVersion();
    void OnReadConfig();
    // How long the first byte of an answer is waited for.
    static constexpr unsigned kReplyWaitMs = 1000;
    // Combo 1100 chose m_iCmdMode: asks nothing, tells the new mode, stores it and tells the
    // display.
    void OnSelchangeInstructionMode();
    // Push-like check 1075: asks, then flips the character switch and tells the display.
    void OnCharSwitch();
    // Push-like check 1072 after its click flipped m_bPartBmp256.
    void OnPartBmpPageSize();
    // Check 1459: stores m_bStartupLogo as the project's logo flag and tells the display.
    void OnStartupLogo();
    // Combo 1099 chose m_iBaudRow: tells the display at the rate in use to change to the row's
    // rate, then the link follows.
    void OnSelchangeBaud();
    // "同步": the same at 115200 baud.
    void OnSyncBaud();
    void OnGotoPicture();
    void OnGotoFont();
    void OnGotoFault();
    void OnGotoCpu();
    void OnDetectBadBlocks();
    void OnStartVerify();
    // Asks for a file and sends its verify frame.
    void OnSendCrcFile();
    // The frame of the instruction-mode change from nOldMode to nNewMode.
    static std::vector<BYTE> BuildCmdModeFrame(int nOldMode, int nNewMode);
    // The baud frame of row nRow with the screen code, in the current mode.
    static std::vector<BYTE> BuildBaudFrame(int nRow);

    // ---- Opening, colour mode, flash pages and the include checks (project/) ----
    // The dialog's part of the opening: flash page size, instruction mode, colour mode (which
    // applies the colour count to the open pages), baud rows and logo.
    void InitSettings();
    // Radio 1089 to 1092 (m_iColorMode 0 to 3).
    void OnColorMode();
    // Combo 10282 chose m_iFlashPageSize.
    void OnSelchangeFlashPageSize();
    // Checks 1552 and 1553.
    void OnIncludeFullBmp();
    void OnIncludePartBmp();
    // Closing from the title bar: FALSE (refused, told) while a tab reports an overlap.
    BOOL CanClose();

    // ---- Downloads and exports (download/) ----
    // The project download; with bDisableButtons the dialog's buttons are off while it runs.
    void DownloadProject(BOOL bDisableButtons);
    void ExportBin();
    void DownloadToFixture();
    void DownloadFontsToFixture();
    void DownloadCpuToFixture();
    void DownloadFonts();
    // The two picture-location text exports; each asks for its file.
    void ExportFullBmpInfo();
    void ExportPartBmpInfo();
    // The exports' texts written to strPath; FALSE when the file could not be created (told).
    static BOOL WriteFullBmpInfo(const CString& strPath);
    static BOOL WritePartBmpInfo(const CString& strPath);

    // The dialog's members (the controls' values).
    int m_iCmdMode = 0;          // combo 1100: 0 "短", 1 "校验和", 2 "CRC校验"
    int m_bCheck1071 = 0;        // kept without effect
    int m_bCharSwitch = 0;       // character switch state (1075)
    int m_iColorMode = -1;       // radios 1089-1092
    int m_bPartBmp256 = 0;       // check 1072: set for 256, clear for 512 bytes
    int m_bVerifyFrame = 0;      // check 1142: append a verify frame to the exported image
    int m_iFlashPageSize = -1;   // combo 10282: 0 "FlashPage_512", 1 "FlashPage_2048"
    int m_bStartupLogo = 0;      // check 1459
    int m_bIncludeFullBmp = 1;   // check 1552
    int m_bIncludePartBmp = 1;   // check 1553
    int m_bFontCheck = 0;        // check 1682, kept without effect
    CStringArray m_arrBaudRows;  // combo 1099
    int m_iBaudRow = -1;
    CString m_strCharSwitchText{u8"关"};
    CString m_strPartBmpPageText = "512";

    // The window and its tabs; null for an object without a window.
    IProjSettingView* m_pView = nullptr;

private:
    // Sends the frame through the immediate sender; with bPause waits 5 ms afterwards.
    void SendFrame(const std::vector<BYTE>& bytes, BOOL bPause);
    // Sends a query and tells the user the display's answer, or that none came.
    void AskDisplay(const std::vector<BYTE>& frame, const char* pszWhatUtf8);
    // Sends the frame over the serial port and returns what the display answered (empty: no
    // answer, or the port failed, which is told; m_bAskSent says whether the frame went out).
    std::vector<BYTE> AskOverSerial(const std::vector<BYTE>& frame);
    bool m_bAskSent = false;
    // Buttons and controls of the window, when there is one.
    void EnableButtons(BOOL bEnable);
    void Refresh();
    BOOL RefuseOverlaps(const char* pszCaptionUtf8);
    // The port does not take the chosen rate: told, and the combo shows row 1.
    void RefuseBaudRow();
};
