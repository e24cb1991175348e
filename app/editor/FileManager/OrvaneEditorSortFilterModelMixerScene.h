// The proxy of the scene page's console pane: banks A and B of the console
// scenes, one shown at a time, with drops and pastes of scene files into
// consecutive positions from a proxy row (protected scenes are passed over).
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORSORTFILTERMODELMIXERSCENE_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORSORTFILTERMODELMIXERSCENE_H

#include <stdint.h>

#include "FileManager/OrvaneEditorFileClipboard.h"
#include "FileManager/OrvaneEditorSortFilterModel.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"

namespace ORVANE {

class OrvaneEditorMixerModelScene;

class OrvaneEditorSortFilterModelMixerScene : public OrvaneEditorSortFilterModel {
    Q_OBJECT
public:
    explicit OrvaneEditorSortFilterModelMixerScene(QObject* parent = nullptr);
    ~OrvaneEditorSortFilterModelMixerScene() override;

    kerr_t changeBank(SceneItemCacheList::Bank bank);
    kerr_t toggleProtected(const QModelIndex& index) override;
    kerr_t removeFile(const QModelIndex& index) override;
    // Whether n files from the row find a position that is not protected.
    bool isEanbleInsertFiles(int row, int n) const;
    QString currentPath() const override;
    kerr_t reload() override;
    // Writes the entries into consecutive proxy rows from row; an empty entry
    // clears its position. rows gets the proxy rows written.
    kerr_t copyFiles(int row, const QList<OrvaneEditorFileClipboard::CLIP_FILEINFO>& entries, bool move,
                     QList<unsigned int>& rows);

    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    void droppedScene(QList<uint32_t> droppedRows);

private:
    OrvaneEditorMixerModelScene* bankModel() const;

    OrvaneEditorMixerModelScene* m_Banks[2] = {nullptr, nullptr};
};

}  // namespace ORVANE

#endif
