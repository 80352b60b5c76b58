// The video picture object: its first picture, its record and the video data block.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "items/ByteImage.h"
#include "pictures/VideoObj.h"
#include "platform/core/File.h"
#include "tests/gdi/Canvas.h"
#include "tests/pictures/PictureTestSupport.h"
#include "tests/pictures/RecordBytes.h"

namespace {

// The pattern repeats only after 251 bytes and differs by seed, so shifted or swapped file
// contents show up. It is no JPEG: list files must therefore be copied as they are, without
// decoding.
std::vector<BYTE> Counting(size_t n, int seed) {
    std::vector<BYTE> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<BYTE>((i * 7 + seed) % 251);
    return v;
}

std::vector<BYTE> Zeros(size_t n) {
    return std::vector<BYTE>(n, 0);
}

// Puts two list files into the folder and builds the expected block from separate pieces, frame
// and list, so that a test can combine them.
class Video : public PictureTest {
protected:
    Video() {
        WriteFixture("a.jpg", Counting(1000, 1));
        WriteFixture("b.jpg", Counting(2001, 2));
    }
    FakeOwnerItem* VideoItem(const char* list) {
        // The position and the three properties have distinct bytes, so the header test can tell
        // which one went where and in which byte order.
        FakeOwnerItem* item = NewOwnerItem(0x0123, 0x0045, 10, 10);
        item->m_strJpegList = list;
        item->m_strJpegFolder = CString(m_dir.path().c_str());
        item->m_dwVideoProps[0] = 0x1107;
        item->m_dwVideoProps[1] = 0x22;
        item->m_dwVideoProps[2] = 0x3309;
        return item;
    }
    std::string Jpeg(const char* name, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(0xFF20C040u);
        std::vector<BYTE> bytes;
        EXPECT_TRUE(CJpegImage(image).Encode(&bytes));
        return WriteFixture(name, bytes);
    }
    // Resets the shared running index first, then checks that the returned size, the index and the
    // size reported to the document agree. Only bytes up to the index count as written.
    static std::vector<BYTE> Write(CVideoObj& obj) {
        CByteArray out;
        allSizeIndex = 0;
        const int n = obj.WriteToFile(&out);
        EXPECT_EQ(n, allSizeIndex);
        EXPECT_EQ(obj.GetDataSizeForDoc(), n);
        return std::vector<BYTE>(out.GetData(), out.GetData() + allSizeIndex);
    }
    static std::vector<BYTE> Frame(WORD flag, DWORD s) {
        // Flag and size go high byte first, unlike the little-endian record fields.
        const std::vector<BYTE> head = {0x1B,
                                        0x3E,
                                        0x05,
                                        static_cast<BYTE>(flag >> 8),
                                        static_cast<BYTE>(flag),
                                        static_cast<BYTE>(s >> 16),
                                        static_cast<BYTE>(s >> 8),
                                        static_cast<BYTE>(s)};
        // The checksum is the plain sum of the eight bytes: for size 3060 = 0x0BF4 it is 0x1B +
        // 0x3E + 0x05 + 0x0B + 0xF4 = 0x015D.
        WORD sum = 0;
        for (BYTE b : head)
            sum = static_cast<WORD>(sum + b);
        Bytes b;
        b.raw(head).u8(static_cast<BYTE>(sum >> 8)).u8(static_cast<BYTE>(sum));
        return b.v;
    }
    // The list a, b as written: a first, b after padding to the display's 32-byte step.
    static std::vector<BYTE> ListAB() {
        // Counted with 20 bytes of header room in front, a's data starts at 20 + 8 + 4 = 32 and
        // b's at 32 + 1000 + 20 + 4 = 1056, which is 33 * 32. The last three zeros bring the end
        // from 3057 to 3060.
        Bytes b;
        b.raw(Zeros(8)).u32(1000).raw(Counting(1000, 1));
        b.raw(Zeros(20)).u32(2001).raw(Counting(2001, 2)).raw(Zeros(3));
        return b.v;
    }
};

}  // namespace

TEST_F(Video, ListBlockWithoutHeader) {
    CVideoObj obj(CString(), VideoItem("a;b;"));
    const std::vector<BYTE> bytes = Write(obj);
    // The size includes the 20 bytes of header room even though no header is written, hence 3060
    // against 3040 list bytes.
    EXPECT_EQ(obj.m_iVideoSize, 3060);
    Bytes expected;
    expected.raw(Frame(0, 3060)).raw(ListAB());
    EXPECT_EQ(bytes, expected.v);
    EXPECT_EQ(bytes.size(), 10u + 3040);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 10),
              (std::vector<BYTE>{0x1B, 0x3E, 0x05, 0, 0, 0x00, 0x0B, 0xF4, 0x01, 0x5D}));
}

TEST_F(Video, HeaderWithTheLogoOption) {
    // Switches the 20-byte header on; the size in the frame rises by 16, to 3076.
    theApp.m_hasLogo = 1;
    CVideoObj obj(CString(), VideoItem("a;b;"));
    const std::vector<BYTE> bytes = Write(obj);
    Bytes expected;
    expected.raw(Frame(0, 3076));
    // Item position 0x0123, 0x0045 appears low byte first, and of each property only the low byte
    // is kept: 0x1107 becomes 0x07 and 0x3309 becomes 0x09.
    expected.raw({0xAA, 0x99, 0x88, 0x77, 0x04, 0x0C, 0x00, 0x00, 0x23, 0x01,
                  0x45, 0x00, 0x07, 0x22, 0x09, 0,    0,    0,    0,    0});
    expected.raw(ListAB());
    EXPECT_EQ(bytes, expected.v);

    // A video flag leaves the header out and travels in the frame.
    obj.m_wVideoFlag = 0x0102;
    Bytes flagged;
    flagged.raw(Frame(0x0102, 3060)).raw(ListAB());
    EXPECT_EQ(Write(obj), flagged.v);
}

TEST_F(Video, ListsOfDifferentShapes) {
    // Both shapes come to 1032: a as the first picture is 20 + 8 + 4 + 1000, and a as a later one
    // is 28 + 4 + 1000 without the header room.
    struct Case {
        const char* list;
        int videoSize;
        std::vector<BYTE> list_bytes;
    } cases[] = {
        // Without the separator after b only a is written.
        {"a;b", 1032, Bytes().raw(Zeros(8)).u32(1000).raw(Counting(1000, 1)).v},
        // A missing first file makes a a later picture.
        {"zz;a;", 1032, Bytes().raw(Zeros(28)).u32(1000).raw(Counting(1000, 1)).v},
        // Names that would leave the folder are never opened.
        {"../a;a;", 1032, Bytes().raw(Zeros(28)).u32(1000).raw(Counting(1000, 1)).v},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        CVideoObj obj(CString(), VideoItem(c.list));
        Bytes expected;
        expected.raw(Frame(0, static_cast<DWORD>(c.videoSize))).raw(c.list_bytes);
        EXPECT_EQ(Write(obj), expected.v);
        EXPECT_EQ(obj.m_iVideoSize, c.videoSize);
    }
    // With no readable picture nothing is written, not even the ten frame bytes.
    for (const char* empty : {"", ";", "zz;"}) {
        CVideoObj obj(CString(), VideoItem(empty));
        EXPECT_TRUE(Write(obj).empty()) << empty;
        EXPECT_EQ(obj.GetDataSizeForDoc(), 0);
    }
}

TEST_F(Video, AFileThatCannotBeReadWholeStopsTheImage) {
    // A kernel attribute file announces 4096 bytes and holds a few: a read that falls short.
    const char* shortFile = "/sys/devices/system/cpu/online";
    std::error_code error;
    // Where the file is absent or has another size the short read cannot be staged, so the test is
    // skipped.
    if (std::filesystem::file_size(shortFile, error) != 4096 || error)
        GTEST_SKIP() << "no attribute file that reads short";
    // The link gives the file a name that the list can reach as d.
    std::filesystem::create_symlink(shortFile, m_dir.file("d.jpg"));
    CVideoObj obj(CString(), VideoItem("a;d;"));
    CByteArray out;
    // Pretends that earlier objects wrote five bytes. a is read before d fails, so index and array
    // must both return to this state.
    out.SetSize(5);
    allSizeIndex = 5;
    EXPECT_THROW(obj.WriteToFile(&out), CFileException);
    EXPECT_EQ(allSizeIndex, 5);
    EXPECT_EQ(out.GetSize(), 5);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, reinterpret_cast<const char*>(u8"文件未读取完毕"));
}

// A video's page count follows the encoded JPEG bytes, not the pixels as with bitmaps.
TEST_F(Video, FirstPictureTakesItsFlashPagesAndRoundTrips) {
    theApp.m_iNextPage = 3;
    FakeOwnerItem* item = VideoItem("");
    CVideoObj obj(CString(Jpeg("first.JPG", 24, 16).c_str()), item);
    EXPECT_EQ(obj.m_bmfHeader.bfReserved2, 74);
    ASSERT_GT(obj.m_iPixelLen, 0);
    EXPECT_EQ(obj.m_strBmpName, "first");
    EXPECT_EQ(obj.GetItemWidth(), 24);
    EXPECT_EQ(obj.GetItemHeight(), 16);
    // Rounds up: 512 bytes take one page, 513 take two.
    const int pages = (obj.m_iPixelLen + 511) / 512;
    EXPECT_EQ(obj.GetPageCount(), pages);
    EXPECT_EQ(obj.m_iPage, 3);
    EXPECT_EQ(theApp.m_iNextPage, 3 + pages);
    obj.FitItemToPicture();
    // The top left corner stays, and the picture's 24 x 16 is added to it.
    EXPECT_EQ(item->m_ptBottomRight, CPoint(0x0123 + 24, 0x0045 + 16));

    obj.m_wVideoFlag = 0x0A0B;
    obj.m_iVideoSize = 777;
    obj.m_byAlphaMode = 5;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        obj.Serialize(ar);
        ar.Close();
    }
    const std::vector<BYTE> bytes = file.Data();
    Bytes head;
    head.u16(0x4A50).u32(14).u16(2).u16(74).u32(14);
    // Only the 14-byte file header precedes these fields. The single 5 is the alpha mode set
    // above; the name brings its own length byte, which happens to be 5 too.
    head.u32(static_cast<DWORD>(obj.m_iPixelLen)).u32(0).u32(3).u8(5).str("first").u16(0x0A0B);
    head.u32(777);
    ASSERT_EQ(bytes.size(), head.v.size() + static_cast<size_t>(obj.m_iPixelLen));
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(head.v.size())),
              head.v);

    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    CVideoObj back;
    // Loading decodes the stored bytes again, which is where the 24 x 16 size below comes from.
    back.Serialize(ar);
    EXPECT_EQ(back.m_iPixelLen, obj.m_iPixelLen);
    EXPECT_EQ(back.m_wVideoFlag, 0x0A0B);
    EXPECT_EQ(back.m_iVideoSize, 777);
    EXPECT_EQ(back.GetItemWidth(), 24);
    Canvas canvas(30, 20);
    back.DrawPicture(&canvas.dc, CPoint(0, 0), CPoint(24, 16));
    // At most 600 - 384 = 216 pixels may stay white, so the whole picture area has to be painted.
    EXPECT_LT(canvas.Count(kWhite), 30 * 20 - 24 * 16 + 1);
}

TEST_F(Video, ObjectsWithoutAPicture) {
    // A path that is not ".JPG": no picture, no name, no flash place.
    theApp.m_iNextPage = 9;
    CVideoObj notJpeg(CString(WriteFixture("x.png", {1, 2, 3}).c_str()), VideoItem(""));
    EXPECT_EQ(notJpeg.m_iPixelLen, 0);
    EXPECT_TRUE(notJpeg.m_strBmpName.IsEmpty());
    // The counter stays where it was, so a refused file uses up no flash pages.
    EXPECT_EQ(theApp.m_iNextPage, 9);
    EXPECT_EQ(notJpeg.GetPageCount(), 0);

    // A JPEG that does not decode is reported and keeps no bytes.
    CVideoObj damaged(CString(WriteFixture("bad.jpg", Counting(300, 0)).c_str()), VideoItem(""));
    EXPECT_EQ(damaged.m_iPixelLen, 0);
    // One message in total: the wrong suffix was passed over silently, and only the failed
    // decoding was reported.
    EXPECT_EQ(m_prompt.m_asked.size(), 1u);

    // A version 1 record has no fields after its head and no picture bytes.
    Bytes v1;
    // The last value is not part of the record; it must be what the archive delivers next.
    v1.u16(0x4A50).u32(14).u16(1).u16(0).u32(14).u32(0x1234ABCD);
    CMemFile file(v1.v);
    CArchive ar(&file, CArchive::load);
    CVideoObj old;
    old.Serialize(ar);
    int next = 0;
    ar >> next;
    EXPECT_EQ(next, 0x1234ABCD);
    EXPECT_EQ(old.m_iPixelLen, 0);
    EXPECT_EQ(old.GetItemWidth(), 0);
}

TEST_F(Video, DamagedRecords) {
    // Picture bytes that do not decode stay as stored but are never drawn.
    Bytes bad;
    bad.u16(0x4A50).u32(14).u16(2).u16(74).u32(14).u32(6).u32(0).u32(0).u8(0).str("v");
    bad.u16(0).u32(0).raw({1, 2, 3, 4, 5, 6});
    {
        CMemFile file(bad.v);
        CArchive ar(&file, CArchive::load);
        CVideoObj obj;
        obj.Serialize(ar);
        // The length and the bytes survive although the width is 0, and drawing then leaves all 64
        // pixels white.
        EXPECT_EQ(obj.m_iPixelLen, 6);
        EXPECT_EQ(obj.GetItemWidth(), 0);
        Canvas canvas(8, 8);
        obj.DrawPicture(&canvas.dc, CPoint(0, 0), CPoint(8, 8));
        EXPECT_EQ(canvas.Count(kWhite), 64);
    }
    // Cut short anywhere, or announcing more bytes than it holds: refused.
    for (size_t n = 0; n < bad.v.size(); ++n) {
        // The record is 41 bytes long. Cuts within the last six leave the announced length of 6
        // intact with too few bytes behind it.
        CMemFile file(std::vector<BYTE>(bad.v.begin(), bad.v.begin() + static_cast<long>(n)));
        CArchive ar(&file, CArchive::load);
        CVideoObj obj;
        EXPECT_THROW(obj.Serialize(ar), CArchiveException) << n;
    }
}
