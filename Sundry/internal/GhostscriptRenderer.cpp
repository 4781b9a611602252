#include "Sundry/internal/GhostscriptRenderer.h"

#include "platform/dynlib.h"

#include <ghostscript/gdevdsp.h>
#include <ghostscript/iapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace sundry::internal {

namespace {

std::atomic<int> g_gdiUsers{0};
std::atomic<bool> g_instanceExists{false};

std::mutex g_outputMutex;
std::string& OutputBuffer() {
    static std::string buffer;
    return buffer;
}

CDisplaySink* SinkOf(void* handle) {
    return static_cast<CDisplaySink*>(handle);
}

int OnOpen(void* h, void*) {
    return h ? SinkOf(h)->Open() : 0;
}
int OnPreClose(void* h, void*) {
    return h ? SinkOf(h)->PreClose() : 0;
}
int OnClose(void* h, void*) {
    return h ? SinkOf(h)->Close() : 0;
}
int OnPreSize(void* h, void*, int, int, int, unsigned int) {
    return h ? SinkOf(h)->PreSize() : 0;
}
int OnSize(void* h, void*, int width, int height, int raster, unsigned int, unsigned char* image) {
    return h ? SinkOf(h)->Size(width, height, raster, image) : 0;
}
int OnSync(void* h, void*) {
    return h ? SinkOf(h)->Sync() : 0;
}
int OnPage(void* h, void*, int, int) {
    return h ? SinkOf(h)->Page() : 0;
}

// A desktop program has no standard input to give; our PostScript never reads it.
int GSDLLCALL OnStdin(void*, char*, int) {
    return 0;
}
int GSDLLCALL OnOutput(void*, const char* text, int length) {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    OutputBuffer().append(text, static_cast<size_t>(std::max(length, 0)));
    return length;
}

const char* const kDeviceNames[] = {
    "display",  "png16m",   "png256",   "png16",   "pngmono",  "jpeg",    "jpeggray",
    "tiff24nc", "tiff12nc", "tiffcrle", "tiffg3",  "tiffg32d", "tiffg4",  "tifflzw",
    "tiffpack", "faxg3",    "faxg32d",  "faxg4",   "bmpmono",  "bmpgray", "bmpsep1",
    "bmpsep8",  "bmp16",    "bmp256",   "bmp16m",  "bmp32b",   "pcxmono", "pcxgray",
    "pcx16",    "pcx256",   "pcx24b",   "pcxcmyk", "pdfwrite", "pswrite", "epswrite",
    "pxlmono",  "pxlcolor", "bbox",     "bit",     "bitrgb",   "bitcmyk"};

} // namespace

CGdiPlusGuard::CGdiPlusGuard() {
    ++g_gdiUsers;
}
CGdiPlusGuard::~CGdiPlusGuard() {
    --g_gdiUsers;
}
int CGdiPlusGuard::Users() {
    return g_gdiUsers;
}

int CDisplaySink::Close() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bitmap.reset();
    return 0;
}

int CDisplaySink::Size(int width, int height, int raster, unsigned char* image) {
    m_width = width;
    m_height = height;
    m_raster = raster;
    m_image = image;
    return 0;
}

int CDisplaySink::Page() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_width <= 0 || m_height <= 0 || !m_image || m_raster < m_width * 3)
            return 0;
        if (!m_bitmap || m_bitmap->width != m_width || m_bitmap->height != m_height) {
            m_bitmap = std::make_unique<RgbImage>();
            m_bitmap->width = m_width;
            m_bitmap->height = m_height;
            m_bitmap->pixels.resize(static_cast<size_t>(m_width) * m_height * 3);
        }
        for (int y = 0; y < m_height; ++y)
            std::memcpy(m_bitmap->Row(y), m_image + static_cast<size_t>(y) * m_raster,
                        static_cast<size_t>(m_width) * 3);
    }
    if (m_options & kTrim)
        Trim();
    return 0;
}

// Keeps the box of every pixel that is not pure white; a blank page keeps nothing.
void CDisplaySink::Trim() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bitmap)
        return;
    const RgbImage& b = *m_bitmap;
    int top = b.height, bottom = -1, left = b.width, right = -1;
    for (int y = 0; y < b.height; ++y) {
        const uint8_t* row = b.Row(y);
        for (int x = 0; x < b.width; ++x) {
            const uint8_t* p = row + x * 3;
            if (p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF)
                continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (bottom < 0) {
        m_bitmap.reset();
        return;
    }
    if (top == 0 && left == 0 && bottom == b.height - 1 && right == b.width - 1)
        return;
    auto cut = std::make_unique<RgbImage>();
    cut->width = right - left + 1;
    cut->height = bottom - top + 1;
    cut->pixels.resize(static_cast<size_t>(cut->width) * cut->height * 3);
    for (int y = 0; y < cut->height; ++y)
        std::memcpy(cut->Row(y), b.Row(top + y) + left * 3, static_cast<size_t>(cut->width) * 3);
    m_bitmap = std::move(cut);
}

std::unique_ptr<RgbImage> CDisplaySink::TakeBitmap() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::move(m_bitmap);
}

const char* CGsArguments::DeviceName(int type) {
    if (type < 0 || type >= static_cast<int>(std::size(kDeviceNames)))
        return "unknown";
    return kDeviceNames[type];
}

std::vector<std::string> CGsArguments::Build() const {
    std::vector<std::string> argv{"notused"};
    char buf[256];
    auto add = [&](const char* format, auto value) {
        std::snprintf(buf, sizeof buf, format, value);
        argv.push_back(buf);
    };
    add("-dTextAlphaBits=%d", textAlphaBits);
    add("-dGraphicAlphaBits=%d", graphicsAlphaBits);
    add("-r%d", resolution);
    if (flags & 1)
        argv.push_back("-dNOPAUSE");
    if (flags & 2)
        argv.push_back("-dBATCH");
    if (flags & 4)
        argv.push_back("-dSAFER");
    add("-sDEVICE=%s", DeviceName(deviceType));
    if (deviceType == 0 && displayFormat != 0)
        add("-dDisplayFormat=%u", displayFormat);
    if (deviceType == 5)
        add("-dJPEGQ=%d", jpegQuality);
    if (deviceType >= 7 && deviceType <= 14)
        argv.push_back("-dMaxStripSize=8192");
    // The whole pointer: a decimal int would cut it on a 64-bit system.
    if (displayHandle)
        add("-sDisplayHandle=16#%llx",
            static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(displayHandle)));
    if (!outputFile.IsEmpty())
        add("-sOutputFile=%s", outputFile.GetString());
    for (const CString& e : extra)
        argv.push_back(e.GetString());
    return argv;
}

struct CGsInstance::Api {
    PFN_gsapi_new_instance newInstance;
    PFN_gsapi_delete_instance deleteInstance;
    PFN_gsapi_set_stdio setStdio;
    PFN_gsapi_set_poll setPoll;
    PFN_gsapi_set_display_callback setDisplayCallback;
    PFN_gsapi_init_with_args initWithArgs;
    PFN_gsapi_run_string_begin runStringBegin;
    PFN_gsapi_run_string_continue runStringContinue;
    PFN_gsapi_run_string_end runStringEnd;
    PFN_gsapi_run_string_with_length runStringWithLength;
    PFN_gsapi_run_string runString;
    PFN_gsapi_run_file runFile;
    PFN_gsapi_exit exit;
    // Version 1.0 layout: what the sink implements.
    display_callback_v1_s callback;
};

bool CGsInstance::Bind() {
    Api& a = *m_api;
    a.callback = {};
    a.callback.size = sizeof(display_callback_v1_s);
    a.callback.version_major = DISPLAY_VERSION_MAJOR_V1;
    a.callback.version_minor = DISPLAY_VERSION_MINOR_V1;
    a.callback.display_open = OnOpen;
    a.callback.display_preclose = OnPreClose;
    a.callback.display_close = OnClose;
    a.callback.display_presize = OnPreSize;
    a.callback.display_size = OnSize;
    a.callback.display_sync = OnSync;
    a.callback.display_page = OnPage;
    bool ok = true;
    auto bind = [&](auto& slot, const char* name) {
        if (!ok)
            return;
        FARPROC f = GetProcAddress(m_module, name);
        ok = f != nullptr;
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(f);
    };
    bind(a.newInstance, "gsapi_new_instance");
    bind(a.deleteInstance, "gsapi_delete_instance");
    bind(a.setStdio, "gsapi_set_stdio");
    bind(a.setPoll, "gsapi_set_poll");
    bind(a.setDisplayCallback, "gsapi_set_display_callback");
    bind(a.initWithArgs, "gsapi_init_with_args");
    bind(a.runStringBegin, "gsapi_run_string_begin");
    bind(a.runStringContinue, "gsapi_run_string_continue");
    bind(a.runStringEnd, "gsapi_run_string_end");
    bind(a.runStringWithLength, "gsapi_run_string_with_length");
    bind(a.runString, "gsapi_run_string");
    bind(a.runFile, "gsapi_run_file");
    bind(a.exit, "gsapi_exit");
    return ok;
}

CGsInstance::CGsInstance(const CGsArguments& args) : m_api(std::make_unique<Api>()) {
    bool expected = false;
    if (!g_instanceExists.compare_exchange_strong(expected, true))
        return;
    m_ownsFlag = true;
    m_module = LoadLibrary(GhostscriptSoname());
    if (!m_module) {
        g_instanceExists = false;
        m_ownsFlag = false;
        return;
    }
    if (!Bind())
        return;
    if (m_api->newInstance(&m_instance, nullptr) != 0 || !m_instance) {
        m_instance = nullptr;
        return;
    }
    m_lastCode = 0;
    if (args.displayHandle)
        m_lastCode = m_api->setDisplayCallback(
            m_instance, reinterpret_cast<display_callback*>(&m_api->callback));
    if (m_lastCode == 0)
        m_lastCode = m_api->setStdio(m_instance, OnStdin, OnOutput, OnOutput);
    if (m_lastCode == 0) {
        std::vector<std::string> built = args.Build();
        std::vector<char*> argv;
        for (std::string& s : built)
            argv.push_back(s.data());
        m_lastCode = m_api->initWithArgs(m_instance, static_cast<int>(argv.size()), argv.data());
        m_initialised = m_lastCode == 0;
    }
}

CGsInstance::~CGsInstance() {
    if (m_instance) {
        if (m_initialised)
            m_api->exit(m_instance);
        m_api->deleteInstance(m_instance);
    }
    if (m_module)
        FreeLibrary(m_module);
    if (m_ownsFlag)
        g_instanceExists = false;
}

bool CGsInstance::IsReady() const {
    return m_module && m_instance && m_lastCode >= -99 && m_initialised;
}

int CGsInstance::Run(const char* text, int length) {
    if (!IsReady())
        return -1;
    if (length == 0) {
        m_lastCode = m_api->runString(m_instance, text, 0, &m_exitCode);
    } else {
        int capped = static_cast<int>(strnlen(text, static_cast<size_t>(std::max(length, 0))));
        m_lastCode = m_api->runStringWithLength(m_instance, text, static_cast<unsigned int>(capped),
                                                0, &m_exitCode);
    }
    return m_lastCode;
}

bool CGsInstance::Exists() {
    return g_instanceExists;
}

std::string CGsInstance::Output() {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    return OutputBuffer();
}

} // namespace sundry::internal
