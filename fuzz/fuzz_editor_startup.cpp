// Outside input of the editor's start-up: "RV8Editor.ini" bytes through the
// settings' load and store, or the command line (NUL-separated arguments)
// through the argument parser. The first byte chooses which; every run must
// end with sane values, never a crash.
#include <stdint.h>
#include <stdio.h>

#include <QDir>
#include <QString>

#include <string>
#include <vector>

#include "OrvaneApplication.h"
#include "OrvaneEditorSetting.h"
#include "fuzz_sandbox.h"

namespace {

void settings(const uint8_t* data, size_t size) {
    static unsigned long run = 0;
    const std::string& dir = fuzzsandbox::folder("fuzz-editor");
    (void)QDir().mkpath(QString::fromStdString(dir + "/storage"));
    // The settings class caches files by path: each run its own file.
    const std::string path = dir + "/RV8Editor-" + std::to_string(run++) + ".ini";
    fuzzsandbox::writeInput(path, data, size);
    {
        ORVANE::OrvaneEditorSetting s(QString::fromStdString(path), QString::fromStdString(dir + "/storage"),
                                      QString());
        const int type = s.m_MixerType;
        if (type != 0 && type != 5 && type != 6) abort();
        (void)s.store();
        s.sync();
    }
    remove(path.c_str());
}

void arguments(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    QString dir;
    const QString path = ORVANE::projectPathOfArguments(static_cast<int>(args.size()), argv.data(), &dir);
    if (!path.isEmpty() && args.size() < 2) abort();
    (void)ORVANE::isProjectFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (data[0] & 1)
        arguments(data + 1, size - 1);
    else
        settings(data + 1, size - 1);
    return 0;
}
