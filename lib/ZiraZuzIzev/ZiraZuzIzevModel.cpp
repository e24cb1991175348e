#include "ZiraZuzIzev/ZiraZuzIzevModel.h"

#include <new>
#include <string>

#include <QDateTime>
#include <QStandardPaths>

#include "MMSExplorer/ExplorerModelDataCollection.h"
#include "ZiraZuzIzev/ContentsTableModel.h"
#include "ZiraZuzIzev/ExplorerModelDataObserver.h"
#include "ZiraZuzIzev/MMSEventTableModel.h"
#include "ZiraZuzIzev/ModelAddressWalk.h"
#include "klib/klib_cfg.h"

namespace UI {

namespace {

const char kSettingsFile[] = "ZiraZuzIzev.ini";
const char kPlay[] = "Play";
const char kRecord[] = "Record";
// Written on the other platform, with its separator: read as a folder
// "ZiraZuzIzev" beside the local data, not as one named ".\ZiraZuzIzev".
const char kDefaultOutputFolder[] = ".\\ZiraZuzIzev";
constexpr int kMaxSameSecond = 1000;

// Byte by byte, a to z only.
QByteArray upper(const char* text) {
    QByteArray out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

std::string logText(const QString& text) { return KLIB::LogText(text.toUtf8().constData()).c_str(); }

}  // namespace

ZiraZuzIzevModel::ObservedModel::ObservedModel() = default;
ZiraZuzIzevModel::ObservedModel::ObservedModel(ObservedModel&&) noexcept = default;
ZiraZuzIzevModel::ObservedModel::~ObservedModel() = default;

ZiraZuzIzevModel::ZiraZuzIzevModel(QObject* parent) : QObject(parent) {}

ZiraZuzIzevModel::~ZiraZuzIzevModel() {
    m_Models.clear();
    if (m_SettingsBound && KLIB_FAILED(m_SettingsFile.writeAll(true)))
        K_LOG("[E] ZiraZuzIzev::~ZiraZuzIzev() - Cannot save \"%s\".\n", kSettingsFile);
}

kerr_t ZiraZuzIzevModel::setContentsTableModel(ContentsTableModel* contents) {
    m_ContentsModel = contents;
    return 0;
}

kerr_t ZiraZuzIzevModel::setMMSEventTableModel(MMSEventTableModel* eventTable) {
    m_EventTable = eventTable;
    return 0;
}

kerr_t ZiraZuzIzevModel::initialize() {
    (void)m_BackupFile.initialize(MMSFUNC::BACKUP_MODE_CURRENT, m_FieldCollection, nullptr);
    const bool bound = KLIB_SUCCEEDED(m_SettingsFile.initialize(nullptr, FILECACHE::VDirTreeItem::ITEM_FILE, kSettingsFile));
    m_SettingsBound = bound;
    if (!bound || KLIB_FAILED(m_SettingsFile.readAll())) {
        K_LOG("[E] Couldn't load \"%s\"\n", kSettingsFile);
        return KERR_FAIL;
    }
    const QByteArray format = upper(m_SettingsFile.item(kPlay, "TimeFormat", ""));
    m_TimeFormat = format == "BEGINNING" ? TIME_FORMAT_BEGINNING
                   : format == "PREEVENT" ? TIME_FORMAT_PRE_EVENT
                                          : TIME_FORMAT_DATE_TIME;
    const QByteArray mode = upper(m_SettingsFile.item(kPlay, "Mode", ""));
    m_PlayMode = mode == "STEP" ? PLAY_MODE_STEP : mode == "SEQUENCE" ? PLAY_MODE_SEQUENCE : PLAY_MODE_TIME;
    m_IsOnStopAtMark = upper(m_SettingsFile.item(kPlay, "ErrorStop", "")) == "ON";

    QString folder = QString::fromUtf8(m_SettingsFile.item(kRecord, "OutputFolder", kDefaultOutputFolder));
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(folder)) {
        QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        if (base.isEmpty()) base = QDir::currentPath();
        folder = QDir::cleanPath(QDir(base).absoluteFilePath(folder));
    }
    m_OutputFolder = folder;
    QDir output(folder);
    if (!output.exists()) {
        if (output.mkpath(QStringLiteral(".")))
            K_LOG("[i] Create output directory \"%s\"\n", logText(folder).c_str());
        else
            K_LOG("[E] Couldn't create output directory \"%s\"\n", logText(folder).c_str());
    }
    emit updateUI();
    return 0;
}

kerr_t ZiraZuzIzevModel::addMMSModel(ModelFramework::ModelCore* core) {
    if (core == nullptr) return KERR_FAIL;
    std::unique_ptr<ExplorerModelDataCollection> collection(new (std::nothrow) ExplorerModelDataCollection(core));
    if (!collection) return KERR_FAIL;
    const std::string name = collection->name();
    const QString key = QString::fromStdString(name);
    // Observers made for an earlier core of this name would record from
    // (or play into) a core that may be gone: they go with it.
    m_Models.erase(key);
    ObservedModel& model = m_Models[key];
    model.collection = std::move(collection);

    std::vector<std::string> leaves;
    (void)getAllNodeAddresses(*model.collection, std::string(), leaves);
    const std::string prefix = "/" + name;
    std::vector<std::vector<std::string>> lists;
    std::vector<std::string> addresses;
    int made = 0;
    int missing = 0;
    for (const std::string& leaf : leaves) {
        lists.clear();
        (void)makeNumberNodeList(*model.collection, leaf, lists);
        addresses.clear();
        makeAllNodeNumberAddresses(lists, prefix, 0, addresses);
        for (const std::string& address : addresses) {
            IExplorerModelData* data = nullptr;
            if (KLIB_FAILED(model.collection->getModelData(address, data)) || data == nullptr) {
                ++missing;
                continue;
            }
            ExplorerModelDataObserver* observer = new (std::nothrow) ExplorerModelDataObserver(data, m_EventTable);
            if (observer == nullptr) {
                (void)data->release();
                ++missing;
                continue;
            }
            model.observers.emplace_back(observer);
            ++made;
        }
    }
    K_LOG("[i] Number of MMS model observers %s - %d\n", name.c_str(), made);
    if (missing == 0) return 0;
    K_LOG("[W] ZiraZuzIzevModel::addMMSModel - %s: %d addresses not observed\n", name.c_str(), missing);
    return KERR_FAIL;
}

kerr_t ZiraZuzIzevModel::releaseModels() {
    // A run writes through adaptors of these cores: it ends before they go.
    kerr_t rc = m_EventTable != nullptr ? m_EventTable->abortPlaying() : 0;
    if (m_State == STATE_RECORDING) {
        m_State = STATE_STOPPED;
        if (m_EventTable != nullptr) (void)m_EventTable->stopRecording();
    }
    m_State = STATE_STOPPED;
    m_Models.clear();
    emit updateUI();
    return rc;
}

kerr_t ZiraZuzIzevModel::getMMSModel(const QString& address, IExplorerModelData*& modelData) const {
    const QVector<QStringRef> parts = address.splitRef(QLatin1Char('/'));
    if (parts.size() < 2) return KERR_FAIL;
    auto it = m_Models.find(parts[1].toString());
    if (it == m_Models.end() || !it->second.collection) return KERR_FAIL;
    return it->second.collection->getModelData(address.toUtf8().toStdString(), modelData);
}

QFileInfo ZiraZuzIzevModel::newContentsFile() const {
    // Recordings started within one second would share a name, and the
    // second would add its events to the first: later ones get "_2", "_3".
    const QDir folder(m_OutputFolder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    QString base = stamp;
    for (int n = 2; n <= kMaxSameSecond; ++n) {
        const QString contents = folder.filePath(base + QStringLiteral(".cnt"));
        const bool taken = QFileInfo::exists(contents) || QFileInfo::exists(folder.filePath(base + ".rv8s")) ||
                           QFileInfo::exists(folder.filePath(base + ".csv")) ||
                           (m_ContentsModel != nullptr && m_ContentsModel->isListed(contents));
        if (!taken) break;
        base = stamp + QLatin1Char('_') + QString::number(n);
    }
    return QFileInfo(folder.filePath(base + QStringLiteral(".cnt")));
}

kerr_t ZiraZuzIzevModel::setRecording() {
    if (m_State != STATE_STOPPED) {
        emit updateUI();
        return 0;
    }
    if (m_ContentsModel == nullptr || m_EventTable == nullptr) {
        K_DBGBRK();
        return KERR_FAIL;
    }
    const kerr_t rc = m_ContentsModel->addContents(newContentsFile());
    if (rc != 0) return rc;
    m_State = STATE_RECORDING;
    (void)m_EventTable->startRecording();
    emit updateUI();
    return 0;
}

kerr_t ZiraZuzIzevModel::setRecordStopped() {
    if (m_State == STATE_RECORDING) {
        m_State = STATE_STOPPED;
        if (m_EventTable != nullptr) (void)m_EventTable->stopRecording();
    }
    emit updateUI();
    return 0;
}

kerr_t ZiraZuzIzevModel::setPlaying() {
    if (m_EventTable == nullptr) {
        K_DBGBRK();
        return 0;
    }
    if (m_EventTable->getNumMMSEvents() > 0 && m_State == STATE_STOPPED) {
        m_State = STATE_PLAYING;
        if (KLIB_FAILED(m_EventTable->startPlaying())) m_State = STATE_STOPPED;
    }
    emit updateUI();
    return 0;
}

kerr_t ZiraZuzIzevModel::setPlayStopped(bool stopped) {
    if (m_State == STATE_PLAYING) {
        if (stopped)
            m_State = STATE_STOPPED;
        else if (m_EventTable != nullptr)
            (void)m_EventTable->stopPlaying();
    }
    emit updateUI();
    return 0;
}

kerr_t ZiraZuzIzevModel::setStopped() {
    if (m_State == STATE_PLAYING) {
        if (m_EventTable != nullptr) (void)m_EventTable->stopPlaying();
        emit updateUI();
    } else if (m_State == STATE_RECORDING) {
        m_State = STATE_STOPPED;
        if (m_EventTable != nullptr) (void)m_EventTable->stopRecording();
        emit updateUI();
    } else {
        emit updateUI();
        emit selectMMSEventListRow(0);
    }
    return 0;
}

void ZiraZuzIzevModel::storeSetting(const char* section, const char* key, const QByteArray& value) {
    const QByteArray before = m_SettingsFile.item(section, key, "");
    (void)m_SettingsFile.addItem(section, key, value.constData());
    // Written at once: a crash would lose a changed setting otherwise.
    if (m_SettingsBound && before != value && KLIB_FAILED(m_SettingsFile.writeAll(true)))
        K_LOG("[E] ZiraZuzIzevModel - Cannot save \"%s\".\n", kSettingsFile);
}

kerr_t ZiraZuzIzevModel::setTimeFormatType(TimeFormat format) {
    switch (format) {
        case TIME_FORMAT_BEGINNING:
            storeSetting(kPlay, "TimeFormat", "Beginning");
            m_TimeFormat = format;
            break;
        case TIME_FORMAT_PRE_EVENT:
            storeSetting(kPlay, "TimeFormat", "PreEvent");
            m_TimeFormat = format;
            break;
        default:
            storeSetting(kPlay, "TimeFormat", "DateTime");
            m_TimeFormat = TIME_FORMAT_DATE_TIME;
            break;
    }
    if (m_EventTable != nullptr) m_EventTable->refreshTimeColumn();
    return 0;
}

kerr_t ZiraZuzIzevModel::setPlayMode(PlayMode mode) {
    switch (mode) {
        case PLAY_MODE_STEP:
            storeSetting(kPlay, "Mode", "Step");
            m_PlayMode = mode;
            break;
        case PLAY_MODE_SEQUENCE:
            storeSetting(kPlay, "Mode", "Sequence");
            m_PlayMode = mode;
            break;
        default:
            storeSetting(kPlay, "Mode", "Time");
            m_PlayMode = PLAY_MODE_TIME;
            break;
    }
    return 0;
}

kerr_t ZiraZuzIzevModel::setIsOnStopAtMark(bool on) {
    storeSetting(kPlay, "ErrorStop", on ? "on" : "off");
    m_IsOnStopAtMark = on;
    return 0;
}

kerr_t ZiraZuzIzevModel::setIsOnRepeat(bool on) {
    m_IsOnRepeat = on;
    return 0;
}

kerr_t ZiraZuzIzevModel::setOutputDirectory(const QDir& folder) {
    storeSetting(kRecord, "OutputFolder", folder.path().toUtf8());
    m_OutputFolder = folder.path();
    return 0;
}

kerr_t ZiraZuzIzevModel::saveSnapshot(const QString& path) {
    return m_BackupFile.exportToFile(path.toUtf8().constData());
}

kerr_t ZiraZuzIzevModel::loadSnapshot(const QString& path) {
    const kerr_t rc = m_BackupFile.importFromFile(path.toUtf8().constData());
    if (KLIB_FAILED(rc))
        K_LOG("[E] ZiraZuzIzevModel::loadSnapshot - cannot restore \"%s\" (0x%08x)\n", logText(path).c_str(),
              (unsigned int)rc);
    emit loadSnapshot();
    return rc;
}

kerr_t ZiraZuzIzevModel::continuePlayingNextContents() {
    // A run that an abort ended has nothing to follow.
    if (m_State != STATE_PLAYING || m_ContentsModel == nullptr || m_EventTable == nullptr) {
        emit updateUI();
        return 0;
    }
    bool started = false;
    bool moved = false;
    if (m_ContentsModel->getCanMoveSelectNext()) {
        moved = KLIB_SUCCEEDED(m_ContentsModel->moveSelectNext(true));
    } else if (m_IsOnRepeat) {
        if (m_ContentsModel->getNumContents() < 2)
            emit selectMMSEventListRow(0);
        else
            (void)m_ContentsModel->moveSelectTop(true);
        moved = true;
    }
    if (moved && m_PlayMode != PLAY_MODE_STEP) started = KLIB_SUCCEEDED(m_EventTable->startPlaying());
    if (!started) m_State = STATE_STOPPED;
    emit updateUI();
    return 0;
}

}  // namespace UI
