// What the input and output patch grid bases share: the step buttons and
// arrow of their layouts, the shadows over the grid's top edge, the page
// slots' addresses and the confirmation preference.
#ifndef ORVANEGUI_SETTING_SETTINGPATCH_P_H
#define ORVANEGUI_SETTING_SETTINGPATCH_P_H

#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Service/View_AbstractService.h"
#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"
#include "UI/GUISystem/gui_GUISystem.h"

namespace ORVANE {

namespace settingpatch {

// Page slots.
enum PatchPageSlot : unsigned int { SLOT_SELECTED_CH = 1, SLOT_CURRENT_USER = 2, SLOT_FADER_BANK = 3 };
extern const char kPatchCurrentUser[];
extern const char kPatchFaderBank[];
extern const char kPatchSourceSuffix[];
extern const char kPatchConfirmView[];

extern const UIWidgets::PAButtonData kPatchChDecButton;
extern const UIWidgets::PAButtonData kPatchChIncButton;
extern const UIWidgets::PALabelData kPatchArrowLabel;
extern const OrvaneWidgetFactory::PortPlateData kPatchSidePortPlate;

// The input sources of a channel, the same on the patch page and the
// input patch page: ten rows each.
const unsigned int kInputSourceRows = 10;
extern const _PlateGroupInfo kInputSourcesRV8[kInputSourceRows];
extern const _PlateGroupInfo kInputSourcesRV8S[kInputSourceRows];

// The channels an input patch has: input channels, stereo inputs and
// effect returns (an extension channel or a DCA has no patch of its own).
bool hasInputPatch(const OrvaneChInfo& channel);
// Output channels with a direct output to patch: mix buses, the stereo
// bus and matrices (the others' output patch value is no source).
bool hasOutputPatch(const OrvaneChInfo& channel);
// Channels that carry an insert point.
bool hasInsert(const OrvaneChInfo& channel);
// The next (or previous) channel in the console's order from the given one
// that the rule accepts, the given one included when it passes; the given
// one when none does in a full turn.
OrvaneChInfo stepToAccepted(const OrvaneChInfo& from, bool forward, bool includeStart,
                            bool (*accept)(const OrvaneChInfo&));
// The recorder patch pages' hand-over when the console selects a channel:
// one with an input patch opens the input patch page, any other the output
// patch page (an effect bus first goes back); 0x80000000 for an invalid
// channel.
kerr_t handOverToPatchPage(View_AbstractService& page, const OrvaneChInfo& channel);
// The un-patching press of a lit grid plate writes no source (0) in place
// of the plate's unlit value with every bit set; true when it did.
bool clearLitPlate(UIWidgets::PAButton& plate, bool& returnConsumed);

// The grid sits at this corner of the page.
const int kPatchGridX = 74;
const int kPatchGridY = 192;

// The two shadows over the grid's top edge, transparent for the mouse.
kerr_t buildPatchShadows(UIWidgets::PAWidget* parent);
// "Preference/Confirmation/Patch"; 0 when it cannot be read.
unsigned int patchConfirmation();
// The options of the confirmation that writes value to a plate's source
// (its model 0); the message's "%1" and "%2" become first and second.
UIWidgets::ViewOptions patchChangeOptions(const UIWidgets::PAWidget& plate, unsigned int value, const QString& title,
                                          const QString& message, const QString& first, const QString& second);
// The options of the reset-to-default confirmation for a channel: its
// message's "%1" becomes the channel's name-ID text.
UIWidgets::ViewOptions patchDefaultOptions(const QString& mode, const QString& title, const QString& message,
                                           const OrvaneChInfo& channel);
// Opens the confirmation that patches the 16 input channels from one kind
// of input (0 built-in, 1 USB, 2 Dante); a failed opening raises
// "WMID_OPERATION_FAILED". The opening's result.
kerr_t openInputSelectConfirm(UIWidgets::IGUISystem& gui, unsigned int select);
// Text with every "%1" and "%2" replaced.
QString fillPatchMessage(QString text, const QString& first, const QString& second = QString());

}  // namespace settingpatch

}  // namespace ORVANE

#endif
