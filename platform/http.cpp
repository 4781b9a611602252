#include "platform/http.h"

#include "platform/dynlib.h"
#include "platform/http_curl.h"

namespace {

struct HttpLibrary {
    HttpGetEntry entry = nullptr;
    CString error; // why there is no entry
};

// Loaded once, on the first fetch, and kept for the rest of the process.
const HttpLibrary& LoadHttpLibrary() {
    static const HttpLibrary library = [] {
        HttpLibrary loaded;
        HMODULE module = LoadLibrary(kHttpLibraryName);
        if (module != nullptr)
            loaded.entry = reinterpret_cast<HttpGetEntry>(GetProcAddress(module, kHttpEntryName));
        if (loaded.entry == nullptr) {
            loaded.error = "HTTP is not available: ";
            loaded.error += GetLoaderErrorText();
        }
        return loaded;
    }();
    return library;
}

} // namespace

HttpResponse HttpGet(const CString& url, const HttpGetOptions& options) {
    HttpResponse response;
    const HttpLibrary& library = LoadHttpLibrary();
    if (library.entry == nullptr)
        response.error = library.error;
    else
        library.entry(&url, &options, &response);
    return response;
}
