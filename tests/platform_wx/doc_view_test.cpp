// The thin document/view trio under Xvfb: a multi-document template makes a
// document, its child frame and its view under an MDI frame; the document
// goes with its last view.
#include "wx_test_support.h"

#include "platform/wx/controls/doc_view.h"

namespace {

struct Counts {
    int documents = 0;
    int views = 0;
    int initialUpdates = 0;
    CString opened;
};

class CountedDocument : public CDocument {
public:
    explicit CountedDocument(Counts& counts, BOOL opens = TRUE) : m_counts(counts), m_opens(opens) {
        ++m_counts.documents;
    }
    ~CountedDocument() override { --m_counts.documents; }
    BOOL OnOpenDocument(const CString& path) override {
        m_counts.opened = path;
        CDocument::OnOpenDocument(path);
        return m_opens;
    }

private:
    Counts& m_counts;
    BOOL m_opens;
};

class CountedView : public CView {
public:
    explicit CountedView(Counts& counts) : m_counts(counts) { ++m_counts.views; }
    ~CountedView() override { --m_counts.views; }
    void OnInitialUpdate() override { ++m_counts.initialUpdates; }

private:
    Counts& m_counts;
};

class DocViewTest : public WxWindowTest {
protected:
    void SetUp() override {
        WxWindowTest::SetUp();
        mainFrame = new CMDIFrameWnd;
        ASSERT_TRUE(
            mainFrame->Create(nullptr, wxID_ANY, "Returns", wxPoint(50, 50), wxSize(600, 400)));
        mainFrame->Show();
    }
    void TearDown() override {
        mainFrame->Destroy();
        PumpFor(50);
        WxWindowTest::TearDown();
    }
    CMultiDocTemplate Template(BOOL opens = TRUE) {
        return CMultiDocTemplate(
            129, [this, opens] { return new CountedDocument(counts, opens); },
            [] { return new CMDIChildWnd; }, [this] { return new CountedView(counts); });
    }

    CMDIFrameWnd* mainFrame = nullptr;
    Counts counts;
};

TEST_F(DocViewTest, ATemplateMakesADocumentWithItsFrameAndView) {
    CMultiDocTemplate docTemplate = Template();
    CDocument* document = docTemplate.OpenDocumentFile("", mainFrame);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(docTemplate.ResourceId(), 129u);
    EXPECT_EQ(docTemplate.Documents(), std::vector<CDocument*>{document});
    ASSERT_EQ(document->Views().size(), 1u);
    EXPECT_EQ(counts.initialUpdates, 1);
    EXPECT_EQ(document->GetDocTemplate(), &docTemplate);
    auto* frame = dynamic_cast<CMDIChildWnd*>(document->Views()[0]->GetParent());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetActiveView(), document->Views()[0]);
    EXPECT_EQ(frame->GetMDIParent(), mainFrame);
    EXPECT_TRUE(frame->IsShown());

    // Closing the child frame takes the view and with it the document.
    frame->Close(true);
    EXPECT_TRUE(PumpUntil([&] { return counts.documents == 0; }));
    EXPECT_EQ(counts.views, 0);
    EXPECT_TRUE(docTemplate.Documents().empty());
}

TEST_F(DocViewTest, OpeningAFileHandsThePathToTheDocument) {
    CMultiDocTemplate docTemplate = Template();
    CDocument* document = docTemplate.OpenDocumentFile("/returns/Maple.t252", mainFrame);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(counts.opened, "/returns/Maple.t252");
    EXPECT_EQ(document->GetPathName(), "/returns/Maple.t252");
    document->Views()[0]->GetParent()->Close(true);
    EXPECT_TRUE(PumpUntil([&] { return counts.documents == 0; }));
}

TEST_F(DocViewTest, ADocumentThatCannotOpenLeavesNothingBehind) {
    CMultiDocTemplate docTemplate = Template(FALSE);
    EXPECT_EQ(docTemplate.OpenDocumentFile("/returns/broken.t252", mainFrame), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return counts.documents == 0 && counts.views == 0; }));
    EXPECT_TRUE(docTemplate.Documents().empty());
}

} // namespace
