// The console's parameters over SCP: SCP addresses such as
// "MIXER:Current/InCh/Fader/Level" with sub-addresses x and y mapped onto
// parameters of the store by the host's item table, reads and writes through
// per-row adaptors and the store's facades, and a dirty check that reads the
// store's changed channels and hands them to the server, attributed to the
// session that wrote them. No thread and no lock: every operation runs in the
// thread that hosts the SCP server.
#ifndef SCPMMS_SCPMMS_SCPPARAMETER_H
#define SCPMMS_SCPMMS_SCPPARAMETER_H

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "Expression/IExpressionCollection.h"
#include "SCP/ScpInterfaces.h"
#include "SCPMMS/scpmms_ParameterAdaptor.h"

namespace SCPMMS {

class ISubAddressConverter {
public:
    virtual ~ISubAddressConverter() = default;
    virtual bool isValid(uint32_t x, uint32_t y, uint32_t binding) = 0;
    virtual uint32_t getXNum(uint32_t binding) = 0;
    virtual uint32_t getYNum(uint32_t binding) = 0;
    virtual int32_t scp2mms(uint32_t& storeX, uint32_t& storeY, uint32_t x, uint32_t y, uint32_t binding) = 0;
    virtual int32_t mms2scp(uint32_t& x, uint32_t& y, uint32_t storeX, uint32_t storeY, uint32_t binding) = 0;
    // Fills the index vector (count slots); 0 or a negative error.
    virtual int32_t scp2mms(uint32_t* indexVector, uint32_t count, uint32_t xLevel, uint32_t x, uint32_t yLevel,
                            uint32_t y, uint32_t binding) = 0;
    virtual int32_t mms2scp(uint32_t& x, uint32_t& y, const uint32_t* indexVector, uint32_t levels,
                            uint32_t xLevel, uint32_t yLevel, uint32_t binding) = 0;
};

class IFactorConverter {
public:
    virtual ~IFactorConverter() = default;
    virtual uint8_t scp2mms(uint8_t session) = 0;
    virtual uint8_t mms2scp(uint8_t factor) = 0;
};

class ISnapshotAdaptor {
public:
    virtual ~ISnapshotAdaptor() = default;
    virtual int32_t initialize() = 0;
    virtual uint32_t getSnapshotNum(const SCP::ScpString& list) = 0;
    virtual int32_t getSnapshotAttrib(SCP::ScpSnapshotAttrib& attrib, const SCP::ScpString& list,
                                      uint32_t number) = 0;
    virtual int32_t getSnapshotAttrib(SCP::ScpSnapshotAttrib& attrib, uint32_t& number, const SCP::ScpString& list,
                                      const char* name) = 0;
    virtual int32_t getCurrentSnapshot(uint32_t& number, bool& edited, const SCP::ScpString& list) = 0;
    virtual int32_t getCurrentSnapshot(std::string& name, bool& edited, const SCP::ScpString& list) = 0;
    virtual int32_t recallSnapshot(uint8_t factor, const SCP::ScpString& list, uint32_t number) = 0;
    virtual int32_t recallSnapshot(uint8_t factor, const SCP::ScpString& list, const char* name) = 0;
    virtual int32_t updateSnapshot(uint8_t factor, const SCP::ScpString& list, uint32_t number) = 0;
    virtual int32_t updateSnapshot(uint8_t factor, const SCP::ScpString& list, const char* name) = 0;
};

// Serves one SCP address entirely by itself.
class IParameterAdaptorException {
public:
    virtual ~IParameterAdaptorException() = default;
    virtual int32_t setValue(uint8_t session, const char* address, uint32_t x, uint32_t y, const KVariant& value) = 0;
    virtual int32_t setRatio(uint8_t session, const char* address, uint32_t x, uint32_t y, uint32_t ratio,
                             uint32_t resolution) = 0;
    virtual int32_t incDec(uint8_t session, const char* address, uint32_t x, uint32_t y, int32_t steps,
                           uint32_t fineness, uint32_t option) = 0;
    virtual int32_t setText(uint8_t session, const char* address, uint32_t x, uint32_t y,
                            const SCP::ScpString& text) = 0;
    virtual int32_t setAttrib(SCP::ScpAddressAttrib& attrib, const char* address) = 0;
    virtual int32_t getValue(KVariant& value, const char* address, uint32_t x, uint32_t y) = 0;
    virtual int32_t getRatio(uint32_t& ratio, uint32_t resolution, const char* address, uint32_t x, uint32_t y) = 0;
    virtual int32_t getText(SCP::ScpString& text, const char* address, uint32_t x, uint32_t y) = 0;
    virtual int32_t getAttrib(SCP::ScpAddressAttrib& attrib, const char* address) = 0;
    // True when the address changed, with the session index, x and y to notify.
    virtual bool isChangedParam(uint8_t& session, uint32_t& x, uint32_t& y, const char* address) = 0;
};

// Told after each reported change of its row, to report related addresses
// through the callback; its status is for the caller's log only.
class IParameterChangeObserver {
public:
    virtual ~IParameterChangeObserver() = default;
    virtual int32_t onParameterChanged(uint8_t session, const char* address, uint32_t x, uint32_t y,
                                    SCP::ScpParameter& parameter, SCP::IScpParameterCallback& callback) = 0;
};

// A row of the host's item table. A row without address binds one more store
// parameter to the address of the row before it.
struct ParameterItem {
    const char* address;
    const char* path;
    uint32_t xLevel;  // 5: x not used
    uint32_t yLevel;  // 5: y not used
    uint32_t facadeIndex;
    uint32_t productMask;  // bit n: the row exists on product type n
    ParameterAdaptor* adaptor;
    ISubAddressConverter* converter;
    IParameterChangeObserver* observer;
};

struct ParameterItemException {
    const char* address;
    IParameterAdaptorException* handler;
};

class ScpParameterForMMS : public SCP::ScpParameter {
public:
    enum : int32_t { E_OUTPUT_FULL = (int32_t)0x8000000C };
    enum : uint8_t { NO_SESSION = 239 };

    // One store parameter bound to an address.
    struct InternalCache {
        const ParameterItem* item;
        uint32_t fastAddress[5];
        uint32_t levels;
        uint32_t type;
        const Expression::IExpression* expression;
        Expression::PrmAttribute attribute;
        // A stored password or PIN: never read, written or notified here.
        bool secret;
    };
    // A changed channel read from the store, in store numbering.
    struct SubAddress {
        uint32_t x;
        uint32_t y;
        uint8_t factor;
        uint32_t index[5];
        uint32_t levels;
        // Where an owed notification goes: the entry and the session left out.
        uint32_t entry;
        uint8_t session;
    };

    ScpParameterForMMS();
    ~ScpParameterForMMS() override;

    int32_t start(FacadeCollection* facades, IFactorConverter* factorConverter, ISnapshotAdaptor* snapshotAdaptor,
                  const Expression::IExpressionCollection* expressions, const ParameterItem* items,
                  uint32_t itemCount, const ParameterItemException* exceptions, uint32_t exceptionCount);
    int32_t stop();

    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override;
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override;
    uint32_t getAddressNum() override;
    int32_t setValue(uint8_t session, uint32_t index, uint32_t x, uint32_t y, const KVariant& value) override;
    int32_t setRatio(uint8_t session, uint32_t index, uint32_t x, uint32_t y, uint32_t ratio,
                     uint32_t resolution) override;
    int32_t incDec(uint8_t session, uint32_t index, uint32_t x, uint32_t y, int32_t steps, uint32_t fineness,
                   uint32_t option) override;
    int32_t setText(uint8_t session, uint32_t index, uint32_t x, uint32_t y, const SCP::ScpString& text) override;
    int32_t setAttrib(SCP::ScpAddressAttrib& attrib, uint32_t index) override;
    int32_t getValue(KVariant& value, uint8_t session, uint32_t index, uint32_t x, uint32_t y) override;
    int32_t getRatio(uint32_t& ratio, uint32_t resolution, uint8_t session, uint32_t index, uint32_t x,
                     uint32_t y) override;
    int32_t getText(SCP::ScpString& text, uint8_t session, uint32_t index, uint32_t x, uint32_t y) override;
    int32_t getAttrib(SCP::ScpAddressAttrib& attrib, uint32_t index) override;
    // One pass; 0x8000000C when it stopped because the server's output was full.
    int32_t checkDirty(uint32_t& count) override;
    uint32_t getSnapshotNum(const SCP::ScpString& list) override;
    int32_t getSnapshotAttrib(SCP::ScpSnapshotAttrib& attrib, const SCP::ScpString& list, uint32_t number) override;
    int32_t getSnapshotAttrib(SCP::ScpSnapshotAttrib& attrib, const SCP::ScpString& list, const SCP::ScpString& name,
                              uint32_t& number) override;
    int32_t getCurrentSnapshot(uint32_t& number, bool& edited, const SCP::ScpString& list) override;
    int32_t getCurrentSnapshot(char* name, bool& edited, const SCP::ScpString& list) override;
    int32_t recallSnapshot(uint8_t session, const SCP::ScpString& list, uint32_t number) override;
    int32_t recallSnapshot(uint8_t session, const SCP::ScpString& list, const SCP::ScpString& name) override;
    int32_t updateSnapshot(uint8_t session, const SCP::ScpString& list, uint32_t number) override;
    int32_t updateSnapshot(uint8_t session, const SCP::ScpString& list, const SCP::ScpString& name) override;

    // 0 an entry, 1 an exception row, 2 out of range.
    uint32_t getItemType(uint32_t index) const;
    const ParameterItemException* getItemException(uint32_t index) const;
    static bool isSupportedParams(uint32_t mask);
    // Writes recorded since the last dirty check (tests, benchmarks).
    size_t setAddressCount() const { return m_setAddresses.size(); }
    size_t pendingCount() const { return m_pending.size(); }

private:
    struct Entry {
        std::vector<InternalCache> bindings;
    };
    struct SetAddress {
        uint32_t fastAddress[5];
        uint32_t index[5];
        uint32_t levels;
        uint8_t factor;
    };
    // The binding that serves (x, y) of an entry, with its store index vector.
    int32_t resolve(InternalCache*& binding, uint32_t* indexVector, uint32_t entry, uint32_t x, uint32_t y);
    ParameterAdaptor& adaptorOf(const InternalCache& binding);
    DeviceControl::IFacade* facadeOf(const InternalCache& binding);
    const char* exceptionAddress(uint32_t index) const;
    void addSetAddress(const InternalCache& binding, const uint32_t* indexVector, uint8_t factor);
    bool takeSetAddress(const InternalCache& binding, const SubAddress& sub);
    // x and y of a changed channel through a binding's converter.
    int32_t toScp(uint32_t& x, uint32_t& y, const InternalCache& binding, uint32_t bindingIndex,
                  const SubAddress& sub, bool relational);
    int32_t sendPending();
    int32_t readBinding(uint32_t entry, uint32_t bindingIndex, uint32_t& count, bool& full);
    int32_t relationalPass(uint32_t entry, uint32_t bindingIndex, bool& full);
    void notifyObserver(const InternalCache& binding, uint32_t x, uint32_t y);
    void walk(uint32_t& count, bool& full, int32_t& result, uint32_t endEntry, uint32_t endBinding,
              bool relationalTail);

    FacadeCollection* m_pFacades = nullptr;
    IFactorConverter* m_pFactorConverter = nullptr;
    ISnapshotAdaptor* m_pSnapshotAdaptor = nullptr;
    ParameterAdaptor m_defaultAdaptor;
    std::vector<Entry> m_entries;
    std::map<std::string, uint32_t> m_entryMap;
    std::map<std::string, uint32_t> m_exceptionMap;
    std::vector<ParameterItemException> m_exceptions;
    std::vector<SetAddress> m_setAddresses;
    // Dirty-check position.
    uint32_t m_walkEntry = 0;
    uint32_t m_walkBinding = 0;
    const InternalCache* m_pLastRead = nullptr;
    std::vector<SubAddress> m_collected;
    // Changes read and still owed, each with its entry and session.
    std::vector<SubAddress> m_pending;
};

}  // namespace SCPMMS

#endif
