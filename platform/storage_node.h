// The in-memory tree behind an open compound file (internal to the layer).
#pragma once

#include "platform/storage.h"

#include <memory>
#include <vector>

namespace storage_detail {

// Streams never grow past what a compound file can hold.
constexpr ULONGLONG kMaxStreamSize = 0x7FFFFFFF;

struct Node {
    CString name;
    bool isStorage = false;
    bool removed = false; // destroyed or replaced: open handles are reverted
    std::vector<BYTE> bytes;
    std::vector<std::shared_ptr<Node>> children;
};

// Element names: 1 to 31 characters, none of the separators the format
// reserves ('/', '\\', ':', '!').
bool ValidName(const char* name);

// Reads a whole compound file image into a tree; S_OK or the failure. A
// name that is not valid, or that two elements of one storage share, makes
// the file damaged: every element listed can be opened by its name.
HRESULT ReadCompoundFile(const BYTE* data, size_t size, std::shared_ptr<Node>& root);
// Writes a tree as a compound file image.
HRESULT WriteCompoundFile(const Node& root, std::vector<BYTE>& image);

} // namespace storage_detail
