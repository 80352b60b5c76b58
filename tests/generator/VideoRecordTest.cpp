// The video record: golden records, the size taken from the list's files, the defines, the
// video numbers written back into the items and the videos without a live picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "pictures/VideoObj.h"
#include "tests/generator/GeneratorTestSupport.h"
#include "widgets/ItemVideo.h"

namespace {

// Each test builds pages with videos, calls Run and then reads what it left: the video section,
// the whole record text, the header defines and the numbers written into the items. The fixture
// takes the video writer from the standard set and puts it into m_writers.
class VideoRecordTest : public GeneratorTest {
protected:
    VideoRecordTest() {
        m_writers.Set(kind::Video, *CRecordWriters::Standard().Find(kind::Video));
        theApp.m_iBootVer = 20;  // zero values must stand all the same
        theApp.m_hasLogo = 0;
    }

    // A 64 x 48 video at (l, t) as created, with a picture object of its own.
    CItemVideo* AddVideo(CZarnDoc* pPage, int l, int t, const std::string& name) {
        auto pItem = std::make_unique<CItemVideo>();
        pItem->m_ptTopLeft = CPoint(l, t);
        pItem->m_ptBottomRight = CPoint(l + 64, t + 48);
        pItem->m_rcDraw = CRect(pItem->m_ptTopLeft, pItem->m_ptBottomRight);
        pItem->m_strName = CString(name.c_str());
        pItem->m_bShow = 1;
        pItem->m_pDoc = pPage;
        auto* pObj = new CVideoObj();
        pObj->LinkOwnerItem(pItem.get());
        pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        // The raw pointer is taken before the move; the list then owns the item, and the pointer
        // stays valid for as long as the list keeps it.
        CItemVideo* pRaw = pItem.get();
        pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }
    CVideoObj* Obj(const CItemBase* pItem) {
        return dynamic_cast<CVideoObj*>(theApp.m_bmpObjArray[pItem->m_iBmpIndex]);
    }
    void WriteListFile(const std::string& name, size_t n) {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before the generator looks at it.
        std::ofstream(m_dir.file(name), std::ios::binary) << std::string(n, 'x');
    }
    std::string Section() { return m_gen->Section(record::Video).str(); }
};

TEST_F(VideoRecordTest, GoldenRecords) {
    struct Case {
        const char* what;
        void (*change)(CItemVideo& v, CVideoObj& obj);
        const char* record;
    };
    // Both cases keep the corners of the 64 x 48 video at (10, 20), so ex is 74 and ey 68. In the
    // second the draw rectangle is 70000 wide and w becomes 70000 - 65536 = 4464.
    const Case cases[] = {
        {"as created", [](CItemVideo&, CVideoObj&) {},
         "<0 videoIndex=\"0\"><sx>10</><sy>20</><ex>74</><ey>68</><w>64</><h>48</>"
         "<m_iAddrBytes>0</><m_iSeqByte>0</><offPages>0</><bytesLen>0</><picsCnt>0</>"
         "<m_iPageBgIndex>0</><m_bShow>1</><m_bCtrl>0</><bRunStart>1</><iShowStyle>0</>"
         "<videoDelays>50</></0>"},
        {"every field set",
         [](CItemVideo& v, CVideoObj& obj) {
             v.m_iAddrBytes = -1;
             v.m_iSeqByte = 4;
             // offPages in the record is this flag of the picture object, not a field of the item.
             obj.m_wVideoFlag = 3;
             v.picsCnt = 2;
             v.m_iPageBgIndex = 7;
             v.m_bShow = 0;
             v.bRunStart = 0;
             v.iShowStyle = 2;
             v.videoDelays = 9;
             // The draw rectangle gives the size, cut to 16 bits.
             v.m_rcDraw = CRect(0, 0, 70000, 48);
         },
         "<0 videoIndex=\"0\"><sx>10</><sy>20</><ex>74</><ey>68</><w>4464</><h>48</>"
         "<m_iAddrBytes>-1</><m_iSeqByte>4</><offPages>3</><bytesLen>0</><picsCnt>2</>"
         "<m_iPageBgIndex>7</><m_bShow>0</><m_bCtrl>0</><bRunStart>0</><iShowStyle>2</>"
         "<videoDelays>9</></0>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pages of the case before are dropped, so that the new page is number 0 again and the
        // define below is 0.
        theApp.m_arrOpenDocs.clear();
        m_pages.clear();
        CZarnDoc* pPage = AddPage("main");
        CItemVideo* pVideo = AddVideo(pPage, 10, 20, "ID_VIDEO_1");
        c.change(*pVideo, *Obj(pVideo));
        const std::string text = Run();
        ASSERT_FALSE(m_gen->WasStopped());
        EXPECT_EQ(Section(), std::string("<VIDEO>") + c.record + "</VIDEO>");
        EXPECT_NE(text.find(std::string("<VIDEO>") + c.record + "</VIDEO>"), std::string::npos)
            << text;
        EXPECT_NE(text.find("<CVIDEO_MAX>1</>"), std::string::npos);
        const std::string header = theApp.m_strGenHeaderText.str();
        EXPECT_NE(header.find("#define ID_VIDEO_1 0\r\n"), std::string::npos) << header;
    }
}

TEST_F(VideoRecordTest, TheSizeComesFromTheListFilesAndTheAddressIsRegistered) {
    // The list names the pictures as a and b, without extension, and this file is A.jpg: the
    // lookup has to supply the extension and ignore case.
    WriteListFile("A.jpg", 1000);
    WriteListFile("b.jpg", 2001);
    CZarnDoc* pPage = AddPage("main");
    CItemVideo* pVideo = AddVideo(pPage, 10, 20, "ID_VIDEO_1");
    pVideo->m_strPicDir = CString(m_dir.path().string().c_str());
    pVideo->m_strPicList = "a;b;";
    pVideo->m_iAddrBytes = 30;
    pVideo->m_iSeqByte = 6;
    Obj(pVideo)->m_iVideoSize = 12;  // what the panel counted before the files changed
    const std::string text = Run();
    // The files hold 1000 + 2001 = 3001 bytes but the record gives 3060, so the length is neither
    // their plain sum nor the stale 12.
    EXPECT_NE(Section().find("<bytesLen>3060</>"), std::string::npos) << Section();
    // 30 from m_iAddrBytes plus 6 from m_iSeqByte gives 36.
    EXPECT_NE(text.find("<maxCtrlBytesLen>36</>"), std::string::npos) << text;
}

// Two numberings run side by side: m_iCmdIndex goes on from page to page, giving 0, 1 and 2, while
// videoIndex starts at 0 again on the second page. The lost video stands first on that page and
// takes a number in neither.
TEST_F(VideoRecordTest, VideosAreNumberedAcrossPagesAndLostPicturesWriteNothing) {
    CZarnDoc* pMain = AddPage("main");
    CZarnDoc* pSecond = AddPage("second");
    CItemVideo* pFirst = AddVideo(pMain, 0, 0, "ID_VIDEO_1");
    CItemVideo* pLost = AddVideo(pSecond, 0, 0, "ID_VIDEO_2");
    CItemVideo* pA = AddVideo(pSecond, 100, 0, "ID_VIDEO_3");
    CItemVideo* pB = AddVideo(pSecond, 200, 0, "ID_VIDEO_4");
    // A pasted copy of a video that was deleted: its picture has no item any more.
    Obj(pLost)->LinkOwnerItem(nullptr);
    // A value the numbering would not give; finding it again shows that the item was not written
    // to.
    pLost->m_iCmdIndex = -5;
    const std::string text = Run();
    ASSERT_FALSE(m_gen->WasStopped());
    EXPECT_EQ(pFirst->m_iCmdIndex, 0);
    EXPECT_EQ(pA->m_iCmdIndex, 1);
    EXPECT_EQ(pB->m_iCmdIndex, 2);
    EXPECT_EQ(pLost->m_iCmdIndex, -5);
    EXPECT_NE(text.find("<CVIDEO_MAX>3</>"), std::string::npos) << text;
    EXPECT_NE(Section().find("</0><1 videoIndex=\"0\"><sx>100</>"), std::string::npos) << Section();
    EXPECT_NE(Section().find("</1><1 videoIndex=\"1\"><sx>200</>"), std::string::npos);
    const std::string header = theApp.m_strGenHeaderText.str();
    // A define is the page number times 256 plus the number within the page: 1 x 256 + 0 = 256 and
    // 1 x 256 + 1 = 257.
    EXPECT_NE(header.find("#define ID_VIDEO_3 256\r\n#define ID_VIDEO_4 257\r\n"),
              std::string::npos)
        << header;
    EXPECT_EQ(header.find("ID_VIDEO_2"), std::string::npos);
}

}  // namespace
