// The parameters a channel paste, or a channel reset to defaults, never
// overwrites on the target channel: key-in sources, channel links, pair and
// pan-link relations, patch sources and, for a paste, the names (a reset
// renames the channel but keeps the stereo bus fader). Made, wrapped in a
// RecallSafe that does not own it, used and destroyed within one paste.
#ifndef MMSFUNC_CONFIG_COPYPASTEFILTERIMPLFORKR_H
#define MMSFUNC_CONFIG_COPYPASTEFILTERIMPLFORKR_H

#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/ISceneFilterImpl.h"

namespace MMSFUNC {

class CopyPasteFilterImplForKR : public ISceneFilterImpl {
public:
    enum : unsigned int { FILTER_NUM = 3, PASTE_ROWS = 34, DEFAULT_ROWS = 29 };

    struct FilterSettingAddress {
        unsigned int fieldIndex;
        const char* path;
    };
    static const FilterSettingAddress m_PasteFilterSettingAlways[PASTE_ROWS];
    static const FilterSettingAddress m_DefaultFilterSettingAlways[DEFAULT_ROWS];

    // false: the paste variant; true: the reset-to-defaults variant.
    explicit CopyPasteFilterImplForKR(bool defaultVariant);
    ~CopyPasteFilterImplForKR() override {}

    kerr_t initialize(FieldCollection& collection, MMS::IField* source, MMS::IField* settings) override;
    kerr_t refresh(const ExternalInput* input) override;
    kerr_t preRecall(unsigned int) override { return 0; }
    kerr_t import(unsigned int fieldIndex, const void* data, unsigned int size) override;
    bool isUsed() const override { return m_Used; }
    bool isUsedFor(unsigned int fieldIndex) const override;
    const AbstractFilter& filter(unsigned int fieldIndex) const override;
    AbstractFilter& filter(unsigned int fieldIndex) override;
    kerr_t uncache() override;

private:
    bool m_Default;
    FieldCollection* m_Collection;
    bool m_Used;
    AbstractFilter m_Filter[FILTER_NUM];
};

}  // namespace MMSFUNC

#endif
