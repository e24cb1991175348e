/*
 * Maps the name of a confirmation dialog to a function that builds its view holder. A caller hands
 * createConfirmationHolder a name, the table is searched from the top, and the matching row's
 * function allocates a holder typed for that dialog's class. Nothing is cached, so each successful
 * call makes another holder.
 */
#include "OrvaneGUI/Confirm/ConfirmationViews.h"

#include <string.h>

#include <new>

#include "OrvaneGUI/Confirm/View_ConfirmChangePatchSelect.h"
#include "OrvaneGUI/Confirm/View_ConfirmCustomFaderBank.h"
#include "OrvaneGUI/Confirm/View_ConfirmDante.h"
#include "OrvaneGUI/Confirm/View_ConfirmDisconnectNetwork.h"
#include "OrvaneGUI/Confirm/View_ConfirmInitializeMemory.h"
#include "OrvaneGUI/Confirm/View_ConfirmInput.h"
#include "OrvaneGUI/Confirm/View_ConfirmLibrary.h"
#include "OrvaneGUI/Confirm/View_ConfirmMIDI.h"
#include "OrvaneGUI/Confirm/View_ConfirmNetwork.h"
#include "OrvaneGUI/Confirm/View_ConfirmLoadImage.h"
#include "OrvaneGUI/Confirm/View_ConfirmOneKnob.h"
#include "OrvaneGUI/Confirm/View_ConfirmPhantomMaster.h"
#include "OrvaneGUI/Confirm/View_ConfirmRecorder.h"
#include "OrvaneGUI/Confirm/View_ConfirmResetAllPortTrim.h"
#include "OrvaneGUI/Confirm/View_ConfirmProgressBarSaveLoad.h"
#include "OrvaneGUI/Confirm/View_ConfirmReturnDefaultChSetting.h"
#include "OrvaneGUI/Confirm/View_ConfirmSaveLoad.h"
#include "OrvaneGUI/Confirm/View_ConfirmScene.h"
#include "OrvaneGUI/Confirm/View_ConfirmStartupHelp.h"
#include "OrvaneGUI/Confirm/View_ConfirmUpdateFirmware.h"
#include "OrvaneGUI/Confirm/View_ConfirmVBusOnOff.h"
#include "OrvaneGUI/Confirm/View_ConfirmWarning.h"

namespace ORVANE {

namespace {

// Gives each dialog class a creator with the same signature, which is what lets different classes
// share one table. The nothrow form of new yields null when memory runs out, and that null goes
// straight back to the caller.
template <class V>
UIWidgets::ViewHolder* make(QObject* parent, const char* layer, const char* view, bool keep) {
    return new (std::nothrow) UIWidgets::DefaultViewHolder<V>(parent, layer, view, keep);
}

// The name is the lookup key and need not match the class the creator builds.
struct Row {
    const char* name;
    UIWidgets::ViewHolder* (*create)(QObject*, const char*, const char*, bool);
};

// A new dialog needs its header included above and a row here; without the row its name yields
// null. The order of rows has no effect as long as names are unique, since the first match wins.
const Row kConfirmRows[] = {
    {"View_ConfirmDisconnectNetwork", &make<View_ConfirmDisconnectNetwork>},
    {"View_ConfirmLibrary", &make<View_ConfirmLibrary>},
    {"View_ConfirmChangePatchSelect", &make<View_ConfirmChangePatchSelect>},
    {"View_ConfirmInput", &make<View_ConfirmInput>},
    {"View_ConfirmInputDrav", &make<View_ConfirmInputDrav>},
    {"View_ConfirmInsertActive", &make<View_ConfirmInsertActive>},
    {"View_ConfirmCompOneKnob", &make<View_ConfirmCompOneKnob>},
    {"View_ConfirmEQOneKnob", &make<View_ConfirmEQOneKnob>},
    {"View_ConfirmGEQLinkOn", &make<View_ConfirmGEQLinkOn>},
    {"View_ConfirmCustomFaderBank", &make<View_ConfirmCustomFaderBank>},
    {"View_ConfirmFaderCalibration", &make<View_ConfirmFaderCalibration>},
    {"View_ConfirmInitializeMemory", &make<View_ConfirmInitializeMemory>},
    {"View_ConfirmFormatComplete", &make<View_ConfirmFormatComplete>},
    {"View_ConfirmDDMLogout", &make<View_ConfirmDDMLogout>},
    {"View_ConfirmDantePatchRecall", &make<View_ConfirmDantePatchRecall>},
    {"View_ConfirmFsChange", &make<View_ConfirmFsChange>},
    {"View_ConfirmDanteSetup", &make<View_ConfirmDanteSetup>},
    {"View_ConfirmScene", &make<View_ConfirmScene>},
    {"View_ConfirmPhantomMaster", &make<View_ConfirmPhantomMaster>},
    {"View_ConfirmWordClock", &make<View_ConfirmWordClock>},
    // The registry's name of the start-up help prompt, spelt so.
    {"View_ConfrimStartupHelp", &make<View_ConfirmStartupHelp>},
    {"View_ConfirmReturnDefaultChSetting", &make<View_ConfirmReturnDefaultChSetting>},
    {"View_ConfirmWarning", &make<View_ConfirmWarning>},
    {"View_ConfirmResetAllPortTrim", &make<View_ConfirmResetAllPortTrim>},
    {"View_ConfirmSaveLoad", &make<View_ConfirmSaveLoad>},
    {"View_ConfirmProgressBarSaveLoad", &make<View_ConfirmProgressBarSaveLoad>},
    // The console's own, which the editor does not register.
    {"View_ConfirmSwitchToGuest", &make<View_ConfirmSwitchToGuest>},
    {"View_ConfirmUSBDriverMode", &make<View_ConfirmUSBDriverMode>},
    {"View_ConfirmVBusOnOff", &make<View_ConfirmVBusOnOff>},
    {"View_ConfirmQuickConfig", &make<View_ConfirmQuickConfig>},
    {"View_ConfirmMIDI", &make<View_ConfirmMIDI>},
    {"View_ConfirmNetwork", &make<View_ConfirmNetwork>},
    {"View_ConfirmRecorder", &make<View_ConfirmRecorder>},
    {"View_ConfirmUpdateFirmware", &make<View_ConfirmUpdateFirmware>},
    {"View_ConfirmLoadImage", &make<View_ConfirmLoadImage>},
};

}  // namespace

// The match is exact and case-sensitive: "View_ConfrimStartupHelp" finds the start-up help row,
// while "View_ConfirmStartupHelp" finds nothing. The parent, layer name and keep flag are handed
// on unchecked, and the holder receives the caller's own name pointer, not the table's.
UIWidgets::ViewHolder* createConfirmationHolder(QObject* parent, const char* layerName, const char* viewName,
                                                bool keep) {
    // strcmp must not be given a null pointer, so a null name is answered before the search.
    if (viewName == nullptr) return nullptr;
    for (const Row& r : kConfirmRows)
        if (strcmp(r.name, viewName) == 0) return r.create(parent, layerName, viewName, keep);
    // Callers can't tell an unknown name from a failed allocation, as both come back as null.
    return nullptr;
}

}  // namespace ORVANE
