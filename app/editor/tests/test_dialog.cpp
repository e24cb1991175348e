// The console-type dialog: its preselection from the settings and what the
// start button leaves behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <string>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneEditorSelectMixerTypeDlg.h"
#include "OrvaneEditorSetting.h"

namespace {

TEST(EditorSelectMixerType, PreselectsTheStoredTypeAndSetsTheChosenOne) {
    int argc = 1;
    std::string program = "RV8Editor";
    char* argv[] = {&program[0], nullptr};
    QApplication app(argc, argv);
    ORVANE::OrvaneEditorSetting* settings = ORVANE::OrvaneEditorSetting::getInstance();
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    // Settings and product info are shared instances, so their values are noted here and put back
    // at the end for later tests.
    const int storedBefore = settings->m_MixerType;
    const ORVANE::ProductType typeBefore = info->productType();

    struct Case {
        int stored, preselected;
    };
    // Stored 5 and 6 are preselected as they are; 0 and 3 name no type on offer and fall back to
    // 5.
    for (const Case& c : {Case{0, 5}, Case{5, 5}, Case{6, 6}, Case{3, 5}}) {
        settings->m_MixerType = c.stored;
        // A new dialog for each row, because the stored type is taken up when the dialog is built.
        ORVANE::OrvaneEditorSelectMixerTypeDlg dialog;
        EXPECT_EQ(dialog.selectedType(), c.preselected) << c.stored;
        EXPECT_EQ(dialog.size(), QSize(350, 219));
    }

    settings->m_MixerType = 0;
    ORVANE::OrvaneEditorSelectMixerTypeDlg dialog;
    // A type that is not offered is refused with false.
    EXPECT_FALSE(dialog.selectType(4));
    ASSERT_TRUE(dialog.selectType(6));
    QPushButton* start = dialog.findChild<QPushButton*>("start");
    ASSERT_NE(start, nullptr);
    // The click alone accepts the dialog and sets the product type; no exec() is needed.
    start->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(info->productType(), ORVANE::PRODUCT_RV8);

    settings->m_MixerType = storedBefore;
    (void)info->setProductType(typeBefore, false);
}

}  // namespace
