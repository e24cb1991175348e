/*
 * Lays out patch or port plates in a vertically scrolling grid and ties each one to a patch source
 * parameter. The core class makes the content, scroll bar and scroll area, then calls the
 * subclass's constructPlateWidget, which runs through the groups of the page description and
 * passes each new plate to addPlate. Afterwards the plates are reached through m_Plates, which
 * keeps them in grid order. A refresh first changes the plates' address text or on value, then
 * evaluates the addresses again, and last scrolls to the plate that selectedWidget finds.
 */
#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"

#include <new>

#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/Common/Widget_PortPlate.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneView.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory PatchGridFactory;

const char kPatchGridPlateImage[] = ":/Common/ChNamePlate/cnp_small";
// Appended to a channel's or port's own address to name the parameter that holds its source.
const char kPatchGridSourceSuffix[] = "/Patch:0/Source:0";
const char kPatchGridBackground[] = "#242424";
// Patch grid groups of this category are gaps.
const uint32_t kPatchGridGapCategory = 255;
const int kPatchGridPlateWidth = 78;
const int kPatchGridPlateHeight = 53;

// These connections are matched by text at run time, so a page known only as a PAWidget can
// receive them. The signatures have to match the declarations, or connect fails without a compile
// error.
const char* const kPlateDelegateSignal =
    SIGNAL(delegateModelValueChanged(UIWidgets::PAWidget*, unsigned int, const ModelFramework::IModelData&, bool&));
const char* const kPlateDelegateSlot =
    SLOT(delegateModelValueChanged(UIWidgets::PAWidget*, unsigned int, const ModelFramework::IModelData&, bool&));
const char* const kPlateConfirmSignal = SIGNAL(confirmStateChange(UIWidgets::PAButton*, bool&));
const char* const kPlateConfirmSlot = SLOT(confirmStateChangeEvent(UIWidgets::PAButton*, bool&));

const UIWidgets::PABaseData kPatchGridContentBase = {
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, kPatchGridBackground}};
const PatchGridFactory::ScrollBarData kPatchGridScrollBar = {
    nullptr,
    Qt::Vertical,
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, kPatchGridBackground},
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, kPatchGridBackground},
    -1,
    0,
    false,
    1.0f,
    {KVariant(0), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr, nullptr},
    0,
};
// Content (tag 0) and scroll bar (tag 1); both are sized once the plates
// are counted.
const PatchGridFactory::WidgetData kPatchGridRows[] = {
    {PatchGridFactory::WT_BASE, "PatchGridContent", 0, 0, 0, Widget_SettingPatchScrollAreaCore::kContentWidth, 0,
     nullptr, nullptr, nullptr, true, false, true, nullptr, nullptr, &kPatchGridContentBase, nullptr},
    {PatchGridFactory::WT_SCROLL_BAR, "PatchGridScrollBar", 1, Widget_SettingPatchScrollAreaCore::kScrollBarX, 0,
     Widget_SettingPatchScrollAreaCore::kScrollBarWidth, 0, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchGridScrollBar, nullptr},
    {}};

// One plate, before the grid gives it its source, tag and place.
const PatchGridFactory::PatchPlateData kPatchGridPatchPlate = {
    {0, 0, 0, 0, 0}, 0, 0, 1, false, kPatchGridPlateImage, 0};
const PatchGridFactory::PortPlateData kPatchGridPortPlate = {
    (uint32_t)OrvanePortInfo::PORT_NONE, 0, 0, 0, 0, 1, false, kPatchGridPlateImage, 0};
// This one-entry table is used again for each plate. Its tag and position are placeholders that
// addPlate overwrites.
const PatchGridFactory::WidgetData kPatchGridPatchPlateRow[] = {
    {PatchGridFactory::WT_PATCH_PLATE, "CHINFO_BUTTON", 1, 0, 0, kPatchGridPlateWidth, kPatchGridPlateHeight,
     nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr, &kPatchGridPatchPlate, nullptr},
    {}};
const PatchGridFactory::WidgetData kPatchGridPortPlateRow[] = {
    {PatchGridFactory::WT_PORT_PLATE, "PORTINFO_BUTTON", 1, 0, 0, kPatchGridPlateWidth, kPatchGridPlateHeight,
     nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr, &kPatchGridPortPlate, nullptr},
    {}};

}  // namespace

// Placeholder inside parameter addresses; evaluateParameterAddress puts m_ReplaceText in its
// place.
const char Widget_SettingPatchScrollAreaCore::kSelSelect[] = "#SEL_SELECT";

Widget_SettingPatchScrollAreaCore::Widget_SettingPatchScrollAreaCore(UIWidgets::PAWidget* parent) : PAWidget(parent) {
    installEventFilter(this);
    // A new selected channel repaints the grid.
    setParameterName(QLatin1String(kSelectedCh), 1, true);
}

// The child widgets are deleted later, by the QWidget base. Removing the filters here keeps their
// last events from reaching an object whose own part is already gone.
Widget_SettingPatchScrollAreaCore::~Widget_SettingPatchScrollAreaCore() {
    if (m_ScrollBar != nullptr) m_ScrollBar->removeEventFilter(this);
    if (m_ScrollArea != nullptr) m_ScrollArea->removeEventFilter(this);
    removeEventFilter(this);
}

// Builds the grid in a fixed order: parts, plates, content height, then the scroll area and bar
// that depend on that height. A failure can leave m_ScrollArea set without a content or bar, so
// other methods test the pointer they use.
kerr_t Widget_SettingPatchScrollAreaCore::constructPatchWidget(OrvaneWidgetFactory& factory,
                                                               const _PlateWidgetInfo* info) {
    if (info == nullptr) return kFail;
    resize(kGridWidth, (int)info->height);
    (void)factory.create(this, kPatchGridRows);
    // Looked up before the scroll area exists, which carries tag 0 too.
    Widget_ScrollBar* bar = qobject_cast<Widget_ScrollBar*>(findChildByTag(1, 0xFFFFFFFF));
    UIWidgets::PABase* content = qobject_cast<UIWidgets::PABase*>(findChildByTag(0, 0xFFFFFFFF));
    m_ScrollArea = new (std::nothrow) UIWidgets::PAScrollArea(this);
    if (m_ScrollArea == nullptr || bar == nullptr || content == nullptr) return kFail;
    m_ScrollBar = bar;
    m_Content = content;
    unsigned int cells = 0;
    (void)constructPatchWidgetCore(factory, *info, cells);
    // Rounds up to whole rows, gaps included: with eight columns, 16 cells make 2 rows and 17 make
    // 3. The test for zero matters because cells - 1 is unsigned and would wrap.
    if (cells > 0) m_Content->resize(kContentWidth, kCellHeight * (int)((cells - 1) / kColumns + 1));
    int visible = (int)info->height;
    if (visible > m_Content->height()) {
        // Where nothing can scroll a press acts at once.
        for (UIWidgets::PAButton* b : m_Content->findChildren<UIWidgets::PAButton*>())
            (void)b->setScrollWaitTime(0);
        // The viewport shrinks to the content, so no empty strip remains below the last row.
        visible = m_Content->height();
    }
    m_ScrollArea->setGeometry(0, 0, kContentWidth, visible);
    (void)m_ScrollArea->setScrollType(Qt::Vertical);
    (void)m_ScrollArea->setContentWidget(m_Content);
    (void)m_ScrollArea->setGridSize(kCellHeight);
    m_ScrollArea->momentumEnabled = true;
    // The area and the bar are both watched, so that a press on either moves the focus to the
    // area.
    m_ScrollArea->installEventFilter(this);
    // Takes the height just given to the area, so this has to follow setGeometry.
    m_ScrollBar->setFixedHeight(m_ScrollArea->height());
    (void)m_ScrollBar->setBuddy(m_ScrollArea);
    m_ScrollBar->installEventFilter(this);
    m_ScrollArea->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t Widget_SettingPatchScrollAreaCore::constructPatchWidgetCore(OrvaneWidgetFactory& factory,
                                                                   const _PlateWidgetInfo& info, unsigned int& cells) {
    cells = 0;
    // These two pointers follow the corner plates while the grid is filled and mean nothing
    // outside that time.
    m_RowStart = nullptr;
    m_LastPlate = nullptr;
    // A failing row keeps the plates made so far.
    (void)constructPlateWidget(factory, info, cells);
    // Success is reported in either case, and cells tells the caller how far the filling came, so
    // the content is sized for the plates that exist.
    return 0;
}

// Makes one plate on the content widget. Null means no content, a factory error or a widget of
// another type, and the callers stop filling the grid on it.
Widget_AbstractPlate* Widget_SettingPatchScrollAreaCore::createPlate(OrvaneWidgetFactory& factory,
                                                                     const OrvaneWidgetFactory::WidgetData* row) {
    if (m_Content == nullptr) return nullptr;
    UIWidgets::PAWidget* made = nullptr;
    if (factory.create(m_Content, row, &made) < 0) return nullptr;
    Widget_AbstractPlate* plate = qobject_cast<Widget_AbstractPlate*>(made);
    // The plates' own constructors leave no scroll wait: inside the grid a
    // finger may scroll first.
    if (plate != nullptr) (void)plate->setScrollWaitTime(kPlateScrollWait);
    return plate;
}

// Binds a finished plate to its parameter and puts it in the next free cell. The plate must not be
// null. State 0 stands for no source and state 1 for onValue, which updatePlateState may replace
// later.
void Widget_SettingPatchScrollAreaCore::addPlate(Widget_AbstractPlate* plate, unsigned int& cells, unsigned int tag,
                                                 const QString& parameter, unsigned int onValue, bool enabled) {
    plate->setTag(tag);
    (void)plate->setButtonType(UIWidgets::PAButton::ToggleOnRelease);
    (void)plate->setUseModel(true);
    plate->setParameterName(parameter, 0, true);
    // -1 with every bit set, in the unsigned form the patch parameters keep
    // (a signed -1 would be clamped to 0, a real source).
    (void)plate->setStateValue(0, KVariant(0xFFFFFFFFu));
    (void)plate->setStateValue(1, KVariant(onValue));
    (void)connect(plate, kPlateDelegateSignal, this, kPlateDelegateSlot);
    plate->setEnabled(enabled);
    // The cell number gives the place: with eight columns, cell 10 lands in column 2 of row 1.
    // Callers also count gaps in cells, which is how a gap stays open.
    const unsigned column = cells % kColumns, row = cells / kColumns;
    plate->move((int)column * kCellWidth, (int)row * kCellHeight);
    // The top corners are known at once, but the last row is not. Each plate in column 0 therefore
    // replaces m_RowStart, and the one left at the end belongs to the bottom row.
    if (row == 0) {
        if (column == 0) {
            (void)plate->setRoundedCorner(Widget_AbstractPlate::CORNER_TOP_LEFT);
            m_RowStart = plate;
        } else if (column == kColumns - 1) {
            (void)plate->setRoundedCorner(Widget_AbstractPlate::CORNER_TOP_RIGHT);
        }
    } else if (column == 0) {
        m_RowStart = plate;
    }
    m_LastPlate = plate;
    m_Plates.append(plate);
    ++cells;
}

// Rounds the bottom corners once the grid is full. The right one needs a last row filled to its
// end: with eight columns, 16 cells qualify and 17 do not.
void Widget_SettingPatchScrollAreaCore::finishCorners(unsigned int cells) {
    if (m_RowStart != nullptr) (void)m_RowStart->setRoundedCorner(Widget_AbstractPlate::CORNER_BOTTOM_LEFT);
    if (m_LastPlate != nullptr && cells >= kColumns && cells % kColumns == 0)
        (void)m_LastPlate->setRoundedCorner(Widget_AbstractPlate::CORNER_BOTTOM_RIGHT);
    m_RowStart = nullptr;
    m_LastPlate = nullptr;
}

void Widget_SettingPatchScrollAreaCore::refreshChangedPlate(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                                            bool meter, bool& isConsumed) {
    // Left unconsumed, so the change stays open to the other receivers of the signal, such as a
    // page joined by setDelegate.
    isConsumed = false;
    // addPlate registers the source parameter as number 0; changes of other numbers do not concern
    // the plate's source.
    if (modelNo != 0) return;
    // The flag names the plate type this grid holds. A widget of another type casts to null and is
    // ignored.
    Widget_AbstractPlate* plate = meter ? static_cast<Widget_AbstractPlate*>(qobject_cast<Widget_PortPlate*>(widget))
                                        : static_cast<Widget_AbstractPlate*>(qobject_cast<Widget_PatchPlate*>(widget));
    if (plate == nullptr) return;
    (void)plate->refreshCache();
    // Port plates show a meter, whose accessor is renewed after the cache.
    if (meter) (void)plate->updateMeterAccessor();
}

// The new text has to be stored before refreshEvent, because evaluating the addresses reads it,
// and the selection can only be looked up after that.
kerr_t Widget_SettingPatchScrollAreaCore::refresh(const char* address) {
    (void)updatePlateAddress(address);
    return refreshEvent();
}

// Gives the plates a new on value, then evaluates the addresses and the selection against it.
kerr_t Widget_SettingPatchScrollAreaCore::refresh(unsigned int value) {
    (void)updatePlateState(value);
    return refreshEvent();
}

kerr_t Widget_SettingPatchScrollAreaCore::refreshEvent() {
    (void)refreshAddress(true);
    return refreshSelection();
}

// Only stores the text; the addresses follow at the next refreshEvent. Null counts as empty, which
// switches the replacement off.
kerr_t Widget_SettingPatchScrollAreaCore::setReplaceText(const char* address) {
    m_ReplaceText = QString::fromLatin1(address != nullptr ? address : "");
    return 0;
}

kerr_t Widget_SettingPatchScrollAreaCore::refreshSelection() {
    (void)setSelectedWidgetOffset(selectedWidget());
    // The focus is taken only while the enclosing view is the current one, so a refresh in the
    // background does not pull it away.
    if (m_ScrollArea != nullptr && isMyParentCurrentFocusedView()) m_ScrollArea->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t Widget_SettingPatchScrollAreaCore::setSelectedWidgetOffset(const UIWidgets::PAWidget* widget) {
    if (widget == nullptr || m_ScrollArea == nullptr) return 0;
    const int y = widget->y(), h = widget->height(), o = m_ScrollArea->offsetValue();
    // A plate from the offset down to three plate heights below it counts as in view, and the grid
    // stays still. Otherwise the plate is placed one height below the top: with h 53 and offset
    // 100, y 200 changes nothing, while y 300 sets the offset to 247. The first row goes to 0, as
    // y - h would be negative.
    if (y < o || y > o + 3 * h) m_ScrollArea->setOffsetValue(y == 0 ? 0 : y - h);
    return 0;
}

// Climbs through the parents to the nearest view and asks that one. The climb ends with false at
// the first parent that is neither a view nor a PAWidget.
bool Widget_SettingPatchScrollAreaCore::isMyParentCurrentFocusedView() const {
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        const OrvaneView* view = qobject_cast<const OrvaneView*>(w);
        if (view != nullptr) return view->isCurrentFocusedView();
        if (qobject_cast<UIWidgets::PAWidget*>(w) == nullptr) return false;
    }
    return false;
}

kerr_t Widget_SettingPatchScrollAreaCore::setDefaultFocus() {
    // Unlike refreshSelection, this reports to the caller when the focus could not be taken.
    if (m_ScrollArea == nullptr || !isMyParentCurrentFocusedView()) return kFail;
    m_ScrollArea->setFocus(Qt::OtherFocusReason);
    return 0;
}

// Adds the page as a second receiver; the core's own connection stays. Call it once per page,
// after the plates exist: Qt keeps duplicate connections, so a second call would run the page's
// slots twice for each signal.
kerr_t Widget_SettingPatchScrollAreaCore::setDelegate(UIWidgets::PAWidget* page) {
    if (page == nullptr) return kFail;
    for (Widget_AbstractPlate* p : m_Plates) {
        (void)connect(p, kPlateDelegateSignal, page, kPlateDelegateSlot);
        (void)connect(p, kPlateConfirmSignal, page, kPlateConfirmSlot);
    }
    return 0;
}

kerr_t Widget_SettingPatchScrollAreaCore::updateSignalIndicator() {
    for (Widget_AbstractPlate* p : m_Plates) (void)p->updateSignalIndicator();
    return 0;
}

bool Widget_SettingPatchScrollAreaCore::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    // With an empty replacement the placeholder stays in the address, where an ancestor can still
    // fill it.
    if (!m_ReplaceText.isEmpty() && address.contains(QLatin1String(kSelSelect)))
        address.replace(QLatin1String(kSelSelect), m_ReplaceText);
    // The ancestors see the address too.
    return false;
}

bool Widget_SettingPatchScrollAreaCore::eventFilter(QObject* watched, QEvent* event) {
    // Only moves the focus. The press then goes on to the base filter, so scrolling and dragging
    // still work.
    if (event->type() == QEvent::MouseButtonPress && m_ScrollArea != nullptr &&
        (watched == m_ScrollArea || watched == m_ScrollBar))
        m_ScrollArea->setFocus(Qt::OtherFocusReason);
    return PAWidget::eventFilter(watched, event);
}

void Widget_SettingPatchScrollAreaCore::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QLatin1String(kPatchGridBackground)));
}

void Widget_SettingPatchScrollAreaCore::showEvent(QShowEvent* event) {
    // Each show evaluates the addresses again and brings the selected plate into view.
    PAWidget::showEvent(event);
    (void)refreshEvent();
}

// Source plates.

Widget_SettingPatchScrollAreaPatchPlate::Widget_SettingPatchScrollAreaPatchPlate(UIWidgets::PAWidget* parent,
                                                                                 const _PlateWidgetInfo* info,
                                                                                 const char*, const char*)
    : Widget_SettingPatchScrollAreaCore(parent) {
    setObjectName(QStringLiteral("widget_SettingPatchScrollAreaPatchPlate"));
    // The grid is built here and not in the core's constructor, because constructPlateWidget is
    // virtual and a call from a base constructor would not reach this class's version.
    OrvaneWidgetFactory factory;
    (void)constructPatchWidget(factory, info);
}

kerr_t Widget_SettingPatchScrollAreaPatchPlate::constructPlateWidget(OrvaneWidgetFactory& factory,
                                                                     const _PlateWidgetInfo& info,
                                                                     unsigned int& cells) {
    if (info.groups == nullptr) return kFail;
    // Tags count plates and not cells: with start tag 10, a plate, a gap and a plate get tags 10
    // and 11 while they span three cells.
    unsigned int tag = info.startTag;
    for (uint32_t g = 0; g < info.groupCount; ++g) {
        const _PlateGroupInfo& group = info.groups[g];
        for (uint32_t i = 0; i < group.count; ++i) {
            if (group.category == kPatchGridGapCategory) {
                // A gap that starts a row leaves that row without a first plate.
                if (cells % kColumns == 0) forgetRowStart();
                ++cells;
                continue;
            }
            const PatchValue value(group.format, group.category, group.slot, group.sub, group.firstChannel + i);
            Widget_PatchPlate* plate = qobject_cast<Widget_PatchPlate*>(createPlate(factory, kPatchGridPatchPlateRow));
            if (plate == nullptr) return kFail;
            (void)plate->setPatchData(value.toData());
            QString parameter;
            unsigned int onValue = 0;
            // In a common-parameter grid the plates share one address and differ by on value, so
            // choosing one replaces another; the group of the page's own category writes 0.
            // Otherwise each plate has its own address, and its on value stays 0 until
            // updatePlateState supplies the source.
            if (info.isCommonParameter != 0) {
                parameter = QString::fromLatin1(info.parameterName != nullptr ? info.parameterName : "");
                onValue = group.category == info.category ? 0u : value.toData();
            } else {
                parameter = QString::fromStdString(PatchInfo(value.toData()).toString(0)) +
                            QLatin1String(kPatchGridSourceSuffix);
            }
            addPlate(plate, cells, tag++, parameter, onValue, group.enabled);
        }
    }
    finishCorners(cells);
    return 0;
}

// Gives every plate the same on value, in place of those set by addPlate. In a common-parameter
// grid the plates would then no longer differ. The cache is renewed after the value, so that it is
// drawn from the new one.
kerr_t Widget_SettingPatchScrollAreaPatchPlate::updatePlateState(unsigned int value) {
    m_PlateState = value;
    for (Widget_AbstractPlate* p : m_Plates) {
        (void)p->setStateValue(1, KVariant(value));
        (void)p->refreshCache();
    }
    return 0;
}

kerr_t Widget_SettingPatchScrollAreaPatchPlate::updatePlateAddress(const char* address) {
    // Set before the caches are renewed. When called through refresh, the scroll position is
    // worked out once more after the addresses have been evaluated.
    m_ReplaceText = QString::fromLatin1(address != nullptr ? address : "");
    for (Widget_AbstractPlate* p : m_Plates) (void)p->refreshCache();
    (void)setSelectedWidgetOffset(selectedWidget());
    return 0;
}

Widget_AbstractPlate* Widget_SettingPatchScrollAreaPatchPlate::selectedWidget() const {
    for (Widget_AbstractPlate* p : m_Plates) {
        // The cast needs no check, as this class adds nothing but patch plates to m_Plates.
        const Widget_PatchPlate* plate = static_cast<const Widget_PatchPlate*>(p);
        // A plate of category 0 is passed over even when it is on, so the search goes on to a
        // later plate. The first match in grid order wins.
        if (p->currentState() == 1 && plate->patch().getPatchValue().getCategory() != 0) return p;
    }
    return nullptr;
}

void Widget_SettingPatchScrollAreaPatchPlate::delegateModelValueChanged(UIWidgets::PAWidget* widget,
                                                                        unsigned int modelNo,
                                                                        const ModelFramework::IModelData&,
                                                                        bool& isConsumed) {
    refreshChangedPlate(widget, modelNo, false, isConsumed);
}

// Output ports.

Widget_SettingPatchScrollAreaPortPlate::Widget_SettingPatchScrollAreaPortPlate(UIWidgets::PAWidget* parent,
                                                                               const _PlateWidgetInfo* info,
                                                                               const char*, const char*)
    : Widget_SettingPatchScrollAreaCore(parent) {
    setObjectName(QStringLiteral("widget_SettingPatchScrollAreaPortPlate"));
    OrvaneWidgetFactory factory;
    (void)constructPatchWidget(factory, info);
}

kerr_t Widget_SettingPatchScrollAreaPortPlate::constructPlateWidget(OrvaneWidgetFactory& factory,
                                                                    const _PlateWidgetInfo& info,
                                                                    unsigned int& cells) {
    if (info.groups == nullptr) return kFail;
    unsigned int tag = info.startTag;
    for (uint32_t g = 0; g < info.groupCount; ++g) {
        const _PlateGroupInfo& group = info.groups[g];
        for (uint32_t i = 0; i < group.count; ++i) {
            // Here a gap is any group of the page's own category, not one with the fixed gap
            // category. It uses up a cell but no tag.
            if (group.category == info.category) {
                if (cells % kColumns == 0) forgetRowStart();
                ++cells;
                continue;
            }
            const OrvanePortInfo port((OrvanePortInfo::PortCategory)group.category, 0, group.firstChannel + i);
            Widget_PortPlate* plate = qobject_cast<Widget_PortPlate*>(createPlate(factory, kPatchGridPortPlateRow));
            if (plate == nullptr) return kFail;
            (void)plate->setPortInfo(port);
            // Each port has its own source parameter. The on value starts at 0, and
            // updatePlateState later sets the source that the plates assign.
            const QString parameter = QString::fromStdString(port.toString(0)) + QLatin1String(kPatchGridSourceSuffix);
            addPlate(plate, cells, tag++, parameter, 0, group.enabled);
            (void)plate->updateMeterAccessor();
        }
    }
    finishCorners(cells);
    return 0;
}

// Gives all ports the same source as their on value. The meter accessor comes last, after the
// state and the cache it belongs to.
kerr_t Widget_SettingPatchScrollAreaPortPlate::updatePlateState(unsigned int value) {
    m_PlateState = value;
    for (Widget_AbstractPlate* p : m_Plates) {
        (void)p->setStateValue(1, KVariant(value));
        (void)p->refreshCache();
        (void)p->updateMeterAccessor();
    }
    return 0;
}

kerr_t Widget_SettingPatchScrollAreaPortPlate::updatePlateAddress(const char* address) {
    m_ReplaceText = QString::fromLatin1(address != nullptr ? address : "");
    // Does not scroll by itself, unlike the patch version; refresh does that afterwards through
    // refreshSelection.
    for (Widget_AbstractPlate* p : m_Plates) (void)p->refreshCache();
    return 0;
}

// Several ports may take the same source, so more than one plate can be on; the first in grid
// order is the one scrolled to.
Widget_AbstractPlate* Widget_SettingPatchScrollAreaPortPlate::selectedWidget() const {
    for (Widget_AbstractPlate* p : m_Plates)
        if (p->currentState() == 1) return p;
    return nullptr;
}

void Widget_SettingPatchScrollAreaPortPlate::delegateModelValueChanged(UIWidgets::PAWidget* widget,
                                                                       unsigned int modelNo,
                                                                       const ModelFramework::IModelData&,
                                                                       bool& isConsumed) {
    // True selects port plates and has their meter accessor renewed as well.
    refreshChangedPlate(widget, modelNo, true, isConsumed);
}

}  // namespace ORVANE
