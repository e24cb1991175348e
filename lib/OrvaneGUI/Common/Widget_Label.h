// The console label: a label whose title font and title setters the console
// screens' label styles hook into.
#ifndef ORVANEGUI_COMMON_WIDGET_LABEL_H
#define ORVANEGUI_COMMON_WIDGET_LABEL_H

#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

class Widget_Label : public UIWidgets::PALabel {
    Q_OBJECT
public:
    explicit Widget_Label(QWidget* parent = nullptr) : PALabel(parent) {}
    kerr_t setTitleFontId(unsigned id) override { return PALabel::setTitleFontId(id); }
    kerr_t setTitle(const QString& title) override { return PALabel::setTitle(title); }
};

}  // namespace ORVANE

#endif
