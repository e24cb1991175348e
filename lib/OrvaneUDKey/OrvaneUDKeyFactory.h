// Turns a key's assignment (its Function and Parameter1 texts) into the
// executor of the right class and variant. The table of assignments is
// built once per process, the SENDS ON FADER rows from the product's buses.
// GUI thread only.
#ifndef ORVANEUDKEY_ORVANEUDKEYFACTORY_H
#define ORVANEUDKEY_ORVANEUDKEYFACTORY_H

#include <stdint.h>

#include <string>
#include <vector>

#include "ModelFramework/IModelData.h"
#include "UI/GUISystem/gui_Events.h"
#include "klib/KVariant.h"

namespace ORVANE {

class OrvaneUDKey;

class OrvaneUDKeyFactory {
public:
    OrvaneUDKeyFactory() = delete;

    struct ItemInfo {
        std::string function;
        std::string parameter1;
        unsigned int kind;  // 1 to 21
        unsigned int subId;
    };
    // Builds an executor of one kind; null when it cannot.
    typedef OrvaneUDKey* (*MakeFunc)(const UIWidgets::PanelId& id, unsigned int subId);

    // Completes the table once; 0.
    static kerr_t makeItemInfoTable();
    static const std::vector<ItemInfo>& itemInfoTable();
    // The row of an assignment, or null (exact, case-sensitive texts).
    static const ItemInfo* findItem(const QString& function, const QString& parameter1);
    // A new executor owned by the caller, initialised over the collection;
    // null for an assignment without a row, a kind without a class, or an
    // executor that reports itself invalid.
    static OrvaneUDKey* create(ModelFramework::IModelDataCollection* collection, const UIWidgets::PanelId& id,
                               const KVariant& function, const KVariant& parameter1);
    // A DAW bank item ("DAW REMOTE" / "TRANSPORT"), put into DAW mode before
    // it is initialised, so that it never shows a normal key's LED.
    static OrvaneUDKey* createDAWItem(ModelFramework::IModelDataCollection* collection, const UIWidgets::PanelId& id,
                                      unsigned int item);
    // Replaces the class a kind builds (1 to 21; tests stand in with their
    // own, null gives the kind its own class back); the previous one.
    static MakeFunc setMaker(unsigned int kind, MakeFunc make);

private:
    // dawItem 11: a normal key.
    static OrvaneUDKey* build(ModelFramework::IModelDataCollection* collection, const UIWidgets::PanelId& id,
                              const ItemInfo& row, unsigned int dawItem);
};

}  // namespace ORVANE

#endif
