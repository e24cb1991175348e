/*
 * Turns a port's category, slot and number into address text, names and limits with the help of
 * two constant tables, one by category and one by product type. An object keeps a pointer to its
 * category row, so the text methods need no search, and the setters check the new values before
 * they store them. Limits are looked up for the current product at each call, so a port that was
 * valid can become invalid when the product type changes. System driver writes only tell an
 * observer, and both driver calls report failure.
 */
#include "OrvaneCore/OrvanePortInfo.h"

#include <stdio.h>

#include <atomic>

#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace ORVANE {

struct PortCategoryRow {
    int category;
    const char* prefix;
    const char* slotNode;
    const char* node;
    const char* longName;
    const char* shortName;
};

namespace {

// Category 10 has no row; 11 a row whose texts are all empty.
const PortCategoryRow kRows[] = {
    {0, "/Processing/", "BuiltIn", "InputPort", "INPUT", "IN"},
    {1, "/Processing/", "Slot", "InputPort", "SLOT IN", "SLOT"},
    {2, "/Processing/", "Omni", "OutputPort", "OMNI OUT", "OMNI"},
    {3, "/Processing/", "Slot", "OutputPort", "SLOT OUT", "SLOT"},
    {4, "/Setup/", "Playback", "", "PB OUT", "PB"},
    {5, "/Setup/", "Recorder", "Record:0/OutputPort", "REC IN", "REC"},
    {6, "/Processing/", "USBToHost", "InputPort", "USB IN", "USB"},
    {7, "/Processing/", "USBToHost", "OutputPort", "USB OUT", "USB"},
    {8, "/Processing/", "Dante", "InputPort", "DANTE IN", "DANTE"},
    {9, "/Processing/", "Dante", "OutputPort", "DANTE OUT", "DANTE"},
    {11, "", "", "", "", ""},
};

// Both arrays are indexed by the category value, 0 to 9, so the columns must stay in the order of
// PortCategory. A slot count of 0 rules the category out whatever its port count: in row 1, slot
// inputs have 64 ports but 0 slots, and isValid refuses them all.
struct Counts {
    unsigned int slotCounts[10];
    unsigned int ports[10];
};

// Row 0 serves product type 0 and any type outside 1 to 6.
const Counts kPortCounts[7] = {
    {{1, 0, 1, 0, 1, 1, 1, 1, 0, 0}, {16, 0, 8, 0, 2, 2, 18, 18, 0, 0}},
    {{1, 0, 1, 0, 1, 1, 1, 1, 0, 0}, {32, 64, 16, 64, 2, 2, 64, 64, 0, 0}},
    {{1, 0, 1, 0, 1, 1, 1, 1, 0, 0}, {24, 64, 16, 64, 2, 2, 64, 64, 0, 0}},
    {{1, 0, 1, 0, 1, 1, 1, 1, 0, 0}, {16, 64, 16, 64, 2, 2, 64, 64, 0, 0}},
    {{1, 0, 1, 0, 1, 1, 1, 1, 0, 0}, {16, 64, 16, 64, 2, 2, 64, 64, 0, 0}},
    {{1, 0, 1, 0, 1, 1, 1, 1, 0, 0}, {16, 0, 8, 0, 2, 2, 18, 18, 0, 0}},
    {{1, 0, 1, 0, 1, 1, 1, 1, 1, 1}, {16, 0, 8, 0, 2, 2, 18, 18, 16, 16}},
};

// Null for a category without a row, such as 10. The objects keep that null, and the text methods
// test for it.
const PortCategoryRow* findPortRow(int category) {
    for (const PortCategoryRow& row : kRows)
        if (row.category == category) return &row;
    return nullptr;
}

// The index stays within 0 to 6, which matches the seven rows.
const Counts& counts() { return kPortCounts[OrvanePortInfo::getProductTableIndex()]; }

}  // namespace

OrvanePortInfo::OrvanePortInfo(PortCategory category, unsigned int slot, unsigned int port)
    : m_Category(category), m_Slot(slot), m_Port(port), m_Row(findPortRow(category)) {}

OrvanePortInfo::~OrvanePortInfo() {}

// The row pointer has to follow the category. setSlot and setPort leave the category alone and so
// keep the row.
kerr_t OrvanePortInfo::set(PortCategory category, unsigned int slot, unsigned int port) {
    if (!isValid(category, slot, port)) return kFail;
    m_Category = category;
    m_Slot = slot;
    m_Port = port;
    m_Row = findPortRow(category);
    return 0;
}

kerr_t OrvanePortInfo::setSlot(unsigned int slot, unsigned int port) {
    if (!isValid(m_Category, slot, port)) return kFail;
    m_Slot = slot;
    m_Port = port;
    return 0;
}

kerr_t OrvanePortInfo::setPort(unsigned int port) {
    if (!isValid(m_Category, m_Slot, port)) return kFail;
    m_Port = port;
    return 0;
}

kerr_t OrvanePortInfo::updateElemInfo() {
    m_Row = findPortRow(m_Category);
    return 0;
}

// The category is checked first because it indexes the arrays below. Slot and port count from 0,
// so with 16 omni outputs port 15 is the last valid one.
bool OrvanePortInfo::isValid(PortCategory category, unsigned int slot, unsigned int port) const {
    if (category < PORT_INPUT || category > PORT_DANTE_OUT) return false;
    const Counts& c = counts();
    return slot < c.slotCounts[category] && port < c.ports[category];
}

bool OrvanePortInfo::operator==(const OrvanePortInfo& other) const {
    return m_Category == other.m_Category && m_Slot == other.m_Slot && m_Port == other.m_Port;
}

// The direction is the console's, not the one in the name: playback ("PB OUT") counts as an input
// and the recorder ("REC IN") as an output. PORT_NONE is neither.
bool OrvanePortInfo::IsInputPort() const {
    return m_Category == PORT_INPUT || m_Category == PORT_SLOT_IN || m_Category == PORT_PB_OUT ||
           m_Category == PORT_USB_HOST_IN || m_Category == PORT_DANTE_IN;
}

bool OrvanePortInfo::IsOutputPort() const {
    return m_Category == PORT_OMNI_OUT || m_Category == PORT_SLOT_OUT || m_Category == PORT_REC_IN ||
           m_Category == PORT_USB_HOST_OUT || m_Category == PORT_DANTE_OUT;
}

// Dante input, slot 0, port 3 gives "/Processing/Dante:0/InputPort:3" with the root and
// "Dante:0/InputPort:3" without it. The numbers stay zero-based here, unlike in the label.
kerr_t OrvanePortInfo::toPortAddressString(std::string& out, bool withRoot) const {
    if (m_Row == nullptr) return kFail;
    out = withRoot ? m_Row->prefix : "";
    out += std::string(m_Row->slotNode) + ":" + std::to_string(m_Slot) + "/" + m_Row->node + ":" + std::to_string(m_Port);
    return 0;
}

// The node is the bare block name, so the input and output categories of one block give the same
// text. On failure the outputs are left untouched.
kerr_t OrvanePortInfo::getStringAddressAndSlotPort(std::string& node, unsigned int& slot, unsigned int& port) const {
    if (m_Row == nullptr) return kFail;
    node = m_Row->slotNode;
    slot = m_Slot;
    port = m_Port;
    return 0;
}

// The label counts from 1 and pads to two places: omni port 4 gives "OMNI 5" and port 11 gives
// "OMNI12". The built-in input gets no number, only "IN".
kerr_t OrvanePortInfo::toNameIDString(std::string& out) const {
    out = getCategoryString(true);
    switch (m_Category) {
    case PORT_SLOT_IN:
    case PORT_OMNI_OUT:
    case PORT_SLOT_OUT:
    case PORT_USB_HOST_IN:
    case PORT_USB_HOST_OUT:
    case PORT_DANTE_IN:
    case PORT_DANTE_OUT: {
        char text[16];
        snprintf(text, sizeof text, "%2u", m_Port + 1);
        out += text;
        break;
    }
    // Even ports are the left side and odd ports the right, so recorder port 1 reads "REC R".
    case PORT_PB_OUT:
    case PORT_REC_IN: out += (m_Port % 2) == 0 ? " L" : " R"; break;
    default: break;
    }
    return 0;
}

std::string OrvanePortInfo::getCategoryString(bool shortForm) const {
    if (m_Row == nullptr) return "??";
    return shortForm ? m_Row->shortName : m_Row->longName;
}

std::string OrvanePortInfo::toString(unsigned int kind) const {
    std::string out;
    switch (kind) {
    case 0: return toPortAddressString(out, true) == 0 ? out : "??";
    case 1: return toPortAddressString(out, false) == 0 ? out : "??";
    case 2: return getCategoryString(false);
    case 3: return getCategoryString(true);
    case 4: (void)toNameIDString(out); return out;
    default: return "??";
    }
}

unsigned int OrvanePortInfo::getProductTableIndex() {
    const int type = OrvaneProductInfo::getInstance()->productType();
    return type >= 1 && type <= 6 ? (unsigned int)type : 0;
}

// Makes the two static getters of one category. The port count is per slot and can be above 0
// while the slot count is 0, so a caller that lists ports must look at both.
#define ORVANE_PORT_COUNTS(name, category)                                                      \
    unsigned int OrvanePortInfo::get##name##SlotNum() { return counts().slotCounts[category]; }     \
    unsigned int OrvanePortInfo::get##name##PortNum() { return counts().ports[category]; }

ORVANE_PORT_COUNTS(Input, PORT_INPUT)
ORVANE_PORT_COUNTS(SlotIn, PORT_SLOT_IN)
ORVANE_PORT_COUNTS(OmniOut, PORT_OMNI_OUT)
ORVANE_PORT_COUNTS(SlotOut, PORT_SLOT_OUT)
ORVANE_PORT_COUNTS(PbOut, PORT_PB_OUT)
ORVANE_PORT_COUNTS(RecIn, PORT_REC_IN)
ORVANE_PORT_COUNTS(UsbHostIn, PORT_USB_HOST_IN)
ORVANE_PORT_COUNTS(UsbHostOut, PORT_USB_HOST_OUT)
ORVANE_PORT_COUNTS(DanteIn, PORT_DANTE_IN)
ORVANE_PORT_COUNTS(DanteOut, PORT_DANTE_OUT)

#undef ORVANE_PORT_COUNTS

namespace {
std::atomic<ISystemDriverObserver*> g_SystemDriverObserver{nullptr};
}  // namespace

kerr_t SystemDriverAPI::write(WriteCommandId command) {
    // Loaded once, so the test and the call use the same observer. An observer that has been
    // swapped out may still be in such a call and must live until it ends.
    if (ISystemDriverObserver* o = g_SystemDriverObserver.load()) o->onWrite((unsigned int)command);
    return kFail;
}

ISystemDriverObserver* SystemDriverAPI::setObserver(ISystemDriverObserver* observer) {
    return g_SystemDriverObserver.exchange(observer);
}

kerr_t SystemDriverAPI::read(ReadCommandId, unsigned char& value) {
    value = 0;
    return kFail;
}

}  // namespace ORVANE
