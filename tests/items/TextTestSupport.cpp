/*
 * Builds the surroundings the text item tests run in and measures what they draw. ProgramFolder
 * points theApp.m_strExeDir at a folder, where WriteFont puts files whose bytes PatternByte makes
 * predictable. FakePageHost installs itself behind the item page resolver, so an item holding its
 * Doc() pointer reaches the fake, which keeps the caret calls for the test to check. RecordingTree
 * keeps inserted, checked and expanded nodes in the same way.
 */
#include "tests/items/TextTestSupport.h"

#include <filesystem>
#include <fstream>

#include "app/ZarnApp.h"
#include "items/FontFiles.h"
#include "platform/core/Colour.h"

#include <cstdint>

namespace {

FakePageHost* g_pHost = nullptr;

// pDoc is a FakePageHost address in disguise, so it is compared but never dereferenced; a page
// other than the live host gives null.
IItemPageHost* ResolveFake(CZarnDoc* pDoc) {
    return (g_pHost != nullptr && reinterpret_cast<void*>(pDoc) == g_pHost) ? g_pHost : nullptr;
}

}  // namespace

BYTE PatternByte(int record, int k) {
    return static_cast<BYTE>((record * 7 + k * 13 + 1) & 0xFF);
}

ProgramFolder::ProgramFolder() : m_dir(std::in_place) {
    m_path = m_dir->path().string();
    theApp.m_strExeDir = CString(m_path);
    fontfiles::ResetMissingReports();
}

ProgramFolder::ProgramFolder(const std::string& existing) : m_path(existing) {
    theApp.m_strExeDir = CString(m_path);
    fontfiles::ResetMissingReports();
}

ProgramFolder::~ProgramFolder() {
    fontfiles::ResetMissingReports();
}

std::string ProgramFolder::Path(const std::string& name) const {
    return (std::filesystem::path(m_path) / name).string();
}

// The pattern fills the whole file first and the given records overwrite it: a short record keeps
// the pattern in its tail, a long one is cut at recordSize. Each index must lie in 0 to nRecords -
// 1, since it is used directly as an offset.
void ProgramFolder::WriteFont(const std::string& name, int recordSize, int nRecords,
                              const std::map<int, std::vector<BYTE>>& records) {
    std::vector<char> bytes(static_cast<size_t>(recordSize) * nRecords);
    for (int i = 0; i < nRecords; ++i) {
        for (int k = 0; k < recordSize; ++k)
            bytes[static_cast<size_t>(i) * recordSize + k] = static_cast<char>(PatternByte(i, k));
    }
    for (const auto& [index, record] : records) {
        for (size_t k = 0; k < record.size() && k < static_cast<size_t>(recordSize); ++k)
            bytes[static_cast<size_t>(index) * recordSize + k] = static_cast<char>(record[k]);
    }
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ProgramFolder::WriteAllFonts(const std::map<int, std::vector<BYTE>>& asc16,
                                  const std::map<int, std::vector<BYTE>>& hzk16) {
    // The last index is (0xB0 - 0xA1) * 94 + (0xA2 - 0xA1) = 15 * 94 + 1 = 1411, hence 1412
    // records.
    WriteFont("hzk16", 32, 1412, hzk16);
    WriteFont("hzk24", 72, 1412);
    WriteFont("hzk32", 128, 1412);
    WriteFont("ASC16", 16, 256, asc16);
    WriteFont("ASC24", 48, 256);
    WriteFont("ASC32", 64, 256);
}

void ProgramFolder::Remove(const std::string& name) {
    std::filesystem::remove(Path(name));
}

FakePageHost::FakePageHost() : m_previous(SetItemPageResolver(&ResolveFake)) {
    g_pHost = this;
}

FakePageHost::~FakePageHost() {
    g_pHost = nullptr;
    SetItemPageResolver(m_previous);
}

bool FakePageHost::GetFirstViewRect(CRect* pRect) {
    if (!m_bHasView)
        return false;
    *pRect = m_rcView;
    return true;
}

void FakePageHost::ShowCaret(CPoint pt, int nWidth, int nHeight) {
    m_bCaretShown = true;
    m_ptCaret = pt;
    m_nCaretW = nWidth;
    m_nCaretH = nHeight;
}

// A handle is the node's index plus one, so no node gets a null handle. A child inserted under
// handle 1 records parent 0.
HTREEITEM RecordingTree::InsertItem(const CString& text, HTREEITEM hParent) {
    const int parent =
        hParent == TVI_ROOT ? -1 : static_cast<int>(reinterpret_cast<intptr_t>(hParent)) - 1;
    m_nodes.push_back({text.ToUtf8(), parent});
    return reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(m_nodes.size()));
}

BOOL RecordingTree::SetCheck(HTREEITEM hItem, BOOL bCheck) {
    // at() throws on a handle InsertItem never gave out; a null one wraps to the largest size_t.
    m_nodes.at(static_cast<size_t>(reinterpret_cast<intptr_t>(hItem)) - 1).checked = bCheck;
    return TRUE;
}

BOOL RecordingTree::Expand(HTREEITEM hItem, UINT nCode) {
    if (nCode == TVE_EXPAND)
        m_nodes.at(static_cast<size_t>(reinterpret_cast<intptr_t>(hItem)) - 1).expanded = true;
    return TRUE;
}

QImage BlackImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    return image;
}

int CountLit(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops alpha, which Format_RGB32 reports as 0xFF even for black.
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                ++n;
        }
    }
    return n;
}

bool PixelIs(const QImage& image, int x, int y, COLORREF colour) {
    // Compared channel by channel because QRgb keeps red in its high colour byte and COLORREF in
    // its low one.
    const QRgb p = image.pixel(x, y);
    return qRed(p) == GetRValue(colour) && qGreen(p) == GetGValue(colour) &&
           qBlue(p) == GetBValue(colour);
}
