/*
 * Builds one channel row from static widget tables and binds its buttons to addresses composed
 * from the channel's category and number. The constructor makes the row base, then the children on
 * it, and createButtons walks those children by tag to fill the slots. The buttons get their
 * parameter address and bit once, at construction, and the row itself ignores value changes. Of
 * the buttons, those for parameter groups report presses through pressedCell.
 */
#include "OrvaneGUI/Setting/Widget_RecallSafeCell.h"

#include <new>

#include <QPainter>
#include <QPixmap>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/WidgetButtonForMultiBits.h"
#include "OrvaneGUI/Setting/Widget_CellChIdPlate.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory RecallSafeCellFactory;

const char kRecallSafeRoot[] = "/Setup/RecallSafe:0/KR:0/";
// Indexed by ChCategory, so the order has to follow the enum; a swap would send a channel's
// settings to another kind's address.
const char* const kRecallSafeNodeNames[10] = {"InputChannel", "StInChannel", "FxRtnChannel", "FxBus", "Mix",
                                              "StMix",        "Matrix",      "Stereo",       "Mono",  "DCA"};
// The console channel category of each kind's ID text.
const int kRecallSafeIdCategory[10] = {
    OrvaneChInfo::CH_CAT_INPUT, OrvaneChInfo::CH_CAT_STIN,   OrvaneChInfo::CH_CAT_FX_RTN,
    OrvaneChInfo::CH_CAT_FX_BUS, OrvaneChInfo::CH_CAT_AUX,   OrvaneChInfo::CH_CAT_AUX_EXT,
    OrvaneChInfo::CH_CAT_MATRIX, OrvaneChInfo::CH_CAT_STEREO, OrvaneChInfo::CH_CAT_SUB,
    OrvaneChInfo::CH_CAT_DCA};

const UIWidgets::PABaseData kRecallSafeCellBase = {{KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kRecallSafeChIdLabel = {
    false, 0, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter, "",
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};

#define RECALLSAFE_SLOT(tag, x, w)                                                                                   \
    {RecallSafeCellFactory::WT_BASE, nullptr, tag, x, 0, w, 48, nullptr, nullptr, nullptr, false, false, false,       \
     nullptr, nullptr, &kRecallSafeCellBase, nullptr}
// Tag 1 is the ID label, tag 2 the safe-on slot and tag 3 a group column. createButtons deals out
// the bits in the order it meets the tag 3 slots, so they are listed from left to right.
const RecallSafeCellFactory::WidgetData kRecallSafeCellChildren[] = {
    {RecallSafeCellFactory::WT_LABEL, "ChID", 1, 0, 0, 100, 48, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kRecallSafeChIdLabel, nullptr},
    RECALLSAFE_SLOT(2, 100, 68),
    RECALLSAFE_SLOT(3, 169, 60),
    RECALLSAFE_SLOT(3, 229, 60),
    RECALLSAFE_SLOT(3, 289, 60),
    RECALLSAFE_SLOT(3, 349, 60),
    RECALLSAFE_SLOT(3, 409, 60),
    RECALLSAFE_SLOT(3, 469, 60),
    RECALLSAFE_SLOT(3, 529, 60),
    RECALLSAFE_SLOT(3, 589, 60),
    RECALLSAFE_SLOT(3, 649, 60),
    {}};
#undef RECALLSAFE_SLOT
const RecallSafeCellFactory::WidgetData kRecallSafeCellRows[] = {
    {RecallSafeCellFactory::WT_BASE, "CellBase", 0, 0, 0, (int)Widget_RecallSafeCell::CellWidth,
     (int)Widget_RecallSafeCell::CellSize, nullptr, nullptr, nullptr, true, false, true, nullptr, nullptr,
     &kRecallSafeCellBase, nullptr},
    {}};

// The unsigned comparison checks the whole range at once. Null tells the address maker to return
// an empty string.
const char* recallSafeNodeName(Widget_RecallSafeCell::ChCategory category) {
    return (unsigned)category < 10 ? kRecallSafeNodeNames[category] : nullptr;
}

}  // namespace

QString Widget_RecallSafeCell::makeChCategoryAddress(ChCategory category, unsigned int id) {
    const char* node = recallSafeNodeName(category);
    if (node == nullptr) return QString();
    return QStringLiteral("%1:%2/").arg(QLatin1String(node)).arg(id);
}

QString Widget_RecallSafeCell::makeRecallSafePreAddress(ChCategory category, unsigned int id) {
    // A category out of range adds nothing, which leaves the bare root.
    return QLatin1String(kRecallSafeRoot) + makeChCategoryAddress(category, id);
}

QString Widget_RecallSafeCell::makeRecallSafeAddress(ChCategory category, unsigned int id, bool withSend) {
    // Matrix with id 1 and withSend gives "/Setup/RecallSafe:0/KR:0/Matrix:1/WithSend:0".
    return makeRecallSafePreAddress(category, id) +
           (withSend ? QStringLiteral("WithSend:0") : QStringLiteral("Target:0"));
}

// The row description is copied, but its bitList is still the caller's array, which has to live as
// long as anyone reads it through row().
Widget_RecallSafeCell::Widget_RecallSafeCell(QWidget* parent, unsigned int index, const CategoryChInfo& row)
    : PATableCell(parent), m_Index(index), m_Row(row) {
    setFixedSize((int)CellWidth, (int)CellSize);
    setObjectName(QStringLiteral("Widget_RecallSafeCell"));
    RecallSafeCellFactory factory;
    UIWidgets::PAWidget* made = nullptr;
    (void)factory.create(this, kRecallSafeCellRows, &made);
    UIWidgets::PABase* cellBase = qobject_cast<UIWidgets::PABase*>(made);
    // Without a base there is nothing to hold the slots; the cell stays empty and chID() returns
    // null.
    if (cellBase == nullptr) return;
    (void)connect(cellBase, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_RecallSafeCell::paintBase);
    (void)factory.create(cellBase, kRecallSafeCellChildren);
    (void)createButtons(cellBase);
}

kerr_t Widget_RecallSafeCell::createButtons(UIWidgets::PABase* cellBase) {
    if (cellBase == nullptr) return kFail;
    UIWidgets::PALabel* label = cellBase->findChild<UIWidgets::PALabel*>(QStringLiteral("ChID"));
    // The plate is parented to the label. It stays null when the label is missing or the
    // allocation fails.
    if (label != nullptr) m_ChID = new (std::nothrow) WidgetChID(label, m_Row.category, m_Row.index);
    unsigned int column = 0;
    // The list is complete before the loop adds any button, so the new buttons are not visited as
    // slots.
    for (UIWidgets::PABase* slot : cellBase->findChildren<UIWidgets::PABase*>()) {
        if (slot->tag() == 3 && column < m_Row.bitCount) {
            // The column advances before the blank test, so a blank entry uses up its slot: a list
            // of BLANK, NAME leaves the first column empty and puts the name button in the second.
            // Slots past bitCount stay empty.
            const uint32_t bit = m_Row.bitList[column++];
            if (bit == BitPositionBLANK) continue;
            WidgetButtonForMultiBits* b = new (std::nothrow)
                WidgetButtonForMultiBits(slot, WidgetButtonForMultiBits::TYPE_RECALLSAFE_RND, 300);
            if (b == nullptr) continue;
            // Centred and then moved right by one: a 60 wide button in a 60 wide slot sits at x 1,
            // and 42 in a height of 48 gives y 3.
            b->setGeometry((slot->width() - (int)RecallButtonWidth) / 2 + 1,
                           (slot->height() - (int)RecallButtonHeight) / 2, (int)RecallButtonWidth,
                           (int)RecallButtonHeight);
            // The with-send marker is not a target bit. It selects the separate WithSend parameter
            // and bit value 1, while the other entries go to Target with their own value, 0
            // included.
            const bool withSend = bit == BitPositionWITHSEND;
            (void)b->setParameterNameWithBitPotision(makeRecallSafeAddress(m_Row.category, m_Row.index, withSend),
                                                     withSend ? 1u : bit, 0, true);
            b->setClickable(true);
            (void)connect(b, &UIWidgets::PAButton::pressed, this, &Widget_RecallSafeCell::pressedCell);
        } else if (slot->tag() == 2) {
            WidgetButtonForMultiBits* b = new (std::nothrow)
                WidgetButtonForMultiBits(slot, WidgetButtonForMultiBits::TYPE_RECALLSAFE_SAFE, 300);
            if (b == nullptr) continue;
            // The x is (68 - 38) / 2 = 15. The button is one taller than its slot, and (48 - 49) /
            // 2 truncates to 0, so it starts at the top edge.
            b->setGeometry((slot->width() - (int)SafeOnButtonWidth) / 2, (slot->height() - (int)SafeOnButtonHeight) / 2,
                           (int)SafeOnButtonWidth, (int)SafeOnButtonHeight);
            (void)b->setParameterNameWithBitPotision(
                makeRecallSafePreAddress(m_Row.category, m_Row.index) + QStringLiteral("SafeOn:0"), 1, 0, true);
            b->setClickable(true);
        }
    }
    return 0;
}

bool Widget_RecallSafeCell::evaluateParameterAddress(const UIWidgets::PAWidget&, QString&) const {
    // The row's addresses carry no macros.
    return true;
}

kerr_t Widget_RecallSafeCell::modelValueChanged(unsigned int, const ModelFramework::IModelData&) { return 0; }

void Widget_RecallSafeCell::paintBase(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    // Relies on the enum order: FxBus (3) to Mono (8) take the second background, while the input
    // kinds below and DCA above take the first.
    const bool bus = m_Row.category >= FxBus && m_Row.category <= Mono;
    UIWidgets::DrawHelper::drawBackground(painter, QRect(0, 0, widget->width(), widget->height()),
                                          UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                          bus ? ":/Setting/RecallSafe/rcs_bg_cell2" : ":/Setting/RecallSafe/rcs_bg_cell1");
}

// The identity block.

Widget_RecallSafeCell::WidgetChID::WidgetChID(QWidget* parent, ChCategory category, unsigned int id)
    : Widget_CellChIdPlate(parent, makeChCategoryAddress(category, id), 1, 48), m_Category(category), m_Id(id) {}

QString Widget_RecallSafeCell::WidgetChID::makeChIDText(ChCategory category, unsigned int id) const {
    // Must come before the table lookup, which has no check of its own.
    if ((unsigned)category >= 10) return QString();
    int c = kRecallSafeIdCategory[category];
    // Inputs past the basic count change their prefix but keep counting: with a count of 32, id 32
    // gets the extended prefix and the number 33.
    if (category == InputChannel && (int)id >= OrvaneChInfo::getInputChNum(false)) c = OrvaneChInfo::CH_CAT_INPUT_EXT;
    const QString prefix = QString::fromStdString(OrvaneChInfo::getCategoryString(c, true));
    switch (category) {
        // These kinds show the prefix alone, whatever the id.
        case StInChannel:
        case Stereo:
        case Mono: return prefix;
        // Two ids share one number: 0 and 1 give 1, 2 and 3 give 2.
        case FxRtnChannel: return prefix + QString::number(id / 2 + 1);
        case StMix: {
            // Numbering continues after the aux channels, and the id is that of the pair's first
            // channel: with 16 aux channels, id 2 reads "19/20".
            const unsigned aux = (unsigned)OrvaneChInfo::getAUXChNum(false);
            return prefix + QStringLiteral("%1/%2").arg(aux + id + 1).arg(aux + id + 2);
        }
        default: return prefix + QString::number(id + 1);
    }
}

}  // namespace ORVANE
