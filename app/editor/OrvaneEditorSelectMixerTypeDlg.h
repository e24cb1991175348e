// The modal choice of the console type the editor emulates.
#ifndef APP_EDITOR_ORVANEEDITORSELECTMIXERTYPEDLG_H
#define APP_EDITOR_ORVANEEDITORSELECTMIXERTYPEDLG_H

#include <QDialog>

class QButtonGroup;

namespace ORVANE {

class OrvaneEditorSelectMixerTypeDlg : public QDialog {
    Q_OBJECT
public:
    explicit OrvaneEditorSelectMixerTypeDlg(QWidget* parent = nullptr);
    ~OrvaneEditorSelectMixerTypeDlg() override;

    // The id of the checked row (5 or 6), 0 without a button group.
    int selectedType() const;
    // Checks the row with that id; false for an unknown id.
    bool selectType(int id);

public slots:
    void startButtonClicked();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QButtonGroup* m_ButtonGroup = nullptr;
};

}  // namespace ORVANE

#endif
