// The observer slots every element adapter keeps: the connected entity
// (first), a diagnostics client that takes the reports over (second) and,
// for adapters whose clients may nest, the second observer a newer one
// displaced (saved).
#ifndef UI_HUIENTITY_ELEMENT_ELEMENTOBSERVERS_H
#define UI_HUIENTITY_ELEMENT_ELEMENTOBSERVERS_H

#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/HUIResult.h"

namespace HUISYSTEM {

struct ElementObservers {
    IHUIElementObserver* first = nullptr;
    IHUIElementObserver* second = nullptr;
    IHUIElementObserver* saved = nullptr;

    static kerr_t hold(IHUIElementObserver*& slot, IHUIElementObserver& o) {
        if (slot == &o) return RES_NONE;
        if (slot) return ERR_FATAL;
        slot = &o;
        return RES_NONE;
    }
    static kerr_t drop(IHUIElementObserver*& slot, IHUIElementObserver& o) {
        if (slot != &o) return ERR_FATAL;
        slot = nullptr;
        return RES_NONE;
    }
    // The saving form: a newer client displaces the older, which gets the
    // reports back when the newer leaves.
    kerr_t pushSecond(IHUIElementObserver& o) {
        if (second && second != &o) saved = second;
        second = &o;
        return RES_NONE;
    }
    kerr_t popSecond(IHUIElementObserver& o, bool acceptSaved) {
        if (second == &o) {
            second = saved;
            saved = nullptr;
            return RES_NONE;
        }
        if (acceptSaved && saved == &o) {
            saved = nullptr;
            return RES_NONE;
        }
        return ERR_FATAL;
    }
    void report(IHUIElement& element) const {
        if (second)
            (void)second->elementStateChanged(element);
        else if (first)
            (void)first->elementStateChanged(element);
    }
    void requestLogging(IHUIElement& element) const {
        if (first) (void)first->elementRequestLogging(element);
    }
};

// queryInterface's answer for one exact name.
inline kerr_t answerInterface(const char* name, const char* own, IHUIElement* kind, IHUIElement*& out) {
    out = nullptr;
    if (!name) return ERR_FATAL;
    const char* a = name;
    const char* b = own;
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    if (*a != *b) return ERR_FATAL;
    out = kind;
    return RES_NONE;
}

}  // namespace HUISYSTEM

#endif
