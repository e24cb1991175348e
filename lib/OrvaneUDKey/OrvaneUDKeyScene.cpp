/*
 * Carries out the scene operations of a key, chosen by its sub id. A scene travels as a
 * three-character text in the setup addresses and lists, and as a bank and a number inside the
 * code; generateSceneNoStr() and getSceneNoFromStr() convert between the two. The operations share
 * one order: settle the scene, check the right for its bank, get the bank's list, find the scene,
 * then act or open a page. SelectedScene is written only after a recall or store done here has
 * succeeded, or when the key just steps the number. For the direct key, m_Held carries the choice
 * between storing and recalling from hold() to release().
 */
#include "OrvaneUDKey/OrvaneUDKeyScene.h"

#include <stdio.h>
#include <string.h>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/ListMetaTypes.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "WMSG/WarningManager.h"
#include "klib/OSSupportTime.h"

namespace ORVANE {

namespace {

const kerr_t kUdSceneFail = (kerr_t)0x80000000;
const unsigned int kUdSceneSetup = 3;
const unsigned int kUdSceneConsoleSetup = 15;
// The general rights of the scene list, asked with the bank as index.
const GeneralUserLevel kUdSceneEditRight = (GeneralUserLevel)0;
const GeneralUserLevel kUdSceneRecallRight = (GeneralUserLevel)1;

// Raises the warning itself when the right is missing, which is why the callers just return 0
// without a message of their own.
bool udScenePermitted(GeneralUserLevel right, OrvaneUDKeyScene::Bank bank) {
    if (OrvaneUserLevelFacade().isPermitted(right, (unsigned int)bank)) return true;
    (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
    return false;
}

MMSFUNC::ISceneList* udSceneList(OrvaneUDKeyScene::Bank bank) {
    return OrvaneSceneListFacade().sceneList((unsigned int)bank);
}

// An address that is unresolved, fails to read or holds no valid value counts as off. For the
// confirmation preferences this means the recall or store goes ahead without asking.
bool udSceneFlag(const MMSFUNC::MMSAddress& address) {
    if (!address.isResolved()) return false;
    kerr_t status = 0;
    const KVariant value = address.getValue(&status);
    return status >= 0 && value.isValid() && value.toUInt32() != 0;
}

// Only a readable, non-zero Info/Protect marks the scene as protected; a failed read counts as not
// protected.
bool udSceneProtected(MMSFUNC::ISceneList& list, const MMSFUNC::ListItemHandle& handle) {
    KVariant protect;
    return list.getInfoPrm(handle, "Info/Protect", nullptr, 0, protect, 0) >= 0 && protect.isValid() &&
           protect.toUInt32() != 0;
}

// A missing field and an empty one look the same to the caller: both give an empty string, which
// directRecallStore() then treats as having no title.
std::string udSceneInfoText(MMSFUNC::ISceneList& list, const MMSFUNC::ListItemHandle& handle, const char* address) {
    KVariant value;
    if (list.getInfoPrm(handle, address, nullptr, 0, value, 0) < 0 || value.toString() == nullptr) return std::string();
    return value.toString();
}

QString udSceneQText(const KVariant& value) {
    return value.isValid() && value.toString() != nullptr ? QString::fromUtf8(value.toString()) : QString();
}

// An open request posted to the GUI root; a refused one raises the warning.
kerr_t udSceneOpen(OrvaneGUISystem& root, const char* view, const UIWidgets::ViewOptions& options) {
    const kerr_t r = root.sendOpenViewEvent(QLatin1String(view), options, true);
    if (r < 0) (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    return r;
}

}  // namespace

// Sub ids 0 to 5 get three addresses, and the direct key also gets the store confirmation, which
// only directRecallStore() reads. A sub id above SUB_DIRECT leaves all of them unresolved, and
// press() refuses it.
OrvaneUDKeyScene::OrvaneUDKeyScene(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKey(id, subId) {
    if (subId > SUB_DIRECT) return;
    MMSFUNC::FieldCollectionForKR fields;
    (void)m_LastSceneAddress.setAddress(&fields, kUdSceneSetup, "Setup", "Scene/LastScene");
    (void)m_SelectedSceneAddress.setAddress(&fields, kUdSceneConsoleSetup, "ConsoleSetup", "Scene/SelectedScene");
    (void)m_ConfirmRecallAddress.setAddress(&fields, kUdSceneConsoleSetup, "ConsoleSetup",
                                            "Preference/Confirmation/Recall");
    if (subId != SUB_DIRECT) return;
    (void)m_ConfirmStoreAddress.setAddress(&fields, kUdSceneConsoleSetup, "ConsoleSetup",
                                           "Preference/Confirmation/Store");
    (void)updateLED();
    // Only the direct key registers, since its LED alone depends on the scene data. The result is
    // kept so that the destructor unregisters only what was accepted.
    m_Registered = OrvaneSceneFacade::getInstance()->registCallback(*this) >= 0;
}

OrvaneUDKeyScene::~OrvaneUDKeyScene() {
    if (m_Registered) (void)OrvaneSceneFacade::getInstance()->unregistCallback(*this);
}

// The remainder keeps the number to two digits, so the text always has the three characters that
// getSceneNoFromStr() demands: bank A with 107 gives "A07".
std::string OrvaneUDKeyScene::generateSceneNoStr(Bank bank, unsigned int number) {
    char buffer[16];
    (void)snprintf(buffer, sizeof buffer, "%c%02u", bank == SceneItemCacheList::BANK_B ? 'B' : 'A', number % 100);
    return buffer;
}

// Both outputs are reset before the first check, so a caller may ignore the status and still have
// a usable scene. "B42" gives bank B and 4 * 10 + 2 = 42; "A7" and "b07" are refused.
kerr_t OrvaneUDKeyScene::getSceneNoFromStr(const char* text, Bank& bank, unsigned int& number) {
    bank = SceneItemCacheList::BANK_A;
    number = 0;
    if (text == nullptr || strlen(text) != 3) return kUdSceneFail;
    if (text[0] != 'A' && text[0] != 'B') return kUdSceneFail;
    if (text[1] < '0' || text[1] > '9' || text[2] < '0' || text[2] > '9') return kUdSceneFail;
    bank = text[0] == 'B' ? SceneItemCacheList::BANK_B : SceneItemCacheList::BANK_A;
    number = (unsigned int)(text[1] - '0') * 10 + (unsigned int)(text[2] - '0');
    return 0;
}

// Returns a copy, because the characters belong to a KVariant that ends with this call. An
// unresolved address or an invalid value gives an empty string, which the parser then refuses.
std::string OrvaneUDKeyScene::text(const MMSFUNC::MMSAddress& address) {
    if (!address.isResolved()) return std::string();
    const KVariant value = address.getValue();
    return value.isValid() && value.toString() != nullptr ? std::string(value.toString()) : std::string();
}

// The status can be dropped here: when LastScene cannot be parsed, the parser has already set bank
// A and number 0.
unsigned int OrvaneUDKeyScene::lastSceneNo(Bank& bank) const {
    unsigned int number = 0;
    (void)getSceneNoFromStr(text(m_LastSceneAddress).c_str(), bank, number);
    return number;
}

unsigned int OrvaneUDKeyScene::selectedSceneNo(Bank& bank) const {
    unsigned int number = 0;
    // The fallback fills in the bank again as well, so bank and number come from the same address.
    if (getSceneNoFromStr(text(m_SelectedSceneAddress).c_str(), bank, number) < 0) return lastSceneNo(bank);
    return number;
}

kerr_t OrvaneUDKeyScene::setSelectedSceneNo(Bank bank, unsigned int number) {
    if (!m_SelectedSceneAddress.isResolved()) return kUdSceneFail;
    const std::string t = generateSceneNoStr(bank, number);
    return m_SelectedSceneAddress.setValue(KVariant(t.c_str(), (unsigned int)t.size()), 0, 0, 0, 0, 0);
}

// Starts each operation with the hold flag cleared, so that a hold belongs to this press alone.
// The direct key does nothing yet, as only hold() or release() can tell a store from a recall. The
// other keys act at once and show pattern 4 until the release, even if the operation failed.
kerr_t OrvaneUDKeyScene::press() {
    m_Held = false;
    kerr_t result = 0;
    Bank bank = SceneItemCacheList::BANK_A;
    switch (m_SubId) {
    case SUB_INC: {
        const unsigned int n = selectedSceneNo(bank);
        // Stepping wraps within the bank and does not ask whether the scene exists: B99 goes up to
        // B00, and B00 goes down to B99.
        result = setSelectedSceneNo(bank, n < 99 ? n + 1 : 0);
        break;
    }
    case SUB_DEC: {
        const unsigned int n = selectedSceneNo(bank);
        result = setSelectedSceneNo(bank, n > 0 ? n - 1 : 99);
        break;
    }
    case SUB_STORE: result = store(); break;
    case SUB_RECALL: result = recall(); break;
    case SUB_INC_RECALL: result = incDecRecall(true); break;
    case SUB_DEC_RECALL: result = incDecRecall(false); break;
    case SUB_DIRECT: return 0;
    default: return kUdSceneFail;
    }
    (void)setLED(LED_PATTERN4);
    return result;
}

// The flag is set before the store so that the release that follows does not recall the scene as
// well. Press, hold, release stores; press, release recalls.
kerr_t OrvaneUDKeyScene::hold() {
    m_Held = true;
    return m_SubId == SUB_DIRECT ? directRecallStore() : 0;
}

kerr_t OrvaneUDKeyScene::release() {
    kerr_t result = 0;
    // The direct key's LED is left alone here, because it shows whether its scene is valid and not
    // whether the key is down.
    if (m_SubId != SUB_DIRECT)
        (void)setLED(LED_OFF);
    else if (!m_Held)
        result = directRecall();
    m_Held = false;
    return result;
}

kerr_t OrvaneUDKeyScene::setLEDCondition() {
    if (m_SubId != SUB_DIRECT) return setLED(LED_OFF);
    const std::string number = parameter2Text().toStdString();
    return setLED(OrvaneSceneFacade::getInstance()->isValid(number) ? LED_ON : LED_OFF);
}

// What the key does depends on the page on top. Normally it opens the title page for the selected
// scene and leaves the storing to that page; when the title page is already active in store mode,
// the press confirms it instead. No scene is written here.
kerr_t OrvaneUDKeyScene::store() {
    OrvaneGUISystem* root = findGUIRoot();
    if (root == nullptr) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kUdSceneFail;
    }
    QString active;
    if (!root->findActiveView(active)) return kUdSceneFail;
    if (UIWidgets::ViewHolder* holder = root->viewHolder(active)) {
        UIWidgets::ViewInfo& info = holder->viewInfo();
        // The key is ignored while a login or confirmation page is active, so a store cannot cut
        // in on a question that is still open.
        if (info.layerName() == QLatin1String("LayerLogin") || info.layerName() == QLatin1String("LayerConfirmation"))
            return 0;
        const QVariant storeMode = info.viewMemory().value(QStringLiteral("_StoreMode"));
        const bool storing = storeMode.isValid() && storeMode.toBool();
        if (active == QLatin1String("View_ServiceFadeTime") && storing) {
            (void)root->sendCloseViewEvent(QStringLiteral("LayerLibrary"), QString(), true);
            return 0;
        }
        if (active == QLatin1String("View_KeyboardScene") && storing) {
            // Stands in for the page's own OK: the notification goes to the active view, with
            // "store" as the command.
            UIWidgets::ViewOptions ok;
            ok[QStringLiteral("_Command_OK")] = QStringLiteral("store");
            (void)root->sendNotificationEvent(ok, QStringLiteral("LayerIncoming"), active, true);
            return 0;
        }
    }
    Bank bank = SceneItemCacheList::BANK_A;
    const unsigned int n = selectedSceneNo(bank);
    const std::string number = generateSceneNoStr(bank, n);
    if (!udScenePermitted(kUdSceneEditRight, bank)) return 0;
    MMSFUNC::ISceneList* list = udSceneList(bank);
    if (list == nullptr) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_STORE");
        return kUdSceneFail;
    }
    // An empty number is no error, since a store may create the scene. Only a scene that exists
    // can be protected.
    const MMSFUNC::ListItemHandle found = list->find(number.c_str());
    if (found.isValid() && udSceneProtected(*list, found)) {
        (void)WMSG::requestWarningMessage("WMID_READONLY_SCENE", KVariant(number.c_str(), (unsigned int)number.size()));
        return kUdSceneFail;
    }
    // Only a store that goes on takes the library screen away.
    (void)root->sendCloseViewEvent(QStringLiteral("LayerLibrary"), QString(), true);
    KVariant title, comment;
    // The proposed title and comment come from the scene LastScene names, not from the one about
    // to be overwritten.
    const std::string last = text(m_LastSceneAddress);
    if (SceneItemCacheList::getTitleComment(KVariant(last.c_str(), (unsigned int)last.size()), title, comment) < 0) {
        // Both are cleared after a failure, so the page never gets a title or comment left over
        // from a call that did not finish.
        title = KVariant();
        comment = KVariant();
    }
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_Bank")] = QVariant::fromValue(bank);
    options[QStringLiteral("_Number")] = QString::fromStdString(number);
    options[QStringLiteral("_Title")] = udSceneQText(title);
    options[QStringLiteral("_Comment")] = udSceneQText(comment);
    // The title page takes a bool under this key, while the confirmation page takes the text
    // "store" or "recall".
    options[QStringLiteral("_Mode")] = true;
    options[QStringLiteral("_Reason")] = QStringLiteral("UDKScene");
    return udSceneOpen(*root, "View_KeyboardScene", options);
}

// Shared end of recall() and directRecall(), which have already checked the right and found the
// handle. With confirmation on, the page gets all it needs to recall later, and SelectedScene
// stays as it is here.
kerr_t OrvaneUDKeyScene::recallFound(MMSFUNC::ISceneList& list, const MMSFUNC::ListItemHandle& handle, Bank bank,
                                     unsigned int number) {
    const std::string numberText = generateSceneNoStr(bank, number);
    if (udSceneFlag(m_ConfirmRecallAddress)) {
        OrvaneGUISystem* root = findGUIRoot();
        if (root == nullptr) {
            (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
            return kUdSceneFail;
        }
        UIWidgets::ViewOptions options;
        options[QStringLiteral("_Mode")] = QStringLiteral("recall");
        options[QStringLiteral("_Bank")] = QVariant::fromValue(bank);
        options[QStringLiteral("_Handle")] = QVariant::fromValue(handle);
        options[QStringLiteral("_Number")] = QString::fromStdString(numberText);
        (void)udSceneOpen(*root, "View_ConfirmScene", options);
        // Returns 0 even if the page was refused, as udSceneOpen() has already raised the warning.
        return 0;
    }
    const kerr_t r = list.recall(handle, 0, nullptr, nullptr);
    // The selection follows only a recall that worked; after a failure it still names the earlier
    // scene.
    if (r < 0)
        (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
    else
        (void)setSelectedSceneNo(bank, number);
    return r;
}

// Recalls the selected scene. The bank has to be known before the right is checked, because rights
// are held per bank.
kerr_t OrvaneUDKeyScene::recall() {
    Bank bank = SceneItemCacheList::BANK_A;
    const unsigned int n = selectedSceneNo(bank);
    if (!udScenePermitted(kUdSceneRecallRight, bank)) return 0;
    MMSFUNC::ISceneList* list = udSceneList(bank);
    if (list == nullptr) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
        return kUdSceneFail;
    }
    const std::string number = generateSceneNoStr(bank, n);
    const MMSFUNC::ListItemHandle handle = list->find(number.c_str());
    if (!handle.isValid()) {
        (void)WMSG::requestWarningMessage("WMID_EMPTY_SCENE", KVariant(number.c_str(), (unsigned int)number.size()));
        return kUdSceneFail;
    }
    return recallFound(*list, handle, bank, n);
}

// Walks the whole list and compares number texts, skipping entries without a valid handle. Entries
// whose text is shorter than three characters are never taken. An invalid handle means that no
// scene has this number.
MMSFUNC::ListItemHandle OrvaneUDKeyScene::searchSceneByNumber(const MMSFUNC::ISceneList& list,
                                                              const std::string& number) {
    const unsigned int size = list.size();
    for (unsigned int i = 0; i < size; ++i) {
        const MMSFUNC::ListItemHandle h = list.item(i);
        if (!h.isValid()) continue;
        const std::string own = list.numberString(h);
        if (own.size() > 2 && own == number) return h;
    }
    return MMSFUNC::ListItemHandle();
}

// Recalls the nearest existing scene above or below LastScene, not SelectedScene, and does so
// without the confirmation page. If LastScene is A05 and the next scene is A08, going up tries A06
// and A07, finds nothing and recalls A08.
kerr_t OrvaneUDKeyScene::incDecRecall(bool up) {
    Bank bank = SceneItemCacheList::BANK_A;
    unsigned int i = lastSceneNo(bank);
    if (!udScenePermitted(kUdSceneRecallRight, bank)) return 0;
    MMSFUNC::ISceneList* list = udSceneList(bank);
    if (list == nullptr) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
        return kUdSceneFail;
    }
    // The search stays in the bank and does not wrap. Testing i > 0 before the subtraction also
    // keeps the unsigned number from running below zero, while scene 0 itself is still tried.
    while (up ? i < 99 : i > 0) {
        i = up ? i + 1 : i - 1;
        const MMSFUNC::ListItemHandle h = searchSceneByNumber(*list, generateSceneNoStr(bank, i));
        if (!h.isValid()) continue;
        if (list->recall(h, 0, nullptr, nullptr) < 0) {
            (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
            return kUdSceneFail;
        }
        (void)setSelectedSceneNo(bank, i);
        return 0;
    }
    (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
    // Reached when no scene lies in that direction, for example going up from 99, where the loop
    // does not run at all. The selection is unchanged.
    return 0;
}

// Recalls the scene named by the key's Parameter2. The GUI root is required even when confirmation
// is off and no page will be opened.
kerr_t OrvaneUDKeyScene::directRecall() {
    if (findGUIRoot() == nullptr) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kUdSceneFail;
    }
    const std::string number = parameter2Text().toStdString();
    Bank bank = SceneItemCacheList::BANK_A;
    unsigned int n = 0;
    // The scene text is a setting of the key, so it may be empty or malformed; it is refused
    // before its bank is used for the right or the list.
    if (getSceneNoFromStr(number.c_str(), bank, n) < 0) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
        return kUdSceneFail;
    }
    if (!udScenePermitted(kUdSceneRecallRight, bank)) return 0;
    MMSFUNC::ISceneList* list = udSceneList(bank);
    if (list == nullptr) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
        return kUdSceneFail;
    }
    const MMSFUNC::ListItemHandle handle = list->find(number.c_str());
    if (!handle.isValid()) {
        (void)WMSG::requestWarningMessage("WMID_EMPTY_SCENE", KVariant(number.c_str(), (unsigned int)number.size()));
        return kUdSceneFail;
    }
    return recallFound(*list, handle, bank, n);
}

// Stores to the key's own scene without asking for a title: an existing scene keeps its title and
// comment, and a new or untitled one gets the local date as its title. A protected scene is
// refused before any page opens.
kerr_t OrvaneUDKeyScene::directRecallStore() {
    OrvaneGUISystem* root = findGUIRoot();
    if (root == nullptr) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kUdSceneFail;
    }
    const std::string number = parameter2Text().toStdString();
    Bank bank = SceneItemCacheList::BANK_A;
    unsigned int n = 0;
    if (getSceneNoFromStr(number.c_str(), bank, n) < 0) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_STORE");
        return kUdSceneFail;
    }
    if (!udScenePermitted(kUdSceneEditRight, bank)) return 0;
    MMSFUNC::ISceneList* list = udSceneList(bank);
    if (list == nullptr) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_STORE");
        return kUdSceneFail;
    }
    std::string title, comment;
    const MMSFUNC::ListItemHandle found = list->find(number.c_str());
    if (found.isValid()) {
        if (udSceneProtected(*list, found)) {
            (void)WMSG::requestWarningMessage("WMID_READONLY_SCENE",
                                              KVariant(number.c_str(), (unsigned int)number.size()));
            return kUdSceneFail;
        }
        title = udSceneInfoText(*list, found, "Info/Title");
        comment = udSceneInfoText(*list, found, "Info/Comment");
    }
    if (title.empty()) {
        unsigned int year = 0, month = 0, day = 0;
        if (OSSUPPORT::GetLocalDateTime(&year, &month, &day, nullptr, nullptr, nullptr, nullptr) >= 0) {
            // The remainders limit the date to eight digits, which fit the buffer: 7 March 2024
            // becomes "20240307". If the clock cannot be read, the title stays empty.
            char date[16];
            (void)snprintf(date, sizeof date, "%04u%02u%02u", year % 10000, month % 100, day % 100);
            title = date;
        }
    }
    // With confirmation on, the page gets the finished title and comment and the store is left to
    // it, so SelectedScene is not changed here.
    if (udSceneFlag(m_ConfirmStoreAddress)) {
        UIWidgets::ViewOptions options;
        options[QStringLiteral("_Mode")] = QStringLiteral("store");
        options[QStringLiteral("_Bank")] = QVariant::fromValue(bank);
        options[QStringLiteral("_Number")] = QString::fromStdString(number);
        options[QStringLiteral("_Title")] = QString::fromStdString(title);
        options[QStringLiteral("_Comment")] = QString::fromStdString(comment);
        (void)udSceneOpen(*root, "View_ConfirmScene", options);
        return 0;
    }
    // A failed store returns 0 after its warning and leaves before the selection is moved or
    // success is reported.
    if (list->store(number.c_str(), title.c_str(), comment.c_str(), "", 0, 0, nullptr, nullptr) < 0) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_STORE");
        return 0;
    }
    (void)setSelectedSceneNo(bank, n);
    (void)WMSG::requestWarningMessage("WMID_STORED_SCENE");
    return 0;
}

}  // namespace ORVANE
