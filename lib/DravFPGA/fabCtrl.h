// The control layer over the FPGA registers: audio notions (a patch source,
// a trim in hundredths of a decibel, a mute, a word clock) become register
// words, every argument is checked, and the registers that cannot be read
// back are cached. Every user makes its own fabCtrl; the state is class-wide,
// so all of them see one hardware. Used on the FPGA thread only, no lock.
//
// Results: 0, 0x80000001 for a bad argument (index, enumeration value, null
// pointer), 0x80000000 for a failed register access.
#ifndef DRAVFPGA_FABCTRL_H
#define DRAVFPGA_FABCTRL_H

#include <stdint.h>

enum FAB_WORD_CLOCK : uint32_t { FAB_WORD_CLOCK_INT48K = 0, FAB_WORD_CLOCK_INT96K = 1, FAB_WORD_CLOCK_DANTE = 2 };
enum FAB_2TRREC_CLOCK : uint32_t { FAB_2TRREC_CLOCK_0 = 0, FAB_2TRREC_CLOCK_1 = 1 };
// Source 1 is the Dante module's mute line, source 2 a line from the LQ9.
enum FAB_HARD_MUTE : uint32_t { FAB_HARD_MUTE_0 = 0, FAB_HARD_MUTE_DANTE = 1, FAB_HARD_MUTE_LQ9 = 2 };
enum FAB_ADDA_FSMODE : uint32_t { FAB_ADDA_FSMODE_SINGLE = 0, FAB_ADDA_FSMODE_DOUBLE = 1 };
enum FAB_GPI : uint32_t { FAB_GPI_0 = 0, FAB_GPI_1 = 1 };
enum FAB_GPO : uint32_t { FAB_GPO_0 = 0, FAB_GPO_1 = 1 };
enum FAB_PATCH_IF : uint32_t {
    FAB_PATCH_IF_LQ9 = 0,
    FAB_PATCH_IF_ANALOG = 1,
    FAB_PATCH_IF_DANTE = 2,
    FAB_PATCH_IF_FIXED = 3,
};
enum FAB_INPATCH : uint32_t {
    FAB_INPATCH_NONE = 0,
    FAB_INPATCH_ANALOG_IN = 1,
    FAB_INPATCH_USB_IN = 2,
    FAB_INPATCH_DANTE_IN = 3,
    FAB_INPATCH_FX_OUT = 4,
    FAB_INPATCH_REC_PLAY = 5,
    FAB_INPATCH_FIXED_DATA = 6,
};
enum FAB_OUTPATCH : uint32_t {
    FAB_OUTPATCH_NONE = 0,
    FAB_OUTPATCH_MIX = 1,
    FAB_OUTPATCH_MATRIX = 2,
    FAB_OUTPATCH_STEREO = 3,
    FAB_OUTPATCH_MONITOR = 4,
    FAB_OUTPATCH_CUE = 5,
    FAB_OUTPATCH_OSCILLATOR = 6,
    FAB_OUTPATCH_ANALOG_IN = 7,
    FAB_OUTPATCH_USB_IN = 8,
    FAB_OUTPATCH_DANTE_IN = 9,
    FAB_OUTPATCH_FX_OUT = 10,
    FAB_OUTPATCH_REC_PLAY = 11,
    FAB_OUTPATCH_INS_INPUT = 12,
    FAB_OUTPATCH_INS_MIX = 13,
    FAB_OUTPATCH_INS_MATRIX = 14,
    FAB_OUTPATCH_INS_STEREO = 15,
};

namespace FAB_CTRL {

class IFabApi {
public:
    virtual int32_t initialize() = 0;
    virtual int32_t finalize() = 0;
    virtual int32_t setSysMute(uint8_t on) = 0;
    virtual int32_t getSysMute(uint8_t* on) const = 0;
    virtual int32_t setAnaMute(uint8_t on) = 0;
    virtual int32_t getAnaMute(uint8_t* on) const = 0;
    virtual int32_t setWordClock(FAB_WORD_CLOCK clock) = 0;
    virtual int32_t getWordClock(FAB_WORD_CLOCK* clock) const = 0;
    virtual int32_t setRecClk(FAB_2TRREC_CLOCK clock) = 0;
    virtual int32_t getRecClk(FAB_2TRREC_CLOCK* clock) const = 0;
    virtual int32_t setHardMuteEnable(FAB_HARD_MUTE source, uint8_t on) = 0;
    virtual int32_t getHardMuteStatus(FAB_HARD_MUTE source, uint8_t* active) const = 0;
    virtual int32_t setADDAPowDown(uint8_t down) = 0;
    virtual int32_t setADDAFsMode(FAB_ADDA_FSMODE mode) = 0;
    virtual int32_t getADDAFsMode(FAB_ADDA_FSMODE* mode) const = 0;
    virtual int32_t setHAGain(uint32_t input, int16_t code) = 0;
    virtual int32_t getHAGain(uint32_t input, int16_t* code) const = 0;
    virtual int32_t setPhantom(uint32_t input, uint8_t on) = 0;
    virtual int32_t getPhantom(uint32_t input, uint8_t* on) const = 0;
    virtual int32_t getGpioIn(FAB_GPI line, uint8_t* level) const = 0;
    virtual int32_t setGpioOut(FAB_GPO line, uint8_t on) = 0;
    virtual int32_t setInputTrim(uint32_t input, int16_t trim) = 0;
    virtual int32_t setOutTrimOmni(uint32_t output, uint8_t invert, int16_t trim) = 0;
    virtual int32_t setOutTrimDante(uint32_t output, uint8_t invert, int16_t trim) = 0;
    virtual int32_t setInPatchInput(uint32_t destination, FAB_INPATCH kind, uint32_t channel) = 0;
    virtual int32_t setInPatchStIn(uint32_t destination, FAB_INPATCH kind, uint32_t channel) = 0;
    virtual int32_t setInPatchFxRtn(uint32_t destination, FAB_INPATCH kind, uint32_t channel) = 0;
    virtual int32_t setInPatchHAMeter() = 0;
    virtual int32_t setInPatchDanteMeter() = 0;
    virtual int32_t setInsInPatchInput(uint32_t destination, FAB_INPATCH kind, uint32_t channel) = 0;
    virtual int32_t setInsInPatchMix(uint32_t destination, FAB_INPATCH kind, uint32_t channel) = 0;
    virtual int32_t setInsInPatchMatrix(uint32_t destination, FAB_INPATCH kind, uint32_t channel) = 0;
    virtual int32_t setInsInPatchStereo(uint32_t destination, FAB_INPATCH kind, uint32_t channel) = 0;
    virtual int32_t setOutPatchOmni(uint32_t destination, FAB_OUTPATCH kind, uint32_t channel) = 0;
    virtual int32_t setOutPatchUsb(uint32_t destination, FAB_OUTPATCH kind, uint32_t channel) = 0;
    virtual int32_t setOutPatchDante(uint32_t destination, FAB_OUTPATCH kind, uint32_t channel) = 0;
    virtual int32_t setOutPatchRecorder(uint32_t destination, FAB_OUTPATCH kind, uint32_t channel) = 0;
    virtual int32_t setOutPatchPhones() = 0;
    virtual int32_t getMonitorAnalogIn(uint32_t input, uint32_t* sample) const = 0;
    virtual int32_t getMonitorDanteIn(uint32_t input, uint32_t* sample) const = 0;
    virtual int32_t setTestOutData(uint32_t generator, uint32_t word) = 0;
    virtual int32_t getDeviceName(char* buffer, uint16_t length) const = 0;
    virtual int32_t getConfigVersion(char* buffer, uint16_t length) const = 0;
    virtual ~IFabApi() {}
};

}  // namespace FAB_CTRL

class fabCtrl : public FAB_CTRL::IFabApi {
public:
    // Opens the interface and writes the start-up state, unless open already
    // (or an update runs): all trims muted, system and analogue mute on,
    // hard-mute source 1 disabled, every head-amp gain register at code 1.
    fabCtrl();
    // Closes the interface for every instance (not for a stand-in).
    ~fabCtrl() override;

    int32_t initialize() override;
    int32_t finalize() override;
    // An FPGA update: the interface stays closed until updateFinish.
    int32_t updateStart();
    int32_t updateFinish();
    int32_t setTrimMuteAll();

    // Switching off fails (and is logged) when the read-back keeps the mute.
    int32_t setSysMute(uint8_t on) override;
    int32_t getSysMute(uint8_t* on) const override;
    int32_t setAnaMute(uint8_t on) override;
    int32_t getAnaMute(uint8_t* on) const override;
    int32_t setHardMuteEnable(FAB_HARD_MUTE source, uint8_t on) override;
    int32_t getHardMuteStatus(FAB_HARD_MUTE source, uint8_t* active) const override;
    // True mutes every analogue input; false restores the trims last written.
    virtual int32_t setAnalogInMute(bool mute);

    int32_t setWordClock(FAB_WORD_CLOCK clock) override;
    int32_t getWordClock(FAB_WORD_CLOCK* clock) const override;
    int32_t setRecClk(FAB_2TRREC_CLOCK clock) override;
    int32_t getRecClk(FAB_2TRREC_CLOCK* clock) const override;
    int32_t setADDAPowDown(uint8_t down) override;
    int32_t setADDAFsMode(FAB_ADDA_FSMODE mode) override;
    int32_t getADDAFsMode(FAB_ADDA_FSMODE* mode) const override;
    int32_t resetADDAType();
    // The converter-board identification word.
    int32_t getADDAReg(uint16_t* word) const;

    // Inputs 0 to 15, gain codes 0 to 64.
    int32_t setHAGain(uint32_t input, int16_t code) override;
    int32_t getHAGain(uint32_t input, int16_t* code) const override;
    int32_t setPhantom(uint32_t input, uint8_t on) override;
    int32_t getPhantom(uint32_t input, uint8_t* on) const override;
    int32_t getGpioIn(FAB_GPI line, uint8_t* level) const override;
    int32_t setGpioOut(FAB_GPO line, uint8_t on) override;

    // Trims in hundredths of a decibel, -100 to 100; the input trim also
    // takes kTrimMute.
    static constexpr int16_t kTrimMute = -9600;
    int32_t setInputTrim(uint32_t input, int16_t trim) override;
    // Omni outputs 0 to 7 and the phones pair 8, 9.
    int32_t setOutTrimOmni(uint32_t output, uint8_t invert, int16_t trim) override;
    int32_t setOutTrimDante(uint32_t output, uint8_t invert, int16_t trim) override;
    // About -17 dB (true) or unity on the phones pair.
    int32_t setOutTrimPhones(bool low);

    // A source kind and its channel as an interface and its channel;
    // 0x80000001 for a kind or channel out of range.
    static int32_t convInputSourcePatch(FAB_INPATCH kind, uint8_t channel, FAB_PATCH_IF& sourceIf, uint32_t& sourceCh);
    static int32_t convOutputSourcePatch(FAB_OUTPATCH kind, uint8_t channel, FAB_PATCH_IF& sourceIf,
                                         uint32_t& sourceCh);

    // Patch points: (destination index, source kind, source channel); the
    // index is checked first, then the source.
    int32_t setInPatchInput(uint32_t destination, FAB_INPATCH kind, uint32_t channel) override;
    int32_t setInPatchStIn(uint32_t destination, FAB_INPATCH kind, uint32_t channel) override;
    int32_t setInPatchFxRtn(uint32_t destination, FAB_INPATCH kind, uint32_t channel) override;
    int32_t setInsInPatchInput(uint32_t destination, FAB_INPATCH kind, uint32_t channel) override;
    int32_t setInsInPatchMix(uint32_t destination, FAB_INPATCH kind, uint32_t channel) override;
    int32_t setInsInPatchMatrix(uint32_t destination, FAB_INPATCH kind, uint32_t channel) override;
    int32_t setInsInPatchStereo(uint32_t destination, FAB_INPATCH kind, uint32_t channel) override;
    int32_t setOutPatchOmni(uint32_t destination, FAB_OUTPATCH kind, uint32_t channel) override;
    int32_t setOutPatchUsb(uint32_t destination, FAB_OUTPATCH kind, uint32_t channel) override;
    int32_t setOutPatchDante(uint32_t destination, FAB_OUTPATCH kind, uint32_t channel) override;
    int32_t setOutPatchRecorder(uint32_t destination, FAB_OUTPATCH kind, uint32_t channel) override;
    // LQ9 source channel to LQ9 destination channel, unchecked.
    int32_t setOutPatchLQ9Direct(uint32_t destination, uint32_t source);
    // The meter feeds: head-amp inputs to LQ9 24.., Dante inputs to LQ9 40..
    int32_t setInPatchHAMeter() override;
    int32_t setInPatchDanteMeter() override;

    // The phones pair (analogue 8 then 9): the normal feed, silence, and the
    // self-test's feeds.
    int32_t setOutPatchPhones() override;
    int32_t setOutPatchPhonesNone();
    int32_t setOutPatchPhonesDiag1();
    int32_t setOutPatchPhonesDiag2();
    int32_t setOutPatchPhonesInputDiag();
    // The raw source word of omni output 0 to 7.
    int32_t getOutPatchOmniDiag(uint32_t output, uint16_t* raw) const;
    int32_t setOutPatchOmniDiag(uint32_t output, uint16_t raw);

    // The self-test's routing sets: each saves the source words of the
    // destinations it changes; its restore writes them back.
    int32_t setPatchDspDiag1();
    int32_t restorePatchDspDiag1();
    int32_t setPatchDspDiag2();
    int32_t restorePatchDspDiag2();
    int32_t setPatchAinAoutDiag();
    int32_t restorePatchAinAoutDiag();
    int32_t setPatchDanteDiag();
    int32_t restorePatchDanteDiag();

    int32_t getMonitorAnalogIn(uint32_t input, uint32_t* sample) const override;
    int32_t getMonitorDanteIn(uint32_t input, uint32_t* sample) const override;
    int32_t getMonitorLQ9In(uint32_t channel, uint32_t* sample) const;
    // Generator 0 or 1.
    int32_t setTestOutData(uint32_t generator, uint32_t word) override;
    // At least 5 bytes: the device id's four bytes and a zero.
    int32_t getDeviceName(char* buffer, uint16_t length) const override;
    // At least 7 bytes: "V0.21d" for the word 0x0213.
    int32_t getConfigVersion(char* buffer, uint16_t length) const override;

    // Tests: the class-wide state as at program start.
    static void test_Reset();

protected:
    // A stand-in that records or scripts the calls: it neither opens nor
    // closes the interface.
    struct StandIn {};
    explicit fabCtrl(StandIn) : m_OwnsInterface(false) {}

private:
    const bool m_OwnsInterface;

    static bool s_apiInit;
    static bool s_fabUpdate;
    static uint16_t s_SysMute;
    static uint16_t s_HardMuteEnable;
    static uint16_t s_Phantom;
    static uint16_t s_Gpo;
    static int16_t s_HAGain[16];
    static int16_t s_InputTrim[16];
    static uint16_t s_PatchDiag[112];
    static uint16_t s_PatchDiagAnalog[8];
    static uint16_t s_PatchDiagDante[16];
};

#endif
