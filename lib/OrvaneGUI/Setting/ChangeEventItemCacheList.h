// The MIDI setup page's two tables as rows: mode 0 one row per bank and
// program number (16 x 128, bank-major) with the scene the program recalls,
// mode 1 one row per controller number 0..119 with its function and two
// parameters, the controllers the MIDI protocol reserves marked not
// assignable. Snapshots of the "Setup" field read once per reload; the list
// writes nothing. Scene titles come from two scene list models shared by
// every instance, reloaded with each program-change reload. GUI thread only.
#ifndef ORVANEGUI_SETTING_CHANGEEVENTITEMCACHELIST_H
#define ORVANEGUI_SETTING_CHANGEEVENTITEMCACHELIST_H

#include <stdint.h>

#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "OrvaneGUI/Common/ItemCacheListT.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"

namespace ORVANE {

class ChangeEventItemCache : public ItemCache {
public:
    explicit ChangeEventItemCache(ItemCacheListBase* list = nullptr) : ItemCache(list) {}
    ~ChangeEventItemCache() override { values.clear(); }

    uint32_t mode = 0;
    // Mode 0: bank, program, AssignedType, assignment text (the last two
    // only when readable). Mode 1: controller, assignment text.
    std::vector<KVariant> values;
    bool assignable = true;
};

class ChangeEventItemCacheList : public ItemCacheListT<ChangeEventItemCache> {
public:
    enum ModeEnum : uint32_t { MODE_PROGRAM_CHANGE = 0, MODE_CONTROL_CHANGE = 1 };
    static constexpr uint32_t kBankCount = 16;
    static constexpr uint32_t kProgramCount = 128;
    static constexpr uint32_t kControllerCount = 120;

    ChangeEventItemCacheList(uint32_t count, DateTypeEnum dateType, TimeTypeEnum timeType);

    // Any mode but 0 and 1 leaves the list empty. 0.
    kerr_t reload(uint32_t mode);
    // Expects an empty row and loaded scene models. 0.
    kerr_t makeProgramChangeItemCache(ChangeEventItemCache& row, uint32_t bank, uint32_t program);
    // 0, or the address layer's failure with the row holding its number only.
    kerr_t makeControlChangeItemCache(ChangeEventItemCache& row, uint32_t controller);
    // The row at index; past the end the empty row.
    const ChangeEventItemCache& changeEventItemCache(uint32_t index) const;

    // The note of a controller the protocol reserves, else null.
    static const char* reservedNote(uint32_t controller);
    // The text a program's "AssignedNumber" reads as: the number, a blank and
    // the title of that scene row; empty when the bank letter, the two-digit
    // row or the bank's scene model does not answer.
    static std::string assignmentText(const char* number);
    // The two shared scene models, bank A and bank B.
    static SceneItemCacheList& sceneItemCacheList(uint32_t bank);

    static int32_t compareByStatus(const ChangeEventItemCache&, const ChangeEventItemCache&) { return 0; }
    int32_t sortCore(uint32_t, bool, const ChangeEventItemCache&, const ChangeEventItemCache&, bool) const override {
        return 0;
    }
    uint32_t getSortModeEnum() const { return 0; }
    uint32_t sortHistoryLimit() const override { return 1; }
    uint32_t mode() const { return m_Mode; }

    uint32_t m_Mode = 0;

private:
    // Resolves the program-change addresses once for all rows of a reload
    // (a path lookup per read costs more than the read itself).
    bool prepareProgramChange();

    MMSFUNC::MMSAddress m_AssignedType;
    MMSFUNC::MMSAddress m_AssignedNumber;
    bool m_Prepared = false;
};

}  // namespace ORVANE

#endif
