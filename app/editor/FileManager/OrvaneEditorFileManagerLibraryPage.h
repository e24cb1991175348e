// The library page of the file manager: a computer folder's library and
// project files beside one library bank of the console, with copy, cut,
// paste, drag, delete and locks on the console side.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEMANAGERLIBRARYPAGE_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEMANAGERLIBRARYPAGE_H

#include "FileManager/OrvaneEditorFileManagerAbstractPage.h"

namespace Ui {
class OrvaneEditorLibrarySceneManagerDesign;
}

namespace ORVANE {

class OrvaneEditorSortFilterModelMixerLib;

class OrvaneEditorFileManagerLibraryPage : public OrvaneEditorFileManagerAbstractPage {
    Q_OBJECT
public:
    OrvaneEditorFileManagerLibraryPage(QObject* parent, const Ui::OrvaneEditorLibrarySceneManagerDesign& form);
    ~OrvaneEditorFileManagerLibraryPage() override;

    ORVANE_FILEMANAGER_BANK_PAGE_OVERRIDES

    // Selects the console rows whose files are in paths.
    kerr_t selectMixerLibList(const QStringList& paths);
    OrvaneEditorSortFilterModelMixerLib* mixerProxy() const { return mixerModel; }

public slots:
    void onDropMixerLibFile(QStringList droppedFileList);

private:
    QString mixerKey(const QModelIndex& proxyIndex) const;

    OrvaneEditorSortFilterModelMixerLib* mixerModel = nullptr;
};

}  // namespace ORVANE

#endif
