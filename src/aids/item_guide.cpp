// The item guide: which item is nearest, the rings and the arrow on the ground, the cues on
// the screen.
#include "aids/item_guide.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "aids/flat_shapes.h"
#include "assets/bounding_box.h"
#include "aids/glide.h"
#include "state/aids.h"
#include "aids/touch_area.h"
#include "state/app.h"
#include "state/input.h"
#include "text/outlined_text.h"
#include "state/screen.h"

namespace {

constexpr float pi = 3.14159265f;
constexpr int reachDirections = 32;
constexpr float groundLift = 0.04f;      // above the ground, so the shapes are not buried in it
constexpr float bandWidth = 0.05f;       // the ring's bright band, inside the touch area's edge
constexpr float edgeWidth = 0.025f;      // its dark rim, just outside it, for every ground colour
constexpr float arrowLead = 0.55f;       // from the player's feet to the arrow's middle, sideways
constexpr float arrowLeadAhead = 1.0f;   // further out ahead, where the body hides the ground
constexpr float arrowBesideFeet = 0.5f;  // for an item behind: the arrow stands beside the feet
constexpr float itemMiddle = 0.6f;       // a floating item's middle above its origin, drawn
constexpr float markerInset = 44.0f;     // pixels between the screen's edge and a marker's tip
constexpr float markerPixels = 34.0f;
const glm::vec2 arrowKeyOffset(34.0f, 8.0f);  // pixels from the arrow's middle to its key's letter
constexpr float arrowKeyScale = 0.55f;
const glm::vec4 heartRingColor(1.0f, 0.35f, 0.42f, 1.0f);
const glm::vec4 diamondRingColor(0.3f, 0.85f, 1.0f, 1.0f);
const glm::vec4 litRingColor(1.0f, 0.95f, 0.35f, 1.0f);
const glm::vec4 rimColor(0.03f, 0.03f, 0.08f, 0.75f);
const glm::vec4 arrowColor(1.0f, 0.86f, 0.2f, 1.0f);
const glm::vec3 jumpCueColor(1.0f, 0.86f, 0.2f);
// The night composite's own exposure on top of `exposure` (its shader's nightExposure): by night
// the guide's colours are taken back through the composite's tone curve at both.
constexpr float nightToneExposure = 0.12f;
constexpr float fillOpacity = 0.16f;
constexpr float litFillOpacity = 0.45f;
// The ring a jump collects from pulses: its fill swells and its band flashes toward white.
constexpr float pulsesPerSecond = 2.0f;
constexpr float litFillSwell = 0.3f;
constexpr float litFlash = 0.55f;
// Rings this near the player's axis, along the ground, can lie under its body: their band and rim
// are drawn a second time where something stands between them and the eye.
constexpr float throughBodyReach = 1.3f;
constexpr float throughBodyOpacity = 0.85f;
constexpr float jumpCueScale = 1.0f;
constexpr float jumpCueSwell = 0.15f;

float groundRadius() { return world.getBoundingBox().getMax().y * objectScale; }

glm::vec3 itemPosition(int item)
{
    const Model& m = item < 10 ? hearts[item] : diamonds[item - 10];
    return glm::vec3(m.getModelMatrix()[3]);
}

bool itemAlive(int item) { return item < 10 ? heartAlive[item] : diamondAlive[item - 10]; }

// 0..1 and back, pulsesPerSecond times a second, on the game's clock.
float jumpCuePulse()
{
    return 0.5f + 0.5f * static_cast<float>(std::sin(2.0 * static_cast<double>(pi) * pulsesPerSecond * currentFrame));
}

bool playerCameraActive() { return camera.getName() != worldCamera.getName(); }

glm::vec3 playerAxis() { return glm::normalize(glm::vec3(player.getModelMatrix()[3])); }

// The frame of the ground at point: side, up, ahead (= up x side) and the point itself.
glm::mat4 groundFrame(const glm::vec3& point, glm::vec3 side)
{
    const glm::vec3 up = glm::normalize(point);
    side -= up * glm::dot(side, up);
    if (glm::length(side) < 1e-4f)
        side = glm::vec3(0.0f, 0.0f, 1.0f) - up * up.z;
    side = glm::normalize(side);
    glm::mat4 frame(1.0f);
    frame[0] = glm::vec4(side, 0.0f);
    frame[1] = glm::vec4(up, 0.0f);
    frame[2] = glm::vec4(glm::cross(up, side), 0.0f);
    frame[3] = glm::vec4(point, 1.0f);
    return frame;
}

// A band between two closed outlines (the same directions), opacity from inner to outer.
std::vector<FlatVertex> band(const std::vector<glm::vec2>& inner, const std::vector<glm::vec2>& outer,
                             float innerOpacity, float outerOpacity)
{
    std::vector<FlatVertex> v;
    const std::size_t n = inner.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const FlatVertex a{{inner[i].x, 0.0f, inner[i].y}, innerOpacity};
        const FlatVertex b{{inner[j].x, 0.0f, inner[j].y}, innerOpacity};
        const FlatVertex c{{outer[i].x, 0.0f, outer[i].y}, outerOpacity};
        const FlatVertex d{{outer[j].x, 0.0f, outer[j].y}, outerOpacity};
        v.insert(v.end(), {a, c, d, a, d, b});
    }
    return v;
}

std::vector<glm::vec2> outlineAt(const std::vector<float>& reach, float grow)
{
    std::vector<glm::vec2> outline;
    for (std::size_t d = 0; d < reach.size(); ++d) {
        const float a = 2.0f * pi * static_cast<float>(d) / static_cast<float>(reach.size());
        outline.push_back(std::max(reach[d] + grow, 0.0f) * glm::vec2(std::cos(a), std::sin(a)));
    }
    return outline;
}

// The three meshes of a kind's ring, from the ground where a jump surely collects it.
void buildRing(GroundRing& ring, const Model& item)
{
    const std::vector<float> reach = sureTouchReach(item, reachDirections);
    if (reach.empty())
        return;
    const std::vector<glm::vec2> centre(reach.size(), glm::vec2(0.0f));
    const std::vector<glm::vec2> bandInside = outlineAt(reach, -bandWidth);
    const std::vector<glm::vec2> edge = outlineAt(reach, 0.0f);
    const std::vector<glm::vec2> rim = outlineAt(reach, edgeWidth);
    fillFlatMesh(ring.fill, band(centre, bandInside, 1.0f, 1.0f), GL_STATIC_DRAW);
    fillFlatMesh(ring.band, band(bandInside, edge, 1.0f, 1.0f), GL_STATIC_DRAW);
    fillFlatMesh(ring.rim, band(edge, rim, 1.0f, 0.0f), GL_STATIC_DRAW);
    ring.reach = reach;
    ring.spinSpeed = rotationSpeed;
}

// An arrow lying on the ground, pointing ahead (+z), centred on its middle; `grow` widens it all
// round for its dark rim.
std::vector<FlatVertex> groundArrow(float grow)
{
    const float tail = -0.22f - grow;
    const float neck = 0.05f;
    const float tip = 0.28f + 1.6f * grow;
    const float shaft = 0.06f + grow;
    const float head = 0.18f + 1.4f * grow;
    const std::vector<glm::vec2> triangles = {
        {-shaft, tail}, {shaft, tail}, {shaft, neck},   {-shaft, tail}, {shaft, neck}, {-shaft, neck},
        {-head, neck},  {head, neck},  {0.0f, tip},
    };
    std::vector<FlatVertex> v;
    for (const glm::vec2& p : triangles)
        v.push_back({{p.x, 0.0f, p.y}, 1.0f});
    return v;
}

// Ground shapes: tested against the frame's depth but leaving none, not pushed back like the
// scene, blended and filled whatever the wireframe setting.
class GroundShapeState {
public:
    GroundShapeState() : blend_(glIsEnabled(GL_BLEND)), cull_(glIsEnabled(GL_CULL_FACE)),
                         offset_(glIsEnabled(GL_POLYGON_OFFSET_FILL)), depth_(glIsEnabled(GL_DEPTH_TEST))
    {
        glGetIntegerv(GL_POLYGON_MODE, polygonMode_);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        if (groundProgram.id == 0)
            groundProgram = Shader("Shader/Ground.vert", "Shader/Ground.frag");
        groundProgram.use();
        groundProgram.setMat4("viewProjection", projection * view);
        groundProgram.setVec3("eye", camera.position);
        groundProgram.setFloat("radius", groundRadius() + groundLift);
        groundProgram.setFloat("toneExposure", nightMode ? exposure * nightToneExposure : 0.0f);
    }
    ~GroundShapeState()
    {
        glDepthMask(GL_TRUE);
        glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode_[0]));
        restore(GL_BLEND, blend_);
        restore(GL_CULL_FACE, cull_);
        restore(GL_POLYGON_OFFSET_FILL, offset_);
        restore(GL_DEPTH_TEST, depth_);
        glBindVertexArray(0);
    }
    GroundShapeState(const GroundShapeState&) = delete;
    GroundShapeState& operator=(const GroundShapeState&) = delete;

private:
    static void restore(GLenum capability, GLboolean on) { on ? glEnable(capability) : glDisable(capability); }
    GLboolean blend_, cull_, offset_, depth_;
    GLint polygonMode_[2] = {GL_FILL, GL_FILL};
};

void drawOnGround(const FlatMesh& mesh, const glm::mat4& frame, const glm::vec4& color)
{
    if (mesh.count == 0)
        return;
    groundProgram.setMat4("frame", frame);
    groundProgram.setVec4("color", color);
    glBindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

glm::mat4 ringFrame(int item)
{
    return groundFrame(glm::normalize(itemPosition(item)) * groundRadius(), glm::vec3(1.0f, 0.0f, 0.0f));
}

bool ringLit(int item) { return item == guidedItem && guidedJumpCollects; }

glm::vec4 ringColor(int item)
{
    if (!ringLit(item))
        return item < 10 ? heartRingColor : diamondRingColor;
    return glm::mix(litRingColor, glm::vec4(1.0f), litFlash * jumpCuePulse());
}

// Along the ground, from the player's axis to the item's.
float groundDistanceTo(int item)
{
    const float cosine = glm::clamp(glm::dot(playerAxis(), glm::normalize(itemPosition(item))), -1.0f, 1.0f);
    return groundRadius() * std::acos(cosine);
}

// The rectangle of the viewport (x, y, width, height in pixels) a model's box covers as the
// scene draws it: the whole viewport when a part of it lies behind the eye, as when the camera
// stands inside an item.
struct PixelRectangle {
    GLint x, y, width, height;
};

PixelRectangle modelPicture(const Model& m)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const PixelRectangle whole{viewport[0], viewport[1], viewport[2], viewport[3]};
    const BoundingBox box = m.getBoundingBox();
    // The scene draws its models at objectScale about their matrices' origins.
    const glm::mat4 toClip = projection * view * glm::scale(m.getModelMatrix(), glm::vec3(objectScale));
    glm::vec2 low(1.0f);
    glm::vec2 high(-1.0f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? box.maxX : box.minX, (corner & 2) ? box.maxY : box.minY,
                          (corner & 4) ? box.maxZ : box.minZ);
        const glm::vec4 clip = toClip * glm::vec4(p, 1.0f);
        if (clip.w <= 1e-4f)
            return whole;
        low = glm::min(low, glm::vec2(clip) / clip.w);
        high = glm::max(high, glm::vec2(clip) / clip.w);
    }
    const glm::vec2 origin(static_cast<float>(viewport[0]), static_cast<float>(viewport[1]));
    const glm::vec2 size(static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
    low = origin + (glm::clamp(low, -1.0f, 1.0f) + 1.0f) * 0.5f * size;
    high = origin + (glm::clamp(high, -1.0f, 1.0f) + 1.0f) * 0.5f * size;
    const GLint x = static_cast<GLint>(std::floor(low.x));
    const GLint y = static_cast<GLint>(std::floor(low.y));
    return {x, y, static_cast<GLint>(std::ceil(high.x)) - x, static_cast<GLint>(std::ceil(high.y)) - y};
}

// Where a ring at the player's feet may be drawn over what hides it: the player's body, and every
// item and tree faded to see-through (near one, the camera may stand inside it).
std::vector<PixelRectangle> seeThroughPictures()
{
    std::vector<PixelRectangle> pictures{modelPicture(player)};
    for (int item = 0; item < 20; ++item) {
        if (itemAlive(item) && itemOpacity[item] < 1.0f)
            pictures.push_back(modelPicture(item < 10 ? hearts[item] : diamonds[item - 10]));
    }
    for (std::size_t tree = 0; tree < trees.size() && tree < 10; ++tree) {
        if (treeOpacity[tree] < 1.0f)
            pictures.push_back(modelPicture(trees[tree]));
    }
    return pictures;
}

void drawRings()
{
    // The spin goes on during a jump at the rotation speed, so the ground sure at every spin is
    // measured again at a new speed.
    if (heartRing.reach.empty() || heartRing.spinSpeed != rotationSpeed)
        buildRing(heartRing, hearts[0]);
    if (diamondRing.reach.empty() || diamondRing.spinSpeed != rotationSpeed)
        buildRing(diamondRing, diamonds[0]);
    std::vector<int> nearBody;
    for (int item = 0; item < 20; ++item) {
        if (!itemAlive(item))
            continue;
        const GroundRing& ring = item < 10 ? heartRing : diamondRing;
        const glm::mat4 frame = ringFrame(item);
        const glm::vec4 color = ringColor(item);
        const float fill = ringLit(item) ? litFillOpacity + litFillSwell * jumpCuePulse() : fillOpacity;
        drawOnGround(ring.rim, frame, rimColor);
        drawOnGround(ring.fill, frame, glm::vec4(glm::vec3(color), fill));
        drawOnGround(ring.band, frame, color);
        if (groundDistanceTo(item) < throughBodyReach)
            nearBody.push_back(item);
    }
    // The outline of a ring at the player's feet shows through the body standing on it and
    // through the faded items: only where something nearer hides it, within their pictures, and
    // only near the player, so no ring shows through the planet.
    if (nearBody.empty())
        return;
    GLint depthFunction = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint scissorBox[4];
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
    glEnable(GL_SCISSOR_TEST);
    glDepthFunc(GL_GREATER);
    for (const PixelRectangle& picture : seeThroughPictures()) {
        if (picture.width <= 0 || picture.height <= 0)
            continue;
        glScissor(picture.x, picture.y, picture.width, picture.height);
        for (int item : nearBody) {
            const GroundRing& ring = item < 10 ? heartRing : diamondRing;
            const glm::mat4 frame = ringFrame(item);
            drawOnGround(ring.rim, frame, rimColor);
            drawOnGround(ring.band, frame, glm::vec4(glm::vec3(ringColor(item)), throughBodyOpacity));
        }
    }
    glDepthFunc(static_cast<GLenum>(depthFunction));
    glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    if (!scissor)
        glDisable(GL_SCISSOR_TEST);
}

// On the ground toward the guided item: just ahead of the feet, or beside them when the item is
// behind the player (that ground is out of the camera's view) or just ahead (behind the body).
bool arrowShown() { return guidedItem >= 0 && !guidedJumpCollects && guidedDistance >= 1e-3f; }

// Where the arrow's middle lies on the ground.
glm::vec3 arrowAnchor()
{
    const float radius = groundRadius();
    const glm::vec3 axis = playerAxis();
    const glm::vec3 side(1.0f, 0.0f, 0.0f);
    const glm::vec3 ahead = glm::normalize(glm::cross(axis, side));
    const glm::vec3 toward = guidedDirection.x * side + guidedDirection.y * ahead;
    const float ahead2 = std::max(guidedDirection.y, 0.0f) * std::max(guidedDirection.y, 0.0f);
    const float lead = arrowLead + arrowLeadAhead * ahead2;
    // Beside the feet when the item is behind, even a little (the ground behind the feet lies
    // below the window's bottom edge), or so near that the ground ahead of the feet, where the
    // arrow would lie, is hidden by the player's body.
    const bool beside = guidedDirection.y < 0.0f || (guidedDistance < lead + 0.3f && guidedDirection.y > 0.5f);
    const glm::vec3 offset = beside ? side * (guidedDirection.x >= 0.0f ? 1.0f : -1.0f) * arrowBesideFeet
                                    : toward * std::min(lead, guidedDistance);
    return glm::normalize(axis * radius + offset) * radius;
}

// The way toward the guided item along the ground at `point`, unit length; zero right under it.
// The arrow lies along it and the screen-edge marker points along its picture, so the two always
// send the player the same way.
glm::vec3 groundWayToGuidedItem(const glm::vec3& point)
{
    const glm::vec3 target = glm::normalize(itemPosition(guidedItem));
    const glm::vec3 up = glm::normalize(point);
    const glm::vec3 way = target - up * glm::dot(target, up);
    return glm::length(way) < 1e-5f ? glm::vec3(0.0f) : glm::normalize(way);
}

const glm::vec2 halfScreen(600.0f, 400.0f);

// Window pixels of a world point and whether it lies before the camera.
bool projectToPixels(const glm::vec3& point, glm::vec2& pixels)
{
    const glm::vec4 clip = projection * view * glm::vec4(point, 1.0f);
    if (clip.w <= 1e-4f)
        return false;
    pixels = (glm::vec2(clip) / clip.w + 1.0f) * halfScreen;
    return true;
}

// The picture of a way along the ground from `point`, as a unit direction in window pixels: where
// a short step along it lands on the screen, or, with the point behind the camera, the way turned
// into the camera's view.
glm::vec2 screenWay(const glm::vec3& point, const glm::vec3& way)
{
    glm::vec2 from;
    glm::vec2 to;
    glm::vec2 d(0.0f);
    if (projectToPixels(point, from) && projectToPixels(point + 0.05f * way, to))
        d = to - from;
    if (glm::length(d) < 1e-3f) {
        const glm::vec3 seen = glm::vec3(view * glm::vec4(way, 0.0f));
        d = glm::vec2(projection[0][0] * seen.x, projection[1][1] * seen.y) * halfScreen;
    }
    return glm::length(d) < 1e-6f ? glm::vec2(0.0f, -1.0f) : glm::normalize(d);
}

// The arrow's frame on the ground: its ahead (+z) along the way to the item.
bool arrowFrame(glm::mat4& frame)
{
    const glm::vec3 anchor = arrowAnchor();
    const glm::vec3 way = groundWayToGuidedItem(anchor);
    if (way == glm::vec3(0.0f))
        return false;
    frame = groundFrame(anchor, glm::cross(way, glm::normalize(anchor)));
    return true;
}

void drawArrow()
{
    if (!arrowShown())
        return;
    if (groundArrowMesh.count == 0) {
        fillFlatMesh(groundArrowMesh, groundArrow(0.0f), GL_STATIC_DRAW);
        fillFlatMesh(groundArrowRimMesh, groundArrow(0.03f), GL_STATIC_DRAW);
    }
    glm::mat4 frame;
    if (!arrowFrame(frame))
        return;
    drawOnGround(groundArrowRimMesh, frame, rimColor);
    drawOnGround(groundArrowMesh, frame, arrowColor);
}

// Window pixels of a world point; false when it lies behind the camera.
bool toScreen(const glm::vec3& point, glm::vec2& pixels)
{
    const glm::vec4 clip = projection * view * glm::vec4(point, 1.0f);
    if (clip.w <= 0.0f)
        return false;
    pixels = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * glm::vec2(screenWidth, screenHeight);
    return true;
}

bool onScreen(const glm::vec2& p) { return p.x >= 0.0f && p.x <= screenWidth && p.y >= 0.0f && p.y <= screenHeight; }

// The guided item's middle is in the camera's view.
bool guidedItemInView()
{
    const glm::vec3 position = itemPosition(guidedItem);
    const glm::vec3 middle = position + glm::normalize(position) * itemMiddle;
    const glm::vec4 clip = projection * view * glm::vec4(middle, 1.0f);
    return clip.w > 0.0f && std::fabs(clip.x) <= clip.w && std::fabs(clip.y) <= clip.w;
}

// The way from the screen's middle toward a world point, in window pixels, unit length: toward its
// picture when it lies before the camera, and the way to turn the view to it when it lies behind.
glm::vec2 screenWayToward(const glm::vec3& point)
{
    const glm::vec3 seen = glm::vec3(view * glm::vec4(point, 1.0f));
    const glm::vec2 d = glm::vec2(projection[0][0] * seen.x, projection[1][1] * seen.y) * halfScreen;
    return glm::length(d) < 1e-6f ? glm::vec2(0.0f, -1.0f) : glm::normalize(d);
}

// For the guided item out of view: where the arrow head at the screen's edge stands and the way it
// points. While the arrow lies in view, the marker points the way the arrow does on the screen;
// with the view turned off the ground (the mouse), it points back toward the item.
bool edgeMarker(glm::vec2& tip, glm::vec2& way)
{
    if (guidedItem < 0 || guidedJumpCollects || guidedItemInView())
        return false;
    const glm::vec3 anchor = arrowAnchor();
    glm::vec2 arrowPixels;
    if (projectToPixels(anchor, arrowPixels) && onScreen(arrowPixels)) {
        way = screenWay(anchor, groundWayToGuidedItem(anchor));
    } else {
        const glm::vec3 position = itemPosition(guidedItem);
        way = screenWayToward(position + glm::normalize(position) * itemMiddle);
    }
    const glm::vec2 low(markerInset);
    const glm::vec2 high = 2.0f * halfScreen - markerInset;
    // Where the ray from the screen's middle along `way` leaves the inset screen: clear of the
    // arrow, which lies low on the screen by the player's feet.
    const glm::vec2 from = halfScreen;
    float t = 1e9f;
    for (int k = 0; k < 2; ++k) {
        if (way[k] > 1e-5f)
            t = std::min(t, (high[k] - from[k]) / way[k]);
        else if (way[k] < -1e-5f)
            t = std::min(t, (low[k] - from[k]) / way[k]);
    }
    tip = from + way * t;
    return true;
}

// For the guided item out of view: an arrow head at the screen's edge, pointing its way.
void drawEdgeMarker()
{
    glm::vec2 tip;
    glm::vec2 way;
    if (!edgeMarker(tip, way))
        return;
    const float angle = std::atan2(way.y, way.x);
    const glm::vec4 color = guidedItem < 10 ? heartRingColor : diamondRingColor;
    drawScreenPolygon(placed(arrowOutline(markerPixels + 8.0f), tip + way * 4.0f, angle), rimColor);
    drawScreenPolygon(placed(arrowOutline(markerPixels), tip, angle), color);
}

// Beside the arrow, the key that walks toward the item from here: after a long way A and D can
// have swapped sides, and the letter says which one leads there now.
void drawArrowKey()
{
    glm::vec2 pixels;
    const int key = keyTowardGuidedItem();
    if (!arrowShown() || key == 0 || !toScreen(arrowAnchor(), pixels) || !onScreen(pixels))
        return;
    const std::string letter(1, static_cast<char>(key));
    renderOutlinedText(letter, pixels.x + arrowKeyOffset.x, pixels.y + arrowKeyOffset.y, arrowKeyScale, jumpCueColor);
}

} // namespace

GuideChoice nearestLiveItem(const glm::vec3& standing, const std::vector<GuideItem>& items,
                            float groundRadius)
{
    GuideChoice best{-1, 0.0f};
    const glm::vec3 axis = glm::normalize(standing);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].alive)
            continue;
        const float cosine = glm::clamp(glm::dot(axis, glm::normalize(items[i].position)), -1.0f, 1.0f);
        const float distance = groundRadius * std::acos(cosine);
        if (best.index < 0 || distance < best.distance)
            best = {static_cast<int>(i), distance};
    }
    return best;
}

void updateItemGuide()
{
    std::vector<GuideItem> items;
    items.reserve(20);
    for (int item = 0; item < 20; ++item)
        items.push_back({itemPosition(item), itemAlive(item)});
    const GuideChoice choice = nearestLiveItem(glm::vec3(player.getModelMatrix()[3]), items, groundRadius());
    guidedItem = choice.index;
    guidedDistance = choice.distance;
    guidedJumpCollects = jumpSurelyCollects(guidedItem);
    guidedDirection = glm::vec2(0.0f);
    if (guidedItem < 0)
        return;
    // The way to the item along the ground, in the player's side (+x) and ahead.
    const glm::vec3 axis = playerAxis();
    const glm::vec3 target = glm::normalize(itemPosition(guidedItem));
    const glm::vec3 way = target - axis * glm::dot(target, axis);
    if (glm::length(way) < 1e-6f)
        return;
    const glm::vec3 side(1.0f, 0.0f, 0.0f);
    const glm::vec3 ahead = glm::normalize(glm::cross(axis, side));
    guidedDirection = glm::normalize(glm::vec2(glm::dot(way, side), glm::dot(way, ahead)));
}

GuideOnScreen guideOnScreen()
{
    GuideOnScreen shown{false, glm::vec2(0.0f), false, glm::vec2(0.0f), glm::vec2(0.0f)};
    if (guidedItem < 0 || !playerCameraActive())
        return shown;
    glm::mat4 frame;
    glm::vec2 tail;
    glm::vec2 head;
    // The arrow's picture: from its middle to its tip, as the camera sees the mesh lying there.
    if (arrowShown() && arrowFrame(frame) && projectToPixels(glm::vec3(frame[3]), tail) &&
        projectToPixels(glm::vec3(frame * glm::vec4(0.0f, 0.0f, 0.28f, 1.0f)), head) && onScreen(tail)) {
        shown.arrow = true;
        shown.arrowWay = glm::normalize(head - tail);
    }
    shown.marker = edgeMarker(shown.markerTip, shown.markerWay);
    return shown;
}

void drawGuideInTheWorld()
{
    const GroundShapeState ground;
    drawRings();
    if (playerCameraActive())
        drawArrow();
}

void drawGuideOverlay()
{
    if (guidedItem < 0 || !playerCameraActive())
        return;
    if (guidedJumpCollects) {
        glm::vec2 feet;
        if (toScreen(playerAxis() * groundRadius(), feet) && onScreen(feet))
            renderOutlinedText("Jump!", feet.x + 60.0f, feet.y + 110.0f, jumpCueScale + jumpCueSwell * jumpCuePulse(),
                               glm::mix(jumpCueColor, glm::vec3(1.0f), 0.4f * jumpCuePulse()));
        return;
    }
    drawArrowKey();
    drawEdgeMarker();
}
