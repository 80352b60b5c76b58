#pragma once
// What every property panel shares. A panel is a model that the window shows: its controls as
// a table (PanelControl), the state of each (ControlState), a load from the active page or its
// selected item, and one handler per control that writes the edit straight back. Loading only
// changes states and then tells the window, which fills its widgets without firing handlers.
//
// Every handler finds its target again: the active page of the main frame and the item at its
// selection index in the current list, so an edit never writes into an item that the undo ring
// has freed since the load.

#include <functional>
#include <map>
#include <vector>

#include "panels/PanelControl.h"
#include "platform/core/Arrays.h"
#include "platform/core/Size.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CDC;
class CItemBase;
class CRect;
class CZarnDoc;

class CPanelModel {
public:
    CPanelModel(UINT nTemplate, std::vector<PanelControl> controls);
    virtual ~CPanelModel() = default;
    CPanelModel(const CPanelModel&) = delete;
    CPanelModel& operator=(const CPanelModel&) = delete;

    UINT GetTemplate() const { return m_nTemplate; }
    const std::vector<PanelControl>& Controls() const { return m_controls; }
    const ControlState& State(UINT nId) const;

    // LoadFromItem, or LoadFromPage for the page panel.
    virtual void Load() = 0;

    // The user's edits, as the window reports them: the state takes the new value, then the
    // control's handler runs.
    void OnTextChanged(UINT nId, const CString& strText);
    void OnChecked(UINT nId, BOOL bCheck);
    void OnSelected(UINT nId, int nSel);
    void OnClicked(UINT nId);
    virtual void OnFocus(UINT /*nId*/, bool /*bIn*/) {}
    // Enter in an edit: a field that takes its text when the focus leaves takes it now.
    virtual void OnReturn(UINT /*nId*/) {}
    // Paints a preview box (ControlKind::Preview) of rcBox's size into pDC, over the box's
    // background that the window has painted.
    virtual void DrawPreview(UINT /*nId*/, CDC* /*pDC*/, const CRect& /*rcBox*/) {}
    // The size of a preview box; (0, 0) leaves the window's standard size.
    virtual CSize GetPreviewSize(UINT /*nId*/) const { return CSize(); }

    // The window's refresh: called whenever states changed (UpdateData with FALSE).
    void SetListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // The active page, or null when the active child frame is no page frame.
    static CZarnDoc* ActivePage();
    // The page's selected item in its current list; null when nothing is selected.
    static CItemBase* SelectedItem(CZarnDoc* pDoc);
    // The template rows of a key-trigger list ("键盘上第" ... "按键触发"): "无", keys 1 to 16.
    static std::vector<const char*> KeyRows();

protected:
    // The handler of a control after its state changed.
    virtual void OnEdit(UINT nId) = 0;

    ControlState& Ctl(UINT nId);
    // An edit's number as the dialog data exchange reads it: blanks around an optional sign
    // and digits; false for anything else (the handler then writes nothing).
    bool GetInt(UINT nId, int* pValue) const;
    // GetInt refusing a number outside nMin..nMax: a field is never written a value it cannot
    // keep (it would be cut when stored or sent).
    bool GetIntIn(UINT nId, int nMin, int nMax, int* pValue) const;
    void SetInt(UINT nId, int nValue);
    // A list's rows as the panel fills them, and the row shown (-1 none).
    void SetRows(UINT nId, const CStringArray& arrRows, int nSel);
    // LoadKeyRows replaces the key rows by "无" and the project's user functions when it has
    // any.
    void LoadKeyRows(UINT nId, int nSel);
    // Runs the palette picker (palette only, no preset). On OK, while the page still has the
    // item selected, the colour and its code go into the fields given. False when nothing
    // changed.
    static bool PickColorInto(CZarnDoc* pDoc, const CItemBase* pItem, COLORREF* pClr, BYTE* pRow,
                              BYTE* pCol);
    // The text of a list's row; empty for a row it does not have.
    CString RowText(UINT nId, int nRow) const;
    void Show(UINT nId, bool bShow) { Ctl(nId).bVisible = bShow; }
    void SetText(UINT nId, const CString& str) { Ctl(nId).strText = str; }
    void Enable(UINT nId, bool bEnable) { Ctl(nId).bEnabled = bEnable; }
    // Tells the window to show the states.
    void UpdateControls();
    // A start-point field of a picture panel: the left (bX) or top edge takes the field's
    // number and the opposite edge follows, so the item keeps its width (height), taken as a
    // signed 16-bit value as the page file keeps it; nFarId shows the new far edge. The item is
    // redrawn and the page marked modified. Text that is no number writes nothing.
    void MoveStartPoint(CZarnDoc* pDoc, CItemBase& item, UINT nId, bool bX, UINT nFarId);
    // Hides this panel through the main frame.
    void HidePanel();

private:
    UINT m_nTemplate;
    std::vector<PanelControl> m_controls;
    std::map<UINT, ControlState> m_states;
    std::function<void()> m_listener;
};
