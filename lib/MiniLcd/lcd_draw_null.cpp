// The set of the formats nothing draws into (4, 24 and 32 bits per pixel and
// unknown codes): every slot returns at once and touches nothing, not even an
// out colour.
#include "MiniLcd/lcd_drawsets.h"

// The result is 0 for any colour, a null pointer included, since the argument is never read. A
// value stored through this set therefore cannot be read back.
uint32_t lcd_GetColorPaletteId_NULL(const T_COLOR*) { return 0; }
// The colour keeps whatever it held before the call, so a caller that reads it afterwards must
// have initialised it itself.
void lcd_SetColorPaletteId_NULL(T_COLOR*, uint32_t) {}
void lcd_MergeColor_NULL(T_COLOR*, const T_COLOR*, const T_COLOR*, uint8_t) {}
// The parameter types must match the declarations in LCD_DECLARE_DRAW_SET exactly: a differing
// list would define an overload and leave the declared function without a body.
void lcd_DrawPoint_NULL(const T_IMAGEAREA*, int32_t, int32_t, const T_COLOR*, uint8_t) {}
void lcd_DrawPointEx_NULL(const T_IMAGEAREA*, int32_t, int32_t, const T_COLOR*, uint8_t) {}
// The six X and Y line functions share one signature, so the compiler cannot notice two of them
// swapped in LCD_DRAWAPI_ROW, which fills its slots by position.
void lcd_DrawXLine_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t) {}
void lcd_DrawXLineEx_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t) {}
void lcd_DrawXLineHatch_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t) {}
void lcd_DrawYLine_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t) {}
void lcd_DrawYLineEx_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t) {}
void lcd_DrawYLineHatch_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t) {}
// Carries two trailing bytes, thickness and alpha, where the Ex and Hatch variants below take one.
void lcd_DrawLine_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t, uint8_t) {}
void lcd_DrawLineEx_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t) {}
void lcd_DrawLineHatch_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t) {}
void lcd_DrawBoxLine_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t) {}
void lcd_DrawBoxLineEx_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t) {}
void lcd_DrawBoxLineHatch_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t) {}
void lcd_DrawBoxFill_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t) {}
void lcd_DrawBoxFillEx_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t) {}
// The two trailing bytes of the circle functions are the octants and then the alpha, mode or
// pattern.
void lcd_DrawCircle_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t, uint8_t) {}
void lcd_DrawCircleEx_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t, uint8_t) {}
void lcd_DrawCircleHatch_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t, uint8_t) {}
void lcd_DrawCircleFill_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t, uint8_t) {}
void lcd_DrawCircleFillEx_NULL(const T_IMAGEAREA*, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t, uint8_t) {}
// The bitmap is not dereferenced, so its format and data do not matter here.
void lcd_DrawBitmap_NULL(const T_IMAGEAREA*, int32_t, int32_t, const T_BITMAP*, uint8_t) {}
void lcd_DrawBitmapEx_NULL(const T_IMAGEAREA*, int32_t, int32_t, const T_BITMAP*, uint8_t) {}
void lcd_DrawBitmapFill_NULL(const T_IMAGEAREA*, int32_t, int32_t, const T_BITMAP*, const T_COLOR*, uint8_t) {}
void lcd_DrawBitmapFillEx_NULL(const T_IMAGEAREA*, int32_t, int32_t, const T_BITMAP*, const T_COLOR*, uint8_t) {}
// Returns 0 whatever the glyph holds, without reading it; the clipping variant gives the same
// answer.
uint8_t lcd_DrawGlyph_NULL(const T_IMAGEAREA*, int32_t, int32_t, const T_GLYPH*, const T_COLOR*, uint8_t) { return 0; }
uint8_t lcd_DrawGlyphWithClipping_NULL(const T_IMAGEAREA*, int32_t, int32_t, const T_GLYPH*, const T_COLOR*, uint8_t) {
    return 0;
}
// Has no slot in LCD_DRAWAPI_ROW, so it is reached by name and not through a table row. It exists
// because LCD_DECLARE_DRAW_SET declares one for each set.
uint32_t lcd_MergeColorId_NULL(uint32_t, uint32_t, uint32_t) { return 0; }
