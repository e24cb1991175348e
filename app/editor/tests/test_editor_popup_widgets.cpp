// The editor surface's small widgets: the mute-group and effect-rack keys over
// stores from the installed descriptors, the connect popup's console row and
// its touch gesture, and the popup's busy circle.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QTimerEvent>

#include <memory>
#include <string>
#include <vector>

#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "Widget_EditorFxButton.h"
#include "Widget_EditorMuteButton.h"
#include "Widget_EditorPopupConnectCell.h"
#include "Widget_EditorProgressIndicator.h"
#include "editor_strip_fixture.h"

namespace editorpopupwidgets {

using ORVANE::Widget_EditorPopupConnectCell;

// What a key draws: its texts with pen and font, and its image calls.
struct DrawnKey {
    std::vector<rig::DrawCall> texts;
    std::vector<QRectF> images;  // pixmap and tile targets
    // Counts the recorded calls of every kind, also those kept in neither list, so 0 means that
    // nothing at all was drawn.
    size_t calls = 0;
};

// Renders the widget into a recorder instead of a picture, so that tests can ask for texts, pens
// and targets that pixels would not tell.
DrawnKey drawnKey(QWidget& w) {
    rig::DrawRecorder device(w.size());
    // The widget's own painting only, no window background.
    w.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    DrawnKey out;
    out.calls = device.calls.size();
    for (const rig::DrawCall& c : device.calls) {
        if (c.kind == rig::DrawCall::Text) out.texts.push_back(c);
        // The first rectangle is taken as the target. A picture drawn in nine parts gives several
        // entries, a whole one gives one.
        if (c.kind == rig::DrawCall::Pixmap || c.kind == rig::DrawCall::TiledPixmap) out.images.push_back(c.rects[0]);
    }
    return out;
}

// Family and pixel size, as in "Sans/12"; weight and style are left out of the comparison.
QString fontKey(const QFont& f) { return f.family() + QLatin1Char('/') + QString::number(f.pixelSize()); }
QString styleFontKey(unsigned int id) { return fontKey(UIWidgets::StyleCollection::getInstance().getFont(id)); }
// QColor::rgb() is opaque, so the value can be compared directly with a pixel of a grabbed
// picture.
QRgb imageColour(const char* path) { return rig::placeholderColour(QString::fromLatin1(path)).rgb(); }

// Delivers the event straight to the widget and returns once it is handled, so a test can look at
// the result on the next line without running the event loop.
void sendMouse(QWidget& w, QEvent::Type type, QPoint at) {
    // The buttons held after the event: none once the left one is released.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    (void)QCoreApplication::sendEvent(&w, &e);
}

// Runs the event loop for a while (nothing is waited for).
void runFor(int ms) {
    (void)rig::pumpUntil([] { return false; }, ms);
}

class EditorKeysTest : public editorstrips::StripTest {
protected:
    void SetUp() override {
        editorstrips::StripTest::SetUp();
        // The tests compare fonts with those of the style collection, which has to be filled
        // first.
        ASSERT_EQ(ORVANE::OrvaneGUIHelper::installFontStyles(), 0);
    }
    // A key of the given size under the host, shown with its stored values.
    template <class K>
    K* key(unsigned int index, QSize size) {
        // The host is the parent and deletes the key; tests keep a plain pointer.
        K* k = new K(host.get(), index);
        k->setGeometry(QRect(QPoint(10, 10), size));
        k->show();
        // Hands the stored values to the new key before the test looks at it.
        notifyAll();
        return k;
    }
    // The length goes without the terminating zero, so "" is stored as a text of length 0.
    void setText(const char* address, const char* text) {
        ASSERT_EQ(write(address, KVariant(text, (unsigned)strlen(text))), 0) << address;
    }
};

}  // namespace editorpopupwidgets

using namespace editorpopupwidgets;

// Group index 5 is shown as "MUTE 6" while its name is empty; any other name is shown as it is, or
// cut with ".." when it does not fit.
TEST_F(EditorKeysTest, MuteKeyShowsItsGroupsNameCentredAndElided) {
    ORVANE::Widget_EditorMuteButton* k = key<ORVANE::Widget_EditorMuteButton>(5, QSize(62, 36));
    EXPECT_EQ(k->objectName(), QString("Widget_EditorMuteButton"));
    // The same font the key must draw with, so widths measured here hold for the drawn text.
    const QFontMetrics metrics(UIWidgets::StyleCollection::getInstance().getFont(5));
    struct Case {
        const char* stored;
        QString shown;  // empty: elided
    } cases[] = {
        {"", "MUTE 6"},
        {"Drums", "Drums"},
        {"B\xC3\xA4sse", QString::fromUtf8("B\xC3\xA4sse")},
        // A name is text, whatever it looks like.
        {":/Editor/Fx/fx_bt_on", QString()},
        {"Backing Vocals Left", QString()},
    };
    for (const Case& c : cases) {
        setText("/Setup/MuteMaster:5/Name:0", c.stored);
        const DrawnKey d = drawnKey(*k);
        ASSERT_EQ(d.texts.size(), 1u) << c.stored;
        const rig::DrawCall& t = d.texts[0];
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(t.text.endsWith("..")) << t.text.toStdString();
            // Without its two dots the text must be the beginning of the stored name, so "Backing
            // V.." would pass for "Backing Vocals Left".
            EXPECT_TRUE(QString::fromUtf8(c.stored).startsWith(t.text.left(t.text.size() - 2))) << c.stored;
            // Of the key's 62 pixels the text may take 53.
            EXPECT_LE(metrics.horizontalAdvance(t.text), 62 - 9) << c.stored;
        } else {
            EXPECT_EQ(t.text, c.shown);
        }
        EXPECT_EQ(t.pen.color(), QColor("#dfdfdf")) << c.stored;
        EXPECT_EQ(fontKey(t.font), styleFontKey(5)) << c.stored;
        // Centred across the key.
        ASSERT_FALSE(t.points.empty());
        // The point is the text's left end; half the text's width further is its middle, which
        // must lie at 31, half of 62. The tolerance allows for rounding to whole pixels.
        EXPECT_NEAR(t.points[0].x() + metrics.horizontalAdvance(t.text) / 2.0, 31.0, 1.5) << c.stored;
    }
}

// Follows the master through one click on and one click off, with a look at the key while it is
// held, then through a write that no click caused.
TEST_F(EditorKeysTest, MuteKeyTogglesItsMasterAndLightsWithIt) {
    // Wider than its image: the nine parts stretch over the whole key.
    ORVANE::Widget_EditorMuteButton* k = key<ORVANE::Widget_EditorMuteButton>(5, QSize(120, 36));
    setText("/Setup/MuteMaster:5/Name:0", "");
    ASSERT_EQ(write("/Setup/MuteMaster:5/On:0", KVariant(0)), 0);
    const QString dir = rig::outputDir() + "/popup_widgets";
    // The three points lie near the left, middle and right of the 120 pixel wide key, close to its
    // upper or lower edge and so clear of the name in the centre. A picture that did not stretch
    // would miss the right one.
    auto looksLike = [&](const char* image, const char* name) {
        const QImage png = rig::grabWidget(*k, dir, name);
        for (QPoint at : {QPoint(2, 2), QPoint(60, 2), QPoint(117, 33)})
            EXPECT_EQ(png.pixel(at), imageColour(image)) << name << " " << at.x() << "," << at.y();
    };
    looksLike(":/Editor/Mute/mute_bt_off", "mute_off");
    EXPECT_GT(drawnKey(*k).images.size(), 1u) << "nine parts, not one picture";

    struct Step {
        int on;            // after the click
        const char* image;
        const char* colour;
        // The held picture belongs to the state before the click: the step that ends at 1 is held
        // with the off picture.
        const char* pressedImage;  // while held
    } steps[] = {
        {1, ":/Editor/Mute/mute_bt_on", "#ffffff", ":/Editor/Mute/mute_bt_off_handled"},
        {0, ":/Editor/Mute/mute_bt_off", "#dfdfdf", ":/Editor/Mute/mute_bt_on_handled"},
    };
    for (const Step& s : steps) {
        sendMouse(*k, QEvent::MouseButtonPress, QPoint(60, 18));
        // Looked at between press and release, the one moment when the held picture is due.
        looksLike(s.pressedImage, "mute_held");
        sendMouse(*k, QEvent::MouseButtonRelease, QPoint(60, 18));
        rig::advanceMs(1000);  // never a double-click
        // Lets the key hear of the store's new value before its picture and pen are checked.
        notifyAll();
        EXPECT_EQ(readInt("/Setup/MuteMaster:5/On:0"), s.on);
        looksLike(s.image, s.on ? "mute_on" : "mute_off_again");
        const DrawnKey d = drawnKey(*k);
        ASSERT_EQ(d.texts.size(), 1u);
        EXPECT_EQ(d.texts[0].text, QString("MUTE 6"));
        EXPECT_EQ(d.texts[0].pen.color(), QColor(s.colour));
    }
    // A value written elsewhere lights it too.
    ASSERT_EQ(write("/Setup/MuteMaster:5/On:0", KVariant(1)), 0);
    looksLike(":/Editor/Mute/mute_bt_on", "mute_on_from_store");
}

TEST_F(EditorKeysTest, MuteKeyWithoutItsGroupDrawsNothing) {
    // The store has six groups.
    ORVANE::Widget_EditorMuteButton* k = key<ORVANE::Widget_EditorMuteButton>(6, QSize(62, 36));
    EXPECT_EQ(k->currentState(), -1);
    EXPECT_EQ(drawnKey(*k).calls, 0u);
    // Index 0 would be a valid group, but this key has no parent to lead it to a store.
    ORVANE::Widget_EditorMuteButton loose(nullptr, 0);
    loose.resize(62, 36);
    EXPECT_EQ(drawnKey(loose).calls, 0u);
}

// Unlike the mute key, a click on this one changes nothing by itself: it is reported by signals,
// and the light comes from changeState.
TEST_F(EditorKeysTest, EffectKeyReportsClicksAndLightsOnlyWhenTold) {
    // Wider than its image: a whole picture leaves the rest bare.
    ORVANE::Widget_EditorFxButton* k = key<ORVANE::Widget_EditorFxButton>(0, QSize(140, 36));
    EXPECT_EQ(k->objectName(), QString("Widget_EditorFxButton"));
    setText("/Mixing/FxBus:0/Label:0/Name:0", "");
    DrawnKey d = drawnKey(*k);
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].text, QString("FX 1"));
    EXPECT_EQ(d.texts[0].pen.color(), QColor("#dfdfdf"));
    EXPECT_EQ(fontKey(d.texts[0].font), styleFontKey(5));
    // One call with the picture at its own 96 pixels; the remaining 44 of the key's 140 stay bare.
    EXPECT_EQ(d.images, std::vector<QRectF>{QRectF(0, 0, 96, 36)});
    setText("/Mixing/FxBus:0/Label:0/Name:0", "Plate");
    d = drawnKey(*k);
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].text, QString("Plate"));

    std::vector<std::string> log;
    QObject::connect(k, &UIWidgets::PAButton::pressed, [&](UIWidgets::PAButton*) { log.push_back("pressed"); });
    QObject::connect(k, &UIWidgets::PAButton::released, [&](UIWidgets::PAButton*) { log.push_back("released"); });
    editorstrips::StripTest::click(k);
    notifyAll();
    // One click gives each signal once and in this order, and the state checked next is still 0.
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "released"}));
    EXPECT_EQ(k->currentState(), 0);
    EXPECT_EQ(k->fxName(), QString("Plate")) << "the name slot is not written";

    const QString dir = rig::outputDir() + "/popup_widgets";
    QImage png = rig::grabWidget(*k, dir, "fx_off");
    EXPECT_EQ(png.pixel(2, 2), imageColour(":/Editor/Fx/fx_bt_off"));
    // 130 lies beyond the picture's 96 pixels, so its colour must not be found there.
    EXPECT_NE(png.pixel(130, 2), imageColour(":/Editor/Fx/fx_bt_off"));
    ASSERT_EQ(k->changeState(1, false), 0);
    EXPECT_EQ(k->currentState(), 1);
    png = rig::grabWidget(*k, dir, "fx_on");
    EXPECT_EQ(png.pixel(2, 2), imageColour(":/Editor/Fx/fx_bt_on"));
    d = drawnKey(*k);
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].pen.color(), QColor("#ffffff"));
}

namespace editorpopupwidgets {

// The row and its icon each have a plain and a selected picture; the tests tell the four apart by
// their placeholder colours.
const char kRowImage[] = ":/Editor/SelectMixer/selectkr_list_cell";
const char kRowSelectedImage[] = ":/Editor/SelectMixer/selectkr_list_cell_selected";
const char kUnconnectable[] = ":/Editor/SelectMixer/icon_unconnectable";
const char kUnconnectableSel[] = ":/Editor/SelectMixer/icon_unconnectable_sel";

// The unit name, the model match and the status are the caller's; the model name follows the match
// and the rest is fixed.
ORVANE::HOST_INFO hostInfo(const char* unit, bool sameModel, uint8_t status) {
    ORVANE::HOST_INFO h;
    h.hostName = "rv8-host";
    h.ipAddress = "192.168.0.10";
    const uint8_t mac[6] = {0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
    memcpy(h.macAddress, mac, sizeof mac);
    h.sameModel = sameModel;
    h.sessionStatus = status;
    h.modelName = sameModel ? "RV8" : "RV8S";
    h.unitName = unit;
    return h;
}

// A list that sees what the row passes on.
class TouchList : public QWidget {
public:
    int presses = 0, moves = 0, releases = 0;

protected:
    // The handlers do not call the base class or ignore the event, so an event that arrives here
    // is counted and goes no further up.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

class ConnectCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)rig::app();
        // The pictures must be registered before the row paints, as the pixel checks rely on their
        // colours.
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        ASSERT_EQ(ORVANE::OrvaneGUIHelper::installFontStyles(), 0);
        list.reset(new TouchList);
        list->resize(416, 200);
        // A child of the list, which deletes it; the plain pointer is good as long as the list
        // lives.
        cell = new Widget_EditorPopupConnectCell(QSize(416, 39), list.get());
        // The signals carry this number, which is why the log reads "pressed 7".
        cell->setTag(7);
        QObject::connect(cell, &Widget_EditorPopupConnectCell::pressed,
                         [this](uint32_t i) { log.push_back("pressed " + std::to_string(i)); });
        QObject::connect(cell, &Widget_EditorPopupConnectCell::released,
                         [this](uint32_t i) { log.push_back("released " + std::to_string(i)); });
        // The cell was made before this, so it is shown together with its parent.
        list->show();
    }
    // Null when the cell has no label of that object name.
    UIWidgets::PALabel* label(const char* name) const { return cell->findChild<UIWidgets::PALabel*>(name); }

    // Made once the application is.
    std::unique_ptr<TouchList> list;
    Widget_EditorPopupConnectCell* cell = nullptr;
    std::vector<std::string> log;
};

}  // namespace editorpopupwidgets

// Two things vary independently: the model match decides whether the row is enabled and how
// strongly its texts are drawn, the status decides only whether the icon shows. The selection
// picks the pen and the pictures for both.
TEST_F(ConnectCellTest, RowShowsNameAndAddressByModelSelectionAndStatus) {
    EXPECT_EQ(cell->objectName(), QString("Widget_PopupConnectCell"));
    EXPECT_EQ(cell->size(), QSize(416, 39));
    ASSERT_NE(label("Label_MixerName"), nullptr);
    ASSERT_NE(label("Label_IPAddress"), nullptr);
    UIWidgets::PABase* status = cell->findChild<UIWidgets::PABase*>("Base_Status");
    ASSERT_NE(status, nullptr);
    // The parts stand side by side in the 416 pixels: the name ends at 250, where the status base
    // begins; that ends at 270, and the address runs from 275 to 410.
    EXPECT_EQ(label("Label_MixerName")->geometry(), QRect(36, 0, 214, 39));
    EXPECT_EQ(label("Label_IPAddress")->geometry(), QRect(275, 0, 135, 39));
    EXPECT_EQ(status->geometry(), QRect(250, 0, 20, 39));

    struct Case {
        const char* name;
        bool selected;
        bool sameModel;
        uint8_t status;
    } cases[] = {
        {"plain", false, true, 0},
        {"selected", true, true, 0},
        {"unconnectable", false, true, 1},
        {"unconnectable_sel", true, true, 1},
        {"other_model", false, false, 0},
        {"other_model_flagged", false, false, 1},
    };
    const QString dir = rig::outputDir() + "/popup_widgets";
    for (const Case& c : cases) {
        ASSERT_EQ(cell->setHostInfo(hostInfo("Stage Left", c.sameModel, c.status)), 0);
        (void)cell->setSelected(c.selected);
        // The labels take their style as they paint.
        const QImage png = rig::grabWidget(*cell, dir, QString("connect_cell_") + c.name);
        // Recorded after the grab, so the labels have already painted once and have their style.
        const DrawnKey d = drawnKey(*cell);

        // A row with its status set stays enabled as long as the model matches.
        EXPECT_EQ(cell->isEnabled(), c.sameModel) << c.name;
        EXPECT_EQ(label("Label_MixerName")->isEnabled(), c.sameModel) << c.name;
        EXPECT_EQ(label("Label_IPAddress")->isEnabled(), c.sameModel) << c.name;
        // The name is drawn first and the address second; the checks by index below count on it.
        ASSERT_EQ(d.texts.size(), 2u) << c.name;
        EXPECT_EQ(d.texts[0].text, QString("Stage Left"));
        EXPECT_EQ(d.texts[1].text, QString("192.168.0.10"));
        for (const rig::DrawCall& t : d.texts) {
            EXPECT_EQ(t.pen.color(), QColor(c.selected ? "#FFFFFF" : "#808080")) << c.name;
            EXPECT_EQ(fontKey(t.font), styleFontKey(7)) << c.name;
            // A row of another model is drawn at 0.3 of full strength with its pen colour
            // unchanged.
            EXPECT_DOUBLE_EQ(t.opacity, c.sameModel ? 1.0 : 0.3) << c.name;
        }
        EXPECT_EQ(label("Label_IPAddress")->alignment(), (unsigned)(Qt::AlignLeft | Qt::AlignVCenter));

        const QRgb row = imageColour(c.selected ? kRowSelectedImage : kRowImage);
        EXPECT_EQ(png.pixel(5, 5), row) << c.name;
        // The icon's right column is opaque; the base's own fill never shows.
        const QRgb icon = c.status ? imageColour(c.selected ? kUnconnectableSel : kUnconnectable) : row;
        // The point (267,18) lies on the icon when there is one; without a status the row's
        // picture must show through.
        EXPECT_EQ(png.pixel(250 + 17, 10 + 8), icon) << c.name;
        // This point above the icon and the next one below it belong to the row in every case,
        // also with the icon shown.
        EXPECT_EQ(png.pixel(250 + 17, 5), row) << c.name;
        EXPECT_EQ(png.pixel(250 + 19, 30), row) << c.name;
    }
}

// The cell keeps the host's bytes as they came and decodes them only for its label.
TEST_F(ConnectCellTest, HostInfoIsKeptAsSetAndItsTextsReadAsUtf8) {
    ORVANE::HOST_INFO h = hostInfo("Caf\xC3\xA9", true, 1);
    ASSERT_EQ(cell->setHostInfo(h), 0);
    const ORVANE::HOST_INFO& got = cell->getHostInfo();
    EXPECT_EQ(got.hostName, h.hostName);
    EXPECT_EQ(got.ipAddress, h.ipAddress);
    // The address is an array of six raw bytes, so it is compared by memory.
    EXPECT_EQ(memcmp(got.macAddress, h.macAddress, 6), 0);
    EXPECT_EQ(got.sameModel, h.sameModel);
    EXPECT_EQ(got.sessionStatus, h.sessionStatus);
    EXPECT_EQ(got.modelName, h.modelName);
    EXPECT_EQ(got.unitName, h.unitName);
    EXPECT_EQ(label("Label_IPAddress")->title(), QString("192.168.0.10"));

    struct Case {
        const char* announced;
        QString shown;
    } cases[] = {
        {"Caf\xC3\xA9", QString::fromUtf8("Caf\xC3\xA9")},
        // Bytes that are no UTF-8 become replacement characters, not other letters.
        {"Caf\xE9", QString("Caf") + QChar(QChar::ReplacementCharacter)},
        {"", QString()},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(cell->setHostInfo(hostInfo(c.announced, true, 0)), 0);
        EXPECT_EQ(label("Label_MixerName")->title(), c.shown) << c.announced;
        // The bytes must survive even where the label cannot show them: "Caf\xE9" is returned
        // unchanged though its title ends in a replacement character.
        EXPECT_EQ(cell->getHostInfo().unitName, std::string(c.announced));
    }
}

// A press waits until it is clear what it becomes. A release close by makes it a tap, with both
// signals at once; time makes it a hold, which reports the press early; a move too far hands it to
// the list, and the cell then reports nothing.
TEST_F(ConnectCellTest, TouchGesturesPressOnlyWhenTheFingerStaysPut) {
    const QPoint at(100, 20);
    struct Case {
        const char* name;
        // The limit lies between 30 and 31, adding the horizontal and vertical parts: (14,16) and
        // (-15,-15) are still a tap, (31,0) is a scroll.
        std::vector<QPoint> moves;  // offsets from the press, 30 ms apart
        bool hold;                  // wait for the hold before the moves
        // Both are the whole log at that moment, so atRelease repeats what beforeRelease already
        // held.
        std::vector<std::string> beforeRelease, atRelease;
        // In the scroll case the first move, of 30, stays with the cell; the moves to 31 and 60
        // reach the list, which makes 2.
        int listMoves;  // moves the list sees
    } cases[] = {
        {"tap", {}, false, {}, {"pressed 7", "released 7"}, 0},
        {"tap_moving_30", {QPoint(14, 16), QPoint(-15, -15)}, false, {}, {"pressed 7", "released 7"}, 0},
        {"scroll_at_31", {QPoint(14, -16), QPoint(31, 0), QPoint(60, 0)}, false, {}, {}, 2},
        {"hold", {}, true, {"pressed 7"}, {"pressed 7", "released 7"}, 0},
        {"hold_moving", {QPoint(1, 0), QPoint(40, 0)}, true, {"pressed 7", "pressed 7", "pressed 7"},
         {"pressed 7", "pressed 7", "pressed 7", "released 7"}, 0},
        {"tap_after_all", {}, false, {}, {"pressed 7", "released 7"}, 0},
    };
    // The cases share one cell, so each also shows that the one before left nothing behind; the
    // last tap follows a hold that moved.
    for (const Case& c : cases) {
        log.clear();
        list->presses = list->moves = list->releases = 0;
        rig::advanceMs(1000);  // never a double-click
        sendMouse(*cell, QEvent::MouseButtonPress, at);
        // The list gets the press at once, before the gesture is decided, so it can take over a
        // scroll from its start.
        EXPECT_EQ(list->presses, 1) << c.name << ": the list sees the press";
        EXPECT_EQ(cell->pressState(), Widget_EditorPopupConnectCell::PRESS_WAITING) << c.name;
        if (c.hold) {
            // The hold is waited for in the event loop, up to three seconds, and is known by its
            // first log entry.
            EXPECT_TRUE(rig::pumpUntil([&] { return !log.empty(); }, 3000)) << c.name;
        }
        for (QPoint d : c.moves) {
            rig::advanceMs(30);
            // Once the hold has begun, each move reports the press again and distance no longer
            // counts: one entry from the hold and two from the moves make three, even with the
            // move to 40.
            sendMouse(*cell, QEvent::MouseMove, at + d);
        }
        // A touch handed to the list stays the list's however long it lasts.
        if (cell->pressState() == Widget_EditorPopupConnectCell::PRESS_SCROLLING) runFor(450);
        EXPECT_EQ(log, c.beforeRelease) << c.name;
        EXPECT_EQ(list->moves, c.listMoves) << c.name;
        // The finger is lifted where the last move left it, or at the press when there was none.
        sendMouse(*cell, QEvent::MouseButtonRelease, at + (c.moves.empty() ? QPoint() : c.moves.back()));
        EXPECT_EQ(log, c.atRelease) << c.name;
        // The list saw the press in every case, so it must see the release too, also after a tap
        // or a hold.
        EXPECT_EQ(list->releases, 1) << c.name << ": the list sees the release";
        EXPECT_EQ(cell->pressState(), Widget_EditorPopupConnectCell::PRESS_IDLE) << c.name;
    }
    // A release without a press is the cell's alone.
    log.clear();
    list->releases = 0;
    sendMouse(*cell, QEvent::MouseButtonRelease, at);
    EXPECT_TRUE(log.empty());
    // The list got no press, so it must not get a release that belongs to none.
    EXPECT_EQ(list->releases, 0);
}

namespace editorpopupwidgets {

// Two digits with a leading zero: 7 gives "07", 12 gives "12".
QString circleImage(int n) {
    return QStringLiteral(":/Common/Confirmation/cfm_progress_circle%1").arg(n, 2, 10, QChar('0'));
}

// One tick of the circle's own timer, without waiting for it.
void tick(ORVANE::Widget_EditorProgressIndicator& circle) {
    // Carries the id of the timer running now, so the circle takes the event for its own.
    QTimerEvent e(circle.timerId());
    (void)QCoreApplication::sendEvent(&circle, &e);
}

}  // namespace editorpopupwidgets

// Ticks are sent by hand, so the frames can be counted exactly; only the last part lets the real
// timer run.
TEST(EditorProgressIndicatorTest, StepsOneImagePerTickAndStartsOverFromWhereItStood) {
    (void)rig::app();
    ORVANE::Widget_EditorProgressIndicator circle(nullptr);
    EXPECT_EQ(circle.objectName(), QString("Widget_EditorProgressIndicator"));
    EXPECT_EQ(circle.size(), QSize(44, 48));
    EXPECT_TRUE(circle.isHidden());
    // An id of 0 stands for no running timer, here and after each stop.
    EXPECT_EQ(circle.timerId(), 0);
    EXPECT_EQ(QString(circle.image()), circleImage(1));

    ASSERT_EQ(circle.start(), 0);
    EXPECT_FALSE(circle.isHidden());
    const int timer = circle.timerId();
    ASSERT_NE(timer, 0);
    // The loop does not return to the event loop, so the real timer cannot slip in a frame. The
    // first tick shows 01, which was there already, the twelfth shows 12 and the thirteenth 01
    // again.
    for (int n = 1; n <= 13; ++n) {
        tick(circle);
        EXPECT_EQ(QString(circle.image()), circleImage((n - 1) % 12 + 1)) << "tick " << n;
        if (n == 3) {
            // A second start while it turns is refused and must leave both the timer and the frame
            // count alone.
            EXPECT_EQ(circle.start(), (kerr_t)0x80000000);
            EXPECT_EQ(circle.timerId(), timer) << "not restarted";
            EXPECT_EQ(circle.frame(), 3u);
        }
    }
    // Another timer's tick is not a frame.
    QTimerEvent other(timer + 1000);
    (void)QCoreApplication::sendEvent(&circle, &other);
    EXPECT_EQ(QString(circle.image()), circleImage(1));

    // Stopped at 07: it shows 07 until the first tick of the new start.
    for (int n = 2; n <= 7; ++n) tick(circle);
    ASSERT_EQ(QString(circle.image()), circleImage(7));
    // Hides the circle and ends its timer but keeps the picture.
    EXPECT_EQ(circle.stop(), 0);
    EXPECT_TRUE(circle.isHidden());
    EXPECT_EQ(circle.timerId(), 0);
    EXPECT_EQ(circle.stop(), 0) << "stopping a stopped one only hides it";
    EXPECT_TRUE(circle.isHidden());
    ASSERT_EQ(circle.start(), 0);
    EXPECT_EQ(QString(circle.image()), circleImage(7));
    // The real timer turns it.
    ASSERT_TRUE(rig::pumpUntil([&] { return circle.frame() != 0; }, 5000));
    // The new start counts its frames from 0 although 07 still stands; its first tick therefore
    // shows 01 and not 08. With the count kept, the wait above would end at once, with 07 still
    // shown.
    EXPECT_EQ(QString(circle.image()), circleImage(1));
    EXPECT_EQ(circle.stop(), 0);
}
