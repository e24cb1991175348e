// The load filter: what to take from a project file before loading it, all
// of it or a custom choice of scene and library banks, Dante patches, parts
// of the setup, the user accounts (administrator only) and the Dante setup,
// and whether protected scenes and libraries may be overwritten. The
// choices live in console-status parameters, read at every refresh and
// written back only when a load starts. The load goes to the device
// control through the file list; a connected network client is asked to
// confirm first. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGLOADFILTER_H
#define ORVANEGUI_SETTING_VIEW_SETTINGLOADFILTER_H

#include "MMSFunc/config/LoadItemSelectorForKR.h"
#include "OrvaneGUI/Common/FileItemCacheList.h"
#include "OrvaneGUI/View_AbstractIncoming.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_SettingLoadFilter : public View_AbstractIncoming {
    Q_OBJECT
public:
    static constexpr unsigned int kRowCount = 12;
    static constexpr unsigned int kOverrideRow = 7;
    static constexpr unsigned int kModeRow = 8;
    static constexpr unsigned int kUserAccountRow = 9;
    static constexpr unsigned int SLOT_MODE = 0;
    static constexpr unsigned int SLOT_CURRENT_USER = 10;

    View_SettingLoadFilter(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingLoadFilter() override;

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    bool isBookmarkable() const override { return false; }
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t setDefaultFocus() override;

    kerr_t updateUserAccountWidgets();
    kerr_t pullMemory();
    kerr_t pushMemory();
    kerr_t changeView();
    kerr_t execLoadProject();
    MMSFUNC::LoadItemSelectorForKR generateLoadSelector() const;
    // True also when the mode cannot be read.
    bool isModeAll() const;
    // No enabled item box is on.
    bool isAllOff() const;
    kerr_t setLoadButton(bool modeAll);

    // The check box of a row (null for the mode row).
    UIWidgets::PAButton* checkBox(unsigned int row) const;
    UIWidgets::PAButton* loadButton() const { return m_LoadButton; }
    const FileItemCache& item() const { return m_Item; }

public slots:
    void releaseButtonCheck(UIWidgets::PAButton* button);
    void releaseButtonLoad(UIWidgets::PAButton* button);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FileItemCache m_Item;
    UIWidgets::PAButton* m_LoadButton = nullptr;
};

}  // namespace ORVANE

#endif
