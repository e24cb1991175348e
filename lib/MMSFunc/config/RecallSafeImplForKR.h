// Recall safe of scene recalls: per channel (and for a few global blocks) a
// safe-on switch, a target mask and a with-send switch in the settings field
// ("Setup") become three filters, one per scene field, that a recall
// applies. Channels marked as temporarily safe are added for the next recall
// only, and a protected channel's head amp (the input port patched to it)
// is held back too.
//
// The working filters go to the recall; the reference filters keep what the
// settings alone give as of the last refresh, so that preRecall(0) can start
// every recall from them. All addresses are bound once at initialisation.
#ifndef MMSFUNC_CONFIG_RECALLSAFEIMPLFORKR_H
#define MMSFUNC_CONFIG_RECALLSAFEIMPLFORKR_H

#include <stdint.h>

#include <vector>

#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/ISceneFilterImpl.h"
#include "MMSFunc/MMSAddress.h"

namespace MMSFUNC {

class RecallSafeImplForKR : public ISceneFilterImpl {
public:
    enum : unsigned int {
        MODULE_NUM = 23,
        SETTING_NUM = 4,   // entries per settings row, the last always empty
        TARGET_NUM = 44,   // entries per target row, the last always empty
        FILTER_NUM = 3,
        TEMPORARY_NUM = 7,
    };
    // Position of a setting in its row.
    enum : unsigned int { SETTING_SAFE_ON = 0, SETTING_TARGET = 1, SETTING_WITH_SEND = 2 };

    struct RecallSafeSetting {
        unsigned int moduleType;
        unsigned int position;
        const char* path;  // in the settings field; null ends the row
    };
    struct RecallSafeTarget {
        unsigned int moduleType;
        unsigned int subItem;
        unsigned int fieldIndex;
        const char* path;  // null ends the row
        uint64_t kind;     // how the channel index goes into the address
    };

    // This platform's tables (product types 0, 5, 6) and the older family's,
    // which stay empty: this program never runs as those types.
    static const RecallSafeSetting m_RecallSafeSetting_DRAV[MODULE_NUM][SETTING_NUM];
    static const RecallSafeTarget m_RecallSafeTarget_DRAV[MODULE_NUM][TARGET_NUM];
    static const RecallSafeSetting m_RecallSafeSetting_KR[MODULE_NUM][SETTING_NUM];
    static const RecallSafeTarget m_RecallSafeTarget_KR[MODULE_NUM][TARGET_NUM];

    // Chooses the tables by the product type of the moment.
    RecallSafeImplForKR();
    ~RecallSafeImplForKR() override {}

    // settings: null takes field 3 ("Setup") of the collection.
    kerr_t initialize(FieldCollection& collection, MMS::IField* source, MMS::IField* settings) override;
    kerr_t refresh(const ExternalInput* input) override;
    kerr_t preRecall(unsigned int fieldIndex) override;
    kerr_t import(unsigned int fieldIndex, const void* data, unsigned int size) override;
    bool isUsed() const override { return m_Used; }
    bool isUsedFor(unsigned int fieldIndex) const override;
    const AbstractFilter& filter(unsigned int fieldIndex) const override;
    AbstractFilter& filter(unsigned int fieldIndex) override;
    kerr_t uncache() override;

private:
    kerr_t applySubItem(unsigned int type, unsigned int channel, unsigned int subItem);
    void holdPatchedPort(unsigned int type, unsigned int channel);
    void holdPort(unsigned int category, unsigned int port);
    void addTemporarySafes();
    void addHeadAmpSafes();
    unsigned int readSetting(unsigned int type, unsigned int position) const;

    FieldCollection* m_Collection;
    MMS::IField* m_Settings;
    bool m_Used;
    bool m_ReferenceUsed;
    AbstractFilter m_Filter[FILTER_NUM];
    AbstractFilter m_Reference[FILTER_NUM];
    MMSAddress m_DataFormat;
    MMSAddress m_SettingAddress[MODULE_NUM][SETTING_NUM - 1];
    MMSAddress m_TargetAddress[MODULE_NUM][TARGET_NUM - 1];
    MMSAddress m_BuiltInPort;
    MMSAddress m_DantePort;
    MMSAddress m_SlotPort;
    MMSAddress m_PatchSource[3];  // input, stereo input, effect return
    MMSAddress m_Temporary[TEMPORARY_NUM];
    std::vector<unsigned char> m_HeadAmpCache[MODULE_NUM];
    bool m_HeadAmpFlag[MODULE_NUM];
    const RecallSafeSetting (*m_SettingTable)[SETTING_NUM];
    const RecallSafeTarget (*m_TargetTable)[TARGET_NUM];
};

}  // namespace MMSFUNC

#endif
