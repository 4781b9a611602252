// Four helpers of the e-filing code: the answer of an attached-documents
// submission read from its SOAP response, a request checked against its XML
// schema before it goes out, the namespace prefix a response writes before
// an element, and whether the cross-tab data marks a line of a form as a
// date. They share no state.
#pragma once

#include "Ledgerly/forms/FormCodes.h"
#include "platform/cstring.h"
#include "platform/types.h"

// Reads "soapenv:Envelope" / "soapenv:Body" and its first element R (the
// prefixes written as they stand, namespaces ignored). When R's local name
// contains "AttachFilesResponse", fills the confirmation number and time
// stamp of R's ReturnConfirmation, or else the time stamp, error code and
// English message of its ReturnError (every name under R carries R's
// prefix); each out-argument only when its element is there. Every "T" of a
// time stamp becomes a blank; texts are Windows-1252, "?" for a character
// outside it. TRUE when the envelope has a body element, whatever its kind;
// FALSE after a message box when the file cannot be read as XML ("Failed to
// open file %1."), has no envelope or body ("<file> is invalid.") or no
// element in the body ("Failed to parse response file."). No DTD or
// external entity of the file is ever read.
BOOL ParseSoapResponse(CString file, CString* confirmation, CString* timeStamp, CString* errorCode,
                       CString* errorMessage);

// Validates the XML file against the schema file, whose target namespace
// must be the one given. FALSE only when the XML file cannot be read as XML
// or breaks the schema; *errorText (when given) then holds "Tax File format
// is invalid: ", the reason, "\nSource: " and the text of the line at fault,
// and a closing advice. A schema that cannot be read, a namespace that is
// not the schema's, or a failure of the XML library answer TRUE (not
// validated: the authority validates the request itself) with a trace line.
// Schemas are read with their includes and imports from local files only;
// nothing is fetched over the network, and the XML file's DTD and external
// entities are never loaded.
BOOL CheckTaxXmlSchema(CString nameSpace, CString schemaFile, CString xmlFile, CString* errorText);

// The prefix before the first ":" + name in the text (with case): what lies
// between the last "<" before it and the colon; empty when the text has no
// ":" + name or no "<" before it.
CString GetXmlPrefix(CString xmlText, CString localName);

// Whether the installation's T2Data/crosstab.dat marks the line of the form
// as a date ("TYP:D" in any case in its value). Sections: the code name for
// an Alberta AT1 form, else the e-file code; FALSE for a form whose e-file
// code reads as the number 0 and for a line without an entry.
BOOL IsCrosstabDateLine(FORM_TYPE form, CString line);
