#include "OrvaneGUI/Keyboard/View_KeyboardSaveLoad.h"

#include <QKeyEvent>
#include <QRegExpValidator>

#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUISystem/gui_Result.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace keyboardsaveload_p {

using Factory = OrvaneWidgetFactory;
using UIWidgets::PaintStateInfo;

const char* const kSlFileSystems[] = {"vfat", "exfat"};
constexpr int32_t kSlFileSystemCount = 2;

const UIWidgets::PALabelData kSlNameCaption = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter, "File Name",
                                               {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kSlCommentCaption = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter, "Comment",
                                                  {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kSlExtension = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter, ".rv8f",
                                             {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kSlFileSystemCaption = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter,
                                                     "File System",
                                                     {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PABaseData kSlFormatBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PAButtonData kSlFat32 = {
    UIWidgets::PAButton::Select, false, "FAT32", Qt::AlignCenter, 2,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,
      ":/Common/Button/bt_tab_l_off", ":/Common/Button/bt_tab_l_off_handled"},
     {KVariant(1), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,
      ":/Common/Button/bt_tab_l_on", ":/Common/Button/bt_tab_l_on_handled"}},
    0};
const UIWidgets::PAButtonData kSlExFat = {
    UIWidgets::PAButton::Select, false, "exFAT", Qt::AlignCenter, 2,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,
      ":/Common/Button/bt_tab_r_off", ":/Common/Button/bt_tab_r_off_handled"},
     {KVariant(1), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,
      ":/Common/Button/bt_tab_r_on", ":/Common/Button/bt_tab_r_on_handled"}},
    0};
const Factory::WidgetData kSlFormatRows[] = {
    {Factory::WT_LABEL, nullptr, 0, 0, 0, 111, 48, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kSlFileSystemCaption, nullptr},
    {Factory::WT_BUTTON, "ButtonFat32", 0, 146, 0, 111, 48, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kSlFat32, nullptr},
    {Factory::WT_BUTTON, "ButtonExFat", 0, 257, 0, 111, 48, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kSlExFat, nullptr},
    {},
};
const Factory::WidgetData kSlRows[] = {
    {Factory::WT_LABEL, "LabelName", 0, 50, 75, 111, 48, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kSlNameCaption, nullptr},
    {Factory::WT_LABEL, "LabelComment", 0, 50, 123, 111, 48, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kSlCommentCaption, nullptr},
    {Factory::WT_LABEL, "LabelExtension", 0, 730, 75, 50, 48, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kSlExtension, nullptr},
    {Factory::WT_BASE, "FormatBase", 0, 25, 123, 400, 48, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kSlFormatBase, kSlFormatRows},
    {},
};

const QRect kSlShortCaption(50, 75, 111, 48);
const QRect kSlLongCaption(25, 75, 136, 48);
const QRect kSlCommentRect(50, 123, 111, 48);

void slWarn(const char* id) { (void)WMSG::requestWarningMessage(id); }

// A name beginning with "." is hidden on the storage; the file list takes
// names as C texts, which a zero character would cut short.
bool slRefused(const QString& name) { return name.startsWith(QLatin1Char('.')) || name.contains(QChar(0)); }

}  // namespace keyboardsaveload_p

using namespace keyboardsaveload_p;

// Names exclude backslash, slash, colon, asterisk, question mark, double
// quote, less-than, greater-than and vertical bar. A project name leaves
// room for ".rv8f" in the 255 characters FAT32 and exFAT hold.
const char View_KeyboardSaveLoad::kProjectNamePattern[] = "^[^\\\\/:*?\"<>|]{0,250}$";
const char View_KeyboardSaveLoad::kOtherNamePattern[] = "^[^\\\\/:*?\"<>|]{0,255}$";
const char View_KeyboardSaveLoad::kVolumeLabelPattern[] = "^[^*?[\\]:<>|+=,/\\\\\"]{0,11}$";
const char View_KeyboardSaveLoad::kCommentPattern[] = "^.{0,32}$";
const char View_KeyboardSaveLoad::kNameKeyMask[] = "[^\\\\/:*?\"<>|]";
const char View_KeyboardSaveLoad::kVolumeLabelKeyMask[] = "[^*?[\\]:<>|+=,/\\\\\"]";
const char View_KeyboardSaveLoad::kCommentKeyMask[] = ".*";

View_KeyboardSaveLoad::View_KeyboardSaveLoad(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    setObjectName(QStringLiteral("View_KeyboardSaveLoad"));
    (void)registerListMetaTypes();
    Factory factory;
    (void)factory.create(this, kSlRows);
    m_NameLabel = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelName"), Qt::FindDirectChildrenOnly);
    m_CommentLabel = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelComment"), Qt::FindDirectChildrenOnly);
    m_ExtensionLabel = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelExtension"), Qt::FindDirectChildrenOnly);
    m_FormatBase = findChild<UIWidgets::PABase*>(QStringLiteral("FormatBase"), Qt::FindDirectChildrenOnly);
    if (m_FormatBase != nullptr) {
        m_Fat32Button = m_FormatBase->findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonFat32"));
        m_ExFatButton = m_FormatBase->findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonExFat"));
        for (UIWidgets::PAButton* b : {m_Fat32Button, m_ExFatButton})
            if (b != nullptr) connect(b, &UIWidgets::PAButton::pressed, this, &View_KeyboardSaveLoad::pressedFormat);
        m_FormatBase->hide();
    }
    if (m_NameLabel == nullptr || m_CommentLabel == nullptr || m_ExtensionLabel == nullptr ||
        m_Fat32Button == nullptr || m_ExFatButton == nullptr)
        K_DBGBRK();
    m_Keyboard = keyboardpage::createBottomKeyboard(*this, Widget_SoftKeyboard::Full);
    if (m_Keyboard != nullptr) {
        connect(m_Keyboard, static_cast<void (Widget_SoftKeyboard::*)(bool)>(&Widget_SoftKeyboard::shiftStateChanged),
                this, &View_KeyboardSaveLoad::shiftStateChanged);
        m_Keyboard->show();
    }
    m_NameEdit = createEdit(QRect(165, 72, 565, 50));
    m_CommentEdit = createEdit(QRect(165, 120, 565, 50));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_saveload"));
}

View_KeyboardSaveLoad::~View_KeyboardSaveLoad() = default;

Widget_LineEdit* View_KeyboardSaveLoad::createEdit(const QRect& rect) {
    Widget_LineEdit* edit = new (std::nothrow) Widget_LineEdit(this, rect, 12, true);
    if (edit == nullptr) return nullptr;
    connect(edit, &Widget_LineEdit::keyPress, this, &View_KeyboardSaveLoad::keyPressLineEdit);
    connect(edit, &Widget_LineEdit::focusIn, this, &View_KeyboardSaveLoad::focusInLineEdit);
    return edit;
}

void View_KeyboardSaveLoad::replaceValidator(Widget_LineEdit* edit, QRegExpValidator*& kept, const char* pattern) {
    if (edit == nullptr) return;
    QRegExpValidator* fresh = keyboardpage::createValidator(this, pattern);
    edit->setValidator(fresh);
    delete kept;
    kept = fresh;
}

kerr_t View_KeyboardSaveLoad::setTextAndShowFocusLineEdit(Widget_LineEdit* edit, const QString& text, bool visible,
                                                          bool focus) {
    if (edit == nullptr) return keyboardpage::kFail;
    if (focus) (void)keyboardpage::focusEdit(edit);
    (void)edit->setText(text);
    edit->setVisible(visible);
    return 0;
}

kerr_t View_KeyboardSaveLoad::setTextAndShowLabel(UIWidgets::PALabel* label, const QString& text, bool visible,
                                                  const QRect& rect) {
    if (label == nullptr) return keyboardpage::kFail;
    (void)label->setTitle(text);
    label->setVisible(visible);
    label->setGeometry(rect);
    return 0;
}

kerr_t View_KeyboardSaveLoad::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    if (result < 0) return result;
    static const struct {
        const char* name;
        Mode mode;
    } kModes[] = {{"saveas", MODE_SAVE_AS},          {"edit", MODE_EDIT},    {"renameDir", MODE_RENAME_DIR},
                  {"renameOtherFile", MODE_RENAME_OTHER_FILE}, {"mkdir", MODE_MAKE_DIR}, {"format", MODE_FORMAT}};
    const QString wanted = options.value(QStringLiteral("_Mode")).toString();
    const Mode* found = nullptr;
    for (const auto& m : kModes)
        if (options.contains(QStringLiteral("_Mode")) && wanted == QLatin1String(m.name)) found = &m.mode;
    // A page left as the last opening set it would act on that opening's
    // item: the opening fails instead.
    if (found == nullptr) {
        K_LOG("[W] View_KeyboardSaveLoad::eventOpen - unknown mode '%s'\n", wanted.toUtf8().constData());
        if (m_Keyboard != nullptr) (void)m_Keyboard->setShifted(false);
        return result | keyboardpage::kFail;
    }
    m_Mode = *found;
    m_UpdateRecDir = options.value(QStringLiteral("_UpdateRecDir")).toBool();
    m_ChangeRootDir = options.value(QStringLiteral("_ChangeRootDir")).toBool();
    if (m_Mode == MODE_EDIT || m_Mode == MODE_RENAME_DIR || m_Mode == MODE_RENAME_OTHER_FILE) {
        m_Handle = options.value(QStringLiteral("_Handle")).value<MMSFUNC::ListItemHandle>();
        m_CurrentName = options.value(QStringLiteral("_Name")).toString();
    }
    const bool withComment = m_Mode == MODE_SAVE_AS || m_Mode == MODE_EDIT;
    const bool longCaption = m_Mode == MODE_RENAME_DIR || m_Mode == MODE_MAKE_DIR || m_Mode == MODE_FORMAT;
    QString caption = QStringLiteral("File Name");
    if (m_Mode == MODE_RENAME_DIR || m_Mode == MODE_MAKE_DIR) caption = QStringLiteral("Directory Name");
    if (m_Mode == MODE_FORMAT) caption = QStringLiteral("Volume Label");
    QString name;
    if (m_Mode == MODE_EDIT || m_Mode == MODE_RENAME_DIR || m_Mode == MODE_RENAME_OTHER_FILE) name = m_CurrentName;
    if (m_Mode == MODE_FORMAT) name = options.value(QStringLiteral("_VolumeLabel")).toString();
    replaceValidator(m_NameEdit, m_NameValidator,
                     withComment ? kProjectNamePattern : m_Mode == MODE_FORMAT ? kVolumeLabelPattern : kOtherNamePattern);
    (void)setTextAndShowLabel(m_NameLabel, caption, true, longCaption ? kSlLongCaption : kSlShortCaption);
    (void)setTextAndShowLabel(m_CommentLabel, QStringLiteral("Comment"), withComment, kSlCommentRect);
    if (withComment) replaceValidator(m_CommentEdit, m_CommentValidator, kCommentPattern);
    (void)setTextAndShowFocusLineEdit(
        m_CommentEdit, m_Mode == MODE_EDIT ? options.value(QStringLiteral("_Comment")).toString() : QString(),
        withComment, false);
    (void)setTextAndShowFocusLineEdit(m_NameEdit, name, true, true);
    if (m_ExtensionLabel != nullptr) m_ExtensionLabel->setVisible(withComment);
    if (m_Mode == MODE_FORMAT) {
        m_TargetStorage = options.value(QStringLiteral("_TargetStorage")).value<StorageInfo>();
        const bool fat32 = options.value(QStringLiteral("_EnableFat32")).toBool();
        if (fat32) {
            for (int32_t i = 0; i < kSlFileSystemCount; ++i)
                if (m_TargetStorage.fileSystem == kSlFileSystems[i]) m_FileSystemIndex = i;
        } else {
            m_FileSystemIndex = 1;
        }
        if (m_Fat32Button != nullptr) m_Fat32Button->setEnabled(fat32);
        if (m_FormatBase != nullptr) m_FormatBase->show();
        (void)updateFormatButton();
    } else if (m_FormatBase != nullptr) {
        m_FormatBase->hide();
    }
    (void)setKeyMask(m_NameEdit);
    if (m_Keyboard != nullptr) (void)m_Keyboard->setShifted(false);
    return result;
}

kerr_t View_KeyboardSaveLoad::eventRefresh() { return View_AbstractIncoming::eventRefresh(); }
kerr_t View_KeyboardSaveLoad::eventOpened() { return View_AbstractIncoming::eventOpened(); }
kerr_t View_KeyboardSaveLoad::eventClose() { return View_AbstractIncoming::eventClose(); }
kerr_t View_KeyboardSaveLoad::eventClosed() { return View_AbstractIncoming::eventClosed(); }

kerr_t View_KeyboardSaveLoad::eventNotification(const UIWidgets::ViewOptions& options) {
    if (!isVisible()) return UIWidgets::RES_IGNORED;
    if (options.value(QStringLiteral("_NotificationType")).toString() == QLatin1String("_USBConnectionStatus") &&
        options.value(QStringLiteral("_USBConnectorName")).toString() == QLatin1String("_SaveLoad") &&
        options.value(QStringLiteral("_Status")).toString() == QLatin1String("_Disconnect")) {
        (void)onCancel();
        return UIWidgets::RES_NONE;
    }
    return UIWidgets::RES_IGNORED;
}

kerr_t View_KeyboardSaveLoad::onDone() {
    bool close = false;
    switch (m_Mode) {
        case MODE_SAVE_AS: close = exeStore(); break;
        case MODE_EDIT: close = exeEdit(); break;
        case MODE_RENAME_DIR: close = exeRename(FileItemCache::type_directory); break;
        case MODE_RENAME_OTHER_FILE: close = exeRename(FileItemCache::type_other); break;
        case MODE_MAKE_DIR: close = exeMakeDir(); break;
        case MODE_FORMAT: exeFormat(); break;
    }
    if (close) {
        (void)View_AbstractIncoming::onDone();
        (void)closeOwn();
    }
    return 0;
}

kerr_t View_KeyboardSaveLoad::closeOwn() {
    return getGUISystem().sendCloseViewEvent(QStringLiteral("LayerIncoming"), QStringLiteral("View_KeyboardSaveLoad"),
                                             true);
}

QString View_KeyboardSaveLoad::projectName(const QString& text) {
    const int first = QRegExp(QStringLiteral("[^\\s]")).indexIn(text);
    const QString name = first < 0 ? QString() : text.mid(first);
    return slRefused(name) ? QString() : name;
}

QString View_KeyboardSaveLoad::entryName(const QString& text) {
    const int last = QRegExp(QStringLiteral("[^.\\s]")).lastIndexIn(text);
    const QString name = last < 0 ? QString() : text.left(last + 1).trimmed();
    return slRefused(name) ? QString() : name;
}

bool View_KeyboardSaveLoad::exeStore() {
    const QString comment = m_CommentEdit != nullptr ? m_CommentEdit->text() : QString();
    // Leading blanks go; trailing blanks and dots are part of the name.
    const QString name = projectName(m_NameEdit != nullptr ? m_NameEdit->text() : QString());
    if (name.isEmpty()) {
        slWarn("WMID_INVALID_NAME");
        return false;
    }
    const QByteArray name8 = name.toUtf8(), comment8 = comment.toUtf8();
    MMSFUNC::ListItemHandle existing;
    bool protect = false;
    UIWidgets::IGUISystem& gui = getGUISystem();
    if (FileItemCacheList::isExist(name8.constData(), FileItemCache::type_project, existing, &protect)) {
        if (protect) {
            slWarn("WMID_FILE_PROTECTED_ERROR");
            return false;
        }
        UIWidgets::ViewOptions o;
        o[QStringLiteral("_Mode")] = QStringLiteral("save");
        o[QStringLiteral("_Name")] = name;
        o[QStringLiteral("_Comment")] = comment;
        o[QStringLiteral("_Handle")] = QVariant::fromValue(existing);
        o[QStringLiteral("_RequestCloseView")] = QStringLiteral("View_KeyboardSaveLoad");
        o[QStringLiteral("_RequestCloseLayer")] = QStringLiteral("LayerIncoming");
        if (gui.sendOpenViewEvent(QStringLiteral("View_ConfirmSaveLoad"), o, true) < 0)
            slWarn("WMID_OPERATION_FAILED");
        return false;
    }
    // The progress dialog takes no report before it shows: it is posted
    // before the save is queued, and closed again when queuing fails.
    UIWidgets::ViewOptions progress;
    progress[QStringLiteral("_Message")] = QStringLiteral("Saving...");
    (void)gui.sendOpenViewEvent(QStringLiteral("View_ConfirmProgressBarSaveLoad"), progress, true);
    if (FileItemCacheList::save(name8.constData(), comment8.constData()) < 0) {
        (void)gui.sendCloseViewEvent(QStringLiteral("LayerConfirmation"),
                                     QStringLiteral("View_ConfirmProgressBarSaveLoad"), true);
        slWarn("WMID_OPERATION_FAILED");
        return false;
    }
    return true;
}

bool View_KeyboardSaveLoad::exeEdit() {
    const QString comment = m_CommentEdit != nullptr ? m_CommentEdit->text() : QString();
    const QString name = projectName(m_NameEdit != nullptr ? m_NameEdit->text() : QString());
    if (name.isEmpty()) {
        slWarn("WMID_INVALID_NAME");
        return false;
    }
    const QByteArray name8 = name.toUtf8(), comment8 = comment.toUtf8();
    MMSFUNC::ListItemHandle existing;
    if (name != m_CurrentName &&
        FileItemCacheList::isExist(name8.constData(), FileItemCache::type_project, existing)) {
        slWarn("WMID_FILE_EXIST_ERROR");
        return false;
    }
    if (FileItemCacheList::changeNameComment(m_Handle, name8.constData(), comment8.constData()) < 0)
        slWarn("WMID_OPERATION_FAILED");
    return true;
}

bool View_KeyboardSaveLoad::exeRename(FileItemCache::TypeNum type) {
    const QString name = entryName(m_NameEdit != nullptr ? m_NameEdit->text() : QString());
    if (name.isEmpty()) {
        slWarn("WMID_INVALID_NAME");
        return false;
    }
    if (name == m_CurrentName) return true;
    const QByteArray name8 = name.toUtf8();
    MMSFUNC::ListItemHandle existing;
    if (FileItemCacheList::isExist(name8.constData(), type, existing)) {
        slWarn("WMID_FILE_EXIST_ERROR");
        return false;
    }
    if (m_ChangeRootDir) {
        UIWidgets::ViewOptions o;
        o[QStringLiteral("_Mode")] = QStringLiteral("confirmRename");
        o[QStringLiteral("_Handle")] = QVariant::fromValue(m_Handle);
        o[QStringLiteral("_Name")] = m_CurrentName;
        o[QStringLiteral("_Rename")] = name;
        o[QStringLiteral("_RequestCloseView")] = QStringLiteral("View_KeyboardSaveLoad");
        o[QStringLiteral("_RequestCloseLayer")] = QStringLiteral("LayerIncoming");
        if (getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmSaveLoad"), o, true) < 0)
            slWarn("WMID_OPERATION_FAILED");
        return false;
    }
    if (FileItemCacheList::rename(m_Handle, name8.constData()) < 0) slWarn("WMID_OPERATION_FAILED");
    if (m_UpdateRecDir) recorderReread();
    return true;
}

bool View_KeyboardSaveLoad::exeMakeDir() {
    const QString name = entryName(m_NameEdit != nullptr ? m_NameEdit->text() : QString());
    if (name.isEmpty()) {
        slWarn("WMID_INVALID_NAME");
        return false;
    }
    const QByteArray name8 = name.toUtf8();
    MMSFUNC::ListItemHandle existing;
    if (FileItemCacheList::isExist(name8.constData(), FileItemCache::type_directory, existing)) {
        slWarn("WMID_FILE_EXIST_ERROR");
        return false;
    }
    if (FileItemCacheList::makeDir(name8.constData()) < 0) slWarn("WMID_OPERATION_FAILED");
    if (m_UpdateRecDir) recorderReread();
    return true;
}

void View_KeyboardSaveLoad::exeFormat() {
    if (m_FileSystemIndex < 0 || m_FileSystemIndex >= kSlFileSystemCount) return;
    const QString label = m_NameEdit != nullptr ? m_NameEdit->text() : QString();
    // The label the medium reported was set as text, past the validator.
    if (!QRegExp(QLatin1String(kVolumeLabelPattern)).exactMatch(label)) {
        K_LOG("[W] View_KeyboardSaveLoad::exeFormat - refused volume label '%s'\n", label.toUtf8().constData());
        slWarn("WMID_INVALID_NAME");
        return;
    }
    m_TargetStorage.fileSystem = kSlFileSystems[m_FileSystemIndex];
    UIWidgets::ViewOptions o;
    o[QStringLiteral("_Mode")] = QStringLiteral("confirmformat");
    o[QStringLiteral("_Name")] = label;
    o[QStringLiteral("_TargetStorage")] = QVariant::fromValue(m_TargetStorage);
    o[QStringLiteral("_RequestCloseView")] = QStringLiteral("View_KeyboardSaveLoad");
    o[QStringLiteral("_RequestCloseLayer")] = QStringLiteral("LayerIncoming");
    if (getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmSaveLoad"), o, true) < 0)
        slWarn("WMID_OPERATION_FAILED");
}

void View_KeyboardSaveLoad::recorderReread() {
    RecorderItemCacheList& recorder = RecorderItemCacheList::getInstance();
    const QByteArray path = recorder.getCurrentDirPath().toUtf8();
    (void)recorder.changeDirectory(path.constData());
}

void View_KeyboardSaveLoad::keyPressLineEdit(Widget_LineEdit* pLineEdit, QKeyEvent* pKeyEvent) {
    if (!keyboardpage::isFinishKey(pKeyEvent) || pLineEdit == nullptr) return;
    if (pLineEdit == m_NameEdit) {
        if (m_Mode == MODE_SAVE_AS || m_Mode == MODE_EDIT)
            (void)keyboardpage::focusEdit(m_CommentEdit);
        else
            (void)onDone();
    } else if (pLineEdit == m_CommentEdit) {
        (void)keyboardpage::focusEdit(m_NameEdit);
    }
}

bool View_KeyboardSaveLoad::focusNextPrevChild(bool) {
    if (m_NameEdit == nullptr || m_CommentEdit == nullptr) return false;
    if (m_CommentEdit->hasFocusChildren())
        (void)keyboardpage::focusEdit(m_NameEdit);
    else if (m_NameEdit->hasFocusChildren())
        (void)keyboardpage::focusEdit(m_CommentEdit);
    return true;
}

void View_KeyboardSaveLoad::focusInLineEdit(Widget_LineEdit* pLineEdit) { (void)setKeyMask(pLineEdit); }

kerr_t View_KeyboardSaveLoad::setKeyMask(UIWidgets::PAWidget* edit) {
    if (m_Keyboard == nullptr) return keyboardpage::kFail;
    if (edit != nullptr && edit == m_NameEdit)
        (void)m_Keyboard->setKeyMask(QRegExp(QLatin1String(m_Mode == MODE_FORMAT ? kVolumeLabelKeyMask : kNameKeyMask)));
    else if (edit != nullptr && edit == m_CommentEdit && (m_Mode == MODE_SAVE_AS || m_Mode == MODE_EDIT))
        (void)m_Keyboard->setKeyMask(QRegExp(QLatin1String(kCommentKeyMask)));
    return 0;
}

void View_KeyboardSaveLoad::shiftStateChanged(bool shift) { keyboardpage::handShift(*this, shift); }

void View_KeyboardSaveLoad::pressedFormat(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    if (pButton == m_Fat32Button)
        m_FileSystemIndex = 0;
    else if (pButton == m_ExFatButton)
        m_FileSystemIndex = 1;
    else
        return;
    (void)updateFormatButton();
}

kerr_t View_KeyboardSaveLoad::updateFormatButton() {
    if (m_Fat32Button == nullptr || m_ExFatButton == nullptr) return keyboardpage::kFail;
    if (m_FileSystemIndex == 0 || m_FileSystemIndex == 1) {
        (void)m_Fat32Button->changeState(m_FileSystemIndex == 0 ? 1 : 0, true);
        (void)m_ExFatButton->changeState(m_FileSystemIndex == 1 ? 1 : 0, true);
    }
    m_Fat32Button->update();
    m_ExFatButton->update();
    return 0;
}

kerr_t View_KeyboardSaveLoad::setDefaultFocus() {
    if (!isCurrentFocusedView() || !keyboardpage::focusEdit(m_NameEdit)) return keyboardpage::kFail;
    return 0;
}

kerr_t View_KeyboardSaveLoad::updateFocus(QWidget&) { return setDefaultFocus(); }

}  // namespace ORVANE
