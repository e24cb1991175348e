// Channel libraries on product 6 with the installed descriptors: capture and
// recall of the contents engine (pairs, corrections, kept parameters), the
// "Preset" file of the item core, conversion of the older family's files,
// protection and the name filter.
#include <map>

#include "MMSFunc/ISceneFilterImpl.h"
#include "MMSFunc/RecallSafe.h"
#include "MMSFunc/config/mmsf_ChLibraryContentsImplForKR.h"
#include "MMSFunc/config/mmsf_ChLibraryItemImplForKR.h"
#include "library_fixture.h"

using namespace MMSFUNC;
using namespace mmsfunctest;

namespace {

const char kGain[] = "InputChannel/PEQ/Bank/BandL/Gain";

// Holds every parameter of every field back.
class HoldAll : public ISceneFilterImpl {
public:
    kerr_t initialize(FieldCollection& c, MMS::IField*, MMS::IField*) override {
        for (unsigned int i = 0; i < 3; ++i) (void)f[i].initialize(&c, i, true);
        return 0;
    }
    kerr_t refresh(const ExternalInput*) override { return 0; }
    kerr_t preRecall(unsigned int) override { return 0; }
    kerr_t import(unsigned int, const void*, unsigned int) override { return 0; }
    bool isUsed() const override { return true; }
    bool isUsedFor(unsigned int) const override { return true; }
    const AbstractFilter& filter(unsigned int i) const override { return f[i < 3 ? i : 0]; }
    AbstractFilter& filter(unsigned int i) override { return f[i < 3 ? i : 0]; }
    kerr_t uncache() override { return 0; }
    AbstractFilter f[3];
};

class ChLibraries : public ::testing::Test {
protected:
    ChLibraries() { lib.initialize(c.console.collection); }
    int gain(unsigned int ch) { return c.get(kMixing, kGain, {ch}); }
    void setGain(unsigned int ch, int v) { c.set(kMixing, kGain, {ch}, KVariant(v)); }
    int pan(const char* root, const char* send, unsigned int ch, unsigned int i = 0) {
        return c.get(kMixing, (std::string(root) + send).c_str(), {ch, i});
    }

    LibraryConsole c;
    ChLibraryContentsImplForKR lib;
};

TEST_F(ChLibraries, StoreRefusesChannelKindsWithoutARowAndKeepsTheBlocks) {
    ASSERT_EQ(lib.store("T", "CH", 0, false), 0);
    for (const char* tag : {"OUTP", "SLTI", "NONE"}) {
        EXPECT_EQ(lib.store("T", tag, 0, false), (kerr_t)0x80000000) << tag;
        ASSERT_EQ(lib.blocks().size(), 1u) << tag;
        EXPECT_EQ(lib.blocks()[0].module, OrvaneModuleInfo(1, 0)) << tag;
    }
}

TEST_F(ChLibraries, APairedInputStoresItselfFirstAndPartsThatDoNotResolveStayEmpty) {
    c.pair(kCatInput, 0, 1);
    ASSERT_EQ(lib.store("T", "CH", 1, false), 0);
    ASSERT_EQ(lib.blocks().size(), 2u);
    EXPECT_EQ(lib.blocks()[0].module, OrvaneModuleInfo(1, 1));
    EXPECT_EQ(lib.blocks()[1].module, OrvaneModuleInfo(1, 0));
    // An input has no effect of its own; unpatched, no input port either.
    EXPECT_TRUE(lib.blocks()[0].captured[0]);
    EXPECT_FALSE(lib.blocks()[0].captured[1]);
    EXPECT_FALSE(lib.blocks()[0].captured[2]);

    // An FX bus has no input port: that part is a no-op on recall.
    ASSERT_EQ(lib.store("T", "FXBS", 0, false), 0);
    ASSERT_EQ(lib.blocks().size(), 1u);
    EXPECT_TRUE(lib.blocks()[0].captured[0]);
    EXPECT_FALSE(lib.blocks()[0].captured[1]);
    EXPECT_TRUE(lib.blocks()[0].captured[2]);
    const std::vector<unsigned char> processing = c.image(kProcessing);
    EXPECT_GE(lib.recall("T", "FXBS", 1, "ALL", nullptr, 0), 0);
    EXPECT_EQ(c.image(kProcessing), processing);
}

TEST_F(ChLibraries, DefaultsKeepTheEffectsLibraryNameAndATitleBecomesIt) {
    c.setText(kFx, "FX/Param/LibraryName", {0}, "Mine");
    c.set(kMixing, "FxBus/Fader/Level", {0}, KVariant(0));
    ASSERT_EQ(lib.store("Title", "FXBS", 0, true), 0);
    EXPECT_EQ(c.text(kFx, "FX/Param/LibraryName", {0}), "Mine");
    EXPECT_EQ(lib.blocks()[0].cache[0].getValue(c.at(kMixing, "FxBus/Fader/Level", {0})).toInt32(), -32768);
    ASSERT_EQ(lib.store("Title", "FXBS", 0, false), 0);
    EXPECT_EQ(c.text(kFx, "FX/Param/LibraryName", {0}), "Title");
    EXPECT_EQ(lib.blocks()[0].cache[0].getValue(c.at(kMixing, "FxBus/Fader/Level", {0})).toInt32(), 0);
    // The default of an input's head amp is that of the port it is patched to.
    const char* headAmp = "BuiltIn/InputPort/HeadAmp/Gain";
    c.set(kMixing, "InputChannel/Patch/Source", {0}, KVariant(IdentityDouble::patch(10, 3)));
    c.set(kProcessing, headAmp, {0, 3}, KVariant(3000));
    ASSERT_EQ(lib.store("Title", "CH", 0, true), 0);
    ASSERT_TRUE(lib.blocks()[0].captured[1]);
    EXPECT_EQ(lib.blocks()[0].cache[1].getValue(c.at(kProcessing, headAmp, {0, 3})).toInt32(), 0);
    ASSERT_EQ(lib.store("Title", "CH", 0, false), 0);
    EXPECT_EQ(lib.blocks()[0].cache[1].getValue(c.at(kProcessing, headAmp, {0, 3})).toInt32(), 3000);
}

TEST_F(ChLibraries, AModuleLibraryIgnoresRecallSafeAndAWholeChannelHonoursIt) {
    setGain(0, 500);
    c.setText(kMixing, "InputChannel/Label/Name", {0, 0, 0}, "Lib");
    ASSERT_EQ(lib.store("T", "CH", 0, false), 0);
    HoldAll hold;
    ASSERT_EQ(hold.initialize(c.console.collection, nullptr, nullptr), 0);
    RecallSafe safe;
    ASSERT_EQ(safe.initialize(&hold), 0);

    EXPECT_GE(lib.recall("T", "CH", 5, "EQ", &safe, 0), 0);
    EXPECT_EQ(gain(5), 500);
    EXPECT_EQ(c.text(kMixing, "InputChannel/Label/Name", {5, 0, 0}), "");  // only "/PEQ" moved

    EXPECT_GE(lib.recall("T", "CH", 6, "ALL", &safe, 0), 0);
    EXPECT_EQ(gain(6), 0);
    EXPECT_GE(lib.recall("T", "CH", 6, "ALL", nullptr, 0), 0);
    EXPECT_EQ(gain(6), 500);
    EXPECT_EQ(c.text(kMixing, "InputChannel/Label/Name", {6, 0, 0}), "Lib");
}

TEST_F(ChLibraries, AMonoLibraryOntoOneChannelOfAPairWritesBothAndSpreadsThem) {
    setGain(0, 500);
    ASSERT_EQ(lib.store("T", "CH", 0, false), 0);
    c.pair(kCatInput, 2, 3);
    for (unsigned int ch : {2u, 3u}) c.set(kMixing, "InputChannel/Delay/TimeOffset", {ch}, KVariant(100));
    // The result says that the target kept parameters of its own.
    EXPECT_EQ(lib.recall("T", "CH", 3, "ALL", nullptr, 0), 13);
    EXPECT_EQ(gain(2), 500);
    EXPECT_EQ(gain(3), 500);
    for (unsigned int i = 0; i < 6; ++i) {
        EXPECT_EQ(pan("InputChannel", "/ToMix/Pan", 2, i), -63) << i;
        EXPECT_EQ(pan("InputChannel", "/ToMix/Pan", 3, i), 63) << i;
    }
    for (unsigned int i = 0; i < 2; ++i) {
        EXPECT_EQ(pan("InputChannel", "/ToMatrix/Pan", 2, i), -63);
        EXPECT_EQ(pan("InputChannel", "/ToMatrix/Pan", 3, i), 63);
    }
    EXPECT_EQ(pan("InputChannel", "/ToStereo/Pan", 2), -63);
    EXPECT_EQ(pan("InputChannel", "/ToStereo/Pan", 3), 63);
    EXPECT_EQ(c.get(kMixing, "InputChannel/Signal/Relation", {2}), 128);
    EXPECT_EQ(c.get(kMixing, "InputChannel/Signal/Relation", {3}), 1);
    EXPECT_EQ(c.get(kMixing, "InputChannel/Delay/TimeOffset", {2}), 0);
    EXPECT_EQ(c.get(kMixing, "InputChannel/Delay/TimeOffset", {3}), 0);

    // Onto a pair of mixes the pans are centred, and so are the balances.
    c.set(kMixing, "Mix/ToStereo/Pan", {4}, KVariant(-20));
    c.set(kMixing, "Mix/Output/Balance", {4}, KVariant(-20));
    ASSERT_EQ(lib.store("T", "MX", 4, false), 0);
    c.pair(kCatAux, 0, 1);
    EXPECT_GE(lib.recall("T", "MX", 0, "ALL", nullptr, 0), 0);
    for (unsigned int ch : {0u, 1u}) {
        EXPECT_EQ(pan("Mix", "/ToStereo/Pan", ch), 0) << ch;
        EXPECT_EQ(pan("Mix", "/ToMatrix/Pan", ch, 1), 0) << ch;
        EXPECT_EQ(c.get(kMixing, "Mix/Output/Balance", {ch}), 0) << ch;
    }
    EXPECT_EQ(c.get(kMixing, "Mix/Signal/Relation", {0}), 128);
    EXPECT_EQ(c.get(kMixing, "Mix/Signal/Relation", {1}), 1);
}

TEST_F(ChLibraries, StereoLibrariesOntoOneChannelAndOntoAPair) {
    c.pair(kCatInput, 0, 1);
    setGain(0, 100);
    setGain(1, 200);
    for (unsigned int ch : {0u, 1u}) c.set(kMixing, "InputChannel/ToStereo/Pan", {ch}, KVariant(10));
    ASSERT_EQ(lib.store("T", "CH", 0, false), 0);

    // Onto a pair, lower to lower whichever channel was named; no corrections.
    c.pair(kCatInput, 4, 5);
    EXPECT_GE(lib.recall("T", "CH", 5, "ALL", nullptr, 0), 0);
    EXPECT_EQ(gain(4), 100);
    EXPECT_EQ(gain(5), 200);
    EXPECT_EQ(pan("InputChannel", "/ToStereo/Pan", 4), 10);
    EXPECT_EQ(pan("InputChannel", "/ToStereo/Pan", 5), 10);

    // Onto a single channel: the first block, centred and unpaired.
    c.set(kMixing, "InputChannel/Signal/Relation", {7}, KVariant(128));
    EXPECT_GE(lib.recall("T", "CH", 7, "ALL", nullptr, 0), 0);
    EXPECT_EQ(gain(7), 100);
    EXPECT_EQ(pan("InputChannel", "/ToStereo/Pan", 7), 0);
    EXPECT_EQ(c.get(kMixing, "InputChannel/Signal/Relation", {7}), 0);
}

TEST_F(ChLibraries, AMonoGraphicEqOntoAnUnlinkedPairChangesOneChannel) {
    c.set(kMixing, "Mix/GEQ/Band/Gain", {4, 0, 3}, KVariant(300));
    ASSERT_EQ(lib.store("T", "MX", 4, false), 0);
    c.pair(kCatAux, 0, 1);
    EXPECT_GE(lib.recall("T", "MX", 1, "GEQ", nullptr, 0), 0);
    EXPECT_EQ(c.get(kMixing, "Mix/GEQ/Band/Gain", {1, 0, 3}), 300);
    EXPECT_EQ(c.get(kMixing, "Mix/GEQ/Band/Gain", {0, 0, 3}), 0);
    c.set(kMixing, "Mix/GEQ/LRLink", {1}, KVariant(1));
    EXPECT_GE(lib.recall("T", "MX", 1, "GEQ", nullptr, 0), 0);
    EXPECT_EQ(c.get(kMixing, "Mix/GEQ/Band/Gain", {0, 0, 3}), 300);
}

TEST_F(ChLibraries, TheAutomixerOfInputsFromEightUpIsKept) {
    c.set(kMixing, "InputChannel/AutoMixer/On", {0}, KVariant(1));
    ASSERT_EQ(lib.store("T", "CH", 0, false), 0);
    const struct {
        unsigned int ch;
        int expected;
    } cases[] = {{3, 1}, {7, 1}, {8, 0}, {15, 0}};
    for (const auto& k : cases) {
        EXPECT_GE(lib.recall("T", "CH", k.ch, "ALL", nullptr, 0), 0);
        EXPECT_EQ(c.get(kMixing, "InputChannel/AutoMixer/On", {k.ch}), k.expected) << k.ch;
    }
}

TEST_F(ChLibraries, NoQualifyingBlockWritesNothing) {
    setGain(0, 500);
    ASSERT_EQ(lib.store("T", "CH", 0, false), 0);
    const std::vector<unsigned char> before = c.image(kMixing);
    for (const char* type : {"GEQ", "FX", "DELAY", "XYZ"})
        EXPECT_EQ(lib.recall("T", "CH", 1, type, nullptr, 0), (kerr_t)0x80000000) << type;
    EXPECT_EQ(lib.recall("T", "MX", 1, "ALL", nullptr, 0), (kerr_t)0x80000000);
    EXPECT_EQ(c.image(kMixing), before);
}

// ---- the item and its file ----

class ChLibraryFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(core.initialize(c.console.collection, c.dir.c_str()), 0); }
    std::string info(ChLibraryItemImplForKR& item, const char* address, unsigned int i = 0) {
        const unsigned int at[2] = {0, i};
        KVariant v;
        if (item.getInfoPrm(address, at, 2, v, 0) < 0) return "<fail>";
        return v.toString() != nullptr ? v.toString() : std::to_string(v.toUInt32());
    }
    // Stores a channel under the older family's product name.
    void storeOlder(const char* name, const char* chType, unsigned int ch) {
        c.identity.seriesName = "KR";
        ChLibraryItemImplForKR writer;
        ASSERT_EQ(writer.initialize(c.console.collection, c.dir.c_str()), 0);
        ASSERT_EQ(writer.store(chType, ch, name, "Older", "", nullptr, "", 0, 0), 0);
        c.identity.seriesName = "RV8";
    }

    LibraryConsole c;
    ChLibraryItemImplForKR core;
};

TEST_F(ChLibraryFiles, APairedInputGivesTheInfoAndItsChannelsParts) {
    c.pair(kCatInput, 0, 1);
    for (unsigned int ch : {0u, 1u}) c.set(kMixing, "InputChannel/Patch/Source", {ch}, KVariant(IdentityDouble::patch(10, ch)));
    ASSERT_EQ(core.store("CH", 1, "A.rv8p", "Title", "", nullptr, "", 0, 0), 0);
    const std::vector<LibraryConsole::Seen> blocks = c.blocksOf("A.rv8p");
    const std::vector<std::pair<std::string, std::vector<unsigned char>>> expected = {
        {"Preset", {}},
        {"Mixing", optionBytes("CH", 1)},
        {"Process", optionBytes("CH", 1)},
        {"Mixing", optionBytes("CH", 0)},
        {"Process", optionBytes("CH", 0)},
    };
    ASSERT_EQ(blocks.size(), expected.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].subTag, expected[i].first) << i;
        EXPECT_EQ(blocks[i].option, expected[i].second) << i;
    }
    EXPECT_EQ(info(core, "Info/ChType", 0), "CH");
    EXPECT_EQ(info(core, "Info/Ch", 0), "1");
    EXPECT_EQ(info(core, "Info/Ch", 1), "0");
    EXPECT_EQ(info(core, "Info/IncludedChNum"), "2");
    EXPECT_EQ(c.text(kMixing, "InputChannel/Library/LastRecallPreset/Title", {1}), "Title");
}

TEST_F(ChLibraryFiles, BlockOptions) {
    const struct {
        unsigned int type, ch;
        const char* tag;
    } cases[] = {{1, 1, "CH"}, {2, 0, "STIN"}, {15, 1, "FXBS"}, {14, 1, "MTX"}};
    for (const auto& k : cases) {
        unsigned char option[12];
        ASSERT_EQ(ChLibraryItemImplForKR::targetChToBlockOption(option, sizeof option, OrvaneModuleInfo(k.type, k.ch)), 0);
        EXPECT_EQ(std::vector<unsigned char>(option, option + 8), optionBytes(k.tag, k.ch)) << k.tag;
        OrvaneModuleInfo back;
        ASSERT_EQ(ChLibraryItemImplForKR::blockOptionToTargetCh(back, option, 8), 0);
        EXPECT_EQ(back, OrvaneModuleInfo(k.type, k.ch));
    }
    unsigned char option[8];
    EXPECT_LT(ChLibraryItemImplForKR::targetChToBlockOption(option, 7, OrvaneModuleInfo(1, 0)), 0);
    OrvaneModuleInfo m;
    EXPECT_LT(ChLibraryItemImplForKR::blockOptionToTargetCh(m, optionBytes("OUTP", 0).data(), 8), 0);
    EXPECT_LT(ChLibraryItemImplForKR::blockOptionToTargetCh(m, optionBytes("CH", 0).data(), 7), 0);
}

TEST_F(ChLibraryFiles, AnOlderFamilyFileIsReadOnlyByTheConversion) {
    c.set(kMixing, kGain, {3}, KVariant(700));
    storeOlder("OLD.rv8p", "CH", 3);
    EXPECT_EQ(core.readFile("OLD.rv8p"), (kerr_t)0x80000009);
    bool converted = false;
    ASSERT_EQ(core.importFromFileForConvert("OLD.rv8p", converted, "NEW.rv8p", true), 0);
    EXPECT_TRUE(converted);
    EXPECT_FALSE(c.exists("OLD.rv8p"));
    EXPECT_TRUE(c.exists("NEW.rv8p"));
    EXPECT_EQ(core.fileName(), "NEW.rv8p");
    EXPECT_EQ(info(core, "Info/ProductName"), "RV8");
    // The converted library holds its channel as channel 0.
    ASSERT_EQ(core.blocks().size(), 1u);
    EXPECT_EQ(core.blocks()[0].module, OrvaneModuleInfo(1, 0));
    EXPECT_GE(core.recall("CH", 9, "ALL", nullptr, 0), 0);
    EXPECT_EQ(c.get(kMixing, kGain, {9}), 700);
}

TEST_F(ChLibraryFiles, OlderFamilyConversions) {
    // A DCA library has no channel blocks to take: it goes.
    c.writeOlderFile("DCA.rv8p", {{"DCA", 0}}, {});
    bool converted = false;
    EXPECT_LT(core.importFromFileForConvert("DCA.rv8p", converted, "N1.rv8p", false), 0);
    EXPECT_FALSE(c.exists("DCA.rv8p"));
    EXPECT_FALSE(c.exists("N1.rv8p"));

    // A stereo library whose second channel is the lower one is renumbered.
    c.pair(kCatAux, 2, 3);
    c.set(kMixing, "Mix/Fader/Level", {3}, KVariant(-300));
    storeOlder("ST.rv8p", "MX", 3);
    ChLibraryItemImplForKR stereo;
    ASSERT_EQ(stereo.initialize(c.console.collection, c.dir.c_str()), 0);
    ASSERT_EQ(stereo.importFromFileForConvert("ST.rv8p", converted, "N2.rv8p", true), 0);
    ASSERT_EQ(stereo.blocks().size(), 2u);
    EXPECT_EQ(stereo.blocks()[0].module, OrvaneModuleInfo(5, 1));
    EXPECT_EQ(stereo.blocks()[1].module, OrvaneModuleInfo(5, 0));
    EXPECT_EQ(stereo.blocks()[0].cache[0].getValue(c.at(kMixing, "Mix/Fader/Level", {1})).toInt32(), -300);
    EXPECT_EQ(info(stereo, "Info/Ch", 0), "1");
    EXPECT_EQ(info(stereo, "Info/Ch", 1), "0");

    // A stereo mix becomes a mix: effects dropped, head-amp gain clamped.
    std::vector<LibraryConsole::Part> parts(4);
    parts[0] = {"MXst", 0, "Mixing", {}};
    ASSERT_EQ(parts[0].cache.storeFromField(c.field(kMixing), nullptr, c.node(kMixing, "Mix", {0}), 0), 0);
    parts[1] = {"MXst", 0, "Process", {}};
    ASSERT_EQ(parts[1].cache.storeFromField(c.field(kProcessing), nullptr, c.node(kProcessing, "BuiltIn/InputPort", {0, 0}), 0), 0);
    ASSERT_EQ(parts[1].cache.setValue(c.at(kProcessing, "BuiltIn/InputPort/HeadAmp/Gain", {0, 0}), KVariant(9000)), 0);
    parts[2] = {"MXst", 0, "FX", {}};
    ASSERT_EQ(parts[2].cache.storeFromField(c.field(kFx), nullptr, c.node(kFx, "FX", {0}), 0), 0);
    parts[3] = {"MXst", 1, "Mixing", {}};
    ASSERT_EQ(parts[3].cache.storeFromField(c.field(kMixing), nullptr, c.node(kMixing, "Mix", {1}), 0), 0);
    c.writeOlderFile("MXST.rv8p", {{"MXst", 0}, {"MXst", 1}}, parts);
    ChLibraryItemImplForKR mix;
    ASSERT_EQ(mix.initialize(c.console.collection, c.dir.c_str()), 0);
    ASSERT_EQ(mix.importFromFileForConvert("MXST.rv8p", converted, "N3.rv8p", true), 0);
    ASSERT_EQ(mix.blocks().size(), 2u);
    EXPECT_EQ(mix.blocks()[0].module, OrvaneModuleInfo(5, 0));
    EXPECT_EQ(mix.blocks()[1].module, OrvaneModuleInfo(5, 1));
    EXPECT_FALSE(mix.blocks()[0].captured[2]);
    ASSERT_TRUE(mix.blocks()[0].captured[1]);
    EXPECT_EQ(mix.blocks()[0].cache[1].getValue(c.at(kProcessing, "BuiltIn/InputPort/HeadAmp/Gain", {0, 0})).toInt32(),
              6400);
    EXPECT_EQ(info(mix, "Info/ChType", 0), "MX");
    for (const LibraryConsole::Seen& b : c.blocksOf("N3.rv8p")) EXPECT_NE(b.subTag, "FX");
}

TEST_F(ChLibraryFiles, AProtectedItemRefusesAStoreButTakesItsProtectFlag) {
    ASSERT_EQ(core.store("CH", 0, "P.rv8p", "One", "", nullptr, "", 0, 0), 0);
    ASSERT_EQ(core.setInfoPrm("Info/Protect", nullptr, 0, KVariant(1), 0), 0);
    ASSERT_EQ(core.flushToFile(0), 0);
    const std::vector<unsigned char> before = c.image(kMixing);
    EXPECT_EQ(core.store("CH", 0, "Q.rv8p", "Two", "", nullptr, "", 0, 0), (kerr_t)0x80000007);
    EXPECT_FALSE(c.exists("Q.rv8p"));
    EXPECT_EQ(core.setInfoStringPrm("Info/Title", nullptr, 0, "X", 0), (kerr_t)0x80000007);
    EXPECT_EQ(core.setInfoPrm("Info/Protect", nullptr, 0, KVariant(0), 0), 0);
    EXPECT_EQ(core.setInfoStringPrm("Info/Title", nullptr, 0, "X", 0), 0);
}

TEST_F(ChLibraryFiles, TheNameFilterKeepsTheTargetsLabel) {
    c.setText(kMixing, "InputChannel/Label/Name", {0, 0, 0}, "Lib");
    ASSERT_EQ(core.store("CH", 0, "N.rv8p", "T", "", nullptr, "", 0, 0), 0);
    const struct {
        int filter;
        const char* name;
    } cases[] = {{1, "Own"}, {0, "Lib"}};
    for (const auto& k : cases) {
        c.setText(kMixing, "InputChannel/Label/Name", {4, 0, 0}, "Own");
        c.set(kSetup, "Library/KR/Filter/Name", {}, KVariant(k.filter));
        RecallSafe safe;
        ASSERT_EQ(safe.initialize(RecallSafe::RECALL_FILTER_LIBRARY, c.console.collection, nullptr, nullptr), 0);
        EXPECT_GE(core.recall("CH", 4, "ALL", &safe, 0), 0);
        EXPECT_EQ(c.text(kMixing, "InputChannel/Label/Name", {4, 0, 0}), k.name) << k.filter;
    }
}

TEST_F(ChLibraryFiles, AFlushThatFailsKeepsTheDirtyFlagAndNothingIsWrittenWithoutItsData) {
    ASSERT_EQ(core.store("CH", 0, "D.rv8p", "T", "", nullptr, "", 0, 0), 0);
    ASSERT_EQ(core.setInfoStringPrm("Info/Comment", nullptr, 0, "c", 0), 0);
    const std::string away = c.root + "/away";
    ASSERT_EQ(rename(c.dir.c_str(), away.c_str()), 0);
    EXPECT_LT(core.flushToFile(0), 0);
    EXPECT_TRUE(core.isDirty(0, false));
    ASSERT_EQ(rename(away.c_str(), c.dir.c_str()), 0);
    EXPECT_EQ(core.flushToFile(0), 0);
    EXPECT_FALSE(core.isDirty(0, false));

    // Without its channel data the item does not write over its file.
    ASSERT_EQ(core.uncacheCurrentData(), 0);
    ASSERT_EQ(core.setInfoStringPrm("Info/Comment", nullptr, 0, "d", 0), 0);
    EXPECT_LT(core.flushToFile(0), 0);
    EXPECT_TRUE(core.isDirty(0, false));
    ChLibraryItemImplForKR reader;
    ASSERT_EQ(reader.initialize(c.console.collection, c.dir.c_str()), 0);
    ASSERT_EQ(reader.readFile("D.rv8p"), 0);
    EXPECT_EQ(reader.blocks().size(), 1u);
}

}  // namespace
