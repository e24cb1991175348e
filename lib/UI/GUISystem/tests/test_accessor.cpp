// The parameter accessor: its own value and range, the linear fallbacks,
// encoder stepping with and without an expression, texts.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include <QTextCodec>

#include "Expression/DefaultExpression.h"
#include "Expression/ExpressionKindTable.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "ModelFramework/TempModelData.h"
#include "RigApp.h"
#include "RigModels.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

using namespace UIWidgets;

namespace {

// Shows a fixed text and keeps the bytes it was asked to parse.
class TextExpression : public Expression::DefaultExpression {
public:
    TextExpression() : DefaultExpression(30, 330) {}
    // Cuts at the buffer size and writes no terminating zero, so the reader has to go by length.
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant&, const Expression::PrmAttribute&,
                  uint16_t) const override {
        const size_t n = shown.size() < size ? shown.size() : size;
        memcpy(buffer, shown.data(), n);
        length = (uint32_t)n;
        return 0;
    }
    // Gives 7 whatever the answer, so a 7 in the parameter shows that the accessor wrote the
    // parser's result.
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const Expression::PrmAttribute&) const override {
        parsed.assign(text, strnlen(text, size));
        out = KVariant(7);
        return answer;
    }
    std::string shown;
    mutable std::string parsed;
    kerr_t answer = 0;
};

// Gives each test an empty scripted collection and a linear expression over 30 to 330, the same
// range an accessor starts with for its own value.
class AccessorTest : public ::testing::Test {
protected:
    void SetUp() override { (void)rig::app(); }
    // The counter makes each address new (V:1, V:2, ...), so a test can hold several parameters at
    // once. The step stays 1 and the nominal value invalid unless the test sets them.
    rig::ScriptedModelData& param(int value, int minimum, int maximum) {
        rig::ScriptedModelData& d = models.add("/Scripted/P:0/V:" + std::to_string(++m_Count), KVariant(value));
        d.minimum = minimum;
        d.maximum = maximum;
        return d;
    }
    rig::ScriptedCollection models;
    Expression::DefaultExpression linear{30, 330};

private:
    int m_Count = 0;
};

}  // namespace

// Null model data selects the accessor's own value, which starts at 30; with model data the same
// calls work on the parameter. Without an expression, positions and angles follow a straight line
// from minimum to maximum.
TEST_F(AccessorTest, OwnValueRangeAndLinearFallbacks) {
    ParameterAccessor fresh;
    EXPECT_EQ(fresh.getValue(nullptr).toInt32(), 30);
    EXPECT_EQ(fresh.degree(nullptr, nullptr), 30u);
    EXPECT_EQ(fresh.position(nullptr, nullptr, 101), 0u);

    // Angles outside 30 to 330 are limited before they are stored: 400 gives 330 and 0 gives 30.
    struct DegreeCase {
        int degree;
        int stored;
    } degrees[] = {{400, 330}, {0, 30}, {180, 180}};
    for (const DegreeCase& c : degrees) {
        ParameterAccessor a;
        EXPECT_EQ(a.setDegree(nullptr, nullptr, c.degree), 0);
        EXPECT_EQ(a.getValue(nullptr).toInt32(), c.stored) << c.degree;
        EXPECT_EQ(a.degree(nullptr, nullptr), (unsigned)c.stored) << "the own range reads as an angle";
    }

    ParameterAccessor a;
    EXPECT_EQ(a.setRange(0, 100), 0);
    EXPECT_EQ(a.getValue(nullptr).toInt32(), 30) << "inside the new range: kept";
    EXPECT_EQ(a.setRange(50, 100), 0);
    EXPECT_EQ(a.getValue(nullptr).toInt32(), 50) << "raised to the new minimum";
    EXPECT_EQ(a.setValue(nullptr, KVariant(500), 0), 0);
    EXPECT_EQ(a.getValue(nullptr).toInt32(), 100);

    // Linear position over a model data without an expression.
    rig::ScriptedModelData& d = param(50, 0, 100);
    // Eleven positions are numbered 0 to 10, so 50 of 100 is position 5; as an angle it is 30 +
    // 300 / 2 = 180.
    EXPECT_EQ(a.position(&d, nullptr, 11), 5u);
    EXPECT_EQ(a.degree(&d, nullptr), 180u);
    EXPECT_EQ(a.setPosition(&d, nullptr, 20, 11), 0);
    EXPECT_EQ(d.current.toInt32(), 100) << "a position past the scale is its last one";
    EXPECT_EQ(a.setPosition(&d, nullptr, 3, 11), 0);
    EXPECT_EQ(d.current.toInt32(), 30);
    EXPECT_EQ(a.move(&d, nullptr, -100, 11), 0);
    EXPECT_EQ(d.current.toInt32(), 0) << "a move stops at the scale's start";
    EXPECT_EQ(a.move(&d, nullptr, 2, 11), 0);
    EXPECT_EQ(d.current.toInt32(), 20);

    // Resolution 0 or 1: no scale.
    for (unsigned int resolution : {0u, 1u}) {
        EXPECT_EQ(a.position(&d, nullptr, resolution), 0u);
        EXPECT_EQ(a.positionNominal(&d, nullptr, resolution), 0u);
        EXPECT_EQ(a.setPosition(&d, nullptr, 0, resolution), ERR);
        EXPECT_EQ(a.move(&d, nullptr, 1, resolution), ERR);
    }
    EXPECT_EQ(a.move(nullptr, nullptr, 1, 11), ERR) << "a move needs a model data";

    // An empty range has no ratio: its value sits at the start, no division.
    rig::ScriptedModelData& flat = param(7, 7, 7);
    EXPECT_EQ(a.position(&flat, nullptr, 11), 0u);
    EXPECT_EQ(a.degree(&flat, nullptr), 30u);
    EXPECT_EQ(a.setPosition(&flat, nullptr, 5, 11), 0);
    EXPECT_EQ(flat.current.toInt32(), 7);
}

// Each row moves a new parameter once and checks the difference. Over 1000 steps, speeds 0 and 1
// move one step, speed 2 moves two, and speeds 10 and 25 both move 83, so the acceleration has a
// ceiling. The range counts as well: with ten steps or fewer in it, a fast turn still moves one.
// Several steps multiply the accelerated one, 3 * 83 = 249, and a step of 0 moves nothing.
TEST_F(AccessorTest, IntegerSteppingAcceleratesWithSpeed) {
    struct Case {
        int minimum, maximum, step;
        unsigned int speed;
        int steps;
        int moved;
    } cases[] = {
        {0, 1000, 1, 0, 1, 1},   {0, 1000, 1, 1, 1, 1},    {0, 1000, 1, 2, 1, 2},  {0, 1000, 1, 10, 1, 83},
        {0, 1000, 1, 25, 1, 83}, {0, 1000, 1, 10, -1, -83}, {0, 1000, 1, 10, 3, 249},
        {0, 10, 1, 10, 1, 1},    {0, 9, 1, 5, 1, 1},       {0, 100, 10, 10, 1, 10}, {0, 1000, 0, 10, 1, 0},
    };
    for (const Case& c : cases) {
        // Start values keep the limits out of the result: 500 + 249 stays below 1000, and the
        // smaller ranges start at 5, where the largest move, 10, happens in a range up to 100.
        rig::ScriptedModelData& d = param(500 < c.maximum ? 500 : 5, c.minimum, c.maximum);
        d.step = c.step;
        const int before = d.current.toInt32();
        ParameterAccessor a;
        EXPECT_EQ(a.incDec(&d, nullptr, c.steps, c.speed, Expression::FINENESS_NORMAL, 0), 0);
        EXPECT_EQ(d.current.toInt32() - before, c.moved)
            << c.minimum << ".." << c.maximum << " step " << c.step << " speed " << c.speed << " x" << c.steps;
    }
    // Limited to the range at both ends; the own value steps by 1.
    rig::ScriptedModelData& d = param(995, 0, 1000);
    ParameterAccessor a;
    // One step at speed 10 is 83 here, and 995 + 83 would pass the maximum.
    EXPECT_EQ(a.incDec(&d, nullptr, 1, 10, Expression::FINENESS_NORMAL, 0), 0);
    EXPECT_EQ(d.current.toInt32(), 1000);
    EXPECT_EQ(a.incDec(nullptr, nullptr, 5, 1, Expression::FINENESS_NORMAL, 0), 0);
    EXPECT_EQ(a.getValue(nullptr).toInt32(), 35);
    // Integer division gives 300 / 11 = 27, so the own value goes from 35 to 62.
    EXPECT_EQ(a.incDec(nullptr, nullptr, 1, 10, Expression::FINENESS_NORMAL, 0), 0);
    EXPECT_EQ(a.getValue(nullptr).toInt32(), 35 + 300 / 11) << "300 steps over the own range accelerate too";
}

// Works at the edges of the signed and unsigned 32-bit types, where arithmetic in 32 bits would
// wrap to a value that still lies inside the range.
TEST_F(AccessorTest, SteppingWideAndUnsignedRangesDoesNotOverflow) {
    // The full signed range at top speed: the step product passes 32 bits.
    rig::ScriptedModelData& wide = param(INT32_MAX - 10, INT32_MIN, INT32_MAX);
    ParameterAccessor a;
    EXPECT_EQ(a.incDec(&wide, nullptr, 3, 10, Expression::FINENESS_NORMAL, 0), 0);
    EXPECT_EQ(wide.current.toInt32(), INT32_MAX) << "limited, not wrapped round";
    EXPECT_EQ(a.incDec(&wide, nullptr, -3, 10, Expression::FINENESS_NORMAL, 0), 0);
    EXPECT_LT(wide.current.toInt32(), INT32_MAX);
    EXPECT_GT(wide.current.toInt32(), 0) << "three steps down from the top stay in the upper half";

    // An unsigned range above 2^31 stays unsigned and in range.
    rig::ScriptedModelData& u = models.add("/Scripted/P:0/U:0", KVariant(4000000000u));
    u.minimum = KVariant(0u);
    u.maximum = KVariant(4294967295u);
    // 4000000000 does not fit a signed 32-bit integer, so a detour through one would show in the
    // type or the value.
    EXPECT_EQ(a.incDec(&u, nullptr, 1, 1, Expression::FINENESS_NORMAL, 0), 0);
    EXPECT_EQ(u.current.getType(), 1);
    EXPECT_EQ(u.current.toUInt32(), 4000000001u);
    // 294967294 remain up to the maximum, so ten million steps reach it only if each is
    // accelerated to 30 or more.
    EXPECT_EQ(a.incDec(&u, nullptr, 10000000, 10, Expression::FINENESS_NORMAL, 0), 0);
    EXPECT_EQ(u.current.toUInt32(), 4294967295u);
}

// Each step moves by 1 here. Five steps from -3 would give 2, but 0 lies between and holds the
// value; five more give 5; ten down from there would give -5 and stop on 0 again.
TEST_F(AccessorTest, ExpressionStepStopsOnTheNominalValue) {
    rig::ScriptedModelData& d = param(-3, -100, 100);
    d.nominal = 0;
    ParameterAccessor a;
    EXPECT_EQ(a.incDec(&d, &linear, 5, 0, Expression::FINENESS_FINE, 0), 0);
    EXPECT_EQ(d.current.toInt32(), 0) << "a step across the nominal value stops on it";
    EXPECT_EQ(a.incDec(&d, &linear, 5, 0, Expression::FINENESS_FINE, 0), 0);
    EXPECT_EQ(d.current.toInt32(), 5) << "the next step leaves it";
    EXPECT_EQ(a.incDec(&d, &linear, -10, 0, Expression::FINENESS_FINE, 0), 0);
    EXPECT_EQ(d.current.toInt32(), 0) << "from above as well";
    EXPECT_TRUE(a.isValidNominal(&d));
    // Over -100 to 100, 201 positions make one per unit, so the nominal 0 is position 100.
    EXPECT_EQ(a.positionNominal(&d, &linear, 201), 100u);

    // Same start and same steps as before, but the nominal value stays invalid, so the move passes
    // 0 and ends at -3 + 5 = 2.
    rig::ScriptedModelData& free = param(-3, -100, 100);
    EXPECT_FALSE(a.isValidNominal(&free));
    EXPECT_EQ(a.positionNominal(&free, &linear, 201), 0u);
    EXPECT_EQ(a.incDec(&free, &linear, 5, 0, Expression::FINENESS_FINE, 0), 0);
    EXPECT_EQ(free.current.toInt32(), 2) << "without a nominal value nothing holds";

    free.refuseWrites = true;
    EXPECT_LT(a.incDec(&free, &linear, 5, 0, Expression::FINENESS_FINE, 0), 0) << "the model's refusal comes back";
    EXPECT_EQ(free.current.toInt32(), 2);
}

TEST_F(AccessorTest, AttributeWritesNeedModelDataAndExpression) {
    rig::ScriptedModelData& d = param(10, -20, 40);
    d.defaultV = 5;
    d.nominal = 0;
    ParameterAccessor a;
    // Leaving out either argument must not write, so the value is still 10 after both calls.
    EXPECT_EQ(a.setDefault(&d, nullptr), ERR);
    EXPECT_EQ(a.setMaximum(nullptr, &linear), ERR);
    EXPECT_EQ(d.current.toInt32(), 10);
    // The four writers share one signature, so a member pointer runs them in turn. Each target
    // differs from the value before it (10, 5, 0, -20, 40), so a writer that did nothing would
    // show.
    struct Case {
        kerr_t (ParameterAccessor::*write)(ModelFramework::IModelData*, const Expression::IExpression*);
        int value;
    } cases[] = {{&ParameterAccessor::setDefault, 5},
                 {&ParameterAccessor::setNominal, 0},
                 {&ParameterAccessor::setMinimum, -20},
                 {&ParameterAccessor::setMaximum, 40}};
    for (const Case& c : cases) {
        EXPECT_EQ((a.*c.write)(&d, &linear), 0);
        EXPECT_EQ(d.current.toInt32(), c.value);
    }
}

TEST_F(AccessorTest, TextsAreUtf8BothWaysWhateverTheLocale) {
    rig::ScriptedModelData& d = param(1, 0, 10);
    TextExpression names;
    ParameterAccessor a;
    EXPECT_TRUE(a.text(&d, nullptr, 1).isNull());
    EXPECT_TRUE(a.text(nullptr, &names, 1).isNull());
    EXPECT_EQ(a.setText(&d, nullptr, "x"), ERR);

    names.shown = std::string(50, 'A');
    EXPECT_EQ(a.text(&d, &names, 1), QString(40, QLatin1Char('A'))) << "at most 40 characters";
    names.shown = "B\xC3\xBChne";
    EXPECT_EQ(a.text(&d, &names, 1), QString::fromUtf8("B\xC3\xBChne"));

    // Under LC_ALL=C the local 8-bit form of a non-ASCII name is not what
    // text() reads back; the parser must get UTF-8.
    QTextCodec* previous = QTextCodec::codecForLocale();
    // In ISO-8859-1 the umlaut is the single byte FC instead of C3 BC, so a text converted by the
    // locale would reach the parser as different bytes.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    EXPECT_EQ(a.setText(&d, &names, QString::fromUtf8("B\xC3\xBChne")), 0);
    // The codec applies to the whole process, so it is put back at once for the tests that follow.
    QTextCodec::setCodecForLocale(previous);
    EXPECT_EQ(names.parsed, "B\xC3\xBChne");
    EXPECT_EQ(d.current.toInt32(), 7);

    // Not every parser error refuses the text: out of range counts as accepted and its value is
    // written, while a bad argument leaves the parameter alone.
    names.answer = Expression::EXPR_E_RANGE;
    EXPECT_EQ(a.checkText(&d, &names, "12"), 0);
    EXPECT_EQ(a.setText(&d, &names, "12"), 0) << "a limited value is still written";
    names.answer = Expression::EXPR_E_ARGUMENT;
    // The write above left 7, which the parser would supply again; starting from 1 makes an
    // unwanted write visible.
    d.current = 1;
    EXPECT_EQ(a.checkText(&d, &names, "zz"), ERR);
    EXPECT_EQ(a.checkText(nullptr, &names, "1"), ERR);
    EXPECT_EQ(a.setText(&d, &names, "zz"), ERR);
    EXPECT_EQ(d.current.toInt32(), 1);
}

// Parameters that store the name itself (colour, icon, knee) take the name of
// the row a text finds, in the form the table's text outputs use; a
// parameter that stores the row number keeps taking the number.
TEST_F(AccessorTest, TextTableParametersStoreTheNameTheTextFinds) {
    rig::DescriptorModels real({"Mixing"});
    ASSERT_TRUE(real.ok());
    const Expression::ExpressionKindTable kinds;
    // The typed texts differ from the stored names in case, and "s-3" is another form of SOFT-3.
    // The lengths leave out the terminating zero, as in "Red", 3. The last row expects an unsigned
    // number, so its text only selects the table row.
    struct Case {
        const char* address;
        const char* typed;
        KVariant stored;
    } const cases[] = {
        {"/Mixing/InputChannel:2/Label:0/Color:0", "red", KVariant("Red", 3)},
        {"/Mixing/InputChannel:2/Label:0/Color:0", "SKYBLUE", KVariant("SkyBlue", 7)},
        {"/Mixing/InputChannel:2/Label:0/Icon:0", "kick", KVariant("Kick", 4)},
        {"/Mixing/InputChannel:2/Comp:0/Bank:0/Compressor:0/Knee:0", "s-3", KVariant("SOFT-3", 6)},
        {"/Mixing/InputChannel:2/PEQ:0/Bank:0/Type:0", "shelving eq", KVariant(1u)},
    };
    ParameterAccessor a;
    for (const Case& c : cases) {
        ModelFramework::TempModelData d;
        ModelFramework::IModelData* found = nullptr;
        ASSERT_EQ(real.collection().getModelData(found, c.address, strlen(c.address)), 0) << c.address;
        (void)d.initialize(found);
        const Expression::IExpression* expression = kinds.kind(d.kind());
        ASSERT_NE(expression, nullptr) << c.address;
        EXPECT_GE(a.setText(&d, expression, QString::fromUtf8(c.typed)), 0) << c.typed;
        const KVariant value = d.value();
        // Type 2 is what the name values report, so a parameter must hold a name exactly where the
        // row expects one; equality of the values is checked separately.
        EXPECT_EQ(value.getType() == 2, c.stored.getType() == 2) << c.typed;
        EXPECT_TRUE(value == c.stored) << c.typed;
    }

    // A name no row has is refused and leaves the colour alone.
    const char* colour = "/Mixing/InputChannel:2/Label:0/Color:0";
    // A new TempModelData on the first address reads SkyBlue, which shows that the loop's writes
    // reached the model behind it. It also depends on the row order, as the SkyBlue row is the
    // last to write this colour.
    ModelFramework::TempModelData d;
    ModelFramework::IModelData* found = nullptr;
    ASSERT_EQ(real.collection().getModelData(found, colour, strlen(colour)), 0);
    (void)d.initialize(found);
    EXPECT_EQ(a.setText(&d, kinds.kind(d.kind()), "Nonsense"), ERR);
    EXPECT_STREQ(d.value().toString(nullptr), "SkyBlue");
    EXPECT_EQ(a.text(&d, kinds.kind(d.kind()), 1), QString("SkyBlue"));
}
