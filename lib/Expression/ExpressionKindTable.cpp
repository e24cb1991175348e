/*
 * Owns one object of each expression kind and maps kind ids to them through an array of pointers
 * into the same instance. registerKinds hands those pointers to a collection, so the table must
 * outlive every collection it fills.
 */
#include "Expression/ExpressionKindTable.h"

namespace Expression {

// The position in this list is the kind id, so an entry inserted or moved shifts the ids behind
// it. Some objects serve several ids: frequency stands at 11, 24, 28 and 35, slope at 25 and 29.
ExpressionKindTable::ExpressionKindTable()
    : m_Kinds{&defaultExpression,
              &abSelect,
              &analogInputGain,
              &busType,
              &channelColor,
              &channelGain,
              &delayTime,
              &dimmerLevel,
              &qxCompAttack,
              &decay,
              &deEsserFilterType,
              &frequency,  // 11
              &dynamicsGain,
              &hold,
              &keyinSource,
              &keyinSurroundLink,
              &knee,
              &peqQ,  // 17, the object of kind 38
              &range,
              &qxCompRatio,
              &qxCompRelease,
              &threshold,
              &dynamicsType,
              &gateAttack,
              &frequency,  // 24
              &slope,      // 25
              &iconName,
              &level,
              &frequency,  // 28
              &slope,      // 29
              &msDecodeSideGain,
              &onOff,
              &pan,
              &panMode,
              &patchPoint,
              &frequency,  // 35
              &peqGain,
              &peqInputLevel,
              &peqQ,  // 38
              &peqType,
              &relation,
              &signalStereoInputType,
              &signalType,
              &noTable,
              &autoMixerWeight,
              &fadeTime} {}

const IExpression* ExpressionKindTable::kind(uint32_t id) const { return id <= kLastKind ? m_Kinds[id] : nullptr; }

kerr_t ExpressionKindTable::registerKinds(IExpressionCollection& collection, uint32_t lastKind,
                                          const IExpression* kind17) const {
    // A larger id is cut to the last kind, which keeps the loop inside m_Kinds.
    if (lastKind > kLastKind) lastKind = kLastKind;
    for (uint32_t id = 0; id <= lastKind; ++id) {
        // The replacement affects this registration only; kind(17) still answers the PEQ Q object.
        const IExpression* e = id == 17 && kind17 != nullptr ? kind17 : m_Kinds[id];
        const kerr_t status = collection.add(id, e);
        if (status != EXPR_OK) return status;
    }
    return EXPR_OK;
}

}  // namespace Expression
