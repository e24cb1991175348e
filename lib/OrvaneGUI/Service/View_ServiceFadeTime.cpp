/*
 * Builds a scrolling grid of on/off channel plates and keeps stereo partners switched alike. The
 * constructor lays out widgets and plates once; eventOpen then picks the source for pairs: the
 * live link control in store mode, otherwise a private copy of one scene's fields. A released
 * plate, or a menu command run over the whole grid, passes its value to the partner's parameter
 * through getPairChannel. The plates borrow m_FieldCache, so they have to be unbound from it
 * before it is deleted and bound again after a load.
 */
#include "OrvaneGUI/Service/View_ServiceFadeTime.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <new>
#include <string>

#include <QEvent>
#include <QPainter>

#include "MMSFunc/FieldCache.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "ModelFramework/IModelData.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Main/ChNamePlateRefresh.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Service/Widget_ChNamePlateFadeTime.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"

namespace ORVANE {

namespace {

using FadeF = OrvaneWidgetFactory;

const UIWidgets::PABaseData kFadeTimeContent = {{KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#242424"}};
const FadeF::ScrollBarData kFadeTimeScrollBar = {
    nullptr, Qt::Vertical, {KVariant(0), 0, nullptr}, {KVariant(0), 0, nullptr}, -1, 0, false, 1.0f,
    {KVariant(0), 0, "white", nullptr, nullptr, 1, "white", "white"}, 0};
const FadeF::WidgetData kFadeTimeLayout[] = {
    {FadeF::WT_BASE, "BASE_CH_CONTENT", View_ServiceFadeTime::TAG_CONTENT, 62, 57, 665, 301, nullptr, nullptr,
     nullptr, true, false, false, nullptr, nullptr, &kFadeTimeContent, nullptr},
    {FadeF::WT_SCROLL_BAR, "CH_SCROLL_BAR", View_ServiceFadeTime::TAG_SCROLL_BAR, 723, 65, 23, 286, nullptr, nullptr,
     nullptr, true, false, false, nullptr, nullptr, &kFadeTimeScrollBar, nullptr},
    {}};

// The first two shades cover the top and bottom 10 pixels of the scroll area, which spans y 57 to
// 358, so plates slide under them. If the content rectangle moves, these have to move too.
const struct {
    QRect rect;
    const char* image;
} kFadeTimeShades[3] = {
    {QRect(0, 57, 800, 10), ":/Setting/CustomFaderBank/stt_shade_top"},
    {QRect(11, 348, 778, 10), ":/Setting/CustomFaderBank/stt_shade_btm"},
    {QRect(11, 358, 778, 1), ":/Setting/CustomFaderBank/stt_bg_under"},
};

// The position in this table becomes the parameter index, and modelValueChanged tests for indices
// 0 to 2, so an added entry needs the loop in the constructor and that test changed as well.
const char* const kFadeTimeRelations[3] = {"/Mixing/InputChannel/Signal/Relation", "/Mixing/Mix/Signal/Relation",
                                           "/Mixing/Matrix/Signal/Relation"};

// Used both to export the scene and to address the copy. If the two differed, the relation lookups
// would ask for a field the copy was not filled with.
const unsigned int kFadeTimeMixingField = 0;
// Equals the row pitch in getChannelButtonGeometry, so scrolling settles on whole rows; change
// both together.
const int kFadeTimeGrid = 56;

QString fadingOnAddress(const OrvaneChInfo& channel) {
    return QString::fromLatin1(View_ServiceFadeTime::kFadingOnAddress)
        .arg(QString::fromStdString(channel.toString(1)));
}

// Accepts the bank as its own type or as a number. Only the number 1 selects bank B; 0, 2 or a
// missing option, which converts to 0, give bank A.
SceneItemCacheList::Bank fadeTimeBankOf(const QVariant& v) {
    if (v.userType() == qMetaTypeId<SceneItemCacheList::Bank>()) return v.value<SceneItemCacheList::Bank>();
    return v.toInt() == 1 ? SceneItemCacheList::BANK_B : SceneItemCacheList::BANK_A;
}

}  // namespace

const char View_ServiceFadeTime::kFadingOnAddress[] = "/ConsoleStatus/GUI:0/View_ServiceScene:0/Fading:0/%0/On:0";

// Each cell holds a category and an id. An empty cell still uses up a slot, which keeps the gaps:
// in the third row three empty cells push the last two plates out to the right edge.
const View_ServiceFadeTime::ChannelCell View_ServiceFadeTime::channelButtonTable[kRows][kColumns] = {
    {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}},
    {{3, 8}, {3, 9}, {3, 10}, {3, 11}, {3, 12}, {3, 13}, {3, 14}, {3, 15}},
    {{5, 0}, {6, 0}, {6, 2}, {17, -1}, {17, -1}, {17, -1}, {15, 0}, {15, 1}},
    {{9, 0}, {9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5}, {13, 0}, {17, -1}},
    {{14, 0}, {14, 1}, {17, -1}, {17, -1}, {17, -1}, {17, -1}, {17, -1}, {17, -1}},
};

// The order has to match MenuIndexEnum, because updateMenuStatus fetches entries by index. The
// leading 1 in the last column is what Qt's SLOT macro puts before a signature, so renaming a slot
// means editing this text by hand.
const OrvaneContextMenuItemData View_ServiceFadeTime::menuTable[] = {
    {OrvaneContextMenuItemData::KIND_ITEM, "All ON", 1, 1, ":/Common/ContextMenu/icon_setall", "1menuAllOn()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "All OFF", 1, 1, ":/Common/ContextMenu/icon_clearall", "1menuAllOff()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// The factory has to create the content base before ConstructWidget looks it up by tag, and the
// plates have to exist before collectChNamePlates gathers them, since binding, refreshing and "All
// ON" work on that list alone.
View_ServiceFadeTime::View_ServiceFadeTime(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {
    (void)registerListMetaTypes();
    const QRect layer = getGUISystem().viewLayer(info.layerName()).rect();
    if (layer.isValid() && !layer.isEmpty()) setFixedSize(layer.size());
    installEventFilter(this);
    setObjectName(QStringLiteral("View_ServiceFadeTime"));
    (void)m_LinkControl.initialize(m_Fields);
    (void)createBGBase(QRect(0, 12, 800, 38), ":/Service/Scene/scn_ttl_fadetime");
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kFadeTimeLayout);
    (void)ConstructWidget();
    (void)getContextMenu().createItems(this, menuTable);
    (void)collectChNamePlates(m_NamePlates, this);
    for (unsigned int i = 0; i < 3; ++i) setParameterName(QLatin1String(kFadeTimeRelations[i]), i, true);
}

// Child widgets are destroyed by the base class after this body has run, so the filters come off
// and the plates drop their cache pointer while the page is still whole.
View_ServiceFadeTime::~View_ServiceFadeTime() {
    if (m_ScrollBar != nullptr) m_ScrollBar->removeEventFilter(this);
    if (m_ScrollArea != nullptr) m_ScrollArea->removeEventFilter(this);
    removeEventFilter(this);
    bindFieldCache(nullptr);
    delete m_FieldCache;
}

// Adds a picture that lets mouse events through to whatever lies beneath. It stacks above the
// children created earlier, so the moment of the call decides what it covers.
kerr_t View_ServiceFadeTime::createBGBase(const QRect& rect, const char* image) {
    UIWidgets::PABase* base = new (std::nothrow) UIWidgets::PABase(this);
    if (base == nullptr) return kFail;
    base->setGeometry(rect);
    (void)base->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, image);
    base->setClickable(false);
    (void)base->setOpaquePaint(false);
    base->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    base->show();
    return 0;
}

int View_ServiceFadeTime::getProductType() { return (int)OrvaneProductInfo::getInstance()->productType(); }

// Slots run from left to right, eight to a row, and the pitch of 81 by 56 leaves 3 pixels between
// plates. Slot 10 is column 2 of row 1, so its corner is at x 10 + 162 = 172 and y 10 + 56 = 66.
QRect View_ServiceFadeTime::getChannelButtonGeometry(int slot) {
    return QRect(10 + 81 * (slot % kColumns), 10 + 56 * (slot / kColumns), 78, 53);
}

// Counts slots apart from row and column. An extension input this product does not show leaves the
// counter alone, so later plates close up, while an empty cell advances it and leaves a gap.
// Rounded corners still go by the table position.
kerr_t View_ServiceFadeTime::ConstructWidget() {
    m_Content = qobject_cast<UIWidgets::PABase*>(findChildByTag(TAG_CONTENT, 0xFFFFFFFF));
    if (m_Content == nullptr) return kFail;
    const int type = getProductType();
    int slot = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const ChannelCell& cell = channelButtonTable[row][column];
            if (cell.category == kEmptyCategory) {
                ++slot;
                continue;
            }
            // Extension inputs have plates only on the older family's first two types.
            if (cell.category == OrvaneChInfo::CH_CAT_INPUT_EXT && type != 1 && type != 2) continue;
            Widget_ChNamePlate* plate = makeChannleButtonPlate(slot, cell.category, cell.id);
            ++slot;
            if (plate == nullptr) continue;
            unsigned int corner = 0;
            if (row == 0 && column == 0) corner = Widget_ChNamePlate::CORNER_TOP_LEFT;
            if (row == 0 && column == kColumns - 1) corner = Widget_ChNamePlate::CORNER_TOP_RIGHT;
            if (row == kRows - 1 && column == 0) corner = Widget_ChNamePlate::CORNER_BOTTOM_LEFT;
            if (row == kRows - 1 && column == kColumns - 1) corner = Widget_ChNamePlate::CORNER_BOTTOM_RIGHT;
            if (corner != 0) (void)plate->setRoundedCorner(corner);
        }
    }
    // The layout rectangle is saved before the content grows, because the scroll area takes its
    // place. With all 40 slots counted the need is 5 * 56 + 16 = 296, below the 301 of the layout,
    // so 301 stays.
    const QRect table = m_Content->geometry();
    const int needed = (slot / kColumns) * kFadeTimeGrid + 16;
    m_Content->resize(table.width(), table.height() > needed ? table.height() : needed);

    m_ScrollArea = new (std::nothrow) UIWidgets::PAScrollArea(this);
    if (m_ScrollArea == nullptr) return kFail;
    m_ScrollArea->setGeometry(table);
    (void)m_ScrollArea->setScrollType(Qt::Vertical);
    (void)m_ScrollArea->setContentWidget(m_Content);
    m_Content->move(0, 0);
    (void)m_ScrollArea->setGridSize(kFadeTimeGrid);
    (void)m_ScrollArea->setAdjustDuration(200);
    (void)m_ScrollArea->setOpaquePaint(true);
    m_ScrollArea->setFocusPolicy(Qt::ClickFocus);
    m_ScrollArea->installEventFilter(this);
    m_ScrollArea->show();
    m_ScrollBar = qobject_cast<Widget_ScrollBar*>(findChildByTag(TAG_SCROLL_BAR, 0xFFFFFFFF));
    if (m_ScrollBar != nullptr) {
        (void)m_ScrollBar->setBuddy(m_ScrollArea);
        m_ScrollBar->installEventFilter(this);
        // The bar was created before the scroll area and would lie under it where they overlap:
        // the area ends at x 62 + 665 = 727 and the bar begins at 723.
        m_ScrollBar->raise();
    }

    m_CloseButton = new (std::nothrow) UIWidgets::PAButton(this, UIWidgets::PAButton::Push, QString(), 0);
    if (m_CloseButton != nullptr) {
        m_CloseButton->setObjectName(QStringLiteral("CloseButton"));
        (void)m_CloseButton->addState(KVariant(0), 0, "white", nullptr, nullptr,
                                      UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                      ":/Setting/Background/stt_btn_close",
                                      ":/Setting/Background/stt_btn_close_handled");
        m_CloseButton->setGeometry(739, 11, 50, 54);
        m_CloseButton->setClickable(true);
        (void)m_CloseButton->setOpaquePaint(true);
        connect(m_CloseButton, &UIWidgets::PAButton::released, this, &View_ServiceFadeTime::releaseLeftButton);
        m_CloseButton->show();
    }
    for (const auto& shade : kFadeTimeShades) (void)createBGBase(shade.rect, shade.image);
    return 0;
}

Widget_ChNamePlate* View_ServiceFadeTime::makeChannleButtonPlate(int slot, int category, int id) {
    if (m_Content == nullptr) return nullptr;
    const OrvaneChInfo channel(category, id, false);
    Widget_ChNamePlateFadeTime* plate = new (std::nothrow)
        Widget_ChNamePlateFadeTime(m_Content, channel, Widget_ChNamePlate::TYPE_0, 0,
                                   Widget_ChNamePlate::BACKGROUND_POPUP, false, ":/Common/ChNamePlate/cnp_small", 300);
    if (plate == nullptr) return nullptr;
    plate->setObjectName(QStringLiteral("CHANNEL_BUTTON"));
    plate->setTag(channel.toData());
    plate->setClickable(true);
    plate->setFocusPolicy(Qt::NoFocus);
    (void)plate->setOpaquePaint(false);
    plate->setToolTip(QString());
    plate->setDebuggable(false);
    plate->setGeometry(getChannelButtonGeometry(slot));
    (void)plate->setUseModel(true);
    // Index 0 is where releaseChNamePlate reads the value back. States 0 and 1 stand for the same
    // parameter values, which lets switchAll pass its state straight through.
    plate->setParameterName(fadingOnAddress(channel), 0, true);
    (void)plate->setLRBundleMode(true);
    (void)plate->setStateValue(0, KVariant(0));
    (void)plate->setStateValue(1, KVariant(1));
    connect(plate, &UIWidgets::PAButton::released, this, &View_ServiceFadeTime::releaseChNamePlate);
    return plate;
}

// ---- pairs ------------------------------------------------------------------------

OrvaneChInfo View_ServiceFadeTime::getPairChannel(const OrvaneChInfo& channel) const {
    // An invalid result means no partner, whether the channel is unlinked, unsuitable or its link
    // could not be read; the caller then leaves other channels alone.
    OrvaneChInfo pair;
    if (!channel.isValid()) return OrvaneChInfo();
    if (m_StoreMode) {
        if (!m_LinkControl.isStereoLink(channel)) return OrvaneChInfo();
        if (m_LinkControl.getStereoLinkPair(channel, pair) < 0) return OrvaneChInfo();
        return pair;
    }
    if (getStereoLinkPairFromScene(channel, pair) < 0) return OrvaneChInfo();
    return pair;
}

// Returns 0 with an invalid pair for a channel that is simply not linked, and kFail when the
// question cannot be answered, for example when a relation is needed and there is no cache.
kerr_t View_ServiceFadeTime::getStereoLinkPairFromScene(const OrvaneChInfo& channel, OrvaneChInfo& pair) const {
    pair = OrvaneChInfo();
    const int category = channel.getCategory();
    if (category < 0 || category > 15) return kFail;
    switch (category) {
        case OrvaneChInfo::CH_CAT_STIN:
        case OrvaneChInfo::CH_CAT_FX_RTN:
        case OrvaneChInfo::CH_CAT_DAW:
        case OrvaneChInfo::CH_CAT_AUX_EXT:
        case OrvaneChInfo::CH_CAT_MONITOR:
        case OrvaneChInfo::CH_CAT_STEREO: {
            const int id = channel.getId();
            // These kinds are paired by number alone: an even id goes with the next one and an odd
            // id with the one before, so 4 and 5 name each other and no cache is needed.
            pair = OrvaneChInfo(category, id % 2 == 0 ? id + 1 : id - 1, channel.getParam());
            return 0;
        }
        case OrvaneChInfo::CH_CAT_AUX:
        case OrvaneChInfo::CH_CAT_MATRIX:
        case OrvaneChInfo::CH_CAT_FX_BUS: break;
        case OrvaneChInfo::CH_CAT_INPUT:
        case OrvaneChInfo::CH_CAT_INPUT_EXT:
            // This platform pairs no inputs on this page.
            if (isConsoleProduct()) return 0;
            break;
        default: return kFail;
    }
    if (m_FieldCache == nullptr) return kFail;
    std::string node;
    unsigned int index = 0;
    if (channel.getStringAddressAndCh(node, index) < 0) return kFail;
    // The address index of an extension input counts on from the regular inputs, while the pair
    // needs an id within its category. If there were 32 regular inputs, index 34 would give local
    // id 2, with partner 3 or 1.
    const unsigned int offset =
        category == OrvaneChInfo::CH_CAT_INPUT_EXT ? (unsigned int)OrvaneChInfo::getInputChNum(false) : 0u;
    MMSFUNC::MMSAddress relation;
    MMSFUNC::FieldCollectionForKR fields;
    const std::string path = node + "/Signal/Relation";
    if (relation.setAddress(&fields, kFadeTimeMixingField, "Mixing", path.c_str()) < 0 ||
        relation.setCh(0, index) < 0)
        return kFail;
    const KVariant value = m_FieldCache->getValue(relation);
    const int local = (int)index - (int)offset;
    if (value == OrvaneMMSLinkConstants::get(LINK_RELATION_FIRST))
        pair = OrvaneChInfo(category, local + 1, channel.getParam());
    else if (value == OrvaneMMSLinkConstants::get(LINK_RELATION_SECOND))
        pair = OrvaneChInfo(category, local - 1, channel.getParam());
    return 0;
}

int View_ServiceFadeTime::getChannelButtonOffsetY(const OrvaneChInfo& channel) const {
    for (Widget_ChNamePlate* plate : m_NamePlates)
        if (plate != nullptr && plate->channel() == channel) return plate->y();
    return 0;
}

// ---- the plates -----------------------------------------------------------------

void View_ServiceFadeTime::releaseChNamePlate(UIWidgets::PAButton* button) {
    // Copies the plate's value to the partner instead of toggling it, so the two agree afterwards
    // even if they differed before.
    Widget_ChNamePlate* plate = qobject_cast<Widget_ChNamePlate*>(button);
    if (plate == nullptr) return;
    const OrvaneChInfo pair = getPairChannel(plate->channel());
    if (!pair.isValid()) return;
    ModelFramework::IModelData* own = plate->modelData(0);
    if (own == nullptr) return;
    (void)setModelValue(fadingOnAddress(pair), own->value(false, nullptr, nullptr));
}

// The state goes to each plate first, because the partner is given the value read back from that
// plate's model. The loop walks its own copy of the list, so a change to m_NamePlates cannot
// disturb it.
void View_ServiceFadeTime::switchAll(int state) {
    const QVector<Widget_ChNamePlate*> plates = m_NamePlates;
    for (Widget_ChNamePlate* plate : plates) {
        if (plate == nullptr) continue;
        (void)plate->changeState(state, true);
        releaseChNamePlate(plate);
    }
}

void View_ServiceFadeTime::menuAllOn() { switchAll(1); }

void View_ServiceFadeTime::menuAllOff() { switchAll(0); }

void View_ServiceFadeTime::releaseLeftButton(UIWidgets::PAButton*) {
    (void)getGUISystem().sendCloseViewEvent(viewInfo().layerName(), QString(), true);
}

// ---- the scene's copy -------------------------------------------------------------

void View_ServiceFadeTime::bindFieldCache(const MMSFUNC::FieldCache* cache) {
    for (Widget_ChNamePlate* plate : m_NamePlates)
        if (Widget_ChNamePlateFadeTime* p = qobject_cast<Widget_ChNamePlateFadeTime*>(plate))
            (void)p->setFieldCache(cache);
}

void View_ServiceFadeTime::deleteFieldCache() {
    if (m_FieldCache == nullptr) return;
    bindFieldCache(nullptr);
    delete m_FieldCache;
    m_FieldCache = nullptr;
}

// Replaces any former copy but does not bind the new one; eventOpen does that. An invalid handle
// or a missing scene list leaves no cache, and pair lookups that need one then fail.
kerr_t View_ServiceFadeTime::loadFieldCache() {
    deleteFieldCache();
    if (!m_Handle.isValid()) return kFail;
    m_FieldCache = new (std::nothrow) MMSFUNC::FieldCache;
    if (m_FieldCache == nullptr) return kFail;
    MMSFUNC::ISceneList* list = SceneItemCacheList::sceneList(m_Bank);
    if (list == nullptr) {
        delete m_FieldCache;
        m_FieldCache = nullptr;
        return kFail;
    }
    // A failed export keeps the cache: its values then read as invalid.
    return list->exportSceneData(m_Handle, kFadeTimeMixingField, *m_FieldCache) < 0 ? kFail : 0;
}

// ---- view events ------------------------------------------------------------------

kerr_t View_ServiceFadeTime::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    (void)OrvaneView::eventOpen(rect, options);
    setGeometry(rect);
    // A missing option converts to false and so means a stored scene. Store mode drops any copy
    // left from an earlier opening, and the binding at the end then hands null to the plates.
    const QVariant store = options.value(QStringLiteral("_StoreMode"));
    viewInfo().setViewMemory(QStringLiteral("_StoreMode"), store);
    m_Bank = fadeTimeBankOf(options.value(QStringLiteral("_Bank")));
    m_StoreMode = store.toBool();
    if (!m_StoreMode) {
        m_Handle = options.value(QStringLiteral("_Handle")).value<MMSFUNC::ListItemHandle>();
        (void)loadFieldCache();
    } else {
        deleteFieldCache();
    }
    bindFieldCache(m_FieldCache);
    return 0;
}

kerr_t View_ServiceFadeTime::eventRefresh() {
    const kerr_t r = OrvaneView::eventRefresh();
    (void)refreshChNamePlateCaches(m_NamePlates);
    (void)updateMenuStatus();
    return r;
}

kerr_t View_ServiceFadeTime::updateMenuStatus() {
    for (unsigned int i : {(unsigned int)MENU_ALL_ON, (unsigned int)MENU_ALL_OFF})
        if (OrvaneContextMenuItem* item = getContextMenu().getItem(i)) item->enabled = true;
    (void)refreshContextMenu();
    return 0;
}

kerr_t View_ServiceFadeTime::eventClose() {
    // The copy goes here and not only in the destructor, so a closed page holds no scene data.
    deleteFieldCache();
    return OrvaneView::eventClose();
}

// The press only moves the focus; the event still goes to the base filter, so nothing is swallowed
// here.
bool View_ServiceFadeTime::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && m_ScrollArea != nullptr &&
        (object == this || object == m_ScrollArea || object == m_ScrollBar))
        m_ScrollArea->setFocus(Qt::OtherFocusReason);
    return OrvaneView::eventFilter(object, event);
}

kerr_t View_ServiceFadeTime::setDefaultFocus() {
    if (!isCurrentFocusedView() || m_ScrollArea == nullptr) return kFail;
    m_ScrollArea->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_ServiceFadeTime::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = OrvaneView::modelValueChanged(index, data);
    // In store mode a nonzero value from one of the three relation parameters closes this page and
    // the scene keyboard, while zero leaves both open. With a stored scene the pairs come from the
    // copy or from fixed numbering, so live changes are ignored.
    if (m_StoreMode && index <= 2 && data.value().toUInt32() != 0) {
        (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerLibrary"), QStringLiteral("View_ServiceFadeTime"),
                                                true);
        (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerIncoming"), QStringLiteral("View_KeyboardScene"),
                                                true);
    }
    return r;
}

void View_ServiceFadeTime::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Service/svc_bg"));
}

}  // namespace ORVANE
