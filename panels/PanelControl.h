#pragma once
// One control of a property panel as its model describes it to the window: the template's
// control id, what kind of widget it is, the caption of its group box and its label (UTF-8, as
// the template has them) and the fixed rows of a list. The window lays the controls out in
// group boxes in table order and shows their states.

#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

enum class ControlKind {
    Edit,       // text changed: handler on every keystroke
    MultiLine,  // an edit of several lines, as Edit; its text breaks lines with "\r\n"
    ReadOnly,   // shown only
    Check,      // clicked
    DropList,   // selection changed
    DropCombo,  // selection changed (typed text is not taken)
    Button,     // clicked
    Swatch,     // a colour square
    Note,       // a label without a control
    Radio,      // clicked; a run of radios in table order is one group: one of them is checked
    Spin,       // an edit stepped by arrows within nMin..nMax; handler on every change
    List,       // a list box of the panel's own rows; selection changed
    Preview,    // a picture box that the model paints (CPanelModel::DrawPreview)
};

struct PanelControl {
    PanelControl(UINT id, ControlKind k, const char* group, const char* caption,
                 std::vector<const char*> listRows = {}, bool digitsOnly = false,
                 const char* suffix = "")
        : nId(id),
          kind(k),
          pszGroup(group),
          pszCaption(caption),
          rows(std::move(listRows)),
          bDigitsOnly(digitsOnly),
          pszSuffix(suffix) {}

    UINT nId = 0;
    ControlKind kind = ControlKind::Edit;
    const char* pszGroup = "";    // group box caption
    const char* pszCaption = "";  // label (button text for a button)
    std::vector<const char*> rows;
    bool bDigitsOnly = false;
    const char* pszSuffix = "";  // text after the control ("x100ms")
    int nMin = 0;                // range of a spin
    int nMax = 0;
    // An edit whose text the display draws with its dot-matrix fonts: GB2312 characters only.
    bool bFontText = false;

    static PanelControl Spin(UINT id, const char* group, const char* caption, int nLow, int nHigh) {
        PanelControl control(id, ControlKind::Spin, group, caption);
        control.nMin = nLow;
        control.nMax = nHigh;
        return control;
    }
    static PanelControl FontText(UINT id, ControlKind k, const char* group, const char* caption) {
        PanelControl control(id, k, group, caption);
        control.bFontText = true;
        return control;
    }
};

// What a control shows; the model changes it, the window copies it into the widget.
struct ControlState {
    CString strText;  // edit text (GBK)
    int nSel = -1;    // list selection
    BOOL bCheck = FALSE;
    bool bEnabled = true;
    COLORREF clr = 0;              // swatch colour
    std::vector<CString> arrRows;  // rows of a list the panel fills itself (GBK); empty: rows
    bool bOwnRows = false;
    bool bVisible = true;              // the control and its label
    const char* pszCaption = nullptr;  // a label that replaces the table's (UTF-8)
    const char* pszGroup = nullptr;    // a caption for the control's group box (UTF-8)
};
