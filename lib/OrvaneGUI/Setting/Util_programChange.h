// The MIDI program-change vocabulary: "Scene", the bank (never written: the
// scene value's first letter carries it), the scene A00 to B99 with its
// title. The scene lists are built by initialize() from the two banks'
// scene list models and released by deleteItemInfo(). GUI thread only.
#ifndef ORVANEGUI_SETTING_UTIL_PROGRAMCHANGE_H
#define ORVANEGUI_SETTING_UTIL_PROGRAMCHANGE_H

#include "OrvaneGUI/Setting/Util_changeEventCore.h"

namespace ORVANE {

class Util_programChange : public Util_changeEventCore {
public:
    static constexpr int kFuncCount = 2;
    static constexpr int kTitleWidth = 200;
    static constexpr unsigned kTitleFont = 13;

    UTIL_CHANGE_EVENT_OVERRIDES()
    static const QStringList& getTitleParam2BankA(int);
    static const QStringList& getTitleParam2BankB(int);
};

}  // namespace ORVANE

#endif
