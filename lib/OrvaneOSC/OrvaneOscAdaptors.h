// The console's OSC providers: each holds the OSC-SCP wrapper over the SCP
// object the OSC thread owns (device controller, parameter model, meter map)
// and forwards to it, so OSC reaches the same models as SCP.
#ifndef ORVANEOSC_ORVANEOSCADAPTORS_H
#define ORVANEOSC_ORVANEOSCADAPTORS_H

#include <stdint.h>

#include <string>
#include <vector>

#include "OSCServer/OscCore/OscScpWrappers.h"
#include "SCPMMS/scpmms_ScpParameter.h"

namespace ORVANE {

// The store factors of the OSC clients: user ids 1 to 4 as 234 to 237, apart
// from SCP's sessions (224 and up), which SCP reads back as no session of
// its own; every other factor names no OSC client.
class OrvaneOscFactorConverter : public SCPMMS::IFactorConverter {
public:
    // The lowest of the four factors; user ids count from 1, hence the offsets by one in both
    // conversions.
    static constexpr uint8_t FIRST_FACTOR = 234;
    static constexpr uint8_t CLIENT_NUM = 4;
    // The answer of both conversions when there is no match, so it stands for no factor in one and
    // for no user id in the other. It lies outside both 1 to 4 and 234 to 237.
    static constexpr uint8_t NO_CLIENT = 255;
    // User 1 gives 234 - 1 + 1 = 234 and user 4 gives 237. User 0 and user 5 fall outside the
    // range and give 255, so a wrong id cannot land on another client's factor.
    uint8_t scp2mms(uint8_t userId) override {
        return userId >= 1 && userId <= CLIENT_NUM ? (uint8_t)(FIRST_FACTOR - 1 + userId) : NO_CLIENT;
    }
    // The reverse of scp2mms: 234 gives 1 and 237 gives 4. A factor of 224 or 238 gives 255. The
    // range test comes first because the subtraction would wrap for smaller factors once cast to
    // uint8_t.
    uint8_t mms2scp(uint8_t factor) override {
        return factor >= FIRST_FACTOR && factor < FIRST_FACTOR + CLIENT_NUM ? (uint8_t)(factor - FIRST_FACTOR + 1)
                                                                             : NO_CLIENT;
    }
};

// Keeps no state beside the wrapper. Result codes go back as the wrapper gives them, so an error
// reaches the OSC side unchanged.
class OrvaneOscDeviceController : public KOSC::OscDeviceController {
public:
    explicit OrvaneOscDeviceController(SCP::ScpDeviceController* controller) : m_Wrapper(controller) {}
    // The callback is handed on and not kept here.
    int32_t initialize(KOSC::IOscDeviceCallback* callback) override { return m_Wrapper.initialize(callback); }
    int32_t getDeviceInfo(std::string& out, const std::string& key) override {
        // Emptied first, so that text from an earlier call is not taken for an answer if the
        // wrapper fails without writing.
        out.clear();
        return m_Wrapper.getDeviceInfo(out, key);
    }
    int32_t getDeviceStatus(std::string& out, const std::string& key) override {
        // Emptied for the same reason as in getDeviceInfo.
        out.clear();
        return m_Wrapper.getDeviceStatus(out, key);
    }
    int32_t changeDeviceMode(const std::string& mode) override { return m_Wrapper.changeDeviceMode(mode); }
    // The factor goes on as it came; no conversion between user id and factor happens at this
    // level.
    int32_t runEvent(uint8_t factor, const std::string& eventId, const KOSC::OscArgs& arguments) override {
        return m_Wrapper.runEvent(factor, eventId, arguments);
    }
    // Unlike the text getters, the three outputs are not reset here: read them only after a
    // successful result.
    int32_t getListItemNum(const std::string& listName, uint32_t& count, uint32_t& head, uint32_t& tail) override {
        return m_Wrapper.getListItemNum(listName, count, head, tail);
    }
    int32_t getListItem(const std::string& listName, uint32_t index, KVariant& value, bool& modified) override {
        return m_Wrapper.getListItem(listName, index, value, modified);
    }
    int32_t runIdentify(uint32_t seconds) override { return m_Wrapper.runIdentify(seconds); }

private:
    KOSC::OscScpDeviceControllerWrapper m_Wrapper;
};

// Forwards to the meter wrapper in the same way. Addresses are first turned into an index, and the
// other calls work on that index.
class OrvaneOscMeter : public KOSC::OscMeter {
public:
    explicit OrvaneOscMeter(SCP::ScpMeter* meter) : m_Wrapper(meter) {}
    int32_t initialize() override { return m_Wrapper.initialize(); }
    int32_t getIndexFromAddress(uint32_t& index, const std::string& address) override {
        // Gives the caller a defined index even when the lookup fails. The result code, not the 0,
        // tells whether the address was found.
        index = 0;
        return m_Wrapper.getIndexFromAddress(index, address);
    }
    int32_t getAddress(std::string& out, uint32_t index) override { return m_Wrapper.getAddress(out, index); }
    uint32_t getAddressNum() override { return m_Wrapper.getAddressNum(); }
    // Passes out a pointer and a length; nothing is copied at this level, so the caller gets no
    // buffer of its own to keep or free.
    int32_t getMeters(const uint8_t*& data, uint32_t& length, uint32_t index) override {
        return m_Wrapper.getMeters(data, length, index);
    }
    int32_t getAttrib(KOSC::OscMeterAttrib& attrib, uint32_t index) override {
        return m_Wrapper.getAttrib(attrib, index);
    }

private:
    KOSC::OscScpMeterWrapper m_Wrapper;
};

// Counts, snapshot attributes and the current snapshot are not written over
// OSC: those keep the base's null behaviour.
class OrvaneOscParameter : public KOSC::OscParameter {
public:
    // The calls that are not overridden below are the ones that stay with the base; adding an
    // override here is what would open one of them to OSC.
    explicit OrvaneOscParameter(SCP::ScpParameter* parameter) : m_Wrapper(parameter) {}
    int32_t initialize(KOSC::IOscParameterCallback* callback) override { return m_Wrapper.initialize(callback); }
    int32_t getIndexFromAddress(uint32_t& index, const std::string& address) override {
        // Reset before the lookup as in the meter adaptor, so a failed search does not leave an
        // index from an earlier call.
        index = 0;
        return m_Wrapper.getIndexFromAddress(index, address);
    }
    int32_t getAddress(std::string& out, uint32_t index) override { return m_Wrapper.getAddress(out, index); }
    uint32_t getAddressNum() override { return m_Wrapper.getAddressNum(); }
    // The writing calls take the factor first and the values after the position; the reading calls
    // below take the values first, as their output.
    int32_t setValue(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const KOSC::OscArgs& values) override {
        return m_Wrapper.setValue(factor, index, x, y, values);
    }
    // The resolution comes last here but second in getRatio. All of these are plain integers, so a
    // swapped pair would compile without an error.
    int32_t setRatio(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const KOSC::OscArgs& values,
                     uint32_t resolution) override {
        return m_Wrapper.setRatio(factor, index, x, y, values, resolution);
    }
    // Both a and b are uint32_t and are handed on in the order received; swapping them would go
    // unnoticed by the compiler.
    int32_t incDec(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const KOSC::OscArgs& values, uint32_t a,
                   uint32_t b) override {
        return m_Wrapper.incDec(factor, index, x, y, values, a, b);
    }
    int32_t setText(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const KOSC::OscArgs& values) override {
        return m_Wrapper.setText(factor, index, x, y, values);
    }
    // The list is not const: the wrapper may change the caller's entries, so they need not be the
    // same after the call.
    int32_t setAttrib(std::vector<KOSC::OscAddressAttrib>& attribs, uint32_t index) override {
        return m_Wrapper.setAttrib(attribs, index);
    }
    int32_t getValue(KOSC::OscArgs& values, uint8_t factor, uint32_t index, uint32_t x, uint32_t y) override {
        return m_Wrapper.getValue(values, factor, index, x, y);
    }
    // The resolution stands before the factor, unlike in setRatio. Passing it in the factor's
    // place would cut it to 8 bits.
    int32_t getRatio(KOSC::OscArgs& values, uint32_t resolution, uint8_t factor, uint32_t index, uint32_t x,
                     uint32_t y) override {
        return m_Wrapper.getRatio(values, resolution, factor, index, x, y);
    }
    int32_t getText(KOSC::OscArgs& values, uint8_t factor, uint32_t index, uint32_t x, uint32_t y) override {
        return m_Wrapper.getText(values, factor, index, x, y);
    }
    int32_t getAttrib(std::vector<KOSC::OscAddressAttrib>& attribs, uint32_t index) override {
        return m_Wrapper.getAttrib(attribs, index);
    }
    int32_t checkDirty(uint32_t& count) override { return m_Wrapper.checkDirty(count); }
    // From here on a snapshot is addressed by category plus either a number or a name. Both forms
    // are separate overloads in the wrapper, and the argument's type picks the one that runs.
    uint32_t getSnapshotNum(const std::string& category) override { return m_Wrapper.getSnapshotNum(category); }
    int32_t getSnapshotAttrib(KOSC::OscSnapshotAttrib& attrib, const std::string& category, uint32_t number) override {
        return m_Wrapper.getSnapshotAttrib(attrib, category, number);
    }
    // The overloads of this call differ in the output: a uint32_t asks for the number, a
    // std::string for the name.
    int32_t getCurrentSnapshot(uint32_t& number, bool& modified, const std::string& category) override {
        return m_Wrapper.getCurrentSnapshot(number, modified, category);
    }
    int32_t recallSnapshot(uint8_t factor, const std::string& category, uint32_t number) override {
        return m_Wrapper.recallSnapshot(factor, category, number);
    }
    int32_t updateSnapshot(uint8_t factor, const std::string& category, uint32_t number) override {
        return m_Wrapper.updateSnapshot(factor, category, number);
    }
    // The name form of the lookup above; the name is passed on whole, without a length check or a
    // conversion to a number here.
    int32_t getSnapshotAttrib(KOSC::OscSnapshotAttrib& attrib, const std::string& category,
                              const std::string& name) override {
        return m_Wrapper.getSnapshotAttrib(attrib, category, name);
    }
    int32_t getCurrentSnapshot(std::string& name, bool& modified, const std::string& category) override {
        return m_Wrapper.getCurrentSnapshot(name, modified, category);
    }
    // A name made only of digits still goes to the name overload, since the choice is by type and
    // not by content.
    int32_t recallSnapshot(uint8_t factor, const std::string& category, const std::string& name) override {
        return m_Wrapper.recallSnapshot(factor, category, name);
    }
    int32_t updateSnapshot(uint8_t factor, const std::string& category, const std::string& name) override {
        return m_Wrapper.updateSnapshot(factor, category, name);
    }

private:
    KOSC::OscScpParameterWrapper m_Wrapper;
};

}  // namespace ORVANE

#endif
