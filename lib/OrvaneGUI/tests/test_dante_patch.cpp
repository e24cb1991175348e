// The Dante patch grid, the DANTE PATCH page, the automatic patch setup and
// the library recall page inside the console GUI root, with a stand-in for
// the Dante control that answers the request word as each case scripts.
#include <functional>
#include <string.h>

#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingDanteAutoSetup.h"
#include "OrvaneGUI/Setting/View_SettingDantePatch.h"
#include "OrvaneGUI/Setting/View_SettingDantePatchLibraryRecall.h"
#include "OrvaneGUI/Setting/Widget_DantePatch.h"
#include "RigDraw.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_SettingDanteAutoSetup;
using ORVANE::View_SettingDantePatch;
using ORVANE::View_SettingDantePatchLibraryRecall;
using ORVANE::Widget_DantePatch;
using ORVANE::Widget_DantePatchItem;
using UIWidgets::PAButton;
using UIWidgets::PALabel;

// The request word carries what the pages ask of the Dante control: 1 starts the search of the
// automatic setup, 2 the comparison for a library recall, and 3 the apply.
const char kDpRequest[] = "/Volatile/Dante:0/Request:0";
const char kDpSource[] = "/Setup/WordClock:0/Source:0";
const char kDpLockFs[] = "/Status/WordClock:0/LockFs:0";
// Counted in hundredths of a millisecond: 100 is shown as "1.0ms" and 133 as "1.33ms".
const char kDpLatency[] = "/Status/Dante:0/Config:0/ReceiveLatency:0";
const char kDpBitDepth[] = "/Status/Dante:0/Config:0/BitDepth:0";
const char kDpLock[] = "/Status/Dante:0/Config:0/DeviceLockStatus:0";
const char kDpSync[] = "/Status/Dante:0/DanteInformation:0/Sync:0";
const char kDpKind[] = "/Status/Dante:0/DDM:0/DomainInfo:0/Kind:0";
// Matters together with the domain kind: kind 1 with login state 0 is refused as logged out, while
// kind 1 with state 2 lets the pages open.
const char kDpLogin[] = "/Status/Dante:0/DDM:0/DomainInfo:0/LoginState:0";
const char kDpError[] = "/Status/Dante:0/Error:0";
const char kDpLocal[] = "/Status/Dante:0/DDM:0/ControlPolicy:0/ControlLocal:0";
const char kDpRemote[] = "/Status/Dante:0/DDM:0/ControlPolicy:0/ControlRemote:0";

// The length includes the terminating zero, so "INT48000" is passed with 9. The text must not be
// null, because strlen reads it.
KVariant dpText(const char* text) { return KVariant(text, (unsigned)strlen(text) + 1); }

// One port's parameter: "Status" or "Volatile", input (0) or output (1).
std::string dpPortAddress(const char* field, unsigned int direction, unsigned int port, const char* name) {
    // The first arg() call fills %1 and %2, and each later call fills the lowest marker left.
    // ("Status", 0, 2, "UnitID") gives "/Status/Dante:0/InputPort:2/Patch:0/UnitID:0". Any
    // direction other than 0 means output.
    return QStringLiteral("/%1/Dante:0/%2:%3/Patch:0/%4:0")
        .arg(QLatin1String(field), QLatin1String(direction == 0 ? "InputPort" : "OutputPort"))
        .arg(port)
        .arg(QLatin1String(name))
        .toStdString();
}

class DantePatchTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* view :
             {"View_SettingDantePatch", "View_SettingDanteAutoSetup", "View_SettingDantePatchLibraryRecall"}) {
            holders.emplace_back(ORVANE::createSettingHolder(nullptr, "LayerService", view, true));
            ASSERT_NE(holders.back(), nullptr) << view;
            ASSERT_EQ(root->addViewHolder(*holders.back()), 0);
        }
        fsQuestion = &console->addView("View_ConfirmFsChange", "LayerConfirmation", false);
        applyQuestion = &console->addView("View_ConfirmDantePatchRecall", "LayerConfirmation", false);
        // Zero in all of these is the state in which the pages permit everything: no error, no
        // device lock, no domain and no read-only policy.
        for (const char* a : {kDpLock, kDpSync, kDpKind, kDpLogin, kDpError, kDpLocal, kDpRemote, kDpRequest})
            quiet(a, KVariant(0u));
        quiet(kDpLockFs, KVariant(48000u));
        quiet(kDpLatency, KVariant(100u));
        quiet(kDpBitDepth, KVariant(24u));
        quiet(kDpSource, dpText("INT48000"));
        // The first values may raise warnings of their own, so they are dispatched and thrown away
        // before the case begins.
        settle();
        (void)warnings.take();
    }
    void TearDown() override {
        control.reset();
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        rig::pumpPosted();
        SettingTest::TearDown();
        // The root was given references to these holders, so they are freed after the base class
        // has torn down.
        holders.clear();
    }

    // A write through the GUI's models without waiting for its dispatch.
    void quiet(const std::string& address, const KVariant& value) {
        ModelFramework::IModelData* raw = nullptr;
        ModelFramework::IModelDataCollection* models = root->modelDataCollection();
        ASSERT_NE(models, nullptr);
        ASSERT_GE(models->getModelData(raw, address.c_str(), (unsigned long)address.size() + 1), 0) << address;
        ModelFramework::TempModelData d;
        ASSERT_GE(d.initialize(raw), 0);
        ASSERT_GE(d.setValue(value, 0), 0) << address;
    }
    // The states used by the cases: 0 is undetermined, 1 has no candidate, 2 is found or patched,
    // 3 is being applied and 5 is an error.
    void candidate(unsigned int direction, unsigned int port, unsigned int state) {
        quiet(dpPortAddress("Status", direction, port, "CandidateStatus"), KVariant(state));
    }
    void allCandidates(unsigned int state) {
        // Writes all 32 ports, so any port that should differ has to be set after this call.
        for (unsigned int d = 0; d < 2; ++d)
            for (unsigned int p = 0; p < 16; ++p) candidate(d, p, state);
    }
    unsigned int candidateRead(unsigned int direction, unsigned int port) {
        return read(dpPortAddress("Status", direction, port, "CandidateStatus").c_str()).toUInt32();
    }
    // The device a port's candidate names, below "Volatile".
    void candidateDevice(unsigned int direction, unsigned int port, const char* label, const char* model,
                         unsigned int unit, unsigned int channel) {
        quiet(dpPortAddress("Volatile", direction, port, "DeviceLabel"), dpText(label));
        quiet(dpPortAddress("Volatile", direction, port, "ModelName"), dpText(model));
        quiet(dpPortAddress("Volatile", direction, port, "UnitID"), KVariant(unit));
        quiet(dpPortAddress("Volatile", direction, port, "ChannelID"), KVariant(channel));
    }
    // Cuts each "id|text" entry at the bar, so cases do not depend on the wording. It also cancels
    // what is still pending in the manager, which a plain warnings.take() does not do.
    std::vector<std::string> warningIds() {
        std::vector<std::string> ids;
        for (const std::string& w : warnings.take()) ids.push_back(w.substr(0, w.find('|')));
        while (WMSG::WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        return ids;
    }
    // Drops the requests that opening the page caused, so that a later takeRequests() shows just
    // what the case itself set off. A case interested in requests made while opening has to call
    // open() directly.
    template <class V>
    V* openPage(const char* name, const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        V* page = open<V>(name, options);
        (void)takeRequests();
        return page;
    }
    // A real click near the top left corner, followed by a full dispatch. The button has to be
    // visible, but whether it is enabled is not checked here. A failed assertion leaves this
    // helper and not the case.
    void press(QWidget* w) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        click(w, QPoint(10, 10));
        settle();
    }
    // A missing label becomes a readable text, so the comparison fails with a message instead of
    // the test crashing on a null pointer.
    static QString labelText(PALabel* l) { return l != nullptr ? l->title() : QStringLiteral("(none)"); }

    // The Dante control as the pages expect it: it sees the request word
    // and moves the candidate states as the case scripts. Its writes run
    // after the dispatch that told it, as another task's would.
    class DanteControl : public ModelFramework::IModelDataObserver {
    public:
        // Registers as an observer of the request word once the data was found and held could be
        // set up on it. The constructor cannot report a failure, but it would show as an empty
        // seen list.
        explicit DanteControl(DantePatchTest& t) : test(t) {
            ModelFramework::IModelData* raw = nullptr;
            ModelFramework::IModelDataCollection* models = t.root->modelDataCollection();
            if (models != nullptr &&
                models->getModelData(raw, kDpRequest, (unsigned long)sizeof(kDpRequest)) >= 0 && raw != nullptr &&
                held.initialize(raw) >= 0)
                (void)raw->registerObserver(*this);
            data = raw;
        }
        ~DanteControl() override {
            if (data != nullptr) (void)data->unregisterObserver(*this);
        }
        // The request is noted at once, while the answer is queued on the application object.
        // Nothing is answered until the case runs the event loop, and the page's own write has
        // finished by then.
        void dataChanged(const ModelFramework::IModelData& d, unsigned int) override {
            const unsigned int request = d.value(false, nullptr, nullptr).toUInt32();
            seen.push_back(request);
            QMetaObject::invokeMethod(qApp, [this, request] { answer(request); }, Qt::QueuedConnection);
        }
        void answer(unsigned int request) {
            // Without a script, requests 1 and 2 go unanswered, which leaves the ports
            // undetermined. One case uses this to look at a page that is still searching.
            if ((request == 1 || request == 2) && onSearch) {
                onSearch();
            } else if (request == 3) {
                // Every port with a candidate is applied, then patched.
                for (unsigned int d = 0; d < 2; ++d)
                    for (unsigned int p = 0; p < 16; ++p)
                        if (test.candidateRead(d, p) == 2) {
                            // Ports in state 2 move to 3 and are remembered, while ports without a
                            // candidate stay as they are. With two ports scripted as found,
                            // applied ends up holding two entries.
                            test.candidate(d, p, 3);
                            applied.push_back({d, p});
                        }
                // Leaves the ports in state 3 for good, which is how the time-out cases keep an
                // apply from ending.
                if (stuck) return;
                // The 150 ms give the page time to show that it is applying. All ports then return
                // to 2 in one go, and the last of them leaving state 3 is what ends the apply.
                QTimer::singleShot(150, qApp, [this] {
                    for (const auto& port : applied) test.candidate(port.first, port.second, 2);
                });
            }
        }
        DantePatchTest& test;
        ModelFramework::TempModelData held;
        ModelFramework::IModelData* data = nullptr;
        // Requests in order of arrival. Cases look at the front for what opening a page asked and
        // at the back for the latest request.
        std::vector<unsigned int> seen;
        // Runs for both kinds of search. It has to be set before the page opens, since opening is
        // what writes the request.
        std::function<void()> onSearch;
        // Grows over all apply requests of a case, as nothing clears it between them.
        std::vector<std::pair<unsigned int, unsigned int>> applied;
        bool stuck = false;
    };
    // Built on first use, and requests written before that are not seen. A case therefore has to
    // call this before it opens the page, even if it has nothing to script.
    DanteControl& dante() {
        if (!control) control.reset(new DanteControl(*this));
        return *control;
    }

    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> holders;
    std::unique_ptr<DanteControl> control;
    // These pointers refer to holders that belong to the console. Their view() is checked for null
    // before use, since the view is there once the page has been opened.
    rig::HookHolder* fsQuestion = nullptr;
    rig::HookHolder* applyQuestion = nullptr;
};

// ---- the grid ---------------------------------------------------------------

class DantePatchGridTest : public DantePatchTest {
protected:
    void SetUp() override {
        DantePatchTest::SetUp();
        if (HasFatalFailure()) return;
        // A plain page serves as the host. The cases create their grids as local objects, which
        // are gone before TearDown takes the page away.
        host = open<settingtest::PlainSettingPage>("View_SettingPlain");
        ASSERT_NE(host, nullptr);
    }
    settingtest::PlainSettingPage* host = nullptr;
};

TEST_F(DantePatchGridTest, PlacesSixteenCellsInEachColumn) {
    Widget_DantePatch grid(host, 0);
    EXPECT_EQ(grid.size(), QSize(550, 303));
    EXPECT_EQ(grid.objectName(), QStringLiteral("widget_DantePatch"));
    for (unsigned int i = 0; i < 16; ++i) {
        // One index covers both columns: 0 to 15 are the inputs and 16 to 31 the outputs. Tags
        // count differently, with the outputs starting at 100.
        Widget_DantePatchItem* in = grid.cell(i);
        Widget_DantePatchItem* out = grid.cell(16 + i);
        ASSERT_NE(in, nullptr);
        ASSERT_NE(out, nullptr);
        // Rows are 18 pixels apart and 16 high, which leaves a gap of 2. The last one starts at 8
        // + 18 * 15 = 278 and ends at 294, inside the grid's height of 303.
        EXPECT_EQ(in->geometry(), QRect(58, 8 + 18 * (int)i, 200, 16)) << i;
        EXPECT_EQ(out->geometry(), QRect(339, 8 + 18 * (int)i, 200, 16)) << i;
        EXPECT_EQ(in->tag(), i);
        EXPECT_EQ(out->tag(), 100 + i);
        EXPECT_EQ(out->direction(), 1u);
        EXPECT_EQ(out->port(), i);
    }
    quiet(dpPortAddress("Status", 0, 2, "Status"), KVariant(1u));
    quiet(dpPortAddress("Status", 0, 2, "UnitID"), KVariant(5u));
    quiet(dpPortAddress("Status", 0, 2, "ChannelID"), KVariant(3u));
    quiet(dpPortAddress("Status", 0, 2, "ModelName"), dpText("Kem24-N"));
    settle();
    EXPECT_EQ(rig::grabWidget(grid, rig::outputDir(), "dante_patch_grid").size(), QSize(550, 303));
    EXPECT_EQ(grid.cell(2)->labelInfo().text, QStringLiteral("K005-003 Kem24-N"));
    EXPECT_EQ(grid.cell(2)->iconImage(), QStringLiteral(":/Setting/Dante/dantepatch_check"));
    // The modes run from 0 to 4. A value beyond them is refused with an error, and the cells keep
    // the mode they had.
    EXPECT_EQ(grid.setViewMode(5), (kerr_t)0x80000000);
    EXPECT_EQ(grid.cell(0)->viewMode(), 0u);
}

TEST_F(DantePatchGridTest, NamesTheDeviceChannelFromUnitChannelAndModel) {
    const struct {
        unsigned int unit;
        unsigned int channel;
        const char* label;
        const char* model;
        const char* text;
    } cases[] = {{0x1A, 7, "Box", "M", "K01A-007 M"},
                 {0xFFFF, 7, "Stagebox", "M", "Stag-007 M"},
                 {0x1A, 0xFFFF, "Box", "M", "K01A-??? "},
                 {0x1234, 12, "Box", "Kem24-N", "K1234-012 Kem24-N"}};
    Widget_DantePatch grid(host, 0);
    // Output port 4, the same port that the addresses below name with direction 1 and port 4.
    Widget_DantePatchItem* cell = grid.cell(16 + 4);
    ASSERT_NE(cell, nullptr);
    for (const auto& c : cases) {
        quiet(dpPortAddress("Status", 1, 4, "Status"), KVariant(1u));
        quiet(dpPortAddress("Status", 1, 4, "UnitID"), KVariant(c.unit));
        quiet(dpPortAddress("Status", 1, 4, "ChannelID"), KVariant(c.channel));
        quiet(dpPortAddress("Status", 1, 4, "DeviceLabel"), dpText(c.label));
        quiet(dpPortAddress("Status", 1, 4, "ModelName"), dpText(c.model));
        settle();
        EXPECT_EQ(cell->getLabelName().toStdString(), c.text);
        const Widget_DantePatchItem::PATCH_LABEL_INFO info = cell->labelInfo();
        EXPECT_EQ(info.text.toStdString(), c.text);
        EXPECT_EQ(info.color.name(), QStringLiteral("#ffffff"));
        EXPECT_EQ(info.opacity, 1.0);
    }
    // The patch state picks the icon; nothing patched shows no text.
    const struct {
        unsigned int status;
        const char* icon;
    } icons[] = {{0, ""},
                 {1, ":/Setting/Dante/dantepatch_check"},
                 {2, ":/Setting/Dante/dantesetup_patch_offline"},
                 {3, ":/Setting/Dante/dantepatch_error"}};
    for (const auto& c : icons) {
        write(dpPortAddress("Status", 1, 4, "Status").c_str(), KVariant(c.status));
        EXPECT_EQ(cell->iconImage().toStdString(), c.icon) << c.status;
    }
    // Unit, channel and model still hold the last case's values, so the empty text comes from the
    // patch state alone.
    write(dpPortAddress("Status", 1, 4, "Status").c_str(), KVariant(0u));
    EXPECT_TRUE(cell->labelInfo().text.isEmpty());
}

TEST_F(DantePatchGridTest, CandidateTextsFollowTheModeAndTheState) {
    Widget_DantePatch grid(host, 1);
    Widget_DantePatchItem* out12 = grid.cell(16 + 12);
    Widget_DantePatchItem* in3 = grid.cell(3);
    Widget_DantePatchItem* out3 = grid.cell(16 + 3);
    // With no names and an unknown unit and channel, a found candidate has nothing to show, so the
    // cell falls back to a placeholder for its port, in brackets and green.
    candidateDevice(1, 12, "", "", 0xFFFF, 0xFFFF);
    candidate(1, 12, 2);
    settle();
    Widget_DantePatchItem::PATCH_LABEL_INFO info = out12->labelInfo();
    EXPECT_EQ(info.text, QStringLiteral("(K005-001 HVL/HVM)"));
    EXPECT_EQ(info.color.name(), QStringLiteral("#2cde2c"));
    EXPECT_EQ(info.opacity, 1.0);
    // Placeholder channels count from 1, so port 15 becomes 016 and port 7 becomes 008. Output 12
    // above starts again at 001 under another unit number.
    EXPECT_EQ(Widget_DantePatchItem::placeholderName(0, 15), QStringLiteral("K001-016 Kem/Bex"));
    EXPECT_EQ(Widget_DantePatchItem::placeholderName(1, 7), QStringLiteral("K001-008 Kem/Bex"));
    ASSERT_EQ(grid.setViewMode(3), 0);
    EXPECT_TRUE(out12->labelInfo().text.isEmpty()) << "no placeholders while a library is recalled";

    // Mode 4, no candidate but a name: the input shows it offline, the
    // output bracketed and dim.
    ASSERT_EQ(grid.setViewMode(4), 0);
    // Input and output 3 receive the same device and state, so the differences below come from the
    // direction alone.
    for (unsigned int d = 0; d < 2; ++d) {
        candidateDevice(d, 3, "Rack", "Bex24-N", 0x10, 2);
        candidate(d, 3, 1);
    }
    settle();
    EXPECT_EQ(in3->iconImage(), QStringLiteral(":/Setting/Dante/dantesetup_patch_offline"));
    info = in3->labelInfo();
    EXPECT_EQ(info.text, QStringLiteral("K010-002 Bex24-N"));
    EXPECT_EQ(info.opacity, 1.0);
    EXPECT_TRUE(out3->iconImage().isEmpty());
    info = out3->labelInfo();
    EXPECT_EQ(info.text, QStringLiteral("(K010-002 Bex24-N)"));
    EXPECT_EQ(info.opacity, 0.3);
    // An error shows the orange bracketed name while candidates are found.
    ASSERT_EQ(grid.setViewMode(1), 0);
    // The device set above is still in place. Only the state changes here, to 5, and that alone
    // brings the orange colour and the error icon.
    candidate(0, 3, 5);
    settle();
    EXPECT_EQ(in3->labelInfo().color.name(), QStringLiteral("#ff6619"));
    EXPECT_EQ(in3->iconImage(), QStringLiteral(":/Setting/Dante/dantepatch_error"));
}

TEST_F(DantePatchGridTest, AModeChangeRebindsTheDeviceSlotsInPlaceAndClearResetsCandidates) {
    Widget_DantePatch grid(host, 0);
    Widget_DantePatchItem* cell = grid.cell(5);
    // The same parameter gets a different value in each branch, 0x21 for the patch in force and
    // 0x42 for the candidate, so reading the slot tells which branch the cell is bound to.
    quiet(dpPortAddress("Status", 0, 5, "UnitID"), KVariant(0x21u));
    quiet(dpPortAddress("Volatile", 0, 5, "UnitID"), KVariant(0x42u));
    candidate(0, 5, 2);
    settle();
    EXPECT_EQ(cell->modelValueUInt(Widget_DantePatchItem::SLOT_UNIT_ID), 0x21u);
    EXPECT_EQ(grid.clear(), 0);
    settle();
    EXPECT_EQ(candidateRead(0, 5), 2u) << "mode 0 leaves the parameters alone";
    ASSERT_EQ(grid.setViewMode(1), 0);
    // The same cell object has to survive the mode change. Pointers to cells, such as the one
    // taken above, stay valid while the slots are bound anew.
    EXPECT_EQ(grid.cell(5), cell);
    EXPECT_EQ(cell->modelValueUInt(Widget_DantePatchItem::SLOT_UNIT_ID), 0x42u);
    EXPECT_NE(QString::fromLatin1(cell->modelData(Widget_DantePatchItem::SLOT_MODEL_NAME)->address())
                  .indexOf(QLatin1String("Volatile")),
              -1);
    // The state slot belongs to "Status" in this mode too, and the device slots are what moves to
    // "Volatile".
    EXPECT_NE(QString::fromLatin1(cell->modelData(Widget_DantePatchItem::SLOT_STATUS)->address())
                  .indexOf(QLatin1String("Status")),
              -1);
    EXPECT_EQ(grid.clear(), 0);
    settle();
    EXPECT_EQ(candidateRead(0, 5), 0u);
    // Clearing resets the candidate's state and its device, while the patch in force keeps its
    // unit 0x21.
    EXPECT_NE(read(dpPortAddress("Volatile", 0, 5, "UnitID").c_str()).toUInt32(), 0x42u);
    EXPECT_EQ(read(dpPortAddress("Status", 0, 5, "UnitID").c_str()).toUInt32(), 0x21u);
}

TEST_F(DantePatchGridTest, AnAppliedPortSpinsThroughTwelveFramesUntilItsStateLeavesThree) {
    Widget_DantePatch grid(host, 2);
    grid.show();  // hidden widgets hear no changes
    Widget_DantePatchItem* cell = grid.cell(16 + 9);
    write(dpPortAddress("Status", 1, 9, "CandidateStatus").c_str(), KVariant(3u));
    // A timer id other than 0 means that the spinner runs, and 0 means that it is stopped.
    ASSERT_NE(cell->animationTimerId(), 0);
    // The running timer may have turned it on already while the write settled.
    const unsigned int first = cell->animationFrame();
    for (unsigned int step = 1; step <= 12; ++step) {
        // The ticks are sent straight to the cell. The event loop does not run in between, so the
        // real timer cannot add a step of its own and spoil the count.
        QTimerEvent tick(cell->animationTimerId());
        QCoreApplication::sendEvent(cell, &tick);
        // Frames count from 0 to 11 and wrap, while the images are numbered 01 to 12. Starting
        // from frame 11, one step gives (11 + 1) % 12 = 0 and the image ending in 01.
        const unsigned int frame = (first + step) % 12;
        EXPECT_EQ(cell->animationFrame(), frame);
        EXPECT_EQ(cell->iconImage(),
                  QStringLiteral(":/Setting/Dante/dantesetup_progress_circle%1").arg(frame + 1, 2, 10, QLatin1Char('0')));
    }
    write(dpPortAddress("Status", 1, 9, "CandidateStatus").c_str(), KVariant(2u));
    EXPECT_EQ(cell->animationTimerId(), 0);
    EXPECT_EQ(cell->iconImage(), QStringLiteral(":/Setting/Dante/dantepatch_check"));
    // Outside the applying modes the state starts no spinner.
    ASSERT_EQ(grid.setViewMode(1), 0);
    write(dpPortAddress("Status", 1, 9, "CandidateStatus").c_str(), KVariant(3u));
    EXPECT_EQ(cell->animationTimerId(), 0);
}

// ---- the DANTE PATCH page -----------------------------------------------------

TEST_F(DantePatchTest, PatchPageShowsTheGridAndItsTwoWays) {
    // Nothing is wrong with the network here, so this shows the plain page: the grid in mode 0,
    // the patch in force, with the two buttons below it.
    View_SettingDantePatch* page = openPage<View_SettingDantePatch>("View_SettingDantePatch");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->patchGrid(), nullptr);
    EXPECT_EQ(page->patchGrid()->geometry(), QRect(125, 60, 550, 303));
    EXPECT_EQ(page->patchGrid()->viewMode(), 0u);
    PAButton* library = buttonOf(page, View_SettingDantePatch::TAG_LIBRARY);
    PAButton* autoSetup = buttonOf(page, View_SettingDantePatch::TAG_AUTO_SETUP);
    ASSERT_NE(library, nullptr);
    ASSERT_NE(autoSetup, nullptr);
    EXPECT_EQ(library->geometry(), QRect(130, 373, 150, 44));
    EXPECT_EQ(library->title(), QStringLiteral("Library"));
    EXPECT_EQ(autoSetup->geometry(), QRect(520, 373, 150, 44));
    EXPECT_EQ(autoSetup->title(), QStringLiteral("Auto Setup"));
    EXPECT_TRUE(page->isBookmarkable());
    QString bookmark;
    EXPECT_EQ(page->getBookmarkTitle(bookmark), 0);
    EXPECT_EQ(bookmark, QStringLiteral("DANTE PATCH"));
    EXPECT_EQ(rig::grabWidget(*page, rig::outputDir(), "dante_patch_page").size(), QSize(800, 434));
}

TEST_F(DantePatchTest, PatchPageOpensNothingWhileTheNetworkMayNotChange) {
    rig::HookHolder& library = console->addView("View_SettingDantePatchLibrary", "LayerService", false);
    // The first entry sets an error and a device lock together and expects just the error, which
    // fixes the order of the checks. Two different sync values lead to the same warning.
    const struct {
        std::vector<std::pair<const char*, unsigned int>> state;
        const char* warning;
    } cases[] = {{{{kDpError, 1}, {kDpLock, 1}}, "WMID_DANTE_STATUS_ERROR"},
                 {{{kDpLock, 1}}, "WMID_DANTE_DEVICE_LOCKED"},
                 {{{kDpSync, 7}}, "WMID_DANTE_SYNC_SECONDARY_ERROR"},
                 {{{kDpSync, 11}}, "WMID_DANTE_SYNC_SECONDARY_ERROR"},
                 {{{kDpKind, 1}, {kDpLogin, 0}}, "WMID_DANTE_DDM_DOMAIN_LOGOUT"}};
    for (const auto& c : cases) {
        // Clears what the previous entry set. Otherwise an earlier reason would hide the one under
        // test.
        for (const char* a : {kDpError, kDpLock, kDpSync, kDpKind, kDpLogin}) quiet(a, KVariant(0u));
        for (const auto& s : c.state) quiet(s.first, KVariant(s.second));
        settle();
        View_SettingDantePatch* page = openPage<View_SettingDantePatch>("View_SettingDantePatch");
        ASSERT_NE(page, nullptr);
        (void)warningIds();
        press(buttonOf(page, View_SettingDantePatch::TAG_LIBRARY));
        EXPECT_EQ(warningIds(), std::vector<std::string>{c.warning});
        press(buttonOf(page, View_SettingDantePatch::TAG_AUTO_SETUP));
        EXPECT_EQ(warningIds(), std::vector<std::string>{c.warning});
        // The filter covers the names of both target pages. The open of this page itself is not in
        // the list, since openPage() has already dropped it.
        EXPECT_TRUE(takeRequests().filter(QStringLiteral("open:View_SettingDante")).isEmpty()) << c.warning;
    }
    // Logged in to the domain: both open, with the way back to this page.
    quiet(kDpKind, KVariant(1u));
    quiet(kDpLogin, KVariant(2u));
    quiet(kDpSync, KVariant(3u));
    settle();
    View_SettingDantePatch* page = openPage<View_SettingDantePatch>("View_SettingDantePatch");
    ASSERT_NE(page, nullptr);
    press(buttonOf(page, View_SettingDantePatch::TAG_LIBRARY));
    EXPECT_TRUE(warningIds().empty());
    ASSERT_NE(library.view(), nullptr);
    const QStringList back = library.view()->lastOptions.value(QStringLiteral("_RightButton")).toStringList();
    ASSERT_FALSE(back.isEmpty());
    // The page adds itself as the last step of the way back, and exactly once, so going back does
    // not pass through it twice.
    EXPECT_EQ(back.last(), QStringLiteral("View_SettingDantePatch"));
    EXPECT_EQ(back.count(QStringLiteral("View_SettingDantePatch")), 1);
    // The library has taken this page's place in its layer, so it is opened again before its
    // second button is tried.
    page = openPage<View_SettingDantePatch>("View_SettingDantePatch");
    ASSERT_NE(page, nullptr);
    press(buttonOf(page, View_SettingDantePatch::TAG_AUTO_SETUP));
    EXPECT_TRUE(takeRequests().contains(QStringLiteral("open:View_SettingDanteAutoSetup")));
}

TEST_F(DantePatchTest, PatchPageRefusesToOpenOnTheSmallerConsole) {
    // Opening returns null on refusal, but the instance is still there in otherHolder. It has to
    // be hidden, without a bookmark and with both buttons disabled.
    View_SettingDantePatch* page = openAs<View_SettingDantePatch>("View_SettingDantePatchRV8S", ORVANE::PRODUCT_RV8S);
    EXPECT_EQ(page, nullptr);
    ASSERT_NE(otherHolder->instance(), nullptr) << "built, not opened";
    page = qobject_cast<View_SettingDantePatch*>(otherHolder->instance());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isVisible());
    EXPECT_FALSE(page->isBookmarkable());
    EXPECT_FALSE(buttonOf(page, View_SettingDantePatch::TAG_LIBRARY)->isEnabled());
    EXPECT_FALSE(buttonOf(page, View_SettingDantePatch::TAG_AUTO_SETUP)->isEnabled());
}

// ---- the automatic setup --------------------------------------------------------

class DanteAutoSetupTest : public DantePatchTest {
protected:
    View_SettingDanteAutoSetup* openAuto() {
        // The requests stay: the search may end (and ask) while it opens.
        View_SettingDanteAutoSetup* page = open<View_SettingDanteAutoSetup>("View_SettingDanteAutoSetup");
        settle();
        return page;
    }
    // The search ends with every port found, but input 6 without a
    // candidate; output 3 is the compact rack.
    void scriptKemSearch() {
        // The order matters: all ports are set to found first, and then input 6 is taken back. The
        // other way round it would be overwritten. Calling dante() here also puts the observer in
        // place before the page opens.
        dante().onSearch = [this] {
            allCandidates(2);
            candidate(0, 6, 1);
            candidateDevice(1, 3, "Kem-Stage", "Kem24-N", 0x1A, 1);
        };
    }
};

TEST_F(DanteAutoSetupTest, OpeningStartsTheSearchFromUndeterminedPorts) {
    // Leftovers of an earlier search. They have to differ from 0, or the check below could not
    // tell that opening resets the ports.
    allCandidates(5);
    settle();
    (void)dante();
    View_SettingDanteAutoSetup* page = openAuto();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(read(kDpRequest).toUInt32(), 1u);
    ASSERT_FALSE(dante().seen.empty());
    EXPECT_EQ(dante().seen.back(), 1u);
    for (unsigned int d = 0; d < 2; ++d)
        for (unsigned int p = 0; p < 16; ++p) EXPECT_EQ(candidateRead(d, p), 0u) << d << " " << p;
    // No script is set, so the ports stay undetermined and the apply button has to be visible but
    // disabled.
    ASSERT_NE(page->applyButton(), nullptr);
    EXPECT_TRUE(page->applyButton()->isVisible());
    EXPECT_FALSE(page->applyButton()->isEnabled());
    EXPECT_FALSE(page->closeButton()->isVisible());
    EXPECT_EQ(page->patchGrid()->viewMode(), 1u);
    EXPECT_EQ(page->patchGrid()->geometry(), QRect(207, 65, 550, 303));
    EXPECT_EQ(labelText(page->label(View_SettingDanteAutoSetup::TAG_MESSAGE)),
              QStringLiteral("Above settings will be applied"));
    EXPECT_EQ(page->applyButton()->geometry(), QRect(488, 376, 120, 42));
    EXPECT_EQ(rig::grabWidget(*page, rig::outputDir(), "dante_auto_setup").size(), QSize(800, 434));
}

TEST_F(DanteAutoSetupTest, ACompactRackAt96kHzAsksOnceForTheFrequencyAndApplyFollowsTheSearch) {
    // The question needs both conditions: the Dante clock at 96 kHz, set here, and the compact
    // rack at output 3, which comes from the script.
    quiet(kDpSource, dpText("DANTE96000"));
    settle();
    (void)takeRequests();
    scriptKemSearch();
    View_SettingDanteAutoSetup* page = openAuto();
    ASSERT_NE(page, nullptr);
    // The button becomes enabled once no port is undetermined any more and at least one has a
    // candidate. It therefore also marks the end of the search.
    ASSERT_TRUE(rig::pumpUntil([&] { return page->applyButton()->isEnabled(); }, 5000));
    settle();
    ASSERT_NE(fsQuestion->view(), nullptr);
    EXPECT_EQ(fsQuestion->view()->lastOptions.value(QStringLiteral("_Message")).toString(),
              QStringLiteral("Found: Kem24-N. Change RV8 sampling frequency from 96kHz to 48kHz?"));
    EXPECT_EQ(fsQuestion->view()->lastOptions.value(QStringLiteral("_ViewName")).toString(),
              QStringLiteral("View_SettingDanteAutoSetup"));
    EXPECT_EQ(takeRequests().filter(QStringLiteral("open:View_ConfirmFsChange")).size(), 1);
    EXPECT_EQ(rig::grabWidget(*page, rig::outputDir(), "dante_auto_setup_found").size(), QSize(800, 434));
    // Later evaluations with the same findings do not ask again.
    candidate(0, 7, 1);
    settle();
    candidate(0, 7, 2);
    settle();
    EXPECT_TRUE(takeRequests().filter(QStringLiteral("open:View_ConfirmFsChange")).isEmpty());
    // Stands for the user's "yes" in the confirmation. The page then changes the rate in the clock
    // source and keeps the source itself, from DANTE96000 to DANTE48000.
    EXPECT_EQ(page->eventNotification({{QStringLiteral("_NotificationType"), QStringLiteral("fsChange")}}), 0);
    settle();
    EXPECT_EQ(QString::fromUtf8(read(kDpSource).toString()), QStringLiteral("DANTE48000"));

    // A port back to undetermined stops the apply; every port without a
    // candidate never allows one.
    candidate(1, 0, 0);
    settle();
    EXPECT_FALSE(page->applyButton()->isEnabled());
    candidate(1, 0, 2);
    settle();
    EXPECT_TRUE(page->applyButton()->isEnabled());
    // All ports are determined but none has a candidate, so there is nothing to apply and the
    // button is disabled.
    allCandidates(1);
    settle();
    EXPECT_FALSE(page->applyButton()->isEnabled());
}

TEST_F(DanteAutoSetupTest, AnInternalClockAsksNothing) {
    // The same rate and the same rack as in the case before, so the kind of clock alone decides
    // that no question is asked.
    quiet(kDpSource, dpText("INT96000"));
    settle();
    scriptKemSearch();
    View_SettingDanteAutoSetup* page = openAuto();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(rig::pumpUntil([&] { return page->applyButton()->isEnabled(); }, 5000));
    settle();
    EXPECT_TRUE(takeRequests().filter(QStringLiteral("open:View_ConfirmFsChange")).isEmpty());
}

TEST_F(DanteAutoSetupTest, ApplyRunsUntilNoPortIsAppliedOrTheTimeOut) {
    scriptKemSearch();
    View_SettingDanteAutoSetup* page = openAuto();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(rig::pumpUntil([&] { return page->applyButton()->isEnabled(); }, 5000));
    // The button only asks. The apply starts with the notification that follows, which is why the
    // mode, the message and the timer are checked after it.
    press(page->applyButton());
    ASSERT_NE(applyQuestion->view(), nullptr);
    EXPECT_EQ(applyQuestion->view()->lastOptions.value(QStringLiteral("_Message")).toString(),
              QStringLiteral("Apply Dante Patch ?"));
    EXPECT_EQ(page->eventNotification({{QStringLiteral("_NotificationType"), QStringLiteral("recallExec")}}), 0);
    EXPECT_EQ(labelText(page->label(View_SettingDanteAutoSetup::TAG_MESSAGE)), QStringLiteral("Applying..."));
    EXPECT_EQ(page->patchGrid()->viewMode(), 2u);
    EXPECT_FALSE(page->applyButton()->isVisible());
    EXPECT_TRUE(page->isTimerActive());
    // Pumping lets the queued answer run: the found ports go to 3 and return to 2 after 150 ms.
    // The page ends the apply by itself, well within the limit, and so without a warning.
    ASSERT_TRUE(rig::pumpUntil([&] { return page->closeButton()->isVisible(); }, 5000));
    EXPECT_EQ(dante().seen.back(), 3u);
    EXPECT_FALSE(dante().applied.empty());
    EXPECT_EQ(labelText(page->label(View_SettingDanteAutoSetup::TAG_MESSAGE)), QStringLiteral("Done"));
    EXPECT_FALSE(page->isTimerActive());
    EXPECT_TRUE(warningIds().empty());

    // Closing resets the ports' candidates.
    closePage();
    EXPECT_EQ(candidateRead(1, 3), 0u);
    EXPECT_EQ(candidateRead(0, 0), 0u);

    // Stuck in the apply: the time-out ends it with its warning.
    scriptKemSearch();
    dante().stuck = true;
    page = openAuto();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(rig::pumpUntil([&] { return page->applyButton()->isEnabled(); }, 5000));
    EXPECT_EQ(page->eventNotification({{QStringLiteral("_NotificationType"), QStringLiteral("recallExec")}}), 0);
    // The page has to have ports in state 3 before the time-out is tried. Otherwise it would not
    // be the time-out that ends the apply.
    ASSERT_TRUE(rig::pumpUntil([&] { return candidateRead(1, 3) == 3; }, 5000));
    settle();
    EXPECT_FALSE(page->closeButton()->isVisible());
    // Called directly, so that the case does not have to wait for the real timer.
    page->onTimeout();
    EXPECT_TRUE(page->closeButton()->isVisible());
    EXPECT_EQ(labelText(page->label(View_SettingDanteAutoSetup::TAG_MESSAGE)), QStringLiteral("Done"));
    EXPECT_EQ(warningIds(), std::vector<std::string>{"WMID_DANTE_PATCH_APPLYING_TIMEOUT"});
    EXPECT_FALSE(page->isTimerActive());
}

TEST_F(DanteAutoSetupTest, AReadOnlyPolicyRefusesApplyAndTheLabelsShowTheClock) {
    scriptKemSearch();
    // The read-only policy does not disable the button. The refusal comes with the press, and the
    // question is then not opened.
    quiet(kDpRemote, KVariant(1u));
    // A rate of 0 means that the clock is not locked. This page shows that as an orange "Unlock",
    // while the recall page shows "0k".
    quiet(kDpLockFs, KVariant(0u));
    quiet(kDpLatency, KVariant(133u));
    settle();
    View_SettingDanteAutoSetup* page = openAuto();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(rig::pumpUntil([&] { return page->applyButton()->isEnabled(); }, 5000));
    (void)warningIds();
    press(page->applyButton());
    EXPECT_EQ(warningIds(), std::vector<std::string>{"WMID_DANTE_DDM_REMOTE_READONLY"});
    EXPECT_TRUE(takeRequests().filter(QStringLiteral("open:View_ConfirmDantePatchRecall")).isEmpty());
    PALabel* fs = page->label(View_SettingDanteAutoSetup::TAG_FS);
    EXPECT_EQ(labelText(fs), QStringLiteral("Unlock"));
    EXPECT_EQ(fs->titleColor().name(), QStringLiteral("#ff6e00"));
    EXPECT_EQ(labelText(page->label(View_SettingDanteAutoSetup::TAG_LATENCY)), QStringLiteral("1.33ms"));
    EXPECT_EQ(labelText(page->label(View_SettingDanteAutoSetup::TAG_BIT_DEPTH)), QStringLiteral("24"));
    // The rate is cut to whole kilohertz, so 44100 gives "44k". The latency keeps at least one
    // decimal and no further trailing zero: 50 gives "0.5ms", 100 gives "1.0ms" and 25 gives
    // "0.25ms".
    const struct {
        unsigned int fs, latency;
        const char *fsText, *latencyText;
    } cases[] = {{96000, 50, "96k", "0.5ms"}, {48000, 100, "48k", "1.0ms"}, {44100, 25, "44k", "0.25ms"}};
    // The page stays open throughout, so the labels have to follow each write, including the
    // change from orange back to green.
    for (const auto& c : cases) {
        write(kDpLockFs, KVariant(c.fs));
        write(kDpLatency, KVariant(c.latency));
        EXPECT_EQ(labelText(fs).toStdString(), c.fsText);
        EXPECT_EQ(fs->titleColor().name(), QStringLiteral("#2cde2c"));
        EXPECT_EQ(labelText(page->label(View_SettingDanteAutoSetup::TAG_LATENCY)).toStdString(), c.latencyText);
    }
}

// ---- the library recall page --------------------------------------------------

class DanteRecallTest : public DantePatchTest {
protected:
    // The title travels in the options just as the library page passes it. Opening starts the
    // comparison, so a case that needs an answer has to set its script before this call.
    View_SettingDantePatchLibraryRecall* openRecall(const char* title = "Stage A") {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_SelectPatch"), QString::fromUtf8(title));
        options.insert(QStringLiteral("_RightButton"), QStringList{QStringLiteral("View_SettingDantePatchLibrary")});
        View_SettingDantePatchLibraryRecall* page =
            openPage<View_SettingDantePatchLibraryRecall>("View_SettingDantePatchLibraryRecall", options);
        settle();
        return page;
    }
    // Stands for the user's "yes" in the confirmation and starts the recall. It can be sent
    // without pressing the button first.
    static void confirm(View_SettingDantePatchLibraryRecall& page) {
        EXPECT_EQ(page.eventNotification({{QStringLiteral("_NotificationType"), QStringLiteral("recallExec")}}), 0);
    }
    void scriptTwoPorts() {
        // Sets one port at each end of the range, the first input and the last output, as the only
        // ones with a candidate, so an apply touches exactly two.
        dante().onSearch = [this] {
            allCandidates(1);
            candidate(0, 0, 2);
            candidate(1, 15, 2);
        };
    }
};

TEST_F(DanteRecallTest, OpeningStartsTheComparisonAndAnEndedOneAllowsRecall) {
    // Leaves old states behind, so the comparison does not begin on ports that are already
    // undetermined.
    allCandidates(4);
    settle();
    dante().onSearch = [this] { allCandidates(1); };
    View_SettingDantePatchLibraryRecall* page = openRecall();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dante().seen.front(), 2u);
    EXPECT_EQ(page->patchGrid()->viewMode(), 3u);
    EXPECT_EQ(labelText(page->label(View_SettingDantePatchLibraryRecall::TAG_TITLE)), QStringLiteral("Stage A"));
    EXPECT_EQ(labelText(page->label(View_SettingDantePatchLibraryRecall::TAG_MESSAGE)),
              QStringLiteral("Above settings will be recalled"));
    // No port has a candidate, and recall is still allowed. This differs from the automatic setup,
    // where the same states keep the apply button disabled.
    ASSERT_TRUE(rig::pumpUntil([&] { return page->recallButton()->isEnabled(); }, 5000));
    EXPECT_EQ(read(kDpRequest).toUInt32(), 2u);
    // A port back to undetermined stops the recall.
    candidate(1, 2, 0);
    settle();
    EXPECT_FALSE(page->recallButton()->isEnabled());
    candidate(1, 2, 1);
    settle();
    EXPECT_TRUE(page->recallButton()->isEnabled());
    EXPECT_EQ(rig::grabWidget(*page, rig::outputDir(), "dante_patch_library_recall").size(), QSize(800, 434));

    press(page->recallButton());
    ASSERT_NE(applyQuestion->view(), nullptr);
    EXPECT_EQ(applyQuestion->view()->lastOptions.value(QStringLiteral("_Message")).toString(),
              QStringLiteral("Recall Dante Patch?"));
    // Nothing to apply: the recall ends at once.
    (void)warnings.take();
    // No port is in state 2, so none will go to 3 and there is nothing to wait for. The close
    // button and the message are therefore checked straight after the call, without running the
    // event loop.
    confirm(*page);
    EXPECT_TRUE(page->closeButton()->isVisible());
    EXPECT_FALSE(page->isTimerActive());
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_RECALLED_LIBRARY|DantePatch Parameters are Recalled "
                                                        "from Stage A to Dante Patch"});
}

TEST_F(DanteRecallTest, TheLastPortLeavingTheApplyTellsTheRecallOnce) {
    scriptTwoPorts();
    View_SettingDantePatchLibraryRecall* page = openRecall();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(rig::pumpUntil([&] { return page->recallButton()->isEnabled(); }, 5000));
    (void)warnings.take();
    confirm(*page);
    EXPECT_EQ(page->patchGrid()->viewMode(), 4u);
    EXPECT_EQ(labelText(page->label(View_SettingDantePatchLibraryRecall::TAG_MESSAGE)), QStringLiteral("Applying..."));
    // The apply is running until both ports have left state 3. The close button appears with that,
    // so it serves as the sign that the recall has ended.
    ASSERT_TRUE(rig::pumpUntil([&] { return page->closeButton()->isVisible(); }, 5000));
    settle();
    EXPECT_EQ(dante().applied.size(), 2u);
    EXPECT_EQ(labelText(page->label(View_SettingDantePatchLibraryRecall::TAG_MESSAGE)), QStringLiteral("Done"));
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_RECALLED_LIBRARY|DantePatch Parameters are Recalled "
                                                        "from Stage A to Dante Patch"});
    // Takes one port through state 3 and back after the recall has ended. This looks just like
    // another finished apply, but it must not report the recall again.
    candidate(0, 0, 3);
    settle();
    candidate(0, 0, 2);
    settle();
    EXPECT_TRUE(warnings.take().empty()) << "once";
}

TEST_F(DanteRecallTest, AfterTheTimeOutOnlyItsWarningShows) {
    scriptTwoPorts();
    dante().stuck = true;
    // Also shows that this page turns an unlocked clock into "0k" instead of a word of its own.
    quiet(kDpLockFs, KVariant(0u));
    settle();
    View_SettingDantePatchLibraryRecall* page = openRecall();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(labelText(page->label(View_SettingDantePatchLibraryRecall::TAG_FS)), QStringLiteral("0k"));
    ASSERT_TRUE(rig::pumpUntil([&] { return page->recallButton()->isEnabled(); }, 5000));
    confirm(*page);
    // Waits until the control has moved the last port to 3, so that the time-out meets an apply
    // that is really under way.
    ASSERT_TRUE(rig::pumpUntil([&] { return candidateRead(1, 15) == 3; }, 5000));
    settle();
    (void)warningIds();
    page->onTimeout();
    EXPECT_EQ(warningIds(), std::vector<std::string>{"WMID_DANTE_PATCH_APPLYING_TIMEOUT"});
    // The ports finish late, after the time-out has closed the recall. The success message must
    // not follow the warning.
    candidate(0, 0, 2);
    candidate(1, 15, 2);
    settle();
    EXPECT_TRUE(warningIds().empty());
    EXPECT_TRUE(page->closeButton()->isVisible());
}

TEST_F(DanteRecallTest, ALongTitleIsShortenedAndTheSmallerConsoleRefuses) {
    View_SettingDantePatchLibraryRecall* page = openRecall("A very long Dante patch library title indeed");
    ASSERT_NE(page, nullptr);
    const QString shown = labelText(page->label(View_SettingDantePatchLibraryRecall::TAG_TITLE));
    // The label shows a cut text that ends in two dots, while libraryTitle() keeps the full one,
    // so the item is still known by its whole name.
    EXPECT_TRUE(shown.endsWith(QLatin1String(".."))) << shown.toStdString();
    EXPECT_EQ(page->libraryTitle(), QStringLiteral("A very long Dante patch library title indeed"));
    // The page is closed first, and the same kind of page is then opened under another name for
    // the smaller console, where null means refused.
    closePage();
    EXPECT_EQ(openAs<View_SettingDantePatchLibraryRecall>("View_SettingDantePatchLibraryRecallRV8S",
                                                          ORVANE::PRODUCT_RV8S),
              nullptr);
}

}  // namespace
