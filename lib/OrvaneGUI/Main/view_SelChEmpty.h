// The selected-channel page shown in place of a module page the selected
// channel lacks: one centred line naming the missing module. It gives way
// to the module's own page as soon as a channel with that module is
// selected (the page base asks placeholderModuleType). GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHEMPTY_H
#define ORVANEGUI_MAIN_VIEW_SELCHEMPTY_H

#include "OrvaneGUI/Main/View_AbstractSelCh.h"

namespace ORVANE {

class View_SelChEmpty : public View_AbstractSelCh {
    Q_OBJECT
public:
    View_SelChEmpty(UIWidgets::ViewInfo& info, QWidget* parent);

    // The base's open; then "_preModule", when given, names the missing module.
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    bool isBookmarkable() const override { return false; }
    unsigned int placeholderModuleType() const override { return m_PreModule; }

    // The name shown for a module type; empty outside 0 to 22.
    static QString moduleName(unsigned int type);
    // "This Channel has no %1 screen"; empty while the missing module has
    // no name (nothing is drawn then).
    QString placeholderText() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    unsigned int m_PreModule = kNoModule;
};

}  // namespace ORVANE

#endif
