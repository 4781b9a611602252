// Export macro of the wx backend library.
#pragma once

#define PLATFORM_WX_API __attribute__((visibility("default")))
