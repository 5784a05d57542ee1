/*
 * Passes the file and both streams to the inspector and returns its status unchanged.
 */
#include "app/InspectSave.h"

#include "data/cSaveFileInspector.h"

namespace app {

int RunInspectSave(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    return Brakken::SaveData::cSaveFileInspector::Inspect(file, out, err);
}

}  // namespace app
