// The USER DEFINED KEYS page: the six keys of the selected key bank, each a
// block with its number, the title of its function and its two parameter
// texts, read from the store on every repaint; and the DAW Remote Keys
// Enable switch, which hides the keys behind the DAW image. A tap on a key
// opens its assignment page. The page never writes an assignment. GUI
// thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGUSERDEFINED_H
#define ORVANEGUI_SETTING_VIEW_SETTINGUSERDEFINED_H

#include <stdint.h>

#include <QImage>
#include <QString>

#include "MMSFunc/MMSAddress.h"
#include "OrvaneGUI/Setting/View_AbstractUserSetting.h"

class QMouseEvent;

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_SettingUserDefined : public View_AbstractUserSetting {
    Q_OBJECT
public:
    enum Slot : unsigned int {
        SLOT_PAGE = 1,
        SLOT_BANK = 2,
        SLOT_DAW = 3,
        // Function, Parameter1, Parameter2 and Option of key k of the shown
        // bank at SLOT_KEYS + 4 k + 0 to 3.
        SLOT_KEYS = 4,
    };
    static constexpr unsigned int kKeyCount = 6;
    static constexpr unsigned int kNoPage = 255;
    // The general right of the user-defined controls.
    static constexpr unsigned int kUserDefinedRight = 20;

    View_SettingUserDefined(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingUserDefined() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool isBookmarkable() const override { return true; }
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& out) const override;
    kerr_t setDefaultFocus() override;

    kerr_t setOpenOption(const UIWidgets::ViewOptions& options);
    kerr_t setShowHidePage();
    // The labels of the six keys from the store; 0x80000000 at the first
    // key with a label missing.
    kerr_t setKeyFuncParam();
    unsigned int getUserDefinedBankSelect(unsigned int slot) const;

    uint32_t pageIndex() const { return m_PageIndex; }
    UIWidgets::PAWidget* keyArea() const { return m_KeyArea; }
    UIWidgets::PAWidget* dawImage() const { return m_DawImage; }
    // The opacity the key area was last drawn at (-1 before the first).
    double keyOpacity() const { return m_KeyOpacity; }

public slots:
    void paintEventBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintEventNonDraw(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void releaseButtonSetup(UIWidgets::PAButton* button);
    void mouseEventKeyLabel(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& consumed);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    kerr_t constructWidget();
    bool dawKeysOn() const;
    // Enables the key widgets exactly while the DAW keys are off, and shows
    // the DAW image while they are on.
    void applyDawState();

    uint32_t m_PageIndex = kNoPage;
    UIWidgets::PAWidget* m_KeyArea = nullptr;
    UIWidgets::PAWidget* m_DawImage = nullptr;
    MMSFUNC::MMSAddress m_KeyAddresses[4];
    double m_KeyOpacity = -1.0;
    QImage m_KeyImage;
    QString m_KeySignature;
};

}  // namespace ORVANE

#endif
