// The focus of one scene, held in the scene's own info field
// ("Focus/KR/Target"): which parts of the console its recall writes. Target
// 0 recalls everything; any other mask holds everything back and lets the
// parts of its bits through.
#ifndef MMSFUNC_CONFIG_FOCUSRECALLIMPLFORKR_H
#define MMSFUNC_CONFIG_FOCUSRECALLIMPLFORKR_H

#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/ISceneFilterImpl.h"
#include "MMSFunc/MMSAddress.h"

namespace MMSFUNC {

class FocusRecallImplForKR : public ISceneFilterImpl {
public:
    enum : unsigned int { FILTER_NUM = 3 };
    // Target bits.
    enum : unsigned int {
        FOCUS_FX = 0x1,
        FOCUS_INPUT_ALL = 0x2,
        FOCUS_INPUT = 0x4,
        FOCUS_OUTPUT_PATCH = 0x8,
        FOCUS_GROUP = 0x10,
        FOCUS_OUTPUT = 0x20,
        FOCUS_SEND = 0x80000000,
    };

    FocusRecallImplForKR();
    ~FocusRecallImplForKR() override {}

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
    enum : unsigned int { SEND_NUM = 12 };

    // Lets the address through with the channel level as the wildcard;
    // unbound addresses do nothing.
    void pass(unsigned int fieldIndex, MMSAddress& address, unsigned int anyLevel = 0);
    void hold(unsigned int fieldIndex, MMSAddress& address, unsigned int anyLevel = 0);
    void bind(MMSAddress& address, unsigned int fieldIndex, const char* path);

    FieldCollection* m_Collection;
    MMS::IField* m_Settings;
    bool m_Used;
    AbstractFilter m_Filter[FILTER_NUM];
    MMSAddress m_DataFormat;
    MMSAddress m_Target;
    // Mixing: one address per use of the same path by the target bits.
    MMSAddress m_InputCh[3];
    MMSAddress m_StInCh[3];
    MMSAddress m_FxRtnCh[2];
    MMSAddress m_Group;
    MMSAddress m_Dca;
    MMSAddress m_Mix;
    MMSAddress m_StMix;
    MMSAddress m_Stereo;
    MMSAddress m_Mono;
    MMSAddress m_Send[SEND_NUM];
    // FX.
    MMSAddress m_Fx;
    MMSAddress m_InsFx;
    // Processing.
    MMSAddress m_BuiltInInputPort;
    MMSAddress m_BuiltInOutputPort;
    MMSAddress m_SlotInputPort;
};

}  // namespace MMSFUNC

#endif
