// Library files dropped on the main window and dragged out of the editor,
// over temporary folders that stand for the desktop and the banks.
#include <gtest/gtest.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include "OrvaneEditorDragDrop.h"
#include "main_window_fixture.h"

namespace {

using ORVANE::LibraryItemCacheList;
using ORVANE::OrvaneEditorDragDrop;

// Gives the running main window two banks made of temporary folders, plus a folder that plays the
// desktop. Tests drop files from the desktop folder and then look at what lies in the bank folders
// and which warnings came.
class DropTest : public editortest::RunningWindowTest {
protected:
    void SetUp() override {
        editortest::RunningWindowTest::SetUp();
        ASSERT_TRUE(desktop.isValid());
        ASSERT_TRUE(bankA.isValid());
        ASSERT_TRUE(bankB.isValid());
        // Category 0 is bank A, 1 is bank B, and a higher one does not exist. The item count comes
        // from the fixture and not from the folder, so a test can pretend a bank is nearly full
        // without making a thousand files.
        OrvaneEditorDragDrop::getInstance()->setBankLookup([this](unsigned int category, unsigned int& n, QString& f) {
            if (category > 1) return false;
            n = items;
            f = category == 0 ? bankA.path() : bankB.path();
            return true;
        });
        start();
    }
    void TearDown() override {
        // The lookup captures this fixture, while the drag-and-drop instance lives on; it has to
        // be dropped before the fixture goes.
        OrvaneEditorDragDrop::getInstance()->setBankLookup(nullptr);
        editortest::RunningWindowTest::TearDown();
    }
    // Makes a file in the desktop folder and returns its absolute path. A second call with the
    // same name overwrites the first, and the file is closed on return.
    QString file(const QString& name, const QByteArray& content = "library") {
        QFile f(desktop.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return QFileInfo(f).absoluteFilePath();
    }
    static QList<QUrl> local(const QStringList& paths) {
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        return urls;
    }
    // Drops the URLs on the main window; whether the event was taken.
    bool drop(const QList<QUrl>& urls, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Snapshot of the event list, against which warnings() counts.
        before = gui->recentEvents();
        QMimeData data;
        data.setUrls(urls);
        // The desktop's drag enters first; the drop then goes where it was
        // taken.
        QMimeData entering;
        // This file is never created: entering is judged by the name alone. Using separate data
        // for it lets a test drop URLs that would not have been let in themselves.
        entering.setUrls({QUrl::fromLocalFile(desktop.filePath("enter.rv8p"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &entering, Qt::LeftButton, modifiers);
        (void)QCoreApplication::sendEvent(window, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent e(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        (void)QCoreApplication::sendEvent(window, &e);
        rig::pumpPosted();
        return e.isAccepted();
    }
    QStringList stored(const QTemporaryDir& bank) const { return QDir(bank.path()).entryList(QDir::Files); }
    // How often the warning came since the last drop.
    int warnings(const QString& line) const {
        const QString wanted = QStringLiteral("warning ") + line;
        // The difference leaves out warnings from earlier drops: one before and two now counts as
        // 1.
        return gui->recentEvents().count(wanted) - before.count(wanted);
    }
    bool warnedLine(const QString& line) {
        return rig::pumpUntil([&] { return warnings(line) > 0; }, 5000);
    }

    QTemporaryDir desktop, bankA, bankB;
    // The number of items both banks claim to hold, whatever is in their folders.
    unsigned int items = 0;
    QStringList before;
};

// Sends only the enter event, with no drop after it, and looks at whether it is accepted.
TEST_F(DropTest, OnlyAFirstLibraryFileIsTakenIntoTheWindow) {
    struct Case {
        QStringList names;
        bool accepted;
    };
    // Only the first URL decides: "a.rv8p" then "b.txt" is taken, the reverse is not. The
    // extension matches in either case, and a drag without URLs is refused.
    const Case cases[] = {
        {{"A.RV8P"}, true},
        {{"a.rv8p", "b.txt"}, true},
        {{"b.txt", "a.rv8p"}, false},
        {{"noext"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        QStringList paths;
        for (const QString& n : c.names) paths << file(n);
        QMimeData data;
        data.setUrls(local(paths));
        QDragEnterEvent e(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        (void)QCoreApplication::sendEvent(window, &e);
        EXPECT_EQ(e.isAccepted(), c.accepted) << c.names.join(",").toStdString();
    }
    // A null event is answered with the error code 0x80000000.
    EXPECT_EQ(OrvaneEditorDragDrop::getInstance()->dragEnterEvent(nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(OrvaneEditorDragDrop::getInstance()->dropEvent(nullptr), (kerr_t)0x80000000);
}

TEST_F(DropTest, CopiesAndMovesStoreUnderNewNames) {
    // Stored files get 32 upper-case hex digits and a lower-case extension, even when the source
    // was "b.RV8P".
    const QRegularExpression name(QStringLiteral("^[0-9A-F]{32}\\.rv8p$"));
    const QString a = file("a.rv8p", "first"), b = file("b.RV8P", "second"), t = file("notes.txt");
    // The text file in the middle is passed over and does not stop the one after it, so three URLs
    // give two stored files.
    EXPECT_TRUE(drop(local({a, t, b})));
    EXPECT_TRUE(warnedLine("WMID_STORED_LIBRARY_FILE Stored to Library A"));
    QStringList names = stored(bankA);
    ASSERT_EQ(names.size(), 2);
    for (const QString& n : names) EXPECT_TRUE(name.match(n).hasMatch()) << n.toStdString();
    EXPECT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b)) << "a copy keeps the sources";
    EXPECT_TRUE(QFileInfo::exists(t));

    // Control held: moved; into the bank the library screen shows.
    UIWidgets::ViewHolder* library = gui->viewHolder(QStringLiteral("View_ServiceLibrary"));
    ASSERT_NE(library, nullptr);
    // The bank is read from the library view's memory. It was not set for the first drop, which
    // went to bank A.
    library->viewInfo().setViewMemory(QStringLiteral("_Bank"),
                                      QVariant::fromValue(LibraryItemCacheList::BANK_B));
    EXPECT_TRUE(drop(local({a, b}), Qt::ControlModifier));
    EXPECT_TRUE(warnedLine("WMID_STORED_LIBRARY_FILE Stored to Library B"));
    EXPECT_EQ(stored(bankB).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_FALSE(QFileInfo::exists(b));
    // Control with another key is a copy.
    const QString c = file("c.rv8p");
    // The move needs Control on its own; with Shift added the source stays.
    EXPECT_TRUE(drop(local({c}), Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_TRUE(QFileInfo::exists(c));
    // Clears the bank chosen above.
    library->viewInfo().setViewMemory(QStringLiteral("_Bank"), QVariant());
}

TEST_F(DropTest, AFullBankStoresWhatFitsAndSaysSo) {
    // A bank is full at 1000, so 999 leaves room for one of the three files.
    items = 999;
    const QString a = file("a.rv8p"), b = file("b.rv8p"), c = file("c.rv8p");
    EXPECT_TRUE(drop(local({a, b, c})));
    EXPECT_EQ(stored(bankA).size(), 1);
    EXPECT_TRUE(warnedLine("WMID_OPERATION_FAILED Operation Failed!"));
    EXPECT_GE(warnings("WMID_OVERED_MAX Operation Failed. Library A Memory Full."), 1);
    // One file was stored, yet the success message must not appear when the others failed.
    EXPECT_EQ(warnings("WMID_STORED_LIBRARY_FILE Stored to Library A"), 0);
    // Full already: nothing at all.
    items = 1000;
    QString path;
    // Called directly to see the return code: a full bank refuses, leaves the path empty and adds
    // no file.
    EXPECT_EQ(OrvaneEditorDragDrop::getInstance()->dropLibraryFile(LibraryItemCacheList::BANK_A, a, Qt::CopyAction,
                                                                    path),
              (kerr_t)0x80000000);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(stored(bankA).size(), 1);
}

TEST_F(DropTest, WhatCannotBeStoredFailsCleanly) {
    // A folder whose name looks like a library file, so the extension alone cannot be what
    // decides.
    ASSERT_TRUE(QDir(desktop.path()).mkdir("x.rv8p"));
    const QString good = file("good.rv8p");
    struct Case {
        const char* name;
        QList<QUrl> urls;
        int stored;
        const char* report;
    };
    // The remote URL is skipped and the local file behind it is stored. A folder or a missing file
    // stores nothing, but the drop event itself still counts as taken.
    const Case cases[] = {
        {"remote", {QUrl("https://example.com/a.rv8p"), QUrl::fromLocalFile(good)}, 1,
         "WMID_STORED_LIBRARY_FILE Stored to Library A"},
        {"folder", local({desktop.filePath("x.rv8p")}), 0, "WMID_OPERATION_FAILED Operation Failed!"},
        {"missing", local({desktop.filePath("gone.rv8p")}), 0, "WMID_OPERATION_FAILED Operation Failed!"},
    };
    // The bank is not emptied between rows, so the expected number is a running total: 1, 1, 1.
    int total = 0;
    for (const Case& c : cases) {
        EXPECT_TRUE(drop(c.urls)) << c.name;
        total += c.stored;
        EXPECT_EQ(stored(bankA).size(), total) << c.name;
        EXPECT_TRUE(warnedLine(c.report)) << c.name;
    }
    // No bank of that kind.
    QString path;
    EXPECT_EQ(OrvaneEditorDragDrop::getInstance()->dropLibraryFile(LibraryItemCacheList::BANK_DANTE, good,
                                                                    Qt::CopyAction, path),
              (kerr_t)0x80000000);
}

// Checks how an item's title becomes the file name offered to the desktop.
TEST(DragOut, NamesAreOneFileNameEndingInTheLibraryExtension) {
    struct Case {
        QString title;
        QString name;
        QString fallback;
    };
    // Each forbidden character becomes one underscore: the seven in the second row give seven. NUL
    // and newline are treated alike, and a fallback name is cleaned the same way as a title.
    const Case cases[] = {
        {"a/b:c", "a_b_c.rv8p", ""},
        {"\\*?\"<>|", "_______.rv8p", ""},
        {"", ".rv8p", ""},
        // An empty title takes the item's own file name: ".rv8p" alone is a
        // hidden file no listing shows.
        {"", "0123ABCD.rv8p", "0123ABCD"},
        {"", "a_b.rv8p", "a/b"},
        {"Kick", "Kick.rv8p", "0123ABCD"},
        {QString::fromUtf8("Vox \xE5\xA3\xB0"), QString::fromUtf8("Vox \xE5\xA3\xB0.rv8p"), ""},
        {QString("a") + QChar(0) + "b\n", "a_b_.rv8p", ""},
        // The library's UTF-8 reading drops a leading byte-order mark; one
        // further in, and a noncharacter, would not survive the file system.
        {QString(QChar(0xfeff)) + "a" + QChar(0xfffe) + QChar(0xfeff), "a__.rv8p", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(OrvaneEditorDragDrop::dragFileName(c.title, c.fallback), c.name);
    // The third argument replaces the extension and is given without its dot.
    EXPECT_EQ(OrvaneEditorDragDrop::dragFileName("", "0123ABCD", "rv8s"), "0123ABCD.rv8s");
    const QString longName = OrvaneEditorDragDrop::dragFileName(QString(400, QChar(0x00e9)));
    // 400 characters of two bytes each are 800 bytes. The limit of 255 is in bytes, and with 5 for
    // ".rv8p" at most 125 of them fit; the cut is made in the title, so the extension survives.
    EXPECT_LE(longName.toUtf8().size(), 255);
    EXPECT_TRUE(longName.endsWith(".rv8p"));
}

// Two drags with the same title must not share a path, or the later one would change what the
// earlier one offered.
TEST(DragOut, EachDragOffersItsOwnCopy) {
    (void)rig::app();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList offered;
    for (const char* content : {"older", "newer"}) {
        const QString source = dir.filePath(QString::fromLatin1(content));
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // The caller owns the returned data, so it is held in a unique_ptr.
        std::unique_ptr<ORVANE::OrvaneEditorMimeData> data(OrvaneEditorDragDrop::createDragData(source, "a/b:c"));
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->urls().size(), 1);
        const QString path = data->urls()[0].toLocalFile();
        EXPECT_EQ(QFileInfo(path).fileName(), QString("a_b_c.rv8p"));
        QFile copy(path);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), QByteArray(content));
        offered << path;
        // Removes the folder around the copy, not just the copy.
        QDir(QFileInfo(path).path()).removeRecursively();
    }
    EXPECT_NE(offered[0], offered[1]);
    std::string name;
    ASSERT_EQ(OrvaneEditorDragDrop::makeFileName(name), 0);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}\\.rv8p$").match(QString::fromStdString(name)).hasMatch());
}

// This platform ends a drag at once, so a drop inside the editor's own drag
// cannot be made here; what marks it is checked instead.
TEST_F(DropTest, TheEditorsOwnDragIsKnownByItsSource) {
    const QString source = file("item.rv8p");
    // The window is not a drag source until a drag has been started from it.
    EXPECT_FALSE(OrvaneEditorDragDrop::getInstance()->isEditorDragSource(window));
    EXPECT_EQ(OrvaneEditorDragDrop::getInstance()->startDragLibrary(window, source, "item"), 0);
    EXPECT_TRUE(OrvaneEditorDragDrop::getInstance()->isEditorDragSource(window));
    EXPECT_FALSE(OrvaneEditorDragDrop::getInstance()->isEditorDragSource(nullptr));
    EXPECT_TRUE(QFileInfo::exists(source)) << "dragging out moves nothing";
    EXPECT_EQ(OrvaneEditorDragDrop::getInstance()->startDragLibrary(nullptr, source, "item"), (kerr_t)0x80000000);
    // The failed start also cleared the mark left by the drag before it.
    EXPECT_FALSE(OrvaneEditorDragDrop::getInstance()->isEditorDragSource(window));
}

// A drag's copy outlives the drag (the drop target reads it), until the next
// drag: drag folders do not pile up in the temporary folder.
TEST_F(DropTest, ADragsCopyStaysUntilTheNextDrag) {
    const QString source = file("item.rv8p");
    // A temporary folder of the case's own: other programs drag too.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Notes TMPDIR when it is built, which must be before the qputenv below, and restores it on
    // leaving the test, early exits included. Unset and empty are told apart. Being declared after
    // the temporary folder, it puts the variable back before that folder is removed.
    struct PutBack {
        bool set = qEnvironmentVariableIsSet("TMPDIR");
        QByteArray value = qgetenv("TMPDIR");
        ~PutBack() { set ? (void)qputenv("TMPDIR", value) : (void)qunsetenv("TMPDIR"); }
    } putBack;
    // QDir::temp() follows TMPDIR on Unix, so from here drag folders land in the test's own
    // folder.
    qputenv("TMPDIR", temp.path().toUtf8());
    const auto dragFolders = [] {
        return QDir::temp().entryList({QStringLiteral("rv8-drag-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    };
    ASSERT_EQ(OrvaneEditorDragDrop::getInstance()->startDragLibrary(window, source, "first"), 0);
    const QStringList first = dragFolders();
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(QDir::temp().filePath(first[0] + "/first.rv8p")));
    ASSERT_EQ(OrvaneEditorDragDrop::getInstance()->startDragLibrary(window, source, "second"), 0);
    const QStringList second = dragFolders();
    // Still one folder, under a new name: starting the second drag removed the first one's.
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(second[0], first[0]);
    EXPECT_TRUE(QFileInfo::exists(QDir::temp().filePath(second[0] + "/second.rv8p")));
    EXPECT_TRUE(QFileInfo::exists(source)) << "the bank's own file stays";
}

}  // namespace
