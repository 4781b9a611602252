// The return file's own blocks and the reader's checks, without a window:
// the header (software code, file version, year text, form-set number,
// scrambled password), the forms-tree block, and the checks the file reader
// makes before a return is created. The document writes the header and the
// blocks in order (VexaDocFile.cpp); the details view writes the last block
// (DetailsBlock.h).
//
// The bytes come from outside: every count is checked against the bytes
// left before anything is made for it, and a header cut short refuses the
// file with string 798 instead of throwing.
#pragma once

#include "Ledgerly/forms/FormCodes.h"
#include "platform/archive.h"
#include "platform/cstring.h"
#include "platform/types.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The extension of the return files this program writes.
inline constexpr const char* kReturnFileExtension = "t252";
// The forms-tree value the reader skips.
inline constexpr uint32_t kSkippedTreeEntry = 0xFFFFFFFFu;

// The header fields the reader takes (software code to password).
struct ReturnFileHeader {
    bool hasSoftwareId = false;
    CString softwareId;
    int version = 0;
    CString versionText;
    int formSetNumber = 0;
    // As stored: every character scrambled with XorString.
    CString storedPassword;
};

// What the checks of a file say: a refusal (one message, nothing opened),
// or the header with the archive left after the password.
struct ReturnFileCheck {
    CString refusal;
    // Version 280: message 785 is shown before the file goes on.
    bool previousYearNote = false;
    ReturnFileHeader header;
};

// Writes fields 1 to 5: the software code, the version this program
// writes, the year text, the form-set number and the password scrambled
// (an empty string for none).
void WriteReturnHeader(CArchive& ar, const CString& password, int formSetNumber);

// The reader's checks on the file's bytes in the order of its messages:
// size, the .cor signature, the software code (open mode: this program's
// own; import: "HL" or "HV" names one, anything else starts with the
// version), then the version and the password field. ar loads bytes; on
// success it stands after the password.
ReturnFileCheck CheckReturnFile(CArchive& ar, const std::string& bytes, const CString& path,
                                bool import);

// The password as the file stores it, and a typed one compared with it
// (exactly, letter case included).
CString ScramblePassword(const CString& clear);
bool PasswordMatches(const CString& typed, const CString& stored);

// The forms-tree block: every leaf of the tree (form, or an empty folder's
// number) in display order, then the comments (from version 280).
struct TreeBlock {
    std::vector<uint32_t> entries;
    std::map<DWORD, CString> comments;
};
void WriteTreeBlock(CArchive& ar, const std::vector<uint32_t>& leaves,
                    const std::map<DWORD, CString>& comments);
// Reads the whole block first; throws CArchiveException for a block cut
// short or a count beyond the bytes left.
TreeBlock ReadTreeBlock(CArchive& ar, int version);
// The highest copy number (high 16 bits) among the entries, 0xFFFFFFFF
// left out.
int HighestCopyNumber(const std::vector<uint32_t>& entries);
