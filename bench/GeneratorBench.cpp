// The generator run over a 100-page project against reading the same project's page files.
//
// Each page holds twenty rectangles, a text-sized rectangle and a 64 x 64 bitmap (16-bit
// colour). BM_ReadPageFiles opens the 100 saved page files; BM_GenerateSources runs the
// generator over the 100 open pages (configuration text, download frames and the C sources
// written to a temporary folder). Counter:
//   vs_read  the generator's time over the time the page files take to read

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/DocumentServices.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "items/ItemRectangle.h"
#include "platform/core/Prompt.h"
#include "widgets/ItemBmp.h"

namespace {

constexpr int kPages = 100;
double g_readSeconds = 0.0;

class Project {
public:
    Project() {
        InstallDocumentServices();
        theApp.m_pMainWnd = &m_frame;
        theApp.m_iScreenWidth = m_frame.m_nLcdWidth = 800;
        theApp.m_iScreenHeight = m_frame.m_nLcdHeight = 480;
        m_frame.m_nColorNum = 65536;
        theApp.SetPixelFormatFromColors(65536);
        theApp.m_iPageBytes = 512;
        m_dir =
            std::filesystem::temp_directory_path() / ("zarn-gen-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir / "gen");
        theApp.m_strGenCDir = CString((m_dir / "gen").string().c_str());
        for (int p = 0; p < kPages; ++p) {
            QImage picture(64, 64, QImage::Format_RGB32);
            picture.fill(qRgb(p, 128, 255 - p));
            const std::string bmp = (m_dir / ("pic" + std::to_string(p) + ".bmp")).string();
            picture.save(QString::fromStdString(bmp), "BMP");
            auto pDoc = std::make_unique<CZarnDoc>();
            pDoc->OnNewDocument();
            pDoc->SetTitle(CString(("page" + std::to_string(p)).c_str()));
            theApp.AddDocument(pDoc.get());
            for (int i = 0; i < 21; ++i) {
                auto pRect = std::make_unique<CItemRectangle>(10 + i * 30, 10, 30 + i * 30, 40,
                                                              0x00C0FF, 0xFFFFFF, i % 2);
                pRect->m_pDoc = pDoc.get();
                pDoc->GetCurrentList().Add(std::move(pRect));
            }
            auto pBmp = std::make_unique<CItemBmp>(100, 100, CString(bmp.c_str()));
            pBmp->m_pDoc = pDoc.get();
            pBmp->SyncDrawRect();
            pDoc->GetCurrentList().Add(std::move(pBmp));
            const std::string file = (m_dir / ("page" + std::to_string(p) + ".pgs")).string();
            pDoc->OnSaveDocument(file.c_str());
            m_files.push_back(file);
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

    const std::vector<std::string>& Files() const { return m_files; }

private:
    CMainFrame m_frame;
    std::filesystem::path m_dir;
    std::vector<std::unique_ptr<CZarnDoc>> m_pages;
    std::vector<std::string> m_files;
};

void BM_ReadPageFiles(benchmark::State& state) {
    CScriptedPrompt prompt;
    Project project;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::unique_ptr<CZarnDoc>> read;
        for (const std::string& file : project.Files()) {
            auto pDoc = std::make_unique<CZarnDoc>();
            if (!pDoc->OnOpenDocument(file.c_str())) {
                state.SkipWithError("a page file did not read");
                return;
            }
            read.push_back(std::move(pDoc));
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    g_readSeconds = seconds;
}

void BM_GenerateSources(benchmark::State& state) {
    CScriptedPrompt prompt;
    Project project;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CGenerateSourceFile gen;
        gen.GenerateSourceFiles(0, 100000, 0, 0);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (gen.WasStopped() || !prompt.m_asked.empty()) {
            state.SkipWithError("the run did not finish");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["text_bytes"] = static_cast<double>(theApp.m_arrConfigData.GetSize());
    if (g_readSeconds > 0)
        state.counters["vs_read"] = seconds / g_readSeconds;
}

}  // namespace

BENCHMARK(BM_ReadPageFiles)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateSources)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
