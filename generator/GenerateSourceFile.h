#pragma once
// The generator: one object per run turns the open pages into the configuration text, its
// download frames (CZarnApp::m_arrConfigData) and the C sources for the display's
// microcontroller ("SysConfig.txt", "UserFunction.h", "UserFunction.c" and, for a project note
// of two characters XY, "UserFunction_XY.c"). It also holds the name and bounds checks and the
// small lookups that the item record writers share.
//
// The configuration text has no line breaks: sections "<BMP>" … "</BMP>" of records
// "<P bmpIndex=\"K\">" … "</P>", tags "<name>value</>". Order of the final text: the logo block
// (the logo page's record and sections), "<INIT_VALUE>" with the global record, "<PAGE_INFO>"
// with the page records, then the item sections that hold records beyond the logo page's.
//
// Download frames, in order: the track frames of the moving pictures, the logo frame 1B 5C 01 m
// Sum16, the text header 1B 2E 06 L N R Sum16 (16-bit values low byte first), the text and 0xFF
// to whole flash pages.

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/UnitProperties.h"
#include "generator/FuncDefClass.h"
#include "generator/RecordKind.h"
#include "generator/RecordWriters.h"
#include "platform/core/Point.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CBaseObj;
class CItemBar;
class CItemBase;
class CItemBmp;
class CItemButton;
class CItemCams;
class CItemCartoon;
class CItemCtrlLine;
class CItemDial;
class CItemEdite;
class CItemFont;
class CItemGrid;
class CItemList;
class CItemMarquee;
class CItemMvCt;
class CItemSlider;
class CItemTable;
class CItemVideo;
class CZarnDoc;

class CGenerateSourceFile {
public:
    // Sends m_arrConfigData as job DOWN_CONFIG through the progress window; returns when the
    // window has closed.
    using ConfigSender = std::function<void()>;

    explicit CGenerateSourceFile(const CRecordWriters& writers = CRecordWriters::Standard(),
                                 ConfigSender sendConfig = {});

    // The run. bDownload 1 sends the configuration before the sources are written.
    // partBmpBytes: bytes of the partial pictures; preloadFullBytes: bytes of the page
    // backgrounds loaded in advance (0 switches the start-up logo off); fullBmpBytes: bytes of
    // all page backgrounds.
    void GenerateSourceFiles(WORD bDownload, int partBmpBytes, int preloadFullBytes,
                             int fullBmpBytes);
    // The final configuration text of the last run.
    const CString& GetConfigText() const { return m_strFinalText; }
    // Whether the last run ended before its configuration data was complete (more pages than a
    // page ordinal can number).
    bool WasStopped() const { return m_bStopped; }
    // The files the last run wrote, by name, in the order written (".bak" copies included).
    const std::vector<CString>& GetWrittenFiles() const { return m_arrWritten; }
    // The folder the sources go to: the project's C source folder as it maps here.
    static CString GetSourceFolder();
    // What the last run left out of the C sources and why, one line each; shown in one message
    // after the run. The configuration text and its frames never leave anything out.
    const std::vector<CString>& LeftOut() const { return m_arrLeftOut; }

    // ---- Checks and lookups (GenerateSourceFileChecks.cpp) ----
    // Registers an item name with its page. With the check on, a name met before is shown with
    // Abort, Retry and Ignore and the last answer returned; a run turns the check off and lists
    // each repeated name after the run instead (0).
    int CheckUniqueNames(const CString& pageFileName, const CString& itemName);
    // Walks the current item list of every open page; the first item that leaves the screen
    // (items parked at 2000 or beyond are left alone) is shown with its page, kind and
    // corners. TRUE when one was found.
    BOOL ReportOutOfScreen();
    // The record's "bTran": the alpha mode, with 4 added for a picture on a popup page.
    static char MakeTranFlag(BYTE onPopupPage, char alphaMode);
    // Buttons and sliders: the later items of the group of the item at nStart take its page
    // index.
    static void SyncSeqPageIndex(CZarnDoc* pPage, int nCount, int nStart, WORD wKind);
    // The record number of the first text or edit box whose centre lies strictly inside the
    // rectangle; "39321" when none.
    void FindLabelNumber(CZarnDoc* pPage, int nCount, int left, int top, int right, int bottom,
                         CString* pOut) const;
    // The reference of the nearest covering bitmap below layer n that contains the rectangle;
    // "39321" when none. References are indexed by the bitmap's m_iCmdIndex.
    static void FindCoveringBitmap(CZarnDoc* pPage, int n, int left, int top, int right, int bottom,
                                   CString* pOut, const std::vector<CString>& refs);
    static int CountChar(const CString& text, BYTE ch);
    // The mark letter of the status bar.
    static char GetMarkChar() { return 'C'; }
    // Whether a name can stand in C as an identifier (a keyword cannot).
    static bool IsCIdentifier(const CString& name);
    // A function text "name(parameter list)" as C can declare and define it (blanks allowed
    // between the parts, every parameter with a type and a name): its name and its parameter
    // list in one spelling ("void" for "()"); false for any other text.
    static bool ParseFunctionDeclarator(const CString& text, CString* pName, CString* pParams);
    // The name of an event function text "name()" or "name(void)"; empty for any other text.
    // The functions of the event tables are called without arguments.
    static CString EventFunctionName(const CString& text);
    static bool IsFunctionDeclarator(const CString& text);
    // A name the generated files define or declare themselves.
    static bool IsGeneratedCName(const std::string& name);

    // ---- What the item record writers use ----
    // The control identifier of the K-th record of a kind on page P: the value of its #define
    // and of every reference to it in the configuration text.
    static int ControlId(int P, int K) { return P * 256 + K; }
    // The text of a section (it starts as its opening tag).
    CString& Section(record::Kind k) { return m_strSections[k]; }
    // Appends the record opener of kind k with P and the kind's count on the page so far.
    void BeginRecord(record::Kind k, BYTE P);
    // Appends the closer "</P>" and counts the record: page count, total and effect layers.
    void EndRecord(record::Kind k, BYTE P);
    // "<name>value</>"; left out for 0 from boot version 20 on.
    void AppendTag(CString* pSection, const CString& name, int value);
    static void AppendPlainTag(CString* pSection, const CString& name, const CString& value);
    // Registers a control-data area for "maxCtrlBytesLen": the furthest end of all areas (an
    // address met again with a longer area counts with the longer one).
    void TrackCtrlBytes(short address, short length);
    // "#define name id" in the header when the name can stand in C and is not defined yet;
    // otherwise the name is listed after the run. Returns how C refers to the control: the
    // name, or the identifier in decimal when its #define was left out.
    CString AddDefine(const CString& name, int nId, const CString& pageFileName);
    // Where an event function is called from: an event table of the function file (buttons and
    // edit boxes, void (*)(void) entries), or the display's code through its own declaration.
    enum class FunctionUse { EventTable, Declared };
    // An event function for the function file, declared and defined with its text whole.
    // Returns the entry of an event table: the function's name, or "0" for an empty text, for
    // a text that is no function declarator (for the event tables: none without parameters),
    // for a name that the generated files or the user's settings define, and for a name
    // declared before with other parameters (listed after the run; it gets no declaration and
    // no body). A control whose #define has the function's name loses the #define instead.
    CString AddFunctionDef(const CFuncDefClass& def, const CString& pageFileName,
                           FunctionUse use = FunctionUse::Declared);
    // Adds a background slice of w x h two-byte pixels to a byte total. Sizes and sums wrap as
    // the display's 32-bit ones do: corners read from a page file may lie anywhere.
    static void AddBgSliceBytes(int* pTotal, int w, int h);
    // A moving picture's track frame (points numbered from 1) for record K on page P.
    void AppendPathFrame(const std::vector<CPoint>& points, int nPointDist, BYTE K, BYTE P);

    // ---- Item records: each appends one record of its kind; false when the run must end ----
    // "<name>value</>" whatever the boot version (records whose zero values always stand).
    static void AppendFullTag(CString* pSection, const CString& name, int value);
    // "<name>value</name>": the records that close every tag by its own name.
    static void AppendNamedTag(CString* pSection, const char* pszName, const CString& value);
    static void AppendNamedTag(CString* pSection, const char* pszName, int value);
    // The text record (FONT); repairs zero zooms and gives the text its number.
    bool WriteTextRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemFont* pText);
    // The marquee record (MARQUEE), its define and its click function.
    bool WriteMarqueeRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemMarquee* pMarquee);
    // Whether the item's picture object exists and still has its owning item.
    static bool HasLivePicture(const CItemBase* pItem);
    // The bitmap record (BMP), its define and identifier; a bitmap without a live picture
    // object writes nothing.
    bool WriteBitmapRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemBmp* pBmp);
    // A press button's record, its C table rows, #define and click function; false when the
    // run must end. nIndex is the button's index in the page's item list.
    bool WriteButtonRecord(CZarnDoc* pPage, int nIndex, CItemButton* pButton, BYTE P);
    // The group pass for one button: a function button jumps to no page, and
    // an exclusive group whose target is a popup page raises its group flag.
    void MarkButtonGroup(CItemButton* pButton);
    // The numbering pre-pass for one button on page ordinal p: a group button that opens a
    // popup page (or its own page) makes page p the parent of both.
    void LinkButtonParent(CItemButton* pButton, int p);
    // The records of the animation group led by the animation at nIndex (on the page, left
    // below 2000): the leader's and one for each later animation with the group's tag. False
    // when the run must end.
    bool WriteCartoonRecords(CZarnDoc* pPage, BYTE P, int nIndex, CItemCartoon* pLeader);
    // The curve chart record (CTRL_LINE) and its define; a chart without a live picture object
    // writes nothing.
    bool WriteCtrlLineRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemCtrlLine* pChart);
    // At a table grid (nIndex): one GRID record for each of its carriers that follow it in the
    // page's list, with the table grid's cells. Other grids write nothing.
    bool WriteGridRecords(CZarnDoc* pPage, BYTE P, int nIndex, CItemGrid* pHead);
    // The table record (TABLE) with its query condition in the display's form, and its define;
    // gives the table its number. A table without a live picture object writes nothing.
    bool WriteTableRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemTable* pTable);
    // The record of the slider group whose track stands at nIndex on the screen, with its parts'
    // pictures; its define and move function. A part, a parked item or a group without its
    // track writes nothing. False when the run must end.
    bool WriteSliderRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemSlider* pHead);
    // The moving picture's record, its define, its trigger function and its track frame. False
    // when the run must end.
    bool WriteMvCtRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemMvCt* pMv);
    // The video record (VIDEO) and its define; numbers the video (m_iCmdIndex). A video without
    // a live picture object writes nothing.
    bool WriteVideoRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemVideo* pVideo);
    // The camera window record (CAMS), its define and its switch function.
    bool WriteCamsRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemCams* pCams);
    // The edit box record (EDITE), its define, its C table rows and its event function; repairs
    // the box's zooms, editable and focus flags and offset lists and gives it its number.
    bool WriteEditRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemEdite* pEdit);
    // The pool object at index i; null outside the pool or for an empty entry.
    static const CBaseObj* PoolObject(int i);
    // The "refIndex" of a button or an animation: "-1" for an item with a picture of its own,
    // else the record number (m_iCmdIndex) of the item of kind nKind whose picture it shows
    // ("-1" when no such item owns it any more).
    static CString SharedPictureRefIndex(const CItemBase* pItem, int nKind);
    // An event function as C can name it: "A" before a text that begins with a digit.
    static CString CFunctionName(const CString& func);
    // What the name table lookups answer for a name they do not hold.
    static constexpr const char* kNoReference = "39321";
    // The dial record (DIAL), its define and its picture number; a dial without a live face
    // writes nothing.
    bool WriteDialRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemDial* pDial);
    // The bar chart record (BAR) and its define; a chart without a live picture writes nothing.
    bool WriteBarRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemBar* pBar);
    // The list record (LIST), its define and its click function; marks the list's first row
    // box as in the list and counts the rows. A list without a live picture writes nothing.
    bool WriteListRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemList* pList);
    // The page positions of the comma-separated page names, each as "k,"; names that match no
    // page write nothing.
    CString TargetPageIndexes(const CString& pageNames) const;

    int PageCount(record::Kind k) const { return m_pageCounts[k]; }
    int Total(record::Kind k) const { return m_totals[k]; }
    void AddToPageCount(record::Kind k, int n) { m_pageCounts[k] += n; }
    void AddToTotal(record::Kind k, int n) { m_totals[k] += n; }

    // The C table texts of the function file.
    enum CTable : int {
        ButtonStruct,
        EditeStruct,
        PageBtnCounts,
        PageBtnEvents,
        PageEditeCounts,
        PageEditeEvents,
        CTableCount
    };
    CString& TableText(CTable t) { return m_strTables[t]; }

    // Run state the record writers read and raise.
    std::vector<CFuncDefClass> m_arrFuncDefs;
    CString m_strProjNote;
    short m_effectLayerCnt = 0;
    BYTE m_bPageBtnRow = 0;     // the page wrote a ButtonStruct row
    BYTE m_bPageEditRow = 0;    // the page wrote an EditeStruct row
    BYTE m_bPageTimeDial = 0;   // the page has a dial with a time needle
    BYTE m_bHasBtnRecord = 0;   // the project has a button record
    BYTE m_bHasEditRecord = 0;  // the project has an edit-box record
    BYTE m_byFontMask = 0;      // bit n: font size n is used
    int m_nListEdits = 0;       // "CLIST_EDITS_CNT"
    int m_nListRows = 0;        // "CLIST_ROWS_CNT"
    // Background slices the item records add ("CTBMP_SIZE").
    int editBgBmpSize = 0, bitmapBgBmpSize = 0, marqueeBgBmpSize = 0, mvCtBgBmpSize = 0,
        dialBgBmpSize = 0, tableBgBmpSize = 0, listBgBmpSize = 0;
    // Page parent table, per page ordinal: (page type, parent ordinal or 255).
    std::vector<std::array<short, 2>> m_pageParents;
    // Click-state display values 2 to 23 of button groups that target a popup page.
    std::array<BYTE, 30> m_groupFlags{};
    // Name tables: names and their reference texts.
    struct NameTable {
        std::vector<CString> names;
        std::vector<CString> refs;
        void Add(const CString& name, const CString& ref) {
            names.push_back(name);
            refs.push_back(ref);
        }
        // The reference of the first entry named so; "39321" when none.
        CString Lookup(const CString& name) const;
    };
    NameTable m_pageNames, m_editNames, m_cartoonNames, m_bmpNames, m_btnNames;
    std::vector<CString> m_listTexts;
    // Entry k = k for the k-th text and edit-box record (the label lookup reads them).
    std::vector<int> m_textNumbers;
    std::vector<int> m_editNumbers;
    // Project-wide numbers of the numbering pre-pass (restarted after it).
    int m_nBmpNumber = 0, m_nBtnNumber = 0, m_nListNumber = 0;

private:
    using Counts = std::array<int, record::KindCount>;

    void StartRun(int preloadFullBytes);
    void PageParentPass();
    void GroupPass();
    void NumberingPrePass();
    bool MainPass();
    bool CheckPageCount();
    // Pass 1 to 4 over the page's items; false when a writer ended the run.
    bool ItemPass(int nPass, CZarnDoc* pPage, BYTE P);
    void ClosePageTables();
    // GenerateSourceFileText.cpp
    void AppendPageRecord(CZarnDoc* pPage, BYTE P);
    void UpdatePageMaxima();
    void SplitLogoBlock(CZarnDoc* pPage, BYTE P);
    void AppendGlobalRecord(int partBmpBytes, int preloadFullBytes, int fullBmpBytes, int nPages);
    void AssembleFinalText();
    int FirstPageIndex() const;
    // GenerateSourceFileFrames.cpp
    void AppendDownloadFrames();
    // GenerateSourceFileSources.cpp
    // Whether the project note's first two characters can name the function file.
    bool NoteNamesFunctionFile() const;
    void CheckProjectNote();
    void TakeUserDefines();
    bool IsNameTaken(const CString& name) const;
    // Takes back the #define a control wrote under this name: its line becomes a comment, the C
    // tables' rows name the control by its number, and the message lists it.
    void LeaveOutItemDefine(const std::string& name);
    void NoteLeftOut(const CString& line);
    void ReportLeftOut() const;
    void WriteSourceFiles(int nPages);
    bool WriteFile(const CString& name, const CString& bytes);
    CString HeaderText(int nPages) const;
    bool PrepareFunctionFile(const CString& strFuncFile, CString* pUserCode, BOOL* pbKept);

public:
    // Takes the kept part of an existing function file: from "@MethodImplement" to its end,
    // behind "\r\n//". FALSE (userCode unchanged) when the file cannot be read or has no marker.
    BOOL KeepUserCode(CString* pUserCode, const CString& fileName);

private:
    const CRecordWriters& m_writers;
    ConfigSender m_sendConfig;
    bool m_bStopped = false;
    std::vector<CString> m_arrWritten;

    // Name registry and its duplicate check.
    bool m_bCheckNames = true;
    std::vector<CString> m_strNames;
    std::vector<CString> m_strNamePages;
    std::set<std::string> m_duplicateNames;

    // The C sources: names defined and functions declared so far, the user's "#" settings that
    // become #defines, and what was left out.
    std::set<std::string> m_cDefines;
    // The functions declared so far: name and parameter list.
    std::map<std::string, std::string> m_cFunctions;
    // The #defines the controls wrote, by name: the line, how C refers to the control, its
    // number and the message's words for it.
    struct ItemDefine {
        CString line, ref, id, where;
    };
    std::map<std::string, ItemDefine> m_itemDefines;
    std::vector<UnitProperties> m_arrUserDefines;
    std::vector<CString> m_arrLeftOut;

    // Control-data register.
    int m_maxCtrlBytesLen = 0;
    std::vector<short> m_ctrlAddresses;

    CString m_strTagValue;
    CString m_strSections[record::SectionCount];
    CString m_strPageInfo;
    CString m_strInitValue;
    CString m_strLogoBlock;
    CString m_strFinalText;
    CString m_strTables[CTableCount];
    CString m_strDeclarations;
    CString m_strDateCode;

    Counts m_pageCounts{};
    Counts m_totals{};
    Counts m_pageMaxima{};
    Counts m_logoCounts{};
    BYTE m_byLogoFontMask = 0;
};
