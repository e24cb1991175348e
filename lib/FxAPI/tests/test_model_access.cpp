// The effect model access over model cores of FX fields: following the
// slot's effect type, the typed parameters, the tempo link and the
// initialisation of a new effect type.
#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "FxAPI/fxapi_FxModelAccess.h"
#include "FxAPI/fxapi_TempoLink.h"
#include "MMS/Field.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/tests/mmsfunc_test_util.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "ModelFramework/SimpleModelCore.h"

using namespace FXAPI;
using ModelFramework::IModelData;

namespace {

constexpr unsigned int kGuiId = 0x80000000u;
constexpr kerr_t kFail = (kerr_t)0x80000000;

// Field "FX" from a descriptor folder, under a model core installed as "/FX".
class FxConsole {
public:
    // Builds the field in the order start, parse, link, finish, and only then puts a model core on
    // it and installs that under "/FX". The steps use EXPECT, so a failed one is reported but the
    // later ones still run.
    explicit FxConsole(const char* folder = RV8_DESCRIPTOR_DIR) {
        field.reset(new MMS::Field(nullptr, nullptr, nullptr, nullptr, nullptr));
        static const char kFile[] = "mms_FX.xml";
        EXPECT_EQ(field->startBuild(), 0);
        EXPECT_EQ(MMS::XmlParser::Parse(field.get(), "FX", 24, "FX", 24, folder, (unsigned int)strlen(folder) + 1, kFile,
                                        sizeof kFile, MMS::BUILD_OPTION_NONE),
                  0);
        EXPECT_EQ(field->linkBuild(1), 0);
        EXPECT_EQ(field->finishBuild(1), 0);
        EXPECT_EQ(field->subscribe(0, kGuiId, 1, false), 0);
        core.reset(new ModelFramework::ModelCore(*field, true, nullptr, kGuiId));
        EXPECT_EQ(collection.addModelName("/FX"), 0);
        EXPECT_EQ(collection.installModel(*core, "/FX"), 0);
    }
    // Runs before the members are destroyed, so the core is still alive when the collection lets
    // go of it.
    ~FxConsole() { (void)collection.uninstallModel(*core); }

    // Writes straight to the model data, past FxModelAccess, so neither the tempo link nor the
    // parameter limits of the effect table take part.
    void write(const std::string& address, const KVariant& value) {
        IModelData* data = nullptr;
        ASSERT_EQ(collection.getModelData(data, address.c_str(), address.size()), 0) << address;
        EXPECT_GE(data->setValue(value, 0), 0) << address;
        data->release();
    }
    // ASSERT can't be used in a function that returns a value, so a failed lookup is reported by
    // EXPECT and answered with an empty KVariant.
    KVariant read(const std::string& address) {
        IModelData* data = nullptr;
        EXPECT_EQ(collection.getModelData(data, address.c_str(), address.size()), 0) << address;
        if (data == nullptr) return KVariant();
        const KVariant v = data->value();
        data->release();
        return v;
    }
    static std::string bank(unsigned int slot, unsigned int i) {
        return "/FX/FX:" + std::to_string(slot) + "/Param:0/Bank:0/Value:" + std::to_string(i);
    }
    static std::string name(unsigned int slot, const char* item = "PluginName") {
        return "/FX/FX:" + std::to_string(slot) + "/Param:0/" + item + ":0";
    }
    int value(unsigned int slot, unsigned int i) { return read(bank(slot, i)).toInt32(); }
    std::string text(const std::string& address) {
        const KVariant v = read(address);
        return v.toString() != nullptr ? v.toString() : "";
    }

    // A slot switched to a type with its defaults written.
    void select(FxModelAccess& access, unsigned int slot, const char* type) {
        // The name has to be in the model before changeFxId, which looks up the type by it;
        // initialize comes first because changeFxId fails without a collection.
        write(name(slot), KVariant(type, 32));
        ASSERT_EQ(access.initialize(&collection), 0);
        ASSERT_EQ(access.changeFxId(false, slot, true), 0);
        ASSERT_STREQ(access.converter().fxType(), type);
    }

    // The core is built on *field, so the field is declared first and destroyed last.
    std::unique_ptr<MMS::Field> field;
    std::unique_ptr<ModelFramework::ModelCore> core;
    ModelFramework::ModelCoreCollection collection;
};

// Parameter ids of MonoDelay and Chorus.
enum : unsigned int { kDelay = 0, kMonoSync = 5, kMonoNote = 6, kMonoTempo = 7 };
// These ids match kTempoLinkChorus: sync 4, tempo 6 and the pair {5, 0}.
enum : unsigned int { kFrequency = 0, kChorusSync = 4, kChorusNote = 5, kChorusTempo = 6 };

// Keeps the announced parameter numbers in order of arrival, so a test can compare the whole
// sequence.
struct Callback : ModelFramework::ISimpleModelAccessCallback {
    kerr_t onSimpleModelDataChanged(unsigned int number) override {
        changed.push_back(number);
        return 0;
    }
    std::vector<unsigned int> changed;
};

}  // namespace

// Covers the direct delay kind: each note or tempo write must move Delay, which is then held
// within its own range.
TEST(FxModelAccess, MonoDelayTempoLink) {
    FxConsole fx;
    FxModelAccess access;
    fx.select(access, 1, "MonoDelay");
    // The defaults already have sync on and a quarter note of 500 ms, so the cases below need no
    // further set-up.
    EXPECT_EQ(fx.value(1, kMonoSync), 1);
    EXPECT_EQ(fx.value(1, kMonoTempo), 500);

    // Expected delays at tempo 500, in 0.1 ms: note 1 gives 500 / 12 × 10 = 416.67, truncated to
    // 416. Note 14 gives 40000, cut to the maximum 27000, and note 0 gives 0, raised to the
    // minimum 10.
    struct Case {
        int note;
        int delay;
    } cases[] = {{9, 5000}, {6, 2500}, {14, 27000}, {0, 10}, {1, 416}, {12, 15000}};
    for (const Case& c : cases) {
        // A stale value, different from all the expected ones, proves that the handler really
        // wrote the delay.
        fx.write(FxConsole::bank(1, kDelay), KVariant(1234));
        EXPECT_EQ(access.setValue(kMonoNote, KVariant(c.note), 0, true), 0) << c.note;
        EXPECT_EQ(fx.value(1, kDelay), c.delay) << c.note;
        EXPECT_EQ(fx.value(1, kMonoNote), c.note);
    }

    // A new tempo moves the delay of the note; the tempo itself is limited.
    ASSERT_EQ(access.setValue(kMonoNote, KVariant(9), 0, true), 0);
    EXPECT_EQ(access.setValue(kMonoTempo, KVariant(400), 0, true), 0);
    EXPECT_EQ(fx.value(1, kDelay), 4000);
    EXPECT_EQ(fx.value(1, kMonoTempo), 400);
    // The handler sees 5000 and computes 50000, which is cut to 27000. Had it used the limited
    // tempo 2000, the delay would be 20000.
    EXPECT_EQ(access.setValue(kMonoTempo, KVariant(5000), 0, true), 0);
    EXPECT_EQ(fx.value(1, kDelay), 27000);  // from the tempo as written, then limited
    EXPECT_EQ(fx.value(1, kMonoTempo), 2000);

    // Out of sync only the note is written.
    ASSERT_EQ(access.setValue(kMonoSync, KVariant(0), 0, true), 0);
    // With sync off the handler returns before it touches the target, so this value must survive
    // the note write.
    fx.write(FxConsole::bank(1, kDelay), KVariant(1234));
    EXPECT_EQ(access.setValue(kMonoNote, KVariant(6), 0, true), 0);
    EXPECT_EQ(fx.value(1, kMonoNote), 6);
    EXPECT_EQ(fx.value(1, kDelay), 1234);
    EXPECT_EQ(fx.value(0, kDelay), 0);  // the other slot untouched (RevHDHall's ReverbTime)
}

// Runs the same link through SimpleModelCore, where parameters are reached by name and changes are
// reported to observers.
TEST(FxModelAccess, ThroughTheSimpleModelCore) {
    FxConsole fx;
    FxModelAccess access;
    fx.select(access, 0, "MonoDelay");
    ModelFramework::SimpleModelCore simple;
    ASSERT_EQ(simple.initialize(access), 0);
    EXPECT_STREQ(simple.name(), "FxModel");
    // Delivers what is pending from the set-up before the observer below is registered.
    fx.core->notify();

    IModelData* note = nullptr;
    ASSERT_EQ(simple.getModelData(note, "Note", 4), 0);
    IModelData* delay = nullptr;
    // The address may carry the effect type in front of the parameter name; the length 15 covers
    // both parts and the slash.
    ASSERT_EQ(simple.getModelData(delay, "MonoDelay/Delay", 15), 0);
    EXPECT_EQ(note->maximumValue().toInt32(), 14);
    EXPECT_EQ(note->kind(), 9u);
    EXPECT_EQ(delay->valueType(), 0x102u);
    EXPECT_EQ(delay->value().toInt32(), 5000);

    // A screen's write runs the tempo link; the core hears of both values.
    struct Observer : ModelFramework::IModelDataObserver {
        void dataChanged(const IModelData&, unsigned int reason) override { reasons.push_back(reason); }
        std::vector<unsigned int> reasons;
    } seen;
    delay->registerObserver(seen);
    ASSERT_EQ(note->setValue(KVariant(6), 0), 0);
    note->release();  // unobserved: the core may drop it at the next change
    // The new delay can be read at once (an eighth at 500 is 250 ms), while the observer is
    // checked only after the notify below.
    EXPECT_EQ(delay->value().toInt32(), 2500);
    EXPECT_EQ(fx.value(0, kMonoNote), 6);
    fx.core->notify();
    // Exactly one call is expected, although the note write changed two parameters: only the delay
    // is observed here.
    EXPECT_EQ(seen.reasons, (std::vector<unsigned int>{1}));
    // The observer is a local object, so it is taken off before the data is released and the core
    // finalised.
    delay->unregisterObserver(seen);
    delay->release();
    EXPECT_EQ(simple.finalize(), 0);
}

// Covers the frequency kind, where the target holds a row index found by the expression and not
// the frequency itself.
TEST(FxModelAccess, ChorusRateFromTheTempo) {
    FxConsole fx;
    FxModelAccess access;
    fx.select(access, 0, "Chorus");
    // Sync is switched on first, since the writes that follow move the frequency only while it is
    // set.
    ASSERT_EQ(access.setValue(kChorusSync, KVariant(1), 0, true), 0);
    ASSERT_EQ(access.setValue(kChorusTempo, KVariant(500), 0, true), 0);
    ASSERT_EQ(access.setValue(kChorusNote, KVariant(9), 0, true), 0);
    // Note 9 at 500 lasts 500 ms, so the value looked up is 1000 / 500 + 0.05.
    EXPECT_EQ(fx.value(0, kFrequency), 49);  // 2.05 Hz: the first row not below is "2.06Hz"
    ASSERT_EQ(access.setValue(kChorusNote, KVariant(14), 0, true), 0);
    EXPECT_EQ(fx.value(0, kFrequency), 8);  // 1000 / 4000 + 0.05 = 0.30 Hz: "0.34Hz"

    // Without the handler the note is only limited: 0 is below Chorus' range.
    EXPECT_EQ(access.setValue(kChorusNote, KVariant(0), 0, false), 0);
    EXPECT_EQ(fx.value(0, kChorusNote), 2);
    EXPECT_EQ(fx.value(0, kFrequency), 8);
}

TEST(FxModelAccess, TypeChangeWritesTheNewDefaults) {
    FxConsole fx;
    FxModelAccess access;
    ASSERT_EQ(access.initialize(&fx.collection), 0);
    // Fills the whole bank with a value that must be gone afterwards, including the places past
    // Echo's 16 parameters, which become 0.
    for (unsigned int i = 0; i < 64; ++i) fx.write(FxConsole::bank(0, i), KVariant(7));
    fx.write(FxConsole::name(0), KVariant("Echo", 32));
    ASSERT_EQ(access.changeFxId(false, 0, true), 0);
    // Echo's defaults already agree with its own tempo link: at tempo 358, note 6 gives 358 × 0.5
    // × 10 = 1790 and note 4 gives 358 / 3 × 10 = 1193.
    const int echo[16] = {1790, 1193, 1790, 1790, 30, -30, 25, 7, 7, 111, 1, 6, 4, 6, 6, 358};
    for (unsigned int i = 0; i < 64; ++i) EXPECT_EQ(fx.value(0, i), i < 16 ? echo[i] : 0) << i;
    EXPECT_EQ(fx.text(FxConsole::name(0, "LibraryName")), "Echo");

    unsigned int id = 99;
    EXPECT_EQ(access.convertAddress(id, "Tempo"), 0);
    EXPECT_EQ(id, 15u);
    // Echo has no parameter of exactly this name. The failure also resets id, which held 15, to 0.
    EXPECT_EQ(access.convertAddress(id, "Delay"), kFail);
    EXPECT_EQ(id, 0u);

    // Per-parameter answers come from Echo's table.
    KVariant v;
    unsigned int n = 0;
    EXPECT_STREQ(access.address(5), "FeedbackGainR");
    EXPECT_EQ(access.address(16), nullptr);
    EXPECT_EQ(access.type(5), 0x001u);
    EXPECT_EQ(access.minimumValue(5, v), 0);
    EXPECT_EQ(v.toInt32(), -99);
    EXPECT_EQ(access.nominalValue(5, v), 0);
    EXPECT_EQ(access.nominalValue(0, v), kFail);  // a delay has no nominal
    EXPECT_STREQ(access.unitString(0), "ms");
    EXPECT_EQ(access.unitString(10), nullptr);
    // Past the table the call fails but still sets its output: 1 for a scale, 0 for a kind.
    EXPECT_EQ(access.scaleValue(16, n), kFail);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(access.kind(16, n), kFail);
    EXPECT_EQ(n, 0u);
    // This is the size of the bank and not of Echo's table, so an id below it can still be
    // refused, as 16 is below.
    EXPECT_EQ(access.addressNum(), 64u);
    EXPECT_EQ(access.setValue(16, KVariant(1), 0, true), kFail);  // past Echo's table
    EXPECT_EQ(access.setValue(64, KVariant(1), 0, true), kFail);
    EXPECT_EQ(access.convertMeterAddress(n, "Level"), kFail);

    // A type outside the list: no records, and 0 everywhere on initialisation.
    fx.write(FxConsole::name(0), KVariant("ReverbStage", 32));
    // An unknown type still counts as a successful change here, whereas refreshFxType fails for
    // one.
    ASSERT_EQ(access.changeFxId(false, 0, true), 0);
    EXPECT_EQ(access.converter().fxType(), nullptr);
    for (unsigned int i = 0; i < 16; ++i) EXPECT_EQ(fx.value(0, i), 0);
    EXPECT_EQ(access.setValue(0, KVariant(1), 0, true), kFail);
    EXPECT_EQ(access.value(0, v, nullptr), kFail);
}

// A changed plug-in name can be picked up in two ways: by the core's notify or by an explicit
// refreshFxType.
TEST(FxModelAccess, FollowsThePluginNameAndTellsTheCallback) {
    FxConsole fx;
    FxModelAccess access;
    fx.select(access, 0, "MonoDelay");
    Callback callback;
    ASSERT_EQ(access.setCallback(&callback), 0);
    // Flushes the changes made by select and forgets them, so that only the writes below are
    // counted.
    fx.core->notify();
    callback.changed.clear();

    fx.write(FxConsole::bank(0, 3), KVariant(40));
    fx.write(FxConsole::name(0), KVariant("Chorus", 32));
    fx.core->notify();
    // The name switches the table silently; the value is announced.
    EXPECT_EQ(callback.changed, (std::vector<unsigned int>{3}));
    EXPECT_STREQ(access.converter().fxType(), "Chorus");
    EXPECT_EQ(access.converter().paramNum(), 7u);

    fx.write(FxConsole::name(0), KVariant("Phaser", 32));
    // No notify has run since the name was written, so the refresh has to read the name itself.
    EXPECT_EQ(access.refreshFxType(), 0);
    EXPECT_STREQ(access.converter().fxType(), "Phaser");
    fx.write(FxConsole::name(0), KVariant("Nothing", 32));
    EXPECT_EQ(access.refreshFxType(), kFail);

    // After release nothing is attached any more, so both the refresh and a plain read must fail.
    EXPECT_EQ(access.release(), 0);
    EXPECT_EQ(access.refreshFxType(), kFail);
    KVariant v;
    EXPECT_EQ(access.value(0, v, nullptr), kFail);
}

TEST(FxModelAccess, SlotsWithoutData) {
    FxConsole fx;
    FxModelAccess access;
    // Fails for want of a collection, before the log capture starts, so it isn't part of the count
    // below.
    EXPECT_EQ(access.changeFxId(false, 0, false), kFail);  // no collection yet
    ASSERT_EQ(access.initialize(&fx.collection), 0);
    mmsfunctest::LogCapture log;
    // Insert effects and a third rack slot have no plug-in name here.
    EXPECT_EQ(access.changeFxId(true, 0, true), kFail);
    EXPECT_EQ(access.changeFxId(false, 2, false), kFail);
    // One break for each of the two refused slots.
    EXPECT_EQ(log.breaks(), 2u);
    EXPECT_EQ(access.refreshFxType(), kFail);
    KVariant v;
    EXPECT_EQ(access.value(0, v, nullptr), kFail);
    EXPECT_EQ(fx.value(0, 0), 0);  // nothing written on the way
}

TEST(FxModelAccess, HandlerThatCannotReadFailsTheWrite) {
    // A bank of 7 values: MonoDelay's Tempo (value 7) has no address.
    FxConsole fx(RV8_TEST_DATA_DIR "/fixtures");
    FxModelAccess access;
    fx.select(access, 0, "MonoDelay");
    EXPECT_EQ(fx.value(0, kMonoNote), 9);
    // Sync (5) and the note (6) are readable but the tempo (7) is not, so onTempoLink returns
    // false and the whole write is refused.
    EXPECT_EQ(access.setValue(kMonoNote, KVariant(6), 0, true), kFail);
    EXPECT_EQ(fx.value(0, kMonoNote), 9);
    // The delay is checked too, because the handler writes the target before the note: a late
    // failure could leave it changed.
    EXPECT_EQ(fx.value(0, kDelay), 5000);
    EXPECT_EQ(access.setValue(kMonoTempo, KVariant(400), 0, true), kFail);  // no handle
    // Without the handler the note is written.
    EXPECT_EQ(access.setValue(kMonoNote, KVariant(6), 0, false), 0);
    EXPECT_EQ(fx.value(0, kMonoNote), 6);
}

// Calls the conversion directly; a null access is enough for the delay and rate kinds.
TEST(TempoLink, TargetValues) {
    int32_t r = -1;
    EXPECT_EQ(tempoTargetValue(r, nullptr, 0, 9, 500, FX_PRMTYPE_DELAY), 0);
    EXPECT_EQ(r, 5000);
    EXPECT_EQ(tempoTargetValue(r, nullptr, 0, 0, 500, FX_PRMTYPE_DELAY), 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(tempoTargetValue(r, nullptr, 0, 9, 500, FX_PRMTYPE_RATE), 0);
    EXPECT_EQ(r, 41);  // 20000 / 500 + 1
    // The valid notes end at 14, so 15 and -1 are the nearest values outside.
    EXPECT_EQ(tempoTargetValue(r, nullptr, 0, 15, 500, FX_PRMTYPE_DELAY), kFail);
    EXPECT_EQ(tempoTargetValue(r, nullptr, 0, -1, 500, FX_PRMTYPE_DELAY), kFail);
    EXPECT_EQ(tempoTargetValue(r, nullptr, 0, 9, 500, 4), kFail);
    EXPECT_EQ(tempoTargetValue(r, nullptr, 0, 9, 500, FX_PRMTYPE_FREQ_EXPR), kFail);  // no access for the kind
    // The product is far beyond 32 bits and must saturate with success instead of failing or
    // wrapping.
    EXPECT_EQ(tempoTargetValue(r, nullptr, 0, 14, INT32_MAX, FX_PRMTYPE_DELAY), 0);
    EXPECT_EQ(r, INT32_MAX);
    EXPECT_DOUBLE_EQ(noteFraction(5), 3.0 / 32);
    EXPECT_EQ(noteFraction(0), 0);
    EXPECT_EQ(noteFraction(15), 0);
}

// Covers the delay kind that goes through an expression, with two note/target pairs fed by one
// tempo.
TEST(TempoLink, DualPitchDelayThroughItsExpression) {
    FxConsole fx;
    FxModelAccess access;
    fx.select(access, 0, "DualPitch");
    ASSERT_EQ(access.setValue(12, KVariant(1), 0, true), 0);  // SyncOn
    // One tempo write updates both targets, parameters 8 and 9, through notes 13 and 14.
    ASSERT_EQ(access.setValue(15, KVariant(100), 0, true), 0);  // Tempo: a quarter is 100 ms
    // Both notes are eighths (50 ms): the first pitch-shift delay row not
    // below, 0.1 + i * 399.9 / 127 >= 50, is i = 16 ("50.5").
    EXPECT_EQ(fx.value(0, 8), 16);
    EXPECT_EQ(fx.value(0, 9), 16);
    // A note write moves only its own target: 8 goes to row 32 and 9 stays at 16.
    ASSERT_EQ(access.setValue(13, KVariant(9), 0, true), 0);  // Note1 a quarter: 100 ms, "100.9"
    EXPECT_EQ(fx.value(0, 8), 32);
    EXPECT_EQ(fx.value(0, 9), 16);
}
