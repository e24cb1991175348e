// The report clients' files: every name a peer sends is joined to one folder
// (fsw_joinPath), and a name that leaves it is refused with AccessDenied.
// Without a folder set, the first use makes a fresh one under the temporary
// folder, removed again with the factory.
#ifndef ORVANEV2I_V2IFOLDERFILES_H
#define ORVANEV2I_V2IFOLDERFILES_H

#include <string>

#include "SCP/ScpFile.h"

namespace V2I {

class V2iFolderFiles : public SCP::IScpFileFactory {
public:
    V2iFolderFiles() = default;
    ~V2iFolderFiles() override;
    V2iFolderFiles(const V2iFolderFiles&) = delete;
    V2iFolderFiles& operator=(const V2iFolderFiles&) = delete;

    // Makes the temporary folder when none is set; false when it cannot.
    bool prepare();
    void setFolder(const std::string& folder);
    const std::string& folder() const { return m_Folder; }

    SCP::ScpFile* create(uint8_t session, const SCP::ScpString& path, SCP::IScpFileCallback* callback) override;
    SCP::ScpFile* createTemp(const SCP::ScpString& path) override;
    void destroy(SCP::ScpFile* file) override;

private:
    void removeOwnFolder();

    std::string m_Folder;
    bool m_Own = false;
};

}  // namespace V2I

#endif
