/*
 * Copies one bank's library items into sortable rows, converts the texts stored with items to and
 * from enumeration values, and carries edits back to the bank. A reload walks the bank twice: once
 * against the old rows to find a newly listed item, then again to rebuild the rows. Row operations
 * check the index and mostly hand the row's handle to the static operations, which find the list
 * again through the lookup on each call. Store, recall and remove pass through the installed
 * implementation, while the other edits talk to the list directly. The lookup and the
 * implementation are process-wide pointers in which null selects the default.
 */
#include "OrvaneGUI/Common/LibraryItemCacheList.h"

#include <string.h>

#include <atomic>
#include <unordered_set>

#include "MMSFunc/config/mmsf_ChLibraryContentsImplForKR.h"
#include "MMSFunc/mmsf_LibraryItemImplCommon.h"
#include "MMSFunc/mmsf_LibraryList.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "klib/KVariant.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

using Item = LibraryItemCache;
using Info = MMSFUNC::LibraryItemImplCommon;

// All three are negative as kerr_t, so callers can test for failure with "< 0".
constexpr kerr_t kLibBadArgument = (kerr_t)0x80000001;
constexpr kerr_t kLibProtected = (kerr_t)0x80000002;
constexpr kerr_t kLibNoList = (kerr_t)0x80000003;
// What a list answers for a write to a protected item.
constexpr kerr_t kLibListProtected = (kerr_t)0x80000007;
const char kLibNoCategory[] = "----";

// Stored texts by value; the unclassified values and 21 have no row.
const char* const kLibCategoryTexts[21] = {
    "All", "Vocal",  "Drums",  "Guitars", "Keys",   "Horns",  "Strings", "Spoken", "Others", nullptr, "All",
    "Output", "Others", nullptr, "All", "FX", "Output", "Others", nullptr, "All", "FXRTN",
};

// The stored texts in the order both conversions search them.
struct LibChTypeRow {
    // The rows below are not in value order, so a lookup by value has to search and cannot index.
    Item::ChTypeEnum value;
    // The address of the text variable, read at each search, so the table does not depend on when
    // that variable is initialised.
    const char* const* text;
};
// Each of the 14 types needs its row. A type counted in ChTypeCount but not listed here would
// leave a zero-filled row, and textToChType would dereference its null text pointer.
const LibChTypeRow kLibChTypeRows[Item::ChTypeCount] = {
    {Item::CHTYPE_CH, &MMSFUNC::CHTYPE_CH},         {Item::CHTYPE_STIN, &MMSFUNC::CHTYPE_STIN},
    {Item::CHTYPE_FXRTN, &MMSFUNC::CHTYPE_FXRTN},   {Item::CHTYPE_GROUP, &MMSFUNC::CHTYPE_GROUP},
    {Item::CHTYPE_MIX, &MMSFUNC::CHTYPE_MIX},       {Item::CHTYPE_STMIX, &MMSFUNC::CHTYPE_STMIX},
    {Item::CHTYPE_STEREO, &MMSFUNC::CHTYPE_STEREO}, {Item::CHTYPE_MONO, &MMSFUNC::CHTYPE_MONO},
    {Item::CHTYPE_DCA, &MMSFUNC::CHTYPE_DCA},       {Item::CHTYPE_FX, &MMSFUNC::CHTYPE_FX},
    {Item::CHTYPE_INSFX, &MMSFUNC::CHTYPE_INSFX},   {Item::CHTYPE_MATRIX, &MMSFUNC::CHTYPE_MATRIX},
    {Item::CHTYPE_FXBUS, &MMSFUNC::CHTYPE_FXBUS},   {Item::CHTYPE_DANTEPATCH, &MMSFUNC::CHTYPE_DANTEPATCH},
};

// Indexed directly by LibTypeEnum, so the order must follow values 0 to 9. Both library type
// conversions repeat the 10 as their bound.
const char* const* const kLibTypeTexts[10] = {
    &MMSFUNC::LIBTYPE_CHALL,   &MMSFUNC::LIBTYPE_EQ,     &MMSFUNC::LIBTYPE_GATE, &MMSFUNC::LIBTYPE_COMP,
    &MMSFUNC::LIBTYPE_LEVELER, &MMSFUNC::LIBTYPE_DUCKER, &MMSFUNC::LIBTYPE_GEQ,  &MMSFUNC::LIBTYPE_FX,
    &MMSFUNC::LIBTYPE_DELAY,   &MMSFUNC::LIBTYPE_DANTEPATCH,
};

// By channel type 0 to 12; the later types have none.
const char* const kLibDefaultIcons[13] = {
    "DynamicMic", "Media1", "Blank", "Blank", "Monitor", "Monitor", "Foh", "Subwoofer", "Effector", "", "", "Speaker",
    "Effector",
};

// A category set: its first value, its named rows and its unclassified value.
struct LibCategorySet {
    // Value of the set's "All" row, which is also its index in kLibCategoryTexts.
    int32_t first;
    // Counts the "All" row and must stop before the null entry, since textToCategory passes each
    // counted text to strcmp. The output set has first 10 and rows 3, so it searches 10, 11 and 12
    // and falls back to 13.
    int32_t rows;
    Item::CategoryEnum fallback;
};
const LibCategorySet kLibChannelSet = {0, 9, Item::CATEGORY_CH_UNCLASSIFIED};
const LibCategorySet kLibOutputSet = {10, 3, Item::CATEGORY_OUT_UNCLASSIFIED};
const LibCategorySet kLibFxSet = {14, 4, Item::CATEGORY_FX_UNCLASSIFIED};
// The fallback is the named value 20 here, so an effect return item with an unknown text lands in
// the same category as one stored as "FXRTN".
const LibCategorySet kLibFxRtnSet = {19, 2, Item::CATEGORY_FXRTN_FXRTN};

// Effect, insert effect, Dante patch and unknown types have no set. Their items get CATEGORY_NONE
// and so show only under that same filter.
const LibCategorySet* libCategorySetOf(Item::ChTypeEnum type) {
    switch (type) {
        case Item::CHTYPE_CH:
        case Item::CHTYPE_STIN:
        case Item::CHTYPE_DCA:
        case Item::CHTYPE_GROUP: return &kLibChannelSet;
        case Item::CHTYPE_MIX:
        case Item::CHTYPE_STMIX:
        case Item::CHTYPE_STEREO:
        case Item::CHTYPE_MONO:
        case Item::CHTYPE_MATRIX: return &kLibOutputSet;
        case Item::CHTYPE_FXRTN: return &kLibFxRtnSet;
        case Item::CHTYPE_FXBUS: return &kLibFxSet;
        default: return nullptr;
    }
}

// A text value's characters; "" for any other kind.
const char* libText(const KVariant& v) {
    const char* t = v.toString();
    return t != nullptr ? t : "";
}

// The size passed includes the terminator: "FX" goes in as 3 bytes, and null becomes the one-byte
// empty text.
KVariant libTextVariant(const char* text) {
    return KVariant(text != nullptr ? text : "", text != nullptr ? (unsigned int)strlen(text) + 1 : 1u);
}

// strcmp promises only the sign of its result, so it is reduced to -1, 0 or 1 before use.
int32_t libSign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Positive means a comes first, so (2, 5) gives 1. Comparing avoids the wrap that an unsigned
// subtraction would have.
int32_t libAscending(uint32_t a, uint32_t b) { return a < b ? 1 : a > b ? -1 : 0; }

MMSFUNC::ILibraryList* facadeLibraryList(unsigned int category) {
    return OrvaneLibraryListFacade().libraryList(category);
}

// Null selects facadeLibraryList.
std::atomic<LibraryItemCacheList::LibraryListLookup> g_LibraryListLookup{nullptr};

// Whether a channel number fits the input range the page asks for: the
// extension inputs follow the product's input channels.
bool libInputRangeFits(uint32_t ch, bool extensionInputs) {
    // Channel numbers count from 0 here. With 40 inputs, channel 39 passes for the normal page and
    // channel 40 for the extension page, so no number fits both.
    const uint32_t inputs = (uint32_t)OrvaneChInfo::getInputChNum(false);
    return extensionInputs ? ch >= inputs : ch < inputs;
}

// The range test must come before the index: CHTYPE_UNKNOWN is 15 and flags has only 14 entries.
bool libFilterLets(const LibraryItemCacheList::ChTypeFilterInfo& filter, Item::ChTypeEnum type) {
    return type >= 0 && type < Item::ChTypeCount && filter.flags[type] != 0;
}

// The store's list operations, as the console runs them.
class LibraryListOperations : public LibraryItemCacheList::IImplementation {
public:
    // The rating is written in a separate edit after the store, so kLibNoList does not prove that
    // nothing was stored.
    kerr_t store(LibraryItemCacheList::Bank bank, const MMSFUNC::ListItemHandle& item, Item::ChTypeEnum chType,
                 unsigned int channel, const char* title, const char* comment, const char* category,
                 Item::RatingEnum rating) override {
        MMSFUNC::ILibraryList* list = LibraryItemCacheList::libraryList(bank);
        if (list == nullptr) return kLibNoList;
        MMSFUNC::ListItemHandle stored;
        const kerr_t r = list->store(&stored, &item, LibraryItemCacheList::chTypeToText(chType), channel, title,
                                     comment, category, nullptr, 0, 0);
        // Uses the handle the list filled in, not the one passed in, because the caller's handle
        // may be unset when a new item is made. This runs whatever the store returned;
        // changeRating refuses an invalid handle.
        const kerr_t rated = LibraryItemCacheList::changeRating(bank, stored, rating);
        return r < 0 || rated < 0 ? kLibNoList : 0;
    }
    kerr_t recall(LibraryItemCacheList::Bank bank, const MMSFUNC::ListItemHandle& item, Item::ChTypeEnum chType,
                  unsigned int channel, Item::LibTypeEnum libType, unsigned int) override {
        MMSFUNC::ILibraryList* list = LibraryItemCacheList::libraryList(bank);
        if (list == nullptr) return kLibNoList;
        const kerr_t r = list->recall(item, LibraryItemCacheList::chTypeToText(chType), channel,
                                      LibraryItemCacheList::libTypeToText(libType), 0);
        // Any negative code from the list becomes kLibNoList, and any other result becomes 0.
        return r < 0 ? kLibNoList : 0;
    }
    kerr_t remove(LibraryItemCacheList::Bank bank, const MMSFUNC::ListItemHandle& item) override {
        // Must call the overload taking a list. The one taking a bank dispatches to the installed
        // implementation, which by default is this object, and would recurse without end.
        return LibraryItemCacheList::remove(LibraryItemCacheList::libraryList(bank), item);
    }
};

LibraryListOperations g_LibraryListOperations;
std::atomic<LibraryItemCacheList::IImplementation*> g_LibraryCacheImplementation{nullptr};

// The pointer is read on each operation, so a newly installed implementation serves the next call.
// Since it is not owned, whoever installs one must keep it alive until it has been replaced and no
// call is still using it.
LibraryItemCacheList::IImplementation& libraryImplementation() {
    LibraryItemCacheList::IImplementation* i = g_LibraryCacheImplementation.load();
    return i != nullptr ? *i : g_LibraryListOperations;
}

}  // namespace

// ---- seams ----------------------------------------------------------------------

LibraryItemCacheList::IImplementation* LibraryItemCacheList::setImplementation(IImplementation* implementation) {
    // Swapping in one step hands back the previous pointer, which a caller can install again later
    // to restore the earlier state.
    return g_LibraryCacheImplementation.exchange(implementation);
}

LibraryItemCacheList::LibraryListLookup LibraryItemCacheList::setLibraryListLookup(LibraryListLookup lookup) {
    return g_LibraryListLookup.exchange(lookup);
}

MMSFUNC::ILibraryList* LibraryItemCacheList::libraryList(Bank bank) {
    // Loaded once into a local, so the null test and the call see the same pointer even if another
    // thread swaps it between them.
    LibraryListLookup lookup = g_LibraryListLookup.load();
    return (lookup != nullptr ? lookup : &facadeLibraryList)(cnvBankToCategory(bank));
}

// ---- the list -------------------------------------------------------------------

LibraryItemCacheList::LibraryItemCacheList(uint32_t count, DateTypeEnum dateType, TimeTypeEnum timeType)
    : ItemCacheListT<LibraryItemCache>(count, dateType, timeType) {}

kerr_t LibraryItemCacheList::reload(MMSFUNC::ListItemHandle& added, const ChTypeFilterInfo* filter,
                                    bool extensionInputs) {
    // Reset before the argument checks, so the caller never keeps a stale handle after an early
    // return.
    added = MMSFUNC::ListItemHandle();
    if (filter == nullptr) return kLibBadArgument;
    MMSFUNC::ILibraryList* list = libraryList(m_Bank);
    if (list == nullptr) return kLibNoList;
    // Both passes use this one count, even if the bank changes size meanwhile.
    const unsigned int n = list->size();
    const KVariant filterText = categoryToKVariantText(m_Category);
    // "Others" is stored for three sets (values 8, 12 and 17), so equal text does not prove the
    // same category. Under the channel filter 8, an output item stored as "Others" maps to 12 and
    // must not match; with this flag set only the value comparison decides.
    const bool filterIsOthers = strcmp(libText(filterText), "Others") == 0;

    // The first item the filters list that no row had before: the rows'
    // names are indexed once, so the walk stays linear in the bank.
    std::unordered_set<std::string> listed;
    listed.reserve(size());
    // Has to run before the rows are cleared below, as they are the only record of what was listed
    // before. With no earlier rows, the first item that passes the filters counts as added.
    for (const LibraryItemCache& row : *this) listed.insert(row.handle.fileName());
    for (unsigned int i = 0; i < n; ++i) {
        const MMSFUNC::ListItemHandle h = list->item(i);
        if (listed.count(h.fileName()) != 0) continue;
        KVariant type, ch, category;
        // An item that cannot be read, for instance because another thread removed it, is passed
        // over and does not fail the reload.
        if (list->getInfoPrm(h, Info::ADDR_CHTYPE, nullptr, 0, type, 0) < 0) continue;
        const Item::ChTypeEnum chType = textToChType(type.toString());
        if (!libFilterLets(*filter, chType)) continue;
        // Only plain input channels are split between the normal and the extension page, so other
        // types skip the channel number.
        if (chType == Item::CHTYPE_CH) {
            if (list->getInfoPrm(h, Info::ADDR_CH, nullptr, 0, ch, 0) < 0) continue;
            if (!libInputRangeFits(ch.toUInt32(), extensionInputs)) continue;
        }
        if (list->getInfoPrm(h, Info::ADDR_CATEGORY, nullptr, 0, category, 0) < 0) continue;
        const bool found = (!filterIsOthers && strcmp(libText(filterText), libText(category)) == 0) ||
                           isValidCategory(m_Category, textToCategory(category.toString(), chType));
        if (!found) continue;
        added = h;
        break;
    }

    // From here on the old rows are gone. The null filter and missing list checks come earlier so
    // that those failures leave rows and counts as they were.
    this->clear();
    this->reserve(n);
    m_MatchingItemCount = 0;
    m_BankItemCount = 0;
    // Each row is read in its place at the end: its texts copy rather than
    // move, and a row that is not listed goes again.
    const auto listRow = [&](LibraryItemCache& row) -> bool {
        // The handle is set by the loop before this call, and both the unique ID and every read
        // below depend on it.
        if (!row.handle.isValid()) return false;
        row.uniqueIDValue = makeUniqueID(row);
        KVariant type, ch, category, rating, protect;
        FILECACHE::FileAccessor::DateTime when;
        // The first failed read ends the chain and drops the row before it is counted, so a partly
        // read item never stays in the list.
        if (list->getInfoPrm(row.handle, Info::ADDR_CHTYPE, nullptr, 0, type, 0) < 0 ||
            list->getInfoPrm(row.handle, Info::ADDR_CH, nullptr, 0, ch, 0) < 0 ||
            list->getInfoPrm(row.handle, Info::ADDR_TITLE, nullptr, 0, row.title, 0) < 0 ||
            list->getInfoPrm(row.handle, Info::ADDR_COMMENT, nullptr, 0, row.comment, 0) < 0 ||
            list->getInfoPrm(row.handle, Info::ADDR_CATEGORY, nullptr, 0, category, 0) < 0 ||
            list->getInfoPrm(row.handle, Info::ADDR_ICON, nullptr, 0, row.icon, 0) < 0 ||
            list->getInfoPrm(row.handle, Info::ADDR_COLOR, nullptr, 0, row.color, 0) < 0 ||
            list->getInfoPrm(row.handle, Info::ADDR_RATING, nullptr, 0, rating, 0) < 0 ||
            list->getInfoPrm(row.handle, Info::ADDR_PROTECT, nullptr, 0, protect, 0) < 0 ||
            list->dateTime(row.handle, when, true) < 0)
            return false;
        row.chType = textToChType(type.toString());
        // Drops CHTYPE_UNKNOWN (15) before the count, which keeps items with an unrecognised type
        // text out of bankItemCount.
        if (row.chType > Item::CHTYPE_DANTEPATCH || row.chType < 0) return false;
        // The counters sit between the filters on purpose. If 10 items have a known type, 6 pass
        // type and input range and 2 of those fit the category, the bank count is 10, the matching
        // count 6, and 2 rows remain.
        ++m_BankItemCount;
        if (!libFilterLets(*filter, row.chType)) return false;
        row.ch = ch.toUInt32();
        if (row.chType == Item::CHTYPE_CH && !libInputRangeFits(row.ch, extensionInputs)) return false;
        ++m_MatchingItemCount;
        // Needs chType set first, because the type decides which category set the text is looked
        // up in.
        row.category = textToCategory(category.toString(), row.chType);
        if (libText(row.icon)[0] == '\0') row.icon = getDefaultIconName(row.chType);
        if (!isValidCategory(m_Category, row.category)) return false;
        const uint32_t stars = rating.toUInt32();
        // A stored value above 3 shows as no rating, which keeps the row inside RatingEnum.
        row.rating = stars <= 3 ? (Item::RatingEnum)stars : Item::RATING_NONE;
        row.lock = protect.toUInt32() != 0 ? 1 : 0;
        row.dateTime = when;
        row.dateTimeText = dateTime(when);
        row.selected = false;
        // The row was built with a null owner and is attached to this list only once it has passed
        // every filter.
        row.owner = this;
        return true;
    };
    for (unsigned int i = 0; i < n; ++i) {
        this->emplace_back(nullptr);
        this->back().handle = list->item(i);
        // A refused row is the last one, so taking it off leaves the accepted rows in bank order.
        if (!listRow(this->back())) this->pop_back();
    }
    return 0;
}

int32_t LibraryItemCacheList::sortCore(uint32_t mode, bool reverse, const LibraryItemCache& a,
                                       const LibraryItemCache& b, bool primary) const {
    // Reversing swaps the operands and does not negate the result, so equal items still compare as
    // 0 and the next sort mode can decide.
    const LibraryItemCache& x = reverse ? b : a;
    const LibraryItemCache& y = reverse ? a : b;
    switch (mode) {
        case SORT_TITLE: return compareByTitle(x, y);
        case SORT_COMMENT: return compareByComment(x, y);
        case SORT_TIMESTAMP: return compareByTimestamp(x, y);
        // Rating and lock decide only as the newest mode.
        case SORT_RATING: return primary ? compareByRating(x, y) : 0;
        case SORT_LOCK: return primary ? compareByLock(x, y) : 0;
        default: return 0;
    }
}

LibraryItemCacheList::SortModeEnum LibraryItemCacheList::getSortModeEnum() const {
    const uint32_t mode = sortMode();
    return mode >= SORT_TITLE && mode <= SORT_LOCK ? (SortModeEnum)mode : SORT_TITLE;
}

kerr_t LibraryItemCacheList::recall(uint32_t index, Item::ChTypeEnum chType, unsigned int channel,
                                    Item::LibTypeEnum libType, unsigned int chFilter) {
    if (index >= size()) return kLibBadArgument;
    return recall(m_Bank, (*this)[index].handle, chType, channel, libType, chFilter);
}

// Only the bank changes. The row stays, and later indexes do not shift, until the next reload.
kerr_t LibraryItemCacheList::remove(uint32_t index) {
    if (index >= size()) return kLibBadArgument;
    return remove(m_Bank, (*this)[index].handle);
}

// Writes to the list directly and does not go through the replaceable implementation.
kerr_t LibraryItemCacheList::changeProtect(uint32_t index, bool protect) {
    if (index >= size()) return kLibBadArgument;
    MMSFUNC::ILibraryList* list = libraryList(m_Bank);
    if (list == nullptr) return kLibNoList;
    LibraryItemCache& row = (*this)[index];
    if (!row.handle.isValid()) return kLibBadArgument;
    if (list->beginEditPrm(row.handle) < 0) return kLibNoList;
    const kerr_t w = list->setInfoPrm(row.handle, Info::ADDR_PROTECT, nullptr, 0,
                                      KVariant((unsigned char)(protect ? 1 : 0)), 0);
    // The edit is closed even after a refused write, so that each successful beginEditPrm has its
    // matching end.
    const kerr_t e = list->endEditPrm(row.handle);
    if (w < 0 || e < 0) return kLibNoList;
    // Only a lock the list took shows on the row.
    row.lock = protect ? 1 : 0;
    return 0;
}

kerr_t LibraryItemCacheList::changeRating(uint32_t index, Item::RatingEnum rating) {
    if (index >= size()) return kLibBadArgument;
    return changeRating(m_Bank, (*this)[index].handle, rating);
}

// ---- bank-and-handle operations -------------------------------------------------

kerr_t LibraryItemCacheList::store(Bank bank, const MMSFUNC::ListItemHandle& item, Item::ChTypeEnum chType,
                                   unsigned int channel, const char* title, const char* comment, const char* category,
                                   Item::RatingEnum rating) {
    // Checked before the dispatch, so an implementation called through here does not receive null
    // texts.
    if (title == nullptr || comment == nullptr || category == nullptr) {
        K_LOG("[W] LibraryItemCacheList::store - a null text\n");
        return kLibBadArgument;
    }
    return libraryImplementation().store(bank, item, chType, channel, title, comment, category, rating);
}

// Goes straight to the bank's list, so an installed implementation does not see it. The two null
// handles mean that no existing item is named and the new item's handle is not asked for.
kerr_t LibraryItemCacheList::storeAs(Bank bank, Item::ChTypeEnum chType, unsigned int channel, const char* title,
                                     const char* comment, const char* category) {
    if (title == nullptr || comment == nullptr || category == nullptr) {
        K_LOG("[W] LibraryItemCacheList::storeAs - a null text\n");
        return kLibBadArgument;
    }
    MMSFUNC::ILibraryList* list = libraryList(bank);
    if (list == nullptr) return kLibNoList;
    const kerr_t r = list->store(nullptr, nullptr, chTypeToText(chType), channel, title, comment, category, nullptr, 0, 0);
    return r < 0 ? kLibNoList : 0;
}

kerr_t LibraryItemCacheList::recall(Bank bank, const MMSFUNC::ListItemHandle& item, Item::ChTypeEnum chType,
                                    unsigned int channel, Item::LibTypeEnum libType, unsigned int chFilter) {
    return libraryImplementation().recall(bank, item, chType, channel, libType, chFilter);
}

kerr_t LibraryItemCacheList::remove(Bank bank, const MMSFUNC::ListItemHandle& item) {
    // Stops an unset handle before it reaches any installed implementation, with the same code the
    // list overload gives.
    if (!item.isValid()) return kLibNoList;
    return libraryImplementation().remove(bank, item);
}

// The end point of the default removal. It repeats the handle check because it can be called
// directly, and it passes the list's own result on unchanged.
kerr_t LibraryItemCacheList::remove(MMSFUNC::ILibraryList* list, const MMSFUNC::ListItemHandle& item) {
    if (list == nullptr || !item.isValid()) return kLibNoList;
    return list->remove(item);
}

kerr_t LibraryItemCacheList::changeTitleComment(Bank bank, const MMSFUNC::ListItemHandle& item, const char* title,
                                                const char* comment, const char* category) {
    if (title == nullptr || comment == nullptr || category == nullptr || !item.isValid()) return kLibBadArgument;
    MMSFUNC::ILibraryList* list = libraryList(bank);
    // The order matters: a missing list is never asked to begin an edit, and an edit that did not
    // begin is not ended.
    if (list == nullptr || list->beginEditPrm(item) < 0) return kLibNoList;
    const struct {
        const char* address;
        const char* text;
    } kWrites[] = {{Info::ADDR_TITLE, title}, {Info::ADDR_COMMENT, comment}, {Info::ADDR_CATEGORY, category}};
    kerr_t failed = 0;
    // Writes title, comment and category in that order and stops at the first failure, whose code
    // stays in failed for the mapping below.
    for (const auto& w : kWrites) {
        failed = list->setInfoPrm(item, w.address, nullptr, 0, libTextVariant(w.text), 0);
        if (failed < 0) break;
    }
    const kerr_t e = list->endEditPrm(item);
    // Must precede the general test: kLibListProtected is negative too and would otherwise be
    // reported as kLibNoList.
    if (failed == kLibListProtected) return kLibProtected;
    if (failed < 0 || e < 0) return kLibNoList;
    return 0;
}

kerr_t LibraryItemCacheList::changeRating(Bank bank, const MMSFUNC::ListItemHandle& item, Item::RatingEnum rating) {
    if (!item.isValid()) return kLibBadArgument;
    MMSFUNC::ILibraryList* list = libraryList(bank);
    if (list == nullptr || list->beginEditPrm(item) < 0) return kLibNoList;
    // Values outside 0 to 3, such as -1 or 4, are written as 0. The cast matters as well, since
    // the value is handed over as a single byte.
    const unsigned char value = rating >= 0 && rating <= 3 ? (unsigned char)rating : 0;
    const kerr_t w = list->setInfoPrm(item, Info::ADDR_RATING, nullptr, 0, KVariant(value), 0);
    const kerr_t e = list->endEditPrm(item);
    return w < 0 || e < 0 ? kLibNoList : 0;
}

// ---- vocabulary -----------------------------------------------------------------

unsigned int LibraryItemCacheList::cnvBankToCategory(Bank bank) {
    // Any value other than BANK_A and BANK_DANTE, not only BANK_B, maps to category 1.
    if (bank == BANK_A) return 0;
    if (bank == BANK_DANTE) return 2;
    return 1;
}

KVariant LibraryItemCacheList::getDefaultIconName(Item::ChTypeEnum chType) {
    // The upper bound must match the 13 entries of the icon table. A Dante patch (13) or unknown
    // type (15) gets an empty text, as do the two effect types whose entries are empty.
    const char* name = chType >= 0 && chType <= Item::CHTYPE_FXBUS ? kLibDefaultIcons[chType] : "";
    return libTextVariant(name);
}

// The type is needed because sets share texts. "Others" gives 8 for CHTYPE_CH, 12 for CHTYPE_MIX
// (after "All" at 10 and "Output" at 11) and 17 for CHTYPE_FXBUS.
Item::CategoryEnum LibraryItemCacheList::textToCategory(const char* text, Item::ChTypeEnum chType) {
    const LibCategorySet* set = libCategorySetOf(chType);
    if (set == nullptr) return Item::CATEGORY_NONE;
    if (text == nullptr) return set->fallback;
    for (int32_t v = set->first; v < set->first + set->rows; ++v)
        if (strcmp(kLibCategoryTexts[v], text) == 0) return (Item::CategoryEnum)v;
    return set->fallback;
}

const char* LibraryItemCacheList::categoryToMenuText(Item::CategoryEnum category) {
    // Only the menu wording has the space. Items store "FXRTN", so use categoryToText for anything
    // written to or matched against the bank.
    if (category == Item::CATEGORY_FXRTN_FXRTN) return "FX RTN";
    return categoryToText(category);
}

const char* LibraryItemCacheList::categoryToText(Item::CategoryEnum category) {
    const int v = (int)category;
    // The unclassified values 9, 13 and 18 hit null entries, and 21 and 22 lie past the table's
    // end, so all five give "----".
    if (v < 0 || v >= (int)(sizeof kLibCategoryTexts / sizeof kLibCategoryTexts[0]) || kLibCategoryTexts[v] == nullptr)
        return kLibNoCategory;
    return kLibCategoryTexts[v];
}

KVariant LibraryItemCacheList::categoryToKVariantText(Item::CategoryEnum category) {
    return libTextVariant(categoryToText(category));
}

// The match is exact, including case. An unmatched text gives CHTYPE_UNKNOWN, which libFilterLets
// rejects, so such items are not listed.
Item::ChTypeEnum LibraryItemCacheList::textToChType(const char* text) {
    if (text == nullptr) return Item::CHTYPE_UNKNOWN;
    for (const LibChTypeRow& r : kLibChTypeRows)
        if (strcmp(*r.text, text) == 0) return r.value;
    return Item::CHTYPE_UNKNOWN;
}

const char* LibraryItemCacheList::chTypeToText(Item::ChTypeEnum chType) {
    for (const LibChTypeRow& r : kLibChTypeRows)
        if (r.value == chType) return *r.text;
    return "";
}

Item::LibTypeEnum LibraryItemCacheList::textToLibType(const char* text) {
    if (text == nullptr) return Item::LIBTYPE_UNKNOWN;
    // The table index is the enumeration value itself, which is why the cast is enough.
    for (int v = 0; v < 10; ++v)
        if (strcmp(*kLibTypeTexts[v], text) == 0) return (Item::LibTypeEnum)v;
    return Item::LIBTYPE_UNKNOWN;
}

const char* LibraryItemCacheList::libTypeToText(Item::LibTypeEnum libType) {
    return libType >= 0 && libType < 10 ? *kLibTypeTexts[libType] : "";
}

KVariant LibraryItemCacheList::makeUniqueID(const std::string& fileName) { return libTextVariant(fileName.c_str()); }

KVariant LibraryItemCacheList::makeUniqueID(const LibraryItemCache& row) {
    if (!row.isValid()) return KVariant();
    return makeUniqueID(row.handle.fileName());
}

// KIND_GROUP is never returned here; categories not named below give KIND_NONE.
LibraryItemCacheList::ChannelKindEnum LibraryItemCacheList::getChannelKind(int channelCategory) {
    switch (channelCategory) {
        case OrvaneChInfo::CH_CAT_INPUT:
        case OrvaneChInfo::CH_CAT_INPUT_EXT:
        case OrvaneChInfo::CH_CAT_STIN: return KIND_INPUT;
        case OrvaneChInfo::CH_CAT_AUX:
        case OrvaneChInfo::CH_CAT_AUX_EXT:
        case OrvaneChInfo::CH_CAT_SUB:
        case OrvaneChInfo::CH_CAT_STEREO:
        case OrvaneChInfo::CH_CAT_MATRIX: return KIND_OUTPUT;
        case OrvaneChInfo::CH_CAT_FX_BUS: return KIND_FX;
        case OrvaneChInfo::CH_CAT_FX_RTN: return KIND_FXRTN;
        default: return KIND_NONE;
    }
}

// Equality comes first, so a single category, an unclassified value or CATEGORY_NONE used as
// filter shows exactly itself. The "All" filters take number ranges that include the set's
// unclassified value.
bool LibraryItemCacheList::isValidCategory(Item::CategoryEnum filter, Item::CategoryEnum category) {
    if (filter == category) return true;
    const int c = (int)category;
    switch (filter) {
        // Effect return items (20) also show under the channel and output "All" filters. With this
        // filter, 9 and 20 pass while 11 does not.
        case Item::CATEGORY_CH_ALL: return (c >= 1 && c <= 9) || c == 20;
        case Item::CATEGORY_OUT_ALL: return (c >= 11 && c <= 13) || c == 20;
        case Item::CATEGORY_FX_ALL: return c >= 15 && c <= 18;
        // The widest filter: it takes channel and output categories as well, but not the effect
        // values 15 to 18.
        case Item::CATEGORY_FXRTN_ALL: return (c >= 1 && c <= 9) || (c >= 11 && c <= 13) || c == 20;
        default: return false;
    }
}

int32_t LibraryItemCacheList::compareByKVariantStr(const KVariant& a, const KVariant& b) {
    // "Alto" against "Bass" makes strcmp negative, which turns into 1, so "Alto" sorts first. The
    // order is by byte value, so capitals come before small letters. Reducing to a sign first also
    // keeps the negation from overflowing.
    return -libSign(strcmp(libText(a), libText(b)));
}

int32_t LibraryItemCacheList::compareByTitle(const LibraryItemCache& a, const LibraryItemCache& b) {
    return compareByKVariantStr(a.title, b.title);
}

int32_t LibraryItemCacheList::compareByComment(const LibraryItemCache& a, const LibraryItemCache& b) {
    return compareByKVariantStr(a.comment, b.comment);
}

int32_t LibraryItemCacheList::compareByTimestamp(const LibraryItemCache& a, const LibraryItemCache& b) {
    const FILECACHE::FileAccessor::DateTime& x = a.dateTime;
    const FILECACHE::FileAccessor::DateTime& y = b.dateTime;
    // Most significant field first, because the first difference decides. For 31 December 2024
    // against 1 January 2025 the year already gives 1, and the larger month is not looked at.
    const uint32_t xs[6] = {x.year, x.month, x.day, x.hour, x.minute, x.second};
    const uint32_t ys[6] = {y.year, y.month, y.day, y.hour, y.minute, y.second};
    for (int i = 0; i < 6; ++i)
        if (const int32_t r = libAscending(xs[i], ys[i])) return r;
    return 0;
}

int32_t LibraryItemCacheList::compareByRating(const LibraryItemCache& a, const LibraryItemCache& b) {
    // Ascending puts fewer stars first; showing the best rated items on top takes the reverse flag
    // of sortCore.
    return libAscending((uint32_t)a.rating, (uint32_t)b.rating);
}

int32_t LibraryItemCacheList::compareByLock(const LibraryItemCache& a, const LibraryItemCache& b) {
    // Unprotected rows (0) come before protected ones (1).
    return libAscending((uint32_t)a.lock, (uint32_t)b.lock);
}

int LibraryItemCacheList::registerMetaType() {
    (void)registerListMetaTypes();
    // qMetaTypeId registers the type on first use and returns the same id afterwards, so repeated
    // calls are harmless for the bank type.
    return qMetaTypeId<LibraryItemCacheList::Bank>();
}

}  // namespace ORVANE
