// The splitter between the computer pane and the console pane of each file
// manager tab; its handle paints three grip lines when the panes are side by
// side.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORSPLITTER_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORSPLITTER_H

#include <QSplitter>
#include <QSplitterHandle>

class OrvaneEditorSplitterHandle : public QSplitterHandle {
public:
    OrvaneEditorSplitterHandle(Qt::Orientation orientation, QSplitter* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class OrvaneEditorSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit OrvaneEditorSplitter(QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;
};

#endif
