// The template compiler as the tests drive it: the engine started once for
// the program (tpl_engine_environment.cpp), a source folder of its own in the test folder (the
// shipped styles.tpl and the test forms list of data/tpl_src: S50 one page, S8 two pages, T2 two
// pages, S100 four-digit lines, the flagged S5 (two pages) and S7, and S53 without a template), and
// the compiled book read back the way the program's loader reads a template file.
#pragma once

#include "tools/tplc/template_compiler.h"
#include "tools/tplc/tpl_file.h"

#include "engine/core/book/book.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace template_test {

class SourceFolder {
public:
    SourceFolder();
    ~SourceFolder();
    SourceFolder(const SourceFolder&) = delete;
    SourceFolder& operator=(const SourceFolder&) = delete;

    // Writes a file relative to the folder (UTF-8 text).
    void Write(const std::string& path, const std::string& text) const;
    std::string Path(const std::string& path) const { return m_root + "/" + path; }
    const std::string& Root() const { return m_root; }

private:
    std::string m_root;
};

struct Compiled {
    tpl::BookRef book;
    tpl::Diagnostics diag;
};

// Compiles a source held in the folder under `path`, knowing the facts
// when they are given.
Compiled CompileFile(const SourceFolder& folder, const std::string& path,
                     const tpl::FactTable* facts = nullptr);
// Writes the text under `path`, then compiles it.
Compiled CompileText(const SourceFolder& folder, const std::string& path, const std::string& text,
                     const tpl::FactTable* facts = nullptr);
// The book as the program sees it: encoded, fillers removed, read in mode 1.
tpl::BookRef LoadedCopy(CWBBook& book);

// "tpl 1 / form CODE / include styles / page 1" and the body.
std::string OnePageSource(const std::string& form, const std::string& body);

// A cell's format by 1-based row and column, as the sources write them.
const CWBCellFormat& FormatAt(CWBBook& book, int sheet, int row, int col);

} // namespace template_test
