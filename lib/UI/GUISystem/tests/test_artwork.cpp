// The program's own images: every path the code names has a row in the
// image table and an embedded image (or installed file) of the row's size;
// the drawn state forms differ the way their names say; sliced images keep
// their corners under the styled drawing; a missing image is logged once.
#include <gtest/gtest.h>


#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QResource>

#include <map>
#include <set>

#include "RigApp.h"
#include "RigDraw.h"
#include "RigLog.h"
#include "UI/GUISystem/art/gui_ArtPainter.h"
#include "UI/GUISystem/art/gui_ArtSymbols.h"
#include "UI/GUISystem/art/gui_ImageTable.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_EmbeddedImages.h"
#include "UI/GUISystem/gui_StyleCollection.h"

using namespace UIWidgets;

namespace {

const UIWidgets::ImageTable& table() { return rig::imageTable(); }

// Where the program finds an image of the table.
QImage imageOf(const ImageRow& row) {
    if (row.isResource()) return QImage(row.path);
    return QImage(QStringLiteral(RV8_RESOURCES_DIR) + row.path);
}

struct Named {
    QString text;   // the literal, up to a "<" placeholder
    bool prefix;    // built on: the rows it starts
    QString where;  // file:line
};

// Every image path literal of the program's sources (tests aside).
std::vector<Named> namedPaths() {
    // A literal's quotes, not the escaped quotes inside another literal.
    static const QRegularExpression literal(QStringLiteral("(?<!\\\\)\"((?::/|/Image/)[^\"\\\\]*)\""));
    std::vector<Named> out;
    const QDir top(QStringLiteral(RV8_SOURCE_DIR));
    for (const char* folder : {"lib", "app"}) {
        QDirIterator it(top.filePath(QLatin1String(folder)), {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.contains(QLatin1String("/tests/"))) continue;
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QList<QByteArray> lines = f.readAll().split('\n');
            for (int i = 0; i < lines.size(); ++i) {
                auto m = literal.globalMatch(QString::fromUtf8(lines[i]));
                while (m.hasNext()) {
                    QString text = m.next().captured(1);
                    // ":/" alone and "...": words about paths, not paths.
                    if (text == QLatin1String(":/") || text.contains(QLatin1String("..."))) continue;
                    const int hole = text.indexOf(QLatin1Char('<'));
                    const bool open = hole >= 0 || text.endsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char('_'));
                    if (hole >= 0) text.truncate(hole);
                    out.push_back({text, open, top.relativeFilePath(file) + ":" + QString::number(i + 1)});
                }
            }
        }
    }
    return out;
}

std::vector<const ImageRow*> rowsStarting(const QString& prefix) {
    std::vector<const ImageRow*> rows;
    for (const ImageRow& r : table().rows())
        if (r.path.startsWith(prefix)) rows.push_back(&r);
    return rows;
}

// Mean brightness of the visible pixels, weighted by their alpha.
double brightness(const QImage& image) {
    const QImage im = image.convertToFormat(QImage::Format_ARGB32);
    double sum = 0, weight = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const QRgb p = im.pixel(x, y);
            const double a = qAlpha(p) / 255.0;
            sum += a * (0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p));
            weight += a;
        }
    return weight > 0 ? sum / weight : 0;
}

bool near(QRgb a, QRgb b, int tolerance) {
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance && qAbs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

ImageRow rowOf(const QString& path, QSize size, const char* kind, ImageRow::Slicing slicing = ImageRow::SLICE_NONE,
                int first = 0) {
    ImageRow r;
    r.path = path;
    r.size = size;
    r.kind = QLatin1String(kind);
    r.slicing = slicing;
    r.first = first;
    return r;
}

class ArtworkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        (void)rig::app();
        registerEmbeddedImages();
    }
};

}  // namespace

TEST_F(ArtworkTest, TheTableIsWellFormed) {
    ASSERT_GT(table().rows().size(), 300);
    const struct {
        const char* text;
        const char* why;
    } bad[] = {
        {":/A/b 10x10 key -\n:/A/b 10x10 key -\n", "path given before on line 1"},
        {":/A/b 10 key -\n", "bad size"},
        {":/A/b 0x10 key -\n", "bad size"},
        {":/A/b 10x10 button -\n", "unknown kind"},
        {":/A/b 10x10 key 9\n", "bad slices"},
        {":/A/b 10x10 key h3:5:5\n", "bad slices"},
        {":/A/b 10x10 key - shiny\n", "unknown flag"},
        {":/A/../b 10x10 key -\n", "path must"},
        {"Image/b 10x10 key -\n", "path must"},
        {":/A/b 10x10\n", "want"},
        {":/A/b 10x10 key - \"OK\n", "not closed"},
        {":/A/b 10x10 key - \"\"\n", "empty words"},
        {":/A/b 10x10 key - \"A||B\"\n", "empty words"},
        {":/A/b 10x10 key - \"A\" \"B\"\n", "words given twice"},
        {":/A/b 10x10 key - @Play\n", "bad symbol"},
        {":/A/b 10x10 key - @play:x\n", "bad symbol"},
        {":/A/b 10x10 key - @play @stop\n", "symbol given twice"},
        {":/A/b 10x10 key - =\n", "empty colour"},
        {":/A/b 10x10 key - alpha alpha\n", "given twice"},
    };
    for (const auto& c : bad) {
        ImageTable t;
        QString error;
        EXPECT_FALSE(t.parse(c.text, "t", &error)) << c.text;
        EXPECT_TRUE(error.contains(QLatin1String(c.why))) << c.text << " -> " << error.toStdString();
        EXPECT_TRUE(t.rows().isEmpty());
    }
    ImageTable t;
    ASSERT_TRUE(t.parse("# c\n\n:/A/b  20x10 key h3:4:5 alpha\n/Image/C/d.png 8x8 meter v4\n"
                        ":/A/c 40x20 key - =red \"+48V ACTIVE|ON\" @lock\n:/A/d 90x20 background - @play:10,stop:60\n",
                        "t"));
    ASSERT_EQ(t.rows().size(), 4);
    EXPECT_EQ(t.rows()[2].text, QStringLiteral("+48V ACTIVE|ON"));
    EXPECT_EQ(t.rows()[2].symbol, QStringLiteral("lock"));
    EXPECT_EQ(t.rows()[2].colour, QStringLiteral("red"));
    EXPECT_EQ(t.rows()[3].symbol, QStringLiteral("play:10,stop:60"));
    EXPECT_EQ(t.rows()[0].slicing, ImageRow::SLICE_H3);
    EXPECT_EQ(t.rows()[0].second, 5);
    EXPECT_TRUE(t.rows()[0].alpha);
    EXPECT_EQ(t.rows()[0].line, 3);
    EXPECT_FALSE(t.rows()[1].isResource());
}

TEST_F(ArtworkTest, EveryPathTheCodeNamesHasARowAndAnImageOfItsSize) {
    const std::vector<Named> named = namedPaths();
    ASSERT_GT(named.size(), 50u) << "the source scan found too little";
    std::set<QString> covered;
    for (const Named& n : named) {
        std::vector<const ImageRow*> rows;
        if (const ImageRow* r = table().find(n.text)) rows.push_back(r);
        else if (n.prefix || !n.text.startsWith(QLatin1String("/Image/"))) rows = rowsStarting(n.text);
        // A path without a row of its own is a prefix the code builds on.
        EXPECT_FALSE(rows.empty()) << n.where.toStdString() << ": \"" << n.text.toStdString()
                                   << "\" has no row in resources/Image/images.txt";
        for (const ImageRow* r : rows) {
            covered.insert(r->path);
            const QImage image = imageOf(*r);
            EXPECT_EQ(image.size(), r->size) << n.where.toStdString() << ": " << r->path.toStdString();
        }
    }
    QStringList unnamed;
    for (const ImageRow& r : table().rows())
        if (!covered.count(r.path)) unnamed << r.path;
    if (!unnamed.isEmpty())
        printf("warning: %d table rows are named by no code yet (their screens come later):\n  %s\n",
               unnamed.size(), qPrintable(unnamed.join(QLatin1String("\n  "))));
}

TEST_F(ArtworkTest, EveryRowIsEmbeddedAsThePainterDrawsIt) {
    for (const ImageRow& row : table().rows()) {
        const QImage drawn = Art::paint(row);
        ASSERT_EQ(drawn.size(), row.size) << row.path.toStdString();
        const QByteArray png = Art::encodePng(drawn);
        EXPECT_EQ(png, Art::encodePng(Art::paint(row))) << "the same bytes every time: " << row.path.toStdString();
        const QString file = row.isResource() ? row.path : QStringLiteral(RV8_RESOURCES_DIR) + row.path;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_EQ(f.readAll(), png) << "built from an older table or painter: " << row.path.toStdString();
    }
}

// What an image shows is the table's to say, and the painter can draw it:
// every icon has a symbol or words (an empty slot of a list aside), every
// symbol and colour is in the painter's vocabulary, and no words or symbol
// sit on an image that a stretch would cut.
TEST_F(ArtworkTest, TheTableSaysWhatEveryImageShows) {
    int words = 0, symbols = 0;
    for (const ImageRow& row : table().rows()) {
        SCOPED_TRACE(row.path.toStdString());
        EXPECT_EQ(Art::checkRow(row), QString()) << "line " << row.line;
        if (row.kind == QLatin1String("icon") && !row.path.contains(QLatin1String("_blank")))
            EXPECT_FALSE(row.text.isEmpty() && row.symbol.isEmpty()) << "an icon that shows nothing";
        words += !row.text.isEmpty();
        symbols += !row.symbol.isEmpty();
    }
    EXPECT_GT(words, 150);
    EXPECT_GT(symbols, 500);
    // Checked against the painter, not only the table's spelling.
    ImageRow bad = rowOf(":/A/b", QSize(40, 20), "key");
    bad.symbol = QStringLiteral("no_such_symbol");
    EXPECT_NE(Art::checkRow(bad), QString());
    bad.symbol = QStringLiteral("play:90");
    EXPECT_NE(Art::checkRow(bad), QString()) << "placed beyond the image";
    bad.symbol.clear();
    bad.colour = QStringLiteral("mauve");
    EXPECT_NE(Art::checkRow(bad), QString());
    bad.colour.clear();
    bad.text = QStringLiteral("OK");
    bad.slicing = ImageRow::SLICE_9;
    bad.first = 6;
    EXPECT_NE(Art::checkRow(bad), QString()) << "words in a stretched middle";
    bad.slicing = ImageRow::SLICE_NONE;
    bad.kind = QStringLiteral("fadercap");
    EXPECT_NE(Art::checkRow(bad), QString());
}

// The pixels the words and symbol of a row add: the row drawn with and
// without them.
QRect contentPixels(const ImageRow& row) {
    ImageRow bare = row;
    bare.text.clear();
    // The symbols' places kept (a tab lit around its mark), their drawings not.
    QStringList places;
    for (const QString& item : row.symbol.split(QLatin1Char(','), Qt::SkipEmptyParts))
        places << QStringLiteral("none") + item.mid(item.indexOf(QLatin1Char(':')) < 0 ? item.size()
                                                                                       : item.indexOf(QLatin1Char(':')));
    bare.symbol = places.join(QLatin1Char(','));
    const QImage with = Art::paint(row), without = Art::paint(bare);
    QRect box;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (!near(with.pixel(x, y), without.pixel(x, y), 8)) box |= QRect(x, y, 1, 1);
    return box;
}

// Words and symbols are drawn in every state form and at every size the
// table holds, inside the image with a margin: none touches an edge, so
// none is clipped.
TEST_F(ArtworkTest, WordsAndSymbolsStayInsideTheirImage) {
    int checked = 0;
    for (const ImageRow& row : table().rows()) {
        if (row.text.isEmpty() && row.symbol.isEmpty()) continue;
        SCOPED_TRACE(row.path.toStdString());
        const QRect box = contentPixels(row);
        ASSERT_FALSE(box.isEmpty()) << "shows nothing of \"" << row.text.toStdString() << "\" @"
                                    << row.symbol.toStdString();
        // A lamp, a bar or a swatch is the whole image; words and the other
        // symbols keep off the edges.
        bool fills = false;
        for (const QString& item : row.symbol.split(QLatin1Char(',')))
            fills = fills || Art::symbolFillsArea(item.section(QLatin1Char(':'), 0, 0));
        if (!fills || !row.text.isEmpty())
            EXPECT_TRUE(QRect(QPoint(0, 0), row.size).adjusted(1, 1, -1, -1).contains(box))
                << "reaches the edge: " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
        ++checked;
    }
    EXPECT_GT(checked, 600);
    // The same words in a key of each size down to the smallest a key has,
    // in every state form: inside, with at least two pixels to spare.
    const char* forms[] = {"_off", "_on", "_on_handled", "_off_handled", "_disable", "_focused"};
    const QSize sizes[] = {QSize(28, 16), QSize(40, 16), QSize(53, 16), QSize(50, 27), QSize(106, 50), QSize(240, 38)};
    for (const QSize& size : sizes)
        for (const char* form : forms) {
            ImageRow row = rowOf(QStringLiteral(":/Test/key%1").arg(QLatin1String(form)), size, "key");
            row.text = QStringLiteral("INSERT OUT PATCH");
            const QRect box = contentPixels(row);
            EXPECT_FALSE(box.isEmpty()) << size.width() << "x" << size.height() << form;
            EXPECT_TRUE(QRect(QPoint(0, 0), size).adjusted(2, 2, -2, -2).contains(box))
                << size.width() << "x" << size.height() << form;
        }
}

QColor sampleFill(const QImage& image) {
    // Low on the left, inside the border, below the glow and beside the words.
    return image.pixelColor(image.width() / 12 + 3, image.height() * 3 / 4);
}

// A coloured key is lit in its colour when on and dark when off; pressed, it
// is darker again.
TEST_F(ArtworkTest, ColouredKeysLightInTheirColourWhenOn) {
    const struct {
        const char* on;
        const char* off;
        const char* colour;
    } keys[] = {
        {":/Common/Button/bt_small_on_red", ":/Common/Button/bt_small_off", "red"},
        {":/Common/Button/bt_red", ":/Common/Button/bt_off", "red"},
        {":/Common/Button/bt_green", ":/Common/Button/bt_off", "green"},
        {":/ChView/Attribute/chcolor_bt_blue", ":/ChView/Attribute/chcolor_bt_off", "blue"},
        {":/Editor/Faderbank/faderbank_bt_on_green", ":/Editor/Faderbank/faderbank_bt_off", "green"},
        {":/Editor/Faderbank/faderbank_bt_on_orange", ":/Editor/Faderbank/faderbank_bt_off", "orange"},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.on);
        const ImageRow* on = table().find(QLatin1String(k.on));
        const ImageRow* off = table().find(QLatin1String(k.off));
        ASSERT_TRUE(on && off);
        ImageRow pressed = *on;
        pressed.path += QStringLiteral("_handled");
        const QColor lit = sampleFill(Art::paint(*on)), dark = sampleFill(Art::paint(*off));
        const QColor want = Art::colourNamed(QLatin1String(k.colour));
        EXPECT_LT(qAbs(lit.hsvHue() - want.hsvHue()), 20) << lit.name().toStdString();
        EXPECT_GT(lit.hsvSaturationF(), 0.35) << lit.name().toStdString();
        EXPECT_LT(dark.valueF(), 0.3) << dark.name().toStdString();
        EXPECT_LT(dark.hsvSaturationF(), 0.3) << dark.name().toStdString();
        EXPECT_LT(sampleFill(Art::paint(pressed)).valueF(), lit.valueF() - 0.08) << "pressed is darker";
    }
    // A colour the table gives where the name gives none.
    ImageRow given = rowOf(":/Test/key_on", QSize(60, 30), "key");
    given.colour = QStringLiteral("blue");
    const QColor blue = sampleFill(Art::paint(given));
    EXPECT_GT(blue.blue(), blue.red() + 40);
}

// Per kind: a row and its state forms, drawn by the painter.
struct KindCase {
    const char* kind;
    QSize size;
    bool onLit;       // "_on" differs from "_off"
    bool focusFrame;  // "_focus" draws the frame along the top edge
};

const KindCase kKinds[] = {
    {"key", QSize(106, 52), true, true},      {"tab", QSize(58, 42), true, true},
    {"icon", QSize(32, 32), true, true},      {"background", QSize(200, 80), true, false},
    {"frame", QSize(94, 40), true, true},     {"plate", QSize(88, 76), true, true},
    {"knob", QSize(40, 40), true, true},      {"fadercap", QSize(63, 29), false, true},
    {"meter", QSize(12, 120), false, false},  {"scale", QSize(17, 120), false, false},
    {"cell", QSize(120, 40), true, true},     {"splash", QSize(320, 120), false, false},
    {"help", QSize(200, 280), false, false},
};

QImage drawn(const KindCase& c, const char* suffix) {
    ImageRow row;
    row.path = QStringLiteral(":/Test/") + QLatin1String(c.kind) + QStringLiteral("_item") + QLatin1String(suffix);
    row.size = c.size;
    row.kind = QLatin1String(c.kind);
    // An icon is the symbol the table gives it.
    if (row.kind == QLatin1String("icon")) row.symbol = QStringLiteral("lock");
    return Art::paint(row);
}

TEST_F(ArtworkTest, StateFormsOfEveryKind) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.kind);
        const QImage base = drawn(c, "");
        ASSERT_EQ(base.size(), c.size);
        EXPECT_GT(brightness(base), 0.0) << "draws something";
        if (c.onLit) {
            EXPECT_NE(drawn(c, "_on"), drawn(c, "_off"));
            EXPECT_GT(brightness(drawn(c, "_on")), brightness(drawn(c, "_off"))) << "lit is brighter";
        }
        if (QLatin1String(c.kind) != QLatin1String("splash") && QLatin1String(c.kind) != QLatin1String("help")) {
            EXPECT_LT(brightness(drawn(c, "_handled")), brightness(base) - 3) << "pressed is darker";
            EXPECT_LT(brightness(drawn(c, "_on_handled")), brightness(drawn(c, "_on")) - 3);
        }
        if (c.focusFrame) {
            const QImage focused = drawn(c, "_focus").convertToFormat(QImage::Format_ARGB32);
            const QRgb edge = focused.pixel(c.size.width() / 2, 1);
            EXPECT_TRUE(near(edge, Art::focusColour().rgba(), 40))
                << "frame colour at the top edge: " << std::hex << edge;
            EXPECT_EQ(focused, drawn(c, "_focused").convertToFormat(QImage::Format_ARGB32));
        }
        const QImage disabled = drawn(c, "_disable").convertToFormat(QImage::Format_ARGB32);
        const QImage plain = base.convertToFormat(QImage::Format_ARGB32);
        int dimmer = 0, visible = 0;
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x) {
                if (qAlpha(plain.pixel(x, y)) == 0) continue;
                ++visible;
                if (qAlpha(disabled.pixel(x, y)) < qAlpha(plain.pixel(x, y))) ++dimmer;
            }
        EXPECT_EQ(dimmer, visible) << "\"_disable\" dims every visible pixel";
    }
}

// The help screens' ground is a plain dark panel: the screens' own words
// ("Choose Help Language.", "No Help Data.", light grey) and the help
// files' pages stand on nothing that looks like a title or a text.
TEST_F(ArtworkTest, TheHelpGroundCarriesNothingOfItsOwn) {
    const ImageRow* row = table().find(QStringLiteral(":/Help/hlp_bg"));
    ASSERT_NE(row, nullptr);
    const QImage ground = Art::paint(*row).convertToFormat(QImage::Format_ARGB32);
    const QRgb fill = ground.pixel(ground.width() / 2, ground.height() / 2);
    int other = 0;
    for (int y = 1; y + 1 < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x)
            if (ground.pixel(x, y) != fill) ++other;
    EXPECT_EQ(other, 0);
    EXPECT_LT(qGray(fill), qGray(QColor("#bebebe").rgb()) / 2) << "light words read on it";
}

// A destination plate draws its port mark 13 pixels below its top and its
// category and name over it (rows 30 to 76 of the plate): the mark keeps to
// the strip above them.
TEST_F(ArtworkTest, ThePortMarkKeepsClearOfThePlatesWords) {
    const ImageRow* row = table().find(QStringLiteral(":/Common/ChNamePlate/cnp_expansion_omni"));
    ASSERT_NE(row, nullptr);
    const QImage mark = Art::paint(*row);
    int above = 0, under = 0;
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x) {
            if (qAlpha(mark.pixel(x, y)) < 32) continue;
            if (y + 13 < 30)
                ++above;
            else
                ++under;
        }
    EXPECT_GT(above, 20) << "the mark shows";
    EXPECT_EQ(under, 0) << "the mark under the plate's words";
}

TEST_F(ArtworkTest, NamedColoursAndMeterForms) {
    const struct {
        const char* path;
        QColor colour;
    } colours[] = {
        {":/Common/Button/chcolor_bt_blue", QColor(0x3b, 0x7f, 0xe0)},
        {":/Common/ChNamePlate/cnp_small_color_skyblue", QColor(0x5e, 0xc8, 0xf0)},
        {":/Common/ChNamePlate/cnp_small_color_red", QColor(0xd9, 0x45, 0x3c)},
        {":/A/none", QColor()},
    };
    for (const auto& c : colours) EXPECT_EQ(Art::stateOf(c.path).colour, c.colour) << c.path;
    // A blue lit key is blue, an unnamed one amber.
    ImageRow key = rowOf(":/Test/chcolor_bt_blue_on", QSize(40, 20), "key");
    QRgb centre = Art::paint(key).pixel(20, 15);
    EXPECT_GT(qBlue(centre), qRed(centre) + 40);
    key.path = ":/Test/bt_on";
    centre = Art::paint(key).pixel(20, 15);
    EXPECT_GT(qRed(centre), qBlue(centre) + 40);

    // Meter bars: green at the quiet end, red at the loud end; "_bg" unlit.
    const ImageRow bar = rowOf(":/Test/meter_fg", QSize(8, 100), "meter");
    const QImage lit = Art::paint(bar);
    // The most opaque pixel of a few rows (the bar is cut into segments).
    auto lampOf = [&lit](int from, int to) {
        QRgb best = 0;
        for (int y = from; y <= to; ++y)
            if (qAlpha(lit.pixel(4, y)) > qAlpha(best)) best = lit.pixel(4, y);
        return best;
    };
    const QRgb bottom = lampOf(94, 99), top = lampOf(0, 5);
    EXPECT_GT(qGreen(bottom), qRed(bottom) + 60) << "bottom green";
    EXPECT_GT(qRed(top), qGreen(top) + 60) << "top red";
    const ImageRow unlit = rowOf(":/Test/meter_bg", QSize(8, 100), "meter");
    EXPECT_LT(brightness(Art::paint(unlit)), brightness(lit) / 2);
    const ImageRow lamp = rowOf(":/Test/meter_over", QSize(31, 11), "meter");
    const QRgb o = Art::paint(lamp).pixel(15, 5);
    EXPECT_GT(qRed(o), qGreen(o) + 60) << "an over lamp is red";
    // A meter's caption is its words, light on nothing.
    ImageRow caption = rowOf(":/Test/meter_text_over", QSize(31, 11), "meter");
    caption.text = QStringLiteral("OVER");
    EXPECT_EQ(Art::checkRow(caption), QString());
    const QImage words = Art::paint(caption);
    int light = 0, red = 0;
    for (int y = 0; y < words.height(); ++y)
        for (int x = 0; x < words.width(); ++x) {
            const QRgb c = words.pixel(x, y);
            if (qAlpha(c) > 128 && qGray(c) > 150) ++light;
            if (qAlpha(c) > 128 && qRed(c) > qGreen(c) + 60) ++red;
        }
    EXPECT_GT(light, 20) << "the word shows";
    EXPECT_EQ(red, 0);
    EXPECT_GT(contentPixels(caption).width(), 20) << "the four letters across the caption";
}

TEST_F(ArtworkTest, SlicedImagesKeepTheirCornersWhenStretched) {
    std::vector<ImageRow> rows;
    for (const ImageRow& r : table().rows())
        if (r.slicing == ImageRow::SLICE_9 || r.slicing == ImageRow::SLICE_H3 || r.slicing == ImageRow::SLICE_V3)
            rows.push_back(r);
    ASSERT_GE(rows.size(), 4u);
    // And one of every kind that may be sliced, with small borders.
    for (const char* kind : {"key", "frame", "cell", "plate", "background"})
        rows.push_back(rowOf(QStringLiteral(":/Test/%1_round").arg(QLatin1String(kind)), QSize(40, 30), kind,
                             ImageRow::SLICE_9, 8));
    for (const ImageRow& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        const QPixmap source = QPixmap::fromImage(row.isResource() && table().find(row.path) ? QImage(row.path)
                                                                                              : Art::paint(row));
        ASSERT_EQ(source.size(), row.size);
        int l = 0, r = 0, t = 0, b = 0;
        QSize target = row.size * 2 + QSize(7, 5);
        if (row.slicing == ImageRow::SLICE_9) l = r = t = b = row.first;
        if (row.slicing == ImageRow::SLICE_H3) {
            l = row.first;
            r = row.second;
            t = row.size.height() / 2;
            b = row.size.height() - t;
            target.setHeight(row.size.height());
        }
        if (row.slicing == ImageRow::SLICE_V3) {
            t = row.first;
            b = row.second;
            l = row.size.width() / 2;
            r = row.size.width() - l;
            target.setWidth(row.size.width());
        }
        // Borders wider than the image: the drawing halves them, as for the
        // channel bar's 10-pixel shade with 25-pixel borders.
        l = qMin(l, row.size.width() / 2);
        r = qMin(r, row.size.width() - l);
        t = qMin(t, row.size.height() / 2);
        b = qMin(b, row.size.height() - t);
        QImage out(target, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        {
            QPainter p(&out);
            if (row.slicing == ImageRow::SLICE_H3)
                ASSERT_EQ(DrawHelper::drawImageHorizontal3Parts(p, out.rect(), source, l, r), 0);
            else if (row.slicing == ImageRow::SLICE_V3)
                ASSERT_EQ(DrawHelper::drawImageVertical3Parts(p, out.rect(), source, t, b), 0);
            else
                ASSERT_EQ(DrawHelper::drawImage9Parts(p, out.rect(), source, l, r, t, b), 0);
        }
        const QImage src = source.toImage().convertToFormat(QImage::Format_ARGB32);
        out = out.convertToFormat(QImage::Format_ARGB32);
        const QSize grow = target - row.size;
        int wrong = 0;
        for (int y = 0; y < row.size.height(); ++y)
            for (int x = 0; x < row.size.width(); ++x) {
                const bool inX = x < l || x >= row.size.width() - r;
                const bool inY = y < t || y >= row.size.height() - b;
                if (!inX || !inY) continue;  // corners only
                const int tx = x < l ? x : x + grow.width();
                const int ty = y < t ? y : y + grow.height();
                if (!near(out.pixel(tx, ty), src.pixel(x, y), 2)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "corner pixels changed by the stretch";
        // The stretched middle is the source's middle, so no seam shows.
        if (row.size.width() > l + r && row.size.height() > t + b) {
            const QRgb middle = src.pixel(l + (row.size.width() - l - r) / 2, t + (row.size.height() - t - b) / 2);
            EXPECT_TRUE(near(out.pixel(target.width() / 2, target.height() / 2), middle, 2));
        }
    }
}

// Screens repaint embedded images many times a second: decoded once, kept.
TEST_F(ArtworkTest, AnEmbeddedImageIsDecodedOnceAndKept) {
    StyleCollection& images = StyleCollection::getInstance();
    QPixmap first, second;
    const QPixmap* kept = images.getImage(first, ":/Common/Pan/pan_knob_center");
    ASSERT_FALSE(kept->isNull());
    EXPECT_NE(kept, &first);
    EXPECT_EQ(images.getImage(second, ":/Common/Pan/pan_knob_center"), kept);
}

// Another colour tone registers its pictures over the ones painted so far.
TEST_F(ArtworkTest, PicturesRegisteredOverKeptOnesShowOnceTheKeptOnesAreDropped) {
    StyleCollection& images = StyleCollection::getInstance();
    const QString path = QStringLiteral(":/Artwork/Tone/plate");
    auto filled = [](QColor colour) {
        QImage i(QSize(4, 4), QImage::Format_ARGB32);
        i.fill(colour);
        return i;
    };
    // Nothing of an earlier run is kept: its blue picture was decoded last.
    images.forgetEmbeddedImages();
    const uchar* first = rig::registerImageTree({{path, filled(Qt::red)}});
    ASSERT_NE(first, nullptr);
    QPixmap scratch;
    EXPECT_EQ(images.getImage(scratch, path)->toImage().pixelColor(1, 1), QColor(Qt::red));
    ASSERT_TRUE(QResource::unregisterResource(first));
    const uchar* second = rig::registerImageTree({{path, filled(Qt::blue)}});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(images.getImage(scratch, path)->toImage().pixelColor(1, 1), QColor(Qt::red)) << "kept";
    images.forgetEmbeddedImages();
    EXPECT_EQ(images.getImage(scratch, path)->toImage().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_TRUE(QResource::unregisterResource(second));
    images.forgetEmbeddedImages();
}

TEST_F(ArtworkTest, AMissingImageIsLoggedOncePerPath) {
    rig::LogCapture log;
    QPixmap scratch;
    StyleCollection& images = StyleCollection::getInstance();
    // Once per path for the process: each run of the case misses paths of
    // its own.
    static int run = 0;
    const QString missing = QStringLiteral(":/Artwork/Missing/%1/").arg(++run);
    EXPECT_TRUE(images.getImage(scratch, missing + "one")->isNull());
    EXPECT_TRUE(images.getImage(scratch, missing + "one")->isNull());
    EXPECT_TRUE(images.pixmap(missing + "two").isNull());
    EXPECT_FALSE(images.getImage(scratch, ":/GEQ/GEQ_knob")->isNull());
    ASSERT_EQ(images.addImage(missing + "registered", true), 0);
    EXPECT_TRUE(images.getImage(scratch, missing + "registered")->isNull());
    EXPECT_TRUE(images.getImage(scratch, missing + "registered")->isNull());
    std::vector<std::string> warnings;
    for (const std::string& l : log.lines())
        if (l.find("[W]") != std::string::npos) warnings.push_back(l);
    ASSERT_EQ(warnings.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const std::string path = (missing + (i == 0 ? "one" : i == 1 ? "two" : "registered")).toStdString();
        EXPECT_NE(warnings[i].find(path), std::string::npos) << warnings[i];
    }
}
