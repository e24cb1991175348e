// Any bytes as the text of a health CSV document, parsed, and as the two
// texts of a history time stamp. The first byte chooses: even parses the
// rest as a document, odd splits it at its first zero byte into the absolute
// and relative texts. Every result is a status; every parsed cell is
// terminated within its buffer and no line has more cells than a line
// record holds; a resolved stamp is valid only with fields in range.
#include <stdint.h>
#include <string.h>

#include <string>

#include "V2IServer/utility/V2iCsvFile.h"
#include "V2IServer/utility/V2iUtil.h"
#include "fuzz_byte_reader.h"

namespace {

bool v2iCsvStatus(kerr_t r) { return r == 0 || r == (kerr_t)0x80000000; }

void v2iCsvParse(const uint8_t* data, size_t size) {
    V2I::V2iCsvFile csv;
    fuzzinput::check(csv.create("fuzz", (uint32_t)size, false) == 0);
    uint32_t written = (uint32_t)size;
    fuzzinput::check(csv.setArea(reinterpret_cast<const char*>(data), 0, written) == 0 && written == size);
    fuzzinput::check(v2iCsvStatus(csv.deserialize()));
    for (uint32_t row = 0; row < csv.getLineNum(); ++row) {
        const uint32_t cells = csv.getElementNum(row);
        fuzzinput::check(cells >= 1 && cells <= V2I::V2iLineData::kCellNum);
        for (uint32_t column = 0; column < cells; ++column) {
            const char* cell = nullptr;
            fuzzinput::check(csv.getElement(row, column, cell) == 0 && cell != nullptr);
            fuzzinput::check(memchr(cell, 0, V2I::V2iCsvFile::kParsedCellSize) != nullptr);
        }
        V2I::V2iLineData line;
        fuzzinput::check(csv.getLine(row, line) == 0);
    }
    // What was parsed serialises again within a buffer of the same size.
    V2I::V2iCsvFile out;
    fuzzinput::check(out.create("again", (uint32_t)size + 1, true) == 0);
    for (uint32_t row = 0; row < csv.getLineNum(); ++row) {
        V2I::V2iLineData line;
        (void)csv.getLine(row, line);
        out.addLine(line, csv.getElementNum(row));
    }
    fuzzinput::check(v2iCsvStatus(out.serialize()));
    fuzzinput::check(csv.destroy() == 0);
}

void v2iCsvTimeStamp(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const void* zero = memchr(data, 0, size);
    const size_t first = zero ? (size_t)(static_cast<const uint8_t*>(zero) - data) : size;
    const std::string absolute(text, first);
    const std::string relative = first < size ? std::string(text + first + 1, size - first - 1) : std::string();
    V2I::DateTime t{};
    const kerr_t r = V2I::Util::resolveTimeStamp(&t, absolute.c_str(), zero ? relative.c_str() : nullptr);
    fuzzinput::check(r == 0 || (r & 0x80000000u) != 0);
    if (t.valid) {
        fuzzinput::check(t.month <= 11 && t.day <= 31 && t.hour <= 23 && t.minute <= 59 && t.second <= 59);
        KVariant a, b;
        fuzzinput::check(V2I::Util::makeTimeStamp(a, b, t) >= 0);
        fuzzinput::check(a.toString() != nullptr && strlen(a.toString()) == 15);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 65536) return 0;
    if ((data[0] & 1) == 0)
        v2iCsvParse(data + 1, size - 1);
    else
        v2iCsvTimeStamp(data + 1, size - 1);
    return 0;
}
