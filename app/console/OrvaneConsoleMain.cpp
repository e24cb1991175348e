#include "OrvaneConsoleMain.h"

#include <locale.h>
#include <stdlib.h>

#include <QApplication>
#include <QTimer>

#include <memory>
#include <new>
#include <string>

#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Emulation/ComPort/OrvaneComPortFactory.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneUDKey/OrvaneUDKeyManager.h"
#include "OrvaneDeveloperWindows.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "OrvaneTestControl.h"
#include "OrvaneTestControlLink.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadRepository.h"
#include "klib/klib_heap.h"
#include "vsock/vsock.h"

namespace ORVANE {

TMS::SystemThread* createConsoleSystemThread();

namespace {

// The console shows no opening splash: "GUIState" 1 as soon as the bridge
// takes it.
void reportOpeningFinished(QObject* owner) {
    QTimer* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        TMS::AbstractThread* bridge = TMS::getThreadByName("GUIBridge");
        if (bridge == nullptr || bridge->setSysParam("GUIState", 0, KVariant(1u)) != 0 || bridge->flushSysParam() != 0)
            return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start(200);
}

// The console's root: its panel keys reach the user-defined key executors.
class OrvaneConsoleGUI : public OrvaneGUISystem {
protected:
    IOrvaneUDKeyManager* createUDKeyManager(ModelFramework::IModelDataCollection& models) override {
        return new (std::nothrow) OrvaneUDKeyManager(models);
    }
};

}  // namespace

const char* consoleRoleRoot() {
    const char* root = getenv("RV8_CONSOLE_ROOT");
    return root != nullptr && root[0] != '\0' ? root : nullptr;
}

int runConsole(int argc, char** argv, const char* root) {
    (void)KLIB::SetHeapDebugOutput(0, false);
    std::unique_ptr<QApplication> app(new QApplication(argc, argv));
    // Numbers are read and printed with the point whatever the user's locale.
    (void)setlocale(LC_NUMERIC, "C");
    QCoreApplication::setOrganizationName("Velmor");
    QCoreApplication::setApplicationName("RV8 Console");
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<TMS::TMSystem> tms(new TMS::TMSystem());
    (void)vsock_wrappedSocketInitModule();
    // The product information looks for "Resources" beside the program's
    // folder: the root's "bin" stands for that folder.
    const std::string bin = std::string(root) + "/bin";
    OrvaneProductInfo::test_SetExecutableDir(bin.c_str());
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    (void)info->initialize();
    int status = 0;
    if (info->applicationType() != APPLICATION_FIRMWARE ||
        (info->productType() != PRODUCT_RV8S && info->productType() != PRODUCT_RV8)) {
        qWarning("RV8_CONSOLE_ROOT: %s/Resources does not make a console (\"ApplicationType\" \"FIRMWARE\") or "
                 "\"RV8.model\" names no known model",
                 root);
        status = 1;
    } else {
        OrvaneFacadeCollectionFactory::install();
        OrvaneDeveloperWindowFactory::install();
        // Where a recorder thread would get the board's port.
        (void)setRecPlayCommPortMaker(&makeCommPort);
        std::unique_ptr<OrvaneGUISystem> gui(new OrvaneConsoleGUI());
        std::unique_ptr<TMS::SystemThread> system(createConsoleSystemThread());
        (void)system->initialize("System", 0, 0, 20000, 20000, 100, 100, TMS::AbstractMessage::getNullDataMap());
        (void)gui->initialize(*system, &system->getLogger());
        reportOpeningFinished(gui.get());
        std::unique_ptr<OrvaneTestControl> control;
        const QString controlPath = QString::fromLocal8Bit(qgetenv("RV8_TEST_CONTROL"));
        if (!controlPath.isEmpty()) {
            TMS::SystemThread* rootThread = system.get();
            control.reset(new OrvaneTestControl([rootThread](const QByteArray& name, QByteArray& value) {
                KVariant v;
                if (rootThread->getSysParam(v, name.constData(), 0) != 0) return false;
                value = QByteArray::number(v.toUInt32());
                return true;
            }));
            control->addHandler(answerConsoleLinkCommand);
            (void)control->listen(controlPath);
        }
        (void)app->exec();
        gui->onCloseLastWindow();
        control.reset();
        // Released before the delete: the tree's tasks call the derived
        // class's hooks until then.
        (void)system->release();
        system.reset();
        gui.reset();
        (void)setRecPlayCommPortMaker(nullptr);
        OrvaneDeveloperWindowFactory::install(false);
        OrvaneFacadeCollectionFactory::install(false);
    }
    (void)info->finalize();
    OrvaneProductInfo::test_SetExecutableDir(nullptr);
    (void)vsock_wrappedSocketEndModule();
    tms.reset();
    app.reset();
    return status;
}

}  // namespace ORVANE
