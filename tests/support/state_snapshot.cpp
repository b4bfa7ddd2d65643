// Every value of the game's rules, settings, input, aids and instruments; the GL objects, shader
// programs and models are left to the tests that make them.
#include "state_snapshot.h"

#include "state/aids.h"
#include "state/app.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/input.h"
#include "state/platform.h"
#include "state/scene.h"
#include "state/showcase.h"
#include "state/text.h"

// Each keep records a closure holding a reference to a global and a copy of its value now; arrays
// go through the array overload, which copies element by element. logic_main.cpp builds one of
// these at each test's start and destroys it at the end.
StateSnapshot::StateSnapshot()
{
    // the frame, the settings and the tuning
    keep(currentFrame); keep(deltaTime); keep(lastFrame); keep(framerate); keep(windowSystemError);
    keep(nightMode); keep(bloomOn); keep(directionalShadow); keep(shadowsOn); keep(blendingOn);
    keep(frameTimeOn); keep(polygonFill); keep(showBoundingBoxes); keep(frustumCullingOn);
    keep(nearestSampling); keep(mipMapping);
    keep(objectScale); keep(rotationSpeed); keep(rotationSpeedStep); keep(cameraNearPlane);
    keep(cameraFarPlane); keep(aspectRatio); keep(shadowNearPlane); keep(shadowFarPlane);
    keep(shadowOrthoExtent); keep(exposure); keep(particleCount);
    // animation, player and collectibles
    keep(orbitAngle); keep(waterAngle); keep(spinAngle); keep(orbitRotation); keep(spinRotation);
    keep(worldAngleX); keep(worldAngleY); keep(worldAngleZ); keep(worldRotation);
    keep(playerPosition); keep(groundHeight); keep(playerHeight); keep(jumpPeak); keep(jumpStep);
    // heartAlive and diamondAlive are arrays, so every element is saved.
    keep(jumping); keep(jumpFalling); keep(heartAlive); keep(diamondAlive); keep(heartsLeft);
    keep(diamondsLeft);
    keep(projection); keep(view); keep(model); keep(lightPos); keep(lightProjection); keep(lightView);
    // shadowTransforms is copied whole, so a test that changes its length gets the old length
    // back.
    keep(lightSpaceMatrix); keep(shadowProj); keep(shadowTransforms);
    // input
    keep(camera); keep(playerCamera); keep(worldCamera);
    keep(nKeyLatch); keep(bKeyLatch); keep(helpKeyLatch); keep(f2KeyLatch); keep(f3KeyLatch);
    keep(f4KeyLatch); keep(f5KeyLatch); keep(f6KeyLatch); keep(f7KeyLatch); keep(f8KeyLatch);
    keep(f9KeyLatch); keep(f10KeyLatch); keep(leftButtonLatch); keep(rightButtonLatch);
    keep(firstMouse); keep(lastX); keep(lastY); keep(mouseOffsetX); keep(mouseOffsetY);
    keep(angleXBeforeInput); keep(angleZBeforeInput); keep(lastTurnSign);
    // The readers are function pointers; a test that swaps in scripted input gets the previous
    // readers back.
    keep(keyStateReader); keep(buttonStateReader);
    // the rules
    keep(boundingBoxes); keep(worldPaused); keep(particlesActive); keep(particles);
    keep(frameStartPlace);
    // the aids
    keep(roundSeconds); keep(roundWon); keep(rKeyLatch); keep(roundsWon); keep(bestRoundSeconds);
    keep(pKeyLatch); keep(startCardShown); keep(helpOverlayOn); keep(helpOverlayKeyLatch);
    keep(shownSpeed);
    keep(guidedItem); keep(guidedDistance); keep(guidedJumpCollects); keep(guidedDirection);
    // Containers such as glideKeys and tapKeys are copied with their contents.
    keep(glideKeys); keep(nextGlideKeys); keep(glideSwingSide); keep(turningKeysSeen); keep(tapKeys);
    keep(tapSeconds); keep(keysWithoutGlide); keep(itemOpacity); keep(treeOpacity);
    keep(askedTurn); keep(blockingObstacle);
    // sound, the machine and the instruments
    keep(soundMuted); keep(soundWatch); keep(dayAmbienceGain); keep(nightAmbienceGain);
    keep(mKeyLatch);
    keep(startMuted); keep(padJoystick); keep(padActions);
    keep(timingPanelOn); keep(tKeyLatch); keep(f12KeyLatch);
    // the notices
    keep(notices);
}

StateSnapshot::~StateSnapshot()
{
    // Restores in the reverse order of keep. If a global were kept twice, the earlier copy would
    // be written last and win: keep(x) at 1, x set to 2, keep(x) at 2; the reverse run writes 2
    // and then 1.
    for (auto it = putBack.rbegin(); it != putBack.rend(); ++it)
        (*it)();
}
