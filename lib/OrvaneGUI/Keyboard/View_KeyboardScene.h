// The entry page that names a scene: title (16 characters), comment (32)
// and the fade switch and fade time (seconds) of the scene. In store mode
// the current mix is stored as a new scene of bank A or B, directly or
// through the store confirmation; in edit mode an existing scene is
// retitled in place. Slides in over "LayerIncoming". GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDSCENE_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDSCENE_H

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"  // the handle's meta type
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Keyboard/SceneEntryOperations.h"
#include "OrvaneGUI/View_AbstractIncoming.h"

class QKeyEvent;
class QRegExpValidator;

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_LineEdit;
class Widget_SoftKeyboard;

// The fade-time label: keys that reach it while it has the focus are handed
// to its page instead of stepping the value.
class viewKeyBordWidget_FocusableLabel : public Widget_FocusableLabel {
    Q_OBJECT
public:
    explicit viewKeyBordWidget_FocusableLabel(UIWidgets::PAWidget* placeholder) : Widget_FocusableLabel(placeholder) {}

signals:
    void keyPress(const ORVANE::Widget_FocusableLabel* pLabel, QKeyEvent* pKeyEvent);

protected:
    void keyPressEvent(QKeyEvent* e) override { emit keyPress(this, e); }
};

class View_KeyboardScene : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum fadeTimeKind : int { FADE_TIME_LABEL = 1, FADE_TIME_EDIT = 2 };
    enum keyboardKind : int { KEYBOARD_HIDE = 1, KEYBOARD_SHOW = 2 };
    enum : int { kTitleLength = 16, kCommentLength = 32 };

    View_KeyboardScene(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_KeyboardScene() override;

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    kerr_t onDone() override;

    kerr_t createBGBase(const QRect& rect, const char* image);
    kerr_t loadFadingParams();
    kerr_t syncFadeTime(bool refresh);
    kerr_t toggleFadeTime(fadeTimeKind kind);
    kerr_t toggleKeyboard(keyboardKind kind);
    bool exeStore();
    bool exeEdit();
    bool terminate();

    SceneEntryOperations::Bank bank() const { return m_Bank; }
    const QString& sceneNumber() const { return m_SceneNumber; }
    bool storeMode() const { return m_StoreMode; }
    const MMSFUNC::ListItemHandle& itemHandle() const { return m_ItemHandle; }
    Widget_SoftKeyboard* textKeyboard() const { return m_TextKeyboard; }
    Widget_SoftKeyboard* numericKeyboard() const { return m_NumericKeyboard; }
    Widget_LineEdit* titleEdit() const { return m_TitleEdit; }
    Widget_LineEdit* commentEdit() const { return m_CommentEdit; }
    Widget_LineEdit* fadeTimeEdit() const { return m_FadeTimeEdit; }
    viewKeyBordWidget_FocusableLabel* fadeTimeLabel() const { return m_FadeTimeLabel; }
    UIWidgets::PAButton* fadeSwitch() const { return m_FadeSwitch; }
    UIWidgets::PAButton* jumpButton() const { return m_JumpButton; }

public slots:
    void releasedOnFocusLabel(ORVANE::Widget_FocusableLabel* label);
    void keyPressLineEditChar(ORVANE::Widget_LineEdit* edit, QKeyEvent* event);
    void keyPressFocusableLabel(const ORVANE::Widget_FocusableLabel* label, QKeyEvent* event);
    void releaseButton(UIWidgets::PAButton* button);
    void shiftStateChanged(bool shift);
    void focusInLineEdit(ORVANE::Widget_LineEdit* edit);
    void changedFocusLabel(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    Widget_LineEdit* createLineEdit(const char* name, unsigned int tag, const QRect& rect);
    void replaceValidator(Widget_LineEdit* edit, QRegExpValidator*& kept, const char* expression);

    SceneEntryOperations::Bank m_Bank = SceneEntryOperations::BANK_A;
    QString m_SceneNumber;
    bool m_StoreMode = true;
    MMSFUNC::ListItemHandle m_ItemHandle;
    Widget_SoftKeyboard* m_TextKeyboard = nullptr;
    Widget_SoftKeyboard* m_NumericKeyboard = nullptr;
    Widget_LineEdit* m_TitleEdit = nullptr;
    Widget_LineEdit* m_CommentEdit = nullptr;
    Widget_LineEdit* m_FadeTimeEdit = nullptr;
    viewKeyBordWidget_FocusableLabel* m_FadeTimeLabel = nullptr;
    UIWidgets::PAButton* m_FadeSwitch = nullptr;
    UIWidgets::PAButton* m_JumpButton = nullptr;
    QRegExpValidator* m_TitleValidator = nullptr;
    QRegExpValidator* m_CommentValidator = nullptr;
};

}  // namespace ORVANE

#endif
