// The page for a static IPv4 setting of one of the console's two networks
// (0 the console network, 1 the Dante network): address, subnet mask and
// gateway on the numeric pad. OK hands the setting to the network settings
// (which check it and pass it to the thread that applies it), refreshes the
// page that opened this one ("_ViewName") and closes; a refused setting
// keeps the page open with a warning. Enter only moves between the fields.
// Slides in over "LayerIncoming". GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDNETWORK_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDNETWORK_H

#include <stdint.h>

#include "OrvaneGUI/View_AbstractIncoming.h"

class QKeyEvent;

namespace ORVANE {

class Widget_LineEditIPAddress;
class Widget_SoftKeyboard;

class View_KeyboardNetwork : public View_AbstractIncoming {
    Q_OBJECT
public:
    View_KeyboardNetwork(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_KeyboardNetwork() override;

    // The base's status with the top bit set without "_ViewName".
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    // 0x80000000 and open after a refusal.
    kerr_t onDone() override;
    kerr_t onCancel() override;

    Widget_LineEditIPAddress* addressEdit() const { return m_Address; }
    Widget_LineEditIPAddress* maskEdit() const { return m_Mask; }
    Widget_LineEditIPAddress* gatewayEdit() const { return m_Gateway; }
    Widget_SoftKeyboard* keyboard() const { return m_Keyboard; }
    uint32_t networkId() const { return m_NetworkId; }
    const QString& otherAddress() const { return m_OtherAddress; }

public slots:
    void keyPressLineEdit(ORVANE::Widget_LineEditIPAddress* pLineEdit, QKeyEvent* pKeyEvent);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    bool checkSubnetAddress();
    kerr_t setAddressData();
    Widget_LineEditIPAddress* createEditor(const QRect& rect);

    Widget_LineEditIPAddress* m_Address = nullptr;
    Widget_LineEditIPAddress* m_Mask = nullptr;
    Widget_LineEditIPAddress* m_Gateway = nullptr;
    Widget_SoftKeyboard* m_Keyboard = nullptr;
    uint32_t m_ParameterIndex = 0;
    QString m_ViewName;
    uint32_t m_NetworkId = 0;
    QString m_OtherAddress;
};

}  // namespace ORVANE

#endif
