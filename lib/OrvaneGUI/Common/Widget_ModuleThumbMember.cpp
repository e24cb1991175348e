/*
 * Draws three thumbnails for a DCA column: an icon with an optional recall-safe key, a single
 * member's plate and a list of members. A channel comes in through setChInfo, and model addresses
 * are built from it or filled in with it. The plate reads its name and colour from its own slots 0
 * and 1, while the list keeps the member channels in m_Members and reads their labels by address
 * as it paints. In the list, the slots serve only as a signal that some label changed. The DCA
 * channel list calls the list thumbnail back, so that one is registered for as long as it exists.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbMember.h"

#include <QPainter>
#include <QRegularExpression>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbShared_p.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {

using CF = OrvaneWidgetFactory;

// Both addresses begin with a placeholder that evaluateParameterAddress fills in, so one table
// serves every DCA.
const CF::WidgetData kMemberWidgets[] = {
    {CF::WT_BUTTON, "assign_recallsafe_button", 0, 6, 59, 40, 16, "#SEL_RECALL_SAFE/SafeOn:0",
     "#SEL_RECALL_SAFE/Target:0", nullptr, false, false, false, nullptr, nullptr,
     &stripthumb::kRecallSafeKeyLooks, nullptr},
    {},
};
const QColor kMemberText(0xdf, 0xdf, 0xdf);

// Reads the address once, through the given widget. A failed read, an invalid value, a value of
// another type than 2 and a null text pointer all give an empty string, so callers need no check
// of their own.
QString memberText(const UIWidgets::PAWidget& w, const QString& address) {
    ModelFramework::TempModelData d;
    if (w.modelData(d, address) < 0 || !d.isValid()) return QString();
    const KVariant v = d.value();
    return v.isValid() && v.getType() == 2 && v.toString() != nullptr ? QString::fromUtf8(v.toString()) : QString();
}

}  // namespace

// ---- member ----------------------------------------------------------------

Widget_ModuleThumbMember::Widget_ModuleThumbMember(QWidget* parent, bool withRecallSafe)
    : Widget_AbstractModuleThumb(parent, 0) {
    setObjectName(QStringLiteral("Member"));
    resize(kWidth, withRecallSafe ? thumbnailHeight : 62);
    if (withRecallSafe) {
        OrvaneWidgetFactory factory;
        (void)factory.create(this, kMemberWidgets);
        // The name must equal the one in kMemberWidgets. Without the key the pointer stays null,
        // and recallSafeButton() returns null.
        m_RecallSafe = findChild<UIWidgets::PAButton*>(QStringLiteral("assign_recallsafe_button"));
        if (m_RecallSafe != nullptr)
            connect(m_RecallSafe, &UIWidgets::PAWidget::delegatePaintEvent, this,
                    &Widget_ModuleThumbMember::paintRecallMuteSafeButton);
    }
    m_ViewName = QStringLiteral("View_SelChMember");
}

kerr_t Widget_ModuleThumbMember::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_AbstractModuleThumb::setChInfo(channel);
    // Resolving the addresses calls evaluateParameterAddress, which reads m_Channel, so this has
    // to follow the base call that takes the channel.
    return refreshAddress(true);
}

// For DCA id 3, "#SEL_RECALL_SAFE/SafeOn:0" becomes "/Setup/RecallSafe:0/KR:0/DCA:3/SafeOn:0". For
// a channel of another category the placeholder stays in the text. The result is false in both
// cases; the replacement is handed back only through address.
bool Widget_ModuleThumbMember::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    if (address.contains(QLatin1String("#SEL_RECALL_SAFE")) && m_Channel.getCategory() == OrvaneChInfo::CH_CAT_DCA)
        address.replace(QStringLiteral("#SEL_RECALL_SAFE"),
                        QStringLiteral("/Setup/RecallSafe:0/KR:0/DCA:%1").arg(m_Channel.getId()));
    return false;
}

kerr_t Widget_ModuleThumbMember::paintBody(QPainter& painter) {
    DrawHelper::drawImage(painter, QPoint(1, 0), QStringLiteral(":/ModuleThumb/member_icon"));
    return 0;
}

// returnConsumed is left as it came when the key was painted here, and cleared when the widget is
// no button, so that it paints itself.
void Widget_ModuleThumbMember::paintRecallMuteSafeButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (!stripthumb::paintRecallSafeKey(widget)) returnConsumed = false;
}

// ---- member item ----------------------------------------------------------------

Widget_ModuleThumbMemberItem::Widget_ModuleThumbMemberItem(QWidget* parent) : Widget_AbstractModuleThumb(parent, 0) {
    setObjectName(QStringLiteral("MemberItem"));
    resize(kWidth, 62);
    m_ViewName = QStringLiteral("View_ChView");
}

// The order matters: attachModel builds its addresses from m_Channel, and the cache is refreshed
// last so that the plate is drawn with the new channel's slots.
kerr_t Widget_ModuleThumbMemberItem::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_AbstractModuleThumb::setChInfo(channel);
    (void)setViewOptions({{QStringLiteral("_SelectedChannel"), channel.toData()}});
    (void)attachModel();
    return Widget_AbstractModuleThumb::refreshCache();
}

// Slot 0 is the name and slot 1 the colour, the numbers getName and getColor read. For
// "/Mixing/InputChannel:3", slot 0 gets "/Mixing/InputChannel:3/Label:0/Name:0".
kerr_t Widget_ModuleThumbMemberItem::attachModel() {
    const QString ch = stripthumb::fullAddress(m_Channel);
    setParameterName(ch + QStringLiteral("/Label:0/Name:0"), 0, true);
    setParameterName(ch + QStringLiteral("/Label:0/Color:0"), 1, true);
    return 0;
}

QString Widget_ModuleThumbMemberItem::getName() const {
    const KVariant v = modelValue(0);
    return v.isValid() && v.getType() == 2 && v.toString() != nullptr ? QString::fromUtf8(v.toString()) : QString();
}

// An empty result is expected here; drawColorBar turns it into a colour.
QString Widget_ModuleThumbMemberItem::getColor() const {
    const KVariant v = modelValue(1);
    return v.isValid() && v.getType() == 2 && v.toString() != nullptr ? QString::fromUtf8(v.toString()) : QString();
}

kerr_t Widget_ModuleThumbMemberItem::paintBody(QPainter& painter) {
    (void)drawCategory(painter);
    (void)drawName(painter);
    (void)drawColorBar(painter);
    return 0;
}

// A QRect built from two points includes both corners, so x runs from 16 to width() - 17 and
// leaves 16 pixels free on each side.
kerr_t Widget_ModuleThumbMemberItem::drawCategory(QPainter& painter) {
    (void)DrawHelper::drawText(painter, QRect(QPoint(16, 5), QPoint(width() - 17, 24)),
                               QString::fromStdString(m_Channel.toString(5)), 4, kMemberText, Qt::AlignLeft | Qt::AlignVCenter);
    return 0;
}

kerr_t Widget_ModuleThumbMemberItem::drawName(QPainter& painter) {
    const QRect r(QPoint(16, 19), QPoint(width() - 17, 40));
    const QString name = getName();
    // The font id 11 must be the same here and in the drawText call, or the test measures a
    // different font from the one drawn.
    const bool fits = DrawHelper::isInWidth(name, 11, r.width() - 1);
    // The clip must not outlive this method: the colour bar is drawn next at y 44, below the
    // clipped rows 19 to 40, and would vanish. A name too wide for the row is left-aligned, so its
    // start stays readable and its end is cut.
    painter.save();
    painter.setClipRect(r);
    (void)DrawHelper::drawText(painter, r, name, 11, kMemberText,
                               fits ? (unsigned)Qt::AlignCenter : (unsigned)(Qt::AlignLeft | Qt::AlignVCenter));
    painter.restore();
    return 0;
}

kerr_t Widget_ModuleThumbMemberItem::drawColorBar(QPainter& painter) {
    QString colour = getColor();
    // An unset colour shows the gray bar. The name is lowered to match the image names, so "Gray"
    // ends in "cnp_small_color_gray".
    if (colour.isEmpty()) colour = QStringLiteral("Gray");
    DrawHelper::drawImage(painter, QPoint(16, 44), QStringLiteral(":/Common/ChNamePlate/cnp_small_color_") + colour.toLower());
    return 0;
}

// ---- member list ----------------------------------------------------------------

Widget_ModuleThumbMemberList::Widget_ModuleThumbMemberList(QWidget* parent) : Widget_AbstractModuleThumb(parent, 0) {
    setObjectName(QStringLiteral("MemberList"));
    resize(kWidth, 539);
    PAWidget::setClickable(false);
    (void)setEnableCache(true);
    // Finds the first colon; only the start of the match is used, so the digits after it do not
    // matter. Cutting "/Mixing/InputChannel:0" there leaves "/Mixing/InputChannel", an address
    // without a channel index.
    static const QRegularExpression kFirstIndex(QStringLiteral(":[0-1]*"));
    const int families[3] = {OrvaneChInfo::CH_CAT_INPUT, OrvaneChInfo::CH_CAT_STIN, OrvaneChInfo::CH_CAT_FX_RTN};
    for (unsigned f = 0; f < 3; ++f) {
        QString family = stripthumb::fullAddress(OrvaneChInfo(families[f], 0, false));
        const QRegularExpressionMatch m = kFirstIndex.match(family);
        if (m.hasMatch()) family.truncate(m.capturedStart());
        // The three families take slots 2 to 7: names on 2, 4 and 6, colours on 3, 5 and 7.
        // modelValueChanged relies on them lying above 1.
        setParameterName(family + QStringLiteral("/Label/Name"), 2 + 2 * f, true);
        setParameterName(family + QStringLiteral("/Label/Color"), 3 + 2 * f, true);
    }
    (void)FaderBank::DCAChList::getInstance()->registerDataChangeCallBack(this);
}

// Undoes the registration made in the constructor; otherwise the channel list, which is reached
// through a global instance, would go on holding a pointer to a destroyed widget.
Widget_ModuleThumbMemberList::~Widget_ModuleThumbMemberList() {
    (void)FaderBank::DCAChList::getInstance()->unregisterDataChangeCallBack(this);
}

// Fetches the DCA's channels and redraws when they differ from m_Members, or in any case when
// force is set. The comparison goes position by position, so the same channels in another order
// count as a change.
kerr_t Widget_ModuleThumbMemberList::updateDCAMembers(bool force) {
    OrvaneGUISystem* root = dynamic_cast<OrvaneGUISystem*>(guiSystem());
    OrvaneChStripCollection* strips = root != nullptr ? root->getChStripCollection() : nullptr;
    if (strips == nullptr) return kFail;
    std::vector<OrvaneChInfo> list;
    (void)strips->getDCAStripChList(m_Channel, list);
    // With unequal sizes the loop never starts, which keeps the index into m_Members in range.
    bool same = list.size() == m_Members.size();
    for (size_t i = 0; same && i < list.size(); ++i)
        same = list[i].getCategory() == m_Members[i].getCategory() && list[i].getId() == m_Members[i].getId();
    if (same && !force) return 0;
    // Stored before the redraw because paintBody reads it. The base refreshCache is then called by
    // its qualified name: this class's own override calls updateDCAMembers(true) and would recurse
    // without end.
    m_Members = list;
    (void)Widget_AbstractModuleThumb::refreshCache();
    return 0;
}

// Forced, because a new name or colour leaves the membership equal and an unforced update would
// return without redrawing.
kerr_t Widget_ModuleThumbMemberList::modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) {
    if (slot > 1) (void)updateDCAMembers(true);
    return 0;
}

kerr_t Widget_ModuleThumbMemberList::paintBody(QPainter& painter) {
    const int w = width();
    const int n = (int)m_Members.size();
    // Up to 29 members each get a row. From 30 on only 28 are listed, and the 29th row is left for
    // the dots.
    const int rows = n >= kMaxRows + 1 ? kMaxRows - 1 : n;
    for (int i = 0; i < rows; ++i) {
        // The bottom edge of the row; rows are 18 pixels apart. Row 0 covers y 5 to 22, row 1
        // covers 23 to 40.
        const int d = 22 + 18 * i;
        const QString ch = stripthumb::fullAddress(m_Members[(size_t)i]);
        // The light grey stays when the member's colour cannot be read.
        QColor colour(0xd4, 0xd4, 0xd4);
        ModelFramework::TempModelData c;
        if (modelData(c, ch + QStringLiteral("/Label:0/Color:0")) >= 0 && c.isValid() && c.value().isValid())
            (void)OrvaneGUIHelper::getChColor(colour, memberText(*this, ch + QStringLiteral("/Label:0/Color:0")),
                                              OrvaneGUIHelper::CH_COLOR_NORMAL);
        // Keeps the dot's pen, brush and antialiasing away from the text that follows.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QColor(0x20, 0x20, 0x20));
        painter.setBrush(colour);
        DrawHelper::drawEllipse(painter, QPointF(12, d - 8), 3, 3);
        painter.restore();
        ModelFramework::TempModelData name;
        if (modelData(name, ch + QStringLiteral("/Label:0/Name:0")) >= 0 && name.isValid() && name.value().isValid())
            (void)DrawHelper::drawText(painter, QRect(QPoint(20, d - 17), QPoint(w - 13, d)),
                                       memberText(*this, ch + QStringLiteral("/Label:0/Name:0")), 2, kMemberText,
                                       Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The rectangle is that of row 28, the 29th: its bottom is 22 + 18 * 28 = 526 and its top 526
    // - 17 = 509. A change to the row pitch or to kMaxRows has to be carried over to these
    // numbers.
    if (n >= kMaxRows + 1)
        (void)DrawHelper::drawText(painter, QRect(QPoint(20, 509), QPoint(w - 13, 526)), QStringLiteral("..."), 2,
                                   kMemberText, Qt::AlignLeft | Qt::AlignVCenter);
    return 0;
}

}  // namespace ORVANE
