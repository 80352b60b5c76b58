/*
 * Turns request frames into canned replies, with all state behind one mutex. Whole frames enter
 * through Answer and byte streams through Feed, which gathers bytes in m_pending, asks FrameLength
 * where the next frame ends and hands each complete one to AnswerLocked. There the frame is
 * recorded, waiters are woken and the reply is chosen, an override from SetReply before the
 * built-in one. The private helpers take no lock: their callers must hold m_mutex, which is not
 * recursive.
 */
#include "tests/peers/SimulatedCanAdapter.h"

#include <algorithm>
#include <cstdint>

// An entry holding std::nullopt means silence, while a missing entry leaves the built-in answer in
// force. Setting a code again replaces its entry.
void SimulatedCanAdapter::SetReply(std::uint8_t nCode, std::optional<Bytes> reply) {
    std::lock_guard lock(m_mutex);
    m_replies[nCode] = std::move(reply);
}

void SimulatedCanAdapter::SetReferenceLength(std::size_t nLength) {
    std::lock_guard lock(m_mutex);
    m_nReferenceLength = nLength;
}

void SimulatedCanAdapter::QueueReceived(const Bytes& units) {
    std::lock_guard lock(m_mutex);
    m_received.insert(m_received.end(), units.begin(), units.end());
}

void SimulatedCanAdapter::SetRepeatReceived(bool bRepeat) {
    std::lock_guard lock(m_mutex);
    m_bRepeatReceived = bRepeat;
}

void SimulatedCanAdapter::SetChannelByte(bool bChannelByte) {
    std::lock_guard lock(m_mutex);
    m_bChannelByte = bChannelByte;
}

// The bytes count up from 0x40, so a length of 16 gives 0x40 to 0x4F; beyond 192 bytes the cast
// wraps them round to 0x00.
Bytes SimulatedCanAdapter::ReferenceReply(std::size_t nLength) {
    Bytes reply(nLength);
    for (std::size_t i = 0; i < nLength; ++i) {
        reply[i] = static_cast<std::uint8_t>(0x40 + i);
    }
    return reply;
}

Bytes SimulatedCanAdapter::StatusReply() {
    return {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
}

Bytes SimulatedCanAdapter::BoardReply() {
    // Two version words, a third word, a count byte, a reserved byte, 8 + 16 characters.
    Bytes reply{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xEE};
    const char* pszText = "SN123456BRELK-ADAPTER-01";
    // Takes the 24 characters without the terminating zero, which makes the reply 32 bytes long
    // together with the 8 before them.
    reply.insert(reply.end(), pszText, pszText + 24);
    return reply;
}

Bytes SimulatedCanAdapter::Answer(const Bytes& frame) {
    std::lock_guard lock(m_mutex);
    return AnswerLocked(frame);
}

Bytes SimulatedCanAdapter::AnswerLocked(const Bytes& frame) {
    // Recorded before it is judged, so CAN frames and frames that get no answer show up in
    // Requests too.
    m_requests.push_back(frame);
    m_requestCv.notify_all();
    if (frame.size() < 2 || frame[0] != kCommandHead) {
        return {};  // a CAN frame, or nothing the adapter understands
    }
    const std::uint8_t nCode = frame[1];
    if (const auto it = m_replies.find(nCode); it != m_replies.end()) {
        return it->second.value_or(Bytes{});
    }
    switch (nCode) {
        case 0x04:
            return ReferenceReply(m_nReferenceLength);
        case 0x06:
            return StatusReply();
        case 0x08:
            return BoardReply();
        case 0x0B: {
            if (m_bRepeatReceived) {
                return m_received;
            }
            // The swap empties the queue: the units go out once, and the next receive request gets
            // an empty reply unless more were queued.
            Bytes units;
            units.swap(m_received);
            return units;
        }
        default:
            return {0xAA};
    }
}

std::size_t SimulatedCanAdapter::FrameLength() const {
    if (m_pending.empty()) {
        return 0;
    }
    const std::size_t nChannel = m_bChannelByte ? 1 : 0;
    if (m_pending[0] == kTransmitHead) {
        return 14 + nChannel;
    }
    if (m_pending[0] != kCommandHead) {
        return SIZE_MAX;
    }
    if (m_pending.size() < 2) {
        return 0;
    }
    switch (m_pending[1]) {
        case 0x01:
        case 0x03:
        case 0x04:
        case 0x06:
        case 0x0A:
        case 0x0B:
        case 0x0D:
            return 2 + nChannel;
        case 0x08:
            return 2;
        case 0x02:
            return 16 + nChannel;
        case 0x09:
            return 34;
        case 0x05: {
            // The data length follows from the type byte; on a stream the long form of type 15,
            // which is sent with the type byte 0, cannot be told from type 0.
            if (m_pending.size() < 3 + nChannel) {
                return 0;
            }
            // Without a channel byte, CD 05 02 is type 2 and the frame is 7 bytes long, four of
            // them after the type. With one, the type sits at index 3 and the length is 8.
            switch (m_pending[2 + nChannel]) {
                case 0:
                case 1:
                case 13:
                case 14:
                    return 4 + nChannel;
                case 2:
                case 6:
                case 16:
                case 20:
                    return 7 + nChannel;
                case 10:
                    return 6 + nChannel;
                default:
                    return 3 + nChannel;
            }
        }
        default:
            return SIZE_MAX;
    }
}

Bytes SimulatedCanAdapter::Feed(const std::uint8_t* pData, std::size_t n) {
    std::lock_guard lock(m_mutex);
    m_pending.insert(m_pending.end(), pData, pData + n);
    Bytes replies;
    // One call may complete several frames or none. Their replies are joined in order, and a
    // partial frame stays in m_pending for the next call.
    for (;;) {
        const std::size_t nLength = FrameLength();
        if (nLength == SIZE_MAX) {
            // Only one byte is dropped before trying again, so a head right after noise is still
            // found. After an unknown command code the 0xCD goes first and the code byte is then
            // judged as a head itself. FrameLength gives SIZE_MAX only when m_pending is not
            // empty, so there is a byte to erase.
            m_pending.erase(m_pending.begin());
            ++m_nGarbage;
            continue;
        }
        if (nLength == 0 || m_pending.size() < nLength) {
            break;
        }
        const Bytes frame(m_pending.begin(),
                          m_pending.begin() + static_cast<std::ptrdiff_t>(nLength));
        m_pending.erase(m_pending.begin(),
                        m_pending.begin() + static_cast<std::ptrdiff_t>(nLength));
        const Bytes reply = AnswerLocked(frame);
        replies.insert(replies.end(), reply.begin(), reply.end());
    }
    return replies;
}

std::vector<Bytes> SimulatedCanAdapter::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

// The low nibble of the second byte is the data count, and the data is read from the fifth byte
// on. DD 03 12 34 01 02 03 plus padding gives 01 02 03; a count of 15 in a 14-byte frame is capped
// at 10.
Bytes SimulatedCanAdapter::TransmittedLocked() const {
    Bytes data;
    for (const Bytes& r : m_requests)
        if (r.size() >= 4 && r[0] == kTransmitHead)
            data.insert(data.end(), r.begin() + 4,
                        r.begin() + 4 + std::min<std::size_t>(r[1] & 0x0F, r.size() - 4));
    return data;
}

Bytes SimulatedCanAdapter::WaitTransmitted(std::size_t nBytes,
                                           std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    // AnswerLocked notifies after each recorded frame, and the predicate counts afresh from
    // m_requests. When the time runs out the shorter data is returned, so the caller has to check
    // the size.
    m_requestCv.wait_for(lock, timeout, [&] { return TransmittedLocked().size() >= nBytes; });
    return TransmittedLocked();
}

std::size_t SimulatedCanAdapter::GarbageBytes() const {
    std::lock_guard lock(m_mutex);
    // An unfinished frame counts as well, so 0 means that no byte was skipped and the stream
    // stopped at a frame boundary. ClearRequests does not reset this.
    return m_nGarbage + m_pending.size();
}

void SimulatedCanAdapter::ClearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}
