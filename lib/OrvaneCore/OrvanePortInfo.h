// The identity of one audio port: its category (built-in input, slot,
// omni output, recorder, USB host, Dante), the slot (the instance of the
// port block) and the port within it, checked against the current product's
// counts and printed as an address, names and a label. Also the two console
// driver interfaces, which have no driver behind them here.
#ifndef ORVANECORE_ORVANEPORTINFO_H
#define ORVANECORE_ORVANEPORTINFO_H

#include <string>

#include "klib/klib_status.h"

namespace ORVANE {

struct PortCategoryRow;

class OrvanePortInfo {
public:
    enum PortCategory : int {
        PORT_INPUT = 0,
        PORT_SLOT_IN = 1,
        PORT_OMNI_OUT = 2,
        PORT_SLOT_OUT = 3,
        PORT_PB_OUT = 4,
        PORT_REC_IN = 5,
        PORT_USB_HOST_IN = 6,
        PORT_USB_HOST_OUT = 7,
        PORT_DANTE_IN = 8,
        PORT_DANTE_OUT = 9,
        PORT_NONE = 11,  // no port (never valid)
    };

    // Stored without a check.
    OrvanePortInfo(PortCategory category, unsigned int slot, unsigned int port);
    virtual ~OrvanePortInfo();

    // 0, or 0x80000000 with nothing changed when the result would be invalid.
    virtual kerr_t set(PortCategory category, unsigned int slot, unsigned int port);
    virtual kerr_t setSlot(unsigned int slot, unsigned int port);
    virtual kerr_t setPort(unsigned int port);

    PortCategory getCategory() const { return m_Category; }
    unsigned int getSlot() const { return m_Slot; }
    unsigned int getPort() const { return m_Port; }
    kerr_t updateElemInfo();

    bool isValid(PortCategory category, unsigned int slot, unsigned int port) const;
    bool isValid() const { return isValid(m_Category, m_Slot, m_Port); }
    bool operator==(const OrvanePortInfo& other) const;
    bool operator!=(const OrvanePortInfo& other) const { return !(*this == other); }
    bool IsInputPort() const;
    bool IsOutputPort() const;

    // 0 address with the root, 1 without, 2 long and 3 short name, 4 label;
    // "??" for another kind or a failing address.
    std::string toString(unsigned int kind) const;
    kerr_t toPortAddressString(std::string& out, bool withRoot) const;
    kerr_t toNameIDString(std::string& out) const;
    std::string getCategoryString(bool shortForm) const;
    kerr_t getStringAddressAndSlotPort(std::string& node, unsigned int& slot, unsigned int& port) const;

    static unsigned int getInputSlotNum();
    static unsigned int getInputPortNum();
    static unsigned int getSlotInSlotNum();
    static unsigned int getSlotInPortNum();
    static unsigned int getOmniOutSlotNum();
    static unsigned int getOmniOutPortNum();
    static unsigned int getSlotOutSlotNum();
    static unsigned int getSlotOutPortNum();
    static unsigned int getPbOutSlotNum();
    static unsigned int getPbOutPortNum();
    static unsigned int getRecInSlotNum();
    static unsigned int getRecInPortNum();
    static unsigned int getUsbHostInSlotNum();
    static unsigned int getUsbHostInPortNum();
    static unsigned int getUsbHostOutSlotNum();
    static unsigned int getUsbHostOutPortNum();
    static unsigned int getDanteInSlotNum();
    static unsigned int getDanteInPortNum();
    static unsigned int getDanteOutSlotNum();
    static unsigned int getDanteOutPortNum();
    // The product type for types 1 to 6, else 0.
    static unsigned int getProductTableIndex();

private:
    PortCategory m_Category;
    unsigned int m_Slot;
    unsigned int m_Port;
    const PortCategoryRow* m_Row;
};

// Told of every system-driver write (tests see what was asked of the
// hardware); the answer stays the driver's.
class ISystemDriverObserver {
public:
    virtual ~ISystemDriverObserver() {}
    virtual void onWrite(unsigned int command) = 0;
};

// The console's system driver; nothing answers in this program.
class SystemDriverAPI {
public:
    enum WriteCommandId : unsigned int {};
    enum ReadCommandId : unsigned int {};
    // 0x80000000, after telling the observer.
    static kerr_t write(WriteCommandId command);
    // Installs the observer (null: none), not owned; the previous one.
    static ISystemDriverObserver* setObserver(ISystemDriverObserver* observer);
    // value 0 and 0x80000000.
    static kerr_t read(ReadCommandId command, unsigned char& value);
};

class BatteryDriverAPI {
public:
    static bool isLowBattery() { return false; }
};

}  // namespace ORVANE

#endif
