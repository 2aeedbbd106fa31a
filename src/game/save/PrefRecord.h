#pragma once
// The shape of one player record: a key built from texts and ids, the value an empty store reads
// as, and what a write sets off. PrefData lists the records.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "game/save/SecurePlayerPrefs.h"

namespace prefdata {

// Marks where a key takes the next id it is asked for.
struct IdSlot {};

// Key texts and id places joined with no separator, ids in decimal: {ID_CHARACTER, Id} with
// id 3 is "ID_Char3". The number of id places is checked when the program is compiled.
template <std::size_t IdCount>
class KeyPattern {
  public:
    struct Part {
        constexpr Part(const std::string& keyText) : text(&keyText) {}
        constexpr Part(IdSlot) : id(true) {}
        const std::string* text = nullptr;
        // Said apart from `text`: with the sanitizers on, comparing the address of a key text
        // with null is not a constant expression.
        bool id = false;
    };

    consteval KeyPattern(std::initializer_list<Part> parts) {
        if (parts.size() > texts_.size()) throw std::length_error("too many key parts");
        std::size_t ids = 0;
        for (const Part& part : parts) {
            if (part.id) ++ids;
            texts_[count_++] = part.text;  // null: an id goes here
        }
        if (ids != IdCount) throw std::invalid_argument("id places and ids differ");
    }

    std::string Build(const std::array<int32_t, IdCount>& ids) const {
        std::string key;
        std::size_t nextId = 0;
        for (std::size_t i = 0; i < count_; ++i)
            key += texts_[i] ? *texts_[i] : std::to_string(ids[nextId++]);
        return key;
    }

  private:
    std::array<const std::string*, 5> texts_{};
    std::size_t count_ = 0;
};

// The one read and write path of every record. A flag reads true exactly when the stored value
// is 1; it is written with whatever int the caller passes.
template <typename T>
T Read(const std::string& key, int32_t empty) {
    const int32_t stored = SecurePlayerPrefs::GetInt(key, empty);
    if constexpr (std::is_same_v<T, bool>)
        return stored == 1;
    else
        return stored;
}

inline void Write(const std::string& key, int32_t value) {
    SecurePlayerPrefs::SetInt(key, value);
}

// One record: how its key is built from the ids it is asked for, what an empty store reads as,
// and what a write sets off (sounds, counters), given the value written.
template <typename T, std::size_t IdCount>
class Record {
  public:
    using AfterWrite = void (*)(int32_t written);

    constexpr Record(KeyPattern<IdCount> key, int32_t empty = 0, AfterWrite afterWrite = nullptr)
        : key_(key), empty_(empty), emptyWhenCompared_(empty), afterWrite_(afterWrite) {}

    // For a record that holds an id: asked whether an id is the stored one, an empty store
    // answers as if it held `id` (the read default and this one differ for some records).
    constexpr Record EmptyComparesAs(int32_t id) const {
        Record copy = *this;
        copy.emptyWhenCompared_ = id;
        return copy;
    }

    template <std::same_as<int32_t>... Ids>
    T Get(Ids... ids) const {
        static_assert(sizeof...(Ids) == IdCount, "one id for each id place of the key");
        return Read<T>(key_.Build({ids...}), empty_);
    }

    bool Holds(int32_t id) const {
        static_assert(IdCount == 0 && std::is_same_v<T, int32_t>, "a record that holds an id");
        return Read<int32_t>(key_.Build({}), emptyWhenCompared_) == id;
    }

    // The ids, then the value.
    template <std::same_as<int32_t>... Args>
    void Set(Args... args) const {
        static_assert(sizeof...(Args) == IdCount + 1, "the ids of the key, then the value");
        const std::array<int32_t, IdCount + 1> all{args...};
        std::array<int32_t, IdCount> ids{};
        std::copy_n(all.begin(), IdCount, ids.begin());
        Write(key_.Build(ids), all.back());
        if (afterWrite_) afterWrite_(all.back());
    }

  private:
    KeyPattern<IdCount> key_;
    int32_t empty_;
    int32_t emptyWhenCompared_;
    AfterWrite afterWrite_;
};

template <std::size_t IdCount = 0>
using Flag = Record<bool, IdCount>;
template <std::size_t IdCount = 0>
using Number = Record<int32_t, IdCount>;

}  // namespace prefdata
