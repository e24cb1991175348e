// The console test pages in the rig's "LayerHelp" over the "Mixing" field
// from the installed descriptors, with the GUI's value expressions (the pan
// expression wrapped to record the fineness of its steps), on the rig's
// placeholder images and the console's font styles. Each case registers the
// holders of the pages it opens.
#ifndef ORVANEGUI_TESTS_CHECK_PAGES_FIXTURE_H
#define ORVANEGUI_TESTS_CHECK_PAGES_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QTest>

#include "Expression/ExpressionKindTable.h"
#include "ModelFramework/ModelCore.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"
#include "RigModels.h"
#include "UI/GUISystem/gui_ViewCourse.h"

namespace checkpages {

// The pan expression, keeping the fineness of every step it is asked for.
class FinenessProbe : public Expression::PanExpression {
public:
    kerr_t incDec(KVariant& out, const KVariant& in, const Expression::PrmAttribute& attribute, int32_t steps,
                  uint32_t speed, uint32_t fineness) const override {
        finenesses.push_back(fineness);
        return PanExpression::incDec(out, in, attribute, steps, speed, fineness);
    }
    mutable std::vector<uint32_t> finenesses;
};

class CheckPagesTest : public ::testing::Test {
protected:
    static constexpr uint32_t kPanKind = 32;

    void SetUp() override {
        (void)rig::app();
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        installConsoleFonts();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        models.reset(new rig::DescriptorModels({"Mixing"}));
        ASSERT_TRUE(models->ok());
        console.reset(new rig::RigConsole(&models->collection()));
        static const Expression::ExpressionKindTable kinds;
        for (uint32_t id = 0; id <= Expression::ExpressionKindTable::kLastKind; ++id)
            ASSERT_EQ(console->expressions.add(id, id == kPanKind ? &pan : kinds.kind(id)), 0) << id;
        console->window().show();
        QApplication::setActiveWindow(&console->window());
        rig::pumpPosted();
    }
    void TearDown() override {
        if (console) (void)console->system().closeView(QStringLiteral("LayerHelp"), QString());
        rig::pumpPosted();
        holders.clear();
        console.reset();
        models.reset();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }

    // The font styles as the console's GUI root sets them up, from the
    // build's Resources/Font (the settings read once for the font folder).
    static void installConsoleFonts() {
        static const bool installed = [] {
            ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
            ORVANE::OrvaneProductInfo::test_SetExecutableDir(RV8_BIN_DIR);
            (void)info->finalize();
            (void)info->initialize();
            (void)ORVANE::OrvaneGUIHelper::installFontStyles();
            ORVANE::OrvaneProductInfo::test_SetExecutableDir(nullptr);
            (void)info->finalize();
            (void)info->initialize();
            return true;
        }();
        (void)installed;
    }
    // Registers a keep holder of the page in "LayerHelp" and opens it.
    template <class V>
    V* open(const char* name) {
        holders.emplace_back(new UIWidgets::DefaultViewHolder<V>(nullptr, "LayerHelp", name, true));
        if (console->system().addViewHolder(*holders.back()) != 0) return nullptr;
        if (console->system().openView(QLatin1String(name), {}) != 0) return nullptr;
        rig::pumpPosted();
        return qobject_cast<V*>(holders.back()->instance());
    }
    // What "LayerHelp" shows now (empty: nothing).
    QString helpView() const { return console->layer("LayerHelp").viewName(); }
    // The view requests posted since the last take.
    QStringList takeRequests() {
        rig::pumpPosted();
        const QStringList out = console->recorder().requests;
        console->recorder().requests.clear();
        return out;
    }

    // Writes through the store and lets the core tell the widgets.
    kerr_t write(const QString& address, const KVariant& value) {
        const kerr_t rc = console->mainWidget().setModelValue(address, value);
        notify();
        return rc;
    }
    KVariant read(const QString& address) const { return console->mainWidget().modelValue(address); }
    void notify() {
        (void)models->core("Mixing").notify();
        rig::pumpPosted();
    }

    // A press and release at a point of the page, on the deepest widget
    // there, as a finger's tap arrives.
    static void tap(QWidget& page, QPoint at) {
        QWidget* target = page.childAt(at);
        if (target == nullptr) target = &page;
        const QPoint local = target->mapFrom(&page, at);
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, local);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, local);
        rig::pumpPosted();
    }
    // A mouse event straight to a widget, as the event loop hands it over.
    static void mouse(QWidget& w, QEvent::Type type, QPoint at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), w.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        (void)QApplication::sendEvent(&w, &e);
    }

    static QImage grab(QWidget& w, const char* name) {
        return rig::grabWidget(w, rig::outputDir() + QStringLiteral("/check_pages"), QLatin1String(name));
    }

    FinenessProbe pan;
    std::unique_ptr<rig::DescriptorModels> models;
    std::unique_ptr<rig::RigConsole> console;
    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> holders;
};

}  // namespace checkpages

#endif
