#include "OrvaneTestControlLink.h"

#include <string.h>

#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneKSDP.h"
#include "OrvaneCore/OrvaneSecrets.h"
#include "TMS/AbstractMessage.h"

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

// "store-scene NUMBER TITLE": device control stores the current memory as
// that scene of bank A, as the scene store view has it do.
bool answerStoreScene(const ControlCommand& command, QByteArray& answer) {
    if (command.name != "store-scene") return false;
    const QList<QByteArray> parts = command.argument.split(' ');
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty()) {
        answer = "ERR store-scene NUMBER TITLE";
        return true;
    }
    TMS::AbstractMessage m;
    const bool sent = m.initialize(TMS::MSG_TYPE_USER, 0) == 0 && m.addData("CommandName", "Scene") == 0 &&
                      m.addData("Operation", "Store") == 0 && m.addData("Status", "Do") == 0 &&
                      m.addData("Category", 0u) == 0 && m.addData("Number", parts[0].constData()) == 0 &&
                      m.addData("Title", parts[1].constData()) == 0 && m.addData("Comment", "") == 0 &&
                      m.sendWithWaiting("DeviceControl") == 0;
    answer = sent ? "OK" : "ERR DeviceControl takes no command";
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

}  // namespace

bool answerEditorLinkCommand(const ControlCommand& command, QByteArray& answer) {
    if (answerStoreScene(command, answer) || answerChannelName(command, answer)) return true;
    if (command.name == "connect") {
        const QList<QByteArray> parts = command.argument.split(' ');
        if (parts.size() < 2 || parts.size() > 3 || parts[0].isEmpty() || parts[1].isEmpty()) {
            answer = "ERR connect IP DIRECTION [PASSWORD]";
            return true;
        }
        std::vector<std::pair<const char*, std::string>> items = {
            {"TargetIP", parts[0].toStdString()}, {"Direction", parts[1].toStdString()}};
        if (parts.size() == 3) items.push_back({"Password", storedPassword(parts[2])});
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
    if (command.name == "consoles") {
        OrvaneKSDPListener& listener = OrvaneKSDPListener::getInstance();
        std::vector<OrvaneKSDPListener::ServiceRecord> found;
        if (listener.enterCriticalSection() != 0) {
            answer = "ERR no discovery";
            return true;
        }
        const kerr_t r = listener.getServices(found, "_kpax-rv");
        (void)listener.leaveCriticalSection();
        answer = "OK";
        if (r >= 0)
            for (const OrvaneKSDPListener::ServiceRecord& s : found) answer += " " + QByteArray::fromStdString(s.address);
        return true;
    }
    return false;
}

bool answerConsoleLinkCommand(const ControlCommand& command, QByteArray& answer) {
    if (answerStoreScene(command, answer) || answerChannelName(command, answer)) return true;
    if (command.name == "clients") {
        MMSFUNC::FieldCollectionForKR fields;
        MMSFUNC::MMSAddress type(&fields, 9, nullptr, "Status/CommSession/ClientType");
        answer = type.isResolved() ? "OK" : "ERR no client list";
        for (unsigned int slot = 0; slot < 15 && type.isResolved(); ++slot) {
            (void)type.setCh(1, slot);
            const KVariant v = type.getValue();
            if (v.toString() != nullptr && v.toString()[0] != '\0')
                answer += " " + QByteArray::number(slot) + ":" + QByteArray(v.toString());
        }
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
