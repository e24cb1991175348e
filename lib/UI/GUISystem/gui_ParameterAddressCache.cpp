/*
 * Ties a widget's parameter slot to live data: the stored name is expanded through the widget and
 * its ancestors, then the address is looked up in a model data collection and observed. Both set
 * and refresh skip the rebinding while the expansion is unchanged, so evaluatedAddress decides
 * whether anything happens. refreshCache drops the old binding through unbind, which must get the
 * widget that was registered as observer. tempModelData is a one-off lookup that registers no
 * observer.
 */
#include "UI/GUISystem/gui_ParameterAddressCache.h"

#include "UI/GUISystem/gui_PAWidget.h"
#include "klib/klib_cfg.h"

namespace UIWidgets {

namespace {
const char kParameterAddressCacheSource[] = "lib/UI/GUISystem/gui_ParameterAddressCache";

bool sameText(const QString& a, const QString& b) { return (a.isEmpty() && b.isEmpty()) || a == b; }
}  // namespace

QString ParameterAddressCache::expand(PAWidget& widget, const QString& text) {
    // Views and widgets rewrite addresses only through their "#" macros: an
    // address without one is its own expansion, and re-resolving a tree of
    // plain addresses need not ask every ancestor of every slot.
    if (!text.contains(QLatin1Char('#'))) return text;
    // For the same reason the walk ends once no macro is left.
    QString address = text;
    // The walk starts at the widget itself, each step gets the address as the last one left it,
    // and a true answer ends it even with macros left.
    for (const PAWidget* w = &widget; w; w = w->parentPAWidget()) {
        if (w->evaluateParameterAddress(widget, address) || !address.contains(QLatin1Char('#'))) break;
    }
    return address;
}

// The name is stored before anything can fail, so a later refresh expands the new name even if
// binding failed here. An empty name on a fresh slot matches the empty evaluatedAddress and
// answers 0 without binding.
kerr_t ParameterAddressCache::set(PAWidget& widget, const QString& newName) {
    name = newName;
    const QString address = expand(widget, newName);
    if (sameText(address, evaluatedAddress)) return 0;
    if (refreshCache(widget, address) < 0) return ERR;
    evaluatedAddress = address;
    return 0;
}

kerr_t ParameterAddressCache::refresh(PAWidget& widget, bool* showsOther) {
    const QString address = expand(widget, name);
    if (sameText(address, evaluatedAddress)) return 0;
    // The values are compared only while the answer is still open: the widget
    // repaints as a whole once one slot shows something else.
    const bool compare = showsOther != nullptr && !*showsOther;
    const bool wasBound = modelData != nullptr;
    const bool wasNode = !nodeAddress.empty();
    // Read before refreshCache, which releases the old model data.
    const KVariant before = compare && wasBound ? modelData->value(false, nullptr, nullptr) : KVariant();
    const Expression::IExpression* expressionBefore = expression;
    const kerr_t r = refreshCache(widget, address);
    // Recorded even after a failure, unlike in set: the next refresh with the same expansion
    // answers 0 without another try.
    evaluatedAddress = address;
    // A node before or after counts as a change, since the slot holds no model data to compare for
    // it.
    if (compare &&
        (wasNode || !nodeAddress.empty() || wasBound != (modelData != nullptr) || expression != expressionBefore ||
         (modelData != nullptr && modelData->value(false, nullptr, nullptr) != before)))
        *showsOther = true;
    return r < 0 ? ERR : 0;
}

// Observers are unregistered while the reference, the collection and the node address are still
// held. The cleared members make a second call do nothing.
void ParameterAddressCache::unbind(PAWidget& widget) {
    if (nodeCollection && !nodeAddress.empty())
        (void)nodeCollection->unregisterNodeObserver(widget, nodeAddress.data(), nodeAddress.size());
    if (modelData) {
        (void)modelData->unregisterObserver(widget);
        (void)modelData->release();
    }
    nodeCollection = nullptr;
    nodeAddress.clear();
    modelData = nullptr;
    expression = nullptr;
}

kerr_t ParameterAddressCache::refreshCache(PAWidget& widget, const QString& address) {
    // Comes first, so an error answer below leaves the slot unbound.
    unbind(widget);
    if (address.isEmpty()) return ERR;
    ModelFramework::IModelDataCollection* models;
    const Expression::IExpressionCollection* expressions;
    QByteArray text;
    // "$gain" is looked up as "gain" in the widget's local collections.
    if (address.startsWith(QLatin1Char('$'))) {
        models = widget.localModelDataCollection();
        expressions = widget.localExpressionCollection();
        text = address.mid(1).toUtf8();
    } else {
        models = widget.modelDataCollection();
        expressions = widget.expressionCollection();
        text = address.toUtf8();
    }
    if (!models) return ERR;
    nodeCollection = models;
    unsigned int kind = 0;
    if (models->isNodeAddress(text.constData(), (unsigned long)text.size())) {
        nodeAddress.assign(models->numberAddressSize(), 0);
        if (models->stringToNumber(nodeAddress.data(), nodeAddress.size(), text.constData(),
                                   (unsigned long)text.size()) < 0) {
            nodeAddress.clear();
        } else {
            (void)models->registerNodeObserver(widget, nodeAddress.data(), nodeAddress.size());
            ModelFramework::IModelData* data = nullptr;
            // A node's model data is fetched for its kind alone and given back at once; modelData
            // stays null.
            if (models->getModelData(data, nodeAddress.data(), nodeAddress.size()) >= 0 && data) {
                kind = data->kind();
                (void)data->release();
            }
        }
    } else {
        ModelFramework::IModelData* data = nullptr;
        if (models->getModelData(data, text.constData(), (unsigned long)text.size()) >= 0 && data) {
            // This reference is kept until unbind releases it.
            modelData = data;
            kind = data->kind();
            (void)data->registerObserver(widget);
        }
    }
    // An address that finds no model data still answers 0, with modelData null and the expression
    // looked up for kind 0.
    expression = expressions ? expressions->get(kind) : nullptr;
    return 0;
}

// Takes the address as it stands, without macro expansion. An answer of 0 does not promise data: a
// node address or a failed lookup initializes out with null. On ERR out is left untouched.
kerr_t ParameterAddressCache::tempModelData(ModelFramework::TempModelData& out, const PAWidget& widget,
                                            const QString& address) {
    if (address.isEmpty()) return ERR;
    ModelFramework::IModelDataCollection* models = widget.modelDataCollection();
    QByteArray text;
    if (address.startsWith(QLatin1Char('$'))) {
        models = widget.localModelDataCollection();
        text = address.mid(1).toUtf8();
    } else {
        text = address.toUtf8();
    }
    if (!models) return ERR;
    if (models->isNodeAddress(text.constData(), (unsigned long)text.size())) {
        (void)klib_cfg_dbgbrk(kParameterAddressCacheSource, __LINE__);
        (void)out.initialize(nullptr);
        return 0;
    }
    ModelFramework::IModelData* data = nullptr;
    if (models->getModelData(data, text.constData(), (unsigned long)text.size()) < 0) data = nullptr;
    (void)out.initialize(data);
    return 0;
}

}  // namespace UIWidgets
