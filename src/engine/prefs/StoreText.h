#pragma once
// The text of the preference file: one JSON object whose members are the entries, each
// {"string": "text"}, {"int": 5} or {"float": 0.5}. Reading it is forgiving: damage costs the
// entries it touches, never the whole file.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<std::string, int32_t, float>;
using PrefEntries = std::map<std::string, PrefValue>;

struct StoreRead {
    PrefEntries entries;
    // Entries, or pieces shaped like one, that could not be read.
    size_t unreadable = 0;
    // The text was one JSON object; when not, `entries` were picked out of it one by one.
    bool wellFormed = false;

    bool Damaged() const { return !wellFormed || unreadable > 0; }
};

std::string StoreTextOf(const PrefEntries& entries);
StoreRead ReadStoreText(std::string_view text);

}  // namespace engine
