#include "VexaExt/lists/TreeTips.h"

#include "Sundry/Files.h"
#include "platform/cp1252.h"

namespace vexaext {
namespace {

std::string Upper(const std::string& text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(cp1252::ToUpper(static_cast<unsigned char>(c)));
    return upper;
}

} // namespace

CString TreeTipKey(const CString& itemText) {
    const std::string& text = itemText.str();
    return CString(text.substr(0, text.find('-')));
}

CString MapTipText(const CString& mapText) {
    std::string text = mapText.str();
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.replace(at, 2, " ");
    return CString(text);
}

TreeTipFile::TreeTipFile(const CString& text)
    : m_read(true), m_text(text), m_upper(Upper(text.str())) {}

void TreeTipFile::ReadOnce(const CString& path) {
    if (!m_read)
        *this = TreeTipFile(sundry::GetFileText(path));
}

CString TreeTipFile::Find(const CString& key) const {
    const std::string entry = Upper("=" + key.str() + ",");
    const size_t start = m_upper.find(entry);
    if (start == std::string::npos)
        return CString();
    const size_t first = start + entry.size();
    const size_t end = m_text.str().find('\r', first);
    if (end == std::string::npos)
        return CString();
    return CString(m_text.str().substr(first, end - first));
}

TreeTipFile& ProcessTreeTipFile() {
    static TreeTipFile file;
    return file;
}

} // namespace vexaext
