/*
 * Builds three small thumbnails of a channel column. The name plate thumbnail is a shell around a
 * child Widget_ChNamePlate: channel, conditions, cache, picture refresh and focus are passed on to
 * that child, which may be null if the factory did not create it. The library thumbnail paints a
 * preset title from its one slot and turns a press into a posted key event. The leveler only sets
 * its name, size and view.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbChNamePlate.h"

#include <QCoreApplication>
#include <QPainter>

#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbShared_p.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_GUISystem.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {

using CF = OrvaneWidgetFactory;

const CF::ChNamePlateData kThumbPlate = {0, 0, 2, 0, 0, false, ":/Common/ChNamePlate/cnp_withpan", 300};
const CF::WidgetData kThumbPlateWidgets[] = {
    {CF::WT_CH_NAME_PLATE, "ChNamePlate", 0, 0, 0, 95, 88, nullptr, nullptr, nullptr, false, false, true, nullptr,
     nullptr, &kThumbPlate, nullptr},
    {},
};
const char kServicesTab[] = "/ConsoleStatus/GUI:0/View_ToolBar:0/Tab:0/Services:0";
const char kLibraryIcon[] = ":/SelChView/Library/preset_icon_text";
const char kLibraryPlaceholder[] = "- - - - - - - -";
// The corners are inclusive, so the text area is 80 pixels wide and 14 high; shownTitle elides to
// that width.
const QRect kLibraryTextRect(QPoint(6, 25), QPoint(85, 38));

}  // namespace

// ---- name plate ----------------------------------------------------------------

Widget_ModuleThumbChNamePlate::Widget_ModuleThumbChNamePlate(QWidget* parent) : Widget_AbstractModuleThumb(parent, 0) {
    setObjectName(QStringLiteral("ChNamePlate"));
    // The table gives the plate a height of 88, and Qt clips a child to its parent, so only the
    // part within these 45 rows shows.
    resize(kWidth, 45);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kThumbPlateWidgets);
    m_Plate = findChild<Widget_ChNamePlate*>(QStringLiteral("ChNamePlate"));
    m_ViewName = QStringLiteral("View_ChView");
    // A press the plate takes itself is the thumbnail's.
    if (m_Plate != nullptr)
        connect(m_Plate, &UIWidgets::PAButton::pressed, this, [this](UIWidgets::PAButton*) { emit pressed(this); });
}

// The base class takes the channel even when the plate is missing and kFail is returned. The plate
// then gets the channel, its on parameter and last the model switch, so the address is in place
// before setUseModel(true).
kerr_t Widget_ModuleThumbChNamePlate::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_AbstractModuleThumb::setChInfo(channel);
    if (m_Plate == nullptr) return kFail;
    (void)m_Plate->setChInfo(channel);
    if (channel.getCategory() == OrvaneChInfo::CH_CAT_MONITOR) {
        m_Plate->setParameterName(QStringLiteral("/Setup/Monitor:0/Out:0/On:0"), 0, true);
        (void)m_Plate->setLRBundleMode(true);
        // The monitor has its own output switch in place of a fader's on parameter. The qualified
        // call acts on this thumbnail, not on the plate.
        PAWidget::setClickable(false);
    } else {
        m_Plate->setParameterName(stripthumb::fullAddress(channel) + QStringLiteral("/Fader:0/On:0"), 0, true);
        PAWidget::setClickable(true);
    }
    (void)m_Plate->setUseModel(true);
    return 0;
}

kerr_t Widget_ModuleThumbChNamePlate::refreshConditions() {
    return m_Plate != nullptr ? m_Plate->refreshConditions() : kFail;
}

kerr_t Widget_ModuleThumbChNamePlate::refreshCache() {
    (void)Widget_AbstractModuleThumb::refreshCache();
    if (m_Plate == nullptr) return kFail;
    (void)m_Plate->refreshCache();
    return 0;
}

// With a plate the result is the plate's own, and the base class picture is not checked at all.
int Widget_ModuleThumbChNamePlate::refreshPictureIfDrawnChanged() {
    if (m_Plate == nullptr) return Widget_AbstractModuleThumb::refreshPictureIfDrawnChanged();
    return m_Plate->refreshCacheIfDrawnChanged();
}

int Widget_ModuleThumbChNamePlate::refreshPictureAfterHiding() {
    if (m_Plate == nullptr) return Widget_AbstractModuleThumb::refreshPictureAfterHiding();
    return m_Plate->refreshCacheAfterHiding();
}

// Channels other than the monitor open m_ViewName through the base class. For the monitor the view
// is chosen by writing 5 to the services tab parameter; 0 is returned even when that parameter
// does not resolve.
kerr_t Widget_ModuleThumbChNamePlate::openView() {
    if (m_Channel.getCategory() != OrvaneChInfo::CH_CAT_MONITOR) return Widget_AbstractModuleThumb::openView();
    ModelFramework::TempModelData tab;
    if (modelData(tab, QString::fromLatin1(kServicesTab)) >= 0 && tab.isValid()) (void)tab.setValue(KVariant(5u), 0);
    return 0;
}

kerr_t Widget_ModuleThumbChNamePlate::setFocus() { return m_Plate != nullptr ? m_Plate->setFocus() : kFail; }

bool Widget_ModuleThumbChNamePlate::hasFocus() const { return m_Plate != nullptr && m_Plate->hasFocus(); }

// The plate's jump mark is dropped too, since the base class call does not know about it.
kerr_t Widget_ModuleThumbChNamePlate::clearFocusWithChildren() {
    (void)Widget_AbstractModuleThumb::clearFocusWithChildren();
    if (m_Plate != nullptr) (void)m_Plate->setJumpMark(false);
    return 0;
}

// ---- library ----------------------------------------------------------------

Widget_ModuleThumbLibrary::Widget_ModuleThumbLibrary(QWidget* parent) : Widget_AbstractModuleThumb(parent, 0) {
    setObjectName(QStringLiteral("Widget_ModuleThumbLibrary"));
    setGeometry(QRect(QPoint(0, 0), QPoint(96, 43)));
    setParameterName(QStringLiteral("#SEL_CH/Library:0/LastRecallPreset:0/Title:0"), 2, true);
}

// An invalid value, a type other than 2, a null string and an empty title all end in the
// placeholder, which goes through the same eliding. The 3 given to elidedText must stay equal to
// the one in paintBody's drawText for the measured width to fit the drawn text.
QString Widget_ModuleThumbLibrary::shownTitle() const {
    const KVariant v = modelValue(2);
    QString title = v.isValid() && v.getType() == 2 && v.toString() != nullptr ? QString::fromUtf8(v.toString()) : QString();
    if (title.isEmpty()) title = QString::fromLatin1(kLibraryPlaceholder);
    return DrawHelper::elidedText(title, 3, kLibraryTextRect.width(), QStringLiteral(".."));
}

kerr_t Widget_ModuleThumbLibrary::paintBody(QPainter& painter) {
    DrawHelper::drawImage(painter, QPoint(8, 8), QString::fromLatin1(kLibraryIcon));
    (void)DrawHelper::drawText(painter, kLibraryTextRect, shownTitle(), 3, QColor(216, 216, 216),
                               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWrapAnywhere);
    return 0;
}

// Acts through the key event, so no view name is set for this class.
kerr_t Widget_ModuleThumbLibrary::openView() {
    UIWidgets::GUISystem* root = guiSystem();
    if (root == nullptr) return kFail;
    // postEvent takes ownership of the event, which must therefore come from new. It is delivered
    // later from the event loop, so 0 means posted, not handled.
    QCoreApplication::postEvent(root, new UIWidgets::HUIButtonEvent(UIWidgets::PanelId(kLibraryKeyId),
                                                                    UIWidgets::HUIButtonEvent::ButtonPress));
    return 0;
}

// ---- leveler ----------------------------------------------------------------

Widget_ModuleThumbLeveler::Widget_ModuleThumbLeveler(QWidget* parent) : Widget_AbstractModuleThumb(parent, 0) {
    setObjectName(QStringLiteral("Leveler"));
    resize(kWidth, 45);
    m_ViewName = QStringLiteral("View_SelChLeveler");
}

}  // namespace ORVANE
