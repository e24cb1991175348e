/*
 * Builds notifications in two layers: the classes gather address parts in `data` and arguments in
 * `args` from a parameter, a meter or plain values, and oscQueueChange turns parameter changes
 * into messages on client queues. Filling methods record their command word through setWord and
 * append to `args`, so outside the snapshot `set` methods an object used again needs clear() first
 * to drop old arguments. A negative provider result ends the filling early and is passed back. For
 * a change with many recipients, the provider is read once per distinct form, not once per client.
 */
#include "OSCServer/OscCore/OscServerNotification.h"

#include <string>
#include <vector>

#include "OSCServer/OscCore/OscAddress.h"

namespace KOSC {

// Both outputs receive copies, so the object can be used again; a caller that wants just one part
// passes null for the other.
int32_t OscServerNotification::makeNotification(OscCommandData* out, OscArgs* arguments) const {
    if (out != nullptr) *out = data;
    if (arguments != nullptr) *arguments = args;
    return 0;
}

int32_t OscServerNotification::clear() {
    data = OscCommandData();
    args.clear();
    return 0;
}

// Each class passes in its own word because the base has no getCommandName to call.
void OscServerNotification::setWord(const char* word) {
    data.kind = "notify";
    data.command = word;
}

// Appends the value first and the text second. The address is read before the word is set, so a
// refused index leaves `kind` and `command` as they were. The result is that of getText and can be
// positive.
int32_t OscServerNotificationSET::set(uint8_t factor, OscParameter* parameter, uint32_t index, uint32_t x,
                                      uint32_t y) {
    if (parameter == nullptr) return OSC_E_INTERNAL;
    const int32_t rc = parameter->getAddress(data.address, index);
    if (rc < 0) return rc;
    setWord(getCommandName());
    data.x = std::to_string(x);
    data.y = std::to_string(y);
    args.reserve(2);
    const int32_t value = parameter->getValue(args, factor, index, x, y);
    if (value < 0) return value;
    return parameter->getText(args, factor, index, x, y);
}

// Puts a ratio, scaled to the session's resolution, ahead of the text. The message therefore fits
// just the sessions with that resolution, which is why oscQueueChange keys its forms on it. A
// positive getText result is reported as 0.
int32_t OscServerNotificationSETN::set(uint8_t factor, OscParameter* parameter, const OscSessionData& session,
                                       uint32_t index, uint32_t x, uint32_t y) {
    if (parameter == nullptr) return OSC_E_INTERNAL;
    const int32_t rc = parameter->getAddress(data.address, index);
    if (rc < 0) return rc;
    setWord(getCommandName());
    data.x = std::to_string(x);
    data.y = std::to_string(y);
    args.reserve(2);
    const int32_t ratio = parameter->getRatio(args, session.getResolution(), factor, index, x, y);
    if (ratio < 0) return ratio;
    const int32_t text = parameter->getText(args, factor, index, x, y);
    return text < 0 ? text : 0;
}

// The word is set even when the meter is null. All three reads come before the first append, so a
// failing one leaves `args` untouched.
int32_t OscServerNotificationMTR::set(OscMeter* meter, uint32_t meterIndex) {
    setWord(getCommandName());
    if (meter == nullptr) return OSC_E_INTERNAL;
    int32_t rc = meter->getAddress(data.address, meterIndex);
    if (rc < 0) return rc;
    OscMeterAttrib attrib;
    rc = meter->getAttrib(attrib, meterIndex);
    if (rc < 0) return rc;
    const uint8_t* bytes = nullptr;
    uint32_t length = 0;
    rc = meter->getMeters(bytes, length, meterIndex);
    if (rc < 0) return rc;
    args.push_back(oscText(attrib.typeToString(), TYPE_TEXT_MAX));
    // A block holds at least one byte: no meter bytes, no block.
    if (bytes != nullptr && length > 0) args.push_back(KVariant(bytes, length));
    return 0;
}

// Both texts are tested up front so that a failure leaves no half-written pair. Each successful
// call adds two arguments to those already held.
int32_t OscServerNotificationDEVSTATUS::set(const char* tag, const char* value) {
    if (tag == nullptr || value == nullptr) return OSC_E_INVALID_ARGUMENT;
    setWord(getCommandName());
    args.push_back(KVariant(tag, TEXT_MAX));
    args.push_back(KVariant(value, TEXT_MAX));
    return 0;
}

namespace {

// One group is two arguments, or three when `current` adds the closing "unmodified". The cast
// makes the number a signed integer argument.
void oscAddSnapshotNumber(OscArgs& args, const KVariant& category, uint32_t number, bool current) {
    args.push_back(category);
    args.push_back(KVariant((int)number));
    if (current) args.push_back(oscText("unmodified"));
}

void oscAddSnapshotName(OscArgs& args, const KVariant& category, const KVariant& name, bool current) {
    args.push_back(category);
    args.push_back(name);
    if (current) args.push_back(oscText("unmodified"));
}

}  // namespace

// `set` empties `args` and hands over to `add`, which can be repeated to pack several groups into
// one message. One `set` and one `add` leave 2 x 3 = 6 arguments for SSCURRENT_EX, and 2 x 2 = 4
// for SSRECALL_EX.
#define KOSC_DEFINE_SNAPSHOT_NOTIFICATION(Word, Key, append, current)          \
    int32_t OscServerNotification##Word::set(const KVariant& category, Key key) { \
        args.clear();                                                           \
        return add(category, key);                                              \
    }                                                                           \
    int32_t OscServerNotification##Word::add(const KVariant& category, Key key) { \
        setWord(getCommandName());                                              \
        append(args, category, key, current);                                   \
        return 0;                                                               \
    }

KOSC_DEFINE_SNAPSHOT_NOTIFICATION(SSRECALL_EX, uint32_t, oscAddSnapshotNumber, false)
KOSC_DEFINE_SNAPSHOT_NOTIFICATION(SSCURRENT_EX, uint32_t, oscAddSnapshotNumber, true)
KOSC_DEFINE_SNAPSHOT_NOTIFICATION(SSUPDATE_EX, uint32_t, oscAddSnapshotNumber, false)
KOSC_DEFINE_SNAPSHOT_NOTIFICATION(SSRECALLT_EX, const KVariant&, oscAddSnapshotName, false)
KOSC_DEFINE_SNAPSHOT_NOTIFICATION(SSCURRENTT_EX, const KVariant&, oscAddSnapshotName, true)
KOSC_DEFINE_SNAPSHOT_NOTIFICATION(SSUPDATET_EX, const KVariant&, oscAddSnapshotName, false)

#undef KOSC_DEFINE_SNAPSHOT_NOTIFICATION

void oscQueueChange(uint8_t factor, OscParameter* parameter, uint32_t index, uint32_t x, uint32_t y,
                    NetworkOrigin origin, const OscChangeTarget* targets, size_t count) {
    // One message per form: the raw one, and one per resolution of the
    // normalized targets; each target but the last of its form gets a copy.
    struct Form {
        bool raw;
        uint32_t resolution;
        // Targets still to be served with this form: the first loop counts up, the second counts
        // down.
        size_t uses;
        OscMessageData message;
    };
    std::vector<Form> forms;
    // Holds indices, not pointers, because `forms` may move its elements as it grows.
    std::vector<size_t> formOf(count);
    for (size_t i = 0; i < count; ++i) {
        const OscChangeTarget& t = targets[i];
        // Raw targets share resolution 0 so that they all match one form; their session is not
        // read.
        const uint32_t resolution = t.raw ? 0 : t.session->getResolution();
        size_t f = 0;
        while (f < forms.size() && (forms[f].raw != t.raw || forms[f].resolution != resolution)) ++f;
        if (f == forms.size()) {
            forms.push_back({t.raw, resolution, 0, OscMessageData()});
            // Taken after the push_back, since growth could invalidate an earlier reference.
            Form& form = forms.back();
            if (t.raw) {
                OscServerNotificationSET set;
                (void)set.set(factor, parameter, index, x, y);
                commandToMessage(set.data, form.message.address, origin);
                // Swapping hands the arguments over without a copy; the local notification is not
                // needed afterwards.
                form.message.args.swap(set.args);
            } else {
                OscServerNotificationSETN setn;
                (void)setn.set(factor, parameter, *t.session, index, x, y);
                commandToMessage(setn.data, form.message.address, origin);
                form.message.args.swap(setn.args);
            }
        }
        ++forms[f].uses;
        formOf[i] = f;
    }
    for (size_t i = 0; i < count; ++i) {
        Form& form = forms[formOf[i]];
        // Targets raw, resolution 1000, raw give two forms with counts 2 and 1. The first raw
        // target gets a copy (2 to 1), the second target a move, the last raw one a move (1 to 0).
        // Moving any earlier would leave later targets a message already emptied.
        if (--form.uses == 0)
            targets[i].queue->push_back(std::move(form.message));
        else
            targets[i].queue->push_back(form.message);
    }
}

}  // namespace KOSC
