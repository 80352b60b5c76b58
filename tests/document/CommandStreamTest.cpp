// The page command stream: the page record in each instruction mode, its units and padding,
// the show commands, the length checks, and the ".bin" export.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "document/DownloadImageBuilder.h"
#include "document/ZarnDoc.h"
#include "items/ByteImage.h"
#include "items/ItemEdite.h"
#include "tests/document/DocTestSupport.h"

namespace {

// Gives each test a document titled main.pgs with page number 3 and palette row 1, column 2 as its
// background. These values are the 03 in the record heads and the 12 in "1B 42 12" throughout the
// expected bytes.
class CommandStreamTest : public DocTest {
protected:
    CommandStreamTest() {
        m_doc.SetTitle("main.pgs");
        m_doc.m_nPageNo = 3;
        m_doc.m_cBackRow = 1;
        m_doc.m_cBackCol = 2;
    }

    // Adds a shape of 10 by 10 and returns a plain pointer for later changes. The list owns the
    // shape, so the pointer is valid only while the shape stays there. Its command is 1B 54, the
    // kind, then x and y with the low byte first.
    CTestShape* AddShape(int nKind, int x, int y) {
        auto p = std::make_unique<CTestShape>(nKind, x, y, x + 10, y + 10);
        CTestShape* raw = p.get();
        m_doc.GetCurrentList().Add(std::move(p));
        return raw;
    }

    // The record built at allSizeIndex into an array sized by GetPageDataSize.
    std::vector<BYTE> Record() {
        const int size = m_doc.GetPageDataSize();
        CByteArray out;
        out.SetSize(size);
        // The index is shared state: building starts at it and leaves it behind the last byte
        // written. It therefore has to be zeroed here, and afterwards it can be compared with the
        // measured size.
        allSizeIndex = 0;
        EXPECT_EQ(m_doc.BuildPageData(&out), 0);
        EXPECT_EQ(allSizeIndex, size) << "measured size equals the bytes written";
        return out.vec();
    }

    // The record built at a position of its own, with the bytes before it left alone.
    std::vector<BYTE> RecordAt(int nPos) {
        const int size = m_doc.GetPageDataSize();
        CByteArray out;
        out.SetSize(nPos + size);
        // 77 is an arbitrary marker. This variant takes its position as an argument and returns
        // the end position, so the shared index must come out unchanged.
        allSizeIndex = 77;
        EXPECT_EQ(m_doc.BuildPageDataAt(&out, nPos), nPos + size);
        EXPECT_EQ(allSizeIndex, 77);
        return std::vector<BYTE>(out.vec().begin() + nPos, out.vec().end());
    }

    // Fills the part after the head with FF up to a whole number of units; the head itself does
    // not count. With a head of 4, a body of 13 and a unit of 512, (13 + 511) / 512 is 1, giving 4
    // + 512 bytes. A body of exactly 512 gets no padding. The input must be at least as long as
    // the head, since the subtraction is unsigned.
    static std::vector<BYTE> Padded(std::vector<BYTE> bytes, size_t head, size_t unit) {
        const size_t body = bytes.size() - head;
        bytes.resize(head + (body + unit - 1) / unit * unit, 0xFF);
        return bytes;
    }

    CZarnDoc m_doc;
};

// Registers itself as the image builder for as long as it lives, so a test has to keep it in scope
// during its export calls. It notes the download kind it was called with and can be told to fail.
class ImageBuilder : public IDownloadImageBuilder {
public:
    ImageBuilder() { SetDownloadImageBuilder(this); }
    ~ImageBuilder() override { SetDownloadImageBuilder(nullptr); }
    int BuildDownloadData(CByteArray* pImage) override {
        kind = theApp.m_iDownKind;
        if (!succeed)
            return 0;
        allSizeIndex = 0;
        // Leaves room for eight bytes but fills five, so an export that wrote the whole array
        // instead of stopping at the index would show up in the file.
        pImage->SetSize(8);
        for (BYTE b : {1, 2, 3, 4, 5})
            image::Put(pImage, b);
        return 1;
    }
    bool succeed = true;
    int kind = -1;
};

}  // namespace

TEST_F(CommandStreamTest, PageRecordInEachInstructionMode) {
    AddShape(2, 10, 20);
    AddShape(3, 0x123, 5);
    m_doc.GetCurrentList().Add(
        std::make_unique<CTestPictureItem>(16, 0, 0, 5, 5, new CTestPictureObj(1, 2, 3, "p")));
    const std::vector<BYTE> body =
        Hex("1B 42 12"              // clear screen, palette code row 1 column 2
            "1B 54 02 0A 00 14 00"  // the items in list order, pictures by flash number
            "1B 54 03 23 01 05 00"
            "1B 81 01 02"
            "1B 50 FF");  // no next page
    // The body is the same in all modes; only the head changes. In mode 1 the sum is 1B + 56 + 02
    // + 03 + 01 = 77, written as two bytes with the high byte first.
    const struct {
        int mode;
        const char* head;
    } modes[] = {
        {0, "1B 56 03 01"},
        {1, "1B 56 02 03 01 00 77"},  // Sum16 of the five bytes before
        {2, "1B 56 0A A0 0A 03 01"},
    };
    for (const auto& m : modes) {
        theApp.m_bLongCmd = m.mode;
        std::vector<BYTE> expected = Hex(m.head);
        expected.insert(expected.end(), body.begin(), body.end());
        expected = Padded(expected, Hex(m.head).size(), 512);
        EXPECT_EQ(Record(), expected) << "mode " << m.mode;
        // The record must not depend on where it stands, so the mode 1 sum has to cover the
        // record's own bytes and not those at the start of the array.
        EXPECT_EQ(RecordAt(9), expected) << "mode " << m.mode;
    }
    EXPECT_EQ(m_doc.MeasurePageBlocks(), 1);
    EXPECT_EQ(m_doc.m_nPageBlocks, 1);
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(CommandStreamTest, HeadOfTwoUnitsInChecksumMode) {
    theApp.m_bLongCmd = 1;
    // The body is 3 + 607 + 3 = 613 bytes and so takes two units. The count in the head becomes
    // 02, which also raises the sum from 77 to 78, so the units must be known before the sum is
    // made.
    AddShape(2, 0, 0)->m_nExtra = 600;
    const std::vector<BYTE> rec = Record();
    EXPECT_EQ(std::vector<BYTE>(rec.begin(), rec.begin() + 7), Hex("1B 56 02 03 02 00 78"));
    EXPECT_EQ(rec.size(), 7u + 1024u);
}

TEST_F(CommandStreamTest, ClearScreenAndBackgroundParts) {
    struct Case {
        const char* what;
        int type;
        BYTE col;
        BYTE video;
        int transparent;
        const char* bg;
    };
    // Column 0x7F switches from the palette code to the 24-bit colour. Types 2 and 3 both name the
    // picture by the page serial, 9 here. An empty string means that no clear command is written,
    // and the next-page command then follows the head directly.
    const Case cases[] = {
        {"palette colour", 0, 2, 0, 0, "1B 42 12"},
        {"24-bit colour", 0, 0x7F, 0, 0, "1B 32 33 22 11 00"},
        {"video page", 0, 2, 1, 0, ""},
        {"background picture", 2, 2, 0, 0, "1B 19 09"},
        {"another page's picture", 3, 2, 0, 0, "1B 19 09"},
        {"transparent popup", 1, 2, 0, 1, ""},
        {"unknown type", 7, 2, 0, 0, ""},
    };
    // Written as 33 22 11 00, so the low byte of the value comes last of the three colour bytes.
    m_doc.m_clrBack = 0x00332211;
    m_doc.m_cPageSerial = 9;
    for (const Case& c : cases) {
        m_doc.m_iPageType = c.type;
        m_doc.m_cBackCol = c.col;
        m_doc.m_cVideoPage = c.video;
        m_doc.m_bBgTransparent = c.transparent;
        std::vector<BYTE> expected = Hex(std::string("1B 56 03 01 ") + c.bg + " 1B 50 FF");
        expected = Padded(expected, 4, 512);
        EXPECT_EQ(Record(), expected) << c.what;
    }
}

TEST_F(CommandStreamTest, DisplayTimeOnTheLogoPageAndInDisplayModes) {
    m_doc.m_nShowDelay = 0x123;  // the command carries the low byte
    // The title matches in either case and with or without its extension, but only as a whole, so
    // LOGO1.PGS does not count. Show mode 1 adds the command to an ordinary page as well.
    const struct {
        const char* title;
        int mode;
        bool delay;
    } cases[] = {
        {"LOGO.PGS", 0, true},  {"logo", 0, true},     {"logo.pgs", 0, true},
        {"main.pgs", 0, false}, {"main.pgs", 1, true}, {"LOGO1.PGS", 0, false},
    };
    for (const auto& c : cases) {
        m_doc.SetTitle(c.title);
        theApp.m_iShowMode = c.mode;
        std::vector<BYTE> expected =
            Hex(std::string("1B 56 03 01 1B 42 12 ") + (c.delay ? "1B 53 23 " : "") + "1B 50 FF");
        EXPECT_EQ(Record(), Padded(expected, 4, 512)) << c.title << " " << c.mode;
    }
}

TEST_F(CommandStreamTest, UnitsAndPadding) {
    // Clear screen (3) and next page (3) around one item of 7 + extra bytes.
    const struct {
        int extra;
        int align;
        int units;
        int padding;
    } cases[] = {
        {499, 512, 1, 0},                      // a body of exactly 512
        {500, 512, 2, 511},                    // 513
        {0, 512, 1, 499},   {115, 128, 1, 0},  // the old serial unit
        {116, 128, 2, 127},
    };
    CTestShape* pItem = AddShape(2, 0, 0);
    for (const auto& c : cases) {
        pItem->m_nExtra = c.extra;
        theApp.m_iPageAlign = c.align;
        EXPECT_EQ(m_doc.MeasurePageBlocks(), c.units) << c.extra;
        const int body = 13 + c.extra;
        // With 500 extra bytes the body is 513, which needs two units of 512 and leaves 1024 - 513
        // = 511 to fill. With 116 extra and a unit of 128 it is 129, leaving 256 - 129 = 127.
        EXPECT_EQ(m_doc.GetPageDataSize(), 4 + body + c.padding) << c.extra;
        const std::vector<BYTE> rec = Record();
        // In mode 0 the fourth head byte is the unit count, measured in units of m_iPageAlign
        // bytes.
        EXPECT_EQ(rec[3], c.units);
        for (int i = 4 + body; i < static_cast<int>(rec.size()); ++i)
            ASSERT_EQ(rec[i], 0xFF) << c.extra << " at " << i;
    }
}

TEST_F(CommandStreamTest, LengthMismatchesAreReported) {
    AddShape(2, 0, 0)->m_nLengthSkew = 1;  // announces 8, writes 7
    const std::vector<BYTE> rec = Record();
    EXPECT_EQ(rec.size(), 4u + 512u);  // still the units its head announces
    // The two messages give their numbers in opposite order. The item's has the written 7 before
    // the announced 8; the page's has the announced 14 (3 + 8 + 3) before the written 13.
    EXPECT_EQ(Asked(m_prompt), (std::vector<std::string>{"控件编号[2]命令参数不一致,7,8",
                                                         "main.pgs有错误 (14,13)"}));

    m_prompt.m_asked.clear();
    // With a next page set, the page message names that page and describes the faulty one as the
    // page before it.
    m_doc.m_strNextPage = "b.pgs";
    Record();
    EXPECT_EQ(Asked(m_prompt), (std::vector<std::string>{"控件编号[2]命令参数不一致,7,8",
                                                         "b.pgs的前一页面有错误 (14,13)"}));
}

TEST_F(CommandStreamTest, APageAbove255UnitsIsRefused) {
    // Together with the fixed 13 bytes this needs 256 units, one more than the single count byte
    // in the head can hold.
    AddShape(2, 0, 0)->m_nExtra = 255 * 512;
    EXPECT_EQ(m_doc.MeasurePageBlocks(), 256);
    CByteArray out;
    out.SetSize(m_doc.GetPageDataSize());
    allSizeIndex = 0;
    EXPECT_EQ(m_doc.BuildPageData(&out), -1);
    // The refusal comes before the first byte is written, so the index has not moved.
    EXPECT_EQ(allSizeIndex, 0);
    EXPECT_EQ(m_doc.BuildPageDataAt(&out, 0), -1);
    ASSERT_EQ(m_prompt.m_asked.size(), 2u);
    EXPECT_EQ(m_prompt.m_asked[0].text,
              "页面 main.pgs 的命令数据需要 256 个存储单元，超过 255，无法生成");
}

TEST_F(CommandStreamTest, WritingPastTheArrayThrows) {
    AddShape(2, 0, 0);
    CByteArray out;
    // The record needs 4 + 512 bytes. The array is not grown to fit, so callers must size it with
    // GetPageDataSize first.
    out.SetSize(10);
    allSizeIndex = 0;
    EXPECT_THROW(m_doc.BuildPageData(&out), std::out_of_range);
}

TEST_F(CommandStreamTest, ShowCommands) {
    AddShape(2, 10, 20);
    m_doc.GetCurrentList().Add(
        std::make_unique<CTestPictureItem>(16, 0, 0, 5, 5, new CTestPictureObj(1, 2, 3, "p")));
    // Show commands have no head, no next-page command and no padding. The picture item gives 1B
    // 18 AA AA AA here, against 1B 81 01 02 in the page record, and a background picture is named
    // by its three numbers.
    const struct {
        const char* what;
        int type;
        bool bg;
        const char* bytes;
    } cases[] = {
        {"main page", 0, false, "1B 42 12  1B 54 02 0A 00 14 00  1B 18 AA AA AA"},
        {"picture page", 2, true, "1B 20 04 05 06  1B 54 02 0A 00 14 00  1B 18 AA AA AA"},
        {"picture page without picture", 2, false, "1B 54 02 0A 00 14 00  1B 18 AA AA AA"},
        {"another page's picture", 3, false, "1B 54 02 0A 00 14 00  1B 18 AA AA AA"},
        {"popup page", 1, false, "1B 54 02 0A 00 14 00  1B 18 AA AA AA"},
    };
    for (const auto& c : cases) {
        m_doc.m_iPageType = c.type;
        // The document is reused, so the picture of the earlier case must go before the case
        // without one is tried.
        m_doc.m_arrBgBmp.RemoveAll();
        if (c.bg)
            m_doc.m_arrBgBmp.Add(std::make_unique<CTestPictureObj>(4, 5, 6, "bg"));
        const int size = m_doc.GetPageCommandsSize();
        CByteArray out;
        out.SetSize(size);
        allSizeIndex = 0;
        EXPECT_EQ(m_doc.BuildPageCommands(&out), 0);
        EXPECT_EQ(allSizeIndex, size) << c.what;
        EXPECT_EQ(out.vec(), Hex(c.bytes)) << c.what;
    }
}

TEST_F(CommandStreamTest, EditBoxesShowByTheirNumbersInEachInstructionMode) {
    auto AddEdit = [&](int nCmdIndex, BYTE cBgSource, int nFrameLine) {
        auto p = std::make_unique<CItemEdite>();
        p->m_ptTopLeft = CPoint(10, 10);
        p->m_ptBottomRight = CPoint(60, 30);
        p->m_iCmdIndex = nCmdIndex;
        p->m_cCtrlBgType = cBgSource;
        p->m_iBoxLineType = nFrameLine;
        CItemEdite* raw = p.get();
        m_doc.GetCurrentList().Add(std::move(p));
        return raw;
    };
    AddEdit(0x0102, 0, 0);
    AddEdit(3, 1, 0);  // over the page background without a frame: nothing to show
    AddEdit(0x0304, 2, 1);
    CItemEdite* pInList = AddEdit(5, 0, 1);
    pInList->m_bInList = 1;  // its list shows it
    // Two of the four boxes remain, their numbers written low byte first: 0x0102 as 02 01 and
    // 0x0304 as 04 03. The other two must be left out of the measured size as well as the bytes.
    const std::vector<BYTE> body = Hex("1B 42 12  1B 78 02 01  1B 78 04 03  1B 50 FF");
    const struct {
        int mode;
        const char* head;
    } modes[] = {
        {0, "1B 56 03 01"},
        {1, "1B 56 02 03 01 00 77"},
        {2, "1B 56 0A A0 0A 03 01"},
    };
    for (const auto& m : modes) {
        theApp.m_bLongCmd = m.mode;
        std::vector<BYTE> expected = Hex(m.head);
        expected.insert(expected.end(), body.begin(), body.end());
        expected = Padded(expected, Hex(m.head).size(), 512);
        EXPECT_EQ(Record(), expected) << "mode " << m.mode;
        EXPECT_EQ(RecordAt(9), expected) << "mode " << m.mode;
    }
    // The show commands carry the same boxes.
    const int size = m_doc.GetPageCommandsSize();
    // The three bytes missing are 1B 50 FF, the next-page command.
    EXPECT_EQ(size, static_cast<int>(body.size()) - 3);
    CByteArray out;
    out.SetSize(size);
    allSizeIndex = 0;
    EXPECT_EQ(m_doc.BuildPageCommands(&out), 0);
    EXPECT_EQ(out.vec(), std::vector<BYTE>(body.begin(), body.end() - 3));
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(CommandStreamTest, ExportWritesTheProjectImage) {
    ImageBuilder builder;
    const struct {
        const char* given;
        // The name is kept when it ends in .bin or .BIN. A mixed-case ending is not recognised, so
        // d.Bin gets a second extension.
        const char* written;
    } cases[] = {{"a", "a.bin"}, {"b.bin", "b.bin"}, {"c.BIN", "c.BIN"}, {"d.Bin", "d.Bin.bin"}};
    for (const auto& c : cases) {
        m_prompt.m_asked.clear();
        EXPECT_TRUE(m_doc.ExportBin(m_dir.file(c.given).c_str())) << c.given;
        // The builder notes the kind during its call, so this shows that the export sets it to 4
        // beforehand.
        EXPECT_EQ(builder.kind, 4);
        EXPECT_EQ(ReadFileBytes(m_dir.file(c.written)), Hex("01 02 03 04 05")) << c.given;
        EXPECT_EQ(Asked(m_prompt), std::vector<std::string>{"导出bin完成"});
    }

    // Through the command: a cancelled dialog does nothing.
    m_prompt.m_asked.clear();
    // No save path has been given to the frame yet, which acts as the cancelled dialog.
    m_doc.OnExportBin();
    EXPECT_TRUE(m_prompt.m_asked.empty());
    m_frame.m_strSavePath = m_dir.file("e").c_str();
    m_doc.OnExportBin();
    EXPECT_EQ(ReadFileBytes(m_dir.file("e.bin")), Hex("01 02 03 04 05"));
}

TEST_F(CommandStreamTest, ExportFailuresAreReportedAndWriteNothing) {
    const std::string path = m_dir.file("x.bin");
    // No image builder at all.
    EXPECT_FALSE(m_doc.ExportBin(path.c_str()));
    EXPECT_EQ(Asked(m_prompt), std::vector<std::string>{"导出bin失败"});
    EXPECT_FALSE(std::filesystem::exists(path));

    ImageBuilder builder;
    builder.succeed = false;
    m_prompt.m_asked.clear();
    // Puts an old file in place, so that opening the target before the image is known to be good
    // would show as lost content.
    WriteFile(path, Hex("AA"));
    EXPECT_FALSE(m_doc.ExportBin(path.c_str()));
    EXPECT_EQ(Asked(m_prompt), std::vector<std::string>{"导出bin失败"});
    EXPECT_EQ(ReadFileBytes(path), Hex("AA"));  // an existing file is left alone

    // From here on the image succeeds and the file is what fails; the message then gives the path
    // and the reason.
    builder.succeed = true;
    m_prompt.m_asked.clear();
    EXPECT_FALSE(m_doc.ExportBin(m_dir.file("missing/x.bin").c_str()));
    EXPECT_EQ(Asked(m_prompt),
              std::vector<std::string>{"创建文件失败：" + m_dir.file("missing/x.bin") +
                                       "\n文件夹 " + m_dir.file("missing") + " 不存在"});

    m_prompt.m_asked.clear();
    // The folder's name already ends in .bin, so the export uses it unchanged and meets the folder
    // itself.
    std::filesystem::create_directory(m_dir.file("folder.bin"));
    EXPECT_FALSE(m_doc.ExportBin(m_dir.file("folder.bin").c_str()));
    EXPECT_EQ(Asked(m_prompt), std::vector<std::string>{"写文件失败：" + m_dir.file("folder.bin") +
                                                        "\n这是一个文件夹，不是文件"});
}

TEST_F(CommandStreamTest, WriteBytesTakesTheIndexOrTheWholeArray) {
    CByteArray arr;
    for (BYTE b : {1, 2, 3, 4, 5, 6})
        arr.Add(b);
    // Indexes 5 and 4 are taken as the number of bytes to write. With 3 or 0, and with 99, which
    // is past the end, all six bytes go out.
    const struct {
        int index;
        size_t n;
    } cases[] = {{5, 5}, {3, 6}, {0, 6}, {4, 4}, {99, 6}};
    for (const auto& c : cases) {
        CMemFile file;
        // The index acts as a hidden argument of WriteBytes, so it must be set before each call.
        allSizeIndex = c.index;
        EXPECT_EQ(CZarnDoc::WriteBytes(&file, arr), 1);
        EXPECT_EQ(file.Data().size(), c.n) << c.index;
    }
}
