/*
 * Checks how widgets.json is saved and loaded, and what becomes of content that cannot be read.
 * Tests put raw bytes or a saved configuration in a fresh folder, load it back, and list the
 * folder to see whether a copy was set aside. Loading an unreadable file gives an empty
 * configuration, the same as a missing one, so the folder listing is what tells a replaced
 * readable file from a rescued one.
 */
#include "widgets/configuration/widgetsfile.h"

#include "support/tempcontainer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace domila {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened.
std::string read(const fs::path &path)
{
    std::ifstream in(path);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces what the file held; the temporary stream closes before the function returns, so a
// following load sees all the bytes.
void write(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path) << bytes;
}

// Directory order is unspecified, so the names are sorted. "widgets.json" then comes before
// "widgets.json.unreadable-…", being its prefix, and tests can rely on the index.
std::vector<fs::path> filesIn(const fs::path &folder)
{
    std::vector<fs::path> files;
    for (const auto &entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

// Covers both states of each optional part: a device chosen or not, a position given or not, and a
// negative coordinate.
WidgetsConfiguration sampleConfiguration()
{
    return {{{WidgetKind::television, WidgetFamily::medium, ChosenDevice{"A::tv", "Living Room TV"}, DesktopPosition{120, -8}},
             {WidgetKind::airConditioner, WidgetFamily::large, std::nullopt, std::nullopt}},
            {{WidgetKind::airConditioner, ChosenDevice{"A::ac", "Bedroom AC"}}, {WidgetKind::television, std::nullopt}}};
}

class WidgetsFileTest : public ::testing::Test {
protected:
    test::TempContainer container;
    // Declared after container, because members are initialised in order and this one uses it.
    fs::path path = container.path() / "widgets.json";
};

TEST_F(WidgetsFileTest, KeepsEveryWidgetAndToggle)
{
    WidgetsFile::save(path, sampleConfiguration());
    EXPECT_EQ(WidgetsFile::load(path), sampleConfiguration());
    EXPECT_EQ(WidgetsFile::defaultPath(), container.path() / "widgets.json");
    // Written through a temporary file that does not stay behind.
    EXPECT_EQ(filesIn(container.path()), (std::vector<fs::path>{"widgets.json"}));
}

TEST_F(WidgetsFileTest, AMissingFileIsAnEmptyConfiguration)
{
    EXPECT_TRUE(WidgetsFile::load(path).empty());
}

TEST_F(WidgetsFileTest, AnUnreadableFileIsEmptyAndCopiedAsideBeforeItIsReplaced)
{
    // One case each: broken syntax, an unknown kind, an unknown family, and a missing "controls"
    // list.
    const std::vector<std::string> unreadable{
        "{not json", R"({"widgets":[{"kind":"Fridge","family":"small"}],"controls":[]})",
        R"({"widgets":[{"kind":"Television","family":"huge"}],"controls":[]})", R"({"widgets":[]})"};
    for (const std::string &bytes : unreadable) {
        SCOPED_TRACE(bytes);
        // Copies from the previous round would otherwise break the count of two files below.
        fs::remove_all(container.path());
        fs::create_directories(container.path());
        write(path, bytes);
        EXPECT_TRUE(WidgetsFile::load(path).empty());

        WidgetsFile::save(path, sampleConfiguration());
        const auto files = filesIn(container.path());
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(read(container.path() / files.at(0)), read(path));
        EXPECT_TRUE(files.at(1).string().starts_with("widgets.json.unreadable-"));
        EXPECT_EQ(read(container.path() / files.at(1)), bytes);
        EXPECT_EQ(WidgetsFile::load(path), sampleConfiguration());
    }
}

TEST_F(WidgetsFileTest, APositionOffEveryScreenIsForgottenAndTheRestKept)
{
    // Coordinates must be whole numbers from -32768 to 32767; the first case sits on both limits
    // and -32769 is one step outside. 18446744073709551615 is the largest unsigned 64-bit value:
    // converted to a signed type it would become -1 and pass for a valid position.
    const std::vector<std::pair<std::string, std::optional<DesktopPosition>>> positions{
        {R"({"x":-32768,"y":32767})", DesktopPosition{-32768, 32767}},
        {R"({"x":1e10,"y":0})", std::nullopt},
        {R"({"x":10000000000,"y":0})", std::nullopt},
        {R"({"x":18446744073709551615,"y":0})", std::nullopt},
        {R"({"x":0,"y":-32769})", std::nullopt},
        {R"({"x":1.5,"y":2})", std::nullopt},
        {R"({"x":"1","y":2})", std::nullopt},
        {R"({"x":1})", std::nullopt},
        {R"([1,2])", std::nullopt},
    };
    for (const auto &[position, expected] : positions) {
        SCOPED_TRACE(position);
        // The position is spliced into an otherwise valid file, so a bad one may cost the widget
        // its place but not the widget itself or the toggle.
        write(path, R"({"widgets":[{"kind":"Television","family":"small","device":null,"position":)" + position
                        + R"(}],"controls":[{"kind":"AirConditioner","device":null}]})");
        const WidgetsConfiguration read = WidgetsFile::load(path);
        ASSERT_EQ(read.widgets.size(), 1u);
        EXPECT_EQ(read.widgets[0].kind, WidgetKind::television);
        EXPECT_EQ(read.widgets[0].position, expected);
        EXPECT_EQ(read.controls.size(), 1u);
    }
}

TEST_F(WidgetsFileTest, AFileNestedTooDeeplyIsUnreadable)
{
    // The brackets balance and both lists are present, so depth alone makes this file unreadable.
    // Saving over it must leave two files, the new one and the copy.
    const std::string nested = std::string(100000, '[') + std::string(100000, ']');
    write(path, R"({"widgets":[],"controls":[],"extra":)" + nested + "}");
    EXPECT_TRUE(WidgetsFile::load(path).empty());
    WidgetsFile::save(path, sampleConfiguration());
    EXPECT_EQ(filesIn(container.path()).size(), 2u);
}

TEST_F(WidgetsFileTest, AReadableFileIsReplacedWithoutACopy)
{
    WidgetsFile::save(path, sampleConfiguration());
    // An empty configuration is valid content too, so saving it over a readable file leaves no
    // copy.
    WidgetsFile::save(path, {});
    EXPECT_EQ(filesIn(container.path()), (std::vector<fs::path>{"widgets.json"}));
    EXPECT_TRUE(WidgetsFile::load(path).empty());
}

} // namespace
} // namespace domila
