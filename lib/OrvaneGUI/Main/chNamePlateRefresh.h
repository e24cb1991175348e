// Pages that show many channel name plates collect them once after their
// widgets exist and refresh them all on each refresh of the page, instead of
// searching their widget tree every time. The list does not own the plates
// (their Qt parents do) and is never pruned, so it lives as long as the
// page's widgets. GUI thread only.
#ifndef ORVANEGUI_MAIN_CHNAMEPLATEREFRESH_H
#define ORVANEGUI_MAIN_CHNAMEPLATEREFRESH_H

#include <QVector>

#include "klib/klib_status.h"

class QObject;

namespace ORVANE {

class Widget_ChNamePlate;

// Appends every name plate below root, each child before its own
// descendants; plates is not cleared first. 0.
kerr_t collectChNamePlates(QVector<Widget_ChNamePlate*>& plates, const QObject* root);
// Re-reads each plate's link and mute conditions, in list order. 0.
kerr_t refreshChNamePlateConditions(QVector<Widget_ChNamePlate*>& plates);
// Rebuilds each plate's cached name, colour and icon, in list order. 0.
kerr_t refreshChNamePlateCaches(QVector<Widget_ChNamePlate*>& plates);

}  // namespace ORVANE

#endif
