/*
 * Runs a page that lists the scenes of one bank, A or B, in a table and keeps it in step with five
 * model parameters. Rows and their selected flags live in m_List; the table asks this class for
 * cells, row height and selection through the delegate methods. A new selection in the table is
 * written to the selected-scene parameter, and modelValueChanged brings a changed parameter back
 * into the table, the information text, buttons and menu. Switching bank means setting it on
 * m_List and then calling reload. Each bank's last number and scroll distance are kept in its
 * BankViewState, so returning to a bank restores its view.
 */
#include "OrvaneGUI/Service/View_ServiceScene.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QEvent>
#include <QRegularExpression>

#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Service/ServiceListPage.h"
#include "OrvaneGUI/Service/ServiceScene_p.h"
#include "OrvaneGUI/Service/Widget_SceneListCell.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

using namespace servicescene_p;

// The last column holds slot names in the form Qt's SLOT() macro produces, a "1" followed by the
// signature. They are plain text, so renaming a menu slot without changing its row here still
// compiles but no longer matches. The KIND_END row closes the table, as no row count is passed
// along with it.
const OrvaneContextMenuItemData View_ServiceScene::menuTable[] = {
    {OrvaneContextMenuItemData::KIND_ITEM, "Copy", 1, 1, ":/Common/ContextMenu/icon_copy", "1menuCopy()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "Cut", 0, 1, ":/Common/ContextMenu/icon_cut", "1menuCut()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "Paste", 0, 1, ":/Common/ContextMenu/icon_paste", "1menuPaste()"},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Delete", 0, 1, ":/Common/ContextMenu/icon_clear", "1menuClear()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

View_ServiceScene::View_ServiceScene(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractService(info, parent),
      m_List(0, SceneItemCacheList::DATE_MMDDYYYY, SceneItemCacheList::TIME_24HOUR),
      m_RecallConfirmAddress(&m_Fields, kConsoleSetupField, nullptr, "Preference/Confirmation/Recall") {
    (void)registerListMetaTypes();
    installEventFilter(this);
    setObjectName(QStringLiteral("View_ServiceScene"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kServiceSceneLayout);
    (void)m_List.pushSortKey(SceneItemCacheList::SORT_NUMBER, false);

    // The layout must already have been created, because widgets are recognised here by their tag.
    // findChildren returns a finished list, so the table created inside the loop is not visited by
    // it. A button tag on a widget that is not a PAButton is skipped, which leaves the matching
    // member unset; later code therefore tests these pointers before use.
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>()) {
        UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(w);
        switch (w->tag()) {
            case TAG_LIST:
                if (m_Table != nullptr) break;
                // Passing *this makes the page the table's delegate, so createCell, modifyCell,
                // getCellSize and the selection methods below answer for it.
                m_Table = new OrvaneTable(w, Qt::Vertical, (unsigned int)m_List.size(), *this);
                m_Table->setGeometry(w->rect());
                (void)m_Table->setGridSize(ROW_HEIGHT);
                connect(m_Table, &UIWidgets::PATable::changeSelected, this, &View_ServiceScene::changeSeleted);
                connect(m_Table, &OrvaneTable::delegatePanelButtonPress, this,
                        &View_ServiceScene::delegatePanelButtonPress);
                m_Table->installEventFilter(this);
                break;
            case TAG_STORE:
            case TAG_RECALL:
            case TAG_EDIT:
                if (button == nullptr) break;
                (w->tag() == TAG_STORE ? m_StoreButton : w->tag() == TAG_RECALL ? m_RecallButton : m_EditButton) =
                    button;
                connect(button, &UIWidgets::PAButton::released, this, &View_ServiceScene::releaseButton,
                        Qt::DirectConnection);
                break;
            case TAG_BANK_A:
            case TAG_BANK_B:
                if (button == nullptr) break;
                (w->tag() == TAG_BANK_A ? m_BankAButton : m_BankBButton) = button;
                // Queued, so the bank change runs from the event loop once the button has finished
                // handling its release. toggleBank reloads the list and sets the state of both
                // bank buttons, including the one just released.
                connect(button, &UIWidgets::PAButton::released, this,
                        w->tag() == TAG_BANK_A ? &View_ServiceScene::releaseButtonBankA
                                               : &View_ServiceScene::releaseButtonBankB,
                        Qt::QueuedConnection);
                break;
            case TAG_INFORMATION: m_InfoLabel = qobject_cast<UIWidgets::PALabel*>(w); break;
            case TAG_HEADER_NO:
            case TAG_HEADER_TITLE:
            case TAG_HEADER_FADE_TIME:
            case TAG_HEADER_LOCK:
            case TAG_HEADER_TIMESTAMP:
                if (button == nullptr) break;
                // Painting has to happen while the button's own paint event is being handled, so
                // this connection must stay direct; a queued call would arrive after that event
                // has ended.
                connect(button, &UIWidgets::PAWidget::delegatePaintEvent, this,
                        &View_ServiceScene::paintListHeaderButton, Qt::DirectConnection);
                connect(button, &UIWidgets::PAButton::released, this, &View_ServiceScene::releaseListHeaderButton,
                        Qt::QueuedConnection);
                m_HeaderButtons.append(button);
                button->installEventFilter(this);
                break;
            default: break;
        }
    }
    for (const ServiceSceneBase& b : kServiceSceneBases) (void)addServicePageBase(*this, b.rect, b.picture);
    m_ScrollBar = findChild<Widget_ScrollBar*>(QStringLiteral("ScrollBarVertical"));
    if (m_ScrollBar != nullptr) {
        (void)m_ScrollBar->setBuddy(m_Table);
        m_ScrollBar->installEventFilter(this);
    }
    // The index given to each name is the one modelValue, setModelValue and modelValueChanged work
    // with, so the order of kServiceSceneParams has to agree with the PARAM_ constants. The names
    // must be set before initParams, which reads the parameters.
    for (unsigned int i = 0; i < 5; ++i) setParameterName(QLatin1String(kServiceSceneParams[i]), i, true);
    (void)initParams();
    (void)getContextMenu().createItems(this, menuTable);
}

// The child widgets are deleted later, by the base class destructor, when this class's members are
// already gone. Removing the filters first keeps events from that teardown away from this object.
View_ServiceScene::~View_ServiceScene() {
    for (UIWidgets::PAButton* b : m_HeaderButtons) b->removeEventFilter(this);
    if (m_ScrollBar != nullptr) m_ScrollBar->removeEventFilter(this);
    if (m_Table != nullptr) m_Table->removeEventFilter(this);
    removeEventFilter(this);
}

// ---- the table's call-back -------------------------------------------------------

UIWidgets::PATableCell* View_ServiceScene::createCell(UIWidgets::PATable*, unsigned int line, UIWidgets::PAWidget* base) {
    if (line >= m_List.size()) return nullptr;
    // The cell receives the address of a row inside m_List. Such an address cannot be relied on
    // after the list is refilled, which is why reload ends with rebindCells.
    Widget_SceneListCell* cell = new Widget_SceneListCell(base, line, &m_List[line]);
    connect(cell, &Widget_SceneListCell::pressed, this, &View_ServiceScene::selectedCell);
    connect(cell, &Widget_SceneListCell::toggledLock, this, &View_ServiceScene::toggledLock);
    return cell;
}

// Points an existing cell at the row now standing on its line. A line past the end of the list
// gets a null row, and getCellByNumber skips cells in that state.
UIWidgets::PATableCell* View_ServiceScene::modifyCell(UIWidgets::PATable*, unsigned int line,
                                                      UIWidgets::PATableCell* cell) {
    if (Widget_SceneListCell* c = qobject_cast<Widget_SceneListCell*>(cell))
        (void)c->attachSceneItemCache(line, line < m_List.size() ? &m_List[line] : nullptr);
    return cell;
}

kerr_t View_ServiceScene::disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell* cell) {
    delete cell;
    return 0;
}

int View_ServiceScene::getCellSize(const UIWidgets::PATable*, unsigned int) const { return ROW_HEIGHT; }

// The selected flag is stored in the list row, not in the cell, so it does not depend on a cell
// existing for that line, and selectedRow can find it through m_List.
kerr_t View_ServiceScene::setSelected(UIWidgets::PATable*, unsigned int line, bool selected) {
    if (line >= m_List.size()) return kFail;
    m_List[line].selected = selected;
    return 0;
}

bool View_ServiceScene::getSelected(const UIWidgets::PATable*, unsigned int line) const {
    return line < m_List.size() && m_List[line].selected;
}

// ---- numbers, banks and places ----------------------------------------------------

const SceneItemCache& View_ServiceScene::selectedRow() const {
    uint32_t index = 0;
    return m_List.getSelected(index);
}

// The out value is set to bank A before any test, so it is A even when the result is false.
// initParams relies on this and ignores the result: "B12" gives bank B, while an empty number
// opens bank A. A caller that must tell the two apart has to check the return value, as
// updateParams does.
bool View_ServiceScene::getBankFromNumber(const QString& number, SceneItemCacheList::Bank& bank) {
    static const QRegularExpression a(QStringLiteral("A\\d{2}")), b(QStringLiteral("B\\d{2}"));
    bank = SceneItemCacheList::BANK_A;
    if (a.match(number).hasMatch()) return true;
    if (!b.match(number).hasMatch()) return false;
    bank = SceneItemCacheList::BANK_B;
    return true;
}

bool View_ServiceScene::isNumberOfBank(SceneItemCacheList::Bank bank, const QString& number) {
    static const QRegularExpression a(QStringLiteral("A\\d{2}")), b(QStringLiteral("B\\d{2}"));
    if (bank == SceneItemCacheList::BANK_A) return a.match(number).hasMatch();
    if (bank == SceneItemCacheList::BANK_B) return b.match(number).hasMatch();
    return false;
}

Widget_SceneListCell* View_ServiceScene::getCellByNumber(const QString& number) const {
    if (m_Table == nullptr) return nullptr;
    for (unsigned int line = 0; line < m_Table->cellCount(); ++line) {
        Widget_SceneListCell* cell = qobject_cast<Widget_SceneListCell*>(m_Table->tableCell(line));
        if (cell == nullptr || cell->sceneRow() == nullptr) continue;
        if (serviceSceneText(cell->sceneRow()->number) == number) return cell;
    }
    return nullptr;
}

// Looks among the table's cells first, because only a cell knows how far its title has scrolled. A
// number without a cell is then looked up in m_List, with a title position of 0. In both cases y
// is the line times ROW_HEIGHT, measured from the top of the whole list and not of the visible
// part. If neither holds the number, form is left untouched.
bool View_ServiceScene::getCellInfoByNumber(const QString& number, CellInfoForm& form) const {
    if (Widget_SceneListCell* cell = getCellByNumber(number)) {
        form.y = (int)cell->index() * ROW_HEIGHT;
        form.index = (int)cell->index();
        form.comment = cell->sceneRow()->comment;
        form.timeLineValue = cell->getTimeLineValue();
        return true;
    }
    for (size_t i = 0; i < m_List.size(); ++i) {
        if (serviceSceneText(m_List[i].number) != number) continue;
        form.y = (int)i * ROW_HEIGHT;
        form.index = (int)i;
        form.comment = m_List[i].comment;
        form.timeLineValue = 0.0;
        return true;
    }
    return false;
}

// Gives the distance from the top of the visible area to the selected row. With the row at y 300
// and the table scrolled to 200 the result is 100; scrolled to 350 it would be -50 and is returned
// as 0. No table or no selected row also gives 0.
int View_ServiceScene::getSelectedRelativeOffset() const {
    if (m_Table == nullptr) return 0;
    const SceneItemCache& row = selectedRow();
    if (!row.number.isValid()) return 0;
    CellInfoForm form;
    const int y = getCellInfoByNumber(serviceSceneText(row.number), form) ? form.y : 0;
    const int d = y - m_Table->offsetValue();
    return d < 0 ? 0 : d;
}

// Scrolls so that the row appears relativeOffset below the top of the table, then selects it and
// shows its comment. For a row at y 400 and a relativeOffset of 120 the table is scrolled to 280.
// A timeLineValue of 0 means there is no title position to restore. An unknown number fails before
// anything is changed.
kerr_t View_ServiceScene::adjustViewArea(int relativeOffset, const QString& number, double timeLineValue) {
    if (m_Table == nullptr) return kFail;
    CellInfoForm form;
    Widget_SceneListCell* cell = timeLineValue != 0.0 ? getCellByNumber(number) : nullptr;
    if (cell != nullptr) {
        form.y = (int)cell->index() * ROW_HEIGHT;
        form.index = (int)cell->index();
        form.comment = cell->sceneRow()->comment;
    } else if (!getCellInfoByNumber(number, form)) {
        return kFail;
    }
    // The largest distance at which the whole row still fits in the table. A row that was above
    // the visible area (negative) or below this limit is placed SELECTED_ROW_DISTANCE from the top
    // instead.
    const int last = m_Table->height() - ROW_HEIGHT;
    const int offset = relativeOffset >= 0 && relativeOffset <= last ? form.y - relativeOffset
                                                                     : form.y - SELECTED_ROW_DISTANCE;
    m_Table->setOffsetValue(offset);
    (void)m_Table->setSelected((unsigned int)form.index, false);
    // A cell found before the reload keeps its title's scroll position.
    if (cell != nullptr) {
        // Looked up again, since scrolling and selecting may have given the number a different
        // cell from the one found above.
        Widget_SceneListCell* now = getCellByNumber(number);
        if (now != nullptr) now->setTimeLineValue(timeLineValue);
    }
    showInformation(form.comment);
    return 0;
}

// Picks the first number that belongs to the wanted bank: the selected-scene parameter, the number
// remembered for the bank, the last scene, and finally the bank's number 0. For bank B with the
// parameter at "A05" and "B12" remembered, the result is "B12".
QString View_ServiceScene::getValidSelectedSceneNumberOfBank(SceneItemCacheList::Bank bank) const {
    const QString selected = selectedNumberParam();
    if (isNumberOfBank(bank, selected)) return selected;
    auto it = m_BankViewStates.find((int)bank);
    if (it != m_BankViewStates.end()) {
        const QString remembered = serviceSceneText(it->number);
        if (isNumberOfBank(bank, remembered)) return remembered;
    }
    const QString last = serviceSceneText(modelValue(PARAM_LAST_SCENE));
    if (isNumberOfBank(bank, last)) return last;
    return serviceSceneText(SceneItemCacheList::makeNumber(bank, 0));
}

// The order matters: the list is filled and sorted before the table learns the new row count, and
// cells are rebound last so that they show the sorted rows. The byte array is a named local
// because constData points into it and must stay valid during the list's reload.
kerr_t View_ServiceScene::reload() {
    MMSFUNC::ListItemHandle added;
    const QByteArray last = serviceSceneText(m_LastSceneNumber).toLocal8Bit();
    (void)m_List.reload(added, last.constData());
    (void)m_List.sort();
    if (m_Table != nullptr) (void)m_Table->reload((unsigned int)m_List.size());
    rebindCells();
    return 0;
}

void View_ServiceScene::rebindCells() {
    if (m_Table == nullptr) return;
    for (Widget_SceneListCell* cell : m_Table->findChildren<Widget_SceneListCell*>())
        (void)modifyCell(m_Table, cell->index(), cell);
}

kerr_t View_ServiceScene::initParams() {
    if (m_Table == nullptr) return kFail;
    // Both banks get a remembered number before the first reload, so toggleBank has a row to look
    // for even when a bank is shown for the first time.
    for (SceneItemCacheList::Bank b : {SceneItemCacheList::BANK_A, SceneItemCacheList::BANK_B}) {
        (void)bankViewState(b);
        bankViewState(b).number = serviceSceneVariant(getValidSelectedSceneNumberOfBank(b));
    }
    (void)readLastScene();
    SceneItemCacheList::Bank bank = SceneItemCacheList::BANK_A;
    (void)getBankFromNumber(selectedNumberParam(), bank);
    m_Bank = bank;
    m_List.setBank(bank);
    (void)reload();
    BankViewState& state = bankViewState(m_Bank);
    CellInfoForm form;
    int offset = 0;
    state.offset = 0;
    if (getCellInfoByNumber(serviceSceneText(state.number), form)) {
        (void)m_Table->setSelected((unsigned int)form.index, false);
        // Suppose SELECTED_ROW_DISTANCE were 60. A row at y 30 gives an offset of 30 and sits at
        // the very top, so 0 is remembered; a row at y 300 gives 240 and sits 60 below the top, so
        // 60 is remembered. The two lines must use the same test to stay in agreement.
        offset = form.y < SELECTED_ROW_DISTANCE ? form.y : form.y - SELECTED_ROW_DISTANCE;
        state.offset = form.y < SELECTED_ROW_DISTANCE ? 0 : SELECTED_ROW_DISTANCE;
        showInformation(form.comment);
    }
    m_Table->setOffsetValue(offset);
    (void)writeSelectedScene(serviceSceneText(state.number));
    (void)updateBankButtons();
    (void)setConditionButtons();
    (void)setConditionMenu();
    return 0;
}

kerr_t View_ServiceScene::toggleBank(SceneItemCacheList::Bank bank) {
    if (m_Table == nullptr) return kFail;
    // Must be measured before the list changes bank, while the selected row and the table's scroll
    // offset still describe the bank being left.
    bankViewState(m_Bank).offset = getSelectedRelativeOffset();
    BankViewState& next = bankViewState(bank);
    (void)writeSelectedScene(serviceSceneText(next.number));
    m_List.setBank(bank);
    (void)reload();
    CellInfoForm form;
    int offset = 0;
    if (getCellInfoByNumber(serviceSceneText(next.number), form)) {
        int kept = next.offset;
        // The remembered distance may no longer fit if the table's height has changed since, so it
        // is replaced by the standard one. With 120 kept, a row at y 300 scrolls the table to 180,
        // while a row at y 90 is nearer than 120 and is put at the top.
        if (kept > m_Table->height() - ROW_HEIGHT) kept = SELECTED_ROW_DISTANCE;
        offset = form.y < kept ? form.y : form.y - kept;
        (void)m_Table->setSelected((unsigned int)form.index, false);
        showInformation(form.comment);
    }
    m_Table->setOffsetValue(offset);
    m_Bank = bank;
    (void)updateBankButtons();
    refreshPage();
    return 0;
}

// Brings the list in line with the parameters in one of two ways. If the selected number differs
// from the one remembered for the current bank, the list is reloaded, for the other bank if need
// be, and scrolled to the new row. If it is the same, the list is reloaded with the row held at
// its place on the screen. Without model data for the selection, the remembered number is used.
kerr_t View_ServiceScene::updateParams() {
    if (m_Table == nullptr) return kFail;
    (void)readLastScene();
    BankViewState& current = bankViewState(m_Bank);
    const QString target = modelData(PARAM_SELECTED_SCENE) != nullptr ? selectedNumberParam()
                                                                      : serviceSceneText(current.number);
    (void)m_List.setDateType((SceneItemCacheList::DateTypeEnum)modelValueUInt(PARAM_DATE_FORMAT));
    (void)m_List.setTimeType((SceneItemCacheList::TimeTypeEnum)modelValueUInt(PARAM_TIME_FORMAT));
    CellInfoForm form;
    if (target != serviceSceneText(current.number)) {
        if (getCellInfoByNumber(target, form)) (void)m_Table->clearSelected((unsigned int)form.index);
        SceneItemCacheList::Bank bank = m_Bank;
        if (getBankFromNumber(target, bank) && bank != m_Bank) {
            current.offset = getSelectedRelativeOffset();
            m_List.setBank(bank);
            (void)reload();
            m_Bank = bank;
        } else {
            (void)reload();
        }
        if (getCellInfoByNumber(target, form)) {
            (void)m_Table->setSelected((unsigned int)form.index, false);
            m_Table->setOffsetValue(form.y < SELECTED_ROW_DISTANCE ? form.y : form.y - SELECTED_ROW_DISTANCE);
            showInformation(form.comment);
        } else {
            showInformation(KVariant("", 1));
            m_Table->setOffsetValue(0);
        }
        bankViewState(m_Bank).number = serviceSceneVariant(target);
        return 0;
    }
    // Position and title scroll are taken before the reload, which may move the row. A row at y
    // 300 in a table scrolled to 200 is 100 below the top; if sorting then moves it to y 600,
    // adjustViewArea scrolls to 500 and the row stays where the user saw it, provided 100 is still
    // within the table.
    const bool found = getCellInfoByNumber(target, form);
    int relative = 0;
    const int kept = m_Table->offsetValue();
    if (found) {
        relative = form.y - m_Table->offsetValue();
        (void)m_Table->clearSelected((unsigned int)form.index);
    }
    (void)reload();
    if (found) {
        (void)adjustViewArea(relative, target, form.timeLineValue);
    } else {
        m_Table->setOffsetValue(kept);
        showInformation(KVariant("", 1));
    }
    return 0;
}

// When the last scene is in the bank not being shown, its number is not found and no mark is set
// here.
kerr_t View_ServiceScene::updateLastSceneCell() {
    CellInfoForm form;
    if (getCellInfoByNumber(serviceSceneText(m_LastSceneNumber), form))
        (void)m_List.setLastSceneMark((uint32_t)form.index);
    return 0;
}

kerr_t View_ServiceScene::updateBankButtons() {
    if (m_BankAButton != nullptr) (void)m_BankAButton->changeState(m_Bank == SceneItemCacheList::BANK_A ? 1 : 0, false);
    if (m_BankBButton != nullptr) (void)m_BankBButton->changeState(m_Bank == SceneItemCacheList::BANK_B ? 1 : 0, false);
    return 0;
}

// ---- slots and events -------------------------------------------------------------

void View_ServiceScene::selectedCell(UIWidgets::PAWidget*, ksize32_t index) {
    if (m_Table == nullptr) return;
    uint32_t selected = 0;
    (void)m_List.getSelected(selected);
    if (index == selected) return;
    (void)m_Table->setSelected(index, false);
}

void View_ServiceScene::changeSeleted() {
    const SceneItemCache& row = selectedRow();
    // Without a selected row the parameter keeps its value, but the keys and the menu are still
    // brought up to date.
    if (row.number.isValid()) (void)writeSelectedScene(serviceSceneText(row.number));
    // The keys follow the row at once: the parameter's change comes back
    // later, and until then Recall would still be lit for the row before.
    (void)setConditionButtons();
    (void)setConditionMenu();
}

void View_ServiceScene::releaseButtonBankA(UIWidgets::PAButton*) {
    if (m_Bank != SceneItemCacheList::BANK_A) (void)toggleBank(SceneItemCacheList::BANK_A);
}

void View_ServiceScene::releaseButtonBankB(UIWidgets::PAButton*) {
    if (m_Bank != SceneItemCacheList::BANK_B) (void)toggleBank(SceneItemCacheList::BANK_B);
}

// A mouse press on the page, its header buttons, the table or the scroll bar puts the focus on the
// table. The null test is needed because the page filters its own events before the table has been
// created. Whether the event goes further is left to the base class.
bool View_ServiceScene::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && m_Table != nullptr) m_Table->setFocus(Qt::OtherFocusReason);
    return View_AbstractService::eventFilter(object, event);
}

kerr_t View_ServiceScene::setDefaultFocus() {
    if (!isCurrentFocusedView() || m_Table == nullptr) return kFail;
    m_Table->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_ServiceScene::updateFocus(QWidget&) { return setDefaultFocus(); }

kerr_t View_ServiceScene::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("SCENE BANK ") + (m_Bank == SceneItemCacheList::BANK_B ? QLatin1Char('B') : QLatin1Char('A'));
    return 0;
}

// eventOpen reads the bank back under this same "_Bank" key with decodeBankEnum, so key and
// encoding have to change together.
kerr_t View_ServiceScene::getBookmarkOptions(QMap<QString, QVariant>& out) const {
    out.insert(QStringLiteral("_Bank"), SceneItemCacheList::encodeBankEnum(m_Bank));
    return 0;
}

kerr_t View_ServiceScene::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    switch (index) {
        case PARAM_SELECTED_SCENE: {
            if (m_Table == nullptr) break;
            const QString number = serviceSceneText(data.value());
            CellInfoForm form;
            if (getCellInfoByNumber(number, form)) {
                (void)adjustViewArea(form.y - m_Table->offsetValue(), number, 0.0);
                bankViewState(m_Bank).number = serviceSceneVariant(number);
            } else {
                showInformation(KVariant("", 1));
            }
            (void)setConditionButtons();
            (void)setConditionMenu();
            (void)updateBankButtons();
            refreshPage();
            break;
        }
        case PARAM_LAST_SCENE:
            m_LastSceneNumber = data.value();
            (void)readLastScene();
            (void)updateLastSceneCell();
            refreshPage();
            break;
        // updateParams hands the new format to m_List before reloading it. If the selection has
        // not changed, the row also keeps its place on the screen.
        case PARAM_DATE_FORMAT:
        case PARAM_TIME_FORMAT:
            (void)updateParams();
            refreshPage();
            break;
        case PARAM_CURRENT_USER: (void)setConditionMenu(); break;
        default: break;
    }
    refreshKeyboardViews();
    return View_AbstractService::modelValueChanged(index, data);
}

kerr_t View_ServiceScene::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t base = View_AbstractService::eventOpen(rect, options);
    const QVariant value = options.value(QStringLiteral("_Bank"));
    bool ok = false;
    // The option may hold the Bank type itself or something convertible to a number. Text that is
    // not a number leaves ok false, and the page then opens with the bank it already has.
    const int n = value.userType() == qMetaTypeId<SceneItemCacheList::Bank>()
                      ? (ok = true, (int)value.value<SceneItemCacheList::Bank>())
                      : value.toInt(&ok);
    if (!options.contains(QStringLiteral("_Bank")) || !ok) return base;
    const SceneItemCacheList::Bank bank = SceneItemCacheList::decodeBankEnum(n);
    if (bank == m_Bank) return base;
    (void)updateParams();
    kerr_t part = UIWidgets::RES_NONE;
    if (m_Table != nullptr) {
        // Same order as in toggleBank: measure the old bank, switch the list, reload, then set
        // m_Bank. The number written afterwards is chosen for m_Bank, so that member has to be up
        // to date by then.
        bankViewState(m_Bank).offset = getSelectedRelativeOffset();
        m_List.setBank(bank);
        (void)reload();
        m_Bank = bank;
    } else {
        part = UIWidgets::ERR_CORRUPTED_DATA;
    }
    (void)writeSelectedScene(getValidSelectedSceneNumberOfBank(m_Bank));
    return base | part;
}

kerr_t View_ServiceScene::eventRefresh() {
    const kerr_t r = View_AbstractService::eventRefresh();
    (void)updateParams();
    (void)setConditionButtons();
    (void)setConditionMenu();
    (void)updateBankButtons();
    refreshPage();
    refreshKeyboardViews();
    return r;
}

kerr_t View_ServiceScene::eventClose() { return View_AbstractService::eventClose(); }

kerr_t View_ServiceScene::eventClosed() { return View_AbstractService::eventClosed(); }

kerr_t View_ServiceScene::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractService::eventNotification(options);
    // Menu commands sent as notifications end in the same slots as the context menu. After a
    // recall, the last scene is written as the selection first, so that updateParams already sees
    // the new number and can change bank for it.
    const QString type = options.value(QStringLiteral("_NotificationType")).toString();
    if (type == QLatin1String("_MenuCommand")) {
        const QString command = options.value(QStringLiteral("_CommandType")).toString();
        if (command == QLatin1String("_Copy"))
            menuCopy();
        else if (command == QLatin1String("_Paste"))
            menuPaste();
        else if (command == QLatin1String("_Cut"))
            menuCut();
    } else if (type == QLatin1String("_Recalled")) {
        (void)writeSelectedScene(serviceSceneText(modelValue(PARAM_LAST_SCENE)));
        (void)updateParams();
        (void)setConditionButtons();
        (void)setConditionMenu();
        (void)updateBankButtons();
        refreshPage();
    }
    return r;
}

void View_ServiceScene::delegatePanelButtonPress(UIWidgets::HUIButtonEvent& event, bool& consumed) {
    // Stays false even when the recall key has been handled, so the press is never reported as
    // used up here.
    consumed = false;
    if (event.panelId().function() == kRecallKey) (void)exeRecall();
}

// ---- helpers ----------------------------------------------------------------------

QString View_ServiceScene::selectedNumberParam() const { return serviceSceneText(modelValue(PARAM_SELECTED_SCENE)); }

kerr_t View_ServiceScene::writeSelectedScene(const QString& number) {
    return setModelValue(serviceSceneVariant(number), PARAM_SELECTED_SCENE);
}

// If the title and comment cannot be read, both are blanked so that the texts of an earlier scene
// do not remain beside the new number.
kerr_t View_ServiceScene::readLastScene() {
    m_LastSceneNumber = modelValue(PARAM_LAST_SCENE);
    KVariant title, comment;
    if (SceneItemCacheList::getTitleComment(m_LastSceneNumber, title, comment) < 0) {
        m_LastSceneTitle = KVariant("", 1);
        m_LastSceneComment = KVariant("", 1);
        return kFail;
    }
    m_LastSceneTitle = title;
    m_LastSceneComment = comment;
    return 0;
}

void View_ServiceScene::showInformation(const KVariant& comment) {
    if (m_InfoLabel != nullptr) (void)m_InfoLabel->setTitle(serviceSceneText(comment));
}

// modelValueChanged and eventRefresh call this after updating the page itself, so the two named
// views are told to refresh once this page's state has settled.
void View_ServiceScene::refreshKeyboardViews() {
    (void)getGUISystem().sendRefreshViewEvent(QStringLiteral("View_KeyboardScene"), true);
    (void)getGUISystem().sendRefreshViewEvent(QStringLiteral("View_HelpTutorial"), true);
}

// Qt's update() schedules a repaint and does not paint at once, so several calls during one change
// are merged. The table is asked separately through its own update method.
void View_ServiceScene::refreshPage() {
    update();
    if (m_Table != nullptr) (void)m_Table->substituteUpdate();
}

}  // namespace ORVANE
