// A peer's pushes, chunks and removals in any order and size, fed to the
// receiving end of a folder (a transferer behind the directory
// synchroniser's gate) on a sandbox base. Whatever arrives: nothing appears
// or changes outside the base, no temporary file outlives its transfer, the
// folder keeps to its limits, and a file that takes its name is exactly the
// announced bytes in the order they were sent.
#include <dirent.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "comctrl/Core/DirectorySynchronizer.h"
#include "comctrl/Core/FileAccessor.h"
#include "comctrl/Core/FileTransferer.h"
#include "comctrl/Core/FileTransfererProtocol.h"
#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"
#include "fuzz_comctrl_doubles.h"
#include "fuzz_sandbox.h"
#include "oswrap/oswrap.h"

using namespace ComControl;
typedef FileTransfererProtocol P;

namespace {

constexpr uint32_t kMaxFiles = 4;
constexpr uint32_t kMaxSize = 6000;
const char* const kPaths[] = {"a.rv8s", "b.rv8s", "c.rv8s", "d.rv8s", "e.rv8s", "x.exe",
                              "../x",   "up/x",   "TMP000d000", "sub/../../x", "", "A.RV8S"};

typedef fuzzcomctrl::Port Port;
typedef fuzzcomctrl::Observer Observer;
struct Extension : IDirSyncStrategy {
    bool isSendFiltered(const char* name) override {
        const char* dot = strrchr(name, '.');
        return dot == nullptr || strcmp(dot, ".rv8s") != 0;
    }
};

std::string readFile(const std::string& path, bool* exists) {
    FILE* in = fopen(path.c_str(), "rb");
    *exists = in != nullptr;
    if (in == nullptr) return std::string();
    std::string s;
    char b[4096];
    size_t n;
    while ((n = fread(b, 1, sizeof b, in)) > 0) s.append(b, n);
    fclose(in);
    return s;
}

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

uint32_t answerOf(const uint8_t* m, uint32_t n) {
    uint32_t command = 0, answer = 0xFFFFFFFF;
    if (n == 0 || cnpGetCommand(m, n, CNP_VERSION, &command, nullptr) < 0) return answer;
    cnpGetHndl c;
    (void)cnpGetResetData(m, &c);
    (void)cnpGetDataValue(m, &c, CNP_TYPE_U32, &answer, 1);
    return answer;
}

struct Rig {
    Rig() {
        (void)oswrap_init();
        root = fuzzsandbox::folder("comctrl_file_receiver");
        base = root + "/base";
        (void)mkdir(base.c_str(), 0700);
        fuzzsandbox::writeInput(root + "/x", (const uint8_t*)"outside", 7);
        (void)symlink("..", (base + "/up").c_str());
        if (accessor.initialize(1, base.c_str(), 256) < 0) abort();
        if (d.initialize(false, observer, 0, 1) < 0) abort();
        if (d.registDirectory("SceneA", base.c_str(), kMaxFiles, 240, false, &filter, kMaxSize) < 0) abort();
        FileTransferer& t = *d.transferer(0);
        (void)t.setPortName("d000");
        if (t.setAccessor("SceneA", &accessor, 240) < 0) abort();
        (void)t.setPort(&port);
    }
    // Delivers one message; the answer code (0xFFFFFFFF: none).
    uint32_t feed(const uint8_t* m, uint32_t n) {
        uint8_t reply[2400];
        uint32_t length = 0;
        uint8_t flags = 0;
        (void)d.transferer(0)->eventReceived(reply, sizeof reply, &length, m, n, &flags);
        if (length > sizeof reply) abort();
        return answerOf(reply, length);
    }
    void check(const std::map<std::string, std::string>& expected) {
        bool exists = false;
        if (readFile(root + "/x", &exists) != "outside" || !exists) abort();
        if (namesIn(root).size() != 2) abort();  // base and x
        uint32_t files = 0;
        const bool idle = d.transferer(0)->getStatus() == FILE_TRANS_NONE;
        for (const std::string& name : namesIn(base)) {
            if (name == "up") continue;
            if (FileTransferer::isTmpFile(name.c_str())) {
                if (idle) abort();  // a temporary file outlived its transfer
                continue;
            }
            ++files;
            const auto it = expected.find(name);
            if (it == expected.end()) abort();  // a file no push completed
            if (readFile(base + "/" + name, &exists) != it->second) abort();
        }
        if (files > kMaxFiles) abort();
    }
    std::string root, base;
    Port port;
    Observer observer;
    Extension filter;
    FileAccessor accessor;
    DirectorySynchronizer d;
};

}  // namespace

// Input: operations of a few bytes each. op & 7: 0 StartSend (path, size),
// 1 Send at the expected offset, 2 Send at a chosen offset, 3 Remove,
// 4 this end's cancel, 5 time passing, 6 a raw message of the next bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Rig rig;
    FileTransferer& t = *rig.d.transferer(0);
    (void)t.eventReset();
    for (const std::string& name : namesIn(rig.base))
        if (name != "up") (void)unlink((rig.base + "/" + name).c_str());
    std::map<std::string, std::string> expected;  // what each file must hold
    std::string path, sent;                         // the push in progress
    uint32_t announced = 0;
    bool receiving = false;
    size_t at = 0;
    auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    std::vector<uint8_t> m(P::getMaxBufferSize() + 64);
    while (at < size) {
        const uint8_t op = next();
        uint32_t n = 0;
        switch (op & 7) {
        case 0: {
            const char* p = kPaths[next() % (sizeof kPaths / sizeof kPaths[0])];
            const uint32_t s = ((uint32_t)next() << 8 | next()) % (kMaxSize + 200);
            if (P::Encode_StartSend(m.data(), (uint32_t)m.size(), &n, "SceneA", p, s, 240) < 0) break;
            const uint32_t answer = rig.feed(m.data(), n);
            if (answer == 0) {
                path = p;
                sent.clear();
                announced = s;
                receiving = true;
            } else if (answer != 0x80000002u) {
                receiving = false;  // refused; a busy answer leaves the push in progress alone
            }
            break;
        }
        case 1:
        case 2: {
            const uint32_t length = ((uint32_t)next() << 8 | next()) % (P::kChunk + 1);
            const bool last = (op & 8) != 0;
            uint32_t offset = (uint32_t)sent.size();
            if ((op & 7) == 2) offset = (uint32_t)next() << 8 | next();
            std::string chunk(length, (char)('a' + (op >> 4)));
            if (P::Encode_Send(m.data(), (uint32_t)m.size(), &n, "SceneA", path.empty() ? "a.rv8s" : path.c_str(),
                               offset, length != 0 ? (const uint8_t*)chunk.data() : nullptr, length, last, 240) < 0)
                break;
            const uint32_t answer = rig.feed(m.data(), n);
            if (!receiving) {
                if (answer == 0) abort();  // a chunk taken with no push announced
                break;
            }
            if (answer != 0) {
                receiving = false;
            } else {
                if (offset != sent.size()) abort();  // a chunk out of order was taken
                sent += chunk;
                if (sent.size() > announced) abort();
                if (last) {
                    if (sent.size() != announced) abort();  // committed short
                    expected[path] = sent;
                    receiving = false;
                }
            }
            break;
        }
        case 3: {
            const char* p = kPaths[next() % (sizeof kPaths / sizeof kPaths[0])];
            if (P::Encode_Remove(m.data(), (uint32_t)m.size(), &n, "SceneA", p, 240) < 0) break;
            if (rig.feed(m.data(), n) == 0) expected.erase(p);
            break;
        }
        case 4:
            (void)t.cancel();
            receiving = false;
            break;
        case 5:
            for (int i = 0; i < 110; ++i) (void)t.periodicHandle(50);
            receiving = false;
            break;
        default: {
            const size_t take = std::min<size_t>(next(), size - at);
            std::vector<uint8_t> raw(data + at, data + at + take);
            at += take;
            (void)rig.feed(raw.data(), (uint32_t)raw.size());
            // What a raw message did is not modelled: whatever it began is
            // ended, and the folder as it now is becomes the expectation.
            (void)t.cancel();
            receiving = false;
            expected.clear();
            for (const std::string& name : namesIn(rig.base)) {
                bool exists = false;
                if (name != "up" && !FileTransferer::isTmpFile(name.c_str()))
                    expected[name] = readFile(rig.base + "/" + name, &exists);
            }
            break;
        }
        }
        uint8_t out[2400];
        uint32_t length = 0;
        bool more = false;
        (void)t.eventSend(out, sizeof out, &length, &more);
        rig.check(expected);
    }
    return 0;
}
