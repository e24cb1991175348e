// A library bank in memory for the library list model: items with their
// info values and time stamps, the calls it was asked in order, and writes
// that can be made to fail with a chosen status. Installed for the banks
// through the list model's lookup; not thread-safe (one thread uses it).
#ifndef ORVANEGUI_TESTS_FAKE_LIBRARY_LIST_H
#define ORVANEGUI_TESTS_FAKE_LIBRARY_LIST_H

#include <map>
#include <string>
#include <vector>

#include "MMSFunc/mmsf_LibraryList.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"

namespace libfake {

// Keeps a bank as a plain vector and accepts a handle only when its index and file name both match
// the item held there. Storing appends an item and can hand out such a handle; edits, info reads
// and time stamps go through the same private find, and a failed match is answered with
// 0x80000000. Tests fill and inspect the public fields directly. The bank holder at the end puts
// two fakes behind the list model's static lookup and puts the earlier lookup back when it is
// destroyed.
struct FakeItem {
    std::string file;
    std::map<std::string, KVariant> info;
    FILECACHE::FileAccessor::DateTime when{2021, 3, 7, 21, 5, 7};
};

inline KVariant text(const char* t) { return KVariant(t, 64); }

// A complete item of the info the list model reads.
inline FakeItem item(const std::string& file, const char* chType, unsigned int ch, const char* title,
                     const char* category = "Vocal", unsigned int rating = 0, unsigned int protect = 0) {
    // Comment and icon are stored even though they are blank, because getInfoPrm fails on an
    // address that is absent from the map. A test that wants an incomplete item can erase a key
    // from the result.
    FakeItem i;
    i.file = file;
    i.info["Info/ChType"] = text(chType);
    i.info["Info/Ch"] = KVariant(ch);
    i.info["Info/Title"] = text(title);
    i.info["Info/Comment"] = text("");
    i.info["Info/Category"] = text(category);
    i.info["Info/Icon"] = text("");
    i.info["Info/Color"] = text("Blue");
    i.info["Info/Rating"] = KVariant(rating);
    i.info["Info/Protect"] = KVariant(protect);
    return i;
}

class FakeLibraryList : public MMSFUNC::ILibraryList {
public:
    std::vector<FakeItem> items;
    std::vector<std::string> calls;
    // The write of this address fails with writeFailure.
    std::string failingWrite;
    // Differs from the 0x80000000 returned for an unknown item, so a test can tell the forced
    // failure from a handle that no longer matches.
    kerr_t writeFailure = (kerr_t)0x80000007;
    bool operatable = true;
    unsigned int reads = 0;

    // The replaced item is named in the log, or "-" when there is none, but the store appends a
    // new item in either case.
    kerr_t store(MMSFUNC::ListItemHandle* newHandle, const MMSFUNC::ListItemHandle* replace, const char* chType,
                 unsigned int ch, const char* title, const char*, const char* category, const char*, unsigned int,
                 unsigned int) override {
        calls.push_back(std::string("store ") + (replace != nullptr ? replace->fileName() : "-") + " " + chType + " " +
                        std::to_string(ch) + " " + title);
        // The name takes the size before the append: with two items held, the new one is "new2" at
        // index 2. The libfake:: prefix is needed because the member item(index) hides the free
        // function.
        FakeItem i = libfake::item("new" + std::to_string(items.size()), chType, ch, title, category);
        items.push_back(i);
        if (newHandle != nullptr) (void)newHandle->set((unsigned int)items.size() - 1, i.file);
        return 0;
    }
    kerr_t recall(const MMSFUNC::ListItemHandle& h, const char* chType, unsigned int ch, const char* libType,
                  unsigned int) override {
        calls.push_back("recall " + h.fileName() + " " + chType + " " + std::to_string(ch) + " " + libType);
        return 0;
    }
    kerr_t refreshRecallSafeCache() override { return 0; }
    kerr_t beginEditPrm(const MMSFUNC::ListItemHandle& h) override {
        calls.push_back("begin " + h.fileName());
        return find(h) != nullptr ? 0 : (kerr_t)0x80000000;
    }
    kerr_t endEditPrm(const MMSFUNC::ListItemHandle& h) override {
        calls.push_back("end " + h.fileName());
        return 0;
    }
    // The log entry comes first, so refused writes show up in it too. The forced failure returns
    // before the item is looked up or changed; a write that goes through adds the address if the
    // item lacks it.
    kerr_t setInfoPrm(const MMSFUNC::ListItemHandle& h, const char* address, const unsigned int*, unsigned int,
                      const KVariant& value, unsigned int) override {
        calls.push_back(std::string("set ") + address);
        if (failingWrite == address) return writeFailure;
        FakeItem* i = find(h);
        if (i == nullptr) return (kerr_t)0x80000000;
        i->info[address] = value;
        return 0;
    }
    kerr_t setInfoStringPrm(const MMSFUNC::ListItemHandle& h, const char* address, const unsigned int* indices,
                            unsigned int count, const char* t, unsigned int tag) override {
        return setInfoPrm(h, address, indices, count, text(t), tag);
    }
    kerr_t copy(ILibraryList&, const MMSFUNC::ListItemHandle&, MMSFUNC::ListItemHandle&, bool) override {
        return (kerr_t)0x80000000;
    }
    // Only logged: the item stays in items, so the size and the validity of its handle do not
    // change.
    kerr_t remove(const MMSFUNC::ListItemHandle& h) override {
        calls.push_back("remove " + h.fileName());
        return 0;
    }
    std::string fileName(const MMSFUNC::ListItemHandle& h) const override { return h.fileName(); }
    kerr_t dateTime(const MMSFUNC::ListItemHandle& h, FILECACHE::FileAccessor::DateTime& out, bool) const override {
        const FakeItem* i = find(h);
        if (i == nullptr) return (kerr_t)0x80000000;
        out = i->when;
        return 0;
    }
    // The counter rises before the lookup, so failed reads count as well. On failure the caller's
    // value is left untouched.
    kerr_t getInfoPrm(const MMSFUNC::ListItemHandle& h, const char* address, const unsigned int*, unsigned int,
                      KVariant& value, unsigned int) const override {
        ++const_cast<FakeLibraryList*>(this)->reads;
        const FakeItem* i = find(h);
        if (i == nullptr) return (kerr_t)0x80000000;
        auto it = i->info.find(address);
        if (it == i->info.end()) return (kerr_t)0x80000000;
        value = it->second;
        return 0;
    }
    bool isDirty(const MMSFUNC::ListItemHandle&, unsigned int, bool) override { return false; }
    bool isValid(const MMSFUNC::ListItemHandle& h) const override { return find(h) != nullptr; }
    std::string currentDir() const override { return "/fake"; }
    MMSFUNC::ListItemHandle item(unsigned int index) const override {
        MMSFUNC::ListItemHandle h;
        if (index < items.size()) (void)h.set(index, items[index].file);
        return h;
    }
    unsigned int size() const override { return (unsigned int)items.size(); }
    unsigned int itemNum() const override { return (unsigned int)items.size(); }
    MMSFUNC::ListItemHandle lastLibraryItem() const override { return MMSFUNC::ListItemHandle(); }
    kerr_t refresh() override { return 0; }
    kerr_t cyclicCheck(unsigned int) override { return 0; }
    kerr_t startCheck() override { return 0; }
    kerr_t stopCheck() override { return 0; }
    kerr_t clearAllItems() override {
        items.clear();
        return 0;
    }
    bool isOperatable() const override { return operatable; }
    kerr_t flushForConvert() override { return 0; }

private:
    // The bounds test must come first, as it guards the element access after it. The name test
    // catches handles that outlived a change: once item 0 is erased, a handle for index 1 meets
    // another file name or the end of the vector. The pointer returned goes into the vector and
    // may dangle after the next append.
    FakeItem* find(const MMSFUNC::ListItemHandle& h) const {
        if (h.index() >= items.size() || items[h.index()].file != h.fileName()) return nullptr;
        return const_cast<FakeItem*>(&items[h.index()]);
    }
};

// Bank A and bank B as fakes while an instance lives.
class FakeBanks {
public:
    // The pointer is set before the lookup is installed, so the first call through it already
    // finds the banks. Keep one instance alive at a time: there is a single slot, and the
    // destructor clears it.
    FakeBanks() {
        current() = this;
        m_Previous = ORVANE::LibraryItemCacheList::setLibraryListLookup(&FakeBanks::lookup);
    }
    ~FakeBanks() {
        (void)ORVANE::LibraryItemCacheList::setLibraryListLookup(m_Previous);
        current() = nullptr;
    }
    FakeBanks(const FakeBanks&) = delete;
    FakeBanks& operator=(const FakeBanks&) = delete;

    FakeLibraryList a, b;
    bool present = true;

private:
    // The lookup is a static function without an object, so it reaches the living instance through
    // this slot. Returning a reference lets the constructor and destructor assign to it.
    static FakeBanks*& current() {
        static FakeBanks* banks = nullptr;
        return banks;
    }
    static MMSFUNC::ILibraryList* lookup(unsigned int category) {
        FakeBanks* banks = current();
        if (banks == nullptr || !banks->present) return nullptr;
        return category == 0 ? &banks->a : category == 1 ? &banks->b : nullptr;
    }
    ORVANE::LibraryItemCacheList::LibraryListLookup m_Previous = nullptr;
};

}  // namespace libfake

#endif
