// Export macro of the platform layer: only what its headers declare with
// PLATFORM_API is visible outside the shared library.
#pragma once

#if defined(PLATFORM_BUILDING)
#define PLATFORM_API __attribute__((visibility("default")))
#else
#define PLATFORM_API __attribute__((visibility("default")))
#endif
