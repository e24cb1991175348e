/*
 * A label that swaps itself for a child text field while its value is being typed. setData sets
 * the look and the binding, and getLineEdit copies both to the field when it first builds it, so
 * setData belongs before the first edit. Return, or a click on the box when it already has the
 * focus, runs beginEditBox, which loads the current text and covers the box with the field.
 * Editing has no flag of its own: the field being visible is the state, and painting and value
 * changes both test it through isEditing.
 */
#include "widget_EditorLabelTextBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>

#include <new>

#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

Widget_EditorLabelTextBox::Widget_EditorLabelTextBox(QWidget* parent) : UIWidgets::PALabel(parent) {
    setObjectName(QStringLiteral("Widget_EditorLabelTextBox"));
    (void)setUseModel(false);
}

Widget_EditorLabelTextBox::~Widget_EditorLabelTextBox() = default;

// A null parameterName or textColor leaves the present one in place. A field that getLineEdit has
// already made keeps the alignment, font, colour and binding it was built with.
kerr_t Widget_EditorLabelTextBox::setData(const LabelTextBoxData& data) {
    m_Data = data;
    (void)setUseModel(data.useModel);
    if (data.useModel && data.parameterName != nullptr)
        setParameterName(QString::fromUtf8(data.parameterName), 0, true);
    (void)setAlignment(data.alignment);
    (void)setTitleFontId(data.fontId);
    if (data.textColor != nullptr) (void)setTitleColor(QColor(QString::fromUtf8(data.textColor)));
    return 0;
}

kerr_t Widget_EditorLabelTextBox::attachLineEditExpression(const Expression::IExpression* expression) {
    m_Expression = expression;
    return 0;
}

Widget_OrvaneLineEdit* Widget_EditorLabelTextBox::getLineEdit() {
    if (m_LineEdit != nullptr) return m_LineEdit;
    Widget_OrvaneLineEdit* edit = new (std::nothrow) Widget_OrvaneLineEdit(this);
    if (edit == nullptr) return nullptr;
    edit->setClickable(true);
    edit->setFocusPolicy(Qt::NoFocus);
    (void)edit->setOpaquePaint(false);
    edit->setAlignment(Qt::Alignment((int)m_Data.alignment));
    edit->lineEdit()->setFont(UIWidgets::StyleCollection::getInstance().getFont(titleFontId()));
    QPalette palette = edit->lineEdit()->palette();
    palette.setColor(QPalette::All, QPalette::Text, titleColor());
    edit->lineEdit()->setPalette(palette);
    // The field is bound to the label's own parameter, so a typed value comes back as a change of
    // this box's slot, and modelValueChanged then closes the field.
    edit->setUseModel(useModel());
    if (useModel()) edit->setParameterName(parameterName(0), 0, true);
    connect(edit, &UIWidgets::PALineEdit::focusOut, this, &Widget_EditorLabelTextBox::focusOutLineEdit);
    connect(edit, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_EditorLabelTextBox::paintLineEditEvent);
    // Kept hidden until beginEditBox shows it, since a visible field counts as editing.
    edit->hide();
    m_LineEdit = edit;
    return m_LineEdit;
}

bool Widget_EditorLabelTextBox::isEditing() const { return m_LineEdit != nullptr && m_LineEdit->isVisible(); }

kerr_t Widget_EditorLabelTextBox::beginEditBox() {
    Widget_OrvaneLineEdit* edit = getLineEdit();
    if (edit == nullptr) return (kerr_t)0x80000000;
    // Set at every start, so an expression attached after the field was built still takes effect.
    if (m_Expression != nullptr && edit->slotCount() > 0) (void)edit->setExpression(m_Expression, 0, false);
    if (edit->modelData(0) != nullptr && edit->slotCount() > 0 && edit->expression(0) != nullptr)
        edit->lineEdit()->setText(m_Accessor.text(edit->modelData(0), edit->expression(0), 1));
    edit->setGeometry(0, 0, width(), height());
    edit->show();
    edit->raise();
    (void)edit->setFocus();
    edit->editStart(*this);
    return 0;
}

kerr_t Widget_EditorLabelTextBox::endEditBox() {
    Widget_OrvaneLineEdit* edit = getLineEdit();
    if (edit == nullptr) return (kerr_t)0x80000000;
    edit->hide();
    return 0;
}

void Widget_EditorLabelTextBox::focusOutLineEdit(UIWidgets::PALineEdit* lineEdit) {
    // Hiding is all that happens to the field here; the label then repaints its resting text.
    if (lineEdit != nullptr) lineEdit->hide();
    update();
}

void Widget_EditorLabelTextBox::paintLineEditEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    // The field's own ground stays undrawn; its inner editor draws the text
    // over this one.
    if (widget == nullptr || m_Data.backgroundEditing == nullptr) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawBackground(p, widget->rect(), (UIWidgets::PaintStateInfo::ImageType)m_Data.backgroundType,
                                          m_Data.backgroundEditing);
}

bool Widget_EditorLabelTextBox::hasValue() const {
    return slotCount() > 0 && modelData(0) != nullptr && modelValue(0).isValid();
}

void Widget_EditorLabelTextBox::keyPressEvent(QKeyEvent* e) {
    if (e != nullptr && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && hasFocus()) {
        (void)beginEditBox();
        return;
    }
}

void Widget_EditorLabelTextBox::mousePressEvent(QMouseEvent* e) {
    if (hasValue()) {
        m_Pressed = true;
        update();
    }
    QWidget::mousePressEvent(e);
}

void Widget_EditorLabelTextBox::mouseReleaseEvent(QMouseEvent* e) {
    // The pressed state is cleared before the value test, so a value that went away between press
    // and release can't leave the box marked as pressed.
    const bool wasPressed = m_Pressed;
    m_Pressed = false;
    if (!hasValue()) return;
    if (wasPressed) update();
    // The first click finds no focus and only takes it; the next one finds it and opens the field.
    if (hasFocus())
        (void)beginEditBox();
    else
        setFocus(Qt::MouseFocusReason);
    QWidget::mouseReleaseEvent(e);
}

kerr_t Widget_EditorLabelTextBox::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = PALabel::modelValueChanged(slot, data);
    // The base class has handled the new value by now. Giving the focus back to the box lets
    // Return open the field again.
    if (isEditing()) {
        m_LineEdit->hide();
        setFocus(Qt::OtherFocusReason);
    }
    return r;
}

bool Widget_EditorLabelTextBox::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr) return false;
    // A speed of 0 counts as 1, so a slow tick still has a step size. The tick is reported as
    // handled even when there is no slot to step.
    if (slotCount() > 0)
        (void)m_Accessor.incDec(modelData(0), expression(0), e->ticks(), e->speed() == 0 ? 1u : e->speed(),
                                e->pressed() ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL, 0);
    return true;
}

QString Widget_EditorLabelTextBox::boxText() const {
    if (useModel() && slotCount() > 0 && modelData(0) != nullptr)
        return m_Accessor.text(modelData(0), expression(0), 1);
    return title();
}

void Widget_EditorLabelTextBox::paintEvent(QPaintEvent*) {
    if (isEditing()) return;
    QPainter p(this);
    const char* ground = m_Pressed ? m_Data.backgroundPressed : m_Data.background;
    if (ground != nullptr)
        UIWidgets::DrawHelper::drawBackground(p, rect(), (UIWidgets::PaintStateInfo::ImageType)m_Data.backgroundType,
                                              ground);
    const bool bound = useModel() && slotCount() > 0 && modelData(0) != nullptr;
    // Set after the background is drawn, so an unbound box dims only its text, to 30 percent.
    if (!bound) p.setOpacity(0.3);
    (void)UIWidgets::DrawHelper::drawText(p, rect(), boxText(), titleFontId(), titleColor(), Qt::AlignCenter);
}

void Widget_EditorLabelTextBox::resizeEvent(QResizeEvent* e) {
    PALabel::resizeEvent(e);
    // Keeps an open field covering the whole box; beginEditBox sets the geometry again at each
    // start.
    if (m_LineEdit != nullptr) m_LineEdit->resize(size());
}

}  // namespace ORVANE
