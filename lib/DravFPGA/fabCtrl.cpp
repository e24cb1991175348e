/*
 * Turns checked audio requests into register words and passes them to the fab_ functions, whose
 * results are reduced to the three codes below. The caches are static, so a bit changed through
 * one instance is built on what another wrote. Patch calls first convert a source kind and channel
 * to an interface and channel, then add the destination's index to a base and write one route. The
 * self-test sets save raw source words, write their own routes and put the words back on restore.
 * initialize must run before the caches are relied on, since it loads the mute, phantom and
 * output-line words from the hardware.
 */
#include "DravFPGA/fabCtrl.h"

#include <string.h>

#include "DravFPGA/fab_TrimTable_p.h"
#include "DravFPGA/fab_api.h"
#include "klib/klib_cfg.h"
#include "klib/klib_printf.h"

namespace {

const int32_t kFabOk = 0;
// The low half of this code is zero, so fabFailed would take it for success. Pass fabFailed only
// raw register results, and compare converted results with kFabOk.
const int32_t kFabAccess = (int32_t)0x80000000;
const int32_t kFabBadArg = (int32_t)0x80000001;
const uint32_t kFabInputs = 16;
// 0x090A is 2314, and 2314 / 16384 is about 0.141, or -17 dB against the unity word 0x4000.
const uint16_t kFabPhonesLow = 0x090A;
const uint16_t kFabUnity = 0x4000;

// A register function's result: any non-zero low half is a failed access.
bool fabFailed(int32_t result) { return (result & 0xFFFF) != 0; }

int32_t fabAccess(int32_t result) { return fabFailed(result) ? kFabAccess : kFabOk; }

// The gain word of a trim of -100 to 100 hundredths of a decibel.
bool fabTrimWord(int16_t trim, int16_t& word) {
    // The limits also guard the table index below; word stays untouched when the trim is refused.
    if (trim < -100 || trim > 100) return false;
    // The table runs from the highest trim down: 100 reads entry 0, 0 reads entry 100 and -100
    // reads entry 200.
    word = kFabTrimTable[100 - trim];
    return true;
}

int32_t fabRoute(FAB_PATCH_IF srcIf, uint32_t srcCh, FAB_PATCH_IF dstIf, uint32_t dstCh) {
    return fabAccess(fab_set_patch(srcIf, srcCh, dstIf, dstCh));
}

// Routes the first destinations of a set from their sources, stopping at the
// first failed access.
struct FabRouteStep {
    // The destination stands first here although fabRoute takes the source first, so a table row
    // reads as "this destination is fed from that source".
    FAB_PATCH_IF dstIf;
    uint32_t dstCh;
    FAB_PATCH_IF srcIf;
    uint32_t srcCh;
};

template <size_t N>
int32_t fabRouteAll(const FabRouteStep (&steps)[N]) {
    // Steps run in table order, and a failure leaves the routes before it in place.
    for (const FabRouteStep& s : steps) {
        const int32_t r = fabRoute(s.srcIf, s.srcCh, s.dstIf, s.dstCh);
        if (r != kFabOk) return r;
    }
    return kFabOk;
}

}  // namespace

// True between initialize and the next close; while it is set, further instances skip the start-up
// writes and so do not disturb a running system.
bool fabCtrl::s_apiInit = false;
// Set for the length of an update; it keeps initialize from reopening the interface.
bool fabCtrl::s_fabUpdate = false;
// One register word with two mutes: bit 0 is the system mute, bit 8 the analogue mute. Each setter
// must keep the other's bit.
uint16_t fabCtrl::s_SysMute = 0;
// Bit n enables hard-mute source n.
uint16_t fabCtrl::s_HardMuteEnable = 0;
// Bit n is the phantom supply of input n.
uint16_t fabCtrl::s_Phantom = 0;
uint16_t fabCtrl::s_Gpo = 0;
// The gain codes last written with success, which initialize leaves alone even though it sets the
// registers to 1.
int16_t fabCtrl::s_HAGain[16] = {};
// Holds gain words as written to the register, not hundredths of a decibel; 0 is mute.
int16_t fabCtrl::s_InputTrim[16] = {};
// Saved source words, indexed by LQ9 destination channel. The highest channel saved is 104, and
// the three self-test sets that use LQ9 destinations share this array.
uint16_t fabCtrl::s_PatchDiag[112] = {};
// Indexed by analogue output 0 to 7; the phones pair 8 and 9 has no place here.
uint16_t fabCtrl::s_PatchDiagAnalog[8] = {};
uint16_t fabCtrl::s_PatchDiagDante[16] = {};

// A virtual call in a constructor reaches this class's own initialize, not an override. The result
// is dropped, and initialize returns 0 in any case.
fabCtrl::fabCtrl() : m_OwnsInterface(true) { (void)initialize(); }

fabCtrl::~fabCtrl() {
    if (!m_OwnsInterface) return;
    (void)fab_apiClose();
    // Lets the next initialize open the interface again and repeat the start-up writes.
    s_apiInit = false;
}

// Changes memory only; no register is written and the interface is not closed.
void fabCtrl::test_Reset() {
    s_apiInit = false;
    s_fabUpdate = false;
    s_SysMute = s_HardMuteEnable = s_Phantom = s_Gpo = 0;
    memset(s_HAGain, 0, sizeof s_HAGain);
    memset(s_InputTrim, 0, sizeof s_InputTrim);
    memset(s_PatchDiag, 0, sizeof s_PatchDiag);
    memset(s_PatchDiagAnalog, 0, sizeof s_PatchDiagAnalog);
    memset(s_PatchDiagDante, 0, sizeof s_PatchDiagDante);
}

int32_t fabCtrl::initialize() {
    // During an update this returns 0 with the interface still closed, so a result of 0 does not
    // prove that it is open.
    if (s_fabUpdate || s_apiInit) return kFabOk;
    (void)fab_apiInit();
    (void)setTrimMuteAll();
    // From here a register is read into its cache before a setter changes one bit of it. Without
    // the read, the setter would write the other bits from a stale cache and could change mutes or
    // enables it was not asked to touch.
    uint16_t unused = 0;
    (void)fab_get_hardMuteSts(&unused);
    (void)fab_get_sysMute(&s_SysMute);
    (void)setSysMute(1);
    (void)setAnaMute(1);
    (void)fab_get_hardMuteEna(&s_HardMuteEnable);
    (void)setHardMuteEnable(FAB_HARD_MUTE_DANTE, 0);
    (void)fab_get_phantom(&s_Phantom);
    (void)fab_get_gpio_out(&s_Gpo);
    // The lowest gain until the store's gains arrive; the cache keeps its values.
    for (uint32_t i = 0; i < kFabInputs; ++i) (void)fab_set_gain(i, 1);
    s_apiInit = true;
    return kFabOk;
}

// The caches survive a close, so the gains and input trims last set can still be read or written
// again later.
int32_t fabCtrl::finalize() {
    (void)fab_apiClose();
    s_apiInit = false;
    return kFabOk;
}

int32_t fabCtrl::updateStart() {
    // The flag goes up before the close, so an instance made in the meantime cannot reopen the
    // interface.
    s_fabUpdate = true;
    return finalize();
}

int32_t fabCtrl::updateFinish() {
    // The flag must fall first, or initialize would return at its guard. The full start-up
    // sequence then runs, leaving the mutes on, the trims at 0 and the gains at code 1 until the
    // caller sets them again.
    s_fabUpdate = false;
    return initialize();
}

// Writes 0 to the registers but leaves s_InputTrim alone, so setAnalogInMute(false) can still
// bring the input trims back. Output trims have no cache and must be set anew by the caller.
int32_t fabCtrl::setTrimMuteAll() {
    for (uint32_t i = 0; i < kFabInputs; ++i)
        if (fabFailed(fab_set_trim_analogIn(i, 0))) return kFabAccess;
    for (uint32_t i = 0; i < 16; ++i)
        if (fabFailed(fab_set_trim_danteOut(i, 0))) return kFabAccess;
    // Ten outputs: omni 0 to 7 and the phones pair 8 and 9.
    for (uint32_t i = 0; i < 10; ++i)
        if (fabFailed(fab_set_trim_analogOut(i, 0))) return kFabAccess;
    return kFabOk;
}

int32_t fabCtrl::setSysMute(uint8_t on) {
    // Only bit 0 changes: with the analogue mute on, switching off turns 0x0101 into 0x0100.
    s_SysMute = on ? (uint16_t)(s_SysMute | 0x0001) : (uint16_t)(s_SysMute & ~0x0001);
    if (fabFailed(fab_set_sysMute(s_SysMute))) return kFabAccess;
    // The read-back replaces the cache, so a refused switch-off leaves bit 0 set there, as in the
    // hardware.
    if (fabFailed(fab_get_sysMute(&s_SysMute))) return kFabAccess;
    if (on || (s_SysMute & 0x0001) == 0) return kFabOk;
    // The hardware holds the mute: a hard-mute source is active.
    uint16_t reason = 0;
    (void)fab_get_hardMuteSts(&reason);
    K_LOG("[E] FAB cannot Mute Off(Reason:0x%04x)\n", (unsigned)reason);
    // A held mute gives the same code as a failed access; only the log line tells them apart.
    return kFabAccess;
}

int32_t fabCtrl::getSysMute(uint8_t* on) const {
    if (on == nullptr) return kFabBadArg;
    // Refreshes the shared word, both mute bits included; a const method may do so because the
    // member is static.
    if (fabFailed(fab_get_sysMute(&s_SysMute))) return kFabAccess;
    *on = (s_SysMute & 0x0001) != 0 ? 1 : 0;
    return kFabOk;
}

// Works on bit 8 of the word shared with setSysMute. There is no read-back here, so 0 means only
// that the write succeeded.
int32_t fabCtrl::setAnaMute(uint8_t on) {
    s_SysMute = on ? (uint16_t)(s_SysMute | 0x0100) : (uint16_t)(s_SysMute & ~0x0100);
    return fabAccess(fab_set_sysMute(s_SysMute));
}

int32_t fabCtrl::getAnaMute(uint8_t* on) const {
    if (on == nullptr) return kFabBadArg;
    if (fabFailed(fab_get_sysMute(&s_SysMute))) return kFabAccess;
    *on = (s_SysMute & 0x0100) != 0 ? 1 : 0;
    return kFabOk;
}

int32_t fabCtrl::setHardMuteEnable(FAB_HARD_MUTE source, uint8_t on) {
    // The enumeration is unsigned, so this one comparison also catches negative values cast to it,
    // and it keeps the shift below in range.
    if (source > FAB_HARD_MUTE_LQ9) return kFabBadArg;
    const uint16_t bit = (uint16_t)(1u << source);
    s_HardMuteEnable = on ? (uint16_t)(s_HardMuteEnable | bit) : (uint16_t)(s_HardMuteEnable & ~bit);
    return fabAccess(fab_set_hardMuteEna(s_HardMuteEnable));
}

int32_t fabCtrl::getHardMuteStatus(FAB_HARD_MUTE source, uint8_t* active) const {
    if (active == nullptr) return kFabBadArg;
    uint16_t status = 0;
    // The register is read before the source is checked, so a failed access is reported even for a
    // bad source. The source check must still come before the shift.
    if (fabFailed(fab_get_hardMuteSts(&status))) return kFabAccess;
    if (source > FAB_HARD_MUTE_LQ9) return kFabBadArg;
    *active = (status >> source) & 1u;
    return kFabOk;
}

int32_t fabCtrl::setAnalogInMute(bool mute) {
    // The cached words go straight to the registers. An input whose trim was never set, or was set
    // to kTrimMute, has 0 cached and stays silent after unmuting. Access failures are not
    // reported.
    for (uint32_t i = 0; i < kFabInputs; ++i) (void)fab_set_trim_analogIn(i, mute ? 0 : s_InputTrim[i]);
    return kFabOk;
}

int32_t fabCtrl::setWordClock(FAB_WORD_CLOCK clock) {
    if (clock > FAB_WORD_CLOCK_DANTE) return kFabBadArg;
    return fabAccess(fab_set_system_clock((uint16_t)clock));
}

int32_t fabCtrl::getWordClock(FAB_WORD_CLOCK* clock) const {
    if (clock == nullptr) return kFabBadArg;
    uint16_t value = 0;
    if (fabFailed(fab_get_system_clock(&value))) return kFabAccess;
    *clock = (FAB_WORD_CLOCK)value;
    // The value has already been stored when this check fails, so the caller can see the
    // unexpected word but must not use it as a clock.
    return value > FAB_WORD_CLOCK_DANTE ? kFabAccess : kFabOk;
}

int32_t fabCtrl::setRecClk(FAB_2TRREC_CLOCK clock) {
    if (clock > FAB_2TRREC_CLOCK_1) return kFabBadArg;
    return fabAccess(fab_set_2tr_clock((uint16_t)clock));
}

int32_t fabCtrl::getRecClk(FAB_2TRREC_CLOCK* clock) const {
    if (clock == nullptr) return kFabBadArg;
    uint16_t value = 0;
    if (fabFailed(fab_get_2tr_clock(&value))) return kFabAccess;
    *clock = (FAB_2TRREC_CLOCK)value;
    return value > FAB_2TRREC_CLOCK_1 ? kFabAccess : kFabOk;
}

int32_t fabCtrl::setADDAPowDown(uint8_t down) { return fabAccess(fab_set_adda_pdwn(down ? 1 : 0)); }

int32_t fabCtrl::setADDAFsMode(FAB_ADDA_FSMODE mode) {
    if (mode > FAB_ADDA_FSMODE_DOUBLE) return kFabBadArg;
    return fabAccess(fab_set_adda_fsmode((uint16_t)mode));
}

// The mode is passed on as read, without the range check that the clock getters make.
int32_t fabCtrl::getADDAFsMode(FAB_ADDA_FSMODE* mode) const {
    if (mode == nullptr) return kFabBadArg;
    uint16_t value = 0;
    if (fabFailed(fab_get_adda_fsmode(&value))) return kFabAccess;
    *mode = (FAB_ADDA_FSMODE)value;
    return kFabOk;
}

int32_t fabCtrl::resetADDAType() { return fabAccess(fab_reset_adda_type()); }

int32_t fabCtrl::getADDAReg(uint16_t* word) const {
    if (word == nullptr) return kFabBadArg;
    return fabAccess(fab_get_adda_type(word));
}

int32_t fabCtrl::setHAGain(uint32_t input, int16_t code) {
    // The cast turns a negative code into a large number, so -1 becomes 65535 and is refused along
    // with 65 and above.
    if (input >= kFabInputs || (uint16_t)code > 64) return kFabBadArg;
    if (fabFailed(fab_set_gain(input, (uint16_t)code))) return kFabAccess;
    // Cached only after a successful write, so a failed one leaves the previous code to be read.
    s_HAGain[input] = code;
    return kFabOk;
}

// Answers from the cache without a register access. After initialize it gives the last code set,
// not the 1 in the register.
int32_t fabCtrl::getHAGain(uint32_t input, int16_t* code) const {
    if (input >= kFabInputs || code == nullptr) return kFabBadArg;
    *code = s_HAGain[input];
    return kFabOk;
}

int32_t fabCtrl::setPhantom(uint32_t input, uint8_t on) {
    if (input >= kFabInputs) return kFabBadArg;
    // Input 3 gives 0x0008; switching it on with 0x0001 cached writes 0x0009, so input 0 keeps its
    // supply.
    const uint16_t bit = (uint16_t)(1u << input);
    s_Phantom = on ? (uint16_t)(s_Phantom | bit) : (uint16_t)(s_Phantom & ~bit);
    return fabAccess(fab_set_phantom(s_Phantom));
}

// Answers from the cached word, which initialize loads and setPhantom changes; the hardware is not
// read.
int32_t fabCtrl::getPhantom(uint32_t input, uint8_t* on) const {
    if (input >= kFabInputs || on == nullptr) return kFabBadArg;
    *on = (s_Phantom >> input) & 1u;
    return kFabOk;
}

int32_t fabCtrl::getGpioIn(FAB_GPI line, uint8_t* level) const {
    if (line > FAB_GPI_1 || level == nullptr) return kFabBadArg;
    uint16_t bits = 0;
    if (fabFailed(fab_get_gpio_in(&bits))) return kFabAccess;
    *level = (bits >> line) & 1u;
    return kFabOk;
}

int32_t fabCtrl::setGpioOut(FAB_GPO line, uint8_t on) {
    if (line > FAB_GPO_1) return kFabBadArg;
    const uint16_t bit = (uint16_t)(1u << line);
    s_Gpo = on ? (uint16_t)(s_Gpo | bit) : (uint16_t)(s_Gpo & ~bit);
    return fabAccess(fab_set_gpio_out(s_Gpo));
}

int32_t fabCtrl::setInputTrim(uint32_t input, int16_t trim) {
    if (input >= kFabInputs) return kFabBadArg;
    // Zero is the mute word. For kTrimMute the test below skips the table, which does not reach
    // that far, and this 0 is written.
    int16_t word = 0;
    if (trim != kTrimMute && !fabTrimWord(trim, word)) return kFabBadArg;
    if (fabFailed(fab_set_trim_analogIn(input, word))) return kFabAccess;
    // Keeps the word for setAnalogInMute(false), which writes it back.
    s_InputTrim[input] = word;
    return kFabOk;
}

int32_t fabCtrl::setOutTrimOmni(uint32_t output, uint8_t invert, int16_t trim) {
    int16_t word = 0;
    if (output >= 10 || !fabTrimWord(trim, word)) return kFabBadArg;
    // A negative gain word reverses the polarity at the same level.
    return fabAccess(fab_set_trim_analogOut(output, invert ? -word : word));
}

int32_t fabCtrl::setOutTrimDante(uint32_t output, uint8_t invert, int16_t trim) {
    int16_t word = 0;
    if (output >= 16 || !fabTrimWord(trim, word)) return kFabBadArg;
    return fabAccess(fab_set_trim_danteOut(output, invert ? -word : word));
}

// Writes the same two registers as setOutTrimOmni does for outputs 8 and 9, so the last call wins.
// If output 8 fails, output 9 is not written.
int32_t fabCtrl::setOutTrimPhones(bool low) {
    const uint16_t word = low ? kFabPhonesLow : kFabUnity;
    if (fabFailed(fab_set_trim_analogOut(8, word))) return kFabAccess;
    return fabAccess(fab_set_trim_analogOut(9, word));
}

int32_t fabCtrl::convInputSourcePatch(FAB_INPATCH kind, uint8_t channel, FAB_PATCH_IF& sourceIf,
                                      uint32_t& sourceCh) {
    switch (kind) {
    // The channel is ignored; the destination is fed from generator 0, the same source as fixed
    // data on channel 0.
    case FAB_INPATCH_NONE: sourceIf = FAB_PATCH_IF_FIXED, sourceCh = 0; return kFabOk;
    case FAB_INPATCH_ANALOG_IN:
        if (channel > 15) return kFabBadArg;
        sourceIf = FAB_PATCH_IF_ANALOG, sourceCh = channel;
        return kFabOk;
    case FAB_INPATCH_USB_IN:
        if (channel > 17) return kFabBadArg;
        sourceIf = FAB_PATCH_IF_LQ9, sourceCh = channel;
        return kFabOk;
    case FAB_INPATCH_DANTE_IN:
        if (channel > 15) return kFabBadArg;
        sourceIf = FAB_PATCH_IF_DANTE, sourceCh = channel;
        return kFabOk;
    case FAB_INPATCH_FX_OUT:
        if (channel > 3) return kFabBadArg;
        // Effect outputs 0 to 3 are LQ9 source channels 34 to 37.
        sourceIf = FAB_PATCH_IF_LQ9, sourceCh = 34u + channel;
        return kFabOk;
    case FAB_INPATCH_REC_PLAY:
        if (channel > 1) return kFabBadArg;
        // The two playback channels follow the 18 USB channels, at 18 and 19.
        sourceIf = FAB_PATCH_IF_LQ9, sourceCh = 18u + channel;
        return kFabOk;
    case FAB_INPATCH_FIXED_DATA:
        if (channel > 1) return kFabBadArg;
        sourceIf = FAB_PATCH_IF_FIXED, sourceCh = channel;
        return kFabOk;
    default: return kFabBadArg;
    }
}

int32_t fabCtrl::convOutputSourcePatch(FAB_OUTPATCH kind, uint8_t channel, FAB_PATCH_IF& sourceIf,
                                       uint32_t& sourceCh) {
    // Kind: interface, the highest channel, the first channel on the interface.
    static const struct {
        // The kind is the index, so the rows must stay in the order of FAB_OUTPATCH. A new kind
        // needs its row at the matching place and a new upper bound in the check below.
        FAB_PATCH_IF sourceIf;
        // The last valid channel, itself included; 0xFF lets through whatever a uint8_t can hold.
        uint8_t last;
        uint32_t first;
    } kinds[] = {
        {FAB_PATCH_IF_FIXED, 0xFF, 0},  // none: generator 0 whatever the channel
        {FAB_PATCH_IF_LQ9, 5, 24},      // Mix
        {FAB_PATCH_IF_LQ9, 1, 32},      // Matrix
        {FAB_PATCH_IF_LQ9, 1, 30},      // Stereo
        {FAB_PATCH_IF_LQ9, 1, 44},      // Monitor
        {FAB_PATCH_IF_LQ9, 1, 42},      // Cue
        {FAB_PATCH_IF_LQ9, 0, 38},      // oscillator
        {FAB_PATCH_IF_ANALOG, 15, 0},   // analogue input
        {FAB_PATCH_IF_LQ9, 17, 0},      // USB input
        {FAB_PATCH_IF_DANTE, 15, 0},    // Dante input
        {FAB_PATCH_IF_LQ9, 3, 34},      // effect output
        {FAB_PATCH_IF_LQ9, 1, 18},      // recorder playback
        {FAB_PATCH_IF_LQ9, 15, 56},     // input-channel insert send
        {FAB_PATCH_IF_LQ9, 5, 48},      // Mix insert send
        {FAB_PATCH_IF_LQ9, 1, 20},      // Matrix insert send
        {FAB_PATCH_IF_LQ9, 1, 22},      // Stereo insert send
    };
    // The kind must be tested first, because the second test already reads its row.
    if (kind > FAB_OUTPATCH_INS_STEREO || channel > kinds[kind].last) return kFabBadArg;
    sourceIf = kinds[kind].sourceIf;
    // Matrix channel 1 gives 32 + 1 = 33. Kind none is forced to 0, or its unchecked channel would
    // be added and choose another source.
    sourceCh = kind == FAB_OUTPATCH_NONE ? 0 : kinds[kind].first + channel;
    return kFabOk;
}

namespace {

int32_t fabInPatch(uint32_t destination, uint32_t count, uint32_t first, FAB_INPATCH kind, uint32_t channel) {
    if (destination >= count) return kFabBadArg;
    // Filled in by the conversion, and not read when the conversion fails.
    FAB_PATCH_IF srcIf;
    uint32_t srcCh = 0;
    if (fabCtrl::convInputSourcePatch(kind, (uint8_t)channel, srcIf, srcCh) != kFabOk) return kFabBadArg;
    // Input patches end on the LQ9: with first 56, destination 3 is channel 59.
    return fabRoute(srcIf, srcCh, FAB_PATCH_IF_LQ9, first + destination);
}

// The output counterpart of fabInPatch: it uses the output kinds and takes the destination
// interface as a parameter, since outputs lie on the analogue, Dante and LQ9 sides.
int32_t fabOutPatch(uint32_t destination, uint32_t count, FAB_PATCH_IF dstIf, uint32_t first, FAB_OUTPATCH kind,
                    uint32_t channel) {
    if (destination >= count) return kFabBadArg;
    FAB_PATCH_IF srcIf;
    uint32_t srcCh = 0;
    if (fabCtrl::convOutputSourcePatch(kind, (uint8_t)channel, srcIf, srcCh) != kFabOk) return kFabBadArg;
    return fabRoute(srcIf, srcCh, dstIf, first + destination);
}

}  // namespace

// The numbers are the count of destinations and the first LQ9 channel. Source and destination
// channels are numbered apart: 56 is input channel 0 as a destination here, but an insert send as
// a source in convOutputSourcePatch.
int32_t fabCtrl::setInPatchInput(uint32_t d, FAB_INPATCH k, uint32_t c) { return fabInPatch(d, 16, 56, k, c); }
int32_t fabCtrl::setInPatchStIn(uint32_t d, FAB_INPATCH k, uint32_t c) { return fabInPatch(d, 2, 72, k, c); }
int32_t fabCtrl::setInPatchFxRtn(uint32_t d, FAB_INPATCH k, uint32_t c) { return fabInPatch(d, 4, 74, k, c); }
int32_t fabCtrl::setInsInPatchInput(uint32_t d, FAB_INPATCH k, uint32_t c) { return fabInPatch(d, 16, 80, k, c); }
int32_t fabCtrl::setInsInPatchMix(uint32_t d, FAB_INPATCH k, uint32_t c) { return fabInPatch(d, 6, 96, k, c); }
// Insert returns 20 and 21 carry the same numbers as the Matrix insert sends, one being a
// destination and the other a source.
int32_t fabCtrl::setInsInPatchMatrix(uint32_t d, FAB_INPATCH k, uint32_t c) { return fabInPatch(d, 2, 20, k, c); }
int32_t fabCtrl::setInsInPatchStereo(uint32_t d, FAB_INPATCH k, uint32_t c) { return fabInPatch(d, 2, 22, k, c); }

int32_t fabCtrl::setOutPatchOmni(uint32_t d, FAB_OUTPATCH k, uint32_t c) {
    // Stops at output 7; the phones pair 8 and 9 is routed by the setOutPatchPhones group.
    return fabOutPatch(d, 8, FAB_PATCH_IF_ANALOG, 0, k, c);
}
int32_t fabCtrl::setOutPatchUsb(uint32_t d, FAB_OUTPATCH k, uint32_t c) {
    return fabOutPatch(d, 18, FAB_PATCH_IF_LQ9, 0, k, c);
}
int32_t fabCtrl::setOutPatchDante(uint32_t d, FAB_OUTPATCH k, uint32_t c) {
    return fabOutPatch(d, 16, FAB_PATCH_IF_DANTE, 0, k, c);
}
int32_t fabCtrl::setOutPatchRecorder(uint32_t d, FAB_OUTPATCH k, uint32_t c) {
    // The recorder's two channels come directly after the 18 USB destinations, which are 0 to 17.
    return fabOutPatch(d, 2, FAB_PATCH_IF_LQ9, 18, k, c);
}

int32_t fabCtrl::setOutPatchLQ9Direct(uint32_t destination, uint32_t source) {
    return fabRoute(FAB_PATCH_IF_LQ9, source, FAB_PATCH_IF_LQ9, destination);
}

int32_t fabCtrl::setInPatchHAMeter() {
    for (uint32_t i = 0; i < kFabInputs; ++i) {
        // Fills LQ9 destinations 24 to 39; the Dante meter feed continues from 40 to 55. The DSP
        // self-test sets borrow some of these and need their restore to bring the meters back.
        const int32_t r = fabRoute(FAB_PATCH_IF_ANALOG, i, FAB_PATCH_IF_LQ9, 24 + i);
        if (r != kFabOk) return r;
    }
    return kFabOk;
}

int32_t fabCtrl::setInPatchDanteMeter() {
    for (uint32_t i = 0; i < 16; ++i) {
        const int32_t r = fabRoute(FAB_PATCH_IF_DANTE, i, FAB_PATCH_IF_LQ9, 40 + i);
        if (r != kFabOk) return r;
    }
    return kFabOk;
}

namespace {

int32_t fabPhonesFrom(FAB_PATCH_IF srcIf, uint32_t left, uint32_t right) {
    // Left is written first; if it fails, right keeps its old source.
    const int32_t r = fabRoute(srcIf, left, FAB_PATCH_IF_ANALOG, 8);
    return r != kFabOk ? r : fabRoute(srcIf, right, FAB_PATCH_IF_ANALOG, 9);
}

}  // namespace

int32_t fabCtrl::setOutPatchPhones() { return fabPhonesFrom(FAB_PATCH_IF_LQ9, 40, 41); }
int32_t fabCtrl::setOutPatchPhonesNone() { return fabPhonesFrom(FAB_PATCH_IF_FIXED, 0, 0); }
int32_t fabCtrl::setOutPatchPhonesDiag1() { return fabPhonesFrom(FAB_PATCH_IF_ANALOG, 0, 1); }
// LQ9 32 and 33 are the channels convOutputSourcePatch gives for the Matrix.
int32_t fabCtrl::setOutPatchPhonesDiag2() { return fabPhonesFrom(FAB_PATCH_IF_LQ9, 32, 33); }
int32_t fabCtrl::setOutPatchPhonesInputDiag() { return fabPhonesFrom(FAB_PATCH_IF_ANALOG, 14, 15); }

// The raw word can be kept and handed back to setOutPatchOmniDiag unchanged, which needs no
// knowledge of its layout.
int32_t fabCtrl::getOutPatchOmniDiag(uint32_t output, uint16_t* raw) const {
    if (output >= 8 || raw == nullptr) return kFabBadArg;
    return fabAccess(fab_get_patch_diag(FAB_PATCH_IF_ANALOG, output, raw));
}

int32_t fabCtrl::setOutPatchOmniDiag(uint32_t output, uint16_t raw) {
    if (output >= 8) return kFabBadArg;
    return fabAccess(fab_set_patch_diag(FAB_PATCH_IF_ANALOG, output, raw));
}

namespace {

const uint32_t kDspDiag1[] = {0, 8, 16, 24, 32, 40, 48};
// Must name each destination that setPatchDspDiag2 routes; one left out would keep its test source
// after the restore.
const uint32_t kDspDiag2Saved[] = {56, 64, 72, 80, 88, 96, 104, 24, 32, 40, 48};
// Outputs 8 and 9 are rerouted too but not saved, because restorePatchAinAoutDiag gives them the
// normal phones feed.
const uint32_t kAinAoutAnalogSaved[] = {0, 3, 4, 7};
const uint32_t kAinAoutLQ9Saved[] = {0, 8, 16, 24, 32, 40};
const uint32_t kDanteDiagSaved[] = {0, 8};

// Words are stored by channel number, not by position in the list, so saved must be longer than
// the highest channel. A second set that shares channels must wait for the first one's restore, or
// it would save the test routing over the original words.
template <size_t N>
int32_t fabSave(FAB_PATCH_IF dstIf, const uint32_t (&channels)[N], uint16_t* saved) {
    for (uint32_t ch : channels)
        if (fabFailed(fab_get_patch_diag(dstIf, ch, &saved[ch]))) return kFabAccess;
    return kFabOk;
}

// Needs an earlier fabSave with the same list and array; it writes whatever the array holds.
template <size_t N>
int32_t fabRestore(FAB_PATCH_IF dstIf, const uint32_t (&channels)[N], const uint16_t* saved) {
    for (uint32_t ch : channels)
        if (fabFailed(fab_set_patch_diag(dstIf, ch, saved[ch]))) return kFabAccess;
    return kFabOk;
}

}  // namespace

int32_t fabCtrl::setPatchDspDiag1() {
    // Saving comes before the first route, so that a route failing halfway can still be undone by
    // the restore.
    if (fabSave(FAB_PATCH_IF_LQ9, kDspDiag1, s_PatchDiag) != kFabOk) return kFabAccess;
    for (uint32_t ch : kDspDiag1) {
        // Each channel is looped back to itself: LQ9 source 8 feeds LQ9 destination 8.
        const int32_t r = fabRoute(FAB_PATCH_IF_LQ9, ch, FAB_PATCH_IF_LQ9, ch);
        if (r != kFabOk) return r;
    }
    return kFabOk;
}

int32_t fabCtrl::restorePatchDspDiag1() { return fabRestore(FAB_PATCH_IF_LQ9, kDspDiag1, s_PatchDiag); }

int32_t fabCtrl::setPatchDspDiag2() {
    if (fabSave(FAB_PATCH_IF_LQ9, kDspDiag2Saved, s_PatchDiag) != kFabOk) return kFabAccess;
    // Each destination appears once, so the order of the rows does not affect the result. Some
    // sources feed two places: 72 goes to 88 and 40, and 80 goes to 96 and 48.
    static const FabRouteStep routes[] = {
        {FAB_PATCH_IF_LQ9, 56, FAB_PATCH_IF_LQ9, 24},  {FAB_PATCH_IF_LQ9, 64, FAB_PATCH_IF_LQ9, 32},
        {FAB_PATCH_IF_LQ9, 72, FAB_PATCH_IF_LQ9, 40},  {FAB_PATCH_IF_LQ9, 80, FAB_PATCH_IF_LQ9, 48},
        {FAB_PATCH_IF_LQ9, 88, FAB_PATCH_IF_LQ9, 72},  {FAB_PATCH_IF_LQ9, 96, FAB_PATCH_IF_LQ9, 80},
        {FAB_PATCH_IF_LQ9, 104, FAB_PATCH_IF_LQ9, 88}, {FAB_PATCH_IF_LQ9, 24, FAB_PATCH_IF_LQ9, 56},
        {FAB_PATCH_IF_LQ9, 32, FAB_PATCH_IF_LQ9, 64},  {FAB_PATCH_IF_LQ9, 40, FAB_PATCH_IF_LQ9, 72},
        {FAB_PATCH_IF_LQ9, 48, FAB_PATCH_IF_LQ9, 80},
    };
    return fabRouteAll(routes);
}

int32_t fabCtrl::restorePatchDspDiag2() { return fabRestore(FAB_PATCH_IF_LQ9, kDspDiag2Saved, s_PatchDiag); }

int32_t fabCtrl::setPatchAinAoutDiag() {
    // The set changes destinations on two interfaces, and channels 0 and 0 of each would collide
    // in one array, hence the two saves.
    if (fabSave(FAB_PATCH_IF_ANALOG, kAinAoutAnalogSaved, s_PatchDiagAnalog) != kFabOk) return kFabAccess;
    if (fabSave(FAB_PATCH_IF_LQ9, kAinAoutLQ9Saved, s_PatchDiag) != kFabOk) return kFabAccess;
    // The first six rows send LQ9 sources to analogue outputs, phones pair included; the last six
    // bring analogue inputs back to the LQ9.
    static const FabRouteStep routes[] = {
        {FAB_PATCH_IF_ANALOG, 0, FAB_PATCH_IF_LQ9, 0},   {FAB_PATCH_IF_ANALOG, 3, FAB_PATCH_IF_LQ9, 8},
        {FAB_PATCH_IF_ANALOG, 4, FAB_PATCH_IF_LQ9, 16},  {FAB_PATCH_IF_ANALOG, 7, FAB_PATCH_IF_LQ9, 24},
        {FAB_PATCH_IF_ANALOG, 8, FAB_PATCH_IF_LQ9, 32},  {FAB_PATCH_IF_ANALOG, 9, FAB_PATCH_IF_LQ9, 40},
        {FAB_PATCH_IF_LQ9, 0, FAB_PATCH_IF_ANALOG, 0},   {FAB_PATCH_IF_LQ9, 8, FAB_PATCH_IF_ANALOG, 7},
        {FAB_PATCH_IF_LQ9, 16, FAB_PATCH_IF_ANALOG, 8},  {FAB_PATCH_IF_LQ9, 24, FAB_PATCH_IF_ANALOG, 13},
        {FAB_PATCH_IF_LQ9, 32, FAB_PATCH_IF_ANALOG, 14}, {FAB_PATCH_IF_LQ9, 40, FAB_PATCH_IF_ANALOG, 15},
    };
    return fabRouteAll(routes);
}

int32_t fabCtrl::restorePatchAinAoutDiag() {
    if (fabRestore(FAB_PATCH_IF_ANALOG, kAinAoutAnalogSaved, s_PatchDiagAnalog) != kFabOk) return kFabAccess;
    if (fabRestore(FAB_PATCH_IF_LQ9, kAinAoutLQ9Saved, s_PatchDiag) != kFabOk) return kFabAccess;
    // The phones pair returns to its normal feed, even if another one was selected before the
    // test.
    return setOutPatchPhones();
}

int32_t fabCtrl::setPatchDanteDiag() {
    if (fabSave(FAB_PATCH_IF_DANTE, kDanteDiagSaved, s_PatchDiagDante) != kFabOk) return kFabAccess;
    // Both destinations take generator 1, whose word is set with setTestOutData(1, word).
    // Generator 0 also feeds destinations patched to none.
    static const FabRouteStep routes[] = {
        {FAB_PATCH_IF_DANTE, 0, FAB_PATCH_IF_FIXED, 1},
        {FAB_PATCH_IF_DANTE, 8, FAB_PATCH_IF_FIXED, 1},
    };
    return fabRouteAll(routes);
}

int32_t fabCtrl::restorePatchDanteDiag() { return fabRestore(FAB_PATCH_IF_DANTE, kDanteDiagSaved, s_PatchDiagDante); }

int32_t fabCtrl::getMonitorAnalogIn(uint32_t input, uint32_t* sample) const {
    if (input >= kFabInputs || sample == nullptr) return kFabBadArg;
    return fabAccess(fab_get_input_monitor(FAB_PATCH_IF_ANALOG, input, sample));
}

int32_t fabCtrl::getMonitorDanteIn(uint32_t input, uint32_t* sample) const {
    if (input >= 16 || sample == nullptr) return kFabBadArg;
    return fabAccess(fab_get_input_monitor(FAB_PATCH_IF_DANTE, input, sample));
}

int32_t fabCtrl::getMonitorLQ9In(uint32_t channel, uint32_t* sample) const {
    if (sample == nullptr) return kFabBadArg;
    return fabAccess(fab_get_input_monitor(FAB_PATCH_IF_LQ9, channel, sample));
}

// A word put in generator 0 also reaches destinations patched to none, so it should be set back
// after a test.
int32_t fabCtrl::setTestOutData(uint32_t generator, uint32_t word) {
    if (generator > 1) return kFabBadArg;
    return fabAccess(fab_set_fixed_data(generator, word));
}

int32_t fabCtrl::getDeviceName(char* buffer, uint16_t length) const {
    if (buffer == nullptr || length < 5) return kFabBadArg;
    uint32_t id = 0;
    if (fabFailed(fab_get_device_id(&id))) return kFabAccess;
    // The highest byte comes first: id 0x41424344 gives "ABCD".
    for (int i = 0; i < 4; ++i) buffer[i] = (char)((id >> (24 - 8 * i)) & 0xFFu);
    buffer[4] = '\0';
    return kFabOk;
}

int32_t fabCtrl::getConfigVersion(char* buffer, uint16_t length) const {
    if (buffer == nullptr || length < 7) return kFabBadArg;
    uint16_t v = 0;
    if (fabFailed(fab_get_version(&v))) return kFabAccess;
    // 0x0213 splits into major 0, minor 0x21 and letter 3, which prints as 'd'. Letter 0 prints no
    // suffix, so 0x1050 gives "V1.05" and the first suffix in use is 'b'. The top bit is ignored.
    const unsigned major = (v >> 12) & 7u, minor = (v >> 4) & 0xFFu, letter = v & 0xFu;
    const kerr_t r = letter != 0 ? klib_snprintf(buffer, length, nullptr, "%c%x.%02x%c", 'V', major, minor,
                                                 (int)('a' + letter))
                                 : klib_snprintf(buffer, length, nullptr, "%c%x.%02x", 'V', major, minor);
    // A formatting failure is reported as a bad argument, not as a failed access.
    return KLIB_FAILED(r) ? kFabBadArg : kFabOk;
}
