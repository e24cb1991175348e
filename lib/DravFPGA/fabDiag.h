// The FPGA's share of the factory self-test: the sequencer's numbered
// commands that concern the FPGA and the analogue, Dante and LQ9 paths.
// Some are judged here at once (link, clock, GPIO lines, serial audio loops);
// others set up a signal path that a person or fixture judges, put back by
// diagResult when the verdict arrives. It also keeps the Dante module's mute
// line in "Dante/PIN/Mute" and reports the converter-board identification.
// FPGA thread only; its waits block that thread.
#ifndef DRAVFPGA_FABDIAG_H
#define DRAVFPGA_FABDIAG_H

#include <stdint.h>

#include "DravFPGA/fabCtrl.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "klib/klib_status.h"

namespace DeviceControl {
class IFacade;
}

namespace ORVANE {

enum FAB_DIAG_HAAD : uint32_t { FAB_DIAG_HAAD_1 = 0, FAB_DIAG_HAAD_2 = 1 };

class fabDiag {
public:
    fabDiag();
    virtual ~fabDiag();
    fabDiag(const fabDiag&) = delete;
    fabDiag& operator=(const fabDiag&) = delete;

    // Fixed-data generator 1 plays the Dante loop's pattern.
    virtual kerr_t initialize();
    virtual kerr_t setFacade(DeviceControl::IFacade* facade);
    virtual void clearFacade() { m_Facade = nullptr; }
    virtual kerr_t onChangeMMSStatus(MMSSTAT state);
    kerr_t getDanteMuteChange(uint32_t& value);
    kerr_t setDanteMuteChange(uint32_t value);
    // Every tick: the Dante-mute watch on an "RV8".
    virtual kerr_t onCyclicProcess();
    kerr_t checkDanteMuteChange();

    virtual kerr_t diagExec(int command, uint32_t sequence);
    virtual kerr_t diagResult(int command);
    // Diagnostic mode, every 100 ms.
    virtual kerr_t onTimer();
    kerr_t sendPassFail(int command, uint32_t sequence, uint8_t passed, const char* text);

    kerr_t chkFpgaComm(char* failText, unsigned int size);
    kerr_t setFpgaClk();
    kerr_t chkFpgaGpi();
    kerr_t restoreFpgaGpi();
    kerr_t setFpgaMute();
    kerr_t setDspSDIO1();
    kerr_t restoreDspSDIO1();
    kerr_t setDspSDIO2();
    kerr_t restoreDspSDIO2();
    kerr_t setAinAout();
    kerr_t restoreAinAout();
    kerr_t chkDanteSDIO();
    kerr_t restoreDanteSDIO();
    kerr_t restoreDanteMute();
    kerr_t setHaad(uint32_t group, int16_t gain);
    kerr_t restoreHaad(uint32_t group);
    kerr_t setPhantomAll(uint8_t on);
    kerr_t restorePhantomAll();
    kerr_t setOutputAudio();
    kerr_t restoreOutputAudio();
    kerr_t setOutputNoise();
    kerr_t restoreOutputNoise();
    kerr_t setOutputMaxMute();
    kerr_t restoreOutputMaxMute();

    // Tests: the watch and identification states.
    bool test_WatchActive() const { return m_DanteMuteActive != 0; }
    bool test_WatchPassed() const { return m_DanteMutePassed != 0; }
    bool test_IdentPending() const { return m_AddaPending != 0; }

protected:
    // A stand-in that records or scripts the calls; it owns `ctrl` (null
    // for none).
    explicit fabDiag(fabCtrl* ctrl);

private:
    kerr_t diagStart();
    kerr_t diagEnd();
    // System mute off until it reads off, at most 10 tries 100 ms apart.
    kerr_t releaseMute(FAB_HARD_MUTE source);
    kerr_t saveOmni();
    kerr_t restoreOmni();

    fabCtrl* m_Ctrl;
    DeviceControl::IFacade* m_Facade;
    FAB_WORD_CLOCK m_WordClock;
    FAB_ADDA_FSMODE m_FsMode;
    uint16_t m_Phantom;
    uint16_t m_OmniSource[8];
    int16_t m_Gain[16];
    uint8_t m_DanteMuteActive;
    uint8_t m_DanteMutePassed;
    int32_t m_AddaPending;
    uint8_t m_DanteHardMute;
    uint8_t m_FastReady;
    unsigned int m_Fast[5];
    uint32_t m_FastLength;
};

}  // namespace ORVANE

#endif
