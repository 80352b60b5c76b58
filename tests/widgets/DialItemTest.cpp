// The dial gauge: creation, its record (the reference split, the packed fields, the bounded
// vertex count), commands and lengths on every page form, drawing the face, the pointer and the
// needle picture, the mouse, copies in the undo ring and on paste, and shared faces after a
// reopen.

#include <gtest/gtest.h>

#include <climits>

#include <QTransform>
#include <cstdlib>

#include "app/MenuTargets.h"
#include "items/ItemLoadContext.h"
#include "pictures/DialObj.h"
#include "tests/support/AppReset.h"
#include "tests/widgets/PictureWidgetTestSupport.h"
#include "widgets/ItemDial.h"

using namespace widgettest;
using shapetest::LoadRecord;
using shapetest::StoreRecord;

namespace {

// Adds the two helpers the dial tests share. Whatever Place puts on a page is handed over as a
// unique_ptr, so the pointers the tests hold are plain observers and die with the page's list.
class DialItemTest : public PictureWidgetTest {
protected:
    CItemDial* NewDial(CZarnDoc* pPage, int x, int y, const std::string& path) {
        return Place(pPage, std::make_unique<CItemDial>(x, y, CString(path.c_str())));
    }
    // A needle picture: 4 x 10, a red top row, a green left column below it, blue elsewhere.
    std::string NeedlePng(const std::string& name) {
        QImage image(4, 10, QImage::Format_ARGB32);
        image.fill(0xFF0000FFu);
        // The green column starts at row 1 and leaves the top-left pixel red. With three colours
        // and no symmetry, a mirrored or wrongly turned needle cannot compare equal to the right
        // one.
        for (int y = 1; y < 10; ++y)
            image.setPixel(0, y, 0xFF00FF00u);
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, 0, 0xFFFF0000u);
        const std::string path = m_dir.file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
};

// A dial that shares another dial's face, with every stored field set.
CItemDial SharingDial() {
    CItemDial d;
    d.m_ptTopLeft = CPoint(10, 20);
    d.m_ptBottomRight = CPoint(60, 70);
    // The same number as m_iSharedKey below, since a sharing dial finds its face by the stored
    // picture index.
    d.m_iBmpIndex = 4;
    d.ceilCount = 3;
    const short xs[] = {-3, 0, 3};
    const short ys[] = {-1, 50, -1};
    // Row 0 of ceilArr holds the x offsets and row 1 the y offsets, while the record interleaves
    // them as x, y pairs.
    for (int i = 0; i < 3; ++i) {
        d.ceilArr[0][i] = xs[i];
        d.ceilArr[1][i] = ys[i];
    }
    d.m_iNeedleType = 1;
    d.m_useStat = 1;
    d.m_strName = "ID_DIAL_7";
    d.m_color = 0x00123456;
    d.m_cNeedleRow = 3;
    d.m_cNeedleCol = 4;
    d.m_angStart = 30;
    d.m_angEnd = 330;
    d.m_centerY = 67;
    d.m_centerX = 35;
    d.isShowNed = 0;
    // Stored together with iDialBg_Choose in one 32-bit field: the face choice 2 is the low byte
    // and this flag the next one, which gives 0x0102.
    d.m_bTimeNed = 1;
    d.iDialBg_Choose = 2;
    d.m_cPageIndex = 5;
    d.m_strNeedleBmp = "B_N1";
    d.m_strNeedle2Bmp = "B_N2";
    d.m_strNeedle3Bmp = "C_N3";
    d.m_strDialBgBmp = "B_BG";
    d.autoSx = 1;
    d.autoSy = 2;
    d.cirStartA = 3;
    d.cirEndA = 4;
    d.cirWidth = 5;
    d.endLineW = 6;
    d.endLineH = 7;
    d.m_CirClr = 0x00ABCDEF;
    d.m_cCirRow = 6;
    d.m_cCirCol = 7;
    d.cirRx = 40;
    d.cirRy = 41;
    d.m_FontClr = 0x00010203;
    d.m_cFontRow = 8;
    d.m_cFontCol = 9;
    d.fontIndex = 2;
    // Marks the face as borrowed. The record then carries 0x2FFF in this field and no picture
    // object at its end.
    d.iRefBmpIndex = pictureitem::kSharedRef;
    d.m_iSharedKey = 4;  // its source is stored under the index of its picture
    d.m_iMaxAngData = 250;
    // The address and the byte offset share one 32-bit field, the address from bit 24 up: 5 and
    // 300 (0x12C) become 0x0500012C.
    d.m_iAddr = 5;
    d.m_iAddrBytes = 300;
    d.m_iSeqByte = 2;
    d.m_iCeilX = -3;
    d.m_iCeilY = 91;
    d.m_wRecordVersion = 2;
    return d;
}

// Builds by hand the bytes SharingDial must store, so the layout is checked against something
// other than the dial's own code. nCount changes only the written count; three vertices follow
// whatever it is.
Rec SharingRecord(const std::string& refs, int nCount = 3) {
    Rec r;
    r.Pt(10, 20).Pt(60, 70).I32(4).U16(nCount).U16(-3).U16(-1).U16(0).U16(50).U16(3).U16(-1);
    r.I32(1).U8(1).Str("ID_DIAL_7").I32(0x00123456).U8(3).U8(4);
    // The centre is stored y first: 67 is m_centerY and 35 is m_centerX. The four picture
    // references travel as the single string refs.
    r.U16(30).U16(330).U16(67).U16(35).U8(0).I32(0x0102).U8(5).Str(refs);
    r.U16(1).U16(2).U16(3).U16(4).U16(5).U16(6).U16(7).I32(0x00ABCDEF).U8(6).U8(7);
    r.U16(40).U16(41).I32(0x00010203).U8(8).U8(9).U16(2).U16(0x2FFF).I32(250);
    r.I32(0x0500012C).I32(2).I32(-3).I32(91).U16(2);
    return r;
}

// The dial gets its geometry from the face file: 200 x 150 at (100, 50) ends at (300, 200).
TEST_F(DialItemTest, ANewDialTakesItsFaceSizeCentreNameAndPointer) {
    theApp.m_iCtrlCount = 12;
    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemDial* pDial = NewDial(pPage, 100, 50, SolidBmp("face.bmp", 200, 150));
    EXPECT_EQ(pDial->m_nItemType, 90);
    EXPECT_EQ(pDial->m_ptTopLeft, CPoint(100, 50));
    EXPECT_EQ(pDial->m_ptBottomRight, CPoint(300, 200));
    EXPECT_EQ(pDial->m_rcDraw, CRect(100, 50, 300, 200));
    // Halfway across, 100 + 200 / 2. The pivot's y of 197 is not the middle: it lies 3 above the
    // bottom edge at 200, so the pointer has the height of the face to stand in.
    EXPECT_EQ(pDial->m_centerX, 200);
    EXPECT_EQ(pDial->m_centerY, 197);
    EXPECT_EQ(pDial->m_strName, "ID_DIAL_12");
    EXPECT_EQ(pDial->m_bCeilEdited, 0);
    EXPECT_EQ(pDial->ceilCount, 5);
    const short xs[] = {-3, -3, 0, 3, 3};
    const short ys[] = {-1, 91, 106, 91, -1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pDial->ceilArr[0][i], xs[i]);
        EXPECT_EQ(pDial->ceilArr[1][i], ys[i]);
    }
    EXPECT_EQ(pDial->m_strNeedleBmp, "NONE");
    EXPECT_EQ(pDial->autoWord, "{2}Km/h");
    EXPECT_EQ(pDial->m_iSeqByte, 2);
    EXPECT_EQ(pDial->m_iMaxAngData, 100);
    EXPECT_EQ(pDial->m_wRecordVersion, 2);
    // A new dial refers to its own pool entry, whereas a sharing one holds kSharedRef here.
    EXPECT_EQ(pDial->iRefBmpIndex, pDial->m_iBmpIndex);
    CBaseObj* pObj = pictureitem::PoolObject(pDial->m_iBmpIndex);
    ASSERT_NE(dynamic_cast<CDialObj*>(pObj), nullptr);
    EXPECT_EQ(pObj->m_pItem, pDial);
    EXPECT_EQ(pObj->GetOwnerItem(), pDial);
    // The archive's dial counts its polygon as edited.
    EXPECT_EQ(CItemDial().m_bCeilEdited, 1);
    // Clearing the counter first shows that the 13 comes from the stored configuration: taking the
    // name ID_DIAL_12 both advanced the counter and saved it.
    theApp.m_iCtrlCount = 0;
    theApp.LoadConf();
    EXPECT_EQ(theApp.m_iCtrlCount, 13);
}

// Checks the byte layout in both directions, then how the reference string is split, then the
// widths of the packed address fields.
TEST_F(DialItemTest, TheRecordPacksItsFieldsAndSplitsThePictureReferences) {
    CItemDial dial = SharingDial();
    const Bytes bytes = StoreRecord(dial);
    EXPECT_EQ(bytes, SharingRecord("B_N1;B_N2;C_N3;B_BG").bytes());

    CZarnDoc* pPage = NewPage("load");
    std::unique_ptr<CItemDial> back;
    {
        // The scope tells items being read which page they belong to, and that is where m_pDoc
        // gets its value below. It has to enclose the whole read.
        CItemLoadScope scope(pPage, TRUE);
        back = LoadRecord<CItemDial>(bytes);
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(StoreRecord(*back), bytes);
    // The draw rectangle has no place in the record; it is rebuilt from the two corners on
    // loading.
    EXPECT_EQ(back->m_rcDraw, CRect(10, 20, 60, 70));
    EXPECT_EQ(back->m_iBmpIndex, 4);  // a shared face keeps the stored index
    EXPECT_EQ(back->iDialBg_Choose, 2);
    EXPECT_EQ(back->m_bTimeNed, 1);
    EXPECT_EQ(back->m_pDoc, pPage);
    // Not stored either: a loaded dial keeps the value its default constructor gave it, so its
    // polygon counts as edited.
    EXPECT_EQ(back->m_bCeilEdited, 1);
    EXPECT_TRUE(back->autoWord.IsEmpty());  // the face text is not stored

    struct Case {
        const char* refs;
        const char* first;
        const char* second;
        const char* third;
        const char* bg;
    };
    // With at least one ';' all four names are written and missing parts become empty, so
    // "B_A;B_B" clears the third and the background. With no ';' only the first name is written,
    // even when the string is empty, and the other three keep what they held.
    const Case cases[] = {
        {"B_A;;;", "B_A", "", "", ""},
        {"B_A", "B_A", "keep2", "keep3", "keepbg"},
        {"B_A;B_B;C_C;B_D", "B_A", "B_B", "C_C", "B_D"},
        {"B_A;B_B", "B_A", "B_B", "", ""},
        {"", "", "keep2", "keep3", "keepbg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refs);
        CMemFile file(SharingRecord(c.refs).bytes());
        CArchive ar(&file, CArchive::load);
        CItemDial loaded;
        // Values set before the read tell a name that was left alone from one that was cleared.
        loaded.m_strNeedle2Bmp = "keep2";
        loaded.m_strNeedle3Bmp = "keep3";
        loaded.m_strDialBgBmp = "keepbg";
        loaded.Serialize(ar);
        // The fields behind the string must still line up, whatever its length and number of
        // parts.
        EXPECT_EQ(ar.GetRemaining(), 0u);
        EXPECT_EQ(loaded.m_strNeedleBmp, c.first);
        EXPECT_EQ(loaded.m_strNeedle2Bmp, c.second);
        EXPECT_EQ(loaded.m_strNeedle3Bmp, c.third);
        EXPECT_EQ(loaded.m_strDialBgBmp, c.bg);
    }

    // 7 bits of address, 12 of offset.
    dial.m_iAddr = 200;
    dial.m_iAddrBytes = 5000;
    back = LoadRecord<CItemDial>(StoreRecord(dial));
    ASSERT_NE(back, nullptr);
    // Only the low bits survive: 200 & 0x7F is 72, and 5000 & 0xFFF is 904.
    EXPECT_EQ(back->m_iAddr, 72);
    EXPECT_EQ(back->m_iAddrBytes, 904);
}

// The polygon arrays hold twenty vertices, so a larger count has to be refused before it is used
// to fill them.
TEST_F(DialItemTest, VertexCountsBeyondThePolygonAreRefused) {
    // 21 is the first count too many. -1 is written as 0xFFFF, so it must be refused whether the
    // reader takes the field as signed or unsigned.
    for (int nCount : {21, -1, 0x7FFF}) {
        SCOPED_TRACE(nCount);
        Rec r;
        r.Pt(10, 20).Pt(60, 70).I32(4).U16(nCount);
        // More vertices follow than a count of 21 asks for, so the vertex data itself does not run
        // short in that case.
        for (int i = 0; i < 25; ++i)
            r.U16(1).U16(2);
        EXPECT_THROW(LoadRecord<CItemDial>(r.bytes()), CArchiveException);
    }
    // Twenty are held; a count the dial does not hold is stored as the twenty it does.
    CItemDial dial = SharingDial();
    dial.ceilCount = 20;
    std::unique_ptr<CItemDial> back = LoadRecord<CItemDial>(StoreRecord(dial));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ceilCount, 20);
    // Storing limits the count as well; otherwise the dial would write a record that its own
    // reader refuses.
    dial.ceilCount = 25;
    back = LoadRecord<CItemDial>(StoreRecord(dial));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ceilCount, 20);
}

// The first dial stays on the page while its record is read back, so the pool already holds one
// face and the loaded one has to take the next place.
TEST_F(DialItemTest, AnOwnedRecordBringsItsFaceIntoThePool) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    theApp.m_iNextBlock = 3;
    theApp.m_iNextPage = 7;
    CItemDial* pDial = NewDial(pPage, 5, 6, SolidBmp("f.bmp", 30, 20));
    pDial->m_angStart = 45;
    const Bytes bytes = StoreRecord(*pDial);
    // The two corners fill the first 16 bytes, four 32-bit numbers, so bytes 16 to 19 are the
    // picture index: 0 for the first picture in the pool.
    EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.begin() + 20), (Bytes{0, 0, 0, 0}));

    // Cleared so that only the load can raise it. The entry's block 3 and page 7 then give 3 *
    // 1024 + 7 = 3079.
    theApp.m_iMaxFlashPos = 0;
    std::unique_ptr<CItemDial> back;
    {
        CItemLoadScope scope(pPage, TRUE);
        back = LoadRecord<CItemDial>(bytes);
    }
    ASSERT_NE(back, nullptr);
    // The index is the new pool place, while iRefBmpIndex keeps the stored 0. Dials that share
    // this face were saved with that old number, so it is still needed to match them.
    EXPECT_EQ(back->m_iBmpIndex, 1);
    EXPECT_EQ(back->iRefBmpIndex, 0);
    EXPECT_EQ(back->m_angStart, 45);
    EXPECT_EQ(pCurItemDial, back.get());
    auto* pObj = dynamic_cast<CDialObj*>(pictureitem::PoolObject(1));
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, back.get());
    EXPECT_EQ(pObj->m_pOwnerItem, back.get());
    EXPECT_EQ(pObj->m_iBlock, 3);
    EXPECT_EQ(pObj->m_iPage, 7);
    EXPECT_EQ(theApp.m_iMaxFlashPos, 3 * 1024 + 7);
    // Ending the dial clears both pointers to it, the menu target and the entry's m_pItem. The
    // picture object itself stays in the pool.
    back.reset();
    EXPECT_EQ(pCurItemDial, nullptr);
    EXPECT_EQ(pObj->m_pItem, nullptr);
}

// Each row is written in two modes: 0 gives the inline command, a head followed by picture data,
// and 1 gives the short command for a picture already in flash.
TEST_F(DialItemTest, CommandsAndLengthsOnEveryPageFormAndFace) {
    struct Case {
        const char* what;
        int colours, w, h;
        bool png;
        int face;
        Bytes head;  // the inline head (empty: no inline command)
        Bytes flash;
    };
    // At (300, 5), 40 x 30, block 2, page 9, picture number 0x0102.
    const Bytes wideHead = {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x28, 0x00, 0x1E, 0x00};
    // Numbers are low byte first, so 300 is 2C 01. The small form gives width and height one byte
    // each and halves the width: 40 becomes 0x14, and the height of 30 stays 0x1E.
    const Bytes smallHead = {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E};
    const Bytes smallFlash = {0x1B, 0x29, 0x02, 0x09, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E};
    // A PNG is sent inline whatever the face choice and has no flash command. A bitmap goes inline
    // only with face 0. With the other faces the 800x480 form sends nothing at all, while the
    // 320x234 form still sends the flash command.
    const Case cases[] = {
        {"800x480 partial bitmap", 65536, 800, 480, false, 0, wideHead, {0x1B, 0x7D, 0x02, 0x01}},
        {"800x480 full-screen bitmap", 65536, 800, 480, false, 1, {}, {}},
        {"800x480 covered area", 65536, 800, 480, false, 2, {}, {}},
        {"800x480 solid colour", 65536, 800, 480, false, 3, {}, {}},
        {"800x480 png", 65536, 800, 480, true, 1, wideHead, {}},
        {"8 colours 320x234", 8, 320, 234, false, 0, smallHead, smallFlash},
        {"8 colours 320x234 full-screen", 8, 320, 234, false, 1, {}, smallFlash},
        {"8 colours 320x234 png", 8, 320, 234, true, 0, smallHead, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each row, before the dial is made, so that its picture lands in block 2,
        // page 9 as smallFlash expects.
        theApp.m_iNextBlock = 2;
        theApp.m_iNextPage = 9;
        CZarnDoc* pPage = Page(c.colours, c.w, c.h);
        const std::string path =
            c.png ? SolidPng("d.png", 40, 30, 0x336699) : SolidBmp("d.bmp", 40, 30);
        CItemDial* pDial = NewDial(pPage, 300, 5, path);
        pDial->iDialBg_Choose = c.face;
        pDial->m_iCmdIndex = 0x0102;

        const Written inl = AtIndex(*pDial, 0);
        // The result counts the head alone, while GetCommandLengthEx(0) counts head and picture
        // data together. Both are 0 when there is no inline command.
        EXPECT_EQ(inl.result, static_cast<int>(c.head.size()));
        EXPECT_EQ(static_cast<int>(inl.bytes.size()), pDial->GetCommandLengthEx(0));
        if (c.head.empty()) {
            EXPECT_TRUE(inl.bytes.empty());
        } else {
            ASSERT_GT(inl.bytes.size(), c.head.size());
            EXPECT_EQ(Bytes(inl.bytes.begin(), inl.bytes.begin() + c.head.size()), c.head);
        }
        std::pair<int, int> result;
        FromPosition(*pDial, 0, &result);
        // Writing starts at position 5. Mode 0 writes nothing on this path and leaves the position
        // there; mode 1 below moves it on by the length of the command.
        EXPECT_EQ(result, std::make_pair(0, 5));

        EXPECT_EQ(pDial->GetCommandLength(), static_cast<int>(c.flash.size()));
        EXPECT_EQ(pDial->GetCommandLengthEx(1), static_cast<int>(c.flash.size()));
        const Written flash = AtIndex(*pDial, 1);
        EXPECT_EQ(flash.bytes, c.flash);
        EXPECT_EQ(flash.result, static_cast<int>(c.flash.size()));
        EXPECT_EQ(FromPosition(*pDial, 1, &result), c.flash);
        EXPECT_EQ(result, std::make_pair(static_cast<int>(c.flash.size()),
                                         5 + static_cast<int>(c.flash.size())));
        // The conditional covers the whole of "face 0 or PNG". This is the same condition under
        // which the inline head is sent.
        EXPECT_EQ(pDial->IsPictureDownloaded(), c.face == 0 || c.png ? TRUE : FALSE);
    }
}

TEST_F(DialItemTest, ADetachedOrMissingFaceSendsNothing) {
    CZarnDoc* pPage = Page(65536, 800, 480);
    CItemDial* pDial = NewDial(pPage, 0, 0, SolidBmp("d.bmp", 8, 8));
    // The entry stays in the pool but has no owner item, and that alone is enough to silence both
    // commands.
    pictureitem::PoolObject(pDial->m_iBmpIndex)->LinkOwnerItem(nullptr);
    EXPECT_TRUE(AtIndex(*pDial, 0).bytes.empty());
    EXPECT_TRUE(AtIndex(*pDial, 1).bytes.empty());
    EXPECT_EQ(pDial->GetCommandLengthEx(0), 0);
    // An index with no pool entry behind it: lengths are 0, the caption is empty, no tree line is
    // added and nothing is drawn.
    pDial->m_iBmpIndex = 99;
    EXPECT_EQ(pDial->GetCommandLength(), 0);
    EXPECT_TRUE(pDial->GetCaption().IsEmpty());
    shapetest::RecordingTree tree;
    pDial->AddToTree(&tree, 0, TVI_ROOT);
    EXPECT_TRUE(tree.lines.empty());
    EXPECT_EQ(Drawn(*pDial), White(120, 100));
}

// The pointer is checked at single pixels, each chosen to lie clearly inside the polygon, on its
// edge or outside it.
TEST_F(DialItemTest, TheFaceAndThePolygonPointerAreDrawn) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemDial* pDial = NewDial(pPage, 0, 0, ColourBmp("g.bmp", 100, 80, 0x00FF00));
    pDial->m_centerX = 50;
    pDial->m_centerY = 70;
    pDial->ceilCount = 4;
    // A bar 10 wide and 40 long. Turned up about (50, 70) it covers x 45 to 55 and y 30 to 70;
    // turned right it covers x 50 to 90 and y 65 to 75.
    const short xs[] = {-5, -5, 5, 5};
    const short ys[] = {0, 40, 40, 0};
    for (int i = 0; i < 4; ++i) {
        pDial->ceilArr[0][i] = xs[i];
        pDial->ceilArr[1][i] = ys[i];
    }
    // Up: the range 90..270.
    pDial->m_angStart = 90;
    // The pointer stands at the middle of the range: (90 + 270) / 2 = 180, which is straight up.
    pDial->m_angEnd = 270;
    QImage image = Drawn(*pDial);
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 255, 0));  // the face
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 0, 0));  // filled pointer
    EXPECT_EQ(image.pixel(45, 40), qRgb(255, 0, 0));  // its outline
    EXPECT_EQ(image.pixel(50, 75), qRgb(0, 255, 0));  // below the centre
    // Right: the range 0..180.
    pDial->m_angEnd = 0;
    // The start now lies above the end. The middle is still (180 + 0) / 2 = 90, so the order of
    // the two does not matter here.
    pDial->m_angStart = 180;
    image = Drawn(*pDial);
    EXPECT_EQ(image.pixel(80, 70), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 255, 0));

    // A solid face is the pointer colour's complement; two vertices draw no pointer.
    pDial->iDialBg_Choose = 3;
    pDial->m_color = RGB(0, 0, 255);
    pDial->ceilCount = 2;
    image = Drawn(*pDial);
    // This pixel was red under the pointer a moment ago. It now shows the face, so the pointer is
    // gone as well as the colour changed.
    EXPECT_EQ(image.pixel(80, 70), qRgb(255, 255, 0));
    EXPECT_EQ(pDial->m_clrBgSolid, static_cast<COLORREF>(RGB(255, 255, 0)));

    // In preview only the needle picture would show.
    theApp.m_bPreview = 1;
    EXPECT_EQ(Drawn(*pDial), White(120, 100));
    theApp.m_bPreview = 0;
}

// Drawings are compared with pictures put together pixel by pixel from the same file, without
// going through the dial's code.
TEST_F(DialItemTest, TheNeedlePictureIsDrawnTurnedAboutThePointBelowIt) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    auto pNeedleItem = std::make_unique<CItemBmp>(50, 20, CString(NeedlePng("n.png").c_str()));
    pNeedleItem->m_strName = "NEEDLE";
    CItemBmp* pNeedle = Place(pPage, std::move(pNeedleItem));
    pNeedle->m_ptTopLeft = CPoint(50, 20);
    pNeedle->m_ptBottomRight = CPoint(54, 30);
    CItemDial dial;
    dial.m_pDoc = pPage;
    // A reference is a kind prefix and the item's name: B_ for a bitmap, C_ for an animation. The
    // match is exact, including case.
    dial.m_strNeedleBmp = "B_NEEDLE";
    // Only the pivot's height comes from the dial. Its x is the middle of the needle's item, 50 +
    // 4 / 2 = 52.
    dial.m_centerY = 60;  // 30 below the needle's bottom

    QImage needle(m_dir.file("n.png").c_str());
    ASSERT_EQ(needle.size(), QSize(4, 10));
    needle = needle.convertToFormat(QImage::Format_RGB32);
    auto drawNeedle = [&](CItemDial& d) {
        QImage image = White(120, 110);
        CDC dc{&image};
        d.DrawNeedle(&dc, pPage);
        return image;
    };
    // Parts are painted in order, so a later one covers an earlier one where they overlap, just as
    // the second needle covers the first.
    auto reference = [&](const std::vector<std::pair<QImage, QPoint>>& parts) {
        QImage image = White(120, 110);
        for (const auto& [picture, at] : parts)
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    image.setPixel(at.x() + x, at.y() + y, picture.pixel(x, y));
        return image;
    };
    // With y growing downwards a positive angle turns clockwise, and the 4 x 10 picture becomes 10
    // x 4.
    const QImage turned = needle.transformed(QTransform().rotate(90));
    // A turned picture is sampled between its pixels: its colours may be a step or two off.
    auto near = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size())
            return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                    std::abs(qBlue(p) - qBlue(q)) > 2)
                    return false;
            }
        return true;
    };

    // Upright at 180 degrees: where its item stands.
    dial.m_angStart = 180;
    EXPECT_EQ(drawNeedle(dial), reference({{needle, QPoint(50, 20)}}));
    // At 90 degrees: a quarter turn clockwise about (52, 60).
    dial.m_angStart = 90;
    // Upright, the needle spans 30 to 40 above the pivot. Turned, it spans 30 to 40 to the right
    // of it, x 82 to 92, and 2 to either side, y 58 to 62.
    EXPECT_TRUE(near(drawNeedle(dial), reference({{turned, QPoint(82, 58)}})));
    // One pixel to the right must fail, which shows that the colour tolerance does not hide a
    // misplaced needle.
    EXPECT_FALSE(near(drawNeedle(dial), reference({{turned, QPoint(83, 58)}})));
    // The test state draws both ends of the range.
    dial.m_angEnd = 180;
    // Without this flag the needle stands at m_angStart alone, unlike the polygon, which takes the
    // middle of the range.
    dial.m_useStat = 1;
    EXPECT_TRUE(
        near(drawNeedle(dial), reference({{turned, QPoint(82, 58)}, {needle, QPoint(50, 20)}})));

    // Draw begins with the needle, even in preview.
    theApp.m_bPreview = 1;
    QImage image = White(120, 110);
    CDC dc{&image};
    // This dial has no face of its own, so everything on the picture comes from the needle step at
    // the start of Draw.
    dial.Draw(&dc, pPage);
    theApp.m_bPreview = 0;
    EXPECT_TRUE(near(image, reference({{turned, QPoint(82, 58)}, {needle, QPoint(50, 20)}})));

    // Names and kinds that find no needle.
    for (const char* ref : {"NONE", "B_needle", "NEEDLE", "C_NEEDLE"}) {
        SCOPED_TRACE(ref);
        dial.m_strNeedleBmp = ref;
        EXPECT_EQ(drawNeedle(dial), White(120, 110));
    }
}

// A needle or a pasted dial far out (a damaged or crafted page): the drop below the needle and
// the moved pivot take the low 16 bits of the wrapped 32-bit sums; nothing overflows.
TEST_F(DialItemTest, AFarNeedleAndAFarPivotWrap) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    auto pNeedleItem = std::make_unique<CItemBmp>(50, 20, CString(NeedlePng("n.png").c_str()));
    pNeedleItem->m_strName = "NEEDLE";
    CItemBmp* pNeedle = Place(pPage, std::move(pNeedleItem));
    // The size still works out when wrapped at 32 bits: (INT_MIN + 2) - (INT_MAX - 1) is 4, and
    // the height is 10. The drop from the bottom to 60 wraps to 2^31 + 50, whose low 16 bits are
    // 50.
    pNeedle->m_ptTopLeft = CPoint(INT_MAX - 1, INT_MIN);
    pNeedle->m_ptBottomRight = CPoint(INT_MIN + 2, INT_MIN + 10);
    CItemDial dial;
    dial.m_pDoc = pPage;
    dial.m_strNeedleBmp = "B_NEEDLE";
    dial.m_centerY = 60;
    for (WORD wAngle : {0, 90, 180, 270}) {
        dial.m_angStart = wAngle;
        QImage image = White(120, 110);
        CDC dc{&image};
        dial.DrawNeedle(&dc, pPage);
        // The needle lies far off the picture at every quarter turn, so the page must stay white.
        EXPECT_EQ(image, White(120, 110)) << wAngle;
    }

    dial.m_centerX = 100;
    dial.m_centerY = 5;
    dial.MovePivot(INT_MAX, INT_MIN);
    // 100 + 0x7FFFFFFF ends in 0x0063, which is 99. Adding INT_MIN changes only the top bit, so
    // the y of 5 stays.
    EXPECT_EQ(dial.m_centerX, 99);
    EXPECT_EQ(dial.m_centerY, 5);
    dial.MovePivot(-200, 65536 * 3 + 1);
    // 99 - 200 is -101, kept as 65536 - 101 = 65435. For y, 5 + 3 * 65536 + 1 leaves 6.
    EXPECT_EQ(dial.m_centerX, 65435);
    EXPECT_EQ(dial.m_centerY, 6);
}

TEST_F(DialItemTest, AnAnimationNeedleCountsOnlyWithItsGroupFlag) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    auto pFrame =
        std::make_unique<CItemCartoon>(CPoint(50, 20), CString(NeedlePng("c.png").c_str()));
    pFrame->m_strName = "SPIN";
    // The two tags in this test share the low part 5 and differ only in the upper bits; the needle
    // is found with 0x2005 and not with 0x1005.
    pFrame->m_SeqTag = 0x1005;
    CItemCartoon* pCartoon = Place(pPage, std::move(pFrame));
    CItemDial dial;
    dial.m_pDoc = pPage;
    dial.m_strNeedleBmp = "C_SPIN";
    dial.m_angStart = 180;
    dial.m_centerY = 60;
    QImage image = White(120, 110);
    {
        CDC dc{&image};
        dial.DrawNeedle(&dc, pPage);
    }
    EXPECT_EQ(image, White(120, 110));
    pCartoon->m_SeqTag = 0x2005;
    {
        CDC dc{&image};
        dial.DrawNeedle(&dc, pPage);
    }
    // Upright at (50, 20) the needle's red top row covers x 50 to 53, so this pixel is well inside
    // it.
    EXPECT_EQ(image.pixel(51, 20), qRgb(255, 0, 0));
}

TEST_F(DialItemTest, HandlesMoveABitmapFaceOfItsOwnAndResizeAFullScreenOne) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemDial* pDial = NewDial(pPage, 100, 100, SolidBmp("m.bmp", 60, 40));
    // Records each cursor asked for. The single list at the end also proves that the drags in
    // between asked for none.
    struct Cursor : ICursorHost {
        void SetClassCursor(int n) override { ids.push_back(n); }
        std::vector<int> ids;
    } cursor;
    // Inside is no handle: a click selects, a drag from there moves nothing.
    EXPECT_EQ(pDial->OnLButtonDown(115, 110), 1);
    EXPECT_EQ(pDial->m_iHandle, 0);
    EXPECT_EQ(pDial->m_iClickDelay, 0);
    EXPECT_EQ(pDial->OnMouseMove(&cursor, 115, 110, 125, 115), 1);
    EXPECT_EQ(pDial->m_rcDraw, CRect(100, 100, 160, 140));
    pDial->OnLButtonUp(125, 115);
    // A partial face: the bottom-right handle moves the whole dial.
    EXPECT_EQ(pDial->OnLButtonDown(160, 140), 0);
    EXPECT_EQ(pDial->m_iHandle, 5);
    pDial->OnMouseMove(&cursor, 160, 140, 170, 150);
    // Both corners moved by (10, 10) and the size is still 60 x 40, because a partial face is
    // shown at its picture's own size.
    EXPECT_EQ(pDial->m_rcDraw, CRect(110, 110, 170, 150));
    pDial->OnLButtonUp(170, 150);
    // A full-screen face: the same handle resizes.
    pDial->iDialBg_Choose = 1;
    pDial->OnLButtonDown(170, 150);
    pDial->OnMouseMove(&cursor, 170, 150, 200, 160);
    // Only the dragged corner follows, by (30, 10); the top left stays at (110, 110).
    EXPECT_EQ(pDial->m_rcDraw, CRect(110, 110, 200, 160));
    pDial->OnLButtonUp(200, 160);
    // No button is down from here on, so the moves only choose a cursor and leave the rectangle
    // alone.
    EXPECT_EQ(pDial->OnMouseMove(&cursor, 0, 0, 200, 160), 1);  // the resize cursor
    EXPECT_EQ(pDial->OnMouseMove(&cursor, 0, 0, 150, 130), 1);  // inside: the cross
    pDial->iDialBg_Choose = 0;
    pDial->OnMouseMove(&cursor, 0, 0, 200, 160);  // a moving face: the move cursor
    EXPECT_EQ(cursor.ids, (std::vector<int>{130, 32515, 135}));
    // A click outside deselects.
    EXPECT_EQ(pDial->OnLButtonDown(5, 5), 1);
    EXPECT_EQ(pDial->m_bSelected, 0);
    EXPECT_EQ(pDial->m_bDragging, 0);
}

// Contrasts the two kinds of copy: a clone takes over the pool entry, while a paste copy borrows
// the face and leaves the entry with its owner.
TEST_F(DialItemTest, ClonesPasteCopiesTreeLineCaptionAndMenu) {
    shapetest::RecordingMenuHost menus;
    CZarnDoc* pPage = Page(65536, 480, 272);
    theApp.m_iNextBlock = 1;
    theApp.m_iNextPage = 3;
    CItemDial* pDial = NewDial(pPage, 10, 20, SolidBmp("c.bmp", 30, 20));
    pDial->m_strName = "ID_DIAL_1";
    pDial->m_angEnd = 77;
    pDial->m_cPageIndex = 4;

    shapetest::RecordingTree tree;
    // The check mark of the tree line follows the selection.
    pDial->m_bSelected = 1;
    pDial->AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 1u);
    EXPECT_EQ(tree.lines[0].text,
              "表盘位图：ID=ID_DIAL_1，seq:=0, 左上角(10,20)，右下角(40,40)，块：1，页：3");
    EXPECT_EQ(tree.lines[0].check, 1);
    EXPECT_EQ(pDial->GetCaption(), CString(u8"仪表_ID_DIAL_1"));

    // A right click makes the dial the menu target, which later commands read from pCurItemDial
    // and the item kind.
    pDial->OnRButtonDown(0, 0, 0);
    EXPECT_EQ(pCurItemDial, pDial);
    EXPECT_EQ(theApp.m_iMenuItemKind, 90);
    ASSERT_EQ(menus.menus.size(), 1u);
    ASSERT_EQ(menus.menus[0].size(), 2u);
    EXPECT_EQ(menus.menus[0][0].nId, 32825u);
    EXPECT_TRUE(menus.menus[0][0].bEnabled);
    EXPECT_EQ(menus.menus[0][1].textUtf8, "导出");
    EXPECT_TRUE(menus.menus[0][1].bGrayed);

    // A clone takes the face over and stores the same record.
    const Bytes record = StoreRecord(*pDial);
    std::unique_ptr<CItemBase> pClone = pDial->Clone();
    auto* pDialClone = dynamic_cast<CItemDial*>(pClone.get());
    ASSERT_NE(pDialClone, nullptr);
    EXPECT_EQ(StoreRecord(*pDialClone), record);
    CBaseObj* pObj = pictureitem::PoolObject(pDial->m_iBmpIndex);
    // The entry has one m_pItem, and cloning moves it to the clone. It is then linked back to the
    // first dial, which the paste checks below rely on.
    EXPECT_EQ(pObj->m_pItem, pDialClone);
    pObj->LinkOwnerItem(pDial);

    // A dial whose entry is gone is cloned all the same.
    CItemDial lost = SharingDial();
    // Any value but kSharedRef makes this dial an owner, and index 99 has no entry, so there is no
    // face for the clone to take over.
    lost.iRefBmpIndex = 0;
    lost.m_iBmpIndex = 99;
    std::unique_ptr<CItemBase> pLostClone = lost.Clone();
    ASSERT_NE(pLostClone, nullptr);
    EXPECT_EQ(StoreRecord(*pLostClone), StoreRecord(lost));

    // A paste copy shares the face under a fresh name and is no menu target.
    theApp.m_iCtrlCount = 8;
    std::unique_ptr<CItemDial> pCopy = pDial->MakePasteCopy();
    EXPECT_EQ(pCopy->m_strName, "ID_DIAL_8");
    EXPECT_EQ(pCopy->iRefBmpIndex, 0x2FFF);
    EXPECT_EQ(pCopy->m_iBmpIndex, pDial->m_iBmpIndex);
    EXPECT_EQ(pCopy->m_angEnd, 77);
    EXPECT_EQ(pObj->m_pItem, pDial);
    const Bytes copyRecord = StoreRecord(*pCopy);
    // The record ends with its version, 2. An owner's face would follow here, but a sharing dial
    // stores none.
    EXPECT_EQ(Bytes(copyRecord.end() - 2, copyRecord.end()), (Bytes{0x02, 0x00}));  // no object
    // The right click above left a target behind. It is cleared so that the call shows a paste
    // copy sets neither value.
    pCurItemDial = nullptr;
    theApp.m_iMenuItemKind = 0;
    pCopy->SetMenuTarget();
    EXPECT_EQ(pCurItemDial, nullptr);
    EXPECT_EQ(theApp.m_iMenuItemKind, 0);
    pCopy.reset();
    EXPECT_EQ(pObj->m_pItem, pDial);  // a copy's end leaves the face alone

    pDial->SetMenuTarget();
    // Emptying the list destroys the dial while it is both the menu target and the entry's item,
    // and both pointers must be cleared.
    pPage->GetCurrentList().RemoveAll();
    EXPECT_EQ(pCurItemDial, nullptr);
    EXPECT_EQ(pObj->m_pItem, nullptr);
}

TEST_F(DialItemTest, TheUndoRingKeepsDialsAndTheirFace) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemDial* pDial = NewDial(pPage, 10, 20, SolidBmp("u.bmp", 30, 20));
    CBaseObj* pObj = pictureitem::PoolObject(pDial->m_iBmpIndex);
    // The page goes on with a copy of the dial, and the dial made above moves into the ring. The
    // face follows the copy, since the entry must point at the item on the current list.
    pPage->PushUndoState(pPage->m_iCurrIndex);
    ASSERT_EQ(pPage->GetCurrentList().GetSize(), 1);
    CItemBase* pNow = pPage->GetCurrentList()[0];
    ASSERT_NE(dynamic_cast<CItemDial*>(pNow), nullptr);
    EXPECT_NE(pNow, pDial);
    EXPECT_EQ(pObj->m_pItem, pNow);
    pPage->OnEditUndo();
    // Undo brings back the very same object, not another copy, and the face returns to it.
    EXPECT_EQ(pPage->GetCurrentList()[0], pDial);
    EXPECT_EQ(pObj->m_pItem, pDial);
    pPage->OnEditRedo();
    EXPECT_EQ(pObj->m_pItem, pPage->GetCurrentList()[0]);
}

TEST_F(DialItemTest, PasteCopiesFollowTheirFaceToItsNewPoolPlaceOnReopen) {
    CZarnDoc* pPage = NewPage("dials");
    CItemDial* pDial = NewDial(pPage, 1, 1, ColourBmp("face.bmp", 6, 4, 0x0000FF));
    std::unique_ptr<CItemDial> pCopy = pDial->MakePasteCopy();
    pCopy->m_ptTopLeft = CPoint(20, 1);
    pCopy->m_ptBottomRight = CPoint(26, 5);
    // The corners were set directly, so the draw rectangle has to be brought in line with them by
    // hand before the copy goes on the page.
    pCopy->SyncDrawRect();
    Place(pPage, std::move(pCopy));
    SavePage(*pPage);
    // Page and pool are both dropped, so the reopened dials can get their face only from the saved
    // file.
    DropPage(pPage);
    FreePicturePool();

    // Opened behind another picture: the face takes another pool index.
    SolidBmp("other.bmp", 2, 2);
    // Takes pool index 0, where the face was when the page was saved. A copy that kept its stored
    // index would now show this picture.
    NewBitmap(0, 0, m_dir.file("other.bmp"));
    CZarnDoc* pMoved = NewPage("moved");
    ASSERT_TRUE(pMoved->OnOpenDocument(m_dir.file("dials.pgs").c_str()));
    ASSERT_EQ(pMoved->GetCurrentList().GetSize(), 2);
    auto* pOwner = dynamic_cast<CItemDial*>(pMoved->GetCurrentList()[0]);
    auto* pMovedCopy = dynamic_cast<CItemDial*>(pMoved->GetCurrentList()[1]);
    ASSERT_TRUE(pOwner && pMovedCopy);
    EXPECT_EQ(pOwner->m_iBmpIndex, 1);
    // The read points the copy at its face on the page; opening the project keeps it there.
    EXPECT_EQ(pMovedCopy->m_iBmpIndex, 1);
    // The copy covers x 20 to 26 and y 1 to 5, so this pixel is blue only if it draws the face at
    // index 1.
    EXPECT_EQ(Drawn(*pMovedCopy, 40, 10).pixel(22, 2), qRgb(0, 0, 255));
    // Opening the project goes over the page again. The copy's index is already the new one and
    // must not be translated a second time.
    EXPECT_TRUE(theApp.OpenProjectPages());
    EXPECT_EQ(pMovedCopy->m_iBmpIndex, 1);
    EXPECT_EQ(Drawn(*pMovedCopy, 40, 10).pixel(22, 2), qRgb(0, 0, 255));
}

}  // namespace
