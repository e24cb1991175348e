// A parameter facade whose reads, writes and changes a test scripts: values
// by path and channel vector (absent or failing ones answer 0x80000004), the
// changed vectors per path in the order the scan meets them, and the writes
// it was given. Every call checks that the size is the path's length plus
// its terminator.
#ifndef DRAVFPGA_TESTS_SCRIPTED_FACADE_H
#define DRAVFPGA_TESTS_SCRIPTED_FACADE_H

#include <gtest/gtest.h>
#include <string.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "devctrl/ReadonlyFacade.h"

namespace fpgatest {

class ScriptedFacade : public DeviceControl::ReadonlyFacade {
public:
    static std::string key(const std::string& path, std::vector<unsigned int> channels) {
        std::string k = path;
        for (unsigned int c : channels) k += "|" + std::to_string(c);
        return k;
    }

    // Sets the value of path at the channel vector.
    void set(const std::string& path, std::vector<unsigned int> channels, const KVariant& value) {
        values[key(path, channels)] = value;
    }
    // Marks the vectors of path as changed, in scan order.
    void change(const std::string& path, std::vector<std::vector<unsigned int>> vectors) {
        for (auto& v : vectors) changes[path].push_back(v);
    }

    kerr_t getPrm(KVariant* value, unsigned char*, const char* root, const char* path, unsigned int pathSize,
                  const unsigned int* channel, unsigned int channelCount, unsigned char) override {
        checkSize(path, pathSize);
        const std::string k = key(path, std::vector<unsigned int>(channel, channel + channelCount));
        reads.push_back(root != nullptr ? k + "@" + root : k);
        auto it = values.find(k);
        if (it == values.end() || failing.count(k) != 0) return kNoField;
        *value = it->second;
        return 0;
    }
    kerr_t setPrm(const KVariant& value, const char*, const char* path, unsigned int pathSize,
                  const unsigned int* channel, unsigned int channelCount, unsigned char, unsigned char, unsigned short,
                  unsigned char, const MMS::ISetChecker*) override {
        checkSize(path, pathSize);
        const std::string k = key(path, std::vector<unsigned int>(channel, channel + channelCount));
        if (failing.count(k) != 0) return kNoField;
        writes.push_back(k + "=" + std::to_string(value.toInt32()));
        values[k] = value;
        return 0;
    }
    kerr_t getChangedPrmCh(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,
                           const char* path, unsigned int pathSize, const unsigned int* previous, unsigned int,
                           unsigned char) override {
        checkSize(path, pathSize);
        roots.push_back(root != nullptr ? root : "");
        if (previous == nullptr) m_Cursor[path] = 0;
        std::vector<std::vector<unsigned int>>& list = changes[path];
        size_t& at = m_Cursor[path];
        if (at >= list.size()) {
            list.clear();  // the changes are taken
            return kNoField;
        }
        const std::vector<unsigned int>& v = list[at++];
        EXPECT_LE(v.size(), capacity);
        for (size_t i = 0; i < v.size(); ++i) channel[i] = v[i];
        *count = (unsigned int)v.size();
        return 0;
    }
    kerr_t isChanged(unsigned char* changed, const char*, const char* path, unsigned int pathSize,
                     const unsigned int*, unsigned int, unsigned char) override {
        checkSize(path, pathSize);
        *changed = changedFlags.erase(path) != 0 ? 1 : 0;
        return 0;
    }

    std::map<std::string, KVariant> values;
    std::set<std::string> failing;
    std::map<std::string, std::vector<std::vector<unsigned int>>> changes;
    std::set<std::string> changedFlags;  // isChanged answers 1 once per path
    std::vector<std::string> reads;
    std::vector<std::string> writes;
    std::vector<std::string> roots;

private:
    static void checkSize(const char* path, unsigned int size) {
        EXPECT_EQ(size, (unsigned int)strlen(path) + 1) << path;
    }
    std::map<std::string, size_t> m_Cursor;
};

}  // namespace fpgatest

#endif
