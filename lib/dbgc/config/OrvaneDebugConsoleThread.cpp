/*
 * Sets up the debug console thread on top of its base class and keeps it in step with the system
 * parameters. The constructor hands over the module table, the banner texts and the TCP channel's
 * address and peer limits, then wires the window channel to the GUI's console window if there is
 * one. Later onChangeSystemInfo() starts and stops the TCP console as "DebugState" changes, and
 * gives the Mms module's facade back when "MMSState" is no longer 1. The two setting readers are
 * free functions that the diagnostics thread calls as well.
 */
#include "dbgc/config/OrvaneDebugConsoleThread.h"

#include <QObject>

#include <string>

#include "OrvaneCore/OrvaneGUIRoot.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "dbgc/config/dbgc_modules.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

const char kDebugPortsOnAllAddresses[] = "DebugPortsOnAllAddresses";

bool debugPortsOnAllAddresses() {
    std::string v = OrvaneProductInfo::getInstance()->serviceSetting(kDebugPortsOnAllAddresses, "");
    // Upper-casing lets "on" and "True" count too; the cast is needed because toupper() is
    // undefined for negative char values.
    for (char& ch : v) ch = (char)toupper((unsigned char)ch);
    return v == "1" || v == "ON" || v == "TRUE";
}

OSSUPPORT::PeerFilter serviceConsolePeers() {
    OSSUPPORT::PeerFilter peers;
    std::string bad;
    // A list that fails to parse is given up as a whole, not used in part.
    if (peers.parse(OrvaneProductInfo::getInstance()->maintenancePeers().c_str(), &bad) != 0) {
        K_LOG("[E] OrvaneDebugConsoleThread - MaintenancePeers: \"%s\" is no network; the service consoles serve "
              "loopback only\n",
              KLIB::LogText(bad.c_str()).c_str());
        (void)peers.parse("", nullptr);
    }
    return peers;
}

namespace {

class ProductBannerInfo : public DBGC::IDebugBannerInfo {
public:
    const char* productName() override {
        m_name = OrvaneProductInfo::getInstance()->productName(PRODUCT_TYPE_CURRENT);
        return m_name.c_str();
    }
    const char* versionString(unsigned int kind) override {
        // Kinds 0 to 2 have a string each, so their pointers stay valid side by side; any higher
        // kind shares slot 0 and overwrites the text of kind 0.
        std::string& out = m_versions[kind < 3 ? kind : 0];
        out.clear();
        (void)OrvaneProductInfo::getInstance()->versionString((VersionKind)kind, out);
        return out.c_str();
    }

private:
    // Used by one console thread at a time, inside the debug output's section.
    std::string m_name;
    std::string m_versions[3];
};

ProductBannerInfo gBannerInfo;

}  // namespace

// The object is static, so the pointer stays good after the console thread that installed it is
// gone.
void installDebugBannerInfo() { (void)DBGC::setDebugBannerInfo(&gBannerInfo); }

OrvaneDebugConsoleThread::OrvaneDebugConsoleThread(unsigned short port) : DBGC::DebugConsoleThread(port) {
    DBGC::setDebugModuleTable(DBGC::gDebugModuleTable, DBGC::getDebugModuleTableSize());
    installDebugBannerInfo();
    etherChannel().setListenOnAllAddresses(debugPortsOnAllAddresses());
    etherChannel().setMaintenancePeers(serviceConsolePeers());
    IOrvaneGUIRoot* root = orvaneGUIRoot();
    QObject* window = root ? root->getDebugConsoleWindow() : nullptr;
    if (window) {
        // These connections are matched by name at run time: renaming a signal or slot still
        // compiles and fails only when this runs.
        QObject::connect(&windowChannel(), SIGNAL(sendString(QByteArray)), window, SLOT(output(QByteArray)));
        QObject::connect(window, SIGNAL(keyInput(QByteArray)), &windowChannel(), SLOT(onKeyInput(QByteArray)));
    }
}

// A thread its parent released already has no name: a second release would wait.
OrvaneDebugConsoleThread::~OrvaneDebugConsoleThread() {
    if (getName()) (void)release();
}

kerr_t OrvaneDebugConsoleThread::onChangeSystemInfo() {
    const kerr_t r = DBGC::DebugConsoleThread::onChangeSystemInfo();
    if (isSysParamChanged("DebugState", 0, true)) {
        KVariant value;
        // A failed read counts as zero, so the TCP console is stopped.
        const bool run = getSysParam(value, "DebugState", 0) == 0 && value.toUInt32() != 0;
        // Without this comparison, a change from 1 to 2 would start the console a second time.
        if (run != m_etherRunning) {
            if (run)
                (void)startEtherConsole();
            else
                (void)stopEtherConsole();
            // Only now: whoever reads it may connect (or expect no server).
            m_etherRunning = run;
        }
    }
    // The store is going away: the Mms module's chosen facade goes back, or
    // the device-control thread would wait for it.
    if (isSysParamChanged("MMSState", 0, true)) {
        KVariant value;
        if (getSysParam(value, "MMSState", 0) == 0 && value.toUInt32() != 1) DBGC::dbgMmsReleaseFacade();
    }
    return r;
}

}  // namespace ORVANE
