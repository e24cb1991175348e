/*
 * Drives a two-bank library list for the selected channel. Rows live in m_List; m_Table shows them
 * through cells that this view creates, rebinds and deletes as its call-back. A change of channel,
 * bank, date or time format leads to reload, which fetches the rows, and on to sort, which orders
 * them, rebinds the cells and restores selection and scroll position. As rows may move or vanish
 * on the way, the selection travels as a unique ID with a distance from the top of the view. Cells
 * point straight into m_List, so they are detached before it reloads.
 */
#include "OrvaneGUI/Service/View_ServiceLibrary.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Service/ServiceListPage.h"

#include <QEvent>

#include "ModelFramework/IModelData.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Service/ServiceLibrary_p.h"
#include "OrvaneGUI/Service/Widget_LibraryListCell.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

using namespace servicelibrary_p;

// ---- the holder -----------------------------------------------------------------

bool View_ServiceLibrary::ViewHolder_ServiceLibrary::canOpen(const UIWidgets::ViewOptions& options) const {
    // Runs without a page, so the selected channel comes from the model collection and not from a
    // page's own parameter. A failed lookup sets raw to null, which pickoutChInfo takes as value 0
    // without bounds. Categories outside the list below, such as monitor or DAW channels, cannot
    // open the page.
    ModelFramework::IModelDataCollection* models = getGUISystem().modelDataCollection();
    if (models == nullptr) return false;
    ModelFramework::IModelData* raw = nullptr;
    const QByteArray address(kSelectedCh);
    if (models->getModelData(raw, address.constData(), (unsigned long)address.size()) < 0) raw = nullptr;
    ModelFramework::TempModelData held(raw);
    switch (pickoutChInfo(raw, options).getCategory()) {
        case OrvaneChInfo::CH_CAT_INPUT:
        case OrvaneChInfo::CH_CAT_INPUT_EXT:
        case OrvaneChInfo::CH_CAT_STIN:
        case OrvaneChInfo::CH_CAT_FX_RTN:
        case OrvaneChInfo::CH_CAT_AUX:
        case OrvaneChInfo::CH_CAT_AUX_EXT:
        case OrvaneChInfo::CH_CAT_SUB:
        case OrvaneChInfo::CH_CAT_STEREO:
        case OrvaneChInfo::CH_CAT_MATRIX:
        case OrvaneChInfo::CH_CAT_FX_BUS: return true;
        default: return false;
    }
}

UIWidgets::View* View_ServiceLibrary::ViewHolder_ServiceLibrary::createInstance(QWidget* parent) {
    return new (std::nothrow) View_ServiceLibrary(viewInfo(), parent);
}

// ---- construction ---------------------------------------------------------------

View_ServiceLibrary::View_ServiceLibrary(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractService(info, parent),
      m_List(0, LibraryItemCacheList::DATE_MMDDYYYY, LibraryItemCacheList::TIME_24HOUR),
      m_StoreConfirmAddress(&m_Fields, kConsoleSetupField, nullptr, "Preference/Confirmation/Store"),
      m_RecallConfirmAddress(&m_Fields, kConsoleSetupField, nullptr, "Preference/Confirmation/Recall") {
    (void)registerListMetaTypes();
    setObjectName(QStringLiteral("View_ServiceLibrary"));
    installEventFilter(this);
    (void)addServicePageBase(*this, kServiceLibraryTitleBase.rect, kServiceLibraryTitleBase.picture);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kServiceLibraryLayout);
    // The list only takes over the member defaults here; no rows are fetched until updateParams
    // runs.
    m_List.setBank(m_Bank);
    m_List.setChannelKind(m_ChannelKind);
    m_List.setCategory(m_Category);
    (void)m_List.pushSortKey(LibraryItemCacheList::SORT_TITLE, false);

    // One pass binds the factory's widgets to members by tag, so the layout table and this switch
    // have to agree on the tags. A widget of another type than expected leaves its member null,
    // which is why the functions that use these members test them first.
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>()) {
        UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(w);
        const unsigned int tag = w->tag();
        switch (tag) {
            case TAG_RECALL_MODULE:
            case TAG_RECALL_CH:
            case TAG_STORE_AS:
            case TAG_STORE:
            case TAG_EDIT:
                if (button == nullptr) break;
                (tag == TAG_RECALL_MODULE ? m_RecallModuleButton
                 : tag == TAG_RECALL_CH   ? m_RecallChButton
                 : tag == TAG_STORE_AS    ? m_StoreAsButton
                 : tag == TAG_STORE       ? m_StoreButton
                                          : m_EditButton) = button;
                connect(button, &UIWidgets::PAButton::released, this, &View_ServiceLibrary::releaseButton,
                        Qt::DirectConnection);
                break;
            case TAG_VERTICAL_LINE: m_VerticalLine = qobject_cast<UIWidgets::PABase*>(w); break;
            case TAG_RECALL_CH_BASE: m_RecallChBase = qobject_cast<UIWidgets::PABase*>(w); break;
            case TAG_FILTER_1:
            case TAG_FILTER_1 + 1:
            case TAG_FILTER_1 + 2:
            case TAG_FILTER_1 + 3: m_FilterButtons[tag - TAG_FILTER_1] = button; break;
            case TAG_FILTER_LABEL_1:
            case TAG_FILTER_LABEL_1 + 1:
            case TAG_FILTER_LABEL_1 + 2:
            case TAG_FILTER_LABEL_1 + 3:
                m_FilterLabels[tag - TAG_FILTER_LABEL_1] = qobject_cast<UIWidgets::PALabel*>(w);
                break;
            case TAG_BANK_A:
            case TAG_BANK_B:
                if (button == nullptr) break;
                (tag == TAG_BANK_A ? m_BankAButton : m_BankBButton) = button;
                // Queued, so toggleBank rebuilds the list after the key's release handling has
                // returned and not in the middle of it.
                connect(button, &UIWidgets::PAButton::released, this,
                        tag == TAG_BANK_A ? &View_ServiceLibrary::releaseButtonBankA
                                          : &View_ServiceLibrary::releaseButtonBankB,
                        Qt::QueuedConnection);
                break;
            case TAG_CATEGORY:
                if (button == nullptr) break;
                m_CategoryButton = button;
                connect(button, &UIWidgets::PAButton::released, this, &View_ServiceLibrary::pressButtonCategory);
                break;
            case TAG_HEADER_TITLE:
            case TAG_HEADER_LOCK:
            case TAG_HEADER_TIMESTAMP:
            case TAG_HEADER_RATING:
                if (button == nullptr) break;
                // Painting has to be delivered directly: the signal carries references to the
                // paint event and to the consumed flag, and both are good only while the widget is
                // being painted.
                connect(button, &UIWidgets::PAWidget::delegatePaintEvent, this,
                        &View_ServiceLibrary::paintListHeaderButton, Qt::DirectConnection);
                connect(button, &UIWidgets::PAButton::released, this, &View_ServiceLibrary::releaseListHeaderButton,
                        Qt::QueuedConnection);
                m_HeaderButtons.append(button);
                button->installEventFilter(this);
                break;
            case TAG_INFORMATION: m_InfoLabel = qobject_cast<UIWidgets::PALabel*>(w); break;
            case TAG_NUMBER: m_NumberLabel = qobject_cast<UIWidgets::PALabel*>(w); break;
            case TAG_LIST:
                // Only the first list widget gets a table. The table fills that widget and asks
                // this view for its cells, and the grid of one row height makes scrolling settle
                // on whole rows.
                if (m_Table != nullptr) break;
                m_Table = new OrvaneTable(w, Qt::Vertical, (unsigned int)m_List.size(), *this);
                m_Table->setGeometry(w->rect());
                (void)m_Table->setGridSize(ROW_HEIGHT);
                connect(m_Table, &UIWidgets::PAWidget::delegatePaintEvent, this,
                        &View_ServiceLibrary::paintListBackground, Qt::DirectConnection);
                connect(m_Table, &UIWidgets::PATable::changeSelected, this, &View_ServiceLibrary::changeSeleted);
                connect(m_Table, &OrvaneTable::delegatePanelButtonPress, this,
                        &View_ServiceLibrary::delegatePanelButtonPress);
                m_Table->installEventFilter(this);
                break;
            default: break;
        }
    }
    // Added after the table so that they stack above it. For the same reason the name plate is
    // raised at the very end, or a shade could cover it.
    for (const ServiceLibraryBase& b : kServiceLibraryShades) (void)addServicePageBase(*this, b.rect, b.picture);
    m_ScrollBar = findChild<Widget_ScrollBar*>(QStringLiteral("ScrollBarVertical"));
    if (m_ScrollBar != nullptr) {
        (void)m_ScrollBar->setBuddy(m_Table);
        m_ScrollBar->installEventFilter(this);
    }
    (void)getContextMenu().createItems(this, menuTable);
    (void)m_LinkControl.initialize(m_Fields);
    // The index is the one modelValueChanged switches on, so kServiceLibraryParams has to follow
    // the order of the PARAM_ values.
    for (unsigned int i = 0; i < 4; ++i) setParameterName(QLatin1String(kServiceLibraryParams[i]), i, true);
    m_NamePlate = findChild<Widget_ChNamePlate*>(QStringLiteral("ChName"));
    if (m_NamePlate != nullptr) m_NamePlate->raise();
}

View_ServiceLibrary::~View_ServiceLibrary() {
    // The child widgets outlive this body, as the base class destroys them, so the filters come
    // off while the page can still receive calls.
    for (UIWidgets::PAButton* b : m_HeaderButtons) b->removeEventFilter(this);
    if (m_ScrollBar != nullptr) m_ScrollBar->removeEventFilter(this);
    if (m_Table != nullptr) m_Table->removeEventFilter(this);
    removeEventFilter(this);
    delete m_CategoryMenu;
}

// ---- the table's call-back ------------------------------------------------------

UIWidgets::PATableCell* View_ServiceLibrary::createCell(UIWidgets::PATable*, unsigned int line,
                                                        UIWidgets::PAWidget* base) {
    // The cell keeps a pointer into m_List, which holds only until the next reload; reload cuts it
    // beforehand. A line past the end gets no cell. Rows can be dragged only when the page is an
    // editor.
    if (line >= m_List.size()) return nullptr;
    Widget_LibraryListCell* cell = new Widget_LibraryListCell(base, line, &m_List[line]);
    cell->conflict = isConflict(m_List[line]);
    if (cell->conflictBase() != nullptr) cell->conflictBase()->hide();
    connect(cell, &Widget_LibraryListCell::pressed, this, &View_ServiceLibrary::selectedCell);
    connect(cell, &Widget_LibraryListCell::toggledLock, this, &View_ServiceLibrary::toggledLock);
    connect(cell, &Widget_LibraryListCell::toggledRating, this, &View_ServiceLibrary::toggledRating);
    if (isEditor()) connect(cell, &Widget_LibraryListCell::startDrag, this, &View_ServiceLibrary::startDragEvent);
    return cell;
}

UIWidgets::PATableCell* View_ServiceLibrary::modifyCell(UIWidgets::PATable*, unsigned int line,
                                                        UIWidgets::PATableCell* cell) {
    // Serves the table and also sort, which calls it for each remaining cell once the rows have
    // moved. A line beyond the list is given a null row, so the cell keeps no stale pointer, and a
    // cell of another type is handed back untouched.
    Widget_LibraryListCell* c = qobject_cast<Widget_LibraryListCell*>(cell);
    if (c == nullptr) return cell;
    (void)c->attachLibraryItemCache(line, line < m_List.size() ? &m_List[line] : nullptr);
    if (line < m_List.size()) {
        c->conflict = isConflict(m_List[line]);
        if (c->conflictBase() != nullptr) c->conflictBase()->hide();
    }
    return cell;
}

kerr_t View_ServiceLibrary::disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell* cell) {
    delete cell;
    return 0;
}

int View_ServiceLibrary::getCellSize(const UIWidgets::PATable*, unsigned int) const { return ROW_HEIGHT; }

// Selection is a flag on the row and not on the cell, so it holds while cells come and go. The
// table learns of a line beyond the list through kFail.
kerr_t View_ServiceLibrary::setSelected(UIWidgets::PATable*, unsigned int line, bool selected) {
    if (line >= m_List.size()) return kFail;
    m_List[line].selected = selected;
    return 0;
}

bool View_ServiceLibrary::getSelected(const UIWidgets::PATable*, unsigned int line) const {
    return line < m_List.size() && m_List[line].selected;
}

// ---- channel ----------------------------------------------------------------------

OrvaneChInfo View_ServiceLibrary::pickoutChInfo(const ModelFramework::IModelData* model,
                                                const UIWidgets::ViewOptions& options) {
    // The model's value is the fallback, and the option replaces it when it converts to a number
    // within the bounds. The upper bound is exclusive: with bounds 0 and 72, an option of 71 is
    // taken, while 72 or a text that is no number leaves the model's value. Without a model the
    // fallback is channel value 0.
    uint32_t value = 0, low = 0, high = 0xFFFFFFFF;
    if (model != nullptr) {
        value = model->value().toUInt32();
        // A parameter without a bound leaves that side open.
        const KVariant minimum = model->minimumValue(), maximum = model->maximumValue();
        if (minimum.isValid()) low = minimum.toUInt32();
        if (maximum.isValid()) high = maximum.toUInt32();
    }
    const QString key = QStringLiteral("_SelectedChannel");
    if (options.contains(key)) {
        bool ok = false;
        const uint32_t handed = options.value(key).toUInt(&ok);
        if (ok && low <= handed && handed < high) value = handed;
    }
    return OrvaneChInfo(value);
}

OrvaneChInfo View_ServiceLibrary::pickoutChInfo(const UIWidgets::ViewOptions& options) const {
    return pickoutChInfo(modelData(PARAM_SELECTED_CH), options);
}

// A channel without a library kind is refused before anything changes, so the page keeps its
// former channel whole. popCategory is the counterpart of pushCategory and supplies the category
// for the new kind. The list is only configured here; the caller has to see to the reload.
kerr_t View_ServiceLibrary::setChInfo(const OrvaneChInfo& channel) {
    const LibraryItemCacheList::ChannelKindEnum kind = LibraryItemCacheList::getChannelKind(channel.getCategory());
    if (kind == LibraryItemCacheList::KIND_NONE) return kFail;
    m_ChannelKind = kind;
    m_Channel = channel;
    if (m_NamePlate != nullptr) (void)m_NamePlate->setChInfo(channel);
    m_FilterRow = filterRowOf(channel.getCategory());
    m_Category = popCategory(kind);
    m_List.setChannelKind(kind);
    m_List.setCategory(m_Category);
    return 0;
}

// ---- reload and selection ---------------------------------------------------------

const LibraryItemCache& View_ServiceLibrary::selectedLibrary() const {
    // The result is a reference handed out by the list, so take what you need from it before a
    // reload. Callers test isValid, because there may be no selection.
    uint32_t index = 0;
    return m_List.getSelected(index);
}

const LibraryItemCache& View_ServiceLibrary::selectedLibrary(uint32_t& index) const { return m_List.getSelected(index); }

int32_t View_ServiceLibrary::adjustedOffsetInView(int32_t viewOffset, int32_t visibleHeight, int32_t itemOffset) {
    // A row counts as inside only when it fits whole. If rows were 40 high and a view of 280 stood
    // at offset 100, tops from 100 to 340 would come back unchanged, while 380 would be reduced by
    // SELECTED_ROW_DISTANCE, so that the row stands that far below the top once the result is used
    // as an offset.
    const bool outside = itemOffset < viewOffset || itemOffset > viewOffset + visibleHeight - ROW_HEIGHT;
    return outside ? itemOffset - SELECTED_ROW_DISTANCE : itemOffset;
}

bool View_ServiceLibrary::keptDistance(const QString& uniqueID, int32_t& distance, double& marquee,
                                       bool clearSelection) {
    CellInfoForm form;
    // Preset for the failing case: -1 is the value by which sort knows to bring the row into view
    // instead of keeping a distance.
    distance = -1;
    marquee = 0.0;
    if (m_Table == nullptr || uniqueID.isEmpty() || getCellInfoByUniqueID(uniqueID, form) < 0) return false;
    if (clearSelection) (void)m_Table->clearSelected((unsigned int)form.index);
    const int32_t offset = m_Table->offsetValue();
    distance = adjustedOffsetInView(offset, m_Table->height(), form.offset) - offset;
    marquee = form.marquee;
    return true;
}

// Reloads with as little visible movement as possible: the selected row's distance from the top of
// the view is measured first and restored afterwards. If the row sits at 400 with the view at 320,
// the distance is 80; should the row land at 600, sort scrolls to 520.
kerr_t View_ServiceLibrary::updateParams() {
    if (m_Table == nullptr) return kFail;
    (void)m_List.setDateType((LibraryItemCacheList::DateTypeEnum)modelValueUInt(PARAM_DATE_FORMAT));
    (void)m_List.setTimeType((LibraryItemCacheList::TimeTypeEnum)modelValueUInt(PARAM_TIME_FORMAT));
    // Taken as a value before the reload, because the row behind selectedLibrary may be gone or
    // moved afterwards.
    const KVariant id = LibraryItemCacheList::makeUniqueID(selectedLibrary());
    const QString text = serviceLibraryText(id);
    CellInfoForm form;
    int32_t distance = -1;
    bool useDistance = false;
    double marquee = 0.0;
    if (!text.isEmpty() && getCellInfoByUniqueID(text, form) >= 0) {
        (void)m_Table->clearSelected((unsigned int)form.index);
        distance = form.offset - m_Table->offsetValue();
        useDistance = true;
        marquee = form.marquee;
    }
    return reload(m_Table->offsetValue(), !text.isEmpty(), id, distance, useDistance, marquee);
}

kerr_t View_ServiceLibrary::reload(int32_t offset, bool keep, const KVariant& uniqueID, int32_t distance,
                                   bool useDistance, double marquee) {
    bool extension = false;
    const LibraryItemCacheList::ChTypeFilterInfo* filter = getChTypeFilter(extension);
    // The rows go: no cell may point at them until sort binds them again.
    if (m_Table != nullptr)
        for (Widget_LibraryListCell* cell : m_Table->findChildren<Widget_LibraryListCell*>())
            (void)cell->attachLibraryItemCache(cell->index(), nullptr);
    MMSFUNC::ListItemHandle added;
    const kerr_t loaded = m_List.reload(added, filter, extension);
    KVariant id = uniqueID;
    // When the page opens or changes its bank or channel, m_PageReload is set, and an item the
    // list reports as added then does not take over the selection.
    if (added.isValid() && !m_PageReload) {
        // A newly stored or pasted item is selected and brought into view.
        id = LibraryItemCacheList::makeUniqueID(added.fileName());
        keep = true;
        distance = -1;
        useDistance = false;
    }
    // The flag covers a single reload and is cleared here, so it has to be set again before the
    // next one that needs it.
    m_PageReload = false;
    if (m_NumberLabel != nullptr)
        (void)m_NumberLabel->setTitle(
            QStringLiteral("%0 / %1").arg(m_List.size()).arg(m_List.matchingItemCount()));
    // Sorting runs even when loading failed, because the cells were detached above and sort is
    // what binds them again. The load error still wins as the result.
    const kerr_t sorted = sort(offset, keep, id, distance, useDistance, marquee);
    return loaded < 0 ? loaded : sorted;
}

kerr_t View_ServiceLibrary::sort(int32_t offset, bool keep, const KVariant& uniqueID, int32_t distance,
                                 bool useDistance, double marquee) {
    if (m_Table == nullptr) return kFail;
    (void)m_List.sort();
    (void)m_Table->reload((unsigned int)m_List.size());
    // The table keeps the cells of lines that stay in view; their rows moved.
    for (Widget_LibraryListCell* cell : m_Table->findChildren<Widget_LibraryListCell*>())
        (void)modifyCell(m_Table, cell->index(), cell);
    if (keep) {
        (void)setSelectedLibrary(uniqueID, marquee);
        CellInfoForm form;
        // Stays as passed in when the row is no longer listed, or when there is a distance but
        // useDistance is off.
        int32_t next = offset;
        if (getCellInfoByUniqueID(serviceLibraryText(uniqueID), form) >= 0) {
            const int32_t y = form.offset;
            const int32_t last = m_Table->height() - ROW_HEIGHT;
            // With -1 a row outside the view lands SELECTED_ROW_DISTANCE below the top, and a row
            // inside it goes to the top itself. Otherwise the saved distance is restored if the
            // row still fits: with a table 280 high and rows of 40, last is 240, so 200 is kept,
            // while 260 gives way to SELECTED_ROW_DISTANCE.
            if (distance == -1) {
                next = y < offset || y > offset + last ? y - SELECTED_ROW_DISTANCE : y;
            } else if (useDistance) {
                const int32_t kept = distance <= last ? distance : SELECTED_ROW_DISTANCE;
                // A row near the start cannot keep its distance: at y 40 with 80 to keep, the
                // result would be -40, so the view stops at 0.
                next = y - kept < 0 ? 0 : y - kept;
            }
        }
        m_Table->setOffsetValue(next);
    } else {
        m_Table->setOffsetValue(offset);
        (void)setInformation(QString());
    }
    (void)setConditionButton();
    (void)setConditionMenu();
    update();
    (void)m_Table->substituteUpdate();
    return 0;
}

// A row that has a cell is selected through it, and its marquee carries on from the position saved
// before the reload. A row without a cell is selected by its line alone. An ID that is not found
// selects nothing and clears the comment text.
kerr_t View_ServiceLibrary::setSelectedLibrary(const KVariant& uniqueID, double marquee) {
    const QString text = serviceLibraryText(uniqueID);
    QString comment;
    if (Widget_LibraryListCell* cell = getCellByUniqueID(text)) {
        if (m_Table != nullptr) (void)m_Table->setSelected(cell->index(), false);
        comment = serviceLibraryText(cell->itemCacheComment());
        cell->setTimeLineValue(marquee);
    } else {
        CellInfoForm form;
        if (!text.isEmpty() && getCellInfoByUniqueID(text, form) >= 0) {
            if (m_Table != nullptr) (void)m_Table->setSelected((unsigned int)form.index, false);
            comment = serviceLibraryText(form.comment);
        }
    }
    (void)setInformation(comment);
    return 0;
}

Widget_LibraryListCell* View_ServiceLibrary::getCellByUniqueID(const QString& uniqueID) const {
    if (m_Table == nullptr) return nullptr;
    // A line may have no cell, and a cell may be without a row while a reload is under way; both
    // are skipped. IDs are compared in their text form.
    for (unsigned int line = 0; line < m_Table->cellCount(); ++line) {
        Widget_LibraryListCell* cell = qobject_cast<Widget_LibraryListCell*>(m_Table->tableCell(line));
        if (cell == nullptr || cell->libraryRow() == nullptr) continue;
        if (serviceLibraryText(cell->libraryRow()->uniqueID()) == uniqueID) return cell;
    }
    return nullptr;
}

kerr_t View_ServiceLibrary::getCellInfoByUniqueID(const QString& uniqueID, CellInfoForm& form) const {
    if (Widget_LibraryListCell* cell = getCellByUniqueID(uniqueID)) {
        form.index = (int32_t)cell->index();
        form.offset = form.index * ROW_HEIGHT;
        form.comment = cell->itemCacheComment();
        form.marquee = cell->getTimeLineValue();
        return 0;
    }
    for (size_t i = 0; i < m_List.size(); ++i) {
        if (serviceLibraryText(m_List[i].uniqueID()) != uniqueID) continue;
        form.index = (int32_t)i;
        form.offset = form.index * ROW_HEIGHT;
        form.comment = m_List[i].comment;
        form.marquee = 0.0;
        return 0;
    }
    return kFail;
}

kerr_t View_ServiceLibrary::adjustViewArea(int32_t distance, const KVariant& uniqueID) {
    if (m_Table == nullptr) return kFail;
    CellInfoForm form;
    // For a listed row, distance is how far below the top of the view it shall stand: a row at 400
    // with distance 120 puts the view at 280. A negative distance, or one that would push the row
    // past the bottom, is replaced by SELECTED_ROW_DISTANCE. For an unlisted row, distance is a
    // plain scroll step from the present offset.
    if (getCellInfoByUniqueID(serviceLibraryText(uniqueID), form) < 0) {
        m_Table->setOffsetValue(m_Table->offsetValue() + distance);
        return 0;
    }
    const int32_t last = m_Table->height() - ROW_HEIGHT;
    const int32_t kept = distance < 0 || distance > last ? SELECTED_ROW_DISTANCE : distance;
    m_Table->setOffsetValue(form.offset - kept);
    (void)m_Table->setSelected((unsigned int)form.index, false);
    (void)setInformation(serviceLibraryText(form.comment));
    return 0;
}

kerr_t View_ServiceLibrary::toggleBank(LibraryItemCacheList::Bank bank) {
    if (m_Table == nullptr) return kFail;
    m_List.setBank(bank);
    if (isEditor()) viewInfo().setViewMemory(QStringLiteral("_Bank"), QVariant::fromValue(bank));
    // The leaving bank's distance has to be measured before the reload replaces its rows, and
    // before m_Bank changes. old is a reference, so writing to it updates the memory itself.
    SelectionMemory& old = selectionMemory(m_Bank);
    CellInfoForm form;
    if (getCellInfoByUniqueID(serviceLibraryText(old.uniqueID), form) >= 0) {
        const int32_t offset = m_Table->offsetValue();
        old.distance = adjustedOffsetInView(offset, m_Table->height(), form.offset) - offset;
    } else {
        old.distance = 0;
    }
    m_Bank = bank;
    // Copied, unlike old, because selecting a row during the reload may lead to changeSeleted,
    // which writes to this same memory.
    const SelectionMemory next = selectionMemory(bank);
    m_PageReload = true;
    (void)reload(0, !serviceLibraryText(next.uniqueID).isEmpty(), next.uniqueID, next.distance, true, 0.0);
    return setConditionButtonBank(true);
}

// ---- keys ---------------------------------------------------------------------------

bool View_ServiceLibrary::isPermitted(unsigned int function) const {
    // The bank on show is part of the question, so the answer has to be asked for anew after a
    // bank change.
    return OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)function, (unsigned int)m_Bank);
}

// Three facts about the selected row decide. A conflict blocks recall to the channel and the
// filters; an invalid row blocks recall, edit and store; a lock value other than 0 blocks edit and
// store only. User rights play no part here, and the Store As key is not touched. Call it after
// each change of selection or lock.
kerr_t View_ServiceLibrary::setConditionButton() {
    const LibraryItemCache& s = selectedLibrary();
    const bool conflict = isConflict(s);
    const bool valid = s.isValid();
    const bool unlocked = s.lock == 0;
    // In LIBTYPE_ALL mode this key is left as it stands, whatever row is selected.
    if (m_RecallModuleButton != nullptr && m_LibraryMode != LibraryItemCache::LIBTYPE_ALL)
        m_RecallModuleButton->setEnabled(valid);
    if (m_RecallChBase != nullptr) m_RecallChBase->setEnabled(!conflict);
    if (m_RecallChButton != nullptr) m_RecallChButton->setEnabled(!conflict && valid);
    for (unsigned int i = 0; i < kFilterCount; ++i) {
        if (m_FilterButtons[i] != nullptr) m_FilterButtons[i]->setEnabled(!conflict);
        if (m_FilterLabels[i] != nullptr) m_FilterLabels[i]->setEnabled(!conflict);
    }
    if (m_EditButton != nullptr) m_EditButton->setEnabled(valid && unlocked);
    if (m_StoreButton != nullptr) m_StoreButton->setEnabled(valid && unlocked);
    return 0;
}

kerr_t View_ServiceLibrary::_setConditionButtonBank(UIWidgets::PAButton* button, int state, bool repaint) {
    if (button == nullptr) return kFail;
    (void)button->changeState(state, true);
    if (repaint) button->update();
    return 0;
}

kerr_t View_ServiceLibrary::setConditionButtonBank(bool repaint) {
    // Both keys are set before the results are looked at, so a layout with only one of them still
    // shows the right state, although the call then reports failure.
    const kerr_t a = _setConditionButtonBank(m_BankAButton, m_Bank == LibraryItemCacheList::BANK_A ? 1 : 0, repaint);
    const kerr_t b = _setConditionButtonBank(m_BankBButton, m_Bank == LibraryItemCacheList::BANK_B ? 1 : 0, repaint);
    return a < 0 || b < 0 ? kFail : 0;
}

kerr_t View_ServiceLibrary::setInformation(const QString& text) {
    if (m_InfoLabel == nullptr) return kFail;
    return m_InfoLabel->setTitle(text) < 0 ? kFail : 0;
}

// ---- slots ----------------------------------------------------------------------------

void View_ServiceLibrary::changeSeleted() {
    // Only a valid selection is remembered for the bank. When the selection is lost, the former ID
    // stays in memory, so toggleBank can still look for that row later.
    const LibraryItemCache& s = selectedLibrary();
    if (s.isValid()) {
        selectionMemory(m_Bank).uniqueID = LibraryItemCacheList::makeUniqueID(s);
        (void)setInformation(serviceLibraryText(s.comment));
    } else {
        (void)setInformation(QString());
    }
    (void)setConditionButton();
    (void)setConditionMenu();
    update();
}

void View_ServiceLibrary::selectedCell(UIWidgets::PAWidget*, ksize32_t row) {
    if (m_Table == nullptr) return;
    // A press on the row already selected is dropped here, so the table is not asked to select it
    // again.
    uint32_t selected = 0;
    (void)selectedLibrary(selected);
    if (row != selected) (void)m_Table->setSelected(row, false);
}

void View_ServiceLibrary::toggledLock(UIWidgets::PAButton&, ksize32_t row) {
    if (!isPermitted(kLibraryEditRight)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    // A lock value of 2 cannot be changed from here. Otherwise 0 asks for protection and 1 for its
    // removal. The keys are set again afterwards, because edit and store follow the lock of the
    // selected row.
    if (row >= m_List.size() || m_List[row].lock == 2) return;
    if (m_List.changeProtect(row, m_List[row].lock == 0) < 0)
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    (void)setConditionButton();
    if (m_Table != nullptr) (void)m_Table->substituteUpdate();
}

void View_ServiceLibrary::toggledRating(UIWidgets::PAButton&, ksize32_t row) {
    if (!isPermitted(kLibraryEditRight)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    if (row >= m_List.size()) return;
    LibraryItemCache& item = m_List[row];
    // A locked row ignores the press silently, whereas a missing right brings up a warning.
    if (item.lock == 1 || item.lock == 2) return;
    // Each press goes up one step and then wraps: 0 becomes 1, 1 becomes 2, 2 becomes 3, and 3
    // goes to RATING_NONE. A value outside that range goes to RATING_NONE too.
    const int32_t now = (int32_t)item.rating;
    item.rating = now >= 0 && now < 3 ? (LibraryItemCache::RatingEnum)(now + 1) : LibraryItemCache::RATING_NONE;
    if (m_List.changeRating(row, item.rating) < 0) (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    if (m_Table != nullptr) (void)m_Table->substituteUpdate();
}

void View_ServiceLibrary::releaseButtonBankA(UIWidgets::PAButton*) {
    // Pressing the key of the bank on show does nothing, so its selection and scroll position stay
    // put.
    if (m_Bank != LibraryItemCacheList::BANK_A) (void)toggleBank(LibraryItemCacheList::BANK_A);
}

void View_ServiceLibrary::releaseButtonBankB(UIWidgets::PAButton*) {
    if (m_Bank != LibraryItemCacheList::BANK_B) (void)toggleBank(LibraryItemCacheList::BANK_B);
}

// ---- view events ------------------------------------------------------------------

bool View_ServiceLibrary::eventFilter(QObject* object, QEvent* event) {
    // The filter sits on the page, the headers, the table and the scroll bar, so a press on one of
    // them gives the table the focus. The event then goes on to the base class.
    if (event->type() == QEvent::MouseButtonPress && m_Table != nullptr) m_Table->setFocus(Qt::OtherFocusReason);
    return View_AbstractService::eventFilter(object, event);
}

kerr_t View_ServiceLibrary::setDefaultFocus() {
    if (!isCurrentFocusedView() || m_Table == nullptr) return kFail;
    m_Table->setFocus(Qt::OtherFocusReason);
    return 0;
}

void View_ServiceLibrary::refreshSubViews() {
    (void)getGUISystem().sendRefreshViewEvent(QStringLiteral("View_KeyboardLibrary"), true);
    (void)getGUISystem().sendRefreshViewEvent(QStringLiteral("View_HelpTutorial"), true);
}

kerr_t View_ServiceLibrary::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    switch (index) {
        case PARAM_SELECTED_CH: {
            const OrvaneChInfo channel(data.value().toUInt32());
            // The page asks to be closed for a channel it cannot show. The break leaves only the
            // switch: the sub-views and the base class still hear of the change.
            if (!isValidChInfo(channel)) {
                (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerLibrary"),
                                                        QStringLiteral("View_ServiceLibrary"), true);
                break;
            }
            (void)pushCategory(m_ChannelKind, m_Category);
            // The category has to be pushed before this call, because setChInfo overwrites both
            // the kind and the category; in the other order the new pair would be saved and the
            // old one lost.
            if (setChInfo(channel) < 0) break;
            (void)setConditionPopupMenu();
            (void)setConditionButton();
            (void)setConditionMenu();
            (void)setConditionButtonBank(true);
            (void)setConditionButtonChFileters();
            m_PageReload = true;
            (void)updateParams();
            deleteCategoryMenu();
            break;
        }
        case PARAM_DATE_FORMAT:
        case PARAM_TIME_FORMAT: (void)updateParams(); break;
        case PARAM_CURRENT_USER: (void)setConditionMenu(); break;
        default: break;
    }
    refreshSubViews();
    return View_AbstractService::modelValueChanged(index, data);
}

kerr_t View_ServiceLibrary::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t base = View_AbstractService::eventOpen(rect, options);
    if (base < 0) return base;
    // Stops the opening before the library mode, the table or the keys are touched when the
    // channel has no library kind.
    if (setChInfo(pickoutChInfo(options)) < 0) return UIWidgets::ERR_CORRUPTED_DATA;
    (void)setLibraryMode(options);
    if (m_Table != nullptr) {
        // The table is emptied and no rows are fetched here. They come with eventRefresh through
        // updateParams, and m_PageReload stays set until that first load uses it up.
        m_Table->setOffsetValue(0);
        (void)m_Table->reload(0);
    }
    m_PageReload = true;
    (void)setConditionPopupMenu();
    (void)setConditionButton();
    (void)setConditionMenu();
    (void)setConditionButtonBank(false);
    (void)setConditionButtonChFileters();
    return UIWidgets::RES_NONE;
}

kerr_t View_ServiceLibrary::eventRefresh() {
    const kerr_t base = View_AbstractService::eventRefresh();
    const kerr_t params = updateParams();
    if (m_NamePlate != nullptr) m_NamePlate->refreshCache();
    refreshSubViews();
    // Errors are negative, and combining the bits keeps the sign, so the result is negative if
    // either part failed. Test only the sign, since the number may be a mix of both codes.
    return base | params;
}

kerr_t View_ServiceLibrary::eventClose() {
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerLibrarySub"), QString(), false);
    return View_AbstractService::eventClose();
}

// Saves the category under its channel kind so that popCategory can supply it again when setChInfo
// next meets that kind.
kerr_t View_ServiceLibrary::eventClosed() {
    (void)pushCategory(m_ChannelKind, m_Category);
    return View_AbstractService::eventClosed();
}

}  // namespace ORVANE
