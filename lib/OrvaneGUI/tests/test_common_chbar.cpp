// The channel bar: thumbnail stacks of both product families, heights,
// margins, the current-module highlight, presses in an overview column and
// the selected-channel navigation offsets.
#include <typeinfo>

#include <QApplication>
#include <QPainter>

#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/Common/Widget_ChBar.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbComp.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbFader.h"
#include "RigConsole.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "common_widgets_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::Widget_AbstractModuleThumb;
using ORVANE::Widget_ChBar;

namespace {

// The bar reads and writes its current module here while faderMode is 0. With faderMode 1 it uses
// kFaderModule instead, and the two values stay independent.
const char kModule[] = "/ConsoleStatus/GUI:0/Module:0";
const char kFaderModule[] = "/ConsoleStatus/GUI:0/Module:1";
// Holds a channel packed by OrvaneChInfo::toData(), so tests compare it as an unsigned number.
const char kSelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";

// Keeps the order of thumbnails(), which is the stacking order from the top; the fader, tag 20,
// comes last when the bar has one.
QList<unsigned> tagsOf(const Widget_ChBar& bar) {
    QList<unsigned> tags;
    for (Widget_AbstractModuleThumb* t : bar.thumbnails()) tags.append(t->tag());
    return tags;
}

// Searches the widget tree rather than thumbnails(). Returns null when no descendant has the tag,
// so callers check before they dereference.
Widget_AbstractModuleThumb* thumb(const Widget_ChBar& bar, unsigned tag) {
    for (Widget_AbstractModuleThumb* t : bar.findChildren<Widget_AbstractModuleThumb*>())
        if (t->tag() == tag) return t;
    return nullptr;
}

class ChBar : public commonwidgets::CommonWidgets {
protected:
    // The host is the Qt parent and deletes the bar, so a test must not delete the result. The
    // product has to be set before this call, because the bar builds its stack in the constructor.
    Widget_ChBar* bar(const OrvaneChInfo& ch, Widget_ChBar::ChBarType type) {
        return new Widget_ChBar(host.get(), ch, type);
    }
};

// One category's expected tags from top to bottom. bars serves both the plain and the overview
// type; the fader and the automixer rule are applied by checkStacks, not written into the rows.
struct StackCase {
    int category;
    QList<unsigned> bars;
    QList<unsigned> selCh;
};

// Builds one bar for each row and type under the given product and checks tags, heights and
// positions. id is the zero-based channel index. A failed ASSERT leaves just this call, so the
// test's later calls still run.
void checkStacks(ORVANE::ProductType product, const std::vector<StackCase>& table, int id) {
    commonwidgets::setProduct(product);
    for (const StackCase& row : table) {
        const OrvaneChInfo ch(row.category, id, false);
        // The category is read back because the expected lists and the fader rule below are keyed
        // by it.
        ASSERT_EQ(ch.getCategory(), row.category);
        for (Widget_ChBar::ChBarType type : {Widget_ChBar::BAR_PLAIN, Widget_ChBar::BAR_OVERVIEW, Widget_ChBar::BAR_SELCH}) {
            QList<unsigned> expected = type == Widget_ChBar::BAR_SELCH ? row.selCh : row.bars;
            // Tag 19 needs the automixer. For category 3 with id 8 the plain list therefore ends
            // 22, 16, 21 instead of 22, 16, 19, 21.
            if (!ch.hasAutoMixer()) expected.removeAll(19u);
            // Without a parent the unique_ptr is the sole owner, so each bar is gone before the
            // next one is built.
            std::unique_ptr<Widget_ChBar> b(new Widget_ChBar(nullptr, ch, type));
            const QString what = QString("product %1 category %2 bar type %3").arg(product).arg(row.category).arg(type);
            // The overview adds a fader for categories 3 to 7 and 9 to 15; 8 lies outside both
            // ranges. Category 11 has an empty list but still gets one, so its overview holds tag
            // 20 alone.
            const bool fader = type == Widget_ChBar::BAR_OVERVIEW &&
                               ((row.category >= 3 && row.category <= 7) || (row.category >= 9 && row.category <= 15));
            EXPECT_EQ(tagsOf(*b), fader ? expected + QList<unsigned>{20} : expected) << qPrintable(what);
            // Every module is its own thumbnail; spacers are plain bases of fixed height.
            int height = (type == Widget_ChBar::BAR_SELCH && ch.IsInputChannel()) ? 0 : 15;
            for (unsigned tag : expected) {
                // Indexed by tag - 24: tag 24 is 62 high, 25 is 140, 26 is 78 and 27 is 248.
                const int spacers[4] = {62, 140, 78, 248};
                Widget_AbstractModuleThumb* t = thumb(*b, tag);
                ASSERT_NE(t, nullptr) << qPrintable(what) << " tag " << tag;
                // typeid on the dereferenced pointer gives the runtime class. Tags below 24 must
                // be subclasses, and tags from 24 up must be exactly the base class.
                EXPECT_EQ(typeid(*t) != typeid(Widget_AbstractModuleThumb), tag < 24)
                    << qPrintable(what) << " tag " << tag;
                height += tag >= 24 ? spacers[tag - 24] : t->height();
            }
            // The 95 rows below the last module are counted even when the list is empty. Category
            // 11 as a plain bar gives 15 + 0 + 95 = 110, which the 418 minimum then raises.
            height += 95;
            // The fader brings its own 15 rows of gap. The category 11 overview is 110 + 15 + 403
            // = 528 high, already above the 418 minimum.
            if (fader) height += 15 + 403;
            EXPECT_EQ(b->contentHeight(), std::max(height, 418)) << qPrintable(what);
            EXPECT_EQ(thumb(*b, 20) != nullptr, fader) << qPrintable(what);
            if (fader) {
                EXPECT_EQ(thumb(*b, 20)->height(), 403);
                // This undoes the fader's share of the content and leaves the module part, 528 -
                // 15 - 403 = 110 for category 11.
                EXPECT_EQ(b->getOverviewModuleHeight(), b->contentHeight() - 15 - 403);
            }
            // Thumbnails stack from the top without gaps.
            int y = (type == Widget_ChBar::BAR_SELCH && ch.IsInputChannel()) ? 0 : 15;
            for (Widget_AbstractModuleThumb* t : b->thumbnails()) {
                // The fader sits below the 95 rows and its own gap, so the running y does not
                // apply to it. Stopping here is enough because it is last in the list.
                if (t->tag() == 20) break;
                EXPECT_EQ(t->y(), y) << qPrintable(what) << " tag " << t->tag();
                y += t->height();
            }
        }
    }
}

TEST_F(ChBar, StacksOfBothFamilies) {
    // The order inside each list matters, since the lists are compared element by element. The
    // first row must stay category 3: it is reused below for the input without an automixer.
    const std::vector<StackCase> platform = {
        {3, {0, 3, 6, 7, 18, 9, 10, 12, 22, 16, 19, 21}, {9, 10, 12, 16, 21}},
        {5, {0, 3, 6, 7, 18, 9, 10, 12, 16, 21}, {9, 10, 12, 16, 21}},
        {6, {0, 3, 6, 7, 18, 9, 10, 12, 16, 21}, {9, 10, 12, 16, 21}},
        {9, {2, 3, 4, 7, 18, 12, 22, 15, 21}, {2, 12, 26, 15, 21}},
        {14, {2, 3, 24, 7, 18, 24, 22, 15, 21}, {2, 25, 15, 21}},
        {15, {2, 8, 25, 21}, {2, 8, 25, 21}},
        {13, {3, 4, 7, 18, 12, 22, 15, 21}, {24, 12, 26, 15, 21}},
        {11, {}, {}},
    };
    // The same categories can have other stacks here: category 6 starts with 2, 8 where the
    // platform table starts with 0, 3, and category 7 appears in this table alone.
    const std::vector<StackCase> older = {
        {3, {0, 3, 6, 7, 9, 10, 12, 16, 19}, {9, 10, 12, 16}},
        {4, {0, 3, 9, 10, 12, 16}, {9, 10, 12, 16}},
        {5, {0, 3, 18, 9, 10, 12, 16}, {9, 10, 12, 16}},
        {6, {2, 8, 3, 12, 16}, {2, 8, 12, 16}},
        {7, {1, 23}, {1, 23}},
        {9, {2, 3, 4, 7, 15}, {2, 25, 15}},
        {10, {2, 3, 7, 11, 15}, {2, 26, 11, 15}},
        {14, {2, 3, 18, 15}, {2, 26, 15}},
        {13, {3, 4, 7, 15}, {25, 15}},
        {12, {2, 3, 7, 15}, {2, 26, 15}},
    };
    checkStacks(ORVANE::PRODUCT_RV8, platform, 0);   // input 1 has the automixer
    checkStacks(ORVANE::PRODUCT_RV8, {platform[0]}, 8);  // input 9 has none
    checkStacks(ORVANE::PRODUCT_RV8S, platform, 0);
    checkStacks(ORVANE::PRODUCT_ZO5, older, 0);
    checkStacks(ORVANE::PRODUCT_DA_VAVE, older, 1);
    // An unknown product type takes the older family's table.
    EXPECT_EQ(Widget_ChBar::moduleList(9, 7, Widget_ChBar::BAR_PLAIN), (QList<unsigned>{1, 23}));
    // moduleList needs no bar and takes the product, category and bar type directly, so a product
    // number without a name can be tried.
    EXPECT_EQ(Widget_ChBar::moduleList(9, 4, Widget_ChBar::BAR_SELCH), (QList<unsigned>{9, 10, 12, 16}));
    // Product 6 does not fall back to the older table: category 7 is empty here, while product 9
    // gives {1, 23}.
    EXPECT_TRUE(Widget_ChBar::moduleList(6, 7, Widget_ChBar::BAR_PLAIN).isEmpty());
}

TEST_F(ChBar, RealThumbnailsOfTheOverviewAndTheSelChStart) {
    Widget_ChBar* b = bar(OrvaneChInfo(3, 0, false), Widget_ChBar::BAR_OVERVIEW);
    for (Widget_AbstractModuleThumb* t : b->findChildren<Widget_AbstractModuleThumb*>())
        EXPECT_NE(typeid(*t), typeid(Widget_AbstractModuleThumb)) << "tag " << t->tag();
    auto* comp = dynamic_cast<ORVANE::Widget_ModuleThumbComp*>(thumb(*b, 7));
    ASSERT_NE(comp, nullptr);
    // Modules 0, 3 and 6 stand above it: 15 + 108 + 62 + 62 = 247, the same steps the navigation
    // test adds up.
    EXPECT_EQ(comp->y(), 247);
    EXPECT_EQ(comp->backgroundMode(), (ORVANE::Widget_ModuleThumbComp::BackgroundModeEnum)1);
    EXPECT_NE(dynamic_cast<ORVANE::Widget_ModuleThumbFader*>(thumb(*b, 20)), nullptr);

    // The selected-channel bar starts scrolled to 15: the older family's
    // DCA, whose member list makes it taller than the bar.
    commonwidgets::setProduct(ORVANE::PRODUCT_ZO5);
    // The product is changed before the bar is built, because the constructor takes both the
    // member list and the start offset from it.
    Widget_ChBar* sel = bar(OrvaneChInfo(7, 0, false), Widget_ChBar::BAR_SELCH);
    // The largest offset is the content height minus 418, so the content must exceed 433 for an
    // offset of 15 to lie inside the range.
    EXPECT_GT(sel->contentHeight(), 418 + 15);
    EXPECT_EQ(sel->scrollArea().offsetValue(), 15);
}

TEST_F(ChBar, GeometryMarginsAndCorners) {
    Widget_ChBar* b = bar(OrvaneChInfo(3, 0, false), Widget_ChBar::BAR_OVERVIEW);
    EXPECT_EQ(b->size(), QSize(97, 418));
    ASSERT_NE(b->namePlate(), nullptr);
    QWidget* plate = b->findChild<QWidget*>("ChNamePlate");
    QWidget* shade = b->findChild<QWidget*>("Shade");
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(shade, nullptr);
    // Shade and plate meet and close the bar at the bottom: 320 + 10 = 330 and 330 + 88 = 418.
    // They are inset by 1 on each side of the 97 wide bar.
    EXPECT_EQ(plate->geometry(), QRect(1, 330, 95, 88));
    EXPECT_EQ(shade->geometry(), QRect(1, 320, 95, 10));
    EXPECT_EQ(b->scrollArea().geometry(), QRect(0, 0, 97, 418));
    // The margin widens the bar, 97 + 12 = 109, and moves plate, shade and scroll area right by 12
    // without touching their y.
    ASSERT_EQ(b->setLeftMargin(12), 0);
    EXPECT_EQ(b->width(), 109);
    EXPECT_EQ(plate->pos(), QPoint(13, 330));
    EXPECT_EQ(shade->pos(), QPoint(13, 320));
    EXPECT_EQ(b->scrollArea().pos(), QPoint(12, 0));
    // The argument is a set of corner bits shared out between the widgets. 5 is 1 + 4: the
    // thumbnails take 1 and the plate takes 4. 10 is 2 + 8 and is split the same way.
    ASSERT_EQ(b->setRoundedSide(5), 0);
    EXPECT_EQ(b->namePlate()->roundedCorner(), 4u) << "the plate's bottom-left corner";
    EXPECT_EQ(b->thumbnails().first()->roundedCorner(), 1u);
    EXPECT_EQ(thumb(*b, 20)->roundedCorner(), 1u);
    ASSERT_EQ(b->setRoundedSide(10), 0);
    EXPECT_EQ(b->namePlate()->roundedCorner(), 8u);
    EXPECT_EQ(b->thumbnails().first()->roundedCorner(), 2u);
    EXPECT_EQ(b->setRoundedSideToThumbnail(nullptr, 5), (kerr_t)0x80000000);

    // Channels that are no channel have neither plate nor shade.
    for (int category : {0, 1, 2}) {
        std::unique_ptr<Widget_ChBar> none(new Widget_ChBar(nullptr, OrvaneChInfo(category, -1, false),
                                                            Widget_ChBar::BAR_PLAIN));
        EXPECT_EQ(none->namePlate(), nullptr) << category;
        EXPECT_EQ(none->findChild<QWidget*>("Shade"), nullptr) << category;
        // Selecting such a bar reports success but has no effect, so the return value alone does
        // not tell whether the bar is selected.
        ASSERT_EQ(none->setSelected(true), 0);
        EXPECT_FALSE(none->isSelected()) << category;
    }
    const OrvaneChInfo input(3, 4, false);
    EXPECT_EQ(b->adjustBarHeight(nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(b->adjustThumbnailFaderPosToBottom(), 0);
    // The fader's bottom edge lands on the end of the content, whatever the height of the modules
    // above it.
    EXPECT_EQ(thumb(*b, 20)->y(), b->contentHeight() - 403);
    std::unique_ptr<Widget_ChBar> plain(new Widget_ChBar(nullptr, input, Widget_ChBar::BAR_PLAIN));
    // A plain bar has no tag 20 to move, which is an error here, while the overview height is
    // simply 0.
    EXPECT_EQ(plain->adjustThumbnailFaderPosToBottom(), (kerr_t)0x80000000);
    EXPECT_EQ(plain->getOverviewModuleHeight(), 0);
    // "#SEL_CH" in the thumbnails' addresses is the bar's channel.
    QString address("#SEL_CH/Fader:0/On:0");
    // The address is rewritten in place: the token is replaced by the channel's own path and the
    // rest stays as it was.
    EXPECT_TRUE(plain->evaluateParameterAddress(*plain, address));
    EXPECT_EQ(address, QString::fromStdString(input.toString(0)) + "/Fader:0/On:0");
}

TEST_F(ChBar, CurrentModuleHighlight) {
    host->show();
    Widget_ChBar* b = bar(OrvaneChInfo(3, 0, false), Widget_ChBar::BAR_OVERVIEW);
    // In module mode 20, 23 and 100 fall back to 17, the name plate. In fader mode 17 keeps the
    // highlight and the other listed values go to 20.
    const struct {
        int fader;
        unsigned current;
        unsigned highlighted;
    } kCases[] = {
        {0, 7, 7},   {0, 3, 3},   {0, 20, 17}, {0, 23, 17}, {0, 100, 17}, {0, 17, 17}, {0, 22, 22},
        {1, 17, 17}, {1, 7, 20},  {1, 0, 20},  {1, 23, 20},
    };
    for (const auto& row : kCases) {
        // The mode is set first because it decides which of the two parameters setSelected reads.
        // Calling setSelected again on a selected bar moves the highlight to the new module.
        b->faderMode = row.fader;
        ASSERT_GE(write(row.fader ? kFaderModule : kModule, KVariant(row.current)), 0);
        ASSERT_EQ(b->setSelected(true), 0);
        EXPECT_TRUE(b->isSelected());
        QList<unsigned> selected;
        // The search covers the whole bar and not just thumbnails(), because the highlight can
        // land on the name plate.
        for (Widget_AbstractModuleThumb* t : b->findChildren<Widget_AbstractModuleThumb*>())
            if (t->isSelected()) selected.append(t->tag());
        EXPECT_EQ(selected, QList<unsigned>{row.highlighted})
            << (row.fader ? "fader" : "module") << " mode, current " << row.current;
        // The raw value is reported, not the highlighted tag: module mode with 20 lights 17 but
        // still returns 20. From 23 up the result is 2147483647.
        EXPECT_EQ(b->currentModuleType(), row.current >= 23 ? 2147483647 : (int)row.current);
    }
    ASSERT_EQ(b->setSelected(false), 0);
    for (Widget_AbstractModuleThumb* t : b->findChildren<Widget_AbstractModuleThumb*>())
        EXPECT_FALSE(t->isSelected());

    // Writing the current module: 23 and above are refused and write nothing.
    b->faderMode = 0;
    // A known 7 is stored first, so that the read after the two refused calls shows that neither
    // wrote anything.
    ASSERT_GE(write(kModule, KVariant(7u)), 0);
    EXPECT_EQ(b->setCurrentModuleType(ORVANE::MODULE_MEMBER_LIST), (kerr_t)0x80000000);
    EXPECT_EQ(b->setCurrentModuleType((ORVANE::ModuleType)40), (kerr_t)0x80000000);
    EXPECT_EQ(read(kModule).toUInt32(), 7u);
    EXPECT_GE(b->setCurrentModuleType(ORVANE::MODULE_EQ), 0);
    EXPECT_EQ(read(kModule).toUInt32(), 3u);
    b->faderMode = 1;
    EXPECT_GE(b->setCurrentModuleType(ORVANE::MODULE_NAME_PLATE), 0);
    EXPECT_EQ(read(kFaderModule).toUInt32(), 17u);
    // The fader mode write went to the other parameter, so the 3 written in module mode is still
    // there.
    EXPECT_EQ(read(kModule).toUInt32(), 3u);

    // A monitor never becomes the selected one.
    Widget_ChBar* monitor = bar(OrvaneChInfo(11, 0, false), Widget_ChBar::BAR_OVERVIEW);
    ASSERT_EQ(monitor->setSelected(true), 0);
    EXPECT_FALSE(monitor->isSelected());
}

TEST_F(ChBar, OverviewPressesSelectFocusAndOpen) {
    rig::RigConsole console(&models->collection());
    rig::HookHolder& overview = console.addView("View_Overview", "LayerMain", true);
    ASSERT_EQ(console.guiSystem().sendOpenViewEvent("View_Overview", UIWidgets::ViewOptions(), false), 0);
    ASSERT_NE(overview.view(), nullptr);
    // Opening the view leaves requests of its own, which would upset the exact lists compared
    // below.
    console.recorder().requests.clear();
    host->show();
    const OrvaneChInfo ch(3, 5, false);
    Widget_ChBar* b = bar(ch, Widget_ChBar::BAR_OVERVIEW);
    // This value comes back as _Factor in the notification, which ties the message to this strip.
    b->stripFactor = 7;
    b->show();
    // Both parameters start on something other than what the press must write, channel 0 instead
    // of 5 and module 3 instead of 7, so stale values cannot pass.
    ASSERT_GE(write(kSelectedCh, KVariant(OrvaneChInfo(3, 0, false).toData())), 0);
    ASSERT_GE(write(kModule, KVariant(3u)), 0);
    Widget_AbstractModuleThumb* comp = thumb(*b, 7);
    ASSERT_NE(comp, nullptr);
    comp->setCanFocus(true);
    // Qt gives keyboard focus only inside the active window, and activation may arrive later,
    // hence the wait.
    QApplication::setActiveWindow(host.get());
    ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::activeWindow() == host.get(); }, 5000));

    // First press: the channel is selected (writer 38), the module is made
    // current and the overview hears of the focus change.
    ASSERT_EQ(comp->press(), 0);
    (void)comp->release();
    {
        ModelFramework::TempModelData selected;
        ASSERT_GE(host->modelData(selected, QString(kSelectedCh)), 0);
        unsigned char writer = 0;
        EXPECT_EQ(selected.value(false, &writer, nullptr).toUInt32(), ch.toData());
        EXPECT_EQ(writer, 38);
    }
    EXPECT_EQ(read(kModule).toUInt32(), 7u);
    // Posted events are delivered before the recorder is read; the check after the second press
    // does the same.
    rig::pumpPosted();
    EXPECT_EQ(console.recorder().requests, QStringList{"notify:LayerMain/View_Overview"});
    // A reference to the view's latest notification, not a copy. It is read in full before the
    // second press replaces the content.
    const UIWidgets::ViewOptions& note = overview.view()->lastNotification;
    EXPECT_EQ(note.value("_NotificationType").toString(), QString("_ChangedFocus"));
    EXPECT_EQ(note.value("_ModuleType").toUInt(), 7u);
    EXPECT_EQ(note.value("_ChInfo").toUInt(), ch.toData());
    EXPECT_EQ(note.value("_Factor").toUInt(), 7u);
    // The first press just selects and focuses; opening needs the thumbnail to have the focus
    // already.
    EXPECT_EQ(comp->openCount(), 0);

    // The owner follows the status; a second press on the focused module opens its page.
    ASSERT_EQ(b->setSelected(true), 0);
    // The press does not wait for a status round trip here, so the test plays the owner and moves
    // the focus to the current module itself. The second press counts as such only once comp
    // really has it.
    ASSERT_EQ(b->updateFocus(-1), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return comp->hasFocus(); }, 5000));
    ASSERT_EQ(comp->press(), 0);
    (void)comp->release();
    EXPECT_EQ(comp->openCount(), 1);
    rig::pumpPosted();
    // The recorder was not cleared, so the first notification is still in front. The page is
    // opened before the second notification goes out.
    EXPECT_EQ(console.recorder().requests,
              (QStringList{"notify:LayerMain/View_Overview", "open:View_SelChComp", "notify:LayerMain/View_Overview"}));
    EXPECT_EQ(overview.view()->lastNotification.value("_NotificationType").toString(),
              QString("_ChangedSelectedStrip"));

    // Fader mode: a monitor's presses leave the selected channel alone.
    Widget_ChBar* monitor = bar(OrvaneChInfo(11, 0, false), Widget_ChBar::BAR_OVERVIEW);
    monitor->faderMode = 1;
    monitor->show();
    // The earlier presses left channel 5 selected; going back to channel 0 gives a known value
    // that the monitor's press must not replace.
    ASSERT_GE(write(kSelectedCh, KVariant(OrvaneChInfo(3, 0, false).toData())), 0);
    Widget_AbstractModuleThumb* fader = thumb(*monitor, 20);
    ASSERT_NE(fader, nullptr);
    ASSERT_EQ(fader->press(), 0);
    (void)fader->release();
    EXPECT_EQ(read(kSelectedCh).toUInt32(), OrvaneChInfo(3, 0, false).toData());
    EXPECT_EQ(read(kFaderModule).toUInt32(), 20u);
}

TEST_F(ChBar, SelectedChannelNavigationOffsets) {
    commonwidgets::setProduct(ORVANE::PRODUCT_ZO5);
    const OrvaneChInfo input(3, 0, false);
    // Bit n stands for module tag n. 0x316C9 has bits 0, 3, 6, 7, 9, 10, 12, 16 and 17 set. The
    // selected-channel stack shows 9, 10, 12 and 16, so the offset covers 0, 3, 6 and 7 above
    // them.
    ASSERT_EQ(input.getModuleParam(), 0x316C9);
    std::unique_ptr<Widget_ChBar> nav(new Widget_ChBar(host.get(), input, Widget_ChBar::BAR_SELCH));
    EXPECT_EQ(nav->offsetValue(), 309) << "15 + 108 + 62 for each of bits 3, 6 and 7";
    EXPECT_EQ(nav->calcSelChViewOffsetValue(OrvaneChInfo(6, 0, false)), 15);
    EXPECT_EQ(nav->calcSelChViewOffsetValue(OrvaneChInfo(9, 0, false)), nav->scrollArea().offsetValue())
        << "no bit 0: the current offset";
    std::unique_ptr<Widget_ChBar> plain(new Widget_ChBar(host.get(), input, Widget_ChBar::BAR_PLAIN));
    EXPECT_EQ(plain->offsetValue(), 0) << "other bar types: the current offset";

    // The selected thumbnail wholly in view needs no scroll; one below gives its y.
    commonwidgets::setProduct(ORVANE::PRODUCT_RV8);
    Widget_ChBar* b = bar(OrvaneChInfo(3, 0, false), Widget_ChBar::BAR_PLAIN);
    ASSERT_EQ(b->setSelectedThumb(ORVANE::MODULE_EQ, 0, true), 0);
    // 2147483647 means that no scrolling is needed. It is not an offset, so a caller must test for
    // it before scrolling.
    EXPECT_EQ(b->calcSelctedModuleOffsetValue(), 2147483647);
    ASSERT_EQ(b->setSelectedThumb(ORVANE::MODULE_INPUT, 0, true), 0);
    EXPECT_EQ(b->calcSelctedModuleOffsetValue(), 2147483647);
    // The furthest the content can scroll: at this offset its last row meets the bottom of the 418
    // high bar.
    const int largest = b->contentHeight() - 418;
    ASSERT_EQ(b->setSelectedThumb(ORVANE::MODULE_ASSIGN, 0, true), 0);
    Widget_AbstractModuleThumb* assign = thumb(*b, 16);
    // Only the rows above the shade at 320 count as visible, so this makes sure the module really
    // starts out of view.
    ASSERT_GT(assign->y() + assign->height(), 320);
    EXPECT_EQ(b->calcSelctedModuleOffsetValue(), std::min(assign->y(), largest));
    b->setOffsetValue(largest);
    ASSERT_EQ(b->scrollArea().offsetValue(), largest);
    EXPECT_EQ(b->calcSelctedModuleOffsetValue(), 2147483647) << "scrolled into the 320 visible rows";
    // The library at the bottom stays partly under the name plate: the
    // largest offset is as far as it goes.
    ASSERT_EQ(b->setSelectedThumb(ORVANE::MODULE_LIBRARY, 0, true), 0);
    // The last module ends 95 above the content's end, so at the largest offset its bottom is at
    // 418 - 95 = 323, past row 320. It never counts as wholly visible, and the answer stays at the
    // largest offset.
    EXPECT_EQ(b->calcSelctedModuleOffsetValue(), largest);
}

TEST_F(ChBar, ColumnPicture) {
    Widget_ChBar* b = bar(OrvaneChInfo(3, 0, false), Widget_ChBar::BAR_OVERVIEW);
    ASSERT_GE(write(kModule, KVariant(7u)), 0);
    ASSERT_EQ(b->setSelected(true), 0);
    ASSERT_EQ(b->setLeftMargin(12), 0);
    const QImage column = rig::grabWidget(*b, outputDir(), "channel_bar_overview");
    ASSERT_EQ(column.size(), QSize(109, 418));
    // Column 5 lies inside the margin of 12. The other two samples add 12 to their x for the same
    // reason.
    EXPECT_EQ(column.pixel(5, 200), QColor(Qt::black).rgba()) << "the margin is the bar's black";
    EXPECT_EQ(column.pixel(12 + 50, 325), rig::placeholderColour(":/ChBar/cbr_shade").rgba()) << "shade at y 320";
    EXPECT_EQ(column.pixel(12 + 1 + 50, 332), rig::placeholderColour(":/Common/ChNamePlate/cnp_withpan_pan_bg").rgba())
        << "the plate's pan slider at its top";
}

}  // namespace

namespace {

// A strip whose thumbnails run past the column pictures (an input channel
// beside its pages) takes them down the whole content: the selected frame
// reaches the last row, which the strip scrolls to.
TEST_F(ChBar, TheFrameRunsDownAScrollingStrip) {
    Widget_ChBar* b = bar(OrvaneChInfo(3, 0, false), Widget_ChBar::BAR_NAVIGATION);
    ASSERT_EQ(b->setSelected(true), 0);
    UIWidgets::PABase* base = b->contentBase();
    ASSERT_NE(base, nullptr);
    // Without this the lower sample rows could fall within the first picture's height and prove
    // nothing about the rest.
    ASSERT_GT(base->height(), Widget_ChBar::kHeight + 15) << "a column taller than its pictures";
    // The base's own painting, without the thumbnails over it.
    QImage own(base->size(), QImage::Format_ARGB32);
    // Rows the base does not paint stay transparent, so a gap in the frame cannot match its
    // colour.
    own.fill(Qt::transparent);
    // Leaving out DrawChildren keeps the thumbnails from covering the sampled pixels.
    base->render(&own, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QRgb frame = rig::placeholderColour(":/ChBar/cbr_frame_selch").rgba();
    // One row in the middle of the first kHeight rows, one past them, and one just above the
    // bottom edge.
    for (int y : {Widget_ChBar::kHeight / 2, Widget_ChBar::kHeight + 15, base->height() - 2})
        EXPECT_EQ(own.pixel(Widget_ChBar::kWidth / 2, y), frame) << "row " << y;
}

}  // namespace
