/*
 * Paints two channel thumbnails, the bus assignments and the output patch. Both take their channel
 * through setChInfo, and evaluateParameterAddress turns the placeholders in their addresses into
 * that channel's paths, so nothing resolves before a valid channel is set. The assignment
 * thumbnail binds numbered slots once in its constructor and its draw methods read them back by
 * number, so the two must agree on the numbering. The output thumbnail asks OrvaneGUIHelper for
 * the port at each paint and leaves its keys to child buttons built from a table.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbAssign.h"
#include "OrvaneGUI/Common/AddressMacro.h"

#include <QPainter>

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbShared_p.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {

const char kAssignStOn[] = ":/ModuleThumb/Assign/assign_st_on";
const char kAssignStOff[] = ":/ModuleThumb/Assign/assign_st_off";
const char kAssignSubOn[] = ":/ModuleThumb/Assign/assign_sub_on";
const char kAssignSubOff[] = ":/ModuleThumb/Assign/assign_sub_off";
const char kAssignSafeOff[] = ":/ModuleThumb/Assign/assign_recallsafe_off";
const char kAssignSafeOn[] = ":/ModuleThumb/Assign/assign_recallsafe_on";
const char kAssignSafeAll[] = ":/ModuleThumb/Assign/assign_recallsafe_all_on";
const char kAssignMuteSafeOn[] = ":/ModuleThumb/Assign/assign_mutesafe_on";
const char kAssignMuteSafeOff[] = ":/ModuleThumb/Assign/assign_mutesafe_off";
const QColor kAssignOffText(72, 72, 72);

struct AssignSlotRow {
    unsigned slot;
    const char* address;
};
// The numbers must match the Slot enum, because the draw methods read by slot: 15 is
// SLOT_MUTE_SAFE, 18 is SLOT_STEREO. Stereo sits among the safes because both product families
// bind it, while mono is bound on one family only. The rows are bound even when withSafes is
// false.
const AssignSlotRow kAssignSafeSlots[] = {
    {15, "/Setup/MuteSafe:0/#TARGET_CH/On:0"},
    {16, "/Setup/RecallSafe:0/KR:0/#TARGET_CH/SafeOn:0"},
    {17, "/Setup/RecallSafe:0/KR:0/#TARGET_CH/Target:0"},
    {18, "#SEL_CH/ToStereo:0/Assign:0"},
};

using CF = OrvaneWidgetFactory;
const UIWidgets::PAButtonData kOutputStereoKey = {
    0, true, "", 0x84, 2,
    {{KVariant(0), 0, nullptr, nullptr, nullptr, 2, kAssignStOff, nullptr},
     {KVariant(1), 0, nullptr, nullptr, nullptr, 2, kAssignStOn, nullptr}},
    0};
const UIWidgets::PAButtonData kOutputSubKey = {
    0, true, "", 0x84, 2,
    {{KVariant(0), 0, nullptr, nullptr, nullptr, 2, kAssignSubOff, nullptr},
     {KVariant(1), 0, nullptr, nullptr, nullptr, 2, kAssignSubOn, nullptr}},
    0};
// The rows keep pointers to the key data above, so that data needs static storage. The object
// names are what the Widget_ModuleThumbOutput constructor passes to findChild; a row renamed here
// alone leaves the matching member null. The empty row closes the table.
const CF::WidgetData kOutputKeys[] = {
    {CF::WT_BUTTON, "BUTTON_ST", 0, 6, 5, 40, 16, "#SEL_CH/ToStereo:0/Assign:0", nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kOutputStereoKey, nullptr},
    {CF::WT_BUTTON, "BUTTON_SUB", 0, 49, 5, 40, 16, "#SEL_CH/ToMono:0/On:0", nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kOutputSubKey, nullptr},
    {CF::WT_BUTTON, "assign_recallsafe_button", 0, 6, 42, 40, 16, "#SEL_RECALL_SAFE/SafeOn:0",
     "#SEL_RECALL_SAFE/Target:0", nullptr, false, false, false, nullptr, nullptr,
     &stripthumb::kRecallSafeKeyLooks, nullptr},
    {},
};
// These addresses carry no indices and no channel placeholder. The code here reads none of their
// values: the port text comes from getOutPortInfo and the keys have addresses of their own.
const char* const kOutputSlots[] = {
    "/Processing/Omni/OutputPort/Patch/Source",          "/Processing/USBToHost/OutputPort/Patch/Source",
    "/Processing/Dante/OutputPort/Patch/Source",         "/Setup/Recorder/Record/OutputPort/Patch/Source",
    "/Mixing/StMix/ToStereo/Assign",                     "/Mixing/StMix/ToMono/On",
};

// QRect built from two points includes both corners, so a cell is 8 pixels wide and the pitch of 9
// leaves one pixel between cells. Column 0 covers x 12 to 19 and column 7 covers x 75 to 82.
QRect assignCell(int column, int top, int bottom) {
    return QRect(QPoint(12 + 9 * column, top), QPoint(19 + 9 * column, bottom));
}

}  // namespace

// ---- Assign ----------------------------------------------------------------

Widget_ModuleThumbAssign::Widget_ModuleThumbAssign(QWidget* parent, bool withSafes)
    : Widget_AbstractModuleThumb(parent, 0), m_WithSafes(withSafes) {
    setObjectName(QStringLiteral("Assign"));
    // The 20 extra rows make room for the two safe images, which are drawn at y 51.
    resize(kWidth, withSafes ? 73 : 53);
    if (isConsoleProduct()) {
        // Groups 0 to 5 land in slots 9 to 14, which drawMuteGroup reads as 8 plus the printed
        // number.
        for (unsigned n = 0; n < 6; ++n)
            setParameterName(QStringLiteral("#SEL_CH/MuteGroup:%1/Assign:0").arg(n), SLOT_MUTE_FIRST + n, true);
    } else {
        // Groups 0 to 7 take slots 1 to 8, right up to SLOT_MUTE_FIRST; a ninth group would land
        // on slot 9.
        for (unsigned d = 0; d < 8; ++d)
            setParameterName(QStringLiteral("#SEL_CH/DCAGroup:%1/Assign:0").arg(d), SLOT_DCA_FIRST + d, true);
        for (unsigned n = 0; n < 4; ++n)
            setParameterName(QStringLiteral("#SEL_CH/MuteGroup:%1/Assign:0").arg(n), 11 + n, true);
        setParameterName(QStringLiteral("#SEL_CH/ToMono:0/On:0"), SLOT_MONO, true);
    }
    for (const AssignSlotRow& row : kAssignSafeSlots) setParameterName(QString::fromLatin1(row.address), row.slot, true);
    (void)setEnableCache(true);
    m_ViewName = QStringLiteral("View_SelChAssign");
}

// The base class goes first because resolving the addresses needs m_Channel to be the new channel.
kerr_t Widget_ModuleThumbAssign::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_AbstractModuleThumb::setChInfo(channel);
    // With ownerRebinds() true neither the addresses nor the cache are refreshed here, and the
    // call still reports success.
    if (ownerRebinds()) return 0;
    (void)refreshAddress(true);
    (void)refreshCache();
    return 0;
}

// Returns true and leaves the address untouched while there is no valid channel, and false once
// the placeholders are filled in. The widget argument is ignored, so the result depends on the
// channel alone.
bool Widget_ModuleThumbAssign::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    if (!m_Channel.isValid()) return true;
    if (addressmacro::has(address, QLatin1String("#SEL_CH")))
        addressmacro::replace(address, QLatin1String("#SEL_CH"), stripthumb::fullAddress(m_Channel));
    // The safe settings live under /Setup and take the short form of the channel address, whereas
    // #SEL_CH stands at the start of an address and takes the full form.
    if (addressmacro::has(address, QLatin1String("#TARGET_CH")))
        addressmacro::replace(address, QLatin1String("#TARGET_CH"), stripthumb::shortAddress(m_Channel));
    return false;
}

// The category decides which groups appear. Other categories get no assignment keys, but the safes
// are drawn for any category when the thumbnail was built with them.
kerr_t Widget_ModuleThumbAssign::paintBody(QPainter& painter) {
    const int category = m_Channel.getCategory();
    // The console product names its three categories one by one; the other branch takes the whole
    // enum range from CH_CAT_INPUT to CH_CAT_FX_RTN, so reordering OrvaneChInfo's categories
    // changes what is drawn there.
    if (isConsoleProduct()) {
        if (category == OrvaneChInfo::CH_CAT_INPUT || category == OrvaneChInfo::CH_CAT_STIN ||
            category == OrvaneChInfo::CH_CAT_FX_RTN) {
            (void)drawStereo(painter);
            (void)drawMuteGroup(painter);
        }
    } else if (category >= OrvaneChInfo::CH_CAT_INPUT && category <= OrvaneChInfo::CH_CAT_FX_RTN) {
        (void)drawStereo(painter);
        (void)drawSub(painter);
        (void)drawDcaAssign(painter);
        (void)drawMuteGroup(painter);
    }
    if (m_WithSafes) {
        (void)drawRecallSafe(painter);
        (void)drawMuteSafe(painter);
    }
    return 0;
}

// On failure of the slot state nothing is appended and false is returned.
bool Widget_ModuleThumbAssign::drawnState(DrawnState& state) const {
    // Which keys it draws follows the channel's category.
    if (!slotsDrawnState(state)) return false;
    // Without this word two channels with equal slot values but different categories would compare
    // as the same picture, although paintBody draws different keys for them.
    state.words.push_back((quintptr)(unsigned)m_Channel.getCategory());
    state.words.push_back(m_WithSafes ? 1u : 0u);
    return true;
}

kerr_t Widget_ModuleThumbAssign::drawStereo(QPainter& painter) {
    DrawHelper::drawImage(painter, QPoint(6, 5), QString::fromLatin1(modelValueBool(SLOT_STEREO) ? kAssignStOn : kAssignStOff));
    return 0;
}

kerr_t Widget_ModuleThumbAssign::drawSub(QPainter& painter) {
    DrawHelper::drawImage(painter, QPoint(49, 5), QString::fromLatin1(modelValueBool(SLOT_MONO) ? kAssignSubOn : kAssignSubOff));
    return 0;
}

// The printed number i sits in column i - 1 and reads slot i, since SLOT_DCA_FIRST is 1: number 8
// is drawn at x 75 to 82 from slot 8.
kerr_t Widget_ModuleThumbAssign::drawDcaAssign(QPainter& painter) {
    for (int i = 1; i <= 8; ++i)
        (void)DrawHelper::drawText(painter, assignCell(i - 1, 22, 36), QString::number(i), 2,
                                   modelValueBool(SLOT_DCA_FIRST + (unsigned)i - 1) ? QColor(255, 255, 255) : kAssignOffText,
                                   Qt::AlignCenter);
    return 0;
}

// Number 1 reads slot 9, which is SLOT_MUTE_FIRST, and number 6 reads slot 14, the last one before
// SLOT_MUTE_SAFE. All six numbers are drawn whatever their state; only the colour changes.
kerr_t Widget_ModuleThumbAssign::drawMuteGroup(QPainter& painter) {
    for (int n = 1; n <= 6; ++n)
        (void)DrawHelper::drawText(painter, assignCell(n - 1, 35, 49), QString::number(n), 2,
                                   modelValueBool(8 + (unsigned)n) ? QColor(192, 78, 48) : kAssignOffText,
                                   Qt::AlignCenter);
    return 0;
}

// The target slot matters only while the safe is on: safe off gives the off image, safe on with
// target set gives the plain on image, and safe on with target clear gives the "all" image.
kerr_t Widget_ModuleThumbAssign::drawRecallSafe(QPainter& painter) {
    const char* image = !modelValueBool(SLOT_RECALL_SAFE)         ? kAssignSafeOff
                        : modelValueBool(SLOT_RECALL_TARGET) ? kAssignSafeOn
                                                             : kAssignSafeAll;
    DrawHelper::drawImage(painter, QPoint(6, 51), QString::fromLatin1(image));
    return 0;
}

kerr_t Widget_ModuleThumbAssign::drawMuteSafe(QPainter& painter) {
    DrawHelper::drawImage(painter, QPoint(49, 51),
                          QString::fromLatin1(modelValueBool(SLOT_MUTE_SAFE) ? kAssignMuteSafeOn : kAssignMuteSafeOff));
    return 0;
}

// ---- Output ----------------------------------------------------------------

Widget_ModuleThumbOutput::Widget_ModuleThumbOutput(QWidget* parent, bool withRecallSafe)
    : Widget_AbstractModuleThumb(parent, 0), m_WithRecallSafe(withRecallSafe) {
    setObjectName(QStringLiteral("Output"));
    resize(kWidth, 62);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kOutputKeys);
    // findChild returns null when no child has that name and type, hence the null checks wherever
    // these members are used.
    m_Stereo = findChild<UIWidgets::PAButton*>(QStringLiteral("BUTTON_ST"));
    m_Sub = findChild<UIWidgets::PAButton*>(QStringLiteral("BUTTON_SUB"));
    m_RecallSafe = findChild<UIWidgets::PAButton*>(QStringLiteral("assign_recallsafe_button"));
    if (m_RecallSafe != nullptr) {
        // The table builds the key in either case; without recall safe it is only hidden, and its
        // paint delegate is not connected.
        if (!withRecallSafe)
            m_RecallSafe->hide();
        else
            connect(m_RecallSafe, &UIWidgets::PAWidget::delegatePaintEvent, this,
                    &Widget_ModuleThumbOutput::paintRecallMuteSafeButton);
    }
    // The six addresses take slots 2 to 7.
    for (unsigned i = 0; i < sizeof kOutputSlots / sizeof kOutputSlots[0]; ++i)
        setParameterName(QString::fromLatin1(kOutputSlots[i]), 2 + i, true);
    m_ViewName = QStringLiteral("View_SelChOutput");
}

// Sets which keys exist for this bus: on the console product the stereo key for CH_CAT_AUX alone,
// otherwise both keys for CH_CAT_AUX_EXT alone. The recall safe key keeps the visibility the
// constructor gave it.
kerr_t Widget_ModuleThumbOutput::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_AbstractModuleThumb::setChInfo(channel);
    const int category = channel.getCategory();
    if (isConsoleProduct()) {
        if (m_Stereo != nullptr) m_Stereo->setVisible(category == OrvaneChInfo::CH_CAT_AUX);
        if (m_Sub != nullptr) m_Sub->hide();
    } else {
        if (m_Stereo != nullptr) m_Stereo->setVisible(category == OrvaneChInfo::CH_CAT_AUX_EXT);
        if (m_Sub != nullptr) m_Sub->setVisible(category == OrvaneChInfo::CH_CAT_AUX_EXT);
    }
    (void)refreshAddress(true);
    return 0;
}

// Serves the addresses in kOutputKeys. For example "#SEL_RECALL_SAFE/Target:0" becomes
// "/Setup/RecallSafe:0/KR:0/", then the short channel address, then "/Target:0". Neither
// placeholder contains the other, so the order of the two replacements does not matter.
bool Widget_ModuleThumbOutput::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    if (!m_Channel.isValid()) return true;
    address.replace(QStringLiteral("#SEL_CH"), stripthumb::fullAddress(m_Channel));
    address.replace(QStringLiteral("#SEL_RECALL_SAFE"),
                    QStringLiteral("/Setup/RecallSafe:0/KR:0/") + stripthumb::shortAddress(m_Channel));
    return false;
}

// The outputs are set to a plain "---" before the query, so they hold usable values on every
// return, including an error. An unpatched bus keeps the dashes and returns 0.
kerr_t Widget_ModuleThumbOutput::portText(QString& text, QColor& colour, bool& struck) const {
    text = QStringLiteral("---");
    colour = QColor(218, 218, 218);
    struck = false;
    OrvanePortInfo port(OrvanePortInfo::PORT_NONE, 0, 0);
    bool several = false;
    const kerr_t rc = OrvaneGUIHelper::getOutPortInfo(m_Channel, 0, port, several);
    if (rc < 0) return rc;
    if (port.getCategory() == OrvanePortInfo::PORT_NONE) return 0;
    // The plus sign tells that the channel feeds more ports than the one named.
    const QString name = QString::fromStdString(port.toString(4)) + (several ? QStringLiteral("+") : QString());
    if (port.isValid()) {
        text = name;
    } else if (port.getCategory() == OrvanePortInfo::PORT_DANTE_OUT) {
        // An invalid port still shows its name if it is a Dante output; any other invalid port
        // keeps the dashes.
        text = name;
        // On PRODUCT_RV8 the name stays in the normal colour and is not struck out.
        if (OrvaneChInfo::getProductType() != PRODUCT_RV8) {
            colour = QColor(QStringLiteral("gray"));
            struck = true;
        }
    }
    return 0;
}

kerr_t Widget_ModuleThumbOutput::drawOmniOut(QPainter& painter) {
    QString text;
    QColor colour;
    bool struck = false;
    const kerr_t rc = portText(text, colour, struck);
    // A failed query draws nothing, not even the dashes, and paintBody hands the error on.
    if (rc < 0) return rc;
    (void)DrawHelper::drawText(painter, QRect(QPoint(8, 23), QPoint(width() - 9, 37)), QString::fromLatin1(text.toLatin1()),
                               2, colour, Qt::AlignLeft | Qt::AlignVCenter, -1, nullptr, struck);
    return 0;
}

kerr_t Widget_ModuleThumbOutput::paintBody(QPainter& painter) { return drawOmniOut(painter); }

// The flag is only ever cleared here, when the shared painter returns false; after a successful
// paint it keeps the value the caller passed in.
void Widget_ModuleThumbOutput::paintRecallMuteSafeButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (!stripthumb::paintRecallSafeKey(widget)) returnConsumed = false;
}

}  // namespace ORVANE
