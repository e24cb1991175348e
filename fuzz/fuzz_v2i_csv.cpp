// The health CSV documents, as text and as the files a peer uploads and
// reads. The first byte chooses, by its value modulo 4:
// 0: the rest is a document, parsed: every result is a status, every parsed
//    cell is terminated within its buffer, no line has more cells than a
//    line record holds, and what was parsed serialises again within a
//    buffer of the same size;
// 1: the rest is split at its first zero byte into the absolute and
//    relative texts of a history time stamp: a resolved stamp is valid only
//    with fields in range;
// 2, 3: the rest is uploaded as a history file through the SCP file
//    controller, announced with a size and checksum the next byte bends
//    (path, size one off, checksum wrong) and written in chunks of the size
//    the byte after gives: a whole upload of its announced size is taken
//    exactly when its checksum matches, and no upload changes a history:
//    the fault history reads the same before and after, in chunks of any
//    size (mode 3) or whole, each chunk the text at its offset.
#include <stdint.h>
#include <string.h>

#include <string>

#include "OrvaneV2I/ModelFileController.h"
#include "SCP/ScpUtil.h"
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

// What the controller reports of the files of session 0.
class CsvFileCallback : public SCP::IScpFileCallback {
public:
    void onOpenRCompleted(int32_t status, uint8_t, const SCP::ScpString&, uint32_t size, uint16_t sum) override {
        fuzzinput::check(status == 0);
        readSize = size;
        readSum = sum;
    }
    void onOpenWCompleted(int32_t status, uint8_t, const SCP::ScpString&) override { fuzzinput::check(status == 0); }
    void onCloseCompleted(int32_t status, uint8_t, const SCP::ScpString&) override { closed = status; }
    void onAbortCompleted(int32_t, uint8_t, const SCP::ScpString&) override {}
    void onReadCompleted(int32_t status, uint8_t, const SCP::ScpString&, uint32_t offset, uint32_t requested,
                         uint32_t length, const uint8_t* data) override {
        fuzzinput::check(status >= 0 && length <= requested && offset + length <= readSize && data != nullptr);
        chunk.assign(reinterpret_cast<const char*>(data), length);
        chunkOffset = offset;
    }
    void onWriteCompleted(int32_t status, uint8_t, const SCP::ScpString&, uint32_t, uint32_t) override {
        fuzzinput::check(status == 0);
    }
    int32_t closed = 1;
    uint32_t readSize = 0;
    uint16_t readSum = 0;
    std::string chunk;
    uint32_t chunkOffset = 0;
};

const char kV2iFaultHistory[] = "V2I:/dev/history/fault.csv";
const char* const kV2iHistoryPaths[] = {"V2I:/dev/history/sensor.csv", kV2iFaultHistory,
                                        "V2I:/dev/history/other.csv"};

// The fault history's text as a peer reads it, in chunks of the given size
// (0: the largest a read gives).
std::string v2iReadFaults(SCP::ScpFileControllerDefault& files, CsvFileCallback& callback, uint32_t chunk) {
    SCP::ScpString path(200, "fuzz");
    (void)path.assignLatin1(kV2iFaultHistory);
    fuzzinput::check(files.fileopenr(0, path) == 0);
    std::string text;
    while (text.size() < callback.readSize) {
        callback.chunk.clear();
        fuzzinput::check(files.readfile(0, path, (uint32_t)text.size(), chunk ? chunk : 512) >= 0);
        fuzzinput::check(callback.chunkOffset == text.size() && !callback.chunk.empty());
        text += callback.chunk;
    }
    fuzzinput::check(files.readfile(0, path, (uint32_t)text.size(), 1) < 0);
    fuzzinput::check(SCP::scp_calcChecksum(reinterpret_cast<const uint8_t*>(text.data()), (uint32_t)text.size()) ==
                     callback.readSum);
    (void)files.fileclose(0, path);
    return text;
}

void v2iCsvUpload(const uint8_t* data, size_t size, bool readInChunks) {
    if (size < 2) return;
    const uint8_t bend = data[0], chunkByte = data[1];
    const uint8_t* document = data + 2;
    const uint32_t length = (uint32_t)size - 2;
    V2I::ModelFileController factory;
    CsvFileCallback callback;
    SCP::ScpFileControllerDefault files(&factory);
    fuzzinput::check(files.initialize(&callback, 1) == 0);
    const uint32_t readChunk = readInChunks ? chunkByte : 0;
    const std::string before = v2iReadFaults(files, callback, readChunk);

    const char* target = kV2iHistoryPaths[bend % 3];
    SCP::ScpString path(200, "fuzz");
    (void)path.assignLatin1(target);
    const int32_t off = (bend >> 2 & 3) == 1 ? -1 : (bend >> 2 & 3) == 2 ? 1 : 0;
    const uint32_t announced = length == 0 && off < 0 ? 0 : (uint32_t)((int64_t)length + off);
    const bool wrongSum = (bend & 0x10) != 0;
    const uint16_t sum = (uint16_t)(SCP::scp_calcChecksum(document, length) + (wrongSum ? 1 : 0));
    const bool opened = files.fileopenw(0, path, announced, sum) == 0;
    fuzzinput::check(opened == (bend % 3 != 2));
    if (opened) {
        bool allTaken = true;
        const uint32_t chunk = chunkByte ? chunkByte : 512;
        for (uint32_t at = 0; at < length; at += chunk) {
            const uint32_t n = length - at < chunk ? length - at : chunk;
            if (files.writefile(0, path, at, n, SCP::scp_calcChecksum(document + at, n), document + at) < 0)
                allTaken = false;
        }
        callback.closed = 1;
        (void)files.fileclose(0, path);
        // A whole upload of its announced size is taken exactly when its
        // checksum matches (at most 8192 bytes always fit a history text).
        if (off == 0 && allTaken && length > 0 && length <= 8192) fuzzinput::check((callback.closed == 0) == !wrongSum);
    }
    fuzzinput::check(v2iReadFaults(files, callback, readChunk) == before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 65536) return 0;
    switch (data[0] % 4) {
    case 0: v2iCsvParse(data + 1, size - 1); break;
    case 1: v2iCsvTimeStamp(data + 1, size - 1); break;
    default: v2iCsvUpload(data + 1, size - 1, data[0] % 4 == 3); break;
    }
    return 0;
}
