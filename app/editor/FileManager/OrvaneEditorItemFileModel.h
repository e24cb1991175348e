// What the library and scene file models share over the file model base:
// the parameters of each listed file read once through a cache, the rows'
// protection taken when the folder is listed, the lock's toggle, a
// parameter's write into its file and the columns' widths from sample
// texts. Each model names its files, the parameters of its columns and how
// its item reads a file.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORITEMFILEMODEL_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORITEMFILEMODEL_H

#include "FileManager/OrvaneEditorAbstractFileModel.h"
#include "FileManager/OrvaneEditorFileInfoCache_p.h"
#include "klib/KVariant.h"

namespace ORVANE {

// The hooks each model fills, declared once.
#define ORVANE_ITEM_FILE_MODEL_OVERRIDES                                                                             \
    bool isItemFile(const QFileInfo& info) const override;                                                       \
    int lastKind() const override;                                                                               \
    const char* kindAddress(int kind) const override;                                                            \
    void readFileValues(const QFileInfo& info, bool all, OrvaneEditorFileInfoCache::Values& values) const override; \
    bool writeFileValue(const QFileInfo& info, const char* address, const KVariant& value) override;             \
    bool isProtectValue(uint32_t protect) const override;

class OrvaneEditorItemFileModel : public OrvaneEditorAbstractFileModel {
    Q_OBJECT
public:
    // The first columns, the same in both models.
    enum : int { KIND_CHECK = 0, KIND_FILENAME = 1, KIND_TITLE = 2, KIND_PROTECT = 3 };

    explicit OrvaneEditorItemFileModel(QObject* parent);

    bool toggleProtected(const QModelIndex& index) override;
    bool updateFileInfo(bool volumeLevel) override;
    bool isProtected(const QModelIndex& index) const override;

    // The parameter of a column kind as the file stores it; invalid for
    // anything but a readable file of this model.
    KVariant getFilePrm(const QFileInfo& info, int kind) const;
    // Writes the parameter into the file; false when the read, the write or
    // the file's rewrite fails. A refused write leaves the file untouched.
    bool setFilePrm(const QFileInfo& info, int kind, const QVariant& value);

protected:
    virtual bool isItemFile(const QFileInfo& info) const = 0;
    // The last kind getFilePrm answers.
    virtual int lastKind() const = 0;
    // The information parameter of a column kind; null for none.
    virtual const char* kindAddress(int kind) const = 0;
    // Reads the file into values: the protection alone, or every kind.
    virtual void readFileValues(const QFileInfo& info, bool all, OrvaneEditorFileInfoCache::Values& values) const = 0;
    // Writes one information parameter and rewrites the file.
    virtual bool writeFileValue(const QFileInfo& info, const char* address, const KVariant& value) = 0;

    // The lock's value that protects a file.
    virtual bool isProtectValue(uint32_t protect) const = 0;

    // What data answers alike: nothing for an invalid index, the grey of a
    // protected row, the file path, the check mark, the file name, the lock
    // and the date; true when it answered.
    bool commonData(const QModelIndex& index, int role, QVariant& out) const;
    // What setData does alike: refuses an invalid index, sets the check mark
    // and renames (keeping one of the suffixes); true when it handled the
    // cell, result its answer.
    bool setCommonData(const QModelIndex& index, const QVariant& value, const QStringList& suffixes, bool& result);
    // Writes a parameter cell into its file with the folder's watch paused;
    // the row's protection is read again after a lock.
    bool writeCell(const QModelIndex& index, int kind, const QVariant& value);
    // The flags every cell has (out), and the check mark's and the file
    // name's; true when the column was one of those two.
    bool commonFlags(const QModelIndex& index, Qt::ItemFlags& out, QFileInfo& info) const;

    // 45 for the check column, 60 for the lock, else the sample text's
    // width; 0 past the last column.
    static int sampleColumnWidth(const char* const samples[], int lastColumn, int column);

    mutable OrvaneEditorFileInfoCache m_InfoCache;

private:
    const OrvaneEditorFileInfoCache::Values* filePrms(const QFileInfo& info, int kind) const;
};

}  // namespace ORVANE

#endif
