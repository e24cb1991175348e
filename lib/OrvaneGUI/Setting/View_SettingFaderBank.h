// The CUSTOM FADER BANK setting page: which channel sits on each strip of
// the two custom fader banks and on the master strip of the four bank
// groups. A tab picks the bank, a fader button the strip, a channel button
// the source written into that strip. The context menu clears or resets the
// tab's bank through the confirmation page. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGFADERBANK_H
#define ORVANEGUI_SETTING_VIEW_SETTINGFADERBANK_H

#include <QMap>
#include <QRect>
#include <QVariant>
#include <QVector>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Setting/View_AbstractUserSetting.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"

namespace UIWidgets {
// Forward declarations are enough for these classes because the header uses them only through
// pointers and references. PAScrollArea is held by value further down, so its full header has to
// stay included.
class PAButton;
class PABase;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_ChNamePlate;

class View_SettingFaderBank : public View_AbstractUserSetting {
    Q_OBJECT
public:
    enum ModelNoEnum : unsigned int {
        MODEL_SELECTED_FADER = 1,
        MODEL_TAB = 2,
        MODEL_CURRENT_USER = 3,
        MODEL_MASTER_SOURCE = 4,
        // The strip run has no fixed end, so this entry must stay last: a new fixed slot above it
        // would collide with a strip. With 8 strips, strip 0 is slot 5, strip 7 is slot 12 and the
        // custom master is slot 13. Slots are unsigned, so test for at least 5 before subtracting;
        // slot 4 minus 5 wraps to a huge index.
        MODEL_STRIP_SOURCE = 5,  // 5 ... 4 + N; 5 + N the custom tab's master source
    };
    enum Tag : unsigned int {
        TAG_BASE_TAB = 1,
        TAG_SCROLL_BAR = 2,
        TAG_CH_CONTENT = 4,
        TAG_FADER_CONTENT = 6,
        TAG_MASTER_CONTENT = 7,
        TAG_TAB_CUSTOM1 = 8,
        TAG_TAB_CUSTOM2 = 9,
        TAG_TAB_MIXER_MAIN = 10,
        TAG_TAB_REMOTE_MAIN = 11,
        // Button tags must stay below the label tags, which leaves room for indexes 0 to 98; index
        // 99 would give 300, the first label's tag.
        TAG_FADER_BUTTON = 201,  // + strip index
        TAG_FADER_LABEL = 300,   // + strip index
    };
    // The order differs from the tab tags, so a tag can't be turned into a tab by subtraction:
    // TAG_TAB_CUSTOM1 is the first tab tag, yet its tab is 1, not 0.
    enum TabEnum : unsigned int { TAB_MIXER_MAIN = 0, TAB_CUSTOM1 = 1, TAB_CUSTOM2 = 2, TAB_REMOTE_MAIN = 3 };
    static constexpr int kEmptyCategory = 17;
    static constexpr unsigned int kRightCustomFaderBank = 19;

    View_SettingFaderBank(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingFaderBank() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t setDefaultFocus() override;
    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& title) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& options) const override;

    static int stripCountOf(int productType);
    static QRect getChannelButtonGeometry(unsigned int position);
    static QRect getFaderButtonGeometry(unsigned int index);
    QString getModelAddressCustomFaderSource(const QString& bank, int strip) const;
    QString getMasterStripSourceAddr() const;
    unsigned int getCustomBankNo() const;
    // The source comes back through value and the return carries only the status, so test the
    // status before using value.
    kerr_t getCustomFaderSourceValue(int strip, unsigned int& value) const;

    int stripCount() const { return m_StripCount; }
    int mainIndex() const { return m_MainIndex; }
    unsigned int currentTab() const { return m_CurrentTab; }
    Widget_ChNamePlate* channelButton(const OrvaneChInfo& channel) const;
    Widget_ChNamePlate* faderButton(int index) const;
    Widget_ChNamePlate* masterButton() const { return m_MasterButton; }
    // Null until the fader content has been built, as the member starts out as nullptr; the master
    // accessors behave the same way.
    UIWidgets::PAWidget* faderContent() const { return m_FaderContent; }
    UIWidgets::PAWidget* masterContent() const { return m_MasterContent; }
    // Points at a member of the page, so it is never null, must not be deleted and dies with the
    // page.
    UIWidgets::PAScrollArea* channelScrollArea() { return &m_ChannelScrollArea; }
    UIWidgets::PAScrollArea* faderScrollArea() { return &m_FaderScrollArea; }
    const QVector<Widget_ChNamePlate*>& channelButtons() const { return m_ChannelButtons; }

public slots:
    void stateChangedButtonChannel(UIWidgets::PAButton* button);
    void menuClearBank();
    void menuDefault();
    // A channel or fader button that is on stays on: a tap on it keeps the source.
    void confirmKeepOnState(UIWidgets::PAButton* button, bool& returnConsumed);

private:
    Widget_ChNamePlate* makeChannleButtonPlate(unsigned int position, int category, int id);
    kerr_t constructChannelContent();
    kerr_t constructFaderContent();
    kerr_t constructFaderContentMaster();
    Widget_ChNamePlate* constructFaderContentButton(UIWidgets::PAWidget* parent, int index, const QRect& geometry,
                                                    const char* label, unsigned int corners);
    kerr_t createBGBase(const QRect& rect, const char* image);
    kerr_t setupScrollArea(UIWidgets::PAScrollArea& area, UIWidgets::PAWidget* content, Qt::Orientation type,
                           unsigned int grid);
    kerr_t updateContents();
    kerr_t updatePage();
    kerr_t showSource(Widget_ChNamePlate* button, unsigned int source);
    kerr_t updateMenuStatus();
    kerr_t updateUndefinedButton();
    kerr_t setSelectedWidgetOffset();
    kerr_t dispSelectChButton(int strip);
    // The main tabs are 0 and 3 with the custom banks between them, so both are compared; a range
    // test would take in 1 and 2.
    bool isMainTab() const { return m_CurrentTab == TAB_MIXER_MAIN || m_CurrentTab == TAB_REMOTE_MAIN; }
    int selectedFader() const;
    unsigned int sourceOfSlot(unsigned int slot) const;

    UIWidgets::PAScrollArea m_ChannelScrollArea;
    UIWidgets::PAScrollArea m_FaderScrollArea;
    UIWidgets::PAScrollArea m_MasterScrollArea;
    QObject* m_ScrollBar = nullptr;
    UIWidgets::PAWidget* m_ChannelContent = nullptr;
    UIWidgets::PAWidget* m_FaderContent = nullptr;
    UIWidgets::PAWidget* m_MasterContent = nullptr;
    Widget_ChNamePlate* m_MasterButton = nullptr;
    Widget_ChNamePlate* m_UndefinedButton = nullptr;  // the category-1 identity, master strips only
    int m_StripCount = 8;
    // By default this is the first index after strips 0 to 7. Added to MODEL_STRIP_SOURCE it gives
    // 13, the custom master's slot, so it has to agree with the strip count.
    int m_MainIndex = 8;
    QVector<Widget_ChNamePlate*> m_NamePlates;
    // Holds plain pointers: clearing the list deletes no widget, and deleting a widget leaves its
    // entry dangling.
    QVector<Widget_ChNamePlate*> m_ChannelButtons;
    QVector<Widget_ChNamePlate*> m_FaderButtons;
    // Holds a TabEnum value, not a Tag. It starts on the first custom bank, so isMainTab() is
    // false until another tab is set.
    unsigned int m_CurrentTab = TAB_CUSTOM1;
};

}  // namespace ORVANE

#endif
