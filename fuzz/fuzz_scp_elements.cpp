// One SCP element value built from the input (first byte: the kind, second:
// form, encoding and origin mode), written as a reply writes it, then read back
// through the decoder of that form as a request would carry it: the read value
// has the same kind and the value the wire can carry (ASCII replaces what it
// lacks with "?", control characters other than the escaped ones become a
// blank, texts hold at most 64 characters).
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "SCP/ScpDecoder.h"
#include "SCP/ScpElement.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

std::string fuzzStreamText(const SCP::ScpOutputStream& s) {
    return std::string(reinterpret_cast<const char*>(s.storage()), s.count());
}

// Feeds one message; its decoder is left holding it, the value's token current.
bool fuzzReadBack(SCP::ScpAbstractDecoder& d, bool json, const std::string& encoded) {
    const std::string message = json ? "{\"v\":" + encoded + "}" : "v " + encoded + "\n";
    uint32_t used = 0;
    const int32_t r = d.decode(reinterpret_cast<const uint8_t*>(message.data()), (uint32_t)message.size(), used);
    if (r != 3 || used != message.size() || d.isMalformed()) return false;
    SCP::ScpDataTable& t = d.getDataTable();
    const uint32_t index = json ? 0 : 1;
    if (t.count() != index + 1) return false;
    t.setCurrentIndex(index);
    return true;
}

// What a text of code points becomes on the wire and back.
std::vector<uint32_t> fuzzWireText(const SCP::ScpString& s, bool ascii, bool escapes) {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < s.size(); ++i) {
        uint32_t c = s[i].get();
        unsigned char b[4];
        unsigned int n = 0;
        if (c < 0x20) {
            const bool kept = escapes && (c == '\n' || c == '\r' || c == '\t' || c == '\b' || c == '\f');
            if (!kept) c = ' ';
        } else if ((ascii && c > 127) || s[i].toUTF8(b, 4, &n) != 0) {
            c = '?';
        }
        out.push_back(c);
    }
    return out;
}

std::vector<uint32_t> fuzzCodePoints(const SCP::ScpString& s) {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < s.size(); ++i) out.push_back(s[i].get());
    return out;
}

SCP::ScpAbstractDecoder* fuzzDecoder(bool json) {
    if (json) return new SCP::ScpDecoderJSON();
    return new SCP::ScpDecoderRAW();
}

int32_t fuzzInt(const uint8_t* p, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4 && i < n; ++i) v |= (uint32_t)p[i] << (8 * i);
    return (int32_t)v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 700) return 0;
    const uint8_t kind = data[0] % 7;
    const bool json = (data[1] & 1) != 0;
    const bool ascii = (data[1] & 2) != 0;
    const SCP::ScpOriginMode origin = (data[1] & 4) ? SCP::SCP_ORIGIN_ONE : SCP::SCP_ORIGIN_ZERO;
    const SCP::ScpFormat format = json ? SCP::SCP_FORMAT_JSON : SCP::SCP_FORMAT_RAW;
    const SCP::ScpEncoding encoding = ascii ? SCP::SCP_ENCODING_ASCII : SCP::SCP_ENCODING_UTF8;
    const uint8_t* payload = data + 2;
    const size_t n = size - 2;

    SCP::ScpOutputStream out;
    check(out.initialize(0, 1000) == 0);
    SCP::ScpAbstractDecoder* d = fuzzDecoder(json);

    SCP::ScpString text(64, "fuzz");
    const std::string raw(reinterpret_cast<const char*>(payload), n);
    if (text.assignUTF8(raw.c_str(), (uint32_t)raw.size()) != 0) (void)text.assignLatin1(raw.c_str());

    switch (kind) {
    case 0: {  // a bare word: only word characters travel bare
        SCP::ScpString word(64, "fuzz");
        for (size_t i = 0; i < n && word.size() < 64; ++i) {
            const char c = (char)payload[i];
            if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' || c == '/' || c == '_')
                (void)word.append(KLIB::KUnicode(c));
        }
        if (word.empty()) break;
        SCP::ScpElementAlNum a("v"), b("v");
        (void)a.set(word);
        check(a.encode(format, encoding, out) == 0);
        check(fuzzReadBack(*d, json, fuzzStreamText(out)));
        check(b.decode(d->getDataTable()) == 0);
        check(fuzzCodePoints(b.get()) == fuzzCodePoints(word));
        break;
    }
    case 1: {  // a quoted string
        SCP::ScpElementString a("v"), b("v");
        (void)a.set(text);
        if (a.encode(format, encoding, out) != 0) break;
        check(fuzzReadBack(*d, json, fuzzStreamText(out)));
        check(b.decode(d->getDataTable()) == 0);
        check(fuzzCodePoints(b.get()) == fuzzWireText(text, ascii, true));
        break;
    }
    case 2: {  // integer and meter
        SCP::ScpElementInteger a("v", fuzzInt(payload, n)), b("v");
        check(a.encode(format, encoding, out) == 0);
        check(fuzzReadBack(*d, json, fuzzStreamText(out)));
        check(b.decode(d->getDataTable()) == 0 && b.get() == a.get());
        SCP::ScpElementMeter m("v", n ? payload[0] : 0), m2("v");
        d->clearAll();
        out.clear();
        check(m.encode(format, encoding, out) == 0);
        check(fuzzReadBack(*d, json, fuzzStreamText(out)));
        check(m2.decode(d->getDataTable()) == 0 && m2.get() == m.get());
        break;
    }
    case 3: {  // sub-address in either origin mode, or "all"
        SCP::ScpElementSubAddress a("v"), b("v");
        a.setOriginMode(origin);
        b.setOriginMode(origin);
        if (n > 0 && (payload[0] & 0x80)) a.setAll();
        else (void)a.set(fuzzInt(payload, n) & 0x3FFFFFFF);
        check(a.encode(format, encoding, out) == 0);
        check(fuzzReadBack(*d, json, fuzzStreamText(out)));
        check(b.decode(d->getDataTable()) == 0);
        check(b.isAll() == a.isAll() && b.get() == a.get());
        break;
    }
    case 4: {  // parameter: an integer or a string, and it stays that kind
        SCP::ScpElementParameter a("v"), b("v");
        if (n > 0 && (payload[0] & 1)) {
            (void)a.set(KVariant(fuzzInt(payload + 1, n - 1)));
        } else {
            // As the element stores a decoded string: its UTF-8 bytes.
            SCP::ScpElementString s("v");
            (void)s.set(text);
            std::string bytes;
            for (uint32_t i = 0; i < text.size(); ++i) {
                unsigned char u[4];
                unsigned int m = 0;
                if (!text[i].isNull() && text[i].toUTF8(u, 4, &m) == 0) bytes.append(reinterpret_cast<char*>(u), m);
                else if (text[i].isNull()) break;
            }
            (void)a.set(KVariant(bytes.c_str(), (unsigned)bytes.size() + 1));
        }
        if (a.encode(format, encoding, out) != 0) break;
        check(fuzzReadBack(*d, json, fuzzStreamText(out)));
        check(b.decode(d->getDataTable()) == 0);
        check(b.get().getType() == a.get().getType());
        if (a.get().getType() == 0) {
            check(b.get().toInt32() == a.get().toInt32());
        } else {
            // Control characters other than the escaped ones come back as blanks.
            std::string want(a.get().toString());
            for (char& c : want)
                if ((unsigned char)c < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\b' && c != '\f') c = ' ';
            if (want.size() <= 64) check(want == std::string(b.get().toString()));
        }
        break;
    }
    case 5: {  // binary block
        if (n == 0 || n > 512) break;
        SCP::ScpElementBinary a("v"), b("v");
        check(a.set(payload, (uint32_t)n) == 0);
        check(a.encode(format, encoding, out) == 0);
        check(fuzzReadBack(*d, json, fuzzStreamText(out)));
        check(b.decode(d->getDataTable()) == 0 && b.length() == 512);
        const uint8_t* block = nullptr;
        check(b.data(block) == 0 && memcmp(block, payload, n) == 0);
        for (size_t i = n; i < 512; ++i) check(block[i] == 0);
        break;
    }
    default: {  // an array of integers
        SCP::ScpElementArray<SCP::ScpElementInteger> a("v", 8);
        for (size_t i = 0; i + 4 <= n && a.size() < 8; i += 4) a.appendItem()->set(fuzzInt(payload + i, 4));
        if (a.size() == 0) break;
        check(a.encode(format, encoding, out) == 0);
        const std::string encoded = fuzzStreamText(out);
        if (json) {
            // Arrays travel in replies only: one placeholder value stands for it.
            check(fuzzReadBack(*d, json, encoded));
        } else {
            const std::string message = "v " + encoded + "\n";
            uint32_t used = 0;
            check(d->decode(reinterpret_cast<const uint8_t*>(message.data()), (uint32_t)message.size(), used) == 3);
            SCP::ScpDataTable& t = d->getDataTable();
            check(t.count() == a.size() + 1);
            SCP::ScpElementArray<SCP::ScpElementInteger> b("v", 8);
            for (uint32_t k = 1; k < t.count(); ++k) {
                t.setCurrentIndex(k);
                check(b.decode(t) == 0);
            }
            for (uint32_t k = 0; k < a.size(); ++k) check(b.at(k)->get() == a.at(k)->get());
        }
        break;
    }
    }
    delete d;
    return 0;
}
