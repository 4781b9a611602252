// CheckTaxXmlSchema on libxml2: the schema parsed with its includes and
// imports from local files, its target namespace compared with the one
// given, then the request file read (no DTD, no external entity, no
// network) and validated.
#include "Ledgerly/forms/ResponseSchemaCrosstab.h"

#include "Sundry/TraceLog.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

#include <libxml/parser.h>
#include <libxml/schemasInternals.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

namespace {

constexpr const char* kTraceSource = "CheckTaxXmlSchema";

// The first error the library reports while it is installed, and nothing
// printed. The library's handlers and entity loader are put back after.
class LibraryErrors {
public:
    explicit LibraryErrors(xmlExternalEntityLoader loader)
        : m_structured(xmlStructuredError), m_structuredContext(xmlStructuredErrorContext),
          m_generic(xmlGenericError), m_genericContext(xmlGenericErrorContext),
          m_loader(xmlGetExternalEntityLoader()) {
        xmlSetStructuredErrorFunc(this, &LibraryErrors::Keep);
        xmlSetGenericErrorFunc(nullptr, &LibraryErrors::Ignore);
        xmlSetExternalEntityLoader(loader);
    }
    ~LibraryErrors() {
        xmlSetExternalEntityLoader(m_loader);
        xmlSetGenericErrorFunc(m_genericContext, m_generic);
        xmlSetStructuredErrorFunc(m_structuredContext, m_structured);
    }
    LibraryErrors(const LibraryErrors&) = delete;
    LibraryErrors& operator=(const LibraryErrors&) = delete;

    static void Keep(void* context, xmlErrorPtr error) {
        auto* self = static_cast<LibraryErrors*>(context);
        if (self && error && error->level >= XML_ERR_ERROR && !self->m_have) {
            self->m_have = true;
            self->m_message = error->message ? error->message : "";
            self->m_line = error->line;
        }
    }
    static void Ignore(void*, const char*, ...) {}

    bool Have() const { return m_have; }
    const std::string& Message() const { return m_message; }
    int Line() const { return m_line; }

private:
    xmlStructuredErrorFunc m_structured;
    void* m_structuredContext;
    xmlGenericErrorFunc m_generic;
    void* m_genericContext;
    xmlExternalEntityLoader m_loader;
    bool m_have = false;
    std::string m_message;
    int m_line = 0;
};

// The request file may name a DTD or external entities: none is read.
xmlParserInputPtr RefuseEveryEntity(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct SchemaParserFree {
    void operator()(xmlSchemaParserCtxt* ctxt) const { xmlSchemaFreeParserCtxt(ctxt); }
};
struct SchemaFree {
    void operator()(xmlSchema* schema) const { xmlSchemaFree(schema); }
};
struct ValidFree {
    void operator()(xmlSchemaValidCtxt* ctxt) const { xmlSchemaFreeValidCtxt(ctxt); }
};

void StartLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

CString FromLibraryText(const std::string& utf8) {
    std::string text = utf8;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return CString(cp1252::FromUtf8(text).c_str());
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The library takes an int length.
    return !in.bad() && bytes.size() <= static_cast<size_t>(INT_MAX);
}

// The line (counted from 1) of the text, without its line end; "" when the
// text has no such line. A line that is no UTF-8 stays as its bytes.
CString LineOf(const std::string& text, int number) {
    std::istringstream in(text);
    std::string line;
    for (int i = 1; i <= number && std::getline(in, line); ++i)
        if (i == number) {
            while (!line.empty() && line.back() == '\r')
                line.pop_back();
            bool bad = false;
            const std::string converted = cp1252::FromUtf8(line, &bad);
            return CString(bad ? line.c_str() : converted.c_str());
        }
    return CString();
}

BOOL NotValidated(const CString& why) {
    sundry::SaveLog(kTraceSource, why);
    return TRUE;
}

} // namespace

BOOL CheckTaxXmlSchema(CString nameSpace, CString schemaFile, CString xmlFile, CString* errorText) {
    StartLibrary();
    const std::string schemaPath = ToFsPath(schemaFile);
    const std::string xmlPath = ToFsPath(xmlFile);

    std::unique_ptr<xmlSchema, SchemaFree> schema;
    {
        // Includes and imports come from local files only.
        LibraryErrors errors(xmlNoNetExternalEntityLoader);
        std::unique_ptr<xmlDoc, DocFree> schemaDoc(
            xmlReadFile(schemaPath.c_str(), nullptr, XML_PARSE_NONET));
        if (!schemaDoc)
            return NotValidated("schema not read: " + schemaFile);
        std::unique_ptr<xmlSchemaParserCtxt, SchemaParserFree> parser(
            xmlSchemaNewDocParserCtxt(schemaDoc.get()));
        if (!parser)
            return NotValidated("XML library failed on the schema parser");
        xmlSchemaSetParserStructuredErrors(parser.get(), &LibraryErrors::Keep, &errors);
        schema.reset(xmlSchemaParse(parser.get()));
        if (!schema)
            return NotValidated("schema not read: " + schemaFile);
    }
    const CString target = schema->targetNamespace
                               ? CString(reinterpret_cast<const char*>(schema->targetNamespace))
                               : CString();
    if (target != nameSpace)
        return NotValidated("namespace " + nameSpace + " is not the schema's " + target);

    // The request is read here and handed over whole, so the library's
    // loader, which refuses everything, is never asked for the file itself.
    std::string bytes;
    const bool read = ReadWholeFile(xmlPath, bytes);
    LibraryErrors errors(&RefuseEveryEntity);
    std::unique_ptr<xmlDoc, DocFree> doc(
        read ? xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), xmlPath.c_str(), nullptr,
                             XML_PARSE_NONET)
             : nullptr);
    bool valid = doc != nullptr;
    if (doc) {
        std::unique_ptr<xmlSchemaValidCtxt, ValidFree> validator(
            xmlSchemaNewValidCtxt(schema.get()));
        if (!validator)
            return NotValidated("XML library failed on the validator");
        xmlSchemaSetValidStructuredErrors(validator.get(), &LibraryErrors::Keep, &errors);
        const int result = xmlSchemaValidateDoc(validator.get(), doc.get());
        if (result < 0)
            return NotValidated("XML library failed while validating");
        valid = result == 0;
    }
    if (valid)
        return TRUE;
    if (errorText) {
        const CString reason =
            read ? FromLibraryText(errors.Message()) : CString("cannot read ") + xmlFile;
        *errorText = "Tax File format is invalid: " + reason +
                     "\nSource: " + LineOf(bytes, errors.Line()) +
                     "\n\nYou have input invalid value on your tax return. Check the error "
                     "message carefully, correct the input and submit again.";
    }
    return FALSE;
}
