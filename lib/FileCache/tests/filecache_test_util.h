// Test helpers: the file system wrapper's scratch folder, file helpers and
// log catcher, plus a recording observer and builders of raw block bytes.
#ifndef FILECACHE_TESTS_FILECACHE_TEST_UTIL_H
#define FILECACHE_TESTS_FILECACHE_TEST_UTIL_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileCache/MBDF.h"
#include "fsw/tests/fsw_test_util.h"

namespace fctest {

namespace fs = std::filesystem;
// Lays out container blocks byte by byte, so that tests can feed the reader chosen input and check
// stored offsets without the code under test. The integer and padding helpers append to a growing
// buffer, header() and block() put them together into one block, and the top, end and file option
// builders fill in that frame. Whole images are joined with concat(). RecordingObserver stands at
// the other end: it keeps progress and error calls in order and can raise a stop flag in the
// middle of a run.
typedef std::vector<unsigned char> Bytes;

using fswtest::exists;
using fswtest::LogCatcher;
using fswtest::modeOf;
using fswtest::readFile;
using fswtest::TempDir;
using fswtest::writeFile;

// The stream closes when it leaves scope, so the bytes can be read back as soon as this returns.
inline void writeBytes(const std::string& path, const Bytes& data) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data.data()), (std::streamsize)data.size());
}

inline Bytes readBytes(const std::string& path) {
    const std::string s = readFile(path);
    return Bytes(s.begin(), s.end());
}

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on each
// run; a byte is the low 8 bits of one draw.
inline Bytes randomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    Bytes b(n);
    for (auto& c : b) c = (unsigned char)gen();
    return b;
}

// Names in a folder, sorted.
inline std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code given, a missing folder yields an empty list instead of an exception.
    for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

inline void putU32(Bytes& b, unsigned v) {
    // High byte first: 0x56020100 is appended as 56 02 01 00.
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back((unsigned char)(v >> shift));
}

inline void putU16(Bytes& b, unsigned v) {
    b.push_back((unsigned char)(v >> 8));
    b.push_back((unsigned char)v);
}

// Rounds up the length of the whole buffer, so what is padded must begin at a multiple of 4 in it.
inline void pad4(Bytes& b) {
    while (b.size() % 4) b.push_back(0);
}

// A header: tag in its tagLength bytes, sub-tag in the rest of the 24.
inline Bytes header(const std::string& tag, unsigned tagLength, const std::string& subTag,
                    unsigned optionSize, unsigned dataSize, unsigned reserved = 0) {
    Bytes b(24, 0);
    for (size_t i = 0; i < tag.size() && i < tagLength; ++i) b[i] = (unsigned char)tag[i];
    for (size_t i = 0; i < subTag.size() && tagLength + i < 24; ++i)
        b[tagLength + i] = (unsigned char)subTag[i];
    // The sizes stored are the unpadded ones; a header is 24 + 3 * 4 = 36 bytes.
    putU32(b, optionSize);
    putU32(b, dataSize);
    putU32(b, reserved);
    return b;
}

// A whole block: header, padded option, padded data.
inline Bytes block(const std::string& tag, unsigned tagLength, const std::string& subTag,
                   const Bytes& option, const Bytes& data, unsigned reserved = 0) {
    // As 36 is a multiple of 4, padding the whole buffer also pads each part: a 5-byte option and
    // 3 data bytes give 36 + 8 + 4 = 48.
    Bytes b = header(tag, tagLength, subTag, (unsigned)option.size(), (unsigned)data.size(),
                     reserved);
    b.insert(b.end(), option.begin(), option.end());
    pad4(b);
    b.insert(b.end(), data.begin(), data.end());
    pad4(b);
    return b;
}

inline Bytes topBlock(const std::string& fileType, const std::string& product, unsigned version,
                      const Bytes& uuid) {
    Bytes opt(16, 0);
    for (size_t i = 0; i < product.size() && i < 16; ++i) opt[i] = (unsigned char)product[i];
    putU32(opt, version);
    Bytes id = uuid;
    // A short id is filled with zeros and a long one cut, which keeps the option at 16 + 4 + 16 =
    // 36 bytes and the top block at 72.
    id.resize(16, 0);
    opt.insert(opt.end(), id.begin(), id.end());
    return block("#VELMOR MBDF", 12, fileType, opt, Bytes());
}

inline Bytes endBlock() { return block("#END", 24, "", Bytes(), Bytes()); }

// A file block's option: name length, mask, attributes, scrambled name.
inline Bytes fileOption(const std::string& name, unsigned attributes, unsigned char mask) {
    Bytes opt;
    putU16(opt, (unsigned)name.size());
    opt.push_back(0);
    opt.push_back(mask);
    putU32(opt, attributes);
    // Only the name is masked; the 8 bytes before it stay plain, so the mask can be read first.
    for (char c : name) opt.push_back((unsigned char)c ^ mask);
    return opt;
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline Bytes toBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct Report {
    FILECACHE::IMBDFObserver::ProgressType type;
    unsigned current;
    unsigned total;
    std::string path;
    std::string message;
    bool finished;
};

// Records every call; stopAt sets the stop flag when a report of that text
// arrives (the nth one when count is given).
class RecordingObserver : public FILECACHE::IMBDFObserver {
public:
    void onMBDFProgressChanged(ProgressType type, unsigned current, unsigned total,
                               const char* path, const char* message, bool finished) override {
        // Text is copied, so a report does not depend on how long the caller keeps its pointers.
        reports.push_back(Report{type, current, total, path ? path : "", message ? message : "",
                                 finished});
        // The count goes down only on a matching message: with stopCount 2 the first match leaves
        // 1 and the second raises the flag.
        if (stopFlag && !stopOn.empty() && stopOn == reports.back().message && --stopCount <= 0)
            *stopFlag = true;
    }
    void onMBDFErrorOccurred(ProgressType type, const char* path, unsigned code) override {
        errors.push_back({type, path ? path : "", code});
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> m;
        for (const Report& r : reports) m.push_back(r.message);
        return m;
    }

    struct Error {
        ProgressType type;
        std::string path;
        unsigned code;
    };
    std::vector<Report> reports;
    std::vector<Error> errors;
    // Not owned; null turns stopping off.
    volatile bool* stopFlag = nullptr;
    std::string stopOn;
    int stopCount = 1;
};

}  // namespace fctest

#endif
