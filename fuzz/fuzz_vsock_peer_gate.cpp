// The peer gate's settings ("LinkAcceptedPeers", "MaintenancePeers") as a
// console reads them from its settings file: any text. What parses takes
// only its valid entries (the others named), never more; its description
// parses back to the same gate; a probe address is accepted exactly when a
// listed network holds it. The text sits in a heap block of exactly its
// bytes and terminator, so any read beyond it trips AddressSanitizer.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "klib/klib_cfg.h"
#include "klib/tests/klib_quiet_log.h"
#include "vsock/PeerFilter.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

// Every "a.b.c.d/n" of a description as address and mask.
bool networksOf(const std::string& described, std::vector<std::pair<uint32_t, uint32_t>>& out) {
    size_t at = 0;
    while (at < described.size()) {
        size_t end = described.find(' ', at);
        if (end == std::string::npos) end = described.size();
        const std::string entry = described.substr(at, end - at);
        at = end + 1;
        if (entry == "own") continue;
        unsigned a, b, c, d, n;
        if (sscanf(entry.c_str(), "%u.%u.%u.%u/%u", &a, &b, &c, &d, &n) != 5 || n > 32) return false;
        const uint32_t mask = n == 0 ? 0 : 0xFFFFFFFFu << (32 - n);
        const uint32_t address = a << 24 | b << 16 | c << 8 | d;
        if ((address & mask) != address) return false;
        out.push_back({address, mask});
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static klibtest::QuietLog quiet;
    static const bool installed = (KLIB::SetLogBackend(&quiet), true);
    (void)installed;
    if (size < 4 || size > 512) return 0;
    const uint32_t probe = (uint32_t)data[0] << 24 | (uint32_t)data[1] << 16 | (uint32_t)data[2] << 8 | data[3];
    std::vector<char> text(data + 4, data + size);
    text.push_back('\0');

    OSSUPPORT::PeerFilter filter;
    std::string bad = "x";
    const kerr_t r = filter.parse(text.data(), &bad);
    check(r == 0 || r == (kerr_t)0x80000000);
    check((r == 0) == bad.empty());
    const std::string described = filter.describe();
    std::vector<std::pair<uint32_t, uint32_t>> networks;
    check(networksOf(described, networks));
    const bool own = described == "own" || described.find(" own") != std::string::npos;

    // The description is a setting of its own that takes the same.
    OSSUPPORT::PeerFilter again;
    check(again.parse(described.c_str()) == 0);
    check(again.describe() == described);

    // The own networks depend on the interfaces of the moment: left out.
    if (!own) {
        bool inside = false;
        for (const auto& n : networks) inside = inside || (probe & n.second) == n.first;
        check(filter.accepts(probe) == inside);
        check(again.accepts(probe) == inside);
    }

    // A setting with entries that are no networks takes no more than its
    // valid ones: nothing in place of a bad entry, and an empty one only
    // when it names nothing at all.
    OSSUPPORT::PeerFilter configured;
    configured.configure(text.data(), "fuzz", OSSUPPORT::PeerFilter::Empty::Nobody);
    check(configured.describe() == described);
    return 0;
}
