// The write of one element of a parameter: the body of Parameter::setPrm,
// here so that the store's walk down its tree compiles it in (every value
// write ends in it). Included by the parameter and the root's value code only.
#ifndef MMS_PARAMETERWRITE_P_H
#define MMS_PARAMETERWRITE_P_H

#include <string.h>

#include "MMS/ISetChecker.h"
#include "MMS/Parameter.h"
#include "MMS/SetOrderNotifyWrapper.h"
#include "MMS/TaskItemList.h"

namespace MMS {

inline kerr_t Parameter::storeBits(unsigned char* elementData, uint32_t bits, unsigned int i) const {
    unsigned char* prm = elementData + m_DataInfo.offset;
    if (m_Type == MMS_TYPE_BIT) {
        unsigned long long position = (unsigned long long)m_BitOffset + i;
        bool on = bits != 0;
        unsigned char& byte = prm[position / 8];
        const unsigned char mask = (unsigned char)(1u << (position % 8));
        if (((byte & mask) != 0) == on) return 0;
        if (on)
            byte |= mask;
        else
            byte &= (unsigned char)~mask;
        return MMS_CHANGED;
    }
    // Fixed-width compares and copies: this is the hot path of every write.
    unsigned int width = m_Type & 0xFFu;
    unsigned char* element = prm + (size_t)i * width;
    if (width == 1) {
        if (*element == (unsigned char)bits) return 0;
        *element = (unsigned char)bits;
    } else if (width == 2) {
        uint16_t v = (uint16_t)bits, old;
        memcpy(&old, element, 2);
        if (old == v) return 0;
        memcpy(element, &v, 2);
    } else {
        uint32_t old;
        memcpy(&old, element, 4);
        if (old == bits) return 0;
        memcpy(element, &bits, 4);
    }
    return MMS_CHANGED;
}

inline bool Parameter::integerCheck(kerr_t* rc, uint32_t* bits, const KVariant& value, unsigned short options) const {
    // The value's kinds (KVariant::getType) of a signed and an unsigned number.
    constexpr int KIND_INT = 0, KIND_UINT = 1;
    const int kind = value.getType();
    if (kind != KIND_INT && kind != KIND_UINT) return false;
    // Of the valid types (isValidType, which every parameter has) the
    // integers and the bit are those below the string's class.
    if (m_Type >= (MMS_TYPE_STRING & 0xF00u)) return false;
    // A value at a limit is not rounded; one off it would be: left to checkAndRound.
    if (m_Flags & FLAG_STEP) return false;
    uint32_t v = value.toUInt32();
    bool clamped = false;
    // limitChecker on the 32-bit pattern.
    if (valueClass() == CLASS_SIGNED) {
        if (kind == KIND_UINT && v > 0x7FFFFFFFu) {
            if (options & MMS_OPT_REFUSE_ABOVE_MAX) return *rc = MMS_E_REFUSED, true;
            v = 0x7FFFFFFFu;
            clamped = true;
        }
        int32_t s = (int32_t)v;
        if ((m_Flags & FLAG_MAX) && s > m_Max.i) {
            if (options & MMS_OPT_REFUSE_ABOVE_MAX) return *rc = MMS_E_REFUSED, true;
            s = m_Max.i;
            clamped = true;
        }
        if ((m_Flags & FLAG_MIN) && s < m_Min.i) {
            if (options & MMS_OPT_REFUSE_BELOW_MIN) return *rc = MMS_E_REFUSED, true;
            s = m_Min.i;
            clamped = true;
        }
        v = (uint32_t)s;
    } else {
        if (kind == KIND_INT && (int32_t)v < 0) {
            if (options & MMS_OPT_REFUSE_BELOW_MIN) return *rc = MMS_E_REFUSED, true;
            v = 0;
            clamped = true;
        }
        if ((m_Flags & FLAG_MAX) && v > m_Max.u) {
            if (options & MMS_OPT_REFUSE_ABOVE_MAX) return *rc = MMS_E_REFUSED, true;
            v = m_Max.u;
            clamped = true;
        }
        if ((m_Flags & FLAG_MIN) && v < m_Min.u) {
            if (options & MMS_OPT_REFUSE_BELOW_MIN) return *rc = MMS_E_REFUSED, true;
            v = m_Min.u;
            clamped = true;
        }
    }
    *bits = v;
    *rc = clamped ? MMS_ADJUSTED : 0;
    return true;
}

inline bool Parameter::writeInteger(kerr_t* rc, const KVariant& value, unsigned int i, unsigned char writerMark,
                                    unsigned short options, unsigned char* elementData,
                                    unsigned char* writerMarks) const {
    uint32_t bits = 0;
    if (!integerCheck(rc, &bits, value, options)) return false;
    if (*rc >= 0 && storeBits(elementData, bits, i)) {
        *rc |= MMS_CHANGED;
        if (writerMarks) writerMarks[m_DirtyInfo.offset + i] = writerMark;
    }
    return true;
}

inline kerr_t Parameter::writeElement(KVariant* oldValue, const KVariant& value, const T_FAST_ADDRESS& address, unsigned int level,
                         unsigned char writerMark, unsigned short options, const ISetChecker* checker,
                         unsigned char* elementData, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                         unsigned char* writerMarks, SetOrderNotifyWrapper* notifier,
                         unsigned int prmIndexBase) const {
    unsigned int i = 0;
    if (kerr_t rc = addressedElement(&i, address, level)) return rc;
    if (!elementData) return MMS_E_INTERNAL;
    unsigned int dirtyBit = dirtyBase + m_DirtyInfo.offset + i;
    unsigned char* mark = writerMarks ? writerMarks + m_DirtyInfo.offset + i : nullptr;

    kerr_t rc, store;
    uint32_t bits = 0;
    if (!oldValue && integerCheck(&rc, &bits, value, options)) {
        // An integer checked on its bits, without a working copy of the value.
        if (rc < 0) return rc;
        if (checker && checker->mustSkip(mark ? *mark : 0, writerMark)) return rc;
        store = storeBits(elementData, bits, i);
    } else {
        KVariant work(value);
        rc = checkAndRound(&work, options);
        if (rc < 0) return rc;
        if (oldValue) getPrmValue(oldValue, elementData, i);
        if (checker && checker->mustSkip(mark ? *mark : 0, writerMark)) return rc;
        store = setPrmValue(elementData, work, i);
    }
    if (store < 0) return store;
    rc |= store;
    if (store & MMS_CHANGED) {
        if (holder) holder->set(dirtyBit);
        if (notifier) notifier->set(prmIndexBase + m_PrmIndexInfo.offset + i);
        if (mark) *mark = writerMark;
    }
    return rc;
}

}  // namespace MMS

#endif
