// The main window: its title and the editor surface it carries.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QTemporaryDir>

#include <string>

#include "OrvaneClientWindow.h"
#include "OrvaneEditorWindow.h"
#include "OrvaneGraphicsView.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "UI/GUISystem/gui_GUISystem.h"

namespace {

// Runs one window through a table of project paths and console types, so each row also shows that
// the title of the row before is replaced.
TEST(EditorWindow, TitleNamesTheProjectAndTheConsoleType) {
    int argc = 1;
    // QApplication keeps references to argc and argv, so both, and the string behind them, are
    // declared before it and outlive it.
    std::string program = "RV8Editor";
    char* argv[] = {&program[0], nullptr};
    QApplication app(argc, argv);
    QApplication::setApplicationName("RV8 Editor");
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    // The product info is one object for the whole process; the type found here is put back at the
    // end for the tests that follow.
    const ORVANE::ProductType before = info->productType();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two dots in the name: the title drops only the last suffix, so "show.2026.rv8f" has to
    // appear as "show.2026".
    QFile file(dir.filePath("show.2026.rv8f"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case {
        ORVANE::ProductType type;
        QString project;
        const char* title;
    };
    // Only a path to an existing file gives its name. An empty path, a missing file and a folder
    // all fall back to "Untitled".
    const Case cases[] = {
        {ORVANE::PRODUCT_RV8S, QString(), "Untitled - RV8S - RV8 Editor"},
        {ORVANE::PRODUCT_RV8, file.fileName(), "show.2026 - RV8 - RV8 Editor"},
        {ORVANE::PRODUCT_RV8S, dir.filePath("gone.rv8f"), "Untitled - RV8S - RV8 Editor"},
        {ORVANE::PRODUCT_RV8S, dir.path(), "Untitled - RV8S - RV8 Editor"},
    };
    ORVANE::OrvaneClientWindow window(UIWidgets::NullGUISystem::getInstance());
    for (const Case& c : cases) {
        ASSERT_EQ(info->setProductType(c.type, false), 0);
        window.setCurrentProjectFile(c.project);
        window.updateWindowTitle();
        EXPECT_EQ(window.windowTitle().toStdString(), c.title);
    }
    (void)info->setProductType(before, false);
}

TEST(EditorWindow, TheSurfaceHangsOnTheSceneWithTheConsoleScreenInside) {
    int argc = 1;
    std::string program = "RV8Editor";
    char* argv[] = {&program[0], nullptr};
    QApplication app(argc, argv);
    ORVANE::OrvaneClientWindow window(UIWidgets::NullGUISystem::getInstance());
    EXPECT_EQ(window.size(), QSize(1280, 782));
    ASSERT_NE(window.graphicsView(), nullptr);
    EXPECT_EQ(window.centralWidget(), window.graphicsView());
    ASSERT_NE(window.graphicsView()->proxyItem(), nullptr);
    EXPECT_EQ(window.graphicsView()->proxyItem()->widget(), window.editorWindow());
    ASSERT_NE(window.getEditorWidget(), nullptr);
    ASSERT_NE(window.getConsoleWidget(), nullptr);
    EXPECT_EQ(window.getEditorWidget()->geometry(), QRect(0, 0, 1280, 782));
    // Relative to the editor widget, so the console screen spans 122 to 921 across the 1280 wide
    // surface.
    EXPECT_EQ(window.getConsoleWidget()->geometry(), QRect(122, 0, 800, 480));
    EXPECT_EQ(window.getConsoleWidget()->parentWidget(), window.getEditorWidget());
    // A proxy item embeds a top-level widget, so window() ends at the editor window and not at the
    // main window around the view.
    EXPECT_EQ(window.getEditorWidget()->window(), window.editorWindow());
}

}  // namespace
