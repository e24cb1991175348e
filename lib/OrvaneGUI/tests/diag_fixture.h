// The self-diagnosis screen inside the console GUI root, as a console runs
// it: fields from the installed descriptors, "View_Diag" registered in the
// rig's "LayerDiag" at 1024 x 600, a probe "Diag" thread that records every
// request and reply and answers automatic commands after a scripted delay
// on the held millisecond clock, and a probe "Dante" for the memory
// initialisation.
#ifndef ORVANEGUI_TESTS_DIAG_FIXTURE_H
#define ORVANEGUI_TESTS_DIAG_FIXTURE_H

#include <string.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QTest>

#include "DiagFramework/DiagFramework.h"
#include "OrvaneGUI/Diag/DiagData.h"
#include "OrvaneGUI/Diag/View_Diag.h"
#include "OrvaneGUI/Diag/Widget_DiagPopup.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "gui_root_fixture.h"
#include "oswrap/oswrap.h"

namespace diagtest {

using ORVANE::DiagData;
using ORVANE::View_Diag;

// What reached the thread "Diag": "request NAME", "reply NAME SEQ RESULT",
// "message COMMAND [Path]".
inline std::string describeDiagMessage(const TMS::AbstractMessage& m) {
    const char* name = m.data("CommandName").toString();
    const std::string n = name ? name : "";
    if (m.messageId() == DiagFramework::DIAG_MSG_REQUEST) return "request " + n;
    if (m.messageId() == DiagFramework::DIAG_MSG_RESULT)
        return "reply " + n + " " + std::to_string((int)m.data("SequenceNo").toUInt32()) + " " +
               std::to_string(m.data("Result").toInt32());
    const char* path = m.data("Path").toString();
    return "message " + n + (path ? std::string(" ") + path : std::string());
}

class DiagViewTest : public guiroot::GUIRootModelTest {
protected:
    QSize diagScreen() const override { return QSize(1024, 600); }
    std::vector<const char*> probeNames() const override { return {"Diag", "Dante"}; }
    // The product the console stands for.
    virtual ORVANE::ProductType product() const { return ORVANE::PRODUCT_RV8; }

    void SetUp() override {
        oswrap_test_Freeze1ms(1);
        qRegisterMetaType<uint32_t>("uint32_t");
        GUIRootModelTest::SetUp();
        if (HasFatalFailure()) return;
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(product());
        ASSERT_EQ(root->buildModelCore(), 0);
        holder.reset(new View_Diag::ViewHolder_Diag(nullptr, "LayerDiag", "View_Diag", false));
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        probes.at("Diag")->onMessage = [this](const TMS::AbstractMessage& m) { onDiagMessage(m); };
        console->window().show();
        rig::pumpPosted();
    }

    void TearDown() override {
        (void)root->closeView("LayerDiag", QString());
        rig::pumpPosted();
        // The product information is the process's: the type a case suggested
        // (the judgment texts' RV8S) would be the next case's product label.
        (void)ORVANE::OrvaneProductInfo::getInstance()->setProductTypeSuggestion(ORVANE::PRODUCT_NONE);
        GUIRootModelTest::TearDown();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        oswrap_test_Freeze1ms(0);
    }

    View_Diag* view() const { return holder ? qobject_cast<View_Diag*>(holder->instance()) : nullptr; }
    View_Diag* open() {
        if (root->openView(QStringLiteral("View_Diag"), UIWidgets::ViewOptions()) != 0) return nullptr;
        rig::pumpPosted();
        if (view() != nullptr) view()->test_HoldTicks(true);
        return view();
    }

    // The GUI's own writes reach the views at the root's next change
    // dispatch; this is that dispatch.
    void flush() {
        (void)root->onChangeMMSParam();
        rig::pumpPosted();
    }
    // One tick of the view's run, then what it wrote has been delivered.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ASSERT_NE(view(), nullptr);
            (void)view()->runSequenceTick();
            flush();
        }
    }
    uint32_t value(const QString& address) {
        const KVariant v = read(address.toLatin1().constData());
        return v.isValid() ? v.toUInt32() : 0xFFFFFFFFu;
    }
    // A write through the GUI's models, delivered at once.
    void set(const QString& address, uint32_t v) {
        const QByteArray a = address.toLatin1();
        ModelFramework::TempModelData d;
        ModelFramework::IModelData* raw = nullptr;
        ModelFramework::IModelDataCollection* models = root->modelDataCollection();
        ASSERT_NE(models, nullptr);
        ASSERT_GE(models->getModelData(raw, a.constData(), (unsigned long)a.size() + 1), 0) << a.constData();
        ASSERT_GE(d.initialize(raw), 0);
        ASSERT_GE(d.setValue(KVariant((unsigned int)v), 0), 0) << a.constData();
        flush();
    }
    uint32_t target(int id) { return value(QStringLiteral("/Diagnostics/Command:%1/Target:0").arg(id)); }
    uint32_t result(int id) { return value(QStringLiteral("/Diagnostics/Command:%1/Result:0").arg(id)); }
    uint32_t categoryTarget(int c) { return value(QStringLiteral("/Diagnostics/Control:0/TargetCategory:%1").arg(c)); }
    uint32_t currentCategory() { return value(QStringLiteral("/ConsoleStatus/GUI:0/View_Diag:0/CurrentCategory:0")); }
    uint32_t currentCommand() { return value(QStringLiteral("/ConsoleStatus/GUI:0/View_Diag:0/CurrentCommand:0")); }
    uint32_t transport() { return value(QStringLiteral("/Diagnostics/Control:0/Transport:0")); }

    // A command's end as the framework writes it (1 pass, 2 anything else).
    void finish(int id, uint32_t res = 1) {
        writeFromDeviceControl("Diagnostics", "Command/Result", KVariant((unsigned int)res), {(unsigned int)id});
        flush();
    }

    // The held clock moved on; automatic commands whose scripted delay ran
    // out end with a pass.
    void advance(uint32_t ms) {
        oswrap_test_Advance1ms(ms);
        std::vector<int> due;
        {
            std::lock_guard<std::mutex> lock(m_DiagMutex);
            const uint32_t now = tmstest::nowMs();
            for (auto it = m_Pending.begin(); it != m_Pending.end();) {
                if ((int32_t)(now - it->second) >= 0) {
                    due.push_back(it->first);
                    it = m_Pending.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (int id : due) finish(id);
    }

    // What reached "Diag", every message the view sent before among it: it
    // sends from this thread, so a message sent now comes in behind them.
    std::vector<std::string> diagMessages() {
        probes.at("Diag")->runInThread([] {});
        std::lock_guard<std::mutex> lock(m_DiagMutex);
        return m_Diag;
    }
    bool received(const std::string& what) {
        return tmstest::waitFor([&] {
            std::lock_guard<std::mutex> lock(m_DiagMutex);
            for (const std::string& s : m_Diag)
                if (s == what) return true;
            return false;
        }, 5000);
    }
    void clearDiagMessages() {
        std::lock_guard<std::mutex> lock(m_DiagMutex);
        m_Diag.clear();
    }

    static void click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
        rig::pumpPosted();
    }
    UIWidgets::PAButton* button(View_Diag::ViewMode mode, unsigned int tag) const {
        UIWidgets::PAWidget* p = view() ? view()->panel(mode) : nullptr;
        return p ? qobject_cast<UIWidgets::PAButton*>(p->findChildByTag(tag, ~0u)) : nullptr;
    }
    UIWidgets::PALabel* label(View_Diag::ViewMode mode, unsigned int tag) const {
        UIWidgets::PAWidget* p = view() ? view()->panel(mode) : nullptr;
        return p ? qobject_cast<UIWidgets::PALabel*>(p->findChildByTag(tag, ~0u)) : nullptr;
    }
    UIWidgets::PAWidget* title(unsigned int tag) const {
        return view() && view()->titleBar() ? view()->titleBar()->findChildByTag(tag, ~0u) : nullptr;
    }
    QString titleText(unsigned int tag) const {
        auto* l = qobject_cast<UIWidgets::PALabel*>(title(tag));
        return l ? l->title() : QStringLiteral("<none>");
    }

    // Panel events as the GUI root hands them on in the diagnosis mode.
    static constexpr uint32_t kKnob = 0x00080000;
    static uint32_t userKey(unsigned int n) { return 0x000B0000 | n; }
    void turn(int ticks) {
        UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(kKnob), ticks, 0, false);
        ASSERT_NE(view(), nullptr);
        (void)QCoreApplication::sendEvent(view(), &e);
        rig::pumpPosted();
    }
    void push(uint32_t id) {
        ASSERT_NE(view(), nullptr);
        UIWidgets::HUIButtonEvent press(UIWidgets::PanelId(id), UIWidgets::HUIButtonEvent::ButtonPress);
        (void)QCoreApplication::sendEvent(view(), &press);
        UIWidgets::HUIButtonEvent release(UIWidgets::PanelId(id), UIWidgets::HUIButtonEvent::ButtonRelease);
        (void)QCoreApplication::sendEvent(view(), &release);
        rig::pumpPosted();
    }

    // Start screen → the main screen of a type (TOTAL 2, PN 3, RV 4, AIO 5).
    void enterMain(unsigned int startTag = 2) {
        click(button(View_Diag::VIEW_MODE_START, startTag));
        flush();
        ASSERT_EQ(view()->viewMode(), View_Diag::VIEW_MODE_MAIN);
    }

    // Automatic commands end this long after their request (none: never).
    std::map<std::string, uint32_t> autoDelay;
    std::unique_ptr<View_Diag::ViewHolder_Diag> holder;

private:
    void onDiagMessage(const TMS::AbstractMessage& m) {
        std::lock_guard<std::mutex> lock(m_DiagMutex);
        m_Diag.push_back(describeDiagMessage(m));
        if (m.messageId() != DiagFramework::DIAG_MSG_REQUEST) return;
        const char* name = m.data("CommandName").toString();
        auto it = autoDelay.find(name ? name : "");
        if (it == autoDelay.end()) return;
        const int id = DiagFramework::DiagAccessor::getCommandId(name);
        if (id >= 0) m_Pending[id] = tmstest::nowMs() + it->second;
    }
    std::mutex m_DiagMutex;
    std::vector<std::string> m_Diag;
    std::map<int, uint32_t> m_Pending;
};

class DiagViewRV8STest : public DiagViewTest {
protected:
    ORVANE::ProductType product() const override { return ORVANE::PRODUCT_RV8S; }
};

}  // namespace diagtest

#endif
