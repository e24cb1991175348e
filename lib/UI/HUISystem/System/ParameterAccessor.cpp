/*
 * Carries parameter values both ways between model data and panel units. A read takes the value,
 * its origin and where needed its attributes from the model data, then hands them to the
 * expression or to integer arithmetic between minimum and maximum. A write runs the other way: the
 * attributes turn the panel quantity into a value, which goes to setValue with an origin byte.
 * Failed writes return ERR before the model is touched, while failed numeric reads fall back to 0.
 * AttributeCache is the one part that keeps state, and it replaces the attribute reads for
 * repeated position writes.
 */
#include "UI/HUISystem/System/ParameterAccessor.h"

#include <string.h>

#include "UI/HUISystem/HUIResult.h"

namespace HUISYSTEM {

namespace {

// The single-precision result plus one half, truncated towards zero.
long long roundHalf(float x) { return (long long)((double)x + 0.5); }

int minimumOf(const Expression::PrmAttribute& a) { return a.minimum.toInt32(); }
int maximumOf(const Expression::PrmAttribute& a) { return a.maximum.toInt32(); }

}  // namespace

// The common read behind the conversions. Outputs are reset before the null test, so a caller may
// pass null data and still get default attributes, a false flag and origin 0. The invalid value
// returned then is not an error code, which is why callers test the data themselves.
KVariant ParameterAccessor::getModelContents(Expression::PrmAttribute& attribute, bool& fromPanel,
                                             const IModelData* data, unsigned char* origin) {
    attribute = Expression::PrmAttribute();
    fromPanel = false;
    if (origin) *origin = 0;
    if (!data) return KVariant();
    attribute.minimum = data->minimumValue();
    attribute.maximum = data->maximumValue();
    attribute.defaultValue = data->defaultValue();
    // The step is not read from the datum; expressions see 1 for every parameter.
    attribute.step = KVariant(1);
    attribute.scale = data->scalingValue();
    unsigned char tag = 0;
    const KVariant v = data->value(false, &tag);
    fromPanel = tag == PANEL_ORIGIN;
    if (origin) *origin = tag;
    return v;
}

// Only the value and its origin: the attributes cost four more reads of
// the datum, and bank changes read many values.
KVariant ParameterAccessor::value(const IModelData* data, bool* fromPanel) {
    if (fromPanel) *fromPanel = false;
    if (!data) return KVariant();
    unsigned char tag = 0;
    const KVariant v = data->value(false, &tag);
    if (fromPanel) *fromPanel = tag == PANEL_ORIGIN;
    return v;
}

kerr_t ParameterAccessor::setValue(IModelData* data, const KVariant& value, unsigned char origin) {
    if (!data) return ERR;
    return data->setValue(value, origin);
}

// The null test follows the read on purpose: the flag and origin are then set even when the result
// is just the 0 for missing data.
unsigned int ParameterAccessor::position(const IModelData* data, const IExpression* expression, unsigned int steps,
                                         bool* fromPanel, unsigned char* origin) {
    Expression::PrmAttribute a;
    bool panel = false;
    const KVariant v = getModelContents(a, panel, data, origin);
    if (fromPanel) *fromPanel = panel;
    if (!data) return 0;
    return valueToPosition(v, a, expression, steps);
}

unsigned int ParameterAccessor::valueToPosition(const KVariant& v, const Expression::PrmAttribute& a,
                                                const IExpression* expression, unsigned int steps) {
    // With fewer than two steps there is no span to divide, and steps - 1 would reach 0 or wrap
    // around.
    if (steps < 2) return 0;
    if (expression) {
        uint32_t ratio = 0;
        return expression->toRatio(ratio, steps, v, a) < 0 ? 0 : ratio;
    }
    const int lo = minimumOf(a), hi = maximumOf(a);
    if (hi == lo) return 0;
    // Differences are taken in double because hi - lo can exceed the int range. With 0 to 127 over
    // 1024 steps, value 64 gives 1023 * 64 / 127 = 515.53, which rounds to 516. A value outside
    // the range ends on the first or last step.
    const long long p = roundHalf((float)(steps - 1) * (float)((double)v.toInt32() - lo) / (float)((double)hi - lo));
    return p < 0 ? 0 : p > (long long)steps - 1 ? steps - 1 : (unsigned int)p;
}

// Returns a pointer to the cache's own member, so its contents change with the next get for other
// data or a changed state, and with clear. The state is read before the attributes: if it changes
// in between, the stored state is already outdated and the next call reads again.
const Expression::PrmAttribute* ParameterAccessor::AttributeCache::get(IModelData* data) {
    if (!data) return nullptr;
    const unsigned int state = data->state();
    if (data == m_Data) {
        if (state == m_State) return &m_Attribute;
    } else {
        (void)data->lock();
        // Lets go of the previous data, after the new one has been locked. When only the state
        // changed, this branch is skipped, so there is one lock for the one unlock in clear.
        clear();
        m_Data = data;
    }
    m_State = state;
    bool panel = false;
    (void)getModelContents(m_Attribute, panel, data, nullptr);
    m_Nominal = data->nominalValue();
    return &m_Attribute;
}

// Forgets the pointer and the attributes first and gives up the hold last, working from a local
// copy. Calling it on an empty cache just resets the fields.
void ParameterAccessor::AttributeCache::clear() {
    IModelData* held = m_Data;
    m_Data = nullptr;
    m_Attribute = Expression::PrmAttribute();
    m_Nominal = KVariant();
    if (!held) return;
    (void)held->unlock();
    // Deleted only when nothing else uses it.
    (void)held->release();
}

// The inverse of valueToPosition. A position past the end counts as the last step, so it yields
// the maximum in the linear case. For -10 to 10 over 5 steps, position 1 gives -10 + 20 * 1 / 4 =
// -5, and position 9 is taken as 4 and gives 10.
kerr_t ParameterAccessor::attributeToValue(KVariant& out, const Expression::PrmAttribute& a,
                                           const IExpression* expression, unsigned int position, unsigned int steps) {
    if (steps < 2) return ERR;
    if (position >= steps) position = steps - 1;
    if (expression) return expression->fromRatio(out, position, steps, a) < 0 ? ERR : RES_NONE;
    const int lo = minimumOf(a), hi = maximumOf(a);
    out = KVariant((int)(lo + roundHalf((float)((double)hi - lo) * (float)position / (float)(steps - 1))));
    return RES_NONE;
}

kerr_t ParameterAccessor::positionToValue(KVariant& out, IModelData* data, const IExpression* expression,
                                          unsigned int position, unsigned int steps) {
    if (!data || steps < 2) return ERR;
    Expression::PrmAttribute a;
    bool panel = false;
    (void)getModelContents(a, panel, data, nullptr);
    return attributeToValue(out, a, expression, position, steps);
}

kerr_t ParameterAccessor::positionToValue(KVariant& out, AttributeCache& cache, IModelData* data,
                                          const IExpression* expression, unsigned int position, unsigned int steps) {
    const Expression::PrmAttribute* a = cache.get(data);
    if (!a) return ERR;
    return attributeToValue(out, *a, expression, position, steps);
}

// positionToValue refuses null data, so the pointer is known to be set when the write is reached.
kerr_t ParameterAccessor::setPosition(IModelData* data, const IExpression* expression, unsigned int position,
                                      unsigned int steps, unsigned char origin) {
    KVariant v;
    if (positionToValue(v, data, expression, position, steps) < 0) return ERR;
    return data->setValue(v, origin);
}

kerr_t ParameterAccessor::setPosition(AttributeCache& cache, IModelData* data, const IExpression* expression,
                                      unsigned int position, unsigned int steps, unsigned char origin) {
    KVariant v;
    if (positionToValue(v, cache, data, expression, position, steps) < 0) return ERR;
    return data->setValue(v, origin);
}

// Works in whole steps, so a value lying between two steps snaps to one. For 0 to 1000 over 11
// steps, 333 reads as position 3, and a delta of 1 writes position 4, which is 400. The sum is
// held in long long so that a large delta cannot overflow before it is clamped.
kerr_t ParameterAccessor::move(IModelData* data, const IExpression* expression, int delta, unsigned int steps) {
    if (!data || steps < 2) return ERR;
    long long p = (long long)position(data, expression, steps, nullptr, nullptr) + delta;
    if (p < 0) p = 0;
    if (p > (long long)steps - 1) p = steps - 1;
    return setPosition(data, expression, (unsigned int)p, steps, PANEL_ORIGIN);
}

unsigned int ParameterAccessor::degree(const IModelData* data, const IExpression* expression, bool* fromPanel) {
    Expression::PrmAttribute a;
    bool panel = false;
    const KVariant v = getModelContents(a, panel, data, nullptr);
    if (fromPanel) *fromPanel = panel;
    if (!data) return 0;
    if (expression) {
        uint32_t angle = 0;
        return expression->toDegree(angle, v, a) < 0 ? 0 : angle;
    }
    // The range covers 300 degrees starting at 30: for 0 to 100, value 25 gives 30 + 75 = 105.
    // Equal limits are answered first because they would divide by zero.
    const int lo = minimumOf(a), hi = maximumOf(a);
    if (hi == lo) return 30;
    return (unsigned int)(30 + roundHalf(300.0f * (float)((double)v.toInt32() - lo) / (float)((double)hi - lo)));
}

kerr_t ParameterAccessor::setDegree(IModelData* data, const IExpression* expression, int degree) {
    if (!data) return ERR;
    Expression::PrmAttribute a;
    bool panel = false;
    (void)getModelContents(a, panel, data, nullptr);
    KVariant v;
    if (expression) {
        if (expression->fromDegree(v, (uint32_t)degree, a) < 0) return ERR;
        return data->setValue(v, PANEL_ORIGIN);
    }
    // The linear case holds the angle within the knob's travel, so 350 writes the maximum. In the
    // 0 to 100 range, 105 degrees gives 100 * 75 / 300 = 25, matching degree.
    if (degree < 30) degree = 30;
    if (degree > 330) degree = 330;
    const int lo = minimumOf(a), hi = maximumOf(a);
    v = KVariant((int)(lo + roundHalf((float)((double)hi - lo) * (float)(degree - 30) / 300.0f)));
    return data->setValue(v, PANEL_ORIGIN);
}

kerr_t ParameterAccessor::incDec(IModelData* data, const IExpression* expression, int delta, unsigned int speed,
                                 Expression::FinenessOption fineness) {
    if (!data) return ERR;
    Expression::PrmAttribute a;
    bool panel = false;
    const KVariant v = getModelContents(a, panel, data, nullptr);
    if (expression) {
        KVariant out;
        if (expression->incDec(out, v, a, delta, speed, fineness) < 0) return ERR;
        return data->setValue(out, PANEL_ORIGIN);
    }
    // Without an expression, speed and fineness have no effect and delta is added as plain units.
    // In 0 to 127, 120 plus 10 stops at 127. The write takes place even when the value is already
    // at the limit.
    const long long lo = minimumOf(a), hi = maximumOf(a);
    long long next = (long long)v.toInt32() + delta;
    if (next < lo) next = lo;
    if (next > hi) next = hi;
    return data->setValue(KVariant((int)next), PANEL_ORIGIN);
}

kerr_t ParameterAccessor::setDefault(IModelData* data) {
    return data ? data->setValue(data->defaultValue(), PANEL_ORIGIN) : ERR;
}
kerr_t ParameterAccessor::setMaximum(IModelData* data) {
    return data ? data->setValue(data->maximumValue(), PANEL_ORIGIN) : ERR;
}
kerr_t ParameterAccessor::setMinimum(IModelData* data) {
    return data ? data->setValue(data->minimumValue(), PANEL_ORIGIN) : ERR;
}

// There is no linear fallback for text: without data or an expression the caller gets ERR and an
// empty string. The flag is set before that test, so it is valid in this case too.
kerr_t ParameterAccessor::text(const IModelData* data, const IExpression* expression, char* buffer, unsigned int size,
                               unsigned short option, bool* fromPanel) {
    if (!buffer || size == 0) return ERR;
    buffer[0] = '\0';
    Expression::PrmAttribute a;
    bool panel = false;
    const KVariant v = getModelContents(a, panel, data, nullptr);
    if (fromPanel) *fromPanel = panel;
    if (!data || !expression) return ERR;
    uint32_t length = 0;
    const kerr_t r = expression->toText(buffer, length, size, v, a, option);
    // Keeps room for the terminator: with a size of 8, a reported length of 8 or more is cut at
    // index 7.
    if (r >= 0) buffer[length < size ? length : size - 1] = '\0';
    return r;
}

// Needs an expression as well, since only it can parse the text; a text it rejects leaves the
// parameter unchanged.
kerr_t ParameterAccessor::setText(IModelData* data, const IExpression* expression, const HUIString& text) {
    if (!data || !expression) return ERR;
    Expression::PrmAttribute a;
    bool panel = false;
    (void)getModelContents(a, panel, data, nullptr);
    KVariant v;
    if (expression->fromText(v, text.c_str(), (uint32_t)text.size(), a) < 0) return ERR;
    return data->setValue(v, PANEL_ORIGIN);
}

// Colour 0 covers missing data, a missing expression and a failed conversion alike, so the caller
// cannot tell them apart.
Expression::ColorFormat ParameterAccessor::indicator(const IModelData* data, const IExpression* expression,
                                                     bool* fromPanel) {
    Expression::PrmAttribute a;
    bool panel = false;
    const KVariant v = getModelContents(a, panel, data, nullptr);
    if (fromPanel) *fromPanel = panel;
    Expression::ColorFormat c = 0;
    if (data && expression && expression->toColor(c, v) < 0) c = 0;
    return c;
}

// Unlike indicator, this reports failure through its status; on its own ERR returns the output
// array has not been written.
kerr_t ParameterAccessor::indicators(const IModelData* data, const IExpression* expression,
                                     Expression::ColorFormat* out, unsigned int count, bool* fromPanel) {
    if (!out || count == 0) return ERR;
    Expression::PrmAttribute a;
    bool panel = false;
    const KVariant v = getModelContents(a, panel, data, nullptr);
    if (fromPanel) *fromPanel = panel;
    if (!data || !expression) return ERR;
    return expression->toIndicator(out, count, v);
}

}  // namespace HUISYSTEM
