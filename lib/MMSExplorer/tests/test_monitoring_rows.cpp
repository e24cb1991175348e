// A monitored row's texts in both display modes, what it writes for typed
// and stepped values, its change colour; the slider's range, position and
// writes.
#include <QBrush>
#include <QSignalSpy>

#include "explorer_rig.h"

namespace {

using UI::MonitoringParameterListItem;

class MonitoringRowTest : public explorertest::ExplorerRig {
protected:
    void SetUp() override {
        ExplorerRig::SetUp();
        build();
    }
    static QString current(MonitoringParameterListItem* r) { return r->text(MonitoringParameterListItem::COLUMN_CURRENT); }
    static bool red(MonitoringParameterListItem* r) {
        const QBrush b = r->foreground(MonitoringParameterListItem::COLUMN_CURRENT);
        return b.style() == Qt::SolidPattern && b.color() == QColor(Qt::red);
    }
};

TEST_F(MonitoringRowTest, RowsShowTheirValuesInBothModes) {
    writeTest("S8:0", KVariant(-1));
    writeTest("S16:0", KVariant(-2));
    writeTest("U32:0", KVariant(4294967295u));
    writeTest("Text:0", KVariant("Vox 1", 16));
    writeTest("Real:0", KVariant(1234567.0f));
    const struct {
        const char* address;
        const char* decimal;
        const char* hex;
        const char* max;
        const char* min;
        const char* def;
        const char* type;
    } cases[] = {
        {"S8:0", "-1", "0xFF", "100", "-100", "-1", "Signed BYTE"},
        {"S16:0", "-2", "0xFFFE", "32767", "-32768", "0", "Signed Short"},
        {"S32:0", "0", "0x00000000", "2000000000", "-2000000000", "0", "Signed Long"},
        {"U8:0", "200", "0xC8", "255", "0", "200", "Unsigned BYTE"},
        {"U16:0", "0", "0x0000", "65535", "0", "0", "Unsigned Short"},
        {"U32:0", "4294967295", "0xFFFFFFFF", "4294967295", "0", "0", "Unsigned Long"},
        {"Text:0", "Vox 1", "Vox 1", "32", "", "Vox", "String"},
        {"Real:0", "1.23457e+06", "1.23457e+06", "1e+07", "-1e+07", "0.5", "float"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        MonitoringParameterListItem* r = monitor(QLatin1String(c.address));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->text(0), QStringLiteral("/Test/") + QLatin1String(c.address));
        EXPECT_EQ(r->toolTip(0), r->text(0));
        EXPECT_EQ(current(r), QLatin1String(c.decimal));
        r->toggleHex(true);
        EXPECT_EQ(current(r), QLatin1String(c.hex));
        EXPECT_EQ(r->toolTip(1), QLatin1String(c.hex));
        r->toggleHex(true);
        EXPECT_EQ(current(r), QLatin1String(c.hex)) << "a second switch changes nothing";
        EXPECT_EQ(r->text(2), QLatin1String(c.max)) << "limits stay decimal";
        EXPECT_EQ(r->text(3), QLatin1String(c.min));
        EXPECT_EQ(r->text(4), QLatin1String(c.def));
        EXPECT_EQ(r->text(5), QStringLiteral("3"));
        EXPECT_EQ(r->text(6), QLatin1String(c.type));
        r->toggleHex(false);
        EXPECT_EQ(current(r), QLatin1String(c.decimal));
    }
    // A node: no type name, state 19, empty value texts.
    MonitoringParameterListItem* node = monitor(QStringLiteral("DCA:0"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(5), QStringLiteral("19"));
    EXPECT_EQ(node->text(6), QString());
    EXPECT_EQ(current(node), QString());
}

// What a typed Current text writes: the value it stands for, or nothing
// (the row then shows the parameter's value again).
TEST_F(MonitoringRowTest, TypedValuesAreWrittenOrRefused) {
    writeTest("S8:0", KVariant(5));
    writeTest("U8:0", KVariant(7u));
    writeTest("U16:0", KVariant(9u));
    writeTest("S16:0", KVariant(3));
    writeTest("U32:0", KVariant(11u));
    writeTest("Real:0", KVariant(0.25f));
    const struct {
        const char* address;
        bool hex;
        const char* typed;
        bool written;
        const char* value;  // the parameter's value afterwards
        const char* shown;  // Current right after the write
    } cases[] = {
        {"U16:0", true, "0x1F", true, "31", "0x1F"},
        {"U16:0", false, "65535", true, "65535", "65535"},
        {"U16:0", false, "0x1F", false, "65535", "65535"},
        {"U8:0", false, "300", false, "7", "7"},
        {"U8:0", false, "abc", false, "7", "7"},
        {"U8:0", false, "-1", false, "7", "7"},
        {"U8:0", true, "0xZZ", false, "7", "0x07"},
        {"U8:0", true, "0x100", false, "7", "0x07"},
        {"U8:0", false, " 42 ", true, "42", " 42 "},
        {"S8:0", true, "0xFF", true, "-1", "0xFF"},
        {"S8:0", false, "-100", true, "-100", "-100"},
        {"S8:0", false, "101", false, "-100", "-100"},
        {"S8:0", false, "1.5", false, "-100", "-100"},
        {"S16:0", false, "40000", false, "3", "3"},
        {"S16:0", true, "-2", true, "-2", "-2"},
        {"U32:0", false, "4294967295", true, "4294967295", "4294967295"},
        {"U32:0", false, "4294967296", false, "4294967295", "4294967295"},
        {"Real:0", false, "2.5", true, "2.5", "2.5"},
        {"Real:0", false, "1e8", false, "2.5", "2.5"},
        {"Real:0", false, "loud", false, "2.5", "2.5"},
        {"Text:0", false, "Gtr", true, "Gtr", "Gtr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " [" + c.typed + "]" + (c.hex ? " hex" : ""));
        MonitoringParameterListItem* r = monitor(QLatin1String(c.address));
        ASSERT_NE(r, nullptr);
        r->toggleHex(c.hex);
        r->setText(MonitoringParameterListItem::COLUMN_CURRENT, QLatin1String(c.typed));
        const kerr_t rc = r->currentDataChange();
        EXPECT_EQ(KLIB_SUCCEEDED(rc), c.written) << std::hex << rc;
        EXPECT_EQ(MonitoringParameterListItem::ValuttoString(readTest(c.address)), QLatin1String(c.value));
        EXPECT_EQ(current(r), QLatin1String(c.shown));
        delete r;
    }
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(MonitoringRowTest, StepsStopAtTheLimitsAndChangesTurnRed) {
    writeTest("U8:0", KVariant(254u));
    writeTest("S8:0", KVariant(-99));
    MonitoringParameterListItem* u8 = monitor(QStringLiteral("U8:0"));
    MonitoringParameterListItem* s8 = monitor(QStringLiteral("S8:0"));
    MonitoringParameterListItem* text = monitor(QStringLiteral("Text:0"));
    EXPECT_FALSE(red(u8));
    EXPECT_GE(u8->currentDataInc(), 0);
    EXPECT_EQ(readTest("U8:0").toUInt32(), 255u);
    EXPECT_EQ(u8->currentDataInc(), 0) << "at the maximum: nothing written";
    EXPECT_EQ(readTest("U8:0").toUInt32(), 255u);
    EXPECT_GE(s8->currentDataDec(), 0);
    EXPECT_EQ(s8->currentDataDec(), 0) << "at the minimum: nothing written";
    EXPECT_EQ(readTest("S8:0").toInt32(), -100);
    EXPECT_EQ(text->currentDataInc(), 0);
    EXPECT_EQ(MonitoringParameterListItem::ValuttoString(readTest("Text:0")), QStringLiteral("Vox"));

    // The change reaches the rows on the next dispatch.
    EXPECT_EQ(current(u8), QStringLiteral("254"));
    fields->notifyAll();
    EXPECT_EQ(current(u8), QStringLiteral("255"));
    EXPECT_TRUE(red(u8));
    EXPECT_TRUE(red(s8));
    EXPECT_FALSE(red(text));
    list()->resetColor();
    EXPECT_FALSE(red(u8));
    EXPECT_EQ(u8->foreground(1).style(), Qt::NoBrush);
    writeTest("U8:0", KVariant(3u));
    EXPECT_TRUE(red(u8));
    window->refresh();
    EXPECT_TRUE(red(u8)) << "a refresh keeps the colour";
    EXPECT_EQ(current(u8), QStringLiteral("3"));
}

TEST_F(MonitoringRowTest, ValueTextsAndReadersTable) {
    const struct {
        const char* text;
        unsigned int code;
        int kind;
        const char* value;
    } cases[] = {
        {"200", 1, 0, "-56"}, {"300", 8, 1, "44"}, {"40000", 2, 0, "0"}, {"abc", 8, 1, "0"},
        {"-5", 4, 0, "-5"},   {"70000", 16, 1, "0"}, {"4294967295", 32, 1, "4294967295"},
        {"ab", 64, 2, "ab"},  {"0.5", 128, 3, "0.5"}, {"1", 0, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " as " + std::to_string(c.code));
        const KVariant v = MonitoringParameterListItem::StringtoValue(QLatin1String(c.text), c.code);
        EXPECT_EQ(v.getType(), c.kind);
        EXPECT_EQ(MonitoringParameterListItem::ValuttoString(v), QLatin1String(c.value));
    }
    EXPECT_EQ(MonitoringParameterListItem::ValuttoString(KVariant(1e-5f)), QStringLiteral("1e-05"));
    EXPECT_EQ(MonitoringParameterListItem::ValuttoString(KVariant(100000.0f)), QStringLiteral("100000"));
    EXPECT_EQ(MonitoringParameterListItem::ValuttoString(KVariant()), QString());
}

class ParameterSliderTest : public explorertest::ExplorerRig {
protected:
    void SetUp() override {
        ExplorerRig::SetUp();
        build();
    }
};

TEST_F(ParameterSliderTest, TheSliderFollowsAndWritesItsParameter) {
    writeTest("U8:0", KVariant(17u));
    MonitoringParameterListItem* u8 = monitor(QStringLiteral("U8:0"));
    UI::ParameterSlider* s = slider();
    // The list attached it to its new current row; from detached here.
    ASSERT_EQ(s->changeModelData(nullptr), 0);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(s->orientation(), Qt::Horizontal);
    ASSERT_EQ(s->changeModelData(u8->modelData()), 0);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(s->minimum(), 0);
    EXPECT_EQ(s->maximum(), 255);
    EXPECT_EQ(s->value(), 17);
    EXPECT_EQ(s->changeModelData(u8->modelData()), 0) << "the one attached";

    // A change of the parameter moves it; the position set is not reported
    // as a move, so nothing is written back.
    QSignalSpy moves(s, &QSlider::valueChanged);
    writeTest("U8:0", KVariant(40u));
    EXPECT_EQ(s->value(), 40);
    EXPECT_EQ(moves.count(), 0);
    ASSERT_EQ(s->changeModelData(nullptr), 0);
    ASSERT_EQ(s->changeModelData(monitor(QStringLiteral("S8:0"))->modelData()), 0);
    ASSERT_EQ(s->changeModelData(u8->modelData()), 0);
    window->refresh();
    EXPECT_EQ(moves.count(), 0) << "attaching and refreshing move nothing of the store";
    // A change of another parameter does not.
    writeTest("U16:0", KVariant(99u));
    EXPECT_EQ(s->value(), 40);

    // A move writes it.
    s->setValue(200);
    EXPECT_EQ(readTest("U8:0").getType(), 1);
    EXPECT_EQ(readTest("U8:0").toUInt32(), 200u);

    // Detached: range and position kept, disabled.
    ASSERT_EQ(s->changeModelData(nullptr), 0);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(s->maximum(), 255);
    EXPECT_EQ(s->value(), 200);
    s->setValue(5);
    EXPECT_EQ(readTest("U8:0").toUInt32(), 200u) << "detached: nothing written";
}

TEST_F(ParameterSliderTest, WritesFollowTheValueTypeAndWideRangesAreNotShown) {
    struct Case {
        const char* address;
        int kind;  // of the value written; -1: the slider is not enabled
    };
    const Case cases[] = {{"U16:0", 1}, {"S32:0", 0}, {"S8:0", 0}, {"U32:0", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        MonitoringParameterListItem* r = monitor(QLatin1String(c.address));
        ASSERT_EQ(slider()->changeModelData(nullptr), 0);
        const kerr_t rc = slider()->changeModelData(r->modelData());
        if (c.kind < 0) {
            // An unsigned maximum above 2147483647 has no slider position.
            EXPECT_LT(rc, 0);
            EXPECT_FALSE(slider()->isEnabled());
            continue;
        }
        ASSERT_EQ(rc, 0);
        window->paramsliderChanged(100);
        EXPECT_EQ(readTest(c.address).getType(), c.kind);
        EXPECT_EQ(readTest(c.address).toInt32(), 100);
    }
    // A float has no slider range, and a position is not written into it.
    MonitoringParameterListItem* real = monitor(QStringLiteral("Real:0"));
    ASSERT_EQ(slider()->modelData(), nullptr) << "a float row current detaches it";
    EXPECT_LT(slider()->changeModelData(real->modelData()), 0);
    EXPECT_FALSE(slider()->isEnabled());
    window->paramsliderChanged(7);
    EXPECT_EQ(readTest("Real:0").toFloat(), 0.5f);
}

}  // namespace
