/*
 * Builds the widget tables for the effect strips from compact constant data. Each control is one
 * Control entry, a Layout groups the entries of one strip, and Tables expands each Layout into a
 * title, a value and a slider row per entry between a strip row and an end row. The rows hold
 * plain pointers into records that the same Tables object owns, so that object has to outlive
 * every use of a table. The two public functions at the end share one Tables object, built by
 * whichever of them is called first, and map an effect type to its table through kTableOfType.
 */
#include "OrvaneGUI/Common/EffectLayoutTables.h"

#include <deque>
#include <vector>

#include "UI/GUIWidget/gui_PAWidgetFactory.h"

namespace ORVANE {

// A named home for the file's own names, so they meet no other file's in
// a unity batch.
namespace fxlayout {
namespace {

typedef OrvaneWidgetFactory::WidgetData Row;
typedef UIWidgets::PaintStateInfo Paint;

// The kind settles a slider's size, its images and how the labels above it align. It also indexes
// m_Sliders, so SLIDER_KIND_COUNT has to stay last. The _NOM kinds differ from H and V by the
// nominal mark alone.
enum SliderKind : uint8_t { H, H_INV, H_NOM, V, V_NOM, SLIDER_KIND_COUNT };
// Bits of Control::flags, tested one by one in build(), so a control may combine them. TITLE_LEFT
// has no effect on a vertical control, and VALUE_BARE none on one with a note box.
enum ControlFlag : uint8_t {
    TITLE_LEFT = 0x1,    // title aligned left only, without the top flag
    VALUE_BARE = 0x2,    // value label without the table's background
    SLIDER_FIRST = 0x4,  // slider row before the value field row
};
// What the labels of a table stand on; the last two draw nothing alike.
enum LabelGround : uint8_t { LABELS_FILLED, LABELS_BARE, LABELS_BARE_LIGHTGRAY };

// Pixels in the strip, with x running on across its pages instead of starting again on each: with
// pages of 500, an x of 1027 lies 27 pixels into the third page.
struct Box {
    int16_t x, y, w, h;
};
// One control, from which build() makes three rows. The position of the slider is given but not
// its size, which follows from the kind: 44 by 210 when vertical, 240 by 46 otherwise.
struct Control {
    // Becomes the object name of the slider row alone; the title row has no name, and the value
    // row has one only when noteBox gives it.
    const char* object;
    // Goes to both the value row and the slider row, so the two are bound to the same parameter;
    // the title row gets none.
    const char* parameter;
    const char* title;
    SliderKind kind;
    int16_t sliderX, sliderY;
    Box titleBox;
    Box valueBox;
    const char* noteBox;  // null: the value field is a value label
    uint8_t flags;
};
// A view of one constant array. The count is taken from the array with sizeof in kLayouts, so
// adding a control to an array needs no second edit there.
struct Layout {
    const Control* controls;
    uint8_t count;
    // Must reach past the right edge of the last control. In the Q5 table the rightmost slider
    // starts at 1256 and is 240 wide, ending at 1496 within 1500.
    int16_t width;
    LabelGround labels;
};

// A whole path, unlike the other parameters in these arrays, which begin with "$". build() copies
// both forms into the rows unchanged.
const char kMixBalance[] = "/FX/#SEL_FX/MixBalance:0";
const int kStripHeight = 290;
const uint32_t kTitleFont = 12;
const uint32_t kValueFont = 13;
const uint32_t kAlignOverVertical = Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter;  // 0xA4
const uint32_t kAlignTitleHorizontal = Qt::AlignLeft | Qt::AlignTop;                      // 0x21
const uint32_t kAlignValueHorizontal = Qt::AlignRight | Qt::AlignTop;                     // 0x22
// Bounds kLayouts, m_Rows and the build loop together. Raising it without adding a Layout leaves a
// zeroed entry, which would build a strip of width 0 with no controls.
const int kTableCount = 14;

// The titles' boxes hold their whole title in the program's face; three
// are a few pixels wider for that ("High Damp Freq", "ER/Rev Balance" and
// the Q5 reverbs' "Feedback Gain"), still short of their values' text.
const Control kLayoutRevHD[] = {
    {"RevHD_RoomSize", "$RoomSize", "Room Size", V, 40, 54, {3, 10, 124, 24}, {0, 31, 124, 24}, nullptr, 0},
    {"RevHD_ReverbTime", "$ReverbTime", "Reverb Time", H, 129, 72, {150, 56, 111, 24}, {262, 56, 86, 24}, nullptr, 0},
    {"RevHD_InitialDelay", "$InitialDelay", "Initial Delay", H, 129, 157, {150, 141, 111, 24}, {262, 141, 86, 24}, nullptr, TITLE_LEFT},
    {"RevHD_MixBalance", kMixBalance, "Wet/Dry", V, 416, 53, {376, 9, 124, 24}, {376, 30, 124, 24}, nullptr, 0},
    {"RevHD_HighRatio", "$HighRatio", "High Ratio", H, 506, 31, {527, 15, 100, 24}, {639, 15, 86, 24}, nullptr, 0},
    {"RevHD_HPF", "$HPF", "HPF", H, 509, 115, {527, 99, 100, 24}, {639, 99, 86, 24}, nullptr, 0},
    {"RevHD_LPF", "$LPF", "LPF", H_INV, 509, 200, {527, 184, 100, 24}, {639, 184, 86, 24}, nullptr, 0},
    {"RevHD_HighDampFreq", "$HighDampFreq", "High Damp Freq", H, 754, 31, {775, 15, 140, 24}, {887, 15, 86, 24}, nullptr, 0},
};
// Matches kLayoutRevHD in every position and differs in its first control, "$PlateType" in place
// of "$RoomSize". A move in one array usually belongs in the other too.
const Control kLayoutRevHDPlate[] = {
    {"RevHD_PlateType", "$PlateType", "Plate Type", V, 40, 54, {3, 10, 124, 24}, {0, 31, 124, 24}, nullptr, 0},
    {"RevHD_ReverbTime", "$ReverbTime", "Reverb Time", H, 129, 72, {150, 56, 111, 24}, {262, 56, 86, 24}, nullptr, 0},
    {"RevHD_InitialDelay", "$InitialDelay", "Initial Delay", H, 129, 157, {150, 141, 111, 24}, {262, 141, 86, 24}, nullptr, TITLE_LEFT},
    {"RevHD_MixBalance", kMixBalance, "Wet/Dry", V, 416, 53, {376, 9, 124, 24}, {376, 30, 124, 24}, nullptr, 0},
    {"RevHD_HighRatio", "$HighRatio", "High Ratio", H, 506, 31, {527, 15, 100, 24}, {639, 15, 86, 24}, nullptr, 0},
    {"RevHD_HPF", "$HPF", "HPF", H, 509, 115, {527, 99, 100, 24}, {639, 99, 86, 24}, nullptr, 0},
    {"RevHD_LPF", "$LPF", "LPF", H_INV, 509, 200, {527, 184, 100, 24}, {639, 184, 86, 24}, nullptr, 0},
    {"RevHD_HighDampFreq", "$HighDampFreq", "High Damp Freq", H, 754, 31, {775, 15, 140, 24}, {887, 15, 86, 24}, nullptr, 0},
};
// Serves three effect types, so an edit here shows on all of them. The value box of "ER/Rev
// Balance" gives way to its longer title but keeps the column's right edge: 1394 + 79 and 1387 +
// 86 are both 1473.
const Control kLayoutRevQ5[] = {
    {"RevQ5_ReverbTime", "$ReverbTime", "Reverb Time", H, 129, 72, {150, 56, 111, 24}, {262, 56, 86, 24}, nullptr, 0},
    {"RevQ5_InitialDelay", "$InitialDelay", "Initial Delay", H, 129, 157, {150, 141, 111, 24}, {262, 141, 86, 24}, nullptr, TITLE_LEFT},
    {"RevQ5_MixBalance", kMixBalance, "Wet/Dry", V, 416, 53, {376, 9, 124, 24}, {376, 30, 124, 24}, nullptr, 0},
    {"RevQ5_HighRatio", "$HighRatio", "High Ratio", H, 629, 72, {650, 56, 100, 24}, {762, 56, 86, 24}, nullptr, 0},
    {"RevQ5_Diffusion", "$Diffusion", "Diffusion", H, 629, 157, {650, 141, 100, 24}, {762, 141, 86, 24}, nullptr, 0},
    {"RevQ5_Density", "$Density", "Density", H, 1006, 31, {1027, 15, 100, 24}, {1141, 15, 86, 24}, nullptr, 0},
    {"RevQ5_HPF", "$HPF", "HPF", H, 1006, 115, {1027, 99, 100, 24}, {1143, 99, 86, 24}, nullptr, 0},
    {"RevQ5_LPF", "$LPF", "LPF", H_INV, 1006, 200, {1027, 184, 100, 24}, {1143, 184, 86, 24}, nullptr, 0},
    {"RevQ5_ReverbDelay", "$ReverbDelay", "Reverb Delay", H, 1254, 31, {1275, 15, 120, 24}, {1387, 15, 86, 24}, nullptr, 0},
    {"RevQ5_ERRevBalance", "$ERRevBalance", "ER/Rev Balance", H, 1254, 115, {1275, 99, 137, 24}, {1394, 99, 79, 24}, nullptr, 0},
    {"RevQ5_FeedbackGain", "$FeedbackGain", "Feedback Gain", H_NOM, 1256, 200, {1275, 184, 130, 24}, {1387, 184, 86, 24}, nullptr, 0},
};
// Serves two effect types. "Feedback Gain" takes a wider title and a narrower value than its
// neighbours, and the values still end in line: 908 + 65 and 887 + 86 are both 973.
const Control kLayoutEarlyRef[] = {
    {"ER_Type", "$Type", "Type", V, 40, 53, {0, 9, 124, 24}, {0, 30, 124, 24}, nullptr, 0},
    {"ER_RoomSize", "$RoomSize", "Room Size", H, 129, 115, {150, 99, 111, 24}, {262, 99, 86, 24}, nullptr, 0},
    {"ER_MixBalance", kMixBalance, "Wet/Dry", V, 416, 53, {376, 9, 124, 24}, {376, 30, 124, 24}, nullptr, 0},
    {"ER_Liveness", "$Liveness", "Liveness", H, 506, 31, {527, 15, 111, 24}, {639, 15, 86, 24}, nullptr, 0},
    {"ER_InitialDelay", "$InitialDelay", "Initial Delay", H, 506, 115, {527, 99, 111, 24}, {639, 99, 86, 24}, nullptr, 0},
    {"ER_Density", "$Density", "Density", H, 506, 200, {527, 184, 111, 24}, {639, 184, 86, 24}, nullptr, 0},
    {"ER_Diffusion", "$Diffusion", "Diffusion", H, 754, 31, {775, 15, 111, 24}, {887, 15, 86, 24}, nullptr, 0},
    {"ER_FeedbackGain", "$FeedbackGain", "Feedback Gain", H_NOM, 754, 200, {775, 184, 132, 24}, {908, 184, 65, 24}, nullptr, 0},
    {"ER_HighRatio", "$HighRatio", "High Ratio", H, 1129, 31, {1150, 15, 111, 24}, {1262, 15, 86, 24}, nullptr, 0},
    {"ER_HPF", "$HPF", "HPF", H, 1129, 115, {1150, 99, 111, 24}, {1262, 99, 86, 24}, nullptr, 0},
    {"ER_LPF", "$LPF", "LPF", H_INV, 1129, 200, {1150, 184, 111, 24}, {1262, 184, 86, 24}, nullptr, 0},
};
// "Note" is the control with a note box here, so its value row is a 34 by 20 base widget named
// "BaseMonoDelayNote" instead of a label, while the slider keeps the name "MonoDelay_Note".
const Control kLayoutMonoDelay[] = {
    {"MonoDelay_Delay", "$Delay", "Delay", H, 129, 72, {150, 56, 100, 24}, {262, 56, 86, 24}, nullptr, 0},
    {"MonoDelay_FeedbackGain", "$FeedbackGain", "Feedback Gain", H_NOM, 129, 157, {150, 141, 151, 23}, {302, 141, 46, 23}, nullptr, 0},
    {"MonoDelay_MixBalance", kMixBalance, "Wet/Dry", V, 416, 53, {376, 9, 124, 24}, {376, 30, 124, 24}, nullptr, 0},
    {"MonoDelay_HighRatio", "$HighRatio", "High Ratio", H, 506, 72, {527, 56, 111, 24}, {639, 56, 86, 24}, nullptr, 0},
    {"MonoDelay_Note", "$Note", "Note", H, 506, 157, {527, 141, 110, 24}, {696, 137, 34, 20}, "BaseMonoDelayNote", 0},
    {"MonoDelay_HPF", "$HPF", "HPF", H, 754, 72, {775, 56, 110, 24}, {887, 56, 86, 24}, nullptr, 0},
    {"MonoDelay_LPF", "$LPF", "LPF", H_INV, 754, 157, {775, 141, 110, 24}, {887, 141, 86, 24}, nullptr, 0},
};
// For the two notes the plain name, such as "StereoDelay_NoteL", belongs to the note box and the
// slider carries the "Slider_" prefix. The names within a pair have to stay different, or a search
// by object name could not tell box from slider.
const Control kLayoutStereoDelay[] = {
    {"StereoDelay_DelayL", "$DelayL", "Delay L", H, 129, 72, {150, 56, 111, 24}, {262, 56, 86, 24}, nullptr, 0},
    {"StereoDelay_DelayR", "$DelayR", "Delay R", H, 129, 157, {150, 141, 111, 24}, {262, 141, 86, 24}, nullptr, 0},
    {"StereoDelay_MixBalance", kMixBalance, "Wet/Dry", V, 416, 53, {376, 9, 124, 24}, {376, 30, 124, 24}, nullptr, 0},
    {"StereoDelay_FeedbackGainL", "$FeedbackGainL", "Feedback Gain L", H_NOM, 506, 31, {527, 15, 151, 23}, {679, 15, 46, 23}, nullptr, 0},
    {"StereoDelay_FeedbackGainR", "$FeedbackGainR", "Feedback Gain R", H_NOM, 506, 115, {527, 99, 151, 23}, {679, 99, 46, 23}, nullptr, 0},
    {"StereoDelay_HighRatio", "$HighRatio", "High Ratio", H, 506, 200, {527, 184, 111, 24}, {639, 184, 86, 24}, nullptr, 0},
    {"StereoDelay_HPF", "$HPF", "HPF", H, 754, 31, {775, 15, 110, 24}, {887, 15, 86, 24}, nullptr, 0},
    {"StereoDelay_LPF", "$LPF", "LPF", H_INV, 754, 115, {775, 99, 110, 24}, {887, 99, 86, 24}, nullptr, 0},
    {"Slider_StereoDelay_NoteL", "$NoteL", "Note L", H, 1129, 72, {1150, 56, 100, 24}, {1319, 52, 34, 20}, "StereoDelay_NoteL", 0},
    {"Slider_StereoDelay_NoteR", "$NoteR", "Note R", H, 1129, 157, {1150, 141, 100, 24}, {1319, 137, 34, 20}, "StereoDelay_NoteR", 0},
};
// The longest table: 16 controls give 1 + 3 * 16 + 1 = 50 rows. Its last column of sliders starts
// at 1754 and ends at 1994, just inside the width of 2000.
const Control kLayoutDelayLcr[] = {
    {"DelayLcr_DelayL", "$DelayL", "Delay L", H, 129, 31, {150, 15, 110, 24}, {262, 15, 86, 24}, nullptr, 0},
    {"DelayLcr_DelayC", "$DelayC", "Delay C", H, 129, 115, {150, 99, 110, 24}, {262, 99, 86, 24}, nullptr, 0},
    {"DelayLcr_DelayR", "$DelayR", "Delay R", H, 129, 200, {150, 184, 110, 24}, {262, 184, 86, 24}, nullptr, 0},
    {"DelayLcr_MixBalance", kMixBalance, "Wet/Dry", V, 416, 53, {376, 9, 124, 24}, {376, 30, 124, 24}, nullptr, 0},
    {"DelayLcr_DelayFeedback", "$DelayFeedback", "Delay FB", H, 506, 31, {527, 15, 110, 24}, {639, 15, 86, 24}, nullptr, 0},
    {"DelayLcr_FeedbackGain", "$FeedbackGain", "Feedback Gain", H_NOM, 506, 115, {527, 99, 151, 23}, {679, 99, 46, 23}, nullptr, 0},
    {"DelayLcr_HighRatio", "$HighRatio", "High Ratio", H, 506, 200, {527, 184, 110, 24}, {639, 184, 86, 24}, nullptr, 0},
    {"DelayLcr_HPF", "$HPF", "HPF", H, 754, 31, {775, 15, 110, 24}, {887, 15, 86, 24}, nullptr, 0},
    {"DelayLcr_LPF", "$LPF", "LPF", H_INV, 754, 115, {775, 99, 110, 24}, {887, 99, 86, 24}, nullptr, 0},
    {"DelayLcr_LevelL", "$LevelL", "Level L", V_NOM, 1102, 53, {1062, 9, 124, 24}, {1062, 30, 124, 24}, nullptr, 0},
    {"DelayLcr_LevelC", "$LevelC", "Level C", V_NOM, 1227, 53, {1187, 9, 124, 24}, {1187, 30, 124, 24}, nullptr, 0},
    {"DelayLcr_LevelR", "$LevelR", "Level R", V_NOM, 1352, 53, {1312, 9, 124, 24}, {1312, 30, 124, 24}, nullptr, 0},
    {"Slider_DelayLcr_NoteL", "$NoteL", "Note L", H, 1506, 72, {1527, 56, 100, 24}, {1696, 52, 34, 20}, "DelayLcr_NoteL", 0},
    {"Slider_DelayLcr_NoteC", "$NoteC", "Note C", H, 1506, 157, {1527, 141, 100, 24}, {1696, 137, 34, 20}, "DelayLcr_NoteC", 0},
    {"Slider_DelayLcr_NoteR", "$NoteR", "Note R", H, 1754, 72, {1775, 56, 100, 24}, {1944, 52, 34, 20}, "DelayLcr_NoteR", 0},
    {"Slider_DelayLcr_NoteFeedback", "$NoteFeedback", "Note FB", H, 1754, 157, {1775, 141, 100, 24}, {1944, 137, 34, 20}, "DelayLcr_NoteFeedback", 0},
};
// The HPF and LPF values carry VALUE_BARE, the one use of that flag. Their titles still take the
// ground of the table, since the flag is read for the value label only.
const Control kLayoutEcho[] = {
    {"Echo_DelayL", "$DelayL", "Delay L", H, 129, 72, {150, 56, 110, 24}, {262, 56, 86, 24}, nullptr, 0},
    {"Echo_DelayR", "$DelayR", "Delay R", H, 129, 157, {150, 141, 110, 24}, {262, 141, 86, 24}, nullptr, 0},
    {"Echo_MixBalance", kMixBalance, "Wet/Dry", V, 416, 53, {376, 9, 124, 24}, {376, 30, 124, 24}, nullptr, 0},
    {"Echo_DelayFeedbackL", "$DelayFeedbackL", "Delay FB L", H, 506, 31, {527, 15, 110, 24}, {639, 15, 86, 24}, nullptr, 0},
    {"Echo_DelayFeedbackR", "$DelayFeedbackR", "Delay FB R", H, 506, 115, {527, 99, 110, 24}, {639, 99, 86, 24}, nullptr, 0},
    {"Echo_HighRatio", "$HighRatio", "High Ratio", H, 506, 200, {527, 184, 110, 24}, {639, 184, 86, 24}, nullptr, 0},
    {"Echo_FeedbackGainL", "$FeedbackGainL", "Feedback Gain L", H_NOM, 754, 31, {775, 15, 151, 23}, {927, 15, 46, 23}, nullptr, 0},
    {"Echo_FeedbackGainR", "$FeedbackGainR", "Feedback Gain R", H_NOM, 754, 115, {775, 99, 151, 23}, {927, 99, 46, 23}, nullptr, 0},
    {"Echo_CrossFeedbackGain", "$CrossFeedbackGain", "XFeedback Gain", H_NOM, 754, 200, {775, 184, 151, 23}, {927, 184, 46, 23}, nullptr, 0},
    {"Slider_Echo_NoteL", "$NoteL", "Note L", H, 1006, 31, {1027, 15, 110, 24}, {1196, 11, 34, 20}, "Echo_NoteL", 0},
    {"Slider_Echo_NoteR", "$NoteR", "Note R", H, 1006, 115, {1027, 99, 110, 24}, {1196, 95, 34, 20}, "Echo_NoteR", 0},
    {"Slider_Echo_NoteFeedbackL", "$NoteFeedbackL", "Note FBL", H, 1006, 200, {1027, 184, 110, 24}, {1196, 180, 34, 20}, "Echo_NoteFeedbackL", 0},
    {"Slider_Echo_HPF", "$HPF", "HPF", H, 1254, 31, {1275, 15, 110, 24}, {1387, 15, 86, 24}, nullptr, VALUE_BARE},
    {"Slider_Echo_LPF", "$LPF", "LPF", H_INV, 1254, 115, {1275, 99, 110, 24}, {1387, 99, 86, 24}, nullptr, VALUE_BARE},
    {"Slider_Echo_NoteFeedbackR", "$NoteFeedbackR", "Note FBR", H, 1256, 200, {1275, 184, 110, 24}, {1444, 180, 34, 20}, "Echo_NoteFeedbackR", 0},
};
// Has the same geometry as kLayoutMonoDelay, control for control; the object names and the note
// box name are what differ.
const Control kLayoutPingPongDelay[] = {
    {"PingPongDelay_Delay", "$Delay", "Delay", H, 129, 72, {150, 56, 100, 24}, {262, 56, 86, 24}, nullptr, 0},
    {"PingPongDelay_FeedbackGain", "$FeedbackGain", "Feedback Gain", H_NOM, 129, 157, {150, 141, 151, 23}, {302, 141, 46, 23}, nullptr, 0},
    {"PingPongDelay_MixBalance", kMixBalance, "Wet/Dry", V, 416, 53, {376, 9, 124, 24}, {376, 30, 124, 24}, nullptr, 0},
    {"PingPongDelay_HighRatio", "$HighRatio", "High Ratio", H, 506, 72, {527, 56, 111, 24}, {639, 56, 86, 24}, nullptr, 0},
    {"PingPongDelay_Note", "$Note", "Note", H, 506, 157, {527, 141, 110, 24}, {696, 137, 34, 20}, "BasePingPongDelayNote", 0},
    {"PingPongDelay_HPF", "$HPF", "HPF", H, 754, 72, {775, 56, 110, 24}, {887, 56, 86, 24}, nullptr, 0},
    {"PingPongDelay_LPF", "$LPF", "LPF", H_INV, 754, 157, {775, 141, 110, 24}, {887, 141, 86, 24}, nullptr, 0},
};
// The order here is the order of the rows and need not follow the screen: AM Depth comes first, as
// rows 1 to 3, although it sits lowest in its column at y 200. Sorting the entries by position
// would renumber the rows.
const Control kLayoutChorus[] = {
    {"Chorus_AMDepth", "$AMDepth", "AM Depth", H, 129, 200, {150, 184, 111, 24}, {261, 184, 86, 24}, nullptr, 0},
    {"Chorus_MixBalance", kMixBalance, "Wet/Dry", V, 416, 53, {376, 9, 124, 24}, {376, 30, 124, 24}, nullptr, 0},
    {"Chorus_Frequency", "$Frequency", "Frequency", H, 129, 31, {150, 15, 111, 24}, {261, 15, 86, 24}, nullptr, 0},
    {"Chorus_PMDepth", "$PMDepth", "PM Depth", H, 129, 115, {150, 99, 111, 24}, {261, 99, 86, 24}, nullptr, 0},
    {"Chorus_ModDelay", "$ModDelay", "MOD. Delay", H, 629, 72, {650, 56, 111, 24}, {761, 56, 86, 24}, nullptr, 0},
    {"Slider_ Chorus_Note", "$Note", "Note", H, 629, 157, {650, 141, 111, 24}, {819, 133, 34, 24}, "Chorus_Note", 0},
};
// The note is the one control with SLIDER_FIRST, so its rows run title, slider, note box. Code
// that finds a row by counting has to allow for that.
const Control kLayoutFlange[] = {
    {"FLANGE_Frequency", "$Frequency", "Frequency", H, 129, 31, {150, 15, 111, 24}, {262, 15, 86, 24}, nullptr, 0},
    {"FLANGE_Depth", "$Depth", "Depth", H, 129, 115, {150, 99, 111, 24}, {262, 99, 86, 24}, nullptr, 0},
    {"FLANGE_MixBalance", kMixBalance, "Wet/Dry", V, 416, 53, {376, 9, 124, 24}, {376, 30, 124, 24}, nullptr, 0},
    {"FLANGE_FeedbackGain", "$FeedbackGain", "Feedback Gain", H_NOM, 129, 200, {150, 184, 132, 24}, {282, 184, 65, 24}, nullptr, 0},
    {"FLANGE_ModDelay", "$ModDelay", "MOD. Delay", H, 629, 72, {650, 56, 111, 24}, {761, 56, 86, 24}, nullptr, 0},
    {"Slider_FLANGE_Note", "$Note", "Note", H, 629, 157, {650, 141, 111, 24}, {819, 133, 34, 24}, "Flange_Note", SLIDER_FIRST},
};
// The Wet/Dry slider starts at y 54 here, one pixel lower than in the other tables; with its
// height of 210 it ends at 264, within the strip's 290.
const Control kLayoutSymphonic[] = {
    {"Symphonic_Frequency", "$Frequency", "Frequency", H, 129, 72, {150, 56, 111, 24}, {261, 56, 86, 24}, nullptr, 0},
    {"Symphonic_Depth", "$Depth", "Depth", H, 129, 157, {150, 141, 111, 24}, {261, 141, 86, 24}, nullptr, 0},
    {"Symphonic_MixBalance", kMixBalance, "Wet/Dry", V, 416, 54, {376, 9, 124, 24}, {376, 30, 124, 24}, nullptr, 0},
    {"Symphonic_ModDelay", "$ModDelay", "MOD. Delay", H, 629, 72, {650, 56, 111, 24}, {762, 56, 86, 24}, nullptr, 0},
    {"Slicer_Symphonic_Note", "$Note", "Note", H, 629, 157, {650, 141, 111, 24}, {819, 133, 34, 24}, "Symphonic_Note", 0},
};
// The note box is 24 high at y 175, so it stands above the line of its title at y 184 and ends at
// 199, one pixel before its slider begins at 200.
const Control kLayoutPhaser[] = {
    {"Phaser_Frequency", "$Frequency", "Frequency", H, 129, 31, {150, 15, 111, 24}, {262, 15, 86, 24}, nullptr, 0},
    {"Phaser_Depth", "$Depth", "Depth", H, 129, 115, {150, 99, 111, 24}, {262, 99, 86, 24}, nullptr, 0},
    {"Phaser_MixBalance", kMixBalance, "Wet/Dry", V, 416, 53, {376, 9, 124, 24}, {376, 30, 124, 24}, nullptr, 0},
    {"Phaser_FeedbackGain", "$FeedbackGain", "Feedback Gain", H_NOM, 129, 200, {150, 184, 132, 24}, {283, 184, 65, 24}, nullptr, 0},
    {"Phaser_Stage", "$Stage", "Stage", H, 506, 200, {527, 184, 111, 24}, {638, 184, 86, 24}, nullptr, 0},
    {"Phaser_HPF", "$HPF", "HPF", H, 754, 31, {775, 15, 111, 24}, {887, 15, 86, 24}, nullptr, 0},
    {"Phaser_LPF", "$LPF", "LPF", H_INV, 754, 115, {775, 99, 111, 24}, {887, 99, 86, 24}, nullptr, 0},
    {"Slider_Phaser_Note", "$Note", "Note", H, 754, 200, {775, 184, 111, 24}, {944, 175, 34, 24}, "Phaser_Note", 0},
};
// Wet/Dry is V_NOM in this table and V in all the others, so here its slider carries the nominal
// mark. The first page has no vertical slider and takes two horizontal columns, at 6 and 254, the
// second ending at 494.
const Control kLayoutDualPitch[] = {
    {"Slider_DualPitch_Pitch1", "$Pitch1", "Pitch 1", H_NOM, 6, 31, {27, 15, 110, 24}, {139, 15, 86, 24}, nullptr, 0},
    {"Slider_DualPitch_Fine1", "$Fine1", "Fine 1", H_NOM, 6, 115, {27, 99, 110, 24}, {139, 99, 86, 24}, nullptr, 0},
    {"Slider_DualPitch_Pan1", "$Pan1", "Pan 1", H_NOM, 6, 200, {27, 184, 110, 24}, {139, 184, 86, 24}, nullptr, 0},
    {"Slider_DualPitch_Pitch2", "$Pitch2", "Pitch 2", H_NOM, 254, 31, {275, 15, 110, 24}, {387, 15, 86, 24}, nullptr, 0},
    {"Slider_DualPitch_Fine2", "$Fine2", "Fine 2", H_NOM, 254, 115, {275, 99, 110, 24}, {387, 99, 86, 24}, nullptr, 0},
    {"Slider_DualPitch_Pan2", "$Pan2", "Pan 2", H_NOM, 254, 200, {275, 184, 110, 24}, {387, 184, 86, 24}, nullptr, 0},
    {"Slider_DualPitch_Level1", "$Level1", "Level 1", V_NOM, 602, 53, {562, 9, 124, 24}, {562, 30, 124, 24}, nullptr, 0},
    {"Slider_DualPitch_Level2", "$Level2", "Level 2", V_NOM, 727, 53, {687, 9, 124, 24}, {687, 30, 124, 24}, nullptr, 0},
    {"Slider_DualPitch_WetDry", kMixBalance, "Wet/Dry", V_NOM, 852, 53, {812, 9, 124, 24}, {812, 30, 124, 24}, nullptr, 0},
    {"Slider_DualPitch_Delay1", "$Delay1", "Delay 1", H, 1006, 31, {1027, 15, 110, 24}, {1139, 15, 86, 24}, nullptr, 0},
    {"Slider_DualPitch_FeedbackGain1", "$FeedbackGain1", "Feedback Gain 1", H_NOM, 1006, 115, {1027, 99, 151, 23}, {1179, 99, 46, 23}, nullptr, 0},
    {"Slider_DualPitch_Delay2", "$Delay2", "Delay 2", H, 1254, 31, {1275, 15, 110, 24}, {1387, 15, 86, 24}, nullptr, 0},
    {"Slider_DualPitch_FeedbackGain2", "$FeedbackGain2", "Feedback Gain 2", H_NOM, 1254, 115, {1275, 99, 151, 23}, {1427, 99, 46, 23}, nullptr, 0},
    {"Slider_DualPitch_Note1", "$Note1", "Note 1", H, 1629, 72, {1650, 56, 100, 24}, {1819, 52, 34, 20}, "DualPitch_Note1", 0},
    {"Slider_DualPitch_Note2", "$Note2", "Note 2", H, 1629, 157, {1650, 141, 100, 24}, {1819, 137, 34, 20}, "DualPitch_Note2", 0},
};

// By table, in list order.
const Layout kLayouts[kTableCount] = {
    {kLayoutRevHD, sizeof kLayoutRevHD / sizeof kLayoutRevHD[0], 1000, LABELS_FILLED},
    {kLayoutRevHDPlate, sizeof kLayoutRevHDPlate / sizeof kLayoutRevHDPlate[0], 1000, LABELS_FILLED},
    {kLayoutRevQ5, sizeof kLayoutRevQ5 / sizeof kLayoutRevQ5[0], 1500, LABELS_FILLED},
    {kLayoutEarlyRef, sizeof kLayoutEarlyRef / sizeof kLayoutEarlyRef[0], 1500, LABELS_BARE},
    {kLayoutMonoDelay, sizeof kLayoutMonoDelay / sizeof kLayoutMonoDelay[0], 1000, LABELS_FILLED},
    {kLayoutStereoDelay, sizeof kLayoutStereoDelay / sizeof kLayoutStereoDelay[0], 1500, LABELS_FILLED},
    {kLayoutDelayLcr, sizeof kLayoutDelayLcr / sizeof kLayoutDelayLcr[0], 2000, LABELS_FILLED},
    {kLayoutEcho, sizeof kLayoutEcho / sizeof kLayoutEcho[0], 1500, LABELS_FILLED},
    {kLayoutPingPongDelay, sizeof kLayoutPingPongDelay / sizeof kLayoutPingPongDelay[0], 1000, LABELS_FILLED},
    {kLayoutChorus, sizeof kLayoutChorus / sizeof kLayoutChorus[0], 1000, LABELS_BARE_LIGHTGRAY},
    {kLayoutFlange, sizeof kLayoutFlange / sizeof kLayoutFlange[0], 1000, LABELS_BARE},
    {kLayoutSymphonic, sizeof kLayoutSymphonic / sizeof kLayoutSymphonic[0], 1000, LABELS_BARE},
    {kLayoutPhaser, sizeof kLayoutPhaser / sizeof kLayoutPhaser[0], 1000, LABELS_BARE},
    {kLayoutDualPitch, sizeof kLayoutDualPitch / sizeof kLayoutDualPitch[0], 2000, LABELS_FILLED},
};

// Table of each effect type.
const uint8_t kTableOfType[EffectType::TYPE_NUM] = {0, 0, 1, 2, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

// The one test of direction, used for the slider record, the row size and the label alignment
// alike. A new vertical kind has to be added here, or it would be laid out as a horizontal one.
bool vertical(SliderKind kind) { return kind == V || kind == V_NOM; }

// Makes the part of a slider record that depends on the kind. The record starts out zeroed, so a
// field not assigned below stays zero or null; the nominal mark lies outside it, in SliderData,
// and is set by the constructor of Tables.
UIWidgets::PASlider2Data sliderRecord(SliderKind kind) {
    const bool v = vertical(kind);
    UIWidgets::PASlider2Data s = {};
    s.orientation = v ? 2u : 1u;
    s.bar = {KVariant(0u), Paint::IMAGE_TYPE_PIXMAP, v ? ":/Common/Slider/sld_bar_v_fg" : ":/Common/Slider/sld_bar_h_fg"};
    s.background = {KVariant(0u), Paint::IMAGE_TYPE_PIXMAP,
                    v ? ":/Common/Slider/sld_bar_v_bg" : ":/Common/Slider/sld_bar_h_bg"};
    // The knob is as broad as the slider row across its travel: build() makes vertical rows 44
    // wide and horizontal rows 46 high. Change these sizes together with the ones there.
    s.knobWidth = 44;
    s.knobHeight = 46;
    s.scrollWaitTime = 0;
    s.fineAdjust = true;
    s.dragRatio = 1.0f;
    s.knob = {KVariant(0u),          0, "white", nullptr, nullptr, Paint::IMAGE_TYPE_PIXMAP,
              ":/Common/Slider/sld_knob_dot", ":/Common/Slider/sld_knob_dot_handled"};
    s.useModel = true;
    s.text = "";
    s.textAlignment = Qt::AlignCenter;
    s.knobEnable = true;
    // H_INV is told apart from H by this value alone. In the arrays above, the LPF controls use it
    // and no others do.
    s.sliderKind = kind == H_INV ? 3u : 0u;
    return s;
}

// Owns the rows and every record they point to. The rows hold addresses of members, so a copy of
// this object would have rows that still point into the one it was copied from; keep to the single
// static instance in tables().
class Tables {
public:
    // Sets up the shared records, then builds the rows, and takes the row addresses last. The
    // order matters for the final loop: a vector's data() is settled only once build() has filled
    // it.
    Tables() {
        m_Strip.state = {KVariant(0u), Paint::IMAGE_TYPE_NONE, nullptr};
        m_NoteBox.state = {KVariant(0u), Paint::IMAGE_TYPE_COLOR, "lightgray"};
        for (int k = 0; k < SLIDER_KIND_COUNT; ++k) {
            // One record per kind serves all sliders of that kind in all tables, so a change to it
            // reaches every strip and cannot be made for a single control.
            m_Sliders[k].slider = sliderRecord((SliderKind)k);
            m_Sliders[k].focusType = 1;
            m_Sliders[k].nominalMark = k == H_NOM || k == V_NOM;
        }
        for (int t = 0; t < kTableCount; ++t) build(kLayouts[t], m_Rows[t]);
        // Types with the same table number get the same pointer: entries 0 and 1 are equal, as are
        // 3 to 5 and 6 to 7. A table pointer therefore does not identify the effect type.
        for (int type = 0; type < EffectType::TYPE_NUM; ++type) list[type] = m_Rows[kTableOfType[type]].data();
    }

    const Row* list[EffectType::TYPE_NUM];

private:
    // Fills one row. The flag `slider` makes the row both clickable and focusable, so titles,
    // values and note boxes are neither.
    static Row row(uint32_t type, const char* name, int x, int y, int w, int h, const char* parameter,
                   bool slider, const void* record) {
        Row r = {};
        r.type = type;
        r.objectName = name;
        r.x = x;
        r.y = y;
        r.width = w;
        r.height = h;
        r.parameterName0 = parameter;
        r.clickable = slider;
        r.focusable = slider;
        r.toolTip = nullptr;
        r.helpId = nullptr;
        // Stored without its type, so the compiler cannot check it against `type`. The callers
        // pair WT_BASE with PABaseData, WT_LABEL with PALabelData and WT_SLIDER with SliderData.
        r.data = record;
        return r;
    }

    // Adds a label record and returns its address for a row to keep. Appending to a deque leaves
    // earlier elements where they are; in a vector, growth would move them and leave the rows
    // already built with dangling pointers.
    const UIWidgets::PALabelData* label(bool value, uint32_t alignment, const char* title, LabelGround ground) {
        UIWidgets::PALabelData d = {};
        // Set for values and clear for titles: a title shows the fixed text given here, while a
        // value is passed an empty title and is marked to use the model.
        d.useModel = value;
        d.fontId = value ? kValueFont : kTitleFont;
        d.textColor = value ? "white" : "#bebebe";
        d.alignment = alignment;
        d.title = title;
        // Covers each LabelGround. A ground added to the enum without a case here would leave the
        // background zeroed.
        switch (ground) {
        case LABELS_FILLED: d.background = {KVariant(0u), Paint::IMAGE_TYPE_COLOR, "transparent"}; break;
        case LABELS_BARE: d.background = {KVariant(0u), Paint::IMAGE_TYPE_NONE, nullptr}; break;
        case LABELS_BARE_LIGHTGRAY: d.background = {KVariant(0u), Paint::IMAGE_TYPE_NONE, "lightgray"}; break;
        }
        m_Labels.push_back(d);
        return &m_Labels.back();
    }

    // Expands one layout into `rows`, which must be empty on entry because rows are only appended.
    // Label records are added on the way, one per title and one per value that is not a note box:
    // 13 for the 7 controls of the mono delay.
    void build(const Layout& layout, std::vector<Row>& rows) {
        // The exact final size, so the vector does not grow while it is filled: 7 controls give 1
        // + 21 + 1 = 23 rows.
        rows.reserve(1 + 3u * layout.count + 1);
        rows.push_back(row(OrvaneWidgetFactory::WT_BASE, nullptr, 0, 0, layout.width, kStripHeight, nullptr, false,
                           &m_Strip));
        for (unsigned i = 0; i < layout.count; ++i) {
            const Control& c = layout.controls[i];
            const bool v = vertical(c.kind);
            // The vertical test comes first and overrides TITLE_LEFT. Among horizontal titles the
            // flag gives 0x1, as for "Initial Delay" in the reverb tables, and the others get
            // 0x21.
            const uint32_t titleAlign =
                v ? kAlignOverVertical : (c.flags & TITLE_LEFT) != 0 ? (uint32_t)Qt::AlignLeft : kAlignTitleHorizontal;
            rows.push_back(row(OrvaneWidgetFactory::WT_LABEL, nullptr, c.titleBox.x, c.titleBox.y, c.titleBox.w, c.titleBox.h,
                               nullptr, false, label(false, titleAlign, c.title, layout.labels)));
            // Either form carries the parameter. A note box is a named base widget with the shared
            // light grey record; a value label has no name and gets a record of its own, since its
            // alignment and ground depend on the control.
            const Row value =
                c.noteBox != nullptr
                    ? row(OrvaneWidgetFactory::WT_BASE, c.noteBox, c.valueBox.x, c.valueBox.y, c.valueBox.w, c.valueBox.h,
                          c.parameter, false, &m_NoteBox)
                    : row(OrvaneWidgetFactory::WT_LABEL, nullptr, c.valueBox.x, c.valueBox.y, c.valueBox.w, c.valueBox.h,
                          c.parameter, false,
                          label(true, v ? kAlignOverVertical : kAlignValueHorizontal, "",
                                (c.flags & VALUE_BARE) != 0 ? LABELS_BARE : layout.labels));
            // The size comes from the kind and the record is shared through the same kind, so
            // orientation and shape cannot disagree.
            const Row slider = row(OrvaneWidgetFactory::WT_SLIDER, c.object, c.sliderX, c.sliderY, v ? 44 : 240,
                                   v ? 210 : 46, c.parameter, true, &m_Sliders[c.kind]);
            // Swaps the last two rows of the control; the title stays first in both cases, and the
            // control still takes three rows.
            if ((c.flags & SLIDER_FIRST) != 0) {
                rows.push_back(slider);
                rows.push_back(value);
            } else {
                rows.push_back(value);
                rows.push_back(slider);
            }
        }
        // The end mark. Callers receive a bare pointer without a length, so a walk over the table
        // has nothing else to stop at.
        rows.push_back(Row{});
    }

    // Shared by row 0 of every table; its state has no image and no colour.
    UIWidgets::PABaseData m_Strip;
    UIWidgets::PABaseData m_NoteBox;
    OrvaneWidgetFactory::SliderData m_Sliders[SLIDER_KIND_COUNT];
    std::deque<UIWidgets::PALabelData> m_Labels;  // stable addresses
    // Must not be changed after the constructor: `list` and the callers hold pointers to the first
    // elements, and growth would move the rows.
    std::vector<Row> m_Rows[kTableCount];
};

// The static is initialised once, on the first call, and later calls return the same object. Table
// pointers obtained at different times can therefore be compared and kept.
const Tables& tables() {
    static const Tables t;
    return t;
}

}  // namespace
}  // namespace fxlayout

// The array has TYPE_NUM entries and no end mark, and the caller's index is not checked;
// getEffectLayoutTable() does the same lookup with a range check.
const OrvaneWidgetFactory::WidgetData* const* EffectLayoutTableList() { return fxlayout::tables().list; }

const OrvaneWidgetFactory::WidgetData* getEffectLayoutTable(EffectType::TypeEnum type) {
    // The range check has to come before the lookup, as a value such as TYPE_NONE may be no valid
    // index.
    return type >= 0 && type < EffectType::TYPE_NUM ? fxlayout::tables().list[type] : nullptr;
}

}  // namespace ORVANE
