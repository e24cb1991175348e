// Names typed on the storage and recorder entry pages, and file names as
// the recorder board reports them. Any bytes: a board's name with a dot
// splits into a base and a suffix that rejoin to it; whatever text goes
// through the pages' trimming, what reaches a file list (as the C text of
// its UTF-8 bytes) is never empty and never begins with "." — a folder or
// file name also never ends in a dot or white space.
//
// Input: a mode byte (0 board name, 1 save-as name, 2 rename or folder
// name, 3 recorder name with a suffix), then the text's bytes.
#include <stdint.h>
#include <string.h>

#include <QString>

#include "OrvaneGUI/Keyboard/View_KeyboardRecorder.h"
#include "OrvaneGUI/Keyboard/View_KeyboardSaveLoad.h"

#include "fuzz_byte_reader.h"

namespace {

using fuzzinput::check;
using ORVANE::View_KeyboardRecorder;
using ORVANE::View_KeyboardSaveLoad;

// What a file list receives: the C text of the name's UTF-8 bytes.
void namesFuzzListed(const QString& name) {
    if (name.isEmpty()) return;  // refused before any list is asked
    const QByteArray bytes = name.toUtf8();
    check(strlen(bytes.constData()) == (size_t)bytes.size());
    check(bytes.size() > 0 && bytes[0] != '.');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, (int)size - 1);
    switch (data[0] % 4) {
        case 0: {
            QString base, suffix;
            View_KeyboardRecorder::splitFileName(text, base, suffix);
            check(text.contains(QLatin1Char('.')) ? base + QLatin1Char('.') + suffix == text
                                                  : base == text && suffix.isEmpty());
            check(!suffix.contains(QLatin1Char('.')));
            break;
        }
        case 1: {
            const QString name = View_KeyboardSaveLoad::projectName(text);
            namesFuzzListed(name);
            check(name.isEmpty() || !name[0].isSpace());
            break;
        }
        case 2: {
            const QString name = View_KeyboardSaveLoad::entryName(text);
            namesFuzzListed(name);
            check(name.isEmpty() || (!name[0].isSpace() && !name.endsWith(QLatin1Char('.')) &&
                                     !name[name.size() - 1].isSpace()));
            break;
        }
        default: {
            // A rename keeps the suffix of the board's name.
            const QString name = View_KeyboardRecorder::enteredName(text);
            namesFuzzListed(name);
            if (!name.isEmpty()) namesFuzzListed(name + QStringLiteral(".wav"));
            break;
        }
    }
    return 0;
}
