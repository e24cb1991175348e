/*
 * Converts a module, held as a type and an index, to packed channel info and back, and decides
 * which pairs exist on the running console. The limits come from the identity's counts at the time
 * of the call, so a pair can be valid on one console and not on another; without an identity the
 * counts are 0 and no counted type is valid. The two-argument constructor and set check through
 * isValid, while setChInfo relies on the unpacked category instead.
 */
#include "MMSFunc/config/OrvaneModuleInfo.h"

#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/MMSFunction.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

// Channel categories of the identity layer that modules map onto.
enum : int {
    // These values are passed to packChInfo and compared with what unpackChInfo returns as plain
    // integers, so they must stay equal to the identity layer's numbers.
    CAT_NONE = 0,
    CAT_INPUT = 3,
    CAT_INPUT_EXT = 4,
    CAT_STIN = 5,
    CAT_FX_RTN = 6,
    CAT_DCA = 7,
    CAT_AUX = 9,
    CAT_AUX_EXT = 10,
    CAT_SUB = 12,
    CAT_STEREO = 13,
    CAT_MATRIX = 14,
    CAT_FX_BUS = 15,
};

unsigned int chNum(IConsoleIdentity* identity, IConsoleIdentity::ChCount kind, bool flag) {
    return identity != nullptr ? identity->getChNum(kind, flag) : 0;
}

unsigned int portNum(IConsoleIdentity* identity, IConsoleIdentity::PortCount kind) {
    return identity != nullptr ? identity->getPortNum(kind) : 0;
}

}  // namespace

// getTypeTag uses the type as the row number, so each row must stand at the position of its own
// type. An empty string marks a type without a tag.
const OrvaneModuleInfo::TypeTag OrvaneModuleInfo::m_TypeTag[TYPE_NUM] = {
    {0, ""},      {1, "CH"},   {2, "STIN"}, {3, "FXRN"}, {4, "GRP"},   {5, "MX"},   {6, "MXst"}, {7, "ST"},
    {8, "MONO"},  {9, "DCA"},  {10, "FX"},  {11, "InFX"}, {12, "OUTP"}, {13, "SLTI"}, {14, "QDB"}, {15, "FXBS"},
    {16, ""},     {17, ""},    {18, ""},    {19, ""},    {20, ""},     {21, "DNTP"}, {22, ""},
};

OrvaneModuleInfo::OrvaneModuleInfo(unsigned int type, unsigned int index) : m_Type(0), m_Id(0) {
    // An invalid pair quietly becomes the empty module; use set to learn about the failure.
    if (type != 0 && isValid(type, index)) {
        m_Type = type;
        m_Id = index;
    }
}

kerr_t OrvaneModuleInfo::clear() {
    m_Type = 0;
    m_Id = 0;
    return 0;
}

kerr_t OrvaneModuleInfo::set(unsigned int type, unsigned int index) {
    // Type 0 clears the module whatever the index. It needs its own branch because isValid refuses
    // type 0.
    if (type == 0) return clear();
    // A refused pair leaves the earlier value in place, unlike setChInfo, which clears first.
    if (!isValid(type, index)) return MMSFUNC_E_GENERAL;
    m_Type = type;
    m_Id = index;
    return 0;
}

bool OrvaneModuleInfo::isValid(unsigned int type, unsigned int index) {
    using C = IConsoleIdentity;
    IConsoleIdentity* id = getConsoleIdentity();
    switch (type) {
        case 1: return index < chNum(id, C::COUNT_INPUT_ALL, false);
        case 2: return index < chNum(id, C::COUNT_STIN, false);
        case 3: return index < chNum(id, C::COUNT_FXRTN, false);
        case 4: return index < chNum(id, C::COUNT_GRP, false);
        case 5: return index < chNum(id, C::COUNT_AUX, false);
        case 6: return index < chNum(id, C::COUNT_AUX_EXT, false);
        case 7: return index < chNum(id, C::COUNT_STEREO, false);
        case 8: return index < chNum(id, C::COUNT_SUB, false);
        case 9: return index < chNum(id, C::COUNT_DCA, false);
        case 10: return index < chNum(id, C::COUNT_FXRTN, true);
        case 11: return index < chNum(id, C::COUNT_AUX_EXT, true);
        case 12: return index < portNum(id, C::PORT_OMNI_OUT);
        case 13: return index < portNum(id, C::PORT_SLOT_IN);
        case 14: return index < chNum(id, C::COUNT_MATRIX, false);
        case 15: return index < chNum(id, C::COUNT_FXBUS, false);
        case 16:
        case 17:
        case 18:
        // These types have a single instance and do not depend on the identity.
        case 21: return index == 0;
        // One index stands for two channels: a count of 20 allows 0 to 9, and an odd last channel
        // gets no index.
        case 19: return index < chNum(id, C::COUNT_AUX, false) / 2;
        case 20: return index < chNum(id, C::COUNT_MATRIX, false) / 2;
        case 22: return index < portNum(id, C::PORT_DANTE_IN);
        default: return false;  // 0 is the empty module, 23 and up do not exist
    }
}

const char* OrvaneModuleInfo::getTypeTag(unsigned int type) {
    // The range test must come first, as the second test reads the row to confirm that it belongs
    // to this type.
    if (type >= TYPE_NUM || m_TypeTag[type].type != type) {
        K_DBGBRK();
        return nullptr;
    }
    return m_TypeTag[type].tag;
}

kerr_t OrvaneModuleInfo::setChInfo(uint32_t chInfo) {
    (void)clear();
    IConsoleIdentity* identity = getConsoleIdentity();
    int category = 0, id = 0;
    // Channel info that does not unpack gives the empty module and 0, while an unpacked but
    // unmapped category is reported as an error further down. Both leave the module empty.
    if (identity == nullptr || !identity->unpackChInfo(chInfo, category, id) || id < 0) return 0;
    unsigned int type = 0;
    unsigned int index = (unsigned int)id;
    switch (category) {
        case CAT_INPUT: type = 1; break;
        case CAT_INPUT_EXT:
            type = 1;
            // Type 1 covers both input categories in one index range, the extended ones after the
            // normal ones: with 32 normal inputs, extended input 3 becomes index 35.
            index += identity->getChNum(IConsoleIdentity::COUNT_INPUT, false);
            break;
        case CAT_STIN: type = 2; break;
        case CAT_FX_RTN: type = 3; break;
        case CAT_DCA: type = 9; break;
        case CAT_AUX: type = 5; break;
        case CAT_AUX_EXT: type = 6; break;
        case CAT_SUB: type = 8; break;
        case CAT_STEREO: type = 7; break;
        case CAT_MATRIX: type = 14; break;
        case CAT_FX_BUS: type = 15; break;
        default: return MMSFUNC_E_GENERAL;
    }
    m_Type = type;
    m_Id = index;
    return 0;
}

uint32_t OrvaneModuleInfo::getChInfo() const {
    IConsoleIdentity* identity = getConsoleIdentity();
    int category = CAT_NONE;
    unsigned int index = m_Id;
    switch (m_Type) {
        case 1: {
            const unsigned int inputs = chNum(identity, IConsoleIdentity::COUNT_INPUT, false);
            // Reverses the shift made in setChInfo: with 32 normal inputs, index 35 goes back to
            // extended input 3.
            if (index < inputs) {
                category = CAT_INPUT;
            } else {
                category = CAT_INPUT_EXT;
                index -= inputs;
            }
            break;
        }
        case 2: category = CAT_STIN; break;
        case 3: category = CAT_FX_RTN; break;
        case 5: category = CAT_AUX; break;
        case 6: category = CAT_AUX_EXT; break;
        case 7: category = CAT_STEREO; break;
        case 8: category = CAT_SUB; break;
        case 9: category = CAT_DCA; break;
        case 14: category = CAT_MATRIX; break;
        case 15: category = CAT_FX_BUS; break;
        // Types without a channel category, such as 4 or 10, are packed as CAT_NONE with their
        // index.
        default: break;
    }
    return identity != nullptr ? identity->packChInfo(category, (int)index) : 0;
}

}  // namespace MMSFUNC
