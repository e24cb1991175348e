// The channel library as the console screens use it: the vocabulary of a
// library item (channel type, category, rating, the part a recall restores)
// and the bank-and-handle operations that store, recall and remove items in
// the library lists of the banks. The operations go through a replaceable
// implementation; the default one works on the lists of the library facade.
// The enumerations and the bank travel in view options as registered Qt
// meta types. GUI thread only.
#ifndef ORVANEGUI_COMMON_LIBRARYITEMCACHELIST_H
#define ORVANEGUI_COMMON_LIBRARYITEMCACHELIST_H

#include <stdint.h>

#include <QMetaType>

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "OrvaneGUI/Common/ListMetaTypes.h"
#include "klib/klib_status.h"

namespace ORVANE {

class LibraryItemCache {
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
    enum CategoryEnum : int32_t { CATEGORY_NONE = 22 };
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
};

class LibraryItemCacheList {
public:
    enum Bank : int { BANK_A = 0, BANK_B = 1, BANK_DANTE = 2 };
    static constexpr unsigned int LibraryMaxCount = 1000;

    // What the static operations run on.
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
    // Installs an implementation (null: the library facade's); the previous
    // one, null for the default. Not owned.
    static IImplementation* setImplementation(IImplementation* implementation);

    // Overwrites the item with channel `channel` of the type and the texts,
    // then sets the rating: 0, 0x80000001 for a null text, 0x80000003 when
    // the bank has no list or the store or the rating change failed.
    static kerr_t store(Bank bank, const MMSFUNC::ListItemHandle& item, LibraryItemCache::ChTypeEnum chType,
                        unsigned int channel, const char* title, const char* comment, const char* category,
                        LibraryItemCache::RatingEnum rating);
    // Restores the part `libType` of the item into the channel: 0, or
    // 0x80000003 when the bank has no list or the recall failed.
    static kerr_t recall(Bank bank, const MMSFUNC::ListItemHandle& item, LibraryItemCache::ChTypeEnum chType,
                         unsigned int channel, LibraryItemCache::LibTypeEnum libType, unsigned int chFilter);
    // Deletes the item: 0x80000003 for an unset handle or a bank without a
    // list, else the list's result.
    static kerr_t remove(Bank bank, const MMSFUNC::ListItemHandle& item);

    // The category's text as library items store it; "----" without one.
    static const char* categoryToText(LibraryItemCache::CategoryEnum category);
    // The store's texts of a channel type and a library type; "" for a
    // value without one.
    static const char* chTypeToText(LibraryItemCache::ChTypeEnum chType);
    static const char* libTypeToText(LibraryItemCache::LibTypeEnum libType);
    // Bank A and Dante keep their numbers; anything else is bank B.
    static unsigned int cnvBankToCategory(Bank bank);
    // Registers the list meta types (registerListMetaTypes); the bank's
    // type id.
    static int registerMetaType();
};

}  // namespace ORVANE

Q_DECLARE_METATYPE(ORVANE::LibraryItemCacheList::Bank)
Q_DECLARE_METATYPE(ORVANE::LibraryItemCache::ChTypeEnum)
Q_DECLARE_METATYPE(ORVANE::LibraryItemCache::CategoryEnum)
Q_DECLARE_METATYPE(ORVANE::LibraryItemCache::RatingEnum)
Q_DECLARE_METATYPE(ORVANE::LibraryItemCache::LibTypeEnum)

#endif
