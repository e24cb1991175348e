/*
 * Draws the link image of one channel pair and reports stereo-link changes. The icon observes the
 * parameter facade from construction to destruction; a change makes it emit linkStatusChanged
 * without altering its own state, which is set from outside through setIconState.
 */
#include "ChNames/OrvaneEditorChNamesStLinkIcon.h"

#include "EditorShared_p.h"

#include <QPainter>

namespace ORVANE {

namespace {
}

OrvaneEditorChNamesStLinkIcon::OrvaneEditorChNamesStLinkIcon(QWidget* parent)
    : QPushButton(parent), m_Row(0), m_State(STATE_UNLINKED), m_First(-1, -1, false), m_Second(-1, -1, false) {
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kWidth, kHeight);
    ZOZO::ParameterSubscription subscription;
    (void)subscription.add(ZOZO::MODTYPE_MIX, ZOZO::PRMTYPE_STEREO_LINK);
    (void)subscription.add(ZOZO::MODTYPE_MATRIX, ZOZO::PRMTYPE_STEREO_LINK);
    (void)ZOZO::ParameterFacade::getInstance()->addObserver(this, subscription);
}

// The facade was given a pointer to this object, so it has to be withdrawn before the object goes.
OrvaneEditorChNamesStLinkIcon::~OrvaneEditorChNamesStLinkIcon() {
    (void)ZOZO::ParameterFacade::getInstance()->removeObserver(this);
}

kerr_t OrvaneEditorChNamesStLinkIcon::setCh(const OrvaneChInfo& first, const OrvaneChInfo& second) {
    if (!first.isValid() || !second.isValid()) return kFail;
    OrvaneChInfo next(first);
    (void)next.incId();
    if (!(next == second)) return kFail;
    m_First = first;
    m_Second = second;
    return 0;
}

kerr_t OrvaneEditorChNamesStLinkIcon::setIconState(int state) {
    // Relies on STATE_FIXED and STATE_ACCEPTED being the lowest and highest enum values.
    if (state < STATE_FIXED || state > STATE_ACCEPTED) return kFail;
    m_State = state;
    update();
    return 0;
}

kerr_t OrvaneEditorChNamesStLinkIcon::setRow(int row) {
    if (row < 0) return kFail;
    m_Row = row;
    return 0;
}

// The pixmaps are built on the first call, which needs a running QGuiApplication. Being static,
// they outlive the call, so a reference can be returned.
const QPixmap& OrvaneEditorChNamesStLinkIcon::iconPixmap() const {
    static const QPixmap linked(QStringLiteral(":/Editor/ChNames/link_on"));
    static const QPixmap empty;
    return m_State == STATE_FIXED || m_State == STATE_LINKED ? linked : empty;
}

void OrvaneEditorChNamesStLinkIcon::onValueChanged(ZOZO::ParameterAccessor) { emit linkStatusChanged(); }

// The QPushButton painting is not run, so without a pixmap nothing is drawn, not even a button
// frame.
void OrvaneEditorChNamesStLinkIcon::paintEvent(QPaintEvent*) {
    const QPixmap& pixmap = iconPixmap();
    if (pixmap.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(pixmap.rect(), pixmap, pixmap.rect());
}

}  // namespace ORVANE
