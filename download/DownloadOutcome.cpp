/*
 * Puts the result of a download request into one sentence and shows it in the main frame's message
 * pane. The Report functions join the job's text with the byte counts, link or file path that
 * apply, then pass the sentence to Show. No state is kept here: job and link are read from theApp
 * at the moment of the call, so a report must be made while theApp still holds that request's
 * values.
 */
#include "download/DownloadOutcome.h"

#include "app/DownloadJob.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "link/LinkType.h"
#include "platform/core/DataFolder.h"

namespace {

std::string Bytes(int n) {
    return std::to_string(n) + " 字节";
}

std::string FileName(const CString& strPath) {
    return paths::FileNamePart(strPath).ToUtf8();
}

std::string PageName() {
    CZarnDoc* pPage = theApp.m_pDownDoc;
    // The page set for download wins over the active one; with neither, the text is the bare word
    // 页面.
    if (pPage == nullptr && theApp.m_pMainWnd)
        pPage = theApp.m_pMainWnd->GetActivePage();
    return pPage ? "页面 " + pPage->GetPageFileName().ToUtf8() : std::string("页面");
}

}  // namespace

std::string CDownloadOutcome::JobText() {
    switch (theApp.m_iDownKind) {
        case DOWN_FILE:
            return "文件 " + FileName(theApp.m_strDownFile);
        case DOWN_PAGE:
            return PageName();
        case DOWN_PROJECT:
            return "画面工程";
        case DOWN_USER_FONT:
            return "字库文件 " + FileName(theApp.m_strDownFile);
        case DOWN_CPU:
            // The firmware's path is kept in m_strCpuBytesDir, not in m_strDownFile as for the
            // file and user font jobs.
            return "MCU程序 " + FileName(theApp.m_strCpuBytesDir);
        case DOWN_FONT_LIST: {
            std::string names;
            // Files a and b give "字库 a、b": a space before the first name, 、 before the later ones.
            // An empty list leaves 字库 alone.
            for (int i = 0; i < theApp.m_arrSendParams.GetSize(); ++i)
                names += (i ? "、" : " ") + theApp.m_arrSendParams[i].m_strFile.ToUtf8();
            return "字库" + names;
        }
        case DOWN_CONFIG:
            return "控件信息";
        case DOWN_UNICODE:
            return "Unicode字库";
        case DOWN_PAGE_SHOW:
            return "页面显示方式";
        case DOWN_SOUND:
            return "声音文件";
        case DOWN_SELECTION:
            return theApp.m_bPreview ? std::string("画面工程")
                                     : "选中的控件或页面背景（" + PageName() + "）";
        default:
            return "下载数据";
    }
}

std::string CDownloadOutcome::LinkText() {
    switch (theApp.m_iLinkType) {
        case LINK_SERIAL:
            return "串口 COM" + std::to_string(theApp.m_iComPort) + "（" +
                   std::to_string(theApp.m_iBaudRate) + " 波特）";
        case LINK_PARALLEL:
            return "并口";
        case LINK_USB:
            return "USB";
        case LINK_CAN:
            return "CAN适配器";
        default:
            return "（无连接）";
    }
}

void CDownloadOutcome::ReportSent(int nBytes) {
    Show("已下载" + JobText() + "（" + Bytes(nBytes) + "）到显示屏，经" + LinkText());
}

void CDownloadOutcome::ReportSaved(const CString& strPath, int nBytes) {
    Show("已把" + JobText() + "（" + Bytes(nBytes) + "）保存到文件 " + strPath.ToUtf8() +
         "，没有发送到显示屏");
}

// Only the total carries the unit: 2048 of 5000 reads "2048 / 5000 字节".
void CDownloadOutcome::ReportNotFinished(int nSent, int nBytes) {
    Show("下载" + JobText() + "没有完成：经" + LinkText() + "发送了 " + std::to_string(nSent) +
         " / " + Bytes(nBytes));
}

// An empty reason drops the colon as well.
void CDownloadOutcome::ReportNotStarted(const std::string& reasonUtf8) {
    Show("没有下载" + JobText() + (reasonUtf8.empty() ? std::string() : "：" + reasonUtf8));
}

// Without a main window the text is dropped.
void CDownloadOutcome::Show(const std::string& textUtf8) {
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->SetMessageText(textUtf8);
}
