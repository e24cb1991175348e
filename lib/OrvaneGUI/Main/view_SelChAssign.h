// The assign page of the selected channel: the recall safe and mute safe of
// an input-side channel (input, ST IN, FX return), its six mute groups, its
// stereo assignment and the pan (a balance for a stereo source) to it; the
// older family adds the DCA groups 1 to 8 and the mono (SUB) bus with its
// level. Any other channel leaves the page empty. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHASSIGN_H
#define ORVANEGUI_MAIN_VIEW_SELCHASSIGN_H

#include "OrvaneGUI/Main/View_AbstractSelCh.h"

class QPaintEvent;

namespace UIWidgets {
class PAButton;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class View_SelChAssign : public View_AbstractSelCh {
    Q_OBJECT
public:
    enum Tag : unsigned {
        TAG_RECALL_SAFE = 15,
        TAG_RECALL_SAFE_JUMP = 16,
        TAG_MUTE_SAFE = 17,
        TAG_STEREO = 18,
        TAG_SUB = 19,
        TAG_SUB_LEVEL = 20,
        TAG_MUTE_GROUP_FIRST = 9,
    };
    static constexpr unsigned kModuleAssign = 16;
    static constexpr unsigned kMuteGroupNum = 6;

    View_SelChAssign(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChAssign() override;

    kerr_t ConstructWidget();
    // 0x80000000 for a group above 5 or a plate that cannot be made.
    kerr_t makeMuteGroupButtonPlate(unsigned group);
    kerr_t ShowOrHideWidgetsOfAll();
    kerr_t refreshChNamePlate();
    kerr_t refreshMuteGroup();
    kerr_t setPanBal();

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t setDefaultFocus() override;
    kerr_t getBookmarkTitle(QString& title) const override;
    unsigned int getModuleType() const override { return m_moduleType; }

    UIWidgets::PAWidget* byTag(unsigned tag) const;

public slots:
    void releasedJumpButton(UIWidgets::PAButton* pButton);
    void paintRecallSafeButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintRecallMuteSafeButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace ORVANE

#endif
