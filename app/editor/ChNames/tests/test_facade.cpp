// The channel-names parameter facade: its table over the installed fields,
// the dispatch of changed addresses to subscribed observers, the accessor's
// reads, writes and stepping, and the life cycle of initialize and finalize.
#include <QtGlobal>

#include "ChNames/OrvaneEditorChNamesInputModel.h"
#include "OrvaneClientGUI.h"
#include "RigLog.h"
#include "chnames_fixture.h"

namespace {

using namespace chnamestest;
using namespace ZOZO;

// Collects the text of each Qt message seen while captureDebug is installed. Qt takes a plain
// function pointer as its handler, which can carry no state of its own, so the list is global and
// a test has to clear it before capturing.
QStringList g_Debug;
void captureDebug(QtMsgType, const QMessageLogContext&, const QString& text) { g_Debug << text; }

// Adds nothing to ChNamesTest; it gives these tests a suite name of their own while they keep the
// shared facade, console, store() and dispatch().
class FacadeTest : public ChNamesTest {};

TEST_F(FacadeTest, ANameChangeReachesOnlyTheObserversOfItsPair) {
    RecordingObserver names, colours;
    ParameterSubscription s1, s2;
    ASSERT_EQ(s1.add(MODTYPE_INPUT, PRMTYPE_LABEL_NAME), 0);
    ASSERT_EQ(s2.add(MODTYPE_INPUT, PRMTYPE_LABEL_COLOR), 0);
    ASSERT_EQ(facade()->addObserver(&names, s1), 0);
    ASSERT_EQ(facade()->addObserver(&colours, s2), 0);
    // The value goes into the store before the dispatch, because the accessor handed to the
    // observer reads "Vox" from there. The single call expected below also shows that store() by
    // itself notifies nobody.
    store("InputChannel/Label/Name", 5, text("Vox"));
    EXPECT_EQ(dispatch("InputChannel/Label/Name", 5), 0);
    ASSERT_EQ(names.calls.size(), 1u);
    EXPECT_EQ(names.calls[0].index(0), 5u);
    EXPECT_EQ(names.calls[0].valueString(), "Vox");
    EXPECT_EQ(names.calls[0].moduleType(), MODTYPE_INPUT);
    // Same module, same channel, another parameter type: the pair as a whole decides who is
    // called, not the module alone.
    EXPECT_TRUE(colours.calls.empty());
}

TEST_F(FacadeTest, AnAddressOutsideTheTableCallsNobody) {
    RecordingObserver all;
    ParameterSubscription s;
    // Subscribing to everything makes the empty call list at the end meaningful: no call can be
    // missing merely because the subscription left it out.
    ASSERT_EQ(s.addAll(), 0);
    ASSERT_EQ(facade()->addObserver(&all, s), 0);
    // Category is a table row for Mix and yet none for InputChannel, so each module's rows stand
    // by themselves.
    EXPECT_EQ(dispatch("InputChannel/Label/Category", 1), (kerr_t)0x80000000);
    EXPECT_EQ(dispatch("InputChannel/Delay/On", 1), (kerr_t)0x80000000);
    // Another field with the same fast address.
    MMSFUNC::MMSAddress a(&console->collection, mmsfunctest::kMixing, nullptr, "InputChannel/Label/Name");
    // Shared by the three calls below, which all pass the fast address of a field that is in the
    // table. They differ in the other arguments: another number and name, a null name, and a level
    // count of 0.
    const unsigned int indexes[5] = {};
    EXPECT_EQ(facade()->onChangeMMSParam(3, "Setup", a.fastAddress(), indexes, a.levelNum()), (kerr_t)0x80000000);
    EXPECT_EQ(facade()->onChangeMMSParam(0, nullptr, a.fastAddress(), indexes, a.levelNum()), (kerr_t)0x80000000);
    EXPECT_EQ(facade()->onChangeMMSParam(0, "Mixing", a.fastAddress(), indexes, 0), (kerr_t)0x80000000);
    EXPECT_TRUE(all.calls.empty());
}

TEST_F(FacadeTest, EveryTableRowIsReachedByItsOwnAddress) {
    struct Case {
        const char* path;
        ModuleType module;
        ParameterType parameter;
        unsigned int index;
    };
    // The indexes are mostly the highest a module has, such as 15 for InputChannel, whose indexMax
    // is 15. A table row that mixed up its module or cut its index short would show here.
    const Case cases[] = {
        {"InputChannel/Label/Color", MODTYPE_INPUT, PRMTYPE_LABEL_COLOR, 15},
        {"StInChannel/Label/Icon", MODTYPE_STIN, PRMTYPE_LABEL_ICON, 1},
        {"FxRtnChannel/Label/Name", MODTYPE_FXRTN, PRMTYPE_LABEL_NAME, 3},
        {"Mix/Label/Category", MODTYPE_MIX, PRMTYPE_LABEL_CATEGORY, 5},
        {"Matrix/Label/Color", MODTYPE_MATRIX, PRMTYPE_LABEL_COLOR, 1},
        {"Stereo/Label/Name", MODTYPE_STEREO, PRMTYPE_LABEL_NAME, 1},
        {"FxBus/Label/Icon", MODTYPE_FXBUS, PRMTYPE_LABEL_ICON, 0},
        {"Mix/Signal/Relation", MODTYPE_MIX, PRMTYPE_STEREO_LINK, 4},
        {"Matrix/Signal/Relation", MODTYPE_MATRIX, PRMTYPE_STEREO_LINK, 1},
    };
    RecordingObserver all;
    ParameterSubscription s;
    (void)s.addAll();
    ASSERT_EQ(facade()->addObserver(&all, s), 0);
    for (const Case& c : cases) {
        // Cleared on each pass, so that the count of one below belongs to this row alone and two
        // rows answering the same address would be noticed.
        all.calls.clear();
        EXPECT_EQ(dispatch(c.path, c.index), 0) << c.path;
        // An ASSERT rather than an EXPECT, since the lines after it read calls[0], which does not
        // exist when nobody was called.
        ASSERT_EQ(all.calls.size(), 1u) << c.path;
        EXPECT_EQ(all.calls[0].moduleType(), c.module) << c.path;
        EXPECT_EQ(all.calls[0].parameterType(), c.parameter) << c.path;
        EXPECT_EQ(all.calls[0].index(0), c.index) << c.path;
        // Checks the table in the other direction: dispatch went from address to pair, this goes
        // from pair to address.
        EXPECT_TRUE(facade()->accessor(c.module, c.parameter).isValid()) << c.path;
    }
}

TEST_F(FacadeTest, APairOutsideTheTableGivesAnEmptyAccessorAndADebugLine) {
    g_Debug.clear();
    // The capture spans just the one accessor() call, and the former handler is back before the
    // first check, so messages from anything else cannot enter the list.
    const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
    ParameterAccessor a = facade()->accessor(MODTYPE_FXRTN, PRMTYPE_LABEL_CATEGORY);
    qInstallMessageHandler(previous);
    EXPECT_FALSE(a.isValid());
    // Comparing the whole list, not searching in it, demands exactly one message for one failed
    // lookup.
    EXPECT_EQ(g_Debug, QStringList(QString::fromUtf8("Key & Valueの組み合わせはありません。")));
    ParameterSubscription s;
    // Subscriptions are checked against the same pairs as accessors: an unknown pair is refused at
    // add() and leaves no trace in the subscription.
    EXPECT_EQ(s.add(MODTYPE_FXRTN, PRMTYPE_LABEL_CATEGORY), (kerr_t)0x80000000);
    EXPECT_FALSE(s.hasSubscription(MODTYPE_FXRTN, PRMTYPE_LABEL_CATEGORY));
    // An empty accessor reads and writes nothing.
    EXPECT_EQ(a.text(0), "");
    // Each writing or moving call on an empty accessor reports the failure code, while the reading
    // calls return a neutral result instead: an empty text, a ratio of 0, a position of -1.
    EXPECT_EQ(a.setText("x"), (kerr_t)0x80000000);
    EXPECT_EQ(a.setRatio(1, 10), (kerr_t)0x80000000);
    EXPECT_EQ(a.ratio(10), 0u);
    EXPECT_EQ(a.setMinimum(), (kerr_t)0x80000000);
    EXPECT_EQ(a.incDec(1, 0, FINENESS_NORMAL), (kerr_t)0x80000000);
    EXPECT_EQ(a.setIndex(0, 0), (kerr_t)0x80000000);
    EXPECT_EQ(a.toMMSAddressPos(0), -1);
}

TEST_F(FacadeTest, AnObserverAddedTwiceIsCalledTwiceAndRemovedByOneCall) {
    RecordingObserver twice, other;
    ParameterSubscription s;
    ASSERT_EQ(s.add(MODTYPE_MIX, PRMTYPE_LABEL_NAME), 0);
    // Registered in the order twice, other, twice, so that the removal has to take out two entries
    // that are not neighbours and keep the one between them.
    ASSERT_EQ(facade()->addObserver(&twice, s), 0);
    ASSERT_EQ(facade()->addObserver(&other, s), 0);
    ASSERT_EQ(facade()->addObserver(&twice, s), 0);
    EXPECT_EQ(facade()->addObserver(nullptr, s), (kerr_t)0x80000000);
    ASSERT_EQ(dispatch("Mix/Label/Name", 2), 0);
    EXPECT_EQ(twice.calls.size(), 2u);
    EXPECT_EQ(facade()->removeObserver(&twice), 0);
    // Removing an observer that is no longer registered counts as success; a null pointer is the
    // case that fails.
    EXPECT_EQ(facade()->removeObserver(&twice), 0);
    EXPECT_EQ(facade()->removeObserver(nullptr), (kerr_t)0x80000000);
    ASSERT_EQ(dispatch("Mix/Label/Name", 2), 0);
    EXPECT_EQ(twice.calls.size(), 2u);
    // One call from each of the two dispatches, while the removed observer stays at the two calls
    // of the first.
    EXPECT_EQ(other.calls.size(), 2u);
}

TEST_F(FacadeTest, AStepStopsOnTheNominalValue) {
    // A signed parameter of the field that has a nominal value, with an
    // attribute of our own: nominal 0, one unit a step.
    MMSFUNC::MMSAddress address(&console->collection, mmsfunctest::kMixing, nullptr, "InputChannel/Input/Gain");
    // Range -10 to 10, nominal 0 and a step of 1, so a step count equals the change in value
    // unless the nominal value stops it.
    Expression::PrmAttribute attribute;
    attribute.minimum = KVariant(-10);
    attribute.maximum = KVariant(10);
    attribute.nominal = KVariant(0);
    attribute.step = KVariant(1);
    ParameterAccessor a;
    ASSERT_EQ(a.initialize(&address, getExpressionCollection().get(0), &attribute, MODTYPE_INPUT, PRMTYPE_NONE, 0, -1),
              0);
    EXPECT_EQ(a.depth(), 1u);
    struct Case {
        int from, steps, to;
    };
    // A move that would cross the nominal value ends on it: -3 by 5 would give 2 but stops at 0,
    // and 3 by -5 stops there too. Starting on 0 does not hold the value, so 0 by 2 gives 2. A
    // move that falls short is unaffected: -3 by 2 gives -1.
    for (const Case& c : {Case{-3, 5, 0}, Case{0, 2, 2}, Case{3, -5, 0}, Case{0, -2, -2}, Case{-3, 2, -1}}) {
        ASSERT_EQ(a.setValueInt(c.from), 0);
        // Asks whether the step failed, not whether the code is 0, so a success code other than 0
        // is accepted as well.
        EXPECT_FALSE(KLIB_FAILED(a.incDec(c.steps, 0, FINENESS_NORMAL)));
        EXPECT_EQ(a.valueInt(), c.to) << c.from << " by " << c.steps;
    }
    EXPECT_EQ(a.initialize(nullptr, getExpressionCollection().get(0), &attribute, MODTYPE_INPUT, PRMTYPE_NONE, 0, -1),
              (kerr_t)0x80000000);
}

TEST_F(FacadeTest, NamesOfTheEnumerations) {
    EXPECT_STREQ(moduleTypeToString(MODTYPE_STEREO), "MODTYPE_STEREO");
    // A number without an enumerator gives a printable text, not a null pointer, so the result can
    // go straight into a message.
    EXPECT_STREQ(moduleTypeToString(8), "UNKNOWN");
    EXPECT_STREQ(parameterTypeToString(PRMTYPE_STEREO_LINK), "PRMTYPE_STEREO_LINK");
    EXPECT_STREQ(parameterTypeToString(6), "UNKNOWN");
}

TEST_F(FacadeTest, IndexesValuesAndTexts) {
    ParameterAccessor name = facade()->accessor(MODTYPE_INPUT, PRMTYPE_LABEL_NAME);
    // indexMax is the last usable index, not the count: 15 is valid and 16 is refused. The second
    // argument is the level, and a name has level 0 but no level 1.
    EXPECT_EQ(name.indexMax(0), 15u);
    EXPECT_TRUE(name.isValidIndex(15, 0));
    EXPECT_FALSE(name.isValidIndex(16, 0));
    EXPECT_FALSE(name.isValidIndex(0, 1));
    EXPECT_EQ(name.setIndex(16, 0), (kerr_t)0x80000000);
    EXPECT_EQ(name.setIndex(0, 1), (kerr_t)0x80000000);
    // Both refused setIndex calls left the position where it was.
    EXPECT_EQ(name.index(0), 0u);
    EXPECT_EQ(name.valueType(), VALUETYPE_STRING);
    ASSERT_EQ(name.setIndex(3, 0), 0);
    ASSERT_EQ(name.setValueString("Bass"), 0);
    EXPECT_EQ(stored("InputChannel/Label/Name", 3), "Bass");
    // accessor() hands out a fresh copy at index 0, where nothing is stored; moving the first one
    // to index 3 did not move it. This is also why isEqual is false below.
    EXPECT_EQ(facade()->accessor(MODTYPE_INPUT, PRMTYPE_LABEL_NAME).valueString(), "") << "copies are independent";
    EXPECT_FALSE(name.isEqual(facade()->accessor(MODTYPE_INPUT, PRMTYPE_LABEL_NAME)));
    // Acts at the accessor's current index, which is still 3, and the default of a name is the
    // empty text.
    ASSERT_EQ(name.setDefault(), 0);
    EXPECT_EQ(stored("InputChannel/Label/Name", 3), "");

    // The colour's text through its expression.
    ParameterAccessor colour = facade()->accessor(MODTYPE_INPUT, PRMTYPE_LABEL_COLOR);
    ASSERT_EQ(colour.setValueString("Blue"), 0);
    EXPECT_EQ(colour.valueString(), "Blue");
    EXPECT_EQ(colour.text(1), "Blue");
    // setText has to find the text in the expression before it writes, so an unknown one fails and
    // the former value survives.
    EXPECT_EQ(colour.setText("Nonsense"), (kerr_t)0x80000000);
    EXPECT_EQ(colour.valueString(), "Blue") << "a text the expression refuses is not written";
    // The expression finds the row; the text parameter stores its name.
    ASSERT_EQ(colour.setText("red"), 0);
    EXPECT_EQ(colour.valueString(), "Red");
    ParameterAccessor relation = facade()->accessor(MODTYPE_MIX, PRMTYPE_STEREO_LINK);
    // The link is a number, unlike the label texts above, so callers have to look at valueType
    // before choosing a getter.
    EXPECT_EQ(relation.valueType(), VALUETYPE_UINT);
}

TEST_F(FacadeTest, FinalizeTwiceIsHarmlessAndObserversListenAgainAfterTheNextInitialize) {
    RecordingObserver observer;
    ParameterSubscription s;
    ASSERT_EQ(s.add(MODTYPE_STIN, PRMTYPE_LABEL_ICON), 0);
    ASSERT_EQ(facade()->addObserver(&observer, s), 0);
    ASSERT_EQ(facade()->finalize(), 0);
    // A second finalize finds nothing left to take down and still returns 0, so callers need not
    // track whether it already ran.
    ASSERT_EQ(facade()->finalize(), 0);
    EXPECT_FALSE(facade()->accessor(MODTYPE_STIN, PRMTYPE_LABEL_ICON).isValid());
    EXPECT_EQ(dispatch("StInChannel/Label/Icon", 1), (kerr_t)0x80000000);
    ParameterSubscription refused;
    // A subscription cannot be built up while the facade is down, since the pair is refused just
    // like one outside the table. The older subscription s remains usable after the next
    // initialize.
    EXPECT_EQ(refused.add(MODTYPE_STIN, PRMTYPE_LABEL_ICON), (kerr_t)0x80000000);
    EXPECT_TRUE(observer.calls.empty());

    // The store is ready again: the observer hears the changes once more.
    ASSERT_EQ(facade()->initialize(), 0);
    // initialize tells a registered observer that it has been subscribed again, once for each
    // bring-up. The observer did not have to call addObserver a second time.
    EXPECT_EQ(observer.resubscribed, 1);
    ASSERT_EQ(dispatch("StInChannel/Label/Icon", 1), 0);
    ASSERT_EQ(observer.calls.size(), 1u);
    EXPECT_EQ(observer.calls[0].index(0), 1u);

    // One that left while the facade was down stays away, and its leaving
    // (as the program's windows leave at exit) is no debug break.
    {
        // Opened before the observer exists and read after its scope has closed, so the observer's
        // destruction, with the facade already down, falls inside the capture.
        rig::LogCapture log;
        {
            RecordingObserver gone;
            ASSERT_EQ(facade()->addObserver(&gone, s), 0);
            ASSERT_EQ(facade()->finalize(), 0);
        }
        EXPECT_EQ(log.breaksFrom("ZozoParameterFacade"), 0u);
    }
    ASSERT_EQ(facade()->initialize(), 0);
    // Were the destroyed observer still registered, this dispatch would call into a dead object.
    EXPECT_EQ(dispatch("StInChannel/Label/Icon", 0), 0);
    EXPECT_EQ(observer.calls.size(), 2u);
}

TEST_F(FacadeTest, AModelKeepsListeningAcrossANewStore) {
    ORVANE::OrvaneEditorChNamesInputModel model;
    int changes = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&changes] { ++changes; });
    // The facade comes down before the store it was set up on is destroyed, and goes up again once
    // the new one exists. The model is left alone through all of this and does nothing to
    // reconnect.
    ASSERT_EQ(facade()->finalize(), 0);
    // Emptied first on purpose: reset(new ...) alone would build the new console while the old one
    // is still alive.
    console.reset();
    console.reset(new mmsfunctest::Console(mmsfunctest::Descriptors::Installed, {"Mixing"}));
    ASSERT_EQ(facade()->initialize(), 0);
    // Its rows read the new store, and its changes reach it.
    store("InputChannel/Label/Name", 2, text("Keys"));
    EXPECT_EQ(model.chName(2), QString("Keys"));
    ASSERT_EQ(dispatch("InputChannel/Label/Name", 2), 0);
    // Counted since the connect above, so neither the new initialize nor the plain store emitted
    // dataChanged; the one signal is the dispatch's.
    EXPECT_EQ(changes, 1);
}

}  // namespace

namespace {

TEST_F(FacadeTest, TheGUIRootsSideReachesTheSameFacade) {
    ORVANE::IEditorParameterFacade* root = facade()->editorFacade();
    ASSERT_NE(root, nullptr);
    // Repeated calls give the same object, so a caller may keep the pointer or compare it.
    EXPECT_EQ(root, facade()->editorFacade());
    RecordingObserver observer;
    ParameterSubscription s;
    ASSERT_EQ(s.add(MODTYPE_FXBUS, PRMTYPE_LABEL_NAME), 0);
    ASSERT_EQ(facade()->addObserver(&observer, s), 0);
    MMSFUNC::MMSAddress a(&console->collection, mmsfunctest::kMixing, nullptr, "FxBus/Label/Name");
    // Level 0 carries the channel, here 1, and it arrives at the observer as index(0).
    const unsigned int indexes[5] = {1, 0, 0, 0, 0};
    root->onChangeMMSParam(0, "Mixing", a.fastAddress(), indexes, a.levelNum());
    ASSERT_EQ(observer.calls.size(), 1u);
    EXPECT_EQ(observer.calls[0].index(0), 1u);
    // Taking down the editor's side takes down the facade itself, not a separate state of its own,
    // and initialize brings the same one back.
    EXPECT_EQ(root->finalize(), 0);
    EXPECT_FALSE(facade()->isInitialized());
    EXPECT_EQ(root->initialize(), 0);
    EXPECT_TRUE(facade()->isInitialized());
}

}  // namespace
