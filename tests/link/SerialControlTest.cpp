/*
 * Drives the serial control against a pseudo-terminal whose far end is a simulated display. An
 * environment variable such as ZARN_COM5 maps a port number to the terminal's path; bytes put into
 * the control are then compared with what the display received, together with the line settings it
 * saw. Events come back through a callback on another thread, so the tests wait on a locked log
 * before they check results. The last tests cover the probe that tells free, busy and absent ports
 * apart.
 */
#include "platform/comm/Mscomm1.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <vector>

#include "platform/comm/SerialPortProbe.h"
#include "tests/peers/PtyDisplay.h"
#include "tests/support/ScopedEnv.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Collects the control's events as they come.
class EventLog {
public:
    // Called from the control's side while the test thread may be blocked in WaitFor. The lock is
    // released before the notify, so the woken thread can take it at once.
    void Add(short nEvent) {
        {
            std::lock_guard lock(m_mutex);
            m_events.push_back(nEvent);
        }
        m_cv.notify_all();
    }
    // Counts over the whole log, so an event that came before the call satisfies it too, and
    // nCount is a total rather than a number of new events. Returns false after five seconds.
    bool WaitFor(short nEvent, int nCount = 1) {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, 5s, [&] {
            return std::count(m_events.begin(), m_events.end(), nEvent) >= nCount;
        });
    }
    int Count(short nEvent) const {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(std::count(m_events.begin(), m_events.end(), nEvent));
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<short> m_events;
};

class SerialControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The port number has to be set while the port is closed; the control refuses a change
        // once it is open.
        ASSERT_TRUE(m_comm.put_CommPort(5));
        m_comm.SetOnComm([this](short nEvent) { m_log.Add(nEvent); });
    }
    // The callback uses m_log, which is destroyed before m_comm, so the port is closed here while
    // both still exist.
    void TearDown() override { m_comm.put_PortOpen(false); }

    // Gives 7, 38, 69 and so on modulo 256. As 31 is odd, a value comes back only after 256 bytes,
    // so lost or swapped bytes show up in a comparison.
    static Bytes Pattern(std::size_t n) {
        Bytes bytes(n);
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
        return bytes;
    }

    PtyDisplay m_display;
    // Takes its path from m_display, which therefore has to be declared first.
    ScopedEnv m_com5{"ZARN_COM5", m_display.SlavePath()};
    CMscomm1 m_comm;
    EventLog m_log;
};

}  // namespace

TEST(SerialSettingsText, ParsesWhatTheControlTakes) {
    const auto s = CMscomm1::ParseSettings("1062500,m,8,1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->nBaudRate, 1062500u);
    EXPECT_EQ(s->parity, SerialParity::Mark);
    EXPECT_EQ(s->nDataBits, 8);
    EXPECT_EQ(s->nStopBits, 1);
    EXPECT_EQ(CMscomm1::ParseSettings("9600,S,7,2")->parity, SerialParity::Space);
    // Each text breaks one rule: too few or too many fields, a rate that is not a positive number,
    // an unknown or two-letter parity, data bits of 9 or 4, stop bits of 3, or a trailing space.
    for (const char* bad :
         {"", "9600", "9600,n,8", "9600,n,8,1,1", "0,n,8,1", "-5,n,8,1", "9600,x,8,1",
          "9600,nn,8,1", "9600,n,9,1", "9600,n,4,1", "9600,n,8,3", "96o0,n,8,1", "9600,n,8,1 "})
        EXPECT_FALSE(CMscomm1::ParseSettings(bad)) << bad;
}

TEST_F(SerialControlTest, OpensWithEachRateOnTheLine) {
    // The display is not cleared between rates, so the wait needs the running total: the third
    // rate waits for byte 3.
    std::uint64_t nSent = 0;
    for (unsigned nRate : {9600u, 115200u, 265625u, 531250u, 896000u, 1062500u}) {
        const std::string settings = std::to_string(nRate) + ",n,8,1";
        ASSERT_TRUE(m_comm.put_Settings(settings));
        ASSERT_TRUE(m_comm.put_PortOpen(true)) << settings << " errno " << m_comm.LastError();
        EXPECT_TRUE(m_comm.put_Output(Bytes{0x55}));
        ++nSent;
        ASSERT_TRUE(m_display.WaitReceived(nSent, 5s));
        // The settings as they were when the byte arrived, so the check does not depend on what
        // happens to the port afterwards.
        const auto line = m_display.LineAtLastReceive();
        ASSERT_TRUE(line);
        EXPECT_EQ(line->nSpeed, nRate);
        EXPECT_FALSE(line->bParity);
        EXPECT_EQ(line->nDataBits, 8);
        EXPECT_EQ(line->nStopBits, 1);
        EXPECT_TRUE(m_comm.put_PortOpen(false));
    }
    // Settings change an open port at once.
    ASSERT_TRUE(m_comm.put_PortOpen(true));
    ASSERT_TRUE(m_comm.put_Settings("38400,n,8,2"));
    EXPECT_TRUE(m_comm.put_Output(Bytes{0x66}));
    ASSERT_TRUE(m_display.WaitReceived(nSent + 1, 5s));
    EXPECT_EQ(m_display.LineAtLastReceive()->nSpeed, 38400u);
    EXPECT_EQ(m_display.LineAtLastReceive()->nStopBits, 2);
    EXPECT_FALSE(m_comm.put_Settings("fast"));
    // Refused text leaves the previous settings in place.
    EXPECT_EQ(m_comm.get_Settings(), "38400,n,8,2");
}

TEST_F(SerialControlTest, SendEventComesOnceEverythingIsHandedOver) {
    m_comm.put_SThreshold(1);
    ASSERT_TRUE(m_comm.put_PortOpen(true));
    const Bytes data = Pattern(3000);
    ASSERT_TRUE(m_comm.put_Output(data));
    // The event means the control's buffer is empty, not that the display has read the data, hence
    // the separate wait for the display below.
    ASSERT_TRUE(m_log.WaitFor(CMscomm1::comEvSend));
    EXPECT_EQ(m_comm.get_OutBufferCount(), 0);
    ASSERT_TRUE(m_display.WaitReceived(data.size(), 5s));
    EXPECT_EQ(m_display.Received(), data);
    // One event for all 3000 bytes, however many writes they took.
    EXPECT_EQ(m_log.Count(CMscomm1::comEvSend), 1);
    EXPECT_EQ(m_comm.get_CommEvent(), CMscomm1::comEvSend);
    EXPECT_EQ(m_comm.OutputCount(), 1u);

    // Without a send threshold there is no send event.
    m_comm.put_SThreshold(0);
    ASSERT_TRUE(m_comm.put_Output(Bytes{1, 2, 3}));
    ASSERT_TRUE(m_display.WaitReceived(data.size() + 3, 5s));
    EXPECT_EQ(m_log.Count(CMscomm1::comEvSend), 1);
}

TEST_F(SerialControlTest, ReceiveEventAndInput) {
    m_comm.put_RThreshold(1);
    m_comm.put_InputMode(CMscomm1::comInputModeBinary);
    ASSERT_TRUE(m_comm.put_PortOpen(true));
    m_display.Send({0x1B, 0x83, 0x00, 0x00, 0x9E});
    ASSERT_TRUE(m_log.WaitFor(CMscomm1::comEvReceive));
    // Everything sent may take more than one read to come in.
    for (int i = 0; i < 500 && m_comm.get_InBufferCount() < 5; ++i)
        std::this_thread::sleep_for(1ms);
    // With a threshold of 1 the event may come after the first byte, so the loop above allows the
    // other four about half a second.
    ASSERT_EQ(m_comm.get_InBufferCount(), 5);
    m_comm.put_InputLen(2);
    EXPECT_EQ(m_comm.get_Input(), (Bytes{0x1B, 0x83}));
    // A length of 2 takes just two bytes and leaves three; a length of 0 takes all that remain.
    m_comm.put_InputLen(0);
    EXPECT_EQ(m_comm.get_Input(), (Bytes{0x00, 0x00, 0x9E}));
    EXPECT_TRUE(m_comm.get_Input().empty());
    EXPECT_EQ(m_comm.get_InBufferCount(), 0);
}

TEST_F(SerialControlTest, ClosingHandsOverWhatIsQueued) {
    ASSERT_TRUE(m_comm.put_Settings("1062500,n,8,1"));
    ASSERT_TRUE(m_comm.put_PortOpen(true));
    // More than the terminal holds while nobody reads: the close waits until it is taken.
    m_display.SetReading(false);
    const Bytes data = Pattern(40000);
    ASSERT_TRUE(m_comm.put_Output(data));
    // The close below blocks the test thread, so another thread has to start the display reading
    // again.
    std::thread reader([this] {
        std::this_thread::sleep_for(20ms);
        m_display.SetReading(true);
    });
    // A failed ASSERT would return with the thread still joinable, which ends the program; EXPECT
    // lets the join run.
    EXPECT_TRUE(m_comm.put_PortOpen(false));
    reader.join();
    ASSERT_TRUE(m_display.WaitReceived(data.size(), 5s));
    EXPECT_EQ(m_display.Received(), data);
    EXPECT_FALSE(m_comm.put_Output(Bytes{1}));
}

TEST_F(SerialControlTest, DroppingTheOutput) {
    ASSERT_TRUE(m_comm.put_PortOpen(true));
    m_display.SetReading(false);
    m_comm.put_SThreshold(1);
    ASSERT_TRUE(m_comm.put_Output(Pattern(40000)));
    // Waits until some bytes have gone to the terminal. The rest cannot follow while nobody reads,
    // so there is still output left to drop.
    for (int i = 0; i < 500 && m_comm.get_OutBufferCount() == 40000; ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_GT(m_comm.get_OutBufferCount(), 0);
    m_comm.put_OutBufferCount(0);
    EXPECT_EQ(m_comm.get_OutBufferCount(), 0);
    EXPECT_TRUE(m_comm.put_PortOpen(false));
    // Dropped output does not count as sent, so emptying the buffer this way raises no send event.
    EXPECT_EQ(m_log.Count(CMscomm1::comEvSend), 0);
}

TEST_F(SerialControlTest, PortRulesAndFailures) {
    ASSERT_TRUE(m_comm.put_PortOpen(true));
    EXPECT_TRUE(m_comm.put_PortOpen(true));  // already open
    EXPECT_FALSE(m_comm.put_CommPort(6));
    EXPECT_EQ(m_comm.get_CommPort(), 5);
    // A pseudo-terminal has no modem lines: not ready.
    EXPECT_FALSE(m_comm.get_DSRHolding());
    EXPECT_TRUE(m_comm.put_PortOpen(false));
    EXPECT_TRUE(m_comm.put_PortOpen(false));  // already closed

    const ScopedEnv com6("ZARN_COM6", "/nonexistent/tty");
    ASSERT_TRUE(m_comm.put_CommPort(6));
    EXPECT_FALSE(m_comm.put_PortOpen(true));
    EXPECT_EQ(m_comm.LastError(), ENOENT);
    // Choosing a port does not check that it exists; the failure only shows on opening.
    ASSERT_TRUE(m_comm.put_CommPort(20));
    EXPECT_FALSE(m_comm.put_PortOpen(true));
    EXPECT_FALSE(m_comm.get_PortOpen());
}

TEST_F(SerialControlTest, HandlerMayReadButNotClose) {
    bool bCloseRefused = false;
    Bytes got;
    std::mutex mutex;
    m_comm.SetOnComm([&](short nEvent) {
        // Guards got and bCloseRefused, which the handler writes and the test thread reads.
        std::lock_guard lock(mutex);
        if (nEvent != CMscomm1::comEvReceive)
            return;
        const Bytes input = m_comm.get_Input();
        got.insert(got.end(), input.begin(), input.end());
        bCloseRefused = !m_comm.put_PortOpen(false);
        // Logged last, so both results are set by the time WaitFor returns.
        m_log.Add(nEvent);
    });
    m_comm.put_RThreshold(1);
    ASSERT_TRUE(m_comm.put_PortOpen(true));
    m_display.Send({7, 8, 9});
    ASSERT_TRUE(m_log.WaitFor(CMscomm1::comEvReceive));
    std::lock_guard lock(mutex);
    EXPECT_TRUE(bCloseRefused);
    EXPECT_TRUE(m_comm.get_PortOpen());
    // The three bytes may come in several events, so only the first arrival is certain here.
    EXPECT_FALSE(got.empty());
}

TEST(SerialPortProbe, FindsTerminalsOnly) {
    PtyDisplay display;
    EXPECT_EQ(ProbeSerialPort(display.SlavePath()), SerialProbe::Free);
    EXPECT_EQ(ProbeSerialPort("/nonexistent/tty"), SerialProbe::Absent);
    // The null device exists and can be opened, but it is not a terminal and so counts as absent.
    EXPECT_EQ(ProbeSerialPort("/dev/null"), SerialProbe::Absent);
    EXPECT_EQ(ProbeSerialPort(""), SerialProbe::Absent);
    EXPECT_EQ(ClassifyProbeError(EBUSY), SerialProbe::Busy);
    EXPECT_EQ(ClassifyProbeError(EACCES), SerialProbe::Busy);
    EXPECT_EQ(ClassifyProbeError(ENOENT), SerialProbe::Absent);
    EXPECT_EQ(ClassifyProbeError(ENXIO), SerialProbe::Absent);
    EXPECT_EQ(ClassifyProbeError(EIO), SerialProbe::Absent);
}

TEST(SerialPortProbe, PortHeldByAnotherProgramIsBusy) {
    // TIOCEXCL makes further opens fail with EBUSY, but not for the superuser, so the test would
    // prove nothing there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser opens ports held exclusively";
    PtyDisplay display;
    // Another program's hold on the port, let go when the test ends.
    struct Hold {
        // Declared after display, so the hold is released before the terminal goes. A failed open
        // leaves fd negative and the destructor does nothing.
        int fd;
        ~Hold() {
            if (fd >= 0) {
                ::ioctl(fd, TIOCNXCL);
                ::close(fd);
            }
        }
    } const hold{::open(display.SlavePath().c_str(), O_RDWR | O_NOCTTY)};
    ASSERT_GE(hold.fd, 0);
    ASSERT_EQ(::ioctl(hold.fd, TIOCEXCL), 0);
    EXPECT_EQ(ProbeSerialPort(display.SlavePath()), SerialProbe::Busy);
    CMscomm1 comm;
    const ScopedEnv com7("ZARN_COM7", display.SlavePath());
    comm.put_CommPort(7);
    EXPECT_FALSE(comm.put_PortOpen(true));
}
