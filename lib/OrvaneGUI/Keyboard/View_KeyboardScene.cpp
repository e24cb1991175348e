/*
 * Builds and runs the page where a scene gets its title, comment, fade switch and fade time, then
 * stores it or edits it in place. eventOpen takes bank, number, mode and texts from the view
 * options and pulls the fading parameters before they are shown. The fade time exists twice, as a
 * parameter-bound label in milliseconds and as a text edit in seconds; syncFadeTime copies between
 * them and toggleFadeTime picks the visible one. Focus changes drive both soft keyboards. onDone
 * commits the typed time through terminate, runs exeStore or exeEdit, and passes on to the base
 * only on success.
 */
#include "OrvaneGUI/Keyboard/View_KeyboardScene.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <cmath>

#include <QKeyEvent>
#include <QPainter>
#include <QRegExpValidator>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "WMSG/WarningManager.h"
#include "klib/KVariant.h"

namespace ORVANE {

namespace keyboardscene_p {

using Factory = OrvaneWidgetFactory;
// Result by which changeTitleCommentWithFadingParams reports a scene that may not be changed;
// exeEdit tests for it ahead of its general failure check so that the user gets the read-only
// message.
constexpr kerr_t kProtectedScene = (kerr_t)0x80000007;
constexpr unsigned int kSetupField = 3;
const char kFadeOn[] = "/ConsoleStatus/GUI:0/View_ServiceScene:0/Fading:0/On:0";
// Held in milliseconds by the label bound to it, while the edit shows seconds; syncFadeTime
// converts by a factor of 1000.
const char kFadeTime[] = "/ConsoleStatus/GUI:0/View_ServiceScene:0/Fading:0/FadeTime:0";
// Without indices: a change on any channel of the kind is heard, with that
// channel's value.
const char* const kRelations[3] = {"/Mixing/InputChannel/Signal/Relation", "/Mixing/Mix/Signal/Relation",
                                   "/Mixing/Matrix/Signal/Relation"};

const UIWidgets::PALabelData kTitleCaption = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter, "Title",
                                              {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kCommentCaption = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter, "Comment",
                                                {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
// The y positions 70 and 115 and the height 48 match the title and comment edits made in the
// constructor, so a caption and its edit have to be moved together.
const Factory::WidgetData kCaptions[] = {
    {Factory::WT_LABEL, "LabelTitle", 0, 35, 70, 111, 48, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kTitleCaption, nullptr},
    {Factory::WT_LABEL, "LabelComment", 0, 35, 115, 111, 48, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kCommentCaption, nullptr},
    {},
};

// Converts with the system's 8-bit encoding and passes the length explicitly. exeEdit uses it to
// put the scene number into the read-only warning.
KVariant local8Bit(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    return KVariant(bytes.constData(), (unsigned int)bytes.size());
}

// A parameter of the synchronised fields read once.
KVariant fieldValue(unsigned int field, const char* root, const char* path) {
    // The address works on this local collection, so the collection is declared first and outlives
    // it. A path that does not resolve gives a default KVariant, which callers receive without an
    // error code.
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress a(&fields, field, root, path);
    return a.isResolved() ? a.getValue() : KVariant();
}

}  // namespace keyboardscene_p

using namespace keyboardscene_p;

// Children are created with nothrow, so a member can stay null after a failed allocation; that is
// why later methods test the pointers before use. Creation order also sets the stacking: a later
// sibling lies above an earlier one.
View_KeyboardScene::View_KeyboardScene(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    setObjectName(QStringLiteral("View_KeyboardScene"));
    (void)LibraryItemCacheList::registerMetaType();
    Factory factory;
    (void)factory.create(this, kCaptions);

    // Placed against the bottom edge using the view's height at construction, and hidden until the
    // title or comment edit gets the focus. The signal is cast to its bool form to pick one
    // overload.
    m_TextKeyboard = new (std::nothrow) Widget_SoftKeyboard(this, Widget_SoftKeyboard::Full);
    if (m_TextKeyboard != nullptr) {
        m_TextKeyboard->move(0, height() - m_TextKeyboard->height());
        connect(m_TextKeyboard, static_cast<void (Widget_SoftKeyboard::*)(bool)>(&Widget_SoftKeyboard::shiftStateChanged),
                this, &View_KeyboardScene::shiftStateChanged);
        m_TextKeyboard->hide();
    }
    m_NumericKeyboard = new (std::nothrow) Widget_SoftKeyboard(this, Widget_SoftKeyboard::Numeric);
    if (m_NumericKeyboard != nullptr) {
        m_NumericKeyboard->move(0, height() - m_NumericKeyboard->height());
        m_NumericKeyboard->hide();
    }
    // The edits carry the tags 0, 1 and 2 and the fade-time label 3, but the handlers tell them
    // apart by pointer, not by tag.
    m_TitleEdit = createLineEdit("Title", 0, QRect(120, 70, 350, 48));
    m_CommentEdit = createLineEdit("Comment", 1, QRect(120, 115, 350, 48));
    (void)createBGBase(QRect(488, 117, 290, 44), ":/Service/Scene/fadetime_btn_bg");

    m_FadeSwitch = new (std::nothrow) UIWidgets::PAButton(this, UIWidgets::PAButton::ToggleOnRelease,
                                                          QStringLiteral("FadeTime"), 0);
    if (m_FadeSwitch != nullptr) {
        m_FadeSwitch->setGeometry(492, 118, 112, 42);
        (void)m_FadeSwitch->addState(KVariant(0), 12, "#a6a6a6", nullptr, nullptr,
                                     UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off",
                                     ":/Common/Button/bt_off_handled");
        (void)m_FadeSwitch->addState(KVariant(1), 12, "#181818", nullptr, nullptr,
                                     UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_on",
                                     ":/Common/Button/bt_on_handled");
        m_FadeSwitch->setClickable(true);
        (void)m_FadeSwitch->setOpaquePaint(false);
        // Without a focus policy a tap on the switch leaves the focus where it was, so an edit
        // being typed in keeps its keyboard. The same holds for the jump button below.
        m_FadeSwitch->setFocusPolicy(Qt::NoFocus);
        m_FadeSwitch->setParameterName(QLatin1String(kFadeOn), 0, true);
    }

    // Occupies the same spot as the label created next: x 615, width 115, with the label's 118 to
    // 160 inside the edit's 115 to 163. toggleFadeTime keeps one of the two visible, starting with
    // the label when the page opens.
    m_FadeTimeEdit = createLineEdit("FadeTimeLineEdit", 2, QRect(615, 115, 115, 48));

    m_FadeTimeLabel = new (std::nothrow) viewKeyBordWidget_FocusableLabel(this);
    if (m_FadeTimeLabel != nullptr) {
        m_FadeTimeLabel->setObjectName(QStringLiteral("FadeTimeLabel"));
        m_FadeTimeLabel->setTag(3);
        m_FadeTimeLabel->setGeometry(615, 118, 115, 42);
        m_FadeTimeLabel->setParameterList(QStringList());
        m_FadeTimeLabel->setParameterName(QLatin1String(kFadeTime), 0, true);
        (void)m_FadeTimeLabel->setTitleFontId(13);
        (void)m_FadeTimeLabel->setTitleColor(QColor(QStringLiteral("#dadada")));
        // Three signals feed the label's behaviour: gaining the focus hides the text keyboard, a
        // release while focused opens the edit with the current time, and a key press opens it
        // with a digit or the current time.
        connect(m_FadeTimeLabel, &UIWidgets::PAWidget::delegateFocusEvent, this,
                &View_KeyboardScene::changedFocusLabel);
        connect(m_FadeTimeLabel, &Widget_FocusableLabel::releasedOnFocus, this,
                &View_KeyboardScene::releasedOnFocusLabel);
        connect(m_FadeTimeLabel, &viewKeyBordWidget_FocusableLabel::keyPress, this,
                &View_KeyboardScene::keyPressFocusableLabel);
    }

    m_JumpButton = new (std::nothrow) UIWidgets::PAButton(this, UIWidgets::PAButton::Push, QString(), 0);
    if (m_JumpButton != nullptr) {
        m_JumpButton->setGeometry(747, 126, 52, 51);
        (void)m_JumpButton->setUseModel(false);
        (void)m_JumpButton->addState(KVariant(0), 0, "white", nullptr, nullptr,
                                     UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_jump_off",
                                     ":/Common/Button/bt_jump_off_handled");
        m_JumpButton->setClickable(true);
        (void)m_JumpButton->setOpaquePaint(false);
        m_JumpButton->setFocusPolicy(Qt::NoFocus);
        connect(m_JumpButton, &UIWidgets::PAButton::released, this, &View_KeyboardScene::releaseButton);
    }

    (void)setTitle(QStringLiteral(":/Service/Scene/scn_ttl_keyboard"));
    // The relations take the indices 0 to 2, which modelValueChanged relies on; another parameter
    // of this view needs a higher index or a change to that test.
    for (unsigned int i = 0; i < 3; ++i) setParameterName(QLatin1String(kRelations[i]), i, true);
}

View_KeyboardScene::~View_KeyboardScene() = default;

// Returns null when the allocation fails. The edits share one key handler and one focus handler,
// so a new edit made here must also be told apart in keyPressLineEditChar and focusInLineEdit.
Widget_LineEdit* View_KeyboardScene::createLineEdit(const char* name, unsigned int tag, const QRect& rect) {
    Widget_LineEdit* edit = new (std::nothrow) Widget_LineEdit(this, rect, 13, true);
    if (edit == nullptr) return nullptr;
    edit->setObjectName(QLatin1String(name));
    edit->setTag(tag);
    connect(edit, &Widget_LineEdit::keyPress, this, &View_KeyboardScene::keyPressLineEditChar);
    connect(edit, &Widget_LineEdit::focusIn, this, &View_KeyboardScene::focusInLineEdit);
    return edit;
}

// The picture is decoration behind the fade controls: it lets mouse events through and is created
// before the switch, edit and label so that they stack above it. No pointer is kept, since the
// view owns it as its Qt parent.
kerr_t View_KeyboardScene::createBGBase(const QRect& rect, const char* image) {
    UIWidgets::PABase* base = new (std::nothrow) UIWidgets::PABase(this);
    if (base == nullptr) return kFail;
    base->setGeometry(rect);
    (void)base->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, image);
    base->setClickable(false);
    base->setDebuggable(false);
    (void)base->setOpaquePaint(false);
    base->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    return 0;
}

// The new validator is installed before the old one is deleted, so the edit never points at a
// destroyed object. kept is a reference to the member and is updated last, ready for the next
// opening.
void View_KeyboardScene::replaceValidator(Widget_LineEdit* edit, QRegExpValidator*& kept, const char* expression) {
    QRegExpValidator* fresh =
        new (std::nothrow) QRegExpValidator(QRegExp(QLatin1String(expression), Qt::CaseSensitive, QRegExp::RegExp), this);
    edit->setValidator(fresh);
    delete kept;
    kept = fresh;
}

// Order matters here: bank, mode and handle must be set before loadFadingParams reads them, and
// the fading parameters must be pulled before syncFadeTime(true) copies the label's value into the
// edit. If the base refuses to open, the earlier bank, number, mode and texts stay as they were.
kerr_t View_KeyboardScene::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    if (result < 0) return result;

    bool ok = false;
    const int bank = options.value(QStringLiteral("_Bank")).toInt(&ok);
    // A missing, non-numeric or unknown bank falls back to bank A; just an exact BANK_B selects B.
    m_Bank = ok && bank == SceneEntryOperations::BANK_B ? SceneEntryOperations::BANK_B : SceneEntryOperations::BANK_A;
    m_SceneNumber = options.value(QStringLiteral("_Number")).toString();
    m_StoreMode = options.value(QStringLiteral("_Mode")).toBool();
    // A store offers the last scene's texts, which are another scene's: typed
    // over, Undo does not bring them back. An edit shows the scene's own.
    const QString title = options.value(QStringLiteral("_Title")).toString();
    const QString comment = options.value(QStringLiteral("_Comment")).toString();
    if (m_TitleEdit != nullptr) {
        (void)(m_StoreMode ? m_TitleEdit->offerText(title) : m_TitleEdit->setText(title));
        replaceValidator(m_TitleEdit, m_TitleValidator, "^.{0,16}$");
    }
    if (m_CommentEdit != nullptr) {
        (void)(m_StoreMode ? m_CommentEdit->offerText(comment) : m_CommentEdit->setText(comment));
        replaceValidator(m_CommentEdit, m_CommentValidator, "^.{0,32}$");
    }
    // In store mode the handle is left untouched, as the store paths do not read it. In edit mode
    // a missing option or one of another type gives a default handle, and loadFadingParams and
    // exeEdit test isValid() before using it.
    if (!m_StoreMode) {
        const QVariant handle = options.value(QStringLiteral("_Handle"));
        m_ItemHandle = handle.userType() == qMetaTypeId<MMSFUNC::ListItemHandle>()
                           ? handle.value<MMSFUNC::ListItemHandle>()
                           : MMSFUNC::ListItemHandle();
    }
    (void)loadFadingParams();
    viewInfo().setViewMemory(QStringLiteral("_StoreMode"), m_StoreMode);
    if (m_TextKeyboard != nullptr) (void)m_TextKeyboard->setShifted(false);
    if (options.value(QStringLiteral("_Reason")).toString() == QLatin1String("UDKScene"))
        (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerHelp"), QString(), true);
    (void)syncFadeTime(true);
    if (m_FadeTimeEdit != nullptr && m_FadeTimeLabel != nullptr && m_NumericKeyboard != nullptr)
        (void)toggleFadeTime(FADE_TIME_LABEL);
    return result;
}

kerr_t View_KeyboardScene::eventRefresh() { return View_AbstractIncoming::eventRefresh(); }
kerr_t View_KeyboardScene::eventOpened() { return View_AbstractIncoming::eventOpened(); }
kerr_t View_KeyboardScene::eventClosed() { return View_AbstractIncoming::eventClosed(); }

// Closes the fade-time view too, which releaseButton may have opened from this page and which
// would otherwise stay behind in its own layer.
kerr_t View_KeyboardScene::eventClose() {
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerLibrary"), QStringLiteral("View_ServiceFadeTime"),
                                            true);
    return View_AbstractIncoming::eventClose();
}

// A notification whose "_Command_OK" is "store" takes the same path as onDone. Its outcome is
// dropped: the caller gets the base's result.
kerr_t View_KeyboardScene::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractIncoming::eventNotification(options);
    if (options.value(QStringLiteral("_Command_OK")).toString() == QLatin1String("store")) (void)onDone();
    return result;
}

kerr_t View_KeyboardScene::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t result = View_AbstractIncoming::modelValueChanged(index, data);
    // Indices 0 to 2 are the relation parameters set in the constructor. A nonzero value on one of
    // them closes the page in store mode; edit mode ignores it.
    if (index <= 2 && m_StoreMode && data.value().toUInt32() != 0)
        (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerIncoming"), QStringLiteral("View_KeyboardScene"),
                                                true);
    return result;
}

// A store starts from the fading of the last scene, found through its number: the number gives the
// bank, and bank and number give the handle. A number that belongs to no bank returns kFail and
// pulls nothing. An edit pulls from its own scene, and without a valid handle does nothing and
// returns 0. eventOpen carries on either way.
kerr_t View_KeyboardScene::loadFadingParams() {
    SceneEntryOperations::IImplementation& scenes = SceneEntryOperations::implementation();
    if (m_StoreMode) {
        const KVariant last = fieldValue(kSetupField, "Setup", "Scene/LastScene");
        const char* number = last.toString();
        const int bank = SceneEntryOperations::bankOfNumber(number);
        if (bank < 0) return kFail;
        const MMSFUNC::ListItemHandle item = scenes.getHandle((SceneEntryOperations::Bank)bank, number);
        return scenes.pullFadingParams((SceneEntryOperations::Bank)bank, item);
    }
    if (!m_ItemHandle.isValid()) return 0;
    (void)scenes.pullFadingParams(m_Bank, m_ItemHandle);
    return 0;
}

// Copies the fade time one way or the other. With refresh false and the edit not hidden, the typed
// seconds go to the label's parameter; in the other cases the parameter is written into the edit.
// Callers that mean to commit must therefore call this before toggleFadeTime hides the edit, or
// the typed text is overwritten by the old value.
kerr_t View_KeyboardScene::syncFadeTime(bool refresh) {
    if (m_FadeTimeEdit == nullptr || m_FadeTimeLabel == nullptr || m_FadeTimeLabel->modelData(0) == nullptr)
        return kFail;
    if (!refresh && !m_FadeTimeEdit->isHidden()) {
        bool ok = false;
        double seconds = m_FadeTimeEdit->text().toDouble(&ok);
        if (!ok || !std::isfinite(seconds)) seconds = 0;
        // A negative time is no time; the parameter limits the rest.
        const double ms = std::floor(seconds * 1000.0 + 0.5);
        // Limits the value before the cast, because converting a double outside the unsigned range
        // is undefined. "2.5" gives 2500, "-1" gives -1000 and so 0, and 5000000 gives 5000000000,
        // which is held at 0xFFFFFFFF.
        const unsigned int value = ms <= 0 ? 0u : ms >= 4294967295.0 ? 0xFFFFFFFFu : (unsigned int)ms;
        (void)m_FadeTimeLabel->setModelValue(KVariant(value), 0);
        return 0;
    }
    // The edit shows one decimal in a width of at least four: 2500 ms becomes " 2.5" and 12340 ms
    // becomes "12.3".
    const unsigned int ms = m_FadeTimeLabel->modelValueUInt(0);
    (void)m_FadeTimeEdit->setText(QString::asprintf("%4.1f", ms / 1000.0));
    return 0;
}

// Swaps label and edit, the numeric keyboard going with the edit. It moves no value, so callers
// run syncFadeTime or set the text first. The focus follows only if the part being hidden had it,
// so a call made while the title has the focus does not pull it away.
kerr_t View_KeyboardScene::toggleFadeTime(fadeTimeKind kind) {
    if (m_FadeTimeEdit == nullptr || m_FadeTimeLabel == nullptr || m_NumericKeyboard == nullptr) return kFail;
    if (kind == FADE_TIME_LABEL) {
        const bool moveFocus = m_FadeTimeEdit->hasFocusChildren();
        m_FadeTimeLabel->show();
        // Done before the edit is hidden: Qt moves the focus on from a widget that is hidden while
        // holding it, which would go through focusNextPrevChild and land on the title.
        if (moveFocus) m_FadeTimeLabel->setFocus(Qt::OtherFocusReason);
        m_FadeTimeEdit->hide();
        m_NumericKeyboard->hide();
    } else {
        const bool moveFocus = m_FadeTimeLabel->hasFocus();
        m_FadeTimeEdit->show();
        m_NumericKeyboard->show();
        // The keyboards were created before the edits and buttons, so they have to be raised to
        // lie above them.
        m_NumericKeyboard->raise();
        if (moveFocus && m_FadeTimeEdit->lineEdit() != nullptr) (void)m_FadeTimeEdit->lineEdit()->setFocus();
        m_FadeTimeLabel->hide();
    }
    return 0;
}

// Handles the text keyboard alone; the numeric one is shown and hidden by toggleFadeTime.
kerr_t View_KeyboardScene::toggleKeyboard(keyboardKind kind) {
    if (m_TextKeyboard == nullptr) return kFail;
    if (kind == KEYBOARD_HIDE) {
        m_TextKeyboard->hide();
    } else {
        m_TextKeyboard->show();
        m_TextKeyboard->raise();
    }
    return 0;
}

// Entering the title or comment ends fade-time entry: the typed time is committed while its edit
// is still visible, then the label returns and the text keyboard replaces the numeric one.
// Entering the fade-time edit just hides the text keyboard, since toggleFadeTime has shown the
// numeric one.
void View_KeyboardScene::focusInLineEdit(Widget_LineEdit* edit) {
    if (edit == nullptr) return;
    if (edit == m_TitleEdit || edit == m_CommentEdit) {
        (void)syncFadeTime(false);
        (void)toggleFadeTime(FADE_TIME_LABEL);
        (void)toggleKeyboard(KEYBOARD_SHOW);
    } else if (edit == m_FadeTimeEdit) {
        (void)toggleKeyboard(KEYBOARD_HIDE);
    }
}

// Reacts to gaining the focus and not to losing it, and reports the event as not consumed. The
// numeric keyboard stays hidden until the label is turned into the edit.
void View_KeyboardScene::changedFocusLabel(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed) {
    returnConsumed = false;
    if (event.type() == QEvent::FocusIn && qobject_cast<Widget_FocusableLabel*>(widget) != nullptr)
        (void)toggleKeyboard(KEYBOARD_HIDE);
}

void View_KeyboardScene::releasedOnFocusLabel(Widget_FocusableLabel*) {
    (void)syncFadeTime(true);
    (void)toggleFadeTime(FADE_TIME_EDIT);
}

// Typing on the focused label starts an entry. A digit replaces the time, so 7 puts "7" in the
// edit, committed later as 7000 ms. The keys in the switch open the edit with the current time
// instead, and are not themselves applied to the text. Other keys do nothing.
void View_KeyboardScene::keyPressFocusableLabel(const Widget_FocusableLabel* label, QKeyEvent* event) {
    if (label == nullptr || label != m_FadeTimeLabel || event == nullptr || m_FadeTimeEdit == nullptr) return;
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        (void)m_FadeTimeEdit->setText(QString::asprintf("%d", key - Qt::Key_0));
        (void)toggleFadeTime(FADE_TIME_EDIT);
        return;
    }
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Minus:
    case Qt::Key_Period:
        (void)syncFadeTime(true);
        (void)toggleFadeTime(FADE_TIME_EDIT);
        break;
    default: break;
    }
}

// Return and Enter step from title to comment to fade time and back to the title; other keys are
// ignored here. Leaving the fade-time edit commits it first, and the title's focus handler then
// brings the label back.
void View_KeyboardScene::keyPressLineEditChar(Widget_LineEdit* edit, QKeyEvent* event) {
    if (m_TitleEdit == nullptr || m_CommentEdit == nullptr || m_FadeTimeEdit == nullptr || event == nullptr) return;
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return;
    if (edit == m_TitleEdit) {
        (void)m_CommentEdit->lineEdit()->setFocus();
    } else if (edit == m_CommentEdit) {
        if (m_FadeTimeLabel != nullptr) m_FadeTimeLabel->setFocus(Qt::OtherFocusReason);
    } else if (edit == m_FadeTimeEdit) {
        (void)syncFadeTime(false);
        (void)m_TitleEdit->lineEdit()->setFocus();
    }
}

// Tab follows the same circle as Return. The direction is ignored, so Shift+Tab also goes forward.
// With the label focused, the edit is hidden and syncFadeTime(false) merely refreshes its text.
// False is returned when none of these fields has the focus.
bool View_KeyboardScene::focusNextPrevChild(bool) {
    if (m_TitleEdit == nullptr || m_CommentEdit == nullptr || m_FadeTimeEdit == nullptr || m_FadeTimeLabel == nullptr)
        return false;
    if (m_TitleEdit->hasFocusChildren()) {
        (void)m_CommentEdit->lineEdit()->setFocus();
        return true;
    }
    if (m_CommentEdit->hasFocusChildren()) {
        m_FadeTimeLabel->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (m_FadeTimeEdit->hasFocusChildren() || m_FadeTimeLabel->hasFocus()) {
        (void)syncFadeTime(false);
        (void)m_TitleEdit->lineEdit()->setFocus();
        return true;
    }
    return false;
}

// Returns kFail and leaves the focus alone unless this is the focused view, so a page in the
// background does not take the keyboard.
kerr_t View_KeyboardScene::setDefaultFocus() {
    if (!isCurrentFocusedView() || m_TitleEdit == nullptr || m_TitleEdit->lineEdit() == nullptr) return kFail;
    (void)m_TitleEdit->lineEdit()->setFocus();
    return 0;
}

kerr_t View_KeyboardScene::updateFocus(QWidget&) { return setDefaultFocus(); }

void View_KeyboardScene::shiftStateChanged(bool shift) { keyboardpage::handShift(*this, shift); }

// Opens the fade-time view for the same bank and mode. The handle is passed in edit mode only,
// because a store has no scene of its own yet; eventClose closes the view again.
void View_KeyboardScene::releaseButton(UIWidgets::PAButton*) {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Bank"), (int)m_Bank);
    options.insert(QStringLiteral("_StoreMode"), m_StoreMode);
    if (!m_StoreMode) options.insert(QStringLiteral("_Handle"), QVariant::fromValue(m_ItemHandle));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ServiceFadeTime"), options, true);
}

// False from terminate keeps the page open with its texts: after a refusal, a failure, or when the
// confirmation page has taken over. The return value is 0 in these cases, so it does not tell a
// caller that nothing was saved.
kerr_t View_KeyboardScene::onDone() {
    if (!terminate()) return 0;
    return View_AbstractIncoming::onDone();
}

// Commits the fade time first, so a time still being typed when the page is finished is in the
// parameter before the scene is stored or edited.
bool View_KeyboardScene::terminate() {
    (void)syncFadeTime(false);
    return m_StoreMode ? exeStore() : exeEdit();
}

bool View_KeyboardScene::exeStore() {
    // A missing edit counts as empty text. That refuses the store for the title but is accepted
    // for the comment.
    const QString title = m_TitleEdit != nullptr ? m_TitleEdit->text() : QString();
    const QString comment = m_CommentEdit != nullptr ? m_CommentEdit->text() : QString();
    if (title.isEmpty()) {
        (void)WMSG::requestWarningMessage("WMID_INVALID_NAME");
        return false;
    }
    // With the confirmation preference set, nothing is stored here. The confirmation page gets
    // bank, number and texts, plus the name and layer of this page as the one to close. False is
    // returned even when it opens, so onDone does not finish this page itself.
    if (fieldValue(kConsoleSetupField, "ConsoleSetup", "Preference/Confirmation/Store").toUInt32() != 0) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_Mode"), QStringLiteral("store"));
        options.insert(QStringLiteral("_Bank"), (int)m_Bank);
        options.insert(QStringLiteral("_Number"), m_SceneNumber);
        options.insert(QStringLiteral("_Title"), title);
        options.insert(QStringLiteral("_Comment"), comment);
        options.insert(QStringLiteral("_RequestCloseView"), QStringLiteral("View_KeyboardScene"));
        options.insert(QStringLiteral("_RequestCloseLayer"), QStringLiteral("LayerIncoming"));
        if (getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmScene"), options, true) < 0)
            (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return false;
    }
    // The number is passed in the local 8-bit encoding, the title and comment in UTF-8.
    const QByteArray number = m_SceneNumber.toLocal8Bit();
    const QByteArray t = title.toUtf8();
    const QByteArray c = comment.toUtf8();
    if (SceneEntryOperations::implementation().store(m_Bank, number.constData(), t.constData(), c.constData()) < 0) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_STORE");
        return false;
    }
    (void)WMSG::requestWarningMessage("WMID_STORED_SCENE");
    return true;
}

bool View_KeyboardScene::exeEdit() {
    // Nothing was edited: a failure, not "Done".
    if (!m_ItemHandle.isValid()) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return false;
    }
    const QString title = m_TitleEdit != nullptr ? m_TitleEdit->text() : QString();
    const QString comment = m_CommentEdit != nullptr ? m_CommentEdit->text() : QString();
    if (title.isEmpty()) {
        (void)WMSG::requestWarningMessage("WMID_INVALID_NAME");
        return false;
    }
    // Title, comment and fading parameters are handed over in one call, and the page finishes only
    // if that call succeeds.
    const QByteArray t = title.toUtf8();
    const QByteArray c = comment.toUtf8();
    const kerr_t r = SceneEntryOperations::implementation().changeTitleCommentWithFadingParams(
        m_Bank, m_ItemHandle, t.constData(), c.constData());
    if (r == kProtectedScene) {
        (void)WMSG::requestWarningMessage("WMID_READONLY_SCENE", local8Bit(m_SceneNumber));
        return false;
    }
    if (r < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return false;
    }
    (void)WMSG::requestWarningMessage("WMID_GENERIC_DONE");
    return true;
}

void View_KeyboardScene::paintEvent(QPaintEvent* e) { View_AbstractIncoming::paintEvent(e); }

}  // namespace ORVANE
