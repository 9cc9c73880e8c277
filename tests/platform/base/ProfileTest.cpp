/*
 * Tests the settings store, which keeps sections and values in one text file. Strings, integers
 * and binary values must survive a reread of the file. Section names split into levels at
 * backslashes and match in any case, and key parts can be escaped. Values and whole sections can
 * be deleted, and bytes that are not UTF-8 are read as Windows-1252. The default file lies under
 * XDG_CONFIG_HOME, a failed write is told once per run, and concurrent writes all land. The
 * fixture points the store at a temporary folder before each test and resets it after.
 */
#include "platform/base/Profile.h"

#include "tests/support/FakeAppServices.h"
#include "tests/support/TempFolder.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <thread>
#include <vector>

namespace {

class ProfileTest : public testing::Test {
protected:
    // Every test writes into its own temporary folder, never the user's real file.
    void SetUp() override { SetProfileFolderForTesting(m_folder.Path()); }
    // An empty folder sends the store back to its default location.
    void TearDown() override { SetProfileFolderForTesting(""); }

    // Drops what the store holds in memory, so the next call reads the file.
    void Reopen() { SetProfileFolderForTesting(m_folder.Path()); }

    // The file's raw bytes, for checks on what was actually written.
    std::string FileContent() const {
        std::ifstream file(GetProfileFilePath().GetString(), std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }

    TempFolder m_folder;
};

TEST_F(ProfileTest, StringsSurviveTheFile) {
    struct Case {
        const char* name;
        const char* value;
    };
    // These values would break a plain line-based file: empty text, backslashes, quotes, a leading
    // "@", outer blanks, line breaks and section syntax. Each must come back byte for byte after
    // the reread.
    const Case cases[] = {
        {"Umlauts", "Grüße aus Köln – 20 €"},
        {"Empty", ""},
        {"WindowsPath", "C:\\Programme\\Vellumcraft\\Daten"},
        {"CommasAndQuotes", "a, \"b\", c"},
        {"LeadingAt", "@ByteArray(not binary)"},
        {"OuterBlanks", "  padded  "},
        {"LineBreaks", "erste\nzweite\r\n"},
        {"IniSyntax", "[Settings]\nx=1;y"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteProfileString("Settings", c.name, c.value)) << c.name;
    }
    Reopen();
    for (const Case& c : cases) {
        EXPECT_EQ(GetProfileString("Settings", c.name, "default"), c.value) << c.name;
    }
    // A missing value or section gives the default, and with no default an empty string.
    EXPECT_EQ(GetProfileString("Settings", "Missing", "default"), "default");
    EXPECT_EQ(GetProfileString("Settings", "Missing"), "");
    EXPECT_EQ(GetProfileString("Nowhere", "DataPath", "d"), "d");
}

TEST_F(ProfileTest, IntegersSurviveTheFileAndOtherTextGivesTheDefault) {
    // Includes both integer limits, so the stored text must keep the sign and full width.
    const int values[] = {0, 1, -1, 800, INT_MAX, INT_MIN};
    for (const int value : values) {
        ASSERT_TRUE(WriteProfileInt("Settings", std::to_string(value).c_str(), value));
    }
    WriteProfileString("Settings", "Word", "zehn");
    WriteProfileString("Settings", "Padded", " 42 ");
    Reopen();
    for (const int value : values) {
        EXPECT_EQ(static_cast<int>(GetProfileInt("Settings", std::to_string(value).c_str(), 7)), value);
    }
    // -1 goes in as the default and comes back through the unsigned result, so the cast gives -1
    // again.
    EXPECT_EQ(static_cast<int>(GetProfileInt("Settings", "ZoomStep", -1)), -1);
    // Text that is not a number gives the default. Surrounding blanks are allowed, so " 42 " reads
    // as 42.
    EXPECT_EQ(GetProfileInt("Settings", "Word", 5), 5u);
    EXPECT_EQ(GetProfileInt("Settings", "Padded", 5), 42u);
    // Integers are stored as text, so the same value also reads as a string.
    EXPECT_EQ(GetProfileString("Settings", "800"), "800");
}

TEST_F(ProfileTest, BinaryValuesSurviveTheFileAndAreNoStrings) {
    const std::vector<std::vector<BYTE>> values = {
        {}, {0x00}, {0x00, 0xFF, 0x0A, 0x0D, '=', '\\'}, std::vector<BYTE>(1000, 0x80)};
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string name = "DevMode" + std::to_string(i);
        ASSERT_TRUE(WriteProfileBinary("Printers", name.c_str(), values[i].data(),
                                       static_cast<UINT>(values[i].size())));
    }
    Reopen();
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string name = "DevMode" + std::to_string(i);
        BYTE* data = nullptr;
        UINT bytes = 0;
        // A successful read hands out a new[] buffer that the caller frees with delete[].
        ASSERT_TRUE(GetProfileBinary("Printers", name.c_str(), &data, &bytes)) << name;
        EXPECT_EQ(std::vector<BYTE>(data, data + bytes), values[i]) << name;
        delete[] data;
    }

    WriteProfileString("Printers", "DefaultPrinterName", "PDF");
    // A junk pointer and count show that a failed read resets both outputs to null and zero.
    BYTE* data = reinterpret_cast<BYTE*>(1);
    UINT bytes = 99;
    EXPECT_FALSE(GetProfileBinary("Printers", "DefaultPrinterName", &data, &bytes));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(bytes, 0u);
    EXPECT_FALSE(GetProfileBinary("Printers", "Missing", &data, &bytes));
    // A binary value does not read as a string, so the default comes back.
    EXPECT_EQ(GetProfileString("Printers", "DevMode2", "none"), "none");
    // A null buffer with a nonzero size is refused.
    EXPECT_FALSE(WriteProfileBinary("Printers", "Bad", nullptr, 4));
}

TEST_F(ProfileTest, SectionsAreLevelsAndNamesIgnoreCaseButKeepTheirSpelling) {
    // Backslashes split a section name into levels, here three below the root.
    WriteProfileInt("Settings\\Thumbnails\\Browse", "thumbcx", 96);
    WriteProfileString("Settings", "DataPath", "/home/anna/Vellumcraft");
    Reopen();
    EXPECT_EQ(GetProfileInt("SETTINGS\\thumbnails\\BROWSE", "ThumbCX", 0), 96u);
    EXPECT_EQ(GetProfileString("settings", "datapath"), "/home/anna/Vellumcraft");

    // Writing with another case updates the existing entry, and both the section and the name keep
    // their first spelling.
    WriteProfileString("SETTINGS", "DATAPATH", "/srv/daten");
    // An empty section name lists the top level.
    EXPECT_EQ(GetProfileSubkeyNames(""), std::vector<CString>{"Settings"});
    EXPECT_EQ(GetProfileSubkeyNames("Settings"), std::vector<CString>{"Thumbnails"});
    EXPECT_EQ(GetProfileValueNames("Settings"), std::vector<CString>{"DataPath"});
    EXPECT_EQ(GetProfileString("Settings", "DataPath"), "/srv/daten");
    EXPECT_TRUE(GetProfileSubkeyNames("Missing").empty());
    EXPECT_TRUE(GetProfileValueNames("Missing").empty());
}

TEST_F(ProfileTest, PrinterNamesWithSlashesStayOneKey) {
    // Printer names may hold backslashes, slashes and '%', so each is escaped into a single key
    // part before use.
    const CString printers[] = {"\\\\server\\HP LaserJet", "Canon/Color", "Grau 50%", "PDF"};
    for (const CString& printer : printers) {
        ASSERT_TRUE(WriteProfileInt(EscapeProfileKeyPart(printer), "OffsetX", 12));
    }
    // A raw '/' never opens a hidden level.
    WriteProfileString("Page/Mapping", "A4", "9");
    Reopen();

    std::vector<CString> names;
    // Listed names come back escaped and are unescaped for comparison. Sorting makes the check
    // independent of the listing order.
    for (const CString& key : GetProfileSubkeyNames("")) {
        names.push_back(UnescapeProfileKeyPart(key));
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<CString>{"Canon/Color", "Grau 50%", "PDF", "Page/Mapping",
                                           "\\\\server\\HP LaserJet"}));
    for (const CString& printer : printers) {
        EXPECT_EQ(GetProfileInt(EscapeProfileKeyPart(printer), "OffsetX", 0), 12u) << printer.GetString();
    }
    // The raw name with a slash is one section, found under its own spelling.
    EXPECT_EQ(GetProfileString("Page/Mapping", "A4"), "9");
}

TEST(ProfileKeyPartTest, EscapingRoundTrips) {
    struct Case {
        const char* name;
        const char* escaped;
    };
    // Only '/', '\' and '%' are escaped, as %2F, %5C and %25. Escaping '%' too keeps an existing
    // "%2F" apart: it becomes "%252F".
    for (const Case& c : {Case{"plain", "plain"}, Case{"a/b", "a%2Fb"}, Case{"a\\b", "a%5Cb"},
                          Case{"100%", "100%25"}, Case{"%2F", "%252F"}, Case{"", ""}}) {
        EXPECT_EQ(EscapeProfileKeyPart(c.name), c.escaped);
        EXPECT_EQ(UnescapeProfileKeyPart(c.escaped), c.name);
    }
    // Only those three codes are decoded, with hex digits in either case. Any other '%' sequence,
    // such as "%41" or a trailing '%', stays as written.
    EXPECT_EQ(UnescapeProfileKeyPart("a%2fb%5c"), "a/b\\");
    EXPECT_EQ(UnescapeProfileKeyPart("50%"), "50%");
    EXPECT_EQ(UnescapeProfileKeyPart("%41%"), "%41%");
}

TEST_F(ProfileTest, DeletesValuesAndWholeSections) {
    WriteProfileInt("Printers", "Count", 2);
    WriteProfileInt("Printers\\PDF", "OffsetX", 3);
    WriteProfileInt("Settings", "Sound", 1);
    WriteProfileInt("Settings", "ZoomStep", 5);

    // Writing a null value deletes it; a second delete finds nothing and returns FALSE.
    EXPECT_TRUE(WriteProfileString("Settings", "ZoomStep", nullptr));
    EXPECT_FALSE(WriteProfileString("Settings", "ZoomStep", nullptr));
    // Deleting a section matches its name in any case and takes its subsections with it, as the
    // later read of Printers\PDF shows.
    EXPECT_TRUE(DeleteProfileKey("printers"));
    EXPECT_FALSE(DeleteProfileKey("Printers"));
    // An empty section name is refused, and so is deleting a value that does not exist.
    EXPECT_FALSE(DeleteProfileKey(""));
    EXPECT_FALSE(DeleteProfileValue("Settings", "Missing"));
    Reopen();
    EXPECT_EQ(GetProfileSubkeyNames(""), std::vector<CString>{"Settings"});
    EXPECT_EQ(GetProfileValueNames("Settings"), std::vector<CString>{"Sound"});
    EXPECT_EQ(GetProfileInt("Printers\\PDF", "OffsetX", -1), static_cast<UINT>(-1));

    // A null value name deletes the whole section, which here leaves no sections at all.
    EXPECT_TRUE(WriteProfileString("Settings", nullptr, nullptr));
    EXPECT_TRUE(GetProfileSubkeyNames("").empty());
}

TEST_F(ProfileTest, TextThatIsNotUtf8IsReadAsWindows1252) {
    // Bytes that are not valid UTF-8 are taken as Windows-1252 and read back as UTF-8.
    ASSERT_TRUE(WriteProfileString("Settings", "MailSender",
                                   "J\xFCrgen M\xFC"
                                   "ller"));
    EXPECT_EQ(GetProfileString("Settings", "MailSender"), "Jürgen Müller");

    // A file carried over with Windows-1252 bytes keeps its umlauts, also after the next write.
    std::ofstream(GetProfileFilePath().GetString(), std::ios::binary)
        << "[Settings]\nSMTPServer=mail.example\nClipart%20Path=/home/j\xFCrgen/Cliparts\n";
    // After the reread, Windows-1252 bytes in the file are converted, and the escaped space in the
    // value name is decoded.
    Reopen();
    EXPECT_EQ(GetProfileString("Settings", "Clipart Path"), "/home/jürgen/Cliparts");
    EXPECT_EQ(GetProfileString("Settings", "SMTPServer"), "mail.example");
    WriteProfileInt("Settings", "Sound", 0);
    // The next write rewrites the whole file, now with the converted value in UTF-8.
    EXPECT_NE(FileContent().find("/home/jürgen/Cliparts"), std::string::npos);
}

TEST_F(ProfileTest, DefaultFileLiesInTheUsersConfigurationFolder) {
    // Clearing the test folder makes the store use its default path under XDG_CONFIG_HOME. The
    // variable is restored at the end, or removed if it was unset.
    SetProfileFolderForTesting("");
    const char* previous = getenv("XDG_CONFIG_HOME");
    const std::string saved = previous ? previous : "";
    setenv("XDG_CONFIG_HOME", m_folder.Path(), 1);

    // The first write creates the file together with its folder.
    EXPECT_EQ(GetProfileFilePath(), m_folder.Path() + "/Morrowgate/Vellumcraft.conf");
    ASSERT_TRUE(WriteProfileInt("Settings", "Sound", 1));
    EXPECT_TRUE(std::ifstream((m_folder.Path() + "/Morrowgate/Vellumcraft.conf").GetString()).good());

    previous ? setenv("XDG_CONFIG_HOME", saved.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

// Settings that cannot be stored: every write answers FALSE, and the first failure of a run tells the
// user once, naming the file; a run that only reads tells nothing, and neither do settings that store.
struct NotStoredCase {
    const char* name;
    // The folder given to the profile, made from the test's own folder.
    std::string (*folder)(const std::string& own);
    // Rounds of writing; each round writes one integer and one string.
    int writes;
    // Whether every write must return TRUE.
    bool stores;
    // Whether exactly one message is expected.
    bool told;
};

// The cases are a usable folder, a plain file where the folder should be, and a folder where the
// file should be. Then come a folder no one may write, and a plain file again with no writes at
// all, which must stay silent.
const NotStoredCase kNotStoredCases[] = {
    {"Writable", [](const std::string& own) { return own; }, 3, true, false},
    {"FolderIsAPlainFile",
     [](const std::string& own) {
         std::ofstream(own + "/config") << "kein Ordner";
         return own + "/config";
     },
     3, false, true},
    {"FileIsAFolder",
     [](const std::string& own) {
         std::filesystem::create_directories(own + "/Morrowgate/Vellumcraft.conf");
         return own;
     },
     3, false, true},
    // No one may make a folder there, root included.
    {"FolderNobodyMayWrite", [](const std::string&) { return std::string("/proc"); }, 3, false, true},
    {"FolderIsAPlainFileButNothingWritten",
     [](const std::string& own) {
         std::ofstream(own + "/config") << "kein Ordner";
         return own + "/config";
     },
     0, false, false},
};

// Combines the temporary-folder fixture with a case parameter.
class ProfileNotStoredTest : public ProfileTest, public testing::WithParamInterface<NotStoredCase> {};

TEST_P(ProfileNotStoredTest, TellsTheFirstFailureOfARunOnceWithTheFile) {
    const NotStoredCase& c = GetParam();
    FakeAppServices services;
    // Registers the message format the store uses; the check below expects its %s filled with the
    // file path.
    services.SetString(7033, "Nicht gespeichert: %s");
    SetProfileFolderForTesting(c.folder(m_folder.Path().GetString()).c_str());
    // A read before any write must tell nothing, even where the store cannot be written.
    EXPECT_EQ(GetProfileInt("Settings", "ScaledFactor", 5), 5u);
    for (int write = 0; write < c.writes; ++write) {
        EXPECT_EQ(WriteProfileInt("Settings", "ScaledFactor", write) != FALSE, c.stores) << write;
        EXPECT_EQ(WriteProfileString("Settings", "Album", "Urlaub") != FALSE, c.stores) << write;
    }
    if (!c.told) {
        EXPECT_TRUE(services.Messages().empty());
        return;
    }
    // Six failed writes still give only one message.
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_EQ(services.Messages()[0].text, "Nicht gespeichert: " + GetProfileFilePath());
    // A new run (here: the store pointed anew) tells again.
    SetProfileFolderForTesting(c.folder(m_folder.Path().GetString()).c_str());
    // Pointing the store anew counts as a new run, so the next failure is told again.
    EXPECT_FALSE(WriteProfileInt("Settings", "Sound", 0));
    EXPECT_EQ(services.Messages().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Folders, ProfileNotStoredTest, testing::ValuesIn(kNotStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, ThreadsWritingAtOnceLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kValues = 20;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Four threads each write 20 distinct values into their own section at the same time.
        // After the reread every value t * 100 + i must be present; for thread 2, value 5 that is
        // 205.
        threads.emplace_back([t] {
            for (int i = 0; i < kValues; ++i) {
                WriteProfileInt(("Thread" + std::to_string(t)).c_str(), std::to_string(i).c_str(),
                                t * 100 + i);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    Reopen();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kValues; ++i) {
            EXPECT_EQ(GetProfileInt(("Thread" + std::to_string(t)).c_str(), std::to_string(i).c_str(), -1),
                      static_cast<UINT>(t * 100 + i));
        }
    }
}

} // namespace
