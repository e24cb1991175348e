// The EQ page's graph: the curves and their looks, where the handles stand,
// drags with their delay, dead zone and clamps, the hit test, taps, the
// one-knob refusal, double clicks, the background cycle, the analyser bars,
// the pinch on Q and the one redraw per graph tick.
#include <QTouchEvent>

#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "selch_eq_fixture.h"

namespace {

using namespace selcheqtest;

// Opens the EQ page in a known state and offers two ways to look at it: curves() replays the
// drawing into a recorder, and expectedCentre() works out a handle's place from the parameters. A
// drag is press(), pressTakes(), one or more moveBy() and release(); without the wait in
// pressTakes() the moves would come before the page has taken the handle.
class EqGraph : public EqPage {
protected:
    // Starts with the EQ on, the HPF off and the four bands flat and far enough apart to be
    // grabbed one by one. Frequencies are in tenths of a hertz (2000 is 200 Hz) and gains in
    // hundredths of a decibel (900 is +9 dB). Returns null if the page did not open, which the
    // tests assert.
    View_SelChEQ* openInput() {
        View_SelChEQ* p = openEQ(ch(C::CH_CAT_INPUT, 0));
        if (p == nullptr) return nullptr;
        set("/PEQ:0/On:0", KVariant(1u));
        set("/PEQ:0/Bank:0/HPF:0/On:0", KVariant(0u));
        // Apart: HP at 80 Hz, L 200 Hz, LM 1 kHz, HM 3 kHz, H 10 kHz.
        band("BandL", 2000, 0);
        band("Band:0", 10000, 0);
        band("Band:1", 30000, 0);
        band("BandH", 100000, 0);
        return p;
    }
    std::vector<rig::DrawCall> curves(View_SelChEQ* p) {
        rig::DrawRecorder device(QSize(640, 368));
        {
            // The inner block ends the painter before the recorded calls are copied out.
            QPainter painter(&device);
            EXPECT_EQ(p->drawGraph(*p->graph(), painter), 0);
        }
        return device.calls;
    }
    // The colour of a curve pen (its brush fades it at both ends).
    static QColor penColour(const rig::DrawCall& c) {
        const QGradient* g = c.pen.brush().gradient();
        // Stop 1 is the first one inside the faded end, so it carries the full colour. A pen
        // without a gradient, or with a single stop, gives its plain colour.
        return g != nullptr && g->stops().size() > 1 ? g->stops()[1].second : c.pen.color();
    }
    // Where the page's maps put a handle's centre.
    QPoint expectedCentre(View_SelChEQ* p, unsigned freqSlot, unsigned resolution, unsigned gainSlot) {
        UIWidgets::ParameterAccessor a;
        const int column = (int)a.position(p->modelData(freqSlot), p->expression(freqSlot), resolution);
        // Row 138 is half of 276, and 42 + 138 = 180 is the 0 dB row. It stands for handles
        // without a gain, marked by gainSlot 0. With a gain the position is subtracted from 276,
        // since y grows downwards: position 275 gives y 43, position 0 gives y 318.
        int row = 138;
        if (gainSlot != 0) row = 276 - (int)a.position(p->modelData(gainSlot), p->expression(gainSlot), 276);
        return QPoint(21 + column, 42 + row);
    }
    void moveBy(const QPoint& at) {
        rig::advanceMs(40);  // past the move throttle
        moveTo(at);
    }
    bool pressTakes(View_SelChEQ* p, QWidget* handle) {
        // Waits for the page's own state instead of a fixed time, because the press takes effect
        // with a delay. It gives false if another handle, or none, was taken within 3 seconds.
        return rig::pumpUntil([&] { return p->dragHandle() == handle; }, 3000);
    }
};

TEST_F(EqGraph, CurvesAndTheirLooks) {
    View_SelChEQ* p = openInput();
    ASSERT_NE(p, nullptr);
    (void)p->updateFocusTarget(h(View_SelChEQ::TAG_L));
    ASSERT_TRUE(selects(h(View_SelChEQ::TAG_L)));
    // L is known to be selected at this point, so a missing white curve is due to its 0 dB gain
    // and not to a missing selection.
    std::vector<rig::DrawCall> calls = curves(p);
    std::vector<rig::DrawCall> paths;
    for (const auto& c : calls)
        if (c.kind == rig::DrawCall::Path) paths.push_back(c);
    ASSERT_EQ(paths.size(), 1u) << "flat, EQ on: the total alone; the selected 0 dB band draws no white curve";
    for (int i = 0; i < paths[0].path.elementCount(); ++i)
        EXPECT_EQ(paths[0].path.elementAt(i).y, 180.0) << "point " << i;
    EXPECT_EQ(paths[0].path.elementAt(0).x, 21.0);
    // The rectangle is given by two corners, not by corner and size. Both ends count, so the clip
    // is 622 - 21 + 1 = 602 wide and 338 - 21 + 1 = 318 high.
    EXPECT_EQ(paths[0].clip.boundingRect(), QRect(QPoint(21, 21), QPoint(622, 338)));
    EXPECT_EQ(penColour(paths[0]), QColor("#33c600"));
    for (const auto& c : calls)
        EXPECT_NE(c.kind == rig::DrawCall::Polygon || c.kind == rig::DrawCall::Lines, true) << "no white curve";

    // A selected band with gain: its own curve in white.
    set("/PEQ:0/Bank:0/BandL:0/Gain:0", KVariant(900));
    calls = curves(p);
    bool white = false;
    // The white curve may reach the recorder as a polygon or as lines, so both kinds are accepted;
    // the colour tells it from the rest.
    for (const auto& c : calls)
        if ((c.kind == rig::DrawCall::Polygon || c.kind == rig::DrawCall::Lines) && c.pen.color() == QColor(Qt::white))
            white = true;
    EXPECT_TRUE(white);

    // EQ off, HPF on: the HPF keeps the green look, the bands turn pale.
    set("/PEQ:0/Bank:0/BandL:0/Gain:0", KVariant(0));
    set("/PEQ:0/On:0", KVariant(0u));
    set("/PEQ:0/Bank:0/HPF:0/On:0", KVariant(1u));
    paths.clear();
    for (const auto& c : curves(p))
        if (c.kind == rig::DrawCall::Path) paths.push_back(c);
    // The order matters: the HPF path is drawn first and the path of the bands second, and the two
    // colour checks below rely on it.
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(penColour(paths[0]), QColor("#33c600")) << "HPF";
    EXPECT_EQ(penColour(paths[1]), QColor("#cbe4c5")) << "bands";
}

TEST_F(EqGraph, HandlesStandWhereTheirValuesSay) {
    View_SelChEQ* p = openInput();
    ASSERT_NE(p, nullptr);
    band("BandL", 2000, 900);
    band("BandH", 100000, -1200);
    // Slots 12 and 13 are the frequency and gain of L, 25 and 26 those of H, and slot 3 is the HPF
    // frequency. The bands map their frequency onto 600 columns, while the HPF has a resolution of
    // its own.
    EXPECT_EQ(centre(h(View_SelChEQ::TAG_L)), expectedCentre(p, 12, 600, 13));
    EXPECT_EQ(centre(h(View_SelChEQ::TAG_H)), expectedCentre(p, 25, 600, 26));
    EXPECT_LT(centre(h(View_SelChEQ::TAG_L)).y(), 180) << "+9 dB above the 0 dB row";
    EXPECT_GT(centre(h(View_SelChEQ::TAG_H)).y(), 180);
    EXPECT_EQ(centre(h(View_SelChEQ::TAG_HP)), expectedCentre(p, 3, p->hpfResolution(), 0));
    EXPECT_EQ(centre(h(View_SelChEQ::TAG_HP)).y(), 180);
    // A pass-filter band stands on the 0 dB row too.
    set("/PEQ:0/Bank:0/BandH:0/Type:0", KVariant(2u));
    // BandH still holds -12 dB here, so this shows that the handle ignores the stored gain for
    // such a type.
    EXPECT_EQ(centre(h(View_SelChEQ::TAG_H)).y(), 180);
}

TEST_F(EqGraph, DragsActLateMoveBeyondTheDeadZoneAndClamp) {
    View_SelChEQ* p = openInput();
    ASSERT_NE(p, nullptr);
    UIWidgets::PAButton* l = h(View_SelChEQ::TAG_L);
    const QPoint grab = centre(l);
    const QPoint start = l->pos();
    press(grab);
    EXPECT_EQ(p->dragHandle(), nullptr) << "the press acts after 100 ms";
    ASSERT_TRUE(pressTakes(p, l));
    EXPECT_TRUE(l->isHandled());
    moveBy(grab + QPoint(6, -4));
    EXPECT_EQ(l->pos(), start) << "under 11 pixels nothing moves";
    // 40 right and 30 up is past the dead zone. Up means more gain, and the handle must stand
    // where the written values map to, which need not be exactly under the pointer.
    moveBy(grab + QPoint(40, -30));
    EXPECT_GT(get("/PEQ:0/Bank:0/BandL:0/Gain:0").toInt32(), 0);
    EXPECT_EQ(centre(l), expectedCentre(p, 12, 600, 13)) << "placed from the written values";
    // Far beyond the plot: the writes stop at column 600 and row 0.
    moveBy(grab + QPoint(2000, -2000));
    UIWidgets::ParameterAccessor a;
    // Positions run from 0 to resolution - 1, so a write at the far end reads back as 599 of 600
    // and 275 of 276.
    EXPECT_EQ(a.position(p->modelData(12), p->expression(12), 600), 599u) << "the last column";
    EXPECT_EQ(a.position(p->modelData(13), p->expression(13), 276), 275u) << "the top row";
    moveBy(grab + QPoint(-2000, 2000));
    EXPECT_EQ(a.position(p->modelData(12), p->expression(12), 600), 0u);
    EXPECT_EQ(a.position(p->modelData(13), p->expression(13), 276), 0u);
    release(grab + QPoint(-2000, 2000));
    EXPECT_EQ(p->dragHandle(), nullptr);
    EXPECT_FALSE(l->isHandled());

    // HP moves sideways only.
    UIWidgets::PAButton* hp = h(View_SelChEQ::TAG_HP);
    const QPoint hpGrab = centre(hp) + QPoint(-30, 0);  // clear of L's rectangle
    const unsigned f0 = get("/PEQ:0/Bank:0/HPF:0/Frequency:0").toUInt32();
    press(hpGrab);
    ASSERT_TRUE(pressTakes(p, hp));
    // The 60 pixels down are there to be ignored: a handle that followed them would leave row 180.
    moveBy(hpGrab + QPoint(20, 60));
    release(hpGrab + QPoint(20, 60));
    EXPECT_GT(get("/PEQ:0/Bank:0/HPF:0/Frequency:0").toUInt32(), f0);
    EXPECT_EQ(centre(hp).y(), 180);
}

TEST_F(EqGraph, OverlapsTapsAndDoubleClicks) {
    View_SelChEQ* p = openInput();
    ASSERT_NE(p, nullptr);
    // HM and H on one spot: at equal distance the later (H) wins; nearer wins.
    band("Band:1", 30000, 600);
    band("BandH", 30000, 600);
    const QPoint c = centre(h(View_SelChEQ::TAG_H));
    EXPECT_EQ(p->findNearbyHandle(c, true), h(View_SelChEQ::TAG_H));
    // Moves H from 3 kHz to 3.2 kHz. The assertion below makes sure this shifts it by at least a
    // pixel, otherwise the two centres would still tie and nearness would not be tested.
    band("BandH", 32000, 600);
    const QPoint hm = centre(h(View_SelChEQ::TAG_HM));
    ASSERT_NE(hm, centre(h(View_SelChEQ::TAG_H)));
    EXPECT_EQ(p->findNearbyHandle(hm, true), h(View_SelChEQ::TAG_HM)) << "the nearer centre";
    EXPECT_EQ(p->findNearbyHandle(QPoint(639, 0), true), nullptr);

    // A tap on another handle selects it; on the selected one it toggles F/G.
    UIWidgets::PAButton* l = h(View_SelChEQ::TAG_L);
    (void)p->updateFocusTarget(h(View_SelChEQ::TAG_LM));
    // Another band must hold the selection first, or the first tap on L would already count as a
    // tap on the selected handle.
    ASSERT_TRUE(selects(h(View_SelChEQ::TAG_LM)));
    setAssign(1);
    tap(centre(l));
    ASSERT_TRUE(selects(l));
    // The tap that selects leaves the assignment at 1; only the following taps, on the handle now
    // selected, switch it to 2 and back to 1.
    EXPECT_EQ(assign(), 1u);
    tap(centre(l));
    EXPECT_EQ(assign(), 2u);
    tap(centre(l));
    EXPECT_EQ(assign(), 1u);

    // A double click resets the band's gain, but not in one-knob mode.
    set("/PEQ:0/Bank:0/BandL:0/Gain:0", KVariant(600));
    set("/PEQ:0/Bank:0/OneKnob:0/On:0", KVariant(1u));
    QTest::mouseDClick(l, Qt::LeftButton, Qt::NoModifier, QPoint(41, 44));
    settle();
    EXPECT_EQ(get("/PEQ:0/Bank:0/BandL:0/Gain:0").toInt32(), 600);
    set("/PEQ:0/Bank:0/OneKnob:0/On:0", KVariant(0u));
    QTest::mouseDClick(l, Qt::LeftButton, Qt::NoModifier, QPoint(41, 44));
    settle();
    EXPECT_EQ(get("/PEQ:0/Bank:0/BandL:0/Gain:0").toInt32(), 0);
}

TEST_F(EqGraph, IntensityRefusesBandsButHPStillDrags) {
    View_SelChEQ* p = openInput();
    ASSERT_NE(p, nullptr);
    set("/PEQ:0/Bank:0/OneKnob:0/Mode:0", KVariant("Intensity", 10));
    set("/PEQ:0/Bank:0/OneKnob:0/On:0", KVariant(1u));
    (void)warnings.take();
    // The shake starts at the release and runs 400 ms of real time, which
    // the tap's settling may outlast on a loaded machine: its start is
    // counted.
    int shakes = 0;
    const QMetaObject::Connection started = QObject::connect(
        &p->shakeAnimation(), &QAbstractAnimation::stateChanged,
        [&](QAbstractAnimation::State now, QAbstractAnimation::State) { shakes += now == QAbstractAnimation::Running; });
    tap(centre(h(View_SelChEQ::TAG_LM)));
    // The lambda holds the counter by reference, so it must be cut off before the test body
    // returns and the counter is gone.
    QObject::disconnect(started);
    EXPECT_EQ(shakes, 1) << "the one-knob key shakes";
    bool raised = false;
    for (const std::string& w : warnings.take()) raised = raised || w.rfind("WMID_ONEKNOB_ENABLED", 0) == 0;
    EXPECT_TRUE(raised);
    EXPECT_EQ(p->dragHandle(), nullptr);
    UIWidgets::PAButton* hp = h(View_SelChEQ::TAG_HP);
    const QPoint grab = centre(hp) + QPoint(-30, 0);
    const unsigned f0 = get("/PEQ:0/Bank:0/HPF:0/Frequency:0").toUInt32();
    press(grab);
    // One-knob mode holds back the bands but not the HPF, so here the same kind of press must take
    // the handle.
    ASSERT_TRUE(pressTakes(p, hp));
    moveBy(grab + QPoint(30, 0));
    release(grab + QPoint(30, 0));
    EXPECT_GT(get("/PEQ:0/Bank:0/HPF:0/Frequency:0").toUInt32(), f0);
}

// Runs its tests twice, once as the editor and once as the firmware, for behaviour that depends on
// the application type.
class EqGraphApp : public EqGraph, public ::testing::WithParamInterface<ORVANE::ApplicationType> {
protected:
    void SetUp() override {
        EqGraph::SetUp();
        // The type is set after the base fixture is up but before a test opens the page, so the
        // page is built under the type being tested.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(GetParam());
    }
    bool firmware() const { return GetParam() == ORVANE::APPLICATION_FIRMWARE; }
};

TEST_P(EqGraphApp, TapsBelowTheCurvesCycleTheBackground) {
    View_SelChEQ* p = openInput();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->backgroundMode(), 1u);
    // Both start at mode 1 and go to 2 and then 0. From there the firmware returns to 1, while the
    // editor goes straight back to 2 and does not reach 1 again.
    const std::vector<unsigned> want = firmware() ? std::vector<unsigned>{2, 0, 1} : std::vector<unsigned>{2, 0, 2};
    std::vector<unsigned> seen;
    for (size_t i = 0; i < want.size(); ++i) {
        tap(QPoint(639, 367));  // the corner, far from every handle
        seen.push_back(p->backgroundMode());
    }
    EXPECT_EQ(seen, want);
    const unsigned mode = p->backgroundMode();
    // The same column as the taps above, so height alone decides whether the tap counts.
    tap(QPoint(639, 203));  // above the toggle area
    EXPECT_EQ(p->backgroundMode(), mode);
}

TEST_P(EqGraphApp, AnalyserBarsOnTheConsoleOnly) {
    View_SelChEQ* p = openInput();
    ASSERT_NE(p, nullptr);
    ORVANE::OrvaneMeterPool& pool = ORVANE::OrvaneMeterPool::getInstance();
    // The pool is a single shared instance, so it is emptied before the test and again at the end;
    // leftover levels would show up as bars.
    ASSERT_GE(pool.clearAllData(), 0);
    auto bars = [&]() {
        rig::DrawRecorder device(QSize(640, 368));
        {
            QPainter painter(&device);
            (void)p->drawGraphBackground(*p->graph(), painter);
        }
        std::vector<QRectF> out;
        // The background may draw other pixmaps too; the bars are picked out by their width of 16.
        for (const auto& c : callsOf(device, rig::DrawCall::Pixmap))
            if (c.rects[0].width() == 16) out.push_back(c.rects[0]);
        return out;
    };
    EXPECT_TRUE(bars().empty()) << "no data, no bars";
    const METERPOOL::MeterPool::MeterInfo* rta = pool.getMeterInfo(71);
    ASSERT_NE(rta, nullptr);
    std::vector<uint8_t> levels(rta->count(), 0);
    levels[0] = 126;
    levels[1] = 66;
    levels[2] = 65;
    levels[3] = 120;
    ASSERT_GE(pool.setDataList(71, 0, levels.data(), (unsigned)levels.size(), false), 0);
    const struct {
        unsigned offset;
        int heights[4];
    } kCases[] = {{0, {308, 1, 0, 302}}, {200, {308, 308, 308, 308}}};  // saturated, not wrapped
    // Level 65 draws nothing and 66 a bar one pixel high. Kept in a single byte, 66 + 200 = 266
    // would wrap to 10 and the bar would vanish; instead an offset of 200 must bring the first
    // four bars to the full 308.
    for (const auto& c : kCases) {
        if (firmware()) write("/ConsoleSetup/Preference:0/RTA:0/Offset:0", KVariant(c.offset));
        const std::vector<QRectF> found = bars();
        // The editor is given the same levels as the firmware, so its empty result comes from the
        // application type and not from a lack of data.
        if (!firmware()) {
            EXPECT_TRUE(found.empty()) << "no analyser in the editor";
            continue;
        }
        int heights[4] = {0, 0, 0, 0};
        for (const QRectF& r : found) {
            // Bars stand 20 apart starting at 13, so a left edge of 53 is bar 2. The division
            // drops a remainder, which is why the edge is compared again below.
            const int i = (int)(r.left() - 13) / 20;
            EXPECT_EQ(r.left(), 13 + 20 * i);
            EXPECT_EQ(r.top() + r.height(), 339.0) << "the foot";
            // Bars beyond the fourth can appear, as the offset may lift the zero levels too; they
            // must not be written past the array. A bar that was not drawn keeps height 0.
            if (i < 4) heights[i] = (int)r.height();
        }
        for (int i = 0; i < 4; ++i) EXPECT_EQ(heights[i], c.heights[i]) << "offset " << c.offset << " bar " << i;
    }
    ASSERT_GE(pool.clearAllData(), 0);
}

INSTANTIATE_TEST_SUITE_P(Apps, EqGraphApp, ::testing::Values(ORVANE::APPLICATION_EDITOR, ORVANE::APPLICATION_FIRMWARE),
                         [](const ::testing::TestParamInfo<ORVANE::ApplicationType>& i) {
                             // The names become part of the test names, where GoogleTest accepts
                             // only letters, digits and underscores.
                             return std::string(i.param == ORVANE::APPLICATION_EDITOR ? "Editor" : "Firmware");
                         });

TEST_F(EqGraph, PinchStepsQ) {
    View_SelChEQ* p = openInput();
    ASSERT_NE(p, nullptr);
    set("/PEQ:0/Bank:0/BandL:0/Q:0", KVariant(2000u));
    (void)p->updateFocusTarget(h(View_SelChEQ::TAG_L));
    ASSERT_TRUE(selects(h(View_SelChEQ::TAG_L)));
    // What n steps of the Q give, from the page's own map.
    auto stepped = [&](unsigned from, int n) {
        set("/PEQ:0/Bank:0/BandL:0/Q:0", KVariant(from));
        // Steps the Q with the page's own expression, reads the result and puts the starting value
        // back, so that working out an expected value leaves no trace. q3 is taken from q2 because
        // the second pinch step continues from there.
        UIWidgets::ParameterAccessor a;
        (void)a.incDec(p->modelData(14), p->expression(14), n, 0, Expression::FINENESS_NORMAL, 0);
        const unsigned out = get("/PEQ:0/Bank:0/BandL:0/Q:0").toUInt32();
        set("/PEQ:0/Bank:0/BandL:0/Q:0", KVariant(from));
        return out;
    };
    const unsigned q0 = 2000, q2 = stepped(q0, 2), q3 = stepped(q2, 1);
    // If two steps left the value unchanged, the checks below would pass without any pinch having
    // worked.
    ASSERT_NE(q2, q0);
    set("/PEQ:0/Bank:0/BandL:0/Q:0", KVariant(q0));
    static QTouchDevice* const device = QTest::createTouchDevice();
    QWidget* g = p->graph();
    // Below every handle (they stand on rows 136 to 224 here).
    auto fingers = [&](int a, int b, bool first) {
        if (first) {
            // Both points go into one sequence, which is sent when the temporary is destroyed at
            // the end of the statement, so the widget sees two fingers in a single event.
            QTest::touchEvent(g, device).press(0, QPoint(a, 320), g).press(1, QPoint(b, 320), g);
        } else {
            // A widget takes one touch move per 30 ms of its clock.
            rig::advanceMs(30);
            QTest::touchEvent(g, device).move(0, QPoint(a, 320), g).move(1, QPoint(b, 320), g);
        }
        settle();
    };
    fingers(100, 200, true);
    EXPECT_EQ(p->pinchDistance(), 100);
    fingers(106, 194, false);  // 12 closer: two steps, the remaining 2 dropped
    EXPECT_EQ(get("/PEQ:0/Bank:0/BandL:0/Q:0").toUInt32(), q2);
    EXPECT_EQ(p->pinchDistance(), 88);
    fingers(108, 194, false);  // 2 + 2 = 4: nothing yet
    // The distance is now 194 - 110 = 84, 4 less than the 88 kept from the last step. The
    // reference stays at 88 until a step is made, so slow moves add up. Had the 2 dropped pixels
    // been kept, it would be 90 and this move would already step.
    fingers(110, 194, false);
    EXPECT_EQ(get("/PEQ:0/Bank:0/BandL:0/Q:0").toUInt32(), q2);
    fingers(111, 194, false);  // 5: one step
    EXPECT_EQ(get("/PEQ:0/Bank:0/BandL:0/Q:0").toUInt32(), q3);
    QTest::touchEvent(g, device).release(0, QPoint(111, 320), g).release(1, QPoint(194, 320), g);
    settle();
    // With no pinch going on the distance reads -1, which no real distance between two fingers can
    // be.
    EXPECT_EQ(p->pinchDistance(), -1);
}

TEST_F(EqGraph, ADragRedrawsOncePerGraphTick) {
    View_SelChEQ* p = openInput();
    ASSERT_NE(p, nullptr);
    UIWidgets::PAButton* l = h(View_SelChEQ::TAG_L);
    const QPoint grab = centre(l);
    press(grab);
    ASSERT_TRUE(pressTakes(p, l));
    settle();
    // The press can leave a redraw pending. It has to be done before the count is taken, or it
    // would be added to the one expected from the burst.
    ASSERT_TRUE(rig::pumpUntil([&] { return !p->graphDirty(); }, 3000));
    const unsigned before = p->graphRedraws();
    // A burst of moves between two ticks.
    for (int i = 1; i <= 40; ++i) {
        rig::advanceMs(40);
        // Sent straight to the graph, without a turn of the event loop between the moves, so that
        // they pile up before the next tick. The first is 15 pixels across, already past the dead
        // zone, and the last is at (132, -40), where the button is released.
        QMouseEvent e(QEvent::MouseMove, QPointF(grab + QPoint(12 + 3 * i, -i)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(p->graph(), &e);
    }
    ASSERT_TRUE(rig::pumpUntil([&] { return p->graphRedraws() > before; }, 3000));
    // Gives a surplus redraw the chance to happen before the count is compared.
    settle();
    EXPECT_EQ(p->graphRedraws(), before + 1) << "forty writes, one redraw";
    release(grab + QPoint(132, -40));
}

}  // namespace
