/*
 * Builds a small confirmation box from static widget tables and turns its two keys into either a
 * plain close or a request to go offline. The constructor creates the widgets, finds them again by
 * object name and connects both keys to one slot, which tells them apart by that name. Opening the
 * popup stretches the view over the editor area, centres the box and writes the question. A later
 * resize centres the box again through the same helper.
 */
#include "View_EditorPopupDisconnect.h"
#include "EditorShared_p.h"

#include <QResizeEvent>

#include "OrvaneClientGUI.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kDisconnectSource[] = "view_EditorPopupDisconnect";
typedef OrvaneWidgetFactory F;

#define DISCONNECT_KEY(title, font)                                                                             \
    {                                                                                                           \
        UIWidgets::PAButton::Push, false, title, kAlignCentre, 1,                                               \
            {{KVariant(0), font, "#dadada", nullptr, nullptr, 3, ":/Common/Confirmation/cfm_bt",                 \
              ":/Common/Confirmation/cfm_bt_handled"}},                                                         \
            0                                                                                                   \
    }

const UIWidgets::PAButtonData kDisconnectKey = DISCONNECT_KEY("Disconnect", 7);
const UIWidgets::PAButtonData kDisconnectCancelKey = DISCONNECT_KEY("Cancel", 6);

#undef DISCONNECT_KEY

const UIWidgets::PABaseData kDisconnectBox = {{KVariant(0), 2, ":/Common/Confirmation/cfm_bg"}};
const UIWidgets::PALabelData kDisconnectMessage = {false, 12, "#dadada", kAlignCentre, "",
                                                   {KVariant(0), 1, "transparent"}};
const UIWidgets::PALabelData kDisconnectIcon = {false, 0, "white", kAlignCentre, "", {KVariant(0), 1, "transparent"}};

// The object names tie this table to the lookups in the constructor and to releaseButton, so a
// name changed here must change there too, letter for letter. The keys sit symmetrically in the
// 432 wide box: 82 free on the left, and 432 - (230 + 120) = 82 on the right. The empty entry ends
// the table.
const F::WidgetData kDisconnectBoxWidgets[] = {
    {F::WT_BUTTON, "DisonnectButton", 0, 230, 137, 120, 50, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kDisconnectKey, nullptr},
    {F::WT_BUTTON, "Cancel", 0, 82, 137, 120, 50, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kDisconnectCancelKey, nullptr},
    {F::WT_LABEL, "MessageLabel", 0, 16, 69, 400, 54, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kDisconnectMessage, nullptr},
    {F::WT_LABEL, "TitleLabel", 0, 197, 23, 39, 39, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kDisconnectIcon, nullptr},
    {},
};
// The box starts at 0, 0 because placeBox works out its position from the view's size.
const F::WidgetData kDisconnectWidgets[] = {
    {F::WT_BASE, "Base", 0, 0, 0, View_EditorPopupDisconnect::kBoxWidth, View_EditorPopupDisconnect::kBoxHeight,
     nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr, &kDisconnectBox, kDisconnectBoxWidgets},
    {},
};

}  // namespace

View_EditorPopupDisconnect::View_EditorPopupDisconnect(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_EditorAbstractPopup(info, parent) {
    setObjectName(QStringLiteral("View_EditorPopupDisconnect"));
    const QRect layer = getGUISystem().viewLayer(info.layerName()).rect();
    setGeometry(0, 0, layer.width(), layer.height());
    OrvaneWidgetFactory factory;
    // A failed creation is reported but does not stop the constructor; the lookups below decide
    // whether it can go on.
    if (KLIB_FAILED(factory.create(this, kDisconnectWidgets))) (void)klib_cfg_dbgbrk(kDisconnectSource, __LINE__);
    m_Base = findChild<UIWidgets::PABase*>(QStringLiteral("Base"));
    UIWidgets::PALabel* title = findChild<UIWidgets::PALabel*>(QStringLiteral("TitleLabel"));
    m_MessageLabel = findChild<UIWidgets::PALabel*>(QStringLiteral("MessageLabel"));
    UIWidgets::PAButton* cancel = findChild<UIWidgets::PAButton*>(QStringLiteral("Cancel"));
    UIWidgets::PAButton* disconnect = findChild<UIWidgets::PAButton*>(QStringLiteral("DisonnectButton"));
    // With one widget missing neither key is connected, and members may stay null, which is why
    // eventOpen and placeBox test them before use.
    if (m_Base == nullptr || title == nullptr || m_MessageLabel == nullptr || cancel == nullptr ||
        disconnect == nullptr) {
        (void)klib_cfg_dbgbrk(kDisconnectSource, __LINE__);
        return;
    }
    title->setTitle(QStringLiteral(":/Common/Confirmation/cfm_icon_warn"));
    connect(cancel, &UIWidgets::PAButton::released, this, &View_EditorPopupDisconnect::releaseButton);
    connect(disconnect, &UIWidgets::PAButton::released, this, &View_EditorPopupDisconnect::releaseButton);
    placeBox(size());
}

View_EditorPopupDisconnect::~View_EditorPopupDisconnect() = default;

kerr_t View_EditorPopupDisconnect::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    // The base class goes first; if it fails, this view's size and message stay as they were.
    const kerr_t r = View_EditorAbstractPopup::eventOpen(rect, options);
    if (KLIB_FAILED(r)) return r;
    if (OrvaneClientGUI* root = guiRoot()) {
        QSize size(-1, -1);
        (void)root->getEditorSize(size);
        setGeometry(0, 0, size.width(), size.height());
        placeBox(this->size());
    }
    // Without the option the question stays empty, and the label is still set, so the name from an
    // earlier opening does not remain.
    QString question;
    // The name came from the network: it is filled in, never formatted.
    if (options.contains(QStringLiteral("_MixerName")))
        question = QStringLiteral("Disconnect %1?").arg(options.value(QStringLiteral("_MixerName")).toString());
    if (m_MessageLabel != nullptr) {
        m_MessageLabel->setTitle(question);
        m_MessageLabel->update();
    }
    return 0;
}

void View_EditorPopupDisconnect::releaseButton(UIWidgets::PAButton* button) {
    if (button == nullptr) return;
    if (button->objectName() == QLatin1String("Cancel")) {
        closePopup();
    } else if (button->objectName() == QLatin1String("DisonnectButton")) {
        // The mark follows a sent request only: one that never reached
        // "Sync" must not keep the next real drop from reopening the popup.
        if (sendSyncCommand("Disconnect")) postUserDisconnect();
        // The popup closes even when the request could not be sent.
        closePopup();
    }
}

void View_EditorPopupDisconnect::resizeEvent(QResizeEvent* e) {
    // Keeps the view at its parent's origin. The size is the one just received, so this call does
    // not set off another resize.
    setGeometry(0, 0, e->size().width(), e->size().height());
    placeBox(e->size());
}

void View_EditorPopupDisconnect::placeBox(const QSize& size) {
    // 216 and 105 are half of kBoxWidth and kBoxHeight, rounded down, and must change with them.
    // In a view of 1280 by 782 the box lands at 640 - 216 = 424 and 391 - 105 = 286.
    if (m_Base != nullptr) m_Base->setGeometry(size.width() / 2 - 216, size.height() / 2 - 105, kBoxWidth, kBoxHeight);
}

}  // namespace ORVANE
