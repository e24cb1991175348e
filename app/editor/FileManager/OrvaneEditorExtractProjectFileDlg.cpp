/*
 * Builds the dialog in code and runs the extraction directly from the Extract button, in the GUI
 * thread. The constructor proposes a folder beside the project file, onSelectDir can replace it,
 * and onExecExtract checks it, asks before using an existing folder or creates a new one, and then
 * passes the dialog itself to the extractor as its observer. The observer calls turn into
 * setProgressText, whose slot writes the label and lets pending events run. A result of 0 closes
 * the dialog; with another one it stays open.
 */
#include "FileManager/OrvaneEditorExtractProjectFileDlg.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "FileManager/OrvaneEditorProjectFile.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneEditorScreens.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// Has the signature of FolderChooser so that it can serve as the default. It returns an empty
// string when the user cancels.
QString systemFolderChooser(QWidget* parent, const QString& caption, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent, caption, folder, QFileDialog::ShowDirsOnly);
}

// Shared by all dialogs of the process and never null, since setFolderChooser puts the system's
// chooser in place of a null; onSelectDir can call it untested.
OrvaneEditorExtractProjectFileDlg::FolderChooser g_FolderChooser = systemFolderChooser;

QAbstractButton* askBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
                        QMessageBox::StandardButton* answer) {
    QMessageBox box(icon, QApplication::applicationName(), text, buttons, parent);
    QAbstractButton* pressed = editorPrompts().ask(box);
    // A box closed without a button is reported as NoButton, so a caller testing for Yes treats it
    // as a refusal.
    if (answer) *answer = pressed ? box.standardButton(pressed) : QMessageBox::NoButton;
    return pressed;
}

}  // namespace

void OrvaneEditorExtractProjectFileDlg::setFolderChooser(FolderChooser chooser) {
    g_FolderChooser = chooser != nullptr ? chooser : systemFolderChooser;
}

OrvaneEditorExtractProjectFileDlg::OrvaneEditorExtractProjectFileDlg(QWidget* parent, const QString& projectPath)
    : QDialog(parent), m_ProjectPath(projectPath) {
    setObjectName(QStringLiteral("OrvaneEditorExtractProjectFile"));
    setWindowModality(Qt::ApplicationModal);
    resize(454, 126);
    QFont font = this->font();
    font.setPointSize(12);
    setFont(font);
    setContextMenuPolicy(Qt::NoContextMenu);
    setSizeGripEnabled(false);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    // The form texts are looked up under this context, which is not the class name that the tr
    // calls further down use; a translation has to carry both.
    const char* const context = "OrvaneEditorExtractProjectFile";
    label = new QLabel(QApplication::translate(context, "Extract Scene and Library files to this folder."), this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 0, 1, 1, 6);
    grid->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0, 1, 1);
    lineEditExportDirectory = new QLineEdit(this);
    lineEditExportDirectory->setObjectName(QStringLiteral("lineEditExportDirectory"));
    grid->addWidget(lineEditExportDirectory, 1, 1, 1, 5);
    buttonSelectExportDir = new QPushButton(QStringLiteral("..."), this);
    buttonSelectExportDir->setObjectName(QStringLiteral("buttonSelectExportDir"));
    buttonSelectExportDir->setMinimumSize(32, 32);
    buttonSelectExportDir->setMaximumSize(32, 32);
    grid->addWidget(buttonSelectExportDir, 1, 6, 1, 1);
    grid->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 7, 1, 1);
    labelProgress = new QLabel(this);
    labelProgress->setObjectName(QStringLiteral("labelProgress"));
    QFont progressFont = labelProgress->font();
    progressFont.setPointSize(14);
    labelProgress->setFont(progressFont);
    labelProgress->setAlignment(Qt::AlignCenter);
    grid->addWidget(labelProgress, 2, 1, 2, 4);
    buttonExtract = new QPushButton(QApplication::translate(context, "Extract"), this);
    buttonExtract->setObjectName(QStringLiteral("buttonExtract"));
    // Return in the path field thus starts the extraction.
    buttonExtract->setDefault(true);
    grid->addWidget(buttonExtract, 2, 5, 2, 1);
    buttonCancel = new QPushButton(QApplication::translate(context, "Cancel"), this);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    // Without this, Cancel would become the default button whenever it has the focus.
    buttonCancel->setAutoDefault(false);
    grid->addWidget(buttonCancel, 2, 6, 2, 1);
    verticalLayout->addLayout(grid);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);

    setModal(true);
    setWindowTitle(QApplication::applicationName());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(buttonSelectExportDir, &QPushButton::clicked, this, &OrvaneEditorExtractProjectFileDlg::onSelectDir);
    connect(buttonExtract, &QPushButton::clicked, this, &OrvaneEditorExtractProjectFileDlg::onExecExtract);
    // Direct, so the label is written and the events have run before the emit returns to the
    // extractor.
    connect(this, &OrvaneEditorExtractProjectFileDlg::setProgressText, this,
            &OrvaneEditorExtractProjectFileDlg::onSetProgressText, Qt::DirectConnection);
    // The name is cut at its first dot: "/data/Show.v2.rv8f" proposes "/data/Show".
    const QFileInfo project(projectPath);
    lineEditExportDirectory->setText(
        QDir::toNativeSeparators(project.absolutePath() + "/" + project.fileName().section('.', 0, 0)));
}

OrvaneEditorExtractProjectFileDlg::~OrvaneEditorExtractProjectFileDlg() = default;

void OrvaneEditorExtractProjectFileDlg::onSelectDir() {
    const QString chosen = g_FolderChooser(this, tr("Choose Extract Directory"), lineEditExportDirectory->text());
    // An empty answer means the chooser was cancelled, and the typed folder is kept.
    if (!chosen.isEmpty()) lineEditExportDirectory->setText(QDir::toNativeSeparators(chosen));
    // Brings the dialog back to the front after the chooser has closed.
    activateWindow();
    raise();
}

void OrvaneEditorExtractProjectFileDlg::onExecExtract() {
    const QString text = lineEditExportDirectory->text();
    if (text.isEmpty()) return;
    const QFileInfo target(text);
    // A path counts as relative unless it is absolute and, separators aside, equal to its own
    // absolute form. "out" fails, since it would resolve against the working directory.
    const bool relative = QDir::toNativeSeparators(target.absoluteFilePath()) != QDir::toNativeSeparators(text) ||
                          !QDir::isAbsolutePath(text);
    // A file standing where the folder should go gets the same message as a relative path; nothing
    // has been created at this point.
    if ((target.exists() && !target.isDir()) || relative) {
        askBox(this, QMessageBox::Warning, tr("Cannot find. Check the spelling and try again."), QMessageBox::Ok, nullptr);
        return;
    }
    // Only an explicit Yes continues, and nothing here empties the existing folder first. A
    // missing folder is created by the other branch together with its missing parents.
    if (target.isDir()) {
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
        askBox(this, QMessageBox::Question, tr("Destination folder already exists. Do you want to overwrite it?"),
               QMessageBox::Yes | QMessageBox::No, &answer);
        if (answer != QMessageBox::Yes) return;
    } else if (!QDir().mkpath(text)) {
        askBox(this, QMessageBox::Warning, tr("Operation Failed!"), QMessageBox::Ok, nullptr);
        return;
    }
    // The progress slot runs the event loop during the extraction, so an enabled Extract button
    // could start a second run inside the first.
    setEnabled(false);
    // Declared before project, and so destroyed after it: project is initialised with these
    // fields.
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::OrvaneEditorProjectFile project;
    // The path is split: initialize gets the folder, and extractProjectFile the bare file name.
    const QFileInfo source(m_ProjectPath);
    const QByteArray folder = source.absolutePath().toUtf8();
    kerr_t result = project.initialize(fields, folder.constData());
    if (KLIB_SUCCEEDED(result))
        result = project.extractProjectFile(source.fileName().toUtf8().constData(), text.toUtf8().constData(), nullptr,
                                            this);
    // Kept before the dialog can close, so the caller can read lastResult once exec has returned.
    m_LastResult = result;
    setEnabled(true);
    // Only exactly 0 closes the dialog. Otherwise it is enabled again, and another folder can be
    // tried.
    if (result == 0) accept();
}

void OrvaneEditorExtractProjectFileDlg::onSetProgressText(const QString& text) {
    labelProgress->setText(text);
    // The extraction keeps the GUI thread busy; without this the label would not be repainted
    // until the end.
    QCoreApplication::processEvents();
}

void OrvaneEditorExtractProjectFileDlg::onMBDFProgressChanged(ProgressType, unsigned current, unsigned total,
                                                              const char* path, const char*, bool finished) {
    // A finished step changes the text only when it is the last: 3 of 8 leaves the label alone, 8
    // of 8 shows the closing text. An unfinished step shows its path, or nothing for null.
    if (finished) {
        if (current == total) emit setProgressText(tr("Extract Finish!!"));
        return;
    }
    emit setProgressText(QString::fromUtf8(path != nullptr ? path : ""));
}

void OrvaneEditorExtractProjectFileDlg::onMBDFErrorOccurred(ProgressType, const char*, unsigned code) {
    // Only codes with the top bit set count as errors here: 0x80000001 replaces the text,
    // 0x00000001 does not.
    if ((code & 0x80000000u) != 0) emit setProgressText(tr("Error Occurred!!"));
}

}  // namespace ORVANE
