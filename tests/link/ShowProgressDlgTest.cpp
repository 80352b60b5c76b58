// The download window on the offscreen platform: a download to the simulated display that the
// window runs to its end, Esc and close ignored while the worker runs, Stop, and the bar's
// painting. A disabled test renders the window during a download into $ZARN_SCREENSHOT
// (docs/progress-window.png):
//
//   ZARN_SCREENSHOT=docs/progress-window.png build-tests/tests/link/link_ui_tests
//       --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'

#include "ui/link/ShowProgressDlg.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <fstream>

#include "app/DownloadJob.h"
#include "app/ZarnApp.h"
#include "download/DownloadWorker.h"
#include "link/CmdFrame.h"
#include "tests/link/LinkFixture.h"
#include "tests/link/PumpUntil.h"
#include "tests/peers/PtyDisplay.h"
#include "ui/link/GradientProgressCtrl.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<BYTE>;

Bytes Frames(std::size_t n) {
    Bytes out;
    for (int k = 0; out.size() < n; k = (k + 29) % 150) {
        CmdFrame frame(CMD_PARAM, CmdFrame::Form::Checksum);
        for (int i = 0; i <= k; ++i)
            frame.Add(static_cast<BYTE>(i ^ k));
        const Bytes bytes = frame.Bytes();
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

class ProgressWindowTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        nStop = 1;
        theApp.m_iBaudRate = 115200;
        SetComPort(1, m_display.SlavePath());
    }
    void FileJob(const Bytes& bytes) {
        const std::string path = m_dir.file("job.bin");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        theApp.m_iDownKind = DOWN_FILE;
        theApp.m_strDownFile = path.c_str();
    }

    PtyDisplay m_display;
};

TEST_F(ProgressWindowTest, DownloadRunsToTheEndAndTheWindowClosesItself) {
    const Bytes bytes = Frames(20000);
    FileJob(bytes);
    CShowProgressDlg dlg;
    QTimer::singleShot(20s, &dlg, [&] { dlg.done(-1); });  // never reached when it works
    const int nResult = dlg.exec();
    EXPECT_EQ(nResult, QDialog::Accepted);
    ASSERT_TRUE(m_display.WaitReceived(bytes.size(), 5s));
    EXPECT_EQ(m_display.Received(), bytes);
    EXPECT_EQ(m_display.BadSums(), 0u);
    EXPECT_EQ(dlg.Bar()->GetPos(), static_cast<int>(bytes.size()) - 1);  // upper - 1
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ProgressWindowTest, EscAndCloseWaitForTheWorkerAndStopEndsIt) {
    // A busy line keeps the worker waiting until Stop.
    theApp.m_bCheckBusy = 1;
    theApp.m_iOverTime = 1 << 30;
    FileJob(Frames(3000));
    CShowProgressDlg dlg;
    dlg.show();
    ASSERT_TRUE(PumpUntil([&] { return dlg.Session().IsWorkerRunning(); }));
    dlg.reject();
    QCloseEvent close;
    QApplication::sendEvent(&dlg, &close);
    EXPECT_FALSE(close.isAccepted());
    QApplication::processEvents();
    EXPECT_TRUE(dlg.isVisible());

    dlg.findChild<QPushButton*>(QString::number(CShowProgressDlg::IDC_STOP))->click();
    ASSERT_TRUE(PumpUntil([&] { return !dlg.isVisible(); }));
    EXPECT_FALSE(dlg.Session().IsWorkerRunning());
    EXPECT_EQ(Messages(), std::vector<std::string>{"发送串口将终止，nStop==0"});
    EXPECT_EQ(m_display.BytesReceived(), 0u);
}

TEST(GradientProgressCtrlTest, WholeBandsUpToThePositionThenTheBackground) {
    CGradientProgressCtrl bar;
    bar.resize(255, 10);
    bar.SetStartColor(0x0000FF);
    bar.SetEndColor(0xFF0000);
    bar.SetBkColor(0x000000);
    bar.SetRange(0, 100);
    bar.SetPos(50);
    const QImage image = bar.grab().toImage();
    // 255 bands of one pixel from red to blue; position 50 of 100 fills 127 pixels, and the
    // band that holds the edge is drawn whole.
    EXPECT_EQ(image.pixelColor(0, 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(100, 5), QColor(155, 0, 100));
    EXPECT_EQ(image.pixelColor(128, 5), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(250, 5), QColor(0, 0, 0));

    // At either bound the bar is plain.
    bar.SetPos(100);
    const QImage full = bar.grab().toImage();
    EXPECT_EQ(full.pixelColor(0, 5), full.pixelColor(250, 5));
}

TEST_F(ProgressWindowTest, DISABLED_Screenshot) {
    const char* out = getenv("ZARN_SCREENSHOT");
    ASSERT_NE(out, nullptr);
    // Longer than the pseudo-terminal buffers, at the line's pace.
    m_display.SetPaced(true);
    const Bytes bytes = Frames(200000);
    FileJob(bytes);
    CShowProgressDlg dlg;
    dlg.show();
    ASSERT_TRUE(PumpUntil([&] { return m_display.BytesReceived() > bytes.size() / 3; }, 30s));
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(QString::fromUtf8(out)));
    dlg.OnStopDownload();
    PumpUntil([&] { return !dlg.isVisible(); });
}

}  // namespace
