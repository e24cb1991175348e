// Storage paths and typed folder names, as the file list meets them. The
// input's first line is a path for the list's normaliser: the result keeps
// no empty or "." part, stays absolute exactly when the input was,
// normalising it again changes nothing, and the store's own normaliser
// gives the same text. Each further line is a folder to enter, one after
// another, in a storage folder of the sandbox (folders, a file, a hidden
// folder, links that lead out of it, to a folder in it and to itself): the
// current folder never leaves the storage folder, by its text or by where
// its links lead, and its text is always a normalised one.
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include <QString>
#include <QStringList>

#include "FileCache/VDir.h"
#include "OrvaneGUI/Common/FileItemCacheList.h"
#include "klib/klib_cfg.h"
#include "klib/tests/klib_quiet_log.h"
#include "fuzz_byte_reader.h"
#include "fuzz_sandbox.h"

using fuzzinput::check;

namespace {

struct FilePathWorld {
    FilePathWorld() {
        (void)KLIB::SetLogBackend(&quiet);
        const std::string& dir = fuzzsandbox::folder("rv8-file-path");
        base = dir + "/store";
        for (const char* folder : {"/store", "/store/a", "/store/a/b", "/store/a/b/c", "/store/a/.hidden",
                                   "/store/x y", "/outside"})
            check(mkdir((dir + folder).c_str(), 0700) == 0);
        fuzzsandbox::writeInput(base + "/a/file.txt", nullptr, 0);
        check(symlink("../outside", (base + "/out").c_str()) == 0);
        check(symlink("/", (base + "/a/root").c_str()) == 0);
        check(symlink("a/b", (base + "/in").c_str()) == 0);
        check(symlink(".", (base + "/a/self").c_str()) == 0);
        char real[PATH_MAX];
        check(realpath(base.c_str(), real) != nullptr);
        realBase = real;
    }
    klibtest::QuietLog quiet;
    std::string base, realBase;
};

bool within(const std::string& path, const std::string& folder) {
    return path == folder || path.compare(0, folder.size() + 1, folder + "/") == 0;
}

void checkNormalised(const QString& in) {
    const QString out = ORVANE::FileItemCacheList::formatPath(in);
    check(ORVANE::FileItemCacheList::formatPath(out) == out);
    // The store's normaliser agrees on the same text.
    check(FILECACHE::VDir::formatPath(in.toUtf8().toStdString()) == out.toUtf8().toStdString());
    if (out.isEmpty()) return;
    const bool absolute = !in.isEmpty() && in[0] == QLatin1Char('/');
    check((out[0] == QLatin1Char('/')) == absolute);
    QStringList parts;
    (void)ORVANE::FileItemCacheList::splitString(parts, absolute ? out.mid(1) : out, QStringLiteral("/"));
    for (const QString& p : parts) check(!p.isEmpty() && p != QLatin1String("."));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FilePathWorld world;
    if (size > 4096) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t firstLine = input.find('\n');
    checkNormalised(QString::fromUtf8(input.data(), (int)(firstLine == std::string::npos ? size : firstLine)));
    if (firstLine == std::string::npos) return 0;

    FILECACHE::VDir dir(false);
    check(dir.setBasePath(world.base.c_str(), 64) == 0);
    const std::string base = dir.basePath();
    for (size_t at = firstLine + 1, steps = 0; at <= size && steps < 16; ++steps) {
        size_t end = input.find('\n', at);
        if (end == std::string::npos) end = size;
        // A typed name ends at its first zero byte.
        const std::string target = input.substr(at, end - at).c_str();
        (void)dir.chDir(target.c_str(), (steps & 1) != 0);
        const std::string& current = dir.currentDir();
        check(within(current, base));
        check(FILECACHE::VDir::formatPath(current) == current);
        check(ORVANE::FileItemCacheList::formatPath(QString::fromStdString(current)).toStdString() == current);
        char real[PATH_MAX];
        check(realpath(current.c_str(), real) != nullptr && within(real, world.realBase));
        at = end + 1;
    }
    return 0;
}
