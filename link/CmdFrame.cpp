/*
 * Collects a command's parameters and lays them out in one of three frame forms. Bytes builds the
 * whole frame and both AppendTo and PutAt send its result, so the layout is decided there;
 * GetLength repeats the same sums and has to change with it.
 */
#include "link/CmdFrame.h"

#include <stdexcept>

#include "items/ByteImage.h"

CmdFrame::Form CmdFrame::ShortForm(int nMode) {
    return nMode == CMD_MODE_CHECKSUM ? Form::Checksum : Form::Plain;
}

CmdFrame::Form CmdFrame::RecordForm(int nMode) {
    switch (nMode) {
        case CMD_MODE_LONG:
            return Form::LongAddress;
        case CMD_MODE_CHECKSUM:
            return Form::Checksum;
        default:
            return Form::Plain;
    }
}

CmdFrame& CmdFrame::Add(std::initializer_list<BYTE> bytes) {
    m_params.insert(m_params.end(), bytes);
    return *this;
}

CmdFrame& CmdFrame::Add(const BYTE* p, int n) {
    if (n > 0) {
        m_params.insert(m_params.end(), p, p + n);
    }
    return *this;
}

CmdFrame& CmdFrame::AddWord(WORD w) {
    // 0x1234 is added as 12 34, the reverse of the low-first order in the text commands.
    m_params.push_back(HIBYTE(w));
    m_params.push_back(LOBYTE(w));
    return *this;
}

std::vector<BYTE> CmdFrame::Bytes() const {
    // The count goes out as a single byte, where 256 would turn into 0.
    if (m_form == Form::Checksum && m_params.size() > 255)
        throw std::length_error("a checksum frame holds at most 255 parameters");
    std::vector<BYTE> bytes;
    bytes.reserve(static_cast<size_t>(GetLength()));
    bytes.push_back(CMD_ESC);
    bytes.push_back(m_byCmd);
    if (m_form == Form::Checksum)
        bytes.push_back(static_cast<BYTE>(m_params.size()));
    else if (m_form == Form::LongAddress)
        for (BYTE b : {0x0A, 0xA0, 0x0A})
            bytes.push_back(b);
    for (BYTE b : m_params)
        bytes.push_back(b);
    if (m_form == Form::Checksum) {
        // Summed before its own two bytes are added, so it covers escape, command, count and
        // parameters.
        const WORD sum = Sum16(bytes.data(), bytes.size());
        bytes.push_back(HIBYTE(sum));
        bytes.push_back(LOBYTE(sum));
    }
    return bytes;
}

int CmdFrame::GetLength() const {
    const int n = static_cast<int>(m_params.size());
    // Three parameters give 8 bytes in the checksum form, 8 in the long-address form and 5 in the
    // plain one.
    switch (m_form) {
        case Form::Checksum:
            return 2 + 1 + n + 2;
        case Form::LongAddress:
            return 2 + 3 + n;
        default:
            return 2 + n;
    }
}

void CmdFrame::AppendTo(CByteArray& out) const {
    for (BYTE b : Bytes()) {
        out.Add(b);
    }
}

void CmdFrame::PutAt(CByteArray* pImage) const {
    const std::vector<BYTE> bytes = Bytes();
    // Checked before writing, so that a frame never lands half in the image.
    if (allSizeIndex < 0 || allSizeIndex + static_cast<int>(bytes.size()) > pImage->GetSize()) {
        throw std::out_of_range("frame beyond the byte image");
    }
    for (BYTE b : bytes) {
        image::Put(pImage, b);
    }
}
