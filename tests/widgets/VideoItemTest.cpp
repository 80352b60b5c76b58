// The video item: creation from a JPEG picture, its record, its commands and lengths, the video
// block it builds from its JPEG list, drawing, the mouse, copies, the tree line and the menu.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "items/ByteImage.h"
#include "items/ItemLoadContext.h"
#include "pictures/VideoObj.h"
#include "platform/gdi/JpegImage.h"
#include "tests/widgets/PictureWidgetTestSupport.h"
#include "widgets/ItemVideo.h"

using namespace widgettest;
using shapetest::LoadRecord;
using shapetest::RecordingTree;
using shapetest::StoreRecord;

namespace {

// Red 0x20, green 0xC0, blue 0x40. The drawing test looks for these values with a tolerance of 8,
// because JPEG coding does not keep a colour exactly.
constexpr QRgb kGreen = 0xFF20C040u;

class VideoItemTest : public PictureWidgetTest {
protected:
    // theApp is global and outlives each test, so the logo option is put back to off here. The
    // expected bytes of the inline form depend on it: with the option on, the video block gains 20
    // bytes.
    VideoItemTest() {
        theApp.m_hasLogo = 0;
        theApp.m_iPageBytes = 512;
    }
    // A JPEG picture of one colour in the test's folder (or a folder below it); its path.
    std::string Jpeg(const std::string& name, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(kGreen);
        std::vector<BYTE> bytes;
        EXPECT_TRUE(CJpegImage(image).Encode(&bytes));
        const std::string path = m_dir.file(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
    // The bytes of a list file, a counting pattern of n bytes.
    std::string ListFile(const std::string& name, size_t n, int seed) {
        std::vector<BYTE> v(n);
        // The pattern repeats after 251 bytes, which is not a power of two, so a block copied from
        // a wrong offset shows up. The bytes are no real JPEG: the video block carries list files
        // as they are, without decoding them.
        for (size_t i = 0; i < n; ++i)
            v[i] = static_cast<BYTE>((i * 7 + seed) % 251);
        const std::string path = m_dir.file(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(WriteFileBytes(path, v));
        return path;
    }
    // The fixture keeps ownership and the caller gets a plain pointer. It stays valid when more
    // videos are added, since the vector moves its unique_ptr and not the item. The page is set
    // after construction, so the constructor never sees it.
    CItemVideo* NewVideo(int x, int y, const std::string& path, CZarnDoc* pDoc = nullptr) {
        m_videos.push_back(std::make_unique<CItemVideo>(x, y, CString(path.c_str())));
        m_videos.back()->m_pDoc = pDoc;
        return m_videos.back().get();
    }
    // Finds the item's picture object through its pool index. The cast gives null for an empty
    // entry or an object of another class, so tests assert on the result before they use it.
    static CVideoObj* ObjectOf(const CItemBase& item) {
        return dynamic_cast<CVideoObj*>(pictureitem::PoolObject(item.m_iBmpIndex));
    }

    // As a member of the derived fixture this is destroyed before the members of the base fixture,
    // so the items go first.
    std::vector<std::unique_ptr<CItemVideo>> m_videos;
};

// Every stored field set; the video shares another's picture.
void FillFields(CItemVideo& v) {
    // The corners describe a 64 x 48 item at (10, 20). Most fields below get values that differ
    // from their neighbours, so two fields swapped in the record change its bytes.
    v.m_ptTopLeft = CPoint(10, 20);
    v.m_ptBottomRight = CPoint(74, 68);
    v.m_SeqTag = 0x0007;
    v.m_iPageBgIndex = 3;
    v.m_bShow = 0;
    v.m_strName = "ID_VIDEO_4";
    v.iShowStyle = 2;
    v.m_iFirstContent = 1;
    v.m_iListSel = 5;
    v.videoDelays = 40;
    v.bRunStart = 0;
    v.picsCnt = 2;
    v.m_strPicDir = "C:\\clips";
    v.m_strPicList = "a;b;";
    v.m_clrSpare1 = 0x01020304;
    v.m_cSpareA = 0xA;
    v.m_cSpareB = 0xB;
    v.m_clrSpare2 = 0x05060708;
    v.m_cSpareC = 0xC;
    v.m_cSpareD = 0xD;
    v.m_strToPage = "TO_NO_PAGE";
    v.m_strClickFunc = "a_video_click(void)";
    v.m_cPageIndex = 2;
    v.m_strSpare1 = "NONE";
    v.m_strSwitchFunc = "a_switch(void)";
    v.m_cKeyTrigger = 6;
    v.m_iBmpIndex = 4;
    // This value marks a video that does not own its picture. Its record then ends with the plain
    // fields, while the record of an owner has a picture object after them.
    v.iRefBmpIndex = pictureitem::kSharedRef;
    v.m_iSharedKey = 4;  // its source is stored under the index of its picture
    v.m_iAddrBytes = 300;
    v.m_iSeqByte = 2;
    v.m_iSpare1 = 9;
    v.m_strSpare2 = "s";
    v.m_iResource = 1;
    v.m_wRecordVersion = 0;
}

CItemVideo SharingVideo() {
    CItemVideo v;
    FillFields(v);
    return v;
}

// The same values as FillFields, written by hand in record order and with the width of each field.
// This keeps the expected bytes independent of the code that stores the item; a field added to the
// record must be added here too, at the same place.
Rec SharingRecord() {
    Rec r;
    r.Pt(10, 20).Pt(74, 68).U16(7).I32(3).I32(0).Str("ID_VIDEO_4");
    r.I32(2).I32(1).I32(5).I32(40).I32(0).I32(2).Str("C:\\clips").Str("a;b;");
    r.I32(0x01020304).U8(0xA).U8(0xB).I32(0x05060708).U8(0xC).U8(0xD);
    r.Str("TO_NO_PAGE").Str("a_video_click(void)").U8(2).Str("NONE").Str("a_switch(void)");
    r.U8(6).I32(4).U16(0x2FFF).I32(300).I32(2).I32(9).Str("s").I32(1).U16(0);
    return r;
}

TEST_F(VideoItemTest, ANewVideoTakesItsFirstPictureSizeNamesAndDefaults) {
    // These counters must be set before the item is made, because the constructor reads them: 7
    // becomes the number in ID_VIDEO_7, while block 1 and page 3 go to the picture object.
    theApp.m_iCtrlCount = 7;
    theApp.m_iNextBlock = 1;
    theApp.m_iNextPage = 3;
    // The upper-case extension is accepted. A 64 x 48 picture placed at (10, 20) puts the bottom
    // right corner at (74, 68), and the title "intro" becomes the start of both function names.
    CItemVideo* pItem = NewVideo(10, 20, Jpeg("pics/intro.JPG", 64, 48));
    EXPECT_EQ(pItem->m_nItemType, 205);
    EXPECT_EQ(pItem->m_ptBottomRight, CPoint(74, 68));
    EXPECT_EQ(pItem->m_rcDraw, CRect(10, 20, 74, 68));
    EXPECT_EQ(pItem->m_strName, "ID_VIDEO_7");
    EXPECT_EQ(pItem->m_strClickFunc, "intro_video_click(void)");
    EXPECT_EQ(pItem->m_strSwitchFunc, "intro_switch(void)");
    EXPECT_EQ(pItem->videoDelays, 50);
    EXPECT_EQ(pItem->bRunStart, 1);
    EXPECT_EQ(pItem->m_bShow, 1);
    EXPECT_EQ(pItem->m_strSpare1, "NONE");
    EXPECT_EQ(pItem->m_SeqTag, 0);
    EXPECT_EQ(pItem->m_iBmpIndex, 0);
    EXPECT_EQ(pItem->iRefBmpIndex, 0);
    CVideoObj* pObj = ObjectOf(*pItem);
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, pItem);
    EXPECT_EQ(pObj->GetOwnerItem(), pItem);
    EXPECT_EQ(pObj->m_iBlock, 1);
    EXPECT_EQ(pObj->m_iPage, 3);
    // Clearing the counter in memory and loading the settings again shows that the constructor
    // also saved the raised count of 8, and did not just change the variable.
    theApp.m_iCtrlCount = 0;
    theApp.LoadConf();
    EXPECT_EQ(theApp.m_iCtrlCount, 8);

    // Any other file: an empty object, a video of no size and event names without a title.
    CItemVideo* pOther = NewVideo(5, 6, Jpeg("pics/intro.jpeg", 8, 8));
    EXPECT_EQ(pOther->m_ptBottomRight, CPoint(5, 6));
    EXPECT_EQ(pOther->m_strClickFunc, "_video_click(void)");
    EXPECT_EQ(pOther->m_strSwitchFunc, "_switch(void)");
    EXPECT_EQ(pOther->m_iBmpIndex, 1);
}

TEST_F(VideoItemTest, TheRecordIsWrittenAndReadFieldForField) {
    CItemVideo item = SharingVideo();
    const Bytes bytes = StoreRecord(item);
    EXPECT_EQ(bytes, SharingRecord().bytes());

    CZarnDoc* pPage = NewPage("load");
    // A start value below the record's tag of 7, so that the check after loading can tell that the
    // item raised the sequence counter.
    theApp.m_wItemSeq = 2;
    std::unique_ptr<CItemVideo> back;
    {
        // The scope tells the loading code which page the item belongs to, and its flag tells the
        // page format. It must be alive during LoadRecord; the item has its m_pDoc from it
        // afterwards.
        CItemLoadScope scope(pPage, TRUE);
        back = LoadRecord<CItemVideo>(bytes);
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(StoreRecord(*back), bytes);
    EXPECT_EQ(back->m_rcDraw, CRect(10, 20, 74, 68));
    EXPECT_EQ(back->m_iBmpIndex, 4);
    EXPECT_EQ(back->m_pDoc, pPage);
    EXPECT_EQ(back->m_bSelected, 0);
    EXPECT_EQ(theApp.m_wItemSeq, 7);
    // The old page format reads the same layout.
    {
        CItemLoadScope scope(pPage, FALSE);
        back = LoadRecord<CItemVideo>(bytes);
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(StoreRecord(*back), bytes);
}

TEST_F(VideoItemTest, AnOwnedRecordCarriesItsPictureObjectAndTakesItIntoThePool) {
    CItemVideo* pItem = NewVideo(10, 20, Jpeg("intro.jpg", 16, 8));
    pItem->m_strPicList = "a;";
    const Bytes bytes = StoreRecord(*pItem);
    // The mark that an MFC archive writes before the first object of a class: FF FF for a new
    // class, schema 1, name length 9, both low byte first, then the nine letters of the name.
    const Bytes tag = {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C', 'V',
                       'i',  'd',  'e',  'o',  'O',  'b',  'j'};
    ASSERT_GT(bytes.size(), tag.size());
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end()), bytes.end());

    std::unique_ptr<CItemVideo> back = LoadRecord<CItemVideo>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(pCurItemVideo, back.get());
    CVideoObj* pObj = ObjectOf(*back);
    ASSERT_NE(pObj, nullptr);
    // The first video still holds pool entry 0, so the loaded object is added as entry 1. The
    // item's index follows the pool, not the record.
    EXPECT_EQ(back->m_iBmpIndex, 1);
    EXPECT_EQ(back->iRefBmpIndex, 0);  // the stored value stays
    EXPECT_EQ(pObj->m_pItem, back.get());
    EXPECT_EQ(pObj->GetOwnerItem(), back.get());
    EXPECT_EQ(pObj->GetItemWidth(), 16);
    EXPECT_EQ(pObj->m_iPixelLen, ObjectOf(*pItem)->m_iPixelLen);

    // A null object: no picture and no pool entry, but the corners and the page are set.
    Rec r;
    // The record of an owner, since its reference 3 is not the shared mark; the loader therefore
    // expects an object after the fields. The stored index 3 must not survive either: with no
    // object the item ends at -1.
    r.Pt(1, 2).Pt(3, 4).U16(0).I32(0).I32(1).Str("v").I32(0).I32(0).I32(0).I32(50).I32(1);
    r.I32(0).Str("").Str("").I32(0).U8(0).U8(0).I32(0).U8(0).U8(0).Str("").Str("").U8(0);
    r.Str("NONE").Str("").U8(0).I32(3).U16(3).I32(0).I32(0).I32(0).Str("").I32(0).U16(0);
    r.U16(0);  // the null object reference
    CZarnDoc* pPage = NewPage("null");
    const int nPool = theApp.m_bmpObjArray.GetSize();
    {
        CItemLoadScope scope(pPage, TRUE);
        back = LoadRecord<CItemVideo>(r.bytes());
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_iBmpIndex, -1);
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool);
    EXPECT_EQ(back->m_rcDraw, CRect(1, 2, 3, 4));
    EXPECT_EQ(back->m_pDoc, pPage);
}

TEST_F(VideoItemTest, FlashCommandsAndLengthsOnEveryPageForm) {
    // The short command holds the video number, 3. The long one, for 8 colours at 320x234, holds
    // block 2, page 9, x 300 as 2C 01, y 5 as 05 00, then 0x14 (20, half the width of 40) and 0x1E
    // (the height, 30). A hidden video gives no bytes on either page.
    struct Case {
        const char* what;
        int colours, w, h, show;
        Bytes flash;
    };
    // At (300, 5), 40 x 30, block 2, page 9, video number 3.
    const Case cases[] = {
        {"480x272", 65536, 480, 272, 1, {0x1B, 0x70, 0x03, 0x00}},
        {"480x272 hidden", 65536, 480, 272, 0, {}},
        {"8 colours 320x234",
         8,
         320,
         234,
         1,
         {0x1B, 0x70, 0x02, 0x09, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E}},
        {"8 colours 320x234 hidden", 8, 320, 234, 0, {}},
        {"8 colours 480x272", 8, 480, 272, 1, {0x1B, 0x70, 0x03, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again before each item is made, as the picture object takes its block and page when
        // the video is constructed.
        theApp.m_iNextBlock = 2;
        theApp.m_iNextPage = 9;
        CItemVideo* pItem = NewVideo(300, 5, Jpeg("r.jpg", 40, 30), Page(c.colours, c.w, c.h));
        pItem->m_bShow = c.show;
        pItem->m_iCmdIndex = 3;
        // Argument 1 asks for the flash form and 0 for the inline form. Bytes written, returned
        // count and both length methods have to agree, because the stream's buffer is sized from
        // the lengths before anything is written.
        const Written flash = AtIndex(*pItem, 1);
        EXPECT_EQ(flash.bytes, c.flash);
        EXPECT_EQ(flash.result, static_cast<int>(c.flash.size()));
        EXPECT_EQ(pItem->GetCommandLength(), static_cast<int>(c.flash.size()));
        EXPECT_EQ(pItem->GetCommandLengthEx(1), static_cast<int>(c.flash.size()));
        // The pair is the returned count and the write position afterwards. Writing starts at 5,
        // so the ten-byte command gives (10, 15) and a hidden video (0, 5).
        std::pair<int, int> result;
        EXPECT_EQ(FromPosition(*pItem, 1, &result), c.flash);
        EXPECT_EQ(result, std::make_pair(static_cast<int>(c.flash.size()),
                                         5 + static_cast<int>(c.flash.size())));
    }
    // Without a picture object nothing is written in either form.
    CItemVideo none = SharingVideo();
    none.m_iBmpIndex = -1;
    // The item is made visible, so the missing picture object is the one reason left for writing
    // nothing.
    none.m_bShow = 1;
    EXPECT_EQ(none.GetCommandLength(), 0);
    EXPECT_EQ(none.GetCommandLengthEx(0), 0);
    EXPECT_TRUE(AtIndex(none, 1).bytes.empty());
    EXPECT_TRUE(AtIndex(none, 0).bytes.empty());
}

TEST_F(VideoItemTest, TheInlineFormWritesTheHeadAndTheVideoBlockOfItsList) {
    // Names are found whatever their letter case on disk; a missing file is skipped.
    ListFile("clips/A.JPG", 1000, 1);
    ListFile("clips/b.jpg", 2001, 2);
    // An x of 0x123 needs both of its bytes, which makes a wrong byte order or a cut to one byte
    // visible.
    CItemVideo* pItem = NewVideo(0x123, 0x45, Jpeg("first.jpg", 40, 30), Page(65536, 480, 272));
    pItem->m_strPicDir = CString(m_dir.file("clips").c_str());
    pItem->m_strPicList = "a;gone;B;";
    CVideoObj* pObj = ObjectOf(*pItem);
    ASSERT_NE(pObj, nullptr);
    pObj->m_iVideoSize = 5;  // stale: the size comes from the files

    const Written w = AtIndex(*pItem, 0);
    Rec expected;
    // The ten-byte head: two command bytes, then x, y, width and height in 16 bits each. The size
    // comes from the item's first picture, not from the list files.
    expected.U8(0x1B).U8(0x18).U16(0x123).U16(0x45).U16(40).U16(30);
    // 1000 + 32, then 4 more and up to 1056, 2001 + 3 more: 3060.
    const DWORD s = 3060;
    // The size is written high byte first: 3060 is 0x0BF4, so 0B F4. The sum below runs over all
    // eight bytes, 0x1B + 0x3E + 0x05 + 0x0B + 0xF4 = 0x015D, and follows as 01 5D.
    const BYTE frame[8] = {
        0x1B, 0x3E, 0x05, 0x00, 0x00, 0x00, static_cast<BYTE>(s >> 8), static_cast<BYTE>(s)};
    WORD sum = 0;
    for (BYTE b : frame) {
        expected.U8(b);
        sum = static_cast<WORD>(sum + b);
    }
    expected.U8(static_cast<BYTE>(sum >> 8)).U8(static_cast<BYTE>(sum));
    // Head and frame take 20 bytes. Eight zeros and the four-byte length bring the first picture's
    // data to offset 32.
    for (int i = 0; i < 8; ++i)
        expected.U8(0);
    // The length is that of the file itself, without the padding after it.
    expected.I32(1000);
    for (int i = 0; i < 1000; ++i)
        expected.U8(static_cast<BYTE>((i * 7 + 1) % 251));
    // The first picture ends at 32 + 1000 = 1032. Twenty zeros and the next length lead to 1056,
    // which is 33 x 32, so the second picture's data starts on a multiple of 32 as well.
    for (int i = 0; i < 20; ++i)
        expected.U8(0);
    expected.I32(2001);
    for (int i = 0; i < 2001; ++i)
        expected.U8(static_cast<BYTE>((i * 7 + 2) % 251));
    // The last picture ends at 1056 + 2001 = 3057 and is filled up to 3060, a multiple of 4. No
    // further picture follows, so there is no step to the next multiple of 32.
    for (int i = 0; i < 3; ++i)
        expected.U8(0);
    EXPECT_EQ(w.bytes, expected.bytes());
    // The return value counts the head alone. The full length, block included, comes from
    // GetCommandLengthEx, so the two must not be exchanged.
    EXPECT_EQ(w.result, 10);
    EXPECT_EQ(pObj->m_iVideoSize, 3060);
    EXPECT_EQ(pItem->GetCommandLengthEx(0), static_cast<int>(expected.bytes().size()));

    // With the logo option the block gains its header; the size it tells is 16 more (3076).
    theApp.m_hasLogo = 1;
    pItem->iShowStyle = 1;
    pItem->videoDelays = 0x132;
    pItem->bRunStart = 1;
    const Written logo = AtIndex(*pItem, 0);
    ASSERT_EQ(logo.bytes.size(), expected.bytes().size() + 20);
    EXPECT_EQ(pItem->GetCommandLengthEx(0), static_cast<int>(logo.bytes.size()));
    // The header sits after the ten bytes of head and the ten of frame. Its numbers are low byte
    // first: 3076 is 04 0C 00 00, x is 23 01, y is 45 00 and the delay 0x132 is 32 01.
    const Bytes header(logo.bytes.begin() + 20, logo.bytes.begin() + 40);
    const Bytes expectedHeader = {0xAA, 0x99, 0x88, 0x77, 0x04, 0x0C, 0x00, 0x00, 0x23, 0x01,
                                  0x45, 0x00, 0x01, 0x32, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(header, expectedHeader);
}

TEST_F(VideoItemTest, AVideoWithoutListDataWritesNoInlineHead) {
    // A head with no video block after it would make the display take the next commands as
    // data: an empty list, or one whose files are all missing, writes nothing, on both page
    // forms, and the page's show stream stays as long as its measure.
    for (const char* list : {"", "gone;", "a"}) {
        for (CZarnDoc* pPage : {Page(65536, 480, 272), Page(8, 320, 234)}) {
            SCOPED_TRACE(std::string("list \"") + list + "\", " +
                         std::to_string(pPage->m_nColorNum) + " colours");
            // The page takes ownership of the item, so that its measuring and building methods
            // include it; the pointer is for the test's own use.
            CItemVideo* pItem = Place(pPage, std::make_unique<CItemVideo>(
                                                 4, 5, CString(Jpeg("first.jpg", 8, 8).c_str())));
            pItem->m_strPicDir = CString(m_dir.file("clips").c_str());
            pItem->m_strPicList = list;
            ASSERT_NE(ObjectOf(*pItem), nullptr);
            // With the first picture present, the empty result can only come from the list.
            ASSERT_TRUE(ObjectOf(*pItem)->HasPicture());  // the first picture is there
            EXPECT_EQ(pItem->GetCommandLengthEx(0), 0);
            const Written w = AtIndex(*pItem, 0);
            EXPECT_TRUE(w.bytes.empty());
            EXPECT_EQ(w.result, 0);

            // The page is measured first and the buffer gets exactly that size. allSizeIndex is
            // the global write position: it must be zero before building, and afterwards it tells
            // how much was written.
            const int nSize = pPage->GetPageCommandsSize();
            CByteArray out;
            out.SetSize(nSize);
            allSizeIndex = 0;
            pPage->BuildPageCommands(&out);
            EXPECT_EQ(allSizeIndex, nSize);
            // Back to zero, since the next build, here or in another test, starts from this global
            // position.
            allSizeIndex = 0;
        }
    }
}

TEST_F(VideoItemTest, AShowStreamWithAVideoIsAsLongAsItsMeasure) {
    ListFile("clips/a.jpg", 50, 1);
    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemVideo* pVideo =
        Place(pPage, std::make_unique<CItemVideo>(5, 5, CString(Jpeg("first.jpg", 8, 8).c_str())));
    pVideo->m_strPicDir = CString(m_dir.file("clips").c_str());
    pVideo->m_strPicList = "a;";
    const int nSize = pPage->GetPageCommandsSize();
    CByteArray out;
    out.SetSize(nSize);
    allSizeIndex = 0;
    pPage->BuildPageCommands(&out);
    EXPECT_EQ(allSizeIndex, nSize);
    // The head, the frame and the one picture: 8 zeros, its length, 50 bytes and 2 of padding.
    EXPECT_GE(nSize, 10 + 10 + 8 + 4 + 52);
    allSizeIndex = 0;
}

TEST_F(VideoItemTest, AListFileThatCannotBeReadWholeLeavesNothingInTheStream) {
    // A list file too large for any image counts as one that cannot be read whole (sparse:
    // nothing is written to disk).
    std::filesystem::resize_file(ListFile("clips/broken.jpg", 1, 0), (1ull << 30) + 1);
    ListFile("clips/a.jpg", 10, 1);
    CItemVideo* pItem = NewVideo(0, 0, Jpeg("first.jpg", 8, 8), Page(65536, 480, 272));
    pItem->m_strPicDir = CString(m_dir.file("clips").c_str());
    // The readable file comes first, so the failure is met after a good entry. The whole command
    // must still be dropped, not just the broken picture.
    pItem->m_strPicList = "a;broken;";
    CByteArray out;
    // The four bytes stand for commands already in the stream. Neither the position nor the array
    // size may change when building fails.
    out.SetSize(4);
    allSizeIndex = 4;
    EXPECT_EQ(pItem->BuildCommand(0, &out), 0);
    EXPECT_EQ(allSizeIndex, 4);
    EXPECT_EQ(out.GetSize(), 4);
    allSizeIndex = 0;
    // An assertion and not an expectation, because back() on an empty list is undefined. The text
    // says that the file was not read to its end.
    ASSERT_FALSE(m_prompt.m_asked.empty());
    EXPECT_EQ(m_prompt.m_asked.back().text, "文件未读取完毕");
}

TEST_F(VideoItemTest, TheFirstPictureIsDrawnStretchedOverTheItemWhateverTheShownFlag) {
    CItemVideo* pItem = NewVideo(10, 10, Jpeg("green.jpg", 8, 8));
    // The 8 x 8 picture has to fill an item of 30 x 20, which shows the stretching.
    pItem->m_ptBottomRight = CPoint(40, 30);
    pItem->m_bShow = 0;
    theApp.m_bPreview = 1;
    const QImage image = Drawn(*pItem);
    theApp.m_bPreview = 0;
    const QColor inside = image.pixelColor(25, 20);
    EXPECT_NEAR(inside.green(), 0xC0, 8);
    EXPECT_NEAR(inside.red(), 0x20, 8);
    EXPECT_EQ(image.pixel(9, 9), 0xFFFFFFFFu);
    // The right and bottom edges are exclusive: (39, 29) is the last painted pixel and (40, 30) is
    // still white background.
    EXPECT_EQ(image.pixel(40, 30), 0xFFFFFFFFu);
    EXPECT_NE(image.pixel(39, 29), 0xFFFFFFFFu);

    // An owner whose object lost its owner pointer takes it back; an object without item is
    // not drawn.
    CVideoObj* pObj = ObjectOf(*pItem);
    // Only the owner pointer is cleared here, and drawing restores it. LinkOwnerItem(nullptr)
    // below detaches the object from its item, and after that the drawing leaves the background
    // white.
    pObj->m_pOwnerItem = nullptr;
    Drawn(*pItem);
    EXPECT_EQ(pObj->GetOwnerItem(), pItem);
    pObj->LinkOwnerItem(nullptr);
    EXPECT_EQ(Drawn(*pItem).pixel(25, 20), 0xFFFFFFFFu);
}

TEST_F(VideoItemTest, TheMouseMovesTheWholeVideoWithoutAClickDelay) {
    // Stands in for the window and keeps the last cursor it was asked to show.
    struct Cursor : ICursorHost {
        int id = 0;
        void SetClassCursor(int n) override { id = n; }
    } canvas;
    CItemVideo* pItem = NewVideo(10, 10, Jpeg("v.jpg", 40, 30), Page(65536, 480, 272));
    EXPECT_EQ(pItem->OnLButtonDown(20, 20), 1);
    EXPECT_EQ(pItem->m_bSelected, 1);
    EXPECT_EQ(pItem->m_iClickDelay, 0);
    // The drag from (20, 20) to (25, 27) moves all four edges by 5 and 7; the size stays 40 x 30.
    EXPECT_EQ(pItem->OnMouseMove(&canvas, 20, 20, 25, 27), 1);
    EXPECT_EQ(pItem->m_rcDraw, CRect(15, 17, 55, 47));
    // The release must come before the last move, which would otherwise go on dragging instead of
    // just choosing a cursor.
    pItem->OnLButtonUp(25, 27);
    EXPECT_EQ(pItem->m_bDragging, 0);
    // Over any handle the cursor is the move cursor.
    EXPECT_EQ(pItem->OnMouseMove(&canvas, 0, 0, 15, 17), 0);
    EXPECT_EQ(canvas.id, cursor::Move);
}

TEST_F(VideoItemTest, ClonesCopyEveryFieldAndTakeThePicture) {
    CItemVideo* pItem = NewVideo(10, 20, Jpeg("v.jpg", 64, 48));
    // FillFields overwrites the index and makes the video a sharing one. The real index is kept
    // here and put back below, with a reference other than the shared mark, so that the video owns
    // its picture again.
    const int nIndex = pItem->m_iBmpIndex;
    FillFields(*pItem);
    pItem->m_iBmpIndex = nIndex;
    pItem->iRefBmpIndex = static_cast<WORD>(nIndex);
    // Not part of the record, so comparing records would miss it; it is checked on its own below.
    pItem->m_iCmdIndex = 5;

    std::unique_ptr<CItemBase> pClone = pItem->Clone();
    auto* pCopy = dynamic_cast<CItemVideo*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(StoreRecord(*pCopy).size(), StoreRecord(*pItem).size());
    // With both marked as sharing, the picture object stays out of the records and the fields can
    // be compared byte for byte. The real references are put back right after.
    pCopy->iRefBmpIndex = pictureitem::kSharedRef;
    pItem->iRefBmpIndex = pictureitem::kSharedRef;
    EXPECT_EQ(StoreRecord(*pCopy), StoreRecord(*pItem));
    pCopy->iRefBmpIndex = static_cast<WORD>(nIndex);
    pItem->iRefBmpIndex = static_cast<WORD>(nIndex);
    EXPECT_EQ(pCopy->m_iCmdIndex, 5);
    EXPECT_EQ(pCopy->m_rcDraw, pItem->m_rcDraw);
    // The object is not duplicated: the clone uses the same pool entry and becomes its owner. A
    // caller that clones an owner and keeps the original must know that the original has lost this
    // link.
    EXPECT_EQ(ObjectOf(*pItem)->m_pItem, pCopy);
    EXPECT_EQ(ObjectOf(*pItem)->GetOwnerItem(), pCopy);
    // The original going leaves the copy's picture alone.
    m_videos.clear();
    ASSERT_NE(ObjectOf(*pCopy), nullptr);
    EXPECT_EQ(ObjectOf(*pCopy)->m_pItem, pCopy);

    // An owner whose pool entry is empty still gives a copy.
    theApp.m_bmpObjArray.Add(nullptr);
    CItemVideo empty = SharingVideo();
    // Any reference other than the shared mark makes the item count as an owner, here of the null
    // entry just added at the end of the pool.
    empty.iRefBmpIndex = 0;
    empty.m_iBmpIndex = theApp.m_bmpObjArray.GetSize() - 1;
    EXPECT_NE(empty.Clone(), nullptr);

    // A paste copy shares the picture under a name of its own.
    theApp.m_iCtrlCount = 12;
    std::unique_ptr<CItemVideo> pPaste = pCopy->MakePasteCopy();
    EXPECT_EQ(pPaste->iRefBmpIndex, pictureitem::kSharedRef);
    EXPECT_EQ(pPaste->m_iBmpIndex, pCopy->m_iBmpIndex);
    EXPECT_EQ(pPaste->m_strName, "ID_VIDEO_12");
    EXPECT_EQ(pPaste->m_strPicList, "a;b;");
    // A paste copy does not own the picture, so its end must leave the object linked to the copy
    // it was made from.
    pPaste.reset();
    EXPECT_EQ(ObjectOf(*pCopy)->m_pItem, pCopy);
}

TEST_F(VideoItemTest, TreeLineCaptionAndMenuTarget) {
    // The tree line reads block and page from the picture object, which takes them when the video
    // is made.
    theApp.m_iNextBlock = 4;
    theApp.m_iNextPage = 6;
    CItemVideo* pItem = NewVideo(10, 20, Jpeg("v.jpg", 64, 48));
    pItem->m_strName = "ID_VIDEO_1";
    // The line shows the sequence tag in hexadecimal, so 0x1A appears as 1a.
    pItem->m_SeqTag = 0x1A;
    pItem->m_bSelected = 1;
    RecordingTree tree;
    pItem->AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 1u);
    EXPECT_EQ(tree.lines[0].text,
              "视频：ID=ID_VIDEO_1，seq:=1a, 左上角(10,20)，右下角(74,68)，块：4，页：6");
    EXPECT_EQ(tree.lines[0].check, 1);
    EXPECT_EQ(pItem->GetCaption(), CString(u8"视频_ID_VIDEO_1"));

    CItemVideo none = SharingVideo();
    none.m_iBmpIndex = -1;
    RecordingTree empty;
    none.AddToTree(&empty, 0, TVI_ROOT);
    EXPECT_TRUE(empty.lines.empty());

    // Cleared first, so that the checks can tell an untouched value from a set one. The sharing
    // video leaves both the kind and the current video alone; the owner sets them, with 205 being
    // the item type of a video.
    theApp.m_iMenuItemKind = 0;
    CItemVideo sharing = SharingVideo();
    sharing.SetMenuTarget();
    EXPECT_EQ(pCurItemVideo, nullptr);
    EXPECT_EQ(theApp.m_iMenuItemKind, 0);
    pItem->SetMenuTarget();
    EXPECT_EQ(pCurItemVideo, pItem);
    EXPECT_EQ(theApp.m_iMenuItemKind, 205);
}

}  // namespace
