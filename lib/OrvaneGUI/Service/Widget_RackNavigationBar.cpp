/*
 * Stacks thumbnails of the rack's effect and equaliser units in a vertical scroll area and lets
 * the user select one of them. The constructor walks a fixed unit table, creates one thumbnail per
 * entry on a content widget, and hands that widget to the scroll area once its height is known.
 * Releasing a thumbnail selects it, deselects the others and then emits selectedThumb.
 */
#include "OrvaneGUI/Service/Widget_RackNavigationBar.h"

#include <new>

#include <QPainter>

#include "OrvaneGUI/Common/Widget_ModuleThumbFX.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbGEQ.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

// Entries appear from top to bottom in this order. The last number counts within a type, so it
// starts again at 0 for each: 2 FX, 6 insert FX and 9 GEQ units make 17. GEQ names are empty
// because createThumbnail does not use them.
const Widget_RackNavigationBar::RackUnit Widget_RackNavigationBar::kRackUnits[17] = {
    {MODULE_FX, "FX1", 0},          {MODULE_FX, "FX2", 1},          {MODULE_INS_FX, "AUX 9/10", 0},
    {MODULE_INS_FX, "AUX11/12", 1}, {MODULE_INS_FX, "AUX13/14", 2}, {MODULE_INS_FX, "AUX15/16", 3},
    {MODULE_INS_FX, "AUX17/18", 4}, {MODULE_INS_FX, "AUX19/20", 5}, {MODULE_GEQ, "", 0},
    {MODULE_GEQ, "", 1},            {MODULE_GEQ, "", 2},            {MODULE_GEQ, "", 3},
    {MODULE_GEQ, "", 4},            {MODULE_GEQ, "", 5},            {MODULE_GEQ, "", 6},
    {MODULE_GEQ, "", 7},            {MODULE_GEQ, "", 8},
};

namespace {

using RNB = OrvaneWidgetFactory;
const RNB::WidgetData kRackBarRows[] = {
    {RNB::WT_BASE, "BaseContent", 0, 0, 0, 100, 418, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     nullptr, nullptr},
    {}};
const int kRackThumbTop = 10, kRackThumbLeft = 5, kRackThumbGap = 10;
const unsigned kRackScrollWait = 300, kRackAdjustDuration = 100;

}  // namespace

Widget_RackNavigationBar::Widget_RackNavigationBar(QWidget* parent) : PAWidget(parent), m_thumbnailScrollArea(this) {
    // Without a parent there is no size to take over, so the bar stays empty and m_content stays
    // null.
    if (parent == nullptr) return;
    setObjectName(QStringLiteral("Widget_RackNavigationBar"));
    setGeometry(0, 0, parent->width(), parent->height());
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kRackBarRows);
    m_content = findChild<PAWidget*>(QStringLiteral("BaseContent"));
    if (m_content == nullptr) return;
    connect(m_content, &PAWidget::delegatePaintEvent, this, &Widget_RackNavigationBar::paintBase);
    // With thumbnails 40 high, the first three would sit at y 10, 60 and 110.
    int y = kRackThumbTop;
    for (const RackUnit& unit : kRackUnits) {
        Widget_AbstractModuleThumb* thumb = createThumbnail(m_content, unit.type, unit.name, unit.index);
        // A failed allocation skips the unit before y advances, so it leaves no hole in the stack.
        if (thumb == nullptr) continue;
        thumb->move(kRackThumbLeft, y);
        y += thumb->height() + kRackThumbGap;
        thumb->setTag(unit.type);
        // The qualified name calls PAWidget's own version, bypassing any override in the thumbnail
        // classes.
        thumb->PAWidget::setClickable(true);
        (void)thumb->setButtonType(UIWidgets::PAButton::Push);
        (void)thumb->setScrollWaitTime(kRackScrollWait);
        connect(thumb, &UIWidgets::PAButton::released, this, &Widget_RackNavigationBar::pressedThumb);
    }
    // The content grows to fit but does not shrink below its layout height. y includes the gap
    // after the last thumbnail, which leaves a margin at the bottom.
    if (m_content->height() < y) m_content->resize(m_content->width(), y);
    m_thumbnailScrollArea.setGeometry(rect());
    (void)m_thumbnailScrollArea.setScrollType(Qt::Vertical);
    (void)m_thumbnailScrollArea.setContentWidget(m_content);
    (void)m_thumbnailScrollArea.setGridSize(kGridSize);
    (void)m_thumbnailScrollArea.setAdjustDuration(kRackAdjustDuration);
}

Widget_AbstractModuleThumb* Widget_RackNavigationBar::createThumbnail(QWidget* parent, ModuleType type,
                                                                      const char* name, unsigned index) {
    switch (type) {
    case MODULE_GEQ: return new (std::nothrow) Widget_ModuleThumbGEQ(parent, index);
    // Both effect types share one widget class and differ in the kind passed to it.
    case MODULE_FX:
        return new (std::nothrow) Widget_ModuleThumbFX(parent, EffectType::KIND_FX, QString::fromLatin1(name), index,
                                                       Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR);
    case MODULE_INS_FX:
        return new (std::nothrow) Widget_ModuleThumbFX(parent, EffectType::KIND_INS_FX, QString::fromLatin1(name),
                                                       index, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR);
    default: return new (std::nothrow) Widget_AbstractModuleThumb(parent, index);
    }
}

void Widget_RackNavigationBar::setClickable(bool on) {
    PAWidget::setClickable(on);
    // The scroll area keeps its own clickable state, so it has to be switched along with the bar.
    m_thumbnailScrollArea.setClickable(on);
}

void Widget_RackNavigationBar::paintBase(PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    p.fillRect(widget->rect(), QBrush(QColor(QStringLiteral("#317E98")), Qt::SolidPattern));
}

void Widget_RackNavigationBar::pressedThumb(UIWidgets::PAButton* pButton) {
    auto* released = qobject_cast<Widget_AbstractModuleThumb*>(pButton);
    if (released == nullptr || m_content == nullptr) return;
    // The search includes nested children. Selection is settled before the signal goes out, so
    // listeners see exactly the released thumbnail selected.
    for (Widget_AbstractModuleThumb* thumb : m_content->findChildren<Widget_AbstractModuleThumb*>())
        (void)thumb->setSelected(thumb == released);
    emit selectedThumb(released);
}

}  // namespace ORVANE
