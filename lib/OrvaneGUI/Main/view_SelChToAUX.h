// The selected-channel page of the selected channel's sends: one send strip
// per bus the channel can feed (on key, pan, level, fader, pre/post key,
// name plate) on strip pages of eight in a scrolled area, and for a stereo
// input or effect return the "L" and "R" keys that select either channel of
// the pair. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHTOAUX_H
#define ORVANEGUI_MAIN_VIEW_SELCHTOAUX_H

#include <memory>

#include <QVector>

#include "OrvaneGUI/Main/View_AbstractSelCh.h"
#include "UI/GUIWidget/gui_PABase.h"

namespace MMSFUNC {
class FieldCollectionForKR;
}

namespace UIWidgets {
class PAButton;
class PAScrollArea;
}  // namespace UIWidgets

namespace ORVANE {

class OrvaneMMSLinkControl;
class Widget_ChNamePlate;

// A send strip's container; no behaviour of its own.
class toauxNativePABase : public UIWidgets::PABase {
    Q_OBJECT
public:
    explicit toauxNativePABase(QWidget* parent = nullptr) : UIWidgets::PABase(parent) {}
};

class View_SelChToAUX : public View_AbstractSelCh {
    Q_OBJECT
public:
    enum Slot : unsigned {
        SLOT_PAN_LINK = 1,        // 1 to 3
        SLOT_RELATION = 4,        // 4, 5
        SLOT_BUS_TYPE = 6,
        SLOT_INPUT_LEVEL = 7,     // 7 to 10: ToMix, ToStMix, ToMatrix, ToMono
        SLOT_STIN_LEVEL = 11,     // 11 to 14
        SLOT_FXRTN_LEVEL = 15,    // 15 to 18
        SLOT_BUS_LEVEL = 19,      // 19, 20
        SLOT_INPUT_PAN = 21,      // 21 to 23: ToMix, ToStMix, ToMatrix
        SLOT_STIN_PAN = 24,
        SLOT_FXRTN_PAN = 27,
        SLOT_BUS_PAN = 30,        // 30, 31
        SLOT_COUNT = 32,
    };
    enum Tag : unsigned { TAG_L = 102, TAG_R = 103 };

    View_SelChToAUX(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChToAUX() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;

    kerr_t addChContent(UIWidgets::PAWidget* content, int x, int category, unsigned index, unsigned char corners,
                        bool pair);
    kerr_t setVisibleBaseCh();
    kerr_t setVisiblePan(UIWidgets::PAWidget* strip, bool visible);
    kerr_t setVisibleChWidget(UIWidgets::PAWidget* strip, const char* prefix, bool visible);
    kerr_t setVisibleChVariWidget(UIWidgets::PAWidget* strip, bool visible);
    kerr_t setStateSelChButton();
    kerr_t setVisibleSelChButton(bool visible);
    kerr_t changeSelStereoCh(bool left);
    kerr_t adjustFocusContents(int category, int index, const char* namePrefix);
    bool isJumpPageCategory(int category, int count) const;
    static bool isBusShown(int senderCategory, int busCategory);

    UIWidgets::PABase* baseContent() const { return m_BaseContent; }
    UIWidgets::PAScrollArea* scrollArea() const { return m_ScrollArea; }
    UIWidgets::PAButton* buttonL() const { return m_ButtonL; }
    UIWidgets::PAButton* buttonR() const { return m_ButtonR; }
    const QVector<Widget_ChNamePlate*>& namePlates() const { return m_NamePlates; }
    UIWidgets::PAWidget* strip(const OrvaneChInfo& bus) const;
    // Runs the placement that link and bus-type changes asked for. 0.
    kerr_t runPendingPlacement();
    bool placementPending() const { return m_PlacementPending; }

public slots:
    void paintBaseCh(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void releaseButtonSelLR(UIWidgets::PAButton* pButton);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool auxIsVariable(const OrvaneChInfo& bus) const;
    void focusCheck(bool again);
    int addGroup(int x, int category, int count, bool pairs, int gap);

    UIWidgets::PABase* m_BaseContent = nullptr;
    UIWidgets::PAScrollArea* m_ScrollArea = nullptr;
    UIWidgets::PAButton* m_ButtonL = nullptr;
    UIWidgets::PAButton* m_ButtonR = nullptr;
    QVector<Widget_ChNamePlate*> m_NamePlates;
    std::unique_ptr<MMSFUNC::FieldCollectionForKR> m_Fields;
    std::unique_ptr<OrvaneMMSLinkControl> m_Link;
    bool m_PlacementPending = false;
};

}  // namespace ORVANE

#endif
