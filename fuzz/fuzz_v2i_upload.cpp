// Scripts of firmware uploads through the SCP layer's file controller, in a
// sandbox working folder: open (mutated paths under "V2I:/firmware/"),
// write (mutated offsets and sizes of known bytes), close and abort, over
// two sessions. Nothing outside "./velmor/updater" is made or removed, the
// folder never holds more files than it may, and the installed "a.bin" is
// the old one or a complete matching upload.
#include <dirent.h>
#include <stdint.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "OrvaneV2I/ModelFileController.h"
#include "SCP/ScpUtil.h"
#include "fuzz_byte_reader.h"
#include "fuzz_sandbox.h"

namespace {

// What the controller reports; the last close's status per session.
class UploadCallback : public SCP::IScpFileCallback {
public:
    void onOpenRCompleted(int32_t, uint8_t, const SCP::ScpString&, uint32_t, uint16_t) override {}
    void onOpenWCompleted(int32_t, uint8_t, const SCP::ScpString&) override {}
    void onCloseCompleted(int32_t status, uint8_t session, const SCP::ScpString&) override {
        // The mask keeps the index inside the two entries whatever session number is reported.
        closed[session & 1] = status;
    }
    void onAbortCompleted(int32_t, uint8_t, const SCP::ScpString&) override {}
    void onReadCompleted(int32_t, uint8_t, const SCP::ScpString&, uint32_t, uint32_t, uint32_t,
                         const uint8_t*) override {}
    void onWriteCompleted(int32_t, uint8_t, const SCP::ScpString&, uint32_t, uint32_t) override {}
    // 1 stands for no close reported yet, since 0 is the status of a successful one.
    int32_t closed[2] = {1, 1};
};

// A file that cannot be opened reads as an empty text, so a missing "keep.txt" fails its
// comparison just as a changed one does.
std::string readAll(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Byte i of upload number n.
uint8_t uploadByte(unsigned n, uint32_t i) { return (uint8_t)((i * 31 + n * 7 + (i >> 8)) & 0xFF); }

std::string uploadBytes(unsigned n, uint32_t size) {
    std::string bytes(size, '\0');
    // The contents follow from number and size alone, so no copy of an upload has to be kept. The
    // shifted term keeps the pattern from repeating every 256 bytes: in upload 1, byte 0 is 7 and
    // byte 256 is 8.
    for (uint32_t i = 0; i < size; ++i) bytes[i] = (char)uploadByte(n, i);
    return bytes;
}

// Plain names past the first two fill the folder to its limit of files.
const char* const kNames[] = {"a.bin", "..", ".", "", "a.bin/..", "../a.bin", "..\\a.bin", "b\x01.bin",
                              "sub/a.bin", "b.bin", "/", "//a.bin", "c.bin", "d.bin", "e.bin"};

// A folder that cannot be opened gives an empty set, which the comparisons with expected names
// then refuse.
std::set<std::string> entries(const std::string& dir) {
    std::set<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") out.insert(name);
        }
        closedir(d);
    }
    return out;
}

// The test's own record of what a session has open, kept apart from the controller so that its
// results can be compared with it.
struct Upload {
    bool open = false;
    unsigned number = 0;
    std::string path;
    uint32_t size = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& root = fuzzsandbox::folder("v2i_upload");
    // What the last input left is cleared first: the mkdir calls below fail on a folder that
    // exists, and old files would count towards the limit.
    fuzzsandbox::removeTree(root + "/velmor");
    (void)unlink((root + "/keep.txt").c_str());
    // The paths below and the updater's folder are relative, so the working folder must be the
    // sandbox before anything is made or opened.
    fuzzinput::check(chdir(root.c_str()) == 0);
    fuzzinput::check(mkdir("velmor", 0755) == 0 && mkdir("velmor/updater", 0755) == 0);
    { std::ofstream("velmor/updater/a.bin", std::ios::binary) << "old"; }
    { std::ofstream("velmor/keep.txt", std::ios::binary) << "keep"; }
    { std::ofstream("keep.txt", std::ios::binary) << "keep"; }

    V2I::ModelFileController factory;
    UploadCallback callback;
    SCP::ScpFileControllerDefault files(&factory);
    fuzzinput::check(files.initialize(&callback, 2) == 0);
    std::string installed = "old";
    Upload uploads[2];
    unsigned opened = 0;

    fuzzinput::Reader in{data, size};
    for (unsigned step = 0; step < 64 && !in.done(); ++step) {
        const uint8_t op = in.byte();
        // The top bit gives the session and the low two bits the operation: 0x81 is a write in
        // session 1.
        const uint8_t session = op >> 7;
        Upload& u = uploads[session];
        SCP::ScpString path(200, "fuzz");
        switch (op & 3) {
            case 0: {
                const uint8_t pick = in.byte();
                // The top bit of the pick spoils the prefix, while the whole byte chooses the
                // name. With 15 names, 0x08 and 0x80 both give "sub/a.bin", the second under the
                // misspelt folder.
                std::string text = std::string(pick & 0x80 ? "V2I:/firmwarE/" : "V2I:/firmware/") +
                                   kNames[pick % (sizeof kNames / sizeof kNames[0])];
                (void)path.assignLatin1(text.c_str());
                const uint32_t high = in.byte();
                // Lengths run from 0 to 255 * 37 + 255 = 9690 bytes.
                const uint32_t length = high * 37 + in.byte();
                // The number is used up only if the open succeeds, so the bytes are made for
                // opened + 1, the value the increment below then stores.
                const std::string bytes = uploadBytes(opened + 1, length);
                // One byte value in four announces a checksum that is one too high.
                const bool liar = (in.byte() & 3) == 0;
                const uint16_t sum =
                    (uint16_t)(SCP::scp_calcChecksum((const uint8_t*)bytes.data(), length) + (liar ? 1 : 0));
                // A refused open leaves the record alone, so later steps still address the upload
                // the session had before.
                if (files.fileopenw(session, path, length, sum) >= 0) {
                    u.open = true;
                    u.number = ++opened;
                    u.path = text;
                    u.size = length;
                }
                break;
            }
            case 1: {
                if (!u.open) break;
                (void)path.assignLatin1(u.path.c_str());
                const uint32_t offset = (uint32_t)in.byte() * 37;
                const uint32_t pairs = in.byte();
                // A block has 0 to 511 bytes, so blocks may overlap, leave gaps or run past the
                // announced size.
                const uint32_t count = pairs * 2 + (in.byte() & 1);
                std::string bytes(count, '\0');
                // Each byte is taken from the pattern at its place in the file, so blocks in any
                // order build the announced contents. The block's own checksum is correct in every
                // write.
                for (uint32_t i = 0; i < count; ++i) bytes[i] = (char)uploadByte(u.number, offset + i);
                const uint8_t* block = (const uint8_t*)bytes.data();
                (void)files.writefile(session, path, offset, count, SCP::scp_calcChecksum(block, count), block);
                break;
            }
            case 2: {
                if (!u.open) break;
                (void)path.assignLatin1(u.path.c_str());
                // Reset first, so that a 0 from an earlier close is not taken for the result of
                // this one.
                callback.closed[session] = 1;
                (void)files.fileclose(session, path);
                // The target is the text after the last "/": "sub/a.bin" and "//a.bin" install a.bin.
                if (callback.closed[session] == 0 && u.path.compare(0, 14, "V2I:/firmware/") == 0 &&
                    u.path.substr(u.path.rfind('/') + 1) == "a.bin")
                    installed = uploadBytes(u.number, u.size);
                // The session counts as closed whatever status was reported, and its later writes
                // are skipped until another open succeeds.
                u.open = false;
                break;
            }
            default:
                if (!u.open) break;
                (void)path.assignLatin1(u.path.c_str());
                (void)files.abort(session, path);
                u.open = false;
                break;
        }
    }
    (void)files.abortSession(0);
    (void)files.abortSession(1);

    // Both sessions have been aborted by now, so nothing is in progress. A name such as "../a.bin"
    // that escaped the updater folder would show as an extra entry in one of these two sets.
    fuzzinput::check(entries(root) == std::set<std::string>({"velmor", "keep.txt"}));
    fuzzinput::check(entries(root + "/velmor") == std::set<std::string>({"updater", "keep.txt"}));
    fuzzinput::check(readAll("keep.txt") == "keep" && readAll("velmor/keep.txt") == "keep");
    // The expected text is rebuilt at the full announced size, so a close reported as successful
    // with bytes missing fails here.
    fuzzinput::check(readAll("velmor/updater/a.bin") == installed);
    struct stat st;
    const std::set<std::string> updater = entries(root + "/velmor/updater");
    fuzzinput::check(updater.size() <= V2I::ModelBinaryFile::kMaxFolderFiles && updater.count("updater.tmp") == 0);
    // A folder made for a name such as "sub/a.bin" would fail here, as only regular files may
    // remain.
    for (const std::string& name : updater)
        fuzzinput::check(stat(("velmor/updater/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode));
    return 0;
}
