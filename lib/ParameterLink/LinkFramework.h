// The parameter link framework: accesses that a facade makes to a trigger
// parameter of one of its links are handed to those links first.
//
// The owner lists the fields whose parameters can trigger (setup, with each
// field's name index, whose parameter nodes then carry the lists of links
// registered there), names the framework's unit and has it make and
// register its links (prepareLink, from getLinkNum and factory of the
// concrete framework), and attaches it to a unit of the field broker. It has
// no lock: preparing and terminating run while no facade carries it;
// dispatch runs in the thread of the facade's access.
#ifndef PARAMETERLINK_LINKFRAMEWORK_H
#define PARAMETERLINK_LINKFRAMEWORK_H

#include "ParameterLink/FieldList.h"
#include "ParameterLink/LinkBase.h"
#include "ParameterLink/PrmCommand.h"
#include "ParameterProc/ILinkFramework.h"

namespace ParameterProc {

class LinkFramework : public ILinkFramework {
public:
    static constexpr unsigned int kUnitSize = 24;

    LinkFramework();
    ~LinkFramework() override;
    LinkFramework(const LinkFramework&) = delete;
    LinkFramework& operator=(const LinkFramework&) = delete;

    kerr_t setPrmFast(const KVariant& value, const char* unit, const char* field, const char* root,
                      const unsigned int* address, const unsigned int* index, unsigned int levels,
                      unsigned char option1, unsigned char option2, unsigned short option3, unsigned char option4,
                      unsigned int id, const MMS::ISetChecker* checker) override;
    kerr_t getPrmFast(KVariant* value, unsigned char* changed, const char* unit, const char* field, const char* root,
                      const unsigned int* address, const unsigned int* index, unsigned int levels,
                      unsigned char option, unsigned int id) override;
    kerr_t getPrmMinFast(KVariant* value, const char* unit, const char* field, const char* root,
                         const unsigned int* address, unsigned int levels) override;
    kerr_t getPrmMaxFast(KVariant* value, const char* unit, const char* field, const char* root,
                         const unsigned int* address, unsigned int levels) override;
    // The number of links and a new link i (null: none). A concrete
    // framework may call these bodies: 1 and null.
    virtual unsigned int getLinkNum() const = 0;
    virtual LinkBase* factory(unsigned int index) const = 0;

    kerr_t setup(const char* unit, const char* field, MMS::IField* store, MMS::SearchTree* tree);
    // 0x80000003 while links exist; 0x80000002 when the factory gives none.
    kerr_t prepareLink(const char* unit);
    kerr_t regist(LinkBase* link);
    kerr_t terminate();
    MMS::IField* getField(const char* unit, const char* field) const;
    // Null for the framework's own unit, else unit.
    const char* actualUnitName(const char* unit) const;
    kerr_t trigger(IPrmCommand& command, const char* unit, const char* field, const char* root,
                   const unsigned int* address, unsigned int levels);

    const char* unitName() const { return m_Unit; }
    unsigned int linkCount() const { return m_LinkCount; }
    LinkBase* link(unsigned int i) const { return i < m_LinkCount ? m_Links[i] : nullptr; }

private:
    char m_Unit[kUnitSize];
    FieldList m_Fields;
    LinkBase** m_Links;
    unsigned int m_LinkCount;
};

}  // namespace ParameterProc

#endif
