// The computer side of the file manager's scene page: the scene ("rv8s") and
// project ("rv8f") files and the folders of one computer folder, with the
// title, protection and comment stored inside each scene file. Edits of a
// cell are written into the file at once.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORSCENEFILEMODEL_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORSCENEFILEMODEL_H

#include "FileManager/OrvaneEditorItemFileModel.h"

namespace ORVANE {

class OrvaneEditorSceneFileModel : public OrvaneEditorItemFileModel {
    Q_OBJECT
public:
    enum COLUMN_KIND : int {
        COLUMN_CHECK = KIND_CHECK,
        COLUMN_FILENAME = KIND_FILENAME,
        COLUMN_TITLE = KIND_TITLE,
        COLUMN_PROTECT = KIND_PROTECT,
        COLUMN_COMMENT = 4,
        COLUMN_DATE = 5,
    };

    explicit OrvaneEditorSceneFileModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // getFilePrm's kind 3 is 1 for an unprotected scene and 2 for a
    // protected one.
    static int columnWidth(int column);

protected:
    ORVANE_ITEM_FILE_MODEL_OVERRIDES
};

}  // namespace ORVANE

#endif
