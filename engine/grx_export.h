// Export macro of the worksheet engine: only what the engine's exported
// header declares with GRX_API is visible outside libGRX.so.
#pragma once

#define GRX_API __attribute__((visibility("default")))
