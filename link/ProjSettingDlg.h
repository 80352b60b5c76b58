#pragma once
// The project management dialog's link services: the immediate sender of short display
// commands, the serial rate, the writer of images saved instead of sent, and the CRC verify
// frame of an exported image. Other windows use them through a temporary object of this class
// that is never shown. The dialog's window is built on top of this class.

#include "platform/core/Arrays.h"
#include "platform/core/File.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CProjSettingDlg {
public:
    // Bytes the serial writer hands to the control at a time.
    static constexpr int kSerialChunk = 1024;

    // Sends the bytes over the current link and empties the array. Nothing happens while
    // images go to files; nothing is sent on the CAN link or without a link. A link that does
    // not open, and a write that fails, are reported to the user.
    void SendToDisplay(CByteArray& arr);

    // The writers. Serial: 1 sent, -1 failed (reported). Parallel: the bytes sent, 0 when the
    // display stayed busy past the time-out, -1 when the port cannot be had. USB: 1 sent, -1
    // failed.
    int SerialSend(const CByteArray& arr);
    int ParallelSend(const CByteArray& arr);
    int UsbSend(const CByteArray& arr);

    // Shows the picture of the item selected on the page in CZarnApp::m_pDownDoc at the item's
    // place (1B 29, checksum form in every mode). An item without a picture sends nothing.
    // Defined with the downloads (download/ProjSettingDlgShow.cpp), which see the page.
    void ShowSelectedPicture();

    // Waits n microseconds (nothing below 1) on the link's clock.
    static void DelayMicroseconds(int n);

    // Opens the serial control's port if it is closed and sets it to "<rate>,n,8,1", leaving it
    // open. 1 when the port takes the rate, 0 when not (the caller says so).
    int SetSerialSettings(int nBaudRate);

    // Writes an image built at the running index into an open file: allSizeIndex bytes of the
    // array, or the whole array while allSizeIndex is below 4. 1; a write that fails throws
    // CFileException.
    static int WriteStreamToFile(CFile& file, const CByteArray& arr);

    // Appends the string's bytes, without a terminator.
    static void AppendStringBytes(const CString& str, CByteArray& out);

    // CRC-16/XMODEM (polynomial 0x1021, no reflection, no final XOR), a nibble at a time,
    // continuing from wCrc: chaining blocks gives the CRC of their concatenation. "123456789"
    // from 0 gives 0x31C3.
    static WORD Crc16Ccitt(const BYTE* pData, int n, WORD wCrc);

    // Appends the verify frame of an exported image file: the head of the instruction mode,
    // the records' length L (high byte first), then for every data record of the file 1B, its
    // command, its address bytes and the CRC of its data blocks (high byte first). A file that
    // does not open is reported and nothing is appended.
    void BuildCrcVerifyFrame(const CString& strPath, CByteArray& out);

    // Flash blocks of nBlockBytes that one full-screen picture of the page takes: width x
    // height bytes, doubled for 16-bit colour, halved for 8 colours.
    static int FullScreenBlocks(int nWidth, int nHeight, int nColorNum, int b16Bit,
                                int nBlockBytes);

    // Waits until the serial control reports the chunk of nBytes sent; false after the line
    // time of the chunk plus the link's time-out.
    static bool WaitForSendDone(int nBytes);
};
