// Bookmark texts and the views they name, the options of views opened
// without a context, and the help and splash image lists.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneView.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigLog.h"

using namespace UIWidgets;
using ORVANE::OrvaneGUIHelper;
using ORVANE::OrvaneView;

namespace {

typedef QMap<QString, QVariant> Options;

// A view that supplies its own bookmark title and an option, to be joined with the options the
// caller passes.
class EQView : public OrvaneView {
public:
    EQView(ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) { setObjectName(info.viewName()); }
    kerr_t getBookmarkTitle(QString& out) const override {
        out = QStringLiteral("CH 1");
        return 0;
    }
    kerr_t getBookmarkOptions(Options& out) const override {
        out[QStringLiteral("_SelectedChannel")] = 3;
        return 0;
    }
};

// Overrides neither bookmark method, so it shows what the base class gives: the view name as the
// title and no options.
class PlainConsoleView : public OrvaneView {
public:
    PlainConsoleView(ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) { setObjectName(info.viewName()); }
};

class BookmarkTest : public ::testing::Test {
protected:
    // The holders are registered before the window is shown. The members they need are built by
    // then, in the order they are declared below.
    BookmarkTest() : console(root) {
        (void)root.addViewHolder(eq);
        (void)root.addViewHolder(fx);
        console.window().show();
    }
    // Declared ahead of the other members because members are built in that order: rig::app() has
    // to run before the holders, root and console are constructed.
    struct AppFirst {
        AppFirst() { (void)rig::app(); }
    } appFirst;
    DefaultViewHolder<EQView> eq{nullptr, "LayerMain", "View_SelChEQ", true};
    DefaultViewHolder<PlainConsoleView> fx{nullptr, "LayerService", "View_ServiceFx", true};
    rig::LogCapture logs;
    // Declared after the holders and before console, which takes it by reference; destruction runs
    // the other way, so root is gone before the holders registered with it.
    ORVANE::OrvaneGUISystem root;
    rig::RigConsole console;
};

// The content is not a picture, as the listings are expected to go by file name alone. A failed
// ASSERT leaves this function but not its caller.
void writeFile(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

}  // namespace

TEST_F(BookmarkTest, MakeBookmarkNamesTheTopMostBookmarkableConsoleView) {
    QString text = QStringLiteral("untouched");
    // A refused bookmark returns ERR and leaves the text as it was, whether no view is shown or
    // the named one was never opened.
    EXPECT_EQ(root.makeBookmark(text, QString(), {}), ERR) << "nothing shown";
    EXPECT_EQ(root.makeBookmark(text, QStringLiteral("View_ServiceFx"), {}), ERR) << "never opened";
    EXPECT_EQ(text, "untouched");

    ASSERT_EQ(root.openView(QStringLiteral("View_SelChEQ"), {}), RES_NONE);
    // The caller's _Mode and the view's _SelectedChannel end up in one list, written in key order
    // because the options are a QMap.
    EXPECT_EQ(root.makeBookmark(text, QString(), {{QStringLiteral("_Mode"), QStringLiteral("Edit")}}), RES_NONE);
    EXPECT_EQ(text, "CH 1:View_SelChEQ&_Mode=Edit&_SelectedChannel=3");
    // The view on LayerService now lies over the one on LayerMain, so an empty view name picks it
    // instead.
    ASSERT_EQ(root.openView(QStringLiteral("View_ServiceFx"), {}), RES_NONE);
    EXPECT_EQ(root.makeBookmark(text, QString(), {}), RES_NONE);
    EXPECT_EQ(text, "View_ServiceFx:View_ServiceFx");

    // A plain view over everything stops the walk.
    console.addView("View_Splash", "LayerLogin", true);
    ASSERT_EQ(root.openView(QStringLiteral("View_Splash"), {}), RES_NONE);
    text = QStringLiteral("untouched");
    EXPECT_EQ(root.makeBookmark(text, QString(), {}), ERR);
    EXPECT_EQ(root.makeBookmark(text, QStringLiteral("View_Splash"), {}), ERR) << "not a console view";
    EXPECT_EQ(text, "untouched");
}

TEST(BookmarkText, RoundTripAndMalformedTexts) {
    QString text;
    const Options options{{"_SelectedChannel", 3}, {"_Mode", "Edit"}};
    EXPECT_EQ(OrvaneGUIHelper::encodeBookmarkInfo(text, "CH 1", "View_SelChEQ", options), 0);
    EXPECT_EQ(text, "CH 1:View_SelChEQ&_Mode=Edit&_SelectedChannel=3");

    // The cases fix these rules. Exactly one colon is needed, and & or = before it belong to the
    // title. Empty pieces are skipped, so "t:&_Mode=1" takes "_Mode=1" as the view. "t:" fails,
    // yet the title is already written. Numbers that fit an int become one (007 gives 7,
    // 3000000000 stays a string), and a piece with two equals signs, such as _E=x=y, is dropped.
    struct Case {
        const char* text;
        kerr_t result;
        QString title, view;
        Options options;  // beside the kept "_Old"
    } cases[] = {
        {"CH 1:View_SelChEQ&_Mode=Edit&_SelectedChannel=3", 0, "CH 1", "View_SelChEQ",
         {{"_Mode", "Edit"}, {"_SelectedChannel", 3}}},
        {"no colon", ERR, "old", "oldView", {}},
        {"a:b:c", ERR, "old", "oldView", {}},
        {":View_X", 0, "", "View_X", {}},
        {"t:", ERR, "t", "oldView", {}},
        {"t:&_Mode=1", 0, "t", "_Mode=1", {}},
        {"a&b=c:V", 0, "a&b=c", "V", {}},
        {"t:V&_A=007&_B=-12&_C=3000000000&_D=&_E=x=y&_Old=true", 0, "t", "V",
         {{"_A", 7}, {"_B", -12}, {"_C", "3000000000"}, {"_D", ""}, {"_Old", "true"}}},
    };
    for (const Case& c : cases) {
        QString title = "old", view = "oldView";
        // The option held beforehand shows that decoding adds to the map without clearing it, and
        // replaces a value when the text has the same key.
        Options got{{"_Old", 1}};
        EXPECT_EQ(OrvaneGUIHelper::decodeBookmarkInfo(title, view, got, c.text), c.result) << c.text;
        EXPECT_EQ(title, c.title) << c.text;
        EXPECT_EQ(view, c.view) << c.text;
        Options expected{{"_Old", 1}};
        for (auto it = c.options.begin(); it != c.options.end(); ++it) expected[it.key()] = it.value();
        EXPECT_EQ(got, expected) << c.text;
        // The types are checked apart because comparing QVariants may convert: an int 7 and a
        // string "7" can count as equal.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(got.value(it.key()).type(), it.value().type()) << c.text << " " << it.key().toStdString();
    }
}

TEST(ViewTypeOptions, TableRowsReplaceTheCallersOptions) {
    (void)rig::app();
    QWidget parent;
    ViewInfo info("LayerMain", "View_Any");
    PlainConsoleView view(info, &parent);
    Options options{{"_Keep", 1}};
    // Without a view the call fails and the options stay as they are. View_SettingBus below
    // succeeds and also leaves them alone, while View_ConfirmScene replaces the whole map, so
    // _Keep is gone.
    EXPECT_EQ(ORVANE::getViewTypeOptions("View_ConfirmScene", nullptr, options), ERR);
    EXPECT_EQ(options, (Options{{"_Keep", 1}}));
    EXPECT_EQ(ORVANE::getViewTypeOptions("View_SettingBus", &view, options), 0);
    EXPECT_EQ(options, (Options{{"_Keep", 1}}));
    EXPECT_EQ(ORVANE::getViewTypeOptions("View_ConfirmScene", &view, options), 0);
    EXPECT_EQ(options, (Options{{"_Mode", "recall"}}));

    EXPECT_EQ(ORVANE::getViewTypeOptions("View_SelChFx", &view, options), 0);
    // The stored type matters as well as the value: _FxKind is unsigned for this view and a plain
    // int for View_FxSelectType.
    EXPECT_EQ(options.value("_FxKind").type(), QVariant::UInt);
    EXPECT_EQ(options.value("_FxKind"), QVariant(3u));
    EXPECT_EQ(options.value("_SelectedChannel"), QVariant(ORVANE::OrvaneChInfo(15, 0, 0).toData()));
    EXPECT_EQ(ORVANE::getViewTypeOptions("View_FxSelectType", &view, options), 0);
    EXPECT_EQ(options.value("_FxKind").type(), QVariant::Int);

    // The match is on the whole name and minds the case: View_SettingLogX and view_settinglog both
    // count as close views.
    struct Close {
        const char* name;
        bool close;
    } closes[] = {{"View_SettingUserDefined", false}, {"View_SettingLog", false}, {"View_SettingLogX", true},
                  {"", true},                         {"view_settinglog", true}, {"View_Overview", true}};
    for (const Close& c : closes) EXPECT_EQ(ORVANE::isCloseViewType(c.name), c.close) << c.name;
}

TEST(HelpAndSplash, ListsTheMatchingImagesInNameOrder) {
    (void)rig::app();
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    (void)info->initialize();
    // A help folder of the test's own: the installed one is every program's.
    QTemporaryDir helpRoot;
    ASSERT_TRUE(helpRoot.isValid());
    const std::string installedHelp = info->helpContentsPath();
    // The product info is a shared instance that outlives this test, so the installed path is kept
    // and set back further down.
    info->test_SetHelpContentsPath(helpRoot.path().toStdString());
    const QString language = QStringLiteral("ZZ");
    const QString help = helpRoot.filePath(language);
    ASSERT_TRUE(QDir().mkpath(help));
    for (const char* name : {"000.png", "001_KR.png", "002_EN.png", "001.PNG", "01.png", "readme.txt"})
        writeFile(help + "/" + name);
    info->test_SetProductType(ORVANE::PRODUCT_RV8);
    // The old entry must vanish: the help list is replaced, whereas the splash list further down
    // is added to.
    QStringList files{"stale"};
    EXPECT_EQ(OrvaneGUIHelper::getHelpContents(files, language), 0);
    // For this product the plain name and the _KR one are taken. The _EN picture, the upper-case
    // ending, the two-digit number and the text file are left out.
    EXPECT_EQ(files, (QStringList{help + "/000.png", help + "/001_KR.png"}));
    // The language names one folder below the help folder, nothing else.
    for (const char* bad : {"../x", "", "a/../../b", "/etc"}) {
        // Refilled on each round, so an empty list afterwards shows that the refused call cleared
        // it.
        files = QStringList{"stale"};
        EXPECT_EQ(OrvaneGUIHelper::getHelpContents(files, QString::fromLatin1(bad)), ERR) << bad;
        EXPECT_TRUE(files.isEmpty()) << bad;
    }
    EXPECT_EQ(OrvaneGUIHelper::getHelpContents(files, "NoSuchLanguage"), ERR);
    info->test_SetHelpContentsPath(installedHelp);

    // An opening folder of the test's own: the pictures of the product's
    // type and those of every type, in name order, after what the list held.
    QTemporaryDir opening;
    ASSERT_TRUE(opening.isValid());
    const std::string installed = info->openingContentsPath();
    info->test_SetOpeningContentsPath(opening.path().toStdString());
    for (const char* name : {"90.png", "90_RV8.png", "90_RV8S.png", "91.png", "readme.txt"})
        writeFile(opening.filePath(name));
    // 90_RV8S.png must stay out although its name begins like the RV8 one: the type has to match
    // as a whole.
    const QStringList once{opening.filePath("90.png"), opening.filePath("90_RV8.png"), opening.filePath("91.png")};
    QStringList splash{"first"};
    EXPECT_EQ(OrvaneGUIHelper::getOpeningSplashContents(splash), 0);
    EXPECT_EQ(splash, QStringList{"first"} + once);
    // A second call adds the same three pictures again; duplicates are not filtered.
    EXPECT_EQ(OrvaneGUIHelper::getOpeningSplashContents(splash), 0);
    EXPECT_EQ(splash, QStringList{"first"} + once + once) << "appended";
    info->test_SetOpeningContentsPath(installed);
    info->test_SetProductType(ORVANE::PRODUCT_NONE);
}
