// The named text-table kinds: each supplies only its table of names (the
// channel colour also its colour word). Knob travel 30 to 330 degrees.
#ifndef EXPRESSION_STRINGTABLEKINDS_H
#define EXPRESSION_STRINGTABLEKINDS_H

#include "Expression/StringTableExpression.h"

namespace Expression {

// Adds no fields and overrides nothing, so behaviour comes entirely from the base class and the
// table given to it. The constructor takes no arguments, which makes two objects of this class
// interchangeable. The other kinds here follow the same pattern, apart from the colour.
class ABSelectExpression : public StringTableExpression {
public:
    ABSelectExpression();
};

class BusTypeExpression : public StringTableExpression {
public:
    BusTypeExpression();
};

class DynamicsDeEsserFilterTypeExpression : public StringTableExpression {
public:
    DynamicsDeEsserFilterTypeExpression();
};

class DynamicsKeyinSurroundLinkExpression : public StringTableExpression {
public:
    DynamicsKeyinSurroundLinkExpression();
};

class DynamicsKneeExpression : public StringTableExpression {
public:
    DynamicsKneeExpression();
};

class DynamicsTypeExpression : public StringTableExpression {
public:
    DynamicsTypeExpression();
};

class PEQTypeExpression : public StringTableExpression {
public:
    PEQTypeExpression();
};

class PanModeExpression : public StringTableExpression {
public:
    PanModeExpression();
};

class SignalStereoInputTypeExpression : public StringTableExpression {
public:
    SignalStereoInputTypeExpression();
};

class SignalTypeExpression : public StringTableExpression {
public:
    SignalTypeExpression();
};

// The one kind here with an override, because its names must also yield a colour word.
class ChannelColorExpression : public StringTableExpression {
public:
    ChannelColorExpression();
    // Expects the value as a name, not a row index. Returns EXPR_OK in every case and sets the
    // colour to 0 when the name is unknown.
    kerr_t toColor(ColorFormat& colour, const KVariant& value) const override;
};

class DynamicsKeyinSourceExpression : public StringTableExpression {
public:
    DynamicsKeyinSourceExpression();
};

class EffectTypeExpression : public StringTableExpression {
public:
    EffectTypeExpression();
};

// With 56 rows the valid indexes run from 0 to 55.
class IconNameExpression : public StringTableExpression {
public:
    IconNameExpression();
};

}  // namespace Expression

#endif
