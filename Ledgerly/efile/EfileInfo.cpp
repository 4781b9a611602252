#include "Ledgerly/efile/EfileInfo.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Sundry/Digests.h"
#include "Sundry/TextHelpers.h"
#include "platform/user_seal.h"

#include <cstdlib>
#include <string>

namespace {

constexpr char kValueStart = '\x01';
constexpr char kValueEnd = '\x02';

void AppendField(CString& text, const char* key, const CString& value) {
    text += key;
    text += '=';
    text += kValueStart;
    text += value;
    text += kValueEnd;
}

CString IntText(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace

EfileInfo::EfileInfo() = default;
EfileInfo::~EfileInfo() = default;

CString EfileInfo::SealText(const CString& clear) {
    if (clear.IsEmpty())
        return CString();
    std::string sealed;
    // Without a usable key the secret is left out rather than kept in clear.
    if (!SealForUser(clear.str(), &sealed))
        return CString();
    return CString(kSealedMark) +
           sundry::base64_encode(reinterpret_cast<const unsigned char*>(sealed.data()),
                                 static_cast<unsigned int>(sealed.size()));
}

CString EfileInfo::OpenText(const CString& stored) {
    const CString mark(kSealedMark);
    if (stored.Left(mark.GetLength()) != mark)
        return stored;
    std::string clear;
    if (!OpenSealedForUser(sundry::base64_decode(stored.Mid(mark.GetLength()).str()), &clear))
        return CString();
    return CString(std::move(clear));
}

namespace {

// How a field's value is kept in the text.
enum class FieldKind { Text, Number, Sealed, Date };

struct EfileField {
    const char* tag;
    FieldKind kind;
    CString EfileInfo::*text = nullptr; // Text and Sealed
    int EfileInfo::*number = nullptr;   // Number
};

// The record's fields in the order the text keeps them; reading and writing
// walk this one list. BN comes last although it is the record's second field.
const EfileField kEfileFields[] = {
    {"BZN", FieldKind::Text, &EfileInfo::businessName},
    {"BZT", FieldKind::Number, nullptr, &EfileInfo::businessType},
    {"ADDR", FieldKind::Text, &EfileInfo::address},
    {"CITY", FieldKind::Text, &EfileInfo::city},
    {"PROV", FieldKind::Text, &EfileInfo::province},
    {"POST", FieldKind::Text, &EfileInfo::postalCode},
    {"PHN", FieldKind::Text, &EfileInfo::phone},
    {"EFN", FieldKind::Text, &EfileInfo::efileNumber},
    {"EFP", FieldKind::Sealed, &EfileInfo::efilePassword},
    {"DSN", FieldKind::Text, &EfileInfo::dsn},
    {"EDT", FieldKind::Date},
    {"CTM", FieldKind::Number, nullptr, &EfileInfo::ctm},
    {"BATN", FieldKind::Text, &EfileInfo::batn},
    {"FWN", FieldKind::Text, &EfileInfo::fwn},
    {"PSTCTM", FieldKind::Number, nullptr, &EfileInfo::pstCtm},
    {"PROPN", FieldKind::Text, &EfileInfo::propn},
    {"POBOX", FieldKind::Text, &EfileInfo::poBox},
    {"WAC", FieldKind::Sealed, &EfileInfo::webAccessCode},
    {"FSTNM", FieldKind::Text, &EfileInfo::firstName},
    {"LSTNM", FieldKind::Text, &EfileInfo::lastName},
    {"TITLE", FieldKind::Text, &EfileInfo::title},
    {"REPID", FieldKind::Text, &EfileInfo::repId},
    {"GROUPID", FieldKind::Text, &EfileInfo::groupId},
    {"GRPNM", FieldKind::Text, &EfileInfo::groupName},
    {"BN", FieldKind::Text, &EfileInfo::businessNumber},
};

} // namespace

CString EfileInfo::ToText() const {
    CString text;
    for (const EfileField& field : kEfileFields) {
        switch (field.kind) {
        case FieldKind::Text:
            AppendField(text, field.tag, this->*field.text);
            break;
        case FieldKind::Number:
            AppendField(text, field.tag, IntText(this->*field.number));
            break;
        case FieldKind::Sealed:
            AppendField(text, field.tag, SealText(this->*field.text));
            break;
        case FieldKind::Date:
            AppendField(text, field.tag, FormatFixedC(static_cast<double>(editDate), 6));
            break;
        }
    }
    return text;
}

void EfileInfo::FromText(CString text) {
    if (text.IsEmpty())
        return;
    // Each field on its own, from the start of the text and without regard
    // to case: the first marker found wins, so "CTM=" inside "PSTCTM=" gives
    // CTM the value of PSTCTM in a text that has no CTM of its own.
    auto read = [&text](const char* key) {
        CString marker(key);
        marker += '=';
        marker += kValueStart;
        return sundry::GetSubString(text, marker, CString(kValueEnd));
    };
    for (const EfileField& field : kEfileFields) {
        switch (field.kind) {
        case FieldKind::Text:
            this->*field.text = read(field.tag);
            break;
        case FieldKind::Number:
            this->*field.number = std::atoi(read(field.tag));
            break;
        case FieldKind::Sealed:
            this->*field.text = OpenText(read(field.tag));
            break;
        case FieldKind::Date:
            editDate = COleDateTime(AtofC(read(field.tag)));
            editDate.SetStatus(COleDateTime::valid);
            break;
        }
    }
}
