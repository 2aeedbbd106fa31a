#pragma once
// Readable class names for log lines, taken from the compiler's own spelling of the type.
#include <string_view>

template <typename T>
constexpr std::string_view FullTypeName() {
    // GCC: "... [with T = Foo; ...]", Clang: "... [T = Foo]".
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr auto start = signature.find(marker) + marker.size();
    constexpr auto end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}

// The name without its namespaces ("engine::Camera" gives "Camera").
template <typename T>
constexpr std::string_view ClassName() {
    constexpr std::string_view full = FullTypeName<T>();
    constexpr auto scope = full.rfind("::", full.find('<'));
    return scope == std::string_view::npos ? full : full.substr(scope + 2);
}
