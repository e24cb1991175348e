// Collects the console's log files for service: prepares "./log" and runs
// the three log scripts one at a time in a task of its own, reporting its
// progress as a status that the device-control thread polls.
#ifndef ORVANECORE_ORVANELOGFILEEXECUTER_H
#define ORVANECORE_ORVANELOGFILEEXECUTER_H

#include <stdint.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneLogFileExecuter {
public:
    enum Status : uint32_t {
        STATUS_IDLE = 0,
        STATUS_DONE = 1,
        STATUS_FAILED = 2,
        STATUS_STOP_REQUESTED = 3,
        STATUS_UNUSED = 4,
        STATUS_PREPARED = 5,
        STATUS_GENERATING = 6,
        STATUS_GENERATED = 7,
        STATUS_ARCHIVING = 8,
        STATUS_ARCHIVED = 9,
        STATUS_REMOVING = 10,
        STATUS_STOPPED = 11,
    };
    // The platform's command runner: status, output text, command line.
    typedef std::function<int32_t(std::string& output, const char* command)> CommandRunner;

    static OrvaneLogFileExecuter& getInstance();

    kerr_t initialize();
    bool isBusy() const;
    uint32_t getStatus() const { return m_Status.load(); }
    kerr_t setStatus(uint32_t status);
    kerr_t setStatusForStop();
    kerr_t createLogFile();
    kerr_t archiveLogFile(const std::string& destination);
    kerr_t removeOldCore();

    static std::string getOutDirPath() { return "./log"; }
    kerr_t clearDirFiles(const std::string& path);
    std::string getScriptCommand() const;
    kerr_t setScriptCommand(const std::string& command);
    std::string getFileName() const;
    kerr_t clearFileName();
    kerr_t createFileName(std::string& out, const std::string& in) const;

    // Null restores OSSUPPORT::ExecuteSystemCommand. Returns the previous one.
    static CommandRunner setCommandRunner(CommandRunner runner);
    // The text given to the archive script after " -p "; a setting of 21
    // characters ("LogArchiveText").
    static std::string archiveText();
    // One argument for the shell, in single quotes.
    static std::string shellQuote(const std::string& text);

    // Tests: the executer starts idle again; waits for a running step first.
    void test_Reset();

private:
    OrvaneLogFileExecuter() = default;
    kerr_t executeSystemCommand();
    kerr_t startStep(uint32_t stepStatus);
    static void runScriptTask(void* argument);
    void runScript();

    std::atomic<uint32_t> m_Status{STATUS_IDLE};  // written by both the caller and the step task
    mutable std::mutex m_Mutex;                   // the texts below
    std::string m_FileName;
    std::string m_ScriptCommand;
    std::string m_ScriptForLog;  // the command line without the archive text
    uint16_t m_TaskId = 0;
    std::atomic<bool> m_TaskRunning{false};
};

// The "SaveLog" command of the device-control thread: starts a collection,
// steps it on every tick of its 100 ms timer and keeps the console link
// down while it runs.
class OrvaneLogCollection {
public:
    class IHost {
    public:
        virtual ~IHost() = default;
        virtual kerr_t saveProject(const std::string& folder, const char* name, const char* comment) = 0;
        virtual void writeProgress(unsigned int percent) = 0;
        virtual void startTimer() = 0;
        virtual void stopTimer() = 0;
        virtual std::string storagePath() = 0;
    };

    explicit OrvaneLogCollection(IHost& host) : m_Host(host) {}
    kerr_t start();
    kerr_t stop();
    // One timer tick.
    kerr_t onTimer();
    static unsigned int progressOf(uint32_t status);

private:
    void sendToSync(const char* command);

    IHost& m_Host;
    bool m_Disconnected = false;
};

}  // namespace ORVANE

#endif
