// Page targets: a vector device per page over the sink's surface, the
// document calls, and the PDF sink.
#include "platform/gdi/targets.h"

#include "platform/atomic_file.h"
#include "platform/cstring.h"
#include "platform/gdi/internal/dc_impl.h"
#include "platform/gdi/internal/devices.h"
#include "platform/paths.h"

#include <atomic>
#include <cairo-pdf.h>
#include <cmath>
#include <unistd.h>

namespace platform::gdi {

class PageDevice : public CairoDevice {
public:
    PageDevice(std::unique_ptr<PageSink> sink, const PageGeometry& geometry)
        : m_sink(std::move(sink)), m_current(geometry), m_next(geometry) {
        m_hintedText = false;
    }
    ~PageDevice() override { setContext(nullptr, 0, 0, 1); }

    DeviceInfo info(const DeviceContext&) const override {
        DeviceInfo i;
        i.technology = DT_RASPRINTER;
        i.dpiX = i.dpiY = m_current.dpi;
        i.physicalWidth = toDevice(paperWidth());
        i.physicalHeight = toDevice(paperHeight());
        i.offsetX = i.offsetY = toDevice(m_current.marginPt);
        i.width = i.physicalWidth - 2 * i.offsetX;
        i.height = i.physicalHeight - 2 * i.offsetY;
        i.bitsPixel = 24;
        return i;
    }

    RECT bounds(const DeviceContext& dc) const override {
        DeviceInfo i = info(dc);
        return {0, 0, i.width, i.height};
    }

    PageDevice* pages() override { return this; }
    void closing(DeviceContext&) override {
        if (m_inDoc)
            abortDoc();
    }

    // A page being drawn keeps its geometry; between pages the device is
    // the new one at once, so that what it reports is what it will draw.
    void setGeometry(const PageGeometry& g) {
        m_next = g;
        if (!m_inPage)
            m_current = g;
    }

    int startDoc(const DOCINFOA& info) {
        static std::atomic<int> jobs{0};
        if (m_inDoc || !m_sink->begin(info))
            return SP_ERROR;
        m_inDoc = true;
        return ++jobs;
    }

    int startPage(const DeviceContext& dc) {
        if (!m_inDoc || m_inPage)
            return SP_ERROR;
        m_current = m_next;
        cairo_surface_t* surface = m_sink->beginPage(paperWidth(), paperHeight());
        if (!surface)
            return SP_ERROR;
        cairo_t* cr = cairo_create(surface);
        cairo_translate(cr, m_current.marginPt, m_current.marginPt);
        DeviceInfo i = info(dc);
        setContext(cr, i.width, i.height, 72.0 / m_current.dpi);
        m_inPage = true;
        return 1;
    }

    int endPage() {
        if (!m_inPage)
            return SP_ERROR;
        setContext(nullptr, 0, 0, 1);
        m_inPage = false;
        return m_sink->endPage() ? 1 : SP_ERROR;
    }

    int endDoc() {
        if (!m_inDoc)
            return SP_ERROR;
        if (m_inPage)
            endPage();
        m_inDoc = false;
        return m_sink->finish() ? 1 : SP_ERROR;
    }

    int abortDoc() {
        if (!m_inDoc)
            return SP_ERROR;
        setContext(nullptr, 0, 0, 1);
        m_inPage = m_inDoc = false;
        m_sink->abort();
        return 1;
    }

private:
    double paperWidth() const {
        return m_current.landscape ? m_current.heightPt : m_current.widthPt;
    }
    double paperHeight() const {
        return m_current.landscape ? m_current.widthPt : m_current.heightPt;
    }
    int toDevice(double points) const {
        return static_cast<int>(std::lround(points * m_current.dpi / 72.0));
    }

    std::unique_ptr<PageSink> m_sink;
    PageGeometry m_current;
    PageGeometry m_next;
    bool m_inDoc = false;
    bool m_inPage = false;
};

namespace {

// Pages collected in memory and written whole when the document ends.
class PdfSink : public PageSink {
public:
    explicit PdfSink(std::string path) : m_path(std::move(path)) {}
    ~PdfSink() override { abort(); }

    bool begin(const DOCINFOA& info) override {
        m_target = info.lpszOutput && *info.lpszOutput ? info.lpszOutput : m_path;
        if (m_target.empty() || !CanWriteFile(m_target))
            return false;
        m_bytes.clear();
        m_surface = cairo_pdf_surface_create_for_stream(&PdfSink::write, this, 612, 792);
        if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
            abort();
            return false;
        }
        if (info.lpszDocName)
            cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE,
                                           CString(info.lpszDocName).ToUtf8().c_str());
        return true;
    }

    cairo_surface_t* beginPage(double widthPt, double heightPt) override {
        if (!m_surface)
            return nullptr;
        cairo_pdf_surface_set_size(m_surface, widthPt, heightPt);
        return m_surface;
    }

    bool endPage() override {
        if (!m_surface)
            return false;
        cairo_surface_show_page(m_surface);
        return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
    }

    bool finish() override {
        if (!m_surface)
            return false;
        cairo_surface_finish(m_surface);
        bool ok = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        ok = ok && WriteFileAtomically(CString(m_target), m_bytes);
        m_bytes.clear();
        return ok;
    }

    void abort() override {
        if (m_surface)
            cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        m_bytes.clear();
    }

private:
    // The whole file is written at the end: a folder that takes no file,
    // or a file that cannot be replaced, fails the job at its start.
    static bool CanWriteFile(const std::string& target) {
        const std::string path = ToFsPath(CString(target));
        if (::access(path.c_str(), F_OK) == 0)
            return ::access(path.c_str(), W_OK) == 0;
        const size_t slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : path.substr(0, slash);
        return ::access(folder.c_str(), W_OK | X_OK) == 0;
    }

    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
        static_cast<PdfSink*>(closure)->m_bytes.append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    }

    std::string m_path;
    std::string m_target;
    std::string m_bytes;
    cairo_surface_t* m_surface = nullptr;
};

PageDevice* pagesOf(HDC handle, std::shared_ptr<DeviceContext>& dc) {
    dc = findDc(handle);
    return dc ? dc->device->pages() : nullptr;
}

} // namespace
} // namespace platform::gdi

using namespace platform::gdi;

PageSink::~PageSink() = default;

HDC CreatePageDC(std::unique_ptr<PageSink> sink, const PageGeometry& geometry) {
    if (!sink || geometry.dpi <= 0 || geometry.widthPt <= 0 || geometry.heightPt <= 0 ||
        geometry.marginPt < 0 ||
        2 * geometry.marginPt >= std::min(geometry.widthPt, geometry.heightPt))
        return nullptr;
    return addDc(std::make_shared<DeviceContext>(
        std::make_unique<PageDevice>(std::move(sink), geometry), false));
}

BOOL SetPageGeometry(HDC handle, const PageGeometry& geometry) {
    std::shared_ptr<DeviceContext> dc;
    PageDevice* pages = pagesOf(handle, dc);
    if (!pages || geometry.dpi <= 0 || geometry.widthPt <= 0 || geometry.heightPt <= 0)
        return FALSE;
    pages->setGeometry(geometry);
    return TRUE;
}

std::unique_ptr<PageSink> CreatePdfSink(const char* path) {
    return std::make_unique<PdfSink>(path ? path : "");
}

HDC CreatePdfDC(const char* path, const PageGeometry& geometry) {
    return CreatePageDC(CreatePdfSink(path), geometry);
}

int StartDoc(HDC handle, const DOCINFOA* info) {
    std::shared_ptr<DeviceContext> dc;
    PageDevice* pages = pagesOf(handle, dc);
    if (!pages || !info)
        return SP_ERROR;
    return pages->startDoc(*info);
}

int StartPage(HDC handle) {
    std::shared_ptr<DeviceContext> dc;
    PageDevice* pages = pagesOf(handle, dc);
    return pages ? pages->startPage(*dc) : SP_ERROR;
}

int EndPage(HDC handle) {
    std::shared_ptr<DeviceContext> dc;
    PageDevice* pages = pagesOf(handle, dc);
    return pages ? pages->endPage() : SP_ERROR;
}

int EndDoc(HDC handle) {
    std::shared_ptr<DeviceContext> dc;
    PageDevice* pages = pagesOf(handle, dc);
    return pages ? pages->endDoc() : SP_ERROR;
}

int AbortDoc(HDC handle) {
    std::shared_ptr<DeviceContext> dc;
    PageDevice* pages = pagesOf(handle, dc);
    return pages ? pages->abortDoc() : SP_ERROR;
}

HDC CreateCairoDC(cairo_t* context, int width, int height) {
    if (!context || width < 0 || height < 0)
        return nullptr;
    return addDc(std::make_shared<DeviceContext>(
        std::make_unique<CairoDevice>(context, width, height), false));
}
