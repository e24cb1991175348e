/*
 * Builds five maintenance pages from static widget tables: three that ask for a memory
 * initialization, one for the fan mode and one for the screen colour tone. Each constructor hands
 * its table to the factory first; lookups and signal connections come after, because the children
 * do not exist before that. The initialization pages only open a confirmation view and pass it a
 * type string. The fan page has no logic of its own beyond its table's model address. The screen
 * page treats the slider as the pending tone and the model value as the stored one, and writes the
 * first to the second on APPLY.
 */
#include "OrvaneGUI/Diag/Widget_MaintenancePages.h"

#include <QPainter>

#include "OrvaneGUI/Diag/DiagShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneFactoryPresetOperator.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory MaintPageFactory;
using UIWidgets::PaintStateInfo;

const UIWidgets::PAButtonData kMaintInitButton = {
    UIWidgets::PAButton::Push, false, "INITIALIZE", 0x84, 1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Diag/mtc_bt_initmem",
      ":/Diag/mtc_bt_initmem_handled"},
     {}},
    0};
const MaintPageFactory::WidgetData kMaintInitWidgets[] = {
    {MaintPageFactory::WT_BUTTON, "InitializeButton", 0, 245, 280, 162, 46, nullptr, nullptr, nullptr, true, false,
     true, nullptr, nullptr, &kMaintInitButton, nullptr},
    {}};

// Each fan button has two looks: the off pictures keyed -1, which is none of the three fan values,
// and the on pictures keyed with the button's own value. The Default button, for example, has its
// on look under 1.
#define MAINT_FAN_BUTTON(title, value)                                                                             \
    {                                                                                                              \
        UIWidgets::PAButton::Select, true, title, 0x84, 2,                                                         \
            {{KVariant(-1), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                    \
              ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},                                          \
             {KVariant((unsigned int)value), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,   \
              ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},                                          \
            0                                                                                                      \
    }
const UIWidgets::PAButtonData kMaintFanHigh = MAINT_FAN_BUTTON("High", 2);
const UIWidgets::PAButtonData kMaintFanDefault = MAINT_FAN_BUTTON("Default", 1);
const UIWidgets::PAButtonData kMaintFanLow = MAINT_FAN_BUTTON("Low", 0);
#undef MAINT_FAN_BUTTON
// All three rows carry the same model address, so the buttons stand for one setting. The page
// connects no signals for them, which makes this address their only link to the fan mode here.
#define MAINT_FAN_ROW(name, y, data)                                                                          \
    {                                                                                                         \
        MaintPageFactory::WT_BUTTON, name, 0, 65, y, 135, 39, "/StaticSetup/Fan:0/Mode:0", nullptr, nullptr, \
            true, false, true, nullptr, nullptr, data, nullptr                                                \
    }
// The rows step by 61 pixels (207, 268, 329); at a height of 39 that leaves gaps of 22. Keep the
// empty row last, since the table is passed to the factory without a separate count.
const MaintPageFactory::WidgetData kMaintFanWidgets[] = {MAINT_FAN_ROW("HighButton", 207, &kMaintFanHigh),
                                                         MAINT_FAN_ROW("DefaultButton", 268, &kMaintFanDefault),
                                                         MAINT_FAN_ROW("LowButton", 329, &kMaintFanLow),
                                                         {}};
#undef MAINT_FAN_ROW

const char kMaintScreenTone[] = "/Calibration/ScreenCalib:0/ColorTone:0/Select:0";
const UIWidgets::PAButtonData kMaintScreenApply = {
    UIWidgets::PAButton::Push, false, "APPLY", 0x84, 1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Diag/mtc_bt_start",
      ":/Diag/mtc_bt_start_handled"},
     {}},
    0};
const MaintPageFactory::SliderData kMaintScreenSlider = {
    {Qt::Horizontal, {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_h_fg"},
     {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_h_bg"}, 10, 30, 0, false, 1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_knob_dot",
      ":/Common/Slider/sld_knob_dot_handled"},
     false, "", 0x84, true, 0},
    0, false};
const UIWidgets::PABaseData kMaintScreenSample = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Diag/mtc_screen_image_normal"}};
const UIWidgets::PALabelData kMaintScreenNumber = {false, 12, "white", 0x84, "",
                                                   {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "black"}};
// The text is empty here because the constructor sets it; the label stays hidden until APPLY is
// released.
const UIWidgets::PALabelData kMaintScreenNotice = {false, 12, "white", Qt::AlignLeft | Qt::AlignVCenter, "",
                                                   {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "red"}};
// These rows have no object name, so the page finds its children by tag alone. The tags below must
// stay in step with the findChildByTag calls: 1 APPLY, 2 slider, 3 sample picture, 4 number, 5
// restart notice.
#define MAINT_SCREEN_ROW(type, tag, x, y, w, h, data)                                                          \
    {                                                                                                          \
        MaintPageFactory::type, nullptr, tag, x, y, w, h, nullptr, nullptr, nullptr, true, false, true, nullptr, \
            nullptr, data, nullptr                                                                             \
    }
const MaintPageFactory::WidgetData kMaintScreenWidgets[] = {
    MAINT_SCREEN_ROW(WT_BUTTON, 1, 270, 430, 162, 47, &kMaintScreenApply),
    MAINT_SCREEN_ROW(WT_SLIDER, 2, 245, 385, 210, 40, &kMaintScreenSlider),
    MAINT_SCREEN_ROW(WT_BASE, 3, 80, 80, 550, 300, &kMaintScreenSample),
    MAINT_SCREEN_ROW(WT_LABEL, 4, 452, 390, 30, 30, &kMaintScreenNumber),
    MAINT_SCREEN_ROW(WT_LABEL, 5, 120, 320, 430, 60, &kMaintScreenNotice),
    {}};
#undef MAINT_SCREEN_ROW

// Call this only from the widget's own paintEvent, as Qt does not allow painting on a widget
// outside it. The painter ends when the function returns.
void paintMaintBackground(QWidget& w, const QString& path) {
    QPainter p(&w);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), path);
}

}  // namespace

Widget_InitMemoryPage::Widget_InitMemoryPage(QWidget* parent, const char* objectName, const char* background,
                                             const char* initType)
    : PAWidget(parent), m_Background(QLatin1String(background)), m_InitType(QLatin1String(initType)) {
    setObjectName(QLatin1String(objectName));
    // All the pages here use this rectangle: it starts at x 135 and ends at 135 + 665 = 800, which
    // leaves the strip to the left uncovered.
    setGeometry(135, 0, 665, 480);
    MaintPageFactory factory;
    (void)factory.create(this, kMaintInitWidgets);
    // The button is looked up by object name because its row has tag 0, so this string must match
    // the one in kMaintInitWidgets. Without a match the constructor stops before the connect, and
    // m_Button stays null.
    m_Button = findChild<UIWidgets::PAButton*>(QStringLiteral("InitializeButton"));
    if (m_Button == nullptr) {
        K_DBGBRK();
        return;
    }
    connect(m_Button, &UIWidgets::PAButton::released, this, &Widget_InitMemoryPage::releaseButton);
}

// Initializes nothing itself. It puts the page's type string under "_InitMemoryType" and asks the
// root to open the confirmation view, so both the key and the string are part of the contract with
// that view. Without a root the release has no effect.
void Widget_InitMemoryPage::releaseButton(UIWidgets::PAButton* button) {
    if (button == nullptr) return;
    OrvaneGUISystem* root = diagGUIRoot();
    if (root == nullptr) return;
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_InitMemoryType")] = m_InitType;
    (void)root->sendOpenViewEvent(QStringLiteral("View_ConfirmInitializeMemory"), options, true);
}

void Widget_InitMemoryPage::paintEvent(QPaintEvent*) { paintMaintBackground(*this, m_Background); }

kerr_t Widget_InitMemoryPage::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    return PAWidget::modelValueChanged(index, data);
}

// This page and the next two differ only in object name, background and type string; a release
// here sends "AllMemory" as the type.
Widget_InitAllMemory::Widget_InitAllMemory(QWidget* parent)
    : Widget_InitMemoryPage(parent, "Widget_InitAllMemory", ":/Diag/mtc_initallmem_bg", "AllMemory") {}

Widget_InitCurrentMemory::Widget_InitCurrentMemory(QWidget* parent)
    : Widget_InitMemoryPage(parent, "Widget_InitCurrentMemory", ":/Diag/mtc_initcurrentmem_bg", "CurrentMemory") {}

Widget_InitDante::Widget_InitDante(QWidget* parent)
    : Widget_InitMemoryPage(parent, "Widget_InitDante", ":/Diag/mtc_initallDante_bg", "Dante") {}

Widget_CoolingFanSetting::Widget_CoolingFanSetting(QWidget* parent) : PAWidget(parent) {
    setObjectName(QStringLiteral("Widget_CoolingFanSetting"));
    setGeometry(135, 0, 665, 480);
    MaintPageFactory factory;
    (void)factory.create(this, kMaintFanWidgets);
}

void Widget_CoolingFanSetting::paintEvent(QPaintEvent*) {
    paintMaintBackground(*this, QStringLiteral(":/Diag/mtc_coolingfan_setting_bg"));
}

kerr_t Widget_CoolingFanSetting::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    return PAWidget::modelValueChanged(index, data);
}

// Indexed by tone, 0 to 9. Entry 0 is the picture the sample starts with, and entry n is bright_n,
// so the order must not change.
const char* const bright_image_names[10] = {
    ":/Diag/mtc_screen_image_normal",   ":/Diag/mtc_screen_image_bright_1", ":/Diag/mtc_screen_image_bright_2",
    ":/Diag/mtc_screen_image_bright_3", ":/Diag/mtc_screen_image_bright_4", ":/Diag/mtc_screen_image_bright_5",
    ":/Diag/mtc_screen_image_bright_6", ":/Diag/mtc_screen_image_bright_7", ":/Diag/mtc_screen_image_bright_8",
    ":/Diag/mtc_screen_image_bright_9"};

Widget_ScreenCalibration::Widget_ScreenCalibration(QWidget* parent) : PAWidget(parent) {
    setObjectName(QStringLiteral("Widget_ScreenCalibration"));
    setGeometry(135, 0, 665, 480);
    MaintPageFactory factory;
    (void)factory.create(this, kMaintScreenWidgets);
    // qobject_cast gives null both for a missing child and for one of another class, so a changed
    // table row makes the page skip that part instead of crashing.
    if (UIWidgets::PALabel* notice = qobject_cast<UIWidgets::PALabel*>(findChildByTag(5, ~0u))) {
        (void)notice->setTitle(
            QStringLiteral(" For the new color balance setting to take affect,\n please restart the console now."));
        notice->hide();
    }
    // The range is set before any value, so that positions map to tones 0 to 9. The first value,
    // 0, is set before the connect and therefore does not reach sliderValueChanged.
    if (UIWidgets::PASlider2* slider = qobject_cast<UIWidgets::PASlider2*>(findChildByTag(2, ~0u))) {
        (void)slider->accessor().setRange(KVariant(0u), KVariant(9u));
        (void)slider->accessor().setValue(nullptr, KVariant(0u), 0);
        connect(slider, &UIWidgets::PASlider2::positionChanged, this, &Widget_ScreenCalibration::sliderValueChanged);
        // getModelValue leaves its output alone on failure, so an unreadable setting starts the
        // slider at 0.
        unsigned int stored = 0;
        (void)getModelValue(stored, QLatin1String(kMaintScreenTone));
        (void)slider->accessor().setValue(nullptr, KVariant(stored), 0);
        slider->update();
        // Called directly so that the sample, the number and the APPLY state are set up even if
        // setting the value emitted no positionChanged.
        sliderValueChanged();
    }
    if (UIWidgets::PAButton* apply = qobject_cast<UIWidgets::PAButton*>(findChildByTag(1, ~0u)))
        connect(apply, &UIWidgets::PAButton::released, this, &Widget_ScreenCalibration::releaseButton);
}

// Writes to value only after the address, the model data and the conversion to an unsigned number
// have all passed. Callers that ignore the result must therefore preset value.
kerr_t Widget_ScreenCalibration::getModelValue(unsigned int& value, const QString& address) const {
    if (address.isEmpty()) return (kerr_t)0x80000000;
    ModelFramework::TempModelData d;
    if (modelData(d, address) < 0 || !d.isValid()) return (kerr_t)0x80000000;
    bool ok = false;
    const unsigned int v = d.value().toUInt32(&ok);
    if (!ok) return (kerr_t)0x80000000;
    value = v;
    return 0;
}

// Looks up the existing model data and sets it in place; an empty address, invalid data and a
// refused write all return the same error code.
kerr_t Widget_ScreenCalibration::setModelValue(unsigned int value, const QString& address) {
    if (address.isEmpty()) return (kerr_t)0x80000000;
    ModelFramework::TempModelData d;
    if (modelData(d, address) < 0 || !d.isValid()) return (kerr_t)0x80000000;
    return d.setValue(KVariant(value), 0) < 0 ? (kerr_t)0x80000000 : 0;
}

unsigned int Widget_ScreenCalibration::sliderPositionToValue() const {
    const UIWidgets::PASlider2* slider = qobject_cast<UIWidgets::PASlider2*>(findChildByTag(2, ~0u));
    // A resolution below 2 would make the divisor below zero or zero, so it yields tone 0.
    if (slider == nullptr || slider->resolution() < 2) return 0;
    // Scales position 0 to resolution - 1 onto 0 to 9, and adding 0.5 before the cast rounds to
    // the nearest tone. With a resolution of 101, position 50 gives 4.5, then 5.0, so tone 5.
    const float ratio = (float)slider->position() / (float)(slider->resolution() - 1) * 9.0f;
    return (unsigned int)((double)ratio + 0.5);
}

// Refreshes everything that depends on the slider. It runs on each position change, once during
// construction and again after APPLY.
void Widget_ScreenCalibration::sliderValueChanged() {
    if (qobject_cast<UIWidgets::PASlider2*>(findChildByTag(2, ~0u)) == nullptr) return;
    const unsigned int tone = sliderPositionToValue();
    // Keeps the index inside the ten picture names.
    if (tone <= 9) {
        if (UIWidgets::PABase* sample = qobject_cast<UIWidgets::PABase*>(findChildByTag(3, ~0u))) {
            (void)sample->addState(KVariant(tone), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                   bright_image_names[tone]);
            sample->update();
        }
    }
    // The user sees 1 to 10 for tones 0 to 9.
    if (UIWidgets::PALabel* number = qobject_cast<UIWidgets::PALabel*>(findChildByTag(4, ~0u))) {
        (void)number->setTitle(QString::number(tone + 1));
        number->update();
    }
    // APPLY is enabled only while the slider differs from the stored tone: with 3 stored, tone 5
    // enables it and moving back to 3 disables it. A failed read counts as 0.
    unsigned int stored = 0;
    (void)getModelValue(stored, QLatin1String(kMaintScreenTone));
    if (UIWidgets::PAWidget* apply = findChildByTag(1, ~0u)) apply->setEnabled(tone != stored);
}

// The tone is written before backupSystemMemories is called, so keep that order for the backup to
// follow the change.
void Widget_ScreenCalibration::releaseButton(UIWidgets::PAButton* button) {
    if (button == nullptr || button->tag() != 1 || diagGUIRoot() == nullptr) return;
    if (qobject_cast<UIWidgets::PASlider2*>(findChildByTag(2, ~0u)) == nullptr) return;
    (void)setModelValue(sliderPositionToValue(), QLatin1String(kMaintScreenTone));
    (void)OrvaneFactoryPresetOperator::backupSystemMemories("ScreenCalibrationApply");
    // The slider has not moved, so no signal arrives; this call reads the stored tone again and
    // disables APPLY once it equals the slider's.
    sliderValueChanged();
    // Nothing in this class hides the notice again, so it stays up for the rest of the page's life
    // unless other code hides it.
    if (UIWidgets::PAWidget* notice = findChildByTag(5, ~0u)) notice->show();
}

void Widget_ScreenCalibration::paintEvent(QPaintEvent*) {
    paintMaintBackground(*this, QStringLiteral(":/Diag/mtc_screen_bg"));
}

}  // namespace ORVANE
