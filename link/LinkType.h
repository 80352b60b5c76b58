#pragma once

// Link types: the values of CZarnApp::m_iLinkType.
enum : int {
    LINK_SERIAL = 0,    // serial port through the serial control
    LINK_PARALLEL = 1,  // printer port
    LINK_USB = 2,       // USB display, through its write pipe
    LINK_CAN = 3,       // USB-CAN adapter through Brelk (download worker only)
    LINK_NONE = 4,      // no link: downloads send nothing; the settings dialog never sets it
};
