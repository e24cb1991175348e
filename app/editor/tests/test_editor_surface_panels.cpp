// The editor surface's panels that need no store: the editor menu that
// mirrors the current console view's context menu, the HOME and LIBRARY keys
// standing for the panel keys, the CH NAMES key, and the image widgets of
// the editor's own dialogs.
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <string>
#include <vector>

#include "OrvaneClientWindow.h"
#include "OrvaneEditorSelectMixerTypeDlg.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneView.h"
#include "RigLog.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "View_EditorLibraryHome.h"
#include "View_EditorMenu.h"
#include "Widget_EditorBase.h"
#include "Widget_EditorPushButton.h"
#include "Widget_EditorRadioButton.h"
#include "editor_gui_fixture.h"

namespace {

using editortest::EditorGUITest;
using ORVANE::OrvaneContextMenuItemData;

// Drives the editor's own panels with synthetic mouse events and checks them through geometry,
// visibility, recorded draw calls and single pixels. The panel tests use a GUI root from the
// shared fixture, with MenuScreen playing the console view whose context menu is mirrored: its
// statics are set, openView builds it, and its slots log which items fired. The root posts its
// notifications, so a test pumps posted events between an action and the check of its result. The
// image widget tests need no root. They register small solid-colour images under resource paths,
// so that the colour of a pixel tells which image was drawn there.
const UIWidgets::ViewOptions kNoOptions;
const char kCopyIcon[] = ":/Common/ContextMenu/icon_copy";

// Clicks at a point of w (its centre by default) as a finger would.
void click(QWidget* w, QPoint at = QPoint(-1, -1)) {
    // A negative x stands for "use the centre": in a key of 95 by 68 that is (47, 34).
    if (at.x() < 0) at = QPoint(w->width() / 2, w->height() / 2);
    // sendEvent does no hit testing, so the receiver is looked up here. childAt passes over hidden
    // children and those transparent for mouse events, and gives null when the point lies on w
    // itself.
    QWidget* target = w->childAt(at) != nullptr ? w->childAt(at) : w;
    const QPoint local = target->mapFrom(w, at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The second button argument is the state after the event: still held after a press,
        // nothing held after a release, as Qt itself reports it.
        QMouseEvent e(type, local, target->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        (void)QCoreApplication::sendEvent(target, &e);
    }
}

// A console screen with a menu from a table; counts what its items did.
class MenuScreen : public ORVANE::OrvaneView {
    Q_OBJECT
public:
    // Static because the view holder builds the screen from a ViewInfo and a parent, which leaves
    // no way to pass a test argument. The constructor reads it, so it has to be set before the
    // screen is opened for the first time.
    static const OrvaneContextMenuItemData* table;
    // Copied into m_WithMenu on construction, so changing it for the next screen leaves the
    // screens already built as they are.
    static bool withMenu;
    MenuScreen(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent), m_WithMenu(withMenu) {
        setObjectName(info.viewName());
        // With a null table the context menu stays without items. Passing this makes the screen
        // the receiver of the slots named in the table.
        if (table != nullptr) (void)getContextMenu().createItems(this, table);
    }
    bool hasContextMenu() const override { return m_WithMenu; }
    std::vector<std::string> invoked;

public slots:
    void menuFirst() { invoked.push_back("first"); }
    void menuSecond() { invoked.push_back("second"); }
    void menuThird() { invoked.push_back("third"); }

private:
    const bool m_WithMenu;
};
const OrvaneContextMenuItemData* MenuScreen::table = nullptr;
bool MenuScreen::withMenu = true;

// The leading 1 in the slot strings is the code Qt's SLOT() macro puts before a signature; without
// it the string names no slot. The third item differs by the 0 in its third value, and its key is
// expected visible but disabled. The last row has no title, icon or slot and gives no key: three
// keys are shown for this table.
const OrvaneContextMenuItemData kThree[] = {
    {1, "Copy", 1, 1, kCopyIcon, "1menuFirst()"},
    {1, "CH Copy\nwith Sends", 1, 1, kCopyIcon, "1menuSecond()"},
    {1, "Off", 0, 1, kCopyIcon, "1menuThird()"},
    {3, nullptr, 0, 0, nullptr, nullptr},
};

// Records the panel key events that reach the GUI root.
class KeyRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        // The type is tested first because the cast below is unchecked.
        if (e->type() == UIWidgets::HUIButtonEvent::ButtonPress ||
            e->type() == UIWidgets::HUIButtonEvent::ButtonRelease)
            keys.push_back({static_cast<UIWidgets::HUIButtonEvent*>(e)->panelId().value(),
                            e->type() == UIWidgets::HUIButtonEvent::ButtonPress});
        // False lets the event go on to the root, so recording does not change what the key does
        // there.
        return false;
    }
    struct Key {
        uint32_t id;
        bool press;
        // Lets a whole recorded sequence be compared with an expected vector in one check.
        bool operator==(const Key& o) const { return id == o.id && press == o.press; }
    };
    std::vector<Key> keys;
};

class SurfacePanelTest : public EditorGUITest {
protected:
    void SetUp() override {
        EditorGUITest::SetUp();
        // One class serves under three names, told apart by the statics set before each opening.
        // The three share LayerService, so opening one takes the place of the one before.
        for (const char* name : {"View_MenuA", "View_MenuB", "View_NoMenu"})
            ASSERT_EQ(gui->addViewHolder(new UIWidgets::DefaultViewHolder<MenuScreen>(gui.get(), "LayerService", name,
                                                                                     true)),
                      0);
        // The splash above every console layer hides the screens' menus.
        ASSERT_EQ(gui->closeView("LayerLogin", QString()), 0);
        ASSERT_EQ(gui->openView("View_EditorMenu", kNoOptions), 0);
        // Drains what the openings posted, so a test does not begin with a notification still on
        // its way to the menu.
        rig::pumpPosted();
    }

    // Null when the layer shows a view of another type, so tests assert it before use.
    ORVANE::View_EditorMenu* menu() const { return shown<ORVANE::View_EditorMenu>("LayerEditorMenu"); }
    MenuScreen* screen(const char* name) const {
        // An unknown name gives no holder, and a holder that has built nothing gives no instance;
        // both end as null here.
        UIWidgets::ViewHolder* h = gui->viewHolder(QString::fromLatin1(name));
        return h != nullptr ? qobject_cast<MenuScreen*>(h->instance()) : nullptr;
    }
    // Opens a screen with that menu and lets the root name it to the menu.
    MenuScreen* openScreen(const char* name, const OrvaneContextMenuItemData* table, bool withMenu = true) {
        // Both statics have to be set before openView, which may construct the screen. A screen
        // that was built earlier keeps its first table and flag.
        MenuScreen::table = table;
        MenuScreen::withMenu = withMenu;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this method
        // returns one. Callers check the pointer instead.
        EXPECT_EQ(gui->openView(QString::fromLatin1(name), kNoOptions), 0);
        rig::pumpPosted();
        return screen(name);
    }
    static std::vector<bool> visibility(ORVANE::View_EditorMenu& m) {
        std::vector<bool> out;
        // isVisibleTo asks whether the key would show if the menu did, so the answer does not
        // depend on whether the menu's own parents are on screen.
        for (UIWidgets::PAButton* k : m.keys()) out.push_back(k->isVisibleTo(&m));
        return out;
    }
};

TEST_F(SurfacePanelTest, TheMenuFollowsTheCurrentConsoleView) {
    ORVANE::View_EditorMenu* m = menu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->geometry(), QRect(926, 126, 190, 344));
    ASSERT_EQ(m->keys().size(), 10);
    // Two columns of five: a fourth key would stand at (0, 206), a sixth at
    // (95, 2).
    const QPoint at[] = {{0, 2}, {0, 70}, {0, 138}, {0, 206}, {0, 274}, {95, 2}};
    // Key t stands at x = 95 * (t / 5) and y = 2 + 68 * (t % 5). Key 4 gives (0, 274) and ends at
    // 342, inside the menu's height of 344; key 5 starts the second column at (95, 2), and two
    // columns of 95 fill the width of 190.
    for (int t = 0; t < 6; ++t) EXPECT_EQ(m->keys()[t]->geometry(), QRect(at[t], QSize(95, 68))) << t;

    // Opening the screen makes the root name it ("_CurrentView").
    MenuScreen* a = openScreen("View_MenuA", kThree);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(m->contextMenu(), nullptr);
    // Three items show three keys and hide the other seven. The disabled item still takes a place.
    EXPECT_EQ(visibility(*m), (std::vector<bool>{true, true, true, false, false, false, false, false, false, false}));
    EXPECT_EQ(m->keys()[1]->title(), QString("CH Copy\nwith Sends"));
    EXPECT_FALSE(m->keys()[2]->isEnabled());

    // Clicked out of table order, so the log shows that a key fires its own item. QWidget::event
    // drops mouse input for a disabled widget even when it is sent directly, so the third item
    // leaves no entry.
    click(m->keys()[1]);
    click(m->keys()[2]);  // disabled: nothing
    click(m->keys()[0]);
    EXPECT_EQ(a->invoked, (std::vector<std::string>{"second", "first"}));
    rig::grabWidget(*m, rig::outputDir(), "editor_menu_three");
}

TEST_F(SurfacePanelTest, NamesThatDoNotLeadToAMenu) {
    ORVANE::View_EditorMenu* m = menu();
    MenuScreen* a = openScreen("View_MenuA", kThree);
    ASSERT_TRUE(m && a);
    // An empty name or a view that is not open changes nothing.
    for (const char* name : {"", "View_MenuB", "View_Nothing"}) {
        // The three names are an empty one, a registered screen that is not open and an
        // unregistered one. They return the same KERR_FAIL as an open view without a menu does
        // further down, so the return value alone does not tell whether the old menu was kept or
        // dropped.
        EXPECT_EQ(m->reconstructMenu(QString::fromLatin1(name)), KERR_FAIL) << name;
        EXPECT_EQ(m->contextMenu(), &a->getContextMenu()) << name;
        EXPECT_TRUE(m->keys()[0]->isVisible()) << name;
    }
    click(m->keys()[0]);
    EXPECT_EQ(a->invoked.size(), 1u);

    // A view without menu: the menu is forgotten and its keys no longer fire
    // the old view's items.
    ASSERT_NE(openScreen("View_NoMenu", nullptr, false), nullptr);
    // Opening the screen has already named it to the menu through the pumped notification. The
    // direct call is made for its return value.
    EXPECT_EQ(m->reconstructMenu("View_NoMenu"), KERR_FAIL);
    EXPECT_EQ(m->contextMenu(), nullptr);
    EXPECT_EQ(m->updateMenu(), (kerr_t)UIWidgets::RES_IGNORED);
    EXPECT_EQ(visibility(*m), std::vector<bool>(10, false));
    // Shown by force, so that what holds the click back is the cut connection and not the hidden
    // key. The count of one below comes from the click made while the menu was still valid.
    m->keys()[0]->show();
    click(m->keys()[0]);
    EXPECT_EQ(a->invoked.size(), 1u);
}

TEST_F(SurfacePanelTest, AMenuGoesWithItsView) {
    ORVANE::View_EditorMenu* m = menu();
    // A QPointer, because the test destroys the screen itself and the holder takes no part in it.
    QPointer<MenuScreen> a = openScreen("View_MenuA", kThree);
    ASSERT_TRUE(m && a);
    ASSERT_NE(m->contextMenu(), nullptr);
    // No events are pumped before the next checks, so the menu has to notice the loss at once and
    // not through a posted notification.
    delete a.data();
    EXPECT_EQ(m->contextMenu(), nullptr);
    EXPECT_EQ(m->updateMenu(), (kerr_t)UIWidgets::RES_IGNORED);
    // The keys still paint (the old items are not read).
    rig::grabWidget(*m, rig::outputDir(), "editor_menu_gone");
}

TEST_F(SurfacePanelTest, KeysDrawTheItemsIconAndTwoLines) {
    ORVANE::View_EditorMenu* m = menu();
    ASSERT_NE(openScreen("View_MenuA", kThree), nullptr);
    struct Case {
        QString title;
        std::vector<QString> texts;
        // Indexes into the StyleCollection, one for each expected text. Index 1 is expected for
        // the second line of a two-line title; titles of one or three lines use 6 throughout.
        std::vector<unsigned int> fonts;
    };
    const QSize icon = UIWidgets::DrawHelper::imageSize(kCopyIcon);
    // An image that failed to load would give height 0, and the check that the text lies below the
    // icon would mean nothing.
    ASSERT_FALSE(icon.isEmpty());
    // Qt hands over one text item per line.
    for (const Case& c : {Case{"A\nB", {"A", "B"}, {6, 1}}, Case{"A\nB\nC", {"A", "B", "C"}, {6, 6, 6}},
                          Case{"Copy", {"Copy"}, {6}}}) {
        UIWidgets::PAButton* key = m->keys()[0];
        // Overwrites the title the menu gave this key; the same key and icon serve the three
        // cases.
        key->setTitle(c.title);
        rig::DrawRecorder device(key->size());
        key->render(&device);
        std::vector<QString> texts;
        std::vector<QString> fonts;
        std::vector<double> tops;
        std::vector<QPointF> images;
        for (const rig::DrawCall& call : device.calls) {
            if (call.kind == rig::DrawCall::Text) {
                texts.push_back(call.text);
                // Family and pixel size are joined into one string, so the comparison leaves out
                // other font attributes such as weight.
                fonts.push_back(call.font.family() + QString::number(call.font.pixelSize()));
                // A text call without a position counts as 0, which fails the height check below
                // for an icon at least 5 pixels high.
                tops.push_back(call.points.empty() ? 0 : call.points[0].y());
            }
            if (call.kind == rig::DrawCall::Pixmap) images.push_back(call.rects[0].topLeft());
        }
        EXPECT_EQ(texts, c.texts) << c.title.toStdString();
        // Fatal, because the loop below indexes fonts and tops by the expected count.
        ASSERT_EQ(fonts.size(), c.fonts.size());
        for (size_t i = 0; i < c.fonts.size(); ++i) {
            const QFont f = UIWidgets::StyleCollection::getInstance().getFont(c.fonts[i]);
            EXPECT_EQ(fonts[i], f.family() + QString::number(f.pixelSize())) << c.title.toStdString() << i;
            // Below the icon, each line below the one before.
            EXPECT_GT(tops[i], icon.height() - 5) << c.title.toStdString() << i;
            if (i > 0) EXPECT_GT(tops[i], tops[i - 1]) << c.title.toStdString() << i;
        }
        ASSERT_EQ(images.size(), 1u);
        // Centred in the key's width of 95 with whole-number division: an icon 32 wide would stand
        // at x 31.
        EXPECT_EQ(images[0], QPointF((95 - icon.width()) / 2, 0));
    }
}

TEST_F(SurfacePanelTest, PressedAndDisabledKeysInPictures) {
    ORVANE::View_EditorMenu* m = menu();
    ASSERT_NE(openScreen("View_MenuA", kThree), nullptr);
    const QSize icon = UIWidgets::DrawHelper::imageSize(kCopyIcon);
    // The middle of the icon of a key, in the menu.
    auto middle = [&](int t) {
        // Repeats the centring of the drawn icon and adds the key's place, since the pictures show
        // the whole menu. With a 32 by 32 icon key 2, at (0, 138), would give (47, 154).
        return m->keys()[t]->geometry().topLeft() + QPoint((95 - icon.width()) / 2 + icon.width() / 2, icon.height() / 2);
    };
    const QImage plain = rig::grabWidget(*m, rig::outputDir(), "editor_menu");
    // Sets the look of a pressed key directly, with no mouse event. The plain picture is taken
    // before, because the later checks read their colours from it.
    m->keys()[0]->setHandled(true);
    const QImage pressed = rig::grabWidget(*m, rig::outputDir(), "editor_menu_pressed");
    m->keys()[0]->setHandled(false);
    const QImage handledIcon = QPixmap(QString::fromLatin1(kCopyIcon) + "_handled").toImage();
    // Without this image a pressed key might show bare ground, which would also differ from the
    // plain picture.
    ASSERT_FALSE(handledIcon.isNull());
    EXPECT_NE(plain.pixel(middle(0)), pressed.pixel(middle(0)));
    // Key 2's item is disabled: its icon at 30 % over the menu's ground.
    const QColor ground("#242424");
    // The items share one icon, so the same spot on key 0 gives the full colour that key 2 fades
    // from.
    const QColor full(plain.pixel(middle(0)));
    const QColor faded(plain.pixel(middle(2)));
    // Row 1 lies above the first key, which starts at y 2, so this pixel shows the bare ground.
    EXPECT_EQ(QColor(plain.pixel(2, 1)), ground);
    // The ground is 36 in each channel, so a full red of 236 would fade to 36 + 0.3 * 200 = 96.
    // The 4 allows for rounding in the blend.
    EXPECT_NEAR(faded.red(), ground.red() + 0.3 * (full.red() - ground.red()), 4);
    EXPECT_NEAR(faded.green(), ground.green() + 0.3 * (full.green() - ground.green()), 4);
}

TEST_F(SurfacePanelTest, HomeAndLibraryStandForThePanelKeys) {
    ASSERT_EQ(gui->openView("View_EditorLibraryHome", kNoOptions), 0);
    ORVANE::View_EditorLibraryHome* view = shown<ORVANE::View_EditorLibraryHome>("LayerEditorLibraryHome");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->geometry(), QRect(4, 4, 114, 146));
    rig::grabWidget(*view, rig::outputDir(), "library_home");
    // LIBRARY is lit (and so pressable) only while the library page can
    // open; this root has no store, so a stand-in page that always can.
    ASSERT_EQ(gui->addViewHolder(new UIWidgets::DefaultViewHolder<MenuScreen>(gui.get(), "LayerService",
                                                                             "View_ServiceLibrary", true)),
              0);
    KeyRecorder recorder;
    // Placed on the root, the receiver of the key events, so a key is recorded when it is
    // delivered and not when it is posted.
    gui->installEventFilter(&recorder);
    struct Case {
        const char* name;
        QPoint at;
        uint32_t id;
    };
    // The labels let a press through to their keys.
    for (const Case& c : {Case{"HomeButton", {57, 10}, 0x40000}, Case{"HomeLabel", {57, 46}, 0x40000},
                          Case{"LibraryButton", {57, 88}, 0x50000}, Case{"LibraryLabel", {57, 122}, 0x50000}}) {
        // Opened again for each case, so that HOME has a page to close.
        ASSERT_EQ(gui->openView("View_SettingBus", kNoOptions), 0);
        recorder.keys.clear();
        click(view, c.at);
        EXPECT_TRUE(recorder.keys.empty()) << c.name;  // posted, not sent
        rig::pumpPosted();
        // click() sends a press and a release, yet one key press and no key release is expected.
        EXPECT_EQ(recorder.keys, (std::vector<KeyRecorder::Key>{{c.id, true}})) << c.name;
        // HOME closes the page over the home screen as the panel key does.
        if (c.id == 0x40000) EXPECT_EQ(gui->viewLayer("LayerService").viewName(), QString()) << c.name;
    }
    gui->removeEventFilter(&recorder);

    UIWidgets::PAButton* library = view->libraryButton();
    UIWidgets::PALabel* label = view->libraryLabel();
    ASSERT_TRUE(library && label);
    // The exact value "_ON" lights the key and its label; blinking and an empty value count as
    // dark. "_ON" comes last, so that the root's lamp below has a lit key to switch off.
    for (const char* led : {"_OFF", "_BLINK", "", "_ON"}) {
        UIWidgets::ViewOptions o;
        o["_LibraryLED"] = QString::fromLatin1(led);
        EXPECT_EQ(view->eventNotification(o), 0);
        const bool on = QString(led) == "_ON";
        EXPECT_EQ(library->isEnabled(), on) << led;
        EXPECT_EQ(label->isEnabled(), on) << led;
        if (QString(led) == "_OFF") rig::grabWidget(*view, rig::outputDir(), "library_home_off");
    }
    // The root's lamp reaches the view through its layer.
    ASSERT_EQ(gui->setLibraryLED(false), 0);
    // The lamp's state travels as a posted event, so the key is checked after the pump.
    rig::pumpPosted();
    EXPECT_FALSE(library->isEnabled());
}

// ---- image widgets ----------------------------------------------------------

QImage solid(QSize size, QColor colour) {
    // A QImage made from a size and a format has undefined pixels until it is filled.
    QImage i(size, QImage::Format_ARGB32);
    i.fill(colour);
    return i;
}

// The images are registered once for the suite. Their sizes differ as well as their colours, so a
// test can check where an image ends and not just which one it is.
class ImageWidgetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        (void)rig::app();
        ASSERT_TRUE(rig::registerResourceImages({
            {":/Test/Widgets/normal", solid(QSize(60, 20), Qt::red)},
            {":/Test/Widgets/pressed", solid(QSize(60, 20), Qt::blue)},
            {":/Test/Widgets/text_on", solid(QSize(50, 10), Qt::green)},
            {":/Test/Widgets/text_off", solid(QSize(50, 10), Qt::yellow)},
            {":/Test/Widgets/radio_on", solid(QSize(16, 16), Qt::white)},
        }));
    }
};

TEST_F(ImageWidgetTest, APushButtonWithoutImagesLooksLikeAPlainOne) {
    ORVANE::Widget_EditorPushButton button(nullptr);
    QPushButton plain;
    // Same size for both, since images of different sizes would not compare equal.
    for (QWidget* w : {static_cast<QWidget*>(&button), static_cast<QWidget*>(&plain)}) w->resize(96, 36);
    EXPECT_EQ(button.grab().toImage(), plain.grab().toImage());

    ASSERT_EQ(button.setButtonImage(":/Test/Widgets/normal", ":/Test/Widgets/pressed"), 0);
    // In a button of 96 by 36 a centred image of 60 by 20 would start at (18, 8). Red at (5, 5)
    // therefore also shows that the image is not drawn centred at its own size.
    EXPECT_EQ(QColor(button.grab().toImage().pixel(5, 5)), QColor(Qt::red));
    button.setDown(true);
    EXPECT_EQ(QColor(button.grab().toImage().pixel(5, 5)), QColor(Qt::blue));
    button.setDown(false);
    // A null first path keeps the normal image.
    ASSERT_EQ(button.setButtonImage(nullptr, ":/Test/Widgets/normal"), 0);
    // The button is up and its pressed image was just replaced, so the red here comes from the
    // normal image set earlier.
    EXPECT_EQ(QColor(button.grab().toImage().pixel(5, 5)), QColor(Qt::red));
    button.setOpaquePaint(true);
    EXPECT_TRUE(button.opaquePaint());
}

TEST_F(ImageWidgetTest, ARadioButtonDrawsItsTextImageBesideItsButtonImage) {
    ORVANE::Widget_EditorRadioButton radio(nullptr);
    // Radio buttons normally exclude their siblings; switched off, the checked state depends on
    // this button alone.
    radio.setAutoExclusive(false);
    radio.resize(200, 29);
    ASSERT_EQ(radio.setTextImage(":/Test/Widgets/text_on", ":/Test/Widgets/text_off"), 0);
    // Text images only: at x 10, centred (29 - 10) / 2 = 9.
    EXPECT_EQ(radio.textImagePos(), QPoint(10, 9));
    QImage shot = radio.grab().toImage();
    // The image of 50 by 10 at (10, 9) covers x 10 to 59 and y 9 to 18. The first two pixels are
    // its opposite corners, the next two lie one step outside its left and upper edges.
    EXPECT_EQ(QColor(shot.pixel(10, 9)), QColor(Qt::yellow));
    EXPECT_EQ(QColor(shot.pixel(59, 18)), QColor(Qt::yellow));
    EXPECT_NE(QColor(shot.pixel(9, 9)), QColor(Qt::yellow));
    EXPECT_NE(QColor(shot.pixel(10, 8)), QColor(Qt::yellow));

    // A press on the text image checks it.
    click(&radio, QPoint(30, 14));
    EXPECT_TRUE(radio.isChecked());
    shot = radio.grab().toImage();
    // Green is the first path given to setTextImage, the one for the checked state.
    EXPECT_EQ(QColor(shot.pixel(12, 12)), QColor(Qt::green));

    // A button image moves the text image to its right; a null first path
    // keeps the checked image.
    ASSERT_EQ(radio.setButtonImage(":/Test/Widgets/radio_on", nullptr), 0);
    // The radio is still checked from the click, so the image set here for the unchecked state is
    // not the one drawn.
    ASSERT_EQ(radio.setButtonImage(nullptr, ":/Test/Widgets/normal"), 0);
    // The text image moves right by the width of the button image: 10 + 16 = 26. Its y stays 9.
    EXPECT_EQ(radio.textImagePos(), QPoint(26, 9));
    shot = radio.grab().toImage();
    // A button image of 16 by 16 centred in the height of 29 covers rows 6 to 21, so row 14 is
    // well inside.
    EXPECT_EQ(QColor(shot.pixel(3, 14)), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(27, 10)), QColor(Qt::green));
}

TEST_F(ImageWidgetTest, APanelDrawsItsImageUnscaled) {
    ORVANE::Widget_EditorBase panel(nullptr);
    panel.resize(100, 40);
    ASSERT_EQ(panel.setBGImage(":/Test/Widgets/normal"), 0);
    // A null path reports success and keeps the image, as the red pixel below shows.
    ASSERT_EQ(panel.setBGImage(nullptr), 0);
    const QImage shot = panel.grab().toImage();
    // Drawn from the corner at 60 by 20, the image ends at (59, 19). Stretched to the panel's 100
    // by 40 it would also cover (61, 21).
    EXPECT_EQ(QColor(shot.pixel(59, 19)), QColor(Qt::red));
    EXPECT_NE(QColor(shot.pixel(61, 21)), QColor(Qt::red));
}

TEST_F(ImageWidgetTest, TheConsoleTypeDialogIsBuiltFromThem) {
    (void)rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
    ORVANE::OrvaneEditorSelectMixerTypeDlg dialog;
    // findChild matches both the class and the object name and gives null otherwise, so the
    // assertion below covers both before the pointers are used.
    auto* start = dialog.findChild<ORVANE::Widget_EditorPushButton*>("start");
    auto* rv8 = dialog.findChild<ORVANE::Widget_EditorRadioButton*>("RV8");
    auto* rv8s = dialog.findChild<ORVANE::Widget_EditorRadioButton*>("RV8S");
    auto* title = dialog.findChild<ORVANE::Widget_EditorBase*>("title");
    ASSERT_TRUE(start && rv8 && rv8s && title);
    // The four widgets share the centre line x 175, half the width of 350 set below: 127 + 48, 75
    // + 100 and 23 + 152 all give 175.
    EXPECT_EQ(start->geometry(), QRect(127, 168, 96, 36));
    EXPECT_EQ(rv8s->geometry(), QRect(75, 60, 200, 29));
    EXPECT_EQ(rv8->geometry(), QRect(75, 100, 200, 29));
    EXPECT_EQ(title->geometry(), QRect(23, 18, 304, 25));
    EXPECT_FALSE(start->normalImage().isNull());
    EXPECT_FALSE(title->bgImage().isNull());
    dialog.resize(350, 219);
    rig::savePng(dialog.grab().toImage(), rig::outputDir(), "select_mixer_type");
}

}  // namespace

#include "test_editor_surface_panels.moc"
