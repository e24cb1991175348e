#include "OrvaneEditorDragDrop.h"

#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <new>

#include "FileCache/FileAccessor.h"
#include "MMSFunc/mmsf_LibraryList.h"
#include "OrvaneClientGUI.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUISystem/gui_ViewCourse.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kSuffix[] = "rv8p";
// A file name may hold at most this many bytes on the desktops we hand
// files to.
constexpr int kMaxNameBytes = 255;

bool isLibraryFile(const QFileInfo& file) { return file.suffix().toLower() == QLatin1String(kSuffix); }

OrvaneClientGUI* findGUIRoot() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return nullptr;
    for (QObject* o : app->findChildren<QObject*>(QStringLiteral("GUISystem"), Qt::FindDirectChildrenOnly))
        if (OrvaneClientGUI* gui = qobject_cast<OrvaneClientGUI*>(o)) return gui;
    return nullptr;
}

KVariant bankLetter(LibraryItemCacheList::Bank bank) {
    return bank == LibraryItemCacheList::BANK_A ? KVariant("A", 2) : KVariant("B", 2);
}

bool facadeLookup(unsigned int category, unsigned int& items, QString& folder) {
    MMSFUNC::ILibraryList* list = OrvaneLibraryListFacade().libraryList(category);
    if (list == nullptr) return false;
    items = list->itemNum();
    folder = QString::fromStdString(list->currentDir());
    return true;
}

}  // namespace

kerr_t OrvaneEditorMimeData::setDragFileData(const QString& filePath, QString dragName, const QString& folder) {
    const QString target = QDir(folder).filePath(dragName);
    if (!QFile::copy(filePath, target))
        K_LOG("[W] OrvaneEditorMimeData::setDragFileData - copy of %s failed\n", qUtf8Printable(filePath));
    setUrls({QUrl::fromLocalFile(target)});
    return 0;
}

OrvaneEditorDragDrop::OrvaneEditorDragDrop() : m_Lookup(facadeLookup) { (void)LibraryItemCacheList::registerMetaType(); }

OrvaneEditorDragDrop::~OrvaneEditorDragDrop() { removeDragFolder(); }

void OrvaneEditorDragDrop::removeDragFolder() {
    if (!m_DragFolder.isEmpty()) (void)QDir(m_DragFolder).removeRecursively();
    m_DragFolder.clear();
}

OrvaneEditorDragDrop* OrvaneEditorDragDrop::getInstance() {
    static OrvaneEditorDragDrop instance;
    return &instance;
}

void OrvaneEditorDragDrop::setBankLookup(BankLookup lookup) { m_Lookup = lookup ? lookup : BankLookup(facadeLookup); }

QString OrvaneEditorDragDrop::dragFileName(const QString& title, const QString& fallback, const QString& suffix) {
    static const QString reserved = QStringLiteral("\\/:*?\"<>|");
    if (title.isEmpty() && !fallback.isEmpty()) return dragFileName(fallback, QString(), suffix);
    // Through UTF-8 and back, as the library keeps titles (a NUL kept).
    const QByteArray utf8 = title.toUtf8();
    QString name = QString::fromUtf8(utf8.constData(), utf8.size());
    for (QChar& c : name)
        // Control characters too: a NUL would cut the name short of its
        // extension and a line feed makes a name no desktop shows.
        // Noncharacters and the byte-order mark too: a UTF-8 reading of the
        // name would not give them back (a leading mark is taken as one).
        if (reserved.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f || c.isNonCharacter() ||
            c.unicode() == 0xfeff)
            c = QLatin1Char('_');
    const int room = kMaxNameBytes - 1 - suffix.toUtf8().size();
    while (name.toUtf8().size() > room) name.chop(1);
    // A surrogate pair cut in half would not survive the trip to UTF-8.
    if (!name.isEmpty() && name.at(name.size() - 1).isHighSurrogate()) name.chop(1);
    return name + QLatin1Char('.') + suffix;
}

kerr_t OrvaneEditorDragDrop::makeFileName(std::string& name) {
    static const char digits[] = "0123456789ABCDEF";
    const QByteArray id = QUuid::createUuid().toRfc4122();
    name.clear();
    for (char b : id) {
        const unsigned char v = static_cast<unsigned char>(b);
        name += digits[v >> 4];
        name += digits[v & 0x0f];
    }
    name += '.';
    name += kSuffix;
    if (!FILECACHE::FileAccessor::isFileNameValid(name.c_str())) {
        name.clear();
        return KERR_FAIL;
    }
    return 0;
}

OrvaneEditorMimeData* OrvaneEditorDragDrop::createDragData(const QString& filePath, const QString& title,
                                                           QString* made) {
    if (made != nullptr) made->clear();
    OrvaneEditorMimeData* data = new (std::nothrow) OrvaneEditorMimeData();
    if (data == nullptr) return nullptr;
    // A folder of its own for every drag: a copy left from an earlier drag
    // under the same name must not be offered instead of this one.
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("rv8-drag-XXXXXX")));
    folder.setAutoRemove(false);
    if (made != nullptr && folder.isValid()) *made = folder.path();
    (void)data->setDragFileData(QDir::current().filePath(filePath), dragFileName(title, QFileInfo(filePath).completeBaseName()),
                                folder.isValid() ? folder.path() : QString());
    return data;
}

kerr_t OrvaneEditorDragDrop::startDragLibrary(QWidget* source, const QString& filePath, const QString& title) {
    m_DragSource = source;
    if (source == nullptr) return KERR_FAIL;
    QDrag* drag = new (std::nothrow) QDrag(source);
    if (drag == nullptr) return KERR_FAIL;
    drag->setPixmap(UIWidgets::StyleCollection::getInstance().pixmap(QStringLiteral(":/Editor/Drag/drag_file_krp")));
    drag->setHotSpot(QPoint(8, 8));
    // The copy is what a drop target reads, so it stays after the drag ends:
    // the one of the drag before goes now, the last with the editor.
    removeDragFolder();
    OrvaneEditorMimeData* data = createDragData(filePath, title, &m_DragFolder);
    if (data == nullptr) {
        delete drag;
        return KERR_FAIL;
    }
    drag->setMimeData(data);
    (void)drag->exec(Qt::MoveAction);
    drag->deleteLater();
    return 0;
}

kerr_t OrvaneEditorDragDrop::dragEnterEvent(QDragEnterEvent* e) {
    if (e == nullptr) return KERR_FAIL;
    const QMimeData* data = e->mimeData();
    if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return 0;
    if (isLibraryFile(QFileInfo(data->urls().first().toLocalFile()))) e->acceptProposedAction();
    return 0;
}

kerr_t OrvaneEditorDragDrop::dragLeaveEvent(QDragLeaveEvent* e) { return e == nullptr ? KERR_FAIL : 0; }

bool OrvaneEditorDragDrop::isEditorDragSource(QObject* object) const {
    return object != nullptr && object == m_DragSource.data();
}

kerr_t OrvaneEditorDragDrop::dropEvent(QDropEvent* e) {
    if (e == nullptr) return KERR_FAIL;
    if (isEditorDragSource(e->source())) {
        e->ignore();
        return 0;
    }
    OrvaneClientGUI* gui = findGUIRoot();
    if (gui == nullptr) return KERR_FAIL;
    LibraryItemCacheList::Bank bank = LibraryItemCacheList::BANK_A;
    const QString libraryView = QStringLiteral("View_ServiceLibrary");
    if (UIWidgets::ViewHolder* library = gui->viewHolder(libraryView)) {
        const QVariant v = library->viewInfo().viewMemory().value(QStringLiteral("_Bank"));
        if (v.userType() == LibraryItemCacheList::registerMetaType())
            bank = v.value<LibraryItemCacheList::Bank>();
        else if (v.isValid() && v.canConvert<int>())
            bank = static_cast<LibraryItemCacheList::Bank>(v.toInt());
    }
    const Qt::DropAction action = e->keyboardModifiers() == Qt::ControlModifier ? Qt::MoveAction : Qt::CopyAction;
    const QMimeData* data = e->mimeData();
    if (data == nullptr || data->urls().isEmpty()) return 0;
    bool failed = false;
    unsigned int stored = 0;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            K_LOG("[W] OrvaneEditorDragDrop::dropEvent - %s is not a local file\n", qUtf8Printable(url.toString()));
            continue;
        }
        const QFileInfo file(url.toLocalFile());
        if (!isLibraryFile(file)) continue;
        QString newPath;
        if (KLIB_FAILED(dropLibraryFile(bank, file.absoluteFilePath(), action, newPath, stored))) failed = true;
        if (!newPath.isEmpty()) ++stored;
    }
    if (failed)
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    else
        (void)WMSG::requestWarningMessage("WMID_STORED_LIBRARY_FILE", bankLetter(bank));
    e->setDropAction(action);
    e->accept();
    return 0;
}

kerr_t OrvaneEditorDragDrop::dropLibraryFile(LibraryItemCacheList::Bank bank, const QString& filePath,
                                             Qt::DropAction action, QString& newPath, unsigned int stored) {
    newPath.clear();
    unsigned int items = 0;
    QString folder;
    if (!m_Lookup || !m_Lookup(LibraryItemCacheList::cnvBankToCategory(bank), items, folder)) return KERR_FAIL;
    if (items + stored >= LibraryItemCacheList::LibraryMaxCount) {
        (void)WMSG::requestWarningMessage("WMID_OVERED_MAX", bankLetter(bank));
        return KERR_FAIL;
    }
    std::string name;
    if (KLIB_FAILED(makeFileName(name))) return KERR_FAIL;
    const QFileInfo source(filePath);
    if (!source.isFile()) {
        K_LOG("[W] OrvaneEditorDragDrop::dropLibraryFile - %s is not a file\n", qUtf8Printable(filePath));
        return KERR_FAIL;
    }
    const QString target = QDir(folder).filePath(QString::fromStdString(name));
    if (!QFile::copy(filePath, target)) {
        K_LOG("[W] OrvaneEditorDragDrop::dropLibraryFile - cannot copy %s\n", qUtf8Printable(filePath));
        return KERR_FAIL;
    }
    newPath = target;
    // The source goes as it is: loosening its rights first would leave it
    // writable for everyone when it cannot be deleted.
    if (action == Qt::MoveAction && !QFile::remove(filePath)) {
        K_LOG("[W] OrvaneEditorDragDrop::dropLibraryFile - stored %s but cannot remove it\n",
              qUtf8Printable(filePath));
        return KERR_FAIL;
    }
    return 0;
}

}  // namespace ORVANE
