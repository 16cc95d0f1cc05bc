#pragma once
// Whether this build can start threads: a WebAssembly build without them runs one world at a time.

namespace zorlan {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace zorlan
