// The EFILE information record: its text form, its defaults, the look-up
// of each field, and the sealed password and Web Access Code.
#include "Ledgerly/efile/EfileInfo.h"

#include "Sundry/Digests.h"
#include "platform/paths.h"
#include "platform/user_seal.h"
#include "tests/platform/settings_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// key=<0x01>value<0x02>
std::string Field(const std::string& key, const std::string& value) {
    return key + "=\x01" + value + "\x02";
}

class EfileInfoTest : public ::testing::Test {
protected:
    SettingsSandbox box;
};

TEST_F(EfileInfoTest, DefaultsWriteInTheFixedOrderAndReadBackTheSame) {
    const EfileInfo defaults;
    EXPECT_EQ(defaults.businessType, -1);
    EXPECT_EQ(defaults.ctm, 0);
    EXPECT_EQ(defaults.pstCtm, 0);
    EXPECT_EQ(static_cast<double>(defaults.editDate), 0.0);
    EXPECT_EQ(defaults.editDate.GetStatus(), COleDateTime::valid);

    const std::string expected =
        Field("BZN", "") + Field("BZT", "-1") + Field("ADDR", "") + Field("CITY", "") +
        Field("PROV", "") + Field("POST", "") + Field("PHN", "") + Field("EFN", "") +
        Field("EFP", "") + Field("DSN", "") + Field("EDT", "0.000000") + Field("CTM", "0") +
        Field("BATN", "") + Field("FWN", "") + Field("PSTCTM", "0") + Field("PROPN", "") +
        Field("POBOX", "") + Field("WAC", "") + Field("FSTNM", "") + Field("LSTNM", "") +
        Field("TITLE", "") + Field("REPID", "") + Field("GROUPID", "") + Field("GRPNM", "") +
        Field("BN", "");
    EXPECT_EQ(defaults.ToText().str(), expected);
    // Empty secrets are written without sealing, so no key is made.
    EXPECT_FALSE(std::filesystem::exists(ToFsPath(UserSealKeyPath())));

    EfileInfo back;
    back.businessType = 99;
    back.FromText(defaults.ToText());
    EXPECT_EQ(back.ToText(), defaults.ToText());
}

TEST_F(EfileInfoTest, EveryFieldSurvivesTheTextForm) {
    EfileInfo info;
    info.businessName = "Caf\xe9 Nord Ltd";
    info.businessNumber = "123456782RC0001";
    info.businessType = 4;
    info.address = "1 Main St";
    info.city = "Calgary";
    info.province = "AB";
    info.postalCode = "T2P 1J9";
    info.phone = "(403)555-0100";
    info.efileNumber = "E1234";
    info.efilePassword = "s3cret";
    info.dsn = "dsn";
    info.editDate = COleDateTime(45678.25);
    info.ctm = -1;
    info.pstCtm = 5;
    info.batn = "batn";
    info.fwn = "fwn";
    info.propn = "propn";
    info.poBox = "PO 12";
    info.webAccessCode = "AB12CD";
    info.firstName = "Ann";
    info.lastName = "Lee";
    info.title = "CFO";
    info.repId = "R1";
    info.groupId = "G1";
    info.groupName = "Group";

    const CString text = info.ToText();
    EXPECT_EQ(text.Find("s3cret"), -1) << "the password is not in clear";
    EXPECT_EQ(text.Find("AB12CD"), -1) << "the code is not in clear";
    EXPECT_GE(text.Find("EDT=\x01"
                        "45678.250000\x02"),
              0);

    EfileInfo back;
    back.FromText(text);
    EXPECT_EQ(back.businessName, info.businessName);
    EXPECT_EQ(back.businessNumber, info.businessNumber);
    EXPECT_EQ(back.businessType, 4);
    EXPECT_EQ(back.address, info.address);
    EXPECT_EQ(back.city, info.city);
    EXPECT_EQ(back.province, info.province);
    EXPECT_EQ(back.postalCode, info.postalCode);
    EXPECT_EQ(back.phone, info.phone);
    EXPECT_EQ(back.efileNumber, info.efileNumber);
    EXPECT_EQ(back.efilePassword, "s3cret");
    EXPECT_EQ(back.dsn, info.dsn);
    EXPECT_DOUBLE_EQ(static_cast<double>(back.editDate), 45678.25);
    EXPECT_EQ(back.ctm, -1);
    EXPECT_EQ(back.pstCtm, 5);
    EXPECT_EQ(back.batn, info.batn);
    EXPECT_EQ(back.fwn, info.fwn);
    EXPECT_EQ(back.propn, info.propn);
    EXPECT_EQ(back.poBox, info.poBox);
    EXPECT_EQ(back.webAccessCode, "AB12CD");
    EXPECT_EQ(back.firstName, info.firstName);
    EXPECT_EQ(back.lastName, info.lastName);
    EXPECT_EQ(back.title, info.title);
    EXPECT_EQ(back.repId, info.repId);
    EXPECT_EQ(back.groupId, info.groupId);
    EXPECT_EQ(back.groupName, info.groupName);
}

TEST_F(EfileInfoTest, EachFieldIsLookedUpOnItsOwn) {
    const struct {
        const char* name;
        std::string text;
        int bzt, ctm, pstctm;
        const char* efn;
    } cases[] = {
        {"a text without BZT reads 0, not -1", Field("EFN", "E1"), 0, 0, 0, "E1"},
        {"keys in lower case are found", Field("efn", "E2") + Field("bzt", "3"), 3, 0, 0, "E2"},
        {"without CTM, CTM takes PSTCTM's value", Field("PSTCTM", "5"), 0, 5, 5, ""},
        {"CTM before PSTCTM keeps its own", Field("CTM", "2") + Field("PSTCTM", "5"), 0, 2, 5, ""},
        {"order does not matter", Field("BZT", "7") + Field("EFN", "E3"), 7, 0, 0, "E3"},
        {"a value without its 0x02 is empty",
         "EFN=\x01"
         "E4",
         0, 0, 0, ""},
        {"a value is cut at 0x02", Field("EFN", "E5") + "more\x02", 0, 0, 0, "E5"},
        {"not the text form at all", "garbage", 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        EfileInfo info;
        info.efileNumber = "before";
        info.FromText(CString(c.text));
        EXPECT_EQ(info.businessType, c.bzt) << c.name;
        EXPECT_EQ(info.ctm, c.ctm) << c.name;
        EXPECT_EQ(info.pstCtm, c.pstctm) << c.name;
        EXPECT_EQ(info.efileNumber, c.efn) << c.name;
    }
}

TEST_F(EfileInfoTest, AnEmptyTextLeavesTheRecordAsItWas) {
    EfileInfo info;
    info.efileNumber = "kept";
    info.FromText(CString());
    EXPECT_EQ(info.businessType, -1);
    EXPECT_EQ(info.efileNumber, "kept");
}

TEST_F(EfileInfoTest, ClearSecretsOfAnOlderTextAreReadAndSealedAtTheNextSave) {
    EfileInfo info;
    info.FromText(CString(Field("EFN", "E1") + Field("EFP", "clearpw") + Field("WAC", "WAC777")));
    EXPECT_EQ(info.efilePassword, "clearpw");
    EXPECT_EQ(info.webAccessCode, "WAC777");

    const CString saved = info.ToText();
    EXPECT_EQ(saved.Find("clearpw"), -1);
    EXPECT_EQ(saved.Find("WAC777"), -1);
    EXPECT_GE(saved.Find("EFP=\x01HBP1:"), 0);
    EXPECT_GE(saved.Find("WAC=\x01HBP1:"), 0);

    EfileInfo again;
    again.FromText(saved);
    EXPECT_EQ(again.efilePassword, "clearpw");
    EXPECT_EQ(again.webAccessCode, "WAC777");
}

TEST_F(EfileInfoTest, ASealedValueThatCannotBeOpenedReadsAsEmpty) {
    const CString sealed = EfileInfo::SealText("pw");
    ASSERT_EQ(sealed.Left(5), "HBP1:");
    EXPECT_EQ(EfileInfo::OpenText(sealed), "pw");

    CString damaged = sealed;
    damaged.SetAt(10, damaged[10] == 'A' ? 'B' : 'A');
    const struct {
        const char* name;
        CString stored;
    } cases[] = {
        {"damaged Base64 text", damaged},
        {"the mark alone", "HBP1:"},
        {"the mark and no Base64", "HBP1:!!!!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EfileInfo::OpenText(c.stored), "") << c.name;

    // Another user's profile: the key is not ours.
    std::filesystem::remove(ToFsPath(UserSealKeyPath()));
    EfileInfo info;
    info.FromText(CString(Field("EFP", sealed.str()) + Field("EFN", "E9")));
    EXPECT_EQ(info.efilePassword, "");
    EXPECT_EQ(info.efileNumber, "E9");
}

TEST_F(EfileInfoTest, WithoutAUsableKeyASecretIsLeftOutRatherThanKeptInClear) {
    // A folder where the key file should be: no key can be had.
    std::filesystem::create_directories(ToFsPath(UserSealKeyPath()));
    EfileInfo info;
    info.efilePassword = "pw";
    const CString text = info.ToText();
    EXPECT_EQ(text.Find("pw"), -1);
    EXPECT_GE(text.Find("EFP=\x01\x02"), 0);
}

} // namespace
