/*
 * Shows and edits the setup of buses in pairs: stereo or two mono, pan link, and the send point or
 * bus type. Buttons are known by number alone: tables map a category and a pair to a tag, and the
 * same tables turn a pressed tag back into a channel, where pair p starts at channel 2p. A press
 * goes to the link control or to the model, and the buttons follow from the change notices or from
 * a full refresh. The product type, read once in the constructor, decides which headers, slots and
 * handlers are used, so it has to be known before anything else is built.
 */
#include "OrvaneGUI/Setting/View_SettingBus.h"

#include <vector>

#include <QPainter>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingScrollBar_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"

namespace ORVANE {

namespace {

using UIWidgets::PaintStateInfo;
typedef OrvaneWidgetFactory F;
typedef OrvaneChInfo C;

// Pair p of a category has the buttons first + p, up to last; first 0:
// none of that kind.
struct BusTagRange {
    unsigned int first;
    unsigned int last;
    // Gives 0 past the end, which the loops use as their stop: for {2, 5}, pair 0 gives 2, pair 3
    // gives 5 and pair 4 gives 0.
    unsigned int tagOf(unsigned int pair) const { return first != 0 && first + pair <= last ? first + pair : 0; }
    // The test for first keeps an unused {0, 0} range from matching tag 0.
    bool contains(unsigned int tag) const { return first != 0 && tag >= first && tag <= last; }
};

// The stereo, mono and link buttons of one category. The same pair number picks matching buttons
// from all three ranges.
struct BusButtonTagRow {
    int category;
    BusTagRange stereo;
    BusTagRange mono;
    BusTagRange link;
};
// Ranges must not overlap, since a pressed tag is looked up through all the rows. They must also
// stay inside the limits in initButtons: stereo and mono within 1 to 13, link within 14 to 25. The
// extended category has link buttons only.
const BusButtonTagRow BusButtonTagTable[3] = {
    {C::CH_CAT_AUX, {2, 5}, {6, 9}, {14, 17}},
    {C::CH_CAT_AUX_EXT, {0, 0}, {0, 0}, {18, 23}},
    {C::CH_CAT_MATRIX, {10, 11}, {12, 13}, {24, 25}},
};

// The buttons that choose the send point of a category, with the address patterns behind them.
// "%0" in a pattern is the place of the channel number.
struct SendPointButtonRow {
    int category;
    const char* sendPoint;
    const char* busType;
    BusTagRange preEQ;
    BusTagRange preFader;
    BusTagRange fixed;
};
// The matrix row has no bus type pattern and no fixed range, so it can offer just the two send
// points.
const SendPointButtonRow SendPointButtonTable[2] = {
    {C::CH_CAT_AUX, "/Mixing/Mix:%0/SendPoint:0/Pre:0", "/Mixing/Mix:%0/BusType:0", {26, 29}, {32, 35}, {38, 41}},
    {C::CH_CAT_MATRIX, "/Mixing/Matrix:%0/SendPoint:0/Pre:0", nullptr, {30, 30}, {36, 37}, {0, 0}},
};

// Null for a category without a row; callers that take the category from outside test for it.
const BusButtonTagRow* busTagRow(unsigned int category) {
    for (const BusButtonTagRow& r : BusButtonTagTable)
        if ((unsigned int)r.category == category) return &r;
    return nullptr;
}

// The extended category has no row here, so it gives null, and getBusType then answers with a
// default.
const SendPointButtonRow* sendPointRow(unsigned int category) {
    for (const SendPointButtonRow& r : SendPointButtonTable)
        if ((unsigned int)r.category == category) return &r;
    return nullptr;
}

// The position in this array is the slot number, which the switch in modelValueChanged relies on.
// The addresses name no channel, so one slot serves a whole category and the channel is taken from
// the change notice.
const char kBusSlotAddresses[8][40] = {
    "/Mixing/Mix/Signal/PanLink",  "/Mixing/StMix/Signal/PanLink",  "/Mixing/Matrix/Signal/PanLink",
    "/Mixing/Mix/Signal/Relation", "/Mixing/Matrix/Signal/Relation", "/Mixing/Mix/BusType",
    "/Mixing/Mix/SendPoint/Pre",   "/Mixing/Matrix/SendPoint/Pre",
};
// Written and compared with sizeof, so the closing zero byte is part of the value: 5 bytes here
// and 6 for the fixed text. Both sides must keep to that form or the comparison fails.
const char kBusVari[] = "VARI";
const char kBusFixed[] = "FIXED";
const char kBusLineColour[] = "#808080";
const char kBusLabelColour[] = "#bebebe";
const char kBusLabelBackground[] = "#242424";

// An unknown product, PRODUCT_NONE, gets the same page as the two named ones.
bool isBusDravProduct(unsigned int type) { return type == PRODUCT_NONE || type == PRODUCT_RV8S || type == PRODUCT_RV8; }

// Fills the channel into a pattern: channel 4 in "/Mixing/Mix:%0/BusType:0" gives
// "/Mixing/Mix:4/BusType:0".
QString busAddress(const char* pattern, unsigned int channel) {
    return QString::fromLatin1(pattern).replace(QLatin1String("%0"), QString::number(channel));
}

// The first element of the changed parameter's channel indexes; false when
// it has none.
bool busChannelOf(const ModelFramework::IModelData& data, unsigned int& channel) {
    std::vector<unsigned int> indices;
    // An error code and an empty list are treated alike, so indices[0] is read only when it
    // exists.
    if (data.chVector(indices) < 0 || indices.empty()) return false;
    channel = indices[0];
    return true;
}

#define BUS_LABEL(name, font, align, title) \
    const UIWidgets::PALabelData name = {false, font, kBusLabelColour, align, title, {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, kBusLabelBackground}}
BUS_LABEL(kBusSignalType, 12, 0x84, "Signal Type");
BUS_LABEL(kBusSendPoint, 12, 0x84, "Pre Fader Send Point / Bus Type");
BUS_LABEL(kBusPanLink, 12, 0x84, "Pan Link");
BUS_LABEL(kBusVariLabel, 6, 0x84, "Vari");
BUS_LABEL(kBusMix12, 12, 0x81, "MIX 1/2");
BUS_LABEL(kBusMix34, 12, 0x81, "MIX 3/4");
BUS_LABEL(kBusMix56, 12, 0x81, "MIX 5/6");
BUS_LABEL(kBusMtrx12, 12, 0x81, "MTRX 1/2");
BUS_LABEL(kBusKRSignalType, 12, 0x81, "Signal Type");
BUS_LABEL(kBusKRSendPoint, 12, 0x81, "Pre Fader Send Point");
BUS_LABEL(kBusKRPanLink, 12, 0x81, "Pan Link");
BUS_LABEL(kBusKRLevelLink, 12, 0x81, "STEREO/SUB Level Link");
#undef BUS_LABEL

// A button of local state in one image family: state 0 off, state 1 on.
#define BUS_BUTTON(name, model, title, off, offHandled, on, onHandled)                                             \
    const UIWidgets::PAButtonData name = {                                                                     \
        UIWidgets::PAButton::ToggleOnRelease,                                                                  \
        model,                                                                                                 \
        title,                                                                                                 \
        0x84,                                                                                                  \
        2,                                                                                                     \
        {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, off, offHandled}, \
         {KVariant(1), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, on, onHandled}},   \
        0}
// The parts of a button row: pressed, both states show the lit part pressed.
#define BUS_PART_BUTTON(name, title, part)                                                                     \
    BUS_BUTTON(name, false, title, ":/Common/Button/bt_" part "_off", ":/Common/Button/bt_" part "_on_handled", \
               ":/Common/Button/bt_" part "_on", ":/Common/Button/bt_" part "_on_handled")
BUS_PART_BUTTON(kBusStereo, "Stereo", "l");
BUS_PART_BUTTON(kBusMono, "Mono x2", "r");
BUS_PART_BUTTON(kBusPreEQ, "Pre EQ", "l");
// Pre Fader comes in two shapes: a middle part where Fixed follows it, and a right end for the
// matrix row, which stops there.
BUS_PART_BUTTON(kBusPreFaderCentre, "Pre Fader", "c");
BUS_PART_BUTTON(kBusPreFaderRight, "Pre Fader", "r");
BUS_PART_BUTTON(kBusFixedButton, "Fixed", "r");
BUS_BUTTON(kBusLink, false, "LINK", ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled", ":/Common/Button/bt_on",
           ":/Common/Button/bt_on_handled");
// The one button record here with its second argument true; the layout row that uses it also
// carries a parameter address. The other buttons have no address, and this view sets their state
// itself.
BUS_BUTTON(kBusLevelLink, true, "LINK", ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled",
           ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled");
#undef BUS_PART_BUTTON
#undef BUS_BUTTON

#define BUS_ROW(type, tag, x, y, w, h, record) \
    {F::type, nullptr, tag, x, y, w, h, nullptr, nullptr, nullptr, true, false, true, nullptr, nullptr, record, nullptr}
// A button without an address and with a fixed height of 42, so the tag is its only link to the
// tables above.
#define BUS_KEY(tag, x, y, w, record) \
    {F::WT_BUTTON, nullptr, tag, x, y, w, 42, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr, record, nullptr}
// The two "Vari" captions stand over the Pre EQ and Pre Fader columns of kBusRows and share their
// x and width, 355 and 457 at 102 each. Move them together.
const F::WidgetData kBusHeaderDrav[] = {
    BUS_ROW(WT_LABEL, 0, 139, 89, 190, 37, &kBusSignalType),
    BUS_ROW(WT_LABEL, 0, 363, 90, 310, 34, &kBusSendPoint),
    BUS_ROW(WT_LABEL, 0, 686, 90, 78, 34, &kBusPanLink),
    BUS_ROW(WT_LABEL, 0, 355, 121, 102, 15, &kBusVariLabel),
    BUS_ROW(WT_LABEL, 0, 457, 121, 102, 15, &kBusVariLabel),
    {}};

const UIWidgets::PAScrollAreaData kBusKRArea = {Qt::Vertical, 53, 50};
const UIWidgets::PABaseData kBusKRShadeTop = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/Log/log_ttl_shade_top"}};
const UIWidgets::PABaseData kBusKRShadeBottom = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/Log/log_shade_btm"}};
// Used for the other products. The name "ScrollArea" is what setDefaultFocus searches for. The
// level link button has tag 42, above the ranges wired in initButtons, and works through its own
// address.
const F::WidgetData kBusHeaderKR[] = {
    BUS_ROW(WT_LABEL, 0, 225, 50, 106, 34, &kBusKRSignalType),
    BUS_ROW(WT_LABEL, 0, 417, 50, 196, 34, &kBusKRSendPoint),
    BUS_ROW(WT_LABEL, 0, 638, 50, 84, 34, &kBusKRPanLink),
    BUS_ROW(WT_LABEL, 0, 340, 360, 280, 42, &kBusKRLevelLink),
    {F::WT_BUTTON, "LINK", 42, 638, 360, 75, 42, "/Mixing/Mono:0/Fader:0/LevelLinkWithSt:0", nullptr, nullptr, true,
     true, false, nullptr, nullptr, &kBusLevelLink, nullptr},
    {F::WT_SCROLL_AREA, "ScrollArea", 0, 70, 85, 655, 255, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kBusKRArea, nullptr},
    {F::WT_SCROLL_BAR, "ScrollBar", 0, 725, 85, 33, 255, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kSettingScrollBar, nullptr},
    {F::WT_BASE, nullptr, 0, 0, 85, 800, 9, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kBusKRShadeTop, nullptr},
    {F::WT_BASE, nullptr, 0, 0, 332, 800, 8, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kBusKRShadeBottom, nullptr},
    {}};

// One row per pair, 53 pixels apart, used for both kinds of product. Tags are the first of a range
// plus the pair: MIX 3/4 is pair 1 and so has 3, 7, 27, 33, 39 and 15. Some tags of the ranges,
// such as 11 and 18, have no button in this table; the lookup gives null for them and the update
// code passes over it.
const F::WidgetData kBusRows[] = {
    BUS_ROW(WT_LABEL, 0, 30, 145, 90, 42, &kBusMix12),
    BUS_KEY(2, 136, 145, 94, &kBusStereo),
    BUS_KEY(6, 230, 145, 94, &kBusMono),
    BUS_KEY(26, 355, 145, 102, &kBusPreEQ),
    BUS_KEY(32, 457, 145, 102, &kBusPreFaderCentre),
    BUS_KEY(38, 559, 145, 102, &kBusFixedButton),
    BUS_KEY(14, 688, 145, 78, &kBusLink),
    BUS_ROW(WT_LABEL, 0, 30, 198, 90, 42, &kBusMix34),
    BUS_KEY(3, 136, 198, 94, &kBusStereo),
    BUS_KEY(7, 230, 198, 94, &kBusMono),
    BUS_KEY(27, 355, 198, 102, &kBusPreEQ),
    BUS_KEY(33, 457, 198, 102, &kBusPreFaderCentre),
    BUS_KEY(39, 559, 198, 102, &kBusFixedButton),
    BUS_KEY(15, 688, 198, 75, &kBusLink),
    BUS_ROW(WT_LABEL, 0, 30, 251, 90, 42, &kBusMix56),
    BUS_KEY(4, 136, 251, 94, &kBusStereo),
    BUS_KEY(8, 230, 251, 94, &kBusMono),
    BUS_KEY(28, 355, 251, 102, &kBusPreEQ),
    BUS_KEY(34, 457, 251, 102, &kBusPreFaderCentre),
    BUS_KEY(40, 559, 251, 102, &kBusFixedButton),
    BUS_KEY(16, 688, 251, 75, &kBusLink),
    BUS_ROW(WT_LABEL, 0, 30, 304, 90, 42, &kBusMtrx12),
    BUS_KEY(10, 136, 304, 94, &kBusStereo),
    BUS_KEY(12, 230, 304, 94, &kBusMono),
    BUS_KEY(30, 355, 304, 102, &kBusPreEQ),
    BUS_KEY(36, 457, 304, 102, &kBusPreFaderRight),
    BUS_KEY(24, 688, 304, 75, &kBusLink),
    {}};
#undef BUS_KEY
#undef BUS_ROW

}  // namespace

View_SettingBus::View_SettingBus(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSetting(info, parent) {
    setObjectName(QStringLiteral("View_SettingBus"));
    // Read before the slots, the header table and the button wiring, which all depend on it.
    m_ProductType = (unsigned int)OrvaneProductInfo::getInstance()->productType();
    (void)m_LinkControl.initialize(m_FieldCollection);
    // Pan link and relation slots used by all products. The matrix pan link, the bus type and both
    // send points follow for the first kind of product only.
    for (unsigned int slot : {0u, 1u, 3u, 4u}) setParameterName(QString::fromLatin1(kBusSlotAddresses[slot]), slot, true);
    if (isBusDravProduct(m_ProductType))
        for (unsigned int slot : {2u, 5u, 6u, 7u})
            setParameterName(QString::fromLatin1(kBusSlotAddresses[slot]), slot, true);
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_bussetup"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, isBusDravProduct(m_ProductType) ? kBusHeaderDrav : kBusHeaderKR);
    (void)factory.create(this, kBusRows);
    // Has to come after both factory calls, as it connects the buttons they made.
    initButtons();
}

View_SettingBus::~View_SettingBus() = default;

// Tag 0 means "no button" in the ranges and is also the tag of the labels, so it is refused before
// the search. A widget of another kind with the right tag gives null through the cast.
UIWidgets::PAButton* View_SettingBus::buttonByTag(unsigned int tag) const {
    return tag != 0 ? qobject_cast<UIWidgets::PAButton*>(findChildByTag(tag, 0xFFFFFFFF)) : nullptr;
}

// Connects each button by its tag range. The stereo, mono and send point buttons are choices
// within a group, so they also get confirmStateChange; a pan link button may be switched off by a
// second press and does not.
void View_SettingBus::initButtons() {
    const bool drav = isBusDravProduct(m_ProductType);
    for (UIWidgets::PAButton* b : findChildren<UIWidgets::PAButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        const unsigned int tag = b->tag();
        // For the other products the matrix pan link and all send point buttons stay unconnected.
        // The level link button, 42, is passed over too.
        if (!drav && tag >= 24) continue;
        if (tag >= 1 && tag <= 13) {
            connect(b, &UIWidgets::PAButton::released, this, &View_SettingBus::releasedButtonStLink);
            connect(b, &UIWidgets::PAButton::confirmStateChange, this, &View_SettingBus::confirmStateChange);
        } else if (tag >= 14 && tag <= 25) {
            connect(b, &UIWidgets::PAButton::released, this, &View_SettingBus::releasedButtonPanLink);
        } else if (tag >= 26 && tag <= 41) {
            connect(b, &UIWidgets::PAButton::released, this, &View_SettingBus::releasedButtonSendPointBusType);
            connect(b, &UIWidgets::PAButton::confirmStateChange, this, &View_SettingBus::confirmStateChange);
        }
    }
}

// True when the extended AUX category has at least one channel.
bool View_SettingBus::isExpandAuxMode() { return OrvaneChInfo::getAUXExtChNum(false) != 0; }

kerr_t View_SettingBus::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    return result;
}

// Sets all buttons anew from the link control and the model, so it does not matter which notices
// came before. The matrix pan links and the send points are left out for products whose slots were
// not registered.
kerr_t View_SettingBus::eventRefresh() {
    const kerr_t result = View_AbstractSetting::eventRefresh();
    (void)setSignalTypeButtons();
    (void)setPanLinkButtons(C::CH_CAT_AUX);
    // Without extended channels there is nothing to read, and the buttons are hidden below.
    if (isExpandAuxMode()) (void)setPanLinkButtons(C::CH_CAT_AUX_EXT);
    if (isBusDravProduct(m_ProductType)) {
        (void)setPanLinkButtons(C::CH_CAT_MATRIX);
        (void)setSendPointBusTypeButtons();
    }
    (void)setShowOrHideWidget(isExpandAuxMode());
    return result;
}

// Fails when another view has the focus, so that focus is not taken from it. It also fails when
// the header in use has no scroll area.
kerr_t View_SettingBus::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    UIWidgets::PAScrollArea* area = findChild<UIWidgets::PAScrollArea*>(QStringLiteral("ScrollArea"));
    if (area == nullptr) return kFail;
    area->setFocus(Qt::OtherFocusReason);
    return 0;
}

// Lights one button of each stereo and mono pair, judged by the left channel. Pair 2 of AUX is
// channel 4, with tags 4 and 8. Both categories have a row in the table, so the pointer needs no
// test.
kerr_t View_SettingBus::setSignalTypeButtons() {
    for (unsigned int category : {(unsigned int)C::CH_CAT_AUX, (unsigned int)C::CH_CAT_MATRIX}) {
        const BusButtonTagRow* row = busTagRow(category);
        for (unsigned int pair = 0; row->stereo.tagOf(pair) != 0; ++pair) {
            const OrvaneChInfo channel((int)category, (int)(2 * pair), false);
            // A pair the product does not have keeps its buttons as they are.
            if (!channel.isValid()) continue;
            const bool stereo = m_LinkControl.isStereoLink(channel);
            if (UIWidgets::PAButton* b = buttonByTag(row->stereo.tagOf(pair))) {
                (void)b->changeState(stereo ? 1 : 0, false);
                b->update();
            }
            if (UIWidgets::PAButton* b = buttonByTag(row->mono.tagOf(pair))) {
                (void)b->changeState(stereo ? 0 : 1, false);
                b->update();
            }
        }
    }
    return 0;
}

// Sets three things on each link button: it is hidden on a fixed bus, enabled only while the pair
// is stereo, and lit when the pan link is on. A category without a row changes nothing.
kerr_t View_SettingBus::setPanLinkButtons(unsigned int category) {
    const BusButtonTagRow* row = busTagRow(category);
    if (row == nullptr) return 0;
    for (unsigned int pair = 0; row->link.tagOf(pair) != 0; ++pair) {
        UIWidgets::PAButton* b = buttonByTag(row->link.tagOf(pair));
        const OrvaneChInfo channel((int)category, (int)(2 * pair), false);
        if (b == nullptr || !channel.isValid()) continue;
        // Extended channels have no send point parameters here, so they are given a choice that
        // keeps the button visible.
        const unsigned int choice = category == (unsigned int)C::CH_CAT_AUX_EXT ? (unsigned int)CHOICE_PRE_FADER
                                                                                 : getBusType(category, 2 * pair);
        b->setVisible(choice != CHOICE_FIXED);
        b->setEnabled(m_LinkControl.isStereoLink(channel));
        (void)b->changeState(m_LinkControl.isPanLink(channel) ? 1 : 0, true);
        b->update();
    }
    return 0;
}

// Lights the button that fits the stored send point and bus type of each pair, and puts the others
// of the row out.
kerr_t View_SettingBus::setSendPointBusTypeButtons() {
    for (unsigned int category : {(unsigned int)C::CH_CAT_AUX, (unsigned int)C::CH_CAT_MATRIX}) {
        const SendPointButtonRow* row = sendPointRow(category);
        const unsigned int pairs = category == (unsigned int)C::CH_CAT_AUX ? 4 : 1;
        for (unsigned int pair = 0; pair < pairs; ++pair) {
            const unsigned int choice = getSendPointBusType(row->sendPoint, row->busType, 2 * pair);
            const unsigned int tags[3] = {row->preEQ.tagOf(pair), row->preFader.tagOf(pair), row->fixed.tagOf(pair)};
            // The number of the loop is compared with the choice, so the order of the tags array
            // must match the values of CHOICE_PRE_EQ, CHOICE_PRE_FADER and CHOICE_FIXED. The
            // matrix has no fixed button: its tag is 0 and the lookup gives null.
            for (unsigned int kind = 0; kind < 3; ++kind) {
                if (UIWidgets::PAButton* b = buttonByTag(tags[kind])) {
                    (void)b->changeState(choice == kind ? 1 : 0, false);
                    b->update();
                }
            }
        }
    }
    return 0;
}

kerr_t View_SettingBus::setShowOrHideWidget(bool show) {
    for (UIWidgets::PAButton* b : findChildren<UIWidgets::PAButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        const unsigned int tag = b->tag();
        // Tags 18 to 23 are the pan links of the extended channels. The call changes only
        // visibility, not state.
        if ((tag >= 18 && tag <= 23) || (tag >= 47 && tag <= 52) || tag == 55) b->setVisible(show);
    }
    return 0;
}

kerr_t View_SettingBus::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t result = View_AbstractSetting::modelValueChanged(index, data);
    // The index is a position in kBusSlotAddresses.
    switch (index) {
        case 0: (void)changePanLink(data, C::CH_CAT_AUX); break;
        case 1: (void)changePanLink(data, C::CH_CAT_AUX_EXT); break;
        case 2: (void)changePanLink(data, C::CH_CAT_MATRIX); break;
        case 3: (void)changeSignalType(data, C::CH_CAT_AUX); break;
        case 4: (void)changeSignalType(data, C::CH_CAT_MATRIX); break;
        // Bus type and send point share one group of buttons, so either change leads to the same
        // update. The pan link buttons follow because a fixed bus hides them. The matrix has no
        // fixed choice, so its case does without this.
        case 5:
        case 6:
            (void)changeSendPointBusType(data, C::CH_CAT_AUX);
            (void)setPanLinkButtons(C::CH_CAT_AUX);
            break;
        case 7: (void)changeSendPointBusType(data, C::CH_CAT_MATRIX); break;
        default: break;
    }
    return result;
}

// Updates the one link button of the changed pair. The value comes from the notice itself: AUX
// channel 4 is pair 2 and so tag 16, while extended channel 4 is tag 20.
kerr_t View_SettingBus::changePanLink(const ModelFramework::IModelData& data, unsigned int category) {
    unsigned int channel = 0;
    if (!busChannelOf(data, channel)) return kFail;
    // A pair is shown by its even channel; the notice for the odd one is accepted and ignored.
    if (channel % 2 != 0) return 0;
    bool ok = false;
    const unsigned int value = data.value(false, nullptr).toUInt32(&ok);
    // A value that does not convert leaves the button untouched.
    if (!ok) return kFail;
    const BusButtonTagRow* row = busTagRow(category);
    if (UIWidgets::PAButton* b = row != nullptr ? buttonByTag(row->link.tagOf(channel / 2)) : nullptr) {
        (void)b->changeState((int)value, true);
        b->update();
    }
    return 0;
}

// Any relation other than 0 counts as stereo. For AUX channel 2 with relation 1, tag 3 goes on,
// tag 7 goes off and the link button 15 is enabled.
kerr_t View_SettingBus::changeSignalType(const ModelFramework::IModelData& data, unsigned int category) {
    unsigned int channel = 0;
    if (!busChannelOf(data, channel)) return kFail;
    if (channel % 2 != 0) return 0;
    bool ok = false;
    const unsigned int relation = data.value(false, nullptr).toUInt32(&ok);
    if (!ok) return kFail;
    const BusButtonTagRow* row = busTagRow(category);
    if (row == nullptr) return 0;
    const unsigned int pair = channel / 2;
    if (UIWidgets::PAButton* b = buttonByTag(row->stereo.tagOf(pair))) {
        (void)b->changeState(relation != 0 ? 1 : 0, false);
        b->update();
    }
    if (UIWidgets::PAButton* b = buttonByTag(row->mono.tagOf(pair))) {
        (void)b->changeState(relation == 0 ? 1 : 0, false);
        b->update();
    }
    // A pan link needs a stereo pair, so the button follows the relation. Its lit state is left to
    // the pan link notice.
    if (UIWidgets::PAButton* b = buttonByTag(row->link.tagOf(pair))) b->setEnabled(relation != 0);
    return 0;
}

// Takes only the channel from the notice. The choice depends on two parameters, so it is read
// again from the model whichever of them changed.
kerr_t View_SettingBus::changeSendPointBusType(const ModelFramework::IModelData& data, unsigned int category) {
    unsigned int channel = 0;
    if (!busChannelOf(data, channel)) return kFail;
    if (channel % 2 != 0) return 0;
    const SendPointButtonRow* row = sendPointRow(category);
    if (row == nullptr) return 0;
    const unsigned int pair = channel / 2;
    const unsigned int choice = getSendPointBusType(row->sendPoint, row->busType, channel);
    const unsigned int tags[3] = {row->preEQ.tagOf(pair), row->preFader.tagOf(pair), row->fixed.tagOf(pair)};
    for (unsigned int kind = 0; kind < 3; ++kind) {
        if (UIWidgets::PAButton* b = buttonByTag(tags[kind])) {
            (void)b->changeState(choice == kind ? 1 : 0, false);
            b->update();
        }
    }
    return 0;
}

// A category without send points gives 1, which callers take as not fixed, so its link buttons
// stay visible.
unsigned int View_SettingBus::getBusType(unsigned int category, unsigned int channel) const {
    const SendPointButtonRow* row = sendPointRow(category);
    return row != nullptr ? getSendPointBusType(row->sendPoint, row->busType, channel) : 1u;
}

// Turns two stored values into one choice. A fixed bus type wins over the send point; only if it
// is not fixed does the pre value decide. A pre value that is neither of the two known ones gives
// CHOICE_NONE.
unsigned int View_SettingBus::getSendPointBusType(const char* sendPointPattern, const char* busTypePattern,
                                                  unsigned int channel) const {
    if (sendPointPattern == nullptr) return CHOICE_NONE;
    const unsigned int pre = modelValue(busAddress(sendPointPattern, channel)).toUInt32();
    // Without a pattern the address is empty and reads as invalid.
    const KVariant busType =
        modelValue(busTypePattern != nullptr ? busAddress(busTypePattern, channel) : QString());
    if (busType == KVariant(kBusFixed, sizeof kBusFixed)) return CHOICE_FIXED;
    if (pre == kPreEQValue) return CHOICE_PRE_EQ;
    if (pre == kPreFaderValue) return CHOICE_PRE_FADER;
    return CHOICE_NONE;
}

// Writes a choice back as the one or two parameters behind it. The result says only whether the
// choice was a known one: releasedButtonSendPointBusType uses the failure to go on to the next
// row, and the results of the writes are not passed on.
kerr_t View_SettingBus::setSendPointBusType(const char* sendPointPattern, const char* busTypePattern,
                                            unsigned int channel, unsigned int choice) {
    const QString sendPoint = sendPointPattern != nullptr ? busAddress(sendPointPattern, channel) : QString();
    const QString busType = busTypePattern != nullptr ? busAddress(busTypePattern, channel) : QString();
    switch (choice) {
        case CHOICE_PRE_EQ:
        case CHOICE_PRE_FADER:
            // Either send point needs the variable bus type, because a bus left fixed would still
            // read as CHOICE_FIXED.
            if (!busType.isEmpty()) (void)setModelValue(busType, KVariant(kBusVari, sizeof kBusVari));
            (void)setModelValue(sendPoint, KVariant(choice == CHOICE_PRE_EQ ? kPreEQValue : kPreFaderValue));
            return 0;
        // The stored send point is not touched, so it is still there when the bus becomes variable
        // again.
        case CHOICE_FIXED:
            if (!busType.isEmpty()) (void)setModelValue(busType, KVariant(kBusFixed, sizeof kBusFixed));
            return 0;
        default: return kFail;
    }
}

// Acts only on a button that is in state 1. For null or a button in state 0 the flag keeps the
// value the caller gave it.
void View_SettingBus::confirmStateChange(UIWidgets::PAButton* pButton, bool& returnConsumed) {
    // An active choice stays on when pressed again.
    if (pButton != nullptr && pButton->currentState() == 1) returnConsumed = false;
}

// Makes or breaks the stereo link of the pressed pair. A button whose state already holds does
// nothing. After success the buttons are not set here but through changeSignalType when the
// relation changes.
void View_SettingBus::releasedButtonStLink(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    const unsigned int tag = pButton->tag();
    int category = C::CH_CAT_NONE;
    int id = -1;
    bool stereo = false;
    // Finds the pair from the tag: 8 lies in the AUX mono range from 6, so the left channel is 2 *
    // (8 - 6) = 4. A tag in no range leaves the category at none and the id at -1, and the
    // validity test below ends the call.
    for (const BusButtonTagRow& row : BusButtonTagTable) {
        if (row.stereo.contains(tag)) {
            category = row.category, id = (int)(2 * (tag - row.stereo.first)), stereo = true;
        } else if (row.mono.contains(tag)) {
            category = row.category, id = (int)(2 * (tag - row.mono.first));
        }
    }
    const OrvaneChInfo left(category, id, false);
    if (!left.isValid()) return;
    const bool linked = m_LinkControl.isStereoLink(left);
    kerr_t result = 0;
    if (stereo) {
        if (linked) return;
        // The partner is the next channel, so pair 2 links channels 4 and 5.
        result = m_LinkControl.makeStereoLink(left, OrvaneChInfo(category, id + 1, false));
    } else {
        if (!linked) return;
        result = m_LinkControl.breakStereoLink(left);
    }
    // The press was turned down, so the pressed button goes back to off.
    if (result < 0) {
        (void)pButton->changeState(0, false);
        pButton->update();
    }
}

// Toggles the pan link: what is done depends on the current link, not on the look of the button.
// Tag 19 is in the extended range from 18 and gives channel 2.
void View_SettingBus::releasedButtonPanLink(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    const unsigned int tag = pButton->tag();
    int category = C::CH_CAT_NONE;
    int id = -1;
    for (const BusButtonTagRow& row : BusButtonTagTable)
        if (row.link.contains(tag)) category = row.category, id = (int)(2 * (tag - row.link.first));
    const OrvaneChInfo channel(category, id, false);
    if (!channel.isValid()) return;
    const kerr_t result =
        m_LinkControl.isPanLink(channel) ? m_LinkControl.breakPanLink(channel) : m_LinkControl.makePanLink(channel);
    // After a failure the link is read once more, so the button shows what really holds and not
    // what was asked for.
    if (result != 0) {
        (void)pButton->changeState(m_LinkControl.isPanLink(channel) ? 1 : 0, false);
        pButton->update();
    }
}

// Tries the rows in turn. For tag 33 the AUX row gives kind 1 and channel 2 * (33 - 32) = 2. For
// tag 36 the AUX row matches nothing, so the choice stays none, the write is refused and the
// matrix row gets its turn.
void View_SettingBus::releasedButtonSendPointBusType(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    const unsigned int tag = pButton->tag();
    for (const SendPointButtonRow& row : SendPointButtonTable) {
        unsigned int choice = CHOICE_NONE;
        unsigned int channel = 0;
        const BusTagRange* ranges[3] = {&row.preEQ, &row.preFader, &row.fixed};
        for (unsigned int kind = 0; kind < 3; ++kind) {
            if (ranges[kind]->contains(tag)) choice = kind, channel = 2 * (tag - ranges[kind]->first);
        }
        if (setSendPointBusType(row.sendPoint, row.busType, channel, choice) >= 0) return;
    }
}

// Draws the grid over what the base class painted. The horizontal lines lie 6 pixels above the
// button rows, 139 over 145 and so on in steps of 53, so they have to move with kBusRows. The
// vertical line at 125 runs between the row labels, which end at 120, and the first buttons at
// 136.
void View_SettingBus::paintEvent(QPaintEvent* event) {
    View_AbstractSetting::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(QLatin1String(kBusLineColour)));
    UIWidgets::DrawHelper::drawLine(p, 125, 99, 125, 351);
    for (int y : {139, 192, 245, 298}) UIWidgets::DrawHelper::drawLine(p, 30, y, 774, y);
    if (!isBusDravProduct(m_ProductType)) UIWidgets::DrawHelper::drawLine(p, 340, 407, 725, 407);
}

// Paints on the given widget and in its coordinates, not on the view. The background is filled
// first, as it would cover the lines. The loop draws 11 lines from 57 to 587 with the same step of
// 53 as the button rows.
void View_SettingBus::paintContent(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::fillRect(p, widget->rect(), QColor(QLatin1String(kBusLabelBackground)));
    p.setPen(QColor(QLatin1String(kBusLineColour)));
    for (int y = 57; y <= 587; y += 53) UIWidgets::DrawHelper::drawLine(p, 0, y, widget->width(), y);
    UIWidgets::DrawHelper::drawLine(p, 105, 0, 105, widget->height());
}

}  // namespace ORVANE
