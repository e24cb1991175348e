// The DCA thumbnails. Member is the icon of a DCA column with its optional
// recall-safe key; MemberList lists the channels assigned to the DCA (colour
// dot and name, at most 29 rows), rebuilt when the DCA channel list reports
// a change of membership or any channel's name or colour changes;
// MemberItem is a single channel's plate that opens its channel view.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBMEMBER_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBMEMBER_H

#include <vector>

#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_ModuleThumbMember : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    static constexpr int thumbnailHeight = 79;
    Widget_ModuleThumbMember(QWidget* parent, bool withRecallSafe);

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t paintBody(QPainter& painter) override;
    UIWidgets::PAButton* recallSafeButton() const { return m_RecallSafe; }

public slots:
    void paintRecallMuteSafeButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

private:
    UIWidgets::PAButton* m_RecallSafe = nullptr;
};

class Widget_ModuleThumbMemberItem : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    explicit Widget_ModuleThumbMemberItem(QWidget* parent);
    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t attachModel();
    QString getName() const;
    QString getColor() const;
    kerr_t paintBody(QPainter& painter) override;
    kerr_t drawCategory(QPainter& painter);
    kerr_t drawName(QPainter& painter);
    kerr_t drawColorBar(QPainter& painter);

protected:
    void showEvent(QShowEvent*) override {}
};

class Widget_ModuleThumbMemberList : public Widget_AbstractModuleThumb, public FaderBank::DCAChList::IDataChangeCallback {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 29;
    explicit Widget_ModuleThumbMemberList(QWidget* parent);
    ~Widget_ModuleThumbMemberList() override;

    // 0x80000000 without a GUI root or channel-strip collection (list kept).
    kerr_t updateDCAMembers(bool force);
    kerr_t notifyDataChange() override { return updateDCAMembers(false); }
    kerr_t refreshCache() override { return updateDCAMembers(true); }
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t paintBody(QPainter& painter) override;
    const std::vector<OrvaneChInfo>& members() const { return m_Members; }

private:
    std::vector<OrvaneChInfo> m_Members;
};

}  // namespace ORVANE

#endif
