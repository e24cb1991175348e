// The information parameters of the listed files, read once per file and
// kept until the file changes: a table view asks for every cell many times,
// and every read of a library or scene file parses the whole file. An entry
// is good while the file's time stamp and size stay; the models drop it on
// their own writes and drop everything when the folder changes.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEINFOCACHE_P_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEINFOCACHE_P_H

#include <array>

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QVariant>

#include "FileCache/FileAccessor.h"
#include "klib/KVariant.h"

namespace ORVANE {

namespace FileInfoText {

// A stored value as the tables show it: texts from UTF-8, numbers as they
// are, nothing for an invalid value.
inline QVariant toQVariant(const KVariant& value) {
    bool ok = false;
    const char* text = value.toString(&ok);
    if (ok) return QString::fromUtf8(text != nullptr ? text : "");
    const unsigned int number = value.toUInt32(&ok);
    if (ok) return number;
    const int signedNumber = value.toInt32(&ok);
    if (ok) return signedNumber;
    return QVariant();
}

// "MM/dd/yyyy HH:mm:ss" of a time stamp.
inline QString dateText(const FILECACHE::FileAccessor::DateTime& when) {
    const QDate date(when.year, when.month, when.day);
    const QTime time(when.hour, when.minute, when.second);
    return QStringLiteral("%1 %2").arg(date.toString(QStringLiteral("MM/dd/yyyy")),
                                       time.toString(QStringLiteral("HH:mm:ss")));
}

// The date column's sort value: null without a time stamp.
inline QDateTime dateSortValue(const QString& text) {
    return QDateTime::fromString(text, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
}

}  // namespace FileInfoText

class OrvaneEditorFileInfoCache {
public:
    static constexpr int KIND_COUNT = 10;
    // One value per column kind; invalid where the file has none.
    using Values = std::array<KVariant, KIND_COUNT>;

    // The entry of the file when it is still current, else null; complete
    // tells whether it holds every kind or only the protection (a reload
    // reads no more than that of every file).
    const Values* find(const QFileInfo& info, bool* complete = nullptr) const {
        const auto it = m_Entries.constFind(info.absoluteFilePath());
        if (it == m_Entries.constEnd()) return nullptr;
        const QFileInfo now(info.absoluteFilePath());
        if (now.lastModified() != it->modified || now.size() != it->size) return nullptr;
        if (complete != nullptr) *complete = it->complete;
        return &it->values;
    }
    const Values* insert(const QFileInfo& info, const Values& values, bool complete) {
        const QFileInfo now(info.absoluteFilePath());
        auto it = m_Entries.insert(now.absoluteFilePath(), Entry{now.lastModified(), now.size(), values, complete});
        return &it->values;
    }
    void remove(const QFileInfo& info) { m_Entries.remove(info.absoluteFilePath()); }
    void clear() { m_Entries.clear(); }

private:
    struct Entry {
        QDateTime modified;
        qint64 size;
        Values values;
        bool complete;
    };
    QHash<QString, Entry> m_Entries;
};

}  // namespace ORVANE

#endif
