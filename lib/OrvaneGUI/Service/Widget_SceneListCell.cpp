/*
 * Builds one row of the scene list from a layout table, finds its children by object name and
 * paints most of them through delegate hooks that read the attached SceneItemCache at each paint.
 * The title label is the exception: it holds its own text, font and colour, so
 * attachSceneItemCache and setSelected have to refresh it. The selection lives in the attached
 * item, with the base class's state as the fallback when there is none. Touch input runs through
 * the ListCellGesture helpers into pressedEvent and releasedEvent, which emit the row's signals
 * and, for a release over the lock, toggledLock.
 */
#include "OrvaneGUI/Service/Widget_SceneListCell.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QMouseEvent>
#include <QPainter>

#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/Service/ListCellGesture.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

// Used twice under the same path: the constructor registers the image and paintLastScene draws it.
const char Widget_SceneListCell::pImageNameMarkLastScene[] = ":/Service/Scene/scn_lastscene";

namespace {

using SceneCellWF = OrvaneWidgetFactory;

const char kSceneCellImage[] = ":/Service/Scene/scn_cell";
const char kSceneCellSelectedImage[] = ":/Service/Scene/scn_cell_selected";
const char kSceneFadeBadge[] = ":/Service/Scene/scn_list_fade";
const char kSceneLockImage[] = ":/Service/Scene/scn_lock";
const char kSceneCellTextOn[] = "#FFFFFF";
const char kSceneCellTextOff[] = "#808080";
// Left and vertically centred; centred both ways; centred across, top and
// vertical-centre flags together.
const unsigned int kSceneCellLeft = 129;
// As Qt alignment flags, 129 is 128 (vertical centre) + 1 (left), and 164 is 128 + 32 (top) + 4
// (centred across).
const unsigned int kSceneCellNumberAlign = 164;
// Handed to drawText as its last argument for the two small texts, the fade time and the
// timestamp.
const int kSceneFadeTimePitch = 14;
const int kSceneTimestampPitch = 16;

const UIWidgets::PALabelData kSceneCellLastScene = {false, 0, "white", kCentred, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kSceneCellNo = {false, 0, "white", kCentred, nullptr, {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kSceneCellTitle = {false, 12, kSceneCellTextOff, kSceneCellLeft, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kSceneCellFadeTime = {false, 6, kSceneCellTextOff, kCentred, "60.0s", {KVariant(0), 0, nullptr}};
const UIWidgets::PABaseData kSceneCellFadeOn = {{KVariant(0), 2, kSceneFadeBadge}};
const UIWidgets::PAButtonData kSceneCellLock = {
    2, false, "", kCentred, 2,
    {{KVariant(0), 0, "white", nullptr, nullptr, 1, "lightgray", "cyan"},
     {KVariant(0), 0, "white", nullptr, nullptr, 2, kSceneLockImage, ":/Service/Scene/scn_lock_handled"}},
    300};
const UIWidgets::PALabelData kSceneCellTimestamp = {false, 2, "white", kCentred, nullptr, {KVariant(0), 0, nullptr}};

// The tag is 0 in each entry, so the name is the key: the constructor looks the widgets up by
// these exact strings, and a rename here must be made there too. The fade time and its badge share
// the column at x 356, one above the other, at y 1 to 24 and y 25 to 41.
const SceneCellWF::WidgetData kSceneCellLayout[] = {
    {SceneCellWF::WT_LABEL, "LastScene", 0, 0, 0, 38, 46, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kSceneCellLastScene, nullptr},
    {SceneCellWF::WT_LABEL, "No.", 0, 38, 0, 44, 46, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kSceneCellNo, nullptr},
    {SceneCellWF::WT_CONSOLE_LABEL, "Title", 0, 95, 0, 260, 46, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kSceneCellTitle, nullptr},
    {SceneCellWF::WT_LABEL, "LabelFadeTime", 0, 356, 1, 59, 24, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kSceneCellFadeTime, nullptr},
    {SceneCellWF::WT_BASE, "BaseFadeOn", 0, 356, 25, 59, 17, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kSceneCellFadeOn, nullptr},
    {SceneCellWF::WT_BUTTON, "Lock", 0, 416, 0, 54, 46, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kSceneCellLock, nullptr},
    {SceneCellWF::WT_LABEL, "Timestamp", 0, 471, 0, 105, 46, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kSceneCellTimestamp, nullptr},
    {}};

// A value without text gives an empty string, so the painters can pass the result on unchecked.
QString sceneCellText(const KVariant& v) {
    const char* t = v.toString();
    return QStringLiteral("%1").arg(t != nullptr ? QString::fromUtf8(t) : QString());
}

// Used for the log line only. Types without a case of their own, the plain press among them, read
// as "MouseButtonPress".
const char* sceneCellMouseType(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonRelease: return "MouseButtonRelease";
        case QEvent::MouseButtonDblClick: return "MouseButtonDblClick";
        case QEvent::MouseMove: return "MouseMove";
        default: return "MouseButtonPress";
    }
}

}  // namespace

// The children must exist before the lookups, and the title label must be found before
// attachSceneItemCache fills it. The image is registered up front so that paintLastScene can draw
// it by path.
Widget_SceneListCell::Widget_SceneListCell(QWidget* parent, unsigned int index, SceneItemCache* row)
    : OrvaneTableCell(parent, index, row) {
    // A path registered before is refused and stays cached.
    (void)UIWidgets::StyleCollection::getInstance().addImage(QString::fromLatin1(pImageNameMarkLastScene), true);
    setFixedSize(kWidth, kHeight);
    setObjectName(QStringLiteral("Widget_SceneListCell"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kSceneCellLayout);
    // findChild matches both type and name and gives null otherwise. The hooks and the title code
    // check for null, so a missing column is left out rather than used.
    m_LastSceneLabel = findChild<UIWidgets::PALabel*>(QStringLiteral("LastScene"));
    m_NoLabel = findChild<UIWidgets::PALabel*>(QStringLiteral("No."));
    m_TimestampLabel = findChild<UIWidgets::PALabel*>(QStringLiteral("Timestamp"));
    m_FadeTimeLabel = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelFadeTime"));
    m_TitleLabel = findChild<Widget_Label*>(QStringLiteral("Title"));
    m_FadeOnBase = findChild<UIWidgets::PABase*>(QStringLiteral("BaseFadeOn"));
    m_LockButton = findChild<UIWidgets::PAButton*>(QStringLiteral("Lock"));
    (void)attachSceneItemCache(index, row);
    // Connects one child's paint delegate to a slot of this row and skips children that were not
    // found. The title has no hook because its label draws the text it was given.
    auto hook = [this](UIWidgets::PAWidget* w, void (Widget_SceneListCell::*slot)(UIWidgets::PAWidget*, QPaintEvent&, bool&)) {
        if (w != nullptr) connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, slot);
    };
    hook(m_LastSceneLabel, &Widget_SceneListCell::paintLastScene);
    hook(m_NoLabel, &Widget_SceneListCell::paintNo);
    hook(m_TimestampLabel, &Widget_SceneListCell::paintTimestamp);
    hook(m_LockButton, &Widget_SceneListCell::paintLock);
    hook(m_FadeTimeLabel, &Widget_SceneListCell::paintFadeTime);
    hook(m_FadeOnBase, &Widget_SceneListCell::paintFadeOn);
}

// Ends a press that is still waiting, so that its timer doesn't outlast the row.
Widget_SceneListCell::~Widget_SceneListCell() { stopWaitTimer(*this); }

// Null when no item is attached or when it is not a SceneItemCache; callers must test the result.
SceneItemCache* Widget_SceneListCell::sceneRow() const { return dynamic_cast<SceneItemCache*>(itemCache()); }

// The item is set before the title, because attachLabel asks isSelected, which reads the newly
// attached row. Without a row the title is cleared, so the previous scene's name doesn't remain.
kerr_t Widget_SceneListCell::attachSceneItemCache(unsigned int index, SceneItemCache* row) {
    setIndex(index);
    setItemCache(row);
    if (m_TitleLabel != nullptr) {
        SceneItemCache* scene = sceneRow();
        (void)attachLabel(*m_TitleLabel, scene != nullptr ? scene->title.toString() : nullptr);
    }
    return 0;
}

// Stops and rewinds the scroll on each call, even when the text is unchanged, and doesn't start it
// again. Null text becomes an empty title.
kerr_t Widget_SceneListCell::attachLabel(Widget_Label& label, const char* text) {
    (void)label.stopAnimation();
    (void)label.resetAnimation();
    (void)label.setTitle(QStringLiteral("%1").arg(text != nullptr ? QString::fromUtf8(text) : QString()));
    // Read from the attached row, so a cell given another scene takes on that scene's look.
    const bool on = isSelected();
    (void)label.setTitleFontId(on ? 13 : 12);
    (void)label.setTitleColor(QColor(on ? kSceneCellTextOn : kSceneCellTextOff));
    return 0;
}

// The base class is told first and its result is returned on each path, whether or not the row's
// own state changes.
kerr_t Widget_SceneListCell::setSelected(bool selected) {
    const kerr_t r = OrvaneTableCell::setSelected(selected);
    SceneItemCache* row = sceneRow();
    // With no row the base state set above is what isSelected reports. If the row already has the
    // wanted state, the title is left alone and its scroll is not disturbed.
    if (row == nullptr || row->selected == selected) return r;
    // Written before the title is restyled and the repaint requested, since the painters read this
    // field through isSelected.
    row->selected = selected;
    if (m_TitleLabel != nullptr) selectListCellTitle(*m_TitleLabel, selected, kSceneCellTextOn, kSceneCellTextOff);
    update();
    return r;
}

// The row's own state wins over the base state, so the selection follows the scene and not the
// cell. A cell marked selected in the base but attached to an unselected row reports false.
bool Widget_SceneListCell::isSelected() const {
    const SceneItemCache* row = sceneRow();
    return row != nullptr ? row->selected : OrvaneTableCell::isSelected();
}

// Passes on the title's animation position, or 0.0 without a title label.
double Widget_SceneListCell::getTimeLineValue() const {
    return m_TitleLabel != nullptr ? m_TitleLabel->getTimeLineValue() : 0.0;
}

void Widget_SceneListCell::setTimeLineValue(double value) {
    if (m_TitleLabel != nullptr) (void)m_TitleLabel->setTimeLineValue(value);
}

QColor Widget_SceneListCell::textColor() const { return QColor(isSelected() ? kSceneCellTextOn : kSceneCellTextOff); }

QColor Widget_SceneListCell::backGroudColor() const { return QColor(isSelected() ? "#272727" : "#0D0D0D"); }

// Only reports the press. The highlight changes when setSelected is called, not here.
kerr_t Widget_SceneListCell::pressedEvent() {
    emit pressed(this, (ksize32_t)index());
    update();
    return 0;
}

kerr_t Widget_SceneListCell::releasedEvent(const QMouseEvent& e) {
    // The position is compared in the row's coordinates. With the lock at x 416 to 469 and y 0 to
    // 45, a release at (430, 20) emits toggledLock first and then released as well, so a listener
    // to both must expect the pair.
    if (m_LockButton != nullptr && m_LockButton->geometry().contains(listCellPos(e)))
        emit toggledLock(*m_LockButton, (ksize32_t)index());
    emit released(this, (ksize32_t)index());
    update();
    return 0;
}

// Reports the same signal for a button passed in directly, without a position test and without
// emitting released.
void Widget_SceneListCell::releasedLock(UIWidgets::PAButton* button) {
    if (button != nullptr) emit toggledLock(*button, (ksize32_t)index());
}

// Logs only; consumed is left as it came, so event handling doesn't change.
void Widget_SceneListCell::monitorMouseEvent(UIWidgets::PAWidget&, QMouseEvent& event, bool& consumed) {
    K_LOG("Widget_SceneListCell::monitorMouseEvent(%s) isConsumed:%d\n", sceneCellMouseType(event.type()), consumed ? 1 : 0);
}

// ---- gestures -------------------------------------------------------------------

void Widget_SceneListCell::mousePressEvent(QMouseEvent* e) {
    // No part of the row is excluded here, the lock included, since releasedEvent sorts out a hit
    // on the lock later. False means that the press step has not been reached yet.
    if (gesturePress(*this, *e)) (void)pressedEvent();
}

void Widget_SceneListCell::timerEvent(QTimerEvent* e) {
    // True when the timer turns the waiting touch into a press; otherwise the event goes to the
    // base class.
    if (gestureTimer(*this, e->timerId()))
        (void)pressedEvent();
    else
        OrvaneTableCell::timerEvent(e);
}

void Widget_SceneListCell::mouseMoveEvent(QMouseEvent* e) { gestureMove(*this, *e); }

void Widget_SceneListCell::mouseReleaseEvent(QMouseEvent* e) {
    // The release step needs the event for its position and captures the bare pointer. Qt's event
    // lives only as long as this handler, so the callback must run before gestureRelease returns
    // and must not be stored.
    gestureRelease(*this, *e, [this] { (void)pressedEvent(); }, [this, e] { (void)releasedEvent(*e); });
}

// ---- painting -------------------------------------------------------------------

void Widget_SceneListCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(p, rect(), UIWidgets::PaintStateInfo::ImageType(2),
                                          isSelected() ? kSceneCellSelectedImage : kSceneCellImage);
}

void Widget_SceneListCell::paintLastScene(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const SceneItemCache* row = sceneRow();
    // Rows without the mark leave the column empty, so clearing lastSceneMark and repainting is
    // enough to remove the image.
    if (widget == nullptr || row == nullptr || !row->lastSceneMark) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 3), QString::fromLatin1(pImageNameMarkLastScene));
}

void Widget_SceneListCell::paintNo(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    const SceneItemCache* row = sceneRow();
    const bool on = isSelected();
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawText(p, widget->rect(), row != nullptr ? sceneCellText(row->number) : QString(),
                                          on ? 13 : 12, QColor(on ? kSceneCellTextOn : kSceneCellTextOff),
                                          kSceneCellNumberAlign);
}

void Widget_SceneListCell::paintFadeTime(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const SceneItemCache* row = sceneRow();
    if (widget == nullptr || row == nullptr) return;
    // The font follows the selection alone, while the colour also needs fadeOn: a selected row
    // with fading off is drawn in font 7 but grey.
    const bool on = isSelected();
    // Fading off reads grey even on the selected row.
    const char* colour = row->fadeOn && on ? kSceneCellTextOn : kSceneCellTextOff;
    // The text starts at (8, 3): in a 59 x 24 label the rectangle ends at (58, 23) and leaves 51 x
    // 21 pixels.
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(QPoint(8, 3), widget->rect().bottomRight()),
                                          sceneCellText(row->fadeTimeText), on ? 7 : 6, QColor(colour),
                                          kSceneCellLeft, kSceneFadeTimePitch);
}

void Widget_SceneListCell::paintFadeOn(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const SceneItemCache* row = sceneRow();
    // The badge appears only with fading on, while paintFadeTime above still shows the time, in
    // grey, when it is off.
    if (widget == nullptr || row == nullptr || !row->fadeOn) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QString::fromLatin1(kSceneFadeBadge));
}

void Widget_SceneListCell::paintLock(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const SceneItemCache* row = sceneRow();
    // The cast fails for null as well as for a widget that is not a button, so one test covers
    // both.
    if (qobject_cast<UIWidgets::PAButton*>(widget) == nullptr || row == nullptr) return;
    // Two state values show the lock and the rest leave the column empty. The picture is the same
    // whether or not the button is pressed.
    if (row->state != SceneItemCache::SCENE_PROTECTED && row->state != 3) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QString::fromLatin1(kSceneLockImage));
}

void Widget_SceneListCell::paintTimestamp(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    const SceneItemCache* row = sceneRow();
    const bool on = isSelected();
    // Uses the same inset as the fade time: a 105 x 46 label leaves a rectangle from (8, 3) to
    // (104, 45), 97 pixels wide. A missing row draws an empty text.
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(QPoint(8, 3), widget->rect().bottomRight()),
                                          row != nullptr ? sceneCellText(row->dateTimeText) : QString(), on ? 7 : 6,
                                          QColor(on ? kSceneCellTextOn : kSceneCellTextOff), kSceneCellLeft,
                                          kSceneTimestampPitch);
}

}  // namespace ORVANE
