// One-bit digital I/O ports: a direction, a level and the observers told of
// level changes. The ports the program drives have direction true, the ports
// it only reads direction false.
#ifndef ORVANEDIO_ORVANEGPIOPORT_H
#define ORVANEDIO_ORVANEGPIOPORT_H

#include <vector>

#include "klib/klib_status.h"

namespace ORVANE {

typedef unsigned int GPIOPortId;

class IGPIOPort {
public:
    virtual ~IGPIOPort() {}
    virtual kerr_t getValue(bool& level) const = 0;
    virtual kerr_t setValue(bool level) = 0;
    virtual kerr_t getDirection(bool& direction) const = 0;
    virtual kerr_t setDirection(bool direction) = 0;
};

// Told of a port's level. Not owned by the ports, and never deleted through
// this interface.
class IGPIOInputObserver {
public:
    virtual kerr_t wakeup(GPIOPortId port, bool level) = 0;

protected:
    ~IGPIOInputObserver() {}
};

// Observers are called on the caller's thread, without a lock: an observer
// that has work to do posts it to its own thread.
class OrvaneGPIOPort : public IGPIOPort {
public:
    explicit OrvaneGPIOPort(GPIOPortId id);

    GPIOPortId id() const { return m_Id; }

    kerr_t getValue(bool& level) const override;
    // A changed level is stored; on a driven port (direction true) every
    // observer is told, in the order they were added.
    kerr_t setValue(bool level) override;
    kerr_t getDirection(bool& direction) const override;
    kerr_t setDirection(bool direction) override;

    // The entry by which a hardware layer reports the input level: every
    // observer is told the current level, whatever the direction.
    kerr_t onChanged();

    // 0x80000000 when the observer is already registered (or null).
    kerr_t addObserver(IGPIOInputObserver* observer);
    // 0x80000000 when the observer is not registered.
    kerr_t delObserver(IGPIOInputObserver* observer);

private:
    void tellObservers();

    GPIOPortId m_Id;
    std::vector<IGPIOInputObserver*> m_Observers;
    bool m_Direction;
    bool m_Level;
};

// A port on a hardware line. The bank and bit name the line; this platform
// has none, so they are not kept.
class OrvaneGPIOPortImpl : public OrvaneGPIOPort {
public:
    OrvaneGPIOPortImpl(GPIOPortId id, unsigned int bank, unsigned int bit, bool direction, bool level);
};

}  // namespace ORVANE

#endif
