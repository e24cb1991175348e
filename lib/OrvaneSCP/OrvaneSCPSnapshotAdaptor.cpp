/*
 * Maps SCP snapshot requests onto the console's scene lists. A request's category text becomes a
 * bank index and its number a slot name such as "A07", by which the list finds the scene. The
 * number and text forms of recall and update meet in recallScene and updateScene, which check the
 * slot before they start the work. The initialize call has to come first, since the current scene,
 * which storing also needs, is read through the addresses it sets. With an answer thread set, a
 * posted recall or store leaves a ticket for its factor, and takeSceneAnswer later matches the
 * answer against it.
 */
#include "OrvaneSCP/OrvaneSCPSnapshotAdaptor.h"

#include <stdio.h>
#include <string.h>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_LibraryItemImplCommon.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "SCP/ScpTypes.h"
#include "TMS/AbstractMessage.h"
#include "klib/klib_string.h"

namespace ORVANE {

namespace {

constexpr int32_t kSnapshotFail = SCP::SCP_E_INTERNAL;
constexpr int32_t kSnapshotInvalid = SCP::SCP_E_INVALID_ARGUMENT;
constexpr unsigned int kSnapshotSetupField = 3;
// "UserAccount/KR/UserLevel/SceneList/Recall", the bank as channel.
const GeneralUserLevel kSnapshotRecallRight = (GeneralUserLevel)1;
// These texts are used in both directions, to recognize a request's category and to name the bank
// in a report, so a change here alters both.
const char kSnapshotCategoryA[] = "scene_a";
const char kSnapshotCategoryB[] = "scene_b";

// Only the sign of the status survives: any failure becomes InternalError, and flags in a
// successful status are dropped.
int32_t snapshotFailBit(kerr_t r) { return r < 0 ? kSnapshotFail : 0; }

// A UTF-8 text into an SCP text, cut at the text's capacity.
void snapshotAssign(SCP::ScpString& out, const char* text) {
    out.clear();
    if (text == nullptr) return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    unsigned int left = (unsigned int)strlen(text);
    while (left > 0) {
        KLIB::KUnicode c;
        unsigned int used = 0;
        // Decoding stops at the first malformed or null character and keeps what was appended
        // before it. The test for used == 0 keeps the loop from running forever on a character
        // that takes no bytes.
        if (KLIB_FAILED(c.fromUTF8(p, left, &used)) || used == 0 || c.isNull()) return;
        if (KLIB_FAILED(out.append(c))) return;
        p += used;
        left -= used;
    }
}

// A failed read and a value that gives no text both come back as an empty string, so callers
// cannot tell a missing title from an empty one.
std::string snapshotInfoText(const MMSFUNC::ISceneList& sceneList, const MMSFUNC::ListItemHandle& handle,
                             const char* address) {
    KVariant value;
    if (sceneList.getInfoPrm(handle, address, nullptr, 0, value, 0) < 0) return std::string();
    bool ok = false;
    const char* text = value.toString(&ok);
    return ok && text != nullptr ? std::string(text) : std::string();
}

// Only decimal digits, one at least; the value read.
bool snapshotDigits(uint32_t& number, const char* text, uint32_t length) {
    if (text == nullptr || length == 0) return false;
    for (uint32_t i = 0; i < length; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    int32_t value = 0;
    // The digit check above has already refused signs and blanks; what remains is a number the
    // parser cannot take. The output is written only on success, so a refused text leaves the
    // caller's number as it was.
    if (klib_strntol(&value, text, nullptr, 10, length) != 0 || value < 0) return false;
    number = (uint32_t)value;
    return true;
}

void snapshotName(SCP::ScpString& out, uint32_t number) {
    char text[16];
    (void)snprintf(text, sizeof text, "%02u", number);
    snapshotAssign(out, text);
}

}  // namespace

int32_t OrvaneSCPSnapshotAdaptor::initialize() {
    MMSFUNC::FieldCollectionForKR fields;
    // Both addresses are needed: the first failure ends the set-up and leaves the edit flag's
    // address unset.
    if (m_LastScene.setAddress(&fields, kSnapshotSetupField, nullptr, "Scene/LastScene") < 0) return kSnapshotFail;
    return snapshotFailBit(m_EditFlag.setAddress(&fields, kSnapshotSetupField, nullptr, "Scene/EditFlag"));
}

uint32_t OrvaneSCPSnapshotAdaptor::getCategory(const SCP::ScpString& list) {
    if (list.compare(0, kSnapshotCategoryA, 0)) return 0;
    if (list.compare(0, kSnapshotCategoryB, 0)) return 1;
    // The value 2 stands for no bank, and index2string and isEqualCategory both refuse it.
    return 2;
}

MMSFUNC::ISceneList* OrvaneSCPSnapshotAdaptor::getSceneList(uint32_t category) {
    return OrvaneSceneListFacade().sceneList(category);
}

MMSFUNC::ListItemHandle OrvaneSCPSnapshotAdaptor::getHandle(MMSFUNC::ISceneList& sceneList, uint32_t category,
                                                            uint32_t number) {
    std::string name;
    // A bank or number that index2string refuses gives a default handle without a lookup, so
    // callers test isValid before they use the result.
    if (index2string(name, category, number) < 0) return MMSFUNC::ListItemHandle();
    return sceneList.find(name.c_str());
}

bool OrvaneSCPSnapshotAdaptor::isCorrectFormat(uint32_t& number, const char* text) {
    if (text == nullptr) return false;
    // Looking at three characters at most is enough to tell a text that is too long: "7" and "07"
    // both give 7, while "100" has length 3 and is refused.
    const size_t length = strnlen(text, 3);
    if (length < 1 || length > 2) return false;
    return snapshotDigits(number, text, (uint32_t)length) && number < MAX_ORVANE_SCENE_NUM;
}

// Builds the name under which the lists find a slot: category 1 and number 7 give "B07". A number
// of 100 or more fails and leaves the text alone, while an unknown category fails and clears it.
int32_t OrvaneSCPSnapshotAdaptor::index2string(std::string& text, uint32_t category, uint32_t number) {
    if (number >= MAX_ORVANE_SCENE_NUM) return kSnapshotFail;
    if (category > 1) {
        text.clear();
        return kSnapshotFail;
    }
    char buffer[8];
    (void)snprintf(buffer, sizeof buffer, "%c%02u", category == 0 ? 'A' : 'B', number);
    text = buffer;
    return 0;
}

// Takes a letter and at least one digit, so "B07" gives 'B' and 7 while "A" alone fails. The
// letter is not judged here; getCurrentSnapshot compares it with the requested bank. Both outputs
// are set only on success.
int32_t OrvaneSCPSnapshotAdaptor::splitNumberString(char& letter, uint32_t& number, const char* text,
                                                    uint32_t length) {
    if (text == nullptr || length < 2) return kSnapshotFail;
    const uint32_t n = (uint32_t)strnlen(text, length);
    if (n < 2 || !snapshotDigits(number, text + 1, n - 1)) return kSnapshotFail;
    letter = text[0];
    return 0;
}

bool OrvaneSCPSnapshotAdaptor::isEqualCategory(uint32_t category, char letter) {
    return (category == 0 && letter == 'A') || (category == 1 && letter == 'B');
}

int32_t OrvaneSCPSnapshotAdaptor::readLastScene(char& letter, uint32_t& number) const {
    const KVariant value = m_LastScene.getValue();
    bool ok = false;
    const char* text = value.toString(&ok);
    if (!ok || text == nullptr) return kSnapshotFail;
    // An empty text has length 0 and fails in the split, so having no current scene is reported as
    // InternalError.
    return splitNumberString(letter, number, text, (uint32_t)strlen(text));
}

// Counts slots, not stored scenes: an existing bank gives 100 even when its slots are empty.
uint32_t OrvaneSCPSnapshotAdaptor::getSnapshotNum(const SCP::ScpString& list) {
    return getSceneList(getCategory(list)) != nullptr ? MAX_ORVANE_SCENE_NUM : 0;
}

int32_t OrvaneSCPSnapshotAdaptor::getSnapshotAttrib(SCP::ScpSnapshotAttrib& attrib, const SCP::ScpString& list,
                                                    uint32_t number) {
    (void)attrib.clear();
    const uint32_t category = getCategory(list);
    MMSFUNC::ISceneList* sceneList = getSceneList(category);
    if (sceneList == nullptr) return kSnapshotInvalid;
    snapshotName(attrib.numberText, number);
    const MMSFUNC::ListItemHandle handle = getHandle(*sceneList, category, number);
    if (!handle.isValid()) {
        // An empty slot is a successful answer: the client gets the number text and the empty
        // mark, with no title or comment.
        attrib.attrib = SCP::ScpSnapshotAttrib::ATTRIB_EMPTY;
        return 0;
    }
    snapshotAssign(attrib.title, snapshotInfoText(*sceneList, handle, MMSFUNC::LibraryItemImplCommon::ADDR_TITLE).c_str());
    snapshotAssign(attrib.comment,
                   snapshotInfoText(*sceneList, handle, MMSFUNC::LibraryItemImplCommon::ADDR_COMMENT).c_str());
    attrib.attrib = SCP::ScpSnapshotAttrib::ATTRIB_USER;
    return 0;
}

int32_t OrvaneSCPSnapshotAdaptor::getSnapshotAttrib(SCP::ScpSnapshotAttrib& attrib, uint32_t& number,
                                                    const SCP::ScpString& list, const char* name) {
    (void)attrib.clear();
    // A malformed name or a missing list leaves 100 here, a number that no slot has.
    number = MAX_ORVANE_SCENE_NUM;
    uint32_t value = 0;
    if (!isCorrectFormat(value, name)) return kSnapshotInvalid;
    const uint32_t category = getCategory(list);
    MMSFUNC::ISceneList* sceneList = getSceneList(category);
    if (sceneList == nullptr) return kSnapshotInvalid;
    number = value;
    // Every text form names the slot with two digits, as the number form does.
    std::string scene;
    if (index2string(scene, category, value) < 0) return kSnapshotInvalid;
    const MMSFUNC::ListItemHandle handle = sceneList->find(scene.c_str());
    if (!handle.isValid()) {
        // An empty slot has no handle to ask for its number string, so the name used for the
        // lookup, such as "A07", is given instead.
        snapshotAssign(attrib.numberText, scene.c_str());
        attrib.attrib = SCP::ScpSnapshotAttrib::ATTRIB_EMPTY;
        return 0;
    }
    snapshotAssign(attrib.numberText, sceneList->numberString(handle).c_str());
    snapshotAssign(attrib.title, snapshotInfoText(*sceneList, handle, MMSFUNC::LibraryItemImplCommon::ADDR_TITLE).c_str());
    snapshotAssign(attrib.comment,
                   snapshotInfoText(*sceneList, handle, MMSFUNC::LibraryItemImplCommon::ADDR_COMMENT).c_str());
    attrib.attrib = SCP::ScpSnapshotAttrib::ATTRIB_USER;
    return 0;
}

int32_t OrvaneSCPSnapshotAdaptor::getCurrentSnapshot(uint32_t& number, bool& edited, const SCP::ScpString& list) {
    char letter = 0;
    uint32_t current = 0;
    const int32_t r = readLastScene(letter, current);
    if (r < 0) return r;
    // There is one current scene for both banks: with "B07" current, a request for "scene_a" gets
    // InvalidArgument and one for "scene_b" gets 7. The outputs are written only after this check.
    if (!isEqualCategory(getCategory(list), letter)) return kSnapshotInvalid;
    number = current;
    edited = m_EditFlag.getValue().toUInt32() != 0;
    return 0;
}

int32_t OrvaneSCPSnapshotAdaptor::getCurrentSnapshot(std::string& name, bool& edited, const SCP::ScpString& list) {
    // Both outputs are reset first, so a failure leaves an empty name and a cleared edit flag
    // rather than old values.
    name.clear();
    edited = false;
    uint32_t number = 0;
    const int32_t r = getCurrentSnapshot(number, edited, list);
    if (r < 0) return r;
    char text[16];
    (void)snprintf(text, sizeof text, "%02u", number);
    name = text;
    return 0;
}

template <typename Post>
int32_t OrvaneSCPSnapshotAdaptor::awaitAnswer(uint8_t factor, Post post) {
    // Ticket 0 means that nothing is awaited, so the counter skips it when it wraps: after
    // 0xFFFFFFFF the first increment gives 0 and the second gives 1.
    const uint32_t ticket = ++m_LastTicket != 0 ? m_LastTicket : ++m_LastTicket;
    const kerr_t posted = post(ticket);
    // Any other status is already the final result. No ticket is recorded then, and one awaited
    // from an earlier request of this factor stays in place.
    if (posted != OrvaneSceneList::ANSWER_FOLLOWS) return snapshotFailBit(posted);
    // There is one entry for each factor, so a newer request replaces the older ticket.
    m_AwaitedTicket[factor] = ticket;
    return SCP::SCP_R_ANSWER_LATER;
}

int32_t OrvaneSCPSnapshotAdaptor::recallScene(uint8_t factor, uint32_t category, uint32_t number) {
    MMSFUNC::ISceneList* sceneList = getSceneList(category);
    if (sceneList == nullptr) return kSnapshotInvalid;
    const MMSFUNC::ListItemHandle handle = getHandle(*sceneList, category, number);
    // The slot is checked before the user right, so an empty slot gives InvalidArgument even where
    // the recall would not be permitted.
    if (!handle.isValid()) return kSnapshotInvalid;
    // A remote recall asks the same right as the console's own recall keys.
    if (!OrvaneUserLevelFacade().isPermitted(kSnapshotRecallRight, category)) return SCP::SCP_E_NO_PERMISSION;
    // Only an OrvaneSceneList can post its answer to a thread. Without an answer thread, or with
    // another kind of list, the recall's own status is the reply and no ticket is used.
    OrvaneSceneList* routed = m_AnswerTo != nullptr ? dynamic_cast<OrvaneSceneList*>(sceneList) : nullptr;
    if (routed == nullptr) return snapshotFailBit(sceneList->recall(handle, factor, nullptr, nullptr));
    // Capturing by reference is sound because awaitAnswer calls the function before it returns and
    // does not keep it.
    return awaitAnswer(factor,
                       [&](uint32_t ticket) { return routed->recallAnswered(handle, factor, m_AnswerTo, ticket); });
}

int32_t OrvaneSCPSnapshotAdaptor::recallSnapshot(uint8_t factor, const SCP::ScpString& list, uint32_t number) {
    return recallScene(factor, getCategory(list), number);
}

int32_t OrvaneSCPSnapshotAdaptor::recallSnapshot(uint8_t factor, const SCP::ScpString& list, const char* name) {
    uint32_t number = 0;
    // The text is checked before any list is touched; from here on "7" and "07" act exactly like
    // the number 7.
    if (!isCorrectFormat(number, name)) return kSnapshotInvalid;
    return recallScene(factor, getCategory(list), number);
}

int32_t OrvaneSCPSnapshotAdaptor::updateScene(uint8_t factor, uint32_t category, uint32_t number) {
    MMSFUNC::ISceneList* sceneList = getSceneList(category);
    if (sceneList == nullptr) return kSnapshotInvalid;
    const MMSFUNC::ListItemHandle handle = getHandle(*sceneList, category, number);
    // An empty slot has no protection to ask about and goes straight to the store. For a filled
    // one, a protect value that is read and is not 0 refuses the overwrite as read-only.
    if (handle.isValid()) {
        KVariant protect;
        if (sceneList->getInfoPrm(handle, MMSFUNC::LibraryItemImplCommon::ADDR_PROTECT, nullptr, 0, protect, 0) >= 0 &&
            protect.toUInt32() != 0)
            return SCP::SCP_E_READ_ONLY;
    }
    return storeScene(factor, *sceneList, category, number);
}

int32_t OrvaneSCPSnapshotAdaptor::updateSnapshot(uint8_t factor, const SCP::ScpString& list, uint32_t number) {
    return updateScene(factor, getCategory(list), number);
}

int32_t OrvaneSCPSnapshotAdaptor::updateSnapshot(uint8_t factor, const SCP::ScpString& list, const char* name) {
    uint32_t number = 0;
    if (!isCorrectFormat(number, name)) return kSnapshotInvalid;
    return updateScene(factor, getCategory(list), number);
}

// Source and target may lie in different banks: with "A05" current and a store to "B07", the texts
// are looked up in bank A while the scene is stored through the bank B list passed in. The current
// scene must be readable, because a failure there ends the call before anything is stored.
int32_t OrvaneSCPSnapshotAdaptor::storeScene(uint8_t factor, MMSFUNC::ISceneList& sceneList, uint32_t category,
                                             uint32_t number) {
    std::string target;
    if (index2string(target, category, number) < 0) return kSnapshotInvalid;
    char letter = 0;
    uint32_t current = 0;
    const int32_t r = readLastScene(letter, current);
    if (r < 0) return r;
    const uint32_t currentCategory = letter == 'A' ? 0 : 1;
    MMSFUNC::ISceneList* currentList = getSceneList(currentCategory);
    if (currentList == nullptr) return kSnapshotFail;
    // The new scene takes the current scene's title, comment and owner.
    std::string title, comment, owner, currentName;
    // If the current scene is no longer in its list, the three texts stay empty and the store
    // still goes ahead.
    if (index2string(currentName, currentCategory, current) == 0) {
        const MMSFUNC::ListItemHandle handle = currentList->find(currentName.c_str());
        if (handle.isValid()) {
            title = snapshotInfoText(*currentList, handle, MMSFUNC::LibraryItemImplCommon::ADDR_TITLE);
            comment = snapshotInfoText(*currentList, handle, MMSFUNC::LibraryItemImplCommon::ADDR_COMMENT);
            owner = snapshotInfoText(*currentList, handle, MMSFUNC::LibraryItemImplCommon::ADDR_OWNERNAME);
        }
    }
    OrvaneSceneList* routed = m_AnswerTo != nullptr ? dynamic_cast<OrvaneSceneList*>(&sceneList) : nullptr;
    if (routed == nullptr)
        return snapshotFailBit(
            sceneList.store(target.c_str(), title.c_str(), comment.c_str(), owner.c_str(), 0, factor, nullptr, nullptr));
    // The texts are locals captured by reference, which holds because the post runs within this
    // call.
    return awaitAnswer(factor, [&](uint32_t ticket) {
        return routed->storeAnswered(target.c_str(), title.c_str(), comment.c_str(), owner.c_str(), factor,
                                     m_AnswerTo, ticket);
    });
}

bool OrvaneSCPSnapshotAdaptor::takeSceneAnswer(const TMS::AbstractMessage& message, uint8_t& factor,
                                               int32_t& status) {
    const uint32_t f = message.data("Factor").toUInt32();
    const uint32_t ticket = message.data("Ticket").toUInt32();
    // The factor is kept in 32 bits until it is known to fit the 256 entries; a cast made earlier
    // would turn 256 into 0 and match the wrong client. Ticket 0 is refused because it would equal
    // the entry of a factor that awaits nothing. If ticket 5 was followed by 6 for the same
    // factor, the answer to 5 returns false and the answer to 6 is taken.
    if (f > 255 || ticket == 0 || m_AwaitedTicket[f] != ticket) return false;
    // Clearing the entry makes a repeated message with the same ticket return false. The outputs
    // are written only for a match.
    m_AwaitedTicket[f] = 0;
    factor = (uint8_t)f;
    // The result is read as unsigned and cast back, so that a failure is negative again when its
    // sign is tested.
    status = snapshotFailBit((kerr_t)message.data("Result").toUInt32());
    return true;
}

int32_t OrvaneSCPSnapshotAdaptor::getSnapshotIndex(SCP::ScpString& category, uint32_t& number, const char* text,
                                                   uint32_t length) const {
    if (text == nullptr || length < 2) return kSnapshotFail;
    uint32_t value = 0;
    // The length limits the scan, so the text need not end in a zero: "B07" with length 3 reads
    // "07" and gives 7 and "scene_b".
    if (!snapshotDigits(value, text + 1, (uint32_t)strnlen(text + 1, length - 1))) return kSnapshotFail;
    // The number is set before the letter is checked, so it counts only when the call returns 0;
    // an unknown letter fails and leaves the category alone.
    number = value;
    if (text[0] == 'B') {
        snapshotAssign(category, kSnapshotCategoryB);
        return 0;
    }
    if (text[0] == 'A') {
        snapshotAssign(category, kSnapshotCategoryA);
        return 0;
    }
    return kSnapshotFail;
}

// The reverse of getCategory, for reports that start from a bank index. An index above 1 fails and
// leaves the text unchanged.
int32_t OrvaneSCPSnapshotAdaptor::getSnapshotCategory(SCP::ScpString& category, uint32_t sceneListCategory) const {
    if (sceneListCategory == 0) {
        snapshotAssign(category, kSnapshotCategoryA);
        return 0;
    }
    if (sceneListCategory == 1) {
        snapshotAssign(category, kSnapshotCategoryB);
        return 0;
    }
    return kSnapshotFail;
}

}  // namespace ORVANE
