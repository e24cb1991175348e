/*
 * Shows a scrolling column of keys, one per bus the faders can send to, with the set of keys
 * picked by product type. The keys and the view are bound to the same target bus parameter: a key
 * writes its number there, and the view hears of the change and moves a selected output channel
 * along to the new bus. Scrolling is separate: a refresh reads the parameter into m_Target and
 * then brings that target's key into sight. The key list and its list of targets are filled side
 * by side, so a position in one is valid in the other.
 */
#include "View_EditorSendsOnFader.h"
#include "EditorShared_p.h"

#include <new>

#include <QPainter>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "widget_EditorChNamePlate.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kSendsOnFaderSource[] = "app/editor/View_EditorSendsOnFader";
const char kSendsOnFaderBackground[] = ":/Editor/SendsOnFader/sendsonfader_bg";
const char kKeyOff[] = ":/Editor/SendsOnFader/sendsonfader_btn_off";
const char kKeyOn[] = ":/Editor/SendsOnFader/sendsonfader_btn_on";
const char kKeyHandled[] = ":/Editor/SendsOnFader/sendsonfader_btn_on_handled";
const char kKnob[] = ":/Editor/SendsOnFader/sendsonfader_scrollbar";
constexpr int kKeyScrollWait = 300;

typedef OrvaneWidgetFactory F;
typedef OrvaneChInfo C;

// Links the channel shown on a key (category and id) to the number the key writes into the target
// bus parameter.
struct Key {
    int category;
    int id;
    unsigned int target;
};

// The order here is the order on screen, not that of the targets: target 15 is at position 0 and
// target 1 at position 2. Finding a key therefore goes through m_KeyTargets rather than arithmetic
// on the target.
const Key kConsoleKeys[] = {
    {C::CH_CAT_FX_BUS, 0, 15}, {C::CH_CAT_FX_BUS, 1, 16}, {C::CH_CAT_AUX, 0, 1},    {C::CH_CAT_AUX, 1, 2},
    {C::CH_CAT_AUX, 2, 3},     {C::CH_CAT_AUX, 3, 4},     {C::CH_CAT_AUX, 4, 5},    {C::CH_CAT_AUX, 5, 6},
    {C::CH_CAT_MATRIX, 0, 17}, {C::CH_CAT_MATRIX, 1, 18},
};
// The AUX_EXT and FX_RTN ids advance by two while their targets advance by one, so AUX_EXT id 4 is
// target 11 and FX_RTN id 2 is target 16.
const Key kOlderKeys[] = {
    {C::CH_CAT_AUX, 0, 1},      {C::CH_CAT_AUX, 1, 2},      {C::CH_CAT_AUX, 2, 3},      {C::CH_CAT_AUX, 3, 4},
    {C::CH_CAT_AUX, 4, 5},      {C::CH_CAT_AUX, 5, 6},      {C::CH_CAT_AUX, 6, 7},      {C::CH_CAT_AUX, 7, 8},
    {C::CH_CAT_AUX_EXT, 0, 9},  {C::CH_CAT_AUX_EXT, 2, 10}, {C::CH_CAT_AUX_EXT, 4, 11}, {C::CH_CAT_AUX_EXT, 6, 12},
    {C::CH_CAT_AUX_EXT, 8, 13}, {C::CH_CAT_AUX_EXT, 10, 14}, {C::CH_CAT_FX_RTN, 0, 15}, {C::CH_CAT_FX_RTN, 2, 16},
};

const UIWidgets::PAScrollAreaData kScroll = {Qt::Vertical, (uint32_t)View_EditorSendsOnFader::kKeyPitch, 200};
const UIWidgets::PABaseData kContents = {{KVariant(0), 0, nullptr}};
const UIWidgets::ButtonStateData kKnobState = {KVariant(0), 0, nullptr, nullptr, nullptr, 2, kKnob, kKnob};
const F::ScrollBarData kBar = {nullptr,
                               Qt::Vertical,
                               {KVariant(0), 1, "transparent"},
                               {KVariant(0), 1, "transparent"},
                               -1,
                               0,
                               false,
                               1.0f,
                               kKnobState,
                               0};

// The contents start with no size; the constructor resizes them once the keys are stacked and
// their total height is known.
const F::WidgetData kContentsTable[] = {
    {F::WT_BASE, "ContentsArea", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kContents, nullptr},
    {},
};
const F::WidgetData kSendsOnFaderWidgets[] = {
    {F::WT_SCROLL_AREA, "ScrollArea", 0, 0, 48, 144, 416, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kScroll, kContentsTable},
    {F::WT_SCROLL_BAR, "ScrollBar", 0, 147, 48, 4, 416, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kBar, nullptr},
    {},
};

// PRODUCT_NONE counts as this family, so the console keys also appear while no product is set.
bool consoleFamily(ProductType type) { return type == PRODUCT_NONE || type == PRODUCT_RV8S || type == PRODUCT_RV8; }

}  // namespace

View_EditorSendsOnFader::View_EditorSendsOnFader(UIWidgets::ViewInfo& info, QWidget* parent)
    : UIWidgets::View(info, parent) {
    setObjectName(QStringLiteral("View_EditorSendsOnFader"));
    const QRect layer = getGUISystem().viewLayer(info.layerName()).rect();
    setGeometry(1120, 4, layer.width(), layer.height());
    (void)setOpaquePaint(false);

    OrvaneWidgetFactory factory;
    if (KLIB_FAILED(factory.create(this, kSendsOnFaderWidgets))) (void)klib_cfg_dbgbrk(kSendsOnFaderSource, __LINE__);
    m_ScrollArea = findChild<UIWidgets::PAScrollArea*>(QStringLiteral("ScrollArea"));
    if (m_ScrollArea == nullptr) {
        (void)klib_cfg_dbgbrk(kSendsOnFaderSource, __LINE__);
        // The member stays null here, which adjustSelectedTarget tests for. This return and the
        // next one also leave the parameters below unbound.
        return;
    }
    UIWidgets::PAWidget* contents = m_ScrollArea->findChild<UIWidgets::PAWidget*>(QStringLiteral("ContentsArea"));
    if (contents == nullptr) {
        (void)klib_cfg_dbgbrk(kSendsOnFaderSource, __LINE__);
        return;
    }
    (void)m_ScrollArea->setContentWidget(contents);
    (void)m_ScrollArea->setGridSize(kKeyPitch);
    m_ScrollArea->momentumEnabled = true;

    // The product type is read once, at construction, and nothing later in this view rebuilds the
    // keys.
    const bool console = consoleFamily(OrvaneProductInfo::getInstance()->productType());
    const Key* keys = console ? kConsoleKeys : kOlderKeys;
    const size_t count = console ? sizeof(kConsoleKeys) / sizeof(Key) : sizeof(kOlderKeys) / sizeof(Key);
    int y = 0;
    for (size_t i = 0; i < count; ++i) {
        Widget_EditorChNamePlate* key = addContent(contents, OrvaneChInfo(keys[i].category, keys[i].id, false),
                                                   keys[i].target);
        // A key that could not be created is left out of both lists and takes up no height, so the
        // positions still match and the column has no hole.
        if (key == nullptr) continue;
        key->move(0, y);
        // adjustSelectedTarget takes a key's top as its index times kKeyPitch, so the key height
        // plus this gap of 2 has to equal that pitch.
        y += key->height() + 2;
        m_Keys.push_back(key);
        m_KeyTargets.push_back(keys[i].target);
    }
    // Drops the gap after the last key. With no keys y is 0 and stays 0 instead of becoming -2.
    contents->resize(m_ScrollArea->width(), y < 2 ? y : y - 2);

    Widget_ScrollBar* bar = findChild<Widget_ScrollBar*>(QStringLiteral("ScrollBar"));
    if (bar == nullptr) {
        (void)klib_cfg_dbgbrk(kSendsOnFaderSource, __LINE__);
        return;
    }
    (void)bar->setBuddy(m_ScrollArea);
    bar->setFocus(Qt::OtherFocusReason);
    // These slot numbers are how the methods below reach the two parameters.
    setParameterName(QString::fromLatin1(kTargetBus), SLOT_TARGET_BUS, true);
    setParameterName(QString::fromLatin1(kSelectedCh), SLOT_SELECTED_CH, false);
}

View_EditorSendsOnFader::~View_EditorSendsOnFader() = default;

Widget_EditorChNamePlate* View_EditorSendsOnFader::addContent(UIWidgets::PAWidget* parent,
                                                              const OrvaneChInfo& channel, unsigned int target) {
    // The non-throwing new returns null when memory runs out, which is what makes the check below
    // work; the caller then skips the key.
    Widget_EditorChNamePlate* key = new (std::nothrow)
        Widget_EditorChNamePlate(parent, channel, Widget_EditorChNamePlate::TYPE_SENDS_ON_FADER, kKeyScrollWait);
    if (key == nullptr) {
        (void)klib_cfg_dbgbrk(kSendsOnFaderSource, __LINE__);
        return nullptr;
    }
    key->setObjectName(QString::fromStdString(channel.toString(2)));
    // Pressed while dark it writes its target; the lit key writes nothing.
    (void)key->setButtonType(UIWidgets::PAButton::Select);
    // Slot 0 belongs to the key itself, not to the view. Since the keys share this one parameter
    // and the targets within a list differ, no two keys have the same lit value.
    key->setParameterName(QString::fromLatin1(kTargetBus), 0, true);
    const UIWidgets::PaintStateInfo::ImageType whole = UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP;
    (void)key->addState(KVariant(0), 0, nullptr, nullptr, nullptr, whole, kKeyOff, kKeyHandled);
    (void)key->addState(KVariant(target), 0, nullptr, nullptr, nullptr, whole, kKeyOn, kKeyHandled);
    return key;
}

kerr_t View_EditorSendsOnFader::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = UIWidgets::View::eventOpen(rect, options);
    return KLIB_FAILED(r) ? r : 0;
}

kerr_t View_EditorSendsOnFader::eventClose() {
    const kerr_t r = UIWidgets::View::eventClose();
    return KLIB_FAILED(r) ? r : 0;
}

kerr_t View_EditorSendsOnFader::eventRefresh() {
    const kerr_t r = UIWidgets::View::eventRefresh();
    if (KLIB_FAILED(r)) return r;
    // Must come before the scroll step, which works from m_Target and does not read the parameter
    // itself.
    m_Target = getSendsOnFaderTarget();
    (void)adjustSelectedTarget();
    return 0;
}

kerr_t View_EditorSendsOnFader::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = UIWidgets::View::modelValueChanged(slot, data);
    // The value is read again through the slot instead of being taken from data. The update runs
    // whatever the base class returned, and its own result does not alter the returned status.
    if (slot == SLOT_TARGET_BUS) (void)changeSendsOnFaderTarget(getSendsOnFaderTarget());
    return r;
}

SendsOnFaderTarget View_EditorSendsOnFader::getSendsOnFaderTarget() const { return modelValueUInt(SLOT_TARGET_BUS); }

kerr_t View_EditorSendsOnFader::sendsOnFaderTargetToChInfo(SendsOnFaderTarget target, OrvaneChInfo& out) {
    // Set first, so that target 0, which succeeds, and an unknown target, which fails, both leave
    // a channel of -1, -1. Otherwise the first number of the range is subtracted: 3 gives AUX id 2
    // and 18 gives MATRIX id 1.
    out = OrvaneChInfo(-1, -1, false);
    if (target == 0) return 0;
    if (target >= 1 && target <= 6)
        out = OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, (int)target - 1, false);
    else if (target == 15 || target == 16)
        out = OrvaneChInfo(OrvaneChInfo::CH_CAT_FX_BUS, (int)target - 15, false);
    else if (target == 17 || target == 18)
        out = OrvaneChInfo(OrvaneChInfo::CH_CAT_MATRIX, (int)target - 17, false);
    else {
        (void)klib_cfg_dbgbrk(kSendsOnFaderSource, __LINE__);
        return KERR_FAIL;
    }
    return 0;
}

kerr_t View_EditorSendsOnFader::changeSendsOnFaderTarget(SendsOnFaderTarget target) {
    OrvaneChInfo bus(-1, -1, false);
    // Converting first means an unknown target changes neither the selected channel nor m_Target.
    if (KLIB_FAILED(sendsOnFaderTargetToChInfo(target, bus))) return KERR_FAIL;
    if (target != 0) {
        // An output selected follows the new target bus; an input stays.
        ModelFramework::IModelData* selected = modelData(SLOT_SELECTED_CH);
        if (selected != nullptr && OrvaneChInfo(modelValueUInt(SLOT_SELECTED_CH)).IsOutputChannel())
            (void)selected->setValue(KVariant(bus.toData()), 0);
    }
    m_Target = target;
    return 0;
}

kerr_t View_EditorSendsOnFader::adjustSelectedTarget() {
    if (m_ScrollArea == nullptr) return KERR_FAIL;
    if (m_Target == 1 && m_ScrollArea->height() >= kKeyPitch) return 0;
    // Target 0, or a target without a key, is not found and leaves the scroll position alone.
    const int index = m_KeyTargets.indexOf(m_Target);
    if (index < 0) return 0;
    // The least move on the key grid that shows the whole key.
    const int top = index * kKeyPitch;
    // Rounds the area down to whole keys so that a partly visible one does not count as shown. If
    // the pitch were 50, a height of 416 would give 400; from offset 0 the key at index 9 (top
    // 450) would then move the offset to 450 + 50 - 400 = 100.
    const int visible = m_ScrollArea->height() / kKeyPitch * kKeyPitch;
    int offset = m_ScrollArea->offsetValue();
    if (top < offset)
        offset = top;
    else if (top + kKeyPitch > offset + visible)
        offset = top + kKeyPitch - visible;
    m_ScrollArea->setOffsetValue(offset);
    return 0;
}

void View_EditorSendsOnFader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Draws just the picture behind the column; the keys and the scroll bar are child widgets and
    // are painted on top of it.
    UIWidgets::DrawHelper::drawBackground(p, p.viewport(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, kSendsOnFaderBackground);
}

}  // namespace ORVANE
