/*
 * Turns text events from the link into operations: where the text matters, a Fields object splits
 * it into keys and values, and the operation checks its keys before it acts. Effects leave as
 * writes to memory addresses, calls on a scene list, posts to the recorder list, warnings to
 * display and messages to other threads. The only changeable state kept here is the pair of atomic
 * pointers to the scene list source and the recorder list. Scene operations find their scene
 * through parseSceneNumber, and the console ones relay a warning for the unit when they fail.
 */
#include "OrvaneCore/OrvaneEventExecutor.h"

#include <string.h>

#include <atomic>
#include <utility>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/config/SceneItemImplForKR.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/SyncStatusInfo.h"
#include "TMS/AbstractMessage.h"
#include "WMSG/WarningManager.h"
#include "klib/KVariant.h"
#include "klib/klib_cfg.h"
#include "klib/klib_printf.h"
#include "klib/klib_string.h"

namespace ORVANE {

namespace {

const unsigned int kFirstUnit = 240;
const unsigned int kLastSlot = 14;
const unsigned int kNoNumber = 0xFFFFFFFFu;
// Field indices of the family collection.
const unsigned int kSetup = 3;
const unsigned int kProperty = 9;
// Unescaped values and formatted warnings are bounded by these.
const uint32_t kValueBuffer = 256;
const uint32_t kWarningBuffer = 64;

// Both pointers are borrowed: nothing here deletes the objects. The atomics cover only the
// pointer, so an object taken out by an exchange must live on until operations that loaded it
// earlier have returned.
std::atomic<IOrvaneSceneListSource*> g_SceneLists{nullptr};
std::atomic<IRecorderItemCacheList*> g_Recorder{nullptr};

// The fields of one event text, in order, values still escaped.
struct Fields {
    std::vector<std::pair<std::string, std::string>> items;
    kerr_t end = 0;  // the parser's final status

    // Each round gives the parser the rest of the text and moves on by the bytes it used. A step
    // of zero ends the loop, which would otherwise repeat for ever. Fields read before a stop stay
    // in items, and end is a failure status on every way out, even after a text read to its last
    // byte; transport and playList return it for an operation they do not know.
    explicit Fields(const char* text) {
        if (text == nullptr) {
            end = kFail;
            return;
        }
        const size_t total = strlen(text);
        size_t offset = 0;
        for (;;) {
            const char* key = nullptr;
            const char* value = nullptr;
            uint32_t keyLength = 0, valueLength = 0, next = 0;
            end = ComControl::evtpParseCommand(&key, &keyLength, &value, &valueLength, text + offset,
                                               (uint32_t)(total - offset), &next);
            if (KLIB_FAILED(end) || next == 0) {
                if (!KLIB_FAILED(end)) end = kFail;
                break;
            }
            items.emplace_back(std::string(key, keyLength), std::string(value, valueLength));
            offset += next;
            if (offset >= total) {
                end = kFail;
                break;
            }
        }
    }
    // A key given twice takes its last value.
    const std::string* last(const char* key) const {
        const std::string* found = nullptr;
        for (const auto& item : items)
            if (item.first == key) found = &item.second;
        return found;
    }
    std::string raw(const char* key) const {
        const std::string* v = last(key);
        return v != nullptr ? *v : std::string();
    }
};

bool unescape(const std::string& raw, std::string& out) {
    // A reported length above 256 is refused whole, not cut, and out then keeps what it held
    // before. The reported length also bounds the copy, so the buffer need not end in a zero.
    char buffer[kValueBuffer];
    uint32_t length = 0;
    if (ComControl::evtpRemoveEscapeSequence(buffer, kValueBuffer, raw.data(), (uint32_t)raw.size(), &length) != 0 ||
        length > kValueBuffer)
        return false;
    out.assign(buffer, length);
    return true;
}

// Unescaped value of the key's last field; empty when absent or unreadable.
std::string unescaped(const Fields& fields, const char* key) {
    const std::string* v = fields.last(key);
    std::string out;
    if (v != nullptr && !unescape(*v, out)) out.clear();
    return out;
}

// An unsigned decimal of the value's length; `absent` when not given.
unsigned int number(const Fields& fields, const char* key, unsigned int absent) {
    const std::string* v = fields.last(key);
    if (v == nullptr) return absent;
    uint32_t n = 0;
    (void)klib_strntoul(&n, v->c_str(), nullptr, 10, (uint32_t)v->size());
    return n;
}

bool slotOf(unsigned int unit, unsigned int& slot) {
    // Unit 240 is slot 0 and unit 254 is slot 14; 255 gives 15 and is refused. A unit below 240
    // wraps round to a huge number and is refused as well. slot is written even then, so it may be
    // used only after true.
    slot = unit - kFirstUnit;
    return unit >= kFirstUnit && slot <= kLastSlot;
}

// A long number from the peer is cut, never written past the buffer.
std::string emptySceneText(const std::string& number) {
    char text[kWarningBuffer];
    uint32_t count = 0;
    (void)klib_snprintf(text, sizeof text, &count, "SCENE #%s is Empty!", number.c_str());
    // The fixed words take 17 characters, which leaves room for 46 characters of the number beside
    // the closing zero. Setting the last byte by hand keeps the conversion to std::string inside
    // the buffer even when the text was cut.
    text[sizeof text - 1] = '\0';
    return text;
}

std::string readOnlySceneText(const std::string& number) {
    char text[kWarningBuffer];
    uint32_t count = 0;
    (void)klib_snprintf(text, sizeof text, &count, "SCENE #%s is Read Only!", number.c_str());
    text[sizeof text - 1] = '\0';
    return text;
}

bool isProtected(MMSFUNC::ISceneList& list, const MMSFUNC::ListItemHandle& handle) {
    // A flag that cannot be read counts as not set; the caller then goes on and depends on the
    // list's own status for the operation that follows.
    KVariant value;
    if (list.getInfoPrm(handle, MMSFUNC::SceneItemImplForKR::ADDR_PROTECT, nullptr, 0, value, 0) != 0) return false;
    return value.toUInt32() != 0;
}

}  // namespace

IOrvaneSceneListSource* setSceneListSource(IOrvaneSceneListSource* source) { return g_SceneLists.exchange(source); }
IRecorderItemCacheList* setRecorderItemCacheList(IRecorderItemCacheList* list) { return g_Recorder.exchange(list); }
IRecorderItemCacheList* getRecorderItemCacheList() { return g_Recorder.load(); }

MMSFUNC::ISceneList* OrvaneEventExecutor::parseSceneNumber(const std::string& number, unsigned int& bank,
                                                           MMSFUNC::ListItemHandle& handle, bool& empty) {
    // The outputs are reset first, so a caller can read them after an early return. There are
    // three results: no list, for an empty number, another first letter or a bank without a list;
    // a list with empty set, when find() gives no valid handle; and a list with a valid handle.
    // bank is 0 for an unknown letter too, so it means something only together with a list.
    bank = 0;
    handle = MMSFUNC::ListItemHandle();
    empty = false;
    if (number.empty()) return nullptr;
    const char first = number[0];
    if (first == 'A' || first == 'a')
        bank = 0;
    else if (first == 'B' || first == 'b')
        bank = 1;
    else
        return nullptr;
    // The program's own lists unless a source was put in their place.
    IOrvaneSceneListSource* source = g_SceneLists.load();
    MMSFUNC::ISceneList* list = source != nullptr ? source->sceneList(bank) : OrvaneSceneListFacade().sceneList(bank);
    if (list == nullptr) return nullptr;
    // The whole text goes to the list, letter included: "B12" selects bank 1 and is then looked up
    // as "B12".
    handle = list->find(number.c_str());
    empty = !handle.isValid();
    return list;
}

kerr_t OrvaneEventExecutor::relayWarningMessage(const char* id, const char* text, unsigned int unit) {
    if (id == nullptr || text == nullptr) return kFail;
    TMS::AbstractMessage m = command("SendWarningMessage");
    (void)m.addData("Id", id);
    (void)m.addData("Message", text);
    (void)m.addData("Factor", unit);
    return m.sendWithWaiting("Sync");
}

// ------------------------------------------------------------------ editor

kerr_t OrvaneEventExecutor::keepAlive(unsigned int, const char*, bool) { return 0; }

kerr_t OrvaneEventExecutor::changeSelectedCh(unsigned int unit, const char* text, bool checkSwitch) {
    const Fields fields(text);
    const std::string* value = nullptr;
    // Unlike Fields::last(), this takes the first CHINFO and passes over one shorter than three
    // characters. A missing or unusable channel ends in status 0 throughout, so the link sees no
    // failure for it.
    for (const auto& item : fields.items) {
        if (item.first == "CHINFO" && item.second.size() >= 3) {
            value = &item.second;
            break;
        }
    }
    if (value == nullptr) return 0;
    MMSFUNC::FieldCollectionForKR collection;
    if (checkSwitch) {
        MMSFUNC::MMSAddress sw(&collection, kStaticSetup, "StaticSetup",
                               "Editor/Synchronize/SyncSelectedCH/ConsoleToEditor");
        KVariant on;
        // Only a switch that was read and is 0 stops the change; if the read fails, the change
        // goes on.
        if (sw.getValue(on) == 0 && on.toUInt32() == 0) return 0;
    }
    uint32_t packed = 0;
    char* end = nullptr;
    if (klib_strntoul(&packed, value->c_str(), &end, 0, (uint32_t)value->size()) != 0 ||
        end != value->c_str() + value->size())
        return 0;
    const OrvaneChInfo channel(packed);
    // A peer's word naming no channel of this product is not written.
    if (!channel.isValidForProduct()) {
        K_LOG("[W] OrvaneEventExecutor::changeSelectedCh - invalid channel 0x%08X from unit %u\n", packed, unit);
        return 0;
    }
    if (channel.getCategory() == OrvaneChInfo::CH_CAT_DAW) return 0;
    MMSFUNC::MMSAddress selected(&collection, kConsoleSetup, "ConsoleSetup", "Common/SelectedCH");
    KVariant current;
    const unsigned int data = channel.toData();
    if (selected.getValue(current) == 0 && current.toUInt32() == data) return 0;
    (void)selected.setValue(KVariant(data), (unsigned char)unit, 1, 0, 0, 0);
    return 0;
}

kerr_t OrvaneEventExecutor::updateSelectedScene(unsigned int unit, const char*, bool) {
    MMSFUNC::FieldCollectionForKR collection;
    MMSFUNC::MMSAddress last(&collection, kSetup, "Setup", "Scene/LastScene");
    MMSFUNC::MMSAddress selected(&collection, kConsoleSetup, "ConsoleSetup", "Scene/SelectedScene");
    // Both addresses must be found before anything is written. The event is only a trigger: its
    // text is not read, and the value comes from this side's own Scene/LastScene.
    if (!last.isResolved() || !selected.isResolved()) return kFail;
    KVariant value;
    (void)last.getValue(value);
    (void)selected.setValue(value, (unsigned char)unit, 1, 0, 0, 0);
    return 0;
}

kerr_t OrvaneEventExecutor::notifySyncStatus(unsigned int unit, const char* text, bool) {
    unsigned int slot = 0;
    if (!slotOf(unit, slot)) return kFail;
    SyncStatusInfo info;
    syncStatusOf(text, info);
    (void)info.setToMMS(slot, true);
    return 0;
}

void OrvaneEventExecutor::syncStatusOf(const char* text, SyncStatusInfo& info) {
    info = SyncStatusInfo();
    const Fields fields(text);
    for (const auto& item : fields.items) {
        const std::string& key = item.first;
        // Seven characters are the least that the tests below read: three for the kind, one bank
        // digit and three for the position. Characters after the seventh are not looked at.
        if (key.size() < 7) continue;
        const bool scene = key.compare(0, 3, "SCN") == 0;
        if (!scene && key.compare(0, 3, "LIB") != 0) continue;
        const unsigned int banks = scene ? SyncStatusInfo::SCENE_BANK_NUM : SyncStatusInfo::LIBRARY_BANK_NUM;
        if (key[3] < '0' || key[3] > '9') continue;
        const unsigned int bank = (unsigned int)(key[3] - '0');
        if (bank >= banks) continue;
        unsigned int position;
        if (key.compare(4, 3, "INI") == 0)
            position = 0;
        else if (key.compare(4, 3, "REQ") == 0)
            position = 1;
        else
            continue;
        uint32_t n = 0;
        (void)klib_strntoul(&n, item.second.c_str(), nullptr, 10, (uint32_t)item.second.size());
        // Each bank has two neighbouring counts, INI then REQ, with the scene banks in front of
        // the library banks. SCN0REQ gives (0 + 0) * 2 + 1 = 1, and LIB0INI gives SCENE_BANK_NUM *
        // 2, the first place after the scenes. A later field for the same place overwrites the
        // earlier count.
        info.count[((scene ? 0 : SyncStatusInfo::SCENE_BANK_NUM) + bank) * 2 + position] = n;
    }
}

kerr_t OrvaneEventExecutor::onRecalledScene(unsigned int unit, const char* text) {
    const Fields fields(text);
    unsigned int bank = 0;
    MMSFUNC::ListItemHandle handle;
    bool empty = false;
    (void)parseSceneNumber(fields.raw("NUMBER"), bank, handle, empty);
    // The scene must exist in the list on this side, since its index and file name are what device
    // control is given. No recall is called here; the work is handed on by message, with STATUS
    // still escaped.
    if (!handle.isValid()) return kFail;
    TMS::AbstractMessage m = command("Scene");
    (void)m.addData("Operation", "Recall");
    (void)m.addData("Status", fields.raw("STATUS").c_str());
    (void)m.addData("Factor", unit);
    (void)m.addData("Category", bank);
    (void)m.addData("ListIndex", handle.index());
    (void)m.addData("FileName", handle.fileName().c_str());
    return KLIB_FAILED(m.send("DeviceControl")) ? kFail : 0;
}

kerr_t OrvaneEventExecutor::onSetWarningMessage(unsigned int, const char* text) {
    const Fields fields(text);
    std::string id, message;
    for (const auto& item : fields.items) {
        if (item.first == "ID") {
            id = item.second;
        } else if (item.first == "MESSAGE") {
            // A message that cannot be unescaped stops the reading, so an ID behind it is lost and
            // the event fails unless earlier fields had already filled both texts.
            if (!unescape(item.second, message)) break;
        }
    }
    if (id.empty() || message.empty()) return kFail;
    static const char* const shown[] = {"WMID_RECALLED_SCENE",        "WMID_WRONG_WC",
                                        "WMID_SYNC_ERROR",            "WMID_USB_MISMATCH_WC_44100",
                                        "WMID_USB_MISMATCH_WC_48000", "WMID_DANTE_SYNC_WORDCLOCK_SUM"};
    // Only these ids are put on display. Another id is still a handled event: it returns 0 and
    // shows nothing, so a new warning has to be added to the list to appear.
    for (const char* s : shown) {
        if (id == s) {
            (void)WMSG::requestWarningString(id.c_str(), message.c_str());
            break;
        }
    }
    return 0;
}

kerr_t OrvaneEventExecutor::onSynchronized(unsigned int, const char*) { return 0; }

std::string OrvaneEventExecutor::syncMarkOf(const char* fields) { return unescaped(Fields(fields), "MARK"); }

std::string OrvaneEventExecutor::warningIdOf(const char* fields) { return Fields(fields).raw("ID"); }

std::string OrvaneEventExecutor::warningMessageOf(const char* fields) { return unescaped(Fields(fields), "MESSAGE"); }

kerr_t OrvaneEventExecutor::executeEditorEvent(unsigned int unit, const char* name, const char* fields) {
    if (name == nullptr) return kFail;
    // Names match exactly, upper and lower case included. The flag given to changeSelectedCh makes
    // it obey the ConsoleToEditor switch; the flags given to the other operations are not read.
    if (strcmp(name, "KeepAlive") == 0) return keepAlive(unit, fields, true);
    if (strcmp(name, "ChangeSelectedCH") == 0) return changeSelectedCh(unit, fields, true);
    if (strcmp(name, "UpdateSelectedScene") == 0) return updateSelectedScene(unit, fields, false);
    if (strcmp(name, "NotifySyncStatus") == 0) return notifySyncStatus(unit, fields, true);
    if (strcmp(name, "onRecalledScene") == 0) return onRecalledScene(unit, fields);
    if (strcmp(name, "onSetWarningMessage") == 0) return onSetWarningMessage(unit, fields);
    if (strcmp(name, "onSynchronized") == 0) return onSynchronized(unit, fields);
    return kFail;
}

// ----------------------------------------------------------------- console

void OrvaneEventExecutor::clientTypeOf(const char* text, std::string& type, unsigned int& direction) {
    const Fields fields(text);
    type = fields.raw("TYPE");
    direction = number(fields, "SYNCDIR", 0);
}

kerr_t OrvaneEventExecutor::setClientType(unsigned int unit, const char* text, const char* peer,
                                          const unsigned int* marksSeen) {
    unsigned int slot = 0;
    if (!slotOf(unit, slot)) return kFail;
    std::string type;
    unsigned int direction = 0;
    clientTypeOf(text, type, direction);
    if (direction == 0 || type.empty()) return kFail;
    MMSFUNC::FieldCollectionForKR collection;
    MMSFUNC::MMSAddress clientType(&collection, kProperty, "Property", "Status/CommSession/ClientType");
    MMSFUNC::MMSAddress syncDirection(&collection, kProperty, "Property", "Status/CommSession/SyncDirection");
    // Registering again would clear the memories the client's own
    // synchronisation has brought, or turn its direction round.
    if (clientType.setCh(1, slot) == 0 && !(clientType.getValue() == clientType.getDefault())) {
        K_LOG("[W] OrvaneEventExecutor::setClientType - peer %u has registered already; nothing is prepared again\n",
              unit);
        return kFail;
    }
    if (clientType.setCh(1, slot) == 0) (void)clientType.setValue(KVariant(type.c_str(), (unsigned int)type.size()), 0, 1, 0, 0, 0);
    // A direction above 2 is stored as 0. The message below knows just two cases: 1 is sent as
    // "ClientToServer", and every other value, 2 among them, as "ServerToClient".
    if (syncDirection.setCh(1, slot) == 0)
        (void)syncDirection.setValue(KVariant(direction > 2 ? 0u : direction), 0, 1, 0, 0, 0);
    TMS::AbstractMessage m = command("PrepareToSync");
    (void)m.addData("UnitId", slot);
    (void)m.addData("SyncDirection", direction == 1 ? "ClientToServer" : "ServerToClient");
    if (peer != nullptr) (void)m.addData("Peer", peer);
    if (marksSeen != nullptr) (void)m.addData("Marks", *marksSeen);
    (void)m.sendWithWaiting("DeviceControl");
    return 0;
}

kerr_t OrvaneEventExecutor::recallScene(unsigned int unit, const char* text) {
    const Fields fields(text);
    const std::string number = fields.raw("NUMBER");
    unsigned int bank = 0;
    MMSFUNC::ListItemHandle handle;
    bool empty = false;
    MMSFUNC::ISceneList* list = parseSceneNumber(number, bank, handle, empty);
    if (list != nullptr && handle.isValid()) {
        const kerr_t r = list->recall(handle, unit, nullptr, nullptr);
        if (KLIB_FAILED(r)) (void)relayWarningMessage("WMID_CANNOT_RECALL", "Cannot Recall!", unit);
        return r;
    }
    // empty tells a good bank without this scene from a number that names no bank: "A99" with no
    // such scene reports WMID_EMPTY_SCENE, while "C1" reports WMID_CANNOT_RECALL.
    if (list != nullptr && empty)
        (void)relayWarningMessage("WMID_EMPTY_SCENE", emptySceneText(number).c_str(), unit);
    else
        (void)relayWarningMessage("WMID_CANNOT_RECALL", "Cannot Recall!", unit);
    return kFail;
}

kerr_t OrvaneEventExecutor::storeScene(unsigned int unit, const char* text) {
    const Fields fields(text);
    // unescaped() gives an empty text for a missing key and for an unreadable one, so the title
    // test below refuses both. An unreadable comment is not refused: the scene is stored with an
    // empty one.
    const std::string number = unescaped(fields, "NUMBER");
    const std::string title = unescaped(fields, "TITLE");
    const std::string comment = unescaped(fields, "COMMENT");
    if (title.empty()) {
        (void)relayWarningMessage("WMID_INVALID_NAME", "Invalid Name!", unit);
        return kFail;
    }
    unsigned int bank = 0;
    MMSFUNC::ListItemHandle handle;
    bool empty = false;
    MMSFUNC::ISceneList* list = parseSceneNumber(number, bank, handle, empty);
    if (list == nullptr) {
        (void)relayWarningMessage("WMID_CANNOT_STORE", "Cannot Store!", unit);
        return kFail;
    }
    // An empty place is no obstacle here: the protect flag is asked for only when a scene is
    // already there, and store() takes the number's text, as a new scene has no handle yet.
    if (handle.isValid() && isProtected(*list, handle)) {
        (void)relayWarningMessage("WMID_READONLY_SCENE", readOnlySceneText(number).c_str(),
                                  unit);
        return kFail;
    }
    const kerr_t r = list->store(number.c_str(), title.c_str(), comment.c_str(), nullptr, 0, unit, nullptr, nullptr);
    if (KLIB_FAILED(r))
        (void)relayWarningMessage("WMID_CANNOT_STORE", "Cannot Store!", unit);
    else
        (void)relayWarningMessage("WMID_STORED_SCENE", "SCENE Stored", unit);
    return r;
}

kerr_t OrvaneEventExecutor::removeScene(unsigned int unit, const char* text) {
    const Fields fields(text);
    const std::string number = fields.raw("NUMBER");
    unsigned int bank = 0;
    MMSFUNC::ListItemHandle handle;
    bool empty = false;
    MMSFUNC::ISceneList* list = parseSceneNumber(number, bank, handle, empty);
    if (list != nullptr && handle.isValid()) {
        if (isProtected(*list, handle)) {
            (void)relayWarningMessage("WMID_READONLY_SCENE",
                                      readOnlySceneText(number).c_str(), unit);
            return kFail;
        }
        const kerr_t r = list->remove(handle);
        if (KLIB_FAILED(r)) {
            (void)relayWarningMessage("WMID_OPERATION_FAILED", "Operation Failed!", unit);
            return r;
        }
        (void)relayWarningMessage("WMID_MENU_GENERIC_DELETE", "Deleted", unit);
        return r;
    }
    if (list != nullptr && empty)
        (void)relayWarningMessage("WMID_EMPTY_SCENE", emptySceneText(number).c_str(), unit);
    else
        (void)relayWarningMessage("WMID_OPERATION_FAILED", "Operation Failed!", unit);
    return kFail;
}

kerr_t OrvaneEventExecutor::editScene(unsigned int unit, const char* text) {
    const Fields fields(text);
    const std::string number = unescaped(fields, "NUMBER");
    const std::string title = unescaped(fields, "TITLE");
    const std::string comment = unescaped(fields, "COMMENT");
    unsigned int bank = 0;
    MMSFUNC::ListItemHandle handle;
    bool empty = false;
    MMSFUNC::ISceneList* list = parseSceneNumber(number, bank, handle, empty);
    const char* failure = nullptr;
    // The order decides which warning is sent: with no such scene and no title, it is the failed
    // operation, not the invalid name. Past these tests list is not null, which the calls below
    // need.
    if (!handle.isValid())
        failure = "WMID_OPERATION_FAILED";
    else if (title.empty())
        failure = "WMID_INVALID_NAME";
    else if (list == nullptr)
        failure = "WMID_OPERATION_FAILED";
    if (failure != nullptr) {
        (void)relayWarningMessage(failure, strcmp(failure, "WMID_INVALID_NAME") == 0 ? "Invalid Name!"
                                                                                    : "Operation Failed!",
                                  unit);
        return kFail;
    }
    if (isProtected(*list, handle)) {
        (void)relayWarningMessage("WMID_READONLY_SCENE", readOnlySceneText(number).c_str(),
                                  unit);
        return kFail;
    }
    kerr_t r = list->beginEditPrm(handle);
    if (KLIB_FAILED(r)) {
        (void)relayWarningMessage("WMID_OPERATION_FAILED", "Operation Failed!", unit);
        return r;
    }
    // Once beginEditPrm() has succeeded, endEditPrm() runs whatever the two writes return, so the
    // edit is not left open. The statuses are joined with OR, so a failure in one step is still
    // seen after later ones succeed; the joined value need not be the code of a single step.
    r |= list->setInfoPrm(handle, MMSFUNC::SceneItemImplForKR::ADDR_TITLE, nullptr, 0, KVariant(title.c_str(), (unsigned int)title.size()), unit);
    r |= list->setInfoPrm(handle, MMSFUNC::SceneItemImplForKR::ADDR_COMMENT, nullptr, 0, KVariant(comment.c_str(), (unsigned int)comment.size()),
                          unit);
    r |= list->endEditPrm(handle);
    if (KLIB_FAILED(r)) {
        (void)relayWarningMessage("WMID_OPERATION_FAILED", "Operation Failed!", unit);
        return r;
    }
    (void)relayWarningMessage("WMID_GENERIC_DONE", "Done", unit);
    return r;
}

kerr_t OrvaneEventExecutor::transport(unsigned int, const char* text) {
    const Fields fields(text);
    // Maps an operation name to the recorder's command number. Rows with withFile also send
    // FILENAME and NUMBER: "Play" posts 9 with the file, and kNoNumber when NUMBER is missing,
    // while "Stop" posts 2 with an empty name and 0.
    static const struct {
        const char* operate;
        unsigned int command;
        bool withFile;
    } table[] = {{"Stop", 2, false},         {"Play", 9, true},          {"Pause", 10, false},
                 {"PlayOrPause", 1, false},  {"Next", 5, false},         {"Prev", 3, false},
                 {"Rec", 7, false},          {"AutoRec", 12, false},     {"RecAndStart", 13, false},
                 {"SmartPlay", 14, true},    {"FF", 6, false},           {"Rewind", 4, false},
                 {"SetPosition", 15, true}};
    const std::string operate = fields.raw("OPERATE");
    for (const auto& row : table) {
        if (operate != row.operate) continue;
        IRecorderItemCacheList* list = g_Recorder.load();
        if (list == nullptr) return kFail;
        if (!row.withFile) return list->postTransportCommand(row.command, "", 0);
        const std::string file = unescaped(fields, "FILENAME");
        return list->postTransportCommand(row.command, file.c_str(), number(fields, "NUMBER", kNoNumber));
    }
    return fields.end;
}

kerr_t OrvaneEventExecutor::playList(unsigned int, const char* text) {
    const Fields fields(text);
    const std::string operate = fields.raw("OPERATE");
    IRecorderItemCacheList* list = g_Recorder.load();
    if (operate == "Sort") {
        // The place in this table is the sort key that is posted, so "Title" posts 2 and
        // reordering the names would change what the recorder list is asked for. Sort needs DIR as
        // well, where 0 gives false and another number true.
        static const char* const modes[] = {"Check", "Type", "Title", "Artist", "Time"};
        const std::string mode = fields.raw("MODE");
        const unsigned int dir = number(fields, "DIR", kNoNumber);
        for (unsigned int i = 0; i < 5; ++i)
            if (mode == modes[i] && dir != kNoNumber) return list != nullptr ? list->postSort(i, dir != 0) : kFail;
        return kFail;
    }
    if (operate == "Mark") {
        const unsigned int kind = number(fields, "KIND", kNoNumber);
        if (kind == kNoNumber || list == nullptr) return kFail;
        const std::string file = unescaped(fields, "FILENAME");
        return list->postSetPlayListMark(kind != 0, file.c_str(), number(fields, "NUMBER", kNoNumber));
    }
    if (operate == "ChangeDirectory") {
        if (list == nullptr) return kFail;
        const std::string dir = unescaped(fields, "DIRNAME");
        return list->postChangeDirectory(dir.c_str(), number(fields, "NUMBER", kNoNumber));
    }
    return fields.end;
}

kerr_t OrvaneEventExecutor::requestSelectedCh(unsigned int unit, const char*) {
    // Nothing is read from the event. The answer is left to the message's receiver, and the status
    // is 0 whether or not the send worked.
    TMS::AbstractMessage m = command("SendSelectedCH");
    (void)m.addData("Factor", unit);
    (void)m.sendWithWaiting("Sync");
    return 0;
}

kerr_t OrvaneEventExecutor::requestMeter(unsigned int, const char* text, std::string& meterType,
                                         std::string& operation, std::string& target, unsigned int& interval,
                                         unsigned int& duration) {
    // The three defaults are set here, but meterType and operation are not, so they keep the
    // caller's text when the event lacks them. The keys are matched in lower case, unlike those of
    // the other events.
    target = "all";
    interval = 30;
    duration = 10000;
    const Fields fields(text);
    for (const auto& item : fields.items) {
        // An empty value counts as not given. A number that cannot be read leaves the default, or
        // the earlier value of the same key, in place.
        if (item.second.empty()) continue;
        uint32_t n = 0;
        if (item.first == "metertype") {
            meterType = item.second;
        } else if (item.first == "operation") {
            operation = item.second;
        } else if (item.first == "target") {
            target = item.second;
        } else if (item.first == "interval") {
            if (klib_strntoul(&n, item.second.c_str(), nullptr, 10, (uint32_t)item.second.size()) == 0) interval = n;
        } else if (item.first == "duration") {
            if (klib_strntoul(&n, item.second.c_str(), nullptr, 10, (uint32_t)item.second.size()) == 0) duration = n;
        }
    }
    return 0;
}

}  // namespace ORVANE
