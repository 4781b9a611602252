// Export macro of the utility library: the library is built with hidden
// visibility, so only what its headers declare with SUNDRY_API is visible to
// the program and the controls library.
#pragma once

#define SUNDRY_API __attribute__((visibility("default")))
