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

    // 0, or 0x80000000 when a list could not be built whole.
    UTIL_CHANGE_EVENT_OVERRIDES()
    static const QStringList& getTitleParam2Input(int);
    static const QStringList& getTitleParam2Output(int);
    // The channel's name as the lists carry it ("CH 1", "ST IN", "MIX 6").
    static QString channelName(int category, int id);
};

}  // namespace ORVANE

#endif
