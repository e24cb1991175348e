// The computer side of the file manager's library page: the library ("rv8p")
// and project ("rv8f") files and the folders of one computer folder, with
// the information parameters stored inside each library file. Edits of a
// cell are written into the file at once.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORLIBRARYFILEMODEL_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORLIBRARYFILEMODEL_H

#include "FileManager/OrvaneEditorItemFileModel.h"

namespace ORVANE {

class OrvaneEditorLibraryFileModel : public OrvaneEditorItemFileModel {
    Q_OBJECT
public:
    enum COLUMN_KIND : int {
        COLUMN_CHECK = KIND_CHECK,
        COLUMN_FILENAME = KIND_FILENAME,
        COLUMN_TITLE = KIND_TITLE,
        COLUMN_PROTECT = KIND_PROTECT,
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

    static int columnWidth(int column);

protected:
    ORVANE_ITEM_FILE_MODEL_OVERRIDES
};

}  // namespace ORVANE

#endif
