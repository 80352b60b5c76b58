#pragma once
// What the status bar says when a download request has ended: what was sent and over which
// link, or which file the image was saved to, or that it did not finish. Every way a request
// ends goes through one of these, so the user is never left without a word. Texts are UTF-8.

#include <string>

#include "platform/core/String.h"

class CDownloadOutcome {
public:
    // The job of CZarnApp::m_iDownKind in words ("页面 MAIN.pgs", "画面工程", "文件 a.bin").
    static std::string JobText();
    // The link in use ("串口 COM1（115200 波特）", "USB", "并口", "CAN适配器").
    static std::string LinkText();

    // Every byte of the image reached the link.
    static void ReportSent(int nBytes);
    // The image went to a file instead (downloads saved to files).
    static void ReportSaved(const CString& strPath, int nBytes);
    // The request ended with nSent of nBytes sent (stopped, timed out, the link failed).
    static void ReportNotFinished(int nSent, int nBytes);
    // The request ended before anything was sent; the reason was told in a message already or
    // is given here (UTF-8, may be empty).
    static void ReportNotStarted(const std::string& reasonUtf8 = {});

    // The message pane's text, shown through the main frame.
    static void Show(const std::string& textUtf8);
};
