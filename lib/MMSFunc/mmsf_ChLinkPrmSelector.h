// Which linked parameters a group operation of a channel linker takes part
// in: those of one link flag, every parameter, or those of one flag and one
// sub index (a mix bus, for example).
#ifndef MMSFUNC_MMSF_CHLINKPRMSELECTOR_H
#define MMSFUNC_MMSF_CHLINKPRMSELECTOR_H

namespace MMSFUNC {

class IChLinkPrmSelector {
public:
    static constexpr unsigned int ANY_TARGET = 0xFFFFFFFF;

    virtual ~IChLinkPrmSelector() {}
    // True when the selector goes by link flags.
    virtual bool checksFlags() const = 0;
    // The link flag path the selector stands for; null: every parameter.
    virtual const char* flagPath() const = 0;
    // The one sub index it admits; ANY_TARGET: every sub index.
    virtual unsigned int targetIndex() const = 0;
};

class ParameterFlagSelector : public IChLinkPrmSelector {
public:
    explicit ParameterFlagSelector(const char* path) : m_Path(path) {}
    bool checksFlags() const override { return true; }
    const char* flagPath() const override { return m_Path; }
    unsigned int targetIndex() const override { return ANY_TARGET; }

private:
    const char* m_Path;
};

class AllSelector : public IChLinkPrmSelector {
public:
    bool checksFlags() const override { return false; }
    const char* flagPath() const override { return nullptr; }
    unsigned int targetIndex() const override { return ANY_TARGET; }
};

class ParameterFlagTargetSelector : public ParameterFlagSelector {
public:
    ParameterFlagTargetSelector(const char* path, unsigned int target)
        : ParameterFlagSelector(path), m_Target(target) {}
    unsigned int targetIndex() const override { return m_Target; }

private:
    unsigned int m_Target;
};

}  // namespace MMSFUNC

#endif
