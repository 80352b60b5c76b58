// The page file: golden bytes, read-back, the old format, damaged and foreign files, and what a
// page read changes in the application, the main frame and the page's frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "document/ChildFrame.h"
#include "document/ZarnDoc.h"
#include "platform/core/Gbk.h"
#include "tests/document/DocTestSupport.h"

namespace {

// Returns the offset of the first match at or after from, or npos. The callers here hand the
// result on unchecked, so their patterns have to occur in the golden page; from must not lie
// beyond the end.
size_t Find(const std::vector<BYTE>& bytes, const std::vector<BYTE>& pattern, size_t from = 0) {
    auto it = std::search(bytes.begin() + static_cast<long>(from), bytes.end(), pattern.begin(),
                          pattern.end());
    return it == bytes.end() ? std::string::npos : static_cast<size_t>(it - bytes.begin());
}

// Works on its own copy, so the shared golden page stays as it is. The n bytes at offset at give
// way to a sequence of any length, which shifts what follows: take offsets from the unchanged
// page. at + n must not exceed the size.
std::vector<BYTE> Replace(std::vector<BYTE> bytes, size_t at, size_t n,
                          const std::vector<BYTE>& with) {
    bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n));
    bytes.insert(bytes.begin() + static_cast<long>(at), with.begin(), with.end());
    return bytes;
}

// The fixture page: a popup page with two shapes of one class and two picture items.
void FillFixturePage(CZarnDoc& doc) {
    // These values and the bytes in GoldenPage describe the same page; a change here needs the
    // matching change there.
    doc.m_strDeviceName = "LCD-A";
    doc.m_nColorNum = 65536;
    doc.m_dPhyWidth = 102.5;
    doc.m_dPhyHeight = 75.5;
    doc.m_nWidth = 320;
    doc.m_nHeight = 240;
    doc.m_cTransparency = 0x80;
    doc.m_cVideoPage = 1;
    doc.m_cAutoRange = 1;
    doc.m_iPageType = 1;
    // Red is the low byte, 0x11, so the file holds 11 22 33 00.
    doc.m_clrBack = 0x00332211;
    doc.m_cBackCol = 2;
    doc.m_cBackRow = 1;
    doc.m_rcPage = CRect(10, 20, 300, 200);
    doc.m_nPageIndex = 3;
    doc.m_bDynamicData = 1;
    doc.m_iSwitchKey = 5;
    doc.m_strProjDesc = u8"工程";
    doc.m_cLoadMode = 2;
    doc.m_cSwitchEffect = 3;
    doc.m_nShowDelay = 25;
    doc.m_strBgBmpName = "bg";
    auto a = std::make_unique<CTestShape>(2, 10, 20, 30, 40);
    a->m_clrColor = 0xFF;
    a->m_cColorCol = 5;
    a->m_cColorRow = 3;
    a->m_iPenWidth = 2;
    doc.GetCurrentList().Add(std::move(a));
    doc.GetCurrentList().Add(std::make_unique<CTestShape>(3, 50, 60, 70, 80));
    doc.GetCurrentList().Add(std::make_unique<CTestPictureItem>(
        16, 100, 110, 150, 160, new CTestPictureObj(1, 2, 3, "pic")));
    // Starts where the picture before it ends, at page 2 + 3 = 5, and is the higher of the two.
    // With its 2 pages the next free page is 7, which the flash place tests rely on.
    auto button = std::make_unique<CTestPictureItem>(70, 200, 10, 240, 50,
                                                     new CTestPictureObj(1, 5, 2, "btn"));
    button->m_SeqTag = 7;
    doc.GetCurrentList().Add(std::move(button));
}

// Written out by hand and not taken from the writer, so it can check the writer and feed the
// reader independently. The static is built once; tests that need damaged pages change a copy.
const std::vector<BYTE>& GoldenPage() {
    // Numbers are little-endian, and a short string has its length in one byte before it. Classes
    // and objects draw their indices from one counter: the first shape uses 1 for its class and 2
    // for itself. FF FF introduces a new class with schema, name length and name; a known class is
    // named by 0x8000 plus its index, so 01 80 is class 1. An item's picture object takes the next
    // index after the item. Inserting or removing an object therefore shifts the later indices and
    // the class references built on them.
    static const std::vector<BYTE> bytes = Cat({
        Hex("05"),
        Ascii("LCD-A"),
        Hex("00 00 01 40"),               // 65536 with the current-format mark
        Hex("00 00 00 00 00 A0 59 40"),   // 102.5 mm
        Hex("00 00 00 00 00 E0 52 40"),   // 75.5 mm
        Hex("40 01 00 00  F0 00 00 00"),  // 320 x 240
        Hex("00 00 11 80"),               // transparency 0x80, video 1, auto range 1
        Hex("01 00 00 00"),               // popup page
        Hex("11 22 33 00  02  01"),       // background colour, column, row
        Hex("0A 00 00 00  14 00 00 00  2C 01 00 00  C8 00 00 00"),
        Hex("00 00 00 00  03 00 00 00  01 00 00 00  05 00 00 00"),
        Hex("00"),              // reserved
        Hex("04 B9 A4 B3 CC"),  // project description, GBK
        Hex("01 00 00 00  02  03  19 00 00 00"),
        Hex("02"),
        Ascii("bg"),
        Hex("04 00"),  // four items
        Hex("FF FF 01 00 0A 00"),
        Ascii("CTestShape"),  // class 1, item 2
        Hex("02 00 00 00  0A 00 00 00 14 00 00 00  1E 00 00 00 28 00 00 00"),
        Hex("FF 00 00 00  05  03  02 00 00 00"),
        Hex("01 80"),  // class 1 again, item 3
        Hex("03 00 00 00  32 00 00 00 3C 00 00 00  46 00 00 00 50 00 00 00"),
        Hex("00 00 00 00  00  00  01 00 00 00"),
        Hex("FF FF 01 00 10 00"),
        Ascii("CTestPictureItem"),  // class 4, item 5
        Hex("10 00 00 00  64 00 00 00 6E 00 00 00  96 00 00 00 A0 00 00 00  00 00  00 00"),
        Hex("FF FF 01 00 0F 00"),
        Ascii("CTestPictureObj"),  // class 6, object 7
        Hex("01 00 00 00  02 00 00 00  03 00 00 00  03"),
        Ascii("pic"),
        Hex("04 80"),  // class 4, item 8
        Hex("46 00 00 00  C8 00 00 00 0A 00 00 00  F0 00 00 00 32 00 00 00  00 00  07 00"),
        Hex("06 80"),  // class 6, object 9
        Hex("01 00 00 00  05 00 00 00  02 00 00 00  03"),
        Ascii("btn"),
    });
    return bytes;
}

// An old-format popup page of 8 colours with one shape.
std::vector<BYTE> OldPage(int nTypeAndCount) {
    // Ends before the fields whose presence depends on the count, so a tail has to follow.
    // nTypeAndCount carries the page type in its low byte and the count above it: 0x201 is type 1
    // with count 2. The colour word 8 carries no mark. The word 0x172C is 300 + 512 + 5 * 1024, so
    // a reader that failed to mask out bit 9 would get a delay of 812.
    return Cat({
        Hex("03"),
        Ascii("OLD"),
        Hex("08 00 00 00"),
        Hex("00 00 00 00 00 00 50 40  00 00 00 00 00 00 44 40"),  // 64 x 40 mm
        Hex("80 00 00 00  40 00 00 00"),                          // 128 x 64
        // show delay 300 in bits 0-8, load mode 5 in bits 10-13, other bits set and ignored
        Hex("2C 17 FF FF"),
        {static_cast<BYTE>(nTypeAndCount), static_cast<BYTE>(nTypeAndCount >> 8),
         static_cast<BYTE>(nTypeAndCount >> 16), static_cast<BYTE>(nTypeAndCount >> 24)},
        Hex("07 00 00 00  03  00"),
        Hex("01 00 00 00  02 00 00 00  7F 00 00 00  3F 00 00 00"),
        Hex("01 00 00 00"),
    });
}

// bWithIndex has to agree with the count given to OldPage. If it does not, the reader takes the
// page index for the item count or the other way round.
std::vector<BYTE> OldPageTail(bool bWithIndex) {
    std::vector<BYTE> tail;
    if (bWithIndex)
        tail = Cat({Hex("07 00 00 00  01"), Ascii("d")});
    // One item with a new class. Its record stops after the colour, column and row, without the
    // pen width that current records end with.
    return Cat({tail, Hex("01 00  FF FF 01 00 0A 00"), Ascii("CTestShape"),
                Hex("02 00 00 00  01 00 00 00 02 00 00 00  03 00 00 00 04 00 00 00"),
                Hex("00 00 00 00  00  00")});
}

class PageFileTest : public DocTest {
protected:
    // Reads bytes as a page file into doc.
    // One message, which names "page.pgs" and gives a reason after it.
    bool IsOpenFailure(const CScriptedPrompt& prompt) const {
        // The text has to begin with this head and go on after it, so a message without a reason
        // does not pass. Exactly one message is allowed, which is why loops clear m_asked before
        // each read.
        const std::string head = "打开文件失败：" + m_dir.file("page.pgs") + "\n";
        return prompt.m_asked.size() == 1 && prompt.m_asked[0].text.rfind(head, 0) == 0 &&
               prompt.m_asked[0].text.size() > head.size();
    }
    // Uses the one path that IsOpenFailure expects, overwriting the file of an earlier call. It
    // goes through OnOpenDocument and not just the record reader, so messages and the effects on
    // the application and frames are covered too.
    BOOL Load(CZarnDoc& doc, const std::vector<BYTE>& bytes) {
        const std::string path = m_dir.file("page.pgs");
        WriteFile(path, bytes);
        return doc.OnOpenDocument(path.c_str());
    }
};

}  // namespace

TEST_F(PageFileTest, GoldenBytesAndReadBack) {
    CZarnDoc doc;
    FillFixturePage(doc);
    const std::vector<BYTE> bytes = StoreToBytes(doc);
    EXPECT_EQ(bytes, GoldenPage()) << FirstDifference(bytes, GoldenPage()) << "\n" << ToHex(bytes);
    EXPECT_EQ(doc.m_nColorNum, 65536);  // the mark goes only into the file
    EXPECT_EQ(m_frame.m_pSerialDoc, &doc);

    CZarnDoc back;
    // Reads the hand-written bytes instead of those just stored, so a mistake made alike in
    // writing and reading cannot cancel out.
    ASSERT_TRUE(Load(back, GoldenPage()));
    EXPECT_TRUE(m_prompt.m_asked.empty());
    EXPECT_EQ(back.m_bNewFormat, 1);
    EXPECT_EQ(back.m_strDeviceName, "LCD-A");
    EXPECT_EQ(back.m_nColorNum, 65536);
    EXPECT_EQ(back.m_dPhyWidth, 102.5);
    EXPECT_EQ(back.m_nWidth, 320);
    EXPECT_EQ(back.m_cTransparency, 0x80);
    EXPECT_EQ(back.m_cVideoPage, 1);
    EXPECT_EQ(back.m_cAutoRange, 1);
    EXPECT_EQ(back.m_iPageType, 1);
    EXPECT_EQ(back.m_clrBack, 0x00332211u);
    EXPECT_EQ(back.m_rcPage, CRect(10, 20, 300, 200));
    EXPECT_EQ(back.m_iSwitchKey, 5);
    EXPECT_EQ(back.m_strProjDesc, CString(u8"工程"));
    EXPECT_EQ(back.m_nShowDelay, 25);
    EXPECT_EQ(back.m_strBgBmpName, "bg");
    EXPECT_FALSE(back.IsModified());

    const CItemArray& items = back.GetCurrentList();
    ASSERT_EQ(items.GetSize(), 4);
    EXPECT_STREQ(items[0]->GetRuntimeClass()->m_lpszClassName, "CTestShape");
    EXPECT_EQ(items[0]->m_iPenWidth, 2);
    EXPECT_STREQ(items[2]->GetRuntimeClass()->m_lpszClassName, "CTestPictureItem");
    for (CItemBase* pItem : items)
        EXPECT_EQ(pItem->m_pDoc, &back);
    // The pictures read went into the pool behind the fixture's own two, linked both ways.
    ASSERT_EQ(theApp.m_bmpObjArray.GetSize(), 4);
    EXPECT_EQ(items[2]->m_iBmpIndex, 2);
    EXPECT_EQ(static_cast<CTestPictureObj*>(theApp.m_bmpObjArray[3])->m_pItem, items[3]);

    // Storing the page once more also covers the fields that have no check of their own above,
    // such as the colour column and row of the background.
    EXPECT_EQ(StoreToBytes(back), GoldenPage());
}

TEST_F(PageFileTest, ReadingAppliesItsEffectsAfterwards) {
    CChildFrame child;
    CZarnDoc doc;
    doc.SetFrame(&child);
    // Differs from the page's 65536, so the check below shows that the page's colour number
    // reached the main frame.
    m_frame.m_nColorNum = 8;
    ASSERT_TRUE(Load(doc, GoldenPage()));

    // The first page sets the screen, chooses the colour flags and gives the frame its panel.
    EXPECT_EQ(theApp.m_iScreenWidth, 320);
    EXPECT_EQ(theApp.m_iScreenHeight, 240);
    EXPECT_EQ(CZarnDoc::s_bFirstPageLoad, 0);
    EXPECT_EQ(theApp.m_iColorDepth, 1);
    EXPECT_EQ(theApp.m_b16Bit, 1);
    EXPECT_EQ(theApp.m_fLoadScale, 0.0f);
    EXPECT_EQ(m_frame.m_nColorNum, 65536);
    EXPECT_EQ(m_frame.m_bNoPageLoaded, 0);
    EXPECT_EQ(m_frame.m_pSerialDoc, &doc);
    ASSERT_EQ(m_frame.m_shownDescs.size(), 1u);
    EXPECT_EQ(m_frame.m_shownDescs[0], CString(u8"工程"));
    EXPECT_EQ(child.m_strDeviceName, "LCD-A");
    EXPECT_EQ(child.m_nColorNum, 65536);
    EXPECT_EQ(child.m_nLcdWidth, 320);
    EXPECT_EQ(child.m_nLcdHeight, 240);
    // Millimetres become pixels by 96 / 25.4: 102.5 gives 387.4 and 75.5 gives 285.35, both
    // without their fraction.
    EXPECT_EQ(child.m_cxPanel, 387);  // 102.5 mm at 96 dpi
    EXPECT_EQ(child.m_cyPanel, 285);
    // A read sets the pen code only for 8, 16, 64 and 256 colours: the constructor's stays.
    EXPECT_EQ(doc.m_cPenRow, 0);
    EXPECT_EQ(doc.m_cPenCol, 7);
    // The next free flash place follows the highest picture read: block 1, page 5, 2 pages.
    EXPECT_EQ(theApp.m_iMaxFlashPos, 1 * 1024 + 5);
    EXPECT_EQ(theApp.m_iNextBlock, 1);
    EXPECT_EQ(theApp.m_iNextPage, 7);
}

// The golden page's highest picture ends at block 1, page 7. A read moves the next free place
// up to there, and never back over pictures placed since an earlier read.
TEST_F(PageFileTest, ReadingMovesTheNextFreeFlashPlaceOnlyForward) {
    // The block is compared before the page. 1/6 moves up to 1/7 and 1/7 stays, as it is already
    // behind the picture; 4/0 stays too, although its page is lower than 7.
    const struct {
        int block, page;  // before the read
        int nextBlock, nextPage;
    } cases[] = {
        {0, 0, 1, 7}, {1, 6, 1, 7}, {1, 7, 1, 7}, {1, 8, 1, 8}, {1, 200, 1, 200}, {4, 0, 4, 0},
    };
    for (const auto& c : cases) {
        // The highest picture is kept in theApp and outlasts the document. Clearing it lets every
        // case meet the golden page's picture as a new highest one.
        theApp.m_iMaxFlashPos = 0;
        theApp.m_iMaxFlashPages = 0;
        theApp.m_iNextBlock = c.block;
        theApp.m_iNextPage = c.page;
        CZarnDoc doc;
        ASSERT_TRUE(Load(doc, GoldenPage()));
        EXPECT_EQ(theApp.m_iNextBlock, c.nextBlock) << c.block << "/" << c.page;
        EXPECT_EQ(theApp.m_iNextPage, c.nextPage) << c.block << "/" << c.page;
    }
}

TEST_F(PageFileTest, LaterPagesTakeTheProjectPanelAndScaleTheirItems) {
    CChildFrame child;  // 320 x 234 of a fresh main frame
    // Together these two flags put the application in the state that a first page leaves behind,
    // so the page below is read as a later one.
    m_frame.m_bNoPageLoaded = 0;
    CZarnDoc::s_bFirstPageLoad = 0;
    // Half the page's width of 320, which gives the items a scale of 160 / 320 = 0.5.
    theApp.m_iScreenWidth = 160;
    theApp.m_bScaleOnLoad = 1;
    CZarnDoc doc;
    doc.SetFrame(&child);
    ASSERT_TRUE(Load(doc, GoldenPage()));
    EXPECT_EQ(doc.m_nWidth, 320);
    // The file says 240; the height comes from the page frame's panel. The physical height below
    // is still the one in the file.
    EXPECT_EQ(doc.m_nHeight, 234);
    EXPECT_EQ(doc.m_dPhyHeight, 75.5);
    auto* pShape = static_cast<CTestShape*>(doc.GetCurrentList()[0]);
    // The shape records the scale and the page width it was given, so this shows that items are
    // scaled with the final page size already in place.
    EXPECT_FLOAT_EQ(pShape->m_fScaleSeen, 0.5f);
    EXPECT_EQ(pShape->m_nWidthSeen, 320);
    EXPECT_EQ(theApp.m_iScreenWidth, 160);  // only the first page sets it
    EXPECT_EQ(child.m_nLcdHeight, 234);
    EXPECT_EQ(child.m_strDeviceName, "LCD-A");
}

TEST_F(PageFileTest, OldFormat) {
    struct Case {
        int typeAndCount;
        bool withIndex;
        int pageType;
        int pageIndex;
        const char* desc;
    };
    // -0xFF is stored as FFFFFF01: the low byte is type 1 and the rest is a count of -1, which
    // like 1 brings no index or description.
    const Case cases[] = {
        {0x201, true, 1, 7, "d"},  // count 2: page index and description follow
        {0x101, false, 1, 0, ""},  // count 1: they do not
        {-0xFF, false, 1, 0, ""},  // a negative count
    };
    for (const Case& c : cases) {
        m_frame.m_bNoPageLoaded = 1;  // each as the first page, at its own size
        CZarnDoc doc;
        // The same flag chooses the header's count and the tail, so the bytes of a case fit
        // together.
        ASSERT_TRUE(Load(doc, Cat({OldPage(c.typeAndCount), OldPageTail(c.withIndex)})))
            << c.typeAndCount;
        EXPECT_EQ(doc.m_bNewFormat, 0);
        EXPECT_EQ(doc.m_nColorNum, 8);
        EXPECT_EQ(doc.m_nWidth, 128);
        EXPECT_EQ(doc.m_nShowDelay, 300);
        EXPECT_EQ(doc.m_cLoadMode, 5);
        EXPECT_EQ(doc.m_iPageType, c.pageType);
        EXPECT_EQ(doc.m_nPageIndex, c.pageIndex);
        EXPECT_EQ(doc.m_strProjDesc, c.desc);
        EXPECT_EQ(doc.m_bBgTransparent, 1);
        EXPECT_EQ(doc.m_cVideoPage, 0);
        EXPECT_EQ(doc.m_cTransparency, 0);
        EXPECT_EQ(doc.m_iSwitchKey, -1);  // not in the old format: the default stays
        EXPECT_EQ(doc.m_cPenRow, 0);
        EXPECT_EQ(doc.m_cPenCol, 7);
        ASSERT_EQ(doc.GetCurrentList().GetSize(), 1);
        EXPECT_EQ(doc.GetCurrentList()[0]->m_iPenWidth, 1);  // the old record has none
        EXPECT_EQ(theApp.m_iColorDepth, 255);                // only current-format pages choose it
    }
}

TEST_F(PageFileTest, ColourWordWithoutMarkIsCurrentFormat) {
    std::vector<BYTE> bytes = GoldenPage();
    // The colour word of the golden page, 65536 with the mark in its top byte.
    const size_t at = Find(bytes, Hex("00 00 01 40"));
    // A word of 8 without the mark opens an old page, but this value is taken as current even
    // without it. The four items below show that the rest of the page was then read in the current
    // layout.
    bytes = Replace(bytes, at, 4, Hex("00 00 00 01"));  // 16777216, no mark
    CZarnDoc doc;
    ASSERT_TRUE(Load(doc, bytes));
    EXPECT_EQ(doc.m_bNewFormat, 1);
    EXPECT_EQ(doc.m_nColorNum, 16777216);
    EXPECT_EQ(doc.GetCurrentList().GetSize(), 4);
}

TEST_F(PageFileTest, EveryTruncationFailsAndChangesNothing) {
    const std::vector<BYTE>& golden = GoldenPage();
    CChildFrame child;
    CZarnDoc doc;
    doc.SetFrame(&child);
    // The document starts with content, so a failed read that cleared or half filled it would
    // show.
    FillFixturePage(doc);
    doc.SetTitle("main.pgs");
    // Neither the page's colour number nor a fresh one: a failed read that passed 65536 on to the
    // frame would change it.
    m_frame.m_nColorNum = 256;
    // Taken after the fixture is filled, because its picture items add two pictures to the
    // application's pool.
    const std::string appBefore = AppState();
    const std::string docBefore = DocState(doc);
    // Runs from the empty file to one byte short of the whole page. The full length is left out
    // because it reads successfully.
    for (size_t n = 0; n < golden.size(); ++n) {
        m_prompt.m_asked.clear();
        EXPECT_FALSE(
            Load(doc, std::vector<BYTE>(golden.begin(), golden.begin() + static_cast<long>(n))))
            << n;
        // A fatal check, so that one bad length does not repeat its message for the lengths after
        // it.
        ASSERT_TRUE(IsOpenFailure(m_prompt)) << n;
        ASSERT_EQ(AppState(), appBefore) << n;
        ASSERT_EQ(DocState(doc), docBefore) << n;
        ASSERT_EQ(child.m_nLcdWidth, 320) << n;
        // The name the frame started with; had the page's effects been applied, it would be LCD-A.
        ASSERT_EQ(child.m_strDeviceName, "----") << n;
        ASSERT_TRUE(m_frame.m_shownDescs.empty()) << n;
    }
}

TEST_F(PageFileTest, AbsurdLengthsAndForeignContentFail) {
    const std::vector<BYTE>& g = GoldenPage();
    // The pattern includes the class tag after the count, since 04 00 alone could match elsewhere.
    // The count takes two bytes, so the first item's tag starts at count + 2.
    const size_t count = Find(g, Hex("04 00 FF FF 01 00"));
    const size_t firstTag = count + 2;
    // The reserved byte is a plain zero, found through the description's length and first bytes
    // behind it.
    const size_t reserved = Find(g, Hex("00 04 B9 A4"));
    const size_t secondItem = Find(g, Hex("01 80 03 00 00 00"));
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    // A length of FF means that a two-byte length follows, and FF FF there means four more bytes:
    // FF, FF FF, FF FF FF 7F is 0x7FFFFFFF. The item count starts directly with the two-byte form.
    // From the first tag, the schema is at +2, the name length at +4 and the name at +6. The
    // unknown class name has ten letters like CTestShape, so nothing else in the record is wrong.
    // Tag 02 00 names object 2, the first item, a second time. The empty vector marks the last
    // case, whose bytes are made in the loop.
    const std::vector<Case> cases = {
        {"device name of 2 GB", Replace(g, 0, 1, Hex("FF FF FF FF FF FF 7F"))},
        {"device name of 65533 bytes", Replace(g, 0, 1, Hex("FF FD FF"))},
        {"wide reserved text of 2 G characters",
         Replace(g, reserved, 1, Hex("FF FE FF FF FF FF FF FF 7F"))},
        {"item count of 2 G", Replace(g, count, 2, Hex("FF FF FF FF FF 7F"))},
        {"item count one too many", Replace(g, count, 2, Hex("05 00"))},
        {"class name of 32767 bytes", Replace(g, firstTag + 4, 2, Hex("FF 7F"))},
        {"unknown schema", Replace(g, firstTag + 2, 2, Hex("02 00"))},
        {"unknown class", Replace(g, firstTag + 6, 10, Ascii("CItemBmpXX"))},
        {"an item listed twice", Replace(g, secondItem, 2, Hex("02 00"))},
        {"a class index never given", Replace(g, secondItem, 2, Hex("09 80"))},
        {"a picture object in the item list",
         Cat({std::vector<BYTE>(g.begin(), g.begin() + static_cast<long>(count)),
              Hex("01 00 FF FF 01 00 0F 00"), Ascii("CTestPictureObj"),
              Hex("01 00 00 00 02 00 00 00 03 00 00 00 00")})},
        {"a background picture without picture library", {}},
    };
    // One document serves all the cases, so damage done by one would also show in those after it.
    CZarnDoc doc;
    FillFixturePage(doc);
    const std::string appBefore = AppState();
    const std::string docBefore = DocState(doc);
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = c.bytes;
        if (bytes.empty()) {
            // Page type 2 with a picture record, read while no picture library is installed.
            bytes = Replace(g, Find(g, Hex("01 00 00 00 11 22 33 00")), 4, Hex("02 00 00 00"));
            SetPagePictures(nullptr);
        }
        m_prompt.m_asked.clear();
        EXPECT_FALSE(Load(doc, bytes)) << c.what;
        // Put back right after the read, so that nothing but the read runs without the library.
        SetPagePictures(&m_pictures);
        EXPECT_TRUE(IsOpenFailure(m_prompt)) << c.what;
        EXPECT_EQ(AppState(), appBefore) << c.what;
        EXPECT_EQ(DocState(doc), docBefore) << c.what;
    }
}

TEST_F(PageFileTest, BackgroundPicturePages) {
    CZarnDoc doc;
    FillFixturePage(doc);
    doc.m_iPageType = 2;
    // Left empty so that the name found after reading can come only from the picture's source.
    doc.m_strBgBmpName = "";
    doc.m_arrBgBmp.Add(std::make_unique<CTestPictureObj>(0, 0, 9, "sky"));
    const std::vector<BYTE> withBg = StoreToBytes(doc);

    // The first page keeps its picture and names it after the picture's source.
    CZarnDoc first;
    ASSERT_TRUE(Load(first, withBg));
    EXPECT_EQ(first.m_iPageType, 2);
    ASSERT_EQ(first.m_arrBgBmp.GetSize(), 1);
    EXPECT_EQ(static_cast<CTestPictureObj*>(first.m_arrBgBmp[0])->m_nPages, 9);
    EXPECT_EQ(first.m_strBgBmpName, "sky");
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), 4);  // the background is not a pool entry
    // The name learned while reading is stored from then on, so the original needs it as well to
    // give the same bytes.
    doc.m_strBgBmpName = "sky";
    EXPECT_EQ(StoreToBytes(first), StoreToBytes(doc));

    // A later page made for another panel size loses its picture and becomes a main page.
    CChildFrame child;
    // The page is 320 wide, so its picture does not fit this panel. The read above has already
    // made this one a later page, which takes the panel's size instead of its own.
    child.m_nLcdWidth = 480;
    CZarnDoc other;
    other.SetFrame(&child);
    ASSERT_TRUE(Load(other, withBg));
    EXPECT_EQ(other.m_iPageType, 0);
    EXPECT_TRUE(other.m_arrBgBmp.IsEmpty());
    EXPECT_EQ(other.m_nWidth, 480);
    // Only the background is lost; the items are kept.
    EXPECT_EQ(other.GetCurrentList().GetSize(), 4);

    // Type 2 without its object is written as a main page, so that it reads back.
    doc.m_arrBgBmp.RemoveAll();
    const std::vector<BYTE> without = StoreToBytes(doc);
    // The type is replaced in the file alone, and the document in memory keeps 2.
    EXPECT_EQ(doc.m_iPageType, 2);
    CZarnDoc back;
    ASSERT_TRUE(Load(back, without));
    EXPECT_EQ(back.m_iPageType, 0);
    EXPECT_EQ(back.GetCurrentList().GetSize(), 4);
}

TEST_F(PageFileTest, OldTypesAboveTwoBecomeBackgroundPictures) {
    // 0x105 is type 5 with count 1, so neither index nor description follows. Next come the
    // picture record, with block 0, page 0, 7 pages and an empty source, and an item count of 0.
    const std::vector<BYTE> bytes =
        Cat({OldPage(0x105), Hex("00 00 00 00  00 00 00 00  07 00 00 00  00"), Hex("00 00")});
    CZarnDoc doc;
    ASSERT_TRUE(Load(doc, bytes));
    EXPECT_EQ(doc.m_iPageType, 2);
    EXPECT_EQ(doc.m_arrBgBmp.GetSize(), 1);
}

TEST_F(PageFileTest, SaveFailureKeepsTheOldFile) {
    CZarnDoc doc;
    FillFixturePage(doc);
    doc.SetModifiedFlag();
    // The folder does not exist, so the save fails. The message names both the file and the
    // folder, and the document stays modified so that its changes are not taken for saved.
    EXPECT_FALSE(doc.OnSaveDocument(m_dir.file("missing/page.pgs").c_str()));
    EXPECT_EQ(Asked(m_prompt),
              std::vector<std::string>{"保存文件失败：" + m_dir.file("missing/page.pgs") +
                                       "\n文件夹 " + m_dir.file("missing") + " 不存在"});
    EXPECT_TRUE(doc.IsModified());

    const std::string path = m_dir.file("page.pgs");
    // An existing file with other content: a successful save has to replace all of it and clear
    // the modified flag.
    WriteFile(path, Hex("01 02 03"));
    CTestShape::s_bFailNextLoad = false;
    EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ReadFileBytes(path), GoldenPage());
}

TEST_F(PageFileTest, AFailingItemRecordUndoesWhatTheReadDid) {
    CZarnDoc doc;
    const std::string before = AppState();
    // The bytes are those of a good page, so the failure comes from the flag alone. The first item
    // is a CTestShape, which means that the page's own fields have been read by the time it fails.
    CTestShape::s_bFailNextLoad = true;
    EXPECT_FALSE(Load(doc, GoldenPage()));
    EXPECT_EQ(AppState(), before);
    EXPECT_TRUE(doc.GetCurrentList().IsEmpty());
}

TEST_F(PageFileTest, PageFileName) {
    // An ending is recognised when it is all lower or all upper case and is then kept as written;
    // the mixed .Pgs gets a second one. Blanks around the title are dropped, and an empty title
    // leaves the bare ending.
    const std::pair<const char*, const char*> cases[] = {
        {"main", "main.pgs"},
        {"MAIN.PGS", "MAIN.PGS"},
        {" page.pgs ", "page.pgs"},
        {"a.Pgs", "a.Pgs.pgs"},
        {"", ".pgs"},
    };
    for (const auto& [title, name] : cases) {
        CZarnDoc doc;
        doc.SetTitle(title);
        EXPECT_EQ(doc.GetPageFileName(), name) << title;
    }
}

TEST_F(PageFileTest, NewPage) {
    m_frame.m_strProjDir = "/proj";
    m_frame.m_strPageName = "main.pgs";
    m_frame.m_nNextPageNo = 6;
    m_frame.m_strDeviceName = "DEV";
    m_frame.m_nColorNum = 64;
    CZarnDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetTitle(), "/proj/main.pgs");
    // The rectangle ends at the last pixel, not behind it: a panel of 320 x 234 gives 319 and 233.
    EXPECT_EQ(doc.m_rcPage, CRect(0, 0, 319, 233));
    EXPECT_EQ(doc.m_nPageNo, 6);
    EXPECT_EQ(doc.m_strDeviceName, "DEV");
    // The constructor leaves row 0, so row 7 shows that the pen was set for the frame's 64
    // colours.
    EXPECT_EQ(doc.m_cPenRow, 7);
    EXPECT_EQ(doc.m_cPenCol, 7);
    EXPECT_EQ(doc.m_strNextPage, CString(u8"无"));
    EXPECT_EQ(doc.m_cNextPageNo, 0xFF);
    EXPECT_EQ(doc.m_nShowDelay, 10);
    EXPECT_EQ(doc.m_bNewFormat, 0);
}

TEST_F(PageFileTest, FindButtonByKeyCode) {
    CZarnDoc doc;
    CItemArray& list = doc.GetCurrentList();
    // Adds a kind 70 button or another item with a tag. Without a picture, its index is set to 99,
    // beyond the few pictures this test puts into the pool.
    auto add = [&](int nKind, WORD tag, bool withPicture) {
        auto p = std::make_unique<CTestPictureItem>(nKind, 0, 0, 1, 1, new CTestPictureObj);
        p->m_SeqTag = tag;
        if (!withPicture)
            p->m_iBmpIndex = 99;
        list.Add(std::move(p));
    };
    // The first three entries each miss one condition: the whole tag has to equal the code, so
    // 0x2005 does not match 5, the picture has to exist, and the item has to be a button.
    add(70, 0x2005, true);  // refers to another button's tag
    add(70, 5, false);      // no picture in the pool
    add(16, 5, true);       // not a button
    add(70, 5, true);       // this one
    add(70, 5, true);
    WORD idx = 0xABCD;
    // The result is the button's picture index, while idx receives its position in the list.
    // Positions 3 and 4 both match, and the first one wins.
    EXPECT_EQ(doc.FindButtonByKeyCode(5, &idx), list[3]->m_iBmpIndex);
    EXPECT_EQ(idx, 3);
    idx = 0xABCD;
    // A miss returns -1 and leaves idx alone; the odd start value makes a stray write visible.
    EXPECT_EQ(doc.FindButtonByKeyCode(6, &idx), -1);
    EXPECT_EQ(idx, 0xABCD);
}

TEST_F(PageFileTest, ClosingAndDestroyingLeaveNoTraces) {
    auto pDoc = std::make_unique<CZarnDoc>();
    CZarnDoc* p = pDoc.get();
    pDoc->SetTitle("a");
    pDoc->GetCurrentList().Add(
        std::make_unique<CTestPictureItem>(16, 0, 0, 5, 5, new CTestPictureObj));
    // The application and the main frame now hold three plain pointers to the document, none of
    // which owns it.
    theApp.AddDocument(p);
    theApp.m_pDownDoc = p;
    m_frame.m_pSerialDoc = p;
    // Closing takes the document off the open list but does not delete it; the test still owns it
    // through pDoc.
    pDoc->OnCloseDocument();
    EXPECT_TRUE(theApp.m_arrOpenDocs.empty());
    // The navigation bar keeps the page's row: it lists the project's pages, open or not.
    EXPECT_TRUE(m_frame.m_removedPages.empty());
    // The other two pointers are checked after destruction, where a leftover one would point to
    // freed memory.
    pDoc.reset();
    EXPECT_EQ(theApp.m_pDownDoc, nullptr);
    EXPECT_EQ(m_frame.m_pSerialDoc, nullptr);
    // The picture outlives its item in the pool, so its link back to the item has to be cleared
    // when the document's list is destroyed.
    EXPECT_EQ(static_cast<CTestPictureObj*>(theApp.m_bmpObjArray[0])->m_pItem, nullptr);
}
