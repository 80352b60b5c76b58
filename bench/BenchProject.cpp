/*
 * Fills the global theApp with a fixed display setup and a set of open pages, and unregisters them
 * on destruction. The constructor installs the document services, then for each page writes a
 * bitmap file, builds a document that uses it and registers that document. Instances must not
 * overlap, because they share theApp's settings and its pointer to the frame.
 */
#include "bench/BenchProject.h"

#include <unistd.h>

#include <QImage>

#include "app/ZarnApp.h"
#include "document/DocumentServices.h"
#include "items/ItemRectangle.h"
#include "widgets/ItemBmp.h"

BenchProject::BenchProject(bool bSaveFiles) {
    InstallDocumentServices();
    theApp.m_pMainWnd = &m_frame;
    theApp.m_iScreenWidth = m_frame.m_nLcdWidth = 800;
    theApp.m_iScreenHeight = m_frame.m_nLcdHeight = 480;
    m_frame.m_nColorNum = 65536;
    theApp.SetPixelFormatFromColors(65536);
    theApp.m_bLongCmd = 1;
    theApp.m_iPageBytes = 512;
    theApp.m_iNextBlock = theApp.m_iNextPage = 0;
    // The process id keeps the folders of concurrent runs apart, so one run's cleanup cannot
    // delete another's pictures.
    m_dir = std::filesystem::temp_directory_path() / ("zarn-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(m_dir);
    // A generator run writes its sources here.
    theApp.m_strGenCDir = CString((m_dir / "gen").string().c_str());
    theApp.m_arrPageOrder.RemoveAll();
    for (int p = 0; p < kPages; ++p) {
        QImage picture(64, 64, QImage::Format_RGB32);
        // Red and green climb to 252 at x or y = 63; p shifts blue, so the top left pixel has blue
        // 0 on page 0 and 99 on page 99.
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
        if (bSaveFiles) {
            const std::string file = (m_dir / ("page" + std::to_string(p) + ".pgs")).string();
            pDoc->OnSaveDocument(file.c_str());
            m_files.push_back(file);
        }
        // Moving the owner does not move the document, so the pointer given to AddDocument stays
        // valid.
        m_pages.push_back(std::move(pDoc));
    }
}

BenchProject::~BenchProject() {
    // Pages leave theApp before clear() frees them.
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
