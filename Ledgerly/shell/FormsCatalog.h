// The rules of the Add Forms dialog without its window: the catalogues and
// their order, the keyword search, the filing notes of forms filed apart
// from the T2, the Ontario annual-return message and the keyword's rest
// timer.
#pragma once

#include "Ledgerly/forms/FormCodes.h"
#include "platform/cstring.h"

#include <vector>

namespace forms_catalog {

// The catalogue buttons, 1235 "A&ll Forms" to 1240 "Alberta A&T1"; the
// dialog's catalogue index is the button less kAllForms.
inline constexpr int kAllForms = 1235;
inline constexpr int kFederalForms = 1236;
inline constexpr int kProvincialForms = 1237;
inline constexpr int kGifiForms = 1238;
inline constexpr int kOtherForms = 1239;
inline constexpr int kAlbertaAT1 = 1240;

// The forms 26 to 307 (not the folder 239) that have a code name, that the
// catalogue offers and that pass the button's test, sorted by CompareForms.
std::vector<FORM_TYPE> FillCatalogue(int button);

// The list's order: the T2 first, then by category, then by the number in
// the code name (a few forms have a number key of their own), a form with
// a number before one without; otherwise by code name without regard to
// case. Negative, zero or positive.
int CompareForms(FORM_TYPE a, FORM_TYPE b);
// The number key of the order.
int FormNumberKey(FORM_TYPE form);

// The forms 0 to 307 the catalogue offers, of the catalogue index's kind
// (indexes 0 and 5: all), whose "title subtitle" in lower case holds the
// keyword (at its start with matchFromStart); a title "sNNN..." is also
// read as "scheduleNNN...", at its start only, with the keyword as typed
// and, when what follows its first blank is a number, without blanks. In
// walking order. An empty keyword gives the "A&ll Forms" catalogue.
std::vector<FORM_TYPE> SearchForms(const CString& keyword, int catalogueIndex,
                                   bool matchFromStart);

// The note of a form filed apart from the T2; "" for the others.
CString GetFilingNote(FORM_TYPE form);

// The keyword ends in "546" or "548" not preceded by a digit.
bool NamesOntarioAnnualReturn(const CString& keyword);
// The message about the Ontario annual return, with the registry's address
// and the telephone and TTY numbers of the settings.
CString OntarioAnnualReturnMessage();

// The caption: "Forms - " and the application title.
CString Caption();

// The keyword's rest timer: the search runs on the first tick at which
// the keyword is as the tick before read it, so it has rested for a whole
// tick (the first tick compares with the keyword of the last search).
class KeywordRest {
public:
    // The keyword changed: TRUE when the timer must be started.
    bool OnChange(const CString& keyword);
    // A tick: TRUE when the search runs now (the timer then stops).
    bool OnTick(const CString& keyword);
    bool Running() const { return m_running; }

private:
    bool m_running = false;
    CString m_last;
};

// The forms Add takes: the selected rows' forms in list order; without a
// selection the only row's form; nothing otherwise (the dialog stays).
std::vector<FORM_TYPE> ChooseForms(const std::vector<FORM_TYPE>& rows,
                                   const std::vector<int>& selected);

} // namespace forms_catalog
