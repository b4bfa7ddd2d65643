// The frame as the player sees it, measured on the real frame: the player's and a tree's shadows
// on the ground and a tree's on its own tiers, the player under the cube-map light, a see-through
// tree by day and a see-through heart at night, a heart's pool of light at night, and a collect
// burst's copies by day and night.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/frame.h"
#include "state/app.h"
#include "app/render_passes.h"
#include "app/render_targets.h"
#include "app/scene_setup.h"
#include "state/aids.h"
#include "frame_pixels.h"
#include "game/collisions.h"
#include "state/game.h"
#include "gl_env.h"
#include "state/input.h"
#include "scene/draw.h"
#include "state/scene.h"
#include "scene/scene_pass.h"
#include "scene_state.h"

namespace {

int nothingPressed(int) { return GLFW_RELEASE; }

double luma(glm::ivec3 p) { return 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b; }

glm::mat4 planetTurn(float angleX, float angleZ)
{
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), angleX, glm::vec3(1.0f, 0.0f, 0.0f));
    return glm::rotate(turn, angleZ, glm::vec3(0.0f, 0.0f, 1.0f));
}

// Turns the planet so that the object placed by start stands in the given direction from the
// planet's centre, coarse then fine, as W A S D would bring it there.
void turnPlanetToward(const glm::mat4& start, glm::vec3 direction)
{
    const glm::vec3 place = glm::vec3(start[3]);
    const glm::vec3 target = glm::normalize(direction) * glm::length(place);
    float bestX = 0.0f;
    float bestZ = 0.0f;
    float span = 3.1416f;
    float step = 0.02f;
    for (int round = 0; round < 3; ++round) {
        float best = 1e9f;
        float roundX = bestX;
        float roundZ = bestZ;
        for (float ax = bestX - span; ax <= bestX + span; ax += step)
            for (float az = bestZ - span; az <= bestZ + span; az += step) {
                const float gap = glm::length(glm::vec3(planetTurn(ax, az) * glm::vec4(place, 1.0f)) - target);
                if (gap < best) {
                    best = gap;
                    roundX = ax;
                    roundZ = az;
                }
            }
        bestX = roundX;
        bestZ = roundZ;
        span = step * 2.0f;
        step /= 10.0f;
    }
    worldAngleX = bestX;
    worldAngleY = 0.0f;
    worldAngleZ = bestZ;
}

// A camera at eye looking at target.
Camera lookingAt(glm::vec3 eye, glm::vec3 target)
{
    const glm::vec3 d = glm::normalize(target - eye);
    const float yaw = glm::degrees(std::atan2(d.z, d.x));
    const float pitch = glm::degrees(std::asin(d.y));
    Camera c(eye, glm::vec3(0.0f, 1.0f, 0.0f), yaw, pitch);
    c.setName("world");
    return c;
}

// Where a world point lands in the window (pixels, y from the bottom), by this frame's matrices.
glm::ivec2 onScreen(glm::vec3 point)
{
    const glm::vec4 clip = projection * view * glm::vec4(point, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::ivec2((ndc.x * 0.5f + 0.5f) * 1200.0f, (ndc.y * 0.5f + 0.5f) * 800.0f);
}

// The window's pixels round a square of ground of the given half-width, centred on a point.
PixelBox groundAround(glm::vec3 centre, float halfWidth)
{
    PixelBox box{1200, 800, 0, 0};
    for (float dx : {-halfWidth, halfWidth})
        for (float dz : {-halfWidth, halfWidth}) {
            const glm::ivec2 p = onScreen(centre + glm::vec3(dx, 0.0f, dz));
            box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
        }
    return {std::max(box.x0, 8), std::max(box.y0, 0), std::min(box.x1, 1192), std::min(box.y1, 800)};
}

// The grass round the player's feet in the start view, where the player's shadow falls.
constexpr PixelBox playerShadowOnGrass{430, 40, 770, 140};
// The opacity of a see-through object, as the aids fade it.
constexpr float fadedOpacity = 0.3f;
constexpr int heartBurstKind = 1;  // spawnBurst's kind for a burst of hearts

// Pixels of the window where two pictures differ by more than a trace in some channel.
std::vector<glm::ivec2> differing(const Image& a, const Image& b)
{
    std::vector<glm::ivec2> found;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const glm::ivec3 gap = glm::abs(a.at(x, y) - b.at(x, y));
            if (std::max(gap.r, std::max(gap.g, gap.b)) > 12)
                found.push_back({x, y});
        }
    return found;
}

// A heart's glow: strongly red, and bright.
bool glowingRed(glm::ivec3 p) { return p.r > 150 && p.r > p.g + 80 && p.r > p.b + 80; }

// Of the pixels glowing red in the first picture, the share still glowing red in the second.
double glowLeft(const Image& before, const Image& after)
{
    int glowing = 0;
    int left = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            if (!glowingRed(before.at(x, y)))
                continue;
            ++glowing;
            left += glowingRed(after.at(x, y)) ? 1 : 0;
        }
    return glowing == 0 ? 1.0 : static_cast<double>(left) / glowing;
}

// A burst of hearts with one copy left, hanging where the camera sees its middle distance units
// straight ahead. The burst's offsets are in the player's frame, before the object scale; a
// frame drawn with the copy at the player tells where that frame stands.
void burstCopyAhead(float distance, const std::function<void()>& drawFrame)
{
    spawnBurst(heartBurstKind);
    particlesActive = true;
    for (Particle& p : particles)
        p.active = false;
    Particle& copy = particles.front();
    copy.active = true;
    copy.life = 400.0f;
    deltaTime = 0.0f;  // the copy hangs where it is put
    drawFrame();
    const glm::mat4 frameOfBurst = particleModels.front().getModelMatrix();
    const glm::vec3 middle = camera.position + camera.front * distance - camera.up * 0.6f;
    const glm::vec3 offset(glm::inverse(frameOfBurst) * glm::vec4(middle, 1.0f));
    copy.x = offset.x;
    copy.y = offset.y;
    copy.z = offset.z;
}

// The tree's trunk, dark brown: its outline is geometry, not shadow.
bool trunk(glm::ivec3 p) { return p.r > 1.5 * p.g + 10; }

// How wide a shadow's edge is, in pixels across it: along each row of the box, every step of
// luma of at least a shadow's depth between the pixels six to either side is an edge; the pixels
// between a fifth and four fifths of the way across such a step are its ramp. Ramp pixels per
// edge crossed: about one for a crisp anti-aliased edge, as many as a map texel covers on screen
// for a bilinear one, whose fringes draw the map's texels as a staircase.
double edgeWidth(const Image& image, const PixelBox& box)
{
    constexpr int reach = 6;
    constexpr double shadowStep = 45.0;
    int crossings = 0;
    int ramp = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = std::max(box.x0, reach); x < std::min(box.x1, image.width - reach - 1); ++x) {
            const glm::ivec3 left = image.at(x - reach, y);
            const glm::ivec3 right = image.at(x + reach, y);
            if (trunk(left) || trunk(right) || trunk(image.at(x, y)))
                continue;
            const double a = luma(left);
            const double b = luma(right);
            if (std::abs(b - a) < shadowStep)
                continue;
            const double t = (luma(image.at(x, y)) - a) / (b - a);
            const double next = (luma(image.at(x + 1, y)) - a) / (b - a);
            if (t > 0.2 && t < 0.8)
                ++ramp;
            if ((t - 0.5) * (next - 0.5) <= 0.0)
                ++crossings;
        }
    return crossings == 0 ? 0.0 : static_cast<double>(ramp) / crossings;
}

// The box of the player's backpack (bright yellow) in the picture's middle third.
PixelBox backpack(const Image& image)
{
    PixelBox box{1200, 800, 0, 0};
    for (int y = 0; y < image.height; ++y)
        for (int x = 400; x < 800; ++x) {
            const glm::ivec3 p = image.at(x, y);
            if (p.r > 180 && p.g > 120 && p.b < 60)
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
        }
    return box;
}

// Shadowed shirt on the player's back between the backpack's top and the collar: the middle
// half of the backpack's width, up to an eighth of its height above it. The head's shadow lies
// on the shoulders' top faces, further up; the back itself faces the light.
int notchPixels(const Image& image)
{
    const PixelBox pack = backpack(image);
    const int quarter = (pack.x1 - pack.x0) / 4;
    const PixelBox notch{pack.x0 + quarter, pack.y1, pack.x1 - quarter, pack.y1 + (pack.y1 - pack.y0) / 8};
    return countPixels(image, notch, [](glm::ivec3 p) { return p.r > p.g + 40 && p.r < 150; });
}

// Pixels of a see-through picture that are not the front-only picture laid over what lies behind:
// where the opaque object (opaque) differs from the scene without it (behind), the faded picture
// must be opacity of the one and the rest of the other, within rounding. A see-through object
// that shows its own far side or inner parts adds layers there that no blend of the two gives.
int pixelsOffTheBlend(const Image& faded, const Image& opaque, const Image& behind, float opacity)
{
    constexpr int objectStep = 12;  // of any channel: the object covers this pixel
    constexpr int rounding = 8;     // of any channel: the blend's rounding and the edges' samples
    int off = 0;
    for (int y = 0; y < faded.height; ++y)
        for (int x = 0; x < faded.width; ++x) {
            const glm::ivec3 front = opaque.at(x, y);
            const glm::ivec3 back = behind.at(x, y);
            const glm::ivec3 gap = glm::abs(front - back);
            if (std::max(gap.r, std::max(gap.g, gap.b)) < objectStep)
                continue;
            const glm::vec3 blend = glm::vec3(front) * opacity + glm::vec3(back) * (1.0f - opacity);
            const glm::vec3 miss = glm::abs(glm::vec3(faded.at(x, y)) - blend);
            if (std::max(miss.r, std::max(miss.g, miss.b)) > rounding)
                ++off;
        }
    return off;
}

// How an item's pool of light at night falls off from the point under it: the light it adds to
// the ground (the picture with the item against the one without it) at points the given distances
// from that point, in the directions facing the camera (the item itself hides the others), each
// averaged over the directions. Lights summed at the corners of triangles several units wide
// change little over a unit and not the same way in every direction.
std::vector<double> poolAround(const Image& with, const Image& without, glm::vec3 foot, glm::vec3 towardCamera,
                               const std::vector<float>& distances)
{
    const glm::vec3 up = glm::normalize(foot);
    const glm::vec3 ahead = glm::normalize(towardCamera - up * glm::dot(towardCamera, up));
    const glm::vec3 side = glm::cross(up, ahead);
    std::vector<double> pool;
    for (float d : distances) {
        double sum = 0.0;
        int seen = 0;
        for (float angle : {-1.5708f, -0.7854f, 0.0f, 0.7854f, 1.5708f}) {
            const glm::vec3 ground = foot + (ahead * std::cos(angle) + side * std::sin(angle)) * d;
            const glm::ivec2 p = onScreen(glm::normalize(ground) * glm::length(foot));
            if (p.x < 0 || p.y < 0 || p.x >= with.width || p.y >= with.height)
                continue;
            sum += luma(with.at(p.x, p.y)) - luma(without.at(p.x, p.y));
            ++seen;
        }
        pool.push_back(seen == 0 ? 0.0 : sum / seen);
    }
    return pool;
}

class ShadowPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        guard = std::make_unique<SceneStateGuard>();
        setUpShippedFrame();
        failureDirectory = scratchDirectory("shadow-pictures");
    }

    static void TearDownTestSuite()
    {
        guard.reset();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void SetUp() override
    {
        keyStateReader = nothingPressed;
        buttonStateReader = nothingPressed;
        nightMode = false;
        directionalShadow = true;
        shadowsOn = true;
        polygonFill = true;
        showBoundingBoxes = false;
        particlesActive = false;
        bloomOn = true;
        jumping = false;
        playerHeight = groundHeight;
        worldAngleX = worldAngleY = worldAngleZ = 0.0f;
        orbitRotation = glm::rotate(glm::mat4(1.0f), 1.0f, glm::vec3(0.0f, 0.0f, 1.0f));
        spinRotation = glm::mat4(1.0f);
        deltaTime = 0.02f;
        for (int i = 0; i < 10; ++i)
            heartAlive[i] = diamondAlive[i] = true;
        for (float& o : itemOpacity)
            o = 1.0f;
        for (float& o : treeOpacity)
            o = 1.0f;
        camera = playerCamera;
    }

    void TearDown() override
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1200, 800);
    }

    static Image frame()
    {
        chooseShadowPrograms();
        glClearColor(0.0f, 0.0f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        updateLightTransforms();
        updateCameraMatrices();
        if (nightMode)
            renderNightPath();
        else
            renderDayPath();
        return readWindow();
    }

    // The pictures of the case being measured, saved if it fails.
    static void keep(const Image& image, const std::string& name) { seen.push_back({image, name}); }
    static void saveWhatWasSeen()
    {
        for (const auto& [image, name] : seen)
            saveImage(image, failureDirectory + "/" + name + ".ppm");
    }
    static std::vector<std::pair<Image, std::string>> seen;

    static std::string failureDirectory;  // pictures of failed checks, as PPM
    GamePipelineState pipeline;
    static std::unique_ptr<SceneStateGuard> guard;
};

std::unique_ptr<SceneStateGuard> ShadowPictures::guard;
std::string ShadowPictures::failureDirectory;
std::vector<std::pair<Image, std::string>> ShadowPictures::seen;

TEST_F(ShadowPictures, MeasuredOnTheRealFrame)
{
    // A tree near the top of the planet, where the light's box is, with its shadow on the ground.
    const auto treeShadow = [] {
        const glm::mat4 start = trees[3].getStartMatrix();
        turnPlanetToward(start, glm::vec3(0.1f, 1.0f, -0.25f));
        placeScene();
        return glm::vec3(worldRotation * start[3]);
    };
    struct Case {
        const char* name;
        std::function<double()> measure;
        double atLeast;
        double atMost;
    };
    const Case cases[] = {
        // The first view of the game: the player's own shadow on the grass has a soft edge a few
        // pixels wide, not a hard line that shows the map's texels as stairs.
        {"pixels across the edge of the player's shadow on the grass, start view",
         [] {
             const Image image = frame();
             keep(image, "player-shadow");
             return edgeWidth(image, playerShadowOnGrass);
         },
         2.5, 8.0},
        // Close up a texel of the map covers several pixels: the edge is soft there too, and no
        // wider than the filter's two texels.
        {"pixels across the edge of a tree's shadow on the ground, close up",
         [&] {
             const glm::vec3 foot = treeShadow();
             camera = lookingAt(foot + glm::vec3(0.8f, 2.0f, 1.4f), foot + glm::vec3(0.5f, 0.0f, 0.0f));
             const Image image = frame();
             keep(image, "tree-shadow");
             return edgeWidth(image, groundAround(foot + glm::vec3(0.5f, -0.3f, 0.0f), 1.6f));
         },
         2.5, 16.0},
        // The tier above shades the middle tier down to its ridge: in this view the core of that
        // shadow, beside the ridge, where a lit band of chevrons once leaked in, has no lit pixel.
        {"lit pixels in the core of a tier's shadow on the tier below",
         [&] {
             const glm::vec3 foot = treeShadow();
             camera = lookingAt(foot + glm::vec3(3.0f, 2.0f, 2.5f), foot + glm::vec3(0.0f, 2.5f, 0.0f));
             const Image image = frame();
             keep(image, "tree-tiers");
             const PixelBox core{715, 165, 750, 225};
             return static_cast<double>(countPixels(image, core, [](glm::ivec3 p) { return luma(p) >= 80.0; }));
         },
         0.0, 20.0},
        // Under the cube-map light the player's shadow at the feet is soft too, somewhat wider
        // than the 2D map's, whose texels are smaller here...
        {"pixels across the edge of the player's shadow, cube map",
         [] {
             directionalShadow = false;
             const Image image = frame();
             keep(image, "omni-feet");
             return edgeWidth(image, playerShadowOnGrass);
         },
         2.5, 16.0},
        // ...and the back, facing the light, has no dark notch under the collar.
        {"shadowed pixels on the player's back under the collar, cube map",
         [] {
             directionalShadow = false;
             const Image image = frame();
             keep(image, "omni-back");
             return static_cast<double>(notchPixels(image));
         },
         0.0, 8.0},
        // A tree faded to see-through shows the ground through its nearest surface only: its
        // pixels are the opaque tree's picture blended over the scene behind it, with none of its
        // inner tiers or far side laid in between.
        {"pixels of a see-through tree off the front-only picture",
         [&] {
             shadowsOn = false;  // the scene behind is then the same with the tree moved away
             const glm::vec3 foot = treeShadow();
             camera = lookingAt(foot + glm::vec3(3.0f, 2.5f, 2.5f), foot + glm::vec3(0.0f, 1.8f, 0.0f));
             const Image opaque = frame();
             treeOpacity[3] = fadedOpacity;
             const Image faded = frame();
             treeOpacity[3] = 1.0f;
             const glm::mat4 placed = trees[3].getStartMatrix();
             trees[3].setStartMatrix(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -100.0f, 0.0f)));
             const Image behind = frame();
             trees[3].setStartMatrix(placed);
             keep(opaque, "fade-opaque");
             keep(faded, "fade-faded");
             keep(behind, "fade-behind");
             return static_cast<double>(pixelsOffTheBlend(faded, opaque, behind, fadedOpacity));
         },
         0.0, 150.0},
        // At night a see-through heart's glow fades with it: no solid red blob before the player.
        {"share of a heart's red glow left when it is see-through, night",
         [] {
             nightMode = true;
             const glm::vec3 heart = glm::vec3(hearts[0].getStartMatrix()[3]);
             turnPlanetToward(hearts[0].getStartMatrix(), glm::vec3(0.3f, 1.0f, 0.2f));
             placeScene();
             const glm::vec3 placed = glm::vec3(worldRotation * glm::vec4(heart, 1.0f));
             camera = lookingAt(placed + glm::normalize(placed) * 1.0f + glm::vec3(1.5f, 0.3f, 1.5f), placed);
             const Image opaque = frame();
             itemOpacity[0] = fadedOpacity;
             const Image faded = frame();
             keep(opaque, "night-heart-opaque");
             keep(faded, "night-heart-faded");
             return glowLeft(opaque, faded);
         },
         0.0, 0.4},
        // At night a heart lights a round pool on the ground under it, brightest right under it
        // and falling off within a unit or so, rather than tinting whole triangles flat.
        {"pool light beside a heart's marker against a unit and a half away, night",
         [] {
             nightMode = true;
             bloomOn = false;
             const glm::vec3 heart = glm::vec3(hearts[0].getStartMatrix()[3]);
             turnPlanetToward(hearts[0].getStartMatrix(), glm::vec3(0.3f, 1.0f, 0.2f));
             placeScene();
             const glm::vec3 placed = glm::vec3(worldRotation * glm::vec4(heart, 1.0f));
             const glm::vec3 foot = glm::normalize(placed) * world.getBoundingBox().getMax().y * objectScale;
             const glm::vec3 eye = foot + glm::normalize(foot) * 2.5f + glm::vec3(2.0f, 0.0f, 1.5f);
             camera = lookingAt(eye, foot);
             const Image with = frame();
             heartAlive[0] = false;
             const Image without = frame();
             heartAlive[0] = true;
             bloomOn = true;
             keep(with, "pool-with");
             keep(without, "pool-without");
             // From just outside the heart's touch-area marker, which goes with the heart.
             const std::vector<double> pool = poolAround(with, without, foot, eye - foot, {0.6f, 1.0f, 1.5f});
             EXPECT_GE(pool[0], 8.0) << "the pool must show beside the marker";
             return pool[0] / std::max(pool[2], 1.0);
         },
         3.0, 1e9},
        // A burst's copy drifting right before the camera fades out like the items near it, rather
        // than filling the view with one slab of colour...
        {"share of the window a burst's copy right before the camera covers",
         [] {
             const Image without = frame();
             burstCopyAhead(0.9f, frame);
             const Image with = frame();
             keep(with, "burst-day-near");
             return static_cast<double>(differing(with, without).size()) / (1200.0 * 800.0);
         },
         0.0, 0.01},
        // ...and at night a burst's copies glow like the item they copy, not dark shapes before
        // the player: of the pixels a copy changes, the share it makes bright.
        {"share of a burst's copy shown bright at night",
         [] {
             nightMode = true;
             const Image without = frame();
             burstCopyAhead(4.0f, frame);
             const Image with = frame();
             keep(with, "burst-night");
             keep(without, "burst-night-without");
             const std::vector<glm::ivec2> copy = differing(with, without);
             const auto bright = std::count_if(copy.begin(), copy.end(), [&](glm::ivec2 p) {
                 const glm::ivec3 c = with.at(p.x, p.y);
                 return std::max(c.r, std::max(c.g, c.b)) >= 150;
             });
             return copy.empty() ? 0.0 : static_cast<double>(bright) / static_cast<double>(copy.size());
         },
         0.4, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        camera = playerCamera;
        worldAngleX = worldAngleY = worldAngleZ = 0.0f;
        directionalShadow = true;
        shadowsOn = true;
        nightMode = false;
        particlesActive = false;
        deltaTime = 0.02f;
        for (float& o : itemOpacity)
            o = 1.0f;
        const double value = c.measure();
        // VELMORA_PRINT_MEASURES=1 prints every figure and keeps every picture, for tuning.
        if (std::getenv("VELMORA_PRINT_MEASURES")) {
            std::printf("%s: %.3f\n", c.name, value);
            saveWhatWasSeen();
        }
        EXPECT_GE(value, c.atLeast) << c.name << ": " << value << " (pictures in " << failureDirectory << ")";
        EXPECT_LE(value, c.atMost) << c.name << ": " << value << " (pictures in " << failureDirectory << ")";
        if (value < c.atLeast || value > c.atMost)
            saveWhatWasSeen();
    }
}

} // namespace
