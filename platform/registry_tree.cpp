/*
 * Keeps a tree of registry keys and values in memory and turns it into text and back. Serialize
 * walks the tree from the root and emits a line for each value and nearly each key; Parse cuts
 * such lines into tokens and rebuilds the tree through the same look-ups the rest of the program
 * can call. Names are matched by their folded form, so spellings that differ only in case reach
 * the same entry. The text is handled in code page 1252 and is UTF-8 only at the outer edge of
 * Serialize and Parse. Nothing here locks, so guarding a shared tree is up to the caller.
 */
#include "platform/registry_tree.h"

#include "platform/cp1252.h"
#include "platform/cstring.h"

#include <cstdio>
#include <cstdlib>

namespace registry {

namespace {

constexpr DWORD kSz = 1;
constexpr DWORD kExpandSz = 2;
constexpr DWORD kBinary = 3;
constexpr DWORD kDword = 4;
constexpr DWORD kMultiSz = 7;

// Escaping control characters keeps each value on one line: Parse splits at line breaks before it
// looks at quotes, so a raw one would cut the text in two. Bytes from 0x80 up pass unescaped and
// are converted with the whole text in Serialize.
std::string Quote(std::string_view bytes) {
    std::string out = "\"";
    for (char c : bytes) {
        auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (u == 0) {
            out += "\\0";
        } else if (u < 0x20 || u == 0x7F) {
            // Four characters and the terminating zero: a line feed becomes \x0a.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        auto u = static_cast<unsigned char>(c);
        out += digits[u >> 4];
        out += digits[u & 15];
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Appends to out, so on false it may hold the bytes decoded before the bad digit. Empty text
// succeeds and adds nothing; "0a1b" adds 0x0A and 0x1B.
bool Unhex(std::string_view text, std::string& out) {
    if (text.size() % 2)
        return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// Reads one token at the front of line: a quoted text (unescaped) or a run of
// non-blank characters. False when nothing or a broken quote is there.
bool NextToken(std::string_view& line, std::string& token) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    token.clear();
    if (line.empty())
        return false;
    if (line.front() != '"') {
        size_t end = line.find_first_of(" \t");
        token = line.substr(0, end);
        line.remove_prefix(end == std::string_view::npos ? line.size() : end);
        return true;
    }
    for (size_t i = 1; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            // The rest of the line now starts just after the closing quote, ready for the next
            // call.
            line.remove_prefix(i + 1);
            return true;
        }
        if (c != '\\') {
            token += c;
            continue;
        }
        if (++i == line.size())
            return false;
        switch (line[i]) {
        case '0':
            token += '\0';
            break;
        case 'x': {
            // With i on the x, i + 2 is the index of the second digit and must still lie inside
            // the line.
            if (i + 2 >= line.size())
                return false;
            int hi = HexDigit(line[i + 1]), lo = HexDigit(line[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            token += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        default:
            token += line[i];
        }
    }
    return false;
}

std::string KindName(DWORD type, std::string_view data) {
    switch (type) {
    case kSz:
        return "sz";
    case kExpandSz:
        return "expand_sz";
    case kMultiSz:
        return "multi_sz";
    case kBinary:
        return "binary";
    case kDword:
        // A dword whose data is not four bytes long cannot be written as a number. It leaves the
        // switch and becomes "type4" with hex bytes, so its exact data survives the round trip.
        if (data.size() == 4)
            return "dword";
        break;
    }
    return "type" + std::to_string(type);
}

std::string DataText(DWORD type, std::string_view data) {
    std::string kind = KindName(type, data);
    if (kind == "sz" || kind == "expand_sz" || kind == "multi_sz")
        return Quote(data);
    if (kind == "dword") {
        DWORD v = 0;
        // The lowest byte is stored first, so the loop starts from the last one: 2a 00 00 00 gives
        // 42.
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(data[i]);
        return std::to_string(v);
    }
    // The quotes stand for empty data. Without them NextToken would find no token at the end of
    // the line and Parse would drop the value.
    return data.empty() ? "\"\"" : Hex(data);
}

// The value's type and bytes from a kind word and its data token.
bool ReadData(const std::string& kind, const std::string& text, DWORD& type, std::string& data) {
    if (kind == "sz" || kind == "expand_sz" || kind == "multi_sz") {
        type = kind == "sz" ? kSz : kind == "expand_sz" ? kExpandSz : kMultiSz;
        data = text;
        return true;
    }
    if (kind == "dword") {
        char* end = nullptr;
        unsigned long long v = std::strtoull(text.c_str(), &end, 10);
        if (text.empty() || *end || v > 0xFFFFFFFFull)
            return false;
        type = kDword;
        // Appends the lowest byte first, the reverse of DataText, and relies on data being empty
        // on entry.
        for (int i = 0; i < 4; ++i)
            data += static_cast<char>((v >> (8 * i)) & 0xFF);
        return true;
    }
    if (kind == "binary") {
        type = kBinary;
        return Unhex(text, data);
    }
    if (kind.compare(0, 4, "type") == 0 && kind.size() > 4) {
        char* end = nullptr;
        unsigned long long v = std::strtoull(kind.c_str() + 4, &end, 10);
        if (*end || v > 0xFFFFFFFFull)
            return false;
        type = static_cast<DWORD>(v);
        return Unhex(text, data);
    }
    return false;
}

// Each key below the root gets a line even without values, so empty keys and the case of parent
// names are kept. The root gets one, with an empty path, only when it has values.
void Write(const Key& key, const std::string& path, std::string& out) {
    if (!path.empty() || !key.values.empty())
        out += "key " + Quote(path) + "\n";
    for (const Value& v : key.values)
        out += "value " + Quote(v.name) + " " + KindName(v.type, v.data) + " " +
               DataText(v.type, v.data) + "\n";
    for (const auto& [folded, sub] : key.subkeys)
        Write(*sub, path.empty() ? sub->name : path + "\\" + sub->name, out);
}

} // namespace

std::string Fold(std::string_view name) {
    CString folded{name};
    folded.MakeLower();
    return folded.str();
}

Key* Key::Subkey(std::string_view name) const {
    auto found = subkeys.find(Fold(name));
    return found == subkeys.end() ? nullptr : found->second.get();
}

// The first caller's spelling of the name stays; a later call in another case returns the same
// key.
Key& Key::MakeSubkey(std::string_view name) {
    auto& slot = subkeys[Fold(name)];
    if (!slot) {
        slot = std::make_unique<Key>();
        slot->name = name;
    }
    return *slot;
}

// The pointer leads into the values vector, so adding or removing a value can leave it dangling.
const Value* Key::FindValue(std::string_view name) const {
    std::string folded = Fold(name);
    for (const Value& v : values)
        if (Fold(v.name) == folded)
            return &v;
    return nullptr;
}

// Replacing a value keeps its place in the order and the spelling of its name; only type and data
// change.
void Key::SetValue(std::string_view name, DWORD type, std::string data) {
    if (auto* existing = const_cast<Value*>(FindValue(name))) {
        existing->type = type;
        existing->data = std::move(data);
        return;
    }
    values.push_back({std::string(name), type, std::move(data)});
}

bool Key::RemoveValue(std::string_view name) {
    std::string folded = Fold(name);
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (Fold(it->name) == folded) {
            values.erase(it);
            return true;
        }
    }
    return false;
}

std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    while (!path.empty()) {
        size_t slash = path.find('\\');
        std::string_view part = path.substr(0, slash);
        if (!part.empty())
            parts.emplace_back(part);
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

std::string Serialize(const Key& root) {
    std::string out = "# Harbinlow registry\n";
    Write(root, "", out);
    return cp1252::ToUtf8(out);
}

// Values met before the first key line go to the root, which is the current key at the start.
std::unique_ptr<Key> Parse(std::string_view utf8) {
    auto root = std::make_unique<Key>();
    Key* current = root.get();
    std::string text = cp1252::FromUtf8(utf8);
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        std::string word, name;
        if (!NextToken(line, word) || word[0] == '#')
            continue;
        if (word == "key" && NextToken(line, name)) {
            // Paths are relative to the root, so each key line starts again from there and makes
            // the parents that are missing.
            current = root.get();
            for (const std::string& part : SplitPath(name))
                current = &current->MakeSubkey(part);
            continue;
        }
        std::string kind, data;
        DWORD type = 0;
        std::string bytes;
        // The tests run from left to right and each NextToken call eats its part of the line, so
        // their order is the order of the fields. If a name occurs twice in a key, the first value
        // stays.
        if (word == "value" && NextToken(line, name) && NextToken(line, kind) &&
            NextToken(line, data) && ReadData(kind, data, type, bytes) && !current->FindValue(name))
            current->values.push_back({name, type, std::move(bytes)});
    }
    return root;
}

} // namespace registry
