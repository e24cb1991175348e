/*
 * Builds the channel assignment page from static widget tables and keeps it matched to the
 * selected channel. The constructor creates the rows, then ConstructWidget binds the tagged
 * widgets to parameters and adds the mute-group plates, so tags and object names tie the tables to
 * the code. When slot 0 changes, modelValueChanged shows or hides the widgets for m_chInfo,
 * resolves their addresses again and refreshes the plates and the pan. eventRefresh repeats the
 * visibility, plate and pan steps and then settles the keyboard focus. The recall-safe and
 * mute-safe controls are left to SelChRecallSafe for address expansion and painting.
 */
#include "OrvaneGUI/Main/view_SelChAssign.h"

#include <new>

#include <QPainter>

#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_MuteGroupButton.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/Main/SelChRecallSafe.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory AssignFactory;
using UIWidgets::PaintStateInfo;

const unsigned kAsgWhole = PaintStateInfo::IMAGE_TYPE_PIXMAP;
const unsigned kAsgNine = PaintStateInfo::IMAGE_TYPE_9PARTS;
const unsigned kAsgColour = PaintStateInfo::IMAGE_TYPE_COLOR;
// The values equal Qt alignment flags: 0x80 is vertical centre, to which 0x04 adds horizontal
// centre and 0x02 adds right.
const unsigned kAsgCentre = 0x84, kAsgRight = 0x82;

const UIWidgets::PABaseData kAsgTitle = {{KVariant(0), kAsgWhole, ":/Assign/assign_title"}};
const UIWidgets::PABaseData kAsgLineV = {{KVariant(0), kAsgWhole, ":/Common/Background/bg_line_v"}};
const UIWidgets::PABaseData kAsgLineH = {{KVariant(0), kAsgColour, "#808080"}};
const UIWidgets::PALabelData kAsgMuteLabel = {false, 12, "#bebebe", kAsgRight, "Mute",
                                              {KVariant(0), kAsgColour, "transparent"}};
const UIWidgets::PALabelData kAsgDCALabel = {false, 12, "#bebebe", kAsgRight, "DCA",
                                             {KVariant(0), kAsgColour, "transparent"}};
const UIWidgets::PALabelData kAsgLevelValue = {true, 13, "white", kAsgCentre, "", {KVariant(0), 0, nullptr}};
// A state entry begins with the parameter value it stands for: 0 selects the bt_off pair of
// images, 1 the bt_red pair.
const UIWidgets::PAButtonData kAsgStereo = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "ST",
    kAsgCentre,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kAsgNine, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "white", nullptr, nullptr, kAsgNine, ":/Common/Button/bt_red", ":/Common/Button/bt_red_handled"}},
    0};
const UIWidgets::PAButtonData kAsgSub = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "SUB",
    kAsgCentre,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kAsgNine, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, kAsgNine, ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},
    0};
// The row using this data has tag 0, so the slider is found by its object name "Pan". setPanBal
// switches it between pan and balance at run time.
const AssignFactory::SliderData kAsgPan = {
    {Qt::Horizontal,
     {KVariant(0), kAsgWhole, ":/Common/Pan/pan_fg"},
     {KVariant(0), kAsgWhole, ":/Common/Pan/pan_bg"},
     10,
     30,
     0,
     true,
     1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, kAsgWhole, ":/Common/Slider/sld_knob_dot",
      ":/Common/Slider/sld_knob_dot_handled"},
     true,
     "",
     kAsgCentre,
     true,
     1},
    Widget_Slider::focus_pan,
    false};
const AssignFactory::SliderData kAsgLevel = {
    {Qt::Vertical,
     {KVariant(0), kAsgWhole, ":/Common/Slider/sld_bar_v_fg"},
     {KVariant(0), kAsgWhole, ":/Common/Slider/sld_bar_v_bg"},
     44,
     46,
     0,
     true,
     1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, kAsgWhole, ":/Common/Slider/sld_knob_dot",
      ":/Common/Slider/sld_knob_dot_handled"},
     true,
     "",
     kAsgCentre,
     true,
     0},
    Widget_Slider::focus_knob,
    true};

#define ASSIGN_PLATE(name, corners) \
    const AssignFactory::ChNamePlateData name = {0, 0, 0, corners, 0, false, ":/Common/ChNamePlate/cnp_small", 0}
// The corner argument is a bit set: 1 top left, 2 top right, 4 bottom left, 8 bottom right. DCA
// plates 1, 4, 5 and 8 take one bit, so the two rows of four look like one block.
ASSIGN_PLATE(kAsgPlate, 0);
ASSIGN_PLATE(kAsgPlateTL, 1);
ASSIGN_PLATE(kAsgPlateTR, 2);
ASSIGN_PLATE(kAsgPlateBL, 4);
ASSIGN_PLATE(kAsgPlateBR, 8);
#undef ASSIGN_PLATE

#define ASSIGN_ROW(type, name, tag, x, y, w, h, address, click, focus, opaque, data) \
    {AssignFactory::type, name, tag, x, y, w, h, address, nullptr, nullptr, click, focus, opaque, nullptr, nullptr, &data, nullptr}

// The factory receives a bare pointer without a length, so the empty row at the end of this and
// the following tables has to stay.
const AssignFactory::WidgetData kAsgTitleRows[] = {
    ASSIGN_ROW(WT_BASE, "assign_title", 0, 4, 12, 122, 52, nullptr, false, false, false, kAsgTitle),
    {},
};

// After the recall-safe rows on this family.
const AssignFactory::WidgetData kAsgRows[] = {
    ASSIGN_ROW(WT_LABEL, "assign_mute_label", 0, 28, 301, 60, 26, nullptr, false, false, false, kAsgMuteLabel),
    ASSIGN_ROW(WT_BASE, nullptr, 0, 465, 77, 1, 343, nullptr, false, false, false, kAsgLineV),
    ASSIGN_ROW(WT_BUTTON, "assign_button_stereo", 18, 531, 77, 80, 42, "#SEL_CH/ToStereo:0/Assign:0", true, false,
               false, kAsgStereo),
    ASSIGN_ROW(WT_SLIDER, "Pan", 0, 532, 133, 78, 30, "#SEL_CH/ToStereo:0/Pan:0", true, true, false, kAsgPan),
    {},
};

// The older family: DCA groups 1 to 8 in two rows, the mono bus and its level.
const AssignFactory::WidgetData kAsgOlderRows[] = {
    ASSIGN_ROW(WT_LABEL, "assign_dca_label", 0, 28, 154, 60, 26, nullptr, false, false, false, kAsgDCALabel),
    ASSIGN_ROW(WT_CH_NAME_PLATE, "assign_dca_button_1", 1, 96, 154, 78, 53, nullptr, true, false, true, kAsgPlateTL),
    ASSIGN_ROW(WT_CH_NAME_PLATE, "assign_dca_button_2", 2, 177, 154, 78, 53, nullptr, true, false, true, kAsgPlate),
    ASSIGN_ROW(WT_CH_NAME_PLATE, "assign_dca_button_3", 3, 258, 154, 78, 53, nullptr, true, false, true, kAsgPlate),
    ASSIGN_ROW(WT_CH_NAME_PLATE, "assign_dca_button_4", 4, 339, 154, 78, 53, nullptr, true, false, true, kAsgPlateTR),
    ASSIGN_ROW(WT_CH_NAME_PLATE, "assign_dca_button_5", 5, 96, 210, 78, 53, nullptr, true, false, true, kAsgPlateBL),
    ASSIGN_ROW(WT_CH_NAME_PLATE, "assign_dca_button_6", 6, 177, 210, 78, 53, nullptr, true, false, true, kAsgPlate),
    ASSIGN_ROW(WT_CH_NAME_PLATE, "assign_dca_button_7", 7, 258, 210, 78, 53, nullptr, true, false, true, kAsgPlate),
    ASSIGN_ROW(WT_CH_NAME_PLATE, "assign_dca_button_8", 8, 339, 210, 78, 53, nullptr, true, false, true, kAsgPlateBR),
    ASSIGN_ROW(WT_LABEL, "assign_mute_label", 0, 28, 301, 60, 26, nullptr, false, false, false, kAsgMuteLabel),
    ASSIGN_ROW(WT_BASE, nullptr, 0, 465, 77, 1, 343, nullptr, false, false, false, kAsgLineV),
    ASSIGN_ROW(WT_BUTTON, "assign_button_stereo", 18, 531, 77, 80, 42, "#SEL_CH/ToStereo:0/Assign:0", true, false,
               false, kAsgStereo),
    ASSIGN_ROW(WT_BASE, nullptr, 0, 530, 140, 82, 1, nullptr, false, false, false, kAsgLineH),
    ASSIGN_ROW(WT_BUTTON, "assign_button_sub", 19, 531, 162, 80, 42, "#SEL_CH/ToMono:0/On:0", true, false, false,
               kAsgSub),
    ASSIGN_ROW(WT_LABEL, "assign_label_level", 21, 531, 214, 80, 25, "#SEL_CH/ToMono:0/Level:0", false, false, false,
               kAsgLevelValue),
    ASSIGN_ROW(WT_SLIDER, "assign_slider_level", 20, 549, 233, 44, 186, "#SEL_CH/ToMono:0/Level:0", true, true, false,
               kAsgLevel),
    {},
};
#undef ASSIGN_ROW

// Grid cells of the six mute-group plates (cells 3 and 7 stay empty) and
// their rounded corners, so that the block reads as one plate.
const struct {
    // Cells are numbered row by row in a grid of four columns, so cell 4 starts the second row.
    unsigned cell;
    unsigned corners;
} kAsgMuteGroups[View_SelChAssign::kMuteGroupNum] = {
    {0, Widget_MuteGroupButton::CORNER_TOP_LEFT},    {1, 0}, {2, Widget_MuteGroupButton::CORNER_TOP_RIGHT},
    {4, Widget_MuteGroupButton::CORNER_BOTTOM_LEFT}, {5, 0}, {6, Widget_MuteGroupButton::CORNER_BOTTOM_RIGHT},
};

// Decides whether the page has content for a channel: it must be valid, carry the assign bit in
// its module mask and belong to one of the four input-side categories.
bool assignShowsChannel(const OrvaneChInfo& channel) {
    const int mask = channel.getModuleParam();
    // The -1 test can't be folded into the bit test. As an unsigned mask, -1 has every bit set and
    // would pass for a channel that has the module. The bit tested is 1 << 16, or 0x10000.
    if (!channel.isValid() || mask == -1 || ((unsigned)mask & (1u << View_SelChAssign::kModuleAssign)) == 0)
        return false;
    const int c = channel.getCategory();
    return c == OrvaneChInfo::CH_CAT_INPUT || c == OrvaneChInfo::CH_CAT_INPUT_EXT || c == OrvaneChInfo::CH_CAT_STIN ||
           c == OrvaneChInfo::CH_CAT_FX_RTN;
}

}  // namespace

// The rows have to exist before ConstructWidget runs, because it finds its widgets by walking the
// page's children.
View_SelChAssign::View_SelChAssign(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSelCh(info, parent) {
    setObjectName(QStringLiteral("View_SelChAssign"));
    // The same number, 16, is the bit position that assignShowsChannel tests in the module mask.
    m_moduleType = kModuleAssign;
    AssignFactory factory;
    (void)factory.create(this, kAsgTitleRows);
    (void)factory.create(this, SelChRecallSafe::assignRows());
    (void)factory.create(this, isConsoleProduct() ? kAsgRows : kAsgOlderRows);
    (void)ConstructWidget();
}

View_SelChAssign::~View_SelChAssign() = default;

// Second build step: connects the recall-safe widgets, turns tags 1 to 8 into DCA plates and adds
// the mute-group plates. It is meant to run once; a second run would double the connections and
// the plates.
kerr_t View_SelChAssign::ConstructWidget() {
    for (QObject* o : children()) {
        auto* w = qobject_cast<UIWidgets::PAWidget*>(o);
        if (w == nullptr) continue;
        const unsigned tag = w->tag();
        // The jump key needs both a release handler and custom painting. The release signal exists
        // on PAButton, hence the extra cast, while the paint hook is available on PAWidget itself.
        if (tag == TAG_RECALL_SAFE_JUMP) {
            if (auto* b = qobject_cast<UIWidgets::PAButton*>(w))
                connect(b, &UIWidgets::PAButton::released, this, &View_SelChAssign::releasedJumpButton);
            connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChAssign::paintRecallSafeButton);
        } else if (tag == TAG_RECALL_SAFE) {
            connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChAssign::paintRecallMuteSafeButton);
            w->setParameterName(QString::fromLatin1(SelChRecallSafe::kTargetAddress), 1, false);
        } else if (tag >= 1 && tag <= 8) {
            if (auto* plate = qobject_cast<Widget_ChNamePlate*>(w)) {
                (void)plate->setUseModel(true);
                (void)plate->setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_DCA, (int)tag - 1, false));
                plate->setParameterName(QStringLiteral("#SEL_CH/DCAGroup:%1/Assign:0").arg(tag - 1), 0, false);
            }
        }
    }
    // The plates are made after the loop because each one becomes a child of the page, and adding
    // to children() while iterating over it would invalidate the iteration.
    for (unsigned g = 0; g < kMuteGroupNum; ++g) (void)makeMuteGroupButtonPlate(g);
    return 0;
}

// Creates one mute-group toggle as a child of the page, so Qt deletes it with the page. The group
// number is checked first because it indexes kAsgMuteGroups.
kerr_t View_SelChAssign::makeMuteGroupButtonPlate(unsigned group) {
    if (group >= kMuteGroupNum) return kFail;
    auto* plate = new (std::nothrow)
        Widget_MuteGroupButton(this, group, Widget_MuteGroupButton::TYPE_TOGGLE, kAsgMuteGroups[group].corners,
                               Widget_MuteGroupButton::BACKGROUND_MAIN, ":/Common/ChNamePlate/cnp_small", 0);
    if (plate == nullptr) return kFail;
    plate->setEnabled(true);
    (void)plate->setUseModel(true);
    plate->setClickable(true);
    plate->setParameterName(QStringLiteral("#SEL_CH/MuteGroup:%1/Assign:0").arg(group), 0, false);
    // The six plates take tags 9 to 14, directly below TAG_RECALL_SAFE at 15. A seventh group
    // would collide with that tag.
    plate->setTag(TAG_MUTE_GROUP_FIRST + group);
    const unsigned cell = kAsgMuteGroups[group].cell;
    // Columns are 81 pixels apart and rows 56. Group 5 sits in cell 6, which is column 2 of row 1,
    // so it lands at x = 2 * 81 + 96 = 258 and y = 56 + 300 = 356.
    plate->move((int)(cell % 4) * 81 + 96, (int)(cell / 4) * 56 + 300);
    plate->setFocusPolicy(Qt::NoFocus);
    // With opaque painting off, Qt paints the page behind the plate first, so areas the plate
    // leaves unpainted show the page background.
    plate->setAttribute(Qt::WA_OpaquePaintEvent, false);
    plate->setDebuggable(false);
    return 0;
}

// Searches the descendants at any depth and returns the first match, or null. Tag 0 is shared by
// many rows, so it can't identify a widget.
UIWidgets::PAWidget* View_SelChAssign::byTag(unsigned tag) const {
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>())
        if (w->tag() == tag) return w;
    return nullptr;
}

// Only direct children are switched; widgets nested inside them follow their parent's visibility
// in Qt.
kerr_t View_SelChAssign::ShowOrHideWidgetsOfAll() {
    const bool shown = assignShowsChannel(m_chInfo);
    for (QObject* o : children())
        if (auto* w = qobject_cast<UIWidgets::PAWidget*>(o)) w->setVisible(shown);
    return 0;
}

kerr_t View_SelChAssign::refreshChNamePlate() {
    const int c = m_chInfo.getCategory();
    // This relies on the numeric order of the category enum: values from CH_CAT_INPUT to
    // CH_CAT_FX_RTN count as input side. Other channels have their plates hidden, so a refresh
    // would be wasted.
    if (c < OrvaneChInfo::CH_CAT_INPUT || c > OrvaneChInfo::CH_CAT_FX_RTN) return 0;
    for (Widget_ChNamePlate* plate : findChildren<Widget_ChNamePlate*>()) (void)plate->refreshCache();
    return 0;
}

kerr_t View_SelChAssign::refreshMuteGroup() {
    for (Widget_MuteGroupButton* plate : findChildren<Widget_MuteGroupButton*>()) (void)plate->refreshCache();
    return 0;
}

// Stereo sources, ST IN and FX return, get a balance control and an input gets a pan. A missing
// slider is not an error.
kerr_t View_SelChAssign::setPanBal() {
    auto* pan = findChild<Widget_Slider*>(QStringLiteral("Pan"));
    if (pan == nullptr) return 0;
    const int c = m_chInfo.getCategory();
    if (c == OrvaneChInfo::CH_CAT_STIN || c == OrvaneChInfo::CH_CAT_FX_RTN) pan->balance = true;
    else if (c == OrvaneChInfo::CH_CAT_INPUT) pan->balance = false;
    pan->update();
    return 0;
}

kerr_t View_SelChAssign::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    return View_AbstractSelCh::eventOpen(rect, options);
}

kerr_t View_SelChAssign::eventClose() { return View_AbstractSelCh::eventClose(); }

kerr_t View_SelChAssign::eventRefresh() {
    const kerr_t rc = View_AbstractSelCh::eventRefresh();
    (void)ShowOrHideWidgetsOfAll();
    (void)refreshChNamePlate();
    (void)refreshMuteGroup();
    (void)setPanBal();
    // Qt's focusWidget() gives the child that last asked for focus, even when the page is not
    // active. The visibility test has to come after ShowOrHideWidgetsOfAll, which may just have
    // hidden that child.
    auto* focused = qobject_cast<UIWidgets::PAWidget*>(focusWidget());
    if (focused != nullptr && focused->isVisible()) focused->setFocus(Qt::OtherFocusReason);
    else (void)setDefaultFocus();
    return rc;
}

kerr_t View_SelChAssign::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    // The base class handles the change first. When it reports failure, no widget is touched.
    const kerr_t rc = View_AbstractSelCh::modelValueChanged(slot, data);
    if (rc < 0) return kFail;
    if (slot == 0) {
        (void)ShowOrHideWidgetsOfAll();
        (void)refreshAddress(true);
        // The addresses begin with "#SEL_CH" and depend on the selected channel, so the
        // descendants resolve theirs again. This comes before the plate refreshes, which should
        // read the new channel's data.
        for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>()) (void)w->refreshAddress(true);
        (void)refreshChNamePlate();
        (void)refreshMuteGroup();
        (void)setPanBal();
    }
    return rc;
}

bool View_SelChAssign::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool rc = View_AbstractSelCh::evaluateParameterAddress(widget, address);
    // address is both input and output. The mute-safe expansion is tried when the recall-safe one
    // reports that the address was not its own.
    if (!SelChRecallSafe::expandRecallSafe(address, m_chInfo, SelChRecallSafe::PAGE_ASSIGN))
        (void)SelChRecallSafe::expandMuteSafe(address, m_chInfo);
    return rc;
}

kerr_t View_SelChAssign::setDefaultFocus() {
    // Refusing while another view has the focus keeps a background refresh from pulling the
    // keyboard away from it.
    if (!isCurrentFocusedView()) return kFail;
    auto* pan = findChild<UIWidgets::PAWidget*>(QStringLiteral("Pan"));
    if (pan == nullptr || !pan->isVisible()) return kFail;
    pan->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_SelChAssign::getBookmarkTitle(QString& title) const {
    title = QStringLiteral("ASSIGN");
    return 0;
}

void View_SelChAssign::releasedJumpButton(UIWidgets::PAButton* pButton) {
    // Checking the tag as well as the pointer keeps the slot harmless if another button is
    // connected to it later.
    if (pButton == nullptr || pButton->tag() != TAG_RECALL_SAFE_JUMP) return;
    (void)SelChRecallSafe::openSetting(getGUISystem(), m_chInfo);
}

// returnConsumed is touched only when paintJump reports false; after a successful paint the
// caller's value stands.
void View_SelChAssign::paintRecallSafeButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (!SelChRecallSafe::paintJump(SelChRecallSafe::PAGE_ASSIGN, widget)) returnConsumed = false;
}

void View_SelChAssign::paintRecallMuteSafeButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (!SelChRecallSafe::paintToggle(SelChRecallSafe::PAGE_ASSIGN, widget)) returnConsumed = false;
}

void View_SelChAssign::paintEvent(QPaintEvent*) {
    // The black ground is painted even for channels without this module, where it is what remains
    // once the child widgets are hidden.
    QPainter painter(this);
    UIWidgets::DrawHelper::fillRect(painter, rect(), Qt::black);
}

}  // namespace ORVANE
