// Text addresses from widgets and views into the model core collection's
// stringToNumber and getModelData, and into a core directly: huge indices,
// "-1", ":" without digits, long names, missing models. Every text must end
// in a status, with nothing read or written outside the buffers given.
//
// Input: selector byte (capacity and which entry), then the text.
#include <stdint.h>
#include <string.h>

#include <memory>
#include <vector>

#include "MMS/Field.h"
#include "MMS/XmlParser.h"
#include "ModelFramework/IModelData.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "fuzz_unseen_fixture.h"

namespace {

const char kMixing[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<function name=\"Mixing\" collections=\"7\" parameters=\"3\" stringsize=\"0\" version=\"01.00.00\"><collections>"
    "<collection name=\"InputChannel\" arraysize=\"8\"><collection name=\"DCAGroup\">"
    "<parameter name=\"Assign\" type=\"uint8_t\" arraysize=\"4\"><minimum>0</minimum><maximum>1</maximum>"
    "<default>0</default></parameter></collection>"
    "<parameter name=\"Level\" type=\"int16_t\"><minimum>-32768</minimum><maximum>1000</maximum>"
    "<default>0</default></parameter></collection>"
    "<collection name=\"Deep\"><collection name=\"L2\"><collection name=\"L3\"><collection name=\"L4\">"
    "<parameter name=\"P\" type=\"int32_t\"><minimum>0</minimum><maximum>9</maximum><default>0</default>"
    "</parameter></collection></collection></collection></collection>"
    "</collections></function>";

struct Model {
    Model() : field(nullptr, nullptr, nullptr, nullptr, nullptr) {
        field.startBuild();
        MMS::XmlParser::Parse(&field, "Mixing", 24, "Mixing", 24, kMixing, sizeof kMixing, MMS::BUILD_OPTION_NONE);
        field.linkBuild(1);
        field.finishBuild(1);
        field.subscribe(6, 0x80000000u, 1, false);
        core.reset(new ModelFramework::ModelCore(field, true, nullptr, 0x80000000u));
        collection.addModelName("/Mixing");
        collection.addModelName("/Spare");  // named, never installed
        collection.installModel(*core, "/Mixing");
    }
    MMS::Field field;
    std::unique_ptr<ModelFramework::ModelCore> core;
    ModelFramework::ModelCoreCollection collection;
};

Model& model() {
    static fuzzfixture::BuiltUnseen<Model> m;
    return m.get();
}

void use(ModelFramework::IModelData* data) {
    if (data == nullptr) return;
    unsigned int rc = 0;
    (void)data->value(false, nullptr, &rc);
    (void)data->address(&rc);
    (void)data->release();
}

}  // namespace

// Built before the first input: the store keeps some of its blocks by
// offset, which the leak check of the run that built it cannot follow.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)model();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 1 || size > 4096) return 0;
    Model& m = model();
    const unsigned char select = bytes[0];
    // An exact-size copy without terminator, so that a read past the length is caught.
    std::vector<char> text(bytes + 1, bytes + size);
    const char* p = text.empty() ? nullptr : text.data();
    const unsigned long length = text.size();

    const unsigned long capacity = select % 14;
    std::vector<unsigned int> address(capacity == 0 ? 1 : capacity, 0);
    (void)m.collection.stringToNumber(capacity == 0 ? nullptr : address.data(), capacity, p, length);

    ModelFramework::IModelData* data = nullptr;
    if (select & 0x80) {
        if (m.collection.getModelData(data, p, length) >= 0) use(data);
    } else {
        std::vector<unsigned int> own(m.core->numberAddressSize(), 0);
        if (m.core->stringToNumber(own.data(), own.size(), p, length) >= 0 &&
            m.core->getModelData(data, own.data(), own.size()) >= 0)
            use(data);
        data = nullptr;
        if (m.core->getModelData(data, p, length) >= 0) use(data);
    }
    unsigned int rc = 0;
    (void)m.collection.sizeOfChildNodes(p, length, &rc);
    return 0;
}
