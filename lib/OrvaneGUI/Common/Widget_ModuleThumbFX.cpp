/*
 * Draws the thumbnail of an effect in one of two forms: a send form with the level sent to the
 * effect, or an insert form with the dry/wet mix. setChInfo works out the module index and name,
 * and registParameter binds addresses that still contain placeholders. evaluateParameterAddress
 * replaces these from the channel, the kind and the index, so the three must agree before the
 * binding. paintBody then works from the slot values, and the knob steps the slot whose value the
 * form displays. The channel and send texts are cached, because many addresses need them.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbFX.h"
#include "OrvaneGUI/Common/AddressMacro.h"

#include <QPainter>

#include "OrvaneGUI/Common/Widget_ModuleThumbDynamics_p.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbShared_p.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {

// The state is compared with the text of the effect's colour parameter, so it must match that
// spelling exactly.
struct FxBarImage {
    const char* state;
    const char* image;
};
const FxBarImage kFxBarImages[] = {
    {"Blue", ":/ModuleThumb/FX/FX_acutual_sdlvl_blue"},     {"Green", ":/ModuleThumb/FX/FX_acutual_sdlvl_green"},
    {"Orange", ":/ModuleThumb/FX/FX_acutual_sdlvl_orange"}, {"Pink", ":/ModuleThumb/FX/FX_acutual_sdlvl_pink"},
    {"Purple", ":/ModuleThumb/FX/FX_acutual_sdlvl_purple"}, {"Red", ":/ModuleThumb/FX/FX_acutual_sdlvl_red"},
    {"SkyBlue", ":/ModuleThumb/FX/FX_acutual_sdlvl_cyan"},  {"Yellow", ":/ModuleThumb/FX/FX_acutual_sdlvl_yellow"},
    {"SendOFF", ":/ModuleThumb/FX/FX_acutual_sdlvl_sendoff"},
};
// Used for each state without a row in the table, among them "OFF".
const char kFxBarOff[] = ":/ModuleThumb/FX/FX_acutual_sdlvl_off";
const int kFxDcaCount = 8;
const QColor kFxText(255, 255, 255);

// Takes inclusive corners: 9, 5, 48, 18 is 40 wide and 14 high. An x1 one less than x0 gives a
// width of 0, which the level bars use for an empty bar.
QRect fxRect(int x0, int y0, int x1, int y1) { return QRect(QPoint(x0, y0), QPoint(x1, y1)); }

}  // namespace

// The form is settled here by the kind and the slots are not bound yet; setChInfo does that.
Widget_ModuleThumbFX::Widget_ModuleThumbFX(QWidget* parent, EffectType::KindEnum kind, QString name,
                                           unsigned int index, THUMBNAIL_TYPE type)
    : Widget_AbstractModuleThumb(parent, index),
      m_Kind(kind),
      m_Name(name),
      m_SendForm(kind != EffectType::KIND_INS_FX && kind != EffectType::KIND_FX) {
    (void)setThumbnailType(type);
    setObjectName(name);
    resize(kWidth, 62);
    (void)setViewOptions({{QStringLiteral("_FxKind"), (unsigned)kind}});
    m_ViewName = QStringLiteral("View_SelChFx");
    (void)setEnableCache(true);
}

kerr_t Widget_ModuleThumbFX::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_AbstractModuleThumb::setChInfo(channel);
    // For these two kinds the channel decides the index, and the name counts from one: id 0
    // becomes "FX1". The other kinds keep the index and name given to the constructor.
    if (m_Kind == EffectType::KIND_FX) {
        m_ModuleIndex = (unsigned)channel.getId();
        m_Name = QStringLiteral("FX%1").arg(channel.getId() + 1);
    } else if (m_Kind == EffectType::KIND_INS_FX) {
        m_ModuleIndex = calcFxId(channel);
        m_Name = QStringLiteral("InsFX%1").arg(calcFxId(channel) + 1);
    }
    if (m_Kind == EffectType::KIND_FX || m_Kind == EffectType::KIND_INS_FX) setObjectName(m_Name);
    // The names follow the module index only; an owner that rebinds has
    // them expanded for the new channel.
    if (ownerRebinds() && m_RegisteredIndex == m_ModuleIndex) return 0;
    // Remembered so that a later call with the same index can return early when the owner rebinds.
    m_RegisteredIndex = m_ModuleIndex;
    return registParameter();
}

// Returns 0 even when no plugin address can be generated; the plugin slot then keeps its earlier
// binding.
kerr_t Widget_ModuleThumbFX::registParameter() {
    // An owner that keeps the picture over a rebinding repaints it when
    // what it draws changed.
    const bool repaint = !ownerRebinds();
    QString plugin;
    if (EffectType::generateEffectNameAddress(m_Kind, m_ModuleIndex, plugin) == 0)
        setParameterName(plugin, SLOT_PLUGIN, repaint);
    // Entry i goes to SLOT_FX_COLOR + i, so the order here has to follow the slot constants.
    static const char* const kFxSlots[] = {"#FX_CH/Label:0/Color:0",   "/FX/#SEL_FX/Bypass:0",
                                           "/FX/#SEL_FX/MixBalance:0", "#SEL_CH/#SEL_TOFX/Pre:0",
                                           "#SEL_CH/#SEL_TOFX/On:0",   "#SEL_CH/#SEL_TOFX/Level:0",
                                           "#SEL_CH/Fader:0/On:0",     "#SEL_CH/Fader:0/Level:0"};
    for (unsigned i = 0; i < sizeof kFxSlots / sizeof kFxSlots[0]; ++i)
        setParameterName(QString::fromLatin1(kFxSlots[i]), SLOT_FX_COLOR + i, repaint);
    // Each DCA takes two neighbouring slots, assignment then level: DCA 2 has SLOT_DCA_FIRST + 4
    // and + 5. actualSendLevelPOS relies on this layout.
    for (int k = 0; k < kFxDcaCount; ++k) {
        setParameterName(QStringLiteral("#SEL_CH/DCAGroup:%1/Assign:0").arg(k), SLOT_DCA_FIRST + 2 * k, repaint);
        setParameterName(QStringLiteral("/Mixing/DCA:%1/Fader:0/Level:0").arg(k), SLOT_DCA_FIRST + 2 * k + 1, repaint);
    }
    return 0;
}

EffectType::TypeEnum Widget_ModuleThumbFX::effectType() const {
    const KVariant v = modelValue(SLOT_PLUGIN);
    // Only a valid value of type 2 is read as text; anything else, or a null text, is looked up as
    // an empty name.
    const char* text = v.isValid() && v.getType() == 2 ? v.toString() : nullptr;
    return EffectType::getEffectType(text != nullptr ? QString::fromUtf8(text) : QString());
}

QString Widget_ModuleThumbFX::effectName() const { return EffectType::getEffectNameShort(effectType()); }

const QString& Widget_ModuleThumbFX::channelAddressText() const {
    // Built again only for another channel; the null test covers the first call, when the channels
    // could already be equal. The returned reference changes with the next rebuild.
    if (!(m_AddressChannel == m_Channel) || m_AddressText.isNull()) {
        m_AddressChannel = m_Channel;
        m_AddressText = stripthumb::fullAddress(m_Channel);
    }
    return m_AddressText;
}

const QString& Widget_ModuleThumbFX::toFxText() const {
    // Cached in the same way by module index: index 3 gives "ToFX:3".
    if (m_ToFxIndex != m_ModuleIndex || m_ToFxText.isNull()) {
        m_ToFxIndex = m_ModuleIndex;
        m_ToFxText = QStringLiteral("%1:%2").arg(QStringLiteral("ToFX")).arg(m_ModuleIndex);
    }
    return m_ToFxText;
}

// Edits the address in place. With KIND_INS_FX and index 2, "/FX/#SEL_FX/Bypass:0" becomes
// "/FX/InsFX:2/Bypass:0". The result is true only where #SEL_FX meets a kind without a prefix, and
// false otherwise. A placeholder whose channel is not valid stays in the text.
bool Widget_ModuleThumbFX::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    if (m_Channel.isValid() && addressmacro::has(address, QLatin1String("#SEL_CH")))
        addressmacro::replace(address, QLatin1String("#SEL_CH"), channelAddressText());
    if (addressmacro::has(address, QLatin1String("#SEL_TOFX")))
        addressmacro::replace(address, QLatin1String("#SEL_TOFX"), toFxText());
    if (addressmacro::has(address, QLatin1String("#SEL_FX"))) {
        QString prefix;
        switch (m_Kind) {
        case EffectType::KIND_FX1:
        case EffectType::KIND_FX2:
        case EffectType::KIND_FX: prefix = QStringLiteral("FX"); break;
        case EffectType::KIND_INS_FX: prefix = QStringLiteral("InsFX"); break;
        default: return true;
        }
        addressmacro::replace(address, QLatin1String("#SEL_FX"), QStringLiteral("%1:%2").arg(prefix).arg(m_ModuleIndex));
    }
    if (addressmacro::has(address, QLatin1String("#FX_CH"))) {
        // The widget's own channel, except for the two fixed effects, which take their colour from
        // an FX channel: bus 0 or 1 on a console product, return 0 or 2 elsewhere.
        OrvaneChInfo target = m_Channel;
        if (m_Kind == EffectType::KIND_FX1 || m_Kind == EffectType::KIND_FX2) {
            const bool second = m_Kind == EffectType::KIND_FX2;
            target = isConsoleProduct() ? OrvaneChInfo(OrvaneChInfo::CH_CAT_FX_BUS, second ? 1 : 0, false)
                                        : OrvaneChInfo(OrvaneChInfo::CH_CAT_FX_RTN, second ? 2 : 0, false);
        }
        if (target.isValid()) addressmacro::replace(address, QLatin1String("#FX_CH"), stripthumb::fullAddress(target));
    }
    return false;
}

// The length of the send bar, from 0 to kSendScale. A pre-fader send depends on its own level
// alone; a post-fader send also follows the channel fader and the assigned DCAs.
int Widget_ModuleThumbFX::actualSendLevelPOS() const {
    if (modelValueBool(SLOT_PRE))
        return qMin((int)m_Accessor.position(modelData(SLOT_SEND_LEVEL), expression(SLOT_SEND_LEVEL), kSendScale),
                    kSendScale);
    const ModelFramework::IModelData* fader = modelData(SLOT_FADER);
    // Without fader data there is no law to convert the sum with, so the bar is empty.
    if (fader == nullptr || expression(SLOT_FADER) == nullptr) return 0;
    // Levels are added as raw integers: a send of -500, a fader of -300 and one assigned DCA at
    // -200 make -1000.
    int sum = modelValueInt(SLOT_SEND_LEVEL) + modelValueInt(SLOT_FADER);
    for (int k = 0; k < kFxDcaCount; ++k)
        if (modelValueBool(SLOT_DCA_FIRST + 2 * k)) sum += modelValueInt(SLOT_DCA_FIRST + 2 * k + 1);
    // The sum is clamped to the fader's range first, then placed by the fader's law rather than
    // the send's.
    return stripthumb::lawPosition(fader, expression(SLOT_FADER), stripthumb::clampToFader(*fader, sum), kSendScale);
}

// Bypass wins over a switched-off send, and that over the colour. Bypass leaves "OFF", which has
// no row and ends at the off image, as does a missing or unknown colour.
QString Widget_ModuleThumbFX::getActualSendLevelWithChColorImage() const {
    QString state = QStringLiteral("OFF");
    if (!modelValueBool(SLOT_BYPASS)) {
        if (modelValueBool(SLOT_SEND_ON)) {
            const KVariant colour = modelValue(SLOT_FX_COLOR);
            if (colour.isValid() && colour.getType() == 2 && colour.toString() != nullptr)
                state = QString::fromUtf8(colour.toString());
        } else {
            state = QStringLiteral("SendOFF");
        }
    }
    for (const FxBarImage& row : kFxBarImages)
        if (state == QLatin1String(row.state)) return QString::fromLatin1(row.image);
    return QString::fromLatin1(kFxBarOff);
}

QString Widget_ModuleThumbFX::getDryWetImage() const {
    return modelValueBool(SLOT_BYPASS) ? QStringLiteral(":/ModuleThumb/FX/FX_drywet_fg_off")
                                       : QStringLiteral(":/ModuleThumb/FX/FX_drywet_fg");
}

// Compares the values exactly; missing data or an invalid value counts as not nominal.
bool Widget_ModuleThumbFX::currentIsNominalPosition() {
    const ModelFramework::IModelData* level = modelData(SLOT_SEND_LEVEL);
    if (level == nullptr) return false;
    const KVariant v = level->value(), nominal = level->nominalValue();
    return v.isValid() && nominal.isValid() && v == nominal;
}

kerr_t Widget_ModuleThumbFX::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = Widget_AbstractModuleThumb::modelValueChanged(slot, data);
    unsigned char factor = 0;
    (void)data.value(false, &factor);
    // The channel bar wants the change factor: a strip's own write names its strip.
    if (slot == SLOT_PLUGIN) emit refreshFocus(factor);
    return rc;
}

kerr_t Widget_ModuleThumbFX::paintBody(QPainter& painter) {
    // The channel view moves the contents by a pixel or so; terms with -3 * c shift the value text
    // the other way.
    const int c = isChViewMode() ? 1 : 0;
    const bool bypass = modelValueBool(SLOT_BYPASS);
    painter.save();
    if (bypass) painter.setOpacity(0.3);
    (void)DrawHelper::drawText(painter, fxRect(9 + c, 5, 48 + c, 18), m_Name, 2, kFxText, Qt::AlignLeft | Qt::AlignVCenter);
    (void)DrawHelper::drawText(painter, fxRect(9 + c, 20, 90 + c, 33), effectName(), 2, kFxText,
                               Qt::AlignLeft | Qt::AlignVCenter);
    if (m_SendForm) {
        (void)DrawHelper::drawText(painter, fxRect(45 - 3 * c, 5, 88 - 3 * c, 18),
                                   m_Accessor.text(modelData(SLOT_SEND_LEVEL), expression(SLOT_SEND_LEVEL), 1), 2, kFxText,
                                   Qt::AlignRight | Qt::AlignVCenter);
        // The dimming for bypass applies to the texts alone; the bars show it by their images and
        // are drawn at full opacity.
        painter.setOpacity(1.0);
        const bool on = modelValueBool(SLOT_SEND_ON);
        DrawHelper::drawImage(painter, QPoint(21, 35),
                              on ? QStringLiteral(":/ModuleThumb/FX/FX_acutual_sdlvl_bg")
                                 : QStringLiteral(":/ModuleThumb/FX/FX_acutual_sdlvl_bg_sendoff"));
        const int p = actualSendLevelPOS();
        // The image has its full length and the clip shortens it: a position of 10 shows x 21 to
        // 30, and 0 gives a rectangle without width.
        painter.setClipRect(fxRect(21, 35, 20 + p, 52));
        DrawHelper::drawImage(painter, QPoint(21, 35), getActualSendLevelWithChColorImage());
        painter.setClipping(false);
        // The marker line stands at the send's own level, while the bar shows the effective one,
        // so the two part when a post-fader send is lowered by the fader or a DCA.
        const int s = qMin((int)m_Accessor.position(modelData(SLOT_SEND_LEVEL), expression(SLOT_SEND_LEVEL), kSendScale),
                           kSendScale);
        painter.setPen(currentIsNominalPosition() ? QColor(255, 255, 0) : QColor(255, 255, 255));
        DrawHelper::drawLine(painter, 21 + s, 35, 21 + s, 53);
        // A pre-fader send keeps this green; for a post-fader send getChColor replaces it.
        QColor dot(QStringLiteral("#90D502"));
        if (!modelValueBool(SLOT_PRE)) (void)OrvaneGUIHelper::getChColor(dot, QString(), OrvaneGUIHelper::CH_COLOR_NORMAL);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(dot);
        painter.setBrush(dot);
        DrawHelper::drawEllipse(painter, QRect(11, 49, 5, 5));
    } else {
        (void)DrawHelper::drawText(painter, fxRect(45 - 3 * c, 5, 88 - 3 * c, 18),
                                   m_Accessor.text(modelData(SLOT_MIX), expression(SLOT_MIX), 1), 2, kFxText,
                                   Qt::AlignRight | Qt::AlignVCenter);
        (void)DrawHelper::drawText(painter, fxRect(7 + 2 * c, 40, 18 + 2 * c, 53), QStringLiteral("D"), 2, kFxText,
                                   Qt::AlignCenter);
        (void)DrawHelper::drawText(painter, fxRect(76 - c, 40, 87 - c, 53), QStringLiteral("W"), 2, kFxText, Qt::AlignCenter);
        painter.setOpacity(1.0);
        DrawHelper::drawImage(painter, QPoint(20 + c, 41), QStringLiteral(":/ModuleThumb/FX/FX_drywet_bg"));
        // Scaled to kMixScale and used as a clip width like the send bar, so a position of 0 shows
        // only the background.
        const int m = (int)m_Accessor.position(modelData(SLOT_MIX), expression(SLOT_MIX), kMixScale);
        painter.setClipRect(fxRect(20 + c, 41, 19 + c + m, 58));
        DrawHelper::drawImage(painter, QPoint(20 + c, 41), getDryWetImage());
        painter.setClipping(false);
    }
    painter.restore();
    return 0;
}

// False means the slots gave no usable state, and nothing is added then. The name and form are
// added because a change of either alters the picture without a slot value changing.
bool Widget_ModuleThumbFX::drawnState(DrawnState& state) const {
    // Beside its slots it draws its name and form; the pre/post dot's
    // colour is the product's.
    if (!slotsDrawnState(state)) return false;
    state.text = m_Name;
    state.words.push_back(m_SendForm ? 1u : 0u);
    return true;
}

// Steps the value the form displays, the send level or the mix, finely while the knob is pressed.
// The event counts as taken even if the step fails.
bool Widget_ModuleThumbFX::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr || e->panelId().function() != 8) return false;
    (void)dynthumb::stepSlot(this, m_SendForm ? SLOT_SEND_LEVEL : SLOT_MIX, e->ticks(), e->speed(), e->pressed());
    return true;
}

}  // namespace ORVANE
