// The table model behind the console side of both file manager pages: one
// bank (0 A, 1 B) of the console model's library or scene lists. It holds the
// header labels, the lock column (its header shows the lock picture), the key
// column (its cells stand for their rows in drag data) and the bank.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORABSTRACTMIXERMODEL_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORABSTRACTMIXERMODEL_H

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QStringList>

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneEditorAbstractMixerModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum : int {
        ROLE_MIXER_FILE_PATH = Qt::UserRole + 2,
        ROLE_CHANNEL_TYPE = Qt::UserRole + 3,
        ROLE_SORT = Qt::UserRole + 4,
    };

    OrvaneEditorAbstractMixerModel(int bank, QObject* parent);
    ~OrvaneEditorAbstractMixerModel() override;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The file of the row's item, role 258 as text.
    virtual QString getFilePath(const QModelIndex& index) const;
    virtual bool isProtected(const QModelIndex& index) const;
    // Deletes the row's item from the console list: 0 or 0x80000000.
    virtual kerr_t removeFile(int row) = 0;
    // The bank folder; empty without a console list.
    virtual QString currentPath() const = 0;

    int bank() const { return m_Bank; }
    int lockColumn() const { return m_LockColumn; }
    int keyColumn() const { return m_KeyColumn; }
    int rowHeight() const;
    static const QFontMetrics& defaultFontMetrics();

signals:
    void changeMarking(QModelIndex index);
    void tableDataChanged();

protected:
    QStringList m_HeaderLabels;
    int m_LockColumn = -1;
    int m_KeyColumn = -1;
    const int m_Bank;
};

}  // namespace ORVANE

#endif
