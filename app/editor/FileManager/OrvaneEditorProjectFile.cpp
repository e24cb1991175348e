#include "FileManager/OrvaneEditorProjectFile.h"

#include <memory>
#include <new>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FileCache/FileAccessor.h"
#include "FileCache/MBDF.h"
#include "FileCache/MBDFFileBlock.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/SceneItem.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/config/SceneItemImplForKR.h"
#include "MMSFunc/mmsf_LibraryItem.h"
#include "MMSFunc/mmsf_LibraryItemImplCommon.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"
#include "klib/klib_status.h"

namespace MMSFUNC {

namespace {

constexpr kerr_t kExtractGeneral = (kerr_t)0x80000000u;
constexpr kerr_t kExtractArgument = (kerr_t)0x80000001u;
constexpr kerr_t kExtractWorkFolder = (kerr_t)0x80000004u;
constexpr kerr_t kExtractInvalid = (kerr_t)0x80000005u;
constexpr kerr_t kExtractNoInfo = (kerr_t)0x80000008u;
constexpr kerr_t kExtractOtherKind = (kerr_t)0x80000009u;
constexpr kerr_t kExtractUnreadable = (kerr_t)0x8000000bu;
constexpr unsigned kReportUnreadable = 0x80000004u;
constexpr unsigned kReportWrongKind = 0x80000003u;
constexpr FILECACHE::IMBDFObserver::ProgressType kExtractRead = FILECACHE::IMBDFObserver::PROGRESS_READ;

bool joinInFolder(std::string& out, const std::string& folder, const std::string& name) {
    std::vector<char> buffer(folder.size() + name.size() + 16);
    if (KLIB_FAILED(fsw_joinPath(buffer.data(), (uint32_t)buffer.size(), folder.c_str(), name.c_str()))) return false;
    out = buffer.data();
    return true;
}

bool sourceExists(const std::string& path) {
    uint32_t attribute = 0;
    return KLIB_SUCCEEDED(fsw_getAttribute(&attribute, path.c_str()));
}

// Moves a tree's files onto the destination: same-named files are replaced,
// other files there stay. Links are never followed.
bool copyOnto(const QString& source, const QString& destination) {
    const QFileInfo from(source);
    if (from.isSymLink()) return true;
    if (from.isDir()) {
        const QFileInfo to(destination);
        if (!to.isDir() && !QDir(to.absolutePath()).mkdir(to.fileName())) return false;
        const QStringList entries = QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : entries)
            if (!copyOnto(source + "/" + entry, destination + "/" + entry)) return false;
        return true;
    }
    const QFileInfo to(destination);
    if (to.exists() || to.isSymLink()) {
        QFile::setPermissions(destination, QFile::permissions(destination) | QFile::WriteOwner);
        if (!QFile::remove(destination)) return false;
    }
    // The work folder is removed afterwards: its files move rather than
    // copy (a move across file systems copies).
    return QFile::rename(source, destination);
}

}  // namespace

OrvaneEditorProjectFile::OrvaneEditorProjectFile() {
    (void)addUnpackPattern("Scene:A", "Scene/BankA");
    (void)addUnpackPattern("Scene:B", "Scene/BankB");
    (void)addUnpackPattern("Library:A", "Library/BankA");
    (void)addUnpackPattern("Library:B", "Library/BankB");
    (void)addUnpackPattern("Library:DNT", "Library/Dante");
}

OrvaneEditorProjectFile::~OrvaneEditorProjectFile() = default;

FieldCollectionForKR* OrvaneEditorProjectFile::titleFields() {
    // One collection for every title of an extraction: making one per file
    // costs far more than reading the file.
    if (!m_TitleFields) m_TitleFields.reset(new (std::nothrow) FieldCollectionForKR);
    return m_TitleFields.get();
}

kerr_t OrvaneEditorProjectFile::addUnpackPattern(const std::string& subTag, const std::string& folder) {
    if (subTag.empty()) return kExtractGeneral;
    (void)m_Patterns.emplace(subTag, folder);
    return 0;
}

kerr_t OrvaneEditorProjectFile::getLibraryTitle(FILECACHE::MBDFFileBlock& block, const std::string& folder,
                                                std::string& title) {
    FieldCollectionForKR* fields = titleFields();
    std::unique_ptr<LibraryItem> item(new (std::nothrow) LibraryItem);
    if (fields == nullptr || !item) return kExtractGeneral;
    KVariant value;
    if (KLIB_FAILED(item->initialize(*fields, folder.c_str())) ||
        KLIB_FAILED(item->importFromFile(block.fileName().c_str(), false)) ||
        KLIB_FAILED(item->getInfoPrm(LibraryItemImplCommon::ADDR_TITLE, nullptr, 0, value, 0)) || !value.isValid())
        return kExtractGeneral;
    const char* text = value.toString();
    title = text != nullptr ? text : "";
    return 0;
}

kerr_t OrvaneEditorProjectFile::getSceneTitle(FILECACHE::MBDFFileBlock& block, const std::string& folder,
                                              std::string& title) {
    FieldCollectionForKR* fields = titleFields();
    std::unique_ptr<SceneItem> item(new (std::nothrow) SceneItem);
    if (fields == nullptr || !item) return kExtractGeneral;
    KVariant value;
    if (KLIB_FAILED(item->initialize(*fields, folder.c_str())) ||
        KLIB_FAILED(item->importFromFile(nullptr, block.fileName().c_str(), false)) ||
        KLIB_FAILED(item->getInfoPrm(SceneItemImplForKR::ADDR_TITLE, nullptr, 0, value, 0)) || !value.isValid())
        return kExtractGeneral;
    const char* text = value.toString();
    title = text != nullptr ? text : "";
    return 0;
}

kerr_t OrvaneEditorProjectFile::changeFileName(FILECACHE::MBDFFileBlock& block, const std::string& folder,
                                               std::string& newPath) {
    const std::string tag = block.blockSubTag();
    std::string title;
    kerr_t read = 0;
    if (tag == "Library:A" || tag == "Library:B") read = getLibraryTitle(block, folder, title);
    else if (tag == "Scene:A" || tag == "Scene:B") read = getSceneTitle(block, folder, title);
    else return 0;
    if (KLIB_FAILED(read)) return kExtractGeneral;
    std::string current;
    if (!joinInFolder(current, folder, block.fileName())) return kExtractGeneral;
    QString text = QString::fromUtf8(title.c_str());
    // An empty title would make a hidden ".rv8s": the stored name stays.
    if (text.isEmpty()) {
        newPath = current;
        return 0;
    }
    for (QChar& c : text)
        if (QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
    const QString suffix = QFileInfo(QString::fromUtf8(current.c_str())).suffix();
    const QString first = text + "." + suffix;
    const QString base = first.section('.', 0, 0);
    const QDir dir(QString::fromUtf8(folder.c_str()));
    QString candidate = first;
    if (dir.exists(candidate)) {
        // The numbers this extraction gave already are taken: the search
        // goes on from the last one instead of counting up again per file.
        unsigned& next = m_NextNumber[(QString::fromUtf8(folder.c_str()) + "/" + base + "." + suffix).toStdString()];
        if (next < 2) next = 2;
        for (; next != 0xFFFFFFFFu; ++next) {
            candidate = base + QStringLiteral(" (%1).%2").arg(next).arg(suffix);
            if (!dir.exists(candidate)) break;
        }
    }
    std::string target;
    if (!joinInFolder(target, folder, candidate.toUtf8().toStdString())) return kExtractGeneral;
    (void)fsw_rename(current.c_str(), target.c_str());
    newPath = target;
    return 0;
}

kerr_t OrvaneEditorProjectFile::extractProjectFile(const char* name, const char* destination, volatile bool* stop,
                                                   FILECACHE::IMBDFObserver* observer) {
    if (!isValid()) return kExtractArgument;
    if (!hasInfoModel()) return kExtractNoInfo;
    if (name == nullptr || destination == nullptr || name[0] == '\0') return kExtractArgument;
    // A private work folder: a shared, predictable one could be planted
    // with links by another user.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/ProjectFile-XXXXXX"));
    m_NextNumber.clear();
    if (!work.isValid()) return kExtractWorkFolder;
    const std::string workFolder = work.path().toUtf8().toStdString();

    FILECACHE::DummyMBDFObserver dummy;
    FILECACHE::IMBDFObserver& obs = observer != nullptr ? *observer : dummy;
    std::string source;
    if (!joinInFolder(source, directory(), name)) {
        obs.onMBDFErrorOccurred(kExtractRead, name, kReportUnreadable);
        return kExtractUnreadable;
    }
    FILECACHE::MBDF container;
    FILECACHE::FileAccessor accessor;
    if (container.readAll(source.c_str(), false, stop, nullptr) < 0 ||
        accessor.open(source.c_str(), FILECACHE::FileAccessor::OPEN_READ) < 0) {
        obs.onMBDFErrorOccurred(kExtractRead, source.c_str(), kReportUnreadable);
        return kExtractUnreadable;
    }
    if (!container.isSameFileType(FILE_TYPE) || !container.isSameProductName(productSeriesName())) {
        obs.onMBDFErrorOccurred(kExtractRead, source.c_str(), kReportWrongKind);
        (void)container.clear();
        return kExtractOtherKind;
    }
    if (!container.isValid()) {
        obs.onMBDFErrorOccurred(kExtractRead, source.c_str(), kReportWrongKind);
        (void)container.clear();
        return kExtractInvalid;
    }

    const unsigned total = container.blockNum();
    unsigned i = 0;
    bool failed = false;
    for (FILECACHE::MBDF::iterator it = container.begin(); it != container.end(); ++it, ++i) {
        FILECACHE::MBDFFileBlock* block = container.fileBlockPtr(it);
        if (block == nullptr) continue;
        const auto pattern = m_Patterns.find(block->blockSubTag());
        if (pattern == m_Patterns.end()) continue;
        if (FILECACHE::MBDF::checkStopFlag(stop)) {
            obs.onMBDFProgressChanged(kExtractRead, i, total, "", "Aborted.", true);
            return 0;
        }
        // Names that are not UTF-8 cannot be moved, shown or removed through
        // Qt's paths: the file would be lost and the work folder left behind.
        const QByteArray storedName = QByteArray::fromStdString(block->fileName());
        if (QString::fromUtf8(storedName).toUtf8() != storedName) {
            K_LOG("[E] OrvaneEditorProjectFile::extractProjectFile - block name of [%s] is not UTF-8!\n",
                  source.c_str());
            failed = true;
            continue;
        }
        std::string folder;
        bool ok = joinInFolder(folder, workFolder, pattern->second);
        ok = ok && container.cacheBlock(it, &accessor) >= 0;
        ok = ok && QDir().mkpath(QString::fromUtf8(folder.c_str()));
        ok = ok && block->exportFile(folder.c_str()) >= 0;
        if (container.uncacheBlock(it) < 0) ok = false;
        if (!ok) {
            if (!sourceExists(source)) {
                obs.onMBDFErrorOccurred(kExtractRead, source.c_str(), kReportUnreadable);
                return kExtractUnreadable;
            }
            // Decided on all blocks: one missing file stops the copy.
            K_LOG("[E] OrvaneEditorProjectFile::extractProjectFile - block [%s] of [%s] not extracted!\n",
                  block->fileName().c_str(), source.c_str());
            failed = true;
            continue;
        }
        std::string newPath;
        const kerr_t renamed = changeFileName(*block, folder, newPath);
        if (KLIB_FAILED(renamed)) {
            // An unreadable title only keeps the stored name.
            obs.onMBDFErrorOccurred(kExtractRead, source.c_str(), (unsigned)renamed);
            continue;
        }
        const std::string shown = newPath.empty() ? std::string() : QFileInfo(QString::fromUtf8(newPath.c_str())).fileName().toUtf8().toStdString();
        obs.onMBDFProgressChanged(kExtractRead, i, total, shown.c_str(), "Extracting files...", false);
    }
    if (failed) {
        obs.onMBDFErrorOccurred(kExtractRead, source.c_str(), (unsigned)kExtractGeneral);
        return kExtractGeneral;
    }
    const QString target = QString::fromUtf8(destination);
    const QStringList made = QDir(work.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : made) {
        if (!copyOnto(work.path() + "/" + entry, target + "/" + entry)) {
            obs.onMBDFErrorOccurred(kExtractRead, destination, (unsigned)kExtractGeneral);
            return kExtractGeneral;
        }
    }
    // Finished only once the files are where the user asked for them.
    obs.onMBDFProgressChanged(kExtractRead, total, total, source.c_str(), "Finshed.", true);
    return 0;
}

}  // namespace MMSFUNC
