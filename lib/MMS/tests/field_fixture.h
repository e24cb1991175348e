// Fields built from descriptor texts, a trigger that records its calls and a
// text form of a field's whole tree, for the field, dump and parser tests.
#ifndef MMS_TESTS_FIELD_FIXTURE_H
#define MMS_TESTS_FIELD_FIXTURE_H

#include <stdio.h>
#include <string.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/Field.h"
#include "MMS/IEventFlagTrigger.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/TaskItemList.h"
#include "MMS/XmlParser.h"

namespace MMS {
namespace test {

// Stands in for the console's wake-up function: records every call with the
// subscriber ids the task list holds.
class RecordingTrigger : public IEventFlagTrigger {
public:
    struct Call {
        unsigned char includeSelf;
        unsigned int writerId;
        std::vector<unsigned int> ids;
    };
    kerr_t trigger(unsigned char includeSelf, unsigned int writerId, T_TASK_LIST* tasks) override {
        Call call{includeSelf, writerId, {}};
        T_TASK_LIST cursor = *tasks;
        while (T_TASK_ITEM* item = getTaskItem(&cursor)) call.ids.push_back(item->id);
        calls.push_back(call);
        return 0;
    }
    std::vector<Call> calls;
};

// Mix: Master, Ch[4] {Level[2], Name, Eq {Gain}}
inline const char* mixDescriptor() {
    return "<function name=\"Mix\" collections=\"3\" parameters=\"4\" stringsize=\"64\" version=\"01.00.00\">"
           "<collections>"
           "<parameter name=\"Master\" type=\"int16_t\"><minimum>-100</minimum><maximum>100</maximum>"
           "<default>0</default></parameter>"
           "<collection name=\"Ch\" arraysize=\"4\">"
           "<parameter name=\"Level\" type=\"int16_t\" arraysize=\"2\"><minimum>-1000</minimum>"
           "<maximum>1000</maximum><default>0</default></parameter>"
           "<parameter name=\"Name\" type=\"string\"><maximum>8</maximum><default>ch</default></parameter>"
           "<collection name=\"Eq\"><parameter name=\"Gain\" type=\"int8_t\"><minimum>-18</minimum>"
           "<maximum>18</maximum><default>0</default></parameter></collection>"
           "</collection>"
           "</collections></function>";
}

// Fx: Bypass, Value[6]
inline const char* fxDescriptor() {
    return "<function name=\"Fx\" collections=\"1\" parameters=\"2\" stringsize=\"0\" version=\"02.00.00\">"
           "<collections>"
           "<parameter name=\"Bypass\" type=\"uint8_t\"><maximum>1</maximum><default>0</default></parameter>"
           "<parameter name=\"Value\" type=\"int32_t\" arraysize=\"6\"><default>0</default></parameter>"
           "</collections></function>";
}

// Fast addresses into Mix.
const unsigned int kMaster[1] = {0};
const unsigned int kLevel[2] = {1, 0};
const unsigned int kName[2] = {1, 1};
const unsigned int kGain[3] = {1, 2, 0};

// The whole file; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline kerr_t addRoot(IField& field, const char* root, const char* descriptor) {
    return XmlParser::Parse(&field, root, 24, root, 24, descriptor, (unsigned int)strlen(descriptor),
                            BUILD_OPTION_NONE);
}

// A ready field with the given roots (name, descriptor).
inline std::unique_ptr<Field> makeField(IEventFlagTrigger* trigger, IMutex* mutex,
                                        const std::vector<std::pair<const char*, const char*>>& roots,
                                        bool everyDefault = true) {
    std::unique_ptr<Field> field(new Field(trigger, mutex, nullptr, nullptr, nullptr));
    EXPECT_EQ(field->startBuild(), 0);
    for (const auto& r : roots) EXPECT_EQ(addRoot(*field, r.first, r.second), 0) << r.first;
    EXPECT_EQ(field->linkBuild(1), everyDefault ? 0 : (kerr_t)MMS_E_NOT_SET);
    EXPECT_EQ(field->finishBuild(1), 0);
    return field;
}

inline std::unique_ptr<Field> makeMix(IEventFlagTrigger* trigger = nullptr, IMutex* mutex = nullptr) {
    return makeField(trigger, mutex, {{"Mix", mixDescriptor()}, {"Fx", fxDescriptor()}});
}

inline int readInt(IField& field, const char* root, const unsigned int* fast, const unsigned int* channel,
                   unsigned int levels) {
    KVariant v;
    EXPECT_GE(field.getPrmFast(&v, nullptr, root, fast, channel, levels, 0, 0), 0);
    return v.toInt32();
}

inline std::string variantText(kerr_t rc, const KVariant& v) {
    if (rc < 0) return "-";
    char text[64];
    switch (v.getType()) {
        case 0:
            snprintf(text, sizeof text, "%d", v.toInt32());
            return text;
        case 1:
            snprintf(text, sizeof text, "%uu", v.toUInt32());
            return text;
        case 2:
            return std::string("'") + v.toString() + "'";
        case 3:
            snprintf(text, sizeof text, "%gf", (double)v.toFloat());
            return text;
        default:
            return "?";
    }
}

inline const char* typeName(unsigned int type) {
    switch (type) {
        case MMS_TYPE_INT8:
            return "int8_t";
        case MMS_TYPE_INT16:
            return "int16_t";
        case MMS_TYPE_INT32:
            return "int32_t";
        case MMS_TYPE_BIT:
            return "bit";
        case MMS_TYPE_UINT8:
            return "uint8_t";
        case MMS_TYPE_UINT16:
            return "uint16_t";
        case MMS_TYPE_UINT32:
            return "uint32_t";
        case MMS_TYPE_STRING:
            return "string";
        case MMS_TYPE_FLOAT:
            return "float";
        default:
            return "?";
    }
}

inline void describeNodes(IField& field, const char* root, unsigned int* fast, unsigned int levels,
                          const std::string& path, std::string& out) {
    unsigned int children = 0;
    if (field.getNumOfChildNodesFast(&children, root, fast, levels) < 0) return;
    for (unsigned int i = 0; i < children; ++i) {
        fast[levels] = i;
        const unsigned int at = levels + 1;
        char name[32] = {};
        unsigned int arraySize = 0;
        unsigned char category = 0;
        field.getNodeNameFast(name, root, fast, at);
        field.getNodeArraySizeFast(&arraySize, root, fast, at);
        field.getNodeCategoryFast(&category, root, fast, at);
        const std::string here = path + "/" + name;
        char line[512];
        if (category == 0) {
            snprintf(line, sizeof line, "%s [%u]\n", here.c_str(), arraySize);
            out += line;
            if (at < MMS_MAX_LEVELS) describeNodes(field, root, fast, at, here, out);
            continue;
        }
        unsigned int type = 0, scaling = 0, kind = 0, unitSize = 0;
        field.getPrmTypeFast(&type, root, fast, at);
        KVariant min, max, def, step, nominal;
        kerr_t rmin = field.getPrmMinFast(&min, root, fast, at);
        kerr_t rmax = field.getPrmMaxFast(&max, root, fast, at);
        kerr_t rdef = field.getPrmDefFast(&def, root, fast, at);
        kerr_t rstep = field.getPrmStepFast(&step, root, fast, at);
        kerr_t rnom = field.getPrmNominalFast(&nominal, root, fast, at);
        field.getPrmScalingFast(&scaling, root, fast, at);
        field.getPrmKindFast(&kind, root, fast, at);
        char unit[64] = {};
        if (field.getPrmUnitSizeFast(&unitSize, root, fast, at) >= 0 && unitSize)
            field.getPrmUnitFast(unit, root, fast, at);
        snprintf(line, sizeof line, "%s %s[%u] min=%s max=%s def=%s step=%s nominal=%s unit='%s' scaling=%u kind=%u\n",
                 here.c_str(), typeName(type), arraySize, variantText(rmin, min).c_str(),
                 variantText(rmax, max).c_str(), variantText(rdef, def).c_str(), variantText(rstep, step).c_str(),
                 variantText(rnom, nominal).c_str(), unit, scaling, kind);
        out += line;
    }
}

// Every root with its descriptor name and version, and every node below it.
inline std::string describeField(IField& field) {
    std::string out;
    unsigned int roots = 0;
    field.getRootNum(&roots);
    for (unsigned int n = 0; n < roots; ++n) {
        char root[25] = {}, desc[25] = {}, version[13] = {}, top[25] = {};
        field.getRootIdentifier(root, n);
        field.getDescName(desc, root);
        field.getDescVersion(version, root);
        unsigned int fast[MMS_MAX_LEVELS] = {};
        field.getNodeNameFast(top, root, fast, 0);
        unsigned int collections = 0, parameters = 0;
        field.getNodeAddrNum(&collections, &parameters, root);
        char line[256];
        snprintf(line, sizeof line, "root %s top=%s desc='%s' version='%s' collections=%u parameters=%u\n", root, top,
                 desc, version, collections, parameters);
        out += line;
        describeNodes(field, root, fast, 0, "", out);
    }
    return out;
}

inline std::vector<unsigned char> dumpOf(IField& field, unsigned char byteOrder = 0) {
    unsigned int size = 0;
    EXPECT_EQ(field.getDumpSizeFast(&size), 0);
    std::vector<unsigned char> dump(size);
    unsigned int written = 0;
    EXPECT_GE(field.getDumpFast(dump.data(), &written, size, 0, byteOrder, 0), 0);
    EXPECT_EQ(written, size);
    return dump;
}

}  // namespace test
}  // namespace MMS

#endif
