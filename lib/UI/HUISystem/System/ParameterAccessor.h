// The conversions between a parameter and the panel: a value as a position
// of N steps, a knob angle, an encoder step, a text or an indicator colour,
// and back as writes. Each goes to the parameter's value expression when
// one is given; without one a linear fallback runs between the minimum and
// the maximum (a knob from 30 to 330 degrees; a parameter whose maximum
// equals its minimum reads as position 0 and angle 30). Every write carries
// an origin byte, 0x90 unless the caller gives one, by which an entity
// knows the echo of its own writes.
//
// Stateless; the model data and the expression may each be null. An object
// that converts often for one parameter (a fader's reports) keeps its
// attributes in an AttributeCache instead of reading them on every call.
#ifndef UI_HUISYSTEM_SYSTEM_PARAMETERACCESSOR_H
#define UI_HUISYSTEM_SYSTEM_PARAMETERACCESSOR_H

#include "Expression/IExpression.h"
#include "Expression/PrmAttribute.h"
#include "ModelFramework/IModelData.h"
#include "UI/HUISystem/System/HUIString.h"
#include "klib/KVariant.h"

namespace HUISYSTEM {

class ParameterAccessor {
public:
    typedef ModelFramework::IModelData IModelData;
    typedef Expression::IExpression IExpression;
    enum : unsigned char { PANEL_ORIGIN = 0x90 };

    // The attributes of one parameter as getModelContents builds them, and
    // its nominal value, read once. A parameter's attributes never change
    // while it lives; a store that stops or is rebuilt detaches its model
    // data (state invalid) and hands out new ones. So the cache reads again
    // for other model data or a changed state, and holds the model data it
    // read, so that its address cannot come to name another object.
    class AttributeCache {
    public:
        AttributeCache() = default;
        ~AttributeCache() { clear(); }
        AttributeCache(const AttributeCache&) = delete;
        AttributeCache& operator=(const AttributeCache&) = delete;

        // Null for null data.
        const Expression::PrmAttribute* get(IModelData* data);
        const KVariant& nominal() const { return m_Nominal; }
        void clear();

    private:
        IModelData* m_Data = nullptr;
        unsigned int m_State = 0;
        Expression::PrmAttribute m_Attribute;
        KVariant m_Nominal;
    };

    // The flag tells whether the value's origin byte is the panel's.
    static KVariant value(const IModelData* data, bool* fromPanel);
    static kerr_t setValue(IModelData* data, const KVariant& value) { return setValue(data, value, PANEL_ORIGIN); }
    static kerr_t setValue(IModelData* data, const KVariant& value, unsigned char origin);
    static unsigned int position(const IModelData* data, const IExpression* expression, unsigned int steps,
                                 bool* fromPanel, unsigned char* origin);
    // The position of any value of a parameter with these attributes.
    static unsigned int valueToPosition(const KVariant& value, const Expression::PrmAttribute& attribute,
                                        const IExpression* expression, unsigned int steps);
    static kerr_t setPosition(IModelData* data, const IExpression* expression, unsigned int position,
                              unsigned int steps) {
        return setPosition(data, expression, position, steps, PANEL_ORIGIN);
    }
    static kerr_t setPosition(IModelData* data, const IExpression* expression, unsigned int position,
                              unsigned int steps, unsigned char origin);
    static kerr_t positionToValue(KVariant& out, IModelData* data, const IExpression* expression,
                                  unsigned int position, unsigned int steps);
    // The same over a cache of the parameter's attributes.
    static kerr_t setPosition(AttributeCache& cache, IModelData* data, const IExpression* expression,
                              unsigned int position, unsigned int steps, unsigned char origin);
    static kerr_t positionToValue(KVariant& out, AttributeCache& cache, IModelData* data,
                                  const IExpression* expression, unsigned int position, unsigned int steps);
    // The value of a position of any parameter with these attributes.
    static kerr_t attributeToValue(KVariant& out, const Expression::PrmAttribute& attribute,
                                   const IExpression* expression, unsigned int position, unsigned int steps);
    static unsigned int degree(const IModelData* data, const IExpression* expression, bool* fromPanel);
    static kerr_t setDegree(IModelData* data, const IExpression* expression, int degree);
    static kerr_t incDec(IModelData* data, const IExpression* expression, int delta, unsigned int speed,
                         Expression::FinenessOption fineness);
    static kerr_t move(IModelData* data, const IExpression* expression, int delta, unsigned int steps);
    static kerr_t setDefault(IModelData* data);
    static kerr_t setMaximum(IModelData* data);
    static kerr_t setMinimum(IModelData* data);
    static kerr_t text(const IModelData* data, const IExpression* expression, char* buffer, unsigned int size,
                       unsigned short option, bool* fromPanel);
    static kerr_t setText(IModelData* data, const IExpression* expression, const HUIString& text);
    static Expression::ColorFormat indicator(const IModelData* data, const IExpression* expression, bool* fromPanel);
    static kerr_t indicators(const IModelData* data, const IExpression* expression, Expression::ColorFormat* out,
                             unsigned int count, bool* fromPanel);
    static KVariant getModelContents(Expression::PrmAttribute& attribute, bool& fromPanel, const IModelData* data,
                                     unsigned char* origin);
};

}  // namespace HUISYSTEM

#endif
