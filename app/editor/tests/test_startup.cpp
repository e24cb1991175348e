// What the program does with a file it cannot open: the refusal box, exit
// code 0, and nothing else built (no console-type dialog, no threads); the
// numeric locale the program runs with.
#include <gtest/gtest.h>

#include <locale.h>
#include <stdlib.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileOpenEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <string>
#include <vector>

#include "OrvaneApplication.h"
#include "OrvaneEditorMain.h"

// The offscreen platform keeps its screen when an application object goes
// and the next one is made.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libqoffscreen.so\n"; }

namespace {

struct Seen {
    std::vector<std::string> texts;  // message boxes
    int otherWindows = 0;
};

// Answers every box the program shows and records what was shown.
void watch(ORVANE::OrvaneApplication& app, Seen& seen) {
    QTimer* timer = new QTimer(&app);
    QObject::connect(timer, &QTimer::timeout, [&seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            if (QMessageBox* box = qobject_cast<QMessageBox*>(w)) {
                seen.texts.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
            } else {
                ++seen.otherWindows;
                w->close();
            }
        }
    });
    timer->start(10);
}

TEST(EditorStartup, RefusedFilesEndTheProgramWithZero) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile scene(dir.filePath("x.rv8s"));
    ASSERT_TRUE(scene.open(QIODevice::WriteOnly));
    scene.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("d.rv8f"));
    const QString cwd = QDir::currentPath();
    for (const char* name : {"x.rv8s", "d.rv8f", "missing.rv8f"}) {
        std::string program = "RV8Editor", path = dir.filePath(name).toStdString();
        std::vector<char*> argv = {&program[0], &path[0], nullptr};
        Seen seen;
        const int code = ORVANE::runEditor(2, argv.data(), [&seen](ORVANE::OrvaneApplication& app) { watch(app, seen); });
        EXPECT_EQ(code, 0) << name;
        EXPECT_EQ(seen.texts, std::vector<std::string>{"Unsupported File!"}) << name;
        EXPECT_EQ(seen.otherWindows, 0) << name;
        ASSERT_TRUE(QDir::setCurrent(cwd));
    }
}

}  // namespace

namespace {

// The value expressions read "1.5" with the C library: the user's locale
// must not make that a comma.
TEST(EditorStartup, NumbersKeepThePointWhateverTheLocale) {
    ASSERT_EQ(setenv("LC_ALL", "C.UTF-8", 1), 0);
    {
        int argc = 1;
        std::string program = "RV8Editor";
        char* argv[] = {&program[0], nullptr};
        ORVANE::OrvaneApplication app(argc, argv);
        EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
        EXPECT_STREQ(localeconv()->decimal_point, ".");
    }
    (void)unsetenv("LC_ALL");
}

TEST(EditorStartup, FileOpenEventsPastTheCheckKeepTheProjectPath) {
    int argc = 1;
    std::string program = "RV8Editor";
    char* argv[] = {&program[0], nullptr};
    ORVANE::OrvaneApplication app(argc, argv);
    std::vector<QString> opened;
    QObject::connect(&app, &ORVANE::OrvaneApplication::fileOpen, [&opened](QString p) { opened.push_back(p); });

    // At launch any file is taken, for the check to refuse it.
    QFileOpenEvent early("/tmp/x.rv8s");
    EXPECT_TRUE(QApplication::sendEvent(&app, &early));
    EXPECT_EQ(app.projectFilePath(), QString("/tmp/x.rv8s"));
    EXPECT_TRUE(opened.empty());

    QFileOpenEvent none("");
    QApplication::sendEvent(&app, &none);
    ASSERT_TRUE(app.isEnableExecute());
    QFileOpenEvent project("/tmp/a.RV8F");
    QApplication::sendEvent(&app, &project);
    EXPECT_EQ(app.projectFilePath(), QString("/tmp/a.RV8F"));
    QFileOpenEvent scene("/tmp/x.rv8s");
    QApplication::sendEvent(&app, &scene);
    EXPECT_FALSE(scene.isAccepted());
    EXPECT_EQ(app.projectFilePath(), QString("/tmp/a.RV8F"));
    EXPECT_EQ(opened, std::vector<QString>{QString("/tmp/a.RV8F")});
}

}  // namespace
