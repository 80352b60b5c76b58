/*
 * Checks how the application finds, opens and remembers its link devices, and what happens to
 * bytes arriving on the serial port. Devices are simulated: pseudo-terminals stand for COM ports,
 * sockets for USB displays and a string list for CAN adapters. A test changes theApp's settings,
 * calls the function in question, then compares the settings, the message boxes and what the
 * simulated device saw. The receive tests at the end go through the frame's event handler and a
 * recording window. Work that happens on another thread is awaited by polling.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/ZarnApp.h"
#include "link/CanAdapterList.h"
#include "link/CommEventRouting.h"
#include "link/ComtestDlg.h"
#include "link/LinkType.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/UsbDisplayPipe.h"
#include "platform/comm/UsbDisplays.h"
#include "tests/link/LinkFixture.h"
#include "tests/peers/PtyDisplay.h"
#include "tests/peers/UsbDisplaySocket.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<BYTE>;

std::vector<std::string> Rows(const CStringArray& rows) {
    std::vector<std::string> texts;
    for (const CString& row : rows)
        texts.push_back(row.ToUtf8());
    return texts;
}

// The diagnostics window's receive side, recorded.
class RecordingComtest : public CComtestDlg {
public:
    void AddRxCount(int n) override { m_counts.push_back(n); }
    // The bytes are copied, so a line stays valid after the caller reuses its buffer.
    void AppendRxHexLine(const BYTE* pData, int n) override {
        m_lines.emplace_back(pData, pData + n);
    }
    std::vector<int> m_counts;
    std::vector<Bytes> m_lines;
};

// Polls up to 5000 times with a sleep of 1 ms, so a failure takes at least 5 s. The check after
// the loop covers a condition that became true during the last sleep. The condition runs on the
// calling thread and must take its own locks.
bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

}  // namespace

TEST_F(LinkTest, ComPortsThatExistAreListed) {
    PtyDisplay com3, com12;
    SetComPort(3, com3.SlavePath());
    SetComPort(12, com12.SlavePath());

    CStringArray rows;
    int nSel = -1;
    theApp.m_iComPort = 12;
    theApp.EnumComPorts(rows, &nSel);
    EXPECT_EQ(Rows(rows), (std::vector<std::string>{"COM3", "COM12"}));
    // The selection is a row index, not a port number: COM12 is row 1.
    EXPECT_EQ(nSel, 1);
    EXPECT_EQ(theApp.m_iComPort, 12);

    // The stored port is gone: the last port found takes its place.
    rows.RemoveAll();
    theApp.m_iComPort = 5;
    theApp.EnumComPorts(rows, &nSel);
    EXPECT_EQ(nSel, 1);
    EXPECT_EQ(theApp.m_iComPort, 12);

    SetComPort(12, "/nonexistent/tty");
    rows.RemoveAll();
    theApp.EnumComPorts(rows, &nSel);
    EXPECT_EQ(Rows(rows), std::vector<std::string>{"COM3"});
    // COM12 was stored but has gone, so the only row left, 0, is selected and COM3 is stored.
    EXPECT_EQ(nSel, 0);
    EXPECT_EQ(theApp.m_iComPort, 3);

    // A port this program holds open is still there.
    ASSERT_TRUE(theApp.OpenSerialPort());
    rows.RemoveAll();
    theApp.EnumComPorts(rows, &nSel);
    EXPECT_EQ(Rows(rows), std::vector<std::string>{"COM3"});

    // Nothing at all: nothing changes.
    SetComPort(3, "/nonexistent/tty");
    rows.RemoveAll();
    // No listing here could produce 7, so finding it afterwards shows that the selection was not
    // written.
    nSel = 7;
    theApp.EnumComPorts(rows, &nSel);
    EXPECT_TRUE(rows.IsEmpty());
    EXPECT_EQ(nSel, 7);
    EXPECT_EQ(theApp.m_iComPort, 3);
}

TEST_F(LinkTest, OpenSerialPortTakesTheLinkSettings) {
    PtyDisplay display;
    SetComPort(2, display.SlavePath());
    theApp.m_iComPort = 2;
    // The parity letter of each index; a stored index out of range is none.
    const std::pair<int, const char*> parities[] = {{1, "o"}, {2, "e"},  {3, "m"}, {4, "s"},
                                                    {9, "n"}, {-1, "n"}, {0, "n"}};
    for (const auto& [nParity, letter] : parities) {
        theApp.m_iParity = nParity;
        theApp.m_iBaudRate = 265625;
        // The port is not closed between rounds, so each call has to apply the new parity to a
        // port that is already open. Index 1 gives "265625,o,8,1"; 9 and -1 fall back to "n".
        EXPECT_EQ(theApp.OpenSerialPort(), 1) << nParity;
        EXPECT_EQ(theApp.m_comm->get_Settings(), std::string("265625,") + letter + ",8,1");
    }
    EXPECT_EQ(theApp.m_comm->get_CommPort(), 2);
    EXPECT_EQ(theApp.m_comm->get_InputMode(), 1);
    EXPECT_EQ(theApp.m_comm->get_SThreshold(), 1);
    EXPECT_EQ(theApp.m_comm->get_RThreshold(), 1);
    EXPECT_EQ(theApp.m_comm->get_InputLen(), 0);

    // Bytes that were waiting are not handed on.
    theApp.m_comm->put_PortOpen(false);
    RecordingComtest comtest;
    theApp.m_pComtestDlg = &comtest;
    display.Send({1, 2, 3});
    // The three bytes must have reached the port before it opens. If they came later they would
    // count as new data, and the line expected below would not be just {4}.
    ASSERT_TRUE(display.WaitAtPort(3, 5s));
    ASSERT_TRUE(theApp.OpenSerialPort());
    display.Send({4});
    ASSERT_TRUE(WaitUntil([&] { return !comtest.m_lines.empty(); }));
    EXPECT_EQ(comtest.m_lines, std::vector<Bytes>{{4}});
    EXPECT_TRUE(Messages().empty());

    // Each failure adds one message: first the rate 0 on a port that exists, then a valid rate on
    // COM6, which does not exist.
    theApp.m_iBaudRate = 0;
    EXPECT_EQ(theApp.OpenSerialPort(), 0);
    theApp.m_iBaudRate = 9600;
    theApp.m_iComPort = 6;
    EXPECT_EQ(theApp.OpenSerialPort(), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"该端口不支持此波特率！",
                                                    "串口端口不存在或被其他应用程序占用！"}));
    // While images go to files the port is left alone.
    theApp.m_bDownToFile = 1;
    // COM6 is still selected and still missing, so the result 1 shows that the port was not tried.
    EXPECT_EQ(theApp.OpenSerialPort(), 1);
    EXPECT_FALSE(theApp.m_comm->get_PortOpen());
}

TEST_F(LinkTest, OpenCommPortByLinkType) {
    theApp.m_iLinkType = LINK_PARALLEL;
    EXPECT_EQ(theApp.OpenCommPort(), 1);
    EXPECT_TRUE(m_parallel.m_calls.empty());
    theApp.m_iLinkType = LINK_NONE;
    EXPECT_EQ(theApp.OpenCommPort(), 1);

    // Serial: the port is opened once per run, and only a successful open counts.
    theApp.m_iLinkType = LINK_SERIAL;
    // COM1 still points at a missing path, so the open fails and the flag stays 0. That lets the
    // next call try again once the display is there.
    EXPECT_EQ(theApp.OpenCommPort(), 0);
    EXPECT_EQ(theApp.m_bPortOpened, 0);
    PtyDisplay display;
    SetComPort(1, display.SlavePath());
    EXPECT_EQ(theApp.OpenCommPort(), 1);
    EXPECT_EQ(theApp.m_bPortOpened, 1);
    EXPECT_TRUE(theApp.m_comm->get_PortOpen());
    theApp.m_comm->put_PortOpen(false);
    // With the flag at 1 the call succeeds without touching the port, which therefore stays
    // closed.
    EXPECT_EQ(theApp.OpenCommPort(), 1);
    EXPECT_FALSE(theApp.m_comm->get_PortOpen());  // the sender opens it when it sends
}

TEST(UsbDisplayList, Entries) {
    // The commas give five pieces, of which three remain. Outer blanks are trimmed but the one
    // inside "/tmp/a b" is kept; "@16" is cut off and sets class 1. The empty piece and the piece
    // with nothing before "@16" are dropped.
    const auto entries = UsbDisplays::ParseList(" 10c4:ea61 ,1234:00ff@16,,/tmp/a b@16,@16");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "10c4:ea61");
    EXPECT_EQ(entries[0].nClass, 0);
    EXPECT_EQ(entries[1].text, "1234:00ff");
    EXPECT_EQ(entries[1].nClass, 1);
    EXPECT_EQ(entries[2].text, "/tmp/a b");
    EXPECT_EQ(entries[2].nClass, 1);
    EXPECT_TRUE(UsbDisplays::ParseList("").empty());
}

class UsbSelectTest : public LinkTest {
protected:
    void Attach(const std::string& list) { AttachUsbDisplays(list); }

    // Which display a packet written through the open pipe reaches.
    void ExpectPipeTo(UsbDisplaySocket& display) {
        ASSERT_TRUE(theApp.m_hUsbDevice);
        // Packets from earlier checks stay in the display's list, so only one beyond this count
        // proves that the write arrived here.
        const std::size_t nBefore = display.Packets().size();
        ASSERT_TRUE(theApp.m_hUsbDevice->Write("\x1B\x5E", 2));
        EXPECT_TRUE(display.WaitPackets(nBefore + 1, 5s));
    }
};

TEST_F(UsbSelectTest, OneDisplayIsTakenAtOnce) {
    UsbDisplaySocket a(m_dir.file("a"));
    Attach(a.Path());
    // Starts from the other size, so that 1024 below can only come from the selection.
    theApp.m_iUsbPacketSize = 16;
    theApp.SelectUsbDevice(TRUE);
    EXPECT_EQ(theApp.m_strUsbPath.ToUtf8(), a.Path());
    EXPECT_EQ(Rows(theApp.m_arrUsbPaths), std::vector<std::string>{a.Path()});
    EXPECT_EQ(theApp.m_iUsbPacketSize, 1024);
    ExpectPipeTo(a);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(m_frame.m_nDialogs, 0);
    // The probe's connection and then the pipe's close again.
    theApp.m_hUsbDevice.reset();
    EXPECT_TRUE(a.WaitAllClosed(5s));
    // Counted only after all connections have closed, when both the probe's and the pipe's have
    // been seen.
    EXPECT_EQ(a.Connections(), 2);
}

TEST_F(UsbSelectTest, PacketSizeFollowsTheClassesFound) {
    UsbDisplaySocket a(m_dir.file("a")), b(m_dir.file("b"));
    struct Case {
        std::string list;
        int nPacket;
    };
    // One display marked @16 brings the size down to 16 for all, even when the chosen display, a,
    // is not the marked one.
    for (const Case& c :
         {Case{a.Path() + "," + b.Path(), 1024}, Case{a.Path() + "," + b.Path() + "@16", 16},
          Case{a.Path() + "@16", 16}}) {
        Attach(c.list);
        theApp.m_strUsbPath = CString(a.Path());
        theApp.SelectUsbDevice(FALSE);
        EXPECT_EQ(theApp.m_iUsbPacketSize, c.nPacket) << c.list;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(UsbSelectTest, SeveralDisplaysNeedAChoice) {
    UsbDisplaySocket a(m_dir.file("a")), b(m_dir.file("b"));
    Attach(a.Path() + "," + b.Path());

    // The remembered display is among them: no question.
    theApp.m_strUsbPath = CString(b.Path());
    theApp.SelectUsbDevice(TRUE);
    ExpectPipeTo(b);
    EXPECT_TRUE(Messages().empty());

    // None chosen yet.
    theApp.m_strUsbPath.Empty();
    // The recording frame answers the dialog with IDCANCEL, so no display gets chosen. That is why
    // the failure message follows the request to choose and no pipe is open.
    theApp.SelectUsbDevice(TRUE);
    EXPECT_EQ(m_frame.m_nDialogs, 1);
    EXPECT_FALSE(theApp.m_hUsbDevice);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"检测到多个设备，请选择一个", "USB 打开失败"}));

    // The chosen one was unplugged.
    m_prompt.m_asked.clear();
    theApp.m_strUsbPath = CString(m_dir.file("gone"));
    // FALSE keeps the dialog from being offered. The stale path is still cleared, so it cannot be
    // taken for a choice next time.
    theApp.SelectUsbDevice(FALSE);
    EXPECT_TRUE(theApp.m_strUsbPath.IsEmpty());
    EXPECT_EQ(m_frame.m_nDialogs, 1);  // not offered this time
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"您更换了usb端口？请重新选择要写的设备", "USB 打开失败"}));
}

TEST_F(UsbSelectTest, NothingAttachedAndPathsFromElsewhere) {
    theApp.m_strUsbPath = "old";
    theApp.SelectUsbDevice(TRUE);
    EXPECT_TRUE(theApp.m_strUsbPath.IsEmpty());
    EXPECT_FALSE(theApp.m_hUsbDevice);
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "usb设备没连接，或者设备驱动错误；请尝试重启显示屏或重插USB接头。"});
    theApp.m_iLinkType = LINK_USB;
    EXPECT_EQ(theApp.OpenCommPort(), 0);

    // Only the listed displays open: a stored path cannot name another file to write.
    const std::string other = m_dir.file("other.bin");
    std::ofstream(other) << "x";
    // No display is listed at this point, so the file is refused although it exists. Once listed,
    // the same path opens.
    EXPECT_EQ(UsbDisplays::Open(other), nullptr);
    Attach(other);
    EXPECT_NE(UsbDisplays::Open(other), nullptr);
    // A listed path that is not there is not a display.
    Attach(m_dir.file("missing"));
    EXPECT_TRUE(UsbDisplays::Enumerate(0).empty());
}

TEST_F(LinkTest, CanSearchCountsAdapters) {
    theApp.m_iComPort = 5;
    EXPECT_EQ(theApp.FindCanDevice(), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"没找到USB-CAN液晶屏设备"});

    m_adapters.m_products = {"QV01-A"};
    m_prompt.m_asked.clear();
    EXPECT_EQ(theApp.FindCanDevice(), 1);
    m_adapters.m_products = {"QV01-A", "QV02-B", "QV03", "x", "QV05", "QV06"};
    // Six adapters still give 1: the result says whether one was found, not how many.
    EXPECT_EQ(theApp.FindCanDevice(), 1);
    // The serial port and the settings dialog are left alone.
    EXPECT_EQ(theApp.m_iComPort, 5);
    EXPECT_EQ(m_frame.m_nDialogs, 0);
    EXPECT_TRUE(Messages().empty());

    // The dialog's list: at most four, however many the library reports.
    CStringArray rows;
    // The return value is the full count, 6, while the rows stop at the limit of 4. Each row is
    // "USBCAN-" and at most four characters of the product string: "QV01-A" gives QV01, and "x"
    // stays whole.
    EXPECT_EQ(ListCanAdapters(rows, 4), 6);
    EXPECT_EQ(Rows(rows),
              (std::vector<std::string>{"USBCAN-QV01", "USBCAN-QV02", "USBCAN-QV03", "USBCAN-x"}));
    m_adapters.m_products = {"AB", "CDEFG"};
    rows.RemoveAll();
    EXPECT_EQ(ListCanAdapters(rows, 4), 2);
    EXPECT_EQ(Rows(rows), (std::vector<std::string>{"USBCAN-AB", "USBCAN-CDEF"}));
}

class CommEventTest : public LinkTest {
protected:
    void SetUp() override {
        // The base must run first, because it points ZARN_COM1 at a missing path and would undo
        // the line below.
        LinkTest::SetUp();
        SetComPort(1, m_display.SlavePath());
        theApp.m_pComtestDlg = &m_comtest;
    }

    // Puts bytes into the control's receive buffer without raising the handler.
    void Receive(const Bytes& bytes) {
        // Events stay disconnected after this returns, so the test itself calls OnCommEvent.
        // Waiting for the full count means that one call finds all the bytes.
        ConnectCommEvents(nullptr);
        ASSERT_TRUE(theApp.m_comm->get_PortOpen() || theApp.OpenSerialPort());
        const long nBefore = theApp.m_comm->get_InBufferCount();
        m_display.Send(bytes);
        ASSERT_TRUE(WaitUntil([&] {
            return theApp.m_comm->get_InBufferCount() == nBefore + static_cast<long>(bytes.size());
        }));
    }

    PtyDisplay m_display;
    RecordingComtest m_comtest;
};

TEST_F(CommEventTest, SendEventSetsTheFlag) {
    theApp.m_bSendDone = 0;
    m_frame.OnCommEvent(CMscomm1::comEvSend);
    EXPECT_EQ(theApp.m_bSendDone, 1);
    m_frame.OnCommEvent(7);                       // other events are ignored
    m_frame.OnCommEvent(CMscomm1::comEvReceive);  // nothing there
    EXPECT_TRUE(m_comtest.m_counts.empty());
}

TEST_F(CommEventTest, ReceivedBytesGoToTheWindowInPieces) {
    Bytes bytes(5000);
    // The pattern repeats every 251 bytes, which does not divide 4096. The second piece therefore
    // starts with 80, not 0, and a piece taken from the wrong place would show.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(i % 251);
    Receive(bytes);
    m_frame.OnCommEvent(CMscomm1::comEvReceive);
    // The count is reported once for the whole batch, while the bytes come as one line of 4096 and
    // one of 904.
    EXPECT_EQ(m_comtest.m_counts, std::vector<int>{5000});
    ASSERT_EQ(m_comtest.m_lines.size(), 2u);
    EXPECT_EQ(m_comtest.m_lines[0], Bytes(bytes.begin(), bytes.begin() + 4096));
    EXPECT_EQ(m_comtest.m_lines[1], Bytes(bytes.begin() + 4096, bytes.end()));
    EXPECT_EQ(theApp.m_comm->get_InBufferCount(), 0);
}

TEST_F(CommEventTest, ReceiveFileTakesTheBytesInstead) {
    const std::string path = m_dir.file("tbmp.bin");
    m_frame.m_fileRecv.Open(CString(path), CFile::modeCreate | CFile::modeWrite);
    m_frame.m_bRecvToFile = 1;
    Receive({0x10, 0x20, 0x30});
    m_frame.OnCommEvent(CMscomm1::comEvReceive);
    // Without the window, too.
    theApp.m_pComtestDlg = nullptr;
    // This byte must reach the file with no window to tell, so the window's record below still
    // holds only the first count, 3.
    Receive({0x40});
    m_frame.OnCommEvent(CMscomm1::comEvReceive);
    // Closed before reading, so that everything written is in the file.
    m_frame.m_fileRecv.Close();
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), (Bytes{0x10, 0x20, 0x30, 0x40}));
    EXPECT_EQ(m_comtest.m_counts, std::vector<int>{3});
    EXPECT_TRUE(m_comtest.m_lines.empty());
}

TEST_F(CommEventTest, ReceiveEventsWaitForTheWindowThreadButSendEventsDoNot) {
    // The control raises events on its own thread, so the queue is shared with the test's thread
    // and is touched only under this lock.
    std::mutex mutex;
    std::deque<std::function<void()>> posted;
    // The handler uses the two above: it goes first.
    struct Disconnect {
        ~Disconnect() { ConnectCommEvents(nullptr); }
    } disconnect;
    // The second argument decides where receive work runs. This one only stores it, so nothing
    // reaches the window until the test runs the queue.
    ConnectCommEvents(&m_frame, [&](std::function<void()> work) {
        std::lock_guard lock(mutex);
        posted.push_back(std::move(work));
    });
    ASSERT_TRUE(theApp.OpenSerialPort());
    theApp.m_bSendDone = 0;
    ASSERT_TRUE(theApp.m_comm->put_Output(std::vector<std::uint8_t>{1, 2, 3}));
    // Nothing has run the queue yet, so the flag can only have been set directly by the event.
    ASSERT_TRUE(WaitUntil([] { return theApp.m_bSendDone == 1; }));

    m_display.Send({9, 8, 7});
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(mutex);
        return !posted.empty();
    }));
    EXPECT_TRUE(m_comtest.m_counts.empty());
    // The window thread runs what was posted.
    ASSERT_TRUE(WaitUntil([] { return theApp.m_comm->get_InBufferCount() == 3; }));
    // All three bytes are in the buffer by now, so the first piece of work takes them together and
    // any later one finds nothing.
    std::deque<std::function<void()>> work;
    {
        std::lock_guard lock(mutex);
        // The queue is emptied under the lock but run without it, so an event posted meanwhile
        // does not have to wait for the handlers.
        work.swap(posted);
    }
    for (auto& w : work)
        w();
    EXPECT_EQ(m_comtest.m_counts, std::vector<int>{3});
    EXPECT_EQ(m_comtest.m_lines, (std::vector<Bytes>{{9, 8, 7}}));
}
