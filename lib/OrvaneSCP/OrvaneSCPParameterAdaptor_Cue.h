// The cue settings: small integers in the store, words over SCP. Each
// adaptor carries the string-table expression that defines its words.
#ifndef ORVANESCP_ORVANESCPPARAMETERADAPTOR_CUE_H
#define ORVANESCP_ORVANESCPPARAMETERADAPTOR_CUE_H

#include <string>

#include "Expression/StringTableExpression.h"
#include "OrvaneSCP/OrvaneSCPParameterAdaptor.h"

namespace ORVANE {

class OrvaneSCPParameterAdaptor_CueMode : public SCPMMS::ParameterAdaptor {
public:
    class CueModeExpression : public Expression::StringTableExpression {
    public:
        CueModeExpression();
        // 0 "MIX", 1 "LAST", 2 anything else.
        uint32_t getMode(const std::string& text) const;
        int32_t getModeName(std::string& name, uint32_t mode) const;
    };

    using SCPMMS::ParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETVALUE_LONG
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT
    ORVANESCP_ADAPTOR_GETATTRIB

private:
    CueModeExpression m_Expression;
};

class OrvaneSCPParameterAdaptor_CuePoint : public SCPMMS::ParameterAdaptor {
public:
    // Entry i of the word table stands for entry i of the value table.
    class CuePointExpression : public Expression::StringTableExpression {
    public:
        CuePointExpression(const TableForm* rows, uint32_t count, const uint32_t* values, uint32_t valueCount);
        // The value of the word; InternalError when it has none.
        int32_t getPoint(const std::string& text, uint32_t& value) const;
        // The word of the first position holding the value.
        int32_t getPointName(std::string& name, uint32_t value) const;

    private:
        const uint32_t* m_Values;
        uint32_t m_ValueCount;
    };
    class InChPointExpression : public CuePointExpression {
    public:
        InChPointExpression();
    };
    class OutChPointExpression : public CuePointExpression {
    public:
        OutChPointExpression();
    };

    explicit OrvaneSCPParameterAdaptor_CuePoint(uint32_t point) : m_Point(point) {}
    // Null for a point other than 0 (input) or 1 (output).
    const CuePointExpression* getCuePointExpression() const;

    using SCPMMS::ParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETVALUE_LONG
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT
    ORVANESCP_ADAPTOR_GETATTRIB

private:
    uint32_t m_Point;
    InChPointExpression m_InCh;
    OutChPointExpression m_OutCh;
};

class OrvaneSCPParameterAdaptor_ActiveCue : public SCPMMS::ParameterAdaptor {
public:
    class CueCategoryExpression : public Expression::StringTableExpression {
    public:
        CueCategoryExpression();
        // "NONE" 0, "OTHERS" 1, "INPUT" 6, "DCA" 8, "OUTPUT" 9, else 10.
        uint32_t getCategory(const std::string& text) const;
        int32_t getCategoryName(std::string& name, uint32_t category) const;
    };

    using SCPMMS::ParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETVALUE_LONG
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT
    ORVANESCP_ADAPTOR_GETATTRIB

private:
    CueCategoryExpression m_Expression;
};

}  // namespace ORVANE

#endif
