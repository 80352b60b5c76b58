// The tool window on the offscreen platform: its two pages driven through their controls on
// real files in a temporary folder, the file dialogs scripted, and the frame command that
// opens it. With $ZARN_SCREENSHOT set, the first test saves both pages there:
//
//   ZARN_SCREENSHOT=docs/tool-window.png build-tests/tests/ui/project_ui_tests
//       --gtest_filter='*HoldsThePicturePage*'   (also docs/tool-window-bin.png)

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "platform/core/Colour.h"
#include "platform/core/Prompt.h"
#include "project/BinMadeModel.h"
#include "project/BmpDataModel.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "ui/frame/MainWindow.h"
#include "ui/project/BinMadeDlg.h"
#include "ui/project/BmpData.h"
#include "ui/project/ProjectWindows.h"
#include "ui/project/ToolDlg.h"

namespace {

QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Gives every test its own folder, a prompt that records messages and a file chooser that returns
// prepared answers. An answer has to be queued before the click that opens the dialog, because the
// click handler asks for the file at once.
class ToolWindowTest : public ::testing::Test {
protected:
    CString Path(const std::string& name) const {
        return CString::FromUtf8((m_dir.path() / name).string());
    }
    QString QPath(const std::string& name) const {
        return QString::fromStdString((m_dir.path() / name).string());
    }
    // A file that is missing reads as an empty vector, so a conversion that wrote nothing shows up
    // as a failed comparison.
    std::vector<BYTE> ReadBytes(const std::string& name) const {
        std::ifstream in(m_dir.path() / name, std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
    }
    void WriteBytes(const std::string& name, const std::vector<BYTE>& bytes) const {
        ASSERT_TRUE(WriteFileBytes((m_dir.path() / name).string(), bytes));
    }
    // The messages in the order they were asked. Tests compare the whole list, so an unexpected
    // extra message fails too.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& asked : m_prompt.m_asked)
            texts.push_back(asked.text);
        return texts;
    }
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand for handlers that listen to it.
    static void Choose(QComboBox* pBox, int nIndex) {
        pBox->setCurrentIndex(nIndex);
        emit pBox->activated(nIndex);
    }

    TempDir m_dir;
    CScriptedPrompt m_prompt;
    CScriptedFileChooser m_chooser;
};

}  // namespace

TEST_F(ToolWindowTest, TheWindowHoldsThePicturePageAndTheBinaryPage) {
    CToolDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), Q("工具窗口"));
    ASSERT_EQ(dlg.m_tabPages->count(), 2);
    EXPECT_EQ(dlg.m_tabPages->tabText(0), Q("图片数组 "));
    EXPECT_EQ(dlg.m_tabPages->tabText(1), Q("BIN文件数组"));
    EXPECT_EQ(dlg.m_tabPages->currentIndex(), 0);
    EXPECT_EQ(dlg.m_tabPages->widget(0), dlg.m_pageBmpData);
    EXPECT_EQ(dlg.m_tabPages->widget(1), dlg.m_pageBinMade);
    // isVisible also depends on the parents, so this holds only because the dialog was shown
    // first.
    EXPECT_TRUE(dlg.m_pageBmpData->isVisible());
    EXPECT_FALSE(dlg.m_pageBinMade->isVisible());
    const char* shot = getenv("ZARN_SCREENSHOT");
    const QString path = shot ? QString::fromUtf8(shot) : QString();
    if (!path.isEmpty())
        EXPECT_TRUE(dlg.grab().save(path));
    dlg.m_tabPages->setCurrentIndex(1);
    EXPECT_FALSE(dlg.m_pageBmpData->isVisible());
    EXPECT_TRUE(dlg.m_pageBinMade->isVisible());
    // replace works in place, hence the copy of the const path.
    if (!path.isEmpty())
        EXPECT_TRUE(dlg.grab().save(
            QString(path).replace(QStringLiteral(".png"), QStringLiteral("-bin.png"))));
}

TEST_F(ToolWindowTest,
       ThePicturePageStartsWithItsChoicesAndShowsTheControlBitsWithSixtyFourColours) {
    CToolDlg dlg;
    dlg.show();
    CBmpData& page = *dlg.m_pageBmpData;
    EXPECT_EQ(page.m_pSize->count(), 6);
    EXPECT_EQ(page.m_pSize->currentText(), Q("原始尺寸"));
    EXPECT_EQ(page.m_pColor->currentText(), Q("16位色"));
    EXPECT_EQ(page.m_pFormat->currentText(), Q("二进制(*.bin)"));
    EXPECT_FALSE(page.m_pHead->isChecked());
    EXPECT_FALSE(page.m_pCtrlBits->isVisible());
    EXPECT_FALSE(page.m_pCtrlModeLabel->isVisible());
    EXPECT_FALSE(page.m_pCtrlMode->isVisible());
    // No mode is chosen beforehand, even though the box is still hidden.
    EXPECT_EQ(page.m_pCtrlMode->currentIndex(), -1);

    Choose(page.m_pColor, 1);  // "64色"
    EXPECT_TRUE(page.m_pCtrlBits->isVisible());
    EXPECT_FALSE(page.m_pCtrlBits->isChecked());
    EXPECT_FALSE(page.m_pCtrlMode->isVisible());
    QTest::mouseClick(page.m_pCtrlBits, Qt::LeftButton);
    EXPECT_TRUE(page.m_pCtrlBits->isChecked());
    EXPECT_TRUE(page.m_pCtrlModeLabel->isVisible());
    EXPECT_TRUE(page.m_pCtrlMode->isVisible());
    QTest::mouseClick(page.m_pCtrlBits, Qt::LeftButton);
    EXPECT_FALSE(page.m_pCtrlMode->isVisible());
    // Third click, so the box is ticked again. The change to 256 colours must then hide the mode
    // controls although the tick is still set.
    QTest::mouseClick(page.m_pCtrlBits, Qt::LeftButton);
    Choose(page.m_pColor, 2);  // "256色"
    EXPECT_FALSE(page.m_pCtrlBits->isVisible());
    EXPECT_FALSE(page.m_pCtrlModeLabel->isVisible());
    EXPECT_FALSE(page.m_pCtrlMode->isVisible());
}

TEST_F(ToolWindowTest, ThePicturePageConvertsWhatItsControlsSay) {
    // Black and red: 64-colour codes 00 and 11.
    WriteBytes("pic.bmp",
               Bmp24(2, 1, [](int x, int) { return x ? RGB(255, 0, 0) : RGB(0, 0, 0); }).Bytes());
    CToolDlg dlg;
    dlg.show();
    CBmpData& page = *dlg.m_pageBmpData;
    m_chooser.Answer(Path("pic.bmp"));
    QTest::mouseClick(page.m_pBrowse, Qt::LeftButton);
    EXPECT_EQ(page.m_pBmpFile->text(), QPath("pic.bmp"));
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_TRUE(m_chooser.m_asked[0].bOpen);

    Choose(page.m_pColor, 1);
    page.m_pHead->setChecked(true);
    // Given without an ending on purpose: the result is expected in pic.bin.
    m_chooser.Answer(Path("pic"));
    QTest::mouseClick(page.m_pExtract, Qt::LeftButton);
    // Eight head bytes, then one code byte for each of the two pixels: 0x00 for black, 0x11 for
    // red.
    EXPECT_EQ(ReadBytes("pic.bin"),
              (std::vector<BYTE>{0x00, 0x10, 0x02, 0x00, 0x01, 0x00, 0x01, 0x1B, 0x00, 0x11}));

    // A plain setCurrentIndex is enough here, since the format is only read when the extract
    // button is pressed.
    page.m_pFormat->setCurrentIndex(1);
    QTest::mouseClick(page.m_pCtrlBits, Qt::LeftButton);
    page.m_pCtrlMode->setCurrentIndex(1);  // "相与(0,1)"
    m_chooser.Answer(Path("pic.txt"));
    QTest::mouseClick(page.m_pExtract, Qt::LeftButton);
    const std::vector<BYTE> text = ReadBytes("pic.txt");
    // The same ten bytes as in pic.bin, now as text and with 0x04 set in each, the head included:
    // 0x10 becomes 0x14, 0x1B becomes 0x1F, 0x11 becomes 0x15.
    EXPECT_EQ(std::string(text.begin(), text.end()),
              "{\r\n0x04,0x14,0x06,0x04,0x05,0x04,0x05,0x1F,0x04,0x15 }");

    m_chooser.AnswerMany({Path("pic.bmp")});
    // Removes the earlier result, so the file read below can only come from this button.
    std::filesystem::remove(m_dir.path() / "pic.bin");
    QTest::mouseClick(page.m_pBmpTo565Bin, Qt::LeftButton);
    // Two bytes a pixel, low byte first: black is 0x0000, red is 0xF800 and so 00 F8. There is no
    // head and no 64-colour code, although the page still has both selected.
    EXPECT_EQ(ReadBytes("pic.bin"), (std::vector<BYTE>{0x00, 0x00, 0x00, 0xF8}));

    // Without a size the page asks for one.
    page.m_pSize->setCurrentIndex(-1);
    QTest::mouseClick(page.m_pExtract, Qt::LeftButton);
    // The only message of the whole test, so the conversions above ran without one.
    EXPECT_EQ(Texts(), std::vector<std::string>{CBmpDataModel::kChooseSizeAndColor});
}

TEST_F(ToolWindowTest, TheBinaryPageReadsItsFieldsForTheHeadAndTheMerge) {
    CToolDlg dlg;
    dlg.show();
    dlg.m_tabPages->setCurrentIndex(1);
    CBinMadeDlg& page = *dlg.m_pageBinMade;
    EXPECT_EQ(page.m_pType1Value->text(), "0");
    EXPECT_FALSE(page.m_p2ByteToBin->isEnabled());
    EXPECT_FALSE(page.m_p4ByteToBin->isEnabled());

    WriteBytes("t.bin", std::vector<BYTE>(3000, 0x5A));
    page.m_pType1Value->setText("1");
    m_chooser.Answer(Path("t.bin"));
    QTest::mouseClick(page.m_pAddType1Header, Qt::LeftButton);
    const std::vector<BYTE> typed = ReadBytes("t.bin");
    // 4104 = 8 + 4096: the head, then the 3000 bytes brought up to 4096. The result replaces t.bin
    // itself.
    ASSERT_EQ(typed.size(), 4104u);
    EXPECT_EQ(std::vector<BYTE>(typed.begin(), typed.begin() + 8),
              (std::vector<BYTE>{0x1B, 0x81, 0x03, 0x01, 0x00, 0x02, 0x00, 0xA2}));

    WriteBytes("a.bin", {1, 2});
    WriteBytes("b.bin", {3});
    m_chooser.Answer(Path("a.bin"));
    QTest::mouseClick(page.m_pBrowseMerge1, Qt::LeftButton);
    m_chooser.Answer(Path("b.bin"));
    QTest::mouseClick(page.m_pBrowseMerge2, Qt::LeftButton);
    EXPECT_EQ(page.m_pMergeFile1->text(), QPath("a.bin"));
    EXPECT_EQ(page.m_pMergeFile2->text(), QPath("b.bin"));
    QTest::mouseClick(page.m_pMergeBins, Qt::LeftButton);
    // The second click repeats the merge with the same two files. It must only give the message:
    // a.bin stays 1, 2, 3 and does not become 1, 2, 3, 3.
    QTest::mouseClick(page.m_pMergeBins, Qt::LeftButton);
    EXPECT_EQ(ReadBytes("a.bin"), (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(Texts(), std::vector<std::string>{CBinMadeModel::kMergedBefore});

    // The text conversions run from their buttons.
    const std::string bytes = "{0x12,0xab}";
    WriteBytes("v.txt", std::vector<BYTE>(bytes.begin(), bytes.end()));
    m_chooser.Answer(Path("v.txt"));
    QTest::mouseClick(page.m_p1ByteToBin, Qt::LeftButton);
    EXPECT_EQ(ReadBytes("v.bin"), (std::vector<BYTE>{0x12, 0xAB}));
}

TEST_F(ToolWindowTest, TheFrameCommandRunsTheToolWindow) {
    TempDir xdg;
    // Folder and variable are declared before the window, so they outlast it.
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.path().string());
    auto window = std::make_unique<CMainWindow>();
    ASSERT_TRUE(window->OnCreate());
    theApp.m_pMainWnd = window.get();
    // Has to come before ExecuteCommand, as it connects the project windows to this frame.
    RegisterProjectWindows(*window);
    QString title;
    // ExecuteCommand does not return while the modal dialog is open, so the closing step is queued
    // first. The title is copied here because the dialog may be gone afterwards.
    QTimer::singleShot(0, [&] {
        auto* pDlg = dynamic_cast<CToolDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(pDlg, nullptr);
        title = pDlg->windowTitle();
        pDlg->reject();
    });
    window->ExecuteCommand(ID_PICTURE_DATA_TOOL);
    EXPECT_EQ(title, Q("工具窗口"));
    // The unique_ptr owns the window; theApp holds a plain pointer, cleared before the window is
    // destroyed at the end of the test.
    theApp.m_pMainWnd = nullptr;
}
