// The MIDI control-change vocabulary: a channel's fader ("Fader H",
// "Fader L") or ON switch, the input or output side, the channel by its
// name. The channel lists are built by initialize() for the current
// product and released by deleteItemInfo(). GUI thread only.
#ifndef ORVANEGUI_SETTING_UTIL_CONTROLCHANGE_H
#define ORVANEGUI_SETTING_UTIL_CONTROLCHANGE_H

#include "OrvaneGUI/Setting/Util_changeEventCore.h"

namespace ORVANE {

class Util_controlChange : public Util_changeEventCore {
public:
    static constexpr int kFuncCount = 4;

    const QStringList& getTitleFunc() const override;
    TitleListFunc getFuncGetTitleParam1(int f) const override;
    TitleListFunc getFuncGetTitleParam2(int f, int p1) const override;
    bool checkSelectedFuncValue(int f) const override;
    bool checkSelectedParam1Value(int f, int p1) const override;
    bool checkSelectedParam2Value(int f, int p1, int p2) const override;
    KVariant getMMSValueFunc(int f) const override;
    KVariant getMMSValueParam1(int f, int p1) const override;
    KVariant getMMSValueParam2(int f, int p1, int p2) const override;
    int getFuncIndex(const KVariant& value) const override;
    int getParam1Index(int f, const KVariant& value) const override;
    int getParam2Index(int f, int p1, const KVariant& value) const override;

    // 0, or 0x80000000 when a list could not be built whole.
    static kerr_t initialize();
    static kerr_t deleteItemInfo();
    static const QStringList& getTitleParam1Text(int f);
    static const QStringList& getTitleParam1Empty(int);
    static const QStringList& getTitleParam2Empty(int);
    static const QStringList& getTitleParam2Input(int);
    static const QStringList& getTitleParam2Output(int);
    // The channel's name as the lists carry it ("CH 1", "ST IN", "MIX 6").
    static QString channelName(int category, int id);
};

}  // namespace ORVANE

#endif
