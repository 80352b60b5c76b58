#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "canlib/Brelk.h"

// Frames of the adapter protocol. A request is 0xCD, the command code and its payload; on device
// type 3 a channel byte follows the code. A CAN frame to send has the head 0xDD instead and no
// reply; on device type 3 its channel byte is frame byte 1.
namespace AdapterFrames {

constexpr std::uint8_t kCommandHead = 0xCD;
constexpr std::uint8_t kTransmitHead = 0xDD;
constexpr std::uint8_t kAck = 0xAA;

constexpr std::uint8_t kStart = 0x01;
constexpr std::uint8_t kInit = 0x02;
constexpr std::uint8_t kReset = 0x03;
constexpr std::uint8_t kGetReference = 0x04;
constexpr std::uint8_t kSetReference = 0x05;
constexpr std::uint8_t kReadStatus = 0x06;
constexpr std::uint8_t kReadBoardInfo = 0x08;
constexpr std::uint8_t kWriteBoardInfo = 0x09;
constexpr std::uint8_t kResumeConfig = 0x0A;
constexpr std::uint8_t kReceive = 0x0B;
constexpr std::uint8_t kProbe = 0x0D;

constexpr std::size_t kTransmitLength = 14;  // without the channel byte of type 3
constexpr std::size_t kReceiveUnitLength = 13;
constexpr std::size_t kBoardInfoReplyLength = 32;
constexpr std::size_t kBoardInfoFrameLength = 34;
constexpr std::size_t kMaxReferenceData = 15;

// CD, the code, the channel byte when the device type carries one, the payload.
std::vector<std::uint8_t> Command(std::uint32_t nDeviceType, std::uint32_t nChannel,
                                  std::uint8_t nCode,
                                  const std::vector<std::uint8_t>& payload = {});

// CD 02 and the 14 bytes taken from the init record.
std::vector<std::uint8_t> InitFrame(std::uint32_t nDeviceType, std::uint32_t nChannel,
                                    const CanInitRecord& init);

// Data bytes of a reference type for VCI_SetReference (at most 15), and the type byte sent.
std::size_t ReferenceDataLength(std::uint32_t nRefType, std::uint32_t nChannel);
std::uint8_t ReferenceTypeByte(std::uint32_t nRefType);

// The 14-byte CAN frame (15 on type 3). The record's DataLen must be 8 or less.
std::vector<std::uint8_t> TransmitFrame(std::uint32_t nDeviceType, std::uint32_t nChannel,
                                        const CanFrameRecord& frame);

// One 13-byte unit of a receive reply into a frame record; leaves bytes 4-9 and 21-23 alone.
void DecodeReceiveUnit(const std::uint8_t* pUnit, CanFrameRecord& frame);

// The 32-byte board reply into the record, and the record into the 34-byte write frame.
void DecodeBoardInfo(const std::uint8_t* pReply, BoardInfoRecord& info);
std::vector<std::uint8_t> BoardInfoFrame(const BoardInfoRecord& info);

}  // namespace AdapterFrames
