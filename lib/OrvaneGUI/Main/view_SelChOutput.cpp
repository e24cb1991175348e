/*
 * Builds the output page from static widget tables and keeps it on the selected channel. The
 * constructor picks the table set by product, and construct finds the bases by name and connects
 * their children. From then on changeViewLaout shows the bases the channel category calls for and
 * writes a channel into each shown base's tag. That tag is the shared state: parameter addresses,
 * channel and port labels, icons, the jump key and the gain keypad read their channel from it, so
 * it has to be set before any of them is refreshed.
 */
#include "OrvaneGUI/Main/view_SelChOutput.h"

#include <new>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/Main/SelChRecallSafe.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory OutputFactory;
typedef View_SelChOutput Out;
using UIWidgets::PaintStateInfo;

const unsigned kOptWhole = PaintStateInfo::IMAGE_TYPE_PIXMAP;
const unsigned kOptNine = PaintStateInfo::IMAGE_TYPE_9PARTS;
const unsigned kOptColour = PaintStateInfo::IMAGE_TYPE_COLOR;
// The value equals Qt::AlignCenter: Qt::AlignHCenter (0x04) together with Qt::AlignVCenter (0x80).
const unsigned kOptCentre = 0x84;
// Channel right 7: operating the channel's output.
const ChannelUserLevel kOptGainRight = (ChannelUserLevel)7;

const UIWidgets::PABaseData kOptTitle = {{KVariant(0), kOptWhole, ":/Output/opt_title"}};
// Image type 0 and no image: bases with this data only group their children, carry the channel tag
// and are moved or hidden as one.
const UIWidgets::PABaseData kOptNoLook = {{KVariant(0), 0, nullptr}};
const UIWidgets::PABaseData kOptLineV = {{KVariant(0), kOptWhole, ":/Common/Background/bg_line_v"}};
const UIWidgets::PABaseData kOptLineH = {{KVariant(0), kOptColour, "#808080"}};
const UIWidgets::PALabelData kOptChLabel = {false, 12, "white", kOptCentre, "", {KVariant(0), kOptColour, "black"}};
const UIWidgets::PALabelData kOptPortLabel = {false, 12, "#1b1b1b", kOptCentre, "",
                                              {KVariant(0), kOptColour, "transparent"}};
const UIWidgets::PALabelData kOptGainTitle = {false, 10, "#bebebe", kOptCentre, "Out Gain",
                                              {KVariant(0), kOptColour, "black"}};
const UIWidgets::PALabelData kOptLevelValue = {true, 13, "white", kOptCentre, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PAButtonData kOptPortArea = {
    UIWidgets::PAButton::Push,
    false,
    "",
    kOptCentre,
    2,
    {{KVariant(0), 10, "#dadada", nullptr, nullptr, kOptWhole, ":/Output/output_bt", ":/Output/output_bt_handled"},
     {KVariant(0), 10, "#1b1b1b", nullptr, nullptr, kOptWhole, ":/Output/opt_area_slot", ":/Output/opt_area"}},
    0};
// The single state without an image is only a start value; setOutputImage clears it and adds one
// with the port's icon.
const UIWidgets::PAButtonData kOptPortIcon = {
    UIWidgets::PAButton::Push, false, "", kOptCentre, 1, {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, 0, nullptr, nullptr}, {}}, 0};
// One state: a toggle that never changes state, so it acts as a push key.
const UIWidgets::PAButtonData kOptJump = {
    UIWidgets::PAButton::ToggleOnRelease,
    false,
    "",
    kOptCentre,
    1,
    {{KVariant(0), 0, "white", nullptr, nullptr, kOptWhole, ":/Common/Button/bt_jump_off",
      ":/Common/Button/bt_jump_off_handled"},
     {}},
    0};
const UIWidgets::PAButtonData kOptStereo = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "ST",
    kOptCentre,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kOptNine, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "white", nullptr, nullptr, kOptNine, ":/Common/Button/bt_red", ":/Common/Button/bt_red_handled"}},
    0};
const UIWidgets::PAButtonData kOptSub = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "SUB",
    kOptCentre,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kOptNine, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, kOptNine, ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},
    0};
const UIWidgets::PAButtonData kOptPhase = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "",
    kOptCentre,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kOptNine, ":/Output/opt_bt_phase_off",
      ":/Output/opt_bt_phase_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, kOptNine, ":/Output/opt_bt_phase_on",
      ":/Output/opt_bt_phase_on_handled"}},
    0};
// Used for pan and for balance alike: updatePanWidget switches the address and the balance flag on
// the same slider.
const OutputFactory::SliderData kOptPan = {
    {Qt::Horizontal,
     {KVariant(0), kOptWhole, ":/Common/Pan/pan_fg"},
     {KVariant(0), kOptWhole, ":/Common/Pan/pan_bg"},
     10,
     30,
     0,
     true,
     1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, kOptWhole, ":/Common/Slider/sld_knob_dot",
      ":/Common/Slider/sld_knob_dot_handled"},
     true,
     "",
     kOptCentre,
     true,
     1},
    Widget_Slider::focus_pan,
    false};
const OutputFactory::SliderData kOptSubLevel = {
    {Qt::Vertical,
     {KVariant(0), kOptWhole, ":/Common/Slider/sld_bar_v_fg"},
     {KVariant(0), kOptWhole, ":/Common/Slider/sld_bar_v_bg"},
     44,
     46,
     0,
     true,
     1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, kOptWhole, ":/Common/Slider/sld_knob_dot",
      ":/Common/Slider/sld_knob_dot_handled"},
     true,
     "",
     kOptCentre,
     true,
     0},
    Widget_Slider::focus_knob,
    true};

// Stores the address of the data, so each row must name one of the constants above, of the kind
// that fits its widget type; a temporary would leave the table with a dangling pointer.
#define OUTPUT_ROW(type, name, tag, x, y, w, h, address, click, focus, opaque, data, children) \
    {OutputFactory::type, name, tag, x, y, w, h, address, nullptr, nullptr, click, focus, opaque, nullptr, nullptr, &data, children}

// Shared by BASE_MONO and BASE_ST_R, so each tag occurs once under either base and a child has to
// be looked up through its base. The port area covers x 52 to 180 and y 191 to 315; the icon, port
// label and jump key lie inside it and follow it in the table, so that rows created in order stack
// them on top. The empty row ends the list.
const OutputFactory::WidgetData kOptChannel[] = {
    OUTPUT_ROW(WT_LABEL, nullptr, 100, 52, 98, 128, 28, nullptr, false, false, false, kOptChLabel, nullptr),
    OUTPUT_ROW(WT_BUTTON, nullptr, 101, 52, 191, 128, 124, nullptr, true, false, false, kOptPortArea, nullptr),
    OUTPUT_ROW(WT_BUTTON, nullptr, 103, 95, 200, 43, 43, nullptr, true, false, false, kOptPortIcon, nullptr),
    OUTPUT_ROW(WT_LABEL, nullptr, 102, 66, 257, 100, 20, nullptr, true, false, false, kOptPortLabel, nullptr),
    OUTPUT_ROW(WT_BUTTON, nullptr, 108, 149, 283, 26, 29, nullptr, true, false, false, kOptJump, nullptr),
    {},
};
// The "#SEL_CH" in these addresses is replaced by the channel in the tag of BASE_SUB, not directly
// by the view's channel.
const OutputFactory::WidgetData kOptSubSection[] = {
    OUTPUT_ROW(WT_BASE, nullptr, 109, 0, 0, 1, 343, nullptr, false, false, false, kOptLineV, nullptr),
    OUTPUT_ROW(WT_BUTTON, nullptr, 110, 30, 0, 80, 42, "#SEL_CH/ToStereo:0/Assign:0", true, false, false, kOptStereo,
               nullptr),
    OUTPUT_ROW(WT_SLIDER, nullptr, 115, 31, 56, 78, 30, "#SEL_CH/ToStereo:0/Pan:0", false, true, false, kOptPan,
               nullptr),
    {},
};
// The names are what construct searches for; renaming a base makes it fail. The x positions of the
// mono and right bases hold for the unmoved state only, since changeViewLaout places them again
// for each layout.
const OutputFactory::WidgetData kOptRows[] = {
    OUTPUT_ROW(WT_BASE, "Title", 0, 4, 12, 133, 52, nullptr, false, false, false, kOptTitle, nullptr),
    OUTPUT_ROW(WT_BASE, "BASE_MONO", 0, 163, 30, 278, 420, nullptr, false, false, false, kOptNoLook, kOptChannel),
    OUTPUT_ROW(WT_BASE, "BASE_ST_R", 0, 294, 30, 278, 420, nullptr, false, false, false, kOptNoLook, kOptChannel),
    OUTPUT_ROW(WT_BASE, "BASE_SUB", 0, 554, 75, 142, 420, nullptr, false, false, false, kOptNoLook, kOptSubSection),
    {},
};

// The gain field is missing here because construct creates it in code, below the "Out Gain" title.
// The port area starts higher than in the other table but ends at the same y, 161 + 154 = 315.
const OutputFactory::WidgetData kOptOlderChannel[] = {
    OUTPUT_ROW(WT_LABEL, nullptr, 100, 92, 97, 90, 28, nullptr, false, false, false, kOptChLabel, nullptr),
    OUTPUT_ROW(WT_LABEL, nullptr, 104, 4, 64, 94, 26, nullptr, false, false, false, kOptGainTitle, nullptr),
    OUTPUT_ROW(WT_BUTTON, nullptr, 105, 134, 86, 84, 42, "#SEL_CH/Output:0/Phase:0", true, false, false, kOptPhase,
               nullptr),
    OUTPUT_ROW(WT_BUTTON, nullptr, 101, 52, 161, 128, 154, nullptr, true, false, false, kOptPortArea, nullptr),
    OUTPUT_ROW(WT_BUTTON, nullptr, 103, 95, 200, 43, 43, nullptr, true, false, false, kOptPortIcon, nullptr),
    OUTPUT_ROW(WT_LABEL, nullptr, 102, 66, 260, 100, 20, nullptr, true, false, false, kOptPortLabel, nullptr),
    OUTPUT_ROW(WT_BUTTON, nullptr, 108, 149, 283, 26, 29, nullptr, true, false, false, kOptJump, nullptr),
    OUTPUT_ROW(WT_BASE, nullptr, 106, 4, 143, 224, 1, nullptr, false, false, true, kOptLineH, nullptr),
    {},
};
// Slider and value label have the same level address, so the label shows the level that the slider
// sets.
const OutputFactory::WidgetData kOptOlderSubSection[] = {
    OUTPUT_ROW(WT_BASE, nullptr, 109, 0, 0, 1, 343, nullptr, false, false, false, kOptLineV, nullptr),
    OUTPUT_ROW(WT_BUTTON, nullptr, 110, 30, 0, 80, 42, "#SEL_CH/ToStereo:0/Assign:0", true, false, false, kOptStereo,
               nullptr),
    OUTPUT_ROW(WT_BUTTON, nullptr, 112, 30, 84, 80, 42, "#SEL_CH/ToMono:0/On:0", true, false, false, kOptSub, nullptr),
    OUTPUT_ROW(WT_BASE, nullptr, 111, 30, 62, 80, 1, nullptr, false, false, false, kOptLineH, nullptr),
    OUTPUT_ROW(WT_SLIDER, "slider_sub_level", 114, 48, 150, 44, 186, "#SEL_CH/ToMono:0/Level:0", true, true, false,
               kOptSubLevel, nullptr),
    OUTPUT_ROW(WT_LABEL, nullptr, 113, 30, 135, 80, 25, "#SEL_CH/ToMono:0/Level:0", false, false, false,
               kOptLevelValue, nullptr),
    {},
};
const OutputFactory::WidgetData kOptOlderRows[] = {
    OUTPUT_ROW(WT_BASE, "Title", 0, 4, 12, 133, 52, nullptr, false, false, false, kOptTitle, nullptr),
    OUTPUT_ROW(WT_BASE, "BASE_MONO", 0, 163, 30, 278, 420, nullptr, false, false, false, kOptNoLook, kOptOlderChannel),
    OUTPUT_ROW(WT_BASE, "BASE_ST_R", 0, 294, 30, 278, 420, nullptr, false, false, false, kOptNoLook, kOptOlderChannel),
    OUTPUT_ROW(WT_BASE, "BASE_SUB", 0, 554, 30, 142, 420, nullptr, false, false, false, kOptNoLook,
               kOptOlderSubSection),
    {},
};
#undef OUTPUT_ROW

// Indexed by the BASE_ values, so the order has to match that enum.
const char* const kOptBaseNames[Out::BASE_NUM] = {"BASE_MONO", "BASE_ST_R", "BASE_SUB"};

// Indexed by channel category; the rest have no layout.
Out::Layout optLayoutOf(int category, bool current) {
    // On the console product AUX channels get the SUB section, and the AUX_EXT and SUB categories
    // have no page. On the other product AUX stands alone, AUX_EXT is shown as a pair with the SUB
    // section, and SUB has a single base. OUTPUT_LAYOUT_NONE makes changeViewLaout hide the bases
    // and return kFail.
    switch (category) {
    case OrvaneChInfo::CH_CAT_AUX: return current ? Out::OUTPUT_LAYOUT_MONO_SUB : Out::OUTPUT_LAYOUT_MONO;
    case OrvaneChInfo::CH_CAT_AUX_EXT: return current ? Out::OUTPUT_LAYOUT_NONE : Out::OUTPUT_LAYOUT_PAIR_SUB;
    case OrvaneChInfo::CH_CAT_SUB: return current ? Out::OUTPUT_LAYOUT_NONE : Out::OUTPUT_LAYOUT_MONO;
    case OrvaneChInfo::CH_CAT_STEREO: return Out::OUTPUT_LAYOUT_PAIR;
    case OrvaneChInfo::CH_CAT_MATRIX: return Out::OUTPUT_LAYOUT_MONO;
    default: return Out::OUTPUT_LAYOUT_NONE;
    }
}

struct OptIconState {
    OrvanePortInfo::PortCategory category;
    const char* image;
};

// The icon's one state by the category of the channel's first output port.
const OptIconState& optIconOf(OrvanePortInfo::PortCategory category) {
    // The PORT_NONE row has to stay first: it is also the answer for a category that is not in the
    // table, which then shows no icon.
    static const OptIconState kStates[] = {
        {OrvanePortInfo::PORT_NONE, nullptr},
        {OrvanePortInfo::PORT_OMNI_OUT, ":/Output/output_icon_omni"},
        {OrvanePortInfo::PORT_DANTE_OUT, ":/Output/output_icon_dante"},
        {OrvanePortInfo::PORT_USB_HOST_OUT, ":/Output/output_icon_usb"},
        {OrvanePortInfo::PORT_REC_IN, ":/Output/output_icon_playback"},
    };
    for (const OptIconState& s : kStates)
        if (s.category == category) return s;
    return kStates[0];
}

}  // namespace

View_SelChOutput::View_SelChOutput(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSelCh(info, parent) {
    setObjectName(QStringLiteral("View_SelChOutput"));
    m_moduleType = kModuleOutput;
    // Both sets of rows have to exist before construct runs, because it finds the bases and the
    // recall-safe buttons by object name.
    OutputFactory factory;
    (void)factory.create(this, isConsoleProduct() ? kOptRows : kOptOlderRows);
    (void)factory.create(this, SelChRecallSafe::groupRows());
    (void)construct();
}

View_SelChOutput::~View_SelChOutput() = default;

View_SelChOutput::Layout View_SelChOutput::layoutOf(int category) {
    return optLayoutOf(category, isConsoleProduct());
}

// Looks at direct children only. The mono and right bases use the same tags, so a search over the
// whole view could return the wrong side's widget. A null base gives null, which lets callers
// check just the result.
UIWidgets::PAWidget* View_SelChOutput::childOf(const UIWidgets::PABase* base, unsigned tag) {
    if (base == nullptr) return nullptr;
    for (QObject* o : base->children()) {
        auto* w = qobject_cast<UIWidgets::PAWidget*>(o);
        if (w != nullptr && w->tag() == tag) return w;
    }
    return nullptr;
}

// Unpacks what changeViewLaout stored with toData; a null pointer or a widget that is not a
// PAWidget gives a default channel.
OrvaneChInfo View_SelChOutput::channelOf(const QWidget* base) {
    const auto* b = qobject_cast<const UIWidgets::PAWidget*>(base);
    return b != nullptr ? OrvaneChInfo(b->tag()) : OrvaneChInfo();
}

// Stops at the first missing piece with kFail, which the constructor ignores. Bases not reached by
// then stay null, so the other methods check m_Bases before using it.
kerr_t View_SelChOutput::construct() {
    const bool current = isConsoleProduct();
    for (unsigned i = BASE_MONO; i <= BASE_ST_R; ++i) {
        m_Bases[i] = findChild<UIWidgets::PABase*>(QString::fromLatin1(kOptBaseNames[i]));
        UIWidgets::PABase* b = m_Bases[i];
        if (b == nullptr) {
            K_DBGBRK();
            return kFail;
        }
        UIWidgets::PAWidget* label = childOf(b, TAG_CH_LABEL);
        auto* jump = qobject_cast<UIWidgets::PAButton*>(childOf(b, TAG_JUMP));
        UIWidgets::PAWidget* port = childOf(b, TAG_PORT_LABEL);
        UIWidgets::PAWidget* area = childOf(b, TAG_PORT_AREA);
        UIWidgets::PAWidget* icon = childOf(b, TAG_PORT_ICON);
        if (label == nullptr || jump == nullptr || port == nullptr || area == nullptr || icon == nullptr) {
            K_DBGBRK();
            return kFail;
        }
        // The text is set while the label is being painted, so it comes from the tag as it stands
        // at that moment and needs no update call of its own.
        connect(label, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChOutput::paintEventLabelCh);
        connect(jump, &UIWidgets::PAButton::released, this, &View_SelChOutput::releasedJumpButton);
        connect(port, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChOutput::paintEventOmniOutLabel);
        // The label and the icon cover part of the area and would take the touch there, so all
        // three pass their mouse events to the jump key.
        for (UIWidgets::PAWidget* touched : {port, area, icon})
            connect(touched, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_SelChOutput::mouseEventOmniOut);
        // The gain field, with its keypad, belongs to the other product only.
        if (current) continue;
        auto* gain = new (std::nothrow) Widget_FocusableLabel(b);
        if (gain == nullptr) {
            K_DBGBRK();
            return kFail;
        }
        gain->setObjectName(QStringLiteral("oipt_text_gain %0").arg(i));
        gain->setGeometry(4, 83, 94, 48);
        // The field is a child of the base, so evaluateParameterAddress puts that base's channel
        // into the address: in a pair each side shows its own gain.
        gain->setParameterName(QStringLiteral("#SEL_CH/Output:0/Gain:0"), 0, true);
        gain->setTag(TAG_GAIN);
        (void)gain->setTitleFontId(13);
        connect(gain, &Widget_FocusableLabel::releasedOnFocus, this, &View_SelChOutput::releaseFocusLabelEvent);
    }
    m_Bases[BASE_SUB] = findChild<UIWidgets::PABase*>(QString::fromLatin1(kOptBaseNames[BASE_SUB]));
    if (m_Bases[BASE_SUB] == nullptr) {
        K_DBGBRK();
        return kFail;
    }
    // The recall-safe buttons are optional: without them construct goes on and still succeeds.
    if (auto* jump = findChild<UIWidgets::PAButton*>(QString::fromLatin1(SelChRecallSafe::kJumpName))) {
        connect(jump, &UIWidgets::PAButton::released, this, &View_SelChOutput::releasedSettinRecallSafeButton);
        connect(jump, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChOutput::paintRecallSafeButton);
    }
    if (auto* toggle = findChild<UIWidgets::PAButton*>(QString::fromLatin1(SelChRecallSafe::kToggleName))) {
        connect(toggle, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChOutput::paintRecallMuteSafeButton);
        toggle->setParameterName(QString::fromLatin1(SelChRecallSafe::kTargetAddress), 1, false);
    }
    // Whole arrays: a change of any port's source reaches the page.
    setParameterName(QStringLiteral("/Processing/Omni/OutputPort/Patch/Source"), SLOT_OMNI, true);
    setParameterName(QStringLiteral("/Processing/USBToHost/OutputPort/Patch/Source"), SLOT_USB, true);
    setParameterName(QStringLiteral("/Processing/Dante/OutputPort/Patch/Source"), SLOT_DANTE, true);
    setParameterName(QStringLiteral("/Setup/Recorder/Record/OutputPort/Patch/Source"), SLOT_RECORDER, true);
    // Only updatePanWidget uses this slot, and it does nothing on the other product.
    if (current) setParameterName(QStringLiteral("#SEL_CH/Signal:0/Relation:0"), SLOT_RELATION, true);
    return 0;
}

kerr_t View_SelChOutput::changeViewLaout() {
    const int category = m_chInfo.getCategory();
    // An invalid channel or a category outside 0 to 15 counts as having no layout, and layoutOf is
    // not called for it.
    const Layout kind = m_chInfo.isValid() && category >= 0 && category <= 15 ? layoutOf(category) : OUTPUT_LAYOUT_NONE;
    if (kind == OUTPUT_LAYOUT_NONE) {
        for (unsigned i = 0; i < BASE_NUM; ++i) {
            // Hides whatever bases exist; a missing SUB base is accepted here, while a missing
            // mono or right base breaks into the debugger.
            if (m_Bases[i] != nullptr) m_Bases[i]->setVisible(false);
            else if (i != BASE_SUB) K_DBGBRK();
        }
        return kFail;
    }
    const bool pair = kind == OUTPUT_LAYOUT_PAIR || kind == OUTPUT_LAYOUT_PAIR_SUB;
    const int id = m_chInfo.getId();
    if (UIWidgets::PABase* mono = m_Bases[BASE_MONO]) {
        mono->setVisible(true);
        mono->move(pair ? QPoint(34, 30) : QPoint(163, 30));
        // In a pair the left base gets the even id and the right base the odd one, whichever side
        // is selected: ids 4 and 5 both give 4 on the left and 5 on the right. A single base takes
        // the selected channel unchanged.
        mono->setTag((pair ? OrvaneChInfo(category, id & ~1, false) : m_chInfo).toData());
    }
    if (UIWidgets::PABase* right = m_Bases[BASE_ST_R]) {
        right->setVisible(pair);
        if (pair) {
            right->move(294, 30);
            right->setTag(OrvaneChInfo(category, id | 1, false).toData());
        }
    }
    if (UIWidgets::PABase* sub = m_Bases[BASE_SUB]) {
        const bool shown = kind == OUTPUT_LAYOUT_PAIR_SUB || kind == OUTPUT_LAYOUT_MONO_SUB;
        sub->setVisible(shown);
        // The section follows the selected channel itself, not the pair: with 5 selected its
        // controls act on 5.
        if (shown) sub->setTag(m_chInfo.toData());
    }
    (void)updatePanWidget();
    (void)refreshAddress(true);
    // The address texts still read "#SEL_CH" and have not changed; what they stand for depends on
    // the new tags. So each child has to be evaluated again, and only after the tags are set.
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>()) (void)w->refreshAddress(true);
    (void)setOutputImage();
    return 0;
}

// Handles both bases, shown or hidden. The first failure ends the loop and leaves the remaining
// icon as it was.
kerr_t View_SelChOutput::setOutputImage() {
    for (unsigned i = BASE_MONO; i <= BASE_ST_R; ++i) {
        if (m_Bases[i] == nullptr) continue;
        auto* icon = qobject_cast<UIWidgets::PAButton*>(childOf(m_Bases[i], TAG_PORT_ICON));
        if (icon == nullptr) return kFail;
        OrvanePortInfo port(OrvanePortInfo::PORT_NONE, 0, 0);
        const kerr_t rc = OrvaneGUIHelper::getOutPortInfo(channelOf(m_Bases[i]), 0, port);
        if (rc < 0) return rc;
        // The picture belongs to the button's state, so a new icon means replacing the state. A
        // port category without an image gets a state of type NONE.
        const OptIconState& s = optIconOf(port.getCategory());
        (void)icon->clearStates();
        (void)icon->addState(KVariant(0), 13, "#a6a6a6", nullptr, nullptr,
                             s.image != nullptr ? PaintStateInfo::IMAGE_TYPE_9PARTS : PaintStateInfo::IMAGE_TYPE_NONE,
                             s.image, s.image);
        icon->update();
    }
    return 0;
}

// Only the port area is updated. The port label lies over it, so Qt repaints the label as well,
// and its paint handler then fetches the new port name. A hidden base is skipped, as it is painted
// when it is next shown.
kerr_t View_SelChOutput::changeOutputPortPatch() {
    for (unsigned i = BASE_MONO; i <= BASE_ST_R; ++i) {
        UIWidgets::PAWidget* area = childOf(m_Bases[i], TAG_PORT_AREA);
        if (m_Bases[i] == nullptr || area == nullptr) {
            K_DBGBRK();
            return kFail;
        }
        if (m_Bases[i]->isVisible()) area->update();
    }
    return 0;
}

kerr_t View_SelChOutput::updatePanWidget() {
    if (!isConsoleProduct()) return 0;
    auto* pan = qobject_cast<Widget_Slider*>(childOf(m_Bases[BASE_SUB], TAG_PAN));
    if (pan == nullptr) return 0;
    // Without relation data, or with a relation of 0, the slider is a pan; any other value makes
    // it a balance control.
    const bool balance = modelData(SLOT_RELATION) != nullptr && modelValueUInt(SLOT_RELATION) != 0;
    pan->balance = balance;
    const QString address =
        balance ? QStringLiteral("#SEL_CH/Output:0/Balance:0") : QStringLiteral("#SEL_CH/ToStereo:0/Pan:0");
    // Leaves the address alone when it is already right, since this also runs on each change of
    // layout.
    if (pan->parameterName(0) != address) pan->setParameterName(address, 0, true);
    pan->update();
    return 0;
}

// Refuses unless this view holds the focus, so a model change on a page in the background does not
// pull the focus to it.
kerr_t View_SelChOutput::updateFocusTarget(UIWidgets::PAWidget* hint) {
    if (!isCurrentFocusedView()) return kFail;
    if (isConsoleProduct()) {
        UIWidgets::PAWidget* pan = childOf(m_Bases[BASE_SUB], TAG_PAN);
        if (pan == nullptr) return kFail;
        // isVisibleTo ignores whether the view itself is on screen yet and asks only whether the
        // pan is hidden within it. A pan that cannot be used gives up its focus, and that counts
        // as success.
        if (!pan->isVisibleTo(this) || !pan->isEnabled()) {
            pan->clearFocus();
            return 0;
        }
        pan->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    UIWidgets::PAWidget* target = nullptr;
    // The hint is kept only for a usable SUB level or pan slider. For anything else, a gain field
    // included, the target is worked out afresh, so the focus moves along when another side of the
    // pair is selected.
    if (hint != nullptr && (hint->tag() == TAG_SUB_LEVEL || hint->tag() == TAG_PAN) && hint->isVisibleTo(this) &&
        hint->isEnabled())
        target = hint;
    else {
        // An odd id means the right side, but only while that base is shown: id 5 takes the right
        // gain in a pair and the mono gain in a single layout.
        const bool right =
            m_Bases[BASE_ST_R] != nullptr && m_Bases[BASE_ST_R]->isVisible() && (m_chInfo.getId() & 1) != 0;
        target = childOf(m_Bases[right ? BASE_ST_R : BASE_MONO], TAG_GAIN);
    }
    if (target == nullptr) return kFail;
    target->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_SelChOutput::setDefaultFocus() { return updateFocusTarget(nullptr); }

// Offers the given widget as a hint; a widget that is not a PAWidget becomes null and leads to the
// default target.
kerr_t View_SelChOutput::updateFocus(QWidget& widget) {
    return updateFocusTarget(qobject_cast<UIWidgets::PAWidget*>(&widget));
}

kerr_t View_SelChOutput::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractSelCh::eventOpen(rect, options);
    (void)setOutputImage();
    return rc;
}

kerr_t View_SelChOutput::eventRefresh() {
    const kerr_t rc = View_AbstractSelCh::eventRefresh();
    (void)changeViewLaout();
    (void)setOutputImage();
    // Read after the layout was changed, because the base of the last focused widget may just have
    // been hidden; in that case the default target takes over.
    auto* focused = qobject_cast<UIWidgets::PAWidget*>(focusWidget());
    if (focused != nullptr && focused->isVisible()) focused->setFocus(Qt::OtherFocusReason);
    else (void)setDefaultFocus();
    return rc;
}

kerr_t View_SelChOutput::eventClose() { return View_AbstractSelCh::eventClose(); }

kerr_t View_SelChOutput::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = View_AbstractSelCh::modelValueChanged(slot, data);
    if (rc < 0) return kFail;
    // The range test relies on the four port slots being consecutive, from SLOT_OMNI to
    // SLOT_RECORDER; another slot number in between would be treated as a port change.
    if (slot >= SLOT_OMNI && slot <= SLOT_RECORDER) {
        (void)changeOutputPortPatch();
        (void)setOutputImage();
    } else if (slot == SLOT_RELATION) {
        (void)updatePanWidget();
    } else if (slot == 0) {
        (void)changeViewLaout();
        (void)updateFocusTarget(qobject_cast<UIWidgets::PAWidget*>(focusWidget()));
    }
    return rc;
}

bool View_SelChOutput::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    // A base's children address the channel in its tag: a side of a pair,
    // or the AUX of the SUB section.
    if (&widget != this && address.contains(QLatin1String("#SEL_CH")) && m_chInfo.isValid() &&
        widget.parentWidget() != nullptr) {
        const OrvaneChInfo own = channelOf(widget.parentWidget());
        // For the right base of the pair 4 and 5, "#SEL_CH/Output:0/Phase:0" becomes the phase
        // address of channel 5 even while 4 is selected. If the parent's tag is no valid channel,
        // the placeholder is left in place for the base class.
        if (own.isValid()) address.replace(QLatin1String("#SEL_CH"), QString::fromStdString(own.toString(0)));
    }
    (void)SelChRecallSafe::expandRecallSafe(address, m_chInfo, SelChRecallSafe::PAGE_OUTPUT);
    return View_AbstractSelCh::evaluateParameterAddress(widget, address);
}

kerr_t View_SelChOutput::getBookmarkTitle(QString& title) const {
    title = QStringLiteral("OUTPUT");
    return 0;
}

void View_SelChOutput::releasedJumpButton(UIWidgets::PAButton* pButton) {
    // The handler also accepts a null pointer or a foreign button, and then does nothing.
    if (pButton == nullptr || pButton->tag() != TAG_JUMP) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_RightButton"), QStringLiteral("View_SelChOutput"));
    // This product opens its setting view without passing a channel, so the pair's side makes no
    // difference here.
    if (!isConsoleProduct()) {
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingOmniOut"), options, true);
        return;
    }
    const OrvaneChInfo channel = channelOf(pButton->parentWidget());
    OrvanePortInfo port(OrvanePortInfo::PORT_NONE, 0, 0);
    // The port is not passed on; the lookup only decides whether the patch view opens, and a
    // failure leaves the page as it is. The channel handed over is that of the pressed side.
    if (OrvaneGUIHelper::getOutPortInfo(channel, 0, port) < 0) return;
    options.insert(QStringLiteral("_SelectTab"), QVariant(1));
    options.insert(QStringLiteral("_SelectedChannel"), QVariant(channel.toData()));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingPatchOutput"), options, true);
}

void View_SelChOutput::mouseEventOmniOut(UIWidgets::PAWidget* widget, QMouseEvent& event, bool&) {
    // The whole port area works the jump key.
    if (widget == nullptr) return;
    auto* base = qobject_cast<UIWidgets::PABase*>(widget->parentWidget());
    UIWidgets::PAWidget* jump = childOf(base, TAG_JUMP);
    if (jump == nullptr) return;
    // sendEvent delivers at once and does not take ownership, so a copy on the stack is enough.
    // The jump key then reacts as if touched itself, and its released signal leads to
    // releasedJumpButton.
    QMouseEvent copy(event.type(), event.localPos(), event.windowPos(), event.screenPos(), event.button(),
                     event.buttons(), event.modifiers());
    (void)QCoreApplication::sendEvent(jump, &copy);
}

// Only sets the title, with the channel from the parent base's tag, and reports the paint event as
// not consumed.
void View_SelChOutput::paintEventLabelCh(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = false;
    auto* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr) return;
    (void)label->setTitle(QString::fromStdString(channelOf(label->parentWidget()).toString(5)));
}

void View_SelChOutput::paintEventOmniOutLabel(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = false;
    auto* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr || label->parentWidget() == nullptr) return;
    OrvanePortInfo port(OrvanePortInfo::PORT_NONE, 0, 0);
    bool several = false, valid = true;
    // After a failed lookup the port is reset to PORT_NONE, so the name is not formed from
    // half-filled data.
    if (OrvaneGUIHelper::getOutPortInfo(channelOf(label->parentWidget()), 0, port, several) < 0) {
        (void)port.set(OrvanePortInfo::PORT_NONE, 0, 0);
        several = false;
    }
    (void)label->setTitle(OrvaneGUIHelper::getOutputPortName(port, several, valid));
    (void)label->setTitleColor(QColor(valid ? QStringLiteral("#1b1b1b") : QStringLiteral("gray")));
    // getOutputPortName reports through valid whether the port is usable; an unusable one keeps
    // its name but is shown gray and struck out.
    label->setStrikeOut(!valid);
}

// Acts only on a label that has the focus. The user right is checked for the selected channel, and
// without it a warning appears instead of the keypad. The keypad is opened for the channel of the
// label's own base.
void View_SelChOutput::releaseFocusLabelEvent(Widget_FocusableLabel* pLabel) {
    if (pLabel == nullptr || !pLabel->hasFocus()) return;
    if (!OrvaneUserLevelFacade().isPermitted(m_chInfo, kOptGainRight)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ChInfo"), QVariant(channelOf(pLabel->parentWidget()).toData()));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardOutGain"), options, true);
}

void View_SelChOutput::paintRecallSafeButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    // When paintJump returns false it has not handled the painting, so the event is handed back as
    // not consumed; otherwise the flag stays as the caller set it.
    if (!SelChRecallSafe::paintJump(SelChRecallSafe::PAGE_OUTPUT, widget)) returnConsumed = false;
}

void View_SelChOutput::paintRecallMuteSafeButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (!SelChRecallSafe::paintToggle(SelChRecallSafe::PAGE_OUTPUT, widget)) returnConsumed = false;
}

// Takes the view's channel, since the recall-safe group belongs to the page and not to one of the
// bases.
void View_SelChOutput::releasedSettinRecallSafeButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    (void)SelChRecallSafe::openSetting(getGUISystem(), m_chInfo);
}

void View_SelChOutput::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    UIWidgets::DrawHelper::fillRect(painter, rect(), Qt::black);
}

}  // namespace ORVANE
