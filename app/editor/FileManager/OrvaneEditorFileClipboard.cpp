/*
 * Creates the instance at the first getInstance call and overwrites all four values together, so a
 * paste reads them from one and the same copy or cut.
 */
#include "FileManager/OrvaneEditorFileClipboard.h"

namespace ORVANE {

OrvaneEditorFileClipboard* OrvaneEditorFileClipboard::getInstance() {
    static OrvaneEditorFileClipboard instance;
    return &instance;
}

bool OrvaneEditorFileClipboard::addFileList(const QList<CLIP_FILEINFO>& list, CLIP_MODE newMode,
                                            CLIP_SOURCE newSource, unsigned int newBank) {
    fileList = list;
    mode = newMode;
    source = newSource;
    bank = newBank;
    return true;
}

}  // namespace ORVANE
