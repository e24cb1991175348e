// What an external device answers, into the device families: DEVINFO texts
// (parameter-set versions, product names, port counts) into the I/O rack's
// device reporter and parameter list, version texts straight into the
// parser, and GET and NOTIFY values of any kind, element and origin into the
// rack's cache and the amplifier's range check. Versions are kept up to the
// room and the rest logged, no cached number lies outside its item's range,
// and a refused element tells no one.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpDeviceReporter_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpSynchronizeObserver_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpAmpFamily.h"
#include "TMS/SystemThread.h"
#include "fuzz_byte_reader.h"
#include "klib/klib_cfg.h"

namespace {

// Aborts (the fuzzer keeps the input) with the failed condition's line.
#define check(ok) ((ok) ? (void)0 : (fprintf(stderr, "check failed at line %d\n", __LINE__), abort()))

// Stands in for the log and counts the device messages whose format text contains "overflow"; the
// arguments are not looked at. The count only grows, over all inputs, so the checks compare it
// with a copy taken before the call.
class CountingLog : public KLIB::ILogBackend {
public:
    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char* format, va_list) override {
        if (strstr(format, "overflow")) ++overflows;
    }
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override {}
    int overflows = 0;
};

// Counts onParameterChanged() alone; the other notices are accepted with 0 and leave no trace.
class CountingCallback : public SCP::IScpParameterCallback {
public:
    int32_t onParameterChanged(uint8_t, uint32_t, uint32_t, uint32_t) override {
        ++calls;
        return 0;
    }
    int32_t onFoundDirty(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onFoundDirtyWithTarget(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onSnapshotChanged(uint8_t, const SCP::ScpString&, uint32_t, const SCP::ScpString&,
                              SSChangeReason) override {
        return 0;
    }
    int calls = 0;
};

// Inside the item's range as the clamp reads it for the value's kind.
bool inRange(const KVariant& v, const ORVANE::ParamItem& item) {
    // The two bounds may stand in either order. With min 10 and max -10 the second form applies: 5
    // passes and 11 does not. The bounds are read in the value's own kind, here signed.
    if (v.getType() == 0) {
        const int32_t n = v.toInt32(), lo = item.min.toInt32(), hi = item.max.toInt32();
        return lo <= hi ? n >= lo && n <= hi : n >= hi && n <= lo;
    }
    if (v.getType() == 1) {
        const uint32_t n = v.toUInt32(), lo = item.min.toUInt32(), hi = item.max.toUInt32();
        return lo <= hi ? n >= lo && n <= hi : n >= hi && n <= lo;
    }
    // A NaN fails every comparison, so a cached NaN would fail the check.
    if (v.getType() == 3) {
        const float n = v.toFloat(), lo = item.min.toFloat(), hi = item.max.toFloat();
        return lo <= hi ? n >= lo && n <= hi : n >= hi && n <= lo;
    }
    // The remaining kinds have no order to test and pass.
    return true;
}

// Builds a value of one of six kinds. The kind byte and four more are read whatever the kind, the
// text then reads its own length and characters, and the last kind is an empty KVariant.
KVariant valueOf(fuzzinput::Reader& in) {
    const uint8_t kind = in.byte() % 6;
    uint32_t bits = 0;
    // The first byte read ends up highest: 01 02 03 04 gives 0x01020304.
    for (int i = 0; i < 4; ++i) bits = bits << 8 | in.byte();
    switch (kind) {
    case 0: return KVariant((int)bits);
    case 1: return KVariant((unsigned int)bits);
    case 2: {
        char text[12];
        // 0 to 11 characters, without a terminating zero; the length goes along.
        const uint32_t n = in.byte() % sizeof text;
        for (uint32_t i = 0; i < n; ++i) text[i] = (char)in.byte();
        return KVariant(text, n);
    }
    case 3: {
        // Copied bit by bit, so infinities and NaN occur too.
        float f = 0;
        memcpy(&f, &bits, sizeof f);
        return KVariant(f);
    }
    case 4: {
        const unsigned char bytes[4] = {(unsigned char)bits, 1, 2, 3};
        return KVariant(bytes, 4);
    }
    default: return KVariant();
    }
}

void deviceTexts(fuzzinput::Reader& in, CountingLog& log) {
    // Besides the lower-case tags there is one in capitals and one that is simply "unknown".
    static const char* const kTags[] = {"paramsetver", "productname", "inputport", "outputport", "version",
                                        "runmode",     "devicename",  "PARAMSETVER", "unknown"};
    ORVANE::ScpSynchronizeObserver_Bex observer(in.byte() & 1 ? 64 : 32);
    ORVANE::ScpDeviceReporter_Bex reporter(&observer);
    ORVANE::ScpParameter_Bex parameter(new ORVANE::ScpParameterList_Bex());
    // Done before the first report: the reporter was given only the observer, which is its tie
    // here to the list whose versions are checked below.
    observer.SetParameterBex(&parameter);
    while (!in.done()) {
        SCP::ScpString tag(32, "fuzz"), data(1024, "fuzz");
        (void)tag.assignLatin1(kTags[in.byte() % (sizeof kTags / sizeof kTags[0])]);
        // At most 510 bytes, within the 1024 given to data; a short input ends the text early.
        const uint32_t n = in.byte() * 2u;
        std::string bytes;
        for (uint32_t i = 0; i < n && !in.done(); ++i) bytes += (char)in.byte();
        (void)data.assignUTF8(bytes.c_str(), (uint32_t)bytes.size());
        const int before = log.overflows;
        (void)(in.byte() & 1 ? reporter.reportDeviceStatus(0, data, tag) : reporter.reportDeviceInfo(0, data, tag));
        const ORVANE::ParamSetVerList& versions = parameter.list()->versions();
        check(versions.size() <= 2);
        // An overflow may be logged only once both places are taken, so a version is not dropped
        // while there is room.
        if (log.overflows > before) check(versions.size() == 2);
        for (const ORVANE::ParamSetVer& v : versions)
            check(v.name.getType() != 2 || strlen(v.name.toString()) <= 15);
        KVariant port;
        bool changed = false;
        if (reporter.getCacheValue(port, changed, ORVANE::ScpDeviceReporter_Bex::ID_INPUTPORT, false) == 0 &&
            port.isValid())
            check(port.getType() == 0);
        // The associate steps stay inside the chosen tables.
        const uint32_t steps = observer.associateSequence().getCommandNum();
        SCP::ScpSequenceItem item;
        // Every 17th step is looked at, a sample that keeps each report cheap.
        for (uint32_t s = 0; s < steps; s += 17) {
            check(observer.associateSequence().getCommand(item, s) == 0);
            if (item.command == SCP::SCP_SEQ_PARAMETER) check(item.firstNumber <= 26);
        }
    }
}

void versionText(fuzzinput::Reader& in, CountingLog& log) {
    const uint32_t room = 1 + in.byte() % 4;
    std::string text;
    while (!in.done()) text += (char)in.byte();
    ORVANE::ParamSetVerList versions;
    // The reserved capacity, 1 to 4, is the room the parser is held to.
    versions.reserve(room);
    const int before = log.overflows;
    // Passed with its length, so zero bytes inside the text reach the parser as well.
    const int32_t r = ScpCltUtil::parseParamSetVer(versions, text.data(), (uint32_t)text.size());
    // Success and at least one version kept must go together, in both directions.
    check((r == 0) == !versions.empty());
    check(versions.size() <= room);
    if (log.overflows > before) check(versions.size() == room);
    for (const ORVANE::ParamSetVer& v : versions) check(v.name.getType() == 2 && strlen(v.name.toString()) <= 15);
}

// Sends the same stream of values to the rack and the amplifier, a bit of the input choosing for
// each. Both share one callback, so every check compares the count with that just before the call.
void deviceValues(fuzzinput::Reader& in) {
    CountingCallback callback;
    ORVANE::ScpParameter_Bex rack(new ORVANE::ScpParameterList_Bex(in.byte() & 1));
    (void)rack.initialize(&callback);
    ORVANE::ScpParameter_Amp amp(in.byte() % 3);
    (void)amp.initialize(&callback);
    while (!in.done()) {
        const uint8_t origin = in.byte();
        // Element and parameter numbers are drawn without asking the list first, so a number may
        // have no item; hence the null tests on item below.
        const uint32_t index = in.byte() % 30;
        const uint32_t x = in.byte() % 70, y = in.byte() % 3;
        const KVariant value = valueOf(in);
        if (in.byte() & 1) {
            const int calls = callback.calls;
            const int32_t r = amp.setValue(origin, index, x, y, value);
            check(callback.calls == calls);  // the amplifier keeps and tells nothing
            check(r == 0 || r == 1 || r == (int32_t)0x80000000 || r == (int32_t)0x80000005);
            continue;
        }
        const int calls = callback.calls;
        const int32_t r = rack.setValue(origin, index, x, y, value);
        // Refused means no notice, accepted means exactly one.
        check(r < 0 ? callback.calls == calls : callback.calls == calls + 1);
        const ORVANE::ParamItem* item = rack.list()->getParameterItem(index);
        KVariant cached;
        SCP::Direction direction = SCP::DIRECTION_NONE;
        bool changed = false;
        // Looked at after refused values too, so whatever is in the cache must be in range at any
        // time.
        if (item && rack.getCacheValue(cached, direction, changed, 0, index, x, y, false) == 0)
            check(inRange(cached, *item));
        // A console write (its own values are in range) leaves a write pending.
        if (item && in.byte() == 0x5A) (void)rack.setCacheValue(0, index, x, y, item->max, false);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // These statics are set up by the first input and serve all later ones; the comma expression
    // installs the log just once.
    static TMS::TMSystem* system = new TMS::TMSystem();
    static CountingLog log;
    static bool installed = (KLIB::SetLogBackend(&log), true);
    (void)system;
    (void)installed;
    fuzzinput::Reader in{data, size};
    // The first byte picks the target and the rest feeds it. Adding, dropping or reordering reads
    // gives saved inputs another meaning.
    switch (in.byte() % 3) {
    case 0: deviceTexts(in, log); break;
    case 1: versionText(in, log); break;
    default: deviceValues(in); break;
    }
    return 0;
}
