#pragma once
// Shared set-up of the panel tests: a page on a canvas that is the main frame's active page,
// colour pickers answered by a script, and the application flags the panels touch restored.

#include <deque>
#include <functional>

#include "panels/ChangeClrDlg.h"
#include "panels/ColorDialogs.h"
#include "panels/ColorSelectDlg.h"
#include "panels/PanelModel.h"
#include "tests/canvas/ViewTestSupport.h"

// Answers each picker run with the next scripted step (it may click and type on the model),
// and with Cancel when the script has run out.
class CScriptedColorDialogs : public IColorDialogs {
public:
    CScriptedColorDialogs() { m_pPrevious = SetColorDialogs(this); }
    ~CScriptedColorDialogs() override { SetColorDialogs(m_pPrevious); }
    CScriptedColorDialogs(const CScriptedColorDialogs&) = delete;
    CScriptedColorDialogs& operator=(const CScriptedColorDialogs&) = delete;

    std::deque<std::function<int(CChangeClrDlg&)>> m_changeClr;
    std::deque<std::function<int(CColorSelectDlg&)>> m_colorSelect;
    int m_nRuns = 0;

    int RunChangeClr(CChangeClrDlg& dlg) override;
    int RunColorSelect(CColorSelectDlg& dlg) override;

private:
    IColorDialogs* m_pPrevious = nullptr;
};

// The centre of palette square (row, col) of a colour count, in picker pixels.
CPoint SquareCentre(int nCount, int nRow, int nCol);

class PanelTest : public CanvasTest {
protected:
    PanelTest();
    ~PanelTest() override;

    // Selects entry i of the current list (-1 nothing).
    void Select(int i);
    static void Type(CPanelModel& panel, UINT nId, const char* pszText) {
        panel.OnTextChanged(nId, CString(pszText));
    }

    CScriptedColorDialogs m_dialogs;
    BYTE m_bSavedAllSameKind;
    int m_bSavedPickRange;
};
