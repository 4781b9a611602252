// The book's external sheets, external names and add-ins for the parser
// and the writer. Stand-ins until the external-book tables fill them in:
// no prefix resolves, nothing is found and nothing is added.
#include "engine/core/book/book_formula_env.h"

int CWBBookFormulaEnv::ExtSheetForPrefix(const std::string&) { return -1; }
int CWBBookFormulaEnv::FindExtName(int, const std::string&) { return 0; }
bool CWBBookFormulaEnv::AddInName(const std::string&, int*, int*) { return false; }
bool CWBBookFormulaEnv::ExtSheetText(int, CWBExtSheetText*) { return false; }
std::string CWBBookFormulaEnv::ExtNameText(int, int) { return {}; }
