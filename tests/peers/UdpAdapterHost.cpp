// Runs a program against a simulated CAN adapter on UDP loopback, as another program using Brelk
// would meet a real one:
//
//   udp_adapter_host <program> [arguments...]
//
// The adapter listens on 127.0.0.1 (device index 0x7F000001); BRELK_UDP_ADAPTER_PORT and
// BRELK_UDP_LOCAL_PORT point the program at it. The adapter holds two received CAN frames. The
// host succeeds when the program exits with 0 within 30 seconds and the adapter saw, in this
// order, the open probe, an init, a start, the CAN frame 12 34 / 01 02 03, receive requests
// (a program may have to ask again when a loaded machine delays the answer past the library's
// wait; the adapter answers each with the same two frames) and a board read.

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "tests/peers/UdpCanAdapter.h"

namespace {

Bytes Padded(Bytes frame, std::size_t nLength) {
    frame.resize(nLength, 0);
    return frame;
}

void Print(const char* pszWhat, const Bytes& bytes) {
    std::fprintf(stderr, "%s:", pszWhat);
    for (const std::uint8_t b : bytes) {
        std::fprintf(stderr, " %02X", b);
    }
    std::fprintf(stderr, "\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: udp_adapter_host <program> [arguments...]\n");
        return 2;
    }
    UdpCanAdapter adapter;
    adapter.ExportPorts();
    // A standard frame 0x123 (bytes 24 60) with two data bytes, an extended remote frame.
    adapter.Adapter().SetRepeatReceived(true);
    adapter.Adapter().QueueReceived({0x02, 0x24, 0x60, 0xAB, 0xCD, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0xC0, 0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0, 0, 0, 0, 0});

    sigset_t childSignal;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    sigprocmask(SIG_BLOCK, &childSignal, nullptr);

    const pid_t child = fork();
    if (child == 0) {
        sigprocmask(SIG_UNBLOCK, &childSignal, nullptr);
        execv(argv[1], argv + 1);
        std::perror("execv");
        _exit(127);
    }
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    const timespec limit{30, 0};
    int nStatus = 0;
    if (sigtimedwait(&childSignal, nullptr, &limit) < 0) {
        std::fprintf(stderr, "the program did not finish within 30 seconds\n");
        kill(child, SIGKILL);
        waitpid(child, &nStatus, 0);
        return 1;
    }
    waitpid(child, &nStatus, 0);
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0) {
        std::fprintf(stderr, "the program failed (status %d)\n", nStatus);
        return 1;
    }

    const std::vector<Bytes> expected = {
        Padded({0xCD, 0x0D}, 15),
        {0xCD, 0x02, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x1C, 0x00,
         0x00},
        Padded({0xCD, 0x01}, 15),
        Padded({0xDD, 0x03, 0x12, 0x34, 0x01, 0x02, 0x03}, 15),
        Padded({0xCD, 0x0B}, 15),
        Padded({0xCD, 0x08}, 15),
    };
    std::vector<Bytes> seen = adapter.Adapter().Requests();
    const Bytes receive = Padded({0xCD, 0x0B}, 15);
    for (std::size_t i = 1; i < seen.size();) {
        if (seen[i] == receive && seen[i - 1] == receive) {
            seen.erase(seen.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    bool bSame = seen.size() == expected.size();
    for (std::size_t i = 0; bSame && i < seen.size(); ++i) {
        bSame = seen[i] == expected[i];
    }
    if (!bSame) {
        for (const Bytes& request : expected) {
            Print("expected", request);
        }
        for (const Bytes& request : seen) {
            Print("seen", request);
        }
        return 1;
    }
    return 0;
}
