// The channel view inside the console GUI root, as the editor registers it:
// fields from the installed descriptors with their model cores, product
// type 6, recording views for the pages it opens and the selected-channel
// pages it asks for their module, the warnings raised and the copy buffer.
#ifndef ORVANEGUI_TESTS_CHVIEW_FIXTURE_H
#define ORVANEGUI_TESTS_CHVIEW_FIXTURE_H

#include <memory>

#include "OrvaneGUI/Main/View_ChView.h"
#include "RigDraw.h"
#include "overview_fixture.h"

namespace chviewtest {

using ORVANE::OrvaneChInfo;
using ORVANE::View_ChView;
using ORVANE::Widget_AbstractModuleThumb;
typedef ORVANE::OrvaneChInfo C;

// Runs the channel view on a live GUI root. A test picks a channel with openOn() or select(),
// which write it to the model and then wait until the view's own chInfo() has followed; the
// helpers below look at the open view.
class ChViewTest : public guiroot::GUIRootModelTest {
protected:
    void SetUp() override {
        // The product type, the default data and the console identity are set ahead of the base
        // SetUp, so that whatever it builds starts from them.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        ORVANE::OrvaneDefaultData::test_ResetMap();
        ORVANE::OrvaneConsoleIdentity::install();
        GUIRootModelTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would run on a root that may not be there.
        if (HasFatalFailure()) return;
        ASSERT_EQ(root->onChangeMMSStatus(ORVANE::MMSSTAT_READY), 0);
        holder.reset(new UIWidgets::DefaultViewHolder<View_ChView>(nullptr, "LayerChView", "View_ChView", true));
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        // The selected-channel screen and an EQ page, as console views.
        selChView.reset(new overviewtest::PageHolder<17, 17>("LayerMain", "View_SelChView"));
        eqPage.reset(new overviewtest::PageHolder<3, 0x7FFFFFFF>("LayerMain", "View_SelChEQ"));
        for (UIWidgets::ViewHolder* h : {selChView.get(), eqPage.get()}) ASSERT_EQ(root->addViewHolder(*h), 0);
        // These four are plain pointers to what the console hands out; the fixture does not delete
        // them, unlike the three holders it owns.
        attribute = &console->addView("View_KeyboardChAttribute", "LayerIncoming", true);
        recallSafe = &console->addView("View_SettingRecallSafe", "LayerService", true);
        navigation = &console->addView("View_SelChNavigation", "LayerNavigation", true);
        confirmDefault = &console->addView("View_ConfirmReturnDefaultChSetting", "LayerConfirmation", false);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
        (void)ORVANE::OrvaneCopyBuffer::initialize();
        console->window().show();
        QApplication::setActiveWindow(&console->window());
        rig::pumpPosted();
    }

    void TearDown() override {
        (void)ORVANE::OrvaneCopyBuffer::finalize();
        (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
        // Each call cancels one pending warning and a negative result ends the loop. The manager
        // is shared, so a warning left here would reach the next test. The recorder is already
        // unregistered and does not see these cancels.
        while (WMSG::WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        for (const char* layer : {"LayerMain", "LayerNavigation", "LayerChView", "LayerService", "LayerIncoming",
                                  "LayerConfirmation"})
            (void)root->closeView(layer, QString());
        // Lets what the closes posted run while the root and the holders still exist.
        rig::pumpPosted();
        GUIRootModelTest::TearDown();
        ORVANE::OrvaneConsoleIdentity::install(false);
        ORVANE::OrvaneDefaultData::test_ResetMap();
        // The root was given references to these holders, so they are released only after the base
        // TearDown.
        holder.reset();
        selChView.reset();
        eqPage.reset();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        // SetUp leaves the application type alone; this undoes a test that changed it.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    }

    // Null while the holder has no instance, so callers that may run before the view opens must
    // check.
    View_ChView* view() const { return qobject_cast<View_ChView*>(holder->instance()); }

    // Selects the channel and opens the view on it.
    View_ChView* openOn(const OrvaneChInfo& channel) {
        // Written before the view is opened, so that it comes up on this channel.
        write(kSelected, KVariant(channel.toData()));
        if (root->openView(QStringLiteral("View_ChView"), UIWidgets::ViewOptions()) < 0) return nullptr;
        rig::pumpPosted();
        View_ChView* v = view();
        // A channel that does not arrive within 3 seconds is recorded as a failure without
        // stopping the test, and the view is still returned.
        if (v != nullptr) EXPECT_TRUE(rig::pumpUntil([&] { return v->chInfo() == channel; }, 3000));
        settle();
        return v;
    }
    // Also works with no view open: the selection is then just written and settled.
    void select(const OrvaneChInfo& channel) {
        write(kSelected, KVariant(channel.toData()));
        View_ChView* v = view();
        if (v != nullptr) EXPECT_TRUE(rig::pumpUntil([&] { return v->chInfo() == channel; }, 3000));
        settle();
    }

    // Needs an open view, as the result of view() is used unchecked.
    UIWidgets::PAWidget* byTag(unsigned int tag) const { return view()->findChildByTag(tag, 0xFFFFFFFFu); }
    // A slot's address after the macros.
    static QString resolved(const UIWidgets::PAWidget& w, unsigned int slot) {
        // A slot past the last one gives a null string instead of reading outside the slots.
        return slot < w.slotCount() ? w.addressCache(slot).evaluatedAddress : QString();
    }
    // Pixels as the placeholder of an image paints them.
    static bool paintedAs(QWidget& w, QPoint at, const char* image) {
        // The match is exact, so the point, in the widget's own coordinates, must be one where
        // nothing else is drawn over the image.
        return w.grab().toImage().pixelColor(at).rgba() == rig::placeholderColour(QString::fromLatin1(image)).rgba();
    }
    // Keeps the order of the list, so a test can compare positions as well as tags.
    static std::vector<unsigned int> tagsOf(const QList<Widget_AbstractModuleThumb*>& list) {
        std::vector<unsigned int> out;
        for (auto* t : list) out.push_back(t->tag());
        return out;
    }
    // A press and release of a key, as a touch delivers them.
    static void tapWidget(QWidget& w) {
        // Sent straight to this widget, even if a child covers its centre.
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, w.rect().center());
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, w.rect().center());
        rig::pumpPosted();
    }

    static constexpr const char* kSelected = "/ConsoleSetup/Common:0/SelectedCH:0";
    static constexpr const char* kModule = "/ConsoleStatus/GUI:0/Module:0";

    std::unique_ptr<UIWidgets::ViewHolder> holder, selChView, eqPage;
    rig::HookHolder* attribute = nullptr;
    rig::HookHolder* recallSafe = nullptr;
    rig::HookHolder* navigation = nullptr;
    rig::HookHolder* confirmDefault = nullptr;
    guitest::WarningRecorder warnings{true};
};

}  // namespace chviewtest

#endif
