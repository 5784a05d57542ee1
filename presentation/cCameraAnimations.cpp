/*
 * Records the name of the requested transition as a string, each request overwriting the one
 * before.
 */
#include "presentation/cCameraAnimations.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cCameraAnimations)

void cCameraAnimations::PlayTitleTransitionRightOut() { m_LastPlayed = "TitleTransitionRightOut"; }

void cCameraAnimations::PlayTitleTransitionLeftOut() { m_LastPlayed = "TitleTransitionLeftOut"; }
