// The built-in collections by name and the distinct fonts they reach, for
// the font and text tests.
#ifndef MINILCD_TESTS_LCD_TEST_FONTS_H
#define MINILCD_TESTS_LCD_TEST_FONTS_H

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "MiniLcd/lcd_font.h"

namespace lcdtest {

// Gives the tests one list of collections to walk and, derived from it, the fonts they share. The
// table is built once, on the first call, and handed out by reference; builtInFonts walks it to
// gather fonts by address, and fontNamed searches that result by name. Table order matters, since
// it fixes the order of the fonts and a test may compare entries by index.
inline const std::vector<std::pair<std::string, const T_FONT_COLLECTION*>>& collections() {
    static const std::vector<std::pair<std::string, const T_FONT_COLLECTION*>> all = {
        {"sFont_Mixer5x7p", &sFont_Mixer5x7p},
        {"sFont_Mixer6x6", &sFont_Mixer6x6},
        {"sFont_Mixer6x7", &sFont_Mixer6x7},
        {"sFont_Mixer6x7ext", &sFont_Mixer6x7ext},
        {"sFont_Mixer7x10", &sFont_Mixer7x10},
        {"sFont_Mixer11x15", &sFont_Mixer11x15},
        {"sFont_Mixer16x19", &sFont_Mixer16x19},
        {"sFont_MPlusHelvetica12", &sFont_MPlusHelvetica12},
        {"sFont_MPlusHelvetica12b", &sFont_MPlusHelvetica12b},
        {"sFont_MPlusHelvetica12bt", &sFont_MPlusHelvetica12bt},
        {"sFont_MPlusHelvetica12bMixer6x7", &sFont_MPlusHelvetica12bMixer6x7},
        {"sFont_MPlusHelvetica12btMixer6x7", &sFont_MPlusHelvetica12btMixer6x7},
        {"sFont_Ricoh9m_Multi", &sFont_Ricoh9m_Multi},
        {"sFont_Ricoh9m_Latin1", &sFont_Ricoh9m_Latin1},
        {"sFont_Ricoh9m_ShiftJIS", &sFont_Ricoh9m_ShiftJIS},
    };
    return all;
}

// Every font some collection names, in the order first met.
inline std::vector<const T_FONT*> builtInFonts() {
    std::vector<const T_FONT*> fonts;
    // An entry whose first font is null ends a collection's table, while a null in a later
    // variation is just skipped.
    for (const auto& c : collections())
        for (const T_FONT_SELECT* e = c.second->pSelect; e->apFont[0]; ++e)
            for (const T_FONT* f : e->apFont)
                if (f && std::find(fonts.begin(), fonts.end(), f) == fonts.end()) fonts.push_back(f);
    return fonts;
}

// Null means that no collection reaches a font of exactly that name, upper and lower case
// included.
inline const T_FONT* fontNamed(const std::string& name) {
    for (const T_FONT* f : builtInFonts())
        if (name == f->pFontName) return f;
    return nullptr;
}

}  // namespace lcdtest

#endif
