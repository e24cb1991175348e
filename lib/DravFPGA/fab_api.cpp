/*
 * Turns the setters' calls into 16-bit register writes that pass through fabWriteRegister, which
 * hands them to the installed sink or prints them. Getters copy their answers from the table
 * g_FabAnswers, so a setter doesn't change what its getter returns; the word clock is the
 * exception and keeps its last set value. The sink pointer, the table and the clock are plain
 * globals without a lock, so setters, getters and hooks must stay on one thread.
 */
#include "DravFPGA/fab_api.h"

#include <stdio.h>

#include "DravFPGA/fab_RegisterBus.h"

namespace {

FAB_BUS::IRegisterSink* g_FabSink = nullptr;
FAB_BUS::ReadAnswers g_FabAnswers;
// The word clock reads back what was last written.
uint16_t g_FabSystemClock = 1;

void fabWriteRegister(uint16_t address, uint16_t data) {
    // A sink formats the line only when it wants it: a recall writes a few
    // hundred registers.
    if (g_FabSink != nullptr) {
        g_FabSink->registerWritten(address, data);
        return;
    }
    // The longest line takes 39 characters and its terminator, 40 bytes in all, because both
    // numbers are 16 bits wide and print as four digits.
    char line[48];
    FAB_BUS::formatWriteLine(line, sizeof line, address, data);
    (void)fputs(line, stdout);
}

// Interface 1, channel 8 gives 0x0800 | 0x0008 = 0x0808. Bits beyond either field are cut off, so
// interface 32 would come out as 0.
uint16_t fabPatchWord(uint32_t interfaceNo, uint32_t channel) {
    return (uint16_t)(((interfaceNo & 0x1Fu) << 11) | (channel & 0x7FFu));
}

template <typename T>
int16_t fabAnswer(T* out, T value) {
    if (out == nullptr) return -1;
    *out = value;
    return 0;
}

}  // namespace

namespace FAB_BUS {

void formatWriteLine(char* buffer, unsigned int size, uint16_t address, uint16_t data) {
    (void)snprintf(buffer, size, "write regAddress:0x%04x regData:0x%04x\n", (unsigned)address, (unsigned)data);
}

IRegisterSink* setRegisterSink(IRegisterSink* sink) {
    IRegisterSink* previous = g_FabSink;
    g_FabSink = sink;
    return previous;
}

ReadAnswers& readAnswers() { return g_FabAnswers; }

// Leaves the installed sink in place; only the answers and the word clock go back.
void resetReadAnswers() {
    g_FabAnswers = ReadAnswers();
    g_FabSystemClock = 1;
}

}  // namespace FAB_BUS

extern "C" {

int32_t fab_apiInit(void) { return 0; }
int32_t fab_apiClose(void) { return 0; }

int32_t fab_set_sysMute(uint16_t word) {
    fabWriteRegister(0x0004, word);
    return 0;
}
int16_t fab_get_sysMute(uint16_t* word) { return fabAnswer(word, g_FabAnswers.sysMute); }

int32_t fab_set_hardMuteEna(uint16_t mask) {
    fabWriteRegister(0x000C, mask);
    return 0;
}
int16_t fab_get_hardMuteEna(uint16_t* mask) { return fabAnswer(mask, g_FabAnswers.hardMuteEnable); }
int16_t fab_get_hardMuteSts(uint16_t* status) { return fabAnswer(status, g_FabAnswers.hardMuteStatus); }

// The value is stored before the write, so a sink that reads the clock back from its callback
// already gets the new one.
int32_t fab_set_system_clock(uint16_t value) {
    g_FabSystemClock = value;
    fabWriteRegister(0x0006, value);
    return 0;
}
int16_t fab_get_system_clock(uint16_t* value) { return fabAnswer(value, g_FabSystemClock); }

int32_t fab_set_2tr_clock(uint16_t value) {
    fabWriteRegister(0x0008, value);
    return 0;
}
int16_t fab_get_2tr_clock(uint16_t* value) { return fabAnswer(value, g_FabAnswers.twoTrackClock); }

int16_t fab_get_adda_type(uint16_t* word) { return fabAnswer(word, g_FabAnswers.addaType); }
// Order matters: bit 15 is raised, then cleared, which leaves the register at 0.
int32_t fab_reset_adda_type(void) {
    fabWriteRegister(0x000E, 0x8000);
    fabWriteRegister(0x000E, 0x0000);
    return 0;
}
int32_t fab_set_adda_pdwn(uint16_t value) {
    fabWriteRegister(0x0500, value);
    return 0;
}
int32_t fab_set_adda_fsmode(uint16_t value) {
    fabWriteRegister(0x0502, value);
    return 0;
}
int16_t fab_get_adda_fsmode(uint16_t* value) { return fabAnswer(value, g_FabAnswers.addaFsMode); }

// Registers lie two addresses apart: input 3 writes 0x0106.
int32_t fab_set_gain(uint32_t input, uint16_t code) {
    fabWriteRegister((uint16_t)(0x0100 + 2 * input), code);
    return 0;
}
int32_t fab_set_phantom(uint16_t mask) {
    fabWriteRegister(0x0140, mask);
    return 0;
}
int16_t fab_get_phantom(uint16_t* mask) { return fabAnswer(mask, g_FabAnswers.phantom); }

// The cast keeps the low 16 bits, so a negative word goes out in two's complement: -1 becomes
// 0xFFFF.
int32_t fab_set_trim_analogIn(uint32_t input, int32_t word) {
    fabWriteRegister((uint16_t)(0x0240 + 2 * input), (uint16_t)word);
    return 0;
}
// There is room for outputs 0 to 15; output 16 would reach 0x0240, the trim of analogue input 0.
int32_t fab_set_trim_analogOut(uint32_t output, int32_t word) {
    fabWriteRegister((uint16_t)(0x0220 + 2 * output), (uint16_t)word);
    return 0;
}
int32_t fab_set_trim_danteOut(uint32_t output, int32_t word) {
    fabWriteRegister((uint16_t)(0x0200 + 2 * output), (uint16_t)word);
    return 0;
}

int16_t fab_get_gpio_in(uint16_t* bits) { return fabAnswer(bits, g_FabAnswers.gpioIn); }
int32_t fab_set_gpio_out(uint16_t mask) {
    fabWriteRegister(0x0302, mask);
    return 0;
}
int16_t fab_get_gpio_out(uint16_t* mask) { return fabAnswer(mask, g_FabAnswers.gpioOut); }

int32_t fab_set_patch(uint32_t srcIf, uint32_t srcCh, uint32_t dstIf, uint32_t dstCh) {
    fabWriteRegister(0x0400, fabPatchWord(dstIf, dstCh));
    fabWriteRegister(0x0402, fabPatchWord(srcIf, srcCh));
    return 0;
}

// A null result pointer returns before the destination is selected, so it causes no register
// write.
int16_t fab_get_patch_diag(uint32_t dstIf, uint32_t dstCh, uint16_t* raw) {
    if (raw == nullptr) return -1;
    fabWriteRegister(0x0400, fabPatchWord(dstIf, dstCh & 0xFFu));
    *raw = g_FabAnswers.patchDiag;
    return 0;
}

int32_t fab_set_patch_diag(uint32_t dstIf, uint32_t dstCh, uint16_t raw) {
    fabWriteRegister(0x0400, fabPatchWord(dstIf, dstCh));
    fabWriteRegister(0x0402, raw);
    return 0;
}

// The selecting write must come before the copy: a sink may set inputMonitor while it handles the
// write, as SimulatedFpga does, and the caller then gets that value.
int16_t fab_get_input_monitor(uint32_t inIf, uint32_t inCh, uint32_t* sample) {
    if (sample == nullptr) return -1;
    fabWriteRegister(0x0700, fabPatchWord(inIf, inCh & 0xFFu));
    *sample = g_FabAnswers.inputMonitor;
    return 0;
}

// High half first: n = 1 with 0x12345678 writes 0x1234 to 0x0714, then 0x5678 to 0x0716.
int32_t fab_set_fixed_data(uint32_t n, uint32_t word) {
    fabWriteRegister((uint16_t)(0x0710 + 4 * n), (uint16_t)(word >> 16));
    fabWriteRegister((uint16_t)(0x0712 + 4 * n), (uint16_t)(word & 0xFFFFu));
    return 0;
}

int16_t fab_get_device_id(uint32_t* id) { return fabAnswer(id, g_FabAnswers.deviceId); }
int16_t fab_get_version(uint16_t* version) { return fabAnswer(version, g_FabAnswers.version); }

}  // extern "C"
