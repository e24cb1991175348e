// The base of the selected-channel pages (one processing module of the
// selected channel each, right of the 104-pixel navigation strip): opens or
// re-targets the navigation strip on every open, expands "#SEL_CH", makes
// its module the console's current one when touched and, when the selected
// channel lacks its module, gives way to the page that stands in for it.
// GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_ABSTRACTSELCH_H
#define ORVANEGUI_MAIN_VIEW_ABSTRACTSELCH_H

#include "OrvaneGUI/Main/View_AbstractMain.h"

namespace ORVANE {

class View_AbstractSelCh : public View_AbstractMain {
    Q_OBJECT
public:
    static constexpr unsigned int kNoModule = 0x7FFFFFFF;
    static const char kModuleAddress[];

    View_AbstractSelCh(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_AbstractSelCh() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    // The module the page stands in for (the empty page's); none here.
    virtual unsigned int placeholderModuleType() const { return kNoModule; }

    // On the page and every parameter widget in it, once each. 0.
    kerr_t setEventFilter();
    // kNoModule when the parameter cannot be reached.
    unsigned int getCurrentModuleType() const;
    // 0x80000000 when the parameter cannot be reached.
    kerr_t setCurrentModuleType(unsigned int type);
    kerr_t openAlternateView(unsigned int requestedType, const OrvaneChInfo& previousCh, const OrvaneChInfo& currentCh);
    unsigned int moduleType() const { return m_moduleType; }

protected:
    unsigned int m_moduleType = kNoModule;

private:
    void removeEventFilters();
};

}  // namespace ORVANE

#endif
