// The in-memory tree behind an open compound file (internal to the layer).
#pragma once

#include "platform/storage.h"

#include <memory>
#include <string>
#include <vector>

namespace storage_detail {

// Streams never grow past what a compound file can hold.
constexpr ULONGLONG kMaxStreamSize = 0x7FFFFFFF;

// A stream that stays in a file opened for reading only (storage_gsf.cpp).
struct FileStream;

struct Node {
    CString name;
    bool isStorage = false;
    bool removed = false; // destroyed or replaced: open handles are reverted
    std::vector<BYTE> bytes;
    // Set for a stream of a file opened for reading only: its bytes stay
    // in the file (bytes is empty) and are read as they are asked for, so a
    // large workbook is not held in memory while it is loaded.
    std::shared_ptr<FileStream> inFile;
    std::vector<std::shared_ptr<Node>> children;

    ULONGLONG Size() const;
    // Reads up to count bytes at offset (fewer at the end); S_OK or the
    // failure. The caller has checked the access rights.
    HRESULT ReadAt(ULONGLONG offset, void* buffer, ULONG count, ULONG* read) const;
};

// Element names: 1 to 31 characters, none of the separators the format
// reserves ('/', '\\', ':', '!').
bool ValidName(const char* name);

// Reads a whole compound file image into a tree; S_OK or the failure. A
// name that is not valid, or that two elements of one storage share, makes
// the file damaged: every element listed can be opened by its name.
HRESULT ReadCompoundFile(const BYTE* data, size_t size, std::shared_ptr<Node>& root);
// Opens a compound file on disk for reading only: every stream is read
// through once, so a damaged file fails here as ReadCompoundFile fails,
// and the streams are then read from the file as they are asked for. The
// file stays open (by its descriptor, so a file renamed over it later is
// not seen) until the last node of the tree is gone. S_FALSE: the file
// cannot be read this way (not a regular file); read it whole instead.
HRESULT OpenCompoundFile(const std::string& fsPath, std::shared_ptr<Node>& root);
// Writes a tree as a compound file image.
HRESULT WriteCompoundFile(const Node& root, std::vector<BYTE>& image);

} // namespace storage_detail
