// The proxy of the library page's console pane: banks A and B of the console
// library, one shown at a time, with the drop and paste of library files
// into the shown bank.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORSORTFILTERMODELMIXERLIB_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORSORTFILTERMODELMIXERLIB_H

#include "FileManager/OrvaneEditorFileClipboard.h"
#include "FileManager/OrvaneEditorSortFilterModel.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"

namespace ORVANE {

class OrvaneEditorMixerModelLibrary;

class OrvaneEditorSortFilterModelMixerLib : public OrvaneEditorSortFilterModel {
    Q_OBJECT
public:
    explicit OrvaneEditorSortFilterModelMixerLib(QObject* parent = nullptr);
    ~OrvaneEditorSortFilterModelMixerLib() override;

    kerr_t changeBank(LibraryItemCacheList::Bank bank);
    kerr_t toggleProtected(const QModelIndex& index) override;
    kerr_t removeFile(const QModelIndex& index) override;
    bool isEanbleAddFiles(int n) const;
    QString currentPath() const override;
    kerr_t reload() override;
    // Pastes library files into the shown bank under new names; a cut skips
    // the files already in the bank folder and removes each copied source.
    // 0x80000000 at the first entry that is no library file (the earlier
    // copies stay).
    kerr_t copyFiles(const QList<OrvaneEditorFileClipboard::CLIP_FILEINFO>& entries,
                     OrvaneEditorFileClipboard::CLIP_MODE mode, QStringList& names);

    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    OrvaneEditorMixerModelLibrary* bankModel() const;

    OrvaneEditorMixerModelLibrary* m_Banks[2] = {nullptr, nullptr};
};

}  // namespace ORVANE

#endif
