// A scroll bar: a slider whose knob shows the visible part of a buddy
// scroll area (offset and content size) and scrolls it when dragged. The
// knob is at least 30 pixels thick so that a finger can hold it.
#ifndef ORVANEGUI_COMMON_WIDGET_SCROLLBAR_H
#define ORVANEGUI_COMMON_WIDGET_SCROLLBAR_H

#include <QPointer>

#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

class Widget_ScrollBar : public UIWidgets::PASlider2 {
    Q_OBJECT
public:
    static constexpr int kMinKnobThickness = 30;

    Widget_ScrollBar(QWidget* parent, unsigned scrollWaitTime, const QRect& geometry, Qt::Orientation orientation,
                     int knobThickness, UIWidgets::PAScrollArea* buddy);

    // Follows another area (null: none).
    void setBuddy(UIWidgets::PAScrollArea* buddy);
    UIWidgets::PAScrollArea* buddy() const { return m_Buddy; }
    int knobThickness() const { return m_KnobThickness; }

public slots:
    // Moves the knob to the buddy's offset within its scrollable range.
    void followBuddy();

protected:
    // The travel changes with the size: the knob is placed again.
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void scrollBuddy();

private:
    int scrollRange() const;

    QPointer<UIWidgets::PAScrollArea> m_Buddy;
    int m_KnobThickness;
    bool m_Following = false;
};

}  // namespace ORVANE

#endif
