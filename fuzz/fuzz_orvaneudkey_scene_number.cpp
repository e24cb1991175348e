// A scene number text comes from stored key settings, projects and sync
// (a "D RECALL STORE" key's Parameter2, LastScene, SelectedScene). Any bytes
// up to the first zero byte: the parser answers a status, 0 only for a bank
// letter "A" or "B" and two digits, and then the regenerated text is the
// input; a failure leaves bank A and number 0.
#include <stdint.h>
#include <string.h>

#include <string>

#include "OrvaneUDKey/OrvaneUDKeyScene.h"
#include "fuzz_byte_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Settings hold C texts: a zero byte ends the text.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text(bytes.c_str());
    ORVANE::OrvaneUDKeyScene::Bank bank = ORVANE::SceneItemCacheList::BANK_B;
    unsigned int number = 7;
    const kerr_t r = ORVANE::OrvaneUDKeyScene::getSceneNoFromStr(bytes.c_str(), bank, number);
    const bool wellFormed = text.size() == 3 && (text[0] == 'A' || text[0] == 'B') && text[1] >= '0' &&
                            text[1] <= '9' && text[2] >= '0' && text[2] <= '9';
    fuzzinput::check(r == 0 || r == (kerr_t)0x80000000);
    fuzzinput::check((r == 0) == wellFormed);
    if (r == 0) {
        fuzzinput::check(number <= 99);
        fuzzinput::check(ORVANE::OrvaneUDKeyScene::generateSceneNoStr(bank, number) == text);
    } else {
        fuzzinput::check(bank == ORVANE::SceneItemCacheList::BANK_A && number == 0);
    }
    fuzzinput::check(ORVANE::OrvaneUDKeyScene::getSceneNoFromStr(nullptr, bank, number) == (kerr_t)0x80000000);
    return 0;
}
