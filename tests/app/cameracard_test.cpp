#include "app/cards/cameracardmodel.h"
#include "support/samples.h"

#include <gtest/gtest.h>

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

    bool operator==(const Appearance &) const = default;
    friend std::ostream &operator<<(std::ostream &out, const Appearance &shown)
    {
        return out << shown.statusLine.toStdString() << ", lit " << shown.iconLit << ", badge " << shown.liveBadge << ", "
                   << shown.placeholderSymbol.toStdString() << " / " << shown.placeholderText.toStdString() << ", video "
                   << shown.showsVideo;
    }
};

Appearance appearance(const CameraCardModel &card)
{
    return {card.statusLineText(), card.iconLit(), card.showsLiveBadge(), card.placeholderSymbol(), card.placeholderText(),
            card.showsVideo()};
}

const QString connecting = QStringLiteral("Connecting…");
const QString offline = QStringLiteral("Camera offline");

TEST(CameraCard, IdleCardsShowTheBridgeStateAndWaitForThePicture)
{
    EXPECT_EQ(appearance(CameraCardModel(camera(true))), (Appearance{"Live", true, true, "video", connecting, false}));
    EXPECT_EQ(appearance(CameraCardModel(camera(false))), (Appearance{"Offline", false, false, "video", connecting, false}));
}

class CameraCardUnusableAddressTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CameraCardUnusableAddressTest, FailsAtOnceWithoutAPlayer)
{
    CameraCardModel card(camera(true, GetParam()));
    card.start();

    EXPECT_EQ(card.player(), nullptr);
    EXPECT_TRUE(card.failed());
    EXPECT_EQ(appearance(card), (Appearance{offline, true, false, "video.slash", offline, false}));
}

INSTANTIATE_TEST_SUITE_P(Addresses, CameraCardUnusableAddressTest,
                         ::testing::Values("", "not an address", "http://", "http://127.0.0.1:1/a b.m3u8",
                                           "file:///etc/passwd", "lavfi://testsrc"));

TEST(CameraCard, StartingTwiceMakesOnePlayerAndTeardownReturnsToIdle)
{
    CameraCardModel card(camera(true));
    card.start();
    MpvPlayer *first = card.player();
    card.start();

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(card.player(), first);
    EXPECT_EQ(appearance(card), (Appearance{"Live", true, true, "video", connecting, true}));

    card.teardown();
    EXPECT_EQ(card.player(), nullptr);
    EXPECT_EQ(appearance(card), (Appearance{"Live", true, true, "video", connecting, false}));
}

TEST(CameraCard, ShowingAgainAfterAFailureStartsAfresh)
{
    CameraCardModel card(camera(true, "not an address"));
    card.start();
    card.teardown();

    EXPECT_FALSE(card.failed());
    EXPECT_EQ(appearance(card).placeholderText, connecting);
}

} // namespace
} // namespace domila::test
