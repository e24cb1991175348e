// The DCA membership page: one plate per input-side channel (inputs, input
// extensions, one per ST IN pair and FX return pair) in rows of eight, each
// a toggle of that channel's membership in the page's DCA; "Clear All" in
// the context menu; the DCA's recall-safe controls. Only a DCA shows the
// grid (the current family has none). GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHMEMBER_H
#define ORVANEGUI_MAIN_VIEW_SELCHMEMBER_H

#include "OrvaneGUI/Main/View_AbstractSelCh.h"

class QPaintEvent;

namespace UIWidgets {
class PABase;
class PAButton;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class OrvaneWidgetFactory;

class View_SelChMember : public View_AbstractSelCh {
    Q_OBJECT
public:
    enum Tag : unsigned { TAG_MEMBER_BASE = 1, TAG_PLATE = 10 };
    enum MenuIndex : unsigned { MENU_CLEAR_ALL = 2 };
    static constexpr unsigned kModuleMember = 1;
    static constexpr unsigned kColumns = 8;

    View_SelChMember(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChMember() override;

    kerr_t constructWidget(OrvaneWidgetFactory& factory);
    // The channel of a grid position on the current product; invalid past
    // the last plate.
    static OrvaneChInfo getChInfo(int position);
    // The plate count of the current product.
    static int plateCount();
    // The DCA-assign address of a plate's channel in a DCA; empty for a
    // channel that has none.
    static QString assignAddress(const OrvaneChInfo& plate, int dca);
    QString getChannelButtonParameterName(unsigned tag) const;
    kerr_t changeSelCh();
    kerr_t setAllChValue(const UIWidgets::PAWidget& base, unsigned char value);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t setDefaultFocus() override;
    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& title) const override;
    unsigned int getModuleType() const override { return m_moduleType; }

    UIWidgets::PABase* memberBase() const { return m_MemberBase; }

public slots:
    void menuClearAll();
    void releasedSettinRecallSafeButton(UIWidgets::PAButton* pButton);
    void paintRecallSafeButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintRecallMuteSafeButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

private:
    UIWidgets::PABase* m_MemberBase = nullptr;
};

}  // namespace ORVANE

#endif
