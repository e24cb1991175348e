/*
 * Fills the drag object with its file entries and their kind; a second call replaces both rather
 * than adding entries.
 */
#include "FileManager/OrvaneEditorFileManagerMimeData.h"

namespace ORVANE {

OrvaneEditorFileManagerMimeData::OrvaneEditorFileManagerMimeData() = default;
OrvaneEditorFileManagerMimeData::~OrvaneEditorFileManagerMimeData() = default;

bool OrvaneEditorFileManagerMimeData::addFileList(DRAG_FILE_KIND kind, const QList<DRAG_FILEINFO>& list) {
    fileList = list;
    fileKind = kind;
    return true;
}

}  // namespace ORVANE
