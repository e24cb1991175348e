// Reads and writes of the data accessor over mutated exports and dumps, with
// random path texts and indices: nothing may be read or written outside the
// sizes given, whatever the tags and headers say.
//
// Input: selector byte, path length byte, path text, then the exported data.
#include <stdint.h>
#include <string.h>

#include <vector>

#include "MMS/DataAccessor.h"
#include "MMS/MMSStatus.h"

using namespace MMS;

namespace {

struct Noop : IPeekCommand {
    bool ignoresCollections() override { return false; }
    bool ignoresParameters() override { return false; }
    bool visitCollection(const T_COLLECTION_TAG&) override { return false; }
    bool visitParameter(const T_PARAMETER_TAG&) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 2 || size > (1u << 20)) return 0;
    const unsigned char select = bytes[0];
    const size_t pathLength = bytes[1];
    if (size < 2 + pathLength) return 0;
    // Exact-size copies, so that any overrun is caught.
    std::vector<char> path(bytes + 2, bytes + 2 + pathLength);
    std::vector<unsigned char> data(bytes + 2 + pathLength, bytes + size);
    if (data.empty()) return 0;
    const unsigned int dataSize = (unsigned int)data.size();
    const char* rootName = (select & 0x80) ? "Console" : nullptr;
    const char* text = path.empty() ? nullptr : path.data();
    const unsigned int textLength = (unsigned int)path.size();

    // Indices from the selector: small, sometimes past the arrays.
    unsigned int indices[5], nodes[5];
    for (unsigned int i = 0; i < 5; ++i) {
        indices[i] = (select >> i) & 3u;
        nodes[i] = (select + i * 3u) % 7u;
    }
    const unsigned int count = select % 6u;

    KVariant value;
    DataAccessor::getPrm(&value, data.data(), dataSize, rootName, text, textLength, indices, count);
    DataAccessor::getPrmFast(&value, data.data(), dataSize, rootName, nodes, indices, count);
    unsigned int type = 0, arraySize = 0;
    unsigned char category = 0;
    DataAccessor::getPrmType(&type, data.data(), dataSize, rootName, text, textLength);
    DataAccessor::getNodeCategoryFast(&category, data.data(), dataSize, rootName, nodes, count);
    DataAccessor::getNodeArraySize(&arraySize, data.data(), dataSize, rootName, text, textLength);

    // Boxes of at most three levels keep a run short.
    const unsigned int boxLevels = select % 4u;
    unsigned int first[5] = {0, 0, 0, 0, 0}, last[5];
    for (unsigned int i = 0; i < 5; ++i) last[i] = indices[i];
    KVariantArray box(1, 4, 16);
    DataAccessor::getPrmArray(&box, data.data(), dataSize, rootName, text, textLength, first, last, boxLevels);
    DataAccessor::getPrmArrayFast(&box, data.data(), dataSize, rootName, nodes, first, last, boxLevels);

    // Writes of every kind of value and set type.
    const KVariant values[] = {KVariant(-5), KVariant(0xA5u), KVariant(1.5f), KVariant("text", 10),
                               KVariant((const unsigned char*)"\x01\x02\x03", 3)};
    const KVariant& v = values[select % 5u];
    CATEGORY_SETTYPE setType = (CATEGORY_SETTYPE)((select >> 3) % 4u);
    DataAccessor::setPrm(v, data.data(), dataSize, rootName, text, textLength, indices, count, setType);
    DataAccessor::setPrmFast(v, data.data(), dataSize, rootName, nodes, indices, count, setType);
    int32_t one = 1;
    KVariantArray repeated(&one, 0, 4, 1);
    DataAccessor::setPrmArray(repeated, data.data(), dataSize, rootName, text, textLength, first, last, boxLevels,
                              1, setType);
    DataAccessor::setPrmArrayFast(box, data.data(), dataSize, rootName, nodes, first, last, boxLevels, 0, setType);

    // Roots, areas and tag walks.
    for (unsigned int n = 0; n < 3; ++n) {
        unsigned char* exported = nullptr;
        unsigned int exportSize = 0;
        const char* name = nullptr;
        if (DataAccessor::getExportData(&exported, &exportSize, &name, data.data(), dataSize, n) < 0) break;
        unsigned char* area = nullptr;
        T_COLLECTION_TAG tag;
        DataAccessor::getPrmArea(&area, &tag, exported, exportSize, nullptr);
        const unsigned char* firstTag = nullptr;
        bool swap = false;
        DataAccessor::prepareReadingCollection(&firstTag, &tag, &swap, exported, exportSize);
        if (select & 0x40) ExportDataAnalyzer::convertEndian(exported, exportSize);
    }
    unsigned int collections = 0, parameters = 0;
    DataAccessor::countNodeTags(&collections, &parameters, data.data(), dataSize);
    DataAccessor::containsBitParameter(data.data(), dataSize);
    Noop noop;
    DataAccessor::peekData(data.data(), dataSize, noop);
    return 0;
}
