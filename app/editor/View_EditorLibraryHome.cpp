/*
 * Lays out two keys with a caption over each from a static table, and turns their releases into
 * panel key presses queued for the GUI root. In the other direction, a notification carrying the
 * library LED state enables or greys the LIBRARY key together with its caption. The constructor
 * keeps pointers to those two widgets for that purpose; HOME needs no later access and is just
 * connected.
 */
#include "View_EditorLibraryHome.h"

#include <new>

#include <QCoreApplication>
#include <QPainter>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_HUIEventSender.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "View_EditorSurfaceKeys_p.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kLibraryHomeSource[] = "app/editor/View_EditorLibraryHome";
typedef OrvaneWidgetFactory F;

const UIWidgets::PAButtonData kHome =
    EDITOR_SURFACE_KEY(":/Editor/HomeLib/home_bt_icon", ":/Editor/HomeLib/home_icon_bt_handled",
                       ":/Editor/HomeLib/home_bg");
const UIWidgets::PAButtonData kLibrary =
    EDITOR_SURFACE_KEY(":/Editor/HomeLib/library_bt_icon", ":/Editor/HomeLib/library_icon_bt_handled",
                       ":/Editor/HomeLib/library_bt_bg");
const UIWidgets::PALabelData kHomeLabel = EDITOR_SURFACE_LABEL("HOME", "#b4b4b4");
const UIWidgets::PALabelData kLibraryLabel = EDITOR_SURFACE_LABEL("LIBRARY", "#B4B4B4");

// Captions lie inside their keys: HOME covers y 0 to 67 with its label at 36 to 55, LIBRARY 78 to
// 145 with its label at 112 to 131. Move a key and its label together.
const F::WidgetData kLibraryHomeWidgets[] = {
    {F::WT_BUTTON, "HomeButton", 100, 0, 0, 114, 68, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kHome, nullptr},
    {F::WT_LABEL, "HomeLabel", 102, 0, 36, 114, 20, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kHomeLabel, nullptr},
    {F::WT_BUTTON, "LibraryButton", 101, 0, 78, 114, 68, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kLibrary, nullptr},
    {F::WT_LABEL, "LibraryLabel", 103, 0, 112, 114, 20, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLibraryLabel, nullptr},
    {},
};

}  // namespace

bool postPanelKeyPress(uint32_t panelId) {
    QObject* root = UIWidgets::findGUISystemObject();
    if (root == nullptr) return false;
    // The event has to be on the heap, since postEvent takes ownership and Qt deletes it after
    // delivery. True means that it was queued, not that the root has acted on it yet.
    UIWidgets::HUIButtonEvent* e = new (std::nothrow)
        UIWidgets::HUIButtonEvent(UIWidgets::PanelId(panelId), UIWidgets::HUIButtonEvent::ButtonPress);
    if (e == nullptr) return false;
    QCoreApplication::postEvent(root, e);
    return true;
}

View_EditorLibraryHome::View_EditorLibraryHome(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_EditorSurfacePanel(info, parent, "View_EditorLibraryHome", QPoint(4, 4)) {
    OrvaneWidgetFactory factory;
    // After a failed create the constructor carries on; the members may then stay null, and
    // eventNotification answers RES_IGNORED.
    if (KLIB_FAILED(factory.create(this, kLibraryHomeWidgets))) (void)klib_cfg_dbgbrk(kLibraryHomeSource, __LINE__);
    if (UIWidgets::PAButton* home = findChild<UIWidgets::PAButton*>(QStringLiteral("HomeButton")))
        connect(home, &UIWidgets::PAButton::released, this, &View_EditorLibraryHome::releaseHomeButtonEvent);
    m_LibraryButton = findChild<UIWidgets::PAButton*>(QStringLiteral("LibraryButton"));
    if (m_LibraryButton != nullptr)
        connect(m_LibraryButton, &UIWidgets::PAButton::released, this,
                &View_EditorLibraryHome::releaseLibraryButtonEvent);
    m_LibraryLabel = findChild<UIWidgets::PALabel*>(QStringLiteral("LibraryLabel"));
    // A press on a label reaches the key below it.
    for (UIWidgets::PALabel* label : findChildren<UIWidgets::PALabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

View_EditorLibraryHome::~View_EditorLibraryHome() = default;

kerr_t View_EditorLibraryHome::eventNotification(const UIWidgets::ViewOptions& options) {
    if (m_LibraryButton == nullptr || m_LibraryLabel == nullptr) return UIWidgets::RES_IGNORED;
    const QString led = options.value(QStringLiteral("_LibraryLED")).toString();
    // A notification without this option yields an empty string, which matches neither name, so
    // the key keeps its state and the result is still 0.
    if (led == QLatin1String("_ON") || led == QLatin1String("_OFF")) {
        const bool on = led == QLatin1String("_ON");
        // Key and caption change together, so the text does not look active over a greyed key.
        m_LibraryButton->setEnabled(on);
        m_LibraryLabel->setEnabled(on);
    }
    return 0;
}

void View_EditorLibraryHome::releaseHomeButtonEvent(UIWidgets::PAButton*) { (void)postPanelKeyPress(kHomeKey); }

void View_EditorLibraryHome::releaseLibraryButtonEvent(UIWidgets::PAButton*) { (void)postPanelKeyPress(kLibraryKey); }

void View_EditorLibraryHome::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // Fills just the area that Qt asked to have repainted.
    UIWidgets::DrawHelper::fillRect(p, e->rect(), Qt::black);
}

}  // namespace ORVANE
