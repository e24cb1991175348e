#include "OrvaneGUI/Setting/View_SettingAbstractPatchInput.h"

#include <new>

#include <QTimerEvent>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingPatch_p.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using namespace settingpatch;

namespace {

typedef OrvaneWidgetFactory PatchInF;

const OrvaneWidgetFactory::PatchPlateData kPatchInSidePlate = {
    {0, 0, 0, 0, 0}, 0, 0, 1, false, ":/Common/ChNamePlate/cnp_small", 0};
const OrvaneWidgetFactory::ChNamePlateData kPatchInCenterPlate = {
    -1, -1, 1, 0, 0, false, ":/Common/ChNamePlate/cnp_normal", 0};

const PatchInF::WidgetData kPatchInLayout[] = {
    {PatchInF::WT_PATCH_PLATE, "SidePlate", 1, 236, 76, 78, 53, "#SEL_SELECT/Patch:0/Source:0", nullptr, nullptr, true,
     false, false, nullptr, nullptr, &kPatchInSidePlate, nullptr},
    {PatchInF::WT_CH_NAME_PLATE, "CenterPlate", 2, 356, 63, 88, 76, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kPatchInCenterPlate, nullptr},
    {PatchInF::WT_BUTTON, "ChDec", 3, 342, 141, 28, 32, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchChDecButton, nullptr},
    {PatchInF::WT_BUTTON, "ChInc", 4, 430, 141, 32, 32, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchChIncButton, nullptr},
    {PatchInF::WT_LABEL, nullptr, 5, 326, 92, 20, 20, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kPatchArrowLabel, nullptr},
    {}};

// Where a missing centre plate is reported.
const char kPatchInSource[] = "lib/OrvaneGUI/Setting/view_SettingAbstractPatchInput";
const int kPatchInNoPlateLine = 548;

const unsigned int kPatchDanteSourceCategory = PATCH_CAT_DANTE;

}  // namespace

_PlateWidgetInfo View_SettingAbstractPatchInput::s_PlateWidgetInfo = {};

View_SettingAbstractPatchInput::View_SettingAbstractPatchInput(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent) {}

View_SettingAbstractPatchInput::~View_SettingAbstractPatchInput() = default;

kerr_t View_SettingAbstractPatchInput::constructView() {
    (void)InitPatchScrollAreaWidgetInfo(s_PlateWidgetInfo);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kPatchInLayout);
    setParameterName(QLatin1String(kSelectedCh), SLOT_SELECTED_CH, true);
    setParameterName(QLatin1String(kPatchCurrentUser), SLOT_CURRENT_USER, true);
    setParameterName(QLatin1String(kPatchFaderBank), SLOT_FADER_BANK, true);

    m_CenterPlate = qobject_cast<Widget_ChNamePlate*>(findChildByTag(2, 0xFFFFFFFF));
    if (m_CenterPlate == nullptr) return kFail;
    const KVariant selected = modelValue(SLOT_SELECTED_CH);
    if (!selected.isValid()) return kFail;
    m_Channel = OrvaneChInfo(selected.toUInt32());
    (void)m_CenterPlate->setChInfo(m_Channel);

    m_SidePlate = qobject_cast<Widget_PatchPlate*>(findChildByTag(1, 0xFFFFFFFF));
    if (m_SidePlate == nullptr) return kFail;
    (void)updateSidePlateAddress();
    (void)m_SidePlate->setUseModel(true);
    (void)m_SidePlate->setStateValue(0, KVariant(-1));
    (void)m_SidePlate->setStateValue(1, KVariant(0));
    (void)connect(
        m_SidePlate,
        SIGNAL(delegateModelValueChanged(UIWidgets::PAWidget*, unsigned int, const ModelFramework::IModelData&, bool&)),
        this,
        SLOT(delegateModelValueChanged(UIWidgets::PAWidget*, unsigned int, const ModelFramework::IModelData&, bool&)));

    m_Grid = new (std::nothrow) Widget_SettingPatchScrollAreaPatchPlate(this, &s_PlateWidgetInfo);
    if (m_Grid == nullptr) return kFail;
    m_Grid->move(kPatchGridX, kPatchGridY);
    (void)m_Grid->setDelegate(this);
    m_Grid->show();

    for (unsigned int tag : {3u, 4u}) {
        UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(findChildByTag(tag, 0xFFFFFFFF));
        if (b != nullptr)
            (void)connect(b, SIGNAL(released(UIWidgets::PAButton*)), this,
                          SLOT(releasedIncDecButton(UIWidgets::PAButton*)));
    }
    (void)constructScrollAreaShadow(this);
    (void)getContextMenu().createItems(this, getContextMenuItemData());
    return 0;
}

kerr_t View_SettingAbstractPatchInput::constructScrollAreaShadow(UIWidgets::PAWidget* parent) {
    return buildPatchShadows(parent);
}

bool View_SettingAbstractPatchInput::evaluateParameterAddress(const UIWidgets::PAWidget& widget,
                                                              QString& address) const {
    const bool r = View_AbstractSetting::evaluateParameterAddress(widget, address);
    if (!m_ReplaceText.isEmpty() && address.contains(QLatin1String(Widget_SettingPatchScrollAreaCore::kSelSelect)))
        address.replace(QLatin1String(Widget_SettingPatchScrollAreaCore::kSelSelect), m_ReplaceText);
    return r;
}

kerr_t View_SettingAbstractPatchInput::updateReplaceAddr() {
    m_ReplaceText = QString::fromStdString(m_Channel.toString(0));
    // The grid's plates take the channel in the same pass as the page's.
    if (m_Grid != nullptr) (void)m_Grid->setReplaceText(m_ReplaceText.toLatin1().constData());
    return refreshAddress(true);
}

kerr_t View_SettingAbstractPatchInput::updateCenterPlate() {
    if (m_CenterPlate == nullptr) return kFail;
    return m_CenterPlate->setChInfo(m_Channel) < 0 ? kFail : 0;
}

kerr_t View_SettingAbstractPatchInput::updateSidePlate() {
    if (m_SidePlate == nullptr) return kFail;
    const KVariant v = m_SidePlate->modelValue(0);
    if (!v.isValid()) return kFail;
    const unsigned int source = v.toUInt32();
    (void)m_SidePlate->setPatchData(source);
    (void)m_SidePlate->setStateValue(1, KVariant(source));
    // Dante inputs exist on the full console only.
    if (PatchValue(source).getCategory() == kPatchDanteSourceCategory) {
        const bool full = OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8;
        m_SidePlate->setEnabled(full);
        m_SidePlate->setStrikeOut(!full);
    } else {
        m_SidePlate->setEnabled(true);
        m_SidePlate->setStrikeOut(false);
    }
    return m_SidePlate->refreshCache() < 0 ? kFail : 0;
}

kerr_t View_SettingAbstractPatchInput::updateScrollArea() {
    if (m_Grid == nullptr) return kFail;
    const QByteArray address = QString::fromStdString(m_Channel.toString(0)).toLatin1();
    // Resolved already by updateReplaceAddr: only the plates' looks and the
    // lit plate's place are left.
    if (m_Grid->replaceText() == QLatin1String(address)) {
        for (Widget_AbstractPlate* p : m_Grid->plates()) (void)p->refreshCache();
        return m_Grid->refreshSelection();
    }
    return m_Grid->refresh(address.constData());
}

kerr_t View_SettingAbstractPatchInput::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    (void)setSelectCenterPlate(options);
    if (m_TimerId != 0) killTimer(m_TimerId);
    m_TimerId = startTimer(kIndicatorInterval, Qt::CoarseTimer);
    return r;
}

kerr_t View_SettingAbstractPatchInput::eventClose() {
    if (m_TimerId != 0) killTimer(m_TimerId);
    m_TimerId = 0;
    return View_AbstractSetting::eventClose();
}

void View_SettingAbstractPatchInput::timerEvent(QTimerEvent* event) {
    if (event == nullptr || m_TimerId == 0 || event->timerId() != m_TimerId) {
        View_AbstractSetting::timerEvent(event);
        return;
    }
    if (m_SidePlate != nullptr) (void)m_SidePlate->updateSignalIndicator();
    if (m_Grid != nullptr) (void)m_Grid->updateSignalIndicator();
}

kerr_t View_SettingAbstractPatchInput::eventRefresh() {
    const kerr_t r = View_AbstractSetting::eventRefresh();
    (void)updateReplaceAddr();
    (void)updateCenterPlate();
    (void)updateSidePlate();
    (void)updateScrollArea();
    (void)updateMenuStatus();
    return r;
}

kerr_t View_SettingAbstractPatchInput::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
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
            (void)checkSelectCh();
            (void)updateReplaceAddr();
            (void)updateCenterPlate();
            (void)updateSidePlate();
            (void)updateScrollArea();
            (void)updateMenuStatus();
            return r;
        }
        default: return r;
    }
}

void View_SettingAbstractPatchInput::delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                                               const ModelFramework::IModelData&, bool& isConsumed) {
    isConsumed = false;
    if (modelNo == 0 && qobject_cast<Widget_PatchPlate*>(widget) != nullptr) {
        (void)updateSidePlate();
        isConsumed = true;
    }
}

kerr_t View_SettingAbstractPatchInput::setDefaultFocus() {
    if (m_Grid == nullptr || !isCurrentFocusedView()) return kFail;
    return m_Grid->setDefaultFocus();
}

void View_SettingAbstractPatchInput::confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& isConsumed) {
    Widget_PatchPlate* plate = qobject_cast<Widget_PatchPlate*>(pButton);
    if (plate == nullptr) return;
    // Un-patching writes no source, not the plate's every-bit-set value.
    if (clearLitPlate(*plate, isConsumed)) return;
    const unsigned int current = plate->modelValueUInt(0);
    const unsigned int next = plate->patch().toData();
    if (next == 0 || next == current) return;
    // A channel without a source is patched without a question.
    if (PatchInfo(current).getPatchValue().isNoAssign()) return;
    if (patchConfirmation() == 0) return;
    (void)getGUISystem().sendOpenViewEvent(
        QLatin1String(kPatchConfirmView),
        patchChangeOptions(*plate, next, getConfirmClearTitle(), getConfirmClearMessage(),
                           QString::fromStdString(PatchInfo(current).toString(4)),
                           QString::fromStdString(plate->patch().toString(4))),
        true);
    isConsumed = false;
}

kerr_t View_SettingAbstractPatchInput::menuSelect(unsigned int group) {
    return openInputSelectConfirm(getGUISystem(), group);
}

void View_SettingAbstractPatchInput::menuDefault() {
    if (m_CenterPlate == nullptr) {
        (void)klib_cfg_dbgbrk(kPatchInSource, kPatchInNoPlateLine);
        return;
    }
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(kPatchConfirmView),
                                           patchDefaultOptions(getConfirmDefaultMode(), getConfirmDefaultTitle(),
                                                               getConfirmDefaultMessage(), m_CenterPlate->channel()),
                                           true);
}

}  // namespace ORVANE
