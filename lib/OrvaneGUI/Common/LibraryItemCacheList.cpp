#include "OrvaneGUI/Common/LibraryItemCacheList.h"

#include <atomic>

#include "MMSFunc/config/mmsf_ChLibraryContentsImplForKR.h"
#include "MMSFunc/mmsf_LibraryItemImplCommon.h"
#include "MMSFunc/mmsf_LibraryList.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "klib/KVariant.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

constexpr kerr_t kBadText = (kerr_t)0x80000001;
constexpr kerr_t kNoList = (kerr_t)0x80000003;
const char kNoCategory[] = "----";

// By value; the unclassified values and 21 have no row.
const char* const kCategoryTexts[21] = {
    "All", "Vocal",  "Drums",  "Guitars", "Keys",   "Horns",  "Strings", "Spoken", "Others", nullptr, "All",
    "Output", "Others", nullptr, "All", "FX", "Output", "Others", nullptr, "All", "FXRTN",
};

MMSFUNC::ILibraryList* listOf(LibraryItemCacheList::Bank bank) {
    return OrvaneLibraryListFacade().libraryList(LibraryItemCacheList::cnvBankToCategory(bank));
}

// The library lists of the facade, as the console runs them.
class FacadeLibrary : public LibraryItemCacheList::IImplementation {
public:
    kerr_t store(LibraryItemCacheList::Bank bank, const MMSFUNC::ListItemHandle& item,
                 LibraryItemCache::ChTypeEnum chType, unsigned int channel, const char* title, const char* comment,
                 const char* category, LibraryItemCache::RatingEnum rating) override {
        MMSFUNC::ILibraryList* list = listOf(bank);
        if (list == nullptr) return kNoList;
        MMSFUNC::ListItemHandle stored;
        const kerr_t r = list->store(&stored, &item, LibraryItemCacheList::chTypeToText(chType), channel, title,
                                     comment, category, nullptr, 0, 0);
        const kerr_t rated = changeRating(*list, stored, rating);
        return r < 0 || rated < 0 ? kNoList : 0;
    }
    kerr_t recall(LibraryItemCacheList::Bank bank, const MMSFUNC::ListItemHandle& item,
                  LibraryItemCache::ChTypeEnum chType, unsigned int channel, LibraryItemCache::LibTypeEnum libType,
                  unsigned int) override {
        MMSFUNC::ILibraryList* list = listOf(bank);
        if (list == nullptr) return kNoList;
        // The recall filter reaches the store through its own parameters.
        const kerr_t r = list->recall(item, LibraryItemCacheList::chTypeToText(chType), channel,
                                      LibraryItemCacheList::libTypeToText(libType), 0);
        return r < 0 ? kNoList : 0;
    }
    kerr_t remove(LibraryItemCacheList::Bank bank, const MMSFUNC::ListItemHandle& item) override {
        MMSFUNC::ILibraryList* list = listOf(bank);
        if (!item.isValid() || list == nullptr) return kNoList;
        return list->remove(item);
    }

private:
    static kerr_t changeRating(MMSFUNC::ILibraryList& list, const MMSFUNC::ListItemHandle& item,
                               LibraryItemCache::RatingEnum rating) {
        if (!item.isValid()) return kBadText;
        if (list.beginEditPrm(item) < 0) return kNoList;
        const unsigned char value = rating >= 0 && rating <= 3 ? (unsigned char)rating : 0;
        const kerr_t w = list.setInfoPrm(item, "Info/Rating", nullptr, 0, KVariant(value), 0);
        const kerr_t e = list.endEditPrm(item);
        return w < 0 || e < 0 ? kNoList : 0;
    }
};

FacadeLibrary g_FacadeLibrary;
std::atomic<LibraryItemCacheList::IImplementation*> g_LibraryCacheImplementation{nullptr};

LibraryItemCacheList::IImplementation& implementation() {
    LibraryItemCacheList::IImplementation* i = g_LibraryCacheImplementation.load();
    return i != nullptr ? *i : g_FacadeLibrary;
}

}  // namespace

LibraryItemCacheList::IImplementation* LibraryItemCacheList::setImplementation(IImplementation* implementation) {
    return g_LibraryCacheImplementation.exchange(implementation);
}

kerr_t LibraryItemCacheList::store(Bank bank, const MMSFUNC::ListItemHandle& item, LibraryItemCache::ChTypeEnum chType,
                                   unsigned int channel, const char* title, const char* comment, const char* category,
                                   LibraryItemCache::RatingEnum rating) {
    if (title == nullptr || comment == nullptr || category == nullptr) {
        K_LOG("[W] LibraryItemCacheList::store - a null text\n");
        return kBadText;
    }
    return implementation().store(bank, item, chType, channel, title, comment, category, rating);
}

kerr_t LibraryItemCacheList::recall(Bank bank, const MMSFUNC::ListItemHandle& item,
                                    LibraryItemCache::ChTypeEnum chType, unsigned int channel,
                                    LibraryItemCache::LibTypeEnum libType, unsigned int chFilter) {
    return implementation().recall(bank, item, chType, channel, libType, chFilter);
}

kerr_t LibraryItemCacheList::remove(Bank bank, const MMSFUNC::ListItemHandle& item) {
    if (!item.isValid()) return kNoList;
    return implementation().remove(bank, item);
}

const char* LibraryItemCacheList::categoryToText(LibraryItemCache::CategoryEnum category) {
    const int v = (int)category;
    if (v < 0 || v >= (int)(sizeof kCategoryTexts / sizeof kCategoryTexts[0]) || kCategoryTexts[v] == nullptr)
        return kNoCategory;
    return kCategoryTexts[v];
}

const char* LibraryItemCacheList::chTypeToText(LibraryItemCache::ChTypeEnum chType) {
    switch (chType) {
        case LibraryItemCache::CHTYPE_CH: return MMSFUNC::CHTYPE_CH;
        case LibraryItemCache::CHTYPE_STIN: return MMSFUNC::CHTYPE_STIN;
        case LibraryItemCache::CHTYPE_DCA: return MMSFUNC::CHTYPE_DCA;
        case LibraryItemCache::CHTYPE_GROUP: return MMSFUNC::CHTYPE_GROUP;
        case LibraryItemCache::CHTYPE_MIX: return MMSFUNC::CHTYPE_MIX;
        case LibraryItemCache::CHTYPE_STMIX: return MMSFUNC::CHTYPE_STMIX;
        case LibraryItemCache::CHTYPE_STEREO: return MMSFUNC::CHTYPE_STEREO;
        case LibraryItemCache::CHTYPE_MONO: return MMSFUNC::CHTYPE_MONO;
        case LibraryItemCache::CHTYPE_FXRTN: return MMSFUNC::CHTYPE_FXRTN;
        case LibraryItemCache::CHTYPE_FX: return MMSFUNC::CHTYPE_FX;
        case LibraryItemCache::CHTYPE_INSFX: return MMSFUNC::CHTYPE_INSFX;
        case LibraryItemCache::CHTYPE_MATRIX: return MMSFUNC::CHTYPE_MATRIX;
        case LibraryItemCache::CHTYPE_FXBUS: return MMSFUNC::CHTYPE_FXBUS;
        case LibraryItemCache::CHTYPE_DANTEPATCH: return MMSFUNC::CHTYPE_DANTEPATCH;
        default: return "";
    }
}

const char* LibraryItemCacheList::libTypeToText(LibraryItemCache::LibTypeEnum libType) {
    switch (libType) {
        case LibraryItemCache::LIBTYPE_ALL: return MMSFUNC::LIBTYPE_CHALL;
        case LibraryItemCache::LIBTYPE_EQ: return MMSFUNC::LIBTYPE_EQ;
        case LibraryItemCache::LIBTYPE_GATE: return MMSFUNC::LIBTYPE_GATE;
        case LibraryItemCache::LIBTYPE_COMP: return MMSFUNC::LIBTYPE_COMP;
        case LibraryItemCache::LIBTYPE_LEVELER: return MMSFUNC::LIBTYPE_LEVELER;
        case LibraryItemCache::LIBTYPE_DUCKER: return MMSFUNC::LIBTYPE_DUCKER;
        case LibraryItemCache::LIBTYPE_GEQ: return MMSFUNC::LIBTYPE_GEQ;
        case LibraryItemCache::LIBTYPE_FX: return MMSFUNC::LIBTYPE_FX;
        case LibraryItemCache::LIBTYPE_DELAY: return MMSFUNC::LIBTYPE_DELAY;
        case LibraryItemCache::LIBTYPE_DANTEPATCH: return MMSFUNC::LIBTYPE_DANTEPATCH;
        default: return "";
    }
}

unsigned int LibraryItemCacheList::cnvBankToCategory(Bank bank) {
    if (bank == BANK_A) return 0;
    if (bank == BANK_DANTE) return 2;
    return 1;
}

int LibraryItemCacheList::registerMetaType() {
    (void)registerListMetaTypes();
    return qMetaTypeId<LibraryItemCacheList::Bank>();
}

}  // namespace ORVANE
