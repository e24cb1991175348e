/*
 * Builds the network settings page from a widget table and shows one network at a time: tab 0 is
 * the console network, tab 1 the Dante one. The selected tab decides which interface is read, and
 * addresses are read afresh on refresh and on each paint of an address field. Edits are not made
 * here: a press checks the user's right, then opens a dialog or keyboard view with the current
 * values as options. Released buttons lock the page's keys for a short time, until a timer or a
 * reopening frees them. The unit name and PIN come instead from two parameters bound to model
 * slots.
 */
#include "OrvaneGUI/Setting/View_SettingNetwork.h"

#include <QApplication>
#include <QEasingCurve>
#include <QPainter>
#include <QStyle>

#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory NetF;
typedef View_SettingNetwork NetV;
using UIWidgets::PAButton;
using UIWidgets::PaintStateInfo;

// One right covers tabs, mode keys and fields alike; isNetworkPermitted is the place where it is
// tested.
const unsigned int kNetworkRight = 13;
// Both mode keys are bound to this one parameter, which is how they light in opposition.
const char kNetMode[] = "/ConsoleStatus/GUI:0/View_SettingNetwork:0/Mode:0";
const char kNetDeviceName[] = "/StaticSetup/Network:0/DeviceName:0";
const char kNetPIN[] = "/Setup/CommSession:0/Corblet:0/Password:0";
// The address fields switch to the second image under DHCP, when they can't be edited; the unit
// name and PIN fields keep the first.
const char kNetTextBox[] = ":/Common/TextBox/textbox_bg";
const char kNetTextBoxStatic[] = ":/Common/TextBox/textbox_static";

// Shown on the mixer-control tab only: the unit name and PIN rows.
const unsigned int changeVisibleList[] = {0x8005, 0x8006, 0x800A, 0x800B};

// The panel spans y 74 to 414, so the tabs, at y 60 and 36 high, overlap its top edge by 22
// pixels.
const UIWidgets::PABaseData kNetBackground = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                               ":/Setting/Network/network_bg"}};

// State 0 is the unlit tab and state 1 the lit one, the numbers showTab passes to changeState. The
// side letter picks the left or right end image so that the two tabs read as one bar.
#define NET_TAB(name, title, side)                                                                                \
    const UIWidgets::PAButtonData name = {                                                                        \
        PAButton::Select,                                                                                         \
        false,                                                                                                    \
        title,                                                                                                    \
        Qt::AlignCenter,                                                                                          \
        2,                                                                                                        \
        {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                       \
          ":/Common/Button/bt_tab_" side "_off", ":/Common/Button/bt_tab_" side "_off_handled"},                  \
         {KVariant(1), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                        \
          ":/Common/Button/bt_tab_" side "_on", ":/Common/Button/bt_tab_" side "_on_handled"}},                   \
        0}
NET_TAB(kNetMixerTab, "For Mixer Control", "l");
NET_TAB(kNetDeviceTab, "For Device Control", "r");
#undef NET_TAB

// The mode parameter's value lights "Static IP" at 1 and "DHCP" at 0.
#define NET_MODE(name, title, side, offValue, onValue)                                                            \
    const UIWidgets::PAButtonData name = {                                                                        \
        PAButton::Select,                                                                                         \
        true,                                                                                                     \
        title,                                                                                                    \
        Qt::AlignCenter,                                                                                          \
        2,                                                                                                        \
        {{KVariant(offValue), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                \
          ":/Common/Button/bt_" side "_off", ":/Common/Button/bt_" side "_off_handled"},                          \
         {KVariant(onValue), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                  \
          ":/Common/Button/bt_" side "_on", ":/Common/Button/bt_" side "_on_handled"}},                           \
        0}
// The first value belongs to the unlit state and the second to the lit one. With the parameter at
// 0, this key matches its state 0 and is dark, while the DHCP key, built with 1 and 0, matches its
// state 1 and is lit.
NET_MODE(kNetStaticKey, "Static IP", "r", 0u, 1u);
NET_MODE(kNetDhcpKey, "DHCP", "l", 1u, 0u);
#undef NET_MODE

// The five value fields share this record. Its text stays empty because the delegated paint
// handlers draw both the box and the current value.
const UIWidgets::PAButtonData kNetField = {
    PAButton::Push,
    false,
    "",
    Qt::AlignLeft | Qt::AlignVCenter,
    1,
    {{KVariant(0), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, kNetTextBox, kNetTextBox},
     {}},
    0};

#define NET_LABEL(name, text)                                                                                     \
    const UIWidgets::PALabelData name = {false, 12, "#bebebe", Qt::AlignRight | Qt::AlignVCenter, text,             \
                                         {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}}
NET_LABEL(kNetIPLabel, "IP Address");
NET_LABEL(kNetMaskLabel, "Subnet Mask");
NET_LABEL(kNetGatewayLabel, "Gateway");
NET_LABEL(kNetUnitLabel, "Unit Name");
NET_LABEL(kNetPINLabel, "PIN for Pendrel");
#undef NET_LABEL
const UIWidgets::PALabelData kNetNote = {false, 4, "#a0a0a0", Qt::AlignCenter,
                                         "DEVICE CONTROL and MIXER CONTROL IP Address must be in different Subnets",
                                         {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};

// Fills in the columns this page uses and leaves the others null or false, so a table row reads as
// type, tag, rectangle, parameter, clickable and record.
#define NET_ROW(type, tag, x, y, w, h, param, clickable, record)                                                  \
    {NetF::type, nullptr, tag, x, y, w, h, param, nullptr, nullptr, clickable, false, false, nullptr, nullptr,   \
     record, nullptr}
// Tabs and mode keys each meet at x 400 with a 2 pixel gap (211 + 188 = 399, next at 401). Field
// rows are 48 high from y 143, and the last ends at 383, just above the note at 385. Unit name and
// PIN are the bottom two rows, so hiding them on the device tab leaves no hole between the others.
const NetF::WidgetData kNetWidgets[] = {
    NET_ROW(WT_BASE, 0, 60, 74, 670, 340, nullptr, false, &kNetBackground),
    NET_ROW(WT_BUTTON, NetV::TAG_MIXER_TAB, 211, 60, 188, 36, nullptr, true, &kNetMixerTab),
    NET_ROW(WT_BUTTON, NetV::TAG_DEVICE_TAB, 401, 60, 188, 36, nullptr, true, &kNetDeviceTab),
    NET_ROW(WT_BUTTON, NetV::TAG_STATIC_IP, 401, 105, 146, 36, kNetMode, true, &kNetStaticKey),
    NET_ROW(WT_BUTTON, NetV::TAG_DHCP, 253, 105, 146, 36, kNetMode, true, &kNetDhcpKey),
    NET_ROW(WT_LABEL, 0x8007, 62, 143, 180, 48, nullptr, false, &kNetIPLabel),
    NET_ROW(WT_LABEL, 0x8008, 62, 191, 180, 48, nullptr, false, &kNetMaskLabel),
    NET_ROW(WT_LABEL, 0x8009, 62, 239, 180, 48, nullptr, false, &kNetGatewayLabel),
    NET_ROW(WT_LABEL, 0x800A, 62, 287, 180, 48, nullptr, false, &kNetUnitLabel),
    NET_ROW(WT_LABEL, 0x800B, 62, 335, 180, 48, nullptr, false, &kNetPINLabel),
    NET_ROW(WT_BUTTON, NetV::TAG_IP_ADDRESS, 259, 143, 295, 48, nullptr, true, &kNetField),
    NET_ROW(WT_BUTTON, NetV::TAG_SUBNET_MASK, 259, 191, 295, 48, nullptr, true, &kNetField),
    NET_ROW(WT_BUTTON, NetV::TAG_GATEWAY, 259, 239, 295, 48, nullptr, true, &kNetField),
    NET_ROW(WT_BUTTON, NetV::TAG_UNIT_NAME, 259, 287, 295, 48, nullptr, true, &kNetField),
    NET_ROW(WT_BUTTON, NetV::TAG_PIN, 259, 335, 295, 48, nullptr, true, &kNetField),
    NET_ROW(WT_LABEL, 0, 60, 385, 670, 20, nullptr, false, &kNetNote),
    {}};
#undef NET_ROW

// Not the exact opposite of isNetworkDual: a product type other than these two answers false to
// both.
bool isNetworkSingle() { return OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8S; }
bool isNetworkDual() { return OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8; }

// One snapshot of an interface. The address fields blink when differs is set in static mode; a
// status of 0 or more means the read succeeded.
struct NetworkReading {
    bool linkUp = false, dhcp = true, differs = false;
    OrvaneNetworkSettings::IPv4Address address, mask, gateway;
    kerr_t status = kFail;
};

// Tab 1 selects the Dante settings and Ethernet port 1; any other value falls back to the console
// settings and port 0. The id and the port must change together, or one network's settings object
// would be asked about the other's interface.
NetworkReading readNetwork(int tab) {
    NetworkReading r;
    const OrvaneNetworkSettings::NetworkId id =
        tab == 1 ? OrvaneNetworkSettings::NETWORK_DANTE : OrvaneNetworkSettings::NETWORK_CONSOLE;
    // Held in a local because the call below takes a plain character pointer, which must stay
    // valid while it runs.
    const std::string ifName = OrvaneProductInfo::getInstance()->etherPort((EtherPortId)(tab == 1 ? 1 : 0));
    r.status = OrvaneNetworkSettings::getInstance(id).GetIPSettings(ifName.c_str(), r.linkUp, r.dhcp, r.differs,
                                                                    r.address, r.mask, r.gateway);
    return r;
}

QString dotted(const OrvaneNetworkSettings::IPv4Address& a) { return QString::fromStdString(a.get()); }

}  // namespace

// The widgets must exist before the loop can find and connect them, and the mode and address
// button pointers must be set before updateAddresses runs at the end. The buttons are direct
// children of the view, so Qt deletes them with it and the members merely point at them.
View_SettingNetwork::View_SettingNetwork(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent), m_BlinkTimeLine(2000, this) {
    setObjectName(QStringLiteral("View_SettingNetwork"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_network"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kNetWidgets);
    // The sine curve runs from 0 up to 1 and back to 0 within each 2000 ms pass, so the blink has
    // no jump where one pass meets the next. A loop count of 0 repeats until stop is called; the
    // interval of 100 ms gives about 20 repaints a pass.
    m_BlinkTimeLine.setUpdateInterval(100);
    m_BlinkTimeLine.setLoopCount(0);
    m_BlinkTimeLine.setEasingCurve(QEasingCurve::SineCurve);
    // Single shot: each lock ends once, and starting the timer again while it runs begins the full
    // interval anew.
    m_LockTimer.setSingleShot(true);
    m_LockTimer.setInterval(kLockMs);
    (void)connect(&m_LockTimer, &QTimer::timeout, this, &View_SettingNetwork::timeoutButtonDisable);
    // Sorts the buttons by tag and connects each kind to its handlers. Labels and the background
    // are not PAButtons, so they are passed over here.
    for (PAButton* b : findChildren<PAButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        const unsigned int tag = b->tag();
        if (tag == TAG_MIXER_TAB) {
            m_MixerControlTab = b;
            (void)b->changeState(1, false);
            (void)connect(b, &PAButton::pressed, this, &View_SettingNetwork::pressButton);
        } else if (tag == TAG_DEVICE_TAB) {
            m_DeviceControlTab = b;
            // A single-network product has no second network to show, so its device tab is
            // disabled and left unconnected. eventOpen applies the same rule to bookmarks.
            if (isNetworkSingle()) {
                b->setEnabled(false);
            } else {
                (void)b->changeState(0, false);
                (void)connect(b, &PAButton::pressed, this, &View_SettingNetwork::pressButton);
            }
        } else if (tag == TAG_STATIC_IP || tag == TAG_DHCP) {
            (tag == TAG_STATIC_IP ? m_StaticIPButton : m_DhcpButton) = b;
            (void)connect(b, &PAButton::confirmStateChange, this, &View_SettingNetwork::confirmStateChange);
            (void)connect(b, &PAButton::released, this, &View_SettingNetwork::releaseButton);
        } else if (tag >= TAG_IP_ADDRESS && tag <= TAG_GATEWAY) {
            (void)connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this,
                          &View_SettingNetwork::paintButtonIPAddress);
            (void)connect(b, &PAButton::released, this, &View_SettingNetwork::releaseButton);
            (void)connect(&m_BlinkTimeLine, &QTimeLine::valueChanged, b, [b](qreal) { b->update(); });
        } else if (tag == TAG_UNIT_NAME || tag == TAG_PIN) {
            (void)connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingNetwork::paintButtonText);
            (void)connect(b, &PAButton::released, this, &View_SettingNetwork::releaseButton);
        }
    }
    // Binding these slots is what lets getDeviceName and getPIN read their values and
    // modelValueChanged repaint the matching field.
    setParameterName(QLatin1String(kNetDeviceName), SLOT_DEVICE_NAME, false);
    setParameterName(QLatin1String(kNetPIN), SLOT_PIN, false);
    (void)updateAddresses();
}

View_SettingNetwork::~View_SettingNetwork() = default;

// A refusal also raises the warning message, so call this in answer to a user's action and not
// merely to query the right.
bool View_SettingNetwork::isNetworkPermitted() const {
    if (OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kNetworkRight, 0)) return true;
    (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
    return false;
}

// Gives an empty string when the slot holds no valid value or no text. The variant stays in scope
// until its text has been converted.
QString View_SettingNetwork::getDeviceName() const {
    const KVariant v = modelValue(SLOT_DEVICE_NAME);
    const char* text = v.isValid() ? v.toString() : nullptr;
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

QString View_SettingNetwork::getPIN() const {
    // The PIN itself is never shown: only whether one is set.
    const KVariant v = modelValue(SLOT_PIN);
    const char* text = v.isValid() ? v.toString() : nullptr;
    if (text == nullptr || text[0] == '\0') return QString();
    // Four characters whatever the PIN's length, in the style's own password character, so the
    // field doesn't reveal the length either.
    const QChar mask(QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter));
    return QString(4, mask);
}

// Brings the mode keys and address fields in line with the selected tab's network. It also stores
// m_ShowsDHCP, which painting and setEnabledButtons use later, so run it after the tab changes.
kerr_t View_SettingNetwork::updateAddresses() {
    const NetworkReading r = readNetwork(m_SelectedTab);
    m_ShowsDHCP = r.dhcp;
    const OrvaneNetworkSettings::NetworkId id =
        m_SelectedTab == 1 ? OrvaneNetworkSettings::NETWORK_DANTE : OrvaneNetworkSettings::NETWORK_CONSOLE;
    const bool busy = OrvaneNetworkSettings::getInstance(id).isBusy();
    if (m_StaticIPButton != nullptr) {
        (void)m_StaticIPButton->changeState(m_ShowsDHCP ? 0 : 1, false);
        // While the network settings are busy, neither mode key is enabled. This is a different
        // flag from the clickable one that setEnabledButtons sets for the lock.
        m_StaticIPButton->setEnabled(!busy);
        m_StaticIPButton->update();
    }
    if (m_DhcpButton != nullptr) {
        (void)m_DhcpButton->changeState(m_ShowsDHCP ? 1 : 0, false);
        m_DhcpButton->setEnabled(!busy);
        m_DhcpButton->update();
    }
    // Counts through the tags, so address, mask and gateway must keep consecutive values. Under
    // DHCP the fields still show their values but can't be clicked.
    for (unsigned int tag = TAG_IP_ADDRESS; tag <= TAG_GATEWAY; ++tag)
        if (UIWidgets::PAWidget* w = findChildByTag(tag, 0xFFFFFFFF)) {
            w->setClickable(!m_ShowsDHCP);
            w->update();
        }
    return 0;
}

void View_SettingNetwork::changeVisible(bool visible) {
    for (unsigned int tag : changeVisibleList)
        if (UIWidgets::PAWidget* w = findChildByTag(tag, 0xFFFFFFFF)) w->setVisible(visible);
}

// Locks or frees the buttons whose tag carries a TAG_LOCKED bit. Locking starts the timer that
// frees them again, and freeing stops it, so no late timeout follows an early release.
void View_SettingNetwork::setEnabledButtons(bool enabled) {
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<PAButton*>(w) == nullptr || (w->tag() & TAG_LOCKED) == 0) continue;
        const bool address = w->tag() >= TAG_IP_ADDRESS && w->tag() <= TAG_GATEWAY;
        // Freeing must not open the address fields under DHCP: there, enabled is true but an
        // address field still gets false, while the unit name field gets true.
        w->setClickable(enabled && !(address && m_ShowsDHCP));
    }
    if (enabled)
        m_LockTimer.stop();
    else
        m_LockTimer.start();
}

void View_SettingNetwork::timeoutButtonDisable() { setEnabledButtons(true); }

// Sets the tab keys, the rows and m_SelectedTab but reads no addresses. Callers follow it with
// eventRefresh, or the fields would keep the clickable state and mode of the previous network.
void View_SettingNetwork::showTab(int tab) {
    if (m_MixerControlTab != nullptr) (void)m_MixerControlTab->changeState(tab == 0 ? 1 : 0, false);
    if (m_DeviceControlTab != nullptr) (void)m_DeviceControlTab->changeState(tab == 1 ? 1 : 0, false);
    changeVisible(tab == 0);
    m_SelectedTab = tab;
}

// The right is checked before anything changes, so a refused press leaves the selected tab and its
// rows as they were.
void View_SettingNetwork::pressButton(PAButton* pButton) {
    if (pButton == nullptr) return;
    if (!isNetworkPermitted()) return;
    if (pButton->tag() == TAG_DEVICE_TAB)
        showTab(1);
    else if (pButton->tag() == TAG_MIXER_TAB)
        showTab(0);
    else
        return;
    (void)eventRefresh();
}

// Pressing the key that is already lit does nothing. Otherwise a view is opened to carry the
// change further, and the keys are set from the network's actual mode in updateAddresses.
void View_SettingNetwork::confirmStateChange(PAButton* pButton, bool& returnConsumed) {
    if (pButton == nullptr || pButton->isOnState()) return;
    if (!isNetworkPermitted()) {
        returnConsumed = false;
        return;
    }
    if (pButton->tag() == TAG_DHCP) {
        UIWidgets::ViewOptions o;
        o.insert(QStringLiteral("_ConfirmMode"), QStringLiteral("ChangeDHCP"));
        o.insert(QStringLiteral("_ViewName"), objectName());
        // The dialog reads the key spelled so.
        o.insert(QStringLiteral("_NetwokId"), m_SelectedTab);
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmNetwork"), o, true);
        returnConsumed = false;
    } else if (pButton->tag() == TAG_STATIC_IP) {
        // Switching to static starts from the default addresses rather than the current ones, with
        // index 0, the IP address.
        showStaticIPSetting(0, true);
        returnConsumed = false;
    }
}

// Opens the address keyboard for the selected network. The index is the field's distance from
// TAG_IP_ADDRESS: 0 for the address, 1 for the mask, 2 for the gateway.
void View_SettingNetwork::showStaticIPSetting(unsigned int index, bool useDefaults) {
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_ParameterIndex"), index);
    o.insert(QStringLiteral("_ViewName"), objectName());
    o.insert(QStringLiteral("_NetworkId"), (unsigned int)m_SelectedTab);
    bool read = false;
    if (!useDefaults) {
        const NetworkReading r = readNetwork(m_SelectedTab);
        // On a failed read the flag stays false, and the defaults further down fill the same three
        // options, so the keyboard receives them in either case.
        if (r.status >= 0) {
            read = true;
            o.insert(QStringLiteral("_IPAddress"), dotted(r.address));
            o.insert(QStringLiteral("_SubnetMask"), dotted(r.mask));
            o.insert(QStringLiteral("_GatewayAddress"), dotted(r.gateway));
        }
    }
    // The keyboard keeps the two networks in different subnets only when it
    // knows the other's address, defaults or not.
    if (isNetworkDual()) {
        // Reads the tab that is not selected. If that fails the option is left out rather than
        // sent empty.
        const NetworkReading other = readNetwork(m_SelectedTab == 1 ? 0 : 1);
        if (other.status >= 0) o.insert(QStringLiteral("_OtherIPAddress"), dotted(other.address));
    }
    // The two default sets differ in the third octet, so under the 24-bit mask they lie in
    // different subnets, as the note on the page demands.
    if (!read) {
        const bool device = m_SelectedTab == 1;
        o.insert(QStringLiteral("_IPAddress"), device ? QStringLiteral("192.168.0.2") : QStringLiteral("192.168.1.2"));
        o.insert(QStringLiteral("_SubnetMask"), QStringLiteral("255.255.255.0"));
        o.insert(QStringLiteral("_GatewayAddress"),
                 device ? QStringLiteral("192.168.0.1") : QStringLiteral("192.168.1.1"));
    }
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardNetwork"), o, true);
}

// Opens the editor that belongs to the field. The mode keys pass through here too but open
// nothing, since confirmStateChange has done so; for them this just starts the lock.
void View_SettingNetwork::releaseButton(PAButton* pButton) {
    if (pButton == nullptr) return;
    if (!isNetworkPermitted()) return;
    const unsigned int tag = pButton->tag();
    // Relies on the order of the tag values: the mode keys through to the PIN must lie within this
    // range, and the tabs outside it or they would be locked as well.
    if (tag < TAG_STATIC_IP || tag > TAG_PIN) return;
    if (tag == TAG_UNIT_NAME)
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardUnitname"), UIWidgets::ViewOptions(), true);
    else if (tag == TAG_PIN)
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardPIN"), UIWidgets::ViewOptions(), true);
    else if (tag >= TAG_IP_ADDRESS)
        showStaticIPSetting(tag - TAG_IP_ADDRESS, false);
    // Locks after the view has been requested, so a quick second tap doesn't request another one.
    setEnabledButtons(false);
}

// Draws a field and also drives the blinking. Each tick of the time line repaints the fields,
// which rereads the settings here, so the blinking ends by itself on the first paint that finds
// nothing pending.
void View_SettingNetwork::paintButtonIPAddress(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (widget == nullptr) return;
    returnConsumed = true;
    QPainter p(widget);
    const QRect all(0, 0, widget->width(), widget->height());
    (void)UIWidgets::DrawHelper::drawImage9Parts(p, all, QLatin1String(m_ShowsDHCP ? kNetTextBoxStatic : kNetTextBox),
                                                 25, 25, 25, 25);
    const NetworkReading r = readNetwork(m_SelectedTab);
    // Static settings that differ count as pending; under DHCP a difference is ignored.
    const bool pending = !r.dhcp && r.differs;
    if (pending && m_BlinkTimeLine.state() != QTimeLine::Running)
        m_BlinkTimeLine.start();
    else if (!pending && m_BlinkTimeLine.state() == QTimeLine::Running)
        m_BlinkTimeLine.stop();
    const unsigned int tag = widget->tag();
    const QString text = dotted(tag == TAG_IP_ADDRESS ? r.address : tag == TAG_SUBNET_MASK ? r.mask : r.gateway);
    // Set after the box is drawn, so just the text fades. A curve value of 0 gives opacity 1.0,
    // 0.5 gives 0.65 and 1 gives 0.3, the same dimness a disabled field has.
    if (!widget->isEnabled())
        p.setOpacity(0.3);
    else if (m_BlinkTimeLine.state() == QTimeLine::Running)
        p.setOpacity((1.0 - m_BlinkTimeLine.currentValue()) * 0.7 + 0.3);
    (void)UIWidgets::DrawHelper::drawText(p, all.adjusted(20, 0, -20, 0), text, 13, QColor(QStringLiteral("#FFFFFF")),
                                          Qt::AlignLeft | Qt::AlignVCenter);
}

// Shared by the unit name and PIN fields; the tag chooses the text. Neither blinks, and the
// dimming again leaves the box at full strength.
void View_SettingNetwork::paintButtonText(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (widget == nullptr) return;
    returnConsumed = true;
    QPainter p(widget);
    const QRect all(0, 0, widget->width(), widget->height());
    (void)UIWidgets::DrawHelper::drawImage9Parts(p, all, QLatin1String(kNetTextBox), 25, 25, 25, 25);
    if (!widget->isEnabled()) p.setOpacity(0.3);
    const QString text = widget->tag() == TAG_UNIT_NAME ? getDeviceName() : getPIN();
    (void)UIWidgets::DrawHelper::drawText(p, all.adjusted(20, 0, -20, 0), text, 13, QColor(QStringLiteral("#FFFFFF")),
                                          Qt::AlignLeft | Qt::AlignVCenter);
}

// The base class handles the change first and its result is returned. Tag 0 stands for a slot
// without a field of its own, for which no repaint is needed.
kerr_t View_SettingNetwork::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractSetting::modelValueChanged(index, data);
    const unsigned int tag = index == SLOT_DEVICE_NAME ? (unsigned int)TAG_UNIT_NAME : index == SLOT_PIN ? (unsigned int)TAG_PIN : 0u;
    if (tag != 0)
        if (UIWidgets::PAWidget* w = findChildByTag(tag, 0xFFFFFFFF)) w->update();
    return r;
}

// A bookmark reopens the page on its saved tab, provided the base class opened it with result 0.
// Other openings keep the tab last selected.
kerr_t View_SettingNetwork::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSetting::eventOpen(rect, options);
    if (r == 0 && options.value(QStringLiteral("_Reason")).toString() == QLatin1String("Bookmark") &&
        options.contains(QStringLiteral("_SelectTab"))) {
        // A value that isn't a number converts to 0, and whatever isn't 1 ends as tab 0, so a
        // bookmark made with tab 1 opens tab 0 on a single-network product.
        unsigned int tab = options.value(QStringLiteral("_SelectTab")).toUInt();
        if (isNetworkSingle()) tab = 0;
        showTab(tab == 1 ? 1 : 0);
        (void)eventRefresh();
    }
    // Clears a lock left from before. It comes after the refresh because it needs the current
    // m_ShowsDHCP to decide on the address fields.
    setEnabledButtons(true);
    return r;
}

kerr_t View_SettingNetwork::eventRefresh() {
    const kerr_t r = View_AbstractSetting::eventRefresh();
    (void)updateAddresses();
    update();
    return r;
}

// The endless time line must be stopped here, or it would go on ticking for a closed page.
// Stopping the lock timer leaves locked buttons as they are; eventOpen frees them next time.
kerr_t View_SettingNetwork::eventClose() {
    if (m_BlinkTimeLine.state() == QTimeLine::Running) m_BlinkTimeLine.stop();
    m_LockTimer.stop();
    return View_AbstractSetting::eventClose();
}

kerr_t View_SettingNetwork::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("NETWORK");
    return 0;
}

// Saves the tab under the key that eventOpen reads back.
kerr_t View_SettingNetwork::getBookmarkOptions(UIWidgets::ViewOptions& out) const {
    out.insert(QStringLiteral("_SelectTab"), m_SelectedTab);
    return 0;
}

// No widget gets the focus by default: whichever child holds it is cleared, then the view itself.
// Fails without touching anything when this isn't the focused view.
kerr_t View_SettingNetwork::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    for (QWidget* w : findChildren<QWidget*>())
        if (w->hasFocus()) w->clearFocus();
    clearFocus();
    return 0;
}

}  // namespace ORVANE
