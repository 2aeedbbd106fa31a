#pragma once
// The host's screens speak the device's language, as the phone's own services do.
#include <string>

namespace host {

// `vi` on a device set to Vietnamese, `en` otherwise.
std::string InDeviceLanguage(const char* vi, const char* en);

}  // namespace host
