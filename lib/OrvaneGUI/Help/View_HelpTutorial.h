// The console's help: the chosen language's page pictures side by side in
// a window the user swipes through, a row of dots marking the page in view
// and a close button at the top right. Opened from the help language page
// ("_Mode" "AtStartup") closing leads to the start-up help prompt, otherwise
// it closes the help layer. GUI thread only.
#ifndef ORVANEGUI_HELP_VIEW_HELPTUTORIAL_H
#define ORVANEGUI_HELP_VIEW_HELPTUTORIAL_H

#include <stdint.h>

#include <vector>

#include <QPixmap>
#include <QStringList>

#include "OrvaneGUI/OrvaneView.h"

namespace UIWidgets {
class PABase;
class PAButton;
class PAScrollArea;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class View_HelpTutorial : public OrvaneView {
    Q_OBJECT
public:
    static constexpr int kPageWidth = 750;
    static constexpr int kPageHeight = 448;
    static constexpr int kCloseGuardMs = 500;

    View_HelpTutorial(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_HelpTutorial() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClose() override;
    kerr_t getBookmarkTitle(QString& out) const override;

    // RES_NONE, or RES_IGNORED when the language has no help pages.
    kerr_t reloadContents();
    kerr_t setCurrentDot(int index);
    // The page whose dot a scroll offset lights: the next one once it is at
    // least half in view (either direction).
    static int pageAtOffset(int offset);

    UIWidgets::PAScrollArea* scrollArea() const { return m_ScrollArea; }
    UIWidgets::PABase* contentPanel() const { return m_ContentPanel; }
    UIWidgets::PAButton* closeButton() const { return m_CloseButton; }
    const QStringList& contents() const { return m_Contents; }
    const std::vector<QPixmap>& pages() const { return m_Pages; }
    const std::vector<UIWidgets::PAButton*>& dots() const { return m_Dots; }
    int currentDot() const { return m_CurrentDot; }
    bool atStartup() const { return m_AtStartup; }

public slots:
    void paintContent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void close(UIWidgets::PAButton* button);
    void offsetChanged();
    void enableCloseButton();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void deleteDots();

    UIWidgets::PAScrollArea* m_ScrollArea = nullptr;
    UIWidgets::PABase* m_ContentPanel = nullptr;
    UIWidgets::PAButton* m_CloseButton = nullptr;
    QStringList m_Contents;
    std::vector<QPixmap> m_Pages;
    std::vector<UIWidgets::PAButton*> m_Dots;
    int32_t m_CurrentDot = -1;
    bool m_AtStartup = false;
};

}  // namespace ORVANE

#endif
