// The ducker page: it always addresses stereo input 2, hides everything
// where that channel has no ducker (this product) and then writes nothing;
// the dB texts of threshold and range; the gain-reduction meter stays still.
#include <QTest>

#include "OrvaneGUI/Common/Widget_GateCurve.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Main/view_SelChDucker.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "page_paint_check.h"
#include "selch_pages_fixture.h"

namespace selchpagestest {
namespace {

using ORVANE::View_SelChDucker;
typedef View_SelChDucker K;

class SelChDuckerTest : public SelChPagesTest {
protected:
    void SetUp() override {
        SelChPagesTest::SetUp();
        if (HasFatalFailure()) return;
        addPage<View_SelChDucker>("View_SelChDucker");
    }
};

TEST_F(SelChDuckerTest, AddressesStereoInputTwoAndHidesWhereItHasNoDucker) {
    const OrvaneChInfo selected[] = {OrvaneChInfo(C::CH_CAT_INPUT, 3, false), OrvaneChInfo(C::CH_CAT_STIN, 0, false)};
    for (const OrvaneChInfo& ch : selected) {
        K* p = openPage<K>("View_SelChDucker", ch);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->pageChannel(), OrvaneChInfo(C::CH_CAT_STIN, 2, false));
        UIWidgets::PAWidget* on = p->byTag(K::TAG_ON);
        ASSERT_NE(on, nullptr);
        EXPECT_EQ(bound(on), "/Mixing/StInChannel:2/Ducker:0/On:0") << ch.getCategory();
        EXPECT_EQ(bound(p->byTag(K::TAG_KEY_IN_SOURCE)), "/Mixing/StInChannel:2/Ducker:0/KeyIn_KR:0/Source:0");
        // This product has no such parameter: a button without one shows no text.
        EXPECT_EQ(p->keyInSourceText(), QString());
        ASSERT_NE(p->curve(), nullptr);
        EXPECT_EQ(p->curve()->geometry(), QRect(65, 65, 220, 220));
        EXPECT_EQ(bound(p->curve(), 2), "/Mixing/StInChannel:2/Ducker:0/Range:0");
        // "#SEL" is no macro of this page: the labels' own slot names nothing.
        EXPECT_TRUE(p->byTag(K::TAG_RANGE_TEXT)->parameterName(0).startsWith("#SEL/"));

        // This product's stereo inputs carry no ducker (bit 14 of their mask).
        EXPECT_EQ((unsigned)p->pageChannel().getModuleParam() & 0x4000u, 0u);
        for (QObject* o : p->children())
            if (auto* w = qobject_cast<UIWidgets::PAWidget*>(o)) EXPECT_FALSE(w->isVisibleTo(p)) << w->tag();
        EXPECT_EQ(on->modelData(0), nullptr) << "the address names nothing, so nothing is written";
        EXPECT_EQ(p->labelText(*p->byTag(K::TAG_RANGE_TEXT)), QString()) << "no model, no text";
    }
}

TEST_F(SelChDuckerTest, LevelTextsAndAStillGainReductionMeter) {
    const struct {
        unsigned tag;
        int value;
        const char* text;
    } cases[] = {{K::TAG_RANGE_TEXT, -7000, "-oodB"},   {K::TAG_RANGE_TEXT, -6999, "-69dB"},
                 {K::TAG_RANGE_TEXT, -12000, "-oodB"},  {K::TAG_THRESHOLD_TEXT, -1250, "-12dB"},
                 {K::TAG_THRESHOLD_TEXT, 0, "0dB"},     {K::TAG_THRESHOLD_TEXT, -7000, "-70dB"}};
    for (const auto& c : cases) EXPECT_EQ(K::levelText(c.tag, c.value), c.text) << c.tag << " " << c.value;

    K* p = openPage<K>("View_SelChDucker", OrvaneChInfo(C::CH_CAT_INPUT, 3, false));
    ASSERT_NE(p, nullptr);
    auto* gr = qobject_cast<ORVANE::Widget_Meter*>(p->byTag(K::TAG_GR_METER));
    ASSERT_NE(gr, nullptr);
    EXPECT_FALSE(gr->isRunning());
    gr->show();
    settle();
    EXPECT_FALSE(gr->isTimerActive()) << "showing it starts no level";
    auto* source = qobject_cast<UIWidgets::PAButton*>(p->byTag(K::TAG_KEY_IN_SOURCE));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(p->pressButton(source), (unsigned)K::TAG_KEY_IN_SOURCE);
    EXPECT_EQ(p->pressButton(nullptr), 0u);
}

TEST_F(SelChDuckerTest, TheCurvesMarginsShowThePageUnderIt) {
    K* p = openPage<K>("View_SelChDucker", OrvaneChInfo(C::CH_CAT_INPUT, 3, false));
    ASSERT_NE(p, nullptr);
    // This product hides the page's widgets; the curve shown as where it has a ducker.
    ASSERT_NE(p->curve(), nullptr);
    p->curve()->show();
    settle();
    EXPECT_EQ(pagepaint::unpainted(*p, p->curve()->geometry()), "");
}

// Where its parts leave it free (here all of it, the product having no
// ducker), the page shows a plain black ground: no debug look, no name.
TEST_F(SelChDuckerTest, ItsGroundIsPlainBlack) {
    K* p = openPage<K>("View_SelChDucker", OrvaneChInfo(C::CH_CAT_INPUT, 3, false));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pagepaint::unpainted(*p, p->rect()), "");
    const QImage ground = pagepaint::renderOver(*p, p->rect(), Qt::magenta, QWidget::RenderFlags());
    QImage black(ground.size(), ground.format());
    black.fill(Qt::black);
    EXPECT_EQ(pagepaint::difference(ground, black, *p), "");
}

}  // namespace
}  // namespace selchpagestest
