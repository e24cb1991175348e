// A model "M" for the explorer's parsers of outside bytes: its parameters
// are the addresses of levels named by one to eight letters, each with the
// index 0 or 1 ("A:0", "A:1/Bc:0"), whatever follows the last index on its
// line (as the model core takes them); every level holds two elements. The
// monitoring list over it, with the address decision dialog answered by the
// fuzzer (accepted at its start values) and counted.
#ifndef FUZZ_FUZZ_MMSEXPLORER_DOUBLES_H
#define FUZZ_FUZZ_MMSEXPLORER_DOUBLES_H

#include <stdlib.h>

#include <string>

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QStringList>

#include "MMSExplorer/ExplorerDialogs.h"
#include "MMSExplorer/IExplorerModelData.h"
#include "MMSExplorer/MonitoringParameterList.h"

namespace fuzzexplorer {

inline void check(bool ok) {
    if (!ok) abort();
}

// The address without what follows its last index, or empty when it is
// none of the model's.
inline std::string parameterOf(const std::string& address) {
    std::string clean;
    size_t at = 0;
    while (true) {
        size_t name = 0;
        while (at + name < address.size() && ((address[at + name] | 0x20) >= 'a' && (address[at + name] | 0x20) <= 'z'))
            ++name;
        if (name == 0 || name > 8 || at + name + 1 >= address.size() || address[at + name] != ':') return std::string();
        const char index = address[at + name + 1];
        if (index != '0' && index != '1') return std::string();
        clean += address.substr(at, name + 2);
        at += name + 2;
        if (at < address.size() && address[at] == '/') {
            clean += '/';
            ++at;
            continue;
        }
        // The rest of the line: nothing, or a line end.
        if (at == address.size() || address.compare(at, std::string::npos, "\n") == 0 ||
            address.compare(at, std::string::npos, "\r\n") == 0)
            return clean;
        return std::string();
    }
}

class Parameter : public UI::IExplorerModelData {
public:
    explicit Parameter(const std::string& address) : m_Address("/M/" + address) {}
    kerr_t registerObserver(UI::IExplorerModelDataObserver* o) override { return o ? (++m_Observers, 0) : KERR_FAIL; }
    kerr_t unregisterObserver(UI::IExplorerModelDataObserver* o) override { return o ? (--m_Observers, 0) : KERR_FAIL; }
    kerr_t release() override {
        if (m_Observers <= 0) delete this;
        return 0;
    }
    unsigned int valueType(unsigned int* error) const override {
        if (error) *error = 0;
        return UI::EXPLORER_TYPE_U8;
    }
    kerr_t setValue(const KVariant&) override { return 0; }
    KVariant value(unsigned int* error) const override { return limit(error, 7u); }
    KVariant minimumValue(unsigned int* error) const override { return limit(error, 0u); }
    KVariant maximumValue(unsigned int* error) const override { return limit(error, 255u); }
    KVariant defaultValue(unsigned int* error) const override { return limit(error, 0u); }
    std::string address(unsigned int* error) const override {
        if (error) *error = 0;
        return m_Address;
    }
    unsigned int state() const override { return UI::EXPLORER_STATE_PARAMETER; }

private:
    ~Parameter() override = default;
    static KVariant limit(unsigned int* error, unsigned int v) {
        if (error) *error = 0;
        return KVariant(v);
    }
    std::string m_Address;
    int m_Observers = 0;
};

class Model : public UI::IExplorerModelDataCollection {
public:
    kerr_t save(const std::string&) const override { return KERR_FAIL; }
    kerr_t load(const std::string&) override { return KERR_FAIL; }
    kerr_t getModelData(const std::string& address, UI::IExplorerModelData*& data) const override {
        const std::string clean = parameterOf(address);
        if (clean.empty()) return KERR_FAIL;
        data = new Parameter(clean);
        return 0;
    }
    std::string name() const override { return "M"; }
    unsigned int sizeOfChildNodes(const std::string&, unsigned int* error) const override {
        if (error) *error = 0;
        return 0;
    }
    kerr_t childNodeName(const std::string&, unsigned int, std::string* name) const override {
        if (name) name->clear();
        return KERR_FAIL;
    }
    unsigned int sizeOfAddressNumber(const std::string& address, unsigned int, unsigned int* error) const override {
        const bool known = !parameterOf(address).empty();
        if (error) *error = known ? 0 : (unsigned int)KERR_FAIL;
        return known ? 2 : 0;
    }
};

// Accepts every decision dialog as it opens, and counts them.
class Dialogs : public UI::IExplorerDialogs {
public:
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    QString getText(QWidget*, const QString&, const QString&, const QString&, bool* ok) override {
        *ok = false;
        return QString();
    }
    bool question(QWidget*, const QString&, const QString&) override { return false; }
    void information(QWidget*, const QString&, const QString&) override {}
    void warning(QWidget*, const QString&, const QString&) override {}
    int exec(QDialog&) override {
        ++opened;
        return QDialog::Accepted;
    }
    void runModeless(QDialog&) override {}
    Qt::DropAction drag(QDrag&, Qt::DropActions) override { return Qt::IgnoreAction; }
    int opened = 0;
};

// The list's drop handling, reached as the window server reaches it.
class List : public UI::MonitoringParameterList {
public:
    List() : UI::MonitoringParameterList(nullptr, nullptr) {}
    void drop(QDropEvent* event) { dropEvent(event); }
};

struct World {
    World() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_mmsexplorer";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) app = new QApplication(argc, argv);
        (void)UI::setExplorerDialogs(&dialogs);
        list = new List;
        (void)list->addModelCollection(model);
    }
    QApplication* app = nullptr;  // kept to the end of the process
    Model model;
    Dialogs dialogs;
    List* list = nullptr;
};

inline World& world() {
    static World* w = new World;
    return *w;
}

inline QStringList rows(UI::MonitoringParameterList& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(0);
    return out;
}

}  // namespace fuzzexplorer

#endif
