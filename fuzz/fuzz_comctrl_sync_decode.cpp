// Parameter synchronisation messages from the peer: every decoder, then the
// associated synchroniser's receive step, which applies SetParameter and
// SetParameterBlock to a fixture field (fast and text addresses, imports
// with a filter). Nothing may be read outside the message, no address used
// beyond the store's levels, and the step must answer without hanging.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "comctrl/Core/MmsSynchronizer.h"
#include "comctrl/Core/MmsSynchronizerProtocol.h"
#include "devctrl/MMSInstanceBroker.h"
#include "fuzz_unseen_fixture.h"
#include "oswrap/oswrap.h"

using namespace ComControl;
typedef MmsSynchronizerProtocol P;

namespace {

// Two shapes of address: arrays (8 channels, each with 4 Assign values) and depth. Deep, L2, L3,
// L4 and P make a path of five names, as many as the address arrays of the entry point have
// places.
const char kMixing[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<function name=\"Mixing\" collections=\"7\" parameters=\"3\" stringsize=\"0\" version=\"01.00.00\">"
    "<collections><collection name=\"InputChannel\" arraysize=\"8\"><collection name=\"DCAGroup\">"
    "<parameter name=\"Assign\" type=\"uint8_t\" arraysize=\"4\"><minimum>0</minimum><maximum>1</maximum>"
    "<default>0</default></parameter></collection>"
    "<parameter name=\"Level\" type=\"int16_t\"><minimum>-32768</minimum><maximum>1000</maximum>"
    "<default>0</default></parameter></collection>"
    "<collection name=\"Deep\"><collection name=\"L2\"><collection name=\"L3\"><collection name=\"L4\">"
    "<parameter name=\"P\" type=\"int32_t\"><minimum>0</minimum><maximum>9</maximum><default>0</default>"
    "</parameter></collection></collection></collection></collection></collections></function>";

// Members are built in the constructor in dependency order: the field, its registration at the
// broker, the facade taken from the broker, and last the synchroniser that works through that
// facade.
struct Store {
    Store() {
        (void)oswrap_init();
        field.reset(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
        // The || chain runs the steps from left to right and stops at the first negative result.
        // The field is thus parsed, linked and finished before the broker registers it, and a
        // half-built store ends the process instead of being fuzzed.
        if (field->startBuild() < 0 ||
            MMS::XmlParser::Parse(field.get(), "Mixing", 24, "Mixing", 24, kMixing, sizeof kMixing,
                                  MMS::BUILD_OPTION_NONE) < 0 ||
            field->linkBuild(1) < 0 || field->finishBuild(1) < 0 || broker.initialize(mutex, nullptr) < 0 ||
            broker.registerMmsInstance(field.get(), "Mixing", DeviceControl::MMSInstanceBroker::PERMISSION_ALL, 0) <
                0 ||
            broker.getFacade(&facade, "Mixing", true, 1, 1, 0x10001) < 0)
            abort();
        (void)sync.initialize(false, nullptr);
        // Needs the facade that getFacade filled in above. The name is the one the field was
        // registered under.
        if (sync.setFacade("Mixing", facade, nullptr, 0, 240) < 0) abort();
    }
    // Undoes the constructor in reverse: the facade goes back to the broker before the instance
    // behind it is unregistered.
    ~Store() {
        (void)broker.releaseFacade(&facade, "Mixing");
        // Only receives the pointer that unregistering hands out. The field stays owned by the
        // unique_ptr, so f must not be deleted here.
        MMS::IField* f = nullptr;
        (void)broker.unregisterMmsInstance(&f, "Mixing");
    }
    // The order of the members matters: they are destroyed from the last to the first, so the
    // mutex outlives the field and the broker that were given it, and sync goes before the broker.
    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> field;
    DeviceControl::MMSInstanceBroker broker;
    DeviceControl::IFacade* facade = nullptr;
    MmsSynchronizer sync;
};

// One store serves all runs, as building it parses the XML and links the field. The entry point
// resets the synchroniser between runs but does not rebuild the field.
Store& store() {
    // Torn down at exit, so that the store's blocks are given back.
    static fuzzfixture::BuiltUnseen<Store> s;
    return s.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Store& s = store();
    std::vector<uint8_t> message(data, data + size);
    const uint8_t* m = message.data();
    const uint32_t n = (uint32_t)size;

    const char *name = nullptr, *root = nullptr, *text = nullptr;
    bool a = false, b = false;
    // fast and indices have five places each, and the 5 passed to the decoders is that capacity.
    // Change them together.
    uint32_t result = 0, factor = 0, fast[5], indices[5], levels = 0, blockSize = 0, filterSize = 0;
    const uint8_t *block = nullptr, *filter = nullptr;
    KVariant value;
    (void)P::Decode_AssociationBeginRequest(m, n, &name, &a);
    (void)P::Decode_AssociationTellParameter(m, n, s.facade, &root, &a, &b);
    (void)P::Decode_AssociationTellParameterAnswer(m, n, &result, &root, &a, &b);
    // levels counts the places filled, so 5 is the largest valid result and 6 would mean a write
    // past both arrays.
    if (P::Decode_SetParameter(m, n, &value, &factor, &name, &root, &text, fast, indices, &levels, 5) == 0 &&
        levels > 5)
        abort();
    // Besides the levels, the block must lie within the message. It is returned as a pointer into
    // m, and may end exactly at m + n.
    if (P::Decode_SetParameterBlock(m, n, &block, &blockSize, &filter, &filterSize, &factor, &name, &root, &text,
                                    fast, indices, &levels, 5) == 0 &&
        (levels > 5 || (block != nullptr && (block < m || block + blockSize > m + n))))
        abort();

    // Associated (the peer's completion while idle), then the message.
    (void)s.sync.eventReset();
    // The completion message is passed on below with a fixed length of 9, the size of this array.
    uint8_t complete[9], reply[512];
    uint32_t length = 0;
    uint8_t flags = 0;
    (void)P::Encode_AssociationTellComplete(complete, sizeof complete, &length);
    (void)s.sync.eventReceived(reply, sizeof reply, &length, complete, 9, &flags);
    // Keeps the target meaningful: were the completion no longer to associate the synchroniser,
    // the message below would be tried in another state without anyone noticing.
    if (s.sync.syncStatus() != MMS_SYNC_ASSOCIATED) abort();
    // An empty input sends nothing more, and the length check below then applies to the answer to
    // the completion.
    if (size > 0) (void)s.sync.eventReceived(reply, sizeof reply, &length, m, n, &flags);
    if (length > sizeof reply) abort();
    return 0;
}
