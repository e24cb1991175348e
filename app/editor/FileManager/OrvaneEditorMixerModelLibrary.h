// The console side of the file manager's library page: the library items of
// one bank of the console model, cached in a LibraryItemCacheListForManager.
// Edits go to the library files through the console library list; files of
// the computer come in through the editor's drop service.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORMIXERMODELLIBRARY_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORMIXERMODELLIBRARY_H

#include <QList>
#include <QStringList>

#include "FileManager/OrvaneEditorAbstractMixerModel.h"
#include "FileManager/OrvaneEditorFileManagerMimeData.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"

namespace ORVANE {

// The cache of one bank's items as the file manager keeps them: every item
// of the bank in slot order, the marking in each item's selection flag.
class LibraryItemCacheListForManager : public LibraryItemCacheList {
public:
    LibraryItemCacheListForManager() : LibraryItemCacheList(0, DATE_MMDDYYYY, TIME_24HOUR) {}
    ~LibraryItemCacheListForManager() override;

    // Rebuilds the items from the bank's list; 0x80000000 without a list
    // (the items stay). An item that cannot be read is left out.
    kerr_t reload(Bank bank);
    // Reads the item's fields through its handle; 0x80000000 when a read fails.
    kerr_t setItemCache(MMSFUNC::ILibraryList* list, LibraryItemCache& item);
    // 0x80000001 for no name or an unset handle, 0x80000003 for no list or a
    // failed write.
    kerr_t changeIcon(Bank bank, const MMSFUNC::ListItemHandle& item, const char* name);
    kerr_t changeColor(Bank bank, const MMSFUNC::ListItemHandle& item, const char* name);
    // Bank A or B only.
    static MMSFUNC::ILibraryList* getLibraryListPtr(Bank bank);
};

class OrvaneEditorMixerModelLibrary : public OrvaneEditorAbstractMixerModel {
    Q_OBJECT
public:
    OrvaneEditorMixerModelLibrary(LibraryItemCacheList::Bank bank, QObject* parent);
    ~OrvaneEditorMixerModelLibrary() override;

    kerr_t reload();
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // True only when the console list took the change.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool isProtected(const QModelIndex& index) const override;
    kerr_t toggleProtected(const QModelIndex& index);
    // Whether n more items fit into the bank.
    bool isEanbleAddFiles(int n) const;
    kerr_t removeFile(int row) override;
    // Hands every library file of the entries to the drop service; names
    // gets each new path, empty for a refused one. 0.
    kerr_t copyFiles(const QList<OrvaneEditorFileManagerMimeData::DRAG_FILEINFO>& entries, bool move,
                     QStringList& names);
    kerr_t copyFile(const QString& from, const QString& to);
    QString currentPath() const override;
    kerr_t refreshList();
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    static int columnWidth(int column);

    const LibraryItemCacheListForManager& list() const { return m_List; }

private:
    LibraryItemCacheList::Bank listBank() const { return (LibraryItemCacheList::Bank)m_Bank; }
    MMSFUNC::ILibraryList* consoleList() const;

    LibraryItemCacheListForManager m_List;
};

}  // namespace ORVANE

#endif
