// Bookmark texts travel in projects and by sync. Any text decodes to a
// status (0 or 0x80000000) without crashing; and a bookmark encoded from
// parts the format can carry (a title without ":", a non-empty view name
// without ":" and "&", keys and values without ":", "&" and "=") decodes to
// the same parts, values that QString::toInt takes coming back as int.
//
// Input: the whole text is decoded; then, split at line feeds, it gives the
// title, the view name and key/value pairs, cleaned of what they may not hold.
#include <stdint.h>
#include <stdlib.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "OrvaneGUI/OrvaneGUIHelper.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

QString clean(QString s, const char* forbidden) {
    for (const char* c = forbidden; *c; ++c) s.remove(QLatin1Char(*c));
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), (int)size);
    QString title, view;
    QMap<QString, QVariant> options;
    const kerr_t r = ORVANE::OrvaneGUIHelper::decodeBookmarkInfo(title, view, options, text);
    check(r == 0 || r == (kerr_t)0x80000000);

    const QStringList parts = text.split(QLatin1Char('\n'));
    const QString t = clean(parts.value(0), ":");
    QString v = clean(parts.value(1), ":&");
    if (v.isEmpty()) v = QStringLiteral("V");
    QMap<QString, QVariant> in;
    for (int i = 2; i + 1 < parts.size(); i += 2)
        in.insert(clean(parts[i], ":&="), clean(parts[i + 1], ":&="));
    QString encoded;
    check(ORVANE::OrvaneGUIHelper::encodeBookmarkInfo(encoded, t, v, in) == 0);
    QString t2, v2;
    QMap<QString, QVariant> out;
    check(ORVANE::OrvaneGUIHelper::decodeBookmarkInfo(t2, v2, out, encoded) == 0);
    check(t2 == t && v2 == v && out.size() == in.size());
    for (auto it = in.constBegin(); it != in.constEnd(); ++it) {
        const QString value = it.value().toString();
        bool isInt = false;
        const int n = value.toInt(&isInt, 10);
        const QVariant got = out.value(it.key());
        if (isInt)
            check(got.type() == QVariant::Int && got.toInt() == n);
        else
            check(got.type() == QVariant::String && got.toString() == value);
    }
    return 0;
}
