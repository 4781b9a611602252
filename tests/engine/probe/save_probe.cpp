// The engine's side of the saving peer checks (tests/oracle/save_*_peer.py).
//   engine_save_probe save IN OUT TYPE   loads IN, saves it as TYPE under OUT
//   engine_save_probe merged OUT         a book of 1,500 merged areas, type 11
// Prints the load's and the save's error codes; exits 1 when either fails.
#include "engine/GRX.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/table.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int Save(CWBBook& book, const char* path, int type) {
    const WBError error = book.SaveFile(nullptr, nullptr, path, type);
    std::cout << "save " << error << "\n";
    return error == WBERR_NONE ? 0 : 1;
}

int SaveLoaded(const char* in, const char* out, int type) {
    auto* book = new CWBBook;
    book->AddRef();
    book->Reset(0);
    int loadedType = -1;
    const WBError error = book->ReadFile(in, &loadedType);
    std::cout << "load " << error << " type " << loadedType << "\n";
    const int result = error == WBERR_NONE ? Save(*book, out, type) : 1;
    book->Release(0);
    return result;
}

int SaveMerged(const char* out) {
    auto* book = new CWBBook;
    book->AddRef();
    book->Reset(0);
    book->InitDefaults();
    CWBSheet& sheet = *book->GetSheet(0);
    CWBTable& areas = sheet.MergedAreas();
    for (LONG i = 0; i < 1'500; ++i) {
        sheet.CreateCell(i * 2, 1)->Value().SetNumber(static_cast<double>(i));
        areas.Put(areas.AppendSlot(), new CWBMergedArea({i * 2, 1, i * 2 + 1, 3}));
    }
    const int result = Save(*book, out, CWBBook::kFileTypeExcel97);
    book->Release(0);
    return result;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    if (!GRXLibraryAttach()) return 3;
    const std::string mode = argv[1];
    int result = 2;
    if (mode == "save" && argc == 5) result = SaveLoaded(argv[2], argv[3], std::atoi(argv[4]));
    else if (mode == "merged" && argc == 3) result = SaveMerged(argv[2]);
    GRXLibraryDetach();
    return result;
}
