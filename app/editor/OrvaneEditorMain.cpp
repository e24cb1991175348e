/*
 * Runs the editor from start to exit: it creates the application and thread system, asks for the
 * console type, then builds the GUI and its system thread and enters the event loop. Leaving the
 * dialog without accepting it goes straight to the final teardown. An optional test control,
 * enabled through an environment variable, reaches the GUI and the system thread through raw
 * pointers and so has to go before both. Teardown order matters: the GUI gives up its model cores,
 * the thread tree ends, and then the GUI, factories, sockets, thread system and application
 * follow.
 */
#include "OrvaneEditorMain.h"

#include <QTimer>

#include <memory>

#include "OrvaneApplication.h"
#include "OrvaneClientWindow.h"
#include "OrvaneDeveloperWindows.h"
#include "OrvaneTestControl.h"
#include "OrvaneTestControlLink.h"
#include "OrvaneTestControlPages.h"
#include "MMS/WriteHold.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneEditorSelectMixerTypeDlg.h"
#include "OrvaneEditorSetting.h"
#include "OrvaneClientGUI.h"
#include "OrvaneRootThread.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadDisposal.h"
#include "TMS/ThreadRepository.h"

namespace ORVANE {
// The caller owns the returned thread; runEditor gives it up through TMS::releaseAndDelete.
TMS::SystemThread* createClientSystemThread();
}
#include "klib/klib_cfg.h"
#include "klib/klib_heap.h"
#include "vsock/vsock.h"

namespace ORVANE {

namespace {

// RV8_MIXER_TYPE ("RV8S" or "RV8") answers the console-type dialog for
// unattended runs; anything else leaves the dialog to the user.
void answerFromEnvironment(OrvaneEditorSelectMixerTypeDlg& dialog) {
    const QByteArray wanted = qgetenv("RV8_MIXER_TYPE");
    if (wanted.isEmpty()) return;
    const int type = OrvaneEditorSetting::typeFromText(QString::fromLatin1(wanted));
    // The dialog has the last word: a type it cannot select is treated like unknown text, and the
    // user is asked.
    if (type == PRODUCT_NONE || !dialog.selectType(type)) {
        qWarning("RV8_MIXER_TYPE \"%s\" is neither \"RV8S\" nor \"RV8\"; asking", wanted.constData());
        return;
    }
    // Queued because the dialog is not running yet; the click is delivered once exec() spins its
    // event loop. With the dialog as context, the call is dropped if the dialog is destroyed
    // first.
    QTimer::singleShot(0, &dialog, &OrvaneEditorSelectMixerTypeDlg::startButtonClicked);
}

}  // namespace

// The hook's reach: parameters by text address, the views shown and what
// reached the editor.
void attachControl(OrvaneTestControl& control, OrvaneClientGUI& gui) {
    // The handlers copy this pointer and keep it, so the control must be destroyed before the GUI.
    OrvaneClientGUI* root = &gui;
    control.setModelAccess(gui);
    control.setViewLister([root] {
        QList<QByteArray> out;
        for (const QString& name : root->shownViewNames()) out << name.toLatin1();
        return out;
    });
    // Matches the view name a layer currently reports, then asks for the widget by layer name. A
    // view that no layer reports gives null.
    control.setViewFinder([root](const QByteArray& view) -> QWidget* {
        for (unsigned int c = 0; c < root->courseCount(); ++c)
            for (const UIWidgets::ViewLayer* l : root->viewCourse(c).layers())
                if (l->viewName() == QLatin1String(view)) return root->getCurrentView(l->name());
        return nullptr;
    });
    control.setFocusFinder([root] { return root->getFocusedWidget(); });
    control.setEventLister([root] {
        QList<QByteArray> out;
        for (const QString& e : root->recentEvents()) out << e.toUtf8();
        return out;
    });
    control.addHandler(pageCommands(gui, [root] { return root->registeredViewNames(); }));
}

int runEditor(int argc, char** argv, const std::function<void(OrvaneApplication&)>& onCreated) {
    (void)KLIB::SetHeapDebugOutput(0, false);
    std::unique_ptr<OrvaneApplication> app(new OrvaneApplication(argc, argv));
    // The user edits from this thread: held while a link's memories are put back.
    MMS::WriteHold::takePart(true);
    // Qt derives the default QSettings location from these two names, so changing either one moves
    // settings stored there.
    QCoreApplication::setOrganizationName("Velmor");
    QCoreApplication::setApplicationName("RV8 Editor");
    QApplication::setStartDragTime(200);
    // Runs before the check below, so the callback is called even when this launch ends at once.
    if (onCreated) onCreated(*app);
    if (!app->isEnableExecute()) return 0;

    std::unique_ptr<TMS::TMSystem> tms(new TMS::TMSystem());
    if (!tms->isStarted()) {
        qCritical("RV8 Editor: the thread system does not start (0x%08X)", (unsigned int)tms->status());
        return 1;
    }
    (void)vsock_wrappedSocketInitModule();
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    (void)info->initialize();
    // Installed before the GUI is built, and taken out again only after it has been destroyed.
    OrvaneFacadeCollectionFactory::install();
    OrvaneDeveloperWindowFactory::install();

    std::unique_ptr<OrvaneEditorSelectMixerTypeDlg> dialog(new OrvaneEditorSelectMixerTypeDlg(nullptr));
    answerFromEnvironment(*dialog);
    if (dialog->exec() == QDialog::Accepted) {
        std::unique_ptr<OrvaneClientGUI> gui(new OrvaneClientGUI());
        // The GUI may have no window; the title is then skipped here, and the "exit" command
        // answers with an error.
        if (OrvaneClientWindow* window = gui->window()) {
            window->setCurrentProjectFile(app->projectFilePath());
            window->updateWindowTitle();
            qInfo("RV8 Editor: window \"%s\"", qUtf8Printable(window->windowTitle()));
        }
        std::unique_ptr<TMS::SystemThread> system(createClientSystemThread());
        (void)system->initialize("System", 0, 0, 20000, 20000, 100, 100, TMS::AbstractMessage::getNullDataMap());
        (void)gui->initialize(*system, &system->getLogger());
        std::unique_ptr<OrvaneTestControl> control;
        const QString controlPath = QString::fromLocal8Bit(qgetenv("RV8_TEST_CONTROL"));
        if (!controlPath.isEmpty()) {
            TMS::SystemThread* root = system.get();
            // Returns false when the parameter cannot be read; otherwise the value goes out as
            // unsigned decimal text.
            control.reset(new OrvaneTestControl([root](const QByteArray& name, QByteArray& value) {
                KVariant v;
                if (root->getSysParam(v, name.constData(), 0) != 0) return false;
                value = QByteArray::number(v.toUInt32());
                return true;
            }));
            attachControl(*control, *gui);
            control->addHandler(answerEditorLinkCommand);
            // "exit": File > Exit, after the current answer (its question is modal).
            OrvaneClientWindow* shown = gui->window();
            control->addHandler([shown](const ControlCommand& command, QByteArray& answer) {
                // False means the command is not this handler's. A missing window still returns
                // true, since the command was recognised and has its error answer.
                if (command.name != "exit") return false;
                if (shown == nullptr) {
                    answer = "ERR no main window";
                    return true;
                }
                QTimer::singleShot(0, shown, &OrvaneClientWindow::onMenuExit);
                answer = "OK";
                return true;
            });
            (void)control->listen(controlPath);
        }
        (void)app->exec();
        // The GUI root gives its model cores (and with them its facades) back
        // and stops the thread tree from this thread: waiting for the tree
        // here while the root still held them would leave device control
        // waiting for facades that only this blocked thread can return.
        gui->onCloseLastWindow();
        (void)OrvaneEditorSetting::getInstance()->store();
        // Its handlers hold raw pointers to the system thread, the GUI and the window, so it goes
        // while all of them still exist.
        control.reset();
        const auto logClosed = [] {
            if (OrvaneClientWindow::closeClock().isValid())
                K_LOG("[i] RV8 Editor - closed %u ms after the exit was confirmed\n",
                      (unsigned int)OrvaneClientWindow::closeClock().elapsed());
        };
        // Released before the delete: the tree's tasks call the derived
        // class's hooks until then.
        if (TMS::releaseAndDelete(system) != 0) {
            // A nonzero result means the tree has not ended, so the normal teardown below is not
            // relied on: settings are synced and the closing time logged before the process is
            // ended.
            OrvaneEditorSetting::getInstance()->sync();
            logClosed();
            endWithTreeRunning("RV8 Editor", 0);
        }
        gui.reset();
        logClosed();
    }
    (void)info->finalize();
    // The dialog is a widget and must go before the QApplication, which is therefore released
    // last. The steps between undo the setup in reverse order.
    dialog.reset();
    OrvaneDeveloperWindowFactory::install(false);
    OrvaneFacadeCollectionFactory::install(false);
    (void)vsock_wrappedSocketEndModule();
    tms.reset();
    app.reset();
    return 0;
}

}  // namespace ORVANE
