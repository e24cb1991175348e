// A QListWidget wrapped as a parameter-attached widget, so that a list of
// texts or of row widgets takes part in the widget tree; PAMenu is the same
// list used as a menu: no scroll bar, the current row always in view.
#ifndef UI_GUIWIDGET_GUI_PALIST_H
#define UI_GUIWIDGET_GUI_PALIST_H

#include <QListWidget>
#include <QPointer>

#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {

class PAListCore : public QListWidget {
    Q_OBJECT
public:
    explicit PAListCore(QWidget* parent = nullptr);
    // Appends an item showing row, sized by its size hint.
    void addItem(QWidget* row);
    using QListWidget::addItem;

public slots:
    void slotitemSelectionChanged();
};

class PAList : public PAWidget {
    Q_OBJECT
public:
    explicit PAList(QWidget* parent = nullptr);

    // Each forwards to the core; without one nothing happens.
    void addItem(const QString& text);
    void addItem(PAWidget* row);
    void addItem(QWidget* row);
    void addItems(const QStringList& texts);
    void insertItem(int row, const QString& text);
    void insertItems(int row, const QStringList& texts);
    void removeItem(int row);
    QListWidgetItem* item(int row) const;
    QWidget* itemWidget(QListWidgetItem* item) const;
    void setCurrentItem(QListWidgetItem* item);
    void setCurrentRow(int row);
    void setFont(const QFont& font);
    int row(const QListWidgetItem* item) const;
    QModelIndex currentIndex() const;
    int count() const;
    int currentRow() const;
    PAListCore* core() const { return m_Core; }

signals:
    void itemSelectionChanged();
    void itemPressed(QListWidgetItem* item);

protected:
    bool event(QEvent* e) override;

private:
    QPointer<PAListCore> m_Core;
};

class PAMenu : public PAList {
    Q_OBJECT
public:
    explicit PAMenu(QWidget* parent = nullptr);

public slots:
    void slotitemSelectionChanged();
};

}  // namespace UIWidgets

#endif
