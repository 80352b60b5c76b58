#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/comm/SerialDevice.h"

// The designer's serial-port control: the properties and the communication event that the
// link code uses, over SerialDevice.
//
// While the port is open a thread of the control moves bytes: it writes what Output queued and
// reads what arrives into the receive buffer, and raises the communication event:
// - comEvSend when the bytes still to send (queued here plus held by the driver) fall below
//   SThreshold, once after each Output that brought them to SThreshold or above;
// - comEvReceive when a read brought new bytes and the receive buffer holds RThreshold or more.
// SThreshold or RThreshold 0 turns the event off. Events reach the handler given to SetOnComm
// on the control's thread, one at a time, in order, without any lock of the control held: the
// handler may read Input or write Output, and must pass work for a window thread on itself.
//
// Every property may be used from any thread. Closing the port from the event handler is
// refused, since closing waits for the control's thread.
class CMscomm1 {
public:
    // CommEvent values.
    static constexpr short comEvSend = 1;
    static constexpr short comEvReceive = 2;
    // InputMode values; Input always gives bytes.
    static constexpr short comInputModeText = 0;
    static constexpr short comInputModeBinary = 1;
    // The receive buffer drops what arrives beyond this many bytes not yet read.
    static constexpr std::size_t kInBufferLimit = 4 * 1024 * 1024;

    using OnCommHandler = std::function<void(short nCommEvent)>;

    CMscomm1();
    ~CMscomm1();
    CMscomm1(const CMscomm1&) = delete;
    CMscomm1& operator=(const CMscomm1&) = delete;

    // Port number n of COMn, the device being SerialDevice::PortPath(n, "ZARN_COM"). Refused
    // (false) while the port is open.
    bool put_CommPort(short nPort);
    short get_CommPort() const;

    // "rate,parity,data bits,stop bits": parity one of n o e m s (none, odd, even, mark,
    // space), 5 to 8 data bits, 1 or 2 stop bits; "115200,n,8,1". Refused (false, the settings
    // before stay) when the text does not parse or the open port's driver does not take them.
    bool put_Settings(std::string_view settings);
    std::string get_Settings() const;
    static std::optional<SerialSettings> ParseSettings(std::string_view settings);

    // Opening applies the settings and starts with empty buffers; false when the device is
    // missing, held, or refuses them (LastError tells why). Closing first hands what Output queued
    // to the driver and lets the driver finish sending it; received bytes not read are dropped.
    // A close whose queued bytes could not all be handed over in time still closes the port but
    // returns false (LastError ETIMEDOUT).
    bool put_PortOpen(bool bOpen);
    bool get_PortOpen() const;

    void put_InputMode(short nMode);
    short get_InputMode() const;
    void put_SThreshold(short n);
    short get_SThreshold() const;
    void put_RThreshold(short n);
    short get_RThreshold() const;
    // Bytes one Input takes at most; 0 takes everything.
    void put_InputLen(short n);
    short get_InputLen() const;

    // Queues the bytes for sending. False (nothing queued) while the port is closed.
    bool put_Output(const void* pData, std::size_t n);
    bool put_Output(const std::vector<std::uint8_t>& bytes) {
        return put_Output(bytes.data(), bytes.size());
    }
    // Takes bytes from the receive buffer (up to InputLen).
    std::vector<std::uint8_t> get_Input();
    long get_InBufferCount() const;
    // Setting 0 drops what was received and not read, here and in the driver.
    void put_InBufferCount(long n);
    // Setting 0 drops what waits to be sent, here and in the driver (whose receive side is
    // emptied too).
    void put_OutBufferCount(long n);
    long get_OutBufferCount() const;
    // The event raised last.
    short get_CommEvent() const;
    // The data-set-ready line; false when the port is closed or has no such line.
    bool get_DSRHolding() const;

    // Installs the event handler (empty: none). Once this returns the handler given before is
    // not running and will not be called again, unless this is called by that handler itself.
    void SetOnComm(OnCommHandler handler);

    int LastError() const;
    // How many times Output queued bytes since the control was made.
    std::uint64_t OutputCount() const { return m_nOutputCount.load(); }

private:
    void Run();
    void ReadAvailable(short nRevents, std::vector<short>& events);
    void WriteQueued();
    int CheckSendDone(std::vector<short>& events);
    void Wake();
    // False when the queued bytes could not all be handed over.
    bool CloseLocked(std::unique_lock<std::mutex>& lock);
    long PendingLocked() const;

    mutable std::mutex m_mutex;  // guards everything below but the handler
    SerialDevice m_device;
    short m_nCommPort = 1;
    SerialSettings m_settings;
    std::string m_strSettings = "9600,n,8,1";
    short m_nInputMode = comInputModeText;
    short m_nSThreshold = 0;
    short m_nRThreshold = 0;
    short m_nInputLen = 0;
    short m_nCommEvent = 0;
    int m_nLastError = 0;
    std::vector<std::uint8_t> m_outQueue;
    std::vector<std::uint8_t> m_inBuffer;
    bool m_bSendArmed = false;
    bool m_bLineDown = false;  // the device reported a hang-up or an error; no more reads
    bool m_bStop = false;
    int m_wakeFd = -1;
    std::thread m_thread;
    std::atomic<std::uint64_t> m_nOutputCount{0};

    std::mutex m_handlerMutex;  // held while the handler runs and while it is replaced
    OnCommHandler m_handler;
};
