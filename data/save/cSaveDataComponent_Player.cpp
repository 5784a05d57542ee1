/*
 * Binds the player record to the save hooks. Construction installs a fresh record, a load passes
 * the file's object to TakeRecord, and AfterLoad then runs FixSaveData on whatever record is in
 * place. Saving stamps that record first, and deleting resets it.
 */
#include "data/save/cSaveDataComponent_Player.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Log.h"

using Record = cSaveDataComponent_Player::cSaveDataPlayer;

// The record exists from construction on, so GetSaveData never finds none.
cSaveDataComponent_Player::cSaveDataComponent_Player() { SetSaveData(std::make_shared<Record>()); }

cSaveDataComponent_Player::~cSaveDataComponent_Player() = default;

// The pointer in Main is set before ClassInitialised runs, so it is already in place for anything
// that call sets off.
void cSaveDataComponent_Player::Awake() {
    Main::SaveDataComponentPlayer = this;
    Main::ClassInitialised(this);
}

// The cast is unchecked and relies on this component holding nothing but a Record. Fetch the
// reference again after a load, which replaces the record.
Record& cSaveDataComponent_Player::GetSaveData() { return *static_cast<Record*>(SaveData()); }

void cSaveDataComponent_Player::ResetData() { GetSaveData().ResetToDefault(); }

void cSaveDataComponent_Player::BeforeSave() { GetSaveData().CreateTimeStamp(); }

void cSaveDataComponent_Player::AfterLoad() { GetSaveData().FixSaveData(); }

void cSaveDataComponent_Player::BeforeDelete() { ResetData(); }

// A new record: the members come from the file, the not-saved fields start at their defaults.
bool cSaveDataComponent_Player::ObjectToSaveData(const engine::nrbf::Value& object) { return TakeRecord<Record>(object); }

bool cSaveDataComponent_Player::TakeLoadedObject(const engine::nrbf::Value& object, LoadReport& report) {
    return TakeRecord<Record>(object, report);
}

void cSaveDataComponent_Player::RegisterSaveDataClasses(engine::nrbf::SchemaRegistry& registry) const {
    Record::RegisterNrbfClasses(registry);
}

JETRACE_COMPONENT(cSaveDataComponent_Player)
