// The window layer in one include: handles, classes, messages, timers,
// input, painting, scroll bars, controls, dialogs and system metrics (see
// platform/README.md).
#pragma once

#include "platform/window/controls.h"
#include "platform/window/dialogs.h"
#include "platform/window/geometry.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/metrics.h"
#include "platform/window/paint.h"
#include "platform/window/scrollbar.h"
#include "platform/window/styles.h"
#include "platform/window/timers.h"
#include "platform/window/window.h"
#include "platform/window/window_types.h"
