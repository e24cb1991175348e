// Link data behind a whole-root export, merged into a link field's links:
// whatever the link records say, the merge ends, reads nothing outside the
// data, and leaves every link member reachable through the search tree
// (each one can be removed again, none is in two links).
#include <stdint.h>
#include <string.h>

#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "MMS/LinkField.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"

using namespace MMS;

namespace {

// Fz: [Pad] A, B (0..10), On[4] (0..1), Wide (-100..100), Ch[4] {Lv, Sub[2] {T}}
void buildRoot(IField& f, bool pad) {
    const KVariant zero(0), ten(10), one(1), lo(-100), hi(100);
    unsigned int index = 0, ch = 0, sub = 0;
    f.startBuild();
    f.createRoot("Fz", "Fz", 4, 12, 0);
    if (pad)
        f.addPrmFast(&index, "Fz", nullptr, 0, "Pad", 1, MMS_TYPE_INT8, &zero, &ten, &zero, nullptr, nullptr, nullptr,
                     0, 0, 0);
    f.addPrmFast(&index, "Fz", nullptr, 0, "A", 1, MMS_TYPE_INT16, &zero, &ten, &zero, nullptr, nullptr, nullptr, 0, 0,
                 0);
    f.addPrmFast(&index, "Fz", nullptr, 0, "B", 1, MMS_TYPE_INT16, &zero, &ten, &zero, nullptr, nullptr, nullptr, 0, 0,
                 0);
    f.addPrmFast(&index, "Fz", nullptr, 0, "On", 4, MMS_TYPE_UINT8, &zero, &one, &zero, nullptr, nullptr, nullptr, 0, 0,
                 0);
    f.addPrmFast(&index, "Fz", nullptr, 0, "Wide", 1, MMS_TYPE_INT16, &lo, &hi, &zero, nullptr, nullptr, nullptr, 0, 0,
                 0);
    f.addCollectionFast(&ch, "Fz", nullptr, 0, "Ch", 4);
    unsigned int at[2] = {ch, 0};
    f.addPrmFast(&index, "Fz", at, 1, "Lv", 1, MMS_TYPE_INT32, &lo, &hi, &zero, nullptr, nullptr, nullptr, 0, 0, 0);
    f.addCollectionFast(&sub, "Fz", at, 1, "Sub", 2);
    at[1] = sub;
    f.addPrmFast(&index, "Fz", at, 2, "T", 1, MMS_TYPE_INT16, &lo, &hi, &zero, nullptr, nullptr, nullptr, 0, 0, 0);
    f.linkBuild(1);
    f.finishBuild(1);
}

struct Fields {
    LinkField target{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    LinkField padded{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    std::vector<unsigned char> exports[2][2];  // [padded][big endian]
    Fields() {
        buildRoot(target, false);
        buildRoot(padded, true);
        for (int p = 0; p < 2; ++p) {
            LinkField& f = p ? padded : target;
            for (int big = 0; big < 2; ++big) {
                unsigned int size = 0, written = 0;
                f.getExportDataSizeFast(&size, "Fz", nullptr, 0, 1);
                exports[p][big].assign(size, 0);
                f.exportDataFast(exports[p][big].data(), &written, size, "Fz", nullptr, nullptr, 0, 1, 0, big ? 2 : 1,
                                 0, 0, nullptr);
                exports[p][big].resize(written);
            }
        }
    }
};

Fields& fields() {
    static Fields f;
    return f;
}

// Links 1 (A, B), 2 (On[0], On[1]) and 4 (Ch[1].Lv, Ch[2].Lv) before every run.
void baseline(LinkField& f, unsigned int h) {
    unsigned int id = 0;
    for (int i = 0; i < 4; ++i)
        f.createLink(&id, "Fz", h, 1, 0);
    f.deleteLink("Fz", 3, h, 1, 0);
    const unsigned int a[1] = {0}, b[1] = {1}, on[1] = {2}, x0[1] = {0}, x1[1] = {1};
    f.addLinkPrm("Fz", 1, a, x0, 1, h, 1, 0);
    f.addLinkPrm("Fz", 1, b, x0, 1, h, 1, 0);
    f.addLinkPrm("Fz", 2, on, x0, 1, h, 1, 0);
    f.addLinkPrm("Fz", 2, on, x1, 1, h, 1, 0);
    const unsigned int lv[2] = {4, 0}, c1[2] = {1, 0}, c2[2] = {2, 0};
    f.addLinkPrm("Fz", 4, lv, c1, 2, h, 1, 0);
    f.addLinkPrm("Fz", 4, lv, c2, 2, h, 1, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    Fields& all = fields();
    LinkField& f = all.target;
    unsigned int h = 0;
    if (f.linkHndlOpen(&h) < 0) __builtin_trap();
    baseline(f, h);

    // Byte 0 picks the exporter (bit 0: other structure, so addresses are
    // rebuilt) and the byte order (bit 1); the rest is the link data.
    const std::vector<unsigned char>& plain = all.exports[data[0] & 1][(data[0] >> 1) & 1];
    std::vector<unsigned char> input(plain);
    input.insert(input.end(), data + 1, data + size);
    f.importDataFast(input.data(), (unsigned int)input.size(), nullptr, 0, "Fz", nullptr, nullptr, 0, 0, 1, 0, 7,
                     nullptr);

    // Every member is in one link only and reachable through the tree.
    unsigned int links = 0;
    if (f.getNumOfLink(&links, "Fz") < 0) __builtin_trap();
    std::set<std::vector<unsigned int>> seen;
    std::vector<std::tuple<unsigned int, std::vector<unsigned int>>> members;
    unsigned int previousId = 0;
    for (unsigned int p = 0; p < links; ++p) {
        unsigned int id = 0, count = 0;
        if (f.cnvIndexToLinkID(&id, "Fz", p) < 0 || id <= previousId) __builtin_trap();
        previousId = id;
        if (f.getNumOfLinkPrm(&count, "Fz", id) < 0) __builtin_trap();
        for (unsigned int m = 0; m < count; ++m) {
            unsigned int a[5] = {}, x[5] = {}, levels = 0;
            KVariant v;
            if (f.getLinkItemInfo(a, x, &levels, &v, 5, "Fz", id, m) < 0) __builtin_trap();
            std::vector<unsigned int> key(a, a + levels);
            key.push_back(0xFFFFFFFFu);
            key.insert(key.end(), x, x + levels);
            if (!seen.insert(key).second) __builtin_trap();
            members.emplace_back(id, key);
        }
        // A write to a member propagates without error.
        if (count) {
            unsigned int a[5] = {}, x[5] = {}, levels = 0;
            KVariant v;
            f.getLinkItemInfo(a, x, &levels, &v, 5, "Fz", id, 0);
            if (f.setPrmFast(KVariant(1), "Fz", a, x, levels, 0, 0, 0, 0, 3, nullptr) < 0) __builtin_trap();
        }
    }
    for (const auto& member : members) {
        const std::vector<unsigned int>& key = std::get<1>(member);
        const unsigned int levels = (unsigned int)(key.size() - 1) / 2;
        if (f.removeLinkPrm("Fz", std::get<0>(member), key.data(), key.data() + levels + 1, levels, h, 1, 0) < 0)
            __builtin_trap();
    }
    unsigned int id = 0;
    while (f.getNumOfLink(&links, "Fz") >= 0 && links && f.cnvIndexToLinkID(&id, "Fz", 0) >= 0) {
        if (f.deleteLink("Fz", id, h, 1, 0) < 0) __builtin_trap();
    }
    f.linkHndlClose(h);
    return 0;
}
