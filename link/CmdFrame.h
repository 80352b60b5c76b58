#pragma once
// Display command frames. Every frame starts with the escape byte 0x1B and the command byte;
// three forms follow:
//
//   checksum form      1B cmd n p1 .. pn s1 s2   s1 s2 = Sum16 of every byte before, high first
//   plain form         1B cmd p1 .. pn
//   long-address form  1B cmd 0A A0 0A p1 .. pn  (address, count and sub-command fields)
//
// The instruction mode (CZarnApp::m_bLongCmd) chooses among them: a mode-following short
// command is the checksum form in mode 1 and the plain form otherwise; a flash record is the
// long-address form in mode 2, the checksum form in mode 1 and the plain form in mode 0.

#include <initializer_list>
#include <vector>

#include "platform/core/Arrays.h"
#include "platform/core/WinTypes.h"

// Instruction modes.
enum : int {
    CMD_MODE_SHORT = 0,
    CMD_MODE_CHECKSUM = 1,
    CMD_MODE_LONG = 2,
};

// Command bytes of the frames that the dialogs, the download images and the generator send.
enum : BYTE {
    CMD_ESC = 0x1B,
    CMD_RESTART = 0x09,
    CMD_BRIGHTNESS = 0x12,
    CMD_SET_BAUD = 0x1D,
    CMD_GET_TIME = 0x22,
    CMD_PART_BMP = 0x28,
    CMD_SHOW_PICTURE = 0x29,
    CMD_SET_RTC = 0x2C,
    CMD_CLOCK_SWITCH = 0x2D,
    CMD_CONFIG_TEXT = 0x2E,
    CMD_SHOW_PAGE = 0x2F,
    CMD_CLEAR_FILES = 0x31,
    CMD_CHECK_BLOCKS = 0x3B,
    CMD_ITEM_RECT = 0x3C,
    CMD_VERIFY = 0x3F,
    CMD_VIDEO_SOURCE = 0x4A,
    CMD_TOUCH_CALIBRATE = 0x4B,
    CMD_LOGO = 0x5C,
    CMD_DISPLAY_CONFIG = 0x5D,
    CMD_SET_CMD_MODE = 0x5D,
    CMD_GET_VERSION = 0x5E,
    CMD_BUZZER = 0x6A,
    CMD_DISPLAY_STATE = 0x6B,
    CMD_LIST_DIR = 0x71,
    CMD_EDIT_NUMBER = 0x78,
    CMD_BOARD_TEST = 0x79,
    CMD_SHOW_MODE = 0x7A,
    CMD_GOTO_MODE = 0x7F,
    CMD_IMAGE_HEADER = 0x81,
    CMD_PARAM = 0x83,
    CMD_CALL_FUNC = 0x86,
};

// One frame, built parameter by parameter and then written out in its form.
class CmdFrame {
public:
    enum class Form { Checksum, Plain, LongAddress };

    // A mode-following short command: checksum form in mode 1, plain form otherwise.
    static Form ShortForm(int nMode);
    // A flash record: long-address form in mode 2, checksum in mode 1, plain in mode 0.
    static Form RecordForm(int nMode);

    CmdFrame(BYTE byCmd, Form form) : m_byCmd(byCmd), m_form(form) {}
    CmdFrame(BYTE byCmd, Form form, std::initializer_list<BYTE> params)
        : m_byCmd(byCmd), m_form(form), m_params(params) {}

    CmdFrame& Add(BYTE b) {
        m_params.push_back(b);
        return *this;
    }
    CmdFrame& Add(std::initializer_list<BYTE> bytes);
    CmdFrame& Add(const BYTE* p, int n);
    // Two bytes, high byte first, as the frames carry addresses and lengths.
    CmdFrame& AddWord(WORD w);

    BYTE GetCmd() const { return m_byCmd; }
    Form GetForm() const { return m_form; }
    const std::vector<BYTE>& GetParams() const { return m_params; }

    // The frame's bytes. The checksum form holds at most 255 parameters: more is a
    // programming error (std::length_error).
    std::vector<BYTE> Bytes() const;
    int GetLength() const;

    // Appends the frame at the end of a small array (the immediate frames).
    void AppendTo(CByteArray& out) const;
    // Writes the frame into a byte image at allSizeIndex, which it advances; the image must
    // already hold the bytes (std::out_of_range otherwise).
    void PutAt(CByteArray* pImage) const;

private:
    BYTE m_byCmd;
    Form m_form;
    std::vector<BYTE> m_params;
};
