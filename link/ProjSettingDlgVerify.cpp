// The CRC verify frame of an exported image.

#include <algorithm>
#include <optional>
#include <vector>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "link/CmdFrame.h"
#include "link/ProjSettingDlg.h"
#include "platform/core/Prompt.h"

namespace {

// Entry i is the CRC of the nibble i.
constexpr WORD kNibbleTable[16] = {
    0x0000, 0x1021, 0x2042, 0x3063, 0x4084, 0x50A5, 0x60C6, 0x70E7,
    0x8108, 0x9129, 0xA14A, 0xB16B, 0xC18C, 0xD1AD, 0xE1CE, 0xF1EF,
};

// Reads a file in blocks and hands it out a byte or a run at a time.
class FileReader {
public:
    explicit FileReader(CFile& file) : m_file(file) {}

    std::optional<BYTE> Next() {
        if (m_nPos == m_nEnd && !Fill())
            return std::nullopt;
        return m_buffer[m_nPos++];
    }

    // Hands up to n bytes to f, in pieces; returns how many there were.
    template <typename F>
    long long Take(long long n, F f) {
        long long nDone = 0;
        while (nDone < n) {
            if (m_nPos == m_nEnd && !Fill())
                break;
            const size_t nPiece =
                static_cast<size_t>(std::min<long long>(n - nDone, m_nEnd - m_nPos));
            f(m_buffer.data() + m_nPos, nPiece);
            m_nPos += nPiece;
            nDone += static_cast<long long>(nPiece);
        }
        return nDone;
    }

private:
    bool Fill() {
        m_nPos = 0;
        m_nEnd = m_file.Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
        return m_nEnd > 0;
    }

    CFile& m_file;
    std::vector<BYTE> m_buffer = std::vector<BYTE>(64 * 1024);
    size_t m_nPos = 0;
    size_t m_nEnd = 0;
};

// A data record of the image as the walk knows it.
struct RecordShape {
    int nHeader;  // header bytes after 1B and the command
    int nFirst;   // first header byte copied into the frame
    int nCopied;  // header bytes copied
};

// The shape of a record by its command in mode 2, 1 or 0 (any other mode reads as 0); empty
// for commands that are not data records.
std::optional<RecordShape> ShapeOf(BYTE byCmd, int nMode) {
    const int m = (nMode == CMD_MODE_LONG) ? 0 : (nMode == CMD_MODE_CHECKSUM ? 1 : 2);
    switch (byCmd) {
        case CMD_CONFIG_TEXT:
            return RecordShape{7, 1, 2};
        case 0x20: {  // picture over the background
            static constexpr RecordShape kShapes[3] = {{5, 3, 1}, {5, 1, 1}, {2, 0, 1}};
            return kShapes[m];
        }
        case CMD_PART_BMP: {
            static constexpr RecordShape kShapes[3] = {{6, 3, 3}, {6, 1, 3}, {3, 0, 3}};
            return kShapes[m];
        }
        case 0x56: {
            static constexpr RecordShape kShapes[3] = {{5, 3, 2}, {5, 1, 2}, {2, 0, 2}};
            return kShapes[m];
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

WORD CProjSettingDlg::Crc16Ccitt(const BYTE* pData, int n, WORD wCrc) {
    unsigned crc = wCrc;
    for (int i = 0; i < n; ++i) {
        const BYTE b = pData[i];
        unsigned t = ((crc >> 12) ^ (b >> 4)) & 0x0F;
        crc = ((crc << 4) ^ kNibbleTable[t]) & 0xFFFF;
        t = ((crc >> 12) ^ (b & 0x0F)) & 0x0F;
        crc = ((crc << 4) ^ kNibbleTable[t]) & 0xFFFF;
    }
    return static_cast<WORD>(crc);
}

int CProjSettingDlg::FullScreenBlocks(int nWidth, int nHeight, int nColorNum, int b16Bit,
                                      int nBlockBytes) {
    if (nWidth <= 0 || nHeight <= 0 || nBlockBytes <= 0)
        return 0;
    long long nBytes = static_cast<long long>(nWidth) * nHeight;
    if (b16Bit)
        nBytes *= 2;
    else if (nColorNum == 8)
        nBytes /= 2;
    return static_cast<int>((nBytes + nBlockBytes - 1) / nBlockBytes);
}

void CProjSettingDlg::BuildCrcVerifyFrame(const CString& strPath, CByteArray& out) {
    const int nBlock = theApp.m_iPageBytes > 0 ? theApp.m_iPageBytes : 512;
    int nFullBlocks = 0;
    CMainFrame::PageFormat page;
    if (theApp.GetMainFrame() && theApp.GetMainFrame()->GetFirstPageFormat(&page))
        nFullBlocks =
            FullScreenBlocks(page.nWidth, page.nHeight, page.nColorNum, theApp.m_b16Bit, nBlock);

    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyNone)) {
        AfxMessageBox(u8"字库文件丢失");
        return;
    }
    const int nMode = theApp.m_bLongCmd;
    CmdFrame(CMD_VERIFY, CmdFrame::RecordForm(nMode), {0x00}).AppendTo(out);
    out.Add(0);
    out.Add(0);
    const int nStart = out.GetSize();

    FileReader reader(file);
    for (;;) {
        const std::optional<BYTE> b = reader.Next();
        if (!b)
            break;
        if (*b != CMD_ESC)
            continue;
        const std::optional<BYTE> cmd = reader.Next();
        if (!cmd)
            break;
        const std::optional<RecordShape> shape = ShapeOf(*cmd, nMode);
        if (!shape)
            continue;
        BYTE header[7] = {};
        int nRead = 0;
        while (nRead < shape->nHeader) {
            const std::optional<BYTE> h = reader.Next();
            if (!h)
                break;
            header[nRead++] = *h;
        }
        if (nRead < shape->nHeader)
            break;  // the file ends inside a header: no record
        const BYTE* pCopied = header + shape->nFirst;
        out.Add(CMD_ESC);
        out.Add(*cmd);
        for (int i = 0; i < shape->nCopied; ++i)
            out.Add(pCopied[i]);

        long long nBytes = 0;
        switch (*cmd) {
            case CMD_CONFIG_TEXT:
                nBytes = static_cast<long long>(pCopied[0] + 256 * pCopied[1]) * nBlock;
                break;
            case 0x20:
                nBytes = static_cast<long long>(nFullBlocks) * nBlock;
                break;
            case CMD_PART_BMP:
                nBytes = static_cast<long long>(pCopied[2]) * nBlock;
                break;
            default:  // 0x56: blocks of 128, the count a signed byte
                nBytes =
                    std::max(0, static_cast<int>(static_cast<signed char>(pCopied[1]))) * 128LL;
                break;
        }
        WORD crc = 0;
        const long long nGot = reader.Take(nBytes, [&](const BYTE* p, size_t n) {
            crc = Crc16Ccitt(p, static_cast<int>(n), crc);
        });
        out.Add(HIBYTE(crc));
        out.Add(LOBYTE(crc));
        if (nGot < nBytes)
            break;  // the blocks run past the end: what was there is under the CRC
    }
    file.Abort();
    const int nLength = out.GetSize() - nStart;
    out[nStart - 2] = HIBYTE(nLength);
    out[nStart - 1] = LOBYTE(nLength);
}
