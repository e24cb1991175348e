// A value box of the editor surface: a label showing its parameter's value
// as text that turns into a text field in place on a second click or on
// Return, so that a value can be typed. At rest a click gives it the focus
// (the host draws the focus frame); a value change, from the edit itself or
// from elsewhere, ends editing, and leaving the field ends it without a
// write. Encoder ticks step the value.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORLABELTEXTBOX_H
#define APP_EDITOR_WIDGET_EDITORLABELTEXTBOX_H

#include "Expression/IExpression.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace UIWidgets {
class PALineEdit;
}

namespace ORVANE {

class Widget_OrvaneLineEdit;

class Widget_EditorLabelTextBox : public UIWidgets::PALabel {
    Q_OBJECT
public:
    // The texts are kept as pointers: they must outlive the box.
    struct LabelTextBoxData {
        bool useModel;
        unsigned int fontId;
        const char* textColor;
        unsigned int alignment;
        const char* parameterName;
        unsigned int backgroundType;
        const char* background;
        const char* backgroundPressed;
        const char* backgroundEditing;
        const char* focusImage;
    };

    explicit Widget_EditorLabelTextBox(QWidget* parent);
    ~Widget_EditorLabelTextBox() override;

    kerr_t setData(const LabelTextBoxData& data);
    const LabelTextBoxData& data() const { return m_Data; }
    // Not owned. 0.
    kerr_t attachLineEditExpression(const Expression::IExpression* expression);
    // 0, or 0x80000000 without a text field.
    kerr_t beginEditBox();
    kerr_t endEditBox();
    // Created on first call; null when it cannot be made.
    Widget_OrvaneLineEdit* getLineEdit();
    bool isEditing() const;
    // The text at rest: the value through slot 0's expression, else the title.
    QString boxText() const;

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

public slots:
    void focusOutLineEdit(UIWidgets::PALineEdit* lineEdit);
    void paintLineEditEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;

private:
    bool hasValue() const;

    Widget_OrvaneLineEdit* m_LineEdit = nullptr;
    LabelTextBoxData m_Data{};
    const Expression::IExpression* m_Expression = nullptr;
    UIWidgets::ParameterAccessor m_Accessor;
    bool m_Pressed = false;
};

}  // namespace ORVANE

#endif
