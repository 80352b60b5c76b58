#pragma once
// The page panel (template 186), shown while nothing is selected: the page's name, size and
// colour count, its type and background picture, loading and switching, the popup's area and
// transparency, and its background and pen colours. Every edit goes into the active page.

#include <span>

#include "panels/PanelModel.h"

class CMainFrame;
class CZarnDoc;

class CPagePropertySetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 186;
    static constexpr UINT IDC_NAME = 1091, IDC_PHY_WIDTH = 1052, IDC_PHY_HEIGHT = 1053,
                          IDC_WIDTH = 1009, IDC_HEIGHT = 1010, IDC_COLORS = 1054,
                          IDC_PAGE_TYPE = 1068, IDC_BG_PICTURE = 1069, IDC_LOAD_MODE = 10282,
                          IDC_SWITCH_EFFECT = 1577, IDC_DELAY = 1001, IDC_SWITCH_KEY = 1765,
                          IDC_AUTO_AREA = 1232, IDC_PICK_AREA = 1231, IDC_LEFT = 1188,
                          IDC_TOP = 1189, IDC_RIGHT = 1191, IDC_BOTTOM = 1190,
                          IDC_BG_TRANSPARENT = 1193, IDC_TRANSPARENCY = 1055,
                          IDC_DYNAMIC_DATA = 1681, IDC_BACK_SWATCH = 1046, IDC_BACK_CODE = 1047,
                          IDC_BACK_PICK = 1048, IDC_PEN_SWATCH = 1049, IDC_PEN_CODE = 1050,
                          IDC_PEN_PICK = 1051, IDC_ORIENTATION = 1041;

    // A page field that an edit writes as it stands: a list's row, a box or a number, each
    // kept within what the page file and the display's commands can hold.
    struct PlainField {
        UINT nId;
        int (*get)(const CZarnDoc&);
        void (*set)(CZarnDoc&, int);
        int nMin;
        int nMax;
    };
    static std::span<const PlainField> PlainFields();

    CPagePropertySetDlg();

    // LoadFromPage.
    void Load() override;
    void LoadFromPage() { Load(); }
    // The canvas got the focus: the type list shows the page's type.
    void ShowPageType(int nPageType);
    void OnFocus(UINT nId, bool bIn) override;
    // Enter in the page name renames the page, as leaving the field does.
    void OnReturn(UINT nId) override;

protected:
    void OnEdit(UINT nId) override;

private:
    void LoadArea(CZarnDoc* pDoc);
    void EnableByType(CZarnDoc* pDoc, int nType, bool bRefillList);
    void OnPageType(CZarnDoc* pDoc);
    void OnBackgroundPicture(CZarnDoc* pDoc);
    void OnRename(CZarnDoc* pDoc);
    // The project file did not take a rename: the page file (when it was renamed on disk) goes
    // back to its old name, and the user is told which file failed and why.
    static void UndoRenameOnDisk(CMainFrame* pFrame, bool bOnDisk, const CString& strOldPath,
                                 const CString& strNewPath, const CString& strOld);
    void OnAreaEdit(CZarnDoc* pDoc, UINT nId);
    void CheckAreaEnd(CZarnDoc* pDoc, UINT nId);
    void OnBackColor(CZarnDoc* pDoc);
    void OnPenColor(CZarnDoc* pDoc);

    bool m_bRenaming = false;  // a rename is running (its message box holds the focus)
};
