// The workbook control's saved stream against Python's utf-16-le codec
// and uuid: the texts a container keeps decode to the texts set, and the
// private data format is named by the class identifier's standard text.
#include "peer_support.h"

#include "../control_test_support.h"

#include "engine/view/automation/data_object.h"
#include "engine/view/iface_sheets.h"
#include "engine/view/iface_view.h"
#include "platform/clipboard.h"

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
