// Stored records of the edit box: golden bytes of the current layout and round trips, the packed
// words, the old layout with its derived fields, scaled corners and a record cut short.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/ItemLoadContext.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Trace.h"
#include "tests/items/EditBoxTestSupport.h"
#include "tests/items/ShapeTestSupport.h"

using namespace edittest;
using shapetest::Bytes;
using shapetest::Record;
using shapetest::StoreRecord;

namespace {

using EditBoxRecordTest = EditBoxTest;

// A box whose stored fields all differ from their defaults.
void FillSample(CItemEdite& box) {
    box.m_ptTopLeft = CPoint(10, 20);
    box.m_ptBottomRight = CPoint(110, 44);
    box.m_clrBg = 0x112233;
    box.m_nColorWord = 0x445566;
    box.m_iStyle = 7;
    // The row and column bytes run from 3 to 8 in the order in which they are stored, column
    // before row, so a swapped pair shows in the golden bytes.
    box.m_cBgCol = 3;
    box.m_cBgRow = 4;
    box.m_strName = "ID_EDIT_5";
    box.m_strEventFunc = "edit_func_key(void)";
    box.m_strInitValue = "12.5";
    // A negative offset is stored in 16 bits and has to come back with its sign.
    box.m_sPageOffsetX = -3;
    box.m_sPageOffsetY = 400;
    box.m_strToPage = "main.pgs";
    box.m_strExpression = "a>1";
    box.m_clrFg = 0xAABBCC;
    box.m_cFgCol = 5;
    box.m_cFgRow = 6;
    box.m_clrBox = 0xDDEEFF;
    box.m_cBoxCol = 7;
    box.m_cBoxRow = 8;
    box.m_cScaleX = 2;
    box.m_cScaleY = 3;
    box.m_cTxtBgType = 4;
    box.m_bEditTxt = 0;
    box.m_bFixWin = 1;
    box.m_cLegacyFlags = 0x29;
    box.m_cKeyNum = 9;
    box.m_iReserved = 77;
    box.m_strCartoonId = "ID_CARTOON_1";
    box.m_strOffsetXs = "16,";
    box.m_strOffsetYs = "0,2,";
    box.m_cTxtType = 1;
    box.m_cIsFocus = 1;
    box.m_cIsClrTxt = 1;
    box.m_iFontSize = 2;
    box.m_iAlignType = 1;
    box.m_cCtrlBgType = 2;
    box.m_strFormat = "@D#.02#";
    box.m_iBoxLineType = 2;
    box.m_cLineW = 3;
    box.m_cDotR = 5;
    box.m_iDevId = 5;
    box.m_iAddrBytes = 0x123;
    box.m_iSeqByte = 2;
    box.m_bShow = 0;
}

// Fields 1 to 11, common to both layouts.
Record Head() {
    // The record opens with the item type 80. The old layout may insert an address text directly
    // after these fields, which is why the shared part ends here.
    Record r;
    r.I32(80).Pt(10, 20).Pt(110, 44).I32(0x112233).I32(0x445566).I32(7).U8(3).U8(4);
    r.Str("ID_EDIT_5").Str("edit_func_key(void)").Str("12.5");
    return r;
}

Bytes SampleRecord() {
    Record r = Head();
    r.U16(-3).U16(400).Str("main.pgs;a>1").I32(0xAABBCC).U8(5).U8(6).I32(0xDDEEFF).U8(7).U8(8);
    // 0x1004 packs three fields: text background type 4 in the low byte, m_bEditTxt 0 above it and
    // m_bFixWin 1 from bit 12 up. The target page and the expression likewise share one text,
    // joined by ';'.
    r.U8(2).U8(3).I32(0x1004).U8(0x29).U8(9).I32(77).Str("ID_CARTOON_1").Str("16,").Str("0,2,");
    r.U8(1).U8(1).U8(1).I32(2).I32(1).U8(2).Str("@D#.02#").I32(2).U8(3).U8(5);
    // The first word holds device 5 in its top byte and address 0x123 in the low bits. The
    // sequence byte count and the show flag follow as words of their own and end the record.
    r.I32(0x05000123).I32(2).I32(0);
    return r.bytes();
}

// Reads a record into a fresh box; the record must be used up exactly.
std::unique_ptr<CItemEdite> Load(const Bytes& bytes, BOOL bNewFormat) {
    // The scope tells Serialize which layout to read, so it has to stay alive until the call is
    // over.
    CItemLoadScope scope(nullptr, bNewFormat);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    auto box = std::make_unique<CItemEdite>();
    box->Serialize(ar);
    // A loader that skips a field, or reads one at the wrong width, would leave bytes over here.
    EXPECT_EQ(ar.GetRemaining(), 0u);
    return box;
}

}  // namespace

TEST_F(EditBoxRecordTest, TheCurrentLayoutIsGoldenAndReadsBackField_for_field) {
    CItemEdite box;
    FillSample(box);
    // These four get values that would show up if they were written, yet the bytes must equal the
    // sample record. After loading they are back at their defaults.
    box.m_iCmdIndex = 9;  // not stored
    box.m_bInList = 1;
    box.m_iTrigger = 1;
    box.m_strListName = "ID_LIST_1";
    const Bytes bytes = StoreRecord(box);
    EXPECT_EQ(bytes, SampleRecord());

    std::unique_ptr<CItemEdite> back = Load(bytes, TRUE);
    EXPECT_EQ(back->m_nItemType, 80);
    EXPECT_EQ(back->m_ptTopLeft, CPoint(10, 20));
    EXPECT_EQ(back->m_ptBottomRight, CPoint(110, 44));
    // The width is not in the record but is worked out on loading, with both ends counted: 110 -
    // 10 + 1 = 101.
    EXPECT_EQ(back->m_nWidth, 101);
    EXPECT_EQ(back->m_strToPage, "main.pgs");
    EXPECT_EQ(back->m_strExpression, "a>1");
    EXPECT_EQ(back->m_cTxtBgType, 4);
    EXPECT_EQ(back->m_bEditTxt, 0);
    EXPECT_EQ(back->m_bFixWin, 1);
    EXPECT_EQ(back->m_iDevId, 5);
    EXPECT_EQ(back->m_iAddrBytes, 0x123);
    EXPECT_EQ(back->m_iReserved, 77);
    EXPECT_EQ(back->m_cLegacyFlags, 0x29);
    EXPECT_EQ(back->m_bShow, 0);
    EXPECT_EQ(back->m_iCmdIndex, 0);
    EXPECT_EQ(back->m_bInList, 0);
    EXPECT_EQ(back->m_iTrigger, 0);
    EXPECT_EQ(back->m_strListName, "TO_NO_LIST");
    EXPECT_EQ(back->m_bCreating, 0);
    // Writing the loaded box again also covers the stored fields not checked by name above.
    EXPECT_EQ(StoreRecord(*back), bytes);
}

TEST_F(EditBoxRecordTest, PackedWordsKeepTheirBitsOnly) {
    struct Case {
        int editTxt, fixWin;
        BYTE bgType;
        int devId, addr;
        DWORD packedModes, packedAddress;
        int readEdit, readFix, readDev, readAddr;
    };
    // Values too wide for their bits are cut. In the second case 0x1F keeps four bits (0xF), 0x13
    // two bits (3), 0xFF seven bits (0x7F) and 0x1234 twelve bits (0x234), which packs to 0x3FAB
    // and 0x7F000234. An address of -1 becomes 0xFFF and therefore reads back as 4095.
    const Case cases[] = {
        {1, 0, 3, 1, 0, 0x0103, 0x01000000, 1, 0, 1, 0},
        {0x1F, 0x13, 0xAB, 0xFF, 0x1234, 0x3FAB, 0x7F000234, 0xF, 3, 0x7F, 0x234},
        {0, 0, 0, 0, -1, 0x0000, 0x00000FFF, 0, 0, 0, 0xFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packedAddress);
        CItemEdite box;
        FillSample(box);
        box.m_bEditTxt = c.editTxt;
        box.m_bFixWin = c.fixWin;
        box.m_cTxtBgType = c.bgType;
        box.m_iDevId = c.devId;
        box.m_iAddrBytes = c.addr;
        Bytes expected = SampleRecord();
        Record modes;
        modes.I32(static_cast<int>(c.packedModes));
        Record address;
        address.I32(static_cast<int>(c.packedAddress));
        // The packed words lie at fixed offsets of the sample: field 23 and field 40.
        const size_t modesAt = Head().bytes().size() + 2 + 2 + 13 + 6 + 6 + 2;
        // The last three fields take 4 bytes each and the address word is the first of them, hence
        // 12 from the end. The other offset counts on from the head: two offsets of 2 bytes, 13
        // for the page text with its length byte, two colours of 4 + 2, and 2 scale bytes.
        const size_t addressAt = expected.size() - 12;
        // Both words are overwritten in place, so the rest of the record must not move whatever
        // values were packed.
        std::copy(modes.bytes().begin(), modes.bytes().end(), expected.begin() + modesAt);
        std::copy(address.bytes().begin(), address.bytes().end(), expected.begin() + addressAt);
        const Bytes bytes = StoreRecord(box);
        EXPECT_EQ(bytes, expected);
        std::unique_ptr<CItemEdite> back = Load(bytes, TRUE);
        EXPECT_EQ(back->m_bEditTxt, c.readEdit);
        EXPECT_EQ(back->m_bFixWin, c.readFix);
        EXPECT_EQ(back->m_cTxtBgType, c.bgType);
        EXPECT_EQ(back->m_iDevId, c.readDev);
        EXPECT_EQ(back->m_iAddrBytes, c.readAddr);
    }
}

TEST_F(EditBoxRecordTest, ATargetPageWithoutExpressionSplitsIntoThePageAlone) {
    CItemEdite box;
    FillSample(box);
    box.m_strToPage = "TO_NO_PAGE";
    box.m_strExpression = "";
    const Bytes bytes = StoreRecord(box);
    const Bytes head = Head().bytes();
    // After the head come two offsets of 2 bytes and a length byte, so the text starts at 5; its
    // 11 characters end before 16.
    const std::string stored(bytes.begin() + head.size() + 5, bytes.begin() + head.size() + 16);
    EXPECT_EQ(stored, "TO_NO_PAGE;");

    // A page file whose field holds no ';' gives the whole text as the target page.
    Bytes noSemicolon = bytes;
    // The ';' is the eleventh character, at 5 + 10 = 15.
    noSemicolon.erase(noSemicolon.begin() + head.size() + 15);
    // The length byte has to drop from 11 to 10 as well, or the reader would take the first byte
    // of the next field into the text.
    noSemicolon[head.size() + 4] = 10;
    std::unique_ptr<CItemEdite> back = Load(noSemicolon, TRUE);
    EXPECT_EQ(back->m_strToPage, "TO_NO_PAGE");
    EXPECT_EQ(back->m_strExpression, "");
}

TEST_F(EditBoxRecordTest, TheOldLayoutDerivesWhatItDoesNotStore) {
    struct Case {
        int bootVer;
        const char* address;  // stored only above boot version 20
        const char* pageAndExpression;
        BYTE legacy;
        int addr, seq;
        const char* toPage;
        const char* expression;
        int editable, txtType, focus, clear, fontSize;
    };
    // The address is twice the stored number, in 32 bits: 2000000000 x 2 wraps to -294967296, and
    // text that is no number gives 0. Page names become lower case and .pg becomes .pgs, but
    // TO_NO_PAGE is kept. In the flags, bits 5 and 6 give the font size, bit 4 clear and bit 3
    // focus. A nonzero value in the low three bits makes the box editable, and 1 there gives text
    // type 1. So 0x61 is size 3, editable, type 1.
    const Case cases[] = {
        {0, nullptr, "TO_NO_PAGE", 0x00, -1, 0, "TO_NO_PAGE", "", 0, 0, 0, 0, 0},
        {21, "100", "Main.PG;x>1", 0x61, 200, 2, "main.pgs", "x>1", 1, 1, 0, 0, 3},
        {21, "abc", "A.PGS", 0x7F, 0, 2, "a.pgs", "", 1, 0, 1, 1, 3},
        {20, nullptr, "Page2;", 0x2A, -1, 0, "page2", "", 1, 0, 1, 0, 1},
        {25, "2000000000", "TO_NO_PAGE;y", 0x10, -294967296, 2, "TO_NO_PAGE", "y", 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageAndExpression);
        // Set before loading, because the version decides whether an address text is expected. A
        // wrong value would shift all the fields after it.
        theApp.m_iBootVer = c.bootVer;
        Record r = Head();
        if (c.address)
            r.Str(c.address);
        r.U16(-3).U16(400).Str(c.pageAndExpression).I32(0xAABBCC).U8(5).U8(6);
        // The word 0x0201 is read as alignment 1 from its low byte and background source 2 from
        // the next. The old record ends two bytes later, so the frame, device and show fields
        // checked last have to be given by the loader.
        r.I32(0xDDEEFF).U8(7).U8(8).U8(2).U8(3).I32(0x0201).U8(c.legacy).U8(9);
        std::unique_ptr<CItemEdite> box = Load(r.bytes(), FALSE);
        EXPECT_EQ(box->m_iAddrBytes, c.addr);
        EXPECT_EQ(box->m_iSeqByte, c.seq);
        EXPECT_EQ(box->m_strToPage, c.toPage);
        EXPECT_EQ(box->m_strExpression, c.expression);
        EXPECT_EQ(box->m_bEditTxt, c.editable);
        EXPECT_EQ(box->m_cTxtType, c.txtType);
        EXPECT_EQ(box->m_cIsFocus, c.focus);
        EXPECT_EQ(box->m_cIsClrTxt, c.clear);
        EXPECT_EQ(box->m_iFontSize, c.fontSize);
        EXPECT_EQ(box->m_cLegacyFlags, c.legacy);
        // Read as stored.
        EXPECT_EQ(box->m_strName, "ID_EDIT_5");
        EXPECT_EQ(box->m_strInitValue, "12.5");
        EXPECT_EQ(box->m_sPageOffsetX, -3);
        EXPECT_EQ(box->m_clrFg, 0xAABBCCu);
        EXPECT_EQ(box->m_cBoxRow, 8);
        EXPECT_EQ(box->m_cScaleY, 3);
        EXPECT_EQ(box->m_iAlignType, 1);
        EXPECT_EQ(box->m_cCtrlBgType, 2);
        EXPECT_EQ(box->m_cKeyNum, 9);
        // Given.
        EXPECT_EQ(box->m_iBoxLineType, 1);
        EXPECT_EQ(box->m_cLineW, 1);
        EXPECT_EQ(box->m_cDotR, 6);
        EXPECT_EQ(box->m_iDevId, 1);
        EXPECT_EQ(box->m_bShow, 1);
        EXPECT_EQ(box->m_nWidth, 101);
    }
}

TEST_F(EditBoxRecordTest, AnOldRecordIsStoredAgainInTheCurrentLayout) {
    Record r = Head();
    r.U16(-3).U16(400).Str("main.pgs;a>1").I32(0xAABBCC).U8(5).U8(6);
    r.I32(0xDDEEFF).U8(7).U8(8).U8(2).U8(3).I32(0x0201).U8(0x29).U8(9);
    // The record is built without an address text, so the box gets address -1 and sequence count
    // 0.
    std::unique_ptr<CItemEdite> box = Load(r.bytes(), FALSE);
    // Starting from the sample, only the fields that the old layout lacks or derives are changed;
    // the rest must survive the conversion.
    CItemEdite expected;
    FillSample(expected);
    expected.m_iAlignType = 1;
    expected.m_cTxtBgType = 0;
    expected.m_bEditTxt = 1;
    expected.m_bFixWin = 0;
    expected.m_iReserved = 0;
    expected.m_strCartoonId = "";
    expected.m_strOffsetXs = "";
    expected.m_strOffsetYs = "";
    // This and the next three values come from the flags 0x29: low bits 1, bit 3 set, bit 4 clear,
    // and 1 in bits 5 and 6.
    expected.m_cTxtType = 1;
    expected.m_cIsFocus = 1;
    expected.m_cIsClrTxt = 0;
    expected.m_iFontSize = 1;
    expected.m_strFormat = "";
    expected.m_iBoxLineType = 1;
    expected.m_cLineW = 1;
    expected.m_cDotR = 6;
    expected.m_iDevId = 1;
    expected.m_iAddrBytes = -1;
    expected.m_iSeqByte = 0;
    expected.m_bShow = 1;
    EXPECT_EQ(StoreRecord(*box), StoreRecord(expected));
}

TEST_F(EditBoxRecordTest, TheOldLoaderTracesItsFlags) {
    std::vector<std::string> lines;
    trace::SetSink([&](std::string_view s) { lines.emplace_back(s); });
    trace::SetConsoleOpen(true);
    theApp.m_bTraceItems = 1;
    Record r = Head();
    r.U16(0).U16(0).Str("p.pgs").I32(0).U8(5).U8(6).I32(0).U8(7).U8(8);
    r.U8(1).U8(1).I32(0).U8(0x29).U8(9);
    Load(r.bytes(), FALSE);
    theApp.m_bTraceItems = 0;
    trace::SetConsoleOpen(false);
    // The sink refers to the local lines and must not outlive them.
    trace::SetSink({});
    // The second line shows the flags in decimal, 0x29 = 41, followed by the key number 9.
    EXPECT_EQ(lines,
              (std::vector<std::string>{" Edit #####1##### p.pgs,7", " Edit #####2##### 41,9"}));
}

TEST_F(EditBoxRecordTest, CornersAreScaledToTheScreen) {
    theApp.m_fLoadScale = 2.0f;
    CItemEdite box;
    FillSample(box);
    std::unique_ptr<CItemEdite> back = Load(StoreRecord(box), TRUE);
    // The first corner moves; the second keeps its offset from it.
    EXPECT_EQ(back->m_ptTopLeft, CPoint(20, 40));
    // Only the position is scaled: (10, 20) becomes (20, 40), and adding the unchanged offset
    // (100, 24) gives (120, 64), not (220, 88). The width stays 101 for the same reason.
    EXPECT_EQ(back->m_ptBottomRight, CPoint(120, 64));
    EXPECT_EQ(back->m_nWidth, 101);
}

TEST_F(EditBoxRecordTest, ARecordCutShortFails) {
    Bytes bytes = SampleRecord();
    // The missing byte belongs to the show flag, the last field, so the load gets through all the
    // others and must still fail instead of making up a value.
    bytes.pop_back();
    CItemLoadScope scope(nullptr, TRUE);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CItemEdite box;
    EXPECT_THROW(box.Serialize(ar), CArchiveException);
}
