/*
 * Builds the delay page and keeps it in step with the selected channel. The constructor creates
 * widgets from static tables, finds them again by tag, swaps placeholders for focusable labels and
 * binds the page's own parameter slots. A refresh, or a change on slot 0 or the relation slot,
 * then runs one chain: column layout, label and slider addresses, menu states, link key, focus.
 * Layout and addresses both depend on stereoLinked(), which asks m_Link about m_chInfo, so the two
 * have to be updated together. Touches and menu commands leave as open-view events, link requests
 * or copy buffer calls.
 */
#include "OrvaneGUI/Main/view_SelChDelay.h"

#include <new>

#include <QPainter>

#include "Expression/DelayTimeExpressions.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory DelayFactory;
typedef View_SelChDelay Dly;
using UIWidgets::PaintStateInfo;

const unsigned kDlyWhole = PaintStateInfo::IMAGE_TYPE_PIXMAP;
const unsigned kDlyNine = PaintStateInfo::IMAGE_TYPE_9PARTS;
const unsigned kDlyCentre = 0x84, kDlyLeft = 0x81;
const ChannelUserLevel kDlyRight = (ChannelUserLevel)4;
// Starts with a slash because it is joined unchanged to "#SEL_CH" or to the channel path that
// OrvaneChInfo::toString returns.
const char kDlyTime[] = "/Delay:0/Time:0";

// Ties a unit to its widgets by text. name is the part of the object name that setFocusableLabels
// and attachExpression match; unit is matched against the same object name in releasedDelayTime
// and handed to the keyboard. A new unit therefore needs a name that contains its own unit text
// and no other entry's. expression is a function, so the table itself holds no expression object.
struct DelayUnit {
    const char* name;
    const char* unit;
    const Expression::IExpression& (*expression)();
};

// The expressions live for the whole run and are shared by every page.
template <class E>
const Expression::IExpression& delayExpression() {
    // Built on the first call and not during static initialisation. attachExpression hands out the
    // address of this object, so it must not become a temporary or an automatic variable.
    static const E kExpression;
    return kExpression;
}

const DelayUnit kDlyUnits[] = {
    {"DelaySample", "sample", &delayExpression<Expression::DelayTimeSampleExpression>},
    {"DelayFrame", "frame", &delayExpression<Expression::DelayTimeFrameExpression>},
    {"DelayMeter", "meter", &delayExpression<Expression::DelayTimeMeterExpression>},
    {"DelayFeet", "feet", &delayExpression<Expression::DelayTimeFeetExpression>},
    {"DelayMS", "ms", &delayExpression<Expression::DelayTimeExpression>},
};

// First index is 1 for a linked pair, second is the column. In row 0 both entries are the same
// because the right column is hidden there; in row 1 the columns cover x 74 to 313 and 388 to 627,
// so they do not overlap.
const QRect kDlyColumns[2][2] = {{QRect(228, 93, 240, 300), QRect(228, 93, 240, 300)},
                                 {QRect(74, 93, 240, 300), QRect(388, 93, 240, 300)}};

const UIWidgets::PAButtonData kDlyOn = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "",
    kDlyCentre,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kDlyWhole, ":/Delay/Delay_bt_off", ":/Delay/Delay_bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, kDlyWhole, ":/Delay/Delay_bt_on", ":/Delay/Delay_bt_on_handled"}},
    0};
// The key's row carries no parameter address. Its picture is chosen by updateLRLink, which passes
// 0 or 1 to changeState to match the two KVariant values here.
const UIWidgets::PAButtonData kDlyLink = {
    UIWidgets::PAButton::Push,
    false,
    "LR Link",
    kDlyCentre,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kDlyNine, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, kDlyNine, ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},
    0};
const UIWidgets::PABaseData kDlyPlain = {{KVariant(0), 0, nullptr}};
#define DELAY_UNIT_LABEL(name, text) \
    const UIWidgets::PALabelData name = {false, 10, "#bebebe", kDlyLeft, text, {KVariant(0), 0, nullptr}}
DELAY_UNIT_LABEL(kDlySampleText, "sample");
DELAY_UNIT_LABEL(kDlyFrameText, "frame");
DELAY_UNIT_LABEL(kDlyMeterText, "meter");
DELAY_UNIT_LABEL(kDlyFeetText, "feet");
DELAY_UNIT_LABEL(kDlyMSText, "ms");
#undef DELAY_UNIT_LABEL
// One record serves the sliders of both columns. The address is left out of the row as it depends
// on the channel, and attachExpression supplies it.
const DelayFactory::SliderData kDlySlider = {
    {Qt::Horizontal,
     {KVariant(0), kDlyWhole, ":/Common/Slider/sld_bar_h_fg"},
     {KVariant(0), kDlyWhole, ":/Common/Slider/sld_bar_h_bg"},
     44,
     46,
     0,
     true,
     1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, kDlyWhole, ":/Common/Slider/sld_knob_dot",
      ":/Common/Slider/sld_knob_dot_handled"},
     true,
     "",
     kDlyCentre,
     true,
     0},
    Widget_Slider::focus_knob,
    false};

// Takes the address of data, so the argument has to be a named object that outlives the table, not
// a temporary.
#define DELAY_ROW(type, name, tag, x, y, w, h, address, click, focus, data, children) \
    {DelayFactory::type, name, tag, x, y, w, h, address, nullptr, nullptr, click, focus, false, nullptr, nullptr, &data, children}

// Child table of both ChL and ChR, with positions relative to the column, so moving a column
// carries its contents along. The WT_BASE rows are placeholders: setFocusableLabels looks them up
// as "Base" plus DelayUnit::name, so the names must agree with kDlyUnits. Rows are 51 pixels apart
// and 48 high; the last ends at 204 + 48 = 252, just above the slider at 253. The children field
// takes no row count, so keep the empty row at the end.
const DelayFactory::WidgetData kDlyColumn[] = {
    DELAY_ROW(WT_BASE, "BaseDelaySample", 0, 38, 0, 110, 48, nullptr, false, false, kDlyPlain, nullptr),
    DELAY_ROW(WT_LABEL, "LabelDelaySample", 0, 148, 14, 71, 20, nullptr, false, false, kDlySampleText, nullptr),
    DELAY_ROW(WT_BASE, "BaseDelayFrame", 0, 38, 51, 110, 48, nullptr, false, false, kDlyPlain, nullptr),
    DELAY_ROW(WT_LABEL, "LabelDelayFrame", 0, 148, 65, 71, 20, nullptr, false, false, kDlyFrameText, nullptr),
    DELAY_ROW(WT_BASE, "BaseDelayMeter", 0, 38, 102, 110, 48, nullptr, false, false, kDlyPlain, nullptr),
    DELAY_ROW(WT_LABEL, "LabelDelayMeter", 0, 148, 116, 71, 20, nullptr, false, false, kDlyMeterText, nullptr),
    DELAY_ROW(WT_BASE, "BaseDelayFeet", 0, 38, 153, 110, 48, nullptr, false, false, kDlyPlain, nullptr),
    DELAY_ROW(WT_LABEL, "LabelDelayFeetr", 0, 148, 167, 71, 20, nullptr, false, false, kDlyFeetText, nullptr),
    DELAY_ROW(WT_BASE, "BaseDelayMS", 0, 38, 204, 110, 48, nullptr, false, false, kDlyPlain, nullptr),
    DELAY_ROW(WT_LABEL, "LabelDelayMS", 0, 148, 218, 71, 20, nullptr, false, false, kDlyMSText, nullptr),
    DELAY_ROW(WT_SLIDER, "SliderDelay", 0, 0, 253, 240, 46, nullptr, true, true, kDlySlider, nullptr),
    {},
};
// Tags 1 to 4 are the values of the Tag enum by which the constructor picks out its pointers. The
// two column rectangles equal the linked layout in kDlyColumns and hold until updatebaseDelay
// first runs.
const DelayFactory::WidgetData kDlyRows[] = {
    DELAY_ROW(WT_BUTTON, "ButtonDelayOn", 1, 5, 8, 126, 52, "#SEL_CH/Delay:0/On:0", true, false, kDlyOn, nullptr),
    DELAY_ROW(WT_BASE, "ChL", 2, 74, 93, 240, 300, nullptr, true, false, kDlyPlain, kDlyColumn),
    DELAY_ROW(WT_BASE, "ChR", 3, 388, 93, 240, 300, nullptr, true, false, kDlyPlain, kDlyColumn),
    DELAY_ROW(WT_BUTTON, "StereoLink", 4, 286, 13, 120, 42, nullptr, true, false, kDlyLink, nullptr),
    {},
};
#undef DELAY_ROW

typedef OrvaneContextMenuItemData DelayMenuRow;
// Row positions must agree with MenuIndex: the two gaps take 2 and 3, which puts Default at 4. The
// leading "1" in the last field is the prefix Qt's SLOT() macro adds, so these are slots looked up
// by text; renaming one in the header without changing it here still compiles.
const DelayMenuRow kDlyMenu[] = {
    {DelayMenuRow::KIND_ITEM, "Copy", 1, 0, ":/Common/ContextMenu/icon_copy", "1menuCopy()"},
    {DelayMenuRow::KIND_ITEM, "Paste", 0, 0, ":/Common/ContextMenu/icon_paste", "1menuPaste()"},
    {DelayMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {DelayMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {DelayMenuRow::KIND_ITEM, "Default", 1, 1, ":/Common/ContextMenu/icon_default", "1menuDefault()"},
    {DelayMenuRow::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// Used for the Default entry and for opening the keyboard, so both depend on the same right.
bool delayPermitted(const OrvaneChInfo& channel) { return OrvaneUserLevelFacade().isPermitted(channel, kDlyRight); }

// The size counts the terminating zero: "Delay" has 5 characters and is passed with size 6.
KVariant delayText(const char* text) { return KVariant(text, (unsigned)qstrlen(text) + 1); }

}  // namespace

// Both helpers are allocated without throwing, so either pointer may be null, and the methods that
// use m_Link test it first. The order of the body matters: the factory has to create the columns
// before their pointers can be collected, and setFocusableLabels needs those pointers.
View_SelChDelay::View_SelChDelay(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSelCh(info, parent),
      m_Fields(new (std::nothrow) MMSFUNC::FieldCollectionForKR),
      m_Link(new (std::nothrow) OrvaneMMSLinkControl) {
    setObjectName(QStringLiteral("View_SelChDelay"));
    m_moduleType = kModuleDelay;
    if (m_Fields && m_Link) (void)m_Link->initialize(*m_Fields);
    DelayFactory factory;
    (void)factory.create(this, kDlyRows);
    // Visits direct children only, so widgets inside the columns are not compared; their tags are
    // free to hold channel data later. A widget of an unexpected type leaves its pointer null,
    // which the users of these pointers check.
    for (QObject* o : children()) {
        auto* w = qobject_cast<UIWidgets::PAWidget*>(o);
        if (w == nullptr) continue;
        switch (w->tag()) {
        case TAG_DELAY_ON: m_DelayOn = qobject_cast<UIWidgets::PAButton*>(w); break;
        case TAG_CH_L: m_Columns[0] = qobject_cast<UIWidgets::PABase*>(w); break;
        case TAG_CH_R: m_Columns[1] = qobject_cast<UIWidgets::PABase*>(w); break;
        case TAG_LR_LINK: m_LinkKey = qobject_cast<UIWidgets::PAButton*>(w); break;
        default: break;
        }
    }
    if (m_LinkKey != nullptr)
        connect(m_LinkKey, &UIWidgets::PAButton::released, this, &View_SelChDelay::releaseButtonStereoLink);
    (void)getContextMenu().createItems(this, kDlyMenu);
    // Parameters the page itself listens to. The slot numbers are those modelValueChanged switches
    // on, so an entry added here needs a case there to have an effect.
    const struct {
        unsigned slot;
        const char* address;
    } kSlots[] = {{SLOT_CURRENT_USER, "/StaticSetup/UserAccount/CurrentUserIndex"},
                  {SLOT_RELATION, "#SEL_CH/Signal:0/Relation:0"},
                  {SLOT_LR_LINK, "#SEL_CH/Delay:0/LRLink:0"},
                  {SLOT_WORD_CLOCK, "/Setup/WordClock:0/Source:0"},
                  {SLOT_FRAME_RATE, "/ConsoleSetup/Preference:0/Delay:0/Frame:0"}};
    for (const auto& s : kSlots) setParameterName(QString::fromLatin1(s.address), s.slot, false);
    (void)setFocusableLabels();
}

// Defined here because the header only forward declares the two helper classes, and unique_ptr
// needs the complete types to delete them. m_Link is declared after m_Fields and so is destroyed
// first, while the collection it was initialised with still exists.
View_SelChDelay::~View_SelChDelay() = default;

// Decides between one and two columns. Without a link control or a valid channel the answer is
// false, which gives the mono layout.
bool View_SelChDelay::stereoLinked() const { return m_Link && m_chInfo.isValid() && m_Link->isStereoLink(m_chInfo); }

// Reads the relation parameter instead of asking the link control as stereoLinked does. Until a
// value has arrived it reports mono. updateLRLink uses it to decide whether the link key is shown.
bool View_SelChDelay::isStereo() const {
    return modelData(SLOT_RELATION) != nullptr && modelValueUInt(SLOT_RELATION) != 0;
}

// The present state comes from the link control, not from the key's picture, so a picture that
// lags behind cannot reverse the request. Returns kFail when there is no link control.
kerr_t View_SelChDelay::toggleLRLink(const OrvaneChInfo& channel) {
    if (!m_Link) return kFail;
    return m_Link->isLRLink(channel, kModuleDelay) ? m_Link->breakLRLink(channel, kModuleDelay)
                                                   : m_Link->makeLRLink(channel, kModuleDelay);
}

// Replaces each placeholder with a label of the same parent and geometry, then deletes the
// placeholder. A second call thus finds nothing to replace and adds no duplicates. If an
// allocation fails, the labels made so far remain and the rest keep their placeholders.
kerr_t View_SelChDelay::setFocusableLabels() {
    for (unsigned i = 0; i < 2; ++i) {
        UIWidgets::PABase* col = m_Columns[i];
        if (col == nullptr) continue;
        for (const DelayUnit& u : kDlyUnits) {
            auto* place = col->findChild<UIWidgets::PABase*>(QStringLiteral("Base") + QLatin1String(u.name),
                                                             Qt::FindDirectChildrenOnly);
            if (place == nullptr) continue;
            auto* label = new (std::nothrow) Widget_FocusableLabel(col);
            if (label == nullptr) return kFail;
            label->setGeometry(place->geometry());
            (void)label->setTitleFontId(11);
            // The column number keeps names distinct between columns, for example "FLabel1DelayMS"
            // on the right. Later lookups depend on the unit part of this name.
            label->setObjectName(QStringLiteral("FLabel%0").arg(i) + QLatin1String(u.name));
            // First binding, to the selected channel. attachExpression replaces slot 0 with the
            // address of the column's own channel.
            label->setParameterName(QStringLiteral("#SEL_CH") + QLatin1String(kDlyTime), 0, false);
            connect(label, &Widget_FocusableLabel::releasedOnFocus, this, &View_SelChDelay::releasedDelayTime);
            label->show();
            delete place;
        }
    }
    return 0;
}

// Points both columns at their channels, the hidden one included. Unlinked, both use m_chInfo;
// linked, each gets its half of the pair. Labels are recognised by object name, so
// setFocusableLabels must have run before.
kerr_t View_SelChDelay::attachExpression() {
    const bool linked = stereoLinked();
    for (unsigned i = 0; i < 2; ++i) {
        UIWidgets::PABase* col = m_Columns[i];
        if (col == nullptr) continue;
        OrvaneChInfo ch = m_chInfo;
        // Integer division finds the even id that starts the pair: ids 4 and 5 both give 2 * 2 =
        // 4, so the left column gets 4 and the right 5 whichever half is selected.
        if (linked) ch = OrvaneChInfo(ch.getCategory(), (int)i + 2 * (ch.getId() / 2), false);
        const QString address = QString::fromStdString(ch.toString(0)) + QLatin1String(kDlyTime);
        for (Widget_FocusableLabel* label : col->findChildren<Widget_FocusableLabel*>()) {
            for (const DelayUnit& u : kDlyUnits) {
                if (!label->objectName().contains(QLatin1String(u.name), Qt::CaseInsensitive)) continue;
                label->setParameterName(address, 0, true);
                (void)label->setExpression(&u.expression(), 0, true);
                // Packs the column's channel into the tag, from which releasedDelayTime rebuilds
                // it.
                label->setTag(ch.toData());
                break;
            }
        }
        if (auto* slider = col->findChild<UIWidgets::PAWidget*>(QStringLiteral("SliderDelay")))
            slider->setParameterName(address, 0, true);
    }
    return 0;
}

// Column 0 is shown in both layouts and only moves; column 1 is shown for a linked pair alone.
kerr_t View_SelChDelay::updatebaseDelay() {
    const unsigned row = stereoLinked() ? 1 : 0;
    if (m_Columns[0] != nullptr) {
        m_Columns[0]->setGeometry(kDlyColumns[row][0]);
        m_Columns[0]->setVisible(true);
    }
    if (m_Columns[1] != nullptr) {
        m_Columns[1]->setGeometry(kDlyColumns[row][1]);
        m_Columns[1]->setVisible(row == 1);
    }
    return 0;
}

// Whether the key appears depends on product and category. On a console, STIN, FX_RTN and STEREO
// show it regardless, while INPUT, AUX and MATRIX need a stereo relation. Elsewhere STIN shows it
// and MATRIX needs stereo, so a stereo INPUT has the key on a console only.
kerr_t View_SelChDelay::updateLRLink() {
    if (m_LinkKey == nullptr) return kFail;
    const int c = m_chInfo.getCategory();
    const bool stereo = isStereo();
    bool shown = false;
    if (isConsoleProduct()) {
        if (c == OrvaneChInfo::CH_CAT_STIN || c == OrvaneChInfo::CH_CAT_FX_RTN || c == OrvaneChInfo::CH_CAT_STEREO)
            shown = true;
        else if (c == OrvaneChInfo::CH_CAT_INPUT || c == OrvaneChInfo::CH_CAT_AUX || c == OrvaneChInfo::CH_CAT_MATRIX)
            shown = stereo;
    } else {
        shown = c == OrvaneChInfo::CH_CAT_STIN || (c == OrvaneChInfo::CH_CAT_MATRIX && stereo);
    }
    m_LinkKey->setVisible(shown);
    // A hidden key keeps its last state and is corrected the next time it is shown. A missing link
    // control counts as not linked.
    if (shown) (void)m_LinkKey->changeState(m_Link && m_Link->isLRLink(m_chInfo, kModuleDelay) ? 1 : 0, true);
    return 0;
}

// Paste needs a buffer of the delay type that the current channel accepts; canPasteCh is not asked
// when the type differs. This must run again after a change of channel, user or buffer, since the
// flags are stored in the items.
kerr_t View_SelChDelay::updateMenuStatus() {
    OrvaneContextMenu& menu = getContextMenu();
    const bool buffered = OrvaneCopyBuffer::bufferedType(nullptr) == kCopyTypeDelay;
    const struct {
        unsigned row;
        bool on;
    } kStates[] = {{MENU_DEFAULT, delayPermitted(m_chInfo)},
                   {MENU_COPY, true},
                   {MENU_PASTE, buffered && OrvaneCopyBuffer::canPasteCh(m_chInfo)}};
    for (const auto& s : kStates)
        if (OrvaneContextMenuItem* item = menu.getItem(s.row)) item->enabled = s.on;
    return refreshContextMenu();
}

// The right is checked for the page's channel, whereas the address to edit comes from the touched
// label.
void View_SelChDelay::releasedDelayTime(Widget_FocusableLabel* label) {
    if (label == nullptr) return;
    if (!delayPermitted(m_chInfo)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    QString unit;
    // Matches ignoring case, so "FLabel0DelayMS" is found by "ms" and by no other unit in the
    // table.
    for (const DelayUnit& u : kDlyUnits)
        if (label->objectName().contains(QLatin1String(u.unit), Qt::CaseInsensitive)) {
            unit = QString::fromLatin1(u.unit);
            break;
        }
    // In a linked pair this may be the other half of m_chInfo. A tag that yields no valid channel
    // ends the touch without a message.
    const OrvaneChInfo ch(label->tag());
    if (!ch.isValid()) return;
    static const int registered = qRegisterMetaType<ORVANE::OrvaneChInfo>("ORVANE::OrvaneChInfo");
    (void)registered;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Title"), QStringLiteral("DelayTime"));
    options.insert(QStringLiteral("_Unit"), unit);
    options.insert(QStringLiteral("_MMSAddress"), QString::fromStdString(ch.toString(0)) + QLatin1String(kDlyTime));
    // Carries the page's channel, while _MMSAddress names the label's: with id 4 selected,
    // touching the right column sends the address of 5 and the info of 4.
    options.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(m_chInfo));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardDelayTime"), options, true);
}

void View_SelChDelay::releaseButtonStereoLink(UIWidgets::PAButton*) {
    // The link control warns of a refused user level itself; the L/R link
    // parameter then updates the key.
    (void)toggleLRLink(m_chInfo);
}

// After a successful copy the menu is evaluated again, because the new buffer contents can enable
// Paste.
kerr_t View_SelChDelay::menuCopy() {
    if (OrvaneCopyBuffer::copyCH((OrvaneCopyBuffer::CopyType)kCopyTypeDelay, m_chInfo) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_COPY", delayText("Delay"));
    return updateMenuStatus();
}

// Repeats the Paste test of updateMenuStatus because eventNotification also calls this, without
// looking at the item's enabled flag. An unsuitable buffer returns kFail silently; a failed paste
// shows a warning.
kerr_t View_SelChDelay::menuPaste() {
    if (OrvaneCopyBuffer::bufferedType(nullptr) != kCopyTypeDelay || !OrvaneCopyBuffer::canPasteCh(m_chInfo))
        return kFail;
    if (OrvaneCopyBuffer::pasteCH(m_chInfo) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_PASTE", delayText("Delay"));
    return 0;
}

// Resets nothing itself. It opens the confirmation view and passes what identifies the request:
// this view's name, the packed channel and the copy type.
kerr_t View_SelChDelay::menuDefault() {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ViewName"), QStringLiteral("View_SelChDelay"));
    options.insert(QStringLiteral("_ChInfoData"), QVariant::fromValue(m_chInfo.toData()));
    options.insert(QStringLiteral("_CopyType"), QVariant::fromValue((int)kCopyTypeDelay));
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmReturnDefaultChSetting"), options, true);
}

// focusWidget() gives the child that last took focus within the page. It is kept if still visible
// and bound to at least one slot; otherwise the default focus applies, as when the right column
// has just been hidden.
void View_SelChDelay::focusWhenUnfocused() {
    auto* focused = qobject_cast<UIWidgets::PAWidget*>(focusWidget());
    if (focused != nullptr && focused->isVisible() && focused->slotCount() > 0)
        focused->setFocus(Qt::OtherFocusReason);
    else (void)setDefaultFocus();
}

kerr_t View_SelChDelay::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    return View_AbstractSelCh::eventOpen(rect, options);
}

kerr_t View_SelChDelay::eventClose() { return View_AbstractSelCh::eventClose(); }

// The focus step comes last because updatebaseDelay and updateLRLink may hide the widget that held
// it. The result is the base class's; failures of the page's own steps are not reported.
kerr_t View_SelChDelay::eventRefresh() {
    const kerr_t rc = View_AbstractSelCh::eventRefresh();
    (void)updatebaseDelay();
    (void)attachExpression();
    (void)updateMenuStatus();
    (void)updateLRLink();
    focusWhenUnfocused();
    return rc;
}

kerr_t View_SelChDelay::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractSelCh::eventNotification(options);
    const QString command = menuCommandOf(options);
    if (command == QLatin1String("_Copy")) (void)menuCopy();
    else if (command == QLatin1String("_Paste")) (void)menuPaste();
    return rc;
}

// Does only the work a slot calls for. Slot 0 and the relation can change the layout and so run
// the whole chain of eventRefresh; a change of user affects rights, so the menu is enough. A
// failure in the base class stops the handling.
kerr_t View_SelChDelay::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = View_AbstractSelCh::modelValueChanged(slot, data);
    if (rc < 0) return kFail;
    switch (slot) {
    case 0:
    case SLOT_RELATION:
        (void)updatebaseDelay();
        (void)attachExpression();
        (void)updateMenuStatus();
        (void)updateLRLink();
        update();
        focusWhenUnfocused();
        break;
    case SLOT_CURRENT_USER: (void)updateMenuStatus(); break;
    case SLOT_LR_LINK: (void)updateLRLink(); break;
    case SLOT_WORD_CLOCK:
    case SLOT_FRAME_RATE:
        // The sample and frame texts follow the rate without a new binding.
        update();
        // The search is recursive, as the labels are children of the columns and not of the page.
        for (Widget_FocusableLabel* label : findChildren<Widget_FocusableLabel*>()) label->update();
        break;
    default: break;
    }
    return rc;
}

kerr_t View_SelChDelay::getBookmarkTitle(QString& title) const {
    title = QStringLiteral("DELAY");
    return 0;
}

void View_SelChDelay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    UIWidgets::DrawHelper::fillRect(painter, rect(), Qt::black);
}

}  // namespace ORVANE
