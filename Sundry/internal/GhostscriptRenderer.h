// Running PostScript through the Ghostscript library's display device into
// a bitmap. One interpreter instance may exist per process.
#pragma once

#include "Sundry/internal/BmpImage.h"
#include "platform/cstring.h"
#include "platform/types.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sundry::internal {

// The soname the renderer loads (a test build links its own to play a
// missing library).
const char* GhostscriptSoname();

// Counts the users of the drawing layer; nothing needs starting on Linux.
class CGdiPlusGuard {
public:
    CGdiPlusGuard();
    ~CGdiPlusGuard();
    CGdiPlusGuard(const CGdiPlusGuard&) = delete;
    CGdiPlusGuard& operator=(const CGdiPlusGuard&) = delete;
    static int Users();
};

// Receives the display device's callbacks; the handle given to the
// interpreter is the sink itself.
class CDisplaySink {
public:
    static constexpr int kTrim = 1;

    explicit CDisplaySink(int options) : m_options(options) {}

    // RGB, 8 bits a component, little-endian (B, G, R in memory), top row first.
    static constexpr unsigned int kDisplayFormat = 67588;

    int Open() { return 0; }
    int PreClose() { return 0; }
    int Close();
    int PreSize() { return 0; }
    int Size(int width, int height, int raster, unsigned char* image);
    int Sync() { return 0; }
    int Page();

    // The last page, trimmed; null when none was painted.
    std::unique_ptr<RgbImage> TakeBitmap();

private:
    void Trim();

    std::mutex m_mutex;
    std::unique_ptr<RgbImage> m_bitmap;
    unsigned char* m_image = nullptr;
    int m_raster = -1;
    int m_width = -1;
    int m_height = -1;
    int m_options;
};

// The arguments of one interpreter start.
struct CGsArguments {
    int deviceType = 1;
    int resolution = 72;
    int textAlphaBits = 4;
    int graphicsAlphaBits = 4;
    int jpegQuality = 75;
    unsigned int displayFormat = 0;
    void* displayHandle = nullptr;
    CString outputFile;
    int flags = 7; // 1 no pause, 2 batch, 4 safer
    std::vector<CString> extra;

    static const char* DeviceName(int type);
    std::vector<std::string> Build() const;
};

class CGsInstance {
public:
    explicit CGsInstance(const CGsArguments& args);
    ~CGsInstance();
    CGsInstance(const CGsInstance&) = delete;
    CGsInstance& operator=(const CGsInstance&) = delete;

    bool IsLoaded() const { return m_module != nullptr; }
    bool IsReady() const;
    // The interpreter's return code; -1 when not ready.
    int Run(const char* text, int length);

    static bool Exists();
    // What the interpreter printed, for the process's life.
    static std::string Output();

private:
    struct Api;
    bool Bind();

    HMODULE m_module = nullptr;
    void* m_instance = nullptr;
    bool m_initialised = false;
    bool m_ownsFlag = false;
    int m_lastCode = 0;
    int m_exitCode = 0;
    std::unique_ptr<Api> m_api;
};

} // namespace sundry::internal
