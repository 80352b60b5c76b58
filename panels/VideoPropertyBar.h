#pragma once
// The video panel (template 245): the video's position, name, display mode, switch delay, load
// options, click function, jump page, key trigger, address, picture source and its JPEG list,
// chosen as a whole and shown in display order. The list's size as the display counts it is
// measured by the video's picture object from the chosen files.
//
// The panel stays shown when the page closes, so it remembers the page and the item it loaded:
// an edit reaches that item only while it is still the selection of the active page.

#include "panels/PanelModel.h"

class CItemVideo;
class CZarnDoc;

class CVideoPropertyBar : public CPanelModel {
public:
    static constexpr UINT IDD = 245;
    static constexpr UINT IDC_LEFT = 1718, IDC_TOP = 1719, IDC_RIGHT = 1720, IDC_BOTTOM = 1721,
                          IDC_NAME = 1722, IDC_LIST = 1738, IDC_ADD = 1734, IDC_DELETE = 1736,
                          IDC_UPDATE = 1735, IDC_SHOW_STYLE = 1725, IDC_DELAY = 1726,
                          IDC_FIRST = 1727, IDC_RUN_START = 1729, IDC_SHOW = 1728,
                          IDC_CLICK_FUNC = 1730, IDC_TO_PAGE = 1732, IDC_KEY = 1731,
                          IDC_ADDR_BYTES = 1723, IDC_SEQ_BYTE = 1724, IDC_FLASH = 1768,
                          IDC_SD_CARD = 1769, IDC_SD_FILE = 1770, IDC_BROWSE = 1737;
    // The jump page's text for no page.
    static constexpr const char* kNoPage = "TO_NO_PAGE";

    CVideoPropertyBar();

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }
    // The list's lines: each title of strList that a ';' closes, with ".jpg".
    static CStringArray ListLines(const CString& strList);

    // Enables the Add and Delete buttons; follows the picture source (1 internal flash).
    int m_iAddEnabled = 1;

protected:
    void OnEdit(UINT nId) override;

private:
    // The item loaded, while it is still the active page's selection; null otherwise.
    CItemVideo* LoadedItem() const;
    void LoadJumpPages(CItemVideo& video);
    void RefillList(const CItemVideo& video);
    void EnableForSource(int nResource);
    void OnAdd(CZarnDoc* pDoc);
    void OnDelete(CZarnDoc* pDoc, CItemVideo& video);
    void OnJumpPage(CZarnDoc* pDoc, CItemVideo& video);
    // The fields written from an edit, check or list; false when nId is none of them or its
    // value is refused.
    bool WriteField(CItemVideo& video, UINT nId);

    CZarnDoc* m_pDoc = nullptr;
    CItemVideo* m_pItem = nullptr;
};
