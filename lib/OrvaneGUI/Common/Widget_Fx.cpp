#include "OrvaneGUI/Common/Widget_Fx.h"

#include <new>

#include <QCoreApplication>
#include <QMouseEvent>

#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

namespace {

using WFX = OrvaneWidgetFactory;
using UIWidgets::PAButton;

const UIWidgets::PABaseData kFxScreenGround = {{KVariant(0), 1, "#353535"}};
const UIWidgets::PABaseData kFxScreenUnavailable = {{KVariant(0), 1, "#202020"}};
const UIWidgets::PABaseData kFxHeaderGround = {{KVariant(0), 1, "#2a2a2a"}};
const UIWidgets::PAButtonData kFxRecallSafe = {
    PAButton::Push,
    false,
    "Recall Safe",
    kCentred,
    2,
    {{KVariant(0), 12, "#a6a6a6", nullptr, nullptr, 3, ":/Common/Button/bt_off", ":/Common/Button/bt_off"},
     {KVariant(1), 12, "#181818", nullptr, nullptr, 3, ":/Common/Button/bt_on", ":/Common/Button/bt_on"}},
    0};
// Painted by the page that embeds the screen.
const UIWidgets::PAButtonData kFxLaunchRecallSafe = {
    PAButton::Push, false, "", kCentred, 1, {{KVariant(0), 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr}, {}}, 0};
const UIWidgets::PAButtonData kFxMuteSafe = {
    PAButton::ToggleOnRelease,
    true,
    "Mute Safe",
    kCentred,
    2,
    {{KVariant(0), 12, "#a6a6a6", nullptr, nullptr, 3, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
     {KVariant(1), 12, "#181818", nullptr, nullptr, 3, ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},
    0};
const UIWidgets::PAButtonData kFxSelectType = {
    PAButton::Push,
    false,
    "",
    kCentred,
    1,
    {{KVariant(0), 0, nullptr, nullptr, nullptr, 2, ":/Common/Button/bt_jump_off", ":/Common/Button/bt_jump_off_handled"},
     {}},
    0};
const UIWidgets::PALabelData kFxSelectLabel = {false, 12, "#bebebe", kCentred, "Effect", {KVariant(0), 1, "#242424"}};
const UIWidgets::PALabelData kFxNameLabel = {false, 12, "#dadada", 0x81, "", {KVariant(0), 1, "#1e1e1e"}};

const WFX::WidgetData kFxHeaderRows[] = {
    {WFX::WT_BUTTON, "RSafe", 0, 289, 9, 140, 36, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kFxRecallSafe, nullptr},
    {WFX::WT_BUTTON, "ButtonLaunchRSafe", 0, 386, 3, 52, 51, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kFxLaunchRecallSafe, nullptr},
    {WFX::WT_BUTTON, "MSafe", 0, 287, 50, 144, 42, "/Setup/MuteSafe:0/#SEL_MSAFE_FXTYPE/On:0", nullptr, nullptr,
     true, false, false, nullptr, nullptr, &kFxMuteSafe, nullptr},
    {WFX::WT_LABEL, "BaseMainSelectEffect", 0, 23, 17, 98, 66, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kFxSelectLabel, nullptr},
    {WFX::WT_BUTTON, "ButtonEffectType", 0, 100, 15, 26, 29, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kFxSelectType, nullptr},
    {WFX::WT_LABEL, "LibraryName", 0, 131, 21, 155, 24, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kFxNameLabel, nullptr},
    {WFX::WT_LABEL, "TypeName", 0, 131, 52, 155, 24, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kFxNameLabel, nullptr},
    {}};

// Knob grid below the header: four to a page, left to right.
const int kFxKnobX = 40, kFxKnobY = 130, kFxKnobStep = 120, kFxKnobW = 60, kFxKnobH = 180;

}  // namespace

Widget_Fx::Widget_Fx(QWidget* parent, EffectType::TypeEnum type, unsigned x, unsigned y, unsigned width,
                     unsigned height, EffectType::KindEnum kind, unsigned id, const OrvaneChInfo& ch)
    : PAWidget(parent), m_type(type), m_kind(kind), m_id(id), m_ch(ch) {
    setObjectName(QStringLiteral("Widget_Fx"));
    setGeometry((int)x, (int)y, (int)width, (int)height);
    const bool available = type >= 0 && type < EffectType::TYPE_NUM;
    const WFX::WidgetData ground[] = {
        {WFX::WT_BASE, "BaseFxScreen", 0, 0, 0, (int)width, (int)height, nullptr, nullptr, nullptr, false, false,
         true, nullptr, nullptr, available ? &kFxScreenGround : &kFxScreenUnavailable, nullptr},
        {WFX::WT_BASE, "BaseTop", 0, 0, 0, 597, 97, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
         &kFxHeaderGround, kFxHeaderRows},
        {}};
    OrvaneWidgetFactory factory;
    (void)factory.create(this, ground);
    if (PAWidget* label = findChild<PAWidget*>(QStringLiteral("BaseMainSelectEffect"))) label->installEventFilter(this);
    if (!available) return;
    for (unsigned p = 0; p < kPageCount; ++p) {
        for (unsigned i = 0; i < kKnobsPerPage; ++i) {
            auto* knob = new (std::nothrow) UIWidgets::PASlider2(this, 0);
            if (knob == nullptr) continue;
            knob->setObjectName(QStringLiteral("Knob%1_%2").arg(p).arg(i));
            knob->setGeometry(kFxKnobX + (int)i * kFxKnobStep, kFxKnobY, kFxKnobW, kFxKnobH);
            knob->setFocusPolicy(Qt::ClickFocus);
            knob->setVisible(p == 0);
            m_knobs[p][i] = knob;
        }
    }
}

UIWidgets::PASlider2* Widget_Fx::knob(unsigned page, unsigned index) const {
    return page < kPageCount && index < kKnobsPerPage ? m_knobs[page][index] : nullptr;
}

void Widget_Fx::setPage(unsigned page) {
    m_page = page < kPageCount ? page : kPageCount - 1;
    for (unsigned p = 0; p < kPageCount; ++p)
        for (UIWidgets::PASlider2* k : m_knobs[p])
            if (k != nullptr) k->setVisible(p == m_page);
}

void Widget_Fx::selectPage(unsigned page) {
    setPage(page);
    emit pageChanged();
}

kerr_t Widget_Fx::setFocusToSliderInLeftTopOnTab() {
    UIWidgets::PASlider2* first = knob(m_page, 0);
    if (first == nullptr) return kFail;
    first->setFocus(Qt::OtherFocusReason);
    return 0;
}

bool Widget_Fx::eventFilter(QObject* watched, QEvent* event) {
    // A touch on the effect caption works the type selector.
    const QEvent::Type t = event->type();
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease) {
        if (QWidget* button = findChild<PAWidget*>(QStringLiteral("ButtonEffectType"))) {
            const auto* m = static_cast<QMouseEvent*>(event);
            QMouseEvent copy(t, QPointF(button->rect().center()), m->button(), m->buttons(), m->modifiers());
            (void)QCoreApplication::sendEvent(button, &copy);
            return true;
        }
    }
    return PAWidget::eventFilter(watched, event);
}

}  // namespace ORVANE
