// The two text exports of picture locations: the full-screen background pictures of the
// project's open pages and the widget pictures of the pool. Every piece of text is written with
// the zero byte that ends it, as the display tools that read these files expect.

#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "link/ProjSettingDlg.h"
#include "pictures/BaseObj.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace {

// Appends blanks while the text is shorter than nLength bytes.
void PadTo(CString& text, int nLength) {
    while (text.GetLength() < nLength)
        text += ' ';
}

void AppendNumber(CString& text, int n) {
    CString number;
    number.Format("%d,", n);
    text += number;
}

// Writes the pieces into a new file at strPath (".txt" added unless it ends so); FALSE when the
// file could not be made or written (told).
BOOL WritePieces(const CString& strPath, const CStringArray& arrPieces) {
    CString path(strPath);
    if (path.Right(4) != ".txt")
        path += ".txt";
    CFile file;
    CFileException error(CFileException::none, 0, "");
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        CFileFailure(path, error).Report("创建文件失败");
        return FALSE;
    }
    try {
        for (const CString& piece : arrPieces)
            file.Write(piece.GetString(), static_cast<UINT>(piece.GetLength() + 1));
        file.Close();
    } catch (const CFileException& e) {
        trace::Printf("%s: %s\n", path.GetString(), e.what());
        file.Abort();
        CFileFailure(path, e).Report("写文件失败");
        return FALSE;
    }
    return TRUE;
}

BOOL AskTextPath(CString* pPath) {
    CFileDialog dlg(FALSE, nullptr, CString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "文本(*.txt)|*.txt||");
    if (dlg.DoModal() != IDOK)
        return FALSE;
    *pPath = dlg.GetPathName();
    return TRUE;
}

}  // namespace

BOOL CProjSettingDlg::WriteFullBmpInfo(const CString& strPath) {
    CStringArray arrPieces;
    arrPieces.Add(CString(u8" 名称              所在块    调用页面\r\n"));
    // The project's pages in its order, as the page table that gives their picture indices.
    for (CZarnDoc* pDoc : theApp.GetProjectPages()) {
        if (pDoc->m_arrBgBmp.IsEmpty())
            continue;
        const auto* pBg = dynamic_cast<const CBaseObj*>(pDoc->m_arrBgBmp[0]);
        if (pBg == nullptr)
            continue;
        CString line = pBg->m_strBmpName;
        PadTo(line, 20);
        CString block;
        block.Format("%d", pDoc->m_cBgPicIndex);
        line += block;
        PadTo(line, 30);
        line += pDoc->GetPageFileName();
        line += "\r\n";
        arrPieces.Add(line);
    }
    return WritePieces(strPath, arrPieces);
}

BOOL CProjSettingDlg::WritePartBmpInfo(const CString& strPath) {
    CStringArray arrPieces;
    arrPieces.Add(CString(u8"            局部位图信息\r\n"));
    arrPieces.Add(CString(u8"BLOCK   PAGE    X    Y     W     H     名称\r\n"));
    for (int i = 0; i < theApp.m_bmpObjArray.GetSize(); ++i) {
        const auto* pObj = dynamic_cast<const CBaseObj*>(theApp.m_bmpObjArray[i]);
        if (pObj == nullptr || pObj->m_pItem == nullptr || pObj->GetOwnerItem() == nullptr)
            continue;
        const CItemBase* pItem = pObj->GetOwnerItem();
        CString line(" ");
        AppendNumber(line, pObj->m_iBlock);
        PadTo(line, 8);
        AppendNumber(line, pObj->m_iPage);
        PadTo(line, 16);
        AppendNumber(line, pItem->m_ptTopLeft.x);
        PadTo(line, 21);
        AppendNumber(line, pItem->m_ptTopLeft.y);
        PadTo(line, 27);
        AppendNumber(line, pItem->m_rcDraw.Width());
        PadTo(line, 33);
        AppendNumber(line, pItem->m_rcDraw.Height());
        PadTo(line, 39);
        line += pObj->m_strBmpName;
        line += "\r\n";
        arrPieces.Add(line);
    }
    return WritePieces(strPath, arrPieces);
}

void CProjSettingDlg::ExportFullBmpInfo() {
    CString strPath;
    if (AskTextPath(&strPath))
        WriteFullBmpInfo(strPath);
}

void CProjSettingDlg::ExportPartBmpInfo() {
    CString strPath;
    if (AskTextPath(&strPath))
        WritePartBmpInfo(strPath);
}
