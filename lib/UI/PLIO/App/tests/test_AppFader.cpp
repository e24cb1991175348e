// The fader application: state records and what reaches the element, the
// calibration mapping, the notification filter and the order and size of
// the messages it sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/HUIEntity/Element/AppFaderElement.h"
#include "UI/PLIO/App/AppFader.h"
#include "UI/PLIO/tests/plio_test_apps.h"

using PLIO::AppFader;
typedef std::vector<unsigned char> Bytes;

namespace {

// Turns each callback into one line of text, so a test compares the order of log requests and
// notifications as well as their values. The casts to IFaderElement hold because the log is
// registered with fader elements alone; an element of another kind would make them undefined.
struct FaderLog : HUISYSTEM::IHUIElementObserver {
    std::vector<std::string> seen;
    kerr_t elementStateChanged(HUISYSTEM::IHUIElement& e) override {
        auto& f = static_cast<HUISYSTEM::IFaderElement&>(e);
        // The events number is a bit mask of the states reported: state 0 shows as 1, state 4 as
        // 16, and states 3 and 17 together as 8 + 128 = 136.
        seen.push_back("at " + std::to_string(f.currentPosition(nullptr)) + " events " +
                       std::to_string(f.status(nullptr)));
        return 0;
    }
    kerr_t elementRequestLogging(HUISYSTEM::IHUIElement& e) override {
        HUISYSTEM::IFaderElement::FADER_MOVED_REASON reason;
        unsigned int travel = 0;
        (void)static_cast<HUISYSTEM::IFaderElement&>(e).getLoggingInfo(reason, travel);
        seen.push_back("log " + std::to_string((int)reason) + " " + std::to_string(travel));
        return 0;
    }
};

// Joins the six arguments with spaces in the order value, id, target, reported, move time, events.
// The first is the number given to setObserver, so a line starting with 77 came through that
// registration.
struct FaderDiag : PLIO::IAppFaderDiagnosticsObserver {
    std::vector<std::string> seen;
    void onFaderEvent(unsigned long long v, unsigned char id, unsigned short target, unsigned short reported,
                      unsigned short moveTime, unsigned short events) override {
        seen.push_back(std::to_string(v) + " " + std::to_string(id) + " " + std::to_string(target) + " " +
                       std::to_string(reported) + " " + std::to_string(moveTime) + " " + std::to_string(events));
    }
};

// One turn of the protocol in both directions: the input is taken in and at most one message comes
// back, cut to the length the application reported. An empty result means nothing was written.
// EXPECT is used because the fatal ASSERT form cannot stand in a function that returns a value.
Bytes exchange(AppFader& app, unsigned long capacity = 255, const Bytes& in = {}) {
    Bytes out(capacity);
    unsigned long length = 0;
    unsigned char status = 0;
    EXPECT_EQ(app.event(out.data(), capacity, length, in.empty() ? nullptr : in.data(), in.size(), status), 0);
    out.resize(length);
    return out;
}

// Delivers input with no output buffer, so a pending message cannot leave in the same call and a
// test decides itself when a move is sent. A failed ASSERT leaves this helper but not the test
// that called it.
void receive(AppFader& app, const Bytes& payload) {
    unsigned long length = 0;
    unsigned char status = 0;
    ASSERT_EQ(app.event(nullptr, 0, length, payload.data(), payload.size(), status), 0);
}

// Repeats exchanges until no send flag and no common parameter is marked. Turns that write nothing
// are left out of the result but still count towards the limit of 40, which keeps a flag that
// never clears from hanging the test.
std::vector<Bytes> drain(AppFader& app, unsigned long capacity = 255) {
    std::vector<Bytes> messages;
    for (int i = 0; i < 40 && (app.sendFlags() != 0 || app.commonDirty() != 0); ++i) {
        Bytes m = exchange(app, capacity);
        if (!m.empty()) messages.push_back(m);
    }
    return messages;
}

// An application with faders 3 and 8 observed, sent out and settled.
struct FaderRig {
    AppFader app{4};
    pliotest::CountingUpdater updater;
    FaderLog log;
    HUISYSTEM::AppFaderElement* f3 = nullptr;
    // The order matters: initParam fills in values without marking them, reset marks them for
    // sending, and drain empties the queue. A test therefore starts with nothing pending, and what
    // it sees later comes from its own calls.
    FaderRig() {
        EXPECT_TRUE(app.initialize(&updater, nullptr));
        f3 = app.getElement(3);
        EXPECT_NE(f3, nullptr);
        EXPECT_NE(app.getElement(8), nullptr);
        EXPECT_EQ(f3->registerObserver(log), 0);
        app.initParam(true);
        (void)app.reset();
        (void)drain(app);
    }
    // Stands in for the turn that the updater is asked for. Reports taken by receive stay in the
    // application until this call passes them to the observers.
    void update() { (void)app.notifyUpdateElement(); }
};

}  // namespace

TEST(AppFader, RegistrationKeepsSlotsSortedAndRefusesBadIds) {
    AppFader app(2);
    HUISYSTEM::AppFaderElement* e9 = app.getElement(9);
    ASSERT_NE(e9, nullptr);
    EXPECT_EQ(app.getElement(9), e9) << "a fader registered already keeps its element";
    // One of the two slots is still free here, so the refusal is due to the id. Fader 4 below is
    // refused for the opposite reason: its id is fine but 9 and 2 fill the table.
    EXPECT_EQ(app.getElement(255), nullptr);
    ASSERT_NE(app.getElement(2), nullptr);
    EXPECT_EQ(app.getElement(4), nullptr) << "no free slot";
    EXPECT_NE(app.fader(2), nullptr);
    EXPECT_EQ(app.fader(4), nullptr);
    EXPECT_EQ(app.resolution(), 1024u);
}

TEST(AppFader, StateZeroWhileTheMoveIsUnsentChangesNothing) {
    FaderRig r;
    ASSERT_EQ(r.f3->setPosition(400, 2, false, false), 1);
    // A report is command 0x10 followed by records of four bytes: id, state, and the position with
    // its high byte first. This one gives 0x0100 = 256 in state 0, and it is dropped because the
    // move to 400 has not gone out yet.
    receive(r.app, {0x10, 3, 0, 0x01, 0x00});
    EXPECT_EQ(r.app.fader(3)->reported, 0);
    r.update();
    EXPECT_TRUE(r.log.seen.empty());
    // A move has the same layout, with the move time in place of the state: 0x0190 = 400 in time
    // 2. Once it is sent, the report refused above is accepted.
    EXPECT_EQ(drain(r.app), (std::vector<Bytes>{{0x10, 3, 2, 0x01, 0x90}}));
    // The second record names fader 5, which is not registered. It is skipped without failing the
    // exchange, so fader 3's record before it still counts.
    receive(r.app, {0x10, 3, 0, 0x01, 0x00, /* unknown fader */ 5, 0, 0, 1});
    r.update();
    EXPECT_EQ(r.log.seen, (std::vector<std::string>{"at 256 events 1"}));
}

TEST(AppFader, ArrivalWithinToleranceReportsTheTargetOnlyWhenAwaited) {
    FaderRig r;
    ASSERT_EQ(r.app.commonParam(AppFader::ARRIVAL_TOLERANCE), 12);
    // First report: the travel counter starts from here.
    receive(r.app, {0x10, 3, 0, 0x00, 100});
    r.update();
    r.log.seen.clear();

    // The last argument says whether the arrival is awaited. The report of 590 is 10 away from 600
    // and so within the tolerance of 12: the position becomes 600 itself, the travel is 600 - 100
    // = 500, and state 4 gives event bit 16.
    ASSERT_EQ(r.app.setPosition(3, 600, 2, true), 0);
    (void)drain(r.app);
    receive(r.app, {0x10, 3, 4, 0x02, 0x4E});  // 590
    r.update();
    EXPECT_EQ(r.log.seen, (std::vector<std::string>{"log 2 500", "at 600 events 16"}));

    r.log.seen.clear();
    ASSERT_EQ(r.app.setPosition(3, 200, 2, false), 0);
    (void)drain(r.app);
    // 190 is also 10 away from its target, so the travel is counted to 200 and not to 190: 600 -
    // 200 = 400. The logged reason is 2 for a commanded move and 1 for a movement by hand.
    receive(r.app, {0x10, 3, 4, 0x00, 0xBE});  // 190, not awaited
    r.update();
    EXPECT_EQ(r.log.seen, (std::vector<std::string>{"log 2 400"})) << "travel only, no notification";
}

TEST(AppFader, HandMovementIsLoggedBeforeTheNotification) {
    FaderRig r;
    // Three records for one fader in a single message. The first sets the starting point, the
    // others add |50 - 10| + |30 - 50| = 60 of travel, and the one notification carries the last
    // position, 30.
    receive(r.app, {0x10, 3, 0, 0x00, 10, 3, 0, 0x00, 50, 3, 0, 0x00, 30});
    r.update();
    EXPECT_EQ(r.log.seen, (std::vector<std::string>{"log 1 60", "at 30 events 1"}));
}

// A reset (a start, the sub-CPU's version of the application, the end of
// supervisor mode) between a report and its delivery: the fader moved by hand
// still reaches its element, by the delivery asked for before the reset.
TEST(AppFader, AHandMoveAsTheApplicationIsResetStillReachesItsElement) {
    FaderRig r;
    // Both passes share one rig, so the second starts from the first one's position. The first
    // report ever has no earlier position and logs no travel; the second goes from 10 to 20 and
    // logs 10.
    for (const bool bySupervisor : {false, true}) {
        SCOPED_TRACE(bySupervisor ? "the end of supervisor mode" : "a reset of the stack");
        r.log.seen.clear();
        const unsigned char at = bySupervisor ? 20 : 10;
        receive(r.app, {0x10, 3, 0, 0x00, at});
        // Taken after the report, which has made its request by then. An unchanged number after
        // the reset shows that the earlier request was neither lost nor repeated.
        const int asked = r.updater.element;
        if (bySupervisor) {
            ASSERT_EQ(r.app.setSupervisorMode(true), 1);
            ASSERT_EQ(r.app.setSupervisorMode(false), 0);
            (void)exchange(r.app);  // the reset comes with the next exchange
        } else {
            ASSERT_EQ(r.app.reset(), 0);
        }
        EXPECT_FALSE(drain(r.app).empty()) << "the parameters go again";
        EXPECT_EQ(r.updater.element, asked) << "the delivery asked for stands; no new one";
        r.update();
        const std::vector<std::string> heard =
            bySupervisor ? std::vector<std::string>{"log 1 10", "at 20 events 1"}
                         : std::vector<std::string>{"at 10 events 1"};
        EXPECT_EQ(r.log.seen, heard);
    }
}

TEST(AppFader, CalibrationMapsTargetsAndBack) {
    FaderRig r;
    const float fractions[] = {0.0f, 0.5005f, 1.0f};
    ASSERT_EQ(r.app.setCalibratePoints(3, fractions, 3), 0);
    const unsigned short sampled[] = {0, 520, 1023};
    ASSERT_EQ(r.app.setCalibrateSampling(3, sampled, 3), 0);
    EXPECT_EQ(r.app.calibrateSamplingCount(), 3u);
    // Calibration stretches the scale 0 to 999 over the sampled values, with the outer ends moved
    // in by 6. The middle point is 500 and was sampled at 520, so 250 becomes 6 + 250 x (520 - 6)
    // / 500 = 263, and position() inverts this to give 250 again.
    ASSERT_EQ(r.app.setPosition(3, 250, 2, false), 0);
    EXPECT_EQ(r.app.fader(3)->target, 263);
    EXPECT_EQ(r.app.position(3), 250u);

    const struct {
        unsigned int position;
        unsigned short target;
    } cases[] = {{0, 0}, {1, 7}, {998, 1016}, {999, 1023}};
    for (const auto& c : cases) {
        ASSERT_EQ(r.app.setPosition(3, c.position, 2, false), 0);
        EXPECT_EQ(r.app.fader(3)->target, c.target) << "position " << c.position;
    }
    // The raw form bypasses calibration.
    ASSERT_EQ(r.app.setPosition(3, 250, true), 0);
    EXPECT_EQ(r.app.fader(3)->target, 250);
    EXPECT_EQ(r.app.fader(3)->moveMode & 0x10, 0x10);

    // The same points again keep the measured values; fader 8 maps linearly.
    ASSERT_EQ(r.app.setCalibratePoints(8, fractions, 3), 0);
    EXPECT_EQ(r.app.fader(3)->sampling, (std::vector<unsigned short>{0, 520, 1023}));
    // Fader 8 has no samples of its own, so its middle point is computed: 500 x 1023 / 999 = 512.
    EXPECT_EQ(r.app.fader(8)->sampling, (std::vector<unsigned short>{0, 512, 1023}));
}

TEST(AppFader, BadCalibrationAndParameterBlocksAreRefused) {
    FaderRig r;
    const float same[] = {0.2f, 0.2f};
    const float negative[] = {-0.1f, 0.5f};
    const float above[] = {0.5f, 1.5f};
    EXPECT_LT(r.app.setCalibratePoints(3, same, 2), 0);
    EXPECT_LT(r.app.setCalibratePoints(3, negative, 2), 0);
    EXPECT_LT(r.app.setCalibratePoints(3, above, 2), 0);
    // The pointer is moved on to 0.5, a valid fraction, so the id 256 is the one thing wrong with
    // this call.
    EXPECT_LT(r.app.setCalibratePoints(256, negative + 1, 1), 0);
    // A refused call stores nothing, so no points are set. The two samples below then fail because
    // they are matched against zero points.
    EXPECT_EQ(r.app.calibrateSamplingCount(), 0u);
    const unsigned short two[] = {1, 2};
    EXPECT_LT(r.app.setCalibrateSampling(3, two, 2), 0) << "count must match the points";

    unsigned char params[24] = {};
    unsigned short common[20] = {};
    // Individual parameters are bytes and there are 23 of them. Common parameters are 16 bits wide
    // but their size is given in bytes, so the limit is 19 x 2 = 38 and not the count.
    EXPECT_LT(r.app.setIndivParam(3, params, 24), 0);
    EXPECT_EQ(r.app.setIndivParam(3, params, 23), 0);
    EXPECT_FALSE(r.app.setCommonParam(common, 39));
    EXPECT_TRUE(r.app.setCommonParam(common, 38));
    EXPECT_LT(r.app.setPosition(5, 10, 0, false), 0) << "unknown fader";
    EXPECT_LT(r.app.setPosition(256, 10, 0, false), 0);
    // An unknown fader reads as position 0, the same as a fader standing at the bottom. The caller
    // cannot tell the two apart from this value.
    EXPECT_EQ(r.app.position(5), 0u);
}

TEST(AppFader, TransformCases) {
    const unsigned short from[] = {0, 500, 999};
    const unsigned short to[] = {0, 520, 1023};
    // Without a table, or with no points, the value passes through unchanged. The last two
    // arguments are the margins for the input and the output side.
    EXPECT_EQ(AppFader::transform(77, nullptr, to, 3, 0, 6), 77);
    EXPECT_EQ(AppFader::transform(77, from, to, 0, 0, 6), 77);
    EXPECT_EQ(AppFader::transform(500, from, to, 3, 0, 0), 520);
    // Ends that coincide after the margins: the segment maps to its start.
    const unsigned short flat[] = {100, 106};
    const unsigned short out[] = {0, 1023};
    EXPECT_EQ(AppFader::transform(103, flat, out, 2, 3, 0), 0);
    const unsigned short one[] = {40};
    // With a single point there is no segment to interpolate on, so the result is that point's
    // output whatever the input is.
    EXPECT_EQ(AppFader::transform(103, one, one, 1, 6, 6), 40);
}

TEST(AppFader, FilterMaskAndWhatItStops) {
    FaderRig r;
    // Mask bits and state numbers differ: state 3 is bit 0x08 and state 17 is bit 0x80. Bit 0x01
    // is dropped, as state 0 cannot be filtered.
    r.app.addFilter(0x88 | 0x01);
    EXPECT_EQ(r.app.getFilter(), 0x88);
    EXPECT_TRUE(r.app.isFilterTarget(3));
    EXPECT_TRUE(r.app.isFilterTarget(17));
    EXPECT_FALSE(r.app.isFilterTarget(2));
    receive(r.app, {0x10, 3, 3, 0, 40, 3, 17, 0, 41});
    r.update();
    EXPECT_TRUE(r.log.seen.empty());
    // Clearing switches the filter off for state 3 but leaves its bit in the mask. getFilter alone
    // therefore does not tell which states are stopped at the moment; isFilterTarget does.
    r.app.clearFilter(0x08);
    EXPECT_EQ(r.app.getFilter(), 0x88);
    EXPECT_FALSE(r.app.isFilterTarget(3));
    receive(r.app, {0x10, 3, 3, 0, 42});
    r.update();
    EXPECT_EQ(r.log.seen, (std::vector<std::string>{"at 42 events 136"})) << "the filtered state-17 bit is kept";

    r.app.saveFilter();
    r.app.clearAllFilter();
    EXPECT_EQ(r.app.getFilter(), 0);
    r.app.restoreFilter();
    EXPECT_EQ(r.app.getFilter(), 0x88);
    EXPECT_TRUE(r.app.isFilterTarget(3)) << "restoring enables every saved state";
}

TEST(AppFader, ResetSendsCommonThenEachFaderThenMoves) {
    AppFader app(8);
    pliotest::CountingUpdater updater;
    ASSERT_TRUE(app.initialize(&updater, nullptr));
    for (unsigned long id = 0; id < 8; ++id) ASSERT_NE(app.getElement(id), nullptr);
    app.initParam(true);
    EXPECT_EQ(app.sendFlags(), 0) << "initParam marks nothing";
    (void)app.onSyncTimer(0);
    EXPECT_EQ(updater.panel, 0);
    // Set before the reset to show that marking the parameters does not discard a waiting move. It
    // goes last because parameters come before moves.
    ASSERT_EQ(app.setPosition(5, 300, 1, false), 0);
    ASSERT_EQ(app.reset(), 0);
    (void)app.onSyncTimer(10);
    // One request covers the move, the reset and the tick together.
    EXPECT_EQ(updater.panel, 1);

    std::vector<Bytes> messages = drain(app);
    ASSERT_EQ(messages.size(), 10u);
    // 58 is the command byte plus 19 records of three: number, high byte, low byte. The bytes
    // compared below are parameter 0 = 7 and parameter 1 = 20.
    EXPECT_EQ(messages[0].size(), 58u);
    EXPECT_EQ(messages[0][0], 0x12);
    EXPECT_EQ(Bytes(messages[0].begin() + 1, messages[0].begin() + 7), (Bytes{0, 0, 7, 1, 0, 20}));
    for (unsigned char i = 0; i < 8; ++i) {
        // 48 is the command and the fader id plus 23 records of two, a number and its value.
        // Parameter 0 holds 153 after initParam(true).
        ASSERT_EQ(messages[1 + i].size(), 48u);
        EXPECT_EQ(messages[1 + i][0], 0x11);
        EXPECT_EQ(messages[1 + i][1], i);
        EXPECT_EQ(messages[1 + i][2], 0);
        EXPECT_EQ(messages[1 + i][3], 153);
    }
    EXPECT_EQ(messages[9], (Bytes{0x10, 5, 1, 0x01, 0x2C})) << "a move set before the reset still goes";
}

TEST(AppFader, ShortBuffersSpreadTheWorkAndKeepTheRestMarked) {
    AppFader app(2);
    ASSERT_NE(app.getElement(1), nullptr);
    ASSERT_NE(app.getElement(2), nullptr);
    (void)app.reset();
    std::vector<Bytes> messages = drain(app, 10);
    // 19 common records of 3 bytes in messages of 1 + 3 x 3, then 23
    // individual records of 2 in messages of 2 + 4 x 2, per fader.
    ASSERT_EQ(messages.size(), 7u + 6u + 6u);
    EXPECT_EQ(messages[0], (Bytes{0x12, 0, 0, 0, 1, 0, 0, 2, 0, 0}));
    EXPECT_EQ(messages[7], (Bytes{0x11, 1, 0, 0, 1, 0, 2, 0, 3, 0}));
    EXPECT_EQ(messages[13][1], 2);
    unsigned char one = 9;
    // One byte replaces just parameter 0, yet the whole set of 23 is sent again, which is why six
    // messages follow. A parameter message needs at least 2 + 2 bytes, so three bytes of room send
    // nothing and the mark stays.
    ASSERT_EQ(app.setIndivParam(2, &one, 1), 0);
    EXPECT_EQ(exchange(app, 3), Bytes{}) << "too short for a parameter record";
    EXPECT_EQ(app.sendFlags() & AppFader::SEND_INDIVIDUAL, AppFader::SEND_INDIVIDUAL);
    ASSERT_EQ(drain(app, 10).size(), 6u);
    EXPECT_EQ(app.fader(2)->params[0], 9);

    for (unsigned long id : {1ul, 2ul}) ASSERT_EQ(app.setPosition(id, 0x102, 7, false), 0);
    // A move message takes 1 + 4 bytes and a second move would need 9, so six bytes carry one. The
    // faders go in the order of their ids, and the flag clears after the last.
    EXPECT_EQ(exchange(app, 6), (Bytes{0x10, 1, 7, 0x01, 0x02}));
    EXPECT_EQ(exchange(app, 6), (Bytes{0x10, 2, 7, 0x01, 0x02}));
    EXPECT_EQ(app.sendFlags(), 0);
}

TEST(AppFader, OtherCommandsAndSupervisorMode) {
    FaderRig r;
    // The bytes would be a good position report under command 0x10. Under 0x11 they are ignored on
    // input, as that command is for sending.
    receive(r.app, {0x11, 3, 0, 0, 9});
    r.update();
    EXPECT_TRUE(r.log.seen.empty());

    FaderDiag diag;
    EXPECT_EQ(r.app.eventUpdateElementForSupervisor(), false) << "no observer";
    ASSERT_TRUE(r.app.setObserver(&diag, 77));
    (void)r.app.setSupervisorMode(true);
    EXPECT_LT(r.app.setPosition(3, 10, 0, false), 0);
    EXPECT_TRUE(r.app.setPositionForSupervisor(3, 900));
    // In state 5 the two value bytes are a move time, so 0x0100 arrives as the fourth figure after
    // 77, the 256, and the reported position stays 0. Both records reach the observer in a single
    // call with their event bits combined.
    receive(r.app, {0x10, 3, 5, 0x01, 0x00, 3, 9, 0, 0});
    r.update();
    EXPECT_EQ(diag.seen, (std::vector<std::string>{"77 3 900 0 256 288"}));
    EXPECT_TRUE(r.log.seen.empty()) << "the element is not notified in supervisor mode";
    (void)r.app.setSupervisorMode(false);
    EXPECT_FALSE(r.app.setPositionForSupervisor(3, 900));
}

TEST(AppFader, VersionOneSetChangesOnlyItsLeadingParameters) {
    AppFader app(1);
    ASSERT_NE(app.getElement(0), nullptr);
    app.initParam(true);
    // The second call writes over the values of the first, so the tables below mix both sets.
    // Common parameter 0 changes from 7 to 0, parameter 1 from 20 to 3, and individual parameter 0
    // from 153 to 0, while the trailing values remain from the first call.
    app.initParam(false);
    const unsigned short common[AppFader::COMMON_COUNT] = {0,  3,  12,  14,   20, 2000, 600, 200, 50, 500,
                                                           50, 12, 500, 2000, 1,  5,    2,   242, 7};
    for (unsigned int i = 0; i < AppFader::COMMON_COUNT; ++i) EXPECT_EQ(app.commonParam(i), common[i]) << i;
    const unsigned char indiv[AppFader::INDIV_COUNT] = {0, 2, 5, 7, 89, 24, 89, 9, 31, 90, 127, 89,
                                                        24, 89, 9, 31, 90, 127, 22, 12, 160, 0, 5};
    for (unsigned int i = 0; i < AppFader::INDIV_COUNT; ++i) EXPECT_EQ(app.fader(0)->params[i], indiv[i]) << i;
    EXPECT_EQ(app.sendFlags(), 0);
    EXPECT_EQ(app.commonDirty(), 0u);
}
