// The text field with its desktop context menu, the touch edit menu, the
// framed line edit with CLEAR and the IPv4 address editor.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <memory>

#include <QPainter>
#include <QPointer>

#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_LineEditIPAddress.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_PopupEditMenu.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "keyboard_fixture.h"

using ORVANE::Widget_LineEdit;
using ORVANE::Widget_LineEditIPAddress;
using ORVANE::Widget_OrvaneLineEdit;
using ORVANE::Widget_PopupEditMenu;
using ORVANE::Widget_SoftKeyboard;
using namespace keyboardtest;

namespace {

// The menu's rows as "title|enabled", separators as "-".
QStringList rowsOf(QMenu& menu) {
    QStringList rows;
    // The title is cut at the first tab because an action may carry its shortcut text behind one.
    // An enabled "&Undo\tCtrl+Z" becomes "&Undo|on", so the expected rows do not depend on how a
    // platform spells the shortcut.
    for (QAction* a : menu.actions())
        rows << (a->isSeparator() ? QStringLiteral("-")
                                  : a->text().section(QLatin1Char('\t'), 0, 0) + (a->isEnabled() ? "|on" : "|off"));
    return rows;
}

class EntryFieldTest : public KeyboardWidgetTest {
protected:
    Widget_OrvaneLineEdit* field(const QString& text) {
        auto* f = new Widget_OrvaneLineEdit(view);
        f->setGeometry(100, 100, 200, 40);
        f->setText(text);
        f->show();
        return f;
    }
    // Runs the modal menu; answer acts on it once it is shown.
    bool runMenu(Widget_OrvaneLineEdit& f, const std::function<void(QMenu&)>& answer) {
        // The answer has to be queued before execContextMenu() is called, since that call blocks
        // in the menu's own event loop and the zero timer fires from inside it. Capturing f and
        // answer by reference holds because runMenu() does not return while the menu runs. An
        // answer must end the menu, by a choice or by closing it, or the call would not come back.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(rig::pumpUntil([&] { return f.contextMenu() != nullptr && f.contextMenu()->isVisible(); },
                                       3000));
            EXPECT_TRUE(f.isContextMenuVisible());
            EXPECT_TRUE(f.hasFocus());
            answer(*f.contextMenu());
        });
        // True for a chosen row as well as for a dismissed menu, as both uses below show, so this
        // result does not tell a choice from a dismissal.
        return f.execContextMenu(view, view->mapToGlobal(QPoint(120, 120)));
    }
};

TEST_F(EntryFieldTest, TheContextMenuOffersWhatTheFieldAllows) {
    // Emptied first, so that the "&Paste|off" rows do not depend on what the clipboard held before
    // the test.
    QApplication::clipboard()->setText(QString());
    // A read-only field loses the rows that would change its text. Otherwise Cut, Copy and Delete
    // follow the selection: with "b" of "abc" selected they are on, and Select All stays on
    // because two characters are still unselected. Select All goes off when the whole text is
    // selected or there is none. A password field keeps Delete but not Cut and Copy, which would
    // bring the hidden text to the clipboard.
    const struct {
        const char* text;
        int selStart, selLength;
        bool readOnly;
        QLineEdit::EchoMode echo;
        QStringList rows;
    } cases[] = {
        {"abc", 0, 0, true, QLineEdit::Normal, {"&Copy|off", "-", "Select All|on"}},
        {"abc", 0, 3, true, QLineEdit::Normal, {"&Copy|on", "-", "Select All|off"}},
        {"abc", 0, 0, false, QLineEdit::Normal,
         {"&Undo|off", "&Redo|off", "-", "&Cut|off", "&Copy|off", "&Paste|off", "Delete|off", "-", "Select All|on"}},
        {"abc", 1, 1, false, QLineEdit::Normal,
         {"&Undo|off", "&Redo|off", "-", "&Cut|on", "&Copy|on", "&Paste|off", "Delete|on", "-", "Select All|on"}},
        {"abc", 0, 3, false, QLineEdit::Password,
         {"&Undo|off", "&Redo|off", "-", "&Cut|off", "&Copy|off", "&Paste|off", "Delete|on", "-", "Select All|off"}},
        {"", 0, 0, false, QLineEdit::Normal,
         {"&Undo|off", "&Redo|off", "-", "&Cut|off", "&Copy|off", "&Paste|off", "Delete|off", "-", "Select All|off"}},
    };
    for (const auto& c : cases) {
        Widget_OrvaneLineEdit* f = field(QString::fromLatin1(c.text));
        (void)f->setReadOnly(c.readOnly);
        f->setEchoMode(c.echo);
        (void)f->setSelection(c.selStart, c.selLength);
        // The caller owns the returned menu. It is given the view as its parent and not the field,
        // and the unique_ptr releases it at the end of the loop body, after the field has been
        // deleted.
        std::unique_ptr<QMenu> menu(f->createContextMenu(view));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QString("qt_edit_menu"));
        EXPECT_EQ(rowsOf(*menu), c.rows) << c.text << " " << c.selLength << " ro " << c.readOnly;
        delete f;
    }
    QApplication::clipboard()->setText(QStringLiteral("x"));
    std::unique_ptr<QMenu> menu(field("abc")->createContextMenu(view));
    EXPECT_TRUE(rowsOf(*menu).contains("&Paste|on"));
}

TEST_F(EntryFieldTest, DeleteRemovesTheSelectionAndAChoiceKeepsTheFocus) {
    Widget_OrvaneLineEdit* f = field("abcdef");
    // One spy covers both runs of the menu, so its counts add up: 0 after the choice, 1 after the
    // dismissal.
    QSignalSpy focusOut(f, &UIWidgets::PALineEdit::focusOut);
    focus(f->lineEdit());
    (void)f->setSelection(1, 2);
    // Selection (1, 2) of "abcdef" is "bc", so deleting it leaves "adef". The row is found by its
    // text and made the active one, which lets Return trigger it and end the menu.
    ASSERT_TRUE(runMenu(*f, [](QMenu& m) {
        for (QAction* a : m.actions())
            if (a->text() == QLatin1String("Delete")) m.setActiveAction(a);
        QTest::keyClick(&m, Qt::Key_Return);
    }));
    EXPECT_EQ(f->text(), QString("adef"));
    EXPECT_FALSE(f->lineEdit()->hasSelectedText());
    // Waited for instead of read at once, because the focus may come back only with events handled
    // after the menu has ended.
    EXPECT_TRUE(rig::pumpUntil([&] { return QApplication::focusWidget() == f->lineEdit(); }, 2000));
    EXPECT_EQ(focusOut.count(), 0);
    EXPECT_EQ(f->contextMenu(), nullptr);
    // Dismissed without a choice: the field reports losing its focus.
    ASSERT_TRUE(runMenu(*f, [](QMenu& m) { m.close(); }));
    EXPECT_EQ(focusOut.count(), 1);
    EXPECT_FALSE(f->isContextMenuVisible());
}

TEST_F(EntryFieldTest, TheRightButtonBelongsToTheMenuOnlyInTheEditor) {
    Widget_OrvaneLineEdit* f = field("abc");
    for (auto type : {ORVANE::APPLICATION_EDITOR, ORVANE::APPLICATION_FIRMWARE}) {
        // The type changes on a field that already exists, so the field has to look at it when a
        // button goes down and not when it is built.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(type);
        QSignalSpy pressed(f, &UIWidgets::PALineEdit::pressed);
        QTest::mousePress(f->lineEdit(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(f->lineEdit(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        // The spy is new for each type, so the counts start from 0. In the editor the right press
        // is swallowed and the left one counts: 0, then 1. In the firmware both count: 1, then 2.
        EXPECT_EQ(pressed.count(), type == ORVANE::APPLICATION_EDITOR ? 0 : 1) << type;
        QTest::mousePress(f->lineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(f->lineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(pressed.count(), type == ORVANE::APPLICATION_EDITOR ? 1 : 2) << type;
    }
}

class PopupEditMenuTest : public KeyboardWidgetTest {
protected:
    // The nozzle is asked for at the bottom, so the bar stands above the point. Tests that look
    // only at places and key states pass no edit; one whose keys act on text has to pass one.
    Widget_PopupEditMenu* menu(QPoint at, Widget_PopupEditMenu::EditMenuType type, UIWidgets::PALineEdit* edit) {
        auto* m = new Widget_PopupEditMenu(*view, at, edit, type, Widget_PopupEditMenu::NozzleBottom);
        m->show();
        return m;
    }
};

TEST_F(PopupEditMenuTest, KeysFollowTheGestureAndTheClipboard) {
    const struct {
        Widget_PopupEditMenu::EditMenuType type;
        const char* clipboard;
        bool copy, paste;
    } cases[] = {
        {Widget_PopupEditMenu::Insertion, "", false, false},
        {Widget_PopupEditMenu::Insertion, "clip", false, true},
        {Widget_PopupEditMenu::Selection, "", true, false},
        {Widget_PopupEditMenu::Selection, "clip", true, true},
    };
    for (const auto& c : cases) {
        QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        // With no edit behind the menu, the key states can come only from the type and the
        // clipboard, which is set before the menu is made.
        Widget_PopupEditMenu* m = menu(QPoint(300, 200), c.type, nullptr);
        EXPECT_EQ(m->objectName(), QString("Widget_PopupEditMenu"));
        // One flag serves COPY (1) and CUT (2), since both need a selection. PASTE (3) depends on
        // the clipboard alone: a Selection menu over an empty clipboard has it off.
        EXPECT_EQ(m->button(1)->isEnabled(), c.copy);
        EXPECT_EQ(m->button(2)->isEnabled(), c.copy);
        EXPECT_EQ(m->button(3)->isEnabled(), c.paste);
        EXPECT_EQ(m->button(1)->title(), QString("COPY"));
        EXPECT_EQ(m->button(3)->title(), QString("PASTE"));
        delete m;
    }
}

TEST_F(PopupEditMenuTest, TheBarSitsAboveThePointWithItsNozzleUnderTheNearestKey) {
    // The bar's left edge is the point's x less 114, half its width, but not below 0. For x 300
    // that is 186, with the point over the middle key. For x 50 it would be -64, so the bar stays
    // at 0 and the point is nearest to the first key, centred at 44. For x 114 it is exactly 0 and
    // the middle key is right again.
    const struct {
        QPoint at;
        int left, nozzle;
    } cases[] = {{QPoint(300, 200), 186, 2}, {QPoint(50, 200), 0, 1}, {QPoint(114, 100), 0, 2}};
    for (const auto& c : cases) {
        Widget_PopupEditMenu* m = menu(c.at, Widget_PopupEditMenu::Selection, nullptr);
        ASSERT_NE(m->base(), nullptr);
        // A QRect made from two points includes both corners, so the bar is 228 wide and 62 high.
        // For y 200 it covers rows 146 to 207.
        EXPECT_EQ(m->base()->geometry(),
                  QRect(QPoint(c.left, c.at.y() - 54), QPoint(c.left + 227, c.at.y() + 7)));
        EXPECT_EQ(m->nozzlePosition(), c.nozzle);
        // The menu itself spans the whole view and the bar is just a part of it. That is how a
        // touch beside the bar reaches the menu and closes it.
        EXPECT_EQ(m->geometry(), view->rect());
        delete m;
    }
    // The nozzle: centred under its key, resting on the bar's bottom.
    const QSize nozzle = UIWidgets::DrawHelper::imageSize(":/Common/Keyboard/pop_menu_nozzle");
    // The expected places below are worked out from this size, so a missing picture must stop the
    // test here.
    ASSERT_FALSE(nozzle.isEmpty());
    for (int position = 1; position <= 3; ++position) {
        // x 20 holds the bar at 0 and is nearest to the first key. x 300 puts the bar at 186 and
        // the point 114 into it, under the second key.
        Widget_PopupEditMenu* m = menu(QPoint(position == 1 ? 20 : 300, 200), Widget_PopupEditMenu::Selection, nullptr);
        if (position == 3) {
            // A bar whose left edge lies past the view's right edge.
            delete m;
            // The unclamped left edge would be width + 200 - 114, which is 86 pixels past the
            // view, and the nozzle is expected under the third key.
            m = menu(QPoint(view->width() + 200, 200), Widget_PopupEditMenu::Selection, nullptr);
        }
        ASSERT_EQ(m->nozzlePosition(), position);
        rig::DrawRecorder recorder(QSize(228, 62));
        QPainter p(&recorder);
        ASSERT_EQ(m->drawNozzle(p), 0);
        p.end();
        ASSERT_EQ(recorder.calls.size(), 1u);
        const QRectF drawn = recorder.calls[0].rects.at(0);
        const int centres[3] = {44, 114, 184};
        // A nozzle 20 pixels wide under the first key would start at 44 - 10 = 34. Its top is its
        // height above row 61, the last row of the 62 pixel bar.
        EXPECT_EQ((int)drawn.left(), centres[position - 1] - nozzle.width() / 2) << position;
        EXPECT_EQ((int)drawn.top(), 61 - nozzle.height()) << position;
        delete m;
    }
}

TEST_F(PopupEditMenuTest, KeysActThroughTheClipboardAndADisabledKeyDoesNothing) {
    auto* edit = new UIWidgets::PALineEdit(view);
    edit->setGeometry(100, 300, 300, 40);
    edit->setText("hello world");
    edit->show();
    QApplication::clipboard()->setText(QString());
    // A Selection menu has COPY on even though nothing is selected in the edit, because the type
    // decides and not the text. Touching it therefore only closes the menu.
    Widget_PopupEditMenu* m = menu(QPoint(300, 300), Widget_PopupEditMenu::Selection, edit);
    // PASTE is off with an empty clipboard: neither acts nor closes.
    touch(m->button(1));  // COPY of nothing selected closes
    EXPECT_FALSE(m->isVisible());
    m->show();
    UIWidgets::PAButton* paste = m->button(3);
    ASSERT_FALSE(paste->isEnabled());
    QTest::mouseClick(paste, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(edit->text(), QString("hello world"));
    (void)edit->setSelection(0, 5);
    // Characters 0 to 4, "hello", go to the clipboard and " world" stays with its leading space,
    // which is why pasting at position 0 later restores the text exactly.
    touch(m->button(2));
    EXPECT_EQ(edit->text(), QString(" world"));
    EXPECT_EQ(QApplication::clipboard()->text(), QString("hello"));
    EXPECT_FALSE(m->isVisible());
    delete m;
    // The first menu was made over an empty clipboard. This one is made after the cut, when
    // "hello" is there to paste.
    m = menu(QPoint(300, 300), Widget_PopupEditMenu::Insertion, edit);
    edit->lineEdit()->setCursorPosition(0);
    touch(m->button(3));
    EXPECT_EQ(edit->text(), QString("hello world"));
    // A touch beside the bar closes it without action.
    m->show();
    // For the point (300, 300) the bar covers x 186 to 413 and y 246 to 307, so (20, 20) lies well
    // outside it.
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_FALSE(m->isVisible());
}

TEST_F(PopupEditMenuTest, AHeldKeyLightsItsPartOfTheBarAndTheNozzle) {
    QApplication::clipboard()->setText(QString());
    Widget_PopupEditMenu* m = menu(QPoint(300, 200), Widget_PopupEditMenu::Selection, nullptr);
    UIWidgets::PAButton* cut = m->button(2);
    QTest::mousePress(cut, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    // The press is not released yet, so the picture below catches the bar in its held state. The
    // release at the end must clear it.
    ASSERT_TRUE(m->base()->isHandled());
    const QImage shot = rig::grabWidget(*m->base(), rig::outputDir(), QStringLiteral("popup_edit_menu_cut_held"));
    const QImage lit = rig::placeholderImage(":/Common/Keyboard/pop_menu_handled_center", QSize(228, 62), false);
    EXPECT_EQ(shot.pixelColor(2, 2), lit.pixelColor(2, 2));
    const QColor nozzle = rig::placeholderColour(":/Common/Keyboard/pop_menu_nozzle_handled");
    const int nozzleWidth = UIWidgets::DrawHelper::imageSize(":/Common/Keyboard/pop_menu_nozzle").width();
    // The nozzle's right column, where its alpha is full.
    EXPECT_EQ(shot.pixelColor(114 + nozzleWidth / 2 - 1, 61 - 2).rgb(), nozzle.rgb());
    QTest::mouseRelease(cut, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    EXPECT_FALSE(m->base()->isHandled());
}

class LineEditTest : public KeyboardWidgetTest {
protected:
    Widget_LineEdit* make(QRect rect, bool clear) {
        auto* e = new Widget_LineEdit(view, rect, 13, clear);
        e->show();
        return e;
    }
};

TEST_F(LineEditTest, PartsSitWhereTheBoxLeavesThem) {
    Widget_LineEdit* with = make(QRect(10, 10, 300, 60), true);
    EXPECT_EQ(with->objectName(), QString("Widget_LineEdit"));
    ASSERT_NE(with->clearButton(), nullptr);
    // Places are relative to the box. CLEAR ends at 291, 9 pixels short of the 300 wide box, and
    // the text field ends at 254, 9 pixels short of CLEAR.
    EXPECT_EQ(with->clearButton()->geometry(), QRect(263, 13, 28, 32));
    EXPECT_EQ(with->clearButton()->objectName(), QString("CLEAR"));
    EXPECT_EQ(with->clearButton()->tag(), 102u);
    ASSERT_NE(with->lineEdit(), nullptr);
    EXPECT_EQ(with->lineEdit()->geometry(), QRect(20, 10, 234, 40));
    EXPECT_EQ(with->lineEdit()->objectName(), QString("LINE_EDIT"));
    EXPECT_EQ(with->lineEdit()->tag(), 101u);
    Widget_LineEdit* without = make(QRect(10, 100, 300, 60), false);
    EXPECT_EQ(without->clearButton(), nullptr);
    // Without CLEAR the field grows from 234 to 270 pixels and ends at 290, leaving 10 pixels on
    // the right.
    EXPECT_EQ(without->lineEdit()->geometry(), QRect(20, 10, 270, 40));
    EXPECT_EQ(without->echoMode(), QLineEdit::Normal);
    // Its focused look is a resource named without the slash.
    EXPECT_FALSE(QPixmap(":Common/TextBox/textbox_bg_selected").isNull());
}

TEST_F(LineEditTest, ClearEmptiesAndKeepsTheFocusTypedTextArrives) {
    Widget_LineEdit* e = make(QRect(10, 10, 300, 60), true);
    QSignalSpy changed(e, &Widget_LineEdit::textChanged);
    auto* keyboard = new Widget_SoftKeyboard(view, Widget_SoftKeyboard::Full);
    keyboard->move(0, 178);
    keyboard->show();
    focus(e->lineEdit()->lineEdit());
    type(*keyboard, "ab c");
    EXPECT_EQ(e->text(), QString("ab c"));
    touch(e->clearButton());
    EXPECT_EQ(e->text(), QString());
    // Must stop the test on an empty list, because last() below needs at least one recorded
    // signal.
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last()[0].toString(), QString());
    EXPECT_EQ(QApplication::focusWidget(), e->lineEdit()->lineEdit());
    EXPECT_FALSE(e->lineEdit()->lineEdit()->hasSelectedText());
    // Typed without focusing the field again, so the letter arrives only if CLEAR left the focus
    // where it was.
    type(*keyboard, "x");
    EXPECT_EQ(e->text(), QString("x"));
}

TEST_F(LineEditTest, FocusSelectsAllAtOnceInTheEditorLaterWithoutAType) {
    Widget_LineEdit* e = make(QRect(10, 10, 300, 60), true);
    Widget_LineEdit* other = make(QRect(10, 100, 300, 60), true);
    e->setText("old");
    QSignalSpy focusIn(e, &Widget_LineEdit::focusIn);
    focus(e->lineEdit()->lineEdit());
    EXPECT_EQ(focusIn.count(), 1);
    ASSERT_TRUE(rig::pumpUntil([&] { return e->lineEdit()->lineEdit()->selectedText() == "old"; }, 2000));
    EXPECT_TRUE(e->hasFocusChildren());

    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_NONE);
    focus(other->lineEdit()->lineEdit());
    // The first half left "old" selected. Without this the check for a late selection would find
    // the earlier one.
    e->lineEdit()->lineEdit()->deselect();
    // The focus went to the other field before, so this is a real change of focus and starts the
    // selection anew.
    focus(e->lineEdit()->lineEdit());
    rig::pumpPosted();
    EXPECT_FALSE(e->lineEdit()->lineEdit()->hasSelectedText());  // 150 ms later
    ASSERT_TRUE(rig::pumpUntil([&] { return e->lineEdit()->lineEdit()->selectedText() == "old"; }, 2000));
}

TEST_F(LineEditTest, ReadOnlyDrawsNothingTakesNoFocusAndOpensNoMenu) {
    Widget_LineEdit* e = make(QRect(10, 10, 300, 60), true);
    // What the box itself draws, without its children.
    auto ownDrawing = [&] {
        rig::DrawRecorder drawn(QSize(300, 60));
        // Empty render flags leave out the children and the window background that render() draws
        // by default, so the count covers the box's own painting and not the text field or CLEAR.
        e->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
        return drawn.calls.size();
    };
    EXPECT_GT(ownDrawing(), 0u);
    ASSERT_EQ(e->setReadOnly(true), 0);
    EXPECT_EQ(ownDrawing(), 0u);
    EXPECT_FALSE(e->clearButton()->isVisibleTo(e));
    EXPECT_EQ(e->lineEdit()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(e->lineEdit()->isEnabled());
    // A read-only field refuses the menu quietly: the result is 0, the same as for success, so a
    // caller has to look at popupMenu() to learn whether there is one.
    EXPECT_EQ(e->showPopupEditMenu(e->lineEdit(), QPoint(10, 10), Widget_PopupEditMenu::Insertion), 0);
    EXPECT_EQ(e->popupMenu(), nullptr);
    ASSERT_EQ(e->setReadOnly(false), 0);
    EXPECT_TRUE(e->clearButton()->isVisibleTo(e));
    EXPECT_EQ(e->lineEdit()->focusPolicy(), Qt::StrongFocus);
}

TEST_F(LineEditTest, TheMenuOpensOnAHoldOrDragInsideTheView) {
    QApplication::clipboard()->setText(QString());
    Widget_LineEdit* e = make(QRect(480, 200, 300, 60), true);
    e->setText("some text here");
    // Password fields: nothing, and no failure.
    e->popupMenuEnabled = false;
    EXPECT_EQ(e->showPopupEditMenu(e->lineEdit(), QPoint(10, 10), Widget_PopupEditMenu::Insertion), 0);
    EXPECT_EQ(e->popupMenu(), nullptr);
    e->popupMenuEnabled = true;
    e->popupMenuAvailable = false;
    // The two switches differ in their answer. With popupMenuEnabled off the call returns 0 and
    // opens nothing; with popupMenuAvailable off it returns an error, as it does for a null edit.
    EXPECT_EQ(e->showPopupEditMenu(e->lineEdit(), QPoint(10, 10), Widget_PopupEditMenu::Insertion),
              (kerr_t)0x80000000);
    e->popupMenuAvailable = true;
    EXPECT_EQ(e->showPopupEditMenu(nullptr, QPoint(10, 10), Widget_PopupEditMenu::Insertion), (kerr_t)0x80000000);

    // A drag that ends at the field's right end, near the view's right border.
    QTest::mousePress(e->lineEdit()->lineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 20));
    // Built by hand so that its buttons include the left one. The line edit extends its selection
    // only on a move with that button held, and the menu opened by the release needs that
    // selection to have COPY on.
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 20), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(e->lineEdit()->lineEdit(), &move);
    QTest::mouseRelease(e->lineEdit()->lineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(230, 20));
    Widget_PopupEditMenu* m = e->popupMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->button(1)->isEnabled());
    EXPECT_EQ(m->base()->geometry().right(), view->width() - 1);
    // The bar is placed from the top of the box, y 200, and not from the finger's height: the
    // release was 20 pixels down inside the field, yet the top is 200 - 54 = 146.
    EXPECT_EQ(m->base()->geometry().top(), 200 - 54);
    // A new menu replaces the old one; losing the focus hides it.
    QPointer<Widget_PopupEditMenu> first(m);
    // The guarded pointer turns null only when the object is destroyed, so the check below shows
    // that the old menu is deleted and not merely hidden.
    ASSERT_EQ(e->showPopupEditMenu(e->lineEdit(), QPoint(0, 0), Widget_PopupEditMenu::Insertion), 0);
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(e->popupMenu()->button(2)->isEnabled());
    // The field must hold the focus first, or moving it to the target would not be a loss for this
    // field.
    focus(e->lineEdit()->lineEdit());
    focus(target);
    EXPECT_FALSE(e->popupMenu()->isVisible());

    Widget_LineEdit* left = make(QRect(0, 300, 150, 60), false);
    // A bar reaching 114 pixels to the left of this point would start outside the view, so it is
    // held at 0.
    ASSERT_EQ(left->showPopupEditMenu(left->lineEdit(), QPoint(0, 0), Widget_PopupEditMenu::Insertion), 0);
    EXPECT_EQ(left->popupMenu()->base()->geometry().left(), 0);
    // Outside a view: no menu, no failure.
    auto* loose = new Widget_LineEdit(nullptr, QRect(0, 0, 300, 60), 13, false);
    EXPECT_EQ(loose->showPopupEditMenu(loose->lineEdit(), QPoint(0, 0), Widget_PopupEditMenu::Insertion),
              (kerr_t)0x80000000);
    delete loose;
}

class IPAddressTest : public KeyboardWidgetTest {
protected:
    Widget_LineEditIPAddress* make(bool clear, int width = 300) {
        auto* e = new Widget_LineEditIPAddress(view, QRect(100, 50, width, 45), 13, clear);
        e->show();
        return e;
    }
    static QStringList octets(const Widget_LineEditIPAddress& e) {
        QStringList out;
        for (auto* o : e.octets()) out << o->text();
        return out;
    }
};

TEST_F(IPAddressTest, OctetsAndClearSitCentredInTheBox) {
    Widget_LineEditIPAddress* with = make(true);
    ASSERT_EQ(with->octets().size(), 4u);
    // Octets are 40 wide with gaps of 5, so the row takes 4 * 40 + 3 * 5 = 175 pixels. At 25 high
    // in a box of 45 they sit at y 10.
    const int xs[4] = {48, 93, 138, 183};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(with->octets()[i]->geometry(), QRect(xs[i], 10, 40, 25));
        EXPECT_EQ(with->octets()[i]->tag(), 101u + i);
        EXPECT_EQ(with->octets()[i]->alignment() & Qt::AlignRight, Qt::AlignRight);
    }
    ASSERT_NE(with->clearButton(), nullptr);
    EXPECT_EQ(with->clearButton()->x(), 263);
    EXPECT_EQ(with->clearButton()->tag(), 105u);
    Widget_LineEditIPAddress* without = make(false);
    // Without CLEAR the row is centred in the full width: (300 - 175) / 2 rounds down to 62. With
    // CLEAR it moves 14 pixels left, to 48.
    EXPECT_EQ(without->octets()[0]->x(), 62);
    EXPECT_EQ(without->clearButton(), nullptr);
    (void)rig::grabWidget(*with, rig::outputDir(), QStringLiteral("ip_address_editor"));
}

TEST_F(IPAddressTest, SetTextFillsOnlyWellFormedParts) {
    Widget_LineEditIPAddress* e = make(true);
    const struct {
        const char* in;
        QStringList octets;
        const char* text;
    } cases[] = {
        {"192.168.0.10", {"192", "168", "0", "10"}, "192.168.0.10"},
        {"1.2.3", {"0", "0", "0", "0"}, "0.0.0.0"},
        {"1.2.3.4.5", {"0", "0", "0", "0"}, "0.0.0.0"},
        {"", {"0", "0", "0", "0"}, "0.0.0.0"},
        {"10.256.1.1", {"10", "0", "1", "1"}, "10.0.1.1"},
        {"10.-1.1.1", {"10", "0", "1", "1"}, "10.0.1.1"},
        {"ab.1.1.1", {"0", "1", "1", "1"}, "0.1.1.1"},
        {"007.+5.1.1", {"007", "+5", "1", "1"}, "007.+5.1.1"},
        {"1..1.1", {"1", "0", "1", "1"}, "1.0.1.1"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(e->setText(QString::fromLatin1(c.in)), 0);
        EXPECT_EQ(octets(*e), c.octets) << c.in;
        EXPECT_EQ(e->text(), QString(c.text)) << c.in;
        EXPECT_TRUE(e->isValid()) << c.in;
    }
    // text() writes an empty octet as 0, so its result looks complete even when the entry is not.
    // Only isValid() tells the difference.
    e->octets()[1]->setText(QString());
    EXPECT_EQ(e->text(), QString("1.0.1.1"));
    EXPECT_FALSE(e->isValid());
    touch(e->clearButton());
    EXPECT_EQ(octets(*e), QStringList({"", "", "", ""}));
    EXPECT_EQ(e->text(), QString("0.0.0.0"));
    EXPECT_FALSE(e->isValid());
    EXPECT_EQ(QApplication::focusWidget(), e->octets()[0]->lineEdit());
}

TEST_F(IPAddressTest, ThePadTypesOctetByOctet) {
    Widget_LineEditIPAddress* e = make(true);
    QSignalSpy changed(e, &Widget_LineEditIPAddress::textChanged);
    auto* pad = new Widget_SoftKeyboard(view, Widget_SoftKeyboard::Numeric);
    pad->move(0, 178);
    pad->show();
    // Empties the octets and puts the focus on the first one, where the pad's keys are then
    // expected to go.
    touch(e->clearButton());
    type(*pad, "192.");
    EXPECT_EQ(QApplication::focusWidget(), e->octets()[1]->lineEdit());
    type(*pad, "168.0.25");
    EXPECT_EQ(e->text(), QString("192.168.0.25"));
    EXPECT_TRUE(e->isValid());
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last()[0].toString(), QString("25"));  // the octet's text only
    // A fourth digit and a number above 255 are refused.
    type(*pad, "5");
    // "25" and a 5 make 255, which is still in range. The 1 that follows would be a fourth digit.
    EXPECT_EQ(e->octets()[3]->text(), QString("255"));
    type(*pad, "1");
    EXPECT_EQ(e->octets()[3]->text(), QString("255"));
    touch(pad->key(Qt::Key_Backspace));
    touch(pad->key(Qt::Key_Backspace));
    touch(pad->key(Qt::Key_Backspace));
    // After three backspaces the octet is empty. 2 and 5 are taken, but the 6 would make 256 and
    // is dropped, leaving "25".
    type(*pad, "256");
    EXPECT_EQ(e->octets()[3]->text(), QString("25"));
    // Left at the start of an octet goes back to the end of the one before.
    focus(e->octets()[1]->lineEdit());
    e->octets()[1]->lineEdit()->setCursorPosition(0);
    touch(pad->key(Qt::Key_Left));
    EXPECT_EQ(QApplication::focusWidget(), e->octets()[0]->lineEdit());
    // The first octet holds "192", so its end is position 3. Right from there crosses back to
    // position 0 of the second octet.
    EXPECT_EQ(e->octets()[0]->lineEdit()->cursorPosition(), 3);
    touch(pad->key(Qt::Key_Right));
    EXPECT_EQ(QApplication::focusWidget(), e->octets()[1]->lineEdit());
    EXPECT_EQ(e->octets()[1]->lineEdit()->cursorPosition(), 0);
}

TEST_F(IPAddressTest, ReadOnlyKeepsTheOctetsFocusableAndStillOffersTheMenu) {
    Widget_LineEditIPAddress* e = make(true);
    ASSERT_EQ(e->setText("10.0.0.1"), 0);
    ASSERT_EQ(e->setReadOnly(true), 0);
    // Unlike the plain line edit, a read-only address keeps its octets enabled and focusable and
    // still opens the menu; only CLEAR goes away and typing is blocked.
    EXPECT_FALSE(e->clearButton()->isVisibleTo(e));
    EXPECT_TRUE(e->octets()[0]->lineEdit()->isReadOnly());
    EXPECT_TRUE(e->octets()[0]->isEnabled());
    EXPECT_EQ(e->octets()[0]->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(e->showPopupEditMenu(e->octets()[0], QPoint(5, 5), Widget_PopupEditMenu::Insertion), 0);
    EXPECT_NE(e->popupMenu(), nullptr);
    e->popupMenuAvailable = false;
    EXPECT_EQ(e->showPopupEditMenu(e->octets()[0], QPoint(5, 5), Widget_PopupEditMenu::Insertion),
              (kerr_t)0x80000000);
}

}  // namespace
