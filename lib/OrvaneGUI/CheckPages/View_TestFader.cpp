/*
 * Builds a strip of 62 mixer channels from a static widget table and connects the widgets made
 * from it to the page's slots. The tag ties everything together: it gives a control its column,
 * its parameter address and its entry in m_ChInfo. The table is made on the first call of
 * widgetTable; the constructor passes it to the factory, then finds the widgets by object name to
 * set titles and connect painting, encoder turns and presses. From then on values pass through the
 * widgets' model data, and the page keeps no levels of its own.
 */
#include "OrvaneGUI/CheckPages/View_TestFader.h"

#include <string>
#include <vector>

#include <QPainter>

#include "OrvaneGUI/CheckPages/CheckPagesShared_p.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory FaderPageFactory;
using UIWidgets::PaintStateInfo;

const unsigned kFaderCentred = Qt::AlignHCenter | Qt::AlignVCenter;

// The strip's channel groups, by tag: category, first identity, the node
// of the parameters in "Mixing".
struct FaderPageGroup {
    unsigned firstTag;
    unsigned count;
    int category;
    // Counts within the category, while the index in the address starts at 0 in each group: tag 54
    // is aux 8 as a channel but "/Mixing/StMix:0" as a parameter.
    int firstId;
    const char* node;
};
// The groups must follow each other without a gap and add up to kChannels (40 + 4 + 2 + 8 + 8 =
// 62). The addresses are appended in this order and looked up by tag, so a wrong count would bind
// later columns to other channels' parameters.
const FaderPageGroup kFaderPageGroups[] = {
    {0, 40, OrvaneChInfo::CH_CAT_INPUT, 0, "/Mixing/InputChannel:"},
    {40, 4, OrvaneChInfo::CH_CAT_STIN, 0, "/Mixing/StInChannel:"},
    {44, 2, OrvaneChInfo::CH_CAT_STEREO, 0, "/Mixing/Stereo:"},
    {46, 8, OrvaneChInfo::CH_CAT_AUX, 0, "/Mixing/Mix:"},
    {54, 8, OrvaneChInfo::CH_CAT_AUX, 8, "/Mixing/StMix:"},
};

// Two empty columns stand between the stereo inputs and the stereo buses.
int faderPageColumnX(unsigned tag) {
    // Tag 43 stands in column 43 at x 3210, tag 44 in column 46 at x 3432. The last one, tag 61,
    // stands in column 63 at x 4690.
    const unsigned column = tag < 44 ? tag : tag + 2;
    return 28 + 74 * (int)column;
}

// Model value 0 takes the "off" images with white text, value 1 the "on" images with dark text.
const UIWidgets::PAButtonData kFaderOnKey = {
    UIWidgets::PAButton::ToggleOnRelease, true, "ON", kFaderCentred, 2,
    {{KVariant(0), 0, "#ffffff", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_main_off",
      ":/Common/Button/bt_main_off_handled"},
     {KVariant(1), 0, "#3d3d3d", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_main_on",
      ":/Common/Button/bt_main_on_handled"}},
    300};
// A push key with a single look: only the first state is filled, the second has no value and no
// image.
const UIWidgets::PAButtonData kFaderNominalKey = {
    UIWidgets::PAButton::Push, true, "Nomi", kFaderCentred, 2,
    {{KVariant(0), 0, "#ffffff", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_main_off",
      ":/Common/Button/bt_main_off_handled"},
     {KVariant(), 0, nullptr, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_NONE, nullptr, nullptr}},
    300};
// useModel is true only for the readout, the one label whose row carries a parameter address; the
// others show a fixed title or one set by the constructor.
#define FADER_PAGE_LABEL(useModel, title, colour) \
    {useModel, 0, "white", kFaderCentred, title, {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, colour}}
const UIWidgets::PALabelData kFaderHeader = FADER_PAGE_LABEL(false, "", "#666666");
const UIWidgets::PALabelData kFaderSendTo = FADER_PAGE_LABEL(false, "SEND TO", "#666666");
const UIWidgets::PALabelData kFaderReadout = FADER_PAGE_LABEL(true, "", "#000000");
const UIWidgets::PALabelData kFaderName = FADER_PAGE_LABEL(false, "", "#000000");
#undef FADER_PAGE_LABEL
const FaderPageFactory::SliderData kFaderSlider = {
    {Qt::Vertical, {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_main_v_fg"},
     {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_main_v_bg"}, 44, 46, 300, true, 1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_knob_dot",
      ":/Common/Slider/sld_knob_dot_handled"},
     true, "", kFaderCentred, true, 0},
    Widget_Slider::focus_knob, false};
// Eight columns a page, so that the strip rests on a column boundary.
const UIWidgets::PAScrollAreaData kFaderStripScroll = {Qt::Horizontal, 8 * 74,
                                                       UIWidgets::PAScrollArea::AdjustAnimation};

// Puts the varying fields in the order WidgetData expects and leaves the other pointers null.
// Nothing is copied, so name, parameter, data and children must outlive the row.
FaderPageFactory::WidgetData faderPageRow(uint32_t type, const char* name, uint32_t tag, QRect r,
                                          const char* parameter, bool clickable, bool focusable, bool opaque,
                                          const void* data, const FaderPageFactory::WidgetData* children) {
    return {type, name, tag, r.x(), r.y(), r.width(), r.height(), parameter, nullptr, nullptr,
            clickable, focusable, opaque, nullptr, nullptr, data, children};
}

// The page's rows, made once: the three top rows, the header labels, the
// strip's content row and its 372 controls (six groups of 62, each by tag).
struct FaderPageTable {
    // Builds from the inside out: addresses, then the controls and header labels, then the strip,
    // then the top rows. Each parent takes the data() pointer of its children's vector, so that
    // vector must be complete by then; adding a row to it later could move it and leave the parent
    // with a dangling pointer.
    FaderPageTable() {
        // The order matters: 0 is the ON switch, 1 the pan and 2 the level, the numbers passed to
        // address() below.
        static const char* const kSuffix[3] = {"/Fader:0/On:0", "/ToStereo:0/Pan:0", "/Fader:0/Level:0"};
        // The addresses first, so that the rows can keep pointers into them.
        addresses.reserve(3 * View_TestFader::kChannels);
        // Appends all 62 addresses of one suffix before the next, which is what which * n + tag
        // relies on. address(1, 44) reads entry 106, "/Mixing/Stereo:0/ToStereo:0/Pan:0".
        for (const char* suffix : kSuffix)
            for (const FaderPageGroup& g : kFaderPageGroups)
                for (unsigned i = 0; i < g.count; ++i) addresses.push_back(g.node + std::to_string(i) + suffix);
        const unsigned n = View_TestFader::kChannels;
        auto address = [&](unsigned which, unsigned tag) { return addresses[which * n + tag].c_str(); };
        using F = FaderPageFactory;
        // The rows go kind by kind, not column by column: the ON key of tag t is row t and its pan
        // bar row 62 + t.
        for (unsigned tag = 0; tag < n; ++tag)
            content.push_back(faderPageRow(F::WT_BUTTON, nullptr, tag, QRect(faderPageColumnX(tag), 10, 54, 40),
                                           address(0, tag), true, false, false, &kFaderOnKey, nullptr));
        for (unsigned tag = 0; tag < n; ++tag)
            content.push_back(faderPageRow(F::WT_BASE, "PAN", tag, QRect(faderPageColumnX(tag) + 2, 65, 49, 17),
                                           address(1, tag), true, true, true, nullptr, nullptr));
        // The readout, the fader and the NOMINAL key all carry the level address, so the three
        // work on one parameter.
        for (unsigned tag = 0; tag < n; ++tag)
            content.push_back(faderPageRow(F::WT_LABEL, nullptr, tag, QRect(faderPageColumnX(tag) + 2, 90, 49, 20),
                                           address(2, tag), false, false, true, &kFaderReadout, nullptr));
        for (unsigned tag = 0; tag < n; ++tag)
            content.push_back(faderPageRow(F::WT_SLIDER, nullptr, tag, QRect(faderPageColumnX(tag) + 2, 115, 44, 270),
                                           address(2, tag), true, true, true, &kFaderSlider, nullptr));
        for (unsigned tag = 0; tag < n; ++tag)
            content.push_back(faderPageRow(F::WT_BUTTON, "NOMINAL", tag, QRect(faderPageColumnX(tag), 395, 54, 40),
                                           address(2, tag), true, false, false, &kFaderNominalKey, nullptr));
        // Has no parameter; the constructor sets the title from the channel of the tag.
        for (unsigned tag = 0; tag < n; ++tag)
            content.push_back(faderPageRow(F::WT_LABEL, "NAME", tag, QRect(faderPageColumnX(tag) - 2, 450, 58, 25),
                                           nullptr, false, false, true, &kFaderName, nullptr));
        // The parent gets only a pointer and no length, so an empty row has to end each list.
        content.push_back({});
        header = {faderPageRow(F::WT_LABEL, nullptr, 0, QRect(12, 4, 215, 40), nullptr, false, false, true,
                               &kFaderHeader, nullptr),
                  faderPageRow(F::WT_LABEL, nullptr, 0, QRect(16, 14, 80, 24), nullptr, false, false, true,
                               &kFaderHeader, nullptr),
                  faderPageRow(F::WT_LABEL, nullptr, 0, QRect(128, 14, 90, 24), nullptr, false, false, true,
                               &kFaderSendTo, nullptr),
                  {}};
        // The width has to hold the last column, whose keys end at 4690 + 54 = 4744. A further
        // column needs a wider strip.
        strip = {faderPageRow(F::WT_BASE, "BASE_MAIN_CONTENT", 0, QRect(0, 0, 4764, 480), nullptr, true, false, true,
                              nullptr, content.data()),
                 {}};
        top = {faderPageRow(F::WT_BASE, "BASE_TOP", 0, QRect(0, 50, 620, 50), nullptr, true, false, true, nullptr,
                            header.data()),
               faderPageRow(F::WT_SCROLL_AREA, "BASE_MAIN", 0, QRect(0, 0, 620, 480), nullptr, true, false, true,
                            &kFaderStripScroll, strip.data()),
               faderPageRow(F::WT_BUTTON, "BACK", 0, QRect(745, 5, 50, 40), nullptr, true, false, true, nullptr,
                            nullptr),
               {}};
    }
    // Owns the text the rows point to. A copy of the table would still point into the original, so
    // it is used in place and never copied.
    std::vector<std::string> addresses;
    std::vector<FaderPageFactory::WidgetData> content;
    std::vector<FaderPageFactory::WidgetData> header;
    std::vector<FaderPageFactory::WidgetData> strip;
    std::vector<FaderPageFactory::WidgetData> top;
};

}  // namespace

const OrvaneWidgetFactory::WidgetData* View_TestFader::widgetTable() {
    // Made on the first call and kept until the program ends, so the pointers in the rows stay
    // valid for every page built from them.
    static const FaderPageTable table;
    return table.top.data();
}

View_TestFader::View_TestFader(UIWidgets::ViewInfo& info, QWidget* parent) : View(info, parent) {
    setObjectName(QStringLiteral("View_TestFader"));
    setFixedSize(checkPageSize(*this));
    // Must run before the NAME titles are set below, as they are read back through chInfo.
    for (const FaderPageGroup& g : kFaderPageGroups)
        for (unsigned i = 0; i < g.count; ++i)
            m_ChInfo[g.firstTag + i] = OrvaneChInfo(g.category, g.firstId + (int)i, false);
    // The result of create is not used; the lookups below show whether the needed widgets exist.
    OrvaneWidgetFactory factory;
    (void)factory.create(this, widgetTable());

    using UIWidgets::PAWidget;
    // If one of the three base widgets is missing, the constructor stops early: nothing is
    // connected, BACK included, and the names stay blank.
    if (findChild<PAWidget*>(QStringLiteral("BASE_TOP")) == nullptr) return;
    PAWidget* main = findChild<PAWidget*>(QStringLiteral("BASE_MAIN"));
    if (main == nullptr) return;
    PAWidget* content = main->findChild<PAWidget*>(QStringLiteral("BASE_MAIN_CONTENT"));
    if (content == nullptr) return;
    connect(content, &PAWidget::delegatePaintEvent, this, &View_TestFader::paintBackground);
    // All pan bars share one object name and one pair of slots; the slots work on the widget they
    // are handed, so no tag is needed there.
    for (PAWidget* pan : content->findChildren<PAWidget*>(QStringLiteral("PAN"))) {
        connect(pan, &PAWidget::delegatePaintEvent, this, &View_TestFader::paintPan);
        connect(pan, &PAWidget::delegatePanelEncoderEvent, this, &View_TestFader::encoderPan);
    }
    for (UIWidgets::PALabel* name : content->findChildren<UIWidgets::PALabel*>(QStringLiteral("NAME")))
        (void)name->setTitle(QString::fromStdString(chInfo(name->tag()).toString(4)));
    for (UIWidgets::PAButton* key : content->findChildren<UIWidgets::PAButton*>(QStringLiteral("NOMINAL")))
        connect(key, &UIWidgets::PAButton::pressed, this, &View_TestFader::pressButton);
    if (UIWidgets::PAButton* back = findChild<UIWidgets::PAButton*>(QStringLiteral("BACK"))) {
        connect(back, &PAWidget::delegatePaintEvent, this, &View_TestFader::paintButton);
        connect(back, &UIWidgets::PAButton::pressed, this, &View_TestFader::pressButton);
    }
}

const OrvaneChInfo& View_TestFader::chInfo(unsigned tag) const {
    // Static, so the reference returned for a tag of 62 or more stays valid after the call.
    static const OrvaneChInfo invalid;
    return tag < kChannels ? m_ChInfo[tag] : invalid;
}

// Places the page itself and ignores the options; the base class's eventOpen is not called.
kerr_t View_TestFader::eventOpen(const QRect& rect, const UIWidgets::ViewOptions&) {
    setGeometry(checkPageGeometry(*this, rect));
    return UIWidgets::RES_NONE;
}

void View_TestFader::paintBackground(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    QPainter p(widget);
    p.fillRect(widget->rect(), Qt::black);
}

void View_TestFader::paintPan(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    const int w = widget->width(), h = widget->height();
    QPainter p(widget);
    p.fillRect(widget->rect(), Qt::darkGray);
    const ModelFramework::IModelData* data = widget->modelData(0);
    // The scale ends at w - 1, the bar's last pixel column: 48 for a bar 49 wide.
    const int x = (int)m_Accessor.position(data, widget->expression(0), (unsigned)(w - 1));
    // A channel without a parameter shows no line, just the grey ground and, with focus, the
    // frame.
    if (data != nullptr) {
        // A pan of exactly 0 is drawn in red, any other value in white.
        const bool centre = data->value(false, nullptr, nullptr).toInt32() == 0;
        p.setPen(QPen(QBrush(centre ? Qt::red : Qt::white), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.drawLine(x, 0, x, h - 1);
    }
    if (widget->hasFocus()) {
        p.setPen(QPen(QBrush(Qt::green), 3));
        p.setBrush(Qt::NoBrush);
        // QPainter draws the outline one pixel beyond the rectangle's right and bottom, so w - 2
        // puts it on the last column. The outer part of the 3 pixel pen is clipped by the widget.
        p.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)));
    }
    returnConsumed = true;
}

// Turning with the encoder pressed takes fine steps, otherwise normal ones.
void View_TestFader::encoderPan(UIWidgets::PAWidget* widget, UIWidgets::HUIEncoderEvent& event, bool&) {
    // A refused step (no parameter here) changes nothing; the page says nothing.
    (void)m_Accessor.incDec(widget->modelData(0), widget->expression(0), event.ticks(), event.speed(),
                            event.pressed() ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL, 0);
}

void View_TestFader::paintName(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) { paintCheckPageKey(*widget); }

void View_TestFader::paintButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) { paintCheckPageKey(*widget); }

// Serves both kinds of key and tells them apart by object name, so renaming a row in the table
// breaks its key without a compile error. NOMINAL writes 0 through the pressed button's own model,
// which reaches the level of its column only.
void View_TestFader::pressButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    const QString name = pButton->objectName();
    if (name == QLatin1String("BACK"))
        closeCheckPage(*this);
    else if (name == QLatin1String("NOMINAL"))
        (void)pButton->setModelValue(KVariant(0), 0);
}

}  // namespace ORVANE
