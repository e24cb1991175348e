/*
 * Loads the editor's preferences from an INI file into plain fields and writes them back on
 * request. Construction resolves the default folders, sets the text codec and then loads, in that
 * order, since loading relies on both. Stored folders are checked against the disk while loading,
 * and the mixer type is kept as text. The link silence limit lives outside the object, in one
 * atomic shared by all instances, so that other threads can read it.
 */
#include "OrvaneEditorSetting.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextCodec>

#include <atomic>

#include "OrvaneCore/OrvaneProductInfo.h"

namespace ORVANE {

namespace {

// The folder's absolute path when it exists, else the empty text.
QString existingFolder(const QString& path) {
    if (path.isEmpty()) return QString();
    const QFileInfo info(path);
    return info.isDir() ? info.absoluteFilePath() : QString();
}

// The link's own limit until a setting gives another.
std::atomic<unsigned int> g_LinkSilenceLimitMs{OrvaneEditorSetting::kDefaultLinkSilenceLimitMs};

QString defaultFile() {
    const std::string root = OrvaneProductInfo::getInstance()->dataPath(DATA_DIR_ROOT, false);
    return QDir(QString::fromStdString(root)).filePath("RV8Editor.ini");
}

}  // namespace

OrvaneEditorSetting* OrvaneEditorSetting::getInstance() {
    // Built on the first call, which fixes the file and the default folders for the rest of the
    // run; the product info's paths must be settled before it.
    static OrvaneEditorSetting instance(
        defaultFile(), existingFolder(QString::fromStdString(OrvaneProductInfo::getInstance()->storagePath())),
        existingFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    return &instance;
}

OrvaneEditorSetting::OrvaneEditorSetting(const QString& file, const QString& storageFolder,
                                         const QString& documentsFolder)
    : QSettings(file, QSettings::IniFormat, nullptr),
      m_StorageFolder(existingFolder(storageFolder)),
      m_DocumentsFolder(existingFolder(documentsFolder)) {
    // QSettings needs its codec before the first value is read, or non-ASCII paths could be
    // decoded differently.
    setIniCodec(QTextCodec::codecForLocale());
    (void)load();
}

OrvaneEditorSetting::~OrvaneEditorSetting() = default;

// Other types give an empty text, which typeFromText() reads back as PRODUCT_NONE.
QString OrvaneEditorSetting::typeText(int type) {
    switch (type) {
        case PRODUCT_RV8S:
            return QStringLiteral("RV8S");
        case PRODUCT_RV8:
            return QStringLiteral("RV8");
        default:
            return QString();
    }
}

int OrvaneEditorSetting::typeFromText(const QString& text) {
    // The match is exact and case-sensitive: "rv8" gives PRODUCT_NONE.
    if (text == QLatin1String("RV8S")) return PRODUCT_RV8S;
    if (text == QLatin1String("RV8")) return PRODUCT_RV8;
    return PRODUCT_NONE;
}

QString OrvaneEditorSetting::dialogFolder(const QString& stored) {
    // The folder is tested at each call, because it may have vanished since it was loaded.
    const QString last = existingFolder(stored);
    if (!last.isEmpty()) return last;
    const QString documents = existingFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return documents.isEmpty() ? QDir::homePath() : documents;
}

// A stored folder that no longer exists falls back to the default; an empty
// stored value names the current folder and stays empty.
QString OrvaneEditorSetting::folderValue(const char* key, const QString& fallback) {
    // The key is relative to the group the caller has open. A missing key yields the fallback,
    // which then goes through the same checks.
    const QString stored = value(QLatin1String(key), fallback).toString();
    if (stored.isEmpty()) return stored;
    return QFileInfo(stored).isDir() ? stored : fallback;
}

kerr_t OrvaneEditorSetting::load() {
    // QSettings nests groups, so each must be ended before the next begins; the full key here is
    // "MixerType/type".
    beginGroup("MixerType");
    m_MixerType = typeFromText(value("type", QString()).toString());
    endGroup();

    beginGroup("MainWindow");
    m_Maximized = value("maximize", false).toBool();
    m_Scale = value("scale", 0u).toUInt();
    m_Size = value("size", QSize(0, 0)).toSize();
    m_Pos = value("pos", QPoint(0, 0)).toPoint();
    endGroup();

    beginGroup("Path");
    m_OpenProjectPathName = folderValue("project", m_StorageFolder);
    m_OpenLogPathName = folderValue("log", m_StorageFolder);
    // The file manager opens at the user's documents, else at the home
    // folder: never at the volume level unless the user left it there.
    const QString userFolder = !m_DocumentsFolder.isEmpty() ? m_DocumentsFolder : existingFolder(QDir::homePath());
    m_ManagerLibraryPathName = folderValue("ManagerLibrary", userFolder);
    m_ManagerScenePathName = folderValue("ManagerScene", userFolder);
    endGroup();

    beginGroup("ChNames");
    m_ChNamesGeometry = value("geometry").toByteArray();
    m_ChNamesScreenNum = value("screenNum").toInt();
    m_ChNamesScreenCount = value("screenCount").toInt();
    endGroup();

    beginGroup("Network");
    m_LastDirectIPAddress = value("LastDirectIPAddress", QStringLiteral("0.0.0.0")).toString();
    // Passed on as text, empty when the key is absent, so linkLimitMs() judges it. Loading any
    // instance replaces the limit for the whole process.
    g_LinkSilenceLimitMs = OrvaneProductInfo::linkLimitMs(value("LinkSilenceLimitMs").toString().toStdString(),
                                                          "LinkSilenceLimitMs", kDefaultLinkSilenceLimitMs);
    endGroup();
    return 0;
}

unsigned int OrvaneEditorSetting::linkSilenceLimitMs() { return g_LinkSilenceLimitMs.load(); }

// setValue() changes the copy QSettings holds in memory; the file follows at its next sync, at the
// latest when the object is destroyed.
kerr_t OrvaneEditorSetting::store() {
    // The type in force, not the loaded one: the dialog set the product type.
    beginGroup("MixerType");
    // A type without a text is stored as empty and loads as PRODUCT_NONE.
    setValue("type", typeText(OrvaneProductInfo::getInstance()->productType()));
    endGroup();

    beginGroup("MainWindow");
    setValue("maximize", m_Maximized);
    setValue("scale", m_Scale);
    setValue("size", m_Size);
    setValue("pos", m_Pos);
    endGroup();

    beginGroup("Path");
    setValue("project", m_OpenProjectPathName);
    setValue("log", m_OpenLogPathName);
    setValue("ManagerLibrary", m_ManagerLibraryPathName);
    setValue("ManagerScene", m_ManagerScenePathName);
    endGroup();

    beginGroup("ChNames");
    setValue("geometry", m_ChNamesGeometry);
    setValue("screenCount", m_ChNamesScreenCount);
    setValue("screenNum", m_ChNamesScreenNum);
    endGroup();

    beginGroup("Network");
    setValue("LastDirectIPAddress", m_LastDirectIPAddress);
    endGroup();
    return 0;
}

kerr_t OrvaneEditorSetting::setOpenProjectPathName(const QString& path) {
    // Nothing is checked or written here: a folder that does not exist is caught by the next
    // load(), and the stored value changes with store().
    m_OpenProjectPathName = path;
    return 0;
}

kerr_t OrvaneEditorSetting::setOpenLogPathName(const QString& path) {
    m_OpenLogPathName = path;
    return 0;
}

}  // namespace ORVANE
