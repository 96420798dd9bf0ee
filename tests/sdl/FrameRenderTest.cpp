// The real scenes drawn offscreen and written to PNG files, checked against what the scenes
// hold: shown panels and buttons draw in their rects, hidden ones draw nothing, labels' text
// lands inside their rects, and each stage shows its own sky, ground and weather.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/AppTestSupport.h"
#include "driving/VehicleCatalog.h"
#include "menu/MainManager.h"
#include "platform/MemoryPrefStore.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/RoadProjection.h"
#include "platform/sdl/SdlFrontEndFactory.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "profile/Scene.h"
#include "scenes/MenuWidgets.h"
#include "scenes/Scenes.h"
#include "scenes/StageLooks.h"
#include "scenes/UiBuilder.h"
#include "telemetry/UTMManager.h"

namespace nm {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
// The splash's waits and the ad start-up's hold on the clock, with a margin.
constexpr double kToMenu = 18.0;

bool near(Color a, Color b, float tolerance = 0.04f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A PNG frame as read back from its file.
class Picture {
  public:
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return;
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Color at(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, surface_->w - 1);
        const int py = std::clamp(static_cast<int>(y), 0, surface_->h - 1);
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + py * surface_->pitch;
        const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[px];
        Uint8 r, g, b;
        SDL_GetRGB(pixel, surface_->format, &r, &g, &b);
        return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
    }
    // The smallest rect holding every pixel near `color`; nothing when there is none.
    std::optional<UiRect> extent(Color color, float tolerance = 0.06f) const {
        int x0 = surface_->w, y0 = surface_->h, x1 = -1, y1 = -1;
        for (int y = 0; y < surface_->h; ++y) {
            for (int x = 0; x < surface_->w; ++x) {
                if (!near(at(x, y), color, tolerance)) continue;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
            }
        }
        if (x1 < 0) return std::nullopt;
        return UiRect{float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
    }
    bool has(Color color, UiRect region) const {
        for (float y = region.y; y < region.y + region.height; ++y) {
            for (float x = region.x; x < region.x + region.width; ++x) {
                if (near(at(x, y), color)) return true;
            }
        }
        return false;
    }
    bool sameAs(const Picture& other, UiRect region) const {
        for (float y = region.y; y < region.y + region.height; ++y) {
            for (float x = region.x; x < region.x + region.width; ++x) {
                if (!near(at(x, y), other.at(x, y), 0.0f)) return false;
            }
        }
        return true;
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

bool inside(const UiRect& inner, const UiRect& outer, float slack = 2.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

class GameFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        // The cross-promotion opens on the first menu visit of a launch; each test is a launch.
        UTMManager::hasShown = false;
        engine.device().facts().internetReachable = true;
        FrontEndSettings settings;
        settings.kind = FrontEndSettings::Kind::Offscreen;
        settings.width = kWidth;
        settings.height = kHeight;
        std::string problem;
        frontEnd = openSdlFrontEnd(engine, settings, problem);
        ASSERT_TRUE(frontEnd) << problem;
        registerScenes(engine);
        engine.scenes().loadScene(0);
        engine.frame();
    }

    void run(double seconds) { advance(engine, clock, seconds); }
    // The run's own loading panel covers the road for its first seconds.
    static constexpr double kRunLoading = 10.0;  // its loading panel and start countdown

    void toGameplay(int stage) {
        store.setInt(PrefKeys::CURRENT_STAGE_SELECTED_PP, stage);
        if (engine.scenes().activeSceneIndex() != 1) run(kToMenu);
        ASSERT_EQ(engine.scenes().activeSceneIndex(), 1);
        // Straight into a run with the stored choices, as the free-ride start does.
        MainManager::instance.get()->StartFreeMode();
        run(0.3 + 7.0 + kRunLoading);
        ASSERT_EQ(engine.scenes().activeSceneIndex(), 3);
        // The five-nitro offer that the default configuration opens 3 s in.
        if (GameObject* no = engine.world().find("Nitro5xNO"); no && no->activeInHierarchy()) {
            no->getComponent<Button>()->click();
            run(kRunLoading - 3.0);  // the run's clock stood still under it
        }
        // These frames test the renderer: the view is the test's, not the running game's.
        engine.world().find("WorldView")->setActive(false);
        WorldView& view = engine.worldView();
        view = WorldView{};
        view.camera = WorldCamera{};
        view.environment = StageLooks::environment(stage);
    }

    std::unique_ptr<Picture> shot() {
        const std::filesystem::path file = dir.file("frame" + std::to_string(++shots) + ".png");
        frontEnd->captureNextFrame(file);
        clock.advance(1.0 / 60);
        engine.frame();
        EXPECT_EQ(frontEnd->captureProblem(), "");
        auto picture = std::make_unique<Picture>(file);
        EXPECT_TRUE(picture->loaded());
        return picture;
    }

    // A backdrop over the whole menu, on a canvas of its own, for a test's own widgets.
    GameObject& cover(UiBuilder& ui) {
        GameObject& canvas = ui.canvas("TestCanvas");
        canvas.addComponent<Canvas>().sortingOrder = 1000;
        return ui.panel(canvas, "Cover", true, UiBuilder::kBackdrop);
    }

    UiRect rectOf(const char* name) {
        GameObject* object = engine.world().find(name);
        EXPECT_TRUE(object) << name;
        return object ? *RectLayout::screenRect(*object, {kWidth, kHeight}) : UiRect{};
    }

    test::TempDir dir;
    ManualClock clock;
    MemoryPrefStore store;
    Engine engine{clock, store};
    std::unique_ptr<FrontEnd> frontEnd;  // goes before the engine
    int shots = 0;
};

TEST_F(GameFrames, TheSplashShowsItsArtTitleAndLoadingBarAndNotItsHiddenDialog) {
    run(4.0);
    auto frame = shot();
    ASSERT_EQ(frame->width(), kWidth);
    ASSERT_EQ(frame->height(), kHeight);
    EXPECT_TRUE(near(frame->at(4, 4), UiBuilder::kBackdrop));
    EXPECT_FALSE(near(frame->at(4, 4), FrameRenderer::kBackdrop, 0.01f));
    const UiRect bar = rectOf("fillBar");
    EXPECT_TRUE(near(frame->at(bar.x + 4, bar.y + bar.height / 2), UiBuilder::kAccent))
        << "the bar has begun to fill";
    EXPECT_FALSE(near(frame->at(bar.x + bar.width - 4, bar.y + bar.height / 2), UiBuilder::kAccent))
        << "and is far from full";
    const auto percent = frame->extent(UiBuilder::kInk, 0.02f);
    ASSERT_TRUE(percent);
    EXPECT_TRUE(inside(*percent, rectOf("percentText"))) << "the dialog's text is hidden";

    engine.world().find("loadingBar")->setActive(false);
    auto art = shot();
    const auto title = art->extent(UiBuilder::kAccent);
    ASSERT_TRUE(title) << "the title is drawn";
    EXPECT_TRUE(inside(*title, rectOf("Title")));
    EXPECT_GT(title->width, kWidth * 0.3f);

    // The dialog dims the art, and its message and button draw where they are placed.
    engine.world().find("InternetImage")->setActive(true);
    auto offline = shot();
    EXPECT_LT(offline->at(4, 4).b, UiBuilder::kBackdrop.b * 0.5f);
    const UiRect retry = rectOf("tryAgain");
    EXPECT_TRUE(near(offline->at(retry.x + 8, retry.y + retry.height / 2), UiBuilder::kAccent));
    const auto text = offline->extent(UiBuilder::kInk, 0.02f);
    ASSERT_TRUE(text);
    const UiRect message = rectOf("InternetMessage");
    EXPECT_LE(text->y, message.y + message.height) << "the message is the top-most text";
    EXPECT_GE(text->y, message.y - 2);
}

TEST_F(GameFrames, TheMenuDrawsItsButtonAndItsTitleInPlace) {
    run(kToMenu);
    ASSERT_EQ(engine.scenes().activeSceneIndex(), 1);
    // A first start welcomes the player over everything; continuing uncovers the rest.
    run(0.5);
    const UiRect proceed = rectOf("btn_Continue");
    auto welcome = shot();
    EXPECT_TRUE(
        near(welcome->at(proceed.x + 8, proceed.y + proceed.height / 2), menuwidgets::kGreen));
    engine.world().find("btn_Continue")->getComponent<Button>()->click();
    run(0.1);
    // The cross-promotion also opens on a first start; its close button is on top.
    const UiRect close = rectOf("CloseUTMCrossPromotion");
    ASSERT_TRUE(engine.world().find("CrossPromotionPanel")->activeInHierarchy());
    auto promoted = shot();
    EXPECT_TRUE(near(promoted->at(close.x + 6, close.y + close.height / 2), menuwidgets::kRed));
    engine.world().find("CloseUTMCrossPromotion")->getComponent<Button>()->click();
    run(0.1);

    auto frame = shot();
    const UiRect play = rectOf("Btn_Play");
    EXPECT_TRUE(near(frame->at(play.x + 8, play.y + play.height / 2), menuwidgets::kGreen));
    const UiRect titleRect = rectOf("Title");
    EXPECT_TRUE(frame->has(UiBuilder::kAccent, titleRect)) << "the title is drawn in place";
    EXPECT_LT(titleRect.y + titleRect.height, play.y) << "the title and the button do not overlap";
    // The cross-promotion panel is hidden now: nothing of it shows.
    EXPECT_FALSE(near(frame->at(close.x + 6, close.y + close.height / 2), menuwidgets::kRed));
}

TEST_F(GameFrames, TheGarageDrawsTheBrowsedCarLargeInItsOwnColours) {
    store.setInt("VehicleLock2", 1);
    run(kToMenu);
    ASSERT_EQ(engine.scenes().activeSceneIndex(), 1);
    engine.world().find("btn_Continue")->getComponent<Button>()->click();
    engine.world().find("CloseUTMCrossPromotion")->getComponent<Button>()->click();
    engine.world().find("ShowGaragePanel")->getComponent<Button>()->click();
    run(0.6);
    const auto& vehicles = VehicleCatalog::shipped().vehicles;
    const UiRect showroom = rectOf("Vehicle1");
    EXPECT_GT(showroom.width, kWidth * 0.3f) << "drawn large";
    auto first = shot();
    EXPECT_TRUE(first->has(vehicles[0].bodyColor, showroom));
    EXPECT_FALSE(first->has(vehicles[1].bodyColor, showroom));
    const UiRect corner{showroom.x, showroom.y, showroom.width * 0.1f, showroom.height * 0.2f};
    EXPECT_FALSE(first->has(vehicles[0].bodyColor, corner)) << "the car's shape, not a block";

    engine.world().find("ChangeVehicleNext")->getComponent<Button>()->click();
    auto second = shot();
    EXPECT_TRUE(second->has(vehicles[1].bodyColor, showroom));
    EXPECT_FALSE(second->has(vehicles[0].bodyColor, showroom));
    // A vehicle not owned shows in the shade of its lock.
    engine.world().find("ChangeVehicleNext")->getComponent<Button>()->click();
    auto locked = shot();
    EXPECT_FALSE(locked->has(vehicles[2].bodyColor, showroom));
}

// The level grid scrolls inside its viewport: buttons show in it and nothing of them beside it.
TEST_F(GameFrames, TheLevelGridDrawsOnlyInsideItsViewport) {
    store.setInt(PrefKeys::UNLOCKED_LEVELS_PP, 60);
    run(kToMenu);
    engine.world().find("btn_Continue")->getComponent<Button>()->click();
    engine.world().find("CloseUTMCrossPromotion")->getComponent<Button>()->click();
    engine.world().find("Btn_Play")->getComponent<Button>()->click();
    engine.world().find("SelectMode1")->getComponent<Button>()->click();
    run(1.5);
    // Halfway, a column lies across the viewport's left edge.
    engine.world().find("ClassicScroll")->getComponent<Scrollbar>()->setValue(0.5f);
    run(0.1);
    auto frame = shot();
    const UiRect viewport = rectOf("LevelsViewport");
    const UiRect first = rectOf("SelectLevel1");
    const float row = first.y + first.height / 2;
    EXPECT_TRUE(frame->has(menuwidgets::kBlue, {viewport.x, row, viewport.width, 2.0f}));
    const UiRect beside{viewport.x - 4, row, 3.0f, 2.0f};
    EXPECT_FALSE(frame->has(menuwidgets::kBlue, beside)) << "the columns out of view are clipped";
}

TEST_F(GameFrames, WrappedTextStaysInItsRectAndRotatedTextTurnsWithIt) {
    run(kToMenu);
    UiBuilder ui(engine.world());
    GameObject& backdrop = cover(ui);
    const Color ink{0.2f, 1.0f, 0.3f, 1.0f};
    const std::string words = "a mission text long enough to need three or four lines here";
    Text& wrapped = ui.label(backdrop, "Wrapped", words, 40);
    wrapped.color = ink;
    wrapped.wrap = true;
    UiBuilder::place(wrapped.gameObject(), {0.25f, 0.5f}, {0, 0}, {400, 400});
    run(0.1);
    auto frame = shot();
    const UiRect rect = rectOf("Wrapped");
    const auto drawn = frame->extent(ink, 0.2f);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(inside(*drawn, rect)) << "every line fits the rect's width";
    EXPECT_GT(drawn->height, 3 * 40 * kHeight / 1080.0f) << "the text runs over several lines";

    // The same label turned a quarter: its lines now run down the screen.
    wrapped.wrap = false;
    wrapped.setText("ROTATED");
    wrapped.gameObject().transform().localEulerAngles.z = 90.0f;
    run(0.1);
    auto turned = shot();
    const auto upright = turned->extent(ink, 0.2f);
    ASSERT_TRUE(upright);
    EXPECT_GT(upright->height, 2.0f * upright->width);

    // Each letter turns with it, not mirrored: an L on a spoke turned a quarter clockwise (as
    // on the lucky wheel) has its stem along the top and its foot down the left.
    GameObject& spoke = ui.panel(backdrop, "Spoke");
    spoke.transform().localEulerAngles.z = -90.0f;
    Text& letterL = ui.label(spoke, "Letter", "L", 160);
    letterL.color = ink;
    letterL.bold = true;
    UiBuilder::place(letterL.gameObject(), {0.5f, 0.84f}, {}, {220.0f, 200.0f});
    wrapped.gameObject().setActive(false);
    run(0.1);
    auto letter = shot();
    const auto l = letter->extent(ink, 0.2f);
    ASSERT_TRUE(l);
    const UiRect lowerLeft{l->x, l->y + l->height * 0.6f, l->width * 0.4f, l->height * 0.4f};
    const UiRect lowerRight{l->x + l->width * 0.6f, l->y + l->height * 0.6f, l->width * 0.4f,
                            l->height * 0.4f};
    EXPECT_TRUE(letter->has(ink, lowerLeft));
    EXPECT_FALSE(letter->has(ink, lowerRight));
}

// A turned picture shows its picture turned with it, and a radial fill the part of it its sweep
// covers: drawn from the picture cached at its own size, mapped onto the screen.
TEST_F(GameFrames, TurnedAndRadiallyFilledPicturesShowTheirPartTheRightWayRound) {
    run(kToMenu);
    UiBuilder ui(engine.world());
    GameObject& backdrop = cover(ui);
    GameObject& holder = ui.panel(backdrop, "Disc");
    UiBuilder::place(holder, {0.5f, 0.5f}, {}, {400.0f, 400.0f});
    Image& disc = holder.addComponent<Image>();
    disc.sprite = "Circle";
    disc.type = ImageType::Filled;
    struct Case {
        const char* what;
        FillMethod method;
        float amount;
        float turn;
        float scaleAcross;
        // Points as fractions of the disc's box (0,0 top left) that are ink, and that are not.
        std::vector<Vec2> ink, bare;
    };
    // clang-format off
    const Case cases[] = {
        // The left half turned a quarter anticlockwise: the lower half, round side down.
        {"half, turned", FillMethod::Horizontal, 0.5f, 90.0f, 1.0f,
         {{0.06f, 0.52f}, {0.94f, 0.52f}, {0.5f, 0.94f}},
         {{0.06f, 0.94f}, {0.94f, 0.94f}, {0.5f, 0.3f}}},
        // A quarter sweep clockwise from the bottom: the lower left quarter.
        {"quarter sweep", FillMethod::Radial360, 0.25f, 0.0f, 1.0f,
         {{0.3f, 0.7f}, {0.1f, 0.52f}, {0.48f, 0.9f}},
         {{0.7f, 0.7f}, {0.3f, 0.3f}, {0.1f, 0.9f}}},
        // Mirrored, it sweeps the other way: the lower right quarter.
        {"quarter sweep, mirrored", FillMethod::Radial360, 0.25f, 0.0f, -1.0f,
         {{0.7f, 0.7f}, {0.9f, 0.52f}, {0.52f, 0.9f}},
         {{0.3f, 0.7f}, {0.7f, 0.3f}, {0.9f, 0.9f}}},
    };
    // clang-format on
    float blue = 0.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A tint of its own, so that its picture is not cached yet.
        const Color ink{0.2f, 1.0f, blue += 0.2f, 1.0f};
        disc.color = ink;
        disc.fillMethod = c.method;
        disc.fillOrigin = 0;
        disc.setFillAmount(c.amount);
        holder.transform().localEulerAngles.z = c.turn;
        holder.transform().localScale.x = c.scaleAcross;
        run(0.1);
        // Through the renderer while the picture at its size is not cached, then from it.
        for (const char* drawn : {"first", "cached"}) {
            SCOPED_TRACE(drawn);
            auto frame = shot();
            const UiRect box = rectOf("Disc");
            const auto at = [&](Vec2 p) {
                return frame->at(box.x + p.x * box.width, box.y + p.y * box.height);
            };
            for (const Vec2 p : c.ink) EXPECT_TRUE(near(at(p), ink)) << p.x << ", " << p.y;
            for (const Vec2 p : c.bare) {
                EXPECT_TRUE(near(at(p), UiBuilder::kBackdrop)) << p.x << ", " << p.y;
            }
        }
    }
}

TEST_F(GameFrames, EachStageHasItsSkyGroundAndWeather) {
    for (int stage : {0, 1, 2}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        toGameplay(stage);
        const WorldEnvironment env = StageLooks::environment(stage);
        shot();  // fills the sprite cache, which makes a bounded number of sprites a frame
        auto first = shot();
        EXPECT_TRUE(near(first->at(kWidth / 2, 1), env.skyTop, 0.05f));
        // The ground beside the road, with the scenery's layer culled away.
        WorldView& view = engine.worldView();
        const float horizon = RoadProjection(*view.camera, {kWidth, kHeight}).horizonY();
        view.environment.sceneryLayer = 31;
        view.camera->layerCullDistances[31] = 0.5f;
        const Color ground = shot()->at(2, horizon + 12);
        view.environment.sceneryLayer = 0;
        if (stage == 0) {
            EXPECT_TRUE(ground.g > ground.r && ground.g > ground.b) << "grass";
        } else if (stage == 1) {
            EXPECT_GT(std::min({ground.r, ground.g, ground.b}), 0.8f) << "snow";
        } else {
            EXPECT_TRUE(ground.r > ground.g && ground.g > ground.b) << "sand";
        }
        const UiRect pause = rectOf("PauseButton");
        EXPECT_TRUE(near(first->at(pause.x + pause.width / 2, pause.y + 4), UiBuilder::kAccent));

        run(0.5);
        auto later = shot();
        const UiRect sky{0, 0, kWidth, kHeight * 0.3f};
        EXPECT_EQ(later->sameAs(*first, sky), !env.snow) << "only snow moves in a still view";

        // Panels over the run: far clip 1 draws the sky and nothing of the world.
        view.camera->farClip = 1.0f;
        auto covered = shot();
        EXPECT_TRUE(near(covered->at(2, horizon + 12), env.fogColor, 0.01f));
        EXPECT_TRUE(near(covered->at(kWidth / 2, kHeight - 2), env.fogColor, 0.01f));
        EXPECT_TRUE(near(covered->at(kWidth / 2, 1), env.skyTop, 0.05f));
        engine.world().find("PauseButton")->getComponent<Button>()->click();
        engine.world().find("Home")->getComponent<Button>()->click();
        run(7.5);
        ASSERT_EQ(engine.scenes().activeSceneIndex(), 1);
        EXPECT_FALSE(engine.worldView().camera) << "the menu starts with an empty world view";
    }
}

TEST_F(GameFrames, CarsShrinkWithDistanceAndTheCullDistanceHidesThem) {
    toGameplay(0);
    WorldView& view = engine.worldView();
    view.camera->position = {0, 3, 0};
    WorldCar near;
    near.color = {0.1f, 0.2f, 1.0f, 1.0f};
    near.position = {0, 0, 12};
    near.layer = 8;
    view.cars = {near};
    auto close = shot();
    const Color body{0.1f * view.environment.sunColor.r, 0.2f * view.environment.sunColor.g,
                     1.0f * view.environment.sunColor.b, 1.0f};
    const auto closeExtent = close->extent(body, 0.08f);
    ASSERT_TRUE(closeExtent);
    EXPECT_NEAR(closeExtent->x + closeExtent->width / 2, kWidth / 2, 3.0f) << "on the centre line";

    view.cars[0].position.z = 36;
    auto far = shot();
    const auto farExtent = far->extent(body, 0.08f);
    ASSERT_TRUE(farExtent);
    // The face nearest the camera is 2.2 m before the centre: 9.8 m and 33.8 m away.
    EXPECT_NEAR(closeExtent->width / farExtent->width, 33.8f / 9.8f, 0.5f);
    EXPECT_LT(farExtent->y + farExtent->height, closeExtent->y + closeExtent->height);

    view.camera->layerCullDistances[8] = 20.0f;
    auto culled = shot();
    EXPECT_FALSE(culled->extent(body, 0.08f)) << "beyond its layer's cull distance";
}

TEST_F(GameFrames, AdsDrawOverEverythingInTheirPlaces) {
    run(0.5);
    AdOverlay& ads = engine.adOverlay();
    ads.showBanner(AdBannerSlot::SmallTopRight, {"Small banner", {}});
    auto banner = shot();
    const AdOverlayLayout layout({kWidth, kHeight}, engine.device().facts().dpi);
    const UiRect box = layout.banner(AdBannerSlot::SmallTopRight);
    EXPECT_EQ(box, (UiRect{kWidth - 320, 0, 320, 50}));
    EXPECT_FALSE(near(banner->at(box.x + box.width / 2, box.y + 3), UiBuilder::kBackdrop));
    EXPECT_TRUE(near(banner->at(box.x - 3, box.y + 3), UiBuilder::kBackdrop)) << "beside it";

    AdCard card;
    card.kind = AdCardKind::Rewarded;
    card.label = "Rewarded ad";
    card.shownAt = engine.time().realTime;
    card.closableAt = card.shownAt + 3.0;
    card.endsAt = card.shownAt + 10.0;
    ads.showCard(card);
    auto covered = shot();
    EXPECT_FALSE(covered->extent(UiBuilder::kAccent)) << "the card hides the splash title";
    EXPECT_TRUE(near(covered->at(4, 4), {0.05f, 0.06f, 0.09f, 1.0f}, 0.01f))
        << "an opaque backdrop: nothing of the frame beneath shows through";
    EXPECT_TRUE(near(covered->at(box.x + box.width / 2, box.y + 3), covered->at(4, 4), 0.0f))
        << "the banner is covered too";
    const UiRect close = layout.closeControl();
    EXPECT_FALSE(
        near(covered->at(close.x + 2, close.y + 2), covered->at(close.x - 4, close.y + 2)));
    ads.clear();
    EXPECT_TRUE(shot()->extent(UiBuilder::kAccent)) << "gone with the ads";
}

}  // namespace
}  // namespace nm
