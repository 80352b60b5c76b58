#pragma once
// The application object: every setting and every piece of state that more than one window
// needs. Other parts of the designer read and write its members directly through `theApp`.

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CmdTarget.h"
#include "app/PageProps.h"
#include "app/RecentFileList.h"
#include "app/SendDataParam.h"
#include "app/SharedPictureKeys.h"
#include "app/UnitProperties.h"
#include "platform/core/Arrays.h"
#include "platform/core/Rect.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CDC;
class CMainFrame;
class CItemArray;
class CItemBase;
class CZarnDoc;
class CComtestDlg;
class CMscomm1;
class UsbDisplayPipe;

class CZarnApp : public CCmdTarget {
public:
    CZarnApp();
    ~CZarnApp() override;
    CZarnApp(const CZarnApp&) = delete;
    CZarnApp& operator=(const CZarnApp&) = delete;

    // What the start-up argument asks for.
    enum class StartupArg { None, Project, Page };
    // A last six characters of exactly ".vproj" is a project; anything else a page file.
    static StartupArg ClassifyStartupArgument(const CString& arg);

    // The model steps of start-up: the program folder again, conf.dll, and the default
    // C-source folder made absolute.
    void LoadStartupSettings();
    // Draws a text (GBK) from (x, y) to the right with the dot-matrix font of the size code
    // (0 = 16, 1 = 24, 2 = 32 pixels square cells), every dot x zoom by y zoom pixels. Stops at a
    // character whose font file is missing; a lead byte at the end of the text is left out.
    // Defined with the glyph cells (items library).
    void AddTextChars(CDC* pDC, const CString& strText, int x, int y, COLORREF clrColor,
                      int nSizeCode, int nZoomX, int nZoomY);

    // ---- Start-up, file types and the application's commands ----
    // The start-up sequence; FALSE ends the program before its event loop. Defined with the
    // windows (ui/frame/ZarnAppInit.cpp), which make the main frame.
    BOOL InitInstance();
    CString m_strStartupArg;  // the one optional start-up argument, set before InitInstance
    // Registers a file type for the desktop (FileTypes.h); FALSE when a file could not be
    // written. Sets m_bFileTypesChanged when it wrote anything.
    BOOL RegisterFileType(const CString& strExt, const CString& strProgId,
                          const CString& strDescription, int nIconIndex);
    BOOL m_bFileTypesChanged = FALSE;
    CRecentFileList m_recentFileList{4};
    int m_nNextPageIndex = 0;  // page index of the next page of the project

    BOOL OnCommand(UINT nID) override;
    BOOL OnUpdateCommand(CCmdUI* pCmdUI) override;
    void OnAppAbout();
    // "帮助文档": opens the help window unless one is open (m_bHelpOpen).
    void OnHelpDoc();
    // Command 32838: the display settings dialog, modally.
    void OnDisplaySettings();
    // Commands on page documents, routed after the application's own (DocManager.h); set
    // by the program's start-up.
    CCmdTarget* m_pDocManager = nullptr;
    // The download commands (download/DownloadCommands.h), tried before the pending ones; set by
    // the program's start-up.
    CCmdTarget* m_pDownloadCommands = nullptr;

    // ---- Page documents (document/ZarnAppDocs.cpp) ----
    // Opens a page file in a new page frame, or activates its frame when it is open already;
    // an empty path makes a new, empty page. Null when the page cannot be read (reported).
    CZarnDoc* OpenDocumentFile(const CString& strPath);
    // A page of the open project's list takes the page number of its entry and counts as the
    // project's (m_bInProject), however it was read (document/ZarnAppProject.cpp). Other pages
    // keep theirs.
    void TakeProjectEntry(CZarnDoc* pDoc) const;
    // Asks once whether to save the modified pages; Yes saves each (SavePage), No drops their
    // changes. FALSE when a save failed or was cancelled: nothing closes then.
    BOOL SaveAllModified();
    // Saves a page (Ctrl+S, and before it closes): a page of the open project into the project
    // folder under its page file name; another page to its own file, or to a file the user
    // chooses when it has none or was read at another panel size than its file holds (its file
    // is not silently changed to the size it was adapted to). The page then belongs to the file
    // it was saved to. FALSE when not saved.
    BOOL SavePage(CZarnDoc* pDoc);
    // Closes every page frame without asking.
    void CloseAllDocuments();
    // Whether an open page belongs with the open project: every page while no project folder
    // is set; with one, a page without a file yet or one whose file lies in that folder. A page
    // opened from another folder keeps its own file: it is saved there and never stands in for
    // the project's page of its name in the page table, the page order or a download.
    BOOL IsProjectPage(const CZarnDoc* pDoc) const;
    // The open pages IsProjectPage takes: those of the project's page list in its order, then
    // the others in document order (all open pages in document order without a project).
    std::vector<CZarnDoc*> GetProjectPages() const;
    void OnOpenPage();
    // Command 32903: the page files chosen are opened and imported one after another
    // (CZarnDoc::OnImportPage) with m_bBatchImport set; a file that cannot be opened ends the
    // batch. FALSE when cancelled or ended so. Defined with the page import
    // (document/ZarnDocImport.cpp).
    BOOL OnBatchImportPages();
    void OnFileNew();
    // Opens entry nIndex of the recent-file list; an entry that cannot be opened leaves it.
    BOOL OpenRecentFile(int nIndex);
    // The project given at start-up: reads its page list, opens its pages and reads its
    // "config.properties". A project file that cannot be read is reported and the program
    // starts without a project.
    BOOL OpenStartupProject(const CString& strPath);

    // Settings file (conf.dll in the program folder).
    void LoadConf();
    void SaveConf();
    void SetPixelFormatFromColors(int nColors);
    // Moves an item rectangle read from a page of another screen size: the first corner is
    // scaled by m_fLoadScale (truncated, 16-bit), the second keeps its 16-bit offset from it.
    // A rectangle whose first corner lies at x or y 2000 or beyond (kept off the page) stays.
    void ScaleRectToScreen(CPoint* topLeft, CPoint* bottomRight);

    void InitBaudTables();

    // Per-project settings: "config.properties" in the project folder, one "key=value;" per
    // line, closed by "param_config=end;". The pairs are kept in m_arrConfig in file order.
    void LoadConfigProperties();
    CString GetConfigValue(const CString& strKey) const;
    // Refuses (with a message) what the file could not hold: a value with ';' or a line
    // break, the value "end", a key with '=', ';' or a line break.
    void SetConfigValue(const CString& strKey, const CString& strValue);
    void SetConfigInt(const CString& strKey, int nValue);
    void RebuildUserFuncs();
    void SaveFontTypeDown();
    void SaveKeyboardType(BYTE type);

    // Page table, built from the project's open pages (GetProjectPages;
    // document/ZarnAppPageTable.cpp). The build numbers the pages: each page, its items and its
    // background picture learn the page's record index, and a page of type 2 its picture index.
    void BuildPageTable();
    void FindPageTableIndex(const CString& strPageName, int* pIndex);
    void GetPageNoList(CString* pText, WORD* pCount);
    int FindBackgroundPictureIndex(const CString& strPicName);

    // Text and file names. Stored paths may use '\\' or '/'.
    static CString GetFileTitleFromPath(const CString& strPath);
    static CString GetFileNameFromPath(const CString& strPath);
    // The path up to and including its last separator ('/' or '\\'); empty without one.
    static CString GetFolderFromPath(const CString& strPath);
    static CString MakePageFileName(const CString& strTitle);
    static BOOL IsSamePageName(const CString& a, const CString& b);
    static BOOL IsSameTextNoCase(const CString& a, const CString& b);
    static void SplitAtSemicolon(const CString& strSource, CString* pLeft, CString* pRight);
    static CString PopSemicolonField(CString* pOut, CString& strSource);
    // Grows arrOut to hold every field; entries after the last field keep their text.
    static void SplitAtCommas(const CString& strSource, CStringArray& arrOut);
    static CString IntToString(int nValue);
    static CString LookupString(int nCount, const CString& strKey, const CString arrKeys[],
                                const CString arrValues[]);
    short GetIntByKey(const CString& strKey) const;
    static int FindFunctionName(const CString& strText, const CString& strName, int nStart);
    // Puts the text on the clipboard installed with SetClipboard; FALSE without one.
    BOOL CopyTextToClipboard(const CString& strText);

    // Item names and pictures.
    void AddUniqueName(const CString& strName);
    void ReplaceUniqueName(const CString& strOld, const CString& strNew);
    static float GetPreviewScale(const CRect& rcBox, int w, int h);
    void FreePixelCache();
    // The lookups over the picture pool and the open pages below are defined with the page
    // document (document/ZarnAppPictureHelpers.cpp); they work on the kind code and the
    // CItemBase fields, so that every picture item class takes part.
    // Appends the names of the pool objects' owning items of kind nKind, in pool order, and adds
    // their number to *pCount (when given): bitmaps (16) always, buttons (70) and animations
    // (106) only while their top edge lies above y 2000; other kinds give nothing.
    void CollectItemNames(int nKind, std::vector<CString>& vecNames, int* pCount) const;
    // The owning item of the first pool object whose owner is a bitmap, button or animation
    // named exactly strName; null for an empty name or when there is none.
    CItemBase* FindPictureItemByName(const CString& strName) const;
    // After pool entry nPoolIndex got a new picture: every bitmap item of the open pages'
    // current lists that shows it takes the size w x h from its top-left corner. A page whose
    // item changed is marked modified. pDoc is not used.
    void ResizeBitmapItemsSharing(CZarnDoc* pDoc, WORD nPoolIndex, short w, short h);
    // For the page import: every button of the list that shares a picture takes m_SeqTag of its
    // source, the button that owns the picture it shows under the key the copy names (its links
    // are made already, on the page or another one). Returns 0.
    int ResolveSharedButtonPictures(CItemArray& arrItems);
    // ---- Paste copies and their sources (document/SharedCopies.cpp) ----
    // The folder in whose pages the page's copies and sources are linked: the page's
    // m_strPictureFolder, else the folder of its file; a page without a file (or no page)
    // belongs to the open project's folder.
    CString GetPictureFolder(const CZarnDoc* pPage) const;
    // The pool entry whose picture a paste copy of the kind on pPage shows, its source stored
    // under nKey in the page's folder: an owner of the kind with that key on pPage itself; else
    // the first such owner of another open page of the folder, in pool order; else the entry
    // noted last for that source (its page closed, or the source deleted). -1 for none.
    int FindSharedSource(int nKind, int nKey, const CZarnDoc* pPage) const;
    // A paste copy of source (showing its picture) goes onto pPage: it names the source by its
    // key, or by the key the source takes in pPage's folder when that is another one. Nothing
    // for an item that is no paste copy.
    void NameSharedSource(CItemBase& copy, const CItemBase& source, const CZarnDoc* pPage);

    // ---- Single-item files (".ctrl" in the controls folder of the data folder) ----
    // The word that ends the stem of a file of the kind ("zbmp" for a bitmap; 71, the selected
    // buttons, is "button"); empty for a kind without one.
    static CString ControlKindWord(int nKind);
    // The file an export writes for the path chosen in its save dialog: a chosen ".ctrl" ending
    // (case-sensitive) is replaced by "_" + word + ".ctrl"; any other name gets "_" + word.
    static CString MakeControlFileName(const CString& strChosen, int nKind);
    // The kind a file name stands for: the first word, in a fixed order, whose "_" + word ends
    // the path's stem (the extension is dropped when its '.' follows the last '_'). -1 for no
    // match, and with the message "导入控件的名字格式不正确！" for a name without '_'.
    static int CheckImportControlName(const CString& strPath);
    // The folder the ".ctrl" dialogs start in, made when missing.
    CString GetControlsFolder() const;
    // Export of the item to a file the user names (canvas/ZarnAppControls.cpp); FALSE when
    // cancelled, for a kind without export, or when the file could not be written (reported;
    // a file is written whole or not at all).
    BOOL ExportControl(CItemBase* pItem, CZarnDoc* pDoc);
    // The same for the selected buttons of the page (the multi-select tool's export).
    BOOL ExportSelectedButtons(CZarnDoc* pDoc);

    // Rows of the panels' combo boxes (the window code puts them into the widgets).
    void FillUserFunctionCombo(CStringArray& arrRows) const;
    void FillFontSizeCombo(CStringArray& arrRows) const;
    // The next two are defined with the page document (document/ZarnAppPictureHelpers.cpp).
    // "请选择背景", then the background picture name of every open page of type 2. Returns the
    // row to select: the last row equal to strCurrent, else 0.
    int FillBackgroundPictureCombo(CStringArray& arrRows, const CString& strCurrent) const;
    // Appends the animation names (CollectItemNames of kind 106) to the caller's rows. Returns
    // the row of the last appended name equal to strCurrent, else 0 (the caller's first row).
    int FillAnimationNameCombo(CStringArray& arrRows, const CString& strCurrent) const;

    // Baud tables and display codes.
    int* GetBaudTable();
    // The rows a rate list offers from the active table: eight, and the ninth, the custom rate,
    // only when the table holds one (the entry is 0 otherwise).
    int GetBaudRowCount();
    int GetBaudRateAt(int nIndex);
    int FindBaudIndex(int nRate);
    BYTE GetScreenTypeCode() const;
    int GetColourFormatCode() const;
    static COLORREF SwapRedBlue(COLORREF clr);
    void FormatKeyFunctions(CString* pOut) const;

    // The display link: ports and the show-mode frame. Defined in link/ (target zarn_link);
    // whatever calls them links that library.
    // Opens the serial control's port with the link settings (COMn, "%d,%c,8,1" of the rate and
    // the parity letter, binary input, both thresholds 1) and discards what was waiting. 1
    // opened (or images go to files), 0 not, with a message.
    int OpenSerialPort();
    // Makes the current link ready for a send: 1 ready (always while images go to files), 0 not
    // (the reason shown).
    int OpenCommPort();
    // The serial port's first opening in this run: OpenSerialPort unless m_bPortOpened is set,
    // which it sets only on success, so that a failed opening can be tried again. 1 when open.
    int OpenSerialPortOnce();
    // The serial port's first opening before a download: OpenSerialPortOnce on the serial link.
    // Every other link sends without it, so nothing is opened there and the result is 1.
    int OpenSerialLinkOnce();
    // COM1 to COM19 as far as they exist, as rows "COMn"; *pSel becomes the row of m_iComPort
    // (which becomes the last port found when it is not among them).
    void EnumComPorts(CStringArray& arrRows, int* pSel);
    // Appends the paths of the attached USB displays of interface class nClass (0 or 1).
    void EnumUsbDevices(int nClass, CStringArray& arrPaths);
    // Copies the interface path and says whether its pipe opens (it is closed again at once).
    BOOL GetDevicePath(const std::string& strInterface, CString* pPath);
    // Finds the USB displays, chooses m_strUsbPath, sets m_iUsbPacketSize and opens the pipe
    // into m_hUsbDevice; with bOfferDialog the link settings dialog lets the user choose when
    // the choice is unclear.
    void SelectUsbDevice(BOOL bOfferDialog);
    // 1 when a CAN adapter is attached, else 0 with a message.
    int FindCanDevice();
    // The show-mode frame 1B 7A 01 m Sum16 at allSizeIndex.
    void AppendEscZFrame(CByteArray* pImage);
    static int EscZFrameLength() { return 6; }

    CMainFrame* GetMainFrame() const { return m_pMainWnd; }

    // Flash placement of the widget pictures (app/ZarnAppFlash.cpp). A block holds 256 pages of
    // m_iPageBytes bytes; the next free place is (m_iNextBlock, m_iNextPage).
    // Moves the next free place on by nPages pages, carrying every 256 pages into the next block.
    void AdvanceFlashPos(int nPages);
    // Moves the next free place forward to nEnd (pages counted from block 0, page 0) when it
    // lies before it; never back, so that pictures placed since keep their places to themselves.
    void KeepNextFlashPosBehind(long long nEnd);
    // Gives a new picture of nPages pages the next free place and moves it on; warns (without
    // stopping anything) when the picture ends past the picture area.
    void TakeFlashPos(int* pBlock, int* pPage, int nPages);
    // Pages of the picture area: 0x20000 (512-byte pages) or 0x80000 (m_bBigPage).
    int GetPictureAreaPages() const;

    CMainFrame* m_pMainWnd = nullptr;

    // Link settings.
    std::unique_ptr<UsbDisplayPipe> m_hUsbDevice;  // open USB write pipe, for one send
    std::unique_ptr<CMscomm1> m_comm;              // the serial-port control, never null
    int m_iLinkType = 0;  // 0 serial, 1 parallel port, 2 USB, 3 CAN, 4 none
    int m_iComPort = 1;
    int m_iParity = 0;  // 0..4 = n, o, e, m, s
    int m_iBaudRate = 9600;
    int m_iOverTime = 10;     // seconds
    int m_iCharInterval = 2;  // microseconds
    int m_iUsbInterval = 2;   // milliseconds
    int m_arrBaudA[9] = {};
    int m_arrBaudB[9] = {};
    int m_bBaudTableB = 0;
    int m_iRateStart = 115200;
    int m_bCheckBusy = 0;
    int m_bPortOpened = 0;            // the serial port opened once in this run
    std::atomic<int> m_bSendDone{0};  // set by the serial event handler, read by the worker
    int m_bDownToFile = 0;
    CArray<CSendDataParam> m_arrSendParams;
    CByteArray m_arrSendBuf;
    CStringArray m_arrUsbPaths;
    CString m_strUsbPath;
    int m_iUsbPacketSize = 1024;
    CComtestDlg* m_pComtestDlg = nullptr;
    CString m_strLastHexText;  // the diagnostics window's hex text, kept until the program ends
    CString m_str485ListA;     // the diagnostics window's 485 instructions, each and ","
    CString m_str485ListB;     // its 485 delays, each as "%d,"
    int m_485BaudRate = 9600;

    // Protocol and panel.
    int m_bLongCmd = 0;  // 0 short, 1 checksum, 2 long
    int m_bSeriCmdO = 0;
    int m_iPageAlign = 512;
    int m_iBootVer = 0;
    int m_b16Bit = 0;
    int m_b18Bit = 0;
    int m_b24Bit = 0;
    int m_iColorDepth = 255;  // 0 palette, 1 16-bit, 2 18-bit, 3 24-bit, 255 not chosen yet
    int m_iPageBytes = 512;
    int m_bBigPage = 0;
    int m_iScreenWidth = 0;
    int m_iScreenHeight = 0;
    int m_bVertScreen = 0;
    int m_bFullBmp = 1;
    int m_bPartBmp = 1;
    int m_iNextPage = 0;
    int m_iNextBlock = 0;
    int m_iMaxFlashPos = 0;
    int m_iMaxFlashPages = 0;

    // Objects and tables.
    CObArray m_bmpObjArray;           // the picture object pool; entries are never removed
    CSharedPictureKeys m_sharedKeys;  // links of the paste copies to their sources' pictures
    CArray<CPageProps> m_arrPageProps;
    int m_nPageCount = 0;
    int m_nBgPicCount = 0;
    COLORREF* m_pPageBgPixels = nullptr;
    COLORREF* m_pPageBgCur = nullptr;
    CStringArray m_arrPageOrder;
    CByteArray m_arrConfigData;
    CArray<UnitProperties> m_arrConfig;
    CArray<UnitProperties> m_arrUserFuncs;
    std::vector<CString> m_vecItemNames;
    std::map<CString, std::vector<COLORREF>> m_mapPixelCache;
    CString m_strGenHeaderText;

    // Download job.
    CString m_strDownFile;
    int m_iDownKind = 0;
    int m_iDownMode = 1;  // 1 normal, 2 production fixture board
    CZarnDoc* m_pDownDoc = nullptr;
    CString m_strUnicodeFile;
    int m_iFontDownParam = 0;
    int m_nUserFontIndex = 0;  // kind of the user font job (0 to 9)
    int m_iCpuBaudIndex = 6;   // baud row chosen when the last MCU upgrade started
    CString m_strShowPageList;

    // Editor state.
    BYTE m_iToolKind = 19;
    int m_iMenuItemKind = 0;
    int m_bItemCopied = 0;
    int m_bTextCopyMode = 0;
    int m_iPasteNameSeq = 0;
    BYTE m_bTraceItems = 0;
    BYTE m_bPreview = 0;
    BYTE m_bAllSameKind = 0;
    BYTE m_bHelpOpen = 0;
    BYTE m_bRubberBand = 0;
    WORD m_cxPageWindow = 0;
    WORD m_cyPageWindow = 0;
    int m_bPickPageRange = 1;
    BYTE m_bPickRangeStart = 0;
    BYTE m_bPickRangeEnd = 0;
    WORD m_wItemSeq = 1;
    int m_iCtrlCount = 0;
    float m_fLoadScale = 0.0f;
    int m_iPageFileFlag = 1;
    BYTE m_bPoolIndexMoved = 0;
    BYTE m_bFreeingPool = 0;
    BYTE m_bBatchImport = 0;
    BYTE m_bKeepImportFlashPos = 0;
    int m_iShowMode = 0;
    int m_hasLogo = 0;
    BYTE m_bSuperUser = 0;
    BYTE m_bKeyboardType = 0;
    BYTE m_bTouchType = 0;
    BYTE m_bCommType = 0;
    BYTE m_bRTC_Di = 0;
    BYTE m_key1Func = 0;
    BYTE m_key2Func = 0;
    BYTE m_key3Func = 0;
    BYTE m_key4Func = 0;
    BYTE m_key5Func = 0;
    BYTE m_key6Func = 0;
    BYTE m_key7Func = 0;
    int m_iFontTypeDown = 0;
    WORD m_iTimeOutSec = 0;
    int m_bScaleOnLoad = 0;
    BYTE m_bLastPicPng = 1;

    // Paths and texts.
    CString m_strExeDir;      // the data folder, without trailing separator
    CString m_strSysFileDir;  // m_strExeDir + "/sys_file/"
    CString m_strDefGenCDir;
    CString m_strGenCDir;
    CString m_strSourceDir;  // the generated sources' folder as last chosen or typed
    CString m_strCpuBytesDir;
    CString m_strFirstPage;
    CString m_strTimeOutPage;
    CString m_strVideoSdPath;
    CString m_strPageRela;
    CString m_strLastDir;
    CString m_strOutDrive;
    int m_iConfVersion = 0;

    // ---- Open page documents and the operations on their selected items (document/ZarnDoc.cpp,
    // ZarnAppAlign.cpp, ZarnAppDelete.cpp, ZarnAppLayer.cpp) ----
    // The open page documents in the document template's order. Not owned: a page lives as long
    // as its frame; it leaves the list when it closes or is destroyed.
    std::vector<CZarnDoc*> m_arrOpenDocs;
    void AddDocument(CZarnDoc* pDoc);
    void RemoveDocument(CZarnDoc* pDoc);

    // 1 for an item of a picture kind (kind::IsPictureKind), else 0.
    static int IsPictureKind(const CItemBase* pItem);
    // nType: 1 left/top, 2 centre, 3 right/bottom, 4 equal spacing, 5 smart (moves nothing).
    void AlignSelectedControls(int nType, CZarnDoc* pDoc);
    // Deletes the item at nIndex with the items that belong to it. From 0xFFFF on, the low 16
    // bits are the index and no undo snapshot is taken. 1 when something was deleted.
    int DeleteSelectedObjects(CZarnDoc* pDoc, int nKind, int nIndex);
    // Removes, from every open page, the picture items of kind nKind that show pool entry
    // nPoolIndex as shared copies.
    void RemoveSharedCopies(int nKind, int nPoolIndex);
    void MoveCtrlToBottom(CZarnDoc* pDoc, int nIndex);
    void MoveCtrlToTop(CZarnDoc* pDoc, int nIndex);

    // ---- Canvas helpers (canvas/ZarnAppCanvas.cpp) ----
    // TRUE when some item of the page's current list has left < x < right and top < y < bottom.
    static BOOL HitAnyItem(CZarnDoc* pDoc, int x, int y);
    // The background picture object of the first open page of type 2 whose background name is
    // strName (exact); null when none.
    CObject* FindPageBackground(const CString& strName);

    // ---- The project's pages (document/ZarnAppProject.cpp) ----
    // Opens every page of the main frame's list from the project folder. FALSE when old ".pg"
    // names were given the ".pgs" ending first: the caller calls it once more. A page that
    // fails to open is listed but otherwise skipped.
    BOOL OpenProjectPages();
    // Command 32819. Asks before closing an open project, lets the user choose the project file
    // and reads it; then asks to save each modified page (Yes/No/Cancel), writes the old
    // project file, closes the old pages and opens the new project's pages and settings.
    // Cancelling any step, or a project file that cannot be read, leaves the open project as
    // it was. TRUE when the new project was opened.
    BOOL OnOpenProject();
    // Opens the project file strPath as OnOpenProject does after its file dialog.
    BOOL OpenProjectFile(const CString& strPath);
    // Command 32820: saves every modified page, then writes the project file (which must
    // exist). FALSE when something could not be written (reported).
    BOOL OnSaveProject();
    // Saves the modified pages, closes every page and empties the settings key list. FALSE
    // when a page was not saved (its save dialog cancelled, or a failure reported): then every
    // page stays open with its changes.
    BOOL SaveAndCloseAllPages();
    // Moves entry nIndex of the page list down, up (bUp) or to the top (bUp and bToTop); every
    // page is saved, closed and opened again in the new order, and the project's settings are
    // read again. FALSE (nothing moved) for a move past either end, and when a page was not
    // saved (every page stays open then).
    BOOL MovePageEntry(BOOL bUp, BOOL bToTop, int nIndex);
    // Every open page of the project takes the colour count (current format) and is saved;
    // then the project file is written when a project is open.
    void ApplyColourCountToAllPages(int nColors);
    // Opens every page of the project's page list whose frame is closed (each takes its entry's
    // page number, as every read of a project page does), so that a project download sends
    // them all. FALSE at the first page that cannot be read (reported, naming it).
    BOOL LoadClosedProjectPages();
    // Fills m_arrPageOrder with the project's open pages' file names when it is empty.
    void InitPageOrder();
    // Gives every pool picture that still has its item a new flash place from block 0 page 0
    // on, in pool order, marks the items' pages modified and saves the project
    // (document/ZarnAppDefragment.cpp).
    void DefragmentPartBmps();
    // An 800 x 480 project in 24-bit colour: the frame and every open page take the values of
    // the 24-bit profile of that size from the profile file (marked modified); nothing for
    // another panel or without that profile (project/ZarnAppDeviceProfile.cpp).
    void Apply24BitDeviceProfile();
    // 0, or 1 when the download order begins with a logo page ("LOGO.PGS" or "LOGO" in any
    // case) and the project's first open page has its own background picture; 17 when that is
    // the only page of the order.
    int GetLogoMode();

private:
    CString ConfPath() const;
    // The project pages' shared steps (document/ZarnAppProject.cpp).
    BOOL SaveModifiedPages(bool bAsk);
    void CloseAllPages();
    void RepairSharedPictureIndices();
};

extern CZarnApp theApp;
