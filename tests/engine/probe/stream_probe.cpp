// Reads and writes compound-file streams through the engine's CWSStreamFile
// for the peer checks in tests/oracle/engine_stream_files.py.
//   stream_probe list FILE          stream paths, one a line (UTF-8)
//   stream_probe cat FILE STREAM    the stream's bytes on standard output
//   stream_probe write FILE SIZE    a new file whose "Workbook" stream holds
//                                   SIZE bytes of the pattern (i * 31 + 7)
//   stream_probe check FILE...      opens each file and reads every stream of
//                                   its root; one line a file: "ok" or the
//                                   failure's Windows code
// Exit 0 on success, 1 with the failure on standard error.
#include "engine/core/files/ws_stream_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Fail(const char* what, long code) {
    std::fprintf(stderr, "%s: %ld\n", what, code);
    return 1;
}

bool ListStreams(Storage& storage, const std::string& prefix) {
    for (const StorageElement& element : storage.EnumElements()) {
        std::string name = prefix + element.name.ToUtf8();
        if (element.type == STGTY_STREAM) {
            std::printf("%s\n", name.c_str());
            continue;
        }
        std::unique_ptr<Storage> child;
        if (FAILED(storage.OpenStorage(element.name, STGM_READ | STGM_SHARE_EXCLUSIVE, child)))
            return false;
        if (!ListStreams(*child, name + "/"))
            return false;
    }
    return true;
}

int Cat(Storage& storage, const char* name) {
    CWSStreamFile file;
    CWSFileStatus status;
    if (!file.OpenStream(&storage, CString::FromUtf8(name), WSFILE_MODE_READ, &status))
        return Fail("open stream", status.m_osError);
    try {
        std::vector<char> piece(8224); // the largest record with its header
        for (UINT n; (n = file.Read(piece.data(), static_cast<UINT>(piece.size()))) > 0;)
            std::fwrite(piece.data(), 1, n, stdout);
        file.Close();
    } catch (const CWSFileException& e) {
        return Fail("read", e.m_osError);
    }
    return 0;
}

int Write(const char* path, long size) {
    std::unique_ptr<CompoundFile> storage;
    HRESULT hr =
        StgCreateDocfile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, storage);
    if (FAILED(hr))
        return Fail("create", hr);
    CWSStreamFile file;
    CWSFileStatus status;
    if (!file.CreateStream(storage.get(), "Workbook",
                           WSFILE_MODE_CREATE | WSFILE_MODE_WRITE | WSFILE_SHARE_EXCLUSIVE,
                           &status))
        return Fail("create stream", status.m_osError);
    try {
        std::vector<BYTE> bytes(static_cast<std::size_t>(size));
        for (long i = 0; i < size; ++i)
            bytes[i] = static_cast<BYTE>(i * 31 + 7);
        // Record-sized pieces, as the workbook writer hands them over.
        for (long at = 0; at < size; at += 2000) {
            UINT n = static_cast<UINT>(size - at < 2000 ? size - at : 2000);
            file.Write(bytes.data() + at, n);
        }
        file.Close();
    } catch (const CWSFileException& e) {
        return Fail("write", e.m_osError);
    }
    hr = storage->Commit();
    return FAILED(hr) ? Fail("commit", hr) : 0;
}

// Damaged files must fail cleanly: a crash here ends the whole run.
int Check(int count, char** paths) {
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CompoundFile> storage;
        HRESULT hr = StgOpenStorage(paths[i], STGM_READ | STGM_SHARE_DENY_WRITE, storage);
        if (FAILED(hr)) {
            std::printf("failed %d\n", ScodeToOsError(hr));
            continue;
        }
        int failure = 0;
        for (const StorageElement& element : storage->EnumElements()) {
            if (element.type != STGTY_STREAM)
                continue;
            CWSStreamFile file;
            CWSFileStatus status;
            if (!file.OpenStream(storage.get(), element.name, WSFILE_MODE_READ, &status)) {
                failure = status.m_osError;
                continue;
            }
            try {
                std::vector<char> piece(8224);
                while (file.Read(piece.data(), static_cast<UINT>(piece.size())) > 0) {
                }
                file.Close();
            } catch (const CWSFileException& e) {
                failure = e.m_osError;
            }
        }
        if (failure != 0)
            std::printf("failed %d\n", failure);
        else
            std::printf("ok\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Fail("usage", 0);
    std::string command = argv[1];
    if (command == "check")
        return Check(argc - 2, argv + 2);
    if (command == "write" && argc == 4)
        return Write(argv[2], std::atol(argv[3]));
    std::unique_ptr<CompoundFile> storage;
    HRESULT hr = StgOpenStorage(argv[2], STGM_READ | STGM_SHARE_DENY_WRITE, storage);
    if (FAILED(hr))
        return Fail("open", ScodeToOsError(hr));
    if (command == "list")
        return ListStreams(*storage, "") ? 0 : Fail("list", 0);
    if (command == "cat" && argc == 4)
        return Cat(*storage, argv[3]);
    return Fail("usage", 0);
}
