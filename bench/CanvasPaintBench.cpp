// Painting a page against blitting an image of the same size.
//
// A page of 800 x 480 with 500 shape items (filled and hollow rectangles, ellipses and circles,
// lines, polylines, polygons, arcs and sectors, at fixed pseudo-random places) is painted by its
// canvas, the way every repaint does it: an off-screen bitmap of the client size, the
// background, every item, then one blit into the window image. The baseline is that last step
// alone: one blit of an 800 x 480 image. The report closes with the paint's time over the
// blit's and over a 60 Hz frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include <QImage>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "bench/TimedReporter.h"
#include "canvas/ZarnView.h"
#include "document/ZarnDoc.h"
#include "items/ItemArc.h"
#include "items/ItemEllipse.h"
#include "items/ItemLine.h"
#include "items/ItemMultiLine.h"
#include "items/ItemPie.h"
#include "items/ItemPoly.h"
#include "items/ItemRectangle.h"
#include "items/ItemRound.h"
#include "platform/core/Colour.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kItems = 500;

// A small linear congruential generator: the same page in every run.
class Places {
public:
    int Next(int n) {
        m_state = m_state * 1103515245u + 12345u;
        return static_cast<int>((m_state >> 8) % static_cast<unsigned>(n));
    }

private:
    unsigned m_state = 20240601u;
};

constexpr BYTE kRow = 0;
constexpr BYTE kCol = 0;
constexpr DWORD kWord = 0;

std::unique_ptr<CItemBase> MakeShape(int i, Places& rnd) {
    const int x = rnd.Next(kWidth - 80);
    const int y = rnd.Next(kHeight - 80);
    const int w = 8 + rnd.Next(70);
    const int h = 8 + rnd.Next(70);
    const COLORREF clr = RGB(static_cast<BYTE>(rnd.Next(256)), static_cast<BYTE>(rnd.Next(256)),
                             static_cast<BYTE>(rnd.Next(256)));
    std::unique_ptr<CItemBase> item;
    switch (i % 9) {
        case 0:
        case 1:
            item = std::make_unique<CItemRectangle>(x, y, clr, kRow, kCol, kWord, i % 2);
            break;
        case 2:
        case 3:
            item = std::make_unique<CItemEllipse>(x, y, clr, kRow, kCol, kWord, i % 2);
            break;
        case 4:
            item =
                std::make_unique<CItemRound>(x + w / 2, y + h / 2, clr, kRow, kCol, kWord, i % 2);
            item->m_ptBottomRight = CPoint(x + w / 2 + w / 3, y + h / 2);
            break;
        case 5:
            item = std::make_unique<CItemLine>(x, y, x + w, y + h, clr, kRow, kCol, 1 + i % 3);
            break;
        case 6:
        case 7: {
            std::unique_ptr<CItemPolyBase> poly;
            if (i % 9 == 6)
                poly = std::make_unique<CItemPoly>(x, y, clr, kRow, kCol);
            else
                poly = std::make_unique<CItemMultiLine>(x, y, clr, kRow, kCol);
            poly->AddPoint(x + w, y + h / 3);
            poly->AddPoint(x + w / 2, y + h);
            poly->OnRButtonDown(0, 0, 0);
            item = std::move(poly);
            break;
        }
        default: {
            std::unique_ptr<CItemArcBase> arc;
            if (i % 2)
                arc = std::make_unique<CItemArc>(x + w / 2, y + h / 2, clr, kRow, kCol);
            else
                arc = std::make_unique<CItemPie>(x + w / 2, y + h / 2, clr, kRow, kCol);
            arc->OnLButtonDown(x + w, y + h / 2);
            arc->OnLButtonDown(x + w / 2, y);
            arc->OnLButtonUp(x + w / 2, y);
            item = std::move(arc);
            break;
        }
    }
    if (item->m_bCreating) {
        // Boxes are finished as a drag to their second corner would finish them.
        item->OnLButtonUp(
            item->m_nItemType == 14 || item->m_nItemType == 104 ? item->m_ptBottomRight.x : x + w,
            item->m_nItemType == 14 || item->m_nItemType == 104 ? item->m_ptBottomRight.y : y + h);
    }
    item->m_bSelected = 0;
    item->m_bDragging = 0;
    return item;
}

struct Page {
    CMainFrame frame;
    std::unique_ptr<CZarnDoc> doc;
    std::unique_ptr<CZarnView> view;

    Page() {
        frame.m_nLcdWidth = kWidth;
        frame.m_nLcdHeight = kHeight;
        theApp.m_pMainWnd = &frame;
        theApp.m_iScreenWidth = kWidth;
        theApp.m_iScreenHeight = kHeight;
        RegisterItemClasses();
        doc = std::make_unique<CZarnDoc>();
        doc->OnNewDocument();
        doc->m_clrBack = RGB(0, 0, 48);
        Places rnd;
        for (int i = 0; i < kItems; ++i)
            doc->GetCurrentList().Add(MakeShape(i, rnd));
        view = std::make_unique<CZarnView>();
        view->SetDocument(doc.get());
        view->PaintWindow();
    }
    ~Page() {
        view.reset();
        doc.reset();
        theApp.m_pMainWnd = nullptr;
    }
};

Page& ThePage() {
    static Page page;
    return page;
}

// One blit of a page-sized image into the window image, as the last step of a paint.
void BlitImage(benchmark::State& state) {
    QImage window(kWidth, kHeight, QImage::Format_RGB32);
    window.fill(0xFFFFFFFFu);
    CDC windowDC(&window);
    CDC memDC;
    memDC.CreateCompatibleDC(&windowDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&windowDC, kWidth, kHeight);
    CBitmap* old = memDC.SelectObject(&bitmap);
    memDC.FillSolidRect(CRect(0, 0, kWidth, kHeight), RGB(10, 20, 30));
    for (auto _ : state) {
        windowDC.BitBlt(0, 0, kWidth, kHeight, &memDC, 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(window.constBits());
        benchmark::ClobberMemory();
    }
    memDC.SelectObject(old);
}

void PaintPage(benchmark::State& state) {
    Page& page = ThePage();
    for (auto _ : state) {
        page.view->PaintWindow();
        benchmark::DoNotOptimize(page.view->GetWindowImage().constBits());
        benchmark::ClobberMemory();
    }
    state.counters["items"] = kItems;
}

BENCHMARK(BlitImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintPage)->Unit(benchmark::kMicrosecond);

void PrintRatios(const CTimedReporter& times) {
    const double blit = times.Time("BlitImage");
    const double paint = times.Time("PaintPage");
    if (blit <= 0 || paint <= 0)
        return;
    std::printf(
        "\nPainting a %d x %d page with %d shape items: %.1f us, %.1f x one blit of "
        "the same size (%.1f us), %.2f of a 60 Hz frame (16667 us)\n",
        kWidth, kHeight, kItems, paint, paint / blit, blit, paint / 16667.0);
}

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, PrintRatios);
}
