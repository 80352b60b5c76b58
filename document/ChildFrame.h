#pragma once
// The page frame's state that model code reads and writes: its copy of the panel parameters of
// the device it was opened for. The designer's frame window derives from this; tests and
// pages read without a window use it as it stands.

#include "platform/core/Size.h"
#include "platform/core/String.h"

class CMainFrame;

class CChildFrame {
public:
    // Copies the panel parameters from the main frame (the defaults of a fresh main frame when
    // there is none).
    CChildFrame();
    explicit CChildFrame(const CMainFrame& frame);
    virtual ~CChildFrame() = default;
    CChildFrame(const CChildFrame&) = delete;
    CChildFrame& operator=(const CChildFrame&) = delete;

    void CopyFromMainFrame(const CMainFrame& frame);

    // m_cxPanel, m_cyPanel := the physical size in screen pixels (truncated), never below the
    // logical size.
    void RecalcPanelSize();

    // Screen pixels per logical inch; the window gives its screen's.
    virtual CSize GetPixelsPerInch() const { return CSize(96, 96); }

    CString m_strDeviceName;
    int m_nColorNum = 0;
    int m_bBmpSupport = 0;
    int m_nLcdWidth = 0;
    int m_nLcdHeight = 0;
    double m_dPhyWidth = 0.0;  // mm
    double m_dPhyHeight = 0.0;
    int m_cxPanel = 0;  // panel size in screen pixels
    int m_cyPanel = 0;
};
