// The table model behind the computer side of both file manager pages: one
// folder of the computer (or the volume level, an empty path), watched for
// outside changes, with renaming, drag data and drops. The library and scene
// models fill the rows and columns and read and write the files.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORABSTRACTFILEMODEL_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORABSTRACTFILEMODEL_H

#include <stdint.h>

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QFontMetrics>
#include <QList>
#include <QString>
#include <QStringList>

class QFileIconProvider;
class QFileSystemWatcher;

namespace ORVANE {

class OrvaneEditorAbstractFileModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Roles shared by the file manager's models.
    enum : int {
        ROLE_FILE_PATH = Qt::UserRole + 1,
        ROLE_MIXER_FILE_PATH = Qt::UserRole + 2,
        ROLE_CHANNEL_TYPE = Qt::UserRole + 3,
        ROLE_SORT = Qt::UserRole + 4,
    };

    struct FILE_ITEM {
        bool marked = false;
        QFileInfo info;
        uint32_t protect = 0;
    };

    explicit OrvaneEditorAbstractFileModel(QObject* parent = nullptr);
    ~OrvaneEditorAbstractFileModel() override;

    QString currentPath() const { return m_CurrentPath; }
    // Refuses a missing folder (except from the volume level) and any folder
    // inside the console data folder.
    bool setCurrentPath(const QString& path);
    bool directoryUp();
    // Moves path to the nearest existing folder outside the console data
    // folder; true when it had to change.
    bool searchUpValidDir(QString& path);
    static bool isMixerDataPath(const QString& path);
    // Whole-component test: "/x/Data2" is not inside "/x/Data".
    static bool isPathInsideFolder(const QString& path, const QString& root);
    // Removes a file, or a folder with its content. A link is removed itself,
    // never its target. The flag has no effect.
    static bool deleteFile(const QString& path, bool flag);
    bool startFileSystemWatch(bool notify);
    bool stopFileSystemWatch();
    // Renames the row's file within its own folder; a name with a separator
    // or one that leaves the folder is refused.
    bool rename(int row, const QString& newName, const QStringList& suffixes);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    virtual bool toggleProtected(const QModelIndex& index);
    virtual bool reload();
    virtual bool updateFileInfo(bool volumeLevel);
    virtual bool isProtected(const QModelIndex& index) const;

    static const QFontMetrics& defaultFontMetrics();
    int rowHeight() const;

    // The console data root that isMixerDataPath compares with; empty uses
    // the product's data folder. For tests and tools without product settings.
    static void setMixerDataRoot(const QString& root);

signals:
    void tableDataChanged();
    void changeMarking(QModelIndex index);
    void droppedFile(QStringList fileList);

public slots:
    void onDirectoryUpdated(const QString& path);

protected:
    // The entries that make the rows: the current folder with the name
    // filters and without links, or the volumes folder with its links.
    QFileInfoList listEntries(bool volumeLevel) const;

    QStringList m_NameFilters;
    QStringList m_ColumnTitles;
    QList<FILE_ITEM> m_Files;
    QString m_CurrentPath;
    QFileIconProvider* m_IconProvider = nullptr;
    QFileSystemWatcher* m_Watcher = nullptr;
    int m_DragColumn = -1;
    int m_ProtectColumn = -1;

private:
    // Refreshes both banks' console lists of the drag's kind.
    static void refreshBankLists(uint32_t kind);
    enum DropOperation { DROP_REFUSED, DROP_COPY, DROP_MOVE };
    // The shared opening of canDropMimeData and dropMimeData.
    DropOperation dropTarget(const QMimeData* data, Qt::DropAction action, int row, QString& folder) const;
};

}  // namespace ORVANE

#endif
