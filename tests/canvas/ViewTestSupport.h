#pragma once
// Shared set-up of the canvas tests: a recording main frame, the canvas's neighbours and menu
// host recorded, a Shift key the test holds, one page with its canvas, and a box item that
// stands in for a kind's item where a test installs a factory of its own.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "canvas/CanvasPeers.h"
#include "canvas/ZarnView.h"
#include "document/PageDocTarget.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "items/ItemMenu.h"
#include "items/KeyState.h"
#include "platform/core/Colour.h"
#include "platform/core/Prompt.h"

// The main frame's hooks, recorded; the canvas is its active view.
class CCanvasTestFrame : public CMainFrame {
public:
    // Records every command that reaches the frame (the canvas takes its own first).
    BOOL OnCommand(UINT nID) override;
    CCmdTarget* GetActiveViewTarget() override { return m_pView; }
    CCmdTarget* GetActiveDocTarget() override { return m_pDocTarget; }
    CZarnDoc* GetActivePage() override { return m_pActivePage; }
    BOOL IsBarVisible(UINT nBarId) const override { return m_visible.count(nBarId) != 0; }
    void ShowControlBar(UINT nBarId, BOOL bShow) override;
    void SetPaneText(int nPane, const std::string& textUtf8) override { m_panes[nPane] = textUtf8; }

    CZarnView* m_pView = nullptr;
    CCmdTarget* m_pDocTarget = nullptr;
    CZarnDoc* m_pActivePage = nullptr;  // none unless a test makes its page the active one
    std::vector<UINT> m_commands;
    std::set<UINT> m_visible;
    std::map<int, std::string> m_panes;
};

// What the canvas tells its neighbours.
class CRecordingPeers : public ICanvasPeers {
public:
    CRecordingPeers() { m_pPrevious = SetCanvasPeers(this); }
    ~CRecordingPeers() override { SetCanvasPeers(m_pPrevious); }

    void ClearControlList() override { m_controlList.clear(); }
    void AddControlListEntry(const CString& strEntry) override {
        m_controlList.push_back(strEntry.GetString());
    }
    void SelectPageInList(const CString& strFileName) override {
        m_selectedPage = strFileName.GetString();
    }
    void ShowPageType(int nPageType) override { m_nPageType = nPageType; }
    void LoadFromItem(UINT nPanel, CZarnDoc*, int nSelIndex) override {
        m_loads.push_back({nPanel, nSelIndex});
    }
    void LoadFromPage(CZarnDoc*) override { m_loads.push_back({186, -2}); }

    std::vector<std::string> m_controlList;
    std::string m_selectedPage;
    int m_nPageType = -1;
    std::vector<std::pair<UINT, int>> m_loads;  // panel, selection index (-2: the page)

private:
    ICanvasPeers* m_pPrevious = nullptr;
};

class CRecordingMenuHost : public IItemMenuHost {
public:
    CRecordingMenuHost() { m_pPrevious = SetItemMenuHost(this); }
    ~CRecordingMenuHost() override { SetItemMenuHost(m_pPrevious); }
    void TrackPopupMenu(const std::vector<ItemMenuEntry>& entries) override {
        m_menus.push_back(entries);
    }
    std::vector<std::vector<ItemMenuEntry>> m_menus;

private:
    IItemMenuHost* m_pPrevious = nullptr;
};

class CHeldShift {
public:
    CHeldShift() {
        m_previous = keys::SetShiftQuery([this] { return m_bDown; });
    }
    ~CHeldShift() { keys::SetShiftQuery(std::move(m_previous)); }
    bool m_bDown = false;

private:
    keys::Query m_previous;
};

// A rectangle of any kind code, drawn filled in its colour, with the base hit test and
// dragging; stands in for text, picture and box items.
class CBoxItem : public CItemBase {
public:
    CBoxItem(int nKind, int l, int t, int r, int b, COLORREF clr = 0x00FF00);
    std::unique_ptr<CItemBase> Clone() override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void SyncDrawRect() override { ++m_nSyncs; }
    int m_nSyncs = 0;
};

// The state a canvas touches, set before the page is made: the application object's (which is
// reset around every test) and the canvas's own globals.
class CCanvasAppState {
public:
    explicit CCanvasAppState(CMainFrame& frame);
};

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest();
    ~CanvasTest() override;

    CItemArray& List() { return m_doc.GetCurrentList(); }
    CItemBase* Item(int i) { return List()[i]; }
    CItemBase* Add(std::unique_ptr<CItemBase> pItem);
    // Runs a command as the tool box and the menus do.
    void Command(UINT nID) { m_frame.OnCmdMsg(nID); }
    // Left button down at a, moved with the button held to the middle and to b, up at b.
    void Drag(CPoint a, CPoint b);
    void Click(CPoint p);
    void RightClick(CPoint p);
    void Key(UINT nChar, bool bShift = false);

    CScriptedPrompt m_prompt;
    CCanvasTestFrame m_frame;
    CCanvasAppState m_app{m_frame};
    CRecordingPeers m_peers;
    CRecordingMenuHost m_menus;
    CHeldShift m_shift;
    CZarnDoc m_doc;
    CPageDocTarget m_docTarget{&m_doc};
    CZarnView m_view;
};
