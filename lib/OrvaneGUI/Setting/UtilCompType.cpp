/*
 * Fills two maps from one table, so that name-to-type and type-to-name conversions cannot drift
 * apart.
 */
#include "OrvaneGUI/Setting/UtilCompType.h"

namespace ORVANE {

UtilCompType::UtilCompType() {
    const struct {
        E_COMP_TYPE type;
        const char* name;
    } kCompTypeNames[] = {{COMP_TYPE_COMP, "COMP"}, {COMP_TYPE_EXPANDER, "EXPANDER"}, {COMP_TYPE_DEESSER, "DE-ESSER"}};
    for (const auto& n : kCompTypeNames) {
        m_NameToType.insert(QString::fromLatin1(n.name), n.type);
        m_TypeToName.insert((int)n.type, QString::fromLatin1(n.name));
    }
}

E_COMP_TYPE UtilCompType::compTypeStrToType(const QString& name) const {
    return m_NameToType.value(name, COMP_TYPE_COMP);
}

// QMap::value gives a default-constructed QString for a missing key, which is where the empty
// result comes from.
QString UtilCompType::compTypeToStr(E_COMP_TYPE type) const { return m_TypeToName.value((int)type); }

}  // namespace ORVANE
