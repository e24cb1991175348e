#include "OrvaneGUI/Common/Widget_KnobTipItem.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>

#include <QCoreApplication>

#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory KtiF;
using UIWidgets::PaintStateInfo;

const uint32_t kKtiColour = PaintStateInfo::IMAGE_TYPE_COLOR;
const uint32_t kKtiImage = PaintStateInfo::IMAGE_TYPE_PIXMAP;
// Panel elements of kind 12 are the user-defined knobs.
constexpr unsigned int kKtiKnobElement = 12;
constexpr unsigned int kKtiNoModule = 0x7FFFFFFF;
const char kKtiModule[] = "/ConsoleStatus/GUI:0/Module:0";
const char* const kKtiLetters[Widget_KnobTipItem::kKnobNum] = {
    ":/UDKnobTip/udkt_title_a", ":/UDKnobTip/udkt_title_b", ":/UDKnobTip/udkt_title_c", ":/UDKnobTip/udkt_title_d"};

const UIWidgets::PALabelData kKtiIcon = {false, 12, "white", kCentred, "", {KVariant(0), kKtiColour, "transparent"}};
const UIWidgets::PALabelData kKtiTitle = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignTop, "",
                                          {KVariant(0), kKtiColour, "transparent"}};
const UIWidgets::PALabelData kKtiValue = {true, 12, "white", Qt::AlignRight | Qt::AlignTop, nullptr,
                                          {KVariant(0), kKtiColour, "transparent"}};
const UIWidgets::PALabelData kKtiChannel = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignBottom, "",
                                            {KVariant(0), kKtiColour, "transparent"}};
const UIWidgets::PALabelData kKtiIndex = {false, 12, "white", kCentred, "", {KVariant(0), kKtiColour, "transparent"}};
const KtiF::SliderData kKtiSlider = {
    {Qt::Horizontal, {KVariant(0), kKtiColour, "transparent"}, {KVariant(0), kKtiColour, "transparent"}, 10, 8, 0,
     false, 1.0f,
     {KVariant(0), 0, "white", nullptr, ":/Common/Slider/sld_knob_dot_handled", kKtiColour, "white", "white"}, true,
     "", kCentred, true, 0},
    0, false};
const UIWidgets::PAButtonData kKtiSubParameter = {
    UIWidgets::PAButton::Push, false, "", kCentred, 1,
    {{KVariant(0), 12, "#242424", nullptr, nullptr, kKtiColour, "#bebebe", "cyan"}, {}},
    0};
const UIWidgets::PABaseData kKtiFrame = {{KVariant(0), kKtiImage, ":/UDKnobTip/udkt_sld_frame"}};

#define KTI_ROW(type, name, x, y, w, h, data) \
    {KtiF::type, name, 0, x, y, w, h, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr, &data, nullptr}
const KtiF::WidgetData kKtiTable[] = {
    KTI_ROW(WT_LABEL, "Icon", 0, 2, 22, 20, kKtiIcon),
    KTI_ROW(WT_LABEL, "Title", 27, 0, 95, 24, kKtiTitle),
    KTI_ROW(WT_LABEL, "Parameter", 116, 0, 59, 24, kKtiValue),
    KTI_ROW(WT_LABEL, "CH", 0, 60, 76, 22, kKtiChannel),
    KTI_ROW(WT_LABEL, "Index", 83, 59, 15, 21, kKtiIndex),
    KTI_ROW(WT_SLIDER, "Slider", 30, 34, 120, 10, kKtiSlider),
    KTI_ROW(WT_BUTTON, "SubParameter", 136, 58, 39, 22, kKtiSubParameter),
    KTI_ROW(WT_BASE, nullptr, 30, 34, 120, 10, kKtiFrame),
    {}};
#undef KTI_ROW

OrvaneChInfo ktiNoChannel() { return OrvaneChInfo(-1, -1, false); }

OrvaneGUISystem* ktiGUISystem() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return nullptr;
    for (QObject* o : app->findChildren<QObject*>(QStringLiteral("GUISystem")))
        if (auto* root = dynamic_cast<OrvaneGUISystem*>(o)) return root;
    return nullptr;
}

}  // namespace

Widget_KnobTipItem::Widget_KnobTipItem(QWidget* parent, unsigned int knobIndex)
    : UIWidgets::PAWidget(parent), m_ChInfo(ktiNoChannel()) {
    setObjectName(QStringLiteral("Widget_KnobTipItem"));
    setFixedSize(180, 85);
    (void)setClickable(false);
    (void)setOpaquePaint(false);
    setParameterName(QString::fromLatin1(kSelectedCh), SLOT_SELECTED_CH, true);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kKtiTable);
    m_Title = findChild<UIWidgets::PALabel*>(QStringLiteral("Title"));
    m_Parameter = findChild<UIWidgets::PALabel*>(QStringLiteral("Parameter"));
    m_Slider = findChild<UIWidgets::PASlider2*>(QStringLiteral("Slider"));
    m_SubParameter = findChild<UIWidgets::PAButton*>(QStringLiteral("SubParameter"));
    if (m_SubParameter != nullptr) m_SubParameter->hide();
    (void)updateChInfo();
    if (knobIndex < kKnobNum) m_KnobIndex = knobIndex;
    if (auto* index = findChild<UIWidgets::PALabel*>(QStringLiteral("Index")))
        (void)index->setTitle(QString::fromLatin1(kKtiLetters[m_KnobIndex]));
}

kerr_t Widget_KnobTipItem::initialize() { return 0; }

kerr_t Widget_KnobTipItem::refreshAll() { return refreshAddress(true); }

kerr_t Widget_KnobTipItem::setChInfo(const OrvaneChInfo& channel) {
    m_ChInfo = channel;
    (void)updateChInfo();
    return refreshAll();
}

kerr_t Widget_KnobTipItem::setTitle(const QString& title) {
    if (m_Title == nullptr) return kFail;
    return m_Title->setTitle(title) < 0 ? kFail : 0;
}

QString Widget_KnobTipItem::title() const { return m_Title != nullptr ? m_Title->title() : QString(); }

kerr_t Widget_KnobTipItem::setIcon(const QString& path) {
    auto* icon = findChild<UIWidgets::PALabel*>(QStringLiteral("Icon"));
    if (icon == nullptr) return kFail;
    return icon->setTitle(path) < 0 ? kFail : 0;
}

kerr_t Widget_KnobTipItem::setMainParameter(const QString& address) {
    m_MainParameter = address;
    setParameterName(address, SLOT_MAIN, true);
    if (m_Slider == nullptr) return kFail;
    m_Slider->setParameterName(address, 0, true);
    if (m_Parameter == nullptr) return kFail;
    m_Parameter->setParameterName(address, 0, true);
    return 0;
}

kerr_t Widget_KnobTipItem::setUseSelCh(bool use) {
    m_UseSelCh = use;
    if (!use) return 0;
    (void)updateChInfo();
    return refreshAll();
}

kerr_t Widget_KnobTipItem::setEnable(bool enable) {
    if (m_Enabled && !enable) {
        (void)updateChInfo();
        (void)refreshAll();
    }
    m_Enabled = enable;
    for (const char* name : {"Parameter", "Slider", "CH", "SubParameter"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) w->setVisible(enable);
    return 0;
}

kerr_t Widget_KnobTipItem::setViewName(const QString& name) {
    m_ViewName = name;
    return 0;
}

kerr_t Widget_KnobTipItem::specificJobWhenOpen(const QMap<QString, QVariant>&) { return 0; }

bool Widget_KnobTipItem::isValid() const { return true; }

kerr_t Widget_KnobTipItem::updateChInfo() {
    if (m_UseSelCh) m_ChInfo = modelData(SLOT_SELECTED_CH) != nullptr ? OrvaneChInfo(modelValueUInt(SLOT_SELECTED_CH))
                                                                        : ktiNoChannel();
    auto* label = findChild<UIWidgets::PALabel*>(QStringLiteral("CH"));
    if (label == nullptr) return kFail;
    if (!m_ChInfo.isValid()) {
        label->hide();
        return 0;
    }
    (void)label->setTitle(QString::fromStdString(m_ChInfo.toString(5)));
    label->show();
    return 0;
}

bool Widget_KnobTipItem::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    if (address.contains(QLatin1String("#SEL_CH")))
        address.replace(QStringLiteral("#SEL_CH"), QString::fromStdString(m_ChInfo.toString(0)), Qt::CaseSensitive);
    // The view expands the other macros of the same address.
    return false;
}

bool Widget_KnobTipItem::isMyKnob(const UIWidgets::PanelId& id) const {
    return m_Enabled && id.function() == kKtiKnobElement && id.number() == m_KnobIndex;
}

bool Widget_KnobTipItem::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr || !isMyKnob(e->panelId())) return true;
    m_KnobPressed = false;
    if (m_Slider != nullptr && m_Slider->modelData(0) != nullptr)
        (void)QCoreApplication::sendEvent(m_Slider, e);
    else
        (void)WMSG::requestWarningMessage("WMID_UNAVAILABLE_KNOB");
    return true;
}

bool Widget_KnobTipItem::panelButtonPress(UIWidgets::HUIButtonEvent* e) {
    if (e != nullptr && isMyKnob(e->panelId())) m_KnobPressed = true;
    return true;
}

bool Widget_KnobTipItem::panelButtonRelease(UIWidgets::HUIButtonEvent* e) {
    if (e == nullptr || !isMyKnob(e->panelId())) return true;
    if (m_KnobPressed) (void)openRelatedView();
    m_KnobPressed = false;
    return true;
}

kerr_t Widget_KnobTipItem::modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) {
    if (slot != SLOT_SELECTED_CH || !m_UseSelCh) return 0;
    (void)updateChInfo();
    return refreshAll();
}

kerr_t Widget_KnobTipItem::openRelatedView() {
    if (m_ViewName.isEmpty()) return kFail;
    OrvaneGUISystem* root = ktiGUISystem();
    if (root == nullptr) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    QMap<QString, QVariant> options;
    options.insert(QStringLiteral("_Reason"), QStringLiteral("Bookmark"));
    UIWidgets::ViewHolder* holder = root->viewHolder(m_ViewName);
    if (holder == nullptr || !holder->canOpen(options)) {
        (void)WMSG::requestWarningMessage("WMID_UNAVAILABLE_KNOB");
        return kFail;
    }
    const unsigned int module = OrvaneGUIHelper::getModuleType(m_ViewName, options);
    if (module == kKtiNoModule && m_ViewName != QLatin1String("View_Overview") &&
        m_ViewName != QLatin1String("View_SelChView")) {
        (void)root->sendOpenViewEvent(m_ViewName, options, true);
        return 0;
    }
    if (!OrvaneGUIHelper::hasModule(m_ChInfo, module)) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_OPEN_PAGE");
        return kFail;
    }
    ModelFramework::TempModelData current;
    if (modelData(current, QString::fromLatin1(kKtiModule)) < 0 || !current.isValid()) return kFail;
    (void)current.setValue(KVariant(module), 0);
    (void)root->sendOpenViewEvent(m_ViewName, options, true);
    return 0;
}

unsigned int Widget_KnobTipItem::packedChannelOf(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    errno = 0;
    const long value = strtol(bytes.constData(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
    return (unsigned int)(int)value;
}

void Widget_KnobTipItem::paintEvent(QPaintEvent*) {}

}  // namespace ORVANE
