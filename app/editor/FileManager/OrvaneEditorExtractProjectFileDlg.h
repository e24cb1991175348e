// The modal dialog that asks for a destination folder and unpacks the scene
// and library files of one project file into it, showing each file's name
// as it comes out.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITOREXTRACTPROJECTFILEDLG_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITOREXTRACTPROJECTFILEDLG_H

#include <QDialog>
#include <QString>

#include "FileCache/MBDF.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ORVANE {

class OrvaneEditorExtractProjectFileDlg : public QDialog, public FILECACHE::IMBDFObserver {
    Q_OBJECT
public:
    OrvaneEditorExtractProjectFileDlg(QWidget* parent, const QString& projectPath);
    ~OrvaneEditorExtractProjectFileDlg() override;

    void onMBDFProgressChanged(ProgressType type, unsigned current, unsigned total, const char* path,
                               const char* message, bool finished) override;
    void onMBDFErrorOccurred(ProgressType type, const char* path, unsigned code) override;

    // The folder chooser (tests replace it); null restores the system's.
    using FolderChooser = QString (*)(QWidget* parent, const QString& caption, const QString& folder);
    static void setFolderChooser(FolderChooser chooser);

    QLineEdit* directoryEdit() const { return lineEditExportDirectory; }
    QLabel* progressLabel() const { return labelProgress; }
    QPushButton* extractButton() const { return buttonExtract; }
    // The status of the last extraction; 0 before any.
    kerr_t lastResult() const { return m_LastResult; }

signals:
    void setProgressText(const QString& text);

public slots:
    void onSelectDir();
    void onExecExtract();
    void onSetProgressText(const QString& text);

private:
    QString m_ProjectPath;
    QLabel* label = nullptr;
    QLineEdit* lineEditExportDirectory = nullptr;
    QPushButton* buttonSelectExportDir = nullptr;
    QLabel* labelProgress = nullptr;
    QPushButton* buttonExtract = nullptr;
    QPushButton* buttonCancel = nullptr;
    kerr_t m_LastResult = 0;
};

}  // namespace ORVANE

#endif
