// The maintenance pages that calibrate: the fader calibration's states,
// bar, buttons and mask over the progress handshake; the port trims'
// layout, texts and knobs; the channel colours' mask, knobs, Apply, Reset
// All and the levels put back on leaving.
#include "Expression/ExpressionCollection.h"
#include "RigModels.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "maintenance_fixture.h"

using maintenancetest::kMaintTestPage;
using maintenancetest::kMaintTestProgress;
using maintenancetest::MaintenanceTest;
using ORVANE::Widget_ChColorCalibration;
using ORVANE::Widget_FaderCalibration;
using ORVANE::Widget_PortTrim;

namespace {

// A widget drawn alone on a transparent ground (no window background).
QImage renderAlone(QWidget& w) {
    // DrawChildren is passed without the window background flag, so a pixel that no widget painted
    // keeps alpha 0 and the mask checks can tell clear from painted by qAlpha alone.
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The isNG flag sits under Volatile and other names under Calibration: faderFlag("isNG", 4) gives
// /Volatile/FaderCalib:0/Fader:4/isNG:0, while faderFlag("Selected", 3) gives
// /Calibration/FaderCalib:0/Fader:3/Selected:0. Fader 0 is the master.
QString faderFlag(const char* name, unsigned int fader) {
    const char* field = QLatin1String(name) == QLatin1String("isNG") ? "Volatile" : "Calibration";
    return QStringLiteral("/%1/FaderCalib:0/Fader:%2/%3:0").arg(QLatin1String(field)).arg(fader).arg(QLatin1String(name));
}

// Pages built straight on the fixture's host view and driven through its installed store. A test
// writes a progress or a flag there, or presses a button, and then reads the page and the store
// back.
class MaintenancePageTest : public MaintenanceTest {
protected:
    // Gives nullptr when there is no host view, so a caller has to assert the result before using
    // it.
    Widget_FaderCalibration* faderPage() {
        UIWidgets::View* host = hostView();
        if (host == nullptr) return nullptr;
        auto* w = new Widget_FaderCalibration(host, ORVANE::PRODUCT_RV8);
        w->show();
        return w;
    }
    QString labelText(UIWidgets::PAWidget& page, unsigned int tag) {
        auto* l = qobject_cast<UIWidgets::PALabel*>(page.findChildByTag(tag, ~0u));
        return l ? l->title() : QStringLiteral("<none>");
    }
    // Sends the encoder event straight to the widget, past the console's own routing, and flushes
    // so that the store can be read on return. The ASSERT leaves only this helper: the calling
    // test carries on after a null widget.
    void turn(QWidget* w, uint32_t id, int ticks, unsigned int speed = 0) {
        ASSERT_NE(w, nullptr);
        UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(id), ticks, speed, false);
        (void)QCoreApplication::sendEvent(w, &e);
        flush();
    }
    // Trims go below zero, so they are read as signed numbers.
    int32_t signedValue(const QString& address) { return read(address.toLatin1().constData()).toInt32(); }
};

// The pages over scripted parameters, where values outside the installed
// ranges can be shown.
class MaintenanceScriptedTest : public MaintenanceTest {
protected:
    void SetUp() override {
        MaintenanceTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only; without this check
        // the owner would be built on a fixture that is not ready.
        if (HasFatalFailure()) return;
        owner.reset(new UIWidgets::PAWidget);
        (void)owner->setCollections(&scripted, &expressions);
        owner->resize(800, 480);
        owner->show();
    }
    // The owner goes first, while the base fixture it was built on still stands.
    void TearDown() override {
        owner.reset();
        MaintenanceTest::TearDown();
    }
    // Writing current alone tells nobody. The parameter is marked, the collection notifies its
    // listeners, and the posted events run, so a widget can be rendered as soon as this returns.
    void setScripted(rig::ScriptedModelData& d, const KVariant& v) {
        d.current = v;
        scripted.markChanged(d);
        scripted.notify();
        rig::pumpPosted();
    }
    rig::ScriptedCollection scripted;
    Expression::ExpressionCollection expressions;
    // Declared after the two collections it points to, so it would also be destroyed before them
    // if TearDown had not already reset it.
    std::unique_ptr<UIWidgets::PAWidget> owner;
};

}  // namespace

// Each progress value is split into a bar percentage, a state and a message. Values without a
// state of their own still move the bar and log a line, but leave state and message as they were.
TEST_F(MaintenancePageTest, FaderProgressSetsBarAndState) {
    Widget_FaderCalibration* w = faderPage();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), QRect(135, 0, 665, 480));
    EXPECT_EQ(w->grayOut()->geometry(), QRect(213, 100, 237, 260));
    // The rows depend on their order, because a value without a state shows what the row before it
    // left: 45 moves the bar to 40 but keeps state 14 from 150, and 17 moves it to 10 but keeps
    // state 12 from 90.
    const struct {
        uint32_t progress;
        int percent;
        uint32_t state;
        const char* message;
        bool invalid;
    } cases[] = {
        {150, 50, 14, "Progressing...", false},
        {45, 40, 14, "Progressing...", true},  // no state: the bar moves, nothing else
        {95, 0, 14, "Progressing...", true},
        {20, 20, 4, "Move All Selected Faders to  [ -oo ]  and Press 'NEXT' Button.", false},
        {90, 100, 12, "[Motor Calibration] Are you sure?", false},
        {17, 10, 12, "[Motor Calibration] Are you sure?", true},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so the count below is this value's own message or none.
        log.clear();
        set(QLatin1String(kMaintTestProgress), c.progress);
        EXPECT_EQ(w->progressPercent(), c.percent) << c.progress;
        EXPECT_EQ(w->getFaderCalibState(), c.state) << c.progress;
        EXPECT_EQ(labelText(*w, Widget_FaderCalibration::TAG_MESSAGE), QLatin1String(c.message)) << c.progress;
        EXPECT_EQ(log.count("Invalid progress value!"), c.invalid ? 1 : 0) << c.progress;
    }
    set(QLatin1String(kMaintTestProgress), 150);
    // The table ended at 17, which is 10 percent, so the progress was set to 150 again to have the
    // bar at 50 for the picture.
    EXPECT_TRUE(w->findChildByTag(Widget_FaderCalibration::TAG_PROGRESS_BAR, ~0u)->isVisible());
    EXPECT_EQ(labelText(*w, Widget_FaderCalibration::TAG_TITLE), QStringLiteral("Motor Calibration"));
    // Half the bar is the filled picture.
    const QImage bar = renderAlone(*w->findChildByTag(Widget_FaderCalibration::TAG_PROGRESS_BAR, ~0u));
    const QRgb filled = rig::placeholderColour(":/Diag/mtc_fader_progressbar_val").rgb();
    // The fill must end exactly between columns 99 and 100: one pixel more fails the second check,
    // one less fails this one.
    EXPECT_EQ(bar.pixel(99, 7), filled);
    EXPECT_EQ(bar.pixel(100, 7), rig::placeholderColour(":/Diag/mtc_fader_progressbar_base").rgb());
    (void)rig::grabWidget(*w, rig::outputDir(), "maintenance_fader_progress");
}

// What 200 leads to depends on the isNG flags of the nine faders, so they are written before it.
// Between rounds the progress passes through 205, so that 200 arrives as a change again.
TEST_F(MaintenancePageTest, FaderRunEndsWithFailuresOrApplied) {
    Widget_FaderCalibration* w = faderPage();
    ASSERT_NE(w, nullptr);
    UIWidgets::PAWidget* apply = w->findChildByTag(Widget_FaderCalibration::TAG_APPLY, ~0u);
    // Every fader failed: nothing to apply, and the error is asked.
    for (unsigned int f = 0; f <= 8; ++f) set(faderFlag("isNG", f), 1);
    set(QLatin1String(kMaintTestProgress), 200);
    EXPECT_EQ(labelText(*w, Widget_FaderCalibration::TAG_MESSAGE), QStringLiteral("Completed."));
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(takeConfirm("View_ConfirmFaderCalibration").value("_ConfirmType"), QVariant("CalibError"));
    (void)rig::grabWidget(*w, rig::outputDir(), "maintenance_fader_failed");
    // One passed: Apply, and still the error for the others.
    set(faderFlag("isNG", 4), 0);
    set(QLatin1String(kMaintTestProgress), 205);
    set(QLatin1String(kMaintTestProgress), 200);
    EXPECT_EQ(labelText(*w, Widget_FaderCalibration::TAG_MESSAGE), QStringLiteral("Press Apply or Cancel Button to Finish."));
    EXPECT_TRUE(apply->isEnabled());
    // The request is taken out here as in the round before, so the empty result expected in the
    // last round cannot be spoiled by an old one.
    EXPECT_EQ(takeConfirm("View_ConfirmFaderCalibration").value("_ConfirmType"), QVariant("CalibError"));
    // All passed: no error.
    for (unsigned int f = 0; f <= 8; ++f) set(faderFlag("isNG", f), 0);
    set(QLatin1String(kMaintTestProgress), 205);
    set(QLatin1String(kMaintTestProgress), 200);
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_TRUE(takeConfirm("View_ConfirmFaderCalibration").isEmpty());
    // Applied: the page goes back to the start at once.
    set(QLatin1String(kMaintTestProgress), 204);
    // The page answers 204 by writing 1 itself; the flush lets that write arrive before the
    // checks.
    flush();
    EXPECT_EQ(progress(), 1u);
    EXPECT_EQ(w->getFaderCalibState(), 1u);
}

// Covers what a press writes at each stage of the handshake, and the one stage where it asks for a
// confirmation instead.
TEST_F(MaintenancePageTest, FaderButtonsWriteTheirRequests) {
    Widget_FaderCalibration* w = faderPage();
    ASSERT_NE(w, nullptr);
    auto* start = qobject_cast<UIWidgets::PAButton*>(w->findChildByTag(Widget_FaderCalibration::TAG_START, ~0u));
    set(QLatin1String(kMaintTestProgress), 1);
    set(QLatin1String(kMaintTestProgress), 0);
    EXPECT_FALSE(start->isEnabled()) << "no fader selected";
    set(faderFlag("Selected", 3), 1);
    // The selection alone enables Start; the progress is not written a second time.
    EXPECT_TRUE(start->isEnabled());
    // Where request equals progress the press leaves the value alone: at 21 and 201 the request
    // already stands, and at 2 the CalibStart confirmation is opened first. Otherwise a press at a
    // waiting step adds one, as 20 to 21, while tag 2 at 200 goes back to 2.
    const struct {
        uint32_t progress;
        unsigned int tag;
        uint32_t request;  // the progress afterwards
        const char* confirm;
    } cases[] = {
        {0, 1, 1, nullptr},   {2, 1, 2, "CalibStart"}, {20, 1, 21, nullptr}, {21, 1, 21, nullptr},
        {40, 1, 41, nullptr}, {60, 1, 61, nullptr},    {80, 1, 81, nullptr}, {90, 1, 91, nullptr},
        {200, 2, 2, nullptr}, {200, 3, 201, nullptr},  {201, 3, 201, nullptr},
    };
    for (const auto& c : cases) {
        set(QLatin1String(kMaintTestProgress), c.progress);
        // The button is looked up by tag for each row, as one progress value can offer more than
        // one: 200 is answered by tag 2 and by tag 3.
        auto* b = qobject_cast<UIWidgets::PAButton*>(w->findChildByTag(c.tag, ~0u));
        ASSERT_NE(b, nullptr);
        // A hidden or disabled button is pressed as the program would.
        (void)b->press();
        (void)b->release();
        flush();
        EXPECT_EQ(progress(), c.request) << c.progress << " tag " << c.tag;
        // Asked for in every row, so an unexpected confirmation fails too. Without one the options
        // are empty, and the value of a missing key is the invalid QVariant expected beside it.
        EXPECT_EQ(takeConfirm("View_ConfirmFaderCalibration").value("_ConfirmType"),
                  c.confirm ? QVariant(c.confirm) : QVariant())
            << c.progress;
    }
}

// The mask has two uses: before the run it greys the faders that are not selected, and at 200 it
// paints the failed ones red. Pixels are read in the mask's own coordinates, not the page's.
TEST_F(MaintenancePageTest, FaderMaskGreysUnselectedThenMarksFailures) {
    Widget_FaderCalibration* w = faderPage();
    ASSERT_NE(w, nullptr);
    set(faderFlag("Selected", 1), 1);
    set(faderFlag("Selected", 0), 1);
    set(QLatin1String(kMaintTestProgress), 0);
    QImage mask = renderAlone(*w->grayOut());
    // Row 130 is halfway down the 260 pixel mask. The image is captured by reference, so after it
    // is rendered again below the same lambda reads the new picture. Any painted pixel counts, red
    // as well as grey.
    auto greyed = [&](int x) { return qAlpha(mask.pixel(x, 130)) != 0; };
    EXPECT_TRUE(greyed(10)) << "left of the faders";
    // Strip i covers columns 16i + 6 to 16i + 20, so fader 1 has 22 to 36, fader 2 has 38 to 52,
    // and 7 more than the first column is the middle. The master does not follow this step and is
    // read from 153.
    EXPECT_FALSE(greyed(22 + 7)) << "fader 1 selected";
    EXPECT_TRUE(greyed(38 + 7)) << "fader 2";
    EXPECT_TRUE(greyed(134 + 7)) << "fader 8";
    EXPECT_FALSE(greyed(153 + 7)) << "the master, selected";
    EXPECT_TRUE(greyed(200)) << "between the faders and the master";
    EXPECT_FALSE(greyed(37)) << "between two strips";
    EXPECT_TRUE(greyed(52)) << "fader 2 ends at 16i + 20";
    EXPECT_FALSE(greyed(53));
    EXPECT_TRUE(greyed(21)) << "the left area ends at 21";
    // The mask is 237 pixels wide, so 236 is its last column.
    EXPECT_TRUE(greyed(236)) << "the area before the master runs to the mask's edge";
    // After the run, failures in red and nothing grey on the strips.
    set(faderFlag("isNG", 2), 1);
    set(QLatin1String(kMaintTestProgress), 200);
    mask = renderAlone(*w->grayOut());
    const QRgb red = rig::placeholderColour(":/Diag/mtc_fader_redout").rgb();
    // The first and last columns of fader 2's strip are read, which shows that the red fills its
    // whole width.
    EXPECT_EQ(mask.pixel(38, 130), red);
    EXPECT_EQ(mask.pixel(52, 130), red);
    EXPECT_NE(mask.pixel(38, 4), red) << "five pixels down";
    // Fader 3 was not selected and so was grey at progress 0; clear here means that the greying of
    // unselected faders has ended.
    EXPECT_FALSE(greyed(54 + 7)) << "fader 3 not failed";
    EXPECT_FALSE(greyed(153 + 7));
    (void)rig::grabWidget(*w, rig::outputDir(), "maintenance_fader_mask");
}

// Inputs come as 16 knobs in two rows without phase buttons, outputs as 8 knobs in one row with a
// phase button over each.
TEST_F(MaintenancePageTest, PortTrimPagesLayOutTheirPorts) {
    UIWidgets::View* host = hostView();
    ASSERT_NE(host, nullptr);
    auto* input = new Widget_PortTrim(host, ORVANE::PRODUCT_RV8S, QStringLiteral("Input"));
    input->show();
    EXPECT_EQ(input->objectName(), QStringLiteral("Widget_InputPortTrim"));
    EXPECT_EQ(input->portNum(), 16u);
    for (unsigned int i = 0; i < 16; ++i) {
        ASSERT_NE(input->knob(i), nullptr) << i;
        // Eight knobs a row, 77 pixels apart and 74 wide, which leaves 3 between them. Knob 10 is
        // the third of the second row: x is 33 + 77 * 2 = 187 and y is 129.
        EXPECT_EQ(input->knob(i)->geometry(), QRect(33 + 77 * (int)(i % 8), i < 8 ? 23 : 129, 74, 80)) << i;
    }
    // An index past the last port gives nullptr, and so does a phase button on the input page;
    // callers must check.
    EXPECT_EQ(input->knob(16), nullptr);
    EXPECT_EQ(input->phaseButton(0), nullptr);
    EXPECT_EQ(input->resetAllButton()->geometry(), QRect(532, 429, 107, 39));
    const QImage in = rig::grabWidget(*input, rig::outputDir(), "maintenance_input_trim");
    // The background picture ends at row 215. Rows 216 to 425 must be plain black, down to just
    // above the Reset All button at 429.
    EXPECT_TRUE(rig::allPixels(in, QRect(0, 216, 665, 210), QColor(Qt::black)));
    EXPECT_EQ(in.pixel(300, 215), rig::placeholderColour(":/Diag/mtc_inporttrim_bg").rgb());
    input->hide();

    auto* output = new Widget_PortTrim(host, ORVANE::PRODUCT_RV8, QStringLiteral("Output"));
    output->show();
    EXPECT_EQ(output->portNum(), 8u);
    for (unsigned int i = 0; i < 8; ++i) {
        ASSERT_NE(output->knob(i), nullptr);
        EXPECT_EQ(output->knob(i)->geometry(), QRect(33 + 77 * (int)i, 63, 74, 80));
        ASSERT_NE(output->phaseButton(i), nullptr);
        // The button ends at row 61, just above the knob at 63, and is centred on it: 60 wide
        // against 74, it starts 7 pixels further right.
        EXPECT_EQ(output->phaseButton(i)->geometry(), QRect(40 + 77 * (int)i, 32, 60, 30));
    }
    EXPECT_EQ(output->knob(8), nullptr);
    // A phase button toggles its port's polarity.
    click(output->phaseButton(5));
    flush();
    EXPECT_EQ(value(QStringLiteral("/Calibration/PortTrim:0/OmniOut:5/Phase:0")), 1u);
    (void)rig::grabWidget(*output, rig::outputDir(), "maintenance_output_trim");
}

TEST_F(MaintenancePageTest, PortTrimKnobsStepAndResetAllAsks) {
    UIWidgets::View* host = hostView();
    ASSERT_NE(host, nullptr);
    auto* page = new Widget_PortTrim(host, ORVANE::PRODUCT_RV8, QStringLiteral("Input"));
    page->show();
    const QString trim = QStringLiteral("/Calibration/PortTrim:0/InputPort:2/Trim:0");
    // One tick is one unit even though speed 4 is passed: 10 with -25 ticks gives -15. A turn past
    // an end stops there, so 95 with 10 ticks gives 100 and not 105.
    const struct {
        int32_t from;
        int ticks;
        int32_t to;
    } cases[] = {{10, 3, 13}, {10, -25, -15}, {95, 10, 100}, {-95, -10, -100}};
    for (const auto& c : cases) {
        write(trim.toLatin1().constData(), KVariant(c.from));
        turn(page->knob(2), kKnob, c.ticks, 4);
        EXPECT_EQ(signedValue(trim), c.to) << c.from << " " << c.ticks;
    }
    page->hide();
    // The last row left the trim at -100, so the turn goes upwards: were it accepted, the value
    // would be -95. A downward turn would show nothing at the end of the range.
    turn(page->knob(2), kKnob, 5);
    EXPECT_EQ(signedValue(trim), -100) << "a hidden page";
    page->show();
    click(page->resetAllButton());
    // The request names the port type and the number of ports, 16 for the inputs.
    const UIWidgets::ViewOptions o = takeConfirm("View_ConfirmResetAllPortTrim");
    EXPECT_EQ(o.value("_PortType"), QVariant("Input"));
    EXPECT_EQ(o.value("_PortNum").toUInt(), 16u);
}

TEST_F(MaintenanceScriptedTest, PortTrimKnobShowsHundredthsOfADecibel) {
    rig::ScriptedModelData& trim = scripted.add("/Calibration/PortTrim:0/InputPort:0/Trim:0", KVariant(0));
    // In the installed store a trim stops at 100 either way, which is 1.00 on the knob, so the
    // longer texts need this wider range.
    trim.minimum = KVariant(-10000);
    trim.maximum = KVariant(10000);
    // The page lives on the stack and is destroyed at the end of the test, which takes it out of
    // its parent before TearDown deletes the owner.
    Widget_PortTrim page(owner.get(), ORVANE::PRODUCT_RV8, QStringLiteral("Input"));
    page.show();
    ORVANE::Widget_PortTrimKnob* knob = page.knob(0);
    ASSERT_NE(knob, nullptr);
    // The text is the value over 100 with two decimals and a sign, except for zero. -5 is the
    // delicate one: its whole part is 0, which cannot carry the minus, yet "-0.05" must show it.
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {{1000, "+10.00"}, {-1234, "-12.34"}, {150, "+1.50"}, {-5, "-0.05"}, {0, "0.00"}};
    for (const auto& c : cases) {
        setScripted(trim, KVariant(c.value));
        QImage shown(knob->size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::black);
        knob->render(&shown);
        // The expected picture is drawn with the same helper on the same black ground, so
        // comparing the images checks place, size and colour along with the text.
        QImage expected(knob->size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::black);
        {
            // The inner block ends the painter before the image it draws on is compared.
            QPainter p(&expected);
            (void)UIWidgets::DrawHelper::drawText(p, QRect(4, 30, 66, 20), QLatin1String(c.text), 12,
                                                  QColor(Qt::white), 0x84);
        }
        EXPECT_EQ(shown, expected) << c.value << " as " << c.text;
    }
    // Another port has no parameter here: its knob draws nothing.
    QImage none(74, 80, QImage::Format_ARGB32_Premultiplied);
    none.fill(Qt::black);
    page.knob(1)->render(&none);
    EXPECT_TRUE(rig::allPixels(none, none.rect(), QColor(Qt::black)));
}

TEST_F(MaintenanceScriptedTest, ColourMaskKnobsAndUserKnobs) {
    rig::ScriptedModelData& strip = scripted.add("/Volatile/CHColorCalib:0/SelectedCHStrip:0", KVariant(0u));
    rig::ScriptedModelData& colour =
        scripted.add("/ConsoleStatus/GUI:0/View_Maintenance:0/ChColorCaribration:0/SelectedColor:0", KVariant(2u));
    // The address takes strip, colour and component in that order: strip 3, colour 2, red. The
    // turns below reach this level only while strip 3 and colour 2 are selected.
    rig::ScriptedModelData& red =
        scripted.add(Widget_ChColorCalibration::getChColorCalibAddress(3, 2, 0).toStdString(), KVariant(10u));
    red.maximum = KVariant(255);
    Widget_ChColorCalibration w(owner.get(), ORVANE::PRODUCT_RV8S);
    w.show();
    EXPECT_EQ(w.grayOut()->geometry(), QRect(34, 100, 598, 140));
    // The clear column of each strip, 16 pixels a strip and 9 more a group.
    const struct {
        uint32_t strip;
        int first, last;
    } columns[] = {{0, 566, 580}, {1, 18, 32}, {9, 155, 169}, {32, 541, 555}, {40, 541, 555}};
    for (const auto& c : columns) {
        setScripted(strip, KVariant(c.strip));
        const QImage mask = renderAlone(*w.grayOut());
        for (int x = c.first; x <= c.last; ++x) EXPECT_EQ(qAlpha(mask.pixel(x, 70)), 0) << c.strip << " at " << x;
        // The neighbours on both sides must be painted, so the clear column is exactly 15 pixels
        // wide.
        EXPECT_NE(qAlpha(mask.pixel(c.first - 1, 70)), 0) << c.strip;
        EXPECT_NE(qAlpha(mask.pixel(c.last + 1, 70)), 0) << c.strip;
    }
    // User knob 1 turns red by ticks x multiplier; below the minimum it is refused.
    setScripted(strip, KVariant(3u));
    // The rows build on each other: 10 + 2 * 3 = 16, then speed 0 counts as 1 and gives 15. -16
    // would end at -1 and is refused whole, two other ids change nothing, and -15 reaches 0
    // exactly.
    const struct {
        uint32_t id;
        int ticks;
        unsigned int speed;
        uint32_t level;
    } turns[] = {{0x000C0001, 2, 3, 16}, {0x000C0001, -1, 0, 15}, {0x000C0001, -16, 1, 15},
                 {0x000C0004, 5, 1, 15}, {0x00080001, 5, 1, 15}, {0x000C0001, -15, 1, 0}};
    for (const auto& t : turns) {
        // User knob events go to the page itself and not to one of its three knobs.
        UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(t.id), t.ticks, t.speed, false);
        (void)QCoreApplication::sendEvent(&w, &e);
        EXPECT_EQ(red.current.toUInt32(), t.level) << std::hex << t.id << std::dec << " " << t.ticks;
    }
    // The R knob shows the level; with colour 8 it is blank and inert.
    UIWidgets::PAWidget* knobR = w.findChildByTag(Widget_ChColorCalibration::TAG_KNOB_R, ~0u);
    // (Blank: the knob's own plain background.)
    auto blank = [](const QImage& knob) {
        // The corner must be opaque as well, otherwise a knob that painted nothing at all would
        // pass as blank.
        return qAlpha(knob.pixel(0, 0)) == 255 && rig::allPixels(knob, knob.rect(), QColor::fromRgba(knob.pixel(0, 0)));
    };
    EXPECT_FALSE(blank(renderAlone(*knobR)));
    // Colours run from 0 to 7, so with 8 there is no level to show or turn.
    setScripted(colour, KVariant(8u));
    EXPECT_TRUE(blank(renderAlone(*knobR)));
    UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(0x000C0001), 4, 1, false);
    (void)QCoreApplication::sendEvent(&w, &e);
    // The level was at 0, so an accepted turn of 4 would show here.
    EXPECT_EQ(red.current.toUInt32(), 0u);
}

TEST_F(MaintenancePageTest, ColourLevelsPutBackUnlessApplied) {
    // Strip 7, colour 5, green. It is set to 40 before the screen opens, because the levels to go
    // back to are saved on entry.
    const QString level = Widget_ChColorCalibration::getChColorCalibAddress(7, 5, 1);
    set(level, 40);
    set(QStringLiteral("/Volatile/CHColorCalib:0/SelectedCHStrip:0"), 7);
    set(QStringLiteral("/ConsoleStatus/GUI:0/View_Maintenance:0/ChColorCaribration:0/SelectedColor:0"), 5);
    View_Maintenance* v = openMaintenance(8);
    ASSERT_NE(v, nullptr);
    Widget_ChColorCalibration* w = v->chColorCalibration();
    ASSERT_TRUE(w->isVisible());
    UIWidgets::PAWidget* knobG = w->findChildByTag(Widget_ChColorCalibration::TAG_KNOB_G, ~0u);
    EXPECT_EQ(std::string(read("/Volatile/PanelSEL:0/Mode:0").toString()), "ColorCalib");
    (void)newBackups(0);
    turn(knobG, kKnob, 5);
    // A turn reaches the store at once, before Apply; that is why leaving has to write the old
    // level back.
    EXPECT_EQ(value(level), 45u);
    // Left without Apply: the entry level is back, the panel mode cleared.
    set(QLatin1String(kMaintTestPage), 0);
    EXPECT_EQ(value(level), 40u);
    EXPECT_EQ(std::string(read("/Volatile/PanelSEL:0/Mode:0").toString()), "");
    EXPECT_EQ(newBackups(1), std::vector<std::string>({"ChColorCalib"}));
    // Past the top the store stops at 255; Apply keeps it.
    set(QLatin1String(kMaintTestPage), 8);
    turn(knobG, kKnob, 300);
    EXPECT_EQ(value(level), 255u);
    // Apply makes a backup and takes the store's level over as the saved one, which is what
    // leaving writes back.
    click(w->findChildByTag(Widget_ChColorCalibration::TAG_APPLY, ~0u));
    EXPECT_EQ(newBackups(1), std::vector<std::string>({"ChColorCalib"}));
    EXPECT_EQ(Widget_ChColorCalibration::savedLevel(7, 5, 1), 255u);
    // Below the bottom a turn is refused.
    turn(knobG, kKnob, -300);
    // 255 - 300 would be -45, so the whole turn is dropped and the level does not stop at 0,
    // unlike a turn past the top.
    EXPECT_EQ(value(level), 255u);
    set(QLatin1String(kMaintTestPage), 0);
    EXPECT_EQ(value(level), 255u) << "applied";
}

// Three levels are moved off their defaults first: the very first, the very last and one between,
// so a walk that starts late or ends early is noticed.
TEST_F(MaintenancePageTest, ColourResetAllWritesEveryDefault) {
    View_Maintenance* v = openMaintenance(8);
    ASSERT_NE(v, nullptr);
    Widget_ChColorCalibration* w = v->chColorCalibration();
    set(Widget_ChColorCalibration::getChColorCalibAddress(0, 0, 0), 3);
    set(Widget_ChColorCalibration::getChColorCalibAddress(32, 7, 2), 4);
    set(Widget_ChColorCalibration::getChColorCalibAddress(16, 3, 1), 5);
    (void)newBackups(0);
    click(w->findChildByTag(Widget_ChColorCalibration::TAG_RESET_ALL, ~0u));
    flush();
    EXPECT_EQ(newBackups(1), std::vector<std::string>({"ChColorCalib"}));
    // Mismatches are counted, so a failed reset reports one number and not hundreds of lines.
    int levels = 0, wrong = 0;
    for (uint32_t c = 0; c < 8; ++c)
        for (uint32_t s = 0; s < 33; ++s)
            for (uint32_t k = 0; k < 3; ++k) {
                const QString a = Widget_ChColorCalibration::getChColorCalibAddress(s, c, k);
                uint32_t def = 0;
                ASSERT_EQ(w->getModelDefaultValue(def, a), 0) << a.toStdString();
                ++levels;
                // Both the store and the saved copy must hold the default; with the store alone,
                // leaving the page would bring the old levels back.
                if (value(a) != def || Widget_ChColorCalibration::savedLevel(s, c, k) != def) ++wrong;
            }
    // 8 colours, 33 strips and 3 components make 792.
    EXPECT_EQ(levels, 792);
    EXPECT_EQ(wrong, 0);
    // Leaving keeps the defaults: they are the saved levels now.
    set(QLatin1String(kMaintTestPage), 0);
    // This level was set to 3 before the reset, so 128 can only have come from its default.
    EXPECT_EQ(value(Widget_ChColorCalibration::getChColorCalibAddress(0, 0, 0)), 128u);
}

TEST_F(MaintenanceScriptedTest, ColourBackupCutShortIsNeverWrittenBack) {
    // Only one level exists here: the walk stops at the first missing one.
    rig::ScriptedModelData& purple =
        scripted.add(Widget_ChColorCalibration::getChColorCalibAddress(0, 0, 0).toStdString(), KVariant(90u));
    purple.maximum = KVariant(255);
    Widget_ChColorCalibration w(owner.get(), ORVANE::PRODUCT_RV8);
    EXPECT_EQ(w.backupAllChColorCalibData(), (kerr_t)0x80000000);
    // Changed after the failed backup, so a restore from the partial copy would show as 90.
    setScripted(purple, KVariant(77u));
    log.clear();
    EXPECT_LT(w.restoreData(), 0);
    EXPECT_EQ(purple.current.toUInt32(), 77u) << "the store keeps its level";
    EXPECT_EQ(log.count("no complete backup"), 1);
    EXPECT_TRUE(newBackups(0).empty());
}

TEST_F(MaintenanceScriptedTest, FanButtonsLightOnlyTheirOwnMode) {
    // The installed store holds the mode at 0 to 2; here a 3 can be shown.
    rig::ScriptedModelData& mode = scripted.add("/StaticSetup/Fan:0/Mode:0", KVariant(1u));
    ORVANE::Widget_CoolingFanSetting fan(owner.get());
    fan.show();
    const struct {
        uint32_t mode;
        const char* lit;
    } cases[] = {{2, "HighButton"}, {1, "DefaultButton"}, {0, "LowButton"}, {3, ""}};
    for (const auto& c : cases) {
        setScripted(mode, KVariant(c.mode));
        // The names of all lit buttons are joined, so two lit at once give a text that matches no
        // row.
        std::string lit;
        for (const char* name : {"HighButton", "DefaultButton", "LowButton"})
            if (fan.findChild<UIWidgets::PAButton*>(QLatin1String(name))->isOnState()) lit += name;
        EXPECT_EQ(lit, c.lit) << c.mode;
    }
}
