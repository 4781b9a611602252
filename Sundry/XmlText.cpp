#include "Sundry/XmlText.h"

#include "platform/cp1252.h"

namespace sundry {
namespace {

// The bytes the request writers escape, in the order they are replaced.
// The first 33 are also the ones SpecialCharcterDecode turns back.
constexpr unsigned char kEscapedBytes[] = {
    0xC0, 0xE0, 0xC2, 0xE2, 0xC6, 0xE6, 0xC7, 0xE7, 0xC8, 0xE8, 0xC9, 0xE9,
    0xCA, 0xEA, 0xCB, 0xEB, 0xCE, 0xEE, 0xCF, 0xEF, 0xD4, 0xF4, 0x8C, 0x9C,
    0xD9, 0xF9, 0xDB, 0xFB, 0xDC, 0xFC, 0xAB, 0xBB, 0x80, 0x8A, 0x9A,
};
constexpr int kDecodedCount = 33;

CString Byte(unsigned char b) {
    return CString(static_cast<char>(b));
}

// "&#" and the byte's Unicode code point in decimal.
CString DecimalReference(unsigned char b) {
    CString ref;
    ref.Format("&#%u;", static_cast<unsigned>(cp1252::CharToUtf16(b)));
    return ref;
}

} // namespace

void ReplaceInvalidChars(CString& text, bool /*flag*/) {
    text.Replace("&", "&amp;");
    text.Replace('\x92', '\'');
    text.Replace('\x96', '-');
}

void ReplaceInvalidXmlChars(CString& text) {
    for (unsigned char b : kEscapedBytes)
        text.Replace(Byte(b), DecimalReference(b));
}

void SpecialCharcterDecode(CString& text) {
    for (int i = 0; i < kDecodedCount; ++i) {
        CString ref;
        ref.Format("&#x%02X;", static_cast<unsigned>(kEscapedBytes[i]));
        text.Replace(ref, Byte(kEscapedBytes[i]));
    }
    text.Replace("&#x2019;", "'");
    text.Replace("&#xA0;", " ");
    text.Replace("&quot;", "\"");
    text.Replace("&#x2013;", "-");
}

void CovertXMLChar(CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80)
            out += DecimalReference(b);
        else
            out += static_cast<char>(b);
    }
    text = out;
}

CString GetNsNameSpace(CString xml, CString search) {
    int match = xml.Find(search);
    if (match <= 0)
        return CString();
    int colon = xml.Left(match).ReverseFind(':');
    return colon < 0 ? xml.Left(match) : xml.Mid(colon + 1, match - colon - 1);
}

} // namespace sundry
