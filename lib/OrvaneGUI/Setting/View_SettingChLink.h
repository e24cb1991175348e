// The CH LINK setting page: a mark per input-side channel with its link
// group, and the parameters and sends linked inside the group of the
// selected channel. The page never writes a group id or a flag itself: the
// link buttons write the flags through the channel-link front, and the
// channels are grouped on the link-set page that the "Input Ch Button"
// opens. The group colours are the ones every channel-link widget draws.
// GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGCHLINK_H
#define ORVANEGUI_SETTING_VIEW_SETTINGCHLINK_H

#include <QColor>
#include <QList>

#include "OrvaneGUI/Common/Widget_ChLinkParamButton.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"

class QMouseEvent;
class QPaintEvent;

namespace ORVANE {

class Widget_ChLinkIndicator;

class View_SettingChLink : public View_AbstractSetting {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_SELECTED_CH = 0, SLOT_GROUP_ID = 1 };
    static constexpr int kParameterButtons = 22;
    static constexpr int kSendButtons = 18;
    // The position of INSERT among the parameter buttons.
    static constexpr int kInsertIndex = 14;

    View_SettingChLink(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingChLink() override;

    // Group 0 (unlinked) to 9; an invalid colour above.
    static QColor getLinkColor(unsigned int groupId);

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& out) const override;

    unsigned int currentGroupId() const { return m_CurrentGroupId; }
    const QList<Widget_ChLinkIndicator*>& indicators() const { return m_Indicators; }
    const QList<Widget_ChLinkParamButton*>& parameterButtons() const { return m_ParamButtons; }
    const QList<Widget_ChLinkSendButton*>& sendButtons() const { return m_SendButtons; }
    Widget_ChLinkParamButton* insertButton() const { return m_InsertButton; }

public slots:
    void onInputChButtonMouseEvent(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& isConsumed);
    void onMenuSelAll();
    void onMenuClearAll();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kerr_t setupWidgets();
    kerr_t createIndicators();
    kerr_t createParameterButtons();
    kerr_t createSendButtons();
    kerr_t setSelKeyModeToChLink(bool on);
    kerr_t updateSelectedCh();
    bool isGroupIdChanged();
    kerr_t propagateGroupId();
    kerr_t updateChLinkInsert();
    kerr_t setAllLinkParameter(bool on);
    kerr_t updateMenu();
    kerr_t createChLinkIndicator(QWidget& parent, const QPoint& at, const OrvaneChInfo& channel);
    kerr_t createChLinkParameter(Widget_ChLinkParamButtonBase::ButtonShape shape,
                                 Widget_ChLinkParamButton::ParamType type, const QPoint& at);
    kerr_t createChLinkSend(Widget_ChLinkParamButtonBase::ButtonShape shape, Widget_ChLinkSendButton::ParamType type,
                            unsigned int sendIndex, const OrvaneChInfo& destination, const QPoint& at);

    unsigned int m_CurrentGroupId = 0;
    UIWidgets::PAButton* m_InputChButton = nullptr;
    QList<Widget_ChLinkIndicator*> m_Indicators;
    QList<Widget_ChLinkParamButton*> m_ParamButtons;
    QList<Widget_ChLinkSendButton*> m_SendButtons;
    Widget_ChLinkParamButton* m_InsertButton = nullptr;
};

}  // namespace ORVANE

#endif
