/*
 * Shows the effect types as a scrolling grid of buttons for one effect slot and writes the chosen
 * type's name into that slot. eventOpen must run first: it takes the slot's kind and id from the
 * options, and the button table, the parameter address and the scroll position all depend on them.
 * The buttons work on a separate working name, so a touch moves the mark before the slot changes.
 * releaseButton then copies the working name to the slot, loads the defaults and starts a delayed
 * close. Changes made elsewhere come back through modelValueChanged, which renews the working name
 * and scrolls to its row.
 */
#include "OrvaneGUI/Main/View_FxSelectType.h"

#include <new>

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Result.h"
#include "UI/GUISystem/gui_ViewCourse.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"

namespace ORVANE {

// Holds the name touched but not yet written to the slot. The buttons are bound to this address,
// and the slot's own name changes only in releaseButton.
const char View_FxSelectType::kWorkNameAddress[] = "/ConsoleStatus/GUI:0/View_FxSelectType:0/PluginName:0";

namespace fxselect {
namespace {

typedef OrvaneWidgetFactory SF;
typedef UIWidgets::PaintStateInfo SelectPaint;
typedef EffectType E;

// Stands for an empty cell, which keeps the types after it in their columns.
const E::TypeEnum N = E::TYPE_NONE;
// Rows of four; every slot offers the same grid.
const E::TypeEnum kSelectGrid[View_FxSelectType::kPositions] = {
    E::REV_HD_HALL,     E::REV_HD_ROOM,  E::REV_HD_PLATE,  N,          //
    E::REV_Q5_HALL,     E::REV_Q5_ROOM,  E::REV_Q5_PLATE,  N,          //
    E::EARLY_REF,       E::GATE_REVERB,  N,                N,          //
    E::MONO_DELAY,      E::STEREO_DELAY, E::DELAY_LCR,     E::ECHO,    //
    E::PING_PONG_DELAY, N,               N,                N,          //
    E::CHORUS,          E::FLANGE,       E::SYMPHONIC,     E::PHASER,  //
    E::DUAL_PITCH,      N,               N,                N};
// How many ids have a grid: 0 and 1 for KIND_FX, 0 to 5 for KIND_INS_FX. getPosTable answers null
// beyond that.
const unsigned kRackTables = 2;
const unsigned kInsertTables = 6;

const UIWidgets::ButtonStateData kSelectKnob = {KVariant(0), 0, nullptr, nullptr, nullptr, SelectPaint::IMAGE_TYPE_COLOR,
                                        "#5a5a5a", "#7a7a7a"};
const SF::ScrollBarData kSelectScrollBar = {
    nullptr,
    Qt::Vertical,
    {KVariant(0), SelectPaint::IMAGE_TYPE_COLOR, "transparent"},
    {KVariant(0), SelectPaint::IMAGE_TYPE_COLOR, "#1c1c1c"},
    -1,
    0,
    false,
    1.0f,
    kSelectKnob,
    0,
};
const UIWidgets::PAScrollAreaData kSelectArea = {Qt::Vertical, 54, UIWidgets::PAScrollArea::AdjustAnimation};
const UIWidgets::PABaseData kSelectContents = {{KVariant(0), SelectPaint::IMAGE_TYPE_NONE, nullptr}};
// The constructor looks these widgets up by the names given here, so the two must change together.
// The place given to "BaseContents" is only a starting one, as the constructor moves it into the
// scroll area. The empty entry ends the table.
const SF::WidgetData kSelectRows[] = {
    {SF::WT_SCROLL_AREA, "ScrollArea", 0, 34, 72, 725, 346, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kSelectArea, nullptr},
    {SF::WT_SCROLL_BAR, "ScrollBar", 0, 762, 72, 23, 346, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kSelectScrollBar, nullptr},
    {SF::WT_BASE, "BaseContents", 0, 34, 440, 725, 346, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kSelectContents, nullptr},
    {}};

// "#FX" is a placeholder that evaluateParameterAddress replaces with the node of the slot being
// edited.
const char kSelectPluginAddress[] = "/FX/#FX/Param:0/PluginName:0";

}  // namespace
}  // namespace fxselect

using namespace fxselect;

// Builds what outlives a single opening: frame, scroll area, scroll bar and shades. The type
// buttons depend on the slot and are made in eventOpen. Until then the kind is 5, outside the 0 to
// 3 that eventOpen accepts, and calcEffectTypeToRow answers row 0 for it.
View_FxSelectType::View_FxSelectType(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent),
      m_fxKind((EffectType::KindEnum)5),
      m_chInfo(OrvaneChInfo::INVALID_DATA) {
    // The view filters its own events too, so that eventFilter sees presses on its bare
    // background.
    installEventFilter(this);
    const UIWidgets::ViewLayer& layer = getGUISystem().viewLayer(info.layerName());
    if (!layer.isNull()) {
        setFixedSize(layer.rect().size());
        move(layer.rect().topLeft());
    }
    (void)m_fxModelAccess.initialize(modelDataCollection());
    setObjectName(QStringLiteral("View_FxSelectType"));
    (void)setTitle(QStringLiteral(":/FX/FX_ttl_type"));
    (void)setHeaderButtonType(HEADER_BUTTON_CLOSE);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kSelectRows);
    // Any of these lookups may give null, so the rest of the class tests the pointers before use.
    m_scrollArea = findChild<UIWidgets::PAScrollArea*>(QStringLiteral("ScrollArea"));
    m_contents = findChild<UIWidgets::PAWidget*>(QStringLiteral("BaseContents"));
    m_scrollBar = findChild<Widget_ScrollBar*>(QStringLiteral("ScrollBar"));
    if (m_scrollArea != nullptr && m_contents != nullptr) {
        // The contents start at the size of the visible area; eventOpen makes them taller when the
        // list has to scroll.
        m_contents->setGeometry(QRect(QPoint(0, 0), m_scrollArea->size()));
        (void)m_scrollArea->setContentWidget(m_contents);
        m_scrollArea->setFocusPolicy(Qt::ClickFocus);
        m_scrollArea->installEventFilter(this);
    }
    if (m_scrollBar != nullptr) m_scrollBar->installEventFilter(this);
    (void)createBGBase(QRect(15, 72, 770, 12), ":/FX/FX_list_shade_top");
    (void)createBGBase(QRect(40, 409, 719, 9), ":/FX/FX_list_shade_bottom");
    setParameterName(QString::fromLatin1(kSelectedCh), SLOT_SELECTED_CHANNEL, false);
    // The address still holds "#FX" at this point. eventOpen refreshes the addresses once the kind
    // and id are known.
    setParameterName(QString::fromLatin1(kSelectPluginAddress), SLOT_PLUGIN_NAME, false);
    setParameterName(QString::fromLatin1(kWorkNameAddress), SLOT_WORK_NAME, false);
}

// The buttons are deleted here and not left to the base class, which would delete its children
// only after the arrays they were built from had gone.
View_FxSelectType::~View_FxSelectType() {
    if (m_scrollBar != nullptr) m_scrollBar->removeEventFilter(this);
    if (m_scrollArea != nullptr) m_scrollArea->removeEventFilter(this);
    removeEventFilter(this);
    destroy_Widgets();
    (void)m_fxModelAccess.release();
}

// Makes a picture laid over the view's edge, owned by the view as its parent. Returns null when
// there is no memory for it.
UIWidgets::PABase* View_FxSelectType::createBGBase(const QRect& rect, const char* image) {
    auto* base = new (std::nothrow) UIWidgets::PABase(this);
    if (base == nullptr) return nullptr;
    (void)base->addState(KVariant(0), SelectPaint::IMAGE_TYPE_PIXMAP, image);
    base->setGeometry(rect);
    // The shades overlap the list, so touches have to pass through them to the buttons below.
    base->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    base->setClickable(false);
    base->show();
    return base;
}

// Null means that no such slot exists, and callers rely on it: no buttons are made and no type is
// enabled. The index matters only for KIND_FX and KIND_INS_FX, since FX1 and FX2 name one slot
// each.
const EffectType::TypeEnum* View_FxSelectType::getPosTable(EffectType::KindEnum kind, unsigned index) const {
    switch (kind) {
    case EffectType::KIND_FX1:
    case EffectType::KIND_FX2: return kSelectGrid;
    case EffectType::KIND_FX: return index < kRackTables ? kSelectGrid : nullptr;
    case EffectType::KIND_INS_FX: return index < kInsertTables ? kSelectGrid : nullptr;
    default: return nullptr;
    }
}

// Gives the type's cell counted along the rows, or -1 when the slot has no table, the type is out
// of range or the grid does not offer it.
int View_FxSelectType::getPosSerial(EffectType::KindEnum kind, EffectType::TypeEnum type, unsigned index) const {
    const EffectType::TypeEnum* table = getPosTable(kind, index);
    if (table == nullptr || type < 0 || type >= EffectType::TYPE_NUM) return -1;
    for (unsigned i = 0; i < kPositions; ++i)
        if (table[i] == type) return (int)i;
    return -1;
}

unsigned View_FxSelectType::calcEffectTypeToRow(EffectType::TypeEnum type) const {
    // Catches the kind set by the constructor, before any slot has been chosen.
    if ((unsigned)m_fxKind > 3) return 0;
    const int position = getPosSerial(m_fxKind, type, m_fxId);
    // A type without a cell counts as row 0, so the list then shows its top.
    return position < 0 ? 0 : (unsigned)position / kColumns;
}

// The last filled cell decides the height, and gaps before it do not shorten the list. DUAL_PITCH
// is cell 24, so with four columns the grid has 1 + 24 / 4 = 7 rows. Without a table or scroll
// area the answer is 1.
unsigned View_FxSelectType::getMaxRow() const {
    const EffectType::TypeEnum* table = getPosTable(m_fxKind, m_fxId);
    if (m_scrollArea == nullptr || table == nullptr) return 1;
    unsigned last = 0;
    for (unsigned i = 0; i < kPositions; ++i)
        if (table[i] != EffectType::TYPE_NONE) last = i;
    return 1 + last / kColumns;
}

// Counts whole rows only; a row that is partly cut off at the bottom is not included.
unsigned View_FxSelectType::visibleRows() const {
    return m_scrollArea != nullptr ? (unsigned)(m_scrollArea->height() / kButtonHeight) : 0;
}

bool View_FxSelectType::needScroll() const { return visibleRows() < getMaxRow(); }

bool View_FxSelectType::isEnableFxType(EffectType::KindEnum kind, EffectType::TypeEnum type, unsigned index) const {
    // Every type may go into every slot that has a table.
    return type >= 0 && type < EffectType::TYPE_NUM && getPosTable(kind, index) != nullptr;
}

// Completes the plugin address after the base class has done its part. Insert slot 2 turns
// "/FX/#FX/Param:0/PluginName:0" into "/FX/InsFX:2/Param:0/PluginName:0". Addresses without the
// placeholder keep the base class's answer.
bool View_FxSelectType::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    bool answer = View_AbstractIncoming::evaluateParameterAddress(widget, address);
    static const QString macro = QStringLiteral("#FX");
    if (!address.contains(macro)) return answer;
    QString node;
    switch (m_fxKind) {
    case EffectType::KIND_FX1:
    // FX1 and FX2 are addressed by the kind's own number, the other kinds by the id from the
    // options. releaseButton picks its slot by the same rule, so the two must be changed together.
    case EffectType::KIND_FX2: node = QStringLiteral("FX:%1").arg((unsigned)m_fxKind); break;
    case EffectType::KIND_INS_FX: node = QStringLiteral("InsFX:%1").arg(m_fxId); break;
    case EffectType::KIND_FX: node = QStringLiteral("FX:%1").arg(m_fxId); break;
    default: return answer;
    }
    address.replace(macro, node);
    return true;
}

// Can be called at any time, also when nothing has been built. The buttons go before the arrays
// that hold their names and data.
void View_FxSelectType::destroy_Widgets() {
    if (m_contents != nullptr) {
        // findChildren returns a list of its own, so deleting buttons does not disturb the loop.
        // The tag test spares any button that is not a type key.
        for (UIWidgets::PAButton* b : m_contents->findChildren<UIWidgets::PAButton*>())
            if (b->tag() >= kTagBase) delete b;
    }
    m_table.reset();
    m_buttonData.reset();
    m_names.reset();
}

// Fills three arrays that must live as long as the buttons: the names, the button data pointing to
// them, and the widget table pointing to both. If one allocation fails, all are released and no
// buttons are made.
kerr_t View_FxSelectType::generate_factoryTable() {
    // One entry more than there are types, so the closing empty entry fits even if every type has
    // a cell.
    m_table.reset(new (std::nothrow) OrvaneWidgetFactory::WidgetData[EffectType::TYPE_NUM + 1]);
    m_buttonData.reset(new (std::nothrow) UIWidgets::PAButtonData[EffectType::TYPE_NUM]);
    m_names.reset(new (std::nothrow) std::string[EffectType::TYPE_NUM]);
    if (!m_table || !m_buttonData || !m_names) {
        destroy_Widgets();
        return kFail;
    }
    unsigned row = 0;
    for (int t = 0; t < EffectType::TYPE_NUM; ++t) {
        const auto type = (EffectType::TypeEnum)t;
        m_names[t] = EffectType::getInternalEffectName(type).toStdString();
        // This pointer stays good because the string is not changed again until destroy_Widgets
        // frees the array.
        const char* name = m_names[t].c_str();
        // The second state carries the type's internal name, which is what a touch puts into the
        // working name. Its length is counted with the closing zero, as in effectTypeToWork.
        m_buttonData[t] = UIWidgets::PAButtonData{
            UIWidgets::PAButton::Select,
            true,
            "",
            kCentred,
            2,
            {{KVariant(-1), 13, "white", nullptr, nullptr, SelectPaint::IMAGE_TYPE_NONE, nullptr, nullptr},
             {KVariant(name, (unsigned)m_names[t].size() + 1), 13, "white", nullptr, nullptr,
              SelectPaint::IMAGE_TYPE_NONE, nullptr, nullptr}},
            kScrollWaitMs};
        const int position = getPosSerial(m_fxKind, type, m_fxId);
        // Types the grid does not offer take no table row, so row may fall behind t. The names and
        // button data stay indexed by type.
        if (position < 0) continue;
        // The tag carries the type, from which typeOfButton recovers it. The cell gives the place:
        // with four columns, position 5 is column 1 of row 1, so x is kButtonWidth + 58 and y is
        // kButtonHeight + 15.
        m_table[row++] = OrvaneWidgetFactory::WidgetData{OrvaneWidgetFactory::WT_BUTTON,
                                                         name,
                                                         kTagBase + (unsigned)t,
                                                         (position % (int)kColumns) * kButtonWidth + 58,
                                                         (position / (int)kColumns) * kButtonHeight + 15,
                                                         kButtonWidth,
                                                         kButtonHeight,
                                                         kWorkNameAddress,
                                                         nullptr,
                                                         nullptr,
                                                         true,
                                                         false,
                                                         false,
                                                         nullptr,
                                                         nullptr,
                                                         &m_buttonData[t],
                                                         nullptr};
    }
    m_table[row] = OrvaneWidgetFactory::WidgetData{};
    return 0;
}

// Applies isEnableFxType to the keys just built, recovering each type from its tag.
kerr_t View_FxSelectType::setEffectTypeByFXType() {
    if (m_contents == nullptr) return kFail;
    for (UIWidgets::PAButton* b : m_contents->findChildren<UIWidgets::PAButton*>())
        if (b->tag() >= kTagBase)
            b->setEnabled(isEnableFxType(m_fxKind, (EffectType::TypeEnum)(b->tag() - kTagBase), m_fxId));
    return 0;
}

// Blocks touches without disabling the keys. paintButton dims disabled ones, so the grid keeps its
// look while the view waits to close.
void View_FxSelectType::setEnableFxTypes(bool enable) {
    for (UIWidgets::PAButton* b : findChildren<UIWidgets::PAButton*>())
        if (b->tag() >= kTagBase) b->setClickable(enable);
}

// Reads the name the slot really has, not the working name, so scrolling follows the slot.
EffectType::TypeEnum View_FxSelectType::slotType() const {
    if (modelData(SLOT_PLUGIN_NAME) == nullptr) return EffectType::TYPE_NONE;
    return EffectType::getEffectType(modelValueText(SLOT_PLUGIN_NAME));
}

// Copies the slot's name over the working name, which also drops a choice not yet written. Fails
// when either address has no model data.
kerr_t View_FxSelectType::effectTypeToWork() {
    if (modelData(SLOT_PLUGIN_NAME) == nullptr || modelData(SLOT_WORK_NAME) == nullptr) return kFail;
    const QByteArray name = modelValueText(SLOT_PLUGIN_NAME).toLatin1();
    // The size includes the closing zero that QByteArray keeps after its data.
    return setModelValue(KVariant(name.constData(), (unsigned)name.size() + 1), SLOT_WORK_NAME);
}

// Sets the view up afresh for one slot: old buttons go, the options are checked, the base view
// opens, then the grid is built and scrolled to the slot's type.
kerr_t View_FxSelectType::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    destroy_Widgets();
    // The options first: a refused open must not slide the view in.
    bool ok = false;
    const QVariant kindOption = options.value(QStringLiteral("_FxKind"));
    const unsigned kind = kindOption.toUInt(&ok);
    // The kind is cast to the enum below, so anything that is missing, not a number or above 3 is
    // refused here.
    if (!kindOption.isValid() || !ok || kind > 3) return UIWidgets::ERR_CORRUPTED_DATA;
    // Kind and id must be stored before the table is generated and the addresses are refreshed,
    // because both steps read them.
    m_fxKind = (EffectType::KindEnum)kind;
    const QVariant idOption = options.value(QStringLiteral("_FxId"));
    if (!idOption.isValid()) return UIWidgets::ERR_CORRUPTED_DATA;
    // The range is not tested here. An id beyond the slot tables gets no grid from getPosTable,
    // and so no buttons.
    m_fxId = idOption.toUInt();
    const QVariant channel = options.value(QStringLiteral("_ChInfo"));
    if (!channel.isValid()) return UIWidgets::ERR_CORRUPTED_DATA;
    m_chInfo = channel.value<OrvaneChInfo>();
    if (!m_chInfo.isValid()) return UIWidgets::ERR_CORRUPTED_DATA;
    const kerr_t r = View_AbstractIncoming::eventOpen(rect, options);
    if (r < 0) return r;

    // Decides the rest of the layout: a list that fits gets no bar, no scrolling and no touch
    // delay.
    const bool scrolls = needScroll();
    const unsigned wait = scrolls ? kScrollWaitMs : 0;
    if (m_scrollArea != nullptr && m_contents != nullptr) {
        m_scrollArea->setClickable(scrolls);
        // A scrolling list is as tall as its rows plus 69 pixels, which covers the 15 above the
        // first row and leaves 54 below the last.
        m_contents->resize(m_scrollArea->width(),
                           scrolls ? (int)getMaxRow() * kButtonHeight + 69 : m_scrollArea->height());
        (void)m_scrollArea->setContentWidget(m_contents);
    }
    if (m_scrollBar != nullptr) {
        (void)m_scrollBar->setBuddy(scrolls ? m_scrollArea : nullptr);
        m_scrollBar->setVisible(scrolls);
        // The knob is sized last, after the contents have their new height and the bar knows its
        // scroll area.
        if (scrolls) m_scrollBar->updateKnobSize();
    }
    // If the table could not be made, the view still opens, with an empty list.
    if (m_contents != nullptr && generate_factoryTable() == 0) {
        OrvaneWidgetFactory factory;
        (void)factory.create(m_contents, m_table.get());
        for (UIWidgets::PAButton* b : m_contents->findChildren<UIWidgets::PAButton*>()) {
            if (b->tag() < kTagBase) continue;
            (void)b->setScrollWaitTime(wait);
            // These connections end when destroy_Widgets deletes the button, so opening the view
            // again does not double them.
            connect(b, &UIWidgets::PAButton::released, this, &View_FxSelectType::releaseButton);
            connect(b, &PAWidget::delegatePaintEvent, this, &View_FxSelectType::paintButton);
            b->show();
        }
        (void)setEffectTypeByFXType();
    }
    (void)refreshAddress(true);
    (void)effectTypeToWork();
    if (m_scrollArea != nullptr) {
        // This needs the refreshed address: before that the plugin name could not be read for the
        // new slot.
        const unsigned row = calcEffectTypeToRow(slotType());
        // Rows that are visible without scrolling leave the list at its top. A later row is placed
        // with its upper edge 162 pixels below the top of the area, so that some of the rows
        // before it stay in view.
        m_scrollArea->setOffsetValue(row < visibleRows() ? 0 : (int)row * kButtonHeight - 162);
    }
    return r;
}

// The buttons belong to one opening only; the next eventOpen builds its own for whatever slot it
// is given.
kerr_t View_FxSelectType::eventClosed() {
    destroy_Widgets();
    return View_AbstractIncoming::eventClosed();
}

// Asks for this view to be closed by event. A channel change calls it directly, while a choice or
// a recall goes through the timer.
void View_FxSelectType::delayClose() {
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerIncoming"), QStringLiteral("View_FxSelectType"),
                                            true);
}

// The touched key has already set the working name; this step makes it the slot's type. The view
// closes afterwards, whether or not anything was written.
void View_FxSelectType::releaseButton(UIWidgets::PAButton*) {
    if (modelData(SLOT_PLUGIN_NAME) != nullptr && modelData(SLOT_WORK_NAME) != nullptr) {
        const QString work = modelValueText(SLOT_WORK_NAME);
        // Choosing the type the slot already has writes nothing, so its parameters are not reset
        // to the defaults.
        if (work != modelValueText(SLOT_PLUGIN_NAME)) {
            const QByteArray name = work.toLatin1();
            // The defaults are loaded only after the name has been accepted; a refused write
            // leaves the parameters alone.
            if (setModelValue(KVariant(name.constData(), (unsigned)name.size() + 1), SLOT_PLUGIN_NAME) >= 0) {
                // The defaults go into the slot whose name was written, the
                // one "#FX" names (not the channel's own id).
                const bool insert = m_fxKind == EffectType::KIND_INS_FX;
                const unsigned slot =
                    m_fxKind == EffectType::KIND_FX1 || m_fxKind == EffectType::KIND_FX2 ? (unsigned)m_fxKind : m_fxId;
                (void)m_fxModelAccess.changeFxId(insert, slot, true);
            }
        }
    }
    // Touches are blocked before the delay starts, so a second choice cannot be made while the
    // view is about to close.
    setEnableFxTypes(false);
    // The view is the timer's context object, so the call is dropped if the view is destroyed
    // first.
    QTimer::singleShot(kCloseDelayMs, this, &View_FxSelectType::delayClose);
}

// Reverses the tag given in generate_factoryTable. Tags outside the type range give TYPE_NONE.
EffectType::TypeEnum View_FxSelectType::typeOfButton(const UIWidgets::PAButton& button) const {
    return button.tag() >= kTagBase && button.tag() < kTagBase + EffectType::TYPE_NUM
               ? (EffectType::TypeEnum)(button.tag() - kTagBase)
               : EffectType::TYPE_NONE;
}

// Compares the key's type with the name at the key's own address, which is the working name. The
// mark therefore moves with the touch, before releaseButton changes the slot.
bool View_FxSelectType::isMarked(const UIWidgets::PAButton& button) const {
    const EffectType::TypeEnum own = typeOfButton(button);
    return own != EffectType::TYPE_NONE && button.modelData(0) != nullptr &&
           EffectType::getEffectType(button.modelValueText(0)) == own;
}

// Draws the whole key: icon above, name below, and a frame when marked. For a widget that is no
// button it clears returnConsumed and draws nothing.
void View_FxSelectType::paintButton(PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    auto* button = qobject_cast<UIWidgets::PAButton*>(widget);
    if (button == nullptr) {
        returnConsumed = false;
        return;
    }
    const EffectType::TypeEnum type = typeOfButton(*button);
    QPainter p(button);
    // Set before any drawing, so icon, name and frame of a disabled key are all dimmed together.
    if (!button->isEnabled()) p.setOpacity(0.3);
    SelectPaint icon;
    icon.fontId = 13;
    icon.imageType = SelectPaint::IMAGE_TYPE_PIXMAP;
    // Two pictures are given for each type, the second for the time the key is being handled.
    icon.background = EffectType::getEffectIconImage(type, false);
    icon.handledBackground = EffectType::getEffectIconImage(type, true);
    (void)UIWidgets::DrawHelper::drawButton(p, button->rect().adjusted(28, 0, -28, -42), kCentred, QString(), icon,
                                            button->isHandled());
    // The name gets the strip from 65 pixels down, and may overlap the lower edge of the icon's
    // area.
    const QRect nameRect(0, 65, button->width(), button->height() - 65);
    const QString name = EffectType::getEffectName(type);
    const unsigned flags = Qt::AlignHCenter | Qt::AlignTop;
    if (isMarked(*button)) {
        (void)UIWidgets::DrawHelper::drawText(p, nameRect, name, 11, QColor(QStringLiteral("white")), flags);
        // The mark goes round the whole key, on it.
        (void)UIWidgets::DrawHelper::drawImage9Parts(p, button->rect(), QString::fromLatin1(EffectType::pSelectedBar),
                                                     EffectType::SelectedFrameBorder, EffectType::SelectedFrameBorder,
                                                     EffectType::SelectedFrameBorder, EffectType::SelectedFrameBorder);
    } else {
        (void)UIWidgets::DrawHelper::drawText(p, nameRect, name, 10, QColor(QStringLiteral("#bebebe")), flags);
    }
}

// Follows changes made outside the view. A new selected channel ends it, and a new plugin name is
// taken over as the working name and brought into view.
kerr_t View_FxSelectType::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractIncoming::modelValueChanged(slot, data);
    if (slot == SLOT_SELECTED_CHANNEL) {
        // A hidden view has nothing to close, so a channel change does not concern it.
        if (!isVisible()) return r;
        // The choice was meant for the former channel, so touches stop at once and the close is
        // requested without the usual delay.
        setEnableFxTypes(false);
        delayClose();
    } else if (slot == SLOT_PLUGIN_NAME) {
        (void)effectTypeToWork();
        if (m_scrollArea != nullptr) {
            const int top = (int)calcEffectTypeToRow(slotType()) * kButtonHeight;
            const int offset = m_scrollArea->offsetValue();
            // Moves the list only if the row is not wholly inside a window of three rows. From
            // offset 0, row 2 ends exactly at the lower edge and nothing moves, while row 3 ends
            // one row beyond it and the list scrolls. A row already in view does not jump under
            // the finger.
            if (top < offset || offset + 3 * kButtonHeight < top + kButtonHeight)
                m_scrollArea->setOffsetValue(top - 162);
        }
        // Keys are painted from the working name, which may just have changed.
        update();
    }
    return r;
}

// After a recall the grid first takes over the recalled name, then closes after the same delay as
// a choice, with touches blocked meanwhile.
kerr_t View_FxSelectType::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractIncoming::eventNotification(options);
    if (options.value(QStringLiteral("_NotificationType")).toString() == QLatin1String("_Recalled")) {
        (void)effectTypeToWork();
        setEnableFxTypes(false);
        QTimer::singleShot(kCloseDelayMs, this, &View_FxSelectType::delayClose);
    }
    return r;
}

// A press on the background, the list or the scroll bar gives the focus to the scroll area. The
// event is not used up and goes on to the base class.
bool View_FxSelectType::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == this || watched == m_scrollArea || watched == m_scrollBar) && m_scrollArea != nullptr)
        m_scrollArea->setFocus(Qt::OtherFocusReason);
    return View_AbstractIncoming::eventFilter(watched, event);
}

// Fails without a scroll area or while another view is the focused one, and then leaves the focus
// where it is.
kerr_t View_FxSelectType::setDefaultFocus() {
    if (m_scrollArea == nullptr || !isCurrentFocusedView()) return kFail;
    m_scrollArea->setFocus(Qt::OtherFocusReason);
    return 0;
}

}  // namespace ORVANE
