/*
 * Brelk: driver library of the USB-CAN adapter.
 *
 * The adapter is reached over a serial port, USB or UDP, chosen by the device type of each call.
 * One adapter is open per process at a time; every call may come from any thread. Records are
 * owned by the caller and are read or written only during the call.
 *
 * Results: 1 success; 0 failure (the adapter did not answer as expected, a transport call
 * failed, an argument was refused); -1 when no device is open (every call but the open, the
 * close, the search and the stubs checks this first). VCI_Receive returns a frame count.
 *
 * Every byte layout below is exact: the records are packed, multi-byte fields are in the
 * machine's byte order unless stated otherwise.
 */
#ifndef BRELK_H
#define BRELK_H

#include <stdint.h>

#if defined(BRELK_BUILDING)
#define BRELK_API __attribute__((visibility("default")))
#else
#define BRELK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Device types: the first argument of every call. The device index is the port number - 1
   on the serial type (0 = COM1), the USB device number on the USB types, and the adapter's IPv4
   address, most significant byte first, on UDP (192.168.1.100 is 0xC0A80164). Types 5 to 10
   open without a transport; operations on them send nothing. */
#define BRELK_DEVICE_SERIAL 1
#define BRELK_DEVICE_USB 2
#define BRELK_DEVICE_USB_CHANNEL 3 /* USB with the channel sent in every frame */
#define BRELK_DEVICE_UDP 4

/* Frames one VCI_Receive can bring at most (3000-byte reply of 13-byte units): the caller's
   frame array must hold this many records. */
#define BRELK_RECEIVE_MAX_FRAMES 230

/* VCI_FindQvUsbDevice writes four characters per adapter from this byte of the record on, for
   at most four adapters: the caller's record must hold BRELK_FIND_RECORD_SIZE bytes. */
#define BRELK_ADAPTER_STRING_OFFSET 35
#define BRELK_ADAPTER_STRING_LENGTH 4
#define BRELK_FIND_MAX_ADAPTERS 4
#define BRELK_FIND_RECORD_SIZE \
    (BRELK_ADAPTER_STRING_OFFSET + BRELK_ADAPTER_STRING_LENGTH * BRELK_FIND_MAX_ADAPTERS)

#pragma pack(push, 1)

/* One CAN frame (24 bytes): an element of VCI_Transmit's and VCI_Receive's records. */
typedef struct CanFrameRecord {
    uint8_t ID[4];       /* 0-3: identifier bytes in the order they travel; standard frames use
                            bytes 0-1 */
    uint8_t Unused[6];   /* 4-9: not read or written by the library */
    uint8_t RemoteFlag;  /* 10: nonzero for a remote frame */
    uint8_t ExternFlag;  /* 11: nonzero for a 29-bit identifier */
    uint8_t DataLen;     /* 12: 0 to 8 */
    uint8_t Data[8];     /* 13-20 */
    uint8_t Reserved[3]; /* 21-23: not read or written by the library */
} CanFrameRecord;

/* Configuration of VCI_InitCAN (18 bytes). Frame positions are those of the init request
   CD 02 without a channel byte. */
typedef struct CanInitRecord {
    uint32_t Value0;   /* 0-3: frame bytes 4-7, most significant byte first */
    uint32_t Value1;   /* 4-7: frame bytes 8-11, most significant byte first */
    uint32_t Reserved; /* 8-11: not sent */
    uint8_t Param[6];  /* 12-17: frame bytes 3, 12, 13, 14, 2 and 15 in that order */
} CanInitRecord;

/* Board information (35 bytes) of VCI_ReadBoardInfo and VCI_WriteBoardInfo. The 16-bit fields
   travel high byte first. */
typedef struct BoardInfoRecord {
    uint16_t Word0;  /* 0-1: reply bytes 0-1 / frame bytes 2-3 */
    uint16_t Word1;  /* 2-3: reply bytes 2-3 / frame bytes 4-5 */
    uint16_t Word2;  /* 4-5: set to 0x0310 on read; not sent */
    uint16_t Word3;  /* 6-7: set to 0x0510 on read; not sent */
    uint16_t Word4;  /* 8-9: reply bytes 4-5 / frame bytes 6-7 */
    uint8_t Byte10;  /* 10: reply byte 6 / frame byte 8 */
    char Text8[8];   /* 11-18: reply bytes 8-15 / frame bytes 10-17 */
    char Text16[16]; /* 19-34: reply bytes 16-31 / frame bytes 18-33 */
} BoardInfoRecord;

/* CAN status of VCI_ReadCANStatus (12 bytes). */
typedef struct CanStatusRecord {
    uint8_t Status[8]; /* 0-7: the adapter's eight status bytes as received */
    uint32_t Reserved; /* 8-11: set to 0 */
} CanStatusRecord;

#pragma pack(pop)

/* Opens the adapter, closing whatever was open before. BaudRate is used by the serial type.
   1 open; 0 the USB device did not open or the UDP adapter did not acknowledge (a 4-byte UDP
   answer gives the OR of its bytes instead, never 1); -1 an unknown device type or a serial
   port that does not open. After any result but 1 no device is open. */
BRELK_API int32_t VCI_OpenDevice(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t BaudRate);

/* Closes the transport of the type and forgets the open device. 1, or 0 when the USB close
   fails (the device then stays open). */
BRELK_API int32_t VCI_CloseDevice(uint32_t DeviceType, uint32_t DeviceIndex);

/* Configures the CAN controller. Channel must be 0 except on BRELK_DEVICE_USB_CHANNEL. */
BRELK_API int32_t VCI_InitCAN(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel,
                              const CanInitRecord* pInitConfig);

BRELK_API int32_t VCI_ResumeConfig(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel);

/* Types 1 to 4 only. */
BRELK_API int32_t VCI_WriteBoardInfo(uint32_t DeviceType, uint32_t DeviceIndex,
                                     const BoardInfoRecord* pInfo);

/* Types 1 to 4 only. pInfo is written only on success. */
BRELK_API int32_t VCI_ReadBoardInfo(uint32_t DeviceType, uint32_t DeviceIndex,
                                    BoardInfoRecord* pInfo);

/* Does nothing; 0. */
BRELK_API int32_t VCI_ReadErrInfo(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel,
                                  void* pErrInfo);

BRELK_API int32_t VCI_ReadCANStatus(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel,
                                    CanStatusRecord* pStatus);

/* Reads the adapter's reference block into pData, which must hold 32 bytes (16 are written
   over serial and USB, 32 over UDP). RefType is not sent. */
BRELK_API int32_t VCI_GetReference(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel,
                                   uint32_t RefType, void* pData);

/* Sends reference data: 1 byte for types 0, 1, 13, 14; 4 for 2, 6, 16, 20; 3 for 10; 15 for 15
   (sent with the type byte 0); for any other type as many bytes as Channel says, at most 15. */
BRELK_API int32_t VCI_SetReference(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel,
                                   uint32_t RefType, const void* pData);

/* Do nothing; 0. */
BRELK_API int32_t VCI_GetReceiveNum(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel);
BRELK_API int32_t VCI_ClearBuffer(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel);

/* Starts the CAN controller; always waits 100 ms first. */
BRELK_API int32_t VCI_StartCAN(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel);

BRELK_API int32_t VCI_ResetCAN(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel);

/* Hands one frame to the adapter (no reply). 0 when DataLen is above 8 or the transport fails;
   types 5 to 10 give 1 and send nothing. */
BRELK_API int32_t VCI_Transmit(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel,
                               const CanFrameRecord* pFrame);

/* Fetches the frames the adapter has received and writes them into pFrames, which must hold
   BRELK_RECEIVE_MAX_FRAMES records (one reply never brings more). Result: the number of frames
   written, 0 on a failed exchange, -1 when no device is open or the UDP wait for the reply
   fails. */
BRELK_API int32_t VCI_Receive(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel,
                              CanFrameRecord* pFrames);

/* Counts the attached USB adapters and writes the first four characters of each one's device
   string (zero filled) at byte BRELK_ADAPTER_STRING_OFFSET + 4 * i of the buffer at pInfo, for
   the first BRELK_FIND_MAX_ADAPTERS adapters; the buffer must hold BRELK_FIND_RECORD_SIZE bytes
   (more than a BoardInfoRecord). A null pInfo only counts. Result: the number of adapters
   attached (possibly more than were written), 0 when the search fails. */
BRELK_API int32_t VCI_FindQvUsbDevice(BoardInfoRecord* pInfo);

#ifdef __cplusplus
}
#endif

#endif /* BRELK_H */
