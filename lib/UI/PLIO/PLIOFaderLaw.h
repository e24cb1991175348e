// The fader position law: between the 10-bit position of the console's data
// (0 to 1023) and a motor fader's own analogue reading, per fader, from four
// calibration points P0 < P1 < P2 < P3 (bottom, two marks, top). Flat zones
// around the marks and at both ends give the detents and end stops a stable
// position.
//
// Threads: the records are written by fad_setadsurvey and fad_correct_init
// (the panel system serialises them) and only read afterwards.
#ifndef UI_PLIO_PLIOFADERLAW_H
#define UI_PLIO_PLIOFADERLAW_H

#include "klib/klib_status.h"

enum : int { FAD_FADER_COUNT = 33 };

// The calibration points of every fader, and the standard points used for a
// fader whose own are not plausible.
extern unsigned short fad_ad_survey[FAD_FADER_COUNT][4];
extern const unsigned short FAD_AD_SURVEY_STANDARD[4];

// Four points for fader 0 to 32; 0x80000000 for another index.
kerr_t fad_setadsurvey(int fader, const unsigned short* points);
// Computes every fader's records; valid (33 bytes, may be null) gets 1 per
// fader whose own points were used. True when none fell back.
bool fad_correct_init(unsigned char* valid);
// Position to reading, and back; 0 for a fader index above 32. linear not
// 0 uses a straight line instead of the taper.
unsigned short fad_dt2ad(int linear, int fader, unsigned short position);
unsigned short faddis_ad2dt(int linear, int fader, unsigned short reading);

#endif
