#include "OrvaneGUI/Setting/OrvaneDDMPasswordEncryptor.h"

namespace ORVANE {

kerr_t OrvaneDDMPasswordEncryptor::encrypt(const std::string&, std::vector<char>*) const { return 0; }

kerr_t OrvaneDDMPasswordEncryptor::decrypt(const std::vector<char>&, std::string*) const { return 0; }

IOrvaneDDMPasswordEncryptor* OrvaneDDMPasswordEncryptorHolder::getDDMPasswordEncryptor() {
    static OrvaneDDMPasswordEncryptor encryptor;
    return &encryptor;
}

}  // namespace ORVANE
