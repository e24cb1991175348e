// Fixed-capacity lists and object pools of the discovery manager: every
// element is made when the manager is initialised, nothing afterwards.
#ifndef KSDP_KSDPLIST_H
#define KSDP_KSDPLIST_H

#include <stdint.h>

namespace KSDP {

// A list of pointers over its own element pool: adding takes a free element
// and appends it to the used list; removing returns it to the free list.
template <typename T, uint32_t Capacity>
class KsdpList {
public:
    struct Element {
        T* item;
        Element* prev;
        Element* next;
    };

    KsdpList() { clear(); }

    void clear() {
        m_head = m_tail = nullptr;
        m_count = 0;
        m_freeHead = m_freeTail = nullptr;
        for (uint32_t i = 0; i < Capacity; ++i) {
            m_elements[i].item = nullptr;
            appendFree(&m_elements[i]);
        }
    }

    bool append(T* item) {
        Element* e = m_freeHead;
        if (e == nullptr) return false;
        m_freeHead = e->next;
        if (m_freeHead == nullptr) m_freeTail = nullptr;
        e->item = item;
        e->next = nullptr;
        e->prev = m_tail;
        if (m_tail != nullptr) m_tail->next = e;
        else m_head = e;
        m_tail = e;
        ++m_count;
        return true;
    }

    bool remove(const T* item) {
        for (Element* e = m_head; e != nullptr; e = e->next) {
            if (e->item != item) continue;
            if (e->prev != nullptr) e->prev->next = e->next;
            else m_head = e->next;
            if (e->next != nullptr) e->next->prev = e->prev;
            else m_tail = e->prev;
            --m_count;
            e->item = nullptr;
            appendFree(e);
            return true;
        }
        return false;
    }

    bool contains(const T* item) const {
        for (Element* e = m_head; e != nullptr; e = e->next)
            if (e->item == item) return true;
        return false;
    }

    T* front() const { return m_head != nullptr ? m_head->item : nullptr; }
    T* popFront() {
        T* item = front();
        if (item != nullptr) remove(item);
        return item;
    }
    Element* head() const { return m_head; }
    uint32_t count() const { return m_count; }
    static constexpr uint32_t capacity() { return Capacity; }

private:
    void appendFree(Element* e) {
        e->next = nullptr;
        e->prev = m_freeTail;
        if (m_freeTail != nullptr) m_freeTail->next = e;
        else m_freeHead = e;
        m_freeTail = e;
    }

    Element m_elements[Capacity];
    Element* m_head;
    Element* m_tail;
    uint32_t m_count;
    Element* m_freeHead;
    Element* m_freeTail;
};

// Objects in use and free objects over a fixed array: taken from the head of
// the free list, returned to its tail; those in use keep the order taken.
template <typename T, uint32_t Capacity>
class KsdpPool {
public:
    void reset() {
        m_used.clear();
        m_free.clear();
        for (uint32_t i = 0; i < Capacity; ++i) m_free.append(&m_objects[i]);
    }
    T* take() {
        T* t = m_free.popFront();
        if (t != nullptr) m_used.append(t);
        return t;
    }
    void give(T* t) {
        if (m_used.remove(t)) m_free.append(t);
    }
    const KsdpList<T, Capacity>& used() const { return m_used; }
    uint32_t indexOf(const T* t) const { return (uint32_t)(t - m_objects); }
    T* at(uint32_t i) { return i < Capacity ? &m_objects[i] : nullptr; }

private:
    T m_objects[Capacity];
    KsdpList<T, Capacity> m_used;
    KsdpList<T, Capacity> m_free;
};

}  // namespace KSDP

#endif
