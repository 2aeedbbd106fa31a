/*
 * Converts text between UTF-8 and UTF-16 by way of single code points, and moves it in and out of
 * Java strings as counted UTF-16 units. Both directions turn surrogates without a partner into
 * U+FFFD, so the output is well formed.
 */
#include "engine/plugins/jni/JavaStrings.h"

#include "engine/ui/Utf8.h"

namespace engine::jni {
namespace {

constexpr char32_t kReplacement = 0xfffd;

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xd800 && unit <= 0xdbff;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xdc00 && unit <= 0xdfff;
}

// The first byte tells the length and each further byte carries six bits. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
    auto add = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
    if (code < 0x80) {
        add(code);
    } else if (code < 0x800) {
        add(0xc0 | (code >> 6));
        add(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        add(0xe0 | (code >> 12));
        add(0x80 | ((code >> 6) & 0x3f));
        add(0x80 | (code & 0x3f));
    } else {
        add(0xf0 | (code >> 18));
        add(0x80 | ((code >> 12) & 0x3f));
        add(0x80 | ((code >> 6) & 0x3f));
        add(0x80 | (code & 0x3f));
    }
}

}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (char32_t code : DecodeUtf8(utf8)) {
        // The decoder lets encoded surrogates and code points past U+10FFFF through.
        if ((code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) code = kReplacement;
        if (code < 0x10000) {
            out.push_back(static_cast<char16_t>(code));
        } else {
            // Twenty bits remain after the subtraction, ten for each surrogate: U+1F600 leaves
            // 0xF600, which gives D83D and DE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xd800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xdc00 + (code & 0x3ff)));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        char32_t code = unit;
        if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            // Undoes the split in ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200, or U+1F600.
            // The ++i consumes the low half, which would otherwise be read again as a lone
            // surrogate.
            code = 0x10000 + ((unit - 0xd800) << 10) + (utf16[++i] - 0xdc00);
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            code = kReplacement;
        }
        AppendUtf8(out, code);
    }
    return out;
}

jstring NewJavaString(JNIEnv* env, std::string_view utf8) {
    const std::u16string units = ToUtf16(utf8);
    // The explicit length lets a NUL inside the text through.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

std::string FromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    // GetStringLength counts UTF-16 units, not characters, which is the size the region copy
    // needs.
    std::u16string units(static_cast<size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()),
                         reinterpret_cast<jchar*>(units.data()));
    return ToUtf8(units);
}

}  // namespace engine::jni
