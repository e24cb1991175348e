// The compressor, sends-from and sends-to pages inside the console GUI
// root, over the selected-channel fixture (installed descriptors, product
// type 6, copy buffer, rights double): the real pages hold their names, the
// one-knob confirmation is a recording view, and helpers open a page on a
// channel and read its strips.
#ifndef ORVANEGUI_TESTS_SELCH_SENDS_FIXTURE_H
#define ORVANEGUI_TESTS_SELCH_SENDS_FIXTURE_H

#include <string.h>

#include <memory>
#include <string>

#include "Expression/ExpressionKindTable.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/Main/view_SelChComp.h"
#include "OrvaneGUI/Main/view_SelChSendFrom.h"
#include "OrvaneGUI/Main/view_SelChToAUX.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "selch_fixture.h"

namespace selchsendstest {

using namespace selchtest;
using ORVANE::View_SelChComp;
using ORVANE::View_SelChSendFrom;
using ORVANE::View_SelChToAUX;

// A strip control by its name's prefix ("ChOn", "ChSlider" ...).
inline UIWidgets::PAWidget* stripControl(UIWidgets::PAWidget* strip, const char* prefix) {
    if (strip == nullptr) return nullptr;
    for (QObject* c : strip->children()) {
        auto* w = qobject_cast<UIWidgets::PAWidget*>(c);
        if (w != nullptr && w->objectName().startsWith(QLatin1String(prefix))) return w;
    }
    return nullptr;
}
inline bool shownInPage(const QWidget* w, const QWidget* page) { return w != nullptr && w->isVisibleTo(page); }

// The ids of a page's shown strips of a category, as "0 1 2".
template <class Page>
QString shownStripIds(Page* p, int category) {
    QStringList ids;
    for (QObject* c : p->baseContent()->children()) {
        auto* w = qobject_cast<UIWidgets::PAWidget*>(c);
        if (w == nullptr || w->isHidden()) continue;
        const OrvaneChInfo id(w->tag());
        if (id.getCategory() == category) ids << QString::number(id.getId());
    }
    return ids.join(' ');
}

class SelChPages : public SelChTest {
protected:
    void SetUp() override {
        SelChTest::SetUp();
        if (HasFatalFailure()) return;
        compHolder.reset(new UIWidgets::DefaultViewHolder<View_SelChComp>(nullptr, "LayerMain", "View_SelChComp", true));
        fromHolder.reset(
            new UIWidgets::DefaultViewHolder<View_SelChSendFrom>(nullptr, "LayerMain", "View_SelChSendFrom", true));
        toHolder.reset(new UIWidgets::DefaultViewHolder<View_SelChToAUX>(nullptr, "LayerMain", "View_SelChToAUX", true));
        for (UIWidgets::ViewHolder* h : {(UIWidgets::ViewHolder*)compHolder.get(), (UIWidgets::ViewHolder*)fromHolder.get(),
                                         (UIWidgets::ViewHolder*)toHolder.get()})
            ASSERT_EQ(root->addViewHolder(*h), 0);
        confirmCompOneKnob = &console->addView("View_ConfirmCompOneKnob", "LayerConfirmation", false);
        static const Expression::ExpressionKindTable kinds;
        auto* expressions = const_cast<Expression::IExpressionCollection*>(root->expressionCollection());
        ASSERT_GE(kinds.registerKinds(*expressions), 0);
    }
    void TearDown() override {
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
        SelChTest::TearDown();
        compHolder.reset();
        fromHolder.reset();
        toHolder.reset();
    }

    View_SelChComp* comp() const { return qobject_cast<View_SelChComp*>(compHolder->instance()); }
    View_SelChSendFrom* from() const { return qobject_cast<View_SelChSendFrom*>(fromHolder->instance()); }
    View_SelChToAUX* to() const { return qobject_cast<View_SelChToAUX*>(toHolder->instance()); }

    // Opens a page on a channel and waits until it shows with the channel.
    // A page open already follows the selection first (its change of
    // channel keeps what the page remembers per channel, such as the scroll
    // offset), so the open comes after that, as a user's would.
    template <class Page>
    Page* openPage(const char* name, Page* (SelChPages::*instance)() const, const OrvaneChInfo& channel) {
        Page* open = (this->*instance)();
        const bool shown = open != nullptr && open->isVisible();
        select(channel);
        if (shown)
            EXPECT_TRUE(rig::pumpUntil([&] { return open->chInfo() == channel; }, 10000))
                << name << " never followed the selection to " << channel.toString(0);
        base = QString::fromStdString(channel.toString(0));
        if (root->openView(QString::fromLatin1(name), UIWidgets::ViewOptions()) < 0) return nullptr;
        settle();
        Page* p = (this->*instance)();
        if (p == nullptr) return nullptr;
        EXPECT_TRUE(rig::pumpUntil([&] { return p->isVisible() && p->chInfo() == channel; }, 5000))
            << name << " " << root->viewLayer(QStringLiteral("LayerMain")).viewName().toStdString();
        rig::pumpPosted();
        settle();
        return p;
    }
    View_SelChComp* openComp(const OrvaneChInfo& c) { return openPage("View_SelChComp", &SelChPages::comp, c); }
    View_SelChSendFrom* openFrom(const OrvaneChInfo& c) {
        return openPage("View_SelChSendFrom", &SelChPages::from, c);
    }
    View_SelChToAUX* openTo(const OrvaneChInfo& c) { return openPage("View_SelChToAUX", &SelChPages::to, c); }

    // A parameter of the page's channel ("/Comp:0/On:0").
    void set(const char* path, const KVariant& value) { write((base + path).toLatin1().constData(), value); }
    KVariant get(const char* path) { return read((base + path).toLatin1().constData()); }
    static KVariant text(const char* s) { return KVariant(s, (unsigned)strlen(s) + 1); }
    // Pairs a channel with its neighbour (even id first).
    void pair(const OrvaneChInfo& c, bool on) {
        const std::string even = OrvaneChInfo(c.getCategory(), c.getId() & ~1, false).toString(0);
        const std::string odd = OrvaneChInfo(c.getCategory(), (c.getId() & ~1) + 1, false).toString(0);
        using ORVANE::OrvaneMMSLinkConstants;
        write((even + "/Signal:0/Relation:0").c_str(),
              OrvaneMMSLinkConstants::get(on ? ORVANE::LINK_RELATION_FIRST : ORVANE::LINK_RELATION_NONE));
        write((odd + "/Signal:0/Relation:0").c_str(),
              OrvaneMMSLinkConstants::get(on ? ORVANE::LINK_RELATION_SECOND : ORVANE::LINK_RELATION_NONE));
    }
    void busType(int aux, const char* type) {
        write(("/Mixing/Mix:" + std::to_string(aux) + "/BusType:0").c_str(), text(type));
    }

    static UIWidgets::PAWidget* control(UIWidgets::PAWidget* strip, const char* prefix) {
        return stripControl(strip, prefix);
    }
    static bool shownIn(const QWidget* w, const QWidget* page) { return shownInPage(w, page); }
    template <class Page>
    static QString shownIds(Page* p, int category) {
        return shownStripIds(p, category);
    }
    // Whether a warning with this id was raised since the last take.
    bool raised(const char* id) {
        for (const std::string& e : warnings.take())
            if (e.compare(0, strlen(id), id) == 0) return true;
        return false;
    }
    // The ids of the warnings raised since the last take, in order.
    std::vector<std::string> raisedIds() {
        std::vector<std::string> out;
        for (const std::string& e : warnings.take()) out.push_back(e.substr(0, e.find('|')));
        return out;
    }

    QString base;
    std::unique_ptr<UIWidgets::ViewHolder> compHolder, fromHolder, toHolder;
    rig::HookHolder* confirmCompOneKnob = nullptr;
};

}  // namespace selchsendstest

#endif
