// Turns a user-defined knob's assignment (its Function and Parameter1 texts;
// Parameter2 goes to the panels that take a fixed channel or a send
// destination) into the knob tip panel that shows it, from one table of
// every assignment the tip knows. Matching is case-sensitive and the first
// matching row wins; an assignment the table does not know gets no panel,
// and one the console cannot serve gets the disabled "No Assign" panel.
// GUI thread only.
#ifndef ORVANEGUI_COMMON_WIDGET_KNOBTIPITEMFACTORY_H
#define ORVANEGUI_COMMON_WIDGET_KNOBTIPITEMFACTORY_H

#include <QString>

namespace UIWidgets {
class PAWidget;
}

namespace ORVANE {

class Widget_KnobTipItem;

class Widget_KnobTipItemFactory {
public:
    // One row of the knob function table; a null text is an absent one.
    struct KnobItem {
        const char* function;
        const char* parameter1;
        unsigned int type;
        const char* title;
        const char* icon;  // null: the bare ":/UDKnobTip/icon"
        bool useSelCh;
        const char* viewName;
        const char* mainParameter;
    };
    static constexpr unsigned int kRowNum = 23;
    // Types from here on are no panel of their own.
    static constexpr unsigned int kTypeNum = 18;
    // Channel select increment/decrement: its turn does not show the tip.
    static constexpr unsigned int kTypeSelChIncDec = 16;

    virtual ~Widget_KnobTipItemFactory() {}

    // The panel of the assignment, or null when the table does not know it.
    Widget_KnobTipItem* create(UIWidgets::PAWidget* parent, unsigned int knobIndex, const QString& function,
                               const QString& parameter1, const QString& parameter2) const;
    const KnobItem* getItemFactory(const QString& function, const QString& parameter1,
                                   const QString& parameter2) const;
    // The matching row's panel type when below 18; else, and without a match, 0.
    unsigned int getItemType(const QString& function, const QString& parameter1, const QString& parameter2) const;
    // The type of the first row with this title (an absent title reads as empty); 0 when none.
    unsigned int analizeItemType(const QString& title) const;

    static const KnobItem* table();

private:
    static Widget_KnobTipItem* construct(UIWidgets::PAWidget* parent, unsigned int knobIndex, unsigned int type,
                                         const QString& parameter1, const QString& parameter2);
};

}  // namespace ORVANE

#endif
