// The view's data object as a container sees it through the workbook
// control: the one text format, the selection's text, the private format
// carrying the control's state, and the object's life after its view.
#include "control_test_support.h"

#include "engine/view/automation/data_object.h"
#include "engine/view/iface_objects.h"
#include "engine/view/iface_view.h"
#include "engine/view/live_objects.h"
#include "platform/clipboard.h"
#include "platform/globalmem.h"

#include <cstring>

namespace {

// Builds a request for the whole content, with no target device and lindex -1, so the tests differ
// only in clipboard format and medium.
FORMATETC Format(CLIPFORMAT format, DWORD tymed) {
    return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, tymed};
}

// The pointer comes back with a reference the caller must release. A failed query is only recorded
// by EXPECT_EQ, so the caller then goes on with a null pointer.
IDataObject* DataOf(CWBOleControl* control) {
    IDataObject* data = nullptr;
    EXPECT_EQ(control->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)), S_OK);
    return data;
}

// Reads up to the first zero byte, so the block must be terminated. The text is copied before the
// unlock, and the block still belongs to the caller.
std::string BlockText(HGLOBAL block) {
    std::string text(static_cast<const char*>(GlobalLock(block)));
    GlobalUnlock(block);
    return text;
}

// Makes a block holding just these bytes, with no zero added. The caller owns it until it is
// handed to a receiver that takes it over.
HGLOBAL BlockOf(const void* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

} // namespace

TEST_F(ControlTest, DataObjectOffersTextAlone) {
    IDataObject* data = DataOf(MakeControl());
    // For CF_TEXT the query accepts each of these media, even TYMED_NULL. Only GetData below turns
    // down a request that names a stream alone.
    for (DWORD tymed : {TYMED_NULL, TYMED_HGLOBAL, TYMED_ISTREAM}) {
        FORMATETC text = Format(CF_TEXT, tymed);
        EXPECT_EQ(data->QueryGetData(&text), S_OK) << tymed;
    }
    FORMATETC other = Format(CF_UNICODETEXT, TYMED_HGLOBAL);
    EXPECT_EQ(data->QueryGetData(&other), DV_E_FORMATETC);
    STGMEDIUM medium{};
    FORMATETC streamed = Format(CF_TEXT, TYMED_ISTREAM);
    EXPECT_EQ(data->GetData(&streamed, &medium), DV_E_FORMATETC);
    EXPECT_EQ(data->DUnadvise(1), OLE_E_NOCONNECTION);
    EXPECT_EQ(data->GetCanonicalFormatEtc(&other, &other), DATA_S_SAMEFORMATETC);

    IEnumFORMATETC* formats = nullptr;
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    FORMATETC got[5]{};
    // Starts at a count the enumerator can't return, so the check shows that Next wrote the number
    // itself.
    ULONG fetched = 9;
    EXPECT_EQ(formats->Next(5, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(got[0].cfFormat, CF_TEXT);
    EXPECT_EQ(got[0].tymed, TYMED_HGLOBAL);
    EXPECT_EQ(got[0].lindex, -1);
    EXPECT_EQ(formats->Next(5, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    // Cloned while the original stands at its end and before it is reset, which shows that the two
    // positions are independent.
    IEnumFORMATETC* copy = nullptr;
    ASSERT_EQ(formats->Clone(&copy), S_OK);
    EXPECT_EQ(formats->Reset(), S_OK);
    EXPECT_EQ(formats->Next(1, got, &fetched), S_OK);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(copy->Skip(1), S_FALSE); // the copy kept the end position
    copy->Release();
    formats->Release();
    data->Release();
}

TEST_F(ControlTest, SelectionTextDependsOnWhatIsSelected) {
    CWBOleControl* control = MakeControl();
    CWBWindowView* view = control->View();
    SetEditTextRC(view, 1, 1, "a");
    SetEditTextRC(view, 1, 2, "b");
    SetEditTextRC(view, 2, 1, "3");
    IDataObject* data = DataOf(control);
    // Both media are allowed here; the object picks the memory block, as the check of medium.tymed
    // shows.
    FORMATETC text = Format(CF_TEXT, TYMED_HGLOBAL | TYMED_ISTREAM);
    STGMEDIUM medium{};

    ASSERT_EQ(SelectRangeOnly(view, 1, 1, 2, 2), WBERR_NONE);
    ASSERT_EQ(data->GetData(&text, &medium), S_OK);
    EXPECT_EQ(medium.tymed, TYMED_HGLOBAL);
    // Cells in a row are parted by a tab and each row ends with CR LF. Cell (2,2) is empty, so the
    // second row is "3", a tab and nothing more.
    EXPECT_EQ(BlockText(medium.hGlobal), "a\tb\r\n3\t\r\n");
    ReleaseStgMedium(&medium);

    CWBRange two[] = {{0, 0, 0, 0}, {2, 2, 3, 3}};
    view->Selection().SetRanges(2, two);
    EXPECT_EQ(data->GetData(&text, &medium), E_NOTIMPL);

    LONG id = 0;
    ASSERT_EQ(ObjCreate(view, 2, 1, 1, 3, 3, &id), WBERR_NONE);
    ASSERT_EQ(ObjSelectItem(view, id), WBERR_NONE);
    ASSERT_EQ(data->GetData(&text, &medium), S_OK);
    // With an object selected the call succeeds but delivers no block, so S_OK alone doesn't mean
    // there is text to read.
    EXPECT_EQ(medium.hGlobal, nullptr);
    data->Release();
}

TEST_F(ControlTest, TextSetIntoTheSelectionStopsAtTheBlockEnd) {
    CWBOleControl* control = MakeControl();
    ASSERT_EQ(SelectRangeOnly(control->View(), 2, 2, 2, 2), WBERR_NONE);
    IDataObject* data = DataOf(control);
    FORMATETC text = Format(CF_TEXT, TYMED_HGLOBAL);
    // No terminating zero: the block's size ends the text.
    const char bytes[] = {'x', '\t', 'y'};
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = BlockOf(bytes, sizeof bytes);
    // TRUE hands the block over to the data object, which clears the handle in the medium; the
    // test must not free it.
    EXPECT_EQ(data->SetData(&text, &medium, TRUE), S_OK);
    EXPECT_EQ(medium.hGlobal, nullptr);
    // The tab moves on one column: "x" lands in the selected cell and "y" in the one to its right,
    // outside the selection.
    EXPECT_EQ(CellText(control, 2, 2), "x");
    EXPECT_EQ(CellText(control, 2, 3), "y");
    data->Release();
}

TEST_F(ControlTest, PrivateFormatCarriesTheControlsState) {
    CWBOleControl* from = MakeControl();
    from->SetControlSize(250, 125);
    SetCaption(from->View(), "carried");
    IDataObject* fromData = DataOf(from);
    // PrivateFormat is not part of IDataObject, so the test needs the concrete class behind the
    // interface.
    auto* object = static_cast<CWBDataObject*>(fromData);
    EXPECT_EQ(
        std::string(
            GuidToString(
                GUID{0xFB8F0821, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}})
                .GetString()),
        "{FB8F0821-0164-101B-84ED-08002B2EC713}");
    CLIPFORMAT format = object->PrivateFormat();
    EXPECT_EQ(format, RegisterClipboardFormatA("{FB8F0821-0164-101B-84ED-08002B2EC713}"));
    FORMATETC privateFormat = Format(format, TYMED_ISTREAM);
    std::unique_ptr<HGlobalStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream);
    STGMEDIUM medium{};
    medium.tymed = TYMED_ISTREAM;
    medium.pstm = stream.get();
    // GetDataHere writes into the caller's stream and leaves the position behind the data. Without
    // the Seek that follows, SetData would start reading at the end.
    ASSERT_EQ(fromData->GetDataHere(&privateFormat, &medium), S_OK);
    stream->Seek(0, STREAM_SEEK_SET, nullptr);

    CWBOleControl* to = MakeControl();
    IDataObject* toData = DataOf(to);
    // FALSE leaves the stream with the test, whose unique_ptr still releases it.
    ASSERT_EQ(toData->SetData(&privateFormat, &medium, FALSE), S_OK);
    EXPECT_EQ(to->ControlSize().cx, 250);
    char caption[64] = {};
    GetCaption(to->View(), caption, sizeof caption);
    EXPECT_STREQ(caption, "carried");
    FORMATETC text = Format(CF_TEXT, TYMED_HGLOBAL);
    // Text is only given out through GetData in a block of its own, never written into a medium
    // the caller supplies.
    EXPECT_EQ(toData->GetDataHere(&text, &medium), E_FAIL);
    fromData->Release();
    toData->Release();
}

TEST_F(ControlTest, DataObjectOutlivingItsViewAnswersFail) {
    // Counts are compared with this starting value, since the control tests may have other objects
    // alive.
    LONG before = CWBLiveObjectCount();
    auto* view = new CWBWindowView;
    CWBDataObject* data = view->DataObject();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(CWBLiveObjectCount(), before + 1);
    // This extra reference keeps the data object alive once the view that made it is deleted.
    data->AddRef();
    delete view;
    FORMATETC text = Format(CF_TEXT, TYMED_HGLOBAL);
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    EXPECT_EQ(data->GetData(&text, &medium), E_FAIL);
    EXPECT_EQ(data->SetData(&text, &medium, FALSE), E_FAIL);
    FORMATETC privateFormat = Format(data->PrivateFormat(), TYMED_ISTREAM);
    EXPECT_EQ(data->GetDataHere(&privateFormat, &medium), E_FAIL);
    IEnumFORMATETC* formats = nullptr;
    // Enumerating the formats needs no view, so it still works when the calls for data fail.
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    data->Release();
    EXPECT_EQ(CWBLiveObjectCount(), before + 2); // the enumerator holds it
    formats->Release();
    // Letting go of the enumerator ends both objects, as it held the last reference to the data
    // object.
    EXPECT_EQ(CWBLiveObjectCount(), before);
}
