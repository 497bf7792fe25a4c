#include "startup/native/NativeBridge.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/native/Device.h"
#include "startup/native/IZENTUConector.h"

namespace {

std::string In(const char* text) { return text ? std::string(text) : std::string(); }

char* Out(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

extern "C" {

void YlInit() { IZENTUConector::sharedInstance().VrInit(); }
void YlLogin() { IZENTUConector::sharedInstance().VrLogin(); }
void YlLogout() { IZENTUConector::sharedInstance().VrLogout(); }
void YlUserCenter() { IZENTUConector::sharedInstance().VrUserCenter(); }
char* YlGetLocalVersion() { return Out(IZENTUConector::sharedInstance().getLocalVersion()); }
char* YlGetMerchantId() { return Out(IZENTUConector::sharedInstance().getFromId()); }

void YlUpdate(const char* updateUrl, const char* description) {
    IZENTUConector::sharedInstance().update(In(updateUrl), In(description));
}

float _batteryMoniter() {
    native::SetBatteryMonitoringEnabled(true);
    return native::BatteryLevel();
}

}  // extern "C"
