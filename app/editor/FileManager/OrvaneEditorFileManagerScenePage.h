// The scene page of the file manager: a computer folder's scene and project
// files beside the 100 positions of one scene bank of the console. Pastes
// and selections go by position; protected positions are skipped.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEMANAGERSCENEPAGE_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEMANAGERSCENEPAGE_H

#include <stdint.h>

#include <QList>

#include "FileManager/OrvaneEditorFileManagerAbstractPage.h"

namespace Ui {
class OrvaneEditorLibrarySceneManagerDesign;
}

namespace ORVANE {

class OrvaneEditorSortFilterModelMixerScene;

class OrvaneEditorFileManagerScenePage : public OrvaneEditorFileManagerAbstractPage {
    Q_OBJECT
public:
    OrvaneEditorFileManagerScenePage(QObject* parent, const Ui::OrvaneEditorLibrarySceneManagerDesign& form);
    ~OrvaneEditorFileManagerScenePage() override;

    ORVANE_FILEMANAGER_BANK_PAGE_OVERRIDES

    kerr_t selectMixerSceneList(const QList<unsigned int>& rows);
    OrvaneEditorSortFilterModelMixerScene* mixerProxy() const { return mixerModel; }

public slots:
    void onDropMixerSceneFile(QList<uint32_t> droppedList);

private:
    QString mixerKey(int row) const;

    OrvaneEditorSortFilterModelMixerScene* mixerModel = nullptr;
};

}  // namespace ORVANE

#endif
