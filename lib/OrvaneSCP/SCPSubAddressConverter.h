// Sub-address converters: whether an SCP x/y pair exists on the running
// console, and how it maps onto the store's per-level array indices and back.
// Single converters know one channel kind on their own axis; composites join
// an X and a Y kind. One address may have several store paths (candidates),
// and the mix-bus and EQ-band rules pick the index range of each candidate.
// Counts are asked of the product's channel table on every call; the objects
// never change after construction.
#ifndef ORVANESCP_SCPSUBADDRESSCONVERTER_H
#define ORVANESCP_SCPSUBADDRESSCONVERTER_H

#include <stdint.h>

#include <type_traits>

#include "SCPMMS/scpmms_ScpParameter.h"

namespace ORVANE {

// The array operations of every converter, on top of its pair operations.
class SCPSubAddressConverter_Dispatch {
public:
    explicit SCPSubAddressConverter_Dispatch(SCPMMS::ISubAddressConverter* converter) : m_pConverter(converter) {}
    int32_t scp2mms(uint32_t* indexVector, uint32_t count, uint32_t xLevel, uint32_t x, uint32_t yLevel, uint32_t y,
                    uint32_t candidate) const;
    int32_t mms2scp(uint32_t& x, uint32_t& y, const uint32_t* indexVector, uint32_t count, uint32_t xLevel,
                    uint32_t yLevel, uint32_t candidate) const;

private:
    SCPMMS::ISubAddressConverter* m_pConverter;
};

class SCPSubAddressConverterBase : public SCPMMS::ISubAddressConverter {
public:
    enum Type : uint32_t { TYPE_X = 0, TYPE_Y = 1 };

    SCPSubAddressConverterBase() : m_Dispatch(this) {}
    SCPSubAddressConverterBase(const SCPSubAddressConverterBase&) : m_Dispatch(this) {}
    SCPSubAddressConverterBase& operator=(const SCPSubAddressConverterBase&) = delete;

    using SCPMMS::ISubAddressConverter::mms2scp;
    using SCPMMS::ISubAddressConverter::scp2mms;
    int32_t scp2mms(uint32_t* indexVector, uint32_t count, uint32_t xLevel, uint32_t x, uint32_t yLevel, uint32_t y,
                    uint32_t candidate) override {
        return m_Dispatch.scp2mms(indexVector, count, xLevel, x, yLevel, y, candidate);
    }
    int32_t mms2scp(uint32_t& x, uint32_t& y, const uint32_t* indexVector, uint32_t count, uint32_t xLevel,
                    uint32_t yLevel, uint32_t candidate) override {
        return m_Dispatch.mms2scp(x, y, indexVector, count, xLevel, yLevel, candidate);
    }

private:
    SCPSubAddressConverter_Dispatch m_Dispatch;
};

// Every pair valid, one X and one Y, indices copied.
class SCPSubAddressConverter_Default : public SCPSubAddressConverterBase {
public:
    bool isValid(uint32_t, uint32_t, uint32_t) override { return true; }
    uint32_t getXNum(uint32_t) override { return 1; }
    uint32_t getYNum(uint32_t) override { return 1; }
    int32_t scp2mms(uint32_t& storeX, uint32_t& storeY, uint32_t x, uint32_t y, uint32_t) override;
    int32_t mms2scp(uint32_t& x, uint32_t& y, uint32_t storeX, uint32_t storeY, uint32_t) override;
    using SCPSubAddressConverterBase::mms2scp;
    using SCPSubAddressConverterBase::scp2mms;
};

// One channel kind on the axis its type names. The rule operations are the
// kind's own; composites call them on their members.
class SCPSubAddressConverterSingle : public SCPSubAddressConverterBase {
public:
    explicit SCPSubAddressConverterSingle(Type type) : m_Type(type) {}
    Type type() const { return m_Type; }

    virtual uint32_t ownCount() const = 0;
    virtual bool ownValid(uint32_t index, uint32_t /*candidate*/) const { return index < ownCount(); }
    // The own index towards the store and back; plain kinds copy it.
    virtual int32_t ownToStore(uint32_t& store, uint32_t index, uint32_t candidate) const;
    virtual int32_t ownFromStore(uint32_t& index, uint32_t store, uint32_t candidate) const;
    // Whether a conversion changes the own index (the plain rule copies both).
    virtual bool converts() const { return false; }

    bool isValid(uint32_t x, uint32_t y, uint32_t candidate) override;
    uint32_t getXNum(uint32_t) override { return m_Type == TYPE_X ? ownCount() : 1; }
    uint32_t getYNum(uint32_t) override { return m_Type == TYPE_Y ? ownCount() : 1; }
    int32_t scp2mms(uint32_t& storeX, uint32_t& storeY, uint32_t x, uint32_t y, uint32_t candidate) override;
    int32_t mms2scp(uint32_t& x, uint32_t& y, uint32_t storeX, uint32_t storeY, uint32_t candidate) override;
    using SCPSubAddressConverterBase::mms2scp;
    using SCPSubAddressConverterBase::scp2mms;

private:
    Type m_Type;
};

#define ORVANESCP_PLAIN_CONVERTER(NAME)                                           \
    class SCPSubAddressConverter_##NAME : public SCPSubAddressConverterSingle {   \
    public:                                                                       \
        explicit SCPSubAddressConverter_##NAME(Type type = TYPE_X)                \
            : SCPSubAddressConverterSingle(type) {}                               \
        uint32_t ownCount() const override;                                       \
    };

ORVANESCP_PLAIN_CONVERTER(InputChannel)
ORVANESCP_PLAIN_CONVERTER(StInChannel)
ORVANESCP_PLAIN_CONVERTER(FxRtnChannel)
ORVANESCP_PLAIN_CONVERTER(Matrix)
ORVANESCP_PLAIN_CONVERTER(FxBus)
ORVANESCP_PLAIN_CONVERTER(Stereo)
ORVANESCP_PLAIN_CONVERTER(InputChLink)
ORVANESCP_PLAIN_CONVERTER(DantePort)

#undef ORVANESCP_PLAIN_CONVERTER

// Mix buses: candidate 0 the AUX range, 1 the AUX-extension range (stored
// from 0 within its own path).
class SCPSubAddressConverter_MixChannel : public SCPSubAddressConverterSingle {
public:
    explicit SCPSubAddressConverter_MixChannel(Type type = TYPE_X) : SCPSubAddressConverterSingle(type) {}
    uint32_t ownCount() const override;
    bool ownValid(uint32_t index, uint32_t candidate) const override;
    int32_t ownToStore(uint32_t& store, uint32_t index, uint32_t candidate) const override;
    int32_t ownFromStore(uint32_t& index, uint32_t store, uint32_t candidate) const override;
    bool converts() const override { return true; }
};

// The one cue bus.
class SCPSubAddressConverter_Cue : public SCPSubAddressConverterSingle {
public:
    explicit SCPSubAddressConverter_Cue(Type type = TYPE_X) : SCPSubAddressConverterSingle(type) {}
    uint32_t ownCount() const override { return 1; }
    int32_t ownToStore(uint32_t& store, uint32_t index, uint32_t candidate) const override;
    int32_t ownFromStore(uint32_t& index, uint32_t store, uint32_t candidate) const override;
    bool converts() const override { return true; }
};

// Monitors as stereo pairs: half the monitor channels.
class SCPSubAddressConverter_Monitor : public SCPSubAddressConverterSingle {
public:
    explicit SCPSubAddressConverter_Monitor(Type type = TYPE_X) : SCPSubAddressConverterSingle(type) {}
    uint32_t ownCount() const override;
    int32_t ownToStore(uint32_t& store, uint32_t index, uint32_t candidate) const override;
    int32_t ownFromStore(uint32_t& index, uint32_t store, uint32_t candidate) const override;
    bool converts() const override { return true; }
};

// Four EQ bands over three store paths: the low band (candidate 0), the two
// middle bands (candidate 1, stored from 0) and the high band (candidate 2).
class SCPSubAddressConverter_PEQBandParam : public SCPSubAddressConverterSingle {
public:
    explicit SCPSubAddressConverter_PEQBandParam(Type type = TYPE_X) : SCPSubAddressConverterSingle(type) {}
    uint32_t ownCount() const override { return 4; }
    bool ownValid(uint32_t index, uint32_t candidate) const override;
    int32_t ownToStore(uint32_t& store, uint32_t index, uint32_t candidate) const override;
    int32_t ownFromStore(uint32_t& index, uint32_t store, uint32_t candidate) const override;
    bool converts() const override { return true; }
};

// X kind joined with a Y kind. Only a mix member (on either axis) and an
// EQ-band Y member change their index; the other members act through the
// validity test. A mix Y in the AUX-extension range is stored from 0 in its
// own path (the send to the stereo mix), as a mix X is.
class SCPSubAddressConverterComposite : public SCPSubAddressConverterBase {
public:
    SCPSubAddressConverterComposite(const SCPSubAddressConverterSingle& xMember,
                                    const SCPSubAddressConverterSingle& yMember, bool convertX, bool convertY,
                                    bool mixY = false)
        : m_X(xMember), m_Y(yMember), m_ConvertX(convertX), m_ConvertY(convertY), m_MixY(mixY) {}
    SCPSubAddressConverterComposite(const SCPSubAddressConverterComposite&) = delete;

    bool isValid(uint32_t x, uint32_t y, uint32_t candidate) override;
    uint32_t getXNum(uint32_t) override { return m_X.ownCount(); }
    uint32_t getYNum(uint32_t) override { return m_Y.ownCount(); }
    int32_t scp2mms(uint32_t& storeX, uint32_t& storeY, uint32_t x, uint32_t y, uint32_t candidate) override;
    int32_t mms2scp(uint32_t& x, uint32_t& y, uint32_t storeX, uint32_t storeY, uint32_t candidate) override;
    using SCPSubAddressConverterBase::mms2scp;
    using SCPSubAddressConverterBase::scp2mms;

protected:
    virtual bool xValid(uint32_t x, uint32_t candidate) const { return m_X.ownValid(x, candidate); }

private:
    const SCPSubAddressConverterSingle& m_X;
    const SCPSubAddressConverterSingle& m_Y;
    bool m_ConvertX;
    bool m_ConvertY;
    // A mix Y member: the AUX range (candidate 0) is copied, only the
    // AUX-extension range is converted.
    bool m_MixY;
};

#define ORVANESCP_COMPOSITE_CONVERTER(NAME, XKIND, YKIND)                                         \
    class SCPSubAddressConverter_##NAME : public SCPSubAddressConverterComposite {               \
    public:                                                                                       \
        SCPSubAddressConverter_##NAME()                                                           \
            : SCPSubAddressConverterComposite(m_XMember, m_YMember,                               \
                                              std::is_same<SCPSubAddressConverter_##XKIND,        \
                                                           SCPSubAddressConverter_MixChannel>::value, \
                                              std::is_same<SCPSubAddressConverter_##YKIND,        \
                                                           SCPSubAddressConverter_PEQBandParam>::value, \
                                              std::is_same<SCPSubAddressConverter_##YKIND,        \
                                                           SCPSubAddressConverter_MixChannel>::value), \
              m_XMember(TYPE_X),                                                                  \
              m_YMember(TYPE_Y) {}                                                                \
                                                                                                  \
    private:                                                                                      \
        SCPSubAddressConverter_##XKIND m_XMember;                                                 \
        SCPSubAddressConverter_##YKIND m_YMember;                                                 \
    };

ORVANESCP_COMPOSITE_CONVERTER(InChToFx, InputChannel, FxBus)
ORVANESCP_COMPOSITE_CONVERTER(InChToMix, InputChannel, MixChannel)
ORVANESCP_COMPOSITE_CONVERTER(InChToMtrx, InputChannel, Matrix)
ORVANESCP_COMPOSITE_CONVERTER(StInChToFx, StInChannel, FxBus)
ORVANESCP_COMPOSITE_CONVERTER(StInChToMix, StInChannel, MixChannel)
ORVANESCP_COMPOSITE_CONVERTER(StInChToMtrx, StInChannel, Matrix)
ORVANESCP_COMPOSITE_CONVERTER(FxRtnChToFx, FxRtnChannel, FxBus)
ORVANESCP_COMPOSITE_CONVERTER(FxRtnChToMix, FxRtnChannel, MixChannel)
ORVANESCP_COMPOSITE_CONVERTER(FxRtnChToMtrx, FxRtnChannel, Matrix)
ORVANESCP_COMPOSITE_CONVERTER(MixToMatrix, MixChannel, Matrix)
ORVANESCP_COMPOSITE_CONVERTER(StToMtrx, Stereo, Matrix)
ORVANESCP_COMPOSITE_CONVERTER(StToFx, Stereo, FxBus)
ORVANESCP_COMPOSITE_CONVERTER(InputChLinkToMix, InputChLink, MixChannel)
ORVANESCP_COMPOSITE_CONVERTER(InputChLinkToMatrix, InputChLink, Matrix)
ORVANESCP_COMPOSITE_CONVERTER(InputChLinkToFx, InputChLink, FxBus)
ORVANESCP_COMPOSITE_CONVERTER(PEQBandParamMatrix, Matrix, PEQBandParam)
ORVANESCP_COMPOSITE_CONVERTER(InChToCue, InputChannel, Cue)
ORVANESCP_COMPOSITE_CONVERTER(StInChToCue, StInChannel, Cue)
ORVANESCP_COMPOSITE_CONVERTER(FxRtnChToCue, FxRtnChannel, Cue)
ORVANESCP_COMPOSITE_CONVERTER(MixToCue, MixChannel, Cue)
ORVANESCP_COMPOSITE_CONVERTER(MtrxToCue, Matrix, Cue)
ORVANESCP_COMPOSITE_CONVERTER(StToCue, Stereo, Cue)
ORVANESCP_COMPOSITE_CONVERTER(FxBusToCue, FxBus, Cue)
ORVANESCP_COMPOSITE_CONVERTER(MixToMonitor, MixChannel, Monitor)
ORVANESCP_COMPOSITE_CONVERTER(MtrxToMonitor, Matrix, Monitor)
ORVANESCP_COMPOSITE_CONVERTER(StToMonitor, Stereo, Monitor)

#undef ORVANESCP_COMPOSITE_CONVERTER

// The mix X is tested against the AUX range only: the candidate picks the
// band, not the mix range.
class SCPSubAddressConverter_PEQBandParamMix : public SCPSubAddressConverterComposite {
public:
    SCPSubAddressConverter_PEQBandParamMix()
        : SCPSubAddressConverterComposite(m_XMember, m_YMember, false, true), m_XMember(TYPE_X), m_YMember(TYPE_Y) {}

protected:
    bool xValid(uint32_t x, uint32_t candidate) const override;

private:
    SCPSubAddressConverter_MixChannel m_XMember;
    SCPSubAddressConverter_PEQBandParam m_YMember;
};

}  // namespace ORVANE

#endif
