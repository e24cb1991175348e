/*
 * Builds a channel strip from child widgets and keeps two things in step: the parameter addresses
 * the children bind to, and a serial number that tells whether the strip's saved picture still
 * matches its look. Addresses are expanded in evaluateParameterAddress from the channel and the
 * target bus, so a change of either ends in refreshEvent, which expands and enables again. Watched
 * events and parameter changes raise m_LookSerial, and the picture is current only while
 * m_PictureSerial equals it. A move arms the picture; the strip and its parts then hold back their
 * paints, and the overlay draws the image and disarms it. Otherwise the parts paint as usual, and
 * a whole paint of the overlay takes a new picture if the old one is stale.
 */
#include "widget_EditorChStrip.h"
#include "EditorShared_p.h"

#include <QChildEvent>
#include <QFocusEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QResizeEvent>
#include <QTimeLine>

#include <new>

#include "OrvaneGUI/Common/CachedPicture.h"
#include "OrvaneGUI/Common/Widget_FaderOnButton.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "editorLevelExpression.h"
#include "widget_EditorChNamePlate.h"
#include "widget_EditorChStripSlider.h"
#include "widget_EditorLabelTextBox.h"

namespace ORVANE {

namespace {

const char kChStripTextColour[] = "#d8d8d8";
const char kChStripGrey[] = "#444444";
constexpr int kChStripScrollWait = 300;

const char kCueNoAssign[] = ":/Editor/ChStrip/Cue/chstrip_bt_cue_noassign";
const char kCueOff[] = ":/Editor/ChStrip/Cue/chstrip_bt_cue_off";
const char kCueOffHandled[] = ":/Editor/ChStrip/Cue/chstrip_bt_cue_off_handled";
const char kCueOn[] = ":/Editor/ChStrip/Cue/chstrip_bt_cue_on";
const char kCueOnHandled[] = ":/Editor/ChStrip/Cue/chstrip_bt_cue_on_handled";
const char kPlateBg[] = ":/Editor/ChStrip/ChPlate/chstrip_chplate_bg";
const char kPlateBgHandled[] = ":/Editor/ChStrip/ChPlate/chstrip_chplate_bg_handled";
const char kPlateNoAssign[] = ":/Editor/ChStrip/ChPlate/chstrip_chplate_bg_noassign";
const char kStripFocus[] = ":/Editor/ChStrip/chstrip_focus";
const char kStripSliderFocus[] = ":/Editor/ChStrip/Slider/chstrip_slider_focus";
const char kStripValueFocus[] = ":/Editor/ChStrip/Value/chstrip_value_focus";
const char kStripValue[] = ":/Editor/ChStrip/Value/chstrip_bt_value";
const char kStripValueHandled[] = ":/Editor/ChStrip/Value/chstrip_bt_value_handled";
const char kStripValueKeyboard[] = ":/Editor/ChStrip/Value/chstrip_bt_value_keyboard";

// The address keeps its placeholder until the strip expands it. With no target bus, a channel
// whose element is "InputChannel:3" gets "/Mixing/InputChannel:3/Fader:0/Level:0".
const Widget_EditorLabelTextBox::LabelTextBoxData kLevelBox = {
    true, 3, kChStripTextColour, Qt::AlignCenter, "#FADER/Level:0", 2, kStripValue, kStripValueHandled,
    kStripValueKeyboard, kStripValueFocus};

UIWidgets::PaintStateInfo chStripState(const char* image, const char* handled) {
    UIWidgets::PaintStateInfo s;
    s.fontId = 3;
    s.textColor = QColor(QLatin1String(kChStripTextColour));
    s.imageType = UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP;
    s.background = image;
    s.handledBackground = handled;
    return s;
}

// The order is the meaning: entry 0 is the off look, entry 1 the on look. The list is built at the
// first call and shared by the strips.
const QVector<UIWidgets::PaintStateInfo>& onStates() {
    static const QVector<UIWidgets::PaintStateInfo> states = {
        chStripState(":/Editor/ChStrip/On/chstrip_bt_ch_off", ":/Editor/ChStrip/On/chstrip_bt_ch_off_handled"),
        chStripState(":/Editor/ChStrip/On/chstrip_bt_ch_on", ":/Editor/ChStrip/On/chstrip_bt_ch_on_handled")};
    return states;
}

// Any value above 0 gives the on look, zero and negative values the off look, so the index cannot
// leave the array.
const UIWidgets::PaintStateInfo& cueState(int s) {
    static const UIWidgets::PaintStateInfo states[2] = {chStripState(kCueOff, kCueOffHandled),
                                                        chStripState(kCueOn, kCueOnHandled)};
    return states[s > 0 ? 1 : 0];
}

bool isChStripMonitor(const OrvaneChInfo& c) { return c.getCategory() == OrvaneChInfo::CH_CAT_MONITOR; }

}  // namespace

// m_ChElement is computed from m_ChInfo in the initializer list, which works because the header
// declares m_ChInfo first; members are initialized in declaration order. A part that could not be
// allocated stays null, so later uses of the part pointers test them first.
Widget_EditorChStrip::Widget_EditorChStrip(QWidget* parent, unsigned int packedChInfo, bool anyCategory)
    : PAWidget(parent), m_ChInfo(packedChInfo), m_ChElement(QString::fromStdString(m_ChInfo.toString(1))),
      m_AnyCategory(anyCategory) {
    m_Pulse = new (std::nothrow) QTimeLine(2000, this);
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    for (const char* path : {kStripValue, kStripValueHandled, kStripValueKeyboard, kCueNoAssign, kCueOff,
                             kCueOffHandled, kCueOn, kCueOnHandled, kPlateNoAssign, kStripFocus, kStripSliderFocus,
                             kStripValueFocus})
        (void)styles.addImage(QString::fromLatin1(path), true);

    setParameterName(QString::fromLatin1(kTargetBus), SLOT_TARGET_BUS, false);
    setParameterName(QString::fromLatin1(kSelectedCh), SLOT_SELECTED_CH, false);
    // This address names the target bus itself, so it must be expanded again when the target
    // changes. modelValueChanged gets that done through refreshEvent.
    setParameterName(QStringLiteral("/Mixing/#SEND_CH_ELM/BusType:0"), SLOT_BUS_TYPE, false);
    // Decided once, here: it picks the class of the plate and whether the CUE key gets an address
    // and states. setChInfo does not build these again, so a strip made for a real channel should
    // be given real channels, and an empty one empty channels.
    const bool real = isVisibleCh(m_ChInfo);

    m_On = new (std::nothrow) Widget_FaderOnButton(this, m_ChInfo, onStates(), Widget_FaderOnButton::BEHAVIOR_SENDS_ON_FADER,
                                                   kChStripScrollWait);
    if (m_On != nullptr) {
        m_On->setObjectName(QStringLiteral("ChStripOn"));
        m_On->setGeometry(0, 0, kWidth, 27);
    }
    m_Value = new (std::nothrow) Widget_EditorLabelTextBox(this);
    if (m_Value != nullptr) {
        m_Value->setObjectName(QStringLiteral("ChStripLabelFaderVal"));
        m_Value->setGeometry(0, 27, kWidth, 27);
        (void)m_Value->setData(kLevelBox);
        (void)m_Value->attachLineEditExpression(&Expression::EditorLevelExpression::instance());
        // Only the value box and the fader report their focus, the same two parts that
        // paintFocusMarks can highlight.
        connect(m_Value, &UIWidgets::PAWidget::delegateFocusEvent, this, &Widget_EditorChStrip::childWidgetFocusEvent);
    }
    m_Fader = new (std::nothrow) Widget_EditorChStripSlider(this, m_ChInfo, m_AnyCategory);
    if (m_Fader != nullptr) {
        m_Fader->setObjectName(QStringLiteral("ChStripFader"));
        // The rows add up to the design height: 27 for the ON key, 27 for the value box, 164 for
        // the fader, which ends at 218, then 2 free pixels, 27 for the CUE key from 220 and 45 for
        // the plate from 247, ending at 292. The 2 free pixels are a seam that paintEvent fills.
        m_Fader->setGeometry(0, 54, kWidth, 164);
        connect(m_Fader, &UIWidgets::PAWidget::delegateFocusEvent, this, &Widget_EditorChStrip::childWidgetFocusEvent);
    }
    m_Cue = new (std::nothrow) UIWidgets::PAButton(this, UIWidgets::PAButton::ToggleOnRelease, QString(), kChStripScrollWait);
    if (m_Cue != nullptr) {
        m_Cue->setObjectName(QStringLiteral("ChStripCue"));
        m_Cue->setGeometry(0, 220, kWidth, 27);
        if (real) {
            m_Cue->setParameterName(QStringLiteral("/Volatile/Cue:0/#CH_ELM/On:0"), 0, false);
            const UIWidgets::PaintStateInfo::ImageType whole = UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP;
            (void)m_Cue->addState(KVariant(0), 3, kChStripTextColour, nullptr, nullptr, whole, kCueOff, kCueOffHandled);
            (void)m_Cue->addState(KVariant(1), 3, kChStripTextColour, nullptr, nullptr, whole, kCueOn, kCueOnHandled);
        }
        connect(m_Cue, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_EditorChStrip::paintButtonChCueEvent);
    }
    UIWidgets::PAWidget* plate = nullptr;
    if (real) {
        Widget_EditorChNamePlate* p = new (std::nothrow)
            Widget_EditorChNamePlate(this, m_ChInfo, Widget_EditorChNamePlate::TYPE_CH_STRIP, kChStripScrollWait);
        if (p != nullptr) {
            (void)p->addState(KVariant(0), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                              kPlateBg, kPlateBgHandled);
            connect(p, &UIWidgets::PAButton::released, this, &Widget_EditorChStrip::releaseEditorChNamePlate);
            m_NamePlate = p;
        }
        plate = p;
    } else {
        plate = new (std::nothrow) UIWidgets::PABase(this);
    }
    if (plate != nullptr) {
        // Both kinds of plate need this name, because resizeEvent finds the plate by it and not by
        // m_NamePlate, which is null for an empty strip.
        plate->setObjectName(QStringLiteral("ChStripNamePlate"));
        plate->setGeometry(0, 247, kWidth, 45);
        connect(plate, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_EditorChStrip::paintChNamePlateBlankEvent);
    }
    // Created after the other parts, so it is stacked above them. Both its marks and the saved
    // picture rely on that: a part added in front of it would not be in the picture.
    m_Focus = new (std::nothrow) UIWidgets::PABase(this);
    if (m_Focus != nullptr) {
        m_Focus->setObjectName(QStringLiteral("ChStripFocus"));
        (void)m_Focus->setOpaquePaint(false);
        // The overlay covers the whole strip, so without this it would take the clicks meant for
        // the keys and the fader.
        m_Focus->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        m_Focus->setGeometry(0, 0, kWidth, kDesignHeight);
        connect(m_Focus, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_EditorChStrip::paintFocusEvent);
    }
    if (m_Pulse != nullptr) {
        // A tick every 100 ms gives about 20 steps in a loop of 2000 ms, and a loop count of 0
        // runs until stop(). The sine curve goes from 0 up to 1 and back to 0 within a loop, so
        // the highlight does not jump where one loop meets the next.
        m_Pulse->setUpdateInterval(100);
        m_Pulse->setLoopCount(0);
        m_Pulse->setEasingCurve(QEasingCurve::SineCurve);
        connect(m_Pulse, &QTimeLine::valueChanged, this, [this](qreal) {
            lookChanged();
            if (m_Focus != nullptr) m_Focus->update();
        });
    }
    // A blinking ON key draws another phase at every tick, told by no event
    // to the strip: no picture of it stays current.
    connect(OrvaneChOnBlinkTimer::getInstance(), &OrvaneChOnBlinkTimer::blink, this, [this] {
        if (m_On != nullptr && m_On->blinkRegistered()) lookChanged();
    });
    resize(kWidth, kDesignHeight);
    // Comes last, when the parts exist, so that one walk reaches them and their child widgets.
    // Widgets added later are picked up from their ChildAdded events.
    watchPart(this);
}

// Every part reports to the strip what may change its look: its events (a
// filter) and its parameter changes (the delegate, which lets the part
// handle the change as before).
void Widget_EditorChStrip::watchPart(QObject* part) {
    // The strip sees its own events in event(), so it needs no filter on itself.
    if (part != this) part->installEventFilter(this);
    // A part may be visited more than once; the unique connection keeps one parameter change from
    // being reported several times.
    if (UIWidgets::PAWidget* w = qobject_cast<UIWidgets::PAWidget*>(part))
        connect(w, &UIWidgets::PAWidget::delegateModelValueChanged, this, &Widget_EditorChStrip::modelValueSeen,
                Qt::UniqueConnection);
    for (QObject* child : part->children())
        if (child->isWidgetType()) watchPart(child);
}

void Widget_EditorChStrip::modelValueSeen(UIWidgets::PAWidget* widget, unsigned int slot,
                                          const ModelFramework::IModelData&, bool& consumed) {
    consumed = false;
    // Another channel selected changes only the strips it selects or
    // deselects: modelValueChanged tells.
    if (widget == this && slot == SLOT_SELECTED_CH) return;
    lookChanged();
}

namespace {

// Events that leave a look as it is; any other may change it.
bool leavesLook(QEvent::Type t) {
    // If painting counted as a change, the paints that follow the taking of a picture would make
    // it stale although nothing looks different.
    return t == QEvent::Paint || t == QEvent::UpdateRequest || t == QEvent::UpdateLater;
}

}  // namespace

// The strip, its parts and the overlay ask this in turn during one paint pass and must get the
// same answer, which is why only the overlay, painting last, disarms the picture. The overlay has
// to be visible and cover the strip exactly, since it draws for the others. The size is compared
// in device pixels: a strip of 50 by 292 at a ratio of 2 needs a picture of 100 by 584.
bool Widget_EditorChStrip::drawsPicture() const {
    return m_PictureArmed && pictureCurrent() && m_Focus != nullptr && m_Focus->isVisible() &&
           m_Focus->geometry() == rect() && m_Picture.size() == m_Picture.devicePixelRatio() * size();
}

// The fader gives the region in its own coordinates; moved by the fader's position it fits the
// strip and the overlay. Without a fader it is empty, and the picture then covers everything.
QRegion Widget_EditorChStrip::meterRegion() const {
    return m_Fader != nullptr ? m_Fader->shownMeterRegion().translated(m_Fader->pos()) : QRegion();
}

bool Widget_EditorChStrip::event(QEvent* e) {
    const QEvent::Type t = e->type();
    if (t == QEvent::Move) {
        // A move changes the place and not the look, so the serial stays as it is. A resize falls
        // to the last branch and makes the picture stale.
        m_PictureArmed = true;
    } else if (t == QEvent::Paint && drawsPicture()) {
        // The overlay on top draws the picture over the whole strip.
        return true;
    } else if (t == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(e)->child();
        if (child != nullptr && child->isWidgetType()) watchPart(child);
        lookChanged();
    } else if (!leavesLook(t)) {
        lookChanged();
    }
    return PAWidget::event(e);
}

bool Widget_EditorChStrip::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type t = e->type();
    if (t == QEvent::Paint) {
        // While the picture is in use a part's paint goes one of three ways: the overlay paints,
        // because it draws the picture; the fader paints, but only its meters; any other part is
        // stopped by returning true, which keeps the event from reaching it.
        if (!drawsPicture() || watched == m_Focus) return false;
        if (watched == m_Fader) {
            m_Fader->paintMetersOnlyOnce();
            return false;
        }
        return true;
    }
    if (t == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(e)->child();
        if (child != nullptr && child->isWidgetType()) watchPart(child);
    }
    // A hidden part draws nothing where it stands: its pending move and
    // resize, sent late, change no look (showing it does).
    const bool hiddenGeometry = (t == QEvent::Move || t == QEvent::Resize) && watched->isWidgetType() &&
                                !static_cast<QWidget*>(watched)->isVisible();
    // Unlike a move of the strip itself, a visible part moving inside the strip does change the
    // picture. The filter then returns false, so the part still handles its event.
    if (!leavesLook(t) && !hiddenGeometry) lookChanged();
    return false;
}

// Qt deletes the parts and the pulse as children of the strip. The connection to the shared blink
// timer ends with the strip too, because the strip is its context object.
Widget_EditorChStrip::~Widget_EditorChStrip() = default;

kerr_t Widget_EditorChStrip::setChInfo(const OrvaneChInfo& channel) {
    m_ChInfo = channel;
    // Has to be renewed before refreshEvent, which expands the addresses from it; otherwise the
    // parts would bind to the previous channel.
    m_ChElement = QString::fromStdString(m_ChInfo.toString(1));
    return refreshEvent();
}

// 0 stands for no target, also when the slot has no model data; the level controls then address
// the channel's own fader.
unsigned int Widget_EditorChStrip::getSendsOnFaderTarget() const {
    return modelData(SLOT_TARGET_BUS) != nullptr ? modelValueUInt(SLOT_TARGET_BUS) : 0;
}

// Target numbers start at 1, element numbers at 0, and the stereo mixes count in steps of two: 1
// gives "Mix:0", 9 "StMix:0", 10 "StMix:2", 14 "StMix:10", 15 "FxBus:0" and 20 "Matrix:3". Target
// 0 and numbers above 20 give an empty string.
QString Widget_EditorChStrip::getSendsOnFaderTargetAddress(unsigned int t) {
    if (t >= 1 && t <= 8) return QStringLiteral("Mix:%1").arg(t - 1);
    if (t >= 9 && t <= 14) return QStringLiteral("StMix:%1").arg(2 * t - 18);
    if (t == 15 || t == 16) return QStringLiteral("FxBus:%1").arg(t - 15);
    if (t >= 17 && t <= 20) return QStringLiteral("Matrix:%1").arg(t - 17);
    return QString(QLatin1String(""));
}

// Picks the element that holds the level shown for this channel and target. An input with target
// 10 gives "ToStMix:2"; an aux with target 18 gives "ToMatrix:1", but with target 3 its own
// "Fader:0", since only the matrix sends apply to it. An invalid channel gives an empty string.
QString Widget_EditorChStrip::getSendsOnFaderChAddressElm2(const OrvaneChInfo& channel, unsigned int t) {
    if (!channel.isValid()) return QString(QLatin1String(""));
    const QString fader = QStringLiteral("Fader:0");
    const int category = channel.getCategory();
    // A range test on the category numbers: it relies on the input categories standing together in
    // the enum, from CH_CAT_INPUT to CH_CAT_FX_RTN.
    const bool inputs = category >= OrvaneChInfo::CH_CAT_INPUT && category <= OrvaneChInfo::CH_CAT_FX_RTN;
    const bool buses = category == OrvaneChInfo::CH_CAT_AUX || category == OrvaneChInfo::CH_CAT_STEREO;
    if (t >= 17 && t <= 20 && (inputs || buses)) return QStringLiteral("ToMatrix:%1").arg(t - 17);
    if (!inputs) return fader;
    if (t >= 1 && t <= 8) return QStringLiteral("ToMix:%1").arg(t - 1);
    if (t >= 9 && t <= 14) return QStringLiteral("ToStMix:%1").arg(2 * t - 18);
    if (t == 15 || t == 16) return QStringLiteral("ToFX:%1").arg(t - 15);
    return fader;
}

bool Widget_EditorChStrip::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool result = PAWidget::evaluateParameterAddress(widget, address);
    // An empty strip keeps its placeholders, so its addresses are left as the base class made
    // them.
    if (!isVisibleCh(m_ChInfo)) return result;
    if (address.contains(QLatin1String("#FADER")))
        address.replace(QLatin1String("#FADER"), isChStripMonitor(m_ChInfo) ? QStringLiteral("/Setup/Monitor:0/Level:0")
                                                                          : QStringLiteral("/Mixing/#CH_ELM/#ELM2"));
    // Must follow the "#FADER" step, whose replacement contains "#CH_ELM" and "#ELM2". With
    // element "InputChannel:3", an input category and target 10, "#FADER/Level:0" becomes
    // "/Mixing/#CH_ELM/#ELM2/Level:0" and ends as "/Mixing/InputChannel:3/ToStMix:2/Level:0".
    // "#SEND_CH_ELM" is not touched here, because in it the "#" does not stand directly before
    // "CH_ELM".
    if (address.contains(QLatin1String("#CH_ELM"))) address.replace(QLatin1String("#CH_ELM"), m_ChElement);
    // The target is read only for the addresses that name it.
    const bool elm2 = address.contains(QLatin1String("#ELM2"));
    const bool sendElement = address.contains(QLatin1String("#SEND_CH_ELM"));
    if (!elm2 && !sendElement) return result;
    const unsigned int target = getSendsOnFaderTarget();
    if (elm2)
        address.replace(QLatin1String("#ELM2"),
                        target == 0 ? QStringLiteral("Fader:0") : getSendsOnFaderChAddressElm2(m_ChInfo, target));
    if (sendElement) address.replace(QLatin1String("#SEND_CH_ELM"), getSendsOnFaderTargetAddress(target));
    return result;
}

// Target 0 is the channel's own fader and never counts as a fixed send. If the target or the bus
// type has no model data, the controls of a real channel stay enabled.
kerr_t Widget_EditorChStrip::updateFaderControl() {
    const int category = m_ChInfo.getCategory();
    const unsigned int target = getSendsOnFaderTarget();
    // A send to a mix bus of fixed level cannot be set from the strip.
    const bool fixedSend = modelData(SLOT_TARGET_BUS) != nullptr && target >= 1 && target <= 6 &&
                           category >= OrvaneChInfo::CH_CAT_INPUT && category <= OrvaneChInfo::CH_CAT_FX_RTN &&
                           modelData(SLOT_BUS_TYPE) != nullptr && modelValue(SLOT_BUS_TYPE) == KVariant("FIXED", 5);
    const bool enabled = isVisibleCh(m_ChInfo) && !fixedSend;
    lookChanged();
    // An open edit is ended first, because the box may be about to be disabled or to show the
    // level of another target.
    if (m_Value != nullptr) {
        (void)m_Value->endEditBox();
        m_Value->setEnabled(enabled);
    }
    if (m_Fader != nullptr) {
        m_Fader->setEnabled(enabled);
        (void)m_Fader->refreshEvent();
    }
    return 0;
}

kerr_t Widget_EditorChStrip::refreshEvent() {
    lookChanged();
    const bool real = isVisibleCh(m_ChInfo);
    // Comes before updateFaderControl, which reads the target and bus type slots that are bound
    // here.
    if (real) (void)refreshAddress(true);
    if (m_On != nullptr) (void)m_On->refreshEvent();
    (void)updateFaderControl();
    const bool usable = real && !isChStripMonitor(m_ChInfo);
    if (m_Cue != nullptr) {
        m_Cue->setEnabled(usable);
        (void)m_Cue->setUseModel(usable);
    }
    if (m_NamePlate != nullptr) {
        m_NamePlate->setEnabled(usable);
        if (Widget_EditorChNamePlate* plate = qobject_cast<Widget_EditorChNamePlate*>(m_NamePlate))
            (void)plate->refreshCache();
    }
    update();
    return 0;
}

// The look serial is left alone: the meters are cut out of the picture and drawn live, so a new
// level does not make it stale.
kerr_t Widget_EditorChStrip::updateMeter() { return m_Fader != nullptr ? m_Fader->updateMeter() : 0; }

// The picture has to be marked stale explicitly, since asking for a repaint does not do so:
// leavesLook passes over paint and update events.
kerr_t Widget_EditorChStrip::updateSelChFocus() {
    lookChanged();
    if (m_Focus != nullptr) m_Focus->update();
    return 0;
}

// Compares packed channel numbers, the same form releaseEditorChNamePlate writes. Without model
// data the strip is not selected.
bool Widget_EditorChStrip::isSelectedCh() const {
    return modelData(SLOT_SELECTED_CH) != nullptr && modelValueUInt(SLOT_SELECTED_CH) == m_ChInfo.toData();
}

// The selection is compared with m_DrawnSelected, the state last painted, and not with the
// previous value, so a notice that leaves the strip as drawn costs no repaint. A bus type change
// needs only the enabling worked out again, as no address depends on it.
kerr_t Widget_EditorChStrip::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = PAWidget::modelValueChanged(slot, data);
    // A new target changes what the level controls address: expanded at
    // once, not at the next refresh of the view.
    if (slot == SLOT_TARGET_BUS && isVisibleCh(m_ChInfo)) (void)refreshEvent();
    // Only the strips whose selection changed draw anything new.
    if (slot == SLOT_SELECTED_CH && isSelectedCh() != m_DrawnSelected) (void)updateSelChFocus();
    if (slot == SLOT_BUS_TYPE) (void)updateFaderControl();
    return r;
}

// The selection lives in the model and not in the strip: writing this channel's packed number is
// what selects it, and isSelectedCh reads it back from the same slot. Empty strips and the monitor
// cannot be selected this way.
void Widget_EditorChStrip::releaseEditorChNamePlate(UIWidgets::PAButton* button) {
    if (button == nullptr || !isVisibleCh(m_ChInfo) || isChStripMonitor(m_ChInfo)) return;
    ModelFramework::IModelData* selected = modelData(SLOT_SELECTED_CH);
    if (selected == nullptr) return;
    (void)selected->setValue(KVariant(m_ChInfo.toData()), m_Factor);
    (void)updateSelChFocus();
}

void Widget_EditorChStrip::childWidgetFocusEvent(UIWidgets::PAWidget*, QFocusEvent& event, bool&) {
    if (!isVisibleCh(m_ChInfo)) {
        event.ignore();
        return;
    }
    if (m_Pulse == nullptr) return;
    if (event.type() == QEvent::FocusIn) {
        // start() begins again at value 0, where the highlight has its full opacity, so a part
        // that gains the focus is marked at once.
        m_Pulse->start();
    } else if (event.type() == QEvent::FocusOut) {
        // No tick comes after the stop, so one more redraw is asked for to remove the highlight.
        m_Pulse->stop();
        (void)updateSelChFocus();
    }
}

void Widget_EditorChStrip::paintButtonChCueEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    UIWidgets::PAButton* cue = qobject_cast<UIWidgets::PAButton*>(widget);
    if (cue == nullptr) return;
    QPainter p(cue);
    const QRect r = cue->rect();
    if (!isVisibleCh(m_ChInfo)) {
        UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QString::fromLatin1(kCueNoAssign));
        return;
    }
    const QString title = QStringLiteral("CUE");
    if (isChStripMonitor(m_ChInfo)) {
        UIWidgets::DrawHelper::fillRect(p, r, QColor(QLatin1String(kChStripGrey)));
        // Set after the fill, so the grey ground stays opaque and only the key on it is dimmed.
        p.setOpacity(0.3);
        (void)UIWidgets::DrawHelper::drawButton(p, r, Qt::AlignCenter, title, cueState(0), false);
        return;
    }
    // A negative state is drawn as off; a state above 1 has no image here and draws nothing.
    const int s = qMax(0, cue->currentState());
    if (s > 1) return;
    if (!cue->isEnabled()) {
        UIWidgets::DrawHelper::fillRect(p, r, QColor(QLatin1String(kChStripGrey)));
        p.setOpacity(0.3);
    }
    (void)UIWidgets::DrawHelper::drawButton(p, r, Qt::AlignCenter, title, cueState(s), cue->isHandled());
}

// Connected to both kinds of plate. For a real channel it clears consumed and leaves the drawing
// to the plate; only an empty strip gets the no-assign image from here.
void Widget_EditorChStrip::paintChNamePlateBlankEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool& consumed) {
    if (widget == nullptr) return;
    if (isVisibleCh(m_ChInfo)) {
        consumed = false;
        return;
    }
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QString::fromLatin1(kPlateNoAssign));
}

void Widget_EditorChStrip::paintFocusEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    if (drawsPicture()) {
        // Everything but the meters, which the fader drew live below.
        const QRegion meters = meterRegion();
        p.save();
        // Source mode replaces the pixels below instead of blending with them, so nothing of what
        // stood there shows through.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // Rectangle by rectangle: one clip rectangle each keeps the copy on
        // the raster engine's plain path.
        const qreal ratio = m_Picture.devicePixelRatio();
        for (const QRect& r : event.region() - meters) {
            p.setClipRect(r);
            // The source rectangle is in picture pixels: at a ratio of 2, the area at (0, 27) of
            // 50 by 27 is read from (0, 54) with 100 by 54.
            p.drawImage(r.topLeft(), m_Picture,
                        QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
        }
        p.restore();
        const QRegion overMeters = event.region() & meters;
        // The picture already contains the frame and the highlight, but it was kept off the
        // meters. Where the marks cross them they are drawn anew over the live meters, clipped so
        // that they do not blend a second time over the picture.
        if (!overMeters.isEmpty()) {
            p.setClipRegion(overMeters);
            paintFocusMarks(p, widget);
        }
        m_PictureArmed = false;
        ++m_PicturePaints;
        return;
    }
    paintFocusMarks(p, widget);
    // Taken after the marks, so the picture includes them. A partial paint is no use, as the
    // device might not hold the rest of the strip, and a picture that is still current is not
    // copied again.
    if (event.region() == QRegion(widget->rect()) && !pictureCurrent()) takePicture(p, widget);
}

// The overlay is the strip's last part to paint: after a paint of its whole
// rectangle the device holds the strip as drawn, before anything above it.
void Widget_EditorChStrip::takePicture(QPainter& p, QWidget* overlay) {
    // Cleared first, so that a failed copy is not followed by the use of an old picture. The
    // serial is taken over only when the copy succeeds.
    m_Picture = QImage();
    if (copyPaintedPixels(p, overlay->rect(), QRegion(overlay->rect()), m_Picture)) m_PictureSerial = m_LookSerial;
}

void Widget_EditorChStrip::paintFocusMarks(QPainter& p, QWidget* widget) {
    // Recorded for an empty strip too, because modelValueChanged compares against it.
    m_DrawnSelected = isSelectedCh();
    if (!isVisibleCh(m_ChInfo)) return;
    const UIWidgets::PaintStateInfo::ImageType nine = UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS;
    if (m_DrawnSelected) UIWidgets::DrawHelper::drawBackground(p, widget->rect(), nine, kStripFocus);
    const qreal pulse = m_Pulse != nullptr ? m_Pulse->currentValue() : 0.0;
    const auto highlight = [&](QWidget* child, const char* image) {
        if (child == nullptr || !child->hasFocus()) return;
        p.save();
        // The opacity runs from 1.0 at pulse 0 through 0.65 at 0.5 down to 0.3 at 1, so the
        // highlight never vanishes. Without a timeline it stays at 1.0.
        p.setOpacity((1.0 - pulse) * 0.7 + 0.3);
        // The part's geometry is in strip coordinates, which fit here because the overlay starts
        // at the strip's top left corner.
        UIWidgets::DrawHelper::drawBackground(p, child->geometry(), nine, image);
        p.restore();
    };
    highlight(m_Value, kStripValueFocus);
    highlight(m_Fader, kStripSliderFocus);
}

void Widget_EditorChStrip::paintEvent(QPaintEvent* e) {
    // Only the seams between the parts are the strip's own.
    QPainter p(this);
    if (e == nullptr) {
        p.fillRect(rect(), Qt::black);
        return;
    }
    for (const QRect& r : e->region()) {
        p.setClipRect(r);
        p.fillRect(r, Qt::black);
    }
}

void Widget_EditorChStrip::showEvent(QShowEvent* e) {
    PAWidget::showEvent(e);
    (void)refreshEvent();
}

void Widget_EditorChStrip::resizeEvent(QResizeEvent* e) {
    PAWidget::resizeEvent(e);
    // Extra height goes to the fader alone; the key and plate below it move down by the same
    // amount. The 128 is the 54 above the fader plus 2, 27 and 45 below it. At a height of 392, d
    // is 100: the fader gets 264 and ends at 318, the CUE key starts at 320, and the plate at 347
    // ends at 392.
    const int d = height() - kDesignHeight;
    // Follows the strip's size exactly; drawsPicture refuses the picture otherwise.
    if (m_Focus != nullptr) m_Focus->setGeometry(rect());
    if (m_Fader != nullptr) m_Fader->resize(kWidth, height() - 128);
    if (m_Cue != nullptr) m_Cue->move(0, 220 + d);
    if (QWidget* plate = findChild<QWidget*>(QStringLiteral("ChStripNamePlate"))) plate->move(0, 247 + d);
}

}  // namespace ORVANE
