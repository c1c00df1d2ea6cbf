#pragma once

// Debian's emscripten 3.1.6 ships a libc++ without std::bit_cast; its clang has the builtin
// that later libc++ versions implement it with. Included before every source of the web
// build (see CMakeLists.txt).
#include <bit>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>

namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
