#include "OrvaneEditorMain.h"

#include <QTimer>

#include <memory>

#include "OrvaneApplication.h"
#include "OrvaneClientWindow.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneEditorSelectMixerTypeDlg.h"
#include "OrvaneEditorSetting.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "TMS/SystemThread.h"

namespace ORVANE {
TMS::SystemThread* createClientSystemThread();
}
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
    if (type == PRODUCT_NONE || !dialog.selectType(type)) {
        qWarning("RV8_MIXER_TYPE \"%s\" is neither \"RV8S\" nor \"RV8\"; asking", wanted.constData());
        return;
    }
    QTimer::singleShot(0, &dialog, &OrvaneEditorSelectMixerTypeDlg::startButtonClicked);
}

}  // namespace

int runEditor(int argc, char** argv, const std::function<void(OrvaneApplication&)>& onCreated) {
    (void)KLIB::SetHeapDebugOutput(0, false);
    std::unique_ptr<OrvaneApplication> app(new OrvaneApplication(argc, argv));
    QCoreApplication::setOrganizationName("Velmor");
    QCoreApplication::setApplicationName("RV8 Editor");
    QApplication::setStartDragTime(200);
    if (onCreated) onCreated(*app);
    if (!app->isEnableExecute()) return 0;

    std::unique_ptr<TMS::TMSystem> tms(new TMS::TMSystem());
    (void)vsock_wrappedSocketInitModule();
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    (void)info->initialize();
    OrvaneFacadeCollectionFactory::install();

    std::unique_ptr<OrvaneEditorSelectMixerTypeDlg> dialog(new OrvaneEditorSelectMixerTypeDlg(nullptr));
    answerFromEnvironment(*dialog);
    if (dialog->exec() == QDialog::Accepted) {
        std::unique_ptr<OrvaneGUISystem> gui(new OrvaneGUISystem());
        std::unique_ptr<OrvaneClientWindow> window(new OrvaneClientWindow());
        window->setCurrentProjectFile(app->projectFilePath());
        window->updateWindowTitle();
        window->show();
        std::unique_ptr<TMS::SystemThread> system(createClientSystemThread());
        (void)system->initialize("System", 0, 0, 20000, 20000, 100, 100, TMS::AbstractMessage::getNullDataMap());
        (void)gui->initialize(*system, &system->getLogger());
        (void)app->exec();
        (void)OrvaneEditorSetting::getInstance()->store();
        system.reset();
        window.reset();
        gui.reset();
    }
    (void)info->finalize();
    dialog.reset();
    OrvaneFacadeCollectionFactory::install(false);
    (void)vsock_wrappedSocketEndModule();
    tms.reset();
    app.reset();
    return 0;
}

}  // namespace ORVANE
