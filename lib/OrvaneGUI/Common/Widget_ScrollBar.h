// A scroll bar: a slider whose knob shows the visible part of a buddy
// scroll area (offset and content size) and scrolls it when dragged. The
// knob is at least 30 pixels thick and long so that a finger can hold it.
// The buddy is not owned; the bar holds it guarded, so a buddy deleted
// first leaves the bar without one.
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
    static constexpr int kMinKnobLength = 30;

    Widget_ScrollBar(QWidget* parent, unsigned int scrollWaitTime, const QRect& geometry,
                     Qt::Orientation orientation, int knobThickness, UIWidgets::PAScrollArea* buddy);

    using PASlider2::setKnobSize;
    // The knob's extent across the bar, at least 30. 0.
    kerr_t setKnobSize(int thickness);
    // Across the bar; 0 while the knob is hidden.
    int knobSize() const;
    // Drops every connection of the previous buddy's offset and content
    // signals, whoever made them. 0.
    kerr_t setBuddy(UIWidgets::PAScrollArea* buddy);
    UIWidgets::PAScrollArea* buddy() const { return m_Buddy; }
    // Knob length from the buddy's visible and content sizes; hidden when
    // everything is visible.
    void updateKnobSize();

public slots:
    void offsetChangedFromBuddy();
    void contentResizedBuddy();
    void offsetChangedOwn();

protected:
    void paintBackground(QPainter& p) override;
    void paintKnob(QPainter& p, const QRect& rect) override;

private:
    void connectBuddy();

    QPointer<UIWidgets::PAScrollArea> m_Buddy;
};

}  // namespace ORVANE

#endif
