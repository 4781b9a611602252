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

CString EfileInfo::ToText() const {
    CString text;
    AppendField(text, "BZN", businessName);
    AppendField(text, "BZT", IntText(businessType));
    AppendField(text, "ADDR", address);
    AppendField(text, "CITY", city);
    AppendField(text, "PROV", province);
    AppendField(text, "POST", postalCode);
    AppendField(text, "PHN", phone);
    AppendField(text, "EFN", efileNumber);
    AppendField(text, "EFP", SealText(efilePassword));
    AppendField(text, "DSN", dsn);
    AppendField(text, "EDT", FormatFixedC(static_cast<double>(editDate), 6));
    AppendField(text, "CTM", IntText(ctm));
    AppendField(text, "BATN", batn);
    AppendField(text, "FWN", fwn);
    AppendField(text, "PSTCTM", IntText(pstCtm));
    AppendField(text, "PROPN", propn);
    AppendField(text, "POBOX", poBox);
    AppendField(text, "WAC", SealText(webAccessCode));
    AppendField(text, "FSTNM", firstName);
    AppendField(text, "LSTNM", lastName);
    AppendField(text, "TITLE", title);
    AppendField(text, "REPID", repId);
    AppendField(text, "GROUPID", groupId);
    AppendField(text, "GRPNM", groupName);
    // BN comes last although it is the record's second field.
    AppendField(text, "BN", businessNumber);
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
    auto readInt = [&read](const char* key) { return std::atoi(read(key)); };

    businessName = read("BZN");
    businessType = readInt("BZT");
    address = read("ADDR");
    city = read("CITY");
    province = read("PROV");
    postalCode = read("POST");
    phone = read("PHN");
    efileNumber = read("EFN");
    efilePassword = OpenText(read("EFP"));
    dsn = read("DSN");
    editDate = COleDateTime(AtofC(read("EDT")));
    editDate.SetStatus(COleDateTime::valid);
    ctm = readInt("CTM");
    batn = read("BATN");
    fwn = read("FWN");
    pstCtm = readInt("PSTCTM");
    propn = read("PROPN");
    poBox = read("POBOX");
    webAccessCode = OpenText(read("WAC"));
    firstName = read("FSTNM");
    lastName = read("LSTNM");
    title = read("TITLE");
    repId = read("REPID");
    groupId = read("GROUPID");
    groupName = read("GRPNM");
    businessNumber = read("BN");
}
