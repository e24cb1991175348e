// Tests only: the platform drivers do nothing on this machine, so a test that
// checks what a caller asks of them installs a recorder and reads the calls
// back. Nothing else installs one.
#ifndef ORVANEDIO_ORVANEDRIVERCALLRECORDER_H
#define ORVANEDIO_ORVANEDRIVERCALLRECORDER_H

namespace ORVANE {

class IOrvaneDriverCallRecorder {
public:
    virtual ~IOrvaneDriverCallRecorder() {}
    // The operation's name, and the frequency set or the one a getter left in
    // the caller's variable (0 for an operation without a value).
    virtual void driverCalled(const char* operation, unsigned int value) = 0;
};

// Returns the previous recorder; null removes it. The recorder must outlive
// its installation.
IOrvaneDriverCallRecorder* test_SetDriverCallRecorder(IOrvaneDriverCallRecorder* recorder);

}  // namespace ORVANE

#endif
