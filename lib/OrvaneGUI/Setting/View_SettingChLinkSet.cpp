/*
 * Builds the page that gathers channels into link groups 1 to 9, with 0 meaning unlinked. The
 * constructor makes backgrounds and command keys from a table, wires the keys, then fills
 * m_Buttons, the one list that the counts, searches and commands walk. A press on a channel button
 * may pull in or break up a group through onButtonSelectedChanged. Link and Unlink act on whatever
 * is selected, clear groups left with one member and end by dropping the selection. Opening and
 * closing the page also switch the select-key mode in the model.
 */
#include "OrvaneGUI/Setting/View_SettingChLinkSet.h"

#include <new>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory LinkSetFactory;
typedef Widget_ChLinkSetButton LinkSetButton;

const char kLinkSetSelKeyMode[] = "/Volatile/HUI:0/SelKey:0/Mode:0";
// These strings are both the key titles and the names by which commandButton finds the keys, so a
// new wording has to go through the constant.
const char kLinkSetLink[] = "Link";
const char kLinkSetUnlink[] = "Unlink";
const char kLinkSetUnselectAll[] = "Unselect All";
const char kLinkSetSelectAll[] = "Select All";

const UIWidgets::PABaseData kLinkSetInputBg = {
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/ChLink/chlinkset_inputch_bg"}};
const UIWidgets::PABaseData kLinkSetTextBg = {
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/ChLink/chlinkset_text_bg"}};

#define LINKSET_KEY(name, title)                                                                               \
    const UIWidgets::PAButtonData name = {                                                                     \
        UIWidgets::PAButton::Push,                                                                             \
        false,                                                                                                 \
        title,                                                                                                 \
        Qt::AlignCenter,                                                                                       \
        1,                                                                                                     \
        {{KVariant(0), 12, "#dadada", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS,          \
          ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},                                         \
         {}},                                                                                                  \
        0}
LINKSET_KEY(kLinkSetLinkKey, kLinkSetLink);
LINKSET_KEY(kLinkSetUnlinkKey, kLinkSetUnlink);
LINKSET_KEY(kLinkSetUnselectAllKey, kLinkSetUnselectAll);
LINKSET_KEY(kLinkSetSelectAllKey, kLinkSetSelectAll);
#undef LINKSET_KEY

// Puts a command key on the shared line at y 366. Link covers x 295 to 398, so Unlink at 405
// leaves six pixels between them.
#define LINKSET_ROW(name, x, w, record)                                                                        \
    {LinkSetFactory::WT_BUTTON, name, 0, x, 366, w, 42, nullptr, nullptr, nullptr, true, false, false, nullptr, \
     nullptr, record, nullptr}
const LinkSetFactory::WidgetData kLinkSetWidgets[] = {
    {LinkSetFactory::WT_BASE, nullptr, 0, 35, 106, 730, 246, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLinkSetInputBg, nullptr},
    {LinkSetFactory::WT_BASE, nullptr, 0, 159, 51, 482, 43, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLinkSetTextBg, nullptr},
    LINKSET_ROW(kLinkSetLink, 295, 104, &kLinkSetLinkKey),
    LINKSET_ROW(kLinkSetUnlink, 405, 104, &kLinkSetUnlinkKey),
    LINKSET_ROW(kLinkSetUnselectAll, 595, 145, &kLinkSetUnselectAllKey),
    LINKSET_ROW(kLinkSetSelectAll, 65, 145, &kLinkSetSelectAllKey),
    {}};
#undef LINKSET_ROW

// Fills the grid row by row, eight places to a row. Place 10 is column 2 of row 1: x = 77 + 164 =
// 241, y = 149 + 70 = 219.
QPoint linkSetPlace(int p) { return QPoint(77 + 82 * (p % 8), 149 + 70 * (p / 8)); }

}  // namespace

View_SettingChLinkSet::View_SettingChLinkSet(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent) {
    setObjectName(QStringLiteral("View_SettingChLinkSet"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_chlink"));
    // The table has to be built before the channel buttons: Qt stacks later siblings above earlier
    // ones, and the grid lies on the input background, which spans y 106 to 351.
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kLinkSetWidgets);
    const struct {
        const char* name;
        void (View_SettingChLinkSet::*slot)(UIWidgets::PAButton*);
    } kCommands[] = {{kLinkSetLink, &View_SettingChLinkSet::onLinkClicked},
                     {kLinkSetUnlink, &View_SettingChLinkSet::onUnlinkClicked},
                     {kLinkSetUnselectAll, &View_SettingChLinkSet::onUnselectAllClicked},
                     {kLinkSetSelectAll, &View_SettingChLinkSet::onSelectAllClicked}};
    // A key that was not made is passed over, so the page still comes up without that command.
    for (const auto& c : kCommands)
        if (UIWidgets::PAButton* b = commandButton(c.name)) connect(b, &UIWidgets::PAButton::released, this, c.slot);
    (void)createButtons();
}

View_SettingChLinkSet::~View_SettingChLinkSet() = default;

kerr_t View_SettingChLinkSet::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("CH LINK SET");
    return 0;
}

UIWidgets::PAButton* View_SettingChLinkSet::commandButton(const char* name) const {
    return findChild<UIWidgets::PAButton*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// The order of creation is the order of m_Buttons, which later decides which group wins in
// firstGroupIdInSelected. The two signals do different work: released only updates the command
// keys, selectedChanged edits groups.
kerr_t View_SettingChLinkSet::createButton(Widget_ChLinkSetButton::LinkBtnType type, const QPoint& at,
                                           const OrvaneChInfo& channel) {
    Widget_ChLinkSetButton* button = new (std::nothrow) Widget_ChLinkSetButton(type, this, channel);
    if (button == nullptr) return kFail;
    // Without the opaque attribute Qt draws what lies beneath first, so the background can show
    // through the button.
    button->setAttribute(Qt::WA_OpaquePaintEvent, false);
    button->move(at);
    m_Buttons.append(button);
    connect(button, &UIWidgets::PAButton::released, this, &View_SettingChLinkSet::onChLinkSetButtonClicked);
    connect(button, &Widget_ChLinkSetButton::selectedChanged, this, &View_SettingChLinkSet::onButtonSelectedChanged);
    return 0;
}

// Lays the three kinds of channel into one run of places. With 32 inputs and 4 stereo pairs, the
// stereo pairs take places 32 to 35 and the first effect pair takes 36. The first failure ends the
// work and keeps the buttons made so far.
kerr_t View_SettingChLinkSet::createButtons() {
    // The grid assumes the inputs fill whole rows of eight.
    const int inputs = OrvaneChInfo::getInputChNum();
    const int stereoPairs = OrvaneChInfo::getStInChNum() / 2;
    const int fxPairs = OrvaneChInfo::getFXRtnChNum() / 2;
    for (int i = 0; i < inputs; ++i) {
        const LinkSetButton::LinkBtnType type = i % 8 == 0   ? LinkSetButton::LINK_BTN_LEFT
                                                : i % 8 == 7 ? LinkSetButton::LINK_BTN_RIGHT
                                                             : LinkSetButton::LINK_BTN_CENTER;
        if (createButton(type, linkSetPlace(i), OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, i, false)) < 0) return kFail;
    }
    for (int j = 0; j < stereoPairs; ++j) {
        const LinkSetButton::LinkBtnType type = j % 8 == 0 ? LinkSetButton::LINK_BTN_LEFT : LinkSetButton::LINK_BTN_CENTER;
        // A pair is represented by its first channel: pair 3 stands for stereo input 6, counted
        // from 0.
        if (createButton(type, linkSetPlace(inputs + j), OrvaneChInfo(OrvaneChInfo::CH_CAT_STIN, 2 * j, false)) < 0)
            return kFail;
    }
    for (int k = 0; k < fxPairs; ++k) {
        // The right-end shape goes to the last effect pair as long as stereo and effect pairs
        // together fit in one row. With 4 and 4, k = 3 gives 7 on both sides, while k = 2 gives 6
        // against 7 and gets the centre shape.
        const LinkSetButton::LinkBtnType type = (stereoPairs + k) % 8 == stereoPairs + fxPairs - 1
                                                    ? LinkSetButton::LINK_BTN_RIGHT
                                                    : LinkSetButton::LINK_BTN_CENTER;
        if (createButton(type, linkSetPlace(inputs + stereoPairs + k),
                         OrvaneChInfo(OrvaneChInfo::CH_CAT_FX_RTN, 2 * k, false)) < 0)
            return kFail;
    }
    return 0;
}

// The editor application returns success without touching the mode, and the result of the write is
// not passed on.
kerr_t View_SettingChLinkSet::setSelKeyModeToChLink(bool on) {
    if (OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_EDITOR) return 0;
    (void)setModelValue(QLatin1String(kLinkSetSelKeyMode), KVariant((uint8_t)(on ? 1 : 0)));
    return 0;
}

unsigned int View_SettingChLinkSet::countSelected() const {
    unsigned int n = 0;
    for (const Widget_ChLinkSetButton* b : m_Buttons) n += b->isSelected() ? 1 : 0;
    return n;
}

// Group 0 is the unlinked state, so countMember(0) counts the unlinked buttons; searches for real
// groups start at 1.
unsigned int View_SettingChLinkSet::countMember(unsigned int groupId) const {
    unsigned int n = 0;
    for (const Widget_ChLinkSetButton* b : m_Buttons) n += b->getGroupId() == groupId ? 1 : 0;
    return n;
}

bool View_SettingChLinkSet::isGroupIdUsed(unsigned int groupId) const { return countMember(groupId) != 0; }

unsigned int View_SettingChLinkSet::firstUnusedGroupId() const {
    for (unsigned int g = 1; g <= 9; ++g)
        if (!isGroupIdUsed(g)) return g;
    return 0;
}

// List order decides, not the group number: if the first linked button in the selection is in
// group 4 and a later one in group 2, the answer is 4.
unsigned int View_SettingChLinkSet::firstGroupIdInSelected() const {
    for (const Widget_ChLinkSetButton* b : m_Buttons)
        if (b->isSelected() && b->getGroupId() != 0) return b->getGroupId();
    return 0;
}

bool View_SettingChLinkSet::isSelectedContainsGroup() const { return firstGroupIdInSelected() != 0; }

// Relies on setSelected not raising selectedChanged. If it did, deselecting everything would
// unlink the groups through onButtonSelectedChanged.
kerr_t View_SettingChLinkSet::selectAllButtons(bool on) {
    for (Widget_ChLinkSetButton* b : m_Buttons) (void)b->setSelected(on);
    return updateButtonEnabled();
}

// Has to follow each change of the selection. Link needs two channels to form a group, Unlink
// needs a linked one among the selected; Select All is left alone because it applies to any
// selection.
kerr_t View_SettingChLinkSet::updateButtonEnabled() {
    const unsigned int selected = countSelected();
    if (UIWidgets::PAButton* b = commandButton(kLinkSetLink)) b->setEnabled(selected >= 2);
    if (UIWidgets::PAButton* b = commandButton(kLinkSetUnlink)) b->setEnabled(isSelectedContainsGroup());
    if (UIWidgets::PAButton* b = commandButton(kLinkSetUnselectAll)) b->setEnabled(selected >= 1);
    return 0;
}

// The codes are ORed so that one failure does not keep the other members linked; a negative code
// keeps its sign bit in the result.
kerr_t View_SettingChLinkSet::clearLinkGroup(unsigned int groupId) {
    kerr_t result = 0;
    for (Widget_ChLinkSetButton* b : m_Buttons) {
        if (b->getGroupId() != groupId) continue;
        result |= b->linkChannel(0);
        (void)b->setSelected(false);
    }
    return result;
}

// Needed after each change that can take members out of a group. If one of two buttons in group 3
// is unlinked, countMember(3) is 1 and the other one is unlinked too.
kerr_t View_SettingChLinkSet::clearDanglingLink() {
    kerr_t result = 0;
    for (unsigned int g = 1; g <= 9; ++g)
        if (countMember(g) == 1) result |= clearLinkGroup(g);
    return result;
}

void View_SettingChLinkSet::onChLinkSetButtonClicked(UIWidgets::PAButton*) { (void)updateButtonEnabled(); }

// Deselecting a linked button takes it out of its group: of three members two stay linked, of a
// pair neither does. Buttons without a group need nothing here.
void View_SettingChLinkSet::onButtonSelectedChanged(Widget_ChLinkSetButton* pButton, bool selected) {
    if (pButton == nullptr) return;
    const unsigned int g = pButton->getGroupId();
    if (g == 0) return;
    if (selected) {
        // The whole group comes with one member; no further signal, so this
        // does not cascade.
        for (Widget_ChLinkSetButton* b : m_Buttons)
            if (b != pButton && b->getGroupId() == g && !b->isSelected()) (void)b->setSelected(true);
        return;
    }
    (void)pButton->linkChannel(0);
    (void)clearDanglingLink();
}

// An existing group in the selection is extended before a new one is opened. Buttons from other
// groups move over, which can leave a lone member behind, hence the cleanup. With all nine groups
// in use and no linked button selected, nothing is linked, but the selection is still dropped.
void View_SettingChLinkSet::onLinkClicked(UIWidgets::PAButton*) {
    if (countSelected() < 2) return;
    unsigned int target = firstGroupIdInSelected();
    if (target == 0) target = firstUnusedGroupId();
    if (target != 0) {
        for (Widget_ChLinkSetButton* b : m_Buttons)
            if (b->isSelected()) (void)b->linkChannel(target);
        (void)clearDanglingLink();
    }
    (void)selectAllButtons(false);
}

void View_SettingChLinkSet::onUnlinkClicked(UIWidgets::PAButton*) {
    for (Widget_ChLinkSetButton* b : m_Buttons)
        if (b->isSelected()) (void)b->linkChannel(0);
    (void)clearDanglingLink();
    (void)selectAllButtons(false);
}

// Works as a toggle: a partial selection is completed, a complete one is dropped.
void View_SettingChLinkSet::onSelectAllClicked(UIWidgets::PAButton*) {
    (void)selectAllButtons(countSelected() != (unsigned int)m_Buttons.size());
}

void View_SettingChLinkSet::onUnselectAllClicked(UIWidgets::PAButton*) { (void)unselectAllButtons(); }

kerr_t View_SettingChLinkSet::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    (void)setSelKeyModeToChLink(true);
    return result;
}

// Each refresh drops the selection, which also leaves Link, Unlink and Unselect All disabled.
kerr_t View_SettingChLinkSet::eventRefresh() {
    const kerr_t result = View_AbstractSetting::eventRefresh();
    (void)selectAllButtons(false);
    return result;
}

kerr_t View_SettingChLinkSet::eventClose() {
    (void)setSelKeyModeToChLink(false);
    return View_AbstractSetting::eventClose();
}

}  // namespace ORVANE
