// The expression objects of one user of the kind table (the GUI root, the
// panel control surface, the remote-control mapping, the channel-names
// facade) and their registration by kind id. Each user keeps one instance
// with static lifetime.
#ifndef EXPRESSION_EXPRESSIONKINDTABLE_H
#define EXPRESSION_EXPRESSIONKINDTABLE_H

#include "Expression/DelayTimeExpressions.h"
#include "Expression/DynamicsExpressions.h"
#include "Expression/IExpressionCollection.h"
#include "Expression/LevelExpressions.h"
#include "Expression/StringTableKinds.h"

namespace Expression {

class ExpressionKindTable {
public:
    static constexpr uint32_t kLastKind = 45;  // the GUI root registers them all

    ExpressionKindTable();
    ExpressionKindTable(const ExpressionKindTable&) = delete;
    ExpressionKindTable& operator=(const ExpressionKindTable&) = delete;

    // Registers kinds 0 to lastKind in order. kind17 replaces the PEQ Q
    // expression under kind 17 when given (the panel surface's PEQ type).
    // The first failing add is answered; the kinds before it stay.
    kerr_t registerKinds(IExpressionCollection& collection, uint32_t lastKind = kLastKind,
                         const IExpression* kind17 = nullptr) const;
    const IExpression* kind(uint32_t id) const;

    DefaultExpression defaultExpression{30, 330};
    ABSelectExpression abSelect;
    AnalogInputGainExpression analogInputGain;
    BusTypeExpression busType;
    ChannelColorExpression channelColor;
    ChannelGainExpression channelGain;
    DelayTimeExpression delayTime;
    DimmerLevelExpression dimmerLevel;
    DynamicsQXCompAttackExpression qxCompAttack;
    DynamicsDecayExpression decay;
    DynamicsDeEsserFilterTypeExpression deEsserFilterType;
    FrequencyExpression frequency{0, FrequencyExpression::kTableCount};
    DynamicsGainExpression dynamicsGain;
    DynamicsHoldExpression hold;
    DynamicsKeyinSourceExpression keyinSource;
    DynamicsKeyinSurroundLinkExpression keyinSurroundLink;
    DynamicsKneeExpression knee;
    DynamicsRangeExpression range{0, DynamicsRangeExpression::kRangeTableCount};
    DynamicsQXCompRatioExpression qxCompRatio;
    DynamicsQXCompReleaseExpression qxCompRelease;
    DynamicsThresholdExpression threshold;
    DynamicsTypeExpression dynamicsType;
    GateAttackExpression gateAttack;
    SlopeExpression slope{0, 4};
    IconNameExpression iconName;
    LevelExpression level;
    MSDecodeSideGainExpression msDecodeSideGain;
    OnOffExpression onOff;
    PanExpression pan;
    PanModeExpression panMode;
    PatchPointExpression patchPoint;
    PEQGainExpression peqGain;
    PEQInputLevelExpression peqInputLevel;
    PEQQExpression peqQ;
    PEQTypeExpression peqType;
    RelationExpression relation;
    SignalStereoInputTypeExpression signalStereoInputType;
    SignalTypeExpression signalType;
    StringTableExpression noTable{nullptr, 0, 30, 330};
    AutoMixerWeightExpression autoMixerWeight;
    FadeTimeExpression fadeTime;

    // Constructed beside the table but registered under no kind.
    DynamicsClassicCompAttackExpression classicCompAttack;
    DynamicsClassicCompRatioExpression classicCompRatio;
    DynamicsClassicCompReleaseExpression classicCompRelease;
    DynamicsDeEsserFrequencyExpression deEsserFrequency;
    DynamicsDeEsserQFExpression deEsserQ;

private:
    const IExpression* m_Kinds[kLastKind + 1];
};

}  // namespace Expression

#endif
