// The channel-names window "Ch Names": a tool bar with Copy, Paste and
// Default over two tabs, "Input" and "Output", each a channel-names page.
// It keeps its size and screen in the editor settings and asks before a
// reset to defaults goes ahead.
#ifndef APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESWND_H
#define APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESWND_H

#include <QMainWindow>
#include <QMessageBox>
#include <QTabWidget>
#include <QToolBar>

#include "ChNames/OrvaneEditorChNamesRules.h"
#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneEditorChNamesInputTablePage;
class OrvaneEditorChNamesOutputTablePage;

// The question before a reset: OK (the default) or Cancel.
class OrvaneEditorChNamesDialog : public QMessageBox {
    Q_OBJECT
public:
    explicit OrvaneEditorChNamesDialog(const QString& text, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
};

class OrvaneEditorChNamesWnd : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kToolBarHeight = 36;

    explicit OrvaneEditorChNamesWnd(QWidget* parent = nullptr);
    ~OrvaneEditorChNamesWnd() override;

    kerr_t restoreWindowSetting();
    kerr_t initToolBar();
    kerr_t initActions();
    kerr_t initTabPage();

    OrvaneEditorChNamesInputTablePage* inputPage() const { return m_InputPage; }
    OrvaneEditorChNamesOutputTablePage* outputPage() const { return m_OutputPage; }
    QTabWidget* tabWidget() const { return m_TabWidget; }
    QToolBar* toolBar() const { return m_ToolBar; }
    const ChNames::Actions& actions() const { return m_Actions; }

public slots:
    void updateView();
    void updateToolBarIconState(int index);
    void updatePageSize(int index);
    void setCopyAction();
    void setPasteAction();
    void setDefaultAction();
    void setChSelected();
    void setToolBarIconState(ORVANE::ChNames::ToolBarActionState state);
    // Shows the question; clears the flag unless OK is pressed.
    void confirmDataChange(bool& flag, const QString& message);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    OrvaneEditorChNamesInputTablePage* m_InputPage = nullptr;
    OrvaneEditorChNamesOutputTablePage* m_OutputPage = nullptr;
    QTabWidget* m_TabWidget = nullptr;
    QToolBar* m_ToolBar = nullptr;
    ChNames::Actions m_Actions;
};

}  // namespace ORVANE

#endif
