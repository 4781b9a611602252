// The response, schema and cross-tab functions for the peer scripts
// and the trace tests. The installation, home and registry come from the
// environment the caller sets. Texts are printed as Windows-1252 with "\",
// tab and line feed written "\\", "\t" and "\n".
//
//   responses_probe soap FILE
//     "result\t0|1", then "confirmation", "timestamp", "code", "message"
//     each with its text or "(unset)", then "box\tTEXT" per message box.
//   responses_probe prefix FILE NAME...
//     "NAME\tPREFIX" for each name (GetXmlPrefix on the file's text).
//   responses_probe schema NAMESPACE SCHEMA XML
//     "result\t0|1" and "message\tTEXT" (empty when TRUE).
//   responses_probe crosstab
//     for each "SECTION\tLINE" on standard input: the form the section
//     names (an e-file code, else a code name) and "SECTION\tLINE\tFORM\t0|1".
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/ResponseSchemaCrosstab.h"
#include "platform/responder.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const CString kUnset = "(unset)";

std::string Escaped(const CString& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

class RecordingResponder : public Responder {
public:
    int MessageBox(const MessageBoxRequest& request) override {
        boxes.push_back(request.text);
        return IDOK;
    }
    bool ChooseFile(const FileChoiceRequest&, FileChoice&) override { return false; }
    bool ChooseFolder(const FolderChoiceRequest&, CString&) override { return false; }
    bool OpenDocument(const CString&) override { return false; }
    std::vector<CString> boxes;
};

int Soap(const char* file) {
    RecordingResponder responder;
    ResponderScope scope(responder);
    CString confirmation = kUnset, stamp = kUnset, code = kUnset, message = kUnset;
    const BOOL result = ParseSoapResponse(file, &confirmation, &stamp, &code, &message);
    std::printf("result\t%d\n", result ? 1 : 0);
    std::printf("confirmation\t%s\n", Escaped(confirmation).c_str());
    std::printf("timestamp\t%s\n", Escaped(stamp).c_str());
    std::printf("code\t%s\n", Escaped(code).c_str());
    std::printf("message\t%s\n", Escaped(message).c_str());
    for (const CString& box : responder.boxes)
        std::printf("box\t%s\n", Escaped(box).c_str());
    return 0;
}

int Prefix(int argc, char** argv) {
    std::ifstream in(argv[2], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const CString text(bytes.data(), static_cast<int>(bytes.size()));
    for (int i = 3; i < argc; ++i)
        std::printf("%s\t%s\n", argv[i], Escaped(GetXmlPrefix(text, argv[i])).c_str());
    return 0;
}

int Schema(const char* nameSpace, const char* schema, const char* xml) {
    CString message;
    const BOOL result = CheckTaxXmlSchema(nameSpace, schema, xml, &message);
    std::printf("result\t%d\nmessage\t%s\n", result ? 1 : 0, Escaped(message).c_str());
    return 0;
}

int Crosstab() {
    std::string line;
    while (std::getline(std::cin, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        const CString section = line.substr(0, tab).c_str();
        const CString key = line.substr(tab + 1).c_str();
        FORM_TYPE form = GetFormTypeFromEfileCode(section);
        if (form == -1 || GetFormEfileCode(form) != section)
            form = GetFormTypeFromName(section, nullptr);
        std::printf("%s\t%s\t%d\t%d\n", section.GetString(), key.GetString(),
                    static_cast<int>(form), IsCrosstabDateLine(form, key) ? 1 : 0);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "soap" && argc == 3)
        return Soap(argv[2]);
    if (command == "prefix" && argc >= 4)
        return Prefix(argc, argv);
    if (command == "schema" && argc == 5)
        return Schema(argv[2], argv[3], argv[4]);
    if (command == "crosstab")
        return Crosstab();
    std::fprintf(stderr, "usage: responses_probe soap|prefix|schema|crosstab ...\n");
    return 2;
}
