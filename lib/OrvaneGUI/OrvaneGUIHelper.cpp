// Channel colours and icons, languages and the console's font styles.
#include "OrvaneGUI/OrvaneGUIHelper.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// The null name is the only thing that stops the search in getChColor(), so that row must exist
// and stay last.
struct ChColorRow {
    const char* name;
    const char* normal;
    const char* pale;
};

// The last row answers every name not above, the empty one included.
const ChColorRow kChColors[] = {
    {"Blue", "#0000ff", "#98b3e5"},   {"Green", "#21aa73", "#97d0b7"},  {"Orange", "#ff7500", "#e2a36e"},
    {"Pink", "#ff309c", "#eca3c4"},   {"Purple", "#63188c", "#caafd8"}, {"Red", "#e70000", "#de9d9d"},
    {"SkyBlue", "#009aff", "#96c5e3"}, {"Yellow", "#ceba00", "#d0c240"}, {nullptr, "#4f4f4f", "#7b7b7b"},
};

struct ChIconRow {
    const char* name;
    const char* stem;  // the name in lower case without "-", "." and a trailing "Mic"
};

// The order is the one getChIconNames() hands out. Stems are stored because not all can be derived
// from the name: "ArrowLeft" goes with "arrowL".
const ChIconRow kChIcons[] = {
    {"Kick", "kick"},           {"Snare", "snare"},
    {"Hi-Hat", "hihat"},        {"TomTom", "tomtom"},
    {"FloorTom", "floortom"},   {"Cymbal", "cymbal"},
    {"Drumkit", "drumkit"},     {"Perc.", "perc"},
    {"Mallets", "mallets"},     {"A.Bass", "abass"},
    {"E.Bass", "ebass"},        {"BassAmp", "bassamp"},
    {"A.Guitar", "aguitar"},    {"E.Guitar", "eguitar"},
    {"GuitarAmp", "guitaramp"}, {"Trumpet", "trumpet"},
    {"Trombone", "trombone"},   {"Saxophone", "saxophone"},
    {"Flute", "flute"},         {"Strings", "strings"},
    {"Piano", "piano"},         {"Organ", "organ"},
    {"Keyboard", "keyboard"},   {"Male", "male"},
    {"Female", "female"},       {"Choir", "choir"},
    {"DynamicMic", "dynamic"},  {"CondenserMic", "condenser"},
    {"InstMic", "inst"},        {"WirelessMic", "wireless"},
    {"Headset", "headset"},     {"SpeechMic", "speech"},
    {"DirectBox", "directbox"}, {"Foh", "foh"},
    {"Speaker", "speaker"},     {"SubWoofer", "subwoofer"},
    {"Wedge", "wedge"},         {"In-Ear", "inear"},
    {"Monitor", "monitor"},     {"Effect", "effect"},
    {"Processor", "processor"}, {"Media1", "media1"},
    {"Media2", "media2"},       {"Media3", "media3"},
    {"Video", "video"},         {"Mixer", "mixer"},
    {"PC", "pc"},               {"Audience", "audience"},
    {"ArrowLeft", "arrowL"},    {"ArrowRight", "arrowR"},
    {"Exclamation", "exclamation"}, {"Smile", "smile"},
    {"Money", "money"},         {"Star1", "star1"},
    {"Star2", "star2"},         {"Blank", "blank"},
};

// Indexed by ChIconType, so the order must follow the enum; check a type with validIconType()
// before using it here.
const char* const kChIconPrefix[] = {
    ":/Common/ChIcon/ch_icon_small_",
    ":/Common/ChIcon/ch_icon_normal_",
    ":/Common/ChIcon/ch_icon_large_",
};

const char* const kLanguages[] = {
    "Arabic",    "Bulgarian", "Simplified Chinese", "Traditional Chinese", "Croatian",  "Czech",
    "Danish",    "Dutch",     "English",            "French",              "German",    "Hindi",
    "Hungarian", "Indonesian", "Italian",           "Japanese",            "Korean",    "Persian",
    "Polish",    "Portuguese", "Romanian",          "Russian",             "Serbian",   "Slovenian",
    "Spanish",   "Swedish",   "Tagalog",            "Thai",                "Turkish",   "Vietnamese",
};

// Slots 2 to 8 are the per-script slots of the language map; all of them
// use the bold face here.
struct FontSlot {
    int file;  // 0 medium, 1 bold: whose registered family the slot takes
    // slotFont() compares this without regard to case, so "bold" and "Bold" lead to the same face.
    const char* style;
};
// The index is the slot number. slotFont() lets 0 to 8 through, so its check and this size must
// change together.
const FontSlot kFontSlots[9] = {
    {0, "medium"}, {1, "bold"}, {1, "Bold"}, {1, "Bold"}, {1, "Bold"},
    {1, "Bold"},   {1, "Bold"}, {1, "Bold"}, {1, "Bold"},
};
const int kDefaultLanguageSlot = 1;

struct FixedStyle {
    int slot;
    int pixelSize;
};
// The index is the font style id: style 3 is {1, 12}, the bold face at 12 pixels, and style 15 is
// {0, 36}, the medium face at 36.
const FixedStyle kFixedStyles[OrvaneGUIHelper::kFixedFontStyles] = {
    {0, 10}, {0, 11}, {0, 12}, {1, 12}, {0, 13}, {1, 13}, {0, 14}, {1, 14},
    {0, 15}, {1, 15}, {0, 16}, {1, 16}, {0, 18}, {1, 18}, {1, 24}, {0, 36},
};
// One size for each style from kFirstLanguageFontStyle to kLastLanguageFontStyle: style 16 takes
// 12 pixels, style 22 takes 24. Widening that range needs more entries here.
const int kLanguageStylePixels[] = {12, 13, 14, 15, 16, 18, 24};

const char kStaticSetupRoot[] = "StaticSetup";
const char kHelpLanguagePath[] = "Preference/Help/Language";

// The family the font database reports for each font file once it is
// registered; the face's name before (or when a file is missing).
QString g_FontFamily[2] = {QStringLiteral("M+ 1c"), QStringLiteral("M+ 1c")};

QStringList makeLanguageList() {
    QStringList list;
    for (const char* name : kLanguages) list << QCoreApplication::translate("QObject", name);
    return list;
}

// Exact, case-sensitive match. The result points into the static table, so it stays valid and is
// not to be freed.
const ChIconRow* findIcon(const QString& name) {
    for (const ChIconRow& row : kChIcons)
        if (name == QLatin1String(row.name)) return &row;
    return nullptr;
}

bool validIconType(int type) { return type >= OrvaneGUIHelper::CH_ICON_SMALL && type <= OrvaneGUIHelper::CH_ICON_LARGE; }

// Registered from the file's bytes, so that the faces never go back to a
// file that may have moved since; a file that could not be registered is
// tried again at the next call.
void registerFontFile(int file, const char* name) {
    static bool registered[2] = {false, false};
    if (registered[file]) return;
    const QString path = QString::fromStdString(OrvaneProductInfo::getInstance()->fontPath()) +
                         QLatin1Char('/') + QLatin1String(name);
    QFile font(path);
    // A file that cannot be opened gives the same -1 that Qt returns for data it cannot register,
    // so one test covers both failures.
    const int id = font.open(QIODevice::ReadOnly) ? QFontDatabase::addApplicationFontFromData(font.readAll()) : -1;
    if (id < 0) {
        K_LOG("[W] OrvaneGUIHelper - font file %s not registered\n", path.toUtf8().constData());
        return;
    }
    registered[file] = true;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // With no family reported, the preset name stays in use.
    if (!families.isEmpty()) g_FontFamily[file] = families.first();
}

}  // namespace

const char OrvaneGUIHelper::kMediumFontFile[] = "mplus-1c-medium.ttf";
const char OrvaneGUIHelper::kBoldFontFile[] = "mplus-1c-bold.ttf";
// This list and the map below are built during static initialisation, before main(). They may rely
// on kLanguages because that array is a compile-time constant.
const QStringList OrvaneGUIHelper::m_languageList = makeLanguageList();
const QMap<QString, int> OrvaneGUIHelper::m_languageMap = OrvaneGUIHelper::init_LanguageMap();

kerr_t OrvaneGUIHelper::getChColor(QColor& color, const QString& name, ChColorType type) {
    if (type != CH_COLOR_NORMAL && type != CH_COLOR_PALE) return kFail;
    // Walks to the matching row or to the null row: "Red" in pale gives #de9d9d, while "red"
    // matches nothing and gives the grey #7b7b7b.
    const ChColorRow* row = kChColors;
    while (row->name != nullptr && name != QLatin1String(row->name)) ++row;
    color = QColor(QLatin1String(type == CH_COLOR_NORMAL ? row->normal : row->pale));
    return 0;
}

QString OrvaneGUIHelper::chIconPath(const QString& name, ChIconType type) {
    // The type is checked before it serves as an array index below. "Hi-Hat" in CH_ICON_LARGE
    // gives ":/Common/ChIcon/ch_icon_large_hihat".
    const ChIconRow* row = validIconType(type) ? findIcon(name) : nullptr;
    if (row == nullptr) return QString();
    return QLatin1String(kChIconPrefix[type]) + QLatin1String(row->stem);
}

kerr_t OrvaneGUIHelper::getChIcon(QPixmap& pixmap, const QString& name, ChIconType type) {
    const QString path = chIconPath(name, type);
    if (path.isEmpty()) return kFail;
    // The path has no file extension; Qt's image reader tries those of the formats it supports.
    return pixmap.load(path) ? 0 : kFail;
}

kerr_t OrvaneGUIHelper::getChIcon(QImage& image, const QString& name, ChIconType type) {
    const QString path = chIconPath(name, type);
    if (path.isEmpty()) return kFail;
    return image.load(path) ? 0 : kFail;
}

// Loads the icon as a QImage, whose pixels can be edited, swaps the colour bits and keeps each
// alpha value. The pixmap is assigned only at the end, which is why a failure leaves it alone.
kerr_t OrvaneGUIHelper::getColoredChIcon(QPixmap& pixmap, const QString& name, ChIconType type,
                                         const QColor& color) {
    QImage image;
    const kerr_t status = getChIcon(image, name, type);
    if (status != 0) return status;
    // The alpha of the given colour is dropped here; transparency comes from the icon alone.
    const QRgb rgb = color.rgb() & 0x00FFFFFFu;
    if (image.format() == QImage::Format_Indexed8) {
        // For a palette image only the palette changes and the pixels keep their indices. With
        // pure red, an entry 0x80123456 becomes 0x80FF0000. colorTable() returns a copy, so it has
        // to be set back.
        QVector<QRgb> table = image.colorTable();
        for (QRgb& entry : table) entry = (entry & 0xFF000000u) | rgb;
        image.setColorTable(table);
    } else {
        // Straight (not premultiplied) alpha, so that the colour bits hold
        // the colour itself.
        if (image.format() != QImage::Format_ARGB32) image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            // The cast holds because the image is Format_ARGB32 by now, one 32-bit QRgb per pixel.
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) line[x] = (line[x] & 0xFF000000u) | rgb;
        }
    }
    pixmap = QPixmap::fromImage(image, Qt::AutoColor);
    return 0;
}

kerr_t OrvaneGUIHelper::getChIconNames(QStringList& names) {
    names.clear();
    for (const ChIconRow& row : kChIcons) names << QLatin1String(row.name);
    return 0;
}

kerr_t OrvaneGUIHelper::getLanguages(QStringList& languages) {
    languages = m_languageList;
    return 0;
}

// Keys must be in upper case, since languageFontSlot() converts the name before the lookup:
// "Chinese TW" becomes "CHINESE TW" and gives slot 4. "Japanese" has no entry and gets the default
// slot 1.
QMap<QString, int> OrvaneGUIHelper::init_LanguageMap() {
    QMap<QString, int> map;
    map.insert(QStringLiteral("ARABIC"), 2);
    map.insert(QStringLiteral("PERSIAN"), 2);
    map.insert(QStringLiteral("SIMPLIFIED CHINESE"), 3);
    map.insert(QStringLiteral("CHINESE"), 3);
    map.insert(QStringLiteral("TRADITIONAL CHINESE"), 4);
    map.insert(QStringLiteral("CHINESE TW"), 4);
    map.insert(QStringLiteral("KOREAN"), 5);
    map.insert(QStringLiteral("HINDI"), 6);
    map.insert(QStringLiteral("TAGALOG"), 7);
    map.insert(QStringLiteral("THAI"), 8);
    return map;
}

int OrvaneGUIHelper::languageFontSlot(const QString& language) {
    return m_languageMap.value(language.toUpper(), kDefaultLanguageSlot);
}

// Combines the slot's family and style into a font. The family name comes from g_FontFamily, so
// fonts made before the files are registered use the preset name.
QFont OrvaneGUIHelper::slotFont(int slot, int pixelSize) {
    if (slot < 0 || slot > 8) slot = kDefaultLanguageSlot;
    const FontSlot& s = kFontSlots[slot];
    const QString& family = g_FontFamily[s.file];
    QFontDatabase db;
    // The database names styles in its own case ("Medium"): take its name
    // for the slot's style where it has one.
    QString style = QLatin1String(s.style);
    for (const QString& known : db.styles(family)) {
        if (known.compare(style, Qt::CaseInsensitive) == 0) {
            style = known;
            break;
        }
    }
    // The point size 0 is only a filler, as setPixelSize() replaces it on the next line.
    QFont font = db.font(family, style, 0);
    font.setPixelSize(pixelSize);
    return font;
}

kerr_t OrvaneGUIHelper::installFontStyles() {
    // Both files come before the loop because slotFont() reads the family names this sets. The
    // numbers 0 and 1 are the file indices used in kFontSlots.
    registerFontFile(0, kMediumFontFile);
    registerFontFile(1, kBoldFontFile);
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    for (unsigned int id = 0; id < kFixedFontStyles; ++id)
        (void)styles.addFont(id, slotFont(kFixedStyles[id].slot, kFixedStyles[id].pixelSize));
    return 0;
}

// Call it after installFontStyles(), which sets the family names used here, and again after a
// language change, as nothing here watches the setting.
kerr_t OrvaneGUIHelper::setMultiLanguageFont() {
    MMSFUNC::FieldCollectionForKR fields;
    // The address is given a pointer to fields, which is declared first and so is destroyed after
    // it.
    MMSFUNC::MMSAddress address(&fields, kStaticSetupField, kStaticSetupRoot, kHelpLanguagePath);
    const KVariant value = address.getValue();
    int slot = kDefaultLanguageSlot;
    bool ok = false;
    const char* text = value.toString(&ok);
    // A value that is missing or not a text leaves the default slot in place, so the styles are
    // still set.
    if (ok && text != nullptr) slot = languageFontSlot(QString::fromUtf8(text));
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    for (unsigned int id = kFirstLanguageFontStyle; id <= kLastLanguageFontStyle; ++id)
        (void)styles.addFont(id, slotFont(slot, kLanguageStylePixels[id - kFirstLanguageFontStyle]));
    return 0;
}

const QFont& OrvaneGUIHelper::MPlusFont(int pointSize) {
    static QFont* font = nullptr;
    // The null test must come first, as it guards the pointSize() call.
    if (font == nullptr || font->pointSize() != pointSize) {
        if (font == nullptr) font = new QFont;
        // The 12 pixels only fill the parameter; setPointSize() overrides them. The finished font
        // is then copied into the existing object, which is never deleted, so references handed
        // out earlier stay valid.
        QFont made = slotFont(0, 12);
        made.setPointSize(pointSize);
        *font = made;
    }
    return *font;
}

}  // namespace ORVANE
