/*
 * Maps the raw flag to one of the viewer's layouts and returns the viewer's result as the exit
 * code.
 */
#include "app/SaveFileCommand.h"

#include "data/save/cSaveFileViewer.h"

namespace app {

int RunInspectSave(const std::filesystem::path& file, bool raw, std::ostream& out, std::ostream& err) {
    using Brakken::SaveData::cSaveFileViewer;
    return cSaveFileViewer::Inspect(file, out, err, raw ? cSaveFileViewer::Layout::Raw : cSaveFileViewer::Layout::Readable);
}

}  // namespace app
