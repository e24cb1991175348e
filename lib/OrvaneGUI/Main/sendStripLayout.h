// What the two send pages share: the page chrome (a horizontally scrolled
// content area between two shades, under the page title), the send strip
// (on key, pan, level readout, level fader, pre/post key and name plate in a
// 78-pixel column) built into a container of the page's own class, and the
// placement of the visible strips on strip pages of eight columns, 650
// pixels each. Each page says which strips it builds, how their addresses
// expand and which are shown. GUI thread only.
#ifndef ORVANEGUI_MAIN_SENDSTRIPLAYOUT_H
#define ORVANEGUI_MAIN_SENDSTRIPLAYOUT_H

#include <functional>

#include "OrvaneCore/OrvaneChInfo.h"
#include "klib/klib_status.h"

class QWidget;

namespace UIWidgets {
class PAScrollArea;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

namespace SendStripLayout {

enum Page : unsigned { PAGE_SEND_FROM = 0, PAGE_SEND_TO = 1 };

constexpr int kStripWidth = 78;
constexpr int kStripHeight = 424;
constexpr int kFirstX = 30;
constexpr int kPageWidth = 650;
constexpr int kColumns = 8;
constexpr int kAreaWidth = 700;

// The chrome table of the page (scroll area, shades, title; the sends-to
// page's "L" and "R" keys too). 0, or 0x80000000 when a row failed.
kerr_t buildChrome(QWidget& page, Page which);

// Steps 2 to 4 of a strip's build into its container, already tagged and
// named: the template, the pan's touch drag off, the sliders renamed after
// the channel, the name plate on the channel. 0, or 0x80000000 when the
// template failed.
kerr_t buildStrip(UIWidgets::PAWidget& container, const OrvaneChInfo& channel, Page which);

// Places the shown strip containers among content's children in creation
// order, each page jump decided by isJump(category, column count) when the
// category changes; placed(strip, jumped) follows each placement. Resizes
// the content, pulls the area's offset back to width - 700 when it lies
// beyond, and updates the area. The content width.
int placeVisibleStrips(UIWidgets::PAWidget& content, UIWidgets::PAScrollArea& area,
                       const std::function<bool(int category, int count)>& isJump,
                       const std::function<void(UIWidgets::PAWidget& strip, bool jumped)>& placed);

// The content width for strips placed up to x.
int contentWidthFor(int x);

// The page-jump test: never at a column count that is a multiple of 8; on
// this platform for the page's jump categories; on the older family only
// for AUX-extension strips on a SUB page.
bool isJumpPageCategory(int category, int count, Page which, const OrvaneChInfo& pageChannel);

// Shows or hides every direct child of strip whose name begins with one of
// "ChPrePos", "ChPan", "ChLevel", "ChSlider". 0x80000000 for a null strip.
kerr_t setVisibleChVariWidget(UIWidgets::PAWidget* strip, bool visible);
// The same for one prefix.
kerr_t setVisibleChWidget(UIWidgets::PAWidget* strip, const char* prefix, bool visible);

// With the keyboard focus on a control of the strip of (category, index)
// whose name begins with prefix, scrolls (300 ms) to the strip's page.
// identity reads the strip identity of the focused widget.
kerr_t adjustFocusContents(QWidget* focused, UIWidgets::PAScrollArea* area, int category, int index,
                           const char* prefix, const std::function<OrvaneChInfo(const QWidget&)>& identity);

bool isConsoleFamily();

}  // namespace SendStripLayout

}  // namespace ORVANE

#endif
