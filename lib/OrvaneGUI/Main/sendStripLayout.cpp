/*
 * Describes the send-from and send-to pages as constant widget tables and lays out their channel
 * strips in pages of kColumns. buildChrome makes the page's fixed widgets and buildStrip fills one
 * container per channel; placeVisibleStrips then positions the strips that are not hidden, asks a
 * callback whether a new category starts a new page, and sizes the scroll content. It has to run
 * again after strips are shown or hidden, since nothing here calls it. The object names in the
 * tables are what the visibility and focus functions search by.
 */
#include "OrvaneGUI/Main/sendStripLayout.h"

#include <QWidget>

#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

namespace SendStripLayout {

namespace {

typedef OrvaneWidgetFactory SendStripFactory;
using UIWidgets::PaintStateInfo;

const unsigned kSendImage = PaintStateInfo::IMAGE_TYPE_PIXMAP;
const unsigned kSendNine = PaintStateInfo::IMAGE_TYPE_9PARTS;

const UIWidgets::PAScrollAreaData kSendScrollArea = {Qt::Horizontal, (uint32_t)kPageWidth,
                                                     UIWidgets::PAScrollArea::AdjustAnimation};
const UIWidgets::PABaseData kSendContent = {{KVariant(0), 0, nullptr}};
const UIWidgets::PABaseData kSendShadeL = {{KVariant(0), kSendImage, ":/Send/send_shade_l"}};
const UIWidgets::PABaseData kSendShadeR = {{KVariant(0), kSendImage, ":/Send/send_shade_r"}};
const UIWidgets::PABaseData kSendFromTitle = {{KVariant(0), kSendImage, ":/Send/sendfrom_ttl"}};
const UIWidgets::PABaseData kSendToTitle = {{KVariant(0), kSendImage, ":/Send/sendto_ttl"}};

#define SENDSTRIP_LR_KEY(name, title, off, offHandled, on, onHandled)                                        \
    const UIWidgets::PAButtonData name = {UIWidgets::PAButton::Push,                                         \
                                          false,                                                             \
                                          title,                                                             \
                                          kCentred,                                                          \
                                          2,                                                                 \
                                          {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kSendNine, off,     \
                                            offHandled},                                                     \
                                           {KVariant(1), 13, "#181818", nullptr, nullptr, kSendNine, on,      \
                                            onHandled}},                                                     \
                                          0}
SENDSTRIP_LR_KEY(kSendKeyL, "L", ":/Common/Button/bt_l_off", ":/Common/Button/bt_l_off_handled",
                 ":/Common/Button/bt_l_on", ":/Common/Button/bt_l_on_handled");
SENDSTRIP_LR_KEY(kSendKeyR, "R", ":/Common/Button/bt_r_off", ":/Common/Button/bt_r_off_handled",
                 ":/Common/Button/bt_r_on", ":/Common/Button/bt_r_on_handled");
#undef SENDSTRIP_LR_KEY

// The expression after click is true for sliders only. A row keeps the address of data, not a
// copy, so data must be a constant that lives as long as the table.
#define SENDSTRIP_ROW(type, name, tag, x, y, w, h, address, click, data, children)                           \
    {SendStripFactory::type, name, tag, x, y, w, h, address, nullptr, nullptr, click,                          \
     SendStripFactory::type == SendStripFactory::WT_SLIDER, false, nullptr, nullptr, &data, children}

// The empty last row marks the end of a table, as create() is given no length. The content starts
// 0 wide; placeVisibleStrips gives it its width.
const SendStripFactory::WidgetData kSendFromContentRows[] = {
    SENDSTRIP_ROW(WT_BASE, "BASE_CONTENT", 0, 0, 0, 0, kStripHeight, nullptr, false, kSendContent, nullptr),
    {},
};
const SendStripFactory::WidgetData kSendToContentRows[] = {
    SENDSTRIP_ROW(WT_BASE, "BASE_CONTENT", 0, 0, 0, 0, kStripHeight, nullptr, true, kSendContent, nullptr),
    {},
};

// Tags belong to one table: 102 and 103 are the shades here but the L and R keys in kSendToChrome,
// where the shades are 104 and 105.
const SendStripFactory::WidgetData kSendFromChrome[] = {
    SENDSTRIP_ROW(WT_SCROLL_AREA, "SCROLL_AREA", 101, 0, 0, kAreaWidth, 466, nullptr, true, kSendScrollArea,
                  kSendFromContentRows),
    SENDSTRIP_ROW(WT_BASE, nullptr, 102, 0, 0, 29, kStripHeight, nullptr, false, kSendShadeL, nullptr),
    SENDSTRIP_ROW(WT_BASE, nullptr, 103, 671, 0, 29, kStripHeight, nullptr, false, kSendShadeR, nullptr),
    SENDSTRIP_ROW(WT_BASE, nullptr, 100, 10, 12, 240, 42, nullptr, false, kSendFromTitle, nullptr),
    {},
};
const SendStripFactory::WidgetData kSendToChrome[] = {
    SENDSTRIP_ROW(WT_SCROLL_AREA, "SCROLL_AREA", 101, 0, 0, kAreaWidth, 466, nullptr, true, kSendScrollArea,
                  kSendToContentRows),
    SENDSTRIP_ROW(WT_BASE, nullptr, 104, 0, 0, 29, kStripHeight, nullptr, false, kSendShadeL, nullptr),
    SENDSTRIP_ROW(WT_BASE, nullptr, 105, 671, 0, 29, kStripHeight, nullptr, false, kSendShadeR, nullptr),
    SENDSTRIP_ROW(WT_BASE, nullptr, 100, 10, 12, 240, 42, nullptr, false, kSendToTitle, nullptr),
    SENDSTRIP_ROW(WT_BUTTON, "L", 102, 480, 0, 80, 42, nullptr, true, kSendKeyL, nullptr),
    SENDSTRIP_ROW(WT_BUTTON, "R", 103, 560, 0, 80, 42, nullptr, true, kSendKeyR, nullptr),
    {},
};

// The strip template.
const UIWidgets::PABaseData kSendStripBase = {{KVariant(0), kSendImage, ":/Send/send_bg"}};
#define SENDSTRIP_KEY(name, title)                                                                           \
    const UIWidgets::PAButtonData name = {                                                                   \
        UIWidgets::PAButton::ToggleOnRelease,                                                                \
        true,                                                                                                \
        title,                                                                                               \
        kCentred,                                                                                            \
        2,                                                                                                   \
        {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kSendNine, ":/Common/Button/bt_small_off",            \
          ":/Common/Button/bt_small_off_handled"},                                                           \
         {KVariant(1), 13, "#181818", nullptr, nullptr, kSendNine, ":/Common/Button/bt_small_on",             \
          ":/Common/Button/bt_small_on_handled"}},                                                           \
        300}
SENDSTRIP_KEY(kSendStripOn, "ON");
SENDSTRIP_KEY(kSendStripPre, "Pre");
#undef SENDSTRIP_KEY
// buildStrip finds this slider by its name "ChPan" and turns its touch drag off after creation.
const SendStripFactory::SliderData kSendStripPan = {
    {Qt::Horizontal,
     {KVariant(0), kSendImage, ":/Common/Pan/pan_fg"},
     {KVariant(0), kSendImage, ":/Common/Pan/pan_bg"},
     10,
     30,
     300,
     false,
     1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, kSendImage, ":/Common/Slider/sld_knob_dot",
      ":/Common/Slider/sld_knob_dot_handled"},
     true,
     "",
     kCentred,
     true,
     0},
    Widget_Slider::focus_pan,
    false};
// Shares the LEVEL address with the fader, so both show the same parameter. The label covers y 124
// to 146 and the fader starts at 136, so they overlap by 10 pixels.
const UIWidgets::PALabelData kSendStripLevel = {true, 13, "white", kCentred, "", {KVariant(0), 0, nullptr}};
const SendStripFactory::SliderData kSendStripFader = {
    {Qt::Vertical,
     {KVariant(0), kSendImage, ":/Common/Slider/sld_bar_v_fg"},
     {KVariant(0), kSendImage, ":/Common/Slider/sld_bar_v_bg"},
     44,
     46,
     300,
     false,
     1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, kSendImage, ":/Common/Slider/sld_knob_v",
      ":/Common/Slider/sld_knob_v_handled"},
     true,
     "",
     kCentred,
     true,
     0},
    Widget_Slider::focus_knob_alt,
    true};
const SendStripFactory::ChNamePlateData kSendStripPlate = {-1, -1, 0, 0, 0, false, ":/Common/ChNamePlate/cnp_small",
                                                           300};

// The names are a contract: buildStrip looks for "ChPan", and setVisibleChVariWidget for the
// prefixes ChPrePos, ChPan, ChLevel and ChSlider. Renaming a row here means changing them there.
#define SENDSTRIP_TEMPLATE(name, ON, PAN, LEVEL, PRE)                                                           \
    const SendStripFactory::WidgetData name[] = {                                                               \
        SENDSTRIP_ROW(WT_BASE, "ChBase", 0, 0, 0, kStripWidth, kStripHeight, nullptr, true, kSendStripBase,     \
                      nullptr),                                                                                 \
        SENDSTRIP_ROW(WT_BUTTON, "ChOn", 0, 9, 49, 60, 30, ON, true, kSendStripOn, nullptr),                   \
        SENDSTRIP_ROW(WT_SLIDER, "ChPan", 0, 0, 83, 78, 30, PAN, true, kSendStripPan, nullptr),                \
        SENDSTRIP_ROW(WT_LABEL, "ChLevel", 0, 0, 124, 78, 22, LEVEL, false, kSendStripLevel, nullptr),         \
        SENDSTRIP_ROW(WT_SLIDER, "ChSlider", 0, 17, 136, 44, 180, LEVEL, true, kSendStripFader, nullptr),      \
        SENDSTRIP_ROW(WT_BUTTON, "ChPrePos", 0, 9, 325, 60, 30, PRE, true, kSendStripPre, nullptr),            \
        SENDSTRIP_ROW(WT_CH_NAME_PLATE, "ChName", 0, 0, 362, 78, 52, nullptr, true, kSendStripPlate, nullptr), \
        {},                                                                                                     \
    }
SENDSTRIP_TEMPLATE(kSendFromStrip, "#SENDFROM_CH/#SENDFROM_SELCH/On:0", "#SENDFROM_CH/#SENDFROM_SELCH/Pan:0",
                   "#SENDFROM_CH/#SENDFROM_SELCH/Level:0", "#SENDFROM_CH/#SENDFROM_SELCH/Pre:0");
SENDSTRIP_TEMPLATE(kSendToStrip, "#SENDTO_CH/#SENDTO_SELCH/On:0", "#SENDTO_CH/#SENDTO_SELCH/Pan:0",
                   "#SENDTO_CH/#SENDTO_SELCH/Level:0", "#SENDTO_CH/#SENDTO_SELCH/Pre:0");
#undef SENDSTRIP_TEMPLATE
#undef SENDSTRIP_ROW

}  // namespace

bool isConsoleFamily() { return isConsoleProduct(); }

// A page other than PAGE_SEND_TO gets the send-from table. The factory's status is passed on as it
// is, while buildStrip turns a negative one into kFail.
kerr_t buildChrome(QWidget& page, Page which) {
    SendStripFactory factory;
    return factory.create(&page, which == PAGE_SEND_TO ? kSendToChrome : kSendFromChrome);
}

// Fills the container from the page's template, then fits the widgets to the channel. Call it once
// per container: a second call would add a second set of widgets and append the suffix again to
// the sliders already there.
kerr_t buildStrip(UIWidgets::PAWidget& container, const OrvaneChInfo& channel, Page which) {
    SendStripFactory factory;
    const kerr_t rc = factory.create(&container, which == PAGE_SEND_TO ? kSendToStrip : kSendFromStrip);
    const QString suffix = QLatin1Char('_') + QString::fromStdString(channel.toString(5));
    for (UIWidgets::PASlider2* s : container.findChildren<UIWidgets::PASlider2*>()) {
        // A swipe across the pan scrolls the strips: the pan never drags.
        if (s->objectName() == QLatin1String("ChPan")) s->setTouchDragEnable(false);
        // Must follow the "ChPan" test, which needs the bare name. The suffix goes at the end so
        // that searches by prefix still match.
        s->setObjectName(s->objectName() + suffix);
    }
    if (Widget_ChNamePlate* plate = container.findChild<Widget_ChNamePlate*>()) {
        (void)plate->setChInfo(channel);
        (void)plate->changeState(1, true);
    }
    return rc < 0 ? kFail : 0;
}

// Rounds the used width up to whole pages and adds 50. A used width of exactly kPageWidth gives
// one page, one pixel more gives two, and zero or less gives none, so the result is 50.
int contentWidthFor(int x) {
    const int used = x - kFirstX;
    const int pages = used <= 0 ? 0 : (used + kPageWidth - 1) / kPageWidth;
    return pages * kPageWidth + 50;
}

// Places the strips from left to right in child order, changing x and keeping y, and returns the
// content width. The loop runs over the live child list, so neither callback may add or remove
// children of content.
int placeVisibleStrips(UIWidgets::PAWidget& content, UIWidgets::PAScrollArea& area,
                       const std::function<bool(int, int)>& isJump,
                       const std::function<void(UIWidgets::PAWidget&, bool)>& placed) {
    // CH_CAT_NUM stands for no previous category, so the first strip counts as a change of
    // category and isJump is asked with count 0.
    int x = kFirstX, count = 0, previous = OrvaneChInfo::CH_CAT_NUM;
    for (QObject* child : content.children()) {
        auto* strip = qobject_cast<UIWidgets::PAWidget*>(child);
        // Hidden strips use up no column. isHidden() is false for a strip that is merely on a page
        // not yet shown, so the layout can be made before the page appears; isVisible() would skip
        // such strips.
        if (strip == nullptr || strip->isHidden()) continue;
        const int category = OrvaneChInfo(strip->tag()).getCategory();
        bool jumped = false;
        if (category != previous && isJump(category, count)) {
            // From here count includes the columns left empty. If kColumns were 8, count 10 would
            // become 16 and x the start of the third page. A count of 8 would also become 16 and
            // leave a whole page empty, so isJump has to refuse at a page start.
            count = (count / kColumns + 1) * kColumns;
            x = kPageWidth * (count / kColumns) + kFirstX;
            jumped = true;
        }
        previous = category;
        strip->move(x, strip->y());
        ++count;
        // The last column of a page is followed by 10 extra pixels. A jump computes x from the
        // page number instead, so the two ways agree only while 80 * kColumns + 10 equals
        // kPageWidth.
        x += count % kColumns == 0 ? 90 : 80;
        // The flag is true only after a jump, not for a strip that starts a page because the one
        // before was full.
        if (placed) placed(*strip, jumped);
    }
    const int width = contentWidthFor(x);
    content.resize(width, kStripHeight);
    // Hiding strips can shrink the content below the current scroll position; the offset is then
    // pulled back so that the view ends at the content's right edge.
    if (area.offsetValue() + kAreaWidth > width) area.setOffsetValue(width - kAreaWidth);
    area.update();
    return width;
}

// Says whether a strip of this category, with count columns used before it, must start a new page.
// In the console family matrix strips do so on the send-to page only; in the others only
// CH_CAT_AUX_EXT does, and only when the page's own channel is a CH_CAT_SUB.
bool isJumpPageCategory(int category, int count, Page which, const OrvaneChInfo& pageChannel) {
    // The next strip starts a page anyway; a jump would skip that page.
    if (count % kColumns == 0) return false;
    if (isConsoleFamily()) {
        return category == OrvaneChInfo::CH_CAT_STIN || category == OrvaneChInfo::CH_CAT_AUX ||
               category == OrvaneChInfo::CH_CAT_STEREO ||
               (which == PAGE_SEND_TO && category == OrvaneChInfo::CH_CAT_MATRIX);
    }
    return category == OrvaneChInfo::CH_CAT_AUX_EXT && pageChannel.getCategory() == OrvaneChInfo::CH_CAT_SUB;
}

// Looks at direct children only, so strip must be the container given to buildStrip. Matching by
// prefix is needed because the sliders' names carry a channel suffix. No match still returns 0.
kerr_t setVisibleChWidget(UIWidgets::PAWidget* strip, const char* prefix, bool visible) {
    if (strip == nullptr || prefix == nullptr) return kFail;
    for (QObject* child : strip->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w != nullptr && w->objectName().startsWith(QLatin1String(prefix))) w->setVisible(visible);
    }
    return 0;
}

// Leaves the strip's background, ON key and name plate as they are.
kerr_t setVisibleChVariWidget(UIWidgets::PAWidget* strip, bool visible) {
    if (strip == nullptr) return kFail;
    for (const char* prefix : {"ChPrePos", "ChPan", "ChLevel", "ChSlider"})
        (void)setVisibleChWidget(strip, prefix, visible);
    return 0;
}

// Scrolls to the page of the focused widget if its name has the prefix and its channel is the
// given one. Focus elsewhere is no error and returns 0; kFail is for null arguments, a widget that
// is no PAWidget or one without a parent.
kerr_t adjustFocusContents(QWidget* focused, UIWidgets::PAScrollArea* area, int category, int index,
                           const char* prefix, const std::function<OrvaneChInfo(const QWidget&)>& identity) {
    auto* w = qobject_cast<UIWidgets::PAWidget*>(focused);
    if (w == nullptr || area == nullptr || prefix == nullptr) return kFail;
    if (!w->objectName().startsWith(QLatin1String(prefix))) return 0;
    const OrvaneChInfo strip = identity(*w);
    if (strip.getCategory() != category || strip.getId() != index) return 0;
    const QWidget* container = w->parentWidget();
    if (container == nullptr) return kFail;
    // The integer division drops the position within the page: a container at kPageWidth + 90
    // scrolls to kPageWidth, one on the first page to 0.
    area->setOffsetValueWithAnimated(container->x() / kPageWidth * kPageWidth, 300, true);
    return 0;
}

}  // namespace SendStripLayout

}  // namespace ORVANE
