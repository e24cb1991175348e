// Library files ("rv8p") between the console's library screen and the
// desktop. Dragging an item out hands the desktop a copy named after its
// title; dropping files on the main window stores them into the bank the
// library screen shows, copied, or moved with Control (Command) held.
//
// Everything runs on the GUI thread.
#ifndef APP_EDITOR_ORVANEEDITORDRAGDROP_H
#define APP_EDITOR_ORVANEEDITORDRAGDROP_H

#include <functional>
#include <string>

#include <QMimeData>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "klib/klib_status.h"

class QDragEnterEvent;
class QDragLeaveEvent;
class QDropEvent;

namespace ORVANE {

class OrvaneEditorMimeData : public QMimeData {
    Q_OBJECT
public:
    // Copies the file into `folder` under the drag name and offers that copy
    // as the one URL. A failed copy still offers the path. 0.
    kerr_t setDragFileData(const QString& filePath, QString dragName, const QString& folder);
};

class OrvaneEditorDragDrop {
public:
    // How full a bank is and where its files live (for tests: a folder of
    // their own); false when there is no such bank.
    using BankLookup = std::function<bool(unsigned int category, unsigned int& items, QString& folder)>;

    static OrvaneEditorDragDrop* getInstance();

    // Blocks until the drag ends. 0, or 0x80000000 when it cannot start.
    kerr_t startDragLibrary(QWidget* source, const QString& filePath, const QString& title);
    // The payload of such a drag, its copy in a new private folder (its path
    // in `folder` when given, empty when none was made); null when it cannot
    // be made.
    static OrvaneEditorMimeData* createDragData(const QString& filePath, const QString& title,
                                                QString* folder = nullptr);
    kerr_t dragEnterEvent(QDragEnterEvent* e);
    kerr_t dragLeaveEvent(QDragLeaveEvent* e);
    kerr_t dropEvent(QDropEvent* e);
    // Stores one file into the bank; `stored` is how many this drop has put
    // there already (the list hears of them only later). 0 with the new path
    // in `newPath`, or 0x80000000.
    kerr_t dropLibraryFile(LibraryItemCacheList::Bank bank, const QString& filePath, Qt::DropAction action,
                           QString& newPath, unsigned int stored = 0);
    bool isEditorDragSource(QObject* object) const;
    static kerr_t makeFileName(std::string& name);
    // The desktop's name for a library item: one file name ending ".rv8p"
    // (or the suffix given). An empty title takes the fallback (the item's
    // own file name), since ".rv8p" alone is a hidden file.
    static QString dragFileName(const QString& title, const QString& fallback = QString(),
                                const QString& suffix = QStringLiteral("rv8p"));

    void setBankLookup(BankLookup lookup);

private:
    OrvaneEditorDragDrop();
    ~OrvaneEditorDragDrop();
    void removeDragFolder();

    QPointer<QWidget> m_DragSource;
    BankLookup m_Lookup;
    QString m_DragFolder;  // the last drag's private folder
};

}  // namespace ORVANE

#endif
