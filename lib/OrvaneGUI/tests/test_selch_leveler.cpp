// The stereo-input leveler page: hidden on this platform, shown on the older
// family with its layout, its bindings on the first stereo input whatever
// is selected, and the value labels' texts.
#include "OrvaneGUI/Common/Widget_CompCurve.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "page_paint_check.h"
#include "selch_older_fixture.h"

namespace selcholdertest {
namespace {

using ORVANE::View_SelChLeveler;
typedef View_SelChLeveler L;

// The installed descriptors author the stereo input's leveler.
class Leveler : public OlderPageTest {
protected:
    bool olderFields() const override { return false; }
    // Searches direct children only, so a tag reused deeper inside a composite widget cannot be
    // picked by mistake. With no match it returns null, which the callers' ASSERT_NE turns into a
    // readable failure.
    UIWidgets::PAWidget* child(View_SelChLeveler& p, unsigned tag) {
        for (UIWidgets::PAWidget* w : p.findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->tag() == tag) return w;
        return nullptr;
    }
};

TEST_F(Leveler, LayoutAndBindingsOnTheOlderFamily) {
    L* p = openPage<L>("View_SelChLeveler", ch(C::CH_CAT_STIN, 1));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->objectName(), QString("View_SelChLeveler"));
    // The page is opened for stereo input id 1, yet the addresses name StInChannel:0, so a binding
    // that followed the selection would fail here. The curve's default slot is the exception: it
    // listens to the selected channel itself.
    struct Row {
        unsigned tag;
        QRect rect;
        const char* address;
    } rows[] = {
        {L::TAG_THRESHOLD, {30, 58, 30, 240}, "/Mixing/StInChannel:0/Leveler:0/Threshold:0"},
        {L::TAG_GAIN, {353, 268, 240, 30}, "/Mixing/StInChannel:0/Leveler:0/Gain:0"},
        {L::TAG_ON, {618, 17, 60, 50}, "/Mixing/StInChannel:0/Leveler:0/On:0"},
        {L::TAG_CURVE, {65, 65, 220, 220}, "/ConsoleSetup/Common:0/SelectedCH:0"},
    };
    for (const Row& r : rows) {
        UIWidgets::PAWidget* w = child(*p, r.tag);
        ASSERT_NE(w, nullptr) << r.tag;
        EXPECT_TRUE(w->isVisible()) << r.tag;
        EXPECT_EQ(w->geometry(), r.rect) << r.tag;
        EXPECT_EQ(bound(w), QString(r.address)) << r.tag;
    }
    // The curve holds several bindings, and its gain sits in a slot of its own beside the
    // selected-channel one checked in the table.
    EXPECT_EQ(bound(p->curve(), ORVANE::Widget_CompCurve::SLOT_GAIN),
              QString("/Mixing/StInChannel:0/Leveler:0/Gain:0"));
    EXPECT_EQ(p->curve()->type(), ORVANE::Widget_CompCurve::type_leveler);
    // The cast gives null for a missing child as well as for one of another class, so the
    // assertion below covers both. Of the two meters, the gain reduction one has its peak display
    // off and the one tagged 1 has it on.
    auto* gr = qobject_cast<ORVANE::Widget_Meter*>(child(*p, L::TAG_GR_METER));
    ASSERT_NE(gr, nullptr);
    EXPECT_FALSE(gr->showPeak());
    EXPECT_TRUE(qobject_cast<ORVANE::Widget_Meter*>(child(*p, 1))->showPeak());

    // The value is in hundredths of a dB and is written before the grab, so the saved picture has
    // a real threshold in it.
    write("/Mixing/StInChannel:0/Leveler:0/Threshold:0", KVariant((int16_t)-1250));
    const QImage page = p->grab().toImage();
    EXPECT_FALSE(rig::savePng(page, rig::outputDir(), QStringLiteral("selch_leveler")).isEmpty());
    // The value labels are painted black.
    EXPECT_EQ(page.pixelColor(25 + 1, 304 + 1), QColor(Qt::black));
    EXPECT_EQ(bound(child(*p, L::TAG_THRESHOLD_VALUE), 1), QString("/Mixing/StInChannel:0/Leveler:0/Threshold:0"));
    EXPECT_EQ(bound(child(*p, L::TAG_GAIN_VALUE), 2), QString("/Mixing/StInChannel:0/Leveler:0/Gain:0"));

    // Another stereo input selected: still the first one's leveler.
    select(ch(C::CH_CAT_STIN, 0));
    EXPECT_EQ(bound(child(*p, L::TAG_GAIN)), QString("/Mixing/StInChannel:0/Leveler:0/Gain:0"));
}

// Hundredths of a dB are cut toward zero, not rounded: -1250 gives -12 and 99 gives 0. -99 must
// also give "0dB", without a minus sign. The int16_t case shows that the narrower type is read
// like the plain int.
TEST_F(Leveler, ValueTexts) {
    struct Case {
        KVariant value;
        const char* text;
    } cases[] = {{KVariant(-1250), "-12dB"}, {KVariant(99), "0dB"}, {KVariant(-99), "0dB"},
                 {KVariant((int16_t)1800), "18dB"}, {KVariant(), ""}};
    for (const Case& c : cases) EXPECT_EQ(L::valueText(c.value), QString(c.text));
}

TEST_F(Leveler, NothingShownOnThisPlatform) {
    // The product is switched before the page opens, so the page is built for it. Opening still
    // succeeds; it is the direct children that must all stay invisible.
    useProductNow(ORVANE::PRODUCT_RV8);
    L* p = openPage<L>("View_SelChLeveler", ch(C::CH_CAT_STIN, 0));
    ASSERT_NE(p, nullptr);
    int shown = 0;
    for (UIWidgets::PAWidget* w : p->findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly))
        shown += w->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 0);
}

TEST_F(Leveler, TheCurvesMarginsShowThePageUnderIt) {
    L* p = openPage<L>("View_SelChLeveler", ch(C::CH_CAT_STIN, 1));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->curve(), nullptr);
    EXPECT_EQ(pagepaint::unpainted(*p, p->curve()->geometry()), "");
}

}  // namespace
}  // namespace selcholdertest
