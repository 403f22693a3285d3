#pragma once
// std::bit_cast, which the browser's toolchain (emscripten 3.1.6) does not
// ship yet; its compiler has the builtin the standard one is made of.
#include <bit>

namespace ideora {

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
  return __builtin_bit_cast(To, from);
}
#endif

}  // namespace ideora
