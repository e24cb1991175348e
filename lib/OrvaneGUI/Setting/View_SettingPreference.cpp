/*
 * Builds a settings page from a menu of fixed rows and one exchangeable settings widget, and turns
 * finger gestures on a menu row into selections. The constructor puts a table into a factory-made
 * base and passes the view itself as the table's callback, so the rows come from createCell(). A
 * row reports a tap or a long press through pressed(), which carries its tag to selectedCell();
 * that marks the row and replaces m_Content. The content in turn asks for the numeric keyboard by
 * a signal. selectedCell() does nothing until m_List exists, which fixes the order in the
 * constructor.
 */
#include "OrvaneGUI/Setting/View_SettingPreference.h"

#include <stdlib.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include "ModelFramework/IModelData.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/Widget_SettingPreference.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory PreferenceF;
using UIWidgets::PaintStateInfo;

// Kept free on both sides of the title: in a row 306 wide the label gets 306 - 2 * 71 = 164.
const int kPreferenceTitleMargin = 71;
const QRect kPreferenceContent(380, 74, 396, 322);

const UIWidgets::PABaseData kPreferenceListBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, nullptr}};
// The view's constructor looks the name up again, so the two must match. At 46 a row the six rows
// take 276 of the height of 322; the last 46 show what paintListBackground() draws.
const PreferenceF::WidgetData kPreferenceWidgets[] = {
    {PreferenceF::WT_BASE, "BasePreferenceMenuList", 0, 50, 78, 306, 322, nullptr, nullptr, nullptr, true, false,
     false, nullptr, nullptr, &kPreferenceListBase, nullptr},
    {}};

}  // namespace

// ---- the menu cell -------------------------------------------------------------------

Widget_PreferenceMenuCell::Widget_PreferenceMenuCell(QWidget* parent, QSize size) : PATableCell(parent) {
    setObjectName(QStringLiteral("Widget_PreferenceMenuCell"));
    setFixedSize(size);
    m_Title = new UIWidgets::PALabel(this);
    m_Title->setGeometry(kPreferenceTitleMargin, 0, size.width() - 2 * kPreferenceTitleMargin, size.height());
    (void)m_Title->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent");
    (void)m_Title->setOpaquePaint(false);
    (void)m_Title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label covers the middle of the row; without this it, not the cell, would be the target
    // of a press there.
    m_Title->setAttribute(Qt::WA_TransparentForMouseEvents);
    (void)connect(m_Title, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_PreferenceMenuCell::paintMenuTitle);
}

Widget_PreferenceMenuCell::~Widget_PreferenceMenuCell() { stopTimer(); }

kerr_t Widget_PreferenceMenuCell::setTitle(const QString& title) {
    if (m_Title == nullptr) return kFail;
    return m_Title->setTitle(title);
}

QString Widget_PreferenceMenuCell::title() const { return m_Title != nullptr ? m_Title->title() : QString(); }

void Widget_PreferenceMenuCell::stopTimer() {
    if (m_TimerId != 0) killTimer(m_TimerId);
    m_TimerId = 0;
}

// Starts the wait that tells a hold from a drag. Nothing is emitted yet: the timer, a move or the
// release decides what the press was.
void Widget_PreferenceMenuCell::mousePressEvent(QMouseEvent* e) {
    m_PressPos = e->pos();
    stopTimer();
    m_TimerId = startTimer(kWaitMs, Qt::CoarseTimer);
    if (m_TimerId == 0) {
        K_LOG("<< PAButton::mousePressEvent - couldn't start timer\n");
        // Without a timer the gesture is dropped: in PRESS_IDLE neither a move nor the release
        // emits anything.
        m_State = PRESS_IDLE;
    } else {
        m_State = PRESS_PRESSED;
    }
    // The list beneath sees the press too, to scroll.
    e->ignore();
}

void Widget_PreferenceMenuCell::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_TimerId || m_TimerId == 0) {
        PATableCell::timerEvent(e);
        return;
    }
    // A Qt timer repeats, so it is stopped before the signal goes out; otherwise it would fire
    // again every 300 ms.
    stopTimer();
    emit pressed(tag());
    m_State = PRESS_HELD;
}

void Widget_PreferenceMenuCell::mouseMoveEvent(QMouseEvent* e) {
    if (m_State == PRESS_PRESSED) {
        const QPoint d = e->pos() - m_PressPos;
        // Horizontal and vertical travel are added up: a move by (3, -4) counts as 7. Reaching the
        // limit cancels the timer, so a drag doesn't select the row. Shorter moves aren't ignored
        // and so stay with the cell.
        if (abs(d.x()) + abs(d.y()) >= kDragDistance) {
            stopTimer();
            m_State = PRESS_DRAGGING;
            e->ignore();
        }
    } else if (m_State == PRESS_DRAGGING) {
        e->ignore();
    } else if (m_State == PRESS_HELD) {
        // Repeats the signal on each move of a held finger. selectedCell() returns at once for the
        // row already selected, so the content isn't rebuilt.
        emit pressed(tag());
    }
}

// A tap shorter than the wait sends pressed() and released() together here; after a hold pressed()
// has already gone out and only released() follows; a drag sends neither.
void Widget_PreferenceMenuCell::mouseReleaseEvent(QMouseEvent* e) {
    switch (m_State) {
        case PRESS_PRESSED:
            stopTimer();
            emit pressed(tag());
            emit released(tag());
            break;
        case PRESS_HELD: emit released(tag()); break;
        case PRESS_DRAGGING: break;
        default: return;
    }
    e->ignore();
    m_State = PRESS_IDLE;
}

void Widget_PreferenceMenuCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    (void)UIWidgets::DrawHelper::drawImageHorizontal3Parts(
        p, rect(),
        QString::fromLatin1(isSelected() ? ":/Setting/Preference/prf_cell_selected" : ":/Setting/Preference/prf_cell"),
        0, 0);
}

// Fits the label's font and colour to the cell's selection just before it paints. The text is left
// to the label, hence consumed stays false. Setting the values unconditionally would ask for
// another repaint from within each paint.
void Widget_PreferenceMenuCell::paintMenuTitle(UIWidgets::PAWidget* widget, QPaintEvent&, bool& consumed) {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(widget);
    consumed = false;
    if (label == nullptr) return;
    const bool on = isSelected();
    // Only a change: a setter repaints.
    if (label->titleFontId() != (on ? 13u : 12u)) (void)label->setTitleFontId(on ? 13 : 12);
    const QColor colour(on ? "#FFFFFF" : "#808080");
    if (label->titleColor() != colour) (void)label->setTitleColor(colour);
}

// ---- the page --------------------------------------------------------------------------

View_SettingPreference::View_SettingPreference(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractUserSetting(info, parent) {
    setObjectName(QStringLiteral("View_SettingPreference"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_preference"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kPreferenceWidgets);
    UIWidgets::PAWidget* base = findChild<UIWidgets::PAWidget*>(QStringLiteral("BasePreferenceMenuList"));
    // Without the base both m_List and m_Content stay null; selectedCell() and eventRefresh()
    // check for that.
    if (base == nullptr) {
        K_DBGBRK();
        return;
    }
    m_List = new UIWidgets::PATable(base, Qt::Vertical, kCellCount, *this);
    m_List->setGeometry(base->rect());
    (void)connect(m_List, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingPreference::paintListBackground);
    (void)m_List->setGridSize(kCellSize);
    selectedCell(0);
}

View_SettingPreference::~View_SettingPreference() = default;

UIWidgets::PATableCell* View_SettingPreference::createCell(UIWidgets::PATable*, unsigned int line,
                                                           UIWidgets::PAWidget* base) {
    if (line >= kCellCount || base == nullptr) return nullptr;
    Widget_PreferenceMenuCell* cell = new Widget_PreferenceMenuCell(base, QSize(base->width(), kCellSize));
    // The tag is what pressed() sends, so it has to be the row number. The same number is cast to
    // PreferenceType, which ties the menu order to that enum's values.
    cell->setTag(line);
    (void)cell->setTitle(Widget_SettingPreference::getPreferenceTitle((Widget_SettingPreference::PreferenceType)line));
    (void)connect(cell, &Widget_PreferenceMenuCell::pressed, this, &View_SettingPreference::selectedCell);
    return cell;
}

UIWidgets::PATableCell* View_SettingPreference::modifyCell(UIWidgets::PATable*, unsigned int,
                                                           UIWidgets::PATableCell* cell) {
    return cell;
}

kerr_t View_SettingPreference::disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell* cell) {
    delete cell;
    return 0;
}

int View_SettingPreference::getCellSize(const UIWidgets::PATable*, unsigned int) const { return kCellSize; }

void View_SettingPreference::selectedCell(uint32_t index) {
    if (m_List == nullptr || index >= kCellCount || m_List->selected() == index) return;
    (void)m_List->clearSelected();
    (void)m_List->setSelected(index, false);
    // Null on the first selection, where delete does nothing. The signal comes from a menu cell,
    // not from the content, so the old widget can be deleted straight away.
    delete m_Content;
    m_Content = new Widget_SettingPreference(this, (Widget_SettingPreference::PreferenceType)index);
    m_Content->setGeometry(kPreferenceContent);
    (void)connect(m_Content, &Widget_SettingPreference::requestWeightKeyboard, this,
                  &View_SettingPreference::openNumericKeyboard);
    // A child added to a parent that is already visible stays hidden until it is shown.
    m_Content->show();
}

void View_SettingPreference::paintListBackground(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawImage9Parts(p, widget->rect(), QStringLiteral(":/Setting/Preference/prf_cell"), 0,
                                                 0, 0, 0);
}

void View_SettingPreference::openNumericKeyboard(Widget_FocusableLabel* pLabel) {
    if (pLabel == nullptr) return;
    UIWidgets::ViewOptions o;
    // A label without model data still opens the keyboard, but without the _MMSAddress entry.
    if (const ModelFramework::IModelData* data = pLabel->modelData(0))
        o.insert(QStringLiteral("_MMSAddress"), QString::fromLatin1(data->address()));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardRTAOffset"), o, true);
}

kerr_t View_SettingPreference::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractUserSetting::eventOpen(rect, options);
    setGeometry(rect);
    return r;
}

kerr_t View_SettingPreference::eventRefresh() {
    const kerr_t r = View_AbstractUserSetting::eventRefresh();
    if (m_Content != nullptr) (void)m_Content->refresh();
    return r;
}

kerr_t View_SettingPreference::eventClose() { return View_AbstractUserSetting::eventClose(); }

kerr_t View_SettingPreference::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    return View_AbstractUserSetting::modelValueChanged(index, data);
}

kerr_t View_SettingPreference::setDefaultFocus() { return isCurrentFocusedView() ? 0 : kFail; }

}  // namespace ORVANE
