// Any bytes as a project file unpacked by the file manager's extraction.
// Whatever the container holds, the call ends with a status, writes nothing
// outside its destination folder, and leaves no work folder behind.
#include <dirent.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <string>

#include "FileManager/OrvaneEditorProjectFile.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/tests/console_rig.h"
#include "fuzz_sandbox.h"

static void check(bool ok) {
    if (!ok) abort();
}

// The names directly inside a folder, sorted.
static QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

static std::string& privateTempFolder() {
    static std::string folder;
    return folder;
}

static void removePrivateTempFolder() { fuzzsandbox::removeTree(privateTempFolder()); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (data == nullptr || size > (1u << 20)) return 0;
    const std::string& root = fuzzsandbox::folder("editor_fm_extract");
    const QString base = QString::fromStdString(root);
    fuzzsandbox::removeTree(root + "/in");
    fuzzsandbox::removeTree(root + "/out");
    check(QDir().mkpath(base + "/in") && QDir().mkpath(base + "/out"));
    fuzzsandbox::writeInput(root + "/in/Show.rv8f", data, size);
    // The work folders go to a temporary folder of this run's own: in the
    // shared one, other programs' work folders come and go meanwhile.
    static const bool privateTemp = [&] {
        privateTempFolder() = root + ".tmp";
        atexit(removePrivateTempFolder);
        return QDir().mkpath(QString::fromStdString(privateTempFolder())) &&
               setenv("TMPDIR", privateTempFolder().c_str(), 1) == 0;
    }();
    check(privateTemp);
    const QString temp = QDir::tempPath();
    check(temp == base + ".tmp");
    QStringList workBefore = QDir(temp).entryList({"ProjectFile-*"}, QDir::Dirs | QDir::Hidden);

    // The console family's descriptors, for the project information and the
    // titles inside the bank files.
    static consolerig::Console<consolerig::MixerIdentity> console;
    static MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::OrvaneEditorProjectFile project;
    const std::string in = root + "/in";
    check(project.initialize(fields, in.c_str()) >= 0);
    const kerr_t result = project.extractProjectFile("Show.rv8f", (root + "/out").c_str(), nullptr, nullptr);
    check(result == 0 || (result & 0x80000000u) != 0);

    // Only the input stays beside the destination; the destination holds
    // bank folders only; no work folder is left.
    check(entriesOf(base) == QStringList({"in", "out"}));
    check(entriesOf(base + "/in") == QStringList({"Show.rv8f"}));
    for (const QString& top : entriesOf(base + "/out")) check(top == "Scene" || top == "Library");
    QDirIterator it(base + "/out", QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        check(!entry.isSymLink());
        check(entry.absoluteFilePath().startsWith(base + "/out/"));
    }
    check(QDir(temp).entryList({"ProjectFile-*"}, QDir::Dirs | QDir::Hidden) == workBefore);
    return 0;
}
