// A scene list of one bank held in memory: scenes by number with their
// protect flag, and a record of the operations asked of it.
#ifndef ORVANECORE_TESTS_FAKE_SCENE_LIST_H
#define ORVANECORE_TESTS_FAKE_SCENE_LIST_H

#include <map>
#include <string>
#include <vector>

#include "MMSFunc/mmsf_SceneList.h"

namespace orvanetest {

using MMSFUNC::ListItemHandle;
using MMSFUNC::ExternalInput;
using MMSFUNC::ExternalOutput;
using MMSFUNC::FieldCache;
using MMSFUNC::ISceneList;
using MMSFUNC::SceneItem;

// Tests fill scenes and result directly, then hand the object to code that expects an ISceneList.
// The mutating calls near the top append a line of text to calls and return a code, but leave
// scenes as it was, so a stored scene does not appear and a removed one is still found. Lookups
// and the protect flag are answered from scenes. The remaining overrides are fixed replies that
// leave no record. No lock guards the members, so a test must not touch them while another thread
// uses the list.
class FakeSceneList : public ISceneList {
public:
    // The map key is the scene number as text, matched exactly: "1" and "1.00" are different
    // scenes.
    struct Scene {
        unsigned int index;
        std::string fileName;
        bool protect;
    };
    std::map<std::string, Scene> scenes;
    // One entry per recorded call, in call order, so a test can check sequences such as begin,
    // set, end.
    std::vector<std::string> calls;
    // Among the edits only beginEditPrm returns this; setInfoPrm and endEditPrm return 0 whatever
    // it holds.
    kerr_t result = 0;  // of recall, store, remove and the edits

    // The text is recorded even when result is an error. The three strings are joined unchecked,
    // so none may be null.
    kerr_t store(const char* number, const char* title, const char* comment, const char*, unsigned int,
                 unsigned int tag, ExternalOutput*, const ExternalInput*) override {
        calls.push_back(std::string("store ") + number + " " + title + " " + comment + " " + std::to_string(tag));
        return result;
    }
    // Tag 3 on a handle with file name "a" records "recall a 3"; the handle need not match an
    // entry in scenes.
    kerr_t recall(const ListItemHandle& h, unsigned int tag, ExternalOutput*, const ExternalInput*) override {
        calls.push_back("recall " + h.fileName() + " " + std::to_string(tag));
        return result;
    }
    // An unknown number gives a default-constructed handle.
    ListItemHandle find(const char* number) const override {
        ListItemHandle h;
        auto it = scenes.find(number);
        if (it != scenes.end()) (void)h.set(it->second.index, it->second.fileName);
        return h;
    }
    kerr_t beginEditPrm(const ListItemHandle& h) override {
        calls.push_back("begin " + h.fileName());
        return result;
    }
    kerr_t endEditPrm(const ListItemHandle& h) override {
        calls.push_back("end " + h.fileName());
        return 0;
    }
    // The indices and their count are not recorded, and a protect value set here does not reach
    // Scene::protect.
    kerr_t setInfoPrm(const ListItemHandle& h, const char* address, const unsigned int*, unsigned int,
                      const KVariant& value, unsigned int) override {
        calls.push_back("set " + h.fileName() + " " + address + " " + value.toString());
        return 0;
    }
    kerr_t remove(const ListItemHandle& h) override {
        calls.push_back("remove " + h.fileName());
        return result;
    }
    // Matches by file name, not number, and ignores the address: whichever parameter is asked for,
    // the answer is the protect flag as 1 or 0. If two scenes share a file name, the first in key
    // order answers.
    kerr_t getInfoPrm(const ListItemHandle& h, const char*, const unsigned int*, unsigned int, KVariant& value,
                      unsigned int) const override {
        for (const auto& s : scenes)
            if (s.second.fileName == h.fileName()) {
                value = KVariant((unsigned int)(s.second.protect ? 1 : 0));
                return 0;
            }
        // No scene has that file name: value stays untouched.
        return (kerr_t)0x80000000;
    }
    kerr_t refreshFilterCache(const ExternalInput*) override { return 0; }
    kerr_t changeNumber(const ListItemHandle&, const char*) override { return 0; }
    kerr_t setInfoStringPrm(const ListItemHandle&, const char*, const unsigned int*, unsigned int, const char*, unsigned int) override { return 0; }
    kerr_t copy(ISceneList&, const char*, const char*, bool) override { return 0; }
    kerr_t undoForRecall(bool, unsigned int, unsigned int) override { return 0; }
    kerr_t undoForStore(bool, unsigned int) override { return 0; }
    unsigned int lastOperation() const override { return 0; }
    kerr_t undoForRemove(bool, unsigned int) override { return 0; }
    kerr_t undoForCopy(bool, unsigned int) override { return 0; }
    unsigned int lastFileOperation() const override { return 0; }
    kerr_t exportSceneData(const ListItemHandle&, unsigned int, FieldCache&) override { return 0; }
    kerr_t exportSceneInfoData(const ListItemHandle&, FieldCache&) override { return 0; }
    kerr_t importSceneInfoData(const ListItemHandle&, const FieldCache&) override { return 0; }
    kerr_t refreshGlobalPasteCache(bool) override { return 0; }
    kerr_t globalPaste(const ListItemHandle&) override { return 0; }
    // Empty even for a handle from find(); the name is in the handle itself.
    std::string fileName(const ListItemHandle&) const override { return std::string(); }
    // Reports success without writing the date.
    kerr_t dateTime(const ListItemHandle&, FILECACHE::FileAccessor::DateTime&, bool) const override { return 0; }
    bool isDirty(const ListItemHandle&, unsigned int, bool) override { return false; }
    bool isValid(const ListItemHandle&) const override { return false; }
    std::string currentDir() const override { return std::string(); }
    std::string numberString(const ListItemHandle&) const override { return std::string(); }
    ListItemHandle item(unsigned int) const override { return ListItemHandle(); }
    // Stays 0 however many scenes are filled in, so code that walks by index sees an empty list
    // while find() still works.
    unsigned int size() const override { return 0; }
    ListItemHandle lastSceneItem() const override { return ListItemHandle(); }
    SceneItem* item(const ListItemHandle&) const override { return nullptr; }
    bool isCurrentDataCached(const ListItemHandle&) const override { return false; }
    kerr_t cacheCurrentData(const ListItemHandle&) override { return 0; }
    kerr_t uncacheCurrentData(const ListItemHandle&) override { return 0; }
    kerr_t compensateSceneItem(unsigned int) override { return 0; }
    kerr_t compensateMMS() override { return 0; }
    kerr_t refresh() override { return 0; }
    kerr_t cyclicCheck(unsigned int) override { return 0; }
    kerr_t startCheck() override { return 0; }
    kerr_t stopCheck() override { return 0; }
    kerr_t clearAllItems(bool) override { return 0; }
    bool isOperatable() const override { return false; }
    kerr_t clearGarbageFiles() override { return 0; }
    kerr_t flushForConvert() override { return 0; }
};

}  // namespace orvanetest

#endif
