// Channel colours and icons, languages and the console's font styles.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"

using ORVANE::OrvaneGUIHelper;

namespace {

class HelperLookTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. The application comes first because Qt needs it before fonts
    // and pixmaps can be used, and the styles are installed here because the font tests read them
    // straight from the shared collection.
    static void SetUpTestSuite() {
        (void)rig::app();
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        (void)ORVANE::OrvaneProductInfo::getInstance()->initialize();
        ASSERT_EQ(OrvaneGUIHelper::installFontStyles(), 0);
    }
};

// The file stem by the naming rule: lower case, no "-" or ".", no trailing
// "Mic"; the two arrows keep their side in upper case.
QString stemByRule(QString name) {
    // The arrows are handled before the general rule, which would turn them into "arrowleft" and
    // "arrowright".
    if (name == "ArrowLeft") return "arrowL";
    if (name == "ArrowRight") return "arrowR";
    // The ending is cut before lower-casing, since endsWith compares with case. "DynamicMic" loses
    // only its last three letters and becomes "dynamic"; the "mic" inside the word stays. "Hi-Hat"
    // becomes "hihat".
    if (name.endsWith("Mic")) name.chop(3);
    return name.toLower().remove('-').remove('.');
}

}  // namespace

TEST_F(HelperLookTest, ChannelColoursByExactName) {
    // A name that matches no colour is not an error: the call still returns 0 and gives a grey,
    // dark for normal and lighter for pale. The empty name and the lower-case "blue" both end
    // there.
    struct Case {
        const char* name;
        const char* normal;
        const char* pale;
    } cases[] = {
        {"Blue", "#0000ff", "#98b3e5"},    {"Green", "#21aa73", "#97d0b7"},  {"Orange", "#ff7500", "#e2a36e"},
        {"Pink", "#ff309c", "#eca3c4"},    {"Purple", "#63188c", "#caafd8"}, {"Red", "#e70000", "#de9d9d"},
        {"SkyBlue", "#009aff", "#96c5e3"}, {"Yellow", "#ceba00", "#d0c240"}, {"", "#4f4f4f", "#7b7b7b"},
        {"blue", "#4f4f4f", "#7b7b7b"},    {"white", "#4f4f4f", "#7b7b7b"},
    };
    for (const Case& c : cases) {
        QColor colour;
        EXPECT_EQ(OrvaneGUIHelper::getChColor(colour, c.name, OrvaneGUIHelper::CH_COLOR_NORMAL), 0);
        EXPECT_EQ(colour, QColor(c.normal)) << c.name;
        EXPECT_EQ(OrvaneGUIHelper::getChColor(colour, c.name, OrvaneGUIHelper::CH_COLOR_PALE), 0);
        EXPECT_EQ(colour, QColor(c.pale)) << c.name;
    }
    // An unknown colour type does fail, even with a good name, and the caller's colour keeps its
    // old value.
    QColor kept(1, 2, 3);
    EXPECT_EQ(OrvaneGUIHelper::getChColor(kept, "Blue", (OrvaneGUIHelper::ChColorType)2), (kerr_t)0x80000000);
    EXPECT_EQ(kept, QColor(1, 2, 3));
}

TEST_F(HelperLookTest, EveryIconLoadsFromItsStemInEverySize) {
    // The list starts with an entry of its own to show that the call replaces the contents instead
    // of appending; otherwise the first name would not be "Kick".
    QStringList names = {"stale"};
    ASSERT_EQ(OrvaneGUIHelper::getChIconNames(names), 0);
    ASSERT_EQ(names.size(), 56);
    EXPECT_EQ(names.first(), "Kick");
    EXPECT_EQ(names.last(), "Blank");
    // The order has to match the values of the icon type, because the loop below uses one number
    // both as index here and as the type it passes.
    const char* const prefixes[] = {":/Common/ChIcon/ch_icon_small_", ":/Common/ChIcon/ch_icon_normal_",
                                    ":/Common/ChIcon/ch_icon_large_"};
    for (const QString& name : names) {
        for (int type = 0; type < 3; ++type) {
            const QString path = prefixes[type] + stemByRule(name);
            QImage image;
            // The path is worked out here by the naming rule, not asked from the helper, so a
            // wrong stem in the helper's table shows up as a wrong colour.
            ASSERT_EQ(OrvaneGUIHelper::getChIcon(image, name, (OrvaneGUIHelper::ChIconType)type), 0) << path.toStdString();
            // The placeholder's colour names the path it came from.
            const QColor c = rig::placeholderColour(path);
            // Samples the top right corner. qRgb rebuilds the value as fully opaque, so only the
            // colour is compared and the picture's alpha plays no part.
            EXPECT_EQ(qRgb(qRed(image.pixel(image.width() - 1, 0)), qGreen(image.pixel(image.width() - 1, 0)),
                           qBlue(image.pixel(image.width() - 1, 0))),
                      c.rgb())
                << path.toStdString();
        }
    }
    EXPECT_EQ(OrvaneGUIHelper::chIconPath("Hi-Hat", OrvaneGUIHelper::CH_ICON_SMALL), ":/Common/ChIcon/ch_icon_small_hihat");
    EXPECT_EQ(OrvaneGUIHelper::chIconPath("DynamicMic", OrvaneGUIHelper::CH_ICON_NORMAL),
              ":/Common/ChIcon/ch_icon_normal_dynamic");
    EXPECT_EQ(OrvaneGUIHelper::chIconPath("ArrowLeft", OrvaneGUIHelper::CH_ICON_LARGE),
              ":/Common/ChIcon/ch_icon_large_arrowL");

    // The odd size serves as a marker: if it is still 5 by 5 after a failed call, the caller's
    // pixmap was not touched.
    QPixmap pixmap(5, 5);
    EXPECT_EQ(OrvaneGUIHelper::getChIcon(pixmap, "kick", OrvaneGUIHelper::CH_ICON_LARGE), (kerr_t)0x80000000)
        << "the stem is no name";
    EXPECT_EQ(pixmap.size(), QSize(5, 5)) << "left unchanged";
    // The valid types are 0 to 2, so 3 is the first one past the end and has to be refused even
    // for a known name.
    EXPECT_EQ(OrvaneGUIHelper::getChIcon(pixmap, "Kick", (OrvaneGUIHelper::ChIconType)3), (kerr_t)0x80000000);
    ASSERT_EQ(OrvaneGUIHelper::getChIcon(pixmap, "Kick", OrvaneGUIHelper::CH_ICON_LARGE), 0);
    EXPECT_EQ(pixmap.toImage().pixelColor(47, 0).rgb(),
              rig::placeholderColour(":/Common/ChIcon/ch_icon_large_kick").rgb());
}

TEST_F(HelperLookTest, RecolouredIconKeepsEachPixelsAlpha) {
    QImage original;
    ASSERT_EQ(OrvaneGUIHelper::getChIcon(original, "Snare", OrvaneGUIHelper::CH_ICON_NORMAL), 0);
    // Both pictures are brought to the same plain format, so their pixels can be compared as alpha
    // and colour without premultiplication.
    original = original.convertToFormat(QImage::Format_ARGB32);
    QPixmap pixmap;
    const QColor pink("#ff309c");
    // This is the same pink as above but with an alpha of 10. The alpha passed in must not count,
    // since the icon's own alpha is what gives it its shape.
    ASSERT_EQ(OrvaneGUIHelper::getColoredChIcon(pixmap, "Snare", OrvaneGUIHelper::CH_ICON_NORMAL,
                                                QColor(255, 48, 156, 10)),
              0);
    const QImage recoloured = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(recoloured.size(), original.size());
    // One row is enough to cross the picture's differing alpha values; each pixel's alpha must
    // survive the recolouring.
    for (int x = 0; x < original.width(); ++x) {
        const QRgb was = original.pixel(x, 5);
        const QRgb now = recoloured.pixel(x, 5);
        EXPECT_EQ(qAlpha(now), qAlpha(was)) << x;
        // The colour is compared only where the pixel is opaque. A translucent one can lose some
        // colour precision through premultiplied storage, so an exact match would be too strict.
        // The mask removes the alpha bits.
        if (qAlpha(was) == 255) EXPECT_EQ(now & 0xFFFFFF, pink.rgb() & 0xFFFFFF) << x;
    }
    EXPECT_EQ(qAlpha(recoloured.pixel(0, 0)), 0) << "a transparent pixel stays transparent";

    QPixmap unchanged(3, 3);
    EXPECT_EQ(OrvaneGUIHelper::getColoredChIcon(unchanged, "Nothing", OrvaneGUIHelper::CH_ICON_NORMAL, pink),
              (kerr_t)0x80000000);
    EXPECT_EQ(unchanged.size(), QSize(3, 3));

    // Puts the original on the left and the recoloured icon on the right for viewing. The picture
    // is only saved; no check depends on it. The painter's own block ends the painting before the
    // image is written.
    QImage shown(96, 40, QImage::Format_ARGB32);
    shown.fill(QColor("#7b7b7b"));
    {
        QPainter p(&shown);
        p.drawImage(0, 4, original);
        p.drawPixmap(48, 4, pixmap);
    }
    (void)rig::savePng(shown, rig::outputDir(), "recoloured_snare");
}

TEST_F(HelperLookTest, LanguagesAndTheirFontSlots) {
    // Entries already in the list have to disappear, as with the icon names.
    QStringList languages = {"stale", "entries"};
    ASSERT_EQ(OrvaneGUIHelper::getLanguages(languages), 0);
    ASSERT_EQ(languages.size(), 30);
    EXPECT_EQ(languages.first(), "Arabic");
    EXPECT_EQ(languages[15], "Japanese");
    EXPECT_EQ(languages.last(), "Vietnamese");
    EXPECT_FALSE(languages.contains("stale"));
    // The slot depends on the script: Persian and Arabic share slot 2, and the two kinds of
    // Chinese have one each. The lower-case "korean" still finds its slot, and an empty language
    // takes slot 1 like English.
    struct Case {
        const char* language;
        int slot;
    } cases[] = {{"Persian", 2}, {"Arabic", 2},  {"Japanese", 1}, {"English", 1}, {"Simplified Chinese", 3},
                 {"Chinese TW", 4}, {"korean", 5}, {"Hindi", 6},    {"Tagalog", 7}, {"Thai", 8}, {"", 1}};
    for (const Case& c : cases) EXPECT_EQ(OrvaneGUIHelper::languageFontSlot(c.language), c.slot) << c.language;
    // Ten entries cannot cover all 30 languages one by one, so a language may be missing from the
    // map and still need a slot.
    EXPECT_EQ(OrvaneGUIHelper::init_LanguageMap().size(), 10);
}

TEST_F(HelperLookTest, FixedFontStylesHaveTheTablesSizesAndWeights) {
    // Both tables are indexed by style id and belong together: ids 2 and 3 are both 12 pixels, the
    // first medium and the second bold.
    const int pixels[16] = {10, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 18, 18, 24, 36};
    const bool bold[16] = {false, false, false, true,  false, true, false, true,
                           false, true,  false, true,  false, true, true,  false};
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    for (unsigned int id = 0; id < 16; ++id) {
        const QFont f = styles.getFont(id);
        EXPECT_EQ(f.pixelSize(), pixels[id]) << id;
        // Medium is heavier than normal but not bold.
        EXPECT_EQ(f.bold(), bold[id]) << id;
        // QFontInfo reports the font that was really matched, not the one asked for, so a missing
        // face or weight that Qt silently replaces is caught here.
        EXPECT_EQ(QFontInfo(f).weight(), bold[id] ? (int)QFont::Bold : (int)QFont::Medium) << id;
        EXPECT_EQ(QFontInfo(f).family(), f.family()) << "the face is installed: " << f.family().toStdString();
    }
    // These two ids have the same size, so only the weight can tell them apart.
    EXPECT_GT(styles.getFont(3).weight(), styles.getFont(2).weight());

    // The shared medium font follows the last size asked for.
    const QFont& shared = OrvaneGUIHelper::MPlusFont(12);
    EXPECT_EQ(&OrvaneGUIHelper::MPlusFont(12), &shared);
    EXPECT_EQ(shared.pointSize(), 12);
    EXPECT_EQ(shared.family(), styles.getFont(0).family());
    (void)OrvaneGUIHelper::MPlusFont(14);
    EXPECT_EQ(shared.pointSize(), 14);

    // A look at the styles: one line of each.
    QImage sheet(420, 16 * 40, QImage::Format_ARGB32);
    sheet.fill(Qt::black);
    {
        QPainter p(&sheet);
        for (unsigned int id = 0; id < 16; ++id)
            (void)UIWidgets::DrawHelper::drawText(p, QRect(4, (int)id * 40, 412, 40),
                                                  QString("%1 Scene 001 ÄÖÜ チャンネル").arg(id), id, Qt::white,
                                                  Qt::AlignLeft | Qt::AlignVCenter);
    }
    (void)rig::savePng(sheet, rig::outputDir(), "font_styles");
}

TEST_F(HelperLookTest, LanguageFontStylesFollowTheHelpLanguage) {
    mmsfunctest::Console console(mmsfunctest::Descriptors::Installed, {"StaticSetup"});
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress language(&fields, 4, "StaticSetup", "Preference/Help/Language");
    ASSERT_TRUE(language.isResolved());
    // Without this the write could be refused because of the current user's level, and the test
    // would fail for a reason it is not about.
    language.ignoreUserLevelRestriction();
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    // The sizes for ids 16 to 22, indexed by id - 16: id 19 takes entry 3 and is 15 pixels.
    const int pixels[7] = {12, 13, 14, 15, 16, 18, 24};
    // The two languages use different font slots, 2 and 1, so the second round also shows that
    // styles installed earlier are replaced.
    for (const char* name : {"Persian", "Japanese"}) {
        ASSERT_EQ(language.setValue(KVariant(name, 20), 0, 1, 0, 0, 0), 0) << name;
        // The fonts follow the stored language only when this is called, so it has to come after
        // the write.
        ASSERT_EQ(OrvaneGUIHelper::setMultiLanguageFont(), 0);
        // Only the family of this font is compared, so the size 12 passed here has no bearing on
        // the result.
        const QFont expected = OrvaneGUIHelper::slotFont(OrvaneGUIHelper::languageFontSlot(name), 12);
        for (unsigned int id = 16; id <= 22; ++id) {
            const QFont f = styles.getFont(id);
            EXPECT_EQ(f.pixelSize(), pixels[id - 16]) << id;
            EXPECT_EQ(f.family(), expected.family()) << id;
            EXPECT_EQ(QFontInfo(f).weight(), (int)QFont::Bold) << "every language slot is the bold face";
        }
    }
}
