/*
 * Runs the opening, closing and return navigation of a service page. eventOpen() takes the return
 * stack from the options and connects the right button to close(); eventOpened() then shows or
 * hides that button, and eventClose() undoes the connection. close() pops one name and hands the
 * rest to the page it reopens, so the stack travels from page to page. Layers are opened and
 * closed by sending events to the GUI system.
 */
#include "OrvaneGUI/Service/View_AbstractService.h"

#include <QPainter>

#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

using UIWidgets::PaintStateInfo;

const char View_AbstractService::kServicesTabAddress[] = "/ConsoleStatus/GUI:0/View_ToolBar:0/Tab:0/Services:0";

namespace {

const UIWidgets::PAButtonData kRightButton = {
    UIWidgets::PAButton::Push,
    false,
    "",
    0x84,
    1,
    {{KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Setting/Background/stt_btn_close", ":/Setting/Background/stt_btn_close_handled"},
     {}},
    0};

// The empty last row ends the table, as no count is passed with it.
const OrvaneWidgetFactory::WidgetData kServiceLayout[] = {
    {OrvaneWidgetFactory::WT_BUTTON, "RightButton", 0, 739, 11, 50, 54, nullptr, nullptr, nullptr, true, false,
     false, nullptr, nullptr, &kRightButton, nullptr},
    {}};

const QString kLayerLibrary = QStringLiteral("LayerLibrary");

}  // namespace

// A derived page should set its own object name after this: getPreviousViewNameList() stores that
// name, and close() later opens a view by it.
View_AbstractService::View_AbstractService(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {
    setObjectName(QStringLiteral("View_AbstractService"));
    const QRect r = getGUISystem().viewLayer(info.layerName()).rect();
    // A layer without a usable rectangle leaves the size free until eventOpen() sets the geometry.
    if (r.isValid() && !r.isEmpty()) setFixedSize(r.size());
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kServiceLayout);
}

View_AbstractService::~View_AbstractService() = default;

// Searched by name on each call, so no pointer is kept; null if the button was not made.
UIWidgets::PAButton* View_AbstractService::rightButton() const {
    return findChild<UIWidgets::PAButton*>(QStringLiteral("RightButton"));
}

bool View_AbstractService::livesInLibrary() const { return viewInfo().layerName() == kLayerLibrary; }

// A tab parameter that cannot be reached counts as success, so a page still opens without it.
kerr_t View_AbstractService::writeTab(int index) {
    ModelFramework::TempModelData tab;
    if (modelData(tab, QString::fromLatin1(kServicesTabAddress)) < 0 || !tab.isValid()) return 0;
    return tab.setValue(KVariant(index), kTabFactor);
}

kerr_t View_AbstractService::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    (void)OrvaneView::eventOpen(rect, options);
    setGeometry(rect);
    // The stack belongs to one opening. Without a list or a string in the options it stays empty,
    // and the button then just closes the page.
    m_previousViewNameList.clear();
    if (UIWidgets::PAButton* button = rightButton()) {
        const QVariant back = options.value(QStringLiteral("_RightButton"));
        if (back.type() == QVariant::StringList)
            m_previousViewNameList = back.toStringList();
        else if (back.type() == QVariant::String)
            m_previousViewNameList << back.toString();
        // Once: a page whose own open failed after this one was never closed,
        // and a second connection would go back twice per release.
        connect(button, &UIWidgets::PAButton::released, this, &View_AbstractService::close, Qt::UniqueConnection);
    }
    UIWidgets::IGUISystem& gui = getGUISystem();
    (void)gui.sendCloseViewEvent(QStringLiteral("LayerIncoming"), QString(), true);
    (void)writeTab(m_tabIndex);
    // A page living in the library layer must not close that layer, as it would close itself.
    if (!livesInLibrary()) (void)gui.sendCloseViewEvent(kLayerLibrary, QString(), true);
    if (options.value(QStringLiteral("_Reason")).toString() == QLatin1String("Bookmark"))
        (void)gui.sendCloseViewEvent(QStringLiteral("LayerHelp"), QString(), true);
    return UIWidgets::RES_NONE;
}

kerr_t View_AbstractService::eventRefresh() {
    (void)OrvaneView::eventRefresh();
    return UIWidgets::RES_NONE;
}

kerr_t View_AbstractService::eventOpened() {
    const kerr_t rc = OrvaneView::eventOpened();
    (void)updateRightButton();
    return rc;
}

// Outside the library layer the tab goes back to 0; inside it, only the sub layer is closed and
// the tab is left alone.
kerr_t View_AbstractService::eventClose() {
    (void)OrvaneView::eventClose();
    // The null arguments drop every connection of the button's signals, including those a derived
    // page made. eventOpen() restores only the one to close().
    if (UIWidgets::PAButton* button = rightButton()) disconnect(button, nullptr, nullptr, nullptr);
    UIWidgets::IGUISystem& gui = getGUISystem();
    if (!livesInLibrary()) {
        (void)gui.sendCloseViewEvent(QStringLiteral("LayerIncoming"), QString(), true);
        (void)writeTab(0);
    } else {
        (void)gui.sendCloseViewEvent(QStringLiteral("LayerLibrarySub"), QString(), true);
    }
    return UIWidgets::RES_NONE;
}

kerr_t View_AbstractService::eventClosed() { return OrvaneView::eventClosed(); }

kerr_t View_AbstractService::eventNotification(const UIWidgets::ViewOptions& options) {
    return OrvaneView::eventNotification(options);
}

kerr_t View_AbstractService::onClose() {
    return getGUISystem().sendCloseViewEvent(viewInfo().layerName(), QString(), true) < 0 ? (kerr_t)0x80000000 : 0;
}

QStringList View_AbstractService::getPreviousViewNameList() const {
    QStringList list = m_previousViewNameList;
    list << objectName();
    return list;
}

// The base constructor makes the button before a derived page adds its widgets, so without raise()
// they could cover it.
kerr_t View_AbstractService::updateRightButton() {
    UIWidgets::PAButton* button = rightButton();
    if (button == nullptr) return (kerr_t)0x80000000;
    if (m_rightButtonEnabled) {
        button->show();
        button->raise();
    } else {
        button->hide();
    }
    return 0;
}

// The flag is kept even without a button, and eventOpened() applies it again.
kerr_t View_AbstractService::setEnableRightButton(bool enable) {
    m_rightButtonEnabled = enable;
    (void)updateRightButton();
    return 0;
}

// With a stack of A and B, B is opened and receives a stack holding only A. An empty stack closes
// this page and opens nothing.
void View_AbstractService::close(UIWidgets::PAButton*) {
    QString target;
    UIWidgets::ViewOptions options;
    if (!m_previousViewNameList.isEmpty()) {
        target = m_previousViewNameList.takeLast();
        options.insert(QStringLiteral("_RightButton"), m_previousViewNameList);
    }
    UIWidgets::IGUISystem& gui = getGUISystem();
    // The own layer is closed first unless the target belongs to LayerService; in that case only
    // the opening is sent.
    if (target.isEmpty() || gui.viewToLayer(target).name() != QLatin1String("LayerService")) (void)onClose();
    if (!target.isEmpty()) (void)gui.sendOpenViewEvent(target, options, true);
}

// Indexes 0 and 3 have no nozzle, nor has one outside 0 to 7: index 2 gives (387, 0), index 3
// gives (-1, -1). The range is tested before the table is read.
QPoint View_AbstractService::nozzlePosition(int tabIndex) {
    static const int kX[8] = {-1, 127, 387, -1, 606, 656, 706, 756};
    if (tabIndex < 0 || tabIndex > 7 || kX[tabIndex] < 0) return QPoint(-1, -1);
    return QPoint(kX[tabIndex], 0);
}

void View_AbstractService::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Service/svc_bg"));
    const QPoint nozzle = nozzlePosition(m_tabIndex);
    if (nozzle.x() >= 0) UIWidgets::DrawHelper::drawImage(p, nozzle, QStringLiteral(":/Service/svc_bg_nozzle"));
}

}  // namespace ORVANE
