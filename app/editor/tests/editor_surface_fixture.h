// The editor's GUI root over the real thread tree and parameter store, as
// the program runs it, for the surface views' tests; pictures go to the
// test's output folder.
#ifndef APP_EDITOR_TESTS_EDITOR_SURFACE_FIXTURE_H
#define APP_EDITOR_TESTS_EDITOR_SURFACE_FIXTURE_H

#include <gtest/gtest.h>

#include <QMouseEvent>

#include <memory>
#include <vector>

#include "OrvaneClientGUI.h"
#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/tests/core_test_util.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "View_EditorChStrip.h"
#include "View_EditorFaderBank.h"
#include "View_EditorMasterStrip.h"
#include "widget_EditorChStrip.h"
#include "widget_EditorChStripUnit.h"
#include "editor_gui_fixture.h"
#include "installed_resources_fixture.h"

namespace ORVANE {
// The caller owns the root it returns; SetUp puts it in a unique_ptr.
TMS::SystemThread* createClientSystemThread();
}

namespace editortest {

// Each case starts a whole editor and ends with it taken down, so cases share no GUI root or
// thread tree.
class SurfaceTest : public tmstest::TmsTest {
protected:
    // SetUp reads this once, before the GUI root exists, so a derived fixture picks its product by
    // overriding it.
    virtual ORVANE::ProductType product() const { return ORVANE::PRODUCT_RV8; }

    void SetUp() override {
        tmstest::TmsTest::SetUp();
        (void)rig::app();
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        editortest::prepareInstalledResources(m_Dir, product());
        // A failed ASSERT in the helper returns only from the helper, so without this check the
        // start would go on over half-made resources.
        if (HasFatalFailure()) return;
        // The query is kept by address, so it is set before the threads start and cleared in the
        // teardown, while the member still lives.
        OSSUPPORT::SetNetworkInterfaceQuery(&interfaces);
        gui.reset(new ORVANE::OrvaneClientGUI());
        system.reset(ORVANE::createClientSystemThread());
        ASSERT_EQ(system->initialize("System", 0, 0, 20000, 20000, 100, 100, TMS::AbstractMessage::getNullDataMap()),
                  0);
        ASSERT_EQ(gui->initialize(*system, &system->getLogger()), 0);
        // The product state alone is not enough: the cases use the strip collection and the strip
        // view, so all three are awaited, for at most 60 seconds.
        ASSERT_TRUE(rig::pumpUntil(
            [this] { return gui->productState() == 1 && gui->getChStripCollection() != nullptr && strip() != nullptr; },
            60000));
        rig::pumpPosted();
    }

    void TearDown() override {
        // Also works after a SetUp that stopped early, as null pointers are skipped.
        editortest::stopEditorTree(gui, system);
        tmstest::TmsTest::TearDown();
    }

    template <class V>
    V* shown(const char* layer) const {
        // Null when the layer shows nothing or a view of another type, which is what lets SetUp
        // wait on strip().
        return qobject_cast<V*>(gui->getCurrentView(QString::fromLatin1(layer)));
    }
    ORVANE::View_EditorChStrip* strip() const { return shown<ORVANE::View_EditorChStrip>("LayerEditorChStrip"); }
    ORVANE::View_EditorMasterStrip* master() const {
        return shown<ORVANE::View_EditorMasterStrip>("LayerEditorMasterStrip");
    }
    ORVANE::View_EditorFaderBank* keys() const { return shown<ORVANE::View_EditorFaderBank>("LayerEditorFaderBank"); }

    // A write by the console, then the root's dispatch and one turn of the
    // DCA list.
    void write(const char* address, int value) {
        // A failed ASSERT leaves only this function, without the dispatch; the calling case runs
        // on.
        ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(address, KVariant(value))));
        (void)gui->onChangeMMSParam();
        (void)FaderBank::DCAChList::getInstance()->update();
    }
    int read(const char* address) { return gui->getModelValue(address).toInt32(); }

    // In the order of the unit's strips, to compare with run().
    static std::vector<ORVANE::OrvaneChInfo> channels(ORVANE::Widget_EditorChStripUnit& unit) {
        std::vector<ORVANE::OrvaneChInfo> out;
        for (ORVANE::Widget_EditorChStrip* s : unit.strips()) out.push_back(s->chInfo());
        return out;
    }
    static std::vector<int> codes(ORVANE::Widget_EditorChStripUnit& unit) {
        std::vector<int> out;
        for (ORVANE::Widget_EditorChStrip* s : unit.strips()) out.push_back(s->factor());
        return out;
    }
    // A step of 2 gives every other channel: first 0 and count 3 make 0, 2, 4.
    static std::vector<ORVANE::OrvaneChInfo> run(int category, int first, int count, int step = 1) {
        std::vector<ORVANE::OrvaneChInfo> out;
        for (int i = 0; i < count; ++i) out.push_back(ORVANE::OrvaneChInfo(category, first + i * step, false));
        return out;
    }
    static std::vector<int> range(int first, int count, int step = 1) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(first + i * step);
        return out;
    }
    // Asks whether the bar would show if the unit did, so a hidden parent of the unit does not
    // change the answer.
    static bool barShown(ORVANE::Widget_EditorChStripUnit& unit) {
        return unit.scrollBar() != nullptr && unit.scrollBar()->isVisibleTo(&unit);
    }

    // Sends one event only; a click takes two calls, press then release. The held buttons are
    // those after the event, hence none on release.
    void press(QWidget* w, QEvent::Type type) {
        QMouseEvent e(type, QPointF(w->width() / 2, w->height() / 2), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        (void)QCoreApplication::sendEvent(w, &e);
    }

    // Members go in reverse order, so the folder and the interface list outlive the thread tree
    // and the GUI root.
    coretest::ScratchDir m_Dir;
    editortest::TestInterfaces interfaces;
    std::unique_ptr<ORVANE::OrvaneClientGUI> gui;
    std::unique_ptr<TMS::SystemThread> system;
};

}  // namespace editortest

#endif
