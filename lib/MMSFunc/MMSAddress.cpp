/*
 * Addresses parameters in a field by a root, a fast path (one node number per level) and one array
 * index per level, and reads or writes them through the field. An address is bound with setAddress
 * first, which resets the indices; setCh or setChVector then choose the elements. CH_ANY at a
 * level means each index of that level: getValues and the writes expand it under the field's lock,
 * while getValue and isChanged refuse it. Writes check the user level before they take the lock.
 */
#include "MMSFunc/MMSAddress.h"

#include <string.h>

#include "MMS/IField.h"
#include "MMS/MutexLock.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/MMSFunction.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

// Array reads and writes hold the control lock with the read or write lock.
constexpr unsigned char kReadLocks = MMS::MutexLock::MODE_CTRL | MMS::MutexLock::MODE_GET;
constexpr unsigned char kWriteLocks = MMS::MutexLock::MODE_CTRL | MMS::MutexLock::MODE_SET;

}  // namespace

// ------------------------------------------------------------------ binding

MMSAddress::MMSAddress() : m_Field(nullptr), m_Root(nullptr), m_Fast{}, m_Ch{}, m_Levels(0), m_IgnoreUserLevel(false) {}

// The constructors with arguments drop the status of setAddress. Null arguments leave the address
// empty, while a path that does not resolve leaves field and root bound with zero levels.
MMSAddress::MMSAddress(FieldCollection* collection, unsigned int fieldIndex, const char* root, const char* path)
    : MMSAddress() {
    (void)setAddress(collection, fieldIndex, root, path);
}

MMSAddress::MMSAddress(MMS::IField* field, const char* root, const char* path) : MMSAddress() {
    (void)setAddress(field, root, path);
}

MMSAddress::MMSAddress(FieldCollection* collection, unsigned int fieldIndex, const char* root,
                       const unsigned int* fast, unsigned int levels)
    : MMSAddress() {
    (void)setAddress(collection, fieldIndex, root, fast, levels);
}

MMSAddress::MMSAddress(MMS::IField* field, const char* root, const unsigned int* fast, unsigned int levels)
    : MMSAddress() {
    (void)setAddress(field, root, fast, levels);
}

// Keeps the root pointer itself and makes no copy of the string, so the string must live as long
// as the address uses it.
void MMSAddress::bindField(MMS::IField* field, const char* root) {
    m_Field = field;
    m_Root = root;
}

// Needs a bound field and a path that is not null; the callers check both. The old address is
// erased first, so a failure leaves zero levels, not the previous path.
kerr_t MMSAddress::resolvePath(const char* path) {
    for (unsigned int i = 0; i < MAX_LEVELS; ++i) m_Fast[i] = m_Ch[i] = 0;
    m_Levels = 0;
    unsigned int fast[MAX_LEVELS] = {};
    unsigned int levels = 0;
    // Converts into a local array, so that a conversion that fails halfway leaves no node numbers
    // in m_Fast. The length passed includes the terminating zero.
    const kerr_t rc = m_Field->cnvStrToFastAddr(fast, &levels, MAX_LEVELS, m_Root, path,
                                                (unsigned int)strlen(path) + 1);
    if (KLIB_FAILED(rc) || levels > MAX_LEVELS) return MMSFUNC_E_GENERAL;
    for (unsigned int i = 0; i < levels; ++i) m_Fast[i] = fast[i];
    m_Levels = levels;
    onAddressChanged();
    return MMSFUNC_OK;
}

// Callers have checked that levels is at most MAX_LEVELS. Unused levels are zeroed: {3, 1} with 2
// levels is stored as 3, 1, 0 and so on. The node numbers are not compared with the field here.
kerr_t MMSAddress::bindFast(const unsigned int* fast, unsigned int levels) {
    for (unsigned int i = 0; i < MAX_LEVELS; ++i) {
        m_Fast[i] = i < levels ? fast[i] : 0;
        m_Ch[i] = 0;
    }
    m_Levels = levels;
    // Called once path and level count are both in place, so that the hook sees the complete new
    // address.
    onAddressChanged();
    return MMSFUNC_OK;
}

kerr_t MMSAddress::setAddress(FieldCollection* collection, unsigned int fieldIndex, const char* root,
                              const char* path) {
    // Everything is checked before binding, so a null argument or an unknown field leaves the
    // current address as it was.
    if (collection == nullptr || path == nullptr) return MMSFUNC_E_GENERAL;
    MMS::IField* field = collection->field(fieldIndex);
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    return setAddress(field, root, path);
}

kerr_t MMSAddress::setAddress(MMS::IField* field, const char* root, const char* path) {
    if (field == nullptr || path == nullptr) return MMSFUNC_E_GENERAL;
    bindField(field, root);
    return resolvePath(path);
}

// Moves to another path under the field and root already bound.
kerr_t MMSAddress::setAddress(const char* path) {
    if (path == nullptr || m_Field == nullptr) return MMSFUNC_E_GENERAL;
    return resolvePath(path);
}

kerr_t MMSAddress::setAddress(FieldCollection* collection, unsigned int fieldIndex, const char* root,
                              const unsigned int* fast, unsigned int levels) {
    if (collection == nullptr || fast == nullptr || levels > MAX_LEVELS) return MMSFUNC_E_GENERAL;
    MMS::IField* field = collection->field(fieldIndex);
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    return setAddress(field, root, fast, levels);
}

kerr_t MMSAddress::setAddress(MMS::IField* field, const char* root, const unsigned int* fast, unsigned int levels) {
    // The level count is checked before binding, because bindFast stores it as given.
    if (field == nullptr || fast == nullptr || levels > MAX_LEVELS) return MMSFUNC_E_GENERAL;
    bindField(field, root);
    return bindFast(fast, levels);
}

kerr_t MMSAddress::setAddress(const unsigned int* fast, unsigned int levels) {
    if (fast == nullptr || levels > MAX_LEVELS || m_Field == nullptr) return MMSFUNC_E_GENERAL;
    return bindFast(fast, levels);
}

// Drops field, root, path and indices, but leaves m_IgnoreUserLevel as it is.
void MMSAddress::clear() {
    m_Field = nullptr;
    m_Root = nullptr;
    for (unsigned int i = 0; i < MAX_LEVELS; ++i) m_Fast[i] = m_Ch[i] = 0;
    m_Levels = 0;
}

kerr_t MMSAddress::getAddress(char* buffer, unsigned int size) const {
    // Needs only a field: with zero levels the conversion is still tried.
    if (buffer == nullptr || size == 0 || m_Field == nullptr) return MMSFUNC_E_GENERAL;
    return maskedStatus(m_Field->cnvFastToStrAddr(buffer, size, m_Root, m_Fast, m_Levels, false));
}

unsigned int MMSAddress::getAddressBuffSize() const {
    if (m_Field == nullptr) return 0;
    unsigned int size = 0;
    if (KLIB_FAILED(m_Field->getStrAddrSize(&size, m_Root, m_Fast, m_Levels, false))) return 0;
    return size;
}

// ------------------------------------------------------------- index vector

unsigned int MMSAddress::getChMin(unsigned int) const { return 0; }

// Gives the highest index, not the count: an array of 8 elements gives 7. A failed query or a size
// of 0 gives 0, the same answer as for a single element.
unsigned int MMSAddress::getChMax(unsigned int level) const {
    if (m_Field == nullptr || level >= m_Levels) return 0;
    unsigned int size = 0;
    // The path is cut after the level asked for, hence level + 1 as the number of levels.
    if (KLIB_FAILED(m_Field->getNodeArraySizeFast(&size, m_Root, m_Fast, level + 1)) || size == 0) return 0;
    return size - 1;
}

bool MMSAddress::isValidCh(unsigned int level, unsigned int index) const {
    // CH_ANY is accepted before the level is looked at, so a caller that stores the index has to
    // check the level itself, as setCh does.
    if (index == CH_ANY) return true;
    // With a minimum of 0 and a maximum of 7 the range has 8 entries: index 7 passes and 8 is
    // refused.
    return level < m_Levels && index < getChMax(level) - getChMin(level) + 1;
}

kerr_t MMSAddress::setCh(unsigned int level, unsigned int index) {
    if (level >= m_Levels || !isValidCh(level, index)) return MMSFUNC_E_GENERAL;
    m_Ch[level] = index;
    return MMSFUNC_OK;
}

unsigned int MMSAddress::getCh(unsigned int level) const { return level < m_Levels ? m_Ch[level] : 0; }

// Not all or nothing. With level sizes 8, 8 and 2, the indices 2, 99, 1 set levels 0 and 2, leave
// level 1 at its old index and return MMSFUNC_E_GENERAL. Values for levels the address lacks are
// ignored without an error.
kerr_t MMSAddress::setChVector(unsigned int i0, unsigned int i1, unsigned int i2, unsigned int i3, unsigned int i4) {
    const unsigned int indices[MAX_LEVELS] = {i0, i1, i2, i3, i4};
    kerr_t rc = MMSFUNC_OK;
    for (unsigned int level = 0; level < m_Levels; ++level) {
        if (isValidCh(level, indices[level]))
            m_Ch[level] = indices[level];
        else
            rc = MMSFUNC_E_GENERAL;
    }
    return rc;
}

kerr_t MMSAddress::setChVector(const unsigned int* indices, unsigned int count) {
    kerr_t rc = MMSFUNC_OK;
    for (unsigned int level = 0; level < m_Levels; ++level) {
        // Levels past the count get index 0, and a null array resets every level to 0; both count
        // as success.
        const unsigned int index = indices != nullptr && level < count ? indices[level] : 0;
        if (isValidCh(level, index))
            m_Ch[level] = index;
        else
            rc = MMSFUNC_E_GENERAL;
    }
    return rc;
}

void MMSAddress::setAnyChAll() {
    for (unsigned int level = 0; level < m_Levels; ++level) m_Ch[level] = CH_ANY;
}

void MMSAddress::setAnyCh(unsigned int level) {
    if (level < m_Levels) m_Ch[level] = CH_ANY;
}

bool MMSAddress::isAnyCh() const {
    for (unsigned int level = 0; level < m_Levels; ++level) {
        if (m_Ch[level] == CH_ANY) return true;
    }
    return false;
}

bool MMSAddress::isAnyCh(unsigned int level) const { return level < m_Levels && m_Ch[level] == CH_ANY; }

// This address is the pattern and may be shorter than the other: a pattern of 2 levels also
// matches addresses below that node. CH_ANY counts as a wildcard only on this side; in the other
// address it matches nothing but CH_ANY. Field and root are not compared, and a pattern without
// levels matches any address.
bool MMSAddress::match(const MMSAddress& other) const {
    if (other.m_Levels < m_Levels) return false;
    for (unsigned int level = 0; level < m_Levels; ++level) {
        if (m_Fast[level] != other.m_Fast[level]) return false;
        if (m_Ch[level] != CH_ANY && m_Ch[level] != other.m_Ch[level]) return false;
    }
    return true;
}

// Compares node numbers only, as a prefix; the array indices play no part.
bool MMSAddress::matchesFast(const unsigned int* fast, unsigned int levels) const {
    if (!isResolved() || fast == nullptr || levels < m_Levels) return false;
    for (unsigned int level = 0; level < m_Levels; ++level)
        if (m_Fast[level] != fast[level]) return false;
    return true;
}

// ------------------------------------------------------------------ queries

kerr_t MMSAddress::getType(unsigned int& type) const {
    // Set before the checks, so that the caller has a defined value even when the call fails.
    type = 0;
    if (!isResolved()) return MMSFUNC_E_GENERAL;
    return maskedStatus(m_Field->getPrmTypeFast(&type, m_Root, m_Fast, m_Levels));
}

kerr_t MMSAddress::getScale(unsigned int& scale) const {
    // The fallback is 1, not 0, and the form returning the scale by value uses the same one.
    scale = 1;
    if (!isResolved()) return MMSFUNC_E_GENERAL;
    return maskedStatus(m_Field->getPrmScalingFast(&scale, m_Root, m_Fast, m_Levels));
}

// Unlike its neighbours it does not return a plain success code: a kind of 3 comes back both in
// the argument and as status 3, so comparing the status with MMSFUNC_OK would misread it.
kerr_t MMSAddress::getKind(unsigned int& kind) const {
    kind = 0;
    if (!isResolved()) return MMSFUNC_E_GENERAL;
    if (KLIB_FAILED(m_Field->getPrmKindFast(&kind, m_Root, m_Fast, m_Levels))) return MMSFUNC_E_GENERAL;
    // Callers test the sign: the kind itself is the success.
    return (kerr_t)kind;
}

kerr_t MMSAddress::getNominal(KVariant& value) const {
    if (!isResolved()) return MMSFUNC_E_GENERAL;
    return maskedStatus(m_Field->getPrmNominalFast(&value, m_Root, m_Fast, m_Levels));
}

kerr_t MMSAddress::getStep(KVariant& value) const {
    if (!isResolved()) return MMSFUNC_E_GENERAL;
    return maskedStatus(m_Field->getPrmStepFast(&value, m_Root, m_Fast, m_Levels));
}

kerr_t MMSAddress::getMinimum(KVariant& value) const {
    if (!isResolved()) return MMSFUNC_E_GENERAL;
    // Minimum, maximum and default go through the same function as the current value, told apart
    // by the operation code; set type, clear flag and subscriber are not used for them and are
    // passed as null or 0.
    return maskedStatus(getMMSValueDeligate(OPE_MINIMUM, value, *this, nullptr, 0, 0));
}

kerr_t MMSAddress::getMaximum(KVariant& value) const {
    if (!isResolved()) return MMSFUNC_E_GENERAL;
    return maskedStatus(getMMSValueDeligate(OPE_MAXIMUM, value, *this, nullptr, 0, 0));
}

kerr_t MMSAddress::getDefault(KVariant& value) const {
    if (!isResolved()) return MMSFUNC_E_GENERAL;
    return maskedStatus(getMMSValueDeligate(OPE_DEFAULT, value, *this, nullptr, 0, 0));
}

// A failed query gives 0, the same as a node without children.
unsigned int MMSAddress::getChildNodeNum() const {
    if (!isResolved()) return 0;
    unsigned int count = 0;
    if (KLIB_FAILED(m_Field->getNumOfChildNodesFast(&count, m_Root, m_Fast, m_Levels))) return 0;
    return count;
}

bool MMSAddress::isChanged(unsigned char clear, unsigned int subscriber) const {
    if (!isResolved()) return false;
    // Change state is asked for a single element, so CH_ANY is not expanded here; it stops in a
    // debug build and reads as unchanged.
    if (isAnyCh()) {
        K_DBGBRK();
        return false;
    }
    // Subscriber 0 selects the local subscriber id.
    if (subscriber == 0) subscriber = getLocalSubscribeId();
    unsigned char changed = 0;
    // A failed query also reads as unchanged.
    if (KLIB_FAILED(m_Field->isChangedFast(&changed, m_Root, m_Fast, m_Ch, m_Levels, clear, subscriber))) return false;
    return changed != 0;
}

namespace {

// Lets the forms below hand out status and value in one return statement; a null status pointer
// means the caller does not want the status.
template <typename T>
T storeStatus(kerr_t* status, kerr_t rc, T value) {
    if (status != nullptr) *status = rc;
    return value;
}

}  // namespace

// The forms with a status pointer call the reference overload of the same name and replace the
// result with its fallback on failure.
unsigned int MMSAddress::getType(kerr_t* status) const {
    unsigned int type = 0;
    const kerr_t rc = getType(type);
    return storeStatus(status, rc, KLIB_FAILED(rc) ? 0u : type);
}

unsigned int MMSAddress::getScale(kerr_t* status) const {
    unsigned int scale = 1;
    const kerr_t rc = getScale(scale);
    return storeStatus(status, rc, KLIB_FAILED(rc) ? 1u : scale);
}

unsigned int MMSAddress::getKind(kerr_t* status) const {
    unsigned int kind = 0;
    const kerr_t rc = getKind(kind);
    return storeStatus(status, rc, KLIB_FAILED(rc) ? 0u : kind);
}

// Inside the macro, name(value) picks the overload taking a KVariant reference. On failure the
// value is made invalid, so that nothing partly read is returned.
#define MMSFUNC_VALUE_FORM(name)                              \
    KVariant MMSAddress::name(kerr_t* status) const {         \
        KVariant value;                                       \
        const kerr_t rc = name(value);                        \
        if (KLIB_FAILED(rc)) (void)value.invalid();           \
        return storeStatus(status, rc, value);                \
    }

MMSFUNC_VALUE_FORM(getNominal)
MMSFUNC_VALUE_FORM(getStep)
MMSFUNC_VALUE_FORM(getMinimum)
MMSFUNC_VALUE_FORM(getMaximum)
MMSFUNC_VALUE_FORM(getDefault)

#undef MMSFUNC_VALUE_FORM

KVariant MMSAddress::getValue(kerr_t* status, unsigned char* setType, unsigned char clear,
                              unsigned int subscriber) const {
    KVariant value;
    const kerr_t rc = getValue(value, setType, clear, subscriber);
    if (KLIB_FAILED(rc)) (void)value.invalid();
    return storeStatus(status, rc, value);
}

// ------------------------------------------------------------------- values

kerr_t MMSAddress::getValue(KVariant& value, unsigned char* setType, unsigned char clear,
                            unsigned int subscriber) const {
    // One value needs one element, so an address with CH_ANY is refused; getValues handles those.
    if (!isResolved() || isAnyCh()) return MMSFUNC_E_GENERAL;
    return maskedStatus(getMMSValueDeligate(OPE_VALUE, value, *this, setType, clear, subscriber));
}

// Calls leaf once for each concrete address, the last CH_ANY level running fastest. With indices
// {CH_ANY, 4, CH_ANY} and sizes 2 and 3 at the open levels, the order is 0,4,0 then 0,4,1 then
// 0,4,2 then 1,4,0 and so on, six calls in all. The caller must hold the field's lock for the
// whole walk.
template <typename Leaf>
kerr_t MMSAddress::expand(unsigned int level, const MMSAddress& address, Leaf& leaf) {
    unsigned int any = level;
    while (any < address.m_Levels && address.m_Ch[any] != CH_ANY) ++any;
    // Without an open level the leaf's own status is returned; once a level is expanded, the
    // statuses of the single elements are dropped and the result is MMSFUNC_OK.
    if (any >= address.m_Levels) return leaf(address);
    // Works on a copy, so that the caller's address keeps its CH_ANY entries.
    MMSAddress copy(address);
    // At least 1, since getChMax gives 0 when the size cannot be read.
    const unsigned int count = address.getChMax(any) - address.getChMin(any) + 1;
    for (unsigned int j = 0; j < count; ++j) {
        if (address.isValidCh(any, j)) copy.m_Ch[any] = j;
        (void)expand(any + 1, copy, leaf);
    }
    return MMSFUNC_OK;
}

kerr_t MMSAddress::getValues(GetOpeType ope, std::vector<KVariant>& values, unsigned char* setType,
                             unsigned char clear, unsigned int subscriber) const {
    if (!isResolved()) return MMSFUNC_E_GENERAL;
    if (ope != OPE_VALUE && ope != OPE_DEFAULT && ope != OPE_MINIMUM && ope != OPE_MAXIMUM) return MMSFUNC_E_GENERAL;
    // Emptied after the argument checks but before locking: a bad operation leaves the caller's
    // values alone, a failed lock leaves them empty.
    values.clear();
    // Held over the whole walk, so that no writer using the same lock gets in between two
    // elements.
    MMS::MutexLock lock(m_Field->getMutex(), kReadLocks);
    if (KLIB_FAILED(lock.status())) return MMSFUNC_E_GENERAL;
    auto read = [&](const MMSAddress& element) -> kerr_t {
        KVariant value;
        // An element that cannot be read is left out and the walk goes on, so the result can be
        // shorter than the number of combinations, and later values move up.
        if (KLIB_FAILED(getMMSValueDeligate(ope, value, element, setType, clear, subscriber))) return MMSFUNC_E_GENERAL;
        values.push_back(value);
        return MMSFUNC_OK;
    };
    return maskedStatus(expand(0, *this, read));
}

// Pairs the values with the concrete addresses in the order expand visits them, so a list read by
// getValues without failures can be written back in the same order.
kerr_t MMSAddress::writeExpanded(const std::vector<KVariant>& values, const WriteOptions& options) {
    MMS::MutexLock lock(m_Field->getMutex(), kWriteLocks);
    if (KLIB_FAILED(lock.status())) return MMSFUNC_E_GENERAL;
    // Combinations beyond the values go unwritten.
    size_t counter = 0;
    auto write = [&](const MMSAddress& element) -> kerr_t {
        if (counter >= values.size()) return MMSFUNC_E_GENERAL;
        const kerr_t rc = element.m_Field->setPrmFast(values[counter], element.m_Root, element.m_Fast, element.m_Ch,
                                                      element.m_Levels, options.setType, options.markOwn,
                                                      options.checkMode, options.writeFlags, options.writerId,
                                                      nullptr);
        // Advances after a failed write too, so that each later value still meets its own element.
        ++counter;
        return KLIB_FAILED(rc) ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
    };
    return expand(0, *this, write);
}

kerr_t MMSAddress::setValue(const KVariant& value, unsigned char setType, unsigned char markOwn,
                            unsigned short checkMode, unsigned char writeFlags, unsigned int writerId) {
    if (!isResolved()) return MMSFUNC_E_GENERAL;
    // The set type doubles as the operation for the user level check.
    if (!isUserLevelPermitted(setType)) {
        KVariant current;
        (void)getValue(current, nullptr, 0, 0);
        // A refused write that would change nothing is silent.
        if (value != current) (void)sendUserLevelWarning();
        // The status is the same whether or not a warning was sent.
        return MMSFUNC_E_USER_LEVEL;
    }
    // A list of one value: if the address holds CH_ANY, only the first combination is written.
    const std::vector<KVariant> values(1, value);
    return writeExpanded(values, {setType, markOwn, checkMode, writeFlags, writerId});
}

// Wraps the text, with its terminating zero, in a KVariant and then takes the path of setValue,
// user level check included.
kerr_t MMSAddress::setValueStr(const char* text, unsigned char setType, unsigned char markOwn,
                               unsigned short checkMode, unsigned char writeFlags, unsigned int writerId) {
    if (text == nullptr) return MMSFUNC_E_GENERAL;
    KVariant value;
    if (KLIB_FAILED(value.setString(text, (unsigned int)strlen(text) + 1))) return MMSFUNC_E_GENERAL;
    return setValue(value, setType, markOwn, checkMode, writeFlags, writerId);
}

kerr_t MMSAddress::setValues(const std::vector<KVariant>& values, unsigned char setType, unsigned char markOwn,
                             unsigned short checkMode, unsigned char writeFlags, unsigned int writerId) {
    if (!isResolved()) return MMSFUNC_E_GENERAL;
    if (!isUserLevelPermitted(setType)) {
        std::vector<KVariant> current;
        (void)getValues(OPE_VALUE, current, nullptr, 0, 0);
        // A different number of values already counts as a change: {1, 2} in the field against {1,
        // 2, 3} sends the warning, while the same two values do not.
        bool differs = current.size() != values.size();
        for (size_t i = 0; !differs && i < values.size(); ++i) differs = values[i] != current[i];
        if (differs) (void)sendUserLevelWarning();
        return MMSFUNC_E_USER_LEVEL;
    }
    return writeExpanded(values, {setType, markOwn, checkMode, writeFlags, writerId});
}

bool MMSAddress::isUserLevelPermitted(unsigned char operation) const {
    // The flag is tested first, so when it is set the user level is not consulted at all.
    return m_IgnoreUserLevel || isUserLevelPermittedCore(*this, operation);
}

// Returns an empty address when there is no field, the child count cannot be read, n is out of
// range or the path is already at full depth.
MMSAddress MMSAddress::getChildAddress(unsigned int n) const {
    MMSAddress child;
    if (m_Field == nullptr) return child;
    unsigned int count = 0;
    if (KLIB_FAILED(m_Field->getNumOfChildNodesFast(&count, m_Root, m_Fast, m_Levels)) || n >= count) return child;
    if (m_Levels >= MAX_LEVELS) {
        K_DBGBRK();
        return child;
    }
    // Extends a copy of this address: path {3, 1} with n = 2 becomes {3, 1, 2} at 3 levels. The
    // new level starts at index 0, and the indices of the upper levels are kept, CH_ANY among
    // them.
    child = *this;
    child.m_Fast[m_Levels] = n;
    child.m_Ch[m_Levels] = 0;
    ++child.m_Levels;
    return child;
}

}  // namespace MMSFUNC
