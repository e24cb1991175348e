// The base of every full page that opens over the main area from a toolbar
// tab or from another page: it fills its layer, lights its toolbar tab while
// open (writes with change factor 34, which the toolbar only repaints for),
// tidies the entry and library layers, and goes back through a stack of
// pages behind its "RightButton" ("_RightButton", oldest first). The
// background joins the page to its tab with a nozzle. GUI thread only.
#ifndef ORVANEGUI_SERVICE_VIEW_ABSTRACTSERVICE_H
#define ORVANEGUI_SERVICE_VIEW_ABSTRACTSERVICE_H

#include <QStringList>

#include "OrvaneGUI/OrvaneView.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_AbstractService : public OrvaneView {
    Q_OBJECT
public:
    // The change factor of a page's own tab writes.
    static constexpr unsigned char kTabFactor = 34;
    static const char kServicesTabAddress[];

    View_AbstractService(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_AbstractService() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;

    // Posts the closing of the page's own layer; 0.
    virtual kerr_t onClose();
    // The return stack with this page's name behind it: what a page passes
    // as "_RightButton" to the page it opens. The page's own stack stays.
    virtual QStringList getPreviousViewNameList() const;

    // Shows and raises "RightButton" when enabled, else hides it; 0x80000000
    // without the button.
    kerr_t updateRightButton();
    kerr_t setEnableRightButton(bool enable);

    int tabIndex() const { return m_tabIndex; }
    const QStringList& previousViewNameList() const { return m_previousViewNameList; }
    UIWidgets::PAButton* rightButton() const;
    // Where the nozzle stands for a tab index; (-1, -1) for none.
    static QPoint nozzlePosition(int tabIndex);

public slots:
    // Goes back one page; a page with a return of its own overrides it.
    virtual void close(UIWidgets::PAButton* pButton);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool livesInLibrary() const;
    kerr_t writeTab(int index);

    int m_tabIndex = 0;
    bool m_rightButtonEnabled = true;
    QStringList m_previousViewNameList;
};

}  // namespace ORVANE

#endif
