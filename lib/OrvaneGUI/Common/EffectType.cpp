/*
 * Answers questions about an effect type from two sources: a constant table for display names,
 * short names and icons, and the plug-in names, read from the expression on first use and then
 * cached. Both are indexed by the numeric type, so their row order has to match the enum. The
 * cached names serve both directions, type to plug-in name and name to type. A separate function
 * builds the address under which a slot's plug-in name is found.
 */
#include "OrvaneGUI/Common/EffectType.h"

namespace ORVANE {

namespace {

// Lookup goes by position, and the type stored in a row is not compared with the index. A row out
// of order would give another effect's name and icon without any error.
const EffectType::ConvertTable kEffectTypeTable[EffectType::TYPE_NUM] = {
    {EffectType::REV_HD_HALL, "REV HD HALL", "REV", ":/FX/Fx_icon_revhdhall", ":/FX/Fx_icon_revhdhall_handled"},
    {EffectType::REV_HD_ROOM, "REV HD ROOM", "REV", ":/FX/Fx_icon_revhdroom", ":/FX/Fx_icon_revhdroom_handled"},
    {EffectType::REV_HD_PLATE, "REV HD PLATE", "REV", ":/FX/Fx_icon_revhdplate", ":/FX/Fx_icon_revhdplate_handled"},
    {EffectType::REV_Q5_HALL, "REV Q5 HALL", "REV", ":/FX/Fx_icon_revq5hall", ":/FX/Fx_icon_revq5hall_handled"},
    {EffectType::REV_Q5_ROOM, "REV Q5 ROOM", "REV", ":/FX/Fx_icon_revq5room", ":/FX/Fx_icon_revq5room_handled"},
    {EffectType::REV_Q5_PLATE, "REV Q5 PLATE", "REV", ":/FX/Fx_icon_revq5plate", ":/FX/Fx_icon_revq5plate_handled"},
    {EffectType::EARLY_REF, "EARLY REF", "ER", ":/FX/FX_icon_ref", ":/FX/FX_icon_ref_handled"},
    {EffectType::GATE_REVERB, "GATE REVERB", "ER", ":/FX/FX_icon_gaterev", ":/FX/FX_icon_gaterev_handled"},
    {EffectType::MONO_DELAY, "MONO DELAY", "DLY", ":/FX/FX_icon_monodelay", ":/FX/FX_icon_monodelay_handled"},
    {EffectType::STEREO_DELAY, "STEREO DELAY", "DLY", ":/FX/FX_icon_stereodelay", ":/FX/FX_icon_stereodelay_handled"},
    {EffectType::DELAY_LCR, "DELAY LCR", "DLY", ":/FX/FX_icon_delaylcr", ":/FX/FX_icon_delaylcr_handled"},
    {EffectType::ECHO, "ECHO", "DLY", ":/FX/FX_icon_echo", ":/FX/FX_icon_echo_handled"},
    {EffectType::PING_PONG_DELAY, "PING PONG DELAY", "DLY", ":/FX/FX_icon_pingpongdelay", ":/FX/FX_icon_pingpongdelay_handled"},
    {EffectType::CHORUS, "CHORUS", "CHO", ":/FX/FX_icon_chorus", ":/FX/FX_icon_chorus_handled"},
    {EffectType::FLANGE, "FLANGE", "FLG", ":/FX/FX_icon_franger", ":/FX/FX_icon_franger_handled"},
    {EffectType::SYMPHONIC, "SYMPHONIC", "SYM", ":/FX/FX_icon_symphonic", ":/FX/FX_icon_symphonic_handled"},
    {EffectType::PHASER, "PHASER", "PHA", ":/FX/FX_icon_phaser", ":/FX/FX_icon_phaser_handled"},
    {EffectType::DUAL_PITCH, "DUAL PITCH", "PITCH", ":/FX/FX_icon_dualpitch", ":/FX/FX_icon_dualpitch_handled"},
};
// The store's plug-in names fit this buffer with their end.
const uint32_t kPluginNameBuffer = 33;

// The plug-in names read once from the expression, by type; a row it
// cannot give stays null and matches nothing.
struct PluginNames {
    PluginNames() {
        const Expression::EffectTypeExpression& e = EffectType::m_expression();
        uint32_t longest = 0;
        // A longest name of 32 still fits with its end mark; at 33 or more, or on an error, the
        // count becomes 0 and all lookups by plug-in name come back empty.
        if (e.getTableNum(count, &longest, 1) < 0 || longest >= kPluginNameBuffer) count = 0;
        // Keeps the loop below inside names[], whatever number of rows the expression reports.
        if (count > EffectType::TYPE_NUM) count = EffectType::TYPE_NUM;
        for (uint32_t row = 0; row < count; ++row) {
            char text[kPluginNameBuffer] = {};
            uint32_t length = 0;
            if (e.getTableText(text, length, sizeof text, row, 1) < 0 || length == 0) continue;
            names[row] = QString::fromLatin1(text, (int)length);
        }
    }
    uint32_t count = 0;
    QString names[EffectType::TYPE_NUM];
};

// Read once for the whole run, so a later change in the expression's table would not be seen here.
const PluginNames& pluginNames() {
    static const PluginNames names;
    return names;
}

}  // namespace

const char* const EffectType::pSelectedBar = ":/FX/FX_bar_selected";

const Expression::EffectTypeExpression& EffectType::m_expression() {
    static const Expression::EffectTypeExpression expression;
    return expression;
}

// The shared range check for the display name, the short name and the icon; null tells the caller
// that the type has no row.
const EffectType::ConvertTable* getConvertTable(EffectType::TypeEnum type) {
    return type >= 0 && type < EffectType::TYPE_NUM ? &kEffectTypeTable[type] : nullptr;
}

QString EffectType::getEffectName(TypeEnum type) {
    const ConvertTable* row = getConvertTable(type);
    return row != nullptr ? QString::fromLatin1(row->name) : QString();
}

const char* EffectType::getEffectIconImage(TypeEnum type, bool handled) {
    const ConvertTable* row = getConvertTable(type);
    // An unknown type gives an empty string here, not null, so the result can be used as a C
    // string without a check.
    if (row == nullptr) return "";
    return handled ? row->handledIcon : row->icon;
}

QString EffectType::getInternalEffectName(TypeEnum type) {
    if (type < 0 || type >= TYPE_NUM) return QString();
    const PluginNames& p = pluginNames();
    // The expression may hold fewer rows than there are types; a type beyond its count yields a
    // null string.
    return (uint32_t)type < p.count ? p.names[type] : QString();
}

QString EffectType::getEffectNameShort(TypeEnum type) {
    const ConvertTable* row = getConvertTable(type);
    return row != nullptr ? QString::fromLatin1(row->shortName) : QString();
}

EffectType::TypeEnum EffectType::getEffectType(const QString& name) {
    const PluginNames& p = pluginNames();
    for (uint32_t row = 0; row < p.count; ++row) {
        // Qt compares a null string as equal to an empty one, so without the isNull() test an
        // empty name would match a row that could not be read. Case is ignored, and the first
        // match wins.
        if (!p.names[row].isNull() && name.compare(p.names[row], Qt::CaseInsensitive) == 0) return (TypeEnum)row;
    }
    return TYPE_NONE;
}

// Builds the address by putting the slot into a template: KIND_INS_FX with index 3 gives
// "/FX/InsFX:3/Param:0/PluginName:0". For KIND_FX1 and KIND_FX2 the number is the kind's own value
// and `index` is ignored. An unknown kind returns an error and leaves `address` untouched.
kerr_t EffectType::generateEffectNameAddress(KindEnum kind, unsigned int index, QString& address) {
    QString slot;
    switch (kind) {
    case KIND_FX1:
    case KIND_FX2: slot = QStringLiteral("FX:%1").arg((unsigned)kind); break;
    case KIND_INS_FX: slot = QStringLiteral("InsFX:%1").arg(index); break;
    case KIND_FX: slot = QStringLiteral("FX:%1").arg(index); break;
    default: return (kerr_t)0x80000000;
    }
    address = QStringLiteral("/FX/#FX/Param:0/PluginName:0");
    address.replace(QStringLiteral("#FX"), slot, Qt::CaseSensitive);
    return 0;
}

}  // namespace ORVANE
