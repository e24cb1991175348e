// Ports that tests take on a network they share with other tests (the
// machine's own loopback, where any number of test programs run at once).
// They come from 20000..32767: below the kernel's ephemeral range (32768 up
// by default), so no bind at port 0 and no outgoing connection of another
// process is handed one, and apart from every fixed port the product
// listens on, so a test never takes the port a server of another test (or
// of the product itself) is about to bind. Each process starts at a place
// of its own in the range and walks on from there, so programs side by side
// seldom try the same port; the take itself (a bind) is what decides.
#ifndef VSOCK_TESTS_TEST_PORTS_H
#define VSOCK_TESTS_TEST_PORTS_H

#include <stdint.h>
#include <unistd.h>

#include <atomic>

namespace vsocktest {

constexpr uint16_t kTestPortFirst = 20000;
constexpr uint16_t kTestPortLast = 32767;

// Every port the product binds by itself: SCP, V2I, OSC, the diagnostics,
// debug and MacBar consoles, the meter streams, the console link and the
// service discovery.
constexpr uint16_t kProductPorts[] = {49280, 49312, 49900, 50001, 50002, 50003, 50240, 50272, 50368, 54330};

constexpr bool rangeHoldsNoProductPort() {
    for (uint16_t p : kProductPorts)
        if (p >= kTestPortFirst && p <= kTestPortLast) return false;
    return true;
}
static_assert(rangeHoldsNoProductPort(), "the tests' port range holds a fixed port of the product");

// The next candidate of this process: a start of its own, then one after
// another through the range.
inline uint16_t nextTestPort() {
    constexpr unsigned span = (unsigned)kTestPortLast - kTestPortFirst + 1u;
    static std::atomic<unsigned> next{((unsigned)getpid() * 2654435761u) % span};
    return (uint16_t)(kTestPortFirst + next.fetch_add(1) % span);
}

// Calls take(port) on this process's next ports of the range until it
// answers true; the port it took, or 0 when none of the tries did.
template <class Take>
uint16_t takeTestPort(Take take, unsigned tries = 2000) {
    for (unsigned i = 0; i < tries; ++i) {
        const uint16_t port = nextTestPort();
        if (take(port)) return port;
    }
    return 0;
}

}  // namespace vsocktest

#endif
