/*
 * Exercises the engine library from GRXLibraryAttach to GRXLibraryDetach: the shared buffers and
 * app object that exist in between, the trace lines written on the way up, the message boxes and
 * the heap compaction done by ReleaseMem. The fixture switches tracing on before a test attaches
 * the library and detaches it afterwards, so each test makes its own attach. Message boxes go to a
 * scripted responder, which a test loads with answers beforehand and reads back later.
 */
#include "engine/GRX.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/framework/message_box.h"
#include "engine/core/framework/shared_buffers.h"
#include "engine/core/framework/trace_log.h"
#include "engine/view/ws_app.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "trace_fixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
class EngineAppTest : public TraceFixture {
protected:
    void SetUp() override {
        TraceFixture::SetUp();
        WriteSwitch("[Settings]\r\nTraceLog=1\r\n");
        // The logger belongs to the process and outlives a test, so a fresh one drops whatever an
        // earlier test left in it.
        ProcessTraceLogger() = TraceLogger();
        m_responder.SetFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
    }
    void TearDown() override {
        // The engine goes down first, while what the base fixture set up is still in place: the
        // reverse of SetUp.
        GRXLibraryDetach();
        TraceFixture::TearDown();
    }

    ScriptedResponder m_responder;
    // Must stay declared after m_responder, which it refers to: members are destroyed in reverse
    // order, so the scope ends while the responder still exists.
    ResponderScope m_scope{m_responder};
};
} // namespace

TEST_F(EngineAppTest, StartUpLeavesEmptyBuffersTheCaptionTheSafetyFlagAndNoBooks) {
    ASSERT_TRUE(GRXLibraryAttach());
    SharedBuffers& b = TheSharedBuffers();
    ASSERT_NE(b.text.Get(), nullptr);
    ASSERT_NE(b.wide, nullptr);
    ASSERT_NE(b.format.Get(), nullptr);
    EXPECT_STREQ(b.text.Get(), "");
    EXPECT_EQ(b.wide[0], 0);
    EXPECT_STREQ(b.format.Get(), "");
    EXPECT_STREQ(EngineCaption().GetText(), "GRX");
    EXPECT_EQ(GetObjectSafety() & 1, 1u);
    ASSERT_NE(TheApp(), nullptr);
    EXPECT_EQ(TheApp()->GetBookCount(), 0);
    // The answer is the count after the increment: 1, following the 0 just read.
    EXPECT_EQ(TheApp()->IncBookCount(), 1);
    EXPECT_TRUE(m_responder.MessageBoxes().empty());
}

TEST_F(EngineAppTest, ShutDownFreesTheBuffers) {
    ASSERT_TRUE(GRXLibraryAttach());
    GRXLibraryDetach();
    // The buffers object can still be reached after the detach, with its three pointers null,
    // whereas TheApp itself gives null.
    SharedBuffers& b = TheSharedBuffers();
    EXPECT_EQ(b.text.Get(), nullptr);
    EXPECT_EQ(b.wide, nullptr);
    EXPECT_EQ(b.format.Get(), nullptr);
    EXPECT_EQ(TheApp(), nullptr);
    EXPECT_EQ(GetObjectSafety() & 1, 1u); // nothing clears it
    ASSERT_TRUE(GRXLibraryAttach());      // and the engine starts again
    EXPECT_STREQ(TheSharedBuffers().text.Get(), "");
}

TEST_F(EngineAppTest, StartUpTracesItsSteps) {
    ASSERT_TRUE(GRXLibraryAttach());
    std::vector<std::string> lines = LogLines();
    const std::string stamp = "[2024/03/02 09:05:03] >";
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], stamp + "APP Init App");
    EXPECT_EQ(lines[1], stamp + "APP Init App done");
    EXPECT_EQ(lines[2], stamp + "InitInstance InitInstance starting");
    EXPECT_EQ(lines[3], stamp + "String::Init MaxCharSize 1");
    EXPECT_EQ(lines[4], stamp + "Locale::Init Unit Measure");
    // Only the ends of this run are compared; entries 5 to 15 are covered by the total of 21
    // alone.
    EXPECT_EQ(lines[16], stamp + "Locale::Init Day Abbr.");
    EXPECT_EQ(lines[17], stamp + "InitInstance Init done");
    EXPECT_EQ(lines[18], stamp + "InitInstance getting resource");
    EXPECT_EQ(lines[19], stamp + "InitInstance getting resource done");
    EXPECT_EQ(lines[20], stamp + "InitInstance InitInstance done");
    ASSERT_TRUE(GRXLibraryAttach()); // a second attach starts nothing
    EXPECT_EQ(LogLines().size(), 21u);
}

TEST_F(EngineAppTest, EngineMessageBoxesCarryTheCaption) {
    ASSERT_TRUE(GRXLibraryAttach());
    // Answers are used up in the order given: the first box gets IDOK, the second IDNO.
    m_responder.Answer(IDOK).Answer(IDNO);
    EXPECT_EQ(ResMessageBox(12029, MB_OK), IDOK);
    EXPECT_EQ(EngineMessageBox("Replace?", MB_YESNO), IDNO);
    std::vector<MessageBoxRequest> boxes = m_responder.MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "GRX");
    EXPECT_EQ(boxes[0].text, "MBCS does not supported.");
    EXPECT_EQ(boxes[1].text, "Replace?");
    EXPECT_EQ(boxes[1].type, static_cast<UINT>(MB_YESNO));
}

TEST_F(EngineAppTest, ReleaseMemCompactsTheHeapsForAWorksheetWindowOnly) {
    ASSERT_TRUE(GRXLibraryAttach());
    HWND frame = CreateWindowEx(0, "GRX_WIN", "frame", WS_OVERLAPPED, 0, 0, 200, 200, nullptr,
                                nullptr, nullptr, nullptr);
    RECT place{0, 0, 100, 100};
    HWND worksheet = CreateWS("GRX_CTRL", "sheet", 0, place, frame, 1, nullptr);
    ASSERT_NE(worksheet, nullptr);
    // Both baselines are taken after the worksheet exists, so chunks its creation needed are not
    // expected to go.
    const int chunksInUse = StringHeap().GetStats().chunks;
    const int cellChunksInUse = CellPool().ChunkCount();
    void* block = StringHeap().Alloc(100'000); // a chunk of its own
    void* cell = CellPool().Alloc();
    StringHeap().Free(block);
    CellPool().Free(cell);
    // A handle that names no worksheet window changes nothing.
    ReleaseMem(nullptr);
    ReleaseMem(frame);
    if (!kPlainAllocators) {
        EXPECT_EQ(StringHeap().GetStats().chunks, chunksInUse + 1);
        // A single cell may fit a chunk that is already there, so no growth is required here,
        // unlike the string heap's exact one more.
        EXPECT_GE(CellPool().ChunkCount(), 1);
    }
    ReleaseMem(worksheet);
    EXPECT_EQ(StringHeap().GetStats().chunks, chunksInUse);
    EXPECT_EQ(CellPool().ChunkCount(), cellChunksInUse);
    ReleaseWS(worksheet);
    DestroyWindow(frame);
}
