// The rules of the "Sort GIFI Code" dialog without a toolkit: which forms
// it lists, what it preselects, and what choosing and "&Sort" do. The
// dialog (SortGIFICodeDlg.h) shows them; tests drive them on a fake return.
#pragma once

#include "Sundry/FormKinds.h"
#include "platform/cstring.h"

#include <vector>

// What the dialog asks of its return.
class SortGifiCodeHost {
public:
    virtual ~SortGifiCodeHost() = default;
    // The return's forms in the forms tree's sorted order.
    virtual std::vector<sundry::FORM_TYPE> GetSortedFormList() const = 0;
    // A form's title as the return shows it.
    virtual CString GetFormDisplayTitle(sundry::FORM_TYPE form) const = 0;
    // The tree's form and page.
    virtual sundry::FORM_TYPE GetSelectedFormId(int* page) const = 0;
    // Shows a form page (the forms tree's GoToForm).
    virtual void GoToForm(sundry::FORM_TYPE form, int page) = 0;
    // Sorts a page's lines (the child frame's SortGifiRows).
    virtual void SortGifiRows(sundry::FORM_TYPE form, int page) = 0;
};

class SortGifiCodeChoices {
public:
    struct Entry {
        sundry::FORM_TYPE form;
        CString title;
    };
    static constexpr int kPages = 3;

    explicit SortGifiCodeChoices(SortGifiCodeHost& host) : m_host(host) {}

    // Lists S100, S101 and every S125 copy of the return; the tree's form
    // is selected with its page when it is listed.
    void Load();
    const std::vector<Entry>& Entries() const { return m_entries; }
    // The listed form chosen (-1 none) and the page choice (0 to 2).
    int Selected() const { return m_selected; }
    int PageChoice() const { return m_page; }
    // The controls read: the listed form (-1 none) and the page choice.
    void Select(int selected, int pageChoice);
    // A form or page chosen: read, and that page shown.
    void Choose(int selected, int pageChoice);
    // "&Sort": the chosen page sorted, or the message without a form.
    void Sort();

    static const char* const kNoFormMessage;

private:
    SortGifiCodeHost& m_host;
    std::vector<Entry> m_entries;
    int m_selected = -1;
    int m_page = 0;
};
