/*
 * Sets up and tears down what page document tests need, and makes pictures and pages for them. The
 * constructor resets global state that outlives a single test and points the application at the
 * fixture's frame and temporary folder. Pages are owned by the fixture and also registered with
 * the application, so the destructor destroys them before it removes the document services.
 */
#include "tests/document/PagesTestSupport.h"

#include <fstream>
#include <iterator>

#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "document/DocumentServices.h"
#include "items/ByteImage.h"
#include "tests/pictures/BmpFixture.h"

std::vector<BYTE> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PagesTest::PagesTest() {
    InstallDocumentServices();
    theApp.m_pMainWnd = &m_frame;
    CZarnDoc::s_bFirstPageLoad = 1;
    allSizeIndex = 0;
    allSizeCount = 0;
    theApp.m_iScreenWidth = 8;
    theApp.m_iScreenHeight = 6;
    m_frame.m_nLcdWidth = 8;
    m_frame.m_nLcdHeight = 6;
    m_frame.m_nColorNum = 65536;
    m_frame.m_strProjDir = m_dir.file("").c_str();
    // A trailing slash is cut, so "dir/" becomes "dir".
    if (m_frame.m_strProjDir.Right(1) == "/")
        m_frame.m_strProjDir = m_frame.m_strProjDir.Left(m_frame.m_strProjDir.GetLength() - 1);
}

PagesTest::~PagesTest() {
    // The pages go while the services and the frame are there; the pool is freed after the test.
    m_pages.clear();
    RemoveDocumentServices();
}

// The colour depends on the position, so shifted or swapped pixels show up: (2, 1) gives 60 | 40
// << 8 | 0x550000 = 0x55283C.
std::string PagesTest::MakeBmp(const std::string& name, int w, int h) {
    const BmpFixture bmp = Bmp24(
        w, h, [](int x, int y) { return static_cast<DWORD>(x * 30 | (y * 40) << 8 | 0x550000); });
    const std::string path = m_dir.file(name);
    EXPECT_TRUE(WriteFileBytes(path, bmp.Bytes()));
    return path;
}

std::string PagesTest::MakeJpeg(const std::string& name, int w, int h) {
    const std::string path = m_dir.file(name);
    EXPECT_TRUE(WriteJpegFile(path, w, h, 0xFF20C040u));
    return path;
}

// The returned pointer is borrowed from m_pages and is valid until DropPage or the end of the
// test.
CZarnDoc* PagesTest::NewPage(const std::string& name, int nPageType) {
    auto pDoc = std::make_unique<CZarnDoc>();
    pDoc->OnNewDocument();
    pDoc->SetTitle(name.c_str());
    pDoc->m_iPageType = nPageType;
    theApp.AddDocument(pDoc.get());
    m_pages.push_back(std::move(pDoc));
    return m_pages.back().get();
}

std::string PagesTest::SavePage(CZarnDoc& doc) {
    const std::string path = m_dir.file(static_cast<const char*>(doc.GetPageFileName()));
    EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
    return path;
}

void PagesTest::DropPage(CZarnDoc* pDoc) {
    std::erase_if(m_pages, [pDoc](const auto& p) { return p.get() == pDoc; });
}
