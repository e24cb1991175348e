// A parameter filter as a field's import takes it: one bit image over the
// parameters of a root and its size in bytes.
#ifndef MMSFUNC_ABSTRACTFILTER_H
#define MMSFUNC_ABSTRACTFILTER_H

namespace MMSFUNC {

class AbstractFilter {
public:
    virtual ~AbstractFilter() {}
    virtual const void* filter() const = 0;
    virtual unsigned int filterSize() const = 0;
};

}  // namespace MMSFUNC

#endif
