// Recall safe of library recalls: a fixed set of parameters that a library
// recall never writes (links, faders, library state, key-in and insert
// patches, bus types), and groups that the library recall-filter settings of
// the settings field ("Setup") add: head amps, input patch, names, sends,
// effects, insert effects, graphic EQs and, per remote device, the Dante
// input ports. One filter per field of a library recall: 0 "Mixing",
// 1 "Processing", 2 "FX".
//
// No lock: the library list and the isolate front use it in one thread.
#ifndef MMSFUNC_CONFIG_MMSF_LIBRARYFILTERIMPLFORKR_H
#define MMSFUNC_CONFIG_MMSF_LIBRARYFILTERIMPLFORKR_H

#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/ISceneFilterImpl.h"
#include "MMSFunc/MMSAddress.h"

namespace MMSFUNC {

class LibraryFilterImplForKR : public ISceneFilterImpl {
public:
    enum : unsigned int { FILTER_NUM = 3, SETTING_ROWS = 9, TARGET_NUM = 14, ALWAYS_NUM = 41 };

    // In a target the number is the field index, in a row head the row.
    struct FilterSettingAddress {
        unsigned int number;
        const char* path;  // no root, nodes separated by "/"; null ends a list
    };

    static const FilterSettingAddress m_FilterSettingAlways[ALWAYS_NUM];
    // Per row: the head, then up to thirteen targets ended by a null path.
    static const FilterSettingAddress m_FilterSetting_DRAV[SETTING_ROWS][TARGET_NUM + 1];
    static const FilterSettingAddress m_FilterSetting_KR[SETTING_ROWS][TARGET_NUM + 1];

    LibraryFilterImplForKR() {}
    ~LibraryFilterImplForKR() override {}

    // settings: null takes field 3 ("Setup"); source is not used.
    kerr_t initialize(FieldCollection& collection, MMS::IField* source, MMS::IField* settings) override;
    kerr_t refresh(const ExternalInput* input) override;
    kerr_t preRecall(unsigned int) override { return 0; }
    kerr_t import(unsigned int fieldIndex, const void* data, unsigned int size) override;
    bool isUsed() const override { return m_Used; }
    bool isUsedFor(unsigned int fieldIndex) const override;
    const AbstractFilter& filter(unsigned int fieldIndex) const override;
    AbstractFilter& filter(unsigned int fieldIndex) override;
    kerr_t uncache() override;

    // One target over every index, or at one index of one level.
    kerr_t setFilter(const FilterSettingAddress& target);
    kerr_t setFilter(const FilterSettingAddress& target, unsigned int level, unsigned int index);

private:
    typedef const FilterSettingAddress (*Table)[TARGET_NUM + 1];
    static Table chooseTable();
    kerr_t addTarget(const FilterSettingAddress& target, bool oneIndex, unsigned int level, unsigned int index);
    void addRow(Table table, unsigned int row, bool oneIndex, unsigned int level, unsigned int index);
    unsigned int readSetting(unsigned int row) const;

    FieldCollection* m_Collection = nullptr;
    MMS::IField* m_Settings = nullptr;
    bool m_Used = false;
    AbstractFilter m_Filter[FILTER_NUM];
    MMSAddress m_SettingAddress[SETTING_ROWS];
};

}  // namespace MMSFUNC

#endif
