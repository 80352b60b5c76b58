#pragma once
// The download job's codes, shared by every folder that asks for a download or builds its
// image: what CZarnApp::m_iDownKind holds, the modes of CZarnApp::m_iDownMode, and the codes the
// download worker reports to its window.

// Job kinds (CZarnApp::m_iDownKind).
enum : int {
    DOWN_FILE = 0,        // the bytes of m_strDownFile as they are
    DOWN_PAGE = 2,        // the page command stream of m_pDownDoc
    DOWN_PROJECT = 4,     // the whole-project image
    DOWN_USER_FONT = 5,   // a user font file
    DOWN_CPU = 6,         // MCU firmware
    DOWN_FONT_LIST = 7,   // the font files of m_arrSendParams
    DOWN_CONFIG = 10,     // a copy of m_arrConfigData
    DOWN_UNICODE = 11,    // header, the Unicode font file, 0xFF fill
    DOWN_PAGE_SHOW = 13,  // the page records of m_arrPageOrder and the show-mode frame
    DOWN_SOUND = 20,      // the sound files of the main frame's sound list
    DOWN_SELECTION = 60,  // the selection's pictures or the page background (the project in
                          // preview mode)
};

// Modes (CZarnApp::m_iDownMode).
enum : int {
    DOWN_MODE_NORMAL = 1,
    DOWN_MODE_FIXTURE = 2,  // production fixture board: image header and fill to flash pages
};

// What the download worker reports to its window: the code and a value.
enum : int {
    PROGRESS_POS = 0,                // value: bytes sent so far
    PROGRESS_DONE = -1,              // the worker has ended
    PROGRESS_START = -2,             // value: the image's byte count
    PROGRESS_TIMEOUT = -3,           // the display stayed busy too long
    PROGRESS_CAN_OPEN_FAILED = -4,   // the CAN adapter did not open
    PROGRESS_CAN_START_FAILED = -5,  // the CAN adapter did not start
};

// Capacity of each part of the whole-project image.
constexpr int MAX_PART_IMAGE = 30000000;
