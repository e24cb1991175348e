/*
 * Looks an assignment up by its two texts in a flat table and calls the maker function of the
 * row's kind with the row's sub id. The table is filled at the first lookup and not changed
 * afterwards, so the row pointers from findItem stay usable. Normal keys and DAW bank items share
 * one build path, told apart by the item number. That path fixes the order of an executor's start:
 * construct, check validity, attach the collection, set the DAW mode, initialise.
 */
#include "OrvaneUDKey/OrvaneUDKeyFactory.h"

#include <new>

#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneUDKey/OrvaneUDKey.h"
#include "OrvaneUDKey/OrvaneUDKeyDAWRemote.h"
#include "OrvaneUDKey/OrvaneUDKeyOnOff.h"
#include "OrvaneUDKey/OrvaneUDKeyPage.h"
#include "OrvaneUDKey/OrvaneUDKeyRecorder.h"
#include "OrvaneUDKey/OrvaneUDKeyScene.h"
#include "OrvaneUDKey/OrvaneUDKeySelect.h"

namespace ORVANE {

namespace {

// Makers are indexed by the kind itself, so their array holds 22 entries and entry 0 stays unused.
// A new kind needs this raised along with a case in udFactoryOwnMaker.
const unsigned int kUdFactoryKinds = 21;
// KVariant::getType() of a text.
const int kUdFactoryTextKind = 2;

struct UdFactoryFixedRow {
    const char* function;
    const char* parameter1;
    unsigned int kind, subId;
};
// The sub id selects the variant inside the class: "SCENE" / "RECALL" gives kind 19 with sub id 3.
const UdFactoryFixedRow kUdFactoryFixedRows[] = {
    {"AUTOMIXER", "BYPASS", 1, 0},          {"AUTOMIXER", "SPECIFIC CH", 1, 1},
    {"BRIGHTNESS", "BANK CHANGE", 2, 0},    {"CH ON", "SPECIFIC CH", 3, 0},
    {"CH SELECT", "INC", 4, 0},             {"CH SELECT", "DEC", 4, 1},
    {"CH SELECT", "SPECIFIC CH", 4, 2},     {"CUE", "SPECIFIC CH", 5, 0},
    {"EFFECT", "BYPASS", 6, 0},             {"EQ", "BAND SELECT", 7, 0},
    {"INSERT", "INSERT ACTIVE", 8, 0},      {"METER", "PEAK HOLD ON", 9, 0},
    {"MONITOR", "OUTPUT", 10, 0},           {"MONITOR", "SOURCE SELECT", 10, 1},
    {"OSCILLATOR", "OSCILLATOR ON", 11, 0}, {"OSCILLATOR", "SPECIFIC CH", 11, 1},
    {"PAGE CHANGE", "BOOKMARK", 13, 0},     {"PAGE CHANGE", "BOOKMARK SEL", 13, 1},
    {"PAGE CHANGE", "MENU", 14, 0},         {"PAGE CHANGE", "CLOSE POPUP", 15, 0},
    {"RECORDER", "TRANSPORT", 16, 0},       {"SCENE", "INC", 19, 0},
    {"SCENE", "DEC", 19, 1},                {"SCENE", "STORE", 19, 2},
    {"SCENE", "RECALL", 19, 3},             {"SCENE", "INC RECALL", 19, 4},
    {"SCENE", "DEC RECALL", 19, 5},         {"SCENE", "D RECALL STORE", 19, 6},
    {"MUTE MASTER", "GROUP 1", 17, 0},      {"MUTE MASTER", "GROUP 2", 17, 1},
    {"MUTE MASTER", "GROUP 3", 17, 2},      {"MUTE MASTER", "GROUP 4", 17, 3},
    {"MUTE MASTER", "GROUP 5", 17, 4},      {"MUTE MASTER", "GROUP 6", 17, 5},
    {"MUTE MASTER", "ALL MUTE", 17, 6},     {"CLEAR CUE", "CLEAR CUE", 18, 0},
    {"DAW REMOTE", "TRANSPORT", 21, 0},     {"DAW REMOTE", "DAW REMOTE", 21, 1},
};

// The sends-on-fader buses: category, first sub id.
const struct {
    int category;
    // The ranges must agree with those OrvaneUDKeySendsOnFader::initialize decodes: 1 to 6, 15 to
    // 16 and 17 to 20.
    unsigned int firstSubId;
} kUdFactoryBusRows[3] = {{9, 1}, {14, 17}, {15, 15}};

std::vector<OrvaneUDKeyFactory::ItemInfo>& udFactoryTable() {
    static std::vector<OrvaneUDKeyFactory::ItemInfo> table;
    return table;
}

bool g_udFactoryTableMade = false;

template <class K>
OrvaneUDKey* udFactoryMake(const UIWidgets::PanelId& id, unsigned int subId) {
    // Gives null instead of throwing when memory runs out; build tests for it.
    return new (std::nothrow) K(id, subId);
}

// The classes of the kinds, by kind (kind 12 has no row of its own).
OrvaneUDKeyFactory::MakeFunc udFactoryOwnMaker(unsigned int kind) {
    switch (kind) {
    case 1: return &udFactoryMake<OrvaneUDKeyAutomixer>;
    case 2: return &udFactoryMake<OrvaneUDKeyBrightness>;
    case 3: return &udFactoryMake<OrvaneUDKeyChOn>;
    case 4: return &udFactoryMake<OrvaneUDKeyChSelect>;
    case 5: return &udFactoryMake<OrvaneUDKeyCue>;
    case 6: return &udFactoryMake<OrvaneUDKeyEffect>;
    case 7: return &udFactoryMake<OrvaneUDKeyEQ>;
    case 8: return &udFactoryMake<OrvaneUDKeyInsert>;
    case 9: return &udFactoryMake<OrvaneUDKeyMeter>;
    case 10: return &udFactoryMake<OrvaneUDKeyMonitor>;
    case 11: return &udFactoryMake<OrvaneUDKeyOscillator>;
    case 12: return &udFactoryMake<OrvaneUDKeySetBySel>;
    case 13: return &udFactoryMake<OrvaneUDKeyBookmark>;
    case 14: return &udFactoryMake<OrvaneUDKeyMenu>;
    case 15: return &udFactoryMake<OrvaneUDKeyClosePopup>;
    case 16: return &udFactoryMake<OrvaneUDKeyRecorder>;
    case 17: return &udFactoryMake<OrvaneUDKeyMuteMaster>;
    case 18: return &udFactoryMake<OrvaneUDKeyClearCue>;
    case 19: return &udFactoryMake<OrvaneUDKeyScene>;
    case 20: return &udFactoryMake<OrvaneUDKeySendsOnFader>;
    case 21: return &udFactoryMake<OrvaneUDKeyDAWRemote>;
    default: return nullptr;
    }
}

// Replacements the tests install; null: the kind's own class.
OrvaneUDKeyFactory::MakeFunc g_udFactoryMakers[kUdFactoryKinds + 1] = {};

// The kind indexes the array unchecked, so callers must keep it within 1 to 21, as create and
// setMaker do.
OrvaneUDKeyFactory::MakeFunc udFactoryMaker(unsigned int kind) {
    return g_udFactoryMakers[kind] != nullptr ? g_udFactoryMakers[kind] : udFactoryOwnMaker(kind);
}

int udFactoryBusCount(int category) {
    switch (category) {
    case OrvaneChInfo::CH_CAT_AUX: return OrvaneChInfo::getAUXChNum(false);
    case OrvaneChInfo::CH_CAT_MATRIX: return OrvaneChInfo::getMatrixChNum(false);
    case OrvaneChInfo::CH_CAT_FX_BUS: return OrvaneChInfo::getFXBusChNum(false);
    default: return 0;
    }
}

QString udFactoryText(const KVariant& value) {
    // A value of another type, or one without characters to read, becomes a null QString, which
    // matches no row.
    return value.getType() == kUdFactoryTextKind && value.toString() != nullptr ? QString::fromUtf8(value.toString())
                                                                                : QString();
}

}  // namespace

kerr_t OrvaneUDKeyFactory::makeItemInfoTable() {
    if (g_udFactoryTableMade) return 0;
    std::vector<ItemInfo>& table = udFactoryTable();
    for (const UdFactoryFixedRow& r : kUdFactoryFixedRows) table.push_back({r.function, r.parameter1, r.kind, r.subId});
    for (const auto& bus : kUdFactoryBusRows) {
        if (!OrvaneChInfo(bus.category, 0, false).isValid()) continue;
        const int count = udFactoryBusCount(bus.category);
        // Parameter1 is the packed channel number as decimal text, not a name. The sub id counts
        // on from the first: id 2 in the row starting at 17 gets 19, which OrvaneUDKeySendsOnFader
        // turns back into matrix index 2.
        for (int id = 0; id < count; ++id)
            table.push_back({"SENDS ON FADER", std::to_string(OrvaneChInfo(bus.category, id, false).toData()), 20,
                             (unsigned int)id + bus.firstSubId});
    }
    // Never cleared, so the bus counts are read once and must already be right at the first
    // lookup.
    g_udFactoryTableMade = true;
    return 0;
}

const std::vector<OrvaneUDKeyFactory::ItemInfo>& OrvaneUDKeyFactory::itemInfoTable() {
    (void)makeItemInfoTable();
    return udFactoryTable();
}

const OrvaneUDKeyFactory::ItemInfo* OrvaneUDKeyFactory::findItem(const QString& function, const QString& parameter1) {
    const std::string f = function.toStdString(), p1 = parameter1.toStdString();
    for (const ItemInfo& row : itemInfoTable())
        if (row.function == f && row.parameter1 == p1) return &row;
    return nullptr;
}

OrvaneUDKeyFactory::MakeFunc OrvaneUDKeyFactory::setMaker(unsigned int kind, MakeFunc make) {
    if (kind < 1 || kind > kUdFactoryKinds) return nullptr;
    // This is the maker in effect, the kind's own one if no replacement was installed, so passing
    // it back in restores the earlier behaviour. Null is answered only for a kind out of range.
    MakeFunc previous = udFactoryMaker(kind);
    g_udFactoryMakers[kind] = make;
    return previous;
}

OrvaneUDKey* OrvaneUDKeyFactory::create(ModelFramework::IModelDataCollection* collection, const UIWidgets::PanelId& id,
                                        const KVariant& function, const KVariant& parameter1) {
    const ItemInfo* row = findItem(udFactoryText(function), udFactoryText(parameter1));
    if (row == nullptr || row->kind < 1 || row->kind > kUdFactoryKinds) return nullptr;
    return build(collection, id, *row, DAW_ITEM_COUNT);
}

OrvaneUDKey* OrvaneUDKeyFactory::createDAWItem(ModelFramework::IModelDataCollection* collection,
                                               const UIWidgets::PanelId& id, unsigned int item) {
    const ItemInfo* row = findItem(QStringLiteral("DAW REMOTE"), QStringLiteral("TRANSPORT"));
    // An item of 11 or more must stop here: build would take it for a normal key and leave DAW
    // mode off.
    return row != nullptr && item < DAW_ITEM_COUNT ? build(collection, id, *row, item) : nullptr;
}

OrvaneUDKey* OrvaneUDKeyFactory::build(ModelFramework::IModelDataCollection* collection, const UIWidgets::PanelId& id,
                                       const ItemInfo& row, unsigned int dawItem) {
    MakeFunc make = udFactoryMaker(row.kind);
    OrvaneUDKey* key = make != nullptr ? make(id, row.subId) : nullptr;
    if (key == nullptr) return nullptr;
    // Runs before the collection is attached and before initialize, so an isValid cannot count on
    // an observed parameter; OrvaneUDKeyChOn, for one, judges by its channel text.
    if (!key->isValid()) {
        delete key;
        return nullptr;
    }
    (void)key->setModelDataCollection(collection);
    // The cast gives null when setMaker has put another class behind kind 21; such a key skips DAW
    // mode and is still initialised.
    if (dawItem < DAW_ITEM_COUNT)
        if (OrvaneUDKeyDAWRemote* daw = dynamic_cast<OrvaneUDKeyDAWRemote*>(key))
            (void)daw->setDAWMode(true, (DAWREMOTEONLY_UDKEY_CMD)dawItem);
    (void)key->initialize();
    // A failure of initialize is not passed on: an effect key with an unknown name, for example,
    // is still returned.
    return key;
}

}  // namespace ORVANE
