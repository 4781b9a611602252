// Template files: the engine's native workbook stream in the scrambled
// memory-block layout (mode 1), with the filler bytes inserted. Writing
// goes through one whole-or-nothing write.
#pragma once

#include <string>
#include <vector>

class CWBBook;

namespace tpl {

// The native stream in the engine's plain memory block (u32 byte count,
// then the stream); empty with the reason when the save failed.
std::vector<unsigned char> NativeBlock(CWBBook& book, std::string* error);

// A plain block (mode 0) in the scrambled layout (mode 1): the count masked,
// the stream reversed and masked.
std::vector<unsigned char> ScrambleBlock(const std::vector<unsigned char>& plain);

// The bytes of a template file for a book.
bool EncodeTemplate(CWBBook& book, std::vector<unsigned char>& file, std::string* error);
// Reads a template file's bytes into an empty book as the program's loader
// does: fillers out, then the engine's reader in mode 1.
bool DecodeTemplate(std::vector<unsigned char> file, CWBBook& book, std::string* error);

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes);
bool ReadWholeFile(const std::string& path, std::string& text);
// Whole or not at all, readable by everyone (installation data).
bool WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes,
                    std::string* error);

} // namespace tpl
