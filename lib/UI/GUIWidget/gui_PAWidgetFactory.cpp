/*
 * Turns static tables of rows into live widgets under a given parent. Table building runs through
 * the three-argument create, which walks rows in order: createWidget picks a creator by type, the
 * creator casts the untyped record to its own struct and applies it, then create sets the
 * properties common to all types. A row's child table is built by recursion with the new widget as
 * parent, and only afterwards is a scroll area given its content. Nothing is kept between calls,
 * so results travel through return values and the lastCreated pointer.
 */
#include "UI/GUIWidget/gui_PAWidgetFactory.h"

#include <new>

#include <QHBoxLayout>
#include <QLabel>

#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAContainer.h"
#include "UI/GUIWidget/gui_PADial.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PALineEdit.h"
#include "UI/GUIWidget/gui_PAList.h"
#include "UI/GUIWidget/gui_PAMeter.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "klib/klib_cfg.h"

namespace UIWidgets {

namespace {
// A single high bit, so ORing it into a running result keeps an earlier failure while later rows
// go on.
constexpr kerr_t kErr = (kerr_t)0x80000000;
constexpr int kMissingWidgetLine = 89;

// Null becomes a null QString, which lets table columns stay empty. Each byte becomes one
// character, so a two-byte UTF-8 letter in a table would show as two characters.
QString ascii(const char* s) { return s != nullptr ? QString::fromLatin1(s) : QString(); }
// A null name gives an invalid QColor, not black.
QColor colourOf(const char* name) { return name != nullptr ? QColor(QString::fromLatin1(name)) : QColor(); }
PaintStateInfo::ImageType imageType(uint32_t t) { return (PaintStateInfo::ImageType)t; }
}  // namespace

// Recursion for child tables uses the three-argument overload, so an override of this one sees the
// outermost table only.
kerr_t PAWidgetFactory::create(QWidget* parent, const PAWidgetData* table) { return create(parent, table, nullptr); }

kerr_t PAWidgetFactory::create(QWidget* parent, const PAWidgetData* table, PAWidget** lastCreated) {
    if (parent == nullptr || table == nullptr) return kErr;
    kerr_t result = 0;
    // The table carries no count: without a closing PA_TYPE_NONE row the loop would read past the
    // array.
    for (const PAWidgetData* row = table; row->type != PA_TYPE_NONE; ++row) {
        // Null comes back for an unknown type as well as for a failed allocation.
        PAWidget* widget = createWidget(parent, (PAWidgetType)row->type, row->data);
        if (widget == nullptr) {
            (void)klib_cfg_dbgbrk("lib/UI/GUIWidget/gui_PAWidgetFactory", kMissingWidgetLine);
            // The result is left as it was, and lastCreated still names the sibling built before
            // this row.
            continue;
        }
        if (row->objectName != nullptr) widget->setObjectName(QString::fromLatin1(row->objectName));
        widget->setGeometry(QRect(row->x, row->y, row->width, row->height));
        // The position is the slot number: with only parameterName2 filled in, slot 2 is set and
        // slots 0 and 1 are not touched.
        const char* const names[3] = {row->parameterName0, row->parameterName1, row->parameterName2};
        for (unsigned slot = 0; slot < 3; ++slot)
            if (names[slot] != nullptr) widget->setParameterName(QString::fromLatin1(names[slot]), slot, true);
        // Unlike the object name, the tool tip and help id are set even when null, which makes
        // them empty.
        widget->setToolTip(ascii(row->toolTip));
        widget->setHelpId(ascii(row->helpId));
        widget->setTag(row->tag);
        widget->setClickable(row->clickable);
        widget->setDebuggable(false);
        if (row->children != nullptr) {
            // A separate local per row keeps the child level from overwriting this level's
            // lastCreated. It stays null when the child table builds nothing, and afterCreate then
            // does nothing.
            PAWidget* lastChild = nullptr;
            // A failed child table marks the result, but the widget and whatever children were
            // made stay, and the next sibling is still built. A scroll area in that case gets no
            // content.
            if (create(widget, row->children, &lastChild) != 0)
                result |= kErr;
            else if (row->type == PA_TYPE_SCROLL_AREA)
                result |= afterCreate(widget, PA_TYPE_SCROLL_AREA, lastChild);
        }
        // Written after the children, so it names a widget of this level: for rows A and B, where
        // B has child C, the caller ends up with B.
        if (lastCreated != nullptr) *lastCreated = widget;
    }
    return result;
}

// The record is passed on unchecked, so it must be the struct belonging to type; a mismatch would
// be read as the wrong layout.
PAWidget* PAWidgetFactory::createWidget(QWidget* parent, PAWidgetType type, const void* record) {
    switch (type) {
        case PA_TYPE_BASE: return createBase(parent, record);
        case PA_TYPE_LABEL: return createLabel(parent, record);
        case PA_TYPE_BUTTON: return createButton(parent, record);
        case PA_TYPE_CONTAINER: return createContainer(parent, record);
        case PA_TYPE_LINE_EDIT: return createLineEdit(parent, record);
        case PA_TYPE_DIAL: return createDial(parent, record);
        case PA_TYPE_SLIDER2: return createSlider2(parent, record);
        case PA_TYPE_METER: return createMeter(parent, record);
        case PA_TYPE_LIST: return createList(parent, record);
        case PA_TYPE_MENU: return createMenu(parent, record);
        case PA_TYPE_SCROLL_AREA: return createScrollArea(parent, record);
        default: return nullptr;
    }
}

// Needs the children built first, since the last one becomes the content: a child table of a label
// followed by a base hands over the base. A widget that is not a PAScrollArea gives the error
// value.
kerr_t PAWidgetFactory::afterCreate(PAWidget* widget, PAWidgetType type, PAWidget* lastChild) {
    if (type != PA_TYPE_SCROLL_AREA || lastChild == nullptr) return 0;
    PAScrollArea* area = qobject_cast<PAScrollArea*>(widget);
    return area != nullptr ? area->setContentWidget(lastChild) : kErr;
}

PAWidget* PAWidgetFactory::createBase(QWidget* parent, const void* record) {
    PABase* w = new (std::nothrow) PABase(parent);
    if (w == nullptr) return nullptr;
    const PABaseData* r = static_cast<const PABaseData*>(record);
    // Either way the widget gets one state; without a record it has value 0 and no image.
    if (r != nullptr)
        (void)w->addState(r->state.value, imageType(r->state.imageType), r->state.path);
    else
        (void)w->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr);
    return w;
}

void PAWidgetFactory::applyLabel(PALabel& label, const PALabelData* r) {
    // Without a record the label keeps what its constructor set, so createLabel need only check
    // the label itself.
    if (r == nullptr) return;
    (void)label.setUseModel(r->useModel);
    (void)label.setTitle(ascii(r->title));
    (void)label.setTitleFontId(r->fontId);
    (void)label.setAlignment(r->alignment);
    (void)label.setTitleColor(colourOf(r->textColor));
    (void)label.addState(r->background.value, imageType(r->background.imageType), r->background.path);
}

PAWidget* PAWidgetFactory::createLabel(QWidget* parent, const void* record) {
    PALabel* w = new (std::nothrow) PALabel(parent);
    if (w != nullptr) applyLabel(*w, static_cast<const PALabelData*>(record));
    return w;
}

PAWidget* PAWidgetFactory::createButton(QWidget* parent, const void* record) {
    // ToggleOnRelease is a starting value that the record's buttonType replaces; a button without
    // a record keeps it, with an empty title and no states added.
    PAButton* w = new (std::nothrow) PAButton(parent, PAButton::ToggleOnRelease, QString(), 0);
    const PAButtonData* r = static_cast<const PAButtonData*>(record);
    if (w == nullptr || r == nullptr) return w;
    (void)w->setUseModel(r->useModel);
    (void)w->setButtonType((PAButton::ButtonType)r->buttonType);
    w->setTitle(ascii(r->title));
    w->setTextAlignment(r->textAlignment);
    // Capped at the size of the states array: a count of 5 adds 2, a count of 0 adds none.
    const uint64_t n = r->stateCount < 2 ? r->stateCount : 2;
    for (uint64_t i = 0; i < n; ++i) {
        const ButtonStateData& s = r->states[i];
        (void)w->addState(s.value, s.fontId, s.textColor, s.icon, s.handledIcon, imageType(s.imageType), s.background,
                          s.handledBackground);
    }
    (void)w->setScrollWaitTime(r->scrollWaitTime);
    return w;
}

PAWidget* PAWidgetFactory::createContainer(QWidget* parent, const void* record) {
    PAContainer* w = new (std::nothrow) PAContainer(parent);
    const PAContainerData* r = static_cast<const PAContainerData*>(record);
    if (w != nullptr && r != nullptr) w->setLineWidth(r->lineWidth);
    return w;
}

PAWidget* PAWidgetFactory::createLineEdit(QWidget* parent, const void* record) {
    PALineEdit* w = new (std::nothrow) PALineEdit(parent);
    const PALineEditData* r = static_cast<const PALineEditData*>(record);
    if (w != nullptr && r != nullptr) {
        w->setUseModel(r->useModel);
        w->setAlignment((Qt::Alignment)r->alignment);
    }
    return w;
}

PAWidget* PAWidgetFactory::createDial(QWidget* parent, const void* record) {
    PADial* w = new (std::nothrow) PADial(parent);
    const PADialData* r = static_cast<const PADialData*>(record);
    if (w != nullptr && r != nullptr) w->setOperationMode((PADial::OperationMode)r->operationMode);
    return w;
}

// Accepts a null list, so callers can pass the result of a non-throwing new directly, and null
// goes back to create as a skipped row.
PAWidget* PAWidgetFactory::createListLike(PAList* list, const void* record, bool showLabels) {
    const PAListData* r = static_cast<const PAListData*>(record);
    if (list == nullptr || r == nullptr || r->items == nullptr) return list;
    const QFont font = StyleCollection::getInstance().getFont(r->fontId);
    for (uint64_t i = 0; i < r->itemCount; ++i) {
        QWidget* holder = new (std::nothrow) QWidget();
        // Items added so far remain, and the shorter list is still returned.
        if (holder == nullptr) break;
        // Label and layout are children of the holder, so deleting the holder frees both.
        QLabel* label = new QLabel(ascii(r->items[i].text), holder);
        label->setAlignment((Qt::Alignment)r->alignment);
        label->setFont(font);
        QHBoxLayout* layout = new QHBoxLayout(holder);
        layout->addWidget(label);
        // The holder is not on screen yet, so this only marks the label; it appears once the
        // holder does.
        if (showLabels) label->show();
        // Comes last, so the list receives a holder whose text, font and layout are already in
        // place.
        list->addItem(holder);
    }
    return list;
}

PAWidget* PAWidgetFactory::createList(QWidget* parent, const void* record) {
    return createListLike(new (std::nothrow) PAList(parent), record, true);
}

// Menus read the same PAListData record as lists.
PAWidget* PAWidgetFactory::createMenu(QWidget* parent, const void* record) {
    return createListLike(new (std::nothrow) PAMenu(parent), record, false);
}

// Sets scrolling behaviour only; the content cannot be attached here because the row's children do
// not exist yet.
PAWidget* PAWidgetFactory::createScrollArea(QWidget* parent, const void* record) {
    PAScrollArea* w = new (std::nothrow) PAScrollArea(parent);
    const PAScrollAreaData* r = static_cast<const PAScrollAreaData*>(record);
    if (w != nullptr && r != nullptr) {
        (void)w->setScrollType((Qt::Orientation)r->scrollType);
        (void)w->setGridSize(r->gridSize);
        (void)w->setAdjustDuration(r->adjustDuration);
    }
    return w;
}

void PAWidgetFactory::applyKnob(PASlider2& slider, const ButtonStateData& k) {
    slider.setStateKnob(k.fontId, k.textColor, k.icon, k.handledIcon, imageType(k.imageType), k.background,
                        k.handledBackground);
}

PAWidget* PAWidgetFactory::createSlider2(QWidget* parent, const void* record) {
    PASlider2* w = new (std::nothrow) PASlider2(parent, 0);
    const PASlider2Data* r = static_cast<const PASlider2Data*>(record);
    // One return serves both cases: null after a failed allocation, or a slider with constructor
    // defaults when there is no record.
    if (w == nullptr || r == nullptr) return w;
    w->setOrientation((Qt::Orientation)r->orientation);
    w->setStateBar(imageType(r->bar.imageType), r->bar.path);
    w->setStateBackground(imageType(r->background.imageType), r->background.path);
    w->setKnobSize(r->knobWidth, r->knobHeight);
    w->setScrollWaitTime(r->scrollWaitTime);
    w->setFineAdjust(r->fineAdjust);
    w->setDragRatio(r->dragRatio);
    applyKnob(*w, r->knob);
    w->setUseModel(r->useModel);
    w->setText(ascii(r->text));
    w->setTextAlignment(r->textAlignment);
    (void)w->setOpaquePaint(true);
    w->setKnobEnable(r->knobEnable);
    w->setSliderKind(r->sliderKind);
    return w;
}

// Takes loose values instead of a PAMeterData, so a caller with another record layout can use it.
// It sets no level table; createMeter does that itself afterwards.
void PAWidgetFactory::applyMeter(PAMeter& m, uint32_t orientation, bool reverse, uint32_t interval,
                                 uint32_t resolution, uint32_t barType, const char* barPath, uint32_t backgroundType,
                                 const char* backgroundPath) {
    m.setOrientation((Qt::Orientation)orientation);
    (void)m.setReverse(reverse);
    (void)m.setInterval(interval);
    (void)m.setResolution(resolution);
    (void)m.setStateBar(imageType(barType), barPath);
    (void)m.setBackground(imageType(backgroundType), backgroundPath);
    (void)m.setOpaquePaint(true);
}

PAWidget* PAWidgetFactory::createMeter(QWidget* parent, const void* record) {
    PAMeter* w = new (std::nothrow) PAMeter(parent);
    const PAMeterData* r = static_cast<const PAMeterData*>(record);
    if (w == nullptr || r == nullptr) return w;
    applyMeter(*w, r->orientation, r->reverse, r->interval, r->resolution, r->barImageType, r->barPath,
               r->backgroundImageType, r->backgroundPath);
    (void)w->setLevelTable(r->levelTable, r->levelTableCount);
    return w;
}

}  // namespace UIWidgets
