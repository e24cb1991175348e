// What the explorer's forms built in code share.
#ifndef MMSEXPLORER_EXPLORERFORMS_P_H
#define MMSEXPLORER_EXPLORERFORMS_P_H

#include <QCoreApplication>
#include <QWidget>

namespace UI {

// A form's text, translated in the form's context.
inline QString formText(const char* context, const char* source) {
    return QCoreApplication::translate(context, source);
}

// The form's widths are those of the desktop the forms were drawn on: a
// label or box whose text is wider in this desktop's font grows to show all
// of it (a maximum width included), keeping its place and height.
inline void fitText(QWidget* widget) {
    const int needed = widget->sizeHint().width();
    if (widget->maximumWidth() < needed) widget->setMaximumWidth(needed);
    if (widget->width() < needed) widget->resize(needed, widget->height());
}

}  // namespace UI

#endif
