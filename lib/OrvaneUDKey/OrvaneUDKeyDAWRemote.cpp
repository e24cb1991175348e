/*
 * Sends DAW transport and bank commands to the "MIDI" thread and shows their feedback on the key
 * LEDs. An object works in one of two ways: as a normal key, whose Parameter2 text picks a
 * transport function or whose sub id opens and closes the DAW remote view, or as an item of the
 * DAW bank after setDAWMode(). Feedback comes back through the observed model and dataChanged() to
 * updateLED(). The model collection must be set before initialize() or setDAWMode(), since both
 * start the observation.
 */
#include "OrvaneUDKey/OrvaneUDKeyDAWRemote.h"

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "TMS/AbstractMessage.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const kerr_t kUdDawFail = (kerr_t)0x80000000;
const unsigned int kUdDawConsoleSetup = 15;
const char kUdDawKeyMode[] = "DAWRemote/DAWRemoteKeys/KeyMode1_2";
const uint32_t kUdDawLedStates[5] = {0, 1, 2, 3, 9};

// One transport function: the Parameter2 text that selects it, the operation sent, and the address
// whose value lights the LED.
struct UdDawTransportRow {
    const char* parameter2;
    const char* operation;
    const char* feedback;
};
const UdDawTransportRow kUdDawTransport[7] = {
    {"Play", "PLAY", "/ConsoleStatus/DAWRemote:0/Transport:0/Play:0"},
    {"Stop", "STOP", "/ConsoleStatus/DAWRemote:0/Transport:0/Stop:0"},
    {"Rewind", "REW", "/ConsoleStatus/DAWRemote:0/Transport:0/REW:0"},
    {"Fast Forward", "FF", "/ConsoleStatus/DAWRemote:0/Transport:0/FF:0"},
    {"Rec", "REC", "/ConsoleStatus/DAWRemote:0/Transport:0/Rec:0"},
    {"Return to Zero", "RTZ", "/ConsoleStatus/DAWRemote:0/Transport:0/RTZ:0"},
    {"Loop", "LOOP", "/ConsoleStatus/DAWRemote:0/Transport:0/Loop:0"},
};

// When a DAW bank item's LED is written.
enum UdDawLedWhen { UD_DAW_MODE_NOT_1, UD_DAW_MODE_NOT_0, UD_DAW_ANY_MODE, UD_DAW_NEVER };
struct UdDawItemRow {
    const char* operation;  // null: none
    const char* feedback;   // null: none
    const char* led;        // null: none
    UdDawLedWhen when;
};
// Indexed by the item number, so the rows must stay in the order of the item enumeration. Keys A
// and B each serve two items, and the key mode decides between them: mode 0 lets the bank items
// write the LED, mode 1 the channel items.
const UdDawItemRow kUdDawItems[DAW_ITEM_COUNT] = {
    {"BANK_LEFT", "/ConsoleStatus/DAWRemote:0/Switch:0/BankDown:0", "UserDefinedKeyA", UD_DAW_MODE_NOT_1},
    {"BANK_RIGHT", "/ConsoleStatus/DAWRemote:0/Switch:0/BankUp:0", "UserDefinedKeyB", UD_DAW_MODE_NOT_1},
    {"CH_LEFT", "/ConsoleStatus/DAWRemote:0/Switch:0/ChannelDown:0", "UserDefinedKeyA", UD_DAW_MODE_NOT_0},
    {"CH_RIGHT", "/ConsoleStatus/DAWRemote:0/Switch:0/ChannelUp:0", "UserDefinedKeyB", UD_DAW_MODE_NOT_0},
    {"REW", "/ConsoleStatus/DAWRemote:0/Transport:0/REW:0", "UserDefinedKeyC", UD_DAW_ANY_MODE},
    {"FF", "/ConsoleStatus/DAWRemote:0/Transport:0/FF:0", "UserDefinedKeyD", UD_DAW_ANY_MODE},
    {"STOP", "/ConsoleStatus/DAWRemote:0/Transport:0/Stop:0", "UserDefinedKeyE", UD_DAW_ANY_MODE},
    {"PLAY", "/ConsoleStatus/DAWRemote:0/Transport:0/Play:0", "UserDefinedKeyF", UD_DAW_ANY_MODE},
    {nullptr, nullptr, nullptr, UD_DAW_NEVER},
    {"LOOP", nullptr, nullptr, UD_DAW_NEVER},
    {"REC", nullptr, nullptr, UD_DAW_NEVER},
};

}  // namespace

OrvaneUDKeyDAWRemote::OrvaneUDKeyDAWRemote(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKey(id, subId) {}

// For a normal key, finds the transport function by an exact match of the Parameter2 text. With no
// match the index stays -1, nothing new is observed, and a press with sub id 0 fails.
kerr_t OrvaneUDKeyDAWRemote::initialize() {
    // A DAW bank item observes its item's feedback from setDAWMode on.
    if (m_DAWMode) return updateLED();
    m_TransportIndex = -1;
    const QString parameter2 = parameter2Text();
    for (int i = 0; i < 7 && !parameter2.isEmpty(); ++i) {
        if (parameter2 == QLatin1String(kUdDawTransport[i].parameter2)) {
            m_TransportIndex = i;
            (void)setObservedAddress(kUdDawTransport[i].feedback);
            break;
        }
    }
    (void)updateLED();
    return 0;
}

void OrvaneUDKeyDAWRemote::dataChanged(const ModelFramework::IModelData&, unsigned int) { (void)updateLED(); }

// Binds the object to a DAW item and observes that item's feedback; an item without feedback ends
// any earlier observation. The LED is not written here but by initialize() or the next change.
kerr_t OrvaneUDKeyDAWRemote::setDAWMode(bool on, DAWREMOTEONLY_UDKEY_CMD item) {
    m_DAWMode = on;
    m_DAWItem = (unsigned int)item;
    if (m_DAWItem < DAW_ITEM_COUNT && kUdDawItems[m_DAWItem].feedback != nullptr)
        (void)setObservedAddress(kUdDawItems[m_DAWItem].feedback);
    else
        (void)unsetObservedAddress();
    return 0;
}

kerr_t OrvaneUDKeyDAWRemote::press() {
    if (!m_DAWMode) return sendEventNormalBank(1);
    // An item without an operation does nothing on the press; the key mode item acts on its
    // release.
    if (m_DAWItem >= DAW_ITEM_COUNT || kUdDawItems[m_DAWItem].operation == nullptr) return kUdDawFail;
    return sendMessage(kUdDawItems[m_DAWItem].operation, 1);
}

kerr_t OrvaneUDKeyDAWRemote::release() { return m_DAWMode ? sendEventDAWBank(0) : sendEventNormalBank(0); }

// Sub id 0 is a transport key and sends both press and release. Any other sub id toggles the DAW
// remote view, lighting the LED on the press and acting on the release.
kerr_t OrvaneUDKeyDAWRemote::sendEventNormalBank(unsigned int state) {
    OrvaneGUISystem* root = findGUIRoot();
    if (root == nullptr) return kUdDawFail;
    if (m_SubId == 0) {
        if (m_TransportIndex < 0 || m_TransportIndex >= 7) return kUdDawFail;
        return sendMessage(kUdDawTransport[m_TransportIndex].operation, state);
    }
    if (state == 1) {
        (void)OrvaneUDKey::setLED(LED_ON);
        return kUdDawFail;
    }
    QString active;
    const bool shown = root->findActiveView(active) && active == QLatin1String("View_DAWRemote");
    OrvaneChStripCollection* strips = root->getChStripCollection();
    // Refused before the LED is touched: the view is not open, and without the strip collection it
    // cannot be opened either.
    if (!shown && strips == nullptr) return kUdDawFail;
    // Off before the DAW remote bank is selected: in that bank the key's LED
    // belongs to a DAW item and would stay lit.
    (void)OrvaneUDKey::setLED(LED_OFF);
    // An open view is closed; otherwise the DAW fader bank is selected.
    if (shown) return root->sendCloseViewEvent(QStringLiteral("LayerMain"), QStringLiteral("View_DAWRemote"), true);
    return strips->setFaderBankMode((FaderBank::KindOfFaderBank)kDAWFaderBank);
}

kerr_t OrvaneUDKeyDAWRemote::sendEventDAWBank(unsigned int state) {
    if (m_DAWItem >= DAW_ITEM_COUNT) return kUdDawFail;
    if (m_DAWItem != DAW_KEY_MODE) return sendMessage(kUdDawItems[m_DAWItem].operation, state);
    // The mode changes on the release only, so one press and release switches it once.
    if (state == 1) return kUdDawFail;
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress mode(&fields, kUdDawConsoleSetup, "ConsoleSetup", kUdDawKeyMode);
    if (!mode.isResolved()) return kUdDawFail;
    kerr_t status = 0;
    const KVariant value = mode.getValue(&status);
    // An unreadable mode is left alone, as taking it for 0 would write 1 over whatever is stored.
    if (status < 0 || !value.isValid()) return kUdDawFail;
    // Swaps the two modes: 0 becomes 1, and any other value becomes 0.
    return mode.setValue(KVariant(value.toUInt32() == 0 ? 1 : 0), 0, 0, 0, 0, 0);
}

// Packs the operation and the key state, 1 for pressed and 0 for released, into a user message for
// the "MIDI" thread. The caller gets the result of the sending, not of the command.
kerr_t OrvaneUDKeyDAWRemote::sendMessage(const char* operation, unsigned int state) {
    if (operation == nullptr) return kUdDawFail;
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", "DAW_EVENT");
    (void)m.addData("Operation", operation);
    (void)m.addData("State", state);
    TMS::AbstractThread* midi = TMS::getThreadByName("MIDI");
    // A thread that is still starting only causes a warning; the message is sent to it all the
    // same.
    if (!midi->isNull() && midi->getStatus() <= TMS::OPENING)
        K_LOG("[W] OrvaneUDKeyDAWRemote::sendMessage - \"MIDI\" is not running yet\n");
    // Never wait on the GUI thread: a full queue drops the command.
    const kerr_t sent = midi->isNull() ? kUdDawFail : midi->sendMessage(m);
    if (KLIB_FAILED(sent))
        K_LOG("[E] OrvaneUDKeyDAWRemote::sendMessage Fail DAW_EVENT %s (0x%08x)\n", operation, (unsigned int)sent);
    return sent;
}

// Gives 0 when the setting cannot be resolved, so the bank items then own keys A and B.
unsigned int OrvaneUDKeyDAWRemote::getKeyMode1_2() {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress mode(&fields, kUdDawConsoleSetup, "ConsoleSetup", kUdDawKeyMode);
    return mode.isResolved() ? mode.getValue().toUInt32() : 0u;
}

// Shows the observed feedback on the LED. Without a model or a valid value the LED keeps its
// state.
kerr_t OrvaneUDKeyDAWRemote::updateLED() {
    if (m_Observed == nullptr) return 0;
    const KVariant value = m_Observed->value(false, nullptr, nullptr);
    if (!value.isValid()) return 0;
    // Exactly 1 means lit; any other value, 2 for instance, switches the LED off.
    const LedPattern pattern = value.toUInt32() == 1 ? LED_ON : LED_OFF;
    if (m_DAWMode) {
        if (getFaderBank() == kDAWFaderBank || isDAWKeysEnable()) return setLED(pattern);
        return 0;
    }
    // Outside the DAW bank a normal key shows its own state. If the DAW keys are on in that bank,
    // the base setLED() still refuses, as this counts as DAW mode too.
    if (getFaderBank() != kDAWFaderBank) return OrvaneUDKey::setLED(pattern);
    return 0;
}

kerr_t OrvaneUDKeyDAWRemote::setLED(LedPattern pattern) {
    // A DAW item cannot use the base method, which refuses to write in DAW mode. The LED below
    // comes from the item's row and not from the key number.
    if (!m_DAWMode) return OrvaneUDKey::setLED(pattern);
    if (m_PanelId.function() != kKindUserDefinedKey || (uint32_t)pattern > LED_PATTERN4 || m_DAWItem >= DAW_ITEM_COUNT)
        return kUdDawFail;
    const UdDawItemRow& row = kUdDawItems[m_DAWItem];
    const unsigned int mode = getKeyMode1_2();
    // With key mode 1, BANK_LEFT leaves key A alone and CH_LEFT writes it. An item whose LED
    // belongs to the other mode still returns 0, as nothing went wrong.
    const bool shown = (row.when == UD_DAW_MODE_NOT_1 && mode != 1) || (row.when == UD_DAW_MODE_NOT_0 && mode != 0) ||
                       row.when == UD_DAW_ANY_MODE;
    if (shown && row.led != nullptr) (void)OrvaneHUILEDAccessor::setLEDStatus(row.led, kUdDawLedStates[pattern], 0);
    return 0;
}

}  // namespace ORVANE
