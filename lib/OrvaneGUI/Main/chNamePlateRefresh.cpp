/*
 * Walks a widget tree depth first to list its name plates, and runs either of two refresh calls
 * over a copy of such a list.
 */
#include "OrvaneGUI/Main/chNamePlateRefresh.h"

#include <QObject>

#include "OrvaneGUI/Common/Widget_ChNamePlate.h"

namespace ORVANE {

namespace {

void collectPlatesBelow(QVector<Widget_ChNamePlate*>& plates, const QObject& parent) {
    for (QObject* child : parent.children()) {
        // The walk goes on below a plate too: children A (holding B) and C are listed as A, B, C.
        if (auto* plate = qobject_cast<Widget_ChNamePlate*>(child)) plates.append(plate);
        collectPlatesBelow(plates, *child);
    }
}

}  // namespace

kerr_t collectChNamePlates(QVector<Widget_ChNamePlate*>& plates, const QObject* root) {
    // A null root appends nothing and still returns 0; root itself is not tested.
    if (root != nullptr) collectPlatesBelow(plates, *root);
    return 0;
}

kerr_t refreshChNamePlateConditions(QVector<Widget_ChNamePlate*>& plates) {
    // A copy: a refresh that changes the list does not disturb the loop.
    const QVector<Widget_ChNamePlate*> copy = plates;
    for (Widget_ChNamePlate* plate : copy) (void)plate->refreshConditions();
    return 0;
}

kerr_t refreshChNamePlateCaches(QVector<Widget_ChNamePlate*>& plates) {
    const QVector<Widget_ChNamePlate*> copy = plates;
    for (Widget_ChNamePlate* plate : copy) (void)plate->refreshCache();
    return 0;
}

}  // namespace ORVANE
