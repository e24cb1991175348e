/* The audio FPGA's register interface: one function per register operation.
 * Setters return 0 (a 32-bit status); getters return -1 for a null result
 * pointer (nothing stored) and 0 after storing the answer. Callers keep
 * channel and line indices in range. */
#ifndef DRAVFPGA_FAB_API_H
#define DRAVFPGA_FAB_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int32_t fab_apiInit(void);
int32_t fab_apiClose(void);

/* Mute word: bit 0 system mute, bit 8 analogue mute. */
int32_t fab_set_sysMute(uint16_t word);
int16_t fab_get_sysMute(uint16_t* word);

/* Hard-mute sources 0 to 2, bit n = source n. */
int32_t fab_set_hardMuteEna(uint16_t mask);
int16_t fab_get_hardMuteEna(uint16_t* mask);
int16_t fab_get_hardMuteSts(uint16_t* status);

int32_t fab_set_system_clock(uint16_t value);
int16_t fab_get_system_clock(uint16_t* value);
int32_t fab_set_2tr_clock(uint16_t value);
int16_t fab_get_2tr_clock(uint16_t* value);

/* Converter-board identification word. */
int16_t fab_get_adda_type(uint16_t* word);
int32_t fab_reset_adda_type(void);
int32_t fab_set_adda_pdwn(uint16_t value);
int32_t fab_set_adda_fsmode(uint16_t value);
int16_t fab_get_adda_fsmode(uint16_t* value);

/* Head-amplifier gain code of input 0 to 15; phantom mask, bit i = input i. */
int32_t fab_set_gain(uint32_t input, uint16_t code);
int32_t fab_set_phantom(uint16_t mask);
int16_t fab_get_phantom(uint16_t* mask);

/* Gain words: signed 16 bits, 0x4000 unity. */
int32_t fab_set_trim_analogIn(uint32_t input, int32_t word);
int32_t fab_set_trim_analogOut(uint32_t output, int32_t word);
int32_t fab_set_trim_danteOut(uint32_t output, int32_t word);

int16_t fab_get_gpio_in(uint16_t* bits);
int32_t fab_set_gpio_out(uint16_t mask);
int16_t fab_get_gpio_out(uint16_t* mask);

/* Routing: the destination's patch word to 0x0400, then the source's to
 * 0x0402. A patch word is the interface (5 bits) over the channel (11 bits). */
int32_t fab_set_patch(uint32_t srcIf, uint32_t srcCh, uint32_t dstIf, uint32_t dstCh);
/* Save and restore one destination's raw source word. */
int16_t fab_get_patch_diag(uint32_t dstIf, uint32_t dstCh, uint16_t* raw);
int32_t fab_set_patch_diag(uint32_t dstIf, uint32_t dstCh, uint16_t raw);
/* One 32-bit sample word of an input. */
int16_t fab_get_input_monitor(uint32_t inIf, uint32_t inCh, uint32_t* sample);
/* The word fixed-data generator n plays. */
int32_t fab_set_fixed_data(uint32_t n, uint32_t word);

int16_t fab_get_device_id(uint32_t* id);
int16_t fab_get_version(uint16_t* version);

#ifdef __cplusplus
}
#endif

#endif
