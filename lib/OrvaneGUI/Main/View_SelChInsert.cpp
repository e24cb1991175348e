/*
 * Shows the insert of the selected channel: its on key, the patch keys and meters of the send and
 * return sides, and a popup for the insert point. Static tables lay out a mono and a stereo base,
 * and the link state decides which one is visible and refreshed. Refreshes and model changes first
 * settle which channels are mono, left and right, then rebind the return patch slots, and then
 * update meters, key looks and titles from them. That order matters, since the later steps read
 * the stored channels and slots. User input goes the other way: patch keys open a patch page for
 * their side's channel, and a popup choice is written to the model as text.
 */
#include "OrvaneGUI/Main/View_SelChInsert.h"

#include <new>

#include <QPainter>

#include "Expression/IExpressionCollection.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneInsertActiveOnBlinkTimer.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace selchinsert {
namespace {

typedef OrvaneWidgetFactory XF;
typedef UIWidgets::PaintStateInfo XPaint;
typedef View_SelChInsert V;
using UIWidgets::PAButton;
using UIWidgets::PAWidget;

// The two states match the parameter's values 0 and 1. While the insert blinks,
// onInsOnDelegatePaintEvent draws the same two images by hand, so a changed image has to be
// changed there too.
const UIWidgets::PAButtonData kSelChInsOn = {
    PAButton::ToggleOnRelease,
    true,
    "",
    kCentred,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP,
      ":/SelChView/Insert/INSERT_bt_INSERT_off", ":/SelChView/Insert/INSERT_bt_INSERT_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP,
      ":/SelChView/Insert/INSERT_bt_INSERT_on", ":/SelChView/Insert/INSERT_bt_INSERT_on_handled"}},
    0};
// Until the page sets their look.
const UIWidgets::PAButtonData kSelChInsPatchKey = {
    PAButton::Push,
    false,
    "",
    kCentred,
    1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP, ":/Input/ChView_bt_patch_none",
      ":/Input/ChView_bt_patch_none_handled"},
     {}},
    0};
// The title is empty because updateInsertPointButton fills it with the current insert point.
const UIWidgets::PAButtonData kSelChInsPullDown = {
    PAButton::Push,
    false,
    "",
    kCentred,
    1,
    {{KVariant(0), 13, "#FFFFFF", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP, ":/Common/PullDown/pulldown_bt",
      ":/Common/PullDown/pulldown_bt_handled"},
     {}},
    0};
const UIWidgets::PABaseData kSelChInsOutBg = {{KVariant(0), XPaint::IMAGE_TYPE_PIXMAP, ":/SelChView/Insert/ins_out_bg"}};
const UIWidgets::PABaseData kSelChInsInBg = {{KVariant(0), XPaint::IMAGE_TYPE_PIXMAP, ":/SelChView/Insert/ins_in_bg"}};
// For bases that merely group other widgets and draw nothing themselves.
const UIWidgets::PABaseData kSelChInsNoBg = {{KVariant(0), XPaint::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kSelChInsPointLabel = {
    false, 12, "#bebebe", 0x81, "Insert Point", {KVariant(0), XPaint::IMAGE_TYPE_NONE, nullptr}};
// Kind, point and index are set by the page.
const XF::MeterData kSelChInsMeter = {2, false, 60, 0, 26, 21, 0, XPaint::IMAGE_TYPE_PIXMAP,
                                      ":/SelChView/Insert/ins_meter_fg", XPaint::IMAGE_TYPE_PIXMAP,
                                      ":/SelChView/Insert/ins_meter_bg", 0};

// Fills in the fields that are the same in all rows of this page. The last argument nests another
// table, and as a row carries no count of its children, an empty row has to close each table.
#define SELCHINS_ROW(type, name, tag, x, y, w, h, parameter, clickable, focusable, record, children)              \
    {XF::type, name, tag, x, y, w, h, parameter, nullptr, nullptr, clickable, focusable, false, nullptr, nullptr, \
     record, children}
// The page finds these widgets by tag, not by name or position. The patch keys have no parameter
// of their own: their titles and looks are set from the page's slots.
const XF::WidgetData kSelChInsMono[] = {
    SELCHINS_ROW(WT_BASE, nullptr, 103, 0, 75, 330, 266, nullptr, false, false, &kSelChInsOutBg, nullptr),
    SELCHINS_ROW(WT_METER, "MeterInsOut", V::TAG_METER_OUT, 210, 115, 7, 206, nullptr, false, false, &kSelChInsMeter,
                 nullptr),
    SELCHINS_ROW(WT_BUTTON, "ButtonInsOut", V::TAG_OUT, 15, 124, 178, 36, nullptr, true, true, &kSelChInsPatchKey,
                 nullptr),
    SELCHINS_ROW(WT_BASE, nullptr, 106, 350, 75, 330, 266, nullptr, false, false, &kSelChInsInBg, nullptr),
    SELCHINS_ROW(WT_METER, "MeterInsIn", V::TAG_METER_IN, 370, 115, 7, 206, nullptr, false, false, &kSelChInsMeter,
                 nullptr),
    SELCHINS_ROW(WT_BUTTON, "ButtonInsIn", V::TAG_IN, 489, 124, 178, 36, nullptr, true, false, &kSelChInsPatchKey,
                 nullptr),
    {}};
// The mono layout with a second channel added: the right meters stand 44 to the right of the left
// ones (210 and 254, 370 and 414), and the right keys 60 below (124 and 184).
const XF::WidgetData kSelChInsStereo[] = {
    SELCHINS_ROW(WT_BASE, nullptr, 110, 0, 75, 330, 266, nullptr, false, false, &kSelChInsOutBg, nullptr),
    SELCHINS_ROW(WT_METER, "MeterInsOutL", V::TAG_METER_OUT_L, 210, 115, 7, 215, nullptr, false, false,
                 &kSelChInsMeter, nullptr),
    SELCHINS_ROW(WT_METER, "MeterInsOutR", V::TAG_METER_OUT_R, 254, 115, 7, 215, nullptr, false, false,
                 &kSelChInsMeter, nullptr),
    SELCHINS_ROW(WT_BUTTON, "ButtonInsOutL", V::TAG_OUT_L, 15, 124, 178, 36, nullptr, true, false, &kSelChInsPatchKey,
                 nullptr),
    SELCHINS_ROW(WT_BUTTON, "ButtonInsOutR", V::TAG_OUT_R, 15, 184, 178, 36, nullptr, true, false, &kSelChInsPatchKey,
                 nullptr),
    SELCHINS_ROW(WT_BASE, nullptr, 115, 350, 75, 330, 266, nullptr, false, false, &kSelChInsInBg, nullptr),
    SELCHINS_ROW(WT_METER, "MeterInsInL", V::TAG_METER_IN_L, 370, 115, 7, 215, nullptr, false, false, &kSelChInsMeter,
                 nullptr),
    SELCHINS_ROW(WT_METER, "MeterInsInR", V::TAG_METER_IN_R, 414, 115, 7, 215, nullptr, false, false, &kSelChInsMeter,
                 nullptr),
    SELCHINS_ROW(WT_BUTTON, "ButtonInsInL", V::TAG_IN_L, 489, 124, 178, 36, nullptr, true, false, &kSelChInsPatchKey,
                 nullptr),
    SELCHINS_ROW(WT_BUTTON, "ButtonInsInR", V::TAG_IN_R, 489, 184, 178, 36, nullptr, true, false, &kSelChInsPatchKey,
                 nullptr),
    {}};
// Kept in a base of its own, outside the mono and stereo ones, so the insert point stays visible
// in both link states.
const XF::WidgetData kSelChInsPoint[] = {
    SELCHINS_ROW(WT_LABEL, "LabelInsertPoint", 121, 0, 11, 100, 20, nullptr, false, false, &kSelChInsPointLabel,
                 nullptr),
    SELCHINS_ROW(WT_BUTTON, "ButtonInsertPoint", V::TAG_POINT_KEY, 120, 0, 150, 42, nullptr, true, true,
                 &kSelChInsPullDown, nullptr),
    {}};
// The mono and stereo bases cover the same rectangle, so just one may be visible at a time;
// changeViewBase sees to that.
const XF::WidgetData kSelChInsRows[] = {
    SELCHINS_ROW(WT_BUTTON, "ButtonInsertOn", V::TAG_INSERT_ON, 7, 21, 126, 50, "#SEL_CH/Insert:0/On:0", true, true,
                 &kSelChInsOn, nullptr),
    SELCHINS_ROW(WT_BASE, "BaseMono", V::TAG_BASE_MONO, 10, 0, 720, 420, nullptr, false, false, &kSelChInsNoBg,
                 kSelChInsMono),
    SELCHINS_ROW(WT_BASE, "BaseStereo", V::TAG_BASE_STEREO, 10, 0, 720, 420, nullptr, false, false, &kSelChInsNoBg,
                 kSelChInsStereo),
    SELCHINS_ROW(WT_BASE, "BaseInsertPoint", V::TAG_POINT_BASE, 215, 360, 270, 42, nullptr, false, false,
                 &kSelChInsNoBg, kSelChInsPoint),
    {}};
#undef SELCHINS_ROW

// The five looks of the patch keys.
struct SelChInsLook {
    const char* colour;
    const char* image;
    const char* handled;
};
// Indexed by the look number the update methods choose. Looks 3 and 4 share the Dante images and
// differ in the title's colour alone; look 0 is also the fallback of setKeyLook.
const SelChInsLook kSelChInsLooks[5] = {
    {"#dadada", ":/Input/ChView_bt_patch_none", ":/Input/ChView_bt_patch_none_handled"},
    {"#dadada", ":/Input/ChView_bt_patch_input", ":/Input/ChView_bt_patch_input_handled"},
    {"#dadada", ":/Input/ChView_bt_patch_host", ":/Input/ChView_bt_patch_host_handled"},
    {"gray", ":/Input/ChView_bt_patch_dante", ":/Input/ChView_bt_patch_dante_handled"},
    {"#dadada", ":/Input/ChView_bt_patch_dante", ":/Input/ChView_bt_patch_dante_handled"},
};

// Chooses between the two Dante looks: 4 with the normal title colour on this product, 3 with a
// gray title on others. On the return keys look 3 is struck out as well.
bool selChInsNetworkShown() { return OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8; }

// Order and wording both count. Stereo and matrix channels use just the first two entries, and the
// texts are compared with those the insert point's expression produces, so a different spelling
// would no longer be found in the table.
const char* const kSelChInsPointsFull[] = {"Pre EQ", "Pre Fader", "Post ON"};

}  // namespace
}  // namespace selchinsert

using namespace selchinsert;

View_SelChInsert::View_SelChInsert(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSelCh(info, parent),
      m_MonoCh(invalidChInfo()),
      m_LeftCh(invalidChInfo()),
      m_RightCh(invalidChInfo()) {
    setObjectName(QStringLiteral("View_SelChInsert"));
    m_moduleType = kModuleInsert;
    (void)m_LinkControl.initialize(m_FieldCollection);
    // The widgets must exist before the lookups and connections below, because byTag searches the
    // children the factory creates.
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kSelChInsRows);
    if (auto* on = qobject_cast<PAButton*>(byTag(TAG_INSERT_ON)))
        connect(on, &PAWidget::delegatePaintEvent, this, &View_SelChInsert::onInsOnDelegatePaintEvent);
    m_BaseMono = byTag(TAG_BASE_MONO);
    m_BaseStereo = byTag(TAG_BASE_STEREO);
    // Left, right and mono keys of one direction share a handler; the handler gets the key and
    // tells the side from its tag.
    const struct {
        unsigned tag;
        void (View_SelChInsert::*slot)(PAButton*);
    } keys[] = {{TAG_OUT, &View_SelChInsert::onReleasedInsertOut},   {TAG_IN, &View_SelChInsert::onReleasedInsertIn},
                {TAG_OUT_L, &View_SelChInsert::onReleasedInsertOut}, {TAG_OUT_R, &View_SelChInsert::onReleasedInsertOut},
                {TAG_IN_L, &View_SelChInsert::onReleasedInsertIn},   {TAG_IN_R, &View_SelChInsert::onReleasedInsertIn},
                {TAG_POINT_KEY, &View_SelChInsert::showInsertPointPopup}};
    for (const auto& k : keys)
        if (auto* key = qobject_cast<PAButton*>(byTag(k.tag))) connect(key, &PAButton::released, this, k.slot);
    setParameterName(QStringLiteral("#SEL_CH/Signal:0/Relation:0"), SLOT_RELATION, true);
    setParameterName(QStringLiteral("#SEL_CH/Insert:0/Point:0"), SLOT_INSERT_POINT, true);
    // These three slots serve as change notices: their values are not read here. Any change in the
    // output patches makes the send keys ask OrvaneGUIHelper again for the channel's port.
    setParameterName(QStringLiteral("/Processing/Omni/OutputPort/Patch/Source"), SLOT_OMNI_OUT, true);
    setParameterName(QStringLiteral("/Processing/USBToHost/OutputPort/Patch/Source"), SLOT_USB_OUT, true);
    setParameterName(QStringLiteral("/Processing/Dante/OutputPort/Patch/Source"), SLOT_DANTE_OUT, true);
    // Passing the page as the context object makes Qt drop the connection when the page is
    // destroyed; the lambda could otherwise run on a dead page.
    connect(OrvaneInsertActiveOnBlinkTimer::getInstance(), &OrvaneInsertActiveOnBlinkTimer::blink, this,
            [this] { update(); });
}

// Deleting a null pointer does nothing, so a page whose popup was never opened needs no check.
View_SelChInsert::~View_SelChInsert() { delete m_Popup.data(); }

// Searches the whole tree below the page, including widgets inside hidden bases, and returns the
// first match. The result is null when the tag or the widget is missing, so callers have to test
// it.
PAWidget* View_SelChInsert::byTag(unsigned tag) const {
    for (PAWidget* w : findChildren<PAWidget*>())
        if (w->tag() == tag) return w;
    return nullptr;
}

void View_SelChInsert::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

// ---- channels -------------------------------------------------------------------

unsigned View_SelChInsert::linkState(OrvaneChInfo* mine, OrvaneChInfo* other) const {
    // Both outputs are preset to the selected channel, so they hold it even when the function
    // returns early for an unlinked channel or a pair that cannot be found.
    if (mine != nullptr) *mine = m_chInfo;
    if (other != nullptr) *other = m_chInfo;
    if (!m_chInfo.isValid() || !m_LinkControl.isStereoLink(m_chInfo)) return 0;
    OrvaneChInfo partner = invalidChInfo();
    if (m_LinkControl.getStereoLinkPair(m_chInfo, partner) < 0 || !partner.isValid()) return 0;
    if (other != nullptr) *other = partner;
    // The lower id is the left side. With channel 4 selected and 5 as its partner the state is 2,
    // with 5 selected it is 1; 0 means not linked.
    return m_chInfo.getId() < partner.getId() ? 2 : 1;
}

// Stores the channels the meters, keys and patch pages use. If 5 is selected in the pair 4 and 5,
// left becomes 4 and right 5, while mono is the selected channel in any state. Without a link the
// selected channel is also the left one, and right is invalid.
kerr_t View_SelChInsert::setLinkChInfo() {
    OrvaneChInfo mine = invalidChInfo(), other = invalidChInfo();
    const unsigned state = linkState(&mine, &other);
    m_MonoCh = mine;
    if (state == 1) {
        m_LeftCh = other;
        m_RightCh = mine;
    } else {
        m_LeftCh = mine;
        m_RightCh = state == 2 ? other : invalidChInfo();
    }
    return updateChParamAddress();
}

// The left channel's return patch goes to the first slot and the right one's to the second. As an
// unlinked channel is stored as left too, the first slot also serves the mono key and meter. An
// invalid channel leaves its slot bound as before.
kerr_t View_SelChInsert::updateChParamAddress() {
    const QString source = QStringLiteral("/Insert:0/Module:0/Patch:0/Source:0");
    if (m_LeftCh.isValid())
        setParameterName(QString::fromStdString(m_LeftCh.toString(0)) + source, SLOT_INSERT_IN_1, true);
    if (m_RightCh.isValid())
        setParameterName(QString::fromStdString(m_RightCh.toString(0)) + source, SLOT_INSERT_IN_2, true);
    return 0;
}

// Anything but left or right falls back to the mono channel, SIDE_NONE included, so a caller that
// must refuse unknown tags has to do it beforehand, as openPatchPage does.
const OrvaneChInfo& View_SelChInsert::sideChInfo(unsigned side) const {
    switch (side) {
    case SIDE_LEFT: return m_LeftCh;
    case SIDE_RIGHT: return m_RightCh;
    default: return m_MonoCh;
    }
}

unsigned View_SelChInsert::cnvTagIdToBaseCh(unsigned tag) {
    switch (tag) {
    case TAG_OUT:
    case TAG_IN: return SIDE_MONO;
    case TAG_OUT_L:
    case TAG_IN_L: return SIDE_LEFT;
    case TAG_OUT_R:
    case TAG_IN_R: return SIDE_RIGHT;
    default: return SIDE_NONE;
    }
}

// A missing base is reported as a failure, but the one that exists is still switched.
kerr_t View_SelChInsert::changeViewBase() {
    const bool linked = linkState() != 0;
    if (m_BaseMono != nullptr) m_BaseMono->setVisible(!linked);
    if (m_BaseStereo != nullptr) m_BaseStereo->setVisible(linked);
    return m_BaseMono != nullptr && m_BaseStereo != nullptr ? 0 : kFail;
}

// ---- refresh and changes --------------------------------------------------------

kerr_t View_SelChInsert::eventRefresh() {
    // The base class refreshes first, and its result is what the caller gets. The steps after it
    // run in a fixed order: channels and slots, the visible base, then the meters, keys and insert
    // point that depend on them. A failure in one does not stop the next.
    const kerr_t r = View_AbstractSelCh::eventRefresh();
    (void)setLinkChInfo();
    (void)changeViewBase();
    (void)setContentsBySource();
    (void)updateInsertImage();
    (void)updateInsertPointButton();
    return r;
}

kerr_t View_SelChInsert::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractSelCh::modelValueChanged(slot, data);
    if (r < 0) return kFail;
    // Taken before the switch for the cases that update single keys; the relation case works out
    // the link state anew in the methods it calls.
    const bool linked = linkState() != 0;
    switch (slot) {
    case 0:
        // A channel with the insert is shown as a relation change.
        if (!m_chInfo.isValid() || (((unsigned)m_chInfo.getModuleParam()) & (1u << kInsertBit)) == 0) break;
        [[fallthrough]];
    case SLOT_RELATION:
        (void)setLinkChInfo();
        (void)changeViewBase();
        (void)setContentsBySource();
        (void)updateInsertImage();
        (void)updateInsertPointButton();
        break;
    // The return meters follow the patched port rather than the channel, so a new source means new
    // accessors as well as a new key. Unlinked, either slot leads to the mono key, which reads the
    // first slot.
    case SLOT_INSERT_IN_1:
    case SLOT_INSERT_IN_2:
        (void)refreshAddress(true);
        (void)setContentsBySource();
        (void)updateInsertInButton(!linked ? TAG_IN : slot == SLOT_INSERT_IN_1 ? TAG_IN_L : TAG_IN_R);
        break;
    case SLOT_INSERT_POINT: (void)updateInsertPointButton(); break;
    case SLOT_OMNI_OUT:
    case SLOT_USB_OUT:
    case SLOT_DANTE_OUT:
        // An output patch list does not tell which side it concerns, so both send keys are updated
        // when the channels are linked.
        if (linked) {
            (void)updateInsertOutButton(TAG_OUT_L);
            (void)updateInsertOutButton(TAG_OUT_R);
        } else {
            (void)updateInsertOutButton(TAG_OUT);
        }
        break;
    default: break;
    }
    return r;
}

// ---- meters and keys ------------------------------------------------------------

kerr_t View_SelChInsert::setContentsBySource() {
    // Just the visible base is served. Send meters are pointed by channel and return meters by the
    // patch value in a slot, which is why setLinkChInfo has to come first.
    const bool linked = linkState() != 0;
    PAWidget* base = linked ? m_BaseStereo : m_BaseMono;
    if (base == nullptr) return kFail;
    for (Widget_Meter* meter : base->findChildren<Widget_Meter*>()) {
        switch (meter->tag()) {
        case TAG_METER_OUT: (void)setInsOutMeterAccessor(meter, m_MonoCh); break;
        case TAG_METER_OUT_L: (void)setInsOutMeterAccessor(meter, m_LeftCh); break;
        case TAG_METER_OUT_R: (void)setInsOutMeterAccessor(meter, m_RightCh); break;
        case TAG_METER_IN:
        case TAG_METER_IN_L: (void)setInsInMeterAccessor(meter, SLOT_INSERT_IN_1); break;
        case TAG_METER_IN_R: (void)setInsInMeterAccessor(meter, SLOT_INSERT_IN_2); break;
        default: break;
        }
    }
    return 0;
}

// Categories not listed keep kind 26, the same kind the return meter uses for a source it has no
// meter for. An invalid channel leaves the meter on its old accessor.
kerr_t View_SelChInsert::setInsOutMeterAccessor(Widget_Meter* meter, const OrvaneChInfo& channel) {
    if (meter == nullptr || !channel.isValid()) return kFail;
    unsigned kind = 26;
    switch (channel.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT: kind = 0; break;
    case OrvaneChInfo::CH_CAT_AUX: kind = 3; break;
    case OrvaneChInfo::CH_CAT_STEREO: kind = 6; break;
    case OrvaneChInfo::CH_CAT_MATRIX: kind = 4; break;
    default: break;
    }
    meter->meterAccessor().set((OrvaneMeterPool::METER_KIND)kind, (OrvaneMeterPool::METERING_POINT)21,
                               (unsigned)channel.getId());
    meter->setMeterAccessor(&meter->meterAccessor());
    return 0;
}

kerr_t View_SelChInsert::setInsInMeterAccessor(Widget_Meter* meter, unsigned slot) {
    if (meter == nullptr) return kFail;
    // A slot without model data counts as patch value 0, so an unbound slot is handled like any
    // other value instead of being read.
    const PatchValue source(modelData(slot) != nullptr ? modelValueUInt(slot) : 0u);
    const unsigned category = source.getCategory();
    // Categories 10 to 12 map to kinds 20 to 22, so 11 becomes 21; any other category gets 26.
    const unsigned kind = category >= 10 && category <= 12 ? category + 10 : 26;
    meter->meterAccessor().set((OrvaneMeterPool::METER_KIND)kind, (OrvaneMeterPool::METERING_POINT)23,
                               source.getChannelNo());
    meter->setMeterAccessor(&meter->meterAccessor());
    return 0;
}

// The old states are cleared before the new one is added, so the key has a single state and does
// not collect one per update. A look number outside the table falls back to look 0.
kerr_t View_SelChInsert::setKeyLook(PAButton& key, unsigned look, bool strikeOut) {
    const SelChInsLook& l = kSelChInsLooks[look < 5 ? look : 0];
    (void)key.clearStates();
    (void)key.addState(KVariant(0), 13, l.colour, nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP, l.image, l.handled);
    key.setStrikeOut(strikeOut);
    key.update();
    return 0;
}

kerr_t View_SelChInsert::updateInsertImage() {
    const bool linked = linkState() != 0;
    // The results are joined by OR, which keeps the sign bit of a negative code: one failing key
    // makes the whole result negative, yet the remaining keys are still updated.
    kerr_t r = 0;
    if (linked) {
        r |= updateInsertOutButton(TAG_OUT_L);
        r |= updateInsertOutButton(TAG_OUT_R);
        r |= updateInsertInButton(TAG_IN_L);
        r |= updateInsertInButton(TAG_IN_R);
    } else {
        r |= updateInsertOutButton(TAG_OUT);
        r |= updateInsertInButton(TAG_IN);
    }
    return r;
}

// Title and look both come from the one packed patch value in the slot, so they cannot disagree.
// Tags of other keys are refused, as they would otherwise read the first slot.
kerr_t View_SelChInsert::updateInsertInButton(unsigned tag) {
    if (tag != TAG_IN && tag != TAG_IN_L && tag != TAG_IN_R) return kFail;
    auto* key = qobject_cast<PAButton*>(byTag(tag));
    if (key == nullptr) return kFail;
    const unsigned slot = tag == TAG_IN_R ? SLOT_INSERT_IN_2 : SLOT_INSERT_IN_1;
    const unsigned packed = modelData(slot) != nullptr ? modelValueUInt(slot) : 0u;
    key->setTitle(QString::fromStdString(PatchInfo(packed).toString(4)));
    unsigned look = 0;
    bool strike = false;
    switch (PatchValue(packed).getCategory()) {
    case 10: look = 1; break;
    case 11: look = 2; break;
    case 12:
        look = selChInsNetworkShown() ? 4 : 3;
        // Strikes the title out just for look 3, the gray Dante one.
        strike = look == 3;
        break;
    default: break;
    }
    return setKeyLook(*key, look, strike);
}

kerr_t View_SelChInsert::updateInsertOutButton(unsigned tag) {
    if (tag != TAG_OUT && tag != TAG_OUT_L && tag != TAG_OUT_R) return kFail;
    auto* key = qobject_cast<PAButton*>(byTag(tag));
    if (key == nullptr) return kFail;
    // Starts as no port, so a channel without a send patch still gets a title and look 0.
    OrvanePortInfo port(OrvanePortInfo::PORT_NONE, 0, 0);
    bool several = false, valid = true;
    const OrvaneChInfo& channel = sideChInfo(cnvTagIdToBaseCh(tag));
    // An invalid channel is not looked up at all, and after a failed lookup the port is set back
    // to none, so nothing half filled reaches the title or the look.
    if (!channel.isValid() || OrvaneGUIHelper::getInsOutPortInfo(channel, 0, port, several) < 0)
        (void)port.set(OrvanePortInfo::PORT_NONE, 0, 0);
    key->setTitle(OrvaneGUIHelper::getOutputPortName(port, several, valid));
    unsigned look = 0;
    switch (port.getCategory()) {
    case OrvanePortInfo::PORT_OMNI_OUT: look = 1; break;
    case OrvanePortInfo::PORT_USB_HOST_OUT: look = 2; break;
    case OrvanePortInfo::PORT_DANTE_OUT: look = selChInsNetworkShown() ? 4 : 3; break;
    default: break;
    }
    // The validity flag starts as true and is read after getOutputPortName has had it, so the
    // title has to be made before the look is set.
    return setKeyLook(*key, look, !valid);
}

// ---- insert point ---------------------------------------------------------------

QStringList View_SelChInsert::getInsertPointTable() const {
    // Input and aux channels offer all three points, stereo and matrix channels the first two,
    // without Post ON. Other categories get an empty list, which makes index lookups give -1 and
    // texts come out empty.
    QStringList choices;
    switch (m_chInfo.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT:
    case OrvaneChInfo::CH_CAT_AUX:
        for (const char* c : kSelChInsPointsFull) choices << QString::fromLatin1(c);
        break;
    case OrvaneChInfo::CH_CAT_STEREO:
    case OrvaneChInfo::CH_CAT_MATRIX:
        for (unsigned i = 0; i < 2; ++i) choices << QString::fromLatin1(kSelChInsPointsFull[i]);
        break;
    default: break;
    }
    return choices;
}

int View_SelChInsert::getInsertPointIndex(const QString& text) const { return getInsertPointTable().indexOf(text); }

QString View_SelChInsert::getInsertPointString(int index) const {
    const QStringList choices = getInsertPointTable();
    return index >= 0 && index < choices.size() ? choices[index] : QString();
}

// The parameter's own expression (kind 34); the collection's by kind when
// the slot has none.
const Expression::IExpression* View_SelChInsert::insertPointExpression() const {
    if (const Expression::IExpression* e = expression(SLOT_INSERT_POINT)) return e;
    const Expression::IExpressionCollection* expressions = expressionCollection();
    return expressions != nullptr ? expressions->get(kInsertPointKind) : nullptr;
}

// The text links the model and the popup: the raw value is turned into text here, and
// getInsertPointIndex then finds its row. A choice takes the reverse way in onPopupSelectChanged.
QString View_SelChInsert::insertPointText() const {
    return m_Accessor.text(modelData(SLOT_INSERT_POINT), insertPointExpression(), 1);
}

kerr_t View_SelChInsert::updateInsertPointButton() {
    if (modelData(SLOT_INSERT_POINT) == nullptr) return kFail;
    auto* key = qobject_cast<PAButton*>(byTag(TAG_POINT_KEY));
    if (key == nullptr) return kFail;
    const QString text = insertPointText();
    key->setTitle(text);
    key->update();
    // Keeps an existing popup in step when the value changes from elsewhere. The index is -1 if
    // the text is not among the channel's choices.
    if (m_Popup != nullptr) (void)m_Popup->setSelectIndex(getInsertPointIndex(text));
    return 0;
}

void View_SelChInsert::showInsertPointPopup(PAButton*) {
    PAWidget* base = byTag(TAG_POINT_BASE);
    PAWidget* key = byTag(TAG_POINT_KEY);
    if (base == nullptr || key == nullptr) return;
    const QStringList choices = getInsertPointTable();
    const int height = Widget_PopupMenu::getHeight((unsigned)choices.size());
    // The previous popup goes first, because the pointer is overwritten below and there should be
    // one popup at a time.
    delete m_Popup.data();
    const int current = modelData(SLOT_INSERT_POINT) != nullptr ? getInsertPointIndex(insertPointText()) : 0;
    const int centre = key->mapTo(this, key->rect().center()).x();
    const int top = base->mapTo(this, QPoint(0, 0)).y() - height;
    // Both corners belong to the rectangle, so it is 127 + 126 + 1 = 254 wide and exactly as high
    // as the menu. With a key centre at 409 it spans 282 to 535, and its last row ends right above
    // the insert point base.
    const QRect area(QPoint(centre - 127, top), QPoint(centre + 126, top + height - 1));
    m_Popup = new (std::nothrow) Widget_PopupMenu(*this, area, choices, current, 13);
    // The non-throwing new returns null when memory runs out; the page then simply opens no popup.
    if (m_Popup == nullptr) return;
    connect(m_Popup.data(), &Widget_PopupMenu::selected, this, &View_SelChInsert::onPopupSelectChanged);
    (void)m_Popup->setNozzle(Widget_PopupMenu::NOZZLE_BOTTOM, 117);
    (void)m_Popup->show(true);
}

// Writes the choice by its text, so the expression and not the row number decides the stored
// value. The key's title is not touched here: it is updated when the insert point slot reports the
// change.
void View_SelChInsert::onPopupSelectChanged(int32_t index) {
    if (modelData(SLOT_INSERT_POINT) == nullptr) return;
    const QString text = getInsertPointString(index);
    // A category without choices writes nothing.
    if (text.isEmpty()) return;
    (void)m_Accessor.setText(modelData(SLOT_INSERT_POINT), insertPointExpression(), text);
}

// ---- patch pages and the on key -------------------------------------------------

void View_SelChInsert::openPatchPage(PAButton* key, const char* view) {
    if (key == nullptr) return;
    // The tag gives the side and the side the channel. With a linked pair the right key therefore
    // opens the page for the right channel, even when the left one is selected.
    const unsigned side = cnvTagIdToBaseCh(key->tag());
    if (side == SIDE_NONE) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_RightButton"), QStringLiteral("View_SelChInsert"));
    options.insert(QStringLiteral("_SelectedChannel"), QVariant(sideChInfo(side).toData()));
    (void)getGUISystem().sendOpenViewEvent(QString::fromLatin1(view), options, true);
}

void View_SelChInsert::onReleasedInsertOut(PAButton* key) { openPatchPage(key, "View_SettingPatchInsertOut"); }

void View_SelChInsert::onReleasedInsertIn(PAButton* key) { openPatchPage(key, "View_SettingPatchInsertIn"); }

void View_SelChInsert::onInsOnDelegatePaintEvent(PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    auto* key = qobject_cast<PAButton*>(widget);
    const OrvaneInsertActiveOnBlinkTimer* timer = OrvaneInsertActiveOnBlinkTimer::getInstance();
    const int phase = timer->blinkPhase();
    // The blinking face is drawn just for the on key, while the insert is switched on, the timer
    // is blinking and its phase is 0 or 1. In all other cases the event is handed back as not
    // consumed. The null test has to stay first, since the later ones use the key.
    if (key == nullptr || key->tag() != TAG_INSERT_ON || key->modelValueUInt(0) == 0 || !timer->isBlink() ||
        phase < 0 || phase > 1) {
        returnConsumed = false;
        return;
    }
    QPainter p(key);
    const QString image = phase == 0 ? QStringLiteral(":/SelChView/Insert/INSERT_bt_INSERT_off")
                                     : QStringLiteral(":/SelChView/Insert/INSERT_bt_INSERT_on");
    // Phase 0 shows the off image and phase 1 the on image, and the title is drawn afterwards so
    // that the image does not cover it.
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), image);
    const QColor colour(phase == 0 ? QStringLiteral("#a6a6a6") : QStringLiteral("#FFFFFF"));
    (void)UIWidgets::DrawHelper::drawText(p, key->rect(), key->title(), 13, colour, kCentred);
}

}  // namespace ORVANE
