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
#include "OrvaneCore/OrvaneUpdateAccessor.h"
#include "OrvaneConsoleGUI.h"
#include "OrvaneConsoleQuit.h"
#include "OrvaneConsoleServices.h"
#include "OrvaneDeveloperWindows.h"
#include "OrvaneGUI/Diag/OrvaneDiagAccessor.h"
#include "OrvaneTestControl.h"
#include "OrvaneTestControlLink.h"
#include "OrvaneTestControlPages.h"
#include "MMS/WriteHold.h"
#include "TMS/AbstractThread.h"
#include "OrvaneRootThread.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadDisposal.h"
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

// The hook's reach in this role: the views shown and their widgets.
void attachConsoleControl(OrvaneTestControl& control, OrvaneConsoleGUI& gui) {
    OrvaneConsoleGUI* root = &gui;
    control.setViewLister([root] {
        QList<QByteArray> out;
        for (const QString& name : root->shownViewNames()) out << name.toLatin1();
        return out;
    });
    control.setViewFinder([root](const QByteArray& view) -> QWidget* {
        for (const UIWidgets::ViewLayer* l : root->mainCourse().layers())
            if (l->viewName() == QLatin1String(view)) return root->getCurrentView(l->name());
        return nullptr;
    });
    control.setFocusFinder([root] { return root->getFocusedWidget(); });
    control.addHandler(pageCommands(gui, [root] { return root->registeredViewNames(); }));
}

// "thread NAME": "OK running" while the thread of that name runs, "OK
// <state>" in another state ("stopped", "starting", "closing", "closed"),
// "ERR no such thread" when none carries the name.
bool answerThreadCommand(const ControlCommand& command, QByteArray& answer) {
    if (command.name != "thread") return false;
    if (command.argument.isEmpty() || command.argument.contains(' ')) {
        answer = "ERR usage: thread NAME";
        return true;
    }
    TMS::AbstractThread* thread = TMS::getThreadByName(command.argument.constData());
    const char* name = thread != nullptr ? thread->getName() : nullptr;
    if (name == nullptr || command.argument != name) {
        answer = "ERR no such thread";
        return true;
    }
    switch (thread->getStatus()) {
    case TMS::RUN: answer = "OK running"; break;
    case TMS::STOP:
    case TMS::PAUSE: answer = "OK stopped"; break;
    case TMS::UNINITIALIZED:
    case TMS::OPENING: answer = "OK starting"; break;
    case TMS::CLOSING: answer = "OK closing"; break;
    default: answer = "OK closed"; break;
    }
    return true;
}

}  // namespace

const char* consoleRoleRoot() {
    const char* root = getenv("RV8_CONSOLE_ROOT");
    return root != nullptr && root[0] != '\0' ? root : nullptr;
}

int runConsole(int argc, char** argv, const char* root) {
    (void)KLIB::SetHeapDebugOutput(0, false);
    std::unique_ptr<QApplication> app(new QApplication(argc, argv));
    // The console's own screen edits from this thread: held while a client's
    // memories are put back.
    MMS::WriteHold::takePart(true);
    // Numbers are read and printed with the point whatever the user's locale.
    (void)setlocale(LC_NUMERIC, "C");
    QCoreApplication::setOrganizationName("Velmor");
    QCoreApplication::setApplicationName("RV8 Console");

    std::unique_ptr<TMS::TMSystem> tms(new TMS::TMSystem());
    if (!tms->isStarted()) {
        qCritical("RV8 Console: the thread system does not start (0x%08X)", (unsigned int)tms->status());
        return 1;
    }
    (void)vsock_wrappedSocketInitModule();
    // The product information looks for "Resources" beside the program's
    // folder: the root's "bin" stands for that folder.
    const std::string bin = std::string(root) + "/bin";
    OrvaneProductInfo::test_SetExecutableDir(bin.c_str());
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    (void)info->initialize();
    int status = 0;
    // The console's firmware, or the same program as the factory's motor
    // fader test.
    const int32_t application = info->applicationType();
    if ((application != APPLICATION_FIRMWARE && application != APPLICATION_FADER_IQC) ||
        (info->productType() != PRODUCT_RV8S && info->productType() != PRODUCT_RV8)) {
        qWarning("RV8_CONSOLE_ROOT: %s/Resources does not make a console (\"ApplicationType\" \"FIRMWARE\" or "
                 "\"FADER_IQC\") or "
                 "\"RV8.model\" names no known model",
                 root);
        status = 1;
    } else {
        OrvaneFacadeCollectionFactory::install();
        // Before the threads that open them or report to it; after the
        // threads have stopped.
        std::unique_ptr<OrvaneConsoleHardware> hardware(new OrvaneConsoleHardware(OrvaneConsoleSwitches::read()));
        OrvaneDeveloperWindowFactory::install();
        (void)initializeOrvaneUpdate();
        // The diagnosis screens' requests name every command of the table.
        (void)OrvaneDiagAccessor::install();
        std::unique_ptr<OrvaneConsoleGUI> gui(new OrvaneConsoleGUI());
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
            control->setModelAccess(*gui);
            attachConsoleControl(*control, *gui);
            control->addHandler(answerThreadCommand);
            control->addHandler(answerConsoleLinkCommand);
            (void)control->listen(controlPath);
        }
        // A close request of the window and Ctrl+C end it as "quit" does.
        std::unique_ptr<OrvaneConsoleQuit> quit(new OrvaneConsoleQuit(gui->window()));
        (void)app->exec();
        quit.reset();
        gui->onCloseLastWindow();
        control.reset();
        // Released before the delete: the tree's tasks call the derived
        // class's hooks until then.
        if (TMS::releaseAndDelete(system) != 0) endWithTreeRunning("RV8 Console", status);
        gui.reset();
        (void)finalizeOrvaneUpdate();
        hardware.reset();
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
