#include "platform/comm/UsbDisplays.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/comm/LibUsbDeviceLibrary.h"
#include "platform/comm/UsbDisplayBus.h"

namespace {

constexpr int kWriteTimeoutSeconds = 5;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::vector<UsbDisplays::Entry> EnvironmentList(const char* pszName) {
    const char* pszValue = std::getenv(pszName);
    return UsbDisplays::ParseList(pszValue ? pszValue : "");
}

// A display behind a path: a packet socket or another file.
class PathPipe : public UsbDisplayPipe {
public:
    explicit PathPipe(int fd, bool bSocket) : m_fd(fd), m_bSocket(bSocket) {}
    ~PathPipe() override { ::close(m_fd); }

    bool Write(const void* pData, std::size_t n) override {
        if (m_bSocket) {
            // One datagram per packet; a partial send cannot happen on a packet socket.
            for (;;) {
                const ssize_t r = ::send(m_fd, pData, n, MSG_NOSIGNAL);
                if (r >= 0) {
                    return static_cast<std::size_t>(r) == n;
                }
                if (errno != EINTR) {
                    return false;
                }
            }
        }
        const auto* p = static_cast<const char*>(pData);
        std::size_t nDone = 0;
        while (nDone < n) {
            const ssize_t r = ::write(m_fd, p + nDone, n - nDone);
            if (r < 0 && errno == EINTR) {
                continue;
            }
            if (r <= 0) {
                return false;
            }
            nDone += static_cast<std::size_t>(r);
        }
        return true;
    }

private:
    int m_fd;
    bool m_bSocket;
};

std::unique_ptr<UsbDisplayPipe> OpenPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return nullptr;
    }
    if (S_ISSOCK(st.st_mode)) {
        sockaddr_un addr{};
        if (path.size() >= sizeof addr.sun_path) {
            return nullptr;
        }
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return nullptr;
        }
        const timeval timeout{kWriteTimeoutSeconds, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<PathPipe>(fd, true);
    }
    // Existing files only: the display is there or it is not.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<PathPipe>(fd, false);
}

}  // namespace

std::vector<UsbDisplays::Entry> UsbDisplays::ParseList(std::string_view list) {
    std::vector<Entry> entries;
    while (!list.empty()) {
        const std::size_t nComma = list.find(',');
        std::string_view text = Trimmed(list.substr(0, nComma));
        list = nComma == std::string_view::npos ? std::string_view{} : list.substr(nComma + 1);
        int nClass = 0;
        if (text.size() >= 3 && text.substr(text.size() - 3) == "@16") {
            nClass = 1;
            text.remove_suffix(3);
        }
        if (!text.empty()) {
            entries.push_back({std::string(text), nClass});
        }
    }
    return entries;
}

std::vector<std::string> UsbDisplays::Enumerate(int nClass) {
    std::vector<std::string> paths;
    std::vector<UsbId> ids;
    for (const Entry& entry : EnvironmentList("ZARN_USB_IDS")) {
        if (entry.nClass == nClass) {
            for (const UsbId& id : LibUsbDeviceLibrary::ParseIds(entry.text)) {
                ids.push_back(id);
            }
        }
    }
    if (!ids.empty()) {
        paths = UsbDisplayBus::Paths(ids);
    }
    for (const Entry& entry : EnvironmentList("ZARN_USB_PIPES")) {
        struct stat st {};
        if (entry.nClass == nClass && ::stat(entry.text.c_str(), &st) == 0) {
            paths.push_back(entry.text);
        }
    }
    return paths;
}

std::unique_ptr<UsbDisplayPipe> UsbDisplays::Open(const std::string& path) {
    // Only what the lists name: a path from elsewhere must not become a file to write to.
    for (int nClass = 0; nClass < kClassCount; ++nClass) {
        for (const std::string& candidate : Enumerate(nClass)) {
            if (candidate != path) {
                continue;
            }
            if (UsbDisplayBus::IsBusPath(path)) {
                return UsbDisplayBus::Open(path);
            }
            return OpenPath(path);
        }
    }
    return nullptr;
}
