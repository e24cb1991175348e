// The handle through which the rest of the system reaches one parameter, or
// one node of collections, in a parameter field: the field, the name of one
// of its roots, a fast address of at most five levels and one array index per
// level (CH_ANY: every index of that level).
//
// A small value object that owns nothing: copies share the field and the root
// name text, which the caller keeps alive for the life of the address. An
// address is unbound (no field), bound but unresolved (level count 0, after a
// path that did not resolve) or resolved; only a resolved address reads and
// writes. One thread uses a given object at a time.
//
// Writes ask the user level first (unless ignoreUserLevelRestriction was
// called); a refused write answers 0x8000000e and raises the permission
// warning only when it would have changed the value. Array reads and writes
// (every CH_ANY level expanded, the outermost slowest) and setValue run under
// the field's control lock and its read or write lock as one step.
#ifndef MMSFUNC_MMSADDRESS_H
#define MMSFUNC_MMSADDRESS_H

#include <stddef.h>

#include <vector>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class FieldCollection;

class MMSAddress {
public:
    static constexpr unsigned int CH_ANY = 0xFFFFFFFF;
    static constexpr unsigned int MAX_LEVELS = 5;

    // Any other value, as it may come from a caller, is refused.
    enum GetOpeType : unsigned int {
        OPE_VALUE = 0,
        OPE_DEFAULT = 1,
        OPE_MINIMUM = 2,
        OPE_MAXIMUM = 3,
    };

    // ------------------------------------------------------------ binding
    // The constructors bind as the matching setAddress and report nothing.
    MMSAddress();
    MMSAddress(FieldCollection* collection, unsigned int fieldIndex, const char* root, const char* path);
    MMSAddress(MMS::IField* field, const char* root, const char* path);
    MMSAddress(FieldCollection* collection, unsigned int fieldIndex, const char* root, const unsigned int* fast,
               unsigned int levels);
    MMSAddress(MMS::IField* field, const char* root, const unsigned int* fast, unsigned int levels);
    MMSAddress(const MMSAddress&) = default;
    MMSAddress& operator=(const MMSAddress&) = default;
    virtual ~MMSAddress() {}

    // Path forms: node names separated by "/" below the root's top collection
    // (a leading "/" must name the top collection), no indices. The address
    // is left unchanged for missing arguments (0x80000000); a path that does
    // not resolve leaves it bound with level count 0 (0x80000000). On success
    // every index is 0.
    kerr_t setAddress(FieldCollection* collection, unsigned int fieldIndex, const char* root, const char* path);
    kerr_t setAddress(MMS::IField* field, const char* root, const char* path);
    kerr_t setAddress(const char* path);  // within the bound field and root
    // Fast forms: the words are taken as they are (not checked against the
    // field); every index 0. Unchanged and 0x80000000 for null words, more
    // than 5 levels or a missing field.
    kerr_t setAddress(FieldCollection* collection, unsigned int fieldIndex, const char* root, const unsigned int* fast,
                      unsigned int levels);
    kerr_t setAddress(MMS::IField* field, const char* root, const unsigned int* fast, unsigned int levels);
    kerr_t setAddress(const unsigned int* fast, unsigned int levels);  // within the bound field and root
    // Unbinds; the ignore flag stays.
    void clear();

    // The node path text without the top collection and without indices;
    // 0x80000000 for a null buffer, a size of 0 or an unbound address.
    kerr_t getAddress(char* buffer, unsigned int size) const;
    // The buffer size that text needs; 0 when unbound or on failure.
    unsigned int getAddressBuffSize() const;

    MMS::IField* field() const { return m_Field; }
    const char* root() const { return m_Root; }
    const unsigned int* fastAddress() const { return m_Fast; }
    const unsigned int* chVector() const { return m_Ch; }
    unsigned int levelNum() const { return m_Levels; }
    bool isResolved() const { return m_Field != nullptr && m_Levels != 0; }

    // ------------------------------------------------------- index vector
    // getChMin is 0; getChMax the array size of the node at that level minus
    // 1 (0 for a level out of range, a node that is no array, or a failing
    // field); isValidCh accepts CH_ANY or an index of that level's range.
    kerr_t setCh(unsigned int level, unsigned int index);
    unsigned int getCh(unsigned int level) const;
    kerr_t setChVector(unsigned int i0, unsigned int i1, unsigned int i2, unsigned int i3, unsigned int i4);
    // Levels beyond count become 0; a null array sets every level to 0.
    kerr_t setChVector(const unsigned int* indices, unsigned int count);
    void setAnyChAll();
    void setAnyCh(unsigned int level);
    bool isAnyCh() const;
    bool isAnyCh(unsigned int level) const;
    // The other address lies inside this one: at least as many levels, the
    // same fast address on this one's levels, and each index CH_ANY or equal.
    // Field and root are not compared.
    bool match(const MMSAddress& other) const;
    // A changed parameter, as the change walk reports it, lies inside this
    // resolved address: at least as many levels and the same fast words on
    // this one's levels. Indices, field and root are not compared.
    bool matchesFast(const unsigned int* fast, unsigned int levels) const;

    // ------------------------------------------------------------ queries
    // Each fails with 0x80000000 when unresolved and masks the field's status
    // to 0 or 0x80000000; getKind answers the kind itself on success.
    kerr_t getType(unsigned int& type) const;
    unsigned int getChildNodeNum() const;
    // Subscriber 0 is the calling task's own id. An address holding CH_ANY
    // is a programming error: false.
    bool isChanged(unsigned char clear, unsigned int subscriber) const;

    // The same reads as values; the status goes to `status` when given. On
    // failure: an invalid value, type and kind 0, scale 1.
    unsigned int getType(kerr_t* status = nullptr) const;
    unsigned int getScale(kerr_t* status = nullptr) const;
    unsigned int getKind(kerr_t* status = nullptr) const;
    KVariant getNominal(kerr_t* status = nullptr) const;
    KVariant getStep(kerr_t* status = nullptr) const;
    KVariant getMinimum(kerr_t* status = nullptr) const;
    KVariant getMaximum(kerr_t* status = nullptr) const;
    KVariant getDefault(kerr_t* status = nullptr) const;
    KVariant getValue(kerr_t* status = nullptr, unsigned char* setType = nullptr, unsigned char clear = 0,
                      unsigned int subscriber = 0) const;

    // ------------------------------------------------------------- writes
    bool isUserLevelPermitted(unsigned char operation) const;
    void ignoreUserLevelRestriction() { m_IgnoreUserLevel = true; }

    // The child at position n, one level deeper (index 0 there); unbound when
    // there is no such child or the address has 5 levels already.
    MMSAddress getChildAddress(unsigned int n) const;

    // ------------------------------------------------ virtual operations
    // Reads with an out reference, and the value reads and writes.
    virtual unsigned int getChMin(unsigned int level) const;
    virtual unsigned int getChMax(unsigned int level) const;
    virtual kerr_t getMinimum(KVariant& value) const;
    virtual kerr_t getMaximum(KVariant& value) const;
    virtual kerr_t getDefault(KVariant& value) const;
    virtual kerr_t getNominal(KVariant& value) const;
    virtual kerr_t getScale(unsigned int& scale) const;
    virtual kerr_t getStep(KVariant& value) const;
    virtual kerr_t getKind(unsigned int& kind) const;
    // One element; refuses any CH_ANY. setType receives the set type of the
    // element's last change; a non-zero clear clears its change mark for the
    // subscriber.
    virtual kerr_t getValue(KVariant& value, unsigned char* setType = nullptr, unsigned char clear = 0,
                            unsigned int subscriber = 0) const;
    // One value per index combination (CH_ANY levels expanded, outermost
    // slowest); an element that cannot be read is left out.
    virtual kerr_t getValues(GetOpeType ope, std::vector<KVariant>& values, unsigned char* setType = nullptr,
                             unsigned char clear = 0, unsigned int subscriber = 0) const;
    // The options go unchanged to the field's setPrmFast: setType (also the
    // operation asked of the user level), markOwn, checkMode, writeFlags,
    // writerId. With CH_ANY levels only the first combination is written.
    virtual kerr_t setValue(const KVariant& value, unsigned char setType, unsigned char markOwn,
                            unsigned short checkMode, unsigned char writeFlags, unsigned int writerId);
    virtual kerr_t setValueStr(const char* text, unsigned char setType, unsigned char markOwn, unsigned short checkMode,
                               unsigned char writeFlags, unsigned int writerId);
    // Writes the values over the index combinations in order; combinations
    // beyond the vector stay unwritten, surplus values are ignored.
    virtual kerr_t setValues(const std::vector<KVariant>& values, unsigned char setType, unsigned char markOwn,
                             unsigned short checkMode, unsigned char writeFlags, unsigned int writerId);
    virtual bool isValidCh(unsigned int level, unsigned int index) const;

protected:
    // Runs after every successful binding of an existing object.
    virtual void onAddressChanged() {}

private:
    struct WriteOptions {
        unsigned char setType;
        unsigned char markOwn;
        unsigned short checkMode;
        unsigned char writeFlags;
        unsigned int writerId;
    };

    void bindField(MMS::IField* field, const char* root);
    kerr_t resolvePath(const char* path);
    kerr_t bindFast(const unsigned int* fast, unsigned int levels);
    kerr_t writeExpanded(const std::vector<KVariant>& values, const WriteOptions& options);
    // Runs leaf on every index combination from level on: each CH_ANY level
    // expanded, the outermost slowest. A combination that fails is left out.
    template <typename Leaf>
    static kerr_t expand(unsigned int level, const MMSAddress& address, Leaf& leaf);
    kerr_t maskedStatus(kerr_t status) const { return status < 0 ? (kerr_t)0x80000000 : 0; }

    MMS::IField* m_Field;
    const char* m_Root;
    unsigned int m_Fast[MAX_LEVELS];
    unsigned int m_Ch[MAX_LEVELS];
    unsigned int m_Levels;
    bool m_IgnoreUserLevel;
};

}  // namespace MMSFUNC

#endif
