// Handlers of the SCP addresses that have no parameter in the store for some
// channel kinds: each computes a fixed value from the channel index alone
// and refuses every write.
#ifndef ORVANESCP_ORVANESCPPARAMETERADAPTOREXCEPTION_H
#define ORVANESCP_ORVANESCPPARAMETERADAPTOREXCEPTION_H

#include "SCPMMS/scpmms_ScpParameter.h"

namespace ORVANE {

// Lowest layer, with answers that need neither a channel count nor a value. What a subclass does
// not override keeps these defaults, for example the getRatio of BusTypeVari.
class OrvaneSCPParameterAdaptorException : public SCPMMS::IParameterAdaptorException {
public:
    int32_t setValue(uint8_t factor, const char* address, uint32_t x, uint32_t y, const KVariant& value) override;
    int32_t setRatio(uint8_t factor, const char* address, uint32_t x, uint32_t y, uint32_t ratio,
                     uint32_t resolution) override;
    int32_t incDec(uint8_t factor, const char* address, uint32_t x, uint32_t y, int32_t steps, uint32_t fineness,
                   uint32_t option) override;
    int32_t setText(uint8_t factor, const char* address, uint32_t x, uint32_t y, const SCP::ScpString& text) override;
    int32_t setAttrib(SCP::ScpAddressAttrib& attrib, const char* address) override;
    // Marks value invalid before answering kScpUnsupported, so an old value cannot pass for an
    // answer.
    int32_t getValue(KVariant& value, const char* address, uint32_t x, uint32_t y) override;
    int32_t getRatio(uint32_t& ratio, uint32_t resolution, const char* address, uint32_t x, uint32_t y) override;
    int32_t getText(SCP::ScpString& text, const char* address, uint32_t x, uint32_t y) override;
    int32_t getAttrib(SCP::ScpAddressAttrib& attrib, const char* address) override;
    // Exception addresses never report changes.
    bool isChangedParam(uint8_t& factor, uint32_t& x, uint32_t& y, const char* address) override;
};

// A fixed value per channel: the channel range, the value, its text.
class OrvaneSCPParameterAdaptorExceptionFixed : public OrvaneSCPParameterAdaptorException {
public:
    // The four writes return kScpReadOnly without looking at their arguments, so a channel out of
    // range gets that answer too, not kScpInvalid.
    int32_t setValue(uint8_t, const char*, uint32_t, uint32_t, const KVariant&) override;
    int32_t setRatio(uint8_t, const char*, uint32_t, uint32_t, uint32_t, uint32_t) override;
    int32_t incDec(uint8_t, const char*, uint32_t, uint32_t, int32_t, uint32_t, uint32_t) override;
    int32_t setText(uint8_t, const char*, uint32_t, uint32_t, const SCP::ScpString&) override;
    int32_t getValue(KVariant& value, const char* address, uint32_t x, uint32_t y) override;
    int32_t getText(SCP::ScpString& text, const char* address, uint32_t x, uint32_t y) override;
    int32_t getAttrib(SCP::ScpAddressAttrib& attrib, const char* address) override;

protected:
    // Number of valid x values, counted from 0. It bounds inRange and is also what getAttrib
    // reports, so one override keeps both in step.
    virtual uint32_t channelNum() const = 0;
    // Called after inRange has accepted x, so an override need not check it again. It must set
    // value, because getText decides between copying a string and naming a pan mode by the type it
    // finds there.
    virtual void fixedValue(KVariant& value, uint32_t x) const = 0;
    // Upper limit reported by getAttrib. The text classes give at least the length of their
    // longest text; the pan modes give 1, which covers both modes.
    virtual int32_t attribMax() const = 0;
    virtual SCP::ScpAddressAttrib::Type attribType() const = 0;
    // x is unsigned, so a single comparison bounds it. A channel count of 0 makes this false for
    // every x.
    bool inRange(uint32_t x, uint32_t y) const { return x < channelNum() && y == 0; }
};

// Reads "VARI" for each channel counted by mixBusNum().
class OrvaneSCPParameterAdaptorException_BusTypeVari : public OrvaneSCPParameterAdaptorExceptionFixed {
protected:
    uint32_t channelNum() const override;
    void fixedValue(KVariant& value, uint32_t x) const override;
    // "VARI" is 4 characters long.
    int32_t attribMax() const override { return 4; }
    SCP::ScpAddressAttrib::Type attribType() const override { return SCP::ScpAddressAttrib::TYPE_BINARY; }
};

// Holds the value 0, which getText shows as "Pan".
class OrvaneSCPParameterAdaptorException_PanModeInputChannel : public OrvaneSCPParameterAdaptorExceptionFixed {
public:
    // Overridden to add the range check that the base method does not make.
    int32_t getRatio(uint32_t& ratio, uint32_t resolution, const char* address, uint32_t x, uint32_t y) override;

protected:
    uint32_t channelNum() const override;
    void fixedValue(KVariant& value, uint32_t x) const override;
    // The same limit as in the balance class, so both describe one range of modes from 0 to 1.
    int32_t attribMax() const override { return 1; }
    SCP::ScpAddressAttrib::Type attribType() const override { return SCP::ScpAddressAttrib::TYPE_INTEGER; }
};

// Holds the value 1, which getText shows as "Balance". The count comes from the constructor, so
// the class can serve channel kinds of different sizes.
class OrvaneSCPParameterAdaptorException_PanModeBalance : public OrvaneSCPParameterAdaptorExceptionFixed {
public:
    explicit OrvaneSCPParameterAdaptorException_PanModeBalance(uint32_t channels) : m_Channels(channels) {}
    int32_t getRatio(uint32_t& ratio, uint32_t resolution, const char* address, uint32_t x, uint32_t y) override;

protected:
    uint32_t channelNum() const override { return m_Channels; }
    void fixedValue(KVariant& value, uint32_t x) const override;
    int32_t attribMax() const override { return 1; }
    SCP::ScpAddressAttrib::Type attribType() const override { return SCP::ScpAddressAttrib::TYPE_INTEGER; }

private:
    // Set in the constructor and not changed afterwards, unlike the counts that other classes ask
    // for on each call.
    uint32_t m_Channels;
};

// Alternates between "StereoL" and "StereoR" by the parity of x.
class OrvaneSCPParameterAdaptorException_RoleStereoChannel : public OrvaneSCPParameterAdaptorExceptionFixed {
public:
    // An odd count ends on a left channel without its right one: 3 channels read left, right,
    // left.
    explicit OrvaneSCPParameterAdaptorException_RoleStereoChannel(uint32_t channels) : m_Channels(channels) {}
    int32_t getRatio(uint32_t& ratio, uint32_t resolution, const char* address, uint32_t x, uint32_t y) override;

protected:
    uint32_t channelNum() const override { return m_Channels; }
    void fixedValue(KVariant& value, uint32_t x) const override;
    // "StereoL" and "StereoR" have 7 characters each.
    int32_t attribMax() const override { return 7; }
    SCP::ScpAddressAttrib::Type attribType() const override { return SCP::ScpAddressAttrib::TYPE_BINARY; }

private:
    uint32_t m_Channels;
};

// Reads "Mono" for each channel counted by fxBusNum().
class OrvaneSCPParameterAdaptorException_RoleMonoChannel : public OrvaneSCPParameterAdaptorExceptionFixed {
public:
    int32_t getRatio(uint32_t& ratio, uint32_t resolution, const char* address, uint32_t x, uint32_t y) override;

protected:
    uint32_t channelNum() const override;
    void fixedValue(KVariant& value, uint32_t x) const override;
    // The same limit as in the stereo role class; "Mono" itself needs only 4.
    int32_t attribMax() const override { return 7; }
    SCP::ScpAddressAttrib::Type attribType() const override { return SCP::ScpAddressAttrib::TYPE_STRING; }
};

// Reads "FX RTN" for each channel counted by fxRtnNum(), and refuses ratio reads as the role
// classes do.
class OrvaneSCPParameterAdaptorException_CategoryFxRtnChannel : public OrvaneSCPParameterAdaptorExceptionFixed {
public:
    int32_t getRatio(uint32_t& ratio, uint32_t resolution, const char* address, uint32_t x, uint32_t y) override;

protected:
    uint32_t channelNum() const override;
    void fixedValue(KVariant& value, uint32_t x) const override;
    // "FX RTN" is 6 characters long, the space included.
    int32_t attribMax() const override { return 6; }
    SCP::ScpAddressAttrib::Type attribType() const override { return SCP::ScpAddressAttrib::TYPE_BINARY; }
};

}  // namespace ORVANE

#endif
