// The About box of the recorder's window: the version line over a fixed
// notice, and OK.
#ifndef ZIRAZUZIZEV_ABOUTDIALOG_H
#define ZIRAZUZIZEV_ABOUTDIALOG_H

#include <memory>

#include <QAbstractButton>
#include <QDialog>

namespace UI {

class AboutDialogDesign;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent);
    ~AboutDialog() override;

public slots:
    void onClickEvent(QAbstractButton* pButton);

private:
    std::unique_ptr<AboutDialogDesign> m_Design;
};

}  // namespace UI

#endif
