// The search field above each file manager table: a line edit with a drawn
// magnifier at its left and a drawn clear button at its right, each placed
// inside the field by a side container. Return, Enter and the clear button
// all end in returnPressed(), which runs the page's search.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORSEARCHLINEEDIT_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORSEARCHLINEEDIT_H

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

class QHBoxLayout;

class OrvaneEditorSideWidget : public QWidget {
    Q_OBJECT
public:
    explicit OrvaneEditorSideWidget(QWidget* parent = nullptr);

signals:
    void sizeHintChanged();

protected:
    bool event(QEvent* event) override;
};

class OrvaneEditorClearButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit OrvaneEditorClearButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class OrvaneEditorSearchImage : public QWidget {
    Q_OBJECT
public:
    explicit OrvaneEditorSearchImage(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class OrvaneEditorSearchLineEdit : public QLineEdit {
    Q_OBJECT
public:
    enum WidgetPosition { LeftSide = 0, RightSide = 1 };

    explicit OrvaneEditorSearchLineEdit(QWidget* parent = nullptr);
    ~OrvaneEditorSearchLineEdit() override;

    // -1 for a null widget, else 0.
    int addWidget(QWidget* widget, WidgetPosition position);
    int removeWidget(QWidget* widget);
    void setWidgetSpacing(int spacing);
    int widgetSpacing() const;
    int textMargin(WidgetPosition position) const;
    void updateSideWidgetLocations();
    void updateGeometries();

    OrvaneEditorSearchImage* searchImage() const { return m_SearchImage; }
    OrvaneEditorClearButton* clearButton() const { return m_ClearButton; }

public slots:
    void clearText();
    void updateTextMargins();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sizeSearchImage();

    OrvaneEditorSideWidget* m_LeftWidget = nullptr;
    OrvaneEditorSideWidget* m_RightWidget = nullptr;
    QHBoxLayout* m_LeftLayout = nullptr;
    QHBoxLayout* m_RightLayout = nullptr;
    OrvaneEditorSearchImage* m_SearchImage = nullptr;
    OrvaneEditorClearButton* m_ClearButton = nullptr;
};

#endif
