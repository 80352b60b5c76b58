// Stored records of the text item, the marquee and the number display, in the current and the
// old page format.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "items/ItemFont.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMarquee.h"
#include "items/ItemNumberWidget.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "tests/items/TextTestSupport.h"

namespace {

using Bytes = std::vector<BYTE>;

// Little-endian record bytes as a page file holds them.
class RecordBytes {
public:
    // Each writer returns the builder, so a record is spelled out as one chain in file order.
    RecordBytes& U8(BYTE v) {
        m_bytes.push_back(v);
        return *this;
    }
    // The low byte goes first: 0x8001 becomes 01 80. U32 builds on this with the low word first,
    // so 0x10002 becomes 02 00 01 00.
    RecordBytes& U16(WORD v) { return U8(v & 0xFF).U8(v >> 8); }
    RecordBytes& U32(DWORD v) { return U16(v & 0xFFFF).U16(v >> 16); }
    // Negative coordinates convert to DWORD modulo 2^32, so their two's complement bits are
    // written.
    RecordBytes& Point(int x, int y) { return U32(x).U32(y); }
    // One length byte, then the characters without a terminator. The size is cut to 8 bits, so
    // this suits short strings only: 256 characters would get the length 0.
    RecordBytes& Str(const std::string& s) {
        U8(static_cast<BYTE>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// Closing the archive before the data is fetched makes sure that everything written has reached
// the memory file.
Bytes Store(CObject& item) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    item.Serialize(ar);
    ar.Close();
    return file.Data();
}

// Reads one record and requires it to use up the bytes exactly, so a reader that stops early fails
// here. An exception from Serialize passes through to the caller, which the tests for damaged
// records rely on. Input that holds more than one record needs its own archive instead.
template <typename T>
void Load(const Bytes& bytes, T& item, BOOL bNewFormat) {
    // The scope tells Serialize which page format to expect, so it has to be alive during the
    // call.
    CItemLoadScope scope(nullptr, bNewFormat);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    item.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

// One single-byte and one double-byte cell, with values chosen to differ between neighbouring
// fields, so that swapped fields show up in the bytes. SampleCells spells out the same two cells
// and must be changed together with this.
std::unique_ptr<CItemFont> SampleText() {
    auto pItem = std::make_unique<CItemFont>();
    CItemFont& item = *pItem;
    item.m_ptTopLeft = CPoint(10, 20);
    item.m_ptBottomRight = CPoint(100, 36);
    item.m_cAlignType = 1;
    item.m_bShow = 1;
    item.m_strTextId = "ID_FONT_3";
    item.m_clrColor = RGB(255, 0, 0);
    item.m_cColorCol = 2;
    item.m_cColorRow = 3;
    const BYTE a[2] = {'A', 0};
    auto cellA = std::make_unique<CItemChar>(11, 20, a, RGB(0, 255, 0), 0, 1, 1, 0);
    cellA->m_cColorCol = 15;
    item.m_arrChars.push_back(std::move(cellA));
    const BYTE wide[2] = {0xD2, 0xBA};
    auto cellW = std::make_unique<CItemChar>(19, 20, wide, RGB(0, 0, 255), 1, 2, 3, 1);
    cellW->m_cColorCol = 4;
    cellW->m_cColorRow = 5;
    item.m_arrChars.push_back(std::move(cellW));
    return pItem;
}

// Appends the cells of SampleText, 28 bytes each. The builder is taken by value, so callers must
// assign the result back.
RecordBytes SampleCells(RecordBytes r) {
    r.U8('A').U8(0).Point(11, 20).U32(1).U32(1).U32(0x00FF00).U8(15).U8(0).U32(0);
    // The size index shares a DWORD with the horizontal zoom: index 1 in the high word and zoom 2
    // in the low word give 0x10002. Colours have red in the lowest byte, so RGB(0, 0, 255) is
    // 0xFF0000. The last DWORD is the double-byte flag.
    r.U8(0xD2).U8(0xBA).Point(19, 20).U32(0x10002).U32(3).U32(0xFF0000).U8(4).U8(5).U32(1);
    return r;
}

void ExpectSameCells(const CItemFont& a, const CItemFont& b) {
    // A failed ASSERT leaves only this helper, before the loop could index past the shorter array;
    // the calling test goes on.
    ASSERT_EQ(a.m_arrChars.size(), b.m_arrChars.size());
    for (size_t i = 0; i < a.m_arrChars.size(); ++i) {
        const CItemChar& x = *a.m_arrChars[i];
        const CItemChar& y = *b.m_arrChars[i];
        EXPECT_EQ(x.m_code[0], y.m_code[0]);
        EXPECT_EQ(x.m_code[1], y.m_code[1]);
        EXPECT_EQ(x.m_ptPos, y.m_ptPos);
        EXPECT_EQ(x.m_nZoomX, y.m_nZoomX);
        EXPECT_EQ(x.m_nZoomY, y.m_nZoomY);
        EXPECT_EQ(x.m_cSizeIndex, y.m_cSizeIndex);
        EXPECT_EQ(x.m_clrColor, y.m_clrColor);
        EXPECT_EQ(x.m_cColorCol, y.m_cColorCol);
        EXPECT_EQ(x.m_cColorRow, y.m_cColorRow);
        EXPECT_EQ(x.m_bDoubleByte, y.m_bDoubleByte);
    }
}

}  // namespace

TEST(TextRecord, CurrentFormatBytesAndRoundTrip) {
    std::unique_ptr<CItemFont> pItem = SampleText();
    CItemFont& item = *pItem;
    RecordBytes expected;
    // In the current format the first DWORD is 0, and kind, alignment and the show flag follow the
    // cell count. The cells come next, then the id, the change words and the item's own colour.
    expected.U32(0).Point(10, 20).Point(100, 36).U32(2).U32(15).U8(1).U32(1);
    expected = SampleCells(expected);
    expected.Str("ID_FONT_3").Str("").U32(0x0000FF).U8(2).U8(3);
    const Bytes bytes = Store(item);
    EXPECT_EQ(bytes, expected.bytes());

    CItemFont loaded;
    Load(bytes, loaded, TRUE);
    EXPECT_EQ(loaded.m_ptTopLeft, CPoint(10, 20));
    EXPECT_EQ(loaded.m_ptBottomRight, CPoint(100, 36));
    EXPECT_EQ(loaded.m_nItemType, 15);
    EXPECT_EQ(loaded.m_cAlignType, 1);
    EXPECT_EQ(loaded.m_bShow, 1);
    EXPECT_EQ(loaded.m_strTextId, "ID_FONT_3");
    EXPECT_EQ(loaded.m_clrColor, RGB(255, 0, 0));
    EXPECT_EQ(loaded.m_cColorCol, 2);
    EXPECT_EQ(loaded.m_cColorRow, 3);
    EXPECT_EQ(loaded.m_cFontSize, 1);  // the last cell's size
    ExpectSameCells(item, loaded);
    // Storing the loaded item again also covers stored fields that are not compared one by one
    // above.
    EXPECT_EQ(Store(loaded), bytes);
}

TEST(TextRecord, OldFormatTakesKindAndAlignmentFromTheFirstWord) {
    ProgramFolder folder;
    theApp.m_iCtrlCount = 40;
    RecordBytes old;
    // The old first DWORD packs the kind into the low word and the alignment into the high word.
    // No id, show flag or colour is stored, so the loader has to supply them.
    old.U32(15 | (2 << 16)).Point(10, 20).Point(100, 36).U32(2);
    old = SampleCells(old);
    // The next record of the page follows directly.
    RecordBytes second;
    second.U32(15 | (7 << 16)).Point(0, 0).Point(50, 16).U32(0);
    Bytes both = old.bytes();
    both.insert(both.end(), second.bytes().begin(), second.bytes().end());

    // Both records are read through one archive, because the second only loads properly if the
    // first stops exactly at its own end.
    CItemLoadScope scope(nullptr, FALSE);
    CMemFile file(both);
    CArchive ar(&file, CArchive::load);
    CItemFont first;
    first.Serialize(ar);
    CItemFont next;
    next.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);

    EXPECT_EQ(first.m_cAlignType, 2);
    EXPECT_EQ(first.m_strTextId, "ID_FONT_40");
    EXPECT_EQ(first.m_strChangeWords, "");
    EXPECT_EQ(first.m_bShow, 1);
    EXPECT_EQ(first.m_arrChars.size(), 2u);
    EXPECT_EQ(next.m_cAlignType, 0);  // above 2
    EXPECT_EQ(next.m_strTextId, "ID_FONT_41");
    EXPECT_EQ(theApp.m_iCtrlCount, 42);
    // The running number was saved: a restart continues after it.
    theApp.m_iCtrlCount = 0;
    // The counter was set to 0 just before, so 42 can only come from the saved configuration.
    theApp.LoadConf();
    EXPECT_EQ(theApp.m_iCtrlCount, 42);

    // Stored again, the record is in the current format.
    CItemFont reread;
    // The old-format scope is still alive here; the scope inside Load takes its place for this
    // read.
    Load(Store(first), reread, TRUE);
    ExpectSameCells(first, reread);
    EXPECT_EQ(reread.m_strTextId, "ID_FONT_40");
}

TEST(TextRecord, ClassNameAndPageContext) {
    // Reading through a base pointer looks the class up by its stored name, so the classes must be
    // registered first.
    RegisterItemClasses();
    std::unique_ptr<CItemFont> pItem = SampleText();
    CItemFont& item = *pItem;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<CObject*>(&item);
        ar.Close();
    }
    const Bytes& bytes = file.Data();
    ASSERT_GE(bytes.size(), 15u);
    // A new class starts with three words: the class tag, the schema and the name length. The name
    // thus begins at byte 6, and its 9 characters end at 15.
    EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 15), "CItemFont");

    // This is no real document, only an address to recognise later. Loading may store the pointer
    // but must not use what it points to.
    auto* pDoc = reinterpret_cast<CZarnDoc*>(&file);
    CItemLoadScope scope(pDoc, TRUE);
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    CItemFont* pLoaded = nullptr;
    ar >> pLoaded;
    // The archive creates the object and the caller owns it.
    std::unique_ptr<CItemFont> loaded(pLoaded);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_pDoc, pDoc);
    ExpectSameCells(item, *loaded);
}

TEST(TextRecord, StoredKindIsNotTakenFromTheFile) {
    RecordBytes r;
    // The kind is given as 2 here, yet the item must stay 15.
    r.U32(0).Point(0, 0).Point(10, 10).U32(0).U32(2).U8(0).U32(1).Str("T").Str("").U32(0).U8(0).U8(
        0);
    CItemFont loaded;
    Load(r.bytes(), loaded, TRUE);
    EXPECT_EQ(loaded.m_nItemType, 15);
}

TEST(TextRecord, LoadScaleMovesTheFrame) {
    std::unique_ptr<CItemFont> pItem = SampleText();
    CItemFont& item = *pItem;
    const Bytes bytes = Store(item);
    // The scale moves the top left corner from (10, 20) to (5, 10), and the other corner shifts by
    // the same (-5, -10). The frame keeps its size of 90 x 16.
    theApp.m_fLoadScale = 0.5f;
    CItemFont loaded;
    Load(bytes, loaded, TRUE);
    // theApp is shared by the tests, so the scale is put back before anything can fail.
    theApp.m_fLoadScale = 0.0f;
    EXPECT_EQ(loaded.m_ptTopLeft, CPoint(5, 10));
    EXPECT_EQ(loaded.m_ptBottomRight, CPoint(95, 26));
}

TEST(TextRecord, CellCountsAreBoundedByTheFile) {
    // With a count of 3 the data runs out at the third cell. The other two are the largest signed
    // value and the one that reads as -1 when signed; both must end in the same exception.
    for (DWORD count : {DWORD{3}, DWORD{0x7FFFFFFF}, DWORD{0xFFFFFFFF}}) {
        RecordBytes r;
        r.U32(0).Point(0, 0).Point(10, 10).U32(count).U32(15).U8(0).U32(1);
        r = SampleCells(r);  // two cells only
        CItemFont loaded;
        EXPECT_THROW(Load(r.bytes(), loaded, TRUE), CArchiveException) << count;
    }
}

TEST(TextRecord, EveryTruncationFails) {
    const Bytes bytes = Store(*SampleText());
    // Starts with an empty file and ends one byte short, where only the colour row is missing. No
    // missing tail may be filled with defaults.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CItemFont loaded;
        EXPECT_THROW(Load(Bytes(bytes.begin(), bytes.begin() + n), loaded, TRUE), CArchiveException)
            << n;
    }
}

TEST(MarqueeRecord, CurrentAndOldFormats) {
    ProgramFolder folder;
    CItemMarquee item(10, 20, RGB(1, 2, 3), 4, 5, 0, 0x8001);
    item.m_ptBottomRight = CPoint(200, 60);
    item.m_strItemWords = "one,two";
    item.m_iFirstRec = 1;
    item.m_iLToLLen = 9;
    item.m_cReservedA = 0xAA;
    item.m_cReservedB = 0xBB;
    item.m_sPageOffsetX = -2;
    const Bytes bytes = Store(item);

    RecordBytes expected;
    // Reserved byte B is stored before A, and the X offset of -2 appears below as 0xFFFE.
    expected.U32(156).Point(10, 20).Point(200, 60).U32(0).U32(0x424264).U32(0x8001).U8(0xBB).U8(
        0xAA);
    // The id is taken from the item, so the test does not fix its text.
    expected.Str(item.m_strMarqueeId.GetString()).Str("Marquee_click(void)").Str("");
    expected.U16(0xFFFE).U16(0).U32(0).U32(0xFFFFFF).U8(255).U8(255).U32(0xFFFFFF).U8(15).U8(15);
    expected.U32(0x424264).U8(6).U8(9).U8(1).U8(1).U32(0).U32(20).U8(0).U8(1).U8(0).U16(2).U16(1);
    expected.U8(0).U8(0).Str("one,two").U32(1).U32(9);
    EXPECT_EQ(bytes, expected.bytes());

    CItemMarquee loaded;
    Load(bytes, loaded, TRUE);
    EXPECT_EQ(Store(loaded), bytes);
    // Both edges count: 200 - 10 + 1 = 191.
    EXPECT_EQ(loaded.m_nWidth, 191);
    EXPECT_EQ(loaded.m_bCreating, 0);
    EXPECT_EQ(loaded.m_iFirstRec, 1);

    // The old format ends after the records text; the next item follows directly.
    Bytes old(bytes.begin(), bytes.end() - 8);
    // The 8 bytes cut off are the last two DWORDs, the first record 1 and the length 9. The two
    // bytes added stand for the next item and must be left unread.
    old.insert(old.end(), {0xDE, 0xAD});
    CItemLoadScope scope(nullptr, FALSE);
    CMemFile file(old);
    CArchive ar(&file, CArchive::load);
    CItemMarquee oldItem;
    oldItem.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 2u);
    EXPECT_EQ(oldItem.m_strItemWords, "one,two");
    // Without stored values these fall back to 0 and 5, not to the 1 and 9 of the original item.
    EXPECT_EQ(oldItem.m_iFirstRec, 0);
    EXPECT_EQ(oldItem.m_iLToLLen, 5);
}

TEST(NumberRecord, SixtyBytesInBothFormats) {
    CItemNumberWidget item;
    item.m_ptTopLeft = CPoint(100, 50);
    item.m_ptBottomRight = CPoint(132, 66);
    item.m_iIntDigits = 3;
    item.m_iDecimals = 2;
    item.m_bLeadZero = 1;
    item.m_bSigned = 1;
    item.m_bAlignRight = 1;
    item.m_iIdValue = 77;
    item.m_clrFg = RGB(1, 2, 3);
    item.m_clrBg = RGB(4, 5, 6);
    item.m_iFontKind = 2;
    item.m_cFgRow = 1;
    item.m_cFgCol = 2;
    item.m_cBgRow = 3;
    item.m_cBgCol = 4;
    const Bytes bytes = Store(item);
    RecordBytes expected;
    expected.U32(1).Point(100, 50).Point(132, 66).U32(3).U32(2).U32(1).U32(1).U32(1).U32(77);
    // Here the row comes before the column for each colour, the reverse of the text item.
    expected.U32(0x030201).U32(0x060504).U32(2).U8(1).U8(2).U8(3).U8(4);
    EXPECT_EQ(bytes.size(), 60u);
    EXPECT_EQ(bytes, expected.bytes());
    for (BOOL bNew : {TRUE, FALSE}) {
        theApp.m_fLoadScale = 0.5f;  // not applied to number displays
        CItemNumberWidget loaded;
        // Set beforehand so that the check below shows that loading clears it.
        loaded.m_bCreating = 1;
        Load(bytes, loaded, bNew);
        theApp.m_fLoadScale = 0.0f;
        // With the scale applied, the corner (100, 50) would have become (50, 25) and the bytes
        // would differ.
        EXPECT_EQ(Store(loaded), bytes);
        EXPECT_EQ(loaded.m_ptTopLeft, CPoint(100, 50));
        EXPECT_EQ(loaded.m_bCreating, 0);
        EXPECT_EQ(loaded.m_nItemType, 12);
    }
}
