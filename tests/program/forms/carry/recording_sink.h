// A workbook of named sheets held in maps, which records every write the
// carry-forward rules make, in order, as "SHEET!row,col=value".
#pragma once

#include "Ledgerly/forms/CarryForwardRules.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

class RecordingSink : public carry::CarryForwardSink {
public:
    explicit RecordingSink(std::vector<CString> sheets) : names(std::move(sheets)) {}

    int Index(const CString& name) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i].CompareNoCase(name) == 0)
                return static_cast<int>(i) + 1;
        return -1;
    }
    int SheetOf(FORM_TYPE form, int page) const override {
        const CString code = GetFormCodeName(form);
        CString paged;
        paged.Format("%s_%d", code.GetString(), page);
        const int withPage = Index(paged);
        return withPage != -1 ? withPage : (page == 1 ? Index(code) : -1);
    }
    int RefSheet() const override { return Index("Ref"); }
    int SheetNamed(const CString& name) const override { return Index(name); }
    double GetValue(int sheet, int row, int col) const override {
        const auto found = values.find({sheet, row, col});
        return found == values.end() ? 0 : found->second;
    }
    CString GetText(int sheet, int row, int col) const override {
        const auto found = texts.find({sheet, row, col});
        return found == texts.end() ? CString() : found->second;
    }
    bool HasFormula(int sheet, int row, int col) const override {
        return formulas.count({sheet, row, col}) != 0;
    }
    void EnterText(int sheet, int row, int col, const CString& text) override {
        Record(sheet, row, col, "\"" + std::string(text.GetString()) + "\"");
        texts[{sheet, row, col}] = text;
    }
    void EnterAmount(int sheet, int row, int col, double value) override {
        Record(sheet, row, col, Number(value));
        values[{sheet, row, col}] = value;
    }
    bool HasForm(FORM_TYPE form) const override {
        for (FORM_TYPE held : forms)
            if (held == form)
                return true;
        return false;
    }
    void AddForm(FORM_TYPE form) override {
        writes.push_back("add " + std::string(GetFormCodeName(form).GetString()));
        forms.push_back(form);
    }
    void CheckGifiCode(const CString& code, int sheet, int row, int col) override {
        writes.push_back("check " + std::string(code.GetString()) + " at " + Place(sheet, row, col));
    }
    bool FindCarryPair(int sheet, int row, int col, int* targetSheet, int* targetRow,
                       int* targetCol) const override {
        for (const auto& [from, to] : pairs) {
            if (from == std::make_tuple(sheet, row, col)) {
                std::tie(*targetSheet, *targetRow, *targetCol) = to;
                return true;
            }
        }
        return false;
    }
    double TaxYearStart() const override { return taxYearStart; }
    void PostMessageText(const CString& text) override { messages.push_back(text); }

    static std::string Number(double value) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f", value);
        return buffer;
    }
    std::string Place(int sheet, int row, int col) const {
        const std::string name =
            sheet >= 1 && sheet <= static_cast<int>(names.size()) ? names[sheet - 1].GetString() : "?";
        return name + "!" + std::to_string(row) + "," + std::to_string(col);
    }
    void Record(int sheet, int row, int col, const std::string& value) {
        writes.push_back(Place(sheet, row, col) + "=" + value);
    }
    // Carries one stored cell of a sheet named in the list.
    void Carry(const char* sheet, int row, int col, const char* value, int version) {
        carry::StoredCell cell;
        cell.sheetName = sheet;
        cell.sheet = Index(sheet);
        cell.row = row;
        cell.col = col;
        cell.value = value;
        carry::CarryForward(*this, cell, version);
    }

    using Cell = std::tuple<int, int, int>;
    std::vector<CString> names;
    std::map<Cell, double> values;
    std::map<Cell, CString> texts;
    std::map<Cell, bool> formulas;
    std::vector<std::pair<Cell, Cell>> pairs;
    std::vector<FORM_TYPE> forms;
    double taxYearStart = 0;
    std::vector<std::string> writes;
    std::vector<CString> messages;
};
