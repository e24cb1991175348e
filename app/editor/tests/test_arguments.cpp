// The project path the command line names, and which paths start the editor.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "OrvaneApplication.h"

namespace {

// Runs the parser on a writable copy of the arguments: args is taken by value, so the pointers in
// argv stay good until the call returns.
QString pathOf(std::vector<std::string> args, QString* dir = nullptr) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    // As for main, a null ends the array but is not counted: two arguments give argc 2 and argv[2]
    // null.
    argv.push_back(nullptr);
    return ORVANE::projectPathOfArguments(static_cast<int>(args.size()), argv.data(), dir);
}

TEST(EditorArguments, TakesTheFirstFileAfterTheDesktopOptions) {
    struct Case {
        std::vector<std::string> args;
        const char* path;
    };
    const Case cases[] = {
        {{"/opt/rv8/RV8Editor"}, ""},
        {{"/opt/rv8/RV8Editor", "-NSDocumentRevisionsDebugMode", "YES", "a.RV8F"}, "a.RV8F"},
        {{"/opt/rv8/RV8Editor", "-ApplePersistenceIgnoreState", "YES", "b.rv8f"}, "b.rv8f"},
        {{"/opt/rv8/RV8Editor", "first.rv8f", "second.rv8f"}, "first.rv8f"},
        // An option as the last argument has no value to skip.
        {{"/opt/rv8/RV8Editor", "-NSDocumentRevisionsDebugMode"}, ""},
        // Only the exact option is one.
        {{"/opt/rv8/RV8Editor", "-nsdocumentrevisionsdebugmode", "YES"}, "-nsdocumentrevisionsdebugmode"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a folder found for an earlier row cannot satisfy a later one.
        QString dir;
        EXPECT_EQ(pathOf(c.args, &dir), QString(c.path)) << c.args.size();
        // The program's folder only when a file is named.
        EXPECT_EQ(dir, *c.path ? QString("/opt/rv8") : QString());
    }
    // With argc 0 even argv[0] is the closing null, so there is no program path to take a folder
    // from. QString() compares equal to any empty string, null or not.
    EXPECT_EQ(pathOf({}), QString());
}

TEST(EditorArguments, OnlyAnExistingProjectFileStarts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The files stay empty, so a.RV8F and b.rv8f must be accepted without any project content.
    for (const char* name : {"a.RV8F", "b.rv8f", "x.rv8s", "plain"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A directory with the right suffix: together with the absent gone.rv8f it shows that the name
    // alone is not enough.
    ASSERT_TRUE(QDir(dir.path()).mkdir("d.rv8f"));
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {{"a.RV8F", true},   {"b.rv8f", true}, {"x.rv8s", false}, {"d.rv8f", false},
                          {"gone.rv8f", false}, {"plain", false}};
    for (const Case& c : cases) EXPECT_EQ(ORVANE::isProjectFile(dir.filePath(c.name)), c.accepted) << c.name;
}

}  // namespace
