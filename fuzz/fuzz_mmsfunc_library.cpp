// Library files as they come from a console, a file manager or a project:
// "Preset" and "PresetDante" containers rebuilt from a stored library with
// blocks dropped, repeated, given options of any length or bit-flipped data,
// of this platform or of the older family, or the input bytes as they are.
// Reading, importing, converting and recalling them must answer a status and
// never crash.
//
// Input: byte 0 flags (bit 0 Dante patch template, bit 1 older-family
// product name, bit 2 the rest is the file itself, bit 3 the other file
// type); then groups of four bytes: block, action, two arguments; an option
// action takes as many further bytes as its first argument says (0..15).
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "FileCache/FileAccessor.h"
#include "FileCache/MBDF.h"
#include "MMSFunc/MBDFMMSFieldBlock.h"
#include "MMSFunc/mmsf_LibraryItem.h"
#include "MMSFunc/tests/library_rig.h"
#include "fuzz_sandbox.h"

namespace {

libraryrig::Rig& rig() {
    static libraryrig::Rig r;
    return r;
}

const std::string& folder() {
    static const std::string dir = [] {
        const std::string d = fuzzsandbox::folder("mmsfunc_library") + "/bank";
        (void)FILECACHE::FileAccessor::makeDir(d.c_str());
        return d;
    }();
    return dir;
}

// A stored library of each kind, read once.
FILECACHE::MBDF& templateOf(bool dante) {
    static FILECACHE::MBDF files[2];
    static bool made[2] = {false, false};
    FILECACHE::MBDF& file = files[dante ? 1 : 0];
    if (!made[dante ? 1 : 0]) {
        (void)MMSFUNC::MBDFMMSFieldBlock::useThisBlock();
        const char* name = dante ? "template-dante.rv8p" : "template-ch.rv8p";
        MMSFUNC::LibraryItem item;
        if (item.initialize(rig().collection, folder().c_str()) != 0 ||
            item.store(dante ? "DNTP" : "CH", 0, name, "template", "", nullptr, "", 0, 0) != 0 ||
            file.readAll(FILECACHE::MBDF::makeFullPath(folder().c_str(), name).c_str(), true, nullptr, nullptr) != 0)
            abort();
        made[dante ? 1 : 0] = true;
    }
    return file;
}

void rebuild(const uint8_t* data, size_t size, const std::string& path) {
    const uint8_t flags = data[0];
    const bool dante = flags & 1;
    FILECACHE::MBDF& from = templateOf(dante);
    std::vector<FILECACHE::MBDFAbstractBlock> blocks;
    for (FILECACHE::MBDF::iterator it = from.begin(); it != from.end(); ++it) blocks.push_back(*from.block(it));
    size_t pos = 1;
    while (pos + 4 <= size && !blocks.empty()) {
        const size_t which = data[pos] % blocks.size();
        const uint8_t action = data[pos + 1] % 4, a = data[pos + 2], b = data[pos + 3];
        pos += 4;
        FILECACHE::MBDFAbstractBlock& block = blocks[which];
        switch (action) {
            case 0: blocks.erase(blocks.begin() + (long)which); break;
            case 1: blocks.push_back(FILECACHE::MBDFAbstractBlock(block)); break;
            case 2: {
                const size_t n = a % 16;
                const size_t take = pos + n <= size ? n : size - pos;
                (void)block.setOption(data + pos, (unsigned)take);
                pos += take;
                break;
            }
            default:
                if (block.dataSize(false) > 0) {
                    std::vector<unsigned char> bytes(block.data(), block.data() + block.dataSize(false));
                    bytes[(size_t)a * 37 % bytes.size()] ^= b;
                    (void)block.setData(bytes.data(), (unsigned)bytes.size());
                }
                break;
        }
    }
    const bool otherType = flags & 8;
    const char* type = (dante != otherType) ? "PresetDante" : "Preset";
    FILECACHE::MBDF out;
    const unsigned char uuid[16] = {7};
    if (out.initialize(type, (flags & 2) ? "KR" : "RV8", from.productVersion(), uuid, 16) != 0) return;
    for (const FILECACHE::MBDFAbstractBlock& block : blocks)
        (void)out.insertBlock(FILECACHE::MBDF::BLOCKINDEX_TAIL, block);
    (void)out.writeAll(path.c_str(), nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    (void)rig();
    const std::string name = "input.rv8p";
    const std::string path = folder() + "/" + name;
    if (data[0] & 4) fuzzsandbox::writeInput(path, data + 1, size - 1);
    else rebuild(data, size, path);

    {
        MMSFUNC::LibraryItem item;
        if (item.initialize(rig().collection, folder().c_str()) == 0) {
            (void)item.importFromFile(name.c_str(), true);
            (void)item.recall("CH", 2, "ALL", nullptr, 0);
            (void)item.recall("CH", 5, "EQ", nullptr, 0);
            (void)item.recall("DNTP", 0, "DANTEPATCH", nullptr, 0);
            KVariant title;
            const unsigned int first = 0;
            (void)item.getInfoPrm("Info/Title", &first, 1, title, 0);
        }
    }
    {
        MMSFUNC::LibraryItem item;
        bool converted = false;
        if (item.initialize(rig().collection, folder().c_str()) == 0 &&
            item.importFromFileForConvert(name.c_str(), converted, "converted.rv8p", false) == 0) {
            (void)item.recall("MX", 1, "ALL", nullptr, 0);
            (void)item.flushToFileForConvert(0);
            (void)item.removeFile();
        }
    }
    (void)FILECACHE::FileAccessor::remove(path.c_str(), false);
    (void)FILECACHE::FileAccessor::remove((folder() + "/converted.rv8p").c_str(), false);
    return 0;
}
