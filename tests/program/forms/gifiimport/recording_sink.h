// A target form of memory for the GIFI import's planner: cells by page,
// row and column, the pages the "template" has, and every write and code
// check in order. The planner's tests and the fuzz target use it.
#pragma once

#include "Ledgerly/forms/GifiImportPlan.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class RecordingSink : public GifiImportSink {
public:
    struct Cell {
        std::string text;  // what was entered, as the entry's text
        double value = 0;  // its number (0 for a text)
    };
    struct Write {
        int page, row, col;
        char kind; // 'T' text, 'A' amount, 'W' whole number, 'C' code check
        std::string text;
    };
    using Key = std::tuple<int, int, int>;

    explicit RecordingSink(std::set<int> pages = {1, 2, 3, 4, 5, 6, 7, 8}) : m_pages(pages) {}

    bool HasPage(int page) const override { return m_pages.count(page) != 0; }
    CString GetCellText(int page, int row, int col) const override {
        const auto it = cells.find({page, row, col});
        return it == cells.end() ? CString() : CString(it->second.text.c_str());
    }
    double GetCellValue(int page, int row, int col) const override {
        const auto it = cells.find({page, row, col});
        return it == cells.end() ? 0 : it->second.value;
    }
    void EnterText(int page, int row, int col, const CString& text) override {
        Record(page, row, col, 'T', std::string(text), 0);
    }
    void EnterAmount(int page, int row, int col, double value) override {
        CString text;
        text.Format("%.2f", value);
        Record(page, row, col, 'A', std::string(text), value);
    }
    void EnterWhole(int page, int row, int col, std::int64_t value) override {
        Record(page, row, col, 'W', std::to_string(value), double(value));
    }
    void CheckCode(int page, int row, int col, const CString& code) override {
        writes.push_back({page, row, col, 'C', std::string(code)});
    }

    // The entry of a cell, "" when none.
    std::string At(int page, int row, int col) const {
        const auto it = cells.find({page, row, col});
        return it == cells.end() ? std::string() : it->second.text;
    }
    // A description typed into a cell, as a user's row would hold one.
    void Put(int page, int row, int col, const std::string& text, double value = 0) {
        cells[{page, row, col}] = {text, value};
    }

    std::map<Key, Cell> cells;
    std::vector<Write> writes;

private:
    void Record(int page, int row, int col, char kind, const std::string& text, double value) {
        cells[{page, row, col}] = {text, value};
        writes.push_back({page, row, col, kind, text});
    }
    std::set<int> m_pages;
};
