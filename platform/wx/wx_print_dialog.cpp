// The print dialog of the wx responder: GTK's print dialog, used directly
// so that it can show the caller's own choices (a tab of its own) and
// buttons; its answer is turned into a printer name and a DEVMODE.
#include "platform/wx/wx_responder.h"

#include "platform/paths.h"
#include "platform/printing.h"
#include "platform/wx/wx_backend.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr gint kFirstButtonResponse = 1000;

PrintDialogTestHook& TestHook() {
    static PrintDialogTestHook hook;
    return hook;
}

// GTK marks mnemonics with "_" where Windows texts use "&" ("&&" is "&").
std::string Mnemonic(const CString& label) {
    const std::string text = label.ToUtf8();
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') {
            out += '&';
            ++i;
        } else if (text[i] == '&') {
            out += '_';
        } else if (text[i] == '_') {
            out += "__";
        } else {
            out += text[i];
        }
    }
    return out;
}

// GTK's paper of that size (within a point), else one of its own.
GtkPaperSize* PaperOf(const PageGeometry& page) {
    const double width = std::min(page.widthPt, page.heightPt);
    const double height = std::max(page.widthPt, page.heightPt);
    GList* papers = gtk_paper_size_get_paper_sizes(FALSE);
    GtkPaperSize* found = nullptr;
    for (GList* p = papers; p != nullptr; p = p->next) {
        auto* paper = static_cast<GtkPaperSize*>(p->data);
        if (found == nullptr &&
            std::fabs(gtk_paper_size_get_width(paper, GTK_UNIT_POINTS) - width) < 1 &&
            std::fabs(gtk_paper_size_get_height(paper, GTK_UNIT_POINTS) - height) < 1)
            found = gtk_paper_size_copy(paper);
    }
    g_list_free_full(papers, reinterpret_cast<GDestroyNotify>(gtk_paper_size_free));
    return found != nullptr
               ? found
               : gtk_paper_size_new_custom("custom", "Custom", width, height, GTK_UNIT_POINTS);
}

void SetPaper(DEVMODEA& settings, GtkPageSetup* setup) {
    GtkPaperSize* paper = gtk_page_setup_get_paper_size(setup);
    const double width = gtk_paper_size_get_width(paper, GTK_UNIT_POINTS);
    const double height = gtk_paper_size_get_height(paper, GTK_UNIT_POINTS);
    settings.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
    settings.dmPaperSize = PaperCodeFor(width, height);
    settings.dmPaperWidth = static_cast<short>(std::lround(width / 72 * 254));
    settings.dmPaperLength = static_cast<short>(std::lround(height / 72 * 254));
}

// The file GTK's own file printer was told to write, or "".
CString OutputFileOf(GtkPrintSettings* gtk) {
    const gchar* uri = gtk ? gtk_print_settings_get(gtk, GTK_PRINT_SETTINGS_OUTPUT_URI) : nullptr;
    gchar* path = uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
    CString file = path ? FromFsPath(path) : CString();
    g_free(path);
    return file;
}

bool IsListedPrinter(const CString& name) {
    for (const PrinterInfo& p : EnumeratePrinters())
        if (p.name == name)
            return true;
    return false;
}

GtkPrintSettings* SettingsFor(const PrinterChoiceRequest& request) {
    const DEVMODEA& in = request.settings;
    GtkPrintSettings* gtk = gtk_print_settings_new();
    if (request.printer != kFilePrinterName)
        gtk_print_settings_set_printer(gtk, request.printer.ToUtf8().c_str());
    gtk_print_settings_set_n_copies(gtk, std::max<short>(1, in.dmCopies));
    gtk_print_settings_set_collate(gtk, in.dmCollate == DMCOLLATE_TRUE);
    gtk_print_settings_set_use_color(gtk, in.dmColor != DMCOLOR_MONOCHROME);
    gtk_print_settings_set_print_pages(gtk, GTK_PRINT_PAGES_ALL);
    if (request.pageRange && request.fromPage >= 1 && request.toPage >= request.fromPage) {
        GtkPageRange range{request.fromPage - 1, request.toPage - 1};
        gtk_print_settings_set_page_ranges(gtk, &range, 1);
    }
    return gtk;
}

GtkPageSetup* PageSetupFor(const DEVMODEA& in) {
    const PageGeometry page = GeometryFromDevMode(in);
    GtkPageSetup* setup = gtk_page_setup_new();
    GtkPaperSize* paper = PaperOf(page);
    gtk_page_setup_set_paper_size(setup, paper);
    gtk_paper_size_free(paper);
    gtk_page_setup_set_orientation(setup, page.landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                         : GTK_PAGE_ORIENTATION_PORTRAIT);
    return setup;
}

// The caller's choices as radio buttons on a tab of their own.
std::vector<GtkWidget*> AddChoices(GtkPrintUnixDialog* dialog,
                                   const PrinterChoiceRequest& request) {
    std::vector<GtkWidget*> radios;
    if (request.choices.empty())
        return radios;
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    gtk_container_set_border_width(GTK_CONTAINER(box), 12);
    for (const CString& label : request.choices) {
        GtkWidget* radio = gtk_radio_button_new_with_mnemonic_from_widget(
            radios.empty() ? nullptr : GTK_RADIO_BUTTON(radios.front()), Mnemonic(label).c_str());
        gtk_box_pack_start(GTK_BOX(box), radio, FALSE, FALSE, 0);
        radios.push_back(radio);
    }
    if (request.choice >= 0 && request.choice < static_cast<int>(radios.size()))
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(radios[static_cast<size_t>(request.choice)]),
                                     TRUE);
    gtk_widget_show_all(box);
    gtk_print_unix_dialog_add_custom_tab(dialog, box, gtk_label_new("Print what"));
    return radios;
}

void ReadAnswer(GtkPrintUnixDialog* dialog, const PrinterChoiceRequest& request,
                PrinterChoice& choice) {
    GtkPrintSettings* answer = gtk_print_unix_dialog_get_settings(dialog);
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
    choice.settings = request.settings;
    DEVMODEA& dm = choice.settings;
    choice.printer = printer ? CString::FromUtf8(gtk_printer_get_name(printer)) : CString();
    CString file = OutputFileOf(answer);
    // GTK's file printer stands for the platform's, which writes the file whole.
    if (choice.printer.IsEmpty() || (printer && gtk_printer_is_virtual(printer)) ||
        (!file.IsEmpty() && !IsListedPrinter(choice.printer))) {
        choice.printer = kFilePrinterName;
        choice.output = file;
    }
    GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(dialog);
    dm.dmFields |= DM_ORIENTATION | DM_COPIES | DM_COLLATE | DM_COLOR;
    dm.dmOrientation = gtk_page_setup_get_orientation(setup) == GTK_PAGE_ORIENTATION_LANDSCAPE
                           ? DMORIENT_LANDSCAPE
                           : DMORIENT_PORTRAIT;
    dm.dmCopies = static_cast<short>(std::max(1, gtk_print_settings_get_n_copies(answer)));
    dm.dmCollate = gtk_print_settings_get_collate(answer) ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
    dm.dmColor = gtk_print_settings_get_use_color(answer) ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    SetPaper(dm, setup);
    choice.pageRange = false;
    if (gtk_print_settings_get_print_pages(answer) == GTK_PRINT_PAGES_RANGES) {
        gint count = 0;
        GtkPageRange* ranges = gtk_print_settings_get_page_ranges(answer, &count);
        if (count > 0) {
            choice.pageRange = true;
            choice.fromPage = ranges[0].start + 1;
            choice.toPage = ranges[count - 1].end + 1;
        }
        g_free(ranges);
    }
    g_object_unref(answer);
}

} // namespace

void SetPrintDialogTestHook(PrintDialogTestHook hook) {
    TestHook() = std::move(hook);
}

bool WxResponder::ChoosePrinter(const PrinterChoiceRequest& request, PrinterChoice& choice) {
    wxWindow* owner = request.owner ? WxWindowOf(request.owner) : nullptr;
    wxWindow* top = owner ? wxGetTopLevelParent(owner) : nullptr;
    GtkWindow* parent = top ? GTK_WINDOW(top->GetHandle()) : nullptr;
    GtkWidget* widget = gtk_print_unix_dialog_new(nullptr, parent);
    auto* dialog = GTK_PRINT_UNIX_DIALOG(widget);
    GtkPrintSettings* settings = SettingsFor(request);
    gtk_print_unix_dialog_set_settings(dialog, settings);
    g_object_unref(settings);
    GtkPageSetup* setup = PageSetupFor(request.settings);
    gtk_print_unix_dialog_set_page_setup(dialog, setup);
    g_object_unref(setup);
    gtk_print_unix_dialog_set_embed_page_setup(dialog, TRUE);
    gtk_print_unix_dialog_set_manual_capabilities(
        dialog, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_COPIES |
                                                  GTK_PRINT_CAPABILITY_COLLATE |
                                                  GTK_PRINT_CAPABILITY_GENERATE_PDF));
    const std::vector<GtkWidget*> radios = AddChoices(dialog, request);
    for (size_t i = 0; i < request.buttons.size(); ++i)
        gtk_dialog_add_button(GTK_DIALOG(dialog), Mnemonic(request.buttons[i]).c_str(),
                              kFirstButtonResponse + static_cast<gint>(i));

    gint response = GTK_RESPONSE_CANCEL;
    if (TestHook()) {
        gtk_widget_show(widget);
        response = TestHook()(dialog);
    } else {
        response = gtk_dialog_run(GTK_DIALOG(dialog));
    }
    const bool chosen =
        response == GTK_RESPONSE_OK ||
        (response >= kFirstButtonResponse &&
         response < kFirstButtonResponse + static_cast<gint>(request.buttons.size()));
    if (chosen) {
        ReadAnswer(dialog, request, choice);
        choice.choice = -1;
        for (size_t i = 0; i < radios.size(); ++i)
            if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(radios[i])))
                choice.choice = static_cast<int>(i);
        choice.button = response >= kFirstButtonResponse ? response - kFirstButtonResponse : -1;
    }
    gtk_widget_destroy(widget);
    return chosen;
}
