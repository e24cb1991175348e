// The computer side of the file manager's library page: the library ("rv8p")
// and project ("rv8f") files and the folders of one computer folder, with
// the information parameters stored inside each library file. Edits of a
// cell are written into the file at once.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORLIBRARYFILEMODEL_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORLIBRARYFILEMODEL_H

#include "FileManager/OrvaneEditorAbstractFileModel.h"
#include "FileManager/OrvaneEditorFileInfoCache_p.h"
#include "klib/KVariant.h"

namespace ORVANE {

class OrvaneEditorLibraryFileModel : public OrvaneEditorAbstractFileModel {
    Q_OBJECT
public:
    enum COLUMN_KIND : int {
        COLUMN_CHECK = 0,
        COLUMN_FILENAME = 1,
        COLUMN_TITLE = 2,
        COLUMN_PROTECT = 3,
        COLUMN_CATEGORY = 4,
        COLUMN_ICON = 5,
        COLUMN_COLOR = 6,
        COLUMN_COMMENT = 7,
        COLUMN_DATE = 8,
        COLUMN_CHTYPE = 9,  // no column of its own
    };

    explicit OrvaneEditorLibraryFileModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool toggleProtected(const QModelIndex& index) override;
    bool updateFileInfo(bool volumeLevel) override;
    bool isProtected(const QModelIndex& index) const override;

    // The parameter of a column kind as the file stores it; invalid for
    // anything but a readable library file.
    KVariant getFilePrm(const QFileInfo& info, int kind) const;
    // Writes the parameter into the file; false when the read, the write or
    // the file's rewrite fails. A refused write leaves the file untouched.
    bool setFilePrm(const QFileInfo& info, int kind, const QVariant& value);

    static int columnWidth(int column);

private:
    const OrvaneEditorFileInfoCache::Values* filePrms(const QFileInfo& info, int kind) const;

    mutable OrvaneEditorFileInfoCache m_InfoCache;
};

}  // namespace ORVANE

#endif
