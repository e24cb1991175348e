// The explorer as the console GUI root keeps it: made by the editor's
// developer-window factory when "UseMMSExplorer" is set in a fixture
// "SystemSetting.ini", given the store's 18 model cores and shown when the
// store is ready, refreshed after a recall, hidden with every row of the
// old cores let go before the store releases them, and rebuilt when the
// store comes back.
#include <QAction>
#include <QComboBox>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "developer_root_fixture.h"
#include "explorer_rig.h"

namespace {

using UI::MonitoringParameterListItem;

class ExplorerRootTest : public explorertest::DeveloperRootTest {
protected:
    std::string settingLines() const override { return "UseMMSExplorer = 1\n"; }
    void beforeRoot() override {
        ASSERT_TRUE(ORVANE::OrvaneProductInfo::getInstance()->useMMSExplorer());
        m_PreviousDialogs = UI::setExplorerDialogs(&dialogs);
    }
    void afterRoot() override { (void)UI::setExplorerDialogs(m_PreviousDialogs); }

    static QStringList modelRows(UI::MMSExplorer& w) {
        QStringList out;
        for (int i = 0; i < w.modelList()->topLevelItemCount(); ++i) out << w.modelList()->topLevelItem(i)->text(0);
        return out;
    }

    explorertest::TestDialogs dialogs;

private:
    UI::IExplorerDialogs* m_PreviousDialogs = nullptr;
};

TEST_F(ExplorerRootTest, TheExplorerComesAndGoesWithTheStore) {
    UI::MMSExplorer* window = dynamic_cast<UI::MMSExplorer*>(root->explorerWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_FALSE(window->isVisible());
    QPointer<UI::MMSExplorer> alive(window);

    QStringList fieldOrder;
    MMSFUNC::FieldCollectionForKR family;
    for (unsigned int i = 0; i < family.fieldNum(); ++i) fieldOrder << QLatin1String(family.fieldInfo(i)->name);
    ASSERT_EQ(fieldOrder.size(), 18);

    storeStatus(1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(modelRows(*window), fieldOrder);
    EXPECT_EQ(window->collectionCount(), 18);

    // A monitored parameter follows device control's writes, and a recall
    // refreshes every row.
    UI::MonitoringParameterList* list = window->monitoringList();
    ASSERT_EQ(list->addMonitorItem(QStringLiteral("ConsoleSetup"), QStringLiteral("Common:0/SelectedCH:0")), 0);
    auto* selected = dynamic_cast<MonitoringParameterListItem*>(list->topLevelItem(0));
    ASSERT_NE(selected, nullptr);
    writeFromDeviceControl("ConsoleSetup", "Common/SelectedCH", KVariant(0x0C100000u));
    ASSERT_TRUE(rig::pumpUntil([&] { return selected->text(1) == QStringLiteral("202375168"); }, 10000));
    selected->setText(1, QStringLiteral("typed, not written"));
    selected->setText(5, QString());
    (void)root->ORVANE::OrvaneGUISystem::onRecalled();
    EXPECT_EQ(selected->text(1), QStringLiteral("202375168"));
    EXPECT_EQ(selected->text(5), QStringLiteral("3"));

    // The store goes: hidden, and nothing of the old cores is kept.
    storeStatus(2);
    ASSERT_FALSE(alive.isNull()) << "hidden, not deleted";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(window->modelList()->topLevelItemCount(), 0);
    EXPECT_EQ(window->collectionCount(), 0);
    EXPECT_EQ(window->slider()->modelData(), nullptr);

    // Back: the new cores, once each; model files are stored from them.
    storeStatus(1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(modelRows(*window), fieldOrder);
    QTreeWidgetItem* consoleSetup = window->modelList()->topLevelItem(fieldOrder.indexOf("ConsoleSetup"));
    dialogs.textConfirmed = true;
    dialogs.textAnswer = QStringLiteral("e2e");
    window->modelList()->setCurrentItem(consoleSetup);
    window->modelList()->fileSelector(*consoleSetup)->setCurrentIndex(1);
    ASSERT_TRUE(QFile::exists(QStringLiteral("ConsoleSetup - e2e.kmp")));
    writeFromDeviceControl("ConsoleSetup", "Common/SelectedCH", KVariant(0x0C200000u));
    window->findChild<QAction*>(QStringLiteral("action_prm_save"))->trigger();
    ASSERT_FALSE(dialogs.of("information").empty());
    EXPECT_EQ(dialogs.of("information").back().title, QStringLiteral("Store data to files"));
    EXPECT_EQ(dialogs.of("information").back().text, QStringLiteral("ConsoleSetup - e2e.kmp\n"));
    writeFromDeviceControl("ConsoleSetup", "Common/SelectedCH", KVariant(0x0C300000u));
    window->findChild<QAction*>(QStringLiteral("action_prm_load"))->trigger();
    EXPECT_EQ(root->getModelValue(QStringLiteral("/ConsoleSetup/Common:0/SelectedCH:0")).toUInt32(), 0x0C200000u);
}

}  // namespace
