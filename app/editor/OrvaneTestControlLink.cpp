#include "OrvaneTestControlLink.h"

#include "oswrap/oswrap.h"

#include <string.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneClientGUI.h"
#include "OrvaneClientSyncThread.h"
#include "OrvaneCore/OrvaneDeviceControlThread.h"
#include "OrvaneCore/OrvaneKSDP.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneSecrets.h"
#include "TMS/AbstractMessage.h"
#include "TMS/ThreadRepository.h"
#include "UI/GUISystem/gui_HUIEventSender.h"

namespace ORVANE {

std::string storedPassword(const QByteArray& password) {
    return passwordDigestText(password.constData(), (size_t)password.size());
}

namespace {

bool sendToSync(const char* command, const std::vector<std::pair<const char*, std::string>>& items) {
    TMS::AbstractMessage m;
    if (m.initialize(TMS::MSG_TYPE_USER, 0) != 0 || m.addData("CommandName", command) != 0) return false;
    for (const auto& item : items)
        if (m.addData(item.first, item.second.c_str()) != 0) return false;
    return m.sendWithWaiting("Sync") == 0;
}

// The bank of a scene or library number that may begin with its letter
// ("B12": bank B, number 12); bank A without one.
unsigned int bankOf(QByteArray& number) {
    const char letter = number.isEmpty() ? 'A' : number[0];
    if (letter != 'A' && letter != 'B' && letter != 'D') return 0;
    number = number.mid(1);
    return letter == 'A' ? 0u : letter == 'B' ? 1u : 2u;
}

// A scene number as the lists write it, the bank's letter and two digits
// ("7" is "A07", "B5" "B05"); empty when it is none (digits beyond 99, a
// letter other than A or B).
QByteArray sceneNumber(const QByteArray& text, unsigned int& bank) {
    QByteArray digits = text;
    bank = 0;
    if (!digits.isEmpty() && (digits[0] == 'A' || digits[0] == 'B')) {
        bank = digits[0] == 'A' ? 0u : 1u;
        digits = digits.mid(1);
    }
    bool isNumber = false;
    const unsigned int n = digits.toUInt(&isNumber);
    if (digits.isEmpty() || digits.size() > 2 || !isNumber || n > 99) return QByteArray();
    return QByteArray(1, bank == 0 ? 'A' : 'B') + QByteArray::number(n).rightJustified(2, '0');
}

// Sends device control the command fill makes and waits (at most 10 s)
// until its count of such commands handled moves on; null, with the reason
// in answer, when it was not taken or not handled in time. Device control
// never waits for this thread meanwhile.
OrvaneDeviceControlThread* runInDeviceControl(const std::function<bool(TMS::AbstractMessage&)>& fill,
                                              unsigned int (OrvaneDeviceControlThread::*handled)() const,
                                              const char* late, QByteArray& answer) {
    auto* control = dynamic_cast<OrvaneDeviceControlThread*>(TMS::getThreadByName("DeviceControl"));
    const unsigned int before = control != nullptr ? (control->*handled)() : 0;
    TMS::AbstractMessage m;
    if (control == nullptr || m.initialize(TMS::MSG_TYPE_USER, 0) != 0 || !fill(m) ||
        m.sendWithWaiting(*control) != 0) {
        answer = "ERR DeviceControl takes no command";
        return nullptr;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Looked at every 0.2 ms: a store takes about 2 ms, and its time through
    // the hook is what the scene store benchmark measures.
    while ((control->*handled)() == before && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    if ((control->*handled)() != before) return control;
    answer = QByteArray("ERR ") + late + " within 10 s";
    return nullptr;
}

// "store-scene [A|B]NUMBER TITLE": device control stores the current memory
// as that scene ("B05": bank B's fifth; bank A without a letter), as the
// scene store view has it do.
bool answerStoreScene(const ControlCommand& command, QByteArray& answer) {
    if (command.name != "store-scene") return false;
    const QList<QByteArray> parts = command.argument.split(' ');
    unsigned int bank = 0;
    // The number keeps its letter: the list reads the bank from it too.
    const QByteArray number = parts.isEmpty() ? QByteArray() : sceneNumber(parts[0], bank);
    if (parts.size() != 2 || number.isEmpty() || parts[1].isEmpty()) {
        answer = "ERR store-scene [A|B]NUMBER TITLE";
        return true;
    }
    // Answered once the store has run: a refused one (while a
    // synchronisation is under way, say) is no OK.
    OrvaneDeviceControlThread* control = runInDeviceControl(
        [&](TMS::AbstractMessage& m) {
            return m.addData("CommandName", "Scene") == 0 && m.addData("Operation", "Store") == 0 &&
                   m.addData("Status", "Do") == 0 && m.addData("Category", bank) == 0 &&
                   m.addData("Number", number.constData()) == 0 && m.addData("Title", parts[1].constData()) == 0 &&
                   m.addData("Comment", "") == 0;
        },
        &OrvaneDeviceControlThread::storesHandled, "the store did not run", answer);
    if (control != nullptr) answer = KLIB_SUCCEEDED(control->lastStoreResult()) ? "OK" : "ERR not stored";
    return true;
}

// "channel-name CH [TEXT]": the name of input channel CH, read ("OK TEXT")
// or written as a local change ("OK").
bool answerChannelName(const ControlCommand& command, QByteArray& answer) {
    if (command.name != "channel-name") return false;
    const int space = command.argument.indexOf(' ');
    bool isNumber = false;
    const unsigned int channel = (space < 0 ? command.argument : command.argument.left(space)).toUInt(&isNumber);
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress name(&fields, 0, nullptr, "InputChannel/Label/Name");
    if (!isNumber || !name.isResolved() || !name.isValidCh(0, channel) || name.setCh(0, channel) != 0) {
        answer = "ERR channel-name CH [TEXT]";
        return true;
    }
    if (space < 0) {
        const KVariant v = name.getValue();
        answer = v.toString() != nullptr ? "OK " + QByteArray(v.toString()) : QByteArray("ERR no name");
        return true;
    }
    const QByteArray text = command.argument.mid(space + 1);
    answer = name.setValue(KVariant(text.constData(), (unsigned int)text.size() + 1), 0, 1, 0, 0, 0) >= 0
                 ? "OK"
                 : "ERR name refused";
    return true;
}

// "last-scene": the number of the scene recalled or stored last ("OK A05").
bool answerLastScene(const ControlCommand& command, QByteArray& answer) {
    if (command.name != "last-scene") return false;
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress last(&fields, 3, "Setup", "Scene/LastScene");
    const KVariant v = last.isResolved() ? last.getValue() : KVariant();
    answer = v.toString() != nullptr ? "OK " + QByteArray(v.toString()) : QByteArray("ERR no last scene");
    return true;
}

// "OK <count>" and, for each item of the list, a blank and what describe
// makes of its handle.
template <class List, class Describe>
QByteArray itemsAnswer(const List& list, Describe describe) {
    QByteArray items;
    unsigned int count = 0;
    for (unsigned int i = 0; i < list.size(); ++i) {
        const MMSFUNC::ListItemHandle handle = list.item(i);
        if (!list.isValid(handle)) continue;
        ++count;
        items += " " + describe(handle);
    }
    return "OK " + QByteArray::number(count) + items;
}

// "scenes A|B": the scenes of the bank as its list holds them, "OK <count>"
// and " <number>:<file>" for each.
bool answerScenes(const ControlCommand& command, QByteArray& answer) {
    if (command.name != "scenes") return false;
    QByteArray letter = command.argument;
    const unsigned int bank = bankOf(letter);
    MMSFUNC::ISceneList* list = bank < 2 && letter.isEmpty() ? OrvaneSceneListFacade().sceneList(bank) : nullptr;
    if (list == nullptr) {
        answer = "ERR scenes A|B";
        return true;
    }
    answer = itemsAnswer(*list, [list](const MMSFUNC::ListItemHandle& handle) {
        return QByteArray::fromStdString(list->numberString(handle)) + ":" +
               QByteArray::fromStdString(list->fileName(handle));
    });
    return true;
}

// The library bank of a letter ("A", "B", "D"); null for any other text.
MMSFUNC::ILibraryList* libraryBank(QByteArray letter) {
    const unsigned int bank = bankOf(letter);
    return letter.isEmpty() ? OrvaneLibraryListFacade().libraryList(bank) : nullptr;
}

// "store-library A|B|D TITLE [FILE]": input channel 1 stored as a new library
// item, or in place of the item of that file, as the library's store over an
// item replaces it.
bool answerStoreLibrary(const ControlCommand& command, QByteArray& answer) {
    if (command.name != "store-library") return false;
    const QList<QByteArray> parts = command.argument.split(' ');
    MMSFUNC::ILibraryList* list = parts.isEmpty() ? nullptr : libraryBank(parts[0]);
    if ((parts.size() != 2 && parts.size() != 3) || parts[1].isEmpty() || list == nullptr) {
        answer = "ERR store-library A|B|D TITLE [FILE]";
        return true;
    }
    MMSFUNC::ListItemHandle replaced;
    if (parts.size() == 3) {
        for (unsigned int i = 0; i < list->size() && !replaced.isValid(); ++i)
            if (list->fileName(list->item(i)) == parts[2].toStdString()) replaced = list->item(i);
        if (!replaced.isValid()) {
            answer = "ERR no such library item";
            return true;
        }
    }
    const kerr_t r = list->store(nullptr, replaced.isValid() ? &replaced : nullptr, "CH", 0, parts[1].constData(),
                                 "", "", nullptr, 0, 0);
    answer = r >= 0 ? "OK" : "ERR not stored";
    return true;
}

// "libraries A|B|D": the items of the library bank as its list holds them,
// "OK <count>" and " <file>" for each.
bool answerLibraries(const ControlCommand& command, QByteArray& answer) {
    if (command.name != "libraries") return false;
    MMSFUNC::ILibraryList* list = libraryBank(command.argument);
    if (list == nullptr) {
        answer = "ERR libraries A|B|D";
        return true;
    }
    answer = itemsAnswer(*list, [list](const MMSFUNC::ListItemHandle& handle) {
        return QByteArray::fromStdString(list->fileName(handle));
    });
    return true;
}

// "backup": every backup written now ("Backup" "All"), as the panel's
// backup key has it done; answered once device control has written them.
bool answerBackup(const ControlCommand& command, QByteArray& answer) {
    if (command.name != "backup") return false;
    OrvaneDeviceControlThread* control = runInDeviceControl(
        [](TMS::AbstractMessage& m) {
            return m.addData("CommandName", "Backup") == 0 && m.addData("Target", "All") == 0 &&
                   m.addData("Reason", "Hook") == 0;
        },
        &OrvaneDeviceControlThread::backupsHandled, "the backup was not written", answer);
    if (control != nullptr) answer = KLIB_SUCCEEDED(control->lastBackupResult()) ? "OK" : "ERR the backup failed";
    return true;
}

// "level CH [VALUE]": the fader level of input channel CH (1/100 dB), read
// ("OK VALUE") or written as a local change ("OK").
bool answerLevel(const ControlCommand& command, QByteArray& answer) {
    if (command.name != "level") return false;
    const QList<QByteArray> parts = command.argument.split(' ');
    bool isNumber = parts.size() == 1 || parts.size() == 2;
    const unsigned int channel = isNumber ? parts[0].toUInt(&isNumber) : 0;
    bool isValue = parts.size() == 2;
    const int value = isValue ? parts[1].toInt(&isValue) : 0;
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress level(&fields, 0, nullptr, "InputChannel/Fader/Level");
    if (!isNumber || (parts.size() == 2 && !isValue) || !level.isResolved() || !level.isValidCh(0, channel) ||
        level.setCh(0, channel) != 0) {
        answer = "ERR level CH [VALUE]";
        return true;
    }
    if (parts.size() == 1) {
        answer = "OK " + QByteArray::number(level.getValue().toInt32());
        return true;
    }
    answer = level.setValue(KVariant((int)value), 0, 1, 0, 0, 0) >= 0 ? "OK" : "ERR level refused";
    return true;
}

// "unsent CH": how many changes of input channel CH's name and fader level
// the links of this side have still to send ("OK N"), each link of the
// thread "Sync" (task) in the unit slots given counting each of the two its
// change flags hold. The flags are the store's own, set as a change is
// written and taken as the link sends it: they are read here, not taken.
bool answerUnsent(const ControlCommand& command, uint16_t task, const std::vector<unsigned int>& units,
                  QByteArray& answer) {
    bool isNumber = false;
    const unsigned int channel = command.argument.toUInt(&isNumber);
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress name(&fields, 0, nullptr, "InputChannel/Label/Name");
    MMSFUNC::MMSAddress level(&fields, 0, nullptr, "InputChannel/Fader/Level");
    unsigned int unsent = 0;
    for (MMSFUNC::MMSAddress* a : {&name, &level}) {
        if (!isNumber || !a->isResolved() || !a->isValidCh(0, channel) || a->setCh(0, channel) != 0) {
            answer = "ERR unsent CH";
            return true;
        }
        for (unsigned int slot : units) unsent += a->isChanged(0, linkSubscriberId(slot, task)) ? 1 : 0;
    }
    answer = "OK " + QByteArray::number(unsent);
    return true;
}

// "clock [+MS|=COUNT]": the millisecond counter ("OK COUNT"), moved on by MS
// or set to COUNT first (through the OS layer's test hook: every time-out and
// timer of the program follows), so that a case can put weeks of uptime
// between two steps.
bool answerClock(const ControlCommand& command, QByteArray& answer) {
    if (command.name != "clock") return false;
    const QByteArray& argument = command.argument;
    bool isNumber = argument.isEmpty();
    const qulonglong value = argument.size() > 1 ? argument.mid(1).toULongLong(&isNumber) : 0;
    if (!isNumber || value > 0xFFFFFFFFull || (!argument.isEmpty() && argument[0] != '+' && argument[0] != '=')) {
        answer = "ERR clock [+MS|=COUNT]";
        return true;
    }
    if (!argument.isEmpty() && argument[0] == '+') oswrap_test_Advance1ms((uint32_t)value);
    if (!argument.isEmpty() && argument[0] == '=') oswrap_test_Set1msCount((uint32_t)value);
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    answer = "OK " + QByteArray::number(now);
    return true;
}

bool answerLists(const ControlCommand& command, QByteArray& answer) {
    return answerStoreScene(command, answer) || answerChannelName(command, answer) ||
           answerLastScene(command, answer) || answerScenes(command, answer) || answerStoreLibrary(command, answer) ||
           answerLibraries(command, answer) || answerBackup(command, answer) || answerLevel(command, answer) ||
           answerClock(command, answer);
}

}  // namespace

bool answerEditorLinkCommand(const ControlCommand& command, QByteArray& answer) {
    if (answerLists(command, answer)) return true;
    if (command.name == "connect") {
        QList<QByteArray> parts = command.argument.split(' ');
        // "overwrite" last: newer edits of the overwritten side go all the
        // same, as after the popup's question.
        const bool overwrite = parts.size() == 4 && parts[3] == "overwrite";
        if (overwrite) parts.removeLast();
        if (parts.size() < 2 || parts.size() > 3 || parts[0].isEmpty() || parts[1].isEmpty()) {
            answer = "ERR connect IP DIRECTION [PASSWORD [overwrite]]";
            return true;
        }
        std::vector<std::pair<const char*, std::string>> items = {
            {"TargetIP", parts[0].toStdString()}, {"Direction", parts[1].toStdString()}};
        // As the popup sends it: without a password, the empty text.
        items.push_back({"Password", parts.size() == 3 ? storedPassword(parts[2]) : std::string()});
        if (overwrite) items.push_back({"Overwrite", "Yes"});
        // As the popup names a console reached by its address.
        if (auto* root = qobject_cast<OrvaneClientGUI*>(UIWidgets::findGUISystemObject()))
            root->setConnectedMixerName(QString::fromLatin1(parts[0]));
        answer = sendToSync("Connect", items) ? "OK" : "ERR Sync takes no command";
        return true;
    }
    if (command.name == "interface") {
        answer = sendToSync("SetInterface", {{"Interface", command.argument.toStdString()}}) ? "OK"
                                                                                            : "ERR Sync takes no command";
        return true;
    }
    if (command.name == "disconnect") {
        answer = sendToSync("Disconnect", {}) ? "OK" : "ERR Sync takes no command";
        return true;
    }
    if (command.name == "unsent") {
        // The editor's one link, while it is online.
        const OrvaneClientSyncThread* sync = dynamic_cast<OrvaneClientSyncThread*>(TMS::getThreadByName("Sync"));
        if (sync == nullptr) {
            answer = "ERR no Sync";
            return true;
        }
        return answerUnsent(command, sync->getTaskId(),
                            sync->isOnline() ? std::vector<unsigned int>{0} : std::vector<unsigned int>{}, answer);
    }
    if (command.name == "link") {
        // What "Sync" shows other threads: whether it has a unit, on which
        // interface, and whether its synchronisation has completed.
        OrvaneClientSyncThread* sync = dynamic_cast<OrvaneClientSyncThread*>(TMS::getThreadByName("Sync"));
        if (sync == nullptr) {
            answer = "ERR no Sync";
            return true;
        }
        answer = "OK unit=" + QByteArray(sync->hasUnit() ? "1" : "0") + " interface=" +
                 QByteArray::fromStdString(sync->interfaceName()) + " complete=" +
                 QByteArray(sync->isSyncComplete() ? "1" : "0");
        return true;
    }
    if (command.name == "consoles") {
        OrvaneKSDPListener& listener = OrvaneKSDPListener::getInstance();
        std::vector<OrvaneKSDPListener::ServiceRecord> found;
        if (listener.enterCriticalSection() != 0) {
            answer = "ERR no discovery";
            return true;
        }
        const kerr_t r = listener.getServices(found, "_kpax-rv");
        (void)listener.leaveCriticalSection();
        // "consoles heard": a console heard again keeps its place longer.
        const bool heard = command.argument == "heard";
        if (!heard && !command.argument.isEmpty()) {
            answer = "ERR usage: consoles [heard]";
            return true;
        }
        answer = "OK";
        if (r >= 0)
            for (const OrvaneKSDPListener::ServiceRecord& s : found)
                answer += " " + QByteArray::fromStdString(s.address) +
                          (heard ? ":" + QByteArray::number(s.heard) : QByteArray());
        return true;
    }
    return false;
}

bool answerConsoleLinkCommand(const ControlCommand& command, QByteArray& answer) {
    if (answerLists(command, answer)) return true;
    if (command.name == "clients" || command.name == "unsent") {
        // The slots whose "ClientType" is not empty: the registered clients.
        MMSFUNC::FieldCollectionForKR fields;
        MMSFUNC::MMSAddress type(&fields, 9, nullptr, "Status/CommSession/ClientType");
        QByteArray clients;
        std::vector<unsigned int> units;
        for (unsigned int slot = 0; slot < 15 && type.isResolved(); ++slot) {
            (void)type.setCh(1, slot);
            const KVariant v = type.getValue();
            if (v.toString() == nullptr || v.toString()[0] == '\0') continue;
            clients += " " + QByteArray::number(slot) + ":" + QByteArray(v.toString());
            units.push_back(slot);
        }
        // The repository answers an unknown name with a shared thread.
        const TMS::AbstractThread* sync = TMS::getThreadByName("Sync");
        const char* name = sync != nullptr ? sync->getName() : nullptr;
        if (!type.isResolved())
            answer = "ERR no client list";
        else if (command.name == "clients")
            answer = "OK" + clients;
        else if (name == nullptr || strcmp(name, "Sync") != 0)
            answer = "ERR no Sync";
        else
            return answerUnsent(command, sync->getTaskId(), units, answer);
        return true;
    }
    if (command.name != "account-password") return false;
    if (command.argument.contains(' ')) {
        answer = "ERR account-password [PASSWORD]";
        return true;
    }
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress account(&fields, 5, nullptr, "UserAccount/RV8/Account/Password");
    const std::string stored = storedPassword(command.argument);
    const kerr_t r = account.isResolved()
                         ? account.setValue(KVariant(stored.c_str(), (unsigned int)stored.size() + 1), 0, 1, 0, 0, 0)
                         : (kerr_t)0x80000000u;
    answer = r >= 0 ? "OK" : "ERR no user account";
    return true;
}

}  // namespace ORVANE
