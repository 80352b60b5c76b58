// Damaged picture files and records: every mutation is refused or read, never read past.

#include <gtest/gtest.h>

#include <random>

#include "pictures/BmpObj.h"
#include "platform/core/File.h"
#include "tests/pictures/PictureTestSupport.h"

namespace {

// Makes one to four edits within the first headBytes bytes: a random value, 0xFF or one flipped
// bit. A random value may equal the old one, so a copy can come out unchanged. The position is
// taken modulo the size, so good must not be empty.
std::vector<BYTE> Mutate(const std::vector<BYTE>& good, std::mt19937& rng, size_t headBytes) {
    std::vector<BYTE> bad = good;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < edits; ++i) {
        const size_t at = rng() % std::min(headBytes, bad.size());
        switch (rng() % 3) {
            case 0:
                bad[at] = static_cast<BYTE>(rng());
                break;
            case 1:
                bad[at] = 0xFF;
                break;
            default:
                bad[at] ^= static_cast<BYTE>(1u << (rng() % 8));
                break;
        }
    }
    // One copy in four is also cut, to a length from 0 up to its full size. This comes after the
    // edits, which need at least one byte to land on.
    if (rng() % 4 == 0)
        bad.resize(rng() % (bad.size() + 1));
    return bad;
}

class DamagedInput : public PictureTest {};

}  // namespace

TEST_F(DamagedInput, MutatedBmpFilesNeverReadPastTheirBytes) {
    std::vector<std::vector<BYTE>> seeds;
    seeds.push_back(Bmp24(5, 3, [](int x, int y) { return RGB(x, y, 1); }).Bytes());
    BmpFixture eight;
    eight.bitCount = 8;
    eight.clrUsed = 3;
    eight.colours = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    eight.rows.assign(3, {0, 1, 2, 1});
    seeds.push_back(eight.Bytes());
    BmpFixture masks;
    masks.bitCount = 16;
    masks.compression = BI_BITFIELDS;
    masks.masks = {0xF800, 0x07E0, 0x001F};
    masks.rows.assign(3, std::vector<BYTE>(8, 0x5A));
    seeds.push_back(masks.Bytes());
    // The fixed seed gives the same mutations on each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    int accepted = 0;
    for (const auto& seed : seeds) {
        for (int i = 0; i < 1500; ++i) {
            // The two headers take 54 bytes, so 80 also covers the 12 bytes of masks or of three
            // colours, where a seed has them, and the first pixels.
            const std::vector<BYTE> bad = Mutate(seed, rng, 80);
            CDibPicture pic;
            if (pic.ReadBmp(bad.data(), bad.size(), nullptr) == CDibPicture::Status::Ok) {
                ++accepted;
                // What was taken is whole: every row can be read.
                std::vector<COLORREF> row(pic.Width());
                for (int y = 0; y < pic.Height(); ++y)
                    pic.ReadRow(y, row.data());
                EXPECT_EQ(pic.BitsSize(), pic.Stride() * pic.Height());
            }
        }
    }
    EXPECT_GT(accepted, 0);  // harmless edits (resolution, reserved bytes) still load
}

TEST_F(DamagedInput, MutatedRecordsReadOrRaiseTheArchiveError) {
    std::vector<std::vector<BYTE>> seeds;
    // The archive is closed before the bytes are taken, so that nothing it still buffers is left
    // out.
    auto store = [](CBmpObj& obj) {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        obj.Serialize(ar);
        ar.Close();
        return file.Data();
    };
    {
        CBmpObj obj(
            CString(
                WriteFixture("a.bmp", Bmp24(3, 2, [](int x, int) { return x; }).Bytes()).c_str()),
            static_cast<CItemBase*>(nullptr));
        seeds.push_back(store(obj));
    }
    {
        CBmpObj obj(
            CString(WritePng("a.png", 2, 2, [](int, int) { return qRgba(1, 2, 3, 4); }).c_str()),
            static_cast<CItemBase*>(nullptr));
        seeds.push_back(store(obj));
    }
    std::mt19937 rng(777);
    for (const auto& seed : seeds) {
        for (int i = 0; i < 1500; ++i) {
            const std::vector<BYTE> bad = Mutate(seed, rng, 75);
            CMemFile file(bad);
            CArchive ar(&file, CArchive::load);
            CBmpObj obj;
            try {
                // Only CArchiveException counts as a refusal; another exception would leave the
                // loop and fail the test.
                obj.Serialize(ar);
            } catch (const CArchiveException&) {
                continue;
            }
            // A record may also load without a picture, and then there is nothing to compare.
            if (obj.GetPicture()) {
                EXPECT_EQ(obj.m_iPixelLen, obj.GetPicture()->BitsSize());
                // A read object stores a record that reads back to the same bytes.
                const std::vector<BYTE> again = store(obj);
                CMemFile in(again);
                CArchive back(&in, CArchive::load);
                CBmpObj copy;
                copy.Serialize(back);
                // The second store is measured against the first, not against bad, whose damaged
                // bytes need not be what a store writes.
                EXPECT_EQ(store(copy), again);
            }
        }
    }
}
