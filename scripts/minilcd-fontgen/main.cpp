// Writes the glyph tables of the mini-LCD's built-in fonts (lib/MiniLcd/lcd_fonts_*.cpp).
//
//   minilcd-fontgen [--compare] [--list-blanks] [--mplus DIR] [--bitmaps DIR] [--sheets DIR] OUTDIR
//
// The small Mixer fonts, the half-width katakana and the symbols the M+
// faces lack are hand-drawn PBM sheets (sheets/*.pbm). The mplus_h12r and
// mplus_h12b fonts and the Shift-JIS (NGM) fonts take the glyphs of the M+
// bitmap faces of xfonts-mplus drawn for their sizes (the 12-dot "hlv" and
// the 10-dot "gothic" faces), pixel for pixel with the face's cell on the
// font's box; what a bitmap face does not hold comes from the sheets and
// then from the M+ outline faces of fonts-mplus rasterised one bit deep with
// full hinting (mplus_h12bt, a condensed bold with no bitmap face, wholly).
// Shift-JIS codes of JIS X 0208 (and of the NEC row 13 the gothic face
// carries) find their bitmap by the JIS code; others become characters
// through klib_sjis2unicode and find a bitmap of the same character, the
// half-width katakana 0xA1..0xDF through U+FF61..U+FF9F. With --compare
// nothing is written: the exit status is 1 when a committed table differs.
// --list-blanks prints every code that still has no glyph, with its character.
// Exit status 77: the M+ faces (outline or bitmap) are not installed.
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "klib/klib_sjis.h"

namespace {

// ---- ink --------------------------------------------------------------------

// Pixels of one character relative to the pen: x right of it, y relative to
// the baseline row (negative upwards).
struct Ink {
    int advance = 0;
    std::vector<std::pair<int, int>> pixels;

    bool empty() const { return pixels.empty(); }
    int left() const {
        return extreme([](auto p) { return p.first; }, true);
    }
    int right() const {
        return extreme([](auto p) { return p.first; }, false);
    }
    int top() const {
        return extreme([](auto p) { return p.second; }, true);
    }
    int bottom() const {
        return extreme([](auto p) { return p.second; }, false);
    }
    Ink shifted(int dx, int dy) const {
        Ink out = *this;
        for (auto& p : out.pixels) p = {p.first + dx, p.second + dy};
        return out;
    }

private:
    template <class F>
    int extreme(F f, bool lowest) const {
        int v = lowest ? 1 << 20 : -(1 << 20);
        for (auto p : pixels) v = lowest ? std::min(v, f(p)) : std::max(v, f(p));
        return v;
    }
};

// ---- hand-drawn sheets ------------------------------------------------------

// A plain PBM (P1) image of glyph cells w x h, `columns` to a row, each cell
// followed by one blank column and row.
class Sheet {
public:
    bool load(const QString& path, int cellWidth, int cellHeight, int columns, QString& error) {
        cw_ = cellWidth;
        ch_ = cellHeight;
        columns_ = columns;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            error = path + ": cannot open";
            return false;
        }
        const QByteArray data = f.readAll();
        int at = 0;
        auto skipSpace = [&] {
            for (;;) {
                while (at < data.size() && isspace((unsigned char)data[at])) ++at;
                if (at < data.size() && data[at] == '#') {
                    while (at < data.size() && data[at] != '\n') ++at;
                    continue;
                }
                return;
            }
        };
        auto number = [&] {
            skipSpace();
            int v = 0;
            while (at < data.size() && isdigit((unsigned char)data[at])) v = v * 10 + (data[at++] - '0');
            return v;
        };
        skipSpace();
        if (data.mid(at, 2) != "P1") {
            error = path + ": not a plain PBM (P1) file";
            return false;
        }
        at += 2;
        width_ = number();
        height_ = number();
        bits_.assign((size_t)width_ * height_, 0);
        size_t n = 0;
        for (; at < data.size() && n < bits_.size(); ++at) {
            const char c = data[at];
            if (c == '0' || c == '1')
                bits_[n++] = c == '1';
            else if (!isspace((unsigned char)c)) {
                error = path + ": unexpected character in the raster";
                return false;
            }
        }
        if (n != bits_.size() || width_ < columns * (cw_ + 1)) {
            error = path + ": raster too short or too narrow for its cells";
            return false;
        }
        path_ = path;
        return true;
    }

    int cells() const { return columns_ * ((height_ + 1) / (ch_ + 1)); }

    // Cell i with its column c at x = c + originX and its row r at y = r + originY.
    Ink cell(int i, int originX, int originY) const {
        Ink ink;
        const int x0 = i % columns_ * (cw_ + 1), y0 = i / columns_ * (ch_ + 1);
        for (int r = 0; r < ch_; ++r)
            for (int c = 0; c < cw_; ++c)
                if (y0 + r < height_ && bits_[(size_t)(y0 + r) * width_ + x0 + c])
                    ink.pixels.push_back({c + originX, r + originY});
        return ink;
    }

    QString path() const { return path_; }

private:
    QString path_;
    int cw_ = 0, ch_ = 0, columns_ = 1, width_ = 0, height_ = 0;
    std::vector<uint8_t> bits_;
};

// ---- M+ faces ------------------------------------------------------------------

class Face {
public:
    bool load(const QString& path, int pixelSize, QString& error) {
        raw_ = QRawFont(path, pixelSize, QFont::PreferFullHinting);
        const int id = QFontDatabase::addApplicationFont(path);
        if (!raw_.isValid() || id < 0) {
            error = path + ": cannot load";
            return false;
        }
        const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
        font_ = QFontDatabase().font(family, raw_.styleName(), pixelSize);
        font_.setPixelSize(pixelSize);
        font_.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
        font_.setHintingPreference(QFont::PreferFullHinting);
        const QRawFont chosen = QRawFont::fromFont(font_);
        if (chosen.familyName() != raw_.familyName() || chosen.styleName() != raw_.styleName()) {
            error = path + ": the font database picks " + chosen.familyName() + " " + chosen.styleName();
            return false;
        }
        name_ = QFileInfo(path).fileName();
        return true;
    }

    bool has(unsigned int cp) const { return raw_.supportsCharacter(cp); }
    QString name() const { return name_; }

    Ink render(unsigned int cp) const {
        constexpr int kSize = 96, kPenX = 32, kBaseline = 64;
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(Qt::black);
        const QString s = QString::fromUcs4(&cp, 1);
        QPainter painter(&image);
        painter.setFont(font_);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(kPenX, kBaseline), s);
        painter.end();
        Ink ink;
        ink.advance = QFontMetrics(font_).horizontalAdvance(s);
        // Qt's baseline lies under the row that our pen's y names.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (qRed(image.pixel(x, y)) > 127) ink.pixels.push_back({x - kPenX, y - (kBaseline - 1)});
        return ink;
    }

private:
    QRawFont raw_;
    QFont font_;
    QString name_;
};

// ---- M+ bitmap faces (PCF) ------------------------------------------------------

// A bitmap font in the X11 portable compiled format, gzip-compressed: its
// metrics, bitmaps, code table and cell ascent. Codes are those of the
// face's own encoding (ISO 8859-1 or JIS X 0201 bytes, JIS X 0208 codes).
class BitmapFace {
public:
    bool load(const QString& path, QString& error) {
        name_ = QFileInfo(path).fileName();
        gzFile in = gzopen(path.toLocal8Bit().constData(), "rb");
        if (in == nullptr) {
            error = path + ": cannot open";
            return false;
        }
        char chunk[65536];
        int got = 0;
        while ((got = gzread(in, chunk, sizeof chunk)) > 0) data_.append(chunk, got);
        gzclose(in);
        if (got < 0 || !parse()) {
            error = path + ": not a bitmap font of the supported form";
            return false;
        }
        return true;
    }

    bool has(uint32_t code) const { return encoding_.count(code) != 0; }
    QString name() const { return name_; }
    int ascent() const { return ascent_; }

    // The glyph with the top row of the face's cell at row `cellTop` (rows
    // relative to the baseline row, as Ink has them) and the face's advance.
    Ink render(uint32_t code, int cellTop) const {
        Ink ink;
        auto found = encoding_.find(code);
        if (found == encoding_.end()) return ink;
        const Metric& m = metrics_[found->second];
        ink.advance = m.width;
        const int columns = m.rsb - m.lsb, rows = m.ascent + m.descent;
        const int rowBytes = ((columns + 7) / 8 + pad_ - 1) / pad_ * pad_;
        const int top = cellTop + ascent_ - m.ascent;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const size_t at = offsets_[found->second] + (size_t)r * rowBytes + c / 8;
                if (at >= (size_t)bitmaps_.size()) continue;
                const uint8_t byte = (uint8_t)bitmaps_[(int)at];
                const bool set = msbBit_ ? byte & (0x80 >> (c % 8)) : byte & (1 << (c % 8));
                if (set) ink.pixels.push_back({m.lsb + c, top + r});
            }
        return ink;
    }

private:
    struct Metric {
        int lsb = 0, rsb = 0, width = 0, ascent = 0, descent = 0;
    };
    enum : uint32_t { ACCELERATORS = 1 << 1, METRICS = 1 << 2, BITMAPS = 1 << 3, ENCODINGS = 1 << 5,
                      BDF_ACCELERATORS = 1 << 8 };

    // A reader over one table: its format word, then values in its byte order.
    struct Table {
        const QByteArray* data = nullptr;
        uint32_t format = 0;
        size_t at = 0, end = 0;
        bool ok = true;
        uint32_t u(int bytes) {
            if (at + bytes > end) {
                ok = false;
                return 0;
            }
            uint32_t v = 0;
            for (int i = 0; i < bytes; ++i) {
                const uint32_t b = (uint8_t)(*data)[(int)(at + i)];
                v |= (format & 4) ? b << (8 * (bytes - 1 - i)) : b << (8 * i);
            }
            at += bytes;
            return v;
        }
        int s16() { return (int16_t)u(2); }
        int s32() { return (int32_t)u(4); }
    };

    uint32_t le32(size_t at) const {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= (uint32_t)(uint8_t)data_[(int)(at + i)] << (8 * i);
        return v;
    }
    bool table(uint32_t type, Table& t) const {
        const uint32_t count = le32(4);
        for (uint32_t i = 0; i < count && 8 + 16 * (i + 1) <= (uint32_t)data_.size(); ++i) {
            if (le32(8 + 16 * i) != type) continue;
            const size_t offset = le32(8 + 16 * i + 12), size = le32(8 + 16 * i + 8);
            if (offset + size > (size_t)data_.size() || size < 4) return false;
            t.data = &data_;
            t.format = le32(offset);
            t.at = offset + 4;
            t.end = offset + size;
            return true;
        }
        return false;
    }
    bool parse() {
        if (data_.size() < 8 || data_.left(4) != QByteArray("\x01" "fcp", 4)) return false;
        Table a;
        if (!table(BDF_ACCELERATORS, a) && !table(ACCELERATORS, a)) return false;
        a.at += 8;  // the flag bytes
        ascent_ = a.s32();
        Table m;
        if (!table(METRICS, m)) return false;
        const bool compressed = (m.format & 0xFFFFFF00) == 0x100;
        const int count = compressed ? m.s16() : m.s32();
        for (int i = 0; i < count && m.ok; ++i) {
            Metric g;
            if (compressed) {
                auto b = [&] { return (int)m.u(1) - 0x80; };
                g.lsb = b(), g.rsb = b(), g.width = b(), g.ascent = b(), g.descent = b();
            } else {
                g.lsb = m.s16(), g.rsb = m.s16(), g.width = m.s16(), g.ascent = m.s16(), g.descent = m.s16();
                (void)m.u(2);
            }
            metrics_.push_back(g);
        }
        Table b;
        if (!m.ok || !table(BITMAPS, b)) return false;
        pad_ = 1 << (b.format & 3);
        msbBit_ = (b.format & 8) != 0;
        // Bytes are read one at a time: a scan unit wider than a byte would
        // reorder them whenever the byte and bit orders differ.
        if ((b.format >> 4 & 3) != 0 && msbBit_ != ((b.format & 4) != 0)) return false;
        const uint32_t glyphs = b.u(4);
        if (glyphs != metrics_.size()) return false;
        for (uint32_t i = 0; i < glyphs; ++i) offsets_.push_back(b.u(4));
        uint32_t sizes[4];
        for (uint32_t& size : sizes) size = b.u(4);
        const uint32_t size = sizes[b.format & 3];
        if (!b.ok || b.at + size > b.end) return false;
        bitmaps_ = data_.mid((int)b.at, (int)size);
        Table e;
        if (!table(ENCODINGS, e)) return false;
        const int min2 = e.s16(), max2 = e.s16(), min1 = e.s16(), max1 = e.s16();
        (void)e.s16();  // the default character
        for (int b1 = min1; b1 <= max1; ++b1)
            for (int b2 = min2; b2 <= max2; ++b2) {
                const uint32_t index = e.u(2);
                if (index != 0xFFFF && index < metrics_.size()) encoding_[(uint32_t)(b1 << 8 | b2)] = (uint16_t)index;
            }
        return e.ok && a.ok;
    }

    QString name_;
    QByteArray data_, bitmaps_;
    std::vector<Metric> metrics_;
    std::vector<uint32_t> offsets_;
    std::map<uint32_t, uint16_t> encoding_;
    int ascent_ = 0, pad_ = 1;
    bool msbBit_ = true;
};

// The JIS X 0208 code (row and cell each plus 0x20) of a Shift-JIS
// double-byte code; 0 when the code lies outside rows 1 to 94.
uint32_t jisOfShiftJis(uint32_t code) {
    const uint32_t lead = code >> 8, trail = code & 0xFF;
    if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF))) return 0;
    if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return 0;
    uint32_t row = (lead < 0xA0 ? lead - 0x81 : lead - 0xC1) * 2 + 1;
    uint32_t cell;
    if (trail >= 0x9F) {
        ++row;
        cell = trail - 0x9E;
    } else {
        cell = trail - (trail >= 0x80 ? 0x40 : 0x3F);
    }
    return row > 94 ? 0 : (row + 0x20) << 8 | (cell + 0x20);
}

// ---- fonts --------------------------------------------------------------------

struct Range {
    uint32_t first, last;
};

struct Glyph {
    int cell = 0, width = 0, height = 0, offsetX = 0, offsetY = 0;
    std::vector<uint8_t> bytes;
};

struct FontSpec {
    std::string name;
    int type;  // 0 bitmaps, 1 records
    int boxWidth, boxHeight, boxX, boxY, cell;
    uint32_t defaultCode;
    uint8_t reserved2;
    std::vector<Range> blocks;
    // The ink of a code, false when the font has no character for it.
    std::function<bool(uint32_t, Ink&)> ink;
    // Type 1 only: the pen advance of a glyph from its ink (the sheet fonts
    // are proportional) or from the face.
    std::function<int(const Ink&)> advance;
};

struct Stats {
    int glyphs = 0, blanks = 0, clippedPixels = 0;
    std::vector<uint32_t> blankCodes;
};

// Rows of (width + 7) / 8 bytes, bit 7 leftmost.
std::vector<uint8_t> encode(const Ink& ink, int x0, int top, int width, int height, int& clipped) {
    const int rowBytes = (width + 7) / 8;
    std::vector<uint8_t> bytes((size_t)rowBytes * height, 0);
    for (auto p : ink.pixels) {
        const int c = p.first - x0, r = p.second - top;
        if (c < 0 || c >= width || r < 0 || r >= height) {
            ++clipped;
            continue;
        }
        bytes[(size_t)r * rowBytes + c / 8] |= (uint8_t)(0x80 >> (c % 8));
    }
    return bytes;
}

Glyph makeGlyph(const FontSpec& f, const Ink& ink, Stats& stats) {
    Glyph g;
    const int boxBottom = -f.boxY, boxTop = boxBottom - f.boxHeight + 1;
    if (f.type == 0) {
        g.cell = f.cell;
        g.width = f.boxWidth;
        g.height = f.boxHeight;
        g.offsetX = f.boxX;
        g.offsetY = f.boxY;
        g.bytes = encode(ink, f.boxX, boxTop, f.boxWidth, f.boxHeight, stats.clippedPixels);
        return g;
    }
    // Records: the ink inside the box, cut to its rows and to the columns from
    // the pen (or the ink's left edge, if further left) to the ink's right edge.
    Ink inside;
    for (auto p : ink.pixels) {
        if (p.first >= f.boxX && p.first < f.boxX + f.boxWidth && p.second >= boxTop && p.second <= boxBottom)
            inside.pixels.push_back(p);
        else
            ++stats.clippedPixels;
    }
    g.cell = f.advance(ink);
    if (inside.empty()) return g;  // no bitmap at all
    g.offsetX = std::min(0, inside.left());
    g.width = inside.right() - g.offsetX + 1;
    g.height = inside.bottom() - inside.top() + 1;
    g.offsetY = -inside.bottom();
    int unused = 0;
    g.bytes = encode(inside, g.offsetX, inside.top(), g.width, g.height, unused);
    return g;
}

std::string hex(uint32_t v, int digits) {
    char buf[16];
    snprintf(buf, sizeof buf, "0x%0*X", digits, v);
    return buf;
}

std::string identifier(const std::string& name) {
    std::string id = "k";
    for (char c : name) id += isalnum((unsigned char)c) ? c : '_';
    return id;
}

// The C++ of one font: its bitmaps (identical ones shared), its glyph table
// and blocks, and the font record.
std::string emitFont(const FontSpec& f, Stats& stats) {
    const std::string id = identifier(f.name);
    const int codeDigits = f.blocks.back().last > 0xFF ? 4 : 2;
    std::string bits, table;
    std::map<std::vector<uint8_t>, size_t> offsets;
    size_t size = 0;
    std::vector<std::string> blockLines;
    size_t index = 0;
    for (const Range& r : f.blocks) {
        blockLines.push_back("    {" + hex(r.first, codeDigits) + ", " + hex(r.last, codeDigits) + ", " + id +
                             "Glyphs + " + std::to_string(index) + "},\n");
        for (uint32_t code = r.first; code <= r.last; ++code, ++index) {
            Ink ink;
            if (!f.ink(code, ink)) {
                ink = Ink();
                ++stats.blanks;
                stats.blankCodes.push_back(code);
            }
            ++stats.glyphs;
            const Glyph g = makeGlyph(f, ink, stats);
            auto found = offsets.find(g.bytes);
            if (found == offsets.end()) {
                found = offsets.emplace(g.bytes, size).first;
                if (!g.bytes.empty()) {
                    bits += "    ";
                    for (uint8_t b : g.bytes) bits += hex(b, 2) + ",";
                    bits += "  // " + hex(code, codeDigits);
                    if (code >= 0x21 && code < 0x7F && code != '\\') bits += std::string(" ") + (char)code;
                    bits += "\n";
                }
                size += g.bytes.size();
            }
            const std::string pointer = id + "Bits + " + std::to_string(found->second);
            if (f.type == 0)
                table += "    " + pointer + ",\n";
            else
                table += "    {" + std::to_string(g.cell) + ", 0, " + std::to_string(g.width) + ", " +
                         std::to_string(g.height) + ", " + std::to_string(g.offsetX) + ", " +
                         std::to_string(g.offsetY) + ", " + pointer + "},  // " + hex(code, codeDigits) + "\n";
        }
    }
    if (size == 0) bits = "    0x00,  // every glyph is empty\n";
    std::string out;
    out += "// " + f.name + ": " + std::to_string(index) + " glyphs, " + std::to_string(offsets.size()) +
           " distinct bitmaps.\n";
    out += "const uint8_t " + id + "Bits[] = {\n" + bits + "};\n";
    if (f.type == 0)
        out += "const uint8_t* const " + id + "Glyphs[] = {\n" + table + "};\n";
    else
        out += "const T_GLYPH " + id + "Glyphs[] = {\n" + table + "};\n";
    out += "const T_GLYPH_BLOCK " + id + "Blocks[] = {\n";
    for (const std::string& l : blockLines) out += l;
    out += "    {0, 0, nullptr},\n};\n\n";
    return out;
}

std::string fontRecord(const FontSpec& f) {
    const std::string id = identifier(f.name);
    const int cell = f.type == 0 ? f.cell : 0;
    return "const T_FONT lcd_Font_" + f.name + " = {\"" + f.name + "\", " + std::to_string(f.type) + ", 0, " +
           std::to_string(f.reserved2) + ", " + std::to_string(cell) + ", 0, " + std::to_string(f.boxWidth) + ", " +
           std::to_string(f.boxHeight) + ", " + std::to_string(f.boxX) + ", " + std::to_string(f.boxY) + ", " +
           hex(f.defaultCode, 2) + ", " + id + "Blocks};\n";
}

// Blocks of 0x40..0x7E and 0x80..0xFC for each lead byte of a Shift-JIS range.
std::vector<Range> shiftJisRows(uint32_t first, uint32_t last) {
    std::vector<Range> out;
    for (uint32_t lead = first >> 8; lead <= last >> 8; ++lead) {
        if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC))) continue;
        for (Range half : {Range{0x40, 0x7E}, Range{0x80, 0xFC}}) {
            const uint32_t a = std::max(lead << 8 | half.first, first), b = std::min(lead << 8 | half.last, last);
            if (a <= b) out.push_back({a, b});
        }
    }
    return out;
}

// The character of a font code: Latin-1 below 0x100 for the single-byte
// fonts; Shift-JIS for the others, with the half-width katakana mapped here.
unsigned int characterOfSingleByte(uint32_t code) {
    return code < 0x100 ? code : klib_sjis2unicode((unsigned short)code);
}

unsigned int characterOfShiftJis(uint32_t code) {
    if (code >= 0xA1 && code <= 0xDF) return 0xFF61 + (code - 0xA1);
    return klib_sjis2unicode((unsigned short)code);
}

bool hasCharacter(unsigned int cp) { return cp != 0 && cp != 0xFFFD; }

// A hollow box for the codes that stand for a missing character.
Ink missingBox(int width, int top) {
    Ink ink;
    for (int x = 0; x < width; ++x) ink.pixels.push_back({x, top}), ink.pixels.push_back({x, 0});
    for (int y = top + 1; y < 0; ++y) ink.pixels.push_back({0, y}), ink.pixels.push_back({width - 1, y});
    return ink;
}

// Hand-drawn glyphs keyed by code point, in the order a sheet holds them.
class Drawn {
public:
    void add(const Sheet& sheet, const std::vector<unsigned int>& characters, int originX, int originY) {
        for (size_t i = 0; i < characters.size(); ++i) glyphs_[characters[i]] = sheet.cell((int)i, originX, originY);
    }
    bool find(unsigned int cp, Ink& ink) const {
        auto it = glyphs_.find(cp);
        if (it == glyphs_.end()) return false;
        ink = it->second;
        return true;
    }

private:
    std::map<unsigned int, Ink> glyphs_;
};

struct Output {
    std::string file;
    std::string sources;
    std::vector<FontSpec> fonts;
};

std::string render(const Output& o, std::vector<Stats>& stats) {
    std::string out = "// Generated by scripts/minilcd-fontgen from " + o.sources + "; do not edit.\n";
    out += "#include \"MiniLcd/lcd_fonts_p.h\"\n\nnamespace {\n\n";
    for (const FontSpec& f : o.fonts) {
        stats.emplace_back();
        out += emitFont(f, stats.back());
    }
    out += "}  // namespace\n\n";
    for (const FontSpec& f : o.fonts) out += fontRecord(f);
    return out;
}

int fail(const QString& message) {
    fprintf(stderr, "minilcd-fontgen: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

// LeakSanitizer: fontconfig keeps the patterns of added fonts to the end.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

const char kUsage[] =
    "usage: minilcd-fontgen [--compare] [--list-blanks] [--mplus DIR] [--bitmaps DIR] [--sheets DIR] OUTDIR";

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end: destroying the offscreen platform leaks its screen.
    static int appArgc = argc;
    QGuiApplication* app = new QGuiApplication(appArgc, argv);
    bool compare = false, listBlanks = false;
    QString mplusDir = "/usr/share/fonts/opentype/mplus", bitmapDir = "/usr/share/fonts/X11/misc",
            sheetDir = MINILCD_FONTGEN_SHEETS, outDir;
    const QStringList args = app->arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--compare")
            compare = true;
        else if (args[i] == "--list-blanks")
            listBlanks = true;
        else if (args[i] == "--mplus" && i + 1 < args.size())
            mplusDir = args[++i];
        else if (args[i] == "--bitmaps" && i + 1 < args.size())
            bitmapDir = args[++i];
        else if (args[i] == "--sheets" && i + 1 < args.size())
            sheetDir = args[++i];
        else if (outDir.isEmpty() && !args[i].startsWith("--"))
            outDir = args[i];
        else
            return fail(kUsage);
    }
    if (outDir.isEmpty()) return fail(kUsage);

    QString error;
    // ---- sources ----
    struct SheetSpec {
        const char* file;
        int w, h, columns;
    };
    const std::map<std::string, SheetSpec> sheetSpecs = {
        {"mixer5x6", {"mixer5x6.pbm", 5, 6, 16}},       {"mixer5x7", {"mixer5x7.pbm", 5, 7, 16}},
        {"mixer6x10", {"mixer6x10.pbm", 6, 10, 16}},    {"mixer10x15", {"mixer10x15.pbm", 10, 15, 16}},
        {"mixer14x19", {"mixer14x19.pbm", 14, 19, 13}}, {"mixer6x7ext", {"mixer6x7ext.pbm", 6, 7, 12}},
        {"mplus_extra", {"mplus_extra.pbm", 9, 14, 9}}, {"halfwidth_kana", {"halfwidth_kana.pbm", 5, 11, 16}},
        {"ngm_extra", {"ngm_extra.pbm", 10, 11, 11}},
    };
    std::map<std::string, std::unique_ptr<Sheet>> sheets;
    for (const auto& s : sheetSpecs) {
        auto sheet = std::make_unique<Sheet>();
        if (!sheet->load(sheetDir + "/" + s.second.file, s.second.w, s.second.h, s.second.columns, error))
            return fail(error);
        sheets[s.first] = std::move(sheet);
    }
    struct FaceSpec {
        const char* key;
        const char* file;
        int px;
    };
    const FaceSpec faceSpecs[] = {
        {"h12r", "Mplus2-Medium.otf", 12},          {"h12b", "Mplus2-Bold.otf", 12},
        {"h12bt", "MplusCodeLatin60-Bold.otf", 12}, {"h12bSymbols", "Mplus1-Bold.otf", 12},
        {"ngm", "Mplus1Code-Regular.otf", 10},      {"ngmSymbols", "Mplus1-Regular.otf", 10},
    };
    std::map<std::string, std::unique_ptr<Face>> faces;
    for (const FaceSpec& s : faceSpecs) {
        const QString path = mplusDir + "/" + s.file;
        if (!QFileInfo::exists(path)) {
            fprintf(stderr, "minilcd-fontgen: %s not found (package fonts-mplus)\n", qPrintable(path));
            return 77;
        }
        auto face = std::make_unique<Face>();
        if (!face->load(path, s.px, error)) return fail(error);
        faces[s.key] = std::move(face);
    }
    const std::pair<const char*, const char*> bitmapSpecs[] = {
        {"h12r", "mplus_h12r.pcf.gz"},
        {"h12b", "mplus_h12b.pcf.gz"},
        {"j10r", "mplus_j10r.pcf.gz"},
        {"j10rLatin", "mplus_j10r-iso.pcf.gz"},
        {"j10rKana", "mplus_j10r-jisx0201.pcf.gz"},
    };
    std::map<std::string, std::unique_ptr<BitmapFace>> bitmaps;
    for (const auto& b : bitmapSpecs) {
        const QString path = bitmapDir + "/" + b.second;
        if (!QFileInfo::exists(path)) {
            fprintf(stderr, "minilcd-fontgen: %s not found (package xfonts-mplus)\n", qPrintable(path));
            return 77;
        }
        auto face = std::make_unique<BitmapFace>();
        if (!face->load(path, error)) return fail(error);
        bitmaps[b.first] = std::move(face);
    }
    // The printable characters of a Latin-1 bitmap face.
    auto latinPrintable = [](unsigned int cp) { return (cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp <= 0xFF); };

    // ---- the hand-drawn glyphs ----
    const std::vector<uint32_t> extCodes = [] {
        std::vector<uint32_t> v = {0x817D, 0x8187, 0x81A3, 0x81A5, 0x81A8, 0x81A9, 0x81AA, 0x81AB, 0x83B0, 0x83B3};
        for (uint32_t c = 0xF050; c <= 0xF069; ++c) v.push_back(c);
        return v;
    }();
    auto mixerSheet = [&](const std::string& key, uint32_t firstCode, int cellHeight) {
        const Sheet* sheet = sheets.at(key).get();
        return [sheet, firstCode, cellHeight](uint32_t code, Ink& ink) {
            ink = sheet->cell((int)(code - firstCode), 0, 1 - cellHeight);
            return true;
        };
    };
    auto proportional = [](int space) {
        return [space](const Ink& ink) { return ink.empty() ? space : ink.right() + 2; };
    };
    Drawn mplusDrawn;  // rows -10..3 of the mplus box
    {
        std::vector<unsigned int> cps;
        for (uint32_t code : {0x8187u, 0x81A8u, 0x81A9u, 0x81AAu, 0x81ABu, 0x83B0u, 0x83B3u})
            cps.push_back(klib_sjis2unicode((unsigned short)code));
        for (uint32_t code = 0xF05F; code <= 0xF069; ++code) cps.push_back(klib_sjis2unicode((unsigned short)code));
        mplusDrawn.add(*sheets.at("mplus_extra"), cps, 0, -10);
    }
    Drawn kana;  // rows -9..1 of the Shift-JIS box
    {
        std::vector<unsigned int> cps;
        for (unsigned int cp = 0xFF61; cp <= 0xFF9F; ++cp) cps.push_back(cp);
        kana.add(*sheets.at("halfwidth_kana"), cps, 0, -9);
    }
    Drawn ngmDrawn;  // the full-width symbols of the IBM extensions, rows -9..1
    {
        std::vector<unsigned int> cps;
        for (unsigned int cp = 0x2170; cp <= 0x2179; ++cp) cps.push_back(cp);
        cps.push_back(0xFFE4);
        ngmDrawn.add(*sheets.at("ngm_extra"), cps, 0, -9);
    }

    // ---- the fonts ----
    std::vector<Output> outputs;
    {
        Output o{"lcd_fonts_mixer.cpp", "the sheets mixer*.pbm", {}};
        const Sheet* ext = sheets.at("mixer6x7ext").get();
        o.fonts.push_back(
            {"Mixer5x7p", 1, 5, 7, 0, 0, 0, 0x7F, 3, {{0x20, 0x7F}}, mixerSheet("mixer5x7", 0x20, 7), proportional(3)});
        o.fonts.push_back({"Mixer6x6", 0, 5, 6, 0, 0, 6, 0x7F, 0, {{0x20, 0x7F}}, mixerSheet("mixer5x6", 0x20, 6), {}});
        o.fonts.push_back({"Mixer6x7", 0, 5, 7, 0, 0, 6, 0x7F, 0, {{0x20, 0x7F}}, mixerSheet("mixer5x7", 0x20, 7), {}});
        o.fonts.push_back({"mixer6x7ext",
                           1,
                           6,
                           7,
                           0,
                           0,
                           0,
                           0x7F,
                           3,
                           {{0x817D, 0x817D},
                            {0x8187, 0x8187},
                            {0x81A3, 0x81A3},
                            {0x81A5, 0x81A5},
                            {0x81A8, 0x81AB},
                            {0x83B0, 0x83B0},
                            {0x83B3, 0x83B3},
                            {0xF050, 0xF069}},
                           [ext, extCodes](uint32_t code, Ink& ink) {
                               const auto at = std::find(extCodes.begin(), extCodes.end(), code);
                               ink = ext->cell((int)(at - extCodes.begin()), 0, -6);
                               return true;
                           },
                           proportional(3)});
        o.fonts.push_back(
            {"Mixer7x10", 0, 6, 10, 0, 0, 7, 0x20, 0, {{0x20, 0x7E}}, mixerSheet("mixer6x10", 0x20, 10), {}});
        o.fonts.push_back(
            {"Mixer11x15", 0, 10, 15, 0, 0, 11, 0x7F, 0, {{0x20, 0x7F}}, mixerSheet("mixer10x15", 0x20, 15), {}});
        o.fonts.push_back(
            {"Mixer16x19", 0, 14, 19, 0, 0, 16, 0x20, 0, {{0x20, 0x39}}, mixerSheet("mixer14x19", 0x20, 19), {}});
        outputs.push_back(std::move(o));
    }
    {
        Output o{"lcd_fonts_mplus.cpp",
                 "mplus_h12r, mplus_h12b (xfonts-mplus), mplus_extra.pbm, Mplus2-Medium, Mplus2-Bold, Mplus1-Bold and "
                 "MplusCodeLatin60-Bold",
                 {}};
        const std::vector<Range> latin = {{0x20, 0x7F}, {0xA0, 0xFF}};
        std::vector<Range> withSymbols = latin;
        for (Range r : std::vector<Range>{{0x817D, 0x817D},
                                          {0x8187, 0x8187},
                                          {0x81A3, 0x81A3},
                                          {0x81A5, 0x81A5},
                                          {0x81A8, 0x81AB},
                                          {0x83B0, 0x83B0},
                                          {0x83B3, 0x83B3},
                                          {0xF05F, 0xF069}})
            withSymbols.push_back(r);
        // The bitmap face's glyph (its cell's top on the box's top row, -10),
        // else the sheet, else the outline face's, else the bold symbols'; 0x7F
        // a box.
        auto mplusInk = [&](const BitmapFace* bitmap, const Face* face, const Face* symbols) {
            const Drawn* drawn = &mplusDrawn;
            return [bitmap, face, symbols, drawn, latinPrintable](uint32_t code, Ink& ink) {
                if (code == 0x7F) {
                    ink = missingBox(6, -8);
                    ink.advance = 8;
                    return true;
                }
                const unsigned int cp = characterOfSingleByte(code);
                if (!hasCharacter(cp)) return false;
                if (bitmap && latinPrintable(cp) && bitmap->has(cp)) {
                    ink = bitmap->render(cp, -10);
                    return true;
                }
                if (drawn->find(cp, ink)) {
                    ink.advance = ink.right() + 2;
                    return true;
                }
                for (const Face* f : {face, symbols}) {
                    if (f && f->has(cp)) {
                        ink = f->render(cp);
                        return true;
                    }
                }
                return false;
            };
        };
        // A few characters (the soft hyphen, the middle dot) have no advance in
        // the face; on a display every character moves the pen.
        auto faceAdvance = [](const Ink& ink) {
            return ink.advance > 0 ? ink.advance : ink.empty() ? 3 : ink.right() + 2;
        };
        auto tightAdvance = [](const Ink& ink) { return ink.empty() ? 3 : ink.right() + 2; };
        o.fonts.push_back({"mplus_h12r", 1, 10, 14, -1, -3, 0, 0x20, 3, latin,
                           mplusInk(bitmaps.at("h12r").get(), faces.at("h12r").get(), nullptr), faceAdvance});
        o.fonts.push_back({"mplus_h12b", 1, 11, 14, -1, -3, 0, 0x7F, 3, withSymbols,
                           mplusInk(bitmaps.at("h12b").get(), faces.at("h12b").get(), faces.at("h12bSymbols").get()),
                           faceAdvance});
        o.fonts.push_back({"mplus_h12bt", 1, 9, 14, -1, -3, 0, 0x7F, 3, withSymbols,
                           mplusInk(nullptr, faces.at("h12bt").get(), faces.at("h12bSymbols").get()), tightAdvance});
        outputs.push_back(std::move(o));
    }
    {
        const Face* ngm = faces.at("ngm").get();
        const Face* ngmSymbols = faces.at("ngmSymbols").get();
        const Drawn* kanaGlyphs = &kana;
        const BitmapFace* gothic = bitmaps.at("j10r").get();
        const BitmapFace* gothicLatin = bitmaps.at("j10rLatin").get();
        const BitmapFace* gothicKana = bitmaps.at("j10rKana").get();
        // The gothic faces' cells are as high as the box (rows -9..1): each
        // lies on it pixel for pixel.
        constexpr int kBoxTop = -9;
        // The bitmap of each character the gothic face holds, by its JIS code:
        // for a code outside JIS X 0208 that stands for one of them.
        auto gothicByCharacter = std::make_shared<std::map<unsigned int, uint32_t>>();
        for (uint32_t lead = 0x81; lead <= 0xEF; ++lead)
            for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) {
                const uint32_t sjis = lead << 8 | trail, jis = jisOfShiftJis(sjis);
                const unsigned int cp = jis != 0 && gothic->has(jis) ? klib_sjis2unicode((unsigned short)sjis) : 0;
                if (hasCharacter(cp)) gothicByCharacter->emplace(cp, jis);
            }
        // Outline glyphs: half-width characters sit one row higher than the
        // full-width ones, so that their descenders fit the box's one row
        // below the baseline.
        auto halfWidth = [ngm, kanaGlyphs, gothicLatin, gothicKana, latinPrintable](unsigned int cp, Ink& ink) {
            if (latinPrintable(cp) && gothicLatin->has(cp)) {
                ink = gothicLatin->render(cp, kBoxTop);
                return true;
            }
            const uint32_t kana = cp >= 0xFF61 && cp <= 0xFF9F ? cp - 0xFF61 + 0xA1 : 0;
            if (kana != 0 && gothicKana->has(kana)) {
                ink = gothicKana->render(kana, kBoxTop);
                return true;
            }
            if (kanaGlyphs->find(cp, ink)) return true;
            if (!ngm->has(cp)) return false;
            ink = ngm->render(cp).shifted(0, -1);
            return true;
        };
        const Drawn* fullWidthGlyphs = &ngmDrawn;
        auto fullWidth = [ngm, ngmSymbols, halfWidth, gothic, gothicByCharacter, fullWidthGlyphs](unsigned int cp,
                                                                                                 Ink& ink) {
            auto found = gothicByCharacter->find(cp);
            if (found != gothicByCharacter->end()) {
                ink = gothic->render(found->second, kBoxTop);
                return true;
            }
            if (fullWidthGlyphs->find(cp, ink)) return true;
            for (const Face* f : {ngm, ngmSymbols})
                if (f->has(cp)) {
                    ink = f->render(cp);
                    return true;
                }
            // Full-width forms of ASCII: the half-width glyph in the middle of the cell.
            if (cp >= 0xFF01 && cp <= 0xFF5E && halfWidth(cp - 0xFEE0, ink)) {
                if (!ink.empty()) ink = ink.shifted((10 - (ink.left() + ink.right() + 1)) / 2, 0);
                return true;
            }
            return false;
        };
        auto halfWidthCode = [halfWidth](uint32_t code, Ink& ink) {
            const unsigned int cp = code < 0x80 ? code : characterOfShiftJis(code);
            return hasCharacter(cp) && halfWidth(cp, ink);
        };
        auto latin1Code = [halfWidth](uint32_t code, Ink& ink) { return code >= 0xA0 && halfWidth(code, ink); };
        auto fullWidthCode = [fullWidth, gothic](uint32_t code, Ink& ink) {
            const uint32_t jis = jisOfShiftJis(code);
            if (jis != 0 && gothic->has(jis)) {
                ink = gothic->render(jis, kBoxTop);
                return true;
            }
            const unsigned int cp = characterOfShiftJis(code);
            return hasCharacter(cp) && fullWidth(cp, ink);
        };
        auto boxRecord = [](const Ink&) { return 5; };
        auto kanjiFont = [&](const char* name, uint32_t first, uint32_t last) {
            return FontSpec{name, 0, 10, 11, 0, -1, 10, 0x20, 0, shiftJisRows(first, last), fullWidthCode, {}};
        };
        const char* kanjiSources = "mplus_j10r (xfonts-mplus), Mplus1Code-Regular and Mplus1-Regular";
        Output o{"lcd_fonts_ngm.cpp",
                 "mplus_j10r, mplus_j10r-iso, mplus_j10r-jisx0201 (xfonts-mplus), halfwidth_kana.pbm, "
                 "ngm_extra.pbm, Mplus1Code-Regular and Mplus1-Regular",
                 {}};
        o.fonts.push_back({"NGMHHCSY09", 0, 5, 11, 0, -1, 5, 0x20, 0, {{0x20, 0xFF}}, halfWidthCode, {}});
        o.fonts.push_back({"NGMDUMMY09",
                           0,
                           5,
                           11,
                           0,
                           -1,
                           5,
                           0x20,
                           0,
                           {{0x7F, 0x7F}},
                           [](uint32_t, Ink& ink) {
                               ink = missingBox(4, -8);
                               return true;
                           },
                           {}});
        o.fonts.push_back({"NGMLATIN1SY09", 1, 5, 11, 0, -1, 0, 0x20, 3, {{0x80, 0xFF}}, latin1Code, boxRecord});
        o.fonts.push_back(kanjiFont("NGMJ0SY09", 0x8140, 0x84BE));
        o.fonts.push_back(kanjiFont("NGMEXSY09", 0x8740, 0x879C));
        o.fonts.push_back(kanjiFont("NGMI98SY09", 0xED40, 0xEEFC));
        o.fonts.push_back(kanjiFont("NGMIBMSY09", 0xFA40, 0xFC4B));
        outputs.push_back(std::move(o));
        Output j1{"lcd_fonts_ngm_j1.cpp", kanjiSources, {}};
        j1.fonts.push_back(kanjiFont("NGMJ1SY09", 0x8890, 0x9872));
        outputs.push_back(std::move(j1));
        Output j2{"lcd_fonts_ngm_j2.cpp", kanjiSources, {}};
        j2.fonts.push_back(kanjiFont("NGMJ2SY09", 0x9890, 0xEAA4));
        outputs.push_back(std::move(j2));
    }

    // ---- write or compare ----
    int status = 0;
    for (const Output& o : outputs) {
        std::vector<Stats> stats;
        const std::string text = render(o, stats);
        for (size_t i = 0; i < o.fonts.size(); ++i) {
            fprintf(stderr, "%-14s %5d glyphs, %4d without a character, %d pixels outside the box\n",
                    o.fonts[i].name.c_str(), stats[i].glyphs, stats[i].blanks, stats[i].clippedPixels);
            if (listBlanks)
                for (uint32_t code : stats[i].blankCodes)
                    fprintf(stdout, "%s 0x%04X U+%04X\n", o.fonts[i].name.c_str(), code,
                            o.fonts[i].name.compare(0, 3, "NGM") == 0 ? characterOfShiftJis(code)
                                                                    : characterOfSingleByte(code));
        }
        const QString path = outDir + "/" + QString::fromStdString(o.file);
        QFile f(path);
        if (compare) {
            if (!f.open(QIODevice::ReadOnly) || f.readAll() != QByteArray::fromStdString(text)) {
                fprintf(stderr, "minilcd-fontgen: %s differs from what the sources give\n", qPrintable(path));
                status = 1;
            }
            continue;
        }
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(text.data(), (qint64)text.size()) != (qint64)text.size())
            return fail(path + ": cannot write");
    }
    return status;
}
