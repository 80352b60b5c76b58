/*
 * Runs a serial port in the background: callers queue and take bytes under m_mutex, while the
 * thread in Run moves them between the two buffers and the device. put_Output appends to
 * m_outQueue and wakes Run through an eventfd. Run polls that and the port, then calls
 * ReadAvailable, WriteQueued and CheckSendDone with m_mutex held, and delivers the events they
 * gather once it is released. Where both locks are needed, m_handlerMutex comes first. Closing
 * joins the thread before it touches the device.
 */
#include "platform/comm/Mscomm1.h"

#include <errno.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

namespace {

using namespace std::chrono_literals;

// The parts are views into text, so they last no longer than it does. Empty parts are kept:
// "9600,,8" gives three, and an empty text gives one.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(comma + 1);
    }
}

std::optional<unsigned> ParseUnsigned(std::string_view text) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters such as "8x"; from_chars itself takes no leading
    // space or sign here.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Bits on the line per character: start, data, parity, stop.
unsigned BitsPerCharacter(const SerialSettings& s) {
    const bool bParity = s.parity && *s.parity != SerialParity::None;
    return 1 + static_cast<unsigned>(s.nDataBits) + (bParity ? 1 : 0) +
           static_cast<unsigned>(s.nStopBits);
}

}  // namespace

CMscomm1::CMscomm1() {
    // The dereference relies on the default text in the header being one that ParseSettings
    // accepts.
    m_settings = *ParseSettings(m_strSettings);
}

CMscomm1::~CMscomm1() {
    // The handler goes first, so that it is not called while the port closes below.
    SetOnComm({});
    std::unique_lock lock(m_mutex);
    CloseLocked(lock);
}

bool CMscomm1::put_CommPort(short nPort) {
    std::lock_guard lock(m_mutex);
    if (m_device.IsOpen()) {
        m_nLastError = EBUSY;
        return false;
    }
    m_nCommPort = nPort;
    return true;
}

short CMscomm1::get_CommPort() const {
    std::lock_guard lock(m_mutex);
    return m_nCommPort;
}

std::optional<SerialSettings> CMscomm1::ParseSettings(std::string_view text) {
    const std::vector<std::string_view> parts = SplitAtCommas(text);
    // No blanks are skipped, so "9600, n,8,1" fails here: its parity part is two characters long.
    if (parts.size() != 4 || parts[1].size() != 1) {
        return std::nullopt;
    }
    SerialSettings s;
    const auto rate = ParseUnsigned(parts[0]);
    const auto dataBits = ParseUnsigned(parts[2]);
    const auto stopBits = ParseUnsigned(parts[3]);
    if (!rate || *rate == 0 || !dataBits || *dataBits < 5 || *dataBits > 8 || !stopBits ||
        (*stopBits != 1 && *stopBits != 2)) {
        return std::nullopt;
    }
    switch (parts[1][0]) {
        case 'n':
        case 'N':
            s.parity = SerialParity::None;
            break;
        case 'o':
        case 'O':
            s.parity = SerialParity::Odd;
            break;
        case 'e':
        case 'E':
            s.parity = SerialParity::Even;
            break;
        case 'm':
        case 'M':
            s.parity = SerialParity::Mark;
            break;
        case 's':
        case 'S':
            s.parity = SerialParity::Space;
            break;
        default:
            return std::nullopt;
    }
    s.nBaudRate = *rate;
    s.nDataBits = static_cast<int>(*dataBits);
    s.nStopBits = static_cast<int>(*stopBits);
    return s;
}

bool CMscomm1::put_Settings(std::string_view text) {
    const std::optional<SerialSettings> settings = ParseSettings(text);
    std::lock_guard lock(m_mutex);
    if (!settings) {
        m_nLastError = EINVAL;
        return false;
    }
    // On a closed port the settings are only stored; put_PortOpen applies them.
    if (m_device.IsOpen() && !m_device.Configure(*settings)) {
        // Read before the old settings go back, since a failure there would overwrite it.
        m_nLastError = m_device.LastError();
        // The driver may have taken part of them; put back what stood before.
        m_device.Configure(m_settings);
        return false;
    }
    m_settings = *settings;
    m_strSettings = std::string(text);
    return true;
}

std::string CMscomm1::get_Settings() const {
    std::lock_guard lock(m_mutex);
    return m_strSettings;
}

bool CMscomm1::put_PortOpen(bool bOpen) {
    std::unique_lock lock(m_mutex);
    if (!bOpen) {
        // The control's own thread would wait for itself in join, so a close from the handler ends
        // here.
        if (m_thread.joinable() && std::this_thread::get_id() == m_thread.get_id()) {
            m_nLastError = EDEADLK;
            return false;
        }
        return CloseLocked(lock);
    }
    if (m_device.IsOpen()) {
        return true;
    }
    const std::string path = SerialDevice::PortPath(m_nCommPort, "ZARN_COM");
    if (path.empty()) {
        m_nLastError = ENOENT;
        return false;
    }
    if (!m_device.Open(path)) {
        m_nLastError = m_device.LastError();
        return false;
    }
    if (!m_device.Configure(m_settings)) {
        m_nLastError = m_device.LastError();
        m_device.Close();
        return false;
    }
    // A port opens with empty buffers: what arrived before it was ours is no answer to
    // anything.
    ::ioctl(m_device.Handle(), TCFLSH, TCIFLUSH);
    // Non-blocking, so that neither Wake nor the read in Run can stall; several wakes add up in
    // one counter and are cleared by one read.
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0) {
        m_nLastError = errno;
        m_device.Close();
        return false;
    }
    // All of this is reset before the thread starts. Run takes m_mutex first, so it waits until
    // this method returns.
    m_outQueue.clear();
    m_inBuffer.clear();
    m_bSendArmed = false;
    m_bLineDown = false;
    m_bStop = false;
    m_nLastError = 0;
    m_thread = std::thread([this] { Run(); });
    return true;
}

// Enters and returns with the lock held, but gives it up for the join.
bool CMscomm1::CloseLocked(std::unique_lock<std::mutex>& lock) {
    if (!m_device.IsOpen()) {
        return true;
    }
    // Set before the wake, so that Run finds it when poll returns.
    m_bStop = true;
    Wake();
    std::thread thread = std::move(m_thread);
    // Run needs m_mutex to see m_bStop and finish, so joining with it held would never end. The
    // join also waits for a handler that is still running.
    lock.unlock();
    if (thread.joinable()) {
        thread.join();
    }
    lock.lock();
    // Hand over what is still queued, giving it twice its time on the line and a margin; bytes
    // that never left make the close fail (a display that stopped reading).
    bool bHandedOver = true;
    if (!m_outQueue.empty() && !m_bLineDown) {
        // At "9600,n,8,1" a character takes 10 bits, so 960 queued bytes give 1 + 960 * 10 * 1000
        // / 9600 = 1001 ms, and the write below may take up to 2502 ms. The added 1 makes up for
        // the rounding down.
        const auto lineTime = std::chrono::milliseconds(
            1 + m_outQueue.size() * BitsPerCharacter(m_settings) * 1000 / m_settings.nBaudRate);
        const long nWritten =
            m_device.Write(m_outQueue.data(), m_outQueue.size(), 2 * lineTime + 500ms);
        if (nWritten < static_cast<long>(m_outQueue.size())) {
            m_nLastError = nWritten < 0 ? m_device.LastError() : ETIMEDOUT;
            bHandedOver = false;
        }
    }
    m_outQueue.clear();
    m_inBuffer.clear();
    m_bSendArmed = false;
    // With false, only received bytes are thrown away; output already in the driver is not
    // flushed.
    m_device.Close(false);
    ::close(m_wakeFd);
    m_wakeFd = -1;
    return bHandedOver;
}

bool CMscomm1::get_PortOpen() const {
    std::lock_guard lock(m_mutex);
    return m_device.IsOpen();
}

void CMscomm1::put_InputMode(short nMode) {
    std::lock_guard lock(m_mutex);
    m_nInputMode = nMode;
}

short CMscomm1::get_InputMode() const {
    std::lock_guard lock(m_mutex);
    return m_nInputMode;
}

void CMscomm1::put_SThreshold(short n) {
    std::lock_guard lock(m_mutex);
    m_nSThreshold = n;
}

short CMscomm1::get_SThreshold() const {
    std::lock_guard lock(m_mutex);
    return m_nSThreshold;
}

void CMscomm1::put_RThreshold(short n) {
    std::lock_guard lock(m_mutex);
    m_nRThreshold = n;
}

short CMscomm1::get_RThreshold() const {
    std::lock_guard lock(m_mutex);
    return m_nRThreshold;
}

void CMscomm1::put_InputLen(short n) {
    std::lock_guard lock(m_mutex);
    m_nInputLen = n;
}

short CMscomm1::get_InputLen() const {
    std::lock_guard lock(m_mutex);
    return m_nInputLen;
}

bool CMscomm1::put_Output(const void* pData, std::size_t n) {
    std::lock_guard lock(m_mutex);
    if (!m_device.IsOpen()) {
        m_nLastError = EBADF;
        return false;
    }
    const auto* p = static_cast<const std::uint8_t*>(pData);
    m_outQueue.insert(m_outQueue.end(), p, p + n);
    // Driver bytes count too, so a small Output can arm the event while earlier bytes are still
    // leaving. With SThreshold 1 the event then comes when nothing is left.
    if (m_nSThreshold > 0 && PendingLocked() >= m_nSThreshold) {
        m_bSendArmed = true;
    }
    ++m_nOutputCount;
    // Run may be in a poll that does not watch for room to write; the wake makes it look at the
    // queue again.
    Wake();
    return true;
}

std::vector<std::uint8_t> CMscomm1::get_Input() {
    std::lock_guard lock(m_mutex);
    std::size_t n = m_inBuffer.size();
    // With 10 bytes buffered and InputLen 4, successive calls give 4, 4, 2 and then 0 bytes. Zero
    // or less sets no limit.
    if (m_nInputLen > 0) {
        n = std::min<std::size_t>(n, static_cast<std::size_t>(m_nInputLen));
    }
    std::vector<std::uint8_t> bytes(m_inBuffer.begin(), m_inBuffer.begin() + n);
    m_inBuffer.erase(m_inBuffer.begin(), m_inBuffer.begin() + n);
    return bytes;
}

long CMscomm1::get_InBufferCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<long>(m_inBuffer.size());
}

void CMscomm1::put_InBufferCount(long n) {
    std::lock_guard lock(m_mutex);
    // Any other count is ignored without an error.
    if (n != 0) {
        return;
    }
    m_inBuffer.clear();
    if (m_device.IsOpen()) {
        ::ioctl(m_device.Handle(), TCFLSH, TCIFLUSH);
    }
}

void CMscomm1::put_OutBufferCount(long n) {
    std::lock_guard lock(m_mutex);
    if (n != 0 || !m_device.IsOpen()) {
        return;
    }
    m_outQueue.clear();
    // Dropped bytes were not sent, so their send event is dropped with them.
    m_bSendArmed = false;
    m_device.Purge();
}

long CMscomm1::get_OutBufferCount() const {
    std::lock_guard lock(m_mutex);
    return PendingLocked();
}

short CMscomm1::get_CommEvent() const {
    std::lock_guard lock(m_mutex);
    return m_nCommEvent;
}

bool CMscomm1::get_DSRHolding() const {
    std::lock_guard lock(m_mutex);
    return m_device.IsOpen() && m_device.DsrHolding().value_or(false);
}

void CMscomm1::SetOnComm(OnCommHandler handler) {
    // Not locked yet: when the handler itself calls this, its thread already holds the mutex, and
    // locking it again would deadlock.
    std::unique_lock running(m_handlerMutex, std::defer_lock);
    const bool bFromHandler = [&] {
        // Released when the lambda returns, before m_handlerMutex is taken. Run locks m_mutex
        // while it holds m_handlerMutex, so waiting here in the opposite order could deadlock.
        std::lock_guard lock(m_mutex);
        return m_thread.joinable() && std::this_thread::get_id() == m_thread.get_id();
    }();
    if (bFromHandler) {
        // The handler replaces itself: m_handlerMutex is held by the delivery around it.
        m_handler = std::move(handler);
        return;
    }
    // Waits for a delivery in progress, which holds this mutex until its last event is handled.
    running.lock();
    m_handler = std::move(handler);
}

int CMscomm1::LastError() const {
    std::lock_guard lock(m_mutex);
    return m_nLastError;
}

long CMscomm1::PendingLocked() const {
    const long nDriver = m_device.IsOpen() ? m_device.BytesUnsent() : 0;
    // BytesUnsent gives -1 when the driver cannot tell, which counts as nothing held.
    return static_cast<long>(m_outQueue.size()) + std::max(nDriver, 0L);
}

void CMscomm1::Wake() {
    // The eventfd stays readable until Run reads it, so a wake sent before Run reaches poll is not
    // lost.
    if (m_wakeFd >= 0) {
        const std::uint64_t one = 1;
        (void)::write(m_wakeFd, &one, sizeof one);
    }
}

// Reads until the driver has nothing more, without waiting, and adds at most one receive event
// however many chunks came in.
void CMscomm1::ReadAvailable(short nRevents, std::vector<short>& events) {
    std::uint8_t buffer[4096];
    std::size_t nNew = 0;
    std::size_t nRead = 0;
    for (;;) {
        const long n = m_device.Read(buffer, sizeof buffer, std::chrono::milliseconds::zero());
        if (n < 0) {
            // EIO: the line hung up (the other side of a pseudo-terminal went away).
            m_bLineDown = true;
            break;
        }
        if (n == 0) {
            // A hang-up with nothing left to read: stop watching the descriptor, or poll
            // would report it again at once, forever.
            if (nRead == 0 && (nRevents & (POLLHUP | POLLERR))) {
                m_bLineDown = true;
            }
            break;
        }
        nRead += static_cast<std::size_t>(n);
        // With 100 bytes of room left, a chunk of 4096 keeps its first 100. Reading goes on when
        // the buffer is full, so the driver is still emptied.
        const std::size_t nRoom = kInBufferLimit - std::min(kInBufferLimit, m_inBuffer.size());
        const std::size_t nKeep = std::min(static_cast<std::size_t>(n), nRoom);
        m_inBuffer.insert(m_inBuffer.end(), buffer, buffer + nKeep);
        nNew += nKeep;
    }
    // nNew counts only the bytes kept, so a full buffer raises no further event. While unread
    // bytes stay at or above RThreshold, each new batch raises another.
    if (nNew > 0 && m_nRThreshold > 0 &&
        m_inBuffer.size() >= static_cast<std::size_t>(m_nRThreshold)) {
        events.push_back(comEvReceive);
    }
}

void CMscomm1::WriteQueued() {
    // With no time to wait, the driver takes what fits now; the rest stays queued and Run polls
    // for room.
    const long n =
        m_device.Write(m_outQueue.data(), m_outQueue.size(), std::chrono::milliseconds::zero());
    if (n < 0) {
        m_bLineDown = true;
        return;
    }
    m_outQueue.erase(m_outQueue.begin(), m_outQueue.begin() + n);
}

// Raises the send event when it is due. Returns how long to wait before looking again while
// the driver still sends (-1: until something happens).
int CMscomm1::CheckSendDone(std::vector<short>& events) {
    if (!m_bSendArmed || m_nSThreshold <= 0) {
        return -1;
    }
    const long nPending = PendingLocked();
    if (nPending < m_nSThreshold) {
        // Disarmed until the next put_Output that reaches the threshold, so one rise gives one
        // event.
        m_bSendArmed = false;
        events.push_back(comEvSend);
        return -1;
    }
    if (!m_outQueue.empty()) {
        return -1;  // the descriptor tells when there is room
    }
    // Only the driver holds bytes; nothing signals when they are gone, so look again when they
    // should be.
    const long long ms = static_cast<long long>(nPending) * BitsPerCharacter(m_settings) * 1000 /
                         m_settings.nBaudRate;
    // At least 1 ms, since a timeout of 0 would make Run spin; at most a second, so that a stalled
    // line is still looked at regularly.
    return static_cast<int>(std::clamp(ms, 1LL, 1000LL));
}

void CMscomm1::Run() {
    int nTimeout = -1;
    for (;;) {
        // poll ignores an entry whose descriptor is -1, so after a hang-up only the wake
        // descriptor is watched.
        pollfd fds[2] = {{-1, 0, 0}, {m_wakeFd, POLLIN, 0}};
        {
            std::lock_guard lock(m_mutex);
            if (m_bStop) {
                return;
            }
            if (!m_bLineDown) {
                fds[0].fd = m_device.Handle();
                // Room to write is asked for only when something is queued; an idle port nearly
                // always has room, and poll would return at once each time.
                fds[0].events = static_cast<short>(POLLIN | (m_outQueue.empty() ? 0 : POLLOUT));
            }
        }
        // After EINTR the pass goes on with revents still 0, which does no harm.
        if (::poll(fds, 2, nTimeout) < 0 && errno != EINTR) {
            return;
        }
        // Reading sets the counter back to 0; otherwise the next poll would return at once.
        if (fds[1].revents & POLLIN) {
            std::uint64_t value = 0;
            (void)::read(m_wakeFd, &value, sizeof value);
        }
        std::vector<short> events;
        {
            std::lock_guard lock(m_mutex);
            // Checked again because a close may have come during the poll.
            if (m_bStop) {
                return;
            }
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                ReadAvailable(fds[0].revents, events);
            }
            if (!m_outQueue.empty() && !m_bLineDown) {
                WriteQueued();
            }
            // Worked out anew on each pass, after the write, so it reflects what is still pending.
            nTimeout = CheckSendDone(events);
        }
        if (events.empty()) {
            continue;
        }
        // m_mutex is free by now, so the handler can call the control's methods.
        std::lock_guard running(m_handlerMutex);
        for (short nEvent : events) {
            {
                std::lock_guard lock(m_mutex);
                // Set before each call, so that get_CommEvent in the handler names the event being
                // delivered. It changes even when no handler is set.
                m_nCommEvent = nEvent;
            }
            // A copy, since the handler may replace itself while it runs.
            const OnCommHandler handler = m_handler;
            if (handler) {
                handler(nEvent);
            }
        }
    }
}
