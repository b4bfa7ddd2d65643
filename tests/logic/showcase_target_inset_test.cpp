// The render-target inset's key and labels without OpenGL: I steps through the targets the path
// draws and then off, a target the path stopped drawing gives way to the path's first, and each
// label names the target, its size and its format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "showcase/light_markers.h"
#include "showcase/target_inset.h"
#include "state/showcase.h"

namespace {

// The targets I shows from off, one press after another, until it is off again.
std::vector<InsetTarget> pressesFromOff(bool night, bool directional)
{
    std::vector<InsetTarget> seen;
    InsetTarget t = InsetTarget::off;
    for (int press = 0; press < 10; ++press) {
        t = nextInsetTarget(t, night, directional);
        seen.push_back(t);
        if (t == InsetTarget::off)
            break;
    }
    return seen;
}

TEST(TargetInset, TheKeyStepsThroughThePathsTargetsThenOff)
{
    using T = InsetTarget;
    struct Case {
        const char* name;
        bool night;
        bool directional;
        std::vector<InsetTarget> presses;
    };
    const Case cases[] = {
        {"day, 2D map", false, true, {T::shadowMap, T::off}},
        {"day, cube map", false, false, {T::cubeMap, T::off}},
        {"night", true, true, {T::hdrScene, T::brightImage, T::earlyBlur, T::blur, T::off}},
        {"night, cube map chosen", true, false, {T::hdrScene, T::brightImage, T::earlyBlur, T::blur, T::off}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pressesFromOff(c.night, c.directional), c.presses);
        EXPECT_EQ(insetTargetsOnPath(c.night, c.directional).size() + 1, c.presses.size());
    }
}

// N or F10 pressed while a target shows: the inset goes on with what the new path draws, and the
// next press steps on from there.
TEST(TargetInset, ATargetThePathDoesNotDrawGivesWayToThePathsFirst)
{
    using T = InsetTarget;
    struct Case {
        const char* name;
        InsetTarget chosen;
        bool night;
        bool directional;
        InsetTarget shown;
        InsetTarget next;
    };
    const Case cases[] = {
        {"shadow map, then night", T::shadowMap, true, true, T::hdrScene, T::brightImage},
        {"shadow map, then F10", T::shadowMap, false, false, T::cubeMap, T::off},
        {"blur, then day", T::blur, false, true, T::shadowMap, T::off},
        {"bright image at night", T::brightImage, true, true, T::brightImage, T::earlyBlur},
        {"off stays off", T::off, true, true, T::off, T::hdrScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InsetTarget shown = insetTargetShown(c.chosen, c.night, c.directional);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(nextInsetTarget(shown, c.night, c.directional), c.next);
    }
}

TEST(TargetInset, LabelsNameTheTargetItsSizeAndFormat)
{
    struct Case {
        InsetTarget target;
        int width, height;
        GLenum format;
        const char* label;
    };
    const Case cases[] = {
        {InsetTarget::shadowMap, 1024, 1024, GL_DEPTH_COMPONENT, "shadow map 1024x1024 depth"},
        {InsetTarget::cubeMap, 1024, 1024, GL_DEPTH_COMPONENT24, "cube map, 6 faces of 1024x1024 depth"},
        {InsetTarget::hdrScene, 1200, 800, GL_RGB16F, "HDR scene 1200x800 RGB16F"},
        {InsetTarget::brightImage, 1200, 800, GL_RGB16F, "bright image 1200x800 RGB16F"},
        {InsetTarget::earlyBlur, 1200, 800, GL_RGB16F, "blur after 2 of 10 passes 1200x800 RGB16F"},
        {InsetTarget::blur, 600, 400, GL_RGBA16F, "blur after all 10 passes 600x400 RGBA16F"},
        {InsetTarget::off, 1200, 800, GL_RGB16F, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(insetLabel(c.target, c.width, c.height, c.format, 10), c.label);
}

// Each picture keeps its shape and stays inside the inset's room.
TEST(TargetInset, PicturesKeepTheirShapeInsideTheRoom)
{
    for (float aspect : {1.0f, 4.0f / 3.0f, 1.5f, 3.0f}) {
        SCOPED_TRACE(aspect);
        const InsetRect r = insetPictureRect(aspect);
        EXPECT_NEAR(r.width / r.height, aspect, 0.02f);
        EXPECT_LE(r.width, insetRoomWidth);
        EXPECT_LE(r.height, insetRoomHeight);
        EXPECT_TRUE(r.width == insetRoomWidth || r.height == insetRoomHeight) << "smaller than it needs to be";
        EXPECT_GE(r.x, insetLeft);
        EXPECT_GE(r.y, insetBottom);
    }
}

// A point of the world on the window, and the edge mark of one outside it: on the way from the
// centre towards it, inside the margin; turned round when the point is behind the camera.
TEST(LightMarks, PlacesOnTheWindowAndAtItsEdge)
{
    const glm::vec2 window(1200.0f, 800.0f);
    const glm::mat4 viewProjection = glm::perspective(glm::radians(45.0f), 1.5f, 0.1f, 100.0f) *
                                     glm::lookAt(glm::vec3(0.0f, 0.0f, 30.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    struct Case {
        const char* name;
        glm::vec3 point;
        bool onScreen;
        glm::vec2 edge;  // where the edge mark goes, within a pixel
    };
    const Case cases[] = {
        {"the centre", glm::vec3(0.0f), true, glm::vec2(600.0f, 764.0f)},
        {"far above", glm::vec3(0.0f, 40.0f, 0.0f), false, glm::vec2(600.0f, 764.0f)},
        {"far right", glm::vec3(60.0f, 0.0f, 0.0f), false, glm::vec2(1164.0f, 400.0f)},
        // 10 behind the eye, 5 left and 5 up: as far left as up in pixels, turned round from the
        // projection's mirror image.
        {"behind, up to the left", glm::vec3(-5.0f, 5.0f, 40.0f), false, glm::vec2(236.0f, 764.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenPlace place = placeOnScreen(viewProjection, c.point, window);
        EXPECT_EQ(place.onScreen, c.onScreen);
        if (c.onScreen) {
            EXPECT_NEAR(place.pixel.x, 600.0f, 0.5f);
            EXPECT_NEAR(place.pixel.y, 400.0f, 0.5f);
            continue;
        }
        const glm::vec2 edge = edgePlace(place, window, 36.0f);
        EXPECT_NEAR(edge.x, c.edge.x, 1.0f);
        EXPECT_NEAR(edge.y, c.edge.y, 1.0f);
    }
}

} // namespace
