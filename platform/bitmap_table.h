// Bitmap resources: each module registers its bitmaps (the bytes of BMP
// files) under their resource numbers, as string tables are registered
// (string_table.h); look-ups walk the modules in the order they registered.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

#include <cstddef>
#include <span>

struct BitmapTableEntry {
    UINT id;
    const unsigned char* bytes; // a whole BMP file
    size_t size;
};

// The entries and their bytes must outlive the registration. Registering a
// name again replaces that module's table in its place in the order.
PLATFORM_API void RegisterBitmapTable(const char* module, const BitmapTableEntry* entries,
                                      size_t count);
PLATFORM_API void UnregisterBitmapTable(const char* module);

// Registration for the life of a static object.
class PLATFORM_API BitmapTableRegistration {
public:
    BitmapTableRegistration(const char* module, const BitmapTableEntry* entries, size_t count);
    ~BitmapTableRegistration();
    BitmapTableRegistration(const BitmapTableRegistration&) = delete;
    BitmapTableRegistration& operator=(const BitmapTableRegistration&) = delete;

private:
    const char* m_module;
};

// The BMP bytes of the first module that has the id; empty when none has.
PLATFORM_API std::span<const unsigned char> FindBitmapResource(UINT id);
