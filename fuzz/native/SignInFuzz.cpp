// The account service's JSON answer to a sign-in.
#include <string_view>

#include "fuzz/Quiet.h"
#include "platform/native/VrPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Quiet();
    (void)native::VrPlatform::ReadSignInReply(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
