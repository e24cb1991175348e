// The effect vocabulary: the 18 built-in effect types with their display
// and short names and icons, the plug-in names the store keeps for a slot
// (the one table of the effect-type expression), and the address of a
// slot's plug-in name. Static members only; GUI thread.
#ifndef ORVANEGUI_COMMON_EFFECTTYPE_H
#define ORVANEGUI_COMMON_EFFECTTYPE_H

#include <stdint.h>

#include <QMetaType>
#include <QString>

#include "Expression/StringTableKinds.h"
#include "klib/klib_status.h"

namespace ORVANE {

class EffectType {
public:
    // Values above 17 are no effect type.
    enum TypeEnum : int32_t {
        REV_HD_HALL = 0,
        REV_HD_ROOM,
        REV_HD_PLATE,
        REV_Q5_HALL,
        REV_Q5_ROOM,
        REV_Q5_PLATE,
        EARLY_REF,
        GATE_REVERB,
        MONO_DELAY,
        STEREO_DELAY,
        DELAY_LCR,
        ECHO,
        PING_PONG_DELAY,
        CHORUS,
        FLANGE,
        SYMPHONIC,
        PHASER,
        DUAL_PITCH,
        TYPE_NUM = 18,
        TYPE_NONE = 19,
    };
    enum KindEnum : uint32_t { KIND_FX1 = 0, KIND_FX2 = 1, KIND_INS_FX = 2, KIND_FX = 3 };

    struct ConvertTable {
        TypeEnum type;
        const char* name;
        const char* shortName;
        const char* icon;
        const char* handledIcon;
    };

    // Empty for a type above 17.
    static QString getEffectName(TypeEnum type);
    static QString getEffectNameShort(TypeEnum type);
    static const char* getEffectIconImage(TypeEnum type, bool handled);
    // The plug-in name, from the expression's table; null above 17.
    static QString getInternalEffectName(TypeEnum type);
    // The type whose plug-in name equals name ignoring case; TYPE_NONE.
    static TypeEnum getEffectType(const QString& name);
    // "/FX/#FX/Param:0/PluginName:0" for the slot; 0x80000000 (address
    // unchanged) for a kind above 3.
    static kerr_t generateEffectNameAddress(KindEnum kind, unsigned int index, QString& address);

    // The one source of the plug-in names. Built on first use, so a caller
    // running during another file's static initialisation still meets it
    // built.
    static const Expression::EffectTypeExpression& m_expression();

    // The frame marking the selected key of the effect-type selector, and
    // the border its nine parts are cut with.
    static const char* const pSelectedBar;
    static constexpr int SelectedFrameBorder = 3;

    EffectType() = delete;
};

// The type's row; null above 17.
const EffectType::ConvertTable* getConvertTable(EffectType::TypeEnum type);

}  // namespace ORVANE

// The pages keep a slot's type in their view memory.
Q_DECLARE_METATYPE(ORVANE::EffectType::TypeEnum)
// The effect kind travels in view options ("_FX_KIND").
Q_DECLARE_METATYPE(ORVANE::EffectType::KindEnum)

#endif
