// The converter between a parameter and the widget that shows it: a value
// becomes a position on a scale of N steps, a knob angle or a text, and
// positions, angles, texts and encoder steps become writes.
//
// Each conversion goes to the parameter's value expression when one is given;
// without one (or without a model data) a linear fallback applies. Without a
// model data the accessor works on a value of its own, bounded by its own
// range (initially 30 to 330, the fallback's knob travel, so a fresh value
// reads as an angle); an unbound slider runs on it.
//
// Attributes (limits, nominal, step) are read afresh for every conversion,
// so an accessor is cheap and usually lives on the stack for one call. Every
// operation takes the model data and the expression as pointers, either of
// which may be null. Results: 0, or 0x80000000 where a model data, an
// expression or a scale of at least two positions is required, or the
// expression refused; a refused write answers the model's own status.
// "Resolution" is the number of positions: 0 to resolution - 1.
// GUI thread only.
#ifndef UI_GUISYSTEM_GUI_PARAMETERACCESSOR_H
#define UI_GUISYSTEM_GUI_PARAMETERACCESSOR_H

#include <QString>

#include "Expression/IExpression.h"
#include "ModelFramework/IModelData.h"
#include "UI/GUISystem/gui_Result.h"
#include "klib/KVariant.h"

namespace UIWidgets {

class ParameterAccessor {
public:
    typedef ModelFramework::IModelData IModelData;
    typedef Expression::IExpression IExpression;

    ParameterAccessor();

    // Position of the current value; 0 for a resolution below 2. The linear
    // fallback does not limit: a value outside the range lies outside the
    // scale (a position below 0 wraps as unsigned).
    unsigned int position(const IModelData* data, const IExpression* expression, unsigned int resolution) const;
    // Position of a given value under given attributes (no resolution check).
    unsigned int position(const IExpression* expression, unsigned int resolution,
                          const Expression::PrmAttribute& attributes, const KVariant& value) const;
    // 0 without a model data, for a resolution below 2 or without a nominal.
    unsigned int positionNominal(const IModelData* data, const IExpression* expression,
                                 unsigned int resolution) const;
    // A position at or above the resolution is taken as the last one.
    kerr_t setPosition(IModelData* data, const IExpression* expression, unsigned int position,
                       unsigned int resolution);
    // Moves by a signed number of positions, stopping at both ends; needs a
    // model data.
    kerr_t move(IModelData* data, const IExpression* expression, int positions, unsigned int resolution);

    // Knob angle: the fallback maps the minimum to 30 and the maximum to 330.
    unsigned int degree(const IModelData* data, const IExpression* expression) const;
    // The fallback limits the angle to 30 to 330.
    kerr_t setDegree(IModelData* data, const IExpression* expression, int degree);

    // Encoder steps at a speed (0 or 1 slowest, 10 and above fastest). With an
    // expression a step across the nominal value stops on it.
    kerr_t incDec(IModelData* data, const IExpression* expression, int steps, unsigned int speed,
                  Expression::FinenessOption fineness, unsigned char privilege);

    // With a model data its write (privilege goes to the user-level check);
    // without, the own value limited to the own range (0).
    kerr_t setValue(IModelData* data, const KVariant& value, unsigned char privilege);
    KVariant getValue(const IModelData* data) const;
    // Sets the own range and limits the own value to it; 0.
    kerr_t setRange(const KVariant& minimum, const KVariant& maximum);

    // Write the parameter's default, nominal, minimum or maximum as its value;
    // need both a model data and an expression.
    kerr_t setDefault(IModelData* data, const IExpression* expression);
    kerr_t setNominal(IModelData* data, const IExpression* expression);
    kerr_t setMinimum(IModelData* data, const IExpression* expression);
    kerr_t setMaximum(IModelData* data, const IExpression* expression);

    // The value as text in a text form (1 the normal text), at most 40
    // characters; null without a model data or an expression.
    QString text(const IModelData* data, const IExpression* expression, unsigned short form) const;
    // Parses the text (UTF-8) and writes it. A text parameter whose
    // expression names table rows (colour, icon) gets the name of the row
    // the text finds, not the row number, which the store would refuse.
    kerr_t setText(IModelData* data, const IExpression* expression, const QString& text);
    // Whether setText would take the text (converted or clamped) without
    // writing it: 0, or 0x80000000 for a refused text, no model data or no
    // expression. Tells a refused text from a refused write.
    kerr_t checkText(const IModelData* data, const IExpression* expression, const QString& text) const;
    // Whether the parameter has a nominal value (false without a model data).
    bool isValidNominal(const IModelData* data) const;

private:
    struct Reading;
    Reading read(const IModelData* data) const;
    // The fallback's position, signed so that moves can stop at the ends.
    static long long linearPosition(unsigned int resolution, const Expression::PrmAttribute& attributes,
                                    const KVariant& value);
    long long currentPosition(const IModelData* data, const IExpression* expression, unsigned int resolution) const;
    kerr_t writeAttribute(IModelData* data, const IExpression* expression, int which);

    KVariant m_Value;
    KVariant m_Minimum;
    KVariant m_Maximum;
};

}  // namespace UIWidgets

#endif
