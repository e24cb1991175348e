// The scene page over the real road: the device-control thread as the editor
// starts it (scratch installation, empty scene banks) with the real bridge,
// the console GUI root (which builds its model when the store is ready and
// refreshes the page on GUI event 2) and the scene page, the scene question
// and the scene title keyboard registered in it. Rights can be taken away
// per function and bank.
#ifndef ORVANEGUI_TESTS_SCENE_PAGE_FIXTURE_H
#define ORVANEGUI_TESTS_SCENE_PAGE_FIXTURE_H

#include <algorithm>
#include <set>
#include <utility>

#include <QAbstractAnimation>
#include <QTest>

#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "OrvaneGUI/Confirm/ConfirmationViews.h"
#include "OrvaneGUI/Confirm/View_ConfirmScene.h"
#include "OrvaneGUI/Keyboard/KeyboardViews.h"
#include "OrvaneGUI/Service/ServiceViews.h"
#include "OrvaneGUI/Service/View_ServiceScene.h"
#include "OrvaneGUI/Service/Widget_SceneListCell.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "gui_root_fixture.h"
#include "warning_recorder.h"

namespace scenepage {

using ORVANE::SceneItemCache;
using ORVANE::SceneItemCacheList;
using ORVANE::View_ServiceScene;

const char kSelectedScene[] = "/ConsoleSetup/Scene:0/SelectedScene:0";
const char kLastScene[] = "/Setup/Scene:0/LastScene:0";
const char kWorkingFadeTime[] = "/ConsoleStatus/GUI:0/View_ServiceScene:0/Fading:0/FadeTime:0";
const char kWorkingFadeOn[] = "/ConsoleStatus/GUI:0/View_ServiceScene:0/Fading:0/On:0";

// The GUI root that refreshes the scene page and tells recalls to the views.
class SceneRoot : public guiroot::TestRoot {
public:
    kerr_t onSceneListChanged() override {
        handled.push_back("scenes");
        return OrvaneGUISystem::onSceneListChanged();
    }
    kerr_t onRecalled() override {
        handled.push_back("recalled");
        return OrvaneGUISystem::onRecalled();
    }
    // The save/load page follows the file list only where a case asks.
    kerr_t onFileListChanged() override {
        handled.push_back("files");
        return forwardFileList ? OrvaneGUISystem::onFileListChanged() : 0;
    }
    // Every open request with its options; the listed names are refused.
    kerr_t sendOpenViewEvent(const QString& viewName, const UIWidgets::ViewOptions& options, bool post) override {
        opened.push_back({viewName, options});
        if (refusedOpens.count(viewName) != 0) return (kerr_t)0x80000000;
        return OrvaneGUISystem::sendOpenViewEvent(viewName, options, post);
    }
    bool forwardFileList = false;
    std::set<QString> refusedOpens;
    std::vector<std::pair<QString, UIWidgets::ViewOptions>> opened;
    // The library page's drags, as "path|title".
    kerr_t startDragEvent(const QString& filePath, const QString& title) override {
        drags << filePath + QLatin1Char('|') + title;
        return OrvaneGUISystem::startDragEvent(filePath, title);
    }
    QStringList drags;
};

// Refuses the listed (function, bank) pairs.
struct Rights : ORVANE::IGeneralRights {
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int index) const override {
        return refused.count({(unsigned int)function, index}) == 0;
    }
    std::set<std::pair<unsigned int, unsigned int>> refused;
};

// The scene and library banks the copy buffer reads (the program wires none yet).
struct CopyLists : ORVANE::ICopyBufferLists {
    MMSFUNC::ISceneList* sceneList(unsigned int category) override {
        return category <= 1 ? SceneItemCacheList::sceneList((SceneItemCacheList::Bank)category) : nullptr;
    }
    MMSFUNC::ILibraryList* libraryList(unsigned int category) override {
        return category <= 1 ? ORVANE::LibraryItemCacheList::libraryList((ORVANE::LibraryItemCacheList::Bank)category)
                             : nullptr;
    }
    MMSFUNC::IFileList* fileList() override { return nullptr; }
};

class ScenePageTest : public dctest::DeviceControlTest {
protected:
    static void SetUpTestSuite() {
        (void)rig::app();
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
    }
    void SetUp() override {
        dctest::DeviceControlTest::SetUp();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        // The root takes its facades from the factory the device control
        // installs: installed before the root is made, as in the editor.
        ORVANE::OrvaneFacadeCollectionFactory::install();
        root.reset(new SceneRoot);
        // Named as initialize() names it; the device-control tree here is
        // the fixture's, not one the root starts.
        ASSERT_EQ(root->facadeCollection().initialize("GUI", nullptr), 0);
        console.reset(new rig::RigConsole(*root));
        const struct {
            UIWidgets::ViewHolder* (*make)(QObject*, const char*, const char*, bool);
            const char* layer;
            const char* view;
            bool keep;
        } kHolders[] = {{&ORVANE::createServiceHolder, "LayerService", "View_ServiceScene", true},
                        {&ORVANE::createConfirmationHolder, "LayerConfirmation", "View_ConfirmScene", false},
                        {&ORVANE::createKeyboardHolder, "LayerIncoming", "View_KeyboardScene", true}};
        for (const auto& h : kHolders) {
            holders.emplace_back(h.make(nullptr, h.layer, h.view, h.keep));
            ASSERT_NE(holders.back(), nullptr) << h.view;
            ASSERT_EQ(root->addViewHolder(*holders.back()), 0);
        }
        bridge.reset(new ORVANE::OrvaneGUIBridgeThread);
        console->window().show();
        start();
        ASSERT_TRUE(rig::pumpUntil([&] { return root->getModelValue(kSelectedScene).isValid(); }, 30000));
        (void)ORVANE::OrvaneCopyBuffer::initialize();  // the root has one already
        m_PreviousLists = ORVANE::OrvaneCopyBuffer::setLists(&copyLists);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
        m_PreviousRights = ORVANE::setGeneralRights(&rights);
        setConsole("Preference/Confirmation/Recall", 0u);
        setConsole("Preference/Confirmation/Store", 0u);
    }
    void TearDown() override {
        (void)ORVANE::setGeneralRights(m_PreviousRights);
        (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
        while (WMSG::WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        for (const char* layer : {"LayerConfirmation", "LayerIncoming", "LayerService"})
            (void)root->closeView(QString::fromLatin1(layer), QString());
        rig::pumpPosted();
        // The root gives its facades back before the store ends, as on
        // state 2 (the stop below blocks this thread, which would see it).
        (void)root->onChangeMMSStatus(ORVANE::MMSSTAT_RELEASING);
        (void)root->finalize();
        rig::pumpPosted();
        stop();
        (void)ORVANE::OrvaneCopyBuffer::setLists(m_PreviousLists);
        (void)ORVANE::OrvaneCopyBuffer::finalize();
        bridge.reset();
        holders.clear();
        console.reset();
        root.reset();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        dctest::DeviceControlTest::TearDown();
    }
    TMS::AbstractThread* guiBridge() override { return bridge.get(); }

    static MMSFUNC::ISceneList& bank(SceneItemCacheList::Bank b) {
        MMSFUNC::ISceneList* list = SceneItemCacheList::sceneList(b);
        EXPECT_NE(list, nullptr);
        return *list;
    }
    // Stores the mix under the number, from the test's thread as the editor does.
    static void store(const char* number, const char* title = "T", const char* comment = "") {
        const SceneItemCacheList::Bank b = number[0] == 'B' ? SceneItemCacheList::BANK_B : SceneItemCacheList::BANK_A;
        ASSERT_EQ(SceneItemCacheList::store(b, number, title, comment), 0) << number;
    }
    static void setConsole(const char* path, unsigned int value) {
        MMSFUNC::MMSAddress a = dctest::at(dctest::kConsoleSetup, path);
        ASSERT_GE(a.setValue(KVariant(value), 0, 1, 0, 0, 0), 0) << path;
    }
    // Writes through the root's model and waits until the device control's
    // change has come back and the models have told their widgets.
    void writeModel(const char* address, const KVariant& value) {
        const long before = paramChanges();
        ASSERT_GE(root->setModelValue(QString::fromLatin1(address), value), 0) << address;
        EXPECT_TRUE(rig::pumpUntil([&] { return paramChanges() > before; }, 5000)) << address;
        rig::pumpPosted();
    }
    long paramChanges() const { return (long)std::count(root->handled.begin(), root->handled.end(), "param"); }
    void writeNumber(const char* address, const char* number) { writeModel(address, KVariant(number, 8)); }
    QString modelText(const char* address) {
        const KVariant v = root->getModelValue(QString::fromLatin1(address));
        return QString::fromUtf8(v.toString() != nullptr ? v.toString() : "");
    }

    View_ServiceScene* page() const { return qobject_cast<View_ServiceScene*>(holders[0]->instance()); }
    ORVANE::View_ConfirmScene* question() const {
        return qobject_cast<ORVANE::View_ConfirmScene*>(holders[1]->instance());
    }
    // Opens the page and waits until it is shown.
    View_ServiceScene* openPage(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        EXPECT_GE(root->openView(QStringLiteral("View_ServiceScene"), options), 0);
        View_ServiceScene* p = page();
        EXPECT_NE(p, nullptr);
        if (p != nullptr) EXPECT_TRUE(rig::pumpUntil([&] { return p->isVisible(); }, 5000));
        rig::pumpPosted();
        return p;
    }
    // Waits for the question to stand still in its layer.
    ORVANE::View_ConfirmScene* shownQuestion() {
        ORVANE::View_ConfirmScene* q = nullptr;
        EXPECT_TRUE(rig::pumpUntil(
            [&] {
                q = question();
                return q != nullptr && q->isVisible() && q->animation().state() == QAbstractAnimation::Stopped;
            },
            5000));
        return q;
    }
    bool layerEmpty(const char* layer) {
        return rig::pumpUntil([&] { return root->viewOnLayer(QString::fromLatin1(layer)) == nullptr; }, 5000);
    }
    static void click(QWidget* w, QPoint at = QPoint(-1, -1)) {
        ASSERT_NE(w, nullptr);
        if (at.x() < 0) at = QPoint(w->width() / 2, w->height() / 2);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    }
    // The relative place of a row on screen.
    static int shownAt(View_ServiceScene& p, unsigned int row) {
        return (int)row * View_ServiceScene::ROW_HEIGHT - p.table()->offsetValue();
    }
    static unsigned int selectedIndex(View_ServiceScene& p) {
        uint32_t index = 0;
        (void)p.list().getSelected(index);
        return index;
    }

    std::unique_ptr<SceneRoot> root;
    std::unique_ptr<rig::RigConsole> console;
    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> holders;
    std::unique_ptr<ORVANE::OrvaneGUIBridgeThread> bridge;
    guitest::WarningRecorder warnings;
    Rights rights;

private:
    ORVANE::IGeneralRights* m_PreviousRights = nullptr;
    CopyLists copyLists;
    ORVANE::ICopyBufferLists* m_PreviousLists = nullptr;
};

}  // namespace scenepage

#endif
