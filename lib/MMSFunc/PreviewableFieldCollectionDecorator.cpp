/*
 * Wraps a field collection and answers field lookups either from it or from a private set of
 * copies, one slot per field index. initialize builds the copies from the live fields, and the
 * mode flag then picks the source for each lookup, so switching modes copies nothing. The copies
 * belong to this object; the wrapped collection does not and must outlive its use here.
 */
#include "MMSFunc/PreviewableFieldCollectionDecorator.h"

#include "MMS/IField.h"
#include "MMSFunc/FieldFactory.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

PreviewableFieldCollectionDecorator::PreviewableFieldCollectionDecorator(FieldCollection* collection)
    : m_Collection(nullptr), m_Preview(false) {
    (void)initialize(collection);
}

PreviewableFieldCollectionDecorator::PreviewableFieldCollectionDecorator(
    const PreviewableFieldCollectionDecorator& other)
    : FieldCollection(), m_Collection(nullptr), m_Preview(false) {
    if (other.m_Collection == nullptr) {
        K_DBGBRK();
        return;
    }
    // The copies are made afresh from the live fields, not from the other object's previews. The
    // mode is taken over afterwards because initialize resets it.
    if (initialize(other.m_Collection) >= 0) m_Preview = other.m_Preview;
}

PreviewableFieldCollectionDecorator& PreviewableFieldCollectionDecorator::operator=(
    const PreviewableFieldCollectionDecorator& other) {
    if (this == &other) return *this;
    // An empty source leaves this object as it was, with its own collection and copies.
    if (other.m_Collection == nullptr) {
        K_DBGBRK();
        return *this;
    }
    if (initialize(other.m_Collection) >= 0) m_Preview = other.m_Preview;
    return *this;
}

PreviewableFieldCollectionDecorator::~PreviewableFieldCollectionDecorator() { deletePreviews(); }

void PreviewableFieldCollectionDecorator::deletePreviews() {
    for (MMS::IField*& preview : m_Previews) {
        delete preview;
        preview = nullptr;
    }
}

kerr_t PreviewableFieldCollectionDecorator::initialize(FieldCollection* collection) {
    clear();
    if (collection == nullptr) return MMSFUNC_E_GENERAL;
    m_Previews.assign(collection->fieldNum(), nullptr);
    for (unsigned int i = 0; i < m_Previews.size(); ++i) {
        const FieldInfo* info = collection->fieldInfo(i);
        if (info == nullptr || !info->inScene) continue;
        MMS::IField* live = collection->field(i);
        // Template mode: the instance shares the live root's structure and
        // takes its own values, without a work area.
        FieldFactory factory(live);
        m_Previews[i] = live != nullptr ? factory.createInstance("Root", nullptr, true) : nullptr;
        if (m_Previews[i] == nullptr) {
            K_DBGBRK();
            clear();
            return MMSFUNC_E_GENERAL;
        }
    }
    // Set last: a wrapped collection here means that every field in scenes has its copy.
    m_Collection = collection;
    m_Preview = false;
    return 0;
}

void PreviewableFieldCollectionDecorator::clear() {
    // The vector holds bare pointers, so the copies must be deleted before it is emptied.
    deletePreviews();
    m_Previews.clear();
    m_Collection = nullptr;
    m_Preview = false;
}

MMS::IField* PreviewableFieldCollectionDecorator::field(unsigned int index) {
    if (m_Collection == nullptr || index >= m_Collection->fieldNum()) return nullptr;
    if (m_Preview) return index < m_Previews.size() ? m_Previews[index] : nullptr;
    return m_Collection->field(index);
}

}  // namespace MMSFUNC
