// The installed descriptors of the linked fields, copied into a folder of
// their own with some parameter ranges narrowed, so that a few round numbers
// reach the end of a range.
#ifndef MMSFUNC_TESTS_RANGED_DESCRIPTORS_H
#define MMSFUNC_TESTS_RANGED_DESCRIPTORS_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace mmsfunctest {

class RangedDescriptors {
public:
    struct Range {
        std::string file;  // "Mixing" for "mms_Mixing.xml"
        std::string from;  // the text to replace, every occurrence
        std::string to;
    };

    explicit RangedDescriptors(const std::vector<Range>& ranges) {
        std::string pattern = ::testing::TempDir() + "rv8-ranges-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) {
            ADD_FAILURE() << "no folder for the descriptors";
            return;
        }
        m_Folder = buffer.data();
        for (const char* name : {"Mixing", "Processing", "Setup", "Volatile", "Status"}) {
            std::ifstream in(std::string(RV8_DESCRIPTOR_DIR) + "/mms_" + name + ".xml");
            std::stringstream text;
            text << in.rdbuf();
            std::string xml = text.str();
            for (const Range& r : ranges) {
                if (r.file != name) continue;
                size_t replaced = 0;
                for (size_t at = xml.find(r.from); at != std::string::npos; at = xml.find(r.from, at + r.to.size())) {
                    xml.replace(at, r.from.size(), r.to);
                    ++replaced;
                }
                EXPECT_GT(replaced, 0u) << r.from;
            }
            const std::string path = m_Folder + "/mms_" + name + ".xml";
            std::ofstream(path) << xml;
            m_Files.push_back(path);
        }
    }
    ~RangedDescriptors() {
        for (const std::string& f : m_Files) (void)remove(f.c_str());
        if (!m_Folder.empty()) (void)rmdir(m_Folder.c_str());
    }
    const std::string& folder() const { return m_Folder; }

private:
    std::string m_Folder;
    std::vector<std::string> m_Files;
};

}  // namespace mmsfunctest

#endif
