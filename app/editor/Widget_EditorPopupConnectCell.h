// One console row of the connect popup's list: the unit name and address
// over the row image (white when selected, grey otherwise), disabled for a
// console of another model, marked when the console has no free
// connection. The texts came from the network and are drawn as text only.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORPOPUPCONNECTCELL_H
#define APP_EDITOR_WIDGET_EDITORPOPUPCONNECTCELL_H

#include <stdint.h>

#include "EditorConsoleList.h"
#include "UI/GUIWidget/gui_PATable.h"

namespace ORVANE {

class Widget_EditorPopupConnectCell : public UIWidgets::PATableCell {
    Q_OBJECT
public:
    Widget_EditorPopupConnectCell(const QSize& size, QWidget* parent);
    ~Widget_EditorPopupConnectCell() override;

    // Keeps a copy; 0.
    kerr_t setHostInfo(const HOST_INFO& info);
    const HOST_INFO& getHostInfo() const { return m_Info; }
    // The texts as drawn.
    QString unitNameText() const;
    QString addressText() const;

signals:
    void pressed(uint32_t index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    HOST_INFO m_Info;
};

}  // namespace ORVANE

#endif
