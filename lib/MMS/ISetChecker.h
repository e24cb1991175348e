// Decides per element whether a write or import may replace a stored value,
// from the writer mark stored with the element and the incoming one.
#ifndef MMS_ISETCHECKER_H
#define MMS_ISETCHECKER_H

namespace MMS {

class ISetChecker {
public:
    virtual ~ISetChecker() {}
    // True: keep the stored value.
    virtual bool mustSkip(unsigned char storedMark, unsigned char newMark) const = 0;
};

}  // namespace MMS

#endif
