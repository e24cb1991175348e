/*
 * Decides which peers may connect, from a text list of IPv4 networks and the word "own". configure
 * picks the text and hands it to parse, which fills m_Networks and m_OwnNetworks; accepts then
 * tests an address against both. Entries that cannot be read are left out, so a mistake in the
 * list narrows the filter. With no entries at all, no peer is accepted.
 */
#include "vsock/PeerFilter.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "klib/klib_cfg.h"
#include "vsock/OSSupportNetwork.h"
#include "vsock/VsockShared_p.h"

namespace OSSUPPORT {

namespace {

// Zero bits is handled apart because shifting a 32-bit value by 32 is undefined. Its mask 0
// matches every address.
uint32_t maskOf(unsigned bits) { return bits == 0 ? 0 : 0xFFFFFFFFu << (32 - bits); }
}  // namespace

bool PeerFilter::parseNetwork(const std::string& entry, Network& out) {
    const size_t slash = entry.find('/');
    const std::string host = entry.substr(0, slash);
    // Four numbers and nothing else: the address parser itself stops after
    // the fourth.
    unsigned a, b, c, d;
    char tail = 0;
    if (sscanf(host.c_str(), "%3u.%3u.%3u.%3u%c", &a, &b, &c, &d, &tail) != 4 || a > 255 || b > 255 || c > 255 ||
        d > 255)
        return false;
    unsigned bits = 32;
    if (slash != std::string::npos) {
        const std::string n = entry.substr(slash + 1);
        if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos) return false;
        bits = (unsigned)atoi(n.c_str());
        if (bits > 32) return false;
    }
    out.mask = maskOf(bits);
    out.address = ((uint32_t)a << 24 | (uint32_t)b << 16 | (uint32_t)c << 8 | d) & out.mask;
    return true;
}

// Replaces the earlier list even when it fails: kFail with a non-null list means some entry was
// unreadable, while the readable ones are in force.
kerr_t PeerFilter::parse(const char* list, std::string* bad) {
    m_Networks.clear();
    m_OwnNetworks = false;
    if (bad != nullptr) bad->clear();
    if (list == nullptr) return kFail;
    const std::string text = list;
    bool allNetworks = true;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find_first_of(", \t", at);
        const std::string entry = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (entry.empty()) continue;
        Network n{};
        if (entry == "own") {
            m_OwnNetworks = true;
        } else if (parseNetwork(entry, n)) {
            m_Networks.push_back(n);
        } else {
            // Left out, never widened: the entry may have meant a narrower
            // network than any default.
            allNetworks = false;
            if (bad != nullptr) *bad += (bad->empty() ? "" : " ") + entry;
        }
    }
    return allNetworks ? 0 : kFail;
}

void PeerFilter::configure(const char* setting, const char* what, Empty empty) {
    // A setting made up of separators alone counts as empty, like a null one.
    const bool none = setting == nullptr || strspn(setting, ", \t") == strlen(setting);
    if (none) {
        (void)parse(empty == Empty::DefaultNetworks ? (std::string(kDefaultNetworks) + " own").c_str() : "", nullptr);
        return;
    }
    std::string bad;
    if (parse(setting, &bad) == 0) return;
    const std::string kept = describe();
    K_LOG("[E] PeerFilter - %s: \"%s\" is no network; only %s %s taken\n", what != nullptr ? what : "",
          KLIB::LogText(bad.c_str()).c_str(), kept.empty() ? "nobody" : KLIB::LogText(kept.c_str()).c_str(),
          kept.empty() ? "is" : "are");
}

bool PeerFilter::accepts(uint32_t address) const {
    for (const Network& n : m_Networks)
        if ((address & n.mask) == n.address) return true;
    if (!m_OwnNetworks) return false;
    // Queried anew on each call that no listed network settles, so a changed host address takes
    // effect without another configure.
    std::vector<OwnSubnet> own;
    (void)GetOwnSubnets(own);
    for (const OwnSubnet& s : own) {
        const uint32_t mask = s.mask.rawData();
        if ((address & mask) == (s.address.rawData() & mask)) return true;
    }
    return false;
}

// Returns 0 for whatever cannot be read as IPv4, so callers must treat 0 as no address.
uint32_t ipv4Of(const VCOM::VComSocketAddress& address) {
    int32_t family = 0;
    char text[64] = {};
    uint8_t b[4] = {};
    if (address.get(family, text, sizeof text) < 0 || family != 4 || address.get(b, sizeof b) < 0) return 0;
    return (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
}

bool PeerFilter::accepts(const VCOM::VComSocketAddress& address) const {
    const uint32_t a = ipv4Of(address);
    return a != 0 && accepts(a);
}

std::string PeerFilter::describe() const {
    std::string s;
    for (const Network& n : m_Networks) {
        char t[32];
        unsigned bits = 0;
        // Counts the shifts until the mask is empty, which equals the prefix since masks are solid
        // from the top: 0xFFFFFF00 takes 24.
        for (uint32_t m = n.mask; m != 0; m <<= 1) ++bits;
        snprintf(t, sizeof t, "%u.%u.%u.%u/%u", n.address >> 24, (n.address >> 16) & 255, (n.address >> 8) & 255,
                 n.address & 255, bits);
        s += (s.empty() ? "" : " ") + std::string(t);
    }
    if (m_OwnNetworks) s += s.empty() ? "own" : " own";
    return s;
}

}  // namespace OSSUPPORT
