/*
 * Builds one page of port trims and turns encoder ticks into model writes. The constructor gives
 * knobs tags from 1 and polarity buttons tags from TAG_PHASE_FIRST, and the lookups find children
 * by these tags instead of keeping pointers. Ticks travel from a knob's delegatePanelEncoderEvent
 * to encoderKnob(), which writes the sum to the knob's parameter. Reset All changes no value here:
 * it opens a confirmation view with the port kind and count.
 */
#include "OrvaneGUI/Diag/Widget_PortTrim.h"

#include <QPainter>

#include "OrvaneGUI/Diag/DiagShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

using UIWidgets::PaintStateInfo;
typedef OrvaneWidgetFactory PortTrimFactory;

const UIWidgets::PAButtonData kPortTrimResetAll = {
    UIWidgets::PAButton::Push, false, "Reset All", 0x84, 1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Diag/mtc_bt_resetall",
      ":/Diag/mtc_bt_resetall_handled"},
     {}},
    0};
const PortTrimFactory::WidgetData kPortTrimWidgets[] = {
    {PortTrimFactory::WT_BUTTON, "ResetAll", 0, 532, 429, 107, 39, nullptr, nullptr, nullptr, true, false, true,
     nullptr, nullptr, &kPortTrimResetAll, nullptr},
    {}};
const UIWidgets::PAButtonData kPortTrimPhase = {
    UIWidgets::PAButton::ToggleOnRelease, true, "", 0x84, 2,
    {{KVariant(0u), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Input/ipt_bt_toggle_phase_off", ":/Input/ipt_bt_toggle_phase_off_handled"},
     {KVariant(1u), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Input/ipt_bt_toggle_phase_on", ":/Input/ipt_bt_toggle_phase_on_handled"}},
    0};

// The counts 32, 24 and 16 give four, three and two rows of eight knobs; paintEvent() blacks out
// the rows a product lacks, so the two must change together.
unsigned int portTrimInputNum(ProductType type) {
    return type == PRODUCT_ZO5 ? 32 : type == PRODUCT_RO3 ? 24 : 16;
}
// This compares enum positions: a product placed between PRODUCT_ZO5 and PRODUCT_DA_VAVE gets 16
// outputs, one outside that range 8.
unsigned int portTrimOmniOutNum(ProductType type) {
    return type >= PRODUCT_ZO5 && type <= PRODUCT_DA_VAVE ? 16 : 8;
}

}  // namespace

Widget_PortTrimKnob::Widget_PortTrimKnob(QWidget* parent, unsigned int tag, const QString& address)
    : PAWidget(parent) {
    setObjectName(QStringLiteral("Widget_PortTrimKnob"));
    setTag(tag);
    setClickable(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    (void)setOpaquePaint(false);
    // Index 0 is the parameter that paintEvent() and Widget_PortTrim::encoderKnob() read back.
    setParameterName(address, 0, true);
}

QString Widget_PortTrimKnob::trimText(int value) {
    // Hundredths become units, so 1234 gives "+12.34". The minus sign comes from the number
    // itself; only the plus has to be added, and zero gets none.
    const QString text = QStringLiteral("%1").arg((double)value / 100.0, 4, 'f', 2, QLatin1Char('0'));
    return value > 0 ? QStringLiteral("+") + text : text;
}

void Widget_PortTrimKnob::paintEvent(QPaintEvent*) {
    if (modelData(0) == nullptr) return;
    QPainter p(this);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(4, 30, 66, 20), trimText(modelValueInt(0)), 12, QColor(Qt::white),
                                          0x84);
    if (hasFocus()) UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Diag/mtc_porttrim_knob_focus"));
}

kerr_t Widget_PortTrimKnob::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    return PAWidget::modelValueChanged(index, data);
}

Widget_PortTrim::Widget_PortTrim(QWidget* parent, ProductType productType, const QString& kind)
    : PAWidget(parent), m_ProductType(productType), m_Kind(kind) {
    setGeometry(135, 0, 665, 480);
    const bool input = kind == QLatin1String("Input");
    // An unknown kind leaves the page without children and with a port count of 0; paintEvent()
    // then fills it with black.
    if (!input && kind != QLatin1String("Output")) {
        K_DBGBRK();
        return;
    }
    setObjectName(input ? QStringLiteral("Widget_InputPortTrim") : QStringLiteral("Widget_OutputPortTrim"));
    m_PortNum = input ? portTrimInputNum(productType) : portTrimOmniOutNum(productType);
    const QString trim = input ? QStringLiteral("/Calibration/PortTrim:0/InputPort:%1/Trim:0")
                               : QStringLiteral("/Calibration/PortTrim:0/OmniOut:%1/Trim:0");
    const int firstRow = input ? 23 : 63;
    const int pitch = input ? 106 : 140;
    PortTrimFactory factory;
    (void)factory.create(this, kPortTrimWidgets);
    UIWidgets::PAButton* reset = resetAllButton();
    if (reset == nullptr) {
        K_DBGBRK();
        return;
    }
    connect(reset, &UIWidgets::PAButton::released, this, &Widget_PortTrim::releaseButton);
    for (unsigned int i = 0; i < m_PortNum; ++i) {
        Widget_PortTrimKnob* k = new Widget_PortTrimKnob(this, i + 1, trim.arg(i));
        // Eight ports to a row: i = 9 is column 1, row 1, so x is 33 + 77 = 110 and y is 23 + 106
        // = 129 for inputs or 63 + 140 = 203 for outputs. The polarity button of that output
        // starts at y = 172 and is 30 high, ending just above its knob.
        k->setGeometry(33 + 77 * (int)(i % 8), firstRow + pitch * (int)(i / 8), 74, 80);
        connect(k, &UIWidgets::PAWidget::delegatePanelEncoderEvent, this, &Widget_PortTrim::encoderKnob);
        if (input) continue;
        // The named byte array has to outlive the create() call below, as the row holds only a raw
        // pointer into it.
        const QByteArray phase = QStringLiteral("/Calibration/PortTrim:0/OmniOut:%1/Phase:0").arg(i).toLatin1();
        const PortTrimFactory::WidgetData row[] = {
            {PortTrimFactory::WT_BUTTON, nullptr, TAG_PHASE_FIRST + i, 40 + 77 * (int)(i % 8), 32 + 140 * (int)(i / 8),
             60, 30, phase.constData(), nullptr, nullptr, true, false, false, nullptr, nullptr, &kPortTrimPhase,
             nullptr},
            {}};
        if (factory.create(this, row) < 0 || phaseButton(i) == nullptr) {
            K_DBGBRK();
            return;
        }
    }
}

// Ports count from 0 and tags from 1. The cast gives null for a missing child and also for a tag
// of another type: port 99 would hit the first polarity button.
Widget_PortTrimKnob* Widget_PortTrim::knob(unsigned int port) const {
    return qobject_cast<Widget_PortTrimKnob*>(findChildByTag(port + 1, ~0u));
}

UIWidgets::PAButton* Widget_PortTrim::phaseButton(unsigned int port) const {
    return qobject_cast<UIWidgets::PAButton*>(findChildByTag(TAG_PHASE_FIRST + port, ~0u));
}

UIWidgets::PAButton* Widget_PortTrim::resetAllButton() const {
    return findChild<UIWidgets::PAButton*>(QStringLiteral("ResetAll"), Qt::FindDirectChildrenOnly);
}

void Widget_PortTrim::releaseButton(UIWidgets::PAButton* button) {
    if (button == nullptr) return;
    OrvaneGUISystem* root = diagGUIRoot();
    if (root == nullptr) return;
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_PortType")] = m_Kind;
    options[QStringLiteral("_PortNum")] = m_PortNum;
    (void)root->sendOpenViewEvent(QStringLiteral("View_ConfirmResetAllPortTrim"), options, true);
}

void Widget_PortTrim::encoderKnob(UIWidgets::PAWidget* knob, UIWidgets::HUIEncoderEvent& event, bool&) {
    if (knob == nullptr || isHidden() || !isVisible()) return;
    // Tag 0 and tags above the port count belong to no knob of this page. The new value is
    // relative: a trim of 150 turned by 3 ticks is written as 153, or 1.53 dB.
    if (knob->tag() == 0 || knob->tag() > m_PortNum || knob->modelData(0) == nullptr) return;
    // The field's trim range bounds the sum.
    (void)knob->setModelValue(KVariant((int32_t)(knob->modelValueInt(0) + event.ticks())), 0);
}

void Widget_PortTrim::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_Kind == QLatin1String("Input")) {
        UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Diag/mtc_inporttrim_bg"));
        // The picture shows four rows, and the black starts below the last row in use. With 24
        // ports the third row ends at 23 + 212 + 80 = 315, above 322; with 16 the second ends at
        // 209, above 216.
        if (m_ProductType == PRODUCT_RO3)
            UIWidgets::DrawHelper::fillRect(p, QRect(0, 322, 665, 158), Qt::black);
        else if (m_ProductType != PRODUCT_ZO5)
            UIWidgets::DrawHelper::fillRect(p, QRect(0, 216, 665, 264), Qt::black);
    } else if (m_Kind == QLatin1String("Output")) {
        UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Diag/mtc_outporttrim_bg"));
    } else {
        UIWidgets::DrawHelper::fillRect(p, rect(), Qt::black);
    }
}

kerr_t Widget_PortTrim::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    return PAWidget::modelValueChanged(index, data);
}

}  // namespace ORVANE
