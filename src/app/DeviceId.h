#pragma once
// The id that keys the saved records. The phone build would use the platform's; here it is the
// machine's, or one made up once, and in either case kept durably beside the records, because
// the records stay readable only under the id they were written with.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace app {

// What the saved records say of a candidate id.
struct SavedRecords {
    // Records enciphered under some id.
    size_t count = 0;
    // How many of them `id` deciphers.
    std::function<size_t(const std::string& id)> readableWith;
};

// The records kept in `dataDir`, read without opening the store: the id decides which of its
// entries can be read.
SavedRecords SavedRecordsIn(const std::filesystem::path& dataDir);

struct DeviceId {
    std::string id;
    std::string error;  // when set, the program must not start
};

// A real id: 16 to 64 hexadecimal digits (systemd's placeholder "uninitialized", blanks and
// other filler are not).
bool IsRealId(const std::string& id);

// The kept id (`dataDir`/device-id) while it reads the records, else the machine's
// (`machineIdFile`) when that one does; with no records, the kept id, the machine's, or a new
// one. The choice is kept. An error when the kept id cannot be read or the choice cannot be
// kept, and when neither id reads the records there are: records written now under another id
// could never be read together with them.
DeviceId DeviceIdentifier(const std::filesystem::path& machineIdFile,
                          const std::filesystem::path& dataDir, const SavedRecords& records);

}  // namespace app
