/*
 * Creates a fixed set of blank keys once and rewires them whenever the GUI root names another
 * current view. reconstructMenu connects key t to item t of that view's context menu and hides
 * keys without an item; updateMenu then copies titles and enabled states. Painting reads the icon
 * and enabled state from the item itself but the text from the key's title. The menu pointer is
 * valid only as long as the guarded view lives, so readers go through contextMenu().
 */
#include "View_EditorMenu.h"

#include <new>

#include <QPainter>

#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneView.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {
const char kMenuTextColour[] = "#b4b4b4";
const char kMenuBackground[] = "#242424";
constexpr unsigned int kAlignTopCentre = Qt::AlignHCenter | Qt::AlignTop;
constexpr qreal kDisabledOpacity = 0.3;
// The text starts this far up into the icon's lower edge.
constexpr int kTextOverlap = 5;
}  // namespace

View_EditorMenu::View_EditorMenu(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_EditorSurfacePanel(info, parent, "View_EditorMenu", QPoint(926, 126)) {
    const int w = width(), h = height();
    // Whole pixels per row; what the division leaves over stays empty at the bottom.
    const int pitch = (h - 4) / (int)kRows;
    for (unsigned int t = 0; t < kKeyCount; ++t) {
        UIWidgets::PAButton* key =
            new (std::nothrow) UIWidgets::PAButton(this, UIWidgets::PAButton::Push, QString(), 0);
        // Stops instead of skipping, so a key's place in m_Keys stays equal to its tag and item
        // number.
        if (key == nullptr) break;
        (void)key->addState(KVariant(0), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE,
                            nullptr, nullptr);
        (void)key->setUseModel(false);
        key->setTag(t);
        (void)key->setOpaquePaint(false);
        // Fills the left column first: key 7 lands in column 1, row 2.
        key->setGeometry((w / 2) * (int)(t / kRows), 2 + pitch * (int)(t % kRows), w / 2, pitch);
        connect(key, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_EditorMenu::paintButton);
        m_Keys.push_back(key);
    }
}

View_EditorMenu::~View_EditorMenu() = default;

// QPointer turns null when the view is destroyed, but m_Menu does not, so the guard has to be
// asked before the raw pointer is used.
OrvaneContextMenu* View_EditorMenu::contextMenu() const { return m_View.isNull() ? nullptr : m_Menu; }

kerr_t View_EditorMenu::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_EditorSurfacePanel::eventOpen(rect, options);
    if (KLIB_FAILED(r)) return r;
    (void)reconstructMenu(options.value(QStringLiteral("_CurrentView")).toString());
    return 0;
}

// Without a view name reconstructMenu returns early and leaves the wiring alone, and updateMenu
// still refreshes the menu already shown.
kerr_t View_EditorMenu::eventNotification(const UIWidgets::ViewOptions& options) {
    (void)reconstructMenu(options.value(QStringLiteral("_CurrentView")).toString());
    (void)updateMenu();
    return 0;
}

kerr_t View_EditorMenu::eventRefresh() {
    (void)updateMenu();
    return 0;
}

kerr_t View_EditorMenu::eventClose() {
    const kerr_t r = View_EditorSurfacePanel::eventClose();
    // If the base view fails to close, the keys stay wired and the menu stays known.
    if (KLIB_FAILED(r)) return r;
    for (UIWidgets::PAButton* key : m_Keys) unwire(*key);
    m_View.clear();
    m_Menu = nullptr;
    return 0;
}

// Cuts every receiver of released and leaves the paint connection from the constructor in place.
void View_EditorMenu::unwire(UIWidgets::PAButton& key) {
    (void)disconnect(&key, &UIWidgets::PAButton::released, nullptr, nullptr);
}

void View_EditorMenu::forgetMenu() {
    // Keys left wired would fire the items of a view no longer shown.
    for (UIWidgets::PAButton* key : m_Keys) {
        unwire(*key);
        key->hide();
    }
    m_View.clear();
    m_Menu = nullptr;
}

kerr_t View_EditorMenu::reconstructMenu(const QString& viewName) {
    if (viewName.isEmpty()) return KERR_FAIL;
    UIWidgets::ViewHolder* holder = getGUISystem().viewHolder(viewName);
    OrvaneView* view = holder != nullptr ? qobject_cast<OrvaneView*>(holder->instance()) : nullptr;
    // A holder without an instance, or with one that is no OrvaneView, ends here with the previous
    // menu still wired.
    if (view == nullptr) return KERR_FAIL;
    if (!view->hasContextMenu()) {
        forgetMenu();
        return KERR_FAIL;
    }
    m_View = view;
    m_Menu = &view->getContextMenu();
    for (unsigned int t = 0; t < (unsigned int)m_Keys.size(); ++t) {
        UIWidgets::PAButton* key = m_Keys[(int)t];
        // The same view may be named again and again; without this each call would add a
        // connection and one release would invoke the item several times.
        unwire(*key);
        key->setTag(t);
        OrvaneContextMenuItem* item = m_Menu->getItem(t);
        if (item != nullptr) {
            connect(key, &UIWidgets::PAButton::released, item, &OrvaneContextMenuItem::invoke);
            key->show();
        } else {
            key->hide();
        }
    }
    return 0;
}

kerr_t View_EditorMenu::updateMenu() {
    OrvaneContextMenu* menu = contextMenu();
    if (menu == nullptr) return UIWidgets::RES_IGNORED;
    for (unsigned int t = 0; t < (unsigned int)m_Keys.size(); ++t) {
        OrvaneContextMenuItem* item = menu->getItem(t);
        // A key without an item keeps its old title, which is not seen because reconstructMenu has
        // hidden it.
        if (item == nullptr) continue;
        m_Keys[(int)t]->setTitle(item->text);
        m_Keys[(int)t]->setEnabled(item->enabled);
    }
    return 0;
}

OrvaneContextMenuItem* View_EditorMenu::itemOf(const UIWidgets::PAWidget& key) const {
    OrvaneContextMenu* menu = contextMenu();
    return menu != nullptr ? menu->getItem(key.tag()) : nullptr;
}

void View_EditorMenu::paintButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    // The item's look replaces the key's own; a key without item stays blank.
    UIWidgets::PAButton* key = qobject_cast<UIWidgets::PAButton*>(widget);
    if (key == nullptr || !m_Keys.contains(key)) return;
    const OrvaneContextMenuItem* item = itemOf(*key);
    if (item == nullptr) return;
    QPainter p(key);
    // Set before any drawing, so that icon and text fade alike.
    if (!item->enabled) p.setOpacity(kDisabledOpacity);
    const QString icon = key->isHandled() ? item->icon + QStringLiteral("_handled") : item->icon;
    const QSize iconSize = icon.isEmpty() ? QSize(0, 0) : UIWidgets::DrawHelper::imageSize(icon);
    if (!icon.isEmpty()) UIWidgets::DrawHelper::drawImage(p, QPoint((key->width() - iconSize.width()) / 2, 0), icon);

    const QStringList parts = key->title().split(QLatin1Char('\n'));
    // Only a title with exactly one line break is split; a title with more goes to drawText whole,
    // in the first font.
    const bool twoLines = parts.size() == 2;
    const QString line1 = twoLines ? parts[0] : key->title();
    const QColor colour = QColor(QLatin1String(kMenuTextColour));
    const int top = iconSize.height() - kTextOverlap;
    (void)UIWidgets::DrawHelper::drawText(p, QRect(QPoint(0, top), QPoint(key->width() - 1, key->height() - 1)), line1,
                                          kLine1Font, colour, kAlignTopCentre);
    if (twoLines && !parts[1].isEmpty()) {
        // Half of the space below the icon, overlap included. For a key 57 high with an icon of
        // 40, top is 35 and band 11, so the second line takes y 46 to 56.
        const int band = (key->height() - iconSize.height() + kTextOverlap) / 2;
        (void)UIWidgets::DrawHelper::drawText(p, QRect(QPoint(0, top + band), QPoint(key->width() - 1, top + 2 * band - 1)),
                                              parts[1], kLine2Font, colour, kAlignTopCentre);
    }
}

void View_EditorMenu::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    UIWidgets::DrawHelper::fillRect(p, e->rect(), QColor(QLatin1String(kMenuBackground)));
}

}  // namespace ORVANE
