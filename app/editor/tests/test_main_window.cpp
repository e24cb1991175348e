// The main window's menus, the preferences they edit, the side windows and
// closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QUrl>

#include "ChNames/OrvaneEditorChNamesModel.h"
#include "ChNames/OrvaneEditorChNamesPage.h"
#include "FileManager/OrvaneEditorLibrarySceneManagerWnd.h"
#include "main_window_fixture.h"

namespace {

using editortest::RecordingWindowTest;
using editortest::RunningWindowTest;
using ORVANE::OrvaneClientWindow;

// Flattens a menu to its labels in menu order, with "-" for a separator, so one list comparison
// checks wording, order and grouping together.
QStringList entries(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Matches the whole label, so the ampersand and the trailing space in "&Confirmation " count.
// Returns null when nothing matches; callers that dereference the result at once rely on the label
// being present.
QAction* entry(const QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// Null covers two cases: no entry has that label, or the entry exists but opens no submenu.
QMenu* submenu(const QMenu* menu, const QString& text) {
    QAction* a = entry(menu, text);
    return a != nullptr ? a->menu() : nullptr;
}

// An action without data reads as 0 here, the same as one that carries 0, and a separator would
// add a value too. The menus passed in hold no separators.
std::vector<unsigned int> dataOf(const QMenu* menu) {
    std::vector<unsigned int> out;
    for (QAction* a : menu->actions()) out.push_back(a->data().toUInt());
    return out;
}

// Comparing the full list of checked labels shows that the expected mark is set and also that no
// earlier mark stayed behind.
QStringList checked(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        if (a->isChecked()) out << a->text();
    return out;
}

// QDesktopServices calls its handler by slot name through the meta-object system, hence Q_OBJECT.
// As the class is declared in a .cpp file, the .moc include at the end is needed to build it.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// Reads the menus as they stand without opening them. The network menu's entries depend on the
// interface list, so a test further down checks them.
TEST_F(RecordingWindowTest, MenusHoldTheirEntriesInOrderWithShortcutsAndValues) {
    QStringList bar;
    for (QAction* a : window->menuBar()->actions()) bar << a->text();
    EXPECT_EQ(bar, QStringList({"&File", "&Setup", "&Window", "&Help"}));

    struct Menu {
        const QMenu* menu;
        QStringList texts;
    };
    QMenu* file = window->fileMenu();
    QMenu* setup = window->setupMenu();
    const Menu menus[] = {
        {file, {"&Load", "&Save", "&Save As", "-", "&Manage Library/Scene", "&Ch Names", "-", "&Initialize Memory", "-",
                "&Exit"}},
        {submenu(file, "&Initialize Memory"), {"&Current Memory", "&All Memory"}},
        {setup, {"&Channel Select Link", "-", "&Network Interface", "-", "&Confirmation ", "&Display Delay Scale",
                 "&Frame Rate", "-", "&Home Button Function"}},
        {submenu(setup, "&Confirmation "), {"&Store", "&Recall", "&Input Patch/Output Patch"}},
        {submenu(setup, "&Display Delay Scale"), {"sample", "frame", "meter", "feet", "ms"}},
        {submenu(setup, "&Frame Rate"), {"60", "30", "30D", "29.97", "29.97D", "25", "24"}},
        {submenu(setup, "&Home Button Function"), {"CH Strip", "Selected Channel", "CH Strip && Selected Channel"}},
        {window->windowMenu(), {"&Zoom", "-", "&Maximize"}},
        {submenu(window->windowMenu(), "&Zoom"), {"&100%", "&150%", "&200%"}},
        {window->helpMenu(), {"&Help", "&About", "&Legal"}},
    };
    // The pointer is asserted before entries() dereferences it. A missing menu has no title to
    // print, so the message shows the labels that were expected in it.
    for (const Menu& m : menus) {
        ASSERT_NE(m.menu, nullptr) << m.texts.join(",").toStdString();
        EXPECT_EQ(entries(m.menu), m.texts);
    }
    // Values don't follow position: "sample" comes first but carries 4, while "meter" is third and
    // carries 0. Reordering entries must move their data along with them.
    EXPECT_EQ(dataOf(submenu(setup, "&Display Delay Scale")), (std::vector<unsigned int>{4, 3, 0, 1, 2}));
    EXPECT_EQ(dataOf(submenu(setup, "&Frame Rate")), (std::vector<unsigned int>{6, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(dataOf(submenu(setup, "&Home Button Function")), (std::vector<unsigned int>{0, 3, 4}));
    EXPECT_EQ(dataOf(submenu(window->windowMenu(), "&Zoom")), (std::vector<unsigned int>{0, 1, 2}));

    struct Key {
        const QMenu* menu;
        const char* text;
        const char* key;
    };
    const Key keys[] = {
        {file, "&Load", "Ctrl+O"},
        {file, "&Save", "Ctrl+S"},
        {file, "&Save As", ""},
        {file, "&Exit", "Alt+F4"},
        {submenu(window->windowMenu(), "&Zoom"), "&100%", "Ctrl+Alt+1"},
        {submenu(window->windowMenu(), "&Zoom"), "&150%", "Ctrl+Alt+2"},
        {submenu(window->windowMenu(), "&Zoom"), "&200%", "Ctrl+Alt+3"},
    };
    // Portable text reads the same on every platform and in every language. The empty key for
    // "&Save As" asserts that it has no shortcut.
    for (const Key& k : keys)
        EXPECT_EQ(entry(k.menu, k.text)->shortcut().toString(QKeySequence::PortableText), QString(k.key)) << k.text;

    // Masking with the same bits that are compared requires all four of them to be set and ignores
    // the rest of the flags.
    const unsigned int flags = static_cast<unsigned int>(window->windowFlags());
    // Asked for 0x0a00c800; the toolkit drops the frameless bit (0x800) of a
    // window that also asks for frame buttons on this platform.
    EXPECT_EQ(flags & 0x0a00c000u, 0x0a00c000u);
    EXPECT_EQ(flags & 0x80000000u, 0u);
}

TEST_F(RecordingWindowTest, HelpOpensTheSupportPageAndTheDialogsRunOverTheWindow) {
    UrlCatcher catcher;
    // Diverts https links to the catcher, so triggering Help opens no real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    entry(window->helpMenu(), "&Help")->trigger();
    // Unregistered before the assertions, because a failing ASSERT leaves the test at once and
    // would skip the removal.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0].toString(), OrvaneClientWindow::supportAddress());
    // Without this, an empty address would equal an empty caught URL and the comparison above
    // would still pass.
    EXPECT_FALSE(OrvaneClientWindow::supportAddress().isEmpty());
    entry(window->helpMenu(), "&About")->trigger();
    entry(window->helpMenu(), "&Legal")->trigger();
    EXPECT_EQ(prompts.dialogs.size(), 2);
    EXPECT_TRUE(prompts.dialogs.contains("OrvaneEditorLegalDlg")) << prompts.dialogs.join(",").toStdString();
}

// A dialog or a question over the window locks the surface and the menus;
// once it is answered both take the next click, without a first click spent
// on bringing the window back.
TEST_F(RecordingWindowTest, AfterAboutLegalAndInitializeMemoryTheMenusAnswerAtOnce) {
    QMenu* init = submenu(window->fileMenu(), "&Initialize Memory");
    ASSERT_NE(init, nullptr);
    struct Case {
        const char* name;
        QAction* action;
        const char* answer;
    };
    // The answer is the button the scripted prompt returns; null marks the cases that queue none.
    const Case cases[] = {
        {"About", entry(window->helpMenu(), "&About"), nullptr},
        {"Legal", entry(window->helpMenu(), "&Legal"), nullptr},
        {"Current Memory, cancelled", entry(init, "&Current Memory"), "Cancel"},
        {"All Memory, not saved", entry(init, "&All Memory"), "Don't Save"},
    };
    window->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.action, nullptr);
        // Drops any answer left unused by the previous case, so it cannot be taken by this one.
        prompts.answers.clear();
        if (c.answer != nullptr) prompts.answers = {c.answer};
        c.action->trigger();
        // Checked directly after trigger() with no events pumped in between, so the unlocking has
        // to be complete by the time the action returns.
        EXPECT_TRUE(gui->isOrvaneEnabled());
        for (QMenu* menu : {window->fileMenu(), window->setupMenu(), window->helpMenu()}) {
            EXPECT_TRUE(menu->isEnabled()) << menu->title().toStdString();
            // Separators carry no state worth checking. The library/scene entry is left out here
            // and has its own test under the online state.
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->text() != QLatin1String("&Manage Library/Scene"))
                    EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        }
    }
}

// Calls the slot directly; a null pointer afterwards shows that it declined to create the window.
TEST_F(RecordingWindowTest, TheChannelNamesWindowWaitsForTheStore) {
    // No "GUIBridge" here, so no store.
    window->onMenuChNames();
    EXPECT_EQ(window->chNamesWindow(), nullptr);
}

// The link is stored at two addresses, one for each direction, although a single menu entry
// controls both.
const char kLinkIn[] = "/StaticSetup/Editor:0/Synchronize:0/SyncSelectedCH:0/ConsoleToEditor:0";
const char kLinkOut[] = "/StaticSetup/Editor:0/Synchronize:0/SyncSelectedCH:0/EditorToConsole:0";
const char kStore[] = "/ConsoleSetup/Preference:0/Confirmation:0/Store:0";
const char kRecall[] = "/ConsoleSetup/Preference:0/Confirmation:0/Recall:0";
const char kPatch[] = "/ConsoleSetup/Preference:0/Confirmation:0/Patch:0";
const char kScale[] = "/ConsoleSetup/Preference:0/Delay:0/Scale:0";
const char kFrame[] = "/ConsoleSetup/Preference:0/Delay:0/Frame:0";
const char kHome[] = "/StaticSetup/Preference:0/HomeKey:0/Mode:0";
// Holds the interface's identifier as a string, so it is read with text() and not value().
const char kAdapter[] = "/StaticSetup/Editor:0/Synchronize:0/EthernetAdapter:0";

// Reads and writes preferences by address next to the menus, so a test can change either side and
// look at the other. Tests call start() before using these helpers.
class PreferenceTest : public RunningWindowTest {
protected:
    unsigned int value(const char* address) { return gui->getModelValue(address).toUInt32(); }
    // ASSERT needs a void function and returns only from this helper, so a failed write is
    // reported with its address while the calling test carries on.
    void set(const char* address, unsigned int v) {
        ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(address, KVariant(v)))) << address;
    }
    // A null string becomes "", since building a std::string from a null pointer is undefined.
    std::string text(const char* address) {
        const KVariant v = gui->getModelValue(address);
        return v.toString() != nullptr ? v.toString() : "";
    }
    // Emits the signal Qt sends before a menu opens, which runs the connected refresh code without
    // putting a popup on screen.
    static void show(QMenu* menu) { emit menu->aboutToShow(); }
};

TEST_F(PreferenceTest, ChoicesWriteTheirValuesAndMarksFollowTheStore) {
    start();
    QMenu* delay = submenu(window->setupMenu(), "&Display Delay Scale");
    QMenu* frame = submenu(window->setupMenu(), "&Frame Rate");
    QMenu* home = submenu(window->setupMenu(), "&Home Button Function");
    struct Case {
        QMenu* menu;
        const char* entry;
        const char* address;
        unsigned int written;
    };
    const Case cases[] = {
        {delay, "frame", kScale, 3}, {delay, "sample", kScale, 4}, {frame, "24", kFrame, 5},
        {frame, "60", kFrame, 6},    {home, "Selected Channel", kHome, 3},
    };
    // The expected number is the entry's data, not its index: "frame" is second in its menu and
    // must write 3.
    for (const Case& c : cases) {
        entry(c.menu, c.entry)->trigger();
        EXPECT_EQ(value(c.address), c.written) << c.entry;
    }
    // The store's value checks its entry when the menu opens.
    set(kFrame, 2);
    // The last choice above left "60" marked. The value 2 belongs to "29.97", so the mark has to
    // move and the old one has to clear.
    show(frame);
    EXPECT_EQ(checked(frame), QStringList({"29.97"}));
    // A value no entry carries leaves the marks as they were.
    set(kFrame, 7);
    // The check runs only if the store kept 7; a store that refuses the value gives nothing to
    // test.
    if (value(kFrame) == 7) {
        show(frame);
        EXPECT_EQ(checked(frame), QStringList({"29.97"}));
    }
    // The menu's own marks, shown, write nothing.
    set(kScale, 0);
    show(delay);
    EXPECT_EQ(checked(delay), QStringList({"meter"}));
    EXPECT_EQ(value(kScale), 0u);
}

TEST_F(PreferenceTest, ChannelSelectLinkWritesBothOnlyWhenToggled) {
    start();
    QAction* link = entry(window->setupMenu(), "&Channel Select Link");
    QMenu* confirmation = submenu(window->setupMenu(), "&Confirmation ");
    set(kLinkIn, 1);
    set(kLinkOut, 0);
    show(window->setupMenu());
    EXPECT_TRUE(link->isChecked());
    // The two directions were set apart on purpose: if opening the menu wrote the link, this 0
    // would have become 1.
    EXPECT_EQ(value(kLinkOut), 0u) << "opening the menu wrote the link";
    link->trigger();
    EXPECT_EQ(value(kLinkIn), 0u);
    EXPECT_EQ(value(kLinkOut), 0u);
    // The first toggle left the outgoing value at the 0 it already had. Only this one, taking both
    // from 0 to 1, shows that both addresses are written.
    link->trigger();
    EXPECT_EQ(value(kLinkIn), 1u);
    EXPECT_EQ(value(kLinkOut), 1u);

    set(kStore, 1);
    set(kRecall, 0);
    set(kPatch, 0);
    show(confirmation);
    EXPECT_EQ(checked(confirmation), QStringList({"&Store"}));
    EXPECT_EQ(value(kStore), 1u);
    entry(confirmation, "&Recall")->trigger();
    EXPECT_EQ(value(kRecall), 1u);
}

TEST_F(PreferenceTest, InterfacesAreListedChosenAndLockedWhileOnline) {
    // Each pair is an identifier and a display name: the menu shows "&Ethernet 2" while the store
    // receives "en2". The list is set before start() so that it is in place at startup.
    interfaces.set({{"en1", "Ethernet 1"}, {"en2", "Ethernet 2"}});
    start();
    // Waits for the two startup commands, the baseline for the exact counts of 2 and 4 below.
    ASSERT_TRUE(rig::pumpUntil([this] { return syncCommands().size() >= 2; }, 20000));
    QMenu* menu = window->networkMenu();
    show(menu);
    EXPECT_EQ(entries(menu), QStringList({"&Ethernet 1", "&Ethernet 2"}));
    EXPECT_EQ(checked(menu), QStringList({"&Ethernet 1"}));
    for (QAction* a : menu->actions()) EXPECT_TRUE(a->isEnabled());

    // The one in use: nothing sent, nothing written.
    entry(menu, "&Ethernet 1")->trigger();
    // The condition is never true, so this simply runs events for 300 ms, giving an unwanted
    // command time to show up.
    rig::pumpUntil([] { return false; }, 300);
    EXPECT_EQ(syncCommands().size(), 2u);
    entry(menu, "&Ethernet 2")->trigger();
    // Switching to the other interface adds two commands, from 2 to 4.
    ASSERT_TRUE(rig::pumpUntil([this] { return syncCommands().size() >= 4; }, 20000));
    EXPECT_EQ(text(kAdapter), "en2");
    // The written name comes back as a change; it is the one in use, so the
    // link is not dropped a second time.
    (void)gui->onChangeMMSParam();
    rig::pumpUntil([] { return false; }, 300);
    EXPECT_EQ(syncCommands().size(), 4u);

    // Online, or in direct-IP mode: listed but locked.
    ASSERT_EQ(system->setSysParam("EditorState", 0, KVariant(6u)), 0);
    ASSERT_EQ(system->flushSysParam(), 0);
    // The change is complete only when the "Sync" thread reports it, so the menu is not opened
    // before that.
    ASSERT_TRUE(rig::pumpUntil(
        [] {
            KVariant v;
            return TMS::getThreadByName("Sync")->getSysParam(v, "EditorState", 0) == 0 && v.toUInt32() == 6;
        },
        20000));
    show(menu);
    EXPECT_EQ(menu->actions().size(), 2);
    for (QAction* a : menu->actions()) EXPECT_FALSE(a->isEnabled());
    // Back to 0 first, so that the lock checked next can come only from direct-IP mode.
    ASSERT_EQ(system->setSysParam("EditorState", 0, KVariant(0u)), 0);
    ASSERT_EQ(system->flushSysParam(), 0);
    ASSERT_TRUE(rig::pumpUntil(
        [] {
            KVariant v;
            return TMS::getThreadByName("Sync")->getSysParam(v, "EditorState", 0) == 0 && v.toUInt32() == 0;
        },
        20000));
    ORVANE::OrvaneEditorSetting::getInstance()->m_DirectIPMode = true;
    show(menu);
    // The setting belongs to a shared instance, so it is restored before the checks. The entries
    // keep the state they were given when the menu was shown.
    ORVANE::OrvaneEditorSetting::getInstance()->m_DirectIPMode = false;
    for (QAction* a : menu->actions()) EXPECT_FALSE(a->isEnabled());
}

TEST_F(PreferenceTest, OnlineTheMemoriesAndTheFileManagerAreLocked) {
    start();
    gui->applyEditorState(6);
    QMenu* init = submenu(window->fileMenu(), "&Initialize Memory");
    EXPECT_FALSE(entry(init, "&Current Memory")->isEnabled());
    EXPECT_FALSE(entry(init, "&All Memory")->isEnabled());
    show(window->fileMenu());
    EXPECT_FALSE(entry(window->fileMenu(), "&Manage Library/Scene")->isEnabled());
    // Even when something enabled the entry again.
    (void)window->setMenuEnabled(true);
    // Called directly because a disabled action ignores trigger(); the slot itself has to refuse
    // while online.
    window->onMenuSceneLibManager();
    EXPECT_EQ(window->libSceneManager(), nullptr);
    gui->applyEditorState(0);
    EXPECT_TRUE(entry(init, "&All Memory")->isEnabled());
    show(window->fileMenu());
    EXPECT_TRUE(entry(window->fileMenu(), "&Manage Library/Scene")->isEnabled());
}

TEST_F(RunningWindowTest, SideWindowsOpenOnceAndGoOnlyWithTheWindow) {
    start();
    window->setGeometry(100, 50, 1400, 860);
    // The expected size and position are computed from the window's geometry, so a pending resize
    // has to finish first.
    ASSERT_TRUE(rig::pumpUntil([&] { return !window->isResizePending(); }, 10000));
    rig::pumpPosted();
    const QRect main = window->geometry();
    window->onMenuChNames();
    ORVANE::OrvaneEditorChNamesWnd* names = window->chNamesWindow();
    ASSERT_NE(names, nullptr);
    // With the requested 1400 by 860 at (100, 50), integer division gives a height of 752, and the
    // position below works out as (395, 136).
    EXPECT_EQ(names->size(), QSize(810, main.height() * 7 / 8));
    // Where it was put, give or take the frame the platform adds.
    const QPoint at(main.x() + (main.width() - 810) / 2, main.y() + main.height() / 10);
    EXPECT_LE((names->geometry().topLeft() - at).manhattanLength(), 8) << names->x() << "," << names->y();
    window->onMenuChNames();
    EXPECT_EQ(window->chNamesWindow(), names);
    // A project change refreshes the Input tab's table.
    ASSERT_NE(names->inputPage(), nullptr);
    QSignalSpy refreshed(names->inputPage()->model(), &QAbstractItemModel::dataChanged);
    gui->projectChanged();
    // Exactly one signal: the project change must refresh the table once, not cell by cell.
    EXPECT_EQ(refreshed.size(), 1);
    // Activating it holds the surface but not the menus.
    QEvent activate(QEvent::WindowActivate);
    (void)QCoreApplication::sendEvent(names, &activate);
    EXPECT_FALSE(gui->isOrvaneEnabled());
    EXPECT_TRUE(window->isMenuEnabled());

    window->onMenuSceneLibManager();
    ORVANE::OrvaneEditorLibrarySceneManagerWnd* manager = window->libSceneManager();
    ASSERT_NE(manager, nullptr);
    // The main window stops taking dropped files while the manager is open and accepts them again
    // after it closes.
    EXPECT_FALSE(window->acceptDrops());
    EXPECT_FALSE(gui->isOrvaneEnabled());
    window->onMenuSceneLibManager();
    EXPECT_EQ(window->libSceneManager(), manager);
    // The list signals reach the window's own slots.
    QSignalSpy libraryChanged(window, &ORVANE::OrvaneClientWindow::libraryListChanged);
    (void)window->notifyLibraryListChanged();
    (void)window->notifySceneListChanged();
    // Both notifications were sent but only the library signal is spied on, so 1 also shows that
    // the scene notice doesn't raise it.
    EXPECT_EQ(libraryChanged.size(), 1);
    EXPECT_TRUE(manager->isVisible());
    EXPECT_TRUE(manager->close());
    EXPECT_TRUE(window->acceptDrops());
    // Opened again so that the cancelled close below has both side windows to keep.
    window->onMenuSceneLibManager();

    // "Cancel" keeps everything.
    prompts.answers = {"Cancel"};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(window->chNamesWindow(), nullptr);
    EXPECT_NE(window->libSceneManager(), nullptr);
    // One question in the whole test so far, so closing the manager earlier asked nothing. The
    // size is asserted before the element is read.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, QString("Save to a File before Exiting RV8 Editor ?"));

    // Commands pile up from startup on, so the wait below looks for growth past this count.
    const size_t before = syncCommands().size();
    prompts.answers = {"Don't Save"};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(window->chNamesWindow(), nullptr);
    EXPECT_EQ(window->libSceneManager(), nullptr);
    // The command arrives after close() has returned, so events are pumped until it shows; it must
    // then be the last one sent.
    ASSERT_TRUE(rig::pumpUntil([&] { return syncCommands().size() > before; }, 20000));
    EXPECT_EQ(syncCommands().back(), "Disconnect");
}

}  // namespace

#include "test_main_window.moc"
