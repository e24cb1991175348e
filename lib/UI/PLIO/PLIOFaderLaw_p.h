// The fader law's tables (PLIOFaderTaper.cpp, generated).
#ifndef UI_PLIO_PLIOFADERLAW_P_H
#define UI_PLIO_PLIOFADERLAW_P_H

extern const unsigned short g_FaderTaperForward[1024];
extern const unsigned short g_FaderTaperInverse12[648];
extern const unsigned short g_FaderTaperInverse3[200];

#endif
