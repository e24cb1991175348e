// Replies and notifications of the recorder board decoded into the data
// model, each after an optional request encode that leaves its values in the
// command object. Input: a song-file limit byte, then steps of
//   [command id][result][element count][elements: length byte, bytes][payload length, 16 bits][payload].
// After every step each listing's song count equals its counted records, and
// the current directory has moved only on a decoded SetCurrentDir or a
// storage disconnection.
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "RecPlay/Core/RecPlayCommand.h"
#include "RecPlay/Core/RecPlayData.h"
#include "RecPlay/Core/rpp_packet.h"
#include "RecPlay/Core/tests/recplay_commands.h"

namespace {

using namespace RecPlay;

void check(bool ok) {
    if (!ok) abort();
}

void checkCounts(const RecPlayData& data, const std::string& dir) {
    unsigned counted = 0;
    const unsigned n = data.getFileInfoNum(dir.c_str());
    for (unsigned i = 0; i < n; ++i) {
        FileInfo f;
        check(data.getFileInfo(f, i, dir.c_str()) == 0);
        if (isCountedKind(f.kind)) ++counted;
    }
    check(data.getSongFileNum(dir.c_str()) == counted);
}

void checkAll(const RecPlayData& data) {
    checkCounts(data, "/");
    checkCounts(data, data.getCurrentDirectory());
    const unsigned n = data.getFileInfoNum("/");
    for (unsigned i = 0; i < n; ++i) {
        FileInfo f;
        if (data.getFileInfo(f, i, "/") == 0 && f.kind == RECPLAY_FILE_DIR) checkCounts(data, "/" + f.name);
    }
}

class Input {
public:
    Input(const uint8_t* p, size_t n) : m_P(p), m_Left(n) {}
    bool u8(uint8_t& v) {
        if (m_Left < 1) return false;
        v = *m_P++;
        --m_Left;
        return true;
    }
    bool take(size_t n, const uint8_t*& out) {
        if (m_Left < n) return false;
        out = m_P;
        m_P += n;
        m_Left -= n;
        return true;
    }
    bool empty() const { return m_Left == 0; }

private:
    const uint8_t* m_P;
    size_t m_Left;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RecPlayCommandStop::m_IsStopRequest = false;
    RecPlayCommandStop::m_IsForced = false;
    Input in(data, size);
    uint8_t limit = 0;
    if (!in.u8(limit)) return 0;
    RecPlayData model(nullptr, limit == 0xFF ? (unsigned)RecPlayData::NO_SONG_LIMIT : limit);
    // Fresh objects per input, so no request values carry over.
    auto commands = recplaytest::makeCommands();
    while (!in.empty()) {
        uint8_t id = 0, result = 0, count = 0, hi = 0, lo = 0;
        if (!in.u8(id) || !in.u8(result) || !in.u8(count)) break;
        std::vector<std::vector<uint8_t>> bytes;
        bool ok = true;
        for (unsigned i = 0; i < count % 8 && ok; ++i) {
            uint8_t n = 0;
            const uint8_t* p = nullptr;
            ok = in.u8(n) && in.take(n, p);
            if (ok) bytes.emplace_back(p, p + n);
        }
        if (!ok || !in.u8(hi) || !in.u8(lo)) break;
        const size_t length = (size_t)hi << 8 | lo;
        const uint8_t* payload = nullptr;
        if (!in.take(length, payload)) break;
        const auto it = commands.find(id);
        if (it == commands.end()) continue;
        // Each element and the payload in blocks of exactly their size.
        std::vector<DataElem> elements;
        for (const auto& b : bytes) elements.push_back(DataElem{b.empty() ? payload : b.data(), (uint32_t)b.size()});
        if (!elements.empty()) {
            std::vector<uint8_t> area((size_t)RPP_PAYLOAD_AREA);
            unsigned written = 0;
            const uint32_t r = it->second->encode(area.data(), (unsigned)area.size(), written, elements);
            check(written <= area.size());
            if (r != 0) check(written == 0);
        }
        std::vector<uint8_t> copy(payload, payload + length);
        const std::string before = model.getCurrentDirectory();
        RECPLAY_CALLBACK_TYPE type = RECPLAY_CALLBACK_NONE;
        const uint8_t* p = copy.empty() ? reinterpret_cast<const uint8_t*>("") : copy.data();
        const uint32_t r = it->second->decode(type, model, result, p, (unsigned)copy.size());
        const std::string after = model.getCurrentDirectory();
        if (after != before) {
            const bool cd = id == RECPLAY_CMD_SET_CURRENT_DIR && r == 0;
            const bool gone = (id == RECPLAY_CMD_GET_STORAGE_CONNECT || id == RECPLAY_NOTIFY_STORAGE_CONNECT) &&
                              r == 0 && type == RECPLAY_CALLBACK_STORAGE_CONNECT &&
                              model.getUsbStorageConnectState() == STORAGE_CONNECT_NONE;
            check(cd || gone);
        }
        checkAll(model);
    }
    return 0;
}
