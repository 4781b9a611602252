#include "platform/wx/gtk_printers.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <cairo-pdf.h>
#include <cairo-ps.h>

#include <algorithm>

namespace platform_wx {

namespace {

struct GObjectRef {
    explicit GObjectRef(gpointer object = nullptr) : object(object) {}
    ~GObjectRef() {
        if (object)
            g_object_unref(object);
    }
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;
    gpointer object;
};

// Every printer GTK knows, each referenced; the caller unrefs them. GTK asks
// its print backends each time (half a second without a print server), so
// the list is kept for a few seconds: one print dialog asks several times.
std::vector<GtkPrinter*> AllPrinters() {
    static std::vector<GtkPrinter*> cached;
    static gint64 cachedAt = 0;
    constexpr gint64 kKeepMicroseconds = 10 * G_USEC_PER_SEC;
    gint64 now = g_get_monotonic_time();
    if (cachedAt == 0 || now - cachedAt > kKeepMicroseconds) {
        for (GtkPrinter* printer : cached)
            g_object_unref(printer);
        cached.clear();
        gtk_enumerate_printers(
            [](GtkPrinter* printer, gpointer data) -> gboolean {
                static_cast<std::vector<GtkPrinter*>*>(data)->push_back(
                    GTK_PRINTER(g_object_ref(printer)));
                return FALSE;
            },
            &cached, nullptr, TRUE);
        cachedAt = g_get_monotonic_time();
    }
    std::vector<GtkPrinter*> printers;
    for (GtkPrinter* printer : cached)
        printers.push_back(GTK_PRINTER(g_object_ref(printer)));
    return printers;
}

GtkPrinter* FindPrinter(const CString& name) {
    GtkPrinter* found = nullptr;
    for (GtkPrinter* printer : AllPrinters()) {
        if (!found && name.ToUtf8() == gtk_printer_get_name(printer))
            found = printer;
        else
            g_object_unref(printer);
    }
    return found;
}

// The paper and orientation of a DEVMODE as a GTK page setup.
GtkPageSetup* PageSetupFor(const DEVMODEA& settings) {
    PageGeometry g = GeometryFromDevMode(settings);
    GtkPageSetup* setup = gtk_page_setup_new();
    const PaperSize* paper = PaperSizeOf(PaperCodeFor(g.widthPt, g.heightPt));
    GtkPaperSize* size = nullptr;
    if (paper && paper->code == DMPAPER_A4)
        size = gtk_paper_size_new(GTK_PAPER_NAME_A4);
    else if (paper && paper->code == DMPAPER_LETTER)
        size = gtk_paper_size_new(GTK_PAPER_NAME_LETTER);
    else if (paper && paper->code == DMPAPER_LEGAL)
        size = gtk_paper_size_new(GTK_PAPER_NAME_LEGAL);
    else
        size = gtk_paper_size_new_custom("harbinlow", paper ? paper->name : "Custom", g.widthPt,
                                         g.heightPt, GTK_UNIT_POINTS);
    gtk_page_setup_set_paper_size_and_default_margins(setup, size);
    gtk_paper_size_free(size);
    gtk_page_setup_set_orientation(setup, g.landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                      : GTK_PAGE_ORIENTATION_PORTRAIT);
    return setup;
}

GtkPrintSettings* PrintSettingsFor(const CString& printer, const DEVMODEA& settings) {
    GtkPrintSettings* gtk = gtk_print_settings_new();
    gtk_print_settings_set_printer(gtk, printer.ToUtf8().c_str());
    if (settings.dmFields & DM_COPIES)
        gtk_print_settings_set_n_copies(gtk, std::max<short>(1, settings.dmCopies));
    if (settings.dmFields & DM_COLLATE)
        gtk_print_settings_set_collate(gtk, settings.dmCollate == DMCOLLATE_TRUE);
    if (settings.dmFields & DM_COLOR)
        gtk_print_settings_set_use_color(gtk, settings.dmColor != DMCOLOR_MONOCHROME);
    if (settings.dmFields & DM_DUPLEX)
        gtk_print_settings_set_duplex(
            gtk, settings.dmDuplex == DMDUP_VERTICAL     ? GTK_PRINT_DUPLEX_VERTICAL
                 : settings.dmDuplex == DMDUP_HORIZONTAL ? GTK_PRINT_DUPLEX_HORIZONTAL
                                                         : GTK_PRINT_DUPLEX_SIMPLEX);
    int dpi = GeometryFromDevMode(settings).dpi;
    gtk_print_settings_set_resolution(gtk, dpi);
    gtk_print_settings_set_orientation(gtk, GeometryFromDevMode(settings).landscape
                                                ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                : GTK_PAGE_ORIENTATION_PORTRAIT);
    return gtk;
}

// One GTK print job per document.
class GtkJobSink : public PageSink {
public:
    GtkJobSink(GtkPrinter* printer, CString name, const DEVMODEA& settings)
        : m_printer(printer), m_name(std::move(name)), m_settings(settings) {}
    ~GtkJobSink() override {
        abort();
        g_object_unref(m_printer);
    }

    bool begin(const DOCINFOA& info) override {
        abort();
        GObjectRef settings(PrintSettingsFor(m_name, m_settings));
        GObjectRef setup(PageSetupFor(m_settings));
        if (info.lpszOutput && *info.lpszOutput) {
            // Printers that write files take the file as a URI.
            gchar* uri =
                g_filename_to_uri(CString(info.lpszOutput).ToUtf8().c_str(), nullptr, nullptr);
            if (!uri)
                return false;
            gtk_print_settings_set(GTK_PRINT_SETTINGS(settings.object),
                                   GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
            gtk_print_settings_set(GTK_PRINT_SETTINGS(settings.object),
                                   GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
            g_free(uri);
        }
        std::string title = CString(info.lpszDocName ? info.lpszDocName : "").ToUtf8();
        m_job = gtk_print_job_new(title.c_str(), m_printer, GTK_PRINT_SETTINGS(settings.object),
                                  GTK_PAGE_SETUP(setup.object));
        GError* error = nullptr;
        m_surface = gtk_print_job_get_surface(m_job, &error);
        if (!m_surface) {
            if (error)
                g_error_free(error);
            abort();
            return false;
        }
        return true;
    }

    cairo_surface_t* beginPage(double widthPt, double heightPt) override {
        if (!m_surface)
            return nullptr;
        if (cairo_surface_get_type(m_surface) == CAIRO_SURFACE_TYPE_PDF)
            cairo_pdf_surface_set_size(m_surface, widthPt, heightPt);
        else if (cairo_surface_get_type(m_surface) == CAIRO_SURFACE_TYPE_PS)
            cairo_ps_surface_set_size(m_surface, widthPt, heightPt);
        return m_surface;
    }

    bool endPage() override {
        if (!m_surface)
            return false;
        cairo_surface_show_page(m_surface);
        return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
    }

    bool finish() override {
        if (!m_job)
            return false;
        cairo_surface_finish(m_surface);
        bool ok = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
        if (ok) {
            // The spooled job goes to the printer; EndDoc returns when GTK
            // has handed it over.
            struct Sent {
                bool done = false;
                bool ok = false;
            } sent;
            gtk_print_job_send(
                m_job,
                [](GtkPrintJob*, gpointer data, const GError* error) {
                    auto* s = static_cast<Sent*>(data);
                    s->ok = error == nullptr;
                    s->done = true;
                },
                &sent, nullptr);
            while (!sent.done)
                g_main_context_iteration(nullptr, TRUE);
            ok = sent.ok;
        }
        m_surface = nullptr; // the job owns it
        g_object_unref(m_job);
        m_job = nullptr;
        return ok;
    }

    void abort() override {
        // An unsent job's spool file was never linked into a folder.
        m_surface = nullptr;
        if (m_job)
            g_object_unref(m_job);
        m_job = nullptr;
    }

private:
    GtkPrinter* m_printer;
    CString m_name;
    DEVMODEA m_settings;
    GtkPrintJob* m_job = nullptr;
    cairo_surface_t* m_surface = nullptr;
};

} // namespace

std::vector<PrinterInfo> GtkPrinterProvider::Printers() {
    std::vector<PrinterInfo> list;
    for (GtkPrinter* printer : AllPrinters()) {
        if (!gtk_printer_is_virtual(printer))
            list.push_back(PrinterInfo{CString::FromUtf8(gtk_printer_get_name(printer)),
                                       CString::FromUtf8(gtk_printer_get_name(printer)),
                                       gtk_printer_is_default(printer) != FALSE});
        g_object_unref(printer);
    }
    return list;
}

std::unique_ptr<PageSink> GtkPrinterProvider::OpenPrinter(const CString& name,
                                                          const DEVMODEA& settings) {
    GtkPrinter* printer = FindPrinter(name);
    if (!printer)
        return nullptr;
    return std::make_unique<GtkJobSink>(printer, name, settings);
}

double GtkPrinterProvider::MarginPt(const CString& name, const DEVMODEA&) {
    GObjectRef printer(FindPrinter(name));
    double top = 0, bottom = 0, left = 0, right = 0;
    if (!printer.object ||
        !gtk_printer_get_hard_margins(GTK_PRINTER(printer.object), &top, &bottom, &left, &right))
        return 0;
    return std::max({top, bottom, left, right});
}

} // namespace platform_wx
