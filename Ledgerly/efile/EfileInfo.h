// EfileInfo: the user's own filing identity, one record for the whole
// program (held by the application's options): the EFILE number and
// password, the filer's business, address and number, the preparer sent with
// a Web Access Code request, and the representative and group identifiers.
//
// Its text form (option "EFile Info") is the 25 fields one after the other,
// each as key, "=", the byte 0x01, the value and the byte 0x02, in the fixed
// text order below; numbers as "%d", the date's day count as "%f". Reading
// looks each key up on its own, without regard to case, so a missing field
// reads as empty or 0.
//
// The password (EFP) and the Web Access Code (WAC) are never stored in
// clear: the text holds "HBP1:" and the Base64 of the value sealed for this
// user (platform/user_seal.h). A value without the mark is a clear value of
// an older text, taken as it is and sealed at the next save; a marked value
// that cannot be opened (another user's, damaged, no key) reads as empty, so
// it can never reach a request in its sealed form.
#pragma once

#include "platform/cstring.h"
#include "platform/oledatetime.h"

class EfileInfo {
public:
    // The mark in front of a sealed value.
    static constexpr const char* kSealedMark = "HBP1:";

    EfileInfo();
    ~EfileInfo();

    // The text form.
    CString ToText() const;
    // Sets the fields from a text form; an empty text changes nothing.
    void FromText(CString text);

    // The stored form of a secret (sealed, with the mark; "" stays "") and
    // back ("" when a marked value cannot be opened).
    static CString SealText(const CString& clear);
    static CString OpenText(const CString& stored);

    CString businessName;       // BZN
    CString businessNumber;     // BN
    int businessType = -1;      // BZT
    CString address;            // ADDR
    CString city;               // CITY
    CString province;           // PROV
    CString postalCode;         // POST
    CString phone;              // PHN
    CString efileNumber;        // EFN
    CString efilePassword;      // EFP, sealed in the text
    CString dsn;                // DSN, carried through
    COleDateTime editDate{0.0}; // EDT, carried through
    int ctm = 0;                // CTM: -1 means not set
    int pstCtm = 0;             // PSTCTM: -1 means not set
    CString batn;               // BATN, carried through
    CString fwn;                // FWN, carried through
    CString propn;              // PROPN, carried through
    CString poBox;              // POBOX
    CString webAccessCode;      // WAC, sealed in the text
    CString firstName;          // FSTNM
    CString lastName;           // LSTNM
    CString title;              // TITLE
    CString repId;              // REPID
    CString groupId;            // GROUPID
    CString groupName;          // GRPNM
};
