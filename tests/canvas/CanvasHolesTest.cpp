// A page whose item list holds empty entries (null references in the page file, one between
// the items and one at the end): every operation of the canvas and of the page passes over
// them, the items keep their indices, and the page stores back byte for byte.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "canvas/ViewKeys.h"
#include "items/ByteImage.h"
#include "items/ItemRectangle.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "tests/canvas/ViewTestSupport.h"
#include "tests/items/ShapeTestSupport.h"

namespace {

using shapetest::Bytes;
using shapetest::Record;

// A filled rectangle's record: kind, corners, colour, style, palette code, pen width, no
// anti-aliasing.
void AddRectRecord(Record& rec, int l, int t, int r, int b, COLORREF clr) {
    rec.I32(kind::RectFilled).Pt(l, t).Pt(r, b).I32(static_cast<int>(clr)).I32(0).I32(1);
    rec.U8(5).U8(3).I32(1).I32(0);
}

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class CanvasHolesTest : public CanvasTest {
protected:
    CanvasHolesTest() {
        m_doc.m_nWidth = 320;
        m_doc.m_nHeight = 234;
        Bytes head = Save();
        head.resize(head.size() - 2);  // an empty page's list is its count alone
        // Items A (index 0), B (2) and C (3); entries 1 and 4 are empty (null references).
        Record list;
        list.U16(5).U16(0xFFFF).U16(1).U16(14);  // a new class, schema 1, its name
        for (char ch : std::string("CItemRectangle"))
            list.U8(static_cast<BYTE>(ch));
        AddRectRecord(list, 10, 20, 30, 40, kRed);
        list.U16(0).U16(0x8001);  // an empty entry; the class again
        AddRectRecord(list, 50, 60, 90, 100, kGreen);
        list.U16(0x8001);
        AddRectRecord(list, 100, 20, 140, 60, kBlue);
        list.U16(0);
        m_bytes = head;
        m_bytes.insert(m_bytes.end(), list.bytes().begin(), list.bytes().end());
        Load(m_bytes);
    }

    void Load(const Bytes& bytes) {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        m_doc.Serialize(ar);
    }
    Bytes Save() {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            m_doc.Serialize(ar);
            ar.Close();
        }
        return file.Data();
    }

    // The list as colours of its items from first to last, "-" for an empty entry.
    std::string Shape() {
        std::string s;
        for (const CItemBase* p : List()) {
            if (!s.empty())
                s += ' ';
            if (p == nullptr)
                s += '-';
            else
                s += p->m_clrColor == kRed     ? 'A'
                     : p->m_clrColor == kGreen ? 'B'
                     : p->m_clrColor == kBlue  ? 'C'
                                               : '?';
        }
        return s;
    }
    COLORREF Pixel(int x, int y) {
        const QRgb p = m_view.GetWindowImage().pixel(x, y);
        return RGB(static_cast<BYTE>(qRed(p)), static_cast<BYTE>(qGreen(p)),
                   static_cast<BYTE>(qBlue(p)));
    }
    void SelectAllWithBand() {
        Command(ID_TOOL_MULTI_SELECT);
        Drag({1, 1}, {300, 200});
    }
    Bytes Commands() {
        CByteArray out;
        const int n = m_doc.GetPageCommandsSize();
        out.SetSize(n);
        allSizeIndex = 0;
        m_doc.BuildPageCommands(&out);
        EXPECT_EQ(allSizeIndex, n);
        return out.vec();
    }
    Bytes PageRecord() {
        CByteArray out;
        const int n = m_doc.GetPageDataSize();
        out.SetSize(n);
        allSizeIndex = 0;
        EXPECT_EQ(m_doc.BuildPageData(&out), 0);
        EXPECT_EQ(allSizeIndex, n);
        return out.vec();
    }

    Bytes m_bytes;
};

struct HoleCase {
    const char* what;
    std::function<void()> act;
    const char* shape;  // the list afterwards
    bool bSameBytes;    // the page still stores its file byte for byte
    bool bUndo;         // the change can be undone, back to the file's bytes
};

}  // namespace

TEST_F(CanvasHolesTest, EmptyEntriesAreKeptAndStoredBack) {
    EXPECT_EQ(Shape(), "A - B C -");
    for (const CItemBase* p : List()) {
        if (p != nullptr) {
            EXPECT_EQ(p->m_pDoc, &m_doc);
        }
    }
    EXPECT_EQ(Save(), m_bytes);
}

TEST_F(CanvasHolesTest, EveryOperationPassesOverTheEmptyEntries) {
    // Each case's checks run inside it; the table then checks the list and the stored bytes.
    const HoleCase cases[] = {
        {"paint",
         [this] {
             m_view.PaintWindow();
             EXPECT_EQ(Pixel(20, 30), kRed);
             EXPECT_EQ(Pixel(70, 80), kGreen);
             EXPECT_EQ(Pixel(120, 40), kBlue);
         },
         "A - B C -", true, false},
        {"click an item",
         [this] {
             Command(ID_TOOL_SELECT);
             Click({70, 80});
             EXPECT_EQ(m_doc.m_iSelIndex, 2);
             EXPECT_EQ(m_peers.m_controlList, std::vector<std::string>{",2"});
             Click({200, 200});
             EXPECT_EQ(m_doc.m_iSelIndex, -1);
         },
         "A - B C -", true, false},
        {"hit test of a dropped picture",
         [this] {
             EXPECT_TRUE(CZarnApp::HitAnyItem(&m_doc, 70, 80));
             EXPECT_FALSE(CZarnApp::HitAnyItem(&m_doc, 200, 200));
         },
         "A - B C -", true, false},
        {"select all with the band",
         [this] {
             SelectAllWithBand();
             for (int i : {0, 2, 3})
                 EXPECT_EQ(Item(i)->m_bSelected, 1) << i;
             m_view.PaintWindow();  // with the trackers
         },
         "A - B C -", true, false},
        {"tab through the items",
         [this] {
             std::vector<int> stops;
             for (int i = 0; i < 4; ++i) {
                 Key(VK_TAB);
                 stops.push_back(m_peers.m_loads.empty() ? -9 : m_peers.m_loads.back().second);
             }
             EXPECT_EQ(stops, (std::vector<int>{0, 2, 3, 0}));
         },
         "A - B C -", true, false},
        {"page table",
         [this] {
             theApp.BuildPageTable();
             EXPECT_EQ(theApp.m_arrPageProps.GetSize(), 1);
         },
         "A - B C -", true, false},
        {"move the selection with an arrow key",
         [this] {
             SelectAllWithBand();
             Key(VK_RIGHT);
             EXPECT_EQ(Item(0)->m_ptTopLeft, CPoint(11, 20));
             EXPECT_EQ(Item(3)->m_ptTopLeft, CPoint(101, 20));
         },
         "A - B C -", false, false},
        {"align the selection",
         [this] {
             SelectAllWithBand();
             theApp.AlignSelectedControls(1, &m_doc);
             // A and B lie as far apart across as down: the items line up on A's top.
             EXPECT_EQ(Item(2)->m_ptTopLeft, CPoint(50, 20));
             EXPECT_EQ(Item(3)->m_ptTopLeft, CPoint(100, 20));
         },
         "A - B C -", false, true},
        {"delete the band selection",
         [this] {
             SelectAllWithBand();
             Key(VK_DELETE);
         },
         "- -", false, true},
        {"delete the selected item",
         [this] {
             Command(ID_TOOL_SELECT);
             Click({120, 40});
             Command(ID_DELETE_SELECTED);
             EXPECT_EQ(m_doc.m_iSelIndex, -1);
         },
         "A - B -", false, true},
        {"bring an item to the top",
         [this] {
             Command(ID_TOOL_SELECT);
             Click({20, 30});
             Command(ID_MOVE_CTRL_UP);
             EXPECT_EQ(m_doc.m_iSelIndex, 4);
         },
         "- B C - A", false, true},
        {"send an item to the bottom",
         [this] {
             Command(ID_TOOL_SELECT);
             Click({120, 40});
             Command(ID_MOVE_CTRL_DOWN);
             EXPECT_EQ(m_doc.m_iSelIndex, 0);
         },
         "C A - B -", false, true},
        {"create an item",
         [this] {
             Command(ID_TOOL_RECT_FILLED);
             Drag({200, 150}, {240, 190});
             EXPECT_EQ(m_doc.m_iSelIndex, 5);
             EXPECT_EQ(m_doc.m_iSelKind, kind::RectFilled);
         },
         "A - B C - ?", false, true},
        {"colour the selected item after a snapshot",
         [this] {
             // A panel takes its snapshot first: the selection must still name the same item.
             Command(ID_TOOL_SELECT);
             Click({70, 80});
             m_doc.PushUndoState(m_doc.m_iCurrIndex);
             m_doc.SetDrawColor(RGB(1, 2, 3), 1, 2, TRUE);
             EXPECT_EQ(Item(2)->m_clrColor, RGB(1, 2, 3));
             EXPECT_EQ(Item(3)->m_clrColor, kBlue);
         },
         "A - ? C -", false, true},
    };
    for (const HoleCase& c : cases) {
        SCOPED_TRACE(c.what);
        Load(m_bytes);
        m_doc.m_iSelIndex = -1;
        m_doc.m_iSelKind = -1;
        m_doc.m_nUndoCount = 0;
        m_doc.m_nRedoCount = 0;
        c.act();
        EXPECT_EQ(Shape(), c.shape);
        const Bytes saved = Save();
        if (c.bSameBytes) {
            EXPECT_EQ(saved, m_bytes);
        }
        if (c.bUndo) {
            Command(ID_EDIT_UNDO);
            EXPECT_EQ(Shape(), "A - B C -");
            EXPECT_EQ(Save(), m_bytes);
        }
        // What was stored reads back with its empty entries where they were.
        Load(saved);
        EXPECT_EQ(Shape(), c.shape);
    }
}

TEST_F(CanvasHolesTest, TheDisplaySeesThePageAsWithoutItsEmptyEntries) {
    const Bytes commands = Commands();
    const Bytes record = PageRecord();
    EXPECT_FALSE(commands.empty());
    List().RemoveAt(4);
    List().RemoveAt(1);
    EXPECT_EQ(Shape(), "A B C");
    EXPECT_EQ(Commands(), commands);
    EXPECT_EQ(PageRecord(), record);
}

TEST_F(CanvasHolesTest, TabStopsNowhereOnAListOfEmptyEntries) {
    List().RemoveAll();
    List().Add(nullptr);
    List().Add(nullptr);
    Key(VK_TAB);
    EXPECT_EQ(m_doc.m_iSelIndex, -1);
    EXPECT_TRUE(m_peers.m_loads.empty());
}
