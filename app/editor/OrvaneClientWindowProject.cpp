// Project files from the main window: load, save, the save question before
// closing, loading and initialising, desktop file-open events and the title.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

#include "MMSFunc/config/LoadItemSelectorForKR.h"
#include "OrvaneClientGUI.h"
#include "OrvaneClientWindow.h"
#include "OrvaneCore/OrvaneFactoryPresetOperator.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneEditorScreens.h"
#include "OrvaneEditorSetting.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {
const char kDirection[] = "/StaticSetup/Editor:0/Synchronize:0/Direction:0";
// Synchronise from the editor to the console.
constexpr int kEditorToConsole = 1;

// The file a save to path writes: its name up to the last point, as a
// project file in its folder. The save dialog leaves the extension to the
// user, and the finish report names the file written.
QFileInfo projectFileWritten(const QString& path) {
    const QFileInfo chosen(path);
    return QFileInfo(QDir(chosen.absolutePath()), chosen.completeBaseName() + QStringLiteral(".rv8f"));
}
}  // namespace

QString OrvaneClientWindow::confirmSaveText(CONFIRM_SAVE_TYPE type) {
    QString what;
    switch (type) {
    case CONFIRM_SAVE_EXIT:
        what = tr("before Exiting RV8 Editor");
        break;
    case CONFIRM_SAVE_LOAD:
    case CONFIRM_SAVE_FILE_OPEN:
        what = tr("before Loading RV8F File");
        break;
    case CONFIRM_SAVE_INIT_ALL:
        what = tr("before Initializing All Memories");
        break;
    case CONFIRM_SAVE_INIT_CURRENT:
        what = tr("before Initializing Current Memories");
        break;
    default:
        break;
    }
    return tr("Save to a File %1 ?").arg(what);
}

bool OrvaneClientWindow::confirmSave(CONFIRM_SAVE_TYPE type) {
    const QString text = confirmSaveText(type);
    OrvaneClientGUI* gui = guiRoot();
    if (gui == nullptr) return false;
    (void)gui->setOrvaneEnable(false, false);
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::NoButton, this);
    QPushButton* dontSave = box.addButton(tr("Don't Save"), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(tr("Cancel"), QMessageBox::ActionRole);
    QPushButton* save = box.addButton(tr("Save"), QMessageBox::ActionRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    QAbstractButton* answer = editorPrompts().ask(box);
    endModal();
    if (answer == dontSave) return true;
    if (answer != save) return false;
    if (execSaveProc()) m_DeferredAction = type;
    return false;
}

bool OrvaneClientWindow::confirmLoad() {
    if (!m_Connected) return true;
    OrvaneClientGUI* gui = guiRoot();
    if (gui == nullptr) return false;
    (void)gui->setOrvaneEnable(false, false);
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(),
                    tr("Editor will be disconnected from the console during loading.\nContinue?"),
                    QMessageBox::Yes | QMessageBox::Cancel, this);
    box.setDefaultButton(static_cast<QPushButton*>(nullptr));
    const bool yes = editorPrompts().ask(box) == box.button(QMessageBox::Yes);
    endModal();
    return yes;
}

kerr_t OrvaneClientWindow::loadProjectFile(const QString& path) {
    if (!confirmLoad()) return 0;
    const QFileInfo file(path);
    const QString suffix = file.suffix().toLower();
    if (suffix != QLatin1String("rv8f") && suffix != QLatin1String("krf")) {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), tr("Unsupported File!"),
                        QMessageBox::Ok, this);
        (void)editorPrompts().ask(box);
        endModal();
        return KERR_FAIL;
    }
    m_PendingProjectFile = file;
    MMSFUNC::LoadItemSelectorForKR selector;
    (void)selector.setAll(false);
    (void)selector.setOverwriteProtectedItems(true);
    (void)selector.setSelector(MMSFUNC::LoadItemSelectorForKR::WHOLE_PROJECT, true);
    const QByteArray folder = file.absolutePath().toUtf8();
    const QByteArray name = file.fileName().toUtf8();
    openProgress(QStringLiteral("Loading..."));
    const kerr_t r = OrvaneFileListFacade().loadProjectFile(folder.constData(), name.constData(), &selector);
    if (r != 0) {
        closeProgress();
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return r;
    }
    return 0;
}

kerr_t OrvaneClientWindow::saveProjectFile(const QString& path, const QString& oldFileName) {
    const QFileInfo file(path);
    m_PendingProjectFile = projectFileWritten(path);
    const QByteArray folder = file.absolutePath().toUtf8();
    const QByteArray name = file.completeBaseName().toUtf8();
    const QByteArray old = oldFileName.toUtf8();
    openProgress(QStringLiteral("Saving..."));
    const kerr_t r = OrvaneFileListFacade().saveProjectFile(folder.constData(), name.constData(), nullptr,
                                                            old.isEmpty() ? nullptr : old.constData());
    if (r != 0) {
        closeProgress();
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return r;
    }
    return r;
}

// The progress dialog is posted before the job is queued: it takes no
// report before it shows, so a job that ended first would leave it open.
void OrvaneClientWindow::openProgress(const QString& message) {
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_Message")] = message;
    (void)m_GUISystem.sendOpenViewEvent(QStringLiteral("View_ConfirmProgressBarSaveLoad"), options, true);
}

void OrvaneClientWindow::closeProgress() {
    (void)m_GUISystem.sendCloseViewEvent(QStringLiteral("LayerConfirmation"),
                                         QStringLiteral("View_ConfirmProgressBarSaveLoad"), true);
}

bool OrvaneClientWindow::execLoadProc() {
    const QString folder = OrvaneEditorSetting::dialogFolder(OrvaneEditorSetting::getInstance()->m_OpenProjectPathName);
    const QString path = editorPrompts().openFileName(this, tr("Open RV8F File"), folder, tr("RV8F (*.rv8f);;KRF(*.krf)"));
    if (path.isEmpty()) return false;
    (void)loadProjectFile(path);
    return true;
}

bool OrvaneClientWindow::execSaveProc() {
    const QString folder = OrvaneEditorSetting::dialogFolder(OrvaneEditorSetting::getInstance()->m_OpenProjectPathName);
    // A named project is offered again, in its folder.
    const QFileInfo current(m_CurrentProjectFile.filePath());
    const bool named = !current.filePath().isEmpty() && current.isFile();
    const QString start = named ? current.absoluteFilePath() : folder;
    const QString path = editorPrompts().saveFileName(this, tr("Save RV8F File"), start, tr("RV8F (*.rv8f)"));
    if (path.isEmpty()) return false;
    const QFileInfo target = projectFileWritten(path);
    (void)saveProjectFile(path, target.exists() ? target.fileName() : QString());
    return true;
}

void OrvaneClientWindow::onMenuFileLoad() {
    if (confirmSave(CONFIRM_SAVE_LOAD)) (void)execLoadProc();
}

void OrvaneClientWindow::onMenuFileSave() {
    m_DeferredAction = CONFIRM_SAVE_NONE;
    const QFileInfo current(m_CurrentProjectFile.filePath());
    if (!current.filePath().isEmpty() && current.isFile())
        (void)saveProjectFile(current.absoluteFilePath(), current.fileName());
    else
        (void)execSaveProc();
}

void OrvaneClientWindow::onMenuFileSaveAs() {
    m_DeferredAction = CONFIRM_SAVE_NONE;
    (void)execSaveProc();
}

void OrvaneClientWindow::onMenuInitAllMemory() {
    if (confirmSave(CONFIRM_SAVE_INIT_ALL)) (void)OrvaneFactoryPresetOperator::initializeAllMemories();
}

void OrvaneClientWindow::onMenuInitCurrentMemory() {
    if (confirmSave(CONFIRM_SAVE_INIT_CURRENT)) (void)OrvaneFactoryPresetOperator::initializeCurrentMemories();
}

void OrvaneClientWindow::onMenuExit() { (void)close(); }

void OrvaneClientWindow::onSaveLoadFinished(uint32_t type, QString filename, uint32_t result) {
    const CONFIRM_SAVE_TYPE deferred = m_DeferredAction;
    if (type == 1) m_DeferredAction = CONFIRM_SAVE_NONE;
    if (result != 0) return;
    if (filename.toUtf8() == m_PendingProjectFile.absoluteFilePath().toUtf8()) {
        m_CurrentProjectFile = m_PendingProjectFile;
        (void)OrvaneEditorSetting::getInstance()->setOpenProjectPathName(m_CurrentProjectFile.absolutePath());
        updateWindowTitle();
        if (type == 0 && m_Models != nullptr) {
            ModelFramework::IModelData* d = nullptr;
            if (!KLIB_FAILED(m_Models->getModelData(d, kDirection, sizeof(kDirection) - 1)) && d != nullptr) {
                (void)d->setValue(KVariant(kEditorToConsole), 0);
                (void)d->release();
            }
        }
    }
    if (type == 1) (void)execConfirmedSaveProc(deferred);
}

kerr_t OrvaneClientWindow::execConfirmedSaveProc(CONFIRM_SAVE_TYPE type) {
    switch (type) {
    case CONFIRM_SAVE_EXIT:
        m_CloseConfirmed = true;
        (void)close();
        break;
    case CONFIRM_SAVE_LOAD:
        (void)execLoadProc();
        break;
    case CONFIRM_SAVE_FILE_OPEN:
        (void)loadProjectFile(m_FileOpenPath);
        break;
    case CONFIRM_SAVE_INIT_ALL:
        (void)OrvaneFactoryPresetOperator::initializeAllMemories();
        break;
    case CONFIRM_SAVE_INIT_CURRENT:
        (void)OrvaneFactoryPresetOperator::initializeCurrentMemories();
        break;
    default:
        break;
    }
    return 0;
}

void OrvaneClientWindow::onFileOpenEvent(QString path) {
    setWindowState((windowState() & Qt::WindowMaximized) ? (Qt::WindowMaximized | Qt::WindowActive)
                                                          : Qt::WindowActive);
    OrvaneClientGUI* gui = guiRoot();
    if (gui != nullptr && !gui->isOrvaneEnabled()) {
        // A dialog or side window holds the surface: kept until it lets go.
        m_PendingFileOpen = path;
        return;
    }
    m_PendingFileOpen.clear();
    m_FileOpenPath = path;
    if (confirmSave(CONFIRM_SAVE_FILE_OPEN)) (void)loadProjectFile(path);
}

void OrvaneClientWindow::runPendingFileOpen() {
    OrvaneClientGUI* gui = guiRoot();
    if (m_PendingFileOpen.isEmpty() || gui == nullptr || !gui->isOrvaneEnabled()) return;
    const QString path = m_PendingFileOpen;
    m_PendingFileOpen.clear();
    onFileOpenEvent(path);
}

void OrvaneClientWindow::updateWindowTitle() {
    const QFileInfo current(m_CurrentProjectFile.filePath());
    const QString name = !current.filePath().isEmpty() && current.isFile() ? current.completeBaseName()
                             : QStringLiteral("Untitled");
    const std::string product = OrvaneProductInfo::getInstance()->productName(PRODUCT_TYPE_CURRENT);
    setWindowTitle(QStringLiteral("%1 - %2 - %3")
                       .arg(name, QString::fromStdString(product), QApplication::applicationName()));
}

}  // namespace ORVANE
