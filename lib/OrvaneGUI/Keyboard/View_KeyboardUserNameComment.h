// The page that edits one account's user name (8 characters) and comment
// (32). Only the administrator renames, and only user accounts; the comment
// is always editable. OK writes the editable texts. Slides in over
// "LayerIncoming". GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDUSERNAMECOMMENT_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDUSERNAMECOMMENT_H

#include "OrvaneGUI/View_AbstractIncoming.h"

class QKeyEvent;

namespace ORVANE {

class Widget_LineEdit;
class Widget_SoftKeyboard;

class View_KeyboardUserNameComment : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_USER_NAME = 0, SLOT_COMMENT = 1, SLOT_CURRENT_USER = 2 };
    enum EditMode : int { EDIT_USER_NAME = 0, EDIT_COMMENT = 1 };
    enum : int { kNameLength = 8, kCommentLength = 32 };

    View_KeyboardUserNameComment(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_KeyboardUserNameComment() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    kerr_t onDone() override;

    unsigned int accountIndex() const { return m_AccountIndex; }
    EditMode editMode() const { return m_EditMode; }
    Widget_LineEdit* userNameEdit() const { return m_UserName; }
    Widget_LineEdit* commentEdit() const { return m_Comment; }
    Widget_SoftKeyboard* keyboard() const { return m_Keyboard; }
    // Whether the read-only name is drawn in the static text box.
    bool userNameBoxed() const;

public slots:
    void softKeyEnter();
    void keyPressLineEdit(ORVANE::Widget_LineEdit* edit, QKeyEvent* event);
    void shiftStateChanged(bool shift);
    void paintUserName(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    Widget_LineEdit* createEdit(const char* name, const QRect& rect, int length);
    bool anyReadOnly() const;

    Widget_LineEdit* m_UserName = nullptr;
    Widget_LineEdit* m_Comment = nullptr;
    Widget_SoftKeyboard* m_Keyboard = nullptr;
    unsigned int m_AccountIndex = 0;
    EditMode m_EditMode = EDIT_USER_NAME;
};

}  // namespace ORVANE

#endif
