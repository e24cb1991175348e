// The leaf of a root's tree: one named, typed parameter definition, possibly
// an array of up to 65535 elements.
//
// The record owns no value memory and holds no pointers and no virtual
// functions, so a finished tree can sit in memory that another root or
// process maps elsewhere. Every area (data, dirty bits, writer marks, tags,
// string pool) and every base offset comes from the caller.
//
// Type codes: high byte the class, low byte the element width. 0x001, 0x002,
// 0x004 signed; 0x100 bit (packed, least significant bit first); 0x101,
// 0x102, 0x104 unsigned; 0x201 string (a field of the maximum length); 0x304
// float. Multi-byte elements are unaligned, in the machine's byte order.
#ifndef MMS_PARAMETER_H
#define MMS_PARAMETER_H

#include <stdint.h>

#include "MMS/CommonFunction.h"
#include "MMS/IChannelLinker.h"
#include "MMS/MMSStatus.h"
#include "MMS/MMSSystem.h"
#include "klib/KVariant.h"
#include "klib/KVariantArray.h"
#include "klib/klib_status.h"

namespace MMS {

class IDirtyFlagHolder;
class ISetChecker;
class SetOrderNotifyWrapper;

enum : unsigned int {
    MMS_TYPE_INT8 = 0x001,
    MMS_TYPE_INT16 = 0x002,
    MMS_TYPE_INT32 = 0x004,
    MMS_TYPE_BIT = 0x100,
    MMS_TYPE_UINT8 = 0x101,
    MMS_TYPE_UINT16 = 0x102,
    MMS_TYPE_UINT32 = 0x104,
    MMS_TYPE_STRING = 0x201,
    MMS_TYPE_FLOAT = 0x304,
};

// Write options: refuse instead of clamping or rounding.
enum : unsigned short {
    MMS_OPT_REFUSE_ABOVE_MAX = 0x0001,
    MMS_OPT_REFUSE_BELOW_MIN = 0x0002,
    MMS_OPT_REFUSE_OFF_STEP = 0x0004,
};

struct T_PRM_ATTRIB;

class Parameter {
public:
    union PrmPrivate {
        int32_t i;
        uint32_t u;
        float f;
    };

    enum : unsigned char {
        FLAG_MIN = 0x01,
        FLAG_MAX = 0x02,
        FLAG_DEF = 0x04,
        FLAG_STEP = 0x08,
        FLAG_NOMINAL = 0x10,
    };

    // A null status builds nothing; the status is 0 or 0x80000001.
    Parameter(kerr_t* status, const char* name, unsigned int arraySize, unsigned int type, const KVariant* minimum,
              const KVariant* maximum, const KVariant* def, const KVariant* step, const KVariant* nominal,
              unsigned int unitOffset, unsigned int unitSize, unsigned int scaling, unsigned int kind);
    ~Parameter() {}

    MMS_DECLARE_ALLOCATORS()
    void release();
    kerr_t releaseItems(SharedMemWrapper*) { return 0; }

    static bool isValidType(unsigned int type);

    // Attributes.
    kerr_t setPrmMin(const KVariant* value);
    kerr_t setPrmMax(const KVariant* value);
    kerr_t setPrmDef(const KVariant* value);
    kerr_t setPrmStep(const KVariant* value);
    kerr_t setPrmNominal(const KVariant* value);
    kerr_t getPrmDef(KVariant* out, const unsigned char* stringPool) const;
    kerr_t getPrmMin(KVariant* out) const;
    kerr_t getPrmMax(KVariant* out) const;
    kerr_t getPrmStep(KVariant* out) const;
    kerr_t getPrmNominal(KVariant* out, const unsigned char* stringPool) const;
    kerr_t getPrmType(unsigned int* out) const;
    kerr_t getPrmScaling(unsigned int* out) const;
    kerr_t getPrmKind(unsigned int* out) const;
    kerr_t getNodeArraySize(unsigned int* out) const;
    kerr_t getNodeDataSize(unsigned int* out) const;
    kerr_t getPrmUnitSize(unsigned int* out) const;
    kerr_t getPrmUnit(char* out, const unsigned char* stringPool) const;
    kerr_t getPrmAttrib(T_PRM_ATTRIB* out, const unsigned char* stringPool) const;
    kerr_t getNodeName(char* out) const;
    kerr_t getNodeCategory(unsigned char* out) const;
    kerr_t getNodePrmNum(unsigned int* out) const;
    kerr_t getNodeDirtyBitNum(unsigned int* out) const;
    kerr_t getNumOfChildNodes(unsigned int* out) const;
    kerr_t getChildNodeName(char*, unsigned int) const { return (kerr_t)0x80000002; }
    kerr_t getStrAddrSize(unsigned int* size, bool leadingSeparator) const;

    const char* name() const { return m_Name; }
    unsigned int arraySize() const { return m_ArraySize; }
    unsigned int type() const { return m_Type; }
    unsigned int elementWidth() const;
    const T_ADDR_INFO& dataInfo() const { return m_DataInfo; }
    const T_ADDR_INFO& dirtyInfo() const { return m_DirtyInfo; }
    const T_ADDR_INFO& prmIndexInfo() const { return m_PrmIndexInfo; }
    const T_ADDR_INFO& tagInfo() const { return m_TagInfo; }
    unsigned int scalarIndex() const { return m_ScalarIndex; }
    unsigned int bitOffset() const { return m_BitOffset; }
    bool hasAttribute(unsigned char flag) const { return (m_Flags & flag) != 0; }

    // Placement: one call per parameter in definition order.
    kerr_t setMemAddrInfo(unsigned int* data, unsigned int* dirty, unsigned int* prmIndex, unsigned int* tag,
                          unsigned int* scalar, unsigned int* bitOffset);
    kerr_t setParamMemAddr(unsigned int* data, unsigned int* bitOffset);
    kerr_t setDirtyFlagMemAddr(unsigned int* dirty);
    kerr_t setParamSerNumMemAddr(unsigned int* prmIndex);
    kerr_t setTagInfoMemAddr(unsigned int* tag);
    kerr_t setScalarInfoMemAddr(unsigned int* scalar);
    static kerr_t setAddrInfo(T_ADDR_INFO* info, unsigned int* counter, unsigned int width, unsigned int count);
    // Writes the "PR" tag at tagBlock + tag offset.
    kerr_t setImportTags(unsigned char* tagBlock) const;

    // Values. elementData is the data of the enclosing collection element.
    kerr_t setPrmValue(unsigned char* elementData, const KVariant& value, unsigned int i) const;
    kerr_t getPrmValue(KVariant* out, const unsigned char* elementData, unsigned int i) const;
    kerr_t setPrm(KVariant* oldValue, const KVariant& value, const T_FAST_ADDRESS& address, unsigned int level,
                  unsigned char writerMark, unsigned short options, const ISetChecker* checker,
                  unsigned char* elementData, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                  unsigned char* writerMarks, SetOrderNotifyWrapper* notifier, unsigned int prmIndexBase) const;
    // setPrm compiled into its caller (ParameterWrite_p.h): the store's walk.
    __attribute__((always_inline)) inline kerr_t writeElement(
        KVariant* oldValue, const KVariant& value, const T_FAST_ADDRESS& address, unsigned int level,
        unsigned char writerMark, unsigned short options, const ISetChecker* checker, unsigned char* elementData,
        IDirtyFlagHolder* holder, unsigned int dirtyBase, unsigned char* writerMarks, SetOrderNotifyWrapper* notifier,
        unsigned int prmIndexBase) const;
    // writeElement of an integer value to element i (checked by the caller)
    // without an old value, checker or notification: the limits, the store
    // and the writer mark; *rc is the result. False, with nothing done, for
    // a value or parameter that only writeElement takes.
    __attribute__((always_inline)) inline bool writeInteger(kerr_t* rc, const KVariant& value, unsigned int i,
                                                            unsigned char writerMark, unsigned short options,
                                                            unsigned char* elementData,
                                                            unsigned char* writerMarks) const;
    kerr_t setPrmArray(unsigned int* sourcePosition, KVariantArray* oldValues, const KVariantArray& values,
                       const T_FAST_ADDRESS& address, const unsigned int* endIndices, unsigned int level,
                       unsigned char writerMark, unsigned char repeat, unsigned short options,
                       const ISetChecker* checker, unsigned char* elementData, IDirtyFlagHolder* holder,
                       unsigned int dirtyBase, unsigned char* writerMarks, SetOrderNotifyWrapper* notifier,
                       unsigned int prmIndexBase) const;
    kerr_t getPrm(KVariant* out, unsigned char* writerMarkOut, const T_FAST_ADDRESS& address, unsigned int level,
                  bool clear, const unsigned char* elementData, unsigned char* dirtyArea, unsigned int dirtyBase,
                  const unsigned char* writerMarks) const;
    kerr_t getPrmArray(unsigned int* targetPosition, KVariantArray* out, KVariantArray* writerMarksOut,
                       const T_FAST_ADDRESS& address, const unsigned int* endIndices, unsigned int level, bool clear,
                       const unsigned char* elementData, unsigned char* dirtyArea, unsigned int dirtyBase,
                       const unsigned char* writerMarks) const;
    kerr_t checkPrm(KVariant* value, const T_FAST_ADDRESS& address, unsigned int level,
                    unsigned short options) const;
    kerr_t setValueRangeCheck(KVariant* out, const KVariant& in, unsigned short options) const;
    kerr_t limitChecker(KVariant* value, bool* atLimit, unsigned short options) const;
    kerr_t roundChecker(KVariant* value, unsigned short options) const;
    kerr_t dataRangeCheck(const KVariant& value) const;
    int dataTypeCompare(const KVariant& value, PrmPrivate attribute) const;
    kerr_t getKVariant(PrmPrivate* out, const KVariant& value) const;
    void setKVariant(KVariant* out, PrmPrivate attribute) const;
    kerr_t setDefaultPrms(unsigned char* elementData, const unsigned char* stringPool, unsigned char writerMark,
                          IDirtyFlagHolder* holder, unsigned int dirtyBase, unsigned char* writerMarks) const;

    // Change queries.
    kerr_t isChanged(unsigned int* changed, const T_FAST_ADDRESS& address, unsigned int level, bool clear,
                     unsigned char* dirtyArea, unsigned int dirtyBase) const;
    bool getChangedPrm(const unsigned char* dirtyArea, unsigned int dirtyBase) const;
    kerr_t getChangedPrmAddr(unsigned int* arrayIndicesOut, unsigned int* levelOut, unsigned int capacity,
                             const T_FAST_ADDRESS* after, unsigned int level, bool clear, unsigned char* dirtyArea,
                             unsigned int dirtyBase) const;
    kerr_t setDiffPrmDirty(unsigned int* remaining, unsigned int byteOffset, unsigned char writerMark,
                           IDirtyFlagHolder* holder, unsigned int dirtyBase, unsigned char* writerMarks) const;

    // Import of this parameter's slice of a non-matching export.
    kerr_t importDataEx(unsigned char writerMark, const unsigned char* inTag, unsigned int tagBytesLeft,
                        const unsigned char* inData, unsigned int inBytes, unsigned char* elementData,
                        const unsigned char* filter, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                        unsigned char* writerMarks, const unsigned char* ownTags, unsigned int inBitPosition) const;
    kerr_t searchedChangePrm(unsigned char writerMark, const unsigned char* inData, unsigned int n,
                             unsigned char* elementData, const unsigned char* filter, IDirtyFlagHolder* holder,
                             unsigned int dirtyBase, unsigned char* writerMarks, unsigned int inBitPosition) const;
    kerr_t sizeDiffCopyData(unsigned char writerMark, const unsigned char* inData, unsigned int inBytes,
                            unsigned int inWidth, unsigned int inArraySize, unsigned char* elementData,
                            const unsigned char* filter, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                            unsigned char* writerMarks, unsigned int inBitPosition) const;
    // searchedChangePrm for the numbers of one width: runs of up to 64
    // elements compared and copied, their flags and writer marks set together.
    template <typename Word>
    kerr_t copyNumbers(unsigned char writerMark, const unsigned char* inData, unsigned int n,
                       unsigned char* elementData, const unsigned char* filter, IDirtyFlagHolder* holder,
                       unsigned int dirtyBase, unsigned char* writerMarks) const;
    // Import of an identical layout: element by element byte comparison and
    // copy of this parameter's data at the same place in both elements.
    kerr_t importSameLayout(unsigned char writerMark, const unsigned char* inElement, unsigned char* elementData,
                            const unsigned char* filter, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                            unsigned char* writerMarks) const;
    // Bytes of an element this parameter's data reaches to.
    unsigned long long dataEnd() const;
    // After a raw byte copy: an element outside the limits is replaced by what
    // a read of it gives, so the stored bytes never differ from what readers see.
    kerr_t repairImportedElement(unsigned char* elementData, unsigned int i) const;
    // Element i marked as changed by an import (dirty bit and writer mark).
    void markElement(unsigned int i, unsigned char writerMark, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                     unsigned char* writerMarks) const;

    // Addresses.
    kerr_t cnvFastToStrAddr(char* text, unsigned int size, const T_FAST_ADDRESS& address, unsigned int level) const;
    kerr_t cnvFastToScalarAddr(unsigned int* out, unsigned int sum, const T_FAST_ADDRESS& address,
                               unsigned int level) const;
    kerr_t cnvScalarToFastAddr(unsigned int* levelOut, unsigned int level) const;
    int isScalarRange(unsigned int n) const;
    kerr_t cnvPrmIndexToFastAddr(unsigned int* arrayIndices, unsigned int* levelOut, unsigned int capacity,
                                 unsigned int n, unsigned int level) const;
    int isPrmIndexRange(unsigned int n) const;
    kerr_t isChannelSize(unsigned int i) const { return i < m_ArraySize ? 0 : (kerr_t)0x80000002; }

private:
    enum Class { CLASS_SIGNED, CLASS_UNSIGNED, CLASS_STRING, CLASS_FLOAT, CLASS_NONE };
    // Inline, with addressedElement: every write asks them.
    Class valueClass() const {
        switch (m_Type >> 8) {
        case 0: return CLASS_SIGNED;
        case 1: return CLASS_UNSIGNED;
        case 2: return CLASS_STRING;
        case 3: return CLASS_FLOAT;
        default: return CLASS_NONE;
        }
    }
    bool addressEndsHere(const T_FAST_ADDRESS& address, unsigned int level) const {
        return level >= 1 && address.addrVector && address.level == level;
    }
    // The element an address ending here picks: MMS_E_NOT_FOUND for an address
    // ending elsewhere, MMS_E_ARG without element indices or past the array.
    kerr_t addressedElement(unsigned int* i, const T_FAST_ADDRESS& address, unsigned int level) const {
        if (!addressEndsHere(address, level)) return MMS_E_NOT_FOUND;
        if (!address.chVector) return MMS_E_ARG;
        *i = address.chVector[level - 1];
        return *i < m_ArraySize ? 0 : MMS_E_ARG;
    }
    kerr_t readRaw(KVariant* out, const unsigned char* prmData, unsigned int i) const;
    kerr_t replacementValue(KVariant* out, const KVariant& clamped) const;
    kerr_t readStringFromPool(KVariant* out, const unsigned char* stringPool, uint32_t offset) const;
    kerr_t checkAndRound(KVariant* value, unsigned short options) const;
    // checkAndRound for an integer value on an integer or bit parameter
    // without a step, on the value's 32 bits: false (nothing done) for any
    // other pair; else *rc is its status and *bits the pattern to store.
    __attribute__((always_inline)) inline bool integerCheck(kerr_t* rc, uint32_t* bits, const KVariant& value, unsigned short options) const;
    // Stores the pattern in element i of an integer or bit parameter: MMS_CHANGED or 0.
    __attribute__((always_inline)) inline kerr_t storeBits(unsigned char* elementData, uint32_t bits, unsigned int i) const;
    // Sets an attribute that passed its checks.
    kerr_t storeAttribute(PrmPrivate* attribute, unsigned char flag, const KVariant& value);

    char m_Name[24];
    uint32_t m_ArraySize;
    uint32_t m_Type;
    PrmPrivate m_Min;
    PrmPrivate m_Max;
    PrmPrivate m_Def;
    PrmPrivate m_Step;
    PrmPrivate m_Nominal;
    uint32_t m_UnitOffset;
    uint32_t m_UnitSize;
    uint32_t m_Scaling;
    uint32_t m_Kind;
    uint8_t m_Flags;
    T_ADDR_INFO m_DataInfo;
    T_ADDR_INFO m_PrmIndexInfo;
    T_ADDR_INFO m_DirtyInfo;
    T_ADDR_INFO m_TagInfo;
    uint32_t m_ScalarIndex;
    uint32_t m_ScalarCount;
    uint32_t m_BitOffset;
} __attribute__((aligned(8)));

// Attributes of one parameter as one record; unset attributes are invalid.
struct T_PRM_ATTRIB {
    unsigned int type;
    KVariant minimum;
    KVariant maximum;
    KVariant def;
    KVariant step;
    KVariant nominal;
    unsigned int unitSize;
    char unit[4];
    unsigned int scaling;
    unsigned int kind;
};

}  // namespace MMS

#endif
