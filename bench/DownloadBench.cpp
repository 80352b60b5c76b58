// The download worker's serial transport and the project image builder.
//
// Serial: a 256 KiB image goes through the download worker to a simulated display that takes
// bytes no faster than the line carries them (8N1, ten bits a byte), at 115200 and at 1062500
// baud. The baseline writes the same bytes to the same display in one go. Counters:
//   line_share   bytes per second over the line rate (1.0 = the line never idles)
//   vs_baseline  the worker's throughput over the baseline's
// Build: the whole-project image of 100 pages (shapes and a 64 x 64 picture each, 16-bit
// colour) is built; the counter build_share is the build time over the time the image takes on
// the line at 115200 baud.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/DownloadJob.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "bench/DisplayThroughput.h"
#include "document/DocumentServices.h"
#include "document/ZarnDoc.h"
#include "download/DownloadBuilder.h"
#include "download/DownloadWorker.h"
#include "items/ItemRectangle.h"
#include "link/CmdFrame.h"
#include "link/CommEventRouting.h"
#include "platform/core/Prompt.h"
#include "tests/peers/PtyDisplay.h"
#include "widgets/ItemBmp.h"

namespace {

constexpr std::size_t kImageBytes = 256 * 1024;
std::map<int, double> g_baseline;  // bytes per second by rate

CByteArray Frames() {
    CByteArray all;
    for (int k = 0; static_cast<std::size_t>(all.GetSize()) < kImageBytes; k = (k + 41) % 250) {
        CmdFrame frame(CMD_PARAM, CmdFrame::Form::Checksum);
        for (int i = 0; i <= k; ++i)
            frame.Add(static_cast<BYTE>(i * 3 + k));
        for (BYTE b : frame.Bytes())
            all.Add(b);
    }
    all.SetSize(static_cast<int>(kImageBytes));
    return all;
}

void BM_SerialBaseline(benchmark::State& state) {
    const int nRate = static_cast<int>(state.range(0));
    const CByteArray bytes = Frames();
    double throughput = 0.0;
    for (auto _ : state) {
        throughput = RawWriteThroughput(bytes.GetData(), bytes.GetSize(), nRate);
        if (throughput < 0) {
            state.SkipWithError("the pseudo-terminal does not open");
            return;
        }
        state.SetIterationTime(bytes.GetSize() / throughput);
    }
    g_baseline[nRate] = throughput;
    state.counters["line_share"] = throughput / (nRate / 10.0);
}

class SilentProgress : public IDownloadProgress {
public:
    void Report(int, int) override {}
    void ReportMessage(const std::string& text) override { m_messages.push_back(text); }
    std::vector<std::string> m_messages;
};

void BM_SerialWorker(benchmark::State& state) {
    const int nRate = static_cast<int>(state.range(0));
    const CByteArray bytes = Frames();
    double throughput = 0.0;
    for (auto _ : state) {
        PtyDisplay display;
        display.SetPaced(true);
        setenv("ZARN_COM1", display.SlavePath().c_str(), 1);
        theApp.m_iLinkType = 0;
        theApp.m_iComPort = 1;
        theApp.m_iBaudRate = nRate;
        theApp.m_iParity = 0;
        // The default interval of 2 (2 ms after each chunk) at 115200; none at 1 Mbaud, where
        // one chunk is 10 ms of line time.
        theApp.m_iCharInterval = nRate > 115200 ? 0 : 2;
        CMainFrame frame;
        ConnectCommEvents(&frame);
        if (!theApp.OpenSerialPort()) {
            state.SkipWithError("the serial port does not open");
            return;
        }
        nStop = 1;
        SilentProgress progress;
        const auto start = std::chrono::steady_clock::now();
        CDownloadWorker(progress, bytes).DownloadThreadProc();
        throughput = DisplayThroughput(display, bytes.GetSize(), start);
        ConnectCommEvents(nullptr);
        if (!progress.m_messages.empty() || display.BadSums() != 0 ||
            display.Received().size() != kImageBytes)
            state.SkipWithError("the display did not get the image intact");
        state.SetIterationTime(bytes.GetSize() / throughput);
    }
    state.counters["line_share"] = throughput / (nRate / 10.0);
    if (g_baseline[nRate] > 0)
        state.counters["vs_baseline"] = throughput / g_baseline[nRate];
}

// A project of 100 pages, each with ten rectangles and a 64 x 64 picture.
class Project {
public:
    Project() {
        InstallDocumentServices();
        theApp.m_pMainWnd = &m_frame;
        theApp.m_iScreenWidth = m_frame.m_nLcdWidth = 800;
        theApp.m_iScreenHeight = m_frame.m_nLcdHeight = 480;
        m_frame.m_nColorNum = 65536;
        theApp.SetPixelFormatFromColors(65536);
        theApp.m_bLongCmd = 1;
        theApp.m_iPageBytes = 512;
        theApp.m_iNextBlock = theApp.m_iNextPage = 0;
        m_dir = std::filesystem::temp_directory_path() / ("zarn-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        // The image's generator run writes its sources here.
        theApp.m_strGenCDir = CString((m_dir / "gen").string().c_str());
        theApp.m_arrPageOrder.RemoveAll();
        for (int p = 0; p < 100; ++p) {
            QImage picture(64, 64, QImage::Format_RGB32);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    picture.setPixel(x, y, qRgb(x * 4, y * 4, (x + y + p) % 256));
            const std::string path = (m_dir / ("pic" + std::to_string(p) + ".bmp")).string();
            picture.save(QString::fromStdString(path), "BMP");
            auto pDoc = std::make_unique<CZarnDoc>();
            pDoc->OnNewDocument();
            pDoc->SetTitle(CString(("page" + std::to_string(p)).c_str()));
            theApp.AddDocument(pDoc.get());
            for (int i = 0; i < 10; ++i) {
                auto pRect = std::make_unique<CItemRectangle>(10 + i * 20, 10, 25 + i * 20, 40,
                                                              0x00C0FF, 0xFFFFFF, i % 2);
                pRect->m_pDoc = pDoc.get();
                pDoc->GetCurrentList().Add(std::move(pRect));
            }
            auto pBmp = std::make_unique<CItemBmp>(100, 100, CString(path.c_str()));
            pBmp->m_pDoc = pDoc.get();
            pBmp->SyncDrawRect();
            pDoc->GetCurrentList().Add(std::move(pBmp));
            theApp.m_arrPageOrder.Add(pDoc->GetPageFileName());
            m_pages.push_back(std::move(pDoc));
        }
    }
    ~Project() {
        for (auto& p : m_pages)
            theApp.RemoveDocument(p.get());
        m_pages.clear();
        for (CObject* p : theApp.m_bmpObjArray)
            delete p;
        theApp.m_bmpObjArray.RemoveAll();
        theApp.m_pMainWnd = nullptr;
        RemoveDocumentServices();
        std::filesystem::remove_all(m_dir);
    }

private:
    CMainFrame m_frame;
    std::filesystem::path m_dir;
    std::vector<std::unique_ptr<CZarnDoc>> m_pages;
};

void BM_ProjectImage(benchmark::State& state) {
    CScriptedPrompt prompt;
    Project project;
    CDownloadBuilder builder;
    theApp.m_iDownKind = DOWN_PROJECT;
    std::size_t nBytes = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        CByteArray image;
        const auto start = std::chrono::steady_clock::now();
        if (!builder.BuildDownloadData(&image)) {
            state.SkipWithError("the image was not built");
            return;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        nBytes = image.GetSize();
        state.SetIterationTime(seconds);
    }
    const double lineSeconds = nBytes / (115200 / 10.0);
    state.counters["image_bytes"] = static_cast<double>(nBytes);
    state.counters["build_share"] = seconds / lineSeconds;
}

}  // namespace

BENCHMARK(BM_SerialBaseline)
    ->Arg(115200)
    ->Arg(1062500)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerialWorker)
    ->Arg(115200)
    ->Arg(1062500)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectImage)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
