// What the player hears, read off the game's state without a sound device: which cue each change
// between two frames gives, where it is placed, a bump once per obstacle contact, and the one
// line a machine without sound prints.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <AL/alc.h>

#include "state/app.h"
#include "audio/sound_cues.h"
#include "audio/sound_device.h"
#include "state/input.h"

namespace {

// These are the keys held in the current frame; scriptedKey reports GLFW_PRESS for exactly these
// codes while it is the keyStateReader.
std::set<int> heldKeys;
int scriptedKey(int code) { return heldKeys.count(code) ? GLFW_PRESS : GLFW_RELEASE; }

// The jump and sparkle cues are expected at this point, which is where the player's model matrix
// puts the player.
const glm::vec3 playerPlace(0.0f, 7.6f, -1.3f);

// Heart i sits at x = 1 + i and diamond i at x = -1 - i, so every item has its own place; for
// example, heart 4 is at (5, 10, 0.5).
glm::vec3 heartPlace(int i) { return glm::vec3(1.0f + static_cast<float>(i), 10.0f, 0.5f); }
glm::vec3 diamondPlace(int i) { return glm::vec3(-1.0f - static_cast<float>(i), 10.0f, 0.5f); }

// Every global the cues read, set to a standing player at the start of a round and put back after.
class SoundCuesTest : public ::testing::Test {
protected:
    // Tests also call SetUp themselves, after TearDown, to start each case from a fresh round and
    // a fresh watch.
    void SetUp() override
    {
        savedReader = keyStateReader;
        savedCamera = camera;
        savedWorldCamera = worldCamera;
        keyStateReader = scriptedKey;
        heldKeys.clear();
        // The active camera is named "player"; cases rename it "world" to see how the cues behave
        // when the keys drive the camera.
        camera.setName("player");
        worldCamera.setName("world");
        jumping = false;
        for (int i = 0; i < 10; ++i) {
            heartAlive[i] = diamondAlive[i] = true;
            hearts[i].setModelMatrix(glm::translate(glm::mat4(1.0f), heartPlace(i)));
            diamonds[i].setModelMatrix(glm::translate(glm::mat4(1.0f), diamondPlace(i)));
        }
        player.setModelMatrix(glm::translate(glm::mat4(1.0f), playerPlace));
        rotationSpeed = 0.5f;
        // At 60 frames a second and speed 0.5, one full step in frame() turns the planet by 1/120
        // radian.
        deltaTime = 1.0f / 60.0f;
        worldAngleX = worldAngleZ = 0.0f;
        watch = SoundWatch();
        // The first call on a fresh SoundWatch only records the state, so every later frame is
        // compared against this start.
        EXPECT_TRUE(noticeSoundCues(watch).empty()) << "the first frame only takes the watch";
    }

    // The reader and cameras are restored from saved copies, but jumping, the alive flags, the
    // speed and the world angles are set to fixed start values.
    void TearDown() override
    {
        keyStateReader = savedReader;
        camera = savedCamera;
        worldCamera = savedWorldCamera;
        jumping = false;
        for (int i = 0; i < 10; ++i)
            heartAlive[i] = diamondAlive[i] = true;
        rotationSpeed = 0.5f;
        worldAngleX = worldAngleZ = 0.0f;
    }

    // One frame: the keys held, the planet turned by the given steps on x and z.
    std::vector<SoundCue> frame(const std::set<int>& keys, float turnX = 0.0f, float turnZ = 0.0f)
    {
        heldKeys = keys;
        // turnX and turnZ are fractions of a full frame's turn: 1 is a full step forward, -1 a
        // full step back, and 0.1 a tenth of a step.
        const float step = deltaTime * rotationSpeed;
        worldAngleX += turnX * step;
        worldAngleZ += turnZ * step;
        // The cues come from comparing the globals now with what the watch recorded on its
        // previous call.
        return noticeSoundCues(watch);
    }

    // Only the sound ids are kept, so sequences compare without their positions.
    static std::vector<SoundId> sounds(const std::vector<SoundCue>& cues)
    {
        std::vector<SoundId> ids;
        for (const SoundCue& c : cues)
            ids.push_back(c.sound);
        return ids;
    }

    SoundWatch watch;
    KeyStateReader savedReader = nullptr;
    Camera savedCamera = camera;
    Camera savedWorldCamera = worldCamera;
};

TEST_F(SoundCuesTest, EachChangeOfTheGameGivesItsCue)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<SoundId> heard;
    };
    const Case cases[] = {
        {"nothing happens", [] {}, {}},
        {"a jump starts", [] { jumping = true; }, {jumpSound}},
        {"heart 3 is collected", [] { heartAlive[3] = false; }, {heartSound, sparkleSound}},
        {"diamond 7 is collected", [] { diamondAlive[7] = false; }, {diamondSound, sparkleSound}},
        {"a heart and a diamond in one frame", [] { heartAlive[0] = diamondAlive[9] = false; },
         {heartSound, sparkleSound, diamondSound, sparkleSound}},
        {"the turning speed changes", [] { rotationSpeed = 0.75f; }, {tickSound}},
        {"night is switched on", [] { nightMode = !nightMode; }, {tickSound}},
        {"wireframe", [] { polygonFill = !polygonFill; }, {tickSound}},
        {"a setting that is only reported", [] { frustumCullingOn = !frustumCullingOn; }, {tickSound}},
        {"shadows and bloom together tick once", [] { shadowsOn = !shadowsOn; bloomOn = !bloomOn; }, {tickSound}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs on a reset round with a new watch, so one case's changes are never heard
        // in the next.
        TearDown();
        SetUp();
        // TearDown does not restore these settings, so they are saved here and put back after the
        // case.
        const bool night = nightMode, fill = polygonFill, culling = frustumCullingOn, shadows = shadowsOn,
                   bloom = bloomOn;
        c.change();
        // A collect gives its item sound followed by a sparkle, and any number of setting changes
        // in one frame give a single tick.
        EXPECT_EQ(sounds(frame({})), c.heard);
        // The second unchanged frame must be silent, because cues come from changes and not from
        // states.
        EXPECT_TRUE(frame({}).empty()) << "a lasting state is heard once";
        nightMode = night;
        polygonFill = fill;
        frustumCullingOn = culling;
        shadowsOn = shadows;
        bloomOn = bloom;
    }
}

TEST_F(SoundCuesTest, CollectsPlayAtTheItemTheJumpAndSparkleAtThePlayerTheTickAtTheEars)
{
    jumping = true;
    heartAlive[4] = false;
    rotationSpeed = 0.25f;
    const std::vector<SoundCue> cues = frame({});
    // The order is jump, then collect and sparkle, then the tick for the speed change from 0.5 to
    // 0.25.
    ASSERT_EQ(sounds(cues), (std::vector<SoundId>{jumpSound, heartSound, sparkleSound, tickSound}));
    EXPECT_EQ(cues[0].position, playerPlace);
    // The heart cue sits at heartPlace(4) = (5, 10, 0.5), while the jump and the sparkle are
    // placed at the player.
    EXPECT_EQ(cues[1].position, heartPlace(4));
    EXPECT_EQ(cues[2].position, playerPlace);
    EXPECT_FALSE(cues[1].atListener);
    EXPECT_TRUE(cues[3].atListener);
}

TEST_F(SoundCuesTest, TheLastItemWinsOnceAndAFreshRoundIsSilent)
{
    for (int i = 0; i < 10; ++i)
        heartAlive[i] = false;
    for (int i = 0; i < 9; ++i)
        diamondAlive[i] = false;
    // With one diamond still there, the collects are heard but the win is not.
    const std::vector<SoundId> notYet = sounds(frame({}));
    EXPECT_EQ(std::count(notYet.begin(), notYet.end(), winSound), 0);
    diamondAlive[9] = false;
    // The last item gives its collect and sparkle first and then the win, all in the same frame.
    const std::vector<SoundId> last = sounds(frame({}));
    EXPECT_EQ(last, (std::vector<SoundId>{diamondSound, sparkleSound, winSound}));
    EXPECT_TRUE(frame({}).empty());
    // Playing again brings every item back: nothing to hear until the next collect.
    for (int i = 0; i < 10; ++i)
        heartAlive[i] = diamondAlive[i] = true;
    // Alive flags turning back on are not a change that gives a cue.
    EXPECT_TRUE(frame({}).empty());
}

TEST_F(SoundCuesTest, AnObstacleThatStopsThePlayerBumpsOnce)
{
    const std::set<int> w{GLFW_KEY_W};
    const std::set<int> sd{GLFW_KEY_S, GLFW_KEY_D};
    struct Case {
        const char* name;
        std::set<int> keys;
        float turnX;
        float turnZ;
        bool worldCamera;
        float speed;
        bool bump;
    };
    // Reading the cases, W asks for a positive x turn, S for a negative x turn and D for a
    // positive z turn; a bump comes when the planet turns less than the held keys ask for,
    // including a turn back or a short step of 0.1.
    const Case cases[] = {
        {"W turns the planet freely", w, 1.0f, 0.0f, false, 0.5f, false},
        {"W held, the rules turn it back", w, -1.0f, 0.0f, false, 0.5f, true},
        {"W held, a slow frame stopped short at the start", w, 0.1f, 0.0f, false, 0.5f, true},
        {"S and D held, both turned back", sd, 1.0f, -1.0f, false, 0.5f, true},
        {"S and D held, turning freely", sd, -1.0f, 1.0f, false, 0.5f, false},
        {"no key held, the planet still", {}, 0.0f, 0.0f, false, 0.5f, false},
        {"world camera, W moves the camera only", w, 0.0f, 0.0f, true, 0.5f, false},
        {"world camera, the rules still turn the planet back", w, -1.0f, 0.0f, true, 0.5f, true},
        {"speed 0: nothing turns, nothing stops", w, 0.0f, 0.0f, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        rotationSpeed = c.speed;
        // The watch from SetUp recorded a speed of 0.5, so it is given the case's speed too;
        // otherwise speed 0 would be heard as a tick instead of a bump.
        watch.rotationSpeed = c.speed;
        if (c.worldCamera)
            camera.setName("world");
        const std::vector<SoundId> heard = sounds(frame(c.keys, c.turnX, c.turnZ));
        EXPECT_EQ(heard, c.bump ? std::vector<SoundId>{bumpSound} : std::vector<SoundId>{});
    }
}

TEST_F(SoundCuesTest, PushingAgainstATreeBumpsOncePerContact)
{
    const std::set<int> w{GLFW_KEY_W};
    // Held against a tree, the player is turned back and steps forward again frame after frame.
    int bumps = 0;
    // 120 frames of 1/60 s each make two seconds, with the planet alternately turned back and
    // stepped forward.
    for (int n = 0; n < 120; ++n) {
        const std::vector<SoundId> heard = sounds(frame(w, n % 2 == 0 ? -1.0f : 1.0f));
        bumps += static_cast<int>(std::count(heard.begin(), heard.end(), bumpSound));
    }
    EXPECT_EQ(bumps, 1) << "two seconds against one tree";
    // Walking away for longer than a contact's gap and back into it is a new contact.
    const int awayFrames = static_cast<int>(contactGapSeconds / deltaTime) + 2;
    for (int n = 0; n < awayFrames; ++n)
        EXPECT_TRUE(frame({GLFW_KEY_S}, -1.0f).empty());
    // After the gap, being turned back again counts as a new contact and bumps once.
    EXPECT_EQ(sounds(frame(w, -1.0f)), std::vector<SoundId>{bumpSound});
}

TEST(SoundOff, OneLineSaysWhy)
{
    // Only the message after the function name on the "AL lib: (EE)" line reaches the reason; the
    // ALSA lines are dropped.
    const std::string alsaOutput =
        "ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\n"
        "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n"
        "AL lib: (EE) ALCplaybackAlsa_open: Could not open playback device 'default': No such file or directory\n";
    struct Case {
        const char* name;
        std::string output;
        int error;
        const char* drivers;
        std::string reason;
    };
    // With ALC_INVALID_VALUE the reason names the driver list when one is given; a null or empty
    // list gives a plain "no audio driver". With ALC_OUT_OF_MEMORY the reason is "no audio
    // device", with the error message added when one was printed.
    const Case cases[] = {
        {"no sound card", alsaOutput, ALC_OUT_OF_MEMORY, nullptr,
         "no audio device (Could not open playback device 'default': No such file or directory)"},
        {"an unknown driver named", "", ALC_INVALID_VALUE, "nosuchdriver", "no audio driver among ALSOFT_DRIVERS=nosuchdriver"},
        {"no driver at all", "", ALC_INVALID_VALUE, nullptr, "no audio driver"},
        {"an empty driver list", "", ALC_INVALID_VALUE, "", "no audio driver"},
        {"nothing said", "", ALC_OUT_OF_MEMORY, nullptr, "no audio device"},
        {"an error line without a function name", "AL lib: (EE) Device busy, try later\n", ALC_INVALID_VALUE,
         nullptr, "no audio device (Device busy, try later)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(whySoundIsOff(c.output, c.error, c.drivers), c.reason);
    }
}

} // namespace
