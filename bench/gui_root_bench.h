// A console GUI root over the installed descriptors' fields (product 6,
// unless the program asks for another product and fixture fields)
// for the benchmarks of the console's home screens: the GUI subscribes to
// nothing (no other task writes), and the strip collection holds two banks
// of the 16 inputs (in order and reversed) and one of 8 buses.
#ifndef BENCH_GUI_ROOT_BENCH_H
#define BENCH_GUI_ROOT_BENCH_H

#include <stdio.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMSFunc/tests/field_rig.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/FaderBank/IChStripCollection.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadRepository.h"

namespace guibench {

using ORVANE::OrvaneChInfo;
using fieldrig::Broker;

struct Bank : FaderBank::AbstractChStripCollection {
    explicit Bank(std::vector<OrvaneChInfo> s) : strips(std::move(s)) {}
    using FaderBank::AbstractChStripCollection::getChInfo;
    OrvaneChInfo getChInfo(unsigned int strip) override { return strip < strips.size() ? strips[strip] : noneChInfo(); }
    unsigned int getChStripNum() const override { return (unsigned int)strips.size(); }
    kerr_t constractStripChList() override { return 0; }
    std::vector<OrvaneChInfo> strips;
};

inline std::vector<OrvaneChInfo> inputs(bool reversed) {
    std::vector<OrvaneChInfo> out;
    for (int i = 0; i < 16; ++i) out.push_back(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, reversed ? 15 - i : i, false));
    return out;
}

// The GUI subscribes to nothing here: no other task writes.
class NoFacades : public ORVANE::IOrvaneFacadeCollection {
public:
    kerr_t initialize(const char*, TMS::ThreadLogger*) override { return 0; }
    kerr_t buildFacade(bool, unsigned int, unsigned int, bool) override { return 0; }
    kerr_t releaseFacade() override { return 0; }
};
class NoFacadeFactory : public ORVANE::IOrvaneFacadeCollectionFactory {
public:
    ORVANE::IOrvaneFacadeCollection* createFacadeCollection() override { return new NoFacades; }
};

// Two banks of the 16 inputs (in order and reversed) and one of 8 buses.
class BenchRoot : public ORVANE::OrvaneGUISystem {
public:
    ORVANE::OrvaneChStripCollection* createChStripCollection() override {
        auto* c = new ORVANE::OrvaneChStripCollection();
        (void)c->addFaderBank(FaderBank::FADERBANK_INPUT1, new Bank(inputs(false)));
        (void)c->addFaderBank(FaderBank::FADERBANK_INPUT2, new Bank(inputs(true)));
        std::vector<OrvaneChInfo> buses;
        for (int i = 0; i < 6; ++i) buses.push_back(OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, i, false));
        buses.push_back(OrvaneChInfo(OrvaneChInfo::CH_CAT_MATRIX, 0, false));
        buses.push_back(OrvaneChInfo(OrvaneChInfo::CH_CAT_MATRIX, 1, false));
        (void)c->addFaderBank(FaderBank::FADERBANK_STIN, new Bank(buses));
        return c;
    }
    kerr_t initializeSceneFacade(ModelFramework::IModelDataCollection&) override { return 0; }
    kerr_t initializeInsertActiveBlink(ModelFramework::IModelDataCollection&) override { return 0; }
};

// What the console is built for. A benchmark program sets it before its
// first console() (static initialisers may: it is a function-local static).
struct ConsoleKind {
    ORVANE::ProductType product = ORVANE::PRODUCT_RV8;
    // These fields come from fixtureDir instead of the installed descriptors.
    std::string fixtureDir;
    std::vector<std::string> fixtureFields;
};
inline ConsoleKind& consoleKind() {
    static ConsoleKind kind;
    return kind;
}

struct Console {
    // make: the root to build in place of a plain BenchRoot.
    explicit Console(BenchRoot* (*make)() = nullptr) {
        (void)rig::app();
        (void)rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        (void)ORVANE::OrvaneProductInfo::getInstance()->initialize();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        const ConsoleKind& kind = consoleKind();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(kind.product);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        static TMS::TMSystem* tms = new TMS::TMSystem();
        (void)tms;
        (void)TMS::createThreadRepository();
        (void)MMSFUNC::setFieldBroker(&broker);
        MMSFUNC::FieldCollectionForKR family;
        for (unsigned int i = 0; i < family.fieldNum(); ++i) {
            const std::string name = family.fieldInfo(i)->name;
            std::unique_ptr<MMS::Field> f(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
            const std::string file = "mms_" + name + ".xml";
            bool fixture = false;
            for (const std::string& n : kind.fixtureFields) fixture = fixture || n == name;
            const std::string dir = fixture ? kind.fixtureDir : std::string(RV8_DESCRIPTOR_DIR);
            (void)f->startBuild();
            (void)MMS::XmlParser::Parse(f.get(), name.c_str(), 24, name.c_str(), 24, dir.c_str(),
                                        (unsigned int)dir.size() + 1, file.c_str(), (unsigned int)file.size() + 1,
                                        MMS::BUILD_OPTION_NONE);
            (void)f->linkBuild(1);
            (void)f->finishBuild(1);
            broker.fields[name] = f.get();
            fields[name] = std::move(f);
        }
        (void)MMSFUNC::FieldCollectionForKR::initialize();
        (void)ORVANE::setFacadeCollectionFactory(&facades);
        root.reset(make != nullptr ? make() : new BenchRoot);
        console.reset(new rig::RigConsole(*root));
        const kerr_t ready = root->onChangeMMSStatus(ORVANE::MMSSTAT_READY);
        ok = ready == 0 && root->getChStripCollection() != nullptr;
        if (!ok) fprintf(stderr, "store-ready step: %x, strips %p\n", (unsigned)ready, (void*)root->getChStripCollection());
        console->window().show();
        rig::pumpPosted();
    }
    DeviceControl::MMSMutex mutex;
    Broker broker;
    NoFacadeFactory facades;
    std::map<std::string, std::unique_ptr<MMS::Field>> fields;
    std::unique_ptr<BenchRoot> root;
    std::unique_ptr<rig::RigConsole> console;
    bool ok = false;
};

inline Console& console() {
    static Console* c = new Console;  // kept to the end: the views hold the models
    return *c;
}

// The GUI hears the store's changes, as its facades would subscribe it.
inline bool subscribeGUI(Console& c) {
    static bool done = false;
    if (!done)
        for (auto& f : c.fields) (void)f.second->subscribe(6, ORVANE::OrvaneGUISystem::kGUISubscriberId, 1, false);
    done = true;
    return c.ok;
}

}  // namespace guibench

#endif
