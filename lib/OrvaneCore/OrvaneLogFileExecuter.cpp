#include "OrvaneCore/OrvaneLogFileExecuter.h"

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneServiceHooks.h"
#include "TMS/AbstractMessage.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"
#include "vsock/OSSupportNetwork.h"

namespace ORVANE {

namespace {

const char kArchiveName[] = "RV8_log.tar.gz";
const char kDefaultArchiveText[] = "RV8-SERVICE-LOG-PACK!";
static_assert(sizeof kDefaultArchiveText == 22, "21 characters");

std::mutex g_RunnerMutex;
OrvaneLogFileExecuter::CommandRunner g_Runner;

int32_t runCommand(std::string& output, const char* command) {
    OrvaneLogFileExecuter::CommandRunner runner;
    {
        std::lock_guard<std::mutex> lock(g_RunnerMutex);
        runner = g_Runner;
    }
    output.clear();
    if (runner) return runner(output, command);
    return OSSUPPORT::ExecuteSystemCommand(output, command);
}

bool busyStatus(uint32_t s) {
    return s == OrvaneLogFileExecuter::STATUS_STOP_REQUESTED || s == OrvaneLogFileExecuter::STATUS_GENERATING ||
           s == OrvaneLogFileExecuter::STATUS_ARCHIVING || s == OrvaneLogFileExecuter::STATUS_REMOVING;
}

}  // namespace

OrvaneLogFileExecuter& OrvaneLogFileExecuter::getInstance() {
    static OrvaneLogFileExecuter executer;
    return executer;
}

OrvaneLogFileExecuter::CommandRunner OrvaneLogFileExecuter::setCommandRunner(CommandRunner runner) {
    std::lock_guard<std::mutex> lock(g_RunnerMutex);
    CommandRunner old = std::move(g_Runner);
    g_Runner = std::move(runner);
    return old;
}

std::string OrvaneLogFileExecuter::archiveText() {
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    std::string text = info != nullptr ? info->serviceSetting("LogArchiveText", kDefaultArchiveText)
                                       : std::string(kDefaultArchiveText);
    if (text.size() != 21) {
        K_LOG("[E] OrvaneLogFileExecuter - \"LogArchiveText\" must have 21 characters; the default is used.\n");
        text = kDefaultArchiveText;
    }
    return text;
}

std::string OrvaneLogFileExecuter::shellQuote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    out += "'";
    return out;
}

bool OrvaneLogFileExecuter::isBusy() const { return busyStatus(m_Status.load()); }

kerr_t OrvaneLogFileExecuter::setStatus(uint32_t status) {
    if (status > STATUS_STOPPED) return KERR_FAIL;
    m_Status = status;
    return 0;
}

kerr_t OrvaneLogFileExecuter::setStatusForStop() {
    uint32_t s = m_Status.load();
    // The step task may change the status meanwhile: retry until the word
    // moves from what was read.
    uint32_t next;
    do {
        next = busyStatus(s) ? (uint32_t)STATUS_STOP_REQUESTED : (uint32_t)STATUS_IDLE;
    } while (!m_Status.compare_exchange_weak(s, next));
    return 0;
}

kerr_t OrvaneLogFileExecuter::initialize() {
    if (isBusy()) return KERR_FAIL;
    m_Status = STATUS_PREPARED;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_FileName.clear();
        m_ScriptCommand.clear();
        m_ScriptForLog.clear();
    }
    (void)clearDirFiles(getOutDirPath());
    return 0;
}

kerr_t OrvaneLogFileExecuter::clearDirFiles(const std::string& path) {
    if (path.empty()) return KERR_FAIL;
    (void)fsw_removeDir(path.c_str(), true);
    (void)fsw_makeDir(path.c_str());
    return 0;
}

std::string OrvaneLogFileExecuter::getScriptCommand() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ScriptCommand;
}

kerr_t OrvaneLogFileExecuter::setScriptCommand(const std::string& command) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ScriptCommand = command;
    m_ScriptForLog = command;
    return 0;
}

std::string OrvaneLogFileExecuter::getFileName() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_FileName;
}

kerr_t OrvaneLogFileExecuter::clearFileName() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FileName.clear();
    return 0;
}

kerr_t OrvaneLogFileExecuter::createFileName(std::string& out, const std::string& in) const {
    out = in;
    return 0;
}

kerr_t OrvaneLogFileExecuter::executeSystemCommand() {
    std::string forLog;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_ScriptCommand.empty()) return KERR_FAIL;
        forLog = m_ScriptForLog;
    }
    if (m_TaskId != 0) {
        // The previous task has set its status and is leaving; give it a
        // moment to be gone before its id is deleted.
        for (int i = 0; m_TaskRunning && i < 2000; ++i) (void)oswrap_WaiTsk(1);
        const kerr_t deleted = oswrap_DelTsk(m_TaskId);
        if (deleted < 0) {
            K_LOG("[E] OrvaneLogFileExecuter - cannot delete the script task (err:0x%08x, id:%u)\n", (unsigned)deleted,
                  (unsigned)m_TaskId);
            m_Status = STATUS_FAILED;
            return KERR_FAIL;
        }
        m_TaskId = 0;
    }
    T_CTSK task = {};
    task.exinf = this;
    task.task = &OrvaneLogFileExecuter::runScriptTask;
    task.itskpri = 10;
    task.stksz = 8192;
    task.name = "ScriptExecuter";
    uint16_t id = 0;
    const kerr_t made = oswrap_AcreTsk(&id, &task);
    if (made < 0) {
        K_LOG("[E] ScriptExecuteThread Error : 0x%08x, script : %s\n", (unsigned)made, forLog.c_str());
        return made;
    }
    m_TaskId = id;
    m_TaskRunning = true;
    const kerr_t started = oswrap_StaTsk(id, this);
    if (started < 0) m_TaskRunning = false;
    return started;
}

void OrvaneLogFileExecuter::runScriptTask(void* argument) {
    if (argument != nullptr) static_cast<OrvaneLogFileExecuter*>(argument)->runScript();
}

void OrvaneLogFileExecuter::runScript() {
    const std::string command = getScriptCommand();
    if (!command.empty()) {
        std::string output;
        const int32_t status = runCommand(output, command.c_str());
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_ScriptCommand.clear();
            m_ScriptForLog.clear();
        }
        if (status < 0) {
            m_Status = STATUS_FAILED;
        } else {
            uint32_t s = m_Status.load();
            uint32_t next;
            do {
                bool storageFull = false;
                switch (s) {
                    case STATUS_STOP_REQUESTED: next = STATUS_STOPPED; break;
                    case STATUS_GENERATING: next = STATUS_GENERATED; break;
                    case STATUS_ARCHIVING:
                        storageFull = !(status == 0 && !output.empty());
                        next = storageFull ? (uint32_t)STATUS_FAILED : (uint32_t)STATUS_ARCHIVED;
                        break;
                    case STATUS_REMOVING: next = STATUS_DONE; break;
                    default: next = s; break;
                }
                if (m_Status.compare_exchange_weak(s, next)) {
                    if (storageFull) (void)raiseServiceWarning("WMID_STORAGE_FULL_ERROR");
                    break;
                }
            } while (true);
        }
    }
    m_TaskRunning = false;
}

// A step's status is set before its task starts: a quick task would
// otherwise finish first and find the old status, and the step would stay
// busy for ever. A start that fails puts the old status back.
kerr_t OrvaneLogFileExecuter::startStep(uint32_t stepStatus) {
    const uint32_t before = m_Status.exchange(stepStatus);
    const kerr_t started = executeSystemCommand();
    if (started < 0) {
        uint32_t expected = stepStatus;
        (void)m_Status.compare_exchange_strong(expected, before);
    }
    return started;
}

kerr_t OrvaneLogFileExecuter::createLogFile() {
    (void)setScriptCommand("./generate_log.sh");
    const kerr_t started = startStep(STATUS_GENERATING);
    if (started < 0) return started;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FileName = kArchiveName;
    return 0;
}

kerr_t OrvaneLogFileExecuter::archiveLogFile(const std::string& destination) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_ScriptCommand.empty()) return KERR_FAIL;
        // Each argument quoted for the shell: a destination with blanks or
        // shell characters stays one argument and runs nothing.
        const std::string dest = destination.empty() ? getOutDirPath() : destination;
        const std::string head = "./zip_dev_log.sh -e " + shellQuote(dest) + " -p ";
        m_ScriptCommand = head + shellQuote(archiveText());
        m_ScriptForLog = head + "'***'";  // the archive text stays out of logs
    }
    return startStep(STATUS_ARCHIVING);
}

kerr_t OrvaneLogFileExecuter::removeOldCore() {
    (void)setScriptCommand("./rm_old_core.sh");
    return startStep(STATUS_REMOVING);
}

void OrvaneLogFileExecuter::test_Reset() {
    for (int i = 0; i < 10000 && m_TaskRunning; ++i) (void)oswrap_WaiTsk(1);
    if (m_TaskId != 0) (void)oswrap_DelTsk(m_TaskId);
    m_TaskId = 0;
    m_Status = STATUS_IDLE;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FileName.clear();
    m_ScriptCommand.clear();
    m_ScriptForLog.clear();
}

// ---- OrvaneLogCollection ----------------------------------------------------------------

unsigned int OrvaneLogCollection::progressOf(uint32_t status) {
    static const unsigned int kProgress[] = {0, 100, 100, 0, 1, 5, 20, 50, 80, 95, 100, 0};
    return status < sizeof kProgress / sizeof kProgress[0] ? kProgress[status] : 0;
}

void OrvaneLogCollection::sendToSync(const char* command) {
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", command);
    (void)m.sendWithWaiting("Sync");
}

kerr_t OrvaneLogCollection::start() {
    OrvaneLogFileExecuter& executer = OrvaneLogFileExecuter::getInstance();
    if (executer.initialize() < 0) {
        (void)raiseServiceWarning("WMID_LOG_FILE_BUSY");
        return KERR_FAIL;
    }
    sendToSync("Disconnect");
    m_Disconnected = true;
    m_Host.writeProgress(0);
    m_Host.startTimer();
    return executer.createLogFile();
}

kerr_t OrvaneLogCollection::stop() { return OrvaneLogFileExecuter::getInstance().setStatusForStop(); }

kerr_t OrvaneLogCollection::onTimer() {
    OrvaneLogFileExecuter& executer = OrvaneLogFileExecuter::getInstance();
    const uint32_t status = executer.getStatus();
    m_Host.writeProgress(progressOf(status));
    switch (status) {
        case OrvaneLogFileExecuter::STATUS_GENERATED:
            if (m_Host.saveProject(OrvaneLogFileExecuter::getOutDirPath(), "ProjectFile_LogSaved",
                                   "SaveProjectFile with LogFile") < 0)
                K_LOG("[I] failed to save Console-File.\n");
            (void)executer.archiveLogFile(m_Host.storagePath());
            break;
        case OrvaneLogFileExecuter::STATUS_ARCHIVED:
            (void)executer.removeOldCore();
            sendToSync("Connect");
            m_Disconnected = false;
            break;
        case OrvaneLogFileExecuter::STATUS_DONE:
        case OrvaneLogFileExecuter::STATUS_FAILED:
        case OrvaneLogFileExecuter::STATUS_STOPPED:
        case OrvaneLogFileExecuter::STATUS_IDLE:
            // Every end of a collection brings the link back and ends the
            // polling, a failed one included.
            if (m_Disconnected) {
                sendToSync("Connect");
                m_Disconnected = false;
            }
            m_Host.stopTimer();
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace ORVANE
