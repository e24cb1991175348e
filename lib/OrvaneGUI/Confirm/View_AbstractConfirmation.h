// The base of the console's modal questions and notices: a translucent veil
// over the whole screen and a 432 x 211 panel with a level icon, a message
// and either OK and Cancel or a single Close. The panel slides in from the
// bottom edge on opening and out on closing (a request in mid-slide reverses
// it from where it is). A press on any button disables all of them for a
// second, so a double press is taken once, and runs onDone() (OK, Close) or
// onCancel() (Cancel), which close the dialog unless a dialog overrides
// them. A dialog is built for every opening and deleted after it closed.
//
// View_AbstractConfirmationSelCh closes itself when the selected channel
// changes, after a recall or a project change, and when a page opens or
// closes in a main layer: a question never outlives its situation.
//
// GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_ABSTRACTCONFIRMATION_H
#define ORVANEGUI_CONFIRM_VIEW_ABSTRACTCONFIRMATION_H

#include <stdint.h>

#include <QPropertyAnimation>

#include "OrvaneGUI/OrvaneView.h"

namespace UIWidgets {
class PABase;
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class View_AbstractConfirmation : public OrvaneView {
    Q_OBJECT
public:
    enum ConfirmationLevel : int32_t { LEVEL_INFORMATION = 0, LEVEL_WARNING = 1, LEVEL_ERROR = 2 };
    enum ConfirmationType : int32_t { TYPE_CLOSE = 0, TYPE_OK_CANCEL = 1 };

    static constexpr int kSlideMs = 200;
    static constexpr int kButtonBlockMs = 1000;
    // Where the panel starts and ends a slide: the console screen's bottom.
    static constexpr int kScreenBottom = 480;

    View_AbstractConfirmation(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_AbstractConfirmation() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    bool isBookmarkable() const override { return false; }

    // OK and Close run onDone, Cancel onCancel; both close the dialog.
    virtual kerr_t onCancel();
    virtual kerr_t onDone();
    // Disabling enables them again after kButtonBlockMs.
    virtual kerr_t setEnabledButtons(bool enabled);

    // No title is ever shown.
    kerr_t setTitle(const QString& title);
    // The few dialogs that show their title: it stands beside the level
    // icon, the two centred on the panel.
    kerr_t showTitle(const QString& title);
    UIWidgets::PALabel* captionLabel() const { return m_pCaptionLabel; }
    // 0 information, 1 warning, 2 error; any other level hides the icon.
    kerr_t setConfirmationLevel(ConfirmationLevel level);
    // Shown at the label's next paint.
    kerr_t setMessage(const QString& text);
    kerr_t setType(ConfirmationType type);
    ConfirmationType type() const { return m_Type; }
    kerr_t visibleWidgets();

    UIWidgets::PABase* base() const { return m_pBase; }
    UIWidgets::PALabel* messageLabel() const { return m_pMessageLabel; }
    UIWidgets::PAButton* cancelButton() const { return m_pCancelButton; }
    UIWidgets::PAButton* closeButton() const { return m_pCloseButton; }
    UIWidgets::PAButton* okButton() const { return m_pOKButton; }
    const QPropertyAnimation& animation() const { return m_Animation; }

public slots:
    void cancel(UIWidgets::PAButton* pButton = nullptr);
    void done(UIWidgets::PAButton* pButton = nullptr);
    void timeoutButtonDisable();

protected:
    void paintEvent(QPaintEvent* e) override;
    // Closes the dialog's own layer after the current event.
    void postCloseOwnLayer();
    // Closes this dialog in the layer before returning; RES_NONE.
    kerr_t closeNow(const char* layerName);

private:
    UIWidgets::PABase* m_pBase = nullptr;
    UIWidgets::PALabel* m_pMessageLabel = nullptr;
    UIWidgets::PALabel* m_pCaptionLabel = nullptr;
    UIWidgets::PAButton* m_pCancelButton = nullptr;
    UIWidgets::PAButton* m_pCloseButton = nullptr;
    UIWidgets::PAButton* m_pOKButton = nullptr;
    ConfirmationType m_Type = TYPE_CLOSE;
    QPropertyAnimation m_Animation;
};

class View_AbstractConfirmationSelCh : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_AbstractConfirmationSelCh(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
};

}  // namespace ORVANE

#endif
