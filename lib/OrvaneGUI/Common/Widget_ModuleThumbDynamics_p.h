// What the dynamics thumbnails share: the pool meter kind of a channel (the
// dynamics panels read the same table), the rebinding of their meters to a
// channel, and the block's on/off look of the key-in meter, gain-reduction
// meter, threshold text and marker.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBDYNAMICS_P_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBDYNAMICS_P_H

#include <QPainter>
#include <QRegion>
#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/Widget_Meter.h"

namespace UIWidgets {
class PABase;
class PALabel;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {
namespace dynthumb {

// Which meters of the dynamics widgets ask for a kind: the thumbnails', the
// panels' gain-reduction meter or the panels' input and output levels.
enum MeterUse : unsigned { USE_THUMB = 1, USE_PANEL_GR = 2, USE_PANEL_LEVEL = 4 };
// The pool meter kind of a channel category for one use; METER_KIND_NONE
// (26) where that use has no meter.
OrvaneMeterPool::METER_KIND meterKind(int category, MeterUse use = USE_THUMB);
// Every Widget_Meter child of thumb follows the channel (kind and index,
// metering point kept) and shows; a category of 16 or more hides them.
void bindMeters(UIWidgets::PAWidget& thumb, const OrvaneChInfo& channel);
// The key-in bar image, the gain-reduction meter running or stopped, the
// threshold text enabled and the marker white, or their off looks.
void applyBlockState(bool on, Widget_Meter* keyIn, Widget_Meter* gr, UIWidgets::PALabel* label,
                     UIWidgets::PABase* marker, const QString& keyInOn, const QString& keyInOff);
// Sets up a thumbnail's key-in and gain-reduction meters: no peak mark, bar
// and background images, their rectangles added to region.
void setUpMeters(Widget_Meter* keyIn, Widget_Meter* gr, const QString& keyInFg, const QString& keyInBg,
                 const QString& grFg, const QString& grBg, QRect rects[2], QRegion& region);
// Each meter draws itself into the thumbnail's painter at its rectangle.
void paintMeters(QPainter& painter, Widget_Meter* keyIn, Widget_Meter* gr, const QRect rects[2]);
// Rebinds slot of widget when the address differs (a same-name rebind would
// drop and make the observer again at every change), repainting it unless
// told not to.
void bindSlot(UIWidgets::PAWidget& widget, unsigned int slot, const QString& address, bool repaint = true);
// Steps the parameter of widget's slot with a touch-and-turn event.
kerr_t stepSlot(UIWidgets::PAWidget* widget, unsigned int slot, int ticks, unsigned speed, bool fine);

}  // namespace dynthumb
}  // namespace ORVANE

#endif
