// The storage page's entry page: the name and comment of a project to save
// ("saveas") or of a saved one ("edit"), the new name of a folder or of
// another file ("renameDir", "renameOtherFile"), a new folder ("mkdir"),
// and the volume label and file system of a medium to format ("format").
// Names go to the storage file list in UTF-8; a save over an existing
// project, a rename of the recorder's folder and a format go through the
// save/load question, which closes this page once confirmed. Slides in over
// "LayerIncoming". GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDSAVELOAD_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDSAVELOAD_H

#include <stdint.h>

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "OrvaneCore/OrvaneStorage.h"
#include "OrvaneGUI/Common/FileItemCacheList.h"
#include "OrvaneGUI/View_AbstractIncoming.h"

class QKeyEvent;
class QRegExpValidator;

namespace UIWidgets {
class PABase;
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_LineEdit;
class Widget_SoftKeyboard;

class View_KeyboardSaveLoad : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum Mode : uint32_t {
        MODE_SAVE_AS = 0,
        MODE_EDIT = 1,
        MODE_RENAME_DIR = 2,
        MODE_RENAME_OTHER_FILE = 3,
        MODE_MAKE_DIR = 4,
        MODE_FORMAT = 5,
    };
    static const char kProjectNamePattern[];
    static const char kOtherNamePattern[];
    static const char kVolumeLabelPattern[];
    static const char kCommentPattern[];
    static const char kNameKeyMask[];
    static const char kVolumeLabelKeyMask[];
    static const char kCommentKeyMask[];

    // The name a save as or an edit takes: leading white space dropped
    // (trailing blanks and dots stay); empty when nothing is left, it begins
    // with "." or holds a zero character.
    static QString projectName(const QString& text);
    // The name a rename or a new folder takes: up to the last character that
    // is neither a dot nor white space, trimmed; empty as above.
    static QString entryName(const QString& text);

    View_KeyboardSaveLoad(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_KeyboardSaveLoad() override;

    // 0x80000000 (with the base's bits) without a known "_Mode".
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    kerr_t onDone() override;

    kerr_t closeOwn();
    kerr_t setKeyMask(UIWidgets::PAWidget* edit);
    kerr_t updateFormatButton();

    Mode mode() const { return m_Mode; }
    int32_t fileSystemIndex() const { return m_FileSystemIndex; }
    Widget_LineEdit* nameEdit() const { return m_NameEdit; }
    Widget_LineEdit* commentEdit() const { return m_CommentEdit; }
    UIWidgets::PALabel* nameLabel() const { return m_NameLabel; }
    UIWidgets::PALabel* commentLabel() const { return m_CommentLabel; }
    UIWidgets::PALabel* extensionLabel() const { return m_ExtensionLabel; }
    UIWidgets::PABase* formatBase() const { return m_FormatBase; }
    UIWidgets::PAButton* fat32Button() const { return m_Fat32Button; }
    UIWidgets::PAButton* exFatButton() const { return m_ExFatButton; }
    Widget_SoftKeyboard* keyboard() const { return m_Keyboard; }

public slots:
    void keyPressLineEdit(ORVANE::Widget_LineEdit* pLineEdit, QKeyEvent* pKeyEvent);
    void shiftStateChanged(bool shift);
    void focusInLineEdit(ORVANE::Widget_LineEdit* pLineEdit);
    void pressedFormat(UIWidgets::PAButton* pButton);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    bool exeStore();
    bool exeEdit();
    bool exeRename(FileItemCache::TypeNum type);
    bool exeMakeDir();
    void exeFormat();
    void recorderReread();
    kerr_t setTextAndShowFocusLineEdit(Widget_LineEdit* edit, const QString& text, bool visible, bool focus);
    kerr_t setTextAndShowLabel(UIWidgets::PALabel* label, const QString& text, bool visible, const QRect& rect);
    void replaceValidator(Widget_LineEdit* edit, QRegExpValidator*& kept, const char* pattern);
    Widget_LineEdit* createEdit(const QRect& rect);

    Widget_LineEdit* m_NameEdit = nullptr;
    Widget_LineEdit* m_CommentEdit = nullptr;
    UIWidgets::PALabel* m_NameLabel = nullptr;
    UIWidgets::PALabel* m_CommentLabel = nullptr;
    UIWidgets::PALabel* m_ExtensionLabel = nullptr;
    UIWidgets::PABase* m_FormatBase = nullptr;
    UIWidgets::PAButton* m_Fat32Button = nullptr;
    UIWidgets::PAButton* m_ExFatButton = nullptr;
    Widget_SoftKeyboard* m_Keyboard = nullptr;
    QRegExpValidator* m_NameValidator = nullptr;
    QRegExpValidator* m_CommentValidator = nullptr;
    QString m_CurrentName;
    Mode m_Mode = MODE_SAVE_AS;
    MMSFUNC::ListItemHandle m_Handle;
    StorageInfo m_TargetStorage;
    bool m_UpdateRecDir = false;
    bool m_ChangeRootDir = false;
    int32_t m_FileSystemIndex = 1;
};

}  // namespace ORVANE

#endif
