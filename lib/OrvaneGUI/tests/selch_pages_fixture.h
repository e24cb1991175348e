// The gate, graphic-EQ and insert pages of the selected channel inside the
// console GUI root, over the selected-channel fixture (installed
// descriptors, product type 6, copy buffer, rights double, warnings), with
// recording views for the pages they open.
#ifndef ORVANEGUI_TESTS_SELCH_PAGES_FIXTURE_H
#define ORVANEGUI_TESTS_SELCH_PAGES_FIXTURE_H

#include <memory>

#include <QTest>

#include "Expression/ExpressionKindTable.h"
#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "selch_fixture.h"

namespace selchpagestest {

using namespace selchtest;

// A suite registers its pages with addPage() after SetUp() and then opens them by name with
// openPage(). Pages are looked up through the root rather than in the holder list, so the name
// given must be the registered one. pageChanged() and menuCommand() only build notification
// options; the test passes them on itself.
class SelChPagesTest : public SelChTest {
protected:
    void SetUp() override {
        SelChTest::SetUp();
        if (HasFatalFailure()) return;
        // The test root starts without the UI's expressions; the pages show
        // texts through them.
        static const Expression::ExpressionKindTable kinds;
        // The root hands out its collection as const, so the cast is needed to register into it.
        // The table is static and is built once for all tests in the program.
        auto* expressions = const_cast<Expression::IExpressionCollection*>(root->expressionCollection());
        ASSERT_NE(expressions, nullptr);
        // A collection that already has expressions is left alone, so the kinds are not registered
        // on top of them.
        if (expressions->size() == 0) ASSERT_GE(kinds.registerKinds(*expressions), 0);
        recallSafe = &console->addView("View_SettingRecallSafe", "LayerService", true);
        insertOut = &console->addView("View_SettingPatchInsertOut", "LayerService", true);
        insertIn = &console->addView("View_SettingPatchInsertIn", "LayerService", true);
        library = &console->addView("View_TestLibrary", "LayerLibrary", true);
    }
    void TearDown() override {
        // The main layer is closed too, so the pages are asked to close while their holders still
        // exist.
        for (const char* layer : {"LayerMain", "LayerService", "LayerLibrary"}) (void)root->closeView(layer, QString());
        // Lets events posted by the closing run before the base teardown starts.
        rig::pumpPosted();
        SelChTest::TearDown();
        // The root held references to these holders, so they go last.
        holders.clear();
    }

    template <class V>
    void addPage(const char* name) {
        // The vector owns the holders through pointers, so its growth moves the pointers but not
        // the holders, and references the root already has stay valid.
        holders.emplace_back(new UIWidgets::DefaultViewHolder<V>(nullptr, "LayerMain", name, true));
        ASSERT_EQ(root->addViewHolder(*holders.back()), 0);
    }
    template <class V>
    V* page(const char* name) const {
        UIWidgets::ViewHolder* h = root->viewHolder(QString::fromLatin1(name));
        // Null when the name is not registered, the page has no instance or the page is not a V.
        return h != nullptr ? qobject_cast<V*>(h->instance()) : nullptr;
    }
    // The page on a channel; waits until it shows.
    template <class V>
    V* openPage(const char* name, const OrvaneChInfo& channel,
                const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        // The selection comes first, so the open request finds the channel already selected. A
        // refused request returns null, while a page that stays hidden fails the test but is still
        // returned.
        select(channel);
        if (root->openView(QString::fromLatin1(name), options) < 0) return nullptr;
        settle();
        V* p = page<V>(name);
        if (p != nullptr) EXPECT_TRUE(rig::pumpUntil([&] { return p->isVisible(); }, 3000));
        settle();
        return p;
    }
    static bool menuEnabled(ORVANE::OrvaneView& view, unsigned index) {
        ORVANE::OrvaneContextMenuItem* item = view.getContextMenu().getItem(index);
        // A missing item and a disabled one both give false.
        return item != nullptr && item->enabled;
    }
    template <class W = UIWidgets::PAWidget>
    static W* child(QWidget* within, const char* name) {
        // Searches all descendants, not just direct children.
        return within != nullptr ? within->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    static QString bound(const UIWidgets::PAWidget* w, unsigned slot = 0) {
        // The slot is checked against the count first; a null widget or a slot out of range gives
        // an empty string.
        return w != nullptr && slot < w->slotCount() ? w->addressCache(slot).evaluatedAddress : QString();
    }
    void tap(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        settle();
    }
    static UIWidgets::ViewOptions pageChanged(const char* openClose, const char* layer, const char* view) {
        UIWidgets::ViewOptions o;
        // The type entry tells this notification from the one menuCommand() builds; the other
        // three say what happened, on which layer and to which view.
        o.insert(QStringLiteral("_NotificationType"), QStringLiteral("_PageChanged"));
        o.insert(QStringLiteral("_OpenClose"), QString::fromLatin1(openClose));
        o.insert(QStringLiteral("_LayerName"), QString::fromLatin1(layer));
        o.insert(QStringLiteral("_ViewName"), QString::fromLatin1(view));
        return o;
    }
    static UIWidgets::ViewOptions menuCommand(const char* command) {
        UIWidgets::ViewOptions o;
        o.insert(QStringLiteral("_NotificationType"), QStringLiteral("_MenuCommand"));
        o.insert(QStringLiteral("_CommandType"), QString::fromLatin1(command));
        return o;
    }

    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> holders;
    rig::HookHolder* recallSafe = nullptr;
    rig::HookHolder* insertOut = nullptr;
    rig::HookHolder* insertIn = nullptr;
    rig::HookHolder* library = nullptr;
};

}  // namespace selchpagestest

#endif
