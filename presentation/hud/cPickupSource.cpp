/*
 * Offers a UI place to the pickup manager once; if there is no manager yet, the scan in the
 * manager's Initialise finds the source later.
 */
#include "presentation/hud/cPickupSource.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "presentation/hud/cPickupManager.h"

JETRACE_COMPONENT(cPickupSource)

void cPickupSource::DeclareFields(engine::FieldTable<cPickupSource>& f) { f.Add("m_PickupSource", &cPickupSource::m_PickupSource); }

void cPickupSource::Register() {
    if (m_bRegistered) return;
    m_bRegistered = true;
    if (cPickupManager* manager = Main::PickupManager.get()) manager->RegisterPickupSource(*this);
}
