// The DCA assignment page: a strip of eight DCA buttons chooses one DCA
// (the GUI-state parameter "SelectedDCA", -1 for none), and a scrolling grid
// of channel buttons shows and toggles the channels' assignments to it.
// Every button writes through its own binding; "#SEL_DCA" in the channel
// addresses follows the chosen DCA, so that with none chosen the channel
// buttons bind nothing. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGDCA_H
#define ORVANEGUI_SETTING_VIEW_SETTINGDCA_H

#include <QRect>
#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"
#include "klib/KVariant.h"

class QPaintEvent;

namespace UIWidgets {
class PAButton;
class PAScrollArea;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class OrvaneWidgetFactory;

class View_SettingDCA : public View_AbstractSetting {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_SELECTED_DCA = 1 };
    static constexpr unsigned int kFirstChannelTag = 100;
    static constexpr unsigned int kFirstDCATag = 200;
    static constexpr int kDCACount = 8;

    // What one button is made from.
    struct ButtonProperty {
        unsigned int tag;
        QString title;
        KVariant value0;
        KVariant value1;
        QRect geometry;
        QString address;
    };

    View_SettingDCA(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingDCA() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    bool hasContextMenu() const override { return true; }

    OrvaneChInfo getChInfo(int tag) const;
    QString getChannelButtonTitle(int tag) const;
    QString getChannelButtonParameterName(int tag) const;
    UIWidgets::PAScrollArea* channelArea() const { return m_ChannelArea; }
    UIWidgets::PAScrollArea* dcaStrip() const { return m_DCAStrip; }

public slots:
    void paintAllBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void pressButtonChannel(UIWidgets::PAButton* pButton);
    // Clears the chosen DCA's assignment of every listed channel; nothing
    // while none is chosen.
    void menuClearDCA();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kerr_t ConstructWidget(OrvaneWidgetFactory& factory);
    UIWidgets::PAButton* createButton(QWidget* parent, OrvaneWidgetFactory& factory, ButtonProperty& property);
    kerr_t setContextMenuTitle();
    // The chosen DCA, -1 for none.
    int selectedDCA() const;

    UIWidgets::PAScrollArea* m_ChannelArea = nullptr;
    UIWidgets::PAScrollArea* m_DCAStrip = nullptr;
    UIWidgets::PAWidget* m_ChannelBase = nullptr;
};

}  // namespace ORVANE

#endif
