#pragma once
// The native entry points the platform bridge's script side calls by name. Texts come in as UTF-8
// copies owned by the caller (null counts as empty); texts go out as copies made with malloc, which
// the caller frees with free (null for an absent text).
extern "C" {
void YlInit();
void YlLogin();
void YlLogout();
void YlUserCenter();
char* YlGetLocalVersion();
char* YlGetMerchantId();
void YlUpdate(const char* updateUrl, const char* description);
float _batteryMoniter();
}
