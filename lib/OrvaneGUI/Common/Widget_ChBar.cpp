/*
 * Builds one channel's vertical strip of module thumbnails, stacked in a scrolling container with
 * a name plate over its foot, and keeps selection, focus, pictures and scroll position in step
 * with the console model. The product type, channel category and bar type pick a list of module
 * numbers; the thumbnails are made from it top to bottom, and their tags carry those numbers from
 * then on. A press is routed by bar type, writes the channel or module choice to the model and
 * notifies the overview, or opens a view when the thumbnail is chosen already. Painting depends on
 * the selected flag and the rounded sides, so these are set before the thumbnails' cached pictures
 * are refreshed. The parameter name must be set before the current module is read from slot 0.
 */
#include "OrvaneGUI/Common/Widget_ChBar.h"
#include "OrvaneGUI/Common/AddressMacro.h"

#include <QApplication>
#include <QPainter>

#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/BarPicture.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbAUX.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbAssign.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbChNamePlate.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbComp.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbDelay.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbDucker.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbEQ.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbFX.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbFader.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbGEQ.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbGateDuck.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbInput.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbInsert.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbMember.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneView.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUIWidget/gui_PABase.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {
// Bound to slot 0 by the constructor and read through it, while the fader address below is looked
// up by its text at each access.
const char kModuleAddress[] = "/ConsoleStatus/GUI:0/Module:0";
const char kFaderModuleAddress[] = "/ConsoleStatus/GUI:0/Module:1";
const char kHomeKey[] = "/StaticSetup/Preference:0/HomeKey:0/Mode:0";
// The rows of the strip that stay uncovered: the shade starts at row 320 and the name plate at row
// 330.
const int kVisibleRows = 320;

// One stack per channel category. The numbers are module types from top to bottom; those from 24
// up that newThumbnail has no case for become empty spacers.
struct StackRow {
    int category;
    QList<unsigned> bars;
    QList<unsigned> selCh;
};
// For category 3 the second list leaves out 0, 3, 6, 7 and 18, the same module numbers whose
// heights kSelChOffsets adds up. A change to one has to be weighed against the other.
const QList<StackRow>& platformStacks() {
    static const QList<StackRow> rows = {
        {3, {0, 3, 6, 7, 18, 9, 10, 12, 22, 16, 19, 21}, {9, 10, 12, 16, 21}},
        {5, {0, 3, 6, 7, 18, 9, 10, 12, 16, 21}, {9, 10, 12, 16, 21}},
        {6, {0, 3, 6, 7, 18, 9, 10, 12, 16, 21}, {9, 10, 12, 16, 21}},
        {9, {2, 3, 4, 7, 18, 12, 22, 15, 21}, {2, 12, 26, 15, 21}},
        {14, {2, 3, 24, 7, 18, 24, 22, 15, 21}, {2, 25, 15, 21}},
        {15, {2, 8, 25, 21}, {2, 8, 25, 21}},
        {13, {3, 4, 7, 18, 12, 22, 15, 21}, {24, 12, 26, 15, 21}},
    };
    return rows;
}
// Categories 4, 7, 10 and 12 appear here but not in the platform table, so a channel of these
// kinds gets an empty stack on a platform product.
const QList<StackRow>& olderStacks() {
    static const QList<StackRow> rows = {
        {3, {0, 3, 6, 7, 9, 10, 12, 16, 19}, {9, 10, 12, 16}},
        {4, {0, 3, 9, 10, 12, 16}, {9, 10, 12, 16}},
        {5, {0, 3, 18, 9, 10, 12, 16}, {9, 10, 12, 16}},
        {6, {2, 8, 3, 12, 16}, {2, 8, 12, 16}},
        {7, {1, 23}, {1, 23}},
        {9, {2, 3, 4, 7, 15}, {2, 25, 15}},
        {10, {2, 3, 7, 11, 15}, {2, 26, 11, 15}},
        {14, {2, 3, 18, 15}, {2, 26, 15}},
        {13, {3, 4, 7, 15}, {25, 15}},
        {12, {2, 3, 7, 15}, {2, 26, 15}},
    };
    return rows;
}
// Module numbers used as bit positions in a channel's module mask, each with the rows it adds to
// the scroll offset in calcSelChViewOffsetValue.
const struct {
    int bit;
    int height;
} kSelChOffsets[] = {{0, 108}, {3, 62}, {6, 62}, {7, 62}, {18, 62}};

bool isPlatform(int productType) { return productType == 0 || productType == 5 || productType == 6; }
// Category 8 lies between the two ranges and gets no fader. Both createThumbnails and
// thumbnailTypes ask this, so that the predicted stack matches the built one.
bool hasFaderRow(int category) { return (category >= 3 && category <= 7) || (category >= 9 && category <= 15); }
}  // namespace

// The first row with the category wins. Bar types other than BAR_SELCH share the longer list, and
// a category without a row gives an empty list, which leaves the bar without stacked thumbnails.
QList<unsigned> Widget_ChBar::moduleList(int productType, int category, ChBarType type) {
    const QList<StackRow>& rows = isPlatform(productType) ? platformStacks() : olderStacks();
    for (const StackRow& row : rows)
        if (row.category == category) return type == BAR_SELCH ? row.selCh : row.bars;
    return QList<unsigned>();
}

// The channel and bar type are stored before the body runs because createThumbnails and the
// painting read them. A base that could not be made leaves m_Base null; the plate and the model
// binding are still set up, and later methods test for it.
Widget_ChBar::Widget_ChBar(QWidget* parent, const OrvaneChInfo& channel, ChBarType type)
    : PAWidget(parent), m_Channel(channel), m_ScrollArea(this), m_Type(type) {
    setObjectName(QStringLiteral("Widget_ChBar"));
    resize(kWidth, kHeight);
    static const UIWidgets::PABaseData kBaseData = {{KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
    static const OrvaneWidgetFactory::WidgetData kBaseTable[] = {
        {OrvaneWidgetFactory::WT_BASE, "BarBase", 0, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, true, false,
         false, nullptr, nullptr, &kBaseData, nullptr},
        {}};
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kBaseTable);
    // The factory made the base under this name from the table above; the lookup by name is how
    // the bar gets hold of it.
    m_Base = findChild<UIWidgets::PABase*>(QStringLiteral("BarBase"), Qt::FindDirectChildrenOnly);
    if (m_Base != nullptr) {
        // Painting of the base is handed to paintBase, which marks the event as consumed. The
        // thumbnails are created as children of the base and so scroll along with it.
        connect(m_Base, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_ChBar::paintBase);
        (void)createThumbnails(m_Base);
        m_ScrollArea.setGeometry(0, 0, kWidth, kHeight);
        (void)m_ScrollArea.setScrollType(Qt::Vertical);
        (void)m_ScrollArea.setContentWidget(m_Base);
        (void)m_ScrollArea.setAdjustDuration(300);
        (void)m_ScrollArea.setEasingCurveType(QEasingCurve::OutSine);
        // The strip scrolls only for a drag: a tap's jitter taps its thumbnail.
        m_ScrollArea.setWaitForDrag(true);
        connect(&m_ScrollArea, &UIWidgets::PAScrollArea::offsetChanged, this, &Widget_ChBar::offsetChanged);
        connect(&m_ScrollArea, &UIWidgets::PAScrollArea::offsetChanged, this, &Widget_ChBar::offsetChangedLocal);
        connect(&m_ScrollArea, &UIWidgets::PAScrollArea::animationFinished, this,
                &Widget_ChBar::scrollAnimationFinished);
    }
    // Channels below the input category get neither plate nor shade, so m_PlateThumb, m_NamePlate
    // and m_Shade may stay null. setChannel refuses to cross this border.
    if (channel.getCategory() >= OrvaneChInfo::CH_CAT_INPUT) {
        Widget_ModuleThumbChNamePlate* plate = new Widget_ModuleThumbChNamePlate(this);
        plate->setGeometry(1, 330, 95, 88);
        plate->PAWidget::setClickable(true);
        (void)plate->setChInfo(channel);
        plate->setTag(MODULE_NAME_PLATE);
        if (type == BAR_OVERVIEW) (void)plate->setScrollWaitTime(300);
        // The plate shares the press handler of the stacked thumbnails, which tells it apart by
        // its tag or object name.
        connect(plate, &UIWidgets::PAButton::pressed, this, &Widget_ChBar::pressedThumb);
        m_PlateThumb = plate;
        m_NamePlate = plate->namePlate();
        m_Shade = new UIWidgets::PABase(this);
        m_Shade->setObjectName(QStringLiteral("Shade"));
        // Ten rows directly above the plate, from 320 to 329, where the scrolling stack passes
        // under it.
        m_Shade->setGeometry(1, 320, 95, 10);
        (void)m_Shade->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS, ":/ChBar/cbr_shade");
        m_Shade->PAWidget::setClickable(false);
        // Drawn over the thumbnail above the plate: a press on it is a press
        // on that thumbnail, not on the bar behind.
        m_Shade->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_Shade->setDebuggable(false);
        (void)m_Shade->setOpaquePaint(false);
    }
    if (type == BAR_SELCH) {
        // The base takes its height first: a scroll over the bare 418 rows
        // would stop at 0.
        if (m_Base != nullptr) (void)adjustBarHeight(m_Base);
        m_ScrollArea.stopAnimation(false);
        // Starts the strip 15 rows down, the same base from which calcSelChViewOffsetValue counts.
        m_ScrollArea.setOffsetValue(15);
        (void)clearThumbnailFrame();
    }
    // From here slot 0 answers with the current module. The status update below compares it with
    // the tags, so it has to come after this line.
    setParameterName(QString::fromLatin1(kModuleAddress), 0, false);
    if (m_Base != nullptr) (void)adjustBarHeight(m_Base);
    (void)updateThumbsStatusWithoutFader();
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    for (const char* image :
         {":/ChBar/cbr_frame_selected_round", ":/ChBar/cbr_bg", ":/ChBar/cbr_frame_selch", ":/ChBar/cbr_shade"})
        (void)styles.addImage(QString::fromLatin1(image), true);
    // An overview bar's cell moves on the page and parks out of view at
    // every bank switch, the selected-channel strip keeps a bar of each kind
    // hidden: coming back unchanged, a bar draws what it showed.
    if (type == BAR_OVERVIEW || type == BAR_SELCH) m_Picture = new (std::nothrow) BarPicture(*this);
}

// m_ContentHeight is the running position while the stack is built: createThumbnail places a
// thumbnail at it, then the height is added here. It starts at 15, or 0 for an input channel's
// selected-channel strip, and afterwards is the full content height that adjustBarHeight uses. A
// thumbnail that was not made adds nothing, so no gap is left.
kerr_t Widget_ChBar::createThumbnails(UIWidgets::PABase* base) {
    if (base == nullptr) return KERR_FAIL;
    m_ContentHeight = 15;
    QList<unsigned> list = moduleList(OrvaneChInfo::getProductType(), m_Channel.getCategory(), m_Type);
    if (m_Type == BAR_SELCH && m_Channel.IsInputChannel()) m_ContentHeight = 0;
    for (unsigned type : list)
        if (Widget_AbstractModuleThumb* t = createThumbnail(base, type)) m_ContentHeight += t->height();
    // Room under the stack for the name plate. An overview bar goes on below it with 15 more rows
    // and the fader, so there the fader starts 110 rows under the last module.
    m_ContentHeight += 95;
    if (m_Type == BAR_OVERVIEW && hasFaderRow(m_Channel.getCategory())) {
        m_ContentHeight += 15;
        if (Widget_AbstractModuleThumb* t = createThumbnail(base, MODULE_FADER)) m_ContentHeight += t->height();
    }
    return 0;
}

// Predicts, in order, the tags createThumbnails would produce for a channel, with the same
// automixer and fader conditions. Keep the two in step: setChannel relies on this list to decide
// whether the built thumbnails can be kept.
QList<unsigned> Widget_ChBar::thumbnailTypes(const OrvaneChInfo& channel) const {
    QList<unsigned> types;
    for (unsigned type : moduleList(OrvaneChInfo::getProductType(), channel.getCategory(), m_Type))
        if (type != MODULE_AUTOMIXER || channel.hasAutoMixer()) types.append(type);
    if (m_Type == BAR_OVERVIEW && hasFaderRow(channel.getCategory())) types.append(MODULE_FADER);
    return types;
}

// Moves the bar to another channel without rebuilding it. The checks run before the first change,
// so KERR_FAIL leaves the bar as it was, still showing its old channel. The same channel again
// costs nothing and returns 0.
kerr_t Widget_ChBar::setChannel(const OrvaneChInfo& channel) {
    if (channel == m_Channel) return 0;
    // The layout follows the module list, the name plate, the input's top
    // row beside the container and the automixer: all must match.
    const bool plate = channel.getCategory() >= OrvaneChInfo::CH_CAT_INPUT;
    if (plate != (m_PlateThumb != nullptr) || m_Base == nullptr) return KERR_FAIL;
    if (m_Type == BAR_SELCH && channel.IsInputChannel() != m_Channel.IsInputChannel()) return KERR_FAIL;
    const QList<unsigned> types = thumbnailTypes(channel);
    // A thumbnail that could not be allocated earlier also makes the sizes differ, and the bar
    // then refuses the new channel.
    if (types.size() != m_Thumbs.size()) return KERR_FAIL;
    for (int i = 0; i < types.size(); ++i)
        if (m_Thumbs[i]->tag() != types[i]) return KERR_FAIL;
    // Stored before the parts are rebound, because evaluateParameterAddress puts m_Channel into
    // addresses and the painting asks it for the category.
    m_Channel = channel;
    // Its parts are bound anew, which no report tells.
    if (m_Picture != nullptr) m_Picture->lookChanged();
    for (Widget_AbstractModuleThumb* t : m_Thumbs)
        if (t->tag() < 24) (void)t->setChInfo(channel);
    if (m_PlateThumb != nullptr) (void)m_PlateThumb->setChInfo(channel);
    // Addresses written with the selected channel's placeholder follow it too.
    (void)refreshAddress(false);
    // The background stands (same selection and layout): only the pictures
    // the new channel changes are drawn again.
    (void)updateThumbsStatus(PictureRefresh::Changed);
    (void)updateNamePlate();
    return 0;
}

// Makes the unbound thumbnail for a module number in the current product, channel and bar type. It
// returns null when memory runs out; position, tag and channel are left to createThumbnail.
Widget_AbstractModuleThumb* Widget_ChBar::newThumbnail(QWidget* parent, unsigned int moduleType) const {
    typedef Widget_AbstractModuleThumb T;
    const T::THUMBNAIL_TYPE bar = T::THUMBNAIL_TYPE_CH_BAR;
    const int id = m_Channel.getId();
    switch (moduleType) {
    case MODULE_INPUT:
        if (isConsoleProduct()) return new (std::nothrow) Widget_ModuleThumbInput_DRAV(parent, bar);
        return new (std::nothrow) Widget_ModuleThumbInput(parent, bar);
    case MODULE_MEMBER: return new (std::nothrow) Widget_ModuleThumbMember(parent, true);
    case MODULE_SEND_FROM: return new (std::nothrow) Widget_ModuleThumbSendFrom(parent);
    case MODULE_EQ: return new (std::nothrow) Widget_ModuleThumbEQ(parent);
    case MODULE_GEQ: return new (std::nothrow) Widget_ModuleThumbGEQ(parent, 0);
    case MODULE_GATE: return new (std::nothrow) Widget_ModuleThumbGateDuck(parent, bar);
    case MODULE_COMP:
        // The rows stacked so far, less the 15 of the top margin, choose the background mode. This
        // is why thumbnails must be made in stacking order with m_ContentHeight kept up to date.
        return new (std::nothrow)
            Widget_ModuleThumbComp(parent, bar, Widget_ModuleThumbComp::calcBackgroundMode(m_ContentHeight - 15));
    case MODULE_FX: {
        // Channel ids count singly on a console product and in pairs elsewhere: id 4 gives index 4
        // and the label FX5 on a console, index 2 and FX3 on other products.
        const int n = isConsoleProduct() ? id : id / 2;
        return new (std::nothrow) Widget_ModuleThumbFX(parent, EffectType::KIND_FX, QStringLiteral("FX%1").arg(n + 1),
                                                       (unsigned)n, bar);
    }
    case MODULE_FX1: return new (std::nothrow) Widget_ModuleThumbFX(parent, EffectType::KIND_FX1, QStringLiteral("FX1"), 0, bar);
    case MODULE_FX2: return new (std::nothrow) Widget_ModuleThumbFX(parent, EffectType::KIND_FX2, QStringLiteral("FX2"), 1, bar);
    case MODULE_INS_FX:
        // The pair rule holds here for both kinds of product: ids 0 and 1 give InsFX1, ids 2 and 3
        // give InsFX2.
        return new (std::nothrow) Widget_ModuleThumbFX(parent, EffectType::KIND_INS_FX,
                                                       QStringLiteral("InsFX%1").arg(id / 2 + 1), (unsigned)id / 2, bar);
    case MODULE_AUX: return new (std::nothrow) Widget_ModuleThumbAUX(parent);
    case MODULE_LEVELER: return new (std::nothrow) Widget_ModuleThumbLeveler(parent);
    case MODULE_DUCKER: return new (std::nothrow) Widget_ModuleThumbDucker(parent, bar);
    case MODULE_OUTPUT: return new (std::nothrow) Widget_ModuleThumbOutput(parent, true);
    case MODULE_ASSIGN: return new (std::nothrow) Widget_ModuleThumbAssign(parent, true);
    case MODULE_DELAY: return new (std::nothrow) Widget_ModuleThumbDelay(parent, bar);
    case MODULE_AUTOMIXER: return new (std::nothrow) Widget_ModuleThumbAutoMixer(parent, bar);
    case MODULE_FADER: return new (std::nothrow) Widget_ModuleThumbFader(parent);
    case MODULE_LIBRARY: return new (std::nothrow) Widget_ModuleThumbLibrary(parent);
    case MODULE_INSERT:
        return new (std::nothrow) Widget_ModuleThumbInsert(parent, m_Type == BAR_SELCH ? T::THUMBNAIL_TYPE_SEL_CH : bar);
    case MODULE_MEMBER_LIST: return new (std::nothrow) Widget_ModuleThumbMemberList(parent);
    default: break;
    }
    // Plain thumbnails for numbers without a case: 24 to 27 take their height from this table, 28
    // and up get 0, and lower numbers get 62. So 26 is 78 rows high. The test for 28 has to come
    // first, as it keeps the index within the four entries.
    static const int kSpacers[4] = {62, 140, 78, 248};
    T* t = new (std::nothrow) T(parent, 0);
    if (t == nullptr) return nullptr;
    const int h = moduleType >= 28 ? 0 : moduleType >= 24 ? kSpacers[moduleType - 24] : 62;
    t->resize(T::kWidth, h);
    if (moduleType >= 24) t->setFixedHeight(h);
    return t;
}

// Makes, places and connects one thumbnail, and returns null when the channel has no automixer or
// memory is short. The caller adds the height to m_ContentHeight afterwards, since the thumbnail
// is placed at the old value here.
Widget_AbstractModuleThumb* Widget_ChBar::createThumbnail(QWidget* parent, unsigned int moduleType) {
    if (moduleType == MODULE_AUTOMIXER && !m_Channel.hasAutoMixer()) return nullptr;
    Widget_AbstractModuleThumb* t = newThumbnail(parent, moduleType);
    if (t == nullptr) return nullptr;
    t->move(0, m_ContentHeight);
    (void)t->setScrollWaitTime(300);
    // The tag is the thumbnail's identity from now on: selection, press handling, painting and
    // setChannel go by it.
    t->setTag(moduleType);
    // Numbers from 24 up are spacers: they get no channel and no press or focus connection.
    // setChannel uses the same limit when it rebinds.
    if (moduleType < 24) {
        (void)t->setChInfo(m_Channel);
        // Bound now; on a new channel the bar rebinds its tree, and it
        // redraws every picture itself when its background changes.
        t->setOwnerRebinds(true);
        connect(t, &UIWidgets::PAButton::pressed, this, &Widget_ChBar::pressedThumb);
        connect(t, &Widget_AbstractModuleThumb::refreshFocus, this, &Widget_ChBar::refreshFocus);
    }
    connect(t, &Widget_AbstractModuleThumb::paintBackground, this, &Widget_ChBar::paintThumbBackground);
    // The strip beside the container keeps a bar of each kind hidden and
    // shows it again: a kept picture of what states its drawing spares a
    // repaint of what did not change meanwhile.
    Widget_AbstractModuleThumb::DrawnState drawn;
    // drawnState is asked last, after the cheap conditions, and what it writes to the local is not
    // used; its answer alone decides on the cache.
    if (m_Type == BAR_SELCH && !t->hasCache() && t->height() > 0 && t->drawnState(drawn))
        (void)t->setEnableCache(true);
    // Appended in stacking order. setChannel compares by index with thumbnailTypes, and
    // setRoundedSide takes the first entry as the top one.
    m_Thumbs.append(t);
    return t;
}

// The search is recursive, so it finds thumbnails nested in the base as well as those directly on
// the bar. m_Thumbs holds just the ones createThumbnail made.
QList<Widget_AbstractModuleThumb*> Widget_ChBar::allThumbs() const {
    return findChildren<Widget_AbstractModuleThumb*>();
}

// A running animation is stopped first, so that it cannot carry on and overwrite the value set
// here.
void Widget_ChBar::setOffsetValue(int32_t value, bool isAnimated) {
    m_ScrollArea.stopAnimation(false);
    if (isAnimated)
        m_ScrollArea.setOffsetValueWithAnimated(value, -1, true);
    else
        m_ScrollArea.setOffsetValue(value);
}

// For a selected-channel strip this can be the position computed from the channel, which may
// differ from where the strip is scrolled at the moment.
int Widget_ChBar::offsetValue() const { return calcSelChViewOffsetValue(m_Channel); }

// Works out where the selected-channel strip should stand. An effect return gets 15. Otherwise a
// valid channel whose module mask is not -1 and has bit 0 set gets 15 plus the heights of the
// modules in the mask: bits 0, 3 and 6 give 15 + 108 + 62 + 62 = 247. In other cases, and for
// other bar types, the present scroll offset is returned.
int Widget_ChBar::calcSelChViewOffsetValue(const OrvaneChInfo& channel) const {
    if (m_Type == BAR_SELCH) {
        if (channel.getCategory() == OrvaneChInfo::CH_CAT_FX_RTN) return 15;
        const int mask = channel.getModuleParam();
        if (isValidChInfo(channel) && mask != -1 && (mask & 1) != 0) {
            int offset = 15;
            for (const auto& pair : kSelChOffsets)
                if ((mask & (1 << pair.bit)) != 0) offset += pair.height;
            return offset;
        }
    }
    return m_ScrollArea.offsetValue();
}

// Finds the offset that brings a selected thumbnail into view. The first selected one not wholly
// within the uncovered rows decides; if there is none, the answer is kNoModule and no scrolling is
// needed.
int Widget_ChBar::calcSelctedModuleOffsetValue() const {
    const int offset = m_ScrollArea.offsetValue();
    const QRect window(0, offset, m_ScrollArea.width(), kVisibleRows);
    // The furthest useful offset. With content of 700 rows in an area of 418 it is 282, so a
    // thumbnail at row 400 yields 282 rather than 400.
    const int largest = contentHeight() - m_ScrollArea.height();
    for (Widget_AbstractModuleThumb* t : m_Thumbs) {
        if (!t->isSelected() || window.contains(t->geometry())) continue;
        // The topmost thumbnail starts at 15; going to 0 instead shows the margin above it as
        // well.
        const int y = t->y() == 15 ? 0 : t->y();
        return y > largest ? largest : y;
    }
    return kNoModule;
}

int Widget_ChBar::contentHeight() const { return m_Base != nullptr ? m_Base->height() : 0; }

// The rows above the overview bar's foot, which is the fader with 15 rows over it. paintBase
// starts its second background at this same row. Other bar types answer 0, and a missing base
// gives -kHeight.
int Widget_ChBar::getOverviewModuleHeight() const {
    if (m_Type != BAR_OVERVIEW) return 0;
    if (m_Base == nullptr) return -kHeight;
    return m_Base->height() - 15 - Widget_ModuleThumbFader::thumbnailHeight;
}

// The base is at least kHeight rows high, so a short stack still fills the bar. Needs the content
// height left by createThumbnails.
kerr_t Widget_ChBar::adjustBarHeight(UIWidgets::PABase* base) {
    if (base == nullptr) return KERR_FAIL;
    base->resize(base->width(), m_ContentHeight > kHeight ? m_ContentHeight : kHeight);
    return 0;
}

// Puts the fader on the last rows of the base. This matters when the base is higher than its
// content, since the fader was placed right after the stack. Fails for other bar types and for a
// bar without base or fader.
kerr_t Widget_ChBar::adjustThumbnailFaderPosToBottom() {
    if (m_Type != BAR_OVERVIEW || m_Base == nullptr) return KERR_FAIL;
    Widget_ModuleThumbFader* fader = m_Base->findChild<Widget_ModuleThumbFader*>();
    if (fader == nullptr) return KERR_FAIL;
    fader->move(0, m_Base->height() - Widget_ModuleThumbFader::thumbnailHeight);
    return 0;
}

// Module numbers 0 to 22 are valid. Anything larger from the model, including a negative number
// read as unsigned, becomes kNoModule.
int Widget_ChBar::clampModule(uint32_t value) { return value >= 23 ? kNoModule : (int)value; }

int Widget_ChBar::currentModuleTypeModule() const { return clampModule(modelValueUInt(0)); }

int Widget_ChBar::currentModuleTypeFader() const {
    return clampModule(modelValue(QString::fromLatin1(kFaderModuleAddress)).toUInt32());
}

// Fader mode and module mode keep their current module at separate addresses, so a switch of mode
// brings back the choice made in the other.
int Widget_ChBar::currentModuleType() const {
    return faderMode != 0 ? currentModuleTypeFader() : currentModuleTypeModule();
}

kerr_t Widget_ChBar::setCurrentModuleTypeModule(ModuleType type) {
    ModelFramework::IModelData* d = modelData(0);
    // The cast turns a negative type into a large number, so this one comparison rejects both ends
    // of the range.
    if ((uint32_t)type > 22 || d == nullptr) return KERR_FAIL;
    return d->setValue(KVariant((unsigned)type), kWriteOption);
}

kerr_t Widget_ChBar::setCurrentModuleTypeFader(ModuleType type) {
    if ((uint32_t)type > 22 || modelData(0) == nullptr) return KERR_FAIL;
    // The fader address has no slot of its own, so the write goes through model data looked up for
    // this call.
    ModelFramework::TempModelData d;
    if (modelData(d, QString::fromLatin1(kFaderModuleAddress)) < 0 || !d.isValid()) return KERR_FAIL;
    return d.setValue(KVariant((unsigned)type), kWriteOption);
}

kerr_t Widget_ChBar::setCurrentModuleType(ModuleType type) {
    return faderMode != 0 ? setCurrentModuleTypeFader(type) : setCurrentModuleTypeModule(type);
}

void Widget_ChBar::rehide() {
    // Hiding and showing again repaints the bar with all its thumbnails; a
    // bar its owner keeps hidden stays hidden.
    if (!isVisible()) {
        update();
        return;
    }
    hide();
    show();
}

// Selecting works for categories above CH_CAT_ROLLOUT. For the others a request to select falls
// through to the lower part and clears a selection that may still be set. A monitor channel is
// kept unselected whatever is asked.
kerr_t Widget_ChBar::setSelected(bool on) {
    const int cat = m_Channel.getCategory();
    if (cat == OrvaneChInfo::CH_CAT_MONITOR) {
        m_Selected = false;
        (void)changeThumbsSelected(false);
        rehide();
        return 0;
    }
    if (on && cat > OrvaneChInfo::CH_CAT_ROLLOUT) {
        const bool was = m_Selected;
        // Set before the thumbnails are refreshed: their cached pictures contain the bar's
        // background, and paintBackground adds the selection frame according to this flag.
        m_Selected = true;
        // Selected already: what the thumbnails cached of the bar's look
        // stands, only which of them is selected or focused may move, and
        // those repaint themselves.
        (void)changeThumbsSelected(true, !was);
        if (!was) rehide();
        return 0;
    }
    if (!m_Selected) return 0;
    m_Selected = false;
    (void)changeThumbsSelected(false);
    rehide();
    return 0;
}

// Marks the thumbnail that stands for the current module, or clears them all when on is false.
// With refresh, conditions and cached pictures are renewed first, which is needed when the bar's
// own selected look has changed.
kerr_t Widget_ChBar::changeThumbsSelected(bool on, bool refresh) {
    int target;
    if (faderMode != 0) {
        // Fader mode knows two targets: the name plate if it is the current one, and the fader for
        // anything else.
        target = currentModuleTypeFader() == MODULE_NAME_PLATE ? MODULE_NAME_PLATE : MODULE_FADER;
    } else {
        // The raw value is read rather than the clamped one, so that an invalid number, like the
        // fader's, leads to the name plate instead of to no thumbnail.
        const uint32_t raw = modelValueUInt(0);
        target = (raw == MODULE_FADER || raw > 22) ? (int)MODULE_NAME_PLATE : (int)raw;
    }
    for (Widget_AbstractModuleThumb* t : allThumbs()) {
        if (refresh) {
            (void)t->refreshConditions();
            (void)t->refreshCache();
        }
        if (!on) {
            (void)t->setSelected(false);
            (void)t->clearFocusWithChildren();
            t->refreshFrame();
            continue;
        }
        const bool match = (int)t->tag() == target;
        (void)t->setSelected(match);
        // Focus is taken just in a selected-channel strip whose view has it. On a navigation bar
        // the name plate is unmarked again, since there a press selects it, in
        // pressedThumbNavigation.
        if (!match) {
            (void)t->clearFocusWithChildren();
        } else if (m_Type == BAR_SELCH && isSelectedChannelViewCurrentFocusedView() && t->canFocus()) {
            (void)t->setFocus();
        } else if (m_Type == BAR_NAVIGATION && t->objectName() == QLatin1String("ChNamePlate")) {
            (void)t->setSelected(false);
            (void)t->clearFocusWithChildren();
        }
        t->refreshFrame();
    }
    return 0;
}

kerr_t Widget_ChBar::updateThumbsStatusWithoutFader() { return updateThumbsStatus(PictureRefresh::All); }

// Brings selection, focus and frames in line with the current module; the argument says how much
// of the pictures is redrawn. Conditions are refreshed before the pictures because a picture is to
// show the new ones. The fader thumbnail is left alone.
kerr_t Widget_ChBar::updateThumbsStatus(PictureRefresh pictures) {
    const int current = currentModuleType();
    for (Widget_AbstractModuleThumb* t : allThumbs()) {
        if (t->tag() == MODULE_FADER) continue;
        if (pictures != PictureRefresh::None) (void)t->refreshConditions();
        if (pictures == PictureRefresh::All)
            (void)t->refreshCache();
        else if (pictures == PictureRefresh::Changed)
            (void)t->refreshPictureIfDrawnChanged();
        bool selected = (int)t->tag() == current;
        // Overview bars read the same current module, so without this test each of them would mark
        // that module, not just the selected bar.
        if (m_Type == BAR_OVERVIEW) selected = selected && m_Selected;
        (void)t->setSelected(selected);
        if (!selected)
            (void)t->clearFocusWithChildren();
        else if (m_Type == BAR_SELCH && t->canFocus() && isSelectedChannelViewCurrentFocusedView())
            (void)t->setFocus();
        t->refreshFrame();
    }
    return 0;
}

kerr_t Widget_ChBar::updateFocusForSelChView() {
    if (m_Type != BAR_SELCH) return 0;
    // A focus move changes frames, which are drawn over the pictures.
    return updateThumbsStatus(PictureRefresh::None);
}

// Marks the thumbnails of one type, or none when show is false. The focus goes to them if this
// bar's strip factor is the given one, so among bars with different factors the others show the
// selection without taking the focus.
kerr_t Widget_ChBar::setSelectedThumb(ModuleType type, unsigned char factor, bool show) {
    for (Widget_AbstractModuleThumb* t : allThumbs()) {
        const bool match = show && t->tag() == (unsigned)type;
        (void)t->setSelected(match);
        if (match && stripFactor == factor && t->canFocus())
            (void)t->setFocus();
        else
            (void)t->clearFocusWithChildren();
    }
    return 0;
}

// Gives the focus to a selected thumbnail when the strip number belongs to this bar's factor; -1
// stands for whichever strip the bar is on. Returns 0 if some thumbnail was asked to take it,
// otherwise KERR_FAIL, which also tells a caller that this bar was not meant.
kerr_t Widget_ChBar::updateFocus(int stripNo) {
    if (m_Type != BAR_OVERVIEW) return KERR_FAIL;
    const int factor = stripNo >= 0 ? (int)OrvaneChStripCollection::getChStripFactor(stripNo) : -1;
    // Without the window's focus widget inside the bar there is no focus to
    // clear in it.
    QWidget* focus = window()->focusWidget();
    const bool holdsFocus = focus != nullptr && isAncestorOf(focus);
    bool focused = false;
    for (Widget_AbstractModuleThumb* t : allThumbs()) {
        if (t->isSelected() && (stripNo == -1 || factor == stripFactor) && t->canFocus()) {
            (void)t->setFocus();
            focused = true;
        } else if (holdsFocus) {
            (void)t->clearFocusWithChildren();
        }
    }
    return focused ? 0 : KERR_FAIL;
}

// Turns the factor sent by the thumbnail into a strip number, which updateFocus turns back into a
// factor and compares with the bar's own.
void Widget_ChBar::refreshFocus(uint8_t factor) { (void)updateFocus(OrvaneChStripCollection::getChStripNo(factor)); }

// Goes through the stacked thumbnails alone. The name plate on the bar itself keeps its selection
// and focus.
kerr_t Widget_ChBar::clearThumbnailFrame() {
    for (Widget_AbstractModuleThumb* t : m_Thumbs) {
        (void)t->setSelected(false);
        (void)t->clearFocusWithChildren();
    }
    update();
    return 0;
}

kerr_t Widget_ChBar::refreshThumbnailCache() {
    for (Widget_AbstractModuleThumb* t : allThumbs()) {
        (void)t->refreshConditions();
        (void)t->refreshCache();
    }
    return 0;
}

// Thumbnails that refresh their conditions when shown are skipped for that step, which spares
// doing it twice; their pictures are still renewed here.
kerr_t Widget_ChBar::refreshThumbnailCacheBeforeShow() {
    for (Widget_AbstractModuleThumb* t : allThumbs()) {
        if (!t->refreshesConditionsOnShow()) (void)t->refreshConditions();
        (void)t->refreshCache();
    }
    return 0;
}

// The lighter way to bring a hidden bar back: conditions are handled as in
// refreshThumbnailCacheBeforeShow, but the thumbnail itself handles its picture after hiding
// instead of having its cache renewed outright.
kerr_t Widget_ChBar::refreshChangedThumbnailsBeforeShow() {
    for (Widget_AbstractModuleThumb* t : allThumbs()) {
        if (!t->refreshesConditionsOnShow()) (void)t->refreshConditions();
        (void)t->refreshPictureAfterHiding();
    }
    return 0;
}

kerr_t Widget_ChBar::setEnableFrameBlink(bool on) {
    for (Widget_AbstractModuleThumb* t : m_Thumbs) (void)t->setEnableBlink(on);
    return 0;
}

kerr_t Widget_ChBar::updateMeter() {
    // A rebuilt or rebound thumbnail brings new or rebound meters, which the
    // walk's look count sees.
    if (!m_MeterWalk.due()) return 0;
    for (Widget_AbstractModuleThumb* t : m_Thumbs) (void)t->updateMeter();
    return 0;
}

kerr_t Widget_ChBar::updateNamePlate() {
    if (m_NamePlate != nullptr) m_NamePlate->update();
    return 0;
}

// The name plate lies over the scroll area, so it is repainted when the stack moves beneath it.
void Widget_ChBar::offsetChangedLocal() { (void)updateNamePlate(); }

void Widget_ChBar::scrollAnimationFinished() { emit animationFinished(*this); }

// The scroll area has its own clickable state; without the second call it would not follow the
// bar's.
void Widget_ChBar::setClickable(bool on) {
    PAWidget::setClickable(on);
    m_ScrollArea.setClickable(on);
}

namespace {

// A placement of the bar (margins, rounded sides) is its picture's key.
class BarPlacing {
public:
    // Opens the placement in the constructor and closes it in the destructor, so an early return
    // between them cannot leave it open. A bar without a picture passes null, and then nothing
    // happens.
    explicit BarPlacing(BarPicture* picture) : m_Picture(picture) {
        if (m_Picture != nullptr) m_Picture->beginPlacing();
    }
    ~BarPlacing() {
        if (m_Picture != nullptr) m_Picture->endPlacing();
    }
    // A copy would close the same placement a second time.
    BarPlacing(const BarPlacing&) = delete;
    BarPlacing& operator=(const BarPlacing&) = delete;

private:
    BarPicture* m_Picture;
};

}  // namespace

// Widens the bar and shifts its direct child widgets to the right. An unchanged margin returns
// before a placement is opened.
kerr_t Widget_ChBar::setLeftMargin(unsigned margin) {
    if (margin == m_LeftMargin) return 0;
    BarPlacing placing(m_Picture);
    m_LeftMargin = margin;
    resize(kWidth + (int)margin, height());
    for (QObject* o : children()) {
        UIWidgets::PAWidget* w = qobject_cast<UIWidgets::PAWidget*>(o);
        if (w == nullptr) continue;
        // The shade and the name plate were set at column 1, the other children at 0. With a
        // margin of 4 they go to 5 and 4, which keeps that difference.
        const bool inset = w->objectName() == QLatin1String("Shade") || w->objectName() == QLatin1String("ChNamePlate");
        w->move((int)margin + (inset ? 1 : 0), w->y());
    }
    update();
    return 0;
}

// The extra columns lie to the right of the children, which therefore stay where they are.
kerr_t Widget_ChBar::setRightMargin(unsigned margin) {
    if (margin == m_RightMargin) return 0;
    BarPlacing placing(m_Picture);
    m_RightMargin = margin;
    resize(kWidth + (int)margin, height());
    update();
    return 0;
}

namespace {
// Folds the side bits into top corners: 1 or 4 gives the left one, 2 or 8 the right one. So 5
// becomes 1, 10 becomes 2 and 15 becomes 3, in the bit order drawFrame reads.
unsigned thumbCorners(unsigned side) { return ((side & 5) != 0 ? 1u : 0u) + ((side & 10) != 0 ? 2u : 0u); }

// The corners are drawn with the bar's background into the thumbnail's
// cache: a bar moved between the ends of a page draws them again, or takes
// back the picture it had there.
kerr_t roundThumbnail(Widget_AbstractModuleThumb& thumb, unsigned corners) {
    return thumb.changeCachedCorners(corners);
}
}  // namespace

// The side reaches the picture in several places: paintBase reads the stored value, the plate
// rounds its bottom corner, and the top thumbnail and the fader round their top corners, because
// their cached backgrounds cover the frame of the base.
kerr_t Widget_ChBar::setRoundedSide(unsigned side) {
    BarPlacing placing(m_Picture);
    m_RoundedSide = side;
    if (m_NamePlate != nullptr) {
        unsigned corner = 0;
        if ((side & 5) != 0) corner = Widget_ChNamePlate::CORNER_BOTTOM_LEFT;
        if ((side & 10) != 0) corner = Widget_ChNamePlate::CORNER_BOTTOM_RIGHT;
        (void)m_NamePlate->changeCachedCorners(corner);
    }
    if (!m_Thumbs.isEmpty()) (void)roundThumbnail(*m_Thumbs.first(), thumbCorners(side));
    if (Widget_ModuleThumbFader* fader = findChild<Widget_ModuleThumbFader*>())
        (void)roundThumbnail(*fader, thumbCorners(side));
    update();
    return 0;
}

kerr_t Widget_ChBar::setRoundedSideToThumbnail(Widget_AbstractModuleThumb* thumb, unsigned side) {
    if (thumb == nullptr) return KERR_FAIL;
    return roundThumbnail(*thumb, thumbCorners(side));
}

bool Widget_ChBar::isVisibleCh(const OrvaneChInfo& channel) { return channel.getCategory() > 2; }

// Categories 0, 3 to 7 and 9 to 15 are valid; 1, 2 and 8 are not. isVisibleCh is looser and lets 8
// through, so the two cannot replace each other.
bool Widget_ChBar::isValidChInfo(const OrvaneChInfo& channel) {
    const int c = channel.getCategory();
    return c == 0 || (c >= 3 && c <= 7) || (c >= 9 && c <= 15);
}

// Puts this bar's channel in place of the #SEL_CH marker. Addresses without it pass unchanged, and
// the answer is true in both cases.
bool Widget_ChBar::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    if (!addressmacro::has(address, QLatin1String("#SEL_CH"))) return true;
    addressmacro::replace(address, QLatin1String("#SEL_CH"), QString::fromStdString(m_Channel.toString(0)));
    return true;
}

// Looks among the application's direct children by object name and takes the first that really is
// a GUISystem. Null without an application or such an object, which callers must check.
UIWidgets::GUISystem* Widget_ChBar::guiRoot() const {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return nullptr;
    for (QObject* o : app->findChildren<QObject*>(QStringLiteral("GUISystem"), Qt::FindDirectChildrenOnly))
        if (UIWidgets::GUISystem* g = dynamic_cast<UIWidgets::GUISystem*>(o)) return g;
    return nullptr;
}

// Values above 6 count as 0. With application type 3, just 3 and 4 remain as they are and the rest
// become 0, which openHomeView answers with the overview.
unsigned Widget_ChBar::homeKeyMode() const {
    unsigned mode = modelValue(QString::fromLatin1(kHomeKey)).toUInt32();
    if (mode > 6) mode = 0;
    if (OrvaneProductInfo::getInstance()->applicationType() == 3 &&
        (mode <= 2 || mode == 5 || mode == 6))
        mode = 0;
    return mode;
}

// Mode 3 opens the selected-channel view, 4 to 6 the last home view, and 0 to 2 the overview. If
// the root has no last home view to name, the call fails without sending anything. The scroll
// offset and channel travel along as options.
kerr_t Widget_ChBar::openHomeView() {
    UIWidgets::GUISystem* root = guiRoot();
    if (root == nullptr) return KERR_FAIL;
    const unsigned mode = homeKeyMode();
    QString view;
    if (mode == 3)
        view = QStringLiteral("View_SelChView");
    else if (mode >= 4)
        view = dynamic_cast<OrvaneGUISystem*>(root) != nullptr ? static_cast<OrvaneGUISystem*>(root)->lastHomeViewName()
                                                                : QString();
    else
        view = QStringLiteral("View_Overview");
    if (view.isEmpty()) return KERR_FAIL;
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_ScrollVertical")] = calcSelChViewOffsetValue(m_Channel);
    options[QStringLiteral("_ChInfo")] = m_Channel.toData();
    return root->sendOpenViewEvent(view, options, false);
}

// Tells the overview view which module of which channel was chosen, with the strip factor to say
// where the choice was made.
kerr_t Widget_ChBar::noticeChangedFocus(ModuleType type) {
    UIWidgets::GUISystem* root = guiRoot();
    if (root == nullptr) return KERR_FAIL;
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_NotificationType")] = QStringLiteral("_ChangedFocus");
    options[QStringLiteral("_ModuleType")] = (unsigned)type;
    options[QStringLiteral("_ChInfo")] = m_Channel.toData();
    options[QStringLiteral("_Factor")] = (unsigned)stripFactor;
    return root->sendNotificationEvent(options, QStringLiteral("LayerMain"), QStringLiteral("View_Overview"), true);
}

kerr_t Widget_ChBar::noticeChangedSelectedStrip() {
    UIWidgets::GUISystem* root = guiRoot();
    if (root == nullptr) return KERR_FAIL;
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_NotificationType")] = QStringLiteral("_ChangedSelectedStrip");
    options[QStringLiteral("_Factor")] = (unsigned)stripFactor;
    return root->sendNotificationEvent(options, QStringLiteral("LayerMain"), QStringLiteral("View_Overview"), true);
}

bool Widget_ChBar::isSelectedChannelViewCurrentFocusedView() const {
    if (m_Type != BAR_SELCH) return false;
    UIWidgets::GUISystem* root = guiRoot();
    // Also rules out a null root, so the holder lookup below can use the pointer.
    if (dynamic_cast<OrvaneGUISystem*>(root) == nullptr) return false;
    UIWidgets::ViewHolder* holder = root->viewHolder(QStringLiteral("View_SelChView"));
    if (holder == nullptr) return false;
    OrvaneView* view = dynamic_cast<OrvaneView*>(holder->instance());
    return view != nullptr && view->isCurrentFocusedView();
}

// Makes this bar's channel the selected one in the model. Fails when the address cannot be
// resolved to valid data.
kerr_t Widget_ChBar::writeSelectedChannel() {
    ModelFramework::TempModelData d;
    if (modelData(d, QString::fromLatin1(kSelectedCh)) < 0 || !d.isValid()) return KERR_FAIL;
    return d.setValue(KVariant(m_Channel.toData()), kWriteOption);
}

// Entry point for presses on the stacked thumbnails and the name plate. Bar types other than
// navigation and selected-channel are treated as overview bars, where the fader mode picks the
// handler.
void Widget_ChBar::pressedThumb(UIWidgets::PAButton* button) {
    Widget_AbstractModuleThumb* thumb = qobject_cast<Widget_AbstractModuleThumb*>(button);
    if (thumb == nullptr) return;
    switch (m_Type) {
    case BAR_NAVIGATION: pressedThumbNavigation(*thumb); break;
    case BAR_SELCH: pressedThumbSelChView(*thumb); break;
    default:
        if (faderMode != 0)
            pressedThumbOverviewFader(*thumb);
        else
            pressedThumbOverviewModule(*thumb);
        break;
    }
}

void Widget_ChBar::pressedThumbOverviewModule(Widget_AbstractModuleThumb& thumb) {
    // A second press opens the view. A thumbnail that can take the focus must also have it, so a
    // press on one that is selected but unfocused goes the way of a first press: channel and
    // module are written, and the notice follows once the model holds both.
    if (thumb.isSelected() && (!thumb.canFocus() || thumb.hasFocus())) {
        (void)thumb.openView();
        (void)noticeChangedSelectedStrip();
        return;
    }
    (void)writeSelectedChannel();
    (void)setCurrentModuleType((ModuleType)thumb.tag());
    (void)noticeChangedFocus((ModuleType)thumb.tag());
}

void Widget_ChBar::pressedThumbOverviewFader(Widget_AbstractModuleThumb& thumb) {
    // In fader mode a repeated press opens a view for the name plate alone; on other thumbnails it
    // repeats the choice.
    if (thumb.tag() == MODULE_NAME_PLATE && thumb.isSelected() && (!thumb.canFocus() || thumb.hasFocus())) {
        (void)thumb.openView();
        (void)noticeChangedSelectedStrip();
        return;
    }
    // A monitor channel is not written as the selected channel, in keeping with setSelected, which
    // refuses to mark its bar.
    if (m_Channel.getCategory() != OrvaneChInfo::CH_CAT_MONITOR) (void)writeSelectedChannel();
    (void)setCurrentModuleType((ModuleType)thumb.tag());
    (void)noticeChangedFocus((ModuleType)thumb.tag());
}

// Pressing a selected thumbnail leaves its module for the home view, except on the name plate,
// which opens its own view. An unselected module opens at once, while the plate is first selected
// and focused and opens on the next press.
void Widget_ChBar::pressedThumbNavigation(Widget_AbstractModuleThumb& thumb) {
    const bool plate = thumb.objectName() == QLatin1String("ChNamePlate");
    if (thumb.isSelected()) {
        if (plate)
            (void)thumb.openView();
        else
            (void)openHomeView();
        return;
    }
    // An automixer press opens its view without changing the current module.
    if (thumb.tag() != MODULE_AUTOMIXER) (void)setCurrentModuleType((ModuleType)thumb.tag());
    if (plate) {
        (void)thumb.setSelected(true);
        (void)thumb.setFocus();
    } else {
        (void)thumb.openView();
    }
}

// Selection and focus are set on the thumbnail before the module is written. The selected channel
// is not written here, unlike in the overview handlers.
void Widget_ChBar::pressedThumbSelChView(Widget_AbstractModuleThumb& thumb) {
    if (thumb.isSelected() && (!thumb.canFocus() || thumb.hasFocus())) {
        (void)thumb.openView();
        return;
    }
    (void)thumb.setSelected(true);
    if (thumb.canFocus() && !thumb.hasFocus()) (void)thumb.setFocus();
    (void)setCurrentModuleType((ModuleType)thumb.tag());
}

// ---- painting -------------------------------------------------------------------

void Widget_ChBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Black shows where the margins leave the bar uncovered by its children.
    DrawHelper::fillRect(painter, rect(), Qt::black);
}

// The length the background has to cover, kHeight at the least. An input's selected-channel strip
// begins its column 15 rows down, so a base of 700 rows leaves 685.
int Widget_ChBar::columnHeight() const {
    // An overview bar draws its foot a second time instead.
    if (m_Type == BAR_OVERVIEW || m_Base == nullptr) return kHeight;
    const int top = (m_Type == BAR_SELCH && m_Channel.IsInputChannel()) ? 15 : 0;
    return qMax(kHeight, m_Base->height() - top);
}

// y is where the column starts in the painter's coordinates. A thumbnail passes a negative value,
// so that the slice of background behind it lands in its own picture and joins up with the base.
void Widget_ChBar::paintBackground(QPainter& painter, int y) {
    const int rows = columnHeight();
    if (rows <= kHeight) {
        DrawHelper::drawImage(painter, QPoint(0, y), QStringLiteral(":/ChBar/cbr_bg"));
        if (m_Selected) DrawHelper::drawImage(painter, QPoint(0, y), QStringLiteral(":/ChBar/cbr_frame_selch"));
        return;
    }
    // Content taller than the pictures (a strip that scrolls): their ends
    // stay, their middles run down the whole column, so the frame does too.
    constexpr int kEnds = 40;
    const QRect column(0, y, kWidth, rows);
    (void)DrawHelper::drawImageVertical3Parts(painter, column, QStringLiteral(":/ChBar/cbr_bg"), kEnds, kEnds);
    if (m_Selected)
        (void)DrawHelper::drawImageVertical3Parts(painter, column, QStringLiteral(":/ChBar/cbr_frame_selch"), kEnds,
                                                  kEnds);
}

void Widget_ChBar::paintBase(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = true;
    if (widget == nullptr) return;
    QPainter painter(widget);
    const int h = widget->height();
    const int y0 = (m_Type == BAR_SELCH && m_Channel.IsInputChannel()) ? 15 : 0;
    paintBackground(painter, y0);
    if (m_Type == BAR_OVERVIEW) {
        // The foot gets a background of its own, starting 15 rows above the fader. A fader moved
        // to the bottom of the base thus matches the offset of -15 used in paintThumbBackground.
        paintBackground(painter, h - 15 - Widget_ModuleThumbFader::thumbnailHeight);
        (void)drawFrameSelectedBottom(painter, h);
    }
    (void)drawFrame(painter, 15, m_RoundedSide, h);
}

void Widget_ChBar::paintThumbBackground(Widget_AbstractModuleThumb& thumb, QPainter& painter) {
    // Shifts the column up by the thumbnail's position: one at row 139 draws the background from
    // -139 and so shows the rows from 139 on.
    int y = -thumb.y();
    if (thumb.tag() == MODULE_FADER)
        y = -15;
    else if (m_Type == BAR_SELCH && m_Channel.IsInputChannel())
        y = -15 - thumb.y();
    paintBackground(painter, y);
    const int h = thumb.height();
    painter.setPen(QColor("#5e5e5e"));
    DrawHelper::drawLine(painter, 11, h - 1, 86, h - 1);
    // A rounded thumbnail repeats the frame corners from its own row 0, because its picture covers
    // those drawn by paintBase.
    if (thumb.roundedCorner() != 0) (void)drawFrame(painter, 0, thumb.roundedCorner(), h);
}

// Draws the last 32 rows of the selection frame once more near the foot of an overview bar. The
// image is looked up before the selected flag is tested, so a missing image returns KERR_FAIL for
// an unselected bar too.
kerr_t Widget_ChBar::drawFrameSelectedBottom(QPainter& painter, int height) {
    QPixmap scratch;
    const QPixmap* image =
        UIWidgets::StyleCollection::getInstance().getImage(scratch, QStringLiteral(":/ChBar/cbr_frame_selch"));
    if (image == nullptr || image->isNull()) return KERR_FAIL;
    if (!m_Selected) return 0;
    const int rows = 32;
    DrawHelper::drawPixmap(painter, QPoint(0, height - 450 + image->height() - rows), *image,
                           QRect(0, image->height() - rows, image->width(), rows));
    return 0;
}

// Draws the rounded frame from the quarters of one image, one per flag: 1 top left, 2 top right, 4
// bottom left, 8 bottom right. Without flags nothing is loaded and the result is 0.
kerr_t Widget_ChBar::drawFrame(QPainter& painter, int top, unsigned flags, int height) {
    if (flags == 0) return 0;
    const QString name = QStringLiteral(":/ChBar/cbr_frame") +
                         (m_Selected ? QStringLiteral("_selected") : QStringLiteral("_normal")) +
                         QStringLiteral("_round");
    QPixmap scratch;
    const QPixmap* image = UIWidgets::StyleCollection::getInstance().getImage(scratch, name);
    if (image == nullptr || image->isNull()) return KERR_FAIL;
    // With an odd image size the right and lower quarters take the extra pixel, as they are
    // measured as the whole less the half.
    const int W = image->width(), H = image->height(), hw = W / 2, hh = H / 2, C = height;
    // An overview bar has a head and a foot with separate backgrounds, so its corners are drawn
    // for both.
    const int passes = m_Type == BAR_OVERVIEW ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // With a height of 900, kHeight of 418 and top of 15, the upper quarters start at rows 15
        // and 497, and the lower ones end at rows 900 and 482.
        const int shift = pass == 0 ? 0 : C - kHeight;
        const int topY = top + shift;
        const int bottomY = C + hh - H - (pass == 0 ? 0 : kHeight);
        if ((flags & 1) != 0) DrawHelper::drawPixmap(painter, QPoint(0, topY), *image, QRect(0, 0, hw, hh));
        // The right-hand quarters sit two pixels further right than in the image, which makes the
        // drawn frame two pixels wider than its picture.
        if ((flags & 2) != 0) DrawHelper::drawPixmap(painter, QPoint(hw + 2, topY), *image, QRect(hw, 0, W - hw, hh));
        if ((flags & 4) != 0) DrawHelper::drawPixmap(painter, QPoint(0, bottomY), *image, QRect(0, hh, hw, H - hh));
        if ((flags & 8) != 0)
            DrawHelper::drawPixmap(painter, QPoint(hw + 2, bottomY), *image, QRect(hw, hh, W - hw, H - hh));
    }
    return 0;
}

}  // namespace ORVANE
