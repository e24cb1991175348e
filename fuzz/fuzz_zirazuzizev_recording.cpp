// Recordings from outside: a contents file and an event list file through
// the event table's loader, and event lines written and read back.
//
// Input: the contents file's bytes, a NUL, the event list file's bytes, a
// NUL, then the bytes of one event (kind, time, value) for the round trip.
// Nothing may crash; no file outside the recording's folder is taken, though
// one lies beside it; when the event list is plain UTF-8 text, every line
// the line reader accepts is loaded, in order, and no other; a written line
// reads back as the same event, and is as long as its length without it.
#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "ZiraZuzIzev/MMSEvent.h"
#include "ZiraZuzIzev/MMSEventTableModel.h"
#include "fuzz_sandbox.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    // Up to the next NUL (consumed), or to the end.
    std::string part() {
        size_t end = at;
        while (end < size && data[end] != 0) ++end;
        std::string out(reinterpret_cast<const char*>(data + at), end - at);
        at = end < size ? end + 1 : end;
        return out;
    }
    uint64_t bits(int bytes) {
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | (at < size ? data[at++] : 0);
        return v;
    }
    std::string rest() {
        std::string out(reinterpret_cast<const char*>(data + at), size - at);
        at = size;
        return out;
    }
};

// The folder itself counts (a name "." gives it, and it is no file to read).
bool inside(const QFileInfo& file, const QString& folder) {
    if (file.filePath().isEmpty()) return true;
    const QString path = QDir::cleanPath(file.absoluteFilePath());
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// Plain text: valid UTF-8 (it survives a decode and encode unchanged), no
// byte-order mark, no NUL and no carriage return.
bool plainText(const std::string& bytes) {
    if (bytes.find('\0') != std::string::npos || bytes.find('\r') != std::string::npos) return false;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return false;
    return QString::fromUtf8(bytes.data(), (int)bytes.size()).toUtf8() == QByteArray(bytes.data(), (int)bytes.size());
}

bool sameValue(const KVariant& a, const KVariant& b) {
    if (a.getType() != b.getType()) return false;
    if (a.getType() == 3) {
        const float x = a.toFloat(), y = b.toFloat();
        if (isnan(x) || isnan(y)) return isnan(x) && isnan(y);
        uint32_t bx, by;
        memcpy(&bx, &x, 4);
        memcpy(&by, &y, 4);
        return bx == by;
    }
    return a == b;
}

void roundTrip(Reader& in) {
    UI::MMSEvent event;
    const int kind = (int)(in.bits(1) % 4);
    event.time = (qint64)in.bits(8);
    event.address = QStringLiteral("/Test/DCA:1/Fader:0/Level:0");
    switch (kind) {
        case 0: event.value = KVariant((int)(uint32_t)in.bits(4)); break;
        case 1: event.value = KVariant((unsigned int)in.bits(4)); break;
        case 2: {
            // A stored text is UTF-8 up to its NUL, under 1024 bytes.
            QByteArray text = QString::fromUtf8(in.rest().c_str()).toUtf8().left(1000);
            while (!text.isEmpty() && (uint8_t)text.back() >= 0x80) text.chop(1);  // a cut character
            event.value.setString(text.constData(), (unsigned int)text.size());
            break;
        }
        default: {
            const uint32_t b = (uint32_t)in.bits(4);
            float f;
            memcpy(&f, &b, 4);
            event.value = KVariant(f);
            break;
        }
    }
    kerr_t status = 0;
    const QString line = UI::MMSEvent::toCSVLine(event, status);
    const bool breaks = kind == 2 && strpbrk(event.value.toString(), "\r\n") != nullptr;
    if (breaks) {
        kerr_t measured = 0;
        if (status == 0 || !line.isEmpty() || UI::MMSEvent::csvLineLength(event, measured) != 0 || measured == 0)
            abort();
        return;
    }
    if (status != 0) abort();
    kerr_t measured = 1;
    if (UI::MMSEvent::csvLineLength(event, measured) != line.size() || measured != 0) abort();
    const UI::MMSEvent back = UI::MMSEvent::fromCSVLine(line, status);
    if (status != 0 || back.time != event.time || back.address != event.address || !sameValue(back.value, event.value) ||
        back.isErrorLog || back.isExecError)
        abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& sandbox = fuzzsandbox::folder("zzi-recording-fuzz");
    const std::string folder = sandbox + "/take";
    static const bool prepared = [&] {
        mkdir(folder.c_str(), 0700);
        mkdir((folder + "/sub").c_str(), 0700);
        // What a name that leaves the folder would find.
        const std::string outside = "1,/Test/S8:0,0,1\n2,/Test/S8:0,0,2\n";
        fuzzsandbox::writeInput(sandbox + "/outside.csv", reinterpret_cast<const uint8_t*>(outside.data()),
                                outside.size());
        fuzzsandbox::writeInput(sandbox + "/take.csv", reinterpret_cast<const uint8_t*>(outside.data()),
                                outside.size());
        return true;
    }();
    (void)prepared;

    Reader in{data, size};
    const std::string contents = in.part();
    const std::string list = in.part();
    const std::string cnt = folder + "/take.cnt", csv = folder + "/take.csv";
    fuzzsandbox::writeInput(cnt, reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
    fuzzsandbox::writeInput(csv, reinterpret_cast<const uint8_t*>(list.data()), list.size());

    UI::MMSEventTableModel table(nullptr, nullptr);
    table.loadContentsFile(QFileInfo(QString::fromStdString(cnt)));
    const QString base = QString::fromStdString(folder);
    if (!inside(table.getMMSEventListFileInfo(), base) || !inside(table.getSnapshotFileInfo(), base)) abort();

    const QFileInfo loaded = table.getMMSEventListFileInfo();
    if (loaded.fileName().isEmpty() || !loaded.isFile()) {
        if (table.getNumMMSEvents() != 0) abort();
    } else if (loaded.canonicalFilePath() == QFileInfo(QString::fromStdString(csv)).canonicalFilePath() &&
               plainText(list)) {
        // Every accepted line, in order, and nothing else.
        QStringList lines = QString::fromUtf8(list.data(), (int)list.size()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        int row = 0;
        for (const QString& l : lines) {
            kerr_t status = 0;
            const UI::MMSEvent e = UI::MMSEvent::fromCSVLine(l, status);
            if (status != 0) continue;
            if (row >= table.getNumMMSEvents()) abort();
            const QModelIndex address = table.index(row, 2);
            if (table.data(address).toString() != e.address) abort();
            ++row;
        }
        if (row != table.getNumMMSEvents()) abort();
    }
    roundTrip(in);
    return 0;
}
