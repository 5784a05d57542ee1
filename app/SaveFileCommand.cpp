#include "app/SaveFileCommand.h"

#include "data/cSaveFileViewer.h"

namespace app {

int RunInspectSave(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    return Brakken::SaveData::cSaveFileViewer::Inspect(file, out, err);
}

}  // namespace app
