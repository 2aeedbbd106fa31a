/*
 * Picks the id that keys the saved records and keeps the choice in a file beside them.
 * DeviceIdentifier gathers the kept id and the machine's as candidates and lets the records decide
 * between them through SavedRecords, so it needs no knowledge of the cipher. Making up an id is
 * left for a folder with neither records nor candidates. A new choice is on disk before it is
 * returned; a failure comes back as an empty id with an error text.
 */
#include "app/DeviceId.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/DurableFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/save/SecurePlayerPrefs.h"

namespace app {
namespace fs = std::filesystem;
namespace {

constexpr const char* kKeptIdName = "device-id";
// Ids are 32 hexadecimal digits; a file far longer holds none of ours.
constexpr size_t kMaxIdFileBytes = 4096;
constexpr size_t kMinIdLength = 16;
constexpr size_t kMaxIdLength = 64;

// Extraction skips leading blanks and stops at the next one, so a final newline is dropped. A
// blank file gives an empty word and no error, which is why callers still test the word with
// IsRealId.
std::error_code ReadFirstWord(const fs::path& file, std::string& word) {
    std::string text;
    word.clear();
    const std::error_code err = engine::ReadRegularFile(file, kMaxIdFileBytes, text);
    if (!err) std::istringstream(text) >> word;
    return err;
}

// The machine's id, or empty when it has no real one. A machine without one is common (a
// container, say); one that holds something else is said.
std::string MachineId(const fs::path& file) {
    std::string id;
    const std::error_code err = ReadFirstWord(file, id);
    if (!err && IsRealId(id)) return id;
    if (err == std::errc::no_such_file_or_directory) {
        engine::LogInfo("[DeviceId] No machine id in {}", file.string());
    } else {
        engine::LogWarning("[DeviceId] {} holds no usable machine id ({})", file.string(),
                           err ? err.message() : "not an id of hexadecimal digits");
    }
    return {};
}

// 32 digits of 4 bits each make 128 random bits, and the length lies within IsRealId's limits, so
// the id is accepted when it is read back at the next start.
std::string MakeUpIdentifier() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    return id;
}

// The candidate that reads the most records, the first on a tie; none when none reads any.
std::optional<std::string> BestReader(const std::vector<std::string>& candidates,
                                      const SavedRecords& records) {
    std::optional<std::string> best;
    size_t bestCount = 0;
    for (const std::string& id : candidates) {
        const size_t count = records.readableWith(id);
        // Strictly greater, from a count of 0, gives both rules: with 5 and 5 the earlier
        // candidate stays, and with 0 and 0 nothing is chosen.
        if (count > bestCount) best = id, bestCount = count;
    }
    return best;
}

std::string NoReaderError(const fs::path& kept, const std::string& keptId,
                          const std::string& machineId) {
    return fmt::format(
        "the saved records in {} were enciphered under a device id this machine no longer has "
        "(the machine id {}, the kept id {}); starting would write records that could never be "
        "read together with them. Put the id they were written with back in {}, or move the "
        "records away to start afresh",
        kept.parent_path().string(), machineId.empty() ? "is missing" : "does not read them",
        keptId.empty() ? "is missing" : "does not read them", kept.string());
}

// Past the test the chosen id must be the kept one, since the records choose between these two
// alone.
void SayWhyNotTheMachineId(const std::string& chosen, const std::string& machineId,
                           const fs::path& kept) {
    if (machineId.empty() || chosen == machineId) return;
    engine::LogWarning(
        "[DeviceId] The machine id does not read the saved records; using the id kept in {}",
        kept.string());
}

}  // namespace

SavedRecords SavedRecordsIn(const fs::path& dataDir) {
    // The returned function shares this list, so the keys outlive the call and copying the
    // function does not copy them. They are a snapshot: records written later are not seen.
    auto keys =
        std::make_shared<std::vector<std::string>>(engine::PreferenceStore::KeysIn(dataDir));
    // Entries under other keys do not count, so a folder holding only those leaves the choice of
    // id free.
    const auto count = std::count_if(keys->begin(), keys->end(), &SecurePlayerPrefs::IsStoreKey);
    return {static_cast<size_t>(count), [keys](const std::string& id) {
                return SecurePlayerPrefs::KeysReadableWith(id, *keys);
            }};
}

// The length is tested first. A 36-character UUID with dashes has a fitting length but fails on
// the dashes. The digits go through unsigned char because isxdigit is undefined for negative
// values.
bool IsRealId(const std::string& id) {
    return id.size() >= kMinIdLength && id.size() <= kMaxIdLength &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
}

DeviceId DeviceIdentifier(const fs::path& machineIdFile, const fs::path& dataDir,
                          const SavedRecords& records) {
    const fs::path kept = dataDir / kKeptIdName;
    engine::RemoveLeftoverTemporaryFiles(kept);
    std::string keptId;
    const std::error_code err = ReadFirstWord(kept, keptId);
    // A missing file is normal at a first start. Any other failure stops here, because going on as
    // if there were no kept id could replace the one the records need.
    if (err && err != std::errc::no_such_file_or_directory) {
        return {{},
                fmt::format("cannot read the device id {} ({}); the saved records are "
                            "enciphered with it",
                            kept.string(), err.message())};
    }
    // Text that is no id is treated as missing, and a successful choice then overwrites it.
    if (!IsRealId(keptId)) keptId.clear();
    const std::string machineId = MachineId(machineIdFile);
    std::vector<std::string> candidates;
    // The kept id goes first, so it wins ties and is taken when there are no records. Equal ids go
    // in once, which spares a second trial of the records.
    for (const std::string& id : {keptId, machineId})
        if (!id.empty() && std::find(candidates.begin(), candidates.end(), id) == candidates.end())
            candidates.push_back(id);

    std::string chosen;
    if (records.count == 0) {
        chosen = candidates.empty() ? MakeUpIdentifier() : candidates.front();
    } else if (const std::optional<std::string> reader = BestReader(candidates, records)) {
        chosen = *reader;
        SayWhyNotTheMachineId(chosen, machineId, kept);
    } else {
        return {{}, NoReaderError(kept, keptId, machineId)};
    }
    if (chosen == keptId) return {chosen, {}};
    // Written before the id is handed out, so no record is enciphered under an id that was not
    // kept.
    if (const std::error_code written = engine::WriteFileAtomically(kept, chosen + "\n")) {
        return {{},
                fmt::format("cannot keep the device id in {} ({}); records saved now could not "
                            "be read at the next start",
                            kept.string(), written.message())};
    }
    if (!keptId.empty())
        engine::LogWarning(
            "[DeviceId] The id kept in {} does not read the saved records; "
            "keeping the machine id there instead",
            kept.string());
    return {chosen, {}};
}

}  // namespace app
