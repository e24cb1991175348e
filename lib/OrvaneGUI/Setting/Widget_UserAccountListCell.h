// One row of the user account page's account list (320 x 46): the account's
// icon and user name; account -1 is a blank row. Its tag is its row. A tap
// under 300 ms is a press and release at the release, a hold a press at
// 300 ms; a drag before that scrolls the list. GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_USERACCOUNTLISTCELL_H
#define ORVANEGUI_SETTING_WIDGET_USERACCOUNTLISTCELL_H

#include "OrvaneGUI/Service/ListCellGesture.h"
#include "UI/GUIWidget/gui_PATable.h"
#include "klib/klib_types.h"

namespace ORVANE {

class Widget_UserAccountListCell : public UIWidgets::PATableCell, public ListCellGesture {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 46;
    static constexpr unsigned int kBlank = 0xFFFFFFFF;

    Widget_UserAccountListCell(QWidget* parent, unsigned int cellIndex, unsigned int account);
    ~Widget_UserAccountListCell() override;

    unsigned int account() const { return m_Account; }
    bool isBlank() const { return m_Account == kBlank; }
    QString userName() const;
    // The icon drawn now (empty for a blank row and above account 4).
    QString iconName() const;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;

public slots:
    void paintIconUser(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintUserName(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

signals:
    void pressed(UIWidgets::PAWidget* pWidget, ksize32_t index);
    void released(UIWidgets::PAWidget* pWidget, ksize32_t index);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    unsigned int m_Account;
};

}  // namespace ORVANE

#endif
