// The CAN operations: each checks that a device is open, builds its request, runs the exchange
// on the transport of the device type under the adapter lock, and turns the reply into its
// result.

#include <algorithm>
#include <cstring>

#include "canlib/AdapterFrames.h"
#include "canlib/Brelk.h"
#include "canlib/BrelkApp.h"
#include "canlib/BrelkTrace.h"
#include "platform/comm/SteadyWait.h"

namespace {

using std::chrono::milliseconds;
namespace F = AdapterFrames;

// Default padded length of a request on UDP. Operations whose frame has another size overwrite
// nUdpLength after calling Request.
constexpr std::size_t kUdpDatagramLength = 15;

// Types 1, 2 and 4 have one channel, which must be 0; type 3 sends its channel in the frame.
bool ChannelRefused(uint32_t nDeviceType, uint32_t nChannel) {
    return nChannel != 0 && (nDeviceType == BRELK_DEVICE_SERIAL ||
                             nDeviceType == BRELK_DEVICE_USB || nDeviceType == BRELK_DEVICE_UDP);
}

// Relies on the device type constants being consecutive from serial to UDP. It guards the board
// info calls, which take no channel.
bool HasTransport(uint32_t nDeviceType) {
    return nDeviceType >= BRELK_DEVICE_SERIAL && nDeviceType <= BRELK_DEVICE_UDP;
}

// Runs the request on the transport of the type: the reply length, 0 without a transport.
int Exchange(uint32_t nDeviceType, uint32_t nDeviceIndex, const AdapterRequest& request) {
    // The caller must already hold the adapter lock, because the reply lands in the receive buffer
    // that all transports of the device share.
    CAdapterTransport* pTransport = theBrelkApp.m_device.TransportOf(nDeviceType);
    return pTransport ? pTransport->Exchange(request, nDeviceIndex) : 0;
}

// A command whose whole reply is the one byte 0xAA.
int32_t Acknowledged(uint32_t nDeviceType, uint32_t nDeviceIndex, const AdapterRequest& request) {
    const int nReply = Exchange(nDeviceType, nDeviceIndex, request);
    // The length is tested first: with no reply the buffer may still hold an 0xAA from an earlier
    // command, which must not count as an acknowledgement.
    return nReply == 1 && theBrelkApp.m_device.m_receiveBuffer[0] == F::kAck ? 1 : 0;
}

// Fills in what every operation sets. usbWait and udpWait keep the defaults of AdapterRequest
// unless the caller assigns them afterwards.
AdapterRequest Request(std::vector<std::uint8_t> frame, std::size_t nReplyLength,
                       milliseconds serialWait) {
    AdapterRequest request;
    request.frame = std::move(frame);
    request.nUdpLength = kUdpDatagramLength;
    request.nReplyLength = nReplyLength;
    request.serialWait = serialWait;
    return request;
}

// A command without payload that the adapter acknowledges.
int32_t SimpleCommand(uint32_t nDeviceType, uint32_t nDeviceIndex, uint32_t nChannel,
                      std::uint8_t nCode, milliseconds serialWait, milliseconds usbWait) {
    // The lock comes before the m_bOpen test, so no other thread can close the adapter between the
    // test and the exchange.
    CAdapterLock::Holder hold(theBrelkApp.m_lock);
    if (!theBrelkApp.m_device.m_bOpen) {
        return -1;
    }
    if (ChannelRefused(nDeviceType, nChannel)) {
        return 0;
    }
    AdapterRequest request = Request(F::Command(nDeviceType, nChannel, nCode), 1, serialWait);
    request.usbWait = usbWait;
    return Acknowledged(nDeviceType, nDeviceIndex, request);
}

}  // namespace

extern "C" {

// Gives -1 when no device is open, and 0 for a refused channel, a null configuration or a missing
// acknowledgement. The other operations keep the same split between -1 and 0, except that
// VCI_Receive also uses -1 for a transport error.
BRELK_API int32_t VCI_InitCAN(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel,
                              const CanInitRecord* pInitConfig) {
    CAdapterLock::Holder hold(theBrelkApp.m_lock);
    if (!theBrelkApp.m_device.m_bOpen) {
        return -1;
    }
    if (ChannelRefused(DeviceType, Channel) || !pInitConfig) {
        return 0;
    }
    AdapterRequest request =
        Request(F::InitFrame(DeviceType, Channel, *pInitConfig), 1, milliseconds(100));
    // One byte more than the default of 15. CUdpTransport::Send only pads up to this length and
    // never cuts a longer frame.
    request.nUdpLength = 16;
    request.usbWait = milliseconds(40);
    request.udpWait = milliseconds(40);
    return Acknowledged(DeviceType, DeviceIndex, request);
}

BRELK_API int32_t VCI_StartCAN(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel) {
    // The adapter needs this pause before a start, whatever came before it.
    BusyWaitMilliseconds(100);
    // The pause above runs before SimpleCommand takes the lock, so other threads can use the
    // adapter during those 100 ms. It also runs when no device is open.
    return SimpleCommand(DeviceType, DeviceIndex, Channel, F::kStart, milliseconds(50),
                         milliseconds(0));
}

BRELK_API int32_t VCI_ResetCAN(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel) {
    return SimpleCommand(DeviceType, DeviceIndex, Channel, F::kReset, milliseconds(100),
                         milliseconds(0));
}

BRELK_API int32_t VCI_ResumeConfig(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel) {
    return SimpleCommand(DeviceType, DeviceIndex, Channel, F::kResumeConfig, milliseconds(100),
                         milliseconds(50));
}

// The caller's buffer must hold 32 bytes for UDP and 16 for the other types, since no size is
// passed in. The reference type is ignored.
BRELK_API int32_t VCI_GetReference(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel,
                                   uint32_t /*RefType*/, void* pData) {
    CAdapterLock::Holder hold(theBrelkApp.m_lock);
    if (!theBrelkApp.m_device.m_bOpen) {
        return -1;
    }
    if (ChannelRefused(DeviceType, Channel) || !pData) {
        return 0;
    }
    const std::size_t nReply = DeviceType == BRELK_DEVICE_UDP ? 32 : 16;
    const AdapterRequest request =
        Request(F::Command(DeviceType, Channel, F::kGetReference), nReply, milliseconds(200));
    // Only a reply of exactly the expected length is copied, so after a short one the caller's
    // buffer is unchanged.
    if (Exchange(DeviceType, DeviceIndex, request) != static_cast<int>(nReply)) {
        return 0;
    }
    std::memcpy(pData, theBrelkApp.m_device.m_receiveBuffer, nReply);
    return 1;
}

// The inner block limits the lock to the exchange, so the pause for UDP further down does not hold
// up other threads.
BRELK_API int32_t VCI_SetReference(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel,
                                   uint32_t RefType, const void* pData) {
    int32_t nResult;
    {
        CAdapterLock::Holder hold(theBrelkApp.m_lock);
        if (!theBrelkApp.m_device.m_bOpen) {
            return -1;
        }
        // The amount of data depends on the reference type and the channel. A null pData is
        // accepted only when that amount is zero.
        const std::size_t nData = F::ReferenceDataLength(RefType, Channel);
        if (ChannelRefused(DeviceType, Channel) || (nData > 0 && !pData)) {
            return 0;
        }
        std::vector<std::uint8_t> payload{F::ReferenceTypeByte(RefType)};
        const auto* pBytes = static_cast<const std::uint8_t*>(pData);
        // The payload is the type byte followed by the data. With nData of 0 this inserts an empty
        // range, so a null pData is never read.
        payload.insert(payload.end(), pBytes, pBytes + nData);
        AdapterRequest request = Request(F::Command(DeviceType, Channel, F::kSetReference, payload),
                                         1, milliseconds(100));
        // The datagram length follows the data instead of the fixed 15: 4 data bytes ask for 7.
        request.nUdpLength = 3 + nData;
        request.usbWait = milliseconds(50);
        nResult = Acknowledged(DeviceType, DeviceIndex, request);
    }
    // Runs whether or not the adapter acknowledged, but the early returns above skip it.
    if (DeviceType == BRELK_DEVICE_UDP) {
        BusyWaitMilliseconds(50);
    }
    return nResult;
}

BRELK_API int32_t VCI_ReadCANStatus(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel,
                                    CanStatusRecord* pStatus) {
    CAdapterLock::Holder hold(theBrelkApp.m_lock);
    if (!theBrelkApp.m_device.m_bOpen) {
        return -1;
    }
    if (ChannelRefused(DeviceType, Channel) || !pStatus) {
        return 0;
    }
    const AdapterRequest request =
        Request(F::Command(DeviceType, Channel, F::kReadStatus), 8, milliseconds(200));
    // The status record is written only for a complete 8-byte reply; otherwise it keeps its old
    // contents.
    if (Exchange(DeviceType, DeviceIndex, request) != 8) {
        return 0;
    }
    std::memcpy(pStatus->Status, theBrelkApp.m_device.m_receiveBuffer, 8);
    // The reply has no bytes for this field, so it is set here rather than left with whatever the
    // caller had in it.
    pStatus->Reserved = 0;
    return 1;
}

BRELK_API int32_t VCI_ReadBoardInfo(uint32_t DeviceType, uint32_t DeviceIndex,
                                    BoardInfoRecord* pInfo) {
    CAdapterLock::Holder hold(theBrelkApp.m_lock);
    if (!theBrelkApp.m_device.m_bOpen) {
        return -1;
    }
    // There is no channel to check here, so types without a transport are turned away explicitly.
    if (!HasTransport(DeviceType) || !pInfo) {
        return 0;
    }
    // The USB form carries one byte 00 and never a channel byte.
    std::vector<std::uint8_t> frame{F::kCommandHead, F::kReadBoardInfo};
    // The request is thus 3 bytes long on the two USB types and 2 bytes on serial and UDP, before
    // any datagram padding.
    if (DeviceType == BRELK_DEVICE_USB || DeviceType == BRELK_DEVICE_USB_CHANNEL) {
        frame.push_back(0);
    }
    const AdapterRequest request =
        Request(std::move(frame), F::kBoardInfoReplyLength, milliseconds(200));
    // DecodeBoardInfo reads from the shared receive buffer, so a short reply must stop here or
    // bytes of an older reply would be decoded as board data.
    if (Exchange(DeviceType, DeviceIndex, request) != static_cast<int>(F::kBoardInfoReplyLength)) {
        return 0;
    }
    F::DecodeBoardInfo(theBrelkApp.m_device.m_receiveBuffer, *pInfo);
    return 1;
}

BRELK_API int32_t VCI_WriteBoardInfo(uint32_t DeviceType, uint32_t DeviceIndex,
                                     const BoardInfoRecord* pInfo) {
    int32_t nResult;
    {
        CAdapterLock::Holder hold(theBrelkApp.m_lock);
        if (!theBrelkApp.m_device.m_bOpen) {
            return -1;
        }
        if (!HasTransport(DeviceType) || !pInfo) {
            return 0;
        }
        AdapterRequest request = Request(F::BoardInfoFrame(*pInfo), 1, milliseconds(200));
        // Replaces the default of 15 with the length of the board info frame.
        request.nUdpLength = F::kBoardInfoFrameLength;
        // The result is kept in nResult so that the lock is released before the 40 ms pause. That
        // pause also follows a missing acknowledgement.
        nResult = Acknowledged(DeviceType, DeviceIndex, request);
    }
    // The adapter writes its board memory after the acknowledgement.
    BusyWaitMilliseconds(40);
    return nResult;
}

BRELK_API int32_t VCI_Transmit(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel,
                               const CanFrameRecord* pFrame) {
    CAdapterLock::Holder hold(theBrelkApp.m_lock);
    CAdapterDevice& device = theBrelkApp.m_device;
    if (!device.m_bOpen) {
        return -1;
    }
    // The frame is checked before the transport is looked up, so a null or oversized frame is
    // refused even for types that would otherwise take every frame.
    if (!pFrame) {
        return 0;
    }
    // A classic CAN frame carries at most 8 data bytes.
    if (pFrame->DataLen > 8) {
        BrelkTrace("refused a CAN frame with %u data bytes",
                   static_cast<unsigned>(pFrame->DataLen));
        return 0;
    }
    CAdapterTransport* pTransport = device.TransportOf(DeviceType);
    if (!pTransport) {
        return 1;  // the types without a transport take every frame
    }
    if (ChannelRefused(DeviceType, Channel)) {
        return 0;
    }
    // On serial and UDP a 1 means that the frame was sent and the pause after it has passed. No
    // answer is read, so it does not confirm that the frame reached the bus.
    return pTransport->Transmit(F::TransmitFrame(DeviceType, Channel, *pFrame));
}

// Returns the number of frames decoded, 0 when there are none or the arguments are refused, and -1
// when no device is open or the transport fails. The caller's array needs room for
// BRELK_RECEIVE_MAX_FRAMES records.
BRELK_API int32_t VCI_Receive(uint32_t DeviceType, uint32_t DeviceIndex, uint32_t Channel,
                              CanFrameRecord* pFrames) {
    CAdapterLock::Holder hold(theBrelkApp.m_lock);
    CAdapterDevice& device = theBrelkApp.m_device;
    if (!device.m_bOpen) {
        return -1;
    }
    CAdapterTransport* pTransport = device.TransportOf(DeviceType);
    // With nowhere to put frames, asking would only lose them.
    if (!pTransport || ChannelRefused(DeviceType, Channel) || !pFrames) {
        return 0;
    }
    const int nBytes =
        pTransport->Receive(F::Command(DeviceType, Channel, F::kReceive), DeviceIndex);
    // UDP gives a negative count when its socket cannot be waited on; the caller sees the same -1
    // as for a closed device.
    if (nBytes < 0) {
        return -1;
    }
    // Integer division drops an incomplete unit at the end: two whole units and a few stray bytes
    // give 2 frames.
    const std::size_t nUnits = static_cast<std::size_t>(nBytes) / F::kReceiveUnitLength;
    // The receive buffer holds at most BRELK_RECEIVE_MAX_FRAMES units, the caller's array as many.
    const std::size_t nFrames = std::min<std::size_t>(nUnits, BRELK_RECEIVE_MAX_FRAMES);
    // Decoding happens under the lock, because the next exchange on any thread overwrites the
    // receive buffer. Entries beyond nFrames are left untouched.
    for (std::size_t i = 0; i < nFrames; ++i) {
        F::DecodeReceiveUnit(device.m_receiveBuffer + i * F::kReceiveUnitLength, pFrames[i]);
    }
    return static_cast<int32_t>(nFrames);
}

}  // extern "C"
