/*
 * Lays out one strip for each of the first eight input channels that has an automixer, plus two
 * group bypass keys that the page paints itself. A strip's request for its weight opens a keyboard
 * view bound to the address of the label's model. The labels are also collected in strip order,
 * and setDefaultFocus() picks from them by the selected channel. Background and headings are
 * painted directly on the page, with the child widgets over them.
 */
#include "OrvaneGUI/Service/View_ServiceAutoMixer.h"

#include <new>

#include <QPainter>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Service/Widget_AutoMixerChBase.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

using UIWidgets::DrawHelper;
using UIWidgets::PaintStateInfo;

namespace {

typedef OrvaneWidgetFactory AmPageF;

// States 0 and 1 are off and on. paintGroupButton() draws its own smaller pictures and takes just
// the state, the handled flag and the title from the key.
#define AUTOMIXER_BYPASS_KEY(title)                                                                             \
    {                                                                                                           \
        UIWidgets::PAButton::ToggleOnRelease, true, title, kCentred, 2,                                         \
            {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                  \
              ":/Common/Button/bt_off", ":/Common/Button/bt_on_handled"},                                       \
             {KVariant(1), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                  \
              ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},                                       \
            0                                                                                                   \
    }
const UIWidgets::PAButtonData kAutoMixerBypassA = AUTOMIXER_BYPASS_KEY("a");
const UIWidgets::PAButtonData kAutoMixerBypassB = AUTOMIXER_BYPASS_KEY("b");
#undef AUTOMIXER_BYPASS_KEY

const OrvaneWidgetFactory::WidgetData kAutoMixerPageRows[] = {
    {AmPageF::WT_BUTTON, "ButtonGroupBypassA", 0, 736, 158, 52, 52, "/Setup/Automixer:0/Master:0/Bypass:0", nullptr,
     nullptr, true, false, false, nullptr, nullptr, &kAutoMixerBypassA, nullptr},
    {AmPageF::WT_BUTTON, "ButtonGroupBypassB", 0, 736, 258, 52, 52, "/Setup/Automixer:0/Master:1/Bypass:0", nullptr,
     nullptr, true, false, false, nullptr, nullptr, &kAutoMixerBypassB, nullptr},
    {}};

// The row headings: text, rectangle, alignment, line pitch (-1 one line).
const struct {
    const char* text;
    int x, y, width, height;
    unsigned int alignment;
    int linePitch;
} kAutoMixerHeadings[] = {
    {"Level", 25, 108, 60, 20, 0x82, -1},          {"Automix\nGain", 25, 140, 60, 60, 0x82, 14},
    {"Weight", 25, 275, 60, 20, 0x82, -1},         {"Group", 25, 320, 60, 20, 0x82, -1},
    {"Group\nBypass", 742, 133, 60, 60, 0x81, 14}, {"Group\nBypass", 742, 233, 60, 60, 0x81, 14},
};

}  // namespace

View_ServiceAutoMixer::View_ServiceAutoMixer(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractService(info, parent) {
    // Replaces the name set by the base constructor. It equals the name in the service holder
    // table, so a page opened from here can come back through its return stack.
    setObjectName(QStringLiteral("View_ServiceAutoMixerDrav"));
    QPoint at(kStripLeft, kStripTop);
    OrvaneChInfo channel(OrvaneChInfo::CH_CAT_INPUT, 0, false);
    // The channel advances in the loop header, so the two continue statements below still move on
    // to the next one.
    for (int n = 0; n < 8; ++n, (void)channel.incId()) {
        // A skipped channel takes no space, as the position moves only once a strip has been
        // placed.
        if (!channel.hasAutoMixer()) continue;
        Widget_AutoMixerChBase* strip = new (std::nothrow) Widget_AutoMixerChBase(this, channel);
        if (strip == nullptr) continue;
        strip->move(at);
        // The step is one pixel less than width plus gap.
        at.rx() += strip->width() - 1 + kStripGap;
        connect(strip, &Widget_AutoMixerChBase::requestWeightKeyboard, this, &View_ServiceAutoMixer::openKeyboard);
        // The entry may be null if the strip has no such label; setDefaultFocus() tests for that.
        m_weightLabelList.append(strip->findChild<Widget_FocusableLabel*>());
    }
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kAutoMixerPageRows);
    // The connection must be direct: the slot paints on the key during its paint event and
    // receives the event and the flag by reference.
    for (const char* name : {"ButtonGroupBypassA", "ButtonGroupBypassB"})
        if (UIWidgets::PAButton* key = findChild<UIWidgets::PAButton*>(QLatin1String(name)))
            connect(key, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_ServiceAutoMixer::paintGroupButton,
                    Qt::DirectConnection);
}

View_ServiceAutoMixer::~View_ServiceAutoMixer() {}

QList<Widget_AutoMixerChBase*> View_ServiceAutoMixer::strips() const {
    return findChildren<Widget_AutoMixerChBase*>(QString(), Qt::FindDirectChildrenOnly);
}

// Searches at any depth, while strips() returns direct children only. A strip that fails to
// refresh does not stop the others.
kerr_t View_ServiceAutoMixer::eventRefresh() {
    for (Widget_AutoMixerChBase* strip : findChildren<Widget_AutoMixerChBase*>()) (void)strip->refresh();
    return UIWidgets::RES_NONE;
}

kerr_t View_ServiceAutoMixer::getBookmarkTitle(QString& title) const {
    title = QStringLiteral("AUTOMIXER");
    return 0;
}

// Starts from the first label and changes to the selected channel's id only if that channel can be
// read and has an automixer. Fails if this view does not hold the focus or the index lies outside
// the label list, which covers a page without strips.
kerr_t View_ServiceAutoMixer::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    int index = 0;
    ModelFramework::TempModelData selected;
    if (modelData(selected, QLatin1String(kSelectedCh)) >= 0 && selected.isValid()) {
        const KVariant v = selected.value(false, nullptr, nullptr);
        const OrvaneChInfo channel(v.toUInt32());
        if (v.isValid() && channel.hasAutoMixer()) index = channel.getId();
    }
    if (index < 0 || index >= m_weightLabelList.size()) return kFail;
    if (Widget_FocusableLabel* label = m_weightLabelList[index]) label->setFocus(Qt::OtherFocusReason);
    return 0;
}

// The widget passed in plays no part; focus goes back to the default label.
kerr_t View_ServiceAutoMixer::updateFocus(QWidget&) { return setDefaultFocus(); }

// The keyboard learns which parameter to edit from the address option. If the label has no model
// or no address, the keyboard still opens, but without that option.
void View_ServiceAutoMixer::openKeyboard(Widget_FocusableLabel* pLabel) {
    if (pLabel == nullptr) return;
    UIWidgets::ViewOptions options;
    if (ModelFramework::IModelData* data = pLabel->modelData(0)) {
        const char* address = data->address();
        if (address != nullptr) options.insert(QStringLiteral("_MMSAddress"), QString::fromUtf8(address));
    }
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardAutoMixerWeight"), options, true);
}

// Centres a 44 by 34 picture in the key. For the 52 by 52 keys of this page, (52 - 1 - 43) / 2 is
// 4 and (52 - 1 - 33) / 2 is 9, which leaves 4 pixels at each side and 9 above and below.
QRect View_ServiceAutoMixer::bypassImageRect(const QSize& key) {
    return QRect((key.width() - 1 - 43) / 2, (key.height() - 1 - 33) / 2, 44, 34);
}

// Draws picture and title into the same rectangle. A sender that is not a button is left unpainted
// with returnConsumed set to false; otherwise the flag keeps the value it came with.
void View_ServiceAutoMixer::paintGroupButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PAButton* key = qobject_cast<UIWidgets::PAButton*>(widget);
    if (key == nullptr) {
        returnConsumed = false;
        return;
    }
    const bool on = key->currentState() != 0;
    const bool handled = key->isHandled();
    const char* image = on ? (handled ? ":/Common/Button/bt_small_on_handled" : ":/Common/Button/bt_small_on")
                           : (handled ? ":/Common/Button/bt_small_off_handled" : ":/Common/Button/bt_small_off");
    const QRect r = bypassImageRect(key->size());
    QPainter p(key);
    (void)DrawHelper::drawImage9Parts(p, r, QLatin1String(image), 25, 25, 25, 25);
    (void)DrawHelper::drawText(p, r, key->title(), 13, QColor(on ? "#181818" : "#dadada"), kCentred);
}

void View_ServiceAutoMixer::paintEvent(QPaintEvent* event) {
    // The base paints the background and nozzle first, since anything drawn earlier would be
    // covered. Its painter has ended on return, so a second one may be opened on this widget.
    View_AbstractService::paintEvent(event);
    QPainter p(this);
    DrawHelper::drawImage(p, QPoint(0, 12), QStringLiteral(":/Service/AutoMixer/automixer_ttl"));
    // Smooths the round corners of the panel below.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    p.setPen(Qt::NoPen);
    // The panel ends at x = 90 + 646 = 736, just where the bypass keys begin; the left headings
    // end at 85, before it starts.
    DrawHelper::drawRoundedRect(p, 90, 66, 646, 353, 15, 15);
    for (const auto& h : kAutoMixerHeadings)
        (void)DrawHelper::drawText(p, QRect(h.x, h.y, h.width, h.height), QLatin1String(h.text), 2, QColor("#b4b4b4"),
                                   h.alignment, h.linePitch);
}

}  // namespace ORVANE
