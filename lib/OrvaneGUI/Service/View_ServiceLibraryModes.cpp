// What the library page serves and lists for a channel: the library mode
// from the screen it was opened from, the channels a mode accepts, the
// library channel type of a channel, the channel-type filters of both
// console families, the conflict rule, the categories with their menu and
// per-kind memory, and the recall channel-filter buttons.
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Service/ServiceLibrary_p.h"
#include "OrvaneGUI/Service/View_ServiceLibrary.h"

#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

using namespace servicelibrary_p;

namespace {

using LibItem = LibraryItemCache;
using LibList = LibraryItemCacheList;

// The first row whose view name the calling view's name contains wins.
struct LibraryModeRow {
    // Searched for as a part of the calling view's name, so a longer name that contains it matches
    // too.
    const char* view;
    LibItem::LibTypeEnum mode;
    // Kept in m_Destination when the row applies; a page for whole channels has "CH" there
    // instead.
    const char* destination;
    // Follows "Recall " on the module button. It can differ from the destination: the gate row has
    // "Gate" there and "DYN 1" here.
    const char* word;
};
// None of these names is part of another, so their order does not matter now. A new name that
// contains an existing one has to stand before it, or the shorter one wins.
const LibraryModeRow kLibraryModeRows[] = {
    {"View_SelChEQ", LibItem::LIBTYPE_EQ, "EQ", "EQ"},
    {"View_SelChGate", LibItem::LIBTYPE_GATE, "Gate", "DYN 1"},
    {"View_SelChComp", LibItem::LIBTYPE_COMP, "COMP", "DYN 2"},
    {"View_SelChLeveler", LibItem::LIBTYPE_LEVELER, "Leveler", "Leveler"},
    {"View_SelChDucker", LibItem::LIBTYPE_DUCKER, "Ducker", "Ducker"},
    {"View_SelChGEQ", LibItem::LIBTYPE_GEQ, "GEQ", "GEQ"},
    {"View_SelChFx", LibItem::LIBTYPE_FX, "FX", "FX"},
    {"View_ServiceFx", LibItem::LIBTYPE_FX, "FX", "FX"},
};

// Channel types as filter bits (bit n: type n).
constexpr uint16_t lt(LibItem::ChTypeEnum t) { return (uint16_t)(1u << (unsigned)t); }
// The sets are 16 bits wide, so a channel type needs a value below 16 to have a bit.
constexpr uint16_t kLtCh = lt(LibItem::CHTYPE_CH), kLtStIn = lt(LibItem::CHTYPE_STIN),
                   kLtFxRtn = lt(LibItem::CHTYPE_FXRTN), kLtMix = lt(LibItem::CHTYPE_MIX),
                   kLtStMix = lt(LibItem::CHTYPE_STMIX), kLtStereo = lt(LibItem::CHTYPE_STEREO),
                   kLtMono = lt(LibItem::CHTYPE_MONO), kLtMatrix = lt(LibItem::CHTYPE_MATRIX),
                   kLtFxBus = lt(LibItem::CHTYPE_FXBUS);

// By channel category, then library mode 0 to 7 (the leveler and ducker
// have no library lists).
const uint16_t kLibraryFilterDrav[16][8] = {
    {}, {}, {},
    /* 3 */ {kLtCh, kLtCh, kLtCh | kLtStIn | kLtFxRtn, kLtCh | kLtStIn | kLtFxRtn, 0, 0, 0, 0},
    {},
    /* 5 */ {kLtStIn | kLtFxRtn, kLtStIn | kLtFxRtn, kLtCh | kLtStIn | kLtFxRtn, kLtCh | kLtStIn | kLtFxRtn, 0, 0, 0, 0},
    /* 6 */ {kLtStIn | kLtFxRtn, kLtStIn | kLtFxRtn, kLtCh | kLtStIn | kLtFxRtn, kLtCh | kLtStIn | kLtFxRtn, 0, 0, 0, 0},
    {}, {},
    /* 9 */ {kLtMix, kLtMix | kLtStereo | kLtMatrix, 0, kLtMix | kLtStereo | kLtMatrix, 0, 0, kLtMix | kLtStereo, 0},
    {}, {}, {},
    /* 13 */ {kLtStereo, kLtMix | kLtStereo | kLtMatrix, 0, kLtMix | kLtStereo | kLtMatrix, 0, 0, kLtMix | kLtStereo, 0},
    /* 14 */ {kLtMatrix, kLtMix | kLtStereo | kLtMatrix, 0, kLtMix | kLtStereo | kLtMatrix, 0, 0, 0, 0},
    /* 15 */ {kLtFxBus, 0, 0, 0, 0, 0, 0, kLtFxBus},
};
// The two output sets differ in one member: this one has the matrix and no mono, while the
// compressor set below has mono and no matrix.
constexpr uint16_t kLtOutsKr = kLtMix | kLtStMix | kLtStereo | kLtMatrix;
constexpr uint16_t kLtCompKr = kLtMix | kLtStMix | kLtStereo | kLtMono;
// A 0 means that the channel has no library list in that mode, and libraryFilterOf() turns it into
// nullptr. For example, category 9 in mode 6 lists items of mix and stereo channels, and category
// 14 in mode 6 lists nothing. Columns 4 and 5 are 0 throughout.
const uint16_t kLibraryFilterKr[16][8] = {
    {}, {}, {},
    /* 3 */ {kLtCh, kLtCh, kLtCh, kLtCh, 0, 0, 0, 0},
    /* 4 */ {kLtCh, kLtCh, 0, 0, 0, 0, 0, 0},
    /* 5 */ {kLtStIn, kLtStIn | kLtFxRtn, 0, 0, 0, 0, 0, 0},
    /* 6 */ {kLtFxRtn, kLtStIn | kLtFxRtn, 0, 0, 0, 0, 0, kLtStMix | kLtFxRtn},
    {}, {},
    /* 9 */ {kLtMix, kLtOutsKr, 0, kLtCompKr, 0, 0, kLtMix | kLtStereo, 0},
    /* 10 */ {kLtStMix, kLtOutsKr, 0, kLtCompKr, 0, 0, 0, kLtStMix | kLtFxRtn},
    {},
    /* 12 */ {kLtMono, kLtMono, 0, kLtCompKr, 0, 0, 0, 0},
    /* 13 */ {kLtStereo, kLtOutsKr, 0, kLtCompKr, 0, 0, kLtMix | kLtStereo, 0},
    /* 14 */ {kLtMatrix, kLtOutsKr, 0, 0, 0, 0, 0, 0},
    {},
};

// The filter records the pages hand out, one per family, category and mode.
struct LibraryFilterStore {
    // The first index is the family as libraryFamily() gives it: 0 for the console product, 1 for
    // the other.
    LibList::ChTypeFilterInfo filters[2][16][8];
    // Spreads the compact bit sets into one flag byte per channel type, the form in which the list
    // takes its filter. All combinations are filled once, so later calls just pick a record.
    LibraryFilterStore() {
        for (int f = 0; f < 2; ++f)
            for (int c = 0; c < 16; ++c)
                for (int m = 0; m < 8; ++m) {
                    const uint16_t bits = (f == 0 ? kLibraryFilterDrav : kLibraryFilterKr)[c][m];
                    // Bit t becomes flag t. A set with only kLtCh gives 1 at index CHTYPE_CH and 0
                    // at the other indices.
                    for (int t = 0; t < LibItem::ChTypeCount; ++t)
                        filters[f][c][m].flags[t] = (uint8_t)((bits >> t) & 1u);
                }
    }
};

// The store is built on the first call and lives until the program ends, so callers may keep the
// pointer and must not free it. nullptr means that there is no library for this channel and mode.
const LibList::ChTypeFilterInfo* libraryFilterOf(int family, int category, int mode) {
    static const LibraryFilterStore store;
    // The category comes straight from the channel and may lie outside the tables, so both indices
    // are tested before use.
    if (category < 0 || category > 15 || mode < 0 || mode > 7) return nullptr;
    const uint16_t bits = (family == 0 ? kLibraryFilterDrav : kLibraryFilterKr)[category][mode];
    return bits != 0 ? &store.filters[family][category][mode] : nullptr;
}

// The "all" entry stands first in each of these tables, because popCategory() falls back to the
// first entry when nothing has been remembered.
const LibItem::CategoryEnum kLibraryInputCategories[] = {
    LibItem::CATEGORY_CH_ALL,     LibItem::CATEGORY_CH_VOCAL,   LibItem::CATEGORY_CH_DRUMS,
    LibItem::CATEGORY_CH_GUITARS, LibItem::CATEGORY_CH_KEYS,    LibItem::CATEGORY_CH_HORNS,
    LibItem::CATEGORY_CH_STRINGS, LibItem::CATEGORY_CH_SPOKEN,  LibItem::CATEGORY_CH_OTHERS};
const LibItem::CategoryEnum kLibraryOutputCategories[] = {LibItem::CATEGORY_OUT_ALL, LibItem::CATEGORY_OUT_OUTPUT,
                                                          LibItem::CATEGORY_OUT_OTHERS};
const LibItem::CategoryEnum kLibraryFxCategories[] = {LibItem::CATEGORY_FX_ALL, LibItem::CATEGORY_FX_FX,
                                                      LibItem::CATEGORY_FX_OUTPUT, LibItem::CATEGORY_FX_OTHERS};
const LibItem::CategoryEnum kLibraryFxRtnCategories[] = {LibItem::CATEGORY_FXRTN_ALL, LibItem::CATEGORY_FXRTN_FXRTN};
// Indexed directly by channel kind, so the order has to be input, output, FX, FX return. The
// counts are written by hand and must follow the arrays: a count that is too large would make the
// menu read past the end.
const View_ServiceLibrary::PopupMenuCategoryInfo kLibraryMenuTables[4] = {
    {kLibraryInputCategories, 9}, {kLibraryOutputCategories, 3}, {kLibraryFxCategories, 4}, {kLibraryFxRtnCategories, 2}};

// The recall filter buttons per filter row and family (this platform first).
using FilterEntry = View_ServiceLibrary::RecallFilterEntry;
// Marks an unused button place. Label and address are null, so shown has to be tested before
// either is read.
const FilterEntry kFilterNone = {false, nullptr, nullptr};
// Holds whether the button is shown, its label, and the end of its parameter address. With the
// prefix below, this one becomes "/Setup/Library:0/KR:0/Filter:0/HA:0".
const FilterEntry kFilterHA = {true, "HA", "HA:0"};
const FilterEntry kFilterName = {true, "Name", "Name:0"};
const FilterEntry kFilterGEQ = {true, "GEQ", "GEQ:0"};
const FilterEntry kFilterFX = {true, "FX", "FX:0"};
// The row comes from filterRowOf() and the column is the button's place. The families differ
// mostly in wording and places: row 3, for the extended auxes, is empty in the first family and
// offers FX and Name in the second.
const FilterEntry kLibraryFilterRows[2][7][4] = {
    {{kFilterHA, {true, "Input\nPatch", "InputSelect:0"}, kFilterName, {true, "Send\nTo", "SendTo:0"}},
     {kFilterHA, {true, "Input\nPatch", "InputSelect:0"}, kFilterName, {true, "Send\nTo", "SendTo:0"}},
     {kFilterHA, {true, "Input\nPatch", "InputSelect:0"}, kFilterName, {true, "Send\nTo", "SendTo:0"}},
     {kFilterNone, kFilterNone, kFilterNone, kFilterNone},
     {kFilterGEQ, kFilterName, kFilterNone, kFilterNone},
     {kFilterName, kFilterNone, kFilterNone, kFilterNone},
     {kFilterFX, kFilterName, kFilterNone, kFilterNone}},
    {{kFilterHA, {true, "Input\nSelect", "InputSelect:0"}, kFilterName, kFilterNone},
     {kFilterHA, {true, "Input\nSelect", "InputSelect:0"}, kFilterName, kFilterNone},
     {kFilterFX, kFilterName, kFilterNone, kFilterNone},
     {{true, "FX", "InsFX:0"}, kFilterName, kFilterNone, kFilterNone},
     {kFilterGEQ, kFilterName, kFilterNone, kFilterNone},
     {kFilterName, kFilterNone, kFilterNone, kFilterNone},
     {kFilterNone, kFilterNone, kFilterNone, kFilterNone}},
};
// Both families use this same prefix, the KR part included.
const char kLibraryFilterPrefix[] = "/Setup/Library:0/KR:0/Filter:0/";

// The bits of the four buttons per filter row (this platform first).
const uint32_t kLibraryFilterBits[2][7][4] = {
    {{0x2, 0x4, 0x1, 0x10}, {0x2, 0x4, 0x1, 0}, {0x2, 0x4, 0x1, 0}, {}, {0x8, 0x1, 0, 0}, {0x1, 0, 0, 0}, {0x8, 0x1, 0, 0}},
    {{0x2, 0x4, 0x1, 0}, {0x2, 0x4, 0x1, 0}, {0x8, 0x1, 0, 0}, {0x8, 0x1, 0, 0}, {0x8, 0x1, 0, 0}, {0x1, 0, 0, 0}, {}},
};

int libraryFamily() { return isConsoleProduct() ? 0 : 1; }

// The bits of the filter buttons that are on.
uint32_t libraryFilterValue(UIWidgets::PAButton* const* buttons, int family, uint32_t row) {
    // Also catches the value for channels without a filter row, which would otherwise index past
    // the table.
    if (row > 6) return 0;
    uint32_t bits = 0;
    // With the first family's row 0 and the buttons HA and Name on, the result is 0x2 | 0x1 = 0x3.
    // Missing buttons count as off.
    for (unsigned int i = 0; i < View_ServiceLibrary::kFilterCount; ++i)
        if (buttons[i] != nullptr && buttons[i]->currentState() == 1) bits |= kLibraryFilterBits[family][row][i];
    return bits;
}

}  // namespace

// Finds the library mode from the name of the view that opened the page, and sets the module
// button to suit. m_Channel has to be set before the call, since the channel strip's effect view
// depends on it. Without a matching view the page serves whole channels, with "CH" as destination.
kerr_t View_ServiceLibrary::setLibraryMode(const UIWidgets::ViewOptions& options) {
    const QString view = options.value(QStringLiteral("_CurrentView")).toString();
    LibItem::LibTypeEnum mode = LibItem::LIBTYPE_ALL;
    QString destination = QStringLiteral("CH");
    QString word;
    for (const LibraryModeRow& r : kLibraryModeRows) {
        if (!view.contains(QLatin1String(r.view))) continue;
        mode = r.mode;
        // Only the strip's effect view is tested against the channel. View_ServiceFx leads to the
        // same mode without this check.
        if (qstrcmp(r.view, "View_SelChFx") == 0) {
            // The effect of a channel strip has a library only on some channels.
            const int category = m_Channel.getCategory();
            const bool kr = !isConsoleProduct();
            const bool fx = (category == OrvaneChInfo::CH_CAT_FX_RTN && kr) ||
                            category == OrvaneChInfo::CH_CAT_AUX_EXT ||
                            (category == OrvaneChInfo::CH_CAT_FX_BUS && !kr);
            // The effect mode stays for extended auxes in both families, for FX returns only off
            // the console product, and for FX buses only on it. Other channels fall back to
            // whole-channel mode.
            if (!fx) mode = LibItem::LIBTYPE_ALL;
        }
        // After such a fallback the row's texts must not be used, so the destination stays "CH"
        // and the word stays empty.
        if (mode != LibItem::LIBTYPE_ALL) {
            destination = QLatin1String(r.destination);
            word = QLatin1String(r.word);
        }
        break;
    }
    m_LibraryMode = mode;
    // The recall type starts out equal to the page's mode.
    m_RecallLibType = mode;
    m_Destination = destination;
    // In whole-channel mode there is no module to recall, so the button and the line beside it are
    // hidden.
    const bool module = mode != LibItem::LIBTYPE_ALL;
    if (m_RecallModuleButton != nullptr) {
        m_RecallModuleButton->setVisible(module);
        if (module) (void)m_RecallModuleButton->setTitle(QStringLiteral("Recall ") + word);
    }
    if (m_VerticalLine != nullptr) m_VerticalLine->setVisible(module);
    return 0;
}

// Tells whether the page, in its current mode, can serve this channel. It first needs a channel
// kind with a library, and then, except in whole-channel mode, the module's bit in the channel's
// module mask.
bool View_ServiceLibrary::isValidChInfo(const OrvaneChInfo& channel) const {
    const LibList::ChannelKindEnum kind = LibList::getChannelKind(channel.getCategory());
    if (kind == LibList::KIND_NONE) return false;
    // An invalid channel gets the all-ones value, which the helper below reads as "no modules" and
    // not as "every module". Such a channel can still pass in whole-channel mode if its category
    // has a kind.
    const uint32_t mask = channel.isValid() ? (uint32_t)channel.getModuleParam() : 0xFFFFFFFFu;
    // With a mask of 0x8 only bit 3 is set, so the channel is accepted for EQ and refused for the
    // gate, which needs bit 6.
    auto bit = [mask](unsigned int n) { return mask != 0xFFFFFFFFu && ((mask >> n) & 1u) != 0; };
    switch (m_LibraryMode) {
        case LibItem::LIBTYPE_ALL: return true;
        case LibItem::LIBTYPE_EQ: return bit(3);
        case LibItem::LIBTYPE_GATE: return bit(6);
        case LibItem::LIBTYPE_COMP: return bit(7);
        case LibItem::LIBTYPE_LEVELER: return bit(13);
        case LibItem::LIBTYPE_DUCKER: return bit(14);
        case LibItem::LIBTYPE_GEQ: return bit(4);
        // The effect's bit depends on the kind: 11 for outputs and 8 for FX returns.
        case LibItem::LIBTYPE_FX:
            return (kind == LibList::KIND_OUTPUT && bit(11)) || (kind == LibList::KIND_FXRTN && bit(8));
        default: return false;
    }
}

// Gives the type under which the channel's items are filed and, through number, its index within
// that type. The number is written even if the type is unknown.
LibItem::ChTypeEnum View_ServiceLibrary::getChTypeFromChInfo(const OrvaneChInfo& channel, unsigned int& number) const {
    number = (unsigned int)channel.getId();
    switch (channel.getCategory()) {
        case OrvaneChInfo::CH_CAT_INPUT: return LibItem::CHTYPE_CH;
        case OrvaneChInfo::CH_CAT_INPUT_EXT:
            // Extended inputs share CHTYPE_CH with the first ones, so their numbers go on after
            // them. If there are 32 first inputs, the extended input with ID 0 gets number 32.
            // isConflict_KR() relies on this.
            number += (unsigned int)OrvaneChInfo::getInputChNum(false);
            return LibItem::CHTYPE_CH;
        case OrvaneChInfo::CH_CAT_STIN: return LibItem::CHTYPE_STIN;
        case OrvaneChInfo::CH_CAT_FX_RTN: return LibItem::CHTYPE_FXRTN;
        case OrvaneChInfo::CH_CAT_DCA: return LibItem::CHTYPE_DCA;
        case OrvaneChInfo::CH_CAT_AUX: return LibItem::CHTYPE_MIX;
        case OrvaneChInfo::CH_CAT_AUX_EXT: return LibItem::CHTYPE_STMIX;
        case OrvaneChInfo::CH_CAT_SUB: return LibItem::CHTYPE_MONO;
        case OrvaneChInfo::CH_CAT_STEREO: return LibItem::CHTYPE_STEREO;
        case OrvaneChInfo::CH_CAT_MATRIX: return LibItem::CHTYPE_MATRIX;
        case OrvaneChInfo::CH_CAT_FX_BUS: return LibItem::CHTYPE_FXBUS;
        default: return LibItem::CHTYPE_UNKNOWN;
    }
}

// Both family versions write extension themselves. nullptr means that the channel has no list in
// this mode.
const LibList::ChTypeFilterInfo* View_ServiceLibrary::getChTypeFilter(bool& extension) const {
    extension = false;
    return isConsoleProduct() ? getChTypeFilter_DRAV(extension) : getChTypeFilter_KR(extension);
}

const LibList::ChTypeFilterInfo* View_ServiceLibrary::getChTypeFilter_DRAV(bool& extension) const {
    extension = false;
    return libraryFilterOf(0, m_Channel.getCategory(), (int)m_LibraryMode);
}

// Both input groups map to CHTYPE_CH, so the type filter alone cannot tell them apart; extension
// reports the later group separately, and only in whole-channel and EQ mode.
const LibList::ChTypeFilterInfo* View_ServiceLibrary::getChTypeFilter_KR(bool& extension) const {
    const int category = m_Channel.getCategory();
    extension = category == OrvaneChInfo::CH_CAT_INPUT_EXT &&
                (m_LibraryMode == LibItem::LIBTYPE_ALL || m_LibraryMode == LibItem::LIBTYPE_EQ);
    return libraryFilterOf(1, category, (int)m_LibraryMode);
}

bool View_ServiceLibrary::isConflict(const LibraryItemCache& item) const {
    return isConsoleProduct() ? isConflict_DRAV(item) : isConflict_KR(item);
}

// Items fit a channel of their own type. Stereo inputs and FX returns also take each other's
// items, in both directions; any other mix is a conflict.
bool View_ServiceLibrary::isConflict_DRAV(const LibraryItemCache& item) const {
    unsigned int number = 0;
    const LibItem::ChTypeEnum t = getChTypeFromChInfo(m_Channel, number);
    if (item.chType == t) return false;
    const bool pair = (item.chType == LibItem::CHTYPE_STIN && t == LibItem::CHTYPE_FXRTN) ||
                      (item.chType == LibItem::CHTYPE_FXRTN && t == LibItem::CHTYPE_STIN);
    return !pair;
}

// Stricter than the other family: the types must be equal, with no exchange between stereo inputs
// and FX returns. For inputs the item and the channel must also lie on the same side of 32: item
// channel 40 conflicts with channel number 10, while 5 and 31 go together.
bool View_ServiceLibrary::isConflict_KR(const LibraryItemCache& item) const {
    unsigned int number = 0;
    const LibItem::ChTypeEnum t = getChTypeFromChInfo(m_Channel, number);
    if (item.chType != t) return true;
    // Items of the first 32 inputs and of the later ones do not mix.
    return t == LibItem::CHTYPE_CH && (item.ch < 32) != (number < 32);
}

// The strings serve as keys in the view memory for both popCategory() and pushCategory(). Changing
// one loses the category remembered under it.
const char* View_ServiceLibrary::getChannelKindStr(LibList::ChannelKindEnum kind) {
    switch (kind) {
        case LibList::KIND_INPUT: return "_InputCh";
        case LibList::KIND_OUTPUT: return "_OutputCh";
        case LibList::KIND_FX: return "_FxCh";
        case LibList::KIND_FXRTN: return "_FXRtnCh";
        case LibList::KIND_GROUP: return "_GroupCh";
        default: return "_InvalidCh";
    }
}

// Reads back the category remembered for a channel kind. The stored value is not taken on trust:
// one that does not belong to the kind gives that kind's "all" category.
LibItem::CategoryEnum View_ServiceLibrary::popCategory(LibList::ChannelKindEnum kind) {
    // This test also guards the table index below, as only the four kinds from input to FX return
    // have a menu table.
    if (kind < LibList::KIND_INPUT || kind > LibList::KIND_FXRTN) return LibItem::CATEGORY_INVALID;
    const QString key = QLatin1String(getChannelKindStr(kind));
    const PopupMenuCategoryInfo& table = kLibraryMenuTables[kind];
    if (!viewInfo().viewMemory().contains(key)) return table.categories[0];
    const QVariant v = viewInfo().viewMemory().value(key);
    int c = 0;
    // pushCategory() stores the enum type itself. Other stored types are read as a number, and one
    // that cannot be converted counts as 0.
    if (v.userType() == qMetaTypeId<LibItem::CategoryEnum>()) {
        c = (int)v.value<LibItem::CategoryEnum>();
    } else {
        bool ok = false;
        c = v.toInt(&ok);
        if (!ok) c = 0;
    }
    // The ranges are the enum values of each menu's entries, so a new category has to be added
    // here as well as to its table. A stored 12 is accepted for outputs, but under the FX key it
    // gives CATEGORY_FX_ALL.
    switch (kind) {
        case LibList::KIND_INPUT: return c >= 0 && c < 9 ? (LibItem::CategoryEnum)c : LibItem::CATEGORY_CH_ALL;
        case LibList::KIND_OUTPUT: return c >= 10 && c <= 12 ? (LibItem::CategoryEnum)c : LibItem::CATEGORY_OUT_ALL;
        case LibList::KIND_FX: return c >= 14 && c <= 17 ? (LibItem::CategoryEnum)c : LibItem::CATEGORY_FX_ALL;
        default: return c == 20 ? LibItem::CATEGORY_FXRTN_FXRTN : LibItem::CATEGORY_FXRTN_ALL;
    }
}

// Groups have a key text but no categories, so nothing is stored for them.
kerr_t View_ServiceLibrary::pushCategory(LibList::ChannelKindEnum kind, LibItem::CategoryEnum category) {
    if (kind == LibList::KIND_GROUP || kind == LibList::KIND_NONE) return kFail;
    viewInfo().setViewMemory(QLatin1String(getChannelKindStr(kind)), QVariant::fromValue(category));
    return 0;
}

// On failure the outputs are cleared too, so a caller that ignores the result sees an empty table.
kerr_t View_ServiceLibrary::getPopupMenuTable(const LibItem::CategoryEnum*& table, uint32_t& count) const {
    if (m_ChannelKind < LibList::KIND_INPUT || m_ChannelKind > LibList::KIND_FXRTN) {
        table = nullptr;
        count = 0;
        return kFail;
    }
    table = kLibraryMenuTables[m_ChannelKind].categories;
    count = kLibraryMenuTables[m_ChannelKind].count;
    return 0;
}

// Builds the menu without showing it, so the caller can connect to it first. The result is nullptr
// without a button, without a table for the channel kind, or when memory runs out.
Widget_PopupMenu* View_ServiceLibrary::makeCategoryPopupMenu(UIWidgets::PAButton* button,
                                                            LibItem::CategoryEnum category) {
    const LibItem::CategoryEnum* table = nullptr;
    uint32_t count = 0;
    if (button == nullptr || getPopupMenuTable(table, count) < 0) return nullptr;
    QStringList titles;
    // Stays -1, with no entry marked, if the category is not in this kind's table.
    int selected = -1;
    for (uint32_t i = 0; i < count; ++i) {
        titles << QLatin1String(LibList::categoryToMenuText(table[i]));
        if (table[i] == category) selected = (int)i;
    }
    const QRect at = button->geometry();
    // QRect takes the second point as inside, hence the 15 against the 16: the height is exactly
    // getHeight(). With the button where the layout puts it, right() is 132 + 142 - 1 = 273, so
    // the menu spans x 274 to 473 and is 200 wide.
    const QRect rect(QPoint(at.right() + 1, 16), QPoint(at.right() + 200, 15 + Widget_PopupMenu::getHeight(count)));
    Widget_PopupMenu* menu = new (std::nothrow) Widget_PopupMenu(*this, rect, titles, selected, 13);
    if (menu == nullptr) return nullptr;
    (void)menu->setNozzle(Widget_PopupMenu::NOZZLE_LEFT, at.top() + at.height() / 2 - 26);
    menu->hide();
    return menu;
}

void View_ServiceLibrary::deleteCategoryMenu() {
    if (m_CategoryMenu == nullptr) return;
    // deleteLater() destroys the menu only when control is back in the event loop, so it is hidden
    // first to leave the screen at once. Clearing the pointer makes a second call harmless.
    m_CategoryMenu->hide();
    m_CategoryMenu->deleteLater();
    m_CategoryMenu = nullptr;
}

void View_ServiceLibrary::pressButtonCategory(UIWidgets::PAButton* button) {
    // The old menu goes first, so that at most one is open and m_CategoryMenu does not lose track
    // of it.
    deleteCategoryMenu();
    m_CategoryMenu = makeCategoryPopupMenu(button, m_Category);
    if (m_CategoryMenu == nullptr) return;
    connect(m_CategoryMenu, &Widget_PopupMenu::selected, this, &View_ServiceLibrary::selectedCategory);
    (void)m_CategoryMenu->show(true);
}

// The row is an index into the table of the current channel kind, the same one from which the menu
// was built. Rows outside it, and the category already shown, change nothing.
void View_ServiceLibrary::selectedCategory(int32_t row) {
    const LibItem::CategoryEnum* table = nullptr;
    uint32_t count = 0;
    if (getPopupMenuTable(table, count) < 0 || row < 0 || (uint32_t)row >= count) return;
    const LibItem::CategoryEnum next = table[row];
    if (next == m_Category) return;
    m_Category = next;
    m_List.setCategory(next);
    if (m_Table != nullptr) {
        // The selection is handed to reload() by unique ID and not by row, since the new category
        // lists other rows.
        const KVariant id = LibList::makeUniqueID(selectedLibrary());
        int32_t distance = -1;
        double marquee = 0.0;
        const bool useDistance = keptDistance(serviceLibraryText(id), distance, marquee, true);
        m_PageReload = true;
        (void)reload(m_Table->offsetValue(), !serviceLibraryText(id).isEmpty(), id, distance, useDistance, marquee);
    }
    (void)setConditionPopupMenu();
}

// Without the button there is nothing to update, and that counts as success.
kerr_t View_ServiceLibrary::setConditionPopupMenu() {
    if (m_CategoryButton == nullptr) return 0;
    (void)m_CategoryButton->setTitle(QLatin1String(LibList::categoryToMenuText(m_Category)));
    m_CategoryButton->setEnabled(true);
    return 0;
}

// The result indexes both kLibraryFilterRows and kLibraryFilterBits. Channels with the same set of
// filters share a row, as both input groups do with row 0; categories not named here, such as DCA,
// have none.
uint32_t View_ServiceLibrary::filterRowOf(int channelCategory) {
    switch (channelCategory) {
        case OrvaneChInfo::CH_CAT_INPUT:
        case OrvaneChInfo::CH_CAT_INPUT_EXT: return 0;
        case OrvaneChInfo::CH_CAT_STIN: return 1;
        case OrvaneChInfo::CH_CAT_FX_RTN: return 2;
        case OrvaneChInfo::CH_CAT_AUX_EXT: return 3;
        case OrvaneChInfo::CH_CAT_AUX:
        case OrvaneChInfo::CH_CAT_STEREO: return 4;
        case OrvaneChInfo::CH_CAT_SUB:
        case OrvaneChInfo::CH_CAT_MATRIX: return 5;
        case OrvaneChInfo::CH_CAT_FX_BUS: return 6;
        default: return kNoFilterRow;
    }
}

// Binds the four filter buttons to the parameters that fit the channel's filter row. m_FilterRow
// has to be set first; without a valid row the call fails and the buttons stay as they were.
kerr_t View_ServiceLibrary::setConditionButtonChFileters() {
    if (m_FilterRow > 6) return kFail;
    const FilterEntry* row = kLibraryFilterRows[libraryFamily()][m_FilterRow];
    for (unsigned int i = 0; i < kFilterCount; ++i) {
        UIWidgets::PAButton* button = m_FilterButtons[i];
        UIWidgets::PALabel* label = m_FilterLabels[i];
        if (row[i].shown) {
            if (button != nullptr) {
                button->setVisible(true);
                (void)button->setUseModel(true);
                // Prefix and address together name the parameter that the button's state then
                // follows.
                button->setParameterName(QLatin1String(kLibraryFilterPrefix) + QLatin1String(row[i].address), 0, true);
            }
            if (label != nullptr) {
                label->setVisible(true);
                (void)label->setTitle(QLatin1String(row[i].label));
            }
        } else {
            if (button != nullptr) {
                button->setVisible(false);
                (void)button->setUseModel(false);
                // A hidden button is taken off its old parameter, so it no longer follows the
                // filter of the channel shown before.
                button->setParameterName(QStringLiteral("NULL"), 0, true);
            }
            if (label != nullptr) label->setVisible(false);
        }
    }
    return 0;
}

// The value is read from the buttons' current states, so setConditionButtonChFileters() has to
// have bound them to the present filter row. A channel without a row gives 0.
uint32_t View_ServiceLibrary::getRecallChFilter() const {
    return isConsoleProduct() ? getRecallChFilter_DRAV() : getRecallChFilter_KR();
}

// The family is passed as a fixed index, 0 here and 1 in the KR version, matching libraryFamily().
uint32_t View_ServiceLibrary::getRecallChFilter_DRAV() const { return libraryFilterValue(m_FilterButtons, 0, m_FilterRow); }

uint32_t View_ServiceLibrary::getRecallChFilter_KR() const { return libraryFilterValue(m_FilterButtons, 1, m_FilterRow); }

}  // namespace ORVANE
