// A page setup's device mode against the process's default printer, and
// the printer data the sheet writer keeps with it.
#include "biff_test_support.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/biff/sst_writer.h"
#include "engine/core/book/print_info.h"
#include "engine/core/book/printer_defaults.h"
#include "engine/core/book/sheet.h"
#include "platform/gdi/dc.h"
#include "platform/globalmem.h"
#include "platform/printing.h"

#include <gtest/gtest.h>

#include <cstring>

namespace biff_test {
namespace {

// The block starts from DefaultDevMode, so fields not named here, dmFields among them, keep their
// default values. Blocks that SetDevMode or SetDefaultDevMode accepts are not freed by these
// tests; a refused block stays with the caller.
HGLOBAL DevModeBlock(const char* device, WORD driverVersion = 1,
                     short orientation = DMORIENT_PORTRAIT, short paper = DMPAPER_LETTER) {
    DEVMODEA mode = DefaultDevMode(device);
    // Names of 32 characters fill the field without a terminator.
    std::memset(mode.dmDeviceName, 0, sizeof mode.dmDeviceName);
    // strnlen stops at CCHDEVICENAME, so a longer name is cut at 32 bytes instead of running into
    // dmSpecVersion.
    std::memcpy(mode.dmDeviceName, device, strnlen(device, CCHDEVICENAME));
    mode.dmDriverVersion = driverVersion;
    mode.dmOrientation = orientation;
    mode.dmPaperSize = paper;
    return MakeDevModeBlock(mode);
}

// Copies the fixed DEVMODEA part out, so the result stays valid after the unlock. Driver data
// behind it is left out, and the block must be non-null and hold at least sizeof(DEVMODEA) bytes.
DEVMODEA Read(HGLOBAL block) {
    DEVMODEA mode{};
    const void* data = GlobalLock(block);
    std::memcpy(&mode, data, sizeof mode);
    GlobalUnlock(block);
    return mode;
}

// The length is bounded by the field because a name of 32 characters has no terminator to stop at.
std::string DeviceOf(HGLOBAL block) {
    const DEVMODEA mode = Read(block);
    const auto* name = reinterpret_cast<const char*>(mode.dmDeviceName);
    return std::string(name, strnlen(name, CCHDEVICENAME));
}

// Makes its own defaults object the process's for the life of the scope. The destructor body runs
// before the member is destroyed, so the global pointer never refers to a dead object. It puts
// back null, not an earlier pointer, so scopes must not be nested.
class PrinterDefaultsScope {
public:
    PrinterDefaultsScope() { SetThePrinterDefaults(&defaults); }
    ~PrinterDefaultsScope() { SetThePrinterDefaults(nullptr); }
    CWSPrinterDefaults defaults;
};

} // namespace

TEST(PrintInfoDevModeTest, FirstDeviceModeGivesOrientationAndPaperThenTheSetupImposesItsOwn) {
    // Declared before the setup, so the setup is destroyed while the defaults are still installed.
    PrinterDefaultsScope printer;
    PrintInfo info;
    ASSERT_NE(info.flags & PrintInfo::kNoPrinterData, 0);
    EXPECT_EQ(
        info.SetDevMode(DevModeBlock("Office Laser", 1, DMORIENT_LANDSCAPE, DMPAPER_A4), nullptr),
        0);
    EXPECT_EQ(info.flags & PrintInfo::kNoPrinterData, 0);
    EXPECT_NE(info.flags & PrintInfo::kLandscape, 0);
    EXPECT_EQ(info.paperSize, DMPAPER_A4);
    // The first device mode also became the default printer's.
    ASSERT_NE(printer.defaults.GetDefaultDevMode(), nullptr);
    EXPECT_EQ(DeviceOf(printer.defaults.GetDefaultDevMode()), "Office Laser");

    // From now on the setup's own settings win.
    EXPECT_EQ(info.SetDevMode(DevModeBlock("Office Laser", 1, DMORIENT_PORTRAIT, DMPAPER_LETTER),
                              nullptr),
              0);
    EXPECT_NE(info.flags & PrintInfo::kLandscape, 0);
    EXPECT_EQ(info.paperSize, DMPAPER_A4);
    info.copies = 4;
    const DEVMODEA mode = Read(info.GetDevMode());
    EXPECT_EQ(mode.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(mode.dmPaperSize, DMPAPER_A4);
    // The setup's count of 4 does not travel into the device mode: the mode keeps 1, although its
    // DM_COPIES bit is set.
    EXPECT_EQ(mode.dmCopies, 1);
    EXPECT_EQ(mode.dmFields & (DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES),
              DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES);
}

TEST(PrintInfoDevModeTest, QualityAndResolutionReachTheDeviceModeOnlyWhenSet) {
    PrinterDefaultsScope printer;
    PrintInfo info;
    HGLOBAL block = DevModeBlock("Office Laser");
    {
        auto* mode = static_cast<DEVMODEA*>(GlobalLock(block));
        // With the field bits cleared, a quality or resolution bit seen later can only have been
        // raised by the setup. The 300 without its bit shows whether the value itself is
        // overwritten.
        mode->dmFields = 0;
        mode->dmPrintQuality = 300;
        GlobalUnlock(block);
    }
    ASSERT_EQ(info.SetDevMode(block, nullptr), 0);
    // Zero means "not set" for both values: no bit is raised and the block's numbers are left
    // alone.
    info.quality = 0;
    info.yResolution = 0;
    DEVMODEA mode = Read(info.GetDevMode());
    EXPECT_EQ(mode.dmFields & (DM_PRINTQUALITY | DM_YRESOLUTION), 0u);
    EXPECT_EQ(mode.dmPrintQuality, 300); // the printer's own stays
    info.quality = 1200;
    info.yResolution = 600;
    mode = Read(info.GetDevMode());
    EXPECT_EQ(mode.dmFields & (DM_PRINTQUALITY | DM_YRESOLUTION), DM_PRINTQUALITY | DM_YRESOLUTION);
    EXPECT_EQ(mode.dmPrintQuality, 1200);
    EXPECT_EQ(mode.dmYResolution, 600);
}

TEST(PrintInfoDevModeTest, AnotherDefaultDeviceOrDriverVersionReplacesTheCopy) {
    // Both names fill all 32 bytes; the bytes after them (dmSpecVersion onwards)
    // differ, so a comparison that ran past the field would see a change.
    const char* longName = "Harbour Street Colour Laser 5500";
    // The test rests on this length: with a shorter name the terminator would end the comparison
    // before the bytes that differ.
    ASSERT_EQ(std::strlen(longName), size_t(CCHDEVICENAME));
    struct Case {
        const char* defaultDevice;
        WORD defaultVersion;
        bool replaced;
    };
    // The first row differs from the setup's block in dmSpecVersion alone and must not count as a
    // change. The others alter the last character, the driver version and the case of the first
    // letter, one at a time.
    const Case cases[] = {
        {longName, 7, false},
        {"Harbour Street Colour Laser 5501", 7, true},
        {longName, 8, true},
        {"harbour Street Colour Laser 5500", 7, true}, // names compare with case
    };
    for (const Case& c : cases) {
        PrinterDefaultsScope printer;
        PrintInfo info;
        HGLOBAL own = DevModeBlock(longName, 7);
        {
            auto* mode = static_cast<DEVMODEA*>(GlobalLock(own));
            mode->dmSpecVersion = 0x0401;
            GlobalUnlock(own);
        }
        HGLOBAL other = DevModeBlock(c.defaultDevice, c.defaultVersion);
        {
            auto* mode = static_cast<DEVMODEA*>(GlobalLock(other));
            mode->dmSpecVersion = 0x0400;
            GlobalUnlock(other);
        }
        // The default has to be in place before the setup takes its block; otherwise that block
        // would become the default too and there would be nothing to differ from.
        printer.defaults.SetDefaultDevMode(other);
        ASSERT_EQ(info.SetDevMode(own, nullptr), 0);
        HGLOBAL now = info.GetDevMode();
        ASSERT_NE(now, nullptr);
        // The old handle is compared, not read, since the setup may have given the block up when
        // it replaced it.
        EXPECT_EQ(now != own, c.replaced) << c.defaultDevice << " " << c.defaultVersion;
        EXPECT_EQ(DeviceOf(now), c.defaultDevice);
        EXPECT_EQ(Read(now).dmDriverVersion, c.defaultVersion);
        // The copy is the setup's own: the default's block stays apart.
        EXPECT_NE(now, other);
    }
}

TEST(PrintInfoDevModeTest, BlocksThatHoldNoDeviceModeAreRefused) {
    PrinterDefaultsScope printer;
    PrintInfo info;
    // Twenty bytes do not even cover the 32-byte device name.
    HGLOBAL tiny = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 20);
    EXPECT_EQ(info.SetDevMode(tiny, nullptr), 2);
    // A header claiming more bytes than the block has.
    HGLOBAL claims = DevModeBlock("Office Laser");
    {
        auto* mode = static_cast<DEVMODEA*>(GlobalLock(claims));
        // dmSize plus 4000 extra bytes now reaches past the end of the allocation, which was made
        // for the unchanged mode.
        mode->dmDriverExtra = 4000;
        GlobalUnlock(claims);
    }
    EXPECT_EQ(info.SetDevMode(claims, nullptr), 2);
    // Null is no error, yet it gives the setup nothing: the result is 0 and the flag below stays
    // set.
    EXPECT_EQ(info.SetDevMode(nullptr, nullptr), 0);
    EXPECT_NE(info.flags & PrintInfo::kNoPrinterData, 0); // nothing taken
    EXPECT_EQ(info.GetDevMode(), nullptr);
    EXPECT_EQ(printer.defaults.GetDefaultDevMode(), nullptr);
    GlobalFree(tiny);
    GlobalFree(claims);
}

TEST(PrintInfoDevModeTest, ResetDcTakesTheDeviceModeOnlyOnAPrinterDc) {
    PrinterDefaultsScope printer;
    PrintInfo info;
    HDC printerDC = CreateDC(nullptr, kFilePrinterName, nullptr, nullptr);
    ASSERT_NE(printerDC, nullptr);
    EXPECT_FALSE(info.ResetDC(printerDC)); // no device mode yet
    ASSERT_EQ(info.SetDevMode(DevModeBlock(kFilePrinterName), nullptr), 0);
    EXPECT_TRUE(info.ResetDC(printerDC));
    HDC memory = CreateCompatibleDC(nullptr);
    // The setup holds a device mode by now, so the refusal can only come from the kind of DC.
    EXPECT_FALSE(info.ResetDC(memory));
    DeleteDC(memory);
    DeleteDC(printerDC);
}

class PrinterDataWriterTest : public LoadTestBase {
protected:
    void SetUp() override {
        LoadTestBase::SetUp();
        m_book->InitDefaults();
    }
    // The sheet's PLS records in Excel 97 form.
    std::vector<std::string> PrinterRecords() {
        CWBRecordWriter out(false);
        CWBSstWriter sst;
        CWBSheet& sheet = *m_book->GetSheet(0);
        sheet.AddTextsToSst(sst);
        sheet.WriteRecords(nullptr, out, &sst, 11);
        out.Finish();
        const std::string stream = out.Data();
        std::vector<std::string> found;
        // Reads two bytes, low byte first. The casts keep bytes from 0x80 up from being
        // sign-extended: F0 01 gives 0x01F0, where a signed F0 would set all the high bits.
        auto u16 = [&](size_t at) {
            return static_cast<unsigned char>(stream[at]) |
                   (static_cast<unsigned char>(stream[at + 1]) << 8);
        };
        std::string pls;
        // A record is a four-byte header, number then length, followed by its body. A record of
        // length 6 at offset 0 puts the next one at 10; a tail shorter than a header ends the
        // walk.
        for (size_t at = 0; at + 4 <= stream.size();) {
            const int number = u16(at);
            const size_t length = static_cast<size_t>(u16(at + 2));
            if (number == 0x004D) {
                found.push_back(stream.substr(at + 4, length));
            } else if (number == 0x003C && !found.empty() && pls == "open") {
                found.back() += stream.substr(at + 4, length);
            }
            // The state stays open across an unbroken run: 4D, 3C, 3C are joined into one body,
            // while in 4D, another record, 3C the last one belongs to something else and is left
            // out.
            pls = number == 0x004D || (number == 0x003C && pls == "open") ? "open" : "";
            at += 4 + length;
        }
        return found;
    }
};

TEST_F(PrinterDataWriterTest, PrinterDataIsWrittenOnlyWithADefaultPrinterAndTakenSettings) {
    CWBSheet& sheet = *m_book->GetSheet(0);
    EXPECT_TRUE(PrinterRecords().empty()); // no printer known
    {
        PrinterDefaultsScope printer;
        // A defaults object without a device mode counts as no printer.
        EXPECT_TRUE(PrinterRecords().empty());
        printer.defaults.SetDefaultDevMode(DevModeBlock("Office Laser"));
        // The setup has not taken the printer's settings yet.
        EXPECT_TRUE(PrinterRecords().empty());
        sheet.GetPrintInfo().SetDevMode(DevModeBlock("Office Laser", 1, DMORIENT_LANDSCAPE),
                                        &sheet);
        const std::vector<std::string> records = PrinterRecords();
        ASSERT_EQ(records.size(), 1u);
        const std::string& body = records[0];
        // Two leading bytes, then the mode with its two 32-byte names widened to 64 bytes each,
        // which adds 32 + 32 = 64.
        ASSERT_EQ(body.size(), 2 + sizeof(DEVMODEA) + 64);
        EXPECT_EQ(body.substr(0, 2), std::string(2, '\0'));
        // The device name widened to 32 UTF-16 characters.
        std::string name;
        // The low byte comes first, so character i has its value at 2 + 2 * i and a zero after it:
        // bytes 2 and 3 for the first, 64 and 65 for the last.
        for (size_t i = 0; i < 32; ++i) {
            EXPECT_EQ(body[2 + 2 * i + 1], '\0');
            if (body[2 + 2 * i] != '\0')
                name += body[2 + 2 * i];
        }
        EXPECT_EQ(name, "Office Laser");
        // The 38 bytes after the name as they stand: orientation landscape.
        DEVMODEA head{};
        // In the narrow structure these bytes run from 32 to 70, where the form name begins; in
        // the body they start at 2 + 64 = 66.
        std::memcpy(reinterpret_cast<char*>(&head) + 32, body.data() + 2 + 64, 38);
        EXPECT_EQ(head.dmOrientation, DMORIENT_LANDSCAPE);
        EXPECT_EQ(head.dmSize, sizeof(DEVMODEA));
        // After the widened form name, the rest from the log pixels on.
        const DEVMODEA mode = Read(sheet.GetPrintInfo().GetDevMode());
        // Body offset 168 pairs with byte 102 of the narrow mode, which is 32 + 38 + 32: both
        // names and the 38 bytes between them are passed.
        EXPECT_EQ(std::memcmp(body.data() + 2 + 64 + 38 + 64,
                              reinterpret_cast<const char*>(&mode) + 102, sizeof(DEVMODEA) - 102),
                  0);
    }
    // The setup still has its settings, so the missing default printer alone keeps the record out.
    EXPECT_TRUE(PrinterRecords().empty()); // the printer went away
}

} // namespace biff_test
