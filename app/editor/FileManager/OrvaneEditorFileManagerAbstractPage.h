// The base of the file manager's library and scene pages. Its class
// functions give pasted and dropped entries free names and copy folder trees;
// the computer file model's drops use them as well.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEMANAGERABSTRACTPAGE_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEMANAGERABSTRACTPAGE_H

#include <QString>
#include <QWidget>

namespace ORVANE {

class OrvaneEditorFileManagerAbstractPage : public QWidget {
public:
    explicit OrvaneEditorFileManagerAbstractPage(QWidget* parent = nullptr);
    ~OrvaneEditorFileManagerAbstractPage() override;

    // Makes name free in folder: a taken "Vocal.rv8p" becomes "Vocal (2).rv8p",
    // a taken folder "Backup" becomes "Backup (2)". False (name unchanged)
    // when no number is free.
    static bool correctFileName(const QString& folder, QString& name);
    // Copies a file or a folder tree; existing files inside are replaced.
    // Links are copied as links and never followed. The first failing entry
    // stops the copy; what was copied stays.
    static bool copyRecursively(const QString& source, const QString& destination);
};

}  // namespace ORVANE

#endif
