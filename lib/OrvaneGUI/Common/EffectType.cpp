#include "OrvaneGUI/Common/EffectType.h"

namespace ORVANE {

namespace {

const EffectType::ConvertTable kEffectTypeTable[EffectType::TYPE_NUM] = {
    {EffectType::REV_HD_HALL, "REV HD HALL", "REV"},
    {EffectType::REV_HD_ROOM, "REV HD ROOM", "REV"},
    {EffectType::REV_HD_PLATE, "REV HD PLATE", "REV"},
    {EffectType::REV_Q5_HALL, "REV Q5 HALL", "REV"},
    {EffectType::REV_Q5_ROOM, "REV Q5 ROOM", "REV"},
    {EffectType::REV_Q5_PLATE, "REV Q5 PLATE", "REV"},
    {EffectType::EARLY_REF, "EARLY REF", "ER"},
    {EffectType::GATE_REVERB, "GATE REVERB", "ER"},
    {EffectType::MONO_DELAY, "MONO DELAY", "DLY"},
    {EffectType::STEREO_DELAY, "STEREO DELAY", "DLY"},
    {EffectType::DELAY_LCR, "DELAY LCR", "DLY"},
    {EffectType::ECHO, "ECHO", "DLY"},
    {EffectType::PING_PONG_DELAY, "PING PONG DELAY", "DLY"},
    {EffectType::CHORUS, "CHORUS", "CHO"},
    {EffectType::FLANGE, "FLANGE", "FLG"},
    {EffectType::SYMPHONIC, "SYMPHONIC", "SYM"},
    {EffectType::PHASER, "PHASER", "PHA"},
    {EffectType::DUAL_PITCH, "DUAL PITCH", "PITCH"},
};
// The store's plug-in names fit this buffer with their end.
const uint32_t kPluginNameBuffer = 33;

}  // namespace

const Expression::EffectTypeExpression EffectType::m_expression;

const EffectType::ConvertTable* getConvertTable(EffectType::TypeEnum type) {
    return type >= 0 && type < EffectType::TYPE_NUM ? &kEffectTypeTable[type] : nullptr;
}

QString EffectType::getEffectNameShort(TypeEnum type) {
    const ConvertTable* row = getConvertTable(type);
    return row != nullptr ? QString::fromLatin1(row->shortName) : QString();
}

EffectType::TypeEnum EffectType::getEffectType(const QString& name) {
    uint32_t count = 0, longest = 0;
    if (m_expression.getTableNum(count, &longest, 1) < 0 || longest >= kPluginNameBuffer || count == 0)
        return TYPE_NONE;
    for (uint32_t row = 0; row < count; ++row) {
        char text[kPluginNameBuffer] = {};
        uint32_t length = 0;
        if (m_expression.getTableText(text, length, sizeof text, row, 1) < 0 || length == 0) continue;
        if (name.compare(QString::fromLatin1(text, (int)length), Qt::CaseInsensitive) == 0) return (TypeEnum)row;
    }
    return TYPE_NONE;
}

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
