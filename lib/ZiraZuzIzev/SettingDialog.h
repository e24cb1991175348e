// The Setting dialog of the recorder's window: the output folder that new
// recordings go to, chosen through "Browse..." only.
#ifndef ZIRAZUZIZEV_SETTINGDIALOG_H
#define ZIRAZUZIZEV_SETTINGDIALOG_H

#include <memory>

#include <QDialog>
#include <QDir>
#include <QString>

namespace UI {

class SettingDialogDesign;

class SettingDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingDialog(QWidget* parent);
    ~SettingDialog() override;

    void setOutputDirectory(const QDir& folder);
    QDir getOutputDirectory() const { return QDir(m_OutputFolder); }

public slots:
    void clickedButtonBrowse();

private:
    std::unique_ptr<SettingDialogDesign> m_Design;
    QString m_OutputFolder;
};

}  // namespace UI

#endif
