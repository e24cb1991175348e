// The proxy of a computer pane: folders above files in both sort orders, and
// drops that pause the folder watch while the computer model writes.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORSORTFILTERMODELPCFILE_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORSORTFILTERMODELPCFILE_H

#include "FileManager/OrvaneEditorSortFilterModel.h"

namespace ORVANE {

class OrvaneEditorAbstractFileModel;

class OrvaneEditorSortFilterModelPCFile : public OrvaneEditorSortFilterModel {
    Q_OBJECT
public:
    OrvaneEditorSortFilterModelPCFile(int fileNameColumn, QObject* parent = nullptr);
    ~OrvaneEditorSortFilterModelPCFile() override;

    kerr_t reload() override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    bool stopFileSystemWatch();
    bool startFileSystemWatch(bool notify);
    bool directoryUp();
    kerr_t toggleProtected(const QModelIndex& index) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    OrvaneEditorAbstractFileModel* fileModel() const;

    const int m_FileNameColumn;
};

}  // namespace ORVANE

#endif
