/*
 * Lets the user pick one picture file, offering a filter for each type the constructor copied into
 * the table. The constructor fixes the types and their order, the setters may then change title
 * and start folder, and OpenPicture turns the table into a filter text and runs the dialog.
 */
#include "app/PictureFileDlg.h"

#include <string>

#include "app/FileDialog.h"

namespace {

CPictureFileDlg::Type MakeType(int nId, BOOL bSave, const char* pszDescription,
                               const char* pszPattern) {
    CPictureFileDlg::Type type;
    type.nId = nId;
    type.bOpen = TRUE;
    type.bSave = bSave;
    type.strDescription = pszDescription;
    type.strPattern = pszPattern;
    return type;
}

// Filled at program start, so a global dialog object in another source file could copy them too
// early.
const CPictureFileDlg::Type kPng = MakeType(4, TRUE, "PNG files(*.png)", "*.png");
const CPictureFileDlg::Type kBmp = MakeType(1, TRUE, "BMP files(*.bmp)", "*.bmp");
const CPictureFileDlg::Type kJpeg = MakeType(3, TRUE, "JPEG files(*.jpg)", "*.jpg");
const CPictureFileDlg::Type kGif = MakeType(2, FALSE, "GIF files(*.gif)", "*.gif");

}  // namespace

CPictureFileDlg::CPictureFileDlg() {
    m_types[0] = kPng;
    m_types[1] = kBmp;
    m_types[2] = kJpeg;
    m_types[3] = kGif;
    m_nTypeCount = 4;
}

// The comparison is exact, so "t_bmp" gets all four types, with BMP ahead of PNG.
CPictureFileDlg::CPictureFileDlg(const CString& strTypes) {
    if (strTypes == "T_BMP") {
        m_types[0] = kBmp;
        m_nTypeCount = 1;
    } else if (strTypes == "T_JPG") {
        m_types[0] = kJpeg;
        m_nTypeCount = 1;
    } else {
        m_types[0] = kBmp;
        m_types[1] = kPng;
        m_types[2] = kJpeg;
        m_types[3] = kGif;
        m_nTypeCount = 4;
    }
}

// For "T_BMP" the filter becomes "BMP files(*.bmp)|*.bmp||": description and pattern alternate,
// and the extra bar closes the list.
CString CPictureFileDlg::OpenPicture() {
    // Every type that can be opened, in table order (GIF too, though it cannot be saved).
    std::string filter;
    for (int i = 0; i < m_nTypeCount; ++i) {
        if (!m_types[i].bOpen)
            continue;
        filter += static_cast<const char*>(m_types[i].strDescription);
        filter += '|';
        filter += static_cast<const char*>(m_types[i].strPattern);
        filter += '|';
    }
    filter += '|';
    CFileDialog dlg(TRUE, nullptr, CString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    filter.c_str());
    dlg.SetTitle(m_strTitle.ToUtf8().c_str());
    dlg.SetInitialDir(m_strInitialDir);
    if (dlg.DoModal() != IDOK)
        return CString();
    return dlg.GetPathName();
}
