// The checker's own model of a return: templates loaded as the program's
// loader loads them, and forms added to "main" the way the program adds a
// form's sheets (every page's used block copied across books, the formulas
// that show "[]" set again without it, the row items of the "R" column set,
// S101 from pages 1 to 3 of the S100 template with L9 set to 1), then one
// recalculation.
#pragma once

#include "tools/tplc/tpl_engine.h"

#include <string>
#include <vector>

class CWBBook;
class CWBSheet;

namespace template_check {

// Reads a template file: the filler bytes removed with the loader's shared
// function, then the engine's reader in mode 1, which must answer 0.
bool LoadTemplate(const std::string& path, tpl::BookRef* book, std::string* error);

// The forms whose pages come from another form's template.
inline constexpr const char* kS101 = "S101";
inline constexpr const char* kS100 = "S100";
inline constexpr int kS101Pages = 3;

class ReturnModel {
public:
    // Starts from a loaded "main".
    explicit ReturnModel(tpl::BookRef main) : m_book(std::move(main)) {}

    // Adds a form from its template: `code` names the return's sheets
    // (CODE, or CODE_1 ... when the template has more than one page), `form`
    // is the template's own form (S100 for S101). False with the reason when
    // a page's sheet is missing or the engine refuses a copy; what the
    // program would report (a formula of the R column it cannot set) goes to
    // *problems.
    bool AddForm(const std::string& code, const std::string& templateForm, CWBBook& tpl,
                 std::vector<std::string>* problems, std::string* error);
    // Recalculates the whole return.
    void Recalculate();

    CWBBook& Book() { return *m_book; }
    // The formula texts the copies showed before re-targeting, by
    // "SHEET!CELL", so a test can see what the copy between books did.
    const std::vector<std::pair<std::string, std::string>>& Retargeted() const {
        return m_retargeted;
    }

private:
    bool CopyPage(CWBSheet& target, CWBSheet& source, std::string* error);
    void ApplyRowItems(CWBSheet& sheet, std::vector<std::string>* problems);
    void Retarget(CWBSheet& sheet, const std::string& code, const std::string& templateForm,
                  std::vector<std::string>* problems);

    tpl::BookRef m_book;
    std::vector<std::pair<std::string, std::string>> m_retargeted;
};

} // namespace template_check
