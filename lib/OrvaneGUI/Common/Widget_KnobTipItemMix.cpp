/*
 * Points knob tip panels at a channel's level, pan or send parameter and moves them when the
 * channel or its state changes. The level panel stores a fader address and a fade status address,
 * computes both from the channel, and then binds slider and label to one of them according to the
 * fading flag. The pan and send panels store no address; they replace a placeholder in
 * evaluateParameterAddress with a node chosen by channel category. Sends are first checked against
 * a table of category pairs for the running product, and a pair not listed there is unbound.
 */
#include "OrvaneGUI/Common/Widget_KnobTipItemMix.h"

#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

namespace {

// The monitor has one fixed level address with no channel in it, so updateFaderLevelAddress does
// not build one from the channel.
const char kKtmMonitorLevel[] = "/Setup/Monitor:0/Level:0/Level:0";

// [source category][destination category]: this platform, then the older
// family.
struct KtmSendPair {
    int source;
    // Unused places hold -1. It would match a destination of -1, which canSend rejects before the
    // table is searched.
    int destinations[4];
};
// Here category 3 can send to 14 but not to 10, while the older table below has it the other way
// round.
const KtmSendPair kKtmPlatformSends[] = {
    {3, {9, 14, 15, -1}}, {5, {9, 14, 15, -1}}, {6, {9, 14, 15, -1}}, {9, {14, -1, -1, -1}}, {13, {14, -1, -1, -1}}};
const KtmSendPair kKtmOlderSends[] = {{3, {6, 9, 10, 12}},    {4, {6, 9, 10, 12}},    {5, {6, 9, 10, 12}},
                                      {6, {9, 10, 12, -1}},   {9, {14, -1, -1, -1}},  {10, {12, 14, -1, -1}},
                                      {12, {14, -1, -1, -1}}, {13, {14, -1, -1, -1}}};

// The row count is deduced from the array, so both tables share this search and rows can be added
// without touching it. A source without a row can send nowhere.
template <size_t N>
bool ktmListed(const KtmSendPair (&table)[N], int source, int destination) {
    for (const KtmSendPair& p : table) {
        if (p.source != source) continue;
        for (int d : p.destinations)
            if (d == destination) return true;
    }
    return false;
}

}  // namespace

// ---- channel level ------------------------------------------------------------------------

Widget_KnobTipItemCHLevel::Widget_KnobTipItemCHLevel(QWidget* parent, unsigned int knobIndex, const QString& channel)
    : Widget_KnobTipItem(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemCHLevel"));
    // An empty text leaves the channel as the base class set it, for a panel that follows the
    // selected channel.
    if (!channel.isEmpty()) (void)setChInfo(OrvaneChInfo(packedChannelOf(channel)));
    // evaluateParameterAddress below replaces #FADER_SEL_CH, so the flag is that of this panel's
    // channel.
    setParameterName(QStringLiteral("/ConsoleStatus/Fading:0/#FADER_SEL_CH/On:0"), SLOT_FADING, true);
    if (slider() != nullptr)
        connect(slider(), &UIWidgets::PASlider2::positionChanged, this,
                &Widget_KnobTipItemCHLevel::delegatePositionChanged);
}

// Only stores the two addresses; nothing is bound until refreshFaderLevelAddress runs, so the two
// are called in this order whenever the channel changes.
kerr_t Widget_KnobTipItemCHLevel::updateFaderLevelAddress() {
    const OrvaneChInfo& ch = chInfo();
    if (ch.getCategory() == OrvaneChInfo::CH_CAT_MONITOR) {
        m_FaderLevel = QString::fromLatin1(kKtmMonitorLevel);
        // The monitor has no fade status, and refreshFaderLevelAddress must therefore never choose
        // this address for it.
        m_FadingLevel.clear();
        return 0;
    }
    // The two addresses use different text forms of the channel, 0 for the fader and 1 for the
    // fade status; they are not interchangeable.
    m_FaderLevel = QString::fromStdString(ch.toString(0)) + QStringLiteral("/Fader:0/Level:0");
    m_FadingLevel =
        QStringLiteral("/ConsoleStatus/Fading:0/") + QString::fromStdString(ch.toString(1)) + QStringLiteral("/Level:0");
    return 0;
}

// Starts from the plain fader and switches to the fade status only for a non-monitor channel whose
// flag is set. m_Fading records the choice for delegatePositionChanged, so flag and binding have
// to change together.
kerr_t Widget_KnobTipItemCHLevel::refreshFaderLevelAddress() {
    m_Fading = false;
    QString chosen = m_FaderLevel;
    if (chInfo().getCategory() != OrvaneChInfo::CH_CAT_MONITOR && modelValueBool(SLOT_FADING)) {
        chosen = m_FadingLevel;
        m_Fading = true;
    }
    // Slider and label get the same address, so the number shown is that of the level being
    // turned.
    if (slider() != nullptr) slider()->setParameterName(chosen, 0, true);
    if (parameterLabel() != nullptr) parameterLabel()->setParameterName(chosen, 0, true);
    return 0;
}

// The constructor leaves both level addresses empty, so a fixed channel needs this call too before
// its slider is bound to a level. The base class goes first because the addresses are built from
// the channel in force afterwards.
kerr_t Widget_KnobTipItemCHLevel::setUseSelCh(bool use) {
    const kerr_t rc = Widget_KnobTipItem::setUseSelCh(use);
    (void)updateFaderLevelAddress();
    (void)refreshFaderLevelAddress();
    return rc;
}

bool Widget_KnobTipItemCHLevel::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    (void)Widget_KnobTipItem::evaluateParameterAddress(widget, address);
    // Other addresses keep what the base class made of them and give false; true is returned only
    // after a replacement.
    if (!address.contains(QLatin1String("#FADER_SEL_CH"))) return false;
    address.replace(QStringLiteral("#FADER_SEL_CH"), QString::fromStdString(chInfo().toString(1)));
    return true;
}

kerr_t Widget_KnobTipItemCHLevel::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = Widget_KnobTipItem::modelValueChanged(slot, data);
    // A fade starting or ending changes which address is used, not the addresses themselves, so a
    // new binding is enough. A new selected channel changes both, and a panel with a fixed channel
    // ignores it.
    if (slot == SLOT_FADING) {
        (void)refreshFaderLevelAddress();
    } else if (slot == SLOT_SELECTED_CH && useSelCh()) {
        (void)updateFaderLevelAddress();
        (void)refreshFaderLevelAddress();
    }
    return rc;
}

void Widget_KnobTipItemCHLevel::delegatePositionChanged() {
    // Outside a fade the slider is bound to the fader itself, so there is nothing to copy.
    if (!m_Fading) return;
    // The fade moves the status level; the fader follows the knob as well.
    const KVariant level = modelValue(m_FadingLevel);
    // The value comes from the model, not from the slider. If the fade status has no valid level,
    // the fader is left alone.
    if (level.isValid()) (void)setModelValue(m_FaderLevel, level);
}

// A fixed channel must be one of the product's channels: Parameter2 text
// that reads 0 names the "no channel" category, which has no fader.
bool Widget_KnobTipItemCHLevel::isValid() const {
    // A panel that follows the selected channel is valid whatever that channel is at the moment.
    return useSelCh() || (chInfo().isValidForProduct() && chInfo().getCategory() >= OrvaneChInfo::CH_CAT_INPUT);
}

// ---- pan ----------------------------------------------------------------------------------------

Widget_KnobTipItemPan::Widget_KnobTipItemPan(QWidget* parent, unsigned int knobIndex)
    : Widget_KnobTipItem(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemPan"));
    setParameterName(QStringLiteral("#SEL_CH/Signal:0/Relation:0"), SLOT_RELATION, true);
}

// A missing relation reads as mono, so an aux or matrix channel has no balance address until the
// value arrives.
bool Widget_KnobTipItemPan::isStereoCh() const {
    return modelData(SLOT_RELATION) != nullptr && modelValueUInt(SLOT_RELATION) != 0;
}

bool Widget_KnobTipItemPan::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    (void)Widget_KnobTipItem::evaluateParameterAddress(widget, address);
    const OrvaneChInfo& ch = chInfo();
    if (!ch.isValid() || !address.contains(QLatin1String("#INPUT_PAN"))) return false;
    const int id = ch.getId();
    QString pan;
    // Inputs and effect returns have a pan under their own node, buses a balance under /Mixing. A
    // stereo aux with id 2 gives /Mixing/Mix:2/Output:0/Balance:0. Aux and matrix depend on the
    // relation, while the extended aux and the stereo bus always have a balance.
    switch (ch.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT:
    case OrvaneChInfo::CH_CAT_INPUT_EXT:
    case OrvaneChInfo::CH_CAT_STIN:
    case OrvaneChInfo::CH_CAT_FX_RTN: pan = QString::fromStdString(ch.toString(0)) + QStringLiteral("/ToStereo:0/Pan:0"); break;
    case OrvaneChInfo::CH_CAT_AUX:
        if (isStereoCh()) pan = QStringLiteral("/Mixing/Mix:%1/Output:0/Balance:0").arg(id);
        break;
    case OrvaneChInfo::CH_CAT_AUX_EXT: pan = QStringLiteral("/Mixing/StMix:%1/Output:0/Balance:0").arg(id); break;
    case OrvaneChInfo::CH_CAT_STEREO: pan = QStringLiteral("/Mixing/Stereo:%1/Output:0/Balance:0").arg(id); break;
    case OrvaneChInfo::CH_CAT_MATRIX:
        if (isStereoCh()) pan = QStringLiteral("/Mixing/Matrix:%1/Output:0/Balance:0").arg(id);
        break;
    default: break;
    }
    // For a mono aux or matrix, or a category without a pan, the text is still empty, so the
    // placeholder is removed instead of being left in the address.
    address.replace(QStringLiteral("#INPUT_PAN"), pan);
    return false;
}

kerr_t Widget_KnobTipItemPan::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = Widget_KnobTipItem::modelValueChanged(slot, data);
    // The relation decides whether an aux or matrix has a balance at all, so the address must be
    // evaluated again.
    if (slot == SLOT_RELATION) (void)refreshAll();
    return rc;
}

// ---- send level ---------------------------------------------------------------------------------

Widget_KnobTipItemSendLevel::Widget_KnobTipItemSendLevel(QWidget* parent, unsigned int knobIndex,
                                                         const QString& destination)
    : Widget_KnobTipItem(parent, knobIndex), m_Destination(packedChannelOf(destination)) {
    setObjectName(QStringLiteral("Widget_KnobTipItemSendLevel"));
    (void)setDstChName();
}

// The range check also keeps the -1 padding of the tables from counting as a destination. On the
// older family 10 to 12 is allowed and 12 to 10 is not, so the order of the arguments matters.
bool Widget_KnobTipItemSendLevel::canSend(int source, int destination) {
    if (source < 0 || source > 15 || destination < 0 || destination > 15) return false;
    return isConsoleProduct() ? ktmListed(kKtmPlatformSends, source, destination)
                              : ktmListed(kKtmOlderSends, source, destination);
}

QString Widget_KnobTipItemSendLevel::sendNode(const OrvaneChInfo& destination) {
    const int id = destination.getId();
    switch (destination.getCategory()) {
    case OrvaneChInfo::CH_CAT_FX_RTN:
        // Two return ids share one effect: ids 2 and 3 both give ToFX:1. The console product gets
        // no node here and reaches its effects through the FX bus category below, by undivided id.
        return isConsoleProduct() ? QString() : QStringLiteral("ToFX:%1").arg(id / 2);
    case OrvaneChInfo::CH_CAT_AUX: return QStringLiteral("ToMix:%1").arg(id);
    case OrvaneChInfo::CH_CAT_AUX_EXT: return QStringLiteral("ToStMix:%1").arg(id);
    case OrvaneChInfo::CH_CAT_SUB: return QStringLiteral("ToMono:%1").arg(id);
    case OrvaneChInfo::CH_CAT_MATRIX: return QStringLiteral("ToMatrix:%1").arg(id);
    case OrvaneChInfo::CH_CAT_FX_BUS: return isConsoleProduct() ? QStringLiteral("ToFX:%1").arg(id) : QString();
    default: return QString();
    }
}

// Shows the destination's name on the sub parameter key. It fails for an invalid destination or a
// missing key, and the constructor ignores that, so such a panel simply goes without the name.
kerr_t Widget_KnobTipItemSendLevel::setDstChName() {
    if (!m_Destination.isValid()) return (kerr_t)0x80000000;
    if (titleLabel() != nullptr) (void)titleLabel()->setTitleFontId(10);
    UIWidgets::PAButton* key = subParameter();
    if (key == nullptr) return (kerr_t)0x80000000;
    (void)key->clearStates();
    (void)key->addState(KVariant(0), 10, "#242424", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR,
                        "#bebebe", "#bebebe");
    // Moves the left edge out by 19 pixels and keeps the right one. The shift is relative to the
    // current geometry, so a second call would widen the key again.
    key->setGeometry(key->geometry().adjusted(-19, 0, 0, 0));
    const int kind = m_Destination.getCategory() == OrvaneChInfo::CH_CAT_AUX_EXT ? 5 : 6;
    key->setTitle(QString::fromUtf8(m_Destination.toString(kind).c_str()));
    key->show();
    return 0;
}

bool Widget_KnobTipItemSendLevel::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    (void)Widget_KnobTipItem::evaluateParameterAddress(widget, address);
    if (!address.contains(QLatin1String("#TO_CH"))) return false;
    // The pair is checked before the node is looked up, because a destination can have a node and
    // still be closed to this source. An empty address with true marks the refused send.
    if (!canSend(chInfo().getCategory(), m_Destination.getCategory())) {
        address.clear();
        return true;
    }
    const QString node = sendNode(m_Destination);
    // A destination without a node leaves the placeholder in place.
    if (!node.isEmpty()) address.replace(QStringLiteral("#TO_CH"), node);
    return false;
}

}  // namespace ORVANE
