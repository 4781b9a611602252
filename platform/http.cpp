#include "platform/http.h"

#include "platform/dynlib.h"
#include "platform/http_curl.h"

#include <dlfcn.h>

#include <string>

namespace {

// The HTTP library lies beside this one, in the build tree as installed.
// It is named by its full path: a bare name would be searched on behalf of
// whatever object the loader takes for the caller, and a sanitizer's
// wrapper around dlopen is such an object, with no search path of ours.
std::string HttpLibraryPath() {
    static const char inThisLibrary = 0;
    Dl_info info{};
    if (dladdr(&inThisLibrary, &info) == 0 || info.dli_fname == nullptr)
        return kHttpLibraryName;
    const std::string self = info.dli_fname;
    const size_t slash = self.rfind('/');
    if (slash == std::string::npos)
        return kHttpLibraryName;
    return self.substr(0, slash + 1) + kHttpLibraryName;
}

struct HttpLibrary {
    HttpGetEntry entry = nullptr;
    CString error; // why there is no entry
};

// Loaded once, on the first fetch, and kept for the rest of the process.
const HttpLibrary& LoadHttpLibrary() {
    static const HttpLibrary library = [] {
        HttpLibrary loaded;
        HMODULE module = LoadLibrary(HttpLibraryPath().c_str());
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
