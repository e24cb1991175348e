/*
 * Wraps a heap-allocated task mutex and turns a failed allocation, creation, lock or unlock into
 * false, with a null m_Mutex standing for a mutex that could not be made.
 */
#include "UI/HUISystem/PNLMutex.h"

#include <new>

#include "TMS/TMSMutex.h"

namespace HUISYSTEM {

PNLMutex::PNLMutex(const char* name, bool* ok) : m_Mutex(new (std::nothrow) TMS::TMSMutex(name)) {
    if (m_Mutex && !m_Mutex->isValid()) {
        delete m_Mutex;
        m_Mutex = nullptr;
    }
    if (ok) *ok = m_Mutex != nullptr;
}

PNLMutex::~PNLMutex() { delete m_Mutex; }

bool PNLMutex::lock() const { return m_Mutex && KLIB_SUCCEEDED(m_Mutex->begin()); }

bool PNLMutex::unlock() const { return m_Mutex && KLIB_SUCCEEDED(m_Mutex->end()); }

}  // namespace HUISYSTEM
