// Library items come from library files that other consoles, older
// firmware and the desktop write. Whatever their info holds (texts of any
// case, numbers where texts belong, huge channel numbers, time stamps out of
// range, values missing), a reload counts each readable item of a known
// channel type once, lists exactly those that the type filter, the input
// range and the category rule let through, and a sort leaves them ordered.
//
// Input: a filter byte pair, a category, the extension-input flag, then per
// item a kind and a value byte for each info value and six time-stamp bytes.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <set>
#include <string>

#include "OrvaneGUI/tests/fake_library_list.h"

#include "fuzz_byte_reader.h"

namespace {

using ORVANE::LibraryItemCache;
using ORVANE::LibraryItemCacheList;

using fuzzinput::check;

using fuzzinput::Reader;

const char* const kFuzzTexts[] = {"CH",   "ch",    "STIN", "FXRN", "fxrn", "MX",     "MXst", "ST",  "MONO",  "DCA",
                                  "FX",   "InFX",  "FXBS", "DNTP", "GRP",  "XX",     "",     "All", "Vocal", "Others",
                                  "FXRTN", "Output", "Keys", "----", "vocal"};
const char* const kFuzzInfo[9] = {"Info/ChType", "Info/Ch",   "Info/Title",  "Info/Comment", "Info/Category",
                                  "Info/Icon",   "Info/Color", "Info/Rating", "Info/Protect"};

// Kind 0 missing, 1 a text of the list, 2 a number, 3 a huge number.
bool fuzzValue(Reader& in, KVariant& out) {
    const uint8_t kind = in.byte() % 4, value = in.byte();
    switch (kind) {
        case 0: return false;
        case 1: out = libfake::text(kFuzzTexts[value % (sizeof kFuzzTexts / sizeof kFuzzTexts[0])]); return true;
        case 2: out = KVariant((unsigned int)value); return true;
        default: out = KVariant(0xFFFFFF00u + value); return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in{data, size};
    libfake::FakeBanks banks;
    LibraryItemCacheList::ChTypeFilterInfo filter = {};
    const uint16_t bits = (uint16_t)(in.byte() | (in.byte() << 8));
    for (int t = 0; t < LibraryItemCache::ChTypeCount; ++t) filter.flags[t] = (bits >> t) & 1u;
    const LibraryItemCache::CategoryEnum category = (LibraryItemCache::CategoryEnum)(in.byte() % 24);
    const bool extension = in.byte() & 1u;
    const uint32_t inputs = (uint32_t)ORVANE::OrvaneChInfo::getInputChNum(false);

    unsigned int known = 0, listed = 0;
    for (int n = 0; !in.done() && n < 64; ++n) {
        libfake::FakeItem item;
        item.file = "item" + std::to_string(n);
        bool complete = true;
        for (const char* address : kFuzzInfo) {
            KVariant v;
            if (fuzzValue(in, v))
                item.info[address] = v;
            else
                complete = false;
        }
        item.when = {(uint16_t)(1990 + in.byte()), in.byte(), in.byte(), in.byte(), in.byte(), in.byte()};
        const char* type = item.info.count("Info/ChType") ? item.info["Info/ChType"].toString() : nullptr;
        const LibraryItemCache::ChTypeEnum t = LibraryItemCacheList::textToChType(type);
        if (complete && t <= LibraryItemCache::CHTYPE_DANTEPATCH) {
            ++known;
            const uint32_t ch = item.info["Info/Ch"].toUInt32();
            const bool inRange = t != LibraryItemCache::CHTYPE_CH || (extension ? ch >= inputs : ch < inputs);
            const LibraryItemCache::CategoryEnum c =
                LibraryItemCacheList::textToCategory(item.info["Info/Category"].toString(), t);
            if (filter.flags[t] && inRange && LibraryItemCacheList::isValidCategory(category, c)) ++listed;
        }
        banks.a.items.push_back(item);
    }

    LibraryItemCacheList list(0, LibraryItemCacheList::DATE_DDMMYYYY, LibraryItemCacheList::TIME_12HOUR);
    list.setCategory(category);
    MMSFUNC::ListItemHandle added;
    check(list.reload(added, &filter, extension) == 0);
    check(list.bankItemCount() == known);
    check(list.size() == listed);
    check(list.size() <= list.matchingItemCount() && list.matchingItemCount() <= known);
    for (const LibraryItemCache& row : list) {
        check(row.isValid() && row.owner == &list);
        check(row.rating >= 0 && row.rating <= 3);
        check(row.lock == 0 || row.lock == 1);
        check(row.dateTimeText.toString() != nullptr);
    }
    (void)list.pushSortKey(1 + (size > 0 ? data[0] % 5 : 0), size > 1 && (data[1] & 1));
    (void)list.pushSortKey(1 + (size > 2 ? data[2] % 5 : 0), size > 3 && (data[3] & 1));
    check(list.sort() == 0);
    for (size_t i = 1; i < list.size(); ++i) check(!LibraryItemCacheList::compare(list[i], list[i - 1]));
    // A second look names no item that was listed already.
    std::set<std::string> names;
    for (const LibraryItemCache& row : list) names.insert(row.handle.fileName());
    check(names.size() == listed);  // the sort kept every row once
    check(list.reload(added, &filter, extension) == 0);
    check(!added.isValid() || names.count(added.fileName()) == 0);
    return 0;
}
