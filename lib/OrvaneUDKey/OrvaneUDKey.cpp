/*
 * Does the work that the key executors share: reading the key's setup texts, observing one model
 * and driving the key's LED. The constructor binds the two texts by panel kind and number, and
 * later calls read them afresh from the store. The collection has to be set before an address can
 * be observed, and a new observation replaces the old one. LED writes stop as soon as the store
 * reports DAW mode, which is looked up at each call and not remembered.
 */
#include "OrvaneUDKey/OrvaneUDKey.h"

#include <QCoreApplication>

#include "MMSFunc/MMSPathCache.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneGUI/OrvaneGUISystem.h"

namespace ORVANE {

namespace {

const kerr_t kUdKeyFail = (kerr_t)0x80000000;
const unsigned int kUdKeyConsoleSetup = 15;
const unsigned int kUdKeyStaticSetup = 4;
// LED states by LedPattern. The first four equal the pattern number, but LED_PATTERN4 is sent as
// state 9.
const uint32_t kUdKeyLedStates[5] = {0, 1, 2, 3, 9};
const char* const kUdKeyLedNames[OrvaneUDKey::kKeyCount] = {"UserDefinedKeyA", "UserDefinedKeyB",
                                                             "UserDefinedKeyC", "UserDefinedKeyD",
                                                             "UserDefinedKeyE", "UserDefinedKeyF"};

// Reads one number of the console setup. An unresolved path, a failed read and an invalid value
// all give 0, so a caller cannot tell them from a stored 0; DAW keys, for instance, then count as
// off.
uint32_t udKeySetupValue(const char* path) {
    // Read at every press (the DAW mode among them): each path resolved once.
    static MMSFUNC::MMSPathCache* paths = new MMSFUNC::MMSPathCache;
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress address;
    if (paths->bind(address, &fields, kUdKeyConsoleSetup, "ConsoleSetup", path) < 0 || !address.isResolved()) return 0;
    kerr_t status = 0;
    const KVariant value = address.getValue(&status);
    return status >= 0 && value.isValid() ? value.toUInt32() : 0u;
}

QString udKeyText(const MMSFUNC::MMSAddress& address) {
    if (!address.isResolved()) return QString();
    const KVariant value = address.getValue();
    return value.toString() != nullptr ? QString::fromUtf8(value.toString()) : QString();
}

// Either condition is enough: the DAW bank selected, or the DAW keys switched on in another bank.
bool udKeyDAWMode() {
    return OrvaneUDKey::getFaderBank() == OrvaneUDKey::kDAWFaderBank || OrvaneUDKey::isDAWKeysEnable();
}

}  // namespace

// A panel kind other than these two leaves both addresses unbound, and the text getters then
// return an empty string.
OrvaneUDKey::OrvaneUDKey(const UIWidgets::PanelId& id, unsigned int subId) : m_SubId(subId), m_PanelId(id) {
    const char* parameter2 = nullptr;
    const char* option = nullptr;
    if (id.function() == kKindUserDefinedKey) {
        parameter2 = "UserDefinedKeys/Bank/Key/Parameter2";
        option = "UserDefinedKeys/Bank/Key/Option";
    } else if (id.function() == kKindFootSwitch) {
        parameter2 = "FootSwitch/Bank/Port/Parameter2";
        option = "FootSwitch/Bank/Port/Option";
    }
    // DAW remote executors carry numbers up to 10: no key address past the
    // six keys.
    if (parameter2 == nullptr || (id.function() == kKindUserDefinedKey && id.number() >= kKeyCount)) return;
    MMSFUNC::FieldCollectionForKR fields;
    (void)m_Parameter2Address.setAddress(&fields, kUdKeyConsoleSetup, "ConsoleSetup", parameter2);
    (void)m_OptionAddress.setAddress(&fields, kUdKeyConsoleSetup, "ConsoleSetup", option);
    // The key or port is level 2; the others keep index 0.
    for (MMSFUNC::MMSAddress* a : {&m_Parameter2Address, &m_OptionAddress})
        if (a->isResolved() && a->setChVector(0, 0, id.number(), 0, 0) < 0) a->clear();
}

OrvaneUDKey::~OrvaneUDKey() {
    // The LED is addressed by name here instead of through the virtual setLED(), as the derived
    // part of the object is already gone in this destructor.
    if (!udKeyDAWMode() && m_PanelId.function() == kKindUserDefinedKey && m_PanelId.number() < kKeyCount)
        (void)OrvaneHUILEDAccessor::setLEDStatus(kUdKeyLedNames[m_PanelId.number()], 0, 0);
    (void)unsetObservedAddress();
}

kerr_t OrvaneUDKey::setLED(LedPattern pattern) {
    if (udKeyDAWMode()) return kUdKeyFail;
    if (m_PanelId.function() != kKindUserDefinedKey || (uint32_t)pattern > LED_PATTERN4 ||
        m_PanelId.number() >= kKeyCount)
        return kUdKeyFail;
    (void)OrvaneHUILEDAccessor::setLEDStatus(kUdKeyLedNames[m_PanelId.number()], kUdKeyLedStates[pattern], 0);
    return 0;
}

kerr_t OrvaneUDKey::setModelDataCollection(ModelFramework::IModelDataCollection* collection) {
    m_Collection = collection;
    return 0;
}

// The former observation ends before the lookup, so after an unknown address or a failed
// registration nothing is observed.
kerr_t OrvaneUDKey::setObservedAddress(const std::string& address) {
    if (m_Collection == nullptr) return kUdKeyFail;
    (void)unsetObservedAddress();
    ModelFramework::IModelData* model = nullptr;
    // The length passed includes the terminating null character.
    if (m_Collection->getModelData(model, address.c_str(), (unsigned long)address.size() + 1) >= 0 &&
        model != nullptr) {
        // getModelData() hands over a reference. It is kept in m_Observed only if the registration
        // succeeds, and given back at once otherwise.
        if (model->registerObserver(*this) >= 0)
            m_Observed = model;
        else
            (void)model->release();
    }
    return 0;
}

// Unregisters before releasing, because the model may not outlive the release. Clearing the
// pointer makes a second call harmless.
kerr_t OrvaneUDKey::unsetObservedAddress() {
    if (m_Observed != nullptr) {
        (void)m_Observed->unregisterObserver(*this);
        (void)m_Observed->release();
        m_Observed = nullptr;
    }
    return 0;
}

unsigned int OrvaneUDKey::getFaderBank() { return udKeySetupValue("FaderBank/SelectedBank"); }

bool OrvaneUDKey::isDAWKeysEnable() { return udKeySetupValue("DAWRemote/DAWRemoteKeys/Enable") != 0; }

OrvaneGUISystem* OrvaneUDKey::findGUIRoot() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return nullptr;
    // Returns the first match; the loop body runs at most once, and an empty list falls through to
    // null.
    for (OrvaneGUISystem* root : app->findChildren<OrvaneGUISystem*>(QStringLiteral("GUISystem"))) return root;
    return nullptr;
}

// An account index that cannot be read answers false, the same as any other account.
bool OrvaneUDKey::isGuestUser() {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress address(&fields, kUdKeyStaticSetup, "StaticSetup", "UserAccount/CurrentUserIndex");
    if (!address.isResolved()) return false;
    kerr_t status = 0;
    const KVariant value = address.getValue(&status);
    return status >= 0 && value.isValid() && value.toUInt32() == 1;
}

QString OrvaneUDKey::parameter2Text() const { return udKeyText(m_Parameter2Address); }

QString OrvaneUDKey::optionText() const { return udKeyText(m_OptionAddress); }

bool OrvaneUDKey::parseChannelText(const QString& text, uint32_t& packed) {
    packed = 0;
    // Ten digits are at most 9999999999, so the 64-bit sum below cannot overflow. Leading zeros
    // count towards the length.
    if (text.isEmpty() || text.size() > 10) return false;
    uint64_t value = 0;
    for (QChar c : text) {
        // Compares with ASCII digits, since a general Unicode digit test would also let through
        // digits of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        value = value * 10 + (uint64_t)(c.unicode() - '0');
    }
    // "1073741823" is 0x3FFFFFFF and passes; "1073741824" is one more and is refused, with packed
    // still 0.
    if (value > 0x3FFFFFFFu) return false;
    packed = (uint32_t)value;
    return true;
}

}  // namespace ORVANE
