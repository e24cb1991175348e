// The preference page: the six preference groups in a menu list on the
// left and the chosen group's settings on the right, made anew for each
// group; a numeric value opens the numeric keyboard. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGPREFERENCE_H
#define ORVANEGUI_SETTING_VIEW_SETTINGPREFERENCE_H

#include <stdint.h>

#include <QPoint>

#include "OrvaneGUI/Setting/View_AbstractUserSetting.h"
#include "UI/GUIWidget/gui_PATable.h"

namespace UIWidgets {
class PALabel;
}

namespace ORVANE {

class Widget_FocusableLabel;
class Widget_SettingPreference;

// One row of the preference menu: the group's title; a press waits 300 ms
// so that a finger moving across the list scrolls it.
class Widget_PreferenceMenuCell : public UIWidgets::PATableCell {
    Q_OBJECT
public:
    enum PressState : int { PRESS_IDLE = 0, PRESS_PRESSED = 1, PRESS_DRAGGING = 2, PRESS_HELD = 3 };
    static constexpr int kWaitMs = 300;
    static constexpr int kDragDistance = UIWidgets::DragGesture::kDragDistance;

    Widget_PreferenceMenuCell(QWidget* parent, QSize size);
    ~Widget_PreferenceMenuCell() override;

    kerr_t setTitle(const QString& title);
    QString title() const;
    UIWidgets::PALabel* titleLabel() const { return m_Title; }

signals:
    void pressed(uint32_t index);
    void released(uint32_t index);

public slots:
    void paintMenuTitle(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void timerEvent(QTimerEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void stopTimer();

    UIWidgets::PALabel* m_Title = nullptr;
    QPoint m_PressPos;
    int m_TimerId = 0;
    PressState m_State = PRESS_IDLE;
};

class View_SettingPreference : public View_AbstractUserSetting, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    static constexpr unsigned int kCellCount = 6;
    static constexpr int kCellSize = 46;

    View_SettingPreference(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingPreference() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t setDefaultFocus() override;

    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PAWidget* base) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int line,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PATableCell* cell) override;
    int getCellSize(const UIWidgets::PATable* table, unsigned int line) const override;

    UIWidgets::PATable* list() const { return m_List; }
    Widget_SettingPreference* content() const { return m_Content; }

public slots:
    void selectedCell(uint32_t index);
    void paintListBackground(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void openNumericKeyboard(ORVANE::Widget_FocusableLabel* pLabel);

private:
    UIWidgets::PATable* m_List = nullptr;
    Widget_SettingPreference* m_Content = nullptr;
};

}  // namespace ORVANE

#endif
