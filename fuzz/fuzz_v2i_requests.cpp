// Bytes decoded into the requests a maintenance client makes of the health
// service: device information, status, modes, events, list counts and items
// (names of any length, UUIDs), delayed requests, meter and parameter calls
// by address, number and element. Each answer is one of the codes the
// objects document; an item is a terminated text of at most 1023 characters.
#include <stdint.h>
#include <string.h>

#include <initializer_list>
#include <memory>

#include "OrvaneV2I/ModelEventHandler.h"
#include "OrvaneV2I/V2iDataAccessor.h"
#include "SCP/ScpDecoder.h"
#include "V2IServer/module/V2iDeviceController.h"
#include "V2IServer/module/V2iMeter.h"
#include "V2IServer/module/V2iParameter.h"
#include "fuzz_byte_reader.h"

namespace {

bool v2iAllowed(int32_t r, std::initializer_list<uint32_t> codes) {
    // Success is exactly 0, so a positive result fails even though no code is compared with it.
    // Negative results are compared as unsigned, because the listed codes have the top bit set.
    if (r >= 0) return r == 0;
    for (uint32_t c : codes)
        if ((uint32_t)r == c) return true;
    return false;
}

// A text of up to 600 characters, any code point below 0x300.
struct V2iFuzzText : SCP::ScpString {
    explicit V2iFuzzText(fuzzinput::Reader& in) : SCP::ScpString(600, "fuzz") {
        uint32_t length = in.byte();
        // Bytes below 200 are the length itself; from 200 on each step adds 8, so 210 gives 280
        // and 250 gives 600. 251 to 255 would go past 600, and the loop's own bound stops them
        // there.
        if (length >= 200) length = (length - 200) * 8 + 200;
        for (uint32_t i = 0; i < length && i < 600 && !in.done(); ++i) {
            uint32_t c = in.byte();
            // 0xFF is an escape: the byte after it is added to 0x100, so FF 41 gives the single
            // character 0x141 and the code 0xFF itself never comes out.
            if (c == 0xFF) c = 0x100 + in.byte();
            (void)append(KLIB::KUnicode(c));
        }
    }
};

// Takes four bytes, the first as the highest: 01 02 03 04 gives 0x01020304.
uint32_t v2iWord(fuzzinput::Reader& in) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | in.byte();
    return v;
}

// The objects under test and what they refer to. Members are built in the order written, so the
// store, the handler and the two app objects must stay above the members that take their address
// or a reference to them.
struct V2iFuzzService {
    V2iFuzzService() {
        (void)store.allocateDataArea();
        (void)store.initializeCacheData();
        accessor.install();
        list.reset(new V2I::ModelHistoryDataList());
        (void)list->initialize();
        V2I::AdditionalInfo info{};
        info.time.valid = 1;
        // Both histories get rows with the UUIDs 1 to 3, all under the one stamp marked valid
        // above. The item request draws UUIDs 0 to 4, so it asks for seeded rows as well as for 0
        // and 4, which are not seeded here.
        for (unsigned uuid = 1; uuid <= 3; ++uuid) {
            (void)list->addFaultData(uuid, 0x80030001u, 2, uuid, uuid, info);
            (void)list->addSensorData(uuid, 0, KVariant((int)uuid * 100), info.time);
            (void)list->updateSensorDataFinish();
        }
        (void)handler.setModelHistoryDataList(list.get());
        (void)device.initialize(nullptr);
        (void)meter.initialize();
        (void)parameter.initialize(nullptr);
    }
    V2I::V2iParameterInfo store;
    V2I::V2iDataAccessor accessor{nullptr, &store, nullptr};
    std::unique_ptr<V2I::ModelHistoryDataList> list;
    V2I::ModelEventHandler handler;
    V2I::V2iDeviceController device{handler};
    V2I::V2iAbstractMeterApp meterApp;
    V2I::V2iMeter meter{meterApp};
    V2I::V2iAbstractParameterApp parameterApp;
    V2I::V2iParameter parameter{parameterApp};
};

constexpr uint32_t kInternal = 0x80000000u, kInvalid = 0x80000004u, kUnknownAddress = 0x80000005u,
                   kUnknownEvent = 0x80000006u, kDenied = 0x80000008u, kReadOnly = 0x80000009u;

void v2iFuzzOne(V2iFuzzService& s, fuzzinput::Reader& in) {
    // Operations 0 to 8 have cases of their own; 9 to 13 share the default case, which reads their
    // common address bytes first.
    const uint8_t op = in.byte() % 14;
    switch (op) {
        case 0:
        case 1: {
            V2iFuzzText key(in);
            SCP::ScpString text(64, "fuzz");
            const int32_t r = op == 0 ? s.device.getDeviceInfo(text, key) : s.device.getDeviceStatus(text, key);
            fuzzinput::check(v2iAllowed(r, {kInvalid}));
            break;
        }
        case 2: {
            V2iFuzzText mode(in);
            fuzzinput::check(v2iAllowed(s.device.changeDeviceMode(mode), {kInvalid, kDenied}));
            break;
        }
        case 3: {
            V2iFuzzText event(in);
            SCP::ScpUnicodeStringTable arguments;
            const uint32_t n = in.byte() % 3;
            // With no arguments the table is passed on without having been initialised, so that
            // state is tried too.
            if (n > 0) (void)arguments.initialize(n, 16);
            for (uint32_t i = 0; i < n; ++i) (void)arguments.append(V2iFuzzText(in));
            fuzzinput::check(v2iAllowed(s.device.runEvent(0, event, arguments), {kInvalid, kUnknownEvent, kDenied}));
            break;
        }
        case 4: {
            V2iFuzzText name(in);
            uint32_t count = 0, first = 0, last = 0;
            const int32_t r = s.device.getListItemNum(name, count, first, last);
            fuzzinput::check(v2iAllowed(r, {kDenied}));
            // The list holds seeded rows, so an accepted count of 0 is an error. The first and
            // last values returned are not checked.
            if (r == 0) fuzzinput::check(count >= 1 && count <= 257);
            break;
        }
        case 5: {
            V2iFuzzText name(in);
            const uint32_t uuid = in.byte() % 5;
            KVariant item;
            bool changed = false;
            const int32_t r = s.device.getListItem(name, uuid, item, changed);
            fuzzinput::check(v2iAllowed(r, {kDenied}));
            if (r == 0) {
                const char* text = item.toString();
                // The reported length may reach 1024, but the text up to its terminator must stay
                // within 1023 characters.
                fuzzinput::check(text != nullptr && item.getStringLength() <= 1024 && strlen(text) <= 1023);
            }
            break;
        }
        case 6: {
            V2iFuzzText target(in);
            const uint32_t delay = in.byte();
            const uint8_t which = in.byte() % 3;
            // The target is read even for a reboot, which does not use it, so the input bytes have
            // the same layout for all three requests.
            const int32_t r = which == 0   ? s.device.runReboot(delay)
                              : which == 1 ? s.device.runInitialize(target, delay)
                                           : s.device.runApplyUpdate(target, delay);
            fuzzinput::check(v2iAllowed(r, {kDenied}));
            // Together with the check above, a delay of 61 or more must be answered with kDenied;
            // up to 60 either answer passes.
            if (delay > 60) fuzzinput::check(r != 0);
            break;
        }
        case 7: {
            V2iFuzzText address(in);
            uint32_t index = 0;
            fuzzinput::check(v2iAllowed(s.meter.getIndexFromAddress(index, address), {kUnknownAddress}));
            const uint8_t* data = nullptr;
            uint32_t count = 0;
            // The meter number comes from a byte of its own, 0 to 3, and not from the index just
            // looked up, so a failed address lookup does not keep the meters from being read.
            const int32_t r = s.meter.getMeters(data, count, in.byte() % 4);
            fuzzinput::check(v2iAllowed(r, {kUnknownAddress}));
            if (r == 0) fuzzinput::check(data != nullptr && count == 150);
            break;
        }
        case 8: {
            V2iFuzzText address(in);
            uint32_t n = 0;
            fuzzinput::check(v2iAllowed(s.parameter.getIndexFromAddress(n, address), {kUnknownAddress}));
            break;
        }
        default: {
            const uint32_t n = in.byte() % 64, i1 = in.byte() % 48, i2 = in.byte() % 12;
            // One byte decides whether the factor is 255; only when it does not is a second byte
            // read, whose low bit gives 0 or 1. The bytes 05 give 255, the bytes 03 01 give 1.
            const uint8_t factor = in.byte() % 3 == 2 ? 255 : (uint8_t)(in.byte() & 1);
            int32_t r = 0;
            if (op == 9) {
                KVariant value;
                r = s.parameter.getValue(value, factor, n, i1, i2);
            } else if (op == 10) {
                SCP::ScpString text(64, "fuzz");
                r = s.parameter.getText(text, factor, n, i1, i2);
            } else if (op == 11) {
                uint32_t position = 0;
                // The second argument runs from 0 to 1999, zero included.
                r = s.parameter.getRatio(position, v2iWord(in) % 2000, factor, n, i1, i2);
            } else if (op == 12) {
                r = s.parameter.setRatio(factor, n, i1, i2, v2iWord(in), in.byte());
            } else {
                V2iFuzzText text(in);
                // The text is taken from the input before this choice, so both calls start from
                // the same position in it.
                r = in.byte() & 1 ? s.parameter.setText(factor, n, i1, i2, text)
                                  : s.parameter.incDec(factor, n, i1, i2, (int8_t)in.byte(), in.byte(), in.byte());
            }
            // All five parameter operations share this list, the only one that lets kInternal
            // through.
            fuzzinput::check(v2iAllowed(r, {kInternal, kInvalid, kUnknownAddress, kReadOnly}));
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    // Built at the first input and never deleted, so no destructor runs at exit. Modes and
    // parameter values set by one input are still there for the next, and a failure may therefore
    // depend on the inputs before it.
    static V2iFuzzService* service = new V2iFuzzService();
    fuzzinput::Reader in{data, size};
    for (int steps = 0; steps < 64 && !in.done(); ++steps) v2iFuzzOne(*service, in);
    return 0;
}
