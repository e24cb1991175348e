/*
 * Builds the filters that keep a library recall from writing certain parameters. initialize binds
 * one settings address per table row and sets up one filter per field, so it has to come before
 * refresh. refresh clears the filters, adds the fixed targets and then the table rows whose
 * settings ask for it. Both kinds go through addTarget, which resolves a path, enters it in the
 * filter of its field and raises m_Used. import is the other way in and loads a filter image for
 * one field; isUsedFor and filter hand out the result.
 */
#include "MMSFunc/config/mmsf_LibraryFilterImplForKR.h"

#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/ProductIdentity.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

const char kSource[] = "lib/MMSFunc/config/mmsf_LibraryFilterImplForKR";
// Rows 7 and 8 are the two that refresh treats apart: row 7 adds its targets when its setting is
// 0, row 8 is read once per device. The numbers hold for both tables, so a row inserted before
// them has to shift these too.
enum : unsigned int { kSettingsField = 3, kRowHeadAmpControl = 7, kRowRemoteDevice = 8 };

}  // namespace

#define END {0, nullptr}

// Forty targets and the end mark fill the 41 elements, so ALWAYS_NUM has to grow with the list.
const LibraryFilterImplForKR::FilterSettingAddress LibraryFilterImplForKR::m_FilterSettingAlways[ALWAYS_NUM] = {
    {0, "InputChannel/Signal/Relation"}, {0, "Mix/Signal/Relation"}, {0, "Matrix/Signal/Relation"},
    {0, "InputChannel/Gate/KeyIn"}, {0, "StInChannel/Gate/KeyIn"}, {0, "FxRtnChannel/Gate/KeyIn"},
    {0, "InputChannel/Comp/KeyIn"}, {0, "StInChannel/Comp/KeyIn"}, {0, "FxRtnChannel/Comp/KeyIn"},
    {0, "Mix/Comp/KeyIn"}, {0, "Stereo/Comp/KeyIn"}, {0, "Matrix/Comp/KeyIn"},
    {0, "InputChannel/Insert/Module/Patch/Source"}, {0, "Mix/Insert/Module/Patch/Source"},
    {0, "Stereo/Insert/Module/Patch/Source"}, {0, "Matrix/Insert/Module/Patch/Source"},
    {0, "InputChannel/ChannelLink"}, {0, "StInChannel/ChannelLink"}, {0, "FxRtnChannel/ChannelLink"},
    {0, "Mix/BusType"}, {0, "Mix/Signal/PanLink"}, {0, "Matrix/Signal/PanLink"}, {0, "Mix/SendPoint/Pre"},
    {0, "Matrix/SendPoint/Pre"},
    {0, "InputChannel/Fader"}, {0, "InputChannel/Library"}, {0, "StInChannel/Fader"}, {0, "StInChannel/Library"},
    {0, "FxRtnChannel/Fader"}, {0, "FxRtnChannel/Library"},
    {0, "Mix/ToMatrix"}, {0, "Mix/Fader"}, {0, "Mix/Library"}, {0, "Matrix/Fader"}, {0, "Matrix/Library"},
    {0, "Stereo/ToMatrix"}, {0, "Stereo/Fader"}, {0, "Stereo/Library"}, {0, "FxBus/Fader"}, {0, "FxBus/Library"},
    END,
};

// Rows 5 and 7 hold only a head here: their settings are still read, but add nothing.
const LibraryFilterImplForKR::FilterSettingAddress
    LibraryFilterImplForKR::m_FilterSetting_DRAV[SETTING_ROWS][TARGET_NUM + 1] = {
        {{0, "Library/KR/Filter/HA"}, {1, "BuiltIn/InputPort"}, {1, "Dante/InputPort"}, {0, "InputChannel/Input"},
         {0, "StInChannel/Input"}, {0, "FxRtnChannel/Input"}, END},
        {{1, "Library/KR/Filter/InputSelect"}, {0, "InputChannel/Patch"}, {0, "StInChannel/Patch"},
         {0, "FxRtnChannel/Patch"}, END},
        {{2, "Library/KR/Filter/Name"}, {0, "InputChannel/Label"}, {0, "StInChannel/Label"},
         {0, "FxRtnChannel/Label"}, {0, "Mix/Label"}, {0, "Matrix/Label"}, {0, "Stereo/Label"}, {0, "FxBus/Label"},
         END},
        {{3, "Library/KR/Filter/SendTo"}, {0, "InputChannel/ToMix"}, {0, "InputChannel/ToMatrix"},
         {0, "InputChannel/ToFX"}, {0, "StInChannel/ToMix"}, {0, "StInChannel/ToMatrix"}, {0, "StInChannel/ToFX"},
         {0, "FxRtnChannel/ToMix"}, {0, "FxRtnChannel/ToMatrix"}, {0, "FxRtnChannel/ToFX"}, END},
        {{4, "Library/KR/Filter/FX"}, {2, "FX"}, END},
        {{5, "Library/KR/Filter/InsFX"}, END},
        {{6, "Library/KR/Filter/GEQ"}, {0, "Mix/GEQ"}, {0, "Stereo/GEQ"}, END},
        {{7, "HAControl/On"}, END},
        {{8, "Dante/RemoteDevice/WithRecall"}, {1, "Dante/InputPort"}, END},
};

// Here row 8 is the one without targets. Row 3 is the longest: head, twelve targets and end mark
// take 14 of the 15 elements.
const LibraryFilterImplForKR::FilterSettingAddress
    LibraryFilterImplForKR::m_FilterSetting_KR[SETTING_ROWS][TARGET_NUM + 1] = {
        {{0, "Library/KR/Filter/HA"}, {1, "BuiltIn/InputPort"}, {1, "Slot/InputPort"}, {0, "InputChannel/Input"},
         {0, "StInChannel/Input"}, END},
        {{1, "Library/KR/Filter/InputSelect"}, {0, "InputChannel/Patch"}, {0, "StInChannel/Patch"}, END},
        {{2, "Library/KR/Filter/Name"}, {0, "InputChannel/Label"}, {0, "StInChannel/Label"},
         {0, "FxRtnChannel/Label"}, {0, "Group/Label"}, {0, "Mix/Label"}, {0, "StMix/Label"}, {0, "Matrix/Label"},
         {0, "Stereo/Label"}, {0, "Mono/Label"}, {0, "DCA/Label"}, END},
        {{3, "Library/KR/Filter/SendTo"}, {0, "InputChannel/ToMix"}, {0, "InputChannel/ToStMix"},
         {0, "InputChannel/ToMatrix"}, {0, "InputChannel/ToFX"}, {0, "StInChannel/ToMix"},
         {0, "StInChannel/ToStMix"}, {0, "StInChannel/ToMatrix"}, {0, "StInChannel/ToFX"},
         {0, "FxRtnChannel/ToMix"}, {0, "FxRtnChannel/ToStMix"}, {0, "FxRtnChannel/ToMatrix"},
         {0, "FxRtnChannel/ToFX"}, END},
        {{4, "Library/KR/Filter/FX"}, {2, "FX"}, END},
        {{5, "Library/KR/Filter/InsFX"}, {2, "InsFX"}, END},
        {{6, "Library/KR/Filter/GEQ"}, {0, "Mix/GEQ"}, {0, "Stereo/GEQ"}, END},
        {{7, "HAControl/On"}, {1, "Slot/InputPort"}, END},
        {{8, "Dante/RemoteDevice/WithRecall"}, END},
};

#undef END

// Called by initialize and again by each refresh. The row heads are the same in both tables, so
// the setting addresses bound once fit either of them.
LibraryFilterImplForKR::Table LibraryFilterImplForKR::chooseTable() {
    return isThisPlatform(currentProductType()) ? m_FilterSetting_DRAV : m_FilterSetting_KR;
}

// A second call is refused. Setting addresses or filters that fail to set up are not reported: the
// result is still 0.
kerr_t LibraryFilterImplForKR::initialize(FieldCollection& collection, MMS::IField*, MMS::IField* settings) {
    if (m_Collection != nullptr) return MMSFUNC_E_GENERAL;
    m_Collection = &collection;
    m_Settings = settings != nullptr ? settings : collection.field(kSettingsField);
    const Table table = chooseTable();
    for (unsigned int row = 0; row < SETTING_ROWS; ++row) {
        // Settings and targets are paired by row position, so a head out of order would let one
        // setting steer another row's targets. Such a row gets no address.
        if (table[row][0].number != row) {
            (void)klib_cfg_dbgbrk(kSource, 360);
            continue;
        }
        if (m_Settings != nullptr) (void)m_SettingAddress[row].setAddress(m_Settings, nullptr, table[row][0].path);
    }
    for (unsigned int i = 0; i < FILTER_NUM; ++i) (void)m_Filter[i].initialize(&collection, i, false);
    return 0;
}

// Refuses a path that does not resolve in the collection; addRow and refresh ignore that and go on
// with the next target.
kerr_t LibraryFilterImplForKR::addTarget(const FilterSettingAddress& target, bool oneIndex, unsigned int level,
                                         unsigned int index) {
    if (m_Collection == nullptr || target.path == nullptr || target.number >= FILTER_NUM) return MMSFUNC_E_GENERAL;
    MMSAddress address(m_Collection, target.number, nullptr, target.path);
    if (!address.isResolved()) return MMSFUNC_E_GENERAL;
    // Open all levels first, then narrow one. In the reverse order the chosen index would be
    // widened to all again.
    address.setAnyChAll();
    if (oneIndex && address.setCh(level, index) < 0) return MMSFUNC_E_GENERAL;
    if (m_Filter[target.number].set(address) < 0) return MMSFUNC_E_GENERAL;
    m_Used = true;
    return 0;
}

kerr_t LibraryFilterImplForKR::setFilter(const FilterSettingAddress& target) {
    return addTarget(target, false, 0, 0);
}

kerr_t LibraryFilterImplForKR::setFilter(const FilterSettingAddress& target, unsigned int level, unsigned int index) {
    return addTarget(target, true, level, index);
}

// Element 0 is the row head, so targets start at 1. An empty row has its null path there and ends
// the loop at once.
void LibraryFilterImplForKR::addRow(Table table, unsigned int row, bool oneIndex, unsigned int level,
                                    unsigned int index) {
    // Targets that do not exist in this layout are skipped.
    for (unsigned int t = 1; t <= TARGET_NUM && table[row][t].path != nullptr; ++t)
        (void)addTarget(table[row][t], oneIndex, level, index);
}

// 0 means both "off" and "cannot be read". In refresh a failed read therefore leaves rows 0 to 6
// out, but adds row 7.
unsigned int LibraryFilterImplForKR::readSetting(unsigned int row) const {
    MMSAddress address(m_SettingAddress[row]);
    if (!address.isResolved()) return 0;
    kerr_t status = 0;
    const KVariant value = address.getValue(&status);
    return status < 0 ? 0 : value.toUInt32();
}

// Rebuilds from nothing: without the clearing, a setting switched off since the last call would
// keep its targets. Imported filters are dropped as well.
kerr_t LibraryFilterImplForKR::refresh(const ExternalInput*) {
    if (m_Collection == nullptr) return MMSFUNC_E_GENERAL;
    (void)uncache();
    for (unsigned int i = 0; i < ALWAYS_NUM && m_FilterSettingAlways[i].path != nullptr; ++i)
        (void)setFilter(m_FilterSettingAlways[i]);
    const Table table = chooseTable();
    for (unsigned int row = 0; row < kRowRemoteDevice; ++row) {
        const unsigned int value = readSetting(row);
        // Head-amp control off protects what it would steer.
        const bool add = row == kRowHeadAmpControl ? value == 0 : value != 0;
        if (add) addRow(table, row, false, 0, 0);
    }
    // A copy, because setCh below moves the address from device to device while the stored one has
    // to stay as bound.
    MMSAddress device(m_SettingAddress[kRowRemoteDevice]);
    if (device.isResolved() && device.levelNum() >= 2) {
        // Both limits count: 0 to 3 gives 4 devices. If device 2 then reads 0, only index 2 of
        // level 1 is entered for the row's targets.
        const unsigned int count = device.getChMax(1) - device.getChMin(1) + 1;
        for (unsigned int i = 0; i < count; ++i) {
            if (device.setCh(1, i) < 0) continue;
            kerr_t status = 0;
            const KVariant value = device.getValue(&status);
            // A failed read adds nothing here, whereas through readSetting it would count as 0.
            if (status >= 0 && value.toUInt32() == 0) addRow(table, kRowRemoteDevice, true, 1, i);
        }
    }
    return 0;
}

// m_Used follows the latest import: after a failed one isUsedFor answers false for every field
// until another import or target succeeds.
kerr_t LibraryFilterImplForKR::import(unsigned int fieldIndex, const void* data, unsigned int size) {
    const bool ok = fieldIndex < FILTER_NUM && m_Filter[fieldIndex].import(data, size) >= 0;
    m_Used = ok;
    return ok ? 0 : MMSFUNC_E_GENERAL;
}

bool LibraryFilterImplForKR::isUsedFor(unsigned int fieldIndex) const {
    return m_Used && fieldIndex < FILTER_NUM && m_Filter[fieldIndex].isUsed();
}

// A reference needs an object, so an index out of range gets the filter of field 0. isUsedFor
// answers false for such an index and can be asked first.
const AbstractFilter& LibraryFilterImplForKR::filter(unsigned int fieldIndex) const {
    if (fieldIndex >= FILTER_NUM) {
        (void)klib_cfg_dbgbrk(kSource, 484);
        return m_Filter[0];
    }
    return m_Filter[fieldIndex];
}

// Filling a filter through this reference does not raise m_Used; only addTarget and import do.
AbstractFilter& LibraryFilterImplForKR::filter(unsigned int fieldIndex) {
    if (fieldIndex >= FILTER_NUM) {
        (void)klib_cfg_dbgbrk(kSource, 498);
        return m_Filter[0];
    }
    return m_Filter[fieldIndex];
}

// Keeps the collection and the setting addresses, so refresh can follow without another
// initialize, which would be refused.
kerr_t LibraryFilterImplForKR::uncache() {
    for (unsigned int i = 0; i < FILTER_NUM; ++i) (void)m_Filter[i].clearAll();
    m_Used = false;
    return 0;
}

}  // namespace MMSFUNC
