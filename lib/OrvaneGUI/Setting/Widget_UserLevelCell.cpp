/*
 * Builds a permission row, either for a channel or for a general setting, and binds its buttons to
 * bits of one user's parameters. Each constructor creates a base widget from one table and fills
 * it with labels and empty places from a second. The create functions then walk the places by tag
 * and pair them in order with the row's bitList, putting a button into each place that has a
 * usable bit. The static address functions supply the channel parameters, while a general row
 * brings its own address format. Button presses are passed on through the single signal
 * pressedCell.
 */
#include "OrvaneGUI/Setting/Widget_UserLevelCell.h"

#include <new>

#include <QPainter>
#include <QPixmap>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/WidgetButtonForMultiBits.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory UserLevelCellFactory;
typedef Widget_UserLevelCell ULC;

const char kUserLevelCellRoot[] = "/Security/UserAccount:0/KR:0/UserLevel:%0/";
const char kUserLevelCellText[] = "#dfdfdf";
// In the order of ChCategory, as is the category table below: both are indexed by the enum value,
// so a new category needs an entry at the same position in each, and the limit of 9 in the range
// checks has to follow.
const char* const kUserLevelCellNodes[9] = {"InputChannel", "StInChannel", "FxRtnChannel", "Mix", "StMix",
                                            "Matrix",       "Stereo",      "Mono",         "DCA"};
// The console channel category of each row kind's ID text.
const int kUserLevelCellIdCategory[9] = {
    OrvaneChInfo::CH_CAT_INPUT,  OrvaneChInfo::CH_CAT_STIN,   OrvaneChInfo::CH_CAT_FX_RTN,
    OrvaneChInfo::CH_CAT_AUX,    OrvaneChInfo::CH_CAT_AUX_EXT, OrvaneChInfo::CH_CAT_MATRIX,
    OrvaneChInfo::CH_CAT_STEREO, OrvaneChInfo::CH_CAT_SUB,    OrvaneChInfo::CH_CAT_DCA};
// The union of the nine Target bits, 0x1 (NAME) to 0x100 (OTHER). The markers 0x4000 and 0x8000
// lie outside it, and that is how setParameterNameForAll leaves them out.
const uint32_t kUserLevelCellPermissionBits = 0x1FF;

const UIWidgets::PABaseData kUserLevelCellPlace = {{KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PABaseData kUserLevelCellBase = {
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "darkGreen"}};
const UIWidgets::PALabelData kUserLevelCellChId = {
    false, 0, kUserLevelCellText, Qt::AlignLeft | Qt::AlignVCenter, "",
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kUserLevelCellTitle = {
    false, 13, kUserLevelCellText, Qt::AlignLeft | Qt::AlignVCenter, "",
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};

// An empty holder 48 high for one button. Tag 2 marks the place of the row ALL button and tag 3 a
// permission column; the create functions tell places apart by these tags alone.
#define USERLEVELCELL_PLACE(tag, x, w)                                                                              \
    {UserLevelCellFactory::WT_BASE, nullptr, tag, x, 0, w, 48, nullptr, nullptr, nullptr, false, false, false,       \
     nullptr, nullptr, &kUserLevelCellPlace, nullptr}
// The ID label takes x 0 to 100, the ALL place 100 to 168, and eight permission columns of 68
// follow, ending at 712 in a cell 713 wide. A ninth bitList entry would get no button of its own,
// though the ALL button would still take it in.
const UserLevelCellFactory::WidgetData kUserLevelCellChannelRows[] = {
    {UserLevelCellFactory::WT_LABEL, "ChID", 1, 0, 0, 100, 48, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kUserLevelCellChId, nullptr},
    USERLEVELCELL_PLACE(2, 100, 68),
    USERLEVELCELL_PLACE(3, 168, 68),
    USERLEVELCELL_PLACE(3, 236, 68),
    USERLEVELCELL_PLACE(3, 304, 68),
    USERLEVELCELL_PLACE(3, 372, 68),
    USERLEVELCELL_PLACE(3, 440, 68),
    USERLEVELCELL_PLACE(3, 508, 68),
    USERLEVELCELL_PLACE(3, 576, 68),
    USERLEVELCELL_PLACE(3, 644, 68),
    {}};
// The two titles take x 0 to 185 and 185 to 504, and the button place ends at 575 in a cell 576
// wide. With one place of tag 3, only the first bitList entry can get a button.
const UserLevelCellFactory::WidgetData kUserLevelCellGeneralRows[] = {
    USERLEVELCELL_PLACE(3, 504, 71),
    {UserLevelCellFactory::WT_LABEL, "LabelCategory", 4, 0, 0, 185, 48, nullptr, nullptr, nullptr, false, false,
     false, nullptr, nullptr, &kUserLevelCellTitle, nullptr},
    {UserLevelCellFactory::WT_LABEL, "LabelParameterName", 5, 185, 0, 319, 48, nullptr, nullptr, nullptr, false,
     false, false, nullptr, nullptr, &kUserLevelCellTitle, nullptr},
    {}};
#undef USERLEVELCELL_PLACE
const UserLevelCellFactory::WidgetData kUserLevelCellChannelBase[] = {
    {UserLevelCellFactory::WT_BASE, "CellBase", 0, 0, 0, (int)ULC::CellWidth, (int)ULC::CellSize, nullptr, nullptr,
     nullptr, true, false, true, nullptr, nullptr, &kUserLevelCellBase, nullptr},
    {}};
const UserLevelCellFactory::WidgetData kUserLevelCellGeneralBase[] = {
    {UserLevelCellFactory::WT_BASE, "CellBase", 0, 0, 0, (int)ULC::CellWidthGeneral, (int)ULC::CellSize, nullptr,
     nullptr, nullptr, true, false, true, nullptr, nullptr, &kUserLevelCellBase, nullptr},
    {}};

// The unsigned comparison rejects a value above 8 before it can index the table; callers get null
// instead.
const char* userLevelCellNode(ULC::ChCategory category) {
    return (unsigned)category < 9 ? kUserLevelCellNodes[category] : nullptr;
}

// Returns the widget that create reports through its third argument, or null if there is none or
// it is not a PABase. Both constructors test for null and then leave the row without content.
UIWidgets::PABase* userLevelCellBuildBase(ULC* cell, const UserLevelCellFactory::WidgetData* row) {
    UserLevelCellFactory factory;
    UIWidgets::PAWidget* made = nullptr;
    (void)factory.create(cell, row, &made);
    return qobject_cast<UIWidgets::PABase*>(made);
}

}  // namespace

const char Widget_UserLevelCell::pBackgroudColor[] = "#242424";

QString Widget_UserLevelCell::makeChCategoryAddress(ChCategory category, unsigned int index) {
    const char* node = userLevelCellNode(category);
    // An unknown category adds nothing, so the pre-address then ends after the user level part.
    if (node == nullptr) return QString();
    return QStringLiteral("%1:%2/").arg(QLatin1String(node)).arg(index);
}

QString Widget_UserLevelCell::makeUserLevelPreAddress(unsigned int user, ChCategory category, unsigned int index) {
    return QString::fromLatin1(kUserLevelCellRoot).replace(QLatin1String("%0"), QString::number(user)) +
           makeChCategoryAddress(category, index);
}

// User 2, StInChannel, index 4 with withSend gives
// "/Security/UserAccount:0/KR:0/UserLevel:2/StInChannel:4/WithSend:0".
QString Widget_UserLevelCell::makeUserLevelAddress(unsigned int user, ChCategory category, unsigned int index,
                                                   bool withSend) {
    return makeUserLevelPreAddress(user, category, index) +
           (withSend ? QStringLiteral("WithSend:0") : QStringLiteral("Target:0"));
}

// The info struct is copied, but its bitList still points to the caller's array. That array must
// stay valid for as long as createChannelButtons or setParameterNameForAll may be called on the
// row.
Widget_UserLevelCell::Widget_UserLevelCell(QWidget* parent, unsigned int user, unsigned int row,
                                           const CategoryChInfo& info)
    : PATableCell(parent), m_ChInfo(info), m_Row(row), m_IsGeneral(false) {
    setFixedSize((int)CellWidth, (int)CellSize);
    setObjectName(QStringLiteral("Widget_UserLevelCell"));
    UIWidgets::PABase* cellBase = userLevelCellBuildBase(this, kUserLevelCellChannelBase);
    if (cellBase == nullptr) return;
    (void)connect(cellBase, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_UserLevelCell::paintBase);
    UserLevelCellFactory factory;
    (void)factory.create(cellBase, kUserLevelCellChannelRows);
    (void)createChannelButtons(user, cellBase);
}

Widget_UserLevelCell::Widget_UserLevelCell(QWidget* parent, unsigned int user, unsigned int row,
                                           const GeneralInfo& info)
    : PATableCell(parent), m_GeneralInfo(info), m_Row(row), m_IsGeneral(true) {
    setFixedSize((int)CellWidthGeneral, (int)CellSize);
    setObjectName(QStringLiteral("Widget_UserLevelCell"));
    UIWidgets::PABase* cellBase = userLevelCellBuildBase(this, kUserLevelCellGeneralBase);
    if (cellBase == nullptr) return;
    (void)connect(cellBase, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_UserLevelCell::paintBase);
    UserLevelCellFactory factory;
    (void)factory.create(cellBase, kUserLevelCellGeneralRows);
    // The labels have to be looked up before createGeneralButton runs, because it writes the
    // titles through these two pointers and skips a null one.
    m_LabelCategory = cellBase->findChild<UIWidgets::PALabel*>(QStringLiteral("LabelCategory"));
    m_LabelParameterName = cellBase->findChild<UIWidgets::PALabel*>(QStringLiteral("LabelParameterName"));
    (void)createGeneralButton(user, cellBase);
}

Widget_UserLevelCell::~Widget_UserLevelCell() = default;

kerr_t Widget_UserLevelCell::createChannelButtons(unsigned int user, UIWidgets::PABase* cellBase) {
    if (cellBase == nullptr) return kFail;
    const ChCategory category = (ChCategory)m_ChInfo.category;
    UIWidgets::PALabel* label = cellBase->findChild<UIWidgets::PALabel*>(QStringLiteral("ChID"));
    // The block is a child of the label, so Qt deletes it along with the label; m_ChID is only a
    // reference to it.
    if (label != nullptr) m_ChID = new (std::nothrow) WidgetChID(label, category, m_ChInfo.index, false);
    unsigned int column = 0;
    // Only direct children are visited, which keeps widgets nested inside the places out of the
    // walk. Columns are paired with bitList in the order of this list, so the order of the entries
    // in the row table matters.
    for (UIWidgets::PABase* place : cellBase->findChildren<UIWidgets::PABase*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (place->tag() == 3) {
            if (column >= m_ChInfo.bitCount || m_ChInfo.bitList == nullptr) continue;
            // The column is counted before the blank test, so a blank entry uses up its place and
            // later bits keep their position. A list of 0x1, 0x8000, 0x4 puts buttons at x 168 and
            // 304 and leaves 236 empty.
            const uint32_t bit = m_ChInfo.bitList[column++];
            if (bit == BitPositionBLANK) continue;
            WidgetButtonForMultiBits* b = new (std::nothrow)
                WidgetButtonForMultiBits(place, WidgetButtonForMultiBits::TYPE_USERLEVEL_RND, 300);
            if (b == nullptr) continue;
            b->setGeometry(1, 3, (int)RecallButtonWidth, (int)RecallButtonHeight);
            // The marker 0x4000 only selects the other parameter: such a column is bound to bit 1
            // of "WithSend:0", any other to its own bit of "Target:0".
            const bool withSend = bit == BitPositionWITHSEND;
            (void)b->setParameterNameWithBitPotision(makeUserLevelAddress(user, category, m_ChInfo.index, withSend),
                                                     withSend ? 1u : bit, 0, true);
            b->setClickable(true);
            (void)connect(b, &UIWidgets::PAButton::pressed, this, &Widget_UserLevelCell::pressedCell);
        } else if (place->tag() == 2) {
            WidgetButtonForMultiBits* b = new (std::nothrow)
                WidgetButtonForMultiBits(place, WidgetButtonForMultiBits::TYPE_USERLEVEL_ARROW_RIGHT, 300);
            if (b == nullptr) continue;
            b->setGeometry(16, 3, (int)RecallButtonWidth, (int)RecallButtonHeight);
            (void)setParameterNameForAll(user, b);
            b->setClickable(true);
            (void)connect(b, &UIWidgets::PAButton::pressed, this, &Widget_UserLevelCell::pressedCell);
        }
    }
    return 0;
}

// Binds one button to two parameters: index 0 is the channel's Target with its permission bits,
// index 1 its WithSend. For a list of 0x1, 0x4, 0x4000 the loop passes 0x1 and 0x4 to index 0, and
// the step after it binds bit 1 of WithSend to index 1.
kerr_t Widget_UserLevelCell::setParameterNameForAll(unsigned int user, WidgetButtonForMultiBits* button) {
    if (button == nullptr || m_ChInfo.bitList == nullptr || m_ChInfo.bitCount == 0) return kFail;
    const ChCategory category = (ChCategory)m_ChInfo.category;
    bool bound = false, withSend = false;
    for (uint32_t i = 0; i < m_ChInfo.bitCount; ++i) {
        const uint32_t v = m_ChInfo.bitList[i];
        if (v == BitPositionWITHSEND) withSend = true;
        // One of the nine single permission bits.
        if (v == 0 || (v & (v - 1)) != 0 || (v & kUserLevelCellPermissionBits) == 0) continue;
        // The Target address is set once, at the first usable bit and before any bit is given for
        // index 0. A row holding only markers never binds Target.
        if (!bound) {
            button->setParameterName(makeUserLevelAddress(user, category, m_ChInfo.index, false), 0, true);
            bound = true;
        }
        (void)button->setBitPosition(0, v);
    }
    // Done after the loop, so that Target is bound first wherever the marker stands in the list.
    if (withSend)
        (void)button->setParameterNameWithBitPotision(makeUserLevelAddress(user, category, m_ChInfo.index, true), 1,
                                                      1, true);
    return 0;
}

kerr_t Widget_UserLevelCell::createGeneralButton(unsigned int user, UIWidgets::PABase* cellBase) {
    if (cellBase == nullptr) return kFail;
    unsigned int column = 0;
    for (UIWidgets::PABase* place : cellBase->findChildren<UIWidgets::PABase*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (place->tag() != 3) continue;
        // Counted before the checks, so a place without a bit still uses up its column number.
        const unsigned int c = column++;
        if (m_GeneralInfo.bitList == nullptr || c >= m_GeneralInfo.bitCount) continue;
        const uint32_t bit = m_GeneralInfo.bitList[c];
        if (bit == BitPositionBLANK) continue;
        // The titles are written only once a usable bit is found; a row with no bits or a blank
        // one keeps its labels untitled.
        if (m_LabelParameterName != nullptr)
            (void)m_LabelParameterName->setTitle(QString::fromLatin1(m_GeneralInfo.parameterTitle));
        if (m_LabelCategory != nullptr) (void)m_LabelCategory->setTitle(QString::fromLatin1(m_GeneralInfo.categoryTitle));
        WidgetButtonForMultiBits* b =
            new (std::nothrow) WidgetButtonForMultiBits(place, WidgetButtonForMultiBits::TYPE_USERLEVEL_RND, 300);
        if (b == nullptr) continue;
        b->setGeometry(1, 3, (int)RecallButtonWidth, (int)RecallButtonHeight);
        // A null format is turned into an empty address. Otherwise every "%0" in it becomes the
        // user index.
        const QString address = QString::fromLatin1(m_GeneralInfo.addressFormat != nullptr ? m_GeneralInfo.addressFormat : "")
                                    .replace(QLatin1String("%0"), QString::number(user));
        (void)b->setParameterNameWithBitPotision(address, bit, 0, true);
        b->setClickable(true);
        (void)connect(b, &UIWidgets::PAButton::pressed, this, &Widget_UserLevelCell::pressedCell);
    }
    return 0;
}

bool Widget_UserLevelCell::evaluateParameterAddress(const UIWidgets::PAWidget&, QString&) const {
    // The row's addresses carry no macros.
    return true;
}

// The row itself keeps nothing from the model, so a change is accepted without any action.
kerr_t Widget_UserLevelCell::modelValueChanged(unsigned int, const ModelFramework::IModelData&) { return 0; }

// Paints the base widget inside the cell, not the cell itself, and stretches over the base's
// current size. The row kind fixed by the constructor picks the image.
void Widget_UserLevelCell::paintBase(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    UIWidgets::DrawHelper::drawBackground(painter, QRect(0, 0, widget->width(), widget->height()),
                                          UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                          m_IsGeneral ? ":/Setting/UserLevel/userlevel_bg_general_cell"
                                                      : ":/Setting/UserLevel/userlevel_bg_ch_cell");
}

// The identity block.

Widget_UserLevelCell::WidgetChID::WidgetChID(QWidget* parent, ChCategory category, unsigned int index, bool hidden)
    : Widget_CellChIdPlate(parent, makeChCategoryAddress(category, index), -1, 47, hidden),
      m_Category(category),
      m_Index(index) {}

// Joins the console's category text with a number counted from 1. The range check comes first
// because the category indexes a table of nine.
QString Widget_UserLevelCell::WidgetChID::makeChIDText(ChCategory category, unsigned int index) const {
    if ((unsigned)category >= 9) return QString();
    int c = kUserLevelCellIdCategory[category];
    // Inputs from the getInputChNum count upwards take the text of the extended category, but
    // their number runs on from the normal inputs instead of starting again at 1.
    if (category == InputChannel && (int)index >= OrvaneChInfo::getInputChNum(false)) c = OrvaneChInfo::CH_CAT_INPUT_EXT;
    const QString prefix = QString::fromStdString(OrvaneChInfo::getCategoryString(c, true));
    switch (category) {
        case Stereo:
        case Mono: return prefix;
        case StInChannel:
        // The index counts single channels while the text numbers pairs: 0 and 1 both give 1, and
        // 6 gives 4.
        case FxRtnChannel: return prefix + QString::number(index / 2 + 1);
        // Stereo mixes are numbered after the mono ones and show both channels of the pair. If
        // getAUXChNum returns 16, index 2 gives "19/20" after the prefix.
        case StMix: {
            const unsigned aux = (unsigned)OrvaneChInfo::getAUXChNum(false);
            return prefix + QStringLiteral("%1/%2").arg(aux + index + 1).arg(aux + index + 2);
        }
        default: return prefix + QString::number(index + 1);
    }
}

}  // namespace ORVANE
