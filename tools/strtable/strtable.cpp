// strtable: turns a string-table text file into a C++ source that registers
// the table with the platform layer when its library loads.
//
//   strtable <module> <input.txt> <output.cpp> [library]
//
// With "library" the table registers as a library's, searched after the
// program's tables (platform/string_table.h).
//
// The input is UTF-8 text, one entry a line:
//
//   # a comment line (only at the start of a line, after blanks)
//   528 "Failed to retrieve line %1!d!"
//   181 " on page %1!d!"
//
// - The number is decimal, 0 to 65535, and appears once in the file.
// - The text stands in double quotes, so blanks at either end are kept.
//   Escapes: \n \r \t \\ \" and \xHH for one Windows-1252 byte (not 00).
// - Every character must exist in Windows-1252: the texts are stored as
//   Windows-1252 bytes.
// - After the closing quote only blanks or a # comment may follow.
// - Blank lines are skipped. Any other line is an error, reported as
//   "file:line: message" with a non-zero exit, and no output is written.
#include "platform/cp1252.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

struct Error {
    std::string message;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void SkipBlanks(const std::string& line, size_t& i) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
        ++i;
}

// UTF-8 to Windows-1252 through the platform's own conversion.
std::string ToWindows1252(const std::string& utf8) {
    bool usedDefault = false;
    std::string bytes = cp1252::FromUtf8(utf8, &usedDefault);
    if (usedDefault)
        throw Error{"text is not valid UTF-8 or has characters outside Windows-1252"};
    return bytes;
}

// Parses one entry line into id and 1252 bytes.
void ParseEntry(const std::string& line, size_t i, unsigned& id, std::string& bytes) {
    size_t start = i;
    unsigned long value = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        value = value * 10 + static_cast<unsigned long>(line[i++] - '0');
        if (value > 65535)
            throw Error{"string number above 65535"};
    }
    if (i == start)
        throw Error{"expected a string number"};
    id = static_cast<unsigned>(value);
    size_t afterNumber = i;
    SkipBlanks(line, i);
    if (i == afterNumber || i >= line.size() || line[i] != '"')
        throw Error{"expected a blank and a quoted text after the number"};
    ++i;
    std::string run; // UTF-8 characters waiting for conversion
    bytes.clear();
    auto flush = [&] {
        bytes += ToWindows1252(run);
        run.clear();
    };
    for (;;) {
        if (i >= line.size())
            throw Error{"text has no closing quote"};
        char c = line[i++];
        if (c == '"')
            break;
        if (c != '\\') {
            run += c;
            continue;
        }
        if (i >= line.size())
            throw Error{"text has no closing quote"};
        char e = line[i++];
        switch (e) {
        case 'n':
            run += '\n';
            break;
        case 'r':
            run += '\r';
            break;
        case 't':
            run += '\t';
            break;
        case '\\':
        case '"':
            run += e;
            break;
        case 'x': {
            int hi = i < line.size() ? HexDigit(line[i]) : -1;
            int lo = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
            if (hi < 0 || lo < 0)
                throw Error{"\\x needs two hexadecimal digits"};
            if (hi == 0 && lo == 0)
                throw Error{"\\x00 is not allowed in a text"};
            i += 2;
            flush();
            bytes += static_cast<char>(hi * 16 + lo);
            break;
        }
        default:
            throw Error{std::string("unknown escape \\") + e};
        }
    }
    flush();
    SkipBlanks(line, i);
    if (i < line.size() && line[i] != '#')
        throw Error{"unexpected text after the closing quote"};
}

std::map<unsigned, std::string> ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error{path + ": cannot be read"};
    std::map<unsigned, std::string> table;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            size_t i = 0;
            SkipBlanks(line, i);
            if (i >= line.size() || line[i] == '#')
                continue;
            unsigned id = 0;
            std::string bytes;
            ParseEntry(line, i, id, bytes);
            if (!table.emplace(id, bytes).second)
                throw Error{"string number " + std::to_string(id) + " appears twice"};
        } catch (const Error& e) {
            throw Error{path + ":" + std::to_string(number) + ": " + e.message};
        }
    }
    return table;
}

// A C string literal that any compiler reads back as the same bytes.
std::string Literal(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += static_cast<char>(c);
        } else {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        }
    }
    return out + "\"";
}

std::string Identifier(const std::string& module) {
    std::string id;
    for (char c : module)
        id += (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? c : '_';
    // As CMake's MAKE_C_IDENTIFIER spells it, so the build can name it.
    if (!id.empty() && id[0] >= '0' && id[0] <= '9')
        id.insert(0, "_");
    return id;
}

std::string Generate(const std::string& module, const std::string& source,
                     const std::map<unsigned, std::string>& table, bool library) {
    std::ostringstream out;
    out << "// Generated by strtable from " << std::filesystem::path(source).filename().string()
        << "; edit that file instead.\n"
        << "#include \"platform/string_table.h\"\n\n"
        // A namespace of the module's own, so several tables can share a
        // unity batch.
        << "namespace strtable_" << Identifier(module) << " {\nnamespace {\n\n";
    if (table.empty()) {
        out << "const StringTableEntry* const kStrings = nullptr;\nconstexpr size_t kCount = 0;\n";
    } else {
        out << "const StringTableEntry kStrings[] = {\n";
        for (const auto& [id, bytes] : table)
            out << "    {" << id << "u, " << Literal(bytes) << ", " << bytes.size() << "u},\n";
        out << "};\nconstexpr size_t kCount = sizeof kStrings / sizeof kStrings[0];\n";
    }
    out << "\nconst StringTableRegistration kRegistration(" << Literal(module)
        << ", kStrings, kCount" << (library ? ", StringTableKind::Library" : "")
        << ");\n\n} // namespace\n} // namespace strtable_" << Identifier(module) << "\n\n"
        << "// Linking against this symbol keeps the table in a static library's link.\n"
        << "extern \"C\" {\nextern const int harbinlow_string_table_" << Identifier(module)
        << ";\nconst int harbinlow_string_table_" << Identifier(module) << " = 0;\n}\n";
    return out.str();
}

void WriteWhole(const std::string& path, const std::string& text) {
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            throw Error{temporary + ": cannot be written"};
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw Error{path + ": cannot be written"};
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool library = argc == 5 && std::string(argv[4]) == "library";
    if (argc != 4 && !library) {
        std::cerr << "usage: strtable <module> <input.txt> <output.cpp> [library]\n";
        return 2;
    }
    try {
        WriteWhole(argv[3], Generate(argv[1], argv[2], ParseFile(argv[2]), library));
    } catch (const Error& e) {
        std::cerr << e.message << "\n";
        return 1;
    }
    return 0;
}
