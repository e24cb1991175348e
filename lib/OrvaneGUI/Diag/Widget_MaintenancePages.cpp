#include "OrvaneGUI/Diag/Widget_MaintenancePages.h"

#include <QPainter>

#include "OrvaneGUI/Diag/DiagShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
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
#define MAINT_FAN_ROW(name, y, data)                                                                          \
    {                                                                                                         \
        MaintPageFactory::WT_BUTTON, name, 0, 65, y, 135, 39, "/StaticSetup/Fan:0/Mode:0", nullptr, nullptr, \
            true, false, true, nullptr, nullptr, data, nullptr                                                \
    }
const MaintPageFactory::WidgetData kMaintFanWidgets[] = {MAINT_FAN_ROW("HighButton", 207, &kMaintFanHigh),
                                                         MAINT_FAN_ROW("DefaultButton", 268, &kMaintFanDefault),
                                                         MAINT_FAN_ROW("LowButton", 329, &kMaintFanLow),
                                                         {}};
#undef MAINT_FAN_ROW

void paintMaintBackground(QWidget& w, const QString& path) {
    QPainter p(&w);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), path);
}

}  // namespace

Widget_InitMemoryPage::Widget_InitMemoryPage(QWidget* parent, const char* objectName, const char* background,
                                             const char* initType)
    : PAWidget(parent), m_Background(QLatin1String(background)), m_InitType(QLatin1String(initType)) {
    setObjectName(QLatin1String(objectName));
    setGeometry(135, 0, 665, 480);
    MaintPageFactory factory;
    (void)factory.create(this, kMaintInitWidgets);
    m_Button = findChild<UIWidgets::PAButton*>(QStringLiteral("InitializeButton"));
    if (m_Button == nullptr) {
        K_DBGBRK();
        return;
    }
    connect(m_Button, &UIWidgets::PAButton::released, this, &Widget_InitMemoryPage::releaseButton);
}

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

}  // namespace ORVANE
