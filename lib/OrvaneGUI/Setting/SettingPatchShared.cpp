/*
 * Serves the patch pages with source tables, widget data, channel rules and the opening of other
 * views. The rules hasInputPatch, hasOutputPatch and hasInsert share one signature, so each can be
 * given to stepToAccepted to walk to the next fitting channel. Views are opened with a set of
 * named options: patchChangeOptions and patchDefaultOptions only build that set, while
 * handOverToPatchPage and openInputSelectConfirm also send it. Nothing here keeps state between
 * calls; the preference is read anew each time.
 */
#include <new>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Setting/SettingPatch_p.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace settingpatch {

using UIWidgets::PaintStateInfo;

const char kPatchCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kPatchFaderBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
const char kPatchSourceSuffix[] = "/Patch:0/Source:0";
const char kPatchConfirmView[] = "View_ConfirmChangePatchSelect";

const _PlateGroupInfo kInputSourcesRV8[kInputSourceRows] = {
    {0, PATCH_CAT_INPUT, 0, 0, 0, 16, true},    {0, PATCH_CAT_DANTE, 0, 0, 0, 16, true},
    {0, PATCH_CAT_USB, 0, 0, 0, 16, true},      {0, PATCH_CAT_USB, 0, 0, 16, 2, true},
    {0, 255, 0, 0, 0, 6, true},                 {0, PATCH_CAT_PLAYBACK, 0, 0, 0, 2, true},
    {0, PATCH_CAT_EFFECT, 0, 0, 0, 2, true},    {0, PATCH_CAT_EFFECT, 0, 0, 16, 2, true},
    {0, 255, 0, 0, 0, 1, true},                 {0, PATCH_CAT_NONE, 0, 0, 0, 1, true},
};
// The same ten rows as kInputSourcesRV8, but with the Dante row moved to the end and its last
// field false. A row index is therefore tied to its table: row 1 is Dante in the other one and USB
// here.
const _PlateGroupInfo kInputSourcesRV8S[kInputSourceRows] = {
    {0, PATCH_CAT_INPUT, 0, 0, 0, 16, true},    {0, PATCH_CAT_USB, 0, 0, 0, 16, true},
    {0, PATCH_CAT_USB, 0, 0, 16, 2, true},      {0, 255, 0, 0, 0, 6, true},
    {0, PATCH_CAT_PLAYBACK, 0, 0, 0, 2, true},  {0, PATCH_CAT_EFFECT, 0, 0, 0, 2, true},
    {0, PATCH_CAT_EFFECT, 0, 0, 16, 2, true},   {0, 255, 0, 0, 0, 1, true},
    {0, PATCH_CAT_NONE, 0, 0, 0, 1, true},      {0, PATCH_CAT_DANTE, 0, 0, 0, 16, false},
};

const UIWidgets::PAButtonData kPatchChDecButton = {
    UIWidgets::PAButton::Push,
    true,
    "",
    kCentred,
    1,
    {{KVariant(0), 0, nullptr, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/ChView/ChView_rew_bt_off",
      ":/ChView/ChView_rew_bt_off_handled"},
     {}},
    0};
const UIWidgets::PAButtonData kPatchChIncButton = {
    UIWidgets::PAButton::Push,
    true,
    "",
    kCentred,
    1,
    {{KVariant(0), 0, nullptr, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/ChView/ChView_fwd_bt_off",
      ":/ChView/ChView_fwd_bt_off_handled"},
     {}},
    0};
const UIWidgets::PALabelData kPatchArrowLabel = {
    false, 0, nullptr, kCentred, "", {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Service/Recorder/rec_icon_bt_play"}};
const OrvaneWidgetFactory::PortPlateData kPatchSidePortPlate = {
    0, 0, 0, 0, 0, 1, false, ":/Common/ChNamePlate/cnp_small", 0};

namespace {

struct PatchShadowRow {
    const char* image;
    int x, y, width, height;
};
// The second strip starts at 182, where the first one ends (180 + 2), and reaches down to 194, so
// it covers the top 2 pixels of a grid placed at kPatchGridY, 192.
const PatchShadowRow kPatchShadowRows[] = {
    {":/Setting/CustomFaderBank/stt_bg_under", 11, 180, 778, 2},
    {":/Setting/RecallSafe/rcs_list_shade_top", 15, 182, 770, 12},
};

}  // namespace

kerr_t buildPatchShadows(UIWidgets::PAWidget* parent) {
    if (parent == nullptr) return kFail;
    for (const PatchShadowRow& r : kPatchShadowRows) {
        UIWidgets::PABase* shade = new (std::nothrow) UIWidgets::PABase(parent);
        // A strip made before the failure is not removed; it stays a child of parent and goes with
        // it.
        if (shade == nullptr) return kFail;
        (void)shade->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, r.image);
        shade->setGeometry(r.x, r.y, r.width, r.height);
        shade->setClickable(false);
        shade->setDebuggable(false);
        (void)shade->setOpaquePaint(false);
        shade->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        shade->show();
        // Raising puts the strip above the children that exist now. Call this after the grid is
        // built, since a sibling made later would lie over the strips.
        shade->raise();
    }
    return 0;
}

unsigned int patchConfirmation() {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress a(&fields, kConsoleSetupField, "ConsoleSetup", "Preference/Confirmation/Patch");
    return a.isResolved() ? a.getValue().toUInt32() : 0u;
}

// The view that opens gets the target as an address text, not as a pointer to the plate. The
// address is read from the plate's model at this moment and is an empty text when the plate has no
// model or the model no address.
UIWidgets::ViewOptions patchChangeOptions(const UIWidgets::PAWidget& plate, unsigned int value, const QString& title,
                                          const QString& message, const QString& first, const QString& second) {
    const ModelFramework::IModelData* data = plate.modelData(0);
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ConfirmMode"), QStringLiteral("ChangeAddr"));
    options.insert(QStringLiteral("_MMSAddress"),
                   QString::fromLatin1(data != nullptr && data->address() != nullptr ? data->address() : ""));
    options.insert(QStringLiteral("_SetValue"), value);
    options.insert(QStringLiteral("_Title"), title);
    options.insert(QStringLiteral("_Message"), fillPatchMessage(message, first, second));
    return options;
}

// Unlike patchChangeOptions this names no address: the channel itself travels in "_ChInfo", and
// mode tells the view what to do with it. Only one text is filled in, so a "%2" in message would
// vanish.
UIWidgets::ViewOptions patchDefaultOptions(const QString& mode, const QString& title, const QString& message,
                                           const OrvaneChInfo& channel) {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ConfirmMode"), mode);
    options.insert(QStringLiteral("_MMSAddress"), QString());
    options.insert(QStringLiteral("_ChInfo"), channel.toData());
    options.insert(QStringLiteral("_Title"), title);
    options.insert(QStringLiteral("_Message"), fillPatchMessage(message, QString::fromStdString(channel.toString(5))));
    return options;
}

bool hasInputPatch(const OrvaneChInfo& channel) {
    if (!channel.isValid()) return false;
    const int c = channel.getCategory();
    return c == OrvaneChInfo::CH_CAT_INPUT || c == OrvaneChInfo::CH_CAT_STIN || c == OrvaneChInfo::CH_CAT_FX_RTN;
}

bool hasOutputPatch(const OrvaneChInfo& channel) {
    if (!channel.isValid() || !channel.IsOutputChannel()) return false;
    // The decision rests on the category of the channel's patch value, not on a list of channel
    // kinds as in hasInputPatch.
    PatchValue value;
    (void)OrvaneGUIHelper::getOutputPatchValue(channel, 0, value);
    // The others' value has no category (only the channel number).
    return value.getCategory() != PATCH_CAT_NONE;
}

bool hasInsert(const OrvaneChInfo& channel) {
    if (!channel.isValid()) return false;
    const int module = channel.getModuleParam();
    // -1 has to be ruled out first: with every bit set it would pass the mask test and count as
    // having an insert.
    return module != -1 && (module & 0x100000) != 0;
}

OrvaneChInfo stepToAccepted(const OrvaneChInfo& from, bool forward, bool includeStart,
                            bool (*accept)(const OrvaneChInfo&)) {
    // An unset channel starts at input channel 1.
    OrvaneChInfo c = from.isValid() ? from : OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false);
    // An unset channel is tested at its starting point even without includeStart; otherwise the
    // first step would skip input channel 1.
    if ((includeStart || !from.isValid()) && accept(c)) return c;
    // More steps than the console has channels: one full turn at most.
    for (int n = 0; n < 1024; ++n) {
        if (forward)
            (void)c.incId();
        else
            (void)c.decId();
        if (accept(c)) return c;
    }
    // Returns the channel given, not the one the walk ended on, so an unset channel comes back
    // unset. Callers have to check the result before they use it.
    return from;
}

kerr_t handOverToPatchPage(View_AbstractService& page, const OrvaneChInfo& channel) {
    if (!channel.isValid()) return kFail;
    // The channel goes to either page under the same option; "_RightButton" differs, naming the
    // input or the output channel view to match the page opened.
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_SelectedChannel"), channel.toData());
    if (hasInputPatch(channel)) {
        options.insert(QStringLiteral("_RightButton"), QStringLiteral("View_SelChInput"));
        return page.getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingPatchInput"), options, true);
    }
    // The close comes before the opening is sent, and only for an effect bus; other channels leave
    // this page open.
    if (channel.getCategory() == OrvaneChInfo::CH_CAT_FX_BUS) page.close(page.rightButton());
    options.insert(QStringLiteral("_RightButton"), QStringLiteral("View_SelChOutput"));
    return page.getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingPatchOutput"), options, true);
}

bool clearLitPlate(UIWidgets::PAButton& plate, bool& returnConsumed) {
    // Only state 1 counts as lit. For other states returnConsumed is left untouched, so the caller
    // must have set it beforehand.
    if (plate.currentState() != 1) return false;
    (void)plate.setModelValue(KVariant(0u), 0);
    returnConsumed = false;
    return true;
}

kerr_t openInputSelectConfirm(UIWidgets::IGUISystem& gui, unsigned int select) {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_StartCh"), 0u);
    options.insert(QStringLiteral("_ChNumber"), 16u);
    options.insert(QStringLiteral("_Select"), select);
    const QString name = QStringLiteral("View_ConfirmInputDrav");
    // A posted opening answers 0 even for a name nobody registered.
    const kerr_t r = gui.viewHolder(name) == nullptr ? kFail : gui.sendOpenViewEvent(name, options, true);
    // One warning covers both failures, the missing holder and a refused opening, because both
    // leave a negative r.
    if (r < 0) (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    return r;
}

// Copies the text in one pass and never looks again at what it has inserted: "%1 to %2" with "A%2"
// and "B" gives "A%2 to B", where two replacements in a row would give "AB to B".
QString fillPatchMessage(QString text, const QString& first, const QString& second) {
    // Both at once, so that a name holding "%2" stays as it is.
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // The length test comes before the look at the next character, so a "%" at the very end is
        // copied as it is, and so is "%3".
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() &&
            (text[i + 1] == QLatin1Char('1') || text[i + 1] == QLatin1Char('2'))) {
            out += text[i + 1] == QLatin1Char('1') ? first : second;
            // Skips the digit as well. Just one digit belongs to the mark, so "%12" becomes first
            // followed by "2".
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace settingpatch

}  // namespace ORVANE
