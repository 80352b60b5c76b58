// The main frame's handler of the serial control's events.

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "link/CommEventRouting.h"
#include "link/ComtestDlg.h"
#include "platform/comm/Mscomm1.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Trace.h"

namespace {

// Received bytes are handed on in pieces of at most this many.
constexpr size_t kPiece = 4096;

}  // namespace

void CMainFrame::OnCommEvent(short nCommEvent) {
    if (nCommEvent == CMscomm1::comEvSend) {
        // Ends the polling loop of CProjSettingDlg::WaitForSendDone; the sender clears the flag
        // before each chunk.
        theApp.m_bSendDone = 1;
        return;
    }
    if (nCommEvent != CMscomm1::comEvReceive)
        return;
    // A receive event may be posted and run late, when an earlier one has already taken its bytes.
    if (theApp.m_comm->get_InBufferCount() <= 0)
        return;
    const std::vector<std::uint8_t> bytes = theApp.m_comm->get_Input();
    if (bytes.empty())
        return;
    CComtestDlg* pDlg = theApp.m_pComtestDlg;
    if (pDlg)
        pDlg->AddRxCount(static_cast<int>(bytes.size()));
    BYTE buffer[kPiece];
    // 10000 bytes go on as pieces of 4096, 4096 and 1808.
    for (size_t nDone = 0; nDone < bytes.size();) {
        const size_t n = std::min(kPiece, bytes.size() - nDone);
        std::memcpy(buffer, bytes.data() + nDone, n);
        nDone += n;
        if (m_bRecvToFile) {
            try {
                m_fileRecv.Write(buffer, static_cast<UINT>(n));
            } catch (const CFileException& e) {
                // Keep what was written, stop writing, and say so once.
                trace::Printf("receive file: %s\n", e.what());
                // Cleared first, so later events go to the dialog instead of the file; the rest of
                // this batch is dropped by the return below.
                m_bRecvToFile = 0;
                try {
                    // Close can throw as well; catching that here lets the report below still be
                    // reached.
                    m_fileRecv.Close();
                } catch (const CFileException&) {
                    m_fileRecv.Abort();
                }
                CFileFailure(m_strRecvFile, e).Report("创建文件失败");
                return;
            }
        } else if (pDlg) {
            pDlg->AppendRxHexLine(buffer, static_cast<int>(n));
        }
    }
}

void ConnectCommEvents(CMainFrame* pFrame,
                       std::function<void(std::function<void()>)> postToWindow) {
    // The handler keeps the raw frame pointer, so a call with null must disconnect it before the
    // frame goes away.
    if (!pFrame) {
        theApp.m_comm->SetOnComm({});
        return;
    }
    theApp.m_comm->SetOnComm([pFrame, post = std::move(postToWindow)](short nEvent) {
        // The send event skips the queue: the immediate sender waits for it on the window thread,
        // where a posted call could not run until that wait had timed out.
        if (nEvent == CMscomm1::comEvSend || !post) {
            pFrame->OnCommEvent(nEvent);
            return;
        }
        post([pFrame, nEvent] { pFrame->OnCommEvent(nEvent); });
    });
}
