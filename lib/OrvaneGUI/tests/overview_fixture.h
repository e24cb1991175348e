// The overview home screen and the main-view bases inside the console GUI
// root, as the editor runs them: fields from the installed descriptors with
// their model cores, product type 6, a strip collection of test banks (16
// inputs, the same 16 in reverse, 8 mixed strips and a bank the test
// fills), recording views for the pages the bases open, the warnings raised
// and a channel-rights double.
#ifndef ORVANEGUI_TESTS_OVERVIEW_FIXTURE_H
#define ORVANEGUI_TESTS_OVERVIEW_FIXTURE_H

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <QTest>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/FaderBank/IChStripCollection.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneConsoleIdentity.h"
#include "OrvaneCore/OrvaneDefaultData.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_ChBar.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "OrvaneGUI/Main/View_AbstractMain.h"
#include "OrvaneGUI/Main/View_AbstractSelCh.h"
#include "OrvaneGUI/Main/view_SelChEmpty.h"
#include "OrvaneGUI/Main/view_SelChNavigation.h"
#include "OrvaneGUI/Main/view_SelChView.h"
#include "OrvaneGUI/View_Overview.h"
#include "WMSG/WarningManager.h"
#include "warning_recorder.h"
#include "gui_root_fixture.h"

namespace overviewtest {

using FaderBank::KindOfFaderBank;
using ORVANE::OrvaneChInfo;
using ORVANE::View_Overview;
using ORVANE::Widget_ChBar;
typedef ORVANE::OrvaneChInfo C;

inline OrvaneChInfo ch(int category, int id) { return OrvaneChInfo(category, id, false); }

// A bank of fixed strips (the test may change them).
struct StripBank : FaderBank::AbstractChStripCollection {
    explicit StripBank(std::vector<OrvaneChInfo> s) : strips(std::move(s)) {}
    using FaderBank::AbstractChStripCollection::getChInfo;
    OrvaneChInfo getChInfo(unsigned int strip) override { return strip < strips.size() ? strips[strip] : noneChInfo(); }
    unsigned int getChStripNum() const override { return (unsigned int)strips.size(); }
    kerr_t constractStripChList() override { return 0; }
    std::vector<OrvaneChInfo> strips;
};

// Refuses every channel function of the listed input ids (and of a whole
// category when one is set).
struct OverviewRights : ORVANE::IChannelRights {
    bool isPermitted(const OrvaneChInfo& channel, ORVANE::ChannelUserLevel level) const override {
        asked.insert((unsigned int)level);
        return !(channel.getCategory() == C::CH_CAT_INPUT && forbidden.count(channel.getId()) != 0) &&
               channel.getCategory() != forbiddenCategory;
    }
    std::set<int> forbidden;
    int forbiddenCategory = -1;  // every channel of it refused
    mutable std::set<unsigned int> asked;
};

// A main view that notes its channel when its refresh begins.
class TestMainView : public ORVANE::View_AbstractMain {
public:
    TestMainView(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractMain(info, parent) {
        setObjectName(info.viewName());
    }
    kerr_t eventRefresh() override {
        channelAtRefresh = m_chInfo;
        return View_AbstractMain::eventRefresh();
    }
    OrvaneChInfo channelAtRefresh = invalidChInfo();
};

class TestNavigation : public ORVANE::View_AbstractNavigation {
public:
    TestNavigation(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractNavigation(info, parent) {
        setObjectName(info.viewName());
    }
};

// A selected-channel page of one module (the EQ page: 3), or one that
// stands for a module of its own (an effect page).
class TestSelChPage : public ORVANE::View_AbstractSelCh {
public:
    TestSelChPage(UIWidgets::ViewInfo& info, QWidget* parent, unsigned int module, unsigned int asked)
        : View_AbstractSelCh(info, parent), m_Asked(asked) {
        setObjectName(info.viewName());
        m_moduleType = module;
    }
    unsigned int getModuleType() const override {
        return m_Asked == kNoModule ? View_AbstractSelCh::getModuleType() : m_Asked;
    }

private:
    unsigned int m_Asked;
};

// The navigation strip with its opens, notifications and slide ends noted;
// barHeight > 0 gives its bars thumbnails of that summed height.
class RecordingNavigation : public ORVANE::View_SelChNavigation {
public:
    RecordingNavigation(UIWidgets::ViewInfo& info, QWidget* parent) : View_SelChNavigation(info, parent) {}
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override {
        opens << options;
        return View_SelChNavigation::eventOpen(rect, options);
    }
    kerr_t eventOpened() override {
        ++openedCount;
        return View_SelChNavigation::eventOpened();
    }
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override {
        notifications << options;
        return View_SelChNavigation::eventNotification(options);
    }
    QList<UIWidgets::ViewOptions> opens, notifications;
    int openedCount = 0;
    static inline int barHeight = 0;

protected:
    Widget_ChBar* createChBar(const OrvaneChInfo& channel, Widget_ChBar::ChBarType type) override {
        Widget_ChBar* bar = View_SelChNavigation::createChBar(channel, type);
        if (bar != nullptr && barHeight > 0 && bar->contentBase() != nullptr)
            bar->contentBase()->resize(bar->contentBase()->width(), barHeight);
        return bar;
    }
};

template <unsigned int Module, unsigned int Asked>
class PageHolder : public UIWidgets::ViewHolder {
public:
    PageHolder(const char* layer, const char* name) : UIWidgets::ViewHolder(nullptr, layer, name, true) {}
    UIWidgets::View* createInstance(QWidget* parent) override {
        return new TestSelChPage(viewInfo(), parent, Module, Asked);
    }
};

class OverviewTest : public guiroot::GUIRootModelTest {
protected:
    static std::vector<OrvaneChInfo> inputs(int from, int to) {
        std::vector<OrvaneChInfo> out;
        for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1) out.push_back(ch(C::CH_CAT_INPUT, i));
        return out;
    }

    void SetUp() override {
        // The product and the console identity before the fields are built
        // (the copy buffer stores whole channels through them).
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(product());
        ORVANE::OrvaneChInfo::test_ResetProductType();
        ORVANE::OrvaneDefaultData::test_ResetMap();
        ORVANE::OrvaneConsoleIdentity::install();
        GUIRootModelTest::SetUp();
        if (HasFatalFailure()) return;
        root->makeStrips = [this] {
            auto* strips = new ORVANE::OrvaneChStripCollection();
            (void)strips->addFaderBank(FaderBank::FADERBANK_INPUT1, new StripBank(inputs(0, 15)));
            (void)strips->addFaderBank(FaderBank::FADERBANK_INPUT2, new StripBank(inputs(15, 0)));
            (void)strips->addFaderBank(FaderBank::FADERBANK_STIN,
                                       new StripBank({ch(C::CH_CAT_STIN, 0), ch(C::CH_CAT_STIN, 1),
                                                      ch(C::CH_CAT_FX_RTN, 0), ch(C::CH_CAT_FX_RTN, 1),
                                                      ch(C::CH_CAT_AUX, 0), ch(C::CH_CAT_AUX, 1),
                                                      ch(C::CH_CAT_MATRIX, 0), ch(C::CH_CAT_MATRIX, 1)}));
            custom = new StripBank(inputs(0, 7));
            (void)strips->addFaderBank(FaderBank::FADERBANK_CUSTOM, custom);
            return strips;
        };
        // The store-ready step: model cores, strips and the DCA list.
        ASSERT_EQ(root->onChangeMMSStatus(ORVANE::MMSSTAT_READY), 0);
        ASSERT_NE(root->getChStripCollection(), nullptr);
        overviewHolder.reset(new View_Overview::ViewHolder_Overview(nullptr, "LayerMain", "View_Overview", true));
        ASSERT_EQ(root->addViewHolder(*overviewHolder), 0);
        eqPage.reset(makeEQPage());
        fxPage.reset(new PageHolder<8, 8>("LayerMain", "View_TestFx"));
        mainView.reset(new UIWidgets::DefaultViewHolder<TestMainView>(nullptr, "LayerService", "View_TestMain", true));
        chView.reset(new UIWidgets::DefaultViewHolder<TestMainView>(nullptr, "LayerChView", "View_TestChView", true));
        navigation.reset(
            new UIWidgets::DefaultViewHolder<TestNavigation>(nullptr, "LayerNavigation", "View_TestNavigation", true));
        for (UIWidgets::ViewHolder* h : {(UIWidgets::ViewHolder*)eqPage.get(), (UIWidgets::ViewHolder*)fxPage.get(),
                                         (UIWidgets::ViewHolder*)mainView.get(), (UIWidgets::ViewHolder*)chView.get(),
                                         (UIWidgets::ViewHolder*)navigation.get()})
            ASSERT_EQ(root->addViewHolder(*h), 0);
        RecordingNavigation::barHeight = 0;
        selChNavigation.reset(
            new UIWidgets::DefaultViewHolder<RecordingNavigation>(nullptr, "LayerNavigation", "View_SelChNavigation", true));
        selChEmpty.reset(
            new UIWidgets::DefaultViewHolder<ORVANE::View_SelChEmpty>(nullptr, "LayerMain", "View_SelChEmpty", true));
        selChView.reset(new ORVANE::View_SelChView::ViewHolder_SelChView(nullptr, "LayerMain", "View_SelChView", true));
        for (UIWidgets::ViewHolder* h : {selChNavigation.get(), selChEmpty.get(), (UIWidgets::ViewHolder*)selChView.get()})
            ASSERT_EQ(root->addViewHolder(*h), 0);
        addFxPage();
        if (HasFatalFailure()) return;
        channelView = &console->addView("View_ChView", "LayerChView", true);
        confirmDefault = &console->addView("View_ConfirmReturnDefaultChSetting", "LayerConfirmation", false);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
        previousRights = ORVANE::setChannelRights(&rights);
        (void)ORVANE::OrvaneCopyBuffer::initialize();
        console->window().show();
        QApplication::setActiveWindow(&console->window());
        rig::pumpPosted();
    }

    void TearDown() override {
        (void)ORVANE::OrvaneCopyBuffer::finalize();
        (void)ORVANE::setChannelRights(previousRights);
        (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
        while (WMSG::WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        for (const char* layer : {"LayerMain", "LayerNavigation", "LayerChView", "LayerService", "LayerConfirmation"})
            (void)root->closeView(layer, QString());
        rig::pumpPosted();
        GUIRootModelTest::TearDown();
        ORVANE::OrvaneConsoleIdentity::install(false);
        ORVANE::OrvaneDefaultData::test_ResetMap();
        overviewHolder.reset();
        eqPage.reset();
        fxPage.reset();
        mainView.reset();
        chView.reset();
        navigation.reset();
        selChView.reset();
        selChNavigation.reset();
        selChEmpty.reset();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    }

    // The product the fields and channel identities are built for.
    virtual ORVANE::ProductType product() const { return ORVANE::PRODUCT_RV8; }
    // "View_SelChFx": a recording view unless a fixture takes the real page.
    virtual void addFxPage() { selChFx = &console->addView("View_SelChFx", "LayerMain", true); }
    // The holder of "View_SelChEQ": a test page unless a fixture takes the real one.
    virtual UIWidgets::ViewHolder* makeEQPage() { return new PageHolder<3, 0x7FFFFFFF>("LayerMain", "View_SelChEQ"); }
    View_Overview* overview() const { return qobject_cast<View_Overview*>(overviewHolder->instance()); }
    ORVANE::View_SelChView* container() const { return qobject_cast<ORVANE::View_SelChView*>(selChView->instance()); }
    RecordingNavigation* strip() const { return dynamic_cast<RecordingNavigation*>(selChNavigation->instance()); }
    ORVANE::View_SelChEmpty* emptyPage() const {
        return qobject_cast<ORVANE::View_SelChEmpty*>(selChEmpty->instance());
    }
    // Opens the overview and waits until the framework counts it opened.
    View_Overview* openOverview(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        if (root->openView(QStringLiteral("View_Overview"), options) < 0) return nullptr;
        View_Overview* v = overview();
        if (v == nullptr) return nullptr;
        EXPECT_TRUE(rig::pumpUntil([&] { return v->fadeTimeLine().state() == QTimeLine::NotRunning; }, 5000));
        rig::pumpPosted();
        return v;
    }

    // Also waits until a shown overview has taken the channel.
    void select(const OrvaneChInfo& channel, unsigned char factor = 0) {
        write(kSelected, KVariant(channel.toData()), factor);
        View_Overview* v = overviewHolder ? overview() : nullptr;
        if (v != nullptr && v->isVisible()) {
            EXPECT_TRUE(rig::pumpUntil([&] { return v->chInfo() == channel; }, 3000));
            settle();
        }
    }
    static constexpr const char* kSelected = "/ConsoleSetup/Common:0/SelectedCH:0";
    static constexpr const char* kModule = "/ConsoleStatus/GUI:0/Module:0";
    static constexpr const char* kHomeMode = "/StaticSetup/Preference:0/HomeKey:0/Mode:0";
    static constexpr const char* kServicesTab = "/ConsoleStatus/GUI:0/View_ToolBar:0/Tab:0/Services:0";
    static constexpr const char* kSendsOnFader = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";

    std::unique_ptr<View_Overview::ViewHolder_Overview> overviewHolder;
    std::unique_ptr<UIWidgets::ViewHolder> eqPage, fxPage, mainView, chView, navigation;
    std::unique_ptr<UIWidgets::ViewHolder> selChNavigation, selChEmpty;
    std::unique_ptr<ORVANE::View_SelChView::ViewHolder_SelChView> selChView;
    rig::HookHolder* selChFx = nullptr;
    rig::HookHolder* channelView = nullptr;
    rig::HookHolder* confirmDefault = nullptr;
    StripBank* custom = nullptr;
    guitest::WarningRecorder warnings{true};
    OverviewRights rights;

private:
    ORVANE::IChannelRights* previousRights = nullptr;
};

}  // namespace overviewtest

#endif
