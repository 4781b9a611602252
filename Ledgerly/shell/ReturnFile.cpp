#include "Ledgerly/shell/ReturnFile.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/forms/ScrambleKey.h"
#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/ProgramSettings.h"
#include "platform/message_format.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kSmallestReturnFile = 10;
// The first bytes of an e-file (.cor) text.
constexpr char kCorSignature[] = {'2', '0', '0', 0x1D, '1', '\n'};
constexpr int kCorruptedVersion = 10000;
constexpr int kPreviousYearVersion = 280;
constexpr int kFirstVersionWithText = 180;
constexpr int kLastVersionWithoutPassword = 11;
constexpr int kFirstVersionWithComments = 280;

constexpr const char* kTooSmall =
    "The file size is too small and not a valid. Please double check your file.";
constexpr const char* kCorFile =
    "The file is a .COR file format that is for CRA report purpose.\r\n\r\nHarbinlow opens *.t* "
    "file format of your tax return only, which are created when you click save button or menu "
    "in Harbinlow.";
constexpr const char* kNotReturnFile = "The file is not a valid Harbinlow file. Harbinlow saves "
                                       "your tax return as a *.t* file extension.";

bool SameIgnoringCase(const std::string& bytes, const char* signature, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (std::tolower(static_cast<unsigned char>(bytes[i])) !=
            std::tolower(static_cast<unsigned char>(signature[i])))
            return false;
    return true;
}

// The four characters after the first byte, up to the first zero byte.
CString SoftwareCodeOf(const std::string& bytes) {
    const std::string four = bytes.substr(1, 4);
    return CString(four.substr(0, four.find('\0')).c_str());
}

void ReadHeaderFields(CArchive& ar, ReturnFileCheck& check) {
    ReturnFileHeader& header = check.header;
    if (header.hasSoftwareId)
        ar >> header.softwareId;
    int32_t version = 0;
    ar >> version;
    header.version = version;
    if (version > kCorruptedVersion) {
        check.refusal = FormatMessageText(IDS_RETURN_FILE_CORRUPTED, {});
        return;
    }
    if (version == kPreviousYearVersion)
        check.previousYearNote = true;
    if (version >= kFirstVersionWithText)
        ar >> header.versionText;
    if (version > kReturnFileVersion) {
        check.refusal =
            FormatMessageText(IDS_SOFTWARE_TOO_OLD, {(MakerWebSite() + "/t2").GetString()});
        return;
    }
    int32_t formSet = 0;
    ar >> formSet;
    header.formSetNumber = formSet;
    if (version <= kLastVersionWithoutPassword) {
        check.refusal = kNotReturnFile;
        return;
    }
    ar >> header.storedPassword;
}

} // namespace

void WriteReturnHeader(CArchive& ar, const CString& password, int formSetNumber) {
    ar << GetSoftwareId() << int32_t(kReturnFileVersion) << CString(product::kVersionText)
       << int32_t(formSetNumber) << ScramblePassword(password);
}

ReturnFileCheck CheckReturnFile(CArchive& ar, const std::string& bytes, const CString& path,
                                bool import) {
    ReturnFileCheck check;
    if (bytes.size() < kSmallestReturnFile) {
        check.refusal = kTooSmall;
        return check;
    }
    if (SameIgnoringCase(bytes, kCorSignature, sizeof kCorSignature)) {
        check.refusal = kCorFile;
        return check;
    }
    const CString code = SoftwareCodeOf(bytes);
    if (!import) {
        if (code != GetSoftwareId()) {
            check.refusal =
                FormatMessageText(IDS_NOT_CREATED_BY, {path.GetString(), product::kVersionText});
            return check;
        }
        check.header.hasSoftwareId = true;
    } else {
        check.header.hasSoftwareId = code.Left(2) == "HL" || code.Left(2) == "HV";
    }
    try {
        ReadHeaderFields(ar, check);
    } catch (const CArchiveException&) {
        // A header cut short is a damaged file, said once, never a crash.
        check.refusal = FormatMessageText(IDS_RETURN_FILE_CORRUPTED, {});
    }
    return check;
}

CString ScramblePassword(const CString& clear) {
    return XorString(clear, kReturnFileScrambleKey);
}

bool PasswordMatches(const CString& typed, const CString& stored) {
    return ScramblePassword(typed) == stored;
}

void WriteTreeBlock(CArchive& ar, const std::vector<uint32_t>& leaves,
                    const std::map<DWORD, CString>& comments) {
    ar << int32_t(leaves.size());
    for (uint32_t value : leaves)
        ar << static_cast<int32_t>(value);
    ar << int32_t(comments.size());
    for (const auto& [form, text] : comments)
        ar << static_cast<int32_t>(form) << text;
}

TreeBlock ReadTreeBlock(CArchive& ar, int version) {
    TreeBlock block;
    int32_t count = 0;
    ar >> count;
    if (count < 0)
        throw CArchiveException(CArchiveException::badIndex);
    if (static_cast<size_t>(count) > ar.BytesLeft() / 4)
        throw CArchiveException(CArchiveException::endOfFile);
    block.entries.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t value = 0;
        ar >> value;
        block.entries.push_back(static_cast<uint32_t>(value));
    }
    if (version < kFirstVersionWithComments)
        return block;
    int32_t comments = 0;
    ar >> comments;
    if (comments < 0)
        throw CArchiveException(CArchiveException::badIndex);
    // Each comment is a form and at least a length byte.
    if (static_cast<size_t>(comments) > ar.BytesLeft() / 5)
        throw CArchiveException(CArchiveException::endOfFile);
    for (int32_t i = 0; i < comments; ++i) {
        int32_t form = 0;
        CString text;
        ar >> form >> text;
        block.comments[static_cast<DWORD>(form)] = text;
    }
    return block;
}

int HighestCopyNumber(const std::vector<uint32_t>& entries) {
    int highest = 0;
    for (uint32_t value : entries)
        if (value != kSkippedTreeEntry && value > 0xFFFF)
            highest = std::max(highest, static_cast<int>(value >> 16));
    return highest;
}
