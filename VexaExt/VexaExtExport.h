// Export macro of the controls library: the library is built with hidden
// visibility, so only what its headers declare with VEXAEXT_API is visible
// to the program.
#pragma once

#define VEXAEXT_API __attribute__((visibility("default")))
