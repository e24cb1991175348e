// Helpers of the SCP tests: feeding text to a decoder, reading a token, and an
// output stream's bytes as a string.
#ifndef SCP_TESTS_SCP_TEST_UTIL_H
#define SCP_TESTS_SCP_TEST_UTIL_H

#include <string>

#include "SCP/ScpDecoder.h"
#include "SCP/ScpElement.h"

namespace scptest {

inline std::string streamText(const SCP::ScpOutputStream& s) {
    return std::string(reinterpret_cast<const char*>(s.storage()), s.count());
}

// Code points of a range as UTF-8.
inline std::string utf8Of(const SCP::ScpDataTable& t, uint32_t begin, uint32_t end) {
    std::string out;
    for (uint32_t i = begin; i < end && i < t.size(); ++i) {
        unsigned char b[4];
        unsigned int n = 0;
        if (t[i].toUTF8(b, 4, &n) == 0) out.append(reinterpret_cast<char*>(b), n);
    }
    return out;
}

inline std::string token(const SCP::ScpDataTable& t, uint32_t k) {
    const uint32_t begin = t.offsetTable()[k];
    uint32_t end = begin;
    while (end < t.size() && !t[end].isNull()) ++end;
    return utf8Of(t, begin, end);
}

inline std::string text(const SCP::ScpString& s) {
    std::string out;
    for (uint32_t i = 0; i < s.size(); ++i) {
        unsigned char b[4];
        unsigned int n = 0;
        if (s[i].toUTF8(b, 4, &n) == 0) out.append(reinterpret_cast<char*>(b), n);
    }
    return out;
}

// Feeds the whole text; the result of the last decode call.
inline int32_t feed(SCP::ScpAbstractDecoder& d, const std::string& bytes, uint32_t* used = nullptr) {
    uint32_t consumed = 0;
    const int32_t r = d.decode(reinterpret_cast<const uint8_t*>(bytes.data()), (uint32_t)bytes.size(), consumed);
    if (used) *used = consumed;
    return r;
}

// A data table holding exactly one token, made current.
class OneToken {
public:
    explicit OneToken(const std::string& utf8) {
        table.setOffsetTable(offsets, 64);
        table.reset();
        SCP::ScpString s(1564, "test");
        (void)s.assignUTF8(utf8.c_str(), (uint32_t)utf8.size());
        for (uint32_t i = 0; i < s.size(); ++i) (void)table.append(s[i]);
        (void)table.append(KLIB::KUnicode(0));
        offsets[1] = table.size();
        table.setCount(1);
    }
    uint32_t offsets[64] = {};
    SCP::ScpDataTable table{1564, "test"};
};

}  // namespace scptest

#endif
