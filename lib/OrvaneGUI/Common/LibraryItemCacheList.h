// The channel library as the console screens use it. The list mirrors one
// library bank into rows: the items whose channel type, input range and
// category the owning page asks for, sorted by title, comment, time stamp,
// rating or lock. It also carries the library vocabulary that every screen
// showing library items uses: the channel and library (module) types with
// the texts stored in library files, the category sets with their menu and
// stored texts, the default channel icons and the library kind of a
// channel's category. The bank-and-handle operations store, recall, remove
// and edit items in the banks' library lists without a list object; store,
// recall and remove go through a replaceable implementation (the default
// works on the lists below). The enumerations and the bank travel in view
// options as registered Qt meta types. GUI thread only; each library list
// call holds the list's own lock for that call only, so another thread may
// change a bank between two calls of one reload (those items are skipped).
#ifndef ORVANEGUI_COMMON_LIBRARYITEMCACHELIST_H
#define ORVANEGUI_COMMON_LIBRARYITEMCACHELIST_H

#include <stdint.h>

#include <string>

#include <QMetaType>

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/ItemCacheListT.h"
#include "OrvaneGUI/Common/ListMetaTypes.h"
#include "klib/klib_status.h"

namespace MMSFUNC {
class ILibraryList;
}

namespace ORVANE {

class LibraryItemCache : public ItemCache {
public:
    enum ChTypeEnum : int32_t {
        CHTYPE_CH = 0,
        CHTYPE_STIN = 1,
        CHTYPE_DCA = 2,
        CHTYPE_GROUP = 3,
        CHTYPE_MIX = 4,
        CHTYPE_STMIX = 5,
        CHTYPE_STEREO = 6,
        CHTYPE_MONO = 7,
        CHTYPE_FXRTN = 8,
        CHTYPE_FX = 9,
        CHTYPE_INSFX = 10,
        CHTYPE_MATRIX = 11,
        CHTYPE_FXBUS = 12,
        CHTYPE_DANTEPATCH = 13,
        CHTYPE_UNKNOWN = 15,
    };
    static constexpr int32_t ChTypeCount = 14;
    // Four sets (channel, output, effect, effect return); each set's value
    // one past its last named category is its unclassified value.
    enum CategoryEnum : int32_t {
        CATEGORY_CH_ALL = 0,
        CATEGORY_CH_VOCAL = 1,
        CATEGORY_CH_DRUMS = 2,
        CATEGORY_CH_GUITARS = 3,
        CATEGORY_CH_KEYS = 4,
        CATEGORY_CH_HORNS = 5,
        CATEGORY_CH_STRINGS = 6,
        CATEGORY_CH_SPOKEN = 7,
        CATEGORY_CH_OTHERS = 8,
        CATEGORY_CH_UNCLASSIFIED = 9,
        CATEGORY_OUT_ALL = 10,
        CATEGORY_OUT_OUTPUT = 11,
        CATEGORY_OUT_OTHERS = 12,
        CATEGORY_OUT_UNCLASSIFIED = 13,
        CATEGORY_FX_ALL = 14,
        CATEGORY_FX_FX = 15,
        CATEGORY_FX_OUTPUT = 16,
        CATEGORY_FX_OTHERS = 17,
        CATEGORY_FX_UNCLASSIFIED = 18,
        CATEGORY_FXRTN_ALL = 19,
        CATEGORY_FXRTN_FXRTN = 20,
        CATEGORY_INVALID = 21,
        CATEGORY_NONE = 22,
    };
    enum RatingEnum : int32_t { RATING_NONE = 0, RATING_LOW = 1, RATING_MID = 2, RATING_HIGH = 3 };
    enum LibTypeEnum : int32_t {
        LIBTYPE_ALL = 0,
        LIBTYPE_EQ = 1,
        LIBTYPE_GATE = 2,
        LIBTYPE_COMP = 3,
        LIBTYPE_LEVELER = 4,
        LIBTYPE_DUCKER = 5,
        LIBTYPE_GEQ = 6,
        LIBTYPE_FX = 7,
        LIBTYPE_DELAY = 8,
        LIBTYPE_DANTEPATCH = 9,
        LIBTYPE_UNKNOWN = 11,
    };

    explicit LibraryItemCache(ItemCacheListBase* list = nullptr)
        : ItemCache(list), title("", 1), comment("", 1), dateTimeText("", 1), icon("", 1), color("", 1) {}

    // The handle's file name (set by the reload).
    KVariant uniqueID() const override { return uniqueIDValue; }
    bool isValid() const override { return handle.isValid(); }

    KVariant title;
    KVariant comment;
    KVariant dateTimeText;  // date, line feed, time
    KVariant icon;
    KVariant color;
    RatingEnum rating = RATING_NONE;
    int32_t lock = 0;  // 1 protected (2 counts as locked too)
    CategoryEnum category = CATEGORY_CH_VOCAL;
    ChTypeEnum chType = CHTYPE_UNKNOWN;
    uint32_t ch = 0;  // the channel number the item was stored from
    MMSFUNC::ListItemHandle handle;
};

class LibraryItemCacheList : public ItemCacheListT<LibraryItemCache> {
public:
    enum Bank : int { BANK_A = 0, BANK_B = 1, BANK_DANTE = 2 };
    enum ChannelKindEnum : int32_t {
        KIND_INPUT = 0,
        KIND_OUTPUT = 1,
        KIND_FX = 2,
        KIND_FXRTN = 3,
        KIND_GROUP = 4,
        KIND_NONE = 6,
    };
    enum SortModeEnum : uint32_t {
        SORT_TITLE = 1,
        SORT_COMMENT = 2,
        SORT_TIMESTAMP = 3,
        SORT_RATING = 4,
        SORT_LOCK = 5,
    };
    // A non-zero flag lets the items of that channel type into the list.
    struct ChTypeFilterInfo {
        uint8_t flags[LibraryItemCache::ChTypeCount];
    };
    static constexpr unsigned int LibraryMaxCount = 1000;
    // The Dante patch bank's room.
    static constexpr unsigned int DanteLibraryMaxCount = 20;

    // What the store, recall and remove operations run on.
    class IImplementation {
    public:
        virtual ~IImplementation() {}
        virtual kerr_t store(Bank bank, const MMSFUNC::ListItemHandle& item, LibraryItemCache::ChTypeEnum chType,
                             unsigned int channel, const char* title, const char* comment, const char* category,
                             LibraryItemCache::RatingEnum rating) = 0;
        virtual kerr_t recall(Bank bank, const MMSFUNC::ListItemHandle& item, LibraryItemCache::ChTypeEnum chType,
                              unsigned int channel, LibraryItemCache::LibTypeEnum libType, unsigned int chFilter) = 0;
        virtual kerr_t remove(Bank bank, const MMSFUNC::ListItemHandle& item) = 0;
    };
    // Installs an implementation (null: the lists of the banks); the previous
    // one, null for the default. Not owned.
    static IImplementation* setImplementation(IImplementation* implementation);

    // Where the banks' lists come from, by library-list category (null: the
    // library facade); the previous lookup.
    using LibraryListLookup = MMSFUNC::ILibraryList* (*)(unsigned int category);
    static LibraryListLookup setLibraryListLookup(LibraryListLookup lookup);
    // The bank's list; null without one.
    static MMSFUNC::ILibraryList* libraryList(Bank bank);

    LibraryItemCacheList(uint32_t count = 0, DateTypeEnum dateType = DATE_MMDDYYYY,
                         TimeTypeEnum timeType = TIME_24HOUR);

    Bank bank() const { return m_Bank; }
    void setBank(Bank bank) { m_Bank = bank; }
    ChannelKindEnum channelKind() const { return m_ChannelKind; }
    void setChannelKind(ChannelKindEnum kind) { m_ChannelKind = kind; }
    LibraryItemCache::CategoryEnum category() const { return m_Category; }
    void setCategory(LibraryItemCache::CategoryEnum category) { m_Category = category; }
    // Items of the bank that passed the type and input-range filters in the
    // last reload (every category), and items of a known type.
    uint32_t matchingItemCount() const { return m_MatchingItemCount; }
    uint32_t bankItemCount() const { return m_BankItemCount; }

    // Rebuilds the rows in store order from the bank's list; added: the
    // first listed item no row had before, else unset. 0x80000001 for a
    // null filter, 0x80000003 without a list; rows and counts then stay.
    kerr_t reload(MMSFUNC::ListItemHandle& added, const ChTypeFilterInfo* filter, bool extensionInputs);
    uint32_t sortHistoryLimit() const override { return 5; }
    int32_t sortCore(uint32_t mode, bool reverse, const LibraryItemCache& a, const LibraryItemCache& b,
                     bool primary) const override;
    // The newest sort mode when it is one of this list's, else title.
    SortModeEnum getSortModeEnum() const;

    // Row operations on the list's bank: 0x80000001 for an index past the end.
    kerr_t recall(uint32_t index, LibraryItemCache::ChTypeEnum chType, unsigned int channel,
                  LibraryItemCache::LibTypeEnum libType, unsigned int chFilter);
    kerr_t remove(uint32_t index);
    // The row's lock follows once the list took the write.
    kerr_t changeProtect(uint32_t index, bool protect);
    kerr_t changeRating(uint32_t index, LibraryItemCache::RatingEnum rating);

    // ---- bank-and-handle operations ----
    // Overwrites the item (a new one for an unset handle) with the channel,
    // then sets the new item's rating: 0, 0x80000001 for a null text,
    // 0x80000003 when the bank has no list or the store or the rating failed.
    static kerr_t store(Bank bank, const MMSFUNC::ListItemHandle& item, LibraryItemCache::ChTypeEnum chType,
                        unsigned int channel, const char* title, const char* comment, const char* category,
                        LibraryItemCache::RatingEnum rating);
    // A new item, without a rating.
    static kerr_t storeAs(Bank bank, LibraryItemCache::ChTypeEnum chType, unsigned int channel, const char* title,
                          const char* comment, const char* category);
    // Restores the part `libType` of the item into the channel: 0, or
    // 0x80000003 when the bank has no list or the recall failed. The channel
    // filter reaches the store through its own parameters.
    static kerr_t recall(Bank bank, const MMSFUNC::ListItemHandle& item, LibraryItemCache::ChTypeEnum chType,
                         unsigned int channel, LibraryItemCache::LibTypeEnum libType, unsigned int chFilter);
    // 0x80000003 for an unset handle or no list, else the list's result.
    static kerr_t remove(Bank bank, const MMSFUNC::ListItemHandle& item);
    static kerr_t remove(MMSFUNC::ILibraryList* list, const MMSFUNC::ListItemHandle& item);
    // 0x80000001 for a null text or an unset handle; 0x80000002 when a write
    // was refused as protected; 0x80000003 for no list or any other failure.
    static kerr_t changeTitleComment(Bank bank, const MMSFUNC::ListItemHandle& item, const char* title,
                                     const char* comment, const char* category);
    // A rating above 3 is written as 0; the rows change on the next reload.
    static kerr_t changeRating(Bank bank, const MMSFUNC::ListItemHandle& item, LibraryItemCache::RatingEnum rating);

    // ---- vocabulary ----
    static unsigned int cnvBankToCategory(Bank bank);
    static KVariant getDefaultIconName(LibraryItemCache::ChTypeEnum chType);
    // A type without a set: 22; a null text or no match: the set's
    // unclassified value.
    static LibraryItemCache::CategoryEnum textToCategory(const char* text, LibraryItemCache::ChTypeEnum chType);
    static const char* categoryToMenuText(LibraryItemCache::CategoryEnum category);
    // The category's text as library items store it; "----" without one.
    static const char* categoryToText(LibraryItemCache::CategoryEnum category);
    static KVariant categoryToKVariantText(LibraryItemCache::CategoryEnum category);
    static LibraryItemCache::ChTypeEnum textToChType(const char* text);
    // The store's texts of a channel type and a library type; "" for a
    // value without one.
    static const char* chTypeToText(LibraryItemCache::ChTypeEnum chType);
    static LibraryItemCache::LibTypeEnum textToLibType(const char* text);
    static const char* libTypeToText(LibraryItemCache::LibTypeEnum libType);
    static KVariant makeUniqueID(const std::string& fileName);
    // Invalid for a row without a stored item.
    static KVariant makeUniqueID(const LibraryItemCache& row);
    static ChannelKindEnum getChannelKind(int channelCategory);
    // Whether a row of `category` shows under the filter `filter`.
    static bool isValidCategory(LibraryItemCache::CategoryEnum filter, LibraryItemCache::CategoryEnum category);

    // Ascending single-key comparisons: positive when a sorts first. A value
    // that is not a text compares as "".
    static int32_t compareByKVariantStr(const KVariant& a, const KVariant& b);
    static int32_t compareByTitle(const LibraryItemCache& a, const LibraryItemCache& b);
    static int32_t compareByComment(const LibraryItemCache& a, const LibraryItemCache& b);
    static int32_t compareByTimestamp(const LibraryItemCache& a, const LibraryItemCache& b);
    static int32_t compareByRating(const LibraryItemCache& a, const LibraryItemCache& b);
    static int32_t compareByLock(const LibraryItemCache& a, const LibraryItemCache& b);

    // Registers the list meta types (registerListMetaTypes); the bank's
    // type id.
    static int registerMetaType();

private:
    Bank m_Bank = BANK_A;
    ChannelKindEnum m_ChannelKind = KIND_INPUT;
    LibraryItemCache::CategoryEnum m_Category = LibraryItemCache::CATEGORY_NONE;
    uint32_t m_MatchingItemCount = 0;
    uint32_t m_BankItemCount = 0;
};

}  // namespace ORVANE

Q_DECLARE_METATYPE(ORVANE::LibraryItemCacheList::Bank)
Q_DECLARE_METATYPE(ORVANE::LibraryItemCache::ChTypeEnum)
Q_DECLARE_METATYPE(ORVANE::LibraryItemCache::CategoryEnum)
Q_DECLARE_METATYPE(ORVANE::LibraryItemCache::RatingEnum)
Q_DECLARE_METATYPE(ORVANE::LibraryItemCache::LibTypeEnum)

#endif
