// A project whose page holds one item of every kind, driven through the main window on the
// offscreen platform as a user would: saved and reopened, it shows the same canvas; generated
// and downloaded, its sources are written and its bytes reach a simulated display on a
// pseudo-terminal, or on USB on a machine without a serial port; pictures or pages that would
// overwrite each other in the display's flash are refused. A disabled test renders the page
// with a property panel open into $ZARN_SCREENSHOT (docs/every-widget-page.png):
//
//   ZARN_SCREENSHOT=docs/every-widget-page.png build-tests/tests/ui/designer_ui_tests
//       --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/CommandIds.h"
#include "app/DownloadJob.h"
#include "app/ZarnApp.h"
#include "canvas/ViewKeys.h"
#include "document/DocObj.h"
#include "document/DocumentServices.h"
#include "document/ProjectFile.h"
#include "document/ZarnDoc.h"
#include "download/DownloadBuilder.h"
#include "items/ItemEdite.h"
#include "items/ItemEllipse.h"
#include "items/ItemFont.h"
#include "items/ItemLine.h"
#include "items/ItemMarquee.h"
#include "items/ItemNumberWidget.h"
#include "items/ItemRectangle.h"
#include "items/ItemRound.h"
#include "link/LinkType.h"
#include "pictures/BaseObj.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/UsbDisplayPipe.h"
#include "platform/core/Prompt.h"
#include "platform/gdi/JpegImage.h"
#include "tests/document/PageList.h"
#include "tests/peers/PtyDisplay.h"
#include "tests/peers/UsbDisplaySocket.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/frame/ChildFrameWnd.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/ZarnViewWnd.h"
#include "widgets/ItemAnimationWidget.h"
#include "widgets/ItemBar.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCams.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemCtrlLine.h"
#include "widgets/ItemDial.h"
#include "widgets/ItemGrid.h"
#include "widgets/ItemList.h"
#include "widgets/ItemMvCt.h"
#include "widgets/ItemSlider.h"
#include "widgets/ItemTable.h"
#include "widgets/ItemVideo.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

template <class T>
void SetBox(T& item, int l, int t, int r, int b) {
    item.m_ptTopLeft = CPoint(l, t);
    item.m_ptBottomRight = CPoint(r, b);
    item.m_bSelected = item.m_bDragging = item.m_bCreating = 0;
}

// The project folder with its pictures (two colours each, so a shifted or mirrored picture
// shows) and the page "MAIN.pgs" (or another name, UTF-8) with one item of every kind.
class EveryKindProject {
public:
    explicit EveryKindProject(const fs::path& folder, std::string pageFile = "MAIN.pgs")
        : m_folder(folder), m_pageFile(std::move(pageFile)) {
        fs::create_directories(folder);
    }

    CString Picture(const char* name, int w, int h, QRgb rgb) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(rgb);
        for (int y = 0; y < h / 2; ++y)
            for (int x = 0; x < w / 3; ++x)
                image.setPixel(x, y, qRgb(255, 255, 255));
        const fs::path path = m_folder / name;
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
        return Path(path);
    }
    CString Jpeg(const char* name, int w, int h, QRgb rgb) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(rgb);
        std::vector<BYTE> bytes;
        EXPECT_TRUE(CJpegImage(image).Encode(&bytes));
        const fs::path path = m_folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return Path(path);
    }

    // Writes the page and the project file; returns the project file.
    fs::path Write() {
        CZarnDoc page;
        page.m_nWidth = 480;
        page.m_nHeight = 272;
        page.m_rcPage = CRect(0, 0, 479, 271);
        page.m_clrBack = 0x402010;
        CItemArray& items = page.GetCurrentList();

        // Shapes.
        items.Add(std::make_unique<CItemRectangle>(8, 8, 60, 40, 0x00C0FF, 0xFFFFFF, 1));
        auto ellipse = std::make_unique<CItemEllipse>(70, 8, 0x40D040, 0, 0, 0xFFFFFF, 1);
        ellipse->m_ptBottomRight = CPoint(120, 40);
        ellipse->m_bSelected = ellipse->m_bDragging = ellipse->m_bCreating = 0;
        items.Add(std::move(ellipse));
        auto circle = std::make_unique<CItemRound>(145, 24, 0xFF8030, 0, 0, 0xFFFFFF, 0);
        circle->m_iRadius = 15;
        circle->m_ptTopLeft = circle->m_ptCenter = CPoint(145, 24);
        circle->m_ptBottomRight = CPoint(160, 24);
        circle->m_bSelected = circle->m_bDragging = circle->m_bCreating = 0;
        items.Add(std::move(circle));
        items.Add(std::make_unique<CItemLine>(8, 48, 160, 48, 0xFFFFFF, 0, 0, 1));

        // Texts: the text, the number and the marquee.
        auto text = std::make_unique<CItemFont>(170, 8, 0x00FFFF, 0, 1);
        text->m_strTextId = "TEXT_TITLE";
        text->m_pDoc = &page;
        text->InputText(CString("Zarn"));
        text->m_ptBottomRight = CPoint(240, 24);
        text->m_bTextEdit = 0;
        text->m_bCreating = 0;
        text->m_iCaretIndex = -1;
        items.Add(std::move(text));
        auto number = std::make_unique<CItemNumberWidget>();
        SetBox(*number, 250, 8, 310, 24);
        items.Add(std::move(number));
        auto marquee = std::make_unique<CItemMarquee>();
        SetBox(*marquee, 320, 8, 470, 24);
        marquee->m_strMarqueeId = "ID_MARQUEE_1";
        items.Add(std::move(marquee));
        auto edit = std::make_unique<CItemEdite>();
        SetBox(*edit, 170, 30, 260, 48);
        edit->m_strName = "ID_EDIT_1";
        items.Add(std::move(edit));

        // The picture items.
        items.Add(std::make_unique<CItemBmp>(8, 56, Picture("bmp.png", 40, 30, 0xFF3080C0)));
        items.Add(std::make_unique<CItemButton>(56, 56, Picture("button.png", 40, 20, 0xFF20A040)));
        items.Add(std::make_unique<CItemCartoon>(CPoint(104, 56),
                                                 Picture("cartoon.png", 30, 30, 0xFFA02060)));
        auto widget = std::make_unique<CitemAnimationWidget>();
        SetBox(*widget, 142, 56, 180, 86);
        items.Add(std::move(widget));
        auto camera = std::make_unique<CItemCams>(188, 56, 0, 0, 0, 0, 0);
        SetBox(*camera, 188, 56, 240, 96);
        camera->m_strCamId = "ID_CAM_1";
        items.Add(std::move(camera));
        items.Add(std::make_unique<CItemDial>(250, 56, Picture("dial.png", 60, 60, 0xFF606020)));
        items.Add(std::make_unique<CItemBar>(320, 56, Picture("bar.png", 60, 40, 0xFF205060)));
        items.Add(
            std::make_unique<CItemCtrlLine>(390, 56, Picture("curve.png", 80, 50, 0xFF103050)));
        items.Add(std::make_unique<CItemGrid>(8, 130, Picture("grid.png", 60, 40, 0xFF304030)));
        items.Add(
            std::make_unique<CItemMvCt>(CPoint(76, 130), Picture("mvct.png", 40, 40, 0xFF503010)));
        items.Add(
            std::make_unique<CItemSlider>(124, 130, Picture("slider.png", 80, 20, 0xFF305050)));
        auto list = std::make_unique<CItemList>(212, 124, Picture("list.png", 80, 100, 0xFF305070));
        list->m_clrFore = 0x00FFFF;
        items.Add(std::move(list));
        auto row = std::make_unique<CItemEdite>();
        SetBox(*row, 218, 130, 286, 148);
        row->m_strName = "ID_EDIT_2";
        items.Add(std::move(row));
        auto table =
            std::make_unique<CItemTable>(300, 124, Picture("table.png", 100, 100, 0xFF506030));
        table->m_FontClr = 0xFFFFFF;
        table->paramsCount = 2;
        const short widths[] = {40, 60};
        const char* names[] = {"id", "temp"};
        for (int i = 0; i < 2; ++i) {
            table->paramWs[i] = widths[i];
            table->paramNames[i] = names[i];
            table->paramAligns[i] = 1;
        }
        table->m_iRowCnt = 4;
        items.Add(std::move(table));
        auto video = std::make_unique<CItemVideo>(410, 130, Jpeg("clip1.jpg", 48, 36, 0xFF3060A0));
        Jpeg("clip2.jpg", 48, 36, 0xFF60A030);
        video->m_strPicList = "clip1;clip2;";
        items.Add(std::move(video));

        EXPECT_TRUE(page.OnSaveDocument(Path(m_folder / m_pageFile)));
        PageList list_;
        list_.arr.Add(new CDocObj(CString::FromUtf8(m_pageFile), 0, 1));
        const fs::path file = m_folder / "every.vproj";
        std::ofstream(file).close();
        EXPECT_TRUE(project::WriteProjectFile(Path(file), list_.arr));
        return file;
    }

private:
    fs::path m_folder;
    std::string m_pageFile;
};

// The kinds a page of every kind holds, by class.
const char* const kClasses[] = {
    "CItemRectangle", "CItemEllipse",      "CItemRound",   "CItemLine",
    "CItemFont",      "CItemNumberWidget", "CItemMarquee", "CItemEdite",
    "CItemBmp",       "CItemButton",       "CItemCartoon", "CitemAnimationWidget",
    "CItemCams",      "CItemDial",         "CItemBar",     "CItemCtrlLine",
    "CItemGrid",      "CItemMvCt",         "CItemSlider",  "CItemList",
    "CItemTable",     "CItemVideo",
};

class EveryKindProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDocumentServices();
        CZarnDoc::s_bFirstPageLoad = 1;
        theApp.LoadStartupSettings();
        // The ASCII font the text items draw with, from the data folder: a bar in every cell.
        ASSERT_FALSE(theApp.m_strExeDir.IsEmpty());
        const fs::path data = theApp.m_strExeDir.ToUtf8();
        fs::create_directories(data);
        const std::string glyphs(256 * 16, '\x18');
        std::ofstream(data / "ASC16", std::ios::binary) << glyphs;
        m_window = std::make_unique<CMainWindow>();
        ASSERT_TRUE(m_window->OnCreate());
        theApp.m_pMainWnd = m_window.get();
        m_window->resize(1280, 820);
        m_window->show();
    }
    void TearDown() override {
        m_window.reset();
        RemoveDocumentServices();
    }

    void OpenProject(const fs::path& file) {
        ASSERT_TRUE(theApp.OpenProjectFile(Path(file)));
        Settle();
        ASSERT_EQ(theApp.m_arrOpenDocs.size(), 1u);
        m_window->ActivatePageFrame(Page());
        Settle();
    }
    // The pictures took their flash places while the page was built, before it had the
    // project's colours, which need more pages for some: packed again from the start, as the
    // partial-bitmap tab's defragment does, they no longer overlap.
    // The every-kind project opened, with COM1 at strCom1 and the C sources going to "gen".
    void OpenEveryKindProject(const std::string& strCom1) {
        m_com.emplace("ZARN_COM1", strCom1);
        OpenProject(EveryKindProject(m_dir.path() / "every").Write());
        theApp.m_iComPort = 1;
        theApp.m_iBaudRate = 115200;
        theApp.m_strGenCDir = Path(m_dir.path() / "gen");
    }
    // The image the project download builds.
    static std::vector<std::uint8_t> ProjectImage() {
        theApp.m_iDownKind = DOWN_PROJECT;
        CByteArray image;
        EXPECT_EQ(CDownloadBuilder().BuildDownloadData(&image), 1);
        return std::vector<std::uint8_t>(image.begin(), image.end());
    }
    void PackPictures() {
        theApp.DefragmentPartBmps();
        Settle();
    }
    CZarnDoc* Page() { return theApp.m_arrOpenDocs.front(); }
    CZarnViewWnd* Canvas() {
        return dynamic_cast<CZarnViewWnd*>(m_window->FrameOf(Page())->widget());
    }
    QImage CanvasImage() {
        CZarnViewWnd* pCanvas = Canvas();
        EXPECT_NE(pCanvas, nullptr);
        if (pCanvas == nullptr)
            return {};
        pCanvas->repaint();
        // The page's own area: the window around it may differ in size between two openings.
        return pCanvas->GetWindowImage().copy(0, 0, Page()->m_nWidth, Page()->m_nHeight);
    }
    // The messages shown so far, one a line.
    std::string Asked() const {
        std::string texts;
        for (const auto& asked : m_prompt.m_asked)
            texts += asked.text + "\n";
        return texts;
    }
    std::vector<std::string> Classes() {
        std::vector<std::string> classes;
        const CItemArray& items = Page()->GetCurrentList();
        for (int i = 0; i < items.GetSize(); ++i)
            classes.push_back(items[i]->GetRuntimeClass()->m_lpszClassName);
        return classes;
    }

    TempDir m_xdg;
    ScopedEnv m_xdgEnv{"XDG_DATA_HOME", m_xdg.path().string()};
    TempDir m_dir;
    CScriptedPrompt m_prompt;
    std::optional<ScopedEnv> m_com;
    std::unique_ptr<CMainWindow> m_window;
};

std::vector<std::string> ExpectedClasses() {
    std::vector<std::string> classes(std::begin(kClasses), std::end(kClasses));
    // The list's row box follows the list.
    classes.insert(classes.begin() + 20, "CItemEdite");
    return classes;
}

}  // namespace

TEST_F(EveryKindProjectTest, SavedAndReopenedProjectShowsTheSameCanvas) {
    const fs::path file = EveryKindProject(m_dir.path() / "every").Write();
    OpenProject(file);
    ASSERT_EQ(Classes(), ExpectedClasses());
    const QImage before = CanvasImage();
    ASSERT_FALSE(before.isNull());
    // Every picture item is on the canvas: its picture's white corner shows.
    EXPECT_EQ(before.pixel(9, 57), qRgb(255, 255, 255)) << "bitmap";

    // Saved by the designer, the project closed and opened again.
    Page()->SetModifiedFlag();
    m_window->ExecuteCommand(ID_FILE_SAVE);
    EXPECT_FALSE(Page()->IsModified());
    m_window->ExecuteCommand(ID_CLOSE_PROJECT);
    Settle();
    ASSERT_TRUE(theApp.m_arrOpenDocs.empty());
    OpenProject(file);
    EXPECT_EQ(Classes(), ExpectedClasses());
    const QImage after = CanvasImage();
    ASSERT_EQ(after.size(), before.size());
    QRect diff;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                diff |= QRect(x, y, 1, 1);
    EXPECT_TRUE(diff.isNull()) << "differs in " << diff.x() << "," << diff.y() << " "
                               << diff.width() << "x" << diff.height();
    EXPECT_EQ(Asked(), "");
}

TEST_F(EveryKindProjectTest, GenerateAndDownloadSendTheConfigurationToTheDisplay) {
    PtyDisplay display;
    OpenEveryKindProject(display.SlavePath());
    theApp.m_bPortOpened = 0;

    // "生成C语言源文件": the sources only, nothing sent.
    m_window->ExecuteCommand(ID_GENERATE_C_SOURCE);
    Settle();
    EXPECT_EQ(Asked(), "");
    for (const char* name : {"SysConfig.txt", "UserFunction.h", "UserFunction.c"})
        EXPECT_TRUE(fs::exists(m_dir.path() / "gen" / name)) << name;
    EXPECT_EQ(display.BytesReceived(), 0u);

    // "下载控件信息到显示屏并生成C语言源文件": the configuration goes to the display.
    fs::remove_all(m_dir.path() / "gen");
    m_window->ExecuteCommand(ID_DOWNLOAD_AND_GENERATE);
    Settle();
    EXPECT_EQ(Asked(), "");
    EXPECT_TRUE(fs::exists(m_dir.path() / "gen" / "SysConfig.txt"));
    const CByteArray& config = theApp.m_arrConfigData;
    ASSERT_GT(config.GetSize(), 0);
    ASSERT_TRUE(display.WaitReceived(static_cast<std::uint64_t>(config.GetSize()), 10s));
    const std::vector<std::uint8_t> sent(config.GetData(), config.GetData() + config.GetSize());
    EXPECT_EQ(display.Received(), sent);
    EXPECT_EQ(display.BadSums(), 0u);
}

TEST_F(EveryKindProjectTest, DownloadProjectSendsTheProjectImage) {
    PtyDisplay display;
    OpenEveryKindProject(display.SlavePath());
    PackPictures();

    // "下载画面工程到显示屏".
    m_window->ExecuteCommand(ID_DOWNLOAD_PROJECT);
    Settle();
    EXPECT_EQ(Asked(), "");
    // What arrives is the project image, byte for byte.
    const std::vector<std::uint8_t> image = ProjectImage();
    ASSERT_GT(image.size(), 0u);
    ASSERT_TRUE(display.WaitReceived(image.size(), 10s));
    EXPECT_EQ(display.Received(), image);
}

TEST_F(EveryKindProjectTest, DownloadProjectOverUsbNeedsNoSerialPort) {
    // The user's machine has no serial port; the display is on USB.
    UsbDisplaySocket display((m_dir.path() / "lcd").string());
    ScopedEnv usb("ZARN_USB_PIPES", display.Path());
    ScopedEnv ids("ZARN_USB_IDS", std::nullopt);
    OpenEveryKindProject((m_dir.path() / "no-serial-port").string());
    PackPictures();
    theApp.m_iLinkType = LINK_USB;
    theApp.m_iUsbInterval = 0;
    theApp.m_bPortOpened = 0;

    // "下载画面工程到显示屏".
    m_window->ExecuteCommand(ID_DOWNLOAD_PROJECT);
    Settle();
    EXPECT_EQ(Asked(), "");
    const std::vector<std::uint8_t> image = ProjectImage();
    const std::size_t nPacket = static_cast<std::size_t>(theApp.m_iUsbPacketSize);
    ASSERT_TRUE(display.WaitPackets((image.size() + nPacket - 1) / nPacket, 10s));
    EXPECT_EQ(display.Bytes(), image);
    // The serial port was never tried.
    EXPECT_FALSE(theApp.m_comm->get_PortOpen());
    EXPECT_EQ(theApp.m_bPortOpened, 0);
    theApp.m_hUsbDevice.reset();
}

TEST_F(EveryKindProjectTest, OverlapsInTheFlashAreRefusedFromTheToolbar) {
    PtyDisplay display;
    OpenEveryKindProject(display.SlavePath());
    PackPictures();
    // Two pictures of the page on the same flash pages.
    std::vector<CBaseObj*> pictures;
    for (int i = 0; i < theApp.m_bmpObjArray.GetSize(); ++i)
        if (auto* pObj = dynamic_cast<CBaseObj*>(theApp.m_bmpObjArray[i]); pObj && pObj->m_pItem)
            pictures.push_back(pObj);
    ASSERT_GE(pictures.size(), 2u);
    const int nPage = pictures[1]->m_iPage;
    pictures[1]->m_iBlock = pictures[0]->m_iBlock;
    pictures[1]->m_iPage = pictures[0]->m_iPage;

    // "下载画面工程到显示屏" says why it sends nothing, as the project dialog does.
    m_window->ExecuteCommand(ID_DOWNLOAD_PROJECT);
    Settle();
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "局部位图区 第" + std::to_string(pictures[0]->m_iBlock) +
                                            "块有地址重叠或越界，请重新设置");
    EXPECT_EQ(m_prompt.m_asked[0].caption, "不能写Flash");

    // A page that runs into the display's reserved last cell.
    pictures[1]->m_iPage = nPage;
    Page()->m_nPageNo = 255;
    m_window->ExecuteCommand(ID_DOWNLOAD_PROJECT);
    Settle();
    ASSERT_EQ(m_prompt.m_asked.size(), 2u);
    EXPECT_EQ(m_prompt.m_asked[1].text, "页面区有地址重叠或越界，请重新设置");
    EXPECT_EQ(m_prompt.m_asked[1].caption, "不能写Flash");
    EXPECT_EQ(display.BytesReceived(), 0u);
}

// A page named in Chinese cannot name a C identifier: the C sources leave its "#define PAGE_"
// out and say so once, compile all the same, and the configuration and the project reach the
// display.
TEST_F(EveryKindProjectTest, AChinesePageNameDownloadsAndItsSourcesCompile) {
    PtyDisplay display;
    ScopedEnv com("ZARN_COM1", display.SlavePath());
    const fs::path file = EveryKindProject(m_dir.path() / "every", "主页.pgs").Write();
    OpenProject(file);
    ASSERT_EQ(Page()->GetPageFileName(), CString(u8"主页.pgs"));
    theApp.m_iComPort = 1;
    theApp.m_iBaudRate = 115200;
    theApp.m_bPortOpened = 0;
    theApp.m_strGenCDir = Path(m_dir.path() / "gen");
    const std::string leftOut =
        "生成的C语言源文件略去了以下内容（配置信息照常生成和下载）：\n"
        "页面 主页.pgs：名字 PAGE_主页 不能用作C语言标识符，没有写#define。\n";

    // "下载控件信息到显示屏并生成C语言源文件".
    m_window->ExecuteCommand(ID_DOWNLOAD_AND_GENERATE);
    Settle();
    EXPECT_EQ(Asked(), leftOut);
    const CByteArray& config = theApp.m_arrConfigData;
    ASSERT_GT(config.GetSize(), 0);
    ASSERT_TRUE(display.WaitReceived(static_cast<std::uint64_t>(config.GetSize()), 10s));
    EXPECT_EQ(display.Received(),
              std::vector<std::uint8_t>(config.GetData(), config.GetData() + config.GetSize()));
    EXPECT_EQ(display.BadSums(), 0u);
    const fs::path gen = m_dir.path() / "gen";
    for (const char* name : {"SysConfig.txt", "UserFunction.h", "UserFunction.c"})
        EXPECT_TRUE(fs::exists(gen / name)) << name;
    if (std::system("gcc --version >/dev/null 2>&1") == 0) {
        std::ofstream(gen / "vq_lcd_api.h") << "#define VQ_LCD_API_H\n";
        const std::string cmd =
            "cd '" + gen.string() + "' && gcc -std=c99 -Wall -Werror -c UserFunction.c >log 2>&1";
        std::ifstream log;
        const int rc = std::system(cmd.c_str());
        log.open(gen / "log");
        EXPECT_EQ(rc, 0) << std::string(std::istreambuf_iterator<char>(log), {});
    }

    // "下载画面工程到显示屏": the project image follows the configuration.
    PackPictures();
    m_prompt.m_asked.clear();
    display.Clear();
    m_window->ExecuteCommand(ID_DOWNLOAD_PROJECT);
    Settle();
    EXPECT_EQ(Asked(), leftOut);
    const std::vector<std::uint8_t> image = ProjectImage();
    ASSERT_GT(image.size(), 0u);
    ASSERT_TRUE(display.WaitReceived(image.size(), 10s));
    EXPECT_EQ(display.Received(), image);
}

// Two edit boxes of one name: the download asks nothing while it runs (an Abort would have
// stopped it), sends the configuration and lists the name once afterwards.
TEST_F(EveryKindProjectTest, ARepeatedNameIsListedAfterTheDownload) {
    PtyDisplay display;
    OpenEveryKindProject(display.SlavePath());
    for (CItemBase* pItem : Page()->GetCurrentList())
        if (auto* pEdit = dynamic_cast<CItemEdite*>(pItem))
            pEdit->m_strName = "ID_EDIT_1";
    theApp.m_bPortOpened = 0;
    m_prompt.Answer(IDABORT);

    for (int nRun = 0; nRun < 2; ++nRun) {
        m_prompt.m_asked.clear();
        display.Clear();
        m_window->ExecuteCommand(ID_DOWNLOAD_AND_GENERATE);
        Settle();
        EXPECT_EQ(Asked(),
                  "生成的C语言源文件略去了以下内容（配置信息照常生成和下载）：\n"
                  "页面 MAIN.pgs，唯一值 ID_EDIT_1 与页面 MAIN.pgs出现重复！请重新命名。\n");
        const CByteArray& config = theApp.m_arrConfigData;
        ASSERT_GT(config.GetSize(), 0);
        ASSERT_TRUE(display.WaitReceived(static_cast<std::uint64_t>(config.GetSize()), 10s));
        EXPECT_TRUE(fs::exists(m_dir.path() / "gen" / "UserFunction.c"));
    }
}

TEST_F(EveryKindProjectTest, DISABLED_ScreenshotOfThePageWithAPanelOpen) {
    const char* out = getenv("ZARN_SCREENSHOT");
    if (out == nullptr || *out == '\0')
        GTEST_SKIP() << "ZARN_SCREENSHOT names the picture to write";
    m_window->resize(1720, 820);  // the whole page beside the panel
    const fs::path file = EveryKindProject(m_dir.path() / "every").Write();
    OpenProject(file);
    // A click on the bitmap selects it and opens its panel.
    CZarnViewWnd* pCanvas = Canvas();
    ASSERT_NE(pCanvas, nullptr);
    pCanvas->OnLButtonDown(MK_LBUTTON, CPoint(20, 70));
    pCanvas->OnLButtonUp(0, CPoint(20, 70));
    Settle();
    m_window->UpdateCommandStates();
    ASSERT_TRUE(m_window->grab().toImage().save(QString::fromLocal8Bit(out)));
}
