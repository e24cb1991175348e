/*
 * Asks for one name and uses it either to rename a recorder file or to make a folder. eventOpen
 * picks the mode from the options and sets the validator, the caption and the fixed suffix to
 * match; onDone acts on that mode through the recorder's item list. The page closes only when the
 * list reports success or there is nothing to change. While it is open it follows the list's
 * signals and USB notifications, and cancels itself when the storage goes away or is needed for
 * recording or playback.
 */
#include "OrvaneGUI/Keyboard/View_KeyboardRecorder.h"

#include <QKeyEvent>
#include <QRegExpValidator>

#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "RecPlay/Core/IRecPlayData.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUISystem/gui_Result.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace keyboardrecorder_p {

using Factory = OrvaneWidgetFactory;

const UIWidgets::PALabelData kRecCaption = {false, 12, "#bebebe", Qt::AlignRight | Qt::AlignVCenter, "",
                                            {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kRecSuffix = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter, "",
                                           {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
// The three parts join without gaps: the caption runs from x 100 for 150 to 250, the field from
// 250 for 300 to 550, and the suffix starts at 550. The tags let the constructor find the labels
// again.
const Factory::WidgetData kRecRows[] = {
    {Factory::WT_LABEL, nullptr, View_KeyboardRecorder::TAG_CAPTION, 100, 80, 150, 50, nullptr, nullptr, nullptr,
     false, false, false, nullptr, nullptr, &kRecCaption, nullptr},
    {Factory::WT_LABEL, nullptr, View_KeyboardRecorder::TAG_SUFFIX, 550, 80, 100, 50, nullptr, nullptr, nullptr,
     false, false, false, nullptr, nullptr, &kRecSuffix, nullptr},
    {},
};

// The recorder running normally on its USB storage and playing, recording
// or paused there: a rename or a new folder would change what it uses.
bool recorderStorageInUse() {
    RecPlay::IRecPlayData* data = OrvaneRecPlayFacade().getData();
    if (data == nullptr) return false;
    const RecPlay::TRANSPORT transport = data->getTransport();
    // The three conditions must hold together: a recorder that plays in another mode, or one that
    // is stopped on USB storage, does not count as in use.
    return data->getState() == RecPlay::RECPLAY_HOST_STATE_NORMAL &&
           data->getMode() == RecPlay::RECPLAY_MODE_USB_STORAGE &&
           (transport == RecPlay::TRANSPORT_PLAY || transport == RecPlay::TRANSPORT_REC ||
            transport == RecPlay::TRANSPORT_PAUSE);
}

void recWarn(const char* id) { (void)WMSG::requestWarningMessage(id); }

}  // namespace keyboardrecorder_p

using namespace keyboardrecorder_p;

// Each excludes backslash, slash, colon, asterisk, question mark, double
// quote, less-than, greater-than and vertical bar.
const char View_KeyboardRecorder::kKeyMask[] = "[^\\\\/:*?\"<>|]";
// With a dot and a three-letter suffix, 251 characters come to 255, the limit of the folder
// pattern. Both patterns accept an empty text, so onDone has to refuse that itself.
const char View_KeyboardRecorder::kRenamePattern[] = "^[^\\\\/:*?\"<>|]{0,251}$";
const char View_KeyboardRecorder::kFolderPattern[] = "^[^\\\\/:*?\"<>|]{0,255}$";

View_KeyboardRecorder::View_KeyboardRecorder(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    setObjectName(QStringLiteral("View_KeyboardRecorder"));
    Factory factory;
    (void)factory.create(this, kRecRows);
    // The labels exist only after the factory has run, so the lookup must follow it. A label that
    // is missing or of another type gives null, and eventOpen then fails.
    m_Caption = qobject_cast<UIWidgets::PALabel*>(findChildByTag(TAG_CAPTION, 0xFFFFFFFFu));
    m_SuffixLabel = qobject_cast<UIWidgets::PALabel*>(findChildByTag(TAG_SUFFIX, 0xFFFFFFFFu));
    if (m_Caption == nullptr || m_SuffixLabel == nullptr) K_DBGBRK();
    m_Keyboard = keyboardpage::createBottomKeyboard(*this, Widget_SoftKeyboard::Full);
    if (m_Keyboard != nullptr) {
        (void)m_Keyboard->setKeyMask(QRegExp(QLatin1String(kKeyMask)));
        connect(m_Keyboard, &Widget_SoftKeyboard::enter, this, &View_KeyboardRecorder::softKeyEnter);
        connect(m_Keyboard, static_cast<void (Widget_SoftKeyboard::*)(bool)>(&Widget_SoftKeyboard::shiftStateChanged),
                this, &View_KeyboardRecorder::shiftStateChanged);
        m_Keyboard->show();
    }
    m_LineEdit = new (std::nothrow) Widget_LineEdit(this, QRect(250, 80, 300, 50), 12, true);
    if (m_LineEdit != nullptr)
        connect(m_LineEdit, &Widget_LineEdit::keyPress, this, &View_KeyboardRecorder::keyPressLineEdit);
    (void)setTitle(QStringLiteral(":/Service/Recorder/rec_key_ttl_recorder"));
}

View_KeyboardRecorder::~View_KeyboardRecorder() = default;

// Each opening may need another pattern. The field gets the new validator before the old one is
// deleted, so it never holds one that is gone. m_Validator remembers which one to delete next
// time.
void View_KeyboardRecorder::replaceValidator(const char* pattern) {
    if (m_LineEdit == nullptr) return;
    QRegExpValidator* fresh = keyboardpage::createValidator(this, pattern);
    m_LineEdit->setValidator(fresh);
    delete m_Validator;
    m_Validator = fresh;
}

// Disconnects first in both cases. Two openings without a close between them would otherwise leave
// two connections, and each signal would call its slot twice.
void View_KeyboardRecorder::connectList(bool on) {
    RecorderItemCacheList& list = RecorderItemCacheList::getInstance();
    disconnect(&list, &RecorderItemCacheList::blinkRecPrepare, this, &View_KeyboardRecorder::recPrepareEvent);
    disconnect(&list, &RecorderItemCacheList::notifyRecPlay, this, &View_KeyboardRecorder::notifyRecPlay);
    if (!on) return;
    connect(&list, &RecorderItemCacheList::blinkRecPrepare, this, &View_KeyboardRecorder::recPrepareEvent);
    connect(&list, &RecorderItemCacheList::notifyRecPlay, this, &View_KeyboardRecorder::notifyRecPlay);
}

kerr_t View_KeyboardRecorder::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    if (result < 0) return result;
    if (m_Keyboard != nullptr) (void)m_Keyboard->setShifted(false);
    const QString mode = options.value(QStringLiteral("_EditMode")).toString();
    if (m_LineEdit == nullptr || m_Caption == nullptr || m_SuffixLabel == nullptr ||
        !options.contains(QStringLiteral("_EditMode")))
        return result | keyboardpage::kFail;
    // The mode decides both the look of the page and what onDone will do, so a new mode needs a
    // branch here and a case there.
    if (mode == QLatin1String("rename")) {
        m_EditMode = EDIT_RENAME;
        replaceValidator(kRenamePattern);
        (void)m_Caption->setTitle(QStringLiteral("File Name"));
        if (options.contains(QStringLiteral("_FileName"))) {
            // The full name is kept because onDone needs it as the source of the rename, while the
            // field shows only the part before the last dot.
            m_CurrentName = options.value(QStringLiteral("_FileName")).toString();
            QString base;
            splitFileName(m_CurrentName, base, m_Suffix);
            (void)m_LineEdit->setText(base);
            (void)m_SuffixLabel->setTitle(QLatin1Char('.') + m_Suffix);
        } else {
            (void)m_LineEdit->setText(QString());
            (void)m_SuffixLabel->setTitle(QString());
        }
    } else if (mode == QLatin1String("makeDir")) {
        m_EditMode = EDIT_MAKE_DIR;
        replaceValidator(kFolderPattern);
        (void)m_Caption->setTitle(QStringLiteral("Directory Name"));
        (void)m_LineEdit->setText(QString());
        (void)m_SuffixLabel->setTitle(QString());
    } else {
        // With EDIT_NONE, onDone changes nothing on the recorder even if it is still called after
        // this failure.
        m_EditMode = EDIT_NONE;
        return result | keyboardpage::kFail;
    }
    // Connected last, so an opening that failed above does not react to the recorder.
    connectList(true);
    return result;
}

kerr_t View_KeyboardRecorder::eventRefresh() { return View_AbstractIncoming::eventRefresh(); }
kerr_t View_KeyboardRecorder::eventOpened() { return View_AbstractIncoming::eventOpened(); }
kerr_t View_KeyboardRecorder::eventClosed() { return View_AbstractIncoming::eventClosed(); }

kerr_t View_KeyboardRecorder::eventClose() {
    const kerr_t result = View_AbstractIncoming::eventClose();
    connectList(false);
    return result;
}

// Reacts only while visible, and only if the type, the connector and the status match together:
// the recorder's USB storage was unplugged. The page then cancels, as the names it works on are no
// longer there. Other notifications are reported as ignored.
kerr_t View_KeyboardRecorder::eventNotification(const UIWidgets::ViewOptions& options) {
    if (!isVisible()) return UIWidgets::RES_IGNORED;
    if (options.value(QStringLiteral("_NotificationType")).toString() == QLatin1String("_USBConnectionStatus") &&
        options.value(QStringLiteral("_USBConnectorName")).toString() == QLatin1String("_RecPlay") &&
        options.value(QStringLiteral("_Status")).toString() == QLatin1String("_Disconnect")) {
        (void)View_AbstractIncoming::onCancel();
        return UIWidgets::RES_NONE;
    }
    return UIWidgets::RES_IGNORED;
}

// Splits at the last dot and drops it: "a.b.wav" gives "a.b" and "wav". A name without a dot
// becomes the base as a whole, with an empty suffix.
void View_KeyboardRecorder::splitFileName(const QString& name, QString& base, QString& suffix) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    base = dot < 0 ? name : name.left(dot);
    suffix = dot < 0 ? QString() : name.mid(dot + 1);
}

// Returns the trimmed name, or an empty one if it cannot be used, so the caller has a single test.
// " take1 " gives "take1", while ".wav" and a text of blanks give an empty name.
QString View_KeyboardRecorder::enteredName(const QString& text) {
    // The recorder list takes names as C texts, which a zero would cut short.
    const QString name = text.trimmed();
    return name.startsWith(QLatin1Char('.')) || name.contains(QChar(0)) ? QString() : name;
}

kerr_t View_KeyboardRecorder::onDone() {
    const QString name = enteredName(m_LineEdit != nullptr ? m_LineEdit->text() : QString());
    if (name.isEmpty()) {
        recWarn("WMID_INVALID_NAME");
        return keyboardpage::kFail;
    }
    RecorderItemCacheList* list = RecorderItemCacheList::getInstancePtr();
    if (list == nullptr) return keyboardpage::kFail;
    switch (m_EditMode) {
        case EDIT_MAKE_DIR: {
            // Tested for folders alone, because a rename still appends a suffix: "take." becomes
            // "take..wav", which no longer ends in a dot.
            if (name.endsWith(QLatin1Char('.'))) {
                recWarn("WMID_INVALID_NAME");
                return keyboardpage::kFail;
            }
            // An index of 0 or more means the list already has an entry of this name.
            if (list->getFileIndex(name) >= 0) {
                recWarn("WMID_FILE_EXIST_ERROR");
                return keyboardpage::kFail;
            }
            const kerr_t r = list->makeDir(name.toUtf8().constData());
            // A failure is returned without calling the base class, so the page stays open with
            // the typed name.
            return r == 0 ? View_AbstractIncoming::onDone() : r;
        }
        case EDIT_RENAME: {
            // The user edits only the base, and the old suffix is put back: "take1" with "wav"
            // gives "take1.wav". An empty suffix leaves a dot at the end, which the next test
            // refuses.
            const QString renamed = name + QLatin1Char('.') + m_Suffix.trimmed();
            if (renamed.endsWith(QLatin1Char('.'))) {
                recWarn("WMID_INVALID_NAME");
                return keyboardpage::kFail;
            }
            // The list keeps the names as the recorder board gave them, read
            // as UTF-8 (as "_FileName" comes from it): both compare as they are.
            if (renamed == m_CurrentName) return View_AbstractIncoming::onDone();
            // Must come after the test for an unchanged name; otherwise the file would find its
            // own entry and be refused as already existing.
            if (list->getFileIndex(renamed) >= 0) {
                recWarn("WMID_FILE_EXIST_ERROR");
                return keyboardpage::kFail;
            }
            const kerr_t r = list->changeFileName(m_CurrentName.toUtf8().constData(), renamed.toUtf8().constData());
            return r == 0 ? View_AbstractIncoming::onDone() : r;
        }
        default: return View_AbstractIncoming::onDone();
    }
}

// Fails while another view has the focus, so this page does not take the keys away from it.
kerr_t View_KeyboardRecorder::setDefaultFocus() {
    if (!isCurrentFocusedView() || !keyboardpage::focusEdit(m_LineEdit)) return keyboardpage::kFail;
    return 0;
}

kerr_t View_KeyboardRecorder::updateFocus(QWidget&) { return setDefaultFocus(); }

kerr_t View_KeyboardRecorder::softKeyCancel() {
    return getGUISystem().sendCloseViewEvent(QStringLiteral("LayerIncoming"), QStringLiteral("View_KeyboardRecorder"),
                                             true);
}

// Calls onDone only when the key does not reach the field. If it does, keyPressLineEdit makes the
// call, and a second one would repeat the rename or the new folder.
void View_KeyboardRecorder::softKeyEnter() {
    if (keyboardpage::enterReachesEdit({m_LineEdit})) return;
    (void)onDone();
}

void View_KeyboardRecorder::keyPressLineEdit(Widget_LineEdit* pLineEdit, QKeyEvent* pKeyEvent) {
    if (pLineEdit != nullptr && keyboardpage::isFinishKey(pKeyEvent)) (void)onDone();
}

void View_KeyboardRecorder::shiftStateChanged(bool shift) { keyboardpage::handShift(*this, shift); }

// A recording is being prepared, so the page gives up its edit; the signal with false needs no
// action.
void View_KeyboardRecorder::recPrepareEvent(bool recPrepare) {
    if (recPrepare) (void)onCancel();
}

// Cancels only for these two notification types and only while the storage is really in use. The
// visibility test keeps a hidden page from sending a cancel.
void View_KeyboardRecorder::notifyRecPlay(int type) {
    if ((type == 2 || type == 3) && isVisible() && recorderStorageInUse()) (void)onCancel();
}

}  // namespace ORVANE
