#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleEQ.h"
#include "OrvaneGUI/Common/AddressMacro.h"

#include <new>

#include <QPainter>
#include <QPixmap>
#include <QTimerEvent>

#include "OrvaneGUI/Common/SelChModule/EqGraphCommon.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

// Raises the widgets in turn, so that the last ends on top, unless they are
// already the topmost of their sibling widgets in that order: a raise
// repaints the widget, and what shows through it, even when nothing moves.
void raiseInOrder(const QList<QWidget*>& wanted) {
    if (wanted.isEmpty()) return;
    const QWidget* parent = wanted.first()->parentWidget();
    bool inPlace = parent != nullptr;
    if (inPlace) {
        const QObjectList& siblings = parent->children();
        int i = wanted.size();
        for (int k = siblings.size() - 1; k >= 0 && i > 0; --k) {
            if (!siblings.at(k)->isWidgetType()) continue;
            if (siblings.at(k) != wanted.at(--i)) {
                inPlace = false;
                break;
            }
        }
        inPlace = inPlace && i == 0;
    }
    if (inPlace) return;
    for (QWidget* w : wanted) w->raise();
}

typedef OrvaneWidgetFactory PeqFactory;
using UIWidgets::PaintStateInfo;

const unsigned kPeqCentred = 132;
const char kPeqDark[] = "#0e0e0e";

const UIWidgets::PAButtonData kPeqEQOn = Widget_SelChModuleAbstract::onKeyData("EQ", ":/Common/Button/bt_green",
                                                                               ":/Common/Button/bt_green_handled");
const UIWidgets::PAButtonData kPeqHPFOn = Widget_SelChModuleAbstract::onKeyData(
    "HPF", ":/Common/Button/bt_lightgreen", ":/Common/Button/bt_lightgreen_handled");
const UIWidgets::PAButtonData kPeqLPFOn = Widget_SelChModuleAbstract::onKeyData(
    "LPF", ":/Common/Button/bt_lightgreen", ":/Common/Button/bt_lightgreen_handled");

const UIWidgets::PAButtonData kPeqBandOn = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "ON",
    kPeqCentred,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Common/Button/bt_circle_off", ":/Common/Button/bt_circle_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Common/Button/bt_circle_on", ":/Common/Button/bt_circle_on_handled"}},
    0};

const UIWidgets::PAButtonData kPeqOneKnobOn = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "",
    kPeqCentred,
    2,
    {{KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/SelChView/EQ/1knob_btn_off_default", ":/SelChView/EQ/1knob_btn_off_pressed"},
     {KVariant(1), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/SelChView/EQ/1knob_btn_on_default", ":/SelChView/EQ/1knob_btn_on_pressed"}},
    0};

#define PEQ_VALUE_KEY(title, own)                                                                          \
    {UIWidgets::PAButton::Select,                                                                          \
     true,                                                                                                 \
     title,                                                                                                \
     kPeqCentred,                                                                                          \
     2,                                                                                                    \
     {{KVariant(0u), 12, "#6c6c6c", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, "transparent",    \
       "transparent"},                                                                                     \
      {KVariant(own), 12, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, "transparent",      \
       "transparent"}},                                                                                    \
     0}
const UIWidgets::PAButtonData kPeqLabelQ = PEQ_VALUE_KEY("Q\n", 3u);
const UIWidgets::PAButtonData kPeqLabelF = PEQ_VALUE_KEY("F\n", 1u);
const UIWidgets::PAButtonData kPeqLabelG = PEQ_VALUE_KEY("G\n", 2u);
#undef PEQ_VALUE_KEY

const UIWidgets::PABaseData kPeqDarkBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, kPeqDark}};
const UIWidgets::PABaseData kPeqGraphBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "#000000"}};
const UIWidgets::PALabelData kPeqDepthValue = {
    true, 13, "white", 130, "", {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
const PeqFactory::SliderData kPeqDepthSlider = {
    {Qt::Horizontal,
     {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_h_fg"},
     {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_h_bg"},
     44,
     46,
     0,
     false,
     1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_knob_h",
      ":/Common/Slider/sld_knob_h_handled"},
     true,
     "",
     kPeqCentred,
     true,
     0},
    Widget_Slider::focus_knob,
    false};

const char kPeqAssign[] = "/ConsoleStatus/GUI:0/View_SelChEQ:0/KnobAssign:0";

const PeqFactory::WidgetData kPeqManualChildren[] = {
    {PeqFactory::WT_BUTTON, "LabelQ", 0, 2, 0, 66, 42, kPeqAssign, nullptr, nullptr, true, false, true, nullptr,
     nullptr, &kPeqLabelQ, nullptr},
    {PeqFactory::WT_BUTTON, "LabelF", 0, 68, 0, 66, 42, kPeqAssign, nullptr, nullptr, true, false, true, nullptr,
     nullptr, &kPeqLabelF, nullptr},
    {PeqFactory::WT_BUTTON, "LabelG", 0, 134, 0, 66, 42, kPeqAssign, nullptr, nullptr, true, false, true, nullptr,
     nullptr, &kPeqLabelG, nullptr},
    {PeqFactory::WT_BUTTON, "BandL_HPFOn", 0, 160, 0, 38, 42, "#SEL_CH/PEQ:0/Bank:0/BandL:0/HPFOn:0", nullptr,
     nullptr, true, false, true, nullptr, nullptr, &kPeqBandOn, nullptr},
    {PeqFactory::WT_BUTTON, "BandH_LPFOn", 0, 160, 0, 38, 42, "#SEL_CH/PEQ:0/Bank:0/BandH:0/LPFOn:0", nullptr,
     nullptr, true, false, true, nullptr, nullptr, &kPeqBandOn, nullptr},
    {},
};

const PeqFactory::WidgetData kPeqOneKnobChildren[] = {
    {PeqFactory::WT_LABEL, "OneKnobValue", 0, 159, 3, 42, 36, "#SEL_CH/PEQ:0/Bank:0/OneKnob:0/Depth:0", nullptr,
     nullptr, false, false, true, nullptr, nullptr, &kPeqDepthValue, nullptr},
    {PeqFactory::WT_SLIDER, "OneKnobSlider", 0, 0, 3, 170, 36, "#SEL_CH/PEQ:0/Bank:0/OneKnob:0/Depth:0", nullptr,
     nullptr, true, true, true, nullptr, nullptr, &kPeqDepthSlider, nullptr},
    {},
};

const PeqFactory::WidgetData kPeqWidgets[] = {
    {PeqFactory::WT_BUTTON, "EQOn", 0, 2, 7, 66, 42, "#SEL_CH/PEQ:0/On:0", nullptr, nullptr, true, false, true,
     nullptr, nullptr, &kPeqEQOn, nullptr},
    {PeqFactory::WT_BUTTON, "LPFOn", 0, 71, 7, 66, 42, "#SEL_CH/PEQ:0/Bank:0/LPF:0/On:0", nullptr, nullptr, true,
     false, true, nullptr, nullptr, &kPeqLPFOn, nullptr},
    {PeqFactory::WT_BUTTON, "HPFOn", 0, 71, 7, 66, 42, "#SEL_CH/PEQ:0/Bank:0/HPF:0/On:0", nullptr, nullptr, true,
     false, true, nullptr, nullptr, &kPeqHPFOn, nullptr},
    {PeqFactory::WT_BUTTON, "OneKnobOn", 0, 142, 8, 50, 42, "#SEL_CH/PEQ:0/Bank:0/OneKnob:0/On:0", nullptr, nullptr,
     true, false, true, nullptr, nullptr, &kPeqOneKnobOn, nullptr},
    {PeqFactory::WT_BASE, "ManualBase", 0, 193, 8, 204, 42, nullptr, nullptr, nullptr, false, false, true, nullptr,
     nullptr, &kPeqDarkBase, kPeqManualChildren},
    {PeqFactory::WT_BASE, "Graph", 0, 4, 55, 434, 279, nullptr, nullptr, nullptr, true, false, true, nullptr,
     nullptr, &kPeqGraphBase, nullptr},
    {PeqFactory::WT_BASE, "OneKnobBase", 0, 193, 8, 204, 42, nullptr, nullptr, nullptr, false, false, true, nullptr,
     nullptr, &kPeqDarkBase, kPeqOneKnobChildren},
    {},
};

const char* const kPeqAddresses[] = {
    EQ_PARAMETER_ADDRESSES
    "/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:#CATEGORY",
    "/ConsoleSetup/Preference:0/RTA:0/Offset:0",
};

}  // namespace

Widget_SelChModuleEQ::Widget_SelChModuleEQ(QWidget* parent)
    : Widget_SelChModuleAbstract(parent), m_FocusPulse(2000, this) {
    setObjectName(QStringLiteral("Widget_SelChModuleEQ"));
    m_ViewName = QStringLiteral("View_SelChEQ");
    m_ModuleType = 3;
    (void)setOpaquePaint(true);
    PeqFactory factory;
    (void)factory.create(this, kPeqWidgets);
    (void)createOpenButton(QRect(412, 6, 26, 29), QRect(412, 0, 60, 52));
    (void)createGraph();
    (void)createEQHandles();
    for (unsigned i = 0; i < 9; ++i)
        m_ShownPerCategory[i] = findChild<UIWidgets::PAWidget*>(QLatin1String(EqGraphCommon::kHandleNames[i]));
    for (unsigned i = 0; i < 5; ++i) m_QFGKeys[i] = button(EqGraphCommon::kQFGNames[i]);
    (void)setOneKnobButton();
    setQFGButtonPaintDelegate();
    setOneKnobPaintDelegate();
    setButtonPaintDelegate();
    setHPFLPFFactor();
    setEQOnFactor();
    for (unsigned i = 0; i < sizeof kPeqAddresses / sizeof kPeqAddresses[0]; ++i)
        setParameterName(QString::fromLatin1(kPeqAddresses[i]), SLOT_EQ_ON + i, false);
    cacheEQImages();
    if (m_BackgroundMode == BG_RTA) m_RTATimer = startTimer(60, Qt::CoarseTimer);
    m_CacheTimer = startTimer(60, Qt::CoarseTimer);
    m_Shake.setCurrentTime(0);
    connect(&m_Keys.holdTimer, &QTimer::timeout, this, &Widget_SelChModuleEQ::panelShiftHolded);
    connectFocusEventChildren();
}

Widget_SelChModuleEQ::~Widget_SelChModuleEQ() {
    (void)deleteTimer(m_RTATimer);
    (void)deleteTimer(m_CacheTimer);
    (void)deleteTimer(m_PressTimer);
    delete m_Calc;
    delete m_GraphCache;
}

UIWidgets::PAButton* Widget_SelChModuleEQ::button(const char* name) const {
    return findChild<UIWidgets::PAButton*>(QLatin1String(name));
}

void Widget_SelChModuleEQ::setQFGButtonPaintDelegate() {
    if (auto* base = findChild<UIWidgets::PABase*>(QStringLiteral("ManualBase")))
        connect(base, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_SelChModuleEQ::paintManualBase);
    for (const char* name : {"LabelQ", "LabelF", "LabelG"})
        if (UIWidgets::PAButton* b = button(name))
            connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_SelChModuleEQ::paintQFG);
    for (const char* name : {"BandL_HPFOn", "BandH_LPFOn"})
        if (UIWidgets::PAButton* b = button(name))
            connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_SelChModuleEQ::paintLPF_HPF);
}

void Widget_SelChModuleEQ::setOneKnobPaintDelegate() {
    for (const char* name : {"OneKnobSlider", "OneKnobValue", "OneKnobOn"})
        if (auto* w = findChild<UIWidgets::PAWidget*>(QLatin1String(name)))
            connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_SelChModuleEQ::paintOneKnob);
}

void Widget_SelChModuleEQ::setButtonPaintDelegate() {
    for (const char* name : {"EQOn", "HPFOn"})
        if (UIWidgets::PAButton* b = button(name))
            connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_SelChModuleAbstract::paintPanelBG);
}

void Widget_SelChModuleEQ::setHPFLPFFactor() {
    for (const char* name : {"HPFOn", "LPFOn"})
        if (UIWidgets::PAButton* b = button(name)) b->setWriteOption(kKeyFactor);
}

void Widget_SelChModuleEQ::setEQOnFactor() {
    if (UIWidgets::PAButton* b = button("EQOn")) b->setWriteOption(kKeyFactor);
}

kerr_t Widget_SelChModuleEQ::setOneKnobButton() {
    UIWidgets::PAButton* key = button("OneKnobOn");
    if (key == nullptr) return (kerr_t)0x80000000u;
    m_ShakeOrigin = key->pos();
    m_Shake.setTargetObject(key);
    m_Shake.setPropertyName("pos");
    m_Shake.setDuration(kShakeMs);
    m_Shake.setLoopCount(1);
    const int x = m_ShakeOrigin.x(), y = m_ShakeOrigin.y();
    m_Shake.setKeyValueAt(0.0, QPoint(x, y));
    m_Shake.setKeyValueAt(0.2, QPoint(x - 10, y));
    m_Shake.setKeyValueAt(0.4, QPoint(x + 5, y));
    m_Shake.setKeyValueAt(0.6, QPoint(x - 2, y));
    m_Shake.setKeyValueAt(0.8, QPoint(x + 1, y));
    m_Shake.setKeyValueAt(1.0, QPoint(x, y));
    key->setWriteOption(kKeyFactor);
    return 0;
}

void Widget_SelChModuleEQ::cacheEQImages() {
    UIWidgets::StyleCollection& style = UIWidgets::StyleCollection::getInstance();
    for (const char* path :
         {":/SelChView/EQ/EQ_bg_graph", ":/SelChView/EQ/EQ_foot_RTA", ":/SelChView/EQ/EQ_handle_HPF",
          ":/SelChView/EQ/EQ_handle_HPF_handled", ":/SelChView/EQ/EQ_handle_LPF",
          ":/SelChView/EQ/EQ_handle_LPF_handled", ":/SelChView/EQ/EQ_handle_L", ":/SelChView/EQ/EQ_handle_L_handled",
          ":/SelChView/EQ/EQ_handle_LM", ":/SelChView/EQ/EQ_handle_LM_handled", ":/SelChView/EQ/EQ_handle_HM",
          ":/SelChView/EQ/EQ_handle_HM_handled", ":/SelChView/EQ/EQ_handle_H", ":/SelChView/EQ/EQ_handle_H_handled",
          ":/SelChView/EQ/EQ_handle_focus", ":/SelChView/EQ/EQ_handle_focus_g", ":/SelChView/EQ/EQ_handle_focus_f",
          ":/SelChView/EQ/EQ_handle_focus_q", ":/SelChView/EQ/EQ_graph_off", ":/SelChView/EQ/EQ_graph_1knob_off",
          ":/SelChView/EQ/EQ_graph_on", ":/SelChView/EQ/EQ_graph_1knob"})
        (void)style.addImage(QString::fromLatin1(path), true);  // 0x80000000 once registered: kept
}

kerr_t Widget_SelChModuleEQ::setRTAOffsetWidget(UIWidgets::PAWidget* widget) {
    if (widget == nullptr) return (kerr_t)0x80000000u;
    if (m_RTAOffsetWidget != nullptr)
        disconnect(m_RTAOffsetWidget, &UIWidgets::PAWidget::delegateMouseEvent, this,
                   &Widget_SelChModuleEQ::mouseRTAOffset);
    m_RTAOffsetWidget = widget;
    connect(widget, &UIWidgets::PAWidget::delegateMouseEvent, this, &Widget_SelChModuleEQ::mouseRTAOffset);
    return 0;
}

bool Widget_SelChModuleEQ::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool result = Widget_SelChModuleAbstract::evaluateParameterAddress(widget, address);
    // Most addresses have no macro left once the channel is in: the number
    // is made only for one that has.
    const QLatin1String macro("#CATEGORY");
    if (addressmacro::has(address, macro)) replaceMacro(address, macro, QString::number(m_Channel.getCategory()));
    return result;
}

kerr_t Widget_SelChModuleEQ::getOneKnobMode(QString& mode) const {
    mode.clear();
    const ModelFramework::IModelData* d = modelData(SLOT_ONEKNOB_MODE);
    if (d == nullptr) return (kerr_t)0x80000000u;
    mode = QString::fromUtf8(d->value().toString());
    return 0;
}

UIWidgets::PAWidget* Widget_SelChModuleEQ::focusedWidget() const {
    return qobject_cast<UIWidgets::PAWidget*>(focusWidget());
}

bool Widget_SelChModuleEQ::isVisibleQFG(unsigned index) const {
    if (index >= 5) return false;
    const UIWidgets::PAButton* b = m_QFGKeys[index];
    return b != nullptr && b->isVisibleTo(this);
}

// ------------------------------------------------------------ value keys

QString Widget_SelChModuleEQ::typeName(const UIWidgets::PAWidget* handle) const {
    if (handle == nullptr) return QString();
    const unsigned tag = handle->tag();
    if (tag < TAG_L || tag > TAG_H) return QString();
    const unsigned t = modelValueUInt(getModelNoBandType(handle));
    const bool outer = tag == TAG_L || tag == TAG_H;
    bool mids = false, lowPass = false;
    switch (m_Channel.getCategory()) {
        case 3: case 5: case 6: mids = true; break;
        case 4: break;
        case 9: case 10: case 13: case 14: mids = true; lowPass = true; break;
        case 12: lowPass = true; break;
        default: return QString();
    }
    if (!outer) return mids && t == 0 ? QStringLiteral("Bell") : QString();
    if (t == 0) return QStringLiteral("Bell");
    if (t == 1) return QStringLiteral("Shelf");
    if (t != 2) return QString();
    if (tag == TAG_H) return QStringLiteral("LPF");
    return lowPass ? QStringLiteral("HPF") : QString();
}

QString Widget_SelChModuleEQ::valueText(unsigned slot) const {
    if (slot == SLOT_NONE) return QString();
    return m_Accessor.text(modelData(slot), expression(slot), 1);
}

kerr_t Widget_SelChModuleEQ::updateQFG() {
    // The manual base draws a divider while a pass-filter key shows.
    const bool dividerBefore = isVisibleQFG(3) || isVisibleQFG(4);
    UIWidgets::PAButton* q = m_QFGKeys[0];
    UIWidgets::PAButton* f = m_QFGKeys[1];
    UIWidgets::PAButton* g = m_QFGKeys[2];
    UIWidgets::PAButton* bl = m_QFGKeys[3];
    UIWidgets::PAButton* bh = m_QFGKeys[4];
    auto show = [](UIWidgets::PAButton* b, bool on) {
        if (b != nullptr) b->setVisible(on);
    };
    if (m_SelectedHandle == nullptr) {
        show(q, false);
        show(g, false);
        show(bl, false);
        show(bh, false);
        show(f, false);
    } else {
        const QString name = typeName(m_SelectedHandle);
        const bool bell = name == QLatin1String("Bell");
        show(q, bell);
        show(f, true);
        show(g, bell || name == QLatin1String("Shelf"));
        show(bl, name == QLatin1String("HPF"));
        show(bh, name == QLatin1String("LPF"));
    }
    if (dividerBefore != (isVisibleQFG(3) || isVisibleQFG(4)))
        if (auto* base = findChild<UIWidgets::PABase*>(QStringLiteral("ManualBase"))) base->update();
    QString tf = QStringLiteral("F\n"), tg = QStringLiteral("G\n"), tq = QStringLiteral("Q\n");
    if (m_SelectedHandle != nullptr) {
        tf += valueText(getModelNoBandFreq(m_SelectedHandle));
        const unsigned tag = m_SelectedHandle->tag();
        if (tag != TAG_HP && tag != TAG_LP) {
            tg += valueText(getModelNoBandGain(m_SelectedHandle));
            tq += valueText(getModelNoBandQ(m_SelectedHandle));
        }
    }
    // A key repaints when its text changes; its on look follows its own slot.
    if (f) f->setTitle(tf);
    if (g) g->setTitle(tg);
    if (q) q->setTitle(tq);
    return 0;
}

// --------------------------------------------------------- one-knob mode

kerr_t Widget_SelChModuleEQ::updateModeBase() {
    const bool on = isOneKnobOn();
    auto* oneKnob = findChild<UIWidgets::PABase*>(QStringLiteral("OneKnobBase"));
    auto* manual = findChild<UIWidgets::PABase*>(QStringLiteral("ManualBase"));
    if (oneKnob == nullptr || manual == nullptr) return (kerr_t)0x80000000u;
    // A base shown or hidden repaints; what a base draws otherwise follows
    // the band keys, which repaint it themselves.
    oneKnob->setVisible(on);
    manual->setVisible(!on);
    if (!on) {
        const unsigned a = getKnobAssign();
        if (a == KNOB_NONE || a == KNOB_DEPTH) (void)setKnobAssign(KNOB_G);
        return updateKnobAssign();
    }
    deselectAll();
    return setKnobAssign(KNOB_DEPTH);
}

kerr_t Widget_SelChModuleEQ::updateOneKnobMode() {
    UIWidgets::PAButton* hpfKey = button("HPFOn");
    if (isOneKnobOn()) {
        QString mode;
        (void)getOneKnobMode(mode);
        const bool intensity = mode == QLatin1String("Intensity");
        QList<QWidget*> raised;
        for (UIWidgets::PAButton* h : m_Handles) {
            const bool keep = intensity && h->tag() == TAG_HP;
            h->setEnabled(keep);
            if (keep) raised << h;
        }
        raiseInOrder(raised);
        if (hpfKey) hpfKey->setEnabled(mode != QLatin1String("Vocal"));
    } else {
        // The handles overlap and are translucent: the selected one stays on
        // top, as its selection put it, whatever refresh comes after.
        QList<QWidget*> raised;
        for (UIWidgets::PAButton* h : m_Handles) {
            h->setEnabled(true);
            if (h != m_SelectedHandle) raised << h;
        }
        if (m_SelectedHandle != nullptr && m_Handles.contains(m_SelectedHandle)) raised << m_SelectedHandle;
        raiseInOrder(raised);
        if (hpfKey) hpfKey->setEnabled(true);
    }
    return 0;
}

void Widget_SelChModuleEQ::startShake() {
    m_Shake.stop();
    m_Shake.start();
    (void)WMSG::requestWarningMessage("WMID_ONEKNOB_ENABLED");
}

kerr_t Widget_SelChModuleEQ::notifyOneKnobMode() {
    startShake();
    return 0;
}

unsigned Widget_SelChModuleEQ::makeResolution(unsigned slot) const {
    return EqGraphCommon::makeResolution(*this, m_Accessor, slot, kGraphWidth);
}

// ---------------------------------------------------------------- refresh

kerr_t Widget_SelChModuleEQ::refreshContents() { return refreshContentsKeeping(false); }

kerr_t Widget_SelChModuleEQ::refreshContentsAfterRebinding() { return refreshContentsKeeping(true); }

kerr_t Widget_SelChModuleEQ::refreshContentsKeeping(bool keepAlike) {
    m_Shake.setCurrentTime(0);
    const unsigned cat = (unsigned)m_Channel.getCategory();
    for (unsigned i = 0; i < 9; ++i) {
        if (UIWidgets::PAWidget* w = m_ShownPerCategory[i])
            w->setVisible(cat < 16 && EqGraphCommon::kHandleVisibility[cat][i] != 0);
    }
    m_HPFResolution = makeResolution(SLOT_HPF_FREQ);
    m_LPFResolution = makeResolution(SLOT_LPF_FREQ);
    (void)updateModeBase();
    (void)updateOneKnobMode();
    (void)updateHandlePositionAll();
    m_GraphDirty = true;
    (void)refreshGraphCache(keepAlike);
    if (OrvaneProductInfo::getInstance()->applicationType() != APPLICATION_EDITOR && m_Channel.isValid()) {
        // The analyser listens to this channel's EQ output.
        PatchValue patch;
        if (OrvaneGUIHelper::getEQOutputPatchValue(m_Channel, 0, patch) >= 0)
            (void)setModelValue(QStringLiteral("/Volatile/Meter:0/RTA:0/Target:0"), KVariant(patch.toData()));
    }
    // The panel's own paint is the same for every channel: the graph, the
    // handles and the labels above repaint themselves.
    (void)updateQFG();
    return 0;
}

kerr_t Widget_SelChModuleEQ::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    if (Widget_SelChModuleAbstract::modelValueChanged(index, data) < 0) return (kerr_t)0x80000000u;
    unsigned char factor = 0;
    const uint32_t value = data.value(false, &factor).toUInt32();
    const bool byKey = value == 1 && factor == kKeyFactor;
    const bool drawnValue = (index >= 1 && index <= 8) || (index >= 11 && index <= 29);
    // Marked before the focus below refreshes the selected band, so that it
    // draws the value now.
    if (drawnValue) m_GraphDirty = true;
    switch (index) {
        case SLOT_EQ_ON:
            if (byKey) {
                m_RTAOffsetPressed = false;
                (void)setDefaultFocus();
            }
            break;
        case SLOT_HPF_ON:
            if (byKey) (void)updateFocusTarget(handle(TAG_HP));
            break;
        case SLOT_LPF_ON:
            if (byKey) (void)updateFocusTarget(handle(TAG_LP));
            break;
        case SLOT_ONEKNOB_ON:
            m_GraphDirty = true;
            (void)updateModeBase();
            (void)updateOneKnobMode();
            if (m_SelectedHandle && (m_SelectedHandle->tag() == TAG_L || m_SelectedHandle->tag() == TAG_H))
                (void)updateHandlePosition(m_SelectedHandle);
            if (byKey)
                (void)updateFocusTarget(findChild<UIWidgets::PAWidget*>(QStringLiteral("OneKnobSlider")));
            else
                (void)updateFocusTarget(focusedWidget());
            break;
        case SLOT_ONEKNOB_MODE: (void)updateOneKnobMode(); break;
        case SLOT_BAND_L: case SLOT_BAND_LM: case SLOT_BAND_HM: case SLOT_BAND_H:
            if (m_SelectedHandle && (m_SelectedHandle->tag() == TAG_L || m_SelectedHandle->tag() == TAG_H))
                (void)updateHandlePosition(m_SelectedHandle);
            break;
        case SLOT_BAND_SELECT: {
            UIWidgets::PAButton* h = handle(restoreCurrentBankSelect((unsigned)m_Channel.getCategory()));
            if (h != nullptr && !h->isVisibleTo(this)) {
                h = handle(TAG_L);
                if (h != nullptr && !h->isVisibleTo(this)) h = nullptr;
            }
            (void)setSelectedHandle(h, false);
            break;
        }
        default: break;
    }
    if (drawnValue) {
        m_GraphDirty = true;
        (void)updateQFG();
        (void)updateKnobAssign();
    }
    unsigned owner = 0;
    if (index == SLOT_HPF_FREQ) owner = TAG_HP;
    else if (index == SLOT_LPF_FREQ) owner = TAG_LP;
    else if (index >= SLOT_BAND_L && index <= SLOT_BAND_L + 2) owner = TAG_L;
    else if (index >= SLOT_BAND_LM && index <= SLOT_BAND_LM + 2) owner = TAG_LM;
    else if (index >= SLOT_BAND_HM && index <= SLOT_BAND_HM + 2) owner = TAG_HM;
    else if (index >= SLOT_BAND_H && index <= SLOT_BAND_H + 2) owner = TAG_H;
    if (owner != 0 && m_DraggedHandle == nullptr) (void)updateHandlePosition(handle(owner));
    (void)updateShiftLedStatus(false);
    update();
    return 0;
}

// ---------------------------------------------------------------- painting

void Widget_SelChModuleEQ::paintEvent(QPaintEvent* e) {
    Widget_SelChModuleAbstract::paintEvent(e);
    QPainter painter(this);
    UIWidgets::DrawHelper::fillRect(painter, rect(), QColor(QStringLiteral("#2b2b2b")));
    UIWidgets::DrawHelper::drawImage(painter, QPoint(137, 6), QStringLiteral(":/SelChView/EQ/EQ_bg_tools"));
}

void Widget_SelChModuleEQ::paintManualBase(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    UIWidgets::DrawHelper::fillRect(painter, widget->rect(), QColor(QString::fromLatin1(kPeqDark)));
    if (isVisibleQFG(3) || isVisibleQFG(4)) {
        painter.setPen(QColor(128, 128, 128));
        UIWidgets::DrawHelper::drawLine(painter, QPoint(144, 5), QPoint(144, 37));
    }
}

void Widget_SelChModuleEQ::paintLPF_HPF(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = false;
    if (widget == nullptr) return;
    QPainter painter(widget);
    UIWidgets::DrawHelper::fillRect(painter, widget->rect(), QColor(QString::fromLatin1(kPeqDark)));
}

void Widget_SelChModuleEQ::paintOneKnob(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed) {
    paintLPF_HPF(widget, event, returnConsumed);
}

void Widget_SelChModuleEQ::paintQFG(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    auto* b = qobject_cast<UIWidgets::PAButton*>(widget);
    if (b == nullptr) return;
    QPainter painter(b);
    UIWidgets::DrawHelper::fillRect(painter, b->rect(), QColor(QString::fromLatin1(kPeqDark)));
    const bool on = b->currentState() == 1;
    const QColor colour = on ? QColor(QStringLiteral("#FFFFFF")) : QColor(190, 190, 190);
    const unsigned font = on ? 13 : 12;
    const QStringList parts = b->title().split(QLatin1Char('\n'));
    const int w = b->width(), h = b->height();
    if (parts.size() == 2) {
        const unsigned flags = Qt::AlignHCenter | Qt::AlignTop;
        (void)UIWidgets::DrawHelper::drawText(painter, QRect(QPoint(0, -3), QPoint(w - 1, h / 2 - 4)),
                                              parts[0].simplified(), font, colour, flags);
        (void)UIWidgets::DrawHelper::drawText(painter, QRect(QPoint(0, h / 2 - 5), QPoint(w - 1, h - 1)),
                                              parts[1].simplified(), font, colour, flags);
    }
    if (on) {
        painter.setPen(colour);
        UIWidgets::DrawHelper::drawLine(painter, QPoint(5, h - 2), QPoint(w - 6, h - 2));
    }
}

void Widget_SelChModuleEQ::timerEvent(QTimerEvent* e) {
    if (e == nullptr || !isVisible()) return;
    const int id = e->timerId();
    if (id == m_RTATimer) {
        // The editor draws no analyser bars: nothing of the graph moves.
        if (m_Graph && !isEditor()) m_Graph->update();
    } else if (id == m_CacheTimer) {
        (void)refreshGraphCache();
    } else if (id == m_PressTimer) {
        (void)deleteTimer(m_PressTimer);
        mouseGraphPress();
    }
}

}  // namespace ORVANE
