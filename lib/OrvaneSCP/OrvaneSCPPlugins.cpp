/*
 * Supplies the value expressions by kind number, access to the facades and the data of named
 * events. getExpressionCollection fills one shared collection from kScpExpressionTable on its
 * first call and returns the same object from then on. The facade wrapper forwards to the
 * collection it holds and answers with 0 or nullptr when it has none. The expressions and event
 * items are static objects, so callers must not free them.
 */
#include "OrvaneSCP/OrvaneSCPPlugins.h"

#include <mutex>

#include "Expression/DefaultExpression.h"
#include "Expression/DelayTimeExpressions.h"
#include "Expression/DynamicsExpressions.h"
#include "Expression/LevelExpressions.h"
#include "Expression/StringTableExpression.h"
#include "Expression/StringTableKinds.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"

namespace ORVANE {

namespace {

// The expressions by kind; several kinds share one object.
Expression::DefaultExpression scpExprDefault(30, 330);
Expression::ABSelectExpression scpExprABSelect;
Expression::AnalogInputGainExpression scpExprAnalogInputGain;
Expression::BusTypeExpression scpExprBusType;
Expression::ChannelColorExpression scpExprChannelColor;
Expression::ChannelGainExpression scpExprChannelGain;
Expression::DelayTimeExpression scpExprDelayTime;
Expression::DimmerLevelExpression scpExprDimmerLevel;
Expression::DynamicsQXCompAttackExpression scpExprQXCompAttack;
Expression::DynamicsDecayExpression scpExprDecay;
Expression::DynamicsDeEsserFilterTypeExpression scpExprDeEsserFilterType;
// Entered under kinds 11, 24, 28 and 35, so a change of its arguments reaches all four.
Expression::FrequencyExpression scpExprFrequency(0, 121);
Expression::DynamicsGainExpression scpExprDynamicsGain;
Expression::DynamicsHoldExpression scpExprHold;
Expression::DynamicsKeyinSourceExpression scpExprKeyinSource;
Expression::DynamicsKeyinSurroundLinkExpression scpExprKeyinSurroundLink;
Expression::DynamicsKneeExpression scpExprKnee;
Expression::PEQQExpression scpExprPEQQ;
Expression::DynamicsRangeExpression scpExprRange(0, 74);
Expression::DynamicsQXCompRatioExpression scpExprQXCompRatio;
Expression::DynamicsQXCompReleaseExpression scpExprQXCompRelease;
Expression::DynamicsThresholdExpression scpExprThreshold;
Expression::DynamicsTypeExpression scpExprDynamicsType;
Expression::GateAttackExpression scpExprGateAttack;
Expression::SlopeExpression scpExprSlope(0, 4);
Expression::IconNameExpression scpExprIconName;
Expression::LevelExpression scpExprLevel;
Expression::MSDecodeSideGainExpression scpExprMSDecodeSideGain;
Expression::OnOffExpression scpExprOnOff;
Expression::PanExpression scpExprPan;
Expression::PanModeExpression scpExprPanMode;
Expression::PatchPointExpression scpExprPatchPoint;
Expression::PEQGainExpression scpExprPEQGain;
Expression::PEQInputLevelExpression scpExprPEQInputLevel;
Expression::PEQTypeExpression scpExprPEQType;
Expression::RelationExpression scpExprRelation;
Expression::SignalStereoInputTypeExpression scpExprSignalStereoInputType;
Expression::SignalTypeExpression scpExprSignalType;
Expression::StringTableExpression scpExprStringTable(nullptr, 0, 30, 330);
Expression::AutoMixerWeightExpression scpExprAutoMixerWeight;
// Built with the others and entered under no kind.
Expression::DynamicsClassicCompAttackExpression scpExprClassicCompAttack;
Expression::DynamicsClassicCompRatioExpression scpExprClassicCompRatio;
Expression::DynamicsClassicCompReleaseExpression scpExprClassicCompRelease;
Expression::DynamicsDeEsserFrequencyExpression scpExprDeEsserFrequency;
Expression::DynamicsDeEsserQFExpression scpExprDeEsserQF;

struct ScpExpressionPair {
    uint32_t kind;
    const Expression::IExpression* expression;
};

// Kinds run from 0 to 44 without a gap, one row each. The number is what add receives, not the
// position in the table, so a row may move but its number has to stay.
const ScpExpressionPair kScpExpressionTable[] = {
    {0, &scpExprDefault},
    {1, &scpExprABSelect},
    {2, &scpExprAnalogInputGain},
    {3, &scpExprBusType},
    {4, &scpExprChannelColor},
    {5, &scpExprChannelGain},
    {6, &scpExprDelayTime},
    {7, &scpExprDimmerLevel},
    {8, &scpExprQXCompAttack},
    {9, &scpExprDecay},
    {10, &scpExprDeEsserFilterType},
    {11, &scpExprFrequency},
    {12, &scpExprDynamicsGain},
    {13, &scpExprHold},
    {14, &scpExprKeyinSource},
    {15, &scpExprKeyinSurroundLink},
    {16, &scpExprKnee},
    {17, &scpExprPEQQ},
    {18, &scpExprRange},
    {19, &scpExprQXCompRatio},
    {20, &scpExprQXCompRelease},
    {21, &scpExprThreshold},
    {22, &scpExprDynamicsType},
    {23, &scpExprGateAttack},
    {24, &scpExprFrequency},
    {25, &scpExprSlope},
    {26, &scpExprIconName},
    {27, &scpExprLevel},
    {28, &scpExprFrequency},
    {29, &scpExprSlope},
    {30, &scpExprMSDecodeSideGain},
    {31, &scpExprOnOff},
    {32, &scpExprPan},
    {33, &scpExprPanMode},
    {34, &scpExprPatchPoint},
    {35, &scpExprFrequency},
    {36, &scpExprPEQGain},
    {37, &scpExprPEQInputLevel},
    {38, &scpExprPEQQ},
    {39, &scpExprPEQType},
    {40, &scpExprRelation},
    {41, &scpExprSignalStereoInputType},
    {42, &scpExprSignalType},
    {43, &scpExprStringTable},
    {44, &scpExprAutoMixerWeight},
};

// Built on the first call, so it exists even when a static initialiser elsewhere asks for it.
Expression::ExpressionCollection& scpExpressionCollection() {
    static Expression::ExpressionCollection collection;
    return collection;
}

// Ignores the case of A to Z, so "mixer:kmdp/unicast" finds "MIXER:KMDP/Unicast"; other characters
// must be equal as they stand. wanted must not be null and has to end in a zero.
bool scpEventNameEquals(const SCP::ScpString& name, const wchar_t* wanted) {
    uint32_t i = 0;
    for (; wanted[i] != L'\0'; ++i) {
        // name ran out first: a mere prefix of wanted is no match.
        if (i >= name.size()) return false;
        unsigned int a = name[i].get();
        unsigned int b = (unsigned int)wanted[i];
        // 'A' (65) becomes 65 + 32 = 97, 'a'. Both sides are folded, so the table may be written
        // in either case.
        if (a >= 'A' && a <= 'Z') a += 'a' - 'A';
        if (b >= 'A' && b <= 'Z') b += 'a' - 'A';
        if (a != b) return false;
    }
    // The reverse case: "MIXER:KMDP/Multicast2" agrees for 20 characters but has 21, so it is no
    // match.
    return i == name.size();
}

}  // namespace

Expression::ExpressionCollection* getExpressionCollection() {
    // Both server threads may ask first; the table goes in once.
    static std::once_flag filled;
    // A second thread arriving here waits until the fill is done, so it does not get a half-filled
    // collection.
    std::call_once(filled, [] {
        for (const ScpExpressionPair& p : kScpExpressionTable)
            (void)scpExpressionCollection().add(p.kind, p.expression);
    });
    return &scpExpressionCollection();
}

// Without a collection the count is 0, so a loop over the facades does nothing; with one it is the
// constant FACADE_NUM, and the collection is not asked.
uint32_t OrvaneSCPFacadeCollectionWrapper::getFacadeNum() { return m_pCollection != nullptr ? FACADE_NUM : 0; }

DeviceControl::IFacade* OrvaneSCPFacadeCollectionWrapper::getFacade(uint32_t index) {
    return m_pCollection != nullptr ? m_pCollection->getFacade(index) : nullptr;
}

const char* OrvaneSCPFacadeCollectionWrapper::getFacadeName(uint32_t index) {
    return m_pCollection != nullptr ? m_pCollection->getFacadeName(index) : nullptr;
}

// Returns a pointer into the static table, valid until the program ends, or nullptr for an unknown
// name.
const SCPEventDataItem* OrvaneSCPEventDataTable::getEventDataItem(const SCP::ScpString& name) {
    // EVENT_NUM must equal the number of rows: a spare entry would have a null name, which
    // scpEventNameEquals would read.
    static const SCPEventDataItem items[EVENT_NUM] = {
        {L"MIXER:Lib/Scene/RecallInc", EVENT_SCENE_RECALL_INC, 0, 0},
        {L"MIXER:Lib/Scene/RecallDec", EVENT_SCENE_RECALL_DEC, 0, 0},
        {L"MIXER:KMDP/Multicast", EVENT_KMDP_MULTICAST, 4, 0},
        {L"MIXER:KMDP/Unicast", EVENT_KMDP_UNICAST, 5, 0},
    };
    for (const SCPEventDataItem& item : items)
        if (scpEventNameEquals(name, item.name)) return &item;
    return nullptr;
}

}  // namespace ORVANE
