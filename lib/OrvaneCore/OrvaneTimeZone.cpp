#include "OrvaneCore/OrvaneTimeZone.h"

#include <string.h>

#include <atomic>

#include "klib/OSSupportTime.h"

namespace ORVANE {

namespace {

struct City {
    const char* name;
    int32_t minutes;
};

// Cities whose local time is a half or three-quarter hour off carry the
// whole hour below it.
const City kCities[] = {
    {"Abu Dhabi", 240},
    {"Adelaide", 540},
    {"Alaska", -540},
    {"Almaty", 360},
    {"Amman", 120},
    {"Amsterdam", 60},
    {"Arizona", -420},
    {"Astana", 360},
    {"Asuncion", -240},
    {"Athens", 120},
    {"Atlantic Time (Canada)", -240},
    {"Auckland", 720},
    {"Azores", -60},
    {"Baghdad", 180},
    {"Baja California", -480},
    {"Baku", 240},
    {"Bangkok", 420},
    {"Beijing", 480},
    {"Beirut", 120},
    {"Belgrade", 60},
    {"Berlin", 60},
    {"Bern", 60},
    {"Bogota", -300},
    {"Brasilia", -180},
    {"Bratislava", 60},
    {"Brisbane", 600},
    {"Brussels", 60},
    {"Bucharest", 120},
    {"Budapest", 60},
    {"Buenos Aires", -180},
    {"Cairo", 120},
    {"Canberra", 600},
    {"Cape Verde Is.", -60},
    {"Caracas", -300},
    {"Casablanca", 0},
    {"Cayenne", -180},
    {"Central America", -360},
    {"Central Time (US & Canada)", -360},
    {"Chennai", 300},
    {"Chihuahua", -420},
    {"Chongqing", 480},
    {"Coordinated Universal Time", 0},
    {"Copenhagen", 60},
    {"Darwin", 540},
    {"Dhaka", 360},
    {"Dublin", 0},
    {"Eastern Time (US & Canada)", -300},
    {"Edinburgh", 0},
    {"Ekaterinburg", 300},
    {"Fiji", 720},
    {"Georgetown", -240},
    {"Greenland", -180},
    {"Guadalajara", -360},
    {"Guam", 600},
    {"Hanoi", 420},
    {"Harare", 120},
    {"Hawaii", -600},
    {"Helsinki", 120},
    {"Hobart", 600},
    {"Hong Kong", 480},
    {"Indiana (East)", -300},
    {"International Date Line West", -720},
    {"Irkutsk", 480},
    {"Islamabad", 300},
    {"Istanbul", 120},
    {"Jakarta", 420},
    {"Jerusalem", 120},
    {"Kabul", 240},
    {"Karachi", 300},
    {"Kathmandu", 300},
    {"Kolkata", 300},
    {"Krasnoyarsk", 420},
    {"Kuala Lumpur", 480},
    {"Kuwait", 180},
    {"Kyiv", 120},
    {"La Paz (Mexico)", -420},
    {"La Paz (Bolivia)", -240},
    {"Lima", -300},
    {"Lisbon", 0},
    {"Ljubljana", 60},
    {"London", 0},
    {"Madrid", 60},
    {"Magadan", 660},
    {"Manaus", -240},
    {"Marshall Is.", 720},
    {"Mazatlan", -420},
    {"Melbourne", 600},
    {"Mexico City", -360},
    {"Mid-Atlantic", -120},
    {"Midway Island", -660},
    {"Minsk", 120},
    {"Monrovia", 0},
    {"Monterrey", -360},
    {"Montevideo", -180},
    {"Moscow", 180},
    {"Mountain Time (US & Canada)", -420},
    {"Mumbai", 300},
    {"Muscat", 240},
    {"Nairobi", 180},
    {"New Caledonia", 660},
    {"New Delhi", 300},
    {"Newfoundland", -240},
    {"Novosibirsk", 360},
    {"Nuku'alofa", 780},
    {"Osaka", 540},
    {"Pacific Time (US & Canada)", -480},
    {"Paris", 60},
    {"Perth", 480},
    {"Petropavlovsk-Kamchatsky", 720},
    {"Port Louis", 240},
    {"Port Moresby", 600},
    {"Prague", 60},
    {"Pretoria", 120},
    {"Quito", -300},
    {"Reykjavik", 0},
    {"Riga", 120},
    {"Riyadh", 180},
    {"Rome", 60},
    {"Samoa", 780},
    {"San Juan", -240},
    {"Santiago", -240},
    {"Sapporo", 540},
    {"Sarajevo", 60},
    {"Saskatchewan", -360},
    {"Seoul", 540},
    {"Singapore", 480},
    {"Skopje", 60},
    {"Sofia", 120},
    {"Solomon Is.", 660},
    {"Sri Jayawardenepura", 300},
    {"St. Petersburg", 180},
    {"Stockholm", 60},
    {"Sydney", 600},
    {"Taipei", 480},
    {"Tallinn", 120},
    {"Tashkent", 300},
    {"Tbilisi", 180},
    {"Tehran", 180},
    {"Tijuana", -480},
    {"Tokyo", 540},
    {"Ulaan Bataar", 480},
    {"Urumqi", 480},
    {"Vienna", 60},
    {"Vilnius", 120},
    {"Vladivostok", 600},
    {"Volgograd", 180},
    {"Warsaw", 60},
    {"Wellington", 720},
    {"West Central Africa", 60},
    {"Windhoek", 120},
    {"Yakutsk", 540},
    {"Yangon (Rangoon)", 360},
    {"Yerevan", 240},
    {"Zagreb", 60},
};

const unsigned int kCityNum = sizeof kCities / sizeof kCities[0];
static_assert(kCityNum == 154, "the cities of the date and time settings");

std::atomic<OrvaneTimeZone::SetTimeZoneFunction> g_SetTimeZone{nullptr};

}  // namespace

unsigned int OrvaneTimeZone::getCityNameNum() { return kCityNum; }

const char* OrvaneTimeZone::getCityName(unsigned int index) { return index < kCityNum ? kCities[index].name : nullptr; }

int32_t OrvaneTimeZone::getTimeDifference(unsigned int index) {
    return index < kCityNum ? kCities[index].minutes : 0;
}

unsigned int OrvaneTimeZone::getTimeZoneIndex(const char* name) {
    if (name == nullptr) return 0xFFFFFFFFu;
    for (unsigned int i = 0; i < kCityNum; ++i)
        if (strncmp(kCities[i].name, name, 256) == 0) return i;
    return 0xFFFFFFFFu;
}

kerr_t OrvaneTimeZone::setTimeZone(const char* name, bool summerTime) {
    const unsigned int index = getTimeZoneIndex(name);
    if (index >= kCityNum) return (kerr_t)0x80000000;
    const int32_t minutes = kCities[index].minutes + (summerTime ? 60 : 0);
    SetTimeZoneFunction function = g_SetTimeZone.load(std::memory_order_acquire);
    return function != nullptr ? function(minutes) : OSSUPPORT::SetTimeZone(minutes);
}

void OrvaneTimeZone::test_SetTimeZoneFunction(SetTimeZoneFunction function) {
    g_SetTimeZone.store(function, std::memory_order_release);
}

}  // namespace ORVANE
