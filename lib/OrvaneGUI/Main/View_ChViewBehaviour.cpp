// The channel view following the selected channel and the console: open,
// refresh and close, its address macros, the fader's fading address, the
// stereo pair, the selected thumbnail and the focus, and its keys.
#include "OrvaneGUI/Main/View_ChView.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QApplication>
#include <QMouseEvent>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_FaderOnButton.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "UI/GUISystem/gui_View.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

// The module type writeMainViewModule treats as no module at all: a main view reporting it leaves
// the current GUI module as it is.
const unsigned int kChViewNoModule = 0x7FFFFFFFu;

// The view shown in a layer, when it is a console view.
OrvaneView* chViewShownIn(UIWidgets::IGUISystem& gui, const char* layer) {
    // Goes from the layer's view name to its holder and then to the live instance. The result is
    // null when the layer shows no view, the view has no holder, or the instance is not an
    // OrvaneView, so callers test it before use.
    const QString name = gui.viewLayer(QString::fromLatin1(layer)).viewName();
    if (name.isEmpty()) return nullptr;
    UIWidgets::ViewHolder* holder = gui.viewHolder(name);
    return holder != nullptr ? qobject_cast<OrvaneView*>(holder->instance()) : nullptr;
}

}  // namespace

// ---- addresses ---------------------------------------------------------------

bool View_ChView::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    (void)UIWidgets::PAWidget::evaluateParameterAddress(widget, address);
    // The leading # keeps the macros apart: "#SEL_CAT_CH" and "#FADER_SEL_CH" do not contain
    // "#SEL_CH", so this replacement leaves them for the steps below.
    if (address.contains(QLatin1String("#SEL_CH")))
        address.replace(QStringLiteral("#SEL_CH"), QString::fromStdString(m_chInfo.toString(0)));
    if (address.contains(QLatin1String("#PAN"))) address.replace(QStringLiteral("#PAN"), getPanAddress(m_chInfo));
    // Both macros stand for the same toString(1) form of the channel, so the path is built once,
    // and not at all for an address with neither macro.
    const bool cat = address.contains(QLatin1String("#SEL_CAT_CH"));
    const bool fader = address.contains(QLatin1String("#FADER_SEL_CH"));
    if (cat || fader) {
        const QString path = QString::fromStdString(m_chInfo.toString(1));
        if (cat) address.replace(QStringLiteral("#SEL_CAT_CH"), path);
        if (fader) address.replace(QStringLiteral("#FADER_SEL_CH"), path);
    }
    return true;
}

// Returns a relative path that replaces the #PAN macro. An invalid channel or a category without a
// case gives an empty string, and the macro then simply vanishes from the address.
QString View_ChView::getPanAddress(const OrvaneChInfo& channel) const {
    if (!channel.isValid()) return QString();
    switch (channel.getCategory()) {
    case 3:
    case 4:
    case 5:
    case 6: return QStringLiteral("ToStereo:0/Pan:0");
    case 10:
    case 13:
    case 14: return QStringLiteral("Output:0/Balance:0");
    case 9:
        // Category 9 has either control: a nonzero signal relation selects the balance, while zero
        // or a missing slot selects the pan. This is why a change of that slot has to evaluate the
        // addresses again.
        if (modelData(SLOT_SIGNAL_RELATION) != nullptr && modelValueUInt(SLOT_SIGNAL_RELATION) != 0)
            return QStringLiteral("Output:0/Balance:0");
        return QStringLiteral("ToStereo:0/Pan:0");
    default: return QString();
    }
}

// Only computes the two address strings; the widgets keep their old parameter until
// refreshFaderLevelAddress runs, so call that afterwards. The monitor category has one fixed level
// address and no fading address.
kerr_t View_ChView::updateFaderLevelAddress() {
    if (m_chInfo.getCategory() == OrvaneChInfo::CH_CAT_MONITOR) {
        m_faderLevelAddress = QString::fromLatin1(kMonitorLevelAddress);
        m_fadingLevelAddress.clear();
        return 0;
    }
    m_faderLevelAddress = QString::fromStdString(m_chInfo.toString(0)) + QStringLiteral("/Fader:0/Level:0");
    m_fadingLevelAddress = QStringLiteral("/ConsoleStatus/Fading:0/") + QString::fromStdString(m_chInfo.toString(1)) +
                           QStringLiteral("/Level:0");
    return 0;
}

// Points the slider and its label at the fading level while a fade is on, and at the fader's own
// level otherwise. Monitor channels are excluded because their fading address is empty. m_fading
// records which of the two is in use, and delegatePositionChanged relies on it.
kerr_t View_ChView::refreshFaderLevelAddress() {
    m_fading = false;
    QString address = m_faderLevelAddress;
    if (m_chInfo.getCategory() != OrvaneChInfo::CH_CAT_MONITOR && modelData(SLOT_FADING_ON) != nullptr &&
        modelValueBool(SLOT_FADING_ON)) {
        address = m_fadingLevelAddress;
        m_fading = true;
    }
    if (m_levelSlider != nullptr) m_levelSlider->setParameterName(address, 0, true);
    if (m_levelLabel != nullptr) m_levelLabel->setParameterName(address, 0, true);
    return 0;
}

// Picks up a fade during painting when the slot already reads true but the widgets still show the
// fader's own level. Once the switch has set m_fading, later paints skip it. The event is left
// unconsumed so that the slider still paints itself.
void View_ChView::delegateSliderPaintEvent(UIWidgets::PAWidget*, QPaintEvent&, bool& returnConsumed) {
    if (!m_fading && modelData(SLOT_FADING_ON) != nullptr && modelValueBool(SLOT_FADING_ON))
        (void)refreshFaderLevelAddress();
    returnConsumed = false;
}

// During a fade the slider is bound to the fading level, so its value is copied from there to the
// real fader level. Nothing is written when either address cannot be read or holds no valid data.
void View_ChView::delegatePositionChanged() {
    if (!m_fading) return;
    ModelFramework::TempModelData fadingLevel, faderLevel;
    if (modelData(fadingLevel, m_fadingLevelAddress) < 0 || !fadingLevel.isValid()) return;
    if (modelData(faderLevel, m_faderLevelAddress) < 0 || !faderLevel.isValid()) return;
    (void)faderLevel.setValue(fadingLevel.value(), 0);
}

// ---- the channel -------------------------------------------------------------

void View_ChView::updateStereoPair() {
    // Without a link the function stops here and m_leftCh and m_rightCh keep their former values,
    // so they mean something only while m_stereo is true.
    m_stereo = m_linkControl && m_linkControl->isStereoLink(m_chInfo);
    if (!m_stereo) return;
    m_leftCh = m_chInfo;
    OrvaneChInfo partner(-1, -1, false);
    // If the partner cannot be found, the channel stands in for it and both sides name the same
    // channel.
    if (m_linkControl->getStereoLinkPair(m_chInfo, partner) < 0) partner = m_chInfo;
    m_rightCh = partner;
    // The selected channel may be either half of the pair. With id 5 selected and partner 4, the
    // swap gives left 4 and right 5.
    if (m_rightCh.getId() < m_leftCh.getId()) std::swap(m_leftCh, m_rightCh);
}

kerr_t View_ChView::setSelCategoryChView() {
    // Recorded first, because modelValueChanged compares the next channel's category with it to
    // choose between this full pass and the lighter setSelChView.
    m_shownCategory = (unsigned int)m_chInfo.getCategory();
    updateStereoPair();
    (void)setViewChName();
    (void)setViewPatchSource();
    (void)setViewAssign();
    (void)setViewFader();
    (void)setFaderMeters();
    (void)setViewPan();
    (void)setViewMainThumbnail();
    (void)setViewSubThumbnail();
    if (m_onKey != nullptr) (void)m_onKey->setChInfo(m_chInfo);
    return 0;
}

// The lighter pass for a channel of the category already shown: the existing thumbnails are handed
// the new channel instead of being set up again. It leaves m_shownCategory alone, so it must not
// be used to move to another category.
kerr_t View_ChView::setSelChView() {
    updateStereoPair();
    (void)setViewChName();
    (void)setViewPatchSource();
    (void)setFaderMeters();
    (void)setViewPan();
    (void)setThumbnailsChInfo(m_mainThumbnails);
    (void)setThumbnailsMeterChInfo();
    (void)setThumbnailsChInfo(m_subThumbnails);
    if (m_onKey != nullptr) (void)m_onKey->setChInfo(m_chInfo);
    return 0;
}

void View_ChView::rebindAllThumbnails() {
    (void)setThumbnailsChInfo(m_mainThumbnails);
    (void)setThumbnailsChInfo(m_subThumbnails);
    if (m_onKey != nullptr) (void)m_onKey->setChInfo(m_chInfo);
}

kerr_t View_ChView::setViewPatchSource() {
    if (!isConsoleProduct() || m_patchLabel == nullptr) return 0;
    const PatchInfo patch(modelValueUInt(SLOT_PATCH_SOURCE));
    (void)m_patchLabel->setTitle(QString::fromStdString(patch.toString(4)));
    // Patch sources of category 12 are shown gray and struck through, except on the RV8. Colour
    // and strike-out are set on each call, so a later ordinary source returns to plain white.
    const bool struck = PatchValue::getCategory(modelValueUInt(SLOT_PATCH_SOURCE)) == 12 &&
                        OrvaneProductInfo::getInstance()->productType() != PRODUCT_RV8;
    (void)m_patchLabel->setTitleColor(struck ? QColor(Qt::gray) : QColor(Qt::white));
    m_patchLabel->setStrikeOut(struck);
    m_patchLabel->update();
    return 0;
}

// Writes the selection to the model and leaves m_chInfo untouched; the view itself follows when
// the change arrives in slot 0. Fails when there is no model collection, the address gives no
// valid data, or the write is refused.
kerr_t View_ChView::setSelChModelData(const OrvaneChInfo& channel) {
    if (getGUISystem().modelDataCollection() == nullptr) return kFail;
    ModelFramework::TempModelData selected;
    if (modelData(selected, QString::fromLatin1(kSelectedCh)) < 0 || !selected.isValid()) return kFail;
    return selected.setValue(KVariant(channel.toData()), 0) < 0 ? kFail : 0;
}

// ---- framework hooks ---------------------------------------------------------

bool View_ChView::writeMainViewModule() {
    OrvaneView* main = chViewShownIn(getGUISystem(), "LayerMain");
    if (main == nullptr) return false;
    // From here the return value tells whether the main view has a module type. The outcome of the
    // write is not reported.
    const unsigned int type = main->getModuleType();
    if (type == kChViewNoModule) return false;
    ModelFramework::TempModelData module;
    if (modelData(module, QString::fromLatin1(kGUIModuleAddress)) >= 0 && module.isValid())
        (void)module.setValue(KVariant(type), 0);
    return true;
}

kerr_t View_ChView::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractMain::eventOpen(rect, options);
    // Takes over the module of the view in the main layer, so that the matching thumbnail is the
    // one selected when this view appears.
    if (modelData(SLOT_GUI_MODULE) != nullptr) (void)writeMainViewModule();
    (void)constructMenu();
    return rc;
}

kerr_t View_ChView::eventOpened() { return View_AbstractMain::eventOpened(); }

kerr_t View_ChView::eventRefresh() {
    // The base class goes first and its code is the one returned. The thumbnails must be in place
    // before setDefaultFocus, which searches them, and the fader addresses must be computed before
    // they are applied to the widgets.
    const kerr_t rc = View_AbstractMain::eventRefresh();
    (void)setSelCategoryChView();
    rebindAllThumbnails();
    (void)setDefaultFocus();
    (void)updateMenu(false);
    (void)updateFaderLevelAddress();
    (void)refreshFaderLevelAddress();
    return rc;
}

kerr_t View_ChView::eventClose() {
    if (modelData(SLOT_GUI_MODULE) != nullptr) {
        UIWidgets::IGUISystem& gui = getGUISystem();
        if (OrvaneView* main = chViewShownIn(gui, "LayerMain")) {
            bool wrote = false;
            // View_SelChView gets the fixed module 17 instead of the type it reports itself. Other
            // main views have their own module written back, since the thumbnails may have changed
            // it while this view was open.
            if (main->viewInfo().viewName() == QLatin1String("View_SelChView")) {
                ModelFramework::TempModelData module;
                if (modelData(module, QString::fromLatin1(kGUIModuleAddress)) >= 0 && module.isValid())
                    (void)module.setValue(KVariant(17u), 0);
                wrote = true;
            } else {
                wrote = writeMainViewModule();
            }
            // The navigation view is refreshed only if a module was determined, whereas the main
            // view is refreshed in either case.
            if (wrote) (void)gui.sendRefreshViewEvent(QStringLiteral("View_SelChNavigation"), true);
            (void)gui.sendRefreshViewEvent(main->viewInfo().viewName(), true);
        }
    }
    return View_AbstractMain::eventClose();
}

kerr_t View_ChView::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = View_AbstractMain::modelValueChanged(slot, data);
    if (rc != 0) return rc;
    switch (slot) {
    case 0: {
        // An invalid channel or a negative id is ignored, so the view goes on showing the previous
        // channel.
        if (!m_chInfo.isValid() || m_chInfo.getId() < 0) return 0;
        (void)refreshAddress(true);
        (void)updateFaderLevelAddress();
        (void)refreshFaderLevelAddress();
        // The STIN category takes the full pass even when the category stays the same; other
        // categories take it only on a change. m_shownCategory starts as kNoCategory (17), which
        // makes a first channel of category 3, for example, count as a change.
        if (m_chInfo.getCategory() == OrvaneChInfo::CH_CAT_STIN || (unsigned int)m_chInfo.getCategory() != m_shownCategory)
            (void)setSelCategoryChView();
        else
            (void)setSelChView();
        (void)setDefaultFocus();
        // The menu differs between channels with and without the send-from module. When that
        // changes, an open context menu is closed before the entries are rebuilt; otherwise the
        // existing entries are just updated.
        if (hasSendFrom() != m_menuWithSends) {
            OrvaneGUISystem* root = orvaneGUISystem();
            if (root == nullptr) return kFail;
            (void)root->sendCloseViewEvent(QStringLiteral("LayerContextMenu"), QString(), false);
            (void)constructMenu();
            (void)updateMenu(true);
        } else {
            (void)updateMenu(false);
        }
        return 0;
    }
    case SLOT_PATCH_SOURCE: (void)setViewPatchSource(); return 0;
    case SLOT_GUI_MODULE: (void)setDefaultFocus(); return 0;
    case SLOT_SIGNAL_RELATION:
        (void)refreshAddress(true);
        // The pair is worked out again before the meters and the pan are set, so that they do not
        // work from the previous relation.
        updateStereoPair();
        (void)setFaderMeters();
        (void)setViewPan();
        (void)setDefaultFocus();
        return 0;
    case SLOT_CURRENT_USER: (void)updateMenu(false); return 0;
    case SLOT_FADING_ON: (void)refreshFaderLevelAddress(); return 0;
    case SLOT_FADER_BANK:
        if (modelValueUInt(SLOT_FADER_BANK) == 6) (void)closeSelf(true);
        return 0;
    default: return 0;
    }
}

kerr_t View_ChView::closeSelf(bool post) {
    return getGUISystem().sendCloseViewEvent(viewInfo().layerName(), objectName(), post);
}

// ---- selection and focus -------------------------------------------------------

bool View_ChView::updateThumbStatus() {
    // A remembered widget holds the focus, so no thumbnail may take it. The memory is a QPointer
    // and becomes null by itself if the widget is destroyed.
    if (m_focusMemory) return false;
    if (modelData(SLOT_GUI_MODULE) == nullptr) return false;
    const unsigned int module = modelValueUInt(SLOT_GUI_MODULE);
    if (module > 23) return false;
    // Tags and modules are offset by one: module 3 selects tag 4. Module 23 is the exception and
    // selects tag 26.
    const unsigned int target = tagOfModule(module);
    bool result = false;
    for (Widget_AbstractModuleThumb* t : findChildren<Widget_AbstractModuleThumb*>()) {
        const bool selected = t->tag() == target;
        if (selected != t->isSelected()) (void)t->setSelected(selected);
        if (selected) {
            // If the selected thumbnail cannot take the focus, the widget that has it gives it up,
            // so that the focus does not stay somewhere other than the selection.
            if (t->canFocus()) {
                if (!t->hasFocus()) (void)t->setFocus();
            } else if (UIWidgets::PAWidget* focus = qobject_cast<UIWidgets::PAWidget*>(getApplicationFocusWidget())) {
                focus->clearFocus();
            }
            result = true;
        } else if (t->hasFocus()) {
            (void)t->clearFocusWithChildren();
        }
        t->update();
    }
    // The current module has no thumbnail for this channel, so the first main thumbnail's module
    // is written instead: tag 4 writes module 3. Its selection follows when slot 4 reports the
    // change. Returning true already now keeps setDefaultFocus from moving the focus to the level
    // slider.
    if (!result && !m_mainThumbnails.isEmpty()) {
        const unsigned int tag = m_mainThumbnails.first()->tag();
        if (tag <= 24) {
            ModelFramework::TempModelData moduleData;
            if (modelData(moduleData, QString::fromLatin1(kGUIModuleAddress)) >= 0 && moduleData.isValid())
                (void)moduleData.setValue(KVariant(moduleOfTag(tag)), 0);
            return true;
        }
    }
    return result;
}

// Tries three places in order: the thumbnail of the current module, the remembered widget, then
// the level slider. It fails without touching anything while another view has the focus.
kerr_t View_ChView::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    if (updateThumbStatus()) return 0;
    if (m_focusMemory && m_focusMemory->isVisible()) {
        if (!m_focusMemory->hasFocus()) m_focusMemory->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    if (QWidget* level = findChild<QWidget*>(QStringLiteral("chview_slider_level"))) {
        if (level->isVisible()) {
            level->setFocus(Qt::OtherFocusReason);
            level->update();
        }
    }
    return 0;
}

kerr_t View_ChView::updateFocus(QWidget&) { return setDefaultFocus(); }

void View_ChView::refreshFocus(uint8_t) { (void)setDefaultFocus(); }

void View_ChView::focusEventViewWidget(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed) {
    returnConsumed = false;
    // Only gaining the focus matters. The widget is remembered and the thumbnails are deselected;
    // from then on updateThumbStatus declines until pressedThumbnails clears the memory.
    if (widget == nullptr || event.type() != QEvent::FocusIn) return;
    m_focusMemory = widget;
    for (Widget_AbstractModuleThumb* t : findChildren<Widget_AbstractModuleThumb*>()) {
        (void)t->setSelected(false);
        (void)t->clearFocusWithChildren();
        t->update();
    }
}

// ---- keys and thumbnails -------------------------------------------------------

void View_ChView::pressedThumbnails(UIWidgets::PAButton* button) {
    Widget_AbstractModuleThumb* thumb = qobject_cast<Widget_AbstractModuleThumb*>(button);
    if (thumb == nullptr || modelData(SLOT_GUI_MODULE) == nullptr) return;
    // Must come before updateThumbStatus is called, directly or through slot 4, because that
    // function does nothing while a widget is remembered.
    m_focusMemory = nullptr;
    const unsigned int tag = thumb->tag();
    if (tag > 24) return;
    // Pressing the thumbnail that is already selected leaves the channel view for that module's
    // own view, opened further down. The automixer thumbnail keeps the channel view open.
    if (tag != CHVIEW_AUTOMIXER && thumb->isSelected())
        (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerChView"), QStringLiteral("View_ChView"), false);
    const unsigned int module = moduleOfTag(tag);
    if (modelValueUInt(SLOT_GUI_MODULE) != module) {
        ModelFramework::TempModelData moduleData;
        if (modelData(moduleData, QString::fromLatin1(kGUIModuleAddress)) >= 0 && moduleData.isValid())
            (void)moduleData.setValue(KVariant(module), 0);
    }
    // Tested again after the write, since the module change may already have selected the
    // thumbnail through setDefaultFocus. If it is not selected yet, it is selected here instead of
    // opened.
    if (thumb->isSelected())
        (void)thumb->openView();
    else
        (void)updateThumbStatus();
}

void View_ChView::releasedCloseButton(UIWidgets::PAButton*) {
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerChView"), QStringLiteral("View_ChView"), true);
}

void View_ChView::releasedChIncDecButton(UIWidgets::PAButton* button) {
    if (button == nullptr) return;
    const unsigned int tag = button->tag();
    if (tag != TAG_CH_DEC && tag != TAG_CH_INC) return;
    // Steps a copy; m_chInfo changes only when the new selection comes back from the model.
    OrvaneChInfo next = m_chInfo;
    // Bounded: every category has fewer channels than this.
    for (int guard = 0; guard < 4096; ++guard) {
        if (tag == TAG_CH_DEC)
            (void)next.decId();
        else
            (void)next.incId();
        // Monitor channels are stepped over, so the keys never stop on one unless the guard runs
        // out.
        if (next.getCategory() != OrvaneChInfo::CH_CAT_MONITOR) break;
    }
    (void)setSelChModelData(next);
}

void View_ChView::releasedChAttributeButton(UIWidgets::PAButton*) {
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardChAttribute"), UIWidgets::ViewOptions(), false);
}

void View_ChView::chNamePlateMouseEvent(UIWidgets::PAWidget*, QMouseEvent& event, bool& returnConsumed) {
    returnConsumed = false;
    // A press on the name plate is passed on as a press on the pencil key. The local position is
    // replaced by the pencil's centre, because a point on the plate need not lie inside the
    // pencil; the window and screen positions stay those of the real event.
    QWidget* pencil = findChildByTag(TAG_PENCIL, 0xFFFFFFFFu);
    if (pencil == nullptr) return;
    // Not spontaneous: the pencil takes it as the program's press.
    QMouseEvent copy(event.type(), QPointF(pencil->rect().center()), event.windowPos(), event.screenPos(),
                     event.button(), event.buttons(), event.modifiers(), Qt::MouseEventSynthesizedByApplication);
    (void)QApplication::sendEvent(pencil, &copy);
}

void View_ChView::releasedSettingRecallsafe(UIWidgets::PAButton*) {
    // The static initialiser registers the type on the first call only, before the channel is put
    // into a QVariant.
    static const int registered = qRegisterMetaType<ORVANE::OrvaneChInfo>("ORVANE::OrvaneChInfo");
    (void)registered;
    UIWidgets::ViewOptions options;
    // The recall safe view receives a copy of the channel taken now, so a later change of
    // selection does not alter what it was opened for.
    options.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(m_chInfo));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingRecallSafe"), options, true);
}

}  // namespace ORVANE
