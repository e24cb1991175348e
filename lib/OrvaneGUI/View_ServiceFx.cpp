// The effect unit page: construction, the unit it shows, its macros, the
// effect screen it follows and the page memory per unit.
#include "OrvaneGUI/View_ServiceFx.h"

#include <new>

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

#include "FxAPI/fxapi_FxExpression.h"
#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_Fx.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Result.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

// Holds the packed unit shown last. eventOpen reads it when the open options name no unit and
// writes the accepted unit back, so a later open without options lands on the same unit.
const char View_ServiceFx::kSelectedChannelAddress[] = "/ConsoleStatus/GUI:0/View_ServiceFx:0/SelectedChannel:0";

namespace {

using SFX = OrvaneWidgetFactory;
using UIWidgets::PAButton;
using UIWidgets::PAWidget;

// Goes to klib_cfg_dbgbrk together with one of the two numbers below, which tells the stops apart:
// the first belongs to generateChInfo, the second to eventOpen.
const char kServiceFxSource[] = "lib/OrvaneGUI/Service/view_ServiceFx";
const int kServiceFxKindLine = 212;
const int kServiceFxCategoryLine = 356;
// The part starting with # is a macro that evaluateParameterAddress fills in from the current
// unit. With unit id 1 this becomes "/FX/FX:1/Param:0/PluginName:0".
const char kServiceFxPluginAddress[] = "/FX/#SEL_FX/Param:0/PluginName:0";
const char kServiceFxLibraryAddress[] = "/FX/#SEL_FX/Param:0/LibraryName:0";
// Uses a macro of its own because recall safe names the unit differently: with unit id 1 this
// becomes "/Setup/RecallSafe:0/KR:0/FxBus:1/SafeOn:0".
const char kServiceFxSafeOnAddress[] = "/Setup/RecallSafe:0/KR:0/#SEL_RSAFE_FXTYPE/SafeOn:0";
const char kServiceFxTargetAddress[] = "/Setup/RecallSafe:0/KR:0/#SEL_RSAFE_FXTYPE/Target:0";
const char kServiceFxUserAddress[] = "/StaticSetup/UserAccount/CurrentUserIndex";
// The effect module of a channel's module mask.
const int kServiceFxModuleBit = 0x100;
// The channel category a unit must have; eventOpen refuses any other.
const unsigned int kServiceFxEffectChannel = 15;
// The right the current user needs on the unit before releaseEffectType opens the type selection.
const ChannelUserLevel kServiceFxEditRight = (ChannelUserLevel)3;

const UIWidgets::PABaseData kServiceFxAreaNothing = {{KVariant(0), 0, nullptr}};
const UIWidgets::PABaseData kServiceFxBlack = {{KVariant(0), 1, "#000000"}};
const UIWidgets::PABaseData kServiceFxOverText = {{KVariant(0), 2, ":/Common/Meter/meter_text_over"}};
const UIWidgets::PABaseData kServiceFxScale = {{KVariant(0), 2, ":/Common/Meter/meter_selch_standard_text_scale"}};
const UIWidgets::PALabelData kServiceFxOut = {false, 12, "#bebebe", kCentred, "OUT", {KVariant(0), 0, nullptr}};
const SFX::MeterData kServiceFxMeterL = {2,  false, 60, 0, 16, 23, 0, 2, ":/Common/Meter/meter_selch_standard_fg",
                                         2,  ":/Common/Meter/meter_selch_standard_bg", 10};
const SFX::MeterData kServiceFxMeterR = {2,  false, 60, 0, 17, 23, 0, 2, ":/Common/Meter/meter_selch_standard_fg",
                                         2,  ":/Common/Meter/meter_selch_standard_bg", 10};
const UIWidgets::PAButtonData kServiceFxCue = {
    PAButton::ToggleOnRelease,
    true,
    "CUE",
    kCentred,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, 2, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, 2, ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},
    0};
// The "on" picture while Bypass is 0.
const UIWidgets::PAButtonData kServiceFxOn1 = {
    PAButton::ToggleOnRelease,
    true,
    "",
    kCentred,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, 2, ":/FX/FX_bt_FX1_on", ":/FX/FX_bt_FX1_on_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, 2, ":/FX/FX_bt_FX1_off", ":/FX/FX_bt_FX1_off_handled"}},
    0};
// Differs from kServiceFxOn1 in its pictures only. Both buttons follow the same Bypass address and
// occupy the same rectangle, and setItems shows the one that belongs to the unit.
const UIWidgets::PAButtonData kServiceFxOn2 = {
    PAButton::ToggleOnRelease,
    true,
    "",
    kCentred,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, 2, ":/FX/FX_bt_FX2_on", ":/FX/FX_bt_FX2_on_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, 2, ":/FX/FX_bt_FX2_off", ":/FX/FX_bt_FX2_off_handled"}},
    0};

// The factory gets a bare pointer without a count, so the empty last row has to stay as the end of
// the table.
const SFX::WidgetData kServiceFxLeftRows[] = {
    {SFX::WT_BASE, "BaseFXType", 0, 1, -6, 86, 47, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kServiceFxBlack, nullptr},
    {}};
const SFX::WidgetData kServiceFxRightRows[] = {
    {SFX::WT_LABEL, nullptr, 0, 25, 77, 38, 21, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kServiceFxOut, nullptr},
    {SFX::WT_BASE, nullptr, 0, 29, 102, 31, 11, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kServiceFxOverText, nullptr},
    {SFX::WT_METER, "MeterL", 0, 34, 132, 8, 215, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kServiceFxMeterL, nullptr},
    {SFX::WT_METER, "MeterR", 0, 46, 132, 8, 215, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kServiceFxMeterR, nullptr},
    {SFX::WT_BASE, nullptr, 0, 56, 115, 17, 234, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kServiceFxScale, nullptr},
    {SFX::WT_BUTTON, "ButtonCue", 0, 9, 367, 66, 42, "/Volatile/Cue:0/#SEL_FX/On:0", nullptr, nullptr, true, false,
     false, nullptr, nullptr, &kServiceFxCue, nullptr},
    {}};
// The three areas stand side by side: 20 + 100 = 120, where FxArea starts, and 120 + 528 = 648,
// where FxAreaR starts. A change of one width has to move its neighbours, and FxArea's 528 is also
// the width reConstructWidget gives the effect screen. The names matter too, since widgets are
// looked up by them.
const SFX::WidgetData kServiceFxRows[] = {
    {SFX::WT_BASE, "FxArea", 0, 120, 15, 528, 409, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kServiceFxAreaNothing, nullptr},
    {SFX::WT_BASE, "FxAreaL", 0, 20, 15, 100, 409, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kServiceFxBlack, kServiceFxLeftRows},
    {SFX::WT_BASE, "FxAreaR", 0, 648, 15, 85, 409, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kServiceFxBlack, kServiceFxRightRows},
    {SFX::WT_BUTTON, "Fx1OnButton", 0, 27, 23, 106, 50, "/FX/#SEL_FX/Bypass:0", nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kServiceFxOn1, nullptr},
    {SFX::WT_BUTTON, "Fx2OnButton", 0, 27, 23, 106, 50, "/FX/#SEL_FX/Bypass:0", nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kServiceFxOn2, nullptr},
    {}};

template <class W>
W* serviceFxFind(const QObject& root, const char* name) {
    // Searches all descendants, not just direct children, and gives null when the name is absent
    // or belongs to a widget of another class. Callers therefore have to test the result.
    return root.findChild<W*>(QString::fromLatin1(name));
}

}  // namespace

// Builds the parts that do not depend on a unit. m_fxChInfo starts invalid, so generateChInfo
// yields no unit and the address macros stay unfilled until eventOpen has accepted one. The model
// access is initialized before the core, which takes it as its argument.
View_ServiceFx::View_ServiceFx(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractService(info, parent),
      m_fxKind(EffectType::KIND_FX),
      m_fxType(EffectType::TYPE_NUM),
      m_fxChInfo(OrvaneChInfo::INVALID_DATA) {
    // The function-local static makes the registration run once, however many instances are built.
    static const int registered = qRegisterMetaType<EffectType::TypeEnum>("ORVANE::EffectType::TypeEnum");
    (void)registered;
    (void)m_fxModelAccess.initialize(modelDataCollection());
    (void)m_fxModelCore.initialize(m_fxModelAccess);
    (void)setLocalCollections(&m_fxModelCore, &FXAPI::getFxExpressionCollection());
    setObjectName(QStringLiteral("View_ServiceFx"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kServiceFxRows);
    // The lookups have to follow factory.create, since findChild sees existing widgets only. These
    // four stay with the view, unlike the widgets of the effect screen, which are replaced on each
    // rebuild.
    m_meterL = serviceFxFind<Widget_Meter>(*this, "MeterL");
    m_meterR = serviceFxFind<Widget_Meter>(*this, "MeterR");
    m_fx1OnButton = serviceFxFind<QWidget>(*this, "Fx1OnButton");
    m_fx2OnButton = serviceFxFind<QWidget>(*this, "Fx2OnButton");
    // This address holds no macro, so it can be set before a unit is known. A change of user
    // reaches modelValueChanged, which works out the menu condition again.
    setParameterName(QString::fromLatin1(kServiceFxUserAddress), SLOT_CURRENT_USER, true);
    (void)createMenuItems();
    m_tabIndex = 3;
}

// Takes down the constructor's work in reverse: the local collections are detached before the core
// they point to is finalized, and the access the core was initialized with is released last.
View_ServiceFx::~View_ServiceFx() {
    // The screen's widgets hold the core's data: they go first.
    delete m_widgetFx;
    m_widgetFx = nullptr;
    (void)setLocalCollections(nullptr, nullptr);
    (void)m_fxModelCore.finalize();
    (void)m_fxModelAccess.release();
}

// Tells whether m_fxChInfo is a usable effect unit: a valid channel whose module mask has the
// effect bit.
bool View_ServiceFx::isValidFxType() const {
    if (!m_fxChInfo.isValid()) return false;
    const int mask = m_fxChInfo.getModuleParam();
    // -1 has to be ruled out first: it has every bit set, so the bit test alone would accept it.
    return mask != -1 && (mask & kServiceFxModuleBit) != 0;
}

// The gate through which the other methods get the unit. It gives an invalid channel instead of a
// unit that fails isValidFxType, so callers test isValid() before they use the id.
OrvaneChInfo View_ServiceFx::generateChInfo() const {
    if (m_fxKind != EffectType::KIND_FX) {
        (void)klib_cfg_dbgbrk(kServiceFxSource, kServiceFxKindLine);
        return OrvaneChInfo(OrvaneChInfo::INVALID_DATA);
    }
    return isValidFxType() ? m_fxChInfo : OrvaneChInfo(OrvaneChInfo::INVALID_DATA);
}

// Replaces each occurrence of the macro by "name:id", for example "#SEL_FX" by "FX:0" for the
// first unit. Without a valid unit it fails and leaves the address as it was.
kerr_t View_ServiceFx::replaceUnitMacro(QString& address, const QString& macro, const QString& name) const {
    const OrvaneChInfo unit = generateChInfo();
    if (!unit.isValid()) return kFail;
    address.replace(macro, QStringLiteral("%1:%2").arg(name).arg(unit.getId()), Qt::CaseSensitive);
    return 0;
}

kerr_t View_ServiceFx::generateEffectNameAddress(QString& address, const QString& macro, const QString& name) const {
    return replaceUnitMacro(address, macro, name);
}

// Does the same work as generateEffectNameAddress; the recall safe form comes entirely from the
// macro and name that evaluateParameterAddress passes in.
kerr_t View_ServiceFx::generateEffectNameAddressForRSafe(QString& address, const QString& macro,
                                                         const QString& name) const {
    return replaceUnitMacro(address, macro, name);
}

// The base class gets the address first, then the unit macros are filled in. The answer is true if
// the base class or either replacement succeeded. Without a valid unit the base answer stands and
// the macros remain in the address.
bool View_ServiceFx::evaluateParameterAddress(const PAWidget& widget, QString& address) const {
    bool answer = View_AbstractService::evaluateParameterAddress(widget, address);
    if (!isValidFxType()) return answer;
    static const QString fxMacro = QStringLiteral("#SEL_FX");
    static const QString safeMacro = QStringLiteral("#SEL_RSAFE_FXTYPE");
    // Neither macro text contains the other, so the order of the two replacements does not matter.
    if (address.contains(fxMacro) && generateEffectNameAddress(address, fxMacro, QStringLiteral("FX")) == 0)
        answer = true;
    if (address.contains(safeMacro) &&
        generateEffectNameAddressForRSafe(address, safeMacro, QStringLiteral("FxBus")) == 0)
        answer = true;
    return answer;
}

// Replaces the effect screen by one for m_fxType, so the caller has to set that first. The old
// screen goes before the unit is checked: on failure the view is left without a screen, and the
// null pointers make setButtonRSafe, pushPageState and popPageState return kFail.
kerr_t View_ServiceFx::reConstructWidget() {
    delete m_widgetFx;
    m_widgetFx = nullptr;
    // The recall safe buttons are looked up anew after each rebuild. Clearing them here keeps an
    // early return from leaving pointers to deleted widgets.
    m_rsafeButton = nullptr;
    m_rsafeLaunchButton = nullptr;
    const OrvaneChInfo unit = generateChInfo();
    if (!unit.isValid()) return kFail;
    PAWidget* area = serviceFxFind<PAWidget>(*this, "FxArea");
    if (area == nullptr) return kFail;
    // The nothrow form gives null when memory runs out, hence the test below. The area becomes the
    // parent, but the view still deletes the screen itself before each rebuild and in its
    // destructor.
    m_widgetFx = new (std::nothrow) Widget_Fx(area, m_fxType, 0, 0, 528, 420, m_fxKind, (unsigned)unit.getId(), unit);
    if (m_widgetFx != nullptr) {
        m_widgetFx->move(0, -5);
        // Connected on every rebuild because the button is new each time; the connection to the
        // old one ended with its deletion.
        if (auto* type = serviceFxFind<PAButton>(*m_widgetFx, "ButtonEffectType"))
            connect(type, &PAButton::released, this, &View_ServiceFx::releaseEffectType);
        connect(m_widgetFx, &Widget_Fx::pageChanged, this, &View_ServiceFx::pageChanged);
        m_widgetFx->setEnabled(true);
        m_widgetFx->show();
    }
    m_rsafeButton = serviceFxFind<PAButton>(*this, "RSafe");
    m_rsafeLaunchButton = serviceFxFind<PAButton>(*this, "ButtonLaunchRSafe");
    if (m_rsafeLaunchButton != nullptr) {
        connect(m_rsafeLaunchButton, &PAButton::released, this, &View_ServiceFx::releaseRSafeOn);
        connect(m_rsafeLaunchButton, &PAWidget::delegatePaintEvent, this, &View_ServiceFx::paintRecallSafeButton);
    }
    if (auto* top = serviceFxFind<PAWidget>(*this, "BaseTop"))
        connect(top, &PAWidget::delegatePaintEvent, this, &View_ServiceFx::paintBaseTop);
    return 0;
}

// Brings the texts and the on button in line with the unit and m_fxType without rebuilding the
// screen.
kerr_t View_ServiceFx::setItems() {
    const OrvaneChInfo unit = generateChInfo();
    if (!unit.isValid()) return kFail;
    (void)setLibraryName();
    if (auto* name = serviceFxFind<UIWidgets::PALabel>(*this, "TypeName")) {
        // A type without a row in the convert table gets an empty title.
        const EffectType::ConvertTable* row = getConvertTable(m_fxType);
        (void)name->setTitle(row != nullptr ? QString::fromLatin1(row->name) : QString());
    }
    // Id 0 shows the first button and id 1 the second, so the two stacked buttons are not visible
    // together.
    if (m_fx1OnButton != nullptr) m_fx1OnButton->setVisible(unit.getId() == 0);
    if (m_fx2OnButton != nullptr) m_fx2OnButton->setVisible(unit.getId() == 1);
    return 0;
}

kerr_t View_ServiceFx::setLibraryName() {
    auto* label = serviceFxFind<UIWidgets::PALabel>(*this, "LibraryName");
    if (label == nullptr || modelData(SLOT_LIBRARY_NAME) == nullptr) return kFail;
    QString text = modelValueText(SLOT_LIBRARY_NAME);
    // Changes the displayed text only; the name in the model stays "SingleDelay".
    if (text == QLatin1String("SingleDelay")) text = QStringLiteral("OutputDelay");
    (void)label->setTitle(UIWidgets::DrawHelper::elidedText(text, 12, label->width(), QStringLiteral("..")));
    label->update();
    return 0;
}

// Lights the recall safe button when safe is on and its target covers the effect. A value not
// present in the model counts as off.
kerr_t View_ServiceFx::setButtonRSafe() {
    if (m_rsafeButton == nullptr) return kFail;
    const bool on = modelData(SLOT_RSAFE_ON) != nullptr && modelValueUInt(SLOT_RSAFE_ON) != 0;
    bool targeted = false;
    if (modelData(SLOT_RSAFE_TARGET) != nullptr) {
        const uint32_t target = modelValueUInt(SLOT_RSAFE_TARGET);
        // A target of 0 covers the effect, and so does any value with bit 8 set: 8 and 12 light
        // the button, 4 does not.
        targeted = target == 0 || (target & 8u) != 0;
    }
    (void)m_rsafeButton->changeState(on && targeted ? 1 : 0, true);
    m_rsafeButton->update();
    return 0;
}

// Needed again after each rebuild, because a newly created widget is placed above its existing
// siblings. Names the current screen does not have are skipped.
kerr_t View_ServiceFx::raiseWidget() {
    for (const char* name : {"LabeFxType", "ButtonCue", "LabelToFxLevel"})
        if (auto* w = serviceFxFind<PAWidget>(*this, name)) w->raise();
    return 0;
}

// Points both level meters at the unit. The kinds 16 and 17 and the point 23 also stand in
// kServiceFxMeterL and kServiceFxMeterR, so a change has to be made in both places.
kerr_t View_ServiceFx::setMeter() {
    const OrvaneChInfo unit = generateChInfo();
    if (!unit.isValid()) return kFail;
    const auto point = (OrvaneMeterPool::METERING_POINT)23;
    if (m_meterL != nullptr) m_meterL->meterAccessor().set((OrvaneMeterPool::METER_KIND)16, point, unit.getId());
    if (m_meterR != nullptr) m_meterR->meterAccessor().set((OrvaneMeterPool::METER_KIND)17, point, unit.getId());
    return 0;
}

// Points the three band meters at the unit. changeEffectType calls it after a possible rebuild, as
// new meters have to be set up again.
kerr_t View_ServiceFx::setMBCompMeter() {
    const OrvaneChInfo unit = generateChInfo();
    if (!unit.isValid()) return kFail;
    auto* lo = serviceFxFind<Widget_Meter>(*this, "MeterRackMCompLo");
    auto* mid = serviceFxFind<Widget_Meter>(*this, "MeterRackMCompMid");
    auto* hi = serviceFxFind<Widget_Meter>(*this, "MeterRackMCompHi");
    // A screen that lacks any of the three meters is no failure; it simply has nothing to set.
    if (lo == nullptr || mid == nullptr || hi == nullptr) return 0;
    const unsigned index = unit.getId() == 0 ? 0 : 1;
    const auto point = (OrvaneMeterPool::METERING_POINT)23;
    lo->meterAccessor().set((OrvaneMeterPool::METER_KIND)10, point, index);
    mid->meterAccessor().set((OrvaneMeterPool::METER_KIND)11, point, index);
    hi->meterAccessor().set((OrvaneMeterPool::METER_KIND)12, point, index);
    return 0;
}

void View_ServiceFx::paintBaseTop(PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (qobject_cast<UIWidgets::PABase*>(widget) == nullptr) {
        returnConsumed = false;
        return;
    }
    QPainter p(widget);
    p.drawPixmap(0, 0, QPixmap(QStringLiteral(":/FX/Fx_bg_top")));
    // A range test on the enum: it depends on the order of the types, so a type inserted between
    // MONO_DELAY and DUAL_PITCH gets the dividing line too.
    if (m_fxType >= EffectType::MONO_DELAY && m_fxType <= EffectType::DUAL_PITCH) {
        p.setPen(QPen(QColor(QStringLiteral("#8e8e8e")), 1, Qt::SolidLine));
        p.drawLine(442, 9, 442, 86);
    }
}

void View_ServiceFx::paintRecallSafeButton(PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    auto* button = qobject_cast<PAButton*>(widget);
    if (button == nullptr) {
        returnConsumed = false;
        return;
    }
    QPainter p(button);
    p.drawPixmap(13, 11,
                 QPixmap(button->isHandled() ? QStringLiteral(":/Common/Button/bt_jump_off_handled")
                                             : QStringLiteral(":/Common/Button/bt_jump_off")));
}

// Chooses the unit, checks it and then sets the addresses that depend on it. The unit comes from
// the "_SelectedChannel" option, else from the stored value, else from the unit this instance
// showed before.
kerr_t View_ServiceFx::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractService::eventOpen(rect, options);
    if (r < 0) return r;
    // Has to be set before the unit is chosen, since the stored selection is read through this
    // slot.
    setParameterName(QString::fromLatin1(kSelectedChannelAddress), SLOT_SELECTED_CHANNEL, true);
    const QVariant selected = options.value(QStringLiteral("_SelectedChannel"));
    unsigned packed = OrvaneChInfo::INVALID_DATA;
    if (selected.isValid())
        packed = selected.toUInt();
    else if (modelData(SLOT_SELECTED_CHANNEL) != nullptr)
        packed = modelValueUInt(SLOT_SELECTED_CHANNEL);
    else
        packed = m_fxChInfo.toData();  // no store: the unit shown before
    const OrvaneChInfo unit(packed);
    // Checked before m_fxChInfo is assigned, so a refused open leaves the earlier unit and the
    // stored selection unchanged.
    if (unit.getCategory() != (int)kServiceFxEffectChannel) {
        (void)klib_cfg_dbgbrk(kServiceFxSource, kServiceFxCategoryLine);
        return UIWidgets::ERR_CORRUPTED_DATA;
    }
    m_fxChInfo = unit;
    (void)setModelValue(KVariant(unit.toData()), SLOT_SELECTED_CHANNEL);
    // These four addresses contain unit macros, which evaluateParameterAddress can fill in only
    // once m_fxChInfo holds the unit. They therefore come after the assignment above.
    setParameterName(QString::fromLatin1(kServiceFxPluginAddress), SLOT_PLUGIN_NAME, false);
    setParameterName(QString::fromLatin1(kServiceFxLibraryAddress), SLOT_LIBRARY_NAME, false);
    setParameterName(QString::fromLatin1(kServiceFxSafeOnAddress), SLOT_RSAFE_ON, false);
    setParameterName(QString::fromLatin1(kServiceFxTargetAddress), SLOT_RSAFE_TARGET, false);
    return UIWidgets::RES_NONE;
}

// Forces a rebuild even if the type is unchanged. popPageState comes last because it needs the new
// screen to set the page and focus on. The status returned is that of the base class alone.
kerr_t View_ServiceFx::eventRefresh() {
    const kerr_t r = View_AbstractService::eventRefresh();
    (void)changeEffectType(true);
    (void)setMeter();
    (void)setConditionMenu();
    (void)raiseWidget();
    (void)popPageState();
    return r;
}

// Reads the type from the model each time, while m_fxType is the type the screen was last built
// for; changeEffectType compares the two. Without a plugin name it is TYPE_NONE.
EffectType::TypeEnum View_ServiceFx::fxType() const {
    if (modelData(SLOT_PLUGIN_NAME) == nullptr) return EffectType::TYPE_NONE;
    return EffectType::getEffectType(modelValueText(SLOT_PLUGIN_NAME));
}

// Selects the unit in the model access, rebuilds the screen if needed and then refreshes what
// depends on the unit or the screen. Fails without touching anything when there is no valid unit.
kerr_t View_ServiceFx::changeEffectType(bool force) {
    const OrvaneChInfo unit = generateChInfo();
    if (!unit.isValid()) return kFail;
    const EffectType::TypeEnum type = fxType();
    (void)m_fxModelAccess.changeFxId(false, (unsigned)unit.getId(), false);
    // Without force, an unchanged type keeps the existing screen, and only the steps after this
    // block run.
    if (force || type != m_fxType) {
        // Must precede reConstructWidget, which builds the screen from m_fxType.
        m_fxType = type;
        (void)reConstructWidget();
        // Each control's focus is noted, so the page can come back to it.
        for (Widget_FocusableLabel* label : findChildren<Widget_FocusableLabel*>())
            connect(label, &PAWidget::delegateFocusEvent, this, &View_ServiceFx::chanedFocus, Qt::UniqueConnection);
        // findChildren covers the whole view, so it can also return controls that outlived the
        // rebuild. UniqueConnection keeps those from being connected twice.
        for (UIWidgets::PASlider2* slider : findChildren<UIWidgets::PASlider2*>())
            connect(slider, &PAWidget::delegateFocusEvent, this, &View_ServiceFx::chanedFocus, Qt::UniqueConnection);
    }
    (void)setItems();
    (void)setButtonRSafe();
    (void)raiseWidget();
    (void)setMBCompMeter();
    return 0;
}

kerr_t View_ServiceFx::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractService::modelValueChanged(slot, data);
    if (r < 0) return kFail;
    switch (slot) {
    // A new plugin name means another screen, so the page and focus are restored afterwards. What
    // was remembered for a different type is turned down by popPageState, which then opens page 0.
    case SLOT_PLUGIN_NAME: {
        const kerr_t changed = changeEffectType(true);
        if (changed < 0) return r | changed;
        const kerr_t popped = popPageState();
        return (kerr_t)(changed | popped);
    }
    case SLOT_LIBRARY_NAME: (void)setLibraryName(); break;
    case SLOT_RSAFE_ON:
    case SLOT_RSAFE_TARGET: (void)setButtonRSafe(); break;
    case SLOT_CURRENT_USER: (void)setConditionMenu(); break;
    default: break;
    }
    return r;
}

void View_ServiceFx::releaseEffectType(PAButton*) {
    const OrvaneChInfo unit = generateChInfo();
    if (!unit.isValid()) return;
    // Without the right the user gets a warning and the selection view is not opened.
    if (!OrvaneUserLevelFacade().isPermitted(unit, kServiceFxEditRight)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_FxKind"), QVariant((int)m_fxKind));
    options.insert(QStringLiteral("_FxType"), QVariant((int)m_fxType));
    options.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(unit));
    options.insert(QStringLiteral("_FxId"), QVariant((unsigned)unit.getId()));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_FxSelectType"), options, true);
}

void View_ServiceFx::releaseRSafeOn(PAButton*) {
    const OrvaneChInfo unit = generateChInfo();
    if (!unit.isValid()) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(unit));
    options.insert(QStringLiteral("_RightButton"), QStringLiteral("View_ServiceFx"));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingRecallSafe"), options, true);
}

// Keeps the memories of the units apart: id 1 gives "_FX1_", and so keys such as "_FX1_Page". An
// empty result means there is no valid unit; pushPageState then stores nothing and popPageState
// ignores the memory.
QString View_ServiceFx::genBaseKeyName() const {
    const OrvaneChInfo unit = generateChInfo();
    if (!unit.isValid()) return QString();
    return QStringLiteral("_FX%0_").replace(QStringLiteral("%0"), QString::number(unit.getId()));
}

// Stores type, page and focused widget together, because popPageState accepts them only as a full
// set. The type is kept so that a page of one effect is not applied to another.
kerr_t View_ServiceFx::pushPageState(PAWidget& widget) {
    const QString prefix = genBaseKeyName();
    if (m_widgetFx == nullptr || prefix.isEmpty()) return kFail;
    UIWidgets::ViewInfo& info = viewInfo();
    info.setViewMemory(prefix + QStringLiteral("FxType"), QVariant::fromValue(fxType()));
    info.setViewMemory(prefix + QStringLiteral("Page"), QVariant(m_widgetFx->getCurrentPage()));
    info.setViewMemory(prefix + QStringLiteral("FocusName"), QVariant(widget.objectName()));
    return 0;
}

// Saves the state for whichever widget has the focus. QApplication::focusWidget covers the whole
// application, so the view's own focus is checked first. A widget without an object name is
// refused, as it could not be found again by name.
kerr_t View_ServiceFx::pushPageState() {
    if (m_widgetFx == nullptr || !isCurrentFocusedView()) return kFail;
    auto* focused = qobject_cast<PAWidget*>(QApplication::focusWidget());
    if (focused == nullptr || focused->objectName().isEmpty()) return kFail;
    return pushPageState(*focused);
}

// Only observes: the event is reported as not consumed, so the control still handles it. Focus
// leaving a control changes nothing in the memory.
void View_ServiceFx::chanedFocus(PAWidget* widget, QFocusEvent& event, bool& returnConsumed) {
    returnConsumed = false;
    if (widget != nullptr && event.type() == QEvent::FocusIn && !widget->objectName().isEmpty())
        (void)pushPageState(*widget);
}

void View_ServiceFx::pageChanged() { (void)pushPageState(); }

// Restores the page and focus remembered for the unit, or else opens page 0 and puts the focus on
// its top left slider. Does nothing unless there is a screen and isCurrentFocusedView agrees.
kerr_t View_ServiceFx::popPageState() {
    if (m_widgetFx == nullptr || !isCurrentFocusedView()) return kFail;
    const QString prefix = genBaseKeyName();
    const QMap<QString, QVariant>& memory = viewInfo().viewMemory();
    // The three values are copies, so a push through pageChanged while the page is being set
    // cannot alter them.
    const QVariant type = memory.value(prefix + QStringLiteral("FxType"));
    const QVariant page = memory.value(prefix + QStringLiteral("Page"));
    const QVariant focus = memory.value(prefix + QStringLiteral("FocusName"));
    if (!prefix.isEmpty() && type.isValid() && page.isValid() && focus.isValid() &&
        type.value<EffectType::TypeEnum>() == fxType()) {
        // The page is set before the widget is tested, since a widget on a page not shown is not
        // visible. If the widget is missing or hidden, the code falls through to page 0.
        m_widgetFx->setPage(page.toUInt());
        QWidget* target = findChild<QWidget*>(focus.toString());
        if (target != nullptr && target->isVisible()) {
            target->setFocus(Qt::OtherFocusReason);
            return 0;
        }
    }
    m_widgetFx->setPage(0);
    if (isCurrentFocusedView()) (void)m_widgetFx->setFocusToSliderInLeftTopOnTab();
    return 0;
}

// Also true while View_FxSelectType has the focus. A type change that arrives while that view is
// in front can thus still set the page and focus of the new screen.
bool View_ServiceFx::isCurrentFocusedView() const {
    if (View_AbstractService::isCurrentFocusedView()) return true;
    const OrvaneGUISystem* root = orvaneGUISystem();
    const OrvaneView* focus = root != nullptr ? root->currentFocusView() : nullptr;
    return focus != nullptr && focus->viewInfo().viewName() == QLatin1String("View_FxSelectType");
}

kerr_t View_ServiceFx::setDefaultFocus() { return popPageState(); }

kerr_t View_ServiceFx::updateFocus(QWidget&) { return popPageState(); }

kerr_t View_ServiceFx::getBookmarkTitle(QString& title) const {
    // Id 0 gives "FX1" and any other id "FX2".
    title = m_fxChInfo.getId() != 0 ? QStringLiteral("FX2") : QStringLiteral("FX1");
    return 0;
}

kerr_t View_ServiceFx::getBookmarkOptions(QMap<QString, QVariant>& options) const {
    // Uses the same key and packed form that eventOpen reads, so opening the bookmark leads back
    // to this unit.
    options.insert(QStringLiteral("_SelectedChannel"), QVariant(m_fxChInfo.toData()));
    return 0;
}

}  // namespace ORVANE
