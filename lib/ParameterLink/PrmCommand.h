// The rest of one access, carried to every link registered at its address.
#ifndef PARAMETERLINK_PRMCOMMAND_H
#define PARAMETERLINK_PRMCOMMAND_H

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMS {
class ISetChecker;
}

namespace ParameterProc {

class LinkBase;

class IPrmCommand {
public:
    // Virtual, so that a command deleted through this interface also runs its own destructor.
    virtual ~IPrmCommand() {}
    // Runs the kept access on one link. The implementations below leave their members unchanged,
    // so one command object can be executed on several links in turn.
    virtual kerr_t execute(LinkBase* link, const char* unit, const char* field, const char* root,
                           const unsigned int* address, unsigned int levels) = 0;
};

class SetPrmCommand : public IPrmCommand {
public:
    SetPrmCommand(const KVariant& value, const unsigned int* index, unsigned char option1, unsigned char option2,
                  unsigned short option3, unsigned char option4, unsigned int id, const MMS::ISetChecker* checker)
        : m_Value(value), m_Index(index), m_Option1(option1), m_Option2(option2), m_Option3(option3),
          m_Option4(option4), m_Id(id), m_Checker(checker) {}
    kerr_t execute(LinkBase* link, const char* unit, const char* field, const char* root, const unsigned int* address,
                   unsigned int levels) override;

private:
    // A reference, not a copy: the caller's value must outlive the command.
    const KVariant& m_Value;
    const unsigned int* m_Index;
    unsigned char m_Option1;
    unsigned char m_Option2;
    unsigned short m_Option3;
    unsigned char m_Option4;
    unsigned int m_Id;
    const MMS::ISetChecker* m_Checker;
};

class GetPrmCommand : public IPrmCommand {
public:
    GetPrmCommand(KVariant* value, unsigned char* changed, const unsigned int* index, unsigned char option,
                  unsigned int id)
        : m_Value(value), m_Changed(changed), m_Index(index), m_Option(option), m_Id(id) {}
    kerr_t execute(LinkBase* link, const char* unit, const char* field, const char* root, const unsigned int* address,
                   unsigned int levels) override;

private:
    // The caller's storage. Links executed in turn all get this pointer, so a later link can
    // replace what an earlier one wrote.
    KVariant* m_Value;
    // Handed on without a check, so a null from the caller reaches the link.
    unsigned char* m_Changed;
    const unsigned int* m_Index;
    unsigned char m_Option;
    unsigned int m_Id;
};

// Serves both limit queries: m_Maximum false asks for the minimum, true for the maximum. It keeps
// no index, because the framework's limit queries carry none.
class MinMaxPrmCommand : public IPrmCommand {
public:
    MinMaxPrmCommand(KVariant* value, bool maximum) : m_Value(value), m_Maximum(maximum) {}
    kerr_t execute(LinkBase* link, const char* unit, const char* field, const char* root, const unsigned int* address,
                   unsigned int levels) override;

private:
    KVariant* m_Value;
    bool m_Maximum;
};

}  // namespace ParameterProc

#endif
