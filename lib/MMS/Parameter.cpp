/*
 * Describes one named value, or an array of them, of a single type, and works on the bytes that
 * hold them: limits, step, reads, writes, change flags and import. The object holds no values.
 * setMemAddrInfo first gives it its offsets, and later calls add these to the data, flag and
 * writer mark areas that callers pass in. A value to be written is checked by limitChecker and
 * then rounded by roundChecker; a read checks the stored number against the limits again. An
 * import compares incoming with stored elements and marks those that end up different.
 */
#include "MMS/Parameter.h"
#include "MMS/ParameterWrite_p.h"

#include <math.h>
#include <stdint.h>
#include <string.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "MMS/CollectionTagInfo.h"
#include "MMS/ISetChecker.h"
#include "MMS/MMSStatus.h"
#include "MMS/SetOrderNotifyWrapper.h"
#include "MMS/StringConverter.h"
#include "MMS/TaskItemList.h"

namespace MMS {

MMS_DEFINE_ALLOCATORS(Parameter)

namespace {

// These are the numbers KVariant::getType returns and have to stay in step with it.
enum : int { KIND_INT = 0, KIND_UINT = 1, KIND_STRING = 2, KIND_FLOAT = 3 };

bool isIntegerKind(const KVariant& v) { return v.getType() == KIND_INT || v.getType() == KIND_UINT; }

// The signed reading: only the two integer kinds, their bits as they are.
int32_t signedReading(const KVariant& v, bool* ok) {
    *ok = isIntegerKind(v);
    // An unsigned 4294967295 becomes -1 here, which is why limitChecker looks at the value's own
    // kind before it compares.
    return *ok ? (int32_t)v.toUInt32() : 0;
}
uint32_t unsignedReading(const KVariant& v, bool* ok) {
    *ok = isIntegerKind(v);
    return *ok ? v.toUInt32() : 0;
}
float floatReading(const KVariant& v, bool* ok) { return v.toFloat(ok); }

// Bit 0 is the lowest bit of the first byte, so position 10 is bit 2 of byte 1.
bool bitAt(const unsigned char* bytes, unsigned long long position) {
    return (bytes[position / 8] >> (position % 8)) & 1u;
}
void setBitAt(unsigned char* bytes, unsigned long long position, bool on) {
    unsigned char mask = (unsigned char)(1u << (position % 8));
    if (on) bytes[position / 8] |= mask;
    else bytes[position / 8] &= (unsigned char)~mask;
}
bool anySet(const unsigned char* bytes, unsigned int n) {
    for (unsigned int i = 0; i < n; ++i) {
        if (bytes[i]) return true;
    }
    return false;
}

}  // namespace

bool Parameter::isValidType(unsigned int type) {
    switch (type) {
    case MMS_TYPE_INT8: case MMS_TYPE_INT16: case MMS_TYPE_INT32: case MMS_TYPE_BIT: case MMS_TYPE_UINT8:
    case MMS_TYPE_UINT16: case MMS_TYPE_UINT32: case MMS_TYPE_STRING: case MMS_TYPE_FLOAT:
        return true;
    default:
        return false;
    }
}

// The status starts as an internal error and turns 0 only at the end, so a bad name, an array size
// outside 1 to 65535 or an unknown type shows through an early return. The object exists in those
// cases too, but without attributes.
Parameter::Parameter(kerr_t* status, const char* name, unsigned int arraySize, unsigned int type,
                     const KVariant* minimum, const KVariant* maximum, const KVariant* def, const KVariant* step,
                     const KVariant* nominal, unsigned int unitOffset, unsigned int unitSize, unsigned int scaling,
                     unsigned int kind)
    : m_ArraySize(arraySize),
      m_Type(type),
      m_UnitOffset(unitOffset),
      m_UnitSize(unitSize),
      m_Scaling(scaling),
      m_Kind(kind),
      m_Flags(0),
      m_ScalarIndex(0),
      m_ScalarCount(0),
      m_BitOffset(0) {
    memset(m_Name, 0, sizeof m_Name);
    m_Min.u = m_Max.u = m_Def.u = m_Step.u = m_Nominal.u = 0;
    m_DataInfo = m_PrmIndexInfo = m_DirtyInfo = m_TagInfo = T_ADDR_INFO{0, 0};
    if (!status) return;
    *status = MMS_E_INTERNAL;
    if (StringConverter::nodeNameCopy(m_Name, name) < 0) return;
    if (arraySize == 0 || arraySize > 65535 || !isValidType(type)) return;
    if (m_Scaling == 0) m_Scaling = 1;
    // An attribute that fails its checks is simply not set.
    setPrmMin(minimum);
    // Each attribute is checked against those already set, so the order decides which one loses a
    // conflict. With minimum 10, maximum 5 and default 7 the minimum stays, the maximum is
    // dropped, and the default is dropped too for being below 10.
    setPrmMax(maximum);
    setPrmDef(def);
    setPrmStep(step);
    if (nominal) setPrmNominal(nominal);
    *status = 0;
}

// Frees the object's own memory, so the object must have come from the matching allocator, and
// nothing may touch it afterwards.
void Parameter::release() {
    this->~Parameter();
    mmsFree(this);
}

// Width 0 has two meanings: bits, which are packed and have no byte width, and a string without a
// maximum, which holds nothing. For a string the maximum is the width in bytes, so a maximum of 16
// gives 16-byte elements.
unsigned int Parameter::elementWidth() const {
    switch (m_Type) {
    case MMS_TYPE_INT8: case MMS_TYPE_UINT8: return 1;
    case MMS_TYPE_INT16: case MMS_TYPE_UINT16: return 2;
    case MMS_TYPE_INT32: case MMS_TYPE_UINT32: case MMS_TYPE_FLOAT: return 4;
    case MMS_TYPE_STRING: return (m_Flags & FLAG_MAX) ? m_Max.u : 0;
    default: return 0;
    }
}

// ---------------------------------------------------------------- attributes

kerr_t Parameter::dataRangeCheck(const KVariant& value) const {
    bool ok = false;
    switch (m_Type) {
    case MMS_TYPE_INT8: {
        int32_t s = signedReading(value, &ok);
        return (ok && s >= -128 && s <= 127) ? 0 : MMS_E_ARG;
    }
    case MMS_TYPE_INT16: {
        int32_t s = signedReading(value, &ok);
        return (ok && s >= -32768 && s <= 32767) ? 0 : MMS_E_ARG;
    }
    case MMS_TYPE_INT32:
        signedReading(value, &ok);
        return ok ? 0 : MMS_E_ARG;
    // A value that is no integer reads as 0 and passes here and in the unsigned cases below;
    // storeAttribute still refuses it, because getKVariant reports the failed reading.
    case MMS_TYPE_BIT: return unsignedReading(value, &ok) <= 1 ? 0 : MMS_E_ARG;
    case MMS_TYPE_UINT8: return unsignedReading(value, &ok) <= 255 ? 0 : MMS_E_ARG;
    case MMS_TYPE_UINT16: return unsignedReading(value, &ok) <= 65535 ? 0 : MMS_E_ARG;
    // For a string the value is an offset into the string pool, so the full 32 bits are in range.
    case MMS_TYPE_UINT32: case MMS_TYPE_STRING: return 0;
    case MMS_TYPE_FLOAT: {
        float f = floatReading(value, &ok);
        // The compare is false for NaN and infinity, so neither can become an attribute.
        return (ok && fabsf(f) <= 3.4028235e38f) ? 0 : MMS_E_ARG;
    }
    default: return MMS_E_ARG;
    }
}

// Gives -1, 0 or 1 for the value against the attribute, both read by this parameter's class. NaN
// gives -1, so limitChecker replaces it by the minimum if there is one, while a maximum alone lets
// it pass. Classes without a case of their own compare as equal.
int Parameter::dataTypeCompare(const KVariant& value, PrmPrivate attribute) const {
    bool ok = false;
    switch (valueClass()) {
    case CLASS_SIGNED: {
        int32_t s = signedReading(value, &ok);
        return s < attribute.i ? -1 : (s > attribute.i ? 1 : 0);
    }
    case CLASS_UNSIGNED: {
        uint32_t u = unsignedReading(value, &ok);
        return u < attribute.u ? -1 : (u > attribute.u ? 1 : 0);
    }
    case CLASS_FLOAT: {
        float f = floatReading(value, &ok);
        if (f > attribute.f) return 1;
        if (f == attribute.f) return 0;
        return -1;  // smaller, or unordered
    }
    default: return 0;
    }
}

kerr_t Parameter::getKVariant(PrmPrivate* out, const KVariant& value) const {
    bool ok = false;
    switch (valueClass()) {
    case CLASS_SIGNED: out->i = signedReading(value, &ok); break;
    case CLASS_UNSIGNED: case CLASS_STRING: out->u = unsignedReading(value, &ok); break;
    case CLASS_FLOAT: out->f = floatReading(value, &ok); break;
    default: break;
    }
    return ok ? 0 : MMS_E_ARG;
}

void Parameter::setKVariant(KVariant* out, PrmPrivate attribute) const {
    switch (valueClass()) {
    case CLASS_SIGNED: out->setInt32(attribute.i); break;
    case CLASS_FLOAT: out->setFloat(attribute.f); break;
    default: out->setUInt32(attribute.u); break;
    }
}

// Reads into a local first, because getKVariant may write its target even when it fails. A refused
// value thus leaves the old attribute and its flag alone.
kerr_t Parameter::storeAttribute(PrmPrivate* attribute, unsigned char flag, const KVariant& value) {
    PrmPrivate raw;
    if (getKVariant(&raw, value) < 0) return MMS_E_ARG;
    *attribute = raw;
    m_Flags |= flag;
    return 0;
}

// A null value, or a string parameter, sets nothing and still succeeds. A minimum may equal the
// maximum or the default, since only a greater one is refused; a range of 5 to 5 is possible.
kerr_t Parameter::setPrmMin(const KVariant* value) {
    if (!value || m_Type == MMS_TYPE_STRING) return 0;
    if (dataRangeCheck(*value) < 0) return MMS_E_ARG;
    if ((m_Flags & FLAG_MAX) && dataTypeCompare(*value, m_Max) > 0) return MMS_E_ARG;
    if ((m_Flags & FLAG_DEF) && dataTypeCompare(*value, m_Def) > 0) return MMS_E_ARG;
    return storeAttribute(&m_Min, FLAG_MIN, *value);
}

kerr_t Parameter::setPrmMax(const KVariant* value) {
    // The string maximum is the element width. Its flag is set even for a null value, which gives
    // width 0. A change after placement would alter elementWidth, and the offsets already handed
    // out would no longer fit.
    if (m_Type == MMS_TYPE_STRING) {
        bool ok = false;
        m_Max.u = value ? unsignedReading(*value, &ok) : 0;
        m_Flags |= FLAG_MAX;
        return 0;
    }
    if (!value) return 0;
    if (dataRangeCheck(*value) < 0) return MMS_E_ARG;
    if ((m_Flags & FLAG_MIN) && dataTypeCompare(*value, m_Min) < 0) return MMS_E_ARG;
    if ((m_Flags & FLAG_DEF) && dataTypeCompare(*value, m_Def) < 0) return MMS_E_ARG;
    return storeAttribute(&m_Max, FLAG_MAX, *value);
}

kerr_t Parameter::setPrmDef(const KVariant* value) {
    if (!value) return 0;
    // A string default is an offset into the string pool that getPrmDef resolves, so neither type
    // range nor limits apply to it.
    if (m_Type == MMS_TYPE_STRING) {
        bool ok = false;
        m_Def.u = unsignedReading(*value, &ok);
        m_Flags |= FLAG_DEF;
        return 0;
    }
    if (dataRangeCheck(*value) < 0) return MMS_E_ARG;
    if ((m_Flags & FLAG_MIN) && dataTypeCompare(*value, m_Min) < 0) return MMS_E_ARG;
    if ((m_Flags & FLAG_MAX) && dataTypeCompare(*value, m_Max) > 0) return MMS_E_ARG;
    return storeAttribute(&m_Def, FLAG_DEF, *value);
}

kerr_t Parameter::setPrmStep(const KVariant* value) {
    if (!value || m_Type == MMS_TYPE_STRING) return 0;
    if (dataRangeCheck(*value) < 0) return MMS_E_ARG;
    if (m_Type == MMS_TYPE_BIT) return MMS_E_ARG;
    bool ok = false;
    // roundChecker divides by the step, so 0 must not be stored. The negated float compare turns
    // away 0 and negative steps alike.
    if (m_Type == MMS_TYPE_FLOAT) {
        if (!(floatReading(*value, &ok) > 0.0f) || !ok) return MMS_E_ARG;
    } else if (unsignedReading(*value, &ok) == 0 || !ok) {
        return MMS_E_ARG;
    }
    return storeAttribute(&m_Step, FLAG_STEP, *value);
}

// Checked against the type's range only; unlike the default, the nominal is not compared with the
// minimum and maximum.
kerr_t Parameter::setPrmNominal(const KVariant* value) {
    if (!value) return 0;
    if (dataRangeCheck(*value) < 0) return MMS_E_ARG;
    return storeAttribute(&m_Nominal, FLAG_NOMINAL, *value);
}

kerr_t Parameter::readStringFromPool(KVariant* out, const unsigned char* stringPool, uint32_t offset) const {
    // A string of width 0 reports "not set" and no hard error, which getPrmAttrib then turns into
    // an invalid value instead of failing as a whole.
    if (elementWidth() == 0) return MMS_E_NOT_SET;
    if (!stringPool) return MMS_E_INTERNAL;
    return out->setString(reinterpret_cast<const char*>(stringPool) + offset, elementWidth());
}

kerr_t Parameter::getPrmDef(KVariant* out, const unsigned char* stringPool) const {
    if (!out) return MMS_E_ARG;
    if (!(m_Flags & FLAG_DEF)) return MMS_E_NOT_SET;
    if (m_Type == MMS_TYPE_STRING) return readStringFromPool(out, stringPool, m_Def.u);
    setKVariant(out, m_Def);
    return 0;
}

kerr_t Parameter::getPrmMin(KVariant* out) const {
    if (!out) return MMS_E_ARG;
    if (m_Type == MMS_TYPE_STRING) return MMS_E_ARG;
    if (!(m_Flags & FLAG_MIN)) return MMS_E_NOT_SET;
    setKVariant(out, m_Min);
    return 0;
}

kerr_t Parameter::getPrmMax(KVariant* out) const {
    if (!out) return MMS_E_ARG;
    if (!(m_Flags & FLAG_MAX)) return MMS_E_NOT_SET;
    if (m_Type == MMS_TYPE_STRING) out->setUInt32(m_Max.u);
    else setKVariant(out, m_Max);
    return 0;
}

kerr_t Parameter::getPrmStep(KVariant* out) const {
    if (!out) return MMS_E_ARG;
    if (m_Type == MMS_TYPE_STRING) return MMS_E_ARG;
    if (!(m_Flags & FLAG_STEP)) return MMS_E_NOT_SET;
    setKVariant(out, m_Step);
    return 0;
}

kerr_t Parameter::getPrmNominal(KVariant* out, const unsigned char* stringPool) const {
    if (!out) return MMS_E_ARG;
    if (!(m_Flags & FLAG_NOMINAL)) return MMS_E_NOT_SET;
    if (m_Type == MMS_TYPE_STRING) return readStringFromPool(out, stringPool, m_Nominal.u);
    setKVariant(out, m_Nominal);
    return 0;
}

kerr_t Parameter::getPrmType(unsigned int* out) const {
    if (!out) return MMS_E_ARG;
    *out = m_Type;
    return 0;
}
kerr_t Parameter::getPrmScaling(unsigned int* out) const {
    if (!out) return MMS_E_ARG;
    *out = m_Scaling;
    return 0;
}
kerr_t Parameter::getPrmKind(unsigned int* out) const {
    if (!out) return MMS_E_ARG;
    *out = m_Kind;
    return 0;
}
kerr_t Parameter::getNodeArraySize(unsigned int* out) const {
    if (!out) return MMS_E_ARG;
    *out = m_ArraySize;
    return 0;
}
kerr_t Parameter::getNodeDataSize(unsigned int* out) const {
    if (!out) return MMS_E_ARG;
    *out = elementWidth();
    return 0;
}
kerr_t Parameter::getPrmUnitSize(unsigned int* out) const {
    if (!out || m_Type == MMS_TYPE_STRING) return MMS_E_ARG;
    *out = m_UnitSize;
    return 0;
}

// The target needs m_UnitSize + 1 bytes, since a terminator follows up to m_UnitSize characters.
// With no unit the call succeeds and leaves the target as it was.
kerr_t Parameter::getPrmUnit(char* out, const unsigned char* stringPool) const {
    if (!out || m_Type == MMS_TYPE_STRING) return MMS_E_ARG;
    if (m_UnitSize == 0) return 0;
    if (!stringPool) return MMS_E_NOT_SET;
    unsigned int n = mmsStrnlen(reinterpret_cast<const char*>(stringPool) + m_UnitOffset, m_UnitSize);
    memcpy(out, stringPool + m_UnitOffset, n);
    out[n] = '\0';
    return 0;
}

kerr_t Parameter::getPrmAttrib(T_PRM_ATTRIB* out, const unsigned char* stringPool) const {
    if (!out) return MMS_E_ARG;
    out->type = m_Type;
    struct Getter {
        KVariant* target;
        kerr_t rc;
    };
    // The getters all run while this array is filled, and the loop then sorts out their statuses.
    // A missing attribute becomes an invalid value. So does the argument error of getPrmMin and
    // getPrmStep for a string, which has neither. Another failure, such as a string default
    // without a pool, ends the call with the output partly filled.
    Getter getters[] = {
        {&out->minimum, getPrmMin(&out->minimum)},
        {&out->maximum, getPrmMax(&out->maximum)},
        {&out->def, getPrmDef(&out->def, stringPool)},
        {&out->step, getPrmStep(&out->step)},
        {&out->nominal, getPrmNominal(&out->nominal, stringPool)},
    };
    for (Getter& g : getters) {
        if (g.rc == MMS_E_NOT_SET) g.target->invalid();
        else if (g.rc < 0 && !(m_Type == MMS_TYPE_STRING && g.rc == MMS_E_ARG)) return g.rc;
        else if (g.rc < 0) g.target->invalid();
    }
    memset(out->unit, 0, sizeof out->unit);
    out->unitSize = m_Type == MMS_TYPE_STRING ? 0 : m_UnitSize;
    // Only a unit of 1 to 3 characters is copied. A longer one leaves the text empty but keeps its
    // size in unitSize, so a caller can tell and fetch it through getPrmUnit.
    if (out->unitSize >= 1 && out->unitSize <= 3 && stringPool) {
        unsigned int n = mmsStrnlen(reinterpret_cast<const char*>(stringPool) + m_UnitOffset, out->unitSize);
        if (n > 3) n = 3;
        memcpy(out->unit, stringPool + m_UnitOffset, n);
    }
    out->scaling = m_Scaling;
    out->kind = m_Kind;
    return 0;
}

kerr_t Parameter::getNodeName(char* out) const {
    if (!out) return MMS_E_ARG;
    memcpy(out, m_Name, sizeof m_Name);
    return 0;
}
kerr_t Parameter::getNodeCategory(unsigned char* out) const {
    if (!out) return MMS_E_ARG;
    *out = 1;
    return 0;
}
kerr_t Parameter::getNodePrmNum(unsigned int* out) const {
    if (!out) return MMS_E_ARG;
    *out = 1;
    return 0;
}
kerr_t Parameter::getNodeDirtyBitNum(unsigned int* out) const {
    if (!out) return MMS_E_ARG;
    *out = 1;
    return 0;
}
kerr_t Parameter::getNumOfChildNodes(unsigned int* out) const {
    if (!out) return MMS_E_ARG;
    *out = 0;
    return 0;
}
kerr_t Parameter::getStrAddrSize(unsigned int* size, bool leadingSeparator) const {
    return StringConverter::getAddressSize(size, m_Name, leadingSeparator);
}

// ----------------------------------------------------------------- placement

kerr_t Parameter::setAddrInfo(T_ADDR_INFO* info, unsigned int* counter, unsigned int width, unsigned int count) {
    if (!info || !counter) return MMS_E_ARG;
    // Summed in 64 bits, so a range past 32 bits is refused before info or counter change. A
    // counter of 100 with width 1 and count 4 gives offset 100 and moves the counter to 104.
    unsigned long long next = *counter + (unsigned long long)width * count;
    if (next > 0xFFFFFFFFull) return MMS_E_ARG;
    info->offset = *counter;
    info->size = width;
    *counter = (unsigned int)next;
    return 0;
}

// Hands out the place in the data area. Bit parameters share bytes: data names the byte in use and
// bitOffset the next free bit in it. From byte 20, bit 6, five bits get offset 20 and m_BitOffset
// 6; 6 + 5 = 11 leaves data at 21 and bitOffset at 3. A parameter of another type then starts at
// byte 22, because byte 21 is partly used.
kerr_t Parameter::setParamMemAddr(unsigned int* data, unsigned int* bitOffset) {
    if (!data || !bitOffset) return MMS_E_ARG;
    if (m_Type != MMS_TYPE_BIT) {
        unsigned long long start = *data;
        if (*bitOffset % 8) ++start;  // bit parameters left a byte partly used
        unsigned long long next = start + (unsigned long long)elementWidth() * m_ArraySize;
        if (next > 0xFFFFFFFFull) return MMS_E_ARG;
        *bitOffset = 0;
        m_DataInfo.offset = (unsigned int)start;
        m_DataInfo.size = elementWidth();
        *data = (unsigned int)next;
        return 0;
    }
    unsigned int bit = *bitOffset % 8;
    unsigned long long next = *data + (unsigned long long)(bit + m_ArraySize) / 8;
    if (next > 0xFFFFFFFFull) return MMS_E_ARG;
    m_BitOffset = bit;
    m_DataInfo.offset = *data;
    m_DataInfo.size = 0;
    *data = (unsigned int)next;
    *bitOffset = (bit + m_ArraySize) % 8;
    return 0;
}

// This one offset serves two areas: with the dirty base added it numbers the element's flag bit,
// and without it the element's byte among the writer marks.
kerr_t Parameter::setDirtyFlagMemAddr(unsigned int* dirty) { return setAddrInfo(&m_DirtyInfo, dirty, 1, m_ArraySize); }

kerr_t Parameter::setParamSerNumMemAddr(unsigned int* prmIndex) {
    return setAddrInfo(&m_PrmIndexInfo, prmIndex, 1, m_ArraySize);
}

kerr_t Parameter::setTagInfoMemAddr(unsigned int* tag) {
    if (!tag) return MMS_E_ARG;
    // Compared before adding, since the 32-bit sum itself would wrap and look small.
    if (*tag > 0xFFFFFFFFu - MMS_PARAMETER_TAG_SIZE) return MMS_E_ARG;
    m_TagInfo.offset = *tag;
    m_TagInfo.size = MMS_PARAMETER_TAG_SIZE;
    *tag += MMS_PARAMETER_TAG_SIZE;
    return 0;
}

// An array takes a single scalar index as a whole, while dirty flags and parameter indices are
// counted per element.
kerr_t Parameter::setScalarInfoMemAddr(unsigned int* scalar) {
    if (!scalar || *scalar == 0xFFFFFFFFu) return MMS_E_ARG;
    m_ScalarIndex = *scalar;
    m_ScalarCount = 1;
    *scalar += 1;
    return 0;
}

kerr_t Parameter::setMemAddrInfo(unsigned int* data, unsigned int* dirty, unsigned int* prmIndex, unsigned int* tag,
                                 unsigned int* scalar, unsigned int* bitOffset) {
    // All five steps run even if one fails. The sign bit survives the OR, so a failure shows as a
    // negative status, though the exact code may be a mixture. Counters of the steps that
    // succeeded have moved on even then.
    kerr_t rc = 0;
    rc |= setParamMemAddr(data, bitOffset);
    rc |= setDirtyFlagMemAddr(dirty);
    rc |= setParamSerNumMemAddr(prmIndex);
    rc |= setTagInfoMemAddr(tag);
    rc |= setScalarInfoMemAddr(scalar);
    return rc;
}

kerr_t Parameter::setImportTags(unsigned char* tagBlock) const {
    if (!tagBlock) return MMS_E_INTERNAL;
    // Writes at the offset setTagInfoMemAddr reserved, so placement has to come before this.
    return CollectionTagInfo::appendParameterTag(tagBlock + m_TagInfo.offset, m_Name, elementWidth(), m_ArraySize,
                                                 m_Type);
}

// -------------------------------------------------------------------- values

kerr_t Parameter::setPrmValue(unsigned char* elementData, const KVariant& value, unsigned int i) const {
    // Stores one element without looking at limits, step or change flags; those are left to the
    // callers, which also have to keep i below the array size. MMS_CHANGED is what tells them to
    // mark the element.
    unsigned char* prm = elementData + m_DataInfo.offset;
    bool ok = false;
    switch (m_Type) {
    case MMS_TYPE_INT8: case MMS_TYPE_INT16: case MMS_TYPE_INT32:
    case MMS_TYPE_UINT8: case MMS_TYPE_UINT16: case MMS_TYPE_UINT32: {
        uint32_t bits = valueClass() == CLASS_SIGNED ? (uint32_t)signedReading(value, &ok) : unsignedReading(value, &ok);
        if (!ok) return MMS_E_ARG;
        return storeBits(elementData, bits, i);
    }
    case MMS_TYPE_FLOAT: {
        float f = floatReading(value, &ok);
        if (!ok) return MMS_E_ARG;
        unsigned char* element = prm + (size_t)i * 4;
        uint32_t bits, old;
        memcpy(&bits, &f, 4);
        memcpy(&old, element, 4);
        // Compared as bits, not as floats: writing the same NaN again is no change, while 0.0 over
        // -0.0 is one.
        if (old == bits) return 0;
        memcpy(element, &bits, 4);
        return MMS_CHANGED;
    }
    case MMS_TYPE_BIT: {
        uint32_t u = unsignedReading(value, &ok);
        if (!ok) return MMS_E_ARG;
        unsigned long long position = (unsigned long long)m_BitOffset + i;
        bool on = u != 0;
        if (bitAt(prm, position) == on) return 0;
        setBitAt(prm, position, on);
        return MMS_CHANGED;
    }
    case MMS_TYPE_STRING: {
        if (value.getType() != KIND_STRING) return MMS_E_ARG;
        const char* text = value.toString();
        unsigned int width = elementWidth();
        unsigned int n = mmsStrnlen(text, 0xFFFFFFFFu);
        if (n > width) return MMS_E_ARG;  // texts are never cut
        unsigned char* element = prm + (size_t)i * width;
        // A text as long as the width is stored without a terminator, so the stored length is
        // searched for within the width only.
        if (mmsStrnlen(reinterpret_cast<const char*>(element), width) == n && memcmp(element, text, n) == 0) return 0;
        // Cleared over the full width, so that no rest of a longer old text stays behind a shorter
        // one. The import compares whole elements and would see such a rest as a difference.
        memset(element, 0, width);
        memcpy(element, text, n);
        return MMS_CHANGED;
    }
    default:
        return MMS_E_ARG;
    }
}

// Numbers wider than a byte are read through memcpy because setParamMemAddr packs parameters
// without alignment, so a 4-byte number may start at an odd offset. Signed types keep their sign:
// the byte 0xFF gives -1 as INT8 and 255 as UINT8.
kerr_t Parameter::readRaw(KVariant* out, const unsigned char* prm, unsigned int i) const {
    switch (m_Type) {
    case MMS_TYPE_INT8: out->setInt32((int8_t)prm[i]); return 0;
    case MMS_TYPE_UINT8: out->setUInt32(prm[i]); return 0;
    case MMS_TYPE_INT16: {
        int16_t v;
        memcpy(&v, prm + (size_t)i * 2, 2);
        out->setInt32(v);
        return 0;
    }
    case MMS_TYPE_UINT16: {
        uint16_t v;
        memcpy(&v, prm + (size_t)i * 2, 2);
        out->setUInt32(v);
        return 0;
    }
    case MMS_TYPE_INT32: {
        int32_t v;
        memcpy(&v, prm + (size_t)i * 4, 4);
        out->setInt32(v);
        return 0;
    }
    case MMS_TYPE_UINT32: {
        uint32_t v;
        memcpy(&v, prm + (size_t)i * 4, 4);
        out->setUInt32(v);
        return 0;
    }
    case MMS_TYPE_FLOAT: {
        float v;
        memcpy(&v, prm + (size_t)i * 4, 4);
        out->setFloat(v);
        return 0;
    }
    case MMS_TYPE_BIT:
        out->setUInt32(bitAt(prm, (unsigned long long)m_BitOffset + i) ? 1u : 0u);
        return 0;
    case MMS_TYPE_STRING: {
        unsigned int width = elementWidth();
        return out->setString(reinterpret_cast<const char*>(prm) + (size_t)i * width, width);
    }
    default:
        return MMS_E_ARG;
    }
}

// Shared by getPrmValue and repairImportedElement, so a number outside the limits reads the same
// whether it is still stored as it came or has been repaired on import.
kerr_t Parameter::replacementValue(KVariant* out, const KVariant& clamped) const {
    if (m_Flags & FLAG_DEF) setKVariant(out, m_Def);
    else if (m_Flags & FLAG_NOMINAL) setKVariant(out, m_Nominal);
    else *out = clamped;
    return 0;
}

kerr_t Parameter::getPrmValue(KVariant* out, const unsigned char* elementData, unsigned int i) const {
    if (!out) return MMS_E_ARG;
    kerr_t rc = readRaw(out, elementData + m_DataInfo.offset, i);
    if (rc < 0 || m_Type == MMS_TYPE_STRING) return rc;
    // A stored element outside the current limits reads as the default, else
    // the nominal, else clamped; the bytes themselves stay as they are.
    KVariant check(*out);
    // The check runs on a copy because limitChecker clamps its argument. With limits 0 to 100 a
    // stored 150 reads as 20 if the default is 20, and as 100 if there is neither default nor
    // nominal.
    if (limitChecker(&check, nullptr, 0) == MMS_ADJUSTED) replacementValue(out, check);
    return 0;
}

// Brings a value inside the limits and returns MMS_ADJUSTED if it had to, or refuses it when the
// options say so. atLimit reports a value that was clamped or equals a limit, which makes
// checkAndRound skip the rounding. Strings pass unchanged and count as at the limit, so they are
// not rounded either.
kerr_t Parameter::limitChecker(KVariant* value, bool* atLimit, unsigned short options) const {
    if (atLimit) *atLimit = false;
    Class c = valueClass();
    if (c == CLASS_STRING) {
        if (atLimit) *atLimit = true;
        return 0;
    }
    if (c == CLASS_NONE || !value) return MMS_E_ARG;
    int kind = value->getType();
    bool clamped = false;
    if (c == CLASS_SIGNED) {
        // A text or float given to an integer parameter passes unchanged with status 0.
        // roundChecker lets it by as well, and setPrmValue then refuses it.
        if (kind != KIND_INT && kind != KIND_UINT) return 0;
        // Read as signed, 3000000000 would be negative and be raised to the minimum. Held at the
        // largest signed number first, it is then lowered to the maximum.
        if (kind == KIND_UINT && value->toUInt32() > 0x7FFFFFFFu) {
            if (options & MMS_OPT_REFUSE_ABOVE_MAX) return MMS_E_REFUSED;
            value->setInt32(0x7FFFFFFF);
            clamped = true;
        }
    } else if (c == CLASS_UNSIGNED) {
        if (kind != KIND_INT && kind != KIND_UINT) return 0;
        // The other way round, -5 read as unsigned would be 4294967291 and end at the maximum. It
        // becomes 0 first and is then compared with the minimum.
        if (kind == KIND_INT && value->toInt32() < 0) {
            if (options & MMS_OPT_REFUSE_BELOW_MIN) return MMS_E_REFUSED;
            value->setUInt32(0);
            clamped = true;
        }
    } else if (kind != KIND_INT && kind != KIND_UINT && kind != KIND_FLOAT) {
        return 0;
    }
    bool equalLimit = false;
    if (m_Flags & FLAG_MAX) {
        int cmp = dataTypeCompare(*value, m_Max);
        if (cmp > 0) {
            if (options & MMS_OPT_REFUSE_ABOVE_MAX) return MMS_E_REFUSED;
            setKVariant(value, m_Max);
            clamped = true;
        } else if (cmp == 0) {
            equalLimit = true;
        }
    }
    // Looks at the value as the maximum left it, so a value that was lowered above can still be
    // found equal to the minimum when both limits are the same.
    if (m_Flags & FLAG_MIN) {
        int cmp = dataTypeCompare(*value, m_Min);
        if (cmp < 0) {
            if (options & MMS_OPT_REFUSE_BELOW_MIN) return MMS_E_REFUSED;
            setKVariant(value, m_Min);
            clamped = true;
        } else if (cmp == 0) {
            equalLimit = true;
        }
    }
    if (atLimit) *atLimit = clamped || equalLimit;
    return clamped ? MMS_ADJUSTED : 0;
}

// Moves a value down onto the grid that runs through the nominal, or else the default, in steps of
// m_Step; without a step or such an anchor nothing is rounded. With anchor 10 and step 5, 17
// leaves 2 and becomes 15. Below the anchor the remainder is turned round so that the move is
// still downwards: 8 gives (10 - 8) % 5 = 2, then 5 - 2 = 3, and becomes 5.
kerr_t Parameter::roundChecker(KVariant* value, unsigned short options) const {
    if (!value || !(m_Flags & FLAG_STEP) || m_Type == MMS_TYPE_STRING) return 0;
    PrmPrivate anchor;
    if (m_Flags & FLAG_NOMINAL) anchor = m_Nominal;
    else if (m_Flags & FLAG_DEF) anchor = m_Def;
    else return 0;
    Class c = valueClass();
    bool ok = false;
    if (c == CLASS_FLOAT) {
        float v = floatReading(*value, &ok);
        if (!ok) return 0;
        float b = anchor.f, s = m_Step.f, r;
        if (v > b) {
            r = mmsFmod(v - b, s);
        } else {
            r = mmsFmod(b - v, s);
            if (r != 0.0f) r = s - r;
        }
        if (r == 0.0f) return 0;  // a NaN remainder counts as not 0
        if (options & MMS_OPT_REFUSE_OFF_STEP) return MMS_E_REFUSED;
        float rounded = v - r;
        // Rounding moves down; it must not leave the limits it was checked against.
        if ((m_Flags & FLAG_MIN) && !(rounded >= m_Min.f)) rounded = m_Min.f;
        value->setFloat(rounded);
        return MMS_ADJUSTED;
    }
    uint32_t bits = c == CLASS_SIGNED ? (uint32_t)signedReading(*value, &ok) : unsignedReading(*value, &ok);
    if (!ok) return 0;
    // Distances are taken as unsigned numbers because a signed one could overflow: from
    // -2000000000 to 2000000000 it is 4000000000, which still fits 32 unsigned bits. Only the
    // question of which side the value is on needs the signed compare.
    uint32_t b = anchor.u, s = m_Step.u, r;
    bool above = c == CLASS_SIGNED ? (int32_t)bits > (int32_t)b : bits > b;
    if (above) {
        r = (bits - b) % s;
    } else {
        r = (b - bits) % s;
        if (r) r = s - r;
    }
    if (r == 0) return 0;
    if (options & MMS_OPT_REFUSE_OFF_STEP) return MMS_E_REFUSED;
    // Moving down onto the grid must not pass the minimum (or, without one,
    // the type's lowest value): that would store a value outside the limits.
    long long rounded = (c == CLASS_SIGNED ? (long long)(int32_t)bits : (long long)bits) - (long long)r;
    // With minimum 3, anchor 10 and step 5, a value of 4 would round to 0 and is held at 3
    // instead. The 64-bit arithmetic lets a result below the type's range be seen before it wraps.
    long long lowest;
    if (m_Flags & FLAG_MIN) lowest = c == CLASS_SIGNED ? (long long)m_Min.i : (long long)m_Min.u;
    else if (c == CLASS_SIGNED) lowest = m_Type == MMS_TYPE_INT8 ? -128 : (m_Type == MMS_TYPE_INT16 ? -32768 : -2147483648LL);
    else lowest = 0;
    if (rounded < lowest) rounded = lowest;
    // Handed on as an unsigned value holding the same 32 bits.
    value->setUInt32((uint32_t)(int64_t)rounded);
    // For a signed parameter a rounded -5 is now the unsigned 4294967291. signedReading turns it
    // back into -5, but limitChecker would take it for a huge number, so the limits must be
    // checked before the rounding and not again after it.
    return MMS_ADJUSTED;
}

kerr_t Parameter::checkAndRound(KVariant* value, unsigned short options) const {
    bool atLimit = false;
    // Limits come first, then the step. With maximum 12, step 5 and nominal 0, a value of 14
    // becomes 12 and stays there, while 11 becomes 10. The adjusted flags of both checks are
    // joined in the result.
    kerr_t rc = limitChecker(value, &atLimit, options);
    if (rc < 0) return rc;
    if (!atLimit) {
        // Values at a limit are never rounded, so a limit off the grid stays reachable.
        kerr_t r = roundChecker(value, options);
        if (r < 0) return r;
        rc |= r;
    }
    return rc;
}

kerr_t Parameter::setValueRangeCheck(KVariant* out, const KVariant& in, unsigned short options) const {
    if (!out) return MMS_E_ARG;
    *out = in;
    return checkAndRound(out, options);
}

kerr_t Parameter::checkPrm(KVariant* value, const T_FAST_ADDRESS& address, unsigned int level,
                           unsigned short options) const {
    if (!addressEndsHere(address, level)) return MMS_E_NOT_FOUND;
    if (!value) return MMS_E_ARG;
    KVariant saved(*value);
    kerr_t rc = checkAndRound(value, options);
    if (rc >= 0) *value = saved;  // only the status tells what a write would do
    return rc;
}

kerr_t Parameter::setPrm(KVariant* oldValue, const KVariant& value, const T_FAST_ADDRESS& address, unsigned int level,
                         unsigned char writerMark, unsigned short options, const ISetChecker* checker,
                         unsigned char* elementData, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                         unsigned char* writerMarks, SetOrderNotifyWrapper* notifier,
                         unsigned int prmIndexBase) const {
    return writeElement(oldValue, value, address, level, writerMark, options, checker, elementData, holder, dirtyBase,
                        writerMarks, notifier, prmIndexBase);
}

kerr_t Parameter::setPrmArray(unsigned int* sourcePosition, KVariantArray* oldValues, const KVariantArray& values,
                              const T_FAST_ADDRESS& address, const unsigned int* endIndices, unsigned int level,
                              unsigned char writerMark, unsigned char repeat, unsigned short options,
                              const ISetChecker* checker, unsigned char* elementData, IDirtyFlagHolder* holder,
                              unsigned int dirtyBase, unsigned char* writerMarks, SetOrderNotifyWrapper* notifier,
                              unsigned int prmIndexBase) const {
    // Writes the elements from the address's index to the end index. Each takes the next source
    // value, or the first one throughout with repeat. An element that fails is skipped and leaves
    // no trace in the status, which just joins the flags of the elements that were written.
    if (!addressEndsHere(address, level) || !address.chVector || !endIndices || !sourcePosition)
        return MMS_E_NOT_FOUND;
    unsigned int first = address.chVector[level - 1];
    unsigned int last = endIndices[level - 1];
    kerr_t rc = 0;
    for (unsigned long long i = first; i <= last; ++i) {
        if (i >= m_ArraySize) {
            // Elements past the array fail; only the source values meant for
            // them are passed over, as many as could be read.
            unsigned long long missing = (unsigned long long)last - i + 1;
            // Indices 2 to 9 on an array of 5 miss the elements 5 to 9, so five values are passed
            // over, or fewer if the source ends sooner. A caller that goes on with another range
            // thus starts at the value meant for it.
            if (repeat) {
                if (values.getLength() > 0) *sourcePosition += (unsigned int)missing;
            } else {
                unsigned long long left =
                    values.getLength() > *sourcePosition ? values.getLength() - *sourcePosition : 0;
                *sourcePosition += (unsigned int)(missing < left ? missing : left);
            }
            break;
        }
        KVariant v;
        if (values.getValue(&v, repeat ? 0 : *sourcePosition) < 0) continue;
        // The position moves on before the write, so a refused element still uses up its value and
        // later elements keep theirs. With repeat it counts the elements although the same value
        // is read each time.
        unsigned int position = (*sourcePosition)++;
        unsigned int channel = (unsigned int)i;
        // A one-level address for this element alone, cut from this parameter's part of the full
        // one, so setPrm is called with level 1 at whatever depth the parameter sits. It points to
        // the local channel and is valid just for this call.
        T_FAST_ADDRESS one = {address.addrVector + level - 1, &channel, 1};
        KVariant old;
        kerr_t r = setPrm(oldValues ? &old : nullptr, v, one, 1, writerMark, options, checker, elementData, holder,
                          dirtyBase, writerMarks, notifier, prmIndexBase);
        if (r < 0) continue;
        if (oldValues) oldValues->setValue(position, old);
        rc |= r;
    }
    return rc;
}

kerr_t Parameter::getPrm(KVariant* out, unsigned char* writerMarkOut, const T_FAST_ADDRESS& address,
                         unsigned int level, bool clear, const unsigned char* elementData, unsigned char* dirtyArea,
                         unsigned int dirtyBase, const unsigned char* writerMarks) const {
    unsigned int i = 0;
    if (kerr_t rc = addressedElement(&i, address, level)) return rc;
    if (!out) return MMS_E_ARG;
    kerr_t rc = getPrmValue(out, elementData, i);
    if (rc < 0) return rc;
    if (writerMarkOut) *writerMarkOut = writerMarks ? writerMarks[m_DirtyInfo.offset + i] : 0;
    // Cleared only after a successful read, so a failed one leaves the change to be reported
    // later.
    if (clear) rc |= CommonFunction::dirtyFlagController(dirtyArea, dirtyBase + m_DirtyInfo.offset + i, 0);
    return rc;
}

kerr_t Parameter::getPrmArray(unsigned int* targetPosition, KVariantArray* out, KVariantArray* writerMarksOut,
                              const T_FAST_ADDRESS& address, const unsigned int* endIndices, unsigned int level,
                              bool clear, const unsigned char* elementData, unsigned char* dirtyArea,
                              unsigned int dirtyBase, const unsigned char* writerMarks) const {
    if (!addressEndsHere(address, level) || !address.chVector || !endIndices || !targetPosition || !out)
        return MMS_E_NOT_FOUND;
    unsigned int first = address.chVector[level - 1];
    unsigned int last = endIndices[level - 1];
    kerr_t rc = 0;
    // Unlike setPrmArray this runs on past the end of the array: a missing or unreadable element
    // gives 0 with mark 0, so the output positions stay in line with the indices asked for.
    // Indices 3 to 6 on an array of 5 give two values and two zeros. The 64-bit counter lets the
    // loop end even for an end index of 4294967295.
    for (unsigned long long i = first; i <= last; ++i) {
        KVariant v(0);
        unsigned char mark = 0;
        if (i < m_ArraySize) {
            if (getPrmValue(&v, elementData, (unsigned int)i) < 0) {
                v.setInt32(0);
            } else {
                mark = writerMarks ? writerMarks[m_DirtyInfo.offset + i] : 0;
                if (clear)
                    rc |= CommonFunction::dirtyFlagController(dirtyArea, dirtyBase + m_DirtyInfo.offset + (unsigned int)i,
                                                              0);
            }
        }
        kerr_t s = out->setValue(*targetPosition, v);
        if (s < 0) return s;
        if (writerMarksOut) writerMarksOut->setValue(*targetPosition, KVariant((unsigned int)mark));
        ++*targetPosition;
    }
    return rc;
}

kerr_t Parameter::setDefaultPrms(unsigned char* elementData, const unsigned char* stringPool,
                                 unsigned char writerMark, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                                 unsigned char* writerMarks) const {
    KVariant def;
    kerr_t rc = getPrmDef(&def, stringPool);
    // Without a default nothing is written, and the caller gets the "not set" status.
    if (rc < 0) return rc;
    rc = 0;
    for (unsigned int i = 0; i < m_ArraySize; ++i) {
        kerr_t r = setPrmValue(elementData, def, i);
        if (r < 0) return r;
        // Marks are set only when both the holder and the mark area are given; otherwise the
        // defaults are stored without being reported as changes.
        if ((r & MMS_CHANGED) && holder && writerMarks) markElement(i, writerMark, holder, dirtyBase, writerMarks);
        rc |= r;
    }
    return rc;
}

// -------------------------------------------------------------- change queries

kerr_t Parameter::isChanged(unsigned int* changed, const T_FAST_ADDRESS& address, unsigned int level, bool clear,
                            unsigned char* dirtyArea, unsigned int dirtyBase) const {
    unsigned int i = 0;
    if (kerr_t rc = addressedElement(&i, address, level)) return rc;
    if (!changed) return MMS_E_ARG;
    unsigned int bit = dirtyBase + m_DirtyInfo.offset + i;
    *changed = (unsigned int)CommonFunction::isDirty(dirtyArea, bit);
    if (*changed && clear) return CommonFunction::dirtyFlagController(dirtyArea, bit, 0);
    return 0;
}

bool Parameter::getChangedPrm(const unsigned char* dirtyArea, unsigned int dirtyBase) const {
    return CommonFunction::isRangeDirty(dirtyArea, dirtyBase + m_DirtyInfo.offset, m_ArraySize);
}

// Finds the next changed element behind the given address, or from the start if there is none or
// it ends above this level. Passing each result back in as the next start walks through the
// changed elements one by one; 0 means that no further one was found.
kerr_t Parameter::getChangedPrmAddr(unsigned int* arrayIndicesOut, unsigned int* levelOut, unsigned int capacity,
                                    const T_FAST_ADDRESS* after, unsigned int level, bool clear,
                                    unsigned char* dirtyArea, unsigned int dirtyBase) const {
    if (capacity < level || level == 0 || !arrayIndicesOut || !levelOut) return MMS_E_ARG;
    unsigned long long start = 0;
    if (after && after->level >= level && after->chVector) start = (unsigned long long)after->chVector[level - 1] + 1;
    if (!dirtyArea) return 0;
    unsigned int base = dirtyBase + m_DirtyInfo.offset;
    for (unsigned long long i = start; i < m_ArraySize; ++i) {
        unsigned int bit = base + (unsigned int)i;
        // Skip whole clear bytes.
        if ((bit & 7u) == 0 && i + 8 <= m_ArraySize && dirtyArea[bit >> 3] == 0) {
            // Seven here and one from the loop make 8. The jump is right only from a byte
            // boundary: from bit 3 it would also pass the first three bits of the next byte
            // unseen.
            i += 7;
            continue;
        }
        if (!CommonFunction::isDirty(dirtyArea, bit)) continue;
        arrayIndicesOut[level - 1] = (unsigned int)i;
        *levelOut = level;
        kerr_t rc = MMS_FOUND;
        if (clear) rc |= CommonFunction::dirtyFlagController(dirtyArea, bit, 0);
        return rc;
    }
    return 0;
}

void Parameter::markElement(unsigned int i, unsigned char writerMark, IDirtyFlagHolder* holder,
                            unsigned int dirtyBase, unsigned char* writerMarks) const {
    if (holder) holder->set(dirtyBase + m_DirtyInfo.offset + i);
    if (writerMarks) writerMarks[m_DirtyInfo.offset + i] = writerMark;
}

kerr_t Parameter::setDiffPrmDirty(unsigned int* remaining, unsigned int byteOffset, unsigned char writerMark,
                                  IDirtyFlagHolder* holder, unsigned int dirtyBase, unsigned char* writerMarks) const {
    if (!remaining) return MMS_E_ARG;
    // byteOffset counts from the start of this parameter's data. For an element with a byte width,
    // remaining tells how many bytes of it are left from there, so a caller can jump to the next
    // one: width 4 and offset 6 mark element 1 and give 2.
    unsigned int width = elementWidth();
    if (width == 0) {
        // A byte of bits: every element with a bit in it.
        for (unsigned int i = 0; i < m_ArraySize; ++i) {
            // One byte can hold several elements, and which of them differs is not known here, so
            // all of them are marked. With m_BitOffset 6 and five elements, byte 1 holds the
            // elements 2, 3 and 4.
            if ((m_BitOffset + i) / 8 == byteOffset) markElement(i, writerMark, holder, dirtyBase, writerMarks);
        }
        *remaining = 1;
        return MMS_CHANGED;
    }
    unsigned int i = byteOffset / width;
    if (i >= m_ArraySize) return MMS_E_ARG;
    markElement(i, writerMark, holder, dirtyBase, writerMarks);
    *remaining = width - byteOffset % width;
    return MMS_CHANGED;
}

// -------------------------------------------------------------------- import

kerr_t Parameter::repairImportedElement(unsigned char* elementData, unsigned int i) const {
    // Handles numbers only. A number outside the limits is overwritten with its replacement, but
    // the element is not marked here: the callers compare the final bytes with the old ones and
    // decide then.
    if (m_Type == MMS_TYPE_STRING || m_Type == MMS_TYPE_BIT) return 0;
    KVariant raw;
    if (readRaw(&raw, elementData + m_DataInfo.offset, i) < 0) return 0;
    KVariant check(raw);
    if (limitChecker(&check, nullptr, 0) != MMS_ADJUSTED) return 0;
    KVariant replacement;
    replacementValue(&replacement, check);
    setPrmValue(elementData, replacement, i);
    return MMS_ADJUSTED;
}

// The position just behind the last byte used. For bits the 7 rounds a partly used byte up: offset
// 20, bit 6 and five elements give 20 + 18 / 8 = 22.
unsigned long long Parameter::dataEnd() const {
    if (m_Type == MMS_TYPE_BIT) return m_DataInfo.offset + ((unsigned long long)m_BitOffset + m_ArraySize + 7) / 8;
    return m_DataInfo.offset + (unsigned long long)elementWidth() * m_ArraySize;
}

kerr_t Parameter::importSameLayout(unsigned char writerMark, const unsigned char* inElement,
                                   unsigned char* elementData, const unsigned char* filter, IDirtyFlagHolder* holder,
                                   unsigned int dirtyBase, unsigned char* writerMarks) const {
    // The incoming block is laid out like the own one, so the own offset, and for bits the own bit
    // offset, hold for it as well.
    const unsigned char* in = inElement + m_DataInfo.offset;
    if (m_Type == MMS_TYPE_BIT) {
        return searchedChangePrm(writerMark, in, m_ArraySize, elementData, filter, holder, dirtyBase, writerMarks,
                                 m_BitOffset);
    }
    unsigned int width = elementWidth();
    return searchedChangePrm(writerMark, in, m_ArraySize, elementData, filter, holder, dirtyBase, writerMarks,
                             width * m_ArraySize);
}

kerr_t Parameter::importDataEx(unsigned char writerMark, const unsigned char* inTag, unsigned int tagBytesLeft,
                               const unsigned char* inData, unsigned int inBytes, unsigned char* elementData,
                               const unsigned char* filter, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                               unsigned char* writerMarks, const unsigned char* ownTags,
                               unsigned int inBitPosition) const {
    (void)ownTags;
    // Missing areas, empty data or a tag of another type import nothing and give 0, so one
    // unsuitable parameter is no error; a tag that cannot be read is.
    if (!inTag || !inData || !elementData || !holder || !writerMarks) return 0;
    T_PARAMETER_TAG tag;
    kerr_t rc = CollectionTagInfo::readPrmTagInfo(&tag, inTag, tagBytesLeft, false);
    if (rc < 0) return rc;
    if (inBytes == 0) return 0;
    if (!CollectionTagInfo::isSameImportDataType(tag, m_Type)) return 0;
    // Equal widths can be compared and copied as bytes. With different widths each element has to
    // be converted, which sizeDiffCopyData does.
    if (tag.elementWidth == elementWidth()) {
        // The shorter array decides: surplus incoming elements are dropped, and own elements
        // beyond the incoming ones keep their values.
        unsigned int n = tag.arraySize < m_ArraySize ? tag.arraySize : m_ArraySize;
        if (tag.elementWidth == 0 && m_Type != MMS_TYPE_BIT) return 0;  // a string without maximum holds nothing
        if (tag.elementWidth == 0) {
            // Bits: never read past the incoming bytes.
            unsigned long long bits = (unsigned long long)inBytes * 8;
            // With one incoming byte and a start at bit 6, only 2 bits are left to read.
            unsigned long long available = bits > inBitPosition ? bits - inBitPosition : 0;
            if (n > available) n = (unsigned int)available;
            return searchedChangePrm(writerMark, inData, n, elementData, filter, holder, dirtyBase, writerMarks,
                                     inBitPosition);
        }
        return searchedChangePrm(writerMark, inData, n, elementData, filter, holder, dirtyBase, writerMarks, inBytes);
    }
    return sizeDiffCopyData(writerMark, inData, inBytes, tag.elementWidth, tag.arraySize, elementData, filter, holder,
                            dirtyBase, writerMarks, inBitPosition);
}

namespace {

// Bit j set for every element j of the first count (at most 64) that differ.
template <typename Word>
uint64_t differingElements(const unsigned char* a, const unsigned char* b, unsigned int count) {
    uint64_t changed = 0;
    unsigned int j = 0;
#if defined(__SSE2__)
    // 16 bytes at a time: a lane mask per element from the byte compare.
    const unsigned int perBlock = 16 / sizeof(Word);
    for (; j + perBlock <= count; j += perBlock) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + j * sizeof(Word)));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + j * sizeof(Word)));
        unsigned int equal;
        if (sizeof(Word) == 1) {
            equal = (unsigned int)_mm_movemask_epi8(_mm_cmpeq_epi8(x, y));
        } else if (sizeof(Word) == 2) {
            __m128i e = _mm_cmpeq_epi16(x, y);
            // Equal 16-bit lanes are all ones. Packing narrows the eight lanes to eight bytes, so
            // the byte mask has one bit per element; the upper half comes from the zero register
            // and is cut off.
            equal = (unsigned int)_mm_movemask_epi8(_mm_packs_epi16(e, _mm_setzero_si128())) & 0xFFu;
        } else {
            equal = (unsigned int)_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(x, y)));
        }
        // The mask has a 1 for each equal lane, so it is inverted and cut to the block before it
        // is shifted into place. For 4-byte elements, a difference in lane 2 of the second block
        // gives binary 0100 shifted by 4, which is bit 6.
        changed |= (uint64_t)(~equal & ((1u << perBlock) - 1u)) << j;
    }
#endif
    // Takes the elements that do not fill a block, or all of them without SSE2.
    for (; j < count; ++j) {
        Word x, y;
        memcpy(&x, a + j * sizeof(Word), sizeof(Word));
        memcpy(&y, b + j * sizeof(Word), sizeof(Word));
        changed |= (uint64_t)(x != y) << j;
    }
    return changed;
}

}  // namespace

// Imports numbers in runs of 64, with one bit per element in a 64-bit word, so that the change
// flags can be handed over a run at a time. Word is an unsigned type of the element's width even
// for signed numbers and floats, so elements are compared by their bits. The caller has to bound n
// by the incoming bytes and by the array size.
template <typename Word>
kerr_t Parameter::copyNumbers(unsigned char writerMark, const unsigned char* inData, unsigned int n,
                              unsigned char* elementData, const unsigned char* filter, IDirtyFlagHolder* holder,
                              unsigned int dirtyBase, unsigned char* writerMarks) const {
    const size_t width = sizeof(Word);
    unsigned char* prm = elementData + m_DataInfo.offset;
    const unsigned char* ownFilter = filter ? filter + m_DataInfo.offset : nullptr;
    // Without limits a copied number is already what a read gives, so the
    // repair (and the per-element path) is only for limited parameters.
    const bool limited = (m_Flags & (FLAG_MIN | FLAG_MAX)) != 0;
    unsigned char* marks = writerMarks ? writerMarks + m_DirtyInfo.offset : nullptr;
    const unsigned int firstBit = dirtyBase + m_DirtyInfo.offset;
    kerr_t rc = 0;
    for (unsigned int start = 0; start < n; start += 64) {
        const unsigned int count = n - start < 64 ? n - start : 64;
        unsigned char* own = prm + start * width;
        const unsigned char* in = inData + start * width;
        uint64_t changed = 0;
        if (!ownFilter && !limited) {
            // Which differ, then the whole run copied (equal elements stay equal).
            changed = differingElements<Word>(own, in, count);
            // An unchanged run is left without touching the stored bytes, the flags or the marks.
            if (!changed) continue;
            memcpy(own, in, count * width);
        } else {
            for (unsigned int j = 0; j < count; ++j) {
                Word before, incoming;
                memcpy(&before, own + j * width, width);
                memcpy(&incoming, in + j * width, width);
                if (before == incoming) continue;
                if (ownFilter) {
                    Word protect;
                    memcpy(&protect, ownFilter + (start + j) * width, width);
                    // Any bit set in the filter at the element's place keeps the stored number,
                    // whatever came in.
                    if (protect) continue;
                }
                memcpy(own + j * width, &incoming, width);
                if (limited) {
                    kerr_t repaired = repairImportedElement(elementData, start + j);
                    Word now;
                    memcpy(&now, own + j * width, width);
                    // The repair can bring the old number back. With limits 0 to 100, no default
                    // or nominal and 100 stored, an incoming 150 ends as 100 again, and the
                    // element counts as unchanged.
                    if (now == before) continue;
                    rc |= repaired;
                }
                changed |= 1ull << j;
            }
            if (!changed) continue;
        }
        rc |= MMS_CHANGED;
        // Bit j of the word stands for element start + j, so the first flag number passed has to
        // be that of the run's first element.
        if (holder) holder->setMany(firstBit + start, changed);
        if (marks) {
            if (changed == ~0ull) {
                // All 64 bits can be set only in a full run, so 64 marks exist from here on.
                memset(marks + start, writerMark, 64);
            } else {
                // m & (m - 1) drops the lowest set bit, so the loop turns once per changed
                // element: binary 0110 marks the elements 1 and 2 of the run.
                for (uint64_t m = changed; m; m &= m - 1) marks[start + (unsigned int)__builtin_ctzll(m)] = writerMark;
            }
        }
    }
    return rc;
}

// For bits the last argument is the incoming bit position and the incoming
// bytes are bounded by the caller through n; for the other types it is the
// number of incoming bytes.
kerr_t Parameter::searchedChangePrm(unsigned char writerMark, const unsigned char* inData, unsigned int n,
                                    unsigned char* elementData, const unsigned char* filter, IDirtyFlagHolder* holder,
                                    unsigned int dirtyBase, unsigned char* writerMarks,
                                    unsigned int inBitPositionOrBytes) const {
    kerr_t rc = 0;
    unsigned char* prm = elementData + m_DataInfo.offset;
    const unsigned char* ownFilter = filter ? filter + m_DataInfo.offset : nullptr;
    if (m_Type == MMS_TYPE_BIT) {
        unsigned int inBit = inBitPositionOrBytes;
        for (unsigned int i = 0; i < n; ++i) {
            // Incoming and own bits may start at different places within a byte, so both positions
            // are worked out for each element and the bits are not copied bytewise.
            bool incoming = bitAt(inData, (unsigned long long)inBit + i);
            unsigned long long own = (unsigned long long)m_BitOffset + i;
            if (bitAt(prm, own) == incoming) continue;
            if (ownFilter && bitAt(ownFilter, own)) continue;
            setBitAt(prm, own, incoming);
            markElement(i, writerMark, holder, dirtyBase, writerMarks);
            rc |= MMS_CHANGED;
        }
        return rc;
    }
    unsigned int width = elementWidth();
    if (width == 0) return 0;
    // Only whole elements count: 10 incoming bytes at width 4 hold 2 of them.
    unsigned int available = inBitPositionOrBytes / width;
    if (n > available) n = available;
    if (m_Type != MMS_TYPE_STRING) {
        switch (width) {
        case 1: return copyNumbers<uint8_t>(writerMark, inData, n, elementData, filter, holder, dirtyBase, writerMarks);
        case 2: return copyNumbers<uint16_t>(writerMark, inData, n, elementData, filter, holder, dirtyBase, writerMarks);
        case 4: return copyNumbers<uint32_t>(writerMark, inData, n, elementData, filter, holder, dirtyBase, writerMarks);
        default: break;
        }
    }
    for (unsigned int i = 0; i < n; ++i) {
        unsigned char* own = prm + (size_t)i * width;
        const unsigned char* in = inData + (size_t)i * width;
        // Texts are compared over the full width, so bytes behind a terminator count as a
        // difference too.
        if (memcmp(own, in, width) == 0) continue;
        // One protected byte keeps the whole element; a text is not mixed from old and new parts.
        if (ownFilter && anySet(ownFilter + (size_t)i * width, width)) continue;
        unsigned char before[4];
        bool numeric = width <= sizeof before;
        if (numeric) memcpy(before, own, width);
        memcpy(own, in, width);
        kerr_t repaired = 0;
        if (numeric) {
            repaired = repairImportedElement(elementData, i);
            if (memcmp(before, own, width) == 0) continue;
        }
        markElement(i, writerMark, holder, dirtyBase, writerMarks);
        rc |= MMS_CHANGED | repaired;
    }
    return rc;
}

kerr_t Parameter::sizeDiffCopyData(unsigned char writerMark, const unsigned char* inData, unsigned int inBytes,
                                   unsigned int inWidth, unsigned int inArraySize, unsigned char* elementData,
                                   const unsigned char* filter, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                                   unsigned char* writerMarks, unsigned int inBitPosition) const {
    kerr_t rc = 0;
    unsigned int n = inArraySize < m_ArraySize ? inArraySize : m_ArraySize;
    unsigned int width = elementWidth();
    const unsigned char* ownFilter = filter ? filter + m_DataInfo.offset : nullptr;
    Class c = valueClass();
    for (unsigned int i = 0; i < n; ++i) {
        // The filter is laid out like the own data, so the own bit position or width applies here
        // and not the incoming one.
        if (ownFilter) {
            if (m_Type == MMS_TYPE_BIT ? bitAt(ownFilter, (unsigned long long)m_BitOffset + i)
                                       : anySet(ownFilter + (size_t)i * width, width))
                continue;
        }
        KVariant v;
        unsigned long long at = (unsigned long long)inWidth * i;
        if (c == CLASS_UNSIGNED || c == CLASS_SIGNED) {
            if (inWidth == 0) {
                // Bits are taken in by unsigned parameters only.
                if (c != CLASS_UNSIGNED) continue;
                unsigned long long bit = (unsigned long long)inBitPosition + i;
                if (bit >= (unsigned long long)inBytes * 8) break;
                v.setUInt32(bitAt(inData, bit) ? 1u : 0u);
            } else if (inWidth == 1 || inWidth == 2 || inWidth == 4) {
                // Elements lie in rising order, so once one reaches past the incoming bytes, the
                // later ones do too, and the loop can end.
                if (at + inWidth > inBytes) break;
                uint32_t u = 0;
                // This parameter's class decides how a narrower number is widened: the byte 0xFE
                // becomes -2 for a signed parameter and 254 for an unsigned one.
                if (inWidth == 1) {
                    u = inData[at];
                    if (c == CLASS_SIGNED) u = (uint32_t)(int32_t)(int8_t)u;
                } else if (inWidth == 2) {
                    uint16_t h;
                    memcpy(&h, inData + at, 2);
                    u = c == CLASS_SIGNED ? (uint32_t)(int32_t)(int16_t)h : h;
                } else {
                    memcpy(&u, inData + at, 4);
                }
                if (c == CLASS_SIGNED) v.setInt32((int32_t)u);
                else v.setUInt32(u);
            } else {
                continue;
            }
        } else if (c == CLASS_STRING) {
            unsigned int smaller = inWidth < width ? inWidth : width;
            if (smaller == 0) continue;
            if (at + inWidth > inBytes) break;
            // Asks for one character less than the narrower width, so that the stored text keeps a
            // zero byte at its end. From width 16 to width 8, up to 7 characters are taken;
            // setPrmValue would refuse a text that is too long.
            v.setString(reinterpret_cast<const char*>(inData + at), smaller - 1);
        } else {
            continue;  // floats of another width
        }
        // A number outside the limits is clamped to the nearer one here. Default and nominal are
        // not used, unlike in the import of equal widths.
        kerr_t limit = limitChecker(&v, nullptr, 0);
        if (limit < 0) continue;
        kerr_t s = setPrmValue(elementData, v, i);
        // An equal value leaves flags and marks alone, even if it had to be clamped first.
        if (s < 0 || !(s & MMS_CHANGED)) continue;
        markElement(i, writerMark, holder, dirtyBase, writerMarks);
        rc |= MMS_CHANGED | (limit & MMS_ADJUSTED);
    }
    return rc;
}

// ----------------------------------------------------------------- addresses

kerr_t Parameter::cnvFastToStrAddr(char* text, unsigned int size, const T_FAST_ADDRESS& address,
                                   unsigned int level) const {
    if (!addressEndsHere(address, level)) return MMS_E_NOT_FOUND;
    return StringConverter::appendStringAddress(text, size, m_Name, false);
}

// The elements of an array share one scalar index, so the result does not depend on which element
// the address names.
kerr_t Parameter::cnvFastToScalarAddr(unsigned int* out, unsigned int sum, const T_FAST_ADDRESS& address,
                                      unsigned int level) const {
    if (!addressEndsHere(address, level)) return MMS_E_NOT_FOUND;
    if (!out) return MMS_E_ARG;
    *out = sum + m_ScalarIndex;
    return 0;
}

kerr_t Parameter::cnvScalarToFastAddr(unsigned int* levelOut, unsigned int level) const {
    if (!levelOut) return MMS_E_ARG;
    *levelOut = level;
    return 0;
}

// A three-way answer for a search over nodes: 1 if n lies before this parameter, 0 if it is this
// one, 2 if it lies behind.
int Parameter::isScalarRange(unsigned int n) const {
    if (n < m_ScalarIndex) return 1;
    return n == m_ScalarIndex ? 0 : 2;
}

kerr_t Parameter::cnvPrmIndexToFastAddr(unsigned int* arrayIndices, unsigned int* levelOut, unsigned int capacity,
                                        unsigned int n, unsigned int level) const {
    // n is compared with the offset before the subtraction, which would wrap for a smaller n. With
    // offset 40 and four elements, 42 passes and becomes array index 2.
    if (level > capacity || level == 0 || n < m_PrmIndexInfo.offset || n - m_PrmIndexInfo.offset >= m_ArraySize)
        return MMS_E_ARG;
    if (!arrayIndices || !levelOut) return MMS_E_INTERNAL;
    arrayIndices[level - 1] = n - m_PrmIndexInfo.offset;
    *levelOut = level;
    return 0;
}

// Answers like isScalarRange, but over one index per element: with offset 40 and four elements, 39
// gives 1, 40 to 43 give 0, and 44 gives 2.
int Parameter::isPrmIndexRange(unsigned int n) const {
    if (n < m_PrmIndexInfo.offset) return 1;
    return n - m_PrmIndexInfo.offset < m_ArraySize ? 0 : 2;
}

}  // namespace MMS
