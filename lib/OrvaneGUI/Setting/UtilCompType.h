// Compressor type numbers and their names, both ways.
#ifndef ORVANEGUI_SETTING_UTILCOMPTYPE_H
#define ORVANEGUI_SETTING_UTILCOMPTYPE_H

#include <QMap>
#include <QString>

namespace ORVANE {

enum E_COMP_TYPE : int { COMP_TYPE_COMP = 0, COMP_TYPE_EXPANDER = 1, COMP_TYPE_DEESSER = 2 };

class UtilCompType {
public:
    UtilCompType();
    // COMP_TYPE_COMP for an empty or unknown name (exact match).
    E_COMP_TYPE compTypeStrToType(const QString& name) const;
    // Empty for a number without a name.
    QString compTypeToStr(E_COMP_TYPE type) const;

private:
    QMap<QString, E_COMP_TYPE> m_NameToType;
    QMap<int, QString> m_TypeToName;
};

}  // namespace ORVANE

#endif
