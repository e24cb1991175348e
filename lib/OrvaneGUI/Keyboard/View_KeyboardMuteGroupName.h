// The page that names the mute groups: shows the group the mute group pages
// work on, steps through the six groups and stores every keystroke at once
// as the group's name (8 characters); there is no OK, only Close. Naming
// needs general user level 7. Slides in over "LayerIncoming"; the instance
// is kept. GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDMUTEGROUPNAME_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDMUTEGROUPNAME_H

#include "OrvaneGUI/View_AbstractIncoming.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_LineEdit;
class Widget_MuteGroupButton;
class Widget_SoftKeyboard;

class View_KeyboardMuteGroupName : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum ModelNoEnum : unsigned int { MODEL_CURRENT_USER = 0, MODEL_NAME = 1, MODEL_GROUP = 2 };
    enum : unsigned int { TAG_BASE_TOP = 10, TAG_BASE = 11, TAG_GROUP_BUTTON = 12, TAG_DEC = 13, TAG_INC = 14 };
    enum : int { kNameLength = 8, kGroupCount = 6, kTopHeight = 178 };
    // The right to edit mute group names.
    static constexpr unsigned int kNameRight = 7;

    View_KeyboardMuteGroupName(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_KeyboardMuteGroupName() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;

    kerr_t constructView();
    kerr_t makeMuteGroupButtonPlate();
    kerr_t setCurMuteGroupName();
    kerr_t changedGroupId();
    unsigned int getModelValueMinUInt(ModelNoEnum slot) const;
    unsigned int getModelValueMaxUInt(ModelNoEnum slot) const;

    int currentGroup() const;
    Widget_LineEdit* nameEdit() const { return m_LineEdit; }
    Widget_MuteGroupButton* groupButton() const { return m_GroupButton; }
    Widget_SoftKeyboard* keyboard() const { return m_Keyboard; }
    UIWidgets::PAButton* decButton() const;
    UIWidgets::PAButton* incButton() const;

public slots:
    void releasedChIncDecButton(UIWidgets::PAButton* pButton);
    void releasedLineEdit(ORVANE::Widget_LineEdit* pEdit);
    void paintChInDecButtonEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void textChangedEvent(QString text);
    void shiftStateChanged(bool shift);

private:
    UIWidgets::PAWidget* m_BaseTop = nullptr;
    Widget_MuteGroupButton* m_GroupButton = nullptr;
    Widget_LineEdit* m_LineEdit = nullptr;
    Widget_SoftKeyboard* m_Keyboard = nullptr;
    bool m_NameUpdating = false;
};

}  // namespace ORVANE

#endif
