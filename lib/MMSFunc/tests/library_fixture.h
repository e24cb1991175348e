// A console of every family field from the installed descriptors (product
// 6) with a scratch bank folder, for the channel and Dante patch library
// tests: value helpers, stereo pairs through the identity, and files of the
// older family written with this program's own writers.
#ifndef MMSFUNC_TESTS_LIBRARY_FIXTURE_H
#define MMSFUNC_TESTS_LIBRARY_FIXTURE_H

#include <string>
#include <vector>

#include "FileCache/MBDF.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/MBDFMMSFieldBlock.h"
#include "MMSFunc/config/mmsf_LibraryInfoField.h"
#include "scene_fixture.h"

namespace mmsfunctest {

// Identity categories of channels.
enum : int { kCatInput = 3, kCatAux = 9 };

class LibraryConsole : public SceneConsole {
public:
    LibraryConsole() { (void)MMSFUNC::MBDFMMSFieldBlock::useThisBlock(); }

    void pair(int category, int a, int b) {
        identity.pairs[IdentityDouble::word(category, a)] = IdentityDouble::word(category, b);
        identity.pairs[IdentityDouble::word(category, b)] = IdentityDouble::word(category, a);
    }
    // A node of one channel, to store into a cache.
    MMSFUNC::MMSAddress node(unsigned int index, const char* p, std::vector<unsigned int> ch) { return at(index, p, ch); }

    struct Part {
        std::string tag;
        unsigned int ch;
        const char* subTag;
        MMSFUNC::FieldCache cache;
    };
    // A library file as the older family writes it: info with the channel
    // list, then the parts with their options.
    void writeOlderFile(const std::string& name, const std::vector<std::pair<std::string, unsigned int>>& channels,
                        const std::vector<Part>& parts, const char* product = "KR") {
        MMSFUNC::LibraryInfoField info;
        for (unsigned int i = 0; i < channels.size(); ++i) {
            const unsigned int at2[2] = {0, i};
            ASSERT_EQ(info.setText("Info/ChType", at2, 2, channels[i].first.c_str(), 0), 0);
            ASSERT_EQ(info.set("Info/Ch", at2, 2, KVariant(channels[i].second), 0), 0);
        }
        ASSERT_EQ(info.setText("Info/Title", nullptr, 0, "Older", 0), 0);
        FILECACHE::MBDF file;
        const unsigned char uuid[16] = {9};
        ASSERT_EQ(file.initialize("Preset", product, 0x01000000, uuid, 16), 0);
        const int tail = (int)FILECACHE::MBDF::BLOCKINDEX_TAIL;
        MMSFUNC::MBDFMMSFieldBlock head;
        ASSERT_EQ(head.initialize("Preset", info.field(), nullptr), 0);
        ASSERT_EQ(MMSFUNC::insertMMSFieldBlock(file, tail, head), 0);
        for (const Part& p : parts) {
            MMSFUNC::MBDFMMSFieldBlock block;
            ASSERT_EQ(block.initialize(p.subTag, p.cache), 0);
            unsigned char option[8] = {0};
            memcpy(option, p.tag.data(), p.tag.size() < 4 ? p.tag.size() : 4);
            option[4] = (unsigned char)(p.ch >> 24);
            option[5] = (unsigned char)(p.ch >> 16);
            option[6] = (unsigned char)(p.ch >> 8);
            option[7] = (unsigned char)p.ch;
            ASSERT_EQ(block.setOption(option, 8), 0);
            ASSERT_EQ(MMSFUNC::insertMMSFieldBlock(file, tail, block), 0);
        }
        ASSERT_EQ(file.writeAll(path(name).c_str(), nullptr, nullptr), 0);
    }

    struct Seen {
        std::string subTag;
        std::vector<unsigned char> option;
    };
    // The field blocks of a file in order.
    std::vector<Seen> blocksOf(const std::string& name) {
        std::vector<Seen> seen;
        FILECACHE::MBDF file;
        EXPECT_EQ(file.readAll(path(name).c_str(), true, nullptr, nullptr), 0);
        for (FILECACHE::MBDF::iterator it = file.begin(); it != file.end(); ++it) {
            MMSFUNC::MBDFMMSFieldBlock* b = MMSFUNC::findMMSFieldBlock(file, it);
            if (b == nullptr) continue;
            seen.push_back({b->blockSubTag(),
                            std::vector<unsigned char>(b->option(), b->option() + b->optionSize(false))});
        }
        return seen;
    }
};

inline std::vector<unsigned char> optionBytes(const char* tag, unsigned int ch) {
    std::vector<unsigned char> o(8, 0);
    memcpy(o.data(), tag, strnlen(tag, 4));
    o[4] = (unsigned char)(ch >> 24);
    o[5] = (unsigned char)(ch >> 16);
    o[6] = (unsigned char)(ch >> 8);
    o[7] = (unsigned char)ch;
    return o;
}

}  // namespace mmsfunctest

#endif
