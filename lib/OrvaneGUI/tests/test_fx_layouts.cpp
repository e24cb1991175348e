// The effect vocabulary and the effect parameter strips: every row of the
// 14 layout tables against the golden file, and each strip built by the
// console factory over the effect model of slot FX:0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QFile>
#include <QMouseEvent>
#include <QTextStream>

#include <map>
#include <memory>
#include <set>

#include "Expression/ExpressionCollection.h"
#include "Expression/ExpressionKindTable.h"
#include "FxAPI/fxapi_FxExpression.h"
#include "FxAPI/fxapi_FxModelAccess.h"
#include "FxAPI/fxapi_FxParamInfo.h"
#include "MMSFunc/tests/console_fixture.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "ModelFramework/SimpleModelCore.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/EffectLayoutTables.h"
#include "OrvaneGUI/Common/EffectType.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "program_face.h"

using namespace ORVANE;
typedef OrvaneWidgetFactory::WidgetData Row;

namespace {

// The expected strings of one effect type. The type itself is not stored, because the row's index
// in kVocabulary stands for it.
struct Vocabulary {
    const char* name;
    const char* shortName;
    const char* plugin;
    const char* icon;
    const char* handledIcon;
};
// Rows must keep the order of EffectType::TypeEnum, since the vocabulary test casts the index to
// the enum: row 8, MONO DELAY, is checked as type 8. Icon paths are compared exactly, so their
// spelling and letter case are part of the expectation.
const Vocabulary kVocabulary[18] = {
    {"REV HD HALL", "REV", "RevHDHall", ":/FX/Fx_icon_revhdhall", ":/FX/Fx_icon_revhdhall_handled"},
    {"REV HD ROOM", "REV", "RevHDRoom", ":/FX/Fx_icon_revhdroom", ":/FX/Fx_icon_revhdroom_handled"},
    {"REV HD PLATE", "REV", "RevHDPlate", ":/FX/Fx_icon_revhdplate", ":/FX/Fx_icon_revhdplate_handled"},
    {"REV Q5 HALL", "REV", "Q5Hall", ":/FX/Fx_icon_revq5hall", ":/FX/Fx_icon_revq5hall_handled"},
    {"REV Q5 ROOM", "REV", "Q5Room", ":/FX/Fx_icon_revq5room", ":/FX/Fx_icon_revq5room_handled"},
    {"REV Q5 PLATE", "REV", "Q5Plate", ":/FX/Fx_icon_revq5plate", ":/FX/Fx_icon_revq5plate_handled"},
    {"EARLY REF", "ER", "EarlyRef", ":/FX/FX_icon_ref", ":/FX/FX_icon_ref_handled"},
    {"GATE REVERB", "ER", "GateReverb", ":/FX/FX_icon_gaterev", ":/FX/FX_icon_gaterev_handled"},
    {"MONO DELAY", "DLY", "MonoDelay", ":/FX/FX_icon_monodelay", ":/FX/FX_icon_monodelay_handled"},
    {"STEREO DELAY", "DLY", "StereoDelay", ":/FX/FX_icon_stereodelay", ":/FX/FX_icon_stereodelay_handled"},
    {"DELAY LCR", "DLY", "DelayLCR", ":/FX/FX_icon_delaylcr", ":/FX/FX_icon_delaylcr_handled"},
    {"ECHO", "DLY", "Echo", ":/FX/FX_icon_echo", ":/FX/FX_icon_echo_handled"},
    {"PING PONG DELAY", "DLY", "PingPongDelay", ":/FX/FX_icon_pingpongdelay", ":/FX/FX_icon_pingpongdelay_handled"},
    {"CHORUS", "CHO", "Chorus", ":/FX/FX_icon_chorus", ":/FX/FX_icon_chorus_handled"},
    {"FLANGE", "FLG", "Flange", ":/FX/FX_icon_franger", ":/FX/FX_icon_franger_handled"},
    {"SYMPHONIC", "SYM", "Symphonic", ":/FX/FX_icon_symphonic", ":/FX/FX_icon_symphonic_handled"},
    {"PHASER", "PHA", "Phaser", ":/FX/FX_icon_phaser", ":/FX/FX_icon_phaser_handled"},
    {"DUAL PITCH", "PITCH", "DualPitch", ":/FX/FX_icon_dualpitch", ":/FX/FX_icon_dualpitch_handled"},
};

// The tables in list order, with the first type that shows each and the
// rows before its end row.
struct TableCase {
    const char* name;
    EffectType::TypeEnum type;
    // Rows before the end row. The golden file holds one line more per table, because the end row
    // is described there too.
    int rows;
    // Width of the whole strip in pixels. Pages are 500 wide, so 1500 stands for three pages.
    int width;
};
// The order here is also the order of the golden file, which is compared by position. The row
// counts add up to 413, and with 14 end rows the golden file must hold 427 lines besides comments
// and blanks.
const TableCase kTables[14] = {
    {"FxLayoutRevHD", EffectType::REV_HD_HALL, 25, 1000},
    {"FxLayoutRevHDPlate", EffectType::REV_HD_PLATE, 25, 1000},
    {"FxLayoutRevQ5", EffectType::REV_Q5_HALL, 34, 1500},
    {"FxLayoutEarlyRef", EffectType::EARLY_REF, 34, 1500},
    {"FxLayoutMonoDelay", EffectType::MONO_DELAY, 22, 1000},
    {"FxLayoutStereoDelay", EffectType::STEREO_DELAY, 31, 1500},
    {"FxLayoutDelayLcr", EffectType::DELAY_LCR, 49, 2000},
    {"FxLayoutEcho", EffectType::ECHO, 46, 1500},
    {"FxLayoutPingPongDelay", EffectType::PING_PONG_DELAY, 22, 1000},
    {"FxLayoutChorus", EffectType::CHORUS, 19, 1000},
    {"FxLayoutFlange", EffectType::FLANGE, 19, 1000},
    {"FxLayoutSymphonic", EffectType::SYMPHONIC, 16, 1000},
    {"FxLayoutPhaser", EffectType::PHASER, 25, 1000},
    {"FxLayoutDualPitch", EffectType::DUAL_PITCH, 46, 2000},
};

// Counts up to the WT_NONE row, which is left out of the result. A table without that end row
// would be read past its end.
int rowCount(const Row* table) {
    int n = 0;
    while (table[n].type != OrvaneWidgetFactory::WT_NONE) ++n;
    return n;
}

// A null pointer becomes the placeholder while an empty string stays empty, so the default "-"
// keeps the two apart in the golden file. Callers pass "" where null and empty should read the
// same.
QString text(const char* s, const char* none = "-") { return QString::fromUtf8(s != nullptr ? s : none); }

// Writes a background as its kind and path. Whatever is neither a colour nor none counts as an
// image, and a null path shows as "-".
QString ground(const UIWidgets::ImageStateData& s) {
    if (s.imageType == UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR) return "colour:" + text(s.path);
    if (s.imageType == UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE) return "none:" + text(s.path);
    return "image:" + text(s.path);
}

// Builds the slider column from the orientation, where 2 gives V and other values give H, followed
// by optional suffixes in a fixed order. Orientation 2 with sliderKind 3 and a nominal mark gives
// "V-inv-nom".
QString sliderKind(const OrvaneWidgetFactory::SliderData& d) {
    QString kind = d.slider.orientation == 2 ? "V" : "H";
    if (d.slider.sliderKind == 3) kind += "-inv";
    if (d.nominalMark) kind += "-nom";
    return kind;
}

// One row in the golden file's form.
QString describe(const char* table, int index, const Row& r) {
    // The known row kinds fill ten columns: table, index, kind, object name, rectangle, parameter,
    // title, slider kind, alignment and background. Columns that do not apply hold "-", so the end
    // row of the first table reads "FxLayoutRevHD|25|end|-|-|-|-|-|-|-".
    QStringList f{table, QString::number(index)};
    const QString rect = QString("%1,%2,%3,%4").arg(r.x).arg(r.y).arg(r.width).arg(r.height);
    switch (r.type) {
    case OrvaneWidgetFactory::WT_NONE: f << "end" << "-" << "-" << "-" << "-" << "-" << "-" << "-"; break;
    case OrvaneWidgetFactory::WT_BASE: {
        // The row's type decides what its untyped data pointer refers to, so each cast is valid
        // only inside its own case.
        const auto* d = static_cast<const UIWidgets::PABaseData*>(r.data);
        f << "base" << text(r.objectName) << rect << text(r.parameterName0) << "-" << "-" << "-" << ground(d->state);
        break;
    }
    case OrvaneWidgetFactory::WT_LABEL: {
        const auto* d = static_cast<const UIWidgets::PALabelData*>(r.data);
        // A null title is written as an empty column, unlike the other texts. The alignment is
        // padded to two hex digits, so 4 is written as 0x04 and 132 as 0x84.
        f << "label" << text(r.objectName) << rect << text(r.parameterName0) << text(d->title, "")
          << "-" << QString("0x%1").arg(d->alignment, 2, 16, QChar('0')) << ground(d->background);
        break;
    }
    case OrvaneWidgetFactory::WT_SLIDER: {
        const auto* d = static_cast<const OrvaneWidgetFactory::SliderData*>(r.data);
        f << "slider" << text(r.objectName) << rect << text(r.parameterName0) << "-" << sliderKind(*d) << "-" << "-";
        break;
    }
    // An unexpected type yields a three-column line, and the number in it tells which type turned
    // up when the comparison fails.
    default: f << QString("type %1").arg(r.type); break;
    }
    return f.join('|');
}

}  // namespace

TEST(EffectVocabulary, EveryTypeByItsRowAndBack) {
    for (int t = 0; t < 18; ++t) {
        const auto type = (EffectType::TypeEnum)t;
        const Vocabulary& v = kVocabulary[t];
        SCOPED_TRACE(v.name);
        // This has to stop the test, because the next line reads through the pointer.
        ASSERT_NE(getConvertTable(type), nullptr);
        EXPECT_EQ(getConvertTable(type)->type, type);
        EXPECT_EQ(EffectType::getEffectName(type), QString(v.name));
        EXPECT_EQ(EffectType::getEffectNameShort(type), QString(v.shortName));
        EXPECT_STREQ(EffectType::getEffectIconImage(type, false), v.icon);
        EXPECT_STREQ(EffectType::getEffectIconImage(type, true), v.handledIcon);
        EXPECT_EQ(EffectType::getInternalEffectName(type), QString(v.plugin));
        const QString plugin(v.plugin);
        // The plugin name is looked up as spelled, then in lower and upper case, so the lookup
        // must ignore case and still lead back to the same type.
        EXPECT_EQ(EffectType::getEffectType(plugin), type);
        EXPECT_EQ(EffectType::getEffectType(plugin.toLower()), type);
        EXPECT_EQ(EffectType::getEffectType(plugin.toUpper()), type);
        // The effect model knows every name (in an order of its own).
        EXPECT_LT(FXAPI::getFxTypeIndex(v.plugin), 18u);
        EXPECT_NE(FXAPI::getFxTypeInfo(v.plugin), nullptr);
    }
    uint32_t count = 0, longest = 0;
    // The count comes back through the first argument. It must equal the number of types walked
    // above, so an extra entry in the expression table fails here.
    ASSERT_GE(EffectType::m_expression().getTableNum(count, &longest, 1), 0);
    EXPECT_EQ(count, 18u);

    // Values outside the vocabulary must be harmless, but the results differ: an unknown plugin
    // name gives TYPE_NONE, display names are empty, the icon is an empty C string rather than
    // null, the internal name is a null QString and the table row is a null pointer.
    EXPECT_EQ(EffectType::getEffectType(""), EffectType::TYPE_NONE);
    EXPECT_EQ(EffectType::getEffectType("Nope"), EffectType::TYPE_NONE);
    EXPECT_TRUE(EffectType::getEffectName(EffectType::TYPE_NUM).isEmpty());
    EXPECT_TRUE(EffectType::getEffectNameShort(EffectType::TYPE_NONE).isEmpty());
    EXPECT_STREQ(EffectType::getEffectIconImage((EffectType::TypeEnum)25, false), "");
    EXPECT_TRUE(EffectType::getInternalEffectName(EffectType::TYPE_NUM).isNull());
    EXPECT_EQ(getConvertTable(EffectType::TYPE_NUM), nullptr);
    EXPECT_EQ(getConvertTable((EffectType::TypeEnum)-1), nullptr);
    EXPECT_EQ(EffectType::SelectedFrameBorder, 3);
    EXPECT_STREQ(EffectType::pSelectedBar, ":/FX/FX_bar_selected");

    // The starting text differs from the expected address, which proves that the call writes its
    // output.
    QString address = "unchanged";
    EXPECT_EQ(EffectType::generateEffectNameAddress(EffectType::KIND_FX, 0, address), 0);
    EXPECT_EQ(address, QString("/FX/FX:0/Param:0/PluginName:0"));
    // Another kind with another index expects the same address, so neither argument may show up in
    // the text here.
    EXPECT_EQ(EffectType::generateEffectNameAddress(EffectType::KIND_FX1, 5, address), 0);
    EXPECT_EQ(address, QString("/FX/FX:0/Param:0/PluginName:0"));
}

TEST(EffectLayouts, TheListSharesTablesBetweenTypesOfOneScreen) {
    const Row* const* list = EffectLayoutTableList();
    ASSERT_NE(list, nullptr);
    // The set compares pointers, not contents. Types 0 and 1 share a table, as do 3 to 5 and 6 to
    // 7, which takes four away from 18 and leaves 14.
    std::set<const Row*> distinct(list, list + 18);
    EXPECT_EQ(distinct.size(), 14u);
    EXPECT_EQ(list[0], list[1]);
    EXPECT_EQ(list[3], list[4]);
    EXPECT_EQ(list[4], list[5]);
    EXPECT_EQ(list[6], list[7]);
    EXPECT_NE(list[1], list[2]);
    // The lookup by type must agree with the list position, and the first value past the types
    // must give null rather than read beyond the list.
    EXPECT_EQ(getEffectLayoutTable(EffectType::DUAL_PITCH), list[17]);
    EXPECT_EQ(getEffectLayoutTable(EffectType::TYPE_NUM), nullptr);

    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        const Row* table = getEffectLayoutTable(c.type);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(rowCount(table), c.rows);
        // The strip row alone fixes the page count.
        EXPECT_EQ(table[0].type, (uint32_t)OrvaneWidgetFactory::WT_BASE);
        EXPECT_EQ(table[0].width, c.width);
        EXPECT_EQ(table[0].height, 290);
        // Adding half a page before dividing rounds to the nearest page count: 1500 gives 1750 /
        // 500 = 3, the same as the plain division. A strip width that is a multiple of 500
        // satisfies both sides.
        EXPECT_EQ((table[0].width + 250) / 500, c.width / 500);
    }
}

// Every title in the program's face (font style 12: 18 pixels of M+) fits
// its box whole: none is cut at its end.
TEST(EffectLayouts, EveryTitleFitsItsBox) {
    (void)rig::app();
    // Puts style 12 at 18 pixels in the program's face. Without the font file the test is skipped,
    // as widths measured in a substitute font would say nothing about the real titles.
    facetest::ProgramFace face(std::map<unsigned int, int>{{12, 18}});
    if (!face.ok()) GTEST_SKIP() << "no M+ font file " << RV8_TEST_FONT_MEDIUM;
    // The font is fetched after the face has been set up, so that the metrics belong to it.
    const QFontMetrics metrics(UIWidgets::StyleCollection::getInstance().getFont(12));
    int titles = 0;
    for (const TableCase& c : kTables) {
        const Row* table = getEffectLayoutTable(c.type);
        ASSERT_NE(table, nullptr) << c.name;
        for (int i = 0; table[i].type != OrvaneWidgetFactory::WT_NONE; ++i) {
            if (table[i].type != OrvaneWidgetFactory::WT_LABEL) continue;
            const auto* d = static_cast<const UIWidgets::PALabelData*>(table[i].data);
            // Value fields and blank labels have no fixed title to measure and are not counted.
            if (d->title == nullptr || *d->title == '\0') continue;
            ++titles;
            // The comparison allows equality, so a title may fill its box to the last pixel.
            EXPECT_LE(metrics.horizontalAdvance(QString::fromUtf8(d->title)), table[i].width)
                << c.name << " row " << i << " \"" << d->title << "\"";
        }
    }
    // Guards against an empty pass: if the loop found few titles or none, the width checks above
    // would prove nothing.
    EXPECT_GT(titles, 100);
}

TEST(EffectLayouts, EveryRowMatchesTheGoldenFile) {
    QFile file(QStringLiteral(RV8_EFFECT_LAYOUT_GOLDEN));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList golden;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Comment and blank lines are dropped before numbering, so the "line" in a failure message
        // is a zero-based index among the kept lines, not the line number in the file.
        if (!line.startsWith('#') && !line.isEmpty()) golden << line;
    }
    QStringList built;
    for (const TableCase& c : kTables) {
        const Row* table = getEffectLayoutTable(c.type);
        // The loop has no condition because the end row must be described as well; the break comes
        // after it has been added.
        for (int i = 0;; ++i) {
            built << describe(c.name, i, table[i]);
            if (table[i].type == OrvaneWidgetFactory::WT_NONE) break;
        }
    }
    // Stops on a size mismatch, since the loop below indexes both lists with the same number.
    ASSERT_EQ(built.size(), golden.size());
    for (int i = 0; i < golden.size(); ++i) EXPECT_EQ(built[i], golden[i]) << "line " << i;
}

TEST(EffectLayouts, RowsShareTheirFieldsAndRecords) {
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        const Row* table = getEffectLayoutTable(c.type);
        for (int i = 0; table[i].type != OrvaneWidgetFactory::WT_NONE; ++i) {
            const Row& r = table[i];
            // Of the row kinds, the slider alone takes input, so this flag is the expected value
            // of both clickable and focusable.
            const bool slider = r.type == OrvaneWidgetFactory::WT_SLIDER;
            EXPECT_EQ(r.tag, 0u);
            EXPECT_EQ(r.parameterName1, nullptr);
            EXPECT_EQ(r.parameterName2, nullptr);
            EXPECT_EQ(r.clickable, slider) << i;
            EXPECT_EQ(r.focusable, slider) << i;
            EXPECT_FALSE(r.opaquePaint);
            EXPECT_EQ(r.children, nullptr);
            // Base rows carry a record too, so the check covers each row before the end and comes
            // ahead of the casts below.
            ASSERT_NE(r.data, nullptr);
            if (slider) {
                const auto* d = static_cast<const OrvaneWidgetFactory::SliderData*>(r.data);
                EXPECT_EQ(d->focusType, 1u);
                EXPECT_EQ(d->slider.knobWidth, 44);
                EXPECT_EQ(d->slider.knobHeight, 46);
                EXPECT_STREQ(d->slider.knob.background, ":/Common/Slider/sld_knob_dot");
                EXPECT_STREQ(d->slider.knob.handledBackground, ":/Common/Slider/sld_knob_dot_handled");
                EXPECT_STREQ(d->slider.knob.textColor, "white");
                EXPECT_EQ(d->slider.textAlignment, 0x84u);
                EXPECT_TRUE(d->slider.useModel && d->slider.knobEnable && d->slider.fineAdjust);
                EXPECT_EQ(d->slider.scrollWaitTime, 0u);
                // The bar image has to follow the orientation, or a vertical slider would be drawn
                // with the horizontal bar.
                const char* bar = d->slider.orientation == 2 ? ":/Common/Slider/sld_bar_v_fg" : ":/Common/Slider/sld_bar_h_fg";
                EXPECT_STREQ(d->slider.bar.path, bar);
                // The control's value field, the row before (or, for the
                // one slider-first control, after) it, has its parameter.
                const Row& field = table[i - 1].type == OrvaneWidgetFactory::WT_LABEL && table[i - 1].parameterName0 == nullptr
                                       ? table[i + 1]
                                       : table[i - 1];
                EXPECT_STREQ(field.parameterName0, r.parameterName0) << i;
            } else if (r.type == OrvaneWidgetFactory::WT_LABEL) {
                const auto* d = static_cast<const UIWidgets::PALabelData*>(r.data);
                // A label with a parameter shows a live value and must use the model, font 13 and
                // white. One without is a fixed title in font 12, the style measured in
                // EveryTitleFitsItsBox.
                const bool value = r.parameterName0 != nullptr;
                EXPECT_EQ(d->useModel, value);
                EXPECT_EQ(d->fontId, value ? 13u : 12u);
                EXPECT_STREQ(d->textColor, value ? "white" : "#bebebe");
            }
        }
    }
}

namespace {

// Slot FX:0 of a store from the installed descriptors, its effect model,
// and a host that expands "#SEL_FX" and carries the model for "$" names.
class Host : public UIWidgets::PAWidget {
public:
    // Replaces the placeholder in place, so "/FX/#SEL_FX/MixBalance:0" becomes
    // "/FX/FX:0/MixBalance:0". Text without the placeholder passes through unchanged, and the call
    // still reports success.
    bool evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const override {
        address.replace(QStringLiteral("#SEL_FX"), QStringLiteral("FX:0"));
        return true;
    }
};

// SetUp prepares the store, the model collection and the expressions once per test. build() may
// then run several times, and each run drops the previous strip and effect model first.
class FxStrip : public ::testing::Test {
protected:
    void SetUp() override {
        (void)rig::app();
        // Static, so the placeholder images are registered once per process however many tests use
        // the fixture. The count is kept and checked again in each SetUp.
        static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        ASSERT_GT(images, 0);
        MMS::IField* f = console.field("FX");
        ASSERT_NE(f, nullptr);
        ASSERT_GE(f->subscribe(6, kGui, 1, false), 0);
        // The model core takes the same kGui id as the subscription above.
        core.reset(new ModelFramework::ModelCore(*f, true, nullptr, kGui));
        ASSERT_GE(collection.addModelName("/FX"), 0);
        ASSERT_GE(collection.installModel(*core, "/FX"), 0);
        // Static, so the kinds outlive the expression collection of each fixture they are
        // registered with.
        static const Expression::ExpressionKindTable kinds;
        ASSERT_GE(kinds.registerKinds(expressions), 0);
    }
    void TearDown() override {
        // Teardown runs against the order of building: the widgets go first because they were
        // given the collections, then the simple model, then the access it was initialised from,
        // and last the model in the collection.
        host.reset();
        (void)simple.finalize();
        (void)access.release();
        (void)collection.uninstallModel(*core);
    }
    // The slot switched to the type; the strip built over it.
    void build(EffectType::TypeEnum type) {
        // The old strip and models are released before the plugin name changes, so no widget of
        // the former type is left bound while the slot switches.
        host.reset();
        (void)simple.finalize();
        (void)access.release();
        ModelFramework::IModelData* name = nullptr;
        const char kAddress[] = "/FX/FX:0/Param:0/PluginName:0";
        // The length passed leaves out the terminating zero that sizeof counts: 30 bytes less one
        // gives 29 characters.
        ASSERT_GE(collection.getModelData(name, kAddress, sizeof kAddress - 1), 0);
        ASSERT_NE(name, nullptr);
        // The result is kept instead of asserted at once. A failing ASSERT returns from build(),
        // which would skip the release on the next line.
        const kerr_t written = name->setValue(KVariant(EffectType::getInternalEffectName(type).toUtf8().constData(), 32), 0);
        name->release();
        ASSERT_GE(written, 0);
        // The order matters: access needs the collection, then the slot it stands for, and only
        // then can the simple model be initialised from it. The plugin name is already written by
        // this point.
        ASSERT_EQ(access.initialize(&collection), 0);
        ASSERT_EQ(access.changeFxId(false, 0, true), 0);
        ASSERT_EQ(simple.initialize(access), 0);
        // Delivers the type change before any widget exists, so the strip is built over a settled
        // model.
        notify();
        host.reset(new Host);
        (void)host->setCollections(&collection, &expressions);
        (void)host->setLocalCollections(&simple, &FXAPI::getFxExpressionCollection());
        const Row* table = getEffectLayoutTable(type);
        // Row 0 is the strip itself, so its size is the size of the host.
        host->resize(table[0].width, table[0].height);
        OrvaneWidgetFactory factory;
        ASSERT_EQ(factory.create(host.get(), table), 0);
        host->show();
        // A second round lets the new widgets receive their first values before a test looks at
        // them.
        notify();
    }
    // Sends the model's changes and then runs the posted events, so that effects queued by the
    // notification are visible when this returns.
    void notify() {
        (void)core->notify();
        rig::pumpPosted();
    }

    static constexpr unsigned kGui = 0x40000000u;
    // Members are destroyed in reverse order. The console is declared first because core holds on
    // to one of its fields, and the host comes last so that it goes before the models.
    mmsfunctest::Console console{mmsfunctest::Descriptors::Installed, {"FX"}};
    std::unique_ptr<ModelFramework::ModelCore> core;
    ModelFramework::ModelCoreCollection collection;
    Expression::ExpressionCollection expressions;
    FXAPI::FxModelAccess access;
    ModelFramework::SimpleModelCore simple;
    std::unique_ptr<Host> host;
};

}  // namespace

TEST_F(FxStrip, EveryWidgetStandsAtItsRowAndBindsInItsTypesModel) {
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        build(c.type);
        // An ASSERT inside build() leaves only build(), so the caller has to check for it before
        // using the host.
        if (HasFatalFailure()) return;
        const Row* table = getEffectLayoutTable(c.type);
        QList<UIWidgets::PAWidget*> made;
        // Children are listed in the order they were created, which lets the test pair widget i
        // with row i.
        for (QObject* o : host->children())
            if (auto* w = qobject_cast<UIWidgets::PAWidget*>(o)) made << w;
        // One widget per row, in row order: later rows lie above.
        ASSERT_EQ(made.size(), rowCount(table));
        for (int i = 0; i < made.size(); ++i) {
            const Row& r = table[i];
            UIWidgets::PAWidget* w = made[i];
            EXPECT_EQ(w->geometry(), QRect(r.x, r.y, r.width, r.height)) << i;
            EXPECT_EQ(w->objectName(), text(r.objectName, "")) << i;
            if (r.type == OrvaneWidgetFactory::WT_SLIDER) EXPECT_NE(qobject_cast<Widget_Slider*>(w), nullptr) << i;
            // Plain titles have nothing to bind. The remaining rows must have found model data,
            // whether named by a "$" name or by an address.
            if (r.parameterName0 == nullptr) continue;
            EXPECT_NE(w->modelData(0), nullptr) << i << " " << r.parameterName0;
            // A leading slash marks a full address that passes through the host's placeholder
            // expansion. The mix balance of slot 0 is the one such address expected in the tables.
            if (r.parameterName0[0] == '/')
                EXPECT_EQ(w->addressCache(0).evaluatedAddress, QString("/FX/FX:0/MixBalance:0"));
        }
        (void)rig::grabWidget(*host, rig::outputDir() + "/fx_layouts", c.name);

        // The other types of a shared table name the same parameters.
        for (int t = 0; t < 18; ++t) {
            const auto type = (EffectType::TypeEnum)t;
            // Skips the type already built and those with another table. For FxLayoutRevQ5 this
            // leaves types 4 and 5, the room and the plate.
            if (type == c.type || getEffectLayoutTable(type) != table) continue;
            // Building again deletes the host, so the pointers in made must not be used from here
            // on.
            build(type);
            if (HasFatalFailure()) return;
            for (UIWidgets::PAWidget* w : host->findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (w->slotCount() > 0 && !w->parameterName(0).isEmpty())
                    EXPECT_NE(w->modelData(0), nullptr) << EffectType::getEffectName(type).toStdString() << " "
                                                        << w->parameterName(0).toStdString();
        }
    }
}

TEST_F(FxStrip, AValueWrittenShowsInItsLabelAndADragWritesIt) {
    build(EffectType::REV_HD_HALL);
    ASSERT_FALSE(HasFatalFailure());
    auto* slider = host->findChild<Widget_Slider*>(QStringLiteral("RevHD_ReverbTime"));
    ASSERT_NE(slider, nullptr);
    UIWidgets::PALabel* value = nullptr;
    for (QObject* o : host->children()) {
        auto* l = qobject_cast<UIWidgets::PALabel*>(o);
        // The value label is found by its parameter rather than by object name, and a label
        // without slots is passed over before slot 0 is read.
        if (l != nullptr && l->slotCount() > 0 && l->parameterName(0) == QString("$ReverbTime")) value = l;
    }
    ASSERT_NE(value, nullptr);

    ModelFramework::TempModelData reverb;
    ASSERT_GE(host->modelData(reverb, QStringLiteral("$ReverbTime")), 0);
    ASSERT_TRUE(reverb.isValid());
    const KVariant minimum = reverb.minimumValue();
    // Starting from the minimum gives a known text and a known knob position, on which the drag
    // below depends.
    ASSERT_GE(reverb.setValue(minimum, 0), 0);
    notify();
    const QString shown = value->shownText();
    EXPECT_EQ(shown, QString("0.3s")) << "the expression's text of the shortest reverb time";

    // The knob stands at the minimum end; drag it most of the way along.
    const QPoint knob(22, 23);
    QMouseEvent press(QEvent::MouseButtonPress, knob, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &press);
    for (int x = 40; x <= 200; x += 40) {
        // A move reports no button of its own but keeps the left one as held. The release below is
        // the opposite: it names the left button and holds none.
        QMouseEvent move(QEvent::MouseMove, QPoint(x, 23), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(200, 23), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &release);
    notify();
    // Compares with the minimum rather than an exact value, so the test does not depend on how
    // pixels map to steps of the parameter.
    EXPECT_GT(reverb.value().toInt32(), minimum.toInt32());
    EXPECT_NE(value->shownText(), shown) << "the label follows the written value";
    EXPECT_TRUE(value->shownText().endsWith('s'));
}
