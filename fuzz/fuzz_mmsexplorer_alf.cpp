// A list file from outside read into the monitoring list: every line that
// names the model and one of its parameters adds that parameter's row, in
// order, and nothing else does; a last line of nothing but "/" ends the
// reading; no dialog opens.
#include <stdint.h>

#include <QBuffer>

#include "fuzz_mmsexplorer_doubles.h"

using namespace fuzzexplorer;

namespace {

// The rows the lines ask for, as the list file's format reads.
QStringList expected(const QByteArray& bytes, bool* complete) {
    QStringList out;
    *complete = true;
    int at = 0;
    while (at < bytes.size()) {
        int end = bytes.indexOf('\n', at);
        end = end < 0 ? bytes.size() : end + 1;
        QByteArray line = bytes.mid(at, end - at);
        at = end;
        const int nul = line.indexOf('\0');
        if (nul >= 0) line.truncate(nul);
        const QString text = QString::fromUtf8(line);
        int first = 0;
        while (first < text.size() && text[first] == QLatin1Char('/')) ++first;
        if (first == text.size()) {
            *complete = false;
            break;
        }
        const int slash = text.indexOf(QLatin1Char('/'), first);
        if (slash < 0 || text.mid(first, slash - first) != QLatin1String("M")) continue;
        const std::string parameter = parameterOf(text.mid(slash + 1).toUtf8().toStdString());
        if (!parameter.empty()) out << QString::fromStdString("/M/" + parameter);
    }
    return out;
}

}  // namespace

// Qt's font and bus libraries keep what they cache to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    World& w = world();
    w.list->clear();
    const int opened = w.dialogs.opened;
    QByteArray bytes(reinterpret_cast<const char*>(data), (int)size);
    QBuffer file(&bytes);
    check(file.open(QIODevice::ReadOnly));
    const bool complete = w.list->readListFile(file);
    bool wanted = true;
    check(rows(*w.list) == expected(bytes, &wanted));
    check(complete == wanted);
    check(w.dialogs.opened == opened);
    return 0;
}
