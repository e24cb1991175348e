// An interface list in the form getifaddrs gives it, installed as the
// socket layer's interface list for one test.
#ifndef VSOCK_TESTS_FAKE_IFADDRS_H
#define VSOCK_TESTS_FAKE_IFADDRS_H

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <string.h>

#include <deque>

#include "vsock/vsock_wrap.h"

namespace vsocktest {

// The entries point at each other and at the addresses in the other two containers. Deques are
// used because adding at the end leaves existing elements where they are, so those pointers stay
// good.
class FakeList {
public:
    void addV4(const char* name, unsigned flags, const char* addr, const char* mask) {
        ifaddrs& e = entry(name, flags);
        e.ifa_addr = v4(addr);
        e.ifa_netmask = v4(mask);
    }
    void addV6(const char* name, unsigned flags, const char* addr, uint32_t scope, int prefix) {
        ifaddrs& e = entry(name, flags);
        sockaddr_in6& a = m_v6.emplace_back();
        memset(&a, 0, sizeof a);
        a.sin6_family = AF_INET6;
        inet_pton(AF_INET6, addr, &a.sin6_addr);
        a.sin6_scope_id = scope;
        sockaddr_in6& m = m_v6.emplace_back();
        memset(&m, 0, sizeof m);
        m.sin6_family = AF_INET6;
        // Sets the leading prefix bits, highest bit of each byte first: prefix 10 gives 0xFF, then
        // 0xC0. The prefix must be within 0 to 128.
        for (int i = 0; i < prefix; ++i) m.sin6_addr.s6_addr[i / 8] |= (uint8_t)(0x80 >> (i % 8));
        e.ifa_addr = reinterpret_cast<sockaddr*>(&a);
        e.ifa_netmask = reinterpret_cast<sockaddr*>(&m);
    }
    // A link-layer entry without an address.
    void addBare(const char* name, unsigned flags) { entry(name, flags); }

    // The hooks are plain function pointers without a context argument, so the list is found
    // through s_current, set by install.
    static int get(ifaddrs** out) {
        *out = s_current->m_entries.empty() ? nullptr : &s_current->m_entries.front();
        return 0;
    }
    // Nothing to free: the deques own the entries.
    static void release(ifaddrs*) {}
    static int fail(ifaddrs**) { return -1; }

    void install() {
        s_current = this;
        vsock_wrapSetIfAddrsQuery(&FakeList::get, &FakeList::release);
    }
    // Takes the hooks out, so no later query reaches a destroyed list.
    ~FakeList() { vsock_wrapSetIfAddrsQuery(nullptr, nullptr); }

private:
    ifaddrs& entry(const char* name, unsigned flags) {
        ifaddrs& e = m_entries.emplace_back();
        memset(&e, 0, sizeof e);
        // Only the pointer is kept, so the name must outlive the list; string literals do.
        e.ifa_name = const_cast<char*>(name);
        e.ifa_flags = flags;
        // Links the entry before the new one to it; the new one ends the chain with the null from
        // memset.
        if (m_entries.size() > 1) m_entries[m_entries.size() - 2].ifa_next = &e;
        return e;
    }
    sockaddr* v4(const char* text) {
        sockaddr_in& a = m_v4.emplace_back();
        memset(&a, 0, sizeof a);
        a.sin_family = AF_INET;
        inet_pton(AF_INET, text, &a.sin_addr);
        return reinterpret_cast<sockaddr*>(&a);
    }

    static inline FakeList* s_current = nullptr;
    std::deque<ifaddrs> m_entries;
    std::deque<sockaddr_in> m_v4;
    std::deque<sockaddr_in6> m_v6;
};


}  // namespace vsocktest

#endif
