// A parameter-attached host of a frameless QLineEdit: touches on the edit
// become pressed, released, held and dragged signals, panel encoder turns
// become cursor keys, and with useModel Return writes the text to slot 0.
// The soft-keyboard entry views are built on it.
#ifndef UI_GUIWIDGET_GUI_PALINEEDIT_H
#define UI_GUIWIDGET_GUI_PALINEEDIT_H

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {

class PALineEdit : public PAWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)

public:
    // A touch held this long releases as a hold.
    static constexpr int HoldTime = 500;

    explicit PALineEdit(QWidget* parent = nullptr);
    ~PALineEdit() override;

    void setUseModel(bool use) { m_UseModel = use; }
    bool useModel() const { return m_UseModel; }
    void setShiftOnEncoder(bool on) { m_ShiftOnEncoder = on; }
    // The inner edit (for derived entry views and their tests).
    QLineEdit* lineEdit() const { return m_Edit; }

    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const;
    void setInputMask(const QString& mask);
    kerr_t setReadOnly(bool readOnly);
    void setMaxLength(int length);
    kerr_t setSelection(int start, int length);
    QString text() const;
    void setValidator(const QValidator* validator);
    void setEchoMode(QLineEdit::EchoMode mode);
    QLineEdit::EchoMode echoMode() const;
    kerr_t setIMEEnabled(bool on);
    // The inner edit takes the focus; 0.
    kerr_t setFocus();
    using QWidget::setFocus;
    // Pixel width of the text left of the cursor in the edit's font.
    int getCaretPos() const;
    // 0, or 0x80000000 when the timer cannot be started.
    kerr_t startTimerHold();
    void deleteTimer(int& id);

    // Slot 0 with useModel only, else ERR_NOT_SUPPORTED; the text follows
    // the parameter unless the user is typing.
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

signals:
    void pressed(UIWidgets::PALineEdit* pLineEdit);
    void released(UIWidgets::PALineEdit* pLineEdit);
    void holdReleased(UIWidgets::PALineEdit* pLineEdit, QPoint mousePoint);
    void dragReleased(UIWidgets::PALineEdit* pLineEdit, QPoint mousePoint);
    void keyPress(UIWidgets::PALineEdit* pLineEdit, QKeyEvent* pKeyEvent);
    void textChanged(QString text);
    void focusIn(UIWidgets::PALineEdit* pLineEdit);
    void focusOut(UIWidgets::PALineEdit* pLineEdit);

public slots:
    void setText(QString text);
    void editStart(UIWidgets::PAWidget& widget);
    void textChangedEvent(QString text);
    void selectionChangedEvent();
    void onFocusInSelect();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void writeText(const QString& text);

    bool m_UseModel = false;
    QPointer<PAWidget> m_EditOrigin;
    ParameterAccessor m_Accessor;
    QLineEdit* m_Edit = nullptr;
    int m_HoldTimer = 0;
    bool m_Held = false;
    bool m_Pressing = false;
    bool m_Dragging = false;
    bool m_ShiftOnEncoder = false;
};

}  // namespace UIWidgets

#endif
