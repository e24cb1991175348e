/*
 * Builds the screen of one effect from tables of widget rows and keeps it in step with the model.
 * The constructor has the factory create the background, then the frame table that getTable puts
 * together for the effect type, then the page tabs, and only after that looks up children by name
 * and binds model slots. Later changes arrive in modelValueChanged, which refreshes the
 * background, the tempo labels or the BPM text. The frame table and the page strip are file-level
 * data that each getTable call rewrites, so a table has to be turned into widgets before the next
 * call. Page changes go through setPage, which moves the scroll area and the tab looks together.
 */
#include "OrvaneGUI/Common/Widget_Fx.h"

#include <string.h>

#include <memory>
#include <new>
#include <string>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/EffectLayoutTables.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace fxscreen {
namespace {

typedef OrvaneWidgetFactory WF;
typedef WF::WidgetData Row;
using UIWidgets::PAButton;
typedef UIWidgets::PaintStateInfo Paint;

const int kStripHeight = 290;
const int kTabWidth = 56;
const int kTabHeight = 42;
// The scroll area ends at 97 + 290 = 387, so the tabs start 16 px above its lower edge; they are
// created after it and therefore lie in front.
const int kTabY = 371;
const int kTabSpan = 496;
const unsigned kLeftAligned = Qt::AlignLeft | Qt::AlignVCenter;

const UIWidgets::PABaseData kTop = {{KVariant(0), Paint::IMAGE_TYPE_PIXMAP, ":/FX/Fx_bg_top"}};
// Both looks share icon and ground and differ in text colour only. Its row is not clickable, so
// the key just shows a state; the jump key beside it takes the taps.
const UIWidgets::PAButtonData kRecallSafe = {
    PAButton::Push,
    false,
    "R Safe",
    kCentred,
    2,
    {{KVariant(0), 13, "white", ":/Common/Icon/icon_recallsafe", ":/Common/Icon/icon_recallsafe",
      Paint::IMAGE_TYPE_PIXMAP, ":/Common/Background/bg_frame_static_black",
      ":/Common/Background/bg_frame_static_black"},
     {KVariant(1), 13, "#80BF12", ":/Common/Icon/icon_recallsafe", ":/Common/Icon/icon_recallsafe",
      Paint::IMAGE_TYPE_PIXMAP, ":/Common/Background/bg_frame_static_black",
      ":/Common/Background/bg_frame_static_black"}},
    0};
// Used by both ButtonLaunchRSafe and ButtonEffectType. The count of 1 goes with the empty second
// look.
const UIWidgets::PAButtonData kJump = {
    PAButton::Push,
    false,
    "",
    kCentred,
    1,
    {{KVariant(0), 13, "white", nullptr, nullptr, Paint::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_jump_off",
      ":/Common/Button/bt_jump_off_handled"},
     {}},
    0};
const UIWidgets::PAButtonData kMuteSafe = {
    PAButton::ToggleOnRelease,
    true,
    "M Safe",
    kCentred,
    2,
    {{KVariant(0), 13, "#a6a6a6", ":/Common/Icon/icon_mutesafe", ":/Common/Icon/icon_mutesafe_handled",
      Paint::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "white", ":/Common/Icon/icon_mutesafe", ":/Common/Icon/icon_mutesafe_handled",
      Paint::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_lightgreen", ":/Common/Button/bt_lightgreen_handled"}},
    0};
const UIWidgets::PALabelData kSelectEffect = {
    false, 13, "white", kCentred, "", {KVariant(0), Paint::IMAGE_TYPE_PIXMAP, ":/Common/Fx/Fx_bg_rev"}};
const UIWidgets::PALabelData kLibraryName = {
    false, 12, "#FFFFFF", kLeftAligned, "Library Name", {KVariant(0), Paint::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kTypeName = {
    false, 12, "#FFFFFF", kLeftAligned, "", {KVariant(0), Paint::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PAButtonData kSync = {
    PAButton::ToggleOnRelease,
    true,
    "Sync",
    kCentred,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, Paint::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_off",
      ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, Paint::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_on",
      ":/Common/Button/bt_on_handled"}},
    0};
const UIWidgets::PALabelData kBPM = {
    false, 10, "#bebebe", kCentred, "BPM", {KVariant(0), Paint::IMAGE_TYPE_NONE, nullptr}};
// The title is empty because paintLabelBPMVAlue writes it each time the label is about to be
// painted.
const UIWidgets::PALabelData kBPMValue = {
    false, 13, "#FFFFFF", kCentred, "", {KVariant(0), Paint::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PAScrollAreaData kContentArea = {Qt::Horizontal, Widget_Fx::PageWidth,
                                                   UIWidgets::PAScrollArea::AdjustAnimation};
const UIWidgets::PABaseData kStripGround = {{KVariant(0), Paint::IMAGE_TYPE_NONE, nullptr}};
// Starts without a picture; setBackground adds the one that fits the effect type and the bypass
// state.
const UIWidgets::PABaseData kBackGround = {{KVariant(0), Paint::IMAGE_TYPE_NONE, nullptr}};

// row(type, name, x, y, w, h, parameter, clickable, record, children)
constexpr Row frameRow(uint32_t type, const char* name, int x, int y, int w, int h, const char* parameter,
                       bool clickable, const void* record, uint32_t tag = 0, bool opaque = false,
                       const Row* children = nullptr) {
    // The values are positional, so their order must follow the fields of WidgetData; the fields a
    // frame row does not need are fixed here.
    return Row{type,  name,  tag,     x,       y,       w,      h,      parameter, nullptr, nullptr, clickable,
               false, opaque, nullptr, nullptr, record, children};
}

// Must equal the number of rows written out in EffectFrameTable, since getTable starts appending
// at this index. Too small a number would overwrite header rows; too large a one would leave an
// empty row that ends the table early.
const unsigned kHeaderRows = 8;
// Appended for tempo types only. The empty last row is the stop mark for attachTble and is not
// copied along.
const Row kTempoRows[] = {
    frameRow(WF::WT_BUTTON, nullptr, 447, 5, 66, 42, "$SyncOn", true, &kSync),
    frameRow(WF::WT_LABEL, "LabelBPM", 450, 67, 26, 16, nullptr, false, &kBPM),
    frameRow(WF::WT_LABEL, "LabelBPMValue", 477, 61, 36, 24, nullptr, false, &kBPMValue),
    Row{}};
// Its child table is set by getTable.
Row EffectPageStrip[] = {frameRow(WF::WT_BASE, nullptr, 0, 0, 0, kStripHeight, nullptr, true, &kStripGround, 0, true),
                         Row{}};
// Points at the one EffectPageStrip, so whatever getTable last wrote there is what the scroll area
// gets as its content.
const Row kScrollAreaRows[] = {frameRow(WF::WT_SCROLL_AREA, "BASE_MAIN_CONTENT", 0, 97, 500, kStripHeight, nullptr,
                                        false, &kContentArea, Widget_Fx::kScrollAreaTag, false, EffectPageStrip),
                               Row{}};
// The header, then room for the tempo rows, the scroll area and the end row.
Row EffectFrameTable[kHeaderRows + 3 + 1 + 1] = {
    frameRow(WF::WT_BASE, "BaseTop", 0, 0, 597, 97, nullptr, false, &kTop),
    frameRow(WF::WT_BUTTON, "RSafe", 289, 9, 140, 36, nullptr, false, &kRecallSafe),
    frameRow(WF::WT_BUTTON, "ButtonLaunchRSafe", 386, 3, 52, 51, nullptr, true, &kJump),
    frameRow(WF::WT_BUTTON, "MSafe", 287, 50, 144, 42, "/Setup/MuteSafe:0/#SEL_MSAFE_FXTYPE/On:0", true, &kMuteSafe),
    frameRow(WF::WT_LABEL, "BaseMainSelectEffect", 23, 17, 98, 66, nullptr, true, &kSelectEffect),
    frameRow(WF::WT_BUTTON, "ButtonEffectType", 100, 15, 26, 29, nullptr, true, &kJump),
    frameRow(WF::WT_LABEL, "LibraryName", 131, 21, 155, 24, nullptr, false, &kLibraryName),
    frameRow(WF::WT_LABEL, "TypeName", 131, 52, 155, 24, nullptr, false, &kTypeName),
};
// A table of its own, created before the frame table, so that the ground lies behind the scroll
// area, which covers the same rectangle.
const Row EffectBackgroundTable[] = {
    frameRow(WF::WT_BASE, "BackGround", 0, 97, 500, kStripHeight, nullptr, false, &kBackGround), Row{}};

// Indexed by the note number of the model value, so the order is fixed; noteImage holds the
// matching limit of 15.
const char* const EffectNotePictures[15] = {
    ":/FX/FX_icon_note_dashedline",   ":/FX/FX_icon_note_32nd3",    ":/FX/FX_icon_note_16th3",
    ":/FX/FX_icon_note_16th",         ":/FX/FX_icon_note_8th3",     ":/FX/FX_icon_note_dotted16",
    ":/FX/FX_icon_note_8th",          ":/FX/FX_icon_note_quarter3", ":/FX/FX_icon_note_dotted8th",
    ":/FX/FX_icon_note_quarter",      ":/FX/FX_icon_note_dottedquarter", ":/FX/FX_icon_note_half",
    ":/FX/FX_icon_note_dottedhalf",   ":/FX/FX_icon_note_whole",    ":/FX/FX_icon_note_tie"};

// By type from MONO DELAY on; null-terminated.
const char* const kNoteMonoDelay[] = {"BaseMonoDelayNote", nullptr};
const char* const kNoteStereoDelay[] = {"StereoDelay_NoteL", "StereoDelay_NoteR", nullptr};
const char* const kNoteDelayLcr[] = {"DelayLcr_NoteL", "DelayLcr_NoteC", "DelayLcr_NoteR", "DelayLcr_NoteFeedback",
                                     nullptr};
const char* const kNoteEcho[] = {"Echo_NoteL", "Echo_NoteR", "Echo_NoteFeedbackL", "Echo_NoteFeedbackR", nullptr};
const char* const kNotePingPong[] = {"BasePingPongDelayNote", nullptr};
const char* const kNoteChorus[] = {"Chorus_Note", nullptr};
const char* const kNoteFlange[] = {"Flange_Note", nullptr};
const char* const kNoteSymphonic[] = {"Symphonic_Note", nullptr};
const char* const kNotePhaser[] = {"Phaser_Note", nullptr};
const char* const kNoteDualPitch[] = {"DualPitch_Note1", "DualPitch_Note2", nullptr};
// Indexed by type minus MONO_DELAY, so the order must follow the enum. isTempoType has to be asked
// first, as it keeps the index within these ten entries.
const char* const* const EffectNoteWidgetNames[10] = {kNoteMonoDelay, kNoteStereoDelay, kNoteDelayLcr, kNoteEcho,
                                                      kNotePingPong,  kNoteChorus,      kNoteFlange,   kNoteSymphonic,
                                                      kNotePhaser,    kNoteDualPitch};

bool isTempoType(EffectType::TypeEnum type) {
    return type >= EffectType::MONO_DELAY && type <= EffectType::DUAL_PITCH;
}

// The tab pictures: left, centre, right; off, off handled, on, on handled.
const char* const kTabPictures[3][4] = {
    {":/Common/Button/bt_tab_l_off", ":/Common/Button/bt_tab_l_off_handled", ":/Common/Button/bt_tab_l_on",
     ":/Common/Button/bt_tab_l_on_handled"},
    {":/Common/Button/bt_tab_c_off", ":/Common/Button/bt_tab_c_off_handled", ":/Common/Button/bt_tab_c_on",
     ":/Common/Button/bt_tab_c_on_handled"},
    {":/Common/Button/bt_tab_r_off", ":/Common/Button/bt_tab_r_off_handled", ":/Common/Button/bt_tab_r_on",
     ":/Common/Button/bt_tab_r_on_handled"}};

}  // namespace
}  // namespace fxscreen

using namespace fxscreen;

// Copies rows up to, but not including, the WT_NONE row and returns the next free index, so that
// calls can be chained. The caller must provide the room and write the end row after the last
// call. With a null table the index comes back unchanged.
unsigned long EffectFactoryTableFactory::attachTble(unsigned long index, WidgetData* destination,
                                                    const WidgetData* source) {
    if (destination == nullptr || source == nullptr) return index;
    for (const WidgetData* r = source; r->type != OrvaneWidgetFactory::WT_NONE; ++r) destination[index++] = *r;
    return index;
}

// Returns the shared frame table, filled for this type, and the number of pages. The header rows
// stay as they are and everything after them is written anew. A tempo type uses rows 8 to 10 for
// tempo and 11 for the scroll area, with the end row at 12, which just fills the 13 entries; other
// types with a layout have the scroll area at 8 and the end row at 9.
const EffectFactoryTableFactory::WidgetData* EffectFactoryTableFactory::getTable(EffectType::TypeEnum type,
                                                                                unsigned& pages) {
    pages = 0;
    unsigned long next = kHeaderRows;
    const WidgetData* layout = getEffectLayoutTable(type);
    if (type < 0 || layout == nullptr) {
        // Ends the table right after the header and so hides rows that an earlier call for another
        // type may have left there. With pages at 0 no tabs are made either.
        EffectFrameTable[next] = Row{};
        return EffectFrameTable;
    }
    if (isTempoType(type)) next = attachTble(next, EffectFrameTable, kTempoRows);
    next = attachTble(next, EffectFrameTable, kScrollAreaRows);
    // The layout's first row serves twice: its rectangle becomes that of the strip, and the table
    // it heads becomes the strip's children.
    Row& strip = EffectPageStrip[0];
    strip.x = layout[0].x;
    strip.y = layout[0].y;
    strip.width = layout[0].width;
    strip.height = layout[0].height;
    strip.children = layout;
    // Adding 250 before the whole-number division lets a large enough remainder count as a page.
    // Taking a page of 500 px, a strip of 1200 gives 1450 / 500 = 2 and one of 1250 gives 1500 /
    // 500 = 3.
    pages = (unsigned)(layout[0].width + 250) / Widget_Fx::PageWidth;
    EffectFrameTable[next] = Row{};
    return EffectFrameTable;
}

// The tests run upwards through the enum and each relies on the ones before it, so a new type must
// be placed within the group whose picture it is to share. Types out of range are caught first.
const char* Widget_Fx::backgroundImage(EffectType::TypeEnum type, bool bypassed) {
    if (type < 0 || type >= EffectType::TYPE_NUM) return ":/FX/FX_bg_not_available";
    if (type <= EffectType::REV_Q5_PLATE) return bypassed ? ":/FX/FX_bg_rev_off" : ":/FX/FX_bg_rev_on";
    if (type <= EffectType::GATE_REVERB) return bypassed ? ":/FX/FX_bg_er_off" : ":/FX/FX_bg_er_on";
    if (type <= EffectType::PING_PONG_DELAY) return bypassed ? ":/FX/FX_bg_delay_off" : ":/FX/FX_bg_delay_on";
    return bypassed ? ":/FX/FX_bg_mod_off" : ":/FX/FX_bg_mod_on";
}

const char* Widget_Fx::noteImage(unsigned note) { return note < 15 ? EffectNotePictures[note] : nullptr; }

// The order matters: the widgets must exist before they are looked up by name, the bypass slot is
// bound before setBackground reads it, and setBPM finds the labels and binds the sync slot before
// setBPMCondisions uses them.
Widget_Fx::Widget_Fx(QWidget* parent, EffectType::TypeEnum type, unsigned x, unsigned y, unsigned width,
                     unsigned height, EffectType::KindEnum kind, unsigned index, const OrvaneChInfo& channel)
    : PAWidget(parent), m_fxType(type), m_fxKind(kind), m_fxIndex(index), m_chInfo(channel) {
    const int product = (int)OrvaneProductInfo::getInstance()->productType();
    setObjectName(QStringLiteral("Widget_Fx"));
    setGeometry((int)x, (int)y, (int)width, (int)height);
    setTag(kTag);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, EffectBackgroundTable);
    unsigned pages = 0;
    (void)factory.create(this, EffectFactoryTableFactory::getTable(type, pages));
    m_scrollArea = findChild<UIWidgets::PAScrollArea*>(QStringLiteral("BASE_MAIN_CONTENT"));
    (void)createPageJumpButton(pages);
    auto* icon = findChild<UIWidgets::PALabel*>(QStringLiteral("BaseMainSelectEffect"));
    // The range test guards the icon lookup by type. For a type out of range the label keeps the
    // picture from its record and its taps are not passed on.
    if (icon != nullptr && type >= 0 && type < EffectType::TYPE_NUM) {
        (void)icon->addState(KVariant(0), Paint::IMAGE_TYPE_PIXMAP, EffectType::getEffectIconImage(type, false));
        connect(icon, &PAWidget::delegateMouseEvent, this, &Widget_Fx::mouseEventEffectTypeLabel);
    }
    setParameterName(QStringLiteral("/FX/#SEL_FX/Bypass:0"), SLOT_BYPASS, true);
    (void)setBackground();
    (void)setNoteWidgets();
    (void)setBPM();
    (void)setBPMCondisions();
    // The M Safe row is part of the shared header, so for these product types the key is created
    // like the rest and then hidden.
    if (product == 0 || product == 5 || product == 6) {
        if (auto* muteSafe = findChild<PAButton*>(QStringLiteral("MSafe"))) muteSafe->hide();
    }
}

// The list only points at the tabs; they are children of this widget, and Qt deletes them with it.
Widget_Fx::~Widget_Fx() { m_pageButtons.clear(); }

// Serves as both the caption and the object name of a tab; index 0 gives "1".
QString Widget_Fx::makePageLabel(unsigned index) { return QString::number(index + 1); }

// Makes one tab per page, or none when there are fewer than two pages to choose from. The tables
// are built on the heap for this call, and a failed allocation returns before any widget is made.
kerr_t Widget_Fx::createPageJumpButton(unsigned pages) {
    if (pages < 2) return 0;
    // One row more than there are pages, for the end row.
    std::unique_ptr<Row[]> rows(new (std::nothrow) Row[pages + 1]);
    std::unique_ptr<UIWidgets::PAButtonData[]> looks(new (std::nothrow) UIWidgets::PAButtonData[pages]);
    std::unique_ptr<std::string[]> labels(new (std::nothrow) std::string[pages]);
    if (!rows || !looks || !labels) return kFail;
    for (unsigned i = 0; i < pages; ++i) {
        // The rows and looks hold raw pointers into these strings, so the strings must stay alive
        // and unchanged until create has read them. The search by name below needs them too.
        labels[i] = makePageLabel(i).toStdString();
        // The first tab gets the left pictures, the last the right ones and those between the
        // centre ones; with two pages there is no centre tab.
        const unsigned set = i == 0 ? 0 : i == pages - 1 ? 2 : 1;
        const char* const* pictures = kTabPictures[set];
        looks[i] = UIWidgets::PAButtonData{
            PAButton::Push,
            false,
            labels[i].c_str(),
            kCentred,
            2,
            {{KVariant(0), 13, "white", nullptr, nullptr, Paint::IMAGE_TYPE_PIXMAP, pictures[0], pictures[1]},
             {KVariant(1), 13, "white", nullptr, nullptr, Paint::IMAGE_TYPE_PIXMAP, pictures[2], pictures[3]}},
            0};
        // Centres the row of tabs within kTabSpan. Three pages take 168 px, which leaves (496 -
        // 168) / 2 = 164, so the tabs stand at 164, 220 and 276.
        const int tabX = kTabWidth * (int)i + (kTabSpan - kTabWidth * (int)pages) / 2;
        // The tag carries the page number; setPage and releaseJumpButton go by it and not by the
        // name.
        rows[i] = frameRow(WF::WT_BUTTON, labels[i].c_str(), tabX, kTabY, kTabWidth, kTabHeight, nullptr, true,
                           &looks[i], i);
    }
    rows[pages] = Row{};
    OrvaneWidgetFactory factory;
    (void)factory.create(this, rows.get());
    m_pageButtons.clear();
    for (unsigned i = 0; i < pages; ++i) {
        // Names such as "1" are short, so only direct children are searched and a widget deeper in
        // the layout cannot be taken for a tab.
        auto* tab = findChild<PAButton*>(QString::fromStdString(labels[i]), Qt::FindDirectChildrenOnly);
        // The list may therefore be shorter than the number of pages, which is why a position in
        // it must not be used as a page number.
        if (tab == nullptr) continue;
        if (i == 0) (void)tab->changeState(1, true);
        connect(tab, &PAButton::released, this, &Widget_Fx::releaseJumpButton);
        m_pageButtons.append(tab);
    }
    return 0;
}

// Adds the same 250 as the page count in getTable, so a position between two pages goes to the
// nearer one: with pages of 500 px, offset 249 is page 0 and 250 is page 1. Negative offsets, and
// a screen without a scroll area, count as page 0.
unsigned Widget_Fx::getCurrentPage() const {
    if (m_scrollArea == nullptr) return 0;
    const int offset = m_scrollArea->offsetValue();
    return offset < 0 ? 0 : (unsigned)(offset + 250) / PageWidth;
}

// Moves the scroll area and then sets every tab by its tag, so exactly the tab of this page looks
// pressed. It does not emit pageChanged; releaseJumpButton does that. The page number is not
// limited here.
kerr_t Widget_Fx::setPage(unsigned page) {
    if (m_scrollArea == nullptr) return kFail;
    m_scrollArea->setOffsetValue((int32_t)(page * PageWidth));
    for (PAButton* tab : m_pageButtons) {
        (void)tab->changeState(tab->tag() == page ? 1 : 0, true);
        tab->update();
    }
    return 0;
}

void Widget_Fx::releaseJumpButton(PAButton* tab) {
    if (tab == nullptr) return;
    (void)setPage(tab->tag());
    emit pageChanged();
    // The focus moves on only if it was already inside this widget, so changing the page does not
    // take it from another part of the screen.
    if (hasFocusWithChildren()) (void)setFocusToSliderInLeftTopOnTab();
}

bool Widget_Fx::hasFocusWithChildren() const {
    const QWidget* focus = QApplication::focusWidget();
    // isAncestorOf() does not count the widget itself, hence the separate comparison.
    return focus != nullptr && (focus == this || isAncestorOf(focus));
}

// Gives the focus to a slider near the top left of the page in view. A slider replaces the
// candidate only if it is neither further right nor lower, so of two at (10, 200) and (60, 50) the
// one found first stays. Returns kFail and leaves the focus alone if none fits.
kerr_t Widget_Fx::setFocusToSliderInLeftTopOnTab() {
    if (m_scrollArea == nullptr) return kFail;
    // A slider's pos() is relative to its parent, so comparing it with the scroll offset fits
    // sliders that sit directly in the strip.
    const int left = m_scrollArea->offsetValue();
    const int right = left + (int)PageWidth;
    UIWidgets::PASlider2* candidate = nullptr;
    // The search starts from the far corner of the page, so the first slider inside it is accepted
    // whatever its place.
    int candidateX = right;
    int candidateY = kStripHeight;
    for (UIWidgets::PASlider2* slider : findChildren<UIWidgets::PASlider2*>()) {
        // isVisible() is also false while a parent is hidden, so no slider qualifies before the
        // screen is shown.
        if (!slider->isVisible() || !slider->isEnabled()) continue;
        const QPoint at = slider->pos();
        // The strict test against right is needed besides the one against candidateX, which starts
        // at right and would let in a slider at the very start of the next page.
        if (at.y() <= candidateY && at.x() <= candidateX && at.x() < right && at.x() >= left) {
            candidate = slider;
            candidateX = at.x();
            candidateY = at.y();
        }
    }
    if (candidate == nullptr) return kFail;
    candidate->setFocus(Qt::OtherFocusReason);
    return 0;
}

// Picks the ground picture from the type and the bypass value. It needs the bypass data even for
// an unknown type, which then gets the "not available" picture but still returns kFail.
kerr_t Widget_Fx::setBackground() {
    auto* ground = findChild<UIWidgets::PABase*>(QStringLiteral("BackGround"));
    if (ground == nullptr || modelData(SLOT_BYPASS) == nullptr) return kFail;
    if (m_fxType < 0 || m_fxType >= EffectType::TYPE_NUM) {
        (void)ground->addState(KVariant(0), Paint::IMAGE_TYPE_PIXMAP, backgroundImage(m_fxType, false));
        ground->show();
        return kFail;
    }
    const bool bypassed = modelValueUInt(SLOT_BYPASS) != 0;
    (void)ground->addState(KVariant(0), Paint::IMAGE_TYPE_PIXMAP, backgroundImage(m_fxType, bypassed));
    // show() does nothing on a widget that is already visible; hiding it first makes it appear
    // anew with the changed picture.
    ground->hide();
    ground->show();
    return 0;
}

kerr_t Widget_Fx::setNoteWidgets() {
    if (!isTempoType(m_fxType)) return 0;
    // MONO_DELAY reads entry 0 and DUAL_PITCH entry 9. A name without a widget is skipped, and the
    // unique connection keeps a repeated call from painting a note twice.
    for (const char* const* name = EffectNoteWidgetNames[m_fxType - EffectType::MONO_DELAY]; *name != nullptr; ++name)
        if (auto* note = findChild<UIWidgets::PABase*>(QString::fromLatin1(*name)))
            connect(note, &PAWidget::delegatePaintEvent, this, &Widget_Fx::paintBaseNote, Qt::UniqueConnection);
    return 0;
}

// Sets up the tempo part for the types whose frame table has tempo rows; for the others it binds
// nothing and looks for no labels.
kerr_t Widget_Fx::setBPM() {
    if (!isTempoType(m_fxType)) return 0;
    setParameterName(QStringLiteral("$SyncOn"), SLOT_SYNC_ON, true);
    m_labelBPM = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelBPM"));
    m_labelBPMValue = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelBPMValue"));
    // The tap interval is needed for the value label alone, so it is bound only if that label was
    // found.
    if (m_labelBPMValue != nullptr) {
        setParameterName(QStringLiteral("/ConsoleSetup/Tap:0/Interval:0"), SLOT_TAP_INTERVAL, true);
        connect(m_labelBPMValue, &PAWidget::delegatePaintEvent, this, &Widget_Fx::paintLabelBPMVAlue);
    }
    if (isEditor()) {
        // The editor has no tap key.
        if (m_labelBPM != nullptr) m_labelBPM->hide();
        if (m_labelBPMValue != nullptr) m_labelBPMValue->hide();
    }
    return 0;
}

// Enables the two tempo labels while sync is on and greys them out otherwise. Without data in the
// sync slot it changes nothing and returns kFail.
kerr_t Widget_Fx::setBPMCondisions() {
    if (modelData(SLOT_SYNC_ON) == nullptr) return kFail;
    const bool on = modelValueUInt(SLOT_SYNC_ON) != 0;
    if (m_labelBPM != nullptr) m_labelBPM->setEnabled(on);
    if (m_labelBPMValue != nullptr) m_labelBPMValue->setEnabled(on);
    return 0;
}

// The value passed in is ignored; the handlers read their slot again, so they work the same when
// called from the constructor.
kerr_t Widget_Fx::modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) {
    switch (slot) {
    case SLOT_BYPASS: (void)setBackground(); break;
    case SLOT_SYNC_ON: (void)setBPMCondisions(); break;
    case SLOT_TAP_INTERVAL:
        // Only a repaint is asked for, since the text is worked out in paintLabelBPMVAlue.
        if (m_labelBPMValue != nullptr) m_labelBPMValue->update();
        break;
    default: break;
    }
    return 0;
}

void Widget_Fx::paintLabelBPMVAlue(PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    auto* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr || modelData(SLOT_TAP_INTERVAL) == nullptr) return;
    (void)label->setTitle(bpmText(modelValueUInt(SLOT_TAP_INTERVAL)));
    // Clearing the flag lets the label go on to paint itself, now with the new title.
    // paintBaseNote leaves it set and draws everything itself.
    returnConsumed = false;
}

// Turns the time between two beats in milliseconds into whole beats per minute, rounded down: 500
// gives 120 and 700 gives 85. An interval of 0 is taken as 1 to avoid dividing by zero and gives
// 60000.
QString Widget_Fx::bpmText(uint32_t interval) {
    if (interval == 0) interval = 1;
    return QStringLiteral("%0").replace(QStringLiteral("%0"), QString::number(60000u / interval));
}

void Widget_Fx::paintBaseNote(PAWidget* widget, QPaintEvent&, bool&) {
    // The consumed flag stays set: a note widget shows its picture only.
    if (widget == nullptr || widget->modelData(0) == nullptr) return;
    // A note number of 15 or more has no picture, and the widget then stays blank.
    const char* picture = noteImage(widget->modelValueUInt(0));
    if (picture == nullptr) return;
    QPainter painter(widget);
    if (!widget->isEnabled()) painter.setOpacity(0.3);
    UIWidgets::DrawHelper::drawBackground(painter, painter.viewport(), Paint::IMAGE_TYPE_PIXMAP, picture);
}

// Passes each mouse event of the effect picture on to the small jump key, so a tap on the picture
// works that key as well. sendEvent delivers at once, so the copy can live on the stack.
void Widget_Fx::mouseEventEffectTypeLabel(PAWidget*, QMouseEvent& event, bool&) {
    if (auto* button = findChild<PAButton*>(QStringLiteral("ButtonEffectType"))) {
        QMouseEvent copy(event.type(), event.localPos(), event.windowPos(), event.screenPos(), event.button(),
                         event.buttons(), event.modifiers(), Qt::MouseEventSynthesizedByApplication);
        (void)QCoreApplication::sendEvent(button, &copy);
    }
}

// Opens the delay time keyboard for the tapped field. The permission is checked first, so a user
// without it gets the warning whatever the state of the label.
void Widget_Fx::releasedDelayTime(Widget_FocusableLabel* label) {
    if (!OrvaneUserLevelFacade().isPermitted(m_chInfo, (ChannelUserLevel)3)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (label == nullptr || app == nullptr) return;
    UIWidgets::GUISystem* root = nullptr;
    // Other objects may bear the same name, so the first one that really is a GUISystem is taken;
    // if none is, the last failed cast leaves root null.
    for (QObject* o : app->findChildren<QObject*>(QStringLiteral("GUISystem")))
        if ((root = dynamic_cast<UIWidgets::GUISystem*>(o)) != nullptr) break;
    if (root == nullptr || label->modelData(0) == nullptr) return;
    const QString name = label->objectName();
    QString unit;
    // The unit is read from the label's object name. The first match in this order wins, case
    // counts, and a name with none of them leaves the unit empty.
    for (const char* u : {"frame", "meter", "feet", "ms"})
        if (name.contains(QLatin1String(u), Qt::CaseSensitive)) {
            unit = QString::fromLatin1(u);
            break;
        }
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Title"), QStringLiteral("DelayTime"));
    options.insert(QStringLiteral("_Unit"), unit);
    // The view is given the evaluated address of the label's parameter, not a pointer to the
    // label, so it does not depend on this screen's widgets.
    options.insert(QStringLiteral("_MMSAddress"), label->addressCache(0).evaluatedAddress);
    options.insert(QStringLiteral("_FX_KIND"), QVariant((unsigned)m_fxKind));
    options.insert(QStringLiteral("_FX_ID"), QVariant(m_fxIndex));
    (void)root->sendOpenViewEvent(QStringLiteral("View_KeyboardDelayTime"), options, true);
}

}  // namespace ORVANE
