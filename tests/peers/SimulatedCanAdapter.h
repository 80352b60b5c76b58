#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The CAN adapter's side of the protocol, without a transport: it takes request frames,
// records them and answers as it is told. Transports (a pseudo-terminal, UDP, a fake USB
// library) hand it whole frames, or a byte stream that Feed cuts into frames.
//
// Unless told otherwise it acknowledges every command with 0xAA, answers the reference read
// with ReferenceReply(), the status read with StatusReply(), the board read with
// BoardReply(), and a receive request with the units queued by QueueReceived (nothing when
// none are queued). CAN frames (head 0xDD) get no answer. Thread-safe.
class SimulatedCanAdapter {
public:
    static constexpr std::uint8_t kCommandHead = 0xCD;
    static constexpr std::uint8_t kTransmitHead = 0xDD;

    // The answer to command `nCode`: these bytes, or silence for std::nullopt.
    void SetReply(std::uint8_t nCode, std::optional<Bytes> reply);
    // Length of the reference block the adapter sends (16 on serial and USB, 32 on UDP).
    void SetReferenceLength(std::size_t nLength);
    // Received CAN frames, as 13-byte units, for the next receive request.
    void QueueReceived(const Bytes& units);
    // Answers every receive request with the queued units instead of handing them out once.
    void SetRepeatReceived(bool bRepeat);
    // Expects a channel byte after the command code of every request frame (device type 3).
    void SetChannelByte(bool bChannelByte);

    static Bytes ReferenceReply(std::size_t nLength);
    static Bytes StatusReply();
    static Bytes BoardReply();

    // The answer to one whole frame (empty for none). The frame is recorded.
    Bytes Answer(const Bytes& frame);

    // Cuts a serial byte stream into frames (device type 1 framing) and answers each. Bytes that
    // start no known frame are counted as garbage and skipped.
    Bytes Feed(const std::uint8_t* pData, std::size_t n);

    std::vector<Bytes> Requests() const;
    // The data bytes of the CAN frames taken so far, in order, once there are at least nBytes of
    // them or the time is up.
    Bytes WaitTransmitted(std::size_t nBytes, std::chrono::milliseconds timeout) const;
    std::size_t GarbageBytes() const;
    void ClearRequests();

private:
    // Length of the frame at the start of m_pending, 0 when it cannot be known yet, SIZE_MAX when
    // the first byte starts no frame.
    std::size_t FrameLength() const;
    Bytes AnswerLocked(const Bytes& frame);

    Bytes TransmittedLocked() const;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_requestCv;
    std::map<std::uint8_t, std::optional<Bytes>> m_replies;
    std::size_t m_nReferenceLength = 16;
    bool m_bChannelByte = false;
    bool m_bRepeatReceived = false;
    Bytes m_received;
    Bytes m_pending;
    std::vector<Bytes> m_requests;
    std::size_t m_nGarbage = 0;
};
