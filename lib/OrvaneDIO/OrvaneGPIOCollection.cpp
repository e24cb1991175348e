/*
 * Keeps a map from port number to port object and passes value and direction accesses to the port
 * found. A second set, m_Owned, marks the ports made here: clearing or removing deletes those,
 * while a port added by a caller is merely forgotten. The derived collection fills the map from
 * the board table and adds the revision ports. Those two steps use separate ids, so either may
 * come first.
 */
#include "OrvaneDIO/OrvaneGPIOCollection.h"

#include <new>

#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// One board line: its port number, its place in the hardware, and the direction and level the port
// starts with. The first row, for example, makes port 38 driven and low.
struct GPIOLineRow {
    GPIOPortId id;
    unsigned char bank;
    unsigned char bit;
    bool direction;
    bool level;
};

// The board's lines, in the order they are made.
const GPIOLineRow kGPIOLines[] = {
    {38, 0, 6, true, false},   {0, 0, 18, false, false},  {1, 0, 20, true, true},    {2, 0, 22, true, true},
    {3, 0, 26, true, true},    {4, 0, 27, true, true},    {5, 1, 4, false, false},   {6, 1, 5, false, false},
    {7, 1, 6, false, false},   {8, 1, 7, false, false},   {9, 1, 12, false, false},  {10, 1, 13, false, false},
    {11, 1, 14, true, false},  {16, 1, 22, true, true},   {17, 1, 24, false, false}, {18, 1, 25, false, false},
    {19, 1, 28, true, true},   {20, 1, 29, false, false}, {21, 2, 0, true, true},    {22, 2, 1, false, false},
    {23, 2, 2, false, false},  {24, 2, 3, true, true},    {25, 2, 4, true, false},   {26, 2, 5, true, false},
    {27, 2, 22, false, false}, {28, 2, 23, true, false},  {29, 2, 26, false, false}, {30, 2, 27, true, false},
    {31, 2, 28, false, false}, {32, 2, 29, true, false},  {33, 2, 30, true, true},   {34, 2, 31, true, true},
};

// Bits of the hardware-revision digit; no hardware line of their own.
const GPIOPortId kRevisionPorts[] = {35, 36, 37};

}  // namespace

// The static object is of the derived class, so the initialising calls made through the returned
// base pointer run the overrides that make ports.
OrvaneGPIOCollection* OrvaneGPIOCollection::getInstance() {
    static OrvaneGPIOCollectionImpl instance;
    return &instance;
}

OrvaneGPIOCollection::~OrvaneGPIOCollection() { clearPorts(); }

kerr_t OrvaneGPIOCollection::Initialize() { return 0; }
kerr_t OrvaneGPIOCollection::InitializeModelInfo() { return 0; }
kerr_t OrvaneGPIOCollection::Finalize() { return 0; }

kerr_t OrvaneGPIOCollection::addGPIOPort(GPIOPortId id, IGPIOPort* port) {
    if (port == nullptr || m_Ports.count(id) != 0) return KERR_FAIL;
    m_Ports[id] = port;
    return 0;
}

kerr_t OrvaneGPIOCollection::delGPIOPort(GPIOPortId id) {
    auto it = m_Ports.find(id);
    if (it == m_Ports.end()) return KERR_FAIL;
    IGPIOPort* port = it->second;
    m_Ports.erase(it);
    // Erasing from m_Owned yields 1 for a port made here and 0 for one the caller added, so the
    // caller's port stays alive.
    if (m_Owned.erase(port) != 0) delete port;
    return 0;
}

// Takes over the port on every path: it ends up either in m_Owned or deleted, so the caller must
// not use the pointer after a failure.
kerr_t OrvaneGPIOCollection::addOwnedPort(GPIOPortId id, IGPIOPort* port) {
    const kerr_t r = addGPIOPort(id, port);
    if (KLIB_FAILED(r)) {
        delete port;
        return r;
    }
    m_Owned.insert(port);
    return 0;
}

void OrvaneGPIOCollection::clearPorts() {
    for (IGPIOPort* port : m_Owned) delete port;
    m_Owned.clear();
    m_Ports.clear();
}

IGPIOPort* OrvaneGPIOCollection::find(GPIOPortId id) const {
    auto it = m_Ports.find(id);
    return it == m_Ports.end() ? nullptr : it->second;
}

OrvaneGPIOPort* OrvaneGPIOCollection::findObservable(GPIOPortId id) const {
    // The cast gives null for a null pointer too, so an absent id and a port of another class end
    // in the same KERR_FAIL.
    return dynamic_cast<OrvaneGPIOPort*>(find(id));
}

kerr_t OrvaneGPIOCollection::getValue(GPIOPortId id, bool& level) const {
    IGPIOPort* port = find(id);
    return port == nullptr ? KERR_FAIL : port->getValue(level);
}

kerr_t OrvaneGPIOCollection::setValue(GPIOPortId id, bool level) {
    IGPIOPort* port = find(id);
    return port == nullptr ? KERR_FAIL : port->setValue(level);
}

kerr_t OrvaneGPIOCollection::getDirection(GPIOPortId id, bool& direction) const {
    IGPIOPort* port = find(id);
    return port == nullptr ? KERR_FAIL : port->getDirection(direction);
}

kerr_t OrvaneGPIOCollection::setDirection(GPIOPortId id, bool direction) {
    IGPIOPort* port = find(id);
    return port == nullptr ? KERR_FAIL : port->setDirection(direction);
}

kerr_t OrvaneGPIOCollection::addInputObserver(GPIOPortId id, IGPIOInputObserver* observer) {
    OrvaneGPIOPort* port = findObservable(id);
    return port == nullptr ? KERR_FAIL : port->addObserver(observer);
}

kerr_t OrvaneGPIOCollection::delInputObserver(GPIOPortId id, IGPIOInputObserver* observer) {
    OrvaneGPIOPort* port = findObservable(id);
    return port == nullptr ? KERR_FAIL : port->delObserver(observer);
}

IGPIOPort* OrvaneGPIOCollectionImpl::createPort(GPIOPortId id, unsigned int bank, unsigned int bit, bool direction,
                                                bool level) {
    return new (std::nothrow) OrvaneGPIOPortImpl(id, bank, bit, direction, level);
}

// Run again without Finalize, this keeps the ports already present with their current levels: each
// new object meets a taken id and addOwnedPort deletes it.
kerr_t OrvaneGPIOCollectionImpl::InitializeModelInfo() {
    for (const GPIOLineRow& row : kGPIOLines) {
        IGPIOPort* port = createPort(row.id, row.bank, row.bit, row.direction, row.level);
        if (port == nullptr) {
            K_LOG("[E] OrvaneGPIOCollectionImpl::InitializeModelInfo - cannot make port %u\n", row.id);
            continue;
        }
        (void)addOwnedPort(row.id, port);
    }
    return 0;
}

kerr_t OrvaneGPIOCollectionImpl::Initialize() {
    for (GPIOPortId id : kRevisionPorts) {
        // A plain port starts as a low input, so a later setValue stores its level without telling
        // observers.
        IGPIOPort* port = new (std::nothrow) OrvaneGPIOPort(id);
        if (port == nullptr) {
            K_LOG("[E] OrvaneGPIOCollectionImpl::Initialize - cannot make port %u\n", id);
            continue;
        }
        (void)addOwnedPort(id, port);
    }
    return 0;
}

kerr_t OrvaneGPIOCollectionImpl::Finalize() {
    clearPorts();
    return 0;
}

}  // namespace ORVANE
