// Bytes from outside dropped onto the monitoring list as a model node
// ("tal5000/modelnode"). The address decision dialog opens only for the
// model tree's three texts naming the model and a node path of as many
// levels as they say; only then are rows added, each one of the model's
// parameters.
#include <stdint.h>

#include <QDataStream>
#include <QMimeData>

#include "fuzz_mmsexplorer_doubles.h"

using namespace fuzzexplorer;

// Qt's font and bus libraries keep what they cache to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1024) return 0;
    World& w = world();
    w.list->clear();
    const int opened = w.dialogs.opened;
    const QByteArray bytes(reinterpret_cast<const char*>(data), (int)size);
    QMimeData mime;
    mime.setData(QStringLiteral("tal5000/modelnode"), bytes);
    QDropEvent event(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    w.list->drop(&event);

    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_6);
    QString model, path, levels;
    in >> model >> path >> levels;
    bool number = false;
    const unsigned int count = levels.toUInt(&number);
    const bool askable = in.status() == QDataStream::Ok && model == QLatin1String("M") && count > 0 &&
                         (unsigned int)path.split(QLatin1Char('/')).size() == count;
    const QStringList added = rows(*w.list);
    if (!askable) check(w.dialogs.opened == opened && added.isEmpty());
    check(w.dialogs.opened - opened <= 1);
    check(added.size() <= 1);  // accepted at its start values: one element
    for (const QString& row : added) {
        check(row.startsWith(QLatin1String("/M/")));
        check(!parameterOf(row.mid(3).toStdString()).empty());
    }
    return 0;
}
