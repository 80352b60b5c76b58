// The item clipboard (Copy, Paste), the single-item files (".ctrl" export and import) and the
// picture replacement on the canvas model, with real pictures and files in a temporary folder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QImage>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/Clipboard.h"
#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "document/DocItemPageHost.h"
#include "items/ItemEdite.h"
#include "items/ItemFont.h"
#include "items/ItemLine.h"
#include "items/ItemMarquee.h"
#include "items/ItemMenu.h"
#include "items/ItemPageHost.h"
#include "items/ItemRectangle.h"
#include "items/ItemRound.h"
#include "pictures/BmpObj.h"
#include "pictures/CtrlLineObj.h"
#include "pictures/ListObj.h"
#include "pictures/TableObj.h"
#include "pictures/VideoObj.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/gdi/DC.h"
#include "tests/canvas/ViewTestSupport.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/support/TempDir.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCams.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemCtrlLine.h"
#include "widgets/ItemGrid.h"
#include "widgets/ItemList.h"
#include "widgets/ItemTable.h"
#include "widgets/ItemVideo.h"

namespace {

// Opens in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// vector, which the callers notice through their size checks.
std::vector<BYTE> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

// Stands in for the system text clipboard as long as it lives: the constructor registers it and
// the destructor leaves no clipboard registered. A test must therefore keep it in scope until its
// last Copy or Paste command.
class TestClipboard : public IClipboard {
public:
    TestClipboard() { SetClipboard(this); }
    ~TestClipboard() override { SetClipboard(nullptr); }
    bool SetText(const CString& strTextGbk) override {
        m_text = strTextGbk;
        return true;
    }
    // Writes the output even when the text is empty, and reports the empty case through the return
    // value.
    bool GetText(CString* pTextGbk) override {
        *pTextGbk = m_text;
        return !m_text.IsEmpty();
    }
    CString m_text;
};

// Shared ground for the clipboard, file and replacement tests. The usual order is to add an item,
// make it the menu target, queue a chooser answer if the command opens a dialog, set the mouse
// point and send the command. Results are read from the current list, the picture pool in theApp
// and the prompts recorded in m_prompt. Since gtest builds a new fixture for each test, the
// constructor also sets the application-wide colour settings again before each one.
class ItemClipboardTest : public CanvasTest {
protected:
    ItemClipboardTest() {
        theApp.m_iColorDepth = 1;
        theApp.m_b16Bit = 1;
        m_doc.m_nColorNum = 65535;
    }

    // A BMP file of w x h pixels of one colour (red in the low byte) in the test folder.
    std::string Picture(const std::string& name, int w, int h, DWORD clr) {
        const std::string path = m_dir.file(name);
        EXPECT_TRUE(WriteFileBytes(path, Bmp24(w, h, [clr](int, int) { return clr; }).Bytes()));
        return path;
    }
    // A bitmap item of a new picture at (x, y), on the page.
    CItemBmp* AddBitmap(int x, int y, int w, int h, DWORD clr = 0x0000FF) {
        // The running number keeps picture files apart, so two bitmaps of one test don't share a
        // file by accident.
        const std::string path = Picture("p" + std::to_string(m_nPictures++) + ".bmp", w, h, clr);
        return static_cast<CItemBmp*>(Add(std::make_unique<CItemBmp>(x, y, CString(path.c_str()))));
    }
    // Copy of the item as its menu target, then Paste at the point.
    void CopyAndPaste(CItemBase* pItem, CPoint pt) {
        // Copy works on the menu target, so the target is set first. The mouse point is read at
        // Paste, so it may be set after the Copy. A paste that succeeds takes an undo step, after
        // which the list holds clones; callers fetch the source again through Item() instead of
        // relying on pItem being in the list.
        pItem->SetMenuTarget();
        Command(ID_ITEM_COPY);
        m_view.m_ptLastMouse = pt;
        Command(ID_ITEM_PASTE);
    }
    BOOL Enabled(UINT nID) {
        // Asks the frame as a menu would before it opens, without sending the command itself.
        CCmdUI ui(nID);
        m_frame.UpdateCmdUI(&ui);
        return ui.m_bEnabled;
    }
    // Path below the "controls" folder next to the executable, which is also the folder the export
    // dialog starts in.
    std::string ControlsFile(const std::string& name) const {
        return (std::filesystem::path(theApp.m_strExeDir.GetString()) / "controls" / name).string();
    }

    TempDir m_dir;
    CScriptedFileChooser m_chooser;
    int m_nPictures = 0;
};

// ---- Copy and paste ----

struct PasteCase {
    const char* name;
    // Selection kind the document must report once the copy is made.
    int nKind;
    // A factory rather than an item, because Add takes ownership and each case needs an item of
    // its own.
    std::function<std::unique_ptr<CItemBase>()> make;
    const char* pszCopyName;  // the copy's m_strName; null: not checked
};

// The constructor is given one point, so the second corner is assigned here. The paste test
// derives the copy's second corner from the difference between the two.
std::unique_ptr<CItemBase> MakeRound() {
    auto p = std::make_unique<CItemRound>(40, 40, RGB(1, 2, 3), 0, 1, 0, 1);
    p->m_ptBottomRight = CPoint(50, 40);
    return p;
}

// The name has a number after its last underscore. A paste keeps that number and puts a counter
// before the underscore, so "ID_EDIT_3" becomes "ID_EDIT1_3".
std::unique_ptr<CItemBase> MakeEdit() {
    auto p = std::make_unique<CItemEdite>();
    p->m_ptTopLeft = CPoint(30, 30);
    p->m_ptBottomRight = CPoint(90, 50);
    p->m_strName = "ID_EDIT_3";
    return p;
}

std::unique_ptr<CItemBase> MakeMarquee() {
    auto p = std::make_unique<CItemMarquee>();
    p->m_ptTopLeft = CPoint(30, 30);
    p->m_ptBottomRight = CPoint(130, 50);
    return p;
}

std::unique_ptr<CItemBase> MakeText() {
    auto p = std::make_unique<CItemFont>(30, 30, RGB(9, 9, 9), 0, 1);
    p->m_ptBottomRight = CPoint(80, 50);
    // A text still in editing would send its characters to the text clipboard on Copy instead of
    // being copied as an item, so the editing state is ended here.
    p->m_bTextEdit = 0;
    p->m_bCreating = 0;
    return p;
}

// Runs the same checks for six kinds on one document. The expected positions come from the
// source's own corners, so a new kind needs just another table row.
TEST_F(ItemClipboardTest, PasteCopiesTheMenuTargetOfEveryKindAtTheLastMousePoint) {
    const PasteCase cases[] = {
        {"rectangle", kind::RectFilled,
         [] { return std::make_unique<CItemRectangle>(30, 30, 70, 60, RGB(1, 1, 1), 0, 1); },
         nullptr},
        {"line", kind::Line,
         [] { return std::make_unique<CItemLine>(30, 30, 70, 60, RGB(1, 1, 1), 0, 1, 2); },
         nullptr},
        {"circle", kind::CircleFilled, MakeRound, nullptr},
        {"text", kind::Text, MakeText, nullptr},
        {"edit box", kind::EditBox, MakeEdit, "ID_EDIT1_3"},
        {"marquee", kind::Marquee, MakeMarquee, nullptr},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the page between cases, so that the source is at index 0 and its copy at index 1
        // in each of them.
        m_doc.ClearItemList(m_doc.m_iCurrIndex);
        CItemBase* pSource = Add(c.make());
        // Corners are kept by value, since the paste may replace the listed source with a clone
        // and the checks need the state from before.
        const CPoint tl = pSource->m_ptTopLeft;
        const CPoint br = pSource->m_ptBottomRight;
        const int nUndo = m_doc.m_nUndoCount;
        CopyAndPaste(pSource, CPoint(200, 100));
        ASSERT_EQ(List().GetSize(), 2);
        CItemBase* pCopy = Item(1);
        // Comparing typeid demands the same concrete class; a dynamic_cast would also accept a
        // derived one.
        EXPECT_EQ(typeid(*pCopy), typeid(*Item(0)));
        EXPECT_EQ(pCopy->m_ptTopLeft, CPoint(200, 100));
        // The copy keeps its source's extent. For the rectangle from (30, 30) to (70, 60) that is
        // 40 x 30, so a copy at (200, 100) ends at (240, 130).
        EXPECT_EQ(pCopy->m_ptBottomRight, CPoint(200 + br.x - tl.x, 100 + br.y - tl.y));
        EXPECT_EQ(Item(0)->m_ptTopLeft, tl);  // the source, in the list after the snapshot
        EXPECT_EQ(pCopy->m_pDoc, &m_doc);
        EXPECT_EQ(m_doc.m_iSelIndex, 1);
        EXPECT_EQ(m_doc.m_iSelKind, c.nKind);
        // The number of undo steps stops at 4. The cases share one document, so the count is read
        // anew in each case and the expectation is capped.
        EXPECT_EQ(m_doc.m_nUndoCount, std::min(nUndo + 1, 4));
        EXPECT_TRUE(m_doc.IsModified());
        if (c.pszCopyName) {
            EXPECT_STREQ(pCopy->m_strName.GetString(), c.pszCopyName);
        }
        // A circle stores its centre beside its corners, so a move that shifted the corners alone
        // would leave the centre behind. The check compares the centre's offset from the first
        // corner in copy and source.
        if (auto* pRound = dynamic_cast<CItemRound*>(pCopy)) {
            EXPECT_EQ(pRound->m_ptCenter - pRound->m_ptTopLeft,
                      static_cast<CItemRound*>(Item(0))->m_ptCenter - tl);
        }
        // A second paste duplicates the target as it is now, at the new mouse point.
        m_view.m_ptLastMouse = CPoint(10, 20);
        // No new Copy is sent: one Copy serves several pastes, and each reads the mouse point
        // afresh.
        Command(ID_ITEM_PASTE);
        ASSERT_EQ(List().GetSize(), 3);
        EXPECT_EQ(Item(2)->m_ptTopLeft, CPoint(10, 20));
    }
}

// A copied item whose corners lie far out (a damaged or crafted page): the paste moves it by the
// mouse point minus its first corner, wrapped at 32 bits, and keeps the second corner's offset.
TEST_F(ItemClipboardTest, PasteOfAFarItemMovesItByTheWrappedOffset) {
    struct Case {
        const char* what;
        CPoint tl, br;
        CPoint brPasted;  // with the first corner at (200, 100)
    };
    // For "both ends", x moves by 200 - INT_MIN, which wraps to INT_MIN + 200, and INT_MAX plus
    // that wraps to 199. In y the move is 100 - INT_MAX, and INT_MIN plus that wraps to 101. "Far
    // left" keeps its plain offset of 40 and 30. For "far right" the corners are 1 apart in x
    // after wrapping, giving 201, and -5 - INT_MAX + 100 gives INT_MIN + 96.
    const Case cases[] = {
        {"both ends", {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {199, 101}},
        {"far left", {INT_MIN, 0}, {INT_MIN + 40, 30}, {240, 130}},
        {"far right", {INT_MAX, INT_MAX}, {INT_MIN, -5}, {201, INT_MIN + 96}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_doc.ClearItemList(m_doc.m_iCurrIndex);
        CItemBase* pSource =
            Add(std::make_unique<CItemLine>(c.tl.x, c.tl.y, c.br.x, c.br.y, RGB(1, 1, 1), 0, 1, 2));
        CopyAndPaste(pSource, CPoint(200, 100));
        ASSERT_EQ(List().GetSize(), 2);
        EXPECT_EQ(Item(1)->m_ptTopLeft, CPoint(200, 100));
        EXPECT_EQ(Item(1)->m_ptBottomRight, c.brPasted);
        // The wrapped move must apply to the copy alone; the source keeps its second corner.
        EXPECT_EQ(Item(0)->m_ptBottomRight, c.br);
    }
}

// A pasted bitmap refers to the source's pool entry instead of loading the picture again: same
// index, 0x2FFF as its reference mark, pool size unchanged.
TEST_F(ItemClipboardTest, APastedBitmapSharesThePictureAndTakesABumpedName) {
    CItemBmp* pBmp = AddBitmap(10, 10, 30, 20);
    // The number before the last underscore is the part a paste raises, from 15 to 16 and then 17,
    // while the trailing 12 stays as it is.
    pBmp->m_strName = "ID_BMP15_12";
    const int nPool = theApp.m_bmpObjArray.GetSize();
    CopyAndPaste(pBmp, CPoint(100, 120));
    ASSERT_EQ(List().GetSize(), 2);
    auto* pCopy = dynamic_cast<CItemBmp*>(Item(1));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->m_iBmpIndex, static_cast<CItemBmp*>(Item(0))->m_iBmpIndex);
    EXPECT_EQ(pCopy->iRefBmpIndex, 0x2FFF);
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool);
    EXPECT_STREQ(pCopy->m_strName.GetString(), "ID_BMP16_12");
    // The 30 x 20 picture placed at (100, 120) ends at (130, 140). The drawing rectangle is stored
    // apart from the corner points, so it is checked on its own.
    EXPECT_EQ(pCopy->m_rcDraw, CRect(100, 120, 130, 140));
    // The next paste's name goes on from there.
    Command(ID_ITEM_PASTE);
    EXPECT_STREQ(Item(2)->m_strName.GetString(), "ID_BMP17_12");
}

// Covers the ways a paste can come to nothing. The undo count must stay 0 throughout, which shows
// that a refused paste doesn't take a snapshot first.
TEST_F(ItemClipboardTest, NothingIsPastedWithoutCopyWithoutTargetOrForAKindWithoutCopies) {
    CItemBase* pRect = Add(std::make_unique<CItemRectangle>(30, 30, 70, 60, RGB(1, 1, 1), 0, 1));
    pRect->SetMenuTarget();
    Command(ID_ITEM_PASTE);  // no Copy yet
    EXPECT_EQ(List().GetSize(), 1);
    Command(ID_ITEM_COPY);
    EXPECT_EQ(theApp.m_bItemCopied, 1);
    // Copy resets the sequence for pasted names to -1, so numbering begins anew with each Copy.
    EXPECT_EQ(theApp.m_iPasteNameSeq, -1);
    // The target goes with its item: Paste makes nothing of a deleted item.
    List().RemoveAt(0);
    EXPECT_EQ(pCurItemRectangle, nullptr);
    Command(ID_ITEM_PASTE);
    EXPECT_EQ(List().GetSize(), 0);
    EXPECT_EQ(m_doc.m_nUndoCount, 0);
    // A kind without copies (the slider's code, whose item has none yet).
    theApp.m_iMenuItemKind = kind::Slider;
    Command(ID_ITEM_PASTE);
    EXPECT_EQ(List().GetSize(), 0);
}

// The menu targets are global pointers to items that a page owns. Destroying the document destroys
// its items, and each must clear the pointer that refers to it, or a later command would follow a
// dangling pointer.
TEST_F(ItemClipboardTest, MenuTargetsAreClearedWhenTheirPageCloses) {
    auto pDoc = std::make_unique<CZarnDoc>();
    pDoc->OnNewDocument();
    auto pRect = std::make_unique<CItemRectangle>(30, 30, 70, 60, RGB(1, 1, 1), 0, 1);
    // Made the target before the move into the list, because pRect is empty afterwards.
    pRect->SetMenuTarget();
    pDoc->GetCurrentList().Add(std::move(pRect));
    const std::string path = Picture("a.bmp", 4, 3, 0xFF);
    auto pBmp = std::make_unique<CItemBmp>(1, 1, CString(path.c_str()));
    pBmp->SetMenuTarget();
    pDoc->GetCurrentList().Add(std::move(pBmp));
    EXPECT_NE(pCurItemRectangle, nullptr);
    EXPECT_NE(pCurItemBmp, nullptr);
    pDoc.reset();
    EXPECT_EQ(pCurItemRectangle, nullptr);
    EXPECT_EQ(pCurItemBmp, nullptr);
}

// While a text is being edited, Copy and Paste mean its characters and not the item. The choice is
// made when the item becomes the menu target, so the editing flag has to be set before
// SetMenuTarget.
TEST_F(ItemClipboardTest, ATextInEditingCopiesAndPastesItsTextThroughTheTextClipboard) {
    TestClipboard clipboard;
    auto* pText = static_cast<CItemFont*>(Add(MakeText()));
    pText->m_bTextEdit = 1;
    pText->InputUtf8("ab");
    pText->SetMenuTarget();
    EXPECT_EQ(theApp.m_bTextCopyMode, 1);
    Command(ID_ITEM_COPY);
    EXPECT_STREQ(clipboard.m_text.GetString(), "ab");
    // The item flag stays down, so the Paste that follows cannot produce a second text item.
    EXPECT_EQ(theApp.m_bItemCopied, 0);
    Command(ID_ITEM_PASTE);
    EXPECT_EQ(List().GetSize(), 1);  // no item copy
    // Pasting "ab" into a text that already holds "ab" gives "abab".
    EXPECT_STREQ(pText->GetText().GetString(), "abab");
    EXPECT_TRUE(m_doc.IsModified());
}

// ---- Single-item files ----

TEST_F(ItemClipboardTest, ExportWritesTheBitmapRecordUnderANameOfItsKind) {
    CItemBmp* pBmp = AddBitmap(10, 20, 4, 3);
    pBmp->m_strName = "ID_BMP_1";
    pBmp->SetMenuTarget();
    EXPECT_TRUE(Enabled(ID_ITEM_EXPORT));
    // The chosen name gets the kind's suffix on writing: "a.ctrl" becomes "a_zbmp.ctrl", the file
    // read back below.
    m_chooser.Answer(ControlsFile("a.ctrl").c_str());
    Command(ID_ITEM_EXPORT);
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    const FileDialogRequest& asked = m_chooser.m_asked[0];
    EXPECT_FALSE(asked.bOpen);
    EXPECT_TRUE(asked.bOverwritePrompt);
    EXPECT_EQ(asked.titleUtf8, "导出图片控件");
    EXPECT_EQ(asked.filterUtf8, "Control Files(*.ctrl)|*.ctrl||");
    EXPECT_STREQ(asked.strDefExt.GetString(), "zbmp");
    // The folder must exist by the time the dialog request has been made.
    EXPECT_TRUE(std::filesystem::is_directory(asked.strInitialDir.GetString()));
    EXPECT_EQ(std::filesystem::path(asked.strInitialDir.GetString()),
              std::filesystem::path(theApp.m_strExeDir.GetString()) / "controls");

    // The record: corners, tag, packed index and touch, page name, shown, page index, language
    // switch, control flag, iRefBmpIndex, m_iBmpIndex, packed address, address bit, name,
    // version; then the picture object with its class name; nothing before or after.
    const std::vector<BYTE> bytes = ReadAll(ControlsFile("a_zbmp.ctrl"));
    // Holds the expected front part of the record, written through the same archive class the
    // items use, so that integers and strings get the same encoding.
    CMemFile head;
    {
        CArchive ar(&head, CArchive::store);
        // The order and the C++ type of each value matter, because the archive picks the width by
        // type; the BYTE and WORD casts are part of the format. The corners are (10, 20) and (14,
        // 23), the start point plus the 4 x 3 picture.
        ar << 10 << 20 << 14 << 23 << pBmp->m_SeqTag << 0 << CString() << 1 << BYTE(0) << 0 << 0
           << WORD(pBmp->m_iBmpIndex) << pBmp->m_iBmpIndex << (1 << 24) << 0 << CString("ID_BMP_1")
           << WORD(0);
        ar.Close();
    }
    std::vector<BYTE> expected = head.Data();
    // The archive's marker for an object whose class appears for the first time: FF FF, schema 1,
    // then the length of the class name, 7, each as a little-endian word. The seven letters of the
    // name follow.
    for (BYTE b : {0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00})
        expected.push_back(b);
    for (char ch : std::string("CBmpObj"))
        expected.push_back(static_cast<BYTE>(ch));
    // Has to be fatal: with a shorter file, the range built in the next check would run past the
    // end of bytes.
    ASSERT_GT(bytes.size(), expected.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + expected.size()), expected);

    // The same bytes follow the item's class name in a page file.
    const std::string pagePath = m_dir.file("page.pgs");
    ASSERT_TRUE(m_doc.OnSaveDocument(CString(pagePath.c_str())));
    const std::vector<BYTE> page = ReadAll(pagePath);
    const std::string name = "CItemBmp";
    // Finds the first place where the item's class name is stored. The page holds a single item,
    // so that is the exported one, and its picture class is written out in full as it is in the
    // single-item file.
    auto it = std::search(page.begin(), page.end(), name.begin(), name.end());
    ASSERT_NE(it, page.end());
    it += static_cast<long>(name.size());
    // Guards the range below, which must not reach beyond the page's last byte.
    ASSERT_GE(page.end() - it, static_cast<long>(bytes.size()));
    EXPECT_EQ(std::vector<BYTE>(it, it + static_cast<long>(bytes.size())), bytes);
}

// The suffix goes before a trailing ".ctrl" in exactly that spelling; any other name simply has it
// appended. So "a.ctrl" gives "a_zbmp.ctrl", while "a.CTRL" gives "a.CTRL_zbmp".
TEST_F(ItemClipboardTest, ExportFileNamesAndCancel) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    const Case cases[] = {
        {"a.ctrl", "a_zbmp.ctrl"},
        {"a", "a_zbmp"},
        {"a.zbmp", "a.zbmp_zbmp"},
        {"a.CTRL", "a.CTRL_zbmp"},
    };
    CItemBmp* pBmp = AddBitmap(10, 20, 4, 3);
    pBmp->SetMenuTarget();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        m_chooser.Answer(m_dir.file(c.chosen).c_str());
        Command(ID_ITEM_EXPORT);
        EXPECT_TRUE(std::filesystem::exists(m_dir.file(c.written)));
    }
    // A cancelled dialog is no failure, so no message may appear for it.
    m_chooser.Cancel();
    Command(ID_ITEM_EXPORT);
    EXPECT_TRUE(m_prompt.m_asked.empty());
    // A file that cannot be written is reported.
    m_chooser.Answer(m_dir.file("missing/b.ctrl").c_str());
    Command(ID_ITEM_EXPORT);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    // The message names the final path with its suffix, not the one chosen in the dialog, and then
    // the reason: the folder doesn't exist.
    EXPECT_EQ(m_prompt.m_asked[0].text, "保存文件失败：" + m_dir.file("missing/b_zbmp.ctrl") +
                                            "\n文件夹 " + m_dir.file("missing") + " 不存在");
}

TEST_F(ItemClipboardTest, KindsWithoutAFileFormatHaveTheExportDisabledAndWriteNothing) {
    CItemBase* pRect = Add(std::make_unique<CItemRectangle>(30, 30, 70, 60, RGB(1, 1, 1), 0, 1));
    pRect->SetMenuTarget();
    EXPECT_FALSE(Enabled(ID_ITEM_EXPORT));
    // Sent although the menu entry is disabled, to show that the handler refuses by itself and
    // opens no dialog.
    Command(ID_ITEM_EXPORT);
    EXPECT_TRUE(m_chooser.m_asked.empty());
    EXPECT_EQ(theApp.m_bItemCopied, 1);  // as after a Copy
}

// The kind comes from the text after an underscore in the file name, with an ending such as
// ".ctrl" cut off. Suffixes may contain an underscore themselves ("mv_ct", "ctrl_line"), the match
// is case-sensitive, and an underscore in a folder name doesn't supply a kind.
TEST_F(ItemClipboardTest, ImportNamesGiveTheKind) {
    struct Case {
        const char* path;
        int nKind;
    };
    const Case cases[] = {
        {"/c/x_zbmp.ctrl", kind::Bitmap},
        {"/c/x_mv_ct.ctrl", kind::MovingPicture},
        {"/c/x_bar.ctrl", kind::BarChart},
        {"/c/x_ctrl_line.ctrl", kind::CurveChart},
        {"/c/x_controls", 111},
        {"/c/a.button_button", kind::Button},
        {"/c/x_cartoon.ctrl", kind::Animation},
        {"/c/x_slider.ctrl", kind::Slider},
        {"/c/x_dial", kind::Dial},
        {"/c/x_table.ctrl", kind::Table},
        {"/c/x_list.ctrl", kind::List},
        {"/c/x_video.ctrl", kind::Video},
        {"/c/x_zbmp.", kind::Bitmap},
        {"/c_d/a.zbmp", -1},
        {"/c/x_ZBMP.ctrl", -1},
        {"/c/x_other.ctrl", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CZarnApp::CheckImportControlName(c.path), c.nKind);
    }
    EXPECT_TRUE(m_prompt.m_asked.empty());
    // Kept out of the table because this path has no underscore at all and raises a message,
    // whereas the names above, known or unknown, must be resolved silently.
    EXPECT_EQ(CZarnApp::CheckImportControlName("/c/x.ctrl"), -1);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "导入控件的名字格式不正确！");
}

// Adds a round trip through a file to the clipboard tests: one helper exports a bitmap, the other
// imports a path at a given point. Both go through the menu commands and the scripted chooser, so
// each adds one entry to m_chooser.m_asked.
class CtrlFileTest : public ItemClipboardTest {
protected:
    // Exports a 6 x 5 bitmap at (10, 20) of page 1 into x_zbmp.ctrl and returns its path.
    std::string ExportBitmap() {
        CItemBmp* pBmp = AddBitmap(10, 20, 6, 5, 0x00FF00);
        pBmp->m_strName = "ID_BMP_9";
        pBmp->SetMenuTarget();
        m_chooser.Answer(m_dir.file("x.ctrl").c_str());
        Command(ID_ITEM_EXPORT);
        return m_dir.file("x_zbmp.ctrl");
    }
    // The mouse point must be in place before the command, because the import puts the item's
    // first corner there.
    void Import(const std::string& path, CPoint pt) {
        m_view.m_ptLastMouse = pt;
        m_chooser.Answer(path.c_str());
        Command(ID_ITEM_IMPORT);
    }
};

TEST_F(CtrlFileTest, AnImportedBitmapLandsAtTheMouseWithItsPictureInANewFlashPlace) {
    const std::string path = ExportBitmap();
    // Kept for comparing pixels later. The import appends to the pool and leaves this object in
    // place, so the pointer stays usable.
    const CBaseObj* pOld = static_cast<CBaseObj*>(theApp.m_bmpObjArray[Item(0)->m_iBmpIndex]);
    const int nPool = theApp.m_bmpObjArray.GetSize();
    // The next free flash place. The imported picture must take exactly this one and move the page
    // on by the number of pages it fills.
    theApp.m_iNextBlock = 2;
    theApp.m_iNextPage = 7;
    // A read-only file imports as well.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    Import(path, CPoint(100, 50));
    // Two requests by now: the export made in ExportBitmap and this import, which is why index 1
    // is examined.
    ASSERT_EQ(m_chooser.m_asked.size(), 2u);
    EXPECT_EQ(m_chooser.m_asked[1].titleUtf8, "导入控件");
    EXPECT_EQ(m_chooser.m_asked[1].filterUtf8, "Control Files(*.*)|*.*||");
    ASSERT_EQ(List().GetSize(), 2);
    auto* pNew = dynamic_cast<CItemBmp*>(Item(1));
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->m_ptTopLeft, CPoint(100, 50));
    // The 6 x 5 picture at (100, 50) ends at (106, 55); the position (10, 20) stored in the file
    // is given up.
    EXPECT_EQ(pNew->m_ptBottomRight, CPoint(106, 55));
    EXPECT_EQ(pNew->m_rcDraw, CRect(100, 50, 106, 55));
    EXPECT_STREQ(pNew->m_strName.GetString(), "ID_BMP_9");
    EXPECT_EQ(pNew->m_pDoc, &m_doc);
    // Stored under the exported one's key, it takes a key of its own for the copies of it.
    EXPECT_NE(pNew->iRefBmpIndex, Item(0)->iRefBmpIndex);
    ASSERT_EQ(theApp.m_bmpObjArray.GetSize(), nPool + 1);
    EXPECT_EQ(pNew->m_iBmpIndex, nPool);
    auto* pObj = static_cast<CBaseObj*>(theApp.m_bmpObjArray[nPool]);
    EXPECT_EQ(pObj->m_pItem, pNew);
    EXPECT_EQ(pObj->m_iBlock, 2);
    EXPECT_EQ(pObj->m_iPage, 7);
    EXPECT_EQ(theApp.m_iNextPage, 7 + pObj->GetPageCount());
    // Fatal on purpose, since the comparison below reads both buffers by their own lengths.
    ASSERT_EQ(pObj->m_iPixelLen, pOld->m_iPixelLen);
    EXPECT_EQ(std::vector<BYTE>(pObj->m_pBits, pObj->m_pBits + pObj->m_iPixelLen),
              std::vector<BYTE>(pOld->m_pBits, pOld->m_pBits + pOld->m_iPixelLen));
    EXPECT_EQ(m_doc.m_iSelIndex, 1);
    EXPECT_EQ(m_doc.m_iSelKind, kind::Bitmap);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_prompt.m_asked.empty());
    // One undo step takes it away.
    m_doc.OnEditUndo();
    EXPECT_EQ(List().GetSize(), 1);
}

// A pasted copy refers to another item's picture, and a file holding just that reference would be
// useless elsewhere. The export has to write the picture itself, yet put the copy's sharing mark
// back and leave the owner link in the pool untouched.
TEST_F(CtrlFileTest, ACopyThatSharesAPictureExportsThePicture) {
    CItemBmp* pBmp = AddBitmap(10, 20, 6, 5, 0x00FF00);
    CopyAndPaste(pBmp, CPoint(50, 50));
    Item(1)->SetMenuTarget();
    m_chooser.Answer(m_dir.file("s.ctrl").c_str());
    Command(ID_ITEM_EXPORT);
    // The export left the copy sharing, and the picture's owner alone.
    EXPECT_EQ(Item(1)->iRefBmpIndex, 0x2FFF);
    EXPECT_EQ(static_cast<CBaseObj*>(theApp.m_bmpObjArray[Item(0)->m_iBmpIndex])->m_pItem, Item(0));
    const int nPool = theApp.m_bmpObjArray.GetSize();
    Import(m_dir.file("s_zbmp.ctrl"), CPoint(0, 0));
    ASSERT_EQ(List().GetSize(), 3);
    // The re-imported item gets a new pool entry of its own, at the index that was the pool's size
    // before.
    EXPECT_EQ(Item(2)->m_iBmpIndex, nPool);
    // Compared as a signed 16-bit number: a key below 0x2FFF belongs to an item that stores its
    // picture, so the imported one no longer shares.
    EXPECT_LT(static_cast<short>(Item(2)->iRefBmpIndex), 0x2FFF);
}

// An import has to succeed as a whole or change nothing. Each case is cut off or incomplete at a
// different depth, and the checks cover what a partly finished import could have touched: list,
// pool, flash place, tag sequence, menu target, modified flag and undo state.
TEST_F(CtrlFileTest, ADamagedFileLeavesThePageAsItWas) {
    const std::vector<BYTE> good = ReadAll(ExportBitmap());
    // A record that shares a picture (no object of its own) names nothing here.
    std::vector<BYTE> sharing;
    {
        CMemFile f;
        CArchive ar(&f, CArchive::store);
        // A hand-written bitmap record with 0x2FFF in the place of iRefBmpIndex and no picture
        // object after it.
        ar << 1 << 2 << 7 << 8 << WORD(1) << 0 << CString() << 1 << BYTE(0) << 0 << 0
           << WORD(0x2FFF) << 0 << 0 << 0 << CString("S") << WORD(0);
        ar.Close();
        sharing = f.Data();
    }
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    };
    // The cuts are chosen by depth: nothing at all, 10 bytes into the corner values, halfway
    // through the file, and one byte before the end, where nearly everything has been read
    // already.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"cut in the item", std::vector<BYTE>(good.begin(), good.begin() + 10)},
        {"cut in the picture", std::vector<BYTE>(good.begin(), good.begin() + good.size() / 2)},
        {"one byte short", std::vector<BYTE>(good.begin(), good.end() - 1)},
        {"shares a picture", sharing},
    };
    const int nPool = theApp.m_bmpObjArray.GetSize();
    const WORD wSeq = theApp.m_wItemSeq;
    theApp.m_iNextBlock = 1;
    theApp.m_iNextPage = 3;
    // Adding the bitmap may have marked the page as changed, so the flag is cleared to make a
    // change by the import visible.
    m_doc.SetModifiedFlag(FALSE);
    const int nUndo = m_doc.m_nUndoCount;
    const int nCurr = m_doc.m_iCurrIndex;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.file("d_zbmp.ctrl");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        m_prompt.m_asked.clear();
        CItemBase* pTarget = Item(0);
        // Set again in each round because a failed import must hand the target back. The item read
        // from the file must not stay behind in pCurItemBmp.
        pTarget->SetMenuTarget();
        Import(path, CPoint(100, 50));
        ASSERT_EQ(List().GetSize(), 1);
        EXPECT_EQ(Item(0)->m_ptTopLeft, CPoint(10, 20));
        EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool);
        EXPECT_EQ(theApp.m_iNextBlock, 1);
        EXPECT_EQ(theApp.m_iNextPage, 3);
        EXPECT_EQ(theApp.m_wItemSeq, wSeq);
        EXPECT_EQ(pCurItemBmp, pTarget);
        EXPECT_FALSE(m_doc.IsModified());
        // Nothing was added, so there is nothing to undo.
        EXPECT_EQ(m_doc.m_nUndoCount, nUndo);
        EXPECT_EQ(m_doc.m_iCurrIndex, nCurr);
        ASSERT_EQ(m_prompt.m_asked.size(), 1u);
        // Just the beginning of the message is fixed, as the reason differs with the kind of
        // damage; the size check makes sure that some reason follows.
        const std::string head = "打开文件失败：" + path + "\n";
        EXPECT_EQ(m_prompt.m_asked[0].text.rfind(head, 0), 0u) << m_prompt.m_asked[0].text;
        EXPECT_GT(m_prompt.m_asked[0].text.size(), head.size());
    }
    // A missing file is reported too.
    m_prompt.m_asked.clear();
    // This name carries a valid kind, so the failure comes from opening the file and not from the
    // name check.
    Import(m_dir.file("gone_zbmp.ctrl"), CPoint(0, 0));
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "打开文件失败：" + m_dir.file("gone_zbmp.ctrl") +
                                            "\n文件夹 " + m_dir.path().string() +
                                            " 中没有这个文件");
}

TEST_F(CtrlFileTest, NamesOfKindsWithoutAFormatImportNothingAndSaySo) {
    // Each is refused with the file and the reason: the kind has no file format, or the name's
    // ending names no kind.
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"x_bar.ctrl", "这种控件没有文件格式，不能从文件导入"},
        {"x_ctrl_line.ctrl", "这种控件没有文件格式，不能从文件导入"},
        {"x_controls.ctrl", "这种控件没有文件格式，不能从文件导入"},
        {"x_picture.ctrl", "文件名末尾的“_类型”不是能导入的控件类型"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompt.m_asked.clear();
        const std::string path = m_dir.file(c.name);
        // Three meaningless bytes are enough: the refusal rests on the name, so the reason given
        // must be about the kind and not about damaged contents.
        ASSERT_TRUE(WriteFileBytes(path, {1, 2, 3}));
        Import(path, CPoint(0, 0));
        EXPECT_EQ(List().GetSize(), 0);
        EXPECT_EQ(m_doc.m_nUndoCount, 0);
        ASSERT_EQ(m_prompt.m_asked.size(), 1u);
        EXPECT_EQ(m_prompt.m_asked[0].text, "导入控件失败：" + path + "\n" + c.reason);
    }
    m_prompt.m_asked.clear();
    // Without a suffix the name check itself reports the problem, and no second message about the
    // import may follow it.
    Import(m_dir.file("plain.ctrl"), CPoint(0, 0));
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "导入控件的名字格式不正确！");
}

// ---- Picture replacement ----

TEST_F(ItemClipboardTest, ReplacingASharedPictureResizesEveryBitmapThatShowsIt) {
    CZarnDoc other;
    other.OnNewDocument();
    // Registers the second page with the application, so that the replacement can find the bitmaps
    // on it that show the same pool entry.
    theApp.AddDocument(&other);
    CItemBmp* pOwner = AddBitmap(10, 10, 30, 20, 0x0000FF);
    CopyAndPaste(pOwner, CPoint(100, 100));
    CItemBase* pCopy = Item(1);
    // The paste put clones into the current list, so the owner is fetched again; the checks on the
    // pool's owner link compare with this pointer.
    pOwner = static_cast<CItemBmp*>(Item(0));
    // A sharing bitmap on another open page.
    auto pFar = pCopy->Clone();
    // A clone made by hand still belongs to the first page, so its document is set before it goes
    // into the other list.
    pFar->m_pDoc = &other;
    // Taken before the move, after which pFar is empty while the list owns the item.
    CItemBase* pOtherCopy = pFar.get();
    other.GetCurrentList().Add(std::move(pFar));
    const int nIndex = pOwner->m_iBmpIndex;
    const int nPool = theApp.m_bmpObjArray.GetSize();
    theApp.m_strLastDir = "/start/";

    // The replacement goes through the sharing copy.
    pCopy->SetMenuTarget();
    // Replace chooses its title and picture class by the kind under the mouse, so this is set
    // along with the menu target.
    m_view.m_nHitKind = kind::Bitmap;
    const std::string path = Picture("new.bmp", 12, 8, 0x00FF00);
    m_chooser.Answer(path.c_str());
    Command(ID_ITEM_REPLACE);
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_EQ(m_chooser.m_asked[0].titleUtf8, "请选择一个位图图片");
    EXPECT_STREQ(m_chooser.m_asked[0].strInitialDir.GetString(), "/start/");
    EXPECT_EQ(m_chooser.m_asked[0].filterUtf8.rfind("PNG", 0), 0u);
    // The dialog started in the remembered folder; after a successful choice the folder of the
    // chosen file is remembered instead, with a closing slash.
    EXPECT_STREQ(theApp.m_strLastDir.GetString(), (m_dir.path().string() + "/").c_str());
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool);
    auto* pObj = static_cast<CBmpObj*>(theApp.m_bmpObjArray[nIndex]);
    EXPECT_EQ(pObj->GetBmpWidth(), 12);
    EXPECT_EQ(pObj->GetBmpHeight(), 8);
    // Items keep their first corner and index and take the new size, so the copy at (100, 100) now
    // ends at (112, 108). The item on the other page has to follow too, though the command was
    // sent on this one.
    for (CItemBase* p : {static_cast<CItemBase*>(pOwner), pCopy, pOtherCopy}) {
        EXPECT_EQ(p->m_ptBottomRight, CPoint(p->m_ptTopLeft.x + 12, p->m_ptTopLeft.y + 8));
        EXPECT_EQ(p->m_iBmpIndex, nIndex);
    }
    EXPECT_EQ(pCopy->m_rcDraw, CRect(100, 100, 112, 108));
    // The entry's owner is still the item that stores the picture.
    EXPECT_EQ(pObj->m_pItem, pOwner);
    EXPECT_EQ(pObj->GetOwnerItem(), pOwner);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(other.IsModified());
    EXPECT_EQ(m_frame.m_iPropBarKind, -1);
    // The copy going leaves the owner's picture linked.
    List().RemoveAt(1);
    EXPECT_EQ(pObj->m_pItem, pOwner);
}

// Walks through the ways a replacement can fail on one bitmap, then checks once that picture
// object, size and modified flag are as before. A step that changed something would show in those
// common checks.
TEST_F(ItemClipboardTest, AReplacementThatCannotBeMadeChangesNothing) {
    CItemBmp* pBmp = AddBitmap(10, 10, 30, 20);
    pBmp->SetMenuTarget();
    m_view.m_nHitKind = kind::Bitmap;
    const int nIndex = pBmp->m_iBmpIndex;
    CObject* pObj = theApp.m_bmpObjArray[nIndex];
    const std::string good = Picture("new.bmp", 12, 8, 0x00FF00);
    // Cancelled.
    m_chooser.Cancel();
    // Differs from the chooser's folder, so an update of the remembered folder on Cancel would be
    // noticed.
    theApp.m_strLastDir = "/kept/";
    Command(ID_ITEM_REPLACE);
    EXPECT_STREQ(theApp.m_strLastDir.GetString(), "/kept/");
    // A file that is no picture (its object reports it).
    const std::string bad = m_dir.file("bad.bmp");
    // Begins with the letters of a bitmap file but ends after four bytes, so the failure arises
    // while the picture is being read.
    ASSERT_TRUE(WriteFileBytes(bad, {'B', 'M', 1, 2}));
    m_chooser.Answer(bad.c_str());
    Command(ID_ITEM_REPLACE);
    // No pool entry.
    m_prompt.m_asked.clear();
    // Points three places past the end of the pool. The command must check the range before it
    // touches an entry, and report that the item has no picture.
    pBmp->m_iBmpIndex = theApp.m_bmpObjArray.GetSize() + 3;
    m_chooser.Answer(good.c_str());
    Command(ID_ITEM_REPLACE);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "该控件没有图片，无法替换");
    // The valid index is put back before the final checks, and before the item is used or
    // destroyed with the page.
    pBmp->m_iBmpIndex = nIndex;
    EXPECT_EQ(theApp.m_bmpObjArray[nIndex], pObj);
    EXPECT_EQ(pBmp->m_ptBottomRight, CPoint(40, 30));
    EXPECT_EQ(pBmp->m_rcDraw, CRect(10, 10, 40, 30));
    EXPECT_FALSE(m_doc.IsModified());
    // A kind without replacement asks with the default title and replaces nothing.
    m_view.m_nHitKind = kind::RectFilled;
    m_chooser.Answer(good.c_str());
    Command(ID_ITEM_REPLACE);
    EXPECT_TRUE(m_chooser.m_asked.back().titleUtf8.empty());
    EXPECT_EQ(theApp.m_bmpObjArray[nIndex], pObj);
}

// ---- Buttons, animations and camera windows ----

// The pages answer their items to the items (a button finds its pressed companion and the
// selected buttons through them), as in the designer.
class PageItemsScope {
public:
    // Installing a resolver returns the one that was active, which is kept so that the destructor
    // can put it back. Scopes may therefore be nested, as long as they end in reverse order.
    PageItemsScope() : m_previous(SetItemPageResolver(&CDocItemPageHost::Resolve)) {}
    ~PageItemsScope() { SetItemPageResolver(m_previous); }

private:
    ItemPageResolver m_previous;
};

TEST_F(ItemClipboardTest, ButtonsAnimationsAndCamerasArePastedWithTheirOwnNames) {
    const std::string path = Picture("w.bmp", 20, 10, 0x00FF00);
    // New items draw numbers from this counter: button 3, animation 4, camera 5. The pasted button
    // raises the number inside its own name and uses none, so the pasted animation gets 6 and the
    // pasted camera 7.
    theApp.m_iCtrlCount = 3;
    auto* pButton = static_cast<CItemButton*>(
        Add(std::make_unique<CItemButton>(10, 10, CString(path.c_str()))));
    auto* pCartoon = static_cast<CItemCartoon*>(
        Add(std::make_unique<CItemCartoon>(CPoint(40, 10), CString(path.c_str()))));
    auto* pCam = static_cast<CItemCams*>(Add(std::make_unique<CItemCams>(80, 10, 0, 0, 0, 0, 0)));
    pCam->m_ptBottomRight = CPoint(120, 40);
    pCam->m_bSelected = 0;
    pCam->m_bDragging = 0;
    const int nPool = theApp.m_bmpObjArray.GetSize();
    EXPECT_STREQ(pButton->m_strName.GetString(), "ID_BTN_3");

    CopyAndPaste(pButton, CPoint(100, 100));
    auto* pButtonCopy = dynamic_cast<CItemButton*>(Item(3));
    ASSERT_NE(pButtonCopy, nullptr);
    // The button follows the rule for numbers before the last underscore: "ID_BTN_3" has none
    // there, so its first copy gets a 1.
    EXPECT_STREQ(pButtonCopy->m_strName.GetString(), "ID_BTN1_3");
    EXPECT_EQ(pButtonCopy->iRefBmpIndex, 0x2FFF);
    EXPECT_EQ(pButtonCopy->m_iBmpIndex, static_cast<CItemButton*>(Item(0))->m_iBmpIndex);
    EXPECT_EQ(pButtonCopy->m_rcDraw, CRect(100, 100, 120, 110));
    EXPECT_EQ(m_doc.m_iSelKind, kind::Button);

    CopyAndPaste(Item(1), CPoint(100, 150));
    auto* pCartoonCopy = dynamic_cast<CItemCartoon*>(Item(4));
    ASSERT_NE(pCartoonCopy, nullptr);
    EXPECT_STREQ(pCartoonCopy->m_strName.GetString(), "ID_CARTOON_6");
    // The copy keeps the group tag of its source, unlike an import, which assigns a new one.
    EXPECT_EQ(pCartoonCopy->m_SeqTag, pCartoon->m_SeqTag);
    EXPECT_EQ(pCartoonCopy->m_rcDraw, CRect(100, 150, 120, 160));

    CopyAndPaste(Item(2), CPoint(200, 150));
    auto* pCamCopy = dynamic_cast<CItemCams*>(Item(5));
    ASSERT_NE(pCamCopy, nullptr);
    // The camera's extent of 40 x 30, from (80, 10) to (120, 40), is carried over to (200, 150).
    EXPECT_EQ(pCamCopy->m_ptBottomRight, CPoint(240, 180));
    EXPECT_STREQ(pCamCopy->m_strCamId.GetString(), "ID_CAMS_7");
    EXPECT_STREQ(static_cast<CItemCams*>(Item(2))->m_strCamId.GetString(), "ID_CAMS_5");
    EXPECT_EQ(m_doc.m_iSelKind, kind::Camera);
    // Three pastes and no new pool entry: the copies refer to pictures already there.
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool);
}

TEST_F(ItemClipboardTest, APressedCompanionOnAnotherPageIsPastedAlong) {
    const std::string up = Picture("up.bmp", 20, 10, 0x0000FF);
    const std::string down = Picture("dn.bmp", 20, 10, 0x00FF00);
    auto* pMain =
        static_cast<CItemButton*>(Add(std::make_unique<CItemButton>(10, 10, CString(up.c_str()))));
    auto* pPressed = static_cast<CItemButton*>(
        Add(std::make_unique<CItemButton>(2000, 2000, CString(down.c_str()))));
    // Both tags carry the group number 0x77; the bit 0x2000 marks the main button. A button finds
    // its pressed companion through this shared number.
    pMain->m_SeqTag = 0x2000 | 0x77;
    pPressed->m_SeqTag = 0x77;

    // Pasted on its own page: the companion is there already.
    CopyAndPaste(pMain, CPoint(100, 100));
    EXPECT_EQ(List().GetSize(), 3);

    // Pasted on another page: the companion comes along, under an undo step of its own.
    CZarnDoc other;
    other.OnNewDocument();
    CZarnView otherView;
    otherView.SetDocument(&other);
    // The second view has a mouse point of its own, while the copied item is known to the whole
    // application. That is what makes a paste from one page to another possible.
    otherView.m_ptLastMouse = CPoint(30, 40);
    otherView.OnMenuPaste();
    ASSERT_EQ(other.GetCurrentList().GetSize(), 2);
    auto* pCopy = dynamic_cast<CItemButton*>(other.GetCurrentList()[0]);
    auto* pCompanion = dynamic_cast<CItemButton*>(other.GetCurrentList()[1]);
    ASSERT_TRUE(pCopy && pCompanion);
    EXPECT_EQ(pCopy->m_ptTopLeft, CPoint(30, 40));
    // The companion isn't moved with the main button; it keeps its place at (2000, 2000).
    EXPECT_EQ(pCompanion->m_ptTopLeft, CPoint(2000, 2000));
    EXPECT_EQ(pCompanion->m_SeqTag, 0x77);
    EXPECT_EQ(pCompanion->m_iBmpIndex, pPressed->m_iBmpIndex);
    // One step for the button and one for its companion, so taking back the whole paste needs two
    // undos.
    EXPECT_EQ(other.m_nUndoCount, 2);
    EXPECT_EQ(other.m_iSelIndex, 1);

    // The companion went after the Copy: nothing comes along, and nothing dangles.
    pMain->SetMenuTarget();
    Command(ID_ITEM_COPY);
    // Index 1 is the companion in the current list. The paste that follows must look it up anew
    // and do without it, not use a pointer remembered from the Copy.
    List().RemoveAt(1);
    CZarnDoc third;
    third.OnNewDocument();
    CZarnView thirdView;
    thirdView.SetDocument(&third);
    thirdView.OnMenuPaste();
    EXPECT_EQ(third.GetCurrentList().GetSize(), 1);
    otherView.SetDocument(nullptr);
    thirdView.SetDocument(nullptr);
}

TEST_F(CtrlFileTest, AButtonGroupComesBackWithItsPressedPictureUnderAFreshTag) {
    // The export finds the pressed button, and Draw finds its picture, through the items of the
    // page, so the resolver must be in place for the whole test.
    PageItemsScope pageItems;
    const std::string up = Picture("up.bmp", 20, 10, 0x0000FF);
    const std::string down = Picture("dn.bmp", 20, 10, 0x00FF00);
    auto* pMain =
        static_cast<CItemButton*>(Add(std::make_unique<CItemButton>(10, 10, CString(up.c_str()))));
    auto* pPressed = static_cast<CItemButton*>(
        Add(std::make_unique<CItemButton>(2000, 2000, CString(down.c_str()))));
    pMain->m_SeqTag = 0x2000 | 0x21;
    // With this state set, the main button is drawn with its companion's picture, which the pixel
    // check at the end relies on.
    pMain->m_cInitState = 1;
    pPressed->m_SeqTag = 0x21;
    pMain->SetMenuTarget();
    EXPECT_TRUE(Enabled(ID_ITEM_EXPORT));
    m_chooser.Answer(m_dir.file("g.ctrl").c_str());
    Command(ID_ITEM_EXPORT);
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_EQ(m_chooser.m_asked[0].titleUtf8, "导出按钮控件");

    const int nPool = theApp.m_bmpObjArray.GetSize();
    // The import takes the next number after this one, 0x41, as the group's new tag. The main
    // button gets 0x2000 | 0x41 = 0x2041, so the new pair can't be confused with the old group
    // 0x21.
    theApp.m_wItemSeq = 0x40;
    Import(m_dir.file("g_button.ctrl"), CPoint(100, 50));
    ASSERT_EQ(List().GetSize(), 4);
    auto* pNewMain = dynamic_cast<CItemButton*>(Item(2));
    auto* pNewPressed = dynamic_cast<CItemButton*>(Item(3));
    ASSERT_TRUE(pNewMain && pNewPressed);
    // The main button moves to the mouse point; the pressed one stays at the position stored in
    // the file.
    EXPECT_EQ(pNewMain->m_ptTopLeft, CPoint(100, 50));
    EXPECT_EQ(pNewPressed->m_ptTopLeft, CPoint(2000, 2000));
    EXPECT_EQ(pNewMain->m_SeqTag, 0x2041);
    EXPECT_EQ(pNewPressed->m_SeqTag, 0x41);
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool + 2);
    // The new button shows the new pressed picture.
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc{&image};
    pNewMain->Draw(&dc, &m_doc);
    // The point (105, 55) lies inside the button from (100, 50) to (120, 60). Green is the pressed
    // picture's colour, so the new main button found its new companion through the fresh tag.
    EXPECT_EQ(image.pixel(105, 55), qRgb(0, 255, 0));
    // One undo step takes the group away.
    m_doc.OnEditUndo();
    EXPECT_EQ(List().GetSize(), 2);
}

TEST_F(CtrlFileTest, SelectedButtonsAreExportedTogetherAndAPastedCopyWithItsPicture) {
    PageItemsScope pageItems;
    const std::string a = Picture("a.bmp", 8, 8, 0x0000FF);
    auto* pOwner =
        static_cast<CItemButton*>(Add(std::make_unique<CItemButton>(10, 10, CString(a.c_str()))));
    CopyAndPaste(pOwner, CPoint(50, 10));
    auto* pCopy = static_cast<CItemButton*>(Item(1));
    auto* pOther =
        static_cast<CItemButton*>(Add(std::make_unique<CItemButton>(90, 10, CString(a.c_str()))));
    pOwner->m_bSelected = 0;
    pCopy->m_bSelected = 1;
    pOther->m_bSelected = 1;
    // Switching to multiple selection turns the menu target into the set of selected buttons,
    // reported as kind 71.
    Command(ID_TOOL_MULTI_SELECT);
    EXPECT_EQ(theApp.m_iMenuItemKind, 71);
    EXPECT_TRUE(Enabled(ID_ITEM_EXPORT));
    m_chooser.Answer(m_dir.file("sel.ctrl").c_str());
    Command(ID_ITEM_EXPORT);
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_EQ(m_chooser.m_asked[0].titleUtf8, "导出按钮控件");
    EXPECT_EQ(pCopy->iRefBmpIndex, 0x2FFF);  // still a copy

    Command(ID_TOOL_SELECT);
    const int nPool = theApp.m_bmpObjArray.GetSize();
    Import(m_dir.file("sel_button.ctrl"), CPoint(0, 100));
    // Three buttons were on the page and the file adds the two selected ones.
    ASSERT_EQ(List().GetSize(), 5);
    // The first record of the file goes to the mouse point, while the second keeps its stored
    // position (90, 10).
    EXPECT_EQ(Item(3)->m_ptTopLeft, CPoint(0, 100));
    EXPECT_EQ(Item(4)->m_ptTopLeft, CPoint(90, 10));
    // Two new entries for two buttons: the pasted copy was written with the picture itself,
    // although on the page it still shares its owner's.
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool + 2);
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(CtrlFileTest, AnAnimationExportsWithItsFrames) {
    const std::string a = Picture("a.bmp", 8, 8, 0x0000FF);
    const std::string b = Picture("b.bmp", 8, 8, 0x00FF00);
    auto* pHead = static_cast<CItemCartoon*>(
        Add(std::make_unique<CItemCartoon>(CPoint(10, 10), CString(a.c_str()))));
    auto* pFrame = static_cast<CItemCartoon*>(
        Add(std::make_unique<CItemCartoon>(CPoint(2000, 2000), CString(b.c_str()))));
    // An animation is grouped like a button pair: the head has the bit 0x2000 and its frames carry
    // the bare number, here 5.
    pHead->m_SeqTag = 0x2005;
    pFrame->m_SeqTag = 0x0005;
    pHead->ctDelays = 7;
    pHead->SetMenuTarget();
    m_chooser.Answer(m_dir.file("anim.ctrl").c_str());
    Command(ID_ITEM_EXPORT);
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_EQ(m_chooser.m_asked[0].titleUtf8, "导出动画控件");
    Import(m_dir.file("anim_cartoon.ctrl"), CPoint(60, 60));
    ASSERT_EQ(List().GetSize(), 4);
    auto* pNewHead = dynamic_cast<CItemCartoon*>(Item(2));
    auto* pNewFrame = dynamic_cast<CItemCartoon*>(Item(3));
    ASSERT_TRUE(pNewHead && pNewFrame);
    EXPECT_EQ(pNewHead->m_ptTopLeft, CPoint(60, 60));
    EXPECT_EQ(pNewHead->ctDelays, 7);
    EXPECT_EQ(pNewFrame->m_ptTopLeft, CPoint(2000, 2000));
    // With the marker bits masked off, the head's number must equal the frame's tag. The value
    // itself is left open, since it comes from the running sequence.
    EXPECT_EQ(pNewHead->m_SeqTag & 0x1FFF, pNewFrame->m_SeqTag);
    EXPECT_GE(pNewHead->m_SeqTag, 0x2000);
}

TEST_F(ItemClipboardTest, ButtonAndAnimationPicturesAreReplacedInTheirPoolEntries) {
    const std::string small = Picture("s.bmp", 8, 6, 0x0000FF);
    const std::string big = Picture("b.bmp", 30, 20, 0x00FF00);
    auto* pButton = static_cast<CItemButton*>(
        Add(std::make_unique<CItemButton>(10, 10, CString(small.c_str()))));
    auto* pCartoon = static_cast<CItemCartoon*>(
        Add(std::make_unique<CItemCartoon>(CPoint(60, 10), CString(small.c_str()))));
    CItemBase* pList = Add(std::make_unique<CItemList>(110, 10, CString(small.c_str())));
    CItemBase* pTable = Add(std::make_unique<CItemTable>(160, 10, CString(small.c_str())));
    struct Case {
        CItemBase* pItem;
        const char* title;
        CRect rc;
    };
    // Each picture grows from 8 x 6 to 30 x 20 while the corner stays, so the button at (10, 10)
    // ends at (40, 30) and the table at (160, 10) ends at (190, 30).
    const Case cases[] = {{pButton, "请选择一个按钮图片", CRect(10, 10, 40, 30)},
                          {pCartoon, "请选择一个动画图片", CRect(60, 10, 90, 30)},
                          {pList, "请选择列表框底图图片", CRect(110, 10, 140, 30)},
                          {pTable, "请选择一个表格底图图片", CRect(160, 10, 190, 30)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const int nPool = theApp.m_bmpObjArray.GetSize();
        auto* pOld = static_cast<CBaseObj*>(theApp.m_bmpObjArray[c.pItem->m_iBmpIndex]);
        pOld->m_byAlphaMode = 1;
        // Taken before the replacement, as pOld may not be used afterwards. The reference itself
        // stays valid, because type information lives as long as the program.
        const std::type_info& oldClass = typeid(*pOld);
        m_view.m_nHitKind = c.pItem->m_nItemType;
        c.pItem->SetMenuTarget();
        m_chooser.Answer(big.c_str());
        Command(ID_ITEM_REPLACE);
        EXPECT_EQ(m_chooser.m_asked.back().titleUtf8, c.title);
        EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool);
        auto* pNew = static_cast<CBaseObj*>(theApp.m_bmpObjArray[c.pItem->m_iBmpIndex]);
        EXPECT_EQ(pNew->GetBmpWidth(), 30);
        EXPECT_EQ(pNew->m_pItem, c.pItem);
        EXPECT_EQ(pNew->m_byAlphaMode, 1);
        EXPECT_EQ(c.pItem->m_rcDraw, c.rc);
        // An object of the kind's own class.
        EXPECT_EQ(typeid(*pNew), oldClass);
    }
}

TEST_F(CtrlFileTest, ListsAndTablesExportOneRecordWithTheirPictureAndImportAtTheMouse) {
    const std::string pic = Picture("bg.bmp", 40, 30, 0x00FF00);
    auto* pList =
        static_cast<CItemList*>(Add(std::make_unique<CItemList>(10, 10, CString(pic.c_str()))));
    auto* pTable =
        static_cast<CItemTable*>(Add(std::make_unique<CItemTable>(60, 10, CString(pic.c_str()))));
    // Contents that aren't part of the picture, so the checks at the end can tell that the whole
    // record came back and not just the background.
    pList->itemWords = "a,b";
    pTable->tableName = "tb";
    struct Case {
        CItemBase* pItem;
        const char* title;
        const char* file;
        int nKind;
    };
    const Case cases[] = {{pList, "导出列表控件", "x_list.ctrl", kind::List},
                          {pTable, "导出表格控件", "x_table.ctrl", kind::Table}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c.pItem->SetMenuTarget();
        EXPECT_TRUE(Enabled(ID_ITEM_EXPORT));
        // Both kinds are given the same name; the kind's suffix separates the files.
        m_chooser.Answer(m_dir.file("x.ctrl").c_str());
        Command(ID_ITEM_EXPORT);
        EXPECT_EQ(m_chooser.m_asked.back().titleUtf8, c.title);
        const int nPool = theApp.m_bmpObjArray.GetSize();
        // Grows by one with each round, so the imported list ends up at index 2 and the imported
        // table at index 3.
        const int n = List().GetSize();
        // Set in each round because an import moves the next flash place on.
        theApp.m_iNextBlock = 4;
        theApp.m_iNextPage = 1;
        Import(m_dir.file(c.file), CPoint(100, 120));
        ASSERT_EQ(List().GetSize(), n + 1);
        CItemBase* pNew = Item(n);
        EXPECT_EQ(pNew->m_nItemType, c.nKind);
        EXPECT_EQ(pNew->m_rcDraw, CRect(100, 120, 140, 150));
        ASSERT_EQ(theApp.m_bmpObjArray.GetSize(), nPool + 1);
        EXPECT_EQ(pNew->m_iBmpIndex, nPool);
        auto* pObj = static_cast<CBaseObj*>(theApp.m_bmpObjArray[nPool]);
        EXPECT_EQ(pObj->m_pItem, pNew);
        EXPECT_EQ(pObj->m_iBlock, 4);
        EXPECT_EQ(pObj->m_iPage, 1);
        EXPECT_EQ(m_doc.m_iSelKind, c.nKind);
    }
    EXPECT_EQ(static_cast<CItemList*>(Item(2))->itemWords, "a,b");
    EXPECT_EQ(static_cast<CItemTable*>(Item(3))->tableName, "tb");
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(ItemClipboardTest, ListsAndTablesAreNotPasted) {
    const std::string pic = Picture("s.bmp", 8, 6, 0x0000FF);
    CItemBase* pList = Add(std::make_unique<CItemList>(10, 10, CString(pic.c_str())));
    CItemBase* pTable = Add(std::make_unique<CItemTable>(60, 10, CString(pic.c_str())));
    // The count stays at 2 after each attempt, so copying a list or table neither adds an item nor
    // leaves something for the next paste.
    for (CItemBase* pItem : {pList, pTable}) {
        CopyAndPaste(pItem, CPoint(100, 100));
        EXPECT_EQ(List().GetSize(), 2);
    }
}

// The curve chart allows its picture to be replaced but has neither a copy nor a file format; the
// grid can't be copied either. Both still become menu targets, so their global pointers have to be
// cleared when the items go.
TEST_F(ItemClipboardTest, ACurveChartPictureIsReplacedAndNeitherChartNorGridIsPasted) {
    const std::string small = Picture("s.bmp", 8, 6, 0x0000FF);
    const std::string big = Picture("b.bmp", 30, 20, 0x00FF00);
    auto* pCurve = static_cast<CItemCtrlLine*>(
        Add(std::make_unique<CItemCtrlLine>(10, 10, CString(small.c_str()))));
    const int nPool = theApp.m_bmpObjArray.GetSize();
    static_cast<CBaseObj*>(theApp.m_bmpObjArray[pCurve->m_iBmpIndex])->m_byAlphaMode = 1;
    m_view.m_nHitKind = kind::CurveChart;
    pCurve->SetMenuTarget();
    m_chooser.Answer(big.c_str());
    Command(ID_ITEM_REPLACE);
    EXPECT_EQ(m_chooser.m_asked.back().titleUtf8, "请选择曲线底图图片");
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool);
    // The cast verifies that the new entry is of the chart's own picture class and not a plain
    // bitmap.
    auto* pNew = dynamic_cast<CCtrlLineObj*>(theApp.m_bmpObjArray[pCurve->m_iBmpIndex]);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetBmpWidth(), 30);
    EXPECT_EQ(pNew->m_pItem, pCurve);
    EXPECT_EQ(pNew->m_byAlphaMode, 1);
    EXPECT_EQ(pCurve->m_rcDraw, CRect(10, 10, 40, 30));

    // Copy and Paste make no copy of either kind; the export stays disabled.
    CopyAndPaste(pCurve, CPoint(100, 100));
    EXPECT_EQ(List().GetSize(), 1);
    EXPECT_FALSE(Enabled(ID_ITEM_EXPORT));
    CItemBase* pGrid =
        Add(std::make_unique<CItemGrid>(50, 50, RGB(1, 1, 1), 0, 1, RGB(2, 2, 2), 1));
    pGrid->m_ptBottomRight = CPoint(90, 90);
    CopyAndPaste(pGrid, CPoint(100, 100));
    // Refusing the paste doesn't drop the menu target, which still points to the grid.
    EXPECT_EQ(pCurItemGrid, pGrid);
    EXPECT_EQ(List().GetSize(), 2);
    // A deleted target is not reached again.
    List().RemoveAt(1);
    EXPECT_EQ(pCurItemGrid, nullptr);
    List().RemoveAt(0);
    EXPECT_EQ(pCurItemCtrlLine, nullptr);
}

TEST_F(CtrlFileTest, AVideoIsPastedExportedImportedAndGetsANewFirstPicture) {
    // The video takes its first picture from a JPEG, so Picture(), which writes bitmaps, can't
    // serve here.
    auto jpeg = [this](const char* name, int w, int h) {
        const std::string path = m_dir.file(name);
        EXPECT_TRUE(WriteJpegFile(path, w, h, 0xFF3060A0u));
        return path;
    };
    theApp.m_iCtrlCount = 3;
    auto* pVideo = static_cast<CItemVideo*>(
        Add(std::make_unique<CItemVideo>(10, 10, CString(jpeg("v.jpg", 8, 6).c_str()))));
    pVideo->m_strPicList = "v;";
    pVideo->videoDelays = 9;
    const int nPool = theApp.m_bmpObjArray.GetSize();

    CopyAndPaste(pVideo, CPoint(100, 100));
    auto* pCopy = dynamic_cast<CItemVideo*>(Item(List().GetSize() - 1));
    ASSERT_NE(pCopy, nullptr);
    // The original took number 3 from the counter on construction, so the copy gets 4.
    EXPECT_STREQ(pCopy->m_strName.GetString(), "ID_VIDEO_4");
    EXPECT_EQ(pCopy->iRefBmpIndex, 0x2FFF);
    EXPECT_EQ(pCopy->m_iBmpIndex, pVideo->m_iBmpIndex);
    EXPECT_EQ(pCopy->m_rcDraw, CRect(100, 100, 108, 106));
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool);

    // The copy's file carries the picture it shows. (Undo steps cloned the page's items.)
    pVideo = static_cast<CItemVideo*>(Item(0));
    pVideo->SetMenuTarget();
    EXPECT_TRUE(Enabled(ID_ITEM_EXPORT));
    m_chooser.Answer(m_dir.file("clip.ctrl").c_str());
    Command(ID_ITEM_EXPORT);
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_EQ(m_chooser.m_asked[0].titleUtf8, "导出视频控件");
    const int n = List().GetSize();
    // Cleared first, so that the value found afterwards must have been set by the import.
    m_doc.m_cVideoPage = 0;
    Import(m_dir.file("clip_video.ctrl"), CPoint(50, 60));
    ASSERT_EQ(List().GetSize(), n + 1);
    // An imported video marks its page as a placed one does: no clear-screen command.
    EXPECT_EQ(m_doc.m_cVideoPage, 1);
    auto* pImported = dynamic_cast<CItemVideo*>(Item(n));
    ASSERT_NE(pImported, nullptr);
    EXPECT_EQ(pImported->m_rcDraw, CRect(50, 60, 58, 66));
    EXPECT_EQ(pImported->videoDelays, 9);
    EXPECT_EQ(pImported->m_strPicList, "v;");
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool + 1);
    EXPECT_EQ(theApp.m_bmpObjArray[pImported->m_iBmpIndex]->IsKindOf(RUNTIME_CLASS(CVideoObj)),
              TRUE);

    // Replace: a JPEG gives the video a new first picture in the same pool entry; any other
    // picture leaves it as it was.
    pVideo = static_cast<CItemVideo*>(Item(0));
    pVideo->SetMenuTarget();
    m_view.m_nHitKind = kind::Video;
    m_chooser.Answer(Picture("b.bmp", 30, 20, 0x00FF00).c_str());
    Command(ID_ITEM_REPLACE);
    // Still 8 x 6 after a bitmap was offered: the video accepts a JPEG as its first picture and
    // keeps the old one otherwise.
    EXPECT_EQ(pVideo->m_rcDraw, CRect(10, 10, 18, 16));
    m_chooser.Answer(jpeg("big.jpg", 30, 20).c_str());
    Command(ID_ITEM_REPLACE);
    EXPECT_EQ(m_chooser.m_asked.back().titleUtf8, "请选择jpg图片");
    // The accepted JPEG of 30 x 20 resizes the item from its corner (10, 10) to (40, 30).
    EXPECT_EQ(pVideo->m_rcDraw, CRect(10, 10, 40, 30));
    auto* pNew = dynamic_cast<CVideoObj*>(theApp.m_bmpObjArray[pVideo->m_iBmpIndex]);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetItemWidth(), 30);
    EXPECT_EQ(pNew->m_pItem, pVideo);
    // The list of pictures and the first picture are separate; replacing the latter leaves the
    // list as it was.
    EXPECT_EQ(pVideo->m_strPicList, "v;");
    // The one entry beyond the starting size comes from the import; the paste and both
    // replacements added none.
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool + 1);
}

}  // namespace
