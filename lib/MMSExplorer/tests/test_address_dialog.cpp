// The address decision dialog: its form, the addresses of its two pages,
// levels without choice or without name, and FROM and TO kept in order
// while the developer types.
#include <QDialogButtonBox>
#include <QLabel>
#include <QStackedWidget>

#include "MMSExplorer/DecideAddressDialog.h"
#include "explorer_rig.h"

namespace {

using UI::DecideAddressDialog;

class DecideAddressDialogTest : public explorertest::ExplorerRig {
protected:
    static QStringList texts(QDialog& d, const char* layout) {
        QStringList out;
        QLayout* l = d.findChild<QLayout*>(QLatin1String(layout));
        for (int i = 0; l != nullptr && i < l->count(); ++i) {
            QWidget* w = l->itemAt(i)->widget();
            if (QLabel* label = qobject_cast<QLabel*>(w)) out << label->text();
            else if (QSpinBox* box = qobject_cast<QSpinBox*>(w))
                out << QStringLiteral("%1%2").arg(box->value()).arg(box->isEnabled() ? "" : " off");
        }
        return out;
    }
};

TEST_F(DecideAddressDialogTest, TheNewPageGivesEveryCombinationFirstLevelSlowest) {
    const unsigned int maxima[] = {3, 1}, starts[] = {0, 0};
    unsigned int error = 0x1234;
    DecideAddressDialog dialog(1, QStringLiteral("DCA/Fader"), maxima, starts, 2, nullptr, &error);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("DecideAddressDialogDesign"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DecideAddressDialog"));
    EXPECT_EQ(dialog.size(), QSize(491, 137));
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(), 1);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("FROM"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("label_2"))->text(), QStringLiteral("TO"));
    // At most 32 pixels wide unless "FROM" needs more in this desktop's font.
    QLabel* fromLabel = dialog.findChild<QLabel*>(QStringLiteral("label"));
    EXPECT_EQ(fromLabel->maximumWidth(), std::max(32, fromLabel->sizeHint().width()));
    QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(texts(dialog, "m_nodelayout"), (QStringList{"DCA", "Fader"}));
    EXPECT_EQ(texts(dialog, "m_numberrangelayout"), (QStringList{"( 0 - 3 )", "( 0 - 1 )"}));
    EXPECT_EQ(spinBox(dialog, "m_fromNumberlayout", 0)->maximum(), 3);
    EXPECT_EQ(spinBox(dialog, "m_toNumberlayout", 1)->maximum(), 1);
    EXPECT_EQ(texts(dialog, "m_numberlayout"), QStringList()) << "no change page in new mode";

    spinBox(dialog, "m_fromNumberlayout", 0)->setValue(1);
    spinBox(dialog, "m_toNumberlayout", 0)->setValue(2);
    spinBox(dialog, "m_toNumberlayout", 1)->setValue(1);
    EXPECT_EQ(dialog.getDecidedAddress(),
              (QStringList{"DCA:1/Fader:0", "DCA:1/Fader:1", "DCA:2/Fader:0", "DCA:2/Fader:1"}));
    // Set by the program, FROM above TO stays: that level gives nothing.
    spinBox(dialog, "m_fromNumberlayout", 1)->setValue(1);
    spinBox(dialog, "m_toNumberlayout", 1)->setValue(0);
    EXPECT_EQ(spinBox(dialog, "m_fromNumberlayout", 1)->value(), 1);
    EXPECT_EQ(dialog.getDecidedAddress(), QStringList());

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 5000));
    spinBox(dialog, "m_toNumberlayout", 1)->setValue(1);
    // Its rows never cut: the desktop's own picture is taken on the window
    // server, where they fit the 137 pixels.
    EXPECT_EQ(dialog.width(), 491);
    EXPECT_EQ(dialog.height(), std::max(137, dialog.minimumSizeHint().height()));
    EXPECT_GE(fromLabel->width(), fromLabel->sizeHint().width()) << "FROM shown whole";
}

TEST_F(DecideAddressDialogTest, LevelsWithoutChoiceOrNameAndPathsThatDoNotSplit) {
    const struct {
        int mode;
        const char* path;
        std::vector<unsigned int> maxima, starts;
        unsigned int levels;
        unsigned int error;  // 0x1234: left untouched
        QStringList names, ranges, boxes, decided;
    } cases[] = {
        // No choice: disabled boxes at 0, no range, index 0 in every address.
        {1, "S8", {0}, {0}, 1, 0, {"S8"}, {""}, {"0 off"}, {"S8:0"}},
        // An empty part gets no column and stays out of the addresses.
        {1, "DCA//Fader", {3, 5, 1}, {2, 0, 1}, 3, 0, {"DCA", "Fader"}, {"( 0 - 3 )", "( 0 - 1 )"}, {"2", "1"},
         {"DCA:2/Fader:1"}},
        // Start values beyond the maximum are held at it.
        {1, "InputCh", {1}, {7}, 1, 0, {"InputCh"}, {"( 0 - 1 )"}, {"1"}, {"InputCh:1"}},
        // A path of another depth than the level count: no levels, error untouched.
        {1, "DCA/Fader", {3}, {0}, 1, 0x1234, {}, {}, {}, {}},
        {0, "DCA/Fader", {3}, {0}, 1, 0x1234, {}, {}, {}, {""}},
        // A dialog without levels: nothing new, one empty change.
        {1, "", {0}, {0}, 1, 0, {}, {}, {}, {}},
        {0, "", {0}, {0}, 1, 0, {}, {}, {}, {""}},
        // The change page: one address per dialog, with its leading "/".
        {0, "DCA/Fader", {3, 1}, {2, 0}, 2, 0, {"DCA", "Fader"}, {"( 0 - 3 )", "( 0 - 1 )"}, {"2", "0"},
         {"/DCA:2/Fader:0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " mode " + std::to_string(c.mode));
        unsigned int error = 0x1234;
        DecideAddressDialog dialog(c.mode, QLatin1String(c.path), c.maxima.data(), c.starts.data(), c.levels, nullptr,
                                   &error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(texts(dialog, "m_nodelayout"), c.names);
        EXPECT_EQ(texts(dialog, "m_numberrangelayout"), c.ranges);
        EXPECT_EQ(texts(dialog, c.mode != 0 ? "m_fromNumberlayout" : "m_numberlayout"), c.boxes);
        if (c.mode != 0) EXPECT_EQ(texts(dialog, "m_toNumberlayout"), c.boxes);
        EXPECT_EQ(dialog.getDecidedAddress(), c.decided);
        if (c.error == 0)
            EXPECT_EQ(dialog.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(), c.mode);
    }
    unsigned int error = 0;
    const unsigned int one[] = {1};
    DecideAddressDialog noIndices(1, QStringLiteral("DCA"), nullptr, one, 1, nullptr, &error);
    EXPECT_EQ(error, 0x80000000u) << "no maxima";
    EXPECT_EQ(noIndices.getDecidedAddress(), QStringList());
}

// Only the box with the focus moves the other one of its level.
TEST_F(DecideAddressDialogTest, TypingKeepsFromNotAboveTo) {
    const unsigned int maxima[] = {3, 1}, starts[] = {1, 0};
    unsigned int error = 1;
    DecideAddressDialog dialog(1, QStringLiteral("DCA/Fader"), maxima, starts, 2, nullptr, &error);
    ASSERT_EQ(error, 0u);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 5000));
    QSpinBox* from = spinBox(dialog, "m_fromNumberlayout", 0);
    QSpinBox* to = spinBox(dialog, "m_toNumberlayout", 0);
    const auto type = [](QSpinBox* box, const char* text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(text));
    };
    type(from, "3");
    EXPECT_EQ(from->value(), 3);
    EXPECT_EQ(to->value(), 3) << "TO raised to the typed FROM";
    EXPECT_EQ(spinBox(dialog, "m_toNumberlayout", 1)->value(), 0) << "the other level keeps its values";
    type(to, "2");
    EXPECT_EQ(from->value(), 2) << "FROM lowered to the typed TO";
    type(to, "3");
    EXPECT_EQ(from->value(), 2) << "a higher TO leaves FROM";
    EXPECT_EQ(dialog.getDecidedAddress(), (QStringList{"DCA:2/Fader:0", "DCA:3/Fader:0"}));
}

}  // namespace
