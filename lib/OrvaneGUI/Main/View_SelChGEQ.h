// The graphic-EQ page of the selected channel: one graphic-EQ editor over the
// whole page, bound to the page's channel and hidden when the channel has no
// graphic EQ. The page keeps GEQ on fader honest while other views open over
// it, while sends on fader takes the faders and across bookmarks; it takes
// over the fader page of the module panel that opened it, and carries the
// copy, paste, compare and default menu of the channel's GEQ. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHGEQ_H
#define ORVANEGUI_MAIN_VIEW_SELCHGEQ_H

#include <QStringList>

#include "OrvaneGUI/Common/Widget_GEQ.h"
#include "OrvaneGUI/Main/View_AbstractSelCh.h"

namespace ORVANE {

class Widget_FocusableLabel;

class View_SelChGEQ : public View_AbstractSelCh, public Widget_GEQ::ICallBack {
    Q_OBJECT
public:
    enum Slot : unsigned { SLOT_SENDS_ON_FADER = 1, SLOT_CURRENT_USER = 2, SLOT_RTA_OFFSET = 3 };
    enum MenuIndexEnum : unsigned { MENU_COPY = 0, MENU_PASTE = 1, MENU_COMPARE = 2, MENU_DEFAULT = 4 };
    static constexpr unsigned kCopyType = 11;
    static constexpr unsigned kModuleGEQ = 4;

    View_SelChGEQ(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChGEQ() override;

    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t getBookmarkTitle(QString& title) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& options) const override;
    unsigned getRTAOffset() const override;
    unsigned int getModuleType() const override { return m_moduleType; }
    bool hasContextMenu() const override { return true; }

    Widget_GEQ& widgetGEQ() { return m_GEQ; }
    Widget_FocusableLabel* rtaOffsetLabel() const { return m_RTAOffset; }
    const QStringList& viewsAbove() const { return m_ViewsAbove; }
    bool isShown() const { return m_Shown; }

public slots:
    kerr_t menuCopy();
    kerr_t menuPaste();
    kerr_t menuDefault();
    kerr_t menuCompare();
    void requestViewOpen(QString viewName);

private:
    bool hasGEQ() const;
    kerr_t updateWidget();
    kerr_t updateMenuStatus();
    kerr_t applyCopyBuffer(kerr_t (*operation)(const OrvaneChInfo&), const char* doneMessage);
    void pageChanged(const UIWidgets::ViewOptions& options);
    kerr_t createRTAOffset();

    Widget_GEQ m_GEQ;
    Widget_FocusableLabel* m_RTAOffset = nullptr;
    bool m_Shown = false;
    unsigned m_LastSendsOnFader = 0;
    QStringList m_ViewsAbove;
};

}  // namespace ORVANE

#endif
