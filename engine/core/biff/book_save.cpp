// Saving a book: the file type picks the writer, and every save is written
// whole or not at all (a temporary file in the target's folder, renamed into
// place once it is complete), so a failed save leaves the old file as it was.
#include "engine/core/biff/record_writer.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/files/ws_file.h"
#include "engine/core/files/ws_mem_file.h"
#include "engine/core/framework/error_boundary.h"
#include "engine/core/framework/res_string.h"
#include "platform/storage.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFileTypeOldExcel = 4;
constexpr int kFileTypeOldNative = 5;
constexpr const char* kWorkbookStream = "Workbook";

bool IsSheetType(int fileType) {
    return fileType == CWBBook::kFileTypeTabbedText || fileType == CWBBook::kFileTypeValuesText ||
           fileType == CWBBook::kFileTypeHtml || fileType == CWBBook::kFileTypeHtmlData;
}

// A file that exists and may not be written, or whose write permission is
// off for everyone (the read-only mark, which even the superuser honours
// here). Replacing it by a rename would otherwise succeed.
bool RefusesWriting(const char* path) {
    struct stat existing {};
    if (::stat(path, &existing) != 0)
        return false;
    if (S_ISDIR(existing.st_mode))
        return true;
    return ::access(path, W_OK) != 0 || (existing.st_mode & 0222) == 0;
}

// Writes through the engine's replacing file: the target changes only when
// Close succeeds, and any failure drops the temporary.
template <class Body> WBError WriteReplacing(const char* path, Body&& body) {
    CWSFile file;
    if (!file.Open(path, WSFILE_MODE_WRITE | WSFILE_MODE_CREATE | WSFILE_SHARE_EXCLUSIVE, nullptr))
        return WBERR_OPEN_FILE;
    return CatchEngineErrors(WBCatchSite::Save, [&]() -> WBError {
        try {
            body(file);
            file.Close();
        } catch (...) {
            file.Abort();
            throw;
        }
        return WBERR_NONE;
    });
}

// The sheet as text or HTML over all rows and columns (the writers shrink
// it to the used cells).
void ExportSheet(CWBSheet& sheet, int fileType, CWSFile& file) {
    CWBRange all;
    all.Set(0, 0, kWBMaxRow, kWBMaxCol);
    if (fileType == CWBBook::kFileTypeTabbedText || fileType == CWBBook::kFileTypeValuesText)
        sheet.ExportText(all, fileType == CWBBook::kFileTypeValuesText, file, false);
    else
        sheet.ExportHtml(false, all, fileType == CWBBook::kFileTypeHtmlData, file);
}

// Whether a new file can be made beside the target (the folder exists and
// may be written).
bool FolderTakesFiles(const char* path) {
    std::string folder(path);
    const size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// A compound file holding the one stream; it reaches the disk whole on
// Commit.
WBError SaveCompound(const std::string& stream, const char* path) {
    if (!FolderTakesFiles(path))
        return WBERR_OPEN_FILE;
    std::unique_ptr<CompoundFile> storage;
    if (FAILED(
            StgCreateDocfile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, storage)))
        return WBERR_OPEN_FILE;
    std::unique_ptr<StorageStream> workbook;
    if (FAILED(storage->CreateStream(
            kWorkbookStream, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, workbook)))
        return WBERR_OPEN_FILE;
    ULONG written = 0;
    if (FAILED(workbook->Write(stream.data(), static_cast<ULONG>(stream.size()), &written)) ||
        written != stream.size())
        return WBERR_WRITE_FILE;
    workbook.reset();
    return FAILED(storage->Commit()) ? WBERR_WRITE_FILE : WBERR_NONE;
}
} // namespace

WBError CWBBook::SaveFile(CWBView* view, CWBSheet* sheet, const char* path, int fileType) {
    // The old formats would come out as empty streams: refused, not faked.
    if (fileType == kFileTypeOldExcel || fileType == kFileTypeOldNative)
        return WBERR_NOT_SUPPORTED;
    const bool sheetType = IsSheetType(fileType);
    if (!sheetType && fileType != kFileTypeExcel97 && fileType != kFileTypeNative)
        return WBERR_INVALID_PARAMETER;
    if (path == nullptr || *path == '\0' || (sheetType && sheet == nullptr))
        return WBERR_INVALID_PARAMETER;

    ClearOptions(kDataLost | kDataLostToo);
    if ((m_flags & (kAutoRecalc | kRecalcBeforeSave)) != 0)
        RecalcIfNeeded(0);
    if (RefusesWriting(path))
        return WBERR_OPEN_FILE;

    WBError error = WBERR_NONE;
    if (sheetType) {
        error = WriteReplacing(path, [&](CWSFile& file) { ExportSheet(*sheet, fileType, file); });
    } else {
        CWBRecordWriter out(fileType == kFileTypeNative);
        error = CatchEngineErrors(WBCatchSite::Save, [&]() -> WBError {
            WriteRecords(view, out, fileType);
            out.Finish();
            return WBERR_NONE;
        });
        const std::string& bytes = out.Data();
        if (error == WBERR_NONE && fileType == kFileTypeNative)
            error = WriteReplacing(path, [&](CWSFile& file) {
                file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
            });
        else if (error == WBERR_NONE)
            error = SaveCompound(bytes, path);
    }
    if (error != WBERR_NONE || (m_options & kDataLost) == 0)
        return error;
    if ((m_flags & kQuietDataLoss) != 0)
        return WBERR_SAVE_LOST_DATA;
    CWBView* owner = view != nullptr ? view : GetFirstView();
    if (owner != nullptr) {
        CString text;
        LoadEngineString(WBERR_SAVE_LOST_DATA, text);
        owner->WarningBox(text);
    }
    return WBERR_NONE;
}

WBError CWBBook::SaveData(CWBView* view, HGLOBAL* block, int mode) {
    if (block == nullptr)
        return WBERR_INVALID_PARAMETER;
    *block = nullptr;
    // The scrambled layout belongs to the form templates' own tool.
    if (mode < 0 || mode == CWSMemFile::kScrambled)
        return WBERR_INVALID_PARAMETER;
    ClearOptions(kDataLost | kDataLostToo);
    RecalcIfNeeded(0);
    return CatchEngineErrors(WBCatchSite::Save, [&]() -> WBError {
        CWBRecordWriter out(true);
        WriteRecords(view, out, kFileTypeNative);
        out.Finish();
        CWSMemFile file(nullptr, mode);
        file.Write(out.Data().data(), static_cast<UINT>(out.Data().size()));
        *block = file.Detach();
        return WBERR_NONE;
    });
}
