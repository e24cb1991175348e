/*
 * Connects SCP addresses to store parameters reached through the facades. start turns the item
 * table into numbered entries with one or more bindings each, and the exception rows take the
 * numbers after them. For an entry, a read or write picks a binding and a store index with resolve
 * and then goes through that binding's adaptor; an exception number goes to its handler. A stored
 * write leaves a record that checkDirty uses to name the session behind a change. checkDirty also
 * keeps its walk position and owed notifications between calls, so reporting can continue after
 * the host's output was full.
 */
#include "SCPMMS/scpmms_ScpParameter.h"

#include <string.h>

#include "MMS/Parameter.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneSecrets.h"
#include "devctrl/IFacade.h"
#include "klib/klib_cfg.h"

namespace SCPMMS {

namespace {

constexpr int32_t kFail = (int32_t)0x80000000;
constexpr int32_t kUnsupported = (int32_t)0x80000002;
constexpr int32_t kInvalid = (int32_t)0x80000004;
constexpr int32_t kUnknownAddress = (int32_t)0x80000005;
constexpr int32_t kAccessDenied = (int32_t)0x80000008;
constexpr uint32_t kMaxLevels = 5;
constexpr uint32_t kMaxAddressChars = 200;
constexpr uint32_t kMaxSnapshotName = 10;
constexpr uint32_t kStringType = 0x201;

// Only the low 16 bits count, so the callback results 5 and 0x80000005 both mean a full output,
// while 0x80000004 does not. Since such a result can be negative, callers test for it before they
// treat a negative result as a failure.
bool outputFull(int32_t r) { return (r & 0xFFFF) == 5; }

// The result has one char per input character, because each code from 0x80 up becomes a single
// blank. Table lookups and snapshot names therefore compare in plain ASCII, whatever the caller
// sent.
std::string asciiOf(const SCP::ScpString& text) {
    std::string out;
    out.reserve(text.size());
    for (uint32_t i = 0; i < text.size(); ++i) {
        const unsigned int c = text[i].get();
        out.push_back(c < 0x80 ? (char)c : ' ');
    }
    return out;
}

Expression::PrmAttribute attributeOf(const MMS::T_PRM_ATTRIB& a) {
    Expression::PrmAttribute out;
    out.minimum = a.minimum;
    out.maximum = a.maximum;
    out.nominal = a.nominal;
    out.defaultValue = a.def;
    out.step = a.step;
    // The stored unit size is capped at the size of the source array, so the copy below cannot
    // read past it.
    out.unitLength = a.unitSize < sizeof a.unit ? a.unitSize : (uint32_t)sizeof a.unit;
    memcpy(out.unitText, a.unit, out.unitLength);
    out.scale = a.scaling;
    return out;
}

// A level outside the address, or past the five index slots, gives 0 instead of a stray read. With
// index {4, 7} and levels 2, level 1 gives 7 and level 2 gives 0.
uint32_t storeCoordinate(const uint32_t* index, uint32_t levels, uint32_t level) {
    return level < kMaxLevels && level < levels ? index[level] : 0;
}

}  // namespace

ScpParameterForMMS::ScpParameterForMMS() = default;

ScpParameterForMMS::~ScpParameterForMMS() { (void)stop(); }

// Each bit of the mask stands for one product type: type 3 is supported by a mask with 0x8 set,
// and a mask of 0 supports none. The range test comes first because shifting a 32-bit value by a
// negative count or by 32 and more is undefined.
bool ScpParameterForMMS::isSupportedParams(uint32_t mask) {
    const int32_t type = ORVANE::OrvaneProductInfo::getInstance()->productType(ORVANE::PRODUCT_TYPE_CURRENT);
    return type >= 0 && type < 32 && (mask & (1u << type)) != 0;
}

// Binds each usable table row to its store parameter; a row that fails a step is left out without
// failing the whole start, so the result is 0 in any case. The bindings point into the item table,
// which must outlive them. The base adaptor keeps the facade collection per thread, so start has
// to run on the thread that later uses the model.
int32_t ScpParameterForMMS::start(FacadeCollection* facades, IFactorConverter* factorConverter,
                                  ISnapshotAdaptor* snapshotAdaptor,
                                  const Expression::IExpressionCollection* expressions, const ParameterItem* items,
                                  uint32_t itemCount, const ParameterItemException* exceptions,
                                  uint32_t exceptionCount) {
    (void)stop();
    m_pFacades = facades;
    m_pFactorConverter = factorConverter;
    m_pSnapshotAdaptor = snapshotAdaptor;
    m_setAddresses.reserve(64);
    (void)m_defaultAdaptor.setCollection(facades);
    if (facades != nullptr && items != nullptr) {
        // An upper bound, since rows without an address add a binding to an existing entry and not
        // an entry of their own.
        m_entries.reserve(itemCount);
        // A further store parameter of an address that was left out would
        // otherwise join the address before it.
        bool headSeen = false;
        bool headOpen = false;
        for (uint32_t i = 0; i < itemCount; ++i) {
            const ParameterItem& row = items[i];
            if (row.address != nullptr) {
                // The entry is not open yet: it opens only once this row has passed all the checks
                // below, and until then rows without an address are skipped.
                headSeen = true;
                headOpen = false;
            } else if (headSeen && !headOpen) {
                continue;
            }
            DeviceControl::IFacade* facade = facades->getFacade(row.facadeIndex);
            if (facade == nullptr || row.path == nullptr) continue;
            InternalCache binding{};
            binding.item = &row;
            // A secret parameter stays bound, so its address is still known and has a number, but
            // reads and writes of it end with kAccessDenied.
            binding.secret = ORVANE::isSecretParameter(row.path);
            if (facade->cnvStrToFastAddr(binding.fastAddress, &binding.levels, kMaxLevels, nullptr, row.path,
                                         (unsigned int)strlen(row.path)) < 0)
                continue;
            if (expressions != nullptr) {
                unsigned int kind = 0;
                if (facade->getPrmKindFast(&kind, nullptr, binding.fastAddress, binding.levels) < 0) continue;
                // The kind of the parameter selects the expression that the adaptor later converts
                // with. Without a collection this step is skipped and the binding keeps its
                // initial expression.
                binding.expression = expressions->get(kind);
            }
            // This happens before the attribute and product checks, so the adaptor of a row that
            // is then left out has been initialised too. An adaptor named by several rows is
            // initialised once for each of them, so its initialize must bear repeated calls.
            if (row.adaptor != nullptr) {
                (void)row.adaptor->setCollection(facades);
                (void)row.adaptor->initialize();
            }
            MMS::T_PRM_ATTRIB attrib{};
            if (facade->getPrmAttribFast(&attrib, nullptr, binding.fastAddress, binding.levels) < 0) continue;
            binding.type = attrib.type;
            binding.attribute = attributeOf(attrib);
            if (!isSupportedParams(row.productMask)) continue;
            if (row.address != nullptr) {
                // The number is taken before the entry is appended and therefore equals its
                // position in m_entries. The row with the address becomes the front binding, which
                // getAddress and getAttrib rely on.
                m_entryMap.emplace(row.address, (uint32_t)m_entries.size());
                m_entries.emplace_back();
                m_entries.back().bindings.push_back(binding);
                headOpen = true;
            } else if (m_entries.empty()) {
                // Reached only by a row without an address that stands before the first addressed
                // row of the table: there is no entry it could join, so it is not bound.
                K_DBGBRK();
            } else {
                m_entries.back().bindings.push_back(binding);
            }
        }
    }
    // Exceptions are numbered only after the item loop, because their numbers start at the final
    // entry count. With 10 entries, the exception at position 2 gets number 12, and
    // getItemException subtracts the 10 again.
    if (exceptions != nullptr) {
        for (uint32_t i = 0; i < exceptionCount; ++i) {
            // A row without an address is kept as well, though it cannot be looked up. It holds
            // its place, so that the numbers of the rows after it still match their positions.
            m_exceptions.push_back(exceptions[i]);
            if (exceptions[i].address != nullptr)
                m_exceptionMap.emplace(exceptions[i].address, (uint32_t)(m_entries.size() + i));
        }
    }
    if (m_pSnapshotAdaptor != nullptr) (void)m_pSnapshotAdaptor->initialize();
    return 0;
}

// Safe to repeat, as start and the destructor both rely on it. Besides the tables it resets the
// walk state: m_pLastRead points into a binding of m_entries and would dangle once these are
// cleared. The adaptors named in the table are not stopped here.
int32_t ScpParameterForMMS::stop() {
    m_entries.clear();
    m_entryMap.clear();
    m_exceptionMap.clear();
    m_exceptions.clear();
    m_setAddresses.clear();
    m_collected.clear();
    m_pending.clear();
    m_walkEntry = m_walkBinding = 0;
    m_pLastRead = nullptr;
    m_pSnapshotAdaptor = nullptr;
    m_pFactorConverter = nullptr;
    m_pFacades = nullptr;
    (void)m_defaultAdaptor.setCollection(nullptr);
    return 0;
}

// Looks in the entries first and then in the exceptions, so an address present in both tables
// resolves to the entry. An empty address or one above 200 characters gives kFail, while a
// well-formed but unlisted one gives kUnknownAddress. The index is written only on success.
int32_t ScpParameterForMMS::getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) {
    if (address.empty() || address.size() > kMaxAddressChars) return kFail;
    const std::string key = asciiOf(address);
    auto e = m_entryMap.find(key);
    if (e != m_entryMap.end()) {
        index = e->second;
        return 0;
    }
    auto x = m_exceptionMap.find(key);
    if (x != m_exceptionMap.end()) {
        index = x->second;
        return 0;
    }
    return kUnknownAddress;
}

int32_t ScpParameterForMMS::getAddress(SCP::ScpString& address, uint32_t index) {
    const char* text = nullptr;
    if (index < m_entries.size() && !m_entries[index].bindings.empty())
        text = m_entries[index].bindings.front().item->address;
    else
        text = exceptionAddress(index);
    if (text == nullptr) return kFail;
    (void)address.assignAscii(text);
    return 0;
}

uint32_t ScpParameterForMMS::getAddressNum() { return (uint32_t)(m_entries.size() + m_exceptions.size()); }

// Splits the number range into 0 for an entry, 1 for an exception and 2 for neither. With 10
// entries and 3 exceptions, 9 gives 0, 10 to 12 give 1 and 13 gives 2.
uint32_t ScpParameterForMMS::getItemType(uint32_t index) const {
    if (index < m_entries.size()) return 0;
    if (index < m_entries.size() + m_exceptions.size()) return 1;
    return 2;
}

const ParameterItemException* ScpParameterForMMS::getItemException(uint32_t index) const {
    if (getItemType(index) != 1) return nullptr;
    return &m_exceptions[index - m_entries.size()];
}

const char* ScpParameterForMMS::exceptionAddress(uint32_t index) const {
    const ParameterItemException* row = getItemException(index);
    return row == nullptr ? nullptr : row->address;
}

// Rows without an adaptor of their own share the default one, so callers never have to test for
// null.
ParameterAdaptor& ScpParameterForMMS::adaptorOf(const InternalCache& binding) {
    return binding.item->adaptor != nullptr ? *binding.item->adaptor : m_defaultAdaptor;
}

DeviceControl::IFacade* ScpParameterForMMS::facadeOf(const InternalCache& binding) {
    return m_pFacades == nullptr ? nullptr : m_pFacades->getFacade(binding.item->facadeIndex);
}

// Chooses the binding that serves the sub-address (x, y) and fills indexVector with the matching
// store index. The first binding in table order wins whose converter accepts the pair and whose
// own adaptor finds the result valid. The caller must have checked that entry is within m_entries,
// and indexVector needs room for five values.
int32_t ScpParameterForMMS::resolve(InternalCache*& binding, uint32_t* indexVector, uint32_t entry, uint32_t x,
                                    uint32_t y) {
    binding = nullptr;
    std::vector<InternalCache>& bindings = m_entries[entry].bindings;
    if (bindings.empty()) return kFail;
    for (uint32_t b = 0; b < bindings.size(); ++b) {
        InternalCache& c = bindings[b];
        // Cleared for each candidate, so that nothing a rejected converter wrote leaks into the
        // next try; without a converter the index stays all zero.
        memset(indexVector, 0, kMaxLevels * sizeof(uint32_t));
        if (c.item->converter != nullptr &&
            c.item->converter->scp2mms(indexVector, kMaxLevels, c.item->xLevel, x, c.item->yLevel, y, b) < 0)
            continue;
        // Only an adaptor named by the row is asked here. A binding on the default adaptor is
        // accepted once its converter agrees, and is checked by the level loop below.
        if (c.item->adaptor != nullptr && !c.item->adaptor->isValid(c.fastAddress, indexVector, c.levels)) continue;
        binding = &c;
        break;
    }
    if (binding == nullptr) return kInvalid;
    DeviceControl::IFacade* facade = facadeOf(*binding);
    ParameterAdaptor& adaptor = adaptorOf(*binding);
    // Each index is checked against the array size at its own depth, counted from 1: index[0] at
    // level 1, index[1] at level 2. A failure here ends the call with kInvalid, and later bindings
    // are not tried.
    for (uint32_t j = 0; j < binding->levels; ++j)
        if (!adaptor.isValidNodeArraySize(facade, indexVector[j], binding->fastAddress, j + 1)) return kInvalid;
    return 0;
}

// Remembers which factor wrote which channel, so that checkDirty can tell a change made through
// this model from one made elsewhere. A record equal to a stored one is not added again.
void ScpParameterForMMS::addSetAddress(const InternalCache& binding, const uint32_t* indexVector, uint8_t factor) {
    SetAddress record{};
    memcpy(record.fastAddress, binding.fastAddress, sizeof record.fastAddress);
    memcpy(record.index, indexVector, sizeof record.index);
    record.levels = binding.levels;
    record.factor = factor;
    for (const SetAddress& s : m_setAddresses)
        if (memcmp(&s, &record, sizeof record) == 0) return;
    m_setAddresses.push_back(record);
}

// Reports whether this channel was written with this factor, and uses the record up, so one write
// accounts for one reported change.
bool ScpParameterForMMS::takeSetAddress(const InternalCache& binding, const SubAddress& sub) {
    bool found = false;
    for (size_t i = 0; i < m_setAddresses.size();) {
        const SetAddress& s = m_setAddresses[i];
        // Only the index values of the used levels are compared, although a record holds all five.
        // Several records can therefore match, which is why the loop goes on after a hit.
        if (s.levels == binding.levels && s.factor == sub.factor && sub.levels == binding.levels &&
            memcmp(s.fastAddress, binding.fastAddress, sizeof s.fastAddress) == 0 &&
            memcmp(s.index, sub.index, binding.levels * sizeof(uint32_t)) == 0) {
            // The next record moves into position i, so i must not advance here.
            m_setAddresses.erase(m_setAddresses.begin() + (long)i);
            found = true;
        } else {
            ++i;
        }
    }
    return found;
}

// Shared body of the write methods; CALL and HANDLER_CALL are pasted in and use the local names
// facade, address, factor, binding and row, so renaming one of these breaks the callers. A secret
// parameter is refused before its adaptor is reached. Results 0 and 1 both mean that the store
// took a value, so both leave a record for checkDirty. onParameterChanged follows once the adaptor
// or handler has run, whatever its result, but the early returns skip it.
#define SCPMMS_WRITE(CALL, HANDLER_CALL)                                                        \
    do {                                                                                        \
        if (index < m_entries.size()) {                                                         \
            InternalCache* binding = nullptr;                                                   \
            uint32_t indexVector[kMaxLevels];                                                   \
            const int32_t found = resolve(binding, indexVector, index, x, y);                   \
            if (found < 0) return found;                                                        \
            if (binding->secret) return kAccessDenied;                                          \
            if (m_pFactorConverter == nullptr) return kFail;                                    \
            const uint8_t factor = m_pFactorConverter->scp2mms(session);                        \
            const MMSAddrInfo address{binding->fastAddress, indexVector, binding->levels};      \
            DeviceControl::IFacade* facade = facadeOf(*binding);                                \
            const int32_t r = adaptorOf(*binding).CALL;                                         \
            if (r == 0 || r == 1) addSetAddress(*binding, indexVector, factor);                 \
            if (m_pCallback != nullptr) (void)m_pCallback->onParameterChanged(session, index, x, y); \
            return r;                                                                           \
        }                                                                                       \
        const ParameterItemException* row = getItemException(index);                            \
        if (row == nullptr || row->handler == nullptr) return kFail;                            \
        const int32_t r = row->handler->HANDLER_CALL;                                           \
        if (m_pCallback != nullptr) (void)m_pCallback->onParameterChanged(session, index, x, y); \
        return r;                                                                               \
    } while (0)

int32_t ScpParameterForMMS::setValue(uint8_t session, uint32_t index, uint32_t x, uint32_t y,
                                     const KVariant& value) {
    SCPMMS_WRITE(setValue(facade, address, factor, binding->expression, binding->attribute, value),
                 setValue(session, row->address, x, y, value));
}

int32_t ScpParameterForMMS::setRatio(uint8_t session, uint32_t index, uint32_t x, uint32_t y, uint32_t ratio,
                                     uint32_t resolution) {
    SCPMMS_WRITE(setRatio(facade, address, factor, binding->expression, binding->attribute, ratio, resolution),
                 setRatio(session, row->address, x, y, ratio, resolution));
}

int32_t ScpParameterForMMS::incDec(uint8_t session, uint32_t index, uint32_t x, uint32_t y, int32_t steps,
                                   uint32_t fineness, uint32_t option) {
    SCPMMS_WRITE(incDec(facade, address, factor, binding->expression, binding->attribute, steps, fineness, option),
                 incDec(session, row->address, x, y, steps, fineness, option));
}

int32_t ScpParameterForMMS::setText(uint8_t session, uint32_t index, uint32_t x, uint32_t y,
                                    const SCP::ScpString& text) {
    SCPMMS_WRITE(setText(facade, address, factor, binding->expression, binding->attribute, text),
                 setText(session, row->address, x, y, text));
}

#undef SCPMMS_WRITE

// The read counterpart of the write body, with the same resolve step and secret check. It needs no
// factor converter, leaves no record and does not call the callback.
#define SCPMMS_READ(CALL, HANDLER_CALL)                                                   \
    do {                                                                                  \
        if (index < m_entries.size()) {                                                   \
            InternalCache* binding = nullptr;                                             \
            uint32_t indexVector[kMaxLevels];                                             \
            const int32_t found = resolve(binding, indexVector, index, x, y);             \
            if (found < 0) return found;                                                  \
            if (binding->secret) return kAccessDenied;                                    \
            const MMSAddrInfo address{binding->fastAddress, indexVector, binding->levels}; \
            DeviceControl::IFacade* facade = facadeOf(*binding);                          \
            return adaptorOf(*binding).CALL;                                              \
        }                                                                                 \
        const ParameterItemException* row = getItemException(index);                      \
        if (row == nullptr || row->handler == nullptr) return kFail;                      \
        return row->handler->HANDLER_CALL;                                                \
    } while (0)

int32_t ScpParameterForMMS::getValue(KVariant& value, uint8_t /*session*/, uint32_t index, uint32_t x, uint32_t y) {
    SCPMMS_READ(getValue(value, facade, address, binding->expression, binding->attribute),
                getValue(value, row->address, x, y));
}

int32_t ScpParameterForMMS::getRatio(uint32_t& ratio, uint32_t resolution, uint8_t /*session*/, uint32_t index,
                                     uint32_t x, uint32_t y) {
    SCPMMS_READ(getRatio(ratio, resolution, facade, address, binding->expression, binding->attribute),
                getRatio(ratio, resolution, row->address, x, y));
}

int32_t ScpParameterForMMS::getText(SCP::ScpString& text, uint8_t /*session*/, uint32_t index, uint32_t x,
                                    uint32_t y) {
    SCPMMS_READ(getText(text, facade, address, binding->expression, binding->attribute),
                getText(text, row->address, x, y));
}

#undef SCPMMS_READ

// Only exception handlers can take new attributes; the attributes of an entry come from the store
// and are fixed here.
int32_t ScpParameterForMMS::setAttrib(SCP::ScpAddressAttrib& attrib, uint32_t index) {
    if (index < m_entries.size()) return kUnsupported;
    const ParameterItemException* row = getItemException(index);
    if (row == nullptr || row->handler == nullptr) return kFail;
    return row->handler->setAttrib(attrib, row->address);
}

int32_t ScpParameterForMMS::getAttrib(SCP::ScpAddressAttrib& attrib, uint32_t index) {
    if (index >= m_entries.size()) {
        const ParameterItemException* row = getItemException(index);
        if (row == nullptr || row->handler == nullptr) return kFail;
        return row->handler->getAttrib(attrib, row->address);
    }
    if (m_entries[index].bindings.empty()) return kFail;
    // An entry with several bindings is described by its first one, the row that carries the
    // address.
    const InternalCache& b = m_entries[index].bindings.front();
    DeviceControl::IFacade* facade = facadeOf(b);
    if (facade == nullptr) return kFail;
    (void)attrib.address.assignAscii(b.item->address);
    ISubAddressConverter* converter = b.item->converter;
    attrib.xnum = converter != nullptr ? (int32_t)converter->getXNum(0) : 0;
    attrib.ynum = converter != nullptr ? (int32_t)converter->getYNum(0) : 0;
    attrib.min = (int32_t)b.attribute.minimum.toUInt32();
    attrib.max = (int32_t)b.attribute.maximum.toUInt32();
    attrib.defaultValue = KVariant(b.attribute.defaultValue.toUInt32());
    attrib.unit = b.attribute.unitText;
    // Only the string type is shown as binary; every other store type is presented as an integer.
    attrib.type = b.type == kStringType ? SCP::ScpAddressAttrib::TYPE_BINARY : SCP::ScpAddressAttrib::TYPE_INTEGER;
    attrib.uiType = SCP::ScpAddressAttrib::UI_ANY;
    attrib.access = SCP::ScpAddressAttrib::ACCESS_RW;
    attrib.scaling = (int32_t)b.attribute.scale;
    // The row's adaptor comes last, so it sees the filled attributes and can replace any of them.
    // The base getAttrib changes nothing.
    if (b.item->adaptor != nullptr) return b.item->adaptor->getAttrib(attrib, facade, b.fastAddress, b.levels);
    return 0;
}

// Turns a changed store channel into SCP numbering. A negative result means that this binding does
// not cover the channel, and callers then skip the change. Without a converter the result is 0, so
// the change is still reported, at sub-address (0, 0).
int32_t ScpParameterForMMS::toScp(uint32_t& x, uint32_t& y, const InternalCache& binding, uint32_t bindingIndex,
                                  const SubAddress& sub, bool relational) {
    x = 0;
    y = 0;
    ISubAddressConverter* converter = binding.item->converter;
    if (converter == nullptr) {
        if (relational)
            K_LOG("[E] onRelationParameterChanged: ***** [%s] converter is null *****.", binding.item->address);
        else
            K_LOG("[W] onParameterChanged: ***** [%s] converter is null *****.", binding.item->address);
        return 0;
    }
    return converter->mms2scp(x, y, sub.index, sub.levels, binding.item->xLevel, binding.item->yLevel,
                              bindingIndex);
}

void ScpParameterForMMS::notifyObserver(const InternalCache& binding, uint32_t x, uint32_t y) {
    IParameterChangeObserver* observer = binding.item->observer;
    // The session is passed as NO_SESSION, since this call comes from a change found in the store
    // and not from a request.
    if (observer != nullptr && m_pCallback != nullptr)
        (void)observer->onParameterChanged(NO_SESSION, binding.item->address, x, y, *this, *m_pCallback);
}

// Sends the owed notifications in order; 1 when there was nothing to send.
int32_t ScpParameterForMMS::sendPending() {
    if (m_pending.empty()) return 1;
    int32_t result = 0;
    while (!m_pending.empty()) {
        const SubAddress& sub = m_pending.front();
        // An owed notification whose entry number no longer exists is left out, and the next one
        // is tried.
        if (sub.entry >= m_entries.size()) {
            m_pending.erase(m_pending.begin());
            continue;
        }
        result = m_pCallback->onFoundDirty(sub.session, sub.entry, sub.x, sub.y);
        // The notification stays at the front, so the next call sends the same one again. This
        // test must come before the one for negative results, which would empty the queue if the
        // full result is negative.
        if (outputFull(result)) return result;
        m_pending.erase(m_pending.begin());
        if (result < 0) {
            // Any other failure gives up the remaining notifications as well, so they are not
            // retried.
            m_pending.clear();
            return result;
        }
    }
    return result;
}

// Serves a further binding of the parameter that was read last. Its change flags were used up by
// that read, so the changes are replayed from m_collected, each through this binding's own
// converter. They do not add to the count, because readBinding has counted them already.
int32_t ScpParameterForMMS::relationalPass(uint32_t entry, uint32_t bindingIndex, bool& full) {
    const InternalCache& b = m_entries[entry].bindings[bindingIndex];
    int32_t result = 0;
    if (b.secret) return 0;
    for (size_t i = 0; i < m_collected.size(); ++i) {
        // A copy, because the SCP numbers written to it below must not reach m_collected, which
        // the next binding of the same parameter replays.
        SubAddress sub = m_collected[i];
        uint32_t x = 0, y = 0;
        if (toScp(x, y, b, bindingIndex, sub, true) < 0) continue;
        sub.entry = entry;
        // The session comes straight from the factor here, since readBinding may already have used
        // up the write record of this change.
        sub.session = m_pFactorConverter->mms2scp(sub.factor);
        // Owed notifications keep the sub-address in SCP numbering.
        sub.x = x;
        sub.y = y;
        if (full) {
            m_pending.insert(m_pending.begin(), sub);
            continue;
        }
        result = m_pCallback->onFoundDirty(sub.session, entry, x, y);
        if (outputFull(result)) {
            full = true;
            m_pending.insert(m_pending.begin(), sub);
        }
    }
    return result;
}

// Reads all changes of one parameter, one per call, until the adaptor fails or returns none. Each
// one is collected, counted and then reported or owed. The loop runs to its end even when the
// output fills up, because the walk moves past this binding afterwards and would not come back to
// it in this round.
int32_t ScpParameterForMMS::readBinding(uint32_t entry, uint32_t bindingIndex, uint32_t& count, bool& full) {
    const InternalCache& b = m_entries[entry].bindings[bindingIndex];
    DeviceControl::IFacade* facade = facadeOf(b);
    ParameterAdaptor& adaptor = adaptorOf(b);
    std::vector<MMSChVecInfo> changes;
    int32_t result = 0;
    for (;;) {
        changes.clear();
        uint8_t factor = NO_SESSION;
        if (adaptor.getChangedPrmChFast(facade, factor, changes, b.fastAddress, nullptr, b.levels, 1) < 0) break;
        if (changes.empty()) break;
        SubAddress sub{};
        sub.factor = factor;
        memcpy(sub.index, changes.front().index, sizeof sub.index);
        sub.levels = changes.front().levels;
        sub.x = storeCoordinate(sub.index, sub.levels, b.item->xLevel);
        sub.y = storeCoordinate(sub.index, sub.levels, b.item->yLevel);
        sub.entry = entry;
        // Collected before the secret and converter checks: a change that this binding cannot
        // express may still fit another binding of the same parameter.
        m_collected.push_back(sub);
        ++count;
        // Its change flags are taken; its value goes to nobody.
        if (b.secret) continue;
        uint32_t x = 0, y = 0;
        if (toScp(x, y, b, bindingIndex, sub, false) < 0) continue;
        // A change is credited to a session only if a matching write record exists. Without one it
        // goes out as NO_SESSION, even if the store holds a factor for it.
        sub.session = takeSetAddress(b, sub) ? m_pFactorConverter->mms2scp(factor) : (uint8_t)NO_SESSION;
        sub.x = x;
        sub.y = y;
        if (full) {
            // The rest of this parameter's changes are read out now and owed.
            m_pending.push_back(sub);
            continue;
        }
        result = m_pCallback->onFoundDirty(sub.session, entry, x, y);
        if (outputFull(result)) {
            // The change that met the full output was not accepted, so it is owed as well and
            // becomes the first to be sent next time.
            full = true;
            m_pending.push_back(sub);
            continue;
        }
        notifyObserver(b, x, y);
    }
    return result;
}

// Walks from the remembered position up to (endEntry, endBinding), or past it
// while the bindings there share the parameter read last (their relational
// passes belong to that read), or until the output is full.
void ScpParameterForMMS::walk(uint32_t& count, bool& full, int32_t& result, uint32_t endEntry, uint32_t endBinding,
                              bool relationalTail) {
    for (uint32_t e = m_walkEntry; e < m_entries.size() && !full; ++e) {
        const uint32_t first = e == m_walkEntry ? m_walkBinding : 0;
        for (uint32_t b = first; b < m_entries[e].bindings.size() && !full; ++b) {
            const InternalCache& binding = m_entries[e].bindings[b];
            // Two bindings share a parameter if facade, level count and the whole store address
            // agree. Only the parameter read last is remembered, so bindings that share one must
            // be neighbours in table order. One further away would start a new read and find the
            // change flags already taken.
            const bool sameParameter = m_pLastRead != nullptr && m_pLastRead->levels == binding.levels &&
                                       m_pLastRead->item->facadeIndex == binding.item->facadeIndex &&
                                       memcmp(m_pLastRead->fastAddress, binding.fastAddress,
                                              sizeof binding.fastAddress) == 0;
            // The end position itself is excluded. With an end of (3, 1), the binding (3, 0) is
            // still handled and (3, 1) is not, unless it belongs to the last read and
            // relationalTail is set.
            if (e >= endEntry && (e > endEntry || b >= endBinding) && !(relationalTail && sameParameter)) return;
            int32_t r = 0;
            if (sameParameter) {
                r = relationalPass(e, b, full);
            } else {
                // Both are renewed together, as m_collected must hold exactly the changes of the
                // parameter that m_pLastRead names.
                m_pLastRead = &binding;
                m_collected.clear();
                r = readBinding(e, b, count, full);
            }
            if (r != 0 || full) result = r;
            // The position moves on even when the output is full, since the changes left over from
            // this binding are in m_pending. With two bindings in entry 4, it goes from (4, 0) to
            // (4, 1) and then to (5, 0).
            m_walkEntry = b + 1 < m_entries[e].bindings.size() ? e : e + 1;
            m_walkBinding = b + 1 < m_entries[e].bindings.size() ? b + 1 : 0;
        }
    }
}

// One reporting pass: owed notifications first, then the entries from the remembered position on,
// then the entries before it, and the exceptions last. It returns E_OUTPUT_FULL if the host has to
// call again and 0 otherwise, also after other callback failures. Without a factor converter no
// change is looked for.
int32_t ScpParameterForMMS::checkDirty(uint32_t& count) {
    count = 0;
    if (m_pCallback == nullptr) return 0;
    int32_t result = 0;
    bool full = false;
    if (m_pFactorConverter != nullptr) {
        const int32_t pendingResult = sendPending();
        // The result 1 only says that nothing was owed, so it must not be taken for a callback
        // result.
        if (pendingResult != 1) result = pendingResult;
        full = outputFull(result) && !m_pending.empty();
        // While owed changes wait, the new ones stay flagged in the store.
        if (!full) {
            const uint32_t startEntry = m_walkEntry;
            const uint32_t startBinding = m_walkBinding;
            // Runs to the end of the table. If it is held back, the position, m_pLastRead and
            // m_collected stay as they are, so the next call can go on with the bindings that
            // share the last parameter.
            walk(count, full, result, (uint32_t)m_entries.size(), 0, false);
            // A pass resumed from a held-back walk goes back over the entries
            // before its start: the host stops repeating at the first pass
            // that is not held back, so changes made there since the walk
            // passed them would stay unreported until the next change.
            if (!full && (startEntry != 0 || startBinding != 0)) {
                // With 10 entries and a start at entry 7, the first walk covered 7 to 9 and this
                // one covers 0 to 6. The last read is forgotten first, so that entry 0 is read
                // afresh and not taken for a relative of the final binding.
                m_walkEntry = 0;
                m_walkBinding = 0;
                m_pLastRead = nullptr;
                m_collected.clear();
                walk(count, full, result, startEntry, startBinding, true);
            }
            if (!full) {
                // A completed round returns to the beginning, so the next call checks the whole
                // table in a single walk.
                m_walkEntry = 0;
                m_walkBinding = 0;
                m_pLastRead = nullptr;
                m_collected.clear();
            }
        }
        // Exceptions wait until the entries are through: they are not asked in a pass that was
        // held back or whose last result was a failure.
        if (!full && result >= 0) {
            const uint32_t base = (uint32_t)m_entries.size();
            for (uint32_t i = 0; i < m_exceptions.size(); ++i) {
                IParameterAdaptorException* handler = m_exceptions[i].handler;
                if (handler == nullptr) continue;
                uint8_t session = NO_SESSION;
                uint32_t x = 0, y = 0;
                if (!handler->isChangedParam(session, x, y, m_exceptions[i].address)) continue;
                (void)m_pCallback->onFoundDirty(session, base + i, x, y);
                ++count;
            }
        }
    }
    // Write records last for one pass at most. Notifications still owed do not need them, because
    // their session was fixed when they were queued.
    m_setAddresses.clear();
    return full ? E_OUTPUT_FULL : 0;
}

uint32_t ScpParameterForMMS::getSnapshotNum(const SCP::ScpString& list) {
    // Without a snapshot adaptor, the calls that address snapshots by number use the base class
    // behaviour, while those that use a name return an error.
    if (m_pSnapshotAdaptor == nullptr) return SCP::ScpParameter::getSnapshotNum(list);
    return m_pSnapshotAdaptor->getSnapshotNum(list);
}

int32_t ScpParameterForMMS::getSnapshotAttrib(SCP::ScpSnapshotAttrib& attrib, const SCP::ScpString& list,
                                              uint32_t number) {
    if (m_pSnapshotAdaptor == nullptr) return SCP::ScpParameter::getSnapshotAttrib(attrib, list, number);
    return m_pSnapshotAdaptor->getSnapshotAttrib(attrib, list, number);
}

namespace {

// 0 with the name as 8-bit text; 0x80000004 for an empty or too long name.
int32_t snapshotName(std::string& out, const SCP::ScpString& name) {
    // The limit of 10 counts characters of the SCP string and is checked before the conversion,
    // which keeps the length.
    if (name.empty() || name.size() > kMaxSnapshotName) return kInvalid;
    out = asciiOf(name);
    return 0;
}

}  // namespace

int32_t ScpParameterForMMS::getSnapshotAttrib(SCP::ScpSnapshotAttrib& attrib, const SCP::ScpString& list,
                                              const SCP::ScpString& name, uint32_t& number) {
    // The adaptor is checked before the name here, but after it in the recall and update by name.
    // With no adaptor, a name that is too long gives kFail here and kInvalid there.
    if (m_pSnapshotAdaptor == nullptr) return kFail;
    std::string text;
    const int32_t r = snapshotName(text, name);
    if (r < 0) return r;
    return m_pSnapshotAdaptor->getSnapshotAttrib(attrib, number, list, text.c_str());
}

int32_t ScpParameterForMMS::getCurrentSnapshot(uint32_t& number, bool& edited, const SCP::ScpString& list) {
    if (m_pSnapshotAdaptor == nullptr) return SCP::ScpParameter::getCurrentSnapshot(number, edited, list);
    return m_pSnapshotAdaptor->getCurrentSnapshot(number, edited, list);
}

// The buffer must hold at least 10 bytes: up to 9 characters and the terminating zero. A name of
// 12 characters is cut to its first 9.
int32_t ScpParameterForMMS::getCurrentSnapshot(char* name, bool& edited, const SCP::ScpString& list) {
    if (m_pSnapshotAdaptor == nullptr) return kFail;
    if (name == nullptr) return kInvalid;
    std::string current;
    const int32_t r = m_pSnapshotAdaptor->getCurrentSnapshot(current, edited, list);
    // The text is copied whatever the adaptor returned, so the buffer is terminated even after a
    // failure.
    const size_t n = current.size() < 9 ? current.size() : 9;
    memcpy(name, current.data(), n);
    name[n] = '\0';
    return r;
}

int32_t ScpParameterForMMS::recallSnapshot(uint8_t session, const SCP::ScpString& list, uint32_t number) {
    // The converter is needed too, because the adaptor expects the factor that stands for the
    // session and not the session number itself.
    if (m_pSnapshotAdaptor == nullptr || m_pFactorConverter == nullptr)
        return SCP::ScpParameter::recallSnapshot(session, list, number);
    return m_pSnapshotAdaptor->recallSnapshot(m_pFactorConverter->scp2mms(session), list, number);
}

int32_t ScpParameterForMMS::recallSnapshot(uint8_t session, const SCP::ScpString& list, const SCP::ScpString& name) {
    std::string text;
    const int32_t r = snapshotName(text, name);
    if (r < 0) return r;
    if (m_pSnapshotAdaptor == nullptr || m_pFactorConverter == nullptr) return kFail;
    return m_pSnapshotAdaptor->recallSnapshot(m_pFactorConverter->scp2mms(session), list, text.c_str());
}

int32_t ScpParameterForMMS::updateSnapshot(uint8_t session, const SCP::ScpString& list, uint32_t number) {
    if (m_pSnapshotAdaptor == nullptr || m_pFactorConverter == nullptr)
        return SCP::ScpParameter::updateSnapshot(session, list, number);
    return m_pSnapshotAdaptor->updateSnapshot(m_pFactorConverter->scp2mms(session), list, number);
}

int32_t ScpParameterForMMS::updateSnapshot(uint8_t session, const SCP::ScpString& list, const SCP::ScpString& name) {
    std::string text;
    const int32_t r = snapshotName(text, name);
    if (r < 0) return r;
    if (m_pSnapshotAdaptor == nullptr || m_pFactorConverter == nullptr) return kFail;
    return m_pSnapshotAdaptor->updateSnapshot(m_pFactorConverter->scp2mms(session), list, text.c_str());
}

}  // namespace SCPMMS
