/*
 * Adapts the general channel-names table to one model kind, places link icons between neighbouring
 * rows and prepares the context menu. The template holds what both tables share; the two concrete
 * classes supply their row layout and the wording of the link entries. Each concrete constructor
 * runs setUp(), which ends by creating the icons. A right click first updates the selection, then
 * sets the menu entries according to what is selected, and finally opens the menu.
 */
#include "ChNames/OrvaneEditorChNamesInputTableView.h"

#include <new>

#include "ChNames/OrvaneEditorChNamesInputModel.h"
#include "ChNames/OrvaneEditorChNamesOutputModel.h"
#include "ChNames/OrvaneEditorChNamesStLinkIcon.h"
#include "EditorShared_p.h"

namespace ORVANE {

namespace {
}

// Does not call setUp(): initStLinkIcon() is pure virtual in this class, and its override is
// reachable only once the concrete class's constructor body runs.
template <class Model>
OrvaneEditorChNamesTypedTableView<Model>::OrvaneEditorChNamesTypedTableView(QAbstractItemModel* model, QWidget* parent)
    : OrvaneEditorChNamesTableView(model, parent) {
    (void)m_LinkControl.initialize(m_Fields);
}

// Results are dropped, so a step that fails does not keep the later ones from running.
template <class Model>
void OrvaneEditorChNamesTypedTableView<Model>::setUp() {
    (void)initDelegate();
    (void)initScrollBar();
    (void)initHeader();
    (void)initTitleHeader();
    (void)initStLinkIcon();
}

// Gives null when no model is set or it is of the other kind. Callers then fall back to -1 or
// COLUMN_NONE, or do nothing.
template <class Model>
Model* OrvaneEditorChNamesTypedTableView<Model>::typedModel() const {
    return qobject_cast<Model*>(model());
}

// Returns -1 without a matching model, which keeps that case apart from an empty one.
template <class Model>
int OrvaneEditorChNamesTypedTableView<Model>::columnCount() const {
    Model* m = typedModel();
    return m != nullptr ? m->columnCount() : -1;
}

template <class Model>
int OrvaneEditorChNamesTypedTableView<Model>::rowCount() const {
    Model* m = typedModel();
    return m != nullptr ? m->rowCount() : -1;
}

template <class Model>
int OrvaneEditorChNamesTypedTableView<Model>::columnType(int column) const {
    Model* m = typedModel();
    return m != nullptr ? m->columnType(column) : COLUMN_NONE;
}

// Appends to the list without clearing it, and leaves it untouched on kFail. The numbers must stay
// in step with the model's columnType().
template <class Model>
kerr_t OrvaneEditorChNamesTypedTableView<Model>::getParamColumns(QList<int>& columns, int type) const {
    switch (type) {
        case COLUMN_COLOR:
            for (int c = 3; c <= 11; ++c) columns << c;
            return 0;
        case COLUMN_NAME: columns << 2; return 0;
        case COLUMN_ICON: columns << 1; return 0;
        default: return kFail;
    }
}

// Announces the whole table as changed in one range, then refreshes the icons, which are separate
// widgets that cell painting does not cover.
template <class Model>
void OrvaneEditorChNamesTypedTableView<Model>::updateParams() {
    Model* m = typedModel();
    if (m == nullptr) return;
    (void)m->emitDataChanged(m->index(0, 0), m->index(m->rowCount() - 1, m->columnCount() - 1));
    updateStLinkIcon();
    // Cells are painted on the viewport, so updating the view alone would not redraw them.
    viewport()->update();
    update();
}

// Puts an icon at the upper row of each pair i and i + 1. For count 5, everyIndex false gives the
// pairs 0-1 and 2-3 and leaves channel 4 without one, while true gives four overlapping pairs. A
// count below 2 gives none.
template <class Model>
kerr_t OrvaneEditorChNamesTypedTableView<Model>::addIcons(int category, int count, bool everyIndex, int state,
                                                         int firstRow) {
    for (int i = 0; i + 1 < count; ++i) {
        if (!everyIndex && i % 2 != 0) continue;
        // As children of the viewport, the icons use cell coordinates and are deleted along with
        // it.
        OrvaneEditorChNamesStLinkIcon* icon = new (std::nothrow) OrvaneEditorChNamesStLinkIcon(viewport());
        if (icon == nullptr) return kFail;
        (void)icon->setCh(OrvaneChInfo(category, i, false), OrvaneChInfo(category, i + 1, false));
        (void)icon->setIconState(state);
        (void)icon->setRow(firstRow + i);
        // A link change on one icon refreshes the icons of the whole table.
        connect(icon, &OrvaneEditorChNamesStLinkIcon::linkStatusChanged, this,
                &OrvaneEditorChNamesTableView::updateStLinkIcon);
        m_StLinkIcons << icon;
    }
    return 0;
}

// The selection is updated for the click before it is queried, so the menu matches what was
// clicked. The cell is looked up at the original position, while the helpers and the popup use the
// copy.
template <class Model>
void OrvaneEditorChNamesTypedTableView<Model>::onCustomMenuRequested(const QPoint& requested) {
    QMenu* menu = contextMenu();
    if (menu == nullptr || !actions().complete()) return;
    QPoint point = requested;
    // In a direct call there is no sender, so the table stands in for it.
    QObject* from = sender() != nullptr ? sender() : this;
    (void)updateSelectedPosOnRightClick(from, point);
    (void)updateSelectionInfoOnRightClick(from, point);
    SelectionInformation info;
    (void)getSelectionInformation(info);
    const QModelIndex cell = indexAt(requested);
    // Link entries are hidden for a cell selection. For whole rows offersLinkEntries() decides:
    // the output table offers them, the input table does not.
    switch (info.target) {
        case ChNames::TARGET_CELLS:
            actions().selectCh->setVisible(true);
            actions().selectCh->setEnabled(true);
            (void)setStLinkActState(cell, false);
            break;
        case ChNames::TARGET_ROWS:
            actions().selectCh->setVisible(false);
            (void)setStLinkActState(cell, offersLinkEntries());
            break;
        default:
            actions().selectCh->setVisible(false);
            (void)hideStLinkMenu();
            break;
    }
    // Runs after the switch and so has the last word on whether the entry is enabled.
    actions().selectCh->setEnabled(info.extent == 2);
    menu->popup(viewport()->mapToGlobal(point));
}

// The member definitions are in this .cpp, so other translation units can link only to the kinds
// instantiated here; a further model kind needs its own line.
template class OrvaneEditorChNamesTypedTableView<OrvaneEditorChNamesInputModel>;
template class OrvaneEditorChNamesTypedTableView<OrvaneEditorChNamesOutputModel>;

// ------------------------------------------------------------------ input

OrvaneEditorChNamesInputTableView::OrvaneEditorChNamesInputTableView(QAbstractItemModel* model, QWidget* parent)
    : OrvaneEditorChNamesTypedTableView(model, parent) {
    setUp();
}

// Input rows get no icons but still count in the offsets: with 48 inputs and 4 ST IN channels, the
// icons sit at rows 48 and 50 and the effect returns start at row 52. If the first group fails the
// second is skipped, but the icons are refreshed either way.
kerr_t OrvaneEditorChNamesInputTableView::initStLinkIcon() {
    const int inputs = OrvaneChInfo::getInputAllChNum(false), stIn = OrvaneChInfo::getStInChNum(false);
    kerr_t r = addIcons(5, stIn, false, OrvaneEditorChNamesStLinkIcon::STATE_FIXED, inputs);
    if (r == 0)
        r = addIcons(6, OrvaneChInfo::getFXRtnChNum(false), false, OrvaneEditorChNamesStLinkIcon::STATE_FIXED,
                     inputs + stIn);
    updateStLinkIcon();
    return r;
}

kerr_t OrvaneEditorChNamesInputTableView::setStLinkActState(const QModelIndex& index, bool on) {
    if (!actions().complete()) return kFail;
    if (!on) return hideStLinkMenu();
    if (!index.isValid()) return kFail;
    const OrvaneChInfo ch = chInfo(index);
    const int category = ch.getCategory(), id = ch.getId();
    QAction* above = actions().linkAbove;
    QAction* below = actions().linkBelow;
    // The first channel has no neighbour above and the last none below, so that entry is hidden as
    // well as disabled.
    auto sides = [&](int count) {
        above->setVisible(id != 0);
        above->setEnabled(id != 0);
        below->setVisible(id + 1 != count);
        below->setEnabled(id + 1 != count);
    };
    if (category == 5 || category == 6) {
        above->setVisible(false);
        below->setVisible(false);
        above->setText(QStringLiteral("Stereo link CH "));
        below->setText(QStringLiteral("Stereo link CH "));
    } else if (category == 3) {
        // Ids count from 0 and labels from 1: id 4 is CH 5, giving "CH 4 and CH 5" above and "CH 5
        // and CH 6" below.
        sides(OrvaneChInfo::getInputChNum(false));
        above->setText(QStringLiteral("Stereo link CH %1 and CH %2").arg(id).arg(id + 1));
        below->setText(QStringLiteral("Stereo link CH %1 and CH %2").arg(id + 1).arg(id + 2));
        (void)updateStereoLinkActCheckState(ch);
    } else if (category == 4) {
        sides(OrvaneChInfo::getInputExtChNum(false));
        // Extension ids restart at 0 but the labels continue after the inputs: with 40 inputs, id
        // 0 offers "CH 41 and 42" below.
        const int n = id + OrvaneChInfo::getInputChNum(false);
        above->setText(QStringLiteral("Stereo link CH %1 and %2").arg(n).arg(n + 1));
        below->setText(QStringLiteral("Stereo link CH %1 and %2").arg(n + 1).arg(n + 2));
        (void)updateStereoLinkActCheckState(ch);
    } else {
        above->setText(QStringLiteral("Stereo link CH "));
        below->setText(QStringLiteral("Stereo link CH "));
    }
    return 0;
}

// ----------------------------------------------------------------- output

OrvaneEditorChNamesOutputTableView::OrvaneEditorChNamesOutputTableView(QAbstractItemModel* model, QWidget* parent)
    : OrvaneEditorChNamesTypedTableView(model, parent) {
    setUp();
}

// The row offsets add up the groups before each one, so this order must match the model's rows.
// With 8 AUX and 4 matrix channels, the matrix icons sit at rows 8 and 10 and stereo starts at row
// 12. After a failure the remaining groups are skipped.
kerr_t OrvaneEditorChNamesOutputTableView::initStLinkIcon() {
    using Icon = OrvaneEditorChNamesStLinkIcon;
    const int aux = OrvaneChInfo::getAUXChNum(false), matrix = OrvaneChInfo::getMatrixChNum(false),
              stereo = OrvaneChInfo::getStereoChNum(false), fxBus = OrvaneChInfo::getFXBusChNum(false);
    kerr_t r = addIcons(9, aux, false, Icon::STATE_UNLINKED, 0);
    if (r == 0) r = addIcons(14, matrix, false, Icon::STATE_UNLINKED, aux);
    if (r == 0) r = addIcons(13, stereo, true, Icon::STATE_FIXED, aux + matrix);
    if (r == 0) r = addIcons(15, fxBus, true, Icon::STATE_UNLINKED, aux + matrix + stereo);
    if (r == 0)
        r = addIcons(11, OrvaneChInfo::getMonitorChNum(false), true, Icon::STATE_FIXED, aux + matrix + stereo + fxBus);
    updateStLinkIcon();
    return r;
}

kerr_t OrvaneEditorChNamesOutputTableView::setStLinkActState(const QModelIndex& index, bool on) {
    if (!actions().complete()) return kFail;
    if (!on) return hideStLinkMenu();
    if (!index.isValid()) return kFail;
    const OrvaneChInfo ch = chInfo(index);
    const int category = ch.getCategory(), id = ch.getId();
    const QString c = QString::fromStdString(OrvaneChInfo::getCategoryString(category, false));
    QAction* above = actions().linkAbove;
    QAction* below = actions().linkBelow;
    // Pairs are fixed here, so only the entry pointing towards the partner is shown. Ids 2 and 3
    // produce the same numbers: id 2 offers "3 and 4" below, id 3 offers "3 and 4" above. The
    // partner starts with id -1, so if the lookup leaves it unchanged the upper entry is shown.
    if (category == 9 || category == 14) {
        OrvaneChInfo partner(-1, -1, false);
        (void)m_LinkControl.getStereoLinkPair(ch, partner);
        const bool partnerBelow = partner.getId() > id;
        above->setVisible(!partnerBelow);
        above->setEnabled(!partnerBelow);
        below->setVisible(partnerBelow);
        below->setEnabled(partnerBelow);
        above->setText(QStringLiteral("Stereo link %1%2 and %1%3").arg(c).arg(id).arg(id + 1));
        below->setText(QStringLiteral("Stereo link %1%2 and %1%3").arg(c).arg(id + 1).arg(id + 2));
        (void)updateStereoLinkActCheckState(ch);
        return 0;
    }
    if (category == 11 || category == 13 || category == 15) {
        above->setVisible(false);
        below->setVisible(false);
    }
    // Resets the texts so that no channel numbers from an earlier row remain.
    above->setText(QStringLiteral("Stereo link ") + c);
    below->setText(QStringLiteral("Stereo link ") + c);
    return 0;
}

}  // namespace ORVANE
