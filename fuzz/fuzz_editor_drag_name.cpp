// The desktop's file name for a library item dragged out of the editor. The
// titles come with library files from outside; whatever they hold, the name
// must stay one file name in the drag's folder and end in ".rv8p".
#include <stdint.h>
#include <stdlib.h>

#include <QString>

#include <string>

#include "OrvaneEditorDragDrop.h"

static void check(bool ok) {
    if (!ok) abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (data == nullptr || size > 4096) return 0;
    // Both readings a title can arrive in: UTF-8 bytes and raw UTF-16 units.
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const QString titles[2] = {
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size)),
        QString::fromUtf16(units.data(), static_cast<int>(units.size())),
    };
    for (const QString& title : titles) {
        const QString name = ORVANE::OrvaneEditorDragDrop::dragFileName(title);
        const QByteArray bytes = name.toUtf8();
        check(name.endsWith(QLatin1String(".rv8p")));
        check(bytes.size() <= 255);
        check(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')));
        check(!bytes.contains('\0'));
        for (QChar c : name) check(c.unicode() >= 0x20 && c.unicode() != 0x7f);
        check(name != QLatin1String(".") && name != QLatin1String(".."));
        // What reaches the file system is what was checked.
        check(QString::fromUtf8(bytes) == name);
    }
    return 0;
}
