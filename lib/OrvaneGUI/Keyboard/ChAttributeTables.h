// The vocabulary of the channel attribute page: the 56 built-in channel
// icons by icon category with their grid labels and sample names, the
// category lists a channel's kind offers (each text with the icon category
// the grid scrolls to), and the images of the colour tab per colour value.
#ifndef ORVANEGUI_KEYBOARD_CHATTRIBUTETABLES_H
#define ORVANEGUI_KEYBOARD_CHATTRIBUTETABLES_H

namespace ORVANE {

class OrvaneChInfo;

enum CATEGORY_TYPE : int {
    CATEGORY_TYPE_NONE = 0,
    CATEGORY_TYPE_VOCAL = 1,
    CATEGORY_TYPE_DRUMS = 2,
    CATEGORY_TYPE_GUITARS = 3,
    CATEGORY_TYPE_KEYS = 4,
    CATEGORY_TYPE_HORNS = 5,
    CATEGORY_TYPE_STRINGS = 6,
    CATEGORY_TYPE_SPOKEN = 7,
    CATEGORY_TYPE_FX = 8,
    CATEGORY_TYPE_OUTPUT = 9,
    CATEGORY_TYPE_OTHERS = 10,
    CATEGORY_TYPE_NUM = 11,
};

struct ChIconEntry {
    static constexpr unsigned int kSampleNames = 5;
    const char* name;   // stored in "Label/Icon", and the image's key
    const char* label;  // under the icon in the grid; null: the name
    const char* sampleNames[kSampleNames];  // absent ones (null) at the end
};

struct ChCategoryEntry {
    const char* text;  // stored in "Label/Category"
    CATEGORY_TYPE iconCategory;
};

struct ChColorImageEntry {
    const char* color;  // null ends the table
    const char* image;
    const char* pressedImage;
};

// The icons of one icon category in grid order; count 0 and null for a
// category outside 0 to 10.
const ChIconEntry* chIconTable(int category, unsigned int& count);
// The category list of a channel: effect returns, other inputs, effect
// buses, every other channel.
const ChCategoryEntry* chCategoryTable(const OrvaneChInfo& channel, unsigned int& count);
// The colour tab's row of a colour value (exact case); null for none.
const ChColorImageEntry* chColorImage(const char* color);

}  // namespace ORVANE

#endif
