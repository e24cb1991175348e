/*
 * Runs the OSC commands a client can send: one run method per command word checks the arguments,
 * passes the work to the device controller, parameter, meter or session found in the accessor, and
 * fills the reply. A negative result refuses the command, 0 is plain success, and 1 where this
 * code sets it means the command was carried out with a value other than the one asked for;
 * several commands also pass a provider's own code through. The run methods keep nothing in the
 * command objects, so one object per command serves every client, and what belongs to a client
 * comes in through the user id and the session. The table at the end is how the objects are
 * reached from outside.
 */
#include "OSCServer/OscCore/OscServerCommand.h"

#include "OSCServer/OscCore/OscAddress.h"
#include "klib/klib_cfg.h"

namespace KOSC {

namespace {

// The unit and address texts of the info replies are cut to these.
const unsigned kPrmInfoUnitMax = 32;
const unsigned kMtrInfoAddressMax = 200;
const unsigned kMtrInfoTypeMax = 20;
// The longest identify a client can ask for; a longer request is shortened to this, not refused.
const uint32_t kIdentifyMaxSeconds = 60;

// The size test comes first, so a missing argument answers false and args[i] is never read past
// the end. Code that has passed this test for index 0 can use args[0], and args.begin() + 1,
// without another size check.
bool argIsString(const OscArgs& args, size_t i) { return i < args.size() && oscIsString(args[i]); }
bool argIsInteger(const OscArgs& args, size_t i) { return i < args.size() && oscIsInteger(args[i]); }

// Text that does not read as a decimal number counts as 0, so an address with an unreadable x or y
// is aimed at position 0 instead of being refused.
uint32_t indexOf(const std::string& text) {
    uint32_t v = 0;
    return oscReadDecimal(text, v) ? v : 0;
}

// Steps shared by the parameter commands: the index from the address, then
// for the set commands at least one argument.
int32_t parameterTarget(const OscCommandData& data, const OscArgs& args, OscInfoAccessor& accessor, bool isSet,
                        uint32_t& index, uint32_t& x, uint32_t& y) {
    // The order decides which error the client sees: a set command with an unknown address and no
    // arguments gets OSC_E_UNKNOWN_ADDRESS, not OSC_E_INVALID_ARGUMENT. A return of 0 also tells
    // the callers that accessor.parameter is not null, which they rely on without testing it
    // again.
    if (accessor.parameter == nullptr) return OSC_E_INTERNAL;
    if (accessor.parameter->getIndexFromAddress(index, data.address) < 0) return OSC_E_UNKNOWN_ADDRESS;
    if (isSet && args.empty()) return OSC_E_INVALID_ARGUMENT;
    // x and y are written only on success; on an error they keep what the caller put there. Their
    // range is not checked here, so that is left to the parameter calls that receive them.
    x = indexOf(data.x);
    y = indexOf(data.y);
    return 0;
}

// The full scale for normalized values is set per client, with the scpmode "resolution" setting.
// Without a session the default applies, so the normalized commands can still run.
uint32_t resolutionOf(const OscInfoAccessor& accessor) {
    return accessor.session != nullptr ? accessor.session->getResolution()
                                       : (uint32_t)OscSessionData::RESOLUTION_DEFAULT;
}

const char* modifiedWord(bool modified) { return modified ? "modified" : "unmodified"; }

// Puts the four snapshot texts in a fixed order: number, title, comment, attributes. The lookup by
// number and the lookup by name both use it, after two values of their own, so their replies have
// the same six-value layout.
void appendSnapshotAttrib(OscArgs& reply, const OscSnapshotAttrib& a) {
    reply.push_back(oscText(a.numberText));
    reply.push_back(oscText(a.title));
    reply.push_back(oscText(a.comment));
    reply.push_back(oscText(a.attribToString()));
}

}  // namespace

// The fallback for a command class that does not override run: it ends in an error with the reply
// left untouched.
int32_t OscServerCommand::run(uint8_t, const OscCommandData&, const OscArgs&, OscInfoAccessor&, OscArgs&) {
    return OSC_E_INTERNAL;
}

// ---- device commands --------------------------------------------------------

int32_t OscServerCommandDEVINFO::run(uint8_t, const OscCommandData&, const OscArgs& args, OscInfoAccessor& accessor,
                                     OscArgs& reply) {
    // A missing controller is reported here as an invalid argument, the same answer as for a key
    // the controller refuses. The event, identify and list commands report it as OSC_E_INTERNAL
    // instead.
    if (!argIsString(args, 0) || accessor.deviceController == nullptr) return OSC_E_INVALID_ARGUMENT;
    std::string out;
    // The controller's own error code is dropped: any negative result becomes
    // OSC_E_INVALID_ARGUMENT. The reply is filled only after this point, so a refused key leaves
    // it empty.
    if (accessor.deviceController->getDeviceInfo(out, oscTextOf(args[0])) < 0) return OSC_E_INVALID_ARGUMENT;
    reply.push_back(args[0]);
    reply.push_back(oscText(out));
    return 0;
}

// Works as the device info command does, with the key echoed before the status text so that the
// client can match the answer to its question.
int32_t OscServerCommandDEVSTATUS::run(uint8_t, const OscCommandData&, const OscArgs& args,
                                       OscInfoAccessor& accessor, OscArgs& reply) {
    if (!argIsString(args, 0) || accessor.deviceController == nullptr) return OSC_E_INVALID_ARGUMENT;
    std::string out;
    if (accessor.deviceController->getDeviceStatus(out, oscTextOf(args[0])) < 0) return OSC_E_INVALID_ARGUMENT;
    reply.push_back(args[0]);
    reply.push_back(oscText(out));
    return 0;
}

// The echoed mode is the text the client sent, not one read back from the controller.
int32_t OscServerCommandDEVMODE::run(uint8_t, const OscCommandData&, const OscArgs& args, OscInfoAccessor& accessor,
                                     OscArgs& reply) {
    if (!argIsString(args, 0) || accessor.deviceController == nullptr) return OSC_E_INVALID_ARGUMENT;
    if (accessor.deviceController->changeDeviceMode(oscTextOf(args[0])) < 0) return OSC_E_INVALID_ARGUMENT;
    reply.push_back(args[0]);
    return 0;
}

// The first argument names the event and the rest are its data, handed over unchecked. With the
// arguments "a", 1, 2 the controller gets the name "a" and the data 1, 2; with a name alone it
// gets an empty list.
int32_t OscServerCommandEVENT::run(uint8_t userId, const OscCommandData&, const OscArgs& args,
                                   OscInfoAccessor& accessor, OscArgs& reply) {
    if (!argIsString(args, 0)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.deviceController == nullptr) return OSC_E_INTERNAL;
    const OscArgs data(args.begin() + 1, args.end());
    // The controller's code is returned as it is, both below zero and above, so that a special
    // result such as the one for an answer that comes later is not flattened to 0.
    const int32_t rc = accessor.deviceController->runEvent(userId, oscTextOf(args[0]), data);
    if (rc < 0) return rc;
    // This replaces the whole reply instead of adding to it: the client gets back its name and
    // data exactly as sent.
    reply = args;
    return rc;
}

int32_t OscServerCommandIDENTIFY::run(uint8_t, const OscCommandData&, const OscArgs& args,
                                      OscInfoAccessor& accessor, OscArgs& reply) {
    if (args.empty()) return OSC_E_INVALID_ARGUMENT;
    if (accessor.deviceController == nullptr) return OSC_E_INTERNAL;
    const int32_t requested = args[0].toInt32();
    // A request of 90 runs for 60 seconds, is answered with 60 and returns 1; a request of exactly
    // 60 is not cut and returns 0.
    const bool cut = requested > (int32_t)kIdentifyMaxSeconds;
    const int32_t seconds = cut ? (int32_t)kIdentifyMaxSeconds : requested;
    const int32_t rc = accessor.deviceController->runIdentify((uint32_t)seconds);
    if (rc < 0) return rc;
    // The reply carries the length in use, not the one asked for, so the client can see that it
    // was cut. A positive code from the controller is not passed on.
    reply.push_back(KVariant(seconds));
    return cut ? 1 : 0;
}

// Asks for the size of a named list together with its head and tail. The three numbers go out in
// that order after the list name, and only when the controller did not refuse the name.
int32_t OscServerCommandLISTITEMNUM::run(uint8_t, const OscCommandData&, const OscArgs& args,
                                         OscInfoAccessor& accessor, OscArgs& reply) {
    if (!argIsString(args, 0)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.deviceController == nullptr) return OSC_E_INTERNAL;
    uint32_t number = 0, head = 0, tail = 0;
    const int32_t rc = accessor.deviceController->getListItemNum(oscTextOf(args[0]), number, head, tail);
    if (rc < 0) return rc;
    reply.push_back(args[0]);
    reply.push_back(KVariant((int)number));
    reply.push_back(KVariant((int)head));
    reply.push_back(KVariant((int)tail));
    return rc;
}

int32_t OscServerCommandLISTITEM::run(uint8_t, const OscCommandData&, const OscArgs& args,
                                      OscInfoAccessor& accessor, OscArgs& reply) {
    if (args.size() < 2 || !argIsString(args, 0)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.deviceController == nullptr) return OSC_E_INTERNAL;
    // The index argument is converted without a type check, and its range is left to the
    // controller.
    const uint32_t index = args[1].toUInt32();
    KVariant value;
    bool modified = false;
    const int32_t rc = accessor.deviceController->getListItem(oscTextOf(args[0]), index, value, modified);
    // A negative code ends the command only when the controller did not set modified. With
    // modified set, even a negative code becomes a normal reply with result 1, carrying the value
    // the controller supplied.
    if (rc < 0 && !modified) return rc;
    reply.push_back(args[0]);
    // This is the index the client asked for, also when the value is marked as modified.
    reply.push_back(KVariant((int)index));
    reply.push_back(value);
    return modified ? 1 : rc;
}

// ---- session commands -------------------------------------------------------

int32_t OscServerCommandKEEPALIVE::run(uint8_t, const OscCommandData&, const OscArgs& args,
                                       OscInfoAccessor& accessor, OscArgs& reply) {
    if (args.empty()) return OSC_E_INVALID_ARGUMENT;
    if (accessor.session == nullptr) return OSC_E_INTERNAL;
    const int32_t requested = args[0].toInt32();
    OscSessionData& session = *accessor.session;
    // A negative interval is turned into 0 before the conversion to unsigned, where -1 would
    // otherwise become 4294967295.
    session.setKeepAliveInterval(requested < 0 ? 0u : (unsigned)requested);
    session.startKeepAlive();
    // The session may store something other than what it was given, so the interval is read back.
    // The reply and the result below both use the stored number.
    const uint32_t stored = session.getKeepAliveInterval();
    reply.push_back(KVariant((int)stored));
    if (args.size() >= 2) {
        // The optional second argument sets the client's port. Only the low 16 bits are kept, so
        // 70000 is stored as 4464, and the port in the reply is read back from the session to show
        // what was stored.
        session.setTxPort((unsigned short)(args[1].toUInt32() & 0xFFFFu));
        reply.push_back(KVariant((unsigned int)session.getTxPort()));
    }
    // Only the interval decides between 0 and 1. A request of -5 is passed on as 0, and if the
    // session stores 0, the reply says 0 and the result is 1.
    return (int32_t)stored != requested ? 1 : 0;
}

int32_t OscServerCommandSCPMODE::run(uint8_t, const OscCommandData&, const OscArgs& args, OscInfoAccessor& accessor,
                                     OscArgs& reply) {
    if (args.size() < 2 || !argIsString(args, 0)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.session == nullptr) return OSC_E_INTERNAL;
    const std::string tag = oscTextOf(args[0]);
    // The error is the starting value, so an unknown tag, an unknown value type or a resolution
    // below the minimum falls through to the echo with OSC_E_INVALID_ARGUMENT. A second argument
    // of the wrong type returns earlier, without the echo.
    int32_t rc = OSC_E_INVALID_ARGUMENT;
    if (tag == "valuetype") {
        if (!argIsString(args, 1)) return OSC_E_INVALID_ARGUMENT;
        const std::string value = oscTextOf(args[1]);
        if (value == "raw")
            rc = accessor.session->setValueType(OSC_VALUE_RAW);
        else if (value == "normalized")
            rc = accessor.session->setValueType(OSC_VALUE_NORMALIZED);
    } else if (tag == "resolution") {
        if (!argIsInteger(args, 1)) return OSC_E_INVALID_ARGUMENT;
        const int32_t value = args[1].toInt32();
        // The minimum is compared while the number is still signed; after the cast a -1 would be a
        // huge resolution and pass. No upper limit is tested here, so the session's setResolution
        // has the last word on that.
        if (value >= (int32_t)OscSessionData::RESOLUTION_MIN) rc = accessor.session->setResolution((unsigned)value);
    }
    // The echo goes out with an error too (the server keeps only the name).
    reply.push_back(args[0]);
    reply.push_back(args[1]);
    return rc;
}

// ---- parameter commands -----------------------------------------------------

int32_t OscServerCommandGET::run(uint8_t userId, const OscCommandData& data, const OscArgs& args,
                                 OscInfoAccessor& accessor, OscArgs& reply) {
    uint32_t index = 0, x = 0, y = 0;
    // The read commands pass false for isSet, so arguments are not required, and ones that are
    // sent have no effect.
    const int32_t rc = parameterTarget(data, args, accessor, false, index, x, y);
    if (rc < 0) return rc;
    return accessor.parameter->getValue(reply, userId, index, x, y);
}

int32_t OscServerCommandGETN::run(uint8_t userId, const OscCommandData& data, const OscArgs& args,
                                  OscInfoAccessor& accessor, OscArgs& reply) {
    uint32_t index = 0, x = 0, y = 0;
    const int32_t rc = parameterTarget(data, args, accessor, false, index, x, y);
    if (rc < 0) return rc;
    // The ratio is asked for on this client's own scale, so two clients with different resolutions
    // can get different numbers for the same parameter.
    return accessor.parameter->getRatio(reply, resolutionOf(accessor), userId, index, x, y);
}

// Reads the same target as the plain get, but asks for the parameter's text form.
int32_t OscServerCommandGETT::run(uint8_t userId, const OscCommandData& data, const OscArgs& args,
                                  OscInfoAccessor& accessor, OscArgs& reply) {
    uint32_t index = 0, x = 0, y = 0;
    const int32_t rc = parameterTarget(data, args, accessor, false, index, x, y);
    if (rc < 0) return rc;
    return accessor.parameter->getText(reply, userId, index, x, y);
}

int32_t OscServerCommandSET::run(uint8_t userId, const OscCommandData& data, const OscArgs& args,
                                 OscInfoAccessor& accessor, OscArgs& reply) {
    uint32_t index = 0, x = 0, y = 0;
    int32_t rc = parameterTarget(data, args, accessor, true, index, x, y);
    if (rc < 0) return rc;
    // All arguments go to the parameter in one call, which alone judges their types and their
    // number; here only an empty list has been refused.
    rc = accessor.parameter->setValue(userId, index, x, y, args);
    if (rc < 0) return rc;
    // The reply is read back after the set, value before text, so it shows what the parameter
    // holds now and not what was sent. The results of these two reads are ignored: the set is
    // already done, and a failed read must not report it as refused.
    accessor.parameter->getValue(reply, userId, index, x, y);
    accessor.parameter->getText(reply, userId, index, x, y);
    return rc;
}

int32_t OscServerCommandSETN::run(uint8_t userId, const OscCommandData& data, const OscArgs& args,
                                  OscInfoAccessor& accessor, OscArgs& reply) {
    uint32_t index = 0, x = 0, y = 0;
    int32_t rc = parameterTarget(data, args, accessor, true, index, x, y);
    if (rc < 0) return rc;
    // Taken once and used for the limit, the set and the read back, so all three work on the same
    // scale.
    const uint32_t resolution = resolutionOf(accessor);
    // The highest valid ratio is resolution - 1: 127 for a resolution of 128. Zero is handled
    // apart because 0 - 1 would wrap to 4294967295, and the cap at 0x7FFFFFFF keeps the result
    // within int32_t.
    const int32_t top = resolution == 0 ? 0 : (int32_t)((resolution - 1) > 0x7FFFFFFFu ? 0x7FFFFFFFu : resolution - 1);
    bool clipped = false;
    OscArgs ratios;
    // Out-of-range ratios are moved to the nearest end instead of failing the command. With a
    // resolution of 128, the arguments 200, -3 and 64 are set as 127, 0 and 64.
    for (const KVariant& a : args) {
        int32_t v = a.toInt32();
        if (v < 0) {
            v = 0;
            clipped = true;
        } else if (v > top) {
            v = top;
            clipped = true;
        }
        ratios.push_back(KVariant(v));
    }
    rc = accessor.parameter->setRatio(userId, index, x, y, ratios, resolution);
    if (rc < 0) return rc;
    accessor.parameter->getRatio(reply, resolution, userId, index, x, y);
    accessor.parameter->getText(reply, userId, index, x, y);
    // Clipping takes the place of the parameter's success code, so the client learns that the
    // value set is not the one it sent. An error from setRatio has already returned above and is
    // never hidden by this.
    return clipped ? 1 : rc;
}

int32_t OscServerCommandSETR::run(uint8_t userId, const OscCommandData& data, const OscArgs& args,
                                  OscInfoAccessor& accessor, OscArgs& reply) {
    uint32_t index = 0, x = 0, y = 0;
    int32_t rc = parameterTarget(data, args, accessor, true, index, x, y);
    if (rc < 0) return rc;
    // The arguments are steps to move the parameter by, not new values, so the value read back
    // below is the only way the client learns where it ended up.
    rc = accessor.parameter->incDec(userId, index, x, y, args, 0, 0);
    if (rc < 0) return rc;
    accessor.parameter->getValue(reply, userId, index, x, y);
    accessor.parameter->getText(reply, userId, index, x, y);
    return rc;
}

int32_t OscServerCommandSETT::run(uint8_t userId, const OscCommandData& data, const OscArgs& args,
                                  OscInfoAccessor& accessor, OscArgs& reply) {
    uint32_t index = 0, x = 0, y = 0;
    int32_t rc = parameterTarget(data, args, accessor, true, index, x, y);
    if (rc < 0) return rc;
    rc = accessor.parameter->setText(userId, index, x, y, args);
    if (rc < 0) return rc;
    // Unlike the other set commands, this one answers with the text alone.
    accessor.parameter->getText(reply, userId, index, x, y);
    return rc;
}

// Gives the number of parameter addresses; a client can use it to know how many indexes to ask the
// info command about.
int32_t OscServerCommandPRMNUM::run(uint8_t, const OscCommandData&, const OscArgs&, OscInfoAccessor& accessor,
                                    OscArgs& reply) {
    if (accessor.parameter == nullptr) return OSC_E_INTERNAL;
    reply.push_back(KVariant((int)accessor.parameter->getAddressNum()));
    return 0;
}

int32_t OscServerCommandPRMINFO::run(uint8_t, const OscCommandData&, const OscArgs& args,
                                     OscInfoAccessor& accessor, OscArgs& reply) {
    if (args.empty()) return OSC_E_INVALID_ARGUMENT;
    if (accessor.parameter == nullptr) return OSC_E_INTERNAL;
    const uint32_t index = args[0].toUInt32();
    std::vector<OscAddressAttrib> attribs;
    // One index can yield several attribute records. An index the parameter refuses returns its
    // code with nothing in the reply.
    const int32_t rc = accessor.parameter->getAttrib(attribs, index);
    if (rc < 0) return rc;
    // Each record adds twelve values, so two records give a flat reply of 24 with no separator;
    // the index is repeated at the head of each group. Adding or moving a value here changes the
    // layout clients have to read by position.
    for (const OscAddressAttrib& a : attribs) {
        reply.push_back(KVariant((int)index));
        reply.push_back(oscText(a.address));
        reply.push_back(KVariant((int)a.xnum));
        reply.push_back(KVariant((int)a.ynum));
        reply.push_back(KVariant(a.min));
        reply.push_back(KVariant(a.max));
        reply.push_back(a.defaultValue);
        // A parameter without a unit sends an empty text, which keeps the values after it in their
        // places and spares oscText a null pointer.
        reply.push_back(oscText(a.unit != nullptr ? a.unit : "", kPrmInfoUnitMax));
        reply.push_back(oscText(a.typeToString()));
        reply.push_back(oscText(a.uiTypeToString()));
        reply.push_back(oscText(a.accessToString()));
        reply.push_back(KVariant(a.scaling));
    }
    return rc;
}

// ---- meter commands ---------------------------------------------------------

int32_t OscServerCommandMTRNUM::run(uint8_t, const OscCommandData&, const OscArgs&, OscInfoAccessor& accessor,
                                    OscArgs& reply) {
    if (accessor.meter == nullptr) return OSC_E_INTERNAL;
    reply.push_back(KVariant((int)accessor.meter->getAddressNum()));
    return 0;
}

int32_t OscServerCommandMTRINFO::run(uint8_t, const OscCommandData&, const OscArgs& args,
                                     OscInfoAccessor& accessor, OscArgs& reply) {
    // The type is checked here, while the parameter info command converts whatever it is given. A
    // text in place of the index is therefore refused before the meter is asked.
    if (!argIsInteger(args, 0)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.meter == nullptr) return OSC_E_INTERNAL;
    OscMeterAttrib attrib;
    const int32_t rc = accessor.meter->getAttrib(attrib, args[0].toUInt32());
    if (rc < 0) return rc;
    // The client's own index argument is echoed, followed by the address, the count and the type,
    // the two texts cut to their limits.
    reply.push_back(args[0]);
    reply.push_back(oscText(attrib.address, kMtrInfoAddressMax));
    reply.push_back(KVariant((int)attrib.num));
    reply.push_back(oscText(attrib.typeToString(), kMtrInfoTypeMax));
    return rc;
}

// Looks the meter up by address and records the start, with the first argument, in the client's
// session. Because that state belongs to the session, starting a meter for one client does not
// start it for another. No reply values are added.
int32_t OscServerCommandMTRSTART::run(uint8_t, const OscCommandData& data, const OscArgs& args,
                                      OscInfoAccessor& accessor, OscArgs&) {
    if (!argIsInteger(args, 0)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.meter == nullptr || accessor.session == nullptr) return OSC_E_INTERNAL;
    uint32_t meterIndex = 0;
    // Meters have an address lookup of their own, so a parameter address means nothing here unless
    // the meter object knows it too.
    if (accessor.meter->getIndexFromAddress(meterIndex, data.address) < 0) return OSC_E_UNKNOWN_ADDRESS;
    return accessor.session->setMeterStart(meterIndex, args[0].toUInt32());
}

// Undoes a start for this client only. It needs no arguments and ignores any that are sent.
int32_t OscServerCommandMTRSTOP::run(uint8_t, const OscCommandData& data, const OscArgs&, OscInfoAccessor& accessor,
                                     OscArgs&) {
    if (accessor.meter == nullptr || accessor.session == nullptr) return OSC_E_INTERNAL;
    uint32_t meterIndex = 0;
    if (accessor.meter->getIndexFromAddress(meterIndex, data.address) < 0) return OSC_E_UNKNOWN_ADDRESS;
    return accessor.session->setMeterStop(meterIndex);
}

// ---- snapshot commands ------------------------------------------------------

int32_t OscServerCommandSSNUM_EX::run(uint8_t, const OscCommandData&, const OscArgs& args,
                                      OscInfoAccessor& accessor, OscArgs& reply) {
    if (!argIsString(args, 0)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.parameter == nullptr) return OSC_E_INTERNAL;
    // The count has no error form, so a category the parameter does not know is not refused here;
    // the client gets whatever count came back.
    const uint32_t count = accessor.parameter->getSnapshotNum(oscTextOf(args[0]));
    reply.push_back(args[0]);
    reply.push_back(KVariant((int)count));
    return 0;
}

int32_t OscServerCommandSSINFO_EX::run(uint8_t, const OscCommandData&, const OscArgs& args,
                                       OscInfoAccessor& accessor, OscArgs& reply) {
    if (!argIsString(args, 0) || !argIsInteger(args, 1)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.parameter == nullptr) return OSC_E_INTERNAL;
    OscSnapshotAttrib attrib;
    const int32_t rc = accessor.parameter->getSnapshotAttrib(attrib, oscTextOf(args[0]), args[1].toUInt32());
    if (rc < 0) return rc;
    reply.push_back(args[0]);
    // The number is sent as a plain integer made from the argument, not as a copy of the argument
    // itself.
    reply.push_back(KVariant(args[1].toInt32()));
    appendSnapshotAttrib(reply, attrib);
    return rc;
}

// The same lookup by name: the second argument must be text, which selects the other overload of
// getSnapshotAttrib.
int32_t OscServerCommandSSINFOT_EX::run(uint8_t, const OscCommandData&, const OscArgs& args,
                                        OscInfoAccessor& accessor, OscArgs& reply) {
    if (!argIsString(args, 0) || !argIsString(args, 1)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.parameter == nullptr) return OSC_E_INTERNAL;
    OscSnapshotAttrib attrib;
    const int32_t rc = accessor.parameter->getSnapshotAttrib(attrib, oscTextOf(args[0]), oscTextOf(args[1]));
    if (rc < 0) return rc;
    reply.push_back(args[0]);
    reply.push_back(args[1]);
    appendSnapshotAttrib(reply, attrib);
    return rc;
}

int32_t OscServerCommandSSCURRENT_EX::run(uint8_t, const OscCommandData&, const OscArgs& args,
                                          OscInfoAccessor& accessor, OscArgs& reply) {
    if (!argIsString(args, 0)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.parameter == nullptr) return OSC_E_INTERNAL;
    uint32_t number = 0;
    bool modified = false;
    // The number and the modified flag are filled by the call and are used only when it did not
    // fail.
    const int32_t rc = accessor.parameter->getCurrentSnapshot(number, modified, oscTextOf(args[0]));
    if (rc < 0) return rc;
    reply.push_back(args[0]);
    reply.push_back(KVariant((int)number));
    // The flag goes out as a word, "modified" or "unmodified", in the same third place as in the
    // form by name.
    reply.push_back(oscText(modifiedWord(modified)));
    return rc;
}

// The form that answers with the snapshot's name in place of its number.
int32_t OscServerCommandSSCURRENTT_EX::run(uint8_t, const OscCommandData&, const OscArgs& args,
                                           OscInfoAccessor& accessor, OscArgs& reply) {
    if (!argIsString(args, 0)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.parameter == nullptr) return OSC_E_INTERNAL;
    std::string name;
    bool modified = false;
    const int32_t rc = accessor.parameter->getCurrentSnapshot(name, modified, oscTextOf(args[0]));
    if (rc < 0) return rc;
    reply.push_back(args[0]);
    reply.push_back(oscText(name));
    reply.push_back(oscText(modifiedWord(modified)));
    return rc;
}

int32_t OscServerCommandSSRECALL_EX::run(uint8_t userId, const OscCommandData&, const OscArgs& args,
                                         OscInfoAccessor& accessor, OscArgs& reply) {
    if (!argIsString(args, 0) || !argIsInteger(args, 1)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.parameter == nullptr) return OSC_E_INTERNAL;
    // The user id goes along so that the parameter knows which client asked for the recall. The
    // echo below confirms the request only; it is not read back from the parameter.
    const int32_t rc = accessor.parameter->recallSnapshot(userId, oscTextOf(args[0]), args[1].toUInt32());
    if (rc < 0) return rc;
    reply.push_back(args[0]);
    reply.push_back(args[1]);
    return rc;
}

int32_t OscServerCommandSSRECALLT_EX::run(uint8_t userId, const OscCommandData&, const OscArgs& args,
                                          OscInfoAccessor& accessor, OscArgs& reply) {
    if (!argIsString(args, 0) || !argIsString(args, 1)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.parameter == nullptr) return OSC_E_INTERNAL;
    // Text as the second argument picks the overload that recalls by name, and a number here has
    // already been refused rather than converted.
    const int32_t rc = accessor.parameter->recallSnapshot(userId, oscTextOf(args[0]), oscTextOf(args[1]));
    if (rc < 0) return rc;
    reply.push_back(args[0]);
    reply.push_back(args[1]);
    return rc;
}

int32_t OscServerCommandSSUPDATE_EX::run(uint8_t userId, const OscCommandData&, const OscArgs& args,
                                         OscInfoAccessor& accessor, OscArgs& reply) {
    if (!argIsString(args, 0) || !argIsInteger(args, 1)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.parameter == nullptr) return OSC_E_INTERNAL;
    // Follows the same steps as the recall, but calls updateSnapshot. The parameter's code is
    // passed on, so a positive one reaches the caller.
    const int32_t rc = accessor.parameter->updateSnapshot(userId, oscTextOf(args[0]), args[1].toUInt32());
    if (rc < 0) return rc;
    reply.push_back(args[0]);
    reply.push_back(args[1]);
    return rc;
}

// Update by name; both arguments must be text, and they are echoed only once the parameter has
// accepted them.
int32_t OscServerCommandSSUPDATET_EX::run(uint8_t userId, const OscCommandData&, const OscArgs& args,
                                          OscInfoAccessor& accessor, OscArgs& reply) {
    if (!argIsString(args, 0) || !argIsString(args, 1)) return OSC_E_INVALID_ARGUMENT;
    if (accessor.parameter == nullptr) return OSC_E_INTERNAL;
    const int32_t rc = accessor.parameter->updateSnapshot(userId, oscTextOf(args[0]), oscTextOf(args[1]));
    if (rc < 0) return rc;
    reply.push_back(args[0]);
    reply.push_back(args[1]);
    return rc;
}

// ---- the command objects ----------------------------------------------------

namespace {
OscServerCommandDEVINFO g_oscDevInfo;
OscServerCommandDEVSTATUS g_oscDevStatus;
OscServerCommandDEVMODE g_oscDevMode;
OscServerCommandEVENT g_oscEvent;
OscServerCommandIDENTIFY g_oscIdentify;
OscServerCommandLISTITEMNUM g_oscListItemNum;
OscServerCommandLISTITEM g_oscListItem;
OscServerCommandKEEPALIVE g_oscKeepAlive;
OscServerCommandSCPMODE g_oscScpMode;
OscServerCommandGET g_oscGet;
OscServerCommandGETN g_oscGetN;
OscServerCommandGETT g_oscGetT;
OscServerCommandSET g_oscSet;
OscServerCommandSETN g_oscSetN;
OscServerCommandSETR g_oscSetR;
OscServerCommandSETT g_oscSetT;
OscServerCommandPRMNUM g_oscPrmNum;
OscServerCommandPRMINFO g_oscPrmInfo;
OscServerCommandMTRNUM g_oscMtrNum;
OscServerCommandMTRINFO g_oscMtrInfo;
OscServerCommandMTRSTART g_oscMtrStart;
OscServerCommandMTRSTOP g_oscMtrStop;
OscServerCommandSSNUM_EX g_oscSsNum;
OscServerCommandSSINFO_EX g_oscSsInfo;
OscServerCommandSSINFOT_EX g_oscSsInfoT;
OscServerCommandSSCURRENT_EX g_oscSsCurrent;
OscServerCommandSSCURRENTT_EX g_oscSsCurrentT;
OscServerCommandSSRECALL_EX g_oscSsRecall;
OscServerCommandSSRECALLT_EX g_oscSsRecallT;
OscServerCommandSSUPDATE_EX g_oscSsUpdate;
OscServerCommandSSUPDATET_EX g_oscSsUpdateT;

// The only list of the commands handed out: an object defined above but not entered here cannot be
// found through oscServerCommands, so a new command needs both. The entries are addresses of
// objects with static storage, so nobody has to free them.
OscServerCommand* const g_oscCommandTable[] = {
    &g_oscDevInfo,  &g_oscDevStatus, &g_oscDevMode,   &g_oscEvent,      &g_oscIdentify,   &g_oscListItemNum,
    &g_oscListItem, &g_oscKeepAlive, &g_oscScpMode,   &g_oscGet,        &g_oscGetN,       &g_oscGetT,
    &g_oscSet,      &g_oscSetN,      &g_oscSetR,      &g_oscSetT,       &g_oscPrmNum,     &g_oscPrmInfo,
    &g_oscMtrNum,   &g_oscMtrInfo,   &g_oscMtrStart,  &g_oscMtrStop,    &g_oscSsNum,      &g_oscSsInfo,
    &g_oscSsInfoT,  &g_oscSsCurrent, &g_oscSsCurrentT, &g_oscSsRecall,  &g_oscSsRecallT,  &g_oscSsUpdate,
    &g_oscSsUpdateT,
};
}  // namespace

// The count is worked out from the table's size, so it follows when an entry is added or removed.
// The caller gets the table itself, not a copy, and must stay below count because no null entry
// marks the end.
OscServerCommand* const* oscServerCommands(size_t& count) {
    count = sizeof(g_oscCommandTable) / sizeof(g_oscCommandTable[0]);
    return g_oscCommandTable;
}

}  // namespace KOSC
