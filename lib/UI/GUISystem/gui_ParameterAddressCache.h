// One parameter slot of a parameter-attached widget: its name, the address it
// expanded to last, and what that address is bound to (a model data or an
// observed node, never both) with the value expression of its kind.
#ifndef UI_GUISYSTEM_GUI_PARAMETERADDRESSCACHE_H
#define UI_GUISYSTEM_GUI_PARAMETERADDRESSCACHE_H

#include <vector>

#include <QString>

#include "Expression/IExpression.h"
#include "ModelFramework/IModelData.h"
#include "ModelFramework/TempModelData.h"

namespace UIWidgets {

class PAWidget;

class ParameterAddressCache {
public:
    // Binds the slot to name after macro expansion; 0x80000000 when binding
    // failed (the expansion is then not recorded, so the next set retries).
    kerr_t set(PAWidget& widget, const QString& name);
    // Re-expands the stored name and rebinds when the expansion changed.
    // showsOther, when given, is set when the slot now shows something else:
    // bound or unbound anew, a node, another value or another expression.
    kerr_t refresh(PAWidget& widget, bool* showsOther = nullptr);
    kerr_t refreshCache(PAWidget& widget, const QString& address);
    // Drops the binding (observers unregistered, model data released).
    void unbind(PAWidget& widget);
    static kerr_t tempModelData(ModelFramework::TempModelData& out, const PAWidget& widget, const QString& address);

    QString name;
    QString evaluatedAddress;
    ModelFramework::IModelDataCollection* nodeCollection = nullptr;
    std::vector<unsigned int> nodeAddress;
    ModelFramework::IModelData* modelData = nullptr;
    const Expression::IExpression* expression = nullptr;

private:
    static QString expand(PAWidget& widget, const QString& name);
};

}  // namespace UIWidgets

#endif
