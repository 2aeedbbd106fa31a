/*
 * Chooses between two given texts by the device's language name.
 */
#include "host/HostWords.h"

#include "engine/device/Device.h"

namespace host {

std::string InDeviceLanguage(const char* vi, const char* en) {
    return engine::Device().language == "Vietnamese" ? vi : en;
}

}  // namespace host
