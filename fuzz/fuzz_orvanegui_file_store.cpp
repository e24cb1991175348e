// The storage file list over a store whose entries come from the medium:
// any names (empty, ".", "..", dots first, any bytes), any of the three
// kinds, attributes that may not be readable. Every entry with a name the
// list may show and readable attributes lands in exactly one of the two
// lists, shown only when neither hidden nor beginning with "."; nothing
// empty, "." or ".." is listed; a project shows its name without the last
// suffix; a second reload of the same store finds nothing new.
//
// Input: per entry a flags byte (kind, read-only, hidden, unreadable), a
// length byte and that many name bytes.
#include <stdint.h>
#include <stdlib.h>

#include <map>
#include <string>

#include "OrvaneGUI/Common/FileItemCacheList.h"
#include "OrvaneGUI/tests/fake_file_list.h"

#include "fuzz_byte_reader.h"

namespace {

using ORVANE::FileItemCache;
using ORVANE::FileItemCacheList;
using fuzzinput::check;
using fuzzinput::Reader;

std::string storeFuzzText(const KVariant& v) { return v.toString() != nullptr ? std::string(v.toString()) : ""; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in{data, size};
    filefake::FakeFileList store;
    while (!in.done() && store.entries.size() < 64) {
        const uint8_t flags = in.byte();
        filefake::FakeEntry e;
        e.kind = (MMSFUNC::IFileList::ItemType)(flags % 3);
        e.readOnly = flags & 0x04;
        e.hidden = flags & 0x08;
        e.unreadable = (flags & 0x70) == 0x70;
        const uint8_t length = in.byte() % 24;
        for (uint8_t i = 0; i < length && !in.done(); ++i) {
            const char c = (char)in.byte();
            if (c != '\0') e.name += c;  // a store's names end at the first zero
        }
        store.entries.push_back(e);
    }

    FileItemCacheList list(nullptr, 0, FileItemCacheList::DATE_YYYYMMDD, FileItemCacheList::TIME_24HOUR);
    MMSFUNC::ListItemHandle first;
    check(list.reload(store, first) < 0 && list.empty());
    check(list.setMounted(true) == 0);
    check(list.reload(store, first) == 0);

    std::map<unsigned int, int> seen;  // entry index: times listed
    auto visit = [&](const FileItemCache& c, bool shown) {
        const filefake::FakeEntry* e = store.at(c.handle);
        check(e != nullptr);
        const std::string name = storeFuzzText(c.fileName);
        check(name == e->name && !name.empty() && name != "." && name != "..");
        check(shown == (!e->hidden && name[0] != '.'));
        check(c.hidden == e->hidden && c.protect == (e->readOnly ? 1u : 0u));
        const FileItemCache::TypeNum type = e->kind == MMSFUNC::IFileList::ITEM_FOLDER    ? FileItemCache::type_directory
                                            : e->kind == MMSFUNC::IFileList::ITEM_PROJECT ? FileItemCache::type_project
                                                                                          : FileItemCache::type_other;
        check(c.type == type);
        const std::string shownName = storeFuzzText(c.displayName);
        if (type == FileItemCache::type_project)
            check(shownName == name.substr(0, name.rfind('.') == std::string::npos ? name.size() : name.rfind('.')));
        else
            check(shownName == name);
        check(c.owner == (shown ? &list : nullptr));
        ++seen[c.handle.index()];
    };
    for (const FileItemCache& c : list) visit(c, true);
    for (const FileItemCache& c : list.hiddenItems()) visit(c, false);
    bool anyListed = false;
    for (unsigned int i = 0; i < store.entries.size(); ++i) {
        const filefake::FakeEntry& e = store.entries[i];
        const bool listable = !e.name.empty() && e.name != "." && e.name != ".." && !e.unreadable;
        check(seen[i] == (listable ? 1 : 0));
        anyListed |= listable;
    }
    check(first.isValid() == anyListed);
    check(!first.isValid() || seen[first.index()] == 1);

    // Nothing is new the second time.
    const size_t shownCount = list.size(), hiddenCount = list.hiddenItems().size();
    check(list.reload(store, first) == 0 && !first.isValid());
    check(list.size() == shownCount && list.hiddenItems().size() == hiddenCount);
    return 0;
}
