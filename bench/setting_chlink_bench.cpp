// The channel link pages' writes over fields of the installed descriptors
// with the console's link plug-ins attached and the link front on a link
// manager: "Link" of all 19 input-side channels into one group (what the
// link-set page writes for a selection of every button), and "Set All" of a
// group's 28 flags (18 parameters, 10 sends). Beside them, the baselines:
// the same group-id and flag writes through MMSAddress on a Mixing field
// without plug-ins. Each iteration moves the channels between groups 1 and
// 2 and the flags between on and off, so that every write changes a value.
// "groupIdWrites" and "flagWrites" are the writes per iteration.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_ChannelLinkAPI.h"
#include "MMSFunc/mmsf_ChannelLinkManager.h"
#include "MMSFunc/tests/field_rig.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"
#include "oswrap/oswrap.h"

namespace {

using fieldrig::Broker;

MMS::Field* buildChLinkField(DeviceControl::MMSMutex& mutex, const std::string& name,
                             ORVANE::OrvaneMMSLinkPluginManager* links, unsigned int index) {
    static const char kDir[] = RV8_DESCRIPTOR_DIR;
    std::unique_ptr<MMS::Field> f(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
    const std::string file = "mms_" + name + ".xml";
    (void)f->startBuild();
    (void)MMS::XmlParser::Parse(f.get(), name.c_str(), 24, name.c_str(), 24, kDir, sizeof kDir, file.c_str(),
                                (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE);
    (void)f->linkBuild(1);
    if (links != nullptr) (void)links->appendPlugin(f.get(), index);
    (void)f->finishBuild(1);
    return f.release();
}

// The link front's categories and channels of the 19 link-set buttons.
struct LinkChannel {
    unsigned int category;
    unsigned int channel;
    const char* path;  // in the Mixing root
};
std::vector<LinkChannel> linkChannels() {
    std::vector<LinkChannel> out;
    for (unsigned int i = 0; i < 16; ++i) out.push_back({MMSFUNC::CHANNEL_CATEGORY_INPUT, i, "InputChannel"});
    out.push_back({MMSFUNC::CHANNEL_CATEGORY_STIN, 0, "StInChannel"});
    out.push_back({MMSFUNC::CHANNEL_CATEGORY_FXRTN, 0, "FxRtnChannel"});
    out.push_back({MMSFUNC::CHANNEL_CATEGORY_FXRTN, 2, "FxRtnChannel"});
    return out;
}

// The flags Set All writes: the link front's names with their send index,
// and the same flags' paths below "ChannelLink/Input" of the plain field.
struct LinkFlag {
    const char* name;
    unsigned int index;
    std::string path;
};
std::vector<LinkFlag> linkFlags() {
    static const char* const kParameters[] = {"HeadAmp/Gain", "Filters",    "EQ",          "Gate",       "Comp",
                                              "FXSend",       "MixSend",    "MatrixSend",  "Fader",      "ChannelOn",
                                              "PanRouting",   "ChannelGain", "Insert",     "FXOn",       "MixOn",
                                              "MatrixOn",     "MuteAssignment", "Delay"};
    std::vector<LinkFlag> out;
    for (const char* p : kParameters) out.push_back({p, 0, std::string("ChannelLink/Input/") + p});
    const struct {
        const char* name;
        const char* path;
        unsigned int count;
    } kSends[] = {{"ToFX/On", "ChannelLink/Input/ToFX/On", 2},
                  {"ToMix/On", "ChannelLink/Input/ToMix/On", 6},
                  {"ToMatrix/On", "ChannelLink/Input/ToMatrix/On", 2}};
    for (const auto& s : kSends)
        for (unsigned int i = 0; i < s.count; ++i) out.push_back({s.name, i, s.path});
    return out;
}

struct ChLinkConsole {
    ChLinkConsole() {
        (void)oswrap_init();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        (void)MMSFUNC::setFieldBroker(&broker);
        MMSFUNC::FieldCollectionForKR family;
        for (unsigned int i = 0; i < family.fieldNum(); ++i) {
            const std::string name = family.fieldInfo(i)->name;
            fields[name].reset(buildChLinkField(mutex, name, &links, i));
            broker.fields[name] = fields[name].get();
        }
        (void)MMSFUNC::FieldCollectionForKR::initialize();
        (void)links.initialize(family);
        linkFields.reset(new MMSFUNC::FieldCollectionForKR);
        ok = manager.initialize(linkFields.get(), 0x10001, 0x20001, true, nullptr, 0) == 0 &&
             MMSFUNC::ChannelLinkAPI::getInstance().initialize(linkFields.get(), &manager, nullptr, nullptr) == 0;
        plain.reset(buildChLinkField(mutex, "Mixing", nullptr, 0));
    }
    DeviceControl::MMSMutex mutex;
    Broker broker;
    ORVANE::OrvaneMMSLinkPluginManager links;
    std::map<std::string, std::unique_ptr<MMS::Field>> fields;
    std::unique_ptr<MMSFUNC::FieldCollectionForKR> linkFields;
    MMSFUNC::ChannelLinkManager manager;
    std::unique_ptr<MMS::Field> plain;
    bool ok = false;
};

ChLinkConsole& chLinkConsole() {
    static ChLinkConsole* c = new ChLinkConsole;  // kept to the end: the plug-ins hold the fields
    return *c;
}

void BM_Baseline_ChLink_PlainGroupIdWrites(benchmark::State& state) {
    const std::vector<LinkChannel> channels = linkChannels();
    std::vector<MMSFUNC::MMSAddress> addresses;
    for (const LinkChannel& c : channels) {
        addresses.emplace_back(chLinkConsole().plain.get(), "Mixing", (std::string(c.path) + "/ChannelLink/GroupId").c_str());
        (void)addresses.back().setCh(0, c.channel);
    }
    unsigned long writes = 0;
    unsigned int group = 1;
    for (auto _ : state) {
        for (MMSFUNC::MMSAddress& a : addresses) {
            if (a.setValue(KVariant(group), 0, 1, 0, 0, 0) >= 0) ++writes;
        }
        group = 3 - group;
    }
    state.counters["groupIdWrites"] = benchmark::Counter((double)writes / (double)state.iterations());
}
BENCHMARK(BM_Baseline_ChLink_PlainGroupIdWrites);

void BM_ChLink_LinkAllChannels(benchmark::State& state) {
    if (!chLinkConsole().ok) {
        state.SkipWithError("link front not initialised");
        return;
    }
    const std::vector<LinkChannel> channels = linkChannels();
    MMSFUNC::ChannelLinkAPI& api = MMSFUNC::ChannelLinkAPI::getInstance();
    unsigned long writes = 0;
    unsigned int group = 1;
    for (auto _ : state) {
        for (const LinkChannel& c : channels)
            if (api.setChannelLinkGroupId(c.category, c.channel, group) >= 0) ++writes;
        group = 3 - group;
    }
    state.counters["groupIdWrites"] = benchmark::Counter((double)writes / (double)state.iterations());
}
BENCHMARK(BM_ChLink_LinkAllChannels);

// The flag writes on the plain field, or (plug-ins true) the same addresses
// on the console's Mixing field, which runs its link plug-in on each.
void chLinkFlagWrites(benchmark::State& state, bool plugins) {
    const std::vector<LinkFlag> flags = linkFlags();
    MMS::IField* field = plugins ? chLinkConsole().fields["Mixing"].get() : chLinkConsole().plain.get();
    std::vector<MMSFUNC::MMSAddress> addresses;
    for (const LinkFlag& f : flags) {
        addresses.emplace_back(field, "Mixing", f.path.c_str());
        // Group 1; a send's index at its own level.
        (void)addresses.back().setCh(1, 1);
        if (f.index != 0) (void)addresses.back().setCh(2, f.index);
    }
    unsigned long writes = 0;
    unsigned int on = 1;
    for (auto _ : state) {
        for (MMSFUNC::MMSAddress& a : addresses)
            if (a.setValue(KVariant((unsigned char)on), 0, 1, 0, 0, 0) >= 0) ++writes;
        on ^= 1u;
    }
    state.counters["flagWrites"] = benchmark::Counter((double)writes / (double)state.iterations());
}

void BM_Baseline_ChLink_PlainFlagWrites(benchmark::State& state) { chLinkFlagWrites(state, false); }
BENCHMARK(BM_Baseline_ChLink_PlainFlagWrites);

// Between the two: what the link plug-in adds to the store's writes.
void BM_ChLink_FlagWritesThroughThePlugIn(benchmark::State& state) { chLinkFlagWrites(state, true); }
BENCHMARK(BM_ChLink_FlagWritesThroughThePlugIn);

void BM_ChLink_SetAllFlags(benchmark::State& state) {
    if (!chLinkConsole().ok) {
        state.SkipWithError("link front not initialised");
        return;
    }
    const std::vector<LinkFlag> flags = linkFlags();
    MMSFUNC::ChannelLinkAPI& api = MMSFUNC::ChannelLinkAPI::getInstance();
    unsigned long writes = 0;
    bool on = true;
    for (auto _ : state) {
        for (const LinkFlag& f : flags)
            if (api.setLinkParameterFlag(MMSFUNC::GROUP_TYPE_INPUT, 1, f.name, f.index, on) >= 0) ++writes;
        on = !on;
    }
    state.counters["flagWrites"] = benchmark::Counter((double)writes / (double)state.iterations());
}
BENCHMARK(BM_ChLink_SetAllFlags);

}  // namespace

BENCHMARK_MAIN();
