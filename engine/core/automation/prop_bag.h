// A control's persisted bytes kept as text properties of its host's bag:
// "_0i", "_1i", ... hold the chunks, "_count" their number and "_ver" the
// format version.
#pragma once

#include "platform/automation.h"
#include "platform/hglobal_stream.h"

#include <memory>

// The version written; a bag of a later version is refused.
constexpr LONG kPropBagVersion = 2;

// Writes the stream's bytes (all of them, whatever its position) as
// chunks, then "_count" and "_ver". Answers the first failing result.
HRESULT SaveToPropertyBag(IPropertyBag* bag, HGlobalStream* stream);
// A new stream at its start holding the bag's bytes; nothing is handed out
// unless every chunk decodes and checks.
HRESULT LoadFromPropertyBag(IPropertyBag* bag, std::unique_ptr<HGlobalStream>& stream);
