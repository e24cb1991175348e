/*
 * Builds and drives the selected channel's sends page: one strip per destination bus, laid side by
 * side in a scrolled area. The constructor creates the strips once and tags each with its bus;
 * after that, only visibility and position change. A change of selected channel, pan link,
 * relation or bus type leads to setVisibleBaseCh, which picks the buses the sender can feed and
 * places their strips, and then to a focus check, since the focused control may have been hidden.
 * Level and pan changes only move the focus handling to the strip concerned. The L and R keys
 * switch the selection between the two sides of a stereo channel.
 */
#include "OrvaneGUI/Main/view_SelChToAUX.h"

#include <new>
#include <vector>

#include <QPainter>
#include <QRegularExpression>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/Main/ChNamePlateRefresh.h"
#include "OrvaneGUI/Main/sendStripLayout.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// Model addresses in slot order: the constructor gives slot i the entry i - 1, so an entry added
// or moved here must be matched in the slot numbering. Within each sender the levels run ToMix,
// ToStMix, ToMatrix, ToMono and the pans ToMix, ToStMix, ToMatrix; modelValueChanged relies on
// that order when it turns a slot into a bus category by remainder.
const char* const kToAuxAddresses[] = {
    "/Mixing/Mix/Signal/PanLink",          "/Mixing/StMix/Signal/PanLink",         "/Mixing/Matrix/Signal/PanLink",
    "/Mixing/Mix/Signal/Relation",         "/Mixing/Matrix/Signal/Relation",       "/Mixing/Mix/BusType",
    "/Mixing/InputChannel/ToMix/Level",    "/Mixing/InputChannel/ToStMix/Level",   "/Mixing/InputChannel/ToMatrix/Level",
    "/Mixing/InputChannel/ToMono/Level",
    "/Mixing/StInChannel/ToMix/Level",     "/Mixing/StInChannel/ToStMix/Level",    "/Mixing/StInChannel/ToMatrix/Level",
    "/Mixing/StInChannel/ToMono/Level",
    "/Mixing/FxRtnChannel/ToMix/Level",    "/Mixing/FxRtnChannel/ToStMix/Level",   "/Mixing/FxRtnChannel/ToMatrix/Level",
    "/Mixing/FxRtnChannel/ToMono/Level",
    "/Mixing/Mix/ToMatrix/Level",          "/Mixing/Stereo/ToMatrix/Level",
    "/Mixing/InputChannel/ToMix/Pan",      "/Mixing/InputChannel/ToStMix/Pan",     "/Mixing/InputChannel/ToMatrix/Pan",
    "/Mixing/StInChannel/ToMix/Pan",       "/Mixing/StInChannel/ToStMix/Pan",      "/Mixing/StInChannel/ToMatrix/Pan",
    "/Mixing/FxRtnChannel/ToMix/Pan",      "/Mixing/FxRtnChannel/ToStMix/Pan",     "/Mixing/FxRtnChannel/ToMatrix/Pan",
    "/Mixing/Mix/ToMatrix/Pan",            "/Mixing/Stereo/ToMatrix/Pan",
};

// Tested against the selected channel's getModuleParam(); when the bit is clear, setVisibleBaseCh
// hides the whole scroll area.
const unsigned kToAuxModuleBit = 0x1000;

// Finds the bus of a control by reading the tag of its direct parent, so it works only for widgets
// placed immediately inside a strip. Any other widget gives the invalid channel (-1, -1). Handed
// to the shared focus code as a callback.
OrvaneChInfo toAuxStripOf(const QWidget& w) {
    auto* container = qobject_cast<const UIWidgets::PAWidget*>(w.parentWidget());
    return container != nullptr ? OrvaneChInfo(container->tag()) : OrvaneChInfo(-1, -1, false);
}

}  // namespace

// The order matters: the chrome must exist before the keys, scroll area and content can be looked
// up in it, and the strips must exist before their name plates are collected. The two helper
// objects are allocated without throwing and may be null, so later uses of m_Link test it first.
View_SelChToAUX::View_SelChToAUX(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSelCh(info, parent),
      m_Fields(new (std::nothrow) MMSFUNC::FieldCollectionForKR),
      m_Link(new (std::nothrow) OrvaneMMSLinkControl) {
    setObjectName(info.viewName());
    m_moduleType = 12;
    (void)SendStripLayout::buildChrome(*this, SendStripLayout::PAGE_SEND_TO);
    // The keys are told apart by tag alone. Either may be absent, which leaves its pointer unset,
    // and the code below and in the key methods skips it.
    for (UIWidgets::PAButton* b : findChildren<UIWidgets::PAButton*>()) {
        if (b->tag() == TAG_L) m_ButtonL = b;
        else if (b->tag() == TAG_R) m_ButtonR = b;
    }
    for (UIWidgets::PAButton* b : {m_ButtonL, m_ButtonR})
        if (b != nullptr) connect(b, &UIWidgets::PAButton::released, this, &View_SelChToAUX::releaseButtonSelLR);
    m_ScrollArea = findChild<UIWidgets::PAScrollArea*>(QStringLiteral("SCROLL_AREA"));
    m_BaseContent = findChild<UIWidgets::PABase*>(QStringLiteral("BASE_CONTENT"));
    // Both pointers are cleared together, so a null test on either one covers both. Returning here
    // also leaves the slots without addresses and builds no strips.
    if (m_ScrollArea == nullptr || m_BaseContent == nullptr) {
        K_LOG("View_SelChToAUX - no scroll area or content");
        K_DBGBRK();
        m_ScrollArea = nullptr;
        m_BaseContent = nullptr;
        return;
    }
    // x runs through the groups: each addGroup call returns where the next group starts, and the
    // final value becomes the content width.
    int x = SendStripLayout::kFirstX;
    x = addGroup(x, OrvaneChInfo::CH_CAT_AUX, OrvaneChInfo::getAUXChNum(false), false, 10);
    if (SendStripLayout::isConsoleFamily()) {
        x = addGroup(x, OrvaneChInfo::CH_CAT_MATRIX, OrvaneChInfo::getMatrixChNum(false), false, 10);
    } else {
        // Built as pairs, so the strip with index 3 stands for channel id 6.
        x = addGroup(x, OrvaneChInfo::CH_CAT_AUX_EXT, OrvaneChInfo::getAUXExtChNum(true), true, 10);
        x = addGroup(x, OrvaneChInfo::CH_CAT_SUB, OrvaneChInfo::getSUBChNum(false), false, 30);
    }
    m_BaseContent->resize(x, SendStripLayout::kStripHeight);
    if (m_Fields && m_Link) (void)m_Link->initialize(*m_Fields);
    // Slot 0 is not named here; it holds the selected channel, which changeSelStereoCh writes.
    for (unsigned i = SLOT_PAN_LINK; i < SLOT_COUNT; ++i)
        setParameterName(QString::fromLatin1(kToAuxAddresses[i - 1]), i, false);
    (void)collectChNamePlates(m_NamePlates, this);
}

View_SelChToAUX::~View_SelChToAUX() = default;

// Adds one strip per bus at a pitch of 80 and returns the x after the group plus its gap. A group
// takes the width of at least eight strips: 6 buses with a gap of 10 advance x by 650, 20 buses by
// 1610.
int View_SelChToAUX::addGroup(int x, int category, int count, bool pairs, int gap) {
    for (int i = 1; i <= count; ++i) {
        // The first strip of the group gets corner bit 4; every eighth and the last get bit 8.
        // With 20 buses, bit 8 goes to strips 8, 16 and 20. A group of one strip gets both, 12.
        unsigned char corners = 0;
        if (i == 1) corners |= 4;
        if (i % 8 == 0 || i == count) corners |= 8;
        (void)addChContent(m_BaseContent, x + 80 * (i - 1), category, (unsigned)(i - 1), corners, pairs);
    }
    return x + 80 * (count < 8 ? 8 : count) + gap;
}

kerr_t View_SelChToAUX::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("SEND TO");
    return 0;
}

// Creates one strip and hands it to content, which owns it from then on as its Qt parent. The tag
// set here is the strip's identity: strip(), the address lookup, the visibility pass and the focus
// code all read the bus back from it.
kerr_t View_SelChToAUX::addChContent(UIWidgets::PAWidget* content, int x, int category, unsigned index,
                                     unsigned char corners, bool pair) {
    if (content == nullptr) return kFail;
    const OrvaneChInfo bus(category, (int)(index << (pair ? 1 : 0)), pair);
    auto* strip = new (std::nothrow) toauxNativePABase(nullptr);
    if (strip == nullptr) return kFail;
    strip->setGeometry(0, 0, SendStripLayout::kStripWidth, SendStripLayout::kStripHeight);
    strip->setObjectName(QString::fromStdString(bus.toString(2)));
    strip->setTag(bus.toData());
    (void)SendStripLayout::buildStrip(*strip, bus, SendStripLayout::PAGE_SEND_TO);
    // The plate is a child made by buildStrip, so it can be looked up only after that call.
    if (Widget_ChNamePlate* plate = strip->findChild<Widget_ChNamePlate*>()) (void)plate->setRoundedCorner(corners);
    strip->move(x, 0);
    connect(strip, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChToAUX::paintBaseCh);
    (void)strip->setParent(content);
    return 0;
}

// Searches only the direct children of the content and compares the whole packed channel value, so
// the argument must be built the same way as in addChContent, pair flag included. Null when there
// is no match or no content.
UIWidgets::PAWidget* View_SelChToAUX::strip(const OrvaneChInfo& bus) const {
    if (m_BaseContent == nullptr) return nullptr;
    for (QObject* child : m_BaseContent->children()) {
        auto* w = qobject_cast<UIWidgets::PAWidget*>(child);
        if (w != nullptr && w->tag() == bus.toData()) return w;
    }
    return nullptr;
}

// Paints the background for every strip, which keeps the strip class free of drawing code. Setting
// returnConsumed reports the paint as handled; a null widget leaves the flag as it was.
void View_SelChToAUX::paintBaseCh(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QStringLiteral(":/Send/send_bg"));
    returnConsumed = true;
}

// Fills in the two placeholders of a control's address: #SENDTO_CH becomes the selected channel
// and #SENDTO_SELCH the send node of the strip holding the control. In a strip for the AUX bus
// with id 4 the latter becomes ToMix:4. If the parent is no strip or its category has no node,
// that placeholder stays in place, and the result is still true.
bool View_SelChToAUX::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    if (address.contains(QLatin1String("#SENDTO_CH")))
        address.replace(QStringLiteral("#SENDTO_CH"), QString::fromStdString(m_chInfo.toString(0)));
    if (address.contains(QLatin1String("#SENDTO_SELCH"))) {
        auto* container = qobject_cast<const UIWidgets::PAWidget*>(widget.parentWidget());
        const OrvaneChInfo bus = container != nullptr ? OrvaneChInfo(container->tag()) : OrvaneChInfo(-1, -1, false);
        if (container != nullptr && bus.isValid()) {
            QString node;
            switch (bus.getCategory()) {
            case OrvaneChInfo::CH_CAT_AUX: node = QStringLiteral("ToMix:%1"); break;
            case OrvaneChInfo::CH_CAT_AUX_EXT: node = QStringLiteral("ToStMix:%1"); break;
            case OrvaneChInfo::CH_CAT_SUB: node = QStringLiteral("ToMono:%1"); break;
            case OrvaneChInfo::CH_CAT_MATRIX: node = QStringLiteral("ToMatrix:%1"); break;
            default: break;
            }
            if (!node.isEmpty()) address.replace(QStringLiteral("#SENDTO_SELCH"), node.arg(bus.getId()));
        }
    }
    return true;
}

// The routing table of the page, one half per product family. Sender categories not listed feed
// nothing, so all their strips are hidden. A category allowed here also needs a group in the
// constructor, or there is no strip to show.
bool View_SelChToAUX::isBusShown(int sender, int bus) {
    typedef OrvaneChInfo C;
    if (SendStripLayout::isConsoleFamily()) {
        switch (sender) {
        case C::CH_CAT_INPUT:
        case C::CH_CAT_STIN:
        case C::CH_CAT_FX_RTN: return bus == C::CH_CAT_AUX || bus == C::CH_CAT_MATRIX;
        case C::CH_CAT_INPUT_EXT: return bus == C::CH_CAT_AUX;
        case C::CH_CAT_AUX:
        case C::CH_CAT_STEREO: return bus == C::CH_CAT_MATRIX;
        default: return false;
        }
    }
    switch (sender) {
    case C::CH_CAT_INPUT:
    case C::CH_CAT_INPUT_EXT:
    case C::CH_CAT_STIN:
    case C::CH_CAT_FX_RTN: return bus == C::CH_CAT_AUX || bus == C::CH_CAT_AUX_EXT || bus == C::CH_CAT_SUB;
    case C::CH_CAT_DAW: return bus == C::CH_CAT_AUX;
    default: return false;
    }
}

bool View_SelChToAUX::isJumpPageCategory(int category, int count) const {
    return SendStripLayout::isJumpPageCategory(category, count, SendStripLayout::PAGE_SEND_TO, m_chInfo);
}

// Only the exact text FIXED counts as fixed; a missing value or any other text is treated as
// variable. The variant is kept in a local because text may point into it.
bool View_SelChToAUX::auxIsVariable(const OrvaneChInfo& bus) const {
    const KVariant type = modelValue(QString::fromStdString(bus.toString(0)) + QLatin1String("/BusType:0"));
    const char* text = type.toString();
    return text == nullptr || qstrcmp(text, "FIXED") != 0;
}

// Decides which strips the selected channel shows, lets the shared layout place them, and then
// sets the pan and pre/post controls of each strip. A channel that is invalid or lacks the module
// bit is a normal case: the area is hidden and 0 is returned. Only a missing scroll area fails.
kerr_t View_SelChToAUX::setVisibleBaseCh() {
    if (m_ScrollArea == nullptr) return kFail;
    const int mask = m_chInfo.getModuleParam();
    if (!m_chInfo.isValid() || mask == -1 || ((unsigned)mask & kToAuxModuleBit) == 0) {
        m_ScrollArea->hide();
        return 0;
    }
    m_ScrollArea->show();
    const int sender = m_chInfo.getCategory();
    // Visibility is settled before placement, which works on the strips left visible here.
    for (UIWidgets::PABase* b : m_BaseContent->findChildren<UIWidgets::PABase*>())
        b->setVisible(sender >= 0 && isBusShown(sender, OrvaneChInfo(b->tag()).getCategory()));
    (void)SendStripLayout::placeVisibleStrips(
        *m_BaseContent, *m_ScrollArea, [this](int category, int count) { return isJumpPageCategory(category, count); },
        [this](UIWidgets::PAWidget& strip, bool) {
            const OrvaneChInfo bus(strip.tag());
            const int category = bus.getCategory();
            // On the console family an AUX bus can be fixed. Its variable controls are then hidden
            // and the callback stops, so that the pan and pre/post calls below do not bring any of
            // them back.
            if (SendStripLayout::isConsoleFamily() && category == OrvaneChInfo::CH_CAT_AUX) {
                const bool variable = auxIsVariable(bus);
                (void)setVisibleChVariWidget(&strip, variable);
                if (!variable) return;
                (void)setVisiblePan(&strip, m_Link && m_Link->isStereoLink(bus));
                (void)setVisibleChWidget(&strip, "ChPrePos", true);
                return;
            }
            // Pan needs a stereo destination: AUX and matrix buses have one only while linked,
            // AUX_EXT buses always count as stereo, and SUB buses get neither pan nor pre/post.
            bool pan = false;
            if (category == OrvaneChInfo::CH_CAT_AUX || category == OrvaneChInfo::CH_CAT_MATRIX)
                pan = m_Link && m_Link->isStereoLink(bus);
            else if (category == OrvaneChInfo::CH_CAT_AUX_EXT)
                pan = true;
            (void)setVisiblePan(&strip, pan);
            (void)setVisibleChWidget(&strip, "ChPrePos", category != OrvaneChInfo::CH_CAT_SUB);
        });
    return 0;
}

kerr_t View_SelChToAUX::setVisibleChWidget(UIWidgets::PAWidget* strip, const char* prefix, bool visible) {
    return SendStripLayout::setVisibleChWidget(strip, prefix, visible);
}

kerr_t View_SelChToAUX::setVisibleChVariWidget(UIWidgets::PAWidget* strip, bool visible) {
    return SendStripLayout::setVisibleChVariWidget(strip, visible);
}

// Shows or hides the strip's pan sliders and sets whether they act as balance, which depends on
// the sender and not on the bus: it must be a linked output channel on the console family. Balance
// is a plain field, so a visible slider is repainted explicitly.
kerr_t View_SelChToAUX::setVisiblePan(UIWidgets::PAWidget* strip, bool visible) {
    if (strip == nullptr) return kFail;
    const QRegularExpression name(QStringLiteral("ChPan"));
    const bool balance = SendStripLayout::isConsoleFamily() && m_chInfo.IsOutputChannel() && m_Link &&
                         m_Link->isStereoLink(m_chInfo);
    for (Widget_Slider* s : strip->findChildren<Widget_Slider*>(name)) {
        s->setVisible(visible);
        s->balance = balance;
        if (visible) s->update();
    }
    return 0;
}

// ------------------------------------------------------------ L and R keys

kerr_t View_SelChToAUX::setVisibleSelChButton(bool visible) {
    for (UIWidgets::PAButton* b : {m_ButtonL, m_ButtonR})
        if (b != nullptr) b->setVisible(visible);
    return 0;
}

// Shows the keys only for STIN and FX_RTN senders and lights the one for the current side: an even
// id is L, an odd id is R. The states are set even while the keys are hidden.
kerr_t View_SelChToAUX::setStateSelChButton() {
    const int category = m_chInfo.getCategory();
    (void)setVisibleSelChButton(category == OrvaneChInfo::CH_CAT_STIN || category == OrvaneChInfo::CH_CAT_FX_RTN);
    const bool even = (m_chInfo.getId() & 1) == 0;
    if (m_ButtonL != nullptr) (void)m_ButtonL->changeState(even ? 1 : 0, true);
    if (m_ButtonR != nullptr) (void)m_ButtonR->changeState(even ? 0 : 1, true);
    return 0;
}

void View_SelChToAUX::releaseButtonSelLR(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    if (pButton->tag() == TAG_R) (void)changeSelStereoCh(false);
    else if (pButton->tag() == TAG_L) (void)changeSelStereoCh(true);
}

// Selects the other channel of the stereo pair by writing slot 0; m_chInfo is not touched here,
// and the page follows through modelValueChanged. With id 4, R selects 5 and L does nothing; with
// id 5, L selects 4.
kerr_t View_SelChToAUX::changeSelStereoCh(bool left) {
    ModelFramework::IModelData* selected = modelData(0);
    if (selected == nullptr) return kFail;
    const int id = m_chInfo.getId();
    const bool odd = (id & 1) != 0;
    if (odd != left) return 0;  // that side is selected already
    const OrvaneChInfo other(m_chInfo.getCategory(), odd ? id - 1 : id + 1, false);
    return selected->setValue(KVariant((uint32_t)other.toData()), 0);
}

// ------------------------------------------------------------------ focus

kerr_t View_SelChToAUX::adjustFocusContents(int category, int index, const char* namePrefix) {
    return SendStripLayout::adjustFocusContents(focusWidget(), m_ScrollArea, category, index, namePrefix,
                                                toAuxStripOf);
}

// Keeps the focus on a control that is still visible and otherwise falls back to the default. With
// again set, the focus is also reapplied to that control, as a refresh does; model changes pass
// false and leave it alone.
void View_SelChToAUX::focusCheck(bool again) {
    auto* focused = qobject_cast<UIWidgets::PAWidget*>(focusWidget());
    if (focused != nullptr && focused->isVisibleTo(this)) {
        if (again) focused->setFocus(Qt::OtherFocusReason);
        return;
    }
    (void)setDefaultFocus();
}

// Prefers the fader of the first AUX bus and leaves the choice to OrvaneView when that fader is
// hidden for the current sender. Fails without touching the focus when this is not the focused
// view, so a background page cannot take the focus.
kerr_t View_SelChToAUX::setDefaultFocus() {
    if (!isCurrentFocusedView() || m_BaseContent == nullptr) return kFail;
    const OrvaneChInfo first(OrvaneChInfo::CH_CAT_AUX, 0, false);
    auto* fader = m_BaseContent->findChild<UIWidgets::PAWidget*>(QLatin1String("ChSlider_") +
                                                                 QString::fromStdString(first.toString(5)));
    if (fader == nullptr) return kFail;
    if (fader->isVisibleTo(this)) {
        fader->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    return OrvaneView::setDefaultFocus();
}

kerr_t View_SelChToAUX::updateFocus(QWidget& widget) {
    if (!isCurrentFocusedView()) return kFail;
    if (widget.isVisibleTo(this)) {
        widget.setFocus(Qt::OtherFocusReason);
        return 0;
    }
    return setDefaultFocus();
}

// ---------------------------------------------------------------- events

kerr_t View_SelChToAUX::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractSelCh::eventOpen(rect, options);
    (void)setStateSelChButton();
    return rc;
}

kerr_t View_SelChToAUX::eventClose() { return View_AbstractSelCh::eventClose(); }

// The focus check comes last because it depends on the visibility that setVisibleBaseCh has just
// set.
kerr_t View_SelChToAUX::eventRefresh() {
    const kerr_t rc = View_AbstractSelCh::eventRefresh();
    (void)refreshChNamePlateConditions(m_NamePlates);
    (void)refreshChNamePlateCaches(m_NamePlates);
    (void)setVisibleBaseCh();
    focusCheck(true);
    return rc;
}

// Sorts changes into three kinds: a new selection is handled at once, link, relation and bus type
// changes are gathered into one queued placement, and level or pan changes go to the focus code
// for a single strip. The base class sees every change first, and its failure ends the handling.
kerr_t View_SelChToAUX::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = View_AbstractSelCh::modelValueChanged(slot, data);
    if (rc < 0) return kFail;
    if (slot == 0) {
        (void)setVisibleBaseCh();
        (void)setStateSelChButton();
        focusCheck(false);
        return rc;
    }
    // A recall reports every element of these arrays: one placement per
    // turn of the event loop serves them all.
    if (slot <= SLOT_BUS_TYPE) {
        // Only the change that raises the flag queues a call; later ones find it set and rely on
        // the same call. With this view as the context object, Qt drops the queued call if the
        // view is destroyed first.
        const bool queued = m_PlacementPending;
        m_PlacementPending = true;
        if (!queued) QMetaObject::invokeMethod(this, [this] { (void)runPendingPlacement(); }, Qt::QueuedConnection);
        return rc;
    }
    // The second index is the bus and the first the sender, so a shorter vector cannot name a
    // strip and is ignored.
    std::vector<unsigned int> indices;
    if (data.chVector(indices) < 0 || indices.size() < 2) return rc;
    const int index = (int)indices[1];
    typedef OrvaneChInfo C;
    int category = -1;
    const char* prefix = slot < SLOT_INPUT_PAN ? "ChSlider" : "ChPan";
    if (slot >= SLOT_INPUT_LEVEL && slot < SLOT_BUS_LEVEL) {
        static const int kLevelBus[4] = {C::CH_CAT_AUX, C::CH_CAT_AUX_EXT, C::CH_CAT_MATRIX, C::CH_CAT_SUB};
        // Four levels per sender, so the remainder gives the bus: offset 5 is the second sender's
        // second level, 5 % 4 = 1, which is AUX_EXT. The pans below work the same way with three
        // per sender.
        category = kLevelBus[(slot - SLOT_INPUT_LEVEL) % 4];
    } else if (slot == SLOT_BUS_LEVEL || slot == SLOT_BUS_LEVEL + 1 || slot == SLOT_BUS_PAN ||
               slot == SLOT_BUS_PAN + 1) {
        category = C::CH_CAT_MATRIX;
    } else if (slot >= SLOT_INPUT_PAN && slot < SLOT_BUS_PAN) {
        static const int kPanBus[3] = {C::CH_CAT_AUX, C::CH_CAT_AUX_EXT, C::CH_CAT_MATRIX};
        category = kPanBus[(slot - SLOT_INPUT_PAN) % 3];
    }
    if (category >= 0) (void)adjustFocusContents(category, index, prefix);
    return rc;
}

// Clears the flag before the work, so a change arriving during the placement queues another pass
// instead of being lost. Without a pending request it does nothing and returns 0.
kerr_t View_SelChToAUX::runPendingPlacement() {
    if (!m_PlacementPending) return 0;
    m_PlacementPending = false;
    (void)setVisibleBaseCh();
    focusCheck(false);
    return 0;
}

void View_SelChToAUX::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    UIWidgets::DrawHelper::fillRect(painter, rect(), QColor(Qt::black));
}

}  // namespace ORVANE
