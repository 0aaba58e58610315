/*
 * Checks that UiStringTable translates interface text from a JSON file named "lang", keyed first
 * by language and then by the source text, and returns the source text when it has no translation.
 * The table is a singleton that reads its file when it is first made, so a test writes the file
 * before asking for the instance and the fixture resets it afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/UiStringTable.h"
#include "test_support.h"

namespace {

// Written as escaped bytes, so the expected text does not depend on the encoding of this source
// file.
const char* const fileTitle = "\xE6\x96\x87\xE4\xBB\xB6";

class UiStrings : public ::testing::Test {
protected:
    void TearDown() override { UiStringTable::resetInstance(); }
    app_test::ScratchFolder folder;
};

// Language names must match exactly: "en-US" does not fall back to "en", and "zh-cn" differs from
// "zh-CN". Entries of the wrong type count as missing.
TEST_F(UiStrings, Lookups) {
    folder.write("lang", std::string(R"({"zh-CN": {"File": ")") + fileTitle +
                             R"(", "Exit": 3, "View": {"x": 1}}, "en": {"File": "Datei"}, "de-DE": "Datei"})");
    UiStringTable* table = UiStringTable::getInstance();
    const struct {
        const char* language;
        const char* text;
        std::string expected;
    } cases[] = {
        {"zh-CN", "File", fileTitle},
        {"en-US", "File", "File"},
        {"zh-CN", "Help", "Help"},
        {"zh-CN", "Exit", "Exit"},   // a translation that is not text
        {"zh-CN", "View", "View"},   // nor this one
        {"de-DE", "File", "File"},   // a language that is not a table
        {"en", "File", "Datei"},
        {"zh-cn", "File", "File"},
        {"", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, table->lookup(c.language, c.text)) << c.language << c.text;
}

TEST_F(UiStrings, FilesThatTranslateNothing) {
    const struct {
        const char* label;
        const char* text;  // nullptr: no file
        const char* logged;
    } cases[] = {
        {"missing file", nullptr, "[WARNING]:not find lang"},
        {"broken file", "{\"zh-CN\": ", "[WARNING]:read json file lang failed because of 3"},
        {"empty file", "", nullptr},
        {"array root", "[{\"File\": \"x\"}]", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own search path, so the missing-file row cannot find the file of
        // another row. The reset comes after the file is written, and the capture starts before
        // getInstance() reads it.
        app_test::ScratchFolder scratch;
        if (c.text) scratch.write("lang", c.text);
        UiStringTable::resetInstance();
        app_test::LogCapture log;
        EXPECT_EQ("File", UiStringTable::getInstance()->lookup("zh-CN", "File"));
        if (c.logged) {
            ASSERT_EQ(1u, log.lines().size());
            EXPECT_EQ(c.logged, log.lines()[0]);
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

// The first use finds no file and logs one warning. The file written afterwards must not be picked
// up by loadFile(), so the lookup still returns the source text and the log stays at one line.
TEST_F(UiStrings, FileIsReadOnce) {
    app_test::LogCapture log;
    UiStringTable* table = UiStringTable::getInstance();
    folder.write("lang", std::string(R"({"zh-CN": {"File": ")") + fileTitle + "\"}}");
    table->loadFile();
    EXPECT_EQ(table, UiStringTable::getInstance());
    EXPECT_EQ("File", table->lookup("zh-CN", "File"));
    EXPECT_EQ(1u, log.lines().size());
}

}  // namespace
