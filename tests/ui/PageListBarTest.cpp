// The page navigation bar on the offscreen platform: its control and function lists from a
// page and a function table made here, and every frame it sends, read back by a simulated
// display on a pseudo-terminal.

#include "ui/frame/AllPageList.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "canvas/ZarnView.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "platform/comm/Mscomm1.h"
#include "platform/core/DataFolder.h"
#include "project/CtrlFuncTable.h"
#include "tests/link/LinkFixture.h"
#include "tests/peers/PtyDisplay.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// A control that lists itself under its name.
class NamedControl : public CItemBase {
public:
    NamedControl(int nKind, const char* pszName, int x) {
        m_nItemType = nKind;
        m_strName = pszName;
        m_ptTopLeft = CPoint(x, 10);
        m_ptBottomRight = CPoint(x + 20, 30);
    }
    CString GetCaption() override { return m_strName; }
};

// The frame with one active page; the bar shows and hides itself through it.
class NavFrame : public RecordingFrame {
public:
    CZarnDoc* GetActivePage() override { return m_pPage; }
    BOOL IsBarVisible(UINT nBarId) const override { return m_visible.count(nBarId) != 0; }
    void ShowControlBar(UINT nBarId, BOOL bShow) override {
        if (bShow)
            m_visible.insert(nBarId);
        else
            m_visible.erase(nBarId);
    }
    CZarnDoc* m_pPage = nullptr;
    std::set<UINT> m_visible;
};

// Builds one record of the function table. Names and descriptions go through CString's char8_t
// constructor because they can hold Chinese text in UTF-8; the values in these tests are plain
// ASCII. The parameters fill m_params from slot 0 in the order given, so the list must not be
// longer than that array. m_wIndex is left for WriteFuncTable to set.
CtrlFuncRecord Func(BYTE byKind, const char* pszName,
                    std::vector<std::tuple<BYTE, const char*, const char*>> params) {
    CtrlFuncRecord rec;
    rec.m_byKind = byKind;
    rec.m_strName = CString(reinterpret_cast<const char8_t*>(pszName));
    rec.m_byParamCount = static_cast<BYTE>(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        rec.m_params[i].m_byType = std::get<0>(params[i]);
        rec.m_params[i].m_strDesc =
            CString(reinterpret_cast<const char8_t*>(std::get<1>(params[i])));
        rec.m_params[i].m_strValue = CString(std::get<2>(params[i]));
    }
    return rec;
}

class PageListBarTest : public LinkTest {
protected:
    // The base fixture runs first so that nothing it sets replaces the values below. Port 3 is
    // tied to the slave end of the display's pseudo-terminal, and the bar is built last, once the
    // main window, the page and the view are in place.
    void SetUp() override {
        LinkTest::SetUp();
        SetComPort(3, m_display.SlavePath());
        theApp.m_iComPort = 3;
        theApp.m_iBaudRate = 115200;
        theApp.m_bLongCmd = 1;
        // The sender waits on a real display: real time.
        m_wait.SetReal(true);
        theApp.m_pMainWnd = &m_navFrame;
        m_navFrame.m_pPage = &m_doc;
        m_view.SetDocument(&m_doc);
        m_bar = std::make_unique<AllPageList>();
        // Takes the place of the function editor: it counts the calls and notes the tool kind and
        // the number of records at that moment, so a test can tell whether the editor would have
        // opened and with what.
        m_bar->SetEditorRunner([this](CCtrlFuncsModel& model) {
            ++m_nEditorRuns;
            m_nEditorKind = theApp.m_iToolKind;
            m_nEditorRecords = model.m_table.m_nFuncCount;
        });
    }
    // The bar goes while the page, the view and the frame still exist. The main window pointer
    // then returns to the base fixture's own frame, since m_navFrame is destroyed with this
    // fixture and theApp outlives it.
    void TearDown() override {
        m_bar.reset();
        m_view.SetDocument(nullptr);
        theApp.m_pMainWnd = &m_frame;
        LinkTest::TearDown();
    }

    CItemBase* Add(int nKind, const char* pszName, int x) {
        auto p = std::make_unique<NamedControl>(nKind, pszName, x);
        CItemBase* pItem = p.get();
        m_doc.GetCurrentList().Add(std::move(p));
        return pItem;
    }
    // Each record's m_wIndex is its slot in the table. The table goes to its file before
    // RefreshBar, so the bar works from what was saved and not from the object here. A failed save
    // ends this helper, but not the test that called it.
    void WriteFuncTable(const std::vector<CtrlFuncRecord>& records) {
        CCtrlFuncTable table;
        for (const CtrlFuncRecord& rec : records) {
            table.m_arrFuncs[table.m_nFuncCount] = rec;
            table.m_arrFuncs[table.m_nFuncCount].m_wIndex = static_cast<WORD>(table.m_nFuncCount);
            ++table.m_nFuncCount;
        }
        ASSERT_TRUE(table.SaveFuncInfo());
        m_bar->RefreshBar();
    }
    // Index and kind describe one selection and have to agree, so they are set together.
    // m_bSelected is left alone; OnAddFunctions sets that flag, as the first test checks. The
    // index must name an existing control.
    void Select(int nIndex) {
        m_doc.m_iSelIndex = nIndex;
        m_doc.m_iSelKind = m_doc.GetCurrentList()[nIndex]->m_nItemType;
    }
    Bytes Receive(size_t n) {
        EXPECT_TRUE(m_display.WaitReceived(n, 5s));
        return m_display.Received();
    }
    std::vector<std::string> Rows(const QComboBox* pCombo) const {
        std::vector<std::string> rows;
        for (int i = 0; i < pCombo->count(); ++i)
            rows.push_back(pCombo->itemText(i).toStdString());
        return rows;
    }
    // isHidden tells whether the row itself was hidden. isVisible would not do, because it also
    // depends on the parents being shown, and no test here calls show on the bar.
    int ShownParamRows() const {
        int n = 0;
        for (int i = 0; i < AllPageList::kParamRows; ++i)
            if (!m_bar->m_pParamEdit[i]->isHidden())
                ++n;
        return n;
    }

    PtyDisplay m_display;
    NavFrame m_navFrame;
    CZarnDoc m_doc;
    CZarnView m_view;
    std::unique_ptr<AllPageList> m_bar;
    int m_nEditorRuns = 0;
    int m_nEditorKind = -1;
    int m_nEditorRecords = -1;
};

}  // namespace

// Records 0, 2 and 3 are for buttons and record 1 is for an edit box, so list rows and record
// numbers differ: row 0 is record 0, row 1 is record 2 and row 2 is record 3. SetText appears
// twice, with two parameters in record 0 and one in record 3.
TEST_F(PageListBarTest, FunctionsOfTheSelectedControlsKindWithTheirParameterRows) {
    WriteFuncTable({Func(kind::Button, "SetText", {{1, "文本", "hi"}, {0, "颜色", "255"}}),
                    Func(kind::EditBox, "Clear", {{0, "行", "1"}}), Func(kind::Button, "Blink", {}),
                    Func(kind::Button, "SetText", {{0, "次数", "3"}})});
    Add(kind::EditBox, "ID_EDIT_1", 10);
    Add(kind::Button, "ID_BTN_2", 40);

    // Nothing selected: the editor does not open.
    m_bar->OnAddFunctions();
    EXPECT_EQ(m_nEditorRuns, 0);

    Select(1);
    m_bar->OnAddFunctions();
    EXPECT_EQ(m_nEditorRuns, 1);
    EXPECT_EQ(m_nEditorKind, kind::Button);
    EXPECT_EQ(m_nEditorRecords, 4);  // the table read from its file
    EXPECT_EQ(m_doc.GetCurrentList()[1]->m_bSelected, 1);
    EXPECT_EQ(Rows(m_bar->m_comboFuncs), (std::vector<std::string>{"SetText", "Blink", "SetText"}));
    EXPECT_EQ(m_bar->m_comboFuncs->currentIndex(), 0);
    // The first record's rows.
    EXPECT_EQ(ShownParamRows(), 2);
    EXPECT_EQ(m_bar->m_pParamLabel[0]->text().toStdString(), "文本");
    EXPECT_EQ(m_bar->m_pParamEdit[0]->text().toStdString(), "hi");
    EXPECT_EQ(m_bar->m_pParamLabel[1]->text().toStdString(), "颜色");
    EXPECT_EQ(m_bar->m_pParamEdit[1]->text().toStdString(), "255");

    // Choosing a name shows its last record; a function without parameters shows no rows.
    m_bar->OnFuncSelected(2);
    EXPECT_EQ(ShownParamRows(), 1);
    EXPECT_EQ(m_bar->m_pParamLabel[0]->text().toStdString(), "次数");
    EXPECT_EQ(m_bar->Model().m_nCurFunc, 3);
    m_bar->OnFuncSelected(1);
    EXPECT_EQ(ShownParamRows(), 0);

    // A kind without functions lists none and the call sends nothing.
    Select(0);
    WriteFuncTable({Func(kind::Button, "Blink", {})});
    m_bar->OnAddFunctions();
    EXPECT_EQ(m_bar->m_comboFuncs->count(), 0);
    EXPECT_EQ(ShownParamRows(), 0);
    m_bar->OnCallFunc();
    EXPECT_EQ(m_display.BytesReceived(), 0u);
}

// Every frame the bar sends, as the display reads it.
TEST_F(PageListBarTest, EachFrameReachesTheDisplayByteExact) {
    m_navFrame.m_nLcdWidth = 800;
    m_navFrame.m_nLcdHeight = 480;
    theApp.m_b24Bit = 1;  // screen code 0x87
    // 259 is 0x0103 and travels low byte first, as 03 01 in the second case. ID_BTN_20 starts with
    // the same characters as ID_BTN_2, so a 7 in that frame would mean that the wrong definition
    // was taken. ID_BTN_9 has no definition at all.
    theApp.m_strGenHeaderText = "#define ID_BTN_2 259\r\n#define ID_BTN_20 7\r\n";
    WriteFuncTable({Func(kind::Button, "f", {}),
                    Func(kind::Bitmap, "Go", {{1, "文字", "ab"}, {0, "值", ""}})});
    Add(kind::Button, "ID_BTN_9", 10);
    Add(kind::Bitmap, "ID_BTN_2", 40);

    struct Case {
        const char* name;
        std::function<void()> act;
        Bytes expected;
    };
    const std::vector<Case> cases = {
        {"call f for a control the definitions do not name",
         [&] {
             // ID_BTN_9 is not defined, so FF FF stands where its number would go. After 1B 86
             // come the body length 03, the name byte 66 and FF FF. The last two bytes are the sum
             // of all bytes before them, high byte first: 0x1B + 0x86 + 0x03 + 0x66 + 0xFF + 0xFF
             // = 0x0308.
             Select(0);
             m_bar->OnAddFunctions();
             m_bar->OnCallFunc();
         },
         {0x1B, 0x86, 0x03, 0x66, 0xFF, 0xFF, 0x03, 0x08}},
        {"call Go with a text and an empty number",
         [&] {
             // Replaces the stored "ab", so the frame must carry what the box shows now. The body
             // is ten bytes: the name, 03 01, then for each parameter its type plus one, its text
             // and a zero. The empty number is just 01 00.
             Select(1);
             m_bar->OnAddFunctions();
             m_bar->m_pParamEdit[0]->setText("xy");
             m_bar->OnCallFunc();
         },
         {0x1B, 0x86, 0x0A, 'G', 'o', 0x03, 0x01, 0x02, 'x', 'y', 0x00, 0x01, 0x00, 0x02, 0x59}},
        {"sync to row 4, checksum form",
         [&] { m_bar->m_comboBaud->setCurrentIndex(4), m_bar->OnBaudSync(); },
         {0x1B, 0x1D, 0x02, 0x04, 0x87, 0x00, 0xC5}},
        {"sync to row 2, old serial commands",
         [&] {
             theApp.m_bSeriCmdO = 1;
             m_bar->m_comboBaud->setCurrentIndex(2);
             m_bar->OnBaudSync();
         },
         {0x1B, 0x1D, 0x01, 0x02, 0x00, 0x3B}},
        {"sync to row 3, plain form",
         [&] {
             theApp.m_bLongCmd = 0;
             m_bar->m_comboBaud->setCurrentIndex(3);
             m_bar->OnBaudSync();
         },
         {0x1B, 0x1D, 0x03, 0x87}},
        {"restart", [&] { m_bar->OnRestart(); }, {0x1B, 0x09, 0x01, 0x01, 0x00, 0x26}},
        {"bootloader", [&] { m_bar->OnBootload(); }, {0x1B, 0x09, 0x02, 0x00, 0x87, 0x00, 0xAD}},
        {"bootloader, old serial commands",
         [&] {
             theApp.m_bSeriCmdO = 1;
             m_bar->OnBootload();
         },
         {0x1B, 0x09, 0x01, 0x00, 0x00, 0x25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_display.Clear();
        // The actions switch the command form and a sync changes the rate in use, so each case
        // starts from the same three values. The display is emptied first, or the bytes of the
        // case before would count in the comparison.
        theApp.m_bLongCmd = 1;
        theApp.m_bSeriCmdO = 0;
        theApp.m_iBaudRate = 115200;
        c.act();
        EXPECT_EQ(Receive(c.expected.size()), c.expected);
        EXPECT_EQ(m_display.BadSums(), 0u);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PageListBarTest, SyncTellsTheDisplayAtTheStartRateThenTheLinkFollows) {
    theApp.m_iRateStart = 115200;
    theApp.InitBaudTables();
    m_bar->OnBaudTablesChanged();
    ASSERT_EQ(m_bar->m_comboBaud->count(), 9);
    theApp.m_iBaudRate = 9600;
    m_bar->m_comboBaud->setCurrentIndex(6);  // 512000
    m_bar->OnBaudSync();
    // (The line speed at arrival cannot be told apart here: the port changes to the new rate
    // right after the send, before the display may have read it.)
    EXPECT_EQ(Receive(7), (Bytes{0x1B, 0x1D, 0x02, 0x06, 0x00, 0x00, 0x40}));
    EXPECT_EQ(theApp.m_iBaudRate, 512000);
    EXPECT_EQ(m_bar->m_pSync->text().toStdString(), "已同步");
    EXPECT_GE(m_navFrame.m_nStatusUpdates, 1);
    // The rate in use is what the settings file keeps (field 6).
    std::ifstream in(paths::DataFolder().ToUtf8() + "/conf.dll", std::ios::binary);
    std::vector<unsigned char> conf(std::istreambuf_iterator<char>(in), {});
    ASSERT_GE(conf.size(), 24u);
    // Three bytes are enough for the rate: 512000 is 0x07D000, stored low byte first as 00 D0 07.
    // The size check before it keeps the reads inside the file's contents.
    EXPECT_EQ(conf[20] | conf[21] << 8 | conf[22] << 16, 512000);
    // The list shows the rate in use, also after a refresh.
    m_bar->RefreshBar();
    EXPECT_EQ(m_bar->m_comboBaud->currentText().toStdString(), "512000");
}

TEST_F(PageListBarTest, SyncWithoutAPortSendsNothingAndKeepsTheRate) {
    theApp.m_iComPort = 5;  // points nowhere
    theApp.m_iBaudRate = 38400;
    m_bar->m_comboBaud->setCurrentIndex(6);
    m_bar->OnBaudSync();
    EXPECT_EQ(theApp.m_iBaudRate, 38400);
    EXPECT_EQ(m_bar->m_pSync->text().toStdString(), "同步");
    EXPECT_FALSE(Messages().empty());
}

// The length byte counts the body: 255 bytes go, 256 are refused with a message.
TEST_F(PageListBarTest, CallBodyLongerThanTheLengthByteIsRefused) {
    // Body: name, two control bytes, then type, value and terminator of the one parameter.
    const auto table = [](int nValueLength) {
        // The temporary string of x characters lives until the end of the return expression, and
        // Func has copied it into the record by then, so the pointer is still valid when it is
        // read.
        return std::vector<CtrlFuncRecord>{
            Func(kind::Button, "Put", {{1, "v", std::string(nValueLength, 'x').c_str()}})};
    };
    Add(kind::Button, "ID_BTN_1", 10);
    Select(0);

    // With a three letter name the fixed part is 3 + 2 + 2 = 7 bytes, so 249 characters make a
    // body of 256, one more than a length byte can hold. The 248 characters further down make
    // exactly 255.
    WriteFuncTable(table(256 - 3 - 2 - 2));
    m_bar->OnAddFunctions();
    m_bar->OnCallFunc();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("255"), std::string::npos);

    WriteFuncTable(table(255 - 3 - 2 - 2));
    m_bar->OnAddFunctions();
    m_bar->OnCallFunc();
    // Only the second frame arrives: 1B 86 FF, 255 body bytes, the sum.
    const Bytes got = Receive(3 + 255 + 2);
    ASSERT_EQ(got.size(), 260u);
    EXPECT_EQ(got[2], 0xFF);
    EXPECT_EQ(m_display.Frames().size(), 1u);
    EXPECT_EQ(m_display.BadSums(), 0u);
}

// The limit lies between x 1999, which is listed, and x 2000, which is not. Skipping item 1 shifts
// the rows: row 0 is item 0, row 1 is item 2 and row 601 is item 602.
TEST_F(PageListBarTest, ControlListSkipsParkedControlsAndGrowsWithThePage) {
    Add(kind::Button, "ID_BTN_1", 10);
    Add(kind::Button, "ID_BTN_2", 2000);  // parked off the screen
    Add(kind::EditBox, "ID_EDIT_3", 1999);
    for (int i = 0; i < 600; ++i)
        Add(kind::Button, ("B" + std::to_string(i)).c_str(), i);
    m_view.m_nTooType = 60;
    m_bar->OnDropDownCtrls();
    ASSERT_EQ(m_bar->m_comboCtrls->count(), 602);
    EXPECT_EQ(m_bar->m_comboCtrls->itemText(1).toStdString(), "ID_EDIT_3");

    struct Case {
        int nRow;
        int nIndex;
    };
    for (const Case& c : {Case{1, 2}, Case{0, 0}, Case{601, 602}}) {
        SCOPED_TRACE(c.nRow);
        m_bar->OnCtrlSelected(c.nRow);
        EXPECT_EQ(m_doc.m_iSelIndex, c.nIndex);
        int nSelected = 0;
        for (int i = 0; i < m_doc.GetCurrentList().GetSize(); ++i)
            nSelected += m_doc.GetCurrentList()[i]->m_bSelected;
        EXPECT_EQ(nSelected, 1);
        EXPECT_EQ(m_doc.GetCurrentList()[c.nIndex]->m_bSelected, 1);
        EXPECT_EQ(m_doc.m_iSelKind, m_doc.GetCurrentList()[c.nIndex]->m_nItemType);
        EXPECT_EQ(m_view.m_nTooType, 19);
    }
}

// "A,B,1" has a comma in its name and still picks item 1, which is why the last comma counts. The
// last four rows have no comma, no number, an index past the three controls and a negative index;
// these must leave the picked and the selected index at -1.
TEST_F(PageListBarTest, ControlsUnderTheClickPickByTheIndexAfterTheLastComma) {
    Add(kind::Button, "ID_BTN_1", 10);
    Add(kind::Button, "ID_BTN_2", 10);
    Add(kind::Button, "ID_BTN_3", 10);
    m_bar->ClearControlList();
    for (const char* row : {"ID_BTN_3,2", "A,B,1", "ID_BTN_1,0", "broken", "x,", "x,9", "x,-1"})
        m_bar->AddControlListEntry(CString(row));
    struct Case {
        int nRow;
        int nPicked;  // -1: the row does nothing
    };
    for (const Case& c :
         {Case{0, 2}, Case{1, 1}, Case{2, 0}, Case{3, -1}, Case{4, -1}, Case{5, -1}, Case{6, -1}}) {
        SCOPED_TRACE(c.nRow);
        m_doc.m_iPickedIndex = -1;
        m_doc.m_iSelIndex = -1;
        m_bar->OnHitSelected(c.nRow);
        EXPECT_EQ(m_doc.m_iPickedIndex, c.nPicked);
        EXPECT_EQ(m_doc.m_iSelIndex, c.nPicked);
    }
}

// List and rate follow each other both ways: the list shows theApp's rate after a table change, a
// refresh or a custom rate, and a chosen row sets it. 38400 is the fourth of the eight rates,
// hence row 3. Table B has other rates in the same rows: row 5 is 256000 in the first table and
// 265625 in the second.
TEST_F(PageListBarTest, BaudListShowsTheRateInUse) {
    theApp.m_iRateStart = 0;
    theApp.InitBaudTables();
    theApp.m_iBaudRate = 38400;
    m_bar->OnBaudTablesChanged();
    EXPECT_EQ(Rows(m_bar->m_comboBaud),
              (std::vector<std::string>{"4800", "9600", "19200", "38400", "115200", "256000",
                                        "512000", "896000"}));
    EXPECT_EQ(m_bar->m_comboBaud->currentIndex(), 3);
    // A rate outside the table: the default rate's row.
    theApp.m_iBaudRate = 57600;
    m_bar->RefreshBar();
    EXPECT_EQ(m_bar->m_comboBaud->currentText().toStdString(), "512000");
    // A project's own rate becomes the ninth row, chosen.
    m_bar->OnCustomBaudRate(230400);
    EXPECT_EQ(m_bar->m_comboBaud->count(), 9);
    EXPECT_EQ(m_bar->m_comboBaud->currentText().toStdString(), "230400");
    // Table B.
    theApp.m_bBaudTableB = 1;
    m_bar->OnBaudTablesChanged();
    EXPECT_EQ(m_bar->m_comboBaud->itemText(7).toStdString(), "1062500");
    // Choosing a row takes its rate.
    m_bar->OnBaudSelected(5);
    EXPECT_EQ(theApp.m_iBaudRate, 265625);
}

// The hide button is a toggle: the first click hides the visible bar and the second brings it
// back. It goes through the main window, here m_navFrame, whose set of visible bars holds the
// result.
TEST_F(PageListBarTest, ButtonsAndTheHideButton) {
    EXPECT_FALSE(m_bar->m_pReset->isEnabled());
    for (QPushButton* p : {m_bar->m_pHide, m_bar->m_pSync, m_bar->m_pAddFunc, m_bar->m_pCallFunc,
                           m_bar->m_pRestart, m_bar->m_pBootload})
        EXPECT_TRUE(p->isEnabled());
    m_navFrame.ShowControlBar(IDD_PAGE_LIST, TRUE);
    m_bar->m_pHide->click();
    EXPECT_FALSE(m_navFrame.IsBarVisible(IDD_PAGE_LIST));
    m_bar->m_pHide->click();
    EXPECT_TRUE(m_navFrame.IsBarVisible(IDD_PAGE_LIST));
}
