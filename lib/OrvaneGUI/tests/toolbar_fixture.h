// The toolbar and the service pages inside the console GUI root, over the
// overview's rig (fields from the installed descriptors, product type 6):
// the toolbar in "LayerToolBar", test service pages of a tab index in
// "LayerService" and "LayerLibrary", a recorder host whose data the test
// sets, and scene lists that answer titles.
#ifndef ORVANEGUI_TESTS_TOOLBAR_FIXTURE_H
#define ORVANEGUI_TESTS_TOOLBAR_FIXTURE_H

#include <map>
#include <memory>
#include <string>

#include <QTest>

#include "OrvaneGUI/Main/View_ToolBar.h"
#include "OrvaneGUI/OrvaneSceneFacade.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "OrvaneGUI/Service/View_AbstractService.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "overview_fixture.h"

namespace toolbartest {

using ORVANE::View_AbstractService;
using ORVANE::View_ToolBar;
using UIWidgets::PAButton;

// A service page of a fixed tab index that keeps the options of its opens.
class TestServicePage : public View_AbstractService {
public:
    // The tab index comes in as an argument and the object name from the view info, so one class
    // stands in for several service tabs that differ in just these two values.
    TestServicePage(UIWidgets::ViewInfo& info, QWidget* parent, int tab) : View_AbstractService(info, parent) {
        setObjectName(info.viewName());
        m_tabIndex = tab;
    }
    // The count and the options are kept before the base class runs, so a test sees the open even
    // when the base refuses it and returns an error.
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override {
        ++opens;
        lastOptions = options;
        return View_AbstractService::eventOpen(rect, options);
    }
    int opens = 0;
    UIWidgets::ViewOptions lastOptions;
};

// The tab index is a template argument because createInstance() is given nothing but the parent
// widget: the number has to be part of the holder's type.
template <int Tab>
class ServiceHolder : public UIWidgets::ViewHolder {
public:
    ServiceHolder(const char* layer, const char* name) : UIWidgets::ViewHolder(nullptr, layer, name, true) {}
    UIWidgets::View* createInstance(QWidget* parent) override { return new TestServicePage(viewInfo(), parent, Tab); }
    // The cast relies on createInstance() above building a TestServicePage; a null instance stays
    // null through it.
    TestServicePage* page() const { return static_cast<TestServicePage*>(instance()); }
};

// The board's data as a test sets it.
struct TestRecHost : RecPlay::ExclusiveRecPlayHost {
    // A new host starts in state 2 with mode, iOS connection and transport at 0, through the same
    // set() the tests call later.
    TestRecHost() { set(2, 0, 0, 0); }
    // Clearing withData makes the host answer null, so a test can play a host that is there but
    // has no data.
    RecPlay::IRecPlayData* getData() override { return withData ? &data : nullptr; }
    // Takes raw numbers and casts them, so a test can pass values without naming the enumerators.
    // The storage state goes back to STORAGE_CONNECT_CODE1 on every call: a test that wants
    // another one has to set it after this.
    void set(uint32_t state, uint32_t mode, uint32_t ios, uint32_t transport) {
        (void)data.setState((RecPlay::RECPLAY_HOST_STATE)state);
        (void)data.setMode((RecPlay::RECPLAY_MODE)mode);
        (void)data.setiOsConnect((RecPlay::IOS_CONNECT)ios);
        (void)data.setTransport((RecPlay::TRANSPORT)transport, false);
        (void)data.setUsbStorageConnectState(RecPlay::STORAGE_CONNECT_CODE1);
    }
    RecPlay::RecPlayData data{nullptr, RecPlay::RecPlayData::NO_SONG_LIMIT};
    bool withData = true;
};

// Answers scene lookups from a map the test fills. find() turns a category and a number into a
// handle, and getInfoPrm() goes back from that handle to the scene, so the two must agree on
// Scene::handle.
struct TestSceneLists : ORVANE::OrvaneSceneFacade::ISceneLists {
    // The key is the decimal category followed directly by the scene number: category 0 with "A05"
    // looks up "0A05". A scene that is not in the map gives back the handle as it was constructed,
    // with nothing set.
    MMSFUNC::ListItemHandle find(unsigned int category, const char* number) const override {
        MMSFUNC::ListItemHandle h;
        auto it = scenes.find(std::to_string(category) + number);
        if (it != scenes.end()) (void)h.set(it->second.handle, it->first);
        return h;
    }
    // The map is keyed by text, not by handle, so the scene is found by a walk. An address that
    // contains "Title" yields the title, and any other address yields the protect flag as 1 or 0.
    // With no matching scene the error code is returned and value is left as it was.
    kerr_t getInfoPrm(unsigned int, const MMSFUNC::ListItemHandle& handle, const char* address,
                      KVariant& value) const override {
        for (const auto& s : scenes) {
            if (!handle.isValid() || handle.index() != s.second.handle) continue;
            if (std::string(address).find("Title") != std::string::npos)
                value = KVariant(s.second.title.c_str(), (unsigned int)s.second.title.size());
            else
                value = KVariant(s.second.protect ? 1u : 0u);
            return 0;
        }
        return (kerr_t)0x80000000;
    }
    struct Scene {
        // Must differ between the scenes of one test: with a shared number getInfoPrm() answers
        // for the first one in key order.
        unsigned int handle;
        std::string title;
        bool protect;
    };
    std::map<std::string, Scene> scenes;  // "0A05": bank A's scene A05
};

// Puts the toolbar and four service pages into the root that the overview fixture builds, and
// swaps the recorder host and the scene lists for the test's own. TearDown() puts the previous
// ones back.
class ToolBarTest : public overviewtest::OverviewTest {
protected:
    // SetUp() reads these two hooks, so a derived fixture can override them; from a constructor
    // the override would not yet be reached.
    virtual ORVANE::ApplicationType applicationType() const { return ORVANE::APPLICATION_EDITOR; }
    virtual bool useCpuLoad() const { return true; }

    void SetUp() override {
        OverviewTest::SetUp();
        // A failed ASSERT in the base SetUp() returns from that function alone, so it has to be
        // asked for here before root is used.
        if (HasFatalFailure()) return;
        // The product settings are in place before the toolbar is opened below, so its first
        // opening already runs under them.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(applicationType());
        ORVANE::OrvaneProductInfo::getInstance()->test_SetUseCpuLoad(useCpuLoad());
        // The setters hand back what was installed before. It is kept because the replacements are
        // members of this fixture and end with it, while the facades live on.
        previousHost = ORVANE::OrvaneRecPlayFacade::setHost(&recorder);
        previousLists = ORVANE::OrvaneSceneFacade::setSceneLists(&sceneLists);
        toolbarHolder.reset(new UIWidgets::DefaultViewHolder<View_ToolBar>(nullptr, "LayerToolBar", "View_ToolBar", true));
        // Tabs 2, 4 and 3 share "LayerService", while tab 1 sits in "LayerLibrary", so opening the
        // library does not compete for the same layer.
        meterPage.reset(new ServiceHolder<2>("LayerService", "View_ServiceMeter"));
        recorderPage.reset(new ServiceHolder<4>("LayerService", "View_ServiceRecorderTest"));
        backgroundPage.reset(new ServiceHolder<3>("LayerService", "View_ServiceFxTest"));
        libraryPage.reset(new ServiceHolder<1>("LayerLibrary", "View_ServiceLibraryTest"));
        // The holders have different types, so they are cast to the common base to form one list.
        // The root receives references, which means the holders must stay alive as long as it
        // does.
        for (UIWidgets::ViewHolder* h : {(UIWidgets::ViewHolder*)toolbarHolder.get(), (UIWidgets::ViewHolder*)meterPage.get(),
                                         (UIWidgets::ViewHolder*)recorderPage.get(),
                                         (UIWidgets::ViewHolder*)backgroundPage.get(),
                                         (UIWidgets::ViewHolder*)libraryPage.get()})
            ASSERT_EQ(root->addViewHolder(*h), 0);
        ASSERT_EQ(root->openView(QStringLiteral("View_ToolBar"), {}), 0);
        ASSERT_NE(toolbar(), nullptr);
        // The requests and warnings that the opening itself caused are taken and dropped after
        // this, so that a test sees what its own actions bring about.
        settle();
        (void)takeRequests();
        (void)warnings.take();
    }

    void TearDown() override {
        for (const char* layer : {"LayerToolBar", "LayerService", "LayerLibrary"})
            (void)root->closeView(QString::fromLatin1(layer), QString());
        // Lets work that the closing has posted run while the root and the holders still exist.
        rig::pumpPosted();
        OverviewTest::TearDown();
        // After the root: it holds them while it lives.
        toolbarHolder.reset();
        meterPage.reset();
        recorderPage.reset();
        backgroundPage.reset();
        libraryPage.reset();
        (void)ORVANE::OrvaneSceneFacade::setSceneLists(previousLists);
        (void)ORVANE::OrvaneRecPlayFacade::setHost(previousHost);
        // The product info is a singleton, so the flag would otherwise carry over into the next
        // test.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetUseCpuLoad(false);
    }

    // Usable between SetUp() and TearDown(), as the holder pointer itself is not checked. The
    // result is null while the holder has no instance.
    View_ToolBar* toolbar() const { return qobject_cast<View_ToolBar*>(toolbarHolder->instance()); }
    // A missing toolbar or an unknown name gives null, which click() turns into a test failure
    // instead of a crash.
    PAButton* button(const char* name) const {
        return toolbar() != nullptr ? toolbar()->findChild<PAButton*>(QString::fromLatin1(name)) : nullptr;
    }
    // A touch of a child button; the rig's clock moves on so that no two
    // touches make a double click.
    void click(QWidget* w, QPoint at = QPoint(5, 5)) {
        // A fatal failure here leaves click() but not the test that called it; the test goes on
        // with its next statement.
        ASSERT_NE(w, nullptr);
        rig::advanceMs(1000);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    }
    unsigned int tab(unsigned char* factor = nullptr) { return read(kServicesTab, factor).toUInt32(); }
    static int count(const QStringList& requests, const QString& what) { return requests.count(what); }

    // The recorder and the lists are declared before the holders, so they are destroyed after
    // them.
    TestRecHost recorder;
    TestSceneLists sceneLists;
    std::unique_ptr<UIWidgets::DefaultViewHolder<View_ToolBar>> toolbarHolder;
    std::unique_ptr<ServiceHolder<2>> meterPage;
    std::unique_ptr<ServiceHolder<4>> recorderPage;
    std::unique_ptr<ServiceHolder<3>> backgroundPage;
    std::unique_ptr<ServiceHolder<1>> libraryPage;

private:
    RecPlay::ExclusiveRecPlayHost* previousHost = nullptr;
    ORVANE::OrvaneSceneFacade::ISceneLists* previousLists = nullptr;
};

}  // namespace toolbartest

#endif
