// The page for the console's unit name (the network device name, 16
// characters). It edits a copy: the name is written only when confirmed, and
// an empty entry keeps the stored name. Names travel as UTF-8 both ways, cut
// at a character boundary to the parameter's 16 bytes. Slides in over
// "LayerIncoming"; the instance is kept. GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDUNITNAME_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDUNITNAME_H

#include "OrvaneGUI/View_AbstractIncoming.h"

class QKeyEvent;

namespace ORVANE {

class Widget_LineEdit;
class Widget_SoftKeyboard;

class View_KeyboardUnitname : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_DEVICE_NAME = 1 };
    enum : int { kNameLength = 16, kNameBytes = 16 };

    View_KeyboardUnitname(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_KeyboardUnitname() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    kerr_t onDone() override;

    QString getDeviceName() const;
    // 0, or a negative status without a model or for a refused write.
    kerr_t setDeviceName(QString name);

    Widget_LineEdit* nameEdit() const { return m_LineEdit; }
    Widget_SoftKeyboard* keyboard() const { return m_Keyboard; }

public slots:
    void softKeyEnter();
    void shiftStateChanged(bool shift);
    void keyPressLineEdit(ORVANE::Widget_LineEdit* pLineEdit, QKeyEvent* pKeyEvent);

private:
    Widget_LineEdit* m_LineEdit = nullptr;
    Widget_SoftKeyboard* m_Keyboard = nullptr;
};

}  // namespace ORVANE

#endif
