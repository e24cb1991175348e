// INI files from outside: the parser over a file read in 256-byte chunks.
// Nothing may crash or hang; the chunked read must agree with one pass over
// the whole text; and whatever items were stored must write out as a file
// that reads back without error and comes back the same after one more trip
// (a first trip may trim a section that an unfinished header left untrimmed).
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <map>
#include <string>

#include "FileCache/IniFile.h"
#include "fuzz_sandbox.h"

namespace {

typedef FILECACHE::IniFile::ItemMap Items;

bool readInto(FILECACHE::IniFile& ini, const std::string& file, kerr_t* rc) {
    if (ini.initialize(nullptr, FILECACHE::VDirTreeItem::ITEM_FILE, file.c_str()) != 0) return false;
    *rc = ini.readAll();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& sandbox = fuzzsandbox::folder("fc-ini-fuzz");
    const std::string in = sandbox + "/in.ini", w1 = sandbox + "/w1.ini", w2 = sandbox + "/w2.ini";
    fuzzsandbox::writeInput(in, data, size);

    FILECACHE::IniFile chunked;
    kerr_t rc = 0;
    if (!readInto(chunked, in, &rc)) abort();

    // One pass over the whole text gives the same items and the same verdict.
    FILECACHE::IniFile whole;
    FILECACHE::IniFile::DecodeStatus status;
    const char* text = reinterpret_cast<const char*>(data);
    size_t skip = (size >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) ? 3 : 0;
    const kerr_t onePass = whole.decode(status, size ? text + skip : nullptr,
                                        (unsigned)(size - skip), true);
    if ((onePass == 0) != (rc == 0)) abort();
    if (Items(whole.begin(), whole.end()) != Items(chunked.begin(), chunked.end())) abort();

    // What was stored writes and reads back, unless an unfinished header left
    // a section of blanks only: written as a header it reads as an empty one.
    for (const auto& item : chunked)
        if (FILECACHE::IniFile::trimString(item.first.first, " \t\r\n").empty()) return 0;
    if (chunked.writeAll(false) != 0) abort();
    if (rename(in.c_str(), w1.c_str()) != 0) abort();
    FILECACHE::IniFile first;
    if (!readInto(first, w1, &rc) || rc != 0) abort();
    if (first.itemNum() > chunked.itemNum()) abort();
    if (first.writeAll(true) != 0) abort();
    if (rename(w1.c_str(), w2.c_str()) != 0) abort();
    FILECACHE::IniFile second;
    if (!readInto(second, w2, &rc) || rc != 0) abort();
    if (Items(second.begin(), second.end()) != Items(first.begin(), first.end())) abort();
    unlink(w2.c_str());
    return 0;
}
