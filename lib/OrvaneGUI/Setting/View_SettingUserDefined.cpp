#include "OrvaneGUI/Setting/View_SettingUserDefined.h"

#include <new>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/Util_userDefinedKey.h"
#include "OrvaneGUI/Setting/Util_userDefinedKnob.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory UdKeysFactory;
using UIWidgets::PaintStateInfo;

const kerr_t kUdKeysFail = (kerr_t)0x80000000;
const unsigned int kUdKeysConsoleSetupField = 15;
const char kUdKeysTitle[] = ":/Setting/Background/stt_ttl_userdefinedkeys";
const char kUdKeysPageAddress[] = "/ConsoleStatus/GUI:0/View_SettingUserDefined:0/Tab:0/Page:0";
const char kUdKeysBankAddress[] = "/ConsoleSetup/UserDefinedKeys:0/BankSelect:0";
const char kUdKeysDawAddress[] = "/ConsoleSetup/DAWRemote:0/DAWRemoteKeys:0/Enable:0";
// The keys of the shown bank; the macro is the bank of slot 2.
const char kUdKeysBankMacro[] = "#SEL_USERDEFINED_SHOWN_BANK";
const char* const kUdKeysLeaves[4] = {"Function", "Parameter1", "Parameter2", "Option"};
const char* const kUdKeysNumberImages[6] = {
    ":/Setting/UserDefined/ud_keys_title_1", ":/Setting/UserDefined/ud_keys_title_2",
    ":/Setting/UserDefined/ud_keys_title_3", ":/Setting/UserDefined/ud_keys_title_4",
    ":/Setting/UserDefined/ud_keys_title_5", ":/Setting/UserDefined/ud_keys_title_6"};
const char kUdKeysBlockImage[] = ":/Setting/UserDefined/ud_keys_title_bg";
const char kUdKeysJump[] = ":/Common/Button/bt_jump_off";
const char kUdKeysJumpHandled[] = ":/Common/Button/bt_jump_off_handled";

const UIWidgets::PAButtonData kUdKeysCheckBox = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "",
    Qt::AlignCenter,
    2,
    {{KVariant(0), 10, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Common/Button/bt_checkbox_off", ":/Common/Button/bt_checkbox_off_handled"},
     {KVariant(1), 10, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Common/Button/bt_checkbox_on", ":/Common/Button/bt_checkbox_on_handled"}},
    0};
const UIWidgets::PALabelData kUdKeysDawLabel = {false, 10, "#dadada", Qt::AlignLeft | Qt::AlignVCenter,
                                                "DAW Remote Keys Enable",
                                                {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "#242424"}};
const UIWidgets::PABaseData kUdKeysArea = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PABaseData kUdKeysDawImage = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/UserDefined/ud_keys_bg_disabled"}};
const UIWidgets::PALabelData kUdKeysBlock = {false, 12, "#1c1c1c", Qt::AlignCenter, "",
                                             {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, kUdKeysBlockImage}};
#define UD_KEYS_NUMBER(n)                                                                                          \
    const UIWidgets::PALabelData kUdKeysNumber##n = {                                                              \
        false, 12, "#1c1c1c", Qt::AlignCenter, "",                                                                 \
        {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, kUdKeysNumberImages[(n)-1]}}
UD_KEYS_NUMBER(1);
UD_KEYS_NUMBER(2);
UD_KEYS_NUMBER(3);
UD_KEYS_NUMBER(4);
UD_KEYS_NUMBER(5);
UD_KEYS_NUMBER(6);
#undef UD_KEYS_NUMBER
const UIWidgets::PALabelData kUdKeysFunction = {false, 13, "#1c1c1c", Qt::AlignCenter, "",
                                                {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kUdKeysParameter = {false, 12, "#6e6e6e", Qt::AlignCenter, "",
                                                 {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PAButtonData kUdKeysSetup = {
    UIWidgets::PAButton::Push,
    false,
    "",
    Qt::AlignCenter,
    1,
    {{KVariant(0), 12, "#1c1c1c", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, kUdKeysJump,
      kUdKeysJumpHandled},
     {}},
    0};

#define UD_KEYS_LABEL(tag, x, y, w, h, record)                                                                     \
    {UdKeysFactory::WT_LABEL, nullptr, tag, x, y, w, h, nullptr, nullptr, nullptr, true, false, false, nullptr,    \
     nullptr, &record, nullptr}
// Key k at block origin (x0, y0): block, number, three texts, setup button,
// bottom to top.
#define UD_KEYS_KEY(k, n, x0, y0)                                                                                  \
    UD_KEYS_LABEL(18 + (k), x0, y0, 280, 88, kUdKeysBlock),                                                        \
        UD_KEYS_LABEL(12 + (k), (x0) + 4, (y0) + 21, 64, 48, kUdKeysNumber##n),                                    \
        UD_KEYS_LABEL(24 + (k), (x0) + 74, (y0) + 3, 182, 30, kUdKeysFunction),                                    \
        UD_KEYS_LABEL(30 + (k), (x0) + 74, (y0) + 38, 182, 22, kUdKeysParameter),                                  \
        UD_KEYS_LABEL(36 + (k), (x0) + 74, (y0) + 60, 182, 22, kUdKeysParameter),                                  \
    {                                                                                                              \
        UdKeysFactory::WT_BUTTON, nullptr, 6 + (k), (x0) + 247, (y0) + 55, 26, 29, nullptr, nullptr, nullptr, true, \
            false, false, nullptr, nullptr, &kUdKeysSetup, nullptr                                                 \
    }
const UdKeysFactory::WidgetData kUdKeysKeyRows[] = {
    UD_KEYS_KEY(0, 1, 91, 8),   UD_KEYS_KEY(1, 2, 429, 8),   UD_KEYS_KEY(2, 3, 91, 109),
    UD_KEYS_KEY(3, 4, 429, 109), UD_KEYS_KEY(4, 5, 91, 209), UD_KEYS_KEY(5, 6, 429, 209),
    {}};
#undef UD_KEYS_KEY
#undef UD_KEYS_LABEL

const UdKeysFactory::WidgetData kUdKeysRows[] = {
    {UdKeysFactory::WT_BUTTON, nullptr, 2, 272, 60, 40, 40, kUdKeysDawAddress, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kUdKeysCheckBox, nullptr},
    {UdKeysFactory::WT_LABEL, nullptr, 3, 312, 69, 200, 20, nullptr, nullptr, nullptr, false, false, true, nullptr,
     nullptr, &kUdKeysDawLabel, nullptr},
    {UdKeysFactory::WT_BASE, "KEY", 4, 0, 110, 800, 300, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kUdKeysArea, kUdKeysKeyRows},
    {UdKeysFactory::WT_BASE, "DAWImg", 0, 232, 110, 320, 310, nullptr, nullptr, nullptr, false, false, true, nullptr,
     nullptr, &kUdKeysDawImage, nullptr},
    {}};

bool udKeysIsSetupTag(unsigned int tag) { return tag >= 6 && tag <= 11; }

QString udKeysText(const MMSFUNC::MMSAddress& address) {
    if (!address.isResolved()) return QString();
    const KVariant value = address.getValue();
    return value.toString() != nullptr ? QString::fromUtf8(value.toString()) : QString();
}

}  // namespace

View_SettingUserDefined::View_SettingUserDefined(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractUserSetting(info, parent) {
    setObjectName(QStringLiteral("View_SettingUserDefined"));
    (void)Util_userDefinedKey::initialize();
    (void)Util_userDefinedKnob::initialize();
    UdKeysFactory factory;
    (void)factory.create(this, kUdKeysRows);
    (void)setTitle(QLatin1String(kUdKeysTitle));
    setParameterName(QLatin1String(kUdKeysPageAddress), SLOT_PAGE, true);
    setParameterName(QLatin1String(kUdKeysBankAddress), SLOT_BANK, true);
    setParameterName(QLatin1String(kUdKeysDawAddress), SLOT_DAW, true);
    // Every key of the shown bank is watched, so that any change of an
    // assignment there repaints the keys.
    for (unsigned int k = 0; k < kKeyCount; ++k)
        for (unsigned int p = 0; p < 4; ++p)
            setParameterName(QStringLiteral("/ConsoleSetup/UserDefinedKeys:0/Bank:%1/Key:%2/%3:0")
                                 .arg(QLatin1String(kUdKeysBankMacro), QString::number(k),
                                      QLatin1String(kUdKeysLeaves[p])),
                             SLOT_KEYS + 4 * k + p, true);
    MMSFUNC::FieldCollectionForKR fields;
    for (unsigned int p = 0; p < 4; ++p) {
        const QByteArray path = QByteArray("UserDefinedKeys/Bank/Key/") + kUdKeysLeaves[p];
        (void)m_KeyAddresses[p].setAddress(&fields, kUdKeysConsoleSetupField, "ConsoleSetup", path.constData());
    }
    (void)constructWidget();
}

View_SettingUserDefined::~View_SettingUserDefined() { (void)Util_userDefinedKey::deleteItemInfo(); }

kerr_t View_SettingUserDefined::constructWidget() {
    m_KeyArea = findChildByTag(4, 0xFFFFFFFF);
    if (m_KeyArea != nullptr) {
        (void)connect(m_KeyArea, &UIWidgets::PAWidget::delegatePaintEvent, this,
                      &View_SettingUserDefined::paintEventBase);
        for (UIWidgets::PAWidget* child :
             m_KeyArea->findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            child->setFocusPolicy(Qt::NoFocus);
            (void)connect(child, &UIWidgets::PAWidget::delegatePaintEvent, this,
                          &View_SettingUserDefined::paintEventNonDraw);
            if (UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(child)) {
                if (udKeysIsSetupTag(b->tag()))
                    (void)connect(b, &UIWidgets::PAButton::released, this,
                                  &View_SettingUserDefined::releaseButtonSetup);
            } else {
                (void)connect(child, &UIWidgets::PAWidget::delegateMouseEvent, this,
                              &View_SettingUserDefined::mouseEventKeyLabel);
            }
        }
    }
    m_DawImage = findChild<UIWidgets::PAWidget*>(QStringLiteral("DAWImg"));
    return m_KeyArea != nullptr && m_DawImage != nullptr ? 0 : kUdKeysFail;
}

unsigned int View_SettingUserDefined::getUserDefinedBankSelect(unsigned int slot) const {
    return modelData(slot) != nullptr ? modelValueUInt(slot) : 0u;
}

bool View_SettingUserDefined::dawKeysOn() const { return getUserDefinedBankSelect(SLOT_DAW) != 0; }

void View_SettingUserDefined::applyDawState() {
    const bool on = dawKeysOn();
    if (m_KeyArea != nullptr) {
        for (QWidget* child : m_KeyArea->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            child->setEnabled(!on);
        m_KeyArea->update();
    }
    if (m_DawImage != nullptr) {
        m_DawImage->setVisible(on);
        if (on) m_DawImage->raise();
    }
}

bool View_SettingUserDefined::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool result = View_AbstractUserSetting::evaluateParameterAddress(widget, address);
    if (!address.contains(QLatin1String(kUdKeysBankMacro))) return result;
    address.replace(QLatin1String(kUdKeysBankMacro), QString::number(getUserDefinedBankSelect(SLOT_BANK)));
    return true;
}

kerr_t View_SettingUserDefined::setOpenOption(const UIWidgets::ViewOptions& options) {
    if (!options.contains(QStringLiteral("_TabPage"))) return 0;
    bool ok = false;
    const unsigned int page = options.value(QStringLiteral("_TabPage")).toUInt(&ok);
    if (!ok || modelData(SLOT_PAGE) == nullptr) return kUdKeysFail;
    return setModelValue(KVariant(page), SLOT_PAGE) < 0 ? kUdKeysFail : 0;
}

kerr_t View_SettingUserDefined::setShowHidePage() {
    if (modelData(SLOT_PAGE) == nullptr) return kUdKeysFail;
    const KVariant value = modelValue(SLOT_PAGE);
    if (!value.isValid()) return kUdKeysFail;
    m_PageIndex = modelValueUInt(SLOT_PAGE);
    if (m_KeyArea != nullptr) m_KeyArea->setVisible(m_PageIndex == 0);
    return 0;
}

kerr_t View_SettingUserDefined::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t opened = View_AbstractUserSetting::eventOpen(rect, options);
    setGeometry(rect);
    const kerr_t asked = setOpenOption(options);
    if (opened != 0 || asked != 0) return opened | asked;
    return setShowHidePage();
}

kerr_t View_SettingUserDefined::eventRefresh() {
    const kerr_t result = View_AbstractUserSetting::eventRefresh();
    applyDawState();
    return result;
}

kerr_t View_SettingUserDefined::eventClose() { return View_AbstractUserSetting::eventClose(); }

kerr_t View_SettingUserDefined::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t result = View_AbstractUserSetting::modelValueChanged(index, data);
    if (index == SLOT_PAGE) {
        (void)setShowHidePage();
    } else if (index == SLOT_DAW) {
        applyDawState();
    } else if (index == SLOT_BANK) {
        // The watched keys follow the shown bank.
        (void)refreshAddress(false);
        update();
        if (m_KeyArea != nullptr) m_KeyArea->update();
    } else if (index >= SLOT_KEYS && index < SLOT_KEYS + 4 * kKeyCount && m_PageIndex == 0) {
        update();
        if (m_KeyArea != nullptr) m_KeyArea->update();
    }
    return result;
}

kerr_t View_SettingUserDefined::getBookmarkTitle(QString& out) const {
    if (m_PageIndex == 0) out = QStringLiteral("USER DEFINED KEYS");
    return 0;
}

kerr_t View_SettingUserDefined::getBookmarkOptions(QMap<QString, QVariant>& out) const {
    out.insert(QStringLiteral("_TabPage"), m_PageIndex);
    return 0;
}

kerr_t View_SettingUserDefined::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kUdKeysFail;
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    return 0;
}

kerr_t View_SettingUserDefined::setKeyFuncParam() {
    const unsigned int bank = getUserDefinedBankSelect(SLOT_BANK);
    MMSFUNC::FieldCollectionForKR fields;
    for (unsigned int p = 0; p < 4; ++p) {
        if (m_KeyAddresses[p].isResolved()) continue;
        const QByteArray path = QByteArray("UserDefinedKeys/Bank/Key/") + kUdKeysLeaves[p];
        (void)m_KeyAddresses[p].setAddress(&fields, kUdKeysConsoleSetupField, "ConsoleSetup", path.constData());
    }
    for (unsigned int k = 0; k < kKeyCount; ++k) {
        QString texts[4];
        for (unsigned int p = 0; p < 4; ++p) {
            (void)m_KeyAddresses[p].setChVector(0, bank, k, 0, 0);
            texts[p] = udKeysText(m_KeyAddresses[p]);
        }
        UIWidgets::PALabel* labels[3] = {nullptr, nullptr, nullptr};
        for (unsigned int i = 0; i < 3; ++i) {
            labels[i] = m_KeyArea != nullptr
                            ? qobject_cast<UIWidgets::PALabel*>(m_KeyArea->findChildByTag(24 + 6 * i + k, 0xFFFFFFFF))
                            : nullptr;
            if (labels[i] == nullptr) return kUdKeysFail;
        }
        QString shown[3];
        if (!Util_userDefinedKey::getDispParameterText(texts[0], texts[1], texts[2], texts[3], shown[0], shown[1],
                                                       shown[2])) {
            shown[0] = Util_userDefinedKey::getFuncTitle(0);
            shown[1].clear();
            shown[2].clear();
        }
        for (unsigned int i = 0; i < 3; ++i)
            if (labels[i]->title() != shown[i]) (void)labels[i]->setTitle(shown[i]);
    }
    return 0;
}

void View_SettingUserDefined::paintEventBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool&) {
    if (widget == nullptr) return;
    (void)setKeyFuncParam();
    const bool on = dawKeysOn();
    const QList<UIWidgets::PAWidget*> children =
        widget->findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (UIWidgets::PAWidget* child : children)
        if (child->isEnabled() == on) child->setEnabled(!on);
    // At opacity 0 (DAW keys on) nothing of the keys is seen: only the DAW
    // image.
    m_KeyOpacity = on ? 0.0 : 1.0;
    if (on) return;
    // The drawn keys are kept until a text, a handled state or the size
    // changes: most repaints only show them again.
    QString signature;
    for (UIWidgets::PAWidget* child : children) {
        if (udKeysIsSetupTag(child->tag()))
            signature += child->isHandled() ? QLatin1Char('1') : QLatin1Char('0');
        else if (UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(child))
            signature += label->title() + QLatin1Char('\n');
    }
    if (m_KeyImage.size() != widget->size() || signature != m_KeySignature) {
        m_KeySignature = signature;
        m_KeyImage = QImage(widget->size(), QImage::Format_ARGB32_Premultiplied);
        m_KeyImage.fill(Qt::transparent);
        QPainter p(&m_KeyImage);
        for (UIWidgets::PAWidget* child : children) {
            const unsigned int tag = child->tag();
            const QPoint at = child->pos();
            if (udKeysIsSetupTag(tag)) {
                UIWidgets::DrawHelper::drawImage(
                    p, at, QLatin1String(child->isHandled() ? kUdKeysJumpHandled : kUdKeysJump));
            } else if (tag >= 12 && tag <= 17) {
                UIWidgets::DrawHelper::drawImage(p, at, QLatin1String(kUdKeysNumberImages[tag - 12]));
            } else if (tag >= 18 && tag <= 23) {
                UIWidgets::DrawHelper::drawImage(p, at, QLatin1String(kUdKeysBlockImage));
            } else if (UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(child)) {
                if (!label->title().isEmpty())
                    (void)UIWidgets::DrawHelper::drawText(p, child->geometry(), label->title(), label->titleFontId(),
                                                          label->titleColor(), label->alignment());
            }
        }
    }
    QPainter painter(widget);
    // Only the six blocks hold anything.
    for (UIWidgets::PAWidget* child : children) {
        if (child->tag() < 18 || child->tag() > 23) continue;
        const QRect block = child->geometry().intersected(event.rect());
        if (!block.isEmpty()) painter.drawImage(block.topLeft(), m_KeyImage, block);
    }
}

void View_SettingUserDefined::paintEventNonDraw(UIWidgets::PAWidget*, QPaintEvent&, bool&) {}

void View_SettingUserDefined::releaseButtonSetup(UIWidgets::PAButton* button) {
    if (button == nullptr) return;
    if (!OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kUserDefinedRight, 0)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    if (!udKeysIsSetupTag(button->tag())) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Index"), button->tag() - 6);
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingUserDefinedKey"), options, true);
}

void View_SettingUserDefined::mouseEventKeyLabel(UIWidgets::PAWidget* widget, QMouseEvent& event, bool&) {
    if (widget == nullptr || m_KeyArea == nullptr) return;
    const unsigned int tag = widget->tag();
    if (tag < 12 || tag > 41) return;
    UIWidgets::PAWidget* button = m_KeyArea->findChildByTag(6 + (tag - 12) % kKeyCount, 0xFFFFFFFF);
    if (button == nullptr) return;
    // A tap anywhere on the block is a tap on its setup button.
    QMouseEvent forwarded(event.type(), QPointF(button->width() / 2, button->height() / 2),
                          QPointF(button->mapToGlobal(QPoint(button->width() / 2, button->height() / 2))),
                          event.button(), event.buttons(), event.modifiers());
    (void)QCoreApplication::sendEvent(button, &forwarded);
}

void View_SettingUserDefined::paintEvent(QPaintEvent* e) { View_AbstractUserSetting::paintEvent(e); }

}  // namespace ORVANE
