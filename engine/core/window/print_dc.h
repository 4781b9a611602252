// Printer DCs from a print setup's blocks, and copies of movable blocks.
#pragma once

#include "platform/gdi.h"
#include "platform/globalmem.h"
#include "platform/printing.h"

// Null without DEVNAMES; otherwise CreateDCA with the driver, device and
// output names the DEVNAMES block points at, and the DEVMODE (or none).
HDC CreateDCFromDevNames(HGLOBAL devNames, HGLOBAL devMode);

// A new movable block with the same bytes; null for null;
// CWSMemoryException when it cannot be had.
HGLOBAL CopyGlobalBlock(HGLOBAL block);
