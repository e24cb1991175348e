// Keeps the console's audio clock in step with the word-clock source chosen
// in "Setup": a change runs a fixed sequence of stages, one per tick (mute,
// stop the recorder, converters down, switch the clock, set the converter
// rate, converters up, transfer the DSP, unmute), and the result is reported
// in "Status" and in the device-health rows. It also picks the recorder
// clock and the DSP's rate conversion for the recording format, and mutes
// the console while a project loads. A member of the FPGA thread, which
// forwards its hooks; it runs on that thread only and takes no lock.
#ifndef ORVANEDIO_CONTROLLER_ORVANEDIOCONTROLLER_H
#define ORVANEDIO_CONTROLLER_ORVANEDIOCONTROLLER_H

#include <stdint.h>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

class fabCtrl;

namespace TMS {
class AbstractMessage;
}

namespace ORVANE {

class OrvaneFacadeCollection;

class OrvaneDioController {
public:
    enum LockState : int32_t { LOCK_NONE = 0, LOCK_CHANGING = 1, LOCK_LOCKED = 2 };
    enum : unsigned int { RECORD_NUM = 5, STAGE_FAILED = 11, STAGE_RESET = 12 };
    // Stage 5 waits this many ticks for the FPGA to take the clock, stage 9
    // as many for the DSP transfer.
    enum : unsigned int { WORD_CLOCK_RETRIES = 50, DSP_RETRIES = 100 };

    // The collection is not owned; null leaves every record unbound.
    explicit OrvaneDioController(OrvaneFacadeCollection* facades);
    virtual ~OrvaneDioController();
    OrvaneDioController(const OrvaneDioController&) = delete;
    OrvaneDioController& operator=(const OrvaneDioController&) = delete;

    // The clock state as at construction. 0.
    kerr_t onInitialize();
    // The thread has started: the health rows say "in sync". 0.
    kerr_t onChangeStatus();
    kerr_t onChangeDspState(unsigned int state);
    // Binds the records to the fields the collection holds now.
    kerr_t onChangeMMSStatus();
    // "LoadProject" "Start" mutes, "End" unmutes.
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message);
    // Timer 0: one stage or one check per tick, the records re-read every
    // fifth tick (the status of that read).
    kerr_t onTimer(unsigned int timerId, unsigned int elapsedMs);
    kerr_t onChangeSystemInfo() { return 0; }
    kerr_t onChangeMMSParam() { return 0; }
    kerr_t onRecalled() { return 0; }
    kerr_t onSceneListChanged() { return 0; }
    kerr_t onLibraryListChanged() { return 0; }
    kerr_t onFileListChanged() { return 0; }
    kerr_t onProjectChanged() { return 0; }
    kerr_t onReceiveLocalEvent(unsigned int) { return 0; }
    kerr_t onFinalize() { return 0; }

    kerr_t confirmRecClockAction();
    kerr_t confirmLockStateAction();
    kerr_t confirmFsChangeStageAction();
    kerr_t confirmDanteLinkAction();
    kerr_t tryToChangeRecClock();
    // Writes record `index` back to its field.
    kerr_t setParameterChange(unsigned int index);
    // A user message with one unsigned item, posted without waiting.
    kerr_t sendThreadMessage(unsigned int id, const char* itemName, unsigned int value, const char* threadName);

    int32_t lockState() const { return m_LockState; }
    int32_t stage() const { return m_Stage; }
    unsigned int dspState() const { return m_DspState; }

private:
    struct Record {
        unsigned int fast[5];
        unsigned int size;
        KVariant value;
    };

    void reset();
    kerr_t onCheckParameterChanged();
    // The remembered value that matches a record.
    const KVariant& remembered(unsigned int index) const;
    kerr_t writeHealth(unsigned int row, int32_t value);
    kerr_t stageFailed();

    OrvaneFacadeCollection* m_Facades;
    Record* m_Records;
    fabCtrl* m_Ctrl;
    unsigned int m_TickCount;
    int32_t m_LockState;
    int32_t m_Stage;
    unsigned int m_DspState;
    unsigned int m_WordClockRetry;
    unsigned int m_DspRetry;
    KVariant m_LastRecFormat;
    KVariant m_LastSetSource;
    KVariant m_LastStatusSource;
    KVariant m_LastLockFs;
    KVariant m_LastDanteSync;
    // A chosen clock outside the table, logged once and never switched to.
    KVariant m_RefusedSource;
    // The records were found unbound and that was logged.
    bool m_UnboundLogged;
};

}  // namespace ORVANE

#endif
