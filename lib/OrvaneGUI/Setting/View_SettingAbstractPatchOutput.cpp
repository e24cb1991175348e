#include "OrvaneGUI/Setting/View_SettingAbstractPatchOutput.h"

#include <new>

#include <QTimerEvent>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_PortPlate.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingPatch_p.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using namespace settingpatch;

namespace {

typedef OrvaneWidgetFactory PatchOutF;

const OrvaneWidgetFactory::ChNamePlateData kPatchOutCenterPlate = {
    -1, -1, 1, 0, 0, false, ":/Common/ChNamePlate/cnp_normal", 0};
const UIWidgets::PALabelData kPatchOutMoreLabel = {
    false, 12, "white", Qt::AlignBottom, "...", {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#242424"}};

const PatchOutF::WidgetData kPatchOutLayout[] = {
    {PatchOutF::WT_CH_NAME_PLATE, "CenterPlate", 1, 356, 63, 88, 76, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kPatchOutCenterPlate, nullptr},
    {PatchOutF::WT_BUTTON, "ChDec", 2, 342, 141, 28, 32, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchChDecButton, nullptr},
    {PatchOutF::WT_BUTTON, "ChInc", 3, 430, 141, 32, 32, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchChIncButton, nullptr},
    {PatchOutF::WT_LABEL, nullptr, 4, 452, 92, 20, 20, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kPatchArrowLabel, nullptr},
    {PatchOutF::WT_PORT_PLATE, "SidePlate1", 5, 476, 76, 78, 53, "#SEL_SELECT/Patch:0/Source:0", nullptr, nullptr,
     true, false, false, nullptr, nullptr, &kPatchSidePortPlate, nullptr},
    {PatchOutF::WT_PORT_PLATE, "SidePlate2", 6, 556, 76, 78, 53, "#SEL_SELECT/Patch:0/Source:0", nullptr, nullptr,
     true, false, false, nullptr, nullptr, &kPatchSidePortPlate, nullptr},
    {PatchOutF::WT_PORT_PLATE, "SidePlate3", 7, 636, 76, 78, 53, "#SEL_SELECT/Patch:0/Source:0", nullptr, nullptr,
     true, false, false, nullptr, nullptr, &kPatchSidePortPlate, nullptr},
    {PatchOutF::WT_LABEL, "...", 8, 714, 76, 20, 53, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kPatchOutMoreLabel, nullptr},
    {}};

const OrvaneContextMenuItemData kPatchOutMenu[] = {
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Clear", 1, 1, ":/Common/ContextMenu/icon_clearall", "1menuClearAll()"},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Default", 0, 1, ":/Common/ContextMenu/icon_default", "1menuDefault()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

const char kPatchOutSource[] = "lib/OrvaneGUI/Setting/view_SettingAbstractPatchOutput";
const int kPatchOutClearLine = 382;
const int kPatchOutDefaultLine = 406;

// The port category that stands for no port.
const uint32_t kPatchOutNoPort = OrvanePortInfo::PORT_NONE;

}  // namespace

_PlateWidgetInfo View_SettingAbstractPatchOutput::s_PlateWidgetInfo = {};

View_SettingAbstractPatchOutput::View_SettingAbstractPatchOutput(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent) {}

View_SettingAbstractPatchOutput::~View_SettingAbstractPatchOutput() = default;

kerr_t View_SettingAbstractPatchOutput::constructView() {
    (void)InitScrollAreaWidgetInfo(s_PlateWidgetInfo);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kPatchOutLayout);
    setParameterName(QLatin1String(kSelectedCh), SLOT_SELECTED_CH, true);
    setParameterName(QLatin1String(kPatchCurrentUser), SLOT_CURRENT_USER, true);
    setParameterName(QLatin1String(kPatchFaderBank), SLOT_FADER_BANK, true);

    m_CenterPlate = qobject_cast<Widget_ChNamePlate*>(findChildByTag(1, 0xFFFFFFFF));
    if (m_CenterPlate == nullptr) return kFail;

    m_Grid = new (std::nothrow) Widget_SettingPatchScrollAreaPortPlate(this, &s_PlateWidgetInfo);
    if (m_Grid == nullptr) return kFail;
    m_Grid->move(kPatchGridX, kPatchGridY);
    (void)m_Grid->setDelegate(this);
    m_Grid->show();

    for (int n = 0; n < kSidePlateCount; ++n) {
        m_SideAddress[n].clear();
        m_SidePlates[n] = qobject_cast<Widget_PortPlate*>(findChildByTag(5u + (unsigned)n, 0xFFFFFFFF));
        Widget_PortPlate* plate = m_SidePlates[n];
        if (plate == nullptr) return kFail;
        (void)plate->setUseModel(true);
        (void)plate->setPortInfo(OrvanePortInfo(OrvanePortInfo::PORT_NONE, 0, 0));
        (void)plate->setStateValue(0, KVariant(-1));
        (void)plate->setStateValue(1, KVariant(0));
        (void)connect(plate,
                      SIGNAL(delegateModelValueChanged(UIWidgets::PAWidget*, unsigned int,
                                                       const ModelFramework::IModelData&, bool&)),
                      this,
                      SLOT(delegateModelValueChanged(UIWidgets::PAWidget*, unsigned int,
                                                     const ModelFramework::IModelData&, bool&)));
    }
    for (unsigned int tag : {2u, 3u}) {
        UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(findChildByTag(tag, 0xFFFFFFFF));
        if (b != nullptr)
            (void)connect(b, SIGNAL(released(UIWidgets::PAButton*)), this,
                          SLOT(releasedIncDecButton(UIWidgets::PAButton*)));
    }
    m_MoreMark = qobject_cast<UIWidgets::PALabel*>(findChildByTag(8, 0xFFFFFFFF));
    if (m_MoreMark == nullptr) return kFail;
    m_MoreMark->hide();

    (void)constructScrollAreaShadow(this);
    (void)constructPortInfoList(s_PlateWidgetInfo);
    (void)getContextMenu().createItems(this, kPatchOutMenu);
    return 0;
}

kerr_t View_SettingAbstractPatchOutput::constructScrollAreaShadow(UIWidgets::PAWidget* parent) {
    return buildPatchShadows(parent);
}

kerr_t View_SettingAbstractPatchOutput::constructPortInfoList(const _PlateWidgetInfo& info) {
    if (info.groups == nullptr) return kFail;
    m_PortList.clear();
    for (uint32_t g = 0; g < info.groupCount; ++g) {
        const _PlateGroupInfo& group = info.groups[g];
        if (group.category == kPatchOutNoPort) continue;
        for (uint32_t j = 0; j < group.count; ++j)
            m_PortList.append(OrvanePortInfo((OrvanePortInfo::PortCategory)group.category, 0, group.firstChannel + j));
    }
    return 0;
}

bool View_SettingAbstractPatchOutput::evaluateParameterAddress(const UIWidgets::PAWidget& widget,
                                                               QString& address) const {
    const bool r = View_AbstractSetting::evaluateParameterAddress(widget, address);
    const unsigned int tag = widget.tag();
    if (tag >= 5 && tag < 5u + kSidePlateCount &&
        address.contains(QLatin1String(Widget_SettingPatchScrollAreaCore::kSelSelect))) {
        const QString& side = m_SideAddress[tag - 5];
        if (!side.isEmpty()) address.replace(QLatin1String(Widget_SettingPatchScrollAreaCore::kSelSelect), side);
    }
    return r;
}

kerr_t View_SettingAbstractPatchOutput::updateSidePlate() {
    if (m_MoreMark == nullptr) return kFail;
    const unsigned int patch = m_PatchValue.toData();
    int count = 0;
    const bool full = OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8;
    for (const OrvanePortInfo& port : m_PortList) {
        const QString address = QString::fromStdString(port.toString(0));
        ModelFramework::TempModelData source;
        (void)modelData(source, address + QLatin1String(kPatchSourceSuffix));
        const KVariant v = source.value();
        if (!v.isValid() || v.toUInt32() != patch) continue;
        if (count >= kSidePlateCount) {
            // One more than the plates is enough for the mark.
            ++count;
            break;
        }
        Widget_PortPlate* plate = m_SidePlates[count];
        if (plate == nullptr) break;
        m_SideAddress[count] = address;
        (void)plate->setPortInfo(port);
        (void)plate->setStateValue(1, KVariant(patch));
        plate->show();
        // Dante outputs exist on the full console only.
        const bool dante = port.getCategory() == OrvanePortInfo::PORT_DANTE_OUT;
        plate->setEnabled(!dante || full);
        plate->setStrikeOut(dante && !full);
        (void)plate->refreshAddress(true);
        (void)plate->refreshCache();
        (void)plate->updateMeterAccessor();
        ++count;
    }
    m_MoreMark->setVisible(count > kSidePlateCount);
    for (int n = count; n < kSidePlateCount; ++n) {
        Widget_PortPlate* plate = m_SidePlates[n];
        if (plate == nullptr) continue;
        m_SideAddress[n].clear();
        (void)plate->setPortInfo(OrvanePortInfo(OrvanePortInfo::PORT_NONE, 0, 0));
        (void)plate->setStateValue(1, KVariant(0));
        plate->setEnabled(true);
        plate->setStrikeOut(false);
        // Feeding nothing, the first plate shows the empty port.
        plate->setVisible(n == 0 && count == 0);
        (void)plate->refreshAddress(true);
        (void)plate->refreshCache();
    }
    return 0;
}

kerr_t View_SettingAbstractPatchOutput::getPatchToOutputPort(QList<QVariant>& addresses) const {
    const unsigned int patch = m_PatchValue.toData();
    for (const OrvanePortInfo& port : m_PortList) {
        const QString address = QString::fromStdString(port.toString(0)) + QLatin1String(kPatchSourceSuffix);
        const KVariant v = modelValue(address);
        if (v.isValid() && v.toUInt32() == patch) addresses.append(address);
    }
    return 0;
}

kerr_t View_SettingAbstractPatchOutput::updateCenterPlate() {
    if (m_CenterPlate == nullptr) return kFail;
    return m_CenterPlate->setChInfo(m_Channel) < 0 ? kFail : 0;
}

kerr_t View_SettingAbstractPatchOutput::updateScrollArea() {
    if (m_Grid == nullptr) return kFail;
    return m_Grid->refresh(m_PatchValue.toData());
}

kerr_t View_SettingAbstractPatchOutput::updateMenuStatus() {
    OrvaneContextMenu& menu = getContextMenu();
    for (unsigned int i : {kMenuClear, kMenuDefault})
        if (OrvaneContextMenuItem* item = menu.getItem(i)) item->enabled = true;
    (void)refreshContextMenu();
    return 0;
}

kerr_t View_SettingAbstractPatchOutput::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    (void)setSelectCenterPlate(options);
    if (m_TimerId != 0) killTimer(m_TimerId);
    m_TimerId = startTimer(kIndicatorInterval, Qt::CoarseTimer);
    return r;
}

kerr_t View_SettingAbstractPatchOutput::eventClose() {
    if (m_TimerId != 0) killTimer(m_TimerId);
    m_TimerId = 0;
    return View_AbstractSetting::eventClose();
}

void View_SettingAbstractPatchOutput::timerEvent(QTimerEvent* event) {
    if (event == nullptr || m_TimerId == 0 || event->timerId() != m_TimerId) {
        View_AbstractSetting::timerEvent(event);
        return;
    }
    if (m_Grid != nullptr) (void)m_Grid->updateSignalIndicator();
    for (Widget_PortPlate* plate : m_SidePlates)
        if (plate != nullptr) (void)plate->updateSignalIndicator();
}

kerr_t View_SettingAbstractPatchOutput::eventRefresh() {
    const kerr_t r = View_AbstractSetting::eventRefresh();
    (void)updateCenterPlate();
    (void)updateSidePlate();
    (void)updateScrollArea();
    (void)updateMenuStatus();
    return r;
}

kerr_t View_SettingAbstractPatchOutput::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractSetting::modelValueChanged(index, data);
    switch (index) {
        case SLOT_FADER_BANK:
            if (data.value().toUInt32() == kRemoteFaderBank)
                (void)getGUISystem().sendCloseViewEvent(viewInfo().layerName(), viewInfo().viewName(), true);
            return r;
        case SLOT_CURRENT_USER: (void)updateMenuStatus(); return r;
        case SLOT_SELECTED_CH: {
            const KVariant v = data.value();
            if (!v.isValid()) return kFail;
            if (modelValueUInt(SLOT_FADER_BANK) == kRemoteFaderBank) return 0;
            m_Channel = OrvaneChInfo(v.toUInt32());
            (void)updateCurrentPatchValue();
            (void)checkSelectCh();
            (void)refreshView();
            (void)updateCenterPlate();
            (void)updateSidePlate();
            (void)updateScrollArea();
            return r;
        }
        default: return r;
    }
}

void View_SettingAbstractPatchOutput::delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                                                const ModelFramework::IModelData&,
                                                                bool& isConsumed) {
    isConsumed = false;
    if (modelNo == 0 && qobject_cast<Widget_PortPlate*>(widget) != nullptr) {
        (void)updateSidePlate();
        isConsumed = true;
    }
}

kerr_t View_SettingAbstractPatchOutput::setDefaultFocus() {
    if (m_Grid == nullptr || !isCurrentFocusedView()) return kFail;
    return m_Grid->setDefaultFocus();
}

void View_SettingAbstractPatchOutput::confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& isConsumed) {
    Widget_PortPlate* plate = qobject_cast<Widget_PortPlate*>(pButton);
    if (plate == nullptr) return;
    // Un-patching writes no source, not the plate's every-bit-set value.
    if (clearLitPlate(*plate, isConsumed)) return;
    const unsigned int current = plate->modelValueUInt(0);
    const unsigned int patch = m_PatchValue.toData();
    if (m_PatchValue.isNoAssign() || current == patch) return;
    // A port that feeds nothing is patched without a question.
    if (PatchValue(current).isNoAssign()) return;
    if (patchConfirmation() == 0) return;
    (void)getGUISystem().sendOpenViewEvent(
        QLatin1String(kPatchConfirmView),
        patchChangeOptions(*plate, patch, getConfirmChangeTitle(), getConfirmChangeMessage(),
                           QString::fromStdString(PatchInfo(current).toString(4)),
                           QString::fromStdString(plate->port().toString(4))),
        true);
    isConsumed = false;
}

void View_SettingAbstractPatchOutput::menuClearAll() {
    if (m_CenterPlate == nullptr) {
        (void)klib_cfg_dbgbrk(kPatchOutSource, kPatchOutClearLine);
        return;
    }
    QList<QVariant> addresses;
    (void)getPatchToOutputPort(addresses);
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ConfirmMode"), QStringLiteral("ChangeAddrList"));
    options.insert(QStringLiteral("_MMSAddress"), addresses);
    options.insert(QStringLiteral("_SetValue"), 0);
    options.insert(QStringLiteral("_Title"), getConfirmClearTitle());
    options.insert(QStringLiteral("_Message"),
                   fillPatchMessage(getConfirmClearMessage(),
                                    QString::fromStdString(m_CenterPlate->channel().toString(5))));
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(kPatchConfirmView), options, true);
}

void View_SettingAbstractPatchOutput::menuDefault() {
    if (m_CenterPlate == nullptr) {
        (void)klib_cfg_dbgbrk(kPatchOutSource, kPatchOutDefaultLine);
        return;
    }
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(kPatchConfirmView),
                                           patchDefaultOptions(getConfirmDefaultMode(), getConfirmDefaultTitle(),
                                                               getConfirmDefaultMessage(), m_CenterPlate->channel()),
                                           true);
}

}  // namespace ORVANE
