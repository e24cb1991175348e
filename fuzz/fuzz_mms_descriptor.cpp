// Descriptor documents parsed into a field: any input ends with one of the
// parser's status codes, never a crash or a hang, and a field that could be
// built dumps and restores itself whole.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSStatus.h"
#include "MMS/XmlParser.h"

using namespace MMS;

namespace {

// Caps single blocks, so that node counts and array sizes from the input
// cannot ask for gigabytes.
class CappedMemory : public ISharedMemory {
public:
    void* malloc(unsigned int size) override { return size <= (4u << 20) ? ::malloc(size) : nullptr; }
    void free(void* block) override { ::free(block); }
};

bool isParserStatus(kerr_t rc) {
    switch (rc) {
        case 0:
        case MMSP_E_ARGUMENT:
        case MMSP_E_SYNTAX:
        case MMSP_E_BUILD:
        case MMSP_E_NAME:
        case MMSP_E_OPEN:
        case MMSP_E_MEMORY:
            return true;
        default:
            return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 65536) return 0;
    CappedMemory memory;
    Field field(nullptr, nullptr, &memory, &memory, &memory);
    kerr_t rc = XmlParser::Parse(&field, "Fuzz", 5, "Root", 5, reinterpret_cast<const char*>(data), (unsigned int)size,
                                 BUILD_OPTION_FINISH);
    if (!isParserStatus(rc)) abort();
    unsigned char state = 0;
    field.getStatus(&state);
    if (state != 2) return 0;
    unsigned int dumpSize = 0;
    if (field.getDumpSizeFast(&dumpSize) < 0 || dumpSize == 0 || dumpSize > (8u << 20)) return 0;
    std::vector<unsigned char> dump(dumpSize);
    unsigned int written = 0;
    if (field.getDumpFast(dump.data(), &written, dumpSize, 0, 2, 0) < 0 || written != dumpSize) abort();
    // A field's own dump is whole: it must restore without a refusal.
    if (field.setDumpFast(dump.data(), written, nullptr, 0, 0, 0, 0, 0, nullptr) != 0) abort();
    return 0;
}
