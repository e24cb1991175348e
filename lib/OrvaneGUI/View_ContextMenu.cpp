/*
 * Shows the menu of another screen as a panel of icon buttons over a half-transparent veil. The
 * request names the screen; an opening looks it up, borrows its menu, gives the buttons their
 * entry numbers and connects them to the items. A refresh must follow to fill in texts and enabled
 * states. From then on the tag of a button is the key by which pressing and painting find the
 * item. A close cuts the connections and lets go of the menu, after which the handlers do nothing.
 */
#include "OrvaneGUI/View_ContextMenu.h"

#include <new>

#include <QPainter>

#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneView.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

using UIWidgets::ERR;
using UIWidgets::PAButton;
using UIWidgets::RES_NONE;

namespace {

// The holder's constructor at the end spells the same layer name as a literal, and the two must
// agree or close would address another layer.
const QString kContextMenuLayer = QStringLiteral("LayerContextMenu");

const UIWidgets::PABaseData kBaseLook = {
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/ContextMenu/ctxt_bg"}};

const OrvaneWidgetFactory::WidgetData kContextMenuWidgets[] = {
    {OrvaneWidgetFactory::WT_BASE, "MenuBase", 0, 678, 3, 122, 396, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kBaseLook, nullptr},
    {},
};

// The console view a request names, or null.
OrvaneView* consoleView(const UIWidgets::IGUISystem& gui, const UIWidgets::ViewOptions& options) {
    // The result is null for an unknown name, for a holder without a live instance and for a view
    // that is not an OrvaneView, so callers have one test to make.
    const QString name = options.value(QStringLiteral("_CurrentView")).toString();
    UIWidgets::ViewHolder* holder = gui.viewHolder(name);
    return holder != nullptr ? qobject_cast<OrvaneView*>(holder->instance()) : nullptr;
}

}  // namespace

View_ContextMenu::View_ContextMenu(UIWidgets::ViewInfo& info, QWidget* parent) : View(info, parent) {
    setObjectName(QStringLiteral("View_ContextMenu"));
    setFixedSize(getGUISystem().viewLayer(info.layerName()).rect().size());
    // The screen behind shows through, darkened.
    (void)setOpaquePaint(false);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kContextMenuWidgets);
    m_Base = findChild<UIWidgets::PAWidget*>(QStringLiteral("MenuBase"));
    // The button pointers stay null in this case. eventOpen refuses to open without a base, so
    // they are not reached.
    if (m_Base == nullptr) return;
    connect(m_Base, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_ContextMenu::mouseBase);
    for (int i = 0; i < kButtons; ++i) {
        const int column = i / 5;
        const int row = i % 5;
        PAButton* b = new PAButton(m_Base, PAButton::Push, QString(), 0);
        // Positions are relative to the base. Button 7 is column 1, row 2 and covers (135, 162) to
        // (226, 232), 92 by 71 pixels. Column 1 lies outside the one-column base of 122 pixels and
        // comes into sight when eventOpen widens the base to 232.
        b->setGeometry(QRect(QPoint(25 + 110 * column, 20 + 71 * row), QPoint(116 + 110 * column, 90 + 71 * row)));
        (void)b->setOpaquePaint(false);
        connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_ContextMenu::paintButton);
        b->hide();
        m_Buttons[i] = b;
    }
}

PAButton* View_ContextMenu::buttonOfEntry(unsigned int entry, unsigned int count) const {
    // Entries from the eleventh on have no button and are not shown.
    if (entry >= (unsigned)kButtons) return nullptr;
    if (count <= 5) return m_Buttons[entry];
    // Swaps the two columns. In a menu of seven, entry 0 takes button 5 at the top right and entry
    // 6 takes button 1, second in the left column. The mapping is one to one, so no two entries
    // share a button.
    return m_Buttons[entry < 5 ? entry + 5 : entry - 5];
}

kerr_t View_ContextMenu::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    OrvaneView* screen = consoleView(getGUISystem(), options);
    if (screen == nullptr || m_Base == nullptr) return ERR;
    m_Menu = &screen->getContextMenu();
    const unsigned int count = m_Menu->count();
    // Hugs the right edge; a second column grows it to the left.
    m_Base->setGeometry(count <= 5 ? QRect(QPoint(678, 3), QPoint(799, 398)) : QRect(QPoint(568, 3), QPoint(799, 398)));
    for (unsigned int i = 0; i < (unsigned)kButtons; ++i) {
        PAButton* b = buttonOfEntry(i, count);
        // Set for unused buttons as well: their tag is then not below the count, and the handlers
        // turn it away.
        b->setTag(i);
        OrvaneContextMenuItem* item = i < count ? m_Menu->getItem(i) : nullptr;
        if (item == nullptr) {
            b->hide();
            continue;
        }
        // The screen's slot runs first, then the menu decides to close.
        connect(b, &PAButton::released, item, &OrvaneContextMenuItem::invoke);
        // These connections add up from one opening to the next unless eventClose runs between
        // them; an item would then be invoked twice by one press.
        connect(b, &PAButton::released, this, &View_ContextMenu::pressedButton);
        b->show();
    }
    setGeometry(rect);
    return RES_NONE;
}

kerr_t View_ContextMenu::eventRefresh() {
    // Nothing is open, so there is nothing to bring up to date.
    if (m_Menu == nullptr) return UIWidgets::RES_IGNORED;
    const unsigned int count = m_Menu->count();
    for (unsigned int i = 0; i < count && i < (unsigned)kButtons; ++i) {
        OrvaneContextMenuItem* item = m_Menu->getItem(i);
        if (item == nullptr) continue;
        PAButton* b = buttonOfEntry(i, count);
        b->setTitle(item->text);
        b->setEnabled(item->enabled);
    }
    return RES_NONE;
}

kerr_t View_ContextMenu::eventClose() {
    // No stale connection may invoke an item after the menu is gone.
    for (PAButton* b : m_Buttons) {
        if (b != nullptr) disconnect(b, &PAButton::released, nullptr, nullptr);
    }
    // The menu belongs to the screen and may go away with it, so the pointer must not outlive the
    // opening.
    m_Menu = nullptr;
    return RES_NONE;
}

kerr_t View_ContextMenu::eventNotification(const UIWidgets::ViewOptions& options) {
    return View::eventNotification(options);
}

void View_ContextMenu::close() { (void)getGUISystem().sendCloseViewEvent(kContextMenuLayer, QString(), true); }

void View_ContextMenu::mouseBase(UIWidgets::PAWidget*, QMouseEvent&, bool&) {}

void View_ContextMenu::pressedButton(PAButton* button) {
    // The item's own slot has run by now and can have changed the menu, so menu, tag and item are
    // tested again before use.
    if (m_Menu == nullptr || button == nullptr || button->tag() >= m_Menu->count()) return;
    OrvaneContextMenuItem* item = m_Menu->getItem(button->tag());
    if (item != nullptr && item->closeAfterInvoke) close();
}

// Reached by a press on the view itself, beside the panel.
void View_ContextMenu::mousePressEvent(QMouseEvent*) { close(); }

void View_ContextMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // An alpha of 127 out of 255 lets about half of the screen behind through.
    UIWidgets::DrawHelper::fillRect(p, rect(), QColor(32, 32, 32, 127));
}

void View_ContextMenu::paintButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    PAButton* b = qobject_cast<PAButton*>(widget);
    if (m_Menu == nullptr || b == nullptr || b->tag() >= m_Menu->count()) return;
    const OrvaneContextMenuItem* item = m_Menu->getItem(b->tag());
    if (item == nullptr) return;
    QPainter p(b);
    const QString icon = b->isHandled() ? item->icon + QStringLiteral("_handled") : item->icon;
    // The opacity stays on the painter and so dims the text drawn below as well as the icon.
    if (!item->enabled) p.setOpacity(0.3);
    const QSize image = UIWidgets::DrawHelper::imageSize(icon);
    // Centred across the button: an icon 60 pixels wide on a button of 92 starts at x 16.
    UIWidgets::DrawHelper::drawImage(p, QPoint((b->width() - image.width()) / 2, 7), icon);
    // The text comes from the button, as eventRefresh last set it, and not from the item. Empty
    // lines are dropped and at most two lines are drawn.
    const QStringList lines = b->title().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QColor colour(QStringLiteral("#b4b4b4"));
    const unsigned int flags = Qt::AlignHCenter | Qt::AlignTop;
    QRect area(QPoint(0, image.height() + 2), QPoint(b->width() - 1, b->height() - 1));
    if (!lines.isEmpty())
        (void)UIWidgets::DrawHelper::drawText(p, area, lines[0], item->smallFont ? 8 : 10, colour, flags,
                                              item->smallFont ? 15 : 16);
    if (lines.size() > 1) {
        // Moves the top edge down by one line; the bottom edge stays, so the second line has less
        // room.
        area.setTop(area.top() + (item->smallFont ? 18 : 19));
        (void)UIWidgets::DrawHelper::drawText(p, area, lines[1], 4, colour, flags, item->smallFont ? 15 : 16);
    }
}

ViewHolder_ContextMenu::ViewHolder_ContextMenu(QObject* parent)
    : ViewHolder(parent, "LayerContextMenu", "View_ContextMenu", true) {}

bool ViewHolder_ContextMenu::canOpen(const UIWidgets::ViewOptions& options) const {
    OrvaneView* screen = consoleView(getGUISystem(), options);
    // eventOpen repeats this lookup, because the screen can have changed between the two calls.
    return screen != nullptr && screen->hasContextMenu();
}

UIWidgets::View* ViewHolder_ContextMenu::createInstance(QWidget* parent) {
    // Yields null when memory runs out.
    return new (std::nothrow) View_ContextMenu(viewInfo(), parent);
}

}  // namespace ORVANE
