// The choice of the network interface "Sync" finds and reaches consoles on:
// once the store is ready the GUI root looks at the usable interfaces once a
// second until one is handed over, the saved one or else the first.
#include <string.h>

#include <QTimerEvent>

#include "OrvaneClientGUI.h"
#include "TMS/AbstractMessage.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kSavedInterface[] = "/StaticSetup/Editor:0/Synchronize:0/EthernetAdapter:0";

std::vector<OSSUPPORT::NetworkInterface> usableInterfaces(kerr_t* status = nullptr) {
    std::vector<OSSUPPORT::NetworkInterface> list;
    const kerr_t r = OSSUPPORT::GetNetworkInterfaces(list);
    if (status != nullptr) *status = r;
    return list;
}

const OSSUPPORT::NetworkInterface* findByName(const std::vector<OSSUPPORT::NetworkInterface>& list,
                                              const std::string& name) {
    for (const OSSUPPORT::NetworkInterface& i : list)
        if (i.name == name) return &i;
    return nullptr;
}

// The kind of an interface from the system's naming of it.
QString kindOf(const QString& name) {
    if (name.startsWith(QLatin1String("en")) || name.startsWith(QLatin1String("eth"))) return QStringLiteral("Ethernet");
    if (name.startsWith(QLatin1String("wl"))) return QStringLiteral("Wi-Fi");
    if (name.startsWith(QLatin1String("ww"))) return QStringLiteral("Mobile Broadband");
    if (name.startsWith(QLatin1String("br"))) return QStringLiteral("Bridge");
    return QStringLiteral("Network");
}

}  // namespace

kerr_t OrvaneClientGUI::startNetworkInterface() {
    connect(this, &OrvaneClientGUI::changedNetworkInterfaces, this, &OrvaneClientGUI::onChangedNetworkInterfaces,
            Qt::UniqueConnection);
    if (m_NetworkTimer == 0) m_NetworkTimer = startTimer(kNetworkWatchMs, Qt::CoarseTimer);
    return 0;
}

void OrvaneClientGUI::stopNetworkWatch() {
    if (m_NetworkTimer != 0) killTimer(m_NetworkTimer);
    m_NetworkTimer = 0;
    m_HandOverPending = false;
}

kerr_t OrvaneClientGUI::checkNetworkInterfaces() {
    const std::vector<OSSUPPORT::NetworkInterface> now = usableInterfaces();
    bool same = now.size() == m_KnownInterfaces.size();
    for (size_t i = 0; same && i < m_KnownInterfaces.size(); ++i)
        same = findByName(now, m_KnownInterfaces[i].name) != nullptr;
    // The list replaced first: the slot reads it afresh anyway.
    m_KnownInterfaces = now;
    if (!same || m_HandOverPending) emit changedNetworkInterfaces();
    return 0;
}

void OrvaneClientGUI::onChangedNetworkInterfaces() {
    m_HandOverPending = false;
    if (!m_CurrentInterface.isEmpty()) {
        stopNetworkWatch();
        return;
    }
    const QByteArray saved = QByteArray(getModelValue(QString::fromLatin1(kSavedInterface)).toString());
    const std::vector<OSSUPPORT::NetworkInterface> list = usableInterfaces();
    if (list.empty()) return;
    const OSSUPPORT::NetworkInterface* chosen =
        saved.isEmpty() ? &list.front() : findByName(list, saved.toStdString());
    if (chosen == nullptr) return;
    const kerr_t r = connectNetworkIF(chosen->name.c_str());
    if (r != 0) {
        // Not for a later change of the list only: the next tick tries again.
        K_LOG("[W] OrvaneClientGUI::onChangedNetworkInterfaces - hand-over of %s failed (0x%08x), retrying\n",
              chosen->name.c_str(), (unsigned int)r);
        m_HandOverPending = true;
        return;
    }
    const std::string name = chosen->name;
    if (KLIB_FAILED(setModelValue(QString::fromLatin1(kSavedInterface),
                                  KVariant(name.c_str(), static_cast<unsigned int>(name.size())))))
        K_LOG("[W] OrvaneClientGUI::onChangedNetworkInterfaces - %s not saved\n", name.c_str());
    stopNetworkWatch();
}

kerr_t OrvaneClientGUI::sendToSync(const char* command, const char* interfaceName) {
    // The repository answers an unknown name with a shared thread that takes
    // every message: without "Sync" nothing is handed over.
    TMS::AbstractThread* sync = TMS::getThreadByName("Sync");
    const char* name = sync != nullptr ? sync->getName() : nullptr;
    if (name == nullptr || strcmp(name, "Sync") != 0) return KERR_FAIL;
    TMS::AbstractMessage m;
    kerr_t r = m.initialize(TMS::MSG_TYPE_USER, 0);
    r |= m.addData("CommandName", command);
    if (interfaceName != nullptr) r |= m.addData("Interface", interfaceName);
    if (KLIB_FAILED(r)) return r;
    return r | m.sendWithWaiting(*sync);
}

kerr_t OrvaneClientGUI::connectNetworkIF(const char* name) {
    if (name == nullptr) return KERR_FAIL;
    // Checked before the link is dropped: a name that is not usable must not
    // end a working link for nothing.
    kerr_t query = 0;
    const std::vector<OSSUPPORT::NetworkInterface> list = usableInterfaces(&query);
    if (KLIB_FAILED(query) || findByName(list, name) == nullptr) {
        K_LOG("[W] OrvaneClientGUI::connectNetworkIF - %s is not a usable interface\n", name);
        return KERR_FAIL;
    }
    kerr_t r = sendToSync("Disconnect", nullptr);
    if (KLIB_FAILED(r)) return r;
    r |= sendToSync("SetInterface", name);
    if (r == 0) m_CurrentInterface = QString::fromUtf8(name);
    return r;
}

QString OrvaneClientGUI::toHumanReadableInterfaceName(const QString& name) const {
    QString result;
    for (const OSSUPPORT::NetworkInterface& i : usableInterfaces()) {
        const QString system = QString::fromStdString(i.name);
        if (system != name) continue;
        const QString display = QString::fromStdString(i.displayName);
        // A later match replaces an earlier one.
        result = !display.isEmpty() && display != system ? display
                                                          : QStringLiteral("%1 (%2)").arg(kindOf(system), system);
    }
    return result;
}

}  // namespace ORVANE
