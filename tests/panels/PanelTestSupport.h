#pragma once
// Shared set-up of the panel tests: a page on a canvas that is the main frame's active page,
// colour pickers answered by a script, and the application flags the panels touch restored.

#include <deque>
#include <functional>
#include <initializer_list>

#include "panels/ChangeClrDlg.h"
#include "panels/ColorDialogs.h"
#include "panels/ColorSelectDlg.h"
#include "panels/PanelModel.h"
#include "tests/canvas/ViewTestSupport.h"
#include "tests/support/TempDir.h"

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

// A 480 x 272 page "main" that is open in the application, for the panels of picture items,
// with picture files made in a folder of the test's own.
class PicturePanelTest : public PanelTest {
protected:
    PicturePanelTest();
    ~PicturePanelTest() override;

    // A 24-bit BMP file of one colour (red in the low byte).
    CString Bmp(const char* pszName, int w, int h, DWORD clr = 0x0000FF);
    // A 4 x 4 half-transparent red PNG file.
    CString Png(const char* pszName);

    // One edit of a field: typed text, "#n" for row n of a list, or null for a click; whether
    // it is taken (marks the page modified).
    struct EditCase {
        UINT nId;
        const char* pszTyped;
        bool bTaken;
    };
    // Runs each edit on a page marked unmodified and checks whether it marked the page.
    void ExpectEditsMarkPage(CPanelModel& panel, std::initializer_list<EditCase> cases);

    TempDir m_dir;
};
