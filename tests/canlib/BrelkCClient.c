/* A C program that uses Brelk through its header alone, against the adapter that
   udp_adapter_host runs on 127.0.0.1. Exits with 0 when every call gave what it should. */
#include <stdio.h>
#include <string.h>

#include "Brelk.h"

/* The prototypes as the library documents them: a declaration that does not match the header's
   is a compile error, so a program written from the documentation calls what the library has. */
int32_t VCI_Receive(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel,
                    CanFrameRecord* pFrames);
int32_t VCI_FindQvUsbDevice(BoardInfoRecord* pInfo);

_Static_assert(sizeof(CanFrameRecord) == 24, "CanFrameRecord is 24 bytes");
_Static_assert(sizeof(CanInitRecord) == 18, "CanInitRecord is 18 bytes");
_Static_assert(sizeof(BoardInfoRecord) == 35, "BoardInfoRecord is 35 bytes");
_Static_assert(sizeof(CanStatusRecord) == 12, "CanStatusRecord is 12 bytes");

#define ADAPTER 0x7F000001u /* 127.0.0.1 */

static int failures = 0;

static void expect(int ok, const char* what) {
    if (!ok) {
        fprintf(stderr, "failed: %s\n", what);
        ++failures;
    }
}

int main(void) {
    CanInitRecord init;
    CanFrameRecord frame;
    CanFrameRecord received[BRELK_RECEIVE_MAX_FRAMES];
    BoardInfoRecord board;
    int32_t n;

    expect(VCI_OpenDevice(BRELK_DEVICE_UDP, ADAPTER, 0) == 1, "open");

    memset(&init, 0, sizeof init);
    init.Value0 = 0x80000000u;
    init.Value1 = 0xFFFFFFFFu;
    init.Param[0] = 0x00; /* frame byte 3 */
    init.Param[1] = 0x03; /* frame byte 12 */
    init.Param[2] = 0x1C; /* frame byte 13 */
    init.Param[3] = 0x00; /* frame byte 14 */
    init.Param[4] = 0x00; /* frame byte 2 */
    init.Param[5] = 0x00; /* frame byte 15 */
    expect(VCI_InitCAN(BRELK_DEVICE_UDP, ADAPTER, 0, &init) == 1, "init");
    expect(VCI_StartCAN(BRELK_DEVICE_UDP, ADAPTER, 0) == 1, "start");

    memset(&frame, 0, sizeof frame);
    frame.ID[0] = 0x12;
    frame.ID[1] = 0x34;
    frame.DataLen = 3;
    frame.Data[0] = 1;
    frame.Data[1] = 2;
    frame.Data[2] = 3;
    expect(VCI_Transmit(BRELK_DEVICE_UDP, ADAPTER, 0, &frame) == 1, "transmit");

    /* The library waits 100 ms for the frames; a busy machine may need another request. */
    n = 0;
    for (int i = 0; i < 10 && n != 2; ++i) {
        memset(received, 0, sizeof received);
        n = VCI_Receive(BRELK_DEVICE_UDP, ADAPTER, 0, received);
    }
    expect(n == 2, "receive two frames");
    expect(received[0].ExternFlag == 0 && received[0].RemoteFlag == 0 && received[0].DataLen == 2,
           "first frame: standard data frame of two bytes");
    expect(received[0].ID[0] == 0x24 && received[0].ID[1] == 0x60, "first frame identifier");
    expect(received[0].Data[0] == 0xAB && received[0].Data[1] == 0xCD, "first frame data");
    expect(received[1].ExternFlag == 1 && received[1].RemoteFlag == 1 && received[1].DataLen == 0,
           "second frame: extended remote frame");
    expect(memcmp(received[1].ID, "\x11\x22\x33\x44", 4) == 0, "second frame identifier");

    memset(&board, 0, sizeof board);
    expect(VCI_ReadBoardInfo(BRELK_DEVICE_UDP, ADAPTER, &board) == 1, "read board information");
    expect(board.Word0 == 0x0102 && board.Word1 == 0x0304 && board.Word4 == 0x0506, "board words");
    expect(board.Word2 == 0x0310 && board.Word3 == 0x0510, "library words");
    expect(board.Byte10 == 0x07, "board byte");
    expect(memcmp(board.Text8, "SN123456", 8) == 0, "board serial text");
    expect(memcmp(board.Text16, "BRELK-ADAPTER-01", 16) == 0, "board type text");

    expect(VCI_CloseDevice(BRELK_DEVICE_UDP, ADAPTER) == 1, "close");
    expect(VCI_ResetCAN(BRELK_DEVICE_UDP, ADAPTER, 0) == -1, "no device after the close");

    return failures == 0 ? 0 : 1;
}
