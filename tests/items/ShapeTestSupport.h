#pragma once
// Helpers of the shape item tests: command bytes, stored records, tree lines, menus and the
// application settings the items read.

#include <QImage>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ZarnApp.h"
#include "items/ByteImage.h"
#include "items/ItemBase.h"
#include "items/ItemMenu.h"
#include "items/ItemRectangle.h"
#include "platform/core/Archive.h"
#include "platform/core/Colour.h"
#include "platform/core/File.h"
#include "platform/core/Gbk.h"
#include "platform/core/TreeCtrl.h"

namespace shapetest {

using Bytes = std::vector<BYTE>;

// The bytes BuildCommand writes at allSizeIndex into an array sized from GetCommandLength,
// starting at a non-zero index to show that the running index is used.
inline Bytes CommandBytes(CItemBase& item) {
    constexpr int kStart = 3;
    CByteArray out;
    out.SetSize(kStart + item.GetCommandLength());
    allSizeIndex = kStart;
    const int n = item.BuildCommand(0, &out);
    const int end = allSizeIndex;
    allSizeIndex = 0;
    if (end != kStart + n)
        return Bytes{0xEE};  // count and index disagree
    return Bytes(out.vec().begin() + kStart, out.vec().end());
}

// The bytes BuildCommandVector writes from a position; allSizeIndex must stay where it is.
inline Bytes VectorBytes(CItemBase& item, std::pair<int, int>* pResult = nullptr) {
    constexpr int kStart = 5;
    CByteArray out;
    out.SetSize(kStart + item.GetCommandLength());
    allSizeIndex = 77;
    const auto result = item.BuildCommandVector(1, &out, kStart);
    const bool indexKept = allSizeIndex == 77;
    allSizeIndex = 0;
    if (pResult)
        *pResult = result;
    if (!indexKept)
        return Bytes{0xEE};
    return Bytes(out.vec().begin() + kStart, out.vec().begin() + kStart + result.first);
}

// Little-endian record builder for golden bytes.
class Record {
public:
    Record& I32(int v) {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<BYTE>(static_cast<DWORD>(v) >> (8 * i)));
        return *this;
    }
    Record& U16(int v) { return U8(static_cast<BYTE>(v)).U8(static_cast<BYTE>(v >> 8)); }
    Record& U8(BYTE v) {
        m_bytes.push_back(v);
        return *this;
    }
    Record& Pt(int x, int y) { return I32(x).I32(y); }
    // A short string in the archive's form: its length byte, then its bytes.
    Record& Str(const std::string& s) {
        U8(static_cast<BYTE>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// The item's own record as its Serialize stores it.
inline Bytes StoreRecord(CItemBase& item) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        item.Serialize(ar);
        ar.Close();
    }
    return file.Data();
}

// Reads a record into a fresh item of class T; the archive must be used up exactly.
template <typename T>
std::unique_ptr<T> LoadRecord(const Bytes& bytes) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    auto item = std::make_unique<T>();
    item->Serialize(ar);
    if (ar.GetRemaining() != 0)
        return nullptr;
    return item;
}

// The lines an item puts into the drawing-instruction tree, as UTF-8, with their check box
// state (-1 never set) and parent line index (-1 the root).
class RecordingTree : public CTreeCtrl {
public:
    struct Line {
        std::string text;
        int parent = -1;
        int check = -1;
    };
    HTREEITEM InsertItem(const CString& text, HTREEITEM hParent) override {
        Line line;
        line.text = gbk::ToUtf8(std::string(static_cast<const char*>(text)));
        line.parent = hParent == TVI_ROOT ? -1 : static_cast<int>(Index(hParent));
        lines.push_back(line);
        return Handle(lines.size() - 1);
    }
    BOOL SetCheck(HTREEITEM hItem, BOOL bCheck) override {
        lines.at(Index(hItem)).check = bCheck ? 1 : 0;
        return TRUE;
    }
    std::vector<Line> lines;

private:
    static HTREEITEM Handle(size_t i) { return reinterpret_cast<HTREEITEM>(i + 1); }
    static size_t Index(HTREEITEM h) { return reinterpret_cast<size_t>(h) - 1; }
};

class RecordingMenuHost : public IItemMenuHost {
public:
    RecordingMenuHost() { m_previous = SetItemMenuHost(this); }
    ~RecordingMenuHost() override { SetItemMenuHost(m_previous); }
    void TrackPopupMenu(const std::vector<ItemMenuEntry>& entries) override {
        menus.push_back(entries);
    }
    std::vector<std::vector<ItemMenuEntry>> menus;

private:
    IItemMenuHost* m_previous = nullptr;
};

// The canvas's rectangle at a click. (The page's own rectangle constructor also takes seven
// numbers; typed arguments choose between the two.)
inline CItemRectangle ClickRect(int x, int y, COLORREF clr, BYTE row, BYTE col, DWORD word,
                                int fill) {
    return CItemRectangle(x, y, clr, row, col, word, fill);
}

// A white image and its pixels as colour values.
inline QImage WhiteImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace shapetest
