// The workbook control's saved stream against Python's utf-16-le codec
// and uuid: the texts a container keeps decode to the texts set, and the
// private data format is named by the class identifier's standard text.
#include "peer_support.h"

#include "../control_test_support.h"

#include "engine/view/automation/data_object.h"
#include "engine/view/iface_sheets.h"
#include "engine/view/iface_view.h"
#include "platform/clipboard.h"
#include "platform/gdi.h"
#include "platform/gdi/icons.h"
#include "platform/picture.h"

#include <filesystem>
#include <fstream>

TEST_F(ControlTest, SavedStreamTextsDecodeWithPythonsCodecs) {
    m_site.design = true;
    CWBOleControl* control = MakeControl();
    // Windows-1252 texts with letters outside ASCII (é, the euro sign).
    SetBookName(control->View(), "Caf\xE9 book");
    SetCaption(control->View(), "Total \x80 2025");
    BSTR file = SysAllocString(u"fichier-\u00e9t\u00e9.xls");
    ASSERT_EQ(control->SetFileName(file), S_OK);
    SysFreeString(file);
    std::unique_ptr<HGlobalStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream);
    ASSERT_EQ(control->Save(stream.get()), S_OK);
    std::filesystem::path path = m_folders.Work() / "control.stream";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(static_cast<const char*>(GlobalLock(stream->GetHGlobal())),
                  static_cast<std::streamsize>(stream->GetSize()));
        GlobalUnlock(stream->GetHGlobal());
    }
    std::string full = (m_folders.Work() / "fichier-\xC3\xA9t\xC3\xA9.xls").string();
    std::vector<std::string> lines = RunPythonOracle("control_stream.py", path.string());
    IDataObject* data = nullptr;
    ASSERT_EQ(control->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)), S_OK);
    CLIPFORMAT format = static_cast<CWBDataObject*>(data)->PrivateFormat();
    data->Release();
    std::vector<std::string> expected = {
        "tag 1",
        "tag 10",
        "tag 5 " + full,
        "tag 2 Caf\xC3\xA9 book",
        "tag 3 Total \xE2\x82\xAC 2025",
        "tag 6",
    };
    ASSERT_EQ(lines.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]);
    const std::string name = lines.back().substr(std::string("format ").size());
    EXPECT_EQ(format, RegisterClipboardFormatA(name.c_str()));
    EXPECT_EQ(lines.back(), "format {FB8F0821-0164-101B-84ED-08002B2EC713}");
}

TEST_F(ControlTest, MouseIconInTheStreamOpensWithPil) {
    // A 3 x 2 icon of three colours, its bottom-left pixel transparent.
    const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    HBITMAP colour = CreateBitmap(3, 2, 1, 32, nullptr);
    HBITMAP mask = CreateBitmap(3, 2, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    for (HBITMAP bitmap : {colour, mask}) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                SetPixel(dc, x, y,
                         bitmap == colour   ? colours[x]
                         : x == 0 && y == 1 ? RGB(255, 255, 255)
                                            : RGB(0, 0, 0));
        SelectObject(dc, old);
    }
    DeleteDC(dc);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    PICTDESC desc{sizeof(PICTDESC), static_cast<UINT>(PICTYPE_ICON), CreateIconIndirect(&info)};
    DeleteObject(colour);
    DeleteObject(mask);
    IDispatch* picture = nullptr;
    ASSERT_EQ(
        OleCreatePictureIndirect(&desc, IID_IDispatch, TRUE, reinterpret_cast<void**>(&picture)),
        S_OK);
    CWBOleControl* control = MakeControl();
    ASSERT_EQ(control->SetMouseIcon(picture), S_OK);
    picture->Release();
    std::unique_ptr<HGlobalStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream);
    ASSERT_EQ(control->Save(stream.get()), S_OK);
    // Tag 9 is the last record before the end: find it from the back.
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(stream->GetHGlobal()));
    std::vector<BYTE> all(bytes, bytes + stream->GetSize());
    GlobalUnlock(stream->GetHGlobal());
    size_t at = all.size();
    for (size_t i = 0; i + 6 <= all.size(); ++i) {
        size_t length = all[i + 2] | (all[i + 3] << 8) | (all[i + 4] << 16);
        if (all[i] == 9 && all[i + 1] == 0 && i + 6 + length + 2 == all.size())
            at = i;
    }
    ASSERT_LT(at, all.size());
    size_t length = all[at + 2] | (all[at + 3] << 8) | (all[at + 4] << 16);
    std::filesystem::path path = m_folders.Work() / "mouse.ico";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(all.data() + at + 6),
               static_cast<std::streamsize>(length));
    std::vector<std::string> lines = RunPythonOracle("ico_pixels.py", path.string());
    IconImage image;
    ASSERT_TRUE(GetIconImage(control->MouseCursor(), &image));
    ASSERT_EQ(lines.size(), 1u + 6u);
    EXPECT_EQ(lines[0], "ICO 3 2");
    for (size_t i = 0; i < 6; ++i) {
        uint32_t p = image.argb[i];
        std::string expected = std::to_string((p >> 16) & 0xFF) + " " +
                               std::to_string((p >> 8) & 0xFF) + " " + std::to_string(p & 0xFF) +
                               " " + std::to_string(p >> 24);
        EXPECT_EQ(lines[1 + i], expected) << i;
    }
    EXPECT_EQ(image.argb[3], 0u); // the transparent one
}
