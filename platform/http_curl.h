// The one entry of the HTTP library (platform_http), which links libcurl
// and the twenty-odd libraries libcurl brings (TLS, Kerberos, LDAP ...).
// Nothing links it: HttpGet loads it on its first call, so a process that
// never fetches anything (the engine's, the program's until its first
// update check) neither loads nor binds them.
#pragma once

#include "platform/export.h"
#include "platform/http.h"

// The library's file name and the entry's, for LoadLibrary and GetProcAddress.
inline constexpr const char* kHttpLibraryName = "libplatform_http.so";
inline constexpr const char* kHttpEntryName = "HttpGetThroughCurl";

// HttpGet's work: *response starts empty.
extern "C" PLATFORM_API void HttpGetThroughCurl(const CString* url, const HttpGetOptions* options,
                                                HttpResponse* response);
using HttpGetEntry = decltype(&HttpGetThroughCurl);
