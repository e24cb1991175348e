/*
 * Builds and drives the page that lists the sends into the selected bus, one strip per sending
 * channel. The constructor creates the strips for the product's channel counts once and tags them
 * with their channel; later a change of bus only shows, hides and places them again. Parameter
 * addresses carry placeholders that are resolved from a widget's tag and the selected channel, so
 * the same strip serves each bus in turn. Model changes arrive by slot number and lead to a new
 * placement, a pan update or a scroll to the touched control. The context menu writes to the
 * visible sends through the widgets' model data, after permission checks.
 */
#include "OrvaneGUI/Main/view_SelChSendFrom.h"

#include <new>
#include <vector>

#include <QPainter>
#include <QRegularExpression>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/Main/ChNamePlateRefresh.h"
#include "OrvaneGUI/Main/sendStripLayout.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// The address of slot n sits at index n - 1, because slot 0 is the selected channel itself. The
// order must therefore follow the slot numbers: five level targets for each of the three input
// kinds, four bus levels, the pans, the three relations, the bus type and the current user. An
// entry put in the middle shifts the slots after it.
const char* const kSendFromAddresses[] = {
    "/Mixing/InputChannel/ToMix/Level",  "/Mixing/InputChannel/ToStMix/Level", "/Mixing/InputChannel/ToFX/Level",
    "/Mixing/InputChannel/ToMono/Level", "/Mixing/InputChannel/ToMatrix/Level",
    "/Mixing/FxRtnChannel/ToMix/Level",  "/Mixing/FxRtnChannel/ToStMix/Level", "/Mixing/FxRtnChannel/ToFX/Level",
    "/Mixing/FxRtnChannel/ToMono/Level", "/Mixing/FxRtnChannel/ToMatrix/Level",
    "/Mixing/StInChannel/ToMix/Level",   "/Mixing/StInChannel/ToStMix/Level",  "/Mixing/StInChannel/ToFX/Level",
    "/Mixing/StInChannel/ToMono/Level",  "/Mixing/StInChannel/ToMatrix/Level",
    "/Mixing/Mix/ToMatrix/Level",        "/Mixing/StMix/ToMatrix/Level",       "/Mixing/Mono/ToMatrix/Level",
    "/Mixing/Stereo/ToMatrix/Level",
    "/Mixing/InputChannel/ToMix/Pan",    "/Mixing/InputChannel/ToStMix/Pan",   "/Mixing/InputChannel/ToMono/Pan",
    "/Mixing/InputChannel/ToMatrix/Pan",
    "/Mixing/FxRtnChannel/ToMix/Pan",    "/Mixing/FxRtnChannel/ToStMix/Pan",   "/Mixing/FxRtnChannel/ToMatrix/Pan",
    "/Mixing/StInChannel/ToMix/Pan",     "/Mixing/StInChannel/ToStMix/Pan",    "/Mixing/StInChannel/ToMatrix/Pan",
    "/Mixing/Mix/ToMatrix/Pan",          "/Mixing/StMix/ToMatrix/Pan",         "/Mixing/Stereo/ToMatrix/Pan",
    "/Mixing/InputChannel/Signal/Relation", "/Mixing/Mix/Signal/Relation",     "/Mixing/Matrix/Signal/Relation",
    "/Mixing/Mix/BusType",
    "/StaticSetup/UserAccount/CurrentUserIndex",
};

const unsigned kSendFromModuleBit = 0x4;
// These three numbers are cast to ChannelUserLevel: 9 is asked of the bus before a whole menu
// command, 5 of the sender for a single send, and 8 instead of 5 when an AUX_EXT sends into a SUB.
const unsigned kSendFromBulkLevel = 9;
const unsigned kSendFromSendLevel = 5;
const unsigned kSendFromSubSendLevel = 8;
// Start value for the matrix entry in the scroll memory, used until a real offset has been saved
// for that category.
const int kSendFromMatrixFirstOffset = 2600;
// The positive pasteCH result that menuPaste reports as a partial paste; it is not a failure,
// since only negative codes are.
constexpr kerr_t kSendFromPastedPartially = 3;

typedef OrvaneContextMenuItemData SendFromMenuRow;
// The last column names the slot to run, with the leading 1 that Qt's SLOT macro puts before a
// signature. These are plain strings, so the compiler does not notice when a menu method is
// renamed.
const SendFromMenuRow kSendFromMenu[] = {
    {SendFromMenuRow::KIND_ITEM, "All Pre", 1, 1, ":/Common/ContextMenu/icon_setall", "1menuAllPre()"},
    {SendFromMenuRow::KIND_ITEM, "All Post", 1, 1, ":/Common/ContextMenu/icon_clearall", "1menuAllPost()"},
    {SendFromMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {SendFromMenuRow::KIND_ITEM, "All Nominal", 1, 1, ":/Common/ContextMenu/icon_allnominal", "1menuAllNominal()"},
    {SendFromMenuRow::KIND_ITEM_SMALL, "Dup. STEREO", 1, 1, ":/Common/ContextMenu/icon_copyfaderlevel",
     "1menuCopyFader()"},
    {SendFromMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {SendFromMenuRow::KIND_ITEM, "Copy", 1, 0, ":/Common/ContextMenu/icon_copy", "1menuCopy()"},
    {SendFromMenuRow::KIND_ITEM, "Paste", 0, 0, ":/Common/ContextMenu/icon_paste", "1menuPaste()"},
    {SendFromMenuRow::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};
// Row numbers in kSendFromMenu, with the gaps counted: rows 2 and 5 are gaps, which is why All
// Nominal is 3 and Copy is 6. A row added or removed in the table moves the numbers below it.
enum : unsigned {
    kSendFromMenuAllPre = 0,
    kSendFromMenuAllPost = 1,
    kSendFromMenuAllNominal = 3,
    kSendFromMenuCopyFader = 4,
    kSendFromMenuCopy = 6,
    kSendFromMenuPaste = 7,
};

// Gives adjustFocusContents the channel behind a widget. A widget that is no PAWidget has no tag,
// so it yields a channel with category and id -1.
OrvaneChInfo sendFromTagged(const QWidget& w) {
    auto* pa = qobject_cast<const UIWidgets::PAWidget*>(&w);
    return pa != nullptr ? OrvaneChInfo(pa->tag()) : OrvaneChInfo(-1, -1, false);
}

}  // namespace

// The order matters: the chrome must exist before its scroll area and content can be looked up,
// and the strips must exist before their name plates are collected. Both allocations may return
// null, so m_Link is tested wherever it is used.
View_SelChSendFrom::View_SelChSendFrom(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSelCh(info, parent),
      m_Fields(new (std::nothrow) MMSFUNC::FieldCollectionForKR),
      m_Link(new (std::nothrow) OrvaneMMSLinkControl) {
    m_ScrollOffsets[OrvaneChInfo::CH_CAT_MATRIX] = kSendFromMatrixFirstOffset;
    setObjectName(info.viewName());
    m_moduleType = 2;
    (void)SendStripLayout::buildChrome(*this, SendStripLayout::PAGE_SEND_FROM);
    m_ScrollArea = findChild<UIWidgets::PAScrollArea*>(QStringLiteral("SCROLL_AREA"));
    m_BaseContent = findChild<UIWidgets::PABase*>(QStringLiteral("BASE_CONTENT"));
    // The two pointers are either both set or both null from here on, so setVisibleBaseCh can test
    // the scroll area alone and then use the content. On this path there are no strips, no menu
    // items and no slot addresses.
    if (m_ScrollArea == nullptr || m_BaseContent == nullptr) {
        K_LOG("View_SelChSendFrom - no scroll area or content");
        K_DBGBRK();
        m_ScrollArea = nullptr;
        m_BaseContent = nullptr;
        return;
    }
    // A category with a count of 0 on the current product simply gets no strips, because
    // makeChStrip then has nothing to loop over and still succeeds.
    const struct {
        int category;
        int count;
    } kStrips[] = {{OrvaneChInfo::CH_CAT_INPUT, OrvaneChInfo::getInputChNum(false)},
                   {OrvaneChInfo::CH_CAT_INPUT_EXT, OrvaneChInfo::getInputExtChNum(false)},
                   {OrvaneChInfo::CH_CAT_STIN, OrvaneChInfo::getStInChNum(false)},
                   {OrvaneChInfo::CH_CAT_FX_RTN, OrvaneChInfo::getFXRtnChNum(false)},
                   {OrvaneChInfo::CH_CAT_AUX, OrvaneChInfo::getAUXChNum(false)},
                   {OrvaneChInfo::CH_CAT_AUX_EXT, OrvaneChInfo::getAUXExtChNum(false)},
                   {OrvaneChInfo::CH_CAT_STEREO, OrvaneChInfo::getStereoChNum(false)},
                   {OrvaneChInfo::CH_CAT_SUB, OrvaneChInfo::getSUBChNum(false)}};
    for (const auto& s : kStrips) (void)makeChStrip(m_BaseContent, s.category, s.count);
    (void)getContextMenu().createItems(this, kSendFromMenu);
    (void)collectChNamePlates(m_NamePlates, this);
    // Runs to the last of the three bus pans, which follow each other as AUX, AUX_EXT and STEREO
    // from SLOT_BUS_PAN on. The relation, bus type and user slots are registered after the link
    // control has been initialized.
    for (unsigned i = SLOT_INPUT_LEVEL; i <= SLOT_BUS_PAN + 2; ++i)
        setParameterName(QString::fromLatin1(kSendFromAddresses[i - 1]), i, false);
    if (m_Fields && m_Link) (void)m_Link->initialize(*m_Fields);
    for (unsigned i = SLOT_RELATION; i <= SLOT_CURRENT_USER; ++i)
        setParameterName(QString::fromLatin1(kSendFromAddresses[i - 1]), i, false);
}

View_SelChSendFrom::~View_SelChSendFrom() = default;

kerr_t View_SelChSendFrom::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("SEND FROM");
    return 0;
}

kerr_t View_SelChSendFrom::makeChStrip(UIWidgets::PAWidget* widget, int category, int count) {
    if (widget == nullptr) return kFail;
    for (int id = 0; id < count; ++id)
        if (addChContent(*widget, OrvaneChInfo(category, id, false)) < 0) return kFail;
    return 0;
}

// Builds one strip while it is still detached and hands it to the content only when its widgets,
// tags and names are complete. The parent then owns it.
kerr_t View_SelChSendFrom::addChContent(UIWidgets::PAWidget& content, const OrvaneChInfo& channel) {
    auto* strip = new (std::nothrow) sendfromNativePABase(nullptr);
    if (strip == nullptr) return kFail;
    strip->setGeometry(0, 0, SendStripLayout::kStripWidth, SendStripLayout::kStripHeight);
    strip->setObjectName(QString::fromStdString(channel.toString(2)));
    strip->setTag(channel.toData());
    (void)SendStripLayout::buildStrip(*strip, channel, SendStripLayout::PAGE_SEND_FROM);
    // Inner widgets get the same tag as their strip. Address evaluation, visibility and the
    // permission checks all read the sender from the tag of the single widget, so an untagged one
    // would be taken for another channel.
    for (UIWidgets::PAWidget* w : strip->findChildren<UIWidgets::PAWidget*>()) w->setTag(channel.toData());
    const QString fader = QLatin1String("ChSlider_") + QString::fromStdString(channel.toString(5));
    // Parameter 1 of the send slider is the sender's own fader level. The slider's parameter 0
    // stays the send; copyFaderLevelChWidget later reads 1 and writes it to 0.
    if (auto* slider = strip->findChild<UIWidgets::PASlider2*>(fader))
        slider->setParameterName(QString::fromStdString(channel.toString(0)) + QLatin1String("/Fader:0/Level:0"), 1,
                                 false);
    (void)strip->setParent(&content);
    return 0;
}

UIWidgets::PAWidget* View_SelChSendFrom::strip(const OrvaneChInfo& channel) const {
    if (m_BaseContent == nullptr) return nullptr;
    // Looks at direct children only. The widgets inside a strip carry the same tag, so a recursive
    // search could return a fader or a button in place of the strip.
    for (QObject* child : m_BaseContent->children()) {
        auto* w = qobject_cast<UIWidgets::PAWidget*>(child);
        if (w != nullptr && w->tag() == channel.toData()) return w;
    }
    return nullptr;
}

// Replaces the sender placeholder by the channel in the widget's tag and the bus placeholder by
// the send node of the selected channel. A category without a node leaves its placeholder in the
// address, and the result is true in that case too.
bool View_SelChSendFrom::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    if (address.contains(QLatin1String("#SENDFROM_CH")))
        address.replace(QStringLiteral("#SENDFROM_CH"),
                        QString::fromStdString(OrvaneChInfo(widget.tag()).toString(0)));
    if (address.contains(QLatin1String("#SENDFROM_SELCH"))) {
        const int id = m_chInfo.getId();
        QString node;
        switch (m_chInfo.getCategory()) {
        case OrvaneChInfo::CH_CAT_FX_RTN:
            // Outside the console family an FX bus is selected through its return channels, two
            // per bus: ids 2 and 3 both give ToFX:1. The console family has a category of its own
            // for FX buses and uses the id as it is.
            if (!SendStripLayout::isConsoleFamily()) node = QStringLiteral("ToFX:%1").arg(id / 2);
            break;
        case OrvaneChInfo::CH_CAT_AUX: node = QStringLiteral("ToMix:%1").arg(id); break;
        case OrvaneChInfo::CH_CAT_AUX_EXT: node = QStringLiteral("ToStMix:%1").arg(id); break;
        case OrvaneChInfo::CH_CAT_SUB: node = QStringLiteral("ToMono:%1").arg(id); break;
        case OrvaneChInfo::CH_CAT_MATRIX: node = QStringLiteral("ToMatrix:%1").arg(id); break;
        case OrvaneChInfo::CH_CAT_FX_BUS:
            if (SendStripLayout::isConsoleFamily()) node = QStringLiteral("ToFX:%1").arg(id);
            break;
        default: break;
        }
        if (!node.isEmpty()) address.replace(QStringLiteral("#SENDFROM_SELCH"), node);
    }
    return true;
}

// Tells which sender categories have a strip for a bus category. The families differ most for a
// matrix: the console family shows inputs, stereo inputs and FX returns beside the AUX and stereo
// buses, the other one buses only. A bus category not listed here shows no sender.
bool View_SelChSendFrom::isSenderShown(int bus, int sender) {
    typedef OrvaneChInfo C;
    if (SendStripLayout::isConsoleFamily()) {
        switch (bus) {
        case C::CH_CAT_AUX:
        case C::CH_CAT_FX_BUS:
            return sender == C::CH_CAT_INPUT || sender == C::CH_CAT_STIN || sender == C::CH_CAT_FX_RTN;
        case C::CH_CAT_MATRIX:
            return sender == C::CH_CAT_INPUT || sender == C::CH_CAT_STIN || sender == C::CH_CAT_FX_RTN ||
                   sender == C::CH_CAT_AUX || sender == C::CH_CAT_STEREO;
        default: return false;
        }
    }
    switch (bus) {
    case C::CH_CAT_FX_RTN:
        return sender == C::CH_CAT_INPUT || sender == C::CH_CAT_INPUT_EXT || sender == C::CH_CAT_STIN;
    case C::CH_CAT_AUX:
    case C::CH_CAT_AUX_EXT:
        return sender == C::CH_CAT_INPUT || sender == C::CH_CAT_INPUT_EXT || sender == C::CH_CAT_STIN ||
               sender == C::CH_CAT_FX_RTN;
    case C::CH_CAT_SUB:
        return sender == C::CH_CAT_INPUT || sender == C::CH_CAT_INPUT_EXT || sender == C::CH_CAT_STIN ||
               sender == C::CH_CAT_FX_RTN || sender == C::CH_CAT_AUX_EXT;
    case C::CH_CAT_MATRIX:
        return sender == C::CH_CAT_AUX || sender == C::CH_CAT_AUX_EXT || sender == C::CH_CAT_SUB ||
               sender == C::CH_CAT_STEREO;
    default: return false;
    }
}

bool View_SelChSendFrom::busHasModule() const {
    const int mask = m_chInfo.getModuleParam();
    // The -1 must be sorted out before the bit test, because it has all bits set and would
    // otherwise count as having the module.
    return m_chInfo.isValid() && mask != -1 && ((unsigned)mask & kSendFromModuleBit) != 0;
}

// Only an AUX can be fixed; any other category counts as variable without a look at the model. A
// bus type that cannot be read as text counts as variable too.
bool View_SelChSendFrom::busIsVariable() const {
    if (m_chInfo.getCategory() != OrvaneChInfo::CH_CAT_AUX) return true;
    const KVariant type =
        modelValue(QString::fromStdString(m_chInfo.toString(0)) + QLatin1String("/BusType:0"));
    const char* text = type.toString();
    return text == nullptr || qstrcmp(text, "FIXED") != 0;
}

bool View_SelChSendFrom::isJumpPageCategory(int category, int count) const {
    return SendStripLayout::isJumpPageCategory(category, count, SendStripLayout::PAGE_SEND_FROM, m_chInfo);
}

// Lays the page out anew for the selected bus. The steps build on each other: visibility by
// sender, placement with name-plate corners, then the finer rules for single widgets. Without the
// module the scroll area is hidden and the strips keep their old state.
kerr_t View_SelChSendFrom::setVisibleBaseCh() {
    if (m_ScrollArea == nullptr) return kFail;
    if (!busHasModule()) {
        m_ScrollArea->hide();
        return 0;
    }
    m_ScrollArea->show();
    const int bus = m_chInfo.getCategory();
    // This covers the strips and everything inside them, so it also shows pans and pre/post
    // buttons again that an earlier bus had hidden. The calls further down hide them where needed
    // and must therefore come later.
    for (UIWidgets::PAWidget* w : m_BaseContent->findChildren<UIWidgets::PAWidget*>())
        w->setVisible(bus >= 0 && isSenderShown(bus, OrvaneChInfo(w->tag()).getCategory()));

    // Name-plate corners per strip page: rounded at a page's first and last plate.
    int plateCount = 0;
    Widget_ChNamePlate* lastPlate = nullptr;
    unsigned lastCorners = 0;
    (void)SendStripLayout::placeVisibleStrips(
        *m_BaseContent, *m_ScrollArea, [this](int category, int count) { return isJumpPageCategory(category, count); },
        [&](UIWidgets::PAWidget& strip, bool jumped) {
            // A jump starts a new page before the current one is full, so the plate before it is
            // closed here. Example: after ten plates the tenth gets bit 8; the next strip lies at
            // twice the page width, the count restarts at 16, and 16 % 8 == 0 gives it bit 4.
            if (jumped) {
                if (lastPlate != nullptr) (void)lastPlate->setRoundedCorner(lastCorners |= 8u);
                // The column count after the jump: the next multiple of 8.
                plateCount = strip.x() / SendStripLayout::kPageWidth * SendStripLayout::kColumns;
            }
            Widget_ChNamePlate* plate = strip.findChild<Widget_ChNamePlate*>();
            if (plate == nullptr || plate->isHidden()) return;
            unsigned corners = 0;
            if (plateCount % 8 == 0) corners |= 4u;
            if ((plateCount + 1) % 8 == 0) corners |= 8u;
            ++plateCount;
            (void)plate->setRoundedCorner(corners);
            lastPlate = plate;
            lastCorners = corners;
        });
    // The last page is rarely full, so its final plate gets the closing corner here; on a full
    // page the bit is already set and nothing changes.
    if (lastPlate != nullptr) (void)lastPlate->setRoundedCorner(lastCorners | 8u);

    bool prePost = true;
    if (SendStripLayout::isConsoleFamily()) {
        const bool variable = busIsVariable();
        for (QObject* child : m_BaseContent->children())
            (void)setVisibleChVariWidget(qobject_cast<UIWidgets::PAWidget*>(child), variable);
        // Ends early for a fixed AUX: setVisiblePrePost would otherwise switch the pre/post
        // buttons on again, since an AUX normally has them.
        if (!variable) {
            (void)updateContextMenuStatus();
            return 0;
        }
        prePost = bus != OrvaneChInfo::CH_CAT_SUB;
    } else {
        prePost = bus != OrvaneChInfo::CH_CAT_SUB && bus != OrvaneChInfo::CH_CAT_MATRIX;
    }
    (void)setVisiblePrePost(m_BaseContent, prePost);
    (void)setVisiblePanforStLink();
    (void)updateContextMenuStatus();
    return 0;
}

kerr_t View_SelChSendFrom::setVisibleChVariWidget(UIWidgets::PAWidget* strip, bool visible) {
    return SendStripLayout::setVisibleChVariWidget(strip, visible);
}

kerr_t View_SelChSendFrom::setVisiblePrePost(UIWidgets::PAWidget* widget, bool visible) {
    if (widget == nullptr) return kFail;
    const QRegularExpression name(QStringLiteral("ChPrePos"));
    for (UIWidgets::PAButton* b : widget->findChildren<UIWidgets::PAButton*>(name)) b->setVisible(visible);
    return 0;
}

// A pan is shown only where the target has two sides: a matrix or an AUX linked as a stereo pair,
// or an AUX_EXT in any case. A linked AUX must also be variable. Without a link control, matrix
// and AUX count as unlinked.
kerr_t View_SelChSendFrom::setVisiblePanforStLink() {
    if (m_BaseContent == nullptr) return kFail;
    bool shown = false;
    switch (m_chInfo.getCategory()) {
    case OrvaneChInfo::CH_CAT_MATRIX: shown = m_Link && m_Link->isStereoLink(m_chInfo); break;
    case OrvaneChInfo::CH_CAT_AUX_EXT: shown = true; break;
    case OrvaneChInfo::CH_CAT_AUX: shown = m_Link && m_Link->isStereoLink(m_chInfo) && busIsVariable(); break;
    default: break;
    }
    return setVisiblePan(m_BaseContent, shown);
}

kerr_t View_SelChSendFrom::setVisiblePan(UIWidgets::PAWidget* widget, bool visible) {
    if (widget == nullptr) return kFail;
    const QRegularExpression name(QStringLiteral("ChPan"));
    const bool console = SendStripLayout::isConsoleFamily();
    const int bus = m_chInfo.getCategory();
    for (Widget_Slider* s : widget->findChildren<Widget_Slider*>(name)) {
        s->setVisible(visible);
        const OrvaneChInfo sender(s->tag());
        // Decides whether the slider acts as a balance. In the console family this needs a
        // stereo-linked output channel as sender, so an input keeps its pan. In the other family
        // any linked sender counts, but not into an AUX or AUX_EXT, which leaves the matrix among
        // the buses that show pans.
        if (console)
            s->balance = sender.IsOutputChannel() && m_Link && m_Link->isStereoLink(sender);
        else
            s->balance = bus != OrvaneChInfo::CH_CAT_AUX && bus != OrvaneChInfo::CH_CAT_AUX_EXT && m_Link &&
                         m_Link->isStereoLink(sender);
        if (visible) s->update();
    }
    return 0;
}

// ------------------------------------------------------------ scroll memory

kerr_t View_SelChSendFrom::buckupScrollOffset() {
    // Saves under the category whose offset was last restored, not under that of m_chInfo, which
    // may already name the new bus when this runs. kNoCategory means that there is nothing to save
    // and also bounds the index.
    if (m_ScrollArea == nullptr || m_ScrollCategory >= kNoCategory) return 0;
    m_ScrollOffsets[m_ScrollCategory] = m_ScrollArea->offsetValue();
    return 0;
}

kerr_t View_SelChSendFrom::restorScrollOffset() {
    const int category = m_chInfo.getCategory();
    // A channel without a usable category also clears the remembered one, so that the next save
    // does not overwrite the offset of the bus shown before.
    if (category < 0 || category >= (int)kNoCategory) {
        m_ScrollCategory = kNoCategory;
        return 0;
    }
    if (m_ScrollArea != nullptr) {
        m_ScrollArea->setOffsetValue(m_ScrollOffsets[category]);
        applyFocusRule();
    }
    m_ScrollCategory = (unsigned)category;
    return 0;
}

kerr_t View_SelChSendFrom::adjustFocusContents(int category, int index, const char* namePrefix) {
    return SendStripLayout::adjustFocusContents(focusWidget(), m_ScrollArea, category, index, namePrefix,
                                                sendFromTagged);
}

// ------------------------------------------------------------------ focus

void View_SelChSendFrom::applyFocusRule() {
    // Qt's focusWidget is the child of this view that last received focus. It keeps the focus as
    // long as it is still shown for the new bus; otherwise the default is chosen.
    auto* focused = qobject_cast<UIWidgets::PAWidget*>(focusWidget());
    if (focused != nullptr && focused->isVisibleTo(this))
        focused->setFocus(Qt::OtherFocusReason);
    else
        (void)setDefaultFocus();
}

kerr_t View_SelChSendFrom::setDefaultFocus() {
    if (!isCurrentFocusedView() || m_BaseContent == nullptr) return kFail;
    // A matrix starts at the stereo bus and not at input 0, whose strip is hidden for a matrix
    // outside the console family. If the chosen fader is hidden, the base class picks a target,
    // and its failure is reported as 0.
    const OrvaneChInfo first = m_chInfo.getCategory() == OrvaneChInfo::CH_CAT_MATRIX
                                   ? OrvaneChInfo(OrvaneChInfo::CH_CAT_STEREO, 0, false)
                                   : OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false);
    auto* fader = m_BaseContent->findChild<UIWidgets::PAWidget*>(QLatin1String("ChSlider_") +
                                                                 QString::fromStdString(first.toString(5)));
    if (fader == nullptr) return kFail;
    if (fader->isVisibleTo(this)) {
        fader->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    const kerr_t rc = OrvaneView::setDefaultFocus();
    return rc < 0 ? 0 : rc;
}

kerr_t View_SelChSendFrom::updateFocus(QWidget& widget) {
    if (!isCurrentFocusedView()) return kFail;
    if (widget.isVisibleTo(this)) {
        widget.setFocus(Qt::OtherFocusReason);
        return 0;
    }
    return setDefaultFocus();
}

// ---------------------------------------------------------------- events

kerr_t View_SelChSendFrom::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    return View_AbstractSelCh::eventOpen(rect, options);
}

kerr_t View_SelChSendFrom::eventClose() { return View_AbstractSelCh::eventClose(); }

// The strips are placed before the scroll offset is restored, so that the offset applies to the
// layout of the current bus. The closing focus call covers the case in which the restore leaves
// early and sets no focus.
kerr_t View_SelChSendFrom::eventRefresh() {
    const kerr_t rc = View_AbstractSelCh::eventRefresh();
    (void)refreshChNamePlateConditions(m_NamePlates);
    (void)refreshChNamePlateCaches(m_NamePlates);
    (void)setVisibleBaseCh();
    (void)restorScrollOffset();
    applyFocusRule();
    return rc;
}

// Slot 0 means another selected channel: the old offset is saved, the strips are placed, then the
// new offset is restored, in this order. The level and pan slots change no layout; they only lead
// to the control that was touched.
kerr_t View_SelChSendFrom::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = View_AbstractSelCh::modelValueChanged(slot, data);
    if (rc < 0) return kFail;
    if (slot == 0) {
        (void)buckupScrollOffset();
        (void)setVisibleBaseCh();
        (void)restorScrollOffset();
        return rc;
    }
    // A recall reports every element of these arrays: one pass per turn of
    // the event loop serves them all.
    if (slot == SLOT_BUS_TYPE) {
        schedulePass(PASS_PLACEMENT);
        return rc;
    }
    if (slot == SLOT_CURRENT_USER) {
        (void)updateContextMenuStatus();
        return rc;
    }
    if (slot >= SLOT_RELATION && slot < SLOT_BUS_TYPE) {
        schedulePass(PASS_PANS);
        return rc;
    }
    std::vector<unsigned int> indices;
    if (data.chVector(indices) < 0 || indices.empty()) return rc;
    // The first index names the sending channel within its array, and the slot range tells which
    // array it is. Which bus the value belongs to is not looked at here.
    const int index = (int)indices[0];
    const int inputs = OrvaneChInfo::getInputChNum(false);
    typedef OrvaneChInfo C;
    static const int kBusLevel[4] = {C::CH_CAT_AUX, C::CH_CAT_AUX_EXT, C::CH_CAT_SUB, C::CH_CAT_STEREO};
    static const int kBusPan[3] = {C::CH_CAT_AUX, C::CH_CAT_AUX_EXT, C::CH_CAT_STEREO};
    const bool level = slot < SLOT_INPUT_PAN;
    const char* prefix = level ? "ChSlider" : "ChPan";
    int category = -1, id = index;
    if ((slot >= SLOT_INPUT_LEVEL && slot < SLOT_FXRTN_LEVEL) || (slot >= SLOT_INPUT_PAN && slot < SLOT_FXRTN_PAN)) {
        // Input and INPUT_EXT channels share one array, with the plain inputs first. With 40
        // inputs, index 39 is input 39 and index 42 is INPUT_EXT 2.
        category = index < inputs ? C::CH_CAT_INPUT : C::CH_CAT_INPUT_EXT;
        if (index >= inputs) id = index - inputs;
    } else if ((slot >= SLOT_FXRTN_LEVEL && slot < SLOT_STIN_LEVEL) || (slot >= SLOT_FXRTN_PAN && slot < SLOT_STIN_PAN)) {
        category = C::CH_CAT_FX_RTN;
    } else if ((slot >= SLOT_STIN_LEVEL && slot < SLOT_BUS_LEVEL) || (slot >= SLOT_STIN_PAN && slot < SLOT_BUS_PAN)) {
        category = C::CH_CAT_STIN;
    } else if (slot >= SLOT_BUS_LEVEL && slot < SLOT_INPUT_PAN) {
        category = kBusLevel[slot - SLOT_BUS_LEVEL];
    } else if (slot >= SLOT_BUS_PAN && slot < SLOT_RELATION) {
        category = kBusPan[slot - SLOT_BUS_PAN];
    }
    if (category >= 0) (void)adjustFocusContents(category, id, prefix);
    return rc;
}

// Collects requests as bits and posts a single call for them: only the first request finds the
// mask empty and queues. Since the view is the context object, Qt drops the call if the view is
// destroyed before it runs.
void View_SelChSendFrom::schedulePass(unsigned pass) {
    const bool queued = m_PendingPasses != 0;
    m_PendingPasses |= pass;
    if (!queued) QMetaObject::invokeMethod(this, [this] { (void)runPendingPasses(); }, Qt::QueuedConnection);
}

kerr_t View_SelChSendFrom::runPendingPasses() {
    const unsigned passes = m_PendingPasses;
    // Cleared before the work starts, so that a request raised during the pass queues a new one
    // instead of being lost.
    m_PendingPasses = 0;
    // A placement already updates the pans and the focus, so a pan request pending at the same
    // time needs no run of its own.
    if ((passes & PASS_PLACEMENT) != 0) {
        (void)buckupScrollOffset();
        (void)setVisibleBaseCh();
        (void)restorScrollOffset();
    } else if ((passes & PASS_PANS) != 0) {
        (void)setVisiblePanforStLink();
        applyFocusRule();
    }
    return 0;
}

// ------------------------------------------------------------------ menu

bool View_SelChSendFrom::isEnablePaste() const {
    // Needs all three: a bus with the module, sends in the copy buffer, and a buffer that fits the
    // selected channel. menuPaste asks again at the moment of use, as the menu row may show an
    // older state.
    return busHasModule() && OrvaneCopyBuffer::bufferedType(nullptr) == kCopyTypeSends &&
           OrvaneCopyBuffer::canPasteCh(m_chInfo);
}

kerr_t View_SelChSendFrom::updateContextMenuStatus() {
    OrvaneContextMenu& menu = getContextMenu();
    // A SUB has no pre/post choice, so both rows are off for it. Copy is not in the list and keeps
    // the state given in the menu table.
    const bool prePost = m_chInfo.getCategory() != OrvaneChInfo::CH_CAT_SUB;
    const struct {
        unsigned row;
        bool on;
    } kStates[] = {{kSendFromMenuPaste, isEnablePaste()},
                   {kSendFromMenuAllPre, prePost},
                   {kSendFromMenuAllPost, prePost},
                   {kSendFromMenuAllNominal, true},
                   {kSendFromMenuCopyFader, true}};
    for (const auto& s : kStates)
        if (OrvaneContextMenuItem* item = menu.getItem(s.row)) item->enabled = s.on;
    return refreshContextMenu();
}

bool View_SelChSendFrom::checkPermission(const OrvaneChInfo& bus, const OrvaneChInfo& sender) const {
    // A send of no channel, or into none, is never written.
    if (!bus.isValid() || !sender.isValid()) return false;
    // The permission is asked for the sender, not for the bus, so one bus can hold both permitted
    // and refused sends.
    const bool subFromAuxExt =
        bus.getCategory() == OrvaneChInfo::CH_CAT_SUB && sender.getCategory() == OrvaneChInfo::CH_CAT_AUX_EXT;
    return OrvaneUserLevelFacade().isPermitted(
        sender, (ChannelUserLevel)(subFromAuxExt ? kSendFromSubSendLevel : kSendFromSendLevel));
}

bool View_SelChSendFrom::bulkPermitted() const {
    // First gate of the All and Dup. commands, asked once for the bus. It shows the warning
    // itself, so callers just return; the check per send follows in the loops.
    if (OrvaneUserLevelFacade().isPermitted(m_chInfo, (ChannelUserLevel)kSendFromBulkLevel)) return true;
    (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
    return false;
}

// One refused send is enough for the warning and kFail, but the permitted sends have been written
// by then and stay written.
kerr_t View_SelChSendFrom::finishBulk(bool refused) {
    (void)WMSG::requestWarningMessage(refused ? "WMID_PERMISSION_DENIED" : "WMID_MENU_GENERIC_DONE");
    return refused ? kFail : 0;
}

kerr_t View_SelChSendFrom::setValueChWidget(UIWidgets::PAWidget* widget, const char* name, const KVariant& value) {
    if (widget == nullptr || name == nullptr) return kFail;
    bool refused = false;
    for (UIWidgets::PAWidget* w : widget->findChildren<UIWidgets::PAWidget*>(QLatin1String(name))) {
        // isVisibleTo takes the parents into account, so a button inside a hidden strip is skipped
        // even if it is not hidden itself. A bulk command thus writes only to senders shown for
        // this bus.
        if (!w->isVisibleTo(this)) continue;
        if (!checkPermission(m_chInfo, OrvaneChInfo(w->tag()))) {
            refused = true;
            continue;
        }
        if (ModelFramework::IModelData* d = w->modelData(0)) (void)d->setValue(value, 0);
    }
    return finishBulk(refused);
}

kerr_t View_SelChSendFrom::setNominalChWidget(UIWidgets::PAWidget* widget) {
    if (widget == nullptr) return kFail;
    bool refused = false;
    for (UIWidgets::PASlider2* s : widget->findChildren<UIWidgets::PASlider2*>()) {
        // The name prefix singles out the send faders, so a slider with another name, such as a
        // ChPan one, is not set to nominal.
        if (!s->objectName().startsWith(QLatin1String("ChSlider")) || !s->isVisibleTo(this)) continue;
        if (!checkPermission(m_chInfo, OrvaneChInfo(s->tag()))) {
            refused = true;
            continue;
        }
        if (ModelFramework::IModelData* d = s->modelData(0)) (void)d->setValue(d->nominalValue(), 0);
    }
    return finishBulk(refused);
}

kerr_t View_SelChSendFrom::copyFaderLevelChWidget(UIWidgets::PAWidget* widget) {
    if (widget == nullptr) return kFail;
    bool refused = false;
    for (UIWidgets::PASlider2* s : widget->findChildren<UIWidgets::PASlider2*>()) {
        if (!s->objectName().startsWith(QLatin1String("ChSlider")) || !s->isVisibleTo(this)) continue;
        if (!checkPermission(m_chInfo, OrvaneChInfo(s->tag()))) {
            refused = true;
            continue;
        }
        // Data 0 is the send level and data 1 the sender's own fader, as set up in addChContent.
        // If either is missing, the send keeps its value.
        ModelFramework::IModelData* send = s->modelData(0);
        ModelFramework::IModelData* fader = s->modelData(1);
        if (send != nullptr && fader != nullptr) (void)send->setValue(fader->value(), 0);
    }
    return finishBulk(refused);
}

kerr_t View_SelChSendFrom::menuAllPre() {
    if (!bulkPermitted()) return kFail;
    // 1 stands for pre and 0 for post, the value menuAllPost writes.
    return setValueChWidget(m_BaseContent, "ChPrePos", KVariant(1));
}

kerr_t View_SelChSendFrom::menuAllPost() {
    if (!bulkPermitted()) return kFail;
    return setValueChWidget(m_BaseContent, "ChPrePos", KVariant(0));
}

kerr_t View_SelChSendFrom::menuAllNominal() {
    if (!bulkPermitted()) return kFail;
    return setNominalChWidget(m_BaseContent);
}

kerr_t View_SelChSendFrom::menuCopyFader() {
    if (!bulkPermitted()) return kFail;
    return copyFaderLevelChWidget(m_BaseContent);
}

kerr_t View_SelChSendFrom::menuCopy() {
    if (OrvaneCopyBuffer::copyCH((OrvaneCopyBuffer::CopyType)kCopyTypeSends, m_chInfo) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    // The length passed with the name includes the terminating zero, hence size() + 1. The menu is
    // updated afterwards because the new buffer content can enable Paste.
    const std::string text = m_chInfo.toString(5);
    (void)WMSG::requestWarningMessage("WMID_MENU_COPY", KVariant(text.c_str(), (unsigned)text.size() + 1));
    return updateContextMenuStatus();
}

kerr_t View_SelChSendFrom::menuPaste() {
    // A paste that is not allowed gets the same code as one that failed, so both end in the same
    // message.
    const kerr_t rc = isEnablePaste() ? OrvaneCopyBuffer::pasteCH(m_chInfo) : kFail;
    if (rc < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    if (rc == kSendFromPastedPartially) {
        (void)WMSG::requestWarningMessage("WMID_MENU_CH_PASTE_PARTIALLY");
    } else {
        const std::string text = m_chInfo.toString(5);
        (void)WMSG::requestWarningMessage("WMID_MENU_PASTE", KVariant(text.c_str(), (unsigned)text.size() + 1));
    }
    return updateContextMenuStatus();
}

void View_SelChSendFrom::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    UIWidgets::DrawHelper::fillRect(painter, rect(), QColor(Qt::black));
}

}  // namespace ORVANE
