// Bytes of an SCP connection (first byte: bit 0 selects the JSON form), fed to
// the session decoder as the server feeds a received block, once whole and
// once split at every point (at 50 points of an input above 200 bytes). Every
// message keeps within 63 tokens and 1564 characters, its tokens read cleanly
// through the element kinds, the split feeds give the same messages as the
// whole one, and after the input a clean message still decodes.
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "SCP/ScpDecoder.h"
#include "SCP/ScpElement.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

// One decoded message as text: its keys, its tokens and its flags.
std::string fuzzDescribe(SCP::ScpAbstractDecoder& d, int32_t result, bool readElements) {
    SCP::ScpDataTable& t = d.getDataTable();
    check(t.count() <= 63);
    check(t.size() <= 1564);
    check(d.getKeyTable().size() <= 64);
    std::string out = std::to_string(result) + (d.isTooLong() ? "L" : "") + (d.isMalformed() ? "M" : "") + ":";
    const uint32_t* offsets = t.offsetTable();
    check(offsets[0] == 0);
    for (uint32_t k = 0; k < t.count(); ++k) {
        check(offsets[k] <= offsets[k + 1] && offsets[k + 1] <= t.size());
        for (uint32_t i = offsets[k]; i < offsets[k + 1] && i < t.size(); ++i) out += std::to_string(t[i].get()) + ",";
        out += "|";
        if (!readElements) continue;
        t.setCurrentIndex(k);
        SCP::ScpElementAlNum a("a");
        SCP::ScpElementString s("s");
        SCP::ScpElementInteger n("n");
        SCP::ScpElementSubAddress x("x");
        SCP::ScpElementParameter p("p");
        SCP::ScpElementBinary b("b");
        (void)a.decode(t);
        (void)s.decode(t);
        (void)n.decode(t);
        (void)x.decode(t);
        (void)p.decode(t);
        check(b.decode(t) == 0 && b.length() == 512);
    }
    for (uint32_t k = 0; k < d.getKeyTable().size(); ++k) check(d.getKeyTable().at(k)->size() <= 20);
    return out;
}

// Feeds one block the way the receive path does.
void fuzzFeed(SCP::ScpAbstractDecoder& d, const uint8_t* bytes, uint32_t length, std::vector<std::string>& messages,
              bool readElements = false) {
    uint32_t pos = 0;
    while (pos < length) {
        uint32_t used = 0;
        const int32_t r = d.decode(bytes + pos, length - pos, used);
        check(used <= length - pos);
        pos += used;
        if (r == 3 || r < 0) {
            messages.push_back(fuzzDescribe(d, r, readElements));
            d.clearAll();
            continue;  // progress is in the input or in the carried bytes
        }
        check(r == 0 || r == 4);
        break;
    }
}

SCP::ScpAbstractDecoder* fuzzMake(bool json) {
    if (json) return new SCP::ScpDecoderJSON();
    return new SCP::ScpDecoderRAW();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 2000) return 0;
    const bool json = (data[0] & 1) != 0;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    const uint32_t n = (uint32_t)bytes.size();

    std::vector<std::string> whole;
    SCP::ScpAbstractDecoder* d = fuzzMake(json);
    fuzzFeed(*d, bytes.data(), n, whole, true);
    delete d;
    // The splits compare tokens only.
    whole.clear();
    d = fuzzMake(json);
    fuzzFeed(*d, bytes.data(), n, whole);
    delete d;

    const std::string next = json ? "{\"command\":\"get\",\"x\":1}" : "get x 1\n";
    std::vector<std::string> clean;
    SCP::ScpAbstractDecoder* f = fuzzMake(json);
    fuzzFeed(*f, reinterpret_cast<const uint8_t*>(next.data()), (uint32_t)next.size(), clean);
    delete f;
    check(clean.size() == 1);

    const uint32_t step = n > 200 ? n / 50 : 1;
    for (uint32_t split = 0; split <= n; split += step) {
        std::vector<std::string> parts;
        SCP::ScpAbstractDecoder* e = fuzzMake(json);
        fuzzFeed(*e, bytes.data(), split, parts);
        fuzzFeed(*e, bytes.data() + split, n - split, parts);
        check(parts == whole);
        // A clean message decodes after whatever came before.
        e->clearAll();
        std::vector<std::string> after;
        fuzzFeed(*e, reinterpret_cast<const uint8_t*>(next.data()), (uint32_t)next.size(), after);
        check(after == clean);
        delete e;
    }
    return 0;
}
