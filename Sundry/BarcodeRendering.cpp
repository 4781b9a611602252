#include "Sundry/BarcodeRendering.h"

#include "Sundry/Files.h"
#include "Sundry/internal/BarcodeOutput.h"
#include "Sundry/internal/BmpImage.h"
#include "Sundry/internal/EmfFile.h"
#include "Sundry/internal/GhostscriptRenderer.h"
#include "platform/dynlib.h"
#include "platform/paths.h"
#include "platform/responder.h"

#include <fstream>
#include <iterator>

namespace sundry {

bool CanLoadGhostscript() {
    HMODULE module = LoadLibrary(internal::GhostscriptSoname());
    if (!module)
        return false;
    FreeLibrary(module);
    return true;
}

using namespace sundry::internal;

int CreateBarcodeImage(CString postScript, CString& bmp) {
    CGdiPlusGuard guard;
    CDisplaySink sink(CDisplaySink::kTrim);
    CGsArguments args;
    args.deviceType = 0;
    args.displayFormat = CDisplaySink::kDisplayFormat;
    args.displayHandle = &sink;
    CGsInstance gs(args);
    if (!gs.IsLoaded()) {
        AfxMessageBox("Could not load the script dll. Make sure it is installed on your system.");
        return 0;
    }
    if (!gs.IsReady()) {
        AfxMessageBox("Failed to intialize API.");
        return 0;
    }
    bool fresh = bmp.IsEmpty();
    if (fresh && MakeTempFilename(bmp, "bmp") != 0)
        return 0;
    gs.Run(postScript.GetString(), postScript.GetLength());
    // A failed run or save is not reported: the file is then missing.
    if (std::unique_ptr<RgbImage> page = sink.TakeBitmap())
        WriteBarcodeFile(bmp, EncodeBmp(*page), fresh);
    return 0;
}

int ConverBmp2Emf(CString bmp, CString& emf) {
    bool fresh = emf.IsEmpty();
    if (fresh && MakeTempFilename(emf, "emf") != 0)
        return 2;
    std::ifstream in(ToFsPath(bmp), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RgbImage image;
    if (!in.good() && !in.eof())
        bytes.clear();
    if (!DecodeBmp(bytes, image) || !WriteBarcodeFile(emf, EncodeBitmapEmf(image), fresh)) {
        AfxMessageBox("Error converting the BMP");
        return 1;
    }
    return 0;
}

} // namespace sundry
