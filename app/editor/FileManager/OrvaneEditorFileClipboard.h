// The file manager's own clipboard: what Copy or Cut collected on either side
// of either page, until a Paste uses it. Independent of the desktop's
// clipboard; one instance for the process, GUI thread only.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORFILECLIPBOARD_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORFILECLIPBOARD_H

#include <stdint.h>

#include <QList>
#include <QString>

namespace ORVANE {

class OrvaneEditorFileClipboard {
public:
    // An empty filePath stands for an empty scene position.
    struct CLIP_FILEINFO {
        QString filePath;
        QString fileName;
    };
    enum CLIP_MODE : uint32_t { CLIP_COPY = 0, CLIP_CUT = 1 };
    enum CLIP_SOURCE : uint32_t { CLIP_SOURCE_PC = 0, CLIP_SOURCE_LIBRARY = 1, CLIP_SOURCE_SCENE = 2 };

    static OrvaneEditorFileClipboard* getInstance();

    // Replaces the entries (never adds to them) and sets mode, source and bank.
    bool addFileList(const QList<CLIP_FILEINFO>& list, CLIP_MODE mode, CLIP_SOURCE source, unsigned int bank);

    // Read directly by the pages and models; a reader that iterates takes a copy.
    QList<CLIP_FILEINFO> fileList;
    CLIP_MODE mode = CLIP_COPY;
    CLIP_SOURCE source = CLIP_SOURCE_PC;
    unsigned int bank = 0;
};

}  // namespace ORVANE

#endif
