/*
 * Lays out one or two head-amp blocks for the selected channel and writes the name of its source
 * beside them. A channel change goes through the base class's setChInfo and then updateChInfo,
 * which derives m_First and m_Second, hands them to the blocks and settles the focus; a change of
 * the relation parameter runs updateChInfo again. Both panels share this path and differ in where
 * the source text comes from: one looks it up in port tables, the other reads patch parameters
 * that are rebound for each pair. Painting reads the slot values and the channel pair, so both
 * must be current before a repaint.
 */
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleInput.h"

#include <new>

#include <QMouseEvent>
#include <QPainter>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/InputPortTable.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_InputBase.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace {
const unsigned kInputModule = 0;
const unsigned kInputTop = Qt::AlignHCenter | Qt::AlignTop;  // 36
const unsigned kInputCentred = Qt::AlignCenter;              // 132

// The blocks stand side by side, block 0 at x 0 and block 1 at x 80. The allocation does not
// throw, so an entry may stay null and every user of m_Blocks has to test it.
template <class Block>
void makeBlocks(QWidget* panel, Widget_InputBaseCommon* blocks[2]) {
    for (unsigned i = 0; i < 2; ++i) {
        blocks[i] = new (std::nothrow) Block(panel, i);
        if (blocks[i] != nullptr) blocks[i]->setGeometry(80 * (int)i, 0, 80, 92);
    }
}
}  // namespace

// Both channels start with id -1 and stand for no channel until updateChInfo fills them.
Widget_SelChModuleInputCommon::Widget_SelChModuleInputCommon(QWidget* parent, bool older)
    : Widget_SelChModuleAbstract(parent), m_Older(older), m_First(-1, -1, false), m_Second(-1, -1, false) {
    (void)m_LinkControl.initialize(m_Fields);
    m_ModuleType = kInputModule;
}

// ST IN counts as paired without a link, FX returns do so on the newer panel, and input channels
// depend on the current stereo link. The answer for inputs can therefore change while the channel
// stays the same.
bool Widget_SelChModuleInputCommon::isPaired(const OrvaneChInfo& ch) const {
    switch (ch.getCategory()) {
    case OrvaneChInfo::CH_CAT_STIN: return true;
    case OrvaneChInfo::CH_CAT_FX_RTN: return !m_Older;
    case OrvaneChInfo::CH_CAT_INPUT:
    case OrvaneChInfo::CH_CAT_INPUT_EXT: return m_LinkControl.isStereoLink(ch);
    default: return false;
    }
}

// Works out the pair from m_Channel, so m_Channel must be set before the call. A refused channel
// leaves the pair, the blocks and the focus as they were.
kerr_t Widget_SelChModuleInputCommon::updateChInfo() {
    const OrvaneChInfo& c = m_Channel;
    // A module parameter of -1 has all its bits set and would pass the test of bit 0, so it is
    // refused separately.
    if (!c.isValid() || c.getModuleParam() == -1 || (c.getModuleParam() & 1) == 0) return (kerr_t)0x80000000;
    const int category = c.getCategory();
    int first = c.getId(), second = -1;
    if (isPaired(c)) {
        if (category == OrvaneChInfo::CH_CAT_STIN || category == OrvaneChInfo::CH_CAT_FX_RTN) {
            // Clearing the lowest bit gives the even member of the pair: ids 4 and 5 both yield
            // first 4 and second 5, so selecting either side shows the same two blocks.
            first = c.getId() & ~1;
            second = first + 1;
        } else {
            OrvaneChInfo partner(-1, -1, false);
            if (m_LinkControl.getStereoLinkPair(c, partner) >= 0 && partner.isValid()) {
                // The lower id goes to block 0 whichever partner is selected. If the lookup fails,
                // second stays -1 and the channel is shown alone.
                first = std::min(c.getId(), partner.getId());
                second = std::max(c.getId(), partner.getId());
            }
        }
    }
    m_First = OrvaneChInfo(category, first, false);
    m_Second = OrvaneChInfo(category, second, false);
    const OrvaneChInfo* channels[2] = {&m_First, &m_Second};
    for (unsigned i = 0; i < 2; ++i) {
        if (m_Blocks[i] == nullptr) continue;
        (void)m_Blocks[i]->setChInfo(*channels[i]);
        // The second block is hidden for an unpaired channel but keeps existing, so a later link
        // needs no new widget.
        m_Blocks[i]->setVisible(channels[i]->isValid());
    }
    // The hook runs once both members are final, because the subclass builds its parameter
    // addresses from them. The focus comes last, when the blocks already hold their channels.
    channelsChanged();
    return setFocusAtChInfo(c);
}

// Selects the block that shows the given channel and deselects the other. A channel found in
// neither block falls through to the default focus, and nothing happens while the parent view is
// not the focused one.
kerr_t Widget_SelChModuleInputCommon::setFocusAtChInfo(const OrvaneChInfo& c) {
    if (!isMyParentCurrentFocusedView()) return 0;
    // Only the current module's panel takes the focus: taking it while
    // another panel is current would move it away and back on every
    // selection, repainting both.
    const bool takeFocus = isCurrentModuleType();
    if (c.isValid()) {
        const bool first = c == m_First, second = m_Second.isValid() && c == m_Second;
        if (m_Blocks[0] != nullptr) (void)m_Blocks[0]->setSelected(first, takeFocus);
        if (m_Blocks[1] != nullptr) (void)m_Blocks[1]->setSelected(second, takeFocus);
        if (first || second) return 0;
    }
    return setDefaultFocus();
}

kerr_t Widget_SelChModuleInputCommon::clearFocusedChildWidget() {
    for (Widget_InputBaseCommon* b : m_Blocks)
        if (b != nullptr) (void)b->setSelected(false);
    return 0;
}

// The order of precedence is the patch label, then a block that is already selected and has a
// valid channel, then block 0. A selection is thus kept over a refresh, but is dropped when its
// channel is gone, for example block 1 after an unlink.
kerr_t Widget_SelChModuleInputCommon::setDefaultFocus() {
    if (!isMyParentCurrentFocusedView()) return 0;
    if (focusPatchLabel()) return 0;
    bool kept0 = false;
    if (m_Blocks[0] != nullptr) {
        kept0 = m_Blocks[0]->isSelected() && m_First.isValid();
        if (!kept0) (void)m_Blocks[0]->setSelected(false);
    }
    if (m_Blocks[1] != nullptr) {
        const bool kept1 = m_Blocks[1]->isSelected() && m_Second.isValid();
        // Block 1 keeps the selection, so block 0 must not be selected below.
        if (kept1) return 0;
        (void)m_Blocks[1]->setSelected(false);
    }
    if (!kept0 && m_Blocks[0] != nullptr) (void)m_Blocks[0]->setSelected(true);
    return 0;
}

// ------------------------------------------------------------- older

Widget_SelChModuleInput::Widget_SelChModuleInput(QWidget* parent) : Widget_SelChModuleInputCommon(parent, true) {
    setObjectName(QStringLiteral("Widget_SelChModuleInput"));
    makeBlocks<Widget_InputBase>(this, m_Blocks);
    setParameterName(QStringLiteral("#SEL_CH/Patch:0/Select:0"), SLOT_SELECT, true);
    setParameterName(QStringLiteral("#SEL_CH/Signal:0/Relation:0"), SLOT_RELATION, true);
    setParameterName(QStringLiteral("#SEL_CH/DirectOut:0/On:0"), SLOT_DIRECT_OUT, true);
}

// updateChInfo reads m_Channel and therefore follows the base call. The result returned is the
// base's; a channel refused by updateChInfo does not show in it.
kerr_t Widget_SelChModuleInput::setChInfo(const OrvaneChInfo& channel) {
    const kerr_t result = Widget_SelChModuleAbstract::setChInfo(channel);
    (void)updateChInfo();
    update();
    return result;
}

// A changed relation can add or remove the partner, so the pair is derived anew before the
// repaint. Slots other than the three drawn here return 0 without a repaint.
kerr_t Widget_SelChModuleInput::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t base = Widget_SelChModuleAbstract::modelValueChanged(slot, data);
    if (slot == SLOT_RELATION) (void)updateChInfo();
    else if (slot != SLOT_SELECT && slot != SLOT_DIRECT_OUT) return 0;
    update();
    return base;
}

// Returns a title of one line, or of two lines separated by a newline, which drawInputSource
// splits again. An unknown select value gives an empty string.
QString Widget_SelChModuleInput::getInputSourceTitle(unsigned int select) const {
    const int category = m_Channel.getCategory();
    const int i = m_First.getId(), j = m_Second.getId();
    typedef uint32_t (*PortOf)(int, int);
    // The port tables count from 0 and the screen from 1: ports 4 and 5 of a pair give "INPUT"
    // over "5&6", and without a partner just "5".
    auto numbers = [&](const char* word, PortOf port) {
        QString title = QString::fromLatin1(word) + QStringLiteral("\n%1").arg((int32_t)port(category, i) + 1);
        if (j >= 0) title += QStringLiteral("&%2").arg((int32_t)port(category, j) + 1);
        return title;
    };
    if (category == OrvaneChInfo::CH_CAT_STIN) {
        switch (select) {
        case 0:
            if (OrvaneProductInfo::getInstance()->productType() == PRODUCT_DA_VAVE) return QStringLiteral("STIN");
            // The first id of an ST IN pair is even, so ids 0 and 2 become numbers 1 and 2.
            return QStringLiteral("STIN") + QStringLiteral("\n%1").arg(i / 2 + 1);
        case 1: return i < 2 ? QStringLiteral("Playback") : QStringLiteral("USB\n33&34");
        case 2: return QStringLiteral("SLOT") + QStringLiteral("\n63&64");
        default: return QString();
        }
    }
    switch (select) {
    case 0: return numbers("INPUT", &InputPortTable::inputPort);
    case 1: return numbers("USB", &InputPortTable::usbPort);
    case 2: return numbers("SLOT", &InputPortTable::slotPort);
    default: return QString();
    }
}

// Draws the indicator for input channels alone; any non-zero slot value selects the "on" image.
void Widget_SelChModuleInput::drawDirectOut(QPainter& painter) {
    if (m_Channel.getCategory() != OrvaneChInfo::CH_CAT_INPUT) return;
    UIWidgets::DrawHelper::drawImage(painter, QPoint(186, 69),
                                     QStringLiteral(":/SelChView/Input/ind_D_out_") +
                                         (modelValueUInt(SLOT_DIRECT_OUT) != 0 ? "on" : "off"));
}

// A two-part title fills two rows of 15 pixels, at y 22 and y 37. A title without a newline, such
// as "Playback", is centred over the same 30 pixels.
void Widget_SelChModuleInput::drawInputSource(QPainter& painter) {
    const QString title = getInputSourceTitle(modelValueUInt(SLOT_SELECT));
    const QStringList parts = title.split(QLatin1Char('\n'));
    const QColor white(Qt::white);
    if (parts.size() == 2) {
        (void)UIWidgets::DrawHelper::drawText(painter, QRect(160, 22, 90, 15), parts[0].trimmed(), 4, white, kInputTop);
        (void)UIWidgets::DrawHelper::drawText(painter, QRect(160, 37, 90, 15), parts[1].trimmed(), 4, white, kInputTop);
    } else {
        (void)UIWidgets::DrawHelper::drawText(painter, QRect(160, 22, 90, 30), title, 4, white, kInputCentred);
    }
}

void Widget_SelChModuleInput::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.save();
    drawDirectOut(painter);
    drawInputSource(painter);
    painter.restore();
}

// ------------------------------------------------------- this platform

Widget_SelChModuleInput_DRAV::Widget_SelChModuleInput_DRAV(QWidget* parent, THUMBNAIL_TYPE type)
    : Widget_SelChModuleInputCommon(parent, false), m_ThumbType(type) {
    setObjectName(QStringLiteral("Widget_SelChModuleInput_DRAV"));
    m_ViewName = QStringLiteral("View_SelChInput");
    (void)setOpaquePaint(false);
    makeBlocks<Widget_InputBase_DRAV>(this, m_Blocks);
    setParameterName(QStringLiteral("#SEL_CH/Signal:0/Relation:0"), SLOT_RELATION, true);
    (void)createPatchLabel();
}

// On a failed allocation m_PatchLabel stays null, and the methods that use the label check for
// that.
kerr_t Widget_SelChModuleInput_DRAV::createPatchLabel() {
    m_PatchLabel = new (std::nothrow) Widget_FocusableLabel(this);
    if (m_PatchLabel == nullptr) return (kerr_t)0x80000000;
    // The label shows nothing of the panel's parameters: only its frame.
    m_PatchLabel->setParameterList(QStringList());
    (void)m_PatchLabel->setUseModel(false);
    m_PatchLabel->setObjectName(QStringLiteral("PatchLabel"));
    m_PatchLabel->setGeometry(164, 0, 63, 89);
    (void)m_PatchLabel->setOpaquePaint(false);
    // The image record is static, so it is built once and shared by all panels of this class.
    static const Widget_FocusableLabel::BG_IMAGE_INFO kRecord = {
        QStringLiteral("transparent"), QStringLiteral("transparent"), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR,
        QStringLiteral(":/SelChView/Input/patch_selected"), QStringLiteral(":/SelChView/Input/patch_selected"),
        UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP};
    (void)m_PatchLabel->setFrameBgImage(Widget_FocusableLabel::FRAME_STATE_FRAMED, kRecord);
    connect(m_PatchLabel, &UIWidgets::PAWidget::delegateMouseEvent, this,
            &Widget_SelChModuleInput_DRAV::onPatchFocuslMouse);
    return 0;
}

// An input channel on the selected-channel thumbnail has its text at x 85, where block 1 would
// otherwise stand. Both the text and the patch label follow this test, so they stay aligned.
bool Widget_SelChModuleInput_DRAV::besideBlock0() const {
    return m_ThumbType == THUMBNAIL_TYPE_SEL_CH && m_Channel.getCategory() == OrvaneChInfo::CH_CAT_INPUT;
}

QRect Widget_SelChModuleInput_DRAV::sourceRect() const {
    return besideBlock0() ? QRect(85, 30, 63, 30) : QRect(164, 30, 63, 30);
}

kerr_t Widget_SelChModuleInput_DRAV::setChInfo(const OrvaneChInfo& channel) {
    // The panel itself draws only the source text: the blocks, the patch
    // label and the rebound slots repaint what the new channel changes.
    const QRect before = sourceRect();
    const kerr_t result = Widget_SelChModuleAbstract::setChInfo(channel);
    (void)updateChInfo();
    if (m_PatchLabel != nullptr) m_PatchLabel->setGeometry(besideBlock0() ? 85 : 164, 0, 63, 89);
    update(QRegion(before) | sourceRect());
    return result;
}

// Binds slots 2 and 3 to the patch sources of the first and second channel. A channel without a
// node name gets an empty parameter name, which replaces the address of the previous partner.
kerr_t Widget_SelChModuleInput_DRAV::updateChParamAddress() {
    const OrvaneChInfo* channels[2] = {&m_First, &m_Second};
    for (unsigned i = 0; i < 2; ++i) {
        const std::string node = channels[i]->toString(0);
        // No repaint here: the callers repaint the source text.
        setParameterName(node.empty() ? QString() : QString::fromStdString(node) + QStringLiteral("/Patch:0/Source:0"),
                         SLOT_FIRST_SOURCE + i, false);
    }
    return 0;
}

kerr_t Widget_SelChModuleInput_DRAV::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t base = Widget_SelChModuleAbstract::modelValueChanged(slot, data);
    if (slot == SLOT_RELATION) (void)updateChInfo();
    update();
    return base;
}

// Takes the focus only while m_PatchFocus is set, and then deselects both blocks so that the label
// alone appears selected.
bool Widget_SelChModuleInput_DRAV::focusPatchLabel() {
    if (m_PatchLabel == nullptr || !m_PatchFocus) return false;
    m_PatchLabel->setFocus(Qt::OtherFocusReason);
    for (Widget_InputBaseCommon* b : m_Blocks)
        if (b != nullptr) (void)b->setSelected(false);
    return true;
}

// Touching a head-amp gain control ends the label's claim, so the next default focus goes to a
// block again.
void Widget_SelChModuleInput_DRAV::onHAGainMouse(UIWidgets::PAButton* button) {
    if (button != nullptr) m_PatchFocus = false;
}

void Widget_SelChModuleInput_DRAV::onPatchFocuslMouse(UIWidgets::PAWidget*, QMouseEvent& event, bool& returnConsumed) {
    if (m_PatchLabel == nullptr) return;
    if (event.type() != QEvent::MouseButtonPress) {
        returnConsumed = false;
        return;
    }
    // The label already has the focus, so this press is the second one and opens the page.
    if (m_PatchLabel->hasFocus()) {
        (void)openView();
        return;
    }
    // The flag must be set before setDefaultFocus, which asks focusPatchLabel first. If the module
    // parameter cannot be reached, its write is skipped and the focus is still requested.
    m_PatchFocus = true;
    ModelFramework::TempModelData module;
    if (modelData(module, QStringLiteral("/ConsoleStatus/GUI:0/Module:0")) >= 0 && module.isValid())
        (void)module.setValue(KVariant((int32_t)kInputModule), 0);
    (void)setDefaultFocus();
}

QString Widget_SelChModuleInput_DRAV::getInputPatchSourceTitle(unsigned int slot) const {
    return QString::fromStdString(PatchInfo(modelValueUInt(slot)).toString(4));
}

// Sources of category 12 are drawn in grey on every product type but one; the same condition is
// also passed on as the last argument of drawText.
void Widget_SelChModuleInput_DRAV::drawInputPatchSourceText(QPainter& painter, unsigned int slot, const QRect& rect,
                                                            unsigned int flags) {
    const bool dante = PatchValue(modelValueUInt(slot)).getCategory() == 12;
    const bool unsupported = dante && OrvaneProductInfo::getInstance()->productType() != PRODUCT_RV8;
    (void)UIWidgets::DrawHelper::drawText(painter, rect, getInputPatchSourceTitle(slot), 4,
                                          unsupported ? QColor(Qt::gray) : QColor(Qt::white), flags, -1, nullptr,
                                          unsupported);
}

// With a stereo link the 30 pixels are split into two rows of 15, one for each partner's source.
// Otherwise the first source is centred over the full height.
void Widget_SelChModuleInput_DRAV::drawInputPatchSource(QPainter& painter) {
    const QRect r = sourceRect();
    if (m_LinkControl.isStereoLink(m_Channel)) {
        drawInputPatchSourceText(painter, SLOT_FIRST_SOURCE, QRect(r.left(), r.top(), r.width(), 15), kInputTop);
        drawInputPatchSourceText(painter, SLOT_SECOND_SOURCE, QRect(r.left(), r.top() + 15, r.width(), 15), kInputTop);
    } else {
        drawInputPatchSourceText(painter, SLOT_FIRST_SOURCE, r, kInputCentred);
    }
}

void Widget_SelChModuleInput_DRAV::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawInputPatchSource(painter);
}

}  // namespace ORVANE
