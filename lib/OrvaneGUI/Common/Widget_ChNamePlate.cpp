/*
 * Draws a channel's plate (background, colour bar, icon, category and name) into a cached pixmap
 * and blits that until something visible changes. setChInfo and attachModel bind the channel's
 * parameters to slots; changes come back through modelValueChanged, which marks the cache dirty,
 * and the next paintEvent redraws it through paintContents. TYPE_2 plates also carry a pan slider,
 * whose parameter, balance flag and visibility depend on the channel category and, for some
 * categories, on its relation parameter. Two text keys record what the cached picture was drawn
 * from, so that a refresh can be skipped when nothing differs.
 */
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"

#include <string.h>

#include <QPainter>

#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

// One row for each type value 0 to 4, indexed by the PROFILE_ enumerators, so a new column has to
// go into all rows at the enumerator's position. The last two rows are equal; those types differ
// in code, not in measures.
const int Widget_ChNamePlate::profiles[5][PROFILE_NUM] = {
    {78, 53, 7, 42, 7, 4, 0, 0, 19, 4, 14, 20, 18},
    {88, 76, 0, 66, 6, 19, 40, 0, 39, 8, 20, 21, 22},
    {95, 88, 0, 78, 6, 30, 40, 20, 50, 8, 20, 21, 22},
    {88, 100, 0, 79, 6, 30, 40, 10, 50, 8, 20, 21, 22},
    {88, 100, 0, 79, 6, 30, 40, 10, 50, 8, 20, 21, 22},
};

const char* const Widget_ChNamePlate::pMonitorName = "MONITOR";
const char* const Widget_ChNamePlate::pMonitorColor = "Purple";
const char* const Widget_ChNamePlate::pMonitorIcon = "Blank";
const char* const Widget_ChNamePlate::pMasterName = "Main";
const char* const Widget_ChNamePlate::pMasterColor = "red";
const char* const Widget_ChNamePlate::pMasterIcon = "Blank";

namespace {
const int kCatMonitor = OrvaneChInfo::CH_CAT_MONITOR;
// The undefined category stands for the master here: such a channel gets the pMaster texts
// wherever no parameter is bound.
const int kCatMaster = OrvaneChInfo::CH_CAT_UNDEFINED;

QString pathWith(const std::string& base, const char* tail) { return QString::fromStdString(base) + QLatin1String(tail); }
}  // namespace

// An unknown type takes the measures of row 0, the same fallback as in profile(), so the widget
// size, the cache and the drawing agree.
QSize Widget_ChNamePlate::plateSize(Type type) {
    const int t = (type >= 0 && type <= 4) ? type : 0;
    return QSize(profiles[t][PROFILE_WIDTH], profiles[t][PROFILE_HEIGHT]);
}

UIWidgets::PAButton::ButtonType Widget_ChNamePlate::getButtonType(Type type) {
    // A Push plate registers a single state image in the constructor, a toggling one registers
    // two, so this choice and the addState calls there belong together.
    return (type == TYPE_1 || type > TYPE_4) ? Push : ToggleOnRelease;
}

Widget_ChNamePlate::Widget_ChNamePlate(QWidget* parent, const OrvaneChInfo& channel, Type type,
                                       unsigned roundedCorner, BackgroundType background, bool jumpMark,
                                       const char* imagePath, int scrollWaitTime)
    : PAButton(parent, getButtonType(type), QString(), scrollWaitTime),
      m_Channel(channel),
      m_Type(type),
      m_RoundedCorner(roundedCorner),
      m_Background(background),
      m_JumpMark(jumpMark),
      m_ImagePath(imagePath != nullptr ? QByteArray(imagePath) : QByteArray()) {
    (void)setSize();
    // The cache is optional: if the allocation fails or yields a null pixmap, m_Cache stays null
    // and paintEvent draws directly each time. Code that touches m_Cache has to allow for null.
    m_Cache = new (std::nothrow) QPixmap(plateSize(type));
    if (m_Cache != nullptr && m_Cache->isNull()) {
        delete m_Cache;
        m_Cache = nullptr;
    }
    // The slider must exist before setChInfo runs, because attachModel binds the pan parameter
    // only when m_Pan is set.
    if (type == TYPE_2) (void)createPanWidget();
    (void)setChInfo(channel);
    const QString prefix = QString::fromUtf8(m_ImagePath) + suffix();
    if (buttonType() == Push) {
        (void)addState(KVariant(0), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                       getImageName(prefix + QLatin1String("_on")), nullptr);
    } else {
        (void)addState(KVariant(0), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                       getImageName(prefix + QLatin1String("_off")), nullptr);
        (void)addState(KVariant(1), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                       getImageName(prefix + QLatin1String("_on")), nullptr);
    }
}

Widget_ChNamePlate::~Widget_ChNamePlate() { delete m_Cache; }

// Refused because the kind follows from the plate type, and the state images were registered for
// that kind at construction.
kerr_t Widget_ChNamePlate::setButtonType(ButtonType) { return KERR_FAIL; }

const int* Widget_ChNamePlate::profile() const { return profiles[(m_Type >= 0 && m_Type <= 4) ? m_Type : 0]; }

QString Widget_ChNamePlate::suffix() const {
    return m_Background == BACKGROUND_POPUP ? QStringLiteral("_popup") : QStringLiteral("_main");
}

// Keeps the UTF-8 bytes for as long as the plate keeps its list and returns a pointer into them,
// so callers can hand over names built from temporaries. The bytes sit on the heap behind
// QByteArray, so earlier pointers survive growth of the list; removing or editing an entry would
// break them. A repeated name reuses its entry.
const char* Widget_ChNamePlate::getImageName(const QString& name) {
    const QByteArray bytes = name.toUtf8();
    for (const QByteArray& kept : m_ImageNames)
        if (kept == bytes) return kept.constData();
    m_ImageNames.push_back(bytes);
    return m_ImageNames.back().constData();
}

kerr_t Widget_ChNamePlate::setSize() {
    resize(plateSize(m_Type));
    return 0;
}

// The one way to make a change visible when the cached picture is out of date. update() alone
// would only blit the old pixmap again, and pictures held for other corner masks would be just as
// stale, so they are dropped too.
void Widget_ChNamePlate::markAndRepaint() {
    m_CacheDirty = true;
    m_OtherCorners.drop();
    update();
}

// attachModel goes first because setPanWidget reads the relation through the slot bound there.
// Setting m_LastState to -1 makes the next notice of slot 0 count as a change even if the new
// channel has the same state, 0 or 1, as the old one.
kerr_t Widget_ChNamePlate::setChInfo(const OrvaneChInfo& channel) {
    m_Channel = channel;
    (void)attachModel();
    (void)setPanWidget();
    m_LastState = -1;
    markAndRepaint();
    return 0;
}

bool Widget_ChNamePlate::relationBound() const { return modelData(SLOT_RELATION) != nullptr; }

// Uses the remembered wish and not isVisible(), which is also false while the plate itself is
// hidden.
bool Widget_ChNamePlate::panShown() const { return m_Pan != nullptr && m_PanVisible; }

kerr_t Widget_ChNamePlate::setPanEnabled(bool on) {
    if (m_Pan == nullptr) return KERR_FAIL;
    m_PanVisible = on;
    m_Pan->setVisible(on);
    return 0;
}

// Chooses the slider's parameter by category and binds the label slots. It can be run repeatedly
// and has to be when the relation changes, since an aux channel then moves between its ToStereo
// pan and its output balance. Plates other than TYPE_2 bind only the label slots.
kerr_t Widget_ChNamePlate::attachModel() {
    const std::string c = m_Channel.toString(0);
    const int cat = m_Channel.getCategory();
    QString pan, relation;
    const QString toStereo = pathWith(c, "/ToStereo:0/Pan:0");
    const QString balance = pathWith(c, "/Output:0/Balance:0");
    // A range test on the enumerators: it relies on the categories from input to effect return
    // being adjacent, so a new one placed between them would get the ToStereo pan as well.
    if (cat >= OrvaneChInfo::CH_CAT_INPUT && cat <= OrvaneChInfo::CH_CAT_FX_RTN) {
        pan = toStereo;
    } else if (cat == OrvaneChInfo::CH_CAT_AUX_EXT || cat == OrvaneChInfo::CH_CAT_STEREO ||
               cat == OrvaneChInfo::CH_CAT_MATRIX) {
        pan = balance;
    } else if (cat == OrvaneChInfo::CH_CAT_AUX) {
        // The send's stereo relation picks pan or balance.
        ModelFramework::TempModelData rel;
        // Read through a temporary because the relation slot is bound only further down and may
        // still belong to the previous channel. A failed or invalid read counts as not stereo and
        // picks the pan.
        const bool stereo = modelData(rel, pathWith(c, "/Signal:0/Relation:0")) >= 0 && rel.isValid() &&
                            rel.value(false, nullptr, nullptr).toUInt32() != 0;
        pan = stereo ? balance : toStereo;
    }
    if (cat == OrvaneChInfo::CH_CAT_AUX || cat == OrvaneChInfo::CH_CAT_MATRIX)
        relation = pathWith(c, "/Signal:0/Relation:0");

    if (m_Type == TYPE_2 && !pan.isEmpty() && m_Pan != nullptr) {
        m_Pan->setParameterName(pan, 0, true);
        if (!relation.isEmpty()) {
            setParameterName(relation, SLOT_RELATION, false);
            // A matrix shows the slider only while its relation is nonzero; an aux shows it either
            // way. applyRelationVisibility holds the same rule and has to be changed along with
            // this one.
            if (ModelFramework::IModelData* d = modelData(SLOT_RELATION)) {
                if (cat == OrvaneChInfo::CH_CAT_MATRIX)
                    (void)visiblePanWidget(*d);
                else
                    (void)setPanEnabled(cat == OrvaneChInfo::CH_CAT_AUX);
            }
        } else {
            setParameterName(QString(""), SLOT_RELATION, false);
            (void)setPanEnabled(true);
        }
    } else if (m_Pan != nullptr) {
        (void)setPanEnabled(false);
    }
    setParameterName(pathWith(c, "/Label:0/Category:0"), SLOT_CATEGORY, false);
    setParameterName(pathWith(c, "/Label:0/Name:0"), SLOT_NAME, false);
    setParameterName(pathWith(c, "/Label:0/Color:0"), SLOT_COLOR, false);
    setParameterName(pathWith(c, "/Label:0/Icon:0"), SLOT_ICON, true);
    return 0;
}

namespace {
QString textOf(const KVariant& v) {
    const char* text = v.toString();
    return QString::fromUtf8(text != nullptr ? text : "");
}
KVariant textVariant(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The size counts the terminating zero: "Main" is passed with 5 bytes.
    return KVariant(bytes.constData(), (unsigned)bytes.size() + 1);
}
KVariant textVariant(const char* text) { return KVariant(text, (unsigned)strlen(text) + 1); }
}  // namespace

QString Widget_ChNamePlate::slotText(unsigned slot) const {
    ModelFramework::IModelData* d = modelData(slot);
    if (d == nullptr) return QString();
    return textOf(d->value(false, nullptr, nullptr));
}


// A bound slot wins even when its text is empty; the fixed monitor and master names serve only
// when no parameter is bound. getColor and getIcon follow the same order.
KVariant Widget_ChNamePlate::getName() const {
    if (modelData(SLOT_NAME) != nullptr) return textVariant(slotText(SLOT_NAME));
    if (m_Channel.getCategory() == kCatMonitor) return textVariant(pMonitorName);
    if (m_Channel.getCategory() == kCatMaster) return textVariant(pMasterName);
    return textVariant("");
}

KVariant Widget_ChNamePlate::getColor() const {
    if (modelData(SLOT_COLOR) != nullptr) return textVariant(slotText(SLOT_COLOR));
    if (m_Channel.getCategory() == kCatMonitor) return textVariant(pMonitorColor);
    if (m_Channel.getCategory() == kCatMaster) return textVariant(pMasterColor);
    return textVariant("");
}

KVariant Widget_ChNamePlate::getIcon() const {
    if (modelData(SLOT_ICON) != nullptr) return textVariant(slotText(SLOT_ICON));
    if (m_Channel.getCategory() == kCatMonitor) return textVariant(pMonitorIcon);
    if (m_Channel.getCategory() == kCatMaster) return textVariant(pMasterIcon);
    return textVariant("");
}

// The colour must stand out from the background image of the moment: TYPE_0 is light while off or
// pressed, types 3 and 4 only while pressed. It is taken at paint time, so a press or a state
// change needs a cache redraw, not just an update.
QColor Widget_ChNamePlate::getTextColor() const {
    static const QColor kLight("#dfdfdf"), kDark("#1c1c1c"), kGrey("#808080");
    switch (m_Type) {
    case TYPE_3:
    case TYPE_4: return isHandled() ? kLight : kDark;
    case TYPE_0: return (isHandled() || currentState() <= 0) ? kLight : kDark;
    case TYPE_2: {
        const int cat = m_Channel.getCategory();
        return (cat == kCatMonitor || cat == kCatMaster) ? kGrey : kDark;
    }
    default: return kDark;
    }
}

bool Widget_ChNamePlate::isStereoCh() const { return relationBound() && modelValueUInt(SLOT_RELATION) != 0; }

kerr_t Widget_ChNamePlate::visiblePanWidget(const ModelFramework::IModelData& data) {
    return setPanEnabled(data.value(false, nullptr, nullptr).toUInt32() != 0);
}

void Widget_ChNamePlate::applyRelationVisibility() {
    const int cat = m_Channel.getCategory();
    if (cat == OrvaneChInfo::CH_CAT_MATRIX) {
        if (ModelFramework::IModelData* d = modelData(SLOT_RELATION)) (void)visiblePanWidget(*d);
    } else {
        (void)setPanEnabled(cat == OrvaneChInfo::CH_CAT_AUX);
    }
}

kerr_t Widget_ChNamePlate::setPanBalanceVisible() {
    if (relationBound()) applyRelationVisibility();
    return 0;
}

// Sets the slider's balance flag to match the channel. Stereo inputs, effect returns, external aux
// and stereo count as balance without a look at the relation; aux and matrix do so only when the
// relation is bound and nonzero; the rest stay pan.
kerr_t Widget_ChNamePlate::setPanWidget() {
    if (m_Pan == nullptr) return 0;
    const int cat = m_Channel.getCategory();
    bool balance = false;
    if (cat == OrvaneChInfo::CH_CAT_STIN || cat == OrvaneChInfo::CH_CAT_FX_RTN ||
        cat == OrvaneChInfo::CH_CAT_AUX_EXT || cat == OrvaneChInfo::CH_CAT_STEREO)
        balance = true;
    else if (cat == OrvaneChInfo::CH_CAT_AUX || cat == OrvaneChInfo::CH_CAT_MATRIX)
        balance = relationBound() && modelValueUInt(SLOT_RELATION) != 0;
    m_Pan->balance = balance;
    if (balance) m_Pan->update();
    return 0;
}

// Hides QWidget's non-virtual function of the same name. TYPE_2 reports real keyboard focus, of
// the slider if it is shown and else of the plate; other types just report the jump mark. The
// qualified calls are needed to reach Qt's own version.
bool Widget_ChNamePlate::hasFocus() const {
    if (m_Type != TYPE_2) return m_JumpMark;
    if (panShown()) return m_Pan->QWidget::hasFocus();
    return QWidget::hasFocus();
}

kerr_t Widget_ChNamePlate::setFocus() {
    if (m_Type != TYPE_2) return 0;
    if (panShown())
        m_Pan->QWidget::setFocus(Qt::OtherFocusReason);
    else
        QWidget::setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t Widget_ChNamePlate::refreshConditions() {
    // Taken before the visibility changes, because hiding a focused slider makes it lose the
    // focus. setFocus then gives it to whichever of slider and plate now qualifies.
    const bool focused = hasFocus();
    (void)setPanBalanceVisible();
    (void)setPanWidget();
    if (focused && m_Type == TYPE_2) (void)setFocus();
    return 0;
}

kerr_t Widget_ChNamePlate::refreshCache() {
    markAndRepaint();
    return 0;
}

// A new member that paintContents reads must be added here, or the refresh checks will take an
// outdated picture for a current one. The separator keeps neighbouring numbers apart: without it 1
// and 12 would read the same as 11 and 2.
QString Widget_ChNamePlate::localKey() const {
    // What paintContents reads of the plate itself.
    const QChar sep(0x1f);
    return QString::number((int)isHandled()) + sep + QString::number((int)isEnabled()) + sep +
           QString::number((int)m_JumpMark) + sep + QString::number(m_RoundedCorner) + sep +
           QString::number((int)m_Type) + sep + QString::number((int)m_LRBundle) + sep +
           QString::number(m_Channel.toData()) + sep + QString::number(width()) + sep + QString::number(height());
}

QString Widget_ChNamePlate::drawnKey() const {
    // The local key and the parameters; the elision follows the name.
    const QChar sep(0x1f);
    return localKey() + sep + QString::number(currentState()) + sep + nameText() + sep + textOf(getColor()) + sep +
           textOf(getIcon());
}

// Compares full keys and returns 1 if a redraw was ordered, 0 if the picture still holds. An empty
// m_DrawnKey means that the cache was never painted. The heard-while-hidden note can be cleared at
// once, since the comparison reads the current values itself.
int Widget_ChNamePlate::refreshCacheIfDrawnChanged() {
    forgetHeardWhileHidden();
    if (m_Cache == nullptr || m_CacheDirty || m_DrawnKey.isEmpty() || drawnKey() != m_DrawnKey) {
        markAndRepaint();
        return 1;
    }
    return 0;
}

// The cheap test for a plate that comes back into view: if nothing was heard meanwhile and the
// plate's own members are unchanged, the name, colour and icon need not be read. Otherwise the
// full comparison decides.
int Widget_ChNamePlate::refreshCacheAfterHiding() {
    if (m_Cache != nullptr && !m_CacheDirty && !heardWhileHidden() && !m_DrawnKey.isEmpty() &&
        localKey() == m_DrawnLocalKey)
        return 0;
    return refreshCacheIfDrawnChanged();
}

kerr_t Widget_ChNamePlate::setRoundedCorner(unsigned corners) {
    m_RoundedCorner = corners;
    markAndRepaint();
    return 0;
}

// Changes the corners without ordering a full redraw. The old mask is passed along, so
// m_RoundedCorner may be overwritten only after the call. Without a cache, or with an unchanged
// mask, it takes the ordinary route, which does redraw.
kerr_t Widget_ChNamePlate::changeCachedCorners(unsigned corners) {
    if (m_Cache == nullptr || corners == m_RoundedCorner) return setRoundedCorner(corners);
    m_OtherCorners.change(*m_Cache, m_CacheDirty, m_RoundedCorner, corners);
    m_RoundedCorner = corners;
    update();
    return 0;
}

kerr_t Widget_ChNamePlate::setJumpMark(bool on) {
    if (on == m_JumpMark) return 0;
    m_JumpMark = on;
    markAndRepaint();
    return 0;
}

// Only stores the mode and orders no repaint. The flag is part of localKey, so the next
// refreshCacheIfDrawnChanged notices it and redraws the category text.
kerr_t Widget_ChNamePlate::setLRBundleMode(bool on) {
    m_LRBundle = on;
    return 0;
}

kerr_t Widget_ChNamePlate::createPanWidget() {
    const QString prefix = QString::fromUtf8(m_ImagePath);
    OrvaneWidgetFactory::SliderData data = {};
    UIWidgets::PASlider2Data& s = data.slider;
    s.orientation = Qt::Horizontal;
    s.bar = {KVariant(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, getImageName(prefix + "_pan_fg")};
    s.background = {KVariant(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, getImageName(prefix + "_pan_bg")};
    s.knobWidth = 20;
    s.knobHeight = 14;
    s.scrollWaitTime = 0;
    s.fineAdjust = true;
    s.dragRatio = 1.0f;
    s.knob = {KVariant(), 0, "white", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#308000",
              "#308000"};
    s.useModel = true;
    s.text = "";
    s.textAlignment = Qt::AlignCenter;
    s.knobEnable = true;
    s.sliderKind = 1;
    data.focusType = 4;
    data.nominalMark = true;
    OrvaneWidgetFactory factory;
    UIWidgets::PAWidget* w = factory.createSlider2(this, &data);
    if (w == nullptr) return KERR_FAIL;
    w->setObjectName(QStringLiteral("PAN"));
    w->setGeometry(0, 0, 95, 29);
    // The factory returns the general widget type; the lookup by name yields the slider type and
    // gives null if the child is of another class, in which case the plate goes on without a
    // slider.
    m_Pan = findChild<Widget_Slider*>(QStringLiteral("PAN"), Qt::FindDirectChildrenOnly);
    if (m_Pan == nullptr) return KERR_FAIL;
    connect(m_Pan, &UIWidgets::PAWidget::delegateFocusEvent, this, &Widget_ChNamePlate::panFocusEvent);
    return 0;
}

// The plate shows the mark for the slider's focus as well as its own. When focus moves from plate
// to slider, Qt delivers the focus-out first, so the mark is cleared and then set again.
void Widget_ChNamePlate::panFocusEvent(UIWidgets::PAWidget*, QFocusEvent& event, bool&) {
    if (m_Type != TYPE_2) return;
    m_JumpMark = event.gotFocus();
    markAndRepaint();
}

void Widget_ChNamePlate::focusInEvent(QFocusEvent* e) {
    PAButton::focusInEvent(e);
    if (m_Type != TYPE_2) return;
    m_JumpMark = true;
    markAndRepaint();
}

void Widget_ChNamePlate::focusOutEvent(QFocusEvent* e) {
    PAButton::focusOutEvent(e);
    if (m_Type != TYPE_2) return;
    m_JumpMark = false;
    markAndRepaint();
}

// Marking before the base call is enough: update() only schedules the paint, which runs later and
// sees the new pressed state. The same holds for release and cancel.
kerr_t Widget_ChNamePlate::pressedEvent(unsigned source) {
    markAndRepaint();
    return PAButton::pressedEvent(source);
}

kerr_t Widget_ChNamePlate::releasedEvent(unsigned source) {
    markAndRepaint();
    return PAButton::releasedEvent(source);
}

kerr_t Widget_ChNamePlate::cancelledEvent() {
    markAndRepaint();
    return PAButton::cancelledEvent();
}

kerr_t Widget_ChNamePlate::modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) {
    // A new relation can change the slider's parameter, visibility and balance flag, so all three
    // are redone before the repaint.
    if (slot == SLOT_RELATION) {
        (void)attachModel();
        (void)refreshConditions();
    } else if (slot == 0 && currentState() == m_LastState) {
        // The picture already shows this state, as drawBackgroud recorded it, so the redraw is
        // saved.
        return 0;
    }
    markAndRepaint();
    return 0;
}

// Binds again on each show, since an aux channel's slider parameter depends on the relation's
// value at the moment attachModel ran.
void Widget_ChNamePlate::showEvent(QShowEvent* e) {
    PAButton::showEvent(e);
    (void)attachModel();
    if (relationBound()) applyRelationVisibility();
    (void)setPanWidget();
}

void Widget_ChNamePlate::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_Cache == nullptr) {
        paintContents(painter);
        return;
    }
    if (m_CacheDirty) {
        // The old picture has to be wiped first, or translucent parts would build up over earlier
        // paints.
        m_Cache->fill(Qt::transparent);
        QPainter cachePainter(m_Cache);
        paintContents(cachePainter);
        // The painter has to be finished before the pixmap is modified below. The keys are taken
        // after the drawing, so they describe this picture.
        cachePainter.end();
        m_CacheDirty = false;
        dropAlphaWhereOpaque(*m_Cache);
        m_DrawnKey = drawnKey();
        m_DrawnLocalKey = localKey();
        forgetHeardWhileHidden();
    }
    DrawHelper::drawPixmap(painter, QPoint(0, 0), *m_Cache);
}

// The order matters. The pressed shade lies under the bar, icon and texts, while the disabled
// shade covers them too, and the frame stays unshaded on top. Black at 0.3 leaves 70 percent: a
// background value of 200 becomes 140 when pressed or disabled, and 98 when both apply.
void Widget_ChNamePlate::paintContents(QPainter& painter) {
    ++m_ContentPaints;
    const QRect all(QPoint(0, 0), plateSize(m_Type));
    drawBackgroud(painter);
    if (isHandled()) {
        painter.save();
        painter.setOpacity(0.3);
        DrawHelper::fillRect(painter, all, Qt::black);
        painter.restore();
    }
    drawColorBar(painter);
    drawIcon(painter);
    drawCategory(painter);
    drawName(painter);
    drawJumpMark(painter);
    if (!isEnabled()) {
        painter.save();
        painter.setOpacity(0.3);
        DrawHelper::fillRect(painter, all, Qt::black);
        painter.restore();
    }
    drawFrame(painter);
}

// A negative state is drawn as state 0, and a state without a registered image gives a dummy
// rectangle. The clamped value goes into m_LastState, which modelValueChanged compares against.
void Widget_ChNamePlate::drawBackgroud(QPainter& painter) {
    int s = currentState();
    if (s < 0) s = 0;
    if ((size_t)s >= states().size()) {
        DrawHelper::drawDummyRect(painter, QRect(QPoint(0, 0), plateSize(m_Type)));
    } else {
        const char* image = states()[(size_t)s].info.info().background;
        if (image != nullptr) DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromUtf8(image));
        if (m_Type == TYPE_4)
            DrawHelper::drawImage(painter, QPoint(0, 13), QString::fromUtf8(m_ImagePath) + QLatin1String("_omni"));
    }
    m_LastState = s;
}

// The master takes its fixed colour even if a colour parameter is bound. Names are lower-cased to
// match the image files, so "Purple" ends in _color_purple; an empty name gives gray.
QString Widget_ChNamePlate::colorBarImage() const {
    const int cat = m_Channel.getCategory();
    if (cat == OrvaneChInfo::CH_CAT_NONE && m_Type == TYPE_0) return QString();
    QString colour;
    if (cat == kCatMaster) {
        colour = QLatin1String(pMasterColor);
    } else {
        colour = textOf(getColor());
    }
    if (colour.isEmpty()) colour = QStringLiteral("Gray");
    return QString::fromUtf8(m_ImagePath) + QLatin1String("_color_") + colour.toLower();
}

void Widget_ChNamePlate::drawColorBar(QPainter& painter) {
    const QString image = colorBarImage();
    if (image.isEmpty()) return;
    const int* p = profile();
    int y = p[PROFILE_COLOR_BAR_Y];
    // On these two types the bar moves when the plate is switched on, so the profile's height
    // holds only for state 0.
    if ((m_Type == TYPE_3 || m_Type == TYPE_4) && currentState() != 0) y = 90;
    DrawHelper::drawImage(painter, QPoint(p[PROFILE_COLOR_BAR_X], y), image);
}

void Widget_ChNamePlate::drawIcon(QPainter& painter) {
    if (m_Type == TYPE_0) return;
    QColor colour;
    (void)OrvaneGUIHelper::getChColor(colour, textOf(getColor()), OrvaneGUIHelper::CH_COLOR_PALE);
    QPixmap icon;
    if (OrvaneGUIHelper::getColoredChIcon(icon, textOf(getIcon()), OrvaneGUIHelper::CH_ICON_NORMAL, colour) < 0)
        return;
    const int* p = profile();
    drawPixmap(painter, QRect(QPoint(p[PROFILE_ICON_X], p[PROFILE_ICON_Y]), icon.size()), icon);
}

QString Widget_ChNamePlate::categoryText() const {
    const int cat = m_Channel.getCategory();
    if (cat == OrvaneChInfo::CH_CAT_NONE || cat == kCatMaster) return QString();
    return QString::fromStdString(m_Channel.toString(m_LRBundle ? 6 : 5));
}

void Widget_ChNamePlate::drawCategory(QPainter& painter) {
    const QString text = categoryText();
    if (text.isEmpty()) return;
    const int* p = profile();
    const QRect row(p[PROFILE_TEXT_MARGIN], p[PROFILE_CATEGORY_TOP], width() - 2 * p[PROFILE_TEXT_MARGIN],
                    p[PROFILE_CATEGORY_HEIGHT] + 4);
    (void)DrawHelper::drawText(painter, row, text, (unsigned)p[PROFILE_CATEGORY_FONT], getTextColor(),
                               Qt::AlignLeft | Qt::AlignVCenter);
}

QString Widget_ChNamePlate::nameText() const {
    if (m_Channel.getCategory() == OrvaneChInfo::CH_CAT_NONE)
        return m_Type == TYPE_0 ? QStringLiteral("None") : QString();
    return textOf(getName());
}

// The right side gives up one pixel more than the left: a width of 78 with a margin of 4 would
// leave 69, not 70. drawnName elides to this width and drawName draws in it, so the two always fit
// each other.
QRect Widget_ChNamePlate::nameRect() const {
    const int* p = profile();
    const int margin = p[PROFILE_TEXT_MARGIN];
    const int w = plateSize(m_Type).width();
    return QRect(margin, p[PROFILE_NAME_TOP], (w - 1 - margin) - margin, p[PROFILE_NAME_HEIGHT] + 4);
}

// A name that fits is centred; a shortened one starts at the top left, so its beginning stays in
// place. Whether it was shortened is told by comparing the texts. alignment may be null.
QString Widget_ChNamePlate::drawnName(unsigned* alignment) const {
    const QString text = nameText();
    const QRect row = nameRect();
    const unsigned font = (unsigned)profile()[PROFILE_NAME_FONT];
    const QString shown = DrawHelper::elidedText(text, font, row.width(), QStringLiteral(".."));
    if (alignment != nullptr)
        *alignment = shown == text ? (unsigned)Qt::AlignCenter : (unsigned)(Qt::AlignLeft | Qt::AlignTop);
    return shown;
}

void Widget_ChNamePlate::drawName(QPainter& painter) {
    unsigned alignment = 0;
    const QString shown = drawnName(&alignment);
    if (shown.isEmpty()) return;
    (void)DrawHelper::drawText(painter, nameRect(), shown, (unsigned)profile()[PROFILE_NAME_FONT], getTextColor(),
                               alignment);
}

void Widget_ChNamePlate::drawJumpMark(QPainter& painter) {
    if (m_Type != TYPE_2 || !m_JumpMark) return;
    DrawHelper::drawImage(painter, QPoint(68, 60),
                          isHandled() ? QStringLiteral(":/Common/Button/bt_jump_off_handled")
                                      : QStringLiteral(":/Common/Button/bt_jump_off"));
}

// m_RoundedCorner is a bit mask. The frame image has the size of the whole plate, and each set bit
// copies the matching quarter to the same position, so corners can be rounded one by one. With no
// bit set or no image, nothing is drawn.
void Widget_ChNamePlate::drawFrame(QPainter& painter) {
    if (m_RoundedCorner == 0) return;
    QString name = QString::fromUtf8(m_ImagePath) + suffix();
    if (m_Type == TYPE_3 || m_Type == TYPE_4) name += currentState() != 0 ? QLatin1String("_on") : QLatin1String("_off");
    name += QLatin1String("_frame_round");
    QPixmap scratch;
    const QPixmap* image = UIWidgets::StyleCollection::getInstance().getImage(scratch, name);
    if (image == nullptr || image->isNull()) return;
    const QSize size = plateSize(m_Type);
    const int hw = size.width() / 2, hh = size.height() / 2;
    const struct {
        unsigned bit;
        QRect part;
    } kParts[4] = {{CORNER_TOP_LEFT, QRect(0, 0, hw, hh)},
                   {CORNER_TOP_RIGHT, QRect(hw, 0, hw, hh)},
                   {CORNER_BOTTOM_LEFT, QRect(0, hh, hw, hh)},
                   {CORNER_BOTTOM_RIGHT, QRect(hw, hh, hw, hh)}};
    for (const auto& part : kParts)
        if ((m_RoundedCorner & part.bit) != 0) DrawHelper::drawPixmap(painter, part.part, *image, part.part);
}

void Widget_ChNamePlate::drawPixmap(QPainter& painter, const QRect& rect, const QPixmap& pixmap) {
    if (pixmap.isNull()) return;
    DrawHelper::drawPixmap(painter, rect, pixmap);
}

}  // namespace ORVANE
