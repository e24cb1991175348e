// What a device implements to be served over SCP: its controller, its
// parameters and its meters, each with a do-nothing default for every
// operation, and the callbacks through which they report changes. Sessions are
// 0-based connection slots; x and y count from 0.
#ifndef SCP_SCPINTERFACES_H
#define SCP_SCPINTERFACES_H

#include <stdint.h>
#include <wchar.h>

#include "SCP/ScpAttrib.h"
#include "klib/KVariant.h"

namespace SCP {

class ScpUnicodeStringTable;

// A device controller announces status changes through this; ScpServer passes itself in and turns
// the call into notifications.
class IScpDeviceCallback {
public:
    virtual ~IScpDeviceCallback() = default;
    // ScpServer builds the message for each enabled session and, when one cannot be built or sent,
    // still goes on to the others; a nonzero result means at least one missed it.
    virtual int32_t onDeviceStatusChanged(const wchar_t* name, const wchar_t* status) = 0;
};

class IScpParameterCallback {
public:
    enum SSChangeReason : uint32_t { SS_RECALL = 0, SS_CURRENT = 1, SS_UPDATE = 2, SS_UPDATE_EDIT = 3 };
    virtual ~IScpParameterCallback() = default;
    // Goes to the application callback given to ScpServer, not to the sessions; telling those is
    // the work of the two dirty calls below.
    virtual int32_t onParameterChanged(uint8_t session, uint32_t index, uint32_t x, uint32_t y) = 0;
    // Leaves out originSession. A nonzero result can mean that no session was told because one
    // lacked send space, so the change has to be reported again. An originSession of 255 excludes
    // nobody, since ScpServer takes at most 127 sessions.
    virtual int32_t onFoundDirty(uint8_t originSession, uint32_t index, uint32_t x, uint32_t y) = 0;
    // Reaches the one named session only, without the all-or-none check of onFoundDirty, so a full
    // send buffer there does not hold up the rest.
    virtual int32_t onFoundDirtyWithTarget(uint8_t session, uint32_t index, uint32_t x, uint32_t y) = 0;
    // Takes the number and the title together because each session chooses which of the two it is
    // told.
    virtual int32_t onSnapshotChanged(uint8_t originSession, const ScpString& list, uint32_t number,
                                      const ScpString& title, SSChangeReason reason) = 0;
};

// ScpServer borrows the device object and does not delete it, so it must outlive the server's use
// of it.
class ScpDeviceController {
public:
    virtual ~ScpDeviceController() = default;
    virtual int32_t initialize(IScpDeviceCallback* callback) {
        // Kept without ownership. An override has to store it as well, itself or through this
        // base, or callback() stays null.
        m_pCallback = callback;
        return 0;
    }
    virtual int32_t getDeviceInfo(ScpString& /*data*/, const ScpString& /*tag*/) { return 0; }
    virtual int32_t getDeviceStatus(ScpString& /*data*/, const ScpString& /*tag*/) { return 0; }
    virtual int32_t changeDeviceMode(const ScpString& /*mode*/) { return 0; }
    virtual int32_t runEvent(uint8_t /*session*/, const ScpString& /*eventId*/, ScpUnicodeStringTable& /*data*/) {
        return 0;
    }
    // The default reports success without writing number, head or tail, so a caller should set
    // them first.
    virtual int32_t getListItemNum(const ScpString& /*category*/, uint32_t& /*number*/, uint32_t& /*head*/,
                                   uint32_t& /*tail*/) {
        return 0;
    }
    virtual int32_t getListItem(const ScpString& /*category*/, uint32_t /*index*/, KVariant& /*data*/,
                                bool& /*flag*/) {
        return 0;
    }
    virtual int32_t runTimeSync(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }
    virtual int32_t runReboot(uint32_t /*delay*/) { return 0; }
    virtual int32_t runInitialize(const ScpString& /*mode*/, uint32_t /*delay*/) { return 0; }
    virtual int32_t runIdentify(uint32_t /*duration*/) { return 0; }
    virtual int32_t runApplyUpdate(const ScpString& /*mode*/, uint32_t /*delay*/) { return 0; }

    IScpDeviceCallback* callback() const { return m_pCallback; }

protected:
    IScpDeviceCallback* m_pCallback = nullptr;
};

class ScpParameter {
public:
    virtual ~ScpParameter() = default;
    virtual int32_t initialize(IScpParameterCallback* callback) {
        m_pCallback = callback;
        return 0;
    }
    // The default answers index 0 for any address, with success; a parameter model overrides it
    // together with getAddress and getAddressNum so that the three agree.
    virtual int32_t getIndexFromAddress(uint32_t& index, const ScpString& /*address*/) {
        index = 0;
        return 0;
    }
    virtual int32_t getAddress(ScpString& address, uint32_t /*index*/) {
        address.clear();
        return 0;
    }
    virtual uint32_t getAddressNum() { return 0; }
    virtual int32_t setAddressNum(uint32_t /*count*/) { return 0; }
    virtual int32_t setValue(uint8_t, uint32_t, uint32_t, uint32_t, const KVariant&) { return 0; }
    virtual int32_t setRatio(uint8_t, uint32_t, uint32_t, uint32_t, uint32_t /*ratio*/, uint32_t /*resolution*/) {
        return 0;
    }
    virtual int32_t incDec(uint8_t, uint32_t, uint32_t, uint32_t, int32_t /*steps*/, uint32_t /*fineness*/,
                           uint32_t /*option*/) {
        return 0;
    }
    virtual int32_t setText(uint8_t, uint32_t, uint32_t, uint32_t, const ScpString&) { return 0; }
    virtual int32_t setAttrib(ScpAddressAttrib& attrib, uint32_t /*index*/) { return attrib.clear(); }
    virtual int32_t getValue(KVariant& value, uint8_t, uint32_t, uint32_t, uint32_t) {
        value = 0;
        return 0;
    }
    virtual int32_t getRatio(uint32_t& ratio, uint32_t /*resolution*/, uint8_t, uint32_t, uint32_t, uint32_t) {
        ratio = 0;
        return 0;
    }
    virtual int32_t getText(ScpString& text, uint8_t, uint32_t, uint32_t, uint32_t) {
        text.clear();
        return 0;
    }
    virtual int32_t getAttrib(ScpAddressAttrib& attrib, uint32_t /*index*/) { return attrib.clear(); }
    virtual int32_t checkDirty(uint32_t& count) {
        count = 0;
        return 0;
    }
    virtual uint32_t getSnapshotNum(const ScpString& /*list*/) { return 0; }
    virtual int32_t setSnapshotNum(const ScpString& /*list*/, uint32_t /*count*/) { return 0; }
    virtual int32_t getSnapshotAttrib(ScpSnapshotAttrib& attrib, const ScpString& /*list*/, uint32_t /*number*/) {
        return attrib.clear();
    }
    // The overload by name has number as an output; the default leaves it as the caller set it.
    virtual int32_t getSnapshotAttrib(ScpSnapshotAttrib& attrib, const ScpString& /*list*/,
                                      const ScpString& /*name*/, uint32_t& /*number*/) {
        return attrib.clear();
    }
    virtual int32_t setSnapshotAttrib(ScpSnapshotAttrib& /*attrib*/, const ScpString& /*list*/, uint32_t /*number*/,
                                      uint8_t /*session*/) {
        return 0;
    }
    virtual int32_t getCurrentSnapshot(uint32_t& number, bool& edited, const ScpString& /*list*/) {
        number = 0;
        edited = false;
        return 0;
    }
    // The default writes edited but leaves the name buffer alone, so the caller must terminate it
    // beforehand.
    virtual int32_t getCurrentSnapshot(char* /*name*/, bool& edited, const ScpString& /*list*/) {
        edited = false;
        return 0;
    }
    virtual int32_t setCurrentSnapshot(uint32_t& number, bool /*edited*/, uint8_t /*session*/,
                                       const ScpString& /*list*/) {
        number = 0;
        return 0;
    }
    virtual int32_t recallSnapshot(uint8_t, const ScpString& /*list*/, uint32_t /*number*/) { return 0; }
    virtual int32_t recallSnapshot(uint8_t, const ScpString& /*list*/, const ScpString& /*name*/) { return 0; }
    virtual int32_t updateSnapshot(uint8_t, const ScpString& /*list*/, uint32_t /*number*/) { return 0; }
    virtual int32_t updateSnapshot(uint8_t, const ScpString& /*list*/, const ScpString& /*name*/) { return 0; }

    IScpParameterCallback* callback() const { return m_pCallback; }

protected:
    IScpParameterCallback* m_pCallback = nullptr;
};

// Meters have no callback: ScpServer polls them from its timer and sends those that a session's
// records report as due.
class ScpMeter {
public:
    virtual ~ScpMeter() = default;
    virtual int32_t initialize() { return 0; }
    virtual int32_t getIndexFromAddress(uint32_t& /*index*/, const ScpString& /*address*/) { return 0; }
    virtual int32_t getAddress(ScpString& /*address*/, uint32_t /*index*/) { return 0; }
    // ScpServer sizes each session's meter records from this right after initialize(), taking 1
    // when it is 0, so the count has to be settled by then.
    virtual uint32_t getAddressNum() { return 0; }
    // Hands out a pointer to the values rather than filling a buffer, so they must stay in place
    // until the caller has read them.
    virtual int32_t getMeters(const uint8_t*& /*data*/, uint32_t& /*count*/, uint32_t /*index*/) { return 0; }
    virtual int32_t getAttrib(ScpMeterAttrib& /*attrib*/, uint32_t /*index*/) { return 0; }
};

}  // namespace SCP

#endif
