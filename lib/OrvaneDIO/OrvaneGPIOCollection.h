// The numbered GPIO ports of the process. The process-wide collection starts
// empty and nothing on this platform fills it, so every access by id fails
// (0x80000000) and callers read a missing port as low. A console build with
// GPIO lines fills it through Initialize and InitializeModelInfo.
#ifndef ORVANEDIO_ORVANEGPIOCOLLECTION_H
#define ORVANEDIO_ORVANEGPIOCOLLECTION_H

#include <map>
#include <set>

#include "OrvaneDIO/OrvaneGPIOPort.h"
#include "klib/klib_status.h"

namespace ORVANE {

// No lock: the map is filled once before use.
class OrvaneGPIOCollection {
public:
    typedef std::map<GPIOPortId, IGPIOPort*> PortMap;

    // Created empty on first use; lives until the process ends.
    static OrvaneGPIOCollection* getInstance();

    // Deletes the ports the collection made.
    virtual ~OrvaneGPIOCollection();
    virtual kerr_t Initialize();
    virtual kerr_t InitializeModelInfo();
    virtual kerr_t Finalize();

    // 0x80000000 when the id is present (or the port is null). The caller
    // keeps a port it adds and removes it before deleting it.
    kerr_t addGPIOPort(GPIOPortId id, IGPIOPort* port);
    // Removes the entry, deleting the port when the collection made it;
    // 0x80000000 when the id is absent.
    kerr_t delGPIOPort(GPIOPortId id);
    const PortMap& getPortMap() const { return m_Ports; }

    // The port's own status; 0x80000000 for an id without a port, the
    // caller's variable untouched.
    kerr_t getValue(GPIOPortId id, bool& level) const;
    kerr_t setValue(GPIOPortId id, bool level);
    kerr_t getDirection(GPIOPortId id, bool& direction) const;
    kerr_t setDirection(GPIOPortId id, bool direction);

    // 0x80000000 when the id has no port or its port is no OrvaneGPIOPort.
    kerr_t addInputObserver(GPIOPortId id, IGPIOInputObserver* observer);
    kerr_t delInputObserver(GPIOPortId id, IGPIOInputObserver* observer);

protected:
    OrvaneGPIOCollection() {}
    // Adds a port the collection made and owns; deletes it when the id is
    // present already.
    kerr_t addOwnedPort(GPIOPortId id, IGPIOPort* port);
    // Deletes the ports the collection made and empties the map.
    void clearPorts();

private:
    OrvaneGPIOCollection(const OrvaneGPIOCollection&) = delete;
    OrvaneGPIOCollection& operator=(const OrvaneGPIOCollection&) = delete;
    IGPIOPort* find(GPIOPortId id) const;
    OrvaneGPIOPort* findObservable(GPIOPortId id) const;

    PortMap m_Ports;
    std::set<IGPIOPort*> m_Owned;
};

// The console's ports: InitializeModelInfo makes the lines of the board,
// Initialize the three hardware-revision inputs 35 to 37, Finalize deletes them.
class OrvaneGPIOCollectionImpl : public OrvaneGPIOCollection {
public:
    OrvaneGPIOCollectionImpl() {}
    kerr_t Initialize() override;
    // A port that cannot be made is left out (logged): its id stays absent.
    kerr_t InitializeModelInfo() override;
    kerr_t Finalize() override;

protected:
    // Null when the memory is short.
    virtual IGPIOPort* createPort(GPIOPortId id, unsigned int bank, unsigned int bit, bool direction, bool level);
};

}  // namespace ORVANE

#endif
