// Any bytes as a storage path for the file list's normaliser (paths come
// from the storage and from typed names): the result keeps no empty or "."
// part, stays absolute exactly when the input was, and normalising it again
// changes nothing.
#include <stdint.h>
#include <stdlib.h>

#include <QString>
#include <QStringList>

#include "OrvaneGUI/Common/FileItemCacheList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString in = QString::fromUtf8(reinterpret_cast<const char*>(data), (int)size);
    const QString out = ORVANE::FileItemCacheList::formatPath(in);
    if (ORVANE::FileItemCacheList::formatPath(out) != out) abort();
    if (out.isEmpty()) return 0;
    const bool absolute = !in.isEmpty() && in[0] == QLatin1Char('/');
    if ((out[0] == QLatin1Char('/')) != absolute) abort();
    QStringList parts;
    (void)ORVANE::FileItemCacheList::splitString(parts, absolute ? out.mid(1) : out, QStringLiteral("/"));
    for (const QString& p : parts)
        if (p.isEmpty() || p == QLatin1String(".")) abort();
    return 0;
}
