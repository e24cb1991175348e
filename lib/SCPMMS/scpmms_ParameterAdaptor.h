// How the SCP parameter model reaches one store parameter: the facades it may
// use, numbered by index, and the adaptor that reads, writes and queries the
// changes of one parameter for one SCP address. Hosts derive specialised
// adaptors for addresses that need their own conversion; what they do not
// replace behaves as here.
#ifndef SCPMMS_SCPMMS_PARAMETERADAPTOR_H
#define SCPMMS_SCPMMS_PARAMETERADAPTOR_H

#include <stdint.h>

#include <utility>
#include <vector>

#include "Expression/IExpression.h"
#include "Expression/PrmAttribute.h"
#include "SCP/ScpAttrib.h"
#include "klib/KVariant.h"

namespace DeviceControl {
class IFacade;
}

namespace SCPMMS {

class FacadeCollection {
public:
    virtual ~FacadeCollection() = default;
    virtual uint32_t getFacadeNum() { return 0; }
    virtual DeviceControl::IFacade* getFacade(uint32_t /*index*/) { return nullptr; }
    virtual const char* getFacadeName(uint32_t /*index*/) { return nullptr; }
};

// The store address handed to an adaptor.
struct MMSAddrInfo {
    const uint32_t* fastAddress;
    const uint32_t* indexVector;
    uint32_t levels;
};

// One changed channel.
struct MMSChVecInfo {
    uint32_t index[5];
    uint32_t levels;
};

struct AddressItem {
    uint32_t key;
    uint32_t facadeIndex;
    const char* path;
};

struct T_FAST_ADDR_CACHE {
    uint32_t fastAddress[5];
    uint32_t levels;
};

class ParameterAdaptor {
public:
    static const AddressItem ADDRESS_NULL;

    ParameterAdaptor() = default;
    virtual ~ParameterAdaptor() = default;
    ParameterAdaptor(const ParameterAdaptor&) = delete;
    ParameterAdaptor& operator=(const ParameterAdaptor&) = delete;

    virtual int32_t setCollection(FacadeCollection* collection) {
        s_Collection = collection;
        return 0;
    }
    virtual int32_t initialize() { return 0; }
    virtual bool isValid(const uint32_t* fastAddress, const uint32_t* indexVector, uint32_t levels);
    // The next changed channel of the parameter and the change factor stored
    // with its value; the facade's result (negative when none remains).
    virtual int32_t getChangedPrmChFast(DeviceControl::IFacade* facade, uint8_t& factor, uint32_t* index,
                                        uint32_t* levels, uint32_t maxLevels, const uint32_t* fastAddress,
                                        const uint32_t* startIndex, uint32_t levelCount, uint8_t flag);
    virtual int32_t getChangedPrmChFast(DeviceControl::IFacade* facade, uint8_t& factor,
                                        std::vector<MMSChVecInfo>& changedChannels, const uint32_t* fastAddress,
                                        const uint32_t* startIndex, uint32_t levelCount, uint8_t flag);
    virtual bool isValidNodeArraySize(DeviceControl::IFacade* facade, uint32_t index, const uint32_t* fastAddress,
                                      uint32_t level);
    // Writes: 0 stored as asked, 1 stored but changed on the way, 0x80000004
    // refused by the expression, 0x80000000 any other failure.
    virtual int32_t setValue(DeviceControl::IFacade* facade, const MMSAddrInfo& address, uint8_t factor,
                             const Expression::IExpression* expression, const Expression::PrmAttribute& attribute,
                             const KVariant& value);
    virtual int32_t setRatio(DeviceControl::IFacade* facade, const MMSAddrInfo& address, uint8_t factor,
                             const Expression::IExpression* expression, const Expression::PrmAttribute& attribute,
                             uint32_t ratio, uint32_t resolution);
    virtual int32_t incDec(DeviceControl::IFacade* facade, const MMSAddrInfo& address, uint8_t factor,
                           const Expression::IExpression* expression, const Expression::PrmAttribute& attribute,
                           int32_t steps, uint32_t fineness, uint32_t option);
    virtual int32_t setText(DeviceControl::IFacade* facade, const MMSAddrInfo& address, uint8_t factor,
                            const Expression::IExpression* expression, const Expression::PrmAttribute& attribute,
                            const SCP::ScpString& text);
    // Reads: 0 or 0x80000000.
    virtual int32_t getValue(KVariant& value, DeviceControl::IFacade* facade, const MMSAddrInfo& address);
    virtual int32_t getValue(KVariant& value, DeviceControl::IFacade* facade, const MMSAddrInfo& address,
                             const Expression::IExpression* expression, const Expression::PrmAttribute& attribute);
    virtual int32_t getRatio(uint32_t& ratio, uint32_t resolution, DeviceControl::IFacade* facade,
                             const MMSAddrInfo& address, const Expression::IExpression* expression,
                             const Expression::PrmAttribute& attribute);
    virtual int32_t getText(SCP::ScpString& text, DeviceControl::IFacade* facade, const MMSAddrInfo& address,
                            const Expression::IExpression* expression, const Expression::PrmAttribute& attribute);
    virtual int32_t getAttrib(SCP::ScpAddressAttrib& /*attrib*/, DeviceControl::IFacade* /*facade*/,
                              const uint32_t* /*fastAddress*/, uint32_t /*levels*/) {
        return 0;
    }

    static const AddressItem& getAddressItem(uint32_t key, const AddressItem* items, uint32_t count);
    static bool findAddressPair(FacadeCollection* collection, std::pair<uint32_t, T_FAST_ADDR_CACHE>& pair,
                                const AddressItem* items, uint32_t count, uint32_t key);
    bool findAddressPair(std::pair<uint32_t, T_FAST_ADDR_CACHE>& pair, const AddressItem* items, uint32_t count,
                         uint32_t key) const;
    bool findAddressPair(std::pair<uint32_t, T_FAST_ADDR_CACHE>& pair, const AddressItem* items, uint32_t count,
                         const uint32_t* fastAddress, uint32_t levels) const;

    FacadeCollection* collection() const { return s_Collection; }

protected:
    // The facades of the model that runs on the calling thread. The adaptors
    // are shared objects of the item tables that the SCP and the OSC server
    // threads both start their models over: one pointer per object would
    // be written by both and leave each thread reading through the other's
    // facades.
    static thread_local FacadeCollection* s_Collection;
};

// Code points as 8-bit ASCII text, a character outside ASCII as a blank;
// at most capacity - 1 characters and a terminating zero.
uint32_t scpmms_toAscii(char* out, uint32_t capacity, const SCP::ScpString& text);

}  // namespace SCPMMS

#endif
