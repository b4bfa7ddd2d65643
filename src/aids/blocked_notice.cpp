// The blocked notice: the asked turn is compared with the turn the frame ended with; what
// blocked is the obstacle record nearest to touching the player's.
#include "aids/blocked_notice.h"

#include <algorithm>
#include <cmath>

#include "state/aids.h"
#include "state/app.h"
#include "state/game.h"
#include "state/scene.h"
#include "text/outlined_text.h"
#include "text/notices.h"

namespace {

constexpr double noticeSeconds = 1.5;
// Under the speed notice, clear of the counts.
const NoticeStyle noticeStyle{728.0f, 0.45f, glm::vec3(1.0f, 0.7f, 0.35f), NoticeEdge::top, true};

struct Obstacle {
    const char* name;
    float tolerance;  // as the rules measure it
};
const Obstacle obstacles[] = {{"Tree", 0.3f}, {"Mountain", 2.7f}, {"Pyramid", 3.0f}};

// How far the obstacle record is from touching the player's, in units beyond its tolerance.
float beyondTouch(const BoxRecord& player, const BoxRecord& r, float tolerance)
{
    const glm::vec3 d = glm::abs(player.getMax() - r.getMin());
    return std::max(d.x, std::max(d.y, d.z)) - tolerance;
}

std::string nearestObstacle()
{
    const BoxRecord* playerRecord = nullptr;
    for (const BoxRecord& r : boundingBoxes) {
        if (r.getName() == "Player")
            playerRecord = &r;
    }
    if (!playerRecord)
        return "";
    std::string nearest;
    float best = 1e9f;
    for (const BoxRecord& r : boundingBoxes) {
        for (const Obstacle& o : obstacles) {
            if (r.getName() != o.name)
                continue;
            const float beyond = beyondTouch(*playerRecord, r, o.tolerance);
            if (beyond < best) {
                best = beyond;
                nearest = o.name;
            }
        }
    }
    return nearest;
}

} // namespace

void noteAskedTurn()
{
    askedTurn = glm::vec2(worldAngleX - frameStartPlace.angleX, worldAngleZ - frameStartPlace.angleZ);
}

bool turnTakenBack()
{
    const glm::vec2 made(worldAngleX - frameStartPlace.angleX, worldAngleZ - frameStartPlace.angleZ);
    const float asked = glm::dot(askedTurn, askedTurn);
    return asked > 1e-12f && glm::dot(made, askedTurn) < 0.5f * asked;
}

void updateBlockedNotice()
{
    if (turnTakenBack()) {
        blockingObstacle = nearestObstacle();
        showBlockedNotice(blockingObstacle);
    }
}

void showBlockedNotice(const std::string& obstacle)
{
    if (obstacle.empty())
        dropNotice(blockedNoticeName);
    else
        postNotice(blockedNoticeName, blockedNoticeText(obstacle), noticeStyle, noticeSeconds);
}

std::string blockedNoticeText(const std::string& obstacle)
{
    if (obstacle == "Tree")
        return "A tree blocks the way - jump over it or go round";
    if (obstacle == "Mountain")
        return "The mountain blocks the way: it reaches further than its slope";
    if (obstacle == "Pyramid")
        return "The pyramid blocks the way: it reaches further than its walls";
    return "";
}
