// Pages with many channel name plates collect them once after building
// their widgets and refresh them all on each page refresh, instead of
// searching their widget tree every time. The vector does not own the
// plates: they are Qt children of the page's widgets.
#ifndef ORVANEGUI_MAIN_CHNAMEPLATEREFRESH_H
#define ORVANEGUI_MAIN_CHNAMEPLATEREFRESH_H

#include <QVector>

#include "klib/klib_status.h"

class QObject;

namespace ORVANE {

class Widget_ChNamePlate;

// Appends every name plate below root (each child before its own
// descendants); plates is not cleared first. 0.
kerr_t collectChNamePlates(QVector<Widget_ChNamePlate*>& plates, const QObject* root);
// refreshConditions() on every plate, in order. 0.
kerr_t refreshChNamePlateConditions(QVector<Widget_ChNamePlate*>& plates);
// refreshCache() on every plate, in order. 0.
kerr_t refreshChNamePlateCaches(QVector<Widget_ChNamePlate*>& plates);

}  // namespace ORVANE

#endif
