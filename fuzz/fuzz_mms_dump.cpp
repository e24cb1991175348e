// Dumps restored into a fixture field. Whatever the bytes say, the walk over
// the sections moves forward every step, and each root either takes a whole
// section or stays as it was: after the restore every root equals a second
// fixture field into which only the sections that were whole are imported,
// one by one, each of them without an error; and the restore reports a
// failure exactly when a counted section was missing, not whole, or refused.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <vector>

#include "MMS/DumpHeaderInfo.h"
#include "MMS/Field.h"
#include "MMS/MMSStatus.h"
#include "MMS/RootList.h"
#include "MMS/XmlParser.h"

using namespace MMS;

namespace {

// Two roots: every parameter class, bits, nested arrays and texts.
const char* const kMix =
    "<function name=\"Mix\" collections=\"4\" parameters=\"9\" stringsize=\"128\" version=\"01.00.00\"><collections>"
    "<parameter name=\"Master\" type=\"int16_t\"><minimum>-100</minimum><maximum>100</maximum><default>0</default>"
    "</parameter>"
    "<parameter name=\"Flags\" type=\"bit\" arraysize=\"5\"><maximum>1</maximum><default>1</default></parameter>"
    "<collection name=\"Ch\" arraysize=\"4\">"
    "<parameter name=\"Level\" type=\"int16_t\" arraysize=\"2\"><minimum>-1000</minimum><maximum>1000</maximum>"
    "<default>0</default></parameter>"
    "<parameter name=\"On\" type=\"bit\" arraysize=\"3\"><maximum>1</maximum><default>0</default></parameter>"
    "<parameter name=\"Name\" type=\"string\"><maximum>8</maximum><default>ch</default></parameter>"
    "<collection name=\"Eq\" arraysize=\"2\"><parameter name=\"Gain\" type=\"int8_t\"><minimum>-18</minimum>"
    "<maximum>18</maximum><default>0</default></parameter>"
    "<parameter name=\"Freq\" type=\"uint32_t\"><minimum>20</minimum><maximum>20000</maximum><default>1000</default>"
    "</parameter></collection>"
    "<collection name=\"Fx\"><parameter name=\"Ratio\" type=\"float\"/></collection>"
    "</collection></collections></function>";
const char* const kOut =
    "<function name=\"Out\" collections=\"1\" parameters=\"2\" version=\"01.00.00\"><collections>"
    "<parameter name=\"Delay\" type=\"uint32_t\" arraysize=\"6\"><maximum>96000</maximum><default>0</default>"
    "</parameter><parameter name=\"Trim\" type=\"uint16_t\"><maximum>2000</maximum><default>1000</default>"
    "</parameter></collections></function>";
const char* const kRoots[] = {"Mix", "Out"};

std::unique_ptr<Field> fixture() {
    std::unique_ptr<Field> field(new Field(nullptr, nullptr, nullptr, nullptr, nullptr));
    field->startBuild();
    XmlParser::Parse(field.get(), "Fuzz", 5, "Mix", 4, kMix, (unsigned int)strlen(kMix), BUILD_OPTION_NONE);
    XmlParser::Parse(field.get(), "Fuzz", 5, "Out", 4, kOut, (unsigned int)strlen(kOut), BUILD_OPTION_NONE);
    field->linkBuild(1);
    field->finishBuild(1);
    return field;
}

std::vector<unsigned char> exportOf(IField& field, const char* root) {
    unsigned int size = 0;
    if (field.getExportDataSizeFast(&size, root, nullptr, 0, 1) < 0) abort();
    std::vector<unsigned char> out(size);
    if (field.exportDataFast(out.data(), &size, size, root, nullptr, nullptr, 0, 1, 0, 0, 0, 0, nullptr) < 0) abort();
    out.resize(size);
    return out;
}

bool knownRoot(const char* name) {
    for (const char* r : kRoots)
        if (strncmp(r, name, 24) == 0) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > (1u << 20)) return 0;
    const std::vector<unsigned char> input(data, data + size);
    std::unique_ptr<Field> restored = fixture();
    std::unique_ptr<Field> expected = fixture();
    std::vector<unsigned char> dump = input;
    const kerr_t rc = restored->setDumpFast(dump.data(), (unsigned int)size, nullptr, 0, 1, 0, 0, 0, nullptr);

    // What a restore that takes whole sections only must have done.
    bool complete = true;
    T_DUMP_FIELD_HEADER field;
    unsigned char conversion = 0;
    const unsigned char* d = input.data();
    if (DumpHeaderInfo::readFieldHeader(&field, &conversion, d, (unsigned int)size) < 0 || d[3] < 48 || d[3] > size) {
        complete = false;
        field.rootCount = 0;
    }
    unsigned int offset = complete ? d[3] : 0;
    for (unsigned int n = 0; n < field.rootCount; ++n) {
        T_DUMP_ROOT_HEADER header;
        unsigned int next = 0;
        if (DumpHeaderInfo::readSection(&header, &next, d, (unsigned int)size, offset, conversion) < 0) {
            complete = false;
            break;
        }
        if (next < offset + MMS_DUMP_ROOT_HEADER_SIZE) abort();  // the walk must move on
        const unsigned char* section = d + offset + d[offset + 3];
        offset = next;
        if (!knownRoot(header.rootName)) continue;
        if (DumpHeaderInfo::checkRootExport(section, header.exportSize) < 0) {
            complete = false;
            continue;
        }
        // A whole section never fails its import.
        if (expected->importDataUsingMuchMemoryFast(section, header.exportSize, nullptr, 0, header.rootName, nullptr,
                                                    nullptr, 0, 1, 0, 0, 0, nullptr) != 0)
            abort();
    }
    if ((rc == 0) != complete) abort();
    for (const char* root : kRoots) {
        if (exportOf(*restored, root) != exportOf(*expected, root)) abort();
    }
    return 0;
}
