// The workbook control against a test container: its stream and property
// bag, the file and shared books it names, the container's modes and
// display name, and the window messages that become stock events.
#include "automation_test_support.h"
#include "control_test_support.h"
#include "gdi_test_support.h"
#include "platform/data_object.h"
#include "platform/picture.h"

#include "engine/view/idle_update.h"
#include "engine/view/iface_load.h"
#include "engine/view/iface_sheets.h"
#include "engine/view/iface_view.h"
#include "platform/window/headless_backend.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Copies the bytes out of the stream's memory instead of reading them through the stream. The
// stream's position does not move, so a test can list the tags first and then load from the same
// stream.
std::vector<BYTE> StreamBytes(HGlobalStream& stream) {
    std::vector<BYTE> bytes(static_cast<size_t>(stream.GetSize()));
    auto* data = static_cast<const BYTE*>(GlobalLock(stream.GetHGlobal()));
    // The length comes from the stream and not from the memory block, which may be larger than
    // what was written.
    std::copy(data, data + bytes.size(), bytes.begin());
    GlobalUnlock(stream.GetHGlobal());
    return bytes;
}

// Writing leaves the position at the end, so the stream is wound back; otherwise a Load would find
// nothing to read. The TRUE makes the stream free its memory when it is released.
std::unique_ptr<HGlobalStream> StreamOf(const std::vector<BYTE>& bytes) {
    std::unique_ptr<HGlobalStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream);
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    return stream;
}

// Expects the save to succeed and winds the stream back, so that the result can be handed straight
// to Load.
std::unique_ptr<HGlobalStream> Saved(CWBOleControl* control) {
    std::unique_ptr<HGlobalStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream);
    EXPECT_EQ(control->Save(stream.get()), S_OK);
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    return stream;
}

// The tags of a saved stream, walking the known payloads.
std::vector<WORD> Tags(const std::vector<BYTE>& bytes) {
    std::vector<WORD> tags;
    size_t at = 0;
    auto word = [&](size_t i) { return static_cast<WORD>(bytes[i] | (bytes[i + 1] << 8)); };
    // Stops when fewer than two bytes are left, since a tag is a whole word.
    while (at + 2 <= bytes.size()) {
        WORD tag = word(at);
        tags.push_back(tag);
        at += 2;
        // Tags 1 and 10 carry eight bytes. Tags 2, 3, 5 and 7 carry a string: a word with the
        // number of units, then two bytes for each unit, so a four-letter name takes 2 + 2 * 4 =
        // 10 bytes. Any other tag ends the walk after it has been listed.
        if (tag == 1 || tag == 10)
            at += 8;
        else if (tag == 2 || tag == 3 || tag == 5 || tag == 7)
            at += 2 + 2 * size_t(word(at));
        else
            break;
    }
    return tags;
}

// Writes the low byte first, the order in which Tags reads words back.
void AppendWord(std::vector<BYTE>& bytes, WORD value) {
    bytes.push_back(static_cast<BYTE>(value));
    bytes.push_back(static_cast<BYTE>(value >> 8));
}

// Builds a string entry as the streams hold it: the tag, the count of 16-bit units, then the units
// without a terminator. The count is one word, so the text must stay below 65536 units.
void AppendString(std::vector<BYTE>& bytes, WORD tag, const std::u16string& text) {
    AppendWord(bytes, tag);
    AppendWord(bytes, static_cast<WORD>(text.size()));
    for (char16_t unit : text)
        AppendWord(bytes, unit);
}

std::string BookNameOf(CWBOleControl* control) {
    // The buffer starts as zeros, so a name that is never written reads as an empty string.
    char name[256] = {};
    GetBookName(control->View(), name, sizeof name);
    return name;
}

std::string CaptionOf(CWBOleControl* control) {
    char text[256] = {};
    GetCaption(control->View(), text, sizeof text);
    return text;
}

} // namespace

TEST_F(ControlTest, ClassCheckRefusesOtherClasses) {
    // A value that is not null shows that a refused Create clears the caller's pointer.
    CWBOleControl* control = reinterpret_cast<CWBOleControl*>(1);
    EXPECT_EQ(CWBOleControl::Create(kBookInterfaceId, nullptr, &m_site, &control),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(control, nullptr);
}

TEST_F(ControlTest, NewControlHasItsDefaults) {
    CWBOleControl* control = MakeControl();
    EXPECT_EQ(control->ControlSize().cx, 400);
    EXPECT_EQ(control->ControlSize().cy, 200);
    EXPECT_EQ(control->BorderStyle(), 1);
    EXPECT_TRUE(control->IsEnabled());
    // The switches are looked up by dispatch id, and these start on. Id 1430 starts off, which the
    // stream test uses to check both directions.
    for (DISPID id : {1, 51, 52, 53, 54, 55, 56, 57, 71, 73, 74, 76, 77, 99, 102, 103})
        EXPECT_TRUE(control->Dispatch().Switch(id)) << id;
    EXPECT_FALSE(control->Dispatch().Switch(1430));
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(control->QueryInterface(kBookInterfaceId, reinterpret_cast<void**>(&dispatch)), S_OK);
    // The book interface is answered with the control's own dispatch object, so a change made
    // through either pointer reaches the same state.
    EXPECT_EQ(dispatch, static_cast<IDispatch*>(&control->Dispatch()));
    dispatch->Release();
    ITypeInfo* info = nullptr;
    EXPECT_EQ(control->GetTypeInfo(1, 0, &info), DISP_E_BADINDEX);
    EXPECT_EQ(control->InterfaceSupportsErrorInfo(kBookInterfaceId), S_OK);
    EXPECT_EQ(control->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
    struct Case {
        const IID* iid;
        bool answered;
    } interfaces[] = {{&IID_ISupportErrorInfo, true},
                      {&IID_IObjectSafety, true},
                      {&IID_IPerPropertyBrowsing, true},
                      {&IID_IWBPersist, true},
                      {&IID_IDataObject, true},
                      {&IID_IUnknown, true},
                      {&kBookClassId, false}};
    for (const Case& c : interfaces) {
        IUnknown* answer = nullptr;
        // Only the success of the query is compared. The last entry is a class id, which no
        // interface answers to.
        EXPECT_EQ(control->QueryInterface(*c.iid, reinterpret_cast<void**>(&answer)) == S_OK,
                  c.answered);
        // A successful query adds a reference, which has to be given back for the control to be
        // freed later.
        if (answer != nullptr)
            answer->Release();
    }
    IPerPropertyBrowsing* browsing = control;
    CLSID page{};
    EXPECT_EQ(browsing->MapPropertyToPage(33, &page), PERPROP_E_NOPAGEAVAILABLE);
    EXPECT_EQ(browsing->GetPredefinedStrings(33, nullptr, &page), E_POINTER);
}

TEST_F(ControlTest, SavedStreamHoldsItsTagsAndLoadsBack) {
    // The tags are listed in the order they are written. Tag 5, the file name, is written in
    // design mode only, and tag 7, the share name, takes its place when one is set, although the
    // third case sets both names.
    struct Case {
        bool design;
        const char16_t* share;
        std::vector<WORD> tags;
    } cases[] = {
        {false, u"", {1, 10, 2, 3, 6}},
        {true, u"", {1, 10, 5, 2, 3, 6}},
        {true, u"pool", {1, 10, 7, 2, 3, 6}},
    };
    for (const Case& c : cases) {
        // The mode has to be set before the control is made, because a control keeps the mode it
        // has read until it is told to read it again.
        m_site.design = c.design;
        CWBOleControl* from = MakeControl();
        BSTR file = Bstr(u"new-book.xls");
        ASSERT_EQ(from->SetFileName(file), S_OK);
        SysFreeString(file);
        BSTR share = Bstr(c.share);
        from->SetShareName(share);
        SysFreeString(share);
        from->SetEnabled(false);
        from->SetBorderStyle(0);
        from->SetControlSize(321, 123);
        // Two switches that start on are turned off and one that starts off is turned on, so a
        // load that merely kept the defaults would fail. Switch 103 is left alone and must stay
        // on.
        from->Dispatch().SetSwitch(57, false);
        from->Dispatch().SetSwitch(99, false);
        from->Dispatch().SetSwitch(1430, true);
        // Bytes above 0x7F pass through the 16-bit text of the stream and have to come back
        // unchanged.
        SetBookName(from->View(), "Budget \xE9t\xE9");
        SetCaption(from->View(), "Caption\x80");
        auto stream = Saved(from);
        EXPECT_EQ(Tags(StreamBytes(*stream)), c.tags) << c.design;

        // The first control is still alive here, so loading the share name finds its book and no
        // question is raised.
        CWBOleControl* to = MakeControl();
        EXPECT_EQ(to->Load(stream.get()), S_OK);
        EXPECT_FALSE(to->IsEnabled());
        EXPECT_EQ(to->BorderStyle(), 0);
        EXPECT_EQ(to->ControlSize().cx, 321);
        EXPECT_EQ(to->ControlSize().cy, 123);
        EXPECT_FALSE(to->Dispatch().Switch(57));
        EXPECT_FALSE(to->Dispatch().Switch(99));
        EXPECT_TRUE(to->Dispatch().Switch(1430));
        EXPECT_TRUE(to->Dispatch().Switch(103));
        EXPECT_EQ(BookNameOf(to), "Budget \xE9t\xE9");
        EXPECT_EQ(CaptionOf(to), "Caption\x80");
    }
}

TEST_F(ControlTest, PropertyBagOfOneControlLoadsIntoAnother) {
    CWBOleControl* from = MakeControl();
    from->SetControlSize(77, 66);
    SetCaption(from->View(), "bagged");
    // The bag is the only link between the two controls. Without it the second would keep its
    // default size of 400 by 200 and an empty caption.
    MemoryPropertyBag bag;
    ASSERT_EQ(from->SaveToBag(&bag), S_OK);
    CWBOleControl* to = MakeControl();
    ASSERT_EQ(to->LoadFromBag(&bag), S_OK);
    EXPECT_EQ(to->ControlSize().cx, 77);
    EXPECT_EQ(CaptionOf(to), "bagged");
}

TEST_F(ControlTest, StreamsThatDoNotReadWhole) {
    // Tag 1 needs eight bytes and only two follow.
    std::vector<BYTE> flagsCut = {1, 0, 0x21, 0};
    // The size entry is whole, but the tag after it is cut in its middle.
    std::vector<BYTE> tagCut = {10, 0, 1, 0, 0, 0, 1, 0, 0, 0, 6};
    // The entry claims 0x7FFFFFFF bytes and three follow, so the load has to fail on the missing
    // data whatever the claimed size.
    std::vector<BYTE> hugeImage = {4, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
    // The string announces five units and holds one.
    std::vector<BYTE> stringCut = {2, 0, 5, 0, 'a', 0};
    // Four bytes are announced and present, yet they do not form a picture, so a length that fits
    // is not enough.
    std::vector<BYTE> picture = {9, 0, 4, 0, 0, 0, 1, 2, 3, 4, 6, 0};
    for (const auto& bytes : {flagsCut, tagCut, hugeImage, stringCut, picture}) {
        CWBOleControl* control = MakeControl();
        auto stream = StreamOf(bytes);
        EXPECT_EQ(control->Load(stream.get()), STG_E_UNKNOWN) << bytes.size();
    }
    // The stream below is complete and holds just a size of 1 by 1. It fails only because the
    // container does not grant that size.
    m_site.grantExtent = false;
    CWBOleControl* control = MakeControl();
    auto stream = StreamOf({10, 0, 1, 0, 0, 0, 1, 0, 0, 0, 6, 0});
    EXPECT_EQ(control->Load(stream.get()), STG_E_UNKNOWN);
}

TEST_F(ControlTest, UnknownTagPassesOverItsTwoBytesOnly) {
    // Tag 0x0063 is unknown: the word after it, 2, is read as the next tag.
    std::vector<BYTE> bytes = {0x63, 0};
    AppendString(bytes, 2, u"Next");
    AppendWord(bytes, 6);
    // Tag 6 ends the stream, so this caption must not be taken over.
    AppendString(bytes, 3, u"after the end");
    CWBOleControl* control = MakeControl();
    auto stream = StreamOf(bytes);
    EXPECT_EQ(control->Load(stream.get()), S_OK);
    EXPECT_EQ(BookNameOf(control), "Next");
    EXPECT_EQ(CaptionOf(control), "");
}

TEST_F(ControlTest, ControlsNamingOneFileShareOneBook) {
    std::string path = (m_folders.Work() / "shared.xls").string();
    {
        CWBOleControl* writer = MakeControl();
        // The text is put into a file by a control that plays no further part, so the controls
        // below can get it only through the name.
        SetEditTextRC(writer->View(), 1, 1, "from the file");
        ASSERT_EQ(SaveBookFile(writer->View(), path.c_str(), 0), WBERR_NONE);
    }
    std::vector<BYTE> bytes;
    // Each byte of the path becomes one 16-bit unit, which holds for an ASCII path.
    AppendString(bytes, 5, std::u16string(path.begin(), path.end()));
    AppendWord(bytes, 6);
    CWBOleControl* first = MakeControl();
    auto stream = StreamOf(bytes);
    ASSERT_EQ(first->Load(stream.get()), S_OK);
    EXPECT_EQ(CellText(first, 1, 1), "from the file");
    // The second control never reads the file: it is gone by then.
    std::filesystem::remove(path);
    CWBOleControl* second = MakeControl();
    // The first load has used up the earlier stream, so the same bytes are given a new one.
    stream = StreamOf(bytes);
    ASSERT_EQ(second->Load(stream.get()), S_OK);
    // Typing after both have loaded tells one shared book from two equal copies.
    SetEditTextRC(first->View(), 2, 1, "typed in the first");
    EXPECT_EQ(CellText(second, 1, 1), "from the file");
    EXPECT_EQ(CellText(second, 2, 1), "typed in the first");
    // The file-name put shares the same way.
    CWBOleControl* third = MakeControl();
    BSTR name = Bstr(std::u16string(path.begin(), path.end()));
    // The file is already gone, so success here also depends on finding the open book by its name.
    EXPECT_EQ(third->SetFileName(name), S_OK);
    SysFreeString(name);
    EXPECT_EQ(CellText(third, 2, 1), "typed in the first");
}

TEST_F(ControlTest, FileNameProbeLeavesNoFileAndHarmsNone) {
    CWBOleControl* control = MakeControl();
    std::filesystem::path work = m_folders.Work();
    BSTR fresh = Bstr(u"fresh.xls");
    // The name is relative and the file does not exist. The call succeeds, leaves no file behind
    // and stores the name with its full path in the working folder.
    EXPECT_EQ(control->SetFileName(fresh), S_OK);
    SysFreeString(fresh);
    EXPECT_FALSE(std::filesystem::exists(work / "fresh.xls"));
    BSTR stored = control->FileName();
    std::string full = (work / "fresh.xls").string();
    EXPECT_EQ(std::u16string(stored, SysStringLen(stored)),
              std::u16string(full.begin(), full.end()));
    SysFreeString(stored);

    // A link and a folder cannot be opened for reading and writing; what
    // they name stays as it was.
    std::ofstream(work / "target.xls") << "kept bytes";
    std::filesystem::create_symlink(work / "target.xls", work / "link.xls");
    std::filesystem::create_directory(work / "folder.xls");
    for (const char16_t* bad : {u"link.xls", u"folder.xls", u"no-such-dir/x.xls"}) {
        BSTR name = Bstr(bad);
        EXPECT_EQ(control->SetFileName(name), CTL_E_BADFILENAME);
        SysFreeString(name);
    }
    std::ifstream in(work / "target.xls");
    // The refusal must come without the file behind the link being emptied or rewritten.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept bytes");
    // A refused name leaves the one accepted before it in place.
    stored = control->FileName();
    EXPECT_EQ(std::u16string(stored, SysStringLen(stored)),
              std::u16string(full.begin(), full.end()));
    SysFreeString(stored);
}

TEST_F(ControlTest, ExistingFileInDesignModeAsksFirst) {
    std::string path = (m_folders.Work() / "there.xls").string();
    {
        CWBOleControl* writer = MakeControl();
        SetEditTextRC(writer->View(), 1, 1, "on disk");
        ASSERT_EQ(SaveBookFile(writer->View(), path.c_str(), 0), WBERR_NONE);
    }
    // Set after the writer was made, so that only the controls made in the loop are in design mode
    // and raise the question.
    m_site.design = true;
    BSTR name = Bstr(std::u16string(path.begin(), path.end()));
    // Cancel refuses the name with an error. No accepts the name but leaves the book empty, and
    // Yes accepts it and loads the file.
    struct Case {
        int answer;
        HRESULT result;
        std::string cell;
    } cases[] = {
        {IDCANCEL, CTL_E_FILEALREADYEXISTS, ""}, {IDNO, S_OK, ""}, {IDYES, S_OK, "on disk"}};
    for (const Case& c : cases) {
        CWBOleControl* control = MakeControl();
        // The answer is queued before the call, because the question is asked and answered inside
        // SetFileName.
        m_responder.Answer(c.answer);
        EXPECT_EQ(control->SetFileName(name), c.result) << c.answer;
        EXPECT_EQ(CellText(control, 1, 1), c.cell);
        // Gone before the next, which would share its book by the name.
        m_controls.pop_back();
        control->Release();
    }
    SysFreeString(name);
}

// One control is asked to set its options, and from then on a different control in the same
// process must not read the file. Its load still succeeds and the cell stays empty. The child
// exits with 0 only if both hold and the process reports the switch as set. The stream has no end
// tag: it may also end after a whole entry.
TEST_F(ControlTest, SafeForScriptingStopsEveryFileLoad) {
    // The switch stays set for the process, so it is set in a child.
    EXPECT_EXIT(
        {
            std::string path = (m_folders.Work() / "safe.xls").string();
            CWBOleControl* writer = MakeControl();
            SetEditTextRC(writer->View(), 1, 1, "secret");
            SaveBookFile(writer->View(), path.c_str(), 0);
            CWBOleControl* asker = MakeControl();
            static_cast<IObjectSafety*>(asker)->SetInterfaceSafetyOptions(IID_IDispatch, 0, 0);
            std::vector<BYTE> bytes;
            AppendString(bytes, 5, std::u16string(path.begin(), path.end()));
            CWBOleControl* other = MakeControl();
            auto stream = StreamOf(bytes);
            bool loaded = other->Load(stream.get()) != S_OK || CellText(other, 1, 1) != "";
            std::_Exit(loaded || !IsProcessSafeForScripting() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ControlTest, VerbTwoRereadsTheUserModeAndAnnouncesAll) {
    CWBOleControl* control = MakeControl();
    EXPECT_FALSE(control->IsDesignMode());
    m_site.design = true;
    EXPECT_FALSE(control->IsDesignMode()); // kept until read again
    // Clears what was announced while the control was set up, so that only the notice sent by the
    // verb is compared below.
    m_site.changed.clear();
    EXPECT_EQ(control->RunVerb(2), S_OK);
    EXPECT_TRUE(control->IsDesignMode());
    EXPECT_TRUE(control->IsDirty());
    // A single notice with DISPID_UNKNOWN stands for all properties at once, in place of one
    // notice for each.
    EXPECT_EQ(m_site.changed, std::vector<DISPID>{DISPID_UNKNOWN});
    EXPECT_EQ(control->RunVerb(3), OLEOBJ_S_INVALIDVERB);
}

TEST_F(ControlTest, BookNameFollowsTheDisplayNameUntilChanged) {
    m_site.displayName = u"Form1";
    CWBOleControl* control = MakeControl();
    EXPECT_EQ(BookNameOf(control), "Form1");
    m_site.displayName = u"Form2";
    // The control takes up a new display name when it is told of the change, not by asking for it
    // again on its own.
    control->AmbientChanged(DISPID_AMBIENT_DISPLAYNAME);
    EXPECT_EQ(BookNameOf(control), "Form2");
    // Once the name has been set by other means, later display names no longer replace it.
    SetBookName(control->View(), "Mine");
    m_site.displayName = u"Form3";
    control->AmbientChanged(DISPID_AMBIENT_DISPLAYNAME);
    EXPECT_EQ(BookNameOf(control), "Mine");
}

TEST_F(ControlTest, ShareNamePutLendsTheNamedBook) {
    CWBOleControl* lender = MakeControl();
    BSTR name = Bstr(u"pool");
    lender->SetShareName(name);
    // The text is typed after the share name was put, so the borrower can see it only by using the
    // lender's own book.
    SetEditTextRC(lender->View(), 1, 1, "lent");
    CWBOleControl* borrower = MakeControl();
    // Leading blanks are dropped both when the book is looked up and in the name that is stored.
    BSTR padded = Bstr(u"  pool");
    borrower->SetShareName(padded);
    EXPECT_EQ(CellText(borrower, 1, 1), "lent");
    BSTR stored = borrower->ShareName();
    EXPECT_EQ(std::u16string(stored, SysStringLen(stored)), u"pool");
    SysFreeString(stored);
    SysFreeString(name);
    SysFreeString(padded);
}

TEST_F(ControlTest, MissingSharedBookOffersAbortRetryIgnore) {
    std::vector<BYTE> bytes;
    AppendString(bytes, 7, u"nobody");
    // The caption comes after the missing share in the stream and so shows whether loading went on
    // past it.
    AppendString(bytes, 3, u"after");
    // Abort fails the load before the caption is read. Each Retry looks for the book again and, as
    // it is still missing, asks once more, so the second case needs three answers. Ignore goes on
    // with the rest of the stream.
    struct Case {
        std::vector<int> answers;
        bool fails;
    } cases[] = {{{IDABORT}, true}, {{IDRETRY, IDRETRY, IDIGNORE}, false}};
    for (const Case& c : cases) {
        CWBOleControl* control = MakeControl();
        for (int answer : c.answers)
            m_responder.Answer(answer);
        auto stream = StreamOf(bytes);
        EXPECT_EQ(FAILED(control->Load(stream.get())), c.fails);
        EXPECT_EQ(CaptionOf(control), c.fails ? "" : "after");
    }
}

TEST_F(ControlTest, WindowMessagesFireTheStockEvents) {
    CWBOleControl* control = MakeControl();
    EventRecorder& sink = m_sink;
    control->ConnectSink(&sink);
    control->ControlWindowProc(WM_KEYDOWN, 'A', 0);
    control->ControlWindowProc(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
    control->ControlWindowProc(WM_RBUTTONUP, 0, MAKELPARAM(7, 8));
    control->ControlWindowProc(WM_MOUSEMOVE, MK_RBUTTON | MK_MBUTTON, 0);
    // The stock events have negative ids, and exactly one is fired for each message, in the order
    // sent.
    ASSERT_EQ(sink.Ids(), (std::vector<DISPID>{-602, -605, -607, -606}));
    EXPECT_EQ(sink.events[0].numbers, (std::vector<LONG>{'A', 0}));
    // The numbers of a mouse event are the button, the shift state, x and y.
    EXPECT_EQ(sink.events[1].numbers, (std::vector<LONG>{1, 0, 5, 6}));
    EXPECT_EQ(sink.events[2].numbers, (std::vector<LONG>{2, 0, 7, 8}));
    // A move reports every button held down, added together: 2 for the right and 4 for the middle
    // make 6.
    EXPECT_EQ(sink.events[3].numbers, (std::vector<LONG>{6, 0, 0, 0}));
    // A handler that clears the character swallows the message.
    sink.onShortRef = [](SHORT* c) { *c = 0; };
    EXPECT_EQ(control->ControlWindowProc(WM_CHAR, 'x', 0), 0);
    // The 1 names the connection made above, the first on this control.
    control->DisconnectSink(1);
}

TEST_F(ControlTest, CreateStylesFollowBorderAndEnabled) {
    CWBOleControl* control = MakeControl();
    EXPECT_EQ(control->AdjustCreateStyles(0), DWORD(WS_BORDER));
    control->SetBorderStyle(0);
    control->SetEnabled(false);
    // Taking the border away removes its style, and in user mode a control that is not enabled
    // gets the disabled one.
    EXPECT_EQ(control->AdjustCreateStyles(0), DWORD(WS_DISABLED));
    m_site.design = true;
    control->RereadUserMode();
    // In design mode the same control gets no disabled style, so its window goes on receiving
    // input. The mode has to be read again first, as the control keeps the one it started with.
    EXPECT_EQ(control->AdjustCreateStyles(0), 0u);
}

TEST_F(ControlTest, DrawIntoScalesTheControlAndFramesItWithoutAWindow) {
    CWBOleControl* control = MakeControl();
    control->SetControlSize(400, 200);
    struct Case {
        LONG border;
        bool framed;
    } cases[] = {{1, true}, {0, false}};
    for (const Case& c : cases) {
        control->SetBorderStyle(c.border);
        GdiCanvas canvas(200, 100);
        // The control measures 400 by 200 and the bounds 100 by 50, so everything is drawn at a
        // quarter of its size.
        control->DrawInto(canvas.dc(), RECT{10, 10, 110, 60}, 1);
        RECT ink = canvas.inkBox();
        EXPECT_GE(ink.left, 10);
        EXPECT_GE(ink.top, 10);
        // The frame's last logical column and row, scaled a quarter, round
        // to the nearest pixel: up to the bounds' edge itself.
        EXPECT_LE(ink.right, 111) << c.border;
        EXPECT_LE(ink.bottom, 61) << c.border;
        // The two pixels lie in the middle of the left and of the top edge, where only the frame
        // draws in black.
        EXPECT_EQ(canvas.at(10, 35) == kBlackColour, c.framed) << c.border;
        EXPECT_EQ(canvas.at(60, 10) == kBlackColour, c.framed) << c.border;
        // The DC's mapping is as it was.
        EXPECT_EQ(GetMapMode(canvas.dc()), MM_TEXT);
        POINT origin{};
        GetWindowOrgEx(canvas.dc(), &origin);
        // A window origin left behind by the scaling would shift whatever the container draws
        // next.
        EXPECT_EQ(origin.x, 0);
    }
}

TEST_F(ControlTest, DrawIntoARecordingDrawsWithinTheBoundsAsGiven) {
    CWBOleControl* control = MakeControl();
    control->SetControlSize(400, 200);
    control->SetBorderStyle(1);
    // An enhanced metafile takes the place of a screen or memory context. Here the drawing is not
    // scaled as it is in the test above.
    HDC recording = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(recording, nullptr);
    control->DrawInto(recording, RECT{10, 10, 110, 60}, 1);
    HENHMETAFILE picture = CloseEnhMetaFile(recording);
    ASSERT_NE(picture, nullptr);
    ENHMETAHEADER header{};
    ASSERT_NE(GetEnhMetaFileHeader(picture, sizeof(header), &header), 0u);
    // The frame lies on the bounds themselves, unscaled and unshifted (the
    // recording's bounds take in the pen's half pixel on each side).
    EXPECT_NEAR(header.rclBounds.left, 10, 1);
    EXPECT_NEAR(header.rclBounds.top, 10, 1);
    // The right and bottom of the bounds are exclusive: the last column inside 110 is 109, and the
    // last row inside 60 is 59.
    EXPECT_NEAR(header.rclBounds.right, 109, 1);
    EXPECT_NEAR(header.rclBounds.bottom, 59, 1);
    // Closing the recording hands over a handle that the caller has to delete.
    DeleteEnhMetaFile(picture);
}

namespace {

// A 4 x 2 icon: green with its top-right pixel transparent.
HICON GreenIcon() {
    GdiCanvas colour(4, 2), mask(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            SetPixel(colour.dc(), x, y, RGB(0, 160, 0));
            // A white mask pixel lets the background through and a black one shows the colour
            // bitmap.
            SetPixel(mask.dc(), x, y, x == 3 && y == 0 ? kWhiteColour : kBlackColour);
        }
    ICONINFO info{TRUE, 0, 0, mask.bitmap(), colour.bitmap()};
    // Windows copies both bitmaps into the icon, so the two canvases may go when the function
    // returns.
    return CreateIconIndirect(&info);
}

// The TRUE in the call hands the icon to the picture, which destroys it at its own end, so the
// caller must not destroy the icon. The caller does own the returned reference and has to release
// it.
IDispatch* IconPicture(HICON icon) {
    PICTDESC desc{sizeof(PICTDESC), static_cast<UINT>(PICTYPE_ICON), icon};
    IDispatch* picture = nullptr;
    EXPECT_EQ(
        OleCreatePictureIndirect(&desc, IID_IDispatch, TRUE, reinterpret_cast<void**>(&picture)),
        S_OK);
    return picture;
}

} // namespace

TEST_F(ControlTest, MouseIconTakesPicturesOnlyAndTravelsInTheStream) {
    CWBOleControl* control = MakeControl();
    HICON icon = GreenIcon();
    IDispatch* picture = IconPicture(icon);
    VARIANT value{};
    value.vt = VT_DISPATCH;
    value.pdispVal = picture;
    // A property put passes its value as a named argument with this id, as the rules of
    // IDispatch::Invoke demand.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    IDispatch& dispatch = control->Dispatch();
    ASSERT_EQ(dispatch.Invoke(-522, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                              nullptr),
              S_OK);
    EXPECT_EQ(control->MouseCursor(), icon);
    // Anything but a picture is refused and the icon stays.
    value.pdispVal = &dispatch;
    EXPECT_EQ(dispatch.Invoke(-522, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                              nullptr),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(control->MouseCursor(), icon);
    VARIANT got{};
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ASSERT_EQ(
        dispatch.Invoke(-522, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &got, nullptr, nullptr),
        S_OK);
    // The very object that was put comes back, with a reference of its own that VariantClear gives
    // up.
    EXPECT_EQ(got.pdispVal, picture);
    VariantClear(&got);
    // Gives up the test's reference. The control must hold one itself, since the save below still
    // needs the picture.
    picture->Release();

    auto stream = Saved(control);
    // Tags does not know the length of a picture entry, so the list ends with 9 and leaves out
    // whatever follows it.
    EXPECT_EQ(Tags(StreamBytes(*stream)), (std::vector<WORD>{1, 10, 2, 3, 9}));
    CWBOleControl* other = MakeControl();
    ASSERT_EQ(other->Load(stream.get()), S_OK);
    IconImage image;
    ASSERT_TRUE(GetIconImage(other->MouseCursor(), &image));
    EXPECT_EQ(image.width, 4);
    // Index 3 is the last pixel of the top row, the transparent one. Index 0 is opaque, and its
    // green of 160 is the 0xA0 in the value.
    EXPECT_EQ(image.argb[3], 0u);
    EXPECT_EQ(image.argb[0], 0xFF00A000u);
}

TEST_F(ControlTest, ControlWindowTakesKeysInUserModeOnly) {
    HWND frame = MakeFrame(0, 0, 500, 400);
    // The second field says whether a click reaches the view, which happens in user mode only.
    struct Case {
        bool design;
        bool viewTakesClicks;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        m_site.design = c.design;
        CWBOleControl* control = MakeControl();
        HWND window = control->CreateControlWindow(frame, RECT{0, 0, 400, 300});
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(control->ControlWindow(), window);
        EXPECT_EQ(control->View()->GetWindow(), window);
        EXPECT_EQ(GetWindowLong(window, GWL_STYLE) & WS_BORDER, LONG(WS_BORDER));
        // Both rounds use the same recorder, so the events of the round before have to go.
        m_sink.events.clear();
        control->ConnectSink(&m_sink);
        // The cell's pixel position is asked for next and is right only once the layout is up to
        // date.
        control->View()->BringLayoutUpToDate();
        DefaultHeadlessBackend().PumpMessages();
        // In user mode a click selects the cell under it; in design mode
        // the default procedure has it.
        RECT cell{};
        control->View()->RangeToPixels({2, 1, 2, 1}, &cell);
        LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        SendMessage(window, WM_MOUSEMOVE, 0, at);
        // The key state is set beside the messages, so that code asking for the button's state
        // gets the same answer as the message gives.
        DefaultHeadlessBackend().SetKeyState(VK_LBUTTON, true);
        SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        DefaultHeadlessBackend().SetKeyState(VK_LBUTTON, false);
        SendMessage(window, WM_LBUTTONUP, 0, at);
        DefaultHeadlessBackend().PumpMessages();
        LONG row = 0, col = 0;
        GetActiveCell(control->View(), &row, &col);
        // The active cell starts at row 1, column 1, and the click falls on another cell. A
        // changed position therefore means that the view handled the click.
        EXPECT_EQ(row != 1 || col != 1, c.viewTakesClicks) << c.design << " " << row << " " << col;
        // The stock events fire in both modes.
        std::vector<DISPID> stock;
        for (DISPID id : m_sink.Ids())
            if (id < 0)
                stock.push_back(id);
        // Only negative ids are compared, because the view may fire events of its own in between.
        EXPECT_EQ(stock, (std::vector<DISPID>{-606, -605, -607}));

        // The keyboard filter: arrows go to the window, Tab only when the
        // view asks for it, other keys stay with the container.
        MSG arrow{window, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
        MSG tab{window, WM_KEYDOWN, VK_TAB, 0, 0, {}};
        MSG letter{window, WM_KEYDOWN, 'A', 0, 0, {}};
        // The filter's answers are the same in both modes: S_OK means the control took the key,
        // and S_FALSE leaves it to the container.
        EXPECT_EQ(control->PreTranslateMessage(&arrow), S_OK);
        EXPECT_EQ(control->PreTranslateMessage(&letter), S_FALSE);
        for (int wantTab : {0, 1}) {
            SetViewFlag(control->View(), ViewFlag::kWantTab, wantTab);
            EXPECT_EQ(control->PreTranslateMessage(&tab), wantTab ? S_OK : S_FALSE);
        }
        DestroyWindow(window);
        // Destroying the window must clear it in the control and in the view alike, or one of them
        // would go on using a dead handle.
        EXPECT_EQ(control->ControlWindow(), nullptr);
        EXPECT_EQ(control->View()->GetWindow(), nullptr);
    }
}
