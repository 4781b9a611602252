// The client list: the per-user file "t2clients.dat" in the maker's folder,
// an INI-style file whose section "clients" holds, for each business name,
// the signing officer ("Sign Name"), a 0x01 byte and the telephone (";"
// for none), and whose section "info" holds the user's note per client. A
// deleted client keeps its keys with empty values.
//
// ClientsListCore is the Clients List dialog's rules without its window:
// the rows read from the file (sorted by name), the note that follows the
// selection, and what Copy, Delete, Export and OK do. Files are read and
// written through the platform's profile functions; the export is written
// whole or not at all.
#pragma once

#include "platform/cstring.h"

#include <vector>

struct ClientEntry {
    CString name;
    CString signName;
    CString telephone;
    CString note;
};

// GetAppDataFolder()/BRIMWELL/t2clients.dat (the folder is not made here).
CString ClientsFilePath();

// The comma-separated text of the rows: five quoted fields each (name, sign
// name with every CR LF and blank made one blank, telephone, an empty field,
// note), every double quote doubled, CR LF after each row.
CString ClientsCsvText(const std::vector<ClientEntry>& rows);

class ClientsListCore {
public:
    // At most this many characters of a note are read back.
    static constexpr int kNoteLength = 511;

    explicit ClientsListCore(CString filePath) : m_path(std::move(filePath)) {}

    // Reads the file: a missing file gives an empty list silently, one that
    // cannot be opened says string 217 with its path. Rows are sorted by
    // name without regard to case.
    void Load();
    const std::vector<ClientEntry>& Rows() const { return m_rows; }
    const CString& FilePath() const { return m_path; }

    // The note edit: a row that loses the selection takes the edit's text
    // when the edit was changed; a row that gains it gives its note.
    void RowLostSelection(int row, const CString& editText, bool editModified);
    CString RowGainedSelection(int row) const;

    // OK: the edit's text goes to the last selected row when changed, then
    // every row's note is written.
    void SaveNotes(int lastSelected, const CString& editText, bool editModified);
    // The text "Cop&y" puts on the clipboard for the selected rows (first to
    // last); 371 when none is selected (the result is then "").
    CString CopyText(const std::vector<int>& selected) const;
    // Empties the selected clients' values in both sections and removes
    // their rows; 371 when none is selected.
    bool Delete(const std::vector<int>& selected);
    // ClientsCsvText of every row.
    CString ExportText() const { return ClientsCsvText(m_rows); }
    // Writes ExportText to the path; 217 with the path when it cannot.
    bool Export(const CString& path) const;

private:
    bool IsRow(int row) const { return row >= 0 && row < static_cast<int>(m_rows.size()); }

    CString m_path;
    std::vector<ClientEntry> m_rows;
};
