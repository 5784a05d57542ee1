/*
 * Publishes this manager as Main::TrackManager on Awake, then reports it to Main, and exposes the
 * track's width and look-ahead as named fields.
 */
#include "race/cTrackManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cTrackManager::Awake() {
    Main::TrackManager = this;
    Main::ClassInitialised(this);
}

void cTrackManager::DeclareFields(engine::FieldTable<cTrackManager>& f) {
    f.Add("m_fTrackWidth", &cTrackManager::m_fTrackWidth);
    f.Add("m_fTrackLengthTarget", &cTrackManager::m_fTrackLengthTarget);
}

JETRACE_COMPONENT(cTrackManager)
