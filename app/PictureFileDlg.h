#pragma once
// The open dialog for pictures, with a fixed table of picture types as its filters. Callers
// make one on the stack for one choice.

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CPictureFileDlg {
public:
    // One picture type of the filter list.
    struct Type {
        int nId = 0;  // 1 BMP, 2 GIF, 3 JPEG, 4 PNG
        BOOL bOpen = FALSE;
        BOOL bSave = FALSE;
        CString strDescription;
        CString strPattern;
    };

    // PNG, BMP, JPEG, GIF.
    CPictureFileDlg();
    // "T_BMP": BMP only; "T_JPG": JPEG only; any other text: BMP, PNG, JPEG, GIF.
    explicit CPictureFileDlg(const CString& strTypes);

    void SetTitle(const CString& strTitle) { m_strTitle = strTitle; }
    void SetInitialDir(const CString& strDir) { m_strInitialDir = strDir; }

    // The chosen path, or an empty text when the dialog was cancelled.
    CString OpenPicture();

    int m_nFilterIndex = 1;
    CString m_strTitle;
    // Empty: wherever the file chooser starts (the folder of the platform the designer came
    // from has no meaning here).
    CString m_strInitialDir;
    int m_nTypeCount = 0;
    Type m_types[4];
};
