// Runs the barcode exports for the peer scripts:
//   barcode_probe ps OUT.ps [INDEX COUNT FILEID]   text on standard input
//   barcode_probe bmp IN.ps OUT.bmp
//   barcode_probe emf IN.bmp OUT.emf
// Prints the export's result; message boxes go to the standard error.
#include "Sundry/Sundry.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

using namespace sundry;

namespace {

std::string ReadAll(std::istream& in) {
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    std::string command = argv[1];
    CString out(argc > 3 ? argv[3] : argv[2]);
    int result = -1;
    if (command == "ps") {
        std::string text = ReadAll(std::cin);
        CString ps(argv[2]);
        CString body(text.data(), static_cast<int>(text.size()));
        result = argc >= 6 ? CreateMacroPDF417Barcode(body, std::atoi(argv[3]), std::atoi(argv[4]),
                                                      argv[5], ps)
                           : CreatePDF417Barcode(body, ps);
    } else if (command == "bmp" && argc == 4) {
        std::ifstream in(argv[2], std::ios::binary);
        std::string ps = ReadAll(in);
        result = CreateBarcodeImage(CString(ps.data(), static_cast<int>(ps.size())), out);
    } else if (command == "emf" && argc == 4) {
        result = ConverBmp2Emf(argv[2], out);
    } else {
        return 2;
    }
    std::printf("%d\n", result);
    return 0;
}
