// The selected-channel page of the sends into the selected bus: one send
// strip per channel that can feed the bus (on key, pan, level, fader,
// pre/post key, name plate), on strip pages of eight in a scrolled area that
// remembers its offset per bus category, with a menu that sets every send
// to pre or post, to nominal or to its sender's fader level, and copies and
// pastes the bus's sends. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHSENDFROM_H
#define ORVANEGUI_MAIN_VIEW_SELCHSENDFROM_H

#include <stdint.h>

#include <memory>

#include <QVector>

#include "OrvaneGUI/Main/View_AbstractSelCh.h"
#include "UI/GUIWidget/gui_PABase.h"

namespace MMSFUNC {
class FieldCollectionForKR;
}

namespace UIWidgets {
class PAScrollArea;
}

namespace ORVANE {

class OrvaneMMSLinkControl;
class Widget_ChNamePlate;

// A send strip's container; no behaviour of its own.
class sendfromNativePABase : public UIWidgets::PABase {
    Q_OBJECT
public:
    explicit sendfromNativePABase(QWidget* parent = nullptr) : UIWidgets::PABase(parent) {}
};

class View_SelChSendFrom : public View_AbstractSelCh {
    Q_OBJECT
public:
    enum Slot : unsigned {
        SLOT_INPUT_LEVEL = 1,    // 1 to 5: ToMix, ToStMix, ToFX, ToMono, ToMatrix
        SLOT_FXRTN_LEVEL = 6,    // 6 to 10
        SLOT_STIN_LEVEL = 11,    // 11 to 15
        SLOT_BUS_LEVEL = 16,     // 16 to 19: Mix, StMix, Mono, Stereo into matrices
        SLOT_INPUT_PAN = 20,     // 20 to 23
        SLOT_FXRTN_PAN = 24,     // 24 to 26
        SLOT_STIN_PAN = 27,      // 27 to 29
        SLOT_BUS_PAN = 30,       // 30 to 32
        SLOT_RELATION = 33,      // 33 to 35
        SLOT_BUS_TYPE = 36,
        SLOT_CURRENT_USER = 37,
    };
    static constexpr unsigned kNoCategory = 16;
    static constexpr unsigned kCopyTypeSends = 13;

    View_SelChSendFrom(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChSendFrom() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;

    kerr_t makeChStrip(UIWidgets::PAWidget* widget, int category, int count);
    kerr_t addChContent(UIWidgets::PAWidget& content, const OrvaneChInfo& channel);
    kerr_t buckupScrollOffset();
    kerr_t restorScrollOffset();
    kerr_t setVisibleBaseCh();
    kerr_t setVisiblePanforStLink();
    kerr_t setVisiblePan(UIWidgets::PAWidget* widget, bool visible);
    kerr_t setVisiblePrePost(UIWidgets::PAWidget* widget, bool visible);
    kerr_t setVisibleChVariWidget(UIWidgets::PAWidget* strip, bool visible);
    kerr_t adjustFocusContents(int category, int index, const char* namePrefix);
    bool isJumpPageCategory(int category, int count) const;
    bool checkPermission(const OrvaneChInfo& bus, const OrvaneChInfo& sender) const;
    bool isEnablePaste() const;
    kerr_t updateContextMenuStatus();
    kerr_t setValueChWidget(UIWidgets::PAWidget* widget, const char* name, const KVariant& value);
    kerr_t setNominalChWidget(UIWidgets::PAWidget* widget);
    kerr_t copyFaderLevelChWidget(UIWidgets::PAWidget* widget);
    // Whether the bus shows senders on the table of its family.
    static bool isSenderShown(int busCategory, int senderCategory);

    UIWidgets::PABase* baseContent() const { return m_BaseContent; }
    UIWidgets::PAScrollArea* scrollArea() const { return m_ScrollArea; }
    const QVector<Widget_ChNamePlate*>& namePlates() const { return m_NamePlates; }
    int32_t scrollOffset(unsigned category) const { return category < 16 ? m_ScrollOffsets[category] : 0; }
    unsigned scrollCategory() const { return m_ScrollCategory; }
    // The strip container of a channel; null when none.
    UIWidgets::PAWidget* strip(const OrvaneChInfo& channel) const;
    // Runs the placement or pan pass that array changes asked for. 0.
    kerr_t runPendingPasses();
    bool hasPendingPasses() const { return m_PendingPasses != 0; }

public slots:
    kerr_t menuCopy();
    kerr_t menuPaste();
    kerr_t menuAllPost();
    kerr_t menuAllPre();
    kerr_t menuAllNominal();
    kerr_t menuCopyFader();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    enum Pass : unsigned { PASS_PANS = 1, PASS_PLACEMENT = 2 };
    void schedulePass(unsigned pass);
    bool busIsVariable() const;
    bool busHasModule() const;
    void applyFocusRule();
    bool bulkPermitted() const;
    kerr_t finishBulk(bool refused);

    UIWidgets::PABase* m_BaseContent = nullptr;
    UIWidgets::PAScrollArea* m_ScrollArea = nullptr;
    QVector<Widget_ChNamePlate*> m_NamePlates;
    std::unique_ptr<MMSFUNC::FieldCollectionForKR> m_Fields;
    std::unique_ptr<OrvaneMMSLinkControl> m_Link;
    int32_t m_ScrollOffsets[16] = {};
    unsigned m_ScrollCategory = kNoCategory;
    unsigned m_PendingPasses = 0;
};

}  // namespace ORVANE

#endif
