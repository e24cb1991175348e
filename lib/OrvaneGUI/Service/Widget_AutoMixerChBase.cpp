/*
 * Builds one strip of the automixer page from a table of rows, then puts specialised widgets in
 * place of two of them and adds the level LED. Changes of the group and On parameters arrive in
 * delegateValueChanged(), which renews the key title, the popup selection and the background, or
 * the picture of the gain bar. A choice in the popup goes the other way, through selectGroup() and
 * setGroupId() into the model, and the title follows when the model reports the change. The strip
 * paints its own background and scale, and it paints the weight bar on behalf of that child. Child
 * widgets may be missing, so the pointers to them are tested before use.
 */
#include "OrvaneGUI/Service/Widget_AutoMixerChBase.h"

#include <new>

#include <QPainter>

#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Service/Widget_AutomixerOnButton.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_View.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

using UIWidgets::DrawHelper;
using UIWidgets::PaintStateInfo;

namespace {

typedef OrvaneWidgetFactory AmF;

// Both meters read the same metering point and differ in the kind and in nothing else but their
// look.
const unsigned int kAutoMixerMeterKindGain = 25;
const unsigned int kAutoMixerMeterKindLevel = 24;
const unsigned int kAutoMixerMeteringPoint = 23;
// updateGainMeter() switches between these two bar pictures by the On value; the table below
// starts with the first.
const char kAutoMixerStripGainBarOn[] = ":/Service/AutoMixer/automixer_gain_lvlmtr_value";
const char kAutoMixerStripGainBarOff[] = ":/Service/AutoMixer/automixer_gain_lvlmtr_value_dis";

const AmF::ChNamePlateData kAutoMixerStripPlate = {0, 0, 0, 0, 0, false, ":/Common/ChNamePlate/cnp_small", 300};
const UIWidgets::PABaseData kAutoMixerStripWeightBar = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "lightgray"}};
const UIWidgets::PAButtonData kAutoMixerStripGroup = {
    UIWidgets::PAButton::Push,
    false,
    "",
    kCentred,
    1,
    {{KVariant(0), 11, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/PullDown/pulldown_bt",
      ":/Common/PullDown/pulldown_bt_handled"},
     {}},
    0};
const UIWidgets::PALabelData kAutoMixerStripWeightLabel = {
    false, 9, "white", kCentred, "", {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "lightgray"}};
const AmF::MeterData kAutoMixerStripGain = {2u,
                                            false,
                                            30u,
                                            0u,
                                            kAutoMixerMeterKindGain,
                                            kAutoMixerMeteringPoint,
                                            0u,
                                            PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                            kAutoMixerStripGainBarOn,
                                            PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                            ":/Service/AutoMixer/automixer_gain_lvlmtr_base",
                                            Widget_Meter::KIND_AUTOMIX_PAGE_GAIN};
const UIWidgets::PABaseData kAutoMixerStripOnOff = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "lightgray"}};

// The bar and the number label share this address, so both show the same weight.
const char kAutoMixerWeightAddress[] = "#SEL_CH/AutoMixer:0/Weight:0";

// The constructor finds the widgets by the names given here, so a renamed row leaves its member
// null. The gain meter is bound to On, which chooses its bar picture, while its level comes
// through the meter accessor. No count is passed to the factory; the empty last row closes the
// table.
const OrvaneWidgetFactory::WidgetData kAutoMixerStripRows[] = {
    {AmF::WT_CH_NAME_PLATE, "ChName", 0, 0, 286, 78, 52, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kAutoMixerStripPlate, nullptr},
    {AmF::WT_BASE, "WeightBar", 0, 53, 88, 16, 88, kAutoMixerWeightAddress, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kAutoMixerStripWeightBar, nullptr},
    {AmF::WT_BUTTON, "Group", 0, 9, 236, 60, 42, "#SEL_CH/AutoMixer:0/Group:0", nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kAutoMixerStripGroup, nullptr},
    {AmF::WT_LABEL, "WeightLabel", 0, 3, 185, 72, 48, kAutoMixerWeightAddress, nullptr, nullptr, true, false, true,
     nullptr, nullptr, &kAutoMixerStripWeightLabel, nullptr},
    {AmF::WT_METER, "GainMeter", 0, 33, 68, 14, 111, "#SEL_CH/AutoMixer:0/On:0", nullptr, nullptr, true, false, true,
     nullptr, nullptr, &kAutoMixerStripGain, nullptr},
    {AmF::WT_BASE, "OnOff", 0, 9, 0, 60, 30, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kAutoMixerStripOnOff, nullptr},
    {}};

// The gain scale beside the meter: text and top.
const struct {
    const char* text;
    // In strip coordinates. paintEvent() draws each text in a box 24 wide and 14 high, so the "0"
    // covers the rows 62 to 75.
    int top;
} kAutoMixerGainScale[] = {{"0", 62}, {"3", 79}, {"6", 99}, {"9", 121}, {"12", 143}, {"15", 166}};

}  // namespace

// ---- the level LED ------------------------------------------------------------------

Widget_AutoMixerChBase::LevelMeter::LevelMeter(QWidget* parent, unsigned int index)
    : Widget_Meter(parent, kAutoMixerMeterKindLevel, kAutoMixerMeteringPoint, index) {
    setOrientation(Qt::Horizontal);
    (void)setOpaquePaint(false);
    (void)setInterval(30);
}

// The byte is read as a signed number, so 0 to 127 is red, 165 to 255 (-91 to -1) is green and 128
// to 164 (-128 to -92) is unlit. For example, 200 becomes -56 and gives green, while 150 becomes
// -106 and gives the base picture.
const char* Widget_AutoMixerChBase::LevelMeter::ledImage(uint8_t level) {
    const int8_t b = (int8_t)level;
    if (b >= 0) return ":/Service/AutoMixer/automixer_led_level_red";
    if (b >= -91) return ":/Service/AutoMixer/automixer_led_level_green";
    return ":/Service/AutoMixer/automixer_led_level_base";
}

kerr_t Widget_AutoMixerChBase::LevelMeter::paintContents(QPainter& painter, const QRect& rect) {
    // The painter belongs to the caller, so the opacity set below must not outlast this method.
    painter.save();
    if (!isEnabled()) painter.setOpacity(0.3);
    const char* image = ":/Service/AutoMixer/automixer_led_level_base";
    // A disabled LED does not ask for the level and shows the unlit picture, dimmed.
    if (isEnabled()) image = ledImage(meterAccessor().level());
    DrawHelper::drawBackground(painter, rect, PaintStateInfo::IMAGE_TYPE_PIXMAP, image);
    painter.restore();
    return 0;
}

// ---- the strip ------------------------------------------------------------------------

Widget_AutoMixerChBase::Widget_AutoMixerChBase(UIWidgets::PAWidget* parent, const OrvaneChInfo& channel)
    : PAWidget(parent), m_chInfo(channel) {
    setFixedSize(kWidth, kHeight);
    (void)setOpaquePaint(false);
    // m_chInfo has to be set before the rows exist, because evaluateParameterAddress() puts it
    // into their addresses.
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kAutoMixerStripRows);

    // This row only reserves the place for the ON key. Its geometry is read before it is deleted,
    // and it stays if the key cannot be allocated.
    if (UIWidgets::PABase* onOff = findChild<UIWidgets::PABase*>(QStringLiteral("OnOff"))) {
        m_onButton = new (std::nothrow) Widget_AutomixerOnButton(this, m_chInfo);
        if (m_onButton != nullptr) {
            m_onButton->setGeometry(onOff->geometry());
            m_onButton->show();
            delete onOff;
        }
    }
    m_groupButton = findChild<UIWidgets::PAButton*>(QStringLiteral("Group"));
    if (m_groupButton != nullptr) {
        connect(m_groupButton, &UIWidgets::PAButton::released, this, &Widget_AutoMixerChBase::showGroupPopup);
        // The connection must be direct: the slot writes its answer into the sender's bool, which
        // works only while the signal is still being emitted.
        connect(m_groupButton, &UIWidgets::PAWidget::delegateModelValueChanged, this,
                &Widget_AutoMixerChBase::delegateValueChanged, Qt::DirectConnection);
        // Without a valid model value the id is -1 and the key shows "?" until a value arrives.
        m_groupButton->setTitle(getGroupName(getGroupId()));
    }
    m_weightBar = findChild<UIWidgets::PABase*>(QStringLiteral("WeightBar"));
    // Direct again, since a widget may be painted only during its own paint event.
    if (m_weightBar != nullptr)
        connect(m_weightBar, &UIWidgets::PAWidget::delegatePaintEvent, this,
                &Widget_AutoMixerChBase::delegateWeightBarPaint, Qt::DirectConnection);
    // The label row is a placeholder too: font, tag, parameter address and geometry move to a
    // focusable label before it is deleted.
    if (UIWidgets::PALabel* placeholder = findChild<UIWidgets::PALabel*>(QStringLiteral("WeightLabel"))) {
        Widget_FocusableLabel* label = new (std::nothrow) Widget_FocusableLabel(nullptr);
        if (label != nullptr) {
            label->setParent(this);
            label->setGeometry(placeholder->geometry());
            (void)label->setTitleFontId(placeholder->titleFontId());
            label->setTag(placeholder->tag());
            // The channel text makes the name differ from strip to strip. A search for plain
            // "WeightLabel" therefore no longer finds the label; use m_weightLabel.
            label->setObjectName(placeholder->objectName() + QLatin1Char('_') +
                                 QString::fromStdString(m_chInfo.toString(5)));
            label->setParameterName(placeholder->parameterName(0), 0, true);
            // The signal is passed on as the strip's own, so opening a keyboard is left to whoever
            // listens to the strip.
            connect(label, &Widget_FocusableLabel::releasedOnFocus, this,
                    &Widget_AutoMixerChBase::requestWeightKeyboard);
            // Needed because setParent() hides a widget.
            label->show();
            m_weightLabel = label;
            delete placeholder;
        }
    }
    m_gainMeter = findChild<Widget_Meter*>(QStringLiteral("GainMeter"));
    if (m_gainMeter != nullptr) {
        // The table is shared by all strips and cannot hold a channel, so the meter is pointed at
        // this one here.
        m_gainMeter->meterAccessor().set(kAutoMixerMeterKindGain, kAutoMixerMeteringPoint,
                                         (unsigned int)m_chInfo.getId());
        (void)m_gainMeter->setMeterAccessor(&m_gainMeter->meterAccessor());
        (void)m_gainMeter->setOpaquePaint(false);
        (void)updateGainMeter();
        connect(m_gainMeter, &UIWidgets::PAWidget::delegateModelValueChanged, this,
                &Widget_AutoMixerChBase::delegateValueChanged, Qt::DirectConnection);
    }
    m_levelMeter = new (std::nothrow) LevelMeter(this, (unsigned int)m_chInfo.getId());
    if (m_levelMeter != nullptr) {
        // The LED has no row in the table, so its place in the strip is fixed here.
        m_levelMeter->setGeometry(33, 40, 14, 8);
        m_levelMeter->show();
    }
    m_namePlate = findChild<Widget_ChNamePlate*>(QStringLiteral("ChName"));
    if (m_namePlate != nullptr) {
        (void)m_namePlate->setChInfo(m_chInfo);
        // No parameter of its own: the plate stands lit.
        (void)m_namePlate->setUseModel(false);
        (void)m_namePlate->changeState(1, true);
        // Id 0 rounds the bottom left corner and id 7 the bottom right one; any other id passes 0.
        const int id = m_chInfo.getId();
        (void)m_namePlate->setRoundedCorner(id == 0 ? Widget_ChNamePlate::CORNER_BOTTOM_LEFT
                                            : id == 7 ? Widget_ChNamePlate::CORNER_BOTTOM_RIGHT
                                                      : 0u);
    }
}

Widget_AutoMixerChBase::~Widget_AutoMixerChBase() {}

// The asking widget is ignored: whichever child asks gets the strip's channel.
bool Widget_AutoMixerChBase::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    return expandOwnChannel(m_chInfo, address);
}

// The results of the parts are ignored so that a missing child does not keep the others from being
// refreshed.
kerr_t Widget_AutoMixerChBase::refresh() {
    (void)updateGroupButton();
    (void)updateGainMeter();
    if (m_namePlate != nullptr) (void)m_namePlate->refreshCache();
    if (m_onButton != nullptr) (void)m_onButton->refresh();
    update();
    return 0;
}

kerr_t Widget_AutoMixerChBase::updateGroupButton() {
    if (m_groupButton == nullptr) return 0;
    m_groupButton->setTitle(getGroupName(getGroupId()));
    m_groupButton->update();
    // The popup is kept after its first use, so its selection has to follow changes made
    // elsewhere.
    if (m_groupPopup != nullptr) (void)m_groupPopup->setSelectIndex(getGroupId());
    return 0;
}

kerr_t Widget_AutoMixerChBase::updateGainMeter() {
    if (m_gainMeter == nullptr) return kFail;
    // A meter without a model counts as off and gets the disabled bar picture.
    const bool on = m_gainMeter->modelData(0) != nullptr && m_gainMeter->modelValueUInt(0) != 0;
    return m_gainMeter->setStateBar(PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                    on ? kAutoMixerStripGainBarOn : kAutoMixerStripGainBarOff);
}

int Widget_AutoMixerChBase::getGroupId() const {
    if (m_groupButton == nullptr || m_groupButton->modelData(0) == nullptr) return -1;
    const KVariant v = m_groupButton->modelValue(0);
    if (!v.isValid()) return -1;
    return (int)v.toUInt32();
}

// Writes to the model and leaves the title alone; that follows through delegateValueChanged(). A
// key without a model also returns 0, so 0 is no proof of a write.
kerr_t Widget_AutoMixerChBase::setGroupId(int id) {
    if (m_groupButton == nullptr) return kFail;
    ModelFramework::IModelData* data = m_groupButton->modelData(0);
    if (data != nullptr) (void)data->setValue(KVariant(id), 0);
    return 0;
}

// The position in the list is the group id held in the model, and paintEvent() takes 1 for the
// green group, so the order matters.
const QStringList& Widget_AutoMixerChBase::getGroupNameList() {
    static const QStringList names = {QStringLiteral("a"), QStringLiteral("b")};
    return names;
}

QString Widget_AutoMixerChBase::getGroupName(int id) {
    const QStringList& names = getGroupNameList();
    return id >= 0 && id < names.size() ? names[id] : QStringLiteral("?");
}

void Widget_AutoMixerChBase::selectGroup(int32_t selectedIndex) { (void)setGroupId(selectedIndex); }

void Widget_AutoMixerChBase::showGroupPopup(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || pButton != m_groupButton) return;
    if (m_groupPopup != nullptr) {
        (void)m_groupPopup->setSelectIndex(getGroupId());
    } else {
        m_groupPopup = createPopup(pButton, getGroupNameList());
        // The member stays null after a failure, so the next press tries again.
        if (m_groupPopup == nullptr) return;
        connect(m_groupPopup, &Widget_PopupMenu::selected, this, &Widget_AutoMixerChBase::selectGroup);
    }
    (void)m_groupPopup->show(true);
}

Widget_PopupMenu* Widget_AutoMixerChBase::createPopup(UIWidgets::PAButton* pButton, const QStringList& names) {
    if (pButton == nullptr || names.size() < 2) return nullptr;
    // The popup is placed on the page, so the strip must be a direct child of a View; otherwise no
    // popup appears.
    UIWidgets::View* page = qobject_cast<UIWidgets::View*>(parentWidget());
    if (page == nullptr) return nullptr;
    const QPoint key = pButton->mapTo(page, QPoint(0, 0));
    const int rows = names.size() > 9 ? 9 : names.size();
    const int height = Widget_PopupMenu::getHeight((unsigned int)rows);
    // The popup sits right above the key and reaches 20 pixels past it on both sides. QRect counts
    // both corner points in: a key 60 wide at (109, 236) and a height of 90 give x 89 to 188 and y
    // 146 to 235.
    const QRect rect(QPoint(key.x() - 20, key.y() - height), QPoint(key.x() + pButton->width() - 1 + 20, key.y() - 1));
    Widget_PopupMenu* menu = new (std::nothrow) Widget_PopupMenu(*page, rect, names, getGroupId(), 13);
    if (menu == nullptr) return nullptr;
    (void)menu->setNozzle(Widget_PopupMenu::NOZZLE_BOTTOM, -1);
    return menu;
}

void Widget_AutoMixerChBase::delegateValueChanged(UIWidgets::PAWidget* widget, unsigned int,
                                                  const ModelFramework::IModelData& model, bool& isConsumed) {
    // Model 0 of the key is compared by identity. In the two matching cases isConsumed keeps the
    // caller's value; it is cleared only when nothing matched.
    if (widget != nullptr && widget == m_groupButton && &model == m_groupButton->modelData(0)) {
        (void)updateGroupButton();
        // The background colour depends on the group, so the whole strip is repainted, not just
        // the key.
        update();
        return;
    }
    if (widget != nullptr && widget == m_gainMeter && &model == m_gainMeter->modelData(0)) {
        (void)updateGainMeter();
        return;
    }
    isConsumed = false;
}

// Maps kWeightFloor to the lowest pixel row and the maximum to row 0. With maximum 1000 and height
// 88, a weight of -1000 gives 87 - 2000 * 87 / 4000 = 44. Lower weights are raised to the floor;
// the upper end is not limited here.
int Widget_AutoMixerChBase::weightBarTop(int weight, int maximum, int height) {
    if (weight < kWeightFloor) weight = kWeightFloor;
    const int range = maximum - kWeightFloor;
    // Also keeps the division below from dividing by zero.
    if (range <= 0) return -1;
    const int bottom = height - 1;
    return bottom - (int)((long long)(weight - kWeightFloor) * bottom / range);
}

void Widget_AutoMixerChBase::delegateWeightBarPaint(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr || widget->modelData(0) == nullptr) return;
    QPainter p(widget);
    DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Service/AutoMixer/automixer_weight_base"));
    const ModelFramework::IModelData* data = widget->modelData(0);
    const int top = weightBarTop(data->value(false, nullptr, nullptr).toInt32(), data->maximumValue().toInt32(),
                                 widget->height());
    // The base picture is already drawn and stays without a fill.
    if (top < 0) return;
    const int bottom = widget->height() - 1;
    // Both corner points belong to the rectangle, so the fill is 7 pixels wide, and at the floor
    // weight one row is still filled.
    DrawHelper::fillRect(p, QRect(QPoint(7, top), QPoint(13, bottom)), QColor("#6e6e6e"));
    p.setPen(QColor("#808080"));
    DrawHelper::drawLine(p, 5, top, 15, top);
}

void Widget_AutoMixerChBase::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Any id other than 1, including -1 for no value, gives the grey background.
    DrawHelper::drawImage(p, QPoint(0, 0),
                          QStringLiteral(":/Service/AutoMixer/automixer_bg") +
                              (getGroupId() == 1 ? QLatin1String("_green") : QLatin1String("_gray")));
    for (const auto& s : kAutoMixerGainScale)
        (void)DrawHelper::drawText(p, QRect(0, s.top, 24, 14), QLatin1String(s.text), 1, QColor("#6e6e6e"), 0x82);
}

}  // namespace ORVANE
