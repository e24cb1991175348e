/*
 * Edits the red, green and blue light levels of each channel strip colour directly in the store,
 * with a saved copy to fall back on. The selected strip and colour come from the store; a knob or
 * panel encoder turn goes through turn() to setChColorValue(), and the paint handlers read the new
 * level back from the same address. The saved table and its completeness flag are file-wide, so
 * all instances share them. backupData() has to succeed before restoreData() can write anything,
 * and Apply and Reset All renew the copy so that leaving the page keeps their result.
 */
#include "OrvaneGUI/Diag/Widget_ChColorCalibration.h"

#include <string.h>

#include <algorithm>

#include <QPainter>

#include "OrvaneCore/OrvaneFactoryPresetOperator.h"
#include "OrvaneGUI/Diag/DiagShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const kerr_t kChColorFail = (kerr_t)0x80000000;
const char kChColorSelectedStrip[] = "/Volatile/CHColorCalib:0/SelectedCHStrip:0";
// The colour buttons, the bars under them and selection() use this same address, so one write by a
// button moves the selection everywhere.
const char kChColorSelectedColour[] = "/ConsoleStatus/GUI:0/View_Maintenance:0/ChColorCaribration:0/SelectedColor:0";
const char kChColorPanelMode[] = "/Volatile/PanelSEL:0/Mode:0";
const char kChColorBarImage[] = ":/Diag/mtc_chcolor_bar_bg";
// The position is the colour index used by the buttons, the addresses and the saved table. These
// names become part of store addresses, while the picture names differ: index 1 is "Magenta" here
// and "pink" in the button table.
const char* const kChColorNames[Widget_ChColorCalibration::CH_COLOR_NUM] = {
    "Purple", "Magenta", "Red", "Orange", "Yellow", "Blue", "Cyan", "Green"};
// Index 0, 1, 2 matches the order of the knob tags and of panel elements 1, 2, 3.
const char kChColorLight[Widget_ChColorCalibration::CH_COLOR_RGB_NUM] = {'R', 'G', 'B'};
// Bars take tags 21 to 28, apart from the colour buttons with tags 1 to 8, so the constructor can
// tell them apart by range.
const unsigned int kChColorBarTag = 21;  // + colour

using UIWidgets::PaintStateInfo;
typedef OrvaneWidgetFactory ChColorFactory;

// Both states have the same pictures and an empty title, so the button itself looks alike selected
// or not; the bar below it shows the selection.
#define CH_COLOR_BUTTON_DATA(colour, image)                                                                       \
    {                                                                                                             \
        UIWidgets::PAButton::Select, true, "", 0x84, 2,                                                           \
            {{KVariant(-1), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,                   \
              ":/Diag/mtc_bt_chcolor_" image, ":/Diag/mtc_bt_chcolor_" image "_handled"},                         \
             {KVariant((unsigned int)colour), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, \
              ":/Diag/mtc_bt_chcolor_" image, ":/Diag/mtc_bt_chcolor_" image "_handled"}},                        \
            0                                                                                                     \
    }
const UIWidgets::PAButtonData kChColorButtons[Widget_ChColorCalibration::CH_COLOR_NUM] = {
    CH_COLOR_BUTTON_DATA(0, "purple"), CH_COLOR_BUTTON_DATA(1, "pink"),   CH_COLOR_BUTTON_DATA(2, "red"),
    CH_COLOR_BUTTON_DATA(3, "orange"), CH_COLOR_BUTTON_DATA(4, "yellow"), CH_COLOR_BUTTON_DATA(5, "blue"),
    CH_COLOR_BUTTON_DATA(6, "skyblue"), CH_COLOR_BUTTON_DATA(7, "green")};
#undef CH_COLOR_BUTTON_DATA
#define CH_COLOR_PUSH_DATA(title, image)                                                                       \
    {                                                                                                          \
        UIWidgets::PAButton::Push, false, title, 0x84, 1,                                                      \
            {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Diag/" image, \
              ":/Diag/" image "_handled"},                                                                     \
             {}},                                                                                              \
            0                                                                                                  \
    }
const UIWidgets::PAButtonData kChColorApply = CH_COLOR_PUSH_DATA("Apply", "mtc_bt_apply");
const UIWidgets::PAButtonData kChColorResetAll = CH_COLOR_PUSH_DATA("Reset All", "mtc_bt_resetall");
#undef CH_COLOR_PUSH_DATA
const UIWidgets::PABaseData kChColorKnob = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "lightgray"}};
const UIWidgets::PABaseData kChColorBar = {{KVariant(-1), PaintStateInfo::IMAGE_TYPE_COLOR, "black"}};

// Each colour gives two rows: the button, and a bar 2 pixels high starting 3 pixels below it.
// Colour 0 has its button at (100, 251) and its bar, tag 21, at (101, 282). The bar is bound to
// the selected colour so that it follows a change.
#define CH_COLOR_BUTTON_ROW(c, x, y)                                                                             \
    {ChColorFactory::WT_BUTTON, nullptr, c + 1, x, y, 87, 28, kChColorSelectedColour, nullptr, nullptr, true,     \
     false, true, nullptr, nullptr, &kChColorButtons[c], nullptr},                                               \
    {                                                                                                            \
        ChColorFactory::WT_BASE, nullptr, kChColorBarTag + c, x + 1, y + 31, 85, 2, kChColorSelectedColour,      \
            nullptr, nullptr, false, false, true, nullptr, nullptr, &kChColorBar, nullptr                        \
    }
// The knobs draw their text over the page: not opaque.
#define CH_COLOR_ROW(type, tag, x, y, w, h, focus, data)                                                          \
    {                                                                                                             \
        ChColorFactory::type, nullptr, tag, x, y, w, h, nullptr, nullptr, nullptr, true, focus, !focus, nullptr,  \
            nullptr, data, nullptr                                                                                \
    }
// Colours 0 to 3 form the upper row and 4 to 7 the lower, shifted right by 30. The empty entry
// ends the table.
const ChColorFactory::WidgetData kChColorWidgets[] = {
    CH_COLOR_BUTTON_ROW(0, 100, 251),
    CH_COLOR_BUTTON_ROW(1, 212, 251),
    CH_COLOR_BUTTON_ROW(2, 324, 251),
    CH_COLOR_BUTTON_ROW(3, 436, 251),
    CH_COLOR_BUTTON_ROW(4, 130, 291),
    CH_COLOR_BUTTON_ROW(5, 242, 291),
    CH_COLOR_BUTTON_ROW(6, 354, 291),
    CH_COLOR_BUTTON_ROW(7, 466, 291),
    CH_COLOR_ROW(WT_BUTTON, Widget_ChColorCalibration::TAG_APPLY, 371, 392, 107, 39, false, &kChColorApply),
    CH_COLOR_ROW(WT_BUTTON, Widget_ChColorCalibration::TAG_RESET_ALL, 504, 392, 107, 39, false, &kChColorResetAll),
    CH_COLOR_ROW(WT_BASE, Widget_ChColorCalibration::TAG_KNOB_R, 44, 374, 74, 80, true, &kChColorKnob),
    CH_COLOR_ROW(WT_BASE, Widget_ChColorCalibration::TAG_KNOB_G, 138, 374, 74, 80, true, &kChColorKnob),
    CH_COLOR_ROW(WT_BASE, Widget_ChColorCalibration::TAG_KNOB_B, 232, 374, 74, 80, true, &kChColorKnob),
    {}};
#undef CH_COLOR_ROW
#undef CH_COLOR_BUTTON_ROW

// The levels saved when the page was entered, applied or reset.
uint32_t g_ChColorSaved[Widget_ChColorCalibration::CH_COLOR_NUM][Widget_ChColorCalibration::CH_STRIP_NUM]
                       [Widget_ChColorCalibration::CH_COLOR_RGB_NUM];
// Whether the last backup read every level: a partly filled table is never
// written back over the store's calibration.
bool g_ChColorSavedComplete = false;

// Builds the address without the ":0" indices that getChColorCalibAddress() writes. It does no
// range check, so colour must be below CH_COLOR_NUM.
QString chColorObserved(char light, uint32_t colour) {
    return QStringLiteral("/Calibration/CHColorCalib/CHStrip/%1/%2Light")
        .arg(QLatin1String(kChColorNames[colour]))
        .arg(QLatin1Char(light));
}

}  // namespace

// Creates the children from the table, then wires them by tag: buttons to releaseButton(), knobs
// to painting and encoder handlers, bars to their painter. The strip mask is made last and placed
// according to the product.
Widget_ChColorCalibration::Widget_ChColorCalibration(QWidget* parent, ProductType productType)
    : PAWidget(parent), m_ProductType(productType) {
    setObjectName(QStringLiteral("Widget_ChColorCalibration"));
    // Starts where the 135 wide navigation column ends and fills the rest of an 800 wide view.
    setGeometry(135, 0, 665, 480);
    ChColorFactory factory;
    (void)factory.create(this, kChColorWidgets);
    // Slot 0 is the strip and slot 1 the colour. selection() reads the strip through slot 0, so
    // these numbers must not be reused for levels.
    setParameterName(QLatin1String(kChColorSelectedStrip), 0, false);
    setParameterName(QLatin1String(kChColorSelectedColour), 1, false);
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const unsigned int tag = w->tag();
        if (tag == TAG_APPLY || tag == TAG_RESET_ALL) {
            if (UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(w))
                connect(b, &UIWidgets::PAButton::released, this, &Widget_ChColorCalibration::releaseButton);
        } else if (tag >= TAG_KNOB_R && tag <= TAG_KNOB_B) {
            connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_ChColorCalibration::paintKnob);
            connect(w, &UIWidgets::PAWidget::delegatePanelEncoderEvent, this,
                    &Widget_ChColorCalibration::encoderKnob);
            // Only strip 0's levels are observed: a change there repaints.
            for (uint32_t c = 0; c < CH_COLOR_NUM; ++c) {
                // Red uses slots 0 to 7 of the knob itself, as slots 0 and 1 of the page are
                // taken. Green and blue sit on the page in slots 8 to 15 and 16 to 23, so the
                // three ranges never collide.
                if (tag == TAG_KNOB_R) w->setParameterName(chColorObserved('R', c), c, false);
                if (tag == TAG_KNOB_G) setParameterName(chColorObserved('G', c), 8 + c, false);
                if (tag == TAG_KNOB_B) setParameterName(chColorObserved('B', c), 16 + c, false);
            }
            // Gives the red knob the focus at the start; paintKnob() draws the focus picture on
            // the knob that has it.
            if (tag == TAG_KNOB_R) w->setFocus(Qt::OtherFocusReason);
        } else if (tag >= kChColorBarTag && tag < kChColorBarTag + CH_COLOR_NUM) {
            connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_ChColorCalibration::paintSelectionBar);
        }
    }
    // The mask is 598 wide by default, 462 for PRODUCT_RO3 and 324 for PRODUCT_ZA1, each centred
    // on x 333 of the page. The widths fit the column counts in paintChStripMask(), so the two
    // must change together.
    m_GrayOut = new UIWidgets::PAWidget(this);
    m_GrayOut->setObjectName(QStringLiteral("GrayOut"));
    if (productType == PRODUCT_RO3)
        m_GrayOut->setGeometry(102, 100, 462, 140);
    else if (productType == PRODUCT_ZA1)
        m_GrayOut->setGeometry(171, 100, 324, 140);
    else
        m_GrayOut->setGeometry(34, 100, 598, 140);
    (void)m_GrayOut->setOpaquePaint(false);
    m_GrayOut->setClickable(false);
    // The mask has its own binding to the strip, because paintChStripMask() reads slot 0 of the
    // mask and not of the page.
    m_GrayOut->setParameterName(QLatin1String(kChColorSelectedStrip), 0, false);
    connect(m_GrayOut, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_ChColorCalibration::paintChStripMask);
}

// Strip 3, colour 2, component 1 gives "/Calibration/CHColorCalib:0/CHStrip:3/Red:0/GLight:0". An
// index out of range gives an empty string, which the get and set helpers turn into a failure, so
// callers need no check of their own.
QString Widget_ChColorCalibration::getChColorCalibAddress(uint32_t strip, uint32_t colour, uint32_t component) {
    if (strip >= CH_STRIP_NUM || colour >= CH_COLOR_NUM || component >= CH_COLOR_RGB_NUM) return QString();
    return QStringLiteral("/Calibration/CHColorCalib:0/CHStrip:%1/%2:0/%3Light:0")
        .arg(strip)
        .arg(QLatin1String(kChColorNames[colour]))
        .arg(QLatin1Char(kChColorLight[component]));
}

// The table is ordered colour, strip, component, unlike the parameters. An index out of range
// returns 0, which looks the same as a saved level of 0.
uint32_t Widget_ChColorCalibration::savedLevel(uint32_t strip, uint32_t colour, uint32_t component) {
    if (strip >= CH_STRIP_NUM || colour >= CH_COLOR_NUM || component >= CH_COLOR_RGB_NUM) return 0;
    return g_ChColorSaved[colour][strip][component];
}

// Looks the address up at the time of the call, so it works for strips that have no slot. On
// failure value is left untouched, which paintSelectionBar() relies on.
kerr_t Widget_ChColorCalibration::getModelValue(uint32_t& value, const QString& address) const {
    if (address.isEmpty()) return kChColorFail;
    ModelFramework::TempModelData d;
    if (modelData(d, address) < 0 || !d.isValid()) return kChColorFail;
    const KVariant v = d.value();
    if (!v.isValid()) return kChColorFail;
    value = v.toUInt32();
    return 0;
}

// The minimum is signed so that setChColorValue() can compare it with a level that has gone below
// zero.
kerr_t Widget_ChColorCalibration::getModelMinValue(int32_t& value, const QString& address) const {
    if (address.isEmpty()) return kChColorFail;
    ModelFramework::TempModelData d;
    if (modelData(d, address) < 0 || !d.isValid()) return kChColorFail;
    const KVariant v = d.minimumValue();
    if (!v.isValid()) return kChColorFail;
    value = v.toInt32();
    return 0;
}

// Reads the default defined for the field, not its present value; Reset All takes its levels from
// here.
kerr_t Widget_ChColorCalibration::getModelDefaultValue(uint32_t& value, const QString& address) const {
    if (address.isEmpty()) return kChColorFail;
    ModelFramework::TempModelData d;
    if (modelData(d, address) < 0 || !d.isValid()) return kChColorFail;
    const KVariant v = d.defaultValue();
    if (!v.isValid()) return kChColorFail;
    value = v.toUInt32();
    return 0;
}

// Writes through a temporary lookup, like the readers above. Any negative result becomes the one
// failure code.
kerr_t Widget_ChColorCalibration::setModelValue(uint32_t value, const QString& address) {
    if (address.isEmpty()) return kChColorFail;
    ModelFramework::TempModelData d;
    if (modelData(d, address) < 0 || !d.isValid()) return kChColorFail;
    return d.setValue(KVariant(value), 0) < 0 ? kChColorFail : 0;
}

// Adds delta to the stored level. The sum is kept signed: a level of 2 turned by -5 gives -3,
// where an unsigned sum would wrap to a huge level.
kerr_t Widget_ChColorCalibration::setChColorValue(uint32_t strip, uint32_t colour, uint32_t component,
                                                  int32_t delta) {
    const QString address = getChColorCalibAddress(strip, colour, component);
    if (address.isEmpty()) return kChColorFail;
    uint32_t present = 0;
    int32_t minimum = 0;
    kerr_t r = getModelValue(present, address);
    if (r < 0) return r;
    r = getModelMinValue(minimum, address);
    if (r < 0) return r;
    const int32_t level = (int32_t)present + delta;
    // Below the minimum the turn is refused; the field's maximum bounds it
    // above.
    if (level < minimum) return 0;
    return setModelValue((uint32_t)level, address);
}

// Copies every level into the shared table and stops at the first one it can't read.
kerr_t Widget_ChColorCalibration::backupAllChColorCalibData() {
    // Cleared before the first read, because the loop overwrites the old copy in place; after a
    // failure the table may mix old and new levels and must not be restored.
    g_ChColorSavedComplete = false;
    for (uint32_t c = 0; c < CH_COLOR_NUM; ++c)
        for (uint32_t s = 0; s < CH_STRIP_NUM; ++s)
            for (uint32_t k = 0; k < CH_COLOR_RGB_NUM; ++k)
                if (getModelValue(g_ChColorSaved[c][s][k], getChColorCalibAddress(s, c, k)) < 0) return kChColorFail;
    g_ChColorSavedComplete = true;
    return 0;
}

// Writes the saved levels to the store and then backs up the memories. A failed write ends it at
// once: levels already written stay, and the memory backup is not made.
kerr_t Widget_ChColorCalibration::restoreAllChColorCalibData() {
    if (!g_ChColorSavedComplete) {
        K_LOG("[W] Widget_ChColorCalibration - no complete backup, the levels stay\n");
        return kChColorFail;
    }
    for (uint32_t c = 0; c < CH_COLOR_NUM; ++c)
        for (uint32_t s = 0; s < CH_STRIP_NUM; ++s)
            for (uint32_t k = 0; k < CH_COLOR_RGB_NUM; ++k)
                if (setModelValue(g_ChColorSaved[c][s][k], getChColorCalibAddress(s, c, k)) < 0) return kChColorFail;
    return OrvaneFactoryPresetOperator::backupSystemMemories("ChColorCalib");
}

// Sets each level to its default. On the first failure it returns before the new backup, so the
// saved levels are still the earlier ones and restoreData() can bring them back.
kerr_t Widget_ChColorCalibration::setDefaultAllChCalibData() {
    for (uint32_t c = 0; c < CH_COLOR_NUM; ++c)
        for (uint32_t s = 0; s < CH_STRIP_NUM; ++s)
            for (uint32_t k = 0; k < CH_COLOR_RGB_NUM; ++k) {
                const QString address = getChColorCalibAddress(s, c, k);
                uint32_t level = 0;
                if (getModelDefaultValue(level, address) < 0 || setModelValue(level, address) < 0)
                    return kChColorFail;
            }
    (void)backupAllChColorCalibData();
    // By now the saved copy holds the defaults, so leaving the page does not undo the reset.
    return OrvaneFactoryPresetOperator::backupSystemMemories("ChColorCalib");
}

// Makes the present levels the saved ones; a later restoreData() then writes back the same values.
// The memory backup runs even if the copy failed, and the result carries either failure.
kerr_t Widget_ChColorCalibration::applyAllChCalibData() {
    const kerr_t r = backupAllChColorCalibData();
    return r | OrvaneFactoryPresetOperator::backupSystemMemories("ChColorCalib");
}

kerr_t Widget_ChColorCalibration::setPanelMode(const char* mode) {
    ModelFramework::TempModelData d;
    if (modelData(d, QLatin1String(kChColorPanelMode)) < 0 || !d.isValid()) return kChColorFail;
    // The length counts the terminating zero: "ColorCalib" is passed with 11.
    return d.setValue(KVariant(mode, (unsigned int)strlen(mode) + 1), 0) < 0 ? kChColorFail : 0;
}

// Called on entering the page. The panel mode is set even when the backup failed; the failure
// shows in the result and in the completeness flag.
kerr_t Widget_ChColorCalibration::backupData() {
    const kerr_t r = backupAllChColorCalibData();
    return r | (setPanelMode("ColorCalib") < 0 ? kChColorFail : 0);
}

// Counterpart of backupData(). The panel mode is written even when the restore is refused, so the
// panel does not stay in "ColorCalib" after the page is left.
kerr_t Widget_ChColorCalibration::restoreData() {
    const kerr_t r = restoreAllChColorCalibData();
    return r | (setPanelMode("") < 0 ? kChColorFail : 0);
}

// The copy is taken before the widget appears, so it holds the levels from before any edit. With
// backup false the earlier copy and the panel mode stay as they are.
kerr_t Widget_ChColorCalibration::showAndBackupData(bool backup) {
    const kerr_t r = backup ? backupData() : 0;
    show();
    return r;
}

kerr_t Widget_ChColorCalibration::hideAndRestoreData(bool restore) {
    const kerr_t r = restore ? restoreData() : 0;
    hide();
    return r;
}

// Returns true when both values could be read and the colour is in range. The strip is not checked
// here; one that is too large fails later through the empty address. On false the outputs must not
// be used.
bool Widget_ChColorCalibration::selection(uint32_t& strip, uint32_t& colour) const {
    if (getModelValue(colour, QLatin1String(kChColorSelectedColour)) < 0 || colour >= CH_COLOR_NUM) return false;
    if (modelData(0) == nullptr) return false;
    strip = modelValueUInt(0);
    return true;
}

kerr_t Widget_ChColorCalibration::turn(uint32_t component, const UIWidgets::HUIEncoderEvent& e) {
    uint32_t strip = 0, colour = 0;
    if (!selection(strip, colour)) return kChColorFail;
    // A speed of 0 counts as 1, or slow turns would have no effect. Two ticks back at speed 3 give
    // a delta of -6.
    const int32_t step = e.speed() == 0 ? 1 : (int32_t)e.speed();
    const kerr_t r = setChColorValue(strip, colour, component, e.ticks() * step);
    // Only strip 0's levels are observed.
    update();
    return r;
}

// Maps panel elements 1, 2, 3 straight to red, green, blue, whichever knob has the focus. Other
// elements are ignored but still return true.
bool Widget_ChColorCalibration::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr) return true;
    const unsigned int element = e->panelId().number();
    if (e->panelId().function() == 12 && element >= 1 && element <= 3) (void)turn(element - 1, *e);
    return true;
}

void Widget_ChColorCalibration::encoderKnob(UIWidgets::PAWidget* knob, UIWidgets::HUIEncoderEvent& event, bool&) {
    // Ignores turns that reach a knob while the page is not shown, so hidden levels are not
    // changed.
    if (knob == nullptr || !isVisible()) return;
    const unsigned int tag = knob->tag();
    // The subtraction below needs the three knob tags to be consecutive in the order red, green,
    // blue.
    if (tag < TAG_KNOB_R || tag > TAG_KNOB_B) return;
    (void)turn(tag - TAG_KNOB_R, event);
}

// Draws the light's letter and its level, such as "R 120", for the selected strip and colour. It
// reports the event as consumed after drawing; if the selection or the level can't be read, it
// draws nothing and leaves the flag false.
void Widget_ChColorCalibration::paintKnob(UIWidgets::PAWidget* knob, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = false;
    if (knob == nullptr) return;
    const unsigned int tag = knob->tag();
    if (tag < TAG_KNOB_R || tag > TAG_KNOB_B) return;
    uint32_t strip = 0, colour = 0, level = 0;
    const uint32_t component = tag - TAG_KNOB_R;
    if (!selection(strip, colour) || getModelValue(level, getChColorCalibAddress(strip, colour, component)) < 0)
        return;
    QPainter p(knob);
    const QString text = QStringLiteral("%1 %2").arg(QLatin1Char(kChColorLight[component])).arg(level);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(3, 26, 66, 27), text, 12, QColor(Qt::white), 0x84);
    if (knob->hasFocus())
        UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Diag/mtc_chcolor_knob_focus"));
    returnConsumed = true;
}

void Widget_ChColorCalibration::paintSelectionBar(UIWidgets::PAWidget* bar, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = true;
    if (bar == nullptr) return;
    QPainter p(bar);
    // Starts at a value that belongs to no bar, so all bars are painted black when the selected
    // colour can't be read.
    uint32_t colour = CH_COLOR_NUM;
    (void)getModelValue(colour, QLatin1String(kChColorSelectedColour));
    // Bar tag 23 stands for colour 2. The other bars are filled black, which wipes the picture
    // from a bar that has just lost the selection.
    if (colour == bar->tag() - kChColorBarTag)
        UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QLatin1String(kChColorBarImage));
    else
        UIWidgets::DrawHelper::fillRect(p, bar->rect(), Qt::black);
}

// Grays out the strip picture except for a gap at the selected strip, by drawing the same image
// twice with different clip rectangles.
void Widget_ChColorCalibration::paintChStripMask(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = true;
    if (widget == nullptr || widget->objectName() != QLatin1String("GrayOut") || widget->modelData(0) == nullptr)
        return;
    // Defaults for 32 strips: column 31 is the last one, and column 32 is the place after it, used
    // for strip 0. The branches below do the same for 24 and 16 strips.
    int last = 31, column0 = 32;
    if (m_ProductType == PRODUCT_RO3) {
        last = 23;
        column0 = 24;
    } else if (m_ProductType == PRODUCT_ZA1) {
        last = 15;
        column0 = 16;
    }
    const uint32_t strip = widget->modelValueUInt(0);
    // Strips count from 1 and columns from 0. A strip beyond the product's last one is shown at
    // the last column: strip 40 of 32 gives column 31.
    const int column = strip == 0 ? column0 : std::min((int)strip - 1, last);
    // Columns are 16 wide with 9 extra pixels after each group of eight. Strip 9 is column 8, so x
    // is 128 + 9 = 137.
    const int x = 16 * column + 9 * (column / 8);
    const int right = width() - 1, bottom = height() - 1;
    QPainter p(widget);
    const QString image = QStringLiteral(":/Diag/mtc_chcolor_grayout");
    // QRect built from two points includes both, so for x 137 the image covers 0 to 154 here and
    // from 170 on below, leaving 155 to 169 clear.
    p.setClipRect(QRect(QPoint(0, 0), QPoint(x + 17, bottom)));
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), image);
    p.setClipRect(QRect(QPoint(x + 33, 0), QPoint(right, bottom)));
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), image);
}

// Apply keeps the present levels and Reset All replaces them with the defaults; both also renew
// the saved copy.
void Widget_ChColorCalibration::releaseButton(UIWidgets::PAButton* button) {
    if (button == nullptr) return;
    if (button->tag() == TAG_APPLY)
        (void)applyAllChCalibData();
    else if (button->tag() == TAG_RESET_ALL)
        (void)setDefaultAllChCalibData();
}

// The background has to match the product, since the mask and its columns are laid over the strips
// drawn in it. Products other than the two tested share the default picture.
void Widget_ChColorCalibration::paintEvent(QPaintEvent*) {
    const char* image = ":/Diag/mtc_chcolor_bg_ZO5";
    if (m_ProductType == PRODUCT_RO3)
        image = ":/Diag/mtc_chcolor_bg_RO3";
    else if (m_ProductType == PRODUCT_ZA1)
        image = ":/Diag/mtc_chcolor_bg_ZA1";
    QPainter p(this);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QLatin1String(image));
}

kerr_t Widget_ChColorCalibration::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    return PAWidget::modelValueChanged(index, data);
}

}  // namespace ORVANE
