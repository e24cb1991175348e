/*
 * Turns the name of a setting view into a new holder for that view's class. A table pairs each
 * name with a creating function stamped out from one template, and createSettingHolder searches it
 * and calls the function it finds. The table is constant and no holder is remembered, so two calls
 * with the same name make two holders.
 */
#include "OrvaneGUI/Setting/SettingViews.h"

#include <string.h>

#include <new>

#include "OrvaneGUI/Setting/View_SettingAbout.h"
#include "OrvaneGUI/Setting/View_SettingBus.h"
#include "OrvaneGUI/Setting/View_SettingChLink.h"
#include "OrvaneGUI/Setting/View_SettingChLinkSet.h"
#include "OrvaneGUI/Setting/View_SettingDateTime.h"
#include "OrvaneGUI/Setting/View_SettingDanteDomainManager.h"
#include "OrvaneGUI/Setting/View_SettingDanteAutoSetup.h"
#include "OrvaneGUI/Setting/View_SettingDantePatch.h"
#include "OrvaneGUI/Setting/View_SettingDantePatchLibrary.h"
#include "OrvaneGUI/Setting/View_SettingDantePatchLibraryRecall.h"
#include "OrvaneGUI/Setting/View_SettingDanteSetup.h"
#include "OrvaneGUI/Setting/View_SettingDCA.h"
#include "OrvaneGUI/Setting/View_SettingFaderBank.h"
#include "OrvaneGUI/Setting/View_SettingLoadFilter.h"
#include "OrvaneGUI/Setting/View_SettingLogin.h"
#include "OrvaneGUI/Setting/View_SettingLog.h"
#include "OrvaneGUI/Setting/View_SettingMIDI.h"
#include "OrvaneGUI/Setting/View_SettingMIDIChangeEditors.h"
#include "OrvaneGUI/Setting/View_SettingMenu.h"
#include "OrvaneGUI/Setting/View_SettingMuteGroupAssign.h"
#include "OrvaneGUI/Setting/View_SettingNetwork.h"
#include "OrvaneGUI/Setting/View_SettingOmniOut.h"
#include "OrvaneGUI/Setting/View_SettingPatch.h"
#include "OrvaneGUI/Setting/View_SettingPatchInput.h"
#include "OrvaneGUI/Setting/View_SettingPatchInsertIn.h"
#include "OrvaneGUI/Setting/View_SettingPatchInsertOut.h"
#include "OrvaneGUI/Setting/View_SettingPatchOutput.h"
#include "OrvaneGUI/Setting/View_SettingPreference.h"
#include "OrvaneGUI/Setting/View_SettingRecallSafe.h"
#include "OrvaneGUI/Setting/View_SettingSaveLoad.h"
#include "OrvaneGUI/Setting/View_SettingTime.h"
#include "OrvaneGUI/Setting/View_SettingUserAccount.h"
#include "OrvaneGUI/Setting/View_SettingUserDefined.h"
#include "OrvaneGUI/Setting/View_SettingUserDefinedControls.h"
#include "OrvaneGUI/Setting/View_SettingUserLevel.h"
#include "OrvaneGUI/Setting/View_SettingUserLevel_Drav.h"
#include "OrvaneGUI/Setting/View_SettingWordClock.h"
#include "OrvaneGUI/Setting/View_UpdateFirmwares.h"
#include "OrvaneGUI/Setting/View_UserSettingMenu.h"

namespace ORVANE {

namespace {

// Gives each view class a creating function of the same signature, which lets the functions for
// unrelated classes sit in one table. The arguments are handed on unread, and the result is null
// when memory runs out, because of the nothrow form of new.
template <class V>
UIWidgets::ViewHolder* makeSettingHolder(QObject* parent, const char* layer, const char* view, bool keep) {
    return new (std::nothrow) UIWidgets::DefaultViewHolder<V>(parent, layer, view, keep);
}

// Ties a view's name to the function that makes its holder. The function pointer has exactly the
// signature of makeSettingHolder, so a change to the template's parameters has to be made here and
// in the call below too.
struct SettingHolderRow {
    const char* name;
    UIWidgets::ViewHolder* (*create)(QObject*, const char*, const char*, bool);
};

// A view can be made here only if it has a row. The compiler checks that the class exists, but not
// that the text matches it, so a mistyped name shows up only as a null result at run time. The
// order of rows has no effect on the result while names are unique; with a duplicate the first row
// would win. Two names, "View_UpdateFirmwares" and "View_UserSettingMenu", do not start with
// "View_Setting", so that prefix cannot be used to tell which names belong here.
const SettingHolderRow kSettingRows[] = {
    {"View_SettingAbout", &makeSettingHolder<View_SettingAbout>},
    {"View_SettingBus", &makeSettingHolder<View_SettingBus>},
    {"View_SettingChLink", &makeSettingHolder<View_SettingChLink>},
    {"View_SettingChLinkSet", &makeSettingHolder<View_SettingChLinkSet>},
    {"View_SettingDCA", &makeSettingHolder<View_SettingDCA>},
    {"View_SettingDanteDomainManager", &makeSettingHolder<View_SettingDanteDomainManager>},
    {"View_SettingDanteAutoSetup", &makeSettingHolder<View_SettingDanteAutoSetup>},
    {"View_SettingDantePatch", &makeSettingHolder<View_SettingDantePatch>},
    {"View_SettingDantePatchLibrary", &makeSettingHolder<View_SettingDantePatchLibrary>},
    {"View_SettingDantePatchLibraryRecall", &makeSettingHolder<View_SettingDantePatchLibraryRecall>},
    {"View_SettingDanteSetup", &makeSettingHolder<View_SettingDanteSetup>},
    {"View_SettingDateTime", &makeSettingHolder<View_SettingDateTime>},
    {"View_SettingFaderBank", &makeSettingHolder<View_SettingFaderBank>},
    {"View_SettingLoadFilter", &makeSettingHolder<View_SettingLoadFilter>},
    {"View_SettingLog", &makeSettingHolder<View_SettingLog>},
    {"View_SettingLogin", &makeSettingHolder<View_SettingLogin>},
    {"View_SettingMIDI", &makeSettingHolder<View_SettingMIDI>},
    {"View_SettingMIDIControlChange", &makeSettingHolder<View_SettingMIDIControlChange>},
    {"View_SettingMIDIProgramChange", &makeSettingHolder<View_SettingMIDIProgramChange>},
    {"View_SettingMenu", &makeSettingHolder<View_SettingMenu>},
    {"View_SettingMuteGroupAssign", &makeSettingHolder<View_SettingMuteGroupAssign>},
    {"View_SettingNetwork", &makeSettingHolder<View_SettingNetwork>},
    {"View_SettingOmniOut", &makeSettingHolder<View_SettingOmniOut>},
    {"View_SettingPatch", &makeSettingHolder<View_SettingPatch>},
    {"View_SettingPatchInput", &makeSettingHolder<View_SettingPatchInput>},
    {"View_SettingPatchInsertIn", &makeSettingHolder<View_SettingPatchInsertIn>},
    {"View_SettingPatchInsertOut", &makeSettingHolder<View_SettingPatchInsertOut>},
    {"View_SettingPatchOutput", &makeSettingHolder<View_SettingPatchOutput>},
    {"View_SettingPreference", &makeSettingHolder<View_SettingPreference>},
    {"View_SettingRecallSafe", &makeSettingHolder<View_SettingRecallSafe>},
    {"View_SettingSaveLoad", &makeSettingHolder<View_SettingSaveLoad>},
    {"View_SettingTime", &makeSettingHolder<View_SettingTime>},
    {"View_SettingUserAccount", &makeSettingHolder<View_SettingUserAccount>},
    {"View_SettingUserDefined", &makeSettingHolder<View_SettingUserDefined>},
    {"View_SettingUserDefinedFootSwitch", &makeSettingHolder<View_SettingUserDefinedFootSwitch>},
    {"View_SettingUserDefinedKey", &makeSettingHolder<View_SettingUserDefinedKey>},
    {"View_SettingUserDefinedKnob", &makeSettingHolder<View_SettingUserDefinedKnob>},
    {"View_SettingUserLevel", &makeSettingHolder<View_SettingUserLevel>},
    {"View_SettingUserLevel_Drav", &makeSettingHolder<View_SettingUserLevel_Drav>},
    {"View_SettingWordClock", &makeSettingHolder<View_SettingWordClock>},
    {"View_UpdateFirmwares", &makeSettingHolder<View_UpdateFirmwares>},
    {"View_UserSettingMenu", &makeSettingHolder<View_UserSettingMenu>},
};

}  // namespace

// Null has three causes the caller cannot tell apart: no name, a name without a row, or no memory
// for the holder. The layer name plays no part in the search and is not checked.
UIWidgets::ViewHolder* createSettingHolder(QObject* parent, const char* layerName, const char* viewName, bool keep) {
    // strcmp must not be given a null pointer, so this test has to stay ahead of the loop.
    if (viewName == nullptr) return nullptr;
    // The whole name must match, including case: "View_SettingPatch" passes over
    // "View_SettingPatchInput" and the other longer names. The matching row's function receives
    // the caller's viewName pointer, equal in text to the row's name but not the table's own
    // string.
    for (const SettingHolderRow& r : kSettingRows)
        if (strcmp(r.name, viewName) == 0) return r.create(parent, layerName, viewName, keep);
    // An unknown name is not logged or reported here, which leaves a caller free to try the name
    // elsewhere.
    return nullptr;
}

}  // namespace ORVANE
