#include "document/ChildFrame.h"

#include <cmath>
#include <limits>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"

CChildFrame::CChildFrame() {
    if (const CMainFrame* pFrame = theApp.GetMainFrame()) {
        CopyFromMainFrame(*pFrame);
    } else {
        const CMainFrame fresh;
        CopyFromMainFrame(fresh);
    }
}

CChildFrame::CChildFrame(const CMainFrame& frame) {
    CopyFromMainFrame(frame);
}

void CChildFrame::CopyFromMainFrame(const CMainFrame& frame) {
    m_strDeviceName = frame.m_strDeviceName;
    m_nColorNum = frame.m_nColorNum;
    m_bBmpSupport = frame.m_bBmpSupport;
    m_nLcdWidth = frame.m_nLcdWidth;
    m_nLcdHeight = frame.m_nLcdHeight;
    m_dPhyWidth = frame.m_dPhyWidth;
    m_dPhyHeight = frame.m_dPhyHeight;
}

namespace {

// Truncates toward zero; a physical size read from a page file may be anything, so values an
// int cannot hold (and NaN) give 0 and the logical size takes over.
int ToPixels(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= static_cast<double>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(v);
}

}  // namespace

void CChildFrame::RecalcPanelSize() {
    const CSize dpi = GetPixelsPerInch();
    m_cxPanel = ToPixels(dpi.cx * m_dPhyWidth / 25.4);
    m_cyPanel = ToPixels(dpi.cy * m_dPhyHeight / 25.4);
    if (m_cxPanel < m_nLcdWidth)
        m_cxPanel = m_nLcdWidth;
    if (m_cyPanel < m_nLcdHeight)
        m_cyPanel = m_nLcdHeight;
}
