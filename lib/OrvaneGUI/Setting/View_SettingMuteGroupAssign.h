// The MUTE GROUP setting page: for one mute group at a time (the GUI-state
// group id, 0 to 5; 6 edits the mute safe list instead) every assignable
// channel is a name plate whose on/off state is its membership. Around the
// plates: the group's name plate and pencil (the group name entry), its
// mute master, two buttons stepping through the groups and the context
// menu's "Clear All". A change of group only re-addresses the plates.
// GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGMUTEGROUPASSIGN_H
#define ORVANEGUI_SETTING_VIEW_SETTINGMUTEGROUPASSIGN_H

#include <QRect>
#include <QVector>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"

class QMouseEvent;
class QPaintEvent;

namespace UIWidgets {
class PAButton;
class PALabel;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_ChNamePlate;
class Widget_MuteGroupButton;

class View_SettingMuteGroupAssign : public View_AbstractSetting {
    Q_OBJECT
public:
    enum ModelNoEnum : unsigned int { MODEL_CURRENT_USER = 0, MODEL_GROUP_ID = 1 };
    enum Tag : unsigned int {
        TAG_PENCIL = 1,
        TAG_CH_DEC = 2,
        TAG_CH_INC = 3,
        TAG_MASTER = 4,
        TAG_CONTENT = 5,
        TAG_SCROLL_BAR = 6,
        TAG_CHANNEL = 7,
        TAG_BLANK = 8,
    };
    static constexpr unsigned int kMuteSafeGroup = 6;
    static constexpr int kEmptyCategory = 17;

    View_SettingMuteGroupAssign(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingMuteGroupAssign() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    kerr_t setDefaultFocus() override;
    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& title) const override;

    static QRect getChannelButtonGeometry(unsigned int position);
    bool isUnpermittedOnAnyChannel() const;
    bool isEnableMenuAllClear() const { return true; }

    Widget_MuteGroupButton* groupPlate() const { return m_GroupPlate; }
    UIWidgets::PAButton* pencil() const { return m_Pencil; }
    UIWidgets::PAWidget* masterButton() const { return m_MasterButton; }
    UIWidgets::PAScrollArea* plateArea() { return &m_PlateArea; }
    UIWidgets::PAWidget* content() const { return m_Content; }
    const QVector<Widget_ChNamePlate*>& plates() const { return m_Plates; }

public slots:
    void releasedPencilButton(UIWidgets::PAButton* button);
    void releasedChIncDecButton(UIWidgets::PAButton* button);
    void paintChInDecButtonEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void menuClearAll();
    void muteGroupMouseEvent(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);

private:
    kerr_t ConstructWidget();
    kerr_t makeMuteGroupButtonPlate();
    kerr_t makeChannelContents();
    Widget_ChNamePlate* makeChannleButtonPlate(unsigned int position, OrvaneChInfo::ChCategory category, int id);
    kerr_t changedGroupId();
    kerr_t updateMenuStatus();
    kerr_t showChannelNamePlates(bool show);
    unsigned int groupId() const;
    unsigned int getModelValueMinUInt(ModelNoEnum slot) const;
    unsigned int getModelValueMaxUInt(ModelNoEnum slot) const;
    kerr_t createBGBase(const QRect& rect, const char* image);

    Widget_MuteGroupButton* m_GroupPlate = nullptr;
    UIWidgets::PAButton* m_Pencil = nullptr;
    UIWidgets::PAWidget* m_MasterButton = nullptr;
    UIWidgets::PAScrollArea m_PlateArea;
    UIWidgets::PAWidget* m_ScrollBar = nullptr;
    UIWidgets::PAWidget* m_Content = nullptr;
    UIWidgets::PALabel* m_BlankLabel = nullptr;
    QVector<Widget_ChNamePlate*> m_Plates;
};

}  // namespace ORVANE

#endif
