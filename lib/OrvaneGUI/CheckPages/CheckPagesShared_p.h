// What the console test pages share: their size, the grey keys that show
// their own names, and the close of the help layer they are shown in.
#ifndef ORVANEGUI_CHECKPAGES_CHECKPAGESSHARED_P_H
#define ORVANEGUI_CHECKPAGES_CHECKPAGESSHARED_P_H

#include <QRect>
#include <QSize>
#include <QWidget>

#include "UI/GUISystem/gui_View.h"

namespace ORVANE {

// The test pages are drawn for the console's whole screen.
const int kCheckPageWidth = 800;
const int kCheckPageHeight = 480;

// The size of the layer the page is registered for, never smaller than the
// console's screen: a layer that leaves room for the tool bar (or no layer
// at all) would cut off the lower rows the pages draw.
QSize checkPageSize(const UIWidgets::View& page);

// Where an opened page stands: at the rectangle the layer gives, moved
// only as far as keeps the whole page on its parent (the screen). A page
// larger than its layer would otherwise hang over the screen's lower edge.
QRect checkPageGeometry(const QWidget& page, const QRect& rect);

// A key of a test page: the colour named "darkGray" (the named colour, not
// Qt::darkGray) with the key's object name in white, centred, in the
// painter's default font.
void paintCheckPageKey(QWidget& key);

// Asks the GUI system to close whatever "LayerHelp" shows, posted.
void closeCheckPage(const UIWidgets::View& page);

}  // namespace ORVANE

#endif
