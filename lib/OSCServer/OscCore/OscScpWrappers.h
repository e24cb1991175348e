// The OSC providers over the console's SCP models, so that OSC commands reach
// exactly what the SCP server serves, and the SCP callbacks back into the OSC
// server. Texts go to SCP one byte a character (0x80 and above as U+FFFD)
// and come back one character a byte (above 0x7F as a blank), cut to the
// lengths the OSC side has room for.
#ifndef OSCCORE_OSCSCPWRAPPERS_H
#define OSCCORE_OSCSCPWRAPPERS_H

#include <stdint.h>
#include <wchar.h>

#include <string>

#include "OSCServer/OscCore/OscProviders.h"
#include "SCP/ScpInterfaces.h"

namespace KOSC {

// Receives the SCP model's device events and holds the OSC callback they are meant for. It is no
// more than a forwarder with one pointer, so it has to live for as long as the SCP side may call
// it.
class ScpDeviceCallbackWrapper : public SCP::IScpDeviceCallback {
public:
    explicit ScpDeviceCallbackWrapper(IOscDeviceCallback* target) : m_pTarget(target) {}
    // Clears the pointer and frees nothing: the target belongs to whoever passed it in, such as an
    // OscServer handing itself to the provider's initialize.
    ~ScpDeviceCallbackWrapper() override { m_pTarget = nullptr; }
    int32_t onDeviceStatusChanged(const wchar_t* tag, const wchar_t* data) override;

private:
    IOscDeviceCallback* m_pTarget;
};

class ScpParameterCallbackWrapper : public SCP::IScpParameterCallback {
public:
    explicit ScpParameterCallbackWrapper(IOscParameterCallback* target) : m_pTarget(target) {}
    ~ScpParameterCallbackWrapper() override { m_pTarget = nullptr; }
    // With OscServer as the target this sends nothing to clients, it only runs the server's wakeup
    // function. The messages are queued by onFoundDirty.
    int32_t onParameterChanged(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) override;
    int32_t onFoundDirty(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) override;
    int32_t onFoundDirtyWithTarget(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) override;
    // The server reads the snapshot's name itself: only the category goes on.
    int32_t onSnapshotChanged(uint8_t factor, const SCP::ScpString& category, uint32_t index,
                              const SCP::ScpString& name, SSChangeReason reason) override;

private:
    IOscParameterCallback* m_pTarget;
};

// Has two links to keep in step: the delegate for calls down into SCP, and the callback wrapper
// for events coming back up.
class OscScpDeviceControllerWrapper : public OscDeviceController {
public:
    explicit OscScpDeviceControllerWrapper(SCP::ScpDeviceController* delegate) : m_pDelegate(delegate) {}
    ~OscScpDeviceControllerWrapper() override;
    // Not copyable, because a copy would hold the same raw callback wrapper pointer and two
    // objects would then answer for one wrapper.
    OscScpDeviceControllerWrapper(const OscScpDeviceControllerWrapper&) = delete;
    OscScpDeviceControllerWrapper& operator=(const OscScpDeviceControllerWrapper&) = delete;
    // Swaps the pointer and nothing more: the former delegate is not freed, and the callback
    // wrapper is not handed to the new one here.
    void setDelegate(SCP::ScpDeviceController* delegate) { m_pDelegate = delegate; }

    // OscServer::initialize calls this with the server itself each time it has bound its socket,
    // so it can come more than once for the same object.
    int32_t initialize(IOscDeviceCallback* callback) override;
    int32_t getDeviceInfo(std::string& out, const std::string& key) override;
    int32_t getDeviceStatus(std::string& out, const std::string& key) override;
    int32_t changeDeviceMode(const std::string& mode) override;
    // The string arguments, at most 8 of 32 characters, as the event's texts.
    int32_t runEvent(uint8_t factor, const std::string& eventId, const OscArgs& arguments) override;
    int32_t getListItemNum(const std::string& listName, uint32_t& count, uint32_t& head, uint32_t& tail) override;
    int32_t getListItem(const std::string& listName, uint32_t index, KVariant& value, bool& modified) override;
    int32_t runIdentify(uint32_t seconds) override;

private:
    SCP::ScpDeviceController* m_pDelegate;
    // Null after construction, since the constructor is given no callback to wrap; one first
    // arrives with initialize.
    ScpDeviceCallbackWrapper* m_pCallbackWrapper = nullptr;
};

// Unlike the other two wrappers this one takes no callback: the server looks for due meters from
// its own timer. With nothing to wrap, it needs no destructor of its own and does not free the
// delegate.
class OscScpMeterWrapper : public OscMeter {
public:
    explicit OscScpMeterWrapper(SCP::ScpMeter* delegate) : m_pDelegate(delegate) {}
    void setDelegate(SCP::ScpMeter* delegate) { m_pDelegate = delegate; }

    int32_t initialize() override;
    int32_t getIndexFromAddress(uint32_t& index, const std::string& address) override;
    int32_t getAddress(std::string& out, uint32_t index) override;
    // The server reads this while initializing and hands the count to each client session, so a
    // count that changes later is not passed on until the next initialize.
    uint32_t getAddressNum() override;
    // Hands out a pointer and a length instead of filling a buffer of the caller's, so the caller
    // brings no storage.
    int32_t getMeters(const uint8_t*& data, uint32_t& length, uint32_t index) override;
    int32_t getAttrib(OscMeterAttrib& attrib, uint32_t index) override;

private:
    SCP::ScpMeter* m_pDelegate;
};

// Values are reached by address index with x and y, snapshots by number or by name. The two
// snapshot families are overloads told apart only by argument type.
class OscScpParameterWrapper : public OscParameter {
public:
    explicit OscScpParameterWrapper(SCP::ScpParameter* delegate) : m_pDelegate(delegate) {}
    ~OscScpParameterWrapper() override;
    OscScpParameterWrapper(const OscScpParameterWrapper&) = delete;
    OscScpParameterWrapper& operator=(const OscScpParameterWrapper&) = delete;
    void setDelegate(SCP::ScpParameter* delegate) { m_pDelegate = delegate; }

    int32_t initialize(IOscParameterCallback* callback) override;
    int32_t getIndexFromAddress(uint32_t& index, const std::string& address) override;
    int32_t getAddress(std::string& out, uint32_t index) override;
    uint32_t getAddressNum() override;
    int32_t setAddressNum(uint32_t count) override;
    int32_t setValue(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const OscArgs& values) override;
    int32_t setRatio(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const OscArgs& values,
                     uint32_t resolution) override;
    int32_t incDec(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const OscArgs& values, uint32_t a,
                   uint32_t b) override;
    int32_t setText(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const OscArgs& values) override;
    int32_t setAttrib(std::vector<OscAddressAttrib>& attribs, uint32_t index) override;
    int32_t getValue(OscArgs& values, uint8_t factor, uint32_t index, uint32_t x, uint32_t y) override;
    int32_t getRatio(OscArgs& values, uint32_t resolution, uint8_t factor, uint32_t index, uint32_t x,
                     uint32_t y) override;
    int32_t getText(OscArgs& values, uint8_t factor, uint32_t index, uint32_t x, uint32_t y) override;
    // OscServer::shouldNotifyRaw searches these for a binary or string type, to decide whether a
    // client on normalized values gets the raw one all the same. A list left empty means it does
    // not.
    int32_t getAttrib(std::vector<OscAddressAttrib>& attribs, uint32_t index) override;
    int32_t checkDirty(uint32_t& count) override;
    uint32_t getSnapshotNum(const std::string& category) override;
    int32_t setSnapshotNum(const std::string& category, uint32_t count) override;
    // The server takes numberText from the result as the snapshot's name. To find a name it calls
    // this for 0 up to getSnapshotNum - 1, so with 300 snapshots one notification can cost 300
    // calls.
    int32_t getSnapshotAttrib(OscSnapshotAttrib& attrib, const std::string& category, uint32_t number) override;
    int32_t setSnapshotAttrib(const OscSnapshotAttrib& attrib, const std::string& category, uint32_t number,
                              uint8_t factor) override;
    int32_t getCurrentSnapshot(uint32_t& number, bool& modified, const std::string& category) override;
    int32_t setCurrentSnapshot(uint32_t& number, bool modified, uint8_t factor, const std::string& category) override;
    int32_t recallSnapshot(uint8_t factor, const std::string& category, uint32_t number) override;
    int32_t updateSnapshot(uint8_t factor, const std::string& category, uint32_t number) override;
    int32_t getSnapshotAttrib(OscSnapshotAttrib& attrib, const std::string& category,
                              const std::string& name) override;
    using OscParameter::setSnapshotAttrib;
    int32_t getCurrentSnapshot(std::string& name, bool& modified, const std::string& category) override;
    int32_t setCurrentSnapshot(const std::string& name, bool modified, uint8_t factor,
                               const std::string& category) override;
    int32_t recallSnapshot(uint8_t factor, const std::string& category, const std::string& name) override;
    int32_t updateSnapshot(uint8_t factor, const std::string& category, const std::string& name) override;
    // A new virtual, not an override: it takes the attributes by non-const reference. The
    // using-declaration above keeps the base's overloads visible, which the ones declared in this
    // class would otherwise hide.
    virtual int32_t setSnapshotAttrib(OscSnapshotAttrib& attrib, const std::string& category, const std::string& name,
                                      uint8_t flag);

    // A quoted name read as written: outside quotes characters stand, a
    // quote starts over, and inside "\" escapes the next one.
    int32_t decodeEscapeSequence(std::string& out, const std::string& in) const;

private:
    SCP::ScpParameter* m_pDelegate;
    // Null until there is a callback to wrap. It is a raw pointer, which is why copying is ruled
    // out above.
    ScpParameterCallbackWrapper* m_pCallbackWrapper = nullptr;
};

// Decimal digits only, read as unsigned; 0 or 0x80000000.
int32_t stringToIndex(unsigned int& index, const std::string& text);
int32_t indexToString(std::string& text, unsigned int index);

}  // namespace KOSC

#endif
