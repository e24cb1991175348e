// The explorer's search dialog: lists the rows of the model tree whose name
// holds a keyword, at every depth of every model, as "[PRM] /Model/..." for
// a parameter (a row without children) and "[COL] /Model/..." for a
// collection or model row. A double click on a parameter line hands the
// parameter to the monitoring list, which asks for its elements.
#ifndef MMSEXPLORER_SEARCHPARAMETERWINDOW_H
#define MMSEXPLORER_SEARCHPARAMETERWINDOW_H

#include <QDialog>

class QListWidgetItem;

namespace UI {

class ModelParameterList;
class MonitoringParameterList;
struct SearchParameterWindowDesign;

class SearchParameterWindow : public QDialog {
    Q_OBJECT
public:
    SearchParameterWindow();
    ~SearchParameterWindow() override;

    void setModelParameterList(ModelParameterList* list) { mp_modelList = list; }
    void setMonitoringParameterList(MonitoringParameterList* list) { mp_monitoringList = list; }

public slots:
    void searchButtonPressed();
    void itemDoubleClicked(QListWidgetItem* p_targetItem);

private:
    SearchParameterWindowDesign* m_Form;
    ModelParameterList* mp_modelList = nullptr;
    MonitoringParameterList* mp_monitoringList = nullptr;
};

}  // namespace UI

#endif
