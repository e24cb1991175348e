// The meter bridge's static tables: the block rows of each mode, the meter
// records of every block, the meter images, block backgrounds, peak-line
// colours, metering-point lists and the channel parameter table.
#include "OrvaneGUI/Service/View_ServiceMeter.h"

#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

// These short names are used inside the row macros as well as in the definitions below, so they
// must come before both.
typedef View_ServiceMeter VSM;
typedef OrvaneWidgetFactory MbF;

namespace {

// Meter records by style (x is the bar's left edge).
#define MB_X1_MONO(k, i, x, cat, ch, label)                  \
    {k, i, 1, 13, x, 16, {x, 41, 16, 9}, {x, 62, 16, 9}, 1, \
     {cat, ch, label, {x - 10, 234, 34, 12}, {x - 7, 247, 30, 4}}}
// Left half of a stereo pair. Its colour and number boxes are placed for the whole pair: with bars
// at 242 and 254, each 8 wide, the strip covers 237 to 266, centred on the pair's 242 to 261.
#define MB_X1_ST_L(k, i, x, cat, ch, label) \
    {k, i, 0, 14, x, 8, {x, 41, 8, 9}, {x, 62, 8, 9}, 1, {cat, ch, label, {x - 8, 234, 34, 12}, {x - 5, 247, 30, 4}}}
// The right half shows no colour or number, so those boxes are zero. Its category and channel must
// still be right, because drawFader reads them to place a mark on this bar too.
#define MB_X1_ST_R(k, i, x, cat, ch) \
    {k, i, 0, 14, x, 8, {x, 41, 8, 9}, {x, 62, 8, 9}, 0, {cat, ch, nullptr, {0, 0, 0, 0}, {0, 0, 0, 0}}}
// The number box is 24 wide and the bars of this mode stand 26 apart, so neighbouring numbers keep
// a gap of 2 pixels.
#define MB_X3_MONO(k, i, x, cat, ch, label) \
    {k, i, 1, 15, x, 8, {x, 41, 8, 9}, {x, 62, 8, 9}, 1, {cat, ch, label, {x - 8, 234, 24, 12}, {x - 6, 247, 20, 4}}}
// The pair's bars stand 6 apart and are 4 wide. Both lamps sit one row lower than those of the
// mono meter.
#define MB_X3_ST_L(k, i, x, cat, ch, label) \
    {k, i, 0, 16, x, 4, {x, 42, 4, 9}, {x, 63, 4, 9}, 1, {cat, ch, label, {x - 7, 234, 24, 12}, {x - 6, 247, 20, 4}}}
#define MB_X3_ST_R(k, i, x, cat, ch) \
    {k, i, 0, 16, x, 4, {x, 42, 4, 9}, {x, 63, 4, 9}, 0, {cat, ch, nullptr, {0, 0, 0, 0}, {0, 0, 0, 0}}}
// The colour strip starts at row 234, in the place of the number, as this mode draws no numbers.
// Strips 8 wide on bars 12 apart leave 4 pixels between channels.
#define MB_X9_MONO(k, i, x, cat, ch, label) \
    {k, i, 1, 17, x, 6, {x, 44, 6, 3}, {x, 65, 6, 3}, 1, {cat, ch, label, {x - 1, 234, 12, 12}, {x - 1, 234, 8, 4}}}
// Serves both halves of a pair, each with its own strip of 5 pixels. For bars at 19 and 24 the
// strips take 18 to 22 and 23 to 27 and meet as one.
#define MB_X9_ST(k, i, x, cat, ch, label) \
    {k, i, 0, 18, x, 3, {x, 44, 3, 3}, {x, 65, 3, 3}, 1, {cat, ch, label, {x - 1, 234, 5, 12}, {x - 1, 234, 5, 4}}}

// Bars stand 76 apart, from 92 to 624. Positions count from the left edge of the widget being
// painted, the "Block BG", which the x1 rows put 32 pixels into the block. The first two numbers
// choose the meter, the category and channel after x choose the fader, colour and name.
const View_ServiceMeter::MeterInfo kMbX1Input1_8[] = {
    MB_X1_MONO(0, 0, 92, 3, 0, "1"),
    MB_X1_MONO(0, 1, 168, 3, 1, "2"),
    MB_X1_MONO(0, 2, 244, 3, 2, "3"),
    MB_X1_MONO(0, 3, 320, 3, 3, "4"),
    MB_X1_MONO(0, 4, 396, 3, 4, "5"),
    MB_X1_MONO(0, 5, 472, 3, 5, "6"),
    MB_X1_MONO(0, 6, 548, 3, 6, "7"),
    MB_X1_MONO(0, 7, 624, 3, 7, "8"),
};
// Meter and channel numbers run on from 8 while the positions start again at 92, because each
// block is its own widget.
const View_ServiceMeter::MeterInfo kMbX1Input9_16[] = {
    MB_X1_MONO(0, 8, 92, 3, 8, "9"),
    MB_X1_MONO(0, 9, 168, 3, 9, "10"),
    MB_X1_MONO(0, 10, 244, 3, 10, "11"),
    MB_X1_MONO(0, 11, 320, 3, 11, "12"),
    MB_X1_MONO(0, 12, 396, 3, 12, "13"),
    MB_X1_MONO(0, 13, 472, 3, 13, "14"),
    MB_X1_MONO(0, 14, 548, 3, 14, "15"),
    MB_X1_MONO(0, 15, 624, 3, 15, "16"),
};
// Each half of a pair has its own meter and channel number, but the label counts pairs: effect
// return channels 2 and 3 share the label "2". Stereo inputs are meter kind 1 with channel
// category 5, returns kind 2 with category 6.
const View_ServiceMeter::MeterInfo kMbX1StInRtn[] = {
    MB_X1_ST_L(1, 0, 242, 5, 0, "1"),
    MB_X1_ST_R(1, 1, 254, 5, 1),
    MB_X1_ST_L(2, 0, 394, 6, 0, "1"),
    MB_X1_ST_R(2, 1, 406, 6, 1),
    MB_X1_ST_L(2, 2, 470, 6, 2, "2"),
    MB_X1_ST_R(2, 3, 482, 6, 3),
};
// The two buses use the fourth and fifth places of the eight-channel grid, which centres them.
// Kind 5 is the one meterPoint redirects when the output point is 4.
const View_ServiceMeter::MeterInfo kMbX1Fx[] = {
    MB_X1_MONO(5, 0, 320, 15, 0, "1"),
    MB_X1_MONO(5, 1, 396, 15, 1, "2"),
};
// Six meters in the second to seventh places of the grid, so one place stays empty at each side.
const View_ServiceMeter::MeterInfo kMbX1Mix[] = {
    MB_X1_MONO(3, 0, 168, 9, 0, "1"),
    MB_X1_MONO(3, 1, 244, 9, 1, "2"),
    MB_X1_MONO(3, 2, 320, 9, 2, "3"),
    MB_X1_MONO(3, 3, 396, 9, 3, "4"),
    MB_X1_MONO(3, 4, 472, 9, 4, "5"),
    MB_X1_MONO(3, 5, 548, 9, 5, "6"),
};
// This mode shows the stereo bus and the matrices in a single block, so the table has meters of
// two kinds and both the mono and the stereo layout.
const View_ServiceMeter::MeterInfo kMbX1StMatrix[] = {
    MB_X1_ST_L(6, 0, 166, 13, 0, "ST"),
    MB_X1_ST_R(6, 1, 178, 13, 1),
    MB_X1_MONO(4, 0, 549, 14, 0, "1"),
    MB_X1_MONO(4, 1, 625, 14, 1, "2"),
};
// The x3 grid: bars stand 26 apart, from 15 to 197, within a background 220 wide.
const View_ServiceMeter::MeterInfo kMbX3Input1_8[] = {
    MB_X3_MONO(0, 0, 15, 3, 0, "1"),
    MB_X3_MONO(0, 1, 41, 3, 1, "2"),
    MB_X3_MONO(0, 2, 67, 3, 2, "3"),
    MB_X3_MONO(0, 3, 93, 3, 3, "4"),
    MB_X3_MONO(0, 4, 119, 3, 4, "5"),
    MB_X3_MONO(0, 5, 145, 3, 5, "6"),
    MB_X3_MONO(0, 6, 171, 3, 6, "7"),
    MB_X3_MONO(0, 7, 197, 3, 7, "8"),
};
const View_ServiceMeter::MeterInfo kMbX3Input9_16[] = {
    MB_X3_MONO(0, 8, 15, 3, 8, "9"),
    MB_X3_MONO(0, 9, 41, 3, 9, "10"),
    MB_X3_MONO(0, 10, 67, 3, 10, "11"),
    MB_X3_MONO(0, 11, 93, 3, 11, "12"),
    MB_X3_MONO(0, 12, 119, 3, 12, "13"),
    MB_X3_MONO(0, 13, 145, 3, 13, "14"),
    MB_X3_MONO(0, 14, 171, 3, 14, "15"),
    MB_X3_MONO(0, 15, 197, 3, 15, "16"),
};
// The bars of a pair lie 6 apart here, against 12 in x1; meter and channel numbers are the same as
// there.
const View_ServiceMeter::MeterInfo kMbX3StInRtn[] = {
    MB_X3_ST_L(1, 0, 66, 5, 0, "1"),
    MB_X3_ST_R(1, 1, 72, 5, 1),
    MB_X3_ST_L(2, 0, 118, 6, 0, "1"),
    MB_X3_ST_R(2, 1, 124, 6, 1),
    MB_X3_ST_L(2, 2, 144, 6, 2, "2"),
    MB_X3_ST_R(2, 3, 150, 6, 3),
};
const View_ServiceMeter::MeterInfo kMbX3Fx[] = {
    MB_X3_MONO(5, 0, 93, 15, 0, "1"),
    MB_X3_MONO(5, 1, 119, 15, 1, "2"),
};
// Uses the second to seventh places of the x3 grid, 41 to 171.
const View_ServiceMeter::MeterInfo kMbX3Mix[] = {
    MB_X3_MONO(3, 0, 41, 9, 0, "1"),
    MB_X3_MONO(3, 1, 67, 9, 1, "2"),
    MB_X3_MONO(3, 2, 93, 9, 2, "3"),
    MB_X3_MONO(3, 3, 119, 9, 3, "4"),
    MB_X3_MONO(3, 4, 145, 9, 4, "5"),
    MB_X3_MONO(3, 5, 171, 9, 5, "6"),
};
// Stereo bus and matrices share this block too, as in x1, which is why the block after it is empty
// in both modes.
const View_ServiceMeter::MeterInfo kMbX3StMatrix[] = {
    MB_X3_ST_L(6, 0, 41, 13, 0, "ST"),
    MB_X3_ST_R(6, 1, 47, 13, 1),
    MB_X3_MONO(4, 0, 145, 14, 0, "1"),
    MB_X3_MONO(4, 1, 171, 14, 1, "2"),
};
// The x9 grid: bars stand 12 apart, from 8 to 92, so the last one ends at 97 inside a background
// 106 wide.
const View_ServiceMeter::MeterInfo kMbX9Input1_8[] = {
    MB_X9_MONO(0, 0, 8, 3, 0, "1"),
    MB_X9_MONO(0, 1, 20, 3, 1, "2"),
    MB_X9_MONO(0, 2, 32, 3, 2, "3"),
    MB_X9_MONO(0, 3, 44, 3, 3, "4"),
    MB_X9_MONO(0, 4, 56, 3, 4, "5"),
    MB_X9_MONO(0, 5, 68, 3, 5, "6"),
    MB_X9_MONO(0, 6, 80, 3, 6, "7"),
    MB_X9_MONO(0, 7, 92, 3, 7, "8"),
};
const View_ServiceMeter::MeterInfo kMbX9Input9_16[] = {
    MB_X9_MONO(0, 8, 8, 3, 8, "9"),
    MB_X9_MONO(0, 9, 20, 3, 9, "10"),
    MB_X9_MONO(0, 10, 32, 3, 10, "11"),
    MB_X9_MONO(0, 11, 44, 3, 11, "12"),
    MB_X9_MONO(0, 12, 56, 3, 12, "13"),
    MB_X9_MONO(0, 13, 68, 3, 13, "14"),
    MB_X9_MONO(0, 14, 80, 3, 14, "15"),
    MB_X9_MONO(0, 15, 92, 3, 15, "16"),
};
// Both halves carry the pair's label, unlike in x1 and x3, but the page draws no numbers in this
// mode.
const View_ServiceMeter::MeterInfo kMbX9StInRtn[] = {
    MB_X9_ST(1, 0, 19, 5, 0, "1"),
    MB_X9_ST(1, 1, 24, 5, 1, "1"),
    MB_X9_ST(2, 0, 55, 6, 0, "1"),
    MB_X9_ST(2, 1, 60, 6, 1, "1"),
    MB_X9_ST(2, 2, 79, 6, 2, "2"),
    MB_X9_ST(2, 3, 84, 6, 3, "2"),
};
const View_ServiceMeter::MeterInfo kMbX9Fx[] = {
    MB_X9_MONO(5, 0, 20, 15, 0, "1"),
    MB_X9_MONO(5, 1, 32, 15, 1, "2"),
};
const View_ServiceMeter::MeterInfo kMbX9Mix[] = {
    MB_X9_MONO(3, 0, 20, 9, 0, "1"),
    MB_X9_MONO(3, 1, 32, 9, 1, "2"),
    MB_X9_MONO(3, 2, 44, 9, 2, "3"),
    MB_X9_MONO(3, 3, 56, 9, 3, "4"),
    MB_X9_MONO(3, 4, 68, 9, 4, "5"),
    MB_X9_MONO(3, 5, 80, 9, 5, "6"),
};
// The stereo bus has a block of its own in this mode. Its background is 46 wide, and the two bars
// end up around the middle, at 19 and 24.
const View_ServiceMeter::MeterInfo kMbX9St[] = {
    MB_X9_ST(6, 0, 19, 13, 0, "ST"),
    MB_X9_ST(6, 1, 24, 13, 1, "ST"),
};
// The matrices fill the seventh block, which has meters in x9 but none in x1 and x3.
const View_ServiceMeter::MeterInfo kMbX9Matrix[] = {
    MB_X9_MONO(4, 0, 20, 14, 0, "1"),
    MB_X9_MONO(4, 1, 32, 14, 1, "2"),
};

#undef MB_X1_MONO
#undef MB_X1_ST_L
#undef MB_X1_ST_R
#undef MB_X3_MONO
#undef MB_X3_ST_L
#undef MB_X3_ST_R
#undef MB_X9_MONO
#undef MB_X9_ST

// Works on a real array alone; given a pointer it would divide the pointer's size and yield a
// wrong count.
#define MB_COUNT(a) (int32_t)(sizeof(a) / sizeof((a)[0]))

// Block rows: "Block BG" (no record: it draws nothing itself), "Block Name"
// title images and "MeterScale" scales.
const UIWidgets::PABaseData kMbScaleLook = {{KVariant(0), 2, ":/Service/Meter/meter_scale"}};
// MB_NAME takes the address of a title's look, so each title is a named object that has to stay
// alive as long as the rows that point to it.
const UIWidgets::PABaseData kMbTitleInput1_8 = {{KVariant(0), 2, ":/Service/Meter/meter_title_input1_8"}};
const UIWidgets::PABaseData kMbTitleInput9_16 = {{KVariant(0), 2, ":/Service/Meter/meter_title_input9_16"}};
// x1 and x3 share this title but have separate titles for the returns; x9 covers stereo inputs and
// returns with one combined title.
const UIWidgets::PABaseData kMbTitleStIn = {{KVariant(0), 2, ":/Service/Meter/meter_x1x3_title_stin"}};
const UIWidgets::PABaseData kMbTitleX1Rtn = {{KVariant(0), 2, ":/Service/Meter/meter_x1_title_rtn"}};
const UIWidgets::PABaseData kMbTitleX3Rtn = {{KVariant(0), 2, ":/Service/Meter/meter_x3_title_rtn"}};
const UIWidgets::PABaseData kMbTitleStInRtn = {{KVariant(0), 2, ":/Service/Meter/meter_title_stin_rtn"}};
const UIWidgets::PABaseData kMbTitleFx = {{KVariant(0), 2, ":/Service/Meter/meter_title_fx"}};
const UIWidgets::PABaseData kMbTitleMix = {{KVariant(0), 2, ":/Service/Meter/meter_title_mix"}};
// This title and the next one stand side by side over the combined block of x1 and x3. The two
// after them belong to x9, where the stereo bus and the matrices are apart.
const UIWidgets::PABaseData kMbTitleStLong = {{KVariant(0), 2, ":/Service/Meter/meter_title_st_long"}};
const UIWidgets::PABaseData kMbTitleMatrix = {{KVariant(0), 2, ":/Service/Meter/meter_title_matrix1_4"}};
const UIWidgets::PABaseData kMbTitleSt = {{KVariant(0), 2, ":/Service/Meter/meter_title_st"}};
const UIWidgets::PABaseData kMbTitleMtrx = {{KVariant(0), 2, ":/Service/Meter/meter_title_mtrx1_4"}};

#define MB_BG(x, y, w, h) \
    {MbF::WT_BASE, "Block BG", VSM::TAG_BLOCK_BG, x, y, w, h, nullptr, nullptr, nullptr, true, false, false, \
     nullptr, nullptr, nullptr, nullptr}
// The look is passed by name and the macro adds the address operator, so a caller must give an
// object and not a pointer.
#define MB_NAME(x, y, w, h, look) \
    {MbF::WT_BASE, "Block Name", VSM::TAG_BLOCK_NAME, x, y, w, h, nullptr, nullptr, nullptr, true, false, false, \
     nullptr, nullptr, &look, nullptr}
// A scale is 32 wide and as high as the block. That width is why the backgrounds of x1 and x3
// start at 32.
#define MB_SCALE(x) \
    {MbF::WT_BASE, "MeterScale", VSM::TAG_SCALE, x, 0, 32, 256, nullptr, nullptr, nullptr, true, false, true, \
     nullptr, nullptr, &kMbScaleLook, nullptr}

}  // namespace

// Each block has room for eight rows, and its list closes with an empty one. A block spans 32 +
// 732 = 764 pixels, within the 768 of a page. Titles count from the block's edge and bars from the
// background's: the stereo input title is centred at 283, and its pair, 242 to 261 plus 32, at
// about 284. The stereo and matrix block has a second scale at 457, before the matrices. The last
// block has no widgets, matching its count of 0 in blockSetTable.
const VSM::BlockRows VSM::blockRowsX1 = {
    {MB_BG(32, 0, 732, 256), MB_NAME(360, 0, 76, 40, kMbTitleInput1_8), MB_SCALE(0), {}},
    {MB_BG(32, 0, 732, 256), MB_NAME(360, 0, 76, 40, kMbTitleInput9_16), MB_SCALE(0), {}},
    {MB_BG(32, 0, 732, 256), MB_NAME(267, 0, 32, 40, kMbTitleStIn), MB_NAME(453, 0, 40, 40, kMbTitleX1Rtn),
     MB_SCALE(0), {}},
    {MB_BG(32, 0, 732, 256), MB_NAME(369, 0, 58, 40, kMbTitleFx), MB_SCALE(0), {}},
    {MB_BG(32, 0, 732, 256), MB_NAME(360, 0, 76, 40, kMbTitleMix), MB_SCALE(0), {}},
    {MB_BG(32, 0, 732, 256), MB_NAME(164, 0, 90, 40, kMbTitleStLong), MB_NAME(589, 0, 74, 40, kMbTitleMatrix),
     MB_SCALE(0), MB_SCALE(457), {}},
    {{}},
};

// A block spans 252 pixels, so three take 756 of a 768-pixel page. The stereo and matrix block
// makes do with one scale here, as its meters lie close together.
const VSM::BlockRows VSM::blockRowsX3 = {
    {MB_BG(32, 0, 220, 256), MB_NAME(104, 0, 76, 40, kMbTitleInput1_8), MB_SCALE(0), {}},
    {MB_BG(32, 0, 220, 256), MB_NAME(104, 0, 76, 40, kMbTitleInput9_16), MB_SCALE(0), {}},
    {MB_BG(32, 0, 220, 256), MB_NAME(88, 0, 32, 40, kMbTitleStIn), MB_NAME(151, 0, 32, 40, kMbTitleX3Rtn),
     MB_SCALE(0), {}},
    {MB_BG(32, 0, 220, 256), MB_NAME(113, 0, 58, 40, kMbTitleFx), MB_SCALE(0), {}},
    {MB_BG(32, 0, 220, 256), MB_NAME(104, 0, 76, 40, kMbTitleMix), MB_SCALE(0), {}},
    {MB_BG(32, 0, 220, 256), MB_NAME(32, 0, 90, 40, kMbTitleStLong), MB_NAME(158, 0, 74, 40, kMbTitleMatrix),
     MB_SCALE(0), {}},
    {{}},
};

// No block has a scale of its own, so backgrounds start at 0. The widths add up to 586, which
// together with the shared scale ending at 66 makes 652 before any gaps. All seven blocks have
// widgets in this mode.
const VSM::BlockRows VSM::blockRowsX9 = {
    {MB_BG(0, 0, 106, 256), MB_NAME(15, 0, 76, 40, kMbTitleInput1_8), {}},
    {MB_BG(0, 0, 106, 256), MB_NAME(15, 0, 76, 40, kMbTitleInput9_16), {}},
    {MB_BG(0, 0, 106, 256), MB_NAME(0, 0, 106, 40, kMbTitleStInRtn), {}},
    {MB_BG(0, 0, 58, 256), MB_NAME(0, 0, 58, 40, kMbTitleFx), {}},
    {MB_BG(0, 0, 106, 256), MB_NAME(15, 0, 76, 40, kMbTitleMix), {}},
    {MB_BG(0, 0, 46, 256), MB_NAME(13, 0, 20, 40, kMbTitleSt), {}},
    {MB_BG(0, 0, 58, 256), MB_NAME(8, 0, 42, 40, kMbTitleMtrx), {}},
};

// The one scale all x9 blocks share; it covers columns 34 to 65 of the base. The empty second row
// closes the list.
const OrvaneWidgetFactory::WidgetData VSM::x9ScaleRows[2] = {MB_SCALE(34), {}};

#undef MB_BG
#undef MB_NAME
#undef MB_SCALE

// Takes the count and the pointer from the same array, so a meter added to a list is counted
// without another edit.
#define MB_BLOCK(name, input, list) {name, input, MB_COUNT(list), list}
// Indexed by mode and then by block, so the rows must keep the order of both enums. The number
// after the name decides whether a block's meters follow the input or the output metering point:
// the first three blocks follow the input side and the others the output side. The empty blocks
// pair a null list with count 0, which the paint loop relies on.
const VSM::MeterBlockElementInfo VSM::blockSetTable[VSM::kModeNum][VSM::BLOCK_NUM] = {
    {MB_BLOCK("meters_Input1_8", 1, kMbX1Input1_8), MB_BLOCK("meters_Input9_16", 1, kMbX1Input9_16),
     MB_BLOCK("meters_StIn_RTN", 1, kMbX1StInRtn), MB_BLOCK("meters_FX", 0, kMbX1Fx),
     MB_BLOCK("meters_MIX1_6", 0, kMbX1Mix), MB_BLOCK("meters_ST_MATRIX", 0, kMbX1StMatrix),
     {"meters_NONE", 0, 0, nullptr}},
    {MB_BLOCK("meters_Input1_8", 1, kMbX3Input1_8), MB_BLOCK("meters_Input9_16", 1, kMbX3Input9_16),
     MB_BLOCK("meters_StIn_RTN", 1, kMbX3StInRtn), MB_BLOCK("meters_FX", 0, kMbX3Fx),
     MB_BLOCK("meters_MIX1_6", 0, kMbX3Mix), MB_BLOCK("meters_ST_MTRIX", 0, kMbX3StMatrix),
     {"meters_NONE", 0, 0, nullptr}},
    {MB_BLOCK("meters_Input1_8", 1, kMbX9Input1_8), MB_BLOCK("meters_Input9_16", 1, kMbX9Input9_16),
     MB_BLOCK("meters_StIn_RTN", 1, kMbX9StInRtn), MB_BLOCK("meters_FX", 0, kMbX9Fx),
     MB_BLOCK("meters_MIX1_6", 0, kMbX9Mix), MB_BLOCK("meters_ST_MON", 0, kMbX9St),
     MB_BLOCK("meters_Matrix", 0, kMbX9Matrix)},
};
#undef MB_BLOCK
#undef MB_COUNT

// There are six backgrounds a mode for seven blocks, so a block number is no valid index here:
// block 6 would run past the row. The painter gets its entry from getMeterBlockBase and uses it
// without a null check.
const VSM::BlockBackground VSM::blockBackgroundTable[VSM::kModeNum][6] = {
    {{2, ":/Service/Meter/meter_x1_input_aux_bg"}, {2, ":/Service/Meter/meter_x1_mix_bg"},
     {2, ":/Service/Meter/meter_x1_stinfx_bg"}, {2, ":/Service/Meter/meter_x1_input_mtrx_bg"},
     {2, ":/Service/Meter/meter_x1_st_matrix_bg"}, {2, ":/Service/Meter/meter_x1_input_mtrx_bg"}},
    {{2, ":/Service/Meter/meter_x3_input_aux_bg"}, {2, ":/Service/Meter/meter_x3_input_mix_bg"},
     {2, ":/Service/Meter/meter_x3_input_mix_bg"}, {2, ":/Service/Meter/meter_x3_input_mix_bg"},
     {2, ":/Service/Meter/meter_x3_st_mtrx_bg"}, {2, ":/Service/Meter/meter_x3_input_mtrx_bg"}},
    {{2, ":/Service/Meter/meter_x9_input_aux_bg"}, {2, ":/Service/Meter/meter_x9_input_aux_bg"},
     {2, ":/Service/Meter/meter_x9_stinfx_bg"}, {2, ":/Service/Meter/meter_x9_fx_mtrx_bg"},
     {2, ":/Service/Meter/meter_x9_stsubmon_bg"}, {2, ":/Service/Meter/meter_x9_fx_mtrx_bg"}},
};

// These six tables share one layout, x1 mono, x1 stereo, x3 mono, x3 stereo, x9 mono, x9 stereo,
// so that 2 * mode + stereo finds the image in each of them.
const char* const VSM::pMeterImage[6] = {
    ":/Service/Meter/meter_x1_lvlmtr_mono_value", ":/Service/Meter/meter_x1_lvlmtr_st_value",
    ":/Service/Meter/meter_x3_lvlmtr_mono_value", ":/Service/Meter/meter_x3_lvlmtr_st_value",
    ":/Service/Meter/meter_x9_lvlmtr_mono_value", ":/Service/Meter/meter_x9_lvlmtr_st_value"};
// x1 and x9 have a single lamp image, entered twice so the common index still works; x3 has
// separate mono and stereo images.
const char* const VSM::pMeterImageOver[6] = {
    ":/Service/Meter/meter_x1_over_on",      ":/Service/Meter/meter_x1_over_on",
    ":/Service/Meter/meter_x3_over_mono_on", ":/Service/Meter/meter_x3_over_st_on",
    ":/Service/Meter/meter_x9_over_on",      ":/Service/Meter/meter_x9_over_on"};
const char* const VSM::pMeterImageSigma[6] = {
    ":/Service/Meter/meter_x1_sigma_on",      ":/Service/Meter/meter_x1_sigma_on",
    ":/Service/Meter/meter_x3_sigma_mono_on", ":/Service/Meter/meter_x3_sigma_st_on",
    ":/Service/Meter/meter_x9_sigma_on",      ":/Service/Meter/meter_x9_sigma_on"};
// The unlit bars. drawMeter cuts their upper part and the lower part of the lit image at the same
// row, so the two images must line up row by row.
const char* const VSM::pMeterImageOff[6] = {
    ":/Service/Meter/meter_x1_lvlmtr_mono_base", ":/Service/Meter/meter_x1_lvlmtr_st_base",
    ":/Service/Meter/meter_x3_lvlmtr_mono_base", ":/Service/Meter/meter_x3_lvlmtr_st_base",
    ":/Service/Meter/meter_x9_lvlmtr_mono_base", ":/Service/Meter/meter_x9_lvlmtr_st_base"};
const char* const VSM::pMeterImageOverOff[6] = {
    ":/Service/Meter/meter_x1_over_base",      ":/Service/Meter/meter_x1_over_base",
    ":/Service/Meter/meter_x3_over_mono_base", ":/Service/Meter/meter_x3_over_st_base",
    ":/Service/Meter/meter_x9_over_base",      ":/Service/Meter/meter_x9_over_base"};
const char* const VSM::pMeterImageSigmaOff[6] = {
    ":/Service/Meter/meter_x1_sigma_base",      ":/Service/Meter/meter_x1_sigma_base",
    ":/Service/Meter/meter_x3_sigma_mono_base", ":/Service/Meter/meter_x3_sigma_st_base",
    ":/Service/Meter/meter_x9_sigma_base",      ":/Service/Meter/meter_x9_sigma_base"};

// Entry 27 gives group 27 / 6 = 4, the unlit over lamps, and image 27 % 6 = 3, x3 stereo. The
// group order has to match the offsets 6, 12, 18, 24 and 30 used in painting. An entry of 36 or
// more gives null.
const char* VSM::meterImagePath(unsigned int entry) {
    static const char* const* const kGroups[6] = {pMeterImage,    pMeterImageOver,    pMeterImageSigma,
                                                  pMeterImageOff, pMeterImageOverOff, pMeterImageSigmaOff};
    return entry < kMeterImageNum ? kGroups[entry / 6][entry % 6] : nullptr;
}

// One colour for each held level from 0 to 126, without alpha, which drawPeak adds. Entry 0 keeps
// the index equal to the level, though no line is drawn for it. A level of 127 lights the over
// lamp instead, so the table's length and that limit belong together.
const uint32_t VSM::peakColorTable[VSM::kPeakColourNum] = {
    0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622,
    0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622,
    0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622,
    0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622,
    0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622,
    0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622,
    0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622,
    0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622, 0x578622,
    0x578622, 0x578622, 0x51820e, 0x53850d, 0x54850d, 0x55850d, 0x55860d, 0x55840e,
    0x57870d, 0x57870d, 0x59880d, 0x59880d, 0x5a880d, 0x5b890d, 0x5c8a0d, 0x5e8b0d,
    0x5e8b0d, 0x608c0d, 0x618c0d, 0x628d0d, 0x638e0d, 0x648e0d, 0x668f0d, 0x67900d,
    0x67900d, 0x69910d, 0x6a910d, 0x6c920d, 0x6d930d, 0x6d930d, 0x6f940d, 0x70950d,
    0x72960d, 0x75980d, 0x77990d, 0x799a0d, 0x7b9b0d, 0x7d9c0d, 0x7e9d0d, 0x809e0d,
    0x819f0d, 0x829f0d, 0xd29a0d, 0xd29b0d, 0xd29c0d, 0xd29d0d, 0xd39f0d, 0xd3a10d,
    0xd3a30d, 0xd4a60d, 0xd4a90d, 0xd4ab0d, 0xd5ae0d, 0xd5b10d, 0xd5b30d, 0xd5b60d,
    0xd6b80d, 0xd6ba0d, 0xd6bb0d, 0xd9570d, 0xd55e0e, 0xd7640d, 0xd4690d,
};

// The number is what meterPoint hands to the meter pool, while the label is just text. This list
// and the next differ in their first entry alone.
const VSM::MeteringPointInfo VSM::kInputPoints[3] = {{"PRE HPF", 2}, {"PRE FADER", 19}, {"POST ON", 20}};
// Point 4 is the value meterPoint tests for the effect buses, so a change here must be made there
// too.
const VSM::MeteringPointInfo VSM::kOutputPoints[3] = {{"PRE EQ", 4}, {"PRE FADER", 19}, {"POST ON", 20}};

// A row's place matters as well as its category: row r loads its colours through slot 4 + r and
// its names through slot 12 + r, so the Mix row, 3, uses slots 7 and 15. Prefixes end in a slash
// because "Level:0" is appended to them. Colour and name addresses have no "%0", as one address
// stands for the whole group. The monitor row must stay at 7, the row getFadingOn skips; it has no
// fading switch, colour or name.
const VSM::ChParam VSM::chParamTable[8] = {
    {3, "/ConsoleStatus/Fading:0/InputChannel:%0/On", "/Mixing/InputChannel:%0/Fader:0/",
     "/ConsoleStatus/Fading:0/InputChannel:%0/", "/Mixing/InputChannel/Label/Color", "/Mixing/InputChannel/Label/Name"},
    {5, "/ConsoleStatus/Fading:0/StInChannel:%0/On", "/Mixing/StInChannel:%0/Fader/",
     "/ConsoleStatus/Fading:0/StInChannel:%0/", "/Mixing/StInChannel/Label/Color", "/Mixing/StInChannel/Label/Name"},
    {6, "/ConsoleStatus/Fading:0/FxRtnChannel:%0/On", "/Mixing/FxRtnChannel:%0/Fader/",
     "/ConsoleStatus/Fading:0/FxRtnChannel:%0/", "/Mixing/FxRtnChannel/Label/Color", "/Mixing/FxRtnChannel/Label/Name"},
    {9, "/ConsoleStatus/Fading:0/Mix:%0/On", "/Mixing/Mix:%0/Fader:0/", "/ConsoleStatus/Fading:0/Mix:%0/",
     "/Mixing/Mix/Label/Color", "/Mixing/Mix/Label/Name"},
    {13, "/ConsoleStatus/Fading:0/Stereo:%0/On", "/Mixing/Stereo:%0/Fader:0/", "/ConsoleStatus/Fading:0/Stereo:%0/",
     "/Mixing/Stereo/Label/Color", "/Mixing/Stereo/Label/Name"},
    {14, "/ConsoleStatus/Fading:0/Matrix:%0/On", "/Mixing/Matrix:%0/Fader:0/", "/ConsoleStatus/Fading:0/Matrix:%0/",
     "/Mixing/Matrix/Label/Color", "/Mixing/Matrix/Label/Name"},
    {15, "/ConsoleStatus/Fading:0/FxBus:%0/On", "/Mixing/FxBus:%0/Fader:0/", "/ConsoleStatus/Fading:0/FxBus:%0/",
     "/Mixing/FxBus/Label/Color", "/Mixing/FxBus/Label/Name"},
    {11, nullptr, "/Setup/Monitor:0/Level:0/", "/Setup/Monitor:0/Level:0/", nullptr, nullptr},
};

}  // namespace ORVANE
