/*
 * Gives typed access to a fixed set of channel label and stereo link parameters and tells
 * observers when one changes. Start-up resolves each table row's path to an address, builds an
 * accessor on it and indexes the row twice: by module and parameter type for callers, by field and
 * fast address for change reports. Callers take a copy of an accessor, set its channel index, then
 * read or write. A change report is matched to its row and passed to the observers subscribed to
 * that pair. The table and both maps are shared process-wide, so initialize must precede lookups;
 * finalize makes handed-out accessors stale but remembers the observers.
 */
#include "ChNames/ZozoParameterFacade.h"

#include <string.h>

#include <QtGlobal>

#include <array>
#include <new>
#include <set>

#include "Expression/ExpressionKindTable.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneClientGUI.h"
#include "TMS/TMSMutex.h"
#include "klib/klib_cfg.h"

namespace ZOZO {

namespace {

// Both codes carry the top bit, which is what failed() tests: 0x80000005 & 0x80000000 is not zero,
// while 0 or a small positive status passes. kOutOfRange has its own name because setText and
// incDec still write the value that comes with it.
constexpr kerr_t kFail = (kerr_t)0x80000000;
constexpr kerr_t kOutOfRange = (kerr_t)0x80000005;
constexpr uint32_t kLastKind = 43;

// The accessor stores a pointer to the attribute of its own row, and copies of the accessor share
// it. Rows must therefore never move, which the static array ensures.
struct Row {
    uint32_t fieldIndex;
    const char* path;
    ModuleType moduleType;
    ParameterType parameterType;
    int32_t pos0;
    int32_t pos1;
    // Filled by initialize, reset by finalize.
    MMSFUNC::MMSAddress address;
    Expression::PrmAttribute attribute;
    ParameterAccessor accessor;
};

// Each pair of module and parameter type appears once; g_AccessorMap keeps one row per pair and
// its insert would ignore a second. In each row pos0 is 0 and pos1 is -1, so the channel is the
// first level of the address and the accessor has depth 1.
Row g_Rows[] = {
    {0, "InputChannel/Label/Name", MODTYPE_INPUT, PRMTYPE_LABEL_NAME, 0, -1, {}, {}, {}},
    {0, "InputChannel/Label/Color", MODTYPE_INPUT, PRMTYPE_LABEL_COLOR, 0, -1, {}, {}, {}},
    {0, "InputChannel/Label/Icon", MODTYPE_INPUT, PRMTYPE_LABEL_ICON, 0, -1, {}, {}, {}},
    {0, "StInChannel/Label/Name", MODTYPE_STIN, PRMTYPE_LABEL_NAME, 0, -1, {}, {}, {}},
    {0, "StInChannel/Label/Color", MODTYPE_STIN, PRMTYPE_LABEL_COLOR, 0, -1, {}, {}, {}},
    {0, "StInChannel/Label/Icon", MODTYPE_STIN, PRMTYPE_LABEL_ICON, 0, -1, {}, {}, {}},
    {0, "Mix/Label/Category", MODTYPE_MIX, PRMTYPE_LABEL_CATEGORY, 0, -1, {}, {}, {}},
    {0, "Mix/Label/Name", MODTYPE_MIX, PRMTYPE_LABEL_NAME, 0, -1, {}, {}, {}},
    {0, "Mix/Label/Color", MODTYPE_MIX, PRMTYPE_LABEL_COLOR, 0, -1, {}, {}, {}},
    {0, "Mix/Label/Icon", MODTYPE_MIX, PRMTYPE_LABEL_ICON, 0, -1, {}, {}, {}},
    {0, "Matrix/Label/Name", MODTYPE_MATRIX, PRMTYPE_LABEL_NAME, 0, -1, {}, {}, {}},
    {0, "Matrix/Label/Icon", MODTYPE_MATRIX, PRMTYPE_LABEL_ICON, 0, -1, {}, {}, {}},
    {0, "Matrix/Label/Color", MODTYPE_MATRIX, PRMTYPE_LABEL_COLOR, 0, -1, {}, {}, {}},
    {0, "Stereo/Label/Category", MODTYPE_STEREO, PRMTYPE_LABEL_CATEGORY, 0, -1, {}, {}, {}},
    {0, "Stereo/Label/Name", MODTYPE_STEREO, PRMTYPE_LABEL_NAME, 0, -1, {}, {}, {}},
    {0, "Stereo/Label/Color", MODTYPE_STEREO, PRMTYPE_LABEL_COLOR, 0, -1, {}, {}, {}},
    {0, "Stereo/Label/Icon", MODTYPE_STEREO, PRMTYPE_LABEL_ICON, 0, -1, {}, {}, {}},
    {0, "FxRtnChannel/Label/Name", MODTYPE_FXRTN, PRMTYPE_LABEL_NAME, 0, -1, {}, {}, {}},
    {0, "FxRtnChannel/Label/Icon", MODTYPE_FXRTN, PRMTYPE_LABEL_ICON, 0, -1, {}, {}, {}},
    {0, "FxRtnChannel/Label/Color", MODTYPE_FXRTN, PRMTYPE_LABEL_COLOR, 0, -1, {}, {}, {}},
    {0, "FxBus/Label/Name", MODTYPE_FXBUS, PRMTYPE_LABEL_NAME, 0, -1, {}, {}, {}},
    {0, "FxBus/Label/Icon", MODTYPE_FXBUS, PRMTYPE_LABEL_ICON, 0, -1, {}, {}, {}},
    {0, "FxBus/Label/Color", MODTYPE_FXBUS, PRMTYPE_LABEL_COLOR, 0, -1, {}, {}, {}},
    {0, "Mix/Signal/Relation", MODTYPE_MIX, PRMTYPE_STEREO_LINK, 0, -1, {}, {}, {}},
    {0, "Matrix/Signal/Relation", MODTYPE_MATRIX, PRMTYPE_STEREO_LINK, 0, -1, {}, {}, {}},
};
constexpr size_t kRowCount = sizeof g_Rows / sizeof g_Rows[0];

typedef std::pair<ModuleType, ParameterType> AccessorKey;

// Field, level count, then the fast address of those levels; unused levels
// stay 0 so that the plain array comparison orders them right.
struct AddressKey {
    uint32_t field;
    uint32_t levels;
    std::array<uint32_t, MMSFUNC::MMSAddress::MAX_LEVELS> fast;
    bool operator<(const AddressKey& o) const {
        if (field != o.field) return field < o.field;
        if (levels != o.levels) return levels < o.levels;
        return fast < o.fast;
    }
};

// Both maps hold positions in g_Rows. A row whose path did not resolve is in neither, so
// hasAccessor denies it and change reports for it are refused.
std::map<AccessorKey, size_t> g_AccessorMap;
std::map<AddressKey, size_t> g_AddressMap;

// Registration and lookup both build their keys here, so equal addresses give equal keys. Two
// levels {3, 7} become 3, 7 and zeros up to MAX_LEVELS.
AddressKey makeKey(uint32_t field, const uint32_t* fast, uint32_t levels) {
    AddressKey key{field, levels, {}};
    for (uint32_t i = 0; i < levels && i < MMSFUNC::MMSAddress::MAX_LEVELS; ++i) key.fast[i] = fast[i];
    return key;
}

const Expression::ExpressionKindTable& kindTable() {
    static const Expression::ExpressionKindTable table;
    return table;
}

// The GUI root's side of the facade.
class EditorFacade : public ORVANE::IEditorParameterFacade {
public:
    // Holds only a reference; the ParameterFacade that owns this object through m_EditorFacade is
    // also the one it forwards to, so the reference lasts long enough.
    explicit EditorFacade(ParameterFacade& facade) : m_Facade(facade) {}
    kerr_t initialize() override { return m_Facade.initialize(); }
    kerr_t finalize() override { return m_Facade.finalize(); }
    // The interface has no return value, so the status is dropped. A kFail here is often harmless:
    // it is also the answer for any parameter that is not in the table.
    void onChangeMMSParam(unsigned int field, const char* root, const unsigned int* fast, const unsigned int* indexes,
                          unsigned int levels) override {
        (void)m_Facade.onChangeMMSParam(field, root, fast, indexes, levels);
    }

private:
    ParameterFacade& m_Facade;
};

bool failed(kerr_t status) { return (status & (kerr_t)0x80000000) != 0; }

}  // namespace

const char* moduleTypeToString(uint32_t type) {
    // Indexed by the enum value, so a new enumerator needs its name at the same position. The
    // bound follows the array: with 8 names, type 8 gives "UNKNOWN".
    static const char* const names[] = {"MODTYPE_NONE",   "MODTYPE_INPUT", "MODTYPE_STIN",  "MODTYPE_FXRTN",
                                        "MODTYPE_MIX",    "MODTYPE_MATRIX", "MODTYPE_FXBUS", "MODTYPE_STEREO"};
    return type < sizeof names / sizeof names[0] ? names[type] : "UNKNOWN";
}

const char* parameterTypeToString(uint32_t type) {
    static const char* const names[] = {"PRMTYPE_NONE",        "PRMTYPE_LABEL_CATEGORY", "PRMTYPE_LABEL_NAME",
                                        "PRMTYPE_LABEL_COLOR", "PRMTYPE_LABEL_ICON",     "PRMTYPE_STEREO_LINK"};
    return type < sizeof names / sizeof names[0] ? names[type] : "UNKNOWN";
}

Expression::ExpressionCollection& getExpressionCollection() {
    static Expression::ExpressionCollection collection;
    // Registration is the initialiser of a local static, so it runs once, on the first call, and
    // concurrent first callers wait for it.
    static const bool filled = kindTable().registerKinds(collection, kLastKind) == 0;
    (void)filled;
    return collection;
}

// ---------------------------------------------------------------- accessor

ParameterAccessor::ParameterAccessor()
    : m_Expression(nullptr),
      m_Attribute(nullptr),
      m_ModuleType(MODTYPE_NONE),
      m_ParameterType(PRMTYPE_NONE),
      m_Depth(0),
      m_Pos0(-1),
      m_Pos1(-1) {}

kerr_t ParameterAccessor::initialize(const MMSFUNC::MMSAddress* address, const Expression::IExpression* expression,
                                     Expression::PrmAttribute* attribute, ModuleType moduleType,
                                     ParameterType parameterType, int32_t pos0, int32_t pos1) {
    // Tested before anything is assigned, so a refused call leaves the accessor as it was.
    if (address == nullptr || expression == nullptr || attribute == nullptr) return kFail;
    m_Address = *address;
    // The address is copied, but the expression and the attribute are kept as pointers; both must
    // outlive this accessor and every copy of it.
    m_Expression = expression;
    m_Attribute = attribute;
    m_ModuleType = moduleType;
    m_ParameterType = parameterType;
    m_Pos0 = pos0;
    m_Pos1 = pos1;
    // Counts the positions in use: pos0 = 0 with pos1 = -1 gives 1 + 0 = 1.
    m_Depth = (pos0 >= 0 ? 1u : 0u) + (pos1 >= 0 ? 1u : 0u);
    return 0;
}

// Translates a level of the accessor into a position in the address. -1 means the accessor does
// not use that level, and the index methods test for it before casting to unsigned.
int32_t ParameterAccessor::toMMSAddressPos(uint32_t level) const {
    if (level == 0) return m_Pos0;
    if (level == 1) return m_Pos1;
    return -1;
}

// An unused level answers 0, the same as channel 0; compare with depth() to tell them apart.
uint32_t ParameterAccessor::index(uint32_t level) const {
    const int32_t pos = toMMSAddressPos(level);
    if (pos < 0 || (uint32_t)pos >= m_Address.levelNum()) return 0;
    return m_Address.getCh((uint32_t)pos);
}

uint32_t ParameterAccessor::indexMax(uint32_t level) const {
    const int32_t pos = toMMSAddressPos(level);
    return pos < 0 ? 0 : m_Address.getChMax((uint32_t)pos);
}

bool ParameterAccessor::isValidIndex(uint32_t index, uint32_t level) const {
    // The maximum is inclusive: with indexMax 71, index 71 passes and 72 does not. The depth test
    // is needed because indexMax answers 0 for an unused level, which alone would accept index 0.
    return level < m_Depth && index <= indexMax(level);
}

// Changes the address held by this accessor, so later reads and writes go to the new channel.
// Whatever error the store gives is reported as plain kFail.
kerr_t ParameterAccessor::setIndex(uint32_t index, uint32_t level) {
    const int32_t pos = toMMSAddressPos(level);
    if (pos < 0) return kFail;
    return failed(m_Address.setCh((uint32_t)pos, index)) ? kFail : 0;
}

KVariant ParameterAccessor::value() const { return m_Address.getValue(); }
int32_t ParameterAccessor::valueInt() const { return value().toInt32(); }
uint32_t ParameterAccessor::valueUInt() const { return value().toUInt32(); }
float ParameterAccessor::valueFloat() const { return value().toFloat(); }

std::string ParameterAccessor::valueString() const {
    // Kept in a local because the text pointer may belong to the variant, which has to live until
    // the string is copied. A null pointer becomes an empty string, since std::string must not be
    // built from null.
    const KVariant v = value();
    const char* text = v.toString();
    return text != nullptr ? std::string(text) : std::string();
}

ValueType ParameterAccessor::valueType() const {
    // Several storage codes share one value type, and a code not listed gives VALUETYPE_OTHER.
    // setText relies on VALUETYPE_STRING to decide whether a name has to be stored instead of a
    // row number.
    switch (m_Address.getType()) {
        case 0x000: return VALUETYPE_NONE;
        case 0x001: case 0x002: case 0x004: return VALUETYPE_INT;
        case 0x101: case 0x102: case 0x104: return VALUETYPE_UINT;
        case 0x304: return VALUETYPE_FLOAT;
        case 0x201: return VALUETYPE_STRING;
        default: return VALUETYPE_OTHER;
    }
}

// The setters below all end here, so they reach the store with the same fixed arguments and return
// its status unchanged.
kerr_t ParameterAccessor::write(const KVariant& value) { return m_Address.setValue(value, 0, 1, 0, 0, 0); }

kerr_t ParameterAccessor::setValue(const KVariant& value) { return write(value); }
kerr_t ParameterAccessor::setValueInt(int32_t value) { return write(KVariant((int)value)); }
kerr_t ParameterAccessor::setValueUInt(uint32_t value) { return write(KVariant((unsigned int)value)); }
kerr_t ParameterAccessor::setValueFloat(float value) { return write(KVariant(value)); }
kerr_t ParameterAccessor::setValueString(const std::string& text) {
    return write(KVariant(text.c_str(), (unsigned int)text.size()));
}

// Reads the default from the address itself and so needs no attribute. Minimum, maximum and
// nominal come from the values cached in the row's attribute and fail without it.
kerr_t ParameterAccessor::setDefault() { return write(m_Address.getDefault()); }

kerr_t ParameterAccessor::setMinimum() { return m_Attribute == nullptr ? kFail : write(m_Attribute->minimum); }
kerr_t ParameterAccessor::setMaximum() { return m_Attribute == nullptr ? kFail : write(m_Attribute->maximum); }
kerr_t ParameterAccessor::setNominal() { return m_Attribute == nullptr ? kFail : write(m_Attribute->nominal); }

uint32_t ParameterAccessor::ratio(uint32_t resolution) const {
    if (m_Expression == nullptr || m_Attribute == nullptr) return 0;
    uint32_t r = 0;
    // A failed conversion also gives 0, so 0 does not prove that the value is at its lowest.
    // degree() behaves the same way.
    return failed(m_Expression->toRatio(r, resolution, value(), *m_Attribute)) ? 0 : r;
}

kerr_t ParameterAccessor::setRatio(uint32_t ratio, uint32_t resolution) {
    if (m_Expression == nullptr || m_Attribute == nullptr) return kFail;
    KVariant v;
    // Converts before writing, so a failed conversion leaves the stored value alone. Use the same
    // resolution as for ratio() to get matching numbers.
    if (failed(m_Expression->fromRatio(v, ratio, resolution, *m_Attribute))) return kFail;
    return write(v);
}

uint32_t ParameterAccessor::degree() const {
    if (m_Expression == nullptr || m_Attribute == nullptr) return 0;
    uint32_t angle = 0;
    return failed(m_Expression->toDegree(angle, value(), *m_Attribute)) ? 0 : angle;
}

kerr_t ParameterAccessor::setDegree(uint32_t angle) {
    if (m_Expression == nullptr || m_Attribute == nullptr) return kFail;
    KVariant v;
    if (failed(m_Expression->fromDegree(v, angle, *m_Attribute))) return kFail;
    return write(v);
}

std::string ParameterAccessor::text(uint16_t flags) const {
    if (m_Expression == nullptr || m_Attribute == nullptr) return std::string();
    char buffer[kTextSize] = {};
    uint32_t length = 0;
    if (failed(m_Expression->toText(buffer, length, kTextSize, value(), *m_Attribute, flags))) return std::string();
    // The last byte is forced to 0 so that the string ends inside the buffer even if the
    // expression filled it; at most kTextSize - 1 characters come back.
    buffer[kTextSize - 1] = '\0';
    return std::string(buffer);
}

kerr_t ParameterAccessor::setText(const std::string& text) {
    if (m_Expression == nullptr || m_Attribute == nullptr) return kFail;
    KVariant v;
    const kerr_t r = m_Expression->fromText(v, text.c_str(), (uint32_t)text.size(), *m_Attribute);
    // kOutOfRange has the failure bit but is let through, so the value the expression left in v is
    // still written. Other failures stop before the store is touched.
    if (r != 0 && r != kOutOfRange && failed(r)) return kFail;
    // A name table answers the row; a text parameter (the colour, the icon)
    // stores the row's name, as its own text outputs give it.
    if (valueType() == VALUETYPE_STRING && v.getType() != 2) {
        char name[64] = {};
        uint32_t length = 0;
        if (failed(m_Expression->getTableText(name, length, sizeof name, v.toUInt32(), Expression::TEXT_SHORT)))
            return kFail;
        (void)v.setString(name, length);
    }
    return write(v);
}

kerr_t ParameterAccessor::incDec(int32_t steps, uint32_t speed, Fineness fineness) {
    if (m_Expression == nullptr || m_Attribute == nullptr) return kFail;
    const KVariant current = value();
    KVariant next;
    const kerr_t r = m_Expression->incDec(next, current, *m_Attribute, steps, speed, fineness);
    // As in setText, an out-of-range result is accepted and next is used as the expression left
    // it.
    if (failed(r) && r != kOutOfRange) return kFail;
    kerr_t nominalStatus = 0;
    (void)m_Address.getNominal(&nominalStatus);
    // Applies only if the address reports a nominal value. A step that would jump across it stops
    // on it: with nominal 0, going from -3 to 5 writes 0. Starting on the nominal is not a
    // crossing, so the following step can leave it. The comparison uses whole numbers.
    if (!failed(nominalStatus)) {
        const int32_t nominal = m_Attribute->nominal.toInt32();
        const int32_t from = current.toInt32(), to = next.toInt32();
        if ((from < nominal && to > nominal) || (from > nominal && to < nominal)) next = m_Attribute->nominal;
    }
    return write(next);
}

// Compares what two accessors point at, not the values stored there. The level counts are compared
// first so that the loop stays inside both addresses. Expression and attribute are compared as
// pointers, which works because copies of one row's accessor share them.
bool ParameterAccessor::isEqual(const ParameterAccessor& other) const {
    if (m_ModuleType != other.m_ModuleType || m_ParameterType != other.m_ParameterType) return false;
    const uint32_t levels = m_Address.levelNum();
    if (levels != other.m_Address.levelNum()) return false;
    for (uint32_t i = 0; i < levels; ++i)
        if (m_Address.getCh(i) != other.m_Address.getCh(i) ||
            m_Address.fastAddress()[i] != other.m_Address.fastAddress()[i])
            return false;
    return m_Depth == other.m_Depth && m_Pos0 == other.m_Pos0 && m_Pos1 == other.m_Pos1 &&
           m_Expression == other.m_Expression && m_Attribute == other.m_Attribute;
}

// ------------------------------------------------------------ subscription

kerr_t ParameterSubscription::add(ModuleType moduleType, ParameterType parameterType) {
    // Depends on the map that initialize fills, so before that, or after finalize, each pair is
    // refused.
    if (!ParameterFacade::getInstance()->hasAccessor(moduleType, parameterType)) return kFail;
    m_Pairs.insert(std::make_pair(moduleType, parameterType));
    return 0;
}

kerr_t ParameterSubscription::addAll() {
    // Reads the table instead of the map, so unlike add it works before initialize and includes
    // rows that did not resolve.
    for (const Row& row : g_Rows) m_Pairs.insert(std::make_pair(row.moduleType, row.parameterType));
    return 0;
}

bool ParameterSubscription::hasSubscription(ModuleType moduleType, ParameterType parameterType) const {
    // Finds the module's entries first, then searches them for the parameter type. The first match
    // ends the search, so a pair added twice does not cause a second notification for the same
    // entry.
    const auto range = m_Pairs.equal_range(moduleType);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == parameterType) return true;
    return false;
}

// ------------------------------------------------------------------ facade

// Holds the facade's mutex for a scope. Without one (before the first
// initialize, or once finalize has taken the store away) the call runs
// unlocked: no store dispatches then, and the windows that leave at exit
// remove their observers on the GUI thread alone.
class ParameterFacade::Lock {
public:
    explicit Lock(const TMS::TMSMutex* mutex) : m_Mutex(mutex) {
        // Remembers whether the mutex was really taken, so that the destructor calls end only to
        // match a successful begin. Copying is deleted below because a copy would release the same
        // lock twice.
        if (m_Mutex != nullptr) m_Locked = m_Mutex->begin() == 0;
    }
    ~Lock() {
        if (m_Locked) (void)m_Mutex->end();
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    const TMS::TMSMutex* m_Mutex;
    bool m_Locked = false;
};

ParameterFacade* ParameterFacade::getInstance() {
    static ParameterFacade instance;
    return &instance;
}

ParameterFacade::ParameterFacade() : m_Mutex(nullptr), m_Fields(nullptr) {}

ParameterFacade::~ParameterFacade() {
    // After finalize both pointers are null and these deletes do nothing; otherwise this releases
    // what initialize created.
    delete m_Fields;
    delete m_Mutex;
}

ORVANE::IEditorParameterFacade* ParameterFacade::editorFacade() {
    // Created on the first request and kept; the caller gets a borrowed pointer and must not
    // delete it.
    if (!m_EditorFacade) m_EditorFacade.reset(new EditorFacade(*this));
    return m_EditorFacade.get();
}

// Calling it again without finalize keeps the mutex and the field collection and resolves the rows
// once more. It returns 0 even if some rows fail, so check a single pair with hasAccessor.
kerr_t ParameterFacade::initialize() {
    if (m_Mutex == nullptr) m_Mutex = new (std::nothrow) TMS::TMSMutex();
    if (m_Fields == nullptr) m_Fields = new (std::nothrow) MMSFUNC::FieldCollectionForKR();
    // Keeps both objects or neither. After a failure a later call can start afresh, and Lock never
    // meets an invalid mutex.
    if (m_Mutex == nullptr || m_Fields == nullptr || !m_Mutex->isValid()) {
        delete m_Mutex;
        delete m_Fields;
        m_Mutex = nullptr;
        m_Fields = nullptr;
        return kFail;
    }
    Expression::ExpressionCollection& expressions = getExpressionCollection();
    for (size_t n = 0; n < kRowCount; ++n) {
        Row& row = g_Rows[n];
        // A row that fails is cleared and skipped before it reaches the maps, so one bad path does
        // not stop the others.
        if (failed(row.address.setAddress(m_Fields, row.fieldIndex, nullptr, row.path)) || !row.address.isResolved()) {
            K_DBGBRK();
            row.address.clear();
            continue;
        }
        const Expression::IExpression* expression = expressions.get(row.address.getKind());
        row.attribute = Expression::PrmAttribute();
        // The limits are copied out of the address once, here; the accessor's conversions and its
        // minimum, maximum and nominal setters use these copies.
        row.attribute.minimum = row.address.getMinimum();
        row.attribute.maximum = row.address.getMaximum();
        row.attribute.nominal = row.address.getNominal();
        row.attribute.defaultValue = row.address.getDefault();
        row.attribute.step = row.address.getStep();
        row.attribute.scale = row.address.getScale();
        row.accessor = ParameterAccessor();
        (void)row.accessor.initialize(&row.address, expression, &row.attribute, row.moduleType, row.parameterType,
                                      row.pos0, row.pos1);
        g_AccessorMap.insert(std::make_pair(AccessorKey(row.moduleType, row.parameterType), n));
        g_AddressMap.insert(
            std::make_pair(makeKey(row.fieldIndex, row.address.fastAddress(), row.address.levelNum()), n));
    }
    // Observers that the last finalize dropped listen again, and learn that
    // their accessors are stale.
    std::vector<Entry> dormant;
    // Swapping empties m_Dormant, so the same entries do not come back a second time at the next
    // initialize.
    dormant.swap(m_Dormant);
    {
        // The lock ends with this block, so the onResubscribed calls below run without it.
        Lock lock(m_Mutex);
        m_Observers.insert(m_Observers.end(), dormant.begin(), dormant.end());
    }
    // An observer registered with two subscriptions has two entries but must be told once; insert
    // reports true only for its first entry.
    std::set<IParameterObserver*> told;
    for (const Entry& e : dormant)
        if (e.observer != nullptr && told.insert(e.observer).second) e.observer->onResubscribed();
    return 0;
}

kerr_t ParameterFacade::finalize() {
    // The maps go first, so no lookup leads to a row that has been reset. The rows in turn are
    // cleared before m_Fields is deleted, because their addresses were resolved against it.
    g_AccessorMap.clear();
    g_AddressMap.clear();
    for (Row& row : g_Rows) {
        row.address.clear();
        row.attribute = Expression::PrmAttribute();
        row.accessor = ParameterAccessor();
    }
    delete m_Fields;
    m_Fields = nullptr;
    {
        // Observers are moved, not dropped, so the next initialize can bring them back. The block
        // also makes the lock release the mutex before it is deleted below; Lock still holds a
        // pointer to it until then.
        Lock lock(m_Mutex);
        m_Dormant.insert(m_Dormant.end(), m_Observers.begin(), m_Observers.end());
        m_Observers.clear();
    }
    delete m_Mutex;
    m_Mutex = nullptr;
    return 0;
}

bool ParameterFacade::hasAccessor(ModuleType moduleType, ParameterType parameterType) const {
    return g_AccessorMap.find(AccessorKey(moduleType, parameterType)) != g_AccessorMap.end();
}

ParameterAccessor ParameterFacade::accessor(ModuleType moduleType, ParameterType parameterType) const {
    const auto it = g_AccessorMap.find(AccessorKey(moduleType, parameterType));
    if (it == g_AccessorMap.end()) {
        qDebug("%s", "Key & Valueの組み合わせはありません。");
        // An unknown pair gives an empty accessor, with MODTYPE_NONE and depth 0, rather than an
        // error. Call hasAccessor first where the pair may be missing.
        return ParameterAccessor();
    }
    // Returned by value, so a caller can set an index without disturbing the accessor in the
    // table.
    return g_Rows[it->second].accessor;
}

kerr_t ParameterFacade::addObserver(IParameterObserver* observer, const ParameterSubscription& subscription) {
    if (observer == nullptr) return kFail;
    Lock lock(m_Mutex);
    // Adds an entry each time, without looking for an earlier one. An observer registered twice
    // for the same pair is called twice per change.
    m_Observers.push_back(Entry{observer, subscription});
    return 0;
}

kerr_t ParameterFacade::removeObserver(IParameterObserver* observer) {
    if (observer == nullptr) return kFail;
    Lock lock(m_Mutex);
    // Clears every entry of the observer from both lists. If a dormant one were left behind, the
    // next initialize would call an object that may no longer exist.
    for (std::vector<Entry>* list : {&m_Observers, &m_Dormant})
        for (auto it = list->begin(); it != list->end();)
            it = it->observer == observer ? list->erase(it) : it + 1;
    return 0;
}

kerr_t ParameterFacade::onChangeMMSParam(uint32_t fieldIndex, const char* rootName, const uint32_t* fastAddress,
                                         const uint32_t* indexes, uint32_t levelCount) {
    // The upper bound matters because makeKey copies at most MAX_LEVELS entries, so a longer
    // address would not be matched in full.
    if (rootName == nullptr || fastAddress == nullptr || indexes == nullptr || levelCount == 0 ||
        levelCount > MMSFUNC::MMSAddress::MAX_LEVELS)
        return kFail;
    const auto it = g_AddressMap.find(makeKey(fieldIndex, fastAddress, levelCount));
    if (it == g_AddressMap.end()) return kFail;
    const Row& row = g_Rows[it->second];
    // The cast turns an unused position, -1, into 4294967295, which is never below levelCount, so
    // it gives 0 and the array is not read. With pos0 = 0 and indexes {5, 0}, index0 is 5.
    const uint32_t index0 = (uint32_t)row.pos0 < levelCount ? indexes[row.pos0] : 0;
    const uint32_t index1 = (uint32_t)row.pos1 < levelCount ? indexes[row.pos1] : 0;
    // Works on a copy of the row's accessor and points it at the channel that changed; the
    // observers receive that copy.
    ParameterAccessor changed = accessor(row.moduleType, row.parameterType);
    // An index the store would refuse names no channel: tell nobody rather
    // than report the wrong one.
    if (failed(changed.setIndex(index0, 0))) return kFail;
    // Depth is 2 only when both positions are in use; with pos1 = -1 this is skipped.
    if (changed.depth() == 2 && failed(changed.setIndex(index1, 1))) return kFail;
    // Held through the whole walk, so onValueChanged runs with the mutex taken and on the
    // reporting thread. Handlers should be short, since other threads that add or remove observers
    // wait meanwhile.
    Lock lock(m_Mutex);
    // By position: an observer that leaves during the walk must not leave a
    // dangling iterator behind.
    for (size_t i = 0; i < m_Observers.size(); ++i) {
        // Read afresh on each pass, because a callback that adds an observer can make the vector
        // move its storage.
        IParameterObserver* observer = m_Observers[i].observer;
        if (observer != nullptr && m_Observers[i].subscription.hasSubscription(row.moduleType, row.parameterType))
            observer->onValueChanged(changed);
    }
    return 0;
}

}  // namespace ZOZO
