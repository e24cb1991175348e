#include "FileManager/OrvaneEditorSearchLineEdit.h"

#include <new>

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionFrame>

OrvaneEditorSideWidget::OrvaneEditorSideWidget(QWidget* parent) : QWidget(parent) {}

bool OrvaneEditorSideWidget::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) emit sizeHintChanged();
    return QWidget::event(event);
}

OrvaneEditorClearButton::OrvaneEditorClearButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(22, 22);
}

void OrvaneEditorClearButton::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(this);
    const int w = width(), h = height(), d = (2 * w) / 5;
    painter.setPen(QPen(QColor(Qt::gray), 2, Qt::SolidLine));
    painter.drawLine(d, d, w - d, h - d);
    painter.drawLine(d, h - d, w - d, d);
}

OrvaneEditorSearchImage::OrvaneEditorSearchImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SearchButton"));
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

void OrvaneEditorSearchImage::paintEvent(QPaintEvent* event) {
    (void)event;
    const int h = height(), w = width();
    QPainterPath path;
    const QRectF circle(h / 3 - 1, h / 4, (h / 5) * 2, (h / 5) * 2);
    path.addEllipse(circle);
    QPainterPath arc;
    arc.arcMoveTo(circle, 300);
    const QPointF start = arc.currentPosition();
    path.moveTo(start);
    path.lineTo(qMin(w - 2, (int)start.x() + h / 7), start.y() + h / 7);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(Qt::darkGray), 2));
    painter.drawPath(path);
}

OrvaneEditorSearchLineEdit::OrvaneEditorSearchLineEdit(QWidget* parent) : QLineEdit(parent) {
    const Qt::LayoutDirection direction = layoutDirection() == Qt::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    m_LeftWidget = new (std::nothrow) OrvaneEditorSideWidget(this);
    if (m_LeftWidget != nullptr) {
        m_LeftWidget->resize(0, 0);
        m_LeftLayout = new (std::nothrow) QHBoxLayout(m_LeftWidget);
        if (m_LeftLayout != nullptr) {
            m_LeftLayout->setContentsMargins(0, 0, 0, 0);
            m_LeftLayout->setDirection(direction == Qt::RightToLeft ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight);
            m_LeftLayout->setSizeConstraint(QLayout::SetFixedSize);
        }
    }
    m_RightWidget = new (std::nothrow) OrvaneEditorSideWidget(this);
    if (m_RightWidget != nullptr) {
        m_RightWidget->resize(0, 0);
        m_RightLayout = new (std::nothrow) QHBoxLayout(m_RightWidget);
        if (m_RightLayout != nullptr) {
            m_RightLayout->setDirection(direction == Qt::RightToLeft ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight);
            m_RightLayout->setContentsMargins(0, 0, 0, 0);
            m_RightLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        }
    }
    setWidgetSpacing(3);
    if (m_LeftWidget != nullptr)
        connect(m_LeftWidget, &OrvaneEditorSideWidget::sizeHintChanged, this, &OrvaneEditorSearchLineEdit::updateTextMargins);
    if (m_RightWidget != nullptr)
        connect(m_RightWidget, &OrvaneEditorSideWidget::sizeHintChanged, this,
                &OrvaneEditorSearchLineEdit::updateTextMargins);
    setUpdatesEnabled(false);
    m_SearchImage = new (std::nothrow) OrvaneEditorSearchImage(this);
    if (m_SearchImage != nullptr) {
        sizeSearchImage();
        updateTextMargins();
        (void)addWidget(m_SearchImage, LeftSide);
    }
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    m_ClearButton = new (std::nothrow) OrvaneEditorClearButton(this);
    if (m_ClearButton != nullptr) {
        connect(m_ClearButton, &QAbstractButton::clicked, this, &OrvaneEditorSearchLineEdit::clearText);
        updateTextMargins();
        (void)addWidget(m_ClearButton, RightSide);
    }
    updateTextMargins();
    setUpdatesEnabled(true);
}

OrvaneEditorSearchLineEdit::~OrvaneEditorSearchLineEdit() = default;

int OrvaneEditorSearchLineEdit::addWidget(QWidget* widget, WidgetPosition position) {
    if (widget == nullptr) return -1;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const bool right = (position == RightSide && !rightToLeft) || (position == LeftSide && rightToLeft);
    if (right) {
        if (m_RightLayout != nullptr) m_RightLayout->insertWidget(1, widget);
    } else if (m_LeftLayout != nullptr) {
        m_LeftLayout->addWidget(widget);
    }
    widget->show();
    return 0;
}

int OrvaneEditorSearchLineEdit::removeWidget(QWidget* widget) {
    if (widget == nullptr) return -1;
    if (m_LeftLayout != nullptr) m_LeftLayout->removeWidget(widget);
    if (m_RightLayout != nullptr) m_RightLayout->removeWidget(widget);
    widget->hide();
    return 0;
}

void OrvaneEditorSearchLineEdit::setWidgetSpacing(int spacing) {
    if (m_LeftLayout != nullptr) m_LeftLayout->setSpacing(spacing);
    if (m_RightLayout != nullptr) m_RightLayout->setSpacing(spacing);
    updateTextMargins();
}

int OrvaneEditorSearchLineEdit::widgetSpacing() const { return m_LeftLayout != nullptr ? m_LeftLayout->spacing() : 0; }

int OrvaneEditorSearchLineEdit::textMargin(WidgetPosition position) const {
    const OrvaneEditorSideWidget* side = position == LeftSide ? m_LeftWidget : m_RightWidget;
    const int width = side != nullptr ? side->sizeHint().width() : 0;
    if (width == 0) return 0;
    return width + 2 * (m_RightLayout != nullptr ? m_RightLayout->spacing() : 0);
}

void OrvaneEditorSearchLineEdit::updateTextMargins() {
    setTextMargins(textMargin(LeftSide), 0, textMargin(RightSide), 0);
    updateSideWidgetLocations();
}

void OrvaneEditorSearchLineEdit::updateSideWidgetLocations() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int spacing = m_RightLayout != nullptr ? m_RightLayout->spacing() : 0;
    contents.adjust(spacing, 0, -spacing, 0);
    const int left = textMargin(LeftSide);
    const int mid = (contents.top() + contents.bottom()) / 2;
    if (m_LeftWidget != nullptr && m_LeftLayout != nullptr && m_LeftLayout->count() > 0) {
        const int height = m_LeftWidget->width() == 0 ? m_LeftWidget->sizeHint().height() : m_LeftWidget->height();
        m_LeftWidget->move(contents.left(), mid - height / 2);
    }
    if (m_RightWidget != nullptr) {
        const int height = m_RightWidget->sizeHint().height();
        m_RightWidget->setGeometry(QRect(QPoint(left, mid - height / 2), QPoint(contents.right(), mid - height / 2 + height - 1)));
    }
}

void OrvaneEditorSearchLineEdit::updateGeometries() {
    sizeSearchImage();
    updateTextMargins();
}

void OrvaneEditorSearchLineEdit::clearText() {
    clear();
    // The owner searches again with the empty text.
    emit returnPressed();
}

void OrvaneEditorSearchLineEdit::sizeSearchImage() {
    if (m_SearchImage == nullptr) return;
    const int h = height();
    m_SearchImage->setMinimumSize(h / 5 * 4, h);
    m_SearchImage->resize(h / 5 * 4, h);
}

bool OrvaneEditorSearchLineEdit::event(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        const QBoxLayout::Direction direction =
            layoutDirection() == Qt::RightToLeft ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight;
        if (m_LeftLayout != nullptr) m_LeftLayout->setDirection(direction);
        if (m_RightLayout != nullptr) m_RightLayout->setDirection(direction);
    }
    return QLineEdit::event(event);
}

void OrvaneEditorSearchLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) emit editingFinished();
    QLineEdit::keyPressEvent(event);
}

void OrvaneEditorSearchLineEdit::paintEvent(QPaintEvent* event) { QLineEdit::paintEvent(event); }

void OrvaneEditorSearchLineEdit::resizeEvent(QResizeEvent* event) {
    sizeSearchImage();
    updateTextMargins();
    updateSideWidgetLocations();
    QLineEdit::resizeEvent(event);
}
