#include "engine/prefs/StoreText.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {
namespace {

using Json = nlohmann::json;
constexpr size_t kNone = std::string_view::npos;

// JSON has no NaN or infinities, so those floats are written as text.
Json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

std::optional<float> FloatFromJson(const Json& json) {
    if (json.is_number()) return static_cast<float>(json.get<double>());
    if (json == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (json == "Infinity") return std::numeric_limits<float>::infinity();
    if (json == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

std::optional<int32_t> IntFromJson(const Json& json) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (json.is_number_unsigned()) {
        const uint64_t value = json.get<uint64_t>();
        if (value <= static_cast<uint64_t>(kMax)) return static_cast<int32_t>(value);
    } else if (json.is_number_integer()) {
        const int64_t value = json.get<int64_t>();
        if (value >= kMin && value <= kMax) return static_cast<int32_t>(value);
    }
    return std::nullopt;
}

Json EntryToJson(const PrefValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return {{"string", *text}};
    if (const auto* number = std::get_if<int32_t>(&value)) return {{"int", *number}};
    return {{"float", FloatToJson(std::get<float>(value))}};
}

std::optional<PrefValue> EntryFromJson(const Json& json) {
    if (!json.is_object() || json.size() != 1) return std::nullopt;
    const auto entry = json.items().begin();
    if (entry.key() == "string" && entry.value().is_string()) {
        return entry.value().get<std::string>();
    }
    if (entry.key() == "int") {
        if (auto number = IntFromJson(entry.value())) return *number;
    }
    if (entry.key() == "float") {
        if (auto number = FloatFromJson(entry.value())) return *number;
    }
    return std::nullopt;
}

StoreRead ReadWholeObject(const Json& root) {
    StoreRead read;
    read.wellFormed = true;
    for (const auto& [key, json] : root.items()) {
        if (auto value = EntryFromJson(json)) {
            read.entries.emplace(key, std::move(*value));
        } else {
            ++read.unreadable;
        }
    }
    return read;
}

// Just past the string that opens at `quote`; kNone when it does not close on its line (JSON
// strings hold no raw control characters).
size_t StringEnd(std::string_view text, size_t quote) {
    for (size_t i = quote + 1; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"') return i + 1;
        if (c < 0x20) return kNone;
        if (c == '\\') ++i;
    }
    return kNone;
}

size_t SkipSpace(std::string_view text, size_t at) {
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
        ++at;
    return at;
}

// Just past the '}' that closes the entry object opening at `brace`; entries hold no objects.
size_t EntryObjectEnd(std::string_view text, size_t brace) {
    size_t at = brace + 1;
    while (at != kNone && at < text.size()) {
        if (text[at] == '}') return at + 1;
        if (text[at] == '{') return kNone;
        at = text[at] == '"' ? StringEnd(text, at) : at + 1;
    }
    return kNone;
}

// Where the object of an entry whose key opens at `quote` begins: `"key" : {`.
size_t EntryObjectStart(std::string_view text, size_t quote, size_t& keyEnd) {
    keyEnd = StringEnd(text, quote);
    if (keyEnd == kNone) return kNone;
    const size_t colon = SkipSpace(text, keyEnd);
    if (colon >= text.size() || text[colon] != ':') return kNone;
    const size_t brace = SkipSpace(text, colon + 1);
    return brace < text.size() && text[brace] == '{' ? brace : kNone;
}

// Every `"key": {...}` whose key and object both read, whatever lies around and between them.
// Each quote is tried as the start of a key, so a damaged piece costs only the entries it
// overlaps. A try reads no further than the next brace, so the pass stays about linear.
StoreRead PickEntries(std::string_view text) {
    StoreRead read;
    for (size_t quote = text.find('"'); quote != kNone; quote = text.find('"', quote + 1)) {
        size_t keyEnd = 0;
        const size_t brace = EntryObjectStart(text, quote, keyEnd);
        if (brace == kNone) continue;
        const size_t end = EntryObjectEnd(text, brace);
        const Json key = Json::parse(text.substr(quote, keyEnd - quote), nullptr, false);
        std::optional<PrefValue> value;
        if (end != kNone && key.is_string())
            value = EntryFromJson(Json::parse(text.substr(brace, end - brace), nullptr, false));
        if (!value) {
            ++read.unreadable;
            continue;
        }
        read.entries.insert_or_assign(key.get<std::string>(), std::move(*value));
        quote = end - 1;
    }
    return read;
}

}  // namespace

std::string StoreTextOf(const PrefEntries& entries) {
    Json root = Json::object();
    for (const auto& [key, value] : entries) root[key] = EntryToJson(value);
    return root.dump(2) + "\n";
}

StoreRead ReadStoreText(std::string_view text) {
    const Json root = Json::parse(text, nullptr, false);
    if (!root.is_discarded() && root.is_object()) return ReadWholeObject(root);
    return PickEntries(text);
}

}  // namespace engine
