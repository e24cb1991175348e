// A storage folder in memory for the storage file list: entries with a
// kind, a name and attributes that may refuse to be read. Only what a
// listing reads answers; every change is refused. Not thread-safe.
#ifndef ORVANEGUI_TESTS_FAKE_FILE_LIST_H
#define ORVANEGUI_TESTS_FAKE_FILE_LIST_H

#include <string>
#include <vector>

#include "MMSFunc/mmsf_FileList.h"

namespace filefake {

struct FakeEntry {
    MMSFUNC::IFileList::ItemType kind = MMSFUNC::IFileList::ITEM_OTHER;
    std::string name;
    bool readOnly = false;
    bool hidden = false;
    bool unreadable = false;  // getAttribute fails
};

class FakeFileList : public MMSFUNC::IFileList {
public:
    std::vector<FakeEntry> entries;

    const FakeEntry* at(const MMSFUNC::ListItemHandle& h) const {
        if (!h.isValid() || h.index() >= entries.size() || entries[h.index()].name != h.fileName()) return nullptr;
        return &entries[h.index()];
    }

    std::string currentDir() const override { return "/"; }
    kerr_t chDir(const char*, bool) override { return kRefused; }
    kerr_t makeDir(const char*) override { return kRefused; }
    kerr_t removeDir(const char*, bool) override { return kRefused; }
    kerr_t saveProject(MMSFUNC::ListItemHandle*, const MMSFUNC::ListItemHandle*, const char*, const char*,
                       const char*, volatile bool*, FILECACHE::IMBDFObserver*, unsigned int, unsigned int) override {
        return kRefused;
    }
    kerr_t saveProject(const char*, const char*, const char*, const char*, volatile bool*, FILECACHE::IMBDFObserver*,
                       unsigned int, unsigned int) override {
        return kRefused;
    }
    kerr_t load(const MMSFUNC::ListItemHandle&, volatile bool*, const MMSFUNC::LoadItemSelector*,
                FILECACHE::IMBDFObserver*, unsigned int) override {
        return kRefused;
    }
    kerr_t load(const char*, const char*, volatile bool*, const MMSFUNC::LoadItemSelector*, FILECACHE::IMBDFObserver*,
                unsigned int) override {
        return kRefused;
    }
    kerr_t beginEditPrm(const MMSFUNC::ListItemHandle&) override { return kRefused; }
    kerr_t endEditPrm(const MMSFUNC::ListItemHandle&, const char*) override { return kRefused; }
    kerr_t setInfoPrm(const MMSFUNC::ListItemHandle&, const char*, const unsigned int*, unsigned int, const KVariant&,
                      unsigned int) override {
        return kRefused;
    }
    kerr_t setInfoStringPrm(const MMSFUNC::ListItemHandle&, const char*, const unsigned int*, unsigned int,
                            const char*, unsigned int) override {
        return kRefused;
    }
    kerr_t setAttribute(const MMSFUNC::ListItemHandle&, bool, bool) override { return kRefused; }
    kerr_t getAttribute(const MMSFUNC::ListItemHandle& h, bool& readOnly, bool& hidden) const override {
        const FakeEntry* e = at(h);
        if (e == nullptr || e->unreadable) return kRefused;
        readOnly = e->readOnly;
        hidden = e->hidden;
        return 0;
    }
    kerr_t copy(const char*, const char*, MMSFUNC::ListItemHandle&, bool) override { return kRefused; }
    kerr_t rename(const MMSFUNC::ListItemHandle&, const char*, MMSFUNC::ListItemHandle&) override { return kRefused; }
    kerr_t remove(const MMSFUNC::ListItemHandle&) override { return kRefused; }
    ItemType itemType(const MMSFUNC::ListItemHandle& h) const override {
        const FakeEntry* e = at(h);
        return e != nullptr ? e->kind : ITEM_OTHER;
    }
    std::string fileName(const MMSFUNC::ListItemHandle& h) const override {
        const FakeEntry* e = at(h);
        return e != nullptr ? e->name : std::string();
    }
    kerr_t dateTime(const MMSFUNC::ListItemHandle& h, FILECACHE::FileAccessor::DateTime& out, bool) const override {
        if (at(h) == nullptr) return kRefused;
        out = {2024, 3, 5, 9, 7, 2};
        return 0;
    }
    kerr_t getInfoPrm(const MMSFUNC::ListItemHandle&, const char*, const unsigned int*, unsigned int, KVariant&,
                      unsigned int) const override {
        return kRefused;
    }
    bool isDirty(const MMSFUNC::ListItemHandle&, unsigned int, bool) override { return false; }
    bool isValid(const MMSFUNC::ListItemHandle& h) const override { return at(h) != nullptr; }
    MMSFUNC::ListItemHandle item(unsigned int index) const override {
        MMSFUNC::ListItemHandle h;
        if (index < entries.size()) (void)h.set(index, entries[index].name);
        return h;
    }
    MMSFUNC::ListItemHandle item(const char* name) const override {
        for (unsigned int i = 0; name != nullptr && i < entries.size(); ++i)
            if (entries[i].name == name) return item(i);
        return MMSFUNC::ListItemHandle();
    }
    unsigned int size() const override { return (unsigned int)entries.size(); }
    MMSFUNC::ListItemHandle lastFileItem() const override { return MMSFUNC::ListItemHandle(); }
    kerr_t refresh() override { return 0; }
    kerr_t cyclicCheck(unsigned int) override { return 0; }

private:
    static constexpr kerr_t kRefused = (kerr_t)0x80000000;
};

}  // namespace filefake

#endif
