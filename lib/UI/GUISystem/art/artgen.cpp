// The image generator the build runs: draws every row of the image table
// (the look: gui_ArtPainter.cpp) and writes
//   <qrc dir>/images.qrc and <qrc dir>/png/<path>.png for the ":/..." rows,
//   <data dir>/Image/<path> for the "/Image/..." rows (the system data
//   folder's "Resources").
// A file whose bytes are already right is left alone, so an unchanged image
// keeps its time stamp. Exit code 0, or 1 with a message on stderr (also
// for a row the painter cannot draw as given: an unknown symbol or colour,
// words on an image a stretch would cut).
//
//   rv8_artgen TABLE QRC_DIR DATA_DIR
#include <stdio.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include "UI/GUISystem/art/gui_ArtPainter.h"
#include "UI/GUISystem/art/gui_ArtWords.h"
#include "UI/GUISystem/art/gui_ImageTable.h"

using namespace UIWidgets;

namespace {

bool writeIfChanged(const QString& file, const QByteArray& bytes) {
    QFile old(file);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes) return true;
    old.close();
    if (!QDir().mkpath(QFileInfo(file).path())) return false;
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s TABLE QRC_DIR DATA_DIR\n", argv[0]);
        return 1;
    }
    // The font engine behind the words needs a GUI application; no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString tableFile = QString::fromLocal8Bit(argv[1]);
    const QDir qrcDir(QString::fromLocal8Bit(argv[2]));
    const QDir dataDir(QString::fromLocal8Bit(argv[3]));
    ImageTable table;
    QString error;
    if (!table.read(tableFile, &error)) {
        fprintf(stderr, "rv8_artgen: %s\n", qPrintable(error));
        return 1;
    }
    bool drawable = true;
    for (const ImageRow& row : table.rows()) {
        const QString why = Art::checkRow(row);
        if (!why.isEmpty()) {
            fprintf(stderr, "rv8_artgen: %s:%d: %s\n", qPrintable(tableFile), row.line, qPrintable(why));
            drawable = false;
        }
    }
    if (!drawable) return 1;
    QByteArray qrc("<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n");
    int written = 0;
    for (const ImageRow& row : table.rows()) {
        const QByteArray png = Art::encodePng(Art::paint(row));
        QString target;
        if (row.isResource()) {
            const QString rel = QStringLiteral("png/") + row.path.mid(2) + QStringLiteral(".png");
            target = qrcDir.filePath(rel);
            qrc += "  <file alias=\"" + xmlEscaped(row.path.mid(2)).toUtf8() + "\">" + xmlEscaped(rel).toUtf8() +
                   "</file>\n";
        } else {
            target = dataDir.filePath(row.path.mid(1));
        }
        if (png.isEmpty() || !writeIfChanged(target, png)) {
            fprintf(stderr, "rv8_artgen: %s:%d: cannot write %s\n", qPrintable(tableFile), row.line,
                    qPrintable(target));
            return 1;
        }
        ++written;
    }
    qrc += "</qresource>\n</RCC>\n";
    // Always written: the build takes its time as the time of the whole run.
    QFile f(qrcDir.filePath(QStringLiteral("images.qrc")));
    if (!QDir().mkpath(qrcDir.path()) || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(qrc) != qrc.size()) {
        fprintf(stderr, "rv8_artgen: cannot write %s\n", qPrintable(f.fileName()));
        return 1;
    }
    const QString font = Art::wordFontFile();
    printf("rv8_artgen: %d images, words in %s\n", written,
           font.isEmpty() ? "Qt's default face" : qPrintable(QFileInfo(font).fileName()));
    return 0;
}
