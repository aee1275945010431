/*
 * Loads the QML widget layouts, binds them to air conditioner and television view models, and
 * checks what the resulting items show. A test turns a sample device into an entry, wraps it in a
 * model and passes that to draw, which creates the item tree; named and one then find items in it
 * by object name. Some tests push a second entry through the model's show and expect the same
 * items to change. The baseline test alone puts the view in a window.
 */
#include "app/eventloop.h"
#include "widgets/timeline/sampledevices.h"
#include "widgets/views/acwidgetmodel.h"
#include "widgets/views/tvwidgetmodel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace domila {
namespace {

// One widget layout from the Domila.Widgets module, drawn for a real view model without a window.
class WidgetViewsTest : public ::testing::Test {
protected:
    void SetUp() override { engine.addImportPath(QStringLiteral("qrc:/")); }

    // Draws the view for the model, which the fixture keeps until the drawing is gone.
    template<typename Model>
    Model &draw(const QString &view, std::unique_ptr<Model> model)
    {
        // The reference is taken before the move, which leaves model null; it also keeps the
        // concrete type that shownModel loses.
        Model &shown = *model;
        shownModel = std::move(model);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Domila/Widgets/qml/%1.qml").arg(view)));
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        // The model goes in as an initial property, so bindings already have it when they are
        // first evaluated. A root that isn't a QQuickItem makes the cast, and so drawn, null.
        drawn.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&shown)}})));
        EXPECT_TRUE(drawn) << component.errorString().toStdString();
        return shown;
    }

    // Every item named name below the drawn view, in the order they are drawn.
    std::vector<QQuickItem *> named(const QString &name, QQuickItem *within = nullptr) const
    {
        std::vector<QQuickItem *> found;
        // Without a starting item the search begins at the drawn view, so draw must have succeeded
        // first. The starting item is itself tested for the name.
        std::vector<QQuickItem *> pending{within ? within : drawn.get()};
        while (!pending.empty()) {
            QQuickItem *item = pending.front();
            // Taking from the front and adding children at the back walks level by level: a root
            // with children A and B, where A holds C, is visited as root, A, B, C.
            pending.erase(pending.begin());
            if (item->objectName() == name)
                found.push_back(item);
            const auto children = item->childItems();
            pending.insert(pending.end(), children.begin(), children.end());
        }
        return found;
    }

    // For names that must be unique. None or several record a failure without stopping the test;
    // the result is then null or the first match.
    QQuickItem *one(const QString &name) const
    {
        const auto found = named(name);
        EXPECT_EQ(found.size(), 1u) << name.toStdString();
        return found.empty() ? nullptr : found.front();
    }

    // Members are destroyed in reverse order, so the items go before the model they are bound to,
    // and the engine goes last. Keep this order.
    QQmlEngine engine;
    std::unique_ptr<WidgetViewModel> shownModel;
    std::unique_ptr<QQuickItem> drawn;
};

ACEntry entryOf(AirConditioner ac)
{
    return {std::chrono::system_clock::now(), std::move(ac), std::nullopt};
}

TVEntry entryOf(Television tv)
{
    return {std::chrono::system_clock::now(), std::move(tv), std::nullopt};
}

TEST_F(WidgetViewsTest, TheMessageViewShowsTheEntrysText)
{
    draw(QStringLiteral("ACWidgetView"), std::make_unique<ACWidgetModel>(ACEntry{std::chrono::system_clock::now(), std::nullopt, "Open Domila and add a connection"}, WidgetFamily::large, ActionHandler()));
    EXPECT_EQ(one("message")->property("text").toString(), "Open Domila and add a connection");
}

TEST_F(WidgetViewsTest, TheSmallAirConditionerShowsTheRoomOnlyWhenItIsKnown)
{
    auto &model = draw(QStringLiteral("ACSmall"), std::make_unique<ACWidgetModel>(entryOf(sampleAirConditioner()), WidgetFamily::small, ActionHandler()));
    EXPECT_TRUE(one("room")->isVisible());
    EXPECT_EQ(one("room")->property("text").toString(), "Room 27\u00B0");

    AirConditioner unknown = sampleAirConditioner();
    unknown.state.currentTemperature.reset();
    // The view isn't drawn again; the room text has to disappear through its binding to the model.
    model.show(entryOf(unknown));
    EXPECT_FALSE(one("room")->isVisible());
}

TEST_F(WidgetViewsTest, ALargeAirConditionerThatIsOffDimsAndDisablesAllButItsPower)
{
    AirConditioner off = sampleAirConditioner();
    off.state.power = false;
    draw(QStringLiteral("ACLarge"), std::make_unique<ACWidgetModel>(entryOf(off), WidgetFamily::large, ActionHandler()));

    EXPECT_FALSE(one("choices")->isEnabled());
    EXPECT_DOUBLE_EQ(one("choices")->opacity(), 0.4);
    EXPECT_FALSE(one("increaseTemperature")->isEnabled());
    // isEnabled includes the state of the parents, so the power button must stay outside the
    // disabled choices.
    EXPECT_TRUE(one("power")->isEnabled());
    EXPECT_EQ(one("power")->property("text").toString(), "Off");
    EXPECT_EQ(named("chip", one("modes")).size(), 4u);
}

TEST_F(WidgetViewsTest, ALargeTelevisionOffersFourInputsAndChannelsOnlyWhereItHasThem)
{
    Television tv = sampleTelevision();
    tv.capabilities.inputs = {"TV", "HDMI 1", "HDMI 2", "HDMI 3", "HDMI 4", "USB"};
    auto &model = draw(QStringLiteral("TVLarge"), std::make_unique<TVWidgetModel>(entryOf(tv), WidgetFamily::large, ActionHandler()));
    const auto chips = named("chip", one("inputs"));
    // Six inputs are offered and the first four kept, ending at HDMI 3. The assertion stops the
    // test before back() could read an empty list.
    ASSERT_EQ(chips.size(), 4u);
    EXPECT_EQ(chips.back()->property("text").toString(), "HDMI 3");
    EXPECT_TRUE(one("channels")->isVisible());

    tv.capabilities.channels = false;
    // entryOf received a copy of tv, so the changed capability reaches the view only through a new
    // entry.
    model.show(entryOf(tv));
    EXPECT_FALSE(one("channels")->isVisible());
}

TEST_F(WidgetViewsTest, AMutedTelevisionShowsADashAndItsMuteChipIsSelected)
{
    Television tv = sampleTelevision();
    tv.state.muted = true;
    draw(QStringLiteral("TVMedium"), std::make_unique<TVWidgetModel>(entryOf(tv), WidgetFamily::medium, ActionHandler()));
    EXPECT_EQ(one("volume")->property("text").toString(), "\u2014");
    EXPECT_EQ(one("speaker")->property("name").toString(), "speaker.slash.fill");
    EXPECT_TRUE(one("mute")->property("selected").toBool());
    EXPECT_EQ(one("mute")->property("symbol").toString(), "speaker.slash.fill");
}

// The speaker stands on the volume figure's baseline like a letter of it, in every size that shows both.
TEST_F(WidgetViewsTest, TheSpeakerSymbolStandsOnTheVolumesBaseline)
{
    for (const auto &[view, family] : {std::pair{"TVSmall", WidgetFamily::small}, std::pair{"TVMedium", WidgetFamily::medium},
                                     std::pair{"TVLarge", WidgetFamily::large}}) {
        draw(QString::fromLatin1(view), std::make_unique<TVWidgetModel>(entryOf(sampleTelevision()), family, ActionHandler()));
        QQuickWindow window;
        window.resize(360, 360);
        drawn->setParentItem(window.contentItem());
        window.show();
        ASSERT_TRUE(test::waitUntil([&window] { return window.isExposed(); }));
        // The condition never holds, so this just waits out the 100 milliseconds before positions
        // are measured.
        test::waitUntil([] { return false; }, std::chrono::milliseconds(100));

        QQuickItem *speaker = one("speaker");
        QQuickItem *volume = one("volume");
        ASSERT_TRUE(speaker && volume);
        // Both heights are measured in the root's coordinates, as the two items may have different
        // parents. The speaker counts by its bottom edge: at y 10 and 20 high it would stand at
        // 30.
        const qreal standsAt = speaker->mapToItem(drawn.get(), QPointF(0, speaker->height())).y();
        const qreal baseline = volume->mapToItem(drawn.get(), QPointF(0, volume->baselineOffset())).y();
        EXPECT_NEAR(standsAt, baseline, 1.0) << view;
        // Detaches the view before the window, local to this pass, is destroyed; the fixture still
        // owns the item.
        drawn->setParentItem(nullptr);
    }
}

} // namespace
} // namespace domila
