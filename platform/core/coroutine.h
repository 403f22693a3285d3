#pragma once
// The coroutine library types. The browser's toolchain (emscripten 3.1.6)
// ships a standard library that still has them only under
// std::experimental; its compiler accepts those for the language feature.
#if __has_include(<coroutine>)
#include <coroutine>
namespace ideora::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace ideora::coro
#else
#include <experimental/coroutine>
namespace ideora::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace ideora::coro
#endif
