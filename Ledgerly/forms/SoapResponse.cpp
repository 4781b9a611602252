// ParseSoapResponse and GetXmlPrefix: reading the authority's responses.
#include "Ledgerly/forms/ResponseSchemaCrosstab.h"

#include "Ledgerly/res/ResourceIds.h"
#include "platform/cp1252.h"
#include "platform/message_format.h"
#include "platform/paths.h"
#include "platform/responder.h"

#include <tinyxml.h>

#include <string>

namespace {

// How the document's texts are encoded, as TinyXML decided when it read
// the file: UTF-8 (a byte-order mark, no declared encoding or "UTF-8"), or
// the bytes as they stand in the declared encoding.
enum class ResponseEncoding { Utf8, Latin1, Bytes };

ResponseEncoding EncodingOf(const TiXmlDocument& document, bool byteOrderMark) {
    if (byteOrderMark)
        return ResponseEncoding::Utf8;
    const TiXmlNode* first = document.FirstChild();
    const TiXmlDeclaration* declaration = first ? first->ToDeclaration() : nullptr;
    const CString declared = declaration ? CString(declaration->Encoding()) : CString();
    if (declared.IsEmpty() || declared.CompareNoCase("UTF-8") == 0)
        return ResponseEncoding::Utf8;
    if (declared.CompareNoCase("ISO-8859-1") == 0 || declared.CompareNoCase("latin1") == 0 ||
        declared.CompareNoCase("ISO_8859-1") == 0)
        return ResponseEncoding::Latin1;
    return ResponseEncoding::Bytes;
}

CString TextOf(const TiXmlElement* element, ResponseEncoding encoding) {
    const char* text = element ? element->GetText() : nullptr;
    if (!text)
        return CString();
    switch (encoding) {
    case ResponseEncoding::Utf8:
        return CString(cp1252::FromUtf8(text).c_str());
    case ResponseEncoding::Latin1: {
        // Every byte is its own code point.
        std::string out;
        for (const char* p = text; *p; ++p)
            out += static_cast<char>(cp1252::CharFromCodePoint(static_cast<unsigned char>(*p)));
        return CString(out.c_str());
    }
    case ResponseEncoding::Bytes:
        break;
    }
    return CString(text);
}

void Tell(const CString& text) {
    AfxMessageBox(text, MB_OK);
}

bool StartsWithByteOrderMark(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    unsigned char head[3] = {0, 0, 0};
    const size_t read = std::fread(head, 1, 3, file);
    std::fclose(file);
    return read == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF;
}

} // namespace

BOOL ParseSoapResponse(CString file, CString* confirmation, CString* timeStamp, CString* errorCode,
                       CString* errorMessage) {
    const std::string path = ToFsPath(file);
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str(), TIXML_ENCODING_UNKNOWN)) {
        CString text;
        AfxFormatString1(text, IDS_FILE_OPEN_FAILED, file);
        Tell(text);
        return FALSE;
    }
    const TiXmlElement* envelope = document.FirstChildElement("soapenv:Envelope");
    const TiXmlElement* body = envelope ? envelope->FirstChildElement("soapenv:Body") : nullptr;
    if (!body) {
        Tell(file + " is invalid.");
        return FALSE;
    }
    const TiXmlElement* response = body->FirstChildElement();
    if (!response) {
        Tell("Failed to parse response file.");
        return FALSE;
    }
    const CString name = response->Value();
    const int colon = name.Find(':');
    const CString prefix = colon >= 0 ? name.Left(colon) : name;
    const CString localName = colon >= 0 ? name.Mid(colon + 1) : CString();
    if (localName.Find("AttachFilesResponse") < 0)
        return TRUE;

    const ResponseEncoding encoding = EncodingOf(document, StartsWithByteOrderMark(path));
    auto child = [&prefix](const TiXmlElement* parent, const char* local) {
        const CString qualified = prefix + ":" + local;
        return parent ? parent->FirstChildElement(qualified.GetString()) : nullptr;
    };
    auto stamp = [&](const TiXmlElement* element) {
        if (element && timeStamp) {
            *timeStamp = TextOf(element, encoding);
            timeStamp->Replace("T", " ");
        }
    };
    if (const TiXmlElement* confirmed = child(response, "ReturnConfirmation")) {
        if (const TiXmlElement* number = child(confirmed, "ConfirmationNumber");
            number && confirmation)
            *confirmation = TextOf(number, encoding);
        stamp(child(confirmed, "TimestampDateTime"));
    } else if (const TiXmlElement* failed = child(response, "ReturnError")) {
        stamp(child(failed, "TimestampDateTime"));
        if (const TiXmlElement* message = child(failed, "ErrorMessage")) {
            if (const TiXmlElement* code = child(message, "ErrorCode"); code && errorCode)
                *errorCode = TextOf(code, encoding);
            if (const TiXmlElement* english = child(message, "EnglishMessageText");
                english && errorMessage)
                *errorMessage = TextOf(english, encoding);
        }
    }
    return TRUE;
}

CString GetXmlPrefix(CString xmlText, CString localName) {
    const int found = xmlText.Find(":" + localName);
    if (found < 0)
        return CString();
    const CString before = xmlText.Left(found);
    const int open = before.ReverseFind('<');
    return open >= 0 ? before.Mid(open + 1) : CString();
}
