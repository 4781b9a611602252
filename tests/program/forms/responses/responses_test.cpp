// The response, schema and cross-tab helpers in a private installation,
// their messages answered by the scripted responder.
#include "Ledgerly/forms/ResponseSchemaCrosstab.h"
#include "platform/process.h"
#include "tests/program/forms/forms_test_support.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

const std::string kFixtures = HARBINLOW_SOURCE_DIR "/tests/program/forms/responses/fixtures";
const CString kRequestNamespace = "urn:x-harbinlow-test:request";

class ResponsesTest : public FormsTest {
protected:
    struct Answer {
        BOOL result = FALSE;
        CString confirmation = "(unset)";
        CString stamp = "(unset)";
        CString code = "(unset)";
        CString message = "(unset)";
    };
    Answer Parse(const std::string& file) {
        Answer a;
        a.result = ParseSoapResponse(file.c_str(), &a.confirmation, &a.stamp, &a.code, &a.message);
        return a;
    }
    std::string Response(const std::string& name) const {
        return kFixtures + "/responses/" + name;
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = box->Path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::vector<CString> Boxes() const {
        std::vector<CString> out;
        for (const MessageBoxRequest& r : responder.MessageBoxes())
            out.push_back(r.text);
        return out;
    }
};

TEST_F(ResponsesTest, AConfirmationGivesItsNumberAndTimeStamp) {
    const Answer a = Parse(Response("confirmation_ns2.xml"));
    EXPECT_TRUE(a.result);
    EXPECT_EQ(a.confirmation, CString("HB2025-0042-7781"));
    EXPECT_EQ(a.stamp, CString("2025-03-01 10:20:30"));
    EXPECT_EQ(a.code, CString("(unset)"));
    EXPECT_EQ(a.message, CString("(unset)"));
    EXPECT_TRUE(responder.Requests().empty());
    // Out-arguments may be left out.
    EXPECT_TRUE(ParseSoapResponse(Response("confirmation_ns2.xml").c_str(), nullptr, nullptr,
                                  nullptr, nullptr));
}

TEST_F(ResponsesTest, AnErrorGivesItsCodeAndMessageInWindows1252) {
    const Answer a = Parse(Response("error_ns3.xml"));
    EXPECT_TRUE(a.result);
    EXPECT_EQ(a.confirmation, CString("(unset)"));
    EXPECT_EQ(a.stamp, CString("2025-11-30 23:59:01"));
    EXPECT_EQ(a.code, CString("E1234"));
    // The en dash and the accents are in the code page; the sign is not.
    EXPECT_EQ(a.message,
              CString("The attachment is larger than the limit \x96 r\xe9sum\xe9 ? 15 MB."));
    const Answer latin = Parse(Response("latin1.xml"));
    EXPECT_EQ(latin.code, CString("E0007"));
    EXPECT_EQ(latin.message, CString("Fichier refus\xe9 : \xab re\xe7u \xbb \xe9t\xe9"));
}

TEST_F(ResponsesTest, AnErrorWithoutMessageFillsTheTimeStampOnly) {
    const Answer a = Parse(Response("error_without_message.xml"));
    EXPECT_TRUE(a.result);
    EXPECT_EQ(a.stamp, CString("2024-02-29 08:00:00 ")); // every T
    EXPECT_EQ(a.code, CString("(unset)"));
    EXPECT_EQ(a.message, CString("(unset)"));
}

TEST_F(ResponsesTest, OtherResponsesAndUnprefixedOnesReadNothing) {
    for (const char* name : {"no_prefix.xml", "other_kind.xml", "attribute_colon.xml"}) {
        const Answer a = Parse(Response(name));
        EXPECT_TRUE(a.result) << name;
        EXPECT_EQ(a.confirmation, CString("(unset)")) << name;
        EXPECT_EQ(a.stamp, CString("(unset)")) << name;
    }
    EXPECT_TRUE(responder.Requests().empty());
}

TEST_F(ResponsesTest, TheThreeFailuresAreToldAndGiveFalse) {
    const std::string missing = box->Path("missing.xml");
    const std::string failures[] = {Response("not_xml.txt"), missing, Response("no_body.xml"),
                                    Response("empty_body.xml")};
    for (size_t i = 0; i < std::size(failures); ++i)
        responder.Answer(IDOK);
    for (const std::string& file : failures)
        EXPECT_FALSE(Parse(file).result) << file;
    EXPECT_EQ(Boxes(), (std::vector<CString>{
                           CString(("Failed to open file " + failures[0] + ".").c_str()),
                           CString(("Failed to open file " + missing + ".").c_str()),
                           CString((failures[2] + " is invalid.").c_str()),
                           CString("Failed to parse response file."),
                       }));
}

TEST_F(ResponsesTest, AResponseCannotMakeTheProgramReadOtherFiles) {
    const std::string secret = Write("secret.txt", "TOP-SECRET-CONTENT");
    const std::string response = Write(
        "entity.xml",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE soapenv:Envelope [\n<!ENTITY leak SYSTEM \"file://" +
            secret +
            "\">\n]>\n<soapenv:Envelope><soapenv:Body><ns2:AttachFilesResponse>"
            "<ns2:ReturnConfirmation><ns2:ConfirmationNumber>&leak;</ns2:ConfirmationNumber>"
            "</ns2:ReturnConfirmation></ns2:AttachFilesResponse></soapenv:Body>"
            "</soapenv:Envelope>\n");
    responder.Answer(IDOK);
    const Answer a = Parse(response);
    EXPECT_EQ(a.confirmation.Find("TOP-SECRET"), -1) << a.confirmation.GetString();
    EXPECT_EQ(a.stamp.Find("TOP-SECRET"), -1);
}

TEST(XmlPrefixTest, ThePrefixBeforeTheFirstColonAndName) {
    struct Case {
        const char* text;
        const char* name;
        const char* prefix;
    };
    const Case cases[] = {
        {"<soapenv:Body><ns2:GetTDDAccessTokenResponse>", "GetTDDAccessTokenResponse", "ns2"},
        {"<a:X/><b:X/>", "X", "a"},
        {"<ReturnCode>0</ReturnCode>", "ReturnCode", ""},
        {"<Answer xsi:type=\"tdd:ReturnCode\"><ReturnCode/>", "ReturnCode",
         "Answer xsi:type=\"tdd"},
        {"no angle:ReturnCode", "ReturnCode", ""},
        {"<p:returncode/>", "ReturnCode", ""}, // with case
        {"", "X", ""},
        {"<:X/>", "X", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetXmlPrefix(c.text, c.name), CString(c.prefix)) << c.text;
}

class CrosstabTest : public ResponsesTest {
protected:
    void SetUp() override {
        ResponsesTest::SetUp();
        WriteVexaDat("[TITLES]\r\nS8=S8,Schedule 8\r\nS100=S100,Balance sheet\r\n"
                     "T1134INFO=Information worksheet\r\nAS1=AS1,Alberta schedule 1\r\n");
        // The folder and file in another case than the program spells them.
        std::filesystem::copy_file(kFixtures + "/crosstab.dat",
                                   box->Install() + "/T2Data/CROSSTAB.DAT");
    }
};

TEST_F(CrosstabTest, TheDateMarkerInAnyCaseMarksADateLine) {
    struct Case {
        FORM_TYPE form;
        const char* line;
        BOOL date;
    };
    const Case cases[] = {
        {forms::T2, "060", TRUE},     {forms::T2, "061", TRUE},  {forms::T2, "062", TRUE},
        {forms::T2, "063", FALSE},    {forms::T2, "064", TRUE},  {forms::T2, "065", TRUE},
        {forms::T2, "066", FALSE},    {forms::T2, "999", FALSE}, {forms::T2, "001", FALSE},
        {forms::S100, "010", FALSE},  {forms::S100, "031", TRUE}, {forms::S100, "030", FALSE},
        {forms::S8, "101", TRUE},     {forms::S8, "102", FALSE},
        // Alberta forms by code name, never by a number.
        {forms::AS1, "010", TRUE},    {forms::AS1, "011", FALSE}, {forms::AT1, "100", TRUE},
        // No numeric e-file code: never a date line.
        {forms::T1134INFO, "060", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCrosstabDateLine(c.form, c.line), c.date)
            << GetFormCodeName(c.form).GetString() << " " << c.line;
}

TEST_F(CrosstabTest, OnlyTheFirst511CharactersOfAValueCount) {
    const std::string padding(505, 'x');
    std::ofstream(box->Install() + "/T2Data/CROSSTAB.DAT", std::ios::binary | std::ios::trunc)
        << "[200]\r\n060=" << padding << "TYP:D\r\n061=" << padding << "abTYP:D\r\n";
    EXPECT_TRUE(IsCrosstabDateLine(forms::T2, "060"));  // ends at character 510
    EXPECT_FALSE(IsCrosstabDateLine(forms::T2, "061")); // the marker runs past 511
}

TEST_F(CrosstabTest, WithoutTheFileNothingIsADate) {
    std::filesystem::remove(box->Install() + "/T2Data/CROSSTAB.DAT");
    EXPECT_FALSE(IsCrosstabDateLine(forms::T2, "060"));
}

class SchemaTest : public ResponsesTest {
protected:
    std::string Schema(const std::string& name) const { return kFixtures + "/schemas/" + name; }
    std::string Request(const std::string& name) const { return kFixtures + "/requests/" + name; }
    BOOL Check(const CString& nameSpace, const std::string& schema, const std::string& xml,
               CString* message) {
        return CheckTaxXmlSchema(nameSpace, schema.c_str(), xml.c_str(), message);
    }
};

TEST_F(SchemaTest, RequestsAreValidatedAgainstTheSchemaAndItsIncludes) {
    struct Case {
        const char* file;
        BOOL valid;
        const char* source; // the text of the line at fault
    };
    const Case cases[] = {
        {"valid.xml", TRUE, ""},
        {"wrong_type.xml", FALSE, "    <Amount>twelve hundred</Amount>"},
        {"missing_element.xml", FALSE, "  <FilingDate>2025-06-30</FilingDate>"},
        {"not_well_formed.xml", FALSE, "  <Name>Maple Ltd</Nam>"},
        {"included_type.xml", FALSE, "  <BusinessNumber>12345678RC0001</BusinessNumber>"},
    };
    for (const Case& c : cases) {
        CString message = "(unset)";
        EXPECT_EQ(Check(kRequestNamespace, Schema("request.xsd"), Request(c.file), &message),
                  c.valid)
            << c.file;
        if (c.valid) {
            EXPECT_EQ(message, CString("(unset)")) << c.file;
            continue;
        }
        EXPECT_EQ(message.Find("Tax File format is invalid: "), 0) << c.file;
        EXPECT_NE(message.Find(CString("\nSource: ") + c.source + "\n\n"), -1)
            << c.file << ": " << message.GetString();
        EXPECT_NE(message.Find("\n\nYou have input invalid value on your tax return. Check the "
                               "error message carefully, correct the input and submit again."),
                  -1);
    }
    CString message;
    Check(kRequestNamespace, Schema("request.xsd"), Request("wrong_type.xml"), &message);
    EXPECT_EQ(message, CString("Tax File format is invalid: Element "
                               "'{urn:x-harbinlow-test:request}Amount': 'twelve hundred' is not a "
                               "valid value of the atomic type 'xs:decimal'.\nSource:     "
                               "<Amount>twelve hundred</Amount>\n\nYou have input invalid value on "
                               "your tax return. Check the error message carefully, correct the "
                               "input and submit again."));
    // Without a pointer for the message the answer is the same.
    EXPECT_FALSE(Check(kRequestNamespace, Schema("request.xsd"), Request("wrong_type.xml"), nullptr));
    CString missing;
    EXPECT_FALSE(Check(kRequestNamespace, Schema("request.xsd"), box->Path("none.xml"), &missing));
    EXPECT_EQ(missing.Find("Tax File format is invalid: "), 0);
}

TEST_F(SchemaTest, ASchemaProblemIsNotValidatedButPasses) {
    CString message = "(unset)";
    // Another namespace than the schema's.
    EXPECT_TRUE(Check("urn:x-harbinlow-test:other", Schema("request.xsd"),
                      Request("wrong_type.xml"), &message));
    // A schema that no reader accepts, one that is missing, one that is no XML.
    EXPECT_TRUE(Check(kRequestNamespace, Schema("broken.xsd"), Request("wrong_type.xml"), &message));
    EXPECT_TRUE(Check(kRequestNamespace, box->Path("none.xsd"), Request("wrong_type.xml"), &message));
    EXPECT_TRUE(Check(kRequestNamespace, Request("not_well_formed.xml"), Request("valid.xml"),
                      &message));
    EXPECT_EQ(message, CString("(unset)"));
}

TEST_F(SchemaTest, EveryNotValidatedCaseWritesATraceLine) {
    box->WriteSettings("[Settings]\r\nTraceLog=1\r\n");
    struct Case {
        const char* nameSpace;
        std::string schema;
        const char* trace;
    };
    const Case cases[] = {
        {"urn:x-harbinlow-test:other", Schema("request.xsd"),
         "CheckTaxXmlSchema namespace urn:x-harbinlow-test:other is not the schema's "
         "urn:x-harbinlow-test:request"},
        {kRequestNamespace.GetString(), Schema("broken.xsd"), "CheckTaxXmlSchema schema not read: "},
        {kRequestNamespace.GetString(), box->Path("none.xsd"), "CheckTaxXmlSchema schema not read: "},
    };
    for (const Case& c : cases) {
        const CapturedRun run = RunAndCapture(
            {RESPONSES_PROBE, "schema", c.nameSpace, c.schema.c_str(),
             Request("wrong_type.xml").c_str()},
            60000);
        EXPECT_EQ(run.output, "result\t1\nmessage\t\n") << c.schema;
        // Each process starts the log afresh.
        const std::string log = SettingsSandbox::Read(box->TempFolder() + "harbinlow.log");
        EXPECT_NE(log.find(c.trace), std::string::npos) << log;
    }
}

// A local port that listens: whether anything connected to it.
class Listener {
public:
    Listener() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(m_fd, 4), 0);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(m_fd); }
    int Port() const { return m_port; }
    bool Connected() const {
        pollfd p{m_fd, POLLIN, 0};
        return ::poll(&p, 1, 100) > 0;
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

TEST_F(SchemaTest, NothingIsFetchedOverTheNetwork) {
    Listener server;
    const std::string url = "http://127.0.0.1:" + std::to_string(server.Port());
    const std::string importing = Write(
        "importing.xsd",
        "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "targetNamespace=\"" + std::string(kRequestNamespace.GetString()) +
            "\" elementFormDefault=\"qualified\">\n<xs:import namespace=\"urn:x-harbinlow-test:far\" "
            "schemaLocation=\"" + url + "/x.xsd\"/>\n<xs:import namespace=\"urn:x-harbinlow-test:nine\" "
            "schemaLocation=\"http://127.0.0.1:9/x.xsd\"/>\n<xs:element name=\"Request\" "
            "type=\"xs:string\"/>\n</xs:schema>\n");
    const std::string request = Write(
        "request.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE Request SYSTEM \"" + url +
                           "/request.dtd\" [\n<!ENTITY far SYSTEM \"" + url +
                           "/entity\">\n]>\n<Request xmlns=\"" +
                           std::string(kRequestNamespace.GetString()) + "\">&far;</Request>\n");
    CString message;
    Check(kRequestNamespace, importing, request, &message);
    Check(kRequestNamespace, Schema("request.xsd"), request, &message);
    EXPECT_FALSE(server.Connected());
}

TEST_F(SchemaTest, TheRequestsDtdAndEntitiesAreNeverRead) {
    // A named pipe: whoever opens it for reading lets a writer in.
    const std::string pipe = box->Path("entity.pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string request = Write(
        "local.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE Request SYSTEM \"file://" + pipe +
                         "\" [\n<!ENTITY near SYSTEM \"file://" + pipe + "\">\n]>\n<Request "
                         "xmlns=\"" + std::string(kRequestNamespace.GetString()) +
                         "\">&near;</Request>\n");
    std::atomic<bool> done{false}, opened{false};
    std::thread watcher([&] {
        while (!done) {
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    CString message;
    Check(kRequestNamespace, Schema("request.xsd"), request, &message);
    done = true;
    watcher.join();
    EXPECT_FALSE(opened);
}

} // namespace
