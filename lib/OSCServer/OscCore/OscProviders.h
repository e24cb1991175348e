// What the OSC server knows of the console: three provider base classes with
// null behaviour (a product overrides what it offers) and the callbacks the
// server implements. Texts are 8-bit byte strings.
#ifndef OSCCORE_OSCPROVIDERS_H
#define OSCCORE_OSCPROVIDERS_H

#include <stdint.h>

#include <string>
#include <vector>

#include "OSCServer/OscCore/OscAttrib.h"
#include "OSCServer/OscCore/OscTypes.h"

namespace KOSC {

// 0 recall started, 1 recall finished, 2 stored, 3 edited, 4 project loaded.
enum SSChangeReason : uint32_t {
    // The SCP wrapper turns its own side's reason into this enum with a plain cast, so these
    // numbers have to agree with the SCP ones. Renumbering here would change the meaning of
    // forwarded snapshot events without a compile error.
    SS_RECALL_START = 0,
    SS_RECALL_END = 1,
    SS_STORED = 2,
    SS_EDITED = 3,
    SS_PROJECT_LOADED = 4,
};

// Implemented by the receiver of parameter events and handed to OscParameter::initialize. The
// provider base keeps the pointer but never deletes it, so the receiver has to stay alive as long
// as events can arrive.
class IOscParameterCallback {
public:
    virtual ~IOscParameterCallback() = default;
    virtual int32_t onParameterChanged(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) = 0;
    virtual int32_t onFoundDirty(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) = 0;
    virtual int32_t onFoundDirtyWithTarget(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) = 0;
    // The number and name forms are both pure, so an implementer has to supply both. The SCP
    // wrapper calls this number form and discards the second text it receives.
    virtual int32_t onSnapshotChanged(uint8_t factor, const std::string& category, uint32_t number,
                                      SSChangeReason reason) = 0;
    virtual int32_t onSnapshotChanged(uint8_t factor, const std::string& category, const std::string& name,
                                      SSChangeReason reason) = 0;
};

class IOscDeviceCallback {
public:
    virtual ~IOscDeviceCallback() = default;
    // The SCP wrapper passes pointers into strings local to its own call, so an implementer that
    // needs key or value afterwards has to copy them.
    virtual int32_t onDeviceStatusChanged(const char* key, const char* value) = 0;
};

// The callback pointer is private and set only by the base initialize, so an override that does
// not call the base leaves callback() null.
class OscDeviceController {
public:
    virtual ~OscDeviceController() = default;
    virtual int32_t initialize(IOscDeviceCallback* callback);
    virtual int32_t getDeviceInfo(std::string& out, const std::string& key);
    virtual int32_t getDeviceStatus(std::string& out, const std::string& key);
    virtual int32_t changeDeviceMode(const std::string& mode);
    virtual int32_t runEvent(uint8_t factor, const std::string& eventId, const OscArgs& arguments);
    // The base writes none of count, head and tail, so a caller that may meet the base sets them
    // beforehand.
    virtual int32_t getListItemNum(const std::string& listName, uint32_t& count, uint32_t& head, uint32_t& tail);
    virtual int32_t getListItem(const std::string& listName, uint32_t index, KVariant& value, bool& modified);
    virtual int32_t runIdentify(uint32_t seconds);

    IOscDeviceCallback* callback() const { return m_pCallback; }

private:
    IOscDeviceCallback* m_pCallback = nullptr;
};

// Meters are read by index: getIndexFromAddress turns an address into the index that getAddress,
// getMeters and getAttrib take. Unlike the other two providers this one has no callback, so meter
// data is fetched by calling.
class OscMeter {
public:
    virtual ~OscMeter() = default;
    virtual int32_t initialize();
    virtual int32_t getIndexFromAddress(uint32_t& index, const std::string& address);
    virtual int32_t getAddress(std::string& out, uint32_t index);
    virtual uint32_t getAddressNum();
    // `data` points at `length` meter bytes owned by the provider.
    virtual int32_t getMeters(const uint8_t*& data, uint32_t& length, uint32_t index);
    virtual int32_t getAttrib(OscMeterAttrib& attrib, uint32_t index);
};

// A parameter is named by an index plus x and y, a snapshot by its category plus a number or a
// name. The callback rule of OscDeviceController holds here too.
class OscParameter {
public:
    virtual ~OscParameter() = default;
    virtual int32_t initialize(IOscParameterCallback* callback);
    virtual int32_t getIndexFromAddress(uint32_t& index, const std::string& address);
    virtual int32_t getAddress(std::string& out, uint32_t index);
    virtual uint32_t getAddressNum();
    virtual int32_t setAddressNum(uint32_t count);
    // values is a list, yet the SCP wrapper uses just its first element and refuses an empty list;
    // the same goes for setRatio, incDec and setText.
    virtual int32_t setValue(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const OscArgs& values);
    virtual int32_t setRatio(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const OscArgs& values,
                             uint32_t resolution);
    virtual int32_t incDec(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const OscArgs& values,
                           uint32_t a, uint32_t b);
    virtual int32_t setText(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const OscArgs& values);
    virtual int32_t setAttrib(std::vector<OscAddressAttrib>& attribs, uint32_t index);
    // The base and the SCP wrapper both append here, so pass an empty list when the position of
    // the value matters.
    virtual int32_t getValue(OscArgs& values, uint8_t factor, uint32_t index, uint32_t x, uint32_t y);
    virtual int32_t getRatio(OscArgs& values, uint32_t resolution, uint8_t factor, uint32_t index, uint32_t x,
                             uint32_t y);
    virtual int32_t getText(OscArgs& values, uint8_t factor, uint32_t index, uint32_t x, uint32_t y);
    virtual int32_t getAttrib(std::vector<OscAddressAttrib>& attribs, uint32_t index);
    virtual int32_t checkDirty(uint32_t& count);
    virtual uint32_t getSnapshotNum(const std::string& category);
    virtual int32_t setSnapshotNum(const std::string& category, uint32_t count);
    virtual int32_t getSnapshotAttrib(OscSnapshotAttrib& attrib, const std::string& category, uint32_t number);
    virtual int32_t setSnapshotAttrib(const OscSnapshotAttrib& attrib, const std::string& category, uint32_t number,
                                      uint8_t factor);
    virtual int32_t getCurrentSnapshot(uint32_t& number, bool& modified, const std::string& category);
    // number is a reference so that a provider can write back to it, which means callers need a
    // variable and not a constant.
    virtual int32_t setCurrentSnapshot(uint32_t& number, bool modified, uint8_t factor, const std::string& category);
    virtual int32_t recallSnapshot(uint8_t factor, const std::string& category, uint32_t number);
    virtual int32_t updateSnapshot(uint8_t factor, const std::string& category, uint32_t number);
    // From here on the snapshot calls take a name in place of a number. By the C++ hiding rule, a
    // class that overrides one overload hides the others for calls made through its own type.
    virtual int32_t getSnapshotAttrib(OscSnapshotAttrib& attrib, const std::string& category,
                                      const std::string& name);
    virtual int32_t setSnapshotAttrib(const OscSnapshotAttrib& attrib, const std::string& category,
                                      const std::string& name);
    virtual int32_t getCurrentSnapshot(std::string& name, bool& modified, const std::string& category);
    virtual int32_t setCurrentSnapshot(const std::string& name, bool modified, uint8_t factor,
                                       const std::string& category);
    virtual int32_t recallSnapshot(uint8_t factor, const std::string& category, const std::string& name);
    virtual int32_t updateSnapshot(uint8_t factor, const std::string& category, const std::string& name);

    IOscParameterCallback* callback() const { return m_pCallback; }

private:
    IOscParameterCallback* m_pCallback = nullptr;
};

}  // namespace KOSC

#endif
