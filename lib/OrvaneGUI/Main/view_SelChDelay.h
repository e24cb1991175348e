// The delay page of the selected channel: one column for a mono channel, two
// (left and right) for a stereo-linked pair, each showing the delay time in
// samples, frames, meters, feet and milliseconds on focusable labels (a
// second touch opens the delay-time keyboard in that unit) over a slider;
// the delay on key and the L/R link key above; Copy, Paste and Default in
// its context menu. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHDELAY_H
#define ORVANEGUI_MAIN_VIEW_SELCHDELAY_H

#include <memory>

#include "OrvaneGUI/Main/View_AbstractSelCh.h"

class QPaintEvent;

namespace MMSFUNC {
class FieldCollectionForKR;
}
namespace UIWidgets {
class PABase;
class PAButton;
}  // namespace UIWidgets

namespace ORVANE {

class OrvaneMMSLinkControl;
class Widget_FocusableLabel;

class View_SelChDelay : public View_AbstractSelCh {
    Q_OBJECT
public:
    enum Tag : unsigned { TAG_DELAY_ON = 1, TAG_CH_L = 2, TAG_CH_R = 3, TAG_LR_LINK = 4 };
    enum Slot : unsigned {
        SLOT_CURRENT_USER = 4,
        SLOT_RELATION = 5,
        SLOT_LR_LINK = 6,
        SLOT_WORD_CLOCK = 7,
        SLOT_FRAME_RATE = 8,
    };
    enum MenuIndex : unsigned { MENU_COPY = 0, MENU_PASTE = 1, MENU_DEFAULT = 4 };
    static constexpr unsigned kModuleDelay = 18;
    static constexpr unsigned kCopyTypeDelay = 17;

    View_SelChDelay(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChDelay() override;

    // Breaks the channel's delay L/R link when it is on, else makes it.
    kerr_t toggleLRLink(const OrvaneChInfo& channel);
    bool isStereo() const;
    kerr_t setFocusableLabels();
    kerr_t attachExpression();
    kerr_t updatebaseDelay();
    kerr_t updateLRLink();
    kerr_t updateMenuStatus();

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& title) const override;
    unsigned int getModuleType() const override { return m_moduleType; }

    UIWidgets::PAButton* delayOnKey() const { return m_DelayOn; }
    UIWidgets::PAButton* linkKey() const { return m_LinkKey; }
    UIWidgets::PABase* column(unsigned index) const { return index < 2 ? m_Columns[index] : nullptr; }

public slots:
    void releasedDelayTime(ORVANE::Widget_FocusableLabel* label);
    void releaseButtonStereoLink(UIWidgets::PAButton* key);
    kerr_t menuCopy();
    kerr_t menuPaste();
    kerr_t menuDefault();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool stereoLinked() const;
    void focusWhenUnfocused();

    UIWidgets::PAButton* m_DelayOn = nullptr;
    UIWidgets::PAButton* m_LinkKey = nullptr;
    UIWidgets::PABase* m_Columns[2] = {nullptr, nullptr};
    std::unique_ptr<MMSFUNC::FieldCollectionForKR> m_Fields;
    std::unique_ptr<OrvaneMMSLinkControl> m_Link;
};

}  // namespace ORVANE

#endif
