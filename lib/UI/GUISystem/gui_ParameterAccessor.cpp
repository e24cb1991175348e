/*
 * Converts between a parameter's value and the forms a control shows or sends: a position among a
 * number of steps, a knob angle, encoder ticks and text. A call that converts takes one reading of
 * attributes and current value, then lets the expression do the conversion when it has both model
 * data and an expression; the numeric calls otherwise fall back to linear integer arithmetic.
 * Numeric results leave through setValue(), which writes to the model or, with null data, to the
 * accessor's own value, kept within its own range. That own value and range are the state that
 * persists between calls.
 */
#include "UI/GUISystem/gui_ParameterAccessor.h"

#include <string.h>

namespace UIWidgets {

namespace {

const kerr_t kLimited = Expression::EXPR_E_RANGE;  // the expression limited the value: still a success
const unsigned int kStringValueType = 0x40;         // a text parameter, as the model reports it
const uint32_t kTextSize = 64;                      // longer than any table name

// The kinds told apart by number in these functions are 0 signed, 1 unsigned, 2 text and 3 float.
bool isText(const KVariant& v) { return v.getType() == 2; }

// Selectors for writeAttribute(). ATTR_MAXIMUM is served by the default branch there, so a new
// selector needs a case of its own or it would write the maximum.
enum : int { ATTR_DEFAULT, ATTR_NOMINAL, ATTR_MINIMUM, ATTR_MAXIMUM };

// The knob's scale in degrees for the linear fallback. The constructor also uses these angles as
// the own range, so without model data an untouched accessor holds the angle itself: value 180
// reads as 180 degrees.
const int kLowAngle = 30;
const int kHighAngle = 330;

// Encoder acceleration: the share of the range that one tick may cover at
// speed index 0 to 9.
const double kSpeedTable[10] = {0.0,         0.516251755, 0.635580464, 0.717790849, 0.782491337,
                                0.836666812, 0.883704193, 0.925530964, 0.963359838, 0.998008623};

// Integers as the fallback computes with them: unsigned values keep their
// magnitude, everything that is no integer reads 0. 64 bits, so that
// differences and products of 32-bit bounds cannot overflow.
long long wide(const KVariant& v) {
    if (v.getType() == 1) return (long long)v.toUInt32();
    return (long long)v.toInt32();
}

// The value in the kind of like (unsigned stays unsigned), limited to it.
KVariant sameKind(const KVariant& like, long long v) {
    // The limits apply before the cast, which would otherwise wrap: -5 becomes 0 here instead of a
    // huge unsigned number.
    if (like.getType() == 1) {
        if (v < 0) v = 0;
        if (v > 0xFFFFFFFFll) v = 0xFFFFFFFFll;
        return KVariant((unsigned int)v);
    }
    if (v < INT32_MIN) v = INT32_MIN;
    if (v > INT32_MAX) v = INT32_MAX;
    return KVariant((int)v);
}

// (value - minimum) / (maximum - minimum) in single precision; an empty
// range has no ratio and reads 0, so it sits at the scale's start.
float ratioOf(const Expression::PrmAttribute& a, const KVariant& value) {
    // A reversed range still gives a sensible ratio because both differences change sign: minimum
    // 10, maximum 0 and value 5 give -5 / -10 = 0.5.
    const long long lo = wide(a.minimum);
    const long long span = wide(a.maximum) - lo;
    if (span == 0) return 0.0f;
    return (float)(wide(value) - lo) / (float)span;
}

// minimum + trunc(span × fraction + 0.5): the product in float, the addition
// in double.
long long fromFraction(const Expression::PrmAttribute& a, float fraction) {
    // The added 0.5 turns truncation into rounding for a rising range: 0 to 127 at fraction 0.5
    // gives 63.5, then 64.
    const long long lo = wide(a.minimum);
    const float product = (float)(wide(a.maximum) - lo) * fraction;
    return lo + (long long)((double)product + 0.5);
}

}  // namespace

// What one conversion works from, gathered once so that the later steps share the same bounds and
// starting value.
struct ParameterAccessor::Reading {
    Expression::PrmAttribute attributes;
    KVariant current;
};

ParameterAccessor::ParameterAccessor() : m_Value(kLowAngle), m_Minimum(kLowAngle), m_Maximum(kHighAngle) {}

// With null data the own value stands in for a parameter with step 1 and scale 1, so the fallbacks
// need no separate path for it.
ParameterAccessor::Reading ParameterAccessor::read(const IModelData* data) const {
    Reading r;
    if (data != nullptr) {
        r.attributes.minimum = data->minimumValue();
        r.attributes.maximum = data->maximumValue();
        r.attributes.nominal = data->nominalValue();
        r.attributes.defaultValue = data->defaultValue();
        r.attributes.step = data->stepValue();
        r.attributes.scale = data->scalingValue();
        r.current = data->value(false, nullptr, nullptr);
    } else {
        r.attributes.minimum = m_Minimum;
        r.attributes.maximum = m_Maximum;
        r.attributes.nominal = 0;
        r.attributes.defaultValue = 0;
        r.attributes.step = 1;
        r.attributes.scale = 1;
        r.current = m_Value;
    }
    return r;
}

// resolution counts positions, so the last one is resolution - 1. With 128 positions, range 0 to
// 100 and value 50, the product is 63.5 and the position 64.
long long ParameterAccessor::linearPosition(unsigned int resolution, const Expression::PrmAttribute& attributes,
                                            const KVariant& value) {
    const float product = (float)(resolution - 1) * ratioOf(attributes, value);
    return (long long)((double)product + 0.5);
}

// Returns a signed 64-bit number so that move() can add negative ticks and limit the sum
// afterwards. A conversion the expression fails reads as position 0.
long long ParameterAccessor::currentPosition(const IModelData* data, const IExpression* expression,
                                             unsigned int resolution) const {
    const Reading r = read(data);
    if (data != nullptr && expression != nullptr) {
        uint32_t out = 0;
        if (expression->toRatio(out, resolution, r.current, r.attributes) < 0) return 0;
        return (long long)out;
    }
    return linearPosition(resolution, r.attributes, r.current);
}

unsigned int ParameterAccessor::position(const IModelData* data, const IExpression* expression,
                                         unsigned int resolution) const {
    // Fewer than two positions leave no distance to spread the range over.
    if (resolution < 2) return 0;
    return (unsigned int)currentPosition(data, expression, resolution);
}

// Works on the attributes and value passed in and reads neither the model nor the own value, so an
// expression alone is enough to choose its conversion. resolution must be at least 1, since
// resolution - 1 is unsigned and would wrap at 0.
unsigned int ParameterAccessor::position(const IExpression* expression, unsigned int resolution,
                                         const Expression::PrmAttribute& attributes, const KVariant& value) const {
    if (expression != nullptr) {
        uint32_t out = 0;
        return expression->toRatio(out, resolution, value, attributes) < 0 ? 0u : out;
    }
    return (unsigned int)linearPosition(resolution, attributes, value);
}

// A result of 0 can mean no nominal value or one at the start of the scale; isValidNominal() tells
// these apart.
unsigned int ParameterAccessor::positionNominal(const IModelData* data, const IExpression* expression,
                                                unsigned int resolution) const {
    if (data == nullptr || resolution < 2) return 0;
    unsigned int status = 0;
    const KVariant nominal = data->nominalValue(&status);
    if (status != 0) return 0;
    return position(expression, resolution, read(data).attributes, nominal);
}

// Positions past the end are limited to the last one. In the fallback, position 25 of 101 over a
// range of 0 to 200 is fraction 0.25 and writes 50. Resolutions below 2 are refused, as the
// fraction divides by resolution - 1.
kerr_t ParameterAccessor::setPosition(IModelData* data, const IExpression* expression, unsigned int position,
                                      unsigned int resolution) {
    if (resolution < 2) return ERR;
    if (position >= resolution) position = resolution - 1;
    const Reading r = read(data);
    if (data != nullptr && expression != nullptr) {
        KVariant out;
        if (expression->fromRatio(out, position, resolution, r.attributes) < 0) return ERR;
        return setValue(data, out, 0);
    }
    const long long v = fromFraction(r.attributes, (float)position / (float)(resolution - 1));
    // The result takes the kind of the current value, so an unsigned parameter is written as
    // unsigned.
    return setValue(data, sameKind(r.current, v), 0);
}

// Steps in whole positions, not in parameter steps: the current value is turned into a position,
// shifted, limited and turned back. From position 3, a move of -5 gives -2 and so ends at 0.
kerr_t ParameterAccessor::move(IModelData* data, const IExpression* expression, int positions,
                               unsigned int resolution) {
    if (data == nullptr || resolution < 2) return ERR;
    long long target = currentPosition(data, expression, resolution) + positions;
    if (target < 0) target = 0;
    if (target > (long long)resolution - 1) target = (long long)resolution - 1;
    return setPosition(data, expression, (unsigned int)target, resolution);
}

unsigned int ParameterAccessor::degree(const IModelData* data, const IExpression* expression) const {
    const Reading r = read(data);
    if (data != nullptr && expression != nullptr) {
        uint32_t out = 0;
        return expression->toDegree(out, r.current, r.attributes) < 0 ? 0u : out;
    }
    // The ratio is spread over the 300 degrees between the two end angles: value 50 in 0 to 100
    // gives 150, and so 180 degrees.
    const float product = ratioOf(r.attributes, r.current) * (float)(kHighAngle - kLowAngle);
    return (unsigned int)(kLowAngle + (long long)((double)product + 0.5));
}

// The expression receives the angle as passed; the limiting to 30 to 330 belongs to the fallback.
// There, 105 degrees is 75 / 300 = 0.25 of the range.
kerr_t ParameterAccessor::setDegree(IModelData* data, const IExpression* expression, int degree) {
    const Reading r = read(data);
    if (data != nullptr && expression != nullptr) {
        KVariant out;
        if (expression->fromDegree(out, (uint32_t)degree, r.attributes) < 0) return ERR;
        return setValue(data, out, 0);
    }
    if (degree < kLowAngle) degree = kLowAngle;
    if (degree > kHighAngle) degree = kHighAngle;
    const float fraction = (float)(degree - kLowAngle) / (float)(kHighAngle - kLowAngle);
    return setValue(data, sameKind(r.current, fromFraction(r.attributes, fraction)), 0);
}

// Moves the value by encoder ticks, negative steps going down. The expression applies speed and
// fineness itself; the fallback uses speed for its own acceleration and ignores fineness.
kerr_t ParameterAccessor::incDec(IModelData* data, const IExpression* expression, int steps, unsigned int speed,
                                 Expression::FinenessOption fineness, unsigned char privilege) {
    const Reading r = read(data);
    if (data != nullptr && expression != nullptr) {
        KVariant next;
        const kerr_t status = expression->incDec(next, r.current, r.attributes, steps, speed, fineness);
        // A limited result counts as usable, so next goes on to the nominal check and is written.
        if (status < 0 && status != kLimited) return ERR;
        unsigned int nominalStatus = 0;
        const KVariant nominal = data->nominalValue(&nominalStatus);
        if (nominalStatus == 0) {
            // A step across the nominal value stops on it; one that starts
            // there leaves it.
            const int cur = r.current.toInt32();
            // Both comparisons are strict. With nominal 0, a step from -3 to 2 is changed to 0,
            // while the next step starts with cur equal to nom and passes unchanged.
            const int nom = nominal.toInt32();
            const int now = next.toInt32();
            if ((cur < nom && now > nom) || (cur > nom && now < nom)) next = nominal;
        }
        return setValue(data, next, privilege);
    }
    const long long lo = wide(r.attributes.minimum);
    const long long hi = wide(r.attributes.maximum);
    const long long step = wide(r.attributes.step);
    // The number of steps in the whole range. A zero step counts as 1 just to keep the division
    // defined; the move below multiplies by the real step, so it adds nothing then.
    const long long n = (hi - lo) / (step == 0 ? 1 : step);
    long long multiplier = 1;
    const long long a = n < 0 ? -n : n;
    // Ranges of 10 steps or fewer get no acceleration, so each tick moves one step.
    if (a > 10) {
        // Speeds 0 and 1 share the first table entry, and speeds above 10 count as 10.
        const unsigned int k = speed == 0 ? 0 : (speed < 10 ? speed : 10) - 1;
        // t is how many ticks should cross the range at this speed. For 1000 steps, speed 1 gives
        // 1000 ticks and multiplier 1, speed 5 gives 225 and 4, speed 10 gives 12 and 83.
        const long long t = (long long)((double)a - (double)(a - 10) * kSpeedTable[k] + 0.5);
        // Keeping d between 10 and a makes the multiplier at least 1 and lets no single tick cover
        // more than a tenth of the range.
        const long long d = t < 10 ? 10 : (a < t ? a : t);
        multiplier = a / d;
    }
    long long v = wide(r.current) + multiplier * (long long)steps * step;
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return setValue(data, sameKind(r.current, v), privilege);
}

// Model data gets the value unlimited and its status is returned as is. The limiting below
// concerns the own value, for which privilege has no meaning.
kerr_t ParameterAccessor::setValue(IModelData* data, const KVariant& value, unsigned char privilege) {
    if (data != nullptr) return data->setValue(value, privilege);
    switch (value.getType()) {
    case 0:
    case 1: {
        // Compared in the value's own kind, bounds read the same way.
        const bool isUnsigned = value.getType() == 1;
        // A value outside the range is replaced by the bound itself, so the own value then takes
        // the bound's kind, which later fallback writes follow through sameKind().
        const long long v = wide(value);
        const long long lo = isUnsigned ? (long long)m_Minimum.toUInt32() : (long long)m_Minimum.toInt32();
        const long long hi = isUnsigned ? (long long)m_Maximum.toUInt32() : (long long)m_Maximum.toInt32();
        if (v < lo)
            m_Value = m_Minimum;
        else if (v > hi)
            m_Value = m_Maximum;
        else
            m_Value = value;
        break;
    }
    case 3: {
        const float v = value.toFloat();
        if (v < m_Minimum.toFloat())
            m_Value = m_Minimum;
        else if (v > m_Maximum.toFloat())
            m_Value = m_Maximum;
        else
            m_Value = value;
        break;
    }
    // Text and other kinds have no order to limit by and are stored as given.
    default: m_Value = value; break;
    }
    return RES_NONE;
}

KVariant ParameterAccessor::getValue(const IModelData* data) const {
    return data != nullptr ? data->value(false, nullptr, nullptr) : m_Value;
}

kerr_t ParameterAccessor::setRange(const KVariant& minimum, const KVariant& maximum) {
    m_Minimum = minimum;
    m_Maximum = maximum;
    // Applying the own value again pulls it into the new range: 30 becomes 40 when the range is
    // set to 40 to 90. The copy is needed because setValue() takes a reference and assigns m_Value
    // while using it.
    const KVariant own = m_Value;
    (void)setValue(nullptr, own, 0);
    return RES_NONE;
}

// Copies one of the parameter's attributes into its value. The expression converts nothing here,
// but its absence is still refused.
kerr_t ParameterAccessor::writeAttribute(IModelData* data, const IExpression* expression, int which) {
    if (data == nullptr || expression == nullptr) return ERR;
    const Reading r = read(data);
    switch (which) {
    case ATTR_DEFAULT: return data->setValue(r.attributes.defaultValue, 0);
    case ATTR_NOMINAL: return data->setValue(r.attributes.nominal, 0);
    case ATTR_MINIMUM: return data->setValue(r.attributes.minimum, 0);
    default: return data->setValue(r.attributes.maximum, 0);
    }
}

kerr_t ParameterAccessor::setDefault(IModelData* data, const IExpression* expression) {
    return writeAttribute(data, expression, ATTR_DEFAULT);
}
// The nominal status is not consulted here; isValidNominal() answers beforehand whether there is
// one.
kerr_t ParameterAccessor::setNominal(IModelData* data, const IExpression* expression) {
    return writeAttribute(data, expression, ATTR_NOMINAL);
}
kerr_t ParameterAccessor::setMinimum(IModelData* data, const IExpression* expression) {
    return writeAttribute(data, expression, ATTR_MINIMUM);
}
kerr_t ParameterAccessor::setMaximum(IModelData* data, const IExpression* expression) {
    return writeAttribute(data, expression, ATTR_MAXIMUM);
}

QString ParameterAccessor::text(const IModelData* data, const IExpression* expression, unsigned short form) const {
    if (data == nullptr || expression == nullptr) return QString();
    const Reading r = read(data);
    // 40 characters and the terminator; one more byte keeps the text
    // terminated whatever the expression writes.
    char buffer[42] = {};
    // Neither the length nor the status is used: the text ends at the first zero in the cleared
    // buffer, so an expression that writes nothing yields an empty string.
    uint32_t length = 0;
    (void)expression->toText(buffer, length, 41, r.current, r.attributes, form);
    return QString::fromUtf8(buffer, (int)strnlen(buffer, 40));
}

kerr_t ParameterAccessor::setText(IModelData* data, const IExpression* expression, const QString& text) {
    if (data == nullptr || expression == nullptr) return ERR;
    const Reading r = read(data);
    // UTF-8, as text() reads it: a name must not depend on the locale.
    const QByteArray bytes = text.toUtf8();
    // The length handed over with the text counts the terminating zero, which QByteArray keeps
    // behind its data.
    KVariant out;
    const kerr_t status =
        expression->fromText(out, bytes.constData(), (uint32_t)bytes.size() + 1, r.attributes);
    if (status < 0 && status != kLimited) return ERR;
    // A name table answers the row; a parameter that stores the name itself
    // (colour, icon, knee) takes the row's name in the form the table's own
    // text outputs give, the short name or else the long one.
    if (isText(r.current) || data->valueType(nullptr) == kStringValueType) {
        // An expression that already answered with text is taken at its word; otherwise out is
        // read as a row number. If the table gives no name for that row, out stays as it was.
        if (!isText(out)) {
            char name[kTextSize] = {};
            uint32_t length = 0;
            if (expression->getTableText(name, length, sizeof name, out.toUInt32(), Expression::TEXT_SHORT) >= 0)
                out.setString(name, length);
        }
    }
    return data->setValue(out, 0);
}

// Runs the same conversion as setText(), with a limited value accepted too, but writes nothing.
// Success covers the conversion alone, not whether the model would take the value.
kerr_t ParameterAccessor::checkText(const IModelData* data, const IExpression* expression, const QString& text) const {
    if (data == nullptr || expression == nullptr) return ERR;
    const Reading r = read(data);
    const QByteArray bytes = text.toUtf8();
    KVariant out;
    const kerr_t status =
        expression->fromText(out, bytes.constData(), (uint32_t)bytes.size() + 1, r.attributes);
    return status < 0 && status != kLimited ? ERR : 0;
}

// The status decides, not the value, since 0 can itself be a nominal value.
bool ParameterAccessor::isValidNominal(const IModelData* data) const {
    if (data == nullptr) return false;
    unsigned int status = 0;
    (void)data->nominalValue(&status);
    return status == 0;
}

}  // namespace UIWidgets
