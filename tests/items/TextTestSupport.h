#pragma once
// Shared pieces of the text item tests: tiny font files written into a private program folder,
// stand-ins for the page, the clipboard, the menu host and the tree, and small image helpers.

#include <QImage>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Clipboard.h"
#include "items/ItemMenu.h"
#include "items/ItemPageHost.h"
#include "platform/core/Colour.h"
#include "platform/core/String.h"
#include "platform/core/TreeCtrl.h"
#include "platform/core/WinTypes.h"
#include "tests/support/TempDir.h"

class CZarnDoc;

// A program folder of its own (theApp.m_strExeDir) for the time of a test, or the given folder;
// the font files' missing-file reports start and end cleared.
class ProgramFolder {
public:
    ProgramFolder();
    explicit ProgramFolder(const std::string& existing);
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // Writes a font file of nRecords records of recordSize bytes. Records not given are filled
    // with a pattern that names them: byte k of record i is (i * 7 + k * 13 + 1) & 0xFF.
    void WriteFont(const std::string& name, int recordSize, int nRecords,
                   const std::map<int, std::vector<BYTE>>& records = {});
    // The six files with few records each: hzk files up to record 1411 (0xB0 0xA2), ASC files
    // with all 256 records.
    void WriteAllFonts(const std::map<int, std::vector<BYTE>>& asc16 = {},
                       const std::map<int, std::vector<BYTE>>& hzk16 = {});
    void Remove(const std::string& name);
    std::string Path(const std::string& name) const;

private:
    std::optional<TempDir> m_dir;
    std::string m_path;
};

// Byte k of record i of a generated font file.
BYTE PatternByte(int record, int k);

// A page with one canvas, as the text item sees it.
class FakePageHost : public IItemPageHost {
public:
    FakePageHost();
    ~FakePageHost() override;

    CSize GetPageSize() override { return m_page; }
    bool GetFirstViewRect(CRect* pRect) override;
    void HideCaret() override { ++m_nHides; }
    void ShowCaret(CPoint pt, int nWidth, int nHeight) override;
    void SetModifiedFlag() override { ++m_nModified; }

    // The page pointer that items hold for this host.
    CZarnDoc* Doc() { return reinterpret_cast<CZarnDoc*>(this); }

    CSize m_page{320, 240};
    bool m_bHasView = true;
    CRect m_rcView{0, 0, 320, 240};
    int m_nHides = 0;
    int m_nModified = 0;
    bool m_bCaretShown = false;
    CPoint m_ptCaret;
    int m_nCaretW = 0;
    int m_nCaretH = 0;

private:
    ItemPageResolver m_previous;
};

class FakeClipboard : public IClipboard {
public:
    FakeClipboard() { SetClipboard(this); }
    ~FakeClipboard() override { SetClipboard(nullptr); }
    bool SetText(const CString& strTextGbk) override {
        m_text = strTextGbk;
        m_bHasText = true;
        return true;
    }
    bool GetText(CString* pTextGbk) override {
        if (!m_bHasText)
            return false;
        *pTextGbk = m_text;
        return true;
    }
    CString m_text;
    bool m_bHasText = false;
};

class RecordingMenuHost : public IItemMenuHost {
public:
    RecordingMenuHost() : m_previous(SetItemMenuHost(this)) {}
    ~RecordingMenuHost() override { SetItemMenuHost(m_previous); }
    void TrackPopupMenu(const std::vector<ItemMenuEntry>& entries) override {
        m_menus.push_back(entries);
    }
    std::vector<std::vector<ItemMenuEntry>> m_menus;

private:
    IItemMenuHost* m_previous;
};

class RecordingTree : public CTreeCtrl {
public:
    struct Node {
        std::string textUtf8;
        int parent;  // -1 for the root
        BOOL checked = FALSE;
        bool expanded = false;
    };
    HTREEITEM InsertItem(const CString& text, HTREEITEM hParent) override;
    BOOL SetCheck(HTREEITEM hItem, BOOL bCheck) override;
    BOOL Expand(HTREEITEM hItem, UINT nCode) override;
    std::vector<Node> m_nodes;
};

// A black image of the size.
QImage BlackImage(int w, int h);
// Points whose pixel is not black.
int CountLit(const QImage& image);
// Whether the pixel is the colour (red in the low byte).
bool PixelIs(const QImage& image, int x, int y, COLORREF colour);
