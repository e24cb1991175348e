// The main window's title and its console host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "OrvaneClientWindow.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace {

TEST(EditorWindow, TitleNamesTheProjectAndTheConsoleType) {
    int argc = 1;
    std::string program = "RV8Editor";
    char* argv[] = {&program[0], nullptr};
    QApplication app(argc, argv);
    QApplication::setApplicationName("RV8 Editor");
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    const ORVANE::ProductType before = info->productType();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("show.2026.rv8f"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case {
        ORVANE::ProductType type;
        QString project;
        const char* title;
    };
    const Case cases[] = {
        {ORVANE::PRODUCT_RV8S, QString(), "Untitled - RV8S - RV8 Editor"},
        {ORVANE::PRODUCT_RV8, file.fileName(), "show.2026 - RV8 - RV8 Editor"},
        {ORVANE::PRODUCT_RV8S, dir.filePath("gone.rv8f"), "Untitled - RV8S - RV8 Editor"},
        {ORVANE::PRODUCT_RV8S, dir.path(), "Untitled - RV8S - RV8 Editor"},
    };
    ORVANE::OrvaneClientWindow window;
    EXPECT_EQ(window.consoleHost()->size(), QSize(800, 480));
    for (const Case& c : cases) {
        ASSERT_EQ(info->setProductType(c.type, false), 0);
        window.setCurrentProjectFile(c.project);
        window.updateWindowTitle();
        EXPECT_EQ(window.windowTitle().toStdString(), c.title);
    }
    (void)info->setProductType(before, false);
}

}  // namespace
