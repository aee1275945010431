/*
 * Checks the camera card's model from idle through start() to teardown(), without needing a
 * picture to arrive. Most tests gather what the card shows into an Appearance and compare it as a
 * whole. start() either creates a player or, for an address it cannot use, marks the card as
 * failed; teardown() undoes both. One test also looks at the libraries mapped into the process.
 */
#include "app/cards/cameracardmodel.h"
#include "support/samples.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace domila::test {
namespace {

Camera camera(bool online, const std::string &streamURL = "http://127.0.0.1:1/api/stream.m3u8?src=door")
{
    Camera made = sampleCamera("cam");
    made.online = online;
    made.streamURL = streamURL;
    made.authHeader = "Basic dmlld2VyOnNlY3JldA==";
    return made;
}

// What the card shows, as the panel reads it.
struct Appearance {
    QString statusLine;
    bool iconLit;
    bool liveBadge;
    QString placeholderSymbol;
    QString placeholderText;
    bool showsVideo;

    // The defaulted comparison covers every field, and the output operator lets GoogleTest print a
    // readable mismatch.
    bool operator==(const Appearance &) const = default;
    friend std::ostream &operator<<(std::ostream &out, const Appearance &shown)
    {
        return out << shown.statusLine.toStdString() << ", lit " << shown.iconLit << ", badge " << shown.liveBadge << ", "
                   << shown.placeholderSymbol.toStdString() << " / " << shown.placeholderText.toStdString() << ", video "
                   << shown.showsVideo;
    }
};

// The values are matched to the fields by position, so swapping two neighbouring bools would still
// compile.
Appearance appearance(const CameraCardModel &card)
{
    return {card.statusLineText(), card.iconLit(), card.showsLiveBadge(), card.placeholderSymbol(), card.placeholderText(),
            card.showsVideo()};
}

// Whether a library whose file name holds the text is mapped into this process.
bool mapped(const std::string &library)
{
    // This is Linux's list of the process's mappings; if it cannot be read, the answer is false.
    std::ifstream maps("/proc/self/maps");
    const std::string all{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    return all.find(library) != std::string::npos;
}

const QString connecting = QStringLiteral("Connecting…");
const QString offline = QStringLiteral("Camera offline");

TEST(CameraCard, IdleCardsShowTheBridgeStateAndWaitForThePicture)
{
    EXPECT_EQ(appearance(CameraCardModel(camera(true))), (Appearance{"Live", true, true, "video", connecting, false}));
    // Being offline changes the status line, the icon and the badge, but the placeholder still
    // waits for the picture.
    EXPECT_EQ(appearance(CameraCardModel(camera(false))), (Appearance{"Offline", false, false, "video", connecting, false}));
}

class CameraCardUnusableAddressTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CameraCardUnusableAddressTest, FailsAtOnceWithoutAPlayer)
{
    CameraCardModel card(camera(true, GetParam()));
    card.start();

    EXPECT_EQ(card.player(), nullptr);
    EXPECT_TRUE(card.failed());
    // The failure replaces the status line and removes the badge, but the icon stays lit because
    // the camera itself is still marked online.
    EXPECT_EQ(appearance(card), (Appearance{offline, true, false, "video.slash", offline, false}));
}

// The addresses range from empty text, a missing host and a space in the path to schemes other
// than http.
INSTANTIATE_TEST_SUITE_P(Addresses, CameraCardUnusableAddressTest,
                         ::testing::Values("", "not an address", "http://", "http://127.0.0.1:1/a b.m3u8",
                                           "file:///etc/passwd", "lavfi://testsrc"));

TEST(CameraCard, StartingTwiceMakesOnePlayerAndTeardownReturnsToIdle)
{
    CameraCardModel card(camera(true));
    card.start();
    QObject *first = card.player();
    card.start();

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(card.player(), first);
    // Video counts as shown once the player exists, while the placeholder still says it is
    // connecting.
    EXPECT_EQ(appearance(card), (Appearance{"Live", true, true, "video", connecting, true}));

    card.teardown();
    EXPECT_EQ(card.player(), nullptr);
    EXPECT_EQ(appearance(card), (Appearance{"Live", true, true, "video", connecting, false}));
}

TEST(CameraCard, TheFirstPlayerBringsLibmpvAndNothingBeforeItDoes)
{
    // ctest runs every test in a process of its own; a whole run of this program may have played before.
    if (mapped("libdomila-player.so"))
        GTEST_SKIP() << "an earlier test of this process opened the player";
    // Building the card must not load the player's libraries; they may be mapped only once start()
    // needs them.
    CameraCardModel card(camera(true));
    EXPECT_FALSE(mapped("libmpv.so"));
    EXPECT_FALSE(mapped("libavcodec.so"));

    card.start();

    ASSERT_NE(card.player(), nullptr);
    EXPECT_TRUE(mapped("libmpv.so"));
}

TEST(CameraCard, ShowingAgainAfterAFailureStartsAfresh)
{
    CameraCardModel card(camera(true, "not an address"));
    card.start();
    // teardown() clears the failure as well, so the card waits for a picture again before any new
    // start().
    card.teardown();

    EXPECT_FALSE(card.failed());
    EXPECT_EQ(appearance(card).placeholderText, connecting);
}

} // namespace
} // namespace domila::test
