// The process-wide set of digital I/O ports, as product information reads it.
// The hardware side installs a reader for the ports it registers; the editor
// registers none, so every read fails.
#ifndef ORVANECORE_ORVANEGPIOCOLLECTION_H
#define ORVANECORE_ORVANEGPIOCOLLECTION_H

#include <atomic>

#include "klib/klib_status.h"

namespace ORVANE {

typedef unsigned int GPIOPortId;

// The registered ports: 0 and the level, or 0x80000000 for a port it does not
// have.
class IGPIOPortReader {
public:
    virtual ~IGPIOPortReader() {}
    virtual kerr_t getValue(GPIOPortId port, bool& level) = 0;
};

class OrvaneGPIOCollection {
public:
    static OrvaneGPIOCollection* getInstance();

    // The level of a registered port and 0; 0x80000000 for any other port.
    kerr_t getValue(GPIOPortId port, bool& level);

    // Null removes the reader; returns the previous one. The reader must
    // outlive its registration.
    IGPIOPortReader* setReader(IGPIOPortReader* reader);

private:
    OrvaneGPIOCollection() : m_Reader(nullptr) {}
    std::atomic<IGPIOPortReader*> m_Reader;
};

}  // namespace ORVANE

#endif
