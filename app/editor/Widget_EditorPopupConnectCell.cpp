#include "Widget_EditorPopupConnectCell.h"

#include <stdlib.h>

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>

#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory ConnectCellFactory;

constexpr unsigned int kConnectCellFont = 7;
constexpr unsigned int kConnectCellAlign = Qt::AlignLeft | Qt::AlignVCenter;
const char kConnectCellTextSelected[] = "#FFFFFF";
const char kConnectCellText[] = "#808080";
const char kConnectCellRow[] = ":/Editor/SelectMixer/selectkr_list_cell";
const char kConnectCellRowSelected[] = ":/Editor/SelectMixer/selectkr_list_cell_selected";
const char kConnectCellUnconnectable[] = ":/Editor/SelectMixer/icon_unconnectable";
const char kConnectCellUnconnectableSel[] = ":/Editor/SelectMixer/icon_unconnectable_sel";
const QPoint kConnectCellIconAt(0, 10);

// The paint slots restyle the labels before each paint.
const UIWidgets::PALabelData kConnectCellLabel = {false, 12, kConnectCellText, kConnectCellAlign, "",
                                                  {KVariant(0), 0, nullptr}};
// Its fill is never drawn: the status slot paints in its place.
const UIWidgets::PABaseData kConnectCellStatusBase = {{KVariant(0), 1, "lightgray"}};

const ConnectCellFactory::WidgetData kConnectCellWidgets[] = {
    {ConnectCellFactory::WT_CONSOLE_LABEL, "Label_MixerName", 0, 36, 0, 214, 39, nullptr, nullptr, nullptr, false,
     false, false, nullptr, nullptr, &kConnectCellLabel, nullptr},
    {ConnectCellFactory::WT_CONSOLE_LABEL, "Label_IPAddress", 0, 275, 0, 135, 39, nullptr, nullptr, nullptr, false,
     false, false, nullptr, nullptr, &kConnectCellLabel, nullptr},
    {ConnectCellFactory::WT_BASE, "Base_Status", 0, 250, 0, 20, 39, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kConnectCellStatusBase, nullptr},
    {},
};

void registerConnectCellImages() {
    static bool done = false;
    if (done) return;
    done = true;
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    for (const char* path :
         {kConnectCellRow, kConnectCellRowSelected, kConnectCellUnconnectable, kConnectCellUnconnectableSel})
        (void)styles.addImage(QString::fromLatin1(path), true);
}

// A setter repaints, so one called from a paint only when the value differs.
void setConnectCellLabelStyle(UIWidgets::PALabel& label, const QColor& colour, bool align) {
    if (label.titleFontId() != kConnectCellFont) (void)label.setTitleFontId(kConnectCellFont);
    if (label.titleColor() != colour) (void)label.setTitleColor(colour);
    if (align && label.alignment() != kConnectCellAlign) (void)label.setAlignment(kConnectCellAlign);
}

// Bytes that are no UTF-8 show as replacement characters, never as others.
QString connectCellText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

Widget_EditorPopupConnectCell::Widget_EditorPopupConnectCell(const QSize& size, QWidget* parent)
    : UIWidgets::PATableCell(parent) {
    registerConnectCellImages();
    (void)setOpaquePaint(false);
    setClickable(true);
    setFixedSize(size);
    setObjectName(QStringLiteral("Widget_PopupConnectCell"));
    OrvaneWidgetFactory factory;
    if (KLIB_FAILED(factory.create(this, kConnectCellWidgets)))
        (void)klib_cfg_dbgbrk("Widget_EditorPopupConnectCell", __LINE__);
    m_MixerName = findChild<UIWidgets::PALabel*>(QStringLiteral("Label_MixerName"));
    m_Status = findChild<UIWidgets::PABase*>(QStringLiteral("Base_Status"));
    m_IPAddress = findChild<UIWidgets::PALabel*>(QStringLiteral("Label_IPAddress"));
    if (m_MixerName != nullptr)
        connect(m_MixerName, &UIWidgets::PAWidget::delegatePaintEvent, this,
                &Widget_EditorPopupConnectCell::paintLabelMixerName);
    if (m_Status != nullptr)
        connect(m_Status, &UIWidgets::PAWidget::delegatePaintEvent, this,
                &Widget_EditorPopupConnectCell::paintBaseStatus);
    if (m_IPAddress != nullptr)
        connect(m_IPAddress, &UIWidgets::PAWidget::delegatePaintEvent, this,
                &Widget_EditorPopupConnectCell::paintLabelIPAddress);
}

Widget_EditorPopupConnectCell::~Widget_EditorPopupConnectCell() { stopHoldTimer(); }

kerr_t Widget_EditorPopupConnectCell::setHostInfo(const HOST_INFO& info) {
    m_Info = info;
    if (m_MixerName != nullptr) {
        (void)m_MixerName->setTitle(unitNameText());
        m_MixerName->setEnabled(info.sameModel);
    }
    if (m_IPAddress != nullptr) {
        (void)m_IPAddress->setTitle(addressText());
        m_IPAddress->setEnabled(info.sameModel);
    }
    setEnabled(info.sameModel);
    update();
    return 0;
}

// The console stores and shows its unit name as UTF-8; so does the list.
QString Widget_EditorPopupConnectCell::unitNameText() const { return connectCellText(m_Info.unitName); }

QString Widget_EditorPopupConnectCell::addressText() const { return connectCellText(m_Info.ipAddress); }

void Widget_EditorPopupConnectCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(p, rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                          isSelected() ? kConnectCellRowSelected : kConnectCellRow);
}

void Widget_EditorPopupConnectCell::styleLabel(UIWidgets::PALabel& label, bool& returnConsumed) {
    const QColor colour(isSelected() ? kConnectCellTextSelected : kConnectCellText);
    setConnectCellLabelStyle(label, colour, &label == m_IPAddress);
    // A label draws a title of the form ":/..." as that image; a unit name
    // is text whatever it looks like.
    if (label.title().startsWith(QLatin1String(":/"))) {
        QPainter p(&label);
        if (!label.isEnabled()) p.setOpacity(0.3);
        const Widget_Label* console = qobject_cast<const Widget_Label*>(&label);
        const QString shown =
            console != nullptr && !console->elidedTitle().isEmpty() ? console->elidedTitle() : label.title();
        (void)UIWidgets::DrawHelper::drawText(p, label.rect(), shown, label.titleFontId(), label.titleColor(),
                                              label.alignment());
        return;
    }
    returnConsumed = false;
}

void Widget_EditorPopupConnectCell::paintLabelMixerName(UIWidgets::PAWidget* widget, QPaintEvent&,
                                                        bool& returnConsumed) {
    if (widget != nullptr && widget == m_MixerName) styleLabel(*m_MixerName, returnConsumed);
}

void Widget_EditorPopupConnectCell::paintLabelIPAddress(UIWidgets::PAWidget* widget, QPaintEvent&,
                                                        bool& returnConsumed) {
    if (widget != nullptr && widget == m_IPAddress) styleLabel(*m_IPAddress, returnConsumed);
}

void Widget_EditorPopupConnectCell::paintBaseStatus(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr || m_Info.sessionStatus == 0) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(
        p, kConnectCellIconAt,
        QString::fromLatin1(isSelected() ? kConnectCellUnconnectableSel : kConnectCellUnconnectable));
}

void Widget_EditorPopupConnectCell::stopHoldTimer() {
    if (m_HoldTimer != 0) killTimer(m_HoldTimer);
    m_HoldTimer = 0;
}

void Widget_EditorPopupConnectCell::mousePressEvent(QMouseEvent* e) {
    m_PressPoint = e->localPos().toPoint();
    // A press without a release between (another button) starts over.
    stopHoldTimer();
    m_PressState = PRESS_IDLE;
    m_HoldTimer = startTimer(kHoldMs, Qt::CoarseTimer);
    if (m_HoldTimer != 0)
        m_PressState = PRESS_WAITING;
    else
        K_LOG("<< PAButton::mousePressEvent - couldn't start timer\n");
    // The list sees the touch too and scrolls if it moves.
    e->ignore();
}

void Widget_EditorPopupConnectCell::mouseMoveEvent(QMouseEvent* e) {
    switch (m_PressState) {
    case PRESS_WAITING: {
        const QPoint d = e->localPos().toPoint() - m_PressPoint;
        if (abs(d.x()) + abs(d.y()) >= kScrollDistance) {
            stopHoldTimer();
            m_PressState = PRESS_SCROLLING;
            e->ignore();
        } else {
            e->accept();
        }
        break;
    }
    case PRESS_SCROLLING: e->ignore(); break;
    case PRESS_HELD:
        e->accept();
        emit pressed(tag());
        break;
    default: e->ignore(); break;
    }
}

void Widget_EditorPopupConnectCell::mouseReleaseEvent(QMouseEvent* e) {
    const PressState state = m_PressState;
    stopHoldTimer();
    m_PressState = PRESS_IDLE;
    if (state == PRESS_IDLE) {
        e->accept();
        return;
    }
    e->ignore();
    const uint32_t index = tag();
    // A receiver may refill the list and so delete this cell.
    QPointer<Widget_EditorPopupConnectCell> alive(this);
    if (state == PRESS_WAITING) {
        emit pressed(index);
        if (alive.isNull()) return;
        emit released(index);
    } else if (state == PRESS_HELD) {
        emit released(index);
    }
}

void Widget_EditorPopupConnectCell::timerEvent(QTimerEvent* e) {
    if (m_HoldTimer == 0 || e->timerId() != m_HoldTimer) {
        UIWidgets::PATableCell::timerEvent(e);
        return;
    }
    // The hold presses once; moves repeat it from here.
    stopHoldTimer();
    m_PressState = PRESS_HELD;
    emit pressed(tag());
}

}  // namespace ORVANE
