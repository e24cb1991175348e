// The PLIO packet functions: each writes one record of an application's
// command into a caller's buffer (builders) or reads one record from a
// received payload (readers). Multi-byte fields are big-endian unless a
// function says otherwise.
//
// Results: 0; 0x80000000 for a null buffer (or a required output pointer
// missing); 0x80000001 when the capacity, or the received length, is below
// the record. Builders report the bytes written through `written`, readers
// the bytes the record occupies through `consumed` (both may be null unless
// a function says otherwise). Reentrant: no shared state.
#ifndef UI_PLIO_PLIOPACKET_H
#define UI_PLIO_PLIOPACKET_H

#include <stdint.h>

#include "klib/klib_status.h"

// Bytes 4 to 7 of every firmware update block: the value the sub-CPU
// firmware checks there. The sub-CPU emulator of the tests uses it too.
#define PLIO_UPDATE_BLOCK_GUARD 0x5A3CC3A5u

typedef unsigned char plio_u8;
typedef unsigned short plio_u16;
typedef unsigned long plio_len;

// Control (0x01)
kerr_t PLIOControl_SendUpdateBinary(plio_u8* buf, plio_len capacity, plio_len* written, plio_u16 blockNumber, const plio_u8* image,
                                    plio_len size, plio_len* taken);
kerr_t PLIOControl_GetUpdateStatus(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* state, plio_u8* error, plio_u8* c,
                                   plio_u8* d);
// Encoder (0x42)
kerr_t PLIOEncoder_SetMultiplicationMode(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b);
kerr_t PLIOEncoder_GetClickNum(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b);
// Fader (0xC7)
kerr_t PLIOFader_Move(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u16 position);
kerr_t PLIOFader_SetIndividualParameter(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b);
kerr_t PLIOFader_SetCommonParameter(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u16 value);
kerr_t PLIOFader_StateChanged(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b, plio_u16* value);
// LCD back light (0x80)
kerr_t PLIOLcdBackLigth_SetBrightness(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value);
// LED (0x40)
kerr_t PLIOLed_SetEachBrightness(plio_u8* buf, plio_len capacity, plio_len* written, plio_u16 led, plio_u16 brightness, bool flag);
kerr_t PLIOLed_SetBrightness(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value);
kerr_t PLIOLed_SetGroupBrightness(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 group, plio_u8 value);
kerr_t PLIOLed_SetGroupBrightness12bit(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 group, plio_u16 brightness);
kerr_t PLIOLed_AssignGroup(plio_u8* buf, plio_len capacity, plio_len* written, plio_u16 led, plio_u8 group);
kerr_t PLIOLed_ChangeLed(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b);
kerr_t PLIOLed_FadeInOutSlope(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 mode, plio_u16 slope, plio_u8 value);
kerr_t PLIOLed_SetLEDFunction(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value);
// Mini LCD (0x10)
kerr_t PLIOMiniLCD_InitCPU(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b);
kerr_t PLIOMiniLCD_SetBasicBrightness(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value);
kerr_t PLIOMiniLCD_MakeLCD(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u16 x, plio_u16 y, plio_u8 b);
kerr_t PLIOMiniLCD_DrawLCD(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b);
kerr_t PLIOMiniLCD_SetContrast(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b);
kerr_t PLIOMiniLCD_DeleteObjects(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value);
kerr_t PLIOMiniLCD_MakePopup(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u16 x, plio_u16 y);
kerr_t PLIOMiniLCD_MovePopup(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u16 x, plio_u16 y);
kerr_t PLIOMiniLCD_SetPopupVisible(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, bool visible);
kerr_t PLIOMiniLCD_AnimatePopup(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u16 x, plio_u16 y, plio_u8 c);
kerr_t PLIOMiniLCD_MakeRegion(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u8 c, plio_u8 d, plio_u8 e, plio_u16 x, plio_u16 y,
                              plio_u16 width, plio_u16 height);
kerr_t PLIOMiniLCD_ResizeRegion(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u16 x, plio_u16 y, plio_u16 width,
                                plio_u16 height);
kerr_t PLIOMiniLCD_ClearRegion(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b);
kerr_t PLIOMiniLCD_SetRegionColor(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u8 c);
kerr_t PLIOMiniLCD_SetRegionFont(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u8 c, plio_u8 flags, plio_u8 d,
                                 plio_u16 value1, plio_u16 value2);
kerr_t PLIOMiniLCD_SetRegionBarType(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u8 c);
// The text with its zero, cut to capacity - 3 bytes (then without the zero);
// *copied the text bytes written.
kerr_t PLIOMiniLCD_DrawRegionText(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, bool flag, const char* text,
                                  plio_len* copied);
// The bitmap cut to capacity - 4 bytes; *copied the bitmap bytes written.
kerr_t PLIOMiniLCD_DrawRegionBitmap(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u16 value, const plio_u8* bitmap,
                                    plio_len size, plio_len* copied);
kerr_t PLIOMiniLCD_DrawRegionBar(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u8 c, plio_u8 d);
kerr_t PLIOMiniLCD_SetLED(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u16 v1, plio_u16 v2, plio_u16 v3, plio_u16 v4);
kerr_t PLIOMiniLCD_SetLEDBrightness(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u16 v1, plio_u16 v2, plio_u16 v3, plio_u16 v4);
kerr_t PLIOMiniLCD_BlinkLED(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u16 v1, plio_u16 v2, plio_u16 v3, plio_u16 v4);
// The mode word least significant byte first.
kerr_t PLIOMiniLCD_ChangeMode(plio_u8* buf, plio_len capacity, plio_len* written, const uint32_t* mode);
kerr_t PLIOMiniLCD_SyncTrigger(plio_u8* buf, plio_len capacity, plio_len* written, uint32_t value);
// a, b, c, n and n data bytes; *dataOut points at the data inside the
// payload. 0x80000002 for a payload under 4 bytes, 0x80000001 when it
// holds fewer than the n data bytes it announces.
kerr_t PLIOMiniLCD_StateChanged(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b, plio_u8* c, plio_u8* n,
                                const plio_u8** dataOut);
// OLED (0x90)
kerr_t PLIOOLEDCtrl_SetContrast(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value);
kerr_t PLIOOLEDCtrl_SetModuleSleep(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value);
kerr_t PLIOOLEDCtrl_SetControlerMode(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b);
// Switch (0x41): payload and both outputs required.
kerr_t PLIOSwitch_StateChanged(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b);
// Touch sense (0x43)
kerr_t PLIOTouch_SetMode(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value);
kerr_t PLIOTouch_SetADThreshold(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value);
kerr_t PLIOTouch_SetSwOnOffThreshold(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value);
kerr_t PLIOTouch_SetScanChannelCount(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value);
kerr_t PLIOTouch_SetSwOffDelayCount(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value);
kerr_t PLIOTouch_GetSwState(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b);
kerr_t PLIOTouch_GetADValue(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b);
// Touch panel (0x48); x and y are 12-bit.
kerr_t PLIOTouchPanel_SetNumOfDetectTouch(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value);
kerr_t PLIOTouchPanel_SetCoordinateTouchPanel(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u16 x, plio_u16 y);
kerr_t PLIOTouchPanel_SetTouchSensitivity(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value);
kerr_t PLIOTouchPanel_GetTouchEvent(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* kind, plio_u8* id, plio_u8* state,
                                    plio_u16* x, plio_u16* y, plio_u8* e, uint32_t* value);
// Volume (0x44)
kerr_t PLIOVolume_GetValue(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b);

// Big-endian value of count bytes (1 to 4); 0 for null or another count.
unsigned int arrayToUint(const unsigned char* data, unsigned long count);
// The low count bytes of value, most significant first; 0x80000000 for a
// null buffer or a count outside 1 to 4.
kerr_t arrayFromUint(unsigned char* buf, unsigned long count, unsigned int value);
kerr_t arrayFromInt(unsigned char* buf, unsigned long count, int value);

#endif
