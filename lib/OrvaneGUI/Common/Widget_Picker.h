// The picker: a vertical drum of text rows scrolling under a fixed band in
// its middle; the row that comes to rest in the band is the chosen one. P
// empty rows above and below the titles let the first and the last title
// reach the band. Tap, drag and release, the encoder and the owner choose;
// `selected` is reported only when a scroll animation ends. For
// touch-and-turn it counts as a vertical list, so the encoder's direction is
// inverted on it.
#ifndef ORVANEGUI_COMMON_WIDGET_PICKER_H
#define ORVANEGUI_COMMON_WIDGET_PICKER_H

#include <stdint.h>

#include <QPoint>
#include <QSize>
#include <QStringList>

#include "UI/GUISystem/gui_PAWidget.h"
#include "UI/GUIWidget/gui_PATable.h"

namespace UIWidgets {
class PALabel;
}

namespace ORVANE {

class Widget_PickerCell : public UIWidgets::PATableCell {
    Q_OBJECT
public:
    enum TouchMode { MODE_IDLE = 0, MODE_PRESSED = 1, MODE_DRAGGING = 2, MODE_LONG_PRESSED = 3 };
    static constexpr int kHoldMs = 300;
    static constexpr int kDragDistance = UIWidgets::DragGesture::kDragDistance;
    // The row rides in the tag with this offset (a signed 16-bit sum).
    static constexpr int kTagOffset = 0x7F00;

    Widget_PickerCell(const QSize& size, QWidget* parent);
    ~Widget_PickerCell() override;

    // 0x80000000 without a label.
    kerr_t setTitle(const QString& title);
    QString title() const;
    kerr_t setTitleFontId(unsigned int id);
    kerr_t setTitleColor(const QColor& colour);
    UIWidgets::PALabel* titleLabel() const { return m_Label; }
    TouchMode touchMode() const { return m_Mode; }
    uint32_t row() const { return (uint32_t)((int)tag() - kTagOffset); }

signals:
    void pressed(uint32_t index);
    void released(uint32_t index);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    void stopTimer();

    UIWidgets::PALabel* m_Label = nullptr;
    QPoint m_PressPoint;
    int m_TimerId = 0;
    TouchMode m_Mode = MODE_IDLE;
};

class Widget_Picker : public UIWidgets::PAWidget, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    static constexpr unsigned kChosenFont = 13;
    static constexpr unsigned kNormalFont = 12;
    static constexpr int kBandEnds = 10;
    static constexpr int kShadowBorder = 25;

    explicit Widget_Picker(UIWidgets::PAWidget* parent = nullptr);

    // 0, or 0x80000000 for a negative selection or no table (the picker is
    // then left without one).
    kerr_t initialize(const QRect& rect, const QSize& cellSize, const QStringList& titles, int selected);
    // Latin-1 texts; a null entry is an empty title, a null array refused.
    kerr_t initialize(const QRect& rect, const QSize& cellSize, const char** titles, unsigned int count,
                      int selected);
    // 0x80000000 without a table (or with a null array).
    kerr_t replaceTitles(const QStringList& titles, int selected);
    kerr_t replaceTitles(const char** titles, unsigned int count, int selected);

    // The table callback's selection hooks stay as they are.
    using UIWidgets::PATable::ICallBack::getSelected;
    using UIWidgets::PATable::ICallBack::setSelected;
    kerr_t setSelected(int index, bool animated);
    // Clamped to the title rows; 0x80000000 when the row has no cell.
    kerr_t setSelectedByOffsetedIndex(unsigned int row, bool animated);
    // The chosen title; while a scroll runs, the one under the band.
    int getSelected() const;

    // 0x80000000 for a null filter or without a table.
    kerr_t installEventFilterToTable(QObject* filter);
    kerr_t removelEventFilterFromTable(QObject* filter);

    void makeupCell(Widget_PickerCell& cell, bool selected);
    unsigned int findCellIndexNearbyCenter() const;

    UIWidgets::PATable* table() const { return m_Table; }
    const QStringList& titles() const { return m_Titles; }
    const QSize& cellSize() const { return m_CellSize; }
    int spacerRows() const { return m_Spacers; }
    bool isAnimating() const { return m_Animating; }
    Widget_PickerCell* cell(unsigned int row) const;

    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int row,
                                       UIWidgets::PAWidget* parent) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int row,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell*) override { return 0; }
    int getCellSize(const UIWidgets::PATable* table, unsigned int row) const override;

signals:
    void selected(int32_t selectedIndex);

public slots:
    void paintBackground(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void cellReleased(uint32_t row);
    void tableMouseEvent(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void tablePressed();
    void tableReleased();
    void tableAnimationStarted();
    void tableAnimationFinished();

protected:
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;

private:
    Widget_PickerCell* selectedCell() const;

    UIWidgets::PATable* m_Table = nullptr;
    QStringList m_Titles;
    QSize m_CellSize;
    int m_Spacers = 0;
    bool m_Animating = false;
    bool m_Tapped = false;
};

}  // namespace ORVANE

#endif
