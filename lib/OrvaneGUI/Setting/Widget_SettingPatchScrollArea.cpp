#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"

#include <new>

#include <QPainter>

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/Common/Widget_PortPlate.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneView.h"

namespace ORVANE {

namespace {

const char kPatchGridPlateImage[] = ":/Common/ChNamePlate/cnp_small";
const char kPatchGridSourceSuffix[] = "/Patch:0/Source:0";
const char kPatchGridBackground[] = "#242424";
// Patch grid groups of this category are gaps.
const uint32_t kPatchGridGapCategory = 255;
// A press acts after this wait, so that a finger can scroll the grid.
const unsigned kPatchGridScrollWait = 300;

const char* const kPlateDelegateSignal =
    SIGNAL(delegateModelValueChanged(UIWidgets::PAWidget*, unsigned int, const ModelFramework::IModelData&, bool&));
const char* const kPlateDelegateSlot =
    SLOT(delegateModelValueChanged(UIWidgets::PAWidget*, unsigned int, const ModelFramework::IModelData&, bool&));
const char* const kPlateConfirmSignal = SIGNAL(confirmStateChange(UIWidgets::PAButton*, bool&));
const char* const kPlateConfirmSlot = SLOT(confirmStateChangeEvent(UIWidgets::PAButton*, bool&));

}  // namespace

const char Widget_SettingPatchScrollAreaCore::kSelSelect[] = "#SEL_SELECT";

Widget_SettingPatchScrollAreaCore::Widget_SettingPatchScrollAreaCore(UIWidgets::PAWidget* parent) : PAWidget(parent) {
    // A new selected channel repaints the grid.
    setParameterName(QLatin1String(kSelectedCh), 1, true);
}

Widget_SettingPatchScrollAreaCore::~Widget_SettingPatchScrollAreaCore() = default;

kerr_t Widget_SettingPatchScrollAreaCore::constructPatchWidget(const _PlateWidgetInfo* info) {
    if (info == nullptr) return kFail;
    unsigned int cells = 0;
    // A failing row keeps the plates made so far.
    (void)constructPlateWidget(*info, cells);
    const int rows = cells == 0 ? 0 : (int)((cells - 1) / kColumns) + 1;
    const int content = rows * kCellHeight;
    const int visible = (int)info->height < content ? (int)info->height : content;
    // Where nothing can scroll a press acts at once.
    if ((int)info->height >= content)
        for (Widget_AbstractPlate* p : m_Plates) (void)p->setScrollWaitTime(0);
    resize(kGridWidth, visible > 0 ? visible : (int)info->height);
    return 0;
}

kerr_t Widget_SettingPatchScrollAreaCore::addPlate(Widget_AbstractPlate* plate, unsigned int& cells, unsigned int tag,
                                                   const QString& parameter, unsigned int onValue, bool enabled) {
    if (plate == nullptr) return kFail;
    plate->setObjectName(qobject_cast<Widget_PatchPlate*>(plate) != nullptr ? QStringLiteral("CHINFO_BUTTON")
                                                                            : QStringLiteral("PORTINFO_BUTTON"));
    plate->setTag(tag);
    plate->setClickable(true);
    (void)plate->setScrollWaitTime(kPatchGridScrollWait);
    (void)plate->setUseModel(true);
    plate->setParameterName(parameter, 0, true);
    (void)plate->setStateValue(0, KVariant(-1));
    (void)plate->setStateValue(1, KVariant(onValue));
    plate->setEnabled(enabled);
    plate->move((int)(cells % kColumns) * kCellWidth, (int)(cells / kColumns) * kCellHeight);
    (void)connect(plate, kPlateDelegateSignal, this, kPlateDelegateSlot);
    m_Plates.append(plate);
    ++cells;
    return 0;
}

kerr_t Widget_SettingPatchScrollAreaCore::refresh(const char* address) {
    (void)updatePlateAddress(address);
    return refreshEvent();
}

kerr_t Widget_SettingPatchScrollAreaCore::refresh(unsigned int value) {
    (void)updatePlateState(value);
    return refreshEvent();
}

kerr_t Widget_SettingPatchScrollAreaCore::refreshEvent() {
    (void)refreshAddress(true);
    for (Widget_AbstractPlate* p : m_Plates) {
        (void)p->refreshAddress(true);
        (void)p->refreshCache();
    }
    update();
    return 0;
}

bool Widget_SettingPatchScrollAreaCore::isMyParentCurrentFocusedView() const {
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        const OrvaneView* view = qobject_cast<const OrvaneView*>(w);
        if (view != nullptr) return view->isCurrentFocusedView();
        if (qobject_cast<UIWidgets::PAWidget*>(w) == nullptr) return false;
    }
    return false;
}

kerr_t Widget_SettingPatchScrollAreaCore::setDefaultFocus() {
    if (!isMyParentCurrentFocusedView() || m_Plates.isEmpty()) return kFail;
    Widget_AbstractPlate* target = selectedWidget();
    if (target == nullptr) target = m_Plates.first();
    target->setFocusPolicy(Qt::StrongFocus);
    target->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t Widget_SettingPatchScrollAreaCore::setDelegate(UIWidgets::PAWidget* page) {
    if (page == nullptr) return kFail;
    for (Widget_AbstractPlate* p : m_Plates) {
        (void)connect(p, kPlateDelegateSignal, page, kPlateDelegateSlot);
        (void)connect(p, kPlateConfirmSignal, page, kPlateConfirmSlot);
    }
    return 0;
}

kerr_t Widget_SettingPatchScrollAreaCore::updateSignalIndicator() {
    for (Widget_AbstractPlate* p : m_Plates) (void)p->updateSignalIndicator();
    return 0;
}

bool Widget_SettingPatchScrollAreaCore::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    if (!m_ReplaceText.isEmpty() && address.contains(QLatin1String(kSelSelect)))
        address.replace(QLatin1String(kSelSelect), m_ReplaceText);
    // The ancestors see the address too.
    return false;
}

void Widget_SettingPatchScrollAreaCore::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QLatin1String(kPatchGridBackground)));
}

// Source plates.

Widget_SettingPatchScrollAreaPatchPlate::Widget_SettingPatchScrollAreaPatchPlate(UIWidgets::PAWidget* parent,
                                                                                 const _PlateWidgetInfo* info,
                                                                                 const char*, const char*)
    : Widget_SettingPatchScrollAreaCore(parent) {
    setObjectName(QStringLiteral("widget_SettingPatchScrollAreaPatchPlate"));
    (void)constructPatchWidget(info);
}

kerr_t Widget_SettingPatchScrollAreaPatchPlate::constructPlateWidget(const _PlateWidgetInfo& info,
                                                                     unsigned int& cells) {
    if (info.groups == nullptr) return kFail;
    unsigned int tag = info.startTag;
    for (uint32_t g = 0; g < info.groupCount; ++g) {
        const _PlateGroupInfo& group = info.groups[g];
        for (uint32_t i = 0; i < group.count; ++i) {
            if (group.category == kPatchGridGapCategory) {
                ++cells;
                continue;
            }
            const PatchValue value(group.format, group.category, group.slot, group.sub, group.firstChannel + i);
            Widget_PatchPlate* plate = new (std::nothrow)
                Widget_PatchPlate(this, PatchInfo(value.toData()), Widget_AbstractPlate::TYPE_0, 0,
                                  Widget_AbstractPlate::BACKGROUND_POPUP, false, kPatchGridPlateImage, 0);
            if (plate == nullptr) return kFail;
            QString parameter;
            unsigned int onValue = 0;
            if (info.isCommonParameter != 0) {
                parameter = QString::fromLatin1(info.parameterName != nullptr ? info.parameterName : "");
                onValue = group.category == info.category ? 0u : value.toData();
            } else {
                parameter = QString::fromStdString(PatchInfo(value.toData()).toString(0)) +
                            QLatin1String(kPatchGridSourceSuffix);
            }
            (void)addPlate(plate, cells, tag++, parameter, onValue, group.enabled);
        }
    }
    return 0;
}

kerr_t Widget_SettingPatchScrollAreaPatchPlate::updatePlateState(unsigned int value) {
    m_PlateState = value;
    for (Widget_AbstractPlate* p : m_Plates) {
        (void)p->setStateValue(1, KVariant(value));
        (void)p->refreshCache();
    }
    return 0;
}

kerr_t Widget_SettingPatchScrollAreaPatchPlate::updatePlateAddress(const char* address) {
    m_ReplaceText = QString::fromLatin1(address != nullptr ? address : "");
    for (Widget_AbstractPlate* p : m_Plates) (void)p->refreshCache();
    return 0;
}

Widget_AbstractPlate* Widget_SettingPatchScrollAreaPatchPlate::selectedWidget() const {
    for (Widget_AbstractPlate* p : m_Plates) {
        const Widget_PatchPlate* plate = static_cast<const Widget_PatchPlate*>(p);
        if (p->currentState() == 1 && plate->patch().getPatchValue().getCategory() != 0) return p;
    }
    return nullptr;
}

void Widget_SettingPatchScrollAreaPatchPlate::delegateModelValueChanged(UIWidgets::PAWidget* widget,
                                                                        unsigned int modelNo,
                                                                        const ModelFramework::IModelData&,
                                                                        bool& isConsumed) {
    isConsumed = false;
    Widget_PatchPlate* plate = qobject_cast<Widget_PatchPlate*>(widget);
    if (modelNo == 0 && plate != nullptr) (void)plate->refreshCache();
}

// Output ports.

Widget_SettingPatchScrollAreaPortPlate::Widget_SettingPatchScrollAreaPortPlate(UIWidgets::PAWidget* parent,
                                                                               const _PlateWidgetInfo* info,
                                                                               const char*, const char*)
    : Widget_SettingPatchScrollAreaCore(parent) {
    setObjectName(QStringLiteral("widget_SettingPatchScrollAreaPortPlate"));
    (void)constructPatchWidget(info);
}

kerr_t Widget_SettingPatchScrollAreaPortPlate::constructPlateWidget(const _PlateWidgetInfo& info,
                                                                    unsigned int& cells) {
    if (info.groups == nullptr) return kFail;
    unsigned int tag = info.startTag;
    for (uint32_t g = 0; g < info.groupCount; ++g) {
        const _PlateGroupInfo& group = info.groups[g];
        for (uint32_t i = 0; i < group.count; ++i) {
            if (group.category == info.category) {
                ++cells;
                continue;
            }
            const OrvanePortInfo port((OrvanePortInfo::PortCategory)group.category, 0, group.firstChannel + i);
            Widget_PortPlate* plate = new (std::nothrow)
                Widget_PortPlate(this, port, Widget_AbstractPlate::TYPE_0, 0, Widget_AbstractPlate::BACKGROUND_POPUP,
                                 false, kPatchGridPlateImage, 0);
            if (plate == nullptr) return kFail;
            const QString parameter = QString::fromStdString(port.toString(0)) + QLatin1String(kPatchGridSourceSuffix);
            (void)addPlate(plate, cells, tag++, parameter, 0, group.enabled);
            (void)plate->updateMeterAccessor();
        }
    }
    return 0;
}

kerr_t Widget_SettingPatchScrollAreaPortPlate::updatePlateState(unsigned int value) {
    m_PlateState = value;
    for (Widget_AbstractPlate* p : m_Plates) {
        (void)p->setStateValue(1, KVariant(value));
        (void)p->refreshCache();
        (void)p->updateMeterAccessor();
    }
    return 0;
}

kerr_t Widget_SettingPatchScrollAreaPortPlate::updatePlateAddress(const char* address) {
    m_ReplaceText = QString::fromLatin1(address != nullptr ? address : "");
    for (Widget_AbstractPlate* p : m_Plates) (void)p->refreshCache();
    return 0;
}

Widget_AbstractPlate* Widget_SettingPatchScrollAreaPortPlate::selectedWidget() const {
    for (Widget_AbstractPlate* p : m_Plates)
        if (p->currentState() == 1) return p;
    return nullptr;
}

void Widget_SettingPatchScrollAreaPortPlate::delegateModelValueChanged(UIWidgets::PAWidget* widget,
                                                                       unsigned int modelNo,
                                                                       const ModelFramework::IModelData&,
                                                                       bool& isConsumed) {
    isConsumed = false;
    Widget_PortPlate* plate = qobject_cast<Widget_PortPlate*>(widget);
    if (modelNo == 0 && plate != nullptr) {
        (void)plate->refreshCache();
        (void)plate->updateMeterAccessor();
    }
}

}  // namespace ORVANE
