// The base of every SETUP page: a service page with the black title band
// across the top (text, or the image a ":/" title names) and the SETUP tab
// of the tool bar lit while it is open. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_ABSTRACTSETTING_H
#define ORVANEGUI_SETTING_VIEW_ABSTRACTSETTING_H

#include "OrvaneGUI/Service/View_AbstractService.h"

namespace ORVANE {

class View_AbstractSetting : public View_AbstractService {
    Q_OBJECT
public:
    // The tool-bar tab of the SETUP pages.
    static constexpr int kSettingTab = 6;

    View_AbstractSetting(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_AbstractSetting() override;

    // The service base's, answering 0 whatever it answered.
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;

    // A non-empty title becomes the text of "TitleLabel"; an empty one hides
    // the label (a later title changes the hidden label's text). 0, also
    // without the label.
    kerr_t setTitle(const QString& title);
};

}  // namespace ORVANE

#endif
