/*
 * Forwards a port read to the installed reader through one atomic pointer, loaded once per call so
 * that the null check and the call use the same reader.
 */
#include "OrvaneCore/OrvaneGPIOCollection.h"

namespace ORVANE {

OrvaneGPIOCollection* OrvaneGPIOCollection::getInstance() {
    static OrvaneGPIOCollection instance;
    return &instance;
}

kerr_t OrvaneGPIOCollection::getValue(GPIOPortId port, bool& level) {
    IGPIOPortReader* reader = m_Reader.load(std::memory_order_acquire);
    if (reader == nullptr) return (kerr_t)0x80000000;
    return reader->getValue(port, level);
}

IGPIOPortReader* OrvaneGPIOCollection::setReader(IGPIOPortReader* reader) {
    return m_Reader.exchange(reader, std::memory_order_acq_rel);
}

}  // namespace ORVANE
