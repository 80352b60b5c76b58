/*
 * Translates between the caller's packed records and the adapter's byte layouts, without any I/O
 * or kept state. Requests start from Command, except the CAN and board-info frames, which are laid
 * out at fixed offsets. The decoders trust the caller to pass a complete unit or reply, as they
 * get no length.
 */
#include "canlib/AdapterFrames.h"

#include <algorithm>
#include <cstring>

namespace AdapterFrames {

namespace {

// Shifts rather than copies, so the result is the same on any host: 0x12345678 becomes 12 34 56
// 78.
void PutBig32(std::uint8_t* p, std::uint32_t nValue) {
    p[0] = static_cast<std::uint8_t>(nValue >> 24);
    p[1] = static_cast<std::uint8_t>(nValue >> 16);
    p[2] = static_cast<std::uint8_t>(nValue >> 8);
    p[3] = static_cast<std::uint8_t>(nValue);
}

void PutBig16(std::uint8_t* p, std::uint16_t nValue) {
    p[0] = static_cast<std::uint8_t>(nValue >> 8);
    p[1] = static_cast<std::uint8_t>(nValue);
}

std::uint16_t Big16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

}  // namespace

std::vector<std::uint8_t> Command(std::uint32_t nDeviceType, std::uint32_t nChannel,
                                  std::uint8_t nCode, const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> frame{kCommandHead, nCode};
    // The channel byte moves the payload one place on: its first byte is frame byte 3 instead of
    // 2.
    if (nDeviceType == BRELK_DEVICE_USB_CHANNEL) {
        frame.push_back(static_cast<std::uint8_t>(nChannel));
    }
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

std::vector<std::uint8_t> InitFrame(std::uint32_t nDeviceType, std::uint32_t nChannel,
                                    const CanInitRecord& init) {
    // Payload positions 0-13 are frame bytes 2-15 of the form without a channel byte.
    std::vector<std::uint8_t> payload(14);
    payload[0] = init.Param[4];
    payload[1] = init.Param[0];
    PutBig32(&payload[2], init.Value0);
    PutBig32(&payload[6], init.Value1);
    payload[10] = init.Param[1];
    payload[11] = init.Param[2];
    payload[12] = init.Param[3];
    payload[13] = init.Param[5];
    return Command(nDeviceType, nChannel, kInit, payload);
}

std::size_t ReferenceDataLength(std::uint32_t nRefType, std::uint32_t nChannel) {
    switch (nRefType) {
        case 0:
        case 1:
        case 13:
        case 14:
            return 1;
        case 2:
        case 6:
        case 16:
        case 20:
            return 4;
        case 10:
            return 3;
        case 15:
            return 15;
        default:
            // Here the channel argument serves as the length: 0 sends no data, 20 is cut to 15.
            return std::min<std::size_t>(nChannel, kMaxReferenceData);
    }
}

std::uint8_t ReferenceTypeByte(std::uint32_t nRefType) {
    return nRefType == 15 ? 0 : static_cast<std::uint8_t>(nRefType);
}

std::vector<std::uint8_t> TransmitFrame(std::uint32_t nDeviceType, std::uint32_t nChannel,
                                        const CanFrameRecord& frame) {
    // The cap keeps the copy below inside both the record's Data and the frame.
    const std::size_t nLength = std::min<std::size_t>(frame.DataLen, 8);
    std::vector<std::uint8_t> out(kTransmitLength, 0);
    out[0] = kTransmitHead;
    out[1] = static_cast<std::uint8_t>(nLength);
    if (frame.RemoteFlag) {
        out[1] |= 0x40;
    }
    std::size_t nData;
    // The second byte holds the length in its low bits and the flags on top: an extended remote
    // frame of 8 bytes gives 0xC8. An extended identifier puts the data at 6, so 8 bytes end
    // exactly at 14; a standard one leaves the last two bytes zero.
    if (frame.ExternFlag) {
        out[1] |= 0x80;
        std::memcpy(&out[2], frame.ID, 4);
        nData = 6;
    } else {
        std::memcpy(&out[2], frame.ID, 2);
        nData = 4;
    }
    std::memcpy(&out[nData], frame.Data, nLength);
    if (nDeviceType == BRELK_DEVICE_USB_CHANNEL) {
        // Inserted last, so that the fixed offsets above hold for every device type.
        out.insert(out.begin() + 1, static_cast<std::uint8_t>(nChannel));
    }
    return out;
}

void DecodeReceiveUnit(const std::uint8_t* pUnit, CanFrameRecord& frame) {
    // Four bits can say up to 15; a record carries eight data bytes.
    frame.DataLen = std::min<std::uint8_t>(pUnit[0] & 0x0F, 8);
    frame.RemoteFlag = (pUnit[0] >> 6) & 1;
    frame.ExternFlag = (pUnit[0] >> 7) & 1;
    if (frame.ExternFlag) {
        std::memcpy(frame.ID, pUnit + 1, 4);
        // All eight data bytes are copied whatever DataLen says; bytes past it carry no frame
        // data. With the flag byte and identifier this reads 1 + 4 + 8 = 13 bytes, the whole unit.
        std::memcpy(frame.Data, pUnit + 5, 8);
    } else {
        // An 11-bit identifier: only the top three bits of its second byte count.
        frame.ID[0] = pUnit[1];
        frame.ID[1] = pUnit[2] & 0xE0;
        frame.ID[2] = 0;
        frame.ID[3] = 0;
        std::memcpy(frame.Data, pUnit + 3, 8);
    }
}

void DecodeBoardInfo(const std::uint8_t* pReply, BoardInfoRecord& info) {
    info.Word0 = Big16(pReply + 0);
    info.Word1 = Big16(pReply + 2);
    // These two words are constants, not taken from the reply.
    info.Word2 = 0x0310;
    info.Word3 = 0x0510;
    info.Word4 = Big16(pReply + 4);
    info.Byte10 = pReply[6];
    // Reply byte 7 is skipped. Both texts are copied at full width, so a terminating zero is not
    // guaranteed.
    std::memcpy(info.Text8, pReply + 8, 8);
    std::memcpy(info.Text16, pReply + 16, 16);
}

std::vector<std::uint8_t> BoardInfoFrame(const BoardInfoRecord& info) {
    std::vector<std::uint8_t> frame(kBoardInfoFrameLength, 0);
    frame[0] = kCommandHead;
    frame[1] = kWriteBoardInfo;
    PutBig16(&frame[2], info.Word0);
    PutBig16(&frame[4], info.Word1);
    PutBig16(&frame[6], info.Word4);
    frame[8] = info.Byte10;
    frame[9] = 0;
    std::memcpy(&frame[10], info.Text8, 8);
    std::memcpy(&frame[18], info.Text16, 16);
    return frame;
}

}  // namespace AdapterFrames
