/*
 * Builds one channel's strip from an ON key, a fader place, a CUE key and a name plate, and keeps
 * them in step with m_ChInfo. Child addresses hold the #CH_ELM placeholder, which
 * evaluateParameterAddress() fills from the current channel, so setChInfo() has to change m_ChInfo
 * before refreshEvent() refreshes the addresses. Releasing the name plate writes the channel to
 * the selected-channel slot, and a change of that slot repaints the strip. A child is null after a
 * failed allocation, so the methods test each one before use.
 */
#include "Widget_EditorChStrip.h"
#include "EditorShared_p.h"

#include <QPainter>
#include <QResizeEvent>

#include <new>

#include "OrvaneGUI/Common/Widget_FaderOnButton.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

const char kChStripTextColour[] = "#D8D8D8";
constexpr int kScrollWaitMs = 300;

// Built on first use and shared by the strips. The entries point at string literals, which outlast
// the local images array; index 0 is off and 1 is on.
const QVector<UIWidgets::PaintStateInfo>& onStates() {
    static const QVector<UIWidgets::PaintStateInfo> states = [] {
        QVector<UIWidgets::PaintStateInfo> s(2);
        const char* images[2][2] = {
            {":/Editor/ChStrip/On/chstrip_bt_ch_off", ":/Editor/ChStrip/On/chstrip_bt_ch_off_handled"},
            {":/Editor/ChStrip/On/chstrip_bt_ch_on", ":/Editor/ChStrip/On/chstrip_bt_ch_on_handled"}};
        for (int i = 0; i < 2; ++i) {
            s[i].fontId = 3;
            s[i].textColor = QColor(kChStripTextColour);
            s[i].imageType = UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP;
            s[i].background = images[i][0];
            s[i].handledBackground = images[i][1];
        }
        return s;
    }();
    return states;
}

bool isRealChannel(const OrvaneChInfo& c) { return Widget_EditorChStrip::isVisibleCh(c); }

}  // namespace

Widget_EditorChStrip::Widget_EditorChStrip(QWidget* parent, unsigned int packedChInfo, bool anyCategory)
    : PAWidget(parent), m_ChInfo(packedChInfo), m_AnyCategory(anyCategory) {
    setParameterName(QString::fromLatin1(kTargetBus), SLOT_TARGET_BUS, false);
    setParameterName(QString::fromLatin1(kSelectedCh), SLOT_SELECTED_CH, false);

    m_On = new (std::nothrow) Widget_FaderOnButton(this, m_ChInfo, onStates(), Widget_FaderOnButton::BEHAVIOR_SENDS_ON_FADER,
                                                   kScrollWaitMs);
    if (m_On != nullptr) {
        m_On->setObjectName(QStringLiteral("ChStripOn"));
        // At the design height of 292 the boxes are ON 0 to 27, fader 54 to 218, CUE 220 to 247
        // and name plate 247 to 292. resizeEvent() repeats these numbers, so change both together.
        m_On->setGeometry(0, 0, kWidth, 27);
    }
    // The fader's place until the strip fader comes.
    m_Fader = new (std::nothrow) UIWidgets::PABase(this);
    if (m_Fader != nullptr) {
        m_Fader->setObjectName(QStringLiteral("ChStripFader"));
        (void)m_Fader->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#202020");
        m_Fader->setGeometry(0, 54, kWidth, 164);
    }
    m_Cue = new (std::nothrow) UIWidgets::PAButton(this, UIWidgets::PAButton::ToggleOnRelease, QStringLiteral("CUE"),
                                                   kScrollWaitMs);
    if (m_Cue != nullptr) {
        m_Cue->setObjectName(QStringLiteral("ChStripCue"));
        m_Cue->setGeometry(0, 220, kWidth, 27);
        // The placeholder is expanded only for a real channel, so an empty strip gets no address
        // here, and its blank key looks the same handled or not.
        if (isRealChannel(m_ChInfo)) {
            m_Cue->setParameterName(QStringLiteral("/Volatile/Cue:0/#CH_ELM/On:0"), 0, false);
            (void)m_Cue->addState(KVariant(0), 3, kChStripTextColour, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                  ":/Editor/ChStrip/Cue/chstrip_bt_cue_off", ":/Editor/ChStrip/Cue/chstrip_bt_cue_off_handled");
            (void)m_Cue->addState(KVariant(1), 3, kChStripTextColour, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                  ":/Editor/ChStrip/Cue/chstrip_bt_cue_on", ":/Editor/ChStrip/Cue/chstrip_bt_cue_on_handled");
        } else {
            m_Cue->setTitle(QString());
            (void)m_Cue->addState(KVariant(0), 3, kChStripTextColour, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                  ":/Editor/ChStrip/Cue/chstrip_bt_cue_noassign", ":/Editor/ChStrip/Cue/chstrip_bt_cue_noassign");
        }
    }
    m_NamePlate = new (std::nothrow) UIWidgets::PAButton(this, UIWidgets::PAButton::Push, QString(), kScrollWaitMs);
    // The plate's state does not come from a model: updateNamePlate() picks state 0 for a real
    // channel and 1 for an empty strip.
    if (m_NamePlate != nullptr) {
        m_NamePlate->setObjectName(QStringLiteral("ChStripNamePlate"));
        m_NamePlate->setGeometry(0, 247, kWidth, 45);
        (void)m_NamePlate->setUseModel(false);
        (void)m_NamePlate->addState(KVariant(0), 0, "#FFFFFF", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                    ":/Editor/ChStrip/ChPlate/chstrip_chplate_bg",
                                    ":/Editor/ChStrip/ChPlate/chstrip_chplate_bg_handled");
        (void)m_NamePlate->addState(KVariant(1), 0, "#FFFFFF", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                    ":/Editor/ChStrip/ChPlate/chstrip_chplate_bg_noassign",
                                    ":/Editor/ChStrip/ChPlate/chstrip_chplate_bg_noassign");
        connect(m_NamePlate, &UIWidgets::PAButton::released, this, &Widget_EditorChStrip::releaseNamePlate);
    }
    (void)m_AnyCategory;
    updateNamePlate();
    resize(kWidth, kDesignHeight);
}

Widget_EditorChStrip::~Widget_EditorChStrip() = default;

kerr_t Widget_EditorChStrip::setChInfo(const OrvaneChInfo& channel) {
    m_ChInfo = channel;
    updateNamePlate();
    return refreshEvent();
}

void Widget_EditorChStrip::updateNamePlate() {
    if (m_NamePlate == nullptr) return;
    const bool real = isRealChannel(m_ChInfo);
    (void)m_NamePlate->changeState(real ? 0 : 1, false);
    // The id text of an empty strip, such as "----", is kept off the plate.
    m_NamePlate->setTitle(real ? QString::fromStdString(m_ChInfo.toString(6)) : QString());
}

kerr_t Widget_EditorChStrip::refreshEvent() {
    const bool real = isRealChannel(m_ChInfo);
    if (real) refreshAddress(true);
    if (m_On != nullptr) (void)m_On->refreshEvent();
    if (m_Fader != nullptr) m_Fader->update();
    const bool usable = real && m_ChInfo.getCategory() != OrvaneChInfo::CH_CAT_MONITOR;
    if (m_Cue != nullptr) m_Cue->setEnabled(usable);
    if (m_NamePlate != nullptr) m_NamePlate->setEnabled(usable);
    update();
    return 0;
}

bool Widget_EditorChStrip::isSelectedCh() const {
    // An unbound slot never matches. Otherwise its value is compared with the channel's packed
    // form, the same form that releaseNamePlate() writes.
    return modelData(SLOT_SELECTED_CH) != nullptr && modelValueUInt(SLOT_SELECTED_CH) == m_ChInfo.toData();
}

bool Widget_EditorChStrip::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    // The base result is returned as it is, whether or not the placeholder is then replaced. For
    // the element InputChannel:3 the CUE address becomes /Volatile/Cue:0/InputChannel:3/On:0.
    const bool result = PAWidget::evaluateParameterAddress(widget, address);
    if (!isRealChannel(m_ChInfo)) return result;
    if (address.contains(QLatin1String("#CH_ELM")))
        address.replace(QLatin1String("#CH_ELM"), QString::fromStdString(m_ChInfo.toString(1)));
    return result;
}

kerr_t Widget_EditorChStrip::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = PAWidget::modelValueChanged(slot, data);
    if (slot == SLOT_SELECTED_CH) update();
    return r;
}

void Widget_EditorChStrip::releaseNamePlate(UIWidgets::PAButton* button) {
    // Turns away the same channels for which refreshEvent() disables the plate, so a release
    // before the first refresh selects nothing for them either.
    if (button == nullptr || !isRealChannel(m_ChInfo) || m_ChInfo.getCategory() == OrvaneChInfo::CH_CAT_MONITOR) return;
    ModelFramework::IModelData* selected = modelData(SLOT_SELECTED_CH);
    if (selected == nullptr) return;
    (void)selected->setValue(KVariant(m_ChInfo.toData()), m_Factor);
    update();
}

void Widget_EditorChStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

void Widget_EditorChStrip::showEvent(QShowEvent* e) {
    PAWidget::showEvent(e);
    (void)refreshEvent();
}

void Widget_EditorChStrip::resizeEvent(QResizeEvent* e) {
    PAWidget::resizeEvent(e);
    // Extra height goes to the fader and pushes the keys below it down; 128 is the design height
    // of 292 less the fader's 164. At a height of 392, d is 100, the fader is 264 high, CUE sits
    // at 320 and the name plate at 347. The ON key stays at the top.
    const int d = height() - kDesignHeight;
    if (m_Fader != nullptr) m_Fader->resize(kWidth, height() - 128);
    if (m_Cue != nullptr) m_Cue->move(0, 220 + d);
    if (m_NamePlate != nullptr) m_NamePlate->move(0, 247 + d);
}

}  // namespace ORVANE
