#include "Sundry/Replies.h"

#include "Sundry/FieldValidation.h"
#include "Sundry/internal/Decomposition.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/responder.h"
#include "platform/unicode.h"

#include <json/json.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sundry {
namespace {

struct FieldRule {
    const char* name;
    int inputKind;
    int limit;
    int limitAfterBeno;
};

constexpr FieldRule kRules[] = {
    {"addressLineOne", 2, 60, 90},
    {"city", 2, 50, 100},
    {"firstName", 0, 30, 30},
    {"lastName", 0, 30, 30},
};

struct Occurrence {
    std::ptrdiff_t offset;
    const FieldRule* rule;
    CString value;
};

const FieldRule* RuleFor(const std::string& name) {
    for (const FieldRule& rule : kRules)
        if (CString(name).CompareNoCase(rule.name) == 0)
            return &rule;
    return nullptr;
}

// A JSON text value as Windows-1252: UTF-8 when it is valid UTF-8, with
// decomposed letters put back together; else the bytes as they are.
CString ToWindows1252(const std::string& bytes) {
    if (!unicode::IsValidUtf8(bytes))
        return CString(bytes);
    const std::u16string units = unicode::Utf8ToUtf16(bytes);
    std::u16string composed;
    for (size_t i = 0; i < units.size(); ++i) {
        unsigned char letter;
        if (i + 1 < units.size() && units[i] < 0x80 &&
            internal::ComposeCp1252(static_cast<char>(units[i]), units[i + 1], letter)) {
            composed += cp1252::CharToUtf16(letter);
            ++i;
        } else {
            composed += units[i];
        }
    }
    return CString(cp1252::FromUtf16(composed));
}

// Every checked member and the first "benoSubmission" member, by the
// offset of its value in the text.
void Collect(const Json::Value& value, std::vector<Occurrence>& found, std::ptrdiff_t& beno) {
    if (value.isObject()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string name = it.name();
            if (name == "benoSubmission" && (beno < 0 || it->getOffsetStart() < beno))
                beno = it->getOffsetStart();
            if (const FieldRule* rule = RuleFor(name); rule && it->isString())
                found.push_back({it->getOffsetStart(), rule, ToWindows1252(it->asString())});
            Collect(*it, found, beno);
        }
    } else if (value.isArray()) {
        for (const Json::Value& item : value)
            Collect(item, found, beno);
    }
}

int CheckFields(const Json::Value& root) {
    std::vector<Occurrence> found;
    std::ptrdiff_t beno = -1;
    Collect(root, found, beno);
    std::sort(found.begin(), found.end(),
              [](const Occurrence& a, const Occurrence& b) { return a.offset < b.offset; });
    for (const Occurrence& o : found) {
        CString part;
        if (!VerifyInput(o.value, o.rule->inputKind, &part)) {
            AfxMessageBox("Invalid character \"" + part + "\" is in the \"" + o.value + "\"");
            return 0;
        }
        const int limit = beno >= 0 && beno < o.offset ? o.rule->limitAfterBeno : o.rule->limit;
        if (o.value.GetLength() > limit) {
            CString message;
            message.Format("\"%s\" exceeds the max %d characters", o.value.GetString(), limit);
            AfxMessageBox(message);
            return 0;
        }
    }
    return 1;
}

} // namespace

int ValidateJson(CString path, CString& error) {
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return 0;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(ToFsPath(path), ec)) { // opens, but cannot be read
        error = std::strerror(EISDIR);
        return 0;
    }
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    Json::Value root;
    std::string messages;
    if (!Json::parseFromStream(builder, in, &root, &messages)) {
        error = CString(messages);
        return 0;
    }
    return CheckFields(root);
}

} // namespace sundry
