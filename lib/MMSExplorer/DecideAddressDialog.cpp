/*
 * Creates the dialog's widgets in code and turns the indices set in them into address strings. The
 * constructor builds the form, then adds a name label, a range label and one or two spin boxes for
 * each named level to parallel row layouts. Nothing else records which widgets belong together:
 * position 1 in one row goes with position 1 in the others. The slots and the address builders
 * find their widgets by that position, so the rows have to be filled in step. getDecidedAddress
 * picks the builder by the mode given at construction.
 */
#include "MMSExplorer/DecideAddressDialog.h"

#include <new>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>

#include "MMSExplorer/ExplorerForms_p.h"

namespace UI {

// Serves both to split the node path and to join the levels of an address, so the two always
// agree.
const char* const DecideAddressDialog::mp_delimiter = "/";

namespace {

const char kDecideContext[] = "DecideAddressDialogDesign";


// The layout is created without a parent; the addLayout call that follows in setupUi gives it one
// and with it an owner.
QHBoxLayout* rowLayout(const char* name) {
    QHBoxLayout* layout = new QHBoxLayout();
    layout->setObjectName(QLatin1String(name));
    return layout;
}

// Gives null for a missing layout, a position past the end or an item that is no widget, so
// callers need a single null check after the cast.
QWidget* widgetAt(QLayout* layout, unsigned int index) {
    if (layout == nullptr || index >= (unsigned int)layout->count()) return nullptr;
    QLayoutItem* item = layout->itemAt((int)index);
    return item != nullptr ? item->widget() : nullptr;
}

// The position of widget among the widgets of layout, or -1.
int positionIn(QLayout* layout, QWidget* widget) {
    if (layout == nullptr || widget == nullptr) return -1;
    return layout->indexOf(widget);
}

}  // namespace

// Holds plain pointers to widgets and layouts that Qt's parent chain owns. Deleting this struct
// therefore frees no widget.
struct DecideAddressDialogDesign {
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* m_nodelayout = nullptr;
    QHBoxLayout* m_numberrangelayout = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* page = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QHBoxLayout* m_numberlayout = nullptr;
    QWidget* page_2 = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QHBoxLayout* m_fromNumberlayout = nullptr;
    QHBoxLayout* m_toNumberlayout = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    // Has to run before any level is added, since the row layouts the constructor fills are made
    // here.
    void setupUi(QDialog* dialog) {
        if (dialog->objectName().isEmpty()) dialog->setObjectName(QStringLiteral("DecideAddressDialogDesign"));
        dialog->resize(491, 137);
        gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        // Rows close enough for two label rows, two spin-box rows and the
        // buttons to fit the dialog's 137 pixels.
        gridLayout->setContentsMargins(9, 6, 9, 6);
        gridLayout->setVerticalSpacing(2);
        m_nodelayout = rowLayout("m_nodelayout");
        gridLayout->addLayout(m_nodelayout, 0, 0);
        m_numberrangelayout = rowLayout("m_numberrangelayout");
        gridLayout->addLayout(m_numberrangelayout, 1, 0);

        stackedWidget = new QStackedWidget(dialog);
        stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
        // Made without a parent; addWidget on the stack takes the page over.
        page = new QWidget();
        page->setObjectName(QStringLiteral("page"));
        gridLayout_2 = new QGridLayout(page);
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        gridLayout_2->setContentsMargins(0, 0, 0, 0);
        m_numberlayout = rowLayout("m_numberlayout");
        gridLayout_2->addLayout(m_numberlayout, 0, 0);
        // The order of the two addWidget calls fixes the page numbers: this one is 0, with a
        // single row of boxes, and page_2 is 1, with the FROM and TO rows. The constructor selects
        // the page by these numbers.
        stackedWidget->addWidget(page);
        page_2 = new QWidget();
        page_2->setObjectName(QStringLiteral("page_2"));
        gridLayout_3 = new QGridLayout(page_2);
        gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
        gridLayout_3->setContentsMargins(0, 0, 0, 0);
        gridLayout_3->setVerticalSpacing(2);
        label = new QLabel(page_2);
        label->setObjectName(QStringLiteral("label"));
        // Only the width is limited; 16777215 is Qt's largest widget size and leaves the height
        // free.
        label->setMaximumSize(QSize(32, 16777215));
        gridLayout_3->addWidget(label, 0, 0);
        label_2 = new QLabel(page_2);
        label_2->setObjectName(QStringLiteral("label_2"));
        label_2->setMaximumSize(QSize(32, 16777215));
        gridLayout_3->addWidget(label_2, 1, 0);
        m_fromNumberlayout = rowLayout("m_fromNumberlayout");
        gridLayout_3->addLayout(m_fromNumberlayout, 0, 2);
        m_toNumberlayout = rowLayout("m_toNumberlayout");
        gridLayout_3->addLayout(m_toNumberlayout, 1, 2);
        stackedWidget->addWidget(page_2);
        gridLayout->addWidget(stackedWidget, 2, 0);

        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setOrientation(Qt::Horizontal);
        buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
        gridLayout->addWidget(buttonBox, 3, 0, 1, 2);

        dialog->setWindowTitle(formText(kDecideContext, "DecideAddressDialog"));
        label->setText(formText(kDecideContext, "FROM"));
        label_2->setText(formText(kDecideContext, "TO"));
        fitText(label);
        fitText(label_2);

        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        // A provisional choice: the constructor sets the page for the mode at its end, but its
        // early returns leave page 1 showing.
        stackedWidget->setCurrentIndex(1);
        QMetaObject::connectSlotsByName(dialog);
    }
};

// Any mode other than 0 counts as the new page. The form is allocated without exceptions, so
// m_Form can be null and each method that uses it checks first.
DecideAddressDialog::DecideAddressDialog(int mode, const QString& nodePath, const unsigned int* maxima,
                                         const unsigned int* starts, unsigned int levels, QWidget* parent,
                                         unsigned int* error)
    : QDialog(parent), m_Form(new (std::nothrow) DecideAddressDialogDesign), m_Mode(mode) {
    if (m_Form != nullptr) m_Form->setupUi(this);
    if (maxima == nullptr || starts == nullptr || m_Form == nullptr) {
        if (error != nullptr) *error = (unsigned int)KERR_FAIL;
        return;
    }
    // Empty parts are kept, so "DCA//Level" splits into three names and needs levels to be 3.
    const QStringList names = nodePath.split(QLatin1String(mp_delimiter));
    if ((unsigned int)names.size() != levels) return;

    unsigned int result = 0;
    for (unsigned int i = 0; i < levels; ++i) {
        // A skipped level adds nothing to any row, so positions can differ from levels: with
        // "DCA//Level" the third level sits at position 1 while its limits are still read from
        // maxima[2] and starts[2].
        if (names[(int)i].isEmpty()) continue;
        QLabel* name = new (std::nothrow) QLabel(names[(int)i], this);
        QLabel* range = new (std::nothrow) QLabel(this);
        if (name == nullptr || range == nullptr) {
            // Either pointer may be the null one, and deleting null does nothing.
            delete name;
            delete range;
            result = (unsigned int)KERR_FAIL;
            break;
        }
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        range->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A largest index of 7 gives "( 0 - 7 )". With 0 the label stays blank but is still added,
        // which keeps the rows in step.
        if (maxima[i] != 0) range->setText(QStringLiteral("( 0 - %1 )").arg(maxima[i]));
        m_Form->m_nodelayout->addWidget(name);
        m_Form->m_numberrangelayout->addWidget(range);
        if (KLIB_FAILED(m_Mode != 0 ? changeNewPage(maxima[i], starts[i]) : changeChangePage(maxima[i], starts[i]))) {
            result = (unsigned int)KERR_FAIL;
            break;
        }
    }
    if (error != nullptr) *error = result;
    m_Form->stackedWidget->setCurrentIndex(m_Mode != 0 ? 1 : 0);
}

// Stands here because the form's type is complete only in this source. The widgets themselves go
// with the dialog, their parent.
DecideAddressDialog::~DecideAddressDialog() { delete m_Form; }

namespace {

// Indices above the spin box's reach are held at its top; a level's boxes
// never go beyond INT_MAX.
QSpinBox* levelSpinBox(QWidget* parent, unsigned int maximum, unsigned int start) {
    QSpinBox* box = new (std::nothrow) QSpinBox(parent);
    if (box == nullptr) return nullptr;
    // The limit is compared as unsigned before the cast; 0x80000000 would otherwise turn into a
    // negative number.
    const int top = maximum > 0x7FFFFFFFu ? 0x7FFFFFFF : (int)maximum;
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The range has to come before the value: a new spin box reaches only to 99 and would cut a
    // start of 150 down to that.
    box->setRange(0, top);
    // A start beyond the limit is held at the limit, so 9 with a maximum of 7 becomes 7.
    box->setValue(start > (unsigned int)top ? top : (int)start);
    // A level with only index 0 cannot be edited, but its box still supplies the 0 for the
    // address.
    box->setEnabled(maximum != 0);
    return box;
}

}  // namespace

// Both boxes begin at the same index, so without any change the level contributes just that one
// index.
kerr_t DecideAddressDialog::changeNewPage(unsigned int maximum, unsigned int start) {
    if (m_Form == nullptr) return KERR_FAIL;
    QSpinBox* from = levelSpinBox(this, maximum, start);
    QSpinBox* to = levelSpinBox(this, maximum, start);
    if (from == nullptr || to == nullptr) {
        // If only one box could be made it is deleted here, so that the FROM and TO rows never
        // differ in length.
        delete from;
        delete to;
        return KERR_FAIL;
    }
    m_Form->m_fromNumberlayout->addWidget(from);
    m_Form->m_toNumberlayout->addWidget(to);
    // Connected only after levelSpinBox has set the value, so the start value does not run the
    // slots. qOverload picks the signal that carries an int.
    connect(from, qOverload<int>(&QSpinBox::valueChanged), this, &DecideAddressDialog::changedFromSpinBox);
    connect(to, qOverload<int>(&QSpinBox::valueChanged), this, &DecideAddressDialog::changedToSpinBox);
    return 0;
}

// Adds a single box and connects nothing, as there is no second box to keep in order.
kerr_t DecideAddressDialog::changeChangePage(unsigned int maximum, unsigned int start) {
    if (m_Form == nullptr) return KERR_FAIL;
    QSpinBox* box = levelSpinBox(this, maximum, start);
    if (box == nullptr) return KERR_FAIL;
    m_Form->m_numberlayout->addWidget(box);
    return 0;
}

// Only a value the developer types moves the other box: the one with focus.
void DecideAddressDialog::changedFromSpinBox(int i) {
    if (m_Form == nullptr) return;
    // Setting the other box below raises its own signal, but that box has no focus, so its slot
    // finds no position and returns. This keeps the two slots from driving each other.
    const int level = positionIn(m_Form->m_fromNumberlayout, QApplication::focusWidget());
    if (level < 0) return;
    QSpinBox* to = qobject_cast<QSpinBox*>(widgetAt(m_Form->m_toNumberlayout, (unsigned int)level));
    // Raises the upper end when the lower one passes it: with TO at 3, entering 5 in FROM moves TO
    // to 5.
    if (to != nullptr && to->value() < i) to->setValue(i);
}

void DecideAddressDialog::changedToSpinBox(int i) {
    if (m_Form == nullptr) return;
    const int level = positionIn(m_Form->m_toNumberlayout, QApplication::focusWidget());
    if (level < 0) return;
    QSpinBox* from = qobject_cast<QSpinBox*>(widgetAt(m_Form->m_fromNumberlayout, (unsigned int)level));
    // The mirror case: with FROM at 5, entering 3 in TO pulls FROM down to 3.
    if (from != nullptr && from->value() > i) from->setValue(i);
}

QStringList DecideAddressDialog::getDecidedAddress() {
    QStringList list;
    if (m_Form == nullptr) return list;
    // Counts the named levels only, since skipped ones have no label. With none, the builders find
    // no widget at position 0 and stop at once: the new page gives an empty list, the change page
    // a list with one empty string.
    const unsigned int n = (unsigned int)m_Form->m_nodelayout->count();
    if (m_Mode != 0) {
        (void)getDecideAddressNew(QString(), 0, n - 1, list);
        return list;
    }
    list << getDecideAddressChange(QString(), 0, n - 1);
    return list;
}

// Works depth first, one call per level, with prefix holding the part chosen so far. Ranges DCA 0
// to 1 and Fader 2 to 3 give DCA:0/Fader:2, DCA:0/Fader:3, DCA:1/Fader:2 and DCA:1/Fader:3.
kerr_t DecideAddressDialog::getDecideAddressNew(QString prefix, unsigned int level, unsigned int last,
                                                QStringList& list) {
    if (m_Form == nullptr) return KERR_FAIL;
    QLabel* name = qobject_cast<QLabel*>(widgetAt(m_Form->m_nodelayout, level));
    QSpinBox* from = qobject_cast<QSpinBox*>(widgetAt(m_Form->m_fromNumberlayout, level));
    QSpinBox* to = qobject_cast<QSpinBox*>(widgetAt(m_Form->m_toNumberlayout, level));
    if (name == nullptr || from == nullptr || to == nullptr) return KERR_FAIL;
    // Both ends are included, so equal boxes give one pass. The number of addresses is the product
    // of the range sizes of all levels.
    for (int k = from->value(); k <= to->value(); ++k) {
        const QString text = prefix + QLatin1String(mp_delimiter) + name->text() + QLatin1Char(':') + QString::number(k);
        if (level < last) {
            // A failure further down ends the whole walk, but addresses already added stay in the
            // list.
            if (KLIB_FAILED(getDecideAddressNew(text, level + 1, last, list))) return KERR_FAIL;
        } else {
            // Every level puts a delimiter in front of its name, so the finished text starts with
            // one, which is cut off here.
            list << text.mid(1);
        }
    }
    return 0;
}

QString DecideAddressDialog::getDecideAddressChange(QString prefix, unsigned int level, unsigned int last) {
    if (m_Form == nullptr) return QString();
    QLabel* name = qobject_cast<QLabel*>(widgetAt(m_Form->m_nodelayout, level));
    QSpinBox* box = qobject_cast<QSpinBox*>(widgetAt(m_Form->m_numberlayout, level));
    // A missing widget at any level gives an empty string for the whole address, not the part
    // built so far.
    if (name == nullptr || box == nullptr) return QString();
    const QString text = prefix + QLatin1String(mp_delimiter) + name->text() + QLatin1Char(':') + box->text();
    // The last level returns the text as it is, with the delimiter in front: DCA at 1 and Fader at
    // 0 give "/DCA:1/Fader:0".
    return level < last ? getDecideAddressChange(text, level + 1, last) : text;
}

}  // namespace UI
