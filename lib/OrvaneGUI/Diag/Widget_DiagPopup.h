// The small modal boxes of the self-diagnosis pages: a confirmation
// (Cancel / Ok), an operator's judgment of a test (Fail / Pass) and a
// message with at most one button. Each dims its owner view, holds a
// 512 x 256 box at the rectangle the owner gives, is driven by touch and by
// the touch-and-turn knob (a turn moves the magenta frame, a push presses
// the framed button), and after a button hides itself and asks "View_Diag"
// to take the focus back. GUI thread only.
#ifndef ORVANEGUI_DIAG_WIDGET_DIAGPOPUP_H
#define ORVANEGUI_DIAG_WIDGET_DIAGPOPUP_H

#include <stdint.h>

#include <QRect>
#include <QString>

#include "UI/GUISystem/gui_View.h"
#include "klib/klib_status.h"

namespace UIWidgets {
class PABase;
class PAButton;
class PALabel;
class HUIButtonEvent;
class HUIEncoderEvent;
}  // namespace UIWidgets

namespace ORVANE {

// How the owner uses a message popup: 0 operation prompt or time-out
// notice, 1 measurement setting, 2 notice, 3 progress (no button), 4 spare.
enum DiagPopupType : int32_t {
    DIAG_POPUP_OPERATION = 0,
    DIAG_POPUP_MEASURE = 1,
    DIAG_POPUP_NOTICE = 2,
    DIAG_POPUP_PROGRESS = 3,
    DIAG_POPUP_SPARE = 4,
};

class Widget_DiagPopupBase : public UIWidgets::LocalPopup {
    Q_OBJECT
public:
    Widget_DiagPopupBase(UIWidgets::View& owner, const QRect& rect);
    UIWidgets::PABase* box() const { return m_Box; }

protected:
    // Builds the table into the popup, moves the box; false (debug break)
    // when the box is missing.
    bool build(const void* table, const char* boxName, const QRect& rect);
    UIWidgets::PAButton* findButton(const char* name);
    UIWidgets::PALabel* findLabel(const char* name);
    // Fills the box white and frames the button; false when w is not the box.
    bool paintBox(UIWidgets::PAWidget* w, UIWidgets::PAButton* framed, bool saveState);
    // Hides the popup and asks the diagnosis view for the focus.
    void closePopup();

    void mousePressEvent(QMouseEvent* e) override;

    UIWidgets::PABase* m_Box = nullptr;
};

class Widget_DiagPopupConfirm : public Widget_DiagPopupBase {
    Q_OBJECT
public:
    Widget_DiagPopupConfirm(UIWidgets::View& owner, const QRect& rect);

    kerr_t setMessage(const QString& text);
    kerr_t setSelButton(unsigned char button);
    kerr_t setConfirmType(unsigned int type);
    kerr_t setDisableAllButton(bool disable);
    unsigned char selButton() const { return m_SelButton; }
    unsigned int confirmType() const { return m_ConfirmType; }

signals:
    void signalPopupConfirm(uint32_t result, uint32_t confirmType);

public slots:
    void paintBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void pressButton(UIWidgets::PAButton* pButton);

protected:
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;

private:
    kerr_t popupPanelButtonPressRelease(UIWidgets::HUIButtonEvent* e, bool press);
    UIWidgets::PAButton* selected() const;
    UIWidgets::PALabel* m_Message = nullptr;
    UIWidgets::PAButton* m_Cancel = nullptr;
    UIWidgets::PAButton* m_Ok = nullptr;
    unsigned char m_SelButton = 2;
    unsigned int m_ConfirmType = 0;
};

class Widget_DiagPopupJudgment : public Widget_DiagPopupBase {
    Q_OBJECT
public:
    Widget_DiagPopupJudgment(UIWidgets::View& owner, const QRect& rect);

    // The command id must be set first: command 8 lays out the product type.
    kerr_t setMessage(const QString& text);
    kerr_t setSelButton(unsigned char button);
    kerr_t setCommandId(unsigned int id);
    unsigned char selButton() const { return m_SelButton; }
    unsigned int commandId() const { return m_CommandId; }

signals:
    void signalPopupResult(uint32_t result, uint32_t commandId);

public slots:
    void paintBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void pressButton(UIWidgets::PAButton* pButton);

protected:
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;

private:
    UIWidgets::PAButton* selected() const;
    UIWidgets::PAButton* m_Fail = nullptr;
    UIWidgets::PAButton* m_Pass = nullptr;
    unsigned char m_SelButton = 2;
    unsigned int m_CommandId = 10000;
    QString m_CommandName;
};

class Widget_DiagPopupMessage : public Widget_DiagPopupBase {
    Q_OBJECT
public:
    Widget_DiagPopupMessage(UIWidgets::View& owner, const QRect& rect);

    kerr_t setMessage(const QString& text);
    kerr_t setCommandId(unsigned int id);
    // Above 4: 0x80000000, nothing changes.
    kerr_t setPopupType(DiagPopupType type);
    kerr_t setButton1Title(const QString& title);
    DiagPopupType popupType() const { return m_PopupType; }
    unsigned int commandId() const { return m_CommandId; }

signals:
    void signalPopupType(ORVANE::DiagPopupType type, uint32_t commandId);

public slots:
    void paintBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void pressButton(UIWidgets::PAButton* pButton);

protected:
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;

private:
    UIWidgets::PAButton* m_Button = nullptr;
    DiagPopupType m_PopupType = DIAG_POPUP_NOTICE;
    unsigned int m_CommandId = 10000;
    QString m_CommandName;
};

}  // namespace ORVANE

#endif
