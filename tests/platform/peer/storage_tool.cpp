// Drives the compound-file layer for the peer checks in tests/oracle:
//
//   storage_tool write <file> <mirror-folder>
//       writes a compound file of assorted streams and storages, and the
//       same streams as plain files under the mirror folder;
//   storage_tool extract <file> <folder>
//       reads a compound file and writes its streams as plain files
//       (storages as folders); exit 1 with the failure code on stderr when
//       the file does not open.
//
// Names are Windows-1252 inside the layer and UTF-8 on disk.
#include "platform/storage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<BYTE> Pattern(size_t size, unsigned seed) {
    std::vector<BYTE> bytes(size);
    unsigned x = seed * 2654435761u + 1;
    for (BYTE& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<BYTE>(x >> 16);
    }
    return bytes;
}

void Mirror(const fs::path& folder, const CString& name, const std::vector<BYTE>& bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / name.ToUtf8(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

bool Check(HRESULT hr, const char* what) {
    if (SUCCEEDED(hr))
        return true;
    std::fprintf(stderr, "%s failed: 0x%08X\n", what, static_cast<unsigned>(hr));
    return false;
}

bool AddStream(Storage& storage, const fs::path& mirror, const CString& name, size_t size,
               unsigned seed) {
    std::unique_ptr<StorageStream> stream;
    if (!Check(
            storage.CreateStream(name, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, stream),
            "CreateStream"))
        return false;
    std::vector<BYTE> bytes = Pattern(size, seed);
    // Written in uneven pieces, as a record writer does.
    for (size_t done = 0; done < bytes.size();) {
        ULONG n = static_cast<ULONG>(std::min<size_t>(1000 + done % 777, bytes.size() - done));
        if (!Check(stream->Write(bytes.data() + done, n, nullptr), "Write"))
            return false;
        done += n;
    }
    Mirror(mirror, name, bytes);
    return true;
}

int Write(const char* path, const fs::path& mirror) {
    std::unique_ptr<CompoundFile> file;
    if (!Check(StgCreateDocfile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, file),
               "StgCreateDocfile"))
        return 1;
    fs::create_directories(mirror);
    // Sizes around the small-stream cut-off (4096) and the sector sizes.
    bool ok = AddStream(*file, mirror, "Workbook", 70000, 1) &&
              AddStream(*file, mirror, "Small", 100, 2) &&
              AddStream(*file, mirror, "Edge4095", 4095, 3) &&
              AddStream(*file, mirror, "Edge4096", 4096, 4) &&
              AddStream(*file, mirror, "Empty", 0, 5) &&
              AddStream(*file, mirror, "R\xE9sum\xE9 \x80", 513, 6);
    std::unique_ptr<Storage> sub, deep;
    ok = ok &&
         Check(file->CreateStorage("Sub", STGM_CREATE | STGM_READWRITE, sub), "CreateStorage") &&
         AddStream(*sub, mirror / "Sub", "Inner", 64, 7) &&
         Check(sub->CreateStorage("Deep", STGM_CREATE | STGM_READWRITE, deep), "CreateStorage") &&
         AddStream(*deep, mirror / "Sub" / "Deep", "Leaf", 9000, 8);
    std::unique_ptr<Storage> empty;
    ok = ok && Check(file->CreateStorage("EmptyStorage", STGM_CREATE | STGM_READWRITE, empty),
                     "CreateStorage");
    fs::create_directories(mirror / "EmptyStorage");
    ok = ok && Check(file->Commit(), "Commit");
    return ok ? 0 : 1;
}

bool Extract(Storage& storage, const fs::path& folder) {
    fs::create_directories(folder);
    for (const StorageElement& e : storage.EnumElements()) {
        if (e.type == STGTY_STORAGE) {
            std::unique_ptr<Storage> child;
            if (!Check(storage.OpenStorage(e.name, STGM_READ | STGM_SHARE_EXCLUSIVE, child),
                       "OpenStorage") ||
                !Extract(*child, folder / e.name.ToUtf8()))
                return false;
        } else {
            std::unique_ptr<StorageStream> stream;
            std::vector<BYTE> bytes;
            if (!Check(storage.OpenStream(e.name, STGM_READ | STGM_SHARE_EXCLUSIVE, stream),
                       "OpenStream") ||
                !Check(stream->ReadAll(bytes), "ReadAll"))
                return false;
            Mirror(folder, e.name, bytes);
        }
    }
    return true;
}

int Extract(const char* path, const fs::path& folder) {
    std::unique_ptr<CompoundFile> file;
    if (!Check(StgOpenStorage(path, STGM_READ | STGM_SHARE_DENY_WRITE, file), "StgOpenStorage"))
        return 1;
    return Extract(*file, folder) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "write")
        return Write(CString::FromUtf8(argv[2]), argv[3]);
    if (argc == 4 && std::string(argv[1]) == "extract")
        return Extract(CString::FromUtf8(argv[2]), argv[3]);
    std::fprintf(stderr, "usage: storage_tool write|extract <file> <folder>\n");
    return 2;
}
