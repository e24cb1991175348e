// A "Mixing" field built from the installed descriptor, handed out by a field
// broker, with the field collection and the channel-names facade initialised
// on it: the store the channel-names bench and fuzz targets run over. Any
// failure aborts, as those programs have nobody to report to. Build it before
// the models and drop it after them.
#ifndef APP_EDITOR_CHNAMES_TESTS_CHNAMES_MIXING_STORE_H
#define APP_EDITOR_CHNAMES_TESTS_CHNAMES_MIXING_STORE_H

#include <stdlib.h>

#include <memory>
#include <string>

#include "ChNames/ZozoParameterFacade.h"
#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

namespace chnamestest {

class MixingBroker : public MMSFUNC::IFieldBroker {
public:
    MMS::IField* mixing = nullptr;
    kerr_t getField(MMS::IField*& field, const char* name) override {
        field = name != nullptr && std::string(name) == "Mixing" ? mixing : nullptr;
        return field != nullptr ? 0 : (kerr_t)0x80000000;
    }
    kerr_t releaseField(MMS::IField*& field, const char*) override {
        field = nullptr;
        return 0;
    }
};

class MixingStore {
public:
    MixingStore() {
        if (!oswraptest::CaseOsLayer::running()) abort();
        field.reset(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
        const std::string folder = RV8_DESCRIPTOR_DIR, file = "mms_Mixing.xml";
        if (field->startBuild() != 0 ||
            MMS::XmlParser::Parse(field.get(), "Mixing", 24, "Mixing", 24, folder.c_str(),
                                  (unsigned int)folder.size() + 1, file.c_str(), (unsigned int)file.size() + 1,
                                  MMS::BUILD_OPTION_NONE) != 0 ||
            field->linkBuild(1) != 0 || field->finishBuild(1) != 0)
            abort();
        broker.mixing = field.get();
        (void)MMSFUNC::setFieldBroker(&broker);
        if (MMSFUNC::FieldCollectionForKR::initialize() != 0) abort();
        if (ZOZO::ParameterFacade::getInstance()->initialize() != 0) abort();
    }
    ~MixingStore() {
        (void)ZOZO::ParameterFacade::getInstance()->finalize();
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setFieldBroker(nullptr);
    }
    MixingStore(const MixingStore&) = delete;
    MixingStore& operator=(const MixingStore&) = delete;

    // First: the mutex makes its semaphores in this OS wrapper, held for the
    // store's life (or the owner's that started it).
    oswraptest::CaseOsLayer osWrapper;
    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> field;
    MixingBroker broker;
};

}  // namespace chnamestest

#endif
