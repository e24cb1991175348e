// Container frame and title, label text and image, line edit touches,
// Return, parameter changes while typing and encoder turns.
#include <QAbstractEventDispatcher>
#include <QLineEdit>
#include <QPainter>

#include "RigDraw.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PAContainer.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PALineEdit.h"
#include "WidgetFixture.h"

using namespace UIWidgets;

namespace {

// Renders the widget into a recorder and returns its lines as one flat list in drawing order,
// leaving out the other kinds of call. The container tests depend on that order: bottom, left,
// right, then the left and right halves of the top edge.
std::vector<QLineF> linesOf(QWidget& w) {
    rig::DrawRecorder device(w.size());
    w.render(&device);
    std::vector<QLineF> out;
    for (const rig::DrawCall& c : device.calls)
        if (c.kind == rig::DrawCall::Lines) out.insert(out.end(), c.lines.begin(), c.lines.end());
    return out;
}

class LabelEditTest : public widgettest::WidgetTest {};

}  // namespace

// In these cases the inset is (width - 1) / 2 in whole numbers: 3 and 4 both give 1, and 1 gives
// 0. Width 0 has to give 0 too. With inset 1 the bottom line of the 100-pixel box lies at 99 - 1 =
// 98.
TEST_F(LabelEditTest, ContainerFrameSitsAtItsInset) {
    struct Case {
        unsigned lineWidth;
        int inset;
    } cases[] = {{3, 1}, {1, 0}, {4, 1}, {0, 0}};
    for (const Case& c : cases) {
        PAContainer box(&root);
        box.resize(200, 100);
        box.setOutLine(true);
        box.setLineWidth(c.lineWidth);
        const std::vector<QLineF> lines = linesOf(box);
        // The checks below index the list directly, so a wrong count must end the test here.
        ASSERT_EQ(lines.size(), 5u) << c.lineWidth;
        EXPECT_EQ(lines[0], QLineF(0, 99 - c.inset, 200, 99 - c.inset)) << "bottom, width " << c.lineWidth;
        EXPECT_EQ(lines[1], QLineF(c.inset, 0, c.inset, 100)) << "left";
        EXPECT_EQ(lines[2], QLineF(199 - c.inset, 0, 199 - c.inset, 100)) << "right";
        EXPECT_EQ(lines[3], QLineF(0, c.inset, 100, c.inset)) << "the top halves meet in the middle";
        EXPECT_EQ(lines[4], QLineF(200, c.inset, 100, c.inset));
    }
}

// With a title, the top edge moves down to half the title's height and leaves a gap of 15 pixels
// on each side of the text. The top halves run from the outer corners inwards, so their second
// points are the ends next to the gap.
TEST_F(LabelEditTest, ContainerTitleBreaksTheTopEdgeAtItsMiddle) {
    PAContainer box(&root);
    box.resize(300, 120);
    box.setOutLine(true);
    box.setTitleColor(Qt::white);
    box.setTitle(QStringList{"INPUT"});
    const std::vector<QLineF> lines = linesOf(box);
    ASSERT_EQ(lines.size(), 5u);
    // Read after the rendering above, so the rectangle belongs to the title that was just drawn.
    const QRect title = box.titleRect();
    const QFontMetrics fm(box.font());
    EXPECT_EQ(title.width(), fm.horizontalAdvance("INPUT"));
    EXPECT_EQ(title.height(), fm.height());
    EXPECT_EQ(title.left(), 150 - title.width() / 2) << "centred";
    // An integer division: a height of 17 would give 8, not 8.5. The expected lines must be
    // rounded in the same way.
    const double y = title.height() / 2;
    EXPECT_EQ(lines[3], QLineF(0, y, title.left() - 15, y));
    EXPECT_EQ(lines[4], QLineF(300, y, title.left() + title.width() + 15, y));
    EXPECT_EQ(lines[4].p2().x() - lines[3].p2().x(), title.width() + 30) << "a gap of the title's width plus 30";
    EXPECT_EQ(lines[1].p1().y(), y) << "the side edges start at the title's middle";

    // One pixel wide, the frame has inset 0 and can be probed on the outermost pixels: left and
    // right at half height, the bottom at row 119, and both top halves near the corners.
    box.setLineWidth(1);
    const QImage img = rig::grabWidget(box, rig::outputDir(), "container_title");
    for (QPoint p : {QPoint(0, 60), QPoint(299, 60), QPoint(150, 119), QPoint(10, (int)y), QPoint(290, (int)y)})
        EXPECT_EQ(img.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
    // 5 pixels left of the title is inside the 15-pixel gap, so the frame colour must not appear
    // there.
    EXPECT_NE(img.pixelColor(150 - title.width() / 2 - 5, (int)y), QColor(Qt::white)) << "the gap";
    // Each entry is one line of the title. The rectangle takes the widest line and the height of
    // all three, and the box is rendered again before it is read.
    box.setTitle(QStringList{"A", "LONGEST", "BC"});
    (void)linesOf(box);
    EXPECT_EQ(box.titleRect().width(), fm.horizontalAdvance("LONGEST"));
    EXPECT_EQ(box.titleRect().height(), fm.height() * 3);
}

// A title that names a registered image is shown as that picture, and shownText() is then empty. A
// plain title is shown as text, until useModel is on and the parameter's text takes its place.
TEST_F(LabelEditTest, LabelShowsItsTitleItsImageOrTheParameter) {
    ASSERT_TRUE(rig::registerResourceImages({{":/Test/Label/Icon", rig::placeholderImage(":/Test/Label/Icon",
                                                                                        QSize(20, 10), false)}}));
    PALabel label(&root);
    label.resize(100, 40);
    label.setUseModel(false);
    label.setTitle(":/Test/Label/Icon");
    const QImage img = rig::grabWidget(label, rig::outputDir(), "label_image");
    const QColor colour = rig::placeholderColour(":/Test/Label/Icon");
    // The 20 by 10 image in a 100 by 40 label starts at x = (100 - 20) / 2 = 40 and y = (40 - 10)
    // / 2 = 15. It covers the columns 40 to 59, so the columns 39 and 60 probed next must be free
    // of it.
    EXPECT_TRUE(rig::allPixels(img, QRect(40, 15, 20, 10), colour)) << "unscaled, centred";
    EXPECT_FALSE(rig::allPixels(img, QRect(39, 15, 1, 10), colour));
    EXPECT_FALSE(rig::allPixels(img, QRect(60, 15, 1, 10), colour));
    EXPECT_TRUE(label.shownText().isEmpty());

    rig::ScriptedModelData& level = param(42, 0, 100);
    // Binding alone changes nothing while useModel is off, so the title is still expected after
    // it.
    bind(label, level);
    label.setTitle("Title");
    EXPECT_EQ(label.shownText(), "Title");
    label.setUseModel(true);
    EXPECT_EQ(label.shownText(), "42") << "the parameter's text";
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
}

// The events go to the inner line edit and the signals come from the outer widget. Each touch
// starts with "pressed" and ends with exactly one of the three endings, so a held or dragged touch
// must not also report "released".
TEST_F(LabelEditTest, LineEditTouchesEndAsReleasedHeldOrDragged) {
    PALineEdit edit(&root);
    // Placed away from the parent's origin, so a point given in the parent's coordinates would
    // differ. The hold below would then report (62, 74) instead of (12, 14).
    edit.move(50, 60);
    edit.resize(200, 30);
    edit.setText("some text here");
    QStringList log;
    QPoint point;
    QObject::connect(&edit, &PALineEdit::pressed, [&](PALineEdit*) { log << "pressed"; });
    QObject::connect(&edit, &PALineEdit::released, [&](PALineEdit*) { log << "released"; });
    QObject::connect(&edit, &PALineEdit::holdReleased, [&](PALineEdit*, QPoint p) {
        log << "held";
        point = p;
    });
    QObject::connect(&edit, &PALineEdit::dragReleased, [&](PALineEdit*, QPoint p) {
        log << "dragged";
        point = p;
    });
    QLineEdit& inner = *edit.lineEdit();

    press(inner, QPoint(10, 10));
    release(inner, QPoint(10, 10));
    EXPECT_EQ(log, (QStringList{"pressed", "released"}));

    log.clear();
    press(inner, QPoint(10, 10));
    // The hold is the widget's own timer: once it has fired, none is left.
    ASSERT_TRUE(rig::pumpUntil(
        [&] { return QAbstractEventDispatcher::instance()->registeredTimers(&edit).isEmpty(); }, 5000));
    // The finger has shifted by 2 and 4 pixels since the press, which is small enough to remain a
    // hold.
    release(inner, QPoint(12, 14));
    EXPECT_EQ(log, (QStringList{"pressed", "held"}));
    EXPECT_EQ(point, QPoint(12, 14)) << "in the widget's coordinates";

    log.clear();
    press(inner, QPoint(10, 10));
    // 50 pixels to the right makes the touch a drag. The release follows without waiting for the
    // hold timer.
    move(inner, QPoint(60, 10));
    release(inner, QPoint(60, 10));
    EXPECT_EQ(log, (QStringList{"pressed", "dragged"}));
    EXPECT_EQ(point, QPoint(60, 10));
}

// Return writes the typed text to the parameter and then reads the result back. The typed 250 is
// limited to 100, and "100" replaces it in the edit. With useModel off, the parameter stays at 100
// and the typed "7" remains.
TEST_F(LabelEditTest, ReturnWritesAndShowsTheParametersValue) {
    rig::ScriptedModelData& level = param(10, 0, 100);
    PALineEdit edit(&root);
    edit.resize(200, 30);
    edit.setUseModel(true);
    bind(edit, level);
    QLineEdit& inner = *edit.lineEdit();
    inner.setText("250");
    int keys = 0;
    QObject::connect(&edit, &PALineEdit::keyPress, [&](PALineEdit*, QKeyEvent*) { ++keys; });
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&inner, &ret);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(level.current.toInt32(), 100) << "limited by the parameter's range";
    EXPECT_EQ(edit.text(), "100") << "the parameter's text, not the typed one";

    edit.setUseModel(false);
    inner.setText("7");
    QApplication::sendEvent(&inner, &ret);
    EXPECT_EQ(level.current.toInt32(), 100) << "without useModel nothing is written";
    EXPECT_EQ(edit.text(), "7");
}

TEST_F(LabelEditTest, ParameterChangesReplaceTheTextOnlyWhileNotTyping) {
    rig::ScriptedModelData& level = param(10, 0, 100);
    root.show();
    // A widget gets the keyboard focus only in the active window, and the second half of this test
    // needs the inner edit to have it.
    QApplication::setActiveWindow(&root);
    PALineEdit edit(&root);
    edit.resize(200, 30);
    edit.show();
    edit.setUseModel(true);
    bind(edit, level);
    level.current = KVariant(33);
    // Setting current does not tell the widget anything. The change is marked first and then
    // delivered by notify(), in that order.
    models.markChanged(level);
    models.notify();
    EXPECT_EQ(edit.text(), "33") << "a number shows as its text";
    EXPECT_EQ(edit.lineEdit()->size(), edit.size()) << "the inner edit fills the widget";

    rig::ScriptedModelData& name = models.add("/Scripted/P:0/Name:0", KVariant("Kick", 64));
    // A second parameter holding text, bound in place of the numeric one, so that both kinds of
    // value are covered.
    bind(edit, name);
    name.current = KVariant("Snare", 64);
    models.markChanged(name);
    models.notify();
    EXPECT_EQ(edit.text(), "Snare");

    edit.setFocus();
    // The focus is given to the outer widget and has to arrive at the inner edit. The change of
    // "Snare" to "Tom" must come after that, or it would replace the text.
    ASSERT_TRUE(rig::pumpUntil([&] { return edit.lineEdit()->hasFocus(); }, 2000));
    edit.lineEdit()->setText("5");
    name.current = KVariant("Tom", 64);
    models.markChanged(name);
    models.notify();
    EXPECT_EQ(edit.text(), "5") << "what is being typed stays";
    // Index 1 is refused although useModel is still on, and with it off index 0 is refused as
    // well.
    EXPECT_EQ(edit.modelValueChanged(1, name), ERR_NOT_SUPPORTED);
    edit.setUseModel(false);
    EXPECT_EQ(edit.modelValueChanged(0, name), ERR_NOT_SUPPORTED);
    root.hide();
}

// Only the direction of a turn counts, not its size: -5 moves from 3 to 2, and +3 moves from 1 to
// 2. A turn of 0 ticks counts as forward and moves from 2 to 3.
TEST_F(LabelEditTest, EncoderTurnsMoveTheCursorOneStep) {
    PALineEdit edit(&root);
    edit.resize(200, 30);
    edit.setText("abcdef");
    QLineEdit& inner = *edit.lineEdit();
    struct Case {
        int ticks;
        int cursor;
    } cases[] = {{-5, 2}, {-1, 1}, {3, 2}, {0, 3}};
    // Set once before the loop, so each case starts where the one before it ended.
    inner.setCursorPosition(3);
    for (const Case& c : cases) {
        HUIEncoderEvent e(PanelId(0x20080000u), c.ticks, 0, false);
        EXPECT_TRUE(QApplication::sendEvent(&inner, &e));
        EXPECT_EQ(inner.cursorPosition(), c.cursor) << c.ticks;
    }
    edit.setShiftOnEncoder(true);
    // The loop left the cursor at 3. One step back to 2 selects the character between them, the
    // "c" of "abcdef".
    HUIEncoderEvent e(PanelId(0x20080000u), -1, 0, false);
    QApplication::sendEvent(&inner, &e);
    EXPECT_EQ(inner.selectedText(), "c") << "with Shift the step selects";
}
