/*
 * Builds the page from two factory-made base widgets, fills one with channel buttons and the other
 * with DCA buttons, and hands each to its own scroll area. The chosen DCA is read from
 * SLOT_SELECTED_DCA and steers the rest: evaluateParameterAddress puts it into the channel
 * addresses, setContextMenuTitle into the menu text, and menuClearDCA acts on it. A change of that
 * slot asks for a refresh. Tags tie the parts together, since a channel button's title and address
 * are both worked out from its tag.
 */
#include "OrvaneGUI/Setting/View_SettingDCA.h"

#include <new>

#include <QPainter>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory DCAFactory;

const char kDCASelected[] = "/ConsoleStatus/GUI:0/View_SettingDCA:0/SelectedDCA:0";
const char kDCASelDCA[] = "#SEL_DCA";
const unsigned int kDCAChannelBaseTag = 1;
const unsigned int kDCAStripBaseTag = 2;
// Carried by a new button only until createButton has found it. It must differ from the base tags
// and from the final tags, which start at 100.
const unsigned int kDCABuildTag = 10;
// Tags of the older family's extension inputs, which its product type 3 has no button for.
const unsigned int kDCASkippedFirst = 132;
const unsigned int kDCASkippedLast = 139;
const int kDCAPageWidth = 800;
const int kDCAPageHeight = 434;
const unsigned int kDCAFontId = 12;

const DCAFactory::WidgetData kDCABases[] = {
    {DCAFactory::WT_BASE, nullptr, kDCAChannelBaseTag, 0, 0, 800, 520, nullptr, nullptr, nullptr, true, false, true,
     nullptr, nullptr, nullptr, nullptr},
    {DCAFactory::WT_BASE, nullptr, kDCAStripBaseTag, 0, 0, 710, 90, nullptr, nullptr, nullptr, true, false, true,
     nullptr, nullptr, nullptr, nullptr},
    {}};

// The empty states are only there to get a button made; createButton clears them and adds the real
// ones.
const UIWidgets::PAButtonData kDCABlankKey = {UIWidgets::PAButton::ToggleOnRelease, true, "", Qt::AlignCenter, 0,
                                             {{}, {}}, 0};
const DCAFactory::WidgetData kDCAButtonRow[] = {
    {DCAFactory::WT_BUTTON, nullptr, kDCABuildTag, 0, 0, 80, 80, nullptr, nullptr, nullptr, true, false, true, nullptr,
     nullptr, &kDCABlankKey, nullptr},
    {}};

// The text is a placeholder that setContextMenuTitle overwrites. The leading 1 is the mark Qt's
// SLOT macro puts before a slot signature, so this string must follow a renaming of menuClearDCA.
const OrvaneContextMenuItemData kDCAMenu[] = {
    {OrvaneContextMenuItemData::KIND_ITEM, "Clear DCA#", 1, 1, nullptr, "1menuClearDCA()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// Both corners belong to the rectangle, as in QRect's two-point constructor: 10 to 89 is a width
// of 80.
QRect dcaCorners(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right, bottom)); }

}  // namespace

View_SettingDCA::View_SettingDCA(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSetting(info, parent) {
    setObjectName(QStringLiteral("View_SettingDCA"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kDCABases);
    // The slot gets its name before ConstructWidget binds the channel buttons, because their
    // addresses are resolved through it.
    setParameterName(QLatin1String(kDCASelected), SLOT_SELECTED_DCA, false);
    (void)ConstructWidget(factory);
    (void)getContextMenu().createItems(this, kDCAMenu);
}

View_SettingDCA::~View_SettingDCA() = default;

// Splits the tags into inputs, extension inputs and effect returns. With 32 inputs and 40 in all,
// tag 105 is input 5, tag 133 is extension input 33, as the numbering runs on, and tag 141 is
// effect return 1. Tags outside these ranges get a category beyond CH_CAT_NUM, for which the title
// and address functions have no case and give an empty string.
OrvaneChInfo View_SettingDCA::getChInfo(int tag) const {
    const int a = tag - (int)kFirstChannelTag;
    const int inputs = OrvaneChInfo::getInputChNum();
    const int allInputs = OrvaneChInfo::getInputAllChNum();
    const int returns = OrvaneChInfo::getFXRtnChNum();
    if (a < 0) return OrvaneChInfo(OrvaneChInfo::CH_CAT_NUM + 1, 0, false);
    if (a < allInputs)
        return OrvaneChInfo(a < inputs ? OrvaneChInfo::CH_CAT_INPUT : OrvaneChInfo::CH_CAT_INPUT_EXT, a, false);
    if (a < allInputs + returns) return OrvaneChInfo(OrvaneChInfo::CH_CAT_FX_RTN, a - allInputs, false);
    return OrvaneChInfo(OrvaneChInfo::CH_CAT_NUM + 1, 0, false);
}

QString View_SettingDCA::getChannelButtonTitle(int tag) const {
    const OrvaneChInfo channel = getChInfo(tag);
    switch (channel.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT:
    case OrvaneChInfo::CH_CAT_INPUT_EXT:
    case OrvaneChInfo::CH_CAT_FX_RTN:
        // Ids count from 0 and titles from 1, so id 5 is shown as 6.
        return QString::fromStdString(OrvaneChInfo::getCategoryString(channel.getCategory(), false)) +
               QString::number(channel.getId() + 1);
    default: return QString();
    }
}

// The #SEL_DCA part stays in the stored address and is filled in by evaluateParameterAddress, so a
// button keeps its name when another DCA is chosen.
QString View_SettingDCA::getChannelButtonParameterName(int tag) const {
    const OrvaneChInfo channel = getChInfo(tag);
    switch (channel.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT:
    case OrvaneChInfo::CH_CAT_INPUT_EXT:
        return QStringLiteral("/Mixing/InputChannel:%1/#SEL_DCA/Assign:0").arg(channel.getId());
    case OrvaneChInfo::CH_CAT_FX_RTN:
        // A stereo pair's assignment lives on its first channel.
        return QStringLiteral("/Mixing/FxRtnChannel:%1/#SEL_DCA/Assign:0").arg(2 * channel.getId());
    default: return QString();
    }
}

// Makes a blank button and turns it into the one described by property, with value0 as the dark
// look and value1 as the lit one. Gives null when the parent is missing, the factory fails or the
// button is not found.
UIWidgets::PAButton* View_SettingDCA::createButton(QWidget* parent, OrvaneWidgetFactory& factory,
                                                   ButtonProperty& property) {
    if (parent == nullptr || factory.create(parent, kDCAButtonRow) < 0) return nullptr;
    UIWidgets::PAButton* button = nullptr;
    // The factory call gives back only a status, so the new button is found by its build tag.
    // Earlier buttons already carry their final tags and do not match; that is why the tag is
    // replaced right away below.
    for (UIWidgets::PAButton* b : parent->findChildren<UIWidgets::PAButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->tag() == kDCABuildTag) button = b;
    if (button == nullptr) return nullptr;
    button->setTag(property.tag);
    button->setTitle(property.title);
    (void)button->clearStates();
    (void)button->addState(property.value0, kDCAFontId, "gray", nullptr, nullptr,
                           UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "darkBlue", nullptr);
    (void)button->addState(property.value1, kDCAFontId, "white", nullptr, nullptr,
                           UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "blue", nullptr);
    button->setGeometry(property.geometry);
    button->setParameterName(property.address, 0, true);
    (void)button->setButtonType(UIWidgets::PAButton::ToggleOnRelease);
    (void)button->setUseModel(true);
    return button;
}

// A missing base ends the work with kFail. The constructor ignores that code, so the page then
// stays up with what was built before.
kerr_t View_SettingDCA::ConstructWidget(OrvaneWidgetFactory& factory) {
    const unsigned int product = (unsigned int)OrvaneProductInfo::getInstance()->productType();
    m_ChannelBase = findChildByTag(kDCAChannelBaseTag, 0xFFFFFFFF);
    if (m_ChannelBase == nullptr) return kFail;
    connect(m_ChannelBase, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingDCA::paintAllBase);

    const int count = OrvaneChInfo::getInputAllChNum() + OrvaneChInfo::getStInChNum();
    // Counts grid places, while i counts tags, so that skipped tags leave no gap. With product
    // type 3, tag 140 has i = 40 but takes place 32: x = 10, y = 10 + 85 * 4 = 350.
    int k = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned int tag = kFirstChannelTag + (unsigned int)i;
        if (product == 3 && tag >= kDCASkippedFirst && tag <= kDCASkippedLast) continue;
        const int x = 10 + 85 * (k % 8), y = 10 + 85 * (k / 8);
        ButtonProperty property = {tag,
                                   getChannelButtonTitle((int)tag),
                                   KVariant((uint8_t)0),
                                   KVariant((uint8_t)1),
                                   dcaCorners(x, y, x + 79, y + 79),
                                   getChannelButtonParameterName((int)tag)};
        // A button that cannot be made leaves its place empty.
        UIWidgets::PAButton* button = createButton(m_ChannelBase, factory, property);
        ++k;
        if (button == nullptr) continue;
        connect(button, &UIWidgets::PAButton::pressed, this, &View_SettingDCA::pressButtonChannel);
    }

    m_ChannelArea = new (std::nothrow) UIWidgets::PAScrollArea(this);
    // Without a scroll area the base remains a plain child of the page, so its buttons still
    // exist.
    if (m_ChannelArea != nullptr) {
        m_ChannelArea->setGeometry(dcaCorners(0, 50, kDCAPageWidth - 1, kDCAPageHeight - 91));
        (void)m_ChannelArea->setScrollType(Qt::Vertical);
        (void)m_ChannelArea->setContentWidget(m_ChannelBase);
        m_ChannelBase->move(0, 0);
        (void)m_ChannelArea->setGridSize(260);
        (void)m_ChannelArea->setAdjustDuration(200);
    }

    UIWidgets::PAWidget* strip = findChildByTag(kDCAStripBaseTag, 0xFFFFFFFF);
    if (strip == nullptr) return kFail;
    connect(strip, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingDCA::paintAllBase);
    // The strip buttons share one parameter and differ in their on value, so at most one DCA can
    // be chosen. The off value -1 is what toggling the chosen button again writes, leaving none
    // chosen. For d = 2 the button reads DCA3 and spans x 180 to 259.
    for (int d = 0; d < kDCACount; ++d) {
        ButtonProperty property = {kFirstDCATag + (unsigned int)d,
                                   QStringLiteral("DCA%1").arg(d + 1),
                                   KVariant((int32_t)-1),
                                   KVariant((int32_t)d),
                                   dcaCorners(10 + 85 * d, 5, 89 + 85 * d, 84),
                                   QLatin1String(kDCASelected)};
        (void)createButton(strip, factory, property);
    }
    m_DCAStrip = new (std::nothrow) UIWidgets::PAScrollArea(this);
    if (m_DCAStrip != nullptr) {
        m_DCAStrip->setGeometry(dcaCorners(0, kDCAPageHeight - 91, kDCAPageWidth - 1, kDCAPageHeight - 1));
        (void)m_DCAStrip->setScrollType(Qt::Horizontal);
        (void)m_DCAStrip->setContentWidget(strip);
        strip->move(0, 0);
        (void)m_DCAStrip->setGridSize(kDCAPageWidth - 1);
        (void)m_DCAStrip->setAdjustDuration(200);
    }
    return 0;
}

// Without data the first DCA counts as chosen. evaluateParameterAddress uses the same default, and
// the two must agree, or the menu would name a different DCA from the one the channel buttons
// edit.
int View_SettingDCA::selectedDCA() const {
    if (modelData(SLOT_SELECTED_DCA) == nullptr) return 0;
    return modelValueInt(SLOT_SELECTED_DCA);
}

// The base class resolves the address first and its answer is returned unchanged. With DCA index 2
// chosen, the address of input 5 becomes /Mixing/InputChannel:5/DCAGroup:2/Assign:0.
bool View_SettingDCA::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool answer = View_AbstractSetting::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String(kDCASelDCA))) {
        // No DCA (-1) names DCAGroup:4294967295, which exists nowhere: the
        // channel buttons then bind nothing and write nothing.
        const unsigned int dca = modelData(SLOT_SELECTED_DCA) != nullptr ? modelValueUInt(SLOT_SELECTED_DCA) : 0u;
        address.replace(QLatin1String(kDCASelDCA), QStringLiteral("DCAGroup:%1").arg(dca));
    }
    return answer;
}

kerr_t View_SettingDCA::setContextMenuTitle() {
    OrvaneContextMenuItem* item = getContextMenu().getItem(0);
    if (item == nullptr) return kFail;
    const int dca = selectedDCA();
    // The sum is unsigned so that -1 wraps cleanly: 4294967295 + 1 is 0, and the entry reads Clear
    // DCA0 while it is disabled.
    item->text = QStringLiteral("Clear DCA%1").arg((unsigned int)dca + 1u);
    item->enabled = dca >= 0 && dca < kDCACount;
    return 0;
}

void View_SettingDCA::menuClearDCA() {
    const int dca = selectedDCA();
    K_LOG("%s ContextMenu <Clear DCA%u>\n", objectName().toLatin1().constData(), (unsigned int)dca + 1u);
    // Checks the range again on its own account, so a call that does not come from the enabled
    // menu entry clears nothing. The loop below goes through the buttons' bindings and writes only
    // where an assignment is set.
    if (dca < 0 || dca >= kDCACount || m_ChannelBase == nullptr) return;
    // Each channel button is bound to its assignment to the chosen DCA.
    for (UIWidgets::PAButton* b : m_ChannelBase->findChildren<UIWidgets::PAButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->modelData(0) != nullptr && b->modelValueUInt(0) != 0) (void)b->setModelValue(KVariant((uint8_t)0), 0);
}

void View_SettingDCA::pressButtonChannel(UIWidgets::PAButton*) {}

// Serves both bases. Qt lets a QPainter work on a widget only during that widget's paint event, so
// the signal has to reach this slot directly and not through the event queue.
void View_SettingDCA::paintAllBase(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PABase* base = qobject_cast<UIWidgets::PABase*>(widget);
    if (base == nullptr) {
        // For a widget that is not a PABase nothing is painted here, and false reports that to the
        // sender.
        returnConsumed = false;
        return;
    }
    QPainter painter(base);
    UIWidgets::DrawHelper::fillRect(painter, base->rect(), base->tag() == kDCAChannelBaseTag ? Qt::darkGray : Qt::black);
}

void View_SettingDCA::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    UIWidgets::DrawHelper::fillRect(painter, rect(), Qt::black);
}

kerr_t View_SettingDCA::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    return result;
}

// The menu entry's text and enabled flag have to be current before refreshContextMenu is called.
kerr_t View_SettingDCA::eventRefresh() {
    const kerr_t result = View_AbstractSetting::eventRefresh();
    (void)setTitle(QStringLiteral("DCA"));
    (void)setContextMenuTitle();
    (void)refreshContextMenu();
    return result;
}

kerr_t View_SettingDCA::eventClose() { return View_AbstractSetting::eventClose(); }

// Only the chosen DCA calls for a refresh here, because the channel addresses and the menu entry
// depend on it. The base class handles the change first.
kerr_t View_SettingDCA::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t result = View_AbstractSetting::modelValueChanged(index, data);
    if (index == SLOT_SELECTED_DCA) (void)refreshView();
    return result;
}

}  // namespace ORVANE
