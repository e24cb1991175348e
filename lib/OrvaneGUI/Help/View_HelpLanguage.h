// The help language choice: a picker of the offered languages on the
// stored one, and "Next", which stores the choice and opens the help pages
// in start-up mode (this page stays open beneath them). GUI thread only.
#ifndef ORVANEGUI_HELP_VIEW_HELPLANGUAGE_H
#define ORVANEGUI_HELP_VIEW_HELPLANGUAGE_H

#include <QStringList>

#include "OrvaneGUI/OrvaneView.h"

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_Picker;

class View_HelpLanguage : public OrvaneView {
    Q_OBJECT
public:
    View_HelpLanguage(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;

    Widget_Picker* picker() const { return m_Picker; }
    UIWidgets::PALabel* messageLabel() const { return m_MessageLabel; }
    const QStringList& languages() const { return m_Languages; }
    // The index the last opening asked the picker for (-1: none matched).
    int requestedIndex() const { return m_RequestedIndex; }

public slots:
    void showHelp(UIWidgets::PAButton* button = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Widget_Picker* m_Picker = nullptr;
    UIWidgets::PALabel* m_MessageLabel = nullptr;
    QStringList m_Languages;
    int m_RequestedIndex = -1;
};

}  // namespace ORVANE

#endif
