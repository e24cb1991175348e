// The page for a name on the recorder's USB storage: the new name of an
// audio file ("rename", the suffix kept) or the name of a new folder
// ("makeDir"). The name goes to the process-wide recorder file list, which
// asks the recorder board; a refused request keeps the page open without a
// warning. The page withdraws when the recorder prepares to record, when it
// plays, records or pauses on its storage, and when it loses its USB
// storage. Slides in over "LayerIncoming". GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDRECORDER_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDRECORDER_H

#include "OrvaneGUI/View_AbstractIncoming.h"

class QKeyEvent;
class QRegExpValidator;

namespace UIWidgets {
class PALabel;
}

namespace ORVANE {

class Widget_LineEdit;
class Widget_SoftKeyboard;

class View_KeyboardRecorder : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum EditMode : int { EDIT_NONE = 0, EDIT_RENAME = 1, EDIT_MAKE_DIR = 2 };
    enum : unsigned int { TAG_CAPTION = 1, TAG_SUFFIX = 2 };
    static const char kKeyMask[];
    static const char kRenamePattern[];
    static const char kFolderPattern[];

    // A file name as the base before its last dot and the suffix after it
    // (no dot: the whole name and an empty suffix).
    static void splitFileName(const QString& name, QString& base, QString& suffix);
    // The typed name trimmed; empty when nothing is left, it begins with "."
    // or holds a zero character.
    static QString enteredName(const QString& text);

    View_KeyboardRecorder(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_KeyboardRecorder() override;

    // 0x80000000 (with the base's bits) without "_EditMode" or for another
    // mode than "rename" and "makeDir".
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    kerr_t onDone() override;

    EditMode editMode() const { return m_EditMode; }
    const QString& currentName() const { return m_CurrentName; }
    const QString& suffix() const { return m_Suffix; }
    Widget_LineEdit* nameEdit() const { return m_LineEdit; }
    Widget_SoftKeyboard* keyboard() const { return m_Keyboard; }
    UIWidgets::PALabel* captionLabel() const { return m_Caption; }
    UIWidgets::PALabel* suffixLabel() const { return m_SuffixLabel; }

public slots:
    kerr_t softKeyCancel();
    void softKeyEnter();
    void shiftStateChanged(bool shift);
    void recPrepareEvent(bool recPrepare);
    void notifyRecPlay(int type);
    void keyPressLineEdit(ORVANE::Widget_LineEdit* pLineEdit, QKeyEvent* pKeyEvent);

private:
    void replaceValidator(const char* pattern);
    void connectList(bool on);

    EditMode m_EditMode = EDIT_NONE;
    QString m_CurrentName;
    QString m_Suffix;
    Widget_LineEdit* m_LineEdit = nullptr;
    Widget_SoftKeyboard* m_Keyboard = nullptr;
    UIWidgets::PALabel* m_Caption = nullptr;
    UIWidgets::PALabel* m_SuffixLabel = nullptr;
    QRegExpValidator* m_Validator = nullptr;
};

}  // namespace ORVANE

#endif
