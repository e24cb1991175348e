// The drag data the file manager's tables hand to each other. It sets no
// formats: a receiver recognises it by its type, so a drag works only between
// the file manager's own tables.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEMANAGERMIMEDATA_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEMANAGERMIMEDATA_H

#include <stdint.h>

#include <QList>
#include <QMimeData>
#include <QString>

namespace ORVANE {

class OrvaneEditorFileManagerMimeData : public QMimeData {
    Q_OBJECT
public:
    struct DRAG_FILEINFO {
        QString filePath;
        QString fileName;
        bool isProtected = false;
    };
    enum DRAG_FILE_KIND : uint32_t {
        DRAG_FILE_NONE = 0,
        DRAG_FILE_PC = 1,
        DRAG_FILE_LIBRARY = 2,
        DRAG_FILE_SCENE = 3,
    };

    OrvaneEditorFileManagerMimeData();
    ~OrvaneEditorFileManagerMimeData() override;

    // Replaces the entries and sets the kind.
    bool addFileList(DRAG_FILE_KIND kind, const QList<DRAG_FILEINFO>& list);

    QList<DRAG_FILEINFO> fileList;
    DRAG_FILE_KIND fileKind = DRAG_FILE_NONE;
};

}  // namespace ORVANE

#endif
