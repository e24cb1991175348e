// The GUI root with console screens that record the panel events delivered
// to them, over the real fields (home-key mode, sends on fader, selected
// channel, storage state) and the running thread tree (run mode, debug
// state through the system information).
#ifndef ORVANEGUI_TESTS_PANEL_KEYS_FIXTURE_H
#define ORVANEGUI_TESTS_PANEL_KEYS_FIXTURE_H

#include <stdio.h>

#include "OrvaneGUI/View_ContextMenu.h"
#include "OrvaneGUI/View_Overview.h"
#include "OrvaneGUI/View_ServiceFx.h"
#include "gui_root_fixture.h"

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace panelkeys {

constexpr uint32_t kHome = 0x00040000, kLibrary = 0x00050000, kMenu = 0x00060000, kShift = 0x00070000;
constexpr uint32_t kFxEdit = 0x00000200;  // | unit
constexpr uint32_t kUserKey = 0x000B0000, kUserKnob = 0x000C0000;

const char kHomeMode[] = "/StaticSetup/Preference:0/HomeKey:0/Mode:0";
const char kSendsOnFader[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";

inline std::string describe(QEvent* e) {
    using namespace UIWidgets;
    const QEvent::Type t = e->type();
    char id[16];
    snprintf(id, sizeof id, "%x", (unsigned int)static_cast<HUIEvent*>(e)->panelId().value());
    if (t == HUIEncoderEvent::EncoderTick)
        return "tick:" + std::to_string(static_cast<HUIEncoderEvent*>(e)->ticks()) + ":" + id;
    const char* name = t == HUIButtonEvent::ButtonPress     ? "press"
                       : t == HUIButtonEvent::ButtonRelease ? "release"
                       : t == HUIButtonEvent::ButtonHold    ? "hold"
                       : t == HUIButtonEvent::ButtonRepeat  ? "repeat"
                                                            : "other";
    return std::string(name) + ":" + id;
}

// What a probe screen records, whatever its class.
struct Recording {
    virtual ~Recording() {}
    std::vector<std::string> received;
    std::vector<std::string> commands;
    UIWidgets::ViewOptions lastOptions;
    bool answer = true;
    bool withMenu = false;
};

// A console screen of the given class that records what reaches it.
template <class Base>
class Probe : public Base, public Recording {
public:
    Probe(UIWidgets::ViewInfo& info, QWidget* parent) : Base(info, parent) {
        this->setObjectName(info.viewName());
        this->resize(800, 434);
    }
    bool event(QEvent* e) override {
        if (UIWidgets::isPanelEventType(e->type())) {
            received.push_back(describe(e));
            return answer;
        }
        return Base::event(e);
    }
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override {
        lastOptions = options;
        const kerr_t r = Base::eventOpen(rect, options);
        this->setGeometry(rect);
        return r;
    }
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override {
        if (options.value(QStringLiteral("_NotificationType")).toString() == QLatin1String("_MenuCommand"))
            commands.push_back(options.value(QStringLiteral("_CommandType")).toString().toStdString());
        return Base::eventNotification(options);
    }
    bool hasContextMenu() const override { return withMenu; }
    // The screen takes the panel focus without a control of its own.
    kerr_t setDefaultFocus() override { return this->isCurrentFocusedView() ? 0 : UIWidgets::ERR; }
};

typedef Probe<ORVANE::OrvaneView> ScreenProbe;
// The root reads the overview's mode from the view memory alone; a plain
// console view under its name keeps the overview's own reactions (its HOME
// handling, the layers it closes) out of the routing tests.
typedef Probe<ORVANE::OrvaneView> OverviewProbe;
typedef Probe<ORVANE::View_ServiceFx> RackProbe;

template <class V>
using Holder = UIWidgets::DefaultViewHolder<V>;

class PanelKeysTest : public guiroot::GUIRootTest {
protected:
    bool withSystemInfo() const override { return true; }
    // The holder of the knob tip: a recording screen unless a suite brings the tip.
    virtual UIWidgets::ViewHolder& knobTipHolder() { return knobTip; }
    // Where "LayerKnobTip" lies on the console screen.
    virtual QRect tipLayerRect() const { return QRect(0, 0, 800, 480); }

    void SetUp() override {
        guiroot::GUIRootTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(system->start(TMS::AbstractMessage::getNullDataMap()), 0);
        ASSERT_EQ(root->buildModelCore(), 0);
        for (UIWidgets::ViewHolder* h : std::initializer_list<UIWidgets::ViewHolder*>{
                 &overview, &selCh, &selIn, &selChFx, &rack, &serviceEq, &help, &maintenance, &knobTipHolder(), &diag,
                 &diagUpper, &menuView})
            ASSERT_EQ(root->addViewHolder(*h), 0);
        library = &console->addView("View_ServiceLibrary", "LayerLibrary", true);
        const QRect tip = tipLayerRect();
        (void)tipLayer.initialize(QStringLiteral("LayerKnobTip"), QString(), tip.x(), tip.y(), tip.width(), tip.height());
        (void)console->mainCourse().addLayer(tipLayer);
        console->window().show();
        QApplication::setActiveWindow(&console->window());
    }
    void TearDown() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        guiroot::GUIRootTest::TearDown();
    }

    void setValue(const char* address, unsigned int value) {
        ASSERT_GE(root->setModelValue(QLatin1String(address), KVariant(value)), 0) << address;
        ASSERT_EQ(root->getModelValue(QLatin1String(address)).toUInt32(), value) << address;
    }
    unsigned int value(const char* address) { return root->getModelValue(QLatin1String(address)).toUInt32(); }
    void open(const char* view, const UIWidgets::ViewOptions& options = {}) {
        ASSERT_EQ(root->openView(QLatin1String(view), options), UIWidgets::RES_NONE) << view;
        rig::pumpPosted();
    }
    void closeAll() {
        for (const rig::LayerSpec& l : rig::kConsoleLayers) (void)root->closeView(QLatin1String(l.name), QString());
        for (const rig::LayerSpec& l : rig::kConsoleRootLayers) (void)root->closeView(QLatin1String(l.name), QString());
        (void)root->closeView(QStringLiteral("LayerKnobTip"), QString());
        rig::pumpPosted();
    }
    bool send(uint32_t id, QEvent::Type type = UIWidgets::HUIButtonEvent::ButtonPress) {
        return console->sendButton(id, type);
    }
    // The view requests a step makes: sent at once, then posted (delivered
    // by the next pump); page-change notices, refreshes of uncovered home
    // views and the menu closes every console view posts are left out.
    struct Requests {
        QStringList sent, posted;
    };
    template <class F>
    Requests requests(F step) {
        QStringList& all = console->recorder().requests;
        all.clear();
        step();
        Requests r;
        r.sent = relevant(all);
        const int sentCount = all.size();
        rig::pumpPosted();
        r.posted = relevant(all.mid(sentCount));
        return r;
    }
    static QStringList relevant(const QStringList& in) {
        QStringList out;
        for (const QString& r : in) {
            if (r.startsWith(QLatin1String("notify:")) || r.startsWith(QLatin1String("refresh:")) ||
                r == QLatin1String("close:LayerContextMenu/"))
                continue;
            out << r;
        }
        return out;
    }
    template <class V>
    V* view(Holder<V>& h) {
        return static_cast<V*>(h.instance());
    }
    Recording* recording(const char* viewName) {
        UIWidgets::ViewHolder* h = root->viewHolder(QLatin1String(viewName));
        return h ? dynamic_cast<Recording*>(h->instance()) : nullptr;
    }

    Holder<OverviewProbe> overview{nullptr, "LayerMain", "View_Overview", true};
    Holder<ScreenProbe> selCh{nullptr, "LayerMain", "View_SelChView", true};
    Holder<ScreenProbe> selIn{nullptr, "LayerMain", "View_SelChInput", true};
    Holder<ScreenProbe> selChFx{nullptr, "LayerMain", "View_SelChFx", true};
    Holder<RackProbe> rack{nullptr, "LayerService", "View_ServiceFx", true};
    Holder<ScreenProbe> serviceEq{nullptr, "LayerService", "View_ServiceEQ", true};
    Holder<ScreenProbe> help{nullptr, "LayerHelp", "View_Help", true};
    Holder<ScreenProbe> maintenance{nullptr, "LayerConfirmation", "View_Maintenance", true};
    Holder<ScreenProbe> knobTip{nullptr, "LayerKnobTip", "View_UserDefinedKnobTip", true};
    Holder<ScreenProbe> diag{nullptr, "LayerDiag", "View_Diag", true};
    Holder<ScreenProbe> diagUpper{nullptr, "LayerDiagUpper", "View_DiagUpper", true};
    ORVANE::ViewHolder_ContextMenu menuView;
    rig::HookHolder* library = nullptr;
    UIWidgets::ViewLayer tipLayer;
};

}  // namespace panelkeys

#endif
