// The console's installed descriptor files: each builds its field whole, with
// exactly the nodes, array sizes and types that paths.csv lists, and its dump
// restores into a second field of the same descriptor.
#include <string.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/Field.h"
#include "MMS/MMSStatus.h"
#include "MMS/XmlParser.h"
#include "field_fixture.h"

using namespace MMS;
using namespace MMS::test;

namespace {

const char* const kFields[] = {"Mixing",    "Processing", "FX",          "Setup",        "StaticSetup", "Security",
                               "Volatile",  "Status",     "Calibration", "Property",     "SceneList",   "SceneStatus",
                               "SceneInfo", "PresetInfo", "ProjectInfo", "ConsoleSetup", "Diagnostics", "ConsoleStatus",
                               "Fading"};

struct Row {
    std::string path;
    std::vector<unsigned int> sizes;
    std::string type;
};

std::map<std::string, std::vector<Row>> readPaths() {
    std::map<std::string, std::vector<Row>> rows;
    std::ifstream in(std::string(RV8_DESCRIPTOR_DIR) + "/paths.csv");
    std::string line;
    std::getline(in, line);  // heading
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        std::string cell;
        while (std::getline(s, cell, ',')) cells.push_back(cell);
        if (cells.size() != 4) continue;
        Row row{cells[1], {}, cells[3]};
        std::stringstream sizes(cells[2]);
        while (std::getline(sizes, cell, '/')) row.sizes.push_back((unsigned int)std::stoul(cell));
        rows[cells[0]].push_back(row);
    }
    return rows;
}

unsigned int countNodes(IField& field, const char* root, unsigned int* fast, unsigned int levels) {
    unsigned int children = 0, total = 0;
    if (field.getNumOfChildNodesFast(&children, root, fast, levels) < 0) return 0;
    for (unsigned int i = 0; i < children; ++i) {
        fast[levels] = i;
        unsigned char category = 1;
        field.getNodeCategoryFast(&category, root, fast, levels + 1);
        ++total;
        if (category == 0 && levels + 1 < MMS_MAX_LEVELS) total += countNodes(field, root, fast, levels + 1);
    }
    return total;
}

std::unique_ptr<Field> buildField(const char* name) {
    std::unique_ptr<Field> field(new Field(nullptr, nullptr, nullptr, nullptr, nullptr));
    const std::string file = std::string("mms_") + name + ".xml";
    EXPECT_EQ(field->startBuild(), 0);
    EXPECT_EQ(XmlParser::Parse(field.get(), name, 24, name, 24, RV8_DESCRIPTOR_DIR,
                               (unsigned int)strlen(RV8_DESCRIPTOR_DIR) + 1, file.c_str(),
                               (unsigned int)file.size() + 1, BUILD_OPTION_NONE),
              0)
        << file;
    EXPECT_EQ(field->linkBuild(1), 0) << file;
    EXPECT_EQ(field->finishBuild(1), 0) << file;
    return field;
}

TEST(Descriptors, EachFieldHoldsExactlyTheListedTree) {
    const auto rows = readPaths();
    ASSERT_EQ(rows.size(), sizeof kFields / sizeof kFields[0]);
    for (const char* name : kFields) {
        SCOPED_TRACE(name);
        auto field = buildField(name);
        char version[12] = {}, desc[24] = {};
        EXPECT_EQ(field->getDescVersion(version, name), 0);
        EXPECT_STREQ(version, "01.00.00");
        EXPECT_EQ(field->getDescName(desc, name), 0);
        EXPECT_STREQ(desc, name);

        const auto found = rows.find(name);
        ASSERT_NE(found, rows.end());
        unsigned int fast[MMS_MAX_LEVELS] = {};
        EXPECT_EQ(countNodes(*field, name, fast, 0), found->second.size());
        for (const Row& row : found->second) {
            unsigned int levels = 0;
            ASSERT_EQ(field->cnvStrToFastAddr(fast, &levels, MMS_MAX_LEVELS, name, row.path.c_str(),
                                              (unsigned int)row.path.size() + 1),
                      0)
                << row.path;
            ASSERT_EQ(levels, row.sizes.size()) << row.path;
            for (unsigned int l = 1; l <= levels; ++l) {
                unsigned int size = 0;
                EXPECT_EQ(field->getNodeArraySizeFast(&size, name, fast, l), 0);
                EXPECT_EQ(size, row.sizes[l - 1]) << row.path << " level " << l;
            }
            unsigned char category = 9;
            field->getNodeCategoryFast(&category, name, fast, levels);
            if (row.type == "collection") {
                EXPECT_EQ(category, 0) << row.path;
            } else {
                unsigned int type = 0;
                EXPECT_EQ(field->getPrmTypeFast(&type, name, fast, levels), 0);
                EXPECT_EQ(std::string(typeName(type)), row.type) << row.path;
            }
        }
    }
}

TEST(Descriptors, EachFieldDumpRestoresIntoAnotherOfTheSameDescriptor) {
    for (const char* name : kFields) {
        SCOPED_TRACE(name);
        auto source = buildField(name);
        auto target = buildField(name);
        std::vector<unsigned char> dump = dumpOf(*source);
        std::vector<unsigned char> copy = dump;
        EXPECT_EQ(target->setDumpFast(copy.data(), (unsigned int)copy.size(), nullptr, 0, 0, 0, 0, 0, nullptr), 0);
        EXPECT_EQ(dumpOf(*target), dump);
    }
}

}  // namespace
