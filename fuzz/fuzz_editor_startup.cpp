// Outside input of the editor's start-up: "RV8Editor.ini" bytes through the
// settings' load and store, the command line (NUL-separated arguments)
// through the argument parser, or a line of the test-control socket (its
// parameter, view, tap, widget and event commands included). The
// first byte chooses which; every run must end with sane values, never a
// crash.
#include <stdint.h>
#include <stdio.h>

#include <QDir>
#include <QString>

#include <string>
#include <vector>

#include "OrvaneApplication.h"
#include "OrvaneEditorSetting.h"
#include "OrvaneTestControl.h"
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

void controlLine(const uint8_t* data, size_t size) {
    const QByteArray line(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const ORVANE::ControlCommand c = ORVANE::parseControlLine(line);
    if (c.name.contains(' ') || c.name.size() + c.argument.size() > line.size()) abort();
    // No application object: "quit" is only answered.
    ORVANE::OrvaneTestControl control([](const QByteArray&, QByteArray& value) {
        value = "0";
        return true;
    });
    // The parameter commands over one text and one number parameter, read
    // and written the way the editor converts them.
    static KVariant text("en1", 3), number(0);
    auto pick = [](const QByteArray& address) -> KVariant* {
        return address == "/t:0" ? &text : address == "/n:0" ? &number : nullptr;
    };
    control.setModelAccess(
        [pick](const QByteArray& address, QByteArray& value) {
            KVariant* v = pick(address);
            return v != nullptr && ORVANE::modelValueText(*v, value);
        },
        [pick](const QByteArray& address, const QByteArray& value, QByteArray& error) {
            KVariant* v = pick(address);
            KVariant parsed;
            if (v == nullptr || !ORVANE::modelValueFromText(*v, value, parsed)) {
                error = "refused";
                return false;
            }
            if (parsed.getType() != v->getType()) abort();
            *v = parsed;
            return true;
        });
    control.setViewLister([] { return QList<QByteArray>{"View_ToolBar"}; });
    // No widgets without an application: the view commands find no view.
    control.setViewFinder([](const QByteArray&) -> QWidget* { return nullptr; });
    control.setEventLister([line] { return QList<QByteArray>{line}; });
    const QByteArray answer = control.answer(line);
    if (answer.isEmpty() || answer.contains('\n') || answer.contains('\r')) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    switch (data[0] % 3) {
        case 0:
            settings(data + 1, size - 1);
            break;
        case 1:
            arguments(data + 1, size - 1);
            break;
        default:
            controlLine(data + 1, size - 1);
            break;
    }
    return 0;
}
