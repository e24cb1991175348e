// Turns a node path of the model tree ("DCA/Fader/Level") into addresses
// with an index per level ("DCA:1/Fader:0/Level:0"). The new page asks for a
// range FROM .. TO per level and yields every combination, the first level
// changing slowest; the change page asks for one index per level and yields
// one address with its leading "/". Levels whose node name is empty get no
// column and stay out of the addresses.
#ifndef MMSEXPLORER_DECIDEADDRESSDIALOG_H
#define MMSEXPLORER_DECIDEADDRESSDIALOG_H

#include <QDialog>
#include <QStringList>

#include "klib/klib_status.h"

namespace UI {

struct DecideAddressDialogDesign;

class DecideAddressDialog : public QDialog {
    Q_OBJECT
public:
    // mode 0 the change page, otherwise the new page. maxima and starts hold
    // one entry per level: the largest index and the index the level's spin
    // boxes start at. error receives 0 or 0x80000000; it is left untouched
    // when the path does not split into exactly that many levels.
    DecideAddressDialog(int mode, const QString& nodePath, const unsigned int* maxima, const unsigned int* starts,
                        unsigned int levels, QWidget* parent, unsigned int* error);
    ~DecideAddressDialog() override;

    kerr_t changeNewPage(unsigned int maximum, unsigned int start);
    kerr_t changeChangePage(unsigned int maximum, unsigned int start);
    // After the dialog was accepted.
    QStringList getDecidedAddress();
    kerr_t getDecideAddressNew(QString prefix, unsigned int level, unsigned int last, QStringList& list);
    QString getDecideAddressChange(QString prefix, unsigned int level, unsigned int last);

    static const char* const mp_delimiter;

public slots:
    void changedFromSpinBox(int i);
    void changedToSpinBox(int i);

private:
    DecideAddressDialogDesign* m_Form;
    int m_Mode;
};

}  // namespace UI

#endif
