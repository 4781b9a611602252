// Reads and writes compound-file streams through the engine's CWSStreamFile
// for the peer checks in tests/oracle/engine_stream_files.py.
//   stream_probe list FILE          stream paths, one a line (UTF-8)
//   stream_probe cat FILE STREAM    the stream's bytes on standard output
//   stream_probe write FILE SIZE    a new file whose "Workbook" stream holds
//                                   SIZE bytes of the pattern (i * 31 + 7)
//   stream_probe check FILE...      opens each file and reads every stream of
//                                   its root; one line a file: "ok" or the
//                                   failure's Windows code
//   stream_probe --each             the commands above one a line on
//                                   standard input, words separated by tabs,
//                                   in one process (starting the sanitizer
//                                   build costs more than a command); each
//                                   answer is a line "--- STATUS SIZE" and
//                                   then the SIZE bytes the command wrote
// Exit 0 on success, 1 with the failure on standard error.
#include "engine/core/files/ws_stream_file.h"
#include "tools/each_request.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int Fail(const char* what, long code) {
    std::fprintf(stderr, "%s: %ld\n", what, code);
    return 1;
}

bool ListStreams(Storage& storage, const std::string& prefix, FILE* out) {
    for (const StorageElement& element : storage.EnumElements()) {
        std::string name = prefix + element.name.ToUtf8();
        if (element.type == STGTY_STREAM) {
            std::fprintf(out, "%s\n", name.c_str());
            continue;
        }
        std::unique_ptr<Storage> child;
        if (FAILED(storage.OpenStorage(element.name, STGM_READ | STGM_SHARE_EXCLUSIVE, child)))
            return false;
        if (!ListStreams(*child, name + "/", out))
            return false;
    }
    return true;
}

int Cat(Storage& storage, const char* name, FILE* out) {
    CWSStreamFile file;
    CWSFileStatus status;
    if (!file.OpenStream(&storage, CString::FromUtf8(name), WSFILE_MODE_READ, &status))
        return Fail("open stream", status.m_osError);
    try {
        std::vector<char> piece(8224); // the largest record with its header
        for (UINT n; (n = file.Read(piece.data(), static_cast<UINT>(piece.size()))) > 0;)
            std::fwrite(piece.data(), 1, n, out);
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
int Check(int count, char* const* paths, FILE* out) {
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CompoundFile> storage;
        HRESULT hr = StgOpenStorage(paths[i], STGM_READ | STGM_SHARE_DENY_WRITE, storage);
        if (FAILED(hr)) {
            std::fprintf(out, "failed %d\n", ScodeToOsError(hr));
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
            std::fprintf(out, "failed %d\n", failure);
        else
            std::fprintf(out, "ok\n");
    }
    return 0;
}

int RunCommand(const std::vector<std::string>& words, FILE* out) {
    if (words.size() < 2)
        return Fail("usage", 0);
    std::vector<char*> args;
    for (const std::string& word : words)
        args.push_back(const_cast<char*>(word.c_str()));
    const std::string& command = words[0];
    if (command == "check")
        return Check(static_cast<int>(args.size()) - 1, args.data() + 1, out);
    if (command == "write" && words.size() == 3)
        return Write(args[1], std::atol(args[2]));
    std::unique_ptr<CompoundFile> storage;
    HRESULT hr = StgOpenStorage(args[1], STGM_READ | STGM_SHARE_DENY_WRITE, storage);
    if (FAILED(hr))
        return Fail("open", ScodeToOsError(hr));
    if (command == "list")
        return ListStreams(*storage, "", out) ? 0 : Fail("list", 0);
    if (command == "cat" && words.size() == 3)
        return Cat(*storage, args[2], out);
    return Fail("usage", 0);
}

// Every command of --each through one process.
int RunEach() { return ServeEachRequest(RunCommand); }

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--each")
        return RunEach();
    return RunCommand(std::vector<std::string>(argv + 1, argv + argc), stdout);
}
