// One tab of the channel-names window: a model and two tables on it that
// share one selection, a scrolling table with every column and, laid over its
// left edge, a fixed table of the number, icon and name columns that stays in
// place while the colours scroll sideways.
#ifndef APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESPAGE_H
#define APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESPAGE_H

#include <QModelIndex>
#include <QString>
#include <QWidget>

#include "ChNames/OrvaneEditorChNamesRules.h"
#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneEditorChNamesModel;
class OrvaneEditorChNamesTableView;

// Subclasses supply the model and tables through createTableView, and must call it and then
// initPage in their own constructors.
class OrvaneEditorChNamesPage : public QWidget {
    Q_OBJECT
public:
    explicit OrvaneEditorChNamesPage(QWidget* parent = nullptr);
    ~OrvaneEditorChNamesPage() override;

    virtual kerr_t setActions(const ChNames::Actions& actions);
    virtual kerr_t setDefaultData();
    virtual kerr_t copyData();
    virtual kerr_t pasteData();
    virtual kerr_t selectCh();
    virtual kerr_t getToolBarActionState(ChNames::ToolBarActionState& state);
    virtual QString chIdType() = 0;
    // Sets m_Model, m_ScrollTable and m_FixedTable; the result is kFail when an allocation fails.
    virtual kerr_t createTableView() = 0;

    // Call it once, since a second run would connect the signals again.
    kerr_t initPage();
    kerr_t updateCellSize();
    int frameWidth() const;
    int widthOfColumn(int first, int last) const;
    int heightOfRows(int first, int last) const;
    int scrollBarHeight() const;

    // These three return null for whatever createTableView could not allocate.
    OrvaneEditorChNamesModel* model() const { return m_Model; }
    OrvaneEditorChNamesTableView* scrollTable() const { return m_ScrollTable; }
    OrvaneEditorChNamesTableView* fixedTable() const { return m_FixedTable; }

signals:
    // flag is a reference through which a receiver answers, so the connection has to be direct; a
    // queued one could not carry the answer back.
    void dataWillBeChanged(bool& flag, const QString& message);
    void toolBarActionStateChanged(ORVANE::ChNames::ToolBarActionState state);

public slots:
    void updateParams();
    // This slot and the next two check sender(), so they are meant to be reached through the
    // tables' signals, not called directly.
    void moveCursorToHiddenIndex(const QModelIndex& index);
    void changeCurrentTable();
    void scrollTableView();
    void updateTableGeometry();
    void updateTitleHeaderPosition();
    void updateStIconPosition();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

    // Created with the page as parent; the destructor deletes the two tables by hand but not the
    // model.
    OrvaneEditorChNamesModel* m_Model = nullptr;
    OrvaneEditorChNamesTableView* m_ScrollTable = nullptr;
    OrvaneEditorChNamesTableView* m_FixedTable = nullptr;

private:
    // Static, so the const getters can update it and the pages share one value.
    static int s_FrameWidth;
    static int s_ScrollBarHeight;
};

class OrvaneEditorChNamesInputTablePage : public OrvaneEditorChNamesPage {
    Q_OBJECT
public:
    explicit OrvaneEditorChNamesInputTablePage(QWidget* parent = nullptr);
    QString chIdType() override;
    kerr_t createTableView() override;

private:
    // Filled by the first chIdType call that gets a non-empty answer; an empty one is asked for
    // again.
    QString m_ChIdType;
};

class OrvaneEditorChNamesOutputTablePage : public OrvaneEditorChNamesPage {
    Q_OBJECT
public:
    explicit OrvaneEditorChNamesOutputTablePage(QWidget* parent = nullptr);
    QString chIdType() override;
    kerr_t createTableView() override;

private:
    QString m_ChIdType;
};

}  // namespace ORVANE

#endif
