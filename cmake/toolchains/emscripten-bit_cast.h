// emscripten 3.1.6 ships the C++ library of LLVM 13, whose <bit> lacks std::bit_cast (its
// compiler, clang 14, has the builtin the later libraries build it on). Included before
// every source of a wasm32 build, this supplies it where the library does not.
#pragma once

#include <bit>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
