// A parameter filter over one field of a field collection: an image in the
// layout of the field's export of its first root (every array element), whose
// data bytes mark each parameter element as held back (0xFF, or its one bit
// set) or passing (0x00). An import through the filter keeps the present
// value of every held-back element. Filters combine by a byte-wise OR; a
// filter without image lets everything pass.
//
// The used flag tells a recall that the filter may hold something back: set
// operations raise it, clearAll and a copy of an unused filter drop it.
// Filters take no locks; one owner uses a filter at a time.
#ifndef MMSFUNC_ABSTRACTFILTER_H
#define MMSFUNC_ABSTRACTFILTER_H

#include "klib/klib_status.h"

namespace MMSFUNC {

class FieldCollection;
class MMSAddress;

class AbstractFilter {
public:
    AbstractFilter();
    // The copy has no image, size 0 and is not used when memory runs out.
    AbstractFilter(const AbstractFilter& other);
    // Through the virtual copy.
    AbstractFilter& operator=(const AbstractFilter& other);
    virtual ~AbstractFilter();

    // Status operations answer 0 or 0x80000000.
    // Creates the image of that field of the collection, all held back or
    // all passing; the used flag is left alone. Fails for a filter that has
    // an image already.
    virtual kerr_t initialize(FieldCollection* collection, unsigned int fieldIndex, bool allSet);
    virtual kerr_t setAll();
    virtual kerr_t clearAll();
    // The element or node at the address and everything below it, every
    // index of each wildcard level; set raises the used flag.
    virtual kerr_t set(const MMSAddress& address);
    virtual kerr_t clear(const MMSAddress& address);
    // ORs the other image in, root by root for the roots both hold. 0.
    virtual kerr_t merge(const AbstractFilter& other);
    virtual kerr_t copy(const AbstractFilter& other);
    // Only tells whether a stored filter block was there (data and size);
    // the image and the used flag stay as they are.
    virtual kerr_t import(const void* data, unsigned int size);
    virtual const void* filter() const;
    virtual unsigned int filterSize() const;
    virtual kerr_t refresh();
    virtual bool isUsed() const;

private:
    kerr_t mark(const MMSAddress& address, unsigned int level, bool hold);
    void release();

    unsigned char* m_Image;
    unsigned int m_Size;
    bool m_Used;
};

// Lets everything pass and never reports itself used; every operation
// answers 0 and changes nothing.
class NullFilter : public AbstractFilter {
public:
    static NullFilter& getInstance();

    kerr_t initialize(FieldCollection*, unsigned int, bool) override { return 0; }
    kerr_t setAll() override { return 0; }
    kerr_t clearAll() override { return 0; }
    kerr_t set(const MMSAddress&) override { return 0; }
    kerr_t clear(const MMSAddress&) override { return 0; }
    kerr_t merge(const AbstractFilter&) override { return 0; }
    kerr_t copy(const AbstractFilter&) override { return 0; }
    kerr_t import(const void*, unsigned int) override { return 0; }
    const void* filter() const override { return nullptr; }
    unsigned int filterSize() const override { return 0; }
    kerr_t refresh() override { return 0; }

private:
    NullFilter() {}
};

}  // namespace MMSFUNC

#endif
