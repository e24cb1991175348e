// The console side of the file manager's scene page: the 100 positions of one
// scene bank of the console model, cached in a SceneItemCacheListForManager.
// Scene files of the computer are written into given positions; which file
// holds which scene number is the "SceneList" parameter "Bank/Info/FileName".
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORMIXERMODELSCENE_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORMIXERMODELSCENE_H

#include <QString>

#include "FileManager/OrvaneEditorAbstractMixerModel.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"

namespace ORVANE {

class SceneItemCacheListForManager : public SceneItemCacheList {
public:
    explicit SceneItemCacheListForManager(unsigned int count = 0);
    ~SceneItemCacheListForManager() override;

    kerr_t reload(Bank bank);
    // Writes the file at path into the bank as scene n: copied under a new
    // name, which the file-name parameter then names; only then does the
    // scene it replaces go. 0, or 0x80000000 with the bank as it was.
    kerr_t copyFromFile(unsigned int n, const QString& path);
    // A new free "<32 hexadecimal digits>.rv8s".
    kerr_t makeSceneFileName(QString& name);
    // Counts the name up until no position of the bank has a file of it.
    kerr_t correctFileName(QString& name);
    bool isSameFileNameExistWithExt(const QString& name) const;
    // "Song" -> "Song (2)", "Song (9)" -> "Song (10)", "Song ()" -> "Song (1)".
    static kerr_t correctFileNameSub(QString& base);
    SceneItemCache searchSceneItemByNumber(const QString& letter, unsigned int n) const;

private:
    MMSFUNC::FieldCollectionForKR m_Fields;
    MMSFUNC::MMSAddress m_FileNameAddress;
};

class OrvaneEditorMixerModelScene : public OrvaneEditorAbstractMixerModel {
    Q_OBJECT
public:
    OrvaneEditorMixerModelScene(SceneItemCacheList::Bank bank, QObject* parent);
    ~OrvaneEditorMixerModelScene() override;

    static unsigned int cnvBankToCategory(SceneItemCacheList::Bank bank);
    kerr_t reload();
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // True only when the console list took the change.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool isProtected(const QModelIndex& index) const override;
    kerr_t toggleProtected(const QModelIndex& index);
    kerr_t removeFile(int row) override;
    kerr_t copyFile(int row, const QString& path);
    QString currentPath() const override;
    kerr_t refreshList();
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    static int columnWidth(int column);

    const SceneItemCacheListForManager& list() const { return m_List; }

private:
    SceneItemCacheList::Bank listBank() const { return (SceneItemCacheList::Bank)m_Bank; }

    SceneItemCacheListForManager m_List;
};

}  // namespace ORVANE

#endif
